// The update dialog: pages, buttons, progress, and a rendering to PNG.
#include "LmFakeHttpServer.h"
#include "updatedialog.h"
#include "updatelog.h"
#include "updatemain.h"
#include "updatestart.h"
#include "updatetestutil.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextEdit>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

// Drives the real dialog by mouse clicks against a local HTTP server and a temporary folder that
// plays the installed board. Most tests write an update description first, then create the dialog,
// click, and look at its pages, the recorded messages and the files on disk. The two "check for
// updates" tests go through the updater's own entry instead, where a timer presses the buttons
// because the call returns only when the updater is done. Server and message recorder live for the
// whole run, while the board folder and the recorded messages start afresh for each test and data
// row.
class TstUpdateDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void infoPage_data();
    void infoPage();
    void ignoreRemembersVersion();
    void downloadAndRestart();
    void failedDownloadReturnsToInfo_data();
    void failedDownloadReturnsToInfo();
    void percentText_data();
    void percentText();
    void translationsLoaded();
    void checkForUpdatesInstalls();
    void checkForUpdatesTellsWhy_data();
    void checkForUpdatesTellsWhy();

private:
    // Runs the updater as "check for updates" starts it, pressing Update
    // and then Restart in its dialog as a teacher would; answers whether
    // the dialog was shown.
    bool runCheck(const QString& address, const QString& version);
    void render(QWidget* w, const QString& name);
    // Points the dialog at the temporary board folder, so that an installation changes nothing
    // else. Needs the folder made by init().
    QVariantMap info() const
    {
        return {{QStringLiteral("ver"), QStringLiteral("V2.0.6")},
                {QStringLiteral("content"), QStringLiteral("1. Smoother pens\n2. Faster start")},
                {QStringLiteral("appDir"), m_app->path()}};
    }

    // Files set by one test stay for the next, so each test that downloads sets its own contents
    // first, even under a path used before.
    LmFakeHttpServer m_server;
    // Takes the updater's messages in place of a real prompt, so that no test waits for somebody
    // to close a box and the texts can be compared.
    RecordingPrompt m_prompt;
    // Held by pointer so that init() can replace it; the folder of the previous test is deleted
    // with the old object.
    std::unique_ptr<QTemporaryDir> m_app;
};

void TstUpdateDialog::initTestCase()
{
    qInstallMessageHandler(&UpdateLog::messageHandler);
    LmUpdatePrompt::setInstance(&m_prompt);
    QVERIFY(m_server.start());
    // QImage::save() does not create folders, so the one for the pictures must exist before
    // render() is called.
    QDir().mkpath(LmTestPaths::testBuildDir("/png"));
}

// Qt Test runs this before each test function and each data row. Every one begins with a board
// whose main program is "v1" and with no messages, which the exact message counts below rely on.
void TstUpdateDialog::init()
{
    m_app = std::make_unique<QTemporaryDir>();
    m_prompt.messages.clear();
    QVERIFY(writeFile(m_app->filePath(QStringLiteral("LmBoardMain")), fakeMainProgram("v1"), true));
}

// A failed check in here marks the test as failed but leaves only this helper; the calling test
// goes on.
void TstUpdateDialog::render(QWidget* w, const QString& name)
{
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Clearing them to transparent lets the alpha check below
    // tell a painted spot from an untouched one.
    img.fill(Qt::transparent);
    w->render(&img);
    const QString path = LmTestPaths::testBuildDir("/png/") + name + QStringLiteral(".png");
    QVERIFY(img.save(path));
    // The background picture is drawn: the page is not empty.
    QVERIFY(img.pixelColor(img.width() / 2, 20).alpha() > 0);
}

void TstUpdateDialog::infoPage_data()
{
    QTest::addColumn<int>("need");
    QTest::addColumn<bool>("ignoreVisible");
    // With need 1 the teacher may ignore the update; with need 2 the Ignore button is hidden and
    // Update remains.
    QTest::newRow("offered") << 1 << true;
    QTest::newRow("forced") << 2 << false;
}

