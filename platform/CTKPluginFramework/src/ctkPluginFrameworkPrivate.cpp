/*
 * Installs Qt plug-in libraries, runs their activators, and keeps a registry of services and of
 * the listeners told about them. A plug-in passes from install() through start() to stop() and
 * uninstall(), and stop() clears its services and listeners through withdrawAll(). Service changes
 * are made under ctkRegistryLock() and announced through fireServiceEvent() after the lock is
 * released. As activators and listeners run without the lock, STARTING, STOPPING and Unregistering
 * are set beforehand, so that competing calls are refused or find nothing.
 */
#include "ctkPluginFramework_p.h"

#include "ctkPluginActivator.h"
#include "ctkPluginConstants.h"
#include "ctkPluginException.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QPluginLoader>

#include <algorithm>
#include <memory>

// A default QMutex is not recursive: a thread that holds it must not call a method that locks
// again. That is why many lockers below sit in small blocks that end before such a call.
QMutex* ctkRegistryLock()
{
    static QMutex lock;
    return &lock;
}

// wait() gives up the registry lock while sleeping and takes it back before the list is read
// again. Entries of the calling thread do not count, so a listener can remove itself from inside
// its own call. With busy = {A, A, B}, thread A waits for B to leave and then returns although
// both A entries remain.
void ctkWaitGateIdle(ctkCallGate* gate, QWaitCondition* idle)
{
    const Qt::HANDLE me = QThread::currentThreadId();
    for (;;) {
        bool other = false;
        for (Qt::HANDLE h : gate->busy)
            other = other || h != me;
        if (!other)
            return;
        idle->wait(ctkRegistryLock());
    }
}

namespace {

// Reads the manifest from the resources of an already loaded library: libfoo.so.1 leads to
// :/libfoo/META-INF/MANIFEST.MF. An absent file gives an empty hash. If a key occurs twice, the
// later value wins.
QHash<QString, QString> readManifest(const QString& libraryBaseName)
{
    QHash<QString, QString> headers;
    QFile file(QStringLiteral(":/") + libraryBaseName + QStringLiteral("/META-INF/MANIFEST.MF"));
    if (!file.open(QIODevice::ReadOnly))
        return headers;
    QByteArray raw = file.readAll();
    if (raw.startsWith("\xEF\xBB\xBF"))
        raw.remove(0, 3);
    const QStringList lines = QString::fromUtf8(raw).split(QLatin1Char('\n'));
    QString lastKey;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // One leading blank is dropped and further ones belong to the value: "Name: ab" followed
        // by "  cd" gives "ab cd". Before the first key there is nothing to extend.
        if (line.startsWith(QLatin1Char(' ')) && !lastKey.isEmpty()) {
            headers[lastKey] += line.mid(1);   // continuation line
            continue;
        }
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        lastKey = line.left(colon).trimmed();
        headers.insert(lastKey, line.mid(colon + 1).trimmed());
    }
    return headers;
}

// Puts the higher ranking first and, among equals, the lower id, which is the earlier
// registration. Ids 1, 2 and 3 with rankings 0, 5 and 5 come out as 2, 3, 1.
bool rankedBefore(const QSharedPointer<ctkServiceRegistrationPrivate>& a,
                  const QSharedPointer<ctkServiceRegistrationPrivate>& b)
{
    if (a->ranking != b->ranking)
        return a->ranking > b->ranking;
    return a->id < b->id;
}

} // namespace

ctkPluginFrameworkPrivate::ctkPluginFrameworkPrivate() = default;

ctkPluginFrameworkPrivate::~ctkPluginFrameworkPrivate() = default;

QSharedPointer<ctkPluginFrameworkPrivate> ctkPluginFrameworkPrivate::create(const ctkDictionary& properties)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw(new ctkPluginFrameworkPrivate);
    // Must come before newPlugin(), which copies this weak pointer into the plug-in and its
    // context.
    fw->self = fw;
    fw->properties = properties;
    fw->systemPlugin = fw->newPlugin(0);
    ctkPluginPrivate* d = dOf(fw->systemPlugin.data());
    d->symbolicName = ctkPluginConstants::FRAMEWORK_SYMBOLICNAME;
    d->location = QStringLiteral("System Plugin");
    d->headers.insert(ctkPluginConstants::PLUGIN_SYMBOLICNAME, d->symbolicName);
    d->state = ctkPlugin::ACTIVE;
    d->context->d_ptr->valid = true;
    fw->plugins.append(fw->systemPlugin);
    return fw;
}

