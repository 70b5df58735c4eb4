/*
 * Turns drawing requests given as plain records of font, pen, brush and matrix values into
 * QPainter calls, and measures text and outlines for layout. Records pass through fontFor, penFor
 * and brushFor into process-wide caches that engines and the static functions share, so layout can
 * measure with the cached fonts that drawing uses. The current matrix and its inverse live in the
 * engine, and transform changes go through applyMatrix, which also updates the painter. Point and
 * kind vectors become painter paths in buildPath, used both for painting and for measuring arm
 * widths. Construction and destruction tell the caches when an engine starts and ends.
 */
#include "CEqoDrawEngineQt.h"

#include "EqDrawingCaches.h"
#include "EqEntityQueries.h"
#include "EqTextStyles.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QtDebug>

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

EqDrawingCaches &caches()
{
    return EqDrawingCaches::instance();
}

// Copies the fields that select a font, colour included, into the cache's lookup key. drawText
// changes its copy afterwards when function use overrides the face.
EqFontKey fontKey(const FontRecord &r)
{
    EqFontKey k;
    k.family = r.family;
    k.fixedPitch = r.fixedPitch;
    k.bold = r.bold;
    k.italic = r.italic;
    k.styleHint = r.styleHint;
    k.color = r.color;
    k.size = r.size;
    return k;
}

// The greek text style puts Latin letters in the "Symbol" family, whose glyphs
// sit at Latin codes only in that font's own encoding: such text is drawn and
// measured as the Unicode characters it stands for.
bool symbolEncoded(const FontRecord &r)
{
    return r.family.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString drawnText(const QString &text, const FontRecord &r)
{
    return symbolEncoded(r) ? symbolFontToUnicode(text) : text;
}

QChar drawnChar(QChar c, const FontRecord &r)
{
    // Taking at(0) relies on the conversion giving at least one character back for a one-character
    // string.
    return symbolEncoded(r) ? symbolFontToUnicode(QString(c)).at(0) : c;
}

// A font is made in whole pixels: below one pixel there is none.
bool fontObtainable(const FontRecord &r)
{
    // The cast cuts towards zero: 0.9 gives 0 and no font, 1.5 gives 1. The drawing and measuring
    // functions ask this first and then draw nothing or return zero or an empty rectangle.
    return int(r.size) > 0;
}

QTransform toTransform(const DrawMatrix &m)
{
    return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
}

// Keeps the six affine values only. Perspective terms of a QTransform have no place in DrawMatrix
// and are lost, also on the way through pushTransform.
DrawMatrix fromTransform(const QTransform &t)
{
    DrawMatrix m;
    m.m11 = t.m11();
    m.m12 = t.m12();
    m.m21 = t.m21();
    m.m22 = t.m22();
    m.dx = t.dx();
    m.dy = t.dy();
    return m;
}

} // namespace

// --- life -------------------------------------------------------------------------

CEqoDrawEngineQt::CEqoDrawEngineQt(QPainter *painter, bool functionUse)
    : m_extentWidth(0), m_extentHeight(0), m_painter(painter), m_textFlags(TextFlags), m_functionUse(false)
{
    setUp(functionUse);
}

// The painter is created on the device before m_painter takes its address; this works because
// m_ownPainter is declared before m_painter, and members are initialised in declaration order.
CEqoDrawEngineQt::CEqoDrawEngineQt(QPaintDevice *device, bool functionUse)
    : m_extentWidth(0), m_extentHeight(0), m_ownPainter(new QPainter(device)), m_painter(m_ownPainter.get()),
      m_textFlags(TextFlags), m_functionUse(false)
{
    // A thin line is one device pixel wide in logical units: a ratio of 2 gives 0.5. Without an
    // application object the ratio counts as 1. The constructor taking a painter leaves the
    // inherited width as it is.
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    m_thinLineWidth = ratio > 0 ? 1.0 / ratio : 1.0;
    setUp(functionUse);
}

// Common end of both constructors; m_painter must already be set, as its hints and transform are
// used here.
void CEqoDrawEngineQt::setUp(bool functionUse)
{
    m_functionUse = functionUse;
    // Balanced by engineEnded in the destructor, so the caches hear of each engine's start and
    // end.
    caches().engineStarted();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    // The current matrix starts as the painter's; the painter itself is not
    // touched before the first transform operation.
    m_matrix = m_painter->deviceTransform();
    m_inverse = m_matrix.inverted();
}

