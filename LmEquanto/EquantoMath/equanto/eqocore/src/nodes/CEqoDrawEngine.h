/*
 * Separates the formula tree from the painting backend: callers describe pens, brushes, fonts and
 * matrices in plain value records and hand them to an abstract engine that measures and paints. An
 * engine comes from one of the factory functions, is used through the base class pointer and goes
 * back through releaseDrawEngine. Besides the interface, the base class holds a little state of
 * its own: two flags, a stack of matrices and the thin line width.
 */
#ifndef CEQODRAWENGINE_H
#define CEQODRAWENGINE_H

#include "EquantoGlobal.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;
class QPaintDevice;
class QPicture;
class QPixmap;
struct LengthUnits;
struct TextStyleRecord;

// Value records the formula tree passes to the drawing engine.
struct EQUANTO_EXPORT PenRecord
{
    QColor color = QColor(0, 0, 0);
    qint32 style = 1; // Qt pen style: 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot
    double width = 1.0;
};

struct EQUANTO_EXPORT BrushRecord
{
    QColor color = QColor(0, 0, 0);
    qint32 style = 1; // Qt brush style: 0 none, 1 solid
};

// A text style and a size in pixels.
struct EQUANTO_EXPORT FontRecord
{
    FontRecord() = default;
    // Takes the look from the style but the size from the argument, so one style can serve text at
    // several sizes.
    FontRecord(const TextStyleRecord &style, double size);

    QString family;
    bool fixedPitch = false;
    bool bold = false;
    bool italic = false;
    qint32 styleHint = 5; // QFont::AnyStyle
    QColor color = QColor(0, 0, 0);
    double size = 12.0;
};

// A 2D affine matrix in QMatrix's row-vector form.
struct EQUANTO_EXPORT DrawMatrix
{
    // A point maps to x' = m11*x + m21*y + dx and y' = m12*x + m22*y + dy; the defaults are the
    // identity. With m11 = 2 and dx = 10, the point (3, 0) lands at x' = 16.
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    bool operator==(const DrawMatrix &o) const
    {
        // The comparison is exact, without a tolerance: matrices reached by different arithmetic
        // may differ in the last bit and then count as unequal.
        return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx && dy == o.dy;
    }
};

// Path point kinds (bit 0 closes the figure after the point).
enum DrawPathKind : qint8 { PathClose = 1, PathLineTo = 2, PathBezierTo = 4, PathMoveTo = 6 };

// The interface through which every node and graphic primitive paints and
// measures. Coordinates are logical units (pixels at zoom 1); angles degrees.
class EQUANTO_EXPORT CEqoDrawEngine
{
public:
    CEqoDrawEngine();
    // Must stay virtual, because releaseDrawEngine deletes the concrete engine through a base
    // class pointer.
    virtual ~CEqoDrawEngine();
    // Engines are handed around by pointer; a copy through the base class would slice off the
    // concrete engine's part.
    CEqoDrawEngine(const CEqoDrawEngine &) = delete;
    CEqoDrawEngine &operator=(const CEqoDrawEngine &) = delete;

