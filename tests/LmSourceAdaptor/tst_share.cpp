// Share dialog against a fake cloud on 127.0.0.1: export, multipart upload,
// replies good and bad, stored codes, clean-up; and the busy spinner.
#include "LmExportService.h"
#include "LmBoardTool.h"
#include "LmFakeHttpServer.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"
#include "LmSourceAdaptorImpl.h"
#include "LmShareDialog.h"
#include "WaitingSpinnerWidget.h"

#include <QScreen>
#include <QGuiApplication>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The path serves twice: routes are registered under it, and the request that arrives must name
// exactly it.
const QByteArray kPath = "/edu/previewWorkUp/hero/batch/share";

// Writes real files where the dialog asks for them.
class FakeExport : public LmExportService
{
public:
    // Tests set this to false to make both export calls report failure without writing anything.
    bool ok = true;
    int imageCalls = 0;
    int fileCalls = 0;
    // Paths and counters are recorded before ok is looked at, so failed attempts show up in them
    // as well.
    QString lastFolder;
    QString lastFile;

    bool isNeedExport() override { return false; }
    bool exportBeforeQuit() override { return true; }
    bool exportFile(const QList<int>&, const QString&) override { return false; }
    bool exportFolder(const QString&, const QString&, const QString&, const QString&) override { return false; }
    bool exportFolder(const QString&, const QString&, const QString&) override { return false; }
    // Succeeds only for the suffix .pdf and only if bytes were really written. The content is a
    // stub, as the dialog just has to upload it.
    bool exportFile(const QString& file, const QString& suffix) override
    {
        ++fileCalls;
        lastFile = file;
        if (!ok || suffix != QLatin1String(".pdf"))
            return false;
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4 fake\n") > 0;
    }
    bool exportImages(const QString& folder, const QString& format) override
    {
        ++imageCalls;
        lastFolder = folder;
        if (!ok)
            return false;
        // The pages are written out of order, and sorting by name would give 1, 10, 2. The upload
        // can thus only be in page order if the dialog sorts by number.
        for (int page : {10, 2, 1}) {
            QImage image(8, 8, QImage::Format_RGB32);
            // Hue must stay below 360; page 10 gives 300. Each page gets a colour of its own.
            image.fill(QColor::fromHsv(page * 30, 200, 200));
            if (!image.save(folder + QStringLiteral("/%1.").arg(page) + format, "PNG"))
                return false;
        }
        return true;
    }
    void cancel() override {}
    void exportProgress(int& current, int& total) override { current = total = 0; }
    QString errorString() override { return QString(); }
    QStringList exportSuffixes() override { return {}; }
    QString saveFileFilter() override { return QString(); }
    bool gzipCompress(const QByteArray&, QByteArray&, int) override { return false; }
    bool gzipUncompress(const QByteArray&, QByteArray&) override { return false; }
    bool exportDir(const QString&) override { return false; }
};

// The object name of the page in view stands for the state of the dialog: loadPage, qrPage or
// failedPage. Tests wait on it instead of on signals.
QString page(LmShareDialog& dialog)
{
    return dialog.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget()->objectName();
}

// Adds a white border of 64 pixels, which zbar needs, and reads the framed copy. Each call
// overwrites the same file. If nothing is decoded the result is an empty string, which no expected
// link equals.
QString decodeQr(const QString& file)
{
    QImage code(file);
    QImage framed(code.width() + 128, code.height() + 128, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(64, 64, code);
    const QString padded = LmTestPaths::testBuildDir("/share/decoded.png");
    QDir().mkpath(QFileInfo(padded).absolutePath());
    framed.save(padded, "PNG");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), padded});
    zbar.waitForFinished(20000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// The link is put between the quotes unescaped, so it must not contain quotes or backslashes.
QByteArray okReply(const QByteArray& link)
{
    return "{\"code\":200,\"data\":\"" + link + "\"}";
}

} // namespace

