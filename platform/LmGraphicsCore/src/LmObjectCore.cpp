/*
 * Base behaviour for an object core that serves one scene at a time and owns the board items whose
 * type is in its type list. currentSceneChanged binds the core to a scene, and the item operations
 * then walk that scene's board items, pass over foreign types and do nothing while no scene is
 * set. Input, erase, stylus and import hooks are neutral defaults here. The XML functions bridge
 * the stream reader and writer to the DOM-based exportSceneXml and importSceneXml.
 */
#include "LmObjectCore.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmXmlReader.h"
#include "LmXmlWriter.h"

#include <QDomDocument>
#include <QDomElement>

#include <QGraphicsItem>
#include <QObject>
#include <QPointer>
#include <QSet>

class LmObjectCorePrivate
{
public:
    // Becomes null by itself when the scene is destroyed, so the core may outlive its scene;
    // callers of scene() must test for null.
    QPointer<LmCoreGraphicsScene> scene;
    // Decides ownership: with an empty list no item belongs to the core, and clearing, exporting
    // and hiding frames touch nothing.
    QList<int> itemTypes;
    QList<int> styluses;
};

LmObjectCore::LmObjectCore() : d_objectcore(new LmObjectCorePrivate) {}

LmObjectCore::~LmObjectCore()
{
    if (LmCoreGraphicsScene* s = d_objectcore->scene.data())
        s->unregisterObjectCore(this);
}

void LmObjectCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    // Setting the same scene again must not unregister and register the core a second time.
    if (d_objectcore->scene == scene)
        return;
    if (LmCoreGraphicsScene* old = d_objectcore->scene.data())
        old->unregisterObjectCore(this);
    // The pointer is switched before registering, so scene() already gives the new scene if
    // registration calls back into the core.
    d_objectcore->scene = scene;
    if (scene)
        scene->registerObjectCore(this);
}

// The device id is dropped here, so devices are not told apart unless this overload is replaced.
// The plain overload answers false, meaning the press was not handled; move and release follow the
// same pattern.
bool LmObjectCore::inputDevicePress(int id, const QPointF& pos, const double& pressure)
{
    Q_UNUSED(id)
    return inputDevicePress(pos, pressure);
}

bool LmObjectCore::inputDevicePress(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pos)
    Q_UNUSED(pressure)
    return false;
}

bool LmObjectCore::inputDeviceMove(int id, const QPointF& pos, const double& pressure)
{
    Q_UNUSED(id)
    return inputDeviceMove(pos, pressure);
}

bool LmObjectCore::inputDeviceMove(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pos)
    Q_UNUSED(pressure)
    return false;
}

bool LmObjectCore::inputDeviceRelease(int id)
{
    Q_UNUSED(id)
    return inputDeviceRelease();
}

bool LmObjectCore::inputDeviceRelease()
{
    return false;
}

void LmObjectCore::remoteData(const QString& id, int type, const QJsonObject& data)
{
    Q_UNUSED(id)
    Q_UNUSED(type)
    Q_UNUSED(data)
}

void LmObjectCore::itemChanged(QGraphicsItem* item)
{
    if (item && scene())
        scene()->setModified(true);
}

void LmObjectCore::remoteRemoveItem(const QString& id)
{
    LmCoreGraphicsScene* s = scene();
    if (!s)
        return;
    const QList<QGraphicsItem*> items = s->boardItems();
    for (QGraphicsItem* item : items) {
        LmItem* lm = dynamic_cast<LmItem*>(item);
        // The id is compared in the text form made by LmItem::uuidText, and an item of a foreign
        // type is left alone even if its id matches. The first match ends the search.
        if (lm && ownsItemType(item->type()) && LmItem::uuidText(lm->uuid()) == id) {
            s->removeItem(item, true);
            return;
        }
    }
}

void LmObjectCore::clearItems(bool undo)
{
    LmCoreGraphicsScene* s = scene();
    if (!s)
        return;
    // The items are gathered first, because the undo command takes them as one set and a single
    // undo step then covers them all.
    QSet<QGraphicsItem*> mine;
    const QList<QGraphicsItem*> items = s->boardItems();
    for (QGraphicsItem* item : items) {
        if (ownsItemType(item->type()))
            mine.insert(item);
    }
    if (mine.isEmpty())
        return;
    // Undo needs a view to push to; without one the items are removed directly, even if undo was
    // asked for.
    if (undo && s->getView()) {
        s->getView()->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(s, mine, QSet<QGraphicsItem*>()), true);
    } else {
        for (QGraphicsItem* item : qAsConst(mine))
            s->removeItem(item, true);
    }
}

void LmObjectCore::showFrame(QGraphicsItem* item)
{
    // The controls are created before they are shown, and the item is made visible in between. An
    // item without a delegate is left as it is, not even made visible.
    if (LmGraphicsItemDelegate* dg = getItemDelegate(item)) {
        dg->createControls();
        item->setVisible(true);
        dg->showControls();
    }
}

void LmObjectCore::showFrameItems(const QList<QGraphicsItem*>& items)
{
    Q_UNUSED(items)
}

void LmObjectCore::hideFrameItems()
{
    LmCoreGraphicsScene* s = scene();
    if (!s)
        return;
    const QList<QGraphicsItem*> items = s->boardItems();
    for (QGraphicsItem* item : items) {
        if (!ownsItemType(item->type()))
            continue;
        if (LmGraphicsItemDelegate* dg = getItemDelegate(item))
            dg->hideControls();
    }
}

bool LmObjectCore::isMainShowFrames() const
{
    return true;
}