void TstUpdateDialog::infoPage()
{
    QFETCH(int, need);
    QFETCH(bool, ignoreVisible);
    writeDescription({{QStringLiteral("need"), need}, {QStringLiteral("versionCode"), 5}});
    UpdateDialog dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("UpdateDialog"));
    QCOMPARE(dlg.size(), QSize(589, 445));
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    dlg.setUpdateInfo(info());
    // isVisible() is false for any child of a window not yet shown, so the button checks below
    // need this first.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const auto& ui = dlg.widgets();
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.pageInfo);
    QCOMPARE(ui.label_versions->text(), QStringLiteral("V2.0.6"));
    QCOMPARE(ui.textEdit->toPlainText(), QStringLiteral("1. Smoother pens\n2. Faster start"));
    QCOMPARE(ui.btnIgnore->isVisible(), ignoreVisible);
    QVERIFY(ui.btnUpdate->isVisible());
    // The row's tag is part of the name, so the two rows write separate pictures, the first being
    // update_dialog_info_offered.png.
    render(&dlg, QStringLiteral("update_dialog_info_") + QString::fromLatin1(QTest::currentDataTag()));
}

void TstUpdateDialog::ignoreRemembersVersion()
{
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 5}});
    UpdateDialog dlg;
    dlg.setUpdateInfo(info());
    dlg.show();
    QTest::mouseClick(dlg.widgets().btnIgnore, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // The number stored is the versionCode of the description above, so ignoring applies to that
    // version.
    QCOMPARE(descriptionValue(QStringLiteral("update/ignoreCode")).toInt(), 5);
    // A new object has nothing remembered in memory: its answer comes from what the dialog saved.
    // The description still says need 1, so only the ignored version can turn the offer down.
    UpdateMain again;
    again.setAppDir(m_app->path());
    QVERIFY(!again.isNeedUpdate());
}

void TstUpdateDialog::downloadAndRestart()
{
    const QByteArray board = fakeMainProgram("v2");
    m_server.setFile("/LmBoardMain", board);
    // Size and digest are those of the served bytes, so the download passes the verification.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 5},
                      {QStringLiteral("total_size"), board.size()}},
                     {addEntry(QStringLiteral("LmBoardMain"), m_server.urlText("/LmBoardMain"), md5Of(board), board.size())});
    UpdateDialog dlg;
    dlg.setUpdateInfo(info());
    dlg.show();
    const auto& ui = dlg.widgets();
    // Attached before the click, which starts the download.
    QSignalSpy done(dlg.updateMain(), &UpdateMain::downloadFinished);
    QTest::mouseClick(ui.btnUpdate, Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.pageDown);
    // wait() answers only to a signal sent after it begins. This relies on the download still
    // running when the click returns; the failure test below counts signals instead.
    QVERIFY(done.wait(10000));
    QVERIFY(done.at(0).at(0).toBool());
    QVERIFY(ui.btnReboot->isVisible());
    QVERIFY(!ui.progressBar->isVisible());
    QCOMPARE(ui.labelTip_1->text(), QString::fromUtf8("\u4e0b\u8f7d\u5b8c\u6210"));
    render(&dlg, QStringLiteral("update_dialog_downloaded"));

    QTest::mouseClick(ui.btnReboot, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Read without waiting: the new program must be in place by the time the click on Restart
    // returns.
    QCOMPARE(readFile(m_app->filePath(QStringLiteral("LmBoardMain"))), board);
    // This file comes from the newly started board, a separate process, so it has to be polled
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_app->filePath(QStringLiteral("started.txt"))), 10000);
    // Polled again, as the file can exist before its first line has been written.
    QTRY_VERIFY(readFile(m_app->filePath(QStringLiteral("started.txt"))).startsWith("v2\n"));
}

void TstUpdateDialog::failedDownloadReturnsToInfo_data()
{
    QTest::addColumn<bool>("package");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    // 2 to the power of 50 bytes, a pebibyte: more than the free space of the disk the tests are
    // expected to run on.
    const qint64 huge = qint64(1) << 50;
    const QString space = QString::fromUtf8("磁盘空间不足");
    // 6 is the length of "broken", the served contents. The size is therefore right and only the
    // digest, taken from "good", differs.
    QTest::newRow("files, digest differs") << false << qint64(6) << QString::fromUtf8("下载的文件与服务器列出的不一致");
    QTest::newRow("files, no room") << false << huge << space;
    QTest::newRow("package, no room") << true << huge << space;
    QTest::newRow("package, digest differs") << true << qint64(6) << QString::fromUtf8("下载的更新与服务器列出的不一致");
}

