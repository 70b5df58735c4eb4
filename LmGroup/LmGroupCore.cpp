/*
 * Creates, shows, saves and restores the groups of one scene. Showing a frame builds the group's
 * controls and adds one ungroup button, which asks the view to ungroup. Export and import go
 * through the page's group section; elements beyond the page limit are handed to the scene on
 * import and written back on export.
 */
#include "LmGroupCore.h"

#include "LmGroupItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmDelegateButton.h"
#include "LmGraphicsView.h"
#include "LmGraphicsItemDelegate.h"
#include "LmPageCoreXml.h"

#include <QDomDocument>
#include <QPointer>

namespace {
constexpr int kMaxGroupsPerPage = 20000;
}

LmGroupCore::LmGroupCore(LmCoreGraphicsScene* scene, LmGroupImpl* impl) : QObject(scene), m_impl(impl)
{
    setItemTypeList({LmGroupItem::Type});
    setProperty("objectCoreOrder", 10);
}

LmGroupCore::~LmGroupCore() = default;

void LmGroupCore::showFrame(QGraphicsItem* item)
{
    LmGroupItem* group = LmGroupItem::fromItem(item);
    if (!group || !group->delegate())
        return;
    LmGraphicsItemDelegate* delegate = group->delegate();
    // The order matters: addUngroupButton returns early while the delegate has no frame, so the
    // controls are created first.
    delegate->createControls();
    addUngroupButton(group);
    group->setVisible(true);
    group->delegate()->showControls();
}

void LmGroupCore::addUngroupButton(LmGroupItem* group)
{
    LmGraphicsItemDelegate* delegate = group->delegate();
    if (!delegate->frame())
        return;
    const QList<LmDelegateButton*> buttons = delegate->buttons();
    // showFrame can run many times for one group; the object name marks the button that is already
    // there.
    for (LmDelegateButton* b : buttons) {
        if (b->objectName() == QLatin1String("ungroup"))
            return;
    }
    auto* b = new LmDelegateButton(QStringLiteral(":/LmGraphicsCore/res/ungroup.svg"), group, nullptr,
                                   Qt::TopLeftSection);
    b->setObjectName(QStringLiteral("ungroup"));
    QPointer<LmGroupItem> guard(group);
    // Ungrouping can remove the group and this button with it, so the call is queued until the
    // click has been handled. The guard turns null if the group is deleted meanwhile.
    connect(b, &LmDelegateButton::clicked, this, [guard]() {
        auto* scene = guard ? qobject_cast<LmCoreGraphicsScene*>(guard->QGraphicsItemGroup::scene()) : nullptr;
        if (scene && scene->getView())
            scene->getView()->requestGrouping(false);
    }, Qt::QueuedConnection);
    delegate->addButton(b);
}

LmGraphicsItemDelegate* LmGroupCore::getItemDelegate(QGraphicsItem* item)
{
    LmGroupItem* group = LmGroupItem::fromItem(item);
    return group ? group->delegate() : nullptr;
}

QString LmGroupCore::exportName() const
{
    return QLatin1String(LmItemKind::GroupSection);
}

void LmGroupCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!doc || !section)
        return;
    // A group writes its own element (and nested groups come first: they
    // stack above the group that holds them).
    for (LmItem* group : LmPageCoreXml::itemsOfType(scene(), LmGroupItem::Type))
        group->exportItemXml(doc, section, resDir);
    // Groups past what a page shows go back as they came.
    LmPageCoreXml::exportKept(scene(), doc, section);
}

void LmGroupCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* s = scene();
    if (!s)
        return;
    // A group joins the page before it reads itself: it finds its members,
    // and the groups nested in it, among the page's items.
    QList<QDomElement> elements = LmPageCoreXml::elements(section, QLatin1String(LmItemKind::GroupElement));
    if (elements.size() > kMaxGroupsPerPage) {
        // Only the surplus is kept aside: of 20005 elements the last 5 go to the scene as XML and
        // the first 20000 become items.
        s->keepSectionElements(section->tagName(), elements.mid(kMaxGroupsPerPage));
        elements = elements.mid(0, kMaxGroupsPerPage);
    }
    for (QDomElement e : elements) {
        auto* group = new LmGroupItem;
        s->addItem(group);
        group->importItemXml(doc, &e, resDir);
    }
}

void LmGroupCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    // The pasted group is not added to a scene here; it reaches the caller only through items.
    auto* group = new LmGroupItem;
    group->importPasteInfo(doc, element);
    items << group;
}
