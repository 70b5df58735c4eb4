#include "EqEntityTable.h"

#include <QHash>

namespace {

struct EntityMaps
{
    EntityMaps()
    {
        nameToRow.reserve(ENTITY_TABLE_SIZE);
        codeToName.reserve(ENTITY_TABLE_SIZE);
        for (int row = 0; row < ENTITY_TABLE_SIZE; ++row) {
            // A later row takes over a text or a code of an earlier one.
            nameToRow.insert(entityNames[row], row);
            codeToName.insert(entityCodes[row], entityNames[row]);
        }
    }
    QHash<QString, int> nameToRow;
    QHash<quint16, QString> codeToName;
};

const EntityMaps &entityMaps()
{
    static const EntityMaps maps;
    return maps;
}

} // namespace

int entityNameRow(const QString &reference)
{
    const EntityMaps &maps = entityMaps();
    const auto it = maps.nameToRow.constFind(reference);
    return it == maps.nameToRow.constEnd() ? 0 : it.value() + 1;
}

quint16 entityNameCode(const QString &reference)
{
    const int found = entityNameRow(reference);
    return (found >= 1 && found <= ENTITY_TABLE_SIZE) ? entityCodes[found - 1] : 0;
}

QString entityCodeName(quint16 code)
{
    return entityMaps().codeToName.value(code);
}
