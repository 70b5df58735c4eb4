/*
 * Connects web sketchpad items to the page they lie on. Frame and delegate requests check the
 * item's type first and then go to the item's delegate. Scene XML is passed to the LmPageCoreXml
 * helpers with this item type, and pasted elements leave through sigPasteItem for a connected slot
 * to turn into items.
 */
#include "LmWebSketchpadCore.h"

#include "LmGraphicsWebSketchpadItem.h"
#include "LmPageCoreXml.h"
#include "LmWebSketchpadLog.h"

LmWebSketchpadCore::LmWebSketchpadCore(QObject* parent) : QObject(parent)
{
    setItemTypeList({LmItemKind::WebSketchpad});
}

LmWebSketchpadCore::~LmWebSketchpadCore() = default;

// The input methods answer true without touching the scene.
bool LmWebSketchpadCore::inputDevicePress(int, const QPointF&, const double&)
{
    return true;
}

bool LmWebSketchpadCore::inputDevicePress(const QPointF&, const double&)
{
    qCDebug(lmSketchpadLog) << "inputDevicePress functionItem=============";
    return true;
}

bool LmWebSketchpadCore::inputDeviceMove(int, const QPointF&, const double&)
{
    return true;
}

bool LmWebSketchpadCore::inputDeviceMove(const QPointF&, const double&)
{
    return true;
}

bool LmWebSketchpadCore::inputDeviceRelease(int)
{
    return true;
}

bool LmWebSketchpadCore::inputDeviceRelease()
{
    return true;
}

// The type check makes the static_cast valid. The controls are created before the item is made
// visible and shown after it; an item without a delegate is left as it is.
void LmWebSketchpadCore::showFrame(QGraphicsItem* item)
{
    if (!item || item->type() != LmItemKind::WebSketchpad)
        return;
    auto* sketchpad = static_cast<LmGraphicsWebSketchpadItem*>(item);
    if (LmGraphicsItemDelegate* delegate = sketchpad->delegate()) {
        delegate->createControls();
        item->setVisible(true);
        delegate->showControls();
    }
}

void LmWebSketchpadCore::showFrameItems(const QList<QGraphicsItem*>&) {}

void LmWebSketchpadCore::exportScene(QList<QVariantMap>&) {}

void LmWebSketchpadCore::importScene(const QList<QVariantMap>&) {}

LmGraphicsItemDelegate* LmWebSketchpadCore::getItemDelegate(QGraphicsItem* item)
{
    if (!item || item->type() != LmItemKind::WebSketchpad)
        return nullptr;
    return static_cast<LmGraphicsWebSketchpadItem*>(item)->delegate();
}

QString LmWebSketchpadCore::exportName() const
{
    return QLatin1String(LmItemKind::WebSketchpadSection);
}

// The items are asked for in descending order, which in Qt's scene queries means topmost first.
void LmWebSketchpadCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmPageCoreXml::exportItems(doc, section, resDir,
                               LmPageCoreXml::itemsOfType(scene(), LmItemKind::WebSketchpad, Qt::DescendingOrder));
}

void LmWebSketchpadCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmPageCoreXml::importItems<LmGraphicsWebSketchpadItem>(scene(), doc, section, resDir,
                                                           QLatin1String(LmItemKind::WebSketchpadElement));
}

// A null element is dropped here, so slots do not have to expect one. They append what they make
// to the caller's list.
void LmWebSketchpadCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    if (!element.isNull())
        emit sigPasteItem(doc, element, items);
}
