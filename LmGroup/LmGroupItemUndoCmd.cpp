/*
 * Joins items to a group, or dissolves groups, as one undoable step. addMembers() serves both the
 * redo of grouping and the undo of ungrouping, and derives the group's flags and stacking value
 * from the members. When dissolving, redo() records each group's children in m_membersByGroup, and
 * undo() rebuilds the groups from that record, so redo() has to run first.
 */
#include "LmGroupItemUndoCmd.h"

#include "LmGroupItem.h"

#include "LmGraphicsItemDelegate.h"

#include <QGraphicsItemGroup>
#include <QLineF>
#include <cmath>

LmGroupItemUndoCmd::LmGroupItemUndoCmd(LmCoreGraphicsScene* scene, QGraphicsItem* group, const QList<QGraphicsItem*>& items)
    : LmGraphicsBaseItemUndoCommand(scene, nullptr, group), m_isGroup(true), m_items(items)
{
    m_group = dynamic_cast<QGraphicsItemGroup*>(group);
}

LmGroupItemUndoCmd::LmGroupItemUndoCmd(LmCoreGraphicsScene* scene, const QSet<QGraphicsItem*>& groups)
    : LmGraphicsBaseItemUndoCommand(scene, groups, QSet<QGraphicsItem*>()), m_isGroup(false)
{
    for (QGraphicsItem* item : groups) {
        if (dynamic_cast<QGraphicsItemGroup*>(item))
            m_groups << item;
    }
}

LmGroupItemUndoCmd::~LmGroupItemUndoCmd() = default;

void LmGroupItemUndoCmd::addMembers(QGraphicsItemGroup* group, const QList<QGraphicsItem*>& members)
{
    auto* lmGroup = dynamic_cast<LmGroupItem*>(group);
    if (!lmGroup)
        return;
    bool rotated = false;
    bool joined = false;
    double maxZ = 0.0;
    int flags = 0xffff;
    for (QGraphicsItem* member : members) {
        auto* g = dynamic_cast<LmGraphicsItem*>(member);
        if (!g || member == group)
            continue;
        member->setSelected(false);
        lmGroup->addToGroup(member);
        joined = true;
        maxZ = qMax(maxZ, member->zValue());
        // The group keeps only flags that all joined members share: 0x18 and 0x08 leave 0x08. A
        // member without a delegate gives 0 and clears them all.
        const int t = g->delegate() ? g->delegate()->lmflags() : 0;
        const QRectF r = member->boundingRect();
        const QLineF top(member->mapToScene(r.topLeft()), member->mapToScene(r.topRight()));
        // A top edge that is not level in the scene counts as rotated, and so does one that points
        // backwards at 180 degrees.
        if ((t & 0x400) || std::fabs(top.angle()) > 1e-12)
            rotated = true;
        for (int key : {28, 31, 22, 18}) {
            const bool groupValue = lmGroup->data(key).toBool();
            const QVariant memberValue = member->data(key);
            // A value the member never set counts as true. One false member turns the group's
            // value off, and nothing here turns it on again.
            const bool memberTrue = !memberValue.isValid() || memberValue.toBool();
            lmGroup->setData(key, groupValue && memberTrue);
        }
        flags &= t;
    }
    // One rotated member is enough: shared flags of 0x1c become 0x404.
    if (joined && rotated)
        flags = (flags & ~(0x08 | 0x10)) | 0x400;
    if (lmGroup->delegate())
        lmGroup->delegate()->setLmFlags(flags);
    // The search starts at 0, so members at -3 and -1 give 0, while 2 and 5 give 5.
    lmGroup->setZValue(maxZ);
}

void LmGroupItemUndoCmd::redo()
{
    if (m_isGroup) {
        addMembers(m_group, m_items);
    } else {
        for (QGraphicsItem* item : qAsConst(m_groups)) {
            auto* group = static_cast<QGraphicsItemGroup*>(dynamic_cast<QGraphicsItemGroup*>(item));
            if (!group)
                continue;
            const QList<QGraphicsItem*> children = group->childItems();
            for (QGraphicsItem* child : children) {
                group->removeFromGroup(child);
                // Done after the removal, because inside the group Qt would pass the call to the
                // group itself.
                child->setSelected(group->isSelected());
            }
            m_membersByGroup.insert(item, children);
        }
    }
    LmGraphicsBaseItemUndoCommand::redo();
}

void LmGroupItemUndoCmd::undo()
{
    if (m_isGroup) {
        if (m_group) {
            for (QGraphicsItem* item : qAsConst(m_items)) {
                // Items that addMembers() passed over are not children of the group and stay
                // untouched.
                if (item->parentItem() == m_group)
                    m_group->removeFromGroup(item);
            }
        }
        LmGraphicsBaseItemUndoCommand::undo();
    } else {
        // The groups come back first, so that their members stay on the page.
        LmGraphicsBaseItemUndoCommand::undo();
        for (auto it = m_membersByGroup.constBegin(); it != m_membersByGroup.constEnd(); ++it)
            addMembers(dynamic_cast<QGraphicsItemGroup*>(it.key()), it.value());
    }
}