// Links a new plug-in with its context but leaves adding it to the list to the caller. The links
// back are weak or raw, because the framework holds its plug-ins strongly and a strong link back
// would form a cycle that is not freed.
QSharedPointer<ctkPlugin> ctkPluginFrameworkPrivate::newPlugin(long id)
{
    auto* d = new ctkPluginPrivate;
    d->framework = self;
    d->id = id;
    QSharedPointer<ctkPlugin> plugin(new ctkPlugin(d));
    d->self = plugin;
    auto* cd = new ctkPluginContextPrivate;
    cd->framework = self;
    cd->plugin = plugin.data();
    d->context.reset(new ctkPluginContext(cd));
    return plugin;
}

// Returns the plug-in already installed for this location or file, otherwise loads the library and
// adds a new one as RESOLVED. Loading can run the library's own initialisers, so it happens
// without the lock. The activator is left to start().
QSharedPointer<ctkPlugin> ctkPluginFrameworkPrivate::install(const QUrl& url)
{
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().isEmpty())
        path = url.path();
    if (path.isEmpty())
        throw ctkPluginException(QStringLiteral("Unsupported plug-in location: %1").arg(url.toString()),
                                 ctkPluginException::RESOLVE_ERROR);
    const QString location = url.toString();
    // One library file is one plug-in, however its location is spelled: a
    // second plug-in object would share the first one's activator.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    auto findInstalled = [&]() -> QSharedPointer<ctkPlugin> {
        for (const auto& p : qAsConst(plugins)) {
            const ctkPluginPrivate* d = dOf(p.data());
            if (d->state == ctkPlugin::UNINSTALLED)
                continue;
            // canonicalFilePath() is empty for a file that does not exist, and so is the filePath
            // of the system plug-in. Without the isEmpty() test a missing file would match the
            // framework instead of being reported.
            if (d->location == location || (!canonical.isEmpty() && d->filePath == canonical))
                return p;
        }
        return {};
    };
    {
        QMutexLocker lock(ctkRegistryLock());
        if (auto existing = findInstalled())
            return existing;
    }

    const QFileInfo info(path);
    if (!info.isFile())
        throw ctkPluginException(QStringLiteral("Plug-in file not found: %1").arg(path),
                                 ctkPluginException::RESOLVE_ERROR);
    std::unique_ptr<QPluginLoader> loader(new QPluginLoader(canonical));
    if (!loader->load())
        throw ctkPluginException(QStringLiteral("Cannot load plug-in %1: %2")
                                     .arg(path, loader->errorString()),
                                 ctkPluginException::RESOLVE_ERROR);

    // The library's resources are registered now; its manifest sits under its
    // base name (the file name up to the first dot).
    const QString baseName = info.fileName().section(QLatin1Char('.'), 0, 0);
    QHash<QString, QString> headers = readManifest(baseName);
    QString symbolicName = headers.value(ctkPluginConstants::PLUGIN_SYMBOLICNAME);
    if (symbolicName.isEmpty()) {
        qWarning() << "ctkPluginFramework: no manifest in" << path << "- using" << baseName
                   << "as symbolic name";
        symbolicName = baseName;
    }

    QMutexLocker lock(ctkRegistryLock());
    // Another thread may have installed the same library during the load. The lock is now held
    // until the append, so the answer cannot go stale.
    if (auto existing = findInstalled())
        return existing;
    QSharedPointer<ctkPlugin> plugin = newPlugin(nextPluginId++);
    ctkPluginPrivate* d = dOf(plugin.data());
    d->location = location;
    d->filePath = canonical;
    d->symbolicName = symbolicName;
    d->headers = headers;
    d->loader = loader.release();
    d->state = ctkPlugin::RESOLVED;
    plugins.append(plugin);
    return plugin;
}

