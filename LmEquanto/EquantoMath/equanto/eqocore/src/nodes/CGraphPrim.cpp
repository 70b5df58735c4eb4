/*
 * Draws, measures and streams the marks around the slots of a formula: lines, rectangles, arcs,
 * filled outlines and text. A CGraphPrimFormula is the description, filled from a button's record
 * or a stream, and assign copies it into a primitive, whose box stays empty until a caller sets
 * it. Text bound to a slot works both ways: calcSize turns its measured size into margins of the
 * slot's frame, and after the frame is laid out again placeText reads those margins to find the
 * text's place. Loading collects values in locals first, so a failed read leaves the object as it
 * was.
 */
#include "CGraphPrim.h"

#include "CEqoDrawEngine.h"
#include "CEqoDrawEngineQt.h"
#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "EqGlobals.h"
#include "EqStreamChecks.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace {

// The largest font size of the tokens below node, 0 without any.
double largestTokenSize(const CNode *node)
{
    // The cast relies on every node of type NODE_TOKEN being a CPlaneText.
    if (node->nodeType == NODE_TOKEN)
        return static_cast<const CPlaneText *>(node)->fontRecord().size;
    double largest = 0;
    if (const auto *parentNode = dynamic_cast<const CParentNode *>(node)) {
        for (const CNode *child : parentNode->children())
            largest = std::max(largest, largestTokenSize(child));
    }
    return largest;
}

} // namespace

// How much larger the largest token inside the bracket is than the normal font of the level: 12
// against 18 gives 1.5. Smaller contents, no tokens at all or no bracket give 1, so a fence is
// never made smaller by this.
double fenceEnlargement(const CNode *bracket, int level)
{
    if (!bracket)
        return 1.0;
    // A temporary token serves to look up the font that the level gives; levels below -1 are taken
    // as -1.
    CPlaneText glyphs;
    glyphs.setLevel(std::max(-1, level));
    const double own = glyphs.fontRecord().size;
    const double enclosed = largestTokenSize(bracket);
    return own > 0 && enclosed > own ? enclosed / own : 1.0;
}