CEqoDrawEngineQt::~CEqoDrawEngineQt()
{
    // Painting must finish before the caches are told that the engine is gone. With a caller's
    // painter this pointer is null and the reset does nothing, so that painter stays active.
    m_ownPainter.reset(); // ends painting on the device
    caches().engineEnded();
}

// --- extent and transform ---------------------------------------------------------

void CEqoDrawEngineQt::getExtent(double &width, double &height) const
{
    width = m_extentWidth;
    height = m_extentHeight;
}

// The extent does not clip anything; it is the area fillBackground covers. It starts as 0 by 0, so
// a background filled before this call paints nothing.
void CEqoDrawEngineQt::setExtent(double width, double height)
{
    m_extentWidth = width;
    m_extentHeight = height;
}

// Must follow each change of m_matrix: it keeps the inverse used by toLogical and unmapPoint, and
// the painter's transform, in step with it. A matrix that cannot be inverted, such as a scale by
// 0, gives the identity as its inverse.
void CEqoDrawEngineQt::applyMatrix()
{
    m_inverse = m_matrix.inverted();
    // The false replaces the painter's world transform; combining would apply earlier operations
    // again, as m_matrix already holds them all.
    m_painter->setWorldTransform(m_matrix, false);
}

// Goes back to the identity, not to the transform the painter had when the engine was made.
void CEqoDrawEngineQt::resetTransform()
{
    m_matrix.reset();
    applyMatrix();
}

void CEqoDrawEngineQt::multiplyTransform(const DrawMatrix &matrix)
{
    // With Qt's row vectors the right-hand matrix acts after the current one, whereas translate,
    // scale and rotate act before it. With a current scale of 2, multiplying by a shift of 10
    // takes x = 1 to 12, but translate(10, 0) takes it to 22.
    m_matrix = m_matrix * toTransform(matrix);
    applyMatrix();
}

void CEqoDrawEngineQt::translate(double dx, double dy)
{
    m_matrix.translate(dx, dy);
    applyMatrix();
}

void CEqoDrawEngineQt::scale(double sx, double sy)
{
    m_matrix.scale(sx, sy);
    applyMatrix();
}

void CEqoDrawEngineQt::rotate(double degrees)
{
    // Positive angles turn clockwise on a y-down surface: from the identity, 90 degrees take (1,
    // 0) to (0, 1).
    m_matrix.rotate(degrees);
    applyMatrix();
}

DrawMatrix CEqoDrawEngineQt::getTransform() const
{
    return fromTransform(m_matrix);
}

void CEqoDrawEngineQt::setTransform(const DrawMatrix &matrix)
{
    m_matrix = toTransform(matrix);
    applyMatrix();
}

// Saves the matrix only; pen, brush, font and clipping are not restored by popTransform.
void CEqoDrawEngineQt::pushTransform()
{
    transformStack.append(getTransform());
}

void CEqoDrawEngineQt::popTransform()
{
    if (transformStack.isEmpty()) {
        qWarning("CEqoDrawEngineQt::popTransform: no saved transform; the current one stays");
        return;
    }
    // The entry is applied before it is removed, since last() refers into the stack.
    setTransform(transformStack.last());
    transformStack.removeLast();
}

void CEqoDrawEngineQt::mapPoint(double &x, double &y) const
{
    m_matrix.map(x, y, &x, &y);
}

void CEqoDrawEngineQt::unmapPoint(double &x, double &y) const
{
    m_inverse.map(x, y, &x, &y);
}

namespace {

// A size has no position: only the matrix's linear part applies.
void mapSize(const QTransform &m, QSizeF &size)
{
    // Both sides are read first because each result needs both. The result may be negative: a
    // quarter turn makes (10, 4) into (-4, 10).
    const double w = size.width(), h = size.height();
    size = QSizeF(m.m11() * w + m.m21() * h, m.m12() * w + m.m22() * h);
}

// The rectangle through its top-left and bottom-right corners.
void mapRect(const QTransform &m, QRectF &rect)
{
    // Only two corners are mapped, so under rotation this is no bounding box: a quarter turn takes
    // the rectangle (0, 0, 10, 4) to one of width -4 and height 10.
    double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    m.map(l, t, &l, &t);
    m.map(r, b, &r, &b);
    rect.setCoords(l, t, r, b);
}

} // namespace

