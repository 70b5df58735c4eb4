#ifndef EFFECTCOMMANDS_H
#define EFFECTCOMMANDS_H

// The undo steps of effect editing. Each records the page it was made on
// (LmUndoCommand::lmScene): undo and redo write into that page whatever page
// is current, and do nothing once the page is gone.

#include "ItemEffectTypes.h"
#include "LmUndoCommand.h"

#include <QStringList>

class LmGraphicsScene;

// The records of any number of items before and after a change.
class EffectDataChangeCmd : public LmUndoCommand
{
public:
    EffectDataChangeCmd(const QList<ItemEffectEntry>& before, const QList<ItemEffectEntry>& after,
                        const QStringList& orderBefore, LmGraphicsScene* page);
    void undo() override;
    void redo() override;

private:
    QList<ItemEffectEntry> m_before;
    QList<ItemEffectEntry> m_after;
    QStringList m_orderBefore;
};

// One effect's record with the page's playing order before and after.
class EffectOrderChangeCmd : public LmUndoCommand
{
public:
    EffectOrderChangeCmd(const QString& effectId, const QVariantHash& before, const QStringList& orderBefore,
                         const QVariantHash& after, const QStringList& orderAfter, LmGraphicsScene* page);
    void undo() override;
    void redo() override;

private:
    QString m_id;
    QVariantHash m_before;
    QStringList m_orderBefore;
    QVariantHash m_after;
    QStringList m_orderAfter;
};

#endif // EFFECTCOMMANDS_H
