#ifndef LMGRAPHICSWEBSKETCHPADITEM_H
#define LMGRAPHICSWEBSKETCHPADITEM_H

#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItem.h"
#include "LmItemKinds.h"
#include "LmUndoCommand.h"

#include <QGraphicsProxyWidget>
#include <QPointF>
#include <QTransform>

class LmWebSketchpadItemWidget;

// A web sketchpad on a board page: the card of LmWebSketchpadItemWidget in
// a proxy, holding the sketchpad's id, title, permissions and picture
// address. Element "LmWebSketchpadItem": the common attributes and
// children, then "id", "title", "permissions" and "url".
class LmGraphicsWebSketchpadItem : public QGraphicsProxyWidget, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    enum { Type = LmItemKind::WebSketchpad };
    static constexpr int kDelegateFlags = LmGraphicsFlagMenu | LmGraphicsFlagKeepRatio | LmGraphicsFlagRemove |
                                          LmGraphicsFlagRotate;

    explicit LmGraphicsWebSketchpadItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsWebSketchpadItem() override;

    // id, title, permissions and picture address, as the list page gave them.
    void setArguments(const QVariantList& arguments);
    QString sketchpadId() const { return m_id; }
    QString title() const { return m_title; }
    QString permissions() const { return m_permissions; }
    QString url() const { return m_url; }
    LmWebSketchpadItemWidget* cardWidget() const { return m_widget; }

    // LmItem
    void setUuid(const QUuid& uuid) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;

    int type() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void applyTexts();

    QPointF m_pressScenePos;
    QPointF m_pressPos;
    QTransform m_pressTransform;
    bool m_copyDrag = false;
    LmWebSketchpadItemWidget* m_widget = nullptr;
    QString m_id;
    QString m_title;
    QString m_permissions;
    QString m_url;
};

// Rotating or scaling a sketchpad through its frame is one undo step of the
// item's transform.
class LmGraphicsWebSketchpadItemDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmGraphicsWebSketchpadItemDelegate(QGraphicsItem* item, QObject* parent = nullptr, int flags = 0);
    void beginGesture() override;
    void endGesture() override;
    void remove(bool undo, bool isClear) override;

private:
    bool m_open = false;
    QTransform m_before;
    QTransform m_after;
};

// A sketchpad entering (added) or leaving (removed) its page; an item taken
// off the page keeps its position and gets it back.
class LmWebSketchpadItemUndoCommand : public LmUndoCommand
{
public:
    LmWebSketchpadItemUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* removed, QGraphicsItem* added);
    ~LmWebSketchpadItemUndoCommand() override;
    void redo() override;
    void undo() override;

private:
    void take(QGraphicsItem* item);
    void put(QGraphicsItem* item);
    void refresh();

    LmCoreGraphicsScene* m_scene = nullptr;
    QGraphicsItem* m_removed = nullptr;
    QGraphicsItem* m_added = nullptr;
};

// The transform of a sketchpad before and after a frame gesture.
class LmWebSketchpadItemSizeUndoCommand : public LmUndoCommand
{
public:
    LmWebSketchpadItemSizeUndoCommand(QGraphicsItem* item, const QTransform& before, const QTransform& after);
    // A move: the same transform, the card from posBefore to posAfter.
    LmWebSketchpadItemSizeUndoCommand(QGraphicsItem* item, const QPointF& posBefore, const QPointF& posAfter);
    void redo() override;
    void undo() override;

private:
    void apply(const QTransform& transform, const QPointF& pos);

    QGraphicsItem* m_item = nullptr;
    QTransform m_before;
    QTransform m_after;
    QPointF m_posBefore;
    QPointF m_posAfter;
};

#endif // LMGRAPHICSWEBSKETCHPADITEM_H
