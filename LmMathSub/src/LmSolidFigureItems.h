#ifndef LMSOLIDFIGUREITEMS_H
#define LMSOLIDFIGUREITEMS_H

#include "LmMathKinds.h"
#include "LmSolidFigureGraphicsItem.h"

#include <QList>
#include <QPolygonF>
#include <QVector>

// One straight edge of a drawn solid, in item coordinates.
struct LmSolidSegment
{
    QPointF from;
    QPointF to;
    bool dashed = false;
};

// A solid of a height and a base radius (cone, cylinder): a frame resize
// scales both, and both are written as "height" and "radius".
class LmRoundSolidGraphicsItem : public LmSolidFigureGraphicsItem
{
public:
    static constexpr double kHeight = 200;
    static constexpr double kRadius = 100;

    using LmSolidFigureGraphicsItem::LmSolidFigureGraphicsItem;

    void resize(double width, double height) override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

protected:
    // The base copy, then height, radius and turn into target (a new id),
    // whose model is rebuilt.
    void copyRoundParameters(LmRoundSolidGraphicsItem* target) const;

    double m_height = kHeight;
    double m_radius = kRadius;
};

// A cone standing on its base, apex up (height 200, radius 100), first
// turned 10° about x so the apex leans towards the viewer.
class LmConusGraphicsItem : public LmRoundSolidGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::Cone };

    explicit LmConusGraphicsItem(QGraphicsItem* parent = nullptr);

    void prepareNew();
    void buildModel();
    void reproject() override { buildModel(); }
    void updateSelectRect() override;

    double coneHeight() const { return m_height; }
    double radius() const { return m_radius; }
    QVector3D projectedApex() const { return m_projApex; }
    const QVector<QVector3D>& projectedRim() const { return m_projRim; }
    // The rim indices where the slant edges touch the rim, ascending.
    QList<int> tangentIndices() const;
    // The index of the rim point farthest from the viewer (-1 when none).
    int farIndex() const;
    // What paint draws: the slant edges (empty when none), the dashed and
    // the solid arc (open polylines), or the whole rim with the apex.
    struct Outline
    {
        QPolygonF slant;
        QPolygonF dashedArc;
        QPolygonF solidArc;
        QPolygonF wholeRim;
        bool apexPoint = false;
    };
    Outline outline() const;

    int type() const override { return Type; }
    QString exportName() const override { return QString::fromLatin1(LmMathKind::ConeElement); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void copyItemParameters(LmItem* target) const override;
    LmItem* deepCopy() const override;

private:
    QVector3D m_apex;
    QVector3D m_base;
    QVector3D m_projApex;
    QVector3D m_projBase;
    QVector<QVector3D> m_projRim;
};

// A box (length, width and height 200), first turned 30° about y, then
// 30° about x; its sizes stretch it along the page's axes after the turn.
class LmCubeGraphicsItem : public LmSolidFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::Cube };
    static constexpr double kSize = 200;

    explicit LmCubeGraphicsItem(QGraphicsItem* parent = nullptr);

    void prepareNew();
    void projectCorners();
    void reproject() override { projectCorners(); }
    void updateSelectRect() override;

    double length() const { return m_length; }
    double width() const { return m_width; }
    double boxHeight() const { return m_height; }
    const QVector<QVector3D>& corners() const { return m_corners; }
    int hiddenCorner() const;
    QList<LmSolidSegment> segments() const;

    int type() const override { return Type; }
    QString exportName() const override { return QString::fromLatin1(LmMathKind::CubeElement); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void resize(double width, double height) override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void copyItemParameters(LmItem* target) const override;
    LmItem* deepCopy() const override;

private:
    void buildTables();

    double m_length = kSize;
    double m_width = kSize;
    double m_height = kSize;
    QVector<QVector3D> m_unitCorners;
    QVector<QVector3D> m_corners;
    QList<QVector<int>> m_faces;
    QList<QVector<int>> m_neighbours;
};

// An upright cylinder (radius 100, height 200), turned 10° about x by its
// constructor and 10° more by its set-up.
class LmCylinderGraphicsItem : public LmRoundSolidGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::Cylinder };

    explicit LmCylinderGraphicsItem(QGraphicsItem* parent = nullptr);

    void prepareNew();
    void buildModel();
    void reproject() override { buildModel(); }
    void updateSelectRect() override;

    double cylinderHeight() const { return m_height; }
    double radius() const { return m_radius; }
    const QVector<QVector3D>& projectedTop() const { return m_projTop; }
    const QVector<QVector3D>& projectedBottom() const { return m_projBottom; }
    struct Outline
    {
        QPolygonF nearRim;      // closed
        QPolygonF farSolid;     // open
        QPolygonF farDashed;    // open
        QList<QLineF> sides;
        bool nearIsTop = true;
    };
    Outline outline() const;

    int type() const override { return Type; }
    QString exportName() const override { return QString::fromLatin1(LmMathKind::CylinderElement); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void copyItemParameters(LmItem* target) const override;
    LmItem* deepCopy() const override;

private:
    QVector3D m_top;
    QVector3D m_bottom;
    QVector3D m_projTopCentre;
    QVector3D m_projBottomCentre;
    QVector<QVector3D> m_topRim;
    QVector<QVector3D> m_bottomRim;
    QVector<QVector3D> m_projTop;
    QVector<QVector3D> m_projBottom;
};

// The far point of a projected rim: the first point of smallest z.
int lmFarIndex(const QVector<QVector3D>& rim);

#endif // LMSOLIDFIGUREITEMS_H
