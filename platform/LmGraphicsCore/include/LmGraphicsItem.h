#ifndef LMGRAPHICSITEM_H
#define LMGRAPHICSITEM_H

#include "LmGraphicsCoreGlobal.h"

#include <QGraphicsItem>
#include <QPainterPath>
#include <QScopedPointer>
#include <QVariant>
#include <QVariantMap>

class QDomDocument;
class QDomElement;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class LmGraphicsItemDelegate;
class LmGraphicsItemPrivate;
class LmItemXmlRecord;
class LmXmlWriter;

// Geometry, delegate, mask and animation side of a board item. A board item derives
// from a Qt item, LmItem and LmGraphicsItem (and LmResizableGraphicsItem when it has a
// size of its own). The virtual operations keep their order.
class LMGRAPHICSCORE_EXPORT LmGraphicsItem
{
public:
    LmGraphicsItem();
    virtual ~LmGraphicsItem();

    // Item type id, above 65536; answer the same on the Qt side.
    virtual int type() const = 0;
    // Replaces the item's transform (scale/rotation live in the transform).
    virtual void setLmTransform(const QTransform& transform);
    virtual void startMousePressed();
    virtual void stopMousePressed();
    // Releases resources held for playing (media); the base does nothing.
    virtual void clearSource();
    // The page holding the item became visible (true) or hidden (false).
    virtual void sceneVisibleChanged(bool visible);
    virtual QString animationTypeName() const;
    // Frame operations (the item is part of a frame gesture numbered n).
    virtual void operatorItemFrameBegin(const int& n);
    virtual void operatorItemFrameEnd(const int& n);
    // An animation of the item starts (first true) or ends (first false).
    virtual void animationStateChange(bool first, bool second);
    // Mask layer: shows or hides the grey layer that covers the item; the
    // second flag keeps the revealed paths, the third is left to derived items
    // (groups: do not pass on to members).
    virtual void showMaskLayer(const bool& show, const bool& keepPaths, const bool& selfOnly);
    virtual void addMaskPath(const QPainterPath& path, const bool& reveal);
    virtual void setMaskClipPath(const QPainterPath& path);
    virtual void showMaskTip(const bool& show);
    virtual void copyMaskLayer(LmGraphicsItem* target) const;

    // The item's delegate (handles, buttons); owned by the item.
    LmGraphicsItemDelegate* delegate() const;
    void setDelegate(LmGraphicsItemDelegate* delegate);

    // Common attributes of every board item, written into the item's element:
    //   attributes "id" (uuid, 36 characters), "itemType", "z", "size" ("w,h", resizable
    //   items), "flags" and "locked" (delegate), "visible" (only "false"), "opacity",
    //   "rotation", "scale", "origin" (only when not the default);
    //   children "link" (JSON of the delegate's link), "pos" ("x,y"), "transform"
    //   (9 numbers), "mask" (when a mask layer exists).
    // Items call exportBaseXml first, then write their own children, then
    // LmItem::exportItemXml; reading goes in the same order.
    void exportBaseXml(QDomDocument* doc, QDomElement* element, const QString& resDir);
    void importBaseXml(QDomDocument* doc, QDomElement* element);
    // The same, streamed (LmObjectCore::writeSceneXml): the attributes right after
    // the item's start tag (with LmItem::writeItemXmlAttributes), the children
    // where exportBaseXml writes them; reading applies a record of the element.
    void writeBaseXmlAttributes(LmXmlWriter& writer) const;
    void writeBaseXmlChildren(LmXmlWriter& writer) const;
    void importBaseXml(const LmItemXmlRecord& record);
    // The same data as a map (list-based export).
    QVariantMap getBaseExportData() const;
    void importBaseData(const QVariantMap& data);

    // Bookkeeping for Qt's itemChange: marks the page modified; returns value.
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value);

    // Mask drawing around a paint: begin saves the painter, end draws the layer.
    void beginDrawMask(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    void endDrawMask(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    bool isMaskShown() const;
    // Drawn mirrored left to right (items that support it read this in paint);
    // written as the attribute "mirror" when set.
    bool mirror() const;
    void setMirror(bool on);
    QPainterPath maskPath() const;
    QPainterPath maskClipPath() const;

    // Places the animation number badges registered with the item's effect data.
    void repositionAnimationTip();

    QGraphicsItem* toGraphicsItem() const;

    static QVariant getItemData(const QGraphicsItem* item, int key);
    static void assignZValue(QGraphicsItem* item, qreal z);

private:
    Q_DISABLE_COPY(LmGraphicsItem)
    QScopedPointer<LmGraphicsItemPrivate> d_lmgraphicsitem;
};

#define LmGraphicsItem_iid "org.lm.board.LmGraphicsItem"
Q_DECLARE_INTERFACE(LmGraphicsItem, LmGraphicsItem_iid)

#endif // LMGRAPHICSITEM_H
