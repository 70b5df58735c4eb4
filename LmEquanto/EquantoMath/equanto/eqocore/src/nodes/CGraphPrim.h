#ifndef CGRAPHPRIM_H
#define CGRAPHPRIM_H

#include "EquantoGlobal.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class CEqoDrawEngine;
class CNode;
class QDataStream;
struct FontRecord;
struct GraphicsObjectRecord;

// Kinds of graphic primitives (descriptions use the same codes).
enum CGraphPrimKind : int {
    PRIM_NONE = -1,
    PRIM_LINE = 1,
    PRIM_RECT = 2,
    PRIM_TEXT = 3,
    PRIM_QUARTER_ARC = 4,
    PRIM_SPLINE = 5,
    PRIM_SPLINE_EX = 6
};

// Where a graphic object of a formula node lies (percent of the node's box)
// and how it looks; one per primitive.
class EQUANTO_EXPORT CGraphPrimFormula
{
public:
    CGraphPrimFormula();
    virtual ~CGraphPrimFormula();
    CGraphPrimFormula(const CGraphPrimFormula &) = default;
    CGraphPrimFormula &operator=(const CGraphPrimFormula &) = default;
    bool operator==(const CGraphPrimFormula &o) const;

    int setStyleFrom(const GraphicsObjectRecord &record);
    // The rectangle in the coordinates of a formula node; null for no node or
    // another kind of node. A negative edge is remembered as -1.
    QRectF boxInNode(const CNode *node);

    virtual void store(QDataStream &out) const;
    // Reads into this description only when the whole record reads.
    virtual bool load(QDataStream &in);

    QRectF rect;
    QColor color = QColor(0, 0, 0, 255);
    QString text;
    double penWidth = 1.0;
    double heightMode = 0;
    double offsetDirectionX = 0;
    double offsetDirectionY = 0;
    qint32 style = 1;
    qint32 bindTo = -1;
    qint32 positionScheme = 0;
    qint32 kind = PRIM_NONE;
    qint32 alignment = 0;
    qint32 sizeMode = 0;
    qint32 stretchy = 0;
    QVector<qint8> pathKinds;
    QVector<QPointF> pathPoints;
    qint32 enabled = 0;
};

// A drawable graphic object of a formula node.
class EQUANTO_EXPORT CGraphPrim
{
public:
    enum { EllipseBit = 0x1000 };

    CGraphPrim();
    CGraphPrim(const CGraphPrim &) = default;
    CGraphPrim &operator=(const CGraphPrim &) = delete;
    virtual ~CGraphPrim();

    // A new primitive of a kind; null for another kind.
    static CGraphPrim *create(int kind);
    // The primitive kinds, and the "no kind" values a description made from a
    // graphic object without shape holds.
    static bool isPrimitiveKind(int kind) { return kind >= PRIM_LINE && kind <= PRIM_SPLINE_EX; }
    static bool isKnownDescriptionKind(int kind) { return kind == PRIM_NONE || kind == 0 || isPrimitiveKind(kind); }
    // A deep copy by kind; null for null or another kind.
    static CGraphPrim *clone(const CGraphPrim *primitive);

    virtual int assign(const CGraphPrimFormula &description);
    virtual int draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node) = 0;
    virtual void setTextFrom();
    virtual int calcSize(CNode *node);
    virtual int fitsBoundFrame(const CNode *node);
    virtual void store(QDataStream &out) const;
    // Reads into this primitive only when the whole record reads.
    virtual bool load(QDataStream &in);

    QRectF box() const;
    void setBox(const QRectF &rect);
    // Opaque black stands for the current style's pen colour.
    QColor effectiveColor() const;

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double heightMode = 0;
    double penWidth = 1.0;
    qint32 positionScheme = 0;
    qint32 bindTo = -1;
    qint32 alignment = 0;
    qint32 style = 1;
    qint32 kind = PRIM_NONE;
    qint32 level = 0;
    qint32 stretchy = 0;
    QColor color = QColor(0, 0, 0, 255);
    qint32 enabled = 0;

protected:
    // The common fields; the load form reads into a copy first.
    struct Common;
    void storeCommon(QDataStream &out) const;
    bool loadCommon(QDataStream &in, Common &common) const;
    void takeCommon(const Common &common);
};

class EQUANTO_EXPORT CGraphLine : public CGraphPrim
{
public:
    CGraphLine() { kind = PRIM_LINE; }
    int draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node) override;
};

class EQUANTO_EXPORT CGraphRect : public CGraphPrim
{
public:
    CGraphRect() { kind = PRIM_RECT; }
    int draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node) override;
};

class EQUANTO_EXPORT CGraphQuaterArc : public CGraphPrim
{
public:
    CGraphQuaterArc() { kind = PRIM_QUARTER_ARC; }
    int assign(const CGraphPrimFormula &description) override;
    int draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node) override;
    void store(QDataStream &out) const override;
    bool load(QDataStream &in) override;
    // The whole ellipse's box and the start angle of the quarter; false for
    // an unknown quadrant.
    bool arcGeometry(const QRectF &box, QRectF &ellipse, double &start) const;

    QString quadrant;
};

class EQUANTO_EXPORT CGraphBSpline : public CGraphPrim
{
public:
    CGraphBSpline() { kind = PRIM_SPLINE; }
    int assign(const CGraphPrimFormula &description) override;
    int draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node) override;
    void store(QDataStream &out) const override;
    bool load(QDataStream &in) override;
    // The path on a box in absolute points.
    virtual void recalcPoints(const QRectF &box, QVector<QPointF> &points, QVector<qint8> &kinds) const;

    QVector<qint8> pathKinds;
    QVector<QPointF> pathPoints;
};

class EQUANTO_EXPORT CGraphBSplineEx : public CGraphBSpline
{
public:
    CGraphBSplineEx() { kind = PRIM_SPLINE_EX; }
    int assign(const CGraphPrimFormula &description) override;
    void store(QDataStream &out) const override;
    bool load(QDataStream &in) override;
    void recalcPoints(const QRectF &box, QVector<QPointF> &points, QVector<qint8> &kinds) const override;

    double offsetDirectionX = 0;
    double offsetDirectionY = 0;
};

class EQUANTO_EXPORT CGraphText : public CGraphPrim
{
public:
    CGraphText()
    {
        kind = PRIM_TEXT;
        style = 2;
    }
    int assign(const CGraphPrimFormula &description) override;
    int draw(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node) override;
    void setTextFrom() override;
    int calcSize(CNode *node) override;
    int fitsBoundFrame(const CNode *node) override;
    void store(QDataStream &out) const override;
    bool load(QDataStream &in) override;

    // The font size in pixels; never below the smallest size class's when
    // heightMode asks for nothing.
    double fontSize() const;
    FontRecord fontRecord() const;
    // The child frame the text belongs to; null when none.
    CNode *boundFrame(const CNode *node) const;
    QRectF placeText(const CNode *node) const;
    double verticalOffset() const;

    QString text;
    QSizeF textBox;
};

// How much larger than the glyphs of its level a bracket formula's fences
// are drawn: the largest glyph it encloses over the level's glyph size, when
// the content was enlarged (mathsize); 1 otherwise. The fences' geometry (the
// em of their program) and their stroke follow it.
EQUANTO_EXPORT double fenceEnlargement(const CNode *bracket, int level);

#endif // CGRAPHPRIM_H
