#include "LmGroupCore.h"

#include "LmGroupItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"

#include <QDomDocument>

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
    group->delegate()->createControls();
    group->setVisible(true);
    group->delegate()->showControls();
}

LmGraphicsItemDelegate* LmGroupCore::getItemDelegate(QGraphicsItem* item)
{
    LmGroupItem* group = LmGroupItem::fromItem(item);
    return group ? group->delegate() : nullptr;
}

QString LmGroupCore::exportName() const
{
    return QStringLiteral("group");
}

void LmGroupCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* s = scene();
    if (!s || !doc || !section)
        return;
    const QList<QGraphicsItem*> all = s->items(Qt::DescendingOrder);
    for (QGraphicsItem* item : all) {
        if (LmGroupItem* group = LmGroupItem::fromItem(item))
            group->exportItemXml(doc, section, resDir);
    }
}

void LmGroupCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* s = scene();
    if (!s || !section || section->isNull())
        return;
    int count = 0;
    for (QDomElement e = section->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QLatin1String("GroupItem"))
            continue;
        if (++count > kMaxGroupsPerPage) {
            qWarning() << "LmGroupCore: too many groups in the page, the rest is skipped";
            break;
        }
        auto* group = new LmGroupItem;
        s->addItem(group);
        group->importItemXml(doc, &e, resDir);
    }
}

void LmGroupCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    auto* group = new LmGroupItem;
    group->importPasteInfo(doc, element);
    items << group;
}
