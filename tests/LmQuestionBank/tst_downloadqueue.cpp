// The resource library's download queue against a file server on loopback
// that holds every request until the test lets it go: five transfers at
// most, each end starting exactly one waiting task, removals of running and
// waiting tasks, failures (an error status, a file that cannot be opened, a
// name with folder parts, an address that is not http), empty tasks, tasks
// of one name, and files written whole over older ones.

#include "LmFileDownLoadControl.h"

#include "LmMainController.h"
#include "LmFakeHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Answers nothing until told: each request waits, by its path, until the
// test releases it with a body or an error status.
class HoldingServer : public QObject
{
    Q_OBJECT
public:
    // Listens on a port the system picks, so parallel runs do not collide. url() reads that port,
    // so this must succeed before an address is built.
    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes every connection that is pending; null ends the loop, also when an earlier
            // signal has already emptied the queue.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                // Deleting the socket once the client has gone turns its QPointer in m_held to
                // null, so holds() and release() then treat the request as gone.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }

    QString url(const QString& path) const
    {
        // The path is filled in last, so a percent sequence inside it is not taken for a place
        // marker.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    // Requests that arrived, in all.
    int arrived() const { return m_arrived; }
    // Requests waiting for an answer whose client is still there.
    int open() const
    {
        int n = 0;
        for (const QPointer<QTcpSocket>& s : m_held)
            n += s && s->state() == QAbstractSocket::ConnectedState;
        return n;
    }
    // False for a path never asked for, as value() then gives a null pointer, and also once the
    // client's socket has been deleted.
    bool holds(const QString& path) const { return m_held.value(path.toUtf8()); }

    // Takes the request out of the hash, so a second release of the same path does nothing. A path
    // that has not arrived yet is ignored too, which is why the tests wait for the arrival first.
    void release(const QString& path, const QByteArray& body, int status = 200)
    {
        QPointer<QTcpSocket> socket = m_held.take(path.toUtf8());
        if (!socket)
            return;
        // For release("/f1", "gone", 404) the status line is "HTTP/1.1 404 X" and the length 4.
        // The length counts the body's bytes.
        socket->write(QStringLiteral("HTTP/1.1 %1 X\r\nContent-Length: %2\r\nConnection: close\r\n\r\n")
                          .arg(status)
                          .arg(body.size())
                          .toLatin1() +
                      body);
        // Closes only after the bytes still waiting have been written, so the client gets the
        // whole body.
        socket->disconnectFromHost();
    }

private:
    void read(QTcpSocket* socket)
    {
        // A header may come in several pieces, so they are gathered per socket until the blank
        // line that ends it. This is a reference into the hash and dies with the remove() below.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        // "GET /f0 HTTP/1.1" splits into three words and the second is the path. The words are
        // copies, so they outlive the buffer; value(1) gives an empty path for a line without one.
        const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        ++m_arrived;
        // A second request for the same path replaces the first, so tasks that run together need
        // paths of their own.
        m_held.insert(words.value(1), socket);
    }

    QTcpServer m_server;
    // Header bytes not yet complete, by socket; the entry goes once the blank line has been seen.
    QHash<QTcpSocket*, QByteArray> m_buffers;
    // Unanswered requests by path. The pointers do not own the sockets, which may be deleted while
    // they are listed here.
    QHash<QByteArray, QPointer<QTcpSocket>> m_held;
    // Only grows, over all tests that share the server.
    int m_arrived = 0;
};

// The tests share one server, whose count of arrivals runs on from test to test. fiveAtMost()
// compares it with fixed numbers from 5 to 8 and so has to stay the first test that sends
// requests; Qt Test runs the slots in the order they are declared. Later tests count from a
// starting value or wait for a path.
class tst_DownloadQueue : public QObject
{
    Q_OBJECT
private:
    HoldingServer m_server;

