/*
 * Turns one property edit on a multiple selection into a single undo macro, with one command for
 * each selected item that is an LmItem and other graphics items passed over.
 */
#include "LmMaterialPropertyMacro.h"

#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmPropertyBase.h"
#include "LmPropertyUndoCommand.h"

#include <QGraphicsItem>

namespace LmMaterialProperty {

bool pushChange(LmPropertyBase* panel, int id, const QVariant& value, const QString& key,
                const QHash<LmItem*, QVariant>& before)
{
    const QList<QGraphicsItem*> items = panel->propertyItems();
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (items.isEmpty() || !view)
        return false;
    view->beginMacro(key);
    for (QGraphicsItem* graphics : items) {
        auto* item = dynamic_cast<LmItem*>(graphics);
        if (!item)
            continue;
        // A previewed item already holds the new value, so its old one must come from before;
        // reading it here would make undo restore the preview.
        const QVariant old = before.contains(item) ? before.value(item) : item->getLmProperty(id);
        view->pushUndoCommand(new LmPropertyUndoCommand(item, id, old, value, panel), true);
    }
    view->endMacro();
    return true;
}

} // namespace LmMaterialProperty
