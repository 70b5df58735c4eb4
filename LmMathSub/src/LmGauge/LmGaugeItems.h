#ifndef LMGAUGEITEMS_H
#define LMGAUGEITEMS_H

#include "LmMathKinds.h"
#include "LmPlaneFigure/LmPlaneFigureGraphicsItem.h"

#include <QPainterPath>
#include <QPolygonF>

// A straight line drawn along the ruler or a set square: its start is the
// item's position (point 0), its end point 1; end markers by line style.
class LmGaugeLineItem : public LmPlaneFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::GaugeLine };

    explicit LmGaugeLineItem(QGraphicsItem* parent = nullptr);
    // The standard set-up: delegate, both ends at (0, 0), style 9.
    void prepareNew();

    void setParameter(const QString& key, QVariant value) override;
    QVariant parameter(const QString& key) const override;
    QList<LmHandleEllipseItem*> createHandles() override;
    void updateGeometry() override;
    int pointCount() const override { return 2; }
    int lineStyle() const { return m_lineStyle; }
    double length() const;
    // The paths of the end markers and the line, in the line's own frame
    // (the line along +x from the origin), for the line style.
    QList<QPainterPath> stylePaths() const;

    void setUuid(const QUuid& uuid) override;
    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("gaugeLineItem"); }
    QPainterPath shape() const override { return m_shapePath; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void resize(double width, double height) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

private:
    QPainterPath m_shapePath;
    int m_lineStyle = 9;
};

// An arc drawn with the compasses: whole-degree points from the start
// angle over the span about the centre, and a dot at the centre.
class LmGaugeCompassDraw : public LmPlaneFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::GaugeArc };
    // Largest radius and distance from the origin an arc keeps (beyond
    // them its whole-unit circle rectangle cannot be formed).
    static constexpr double kLargestCoordinate = 1e7;

    explicit LmGaugeCompassDraw(QGraphicsItem* parent = nullptr);
    void prepareNew();

    void setParameter(const QString& key, QVariant value) override;
    QVariant parameter(const QString& key) const override;
    void setCenterPoint(const QPointF& c);
    void setRadius(double r);
    void setStartAngle(double a);
    void setSpanAngle(double s);
    void updateCircleRect();

    double radius() const { return m_radius; }
    double startAngle() const { return m_startAngle; }
    double spanAngle() const { return m_spanAngle; }
    QPointF centerPoint() const { return m_center; }
    QRectF circleRect() const { return m_circleRect; }
    QPolygonF arcPoints() const { return m_arcPoints; }
    QPainterPath dotPath() const { return m_dotPath; }
    // False after a page element whose values the arc cannot take; such an
    // arc is not put on the page.
    bool isUsable() const { return m_usable; }

    void setUuid(const QUuid& uuid) override;
    QColor color() const override { return m_itemColor; }
    void setColor(const QColor& color) override { m_itemColor = color; }
    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("gaugeSectorItem"); }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void resize(double width, double height) override;
    QSizeF size() const override { return boundingRect().size(); }
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

private:
    QColor m_itemColor;
    double m_radius = 0;
    double m_startAngle = 0;
    double m_spanAngle = 0;
    QPointF m_center;
    QRectF m_circleRect = QRectF(-100, -100, 200, 200);
    QPolygonF m_arcPoints;
    QPainterPath m_arcPath;
    // The circle and direction m_arcPoints were made for.
    double m_builtStart = 0;
    double m_builtRadius = 0;
    double m_builtStep = 1;
    QPointF m_builtCenter;
    QPainterPath m_dotPath;
    bool m_usable = true;
};

// The rays or the arc the protractor puts on the page: an outline turned
// about a centre.
class LmGaugeProtractorLineItem : public LmPlaneFigureGraphicsItem
{
    Q_OBJECT
public:
    enum { Type = LmMathKind::GaugeProtractorLine };

    explicit LmGaugeProtractorLineItem(QGraphicsItem* parent = nullptr);
    void prepareNew();

    void setParameter(const QString& key, QVariant value) override;
    QVariant parameter(const QString& key) const override;
    void setOutline(const QPainterPath& outline, const QPointF& centre);
    void setRotate(double angle);

    QPainterPath drawnOutline() const { return m_outline; }
    QPainterPath baseOutline() const { return m_base; }
    QPainterPath resizeSource() const { return m_resizeSource; }
    double rotation() const { return m_rotation; }
    QPointF centre() const { return m_centre; }

    void setUuid(const QUuid& uuid) override;
    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("gaugeProtractorLineItem"); }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void resize(double width, double height) override;
    QSizeF size() const override { return boundingRect().size(); }
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

private:
    QTransform turn() const;

    QPainterPath m_outline;
    QPainterPath m_base;
    QPainterPath m_resizeSource;
    double m_rotation = 0;
    QPointF m_centre;
    int m_lineStyle = 9;
};

#endif // LMGAUGEITEMS_H