void CEqoDrawEngineQt::toDevice(QSizeF &size) const
{
    mapSize(m_matrix, size);
}

void CEqoDrawEngineQt::toDevice(QRectF &rect) const
{
    mapRect(m_matrix, rect);
}

void CEqoDrawEngineQt::toDevice(QPointF &point) const
{
    point = m_matrix.map(point);
}

void CEqoDrawEngineQt::toLogical(QSizeF &size) const
{
    mapSize(m_inverse, size);
}

void CEqoDrawEngineQt::toLogical(QRectF &rect) const
{
    mapRect(m_inverse, rect);
}

void CEqoDrawEngineQt::toLogical(QPointF &point) const
{
    point = m_inverse.map(point);
}

// --- clipping, background, units --------------------------------------------------

void CEqoDrawEngineQt::fillBackground(const BrushRecord &brush)
{
    // The rectangle is in logical coordinates, so the current transform moves and scales the
    // background too.
    m_painter->fillRect(QRectF(0, 0, m_extentWidth, m_extentHeight), brushFor(brush));
}

void CEqoDrawEngineQt::nop() {}

void CEqoDrawEngineQt::clipOff()
{
    setClipping(false);
}

void CEqoDrawEngineQt::setClipRect(const QRectF &rect)
{
    // Replaces the earlier clip instead of intersecting with it, and turns clipping on. The
    // rectangle is taken in the current logical coordinates.
    m_painter->setClipRect(rect, Qt::ReplaceClip);
}

bool CEqoDrawEngineQt::hasClipping() const
{
    return m_painter->hasClipping();
}

void CEqoDrawEngineQt::setClipping(bool on)
{
    // Switching off keeps the painter's clip, so switching on again brings it back; with no clip
    // ever set, switching on has no effect.
    m_painter->setClipping(on);
}

// Builds its font directly from the style and the separate size, without the font cache. QFontInfo
// describes the font the system really matched, which may differ from the one asked for.
void CEqoDrawEngineQt::fillLengthUnits(const TextStyleRecord &style, double size, LengthUnits &table)
{
    QFont font(style.fontFamily);
    // QFont's bold and normal weights on its 0 to 99 scale.
    font.setWeight(style.bold ? 75 : 50);
    font.setItalic(style.italic);
    // QFont refuses pixel sizes of zero or less, so for a size such as 0.6 the font keeps its
    // default size.
    const int pixels = int(size);
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setFixedPitch(style.fixedPitch);
    font.setStyleHint(QFont::StyleHint(style.styleHint), QFont::PreferDefault);
    const QFontMetricsF metrics(font);
    initPrinterMetrics(table, font, QFontInfo(font), metrics);
}

// --- shapes -------------------------------------------------------------------------

void CEqoDrawEngineQt::fillRect(double x, double y, double width, double height, const BrushRecord &brush)
{
    m_painter->fillRect(QRectF(x, y, width, height), brushFor(brush));
}

void CEqoDrawEngineQt::fillRect(const QRectF &rect, const BrushRecord &brush)
{
    m_painter->fillRect(rect, brushFor(brush));
}

void CEqoDrawEngineQt::fillPath(const QVector<QPointF> &points, const QVector<qint8> &kinds,
                                const BrushRecord &brush)
{
    QPainterPath path;
    buildPath(points, kinds, path);
    if (!path.isEmpty())
        m_painter->fillPath(path, brushFor(brush));
}

void CEqoDrawEngineQt::drawRect(double x, double y, double width, double height, const PenRecord &pen)
{
    drawRect(QRectF(x, y, width, height), pen);
}

void CEqoDrawEngineQt::drawRect(const QRectF &rect, const PenRecord &pen)
{
    m_painter->setPen(penFor(pen));
    m_painter->drawRect(rect);
}

void CEqoDrawEngineQt::drawEllipse(double x, double y, double width, double height, const PenRecord &pen)
{
    drawEllipse(QRectF(x, y, width, height), pen);
}

void CEqoDrawEngineQt::drawEllipse(const QRectF &rect, const PenRecord &pen)
{
    m_painter->setPen(penFor(pen));
    m_painter->drawEllipse(rect);
}

