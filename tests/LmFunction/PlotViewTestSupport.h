#pragma once

// A plot view as the board item and the dialog make it, with helpers that
// look at its picture.

#include "PlotView.h"

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QtTest>
#include <cmath>

struct TestView
{
    PlotView view;

    explicit TestView(int w = 514, int h = 514)
    {
        view.resize(w, h);
        view.resetPlotRange();
        view.setCrosshairEnabled(false);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("the view was not shown");
        view.drawPlot();
    }

    int add(const QString& text, const QColor& colour)
    {
        const int id = view.parser()->addFunction(text, QString());
        if (id >= 0)
            view.parser()->setFunctionFColor(uint(id), colour);
        view.drawPlot();
        return id;
    }

    QImage image() const { return view.buffer().toImage().convertToFormat(QImage::Format_RGB32); }

    // The pixel of a model point, as the view maps it.
    QPoint pixel(double x, double y) { return view.toPixel(QPointF(x, y), PlotView::ClipInfinite).toPoint(); }

    // Saves the picture for a reviewer under the build tree.
    void save(const QString& name) const
    {
        QDir().mkpath(LmTestPaths::testBuildDir("/png"));
        const QString path = LmTestPaths::testBuildDir("/png/%1.png").arg(name);
        QVERIFY2(image().save(path), qPrintable(path));
    }

    void mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
};

// Whether a pixel within radius of p has (nearly) the colour: the sum of
// the channel differences below tolerance. Thin antialiased lines need a
// wider one.
inline bool colourNear(const QImage& image, const QPoint& p, const QColor& colour, int radius = 2, int tolerance = 60)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!image.rect().contains(q))
                continue;
            const QColor c = image.pixelColor(q);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < tolerance)
                return true;
        }
    }
    return false;
}

// Pixels of (nearly) the colour inside a rectangle.
inline int countColour(const QImage& image, const QRect& rect, const QColor& colour)
{
    int n = 0;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < 60)
                ++n;
        }
    }
    return n;
}