namespace {

// Largest path a stream may announce; more is damage.
const qint32 kMaxPathPoints = 1 << 16;

bool readKinds(QDataStream &in, QVector<qint8> &kinds)
{
    qint32 n = 0;
    in >> n;
    // Each kind takes one byte, so a count above the bytes left cannot be true. The check comes
    // before the vector is allocated, so a damaged count cannot claim memory; a stream without a
    // device passes only with a count of 0.
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    if (in.status() != QDataStream::Ok || n < 0 || n > kMaxPathPoints || n > left) {
        // A bad count is no error to the stream itself, so it is marked here and callers that look
        // only at the status notice it too. An earlier error is kept.
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QVector<qint8> read(n);
    for (qint8 &k : read)
        in >> k;
    if (in.status() != QDataStream::Ok)
        return false;
    // The caller's vector changes only after the whole list has been read.
    kinds.swap(read);
    return true;
}

bool readPoints(QDataStream &in, QVector<QPointF> &points)
{
    qint32 n = 0;
    in >> n;
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    // A point is counted as two doubles of 8 bytes: 10 points need at least 160 bytes left.
    if (in.status() != QDataStream::Ok || n < 0 || n > kMaxPathPoints || qint64(n) * 16 > left) {
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QVector<QPointF> read(n);
    for (QPointF &p : read)
        in >> p;
    if (in.status() != QDataStream::Ok)
        return false;
    points.swap(read);
    return true;
}

void writeKinds(QDataStream &out, const QVector<qint8> &kinds)
{
    // The count goes first as a 32-bit value, the form that readKinds expects; writePoints and
    // readPoints pair up in the same way.
    out << qint32(kinds.size());
    for (qint8 k : kinds)
        out << k;
}

void writePoints(QDataStream &out, const QVector<QPointF> &points)
{
    out << qint32(points.size());
    for (const QPointF &p : points)
        out << p;
}

// The colour of the typing style, for the function plotter's mode.
QColor typingStyleColor()
{
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    if (!style)
        return QColor(0, 0, 0);
    return style->textStyles.style(style->typingStyle).color;
}

PenRecord penOf(const CGraphPrim &p, const QColor &color)
{
    PenRecord pen;
    pen.color = color;
    pen.style = p.style;
    pen.width = p.penWidth;
    return pen;
}

// The pen of a stretchy fence of a bracket formula (its lines and filled
// outlines) follows the font: the font's own brace stroke at the formula's
// size, times the object's pen width, so that a fence stays as heavy as the
// glyphs it encloses at every size and script level. An outline's own fill
// already gives part of that weight, as much as the outline is wide through
// its arms where drawn: its pen gives what the fill lacks. Every other
// primitive keeps its pen width in logical units.
// outline and kinds: a filled outline as drawn, null for a line.
PenRecord fencePenOf(const CGraphPrim &p, const QColor &color, const CNode *node,
                     const QVector<QPointF> *outline = nullptr, const QVector<qint8> *kinds = nullptr)
{
    PenRecord pen = penOf(p, color);
    // Only stretchy primitives of a bracket formula go on from here; callers may pass a null node
    // and then get the plain pen.
    if (!p.stretchy || !node || node->nodeType != NODE_FORMULA
        || node->content.type != QLatin1String("bracket"))
        return pen;
    // The face of the bracket's level, at the size its fences follow.
    CPlaneText glyphs;
    glyphs.setLevel(std::max(-1, p.level));
    FontRecord font = glyphs.fontRecord();
    font.size *= fenceEnlargement(node, p.level);
    const double weight = CEqoDrawEngineQt::stemWeight(font);
    // Without a usable stroke weight the pen keeps the width it was given.
    if (weight <= 0)
        return pen;
    // With pen width 1 and a stroke of 2 the wanted weight is 2. An outline with arms 1.5 wide
    // gets a pen of 0.5, while one with arms 3 wide gets the minimum of 0.2.
    const double wanted = p.penWidth * weight;
    // An outline wider than the stroke still gets a hairline of an edge.
    pen.width = outline && kinds
                    ? std::max(wanted - CEqoDrawEngineQt::outlineArmWidth(*outline, *kinds), 0.1 * wanted)
                    : wanted;
    return pen;
}

} // namespace

// ---------------------------------------------------------------------------
// Descriptions

CGraphPrimFormula::CGraphPrimFormula() = default;
CGraphPrimFormula::~CGraphPrimFormula() = default;

bool CGraphPrimFormula::operator==(const CGraphPrimFormula &o) const
{
    // These are the fields that store writes; a new field has to be added here, in setStyleFrom
    // and in store and load alike.
    return rect == o.rect && color == o.color && text == o.text && penWidth == o.penWidth
           && heightMode == o.heightMode && offsetDirectionX == o.offsetDirectionX
           && offsetDirectionY == o.offsetDirectionY && style == o.style && bindTo == o.bindTo
           && positionScheme == o.positionScheme && kind == o.kind && alignment == o.alignment
           && sizeMode == o.sizeMode && stretchy == o.stretchy && pathKinds == o.pathKinds
           && pathPoints == o.pathPoints && enabled == o.enabled;
}

int CGraphPrimFormula::setStyleFrom(const GraphicsObjectRecord &r)
{
    rect = r.rect;
    color = r.color;
    text = r.text;
    penWidth = r.penWidth;
    heightMode = r.heightMode;
    offsetDirectionX = r.offsetDirectionX;
    offsetDirectionY = r.offsetDirectionY;
    style = r.style;
    sizeMode = r.sizeMode;
    stretchy = r.stretchy;
    alignment = r.alignment;
    bindTo = r.bindTo;
    enabled = r.enabled;
    pathKinds = r.pathKinds;
    kind = r.shape;
    // Only 1 is kept as a scheme of its own, every other value becomes 0.
    positionScheme = r.positionScheme == 1 ? 1 : 0;
    pathPoints.clear();
    // The record keeps the coordinates in two lists; if they differ in length, the surplus of the
    // longer one is dropped.
    const int n = std::min(r.pathX.size(), r.pathY.size());
    for (int i = 0; i < n; ++i)
        pathPoints.append(QPointF(r.pathX.at(i), r.pathY.at(i)));
    return 1;
}

// Maps the percent rectangle to the formula's coordinates; anything but a formula gives an empty
// box. It can also change the description, since negative edges are rewritten to -1.
QRectF CGraphPrimFormula::boxInNode(const CNode *node)
{
    if (!node || node->nodeType != NODE_FORMULA)
        return QRectF();
    auto *formula = const_cast<CFormulaNode *>(static_cast<const CFormulaNode *>(node));
    double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // A negative edge stands for the far side less one pen width, whatever its amount. It is
    // mapped as 100 percent and then pulled back: where 100 maps to 200, a right edge of -3 with
    // pen width 2 ends at 198.
    const bool negL = l < 0, negT = t < 0, negR = r < 0, negB = b < 0;
    QRectF d;
    d.setCoords(negL ? 100 : l, negT ? 100 : t, negR ? 100 : r, negB ? 100 : b);
    QRectF result = formula->mapRect(d);
    if (negL || negT || negR || negB) {
        double rl = result.left(), rt = result.top(), rr = result.right(), rb = result.bottom();
        if (negL) {
            rl -= penWidth;
            l = -1;
        }
        if (negT) {
            rt -= penWidth;
            t = -1;
        }
        if (negR) {
            rr -= penWidth;
            r = -1;
        }
        if (negB) {
            rb -= penWidth;
            b = -1;
        }
        result.setCoords(rl, rt, rr, rb);
        rect.setCoords(l, t, r, b);
        d = rect;
    }
    // In this mode the percentages give a size relative to the formula's minimal size, and that
    // size is centred in the mapped box. A mapped width of 100 and a size of 40 give 30 to 70, so
    // the mark does not grow with the formula.
    if (sizeMode == 1) {
        const QSizeF minimal = formula->minimalSize();
        const QSizeF s(d.width() * minimal.width() / 100, d.height() * minimal.height() / 100);
        result.translate((result.width() - s.width()) * 0.5, (result.height() - s.height()) * 0.5);
        result.setRight(result.left() + s.width());
        result.setBottom(result.top() + s.height());
    }
    return result;
}

void CGraphPrimFormula::store(QDataStream &out) const
{
    out << color << text << rect << penWidth << heightMode << offsetDirectionX << offsetDirectionY;
    out << style << bindTo << positionScheme << kind << alignment << sizeMode << stretchy;
    writeKinds(out, pathKinds);
    writePoints(out, pathPoints);
    out << enabled;
}

bool CGraphPrimFormula::load(QDataStream &in)
{
    // Reading goes into a fresh description that replaces this one only when complete. The order
    // has to match store field by field.
    CGraphPrimFormula d;
    if (!readColorChecked(in, d.color))
        return false;
    in >> d.text >> d.rect >> d.penWidth >> d.heightMode >> d.offsetDirectionX >> d.offsetDirectionY;
    in >> d.style >> d.bindTo >> d.positionScheme >> d.kind >> d.alignment >> d.sizeMode >> d.stretchy;
    if (in.status() != QDataStream::Ok || !readKinds(in, d.pathKinds) || !readPoints(in, d.pathPoints))
        return false;
    in >> d.enabled;
    if (in.status() != QDataStream::Ok)
        return false;
    *this = d;
    return true;
}

// ---------------------------------------------------------------------------
// The common part of primitives

struct CGraphPrim::Common
{
    // Holds the shared stream fields until a derived class has read its own part as well; only
    // then does takeCommon copy them into the object.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, heightMode = 0, penWidth = 1.0;
    qint32 positionScheme = 0, bindTo = -1, alignment = 0, style = 1, kind = PRIM_NONE, level = 0, stretchy = 0;
    QColor color;
    qint32 enabled = 0;
};

CGraphPrim::CGraphPrim() = default;
CGraphPrim::~CGraphPrim() = default;

CGraphPrim *CGraphPrim::create(int primitiveKind)
{
    // The caller owns the new primitive. An unknown kind gives null, so the result has to be
    // checked before use.
    switch (primitiveKind) {
    case PRIM_LINE:
        return new CGraphLine();
    case PRIM_RECT:
        return new CGraphRect();
    case PRIM_TEXT:
        return new CGraphText();
    case PRIM_QUARTER_ARC:
        return new CGraphQuaterArc();
    case PRIM_SPLINE:
        return new CGraphBSpline();
    case PRIM_SPLINE_EX:
        return new CGraphBSplineEx();
    default:
        return nullptr;
    }
}

CGraphPrim *CGraphPrim::clone(const CGraphPrim *p)
{
    if (!p)
        return nullptr;
    // The class to copy is chosen by kind and the casts are unchecked, so kind has to name the
    // class the object really has. The copy belongs to the caller.
    switch (p->kind) {
    case PRIM_LINE:
        return new CGraphLine(static_cast<const CGraphLine &>(*p));
    case PRIM_RECT:
        return new CGraphRect(static_cast<const CGraphRect &>(*p));
    case PRIM_TEXT:
        return new CGraphText(static_cast<const CGraphText &>(*p));
    case PRIM_QUARTER_ARC:
        return new CGraphQuaterArc(static_cast<const CGraphQuaterArc &>(*p));
    case PRIM_SPLINE:
        return new CGraphBSpline(static_cast<const CGraphBSpline &>(*p));
    case PRIM_SPLINE_EX:
        return new CGraphBSplineEx(static_cast<const CGraphBSplineEx &>(*p));
    default:
        return nullptr;
    }
}

// Takes over what all primitives share; text, paths and offsets are left to the derived classes.
// The level is not part of a description and keeps its value.
int CGraphPrim::assign(const CGraphPrimFormula &d)
{
    color = d.color;
    heightMode = d.heightMode;
    penWidth = d.penWidth;
    style = d.style;
    kind = d.kind;
    stretchy = d.stretchy;
    alignment = d.alignment;
    bindTo = d.bindTo;
    enabled = d.enabled;
    positionScheme = d.positionScheme;
    // The old box belonged to the former description, so it is emptied and has to be set again
    // before drawing.
    setBox(QRectF());
    return 1;
}

void CGraphPrim::setTextFrom()
{
}

int CGraphPrim::calcSize(CNode *)
{
    // 0 says that no frame margin was touched; a text bound to a frame returns 1 instead.
    return 0;
}

int CGraphPrim::fitsBoundFrame(const CNode *)
{
    return 1;
}

QRectF CGraphPrim::box() const
{
    QRectF r;
    r.setCoords(x1, y1, x2, y2);
    return r;
}

void CGraphPrim::setBox(const QRectF &r)
{
    x1 = r.left();
    y1 = r.top();
    x2 = r.right();
    y2 = r.bottom();
}

QColor CGraphPrim::effectiveColor() const
{
    // Opaque black means no colour of its own and follows the current pen colour. Any other
    // colour, and black with a different alpha, is used as given.
    if (color == QColor(0, 0, 0, 255) && color.spec() == QColor::Rgb)
        return currentPenColor();
    return color;
}

void CGraphPrim::storeCommon(QDataStream &out) const
{
    // loadCommon reads this same sequence, and the derived classes put their own fields after it.
    out << x1 << y1 << x2 << y2 << heightMode << penWidth;
    out << positionScheme << bindTo << alignment << style << kind << level << stretchy;
    out << color << enabled;
}

// Reads into c only and leaves the object alone, so that a derived class can still fail on its own
// fields without harm.
bool CGraphPrim::loadCommon(QDataStream &in, Common &c) const
{
    in >> c.x1 >> c.y1 >> c.x2 >> c.y2 >> c.heightMode >> c.penWidth;
    in >> c.positionScheme >> c.bindTo >> c.alignment >> c.style >> c.kind >> c.level >> c.stretchy;
    if (in.status() != QDataStream::Ok || !readColorChecked(in, c.color))
        return false;
    in >> c.enabled;
    return in.status() == QDataStream::Ok;
}

void CGraphPrim::takeCommon(const Common &c)
{
    x1 = c.x1;
    y1 = c.y1;
    x2 = c.x2;
    y2 = c.y2;
    heightMode = c.heightMode;
    penWidth = c.penWidth;
    positionScheme = c.positionScheme;
    bindTo = c.bindTo;
    alignment = c.alignment;
    style = c.style;
    kind = c.kind;
    level = c.level;
    stretchy = c.stretchy;
    color = c.color;
    enabled = c.enabled;
}

void CGraphPrim::store(QDataStream &out) const
{
    storeCommon(out);
}

bool CGraphPrim::load(QDataStream &in)
{
    Common c;
    if (!loadCommon(in, c))
        return false;
    takeCommon(c);
    return true;
}

// ---------------------------------------------------------------------------
// Lines, rectangles and arcs

int CGraphLine::draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node)
{
    // A pen width of 0 means the line is not shown; it is tested before fencePenOf, which could
    // otherwise scale the width by the font.
    if (penWidth == 0 || !engine)
        return 0;
    const QColor c = applicationFunctionUse() ? typingStyleColor() : effectiveColor();
    engine->drawLine(x1 + origin.x(), y1 + origin.y(), x2 + origin.x(), y2 + origin.y(),
                     fencePenOf(*this, c, node));
    return 1;
}

int CGraphRect::draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *)
{
    if (penWidth == 0 || !engine)
        return 0;
    const QRectF r = box().translated(origin);
    // A rectangle has no use for alignment as a position, so one bit of it selects the ellipse
    // inscribed in the box instead.
    if (alignment & EllipseBit)
        engine->drawEllipse(r, penOf(*this, effectiveColor()));
    else
        engine->drawRect(r, penOf(*this, effectiveColor()));
    return 1;
}