void CEqoDrawEngineQt::drawLine(double x1, double y1, double x2, double y2, const PenRecord &pen)
{
    m_painter->setPen(penFor(pen));
    m_painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void CEqoDrawEngineQt::drawArc(double x, double y, double width, double height, double start, double span,
                               const PenRecord &pen)
{
    drawArc(QRectF(x, y, width, height), start, span, pen);
}

void CEqoDrawEngineQt::drawArc(const QRectF &rect, double start, double span, const PenRecord &pen)
{
    // Degrees clockwise on the screen; Qt counts sixteenths counter-clockwise.
    m_painter->setPen(penFor(pen));
    // Negated to reverse the direction, then cut to whole sixteenths: start 90 and span 45 become
    // -1440 and -720, an arc that begins at the bottom and runs clockwise.
    m_painter->drawArc(rect, int(-16.0 * start), int(-16.0 * span));
}

void CEqoDrawEngineQt::drawPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, const PenRecord &pen)
{
    QPainterPath path;
    buildPath(points, kinds, path);
    if (path.isEmpty())
        return;
    // Like the other outlines, filled with whatever brush the painter holds.
    m_painter->setPen(penFor(pen));
    m_painter->drawPath(path);
}

void CEqoDrawEngineQt::fillAndDrawPath(const QVector<QPointF> &points, const QVector<qint8> &kinds,
                                       const PenRecord &pen, const BrushRecord &brush)
{
    QPainterPath path;
    buildPath(points, kinds, path);
    if (path.isEmpty())
        return;
    // Filled first, because half the pen's width lies inside the outline and the fill would cover
    // it.
    m_painter->fillPath(path, brushFor(brush));
    m_painter->setPen(penFor(pen));
    m_painter->drawPath(path);
}

// --- images -------------------------------------------------------------------------

int CEqoDrawEngineQt::addImage(const QString &path)
{
    return addImageToCache(path);
}

int CEqoDrawEngineQt::releaseImage(const QString &path)
{
    return releaseImageFromCache(path);
}

bool CEqoDrawEngineQt::drawPicture(double x, double y, const QPicture &picture)
{
    m_painter->drawPicture(QPointF(x, y), picture);
    return true;
}

bool CEqoDrawEngineQt::drawPixmap(double x, double y, double width, double height, const QPixmap &pixmap)
{
    // Position and size are cut to whole numbers, so a width of 10.9 becomes 10; the overload
    // without a size keeps fractional positions.
    m_painter->drawPixmap(int(x), int(y), int(width), int(height), pixmap);
    return true;
}

bool CEqoDrawEngineQt::drawPixmap(double x, double y, const QPixmap &pixmap)
{
    m_painter->drawPixmap(QPointF(x, y), pixmap);
    return true;
}

bool CEqoDrawEngineQt::drawImage(double x, double y, double width, double height, const QString &path)
{
    return drawImage(QRectF(x, y, width, height), path);
}

bool CEqoDrawEngineQt::drawImage(const QRectF &rect, const QString &path)
{
    // The image belongs to the cache and is only borrowed for this call. A path that yields no
    // image is reported as false, with nothing drawn.
    const QImage *image = imageFor(path);
    if (!image)
        return false;
    m_painter->drawImage(rect, *image);
    return true;
}

QSizeF CEqoDrawEngineQt::imageSize(const QString &path) const
{
    return cachedImageSize(path);
}

// --- text ---------------------------------------------------------------------------

void CEqoDrawEngineQt::drawText(double x, double y, const QString &text, const FontRecord &font)
{
    if (!fontObtainable(font))
        return;
    // Clears any brush on the painter. The change lasts, so outlines drawn after a text stay
    // unfilled until something sets another brush.
    BrushRecord none;
    none.color = font.color;
    none.style = Qt::NoBrush;
    m_painter->setBrush(brushFor(none));
    m_painter->setPen(QPen(font.color));
    EqFontKey key = fontKey(font);
    QFont f = caches().font(key);
    // In function-use mode the record's bold and italic are overridden: all text is italic and of
    // normal weight, except the five signs below, which stay upright.
    if (m_functionUse) {
        static const QString upright[] = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("+"),
                                          QString(QChar(0x00D7)), QString(QChar(0x00F7))};
        // The whole string is compared: "(" alone stays upright, while "(x" becomes italic.
        bool italic = true;
        for (const QString &u : upright)
            italic = italic && text != u;
        f.setItalic(italic);
        f.setWeight(50);
        // laidOutText receives the key and not the changed font, so the key has to name the same
        // face; otherwise layouts of different faces would be mixed up.
        key.italic = italic;
        key.bold = false;
    }
    m_painter->setFont(f);
    // The text's top-left corner at (x, y), as a single line with its
    // trailing blanks; laid out once per font and text, as formulas are
    // painted again and again.
    m_painter->drawStaticText(QPointF(x, y), caches().laidOutText(key, drawnText(text, font)));
}

