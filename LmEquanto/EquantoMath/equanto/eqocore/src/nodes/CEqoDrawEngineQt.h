#ifndef CEQODRAWENGINEQT_H
#define CEQODRAWENGINEQT_H

#include "CEqoDrawEngine.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <memory>

class QImage;

// The drawing engine over a QPainter, with the process-wide caches of fonts,
// pens, brushes and images.
class EQUANTO_EXPORT CEqoDrawEngineQt : public CEqoDrawEngine
{
public:
    // Text flags of drawing and measuring: a single line, not clipped,
    // trailing spaces included.
    enum { TextFlags = 0x08000300 };

    // Paints with the caller's active painter (kept by the caller).
    CEqoDrawEngineQt(QPainter *painter, bool functionUse);
    // Paints with a painter of its own begun on the device.
    CEqoDrawEngineQt(QPaintDevice *device, bool functionUse);
    ~CEqoDrawEngineQt() override;

    void getExtent(double &width, double &height) const override;
    void setExtent(double width, double height) override;
    void resetTransform() override;
    void multiplyTransform(const DrawMatrix &matrix) override;
    void translate(double dx, double dy) override;
    void scale(double sx, double sy) override;
    void rotate(double degrees) override;
    DrawMatrix getTransform() const override;
    void setTransform(const DrawMatrix &matrix) override;
    void pushTransform() override;
    // On an empty stack: a warning, nothing changes.
    void popTransform() override;
    // A size maps through the matrix's linear part only.
    void toDevice(QSizeF &size) const override;
    void toDevice(QRectF &rect) const override;
    void toDevice(QPointF &point) const override;
    void toLogical(QSizeF &size) const override;
    void toLogical(QRectF &rect) const override;
    void toLogical(QPointF &point) const override;
    void fillBackground(const BrushRecord &brush) override;
    void nop() override;
    void clipOff() override;
    void setClipRect(const QRectF &rect) override;
    bool hasClipping() const override;
    void setClipping(bool on) override;
    void fillLengthUnits(const TextStyleRecord &style, double size, LengthUnits &table) override;
    void fillRect(double x, double y, double width, double height, const BrushRecord &brush) override;
    void fillRect(const QRectF &rect, const BrushRecord &brush) override;
    void fillPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, const BrushRecord &brush) override;
    void drawRect(double x, double y, double width, double height, const PenRecord &pen) override;
    void drawRect(const QRectF &rect, const PenRecord &pen) override;
    void drawEllipse(double x, double y, double width, double height, const PenRecord &pen) override;
    void drawEllipse(const QRectF &rect, const PenRecord &pen) override;
    // Sets the requested pen, in function-use mode too.
    void drawLine(double x1, double y1, double x2, double y2, const PenRecord &pen) override;
    void drawArc(double x, double y, double width, double height, double start, double span,
                 const PenRecord &pen) override;
    void drawArc(const QRectF &rect, double start, double span, const PenRecord &pen) override;
    void drawPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, const PenRecord &pen) override;
    void fillAndDrawPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, const PenRecord &pen,
                         const BrushRecord &brush) override;
    int addImage(const QString &path) override;
    int releaseImage(const QString &path) override;
    bool drawPicture(double x, double y, const QPicture &picture) override;
    bool drawPixmap(double x, double y, double width, double height, const QPixmap &pixmap) override;
    bool drawPixmap(double x, double y, const QPixmap &pixmap) override;
    bool drawImage(double x, double y, double width, double height, const QString &path) override;
    bool drawImage(const QRectF &rect, const QString &path) override;
    QSizeF imageSize(const QString &path) const override;
    void drawText(double x, double y, const QString &text, const FontRecord &font) override;
    QSizeF textSizeRange(const QString &text, int from, int to, const FontRecord &font) const override;
    QSizeF textSize(const QString &text, int length, const FontRecord &font) const override;
    double fontAscent(const FontRecord &font) const override;
    double fontDescent(const FontRecord &font) const override;
    virtual void mapPoint(double &x, double &y) const;
    virtual void unmapPoint(double &x, double &y) const;

    bool functionUse() const { return m_functionUse; }
    QPainter *painter() const { return m_painter; }

    // Usable while no engine exists (layout measures text with them).
    static int addImageToCache(const QString &path);
    static int releaseImageFromCache(const QString &path);
    static QSizeF cachedImageSize(const QString &path);
    static QSizeF measureText(const QString &text, int length, const FontRecord &font);
    static QSizeF measureTextRange(const QString &text, int from, int to, const FontRecord &font);
    static double measureAscent(const FontRecord &font);
    static double measureDescent(const FontRecord &font);
    static double leftBearing(const FontRecord &font, QChar character);
    static double rightBearing(const FontRecord &font, QChar character);
    // How far lower-case characters rise above their capitals (a negative
    // whole number), 0 when not all count characters could be examined.
    static double capitalRise(const FontRecord &font, const QString &characters, int count);
    // The inked rectangle of a text drawn at (0, 0) by drawText (its box's
    // top-left corner); empty when the font cannot be had.
    static QRectF inkBounds(const FontRecord &font, const QString &text);
    // The width of the upright stroke of the font's brace "{" at the font's
    // size: the weight a fence drawn by lines or outlines needs to match the
    // glyphs beside it. Measured once per face on a large glyph; 0 when the
    // font cannot be had.
    static double stemWeight(const FontRecord &font);
    // How wide a filled outline is through its upper and lower arms: the
    // median, over the rows at 15 to 38 and 62 to 85 percent of its height,
    // of the width the fill covers in that row (the same rows stemWeight
    // measures). 0 for an empty path.
    static double outlineArmWidth(const QVector<QPointF> &points, const QVector<qint8> &kinds);

    // The caches, handing out values.
    static QFont fontFor(const FontRecord &font);
    static QPen penFor(const PenRecord &pen);
    static QBrush brushFor(const BrushRecord &brush);
    static const QImage *imageFor(const QString &path);
    // Points and kinds (6 move, 2 line, 4 Bezier; bit 0 closes) into a path;
    // vectors of different or no length give an empty path.
    static void buildPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, QPainterPath &path);
    static void clearCaches();

private:
    void setUp(bool functionUse);
    void applyMatrix();

    double m_extentWidth;
    double m_extentHeight;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_painter;
    qint32 m_textFlags;
    QTransform m_matrix;
    QTransform m_inverse;
    bool m_functionUse;
};

#endif // CEQODRAWENGINEQT_H