int CGraphQuaterArc::assign(const CGraphPrimFormula &d)
{
    CGraphPrim::assign(d);
    // For an arc the description's text is the name of the quadrant: NW, SW, NE or SE.
    quadrant = d.text;
    return 1;
}

// The box holds just a quarter of the ellipse, so the full ellipse is twice as wide and high,
// extended away from the named corner. For NW a box from (10, 20) to (40, 60) gives an ellipse
// from (10, 20) to (70, 100), centred on the box's lower right corner.
bool CGraphQuaterArc::arcGeometry(const QRectF &b, QRectF &ellipse, double &start) const
{
    const double w = b.width(), h = b.height();
    double l = b.left(), t = b.top(), r = b.right(), bottom = b.bottom();
    if (quadrant == QLatin1String("NW")) {
        start = 180;
        r = l + 2 * w;
        bottom = t + 2 * h;
    } else if (quadrant == QLatin1String("SW")) {
        start = 90;
        r = l + 2 * w;
        t = bottom - 2 * h;
    } else if (quadrant == QLatin1String("NE")) {
        start = 270;
        l = r - 2 * w;
        bottom = t + 2 * h;
    } else if (quadrant == QLatin1String("SE")) {
        start = 0;
        l = r - 2 * w;
        t = bottom - 2 * h;
    } else {
        // An unknown name gives the box itself and false, which draw turns into a sweep of 0
        // degrees.
        start = 0;
        ellipse = b;
        return false;
    }
    ellipse.setCoords(l, t, r, bottom);
    return true;
}