// A download that fails while the dialog is open: one message, from the
// dialog, that says why, in either download mode; the old board stays.
void TstUpdateDialog::failedDownloadReturnsToInfo()
{
    QFETCH(bool, package);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    m_server.setFile("/LmBoardMain", "broken");
    // A package is described by one address and one digest in the description itself; otherwise
    // each file has an entry of its own with both.
    if (package)
        writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 5}, {QStringLiteral("isDown"), true},
                          {QStringLiteral("downUrl"), m_server.urlText("/LmBoardMain")},
                          {QStringLiteral("packageMd5"), md5Of("good")}, {QStringLiteral("total_size"), size}});
    else
        writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 5}},
                         {addEntry(QStringLiteral("LmBoardMain"), m_server.urlText("/LmBoardMain"), md5Of("good"), size)});
    UpdateDialog dlg;
    dlg.setUpdateInfo(info());
    dlg.show();
    QSignalSpy done(dlg.updateMain(), &UpdateMain::downloadFinished);
    QTest::mouseClick(dlg.widgets().btnUpdate, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000); // a refusal comes at once
    QVERIFY(!done.at(0).at(0).toBool());
    // Lets events still pending be handled, so that the dialog has changed its page and a second
    // message, if one were sent, would be counted.
    QTest::qWait(50);
    QCOMPARE(dlg.widgets().stackedWidget->currentWidget(), dlg.widgets().pageInfo);
    QCOMPARE(m_prompt.messages.size(), 1);
    const auto& said = m_prompt.messages.at(0);
    QCOMPARE(said.title, QString::fromUtf8("\u9519\u8bef"));
    QVERIFY2(said.text.startsWith(QString::fromUtf8("\u5347\u7ea7\u5931\u8d25\uff0c\u8bf7\u53bb\u5b98\u7f51\u8fdb\u884c\u4e0b\u8f7d")),
             qPrintable(said.text));
    QVERIFY2(said.text.contains(reason), qPrintable(said.text));
    // Neither a digest that differs nor a lack of room may touch the installed program.
    QCOMPARE(readFile(m_app->filePath(QStringLiteral("LmBoardMain"))), fakeMainProgram("v1"));
}

void TstUpdateDialog::percentText_data()
{
    QTest::addColumn<qint64>("cur");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << qint64(0) << qint64(1000) << "0%";
    QTest::newRow("third") << qint64(333) << qint64(1000) << "33%";
    QTest::newRow("full") << qint64(1000) << qint64(1000) << "100%";
    // A total of 0 must give "0%" and not lead to a division by zero.
    QTest::newRow("no total") << qint64(0) << qint64(0) << "0%";
    // 3 GiB is 3221225472 bytes, beyond a signed 32-bit number. The row makes sure that the sizes
    // stay 64 bits wide up to the percentage.
    QTest::newRow("huge") << qint64(3) * 1024 * 1024 * 1024 << qint64(4) * 1024 * 1024 * 1024 << "75%";
}

void TstUpdateDialog::percentText()
{
    QFETCH(qint64, cur);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    writeDescription({{QStringLiteral("need"), 1}});
    UpdateDialog dlg;
    dlg.setUpdateInfo(info());
    // Sent by hand in place of a download, which allows any pair of numbers. The text is read
    // right after, so the dialog must react within the emit.
    emit dlg.updateMain()->downloadPercent(cur, total);
    QCOMPARE(dlg.widgets().progressBar->format(), text);
}

void TstUpdateDialog::translationsLoaded()
{
    UpdateMain um; // installs the updater's translations
    // translate() returns the source text when no catalogue has it, so a catalogue that was not
    // loaded shows up as an English text here. The %1 stays, as nothing is filled in.
    QCOMPARE(QCoreApplication::translate("UpdateDownloader", "write %1 file failed"),
             QString::fromUtf8("\u5199\u5165%1\u6587\u4ef6\u5931\u8d25"));
    QCOMPARE(QCoreApplication::translate("QObject", "Information"), QString::fromUtf8("\u4fe1\u606f"));
    // A picture missing from the resources loads as a null image without any error, so it is
    // checked for explicitly.
    QVERIFY(!QImage(QStringLiteral(":/resource/update_back.png")).isNull());
    QCOMPARE(QImage(QStringLiteral(":/resource/update_back.png")).size(), QSize(677, 346));
}