class TestShare : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object and takes its directory with it at the end.
    QTemporaryDir m_temp;
    QWidget* m_main = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        // Paths with the prefix lmTempPath: now resolve into the temporary directory. This has to
        // be set before a dialog asks for its folder.
        QDir::setSearchPaths(QStringLiteral("lmTempPath"), {m_temp.path()});
        m_main = new QWidget;
        m_main->resize(800, 600);
    }
    void cleanupTestCase()
    {
        // Each test keeps its dialogs on the stack, so none is left as a child of this window by
        // now.
        delete m_main;
        // The windows go while the application is still whole.
        delete LmMainController::getInstance();
    }
    // QtTest calls this before each test function and each data row. Setting an invalid QVariant
    // removes a dynamic property, so no address or token carries over from one case to the next.
    void init()
    {
        qApp->setProperty("apiBase", QVariant());
        qApp->setProperty("token", QVariant());
    }

    // Walks the whole picture path: export into a folder, one multipart request, the link from the
    // reply, and a QR picture that leads back to that link.
    void pictureShareUploadsPagesInOrder()
    {
        LmFakeHttpServer server;
        QVERIFY(server.start());
        server.setFile(kPath, okReply("https://cloud.example.org/s/pic1"));
        qApp->setProperty("apiBase", server.urlText());
        qApp->setProperty("token", QStringLiteral("secret-token"));
        FakeExport exporter;
        LmShareDialog dialog(m_main);
        QCOMPARE(page(dialog), QStringLiteral("loadPage"));
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("imageRadioButton"))->isChecked());
        const QString stamp = dialog.findChild<QLabel*>(QStringLiteral("nameLabel"))->text();
        // The 14 digit stamp is more than a label: it also names the export folder, as checked
        // further down.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{14}$")).match(stamp).hasMatch());
        dialog.setExportService(&exporter);
        dialog.start();
        QCOMPARE(exporter.imageCalls, 0); // scheduled, not run at once
        // The wait runs the event loop, which the scheduled export, the upload and the local
        // server all depend on. A plain comparison here would still see loadPage.
        QTRY_COMPARE(page(dialog), QStringLiteral("qrPage"));
        QCOMPARE(exporter.imageCalls, 1);
        QCOMPARE(exporter.lastFolder, LmShareDialog::shareFolder() + QLatin1Char('/') + stamp);

        QCOMPARE(server.requests().size(), 1);
        const LmFakeHttpServer::Request req = server.requests().first();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, kPath);
        // The token property has to arrive as a Bearer header.
        QCOMPARE(req.headers.value("authorization"), QByteArray("Bearer secret-token"));
        QVERIFY(req.headers.value("content-type").startsWith("multipart/form-data; boundary="));
        const int p1 = req.body.indexOf("name=\"files\"; filename=\"1.png\"");
        const int p2 = req.body.indexOf("name=\"files\"; filename=\"2.png\"");
        const int p10 = req.body.indexOf("name=\"files\"; filename=\"10.png\"");
        // indexOf gives -1 for a missing part, so this chain proves both that all three parts are
        // there and that they come in the order 1, 2, 10.
        QVERIFY(p1 > 0 && p2 > p1 && p10 > p2);
        QCOMPARE(req.body.count("Content-Type: image/png"), 3);

        QVERIFY(QFile::exists(dialog.imageQrPath()));
        QCOMPARE(QImage(dialog.imageQrPath()).size(), QSize(512, 512));
        // The file and its size are checked everywhere, the content only where zbarimg is
        // installed.
        if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QCOMPARE(decodeQr(dialog.imageQrPath()), QStringLiteral("https://cloud.example.org/s/pic1"));
        dialog.show();
        QApplication::processEvents();
        QDir().mkpath(LmTestPaths::testBuildDir("/share"));
        // The screenshot is for looking at; nothing is compared with it.
        dialog.grab().save(LmTestPaths::testBuildDir("/share/share-dialog-qr.png"), "PNG");
    }

    void pdfShareThenBackToPictures()
    {
        LmFakeHttpServer server;
        QVERIFY(server.start());
        server.setFile(kPath, okReply("https://cloud.example.org/s/any"));
        qApp->setProperty("apiBase", server.urlText());
        FakeExport exporter;
        LmShareDialog dialog(m_main);
        dialog.setExportService(&exporter);
        dialog.start();
        QTRY_COMPARE(page(dialog), QStringLiteral("qrPage"));
        auto* pdf = dialog.findChild<QRadioButton*>(QStringLiteral("pdfRadioButton"));
        // No code is stored for the PDF yet, so this click starts a second export and upload. The
        // path stays empty until that one has finished.
        pdf->click();
        QTRY_VERIFY(!dialog.pdfQrPath().isEmpty());
        QCOMPARE(page(dialog), QStringLiteral("qrPage"));
        QCOMPARE(exporter.fileCalls, 1);
        QVERIFY(exporter.lastFile.endsWith(QStringLiteral(".pdf")));
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(server.requests().last().body.contains("Content-Type: application/pdf"));
        // The PDF carries the same stamp that the label shows, before its suffix.
        QCOMPARE(QFileInfo(exporter.lastFile).completeBaseName(),
                 dialog.findChild<QLabel*>(QStringLiteral("nameLabel"))->text());
        // Stored codes come back at once, with no new export or upload.
        dialog.findChild<QRadioButton*>(QStringLiteral("imageRadioButton"))->click();
        QCOMPARE(page(dialog), QStringLiteral("qrPage"));
        // The button shows the code through its style sheet, so the file path in there tells which
        // of the two codes is in view.
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("qrButton"))->styleSheet().contains(dialog.imageQrPath()));
        pdf->click();
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("qrButton"))->styleSheet().contains(dialog.pdfQrPath()));
        // Exports are scheduled rather than run at once, so an unwanted one would show only after
        // the event loop has had time to start it.
        QTest::qWait(200);
        QCOMPARE(exporter.imageCalls, 1);
        QCOMPARE(exporter.fileCalls, 1);
        QCOMPARE(server.requests().size(), 2);
    }

    // The behaviour travels as int so that the column needs no meta-type declaration for the
    // server's enum; the test casts it back.
    void badRepliesFail_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("behaviour");
        QTest::newRow("code 500") << 200 << QByteArray("{\"code\":500}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("not json") << 200 << QByteArray("<html>oops</html>") << int(LmFakeHttpServer::Normal);
        QTest::newRow("empty link") << 200 << QByteArray("{\"code\":200,\"data\":\"\"}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("link not a string") << 200 << QByteArray("{\"code\":200,\"data\":5}") << int(LmFakeHttpServer::Normal);
        // The body is a good reply, so only the HTTP status can make this row fail. The first row
        // is the reverse: HTTP 200 with a bad code inside.
        QTest::newRow("http error") << 500 << okReply("https://x/y") << int(LmFakeHttpServer::Normal);
        QTest::newRow("garbage") << 200 << QByteArray("\x01\x02garbage") << int(LmFakeHttpServer::Garbage);
        QTest::newRow("truncated") << 200 << okReply("https://x/y") << int(LmFakeHttpServer::Truncated);
        QTest::newRow("silence") << 200 << QByteArray() << int(LmFakeHttpServer::Silence);
    }
    void badRepliesFail()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, behaviour);
        LmFakeHttpServer server;
        QVERIFY(server.start());
        LmFakeHttpServer::Route route;
        route.status = status;
        route.body = body;
        route.contentType = "application/json";
        route.behaviour = LmFakeHttpServer::Behaviour(behaviour);
        server.setRoute(kPath, route);
        qApp->setProperty("apiBase", server.urlText());
        FakeExport exporter;
        LmShareDialog dialog(m_main);
        // A reply that never completes ends after 1.5 seconds, well inside the 10 seconds allowed
        // below for the failed page.
        dialog.setTransferTimeout(1500);
        dialog.setExportService(&exporter);
        dialog.start();
        QTRY_COMPARE_WITH_TIMEOUT(page(dialog), QStringLiteral("failedPage"), 10000);
        // A failed share must leave no picture path behind, or the dialog would take it for a
        // stored code. The user sees the same text for each kind of bad reply.
        QVERIFY(dialog.imageQrPath().isEmpty());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_7"))->text(),
                 QStringLiteral("网络连接异常，请稍后重试"));
    }

    void exportFailureOrNoService()
    {
        LmFakeHttpServer server;
        QVERIFY(server.start());
        server.setFile(kPath, okReply("https://x/y"));
        qApp->setProperty("apiBase", server.urlText());
        {
            // With no service set, start() has to end on the failed page and not call through a
            // null pointer. The block destroys this dialog before the next one is made.
            LmShareDialog dialog(m_main);
            dialog.start();
            QTRY_COMPARE(page(dialog), QStringLiteral("failedPage"));
        }
        FakeExport exporter;
        exporter.ok = false;
        LmShareDialog dialog(m_main);
        dialog.setExportService(&exporter);
        dialog.start();
        QTRY_COMPARE(page(dialog), QStringLiteral("failedPage"));
        // This covers both dialogs: a request is sent only after an export that worked.
        QCOMPARE(server.requests().size(), 0);
        // Refresh tries again, and succeeds once the export works.
        exporter.ok = true;
        dialog.findChild<QPushButton*>(QStringLiteral("freshButton"))->click();
        QTRY_COMPARE(page(dialog), QStringLiteral("qrPage"));
        // One failed export and one repeated by the refresh button.
        QCOMPARE(exporter.imageCalls, 2);
    }

    void unsafeOrMissingAddressDoesNothing_data()
    {
        QTest::addColumn<QString>("apiBase");
        // A null string tells the test to leave the property unset, as init() left it. The blank
        // row does set it, to spaces only.
        QTest::newRow("unset") << QString();
        QTest::newRow("blank") << QStringLiteral("   ");
        // The same scheme passes in shareUrlAcceptsSafeAddresses when the host is this machine, so
        // scheme and host are judged together.
        QTest::newRow("plain http off the machine") << QStringLiteral("http://cloud.example.org");
        // A local host does not make up for a scheme other than http or https.
        QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1");
        QTest::newRow("file") << QStringLiteral("file:///tmp");
    }
    void unsafeOrMissingAddressDoesNothing()
    {
        QFETCH(QString, apiBase);
        if (!apiBase.isNull())
            qApp->setProperty("apiBase", apiBase);
        FakeExport exporter;
        LmShareDialog dialog(m_main);
        dialog.setExportService(&exporter);
        dialog.start();
        QTRY_COMPARE(page(dialog), QStringLiteral("failedPage"));
        // The address is checked before the export, so not even temporary files are made for an
        // upload that cannot happen.
        QCOMPARE(exporter.imageCalls, 0);
        // The text differs from the network error of badRepliesFail, so the user can tell a
        // missing set-up from a bad connection.
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("label_7"))->text().contains(QStringLiteral("nothing was shared")));
    }

    void shareUrlAcceptsSafeAddresses_data()
    {
        QTest::addColumn<QString>("apiBase");
        // The base may have a path of its own, here /api, which is why the test looks only at the
        // end of the resulting path.
        QTest::newRow("https") << QStringLiteral("https://cloud.example.org/api");
        QTest::newRow("loopback http") << QStringLiteral("http://127.0.0.1:8080");
        QTest::newRow("localhost") << QStringLiteral("http://localhost:1");
        QTest::newRow("ipv6 loopback") << QStringLiteral("http://[::1]:80");
    }
    void shareUrlAcceptsSafeAddresses()
    {
        QFETCH(QString, apiBase);
        qApp->setProperty("apiBase", apiBase);
        const QUrl url = LmShareDialog::shareUrl();
        QVERIFY(url.isValid());
        QVERIFY(url.path().endsWith(QStringLiteral("/edu/previewWorkUp/hero/batch/share")));
    }

    void closingEarlyDoesNothing()
    {
        LmFakeHttpServer server;
        QVERIFY(server.start());
        qApp->setProperty("apiBase", server.urlText());
        FakeExport exporter;
        {
            // The dialog goes before the event loop runs again, so the export is still pending
            // then. Server and exporter outlive it, so a late call would be counted.
            LmShareDialog dialog(m_main);
            dialog.setExportService(&exporter);
            dialog.start();
        }
        // Long enough for a leftover scheduled call to fire; without it the counts would be zero
        // in any case.
        QTest::qWait(250);
        QCOMPARE(exporter.imageCalls, 0);
        QCOMPARE(server.requests().size(), 0);
    }

    void filesRemovedWhenDialogGoes()
    {
        LmFakeHttpServer server;
        QVERIFY(server.start());
        server.setFile(kPath, okReply("https://cloud.example.org/s/x"));
        qApp->setProperty("apiBase", server.urlText());
        FakeExport exporter;
        // A file of someone else in the share folder stays.
        QDir().mkpath(LmShareDialog::shareFolder());
        const QString foreign = LmShareDialog::shareFolder() + QStringLiteral("/keep.txt");
        QFile f(foreign);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Opening for writing has already created the file; it stays empty, as only its existence
        // matters.
        f.close();
        QString qr;
        QString pdfQr;
        {
            LmShareDialog dialog(m_main);
            dialog.setExportService(&exporter);
            dialog.start();
            QTRY_VERIFY(!dialog.imageQrPath().isEmpty());
            dialog.findChild<QRadioButton*>(QStringLiteral("pdfRadioButton"))->click();
            QTRY_VERIFY(!dialog.pdfQrPath().isEmpty());
            // The paths are copied now because the dialog cannot be asked for them once it is
            // gone.
            qr = dialog.imageQrPath();
            pdfQr = dialog.pdfQrPath();
            // The exports have to exist while the dialog lives; otherwise their absence below
            // would prove nothing about the clean-up.
            QVERIFY(QFile::exists(exporter.lastFolder + QStringLiteral("/1.png")));
            QVERIFY(QFile::exists(exporter.lastFile));
        }
        QVERIFY(!QFile::exists(qr));
        QVERIFY(!QFile::exists(pdfQr));
        // QFileInfo also sees directories, so the export folder itself must be gone and not just
        // the pages in it.
        QVERIFY(!QFileInfo::exists(exporter.lastFolder));
        QVERIFY(!QFile::exists(exporter.lastFile));
        QVERIFY(QFile::exists(foreign));
    }

    void enlargedViewCoversMainWindow()
    {
        LmFakeHttpServer server;
        QVERIFY(server.start());
        server.setFile(kPath, okReply("https://cloud.example.org/s/big"));
        qApp->setProperty("apiBase", server.urlText());
        FakeExport exporter;
        LmShareDialog dialog(m_main);
        dialog.setExportService(&exporter);
        dialog.start();
        QTRY_COMPARE(page(dialog), QStringLiteral("qrPage"));
        QRect geometry;
        QString style;
        // The provider answers in place of a user, so the click below does not wait for input.
        // What the test needs is copied out inside the call, while the enlarged dialog surely
        // exists.
        LmDialogHelper::setAnswerProvider([&](QDialog* d) {
            geometry = d->geometry();
            style = d->findChild<QLabel*>(QStringLiteral("imgLabel"))->styleSheet();
            return int(QDialog::Accepted);
        });
        dialog.findChild<QPushButton*>(QStringLiteral("largeButton"))->click();
        // The provider holds references to local variables, so it has to be cleared before they go
        // out of scope.
        LmDialogHelper::setAnswerProvider({});
        QCOMPARE(geometry.size(), m_main->size());
        QVERIFY(style.contains(dialog.imageQrPath()));
    }

    void safePathName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("20260101120000") << QStringLiteral("20260101120000");
        // Only the separators change, one underscore each; the dots stay, since without slashes
        // they no longer lead to another directory.
        QTest::newRow("slashes") << QStringLiteral("../../etc/x") << QStringLiteral(".._.._etc_x");
        // Alone, two dots still mean the parent directory, so here the dots themselves are
        // replaced.
        QTest::newRow("dots") << QStringLiteral("..") << QStringLiteral("__");
        QTest::newRow("backslash and colon") << QStringLiteral("a\\b:c") << QStringLiteral("a_b_c");
        QTest::newRow("control") << QStringLiteral("a\nb") << QStringLiteral("a_b");
        QTest::newRow("chinese kept") << QStringLiteral("数学 第一课") << QStringLiteral("数学 第一课");
    }
    void safePathName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(LmShareDialog::safePathName(name), expected);
    }

    void pageOrder()
    {
        // Sorting as text would give 1, 10, 2, x. The expected order puts the name without a
        // number first and then goes by value: 1, 2, 10.
        const QStringList files{QStringLiteral("/a/10.png"), QStringLiteral("/a/2.png"), QStringLiteral("/a/x.png"),
                                QStringLiteral("/a/1.png")};
        QCOMPARE(LmShareDialog::pageOrder(files),
                 (QStringList{QStringLiteral("/a/x.png"), QStringLiteral("/a/1.png"), QStringLiteral("/a/2.png"),
                              QStringLiteral("/a/10.png")}));
    }


    // Export menu and share entries of both scenarios, with their usage logs.
    void exportMenus_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("classing") << int(LmScenarioClassing);
        QTest::newRow("prepare") << int(LmScenarioPrepare);
    }
    void exportMenus()
    {
        QFETCH(int, scenario);
        // The controller builds the windows of one scenario per process: the
        // second scenario runs in a child process of this test.
        static int builtScenario = -1;
        // The variable outlasts the data rows. The first row finds -1 and builds its scenario
        // here, the second finds another value and goes to a child. In the child it starts at -1
        // again, so the child builds directly and starts no further process.
        if (builtScenario != -1 && builtScenario != scenario) {
            QProcess child;
            // The argument names one function and one row, for example exportMenus:prepare, so the
            // child runs just that row.
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("exportMenus:") + QString::fromLatin1(QTest::currentDataTag())});
            QVERIFY(child.waitForFinished(60000));
            const QByteArray report = child.readAllStandardOutput();
            // The exit code alone is not enough: the PASS line proves that the row really ran. If
            // the check fails, the whole report of the child becomes the message.
            QVERIFY2(child.exitCode() == 0 && report.contains("PASS   : TestShare::exportMenus(")
                         && report.contains(" 0 failed,"),
                     report.constData());
            return;
        }
        builtScenario = scenario;
        LmMainController* controller = LmMainController::getInstance();
        // The scenario decides which windows initUI() builds, so it has to be set first. The
        // adaptor below comes after both and finds the windows in place.
        controller->setScenarioType(scenario);
        controller->initUI();
        LmSourceAdaptorImpl impl(nullptr);
        QVERIFY(impl.initInterface());
        QMenu* exportMenu = nullptr;
        QWidget* shareOwner = nullptr;
        // Classing has the export menu as a submenu in the main menu of the board tool, found by
        // its action text. Prepare lists its menus directly, so there the title is compared.
        if (scenario == LmScenarioClassing) {
            QVERIFY(controller->getBoardTool());
            for (QAction* a : controller->getBoardTool()->mainMenu()->actions())
                if (a->menu() && a->text() == QStringLiteral("Export"))
                    exportMenu = a->menu();
        } else {
            QVERIFY(controller->prepareMainWidget());
            for (QMenu* m : controller->prepareMainWidget()->menus())
                if (m->title() == QStringLiteral("Export"))
                    exportMenu = m;
            shareOwner = controller->prepareMainWidget();
        }
        QVERIFY(exportMenu);
        QStringList texts;
        for (QAction* a : exportMenu->actions())
            texts << a->text();
        // The comparison covers number, order and exact text, with the blanks around the classing
        // entries included.
        if (scenario == LmScenarioClassing)
            QCOMPARE(texts, (QStringList{QStringLiteral("  Course(no blackboard writing)  "),
                                         QStringLiteral("  Images  "), QStringLiteral("  Pdf File  ")}));
        else
            QCOMPARE(texts, (QStringList{QStringLiteral("Course"), QStringLiteral("Images"), QStringLiteral("Pdf File")}));

        // Share opens the dialog (answered here) and logs its code.
        int shown = 0;
        // Only share dialogs are counted, but any other dialog is answered too, so the test cannot
        // hang on one. The count of exactly 1 below also rules out a click handled twice.
        LmDialogHelper::setAnswerProvider([&](QDialog* d) {
            shown += qobject_cast<LmShareDialog*>(d) ? 1 : 0;
            return int(QDialog::Rejected);
        });
        if (scenario == LmScenarioClassing) {
            // The action is a child of the adaptor, while the button of the other scenario belongs
            // to the prepare window.
            auto* action = impl.findChild<QAction*>(QStringLiteral("shareAction"));
            QVERIFY(action);
            action->trigger();
        } else {
            auto* button = shareOwner->findChild<QPushButton*>(QStringLiteral("shareButton"));
            QVERIFY(button);
            QCOMPARE(button->toolTip(), QStringLiteral("shareQR"));
            button->click();
        }
        LmDialogHelper::setAnswerProvider({});
        QCOMPARE(shown, 1);
        QFile log(LmMainController::usageLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Each scenario logs a code of its own, so a share entry wired to the wrong one is
        // noticed.
        QVERIFY(log.readAll().contains(scenario == LmScenarioClassing ? "101105001" : "100105001"));
    }

    // Busy spinner
    void spinnerDisablesParentWhileSpinning()
    {
        // The parent is never shown. That does no harm, since isHidden() and isEnabled() report
        // the widget's own state and not whether a window is on the screen.
        QWidget parent;
        parent.resize(200, 100);
        WaitingSpinnerWidget spinner(&parent, true, true);
        QCOMPARE(spinner.size(), QSize(40, 40));
        QCOMPARE(spinner.timerInterval(), 31);
        QVERIFY(spinner.isHidden());
        spinner.stop(); // never started: the parent is enabled all the same
        QVERIFY(parent.isEnabled());
        spinner.start();
        QVERIFY(!parent.isEnabled());
        QVERIFY(spinner.isSpinning());
        // Centred in the parent: (200 - 40) / 2 is 80 and (100 - 40) / 2 is 30.
        QCOMPARE(spinner.pos(), QPoint(80, 30));
        // The counter moves with the timer, so the event loop has to run. Waiting for 2 makes sure
        // it is no longer at its starting value when start() is called again.
        QTRY_VERIFY(spinner.currentCounter() >= 2);
        const int counter = spinner.currentCounter();
        spinner.start(); // already running: the lead line keeps its place
        // No events run between the two readings, so a smaller value could only come from start()
        // setting the counter back.
        QVERIFY(spinner.currentCounter() >= counter);
        spinner.stop();
        QVERIFY(parent.isEnabled());
        QVERIFY(spinner.isHidden());
        QCOMPARE(spinner.currentCounter(), 0);
    }

    void spinnerFollowsParentSize()
    {
        QWidget parent;
        parent.resize(100, 100);
        // The last argument decides whether the parent is disabled: false here, so it stays
        // enabled below, unlike in the test above.
        WaitingSpinnerWidget spinner(&parent, true, false);
        spinner.setSpinnerColor(QColor("#AFAFAF"));
        parent.show();
        spinner.start();
        QVERIFY(parent.isEnabled());
        parent.resize(300, 200);
        QImage shot(spinner.size(), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        spinner.render(&shot); // every paint places it again
        // Centred for the new size: (300 - 40) / 2 is 130 and (200 - 40) / 2 is 80. For the first
        // size of 100 by 100 it would have been 30,30.
        QCOMPARE(spinner.pos(), QPoint(130, 80));
        QDir().mkpath(LmTestPaths::testBuildDir("/share"));
        shot.scaled(160, 160).save(LmTestPaths::testBuildDir("/share/spinner.png"), "PNG");
        // Counts pixels that are no longer the opaque white of the fill, whatever their shade, so
        // faint tail lines count as well.
        int grey = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                grey += shot.pixel(x, y) != QColor(Qt::white).rgb() ? 1 : 0;
        QVERIFY(grey > 20);
        spinner.stop();
    }

    void spinnerTailFades()
    {
        WaitingSpinnerWidget spinner(nullptr, true, true);
        spinner.start();
        // No parent to centre on: a window of its own, whole on the screen.
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(spinner.frameGeometry()));
        QCOMPARE(spinner.lineColor(0).alphaF(), 1.0);
        // Opacity falls evenly from 1 to 0.0314159 over 17 steps, about 0.057 for each.
        const double step = (1.0 - 0.0314159) / 17.0;
        // Line 19 is one step behind lead line 0, line 4 sixteen steps.
        QVERIFY(qAbs(spinner.lineColor(19).alphaF() - (1.0 - step)) < 0.01);
        QVERIFY(qAbs(spinner.lineColor(4).alphaF() - (1.0 - 16 * step)) < 0.01);
        for (int i : {1, 2, 3})
            QVERIFY(qAbs(spinner.lineColor(i).alphaF() - 0.0314) < 0.01);
        spinner.stop();
    }
};

QTEST_MAIN(TestShare)
#include "tst_share.moc"