int CGraphQuaterArc::draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *)
{
    if (!engine)
        return 0;
    QRectF ellipse;
    double start = 0;
    const bool known = arcGeometry(box().translated(origin), ellipse, start);
    engine->drawArc(ellipse, start, known ? 90 : 0, penOf(*this, effectiveColor()));
    return 1;
}

void CGraphQuaterArc::store(QDataStream &out) const
{
    storeCommon(out);
    out << quadrant;
}

bool CGraphQuaterArc::load(QDataStream &in)
{
    Common c;
    QString q;
    if (!loadCommon(in, c))
        return false;
    in >> q;
    if (in.status() != QDataStream::Ok)
        return false;
    // The quadrant has been read by now, so the shared fields and it change together or not at
    // all.
    takeCommon(c);
    quadrant = q;
    return true;
}

// ---------------------------------------------------------------------------
// Splines

int CGraphBSpline::assign(const CGraphPrimFormula &d)
{
    CGraphPrim::assign(d);
    pathKinds = d.pathKinds;
    pathPoints = d.pathPoints;
    return 1;
}

void CGraphBSpline::recalcPoints(const QRectF &b, QVector<QPointF> &points, QVector<qint8> &kinds) const
{
    points.clear();
    points.reserve(pathPoints.size());
    // Path points are percentages of the box: x 50 in a box starting at 10 and 200 wide becomes
    // 110. The stored path stays as it is, so it can be scaled anew for each box.
    for (const QPointF &p : pathPoints)
        points.append(QPointF(b.left() + p.x() * b.width() / 100, b.top() + p.y() * b.height() / 100));
    kinds = pathKinds;
}

