/*
 * Gives callers small value handles over one shared ctkServiceRegistrationPrivate record, and the
 * event that carries such a handle. Copies share the record; equality and hash go by its address,
 * not by its contents. Reads of the record take ctkRegistryLock() for the length of one call,
 * while changes are passed on to ctkPluginFrameworkPrivate without taking the lock here. A handle
 * without a record is legal: its getters return empty values and its changes do nothing.
 */
#include "ctkServiceRegistration.h"

#include "ctkPlugin.h"
#include "ctkPluginConstants.h"
#include "ctkPluginFramework_p.h"
#include "ctkServiceEvent.h"

#include <QHashFunctions>

// ---- ctkServiceReference ----

ctkServiceReference::ctkServiceReference() = default;
ctkServiceReference::ctkServiceReference(const ctkServiceReference& other) = default;
ctkServiceReference& ctkServiceReference::operator=(const ctkServiceReference& other) = default;
ctkServiceReference::~ctkServiceReference() = default;

ctkServiceReference::ctkServiceReference(const QSharedPointer<ctkServiceRegistrationPrivate>& d)
    : d(d)
{
}

ctkServiceReference::operator bool() const
{
    return !d.isNull();
}

// Stricter than operator bool, which only tells that there is a record. The answer can be out of
// date as soon as the lock is released.
bool ctkServiceReference::isValid() const
{
    if (!d)
        return false;
    QMutexLocker lock(ctkRegistryLock());
    return d->state != ctkServiceRegistrationPrivate::Unregistered;
}

// The state is not looked at, so the record of an unregistered service still answers with what it
// holds.
QVariant ctkServiceReference::getProperty(const QString& key) const
{
    if (!d)
        return QVariant();
    QMutexLocker lock(ctkRegistryLock());
    return d->properties.value(key);
}

QStringList ctkServiceReference::getPropertyKeys() const
{
    if (!d)
        return QStringList();
    QMutexLocker lock(ctkRegistryLock());
    return d->properties.keys();
}

// The record holds its owner weakly, so the result can be null even while the service is
// registered; test it before use.
QSharedPointer<ctkPlugin> ctkServiceReference::getPlugin() const
{
    if (!d)
        return {};
    QMutexLocker lock(ctkRegistryLock());
    if (d->state == ctkServiceRegistrationPrivate::Unregistered)
        return {};
    return d->owner.toStrongRef();
}

// The best service is the greatest: higher ranking wins, and on a tie the lower id does. So
// (ranking 0, id 7) < (ranking 0, id 3) < (ranking 5, id 9). A null reference sorts before any
// other, and two nulls are equal.
bool ctkServiceReference::operator<(const ctkServiceReference& other) const
{
    if (!d || !other.d)
        return !d && other.d;
    QMutexLocker lock(ctkRegistryLock());
    if (d->ranking != other.d->ranking)
        return d->ranking < other.d->ranking;
    return d->id > other.d->id;
}

bool ctkServiceReference::operator==(const ctkServiceReference& other) const
{
    return d == other.d;
}

uint qHash(const ctkServiceReference& ref, uint seed)
{
    return ::qHash(quintptr(ref.d.data()), seed);
}

// ---- ctkServiceRegistration ----

ctkServiceRegistration::ctkServiceRegistration() = default;
ctkServiceRegistration::ctkServiceRegistration(const ctkServiceRegistration& other) = default;
ctkServiceRegistration& ctkServiceRegistration::operator=(const ctkServiceRegistration& other) = default;
ctkServiceRegistration::~ctkServiceRegistration() = default;

ctkServiceRegistration::ctkServiceRegistration(const QSharedPointer<ctkServiceRegistrationPrivate>& d)
    : d(d)
{
}

ctkServiceRegistration::operator bool() const
{
    return !d.isNull();
}

ctkServiceReference ctkServiceRegistration::getReference() const
{
    return ctkServiceReference(d);
}

void ctkServiceRegistration::setProperties(const ctkDictionary& properties)
{
    if (d)
        ctkPluginFrameworkPrivate::setProperties(d, properties);
}

// The handle keeps its record, so it still converts to true afterwards.
void ctkServiceRegistration::unregister()
{
    if (d)
        ctkPluginFrameworkPrivate::unregisterService(d);
}

bool ctkServiceRegistration::operator==(const ctkServiceRegistration& other) const
{
    return d == other.d;
}

// ---- ctkServiceEvent ----

ctkServiceEvent::ctkServiceEvent()
    : m_type(REGISTERED)
{
}

ctkServiceEvent::ctkServiceEvent(Type type, const ctkServiceReference& reference)
    : m_type(type)
    , m_reference(reference)
{
}

ctkServiceEvent::Type ctkServiceEvent::getType() const
{
    return m_type;
}

ctkServiceReference ctkServiceEvent::getServiceReference() const
{
    return m_reference;
}
