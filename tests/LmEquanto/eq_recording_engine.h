// A drawing engine that paints into an image like the real one and also
// records every drawing call, so that tests can see what a node or primitive
// asked for.
#ifndef EQ_RECORDING_ENGINE_H
#define EQ_RECORDING_ENGINE_H

#include "CEqoDrawEngineQt.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVector>

// Couples an image-backed painter with a log of what was drawn, so that a test can check both the
// picture and the calls behind it. EqCanvas builds the image, the painter and the engine in that
// order. Each recording override first appends an EqDrawCall to the log and then passes the same
// arguments to the base engine, so the image is still painted. The log lives inside the engine, so
// a test must read it before save() ends the painting.
struct EqDrawCall
{
    QString what; // "line", "rect", "ellipse", "arc", "path", "text", "fill"
    QRectF rect;  // lines: (x1, y1) to (x2, y2) as the rectangle's corners
    // Filled for arcs only, in whatever unit the caller passed; other calls leave both angles at
    // 0.
    double start = 0;
    double span = 0;
    PenRecord pen;
    BrushRecord brush;
    // Filled for paths only, as the two parallel arguments of fillAndDrawPath.
    QVector<QPointF> points;
    QVector<qint8> kinds;
    QString text;
    FontRecord font;
};

class EqRecordingEngine : public CEqoDrawEngineQt
{
public:
    explicit EqRecordingEngine(QPainter *painter, bool functionUse = false)
        : CEqoDrawEngineQt(painter, functionUse)
    {
    }

    using CEqoDrawEngineQt::drawArc;
    using CEqoDrawEngineQt::drawEllipse;
    using CEqoDrawEngineQt::drawRect;
    using CEqoDrawEngineQt::fillRect;

    void drawLine(double x1, double y1, double x2, double y2, const PenRecord &pen) override
    {
        EqDrawCall c;
        c.what = QStringLiteral("line");
        // The corners are kept as given and not normalised: a line from (10, 5) to (4, 5) is
        // recorded with width -6, so its direction can still be tested.
        c.rect.setCoords(x1, y1, x2, y2);
        c.pen = pen;
        calls.append(c);
        CEqoDrawEngineQt::drawLine(x1, y1, x2, y2, pen);
    }
    void drawRect(const QRectF &rect, const PenRecord &pen) override
    {
        EqDrawCall c;
        c.what = QStringLiteral("rect");
        c.rect = rect;
        c.pen = pen;
        calls.append(c);
        CEqoDrawEngineQt::drawRect(rect, pen);
    }
    void drawEllipse(const QRectF &rect, const PenRecord &pen) override
    {
        EqDrawCall c;
        c.what = QStringLiteral("ellipse");
        c.rect = rect;
        c.pen = pen;
        calls.append(c);
        CEqoDrawEngineQt::drawEllipse(rect, pen);
    }
    void drawArc(const QRectF &rect, double start, double span, const PenRecord &pen) override
    {
        EqDrawCall c;
        c.what = QStringLiteral("arc");
        c.rect = rect;
        c.start = start;
        c.span = span;
        c.pen = pen;
        calls.append(c);
        CEqoDrawEngineQt::drawArc(rect, start, span, pen);
    }
    void fillAndDrawPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, const PenRecord &pen,
                         const BrushRecord &brush) override
    {
        EqDrawCall c;
        c.what = QStringLiteral("path");
        c.points = points;
        c.kinds = kinds;
        c.pen = pen;
        c.brush = brush;
        calls.append(c);
        CEqoDrawEngineQt::fillAndDrawPath(points, kinds, pen, brush);
    }
    void fillRect(const QRectF &rect, const BrushRecord &brush) override
    {
        EqDrawCall c;
        c.what = QStringLiteral("fill");
        c.rect = rect;
        c.brush = brush;
        calls.append(c);
        CEqoDrawEngineQt::fillRect(rect, brush);
    }
    void drawText(double x, double y, const QString &text, const FontRecord &font) override
    {
        EqDrawCall c;
        c.what = QStringLiteral("text");
        // Only the position is known here, so the size stays 0 by 0; the text is not measured.
        c.rect = QRectF(x, y, 0, 0);
        c.text = text;
        c.font = font;
        calls.append(c);
        CEqoDrawEngineQt::drawText(x, y, text, font);
    }

    // Keeps call order and repeats: one rectangle followed by two lines gives rect, line, line.
    QStringList kinds() const
    {
        QStringList out;
        for (const EqDrawCall &c : calls)
            out << c.what;
        return out;
    }

    QVector<EqDrawCall> calls;
};

// A white image with a painter and a recording engine on it.
struct EqCanvas
{
    explicit EqCanvas(int w = 200, int h = 120)
        : image(w, h, QImage::Format_ARGB32)
    {
        // A new QImage has undefined pixels, so it is filled before the painter starts.
        image.fill(Qt::white);
        painter.reset(new QPainter(&image));
        painter->setRenderHint(QPainter::Antialiasing);
        engine.reset(new EqRecordingEngine(painter.data()));
    }
    // Ends painting; the picture is saved under the build tree for a reviewer.
    bool save(const QString &name)
    {
        // The engine goes first because it works on the painter, and the painter must end before
        // the image is written. Afterwards both pointers are null and nothing more can be drawn.
        engine.reset();
        painter.reset();
        const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
        return QDir().mkpath(folder) && image.save(folder + QLatin1Char('/') + name);
    }

    // The declaration order matters: members are destroyed in reverse, so the painter is gone
    // before the image it paints on.
    QImage image;
    QScopedPointer<QPainter> painter;
    QScopedPointer<EqRecordingEngine> engine;
};

#endif // EQ_RECORDING_ENGINE_H
