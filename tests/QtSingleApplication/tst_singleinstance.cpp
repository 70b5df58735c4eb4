// Single-instance layer: identities, messages between processes, stale
// locks left by killed processes, advisory file locks.
#include "qtlocalpeer.h"
#include "qtlockedfile.h"
#include "qtsingleapplication.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

// The application object of this test: it decides its identity late, like
// a program that probes several identities before it settles.
class ProbeApp : public QtSingleApplication
{
public:
    // The base class is built with DeferredIdentity, so there is no peer until a test calls
    // setIdentity(). The two using lines below make peer and setIdentity reachable from the tests.
    ProbeApp(int& argc, char** argv) : QtSingleApplication(argc, argv, true, DeferredIdentity) {}
    using QtSingleApplication::peer;
    using QtSingleApplication::setIdentity;
    // Gathers the ids handed to identityChanged(), in call order, over the whole run. A test that
    // compares the list must clear it first. Calls made inside the base constructor would not
    // reach this override.
    QStringList changes;

protected:
    void identityChanged(const QString& appId) override { changes << appId; }
};

namespace {

// Name, process id and milliseconds together keep parallel and repeated runs apart. Two calls in
// the same millisecond differ only by their name, so ids used side by side need different names. A
// helper can't rebuild the id from its own pid and gets it as an argument.
QString uniqueId(const char* what)
{
    return QStringLiteral("lmtest/%1/%2/%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

// Starts this program in one of its helper roles and waits for its "ready".
std::unique_ptr<QProcess> startHelper(const QStringList& args)
{
    auto p = std::make_unique<QProcess>();
    // Warnings on stderr must not mix into stdout, where the first line is compared with "ready".
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(), args);
    if (!p->waitForStarted(5000))
        return nullptr;
    QElapsedTimer t;
    t.start();
    // Waits in steps of 200 ms until a whole line is there, for 10 s at most. Data may arrive in
    // pieces, so readable bytes alone are not enough for readLine().
    while (!p->canReadLine() && t.elapsed() < 10000)
        p->waitForReadyRead(200);
    const QByteArray line = p->readLine().trimmed();
    if (line != "ready" && !args.startsWith(QStringLiteral("--send"))) {
        qWarning() << "helper said" << line << p->readAllStandardError();
        return nullptr;
    }
    // The caller owns the helper. Destroying the QProcess kills a child that still runs, so a test
    // that fails halfway does not leave the identity held.
    return p;
}

// Helper roles, run in a child process.
int holdRole(const QString& id)
{
    // The application keeps references to argc and argv, so both are locals that outlive it. The
    // peer is declared after the application and is therefore destroyed before it.
    int argc = 1;
    char name[] = "helper";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QtLocalPeer peer(nullptr, id);
    // Asking isClient() is also what claims the identity when nobody holds it, so "ready" further
    // down is printed only by a process that holds the id.
    if (peer.isClient()) {
        std::printf("busy\n");
        return 2;
    }
    QObject::connect(&peer, &QtLocalPeer::messageReceived, [](const QString& m) {
        std::printf("MSG:%s\n", m.toUtf8().constData());
        // Stdout is a pipe here and is buffered in blocks. Without the flush the text would stay
        // in the buffer while the event loop runs.
        std::fflush(stdout);
        if (m == QLatin1String("quit"))
            QCoreApplication::exit(0);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

// The exit code carries the result: 0 delivered, 3 nobody holds the id, 4 not delivered within 5
// s. There is no exec() here, so sendMessage() has to do its own waiting.
int sendRole(const QString& id, const QString& message)
{
    int argc = 1;
    char name[] = "helper";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QtLocalPeer peer(nullptr, id);
    if (!peer.isClient())
        return 3;
    return peer.sendMessage(message, 5000) ? 0 : 4;
}

// Holds a write lock on the file until the parent kills the process. Exit code 5 means that the
// file could not be opened or locked.
int lockRole(const QString& path)
{
    QtLockedFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.lock(QtLockedFile::WriteLock, false))
        return 5;
    std::printf("ready\n");
    std::fflush(stdout);
    ::sleep(60);
    // Normally reached only when nobody killed the helper during the sleep, which keeps a
    // forgotten one from staying for good.
    return 0;
}

} // namespace

class TstSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order of declaration, and they share one application object.
    // This one has to come first, because later tests set an identity and do not take it back.
    void noIdentityUntilSet();
    void sameIdSecondIsClientAndDelivers();
    void clientDeliversToApplication();
    void differentIdsDoNotSeeEachOther();
    void probingReleasesEarlierIdentity();
    void staleLockOfKilledProcessDoesNotBlock();
    void hostileClientIsDropped();
    void socketNameIsPerUser();
    void lockedFileModes();
    void lockedFileExcludesOtherProcess();
};

// The unchecked cast holds because main() creates a ProbeApp before the tests run. The helper
// roles create a plain QCoreApplication and must not call this.
static ProbeApp* app() { return static_cast<ProbeApp*>(qApp); }

void TstSingleInstance::noIdentityUntilSet()
{
    // The application was built without identity (see main below).
    QVERIFY(app()->peer() == nullptr);
    QVERIFY(app()->id().isEmpty());
    QVERIFY(!app()->isRunning());
    QVERIFY(!app()->sendMessage(QStringLiteral("x"), 100));
}

void TstSingleInstance::sameIdSecondIsClientAndDelivers()
{
    const QString id = uniqueId("same");
    auto holder = startHelper({QStringLiteral("--hold"), id});
    QVERIFY(holder);

    QtLocalPeer peer(nullptr, id);
    QVERIFY(peer.isClient());
    QVERIFY(!peer.isClaimed());
    // The two Chinese characters check that text outside ASCII survives the trip; the helper
    // prints it as UTF-8 and it is decoded as such below.
    const QString text = QStringLiteral("open file \u4e2d\u6587.lmba");
    QVERIFY(peer.sendMessage(text, 5000));
    // Ends the helper's event loop and with it the claim. The helper must be gone before the same
    // id is claimed again in this process further down.
    QVERIFY(peer.sendMessage(QStringLiteral("quit"), 5000));
    QVERIFY(holder->waitForFinished(10000));
    QCOMPARE(holder->exitCode(), 0);
    const QString out = QString::fromUtf8(holder->readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("MSG:") + text), qPrintable(out));

    // An in-process second peer of a claimed identity is a client too.
    QtLocalPeer first(nullptr, id);
    // This call makes the claim, so it has to come before the second peer asks. Swapped, the
    // second peer would become the holder.
    QVERIFY(!first.isClient());
    QtLocalPeer second(nullptr, id);
    QVERIFY(second.isClient());
    QVERIFY(!first.sendMessage(QStringLiteral("to myself"), 100));
}

void TstSingleInstance::clientDeliversToApplication()
{
    const QString id = uniqueId("app");
    app()->setIdentity(id);
    QCOMPARE(app()->id(), id);
    QVERIFY(!app()->isRunning());
    QVERIFY(!app()->isRunning()); // asking again keeps the claim
    QSignalSpy spy(app(), &QtSingleApplication::messageReceived);

    QWidget w;
    w.showMinimized();
    app()->setActivationWindow(&w);
    QCOMPARE(app()->activationWindow(), &w);

    QProcess sender;
    sender.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--send"), id, QStringLiteral("hello")});
    // The receiver lives in this process, so the event loop must run while the sender waits for
    // its delivery. QTRY does that; a blocking waitForFinished() would leave the message unserved.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("hello"));
    QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QProcess::NotRunning, 10000);
    QCOMPARE(sender.exitCode(), 0);
    QVERIFY(!(w.windowState() & Qt::WindowMinimized));

