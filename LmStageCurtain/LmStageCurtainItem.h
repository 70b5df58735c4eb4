#ifndef LMSTAGECURTAINITEM_H
#define LMSTAGECURTAINITEM_H

#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItem.h"
#include "LmItemKinds.h"

#include <QGraphicsItem>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>

class QGraphicsProxyWidget;
class QLabel;

// A curtain over the page, or its lower half: a picture drawn into the
// curtain rectangle, with four arrow handles that pull its left, top, right
// and bottom edges in or back out (never narrower than 300 or lower than
// 200), and two close handles that ask for it to be taken away
// (signalClose). Pressing the curtain itself lets the board move it.
//
// Element "LmStageCurtainItem" with the children "transform", "boundRect"
// and "pos", in this order.
class LmStageCurtainItem : public QObject, public QGraphicsItem, public LmGraphicsItem, public LmItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmGraphicsItem LmItem)
public:
    enum { Type = LmItemKind::StageCurtain };

    // The handles, numbered as they are tested under the pointer.
    enum Handle {
        NoHandle = 0,
        LeftResize = 1,
        LeftClose = 2,
        TopResize = 3,
        RightResize = 4,
        RightClose = 5,
        BottomResize = 6
    };
    Q_ENUM(Handle)

    static constexpr int kHandleSize = 54;
    static constexpr qreal kMinWidth = 300;
    static constexpr qreal kMinHeight = 200;

    explicit LmStageCurtainItem(QGraphicsItem* parent = nullptr);
    ~LmStageCurtainItem() override;

    QRectF curtainRect() const;
    void setCurtainRect(const QRectF& rect);
    // Keeps the lower half covered: the top edge moves to the centre.
    void setHalfScreen();

    // The handle's label and its proxy on the curtain (item coordinates).
    QLabel* handleLabel(Handle handle) const;
    QGraphicsProxyWidget* handleProxy(Handle handle) const;
    static QString handleId(Handle handle);
    Handle activeHandle() const;
    // The handle under a point in item coordinates, NoHandle for none.
    Handle handleAt(const QPointF& pos) const;

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;

    // The picture every curtain shows.
    static const QPixmap& curtainPicture();

signals:
    void signalClose();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void layoutHandles();
    void applyRect(const QRectF& rect);
    static QString imagePath(const QString& name);

    // What the board shows of the page, in the item's coordinates: no edge
    // of the curtain is dragged past it. Null without a page.
    QRectF reachableArea() const;

    QRectF m_rect;
    Handle m_active = NoHandle;
    QPointF m_last;
    QLabel* m_pressedLabel = nullptr;
    QMap<Handle, QLabel*> m_labels;
    QMap<QString, QGraphicsProxyWidget*> m_proxies;
};

// The curtain's delegate: taking the curtain away keeps the page's curtain
// record in step (as an undo step when asked).
class LmStageCurtainDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    explicit LmStageCurtainDelegate(QGraphicsItem* item, QObject* parent = nullptr, int flags = 0);
    void remove(bool withUndo, bool flag) override;
};

// A curtain entering (added) or leaving (removed) its page, with the page's
// curtain record following it.
class LmUnCommandStageCurtain : public LmGraphicsBaseItemUndoCommand
{
public:
    LmUnCommandStageCurtain(LmCoreGraphicsScene* scene, QGraphicsItem* removed, QGraphicsItem* added);
    void undo() override;
    void redo() override;

private:
    QGraphicsItem* m_removed = nullptr;
    QGraphicsItem* m_added = nullptr;
};

#endif // LMSTAGECURTAINITEM_H