// Claims STARTING under the lock, runs the activator without it, and then sets ACTIVE. A plug-in
// that is already active is left alone. Without an activator, or if its start() throws, the state
// returns to RESOLVED and a later call can try again.
void ctkPluginFrameworkPrivate::start(ctkPlugin* plugin, ctkPlugin::StartOptions options)
{
    Q_UNUSED(options) // nothing is remembered between runs; every policy is eager
    ctkPluginPrivate* d = dOf(plugin);
    {
        QMutexLocker lock(ctkRegistryLock());
        switch (d->state) {
        case ctkPlugin::ACTIVE:
            return;
        case ctkPlugin::UNINSTALLED:
            throw ctkPluginException(QStringLiteral("Plug-in %1 is uninstalled").arg(d->location),
                                     ctkPluginException::INVALID_OPERATION);
        case ctkPlugin::STARTING:
        case ctkPlugin::STOPPING:
            throw ctkPluginException(QStringLiteral("Plug-in %1 is being started or stopped").arg(d->location),
                                     ctkPluginException::STATECHANGE_ERROR);
        default:
            break;
        }
        d->state = ctkPlugin::STARTING;
    }

    // The activator is kept after the first start, so a restart runs the same object. qobject_cast
    // gives null for a null instance as well as for one of another type, so one test covers both.
    if (!d->activator) {
        QObject* instance = d->loader ? d->loader->instance() : nullptr;
        d->activator = qobject_cast<ctkPluginActivator*>(instance);
        if (!d->activator) {
            QMutexLocker lock(ctkRegistryLock());
            d->state = ctkPlugin::RESOLVED;
            throw ctkPluginException(
                QStringLiteral("Plug-in %1 has no activator: its Qt plug-in instance is no ctkPluginActivator (%2)")
                    .arg(d->location, d->loader ? d->loader->errorString() : QString()),
                ctkPluginException::ACTIVATOR_ERROR);
        }
    }

    d->context->d_ptr->valid = true;
    QString error;
    bool failed = false;
    // An exception that escaped here would leave the state at STARTING, and later start() and
    // stop() calls would be refused.
    try {
        d->activator->start(d->context.data());
    } catch (const ctkPluginException& e) {
        failed = true;
        error = e.message();
    } catch (const std::exception& e) {
        failed = true;
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failed = true;
        error = QStringLiteral("unknown exception");
    }
    if (failed) {
        // Takes back what the activator registered before it failed. The activator's own stop() is
        // not called in this case.
        withdrawAll(plugin);
        d->context->d_ptr->valid = false;
        {
            QMutexLocker lock(ctkRegistryLock());
            d->state = ctkPlugin::RESOLVED;
        }
        throw ctkPluginException(QStringLiteral("Activator start of %1 failed: %2").arg(d->symbolicName, error),
                                 ctkPluginException::ACTIVATOR_ERROR);
    }
    QMutexLocker lock(ctkRegistryLock());
    d->state = ctkPlugin::ACTIVE;
    // Appended once the activator has returned: if A starts B from its activator, B comes first in
    // the list. shutdown() walks backwards and so stops A before B.
    activeOrder.append(plugin);
}

