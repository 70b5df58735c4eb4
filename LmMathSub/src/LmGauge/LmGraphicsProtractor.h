#ifndef LMGRAPHICSPROTRACTOR_H
#define LMGRAPHICSPROTRACTOR_H

#include "LmAbstractDrawRuler.h"
#include "LmMathKinds.h"

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsEllipseItem>
#include <QPainterPath>

class LmGaugeProtractorLineItem;

// The half-circle protractor: a degree scale from 0° to 180°, two red
// markers on its rim with the angle between them, and buttons that zoom,
// turn, reset and close it or put the marker rays or the arc between the
// markers on the page.
class LmGraphicsProtractor : public LmAbstractDrawRuler,
                             public QGraphicsEllipseItem,
                             public LmItem,
                             public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    enum { Type = LmMathKind::Protractor };
    // What a press hit.
    enum Part { None = 0, Body, Zoom, Rotate, Reset, Close, Marker1, Marker2, Rays, Arc };
    // The scale radius on the page never gets down to this.
    static constexpr double kSmallestScaleRadius = 70;
    // The largest scale radius a saved protractor may bring back.
    static constexpr double kLargestScaleRadius = 1e6;

    LmGraphicsProtractor();
    ~LmGraphicsProtractor() override;

    QGraphicsScene* graphicsScene() const override;
    void rotateAroundCenter(double step) override;
    QPointF rotationCenter() const override;
    QRectF closeButtonRect() const override;
    void drawScale(QPainter* painter) override;
    // Every press on the protractor is its own: it draws no line along an edge.
    bool claimPress(const QPointF&) override { return true; }
    QPointF projectOntoEdge(const QPointF& scenePos, double) const override { return scenePos; }
    QGraphicsItem* instrumentItem() override { return this; }
    // The end of a gesture the instrument object saw.
    void finishDrawing(QPointF point) override;

    double scaleRadius() const;
    double buttonUnit() const;
    QRectF resetButtonRect() const;
    QRectF zoomButtonRect() const;
    QRectF rotateButtonRect() const;
    QRectF marker1Rect() const;
    QRectF marker2Rect() const;
    QRectF linesButtonRect() const;
    QRectF arcButtonRect() const;

    int partAt(const QPointF& pos) const;
    // The rays from the centre to both markers, or the arc between them, at
    // the scale radius on the page.
    QPainterPath drawingPath(bool rays) const;
    // The angle between the markers as shown above the centre; empty when
    // they stand on the same ray.
    QString measuredAngleText() const;
    // Completes the action of the last press the release has not completed
    // yet; answers the part's code less 2.
    int finishPendingAction();

    void setLineColor(const QColor& color) { m_lineColor = color; }
    void setLineWidth(int width) { m_lineWidth = width; }
    QColor lineColor() const { return m_lineColor; }
    int lineWidth() const { return m_lineWidth; }

    int pressedPart() const { return m_pressedPart; }
    bool resetVisible() const { return m_resetVisible; }
    double currentAngle() const { return m_currentAngle; }
    double marker2CurrentAngle() const { return m_marker2CurrentAngle; }
    double startAngle() const { return m_startAngle; }
    double scaleSpan() const { return m_scaleSpan; }
    double scaleFactor() const { return m_scaleFactor; }
    void setCurrentAngle(double a);
    void setMarker2CurrentAngle(double a);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override { return QStringLiteral("gaugeProtractor"); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QRectF iconRect(const QGraphicsSvgItem* icon, double x, double y, bool centred) const;
    QTransform unturn() const;
    void placeButtons();
    void drawMeasuredAngle(QPainter* painter);
    // Puts the rays or the arc on the page as one undo step.
    LmGaugeProtractorLineItem* drawMeasured(bool rays);
    void moveMarker(double& angle, double step);
    void setStartAngleValue(double a);

    QPointF m_lastPointerPos;
    int m_pressedPart = None;
    bool m_resetVisible = false;
    double m_currentAngle = 0;
    double m_scaleSpan = 180;
    double m_startAngle = 0;
    double m_scaleFactor = 1.0;
    double m_marker2CurrentAngle = 30;
    QGraphicsSvgItem* m_resetIcon = nullptr;
    QGraphicsSvgItem* m_zoomIcon = nullptr;
    QGraphicsSvgItem* m_marker1Icon = nullptr;
    QGraphicsSvgItem* m_rotateIcon = nullptr;
    QGraphicsSvgItem* m_marker2Icon = nullptr;
    QGraphicsSvgItem* m_linesIcon = nullptr;
    QGraphicsSvgItem* m_arcIcon = nullptr;
    int m_markerOffset = 20;
    QColor m_lineColor = QColor(0, 0, 0, 255);
    int m_lineWidth = 1;
};

#endif // LMGRAPHICSPROTRACTOR_H
