#ifndef LMPLANEFIGUREITEMS_H
#define LMPLANEFIGUREITEMS_H

#include "LmMathKinds.h"
#include "LmPlaneFigureGraphicsItem.h"

#include <QPainterPath>

// A figure that labels some of its angles in degrees: the labels are child
// items, made by the first geometry update, shown while the figure is drawn
// and its angles are shown, and given the figure's pen and mask.
class LmLabelledFigureGraphicsItem : public LmPlaneFigureGraphicsItem
{
    Q_OBJECT
public:
    using LmPlaneFigureGraphicsItem::LmPlaneFigureGraphicsItem;

    void setParameter(const QString& key, QVariant value) override;
    QVariant parameter(const QString& key) const override;
    void setLmProperty(const int& id, const QVariant& value) override;
    void showMaskLayer(const bool& show, const bool& keepPaths, const bool& selfOnly) override;
    void addMaskPath(const QPainterPath& path, const bool& reveal) override;
    void setMaskClipPath(const QPainterPath& path) override;
    // The frame from the points, then the labels.
    void updateGeometry() override;
    void resize(double width, double height) override;
    // Onto a figure of the same kind only, labels included.
    void copyItemParameters(LmItem* target) const override;

    const QVector<ArcAngleTipGraphicsItem*>& labels() const { return m_labels; }

protected:
    // Makes count labels when there are none, then places label i at
    // vertex with the angle from arm a to arm b.
    void ensureLabels(int count);
    void placeLabel(int i, const QPointF& vertex, const QPointF& a, const QPointF& b);
    // Makes and places the kind's labels (none by default).
    virtual void placeLabels() {}
    // Whether a resize refits the frame to the points before the labels
    // follow them.
    virtual bool refitsAfterResize() const { return false; }
    void syncLabelVisibility();
    void copyLabelsTo(LmLabelledFigureGraphicsItem* target) const;
    void writeOwnAttributesBefore(QDomElement& info) const override;
    // After reading: labels follow the drawn flag and the saved transparency.
    void readLabelAttributes(const QDomElement& info);
    // Whether "penWidth" is passed on to the labels.
    virtual bool labelsTakePenWidth() const { return true; }

    QVector<ArcAngleTipGraphicsItem*> m_labels;
};

// A segment from point 0 to point 1 with the end markers of its style.
class LmPlaneFigureLineGraphicsItem : public LmPlaneFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst };
    static constexpr double kMinLength = 50;

    explicit LmPlaneFigureLineGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 2; }
    QList<LmHandleEllipseItem*> createHandles() override;
    void updateGeometry() override;
    void setParameter(const QString& key, QVariant value) override;
    QVariant parameter(const QString& key) const override;
    int lineStyle() const { return m_lineStyle; }
    double length() const;

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureLineGraphicsItem"); }
    QPainterPath shape() const override { return m_hitPath; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void resize(double width, double height) override;
    void copyItemParameters(LmItem* target) const override;

protected:
    void setUp() override;
    void writeOwnAttributesAfter(QDomElement& info) const override;
    void readOwnAttributes(const QDomElement& info) override;

private:
    QPainterPath m_hitPath;
    int m_lineStyle = 0;
};

// Two arms (points 0 and 1) from a vertex (point 2), labelled with the
// angle between them.
class LmPlaneFigureAngleGraphicsItem : public LmLabelledFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst + 1 };

    explicit LmPlaneFigureAngleGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 3; }
    QList<LmHandleEllipseItem*> createHandles() override;
    void updateGeometry() override;
    ArcAngleTipGraphicsItem* label() const { return m_labels.value(0, nullptr); }

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureAngleGraphicsItem"); }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void setUp() override;
    bool exportsItemPart() const override { return true; }
    void readOwnAttributes(const QDomElement& info) override;
    void placeLabels() override;
    bool refitsAfterResize() const override { return true; }
};

// A quarter of an ellipse about the frame's top-left corner, from its
// top-right to its bottom-left corner; changed only by resizing.
class LmPlaneFigureArcGraphicsItem : public LmPlaneFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst + 2 };

    explicit LmPlaneFigureArcGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 3; }

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureArcGraphicsItem"); }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void resize(double width, double height) override;
    void copyItemParameters(LmItem* target) const override;

protected:
    void setUp() override;

private:
    QRectF arcRect() const;
};

// An ellipse through its leftmost, top, rightmost and bottom points; the
// side handles move sideways, the others up and down, and the opposite
// pair is re-centred.
class LmPlaneFigureCircularGraphicsItem : public LmPlaneFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst + 3 };

    explicit LmPlaneFigureCircularGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 4; }
    QList<LmHandleEllipseItem*> createHandles() override;
    void updateGeometry() override;
    void setParameter(const QString& key, QVariant value) override;

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureCircularGraphicsItem"); }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void copyItemParameters(LmItem* target) const override;

public slots:
    void slotRectWidthChanged();
    void slotRectHeightChanged();

protected:
    void setUp() override;
    // The saved frame stays: it is the ellipse's own.
    void readOwnAttributes(const QDomElement&) override { updateBoundingRect(); }
};

// The polygonal figures: drawn through their points in index order.
class LmPolygonalFigureGraphicsItem : public LmLabelledFigureGraphicsItem
{
    Q_OBJECT
public:
    using LmLabelledFigureGraphicsItem::LmLabelledFigureGraphicsItem;
    QVariant parameter(const QString& key) const override;
    // The outline through the points.
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void readOwnAttributes(const QDomElement& info) override;
    // Free handles for every point.
    QList<LmHandleEllipseItem*> freeHandles();
    // The drag of a handle whose rule may clamp it: clamp gets the pointer
    // in item coordinates and answers whether it changed it.
    template <class Clamp>
    void ruleDrag(LmHandleEllipseItem* handle, const QPointF& pos, Clamp clamp);
    // Only the triangle and the parallelogram label their angles.
    virtual bool labelsAngles() const { return false; }
    // Whether the outline runs from point 0 through the last point back.
    virtual bool outlineReversed() const { return false; }
};

