#ifndef LMMATERIALPROPERTYMACRO_H
#define LMMATERIALPROPERTYMACRO_H

#include <QHash>
#include <QString>
#include <QVariant>

class LmItem;
class LmPropertyBase;

namespace LmMaterialProperty {

// One change of the property panel's items: for every selected board item
// one property command (shown again in the panel when undone or redone),
// pushed inside one macro of the main view named key. before gives an
// item's value before the change where it was already previewed on the
// item; other items give their current value. False when there is no main
// view or no selected item, and nothing was pushed.
bool pushChange(LmPropertyBase* panel, int id, const QVariant& value, const QString& key,
                const QHash<LmItem*, QVariant>& before = QHash<LmItem*, QVariant>());

} // namespace LmMaterialProperty

#endif // LMMATERIALPROPERTYMACRO_H
