/*
 * Keeps the named constants in a map and announces each addition by a signal.
 */
#include "Constants.h"

Constants::Constants(QObject* parent) : QObject(parent) {}

QMap<QString, UserConstant> Constants::list(int typeMask) const
{
    QMap<QString, UserConstant> result;
    // A constant of type 3 matches masks 1 and 2; mask 0 matches none.
    for (auto it = m_constants.cbegin(); it != m_constants.cend(); ++it)
        if (it.value().type & typeMask)
            result.insert(it.key(), it.value());
    return result;
}

void Constants::add(const QString& name, const UserConstant& constant)
{
    if (name.isEmpty())
        return;
    m_constants.insert(name, constant);
    emit constantsChanged();
}