bool TstUpdateDialog::runCheck(const QString& address, const QString& version)
{
    {
        // The inner block ends the life of this QSettings, which writes the address to disk before
        // the updater reads it.
        QSettings board(LmUpdatePaths::boardSettingsPath(), QSettings::IniFormat);
        board.setValue(QStringLiteral("update/url"), address);
    }
    // Removes what an earlier test left, such as an ignored version or an old offer, so that the
    // result depends on the server's reply alone.
    QFile::remove(LmUpdatePaths::updateIniPath());
    bool shown = false, updatePressed = false, restartPressed = false;
    // lmRunUpdater() below does not return while the dialog is open, so the clicks have to come
    // from a timer that fires inside the dialog's event loop.
    QTimer teacher;
    teacher.setInterval(20);
    // The lambda holds references to the locals above. That works because the timer is a local
    // declared after them and is destroyed first.
    connect(&teacher, &QTimer::timeout, this, [&] {
        // Null until the dialog is up, and null for any other modal window; such a tick does
        // nothing.
        auto* dlg = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        shown = true;
        const auto& ui = dlg->widgets();
        // One tick does at most one step, and the flags let each button be pressed once. They are
        // set before the click, so a tick during the click cannot press again.
        if (!updatePressed && ui.btnUpdate->isVisible()) {
            updatePressed = true;
            QTest::mouseClick(ui.btnUpdate, Qt::LeftButton);
        } else if (updatePressed && !restartPressed && ui.btnReboot->isVisible()) {
            restartPressed = true;
            QTest::mouseClick(ui.btnReboot, Qt::LeftButton);
        } else if (updatePressed && ui.stackedWidget->currentWidget() == ui.pageInfo) {
            // The information page after Update was pressed means a failed download. Without
            // closing the dialog here the updater would wait for ever and the test would hang.
            dlg->reject(); // the download failed
        }
    });
    teacher.start();
    UpdateMain um;
    um.setAppDir(m_app->path());
    QStringList arguments{QStringLiteral("--check")};
    // A null version leaves the argument out, an empty one is passed as an empty argument. The
    // rows "version missing" and "version empty" depend on the difference.
    if (!version.isNull())
        arguments << version;
    lmRunUpdater(um, arguments);
    return shown;
}

// From "check for updates" to the installed update: the updater asks the
// address of the board's settings, offers the newer version, downloads and
// verifies its files, installs them and starts the new board.
void TstUpdateDialog::checkForUpdatesInstalls()
{
    const QByteArray board = fakeMainProgram("v2"), text = "new data";
    m_server.setFile("/files/LmBoardMain", board);
    m_server.setFile("/files/data/new.txt", text);
    // A folder entry carries its own "compare" with names relative to it. The checks at the end
    // show the actions at work: 1 brings a new file, 2 removes one and needs no digest or size, 3
    // covers what has changed.
    const QJsonObject data{{QStringLiteral("is_dir"), 1}, {QStringLiteral("action"), 3},
                           {QStringLiteral("compare"), QJsonObject{
                                {QStringLiteral("new.txt"), QJsonObject{{QStringLiteral("action"), 1},
                                                                        {QStringLiteral("md5"), md5Of(text)},
                                                                        {QStringLiteral("size"), text.size()}}},
                                {QStringLiteral("old.txt"), QJsonObject{{QStringLiteral("action"), 2}}}}}};
    // The version code 2010000 is above 2000500, which counts as up to date for the same installed
    // version in the test after this one. File addresses are the root plus the relative path, as
    // in /files/data/new.txt.
    const QJsonObject reply{
        {QStringLiteral("version_name"), QStringLiteral("V2.1.0")},
        {QStringLiteral("version_code"), 2010000},
        {QStringLiteral("version_content"), QStringLiteral("Faster pens")},
        {QStringLiteral("url_file_root"), m_server.urlText("/files/")},
        {QStringLiteral("total_size"), board.size() + text.size()},
        {QStringLiteral("compare"), QJsonObject{{QStringLiteral("LmBoardMain"),
                                                 QJsonObject{{QStringLiteral("action"), 3},
                                                             {QStringLiteral("md5"), md5Of(board)},
                                                             {QStringLiteral("size"), board.size()}}},
                                                {QStringLiteral("data"), data}}}};
    m_server.setFile("/version", QJsonDocument(reply).toJson());
    // Has to exist beforehand, or its absence after the update would prove nothing.
    QVERIFY(writeFile(m_app->filePath(QStringLiteral("data/old.txt")), "old"));
    // Forgets earlier requests, so that the count below is of this run only.
    m_server.clearRequests();

    QVERIFY(runCheck(m_server.urlText("/version"), QStringLiteral("2.0.5.0")));
    QCOMPARE(m_server.requestCount("/version"), 1);
    // value(0) yields an empty message if there is none, where at(0) would be out of range; the
    // text may be evaluated even when the check passes.
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.value(0).text));
    QCOMPARE(readFile(m_app->filePath(QStringLiteral("LmBoardMain"))), board);
    QCOMPARE(readFile(m_app->filePath(QStringLiteral("data/new.txt"))), text);
    QVERIFY(!QFile::exists(m_app->filePath(QStringLiteral("data/old.txt"))));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(m_app->filePath(QStringLiteral("started.txt"))).startsWith("v2\n"), 10000);
    // Once the update is installed, the stored description no longer asks for one.
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 0);
}

