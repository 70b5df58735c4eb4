#ifndef LMGRAPHICSWCOMPASS_H
#define LMGRAPHICSWCOMPASS_H

#include "LmMathKinds.h"

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsRectItem>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPainterPath>

class QGraphicsSvgItem;
class QSvgRenderer;

// The compasses: a needle leg, a pencil leg and the head joining them, with
// close, rotate, draw and stretch buttons. A drag from the stretch button
// opens or closes the legs; one from the rotate or the draw button turns
// them about the needle (from the draw button the instrument object draws
// the arc the pencil traces); one on a leg or the head moves them.
class LmGraphicsWCompass : public QObject, public QGraphicsRectItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    enum { Type = LmMathKind::Compasses };
    static constexpr double kLegLength = 415;
    static constexpr int kLargestRadius = 830;
    static constexpr double kLargestOpening = 82;
    static constexpr double kDefaultOpening = 15;
    static constexpr int kDefaultRadius = 217;

    explicit LmGraphicsWCompass(QGraphicsItem* parent = nullptr);
    ~LmGraphicsWCompass() override;

    // The opening, radius and gesture state of new compasses (the angle,
    // the turn and the transform stay).
    void resetState();

    bool claimPress(const QPointF& scenePos) const;
    QPointF needleScenePos() const;
    double arcRadius() const { return m_currentRadius + 5; }
    // The direction of the pencil foot from the needle, counter-clockwise
    // in [0, 360).
    double arcStartAngle() const;
    double arcSweep() const { return -m_spanAngle; }
    bool isDrawing() const { return m_drawing; }

    QRectF leftLegRect() const;
    QPainterPath leftLegPath() const;
    QPainterPath rightLegPath() const;
    QPainterPath headPath() const;
    QRectF closeButtonRect() const;
    QRectF rotateButtonRect() const;
    QRectF drawButtonRect() const;
    QRectF stretchButtonRect() const;
    // The pencil foot in item coordinates.
    QPointF pencilPoint() const;

    double topAngle() const { return m_topAngle; }
    int currentRadius() const { return m_currentRadius; }
    double angle() const { return m_angle; }
    double spanAngle() const { return m_spanAngle; }
    double rotateAngle() const { return m_rotateAngle; }
    QPointF needlePoint() const { return m_needlePoint; }
    bool closePressed() const { return m_closePressed; }
    void setAngle(double angle) { m_angle = angle; }

    int type() const override { return Type; }
    QRectF boundingRect() const override { return m_bounds; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override { return QStringLiteral("gaugeWCompass"); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    double cosAlpha() const;
    double sinAlpha() const;
    QRectF buttonRect(const QGraphicsSvgItem* icon, double x, double y) const;
    // Opening for a radius, held at the largest opening with the radius
    // the feet then have.
    void setRadiusOpening(int radius);
    // The bounds after the opening changed: all the parts.
    void refreshBounds();
    // A part's picture drawn into its rectangle, placed by place: rendered
    // once for each scale it is shown at and each opening, then turned and
    // moved with the painter.
    void drawPart(QPainter* painter, int part, QSvgRenderer* renderer, const QTransform& place, const QRectF& target);

    int m_currentRadius = kDefaultRadius;
    bool m_stretching = false;
    bool m_rotating = false;
    bool m_drawing = false;
    bool m_pressed = false;
    bool m_closePressed = false;
    double m_topAngle = kDefaultOpening;
    double m_rotateAngle = 0;
    double m_rotateStartAngle = 0;
    QPointF m_lastPointerPos;
    QPointF m_needlePoint;
    QPointF m_pressPos;
    bool m_bodyPressed = false;
    QGraphicsSvgItem* m_stretchIcon = nullptr;
    QGraphicsSvgItem* m_drawIcon = nullptr;
    QGraphicsSvgItem* m_closeIcon = nullptr;
    QGraphicsSvgItem* m_rotateIcon = nullptr;
    double m_angle = 0;
    double m_spanAngle = 0;
    QSvgRenderer* m_needleLeg = nullptr;
    QSvgRenderer* m_pencilLeg = nullptr;
    QSvgRenderer* m_head = nullptr;
    // The rendered parts (needle leg, pencil leg, head) at one opening and
    // where they stand, by shown scale in quarters.
    struct PartPictures
    {
        double opening = -1;
        QImage pictures[3];
        QRectF places[3];
    };
    QHash<int, PartPictures> m_partPictures;
    QRectF m_bounds;
};

#endif // LMGRAPHICSWCOMPASS_H