    // Without a path the file is asked for under its own name. A separate path tells two tasks of
    // one name apart and gives names with folder parts a plain address.
    QJsonObject task(const QString& name, const QString& path = QString()) const
    {
        return QJsonObject{{"name", name}, {"url", m_server.url(path.isEmpty() ? QLatin1Char('/') + name : path)}};
    }

    static QString local(const QString& name)
    {
        return LmMainController::getInstance()->getTempDirPath() + QLatin1Char('/') + name;
    }

    // A file that is missing or cannot be opened reads as empty, so comparing with a text that is
    // not empty also proves that the file exists.
    static QByteArray contents(const QString& name)
    {
        QFile f(local(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Both ends are included: ids("f", 5, 11) gives the seven names f5 to f11.
    static QStringList ids(const QString& prefix, int from, int to)
    {
        QStringList list;
        for (int i = from; i <= to; ++i)
            list << prefix + QString::number(i);
        return list;
    }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    void cleanupTestCase() { delete LmMainController::getInstance(); }

    // Twelve tasks: five run, seven wait; each end starts exactly one, a
    // failed one reports its error only; removals keep five at most.
    void fiveAtMost()
    {
        LmFileDownLoadControl queue;
        QSignalSpy finished(&queue, &LmFileDownLoadControl::sigFinished);
        QSignalSpy failed(&queue, &LmFileDownLoadControl::sigError);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(queue.addTask(task(QStringLiteral("f%1").arg(i))), QStringLiteral("f%1").arg(i));
        // Checked before the event loop has run: addTask() itself sorts tasks into running and
        // waiting. The arrivals need the loop and are waited for.
        QCOMPARE(queue.runningIds(), ids("f", 0, 4));
        QCOMPARE(queue.waitingIds(), ids("f", 5, 11));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.arrived(), 5, 10000);

        m_server.release("/f0", "zero");
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(finished.first().first().toString(), QStringLiteral("f0"));
        QCOMPARE(contents("f0"), QByteArray("zero"));
        // f5 joins at the end of the list as f0 leaves it, so the order of starting is kept.
        QCOMPARE(queue.runningIds(), (ids("f", 1, 5)));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.arrived(), 6, 10000);

        m_server.release("/f1", "gone", 404);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("f1"));
        QCOMPARE(queue.runningIds(), (ids("f", 2, 6)));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.arrived(), 7, 10000);

        // A waiting task removed never starts; a running one makes room.
        queue.removeTask("f11");
        // Removing a waiting task frees no place, so f7 to f10 stay where they are.
        QCOMPARE(queue.waitingIds(), ids("f", 7, 10));
        QCOMPARE(queue.runningIds().size(), 5);
        // f2 is running, so its place goes to f7 at once, without the event loop.
        queue.removeTask("f2");
        QCOMPARE(queue.runningIds(), (QStringList{"f3", "f4", "f5", "f6", "f7"}));
        QCOMPARE(queue.waitingIds(), ids("f", 8, 10));
        // The eight are f0 to f7. Two were answered and the removed f2 hangs up, which leaves five
        // open.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.arrived(), 8, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.open(), 5, 10000);
        // Both counts are unchanged: a removal reports neither an end nor an error.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(failed.count(), 1);

        queue.stopAll();
        QVERIFY(queue.runningIds().isEmpty());
        QVERIFY(queue.waitingIds().isEmpty());
        // The lists are empty at once, but the server learns of the closed connections only
        // through the event loop. The count staying at 8 shows that no waiting task was started
        // while the running ones were stopped.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.open(), 0, 10000);
        QCOMPARE(m_server.arrived(), 8);
    }

    void emptyTask()
    {
        LmFileDownLoadControl queue;
        QCOMPARE(queue.addTask(QJsonObject()), QString());
        QVERIFY(queue.runningIds().isEmpty());
        // A refused task must not leave a transfer object behind as a child of the queue either.
        QVERIFY(queue.findChildren<LmFileDownLoadThread*>().isEmpty());
    }

