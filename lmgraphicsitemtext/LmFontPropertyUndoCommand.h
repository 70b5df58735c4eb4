#ifndef LMFONTPROPERTYUNDOCOMMAND_H
#define LMFONTPROPERTYUNDOCOMMAND_H

#include "LmUndoCommand.h"

#include <QPointer>
#include <QVariant>

class LmItem;
class LmPropertyBase;

// One property change of one text box made from the property panel. Undo and
// redo restore the whole text state (snapshots before and after) and show the
// value in the panel again. The change is applied before the push, so the
// first redo does nothing.
class LmFontPropertyUndoCommand : public LmUndoCommand
{
public:
    LmFontPropertyUndoCommand(LmItem* item, LmPropertyBase* panel, const QVariant& oldState, const QVariant& newState,
                              const int& propertyId, const QVariant& oldValue, const QVariant& newValue);
    ~LmFontPropertyUndoCommand() override;

    void redo() override;
    void undo() override;

    int propertyId() const { return m_propertyId; }

private:
    LmItem* liveItem() const;

    QPointer<QObject> m_itemObject; // the item as a QObject, to notice its deletion
    LmItem* m_item = nullptr;
    bool m_guarded = false;
    QPointer<LmPropertyBase> m_panel;
    QVariant m_oldState;
    QVariant m_newState;
    int m_propertyId = -1;
    QVariant m_oldValue;
    QVariant m_newValue;
    bool m_skipFirstRedo = true;
};

#endif // LMFONTPROPERTYUNDOCOMMAND_H