// Does nothing for a plug-in that is neither active nor in transition. An exception from the
// activator is held back until the services are gone and the state is RESOLVED, so the plug-in
// counts as stopped even when ACTIVATOR_ERROR is thrown.
void ctkPluginFrameworkPrivate::stop(ctkPlugin* plugin)
{
    ctkPluginPrivate* d = dOf(plugin);
    {
        QMutexLocker lock(ctkRegistryLock());
        if (d->state == ctkPlugin::STARTING || d->state == ctkPlugin::STOPPING)
            throw ctkPluginException(QStringLiteral("Plug-in %1 is being started or stopped").arg(d->location),
                                     ctkPluginException::STATECHANGE_ERROR);
        if (d->state != ctkPlugin::ACTIVE)
            return;
        d->state = ctkPlugin::STOPPING;
        activeOrder.removeAll(plugin);
    }
    // The services go first: once they are withdrawn no other thread can
    // still be calling into objects that the activator deletes.
    withdrawAll(plugin);
    QString error;
    bool failed = false;
    if (d->activator) {
        try {
            d->activator->stop(d->context.data());
        } catch (const ctkPluginException& e) {
            failed = true;
            error = e.message();
        } catch (const std::exception& e) {
            failed = true;
            error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            failed = true;
            error = QStringLiteral("unknown exception");
        }
    }
    // Whatever the activator registered while stopping goes as well.
    withdrawAll(plugin);
    d->context->d_ptr->valid = false;
    {
        QMutexLocker lock(ctkRegistryLock());
        d->state = ctkPlugin::RESOLVED;
    }
    if (failed)
        throw ctkPluginException(QStringLiteral("Activator stop of %1 failed: %2").arg(d->symbolicName, error),
                                 ctkPluginException::ACTIVATOR_ERROR);
}

void ctkPluginFrameworkPrivate::uninstall(ctkPlugin* plugin)
{
    if (plugin == systemPlugin.data())
        throw ctkPluginException(QStringLiteral("The framework cannot be uninstalled"),
                                 ctkPluginException::INVALID_OPERATION);
    bool failed = false;
    // The braces matter: with QString() the compiler would read this line as the declaration of a
    // function named error.
    ctkPluginException error(QString{});
    try {
        stop(plugin);
    } catch (const ctkPluginException& e) {
        failed = true;
        error = e;
    }
    QSharedPointer<ctkPlugin> keep;   // destroyed after the lock is released
    {
        QMutexLocker lock(ctkRegistryLock());
        dOf(plugin)->state = ctkPlugin::UNINSTALLED;
        for (int i = 0; i < plugins.size(); ++i) {
            if (plugins.at(i).data() == plugin) {
                keep = plugins.takeAt(i);
                break;
            }
        }
    }
    if (failed)
        throw error;
}

// Stops active plug-ins in reverse start order: A, B, C are stopped as C, B, A. A failing
// activator is logged and the loop goes on. The system plug-in is not in activeOrder and is closed
// afterwards.
void ctkPluginFrameworkPrivate::shutdown()
{
    QList<ctkPlugin*> order;
    {
        QMutexLocker lock(ctkRegistryLock());
        order = activeOrder;
    }
    for (int i = order.size() - 1; i >= 0; --i) {
        try {
            stop(order.at(i));
        } catch (const ctkPluginException& e) {
            qWarning() << "ctkPluginFramework: stopping" << dOf(order.at(i))->symbolicName
                       << "failed:" << e.message();
        }
    }
    withdrawAll(systemPlugin.data());
    dOf(systemPlugin.data())->context->d_ptr->valid = false;
    // Declared outside the locked block, so that references dropped here do not run plug-in
    // destructors while the registry is locked.
    QList<QSharedPointer<ctkPlugin> > gone;
    {
        QMutexLocker lock(ctkRegistryLock());
        for (const auto& p : qAsConst(plugins))
            dOf(p.data())->state = p == systemPlugin ? ctkPlugin::RESOLVED : ctkPlugin::UNINSTALLED;
        gone.swap(plugins);
        activeOrder.clear();
        services.clear();
        listeners.clear();
    }
}

// Withdraws the newest service first: ids 3, 5 and 8 go as 8, 5, 3. They are collected under the
// lock and unregistered after it, because unregisterService() locks again and calls listeners.
void ctkPluginFrameworkPrivate::withdrawAll(ctkPlugin* plugin)
{
    QList<QSharedPointer<ctkServiceRegistrationPrivate> > mine;
    {
        QMutexLocker lock(ctkRegistryLock());
        for (auto it = services.constEnd(); it != services.constBegin();) {
            --it;
            if (it.value()->ownerKey == plugin)
                mine.append(it.value());
        }
    }
    for (const auto& reg : qAsConst(mine))
        unregisterService(reg);
    // Listeners go last, so the plug-in still hears UNREGISTERING for its own services.
    removeListenersOf(plugin);
}

