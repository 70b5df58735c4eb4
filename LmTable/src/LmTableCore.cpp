/*
 * Links the tables of one page to the scene framework. It claims the table item type, hands out
 * each table's delegate, and leaves the work on the page's XML to the shared helpers, with the
 * scene as the source and target. Pasting is passed on by signal, and the receiver creates the
 * item.
 */
#include "LmTableCore.h"

#include "LmTableGlobal.h"
#include "LmTableItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItemKinds.h"
#include "LmMainController.h"
#include "LmPageCoreXml.h"

namespace {

// Null for a null item or another kind. The type id is checked first, and the cast then guards
// against an item of another class with the same id.
LmGraphicsItemDelegate* tableDelegate(QGraphicsItem* item)
{
    if (!item || item->type() != LmTable::ItemType)
        return nullptr;
    auto* table = dynamic_cast<LmTableItem*>(item);
    return table ? table->delegate() : nullptr;
}

} // namespace

LmTableCore::LmTableCore(QObject* parent) : QObject(parent)
{
    setItemTypeList({LmTable::ItemType});
}

LmTableCore::~LmTableCore() = default;

// The six input handlers take no action and answer true.
bool LmTableCore::inputDevicePress(int, const QPointF&, const double&) { return true; }
bool LmTableCore::inputDevicePress(const QPointF&, const double&) { return true; }
bool LmTableCore::inputDeviceMove(int, const QPointF&, const double&) { return true; }
bool LmTableCore::inputDeviceMove(const QPointF&, const double&) { return true; }
bool LmTableCore::inputDeviceRelease(int) { return true; }
bool LmTableCore::inputDeviceRelease() { return true; }

void LmTableCore::showFrame(QGraphicsItem* item)
{
    LmGraphicsItemDelegate* dg = tableDelegate(item);
    if (!dg)
        return;
    // The controls are created before they are shown, and a hidden table is made visible in
    // between.
    dg->createControls();
    item->setVisible(true);
    dg->showControls();
}

void LmTableCore::showFrameItems(const QList<QGraphicsItem*>&)
{
}

LmGraphicsItemDelegate* LmTableCore::getItemDelegate(QGraphicsItem* item)
{
    return tableDelegate(item);
}

// The variant maps are left untouched in both directions; tables are stored through the XML pair
// below.
void LmTableCore::exportScene(QList<QVariantMap>&)
{
}

void LmTableCore::importScene(const QList<QVariantMap>&)
{
}

QString LmTableCore::exportName() const
{
    return QString::fromLatin1(LmTable::Section);
}

void LmTableCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !doc || !section)
        return;
    LmPageCoreXml::exportItems(scene(), doc, section, resDir, LmPageCoreXml::itemsOfType(scene(), LmTable::ItemType));
}

void LmTableCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    // Reads the limit on each import, so a changed setting applies to the next page read.
    // DefaultMaxTables is passed as the default.
    const int bound = int(LmMainController::getInstance()->limitSetting(
        QStringLiteral("document"), QLatin1String(LmTable::MaxTablesKey), LmTable::DefaultMaxTables));
    LmPageCoreXml::importItems<LmTableItem>(scene(), doc, section, resDir, QString::fromLatin1(LmTable::Element),
                                            bound);
}

void LmTableCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    if (element.isNull())
        return;
    // The list goes by reference, so a directly connected receiver has added its items by the time
    // this returns.
    emit sigPasteItem(doc, element, items);
}