// This and the next three methods forward to static functions, so layout done without an engine
// gets the same figures.
QSizeF CEqoDrawEngineQt::textSizeRange(const QString &text, int from, int to, const FontRecord &font) const
{
    return measureTextRange(text, from, to, font);
}

QSizeF CEqoDrawEngineQt::textSize(const QString &text, int length, const FontRecord &font) const
{
    return measureText(text, length, font);
}

double CEqoDrawEngineQt::fontAscent(const FontRecord &font) const
{
    return measureAscent(font);
}

double CEqoDrawEngineQt::fontDescent(const FontRecord &font) const
{
    return measureDescent(font);
}

// --- static operations --------------------------------------------------------------

int CEqoDrawEngineQt::addImageToCache(const QString &path)
{
    // Returns the use count after loading, and 0 for an empty path or a failed load.
    if (path.isEmpty() || !caches().loadImage(path))
        return 0;
    return caches().imageUseCount(path);
}

int CEqoDrawEngineQt::releaseImageFromCache(const QString &path)
{
    // Releasing an image with no uses does not reach the cache. The result 0 therefore means
    // either that nothing was held or that the last use has just ended.
    if (path.isEmpty() || caches().imageUseCount(path) == 0)
        return 0;
    caches().releaseImage(path);
    return caches().imageUseCount(path);
}

QSizeF CEqoDrawEngineQt::cachedImageSize(const QString &path)
{
    const QImage *image = imageFor(path);
    return image ? QSizeF(image->size()) : QSizeF(0, 0);
}

QSizeF CEqoDrawEngineQt::measureText(const QString &text, int length, const FontRecord &font)
{
    if (!fontObtainable(font))
        return QSizeF(0, 0);
    // A negative or too large length means the whole text: for "abc", -1 and 9 measure all of it
    // and 2 measures "ab". The cut comes before the Symbol conversion, so lengths count characters
    // of the original text.
    const QString part = length < 0 || length > text.size() ? text : text.left(length);
    const QFontMetricsF metrics(fontFor(font));
    // The empty rectangle only supplies an origin; the flags keep it from limiting or wrapping the
    // text.
    return metrics.boundingRect(QRectF(0, 0, 0, 0), TextFlags, drawnText(part, font)).size();
}

QSizeF CEqoDrawEngineQt::measureTextRange(const QString &text, int from, int to, const FontRecord &font)
{
    // Limits are clamped instead of rejected, and the end never precedes the start: from 3 to 1 in
    // "abcde" becomes 3 to 3, an empty text.
    const int start = qBound(0, from, text.size());
    const int end = qBound(start, to, text.size());
    return measureText(text.mid(start, end - start), -1, font);
}

double CEqoDrawEngineQt::measureAscent(const FontRecord &font)
{
    return fontObtainable(font) ? QFontMetricsF(fontFor(font)).ascent() : 0.0;
}

double CEqoDrawEngineQt::measureDescent(const FontRecord &font)
{
    return fontObtainable(font) ? QFontMetricsF(fontFor(font)).descent() : 0.0;
}

double CEqoDrawEngineQt::leftBearing(const FontRecord &font, QChar character)
{
    return fontObtainable(font) ? QFontMetricsF(fontFor(font)).leftBearing(drawnChar(character, font)) : 0.0;
}

double CEqoDrawEngineQt::rightBearing(const FontRecord &font, QChar character)
{
    return fontObtainable(font) ? QFontMetricsF(fontFor(font)).rightBearing(drawnChar(character, font)) : 0.0;
}

QRectF CEqoDrawEngineQt::inkBounds(const FontRecord &font, const QString &text)
{
    if (!fontObtainable(font) || text.isEmpty())
        return QRectF();
    const QFontMetricsF metrics(fontFor(font));
    // Qt gives ink relative to the baseline, negative upwards, while drawText places the box's
    // top. Adding the ascent converts: ink top -9 with ascent 12 becomes 3.
    return metrics.tightBoundingRect(drawnText(text, font)).translated(0, metrics.ascent());
}