    // A new identity forgets the activation window.
    app()->setIdentity(uniqueId("other"));
    QVERIFY(app()->activationWindow() == nullptr);
}

void TstSingleInstance::differentIdsDoNotSeeEachOther()
{
    QtLocalPeer a(nullptr, uniqueId("a"));
    QtLocalPeer b(nullptr, uniqueId("b"));
    QVERIFY(a.socketName() != b.socketName());
    QVERIFY(!a.isClient());
    QVERIFY(!b.isClient());
    QVERIFY(a.isClaimed() && b.isClaimed());

    // Across processes too: a holder of one id does not make another id busy.
    const QString idC = uniqueId("c");
    auto holder = startHelper({QStringLiteral("--hold"), idC});
    QVERIFY(holder);
    QtLocalPeer d(nullptr, uniqueId("d"));
    QVERIFY(!d.isClient());
    QtLocalPeer c(nullptr, idC);
    QVERIFY(c.isClient());
    QVERIFY(c.sendMessage(QStringLiteral("quit")));
    QVERIFY(holder->waitForFinished(10000));
}

void TstSingleInstance::probingReleasesEarlierIdentity()
{
    const QString idA = uniqueId("probeA");
    const QString idB = uniqueId("probeB");
    // Drops the ids recorded by earlier tests, such as the two set in
    // clientDeliversToApplication().
    app()->changes.clear();
    app()->setIdentity(idA);
    QVERIFY(!app()->isRunning());
    app()->setIdentity(idB);
    QVERIFY(!app()->isRunning());
    QCOMPARE(app()->id(), idB);
    QCOMPARE(app()->changes, QStringList({idA, idB}));

    // A was given up at once (not only when the old peer is deleted), so
    // another process can claim it now; B stays held.
    auto holder = startHelper({QStringLiteral("--hold"), idA});
    // A non-null holder proves that A was free: had this process kept it, the helper would have
    // printed "busy" and startHelper() would have returned null.
    QVERIFY(holder);
    QtLocalPeer probeB(nullptr, idB);
    QVERIFY(probeB.isClient());
    QtLocalPeer probeA(nullptr, idA);
    QVERIFY(probeA.isClient());
    QVERIFY(probeA.sendMessage(QStringLiteral("quit")));
    QVERIFY(holder->waitForFinished(10000));
}