LmGraphicsItemDelegate* LmObjectCore::getItemDelegate(QGraphicsItem* item)
{
    if (!item)
        return nullptr;
    // Plain graphics items that are not LmGraphicsItem have no delegate, so callers must expect
    // null.
    if (auto* g = dynamic_cast<LmGraphicsItem*>(item))
        return g->delegate();
    return nullptr;
}

void LmObjectCore::setStylus(int stylus)
{
    Q_UNUSED(stylus)
}

void LmObjectCore::exportScene(QList<QVariantMap>& items)
{
    LmCoreGraphicsScene* s = scene();
    if (!s)
        return;
    const QList<QGraphicsItem*> all = s->boardItems(Qt::AscendingOrder);
    for (QGraphicsItem* item : all) {
        if (!ownsItemType(item->type()))
            continue;
        QVariantMap data;
        if (auto* g = dynamic_cast<LmGraphicsItem*>(item))
            data = g->getBaseExportData();
        if (auto* lm = dynamic_cast<LmItem*>(item)) {
            const QVariantMap own = lm->exportItem();
            // The item's own values are put in last and win over the base data: a base value of 1
            // and an own value of 2 under the same key export as 2.
            for (auto it = own.constBegin(); it != own.constEnd(); ++it)
                data.insert(it.key(), it.value());
        }
        items << data;
    }
}

void LmObjectCore::importScene(const QList<QVariantMap>& items)
{
    Q_UNUSED(items)
}

void LmObjectCore::setEraseArea(const QPainterPath& area)
{
    Q_UNUSED(area)
}

void LmObjectCore::setEndErase() {}

void LmObjectCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    Q_UNUSED(doc)
    Q_UNUSED(element)
    Q_UNUSED(items)
}

void LmObjectCore::pasteItem(LmItem* source, QList<QGraphicsItem*>& items)
{
    if (!source)
        return;
    LmItem* copy = source->deepCopy();
    if (!copy)
        return;
    QGraphicsItem* item = copy->toGraphicsItem();
    if (!item) {
        // Nothing else holds the copy yet, so it has to be freed here when it has no graphics
        // item.
        delete copy;
        return;
    }
    // The copy needs an id of its own, since remoteRemoveItem finds items by uuid and would
    // otherwise confuse it with the source. The copy is only added to the list; putting it on a
    // scene is left to the caller.
    copy->setUuid(QUuid::createUuid());
    items << item;
}

QStringList LmObjectCore::getResourcesList()
{
    QStringList names;
    LmCoreGraphicsScene* s = scene();
    if (!s)
        return names;
    const QList<QGraphicsItem*> all = s->boardItems(Qt::AscendingOrder);
    for (QGraphicsItem* item : all) {
        if (!ownsItemType(item->type()))
            continue;
        // Names are appended as each item reports them, so a resource used by two items can be
        // listed twice.
        if (auto* lm = dynamic_cast<LmItem*>(item))
            names << lm->getResourceList();
    }
    return names;
}

// Lets exportSceneXml fill a temporary DOM section, then streams its attributes and children. The
// section's own start tag is not written here, so the caller must have opened the element and must
// close it afterwards.
void LmObjectCore::writeSceneXml(LmXmlWriter& writer, const QString& resDir)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    QDomElement section = doc.createElement(exportName());
    root.appendChild(section);
    // Set before the export, so exportSceneXml can still replace it.
    section.setAttribute(QStringLiteral("objectCoreOrder"), objectCoreOrder());
    exportSceneXml(&doc, &section, resDir);
    const QDomNamedNodeMap attributes = section.attributes();
    // Attributes go out before the children, because a stream writer cannot add them to a start
    // tag once content has followed.
    for (int i = 0; i < attributes.count(); ++i)
        writer.writeAttribute(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    for (QDomNode n = section.firstChild(); !n.isNull(); n = n.nextSibling())
        writer.writeDomNode(n);
}

void LmObjectCore::readSceneXml(LmXmlReader& reader, const QString& resDir)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    QDomElement section = reader.readDomElement(doc);
    root.appendChild(section);
    // After a read error the section may be incomplete, so it is not imported even in part.
    if (!reader.hasError())
        importSceneXml(&doc, &section, resDir);
}

LmCoreGraphicsScene* LmObjectCore::scene() const
{
    return d_objectcore->scene.data();
}

void LmObjectCore::setItemTypeList(const QList<int>& types)
{
    d_objectcore->itemTypes = types;
}

QList<int> LmObjectCore::itemTypeList() const
{
    return d_objectcore->itemTypes;
}

bool LmObjectCore::ownsItemType(int type) const
{
    return d_objectcore->itemTypes.contains(type);
}

void LmObjectCore::setSurportTypeList(const QList<int>& styluses)
{
    d_objectcore->styluses = styluses;
}

QList<int> LmObjectCore::surportTypeList() const
{
    return d_objectcore->styluses;
}

// Takes the order from the Qt property of the same name when the concrete core is also a QObject.
// A missing property or one that is no number gives 0: "3" converts to 3, "abc" falls back to 0.
int LmObjectCore::objectCoreOrder() const
{
    const QObject* object = dynamic_cast<const QObject*>(this);
    if (!object)
        return 0;
    bool ok = false;
    const int order = object->property("objectCoreOrder").toInt(&ok);
    return ok ? order : 0;
}

// Only forgets the scene and does not call unregisterObjectCore, unlike currentSceneChanged with
// null. After this the destructor has no scene to unregister from.
void LmObjectCore::detachScene()
{
    d_objectcore->scene = nullptr;
}
