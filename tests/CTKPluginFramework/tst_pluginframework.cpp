// Plug-in life cycle, the service registry and the launcher.

#include "LmCoreInterface.h"
#include "ctkEventHandler.h"
#include "ctkPlugin.h"
#include "ctkPluginActivator.h"
#include "ctkPluginConstants.h"
#include "ctkPluginContext.h"
#include "ctkPluginException.h"
#include "ctkPluginFrameworkLauncher.h"
#include "ctkServiceEvent.h"

#include <QFile>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QtTest>

// A service interface of the tests' own.
class LmTestRanked
{
public:
    virtual ~LmTestRanked() {}
    virtual int tag() const = 0;
};
// The id stays a macro, not a constant, because the filter strings further down splice it in by
// joining adjacent string literals.
#define LmTestRanked_iid "org.lm.test.LmTestRanked"
// This ties the C++ type to the id, so qobject_cast can ask an object for the interface. An
// implementing class must also list it in Q_INTERFACES, as LmTestRankedImpl does.
Q_DECLARE_INTERFACE(LmTestRanked, LmTestRanked_iid)

class LmTestRankedImpl : public QObject, public LmTestRanked
{
    Q_OBJECT
    Q_INTERFACES(LmTestRanked)
public:
    // The tag tells the instances apart when a look-up only hands back an interface pointer.
    explicit LmTestRankedImpl(int tag) : m_tag(tag) {}
    int tag() const override { return m_tag; }
private:
    int m_tag;
};

// Writes down each service event as two plain numbers, so a test can compare the whole sequence
// after the services themselves are gone.
class LmTestServiceListener : public QObject
{
    Q_OBJECT
public:
    QList<QPair<int, long> > seen;   // (type, service id)
public slots:
    // serviceListener() names this slot through SLOT(), which is matched as text at run time, so a
    // change of name or parameter type here must be repeated there.
    void slotServiceChanged(const ctkServiceEvent& event)
    {
        seen.append(qMakePair(int(event.getType()),
                              long(event.getServiceReference().getProperty(ctkPluginConstants::SERVICE_ID).toLongLong())));
    }
};

// Turns a bare fixture name into the path of its library; callers leave out the suffix, which is
// added here.
static QString fixture(const QString& name)
{
    return LmTestPaths::binDir("/tests/plugins/") + name + QStringLiteral(".so");
}

// The core-interface object a given plug-in registered most recently, the way
// the shell picks it; null when the plug-in registered none.
static QObject* coreInterfaceOf(const QSharedPointer<ctkPlugin>& plugin, ctkPluginContext* context)
{
    // The list runs in order of registration, so walking it backwards finds the newest match
    // first. The group fixture registers four handlers and then its core interface, so the match
    // is at index 4, on the first step.
    const QList<ctkServiceReference> refs = plugin->getRegisteredServices();
    for (int i = refs.size() - 1; i >= 0; --i)
        if (refs.at(i).getProperty(ctkPluginConstants::OBJECTCLASS).toStringList().contains(LmCoreInterface_iid))
            return context->getService(refs.at(i));
    return nullptr;
}