void TstSingleInstance::staleLockOfKilledProcessDoesNotBlock()
{
    const QString id = uniqueId("stale");
    auto holder = startHelper({QStringLiteral("--hold"), id});
    QVERIFY(holder);
    {
        // The probe lives only in this block, so that it is gone before the holder is killed.
        // SIGKILL runs no destructors, which is why the holder's files stay behind.
        QtLocalPeer probe(nullptr, id);
        QVERIFY(probe.isClient());
        QVERIFY(QFile::exists(probe.socketName()));
    }
    ::kill(pid_t(holder->processId()), SIGKILL);
    QVERIFY(holder->waitForFinished(10000));

    // Lock file and socket file of the dead process are still there ...
    QtLocalPeer fresh(nullptr, id);
    // Both files are checked before isClient() is asked, since that call claims the identity and
    // could replace them.
    QVERIFY(QFile::exists(fresh.socketName() + QStringLiteral(".lock")));
    QVERIFY(QFile::exists(fresh.socketName()));
    // ... and do not keep a new first instance from starting and listening.
    QVERIFY(!fresh.isClient());
    QSignalSpy spy(&fresh, &QtLocalPeer::messageReceived);
    QProcess sender;
    sender.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--send"), id, QStringLiteral("after crash")});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("after crash"));
    QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QProcess::NotRunning, 10000);
    QCOMPARE(sender.exitCode(), 0);
}