namespace {

// The brace's stem in parts of the font's pixel size: the median inked width
// of the rows through its two arms, drawn at 200 pixels. A face that draws
// nothing, or a process without a font system, gets the usual serif figure.
double measuredStemRatio(const QFont &face)
{
    const double fallback = 0.08;
    // Qt's font metrics need a QGuiApplication; a core application or none at all must not get
    // past this point.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fallback;
    const double pixels = 200;
    QFont font(face);
    font.setPixelSize(int(pixels));
    const QFontMetricsF metrics(font);
    const QString brace(QLatin1Char('{'));
    const QRectF ink = metrics.tightBoundingRect(brace);
    if (ink.width() <= 0 || ink.height() <= 0)
        return fallback;
    // Leaves four pixels on each side for antialiased edges that spill over the measured ink.
    QImage image(int(std::ceil(ink.width())) + 8, int(std::ceil(ink.height())) + 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Puts the ink's top-left at (4, 4): with ink left 10 and top -150 the baseline starts at
        // (-6, 154).
        painter.drawText(QPointF(4 - ink.left(), 4 - ink.top()), brace);
    }
    QVector<double> widths;
    const int top = 4, height = int(ink.height());
    // The two bands avoid the brace's tips and its middle point, where rows are not typical of the
    // stem. An ink height of 200 makes the first band rows 34 to 80.
    for (const auto &band : {qMakePair(0.15, 0.38), qMakePair(0.62, 0.85)}) {
        for (int y = top + int(height * band.first); y <= top + int(height * band.second) && y < image.height(); ++y) {
            // Sums opacity instead of counting pixels, so a half-covered edge pixel adds about
            // half a pixel of width.
            double covered = 0;
            const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                covered += qAlpha(row[x]) / 255.0;
            widths << covered;
        }
    }
    if (widths.isEmpty())
        return fallback;
    std::sort(widths.begin(), widths.end());
    // The median keeps a few odd rows from shifting the result. A width of 16 pixels gives 16 /
    // 200 = 0.08.
    const double ratio = widths.at(widths.size() / 2) / pixels;
    return ratio > 0.01 && ratio < 0.3 ? ratio : fallback;
}

} // namespace

double CEqoDrawEngineQt::stemWeight(const FontRecord &font)
{
    if (!fontObtainable(font))
        return 0.0;
    // Drawing happens on the GUI thread only; one entry per face.
    static QHash<QString, double> ratios;
    // Size and colour are left out because the ratio is measured at one fixed size and scaled at
    // the end. clearCaches does not empty this table.
    const QString key = QStringLiteral("%1/%2/%3").arg(font.family).arg(font.bold).arg(font.italic);
    auto found = ratios.constFind(key);
    if (found == ratios.constEnd())
        found = ratios.insert(key, measuredStemRatio(fontFor(font)));
    // Scales with the unrounded size: ratio 0.08 at size 40 gives 3.2.
    return found.value() * font.size;
}

double CEqoDrawEngineQt::outlineArmWidth(const QVector<QPointF> &points, const QVector<qint8> &kinds)
{
    QPainterPath path;
    buildPath(points, kinds, path);
    if (path.isEmpty())
        return 0.0;
    const QRectF bounds = path.boundingRect();
    if (bounds.height() <= 0 || bounds.width() <= 0)
        return 0.0;
    // Each row crosses the flattened outline; with the path's own fill rule
    // the spans between crossings are inside or outside by turns.
    const QPolygonF outline = path.toFillPolygon();
    QVector<double> widths;
    const int rowsPerBand = 12;
    for (const auto &band : {qMakePair(0.15, 0.38), qMakePair(0.62, 0.85)}) {
        for (int r = 0; r < rowsPerBand; ++r) {
            // Samples the middle of each of twelve equal slices per band; the first row lies at
            // about 0.16 of the height.
            const double y = bounds.top()
                             + bounds.height() * (band.first + (band.second - band.first) * (r + 0.5) / rowsPerBand);
            QVector<double> crossings;
            for (int i = 0; i < outline.size(); ++i) {
                // The modulo joins the last point to the first, closing the ring.
                const QPointF a = outline.at(i), b = outline.at((i + 1) % outline.size());
                // An edge counts only if its ends lie on different sides of the row. A vertex
                // exactly on the row is thus not counted twice, and horizontal edges drop out, so
                // the division below never meets a zero height.
                if ((a.y() <= y) == (b.y() <= y))
                    continue;
                crossings << a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            }
            std::sort(crossings.begin(), crossings.end());
            double covered = 0;
            // Crossings at 2, 5, 9 and 11 cover 3 + 2 = 5.
            for (int i = 0; i + 1 < crossings.size(); i += 2)
                covered += crossings.at(i + 1) - crossings.at(i);
            widths << covered;
        }
    }
    std::sort(widths.begin(), widths.end());
    return widths.at(widths.size() / 2);
}

