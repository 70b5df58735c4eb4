#ifndef LMGROUPITEM_H
#define LMGROUPITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmResizableGraphicsItem.h"

#include <QGraphicsItemGroup>
#include <QObject>

// A group of board items: the members are child items of the group and keep
// being written by their own plug-ins; the group element names them by uuid.
class LmGroupItem : public QObject, public QGraphicsItemGroup, public LmItem, public LmGraphicsItem,
                    public LmResizableGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem LmResizableGraphicsItem)
public:
    enum { Type = LmItemKind::Group };

    LmGroupItem();
    ~LmGroupItem() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    // Members that are board items, in child order.
    QList<QGraphicsItem*> members() const;
    bool releasedOnButton() const { return m_releasedOnButton; }

    // LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    // Writes a new "GroupItem" element under parent.
    void exportItemXml(QDomDocument* doc, QDomElement* parent, const QString& resDir) override;
    // Reads a "GroupItem" element and gathers the members named in it.
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    void exportPasteItemXml(QDomDocument* doc, QDomElement* parent, const QString& resDir) override;

    // LmGraphicsItem
    QString animationTypeName() const override;
    void operatorItemFrameBegin(const int& n) override;
    void operatorItemFrameEnd(const int& n) override;
    void showMaskLayer(const bool& show, const bool& keepPaths, const bool& selfOnly) override;
    void addMaskPath(const QPainterPath& path, const bool& reveal) override;
    void setMaskClipPath(const QPainterPath& path) override;
    void showMaskTip(const bool& show) override;

    // LmResizableGraphicsItem
    void resize(double w, double h) override;
    QSizeF size() const override;

    static LmGroupItem* fromItem(QGraphicsItem* item);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    bool m_releasedOnButton = false;
};

#endif // LMGROUPITEM_H
