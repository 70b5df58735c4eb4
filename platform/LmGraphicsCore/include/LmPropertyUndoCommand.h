#ifndef LMPROPERTYUNDOCOMMAND_H
#define LMPROPERTYUNDOCOMMAND_H

#include "LmUndoCommand.h"

#include <QVariant>

class LmItem;
class LmPropertyBase;
class LmPropertyUndoCommandPrivate;

// One property change of one item (LmItem::setLmProperty), optionally shown again
// in a property panel. With skipFirstRedo the change was applied before the push.
class LMGRAPHICSCORE_EXPORT LmPropertyUndoCommand : public LmUndoCommand
{
public:
    LmPropertyUndoCommand(LmItem* item, const int& propertyId, const QVariant& oldValue,
                          const QVariant& newValue, LmPropertyBase* panel = nullptr,
                          bool skipFirstRedo = false, QUndoCommand* parent = nullptr);
    ~LmPropertyUndoCommand() override;

    int getType() const override;
    void redo() override;
    void undo() override;

    LmItem* item() const;
    int propertyId() const;
    QVariant oldValue() const;
    QVariant newValue() const;

private:
    QScopedPointer<LmPropertyUndoCommandPrivate> d;
};

#endif // LMPROPERTYUNDOCOMMAND_H
