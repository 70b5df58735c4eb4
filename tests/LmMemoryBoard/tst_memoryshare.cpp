// The memory board's share dialog against a fake cloud on 127.0.0.1: the
// page pictures it posts, the code it shows (small and full screen), its
// error state, and the files it leaves behind.

#include "LmMemoryTestSupport.h"

#include "LmMemoryBrushObject.h"
#include "LmMemoryWorkDir.h"
#include "LmShareSave/SaveWidget.h"
#include "LmShareSave/ShareWidget.h"
#include "LmShareSave/SyncPersonalWidget.h"

#include "LmDialogHelper.h"
#include "LmFakeHttpServer.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQRCodeWriter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Runs the share dialog against a local HTTP server with a canned answer and follows its state
// from Loading to Ready or Error. Most tests set the answer, call share() to show the dialog,
// start it and wait, and then look at the request, the widgets and the files. The board is a
// process-wide object, given three pages once and used by all tests. The address, the token and
// the request log are renewed before each test, and the dialog and login hooks are removed after
// it.
class tst_MemoryShare : public QObject
{
    Q_OBJECT

    LmFakeHttpServer m_server;
    // Must match the /gateway in apiBase plus the endpoint the dialog posts to, or the request
    // finds no canned answer.
    const QByteArray m_path = "/gateway/edu/previewWorkUp/hero/batch/share";