// The tests share one running framework, so what one leaves installed or registered is seen by the
// next. Qt Test runs the slots in the order they are declared, and some of them count on earlier
// ones having withdrawn their services.
class tst_PluginFramework : public QObject
{
    Q_OBJECT

private:
    // Set once in initTestCase() and valid until the launcher stops the framework. It is borrowed
    // from the launcher and must not be deleted here.
    ctkPluginContext* m_context = nullptr;
    // Exceptions from installPlugin() pass straight through, which
    // failingFilesAndTheNextOneLoads() needs in order to catch them.
    QSharedPointer<ctkPlugin> install(const QString& path)
    {
        return m_context->installPlugin(QUrl::fromLocalFile(path));
    }

private slots:
    void initTestCase()
    {
        // The search path has to be in place before start(), which is given only a symbolic name
        // and must find the library for it.
        ctkPluginFrameworkLauncher::addSearchPath(LmTestPaths::pluginDir(), true);
        QVERIFY(ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin")));
        m_context = ctkPluginFrameworkLauncher::getPluginContext();
        QVERIFY(m_context);
    }

    void cleanupTestCase()
    {
        QVERIFY(ctkPluginFrameworkLauncher::stop());
        // The launcher is asked afresh here, because m_context still holds the old address after
        // the stop.
        QVERIFY(!ctkPluginFrameworkLauncher::getPluginContext());
    }

    void launcherFindsTheEventAdmin()
    {
        const QString path = ctkPluginFrameworkLauncher::getPluginPath(QStringLiteral("org.commontk.eventadmin"));
        // The dots of the symbolic name become underscores in the file name:
        // org.commontk.eventadmin is found as org_commontk_eventadmin.so.
        QVERIFY(path.endsWith(QLatin1String("/org_commontk_eventadmin.so")));
        // Adding the search path also put the folder into this process's library path variable.
        QVERIFY(qgetenv("LD_LIBRARY_PATH").contains(LmTestPaths::pluginDir().toLocal8Bit()));
        QVERIFY(m_context->getServiceReference(QStringLiteral("org.commontk.service.event.EventAdmin")));
        // The state is compared only for a matching plug-in, so without this flag the loop would
        // pass even if the event admin were not in the list.
        bool found = false;
        for (const auto& p : m_context->getPlugins())
            if (p->getSymbolicName() == QLatin1String("org.commontk.eventadmin")) {
                found = true;
                QCOMPARE(p->getState(), ctkPlugin::ACTIVE);
            }
        QVERIFY(found);
        // Asking for an unknown plug-in answers false, and the framework started earlier must stay
        // usable for the tests that follow.
        QVERIFY(!ctkPluginFrameworkLauncher::start(QStringLiteral("org.example.nothing")));
    }

    void storageLocation()
    {
        // No property: the program folder's "configuration" (the test folder is writable).
        QCOMPARE(ctkPluginFrameworkLauncher::getFrameworkStorageLocation(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/configuration"));
        QTemporaryDir dir;
        ctkDictionary props;
        props.insert(ctkPluginConstants::FRAMEWORK_STORAGE, dir.path());
        ctkPluginFrameworkLauncher::setFrameworkProperties(props);
        // Properties apply to the next start; the running framework keeps its own.
        QCOMPARE(ctkPluginFrameworkLauncher::getFrameworkStorageLocation(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/configuration"));
        // The temporary folder disappears when this method ends, so its path must not stay behind
        // in the launcher's properties.
        ctkPluginFrameworkLauncher::setFrameworkProperties(ctkDictionary());
    }

    // Takes one plug-in through RESOLVED, ACTIVE, RESOLVED, ACTIVE and UNINSTALLED, and checks at
    // each step what happens to its context and its registered service.
    void installStartStop()
    {
        QSharedPointer<ctkPlugin> plugin = install(fixture(QStringLiteral("LmFixtureCore")));
        QVERIFY(plugin);
        // Installing already resolves the plug-in, so a library that cannot be loaded fails in
        // installPlugin() and not later in start().
        QCOMPARE(plugin->getState(), ctkPlugin::RESOLVED);
        QVERIFY(plugin->getPluginId() > 0);
        // The location is the text of the file URL, not the bare path.
        QCOMPARE(plugin->getLocation(), QUrl::fromLocalFile(fixture(QStringLiteral("LmFixtureCore"))).toString());
        // There is no context before the first start.
        QVERIFY(!plugin->getPluginContext());
        // Installing the same file again, however spelled, answers the same plug-in.
        QCOMPARE(install(fixture(QStringLiteral("LmFixtureCore"))), plugin);
        // The path goes up and down again and has a doubled slash, so this passes only if
        // locations are normalised before they are compared.
        QCOMPARE(install(LmTestPaths::binDir("/tests/plugins/../plugins//LmFixtureCore.so")), plugin);

        // A transient start leaves the plug-in's stored autostart setting alone.
        plugin->start(ctkPlugin::START_TRANSIENT);
        QCOMPARE(plugin->getState(), ctkPlugin::ACTIVE);
        QVERIFY(plugin->getPluginContext());
        QCOMPARE(plugin->getPluginContext()->getPlugin(), plugin);
        QVERIFY(m_context->getPlugins().contains(plugin));
        QCOMPARE(m_context->getPlugin(plugin->getPluginId()), plugin);

        const QList<ctkServiceReference> refs = plugin->getRegisteredServices();
        QCOMPARE(refs.size(), 1);
        // This copy is kept across the stop on purpose: the checks below show that a reference
        // already handed out turns invalid too.
        const ctkServiceReference ref = refs.first();
        QVERIFY(ref.isValid());
        QCOMPARE(ref.getPlugin(), plugin);
        QCOMPARE(ref.getProperty(ctkPluginConstants::OBJECTCLASS).toStringList(),
                 QStringList(LmCoreInterface_iid));
        QVERIFY(ref.getProperty(ctkPluginConstants::SERVICE_ID).toLongLong() > 0);
        QObject* service = m_context->getService(ref);
        QVERIFY(service);
        // The typed look-up must also succeed, which shows that the object really can be cast to
        // the interface and is not just registered under its name.
        QVERIFY(m_context->getService<LmCoreInterface>(ref));
        // A QPointer becomes null when its object is deleted, so the deletion can be checked after
        // the stop without touching the dangling raw pointer.
        QPointer<QObject> guard(service);

        // Stopping withdraws the service and lets the activator delete it.
        plugin->stop();
        QCOMPARE(plugin->getState(), ctkPlugin::RESOLVED);
        // An invalid reference stays usable as a value: it answers no plug-in and no service.
        QVERIFY(!ref.isValid());
        QVERIFY(!ref.getPlugin());
        QVERIFY(!m_context->getService(ref));
        QVERIFY(plugin->getRegisteredServices().isEmpty());
        QVERIFY(guard.isNull());
        for (const ctkServiceReference& r : m_context->getServiceReferences(LmCoreInterface_iid))
            QVERIFY(r.getPlugin() != plugin);

        // A second start registers anew, with a newer id.
        plugin->start(ctkPlugin::START_TRANSIENT);
        const QList<ctkServiceReference> again = plugin->getRegisteredServices();
        QCOMPARE(again.size(), 1);
        // The old reference is invalid by now but still answers its service id, and a restart must
        // not use that id again.
        QVERIFY(again.first().getProperty(ctkPluginConstants::SERVICE_ID).toLongLong()
                > ref.getProperty(ctkPluginConstants::SERVICE_ID).toLongLong());

        // The plug-in is still ACTIVE here, so uninstall() has to withdraw its service without a
        // separate stop(), as the reference check below confirms.
        plugin->uninstall();
        QCOMPARE(plugin->getState(), ctkPlugin::UNINSTALLED);
        QVERIFY(!again.first().isValid());
        QVERIFY(!m_context->getPlugins().contains(plugin));
        // The shared pointer keeps the object alive after the uninstall, but starting it again
        // must throw.
        QVERIFY_EXCEPTION_THROWN(plugin->start(), ctkPluginException);
    }

    // Two of the three plug-ins register the same interface and the third registers nothing, so
    // the search within one plug-in can be told apart from the global one.
    void eachPluginFindsItsOwnRegistration()
    {
        QSharedPointer<ctkPlugin> core = install(fixture(QStringLiteral("LmFixtureCore")));
        QSharedPointer<ctkPlugin> group = install(fixture(QStringLiteral("LmFixtureGroup")));
        QSharedPointer<ctkPlugin> empty = install(fixture(QStringLiteral("LmFixtureEmpty")));
        // The core plug-in has to start first: its registration then gets the lowest id, and the
        // check of the global look-up below relies on that.
        core->start(ctkPlugin::START_TRANSIENT);
        group->start(ctkPlugin::START_TRANSIENT);
        empty->start(ctkPlugin::START_TRANSIENT);

        QObject* coreImpl = coreInterfaceOf(core, m_context);
        QObject* groupImpl = coreInterfaceOf(group, m_context);
        QVERIFY(coreImpl && groupImpl);
        // Both objects answer the same interface, so the class name is what shows which plug-in
        // each came from.
        QCOMPARE(coreImpl->metaObject()->className(), "LmFixtureCoreImpl");
        QCOMPARE(groupImpl->metaObject()->className(), "LmFixtureGroupImpl");
        QVERIFY(!coreInterfaceOf(empty, m_context));
        QVERIFY(empty->getRegisteredServices().isEmpty());

        // The global look-up answers the oldest registration, which is not the
        // group plug-in's own: that is why the per-plug-in answer exists.
        QCOMPARE(m_context->getService(m_context->getServiceReference(LmCoreInterface_iid)), coreImpl);
        // The group plug-in's own registrations: four handlers, then the core interface.
        const QList<ctkServiceReference> own = group->getRegisteredServices();
        // Four event handlers and one core interface make five.
        QCOMPARE(own.size(), 5);
        QCOMPARE(own.last().getProperty(ctkPluginConstants::OBJECTCLASS).toStringList(),
                 QStringList(LmCoreInterface_iid));
        for (const ctkServiceReference& r : own)
            QCOMPARE(r.getPlugin(), group);

        // Stopping withdraws the services but leaves the plug-ins installed.
        // refusesObjectsThatDoNotAnswerTheName() later expects to find no core interface
        // registered at all.
        group->stop();
        core->stop();
        empty->stop();
    }

    // Services are ordered by falling ranking and, where rankings are equal, by rising id, so the
    // older registration wins a tie.
    void rankingThenLowestId()
    {
        // These services live on the stack and the registry holds pointers to them, so the
        // unregister() calls have to come before the method ends.
        LmTestRankedImpl a(1), b(2), c(3), d(4);
        ctkDictionary rank5;
        rank5.insert(ctkPluginConstants::SERVICE_RANKING, 5);
        ctkDictionary rankMinus;
        rankMinus.insert(ctkPluginConstants::SERVICE_RANKING, -1);
        // Registering in the order a, b, c, d gives them rising ids. The calls also cover the ways
        // to name the interface: by type, by one string and by a list of strings. Object a sets no
        // ranking and counts as 0.
        ctkServiceRegistration ra = m_context->registerService<LmTestRanked>(&a);
        ctkServiceRegistration rb = m_context->registerService<LmTestRanked>(&b, rank5);
        ctkServiceRegistration rc = m_context->registerService(LmTestRanked_iid, &c, rank5);
        ctkServiceRegistration rd = m_context->registerService(QStringList(LmTestRanked_iid), &d, rankMinus);
        QVERIFY(ra && rb && rc && rd);

        // Lists the tags in exactly the order the registry answers, so one comparison checks the
        // whole ranking.
        auto tags = [this]() {
            QList<int> out;
            for (const ctkServiceReference& r : m_context->getServiceReferences<LmTestRanked>())
                out.append(m_context->getService<LmTestRanked>(r)->tag());
            return out;
        };
        // Goes through the single look-up, which must agree with the head of the list.
        auto first = [this]() {
            return m_context->getService<LmTestRanked>(m_context->getServiceReference<LmTestRanked>())->tag();
        };
        // Objects b and c share ranking 5 and b is older, then comes a with 0 and d with -1, which
        // gives 2, 3, 1, 4.
        QCOMPARE(tags(), QList<int>({2, 3, 1, 4}));
        QCOMPARE(first(), 2);
        // A smaller reference is a less preferred one: c is below b because its id is higher, and
        // a is below c because its ranking is lower.
        QVERIFY(rc.getReference() < rb.getReference());
        QVERIFY(ra.getReference() < rc.getReference());

        // New properties re-order at once; the id and object classes stay.
        rb.setProperties(ctkDictionary());
        // Without its ranking b falls from 5 to 0, which leaves c alone at the top.
        QCOMPARE(first(), 3);
        QCOMPARE(rb.getReference().getProperty(ctkPluginConstants::OBJECTCLASS).toStringList(),
                 QStringList(LmTestRanked_iid));
        // Now a and b are tied at 0 and a has the lower id, so the order is 3, 1, 2, 4.
        QCOMPARE(tags(), QList<int>({3, 1, 2, 4}));

        rc.unregister();
        rc.unregister();   // a second call does nothing
        // With c gone, a and b are tied at 0 and the older a comes first.
        QCOMPARE(first(), 1);

        // Filters.
        ctkDictionary extra;
        // From here a has a name and ranking 2, b has neither, and d still has ranking -1; the
        // counts below follow from these three.
        extra.insert(QStringLiteral("name"), QStringLiteral("board pen"));
        extra.insert(ctkPluginConstants::SERVICE_RANKING, 2);
        ra.setProperties(extra);
        QCOMPARE(m_context->getServiceReferences(LmTestRanked_iid, QStringLiteral("(name=board*)")).size(), 1);
        // The property name matches whatever its case.
        QCOMPARE(m_context->getServiceReferences(LmTestRanked_iid, QStringLiteral("(NAME=board pen)")).size(), 1);
        // Finds a with 2 and also b, whose unset ranking is compared as 0; d with -1 is left out.
        QCOMPARE(m_context->getServiceReferences(LmTestRanked_iid, QStringLiteral("(service.ranking>=0)")).size(), 2);
        // The star asks whether the property is present, so the negation finds the two without a
        // name, b and d.
        QCOMPARE(m_context->getServiceReferences(LmTestRanked_iid, QStringLiteral("(!(name=*))")).size(), 2);
        // An empty class name searches the whole registry, so the filter has to narrow it by
        // objectclass itself. The ranking part finds d; the approximate match finds a, because it
        // ignores both case and the space in "board pen".
        QCOMPARE(m_context->getServiceReferences(QString(), QStringLiteral("(&(objectclass=" LmTestRanked_iid ")(|(service.ranking<=-1)(name~=BOARDPEN)))")).size(), 2);
        // A malformed filter, here one lacking its closing bracket and below one with no brackets,
        // gives an empty list and throws nothing.
        QVERIFY(m_context->getServiceReferences(LmTestRanked_iid, QStringLiteral("(name=board")).isEmpty());
        QVERIFY(m_context->getServiceReferences(LmTestRanked_iid, QStringLiteral("name=x")).isEmpty());

        // Object c was withdrawn above, so these three empty the registry of this interface.
        ra.unregister();
        rb.unregister();
        rd.unregister();
        QVERIFY(m_context->getServiceReferences<LmTestRanked>().isEmpty());
        QVERIFY(!m_context->getServiceReference<LmTestRanked>());
    }

    void refusesObjectsThatDoNotAnswerTheName()
    {
        LmTestRankedImpl a(1);
        // The expected warning must be announced before the call that prints it. Qt Test also
        // fails the test if the message never comes, so this line is a check as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not implement"));
        // The object implements only LmTestRanked, so registering it under the core interface's
        // name gives an invalid registration, which converts to false.
        QVERIFY(!m_context->registerService(LmCoreInterface_iid, &a, ctkDictionary()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("needs a service object"));
        QVERIFY(!m_context->registerService(LmTestRanked_iid, nullptr, ctkDictionary()));
        // Shows that the refused object left nothing behind, which holds only because the earlier
        // tests stopped or uninstalled their own core plug-ins.
        QVERIFY(m_context->getServiceReferences(LmCoreInterface_iid).isEmpty());
    }

    void serviceListener()
    {
        LmTestServiceListener listener;
        // The filter limits the events to the tests' own interface, so services of other plug-ins
        // cannot add entries to the list.
        QVERIFY(m_context->connectServiceListener(&listener, SLOT(slotServiceChanged(ctkServiceEvent)),
                                                  QStringLiteral("(objectclass=" LmTestRanked_iid ")")));
        LmTestRankedImpl a(1);
        LmCoreInterface* none = nullptr;
        Q_UNUSED(none)
        ctkServiceRegistration reg = m_context->registerService<LmTestRanked>(&a);
        // The id is read while the service is registered and then compared with the ids the slot
        // wrote down.
        const long id = long(reg.getReference().getProperty(ctkPluginConstants::SERVICE_ID).toLongLong());
        reg.setProperties(ctkDictionary());
        reg.unregister();
        // No event loop runs between the calls and this check, so the listener must be called
        // directly from within registerService(), setProperties() and unregister().
        QCOMPARE(listener.seen, (QList<QPair<int, long> >{{ctkServiceEvent::REGISTERED, id},
                                                           {ctkServiceEvent::MODIFIED, id},
                                                           {ctkServiceEvent::UNREGISTERING, id}}));
        m_context->disconnectServiceListener(&listener, SLOT(slotServiceChanged(ctkServiceEvent)));
        // These two changes would bring the count to 5 if the listener were still connected.
        m_context->registerService<LmTestRanked>(&a).unregister();
        QCOMPARE(listener.seen.size(), 3);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no slot"));
        // deleteLater() is a real slot of QObject, but it takes no service event, so the
        // connection is refused.
        QVERIFY(!m_context->connectServiceListener(&listener, SLOT(deleteLater())));
    }

    // Supplies one row per run of the test below. The kind selects how the bad file is made, and
    // failsAtInstall tells whether install() or start() has to throw.
    void failingFilesAndTheNextOneLoads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("failsAtInstall");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("text file") << "text" << true << int(ctkPluginException::RESOLVE_ERROR) << "Cannot load";
        QTest::newRow("empty file") << "empty" << true << int(ctkPluginException::RESOLVE_ERROR) << "Cannot load";
        QTest::newRow("truncated library") << "truncated" << true << int(ctkPluginException::RESOLVE_ERROR) << "Cannot load";
        QTest::newRow("missing file") << "missing" << true << int(ctkPluginException::RESOLVE_ERROR) << "not found";
        // These last two libraries load properly, so the error only shows when the framework needs
        // their activator at start.
        QTest::newRow("no activator") << "noactivator" << false << int(ctkPluginException::ACTIVATOR_ERROR) << "no activator";
        QTest::newRow("start throws") << "throw" << false << int(ctkPluginException::ACTIVATOR_ERROR) << "refuses to start";
    }

    // Makes one bad plug-in and one good one, lets the bad one fail, and then checks that the
    // framework is unchanged and still loads the good one.
    void failingFilesAndTheNextOneLoads()
    {
        QFETCH(QString, kind);
        QFETCH(bool, failsAtInstall);
        QFETCH(int, type);
        QFETCH(QString, messagePart);

        // Every row gets a folder of its own, so its paths are new to the framework. Repeating a
        // path would answer the plug-in already installed there.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bad = dir.filePath(QStringLiteral("a_") + kind + QStringLiteral(".so"));
        // The "missing" kind matches none of these branches, so its file is never created.
        if (kind == QLatin1String("text") || kind == QLatin1String("empty")) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("text"))
                f.write("this is not a plug-in library\n");
        } else if (kind == QLatin1String("truncated")) {
            QFile src(fixture(QStringLiteral("LmFixtureCore")));
            QVERIFY(src.open(QIODevice::ReadOnly));
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One third of a real library begins like a valid one but is cut short, which is a
            // different failure from plain text.
            f.write(src.read(src.size() / 3));
        } else if (kind == QLatin1String("noactivator")) {
            QVERIFY(QFile::copy(fixture(QStringLiteral("LmFixtureNoActivator")), bad));
        } else if (kind == QLatin1String("throw")) {
            QVERIFY(QFile::copy(fixture(QStringLiteral("LmFixtureThrow")), bad));
        }
        const QString good = dir.filePath(QStringLiteral("b_next.so"));
        QVERIFY(QFile::copy(fixture(QStringLiteral("LmFixtureCore")), good));

        // An empty class name counts the services of all plug-ins, so anything left over from a
        // failed start would show.
        const int servicesBefore = m_context->getServiceReferences(QString()).size();
        const int pluginsBefore = m_context->getPlugins().size();
        bool thrown = false;
        QSharedPointer<ctkPlugin> plugin;
        try {
            plugin = install(bad);
            // Reaching this line means that install() did not throw, which is right only for the
            // rows that fail at start.
            QVERIFY(!failsAtInstall);
            plugin->start(ctkPlugin::START_TRANSIENT);
        } catch (const ctkPluginException& e) {
            thrown = true;
            QCOMPARE(int(e.getType()), type);
            QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
            // what() carries the same text as message(), in the local 8-bit encoding.
            QCOMPARE(QString::fromLocal8Bit(e.what()), e.message());
        }
        QVERIFY(thrown);
        if (failsAtInstall) {
            // The exception left install() before the assignment, so the pointer is still null and
            // the list of plug-ins has not grown.
            QVERIFY(!plugin);
            QCOMPARE(m_context->getPlugins().size(), pluginsBefore);
        } else {
            // After a failed start the plug-in goes back to RESOLVED; it stays installed and has
            // to be uninstalled below.
            QCOMPARE(plugin->getState(), ctkPlugin::RESOLVED);
            QVERIFY(plugin->getRegisteredServices().isEmpty());
        }
        // Whatever the failed start registered is gone again.
        QCOMPARE(m_context->getServiceReferences(QString()).size(), servicesBefore);

        QSharedPointer<ctkPlugin> next = install(good);
        next->start(ctkPlugin::START_TRANSIENT);
        QCOMPARE(next->getState(), ctkPlugin::ACTIVE);
        QVERIFY(coreInterfaceOf(next, m_context));
        next->uninstall();
        // In the rows that fail at install there is no plug-in to remove.
        if (plugin)
            plugin->uninstall();
    }

    // Reads the manifest twice: through getHeaders(), which gives the parsed values, and as the
    // raw resource, which shows the order and form of its lines.
    void manifestReadBack()
    {
        QSharedPointer<ctkPlugin> plugin = install(fixture(QStringLiteral("LmFixtureCore")));
        QCOMPARE(plugin->getSymbolicName(), QStringLiteral("LmFixtureCore.Vantrel"));
        const QHash<QString, QString> headers = plugin->getHeaders();
        // The same eight keys are listed by name at the end of the raw check.
        QCOMPARE(headers.size(), 8);
        QCOMPARE(headers.value(ctkPluginConstants::PLUGIN_SYMBOLICNAME), QStringLiteral("LmFixtureCore.Vantrel"));
        QCOMPARE(headers.value(ctkPluginConstants::PLUGIN_ACTIVATIONPOLICY), QStringLiteral("eager"));
        QCOMPARE(headers.value(ctkPluginConstants::PLUGIN_CATEGORY), QStringLiteral("LmFixtureCore"));
        QVERIFY(!headers.value(ctkPluginConstants::PLUGIN_CONTACTADDRESS).isEmpty());
        QCOMPARE(headers.value(ctkPluginConstants::PLUGIN_DESCRIPTION), QStringLiteral("A plugin for vantrel board"));
        QCOMPARE(headers.value(ctkPluginConstants::PLUGIN_NAME), QStringLiteral("LmFixtureCore"));
        QVERIFY(!headers.value(ctkPluginConstants::PLUGIN_VENDOR).isEmpty());
        QCOMPARE(headers.value(ctkPluginConstants::PLUGIN_VERSION), QStringLiteral("1.0.0"));

        // The manifest is a Qt resource inside the plug-in library, so this path exists only while
        // that library is loaded.
        QFile raw(QStringLiteral(":/LmFixtureCore/META-INF/MANIFEST.MF"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QByteArray bytes = raw.readAll();
        // The file has to open with the three-byte UTF-8 mark, which is cut off before the lines
        // are split.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        bytes.remove(0, 3);
        QStringList keys;
        for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QVERIFY2(line.contains(QLatin1String(": ")), qPrintable(line));
            // Takes the text before the first colon, so further colons in a value do no harm.
            keys.append(line.section(QLatin1Char(':'), 0, 0));
        }
        // Comparing lists fixes the order of the keys as well, which the hash of headers cannot
        // show.
        QCOMPARE(keys, (QStringList{"Plugin-SymbolicName", "Plugin-ActivationPolicy", "Plugin-Category",
                                    "Plugin-ContactAddress", "Plugin-Description", "Plugin-Name",
                                    "Plugin-Vendor", "Plugin-Version"}));

        // The event admin carries a manifest of its own.
        const QString admin = ctkPluginFrameworkLauncher::getPluginPath(QStringLiteral("org.commontk.eventadmin"));
        // The launcher installed this plug-in already, so install() only looks it up, and it is
        // left in place for the framework.
        QCOMPARE(install(admin)->getSymbolicName(), QStringLiteral("org.commontk.eventadmin"));
        plugin->uninstall();
    }

    // Lists the names an object must answer and those it must refuse. An interface appears under
    // both its class name and its id, since a cast may ask for either.
    void castingByName_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<bool>("activator");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("refuses");
        const QStringList handler{"ctkEventHandler", "org.commontk.service.event.EventHandler"};
        const QStringList core{"LmCoreInterface", "org.lm.service.board.LmCoreInterface"};
        const QStringList act{"ctkPluginActivator", "org.commontk.pluginfw.pluginactivator"};
        // The group object answers five names: its own class, two for the core interface and two
        // for the handler. It refuses both activator names.
        QTest::newRow("impl with handler") << "LmFixtureGroup" << false
            << (QStringList{"LmFixtureGroupImpl"} + core + handler) << act;
        QTest::newRow("impl without handler") << "LmFixtureCore" << false
            << (QStringList{"LmFixtureCoreImpl"} + core) << (handler + act);
        QTest::newRow("activator") << "LmFixtureGroup" << true
            << (QStringList{"LmFixtureGroupActivator"} + act) << (core + handler);
    }

    void castingByName()
    {
        QFETCH(QString, library);
        QFETCH(bool, activator);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, refuses);
        QSharedPointer<ctkPlugin> plugin = install(fixture(library));
        plugin->start(ctkPlugin::START_TRANSIENT);
        // The activator is the library's root object, which QPluginLoader hands out. It outlives
        // the temporary loader, so the pointer can be used below.
        QObject* object = activator ? QPluginLoader(fixture(library)).instance()
                                    : coreInterfaceOf(plugin, m_context);
        QVERIFY(object);
        // qt_metacast() takes a name and answers null if the class does not know it, so this
        // checks the strings themselves and not only the typed casts.
        for (const QString& name : answers)
            QVERIFY2(object->qt_metacast(name.toLatin1().constData()), qPrintable(name));
        for (const QString& name : refuses)
            QVERIFY2(!object->qt_metacast(name.toLatin1().constData()), qPrintable(name));
        if (!activator) {
            QVERIFY(qobject_cast<LmCoreInterface*>(object));
            // The typed cast has to agree with the table: it succeeds for the group object and
            // gives null for the core one.
            QCOMPARE(qobject_cast<ctkEventHandler*>(object) != nullptr, answers.contains("ctkEventHandler"));
        } else {
            QVERIFY(qobject_cast<ctkPluginActivator*>(object));
        }
        // The stop comes last because it can delete the object examined above.
        plugin->stop();
    }

    // A caller may keep a context pointer beyond the stop of its plug-in. The pointer can still be
    // called then, but the context refuses to work.
    void invalidContextAfterStop()
    {
        QSharedPointer<ctkPlugin> plugin = install(fixture(QStringLiteral("LmFixtureEmpty")));
        plugin->start(ctkPlugin::START_TRANSIENT);
        ctkPluginContext* context = plugin->getPluginContext();
        QVERIFY(context);
        plugin->stop();
        LmTestRankedImpl a(1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no longer valid"));
        // The two calls refuse in different ways: registering warns and answers an invalid
        // registration, while installing throws.
        QVERIFY(!context->registerService<LmTestRanked>(&a));
        QVERIFY_EXCEPTION_THROWN(context->installPlugin(QUrl::fromLocalFile(fixture("LmFixtureCore"))),
                                 ctkPluginException);
        plugin->uninstall();
    }
};

// The guiless main creates only a core application, so the tests need no display. The moc file is
// included below because the Q_OBJECT classes are defined in this source file.
QTEST_GUILESS_MAIN(tst_PluginFramework)
#include "tst_pluginframework.moc"
