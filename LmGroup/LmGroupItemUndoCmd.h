#ifndef LMGROUPITEMUNDOCMD_H
#define LMGROUPITEMUNDOCMD_H

#include "LmGraphicsBaseItemUndoCommand.h"

#include <QHash>
#include <QList>
#include <QSet>

class QGraphicsItem;
class QGraphicsItemGroup;

// Grouping (a new group enters the page with its members) or ungrouping (the
// groups leave the page, their members stay) as one undo step.
class LmGroupItemUndoCmd : public LmGraphicsBaseItemUndoCommand
{
public:
    LmGroupItemUndoCmd(LmCoreGraphicsScene* scene, QGraphicsItem* group, const QList<QGraphicsItem*>& items);
    LmGroupItemUndoCmd(LmCoreGraphicsScene* scene, const QSet<QGraphicsItem*>& groups);
    ~LmGroupItemUndoCmd() override;

    void redo() override;
    void undo() override;

    bool isGroup() const { return m_isGroup; }

    // Joins members to a group item: z value, flag word and the attributes a
    // group takes over from its members follow the members.
    static void addMembers(QGraphicsItemGroup* group, const QList<QGraphicsItem*>& members);

private:
    bool m_isGroup = false;
    QGraphicsItemGroup* m_group = nullptr;
    QList<QGraphicsItem*> m_items;
    QList<QGraphicsItem*> m_groups;
    QHash<QGraphicsItem*, QList<QGraphicsItem*>> m_membersByGroup;
};

#endif // LMGROUPITEMUNDOCMD_H