void TstSingleInstance::hostileClientIsDropped()
{
    QtLocalPeer holder(nullptr, uniqueId("hostile"));
    QVERIFY(!holder.isClient());
    QSignalSpy spy(&holder, &QtLocalPeer::messageReceived);

    QLocalSocket s;
    s.connectToServer(holder.socketName());
    QTRY_COMPARE(s.state(), QLocalSocket::ConnectedState);
    // The length is given explicitly: four 0xff bytes and the eight characters of " garbage" make
    // 12.
    s.write(QByteArray("\xff\xff\xff\xff garbage", 12));
    s.flush();
    // This side never closes the socket, so reaching the unconnected state means that the holder
    // ended the connection. No message may have been reported by then.
    QTRY_COMPARE_WITH_TIMEOUT(s.state(), QLocalSocket::UnconnectedState, 5000);
    QCOMPARE(spy.count(), 0);

    // The holder still serves well-formed messages afterwards.
    QProcess sender;
    sender.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--send"), holder.applicationId(), QStringLiteral("fine")});
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QProcess::NotRunning, 10000);
    QCOMPARE(sender.exitCode(), 0);
}

void TstSingleInstance::socketNameIsPerUser()
{
    const QString name = QtLocalPeer::socketNameFor(QStringLiteral("RuVorurEvizu_Tab_LmBoardMain"));
    // For user id 1000 the name must end in "-1000", so two users running the same program get
    // different sockets.
    QVERIFY2(name.endsWith(QStringLiteral("-%1").arg(::getuid())), qPrintable(name));
    QVERIFY(name.contains(QStringLiteral("RuVorurEvizu_Tab_LmBoardMain")));
    QVERIFY(!name.contains(QLatin1Char('/')));
    // Replacing the slash by an underscore alone would give both ids the same name, so the name
    // has to keep them apart in some other way.
    QVERIFY(QtLocalPeer::socketNameFor(QStringLiteral("a/b")) != QtLocalPeer::socketNameFor(QStringLiteral("a_b")));
    // The default identity is the program's own path.
    QtLocalPeer def;
    QCOMPARE(def.applicationId(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

void TstSingleInstance::lockedFileModes()
{
    QTemporaryDir dir;
    QtLockedFile f(dir.filePath(QStringLiteral("l")));
    QVERIFY(!f.lock(QtLockedFile::WriteLock)); // not open
    QVERIFY(f.open(QIODevice::ReadWrite));
    QCOMPARE(f.lockMode(), QtLockedFile::NoLock);
    QVERIFY(f.lock(QtLockedFile::ReadLock, false));
    QCOMPARE(f.lockMode(), QtLockedFile::ReadLock);
    // Goes from the read lock to the write lock without an unlock() between; lockMode() must then
    // report the new mode.
    QVERIFY(f.lock(QtLockedFile::WriteLock, false));
    QCOMPARE(f.lockMode(), QtLockedFile::WriteLock);
    QVERIFY(f.isLocked());
    QVERIFY(f.unlock());
    QVERIFY(!f.isLocked());
}

void TstSingleInstance::lockedFileExcludesOtherProcess()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared"));
    auto holder = startHelper({QStringLiteral("--lock"), path});
    QVERIFY(holder);
    QtLockedFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(!f.lock(QtLockedFile::WriteLock, false));
    // A write lock shuts out readers too, so even the shared mode is refused. With false as second
    // argument the call returns at once instead of waiting.
    QVERIFY(!f.lock(QtLockedFile::ReadLock, false));
    QVERIFY(!f.isLocked());
    holder->kill();
    QVERIFY(holder->waitForFinished(10000));
    // The system frees the lock when its process dies, so this waiting call can succeed once the
    // helper is gone.
    QVERIFY(f.lock(QtLockedFile::WriteLock, true));
}

int main(int argc, char** argv)
{
    // The roles are handled before ProbeApp is built, because each sets up what it needs itself
    // and a process may have only one application object. With too few arguments a role is not
    // taken and the tests run.
    if (argc >= 3 && qstrcmp(argv[1], "--hold") == 0)
        return holdRole(QString::fromLocal8Bit(argv[2]));
    if (argc >= 4 && qstrcmp(argv[1], "--send") == 0)
        return sendRole(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc >= 3 && qstrcmp(argv[1], "--lock") == 0)
        return lockRole(QString::fromLocal8Bit(argv[2]));
    ProbeApp a(argc, argv);
    TstSingleInstance t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_singleinstance.moc"
