#ifndef LMGRAPHICSSETSQUARE_H
#define LMGRAPHICSSETSQUARE_H

#include "LmAbstractDrawRuler.h"
#include "LmMathKinds.h"

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsPolygonItem>
#include <QPolygonF>

// A set square: a right triangle in a frame, the right angle at the frame
// corner its orientation names, millimetre scales along both legs, rotate,
// scale and close buttons. A stroke begun along a leg draws a line just
// outside that leg.
class LmGraphicsSetSquare : public LmAbstractDrawRuler, public QGraphicsPolygonItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    static constexpr double kLargeInset = 70;
    static constexpr double kLegBand = 17;
    static constexpr double kHypotenuseBand = 10;
    static constexpr double kLargestWidth = 35000;

    ~LmGraphicsSetSquare() override;

    // What tells the two set squares apart.
    struct Kind {
        QRectF initialFrame;
        double heightPerWidth;   // height kept when scaling
        double smallestWidth;
        QPointF closeOffset;     // orientation 0, from Q1: x - bw / 2, y - bh
        QPointF rotateOffset;    // orientation 0, from Q3: x, y - bh / 2
        QPointF scaleOffset;
        double levelClearance;   // scale clearance along the level leg
        double uprightClearance;
        bool drawsBreakingMark;  // the mark that breaks the clearance is drawn
        const char* infoName;
    };
    int type() const override = 0;

    // The frame (item coordinates) and the corner of the right angle:
    // 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
    void applyFrame(const QRectF& frame, int orientation);
    QRectF frameRect() const { return m_frame; }
    int orientation() const { return m_orientation; }
    // P1 ends the upright leg, P2 holds the right angle, P3 ends the level leg.
    QPointF vertex(int i) const { return m_p.value(i); }
    QPolygonF insetTriangle() const { return m_q; }
    QPolygonF scaleTriangle() const { return m_s; }
    bool insetValid() const { return m_insetValid; }
    int drawEdge() const { return m_drawEdge; }
    bool isRotating() const { return m_rotating; }
    bool isScaling() const { return m_scaling; }
    QPointF labelPos() const;

    QGraphicsScene* graphicsScene() const override;
    void rotateAroundCenter(double step) override;
    QPointF rotationCenter() const override;
    QRectF closeButtonRect() const override;
    void drawScale(QPainter* painter) override;
    bool claimPress(const QPointF& scenePos) override;
    QPointF projectOntoEdge(const QPointF& scenePos, double width) const override;
    QGraphicsItem* instrumentItem() override { return this; }
    QRectF rotateButtonRect() const;
    QRectF scaleButtonRect() const;

    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

protected:
    LmGraphicsSetSquare(const Kind& kind, bool flipIcons);

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QPolygonF insetAt(double d) const;
    int xSign() const { return m_orientation == 0 || m_orientation == 2 ? 1 : -1; }
    int ySign() const { return m_orientation == 0 || m_orientation == 1 ? 1 : -1; }
    QSizeF iconSize(const QGraphicsItem* icon) const;
    void placeControls();

    const Kind m_kind;
    QRectF m_frame;
    int m_orientation = 0;
    QPolygonF m_p;
    QPolygonF m_q;
    QPolygonF m_s;
    bool m_insetValid = true;
    bool m_rotating = false;
    bool m_scaling = false;
    QRect m_pressFrame;
    QPoint m_pressPoint;
    int m_drawEdge = -1;
    QGraphicsSvgItem* m_rotateIcon = nullptr;
    QGraphicsSvgItem* m_scaleIcon = nullptr;
};

// The 30°-60° set square.
class LmGraphicsTriangle : public LmGraphicsSetSquare
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::SetSquare };
    LmGraphicsTriangle();
    int type() const override { return Type; }
    LmItem* deepCopy() const override;
    QString exportName() const override { return QStringLiteral("gaugeTriangle"); }
};

// The 45° set square.
class LmGraphicsIsoscelesTriangle : public LmGraphicsSetSquare
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::IsoscelesSetSquare };
    LmGraphicsIsoscelesTriangle();
    int type() const override { return Type; }
    LmItem* deepCopy() const override;
    QString exportName() const override { return QStringLiteral("gaugeIsoscelesTriangle"); }
};

#endif // LMGRAPHICSSETSQUARE_H
