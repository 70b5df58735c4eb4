#ifndef LMPLANEFIGUREGRAPHICSITEM_H
#define LMPLANEFIGUREGRAPHICSITEM_H

#include "LmMathGraphicsItem.h"
#include "LmMathGraphicsItemDelegate.h"

#include "LmResizableGraphicsItem.h"
#include "LmUndoCommand.h"

#include <QPen>
#include <QPointer>
#include <QVector>

class QDomElement;

// A flat figure on the page, defined by its handle points (item
// coordinates); its frame, bounds, drawing and angle labels follow from
// them. Drag handles edit the points, one undo step per finished drag.
class LmPlaneFigureGraphicsItem : public LmMathGraphicsItem, public QGraphicsItem, public LmResizableGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmResizableGraphicsItem)
public:
    explicit LmPlaneFigureGraphicsItem(QGraphicsItem* parent = nullptr);
    ~LmPlaneFigureGraphicsItem() override;

    void setParameter(const QString& key, QVariant value) override;
    QVariant parameter(const QString& key) const override;
    void updateFrame() override;

    // Sets the kind's new figure up.
    void initFigure() { setUp(); }
    // The handles of the figure's editable points, in index order (the
    // delegate owns them once it shows them).
    virtual QList<LmHandleEllipseItem*> createHandles();
    // The frame from the points, then the bounds.
    virtual void updateGeometry();
    // How many points the kind keeps.
    virtual int pointCount() const { return m_points.size(); }

    void updateBoundingRect();
    LmHandleEllipseItem* createHandle(int index, bool visible);
    // pos in the handle's parent's coordinates (the delegate's frame).
    void moveHandle(LmHandleEllipseItem* handle, const QPointF& pos);
    void pushHandleMove(LmHandleEllipseItem* handle);
    QList<QPointF> handleScenePositions() const;

    // The figure's attributes on its "extendInfo" element. Reading keeps the
    // points of the set-up when the saved ones are too few or not finite.
    void writeFigureAttributes(QDomElement& element) const;
    void readFigureAttributes(const QDomElement& element);

    const QVector<QPointF>& points() const { return m_points; }
    QRectF selectRect() const { return m_selectRect; }
    QPen pen() const { return m_pen; }
    bool isDrawn() const { return m_drawn; }
    bool showAngle() const { return m_showAngle; }
    bool adjustSize() const { return m_adjustSize; }

    int type() const override { return LmMathGraphicsItem::type(); }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QString animationTypeName() const override;
    QMap<int, QVariant> getLmPropertys() const override;
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;
    // A new figure of the same kind, with as many points, given this one's
    // state.
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void resize(double width, double height) override;
    QSizeF size() const override;
    // The standard page element (see exportFigure); reading sets the kind up
    // afresh, then takes the saved attributes.
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

    // A handle's point in item coordinates from its parent's coordinates,
    // and back.
    QPointF handleToItem(const LmHandleEllipseItem* handle, const QPointF& pos) const;
    QPointF itemToHandle(const LmHandleEllipseItem* handle, const QPointF& pos) const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // Points from a "handlePos" text: exactly count finite points, or false.
    static bool parsePoints(const QString& text, int count, QVector<QPointF>* out);
    // The standard page element: base, "extendInfo" with the kind's own
    // attributes around the figure's, then the board's item part.
    void exportFigure(QDomDocument* doc, QDomElement* element, const QString& resDir, bool itemPart);
    virtual void writeOwnAttributesBefore(QDomElement&) const {}
    virtual void writeOwnAttributesAfter(QDomElement&) const {}
    // Whether the page element carries the board's item part.
    virtual bool exportsItemPart() const { return false; }
    // The new figure of the kind: delegate, frame and points.
    virtual void setUp() {}
    // After the figure's attributes are read: the kind's own, then its
    // geometry from the points.
    virtual void readOwnAttributes(const QDomElement&) { updateGeometry(); }
    void setPointsChecked(const QVector<QPointF>& points);

    QRectF m_boundingRect = QRectF(-100, -100, 200, 200);
    QRectF m_selectRect = QRectF(-100, -100, 200, 200);
    QPen m_pen;
    QColor m_brushColor = Qt::black;
    bool m_drawn = true;
    QVector<QPointF> m_points;
    bool m_showAngle = true;
    bool m_showHandleBySelect = false;
    bool m_adjustSize = false;
};

// One finished handle drag: the point's old and new place.
class LmPlaneFigureUndoCommand : public LmUndoCommand
{
public:
    LmPlaneFigureUndoCommand();
    void setHandleMove(LmPlaneFigureGraphicsItem* figure, int index, const QPointF& oldPos, const QPointF& newPos);
    void undo() override;
    void redo() override;
    int getType() const override { return 0; }

    int index() const { return m_index; }
    QPointF oldPos() const { return m_oldPos; }
    QPointF newPos() const { return m_newPos; }

private:
    void apply(const QPointF& pos);

    QPointer<QObject> m_figure;
    int m_index = -1;
    QPointF m_oldPos;
    QPointF m_newPos;
};

#endif // LMPLANEFIGUREGRAPHICSITEM_H