    virtual void getExtent(double &width, double &height) const = 0;
    virtual void setExtent(double width, double height) = 0;
    virtual void resetTransform() = 0;
    virtual void multiplyTransform(const DrawMatrix &matrix) = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void scale(double sx, double sy) = 0;
    virtual void rotate(double degrees) = 0;
    virtual DrawMatrix getTransform() const = 0;
    virtual void setTransform(const DrawMatrix &matrix) = 0;
    virtual void pushTransform() = 0;
    virtual void popTransform() = 0;
    // The toDevice and toLogical overloads convert their argument in place, so a caller that still
    // needs the old value has to keep a copy.
    virtual void toDevice(QSizeF &size) const = 0;
    virtual void toDevice(QRectF &rect) const = 0;
    virtual void toDevice(QPointF &point) const = 0;
    virtual void toLogical(QSizeF &size) const = 0;
    virtual void toLogical(QRectF &rect) const = 0;
    virtual void toLogical(QPointF &point) const = 0;
    virtual void fillBackground(const BrushRecord &brush) = 0;
    virtual void nop() = 0;
    virtual void clipOff() = 0;
    virtual void setClipRect(const QRectF &rect) = 0;
    virtual bool hasClipping() const = 0;
    virtual void setClipping(bool on) = 0;
    // The result goes into the caller's table; the engine itself is const-free here, so this
    // cannot be called through a const engine, unlike the text measuring methods.
    virtual void fillLengthUnits(const TextStyleRecord &style, double size, LengthUnits &table) = 0;
    virtual void fillRect(double x, double y, double width, double height, const BrushRecord &brush) = 0;
    virtual void fillRect(const QRectF &rect, const BrushRecord &brush) = 0;
    // Kinds combine by bits: a line that also closes its figure is PathLineTo | PathClose, which
    // is 3, and a closing Bezier point is 5.
    virtual void fillPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, const BrushRecord &brush) = 0;
    virtual void drawRect(double x, double y, double width, double height, const PenRecord &pen) = 0;
    virtual void drawRect(const QRectF &rect, const PenRecord &pen) = 0;
    virtual void drawEllipse(double x, double y, double width, double height, const PenRecord &pen) = 0;
    virtual void drawEllipse(const QRectF &rect, const PenRecord &pen) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, const PenRecord &pen) = 0;
    // Both start and span are in degrees, whereas QPainter::drawArc counts sixteenths of a degree:
    // 90 here corresponds to 1440 there.
    virtual void drawArc(double x, double y, double width, double height, double start, double span,
                         const PenRecord &pen) = 0;
    virtual void drawArc(const QRectF &rect, double start, double span, const PenRecord &pen) = 0;
    virtual void drawPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, const PenRecord &pen) = 0;
    virtual void fillAndDrawPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, const PenRecord &pen,
                                 const BrushRecord &brush) = 0;
    // Images are identified by their path here, in releaseImage, in drawImage and in imageSize, so
    // the same string has to be used throughout.
    virtual int addImage(const QString &path) = 0;
    virtual int releaseImage(const QString &path) = 0;
    virtual bool drawPicture(double x, double y, const QPicture &picture) = 0;
    virtual bool drawPixmap(double x, double y, double width, double height, const QPixmap &pixmap) = 0;
    virtual bool drawPixmap(double x, double y, const QPixmap &pixmap) = 0;
    virtual bool drawImage(double x, double y, double width, double height, const QString &path) = 0;
    virtual bool drawImage(const QRectF &rect, const QString &path) = 0;
    virtual QSizeF imageSize(const QString &path) const = 0;
    virtual void drawText(double x, double y, const QString &text, const FontRecord &font) = 0;
    virtual QSizeF textSizeRange(const QString &text, int from, int to, const FontRecord &font) const = 0;
    virtual QSizeF textSize(const QString &text, int length, const FontRecord &font) const = 0;
    virtual double fontAscent(const FontRecord &font) const = 0;
    virtual double fontDescent(const FontRecord &font) const = 0;

    // Looks at editMarks alone; setting plainOutput does not change the answer.
    bool showsEditMarks() const { return editMarks != 0; }
    double thinLineWidth() const { return m_thinLineWidth; }
    // Stores the width as given, with no range check; until the first call thinLineWidth() returns
    // 1.0.
    void setThinLineWidth(double width) { m_thinLineWidth = width; }

    // This flag and editMarks have no initialiser in the class, so the constructor has to set
    // them; both start at 0.
    quint8 plainOutput;      // 1: the picture is output; nodes leave out their editing aids
    QVector<DrawMatrix> transformStack;
    quint8 editMarks;

protected:
    double m_thinLineWidth;
};

// Engines over Qt painting. functionUse: -1 takes the application's
// "isFunctionUse" property (false when unset); 0 or 1 set the mode.
// The engine kind is fixed at 1 (the Qt engine); any other kind gives null.
EQUANTO_EXPORT CEqoDrawEngine *createDrawEngine(QPainter *painter, int functionUse = -1, int kind = 1);
// Returns null for a null device or another kind, so the result needs a check before use.
EQUANTO_EXPORT CEqoDrawEngine *createDrawEngineForDevice(QPaintDevice *device, int functionUse = -1, int kind = 1);
// Takes the pointer by reference in order to null it; other copies of that pointer are left
// dangling.
EQUANTO_EXPORT void releaseDrawEngine(CEqoDrawEngine *&engine);

// Widget pixels and zoomed formula units.
EQUANTO_EXPORT void scalePointDown(QPointF &point, double sx, double sy);
// The factors of the Down helpers must not be zero, since they are divisors.
EQUANTO_EXPORT void scaleRectDown(QRectF &rect, double sx, double sy);
EQUANTO_EXPORT void scaleSizeDown(QSizeF &size, double sx, double sy);
// Undoes scalePointDown up to rounding when given the same factors: (30, 40) at factor 2 goes down
// to (15, 20) and back.
EQUANTO_EXPORT void scalePointUp(QPointF &point, double sx, double sy);
EQUANTO_EXPORT void scaleSizeUp(QSizeF &size, double sx, double sy);

#endif // CEQODRAWENGINE_H
