#ifndef CTKDICTIONARY_H
#define CTKDICTIONARY_H

#include <QHash>
#include <QString>
#include <QVariant>

// Properties of a service registration or of an event.
typedef QHash<QString, QVariant> ctkDictionary;

#endif // CTKDICTIONARY_H
