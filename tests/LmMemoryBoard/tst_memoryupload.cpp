// Uploads of saved memory board files to the personal cloud space, against
// a fake cloud on 127.0.0.1, and the dragging of the frameless dialogs.

#include "LmShareSave/DragDrop.h"
#include "LmShareSave/Uploader.h"

#include "CCloudFileUploader.h"
#include "LmFakeHttpServer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Runs real uploads over a local connection and checks both what the uploader reports and which
// requests reached the server. The tests share one server and one temporary folder, while the
// address and token travel through properties of the application object. Qt Test calls init()
// before and cleanup() after each data row, so a test may change the address or the answer's text
// without undoing it. The dragging test needs none of this and sends mouse events straight to a
// dialog.
class tst_MemoryUpload : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    LmFakeHttpServer m_server;
    const QByteArray m_path = "/gateway/courseware/upload";

    QString makeFolder(const QString& name, int files)
    {
        const QString folder = m_dir.filePath(name);
        QDir().mkpath(folder);
        for (int i = 1; i <= files; ++i) {
            // Zero padding gives 001.png, 002.png and so on, and folderUploadsOnlyItsOwnFiles()
            // relies on the leading zeros. File 1 holds 101 bytes of 'b' and file 2 holds 102
            // bytes of 'c', so sizes and contents differ.
            QFile f(QStringLiteral("%1/%2.png").arg(folder).arg(i, 3, 10, QLatin1Char('0')));
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray(100 + i, char('a' + i)));
        }
        return folder;
    }

    void answerOk() { m_server.setFile(m_path, "{\"code\":0,\"msg\":\"ok\"}"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.start());
    }
    void init()
    {
        // Set anew for each row, because noSafeAddressFailsAtOnce() overwrites it. The server is
        // already running, since initTestCase() comes first.
        qApp->setProperty("apiBase", m_server.urlText(QStringLiteral("/gateway")));
        qApp->setProperty("token", QStringLiteral("secret-token"));
        m_server.clearRequests();
        answerOk();
    }
    void cleanup()
    {
        // The hook of oneFailureGivesFalseAfterAllEnd() has the test object as its context, so it
        // would outlive its test and go on replacing the answers of later ones. Dropping it here
        // also covers a check that failed and returned early.
        disconnect(&m_server, &LmFakeHttpServer::sigRequest, this, nullptr);
        Uploader::setDefaultTimeout(60000);
    }

    void sevenFilesRunFiveAtATime()
    {
        const QString folder = makeFolder(QStringLiteral("seven"), 7);
        Uploader uploader;
        QVERIFY(uploader.upload(folder, false));
        // Equality catches both directions: more uploads at once than allowed, and a queue that
        // never fills up to the limit.
        QCOMPARE(uploader.mostRunning(), Uploader::maxRunning());
        QCOMPARE(uploader.results(), QList<bool>({true, true, true, true, true, true, true}));
        QCOMPARE(m_server.requestCount(m_path), 7);
        for (const LmFakeHttpServer::Request& r : m_server.requests()) {
            QCOMPARE(r.headers.value("authorization"), QByteArray("Bearer secret-token"));
            QVERIFY(r.headers.value("content-type").startsWith("multipart/form-data"));
        }
    }

    void oneFailureGivesFalseAfterAllEnd()
    {
        const QString folder = makeFolder(QStringLiteral("one bad"), 6);
        // The third request is refused, the others pass.
        connect(&m_server, &LmFakeHttpServer::sigRequest, this, [this] {
            // The count already includes the request being announced. The other requests put the
            // good answer back, so the refusal does not stick.
            if (m_server.requestCount(m_path) == 3)
                m_server.setFile(m_path, "{\"code\":500,\"msg\":\"refused\"}");
            else
                answerOk();
        });
        Uploader uploader;
        QVERIFY(!uploader.upload(folder, false));
        QCOMPARE(uploader.results().size(), 6);
        // Which entry is false is left open, because parallel requests may arrive in another order
        // than the files.
        QCOMPARE(uploader.results().count(false), 1);
        QCOMPARE(m_server.requestCount(m_path), 6);
    }

    void silenceEndsByTimeOut()
    {
        m_server.setBehaviour(m_path, LmFakeHttpServer::Silence);
        const QString folder = makeFolder(QStringLiteral("silent"), 2);
        Uploader uploader;
        uploader.setTimeout(300);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!uploader.upload(folder, false));
        // Far above the 300 ms limit to allow for a slow machine, yet far below the 60000 set in
        // cleanup(), so a pass means the short limit was used.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(uploader.results(), QList<bool>({false, false}));
    }

    void folderUploadsOnlyItsOwnFiles()
    {
        const QString folder = makeFolder(QStringLiteral("nested"), 2);
        makeFolder(QStringLiteral("nested/inner"), 3);
        Uploader uploader;
        QVERIFY(uploader.upload(folder, false));
        // The three files of the inner folder would make this 5.
        QCOMPARE(m_server.requestCount(m_path), 2);
        // The quote directly before 00 shows that the bare file name is sent, with no folder in
        // front.
        for (const LmFakeHttpServer::Request& r : m_server.requests())
            QVERIFY(r.body.contains("filename=\"00"));
    }

    void nothingToUpload_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isFile");
        QTest::newRow("empty folder") << QStringLiteral("empty") << false;
        QTest::newRow("missing file") << QStringLiteral("gone.lmba") << true;
        QTest::newRow("folder as a file") << QStringLiteral("empty") << true;
    }
    void nothingToUpload()
    {
        QFETCH(QString, path);
        QFETCH(bool, isFile);
        // Two rows need this folder: one uploads it as a folder, the other passes it off as a
        // file. Nothing creates gone.lmba.
        QDir().mkpath(m_dir.filePath(QStringLiteral("empty")));
        Uploader uploader;
        QVERIFY(!uploader.upload(m_dir.filePath(path), isFile));
        QCOMPARE(m_server.requests().size(), 0);
    }

    void noSafeAddressFailsAtOnce_data()
    {
        QTest::addColumn<QString>("apiBase");
        QTest::newRow("none") << QString();
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://cloud.example.org/gateway");
        QTest::newRow("not http") << QStringLiteral("file:///etc");
    }
    void noSafeAddressFailsAtOnce()
    {
        QFETCH(QString, apiBase);
        qApp->setProperty("apiBase", apiBase);
        const QString file = makeFolder(QStringLiteral("single"), 1) + QStringLiteral("/001.png");
        CCloudFileUploader task;
        // Attached before start(), because the failure is reported from inside that call.
        QSignalSpy updates(&task, &CCloudTransferI::transferUpdate);
        task.addTask(file, QStringLiteral("0"), CCloudFileUploader::Personal);
        QVERIFY(!task.start());
        QCOMPARE(task.state(), int(CCloudTransferI::Failed));
        QVERIFY(!task.errorText().isEmpty());
        QVERIFY(updates.count() >= 1);
        // The Uploader does not wait for a task that ended while starting.
        Uploader uploader;
        QVERIFY(!uploader.upload(file, true));
        QCOMPARE(m_server.requests().size(), 0);
    }

    void cancelEndsFailed()
    {
        m_server.setBehaviour(m_path, LmFakeHttpServer::Silence);
        const QString file = makeFolder(QStringLiteral("cancel"), 1) + QStringLiteral("/001.png");
        CCloudFileUploader task;
        task.addTask(file, QStringLiteral("0"), CCloudFileUploader::Personal);
        QVERIFY(task.start());
        QCOMPARE(task.state(), int(CCloudTransferI::Running));
        // Waits until the request is with the server, so that cancel() meets an open transfer and
        // not one still being set up.
        QTRY_COMPARE(m_server.requestCount(m_path), 1);
        task.cancel();
        // A cancelled task ends in the same state as a failed one, possibly only after events are
        // processed, hence the polling.
        QTRY_COMPARE(task.state(), int(CCloudTransferI::Failed));
    }

    void dragging_data()
    {
        QTest::addColumn<int>("buttonNumber");
        QTest::addColumn<bool>("press");
        QTest::addColumn<QPoint>("moved");
        // The pointer goes from (10, 10) to (40, 30), hence a shift of (30, 20).
        QTest::newRow("left drag") << int(Qt::LeftButton) << true << QPoint(30, 20);
        QTest::newRow("right press") << int(Qt::RightButton) << true << QPoint(0, 0);
        QTest::newRow("move without press") << int(Qt::LeftButton) << false << QPoint(0, 0);
    }
    void dragging()
    {
        QFETCH(int, buttonNumber);
        const Qt::MouseButton button = Qt::MouseButton(buttonNumber);
        QFETCH(bool, press);
        QFETCH(QPoint, moved);
        QDialog dialog;
        dialog.resize(200, 100);
        dialog.move(100, 100);
        auto* drag = new DragDrop(&dialog);
        drag->setTarget(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Read after exposure, because a window manager may place the dialog elsewhere than at
        // (100, 100).
        const QPoint start = dialog.pos();
        if (press) {
            // This constructor takes the global position from the real mouse cursor, so the
            // expected shift can only come from the local positions.
            QMouseEvent down(QEvent::MouseButtonPress, QPointF(10, 10), button, button, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &down);
        }
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
        QCOMPARE(dialog.pos() - start, moved);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(40, 30), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &up);
        QVERIFY(!drag->isDragging());
    }
};

QTEST_MAIN(tst_MemoryUpload)
#include "tst_memoryupload.moc"
