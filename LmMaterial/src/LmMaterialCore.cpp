/*
 * Looks after the material items of one page, telling them apart from other items by type number.
 * Saving walks the scene and hands the material items to the shared exporter; loading picks a
 * class by element name, lets the item read itself and only then adds it to the page. Pasting
 * picks the class by type number instead, and inserting from files goes through the view's undo
 * commands. The type numbers and element names used here must stay in step with the item classes,
 * or a saved item will not be read back.
 */
#include "LmMaterialCore.h"

#include "LmGraphicsAudioItem.h"
#include "LmGraphicsImageItem.h"
#include "LmGraphicsVideoItem.h"
#include "LmMaterialResource.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"
#include "LmMainController.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"
#include "LmScenario.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QSet>

namespace {

// Element read as a picture besides "pixItem" (never written).
const QString kSvgElement = QStringLiteral("svgItem");
// Offset of each further picture put on the board together.
constexpr qreal kPlacementStep = 20;

} // namespace

LmMaterialCore::LmMaterialCore(QObject* parent) : QObject(parent)
{
    // Registers the same list that isMaterialType tests, so the types the core claims and the
    // types it exports cannot drift apart.
    setItemTypeList(materialTypes());
}

LmMaterialCore::~LmMaterialCore() = default;

QList<int> LmMaterialCore::materialTypes()
{
    return {LmItemKind::Picture, PictureAliasType, VideoType, AudioType};
}

// A picture may carry either of two type numbers, so compare through this method rather than with
// one number.
bool LmMaterialCore::isPictureType(int type)
{
    return type == LmItemKind::Picture || type == PictureAliasType;
}

bool LmMaterialCore::isMaterialType(int type)
{
    return materialTypes().contains(type);
}

// The six input handlers ignore their arguments and keep no state; the constant answer is all they
// do.
bool LmMaterialCore::inputDevicePress(int, const QPointF&, const double&) { return true; }
bool LmMaterialCore::inputDevicePress(const QPointF&, const double&) { return true; }
bool LmMaterialCore::inputDeviceMove(int, const QPointF&, const double&) { return true; }
bool LmMaterialCore::inputDeviceMove(const QPointF&, const double&) { return true; }
bool LmMaterialCore::inputDeviceRelease(int) { return true; }
bool LmMaterialCore::inputDeviceRelease() { return true; }

void LmMaterialCore::showFrame(QGraphicsItem* item)
{
    LmGraphicsItemDelegate* dg = getItemDelegate(item);
    if (!dg)
        return;
    // The controls are created before the item is made visible and shown after it. An item without
    // a delegate is left untouched, its visibility included.
    dg->createControls();
    item->setVisible(true);
    dg->showControls();
}

void LmMaterialCore::showFrameItems(const QList<QGraphicsItem*>& items)
{
    Q_UNUSED(items)
}

// Null for a null item, for a type of another plug-in and for an item that is no LmGraphicsItem,
// so test the result as showFrame does.
LmGraphicsItemDelegate* LmMaterialCore::getItemDelegate(QGraphicsItem* item)
{
    if (!item || !isMaterialType(item->type()))
        return nullptr;
    auto* board = dynamic_cast<LmGraphicsItem*>(item);
    return board ? board->delegate() : nullptr;
}

QString LmMaterialCore::exportName() const
{
    return QLatin1String(LmItemKind::MaterialSection);
}

void LmMaterialCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!doc || !section || !scene())
        return;
    QList<LmItem*> items;
    const QList<QGraphicsItem*> all = scene()->items(Qt::DescendingOrder);
    for (QGraphicsItem* item : all) {
        if (!isMaterialType(item->type()))
            continue;
        // The cast crosses from the QGraphicsItem side of the object to its LmItem side; an item
        // without that side is left out.
        if (auto* lm = dynamic_cast<LmItem*>(item))
            items << lm;
    }
    LmPageCoreXml::exportItems(doc, section, resDir, items);
}

void LmMaterialCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* page = scene();
    if (!doc || !section || !page)
        return;
    for (QDomElement e = section->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // An element with another name is skipped and does not stop the reading of its siblings.
        const QString tag = e.tagName();
        QGraphicsItem* item = nullptr;
        if (tag == QLatin1String(LmItemKind::PictureElement) || tag == kSvgElement)
            item = new LmGraphicsImageItem;
        else if (tag == QLatin1String("videoItem"))
            item = new LmGraphicsVideoItem;
        else if (tag == QLatin1String("audioItem"))
            item = new LmGraphicsAudioItem;
        else
            continue;
        // The cast is not tested, so each class created above must derive from LmItem. The item
        // reads its content first and is complete when the page takes it over.
        dynamic_cast<LmItem*>(item)->importItemXml(doc, &e, resDir);
        page->addItem(item);
    }
}

void LmMaterialCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    if (LmMainController::getInstance()->getScenarioType() != LmScenarioPrepare)
        return;
    // The type is a child element of the copied item, or (the board's own
    // copies) its attribute.
    QString text = LmQtConvert::readDomString(element, QStringLiteral("itemType"));
    if (text.isEmpty())
        text = element.attribute(QStringLiteral("itemType"));
    LmItem* item = nullptr;
    switch (text.toInt(nullptr, 10)) {
    case LmItemKind::Picture: item = new LmGraphicsImageItem; break;
    case AudioType: item = new LmGraphicsAudioItem; break;
    case VideoType: item = new LmGraphicsVideoItem; break;
    default: return;
    }
    // The item is only filled and handed back through items; nothing here puts it on a page.
    item->importPasteInfo(doc, element);
    items.append(item->toGraphicsItem());
}

QList<LmGraphicsImageItem*> LmMaterialCore::insertPictures(const QStringList& files, const QPointF& pos,
                                                           const QSize& size)
{
    QList<LmGraphicsImageItem*> added;
    LmCoreGraphicsScene* page = scene();
    LmGraphicsView* view = page ? page->getView() : nullptr;
    if (!view)
        return added;
    QStringList refused;
    for (const QString& file : files) {
        auto* item = new LmGraphicsImageItem;
        QString why;
        // Zero or less means the file was refused, with the reason in why. The item has no owner
        // yet, so it is deleted here.
        if (item->setImage(file, size.width(), size.height(), &why) <= 0) {
            qCWarning(lmMaterialLog) << "picture refused:" << file << why;
            refused << QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), why);
            delete item;
            continue;
        }
        // The offset counts pictures added, not files, so a refusal leaves no gap: from (0, 0),
        // with the second of three files refused, the pictures land at (0, 0) and (20, 20).
        item->setPos(pos + QPointF(kPlacementStep, kPlacementStep) * added.size());
        added << item;
    }
    if (!refused.isEmpty())
        LmMainController::getInstance()->showLmToast(refused.join(QLatin1Char('\n')));
    // With nothing added no command is pushed, which keeps an empty step out of the undo history.
    if (added.isEmpty())
        return added;
    const QSet<QGraphicsItem*> items(added.begin(), added.end());
    auto* command = new LmGraphicsBaseItemUndoCommand(page, QSet<QGraphicsItem*>(), items);
    command->setText(QStringLiteral("MaterialAddImages"));
    view->pushUndoCommand(command, true);
    return added;
}
