#ifndef ITEMCONTROLLER_H
#define ITEMCONTROLLER_H

#include "ItemEffectTypes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantHash>

#include <memory>

class ItemControllerPrivate;
class ItemManager;
class LmItem;

// The item effect controller: one object for the whole process, created on
// the first instance() call and never deleted. It holds the effect
// vocabulary's name tables and type lists and answers what the effect panel
// asks of a selection.
class ItemController : public QObject
{
    Q_OBJECT

public:
    static ItemController* instance();
    ~ItemController() override;

    // Value to its display name, translated in the context "QObject" when the
    // controller is made (install the catalogue first); a value without an
    // entry shows as its name. Filled once by the constructor.
    static QHash<int, QString> actionNames;
    static QHash<int, QString> triggerNames;
    static QHash<int, QString> directionNames;
    static QHash<int, QString> typeNames;
    // The types of each action, each list led by ET_None.
    static QList<int> inTypes;
    static QList<int> doingTypes;
    static QList<int> outTypes;

    // The effect types offered for action 0, 1 or 2, without ET_None.
    QList<int> effectTypes(int action) const;
    // The three records (in action order) a selection has in common: "type",
    // "direction" and "duration" become invalid where the items differ.
    QList<QVariantHash> commonEffectData(const QList<LmItem*>& items) const;

    // Builds the effect objects and animations of the runs; a child of the controller.
    ItemManager* itemManager() const;

private:
    ItemController();
    Q_DISABLE_COPY(ItemController)
    const std::unique_ptr<ItemControllerPrivate> d;
};

#endif // ITEMCONTROLLER_H