    // Tasks that cannot start report their error at once and give their
    // place to the next; nothing is written outside the temporary folder.
    void failureAtStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        // An empty address means that the task keeps a good one on the server, so the name alone
        // has to make it fail. In the last two rows the name is fine and the scheme is what fails.
        QTest::newRow("a folder of that name") << "folder" << "";
        QTest::newRow("folder parts") << "../../x" << "";
        QTest::newRow("a sub-folder") << "sub/x" << "";
        QTest::newRow("dot-dot") << ".." << "";
        QTest::newRow("no name") << "" << "";
        QTest::newRow("local file") << "local" << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp" << "ftp://127.0.0.1/x";
    }

    void failureAtStart()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        // A file cannot be opened for writing under the name of an existing folder, which the
        // first row relies on.
        QDir().mkpath(local("folder"));
        LmFileDownLoadControl queue;
        QSignalSpy failed(&queue, &LmFileDownLoadControl::sigError);
        const int before = m_server.arrived();
        // Five good tasks take all the places, so the bad one waits and its start falls into the
        // handling of g0's end.
        for (int i = 0; i < 5; ++i)
            queue.addTask(task(QStringLiteral("g%1").arg(i)));
        QJsonObject bad = task(name, "/bad");
        if (!url.isEmpty())
            bad.insert("url", url);
        queue.addTask(bad);
        queue.addTask(task("g5"));
        QCOMPARE(queue.waitingIds(), (QStringList{name, "g5"}));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.arrived(), before + 5, 10000);
        QSignalSpy finished(&queue, &LmFileDownLoadControl::sigFinished);
        m_server.release("/g0", "g0");
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        // Not waited for: by the time g0 is reported finished and the check runs, the bad task has
        // failed and g5 already has its place.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), name);
        QCOMPARE(queue.runningIds(), (QStringList{"g1", "g2", "g3", "g4", "g5"}));
        // Six requests are g0 to g5; the bad task must not have sent one.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.arrived(), before + 6, 10000);
        QVERIFY(!m_server.holds("/bad"));
        QVERIFY(!QFileInfo::exists(LmMainController::getInstance()->getTempDirPath() + "/../../x"));
        queue.stopAll();
    }

    // A file of the same name is written anew, not appended to.
    void overwrites()
    {
        QDir().mkpath(LmMainController::getInstance()->getTempDirPath());
        QFile old(local("again.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These 29 bytes are longer than the new body of 3, so a file that was not cut first would
        // show the old tail.
        old.write("an older and much longer file");
        old.close();
        LmFileDownLoadControl queue;
        QSignalSpy finished(&queue, &LmFileDownLoadControl::sigFinished);
        QSignalSpy progress(&queue, &LmFileDownLoadControl::sigProgressChange);
        queue.addTask(task("again.txt"));
        // Releasing before the request is held would do nothing and leave the download without an
        // answer.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.holds("/again.txt"), 10000);
        m_server.release("/again.txt", "new");
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(contents("again.txt"), QByteArray("new"));
        QVERIFY(!progress.isEmpty());
        // Arguments 1 and 2 of the last report both equal the body's length, 3 bytes.
        QCOMPARE(progress.last().at(1).toLongLong(), 3);
        QCOMPARE(progress.last().at(2).toLongLong(), 3);
    }

    // The end of one task of a name takes every running task of that name.
    void sameName()
    {
        LmFileDownLoadControl queue;
        QSignalSpy finished(&queue, &LmFileDownLoadControl::sigFinished);
        // The paths differ so that the server holds both requests and can answer just one of them.
        queue.addTask(task("same.bin", "/same-1"));
        queue.addTask(task("same.bin", "/same-2"));
        queue.addTask(task("other.bin"));
        QCOMPARE(queue.runningIds(), (QStringList{"same.bin", "same.bin", "other.bin"}));
        QTRY_VERIFY_WITH_TIMEOUT(m_server.holds("/same-1") && m_server.holds("/same-2"), 10000);
        m_server.release("/same-1", "one");
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        // "/same-2" was never answered, yet its task is gone as well; only the other name goes on
        // running.
        QCOMPARE(queue.runningIds(), QStringList{"other.bin"});
        queue.stopAll();
    }

    // A download that fails, is too large, finds no room or is removed
    // leaves no file, whole or partial, in the temporary folder.
    void endedDownloadsLeaveNothing_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("announce");
        // The "cloud" setting a row changes and its value; an empty name changes nothing. In the
        // row with "remove" set the download is ended by removeTask() and no error is waited for.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("remove");
        const int stream = int(LmFakeHttpServer::Stream);
        QTest::newRow("not found") << int(LmFakeHttpServer::Normal) << 404 << true << QString() << QVariant() << false;
        QTest::newRow("cut short") << int(LmFakeHttpServer::Truncated) << 200 << true << QString() << QVariant() << false;
        // With the length announced the header already tells that 3 MB exceed the limit. In the
        // next row only the bytes received can tell it.
        QTest::newRow("3 MB announced, 1 MB allowed") << stream << 200 << true << "maxDownloadBytes"
                                                      << QVariant(1024 * 1024) << false;
        QTest::newRow("3 MB unannounced, 1 MB allowed") << stream << 200 << false << "maxDownloadBytes"
                                                        << QVariant(1024 * 1024) << false;
        // 1 << 60 bytes are more than a billion gigabytes, so no disk has that much free.
        QTest::newRow("no room on the disk") << stream << 200 << true << "minFreeBytes"
                                             << QVariant(Q_INT64_C(1) << 60) << false;
        QTest::newRow("past the deadline") << int(LmFakeHttpServer::Drip) << 200 << true << "downloadDeadlineMs"
                                           << QVariant(1500) << false;
        QTest::newRow("removed while running") << int(LmFakeHttpServer::Drip) << 200 << true << QString() << QVariant()
                                               << true;
    }

    void endedDownloadsLeaveNothing()
    {
        QFETCH(int, behaviour);
        QFETCH(int, status);
        QFETCH(bool, announce);
        QFETCH(QString, setting);
        QFETCH(QVariant, value);
        QFETCH(bool, remove);
        LmMainController* c = LmMainController::getInstance();
        // The controller is shared by all rows, so the setting is taken out again at the end;
        // otherwise the next row would run under this row's limit.
        if (!setting.isEmpty())
            c->setSettings(QStringLiteral("cloud"), setting, value);
        LmFakeHttpServer server;
        QVERIFY(server.start());
        LmFakeHttpServer::Route route;
        route.behaviour = LmFakeHttpServer::Behaviour(behaviour);
        route.status = status;
        route.body = QByteArray(4096, 'r');
        route.streamBytes = 3 * 1024 * 1024;
        route.announce = announce;
        route.dripIntervalMs = 200;
        server.setRoute("/res.bin", route);
        const QString folder = c->getTempDirPath();
        // Clears what earlier tests downloaded, so the listing at the end shows only what this
        // download left.
        QDir(folder).removeRecursively();
        LmFileDownLoadControl queue;
        QSignalSpy failed(&queue, &LmFileDownLoadControl::sigError);
        QSignalSpy progress(&queue, &LmFileDownLoadControl::sigProgressChange);
        QElapsedTimer timer;
        timer.start();
        queue.addTask(QJsonObject{{"name", "res.bin"}, {"url", server.urlText("/res.bin")}});
        if (remove) {
            // Waits for the first bytes, so that the removal meets a transfer under way and not
            // one still connecting.
            QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(1).toLongLong() > 0, 10000);
            queue.removeTask(QStringLiteral("res.bin"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
            QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
        }
        QVERIFY(queue.runningIds().isEmpty());
        // Lets the event loop run clean-up that was put off before the folder is listed.
        QTest::qWait(100);
        // Hidden files are listed too, so a partial file under a dotted name would be found.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        if (!setting.isEmpty())
            c->removeSettings(QStringLiteral("cloud"), setting);
    }
};

QTEST_MAIN(tst_DownloadQueue)
#include "tst_downloadqueue.moc"
