// The sketchpads' download service against a fake server on loopback: a
// file that exists is reported at once; a failed transfer ends in a failure
// report (the error code, no file), never in status 200; progress only
// while the status is 200; a task added while the worker quits is served.

#include "LmFakeHttpServer.h"
#include "LmNetworkManager.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {
struct Reports
{
    QList<HttpFileResult> list;
    HttpFileTask task(const QString& url, const QString& path)
    {
        HttpFileTask t;
        t.url = url;
        t.filePath = path;
        t.info.insert(QStringLiteral("mine"), 7);
        t.callback = [this](const HttpFileResult& r) { list << r; };
        return t;
    }
    bool ended() const { return !list.isEmpty() && list.last().finished; }
};
} // namespace

class tst_SketchpadDownload : public QObject
{
    Q_OBJECT
private:
    LmFakeHttpServer m_server;
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.path() + QStringLiteral("/sub/dir/") + name; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_dir.isValid());
        m_server.setFile("/pic.png", QByteArray(64 * 1024, 'p'));
        m_server.setFile("/missing.png", "not here", 404);
    }

    void existingFileIsReportedAtOnce()
    {
        QDir().mkpath(QFileInfo(path("have.png")).absolutePath());
        QFile f(path("have.png"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        Reports r;
        const QString id = LmNetworkManager::instance().downloadFile(r.task(m_server.urlText("/pic.png"), path("have.png")));
        QVERIFY(id.isEmpty());
        QCOMPARE(r.list.size(), 1); // at once, on this thread
        QVERIFY(r.list.first().finished);
        QCOMPARE(r.list.first().code, 200);
        QCOMPARE(r.list.first().filePath, path("have.png"));
        QCOMPARE(r.list.first().info.value("mine").toInt(), 7);
        QVERIFY(!r.list.first().info.contains("taskId"));
        QCOMPARE(m_server.requestCount("/pic.png"), 0);
    }

    void transfers_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("code");
        QTest::newRow("picture") << "/pic.png" << true << 200;
        QTest::newRow("not found") << "/missing.png" << false << int(QNetworkReply::ContentNotFoundError);
        QTest::newRow("refused") << "http://127.0.0.1:1/x.png" << false << int(QNetworkReply::ConnectionRefusedError);
    }

    // The reports of one transfer: progress (only at status 200), then one
    // end report; a failure carries its error code and writes nothing.
    void transfers()
    {
        QFETCH(QString, route);
        QFETCH(bool, ok);
        QFETCH(int, code);
        const QString url = route.startsWith('/') ? m_server.urlText(route) : route;
        const QString file = path(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".png");
        QFile::remove(file);
        Reports r;
        const QString id = LmNetworkManager::instance().downloadFile(r.task(url, file));
        QVERIFY(id.startsWith('{') && id.endsWith('}'));
        QTRY_VERIFY_WITH_TIMEOUT(r.ended(), 10000);
        const HttpFileResult end = r.list.last();
        QCOMPARE(end.info.value("taskId").toString(), id);
        QCOMPARE(end.info.value("mine").toInt(), 7);
        QCOMPARE(end.code, code);
        QCOMPARE(end.succeeded(), ok);
        QCOMPARE(QFile::exists(file), ok);
        int progress = 0;
        int errors = 0;
        for (int i = 0; i < r.list.size() - 1; ++i) {
            const HttpFileResult& p = r.list.at(i);
            QVERIFY(!p.finished);
            if (p.code == 200) {
                ++progress;
                QVERIFY(p.received >= 0);
            } else {
                ++errors;
                QCOMPARE(p.code, code);
                QCOMPARE(p.received, -1);
            }
        }
        if (ok) {
            QCOMPARE(end.filePath, file);
            QVERIFY(progress >= 1);
            QCOMPARE(errors, 0);
            QCOMPARE(QFileInfo(file).size(), qint64(64 * 1024));
        } else {
            QVERIFY(end.filePath.isEmpty());
            QCOMPARE(end.received, -1);
            QCOMPARE(progress, 0); // the 404 body came without a progress report
            QCOMPARE(errors, 1);
        }
    }

    // Addresses a lesson gives that are no web address are not fetched, and
    // a body that cannot be written is no success: one failure report, no
    // file, and the queue goes on.
    void refusedOrUnwritten_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("code");
        const QString secret = m_dir.path() + QStringLiteral("/secret.png");
        QTest::newRow("file") << QUrl::fromLocalFile(secret).toString() << "file.png"
                              << int(QNetworkReply::ProtocolUnknownError);
        QTest::newRow("qrc") << "qrc:/qt-project.org/qmessagebox/images/qtlogo-64.png" << "qrc.png"
                             << int(QNetworkReply::ProtocolUnknownError);
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << "data.png"
                              << int(QNetworkReply::ProtocolUnknownError);
        QTest::newRow("no scheme") << secret << "plain.png" << int(QNetworkReply::ProtocolUnknownError);
        QTest::newRow("folder not writable") << "server:/pic.png" << "blocker/pic.png"
                                             << int(QNetworkReply::UnknownContentError);
    }

    void refusedOrUnwritten()
    {
        QFETCH(QString, url);
        QFETCH(QString, target);
        QFETCH(int, code);
        QFile secret(m_dir.path() + QStringLiteral("/secret.png"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("a picture of the machine");
        secret.close();
        // A file where the download's folder should be.
        QDir().mkpath(path(QString()));
        QFile blocker(path(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        const QString file = path(target);
        Reports r;
        const QString id =
            LmNetworkManager::instance().downloadFile(r.task(url.startsWith(QLatin1String("server:")) ? m_server.urlText(url.mid(7)) : url, file));
        QVERIFY(!id.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(r.ended(), 10000);
        const HttpFileResult end = r.list.last();
        QCOMPARE(end.code, code);
        QVERIFY(!end.succeeded());
        QVERIFY(end.filePath.isEmpty());
        QVERIFY(!QFile::exists(file));

        // The next task is served.
        Reports next;
        const QString after = path(QStringLiteral("after-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        LmNetworkManager::instance().downloadFile(next.task(m_server.urlText("/pic.png"), after));
        QTRY_VERIFY_WITH_TIMEOUT(next.ended(), 10000);
        QVERIFY(next.list.last().succeeded());
    }

    // The worker decides to quit (its queue is empty) and, before it has
    // ended, a task arrives from another thread: the task is still served.
    void taskAddedWhileTheWorkerQuits()
    {
        DownloadFileThread worker;
        QSemaphore decided;
        QSemaphore goOn;
        bool first = true;
        worker.setQuitHook([&] {
            if (!first)
                return;
            first = false;
            decided.release();
            goOn.acquire();
        });
        Reports r1;
        Reports r2;
        QFile::remove(path("one.png"));
        QFile::remove(path("two.png"));
        QVERIFY(!worker.addTask(r1.task(m_server.urlText("/pic.png"), path("one.png"))).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(r1.ended(), 10000);
        QVERIFY(decided.tryAcquire(1, 10000));
        // The worker now waits in its quit hook, past its decision.
        std::thread adder([&] { worker.addTask(r2.task(m_server.urlText("/pic.png"), path("two.png"))); });
        QTRY_COMPARE_WITH_TIMEOUT(worker.waitingCount(), 1, 10000);
        goOn.release();
        adder.join();
        QTRY_VERIFY_WITH_TIMEOUT(r2.ended(), 10000);
        QVERIFY(r2.list.last().succeeded());
        QCOMPARE(worker.waitingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_SketchpadDownload)
#include "tst_sketchpaddownload.moc"