int CGraphBSpline::draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node)
{
    if (!engine)
        return 0;
    QVector<QPointF> points;
    QVector<qint8> kinds;
    // The path is scaled with the origin already added, and the pen is worked out from these drawn
    // points, since the width of the outline's arms depends on the size of the box.
    recalcPoints(box().translated(origin), points, kinds);
    BrushRecord brush;
    brush.color = color;
    brush.style = 1;
    engine->fillAndDrawPath(points, kinds, fencePenOf(*this, effectiveColor(), node, &points, &kinds), brush);
    return 1;
}

void CGraphBSpline::store(QDataStream &out) const
{
    storeCommon(out);
    writeKinds(out, pathKinds);
    writePoints(out, pathPoints);
}

bool CGraphBSpline::load(QDataStream &in)
{
    Common c;
    QVector<qint8> k;
    QVector<QPointF> p;
    // The lists have to be read in the order store writes them, kinds before points.
    if (!loadCommon(in, c) || !readKinds(in, k) || !readPoints(in, p))
        return false;
    takeCommon(c);
    pathKinds.swap(k);
    pathPoints.swap(p);
    return true;
}

int CGraphBSplineEx::assign(const CGraphPrimFormula &d)
{
    CGraphBSpline::assign(d);
    offsetDirectionX = d.offsetDirectionX;
    offsetDirectionY = d.offsetDirectionY;
    return 1;
}