void TstUpdateDialog::checkForUpdatesTellsWhy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("said");
    const QString installed = QStringLiteral("2.0.5.0");
    const QByteArray upToDate("{\"version_code\": 2000500}");
    // With no path the address stored is empty. Status and body are then never used.
    QTest::newRow("no address") << QString() << 200 << QByteArray() << installed << QString::fromUtf8("未设置更新地址");
    QTest::newRow("server error") << "/v" << 500 << QByteArray("{}") << installed << QString::fromUtf8("没有可用的回答");
    QTest::newRow("not JSON") << "/v" << 200 << QByteArray("<html>") << installed << QString::fromUtf8("没有可用的回答");
    QTest::newRow("up to date") << "/v" << 200 << upToDate << installed << QString::fromUtf8("已是最新版本");
    // The board's own version unread: any server version would look newer.
    QTest::newRow("version not readable") << "/v" << 200 << upToDate << "2.0.x" << QString::fromUtf8("无法读取白板的版本");
    QTest::newRow("version too long") << "/v" << 200 << upToDate << "2.0.5.0.1" << QString::fromUtf8("无法读取白板的版本");
    QTest::newRow("version empty") << "/v" << 200 << upToDate << "" << QString::fromUtf8("无法读取白板的版本");
    // A null string, unlike the empty one in the row before: runCheck() then starts the updater
    // with no version argument at all.
    QTest::newRow("version missing") << "/v" << 200 << upToDate << QString() << QString::fromUtf8("无法读取白板的版本");
}

// Whatever keeps an update from being offered, the teacher is told.
void TstUpdateDialog::checkForUpdatesTellsWhy()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, version);
    QFETCH(QString, said);
    m_server.setFile("/v", body, status);
    m_server.clearRequests();
    // False means that the dialog was never shown; the message checked below is all the teacher
    // sees.
    QVERIFY(!runCheck(path.isEmpty() ? QString() : m_server.urlText(path), version));
    QCOMPARE(m_prompt.messages.size(), 1);
    QVERIFY2(m_prompt.messages.at(0).text.contains(said), qPrintable(m_prompt.messages.at(0).text));
    QCOMPARE(readFile(m_app->filePath(QStringLiteral("LmBoardMain"))), fakeMainProgram("v1"));
    // The board's version must be read before the server is contacted, so an unreadable one leaves
    // the request count at 0.
    if (said.startsWith(QString::fromUtf8("无法读取")))
        QCOMPARE(m_server.requestCount("/v"), 0); // refused before asking the server
}

// Unlike the guiless main, this creates a QApplication, which the widgets need.
QTEST_MAIN(TstUpdateDialog)
#include "tst_updatedialog.moc"
