#ifndef LMOBJECTCORE_H
#define LMOBJECTCORE_H

#include "LmGraphicsCoreGlobal.h"

#include <QJsonObject>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QScopedPointer>
#include <QStringList>
#include <QVariantMap>

class QDomDocument;
class QDomElement;
class QGraphicsItem;
class LmCoreGraphicsScene;
class LmGraphicsItemDelegate;
class LmItem;
class LmObjectCorePrivate;
class LmXmlReader;
class LmXmlWriter;

// Per-page core of a plug-in. A plug-in's core derives from QObject and
// LmObjectCore (in this order) and learns its page through currentSceneChanged,
// which also registers the core with the page. The dynamic property
// "objectCoreOrder" (int, default 0) orders the reading of page sections:
// higher values are read later. The virtual operations keep their order.
class LMGRAPHICSCORE_EXPORT LmObjectCore
{
public:
    LmObjectCore();
    virtual ~LmObjectCore();

    // The core's page; the base stores it and registers the core with it.
    virtual void currentSceneChanged(LmCoreGraphicsScene* scene);
    // Pointer input routed by the page while the stylus is one of the core's
    // supported styluses; positions are page coordinates. Answer true when handled.
    virtual bool inputDevicePress(int id, const QPointF& pos, const double& pressure);
    virtual bool inputDevicePress(const QPointF& pos, const double& pressure);
    virtual bool inputDeviceMove(int id, const QPointF& pos, const double& pressure);
    virtual bool inputDeviceMove(const QPointF& pos, const double& pressure);
    virtual bool inputDeviceRelease(int id);
    virtual bool inputDeviceRelease();
    // Data of a remote input device (pen events from another board).
    virtual void remoteData(const QString& id, int type, const QJsonObject& data);
    // An item of this core changed (geometry, content).
    virtual void itemChanged(QGraphicsItem* item);
    // A remote peer removed the item with this uuid text.
    virtual void remoteRemoveItem(const QString& id);
    // Removes this core's items from the page; with undo as one undo step.
    virtual void clearItems(bool undo);
    // Selection frame of one item of this core: the base shows the delegate's controls.
    virtual void showFrame(QGraphicsItem* item);
    virtual void showFrameItems(const QList<QGraphicsItem*>& items);
    virtual void hideFrameItems();
    virtual bool isMainShowFrames() const;
    virtual LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item);
    // The view's stylus changed.
    virtual void setStylus(int stylus);
    // List-based page export and import (one map per item).
    virtual void exportScene(QList<QVariantMap>& items);
    virtual void importScene(const QList<QVariantMap>& items);
    // Eraser: the area swept so far, and the end of the gesture.
    virtual void setEraseArea(const QPainterPath& area);
    virtual void setEndErase();
    // Name of the core's page section.
    virtual QString exportName() const = 0;
    virtual void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) = 0;
    virtual void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) = 0;
    // Paste: an element written by exportPasteItemXml, or an item copied in memory;
    // the core appends the new items (not yet in a scene) to items.
    virtual void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items);
    virtual void pasteItem(LmItem* source, QList<QGraphicsItem*>& items);
    // Resource file names used by this core's items on the page.
    virtual QStringList getResourcesList();
    // Streaming page XML (LmGraphicsScene::exportPageXml, importPageXml). Writing:
    // the page has written the start tag of the section (attribute
    // "objectCoreOrder"); the core may add attributes to it, writes its items
    // and leaves the section open. Reading: the reader stands on the start tag of
    // the section; the core reads up to and including its end tag. Both write
    // and read exactly what exportSceneXml and importSceneXml do; by default they
    // build the section as a DOM and call them, so only cores with many items
    // need to stream.
    virtual void writeSceneXml(LmXmlWriter& writer, const QString& resDir);
    virtual void readSceneXml(LmXmlReader& reader, const QString& resDir);
    // A core that streams its section answers true: a page with its section
    // is read as a stream, never from a DOM read ahead.
    virtual bool readsSceneStream() const { return false; }

    LmCoreGraphicsScene* scene() const;
    // Item types (type()) that belong to this core: paste and frames are routed by it.
    void setItemTypeList(const QList<int>& types);
    QList<int> itemTypeList() const;
    bool ownsItemType(int type) const;
    // Styluses under which the page routes pointer input to this core.
    void setSurportTypeList(const QList<int>& styluses);
    QList<int> surportTypeList() const;
    // "objectCoreOrder" of the core's QObject side (0 without one).
    int objectCoreOrder() const;

private:
    friend class LmCoreGraphicsScene;
    void detachScene();
    Q_DISABLE_COPY(LmObjectCore)
    QScopedPointer<LmObjectCorePrivate> d_objectcore;
};

#endif // LMOBJECTCORE_H