// Turns the open path into a closed band: along the path, across to a copy moved by the offset,
// and back along that copy to the start. The offset is added after scaling, so the band keeps its
// thickness when the box grows.
void CGraphBSplineEx::recalcPoints(const QRectF &b, QVector<QPointF> &points, QVector<qint8> &kinds) const
{
    CGraphBSpline::recalcPoints(b, points, kinds);
    const int n = points.size();
    // Without one kind per point the way back cannot be built, and the scaled path stays as it is.
    if (n == 0 || kinds.size() != n)
        return;
    // The path must not close at its old end, because the outline goes on from there; the closing
    // mark is set on the new last point instead.
    kinds[n - 1] = qint8(kinds[n - 1] & ~PathClose);
    const QPointF offset(offsetDirectionX, offsetDirectionY);
    for (int i = n - 1; i >= 0; --i) {
        points.append(points.at(i) + offset);
        // On the way back a segment has the kind of the point it used to lead to, hence i + 1.
        // Points P0, P1, P2 are followed by P2, P1, P0 moved by the offset, with a straight line,
        // the kind of P2 and the kind of P1.
        kinds.append(i == n - 1 ? qint8(PathLineTo) : kinds.at(i + 1));
    }
    kinds.last() = qint8(kinds.last() | PathClose);
}

void CGraphBSplineEx::store(QDataStream &out) const
{
    storeCommon(out);
    out << offsetDirectionX << offsetDirectionY;
}

