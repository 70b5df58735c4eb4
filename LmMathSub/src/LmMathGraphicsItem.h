#ifndef LMMATHGRAPHICSITEM_H
#define LMMATHGRAPHICSITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QVariant>

// Base of every mathematics board item: the named parameters through which
// delegates, pop-ups, the selection frame and undo steps read and change an
// item without knowing its class ("pen", "penWidth", "penColor",
// "penStyle", "isDraw", "lineStyle", "showAngle", "showHandleBySelect").
class LmMathGraphicsItem : public QObject, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    explicit LmMathGraphicsItem(QObject* parent = nullptr);
    ~LmMathGraphicsItem() override;

    // Sets one named parameter and repaints; never records undo.
    virtual void setParameter(const QString& key, QVariant value);
    virtual QVariant parameter(const QString& key) const;
    // Fits the delegate's frame to the item's pen.
    virtual void updateFrame();

    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    int type() const override;

    // The mathematics item of a Qt item, or null.
    static LmMathGraphicsItem* fromItem(QGraphicsItem* item);
};

// A round drag handle on a figure's vertex. It never moves itself: a drag
// reports where the pointer is (in the parent's coordinates) and its end.
class LmHandleEllipseItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    enum { IndexKey = 356, ShownKey = 357 };

    explicit LmHandleEllipseItem(QGraphicsItem* parent = nullptr);

    void setHandleData(int index, bool shown);
    void setDragAxis(int axis);     // 0 free, 1 horizontal only, 2 vertical only
    int dragAxis() const { return m_dragAxis; }
    QPointF pressPos() const { return m_pressPos; }
    int radius() const { return m_radius; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void sigItemWillDragMoveToPoint(QPointF pos);
    void sigItemDragOver();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPointF inParent(const QGraphicsSceneMouseEvent* event) const;

    bool m_pressed = false;
    bool m_moved = false;
    QPointF m_pressPos;
    int m_dragAxis = 0;
    int m_radius = 5;
};

// The angle label at a figure's vertex: an arc from the begin angle over
// the span (degrees, clockwise on screen) and the span's value.
class ArcAngleTipGraphicsItem : public QGraphicsItem
{
public:
    explicit ArcAngleTipGraphicsItem(QGraphicsItem* parent = nullptr);

    void setParameter(const QString& key, const QVariant& value);
    double beginAngle() const { return m_begin; }
    double spanAngle() const { return m_span; }
    QPen pen() const { return m_pen; }
    // The label's text ("45.0°") and where it stands.
    QString text() const;
    QRectF textRect() const;

    void setMaskShown(bool shown);
    void setMaskPath(const QPainterPath& path, const bool& reveal);
    void setMaskClipPath(const QPainterPath& path);
    void copyMaskTo(ArcAngleTipGraphicsItem* other) const;
    void copyTo(ArcAngleTipGraphicsItem* other) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void recomputeBounds();

    QRectF m_bounds = QRectF(-10, -10, 20, 20);
    double m_begin = 0;
    double m_span = 0;
    QPen m_pen;
    QPainterPath m_maskPath;
    QPainterPath m_maskClipPath;
};

// Angles in degrees on the screen (y grows downwards), measured from +x
// towards +y.
void normalizeAngle(double& a);
double angleOfPoint(const QPointF& p, double cx, double cy);
double angleBetween(const QPointF& a, const QPointF& b, const QPointF& centre);
double pointDistance(const QPointF& a, const QPointF& b);

#endif // LMMATHGRAPHICSITEM_H
