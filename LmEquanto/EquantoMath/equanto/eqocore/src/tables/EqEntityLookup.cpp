#include "EqEntityTable.h"

#include <QHash>

namespace {

struct EntityMaps
{
    EntityMaps()
    {
        nameToRow.reserve(ENTITY_TABLE_SIZE);
        textToName.reserve(ENTITY_TABLE_SIZE);
        for (int row = 0; row < ENTITY_TABLE_SIZE; ++row) {
            // A later row takes over a text or a character of an earlier one.
            nameToRow.insert(entityNames[row], row);
            textToName.insert(entityRowText(row), entityNames[row]);
        }
    }
    QHash<QString, int> nameToRow;
    QHash<QString, QString> textToName;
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

QString entityRowText(int row)
{
    if (row < 0 || row >= ENTITY_TABLE_SIZE)
        return QString();
    QString text(QChar(entityCodes[row]));
    if (entitySecondCodes[row])
        text.append(QChar(entitySecondCodes[row]));
    return text;
}

QString entityNameText(const QString &reference)
{
    const int found = entityNameRow(reference);
    if (found < 1 || found >= ENTITY_TABLE_SIZE) // the closing row has no character
        return QString();
    return entityRowText(found - 1);
}

QString entityTextName(const QString &character)
{
    return entityMaps().textToName.value(character);
}

QString entityCodeName(quint16 code)
{
    return entityTextName(QString(QChar(code)));
}