bool CGraphBSplineEx::load(QDataStream &in)
{
    Common c;
    double ox = 0, oy = 0;
    if (!loadCommon(in, c))
        return false;
    in >> ox >> oy;
    if (in.status() != QDataStream::Ok)
        return false;
    takeCommon(c);
    offsetDirectionX = ox;
    offsetDirectionY = oy;
    pathKinds.clear();
    pathPoints.clear();
    return true;
}

// ---------------------------------------------------------------------------
// Text

int CGraphText::assign(const CGraphPrimFormula &d)
{
    // The text is not measured here; textBox is out of date until setTextFrom or calcSize runs.
    CGraphPrim::assign(d);
    text = d.text;
    style = d.style;
    return 1;
}

double CGraphText::fontSize() const
{
    const FS_TextStyles *styles = currentTextStyles();
    const double perPoint = currentLengthUnits()[11];
    // A nonzero heightMode is a point size plus one, so 13 means 12 points, while 0 leaves the
    // size to the script level. The value 1 therefore gives 0 points and ends in the fallback
    // below.
    const double points = heightMode != 0 ? heightMode - 1 : levelPointSize(level);
    double pixels = points * perPoint;
    // A font exists in whole pixels only: a size that would give none takes
    // the smallest size class instead.
    if (pixels < 1.0) {
        double smallest = levelPointSize(2);
        if (styles)
            for (double s : styles->sizes)
                if (s > 0)
                    smallest = std::min(smallest, s);
        pixels = smallest * perPoint;
    }
    return pixels;
}

FontRecord CGraphText::fontRecord() const
{
    const FS_TextStyles *styles = currentTextStyles();
    // Stands in while there are no current text styles, so that a font can still be formed.
    static const FS_TextStyles fallback;
    return FontRecord((styles ? *styles : fallback).style(style), fontSize());
}

void CGraphText::setTextFrom()
{
    textBox = CEqoDrawEngineQt::measureText(text, -1, fontRecord());
}

CNode *CGraphText::boundFrame(const CNode *node) const
{
    // bindTo counts frames from 1, so 2 means child 1; 0 and the default -1 mean that the text is
    // bound to no frame.
    if (!node || bindTo <= 0 || node->nodeType != NODE_FORMULA)
        return nullptr;
    return static_cast<const CFormulaNode *>(node)->childAt(bindTo - 1);
}

// How far the top of the text lies above the frame's baseline when the text is aligned with it. A
// font ascent of 15, a level ascent of 14 and a level box 10 high give 15 - 14 + 5 = 6.
double CGraphText::verticalOffset() const
{
    return CEqoDrawEngineQt::measureAscent(fontRecord()) - levelClassAscent(level)
           + 0.5 * levelXSize(level).height();
}

int CGraphText::calcSize(CNode *node)
{
    // The font may have changed with the level or the styles, so the text is measured again before
    // its size is used.
    setTextFrom();
    CNode *f = boundFrame(node);
    if (!f)
        return 0;
    const double tw = textBox.width(), th = textBox.height();
    // The two low bits choose the horizontal place: 1 left, 2 right, 3 centred. At a side, the
    // margin is made as wide as the text, which reserves room for it beside the content.
    switch (alignment & 3) {
    case 1:
        f->marginLeft = tw;
        break;
    case 2:
        f->marginRight = tw;
        break;
    case 3: {
        const double cw = f->width - f->marginLeft - f->marginRight;
        const double l = (f->width - tw) * 0.5 + f->x;
        const double r = l + tw;
        // Centred text needs margins only where it is wider than the content. From zero margins, a
        // frame at 0 with width 20 and a text of 30 give -5 to 25, and so a margin of 5 on either
        // side.
        if (tw > cw) {
            if (f->x > l)
                f->marginLeft = f->x - l;
            if (r > f->x + cw)
                f->marginRight = r - (f->x + cw);
        } else {
            f->marginLeft = 0;
            f->marginRight = 0;
        }
        break;
    }
    default:
        break;
    }
    // The next two bits do the same for the vertical place: 4 above, 8 below, 12 aligned with the
    // frame's baseline.
    switch (alignment & 12) {
    case 4:
        f->marginTop = th;
        break;
    case 8:
        f->marginBottom = th;
        break;
    case 12: {
        const double ch = f->height - f->marginTop - f->marginBottom;
        const double t = f->y + f->ascent - verticalOffset();
        double e = t + th - f->marginTop;
        // From zero margins, a frame at 0 with height 20, ascent 10, an offset of 15 and a text 30
        // high put the top at -5. The top margin becomes 5, which moves the lower end from 25 to
        // 30; the limit is 25, so the bottom margin is 5 too.
        if (e - t > ch) {
            if (f->y > t) {
                f->marginTop = f->y - t;
                e += f->marginTop;
            }
            const double limit = f->y + ch + f->marginTop + f->marginBottom;
            if (e > limit)
                f->marginBottom = e - limit;
        } else {
            f->marginTop = 0;
            f->marginBottom = 0;
        }
        break;
    }
    default:
        break;
    }
    // 1 tells the caller that margins were set; the frame's size and its lines' positions do not
    // follow until it is laid out again.
    return 1;
}