// A null service, an empty class list or one name that the object does not implement rejects the
// whole call with an empty registration. The registration holds a raw pointer and a QPointer, so
// it does not keep the service object alive.
ctkServiceRegistration ctkPluginFrameworkPrivate::registerService(ctkPlugin* owner, const QStringList& classes,
                                                                 QObject* service, const ctkDictionary& properties)
{
    if (!service || classes.isEmpty()) {
        qWarning() << "ctkPluginFramework: registerService needs a service object and a name";
        return ctkServiceRegistration();
    }
    for (const QString& clazz : classes) {
        if (clazz.isEmpty() || !service->qt_metacast(clazz.toLatin1().constData())) {
            qWarning() << "ctkPluginFramework: the object" << service->metaObject()->className()
                       << "does not implement" << clazz << "(declare it with Q_INTERFACES); not registered";
            return ctkServiceRegistration();
        }
    }
    QSharedPointer<ctkServiceRegistrationPrivate> reg(new ctkServiceRegistrationPrivate);
    reg->classes = classes;
    reg->service = service;
    reg->guard = service;
    reg->properties = properties;
    reg->owner = dOf(owner)->self;
    reg->ownerKey = owner;
    reg->framework = self;
    {
        QMutexLocker lock(ctkRegistryLock());
        reg->id = nextServiceId++;
        // Written after the caller's properties were copied, so these values replace any that the
        // caller set under the same keys.
        reg->properties.insert(ctkPluginConstants::OBJECTCLASS, classes);
        reg->properties.insert(ctkPluginConstants::SERVICE_ID, qlonglong(reg->id));
        // toInt() gives 0 for a missing or non-numeric ranking. Writing the number back lets
        // filters see the value that sorting uses.
        reg->ranking = reg->properties.value(ctkPluginConstants::SERVICE_RANKING).toInt();
        reg->properties.insert(ctkPluginConstants::SERVICE_RANKING, reg->ranking);
        services.insert(reg->id, reg);
    }
    fireServiceEvent(ctkServiceEvent::REGISTERED, reg);
    return ctkServiceRegistration(reg);
}

// Withdraws in two steps: Unregistering hides the service from lookups while listeners are told,
// and then it leaves the map. A second call, even from a listener during the event, finds another
// state and returns without a second event. If the framework is gone, just the state changes.
void ctkPluginFrameworkPrivate::unregisterService(const QSharedPointer<ctkServiceRegistrationPrivate>& reg)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = reg->framework.toStrongRef();
    {
        QMutexLocker lock(ctkRegistryLock());
        if (reg->state != ctkServiceRegistrationPrivate::Registered)
            return;
        reg->state = ctkServiceRegistrationPrivate::Unregistering;
    }
    if (fw)
        fw->fireServiceEvent(ctkServiceEvent::UNREGISTERING, reg);
    QMutexLocker lock(ctkRegistryLock());
    reg->state = ctkServiceRegistrationPrivate::Unregistered;
    if (fw)
        fw->services.remove(reg->id);
}

// Replaces the whole dictionary, so keys not passed again are lost. A ranking left out falls back
// to 0, which can change the order in references().
void ctkPluginFrameworkPrivate::setProperties(const QSharedPointer<ctkServiceRegistrationPrivate>& reg,
                                              const ctkDictionary& properties)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = reg->framework.toStrongRef();
    {
        QMutexLocker lock(ctkRegistryLock());
        if (reg->state != ctkServiceRegistrationPrivate::Registered)
            return;
        ctkDictionary props = properties;
        props.insert(ctkPluginConstants::OBJECTCLASS, reg->classes);
        props.insert(ctkPluginConstants::SERVICE_ID, qlonglong(reg->id));
        reg->ranking = props.value(ctkPluginConstants::SERVICE_RANKING).toInt();
        props.insert(ctkPluginConstants::SERVICE_RANKING, reg->ranking);
        reg->properties = props;
    }
    if (fw)
        fw->fireServiceEvent(ctkServiceEvent::MODIFIED, reg);
}