class LmPlaneFigureTriangleGraphicsItem : public LmPolygonalFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst + 4 };

    explicit LmPlaneFigureTriangleGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 3; }
    QList<LmHandleEllipseItem*> createHandles() override { return freeHandles(); }

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureTriangleGraphicsItem"); }

protected:
    void setUp() override;
    void placeLabels() override;
    bool refitsAfterResize() const override { return true; }
    bool labelsAngles() const override { return true; }
    bool labelsTakePenWidth() const override { return false; }
};

class LmPlaneFigureSquareGraphicsItem : public LmPolygonalFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst + 5 };

    explicit LmPlaneFigureSquareGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 4; }
    QList<LmHandleEllipseItem*> createHandles() override { return freeHandles(); }

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureSquareGraphicsItem"); }

protected:
    void setUp() override;
    bool outlineReversed() const override { return true; }
};

// Points: 0 top-left, 1 top-right, 2 middle of the right side, 3
// bottom-right, 4 middle of the bottom, 5 bottom-left; handles 0, 2 and 4.
class LmPlaneFigureParallelogramGraphicsItem : public LmPolygonalFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst + 6 };

    explicit LmPlaneFigureParallelogramGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 6; }
    QList<LmHandleEllipseItem*> createHandles() override;
    void setParameter(const QString& key, QVariant value) override;

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureParallelogramGraphicsItem"); }

public slots:
    void slotTopLefthandleItemChanged(const QPointF& pos);
    void slotRightMideHandleItemChanged(const QPointF& pos);
    void slotBottomMideHandleItemChanged(const QPointF& pos);

protected:
    void setUp() override;
    void placeLabels() override;
    bool labelsAngles() const override { return true; }

private:
    // The rule of the point's handle; the other points are taken as they are.
    void rule(int index, LmHandleEllipseItem* handle, const QPointF& pos);
    void topLeftRule(LmHandleEllipseItem* handle, const QPointF& pos);
    void rightMiddleRule(LmHandleEllipseItem* handle, const QPointF& pos);
    void bottomMiddleRule(LmHandleEllipseItem* handle, const QPointF& pos);
};

// Points: left, top, right, bottom; the side handles move sideways, the
// others up and down, keeping the figure symmetric about both diagonals.
class LmPlaneFigureDiamondGraphicsItem : public LmPolygonalFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst + 7 };

    explicit LmPlaneFigureDiamondGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 4; }
    QList<LmHandleEllipseItem*> createHandles() override;
    void setParameter(const QString& key, QVariant value) override;

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureDiamondGraphicsItem"); }

protected:
    void setUp() override;

private:
    void rule(int index, LmHandleEllipseItem* handle, const QPointF& pos);
};

// Points: 0 top-left, 1 top-right, 2 bottom-right, 3 middle of the
// bottom, 4 bottom-left; handles 1 (sideways) and 3.
class LmPlaneFigureTrapezoidGraphicsItem : public LmPolygonalFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneFirst + 8 };

    explicit LmPlaneFigureTrapezoidGraphicsItem(QGraphicsItem* parent = nullptr);
    int pointCount() const override { return 5; }
    QList<LmHandleEllipseItem*> createHandles() override;
    void setParameter(const QString& key, QVariant value) override;

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigureTrapezoidGraphicsItem"); }

public slots:
    void slotTopRightHandleItemChanged(const QPointF& pos);
    void slotBottomMideHandleItemChanged(const QPointF& pos);

protected:
    void setUp() override;
    bool outlineReversed() const override { return true; }

private:
    // The rule of the point's handle; the other points are taken as they are.
    void rule(int index, LmHandleEllipseItem* handle, const QPointF& pos);
    void topRightRule(LmHandleEllipseItem* handle, const QPointF& pos);
    void bottomMiddleRule(LmHandleEllipseItem* handle, const QPointF& pos);
};

// A regular polygon of 3 to 360 vertices on a circle of radius 100, the
// first at the top, the next ones clockwise.
class LmPlaneFigurePolygonGraphicsItem : public LmPolygonalFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::PlaneLast };
    static constexpr int kMinVertices = 3;
    static constexpr int kMaxVertices = 360;

    explicit LmPlaneFigurePolygonGraphicsItem(QGraphicsItem* parent = nullptr);
    void initFigure(int vertexCount);
    int pointCount() const override { return m_points.size(); }
    QList<LmHandleEllipseItem*> createHandles() override { return freeHandles(); }

    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("LmPlaneFigurePolygonGraphicsItem"); }
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

    // The vertex count a saved "handlePos" asks for, bounded to 3 to 360.
    static int savedVertexCount(const QString& handlePos);

protected:
    void setUp() override { initFigure(kMinVertices); }
    bool outlineReversed() const override { return true; }
};

// A new figure of a plane type (65606 to 65615) after its set-up, or null;
// a polygon gets vertexCount vertices (bounded to 3 to 360).
LmPlaneFigureGraphicsItem* lmCreatePlaneFigure(int type,
                                               int vertexCount = LmPlaneFigurePolygonGraphicsItem::kMinVertices);
// The plane type of a page element name, 0 for none.
int lmPlaneFigureType(const QString& elementName);

#endif // LMPLANEFIGUREITEMS_H