QRectF CGraphText::placeText(const CNode *node) const
{
    // Text bound to no frame stays in the box it was given.
    if (!node || bindTo <= 0)
        return box();
    const CNode *f = boundFrame(node);
    if (!f)
        f = node;
    const double tw = textBox.width(), th = textBox.height();
    double l = 0, t = 0, r = 0, b = 0;
    // Uses the margins that calcSize reserved, so the frame has to be laid out with them first. On
    // the left the text ends where the content begins: a frame at 10 with a left margin of 8 and a
    // text 8 wide gives 10 to 18. A direction without alignment bits stays at 0.
    switch (alignment & 3) {
    case 1:
        r = f->x + f->marginLeft;
        l = r - tw;
        break;
    case 2:
        r = f->x + f->width;
        l = r - tw;
        break;
    case 3:
        l = (f->width - tw) * 0.5 + f->x;
        r = l + tw;
        break;
    default:
        break;
    }
    switch (alignment & 12) {
    case 4:
        b = f->y + f->marginTop;
        t = b - th;
        break;
    case 8:
        b = f->y + f->height;
        t = b - th;
        break;
    case 12:
        t = f->y + f->ascent - verticalOffset();
        b = t + th;
        break;
    default:
        break;
    }
    QRectF out;
    out.setCoords(l, t, r, b);
    return out;
}

int CGraphText::fitsBoundFrame(const CNode *node)
{
    // boundFrame gives null for a null node, so the flag is read only from a node that exists.
    const CNode *f = boundFrame(node);
    if (!f || !node->hasFlag(FBTN_STRETCHY))
        return 1;
    const double s = fontSize();
    const double ch = f->height - f->marginTop - f->marginBottom;
    // In a stretchy formula the text counts as fitting while the content is at most moderately
    // taller than the font. A font of 12 fits a content height of 20, as 8 / 20 is 0.4, but not
    // one of 24, where the ratio is 0.5.
    return (s >= ch || std::fabs(ch - s) / ch <= 0.45) ? 1 : 0;
}

int CGraphText::draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node)
{
    // A text that no longer fits its frame is not drawn at all, and the result 0 says so.
    if (!engine || !node || node->nodeType != NODE_FORMULA || !fitsBoundFrame(node))
        return 0;
    const QRectF r = placeText(node).translated(origin);
    FontRecord font = fontRecord();
    font.color = applicationFunctionUse() ? typingStyleColor() : effectiveColor();
    engine->drawText(r.left(), r.top(), text, font);
    return 1;
}

void CGraphText::store(QDataStream &out) const
{
    storeCommon(out);
    // The measured size is stored along with the text, so after loading placeText can work before
    // the text is measured again.
    out << text << textBox;
}

bool CGraphText::load(QDataStream &in)
{
    Common c;
    QString t;
    QSizeF s;
    if (!loadCommon(in, c))
        return false;
    in >> t >> s;
    if (in.status() != QDataStream::Ok)
        return false;
    takeCommon(c);
    text = t;
    textBox = s;
    return true;
}