// An empty class name accepts any class and a blank filter any properties. A malformed filter
// gives an empty list, which looks the same as no match apart from the warning.
QList<ctkServiceReference> ctkPluginFrameworkPrivate::references(const QString& clazz, const QString& filterText) const
{
    bool ok = false;
    const ctkServiceFilter filter = ctkServiceFilter::parse(filterText, &ok);
    if (!ok) {
        qWarning() << "ctkPluginFramework: malformed service filter" << filterText;
        return {};
    }
    QList<QSharedPointer<ctkServiceRegistrationPrivate> > found;
    {
        QMutexLocker lock(ctkRegistryLock());
        for (const auto& reg : services) {
            if (reg->state != ctkServiceRegistrationPrivate::Registered)
                continue;   // a service being withdrawn is no longer found
            if (!clazz.isEmpty() && !reg->classes.contains(clazz))
                continue;
            if (!filter.matches(reg->properties))
                continue;
            found.append(reg);
        }
    }
    std::stable_sort(found.begin(), found.end(), rankedBefore);
    QList<ctkServiceReference> refs;
    refs.reserve(found.size());
    for (const auto& reg : qAsConst(found))
        refs.append(ctkServiceReference(reg));
    return refs;
}

QList<ctkServiceReference> ctkPluginFrameworkPrivate::registeredBy(const ctkPlugin* plugin) const
{
    QList<ctkServiceReference> refs;
    QMutexLocker lock(ctkRegistryLock());
    for (const auto& reg : services)   // ordered by service id: oldest first
        if (reg->state == ctkServiceRegistrationPrivate::Registered && reg->ownerKey == plugin)
            refs.append(ctkServiceReference(reg));
    return refs;
}

bool ctkPluginFrameworkPrivate::addListener(ctkPlugin* owner, QObject* receiver, const char* slot,
                                            const QString& filterText)
{
    if (!receiver || !slot)
        return false;
    QByteArray signature(slot);
    // SLOT(onEvent(ctkServiceEvent)) yields "1onEvent(ctkServiceEvent)"; without the digit and the
    // part from the parenthesis on, "onEvent" is left. A plain method name cannot start with a
    // digit and passes unchanged.
    if (!signature.isEmpty() && signature.at(0) >= '0' && signature.at(0) <= '9')
        signature.remove(0, 1);   // the code that SLOT() puts in front
    const int paren = signature.indexOf('(');
    const QByteArray name = paren < 0 ? signature : signature.left(paren);
    const QMetaObject* mo = receiver->metaObject();
    int index = -1;
    for (int i = 0; i < mo->methodCount() && index < 0; ++i) {
        const QMetaMethod m = mo->method(i);
        // Qt stores normalised parameter types, so a slot taking const ctkServiceEvent& is listed
        // as ctkServiceEvent too. Counting from 0 includes inherited methods.
        if (m.name() == name && m.parameterCount() == 1 && m.parameterTypes().at(0) == "ctkServiceEvent")
            index = i;
    }
    if (index < 0) {
        qWarning() << "ctkPluginFramework: no slot" << name << "(const ctkServiceEvent&) in" << mo->className();
        return false;
    }
    bool ok = false;
    const ctkServiceFilter filter = ctkServiceFilter::parse(filterText, &ok);
    if (!ok) {
        qWarning() << "ctkPluginFramework: malformed listener filter" << filterText;
        return false;
    }
    QSharedPointer<Listener> l(new Listener);
    l->receiver = receiver;
    l->method = name;
    l->filter = filter;
    l->owner = owner;
    QMutexLocker lock(ctkRegistryLock());
    // Entries whose receiver was destroyed are swept out on the next addition. One with a call
    // under way waits for a later sweep.
    for (int i = listeners.size() - 1; i >= 0; --i)
        if (listeners.at(i)->receiver.isNull() && listeners.at(i)->busy.isEmpty())
            listeners.removeAt(i);
    listeners.append(l);
    return true;
}