    // The same label shows the code and, after a failure, the error picture, so tests click it in
    // both states.
    static QLabel* code(ShareWidget& w) { return w.findChild<QLabel*>(QStringLiteral("lbQRCode")); }
    static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); }

    // A failed check in here returns only from this helper, not from the calling test; callers
    // therefore compare the final state themselves.
    void share(ShareWidget& widget)
    {
        widget.show();
        widget.startShare();
        // Still Loading right after the start: the work is done later, from the event loop, which
        // the wait below keeps running.
        QCOMPARE(widget.state(), ShareWidget::Loading);
        QTRY_VERIFY_WITH_TIMEOUT(widget.state() != ShareWidget::Loading, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // A board of three pages, each with a stroke.
        LmMemoryBrushObject* surface = LmMemoryBrushObject::instance();
        lmAddStroke(surface->view()->lmScene(), QPointF(-100, 0), QPointF(100, 0));
        surface->addPage();
        lmAddStroke(surface->view()->lmScene(), QPointF(0, -80), QPointF(0, 80), Qt::red);
        // This page gets no stroke, yet a picture of it is expected in the request like those of
        // the others.
        surface->addPage();
        QCOMPARE(surface->view()->sceneCount(), 3);
    }
    void init()
    {
        // Set anew each time, since noSafeAddressPostsNothing() replaces the address and
        // syncButtons() the token.
        qApp->setProperty("apiBase", m_server.urlText(QStringLiteral("/gateway")));
        qApp->setProperty("token", QStringLiteral("secret-token"));
        m_server.clearRequests();
    }
    void cleanup()
    {
        // syncButtons() installs lambdas that hold references to its local variables. They have to
        // be gone before anything else opens a dialog or asks for a login.
        LmDialogHelper::setAnswerProvider({});
        LmMainController::getInstance()->setLoginAsker({});
    }

    void threePagesBecomeACode()
    {
        const QString link = QStringLiteral("https://share.example.org/s/a1b2c3?x=1");
        // Success takes code 200 and a web link in data. The query part of this link has to
        // survive into the code, which is read back further down.
        m_server.setFile(m_path, QJsonDocument(QJsonObject{{"code", 200}, {"data", link}}).toJson());
        ShareWidget widget;
        share(widget);
        QCOMPARE(widget.state(), ShareWidget::Ready);

        // One request: three pictures in page order, with the sign-in.
        QCOMPARE(m_server.requestCount(m_path), 1);
        const LmFakeHttpServer::Request request = m_server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        // The header is looked up by its lower-case name, and the token is the one from init().
        QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer secret-token"));
        // All parts share the field name "files", so only the file names and their positions in
        // the body tell the page order.
        const int first = request.body.indexOf("name=\"files\"; filename=\"001.png\"");
        const int second = request.body.indexOf("name=\"files\"; filename=\"002.png\"");
        const int third = request.body.indexOf("name=\"files\"; filename=\"003.png\"");
        // indexOf() gives -1 for a missing part. Asking for first > 0 and then rising positions
        // covers both presence and order.
        QVERIFY(first > 0 && second > first && third > second);
        // An exact count, so a fourth picture would fail here although the three names above are
        // found.
        QCOMPARE(request.body.count("Content-Type: image/png"), 3);

        // The pictures and the code are in the work folder.
        const QString work = LmMemoryWorkDir::root();
        QVERIFY(widget.qrPath().startsWith(work));
        QVERIFY(widget.shareFolder().startsWith(work));
        QVERIFY(QFileInfo::exists(widget.qrPath()));
        QVERIFY(button(widget, "pbZoom")->isVisible());
        QVERIFY(!code(widget)->pixmap(Qt::ReturnByValue).isNull());
        widget.grab().save(lmMemoryPngPath(QStringLiteral("share_ready.png")));

        // A press on the code opens it full screen; zbarimg reads the link there.
        QTest::mouseClick(code(widget), Qt::LeftButton);
        QVERIFY(widget.fullDialog());
        QVERIFY(widget.fullDialog()->isVisible());
        const QString grab = lmMemoryPngPath(QStringLiteral("share_fullscreen.png"));
        QVERIFY(widget.fullDialog()->grab().save(grab));
        // Needs the zbarimg program on the machine. With --raw it prints just the decoded text,
        // whose line end is trimmed before the comparison.
        QCOMPARE(QString::fromUtf8(lmRun(QStringLiteral("zbarimg"), {"--raw", "-q", grab})).trimmed(), link);
        // Any press closes it again.
        QTest::mouseClick(widget.fullDialog(), Qt::LeftButton);
        // The full-screen dialog is only hidden, not destroyed, so the pointer may still be used
        // here.
        QVERIFY(!widget.fullDialog()->isVisible());

        // Closing takes the pictures and the code away.
        const QString qr = widget.qrPath();
        const QString folder = widget.shareFolder();
        button(widget, "pbClose")->click();
        QVERIFY(!widget.isVisible());
        QVERIFY(!QFileInfo::exists(qr));
        QVERIFY(!QFileInfo::exists(folder));
    }

    void codeHasAQuietZone()
    {
        const QString link = QStringLiteral("https://share.example.org/s/quiet");
        const QImage image = ShareWidget::codeImage(link);
        QCOMPARE(image.size(), QSize(512, 512));
        const int modules = LmQRCodeWriter::moduleCount(link);
        QVERIFY(modules > 0);
        // Works out the layout the image should have: the largest whole-pixel module that leaves
        // room for the quiet zone on both sides, with the remainder going to the margin. For 29
        // modules and a quiet zone of 4, a module is 512 / 37 = 13 pixels and the margin (512 -
        // 377) / 2 = 67.
        const int module = 512 / (modules + 2 * ShareWidget::quietZone());
        const int margin = (512 - module * modules) / 2;
        QVERIFY(margin >= ShareWidget::quietZone() * module);
        // White all around the code, the finder pattern's corner right after it.
        for (int i = 0; i < 512; i += 7) {
            QCOMPARE(image.pixelColor(i, margin - 1), QColor(Qt::white));
            QCOMPARE(image.pixelColor(margin - 1, i), QColor(Qt::white));
            QCOMPARE(image.pixelColor(i, 512 - margin), QColor(Qt::white));
            QCOMPARE(image.pixelColor(512 - margin, i), QColor(Qt::white));
        }
        QCOMPARE(image.pixelColor(margin, margin), QColor(Qt::black));
    }

    void failuresEndInTheErrorState_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Carried as an int, so the enum need not be declared as a meta type for the data table;
        // the test casts it back.
        QTest::addColumn<int>("behaviour");
        // The body alone would pass, so only the HTTP status can turn this answer down. The next
        // row is the reverse: a good status with a bad code inside.
        QTest::newRow("http 500") << 500 << QByteArray("{\"code\":200,\"data\":\"https://x.org\"}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("code 500") << 200 << QByteArray("{\"code\":500,\"data\":\"https://x.org\"}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("garbage") << 200 << QByteArray("\x01\x02 not http at all") << int(LmFakeHttpServer::Garbage);
        QTest::newRow("not json") << 200 << QByteArray("<html>busy</html>") << int(LmFakeHttpServer::Normal);
        // Well-formed answers whose links are not web addresses, here and in the next row. They
        // must end as errors and not become a code that somebody scans.
        QTest::newRow("javascript link") << 200 << QByteArray("{\"code\":200,\"data\":\"javascript:alert(1)\"}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("file link") << 200 << QByteArray("{\"code\":200,\"data\":\"file:///etc/passwd\"}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("no link") << 200 << QByteArray("{\"code\":200}") << int(LmFakeHttpServer::Normal);
        // The server never replies, so only the transfer timeout set in the test can end the
        // loading.
        QTest::newRow("silence") << 200 << QByteArray() << int(LmFakeHttpServer::Silence);
    }
    void failuresEndInTheErrorState()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, behaviour);
        LmFakeHttpServer::Route route;
        route.status = status;
        route.body = body;
        route.behaviour = LmFakeHttpServer::Behaviour(behaviour);
        m_server.setRoute(m_path, route);
        ShareWidget widget;
        // Has to be set before the share starts, and well below the wait in share(), or the silent
        // row would run into that limit while still Loading.
        widget.setTransferTimeout(300);
        share(widget);
        QCOMPARE(widget.state(), ShareWidget::Error);
        // No path means that no code was written for a failed share.
        QVERIFY(widget.qrPath().isEmpty());
        QVERIFY(!button(widget, "pbZoom")->isVisible());
        // No translator is installed in this program, so the text appears in its source language.
        QCOMPARE(widget.findChild<QLabel*>(QStringLiteral("lbInfo"))->text(),
                 QStringLiteral("network error, please try again later."));
        // A press on the error picture opens nothing.
        QTest::mouseClick(code(widget), Qt::LeftButton);
        // The full-screen dialog may never have been created; either that or a hidden one will do.
        QVERIFY(!widget.fullDialog() || !widget.fullDialog()->isVisible());
        if (QTest::currentDataTag() == QByteArray("code 500"))
            widget.grab().save(lmMemoryPngPath(QStringLiteral("share_error.png")));
    }

    void noSafeAddressPostsNothing_data()
    {
        QTest::addColumn<QString>("apiBase");
        QTest::newRow("none") << QString();
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://share.example.org/gateway");
    }
    void noSafeAddressPostsNothing()
    {
        QFETCH(QString, apiBase);
        qApp->setProperty("apiBase", apiBase);
        ShareWidget widget;
        share(widget);
        QCOMPARE(widget.state(), ShareWidget::Error);
        QCOMPARE(m_server.requests().size(), 0);
        // Without a cloud there is no personal space to sync to.
        QVERIFY(!button(widget, "pbPersonal")->isVisible());
    }

    void loadingPressOpensNothing()
    {
        m_server.setFile(m_path, "{\"code\":200,\"data\":\"https://x.org/s\"}");
        ShareWidget widget;
        widget.show();
        widget.startShare();
        // The event loop has not run since startShare(), so the label is pressed while the state
        // is still Loading.
        QTest::mouseClick(code(widget), Qt::LeftButton);
        QVERIFY(!widget.fullDialog());
        // Closing before the pictures are made stops the share.
        widget.close();
        // Gives the event loop time to run any work still queued; a share that outlived the close
        // would post its pictures now.
        QTest::qWait(200);
        QCOMPARE(m_server.requests().size(), 0);
    }

    void syncButtons_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("login");
        QTest::addColumn<bool>("opened");
        // The login column is the asker's answer, 0 for accepted and 1 for refused; -1 marks the
        // row in which it must not be asked at all.
        QTest::newRow("signed in") << QStringLiteral("t") << -1 << true;
        QTest::newRow("login accepted") << QString() << 0 << true;
        QTest::newRow("login refused") << QString() << 1 << false;
    }
    void syncButtons()
    {
        QFETCH(QString, token);
        QFETCH(int, login);
        QFETCH(bool, opened);
        qApp->setProperty("token", token);
        int asked = 0;
        LmMainController::getInstance()->setLoginAsker([&] {
            ++asked;
            return login;
        });
        QStringList runs;
        // Stands in for running a dialog: it notes the class and returns at once, so the click
        // below does not block in the sync dialog.
        LmDialogHelper::setAnswerProvider([&runs](QDialog* dialog) {
            runs << dialog->metaObject()->className();
            return int(QDialog::Rejected);
        });
        QWidget owner;
        auto* widget = new ShareWidget(&owner);
        owner.show();
        widget->show();
        QVERIFY(button(*widget, "pbPersonal")->isVisible());
        QVERIFY(!button(*widget, "pbStudent")->isVisible());
        button(*widget, "pbPersonal")->click();
        // With a token the asker is left alone; without one it is asked exactly once, whether it
        // accepts or refuses.
        QCOMPARE(asked, login < 0 ? 0 : 1);
        // After a refused login the list stays empty: the sync dialog is never started.
        QCOMPARE(runs, opened ? QStringList{"SyncPersonalWidget"} : QStringList());
        // Back to the share dialog once the sync dialog ends.
        QVERIFY(widget->isVisible());
    }
};

QTEST_MAIN(tst_MemoryShare)
#include "tst_memoryshare.moc"
