/*
 * Declares the ruler as a drawing instrument, a Qt rectangle item and a page item in one object.
 * rect() is the single source of its geometry, and the three flags at the end hold the gesture in
 * progress between press and release.
 */
#ifndef LMGRAPHICSRULER_H
#define LMGRAPHICSRULER_H

#include "LmAbstractDrawRuler.h"
#include "LmMathKinds.h"

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsRectItem>

// The straight ruler: a translucent bar with a millimetre scale along its
// top edge and close, rotate and stretch buttons near its right end. A
// stroke begun on the top edge draws a line just above it.
class LmGraphicsRuler : public LmAbstractDrawRuler, public QGraphicsRectItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    enum { Type = LmMathKind::Ruler };
    // Both bounds apply to the rectangle's width, while stretching and when a saved ruler is read;
    // the upper one also limits a saved height.
    static constexpr double kMinLength = 300;
    static constexpr double kMaxLength = 35000;
    // Reach of the drawing band on each side of the top edge, so the band is twice this high.
    static constexpr double kEdgeBand = 10;

    LmGraphicsRuler();
    ~LmGraphicsRuler() override;

    void showLength(double value) override;
    QGraphicsScene* graphicsScene() const override;
    void rotateAroundCenter(double step) override;
    QPointF rotationCenter() const override;
    QRectF closeButtonRect() const override;
    void drawScale(QPainter* painter) override;
    // Call this before the press reaches the mouse handlers, since it sets the ownership they
    // test. False means the stroke should draw along the edge.
    bool claimPress(const QPointF& scenePos) override;
    QPointF projectOntoEdge(const QPointF& scenePos, double width) const override;
    QGraphicsItem* instrumentItem() override { return this; }
    virtual QRectF stretchHandleRect() const;
    virtual QRectF rotateButtonRect() const;
    QRectF stretchButtonRect() const;

    bool isRotating() const { return m_rotating; }
    bool isStretching() const { return m_stretching; }
    // The number of millimetre marks the scale draws.
    int markCount() const;

    int type() const override { return Type; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override { return QStringLiteral("gaugeRuler"); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QRectF buttonRect(const QGraphicsItem* icon, double offset) const;

    QGraphicsSvgItem* m_rotateIcon = nullptr;
    QGraphicsSvgItem* m_stretchIcon = nullptr;
    bool m_rotating = false;
    bool m_stretching = false;
    // Remembers that the press began on the close button, so sliding onto it from elsewhere does
    // not close the ruler.
    bool m_closePressed = false;
};

#endif // LMGRAPHICSRULER_H