// A null or empty slot removes the receiver's entries whatever their method. As this waits for
// calls on other threads to end, the caller must not hold a lock that such a listener needs.
void ctkPluginFrameworkPrivate::removeListener(QObject* receiver, const char* slot)
{
    QByteArray name;
    if (slot) {
        name = slot;
        if (!name.isEmpty() && name.at(0) >= '0' && name.at(0) <= '9')
            name.remove(0, 1);
        const int paren = name.indexOf('(');
        if (paren >= 0)
            name = name.left(paren);
    }
    QMutexLocker lock(ctkRegistryLock());
    for (int i = listeners.size() - 1; i >= 0; --i) {
        QSharedPointer<Listener> l = listeners.at(i);
        if (l->receiver.data() != receiver || (!name.isEmpty() && l->method != name))
            continue;
        // fireServiceEvent() may still have this entry in its snapshot; the flag keeps it from
        // starting a new call. The local l keeps the gate alive once the list has let go of it.
        l->withdrawn = true;
        listeners.removeAt(i);
        ctkWaitGateIdle(l.data(), &gateIdle);
    }
}

void ctkPluginFrameworkPrivate::removeListenersOf(const ctkPlugin* plugin)
{
    QMutexLocker lock(ctkRegistryLock());
    for (int i = listeners.size() - 1; i >= 0; --i) {
        QSharedPointer<Listener> l = listeners.at(i);
        if (l->owner != plugin)
            continue;
        l->withdrawn = true;
        listeners.removeAt(i);
        ctkWaitGateIdle(l.data(), &gateIdle);
    }
}

// Calls matching listeners one after another on the calling thread. List and properties are copied
// first, so a listener added during the event is not called for it. MODIFIED is matched against
// the properties after the change, so a listener whose filter no longer fits gets no event.
void ctkPluginFrameworkPrivate::fireServiceEvent(ctkServiceEvent::Type type,
                                                 const QSharedPointer<ctkServiceRegistrationPrivate>& reg)
{
    const ctkServiceEvent event(type, ctkServiceReference(reg));
    QList<QSharedPointer<Listener> > snapshot;
    ctkDictionary props;
    {
        QMutexLocker lock(ctkRegistryLock());
        snapshot = listeners;
        props = reg->properties;
    }
    const Qt::HANDLE me = QThread::currentThreadId();
    for (const auto& l : qAsConst(snapshot)) {
        QObject* receiver = nullptr;
        {
            QMutexLocker lock(ctkRegistryLock());
            // This test and the busy entry share one lock. A removal therefore either comes first,
            // and the call is skipped, or comes later and waits for the call to end.
            if (l->withdrawn || !l->filter.matches(props))
                continue;
            receiver = l->receiver.data();
            if (!receiver)
                continue;
            l->busy.append(me);
        }
        try {
            // A direct call runs the slot in this thread even if the receiver lives in another. A
            // queued one would return at once, and the busy entry would end too early.
            QMetaObject::invokeMethod(receiver, l->method.constData(), Qt::DirectConnection,
                                      Q_ARG(ctkServiceEvent, event));
        } catch (const std::exception& e) {
            qWarning() << "ctkPluginFramework: service listener threw:" << e.what();
        } catch (...) {
            qWarning() << "ctkPluginFramework: service listener threw";
        }
        QMutexLocker lock(ctkRegistryLock());
        // Takes out one entry, not all of this thread's: with a nested event on the same listener,
        // the outer call is still running.
        const int at = l->busy.indexOf(me);
        if (at >= 0)
            l->busy.remove(at);
        gateIdle.wakeAll();
    }
}

// Id 0 is the framework itself; an unknown or uninstalled id gives null.
QSharedPointer<ctkPlugin> ctkPluginFrameworkPrivate::pluginById(long id) const
{
    QMutexLocker lock(ctkRegistryLock());
    for (const auto& p : plugins)
        if (dOf(p.data())->id == id)
            return p;
    return {};
}

QList<QSharedPointer<ctkPlugin> > ctkPluginFrameworkPrivate::allPlugins() const
{
    QMutexLocker lock(ctkRegistryLock());
    return plugins;
}