double CEqoDrawEngineQt::capitalRise(const FontRecord &font, const QString &characters, int count)
{
    if (!fontObtainable(font))
        return 0.0;
    const QFontMetricsF metrics(fontFor(font));
    int rise = 0;
    int examined = 0;
    for (int i = 0; i < count && i < characters.size(); ++i) {
        const QChar c = characters.at(i);
        const QChar capital = c.toUpper();
        // A character without a distinct capital, such as a digit, ends the search, and the final
        // test then makes the whole result 0.
        if (c == capital)
            break;
        const double characterTop = metrics.boundingRect(c).top();
        const double capitalTop = metrics.boundingRect(capital).top();
        if (!(capitalTop < characterTop))
            break;
        // Tops are negative above the baseline, so a higher capital gives a negative difference:
        // -8.7 against -5 is -3.7, stored as -3 by the cast. The furthest rise wins.
        const double difference = capitalTop - characterTop;
        if (rise > difference)
            rise = int(difference);
        ++examined;
    }
    return examined == count ? rise : 0;
}

QFont CEqoDrawEngineQt::fontFor(const FontRecord &font)
{
    return caches().font(fontKey(font));
}

// Pen and brush style numbers in the records must be Qt's own enum values, as they are cast
// without translation.
QPen CEqoDrawEngineQt::penFor(const PenRecord &pen)
{
    return caches().pen(pen.color, Qt::PenStyle(pen.style), pen.width);
}

QBrush CEqoDrawEngineQt::brushFor(const BrushRecord &brush)
{
    return caches().brush(brush.color, Qt::BrushStyle(brush.style));
}

const QImage *CEqoDrawEngineQt::imageFor(const QString &path)
{
    return caches().image(path);
}

void CEqoDrawEngineQt::clearCaches()
{
    caches().clear();
}

void CEqoDrawEngineQt::buildPath(const QVector<QPointF> &points, const QVector<qint8> &kinds, QPainterPath &path)
{
    path = QPainterPath();
    if (points.size() != kinds.size() || points.isEmpty())
        return;
    const int n = points.size();
    int i = 0;
    while (i < n) {
        // Bit 0 only marks closing, so it is masked off to get the kind: 3 is a line point that
        // closes its figure.
        const int kind = kinds.at(i) & ~1;
        if (kind == PathMoveTo) {
            path.moveTo(points.at(i));
            ++i;
        } else if (kind == PathLineTo) {
            int j = i + 1;
            while (j < n && (kinds.at(j) & ~1) == PathLineTo)
                ++j;
            QPolygonF polygon;
            // addPolygon begins with a move to its first point, so the current position goes in
            // front; without it the segment leading to the run's first point would be missing.
            polygon << path.currentPosition();
            for (int k = i; k < j; ++k)
                polygon << points.at(k);
            if (polygon.size() > 2) {
                path.addPolygon(polygon);
            } else {
                for (int k = 1; k < polygon.size(); ++k)
                    path.lineTo(polygon.at(k));
            }
            // The closing bit is taken from the last point of the run.
            if (kinds.at(j - 1) & 1)
                path.closeSubpath();
            i = j;
        } else if (kind == PathBezierTo) {
            int run = 0;
            while (run < 3 && i + run < n && (kinds.at(i + run) & ~1) == PathBezierTo)
                ++run;
            // A curve needs two control points and an end point. A shorter run adds nothing to the
            // path, but its points are still stepped over.
            if (run == 3) {
                path.cubicTo(points.at(i), points.at(i + 1), points.at(i + 2));
                if (kinds.at(i + 2) & 1)
                    path.closeSubpath();
            }
            i += run;
        } else {
            // Points of unknown kind are skipped, which also keeps the loop advancing.
            ++i;
        }
    }
}
