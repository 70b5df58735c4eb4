#ifndef LMTABLEITEM_H
#define LMTABLEITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsProxyWidget>
#include <QPointF>

class LmTableItemWidget;

// A table on a board page: a proxy showing the grid widget. A second quiet
// click on the selected table (preparation board only) lets the teacher
// edit cells; the item writes and reads itself as "LmTableItem".
class LmTableItem : public QGraphicsProxyWidget, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    enum { Type = 65569 };

    explicit LmTableItem(QGraphicsItem* parent = nullptr);
    ~LmTableItem() override;

    LmTableItemWidget* grid() const;
    void createTable(int rows, int cols);
    void setCellsBackground(const QVariant& indexes, const QVariant& colour);
    // The cell string (escaped form) and its reader; strings of older boards
    // are read with escaped false.
    QString cellsToString() const;
    void cellsFromString(const QString& text, bool escaped = true);
    int clickCount() const;

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem
    void setUuid(const QUuid& uuid) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;
    QMap<int, QVariant> getLmPropertys() const override;
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;

    // LmGraphicsItem
    QString animationTypeName() const override;

public slots:
    void slotUpdateItem();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void leaveEditing();

    LmTableItemWidget* m_grid = nullptr;
    QPointF m_pressPos;
    int m_clickCount = 0;
};

#endif // LMTABLEITEM_H
