/*
 * Applies a text change backwards or forwards in a fixed order: base class, then the item, then
 * the panel. Either target may have vanished while the command waited on the stack, so both are
 * checked at each call.
 */
#include "LmFontPropertyUndoCommand.h"

#include "LmCommonGlobal.h"
#include "LmItem.h"
#include "LmPropertyBase.h"

LmFontPropertyUndoCommand::LmFontPropertyUndoCommand(LmItem* item, LmPropertyBase* panel, const QVariant& oldState,
                                                     const QVariant& newState, const int& propertyId,
                                                     const QVariant& oldValue, const QVariant& newValue)
    : m_itemObject(dynamic_cast<QObject*>(item)), m_item(item), m_panel(panel), m_oldState(oldState),
      m_newState(newState), m_propertyId(propertyId), m_oldValue(oldValue), m_newValue(newValue)
{
    // Remembers whether the cast worked. Without this flag, an item that never was a QObject would
    // look the same as a deleted one, since m_itemObject is null in both cases.
    m_guarded = !m_itemObject.isNull();
}

LmFontPropertyUndoCommand::~LmFontPropertyUndoCommand() = default;

LmItem* LmFontPropertyUndoCommand::liveItem() const
{
    // A board item that is a QObject is followed only while it lives.
    if (m_guarded && !m_itemObject)
        return nullptr;
    return m_item;
}

void LmFontPropertyUndoCommand::redo()
{
    LmUndoCommand::redo();
    // The base class redo() above runs even in this skipped call.
    if (m_skipFirstRedo) {
        m_skipFirstRedo = false;
        return;
    }
    if (LmItem* item = liveItem())
        item->setLmProperty(LmPropertyTypeRestoreTextState, m_newState);
    if (m_panel)
        m_panel->setLmProperty(m_propertyId, m_newValue);
}

void LmFontPropertyUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (LmItem* item = liveItem())
        item->setLmProperty(LmPropertyTypeRestoreTextState, m_oldState);
    if (m_panel)
        m_panel->setLmProperty(m_propertyId, m_oldValue);
}
