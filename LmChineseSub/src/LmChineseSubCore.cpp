/*
 * Saves, loads and frames the Chinese subject's items on one page. The core hands each export or
 * import to its two exporters, characters first and then pinyin, and each deals only with its own
 * item type in the shared section. The exporters work on the scene last given to
 * currentSceneChanged, so that call has to come before any reading or writing. Pasted elements are
 * not built here but passed on through a signal.
 */
#include "LmChineseSubCore.h"

#include "LmChineseKinds.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsHanziItem.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsPinyinItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmMainController.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsScene>

namespace {
// The gate for showFrame and getItemDelegate: items of other subjects on the same page are left
// alone.
bool isSubjectType(int type)
{
    return type == LmChineseKind::Hanzi || type == LmChineseKind::Pinyin;
}
} // namespace

// A null scene is ignored, so the exporter keeps the page it already had.
void LmChineseObject::setScene(QGraphicsScene* scene)
{
    if (scene)
        m_scene = scene;
}

void LmChineseObject::exportSceneItems(QDomDocument*, QDomElement*, const QString&) {}

void LmChineseObject::importSceneItems(QDomDocument*, QDomElement*, const QString&) {}

namespace {
// Without a scene, document or section nothing is written, which covers an exporter that has not
// been given its page yet.
void exportKind(QGraphicsScene* scene, int type, QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene || !doc || !section)
        return;
    LmPageCoreXml::exportItems(doc, section, resDir, LmPageCoreXml::itemsOfType(scene, type, Qt::DescendingOrder));
}

// Reads every element named tag of section with a new Item and puts it on
// the page.
template <class Item>
void importKind(QGraphicsScene* scene, const char* tag, QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene || !section)
        return;
    // QGraphicsScene::addItem is not virtual, so the item is added through the page's own type
    // where the cast succeeds; any addItem declared by the page class would be bypassed through
    // the base pointer.
    auto* page = dynamic_cast<LmCoreGraphicsScene*>(scene);
    const QString name = QLatin1String(tag);
    for (QDomElement e = section->firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name)) {
        auto* item = new Item(nullptr);
        // The item is filled from its element before it joins the scene, so the page never holds a
        // half-read one.
        item->importItemXml(doc, &e, resDir);
        if (page)
            page->addItem(item);
        else
            scene->addItem(item);
        LmPageCoreXml::noteRead(item, resDir);
    }
}
} // namespace

void LmPinyinObject::exportSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    exportKind(scene(), LmChineseKind::Pinyin, doc, section, resDir);
}

// Reads every pinyin element with no upper bound, unlike the character items below.
void LmPinyinObject::importSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    importKind<LmGraphicsPinyinItem>(scene(), LmChineseKind::PinyinElement, doc, section, resDir);
}

void LmHanziObject::exportSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    exportKind(scene(), LmChineseKind::Hanzi, doc, section, resDir);
}

void LmHanziObject::importSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    // Every character is a cell of its own with its drawing and buttons: a
    // page shows a bounded number of items, the rest is kept unread and
    // written back.
    const int bound = int(LmMainController::getInstance()->limitSetting(
        QStringLiteral("document"), QLatin1String(LmChineseKind::MaxHanziKey), LmChineseKind::DefaultMaxHanzi));
    LmPageCoreXml::importItems<LmGraphicsHanziItem>(dynamic_cast<LmCoreGraphicsScene*>(scene()), doc, section, resDir,
                                                    QLatin1String(LmChineseKind::HanziElement), bound);
}

LmChineseSubCore::LmChineseSubCore(QObject* parent) : QObject(parent)
{
    setSurportTypeList({3});
    setItemTypeList({LmChineseKind::Hanzi, LmChineseKind::Pinyin});
    // This order is the order of writing and reading: characters, then pinyin.
    m_exporters << new LmHanziObject(this) << new LmPinyinObject(this);
}

LmChineseSubCore::~LmChineseSubCore() = default;

// The base class and both exporters each hold the scene, so all of them have to be told.
void LmChineseSubCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    LmObjectCore::currentSceneChanged(scene);
    for (LmChineseObject* o : qAsConst(m_exporters))
        o->setScene(scene);
}

bool LmChineseSubCore::inputDevicePress(int, const QPointF&, const double&) { return true; }
bool LmChineseSubCore::inputDevicePress(const QPointF&, const double&) { return true; }
bool LmChineseSubCore::inputDeviceMove(int, const QPointF&, const double&) { return true; }
bool LmChineseSubCore::inputDeviceMove(const QPointF&, const double&) { return true; }
bool LmChineseSubCore::inputDeviceRelease(int) { return true; }
bool LmChineseSubCore::inputDeviceRelease() { return true; }

// Does nothing for a null item, another subject's item or one without a delegate. The controls are
// created before they are shown, and the item is made visible in between.
void LmChineseSubCore::showFrame(QGraphicsItem* item)
{
    if (!item || !isSubjectType(item->type()))
        return;
    LmGraphicsItemDelegate* dg = getItemDelegate(item);
    if (!dg)
        return;
    dg->createControls();
    item->setVisible(true);
    dg->showControls();
}

void LmChineseSubCore::showFrameItems(const QList<QGraphicsItem*>&) {}

LmGraphicsItemDelegate* LmChineseSubCore::getItemDelegate(QGraphicsItem* item)
{
    if (!item || !isSubjectType(item->type()))
        return nullptr;
    // The type id alone does not give access to the delegate; an item that is not an
    // LmGraphicsItem yields null, which callers have to check.
    auto* g = dynamic_cast<LmGraphicsItem*>(item);
    return g ? g->delegate() : nullptr;
}

QString LmChineseSubCore::exportName() const
{
    return QString::fromLatin1(LmChineseKind::Section);
}

void LmChineseSubCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmChineseObject* o : qAsConst(m_exporters))
        o->exportSceneItems(doc, section, resDir);
    // Writes back the elements that the bounded import left unread. Without this step, saving a
    // page with more characters than the bound would lose the rest.
    LmPageCoreXml::exportKept(scene(), doc, section);
}

void LmChineseSubCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmChineseObject* o : qAsConst(m_exporters))
        o->importSceneItems(doc, section, resDir);
}

void LmChineseSubCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    // The receiver fills items through the reference, so the connection has to be direct: the list
    // must be complete when emit returns. With no receiver connected it comes back unchanged.
    if (!element.isNull())
        emit sigPasteItem(doc, element, items);
}
