// The updater's controller against a real HTTP server on 127.0.0.1: the
// description file, downloads and their failures, verification, install
// with rollback, restart of the board, the version reply.
#include "LmFakeHttpServer.h"
#include "updatedownloader.h"
#include "updatelog.h"
#include "updatemain.h"
#include "updatetestutil.h"

#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <csignal>

// Runs the updater's classes against real HTTP answers, real files and real child processes, then
// checks what is left on the disk, in the description file, in the log and in the recorded
// prompts. Qt Test calls initTestCase once, and init and cleanup around each test row, so a row
// starts with a new program folder and an empty record of requests and prompts. A typical test
// serves files, writes a description file, asks isNeedUpdate or isNeedMove, and then downloads or
// installs. The server, the prompt recorder and the cache folder are shared by the whole run, so a
// test that changes anything else undoes it itself.
class TstUpdateMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test finds these slots by name: a slot ending in _data fills the table, and the slot
    // without that ending runs once per row. Rename both together, or the test runs without its
    // table and QFETCH fails.
    void descriptionStates_data();
    void descriptionStates();
    void setNeedUpdateWritesProgress();
    void hostilePathsAreRefused_data();
    void hostilePathsAreRefused();
    void workFolderIsNeverReadFromFile();
    void successfulUpdateReplacesFilesAndRestarts();
    void wrongDigestLeavesOldFiles();
    void failedDownloadsLeaveOldFiles_data();
    void failedDownloadsLeaveOldFiles();
    void unwritableProgramFolderDownloadsNothing_data();
    void unwritableProgramFolderDownloadsNothing();
    void emptyAddListIsReady();
    void tamperedStagingInstallsNothing();
    void failedMoveRollsBack();
    void failedDeletionRollsBackAndRestartsOldBoard();
    void boardThatKeepsRunningStopsTheInstall();
    void plainHttpToOtherHostsIsRefused_data();
    void plainHttpToOtherHostsIsRefused();
    void tricklingServerFails();
    void endlessBodiesAreBounded_data();
    void endlessBodiesAreBounded();
    void slowWriterHoldsLittleInMemory();
    void closedMidDownloadLeavesNothing();
    void checkOffersASkippedVersion();
    void upperCaseDigestsAreAccepted();
    void programNameFromFileStaysInFolder();
    void versionReplyBuildsLists();
    void badVersionReplies_data();
    void badVersionReplies();
    void packageIsVerifiedBeforeItRuns();
    void packageNeverTouchesUserFiles();
    void downloaderTargets();
    void languageOfTheBoardSettings_data();
    void languageOfTheBoardSettings();

private:
    // Sets up the current program folder with an old board version.
    void makeOldProgram();
    // Gives an absolute path in the current program folder, whether or not the file exists. init()
    // replaces the folder, so a path kept from an earlier row points to a folder that is gone.
    QString app(const QString& rel) const { return m_app->filePath(rel); }
    bool runDownload(UpdateMain& um, int timeoutMs = 20000);

    LmFakeHttpServer* m_server = nullptr;
    // Registered once as the prompt instance in initTestCase and emptied in init, so the message
    // counts in the tests are those of the current row.
    RecordingPrompt m_prompt;
    // Held by pointer so that init() can swap the folder for a new one between rows; dropping the
    // old QTemporaryDir removes its contents.
    std::unique_ptr<QTemporaryDir> m_app;
    // Unlike the program folder it lives for the whole run. Files put here stay for later rows
    // unless a test or cleanup() removes them.
    QTemporaryDir m_cache;
};

void TstUpdateMain::initTestCase()
{
    // Must come before anything asks for a cache path: QStandardPaths reads this variable on
    // Linux, and without it the tests would write into the cache of the user who runs them.
    qputenv("XDG_CACHE_HOME", m_cache.path().toLocal8Bit());
    // With test mode on, QStandardPaths would use its own test folders and pass over the variable
    // set above.
    QStandardPaths::setTestModeEnabled(false);
    // Several tests read the log file back as proof of why something was refused or stopped, so
    // Qt's messages have to go through the updater's handler from the start.
    qInstallMessageHandler(&UpdateLog::messageHandler);
    // Takes the place of the real prompt, so a failure is recorded in m_prompt rather than waiting
    // for somebody to answer it.
    LmUpdatePrompt::setInstance(&m_prompt);
    m_server = new LmFakeHttpServer(this);
    QVERIFY(m_server->start());
}

void TstUpdateMain::init()
{
    // The new folder is made before the old one is deleted. Anything a former row left behind,
    // such as started.txt or a half-done install, goes with the old folder.
    m_app = std::make_unique<QTemporaryDir>();
    m_prompt.messages.clear();
    m_prompt.urls.clear();
    // Tests compare request counts with exact numbers such as 0, 1 or 3, so requests of the former
    // row must not be counted.
    m_server->clearRequests();
    // A failed QVERIFY in the helper returns from the helper alone, but it marks the row as
    // failed, and Qt Test then does not run the test body.
    makeOldProgram();
}

// Qt Test calls this after a failed row too, so the work folder and the description file do not
// leak into the next one. The board's settings file is not touched here; tests that write it
// restore it with a scope guard.
void TstUpdateMain::cleanup()
{
    // This instance serves just to work out which work folder belongs to the current program
    // folder. It has to happen while m_app still holds that folder, thus here and not in the next
    // init().
    UpdateMain um;
    um.setAppDir(m_app->path());
    UpdateMain::removeDir(um.workDir());
    QFile::remove(LmUpdatePaths::updateIniPath());
}

void TstUpdateMain::makeOldProgram()
{
    // The third argument is given for this file alone, as it is the one that gets started. The
    // text "v1" ends up on the first line of started.txt, which tells an old board from a new one
    // ("v2").
    QVERIFY(writeFile(app("LmBoardMain"), fakeMainProgram("v1"), true));
    QVERIFY(writeFile(app("wplugins/LmPen.so"), "old pen"));
    // The usual target of the deletion lists: its presence after a failed update shows that the
    // deletion was not done or was undone.
    QVERIFY(writeFile(app("wplugins/LmOld.so"), "old plug-in"));
    QVERIFY(writeFile(app("obsolete/a.txt"), "a"));
    // The nested folder makes the deletion of "obsolete" a recursive one, and "obsolete/deep"
    // serves failedMoveRollsBack as a folder that blocks a file of the same name.
    QVERIFY(writeFile(app("obsolete/deep/b.txt"), "b"));
    // The start arguments of the board, with a space inside the quotes. The restarted board must
    // see four arguments: --scenario, 2, --file and /tmp/my lesson.lmba, the last without its
    // quotes and in one piece.
    QVERIFY(writeFile(app(".client"), "--scenario 2 --file \"/tmp/my lesson.lmba\""));
}

// Starts the download and returns the result carried by downloadFinished. False stands for three
// cases: a reported failure, no signal within the time, or more than one signal. Tests that expect
// a failure therefore also look at the prompt, the disk or the request counts.
bool TstUpdateMain::runDownload(UpdateMain& um, int timeoutMs)
{
    // The spy must exist before startDown(), because the signal may be sent before that call
    // returns.
    QSignalSpy done(&um, &UpdateMain::downloadFinished);
    um.startDown();
    // wait() waits for a further signal, not for one that has already come. Without the isEmpty()
    // test, a download that ends inside startDown() would wait out the whole time and be taken for
    // a failure.
    if (done.isEmpty() && !done.wait(timeoutMs))
        return false;
    // exactly once
    QTest::qWait(50);
    if (done.count() != 1)
        return false;
    return done.at(0).at(0).toBool();
}

// Each row gives the keys of the description file and the three answers expected from them:
// offered, ready to install, forced.
void TstUpdateMain::descriptionStates_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("needUpdate");
    QTest::addColumn<bool>("needMove");
    QTest::addColumn<bool>("forced");
    const QString n = QStringLiteral("need"), m = QStringLiteral("move"),
                  v = QStringLiteral("versionCode"), i = QStringLiteral("ignoreCode");
    QTest::newRow("idle") << QVariantMap{} << false << false << false;
    QTest::newRow("offered") << QVariantMap{{n, 1}, {v, 7}} << true << false << false;
    QTest::newRow("forced") << QVariantMap{{n, 2}, {v, 7}} << true << false << true;
    // versionCode 7 equals ignoreCode 7, so the version is not offered, yet isForceUpdate() still
    // reports the forced mark. The two answers are independent.
    QTest::newRow("forced but ignored") << QVariantMap{{n, 2}, {v, 7}, {i, 7}} << false << false << true;
    // Skipping holds for one version: code 8 is offered although 7 was ignored.
    QTest::newRow("other version ignored") << QVariantMap{{n, 1}, {v, 8}, {i, 7}} << true << false << false;
    // Once "move" is set the update counts as ready and no longer as offered. The ignored code 7
    // does not hold back an install that has been prepared.
    QTest::newRow("ready ignores ignore") << QVariantMap{{n, 1}, {m, true}, {v, 7}, {i, 7}} << false << true << false;
    // A "need" outside 1 and 2 switches everything off, even when "move" says the files are ready.
    QTest::newRow("need 3") << QVariantMap{{n, 3}, {m, true}} << false << false << false;
    // Text where a number belongs is treated like an idle file, not like an offer.
    QTest::newRow("need text") << QVariantMap{{n, QStringLiteral("yes")}} << false << false << false;
}

void TstUpdateMain::descriptionStates()
{
    QFETCH(QVariantMap, values);
    QFETCH(bool, needUpdate);
    QFETCH(bool, needMove);
    QFETCH(bool, forced);
    // Added to every row, the idle one included, so the last check shows that the version name is
    // readable whatever the state is.
    values.insert(QStringLiteral("versionName"), QStringLiteral("V2.0.6"));
    values.insert(QStringLiteral("versionContent"), QStringLiteral("notes"));
    writeDescription(values);
    UpdateMain um;
    um.setAppDir(m_app->path());
    QCOMPARE(um.isNeedMove(), needMove);
    QCOMPARE(um.isNeedUpdate(), needUpdate);
    QCOMPARE(um.isForceUpdate(), forced);
    QCOMPARE(um.getUpdateInfo().value(QStringLiteral("ver")).toString(), QStringLiteral("V2.0.6"));
}

void TstUpdateMain::setNeedUpdateWritesProgress()
{
    // Starts from values that must visibly change: "need" goes from 2 to 1, "back" from true to
    // false, and "move" appears as true.
    writeDescription({{QStringLiteral("need"), 2}, {QStringLiteral("back"), true}, {QStringLiteral("versionCode"), 9}});
    UpdateMain um;
    um.setAppDir(m_app->path());
    um.setNeedUpdate(true, true);
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 1);
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), true);
    QCOMPARE(descriptionValue(QStringLiteral("update/back")).toBool(), false);
    // Skipping copies the offered versionCode, here 9, into ignoreCode; this is the pair that
    // descriptionStates compares.
    um.ignoreVersion();
    QCOMPARE(descriptionValue(QStringLiteral("update/ignoreCode")).toInt(), 9);
}

void TstUpdateMain::hostilePathsAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("asDelete");
    // Most of these are wrong as text: a step to the parent, an absolute path, a backslash, a
    // drive letter, a leading dot. "link/x" looks harmless and is refused because of what lies on
    // the disk, and ".update-backup/x" because the installer keeps its own backup under that name.
    const QStringList bad{QStringLiteral("../x"), QStringLiteral("/etc/x"), QStringLiteral("a\\b"),
                          QStringLiteral("C:/x"), QStringLiteral("./a"), QStringLiteral("link/x"),
                          QStringLiteral(".update-backup/x")};
    // Seven paths, each tried as a file to add and as an entry to delete, give 14 rows. Both lists
    // need the check: one could write outside the program folder, the other could remove something
    // there.
    for (const QString& p : bad) {
        QTest::newRow(qPrintable(QStringLiteral("add ") + p)) << p << false;
        QTest::newRow(qPrintable(QStringLiteral("del ") + p)) << p << true;
    }
}

void TstUpdateMain::hostilePathsAreRefused()
{
    QFETCH(QString, path);
    QFETCH(bool, asDelete);
    QTemporaryDir outside;
    QVERIFY(writeFile(outside.filePath(QStringLiteral("x")), "precious"));
    // Makes "link/x" lead out of the program folder to a real file. A check of the text alone
    // would let it pass, and the install would then replace or delete the file outside.
    QVERIFY(QFile::link(outside.path(), app(QStringLiteral("link"))));

    const QByteArray body = "payload";
    m_server->setFile("/f", body);
    // The first entry is a good one on a working server. One refused path has to stop the whole
    // list, so even this file may not be fetched.
    QVariantList add{addEntry(QStringLiteral("wplugins/LmPen.so"), m_server->urlText("/f"), md5Of(body), body.size())};
    QVariantList del;
    if (asDelete)
        del << delEntry(path);
    else
        add << addEntry(path, m_server->urlText("/f"), md5Of(body), body.size());
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 2}}, add, del);

    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QCOMPARE(um.refusedEntries().size(), 1);
    // An entry in the refused list begins with the path as it stood in the description file,
    // followed by more text.
    QVERIFY(um.refusedEntries().first().startsWith(path));
    QVERIFY(!runDownload(um));
    QCOMPARE(m_server->requests().size(), 0); // nothing fetched at all
    QCOMPARE(m_prompt.messages.size(), 1);

    // Even when the file claims the update is ready, nothing is installed.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("move"), true}}, add, del);
    // A second instance takes the file as a new start of the updater would, with "move" already
    // set. Refusal at download time is not enough, because the install can be reached without a
    // download.
    UpdateMain um2;
    um2.setAppDir(m_app->path());
    QVERIFY(um2.isNeedMove());
    QVERIFY(!um2.installUpdate());
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QCOMPARE(readFile(outside.filePath(QStringLiteral("x"))), QByteArray("precious"));
    QVERIFY(!QFile::exists(QStringLiteral("/etc/x")));

    const QString log = QString::fromUtf8(readFile(UpdateLog::logFilePath()));
    QVERIFY(log.contains(QStringLiteral("[Warning]")));
    QVERIFY2(log.contains(QStringLiteral("refused path")), qPrintable(log.right(500)));
}

// The key updateDir is written to the description file (see versionReplyBuildsLists) but has no
// say when it is read. Otherwise the file could choose where downloads are stored and which folder
// is cleared afterwards.
void TstUpdateMain::workFolderIsNeverReadFromFile()
{
    QTemporaryDir elsewhere;
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("updateDir"), elsewhere.path()}});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QCOMPARE(um.workDir(), LmUpdatePaths::defaultWorkDir(m_app->path()));
}

void TstUpdateMain::successfulUpdateReplacesFilesAndRestarts()
{
    // The three files cover three cases: LmPen.so replaces an old file, LmExtra.so needs a folder
    // that does not exist yet, and LmBoardMain is the program that is running during the install.
    const QByteArray pen = "new pen", extra = "brand new", board = fakeMainProgram("v2");
    m_server->setFile("/files/wplugins/LmPen.so", pen);
    m_server->setFile("/files/wplugins/new/LmExtra.so", extra);
    m_server->setFile("/files/LmBoardMain", board);
    const QString root = m_server->urlText("/files/");
    // The deletions include a single file, a folder with a nested folder, and "not/there", which
    // does not exist. A missing entry counts as deleted and must not make the install fail.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 3},
                      {QStringLiteral("total_size"), pen.size() + extra.size() + board.size()}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), root + "wplugins/LmPen.so", md5Of(pen), pen.size()),
                      addEntry(QStringLiteral("wplugins/new/LmExtra.so"), root + "wplugins/new/LmExtra.so", md5Of(extra), extra.size()),
                      addEntry(QStringLiteral("LmBoardMain"), root + "LmBoardMain", md5Of(board), board.size())},
                     {delEntry(QStringLiteral("wplugins/LmOld.so")), delEntry(QStringLiteral("obsolete")),
                      delEntry(QStringLiteral("not/there"))});

    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QSignalSpy percent(&um, &UpdateMain::downloadPercent);
    QVERIFY(runDownload(um));
    QVERIFY(!percent.isEmpty());
    QCOMPARE(m_server->requests().size(), 3);
    // Ready to install; nothing in the program folder changed yet.
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 1);
    // The download ends with the files in the work folder and "move" set. The program folder is
    // changed by the install alone, so a stop between the two steps costs nothing.
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), true);
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));

    // A running board is ended before its files are replaced.
    QProcess running;
    // The argument --wait keeps the fake board running, so that the install finds a process it has
    // to end.
    running.start(app("LmBoardMain"), {QStringLiteral("--wait")});
    QVERIFY(running.waitForStarted());
    const qint64 oldBoard = running.processId();
    // Polled, since the new process may not show in the process list at once. The number is kept
    // because the restarted board has the same path and can be told apart by its process number
    // alone.
    QTRY_VERIFY(um.runningMainPrograms().contains(oldBoard));

    // A fresh instance stands for a later start of the updater: what it knows of the download
    // comes from the description file and the work folder.
    UpdateMain installer;
    installer.setAppDir(m_app->path());
    QVERIFY(installer.isNeedMove());
    installer.startUpdate();
    // The macro keeps the event loop turning, which QProcess needs to notice that its child has
    // ended.
    QTRY_COMPARE_WITH_TIMEOUT(running.state(), QProcess::NotRunning, 5000);
    // The new board may already run from the same path; the old one is gone.
    QVERIFY(!installer.runningMainPrograms().contains(oldBoard));

    QCOMPARE(readFile(app("wplugins/LmPen.so")), pen);
    QCOMPARE(readFile(app("wplugins/new/LmExtra.so")), extra);
    QVERIFY(!QFile::exists(app("wplugins/LmOld.so")));
    QVERIFY(!QFileInfo::exists(app("obsolete")));
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 0);
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), false);
    QVERIFY(m_prompt.messages.isEmpty());

    // The new board program was started from the program folder with the
    // arguments of ".client".
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app("started.txt")), 10000);
    // The file appears before it is complete. Six line ends are the version, the program path and
    // the four arguments, so reading earlier could miss some of them.
    QTRY_VERIFY(readFile(app("started.txt")).count('\n') >= 6);
    const QList<QByteArray> lines = readFile(app("started.txt")).split('\n');
    QCOMPARE(lines.value(0), QByteArray("v2"));
    QCOMPARE(QString::fromLocal8Bit(lines.value(1)), app("LmBoardMain"));
    QCOMPARE(lines.mid(2, 4), (QList<QByteArray>{"--scenario", "2", "--file", "/tmp/my lesson.lmba"}));
    // After success neither the downloaded files nor the backup of the old ones may stay behind.
    QVERIFY(!QFileInfo::exists(installer.workDir()));
    QVERIFY(!QFileInfo::exists(app(".update-backup")));
}

void TstUpdateMain::wrongDigestLeavesOldFiles()
{
    const QByteArray pen = "new pen";
    m_server->setFile("/pen", pen);
    m_server->setFile("/main", "new main");
    // "new main" has 8 bytes, so the second entry has the right size and fails by its digest
    // alone. The pen before it is correct, which shows that one bad file makes the whole set
    // unusable.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 3}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), m_server->urlText("/pen"), md5Of(pen), pen.size()),
                      addEntry(QStringLiteral("LmBoardMain"), m_server->urlText("/main"), md5Of("something else"), 8)},
                     {delEntry(QStringLiteral("wplugins/LmOld.so"))});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QVERIFY(!runDownload(um));
    QCOMPARE(m_prompt.messages.size(), 1);
    QCOMPARE(m_prompt.messages.first().kind, LmUpdatePrompt::Critical);
    // Besides the message the user is led to a web page, checked here by its path and fragment and
    // not by its host.
    QCOMPARE(m_prompt.urls.size(), 1);
    QCOMPARE(m_prompt.urls.first().path(), QStringLiteral("/download.html"));
    QCOMPARE(m_prompt.urls.first().fragment(), QStringLiteral("download"));
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), false);
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QVERIFY(QFile::exists(app("wplugins/LmOld.so")));
    QCOMPARE(readFile(app("LmBoardMain")), fakeMainProgram("v1"));
    QVERIFY(!QFileInfo::exists(um.workDir())); // nothing unverified is kept
}

void TstUpdateMain::failedDownloadsLeaveOldFiles_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("listedSize");
    QTest::newRow("404") << int(LmFakeHttpServer::Normal) << 404 << qint64(7);
    // The 302 answer carries a Location header (added in the test below). The redirect counts as a
    // failure and is not followed.
    QTest::newRow("redirect") << int(LmFakeHttpServer::Normal) << 302 << qint64(7);
    QTest::newRow("garbage") << int(LmFakeHttpServer::Garbage) << 200 << qint64(7);
    QTest::newRow("truncated") << int(LmFakeHttpServer::Truncated) << 200 << qint64(7);
    QTest::newRow("silence") << int(LmFakeHttpServer::Silence) << 200 << qint64(7);
    // The body "new pen" has 7 bytes. With 3 listed the download must fail although the digest
    // would be right; the next row checks the same limit for an answer that gives no length.
    QTest::newRow("larger than listed") << int(LmFakeHttpServer::Normal) << 200 << qint64(3);
    QTest::newRow("larger, no length") << int(LmFakeHttpServer::Oversized) << 200 << qint64(3);
}

void TstUpdateMain::failedDownloadsLeaveOldFiles()
{
    QFETCH(int, behaviour);
    QFETCH(int, status);
    QFETCH(qint64, listedSize);
    const QByteArray body = "new pen";
    LmFakeHttpServer::Route route;
    route.behaviour = LmFakeHttpServer::Behaviour(behaviour);
    route.status = status;
    route.body = body;
    if (status == 302)
        route.headers << qMakePair(QByteArray("Location"), QByteArray("/elsewhere"));
    m_server->setRoute("/bad", route);
    m_server->setFile("/good", "fine");
    // The bad file stands between two good ones on the same address. One request for "/good" means
    // the first file was fetched and the third was not asked for; a loop that went on would make
    // it 2.
    writeDescription({{QStringLiteral("need"), 1}},
                     {addEntry(QStringLiteral("a.txt"), m_server->urlText("/good"), md5Of("fine"), 4),
                      addEntry(QStringLiteral("wplugins/LmPen.so"), m_server->urlText("/bad"), md5Of(body), listedSize),
                      addEntry(QStringLiteral("z.txt"), m_server->urlText("/good"), md5Of("fine"), 4)});
    UpdateMain um;
    um.setAppDir(m_app->path());
    // Short limits let the row with the silent server end within seconds.
    um.setTimeouts(1500, 5000);
    QVERIFY(um.isNeedUpdate());
    QElapsedTimer t;
    t.start();
    QVERIFY(!runDownload(um));
    // runDownload() also returns false when its own 20,000 ms run out. Staying below 15,000 ms
    // proves that the updater gave up by itself.
    QVERIFY(t.elapsed() < 15000);
    QCOMPARE(m_server->requestCount("/good"), 1); // the loop stopped at the failure
    QCOMPARE(m_prompt.messages.size(), 1);
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QVERIFY(!QFile::exists(app("a.txt")));
    // The half or wrong file must not stay in the work folder, where a later install would look
    // for it.
    QVERIFY(!QFile::exists(um.workDir() + QStringLiteral("/wplugins/LmPen.so")));
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), false);
}

void TstUpdateMain::unwritableProgramFolderDownloadsNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("file");
    // The permission bits: root writes there all the same, and then the
    // update goes ahead as it can.
    QTest::newRow("read-only folder") << "read-only" << "wplugins/LmPen.so";
    // The program folder itself can be written here, but the folder the file goes to cannot, so
    // testing the top folder alone would miss it.
    QTest::newRow("read-only plug-in folder") << "read-only plug-ins" << "wplugins/LmPen.so";
    // Writing fails for root too.
    QTest::newRow("program folder below a file") << "below a file" << "wplugins/LmPen.so";
    // LmBoardMain is a regular file, and the listed path would need it to be a folder. The next
    // row is the reverse: "obsolete" is a folder where a file should go.
    QTest::newRow("a file where a folder is needed") << "file in the way" << "LmBoardMain/LmPen.so";
    QTest::newRow("a folder where the file goes") << "folder in the way" << "obsolete";
}

// A program folder the updater cannot write (an installation owned by the
// administrator): the teacher is told before anything is downloaded.
void TstUpdateMain::unwritableProgramFolderDownloadsNothing()
{
    // Sets up one of five faults, two by permissions and three by files or folders in the way, and
    // expects the updater to notice before it sends a request.
    QFETCH(QString, fault);
    QFETCH(QString, file);
    const QByteArray pen = "new pen";
    m_server->setFile("/pen", pen);
    QString appDir = m_app->path();
    QString locked;
    if (fault == QLatin1String("read-only"))
        locked = appDir;
    else if (fault == QLatin1String("read-only plug-ins"))
        locked = app("wplugins");
    else if (fault == QLatin1String("below a file"))
        appDir = app("LmBoardMain") + QStringLiteral("/board");
    // Gives the write permission back on every way out, a failed check included. Otherwise
    // QTemporaryDir could not delete the contents of the locked folder. It stands before the
    // change of permissions so that no return slips in between.
    const auto unlock = qScopeGuard([&] {
        if (!locked.isEmpty())
            QFile::setPermissions(locked, QFile::permissions(locked) | QFileDevice::WriteOwner);
    });
    // Read and execute stay set: the folder can still be listed and entered, and just writing is
    // taken away.
    if (!locked.isEmpty())
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // What the system truly lets this process write, as root too.
    bool writable = false;
    // Root passes over permission bits, so the test tries to create a file and goes by the result.
    // The three faults without a locked folder leave "writable" false, as they stop root as well.
    if (!locked.isEmpty()) {
        QFile probe(locked + QStringLiteral("/probe"));
        writable = probe.open(QIODevice::WriteOnly);
        probe.remove();
    }
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 3}},
                     {addEntry(file, m_server->urlText("/pen"), md5Of(pen), pen.size())});
    UpdateMain um;
    um.setAppDir(appDir);
    QVERIFY(um.isNeedUpdate());
    // Where the permissions do not bind, the same description must download without a complaint;
    // this is the counter-check to the failure below.
    if (writable) {
        QVERIFY(um.installProblem().isEmpty());
        QVERIFY(runDownload(um));
        QVERIFY(m_prompt.messages.isEmpty());
        return;
    }
    QVERIFY(!um.installProblem().isEmpty());
    QVERIFY(!runDownload(um));
    QCOMPARE(m_server->requestCount("/pen"), 0); // not one byte fetched
    QCOMPARE(m_prompt.messages.size(), 1);
    const QString text = m_prompt.messages.at(0).text;
    QVERIFY2(text.contains(QString::fromUtf8("管理员")), qPrintable(text));
    QVERIFY2(!text.contains(QString::fromUtf8("官网")), qPrintable(text)); // no download from the web site helps
    // The message has to name the place. For a locked folder that is the folder itself. For the
    // program folder below a file, ".../LmBoardMain/board" is cut at its last slash to
    // ".../LmBoardMain", the file in the way. In the last two rows the cut leaves the parent of
    // the program folder, which begins any full path inside it.
    QVERIFY2(text.contains(locked.isEmpty() ? appDir.left(appDir.lastIndexOf(QLatin1Char('/'))) : locked), qPrintable(text));
    QVERIFY(!QFileInfo::exists(um.workDir()));
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QCOMPARE(readFile(app("LmBoardMain")), fakeMainProgram("v1"));
    QVERIFY(QFileInfo(app("obsolete/a.txt")).isFile());
}

// An update without files to add is complete at once: the check of the files passes with nothing
// to look at, and the download reports success and sets "move". The result may come before
// startDown() returns, which runDownload() allows for.
void TstUpdateMain::emptyAddListIsReady()
{
    writeDescription({{QStringLiteral("need"), 1}});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QVERIFY(um.checkUpdateFiles());
    QVERIFY(runDownload(um));
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), true);
}

void TstUpdateMain::tamperedStagingInstallsNothing()
{
    const QByteArray pen = "new pen";
    // "move" is set by hand, so the test goes straight to the install. The work folder is filled
    // below with whatever content the test needs.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("move"), true}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), m_server->urlText("/pen"), md5Of(pen), pen.size())},
                     {delEntry(QStringLiteral("wplugins/LmOld.so"))});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedMove());
    // Stands for a file changed between download and install. The digests are checked again before
    // anything is replaced, so neither the new file nor the deletion takes effect.
    QVERIFY(writeFile(um.workDir() + QStringLiteral("/wplugins/LmPen.so"), "tampered"));
    um.startUpdate();
    QCOMPARE(m_prompt.messages.size(), 1);
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QVERIFY(QFile::exists(app("wplugins/LmOld.so")));
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), true); // stays ready
    // The old board is started again.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(app("started.txt")).startsWith("v1\n"), 10000);
}

void TstUpdateMain::failedMoveRollsBack()
{
    const QByteArray pen = "new pen", other = "other";
    // Two entries that can be installed stand before the one that cannot, next to a deletion. What
    // the install may have to undo is thus a replaced file, newly made folders and a removed file.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("move"), true}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), m_server->urlText("/x"), md5Of(pen), pen.size()),
                      addEntry(QStringLiteral("newdir/sub/file.txt"), m_server->urlText("/x"), md5Of(other), other.size()),
                      addEntry(QStringLiteral("obsolete/deep"), m_server->urlText("/x"), md5Of(other), other.size())},
                     {delEntry(QStringLiteral("wplugins/LmOld.so"))});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedMove());
    // The staged files all have the right content, so the check before the install passes and the
    // failure comes from the program folder.
    QVERIFY(writeFile(um.workDir() + QStringLiteral("/wplugins/LmPen.so"), pen));
    QVERIFY(writeFile(um.workDir() + QStringLiteral("/newdir/sub/file.txt"), other));
    QVERIFY(writeFile(um.workDir() + QStringLiteral("/obsolete/deep"), other));
    // The third entry fails: a folder is in the way.
    QVERIFY(!um.installUpdate());
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QCOMPARE(readFile(app("wplugins/LmOld.so")), QByteArray("old plug-in"));
    // Undoing includes the folders made for new files: "newdir" itself must be gone, not just the
    // file in it.
    QVERIFY(!QFileInfo::exists(app("newdir")));
    QCOMPARE(readFile(app("obsolete/deep/b.txt")), QByteArray("b"));
}

namespace {

// An installer whose program folder refuses to let one entry go.
class StuckEntryInstaller : public UpdateMain
{
public:
    // Takes the full path of the entry, in the same spelling the installer passes to
    // renameEntry(), since the two are compared as plain text.
    explicit StuckEntryInstaller(const QString& stuck) : m_stuck(stuck) {}

protected:
    // Overrides the step by which the installer moves entries, so one chosen move fails the same
    // way for any user, root included. A move away from the stuck path fails; a move to it, and
    // moves of other entries, go to the base class. The rollback can therefore still put the
    // others back.
    bool renameEntry(const QString& from, const QString& to) override
    {
        if (from == m_stuck)
            return false;
        return UpdateMain::renameEntry(from, to);
    }

private:
    QString m_stuck;
};

} // namespace

void TstUpdateMain::failedDeletionRollsBackAndRestartsOldBoard()
{
    const QByteArray pen = "new pen";
    // LmOld.so stands before the stuck folder, so one deletion can succeed before the next one
    // fails and has to be taken back.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("move"), true}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), m_server->urlText("/x"), md5Of(pen), pen.size())},
                     {delEntry(QStringLiteral("wplugins/LmOld.so")), delEntry(QStringLiteral("obsolete"))});
    StuckEntryInstaller installer(app("obsolete"));
    installer.setAppDir(m_app->path());
    QVERIFY(installer.isNeedMove());
    QVERIFY(writeFile(installer.workDir() + QStringLiteral("/wplugins/LmPen.so"), pen));

    // The board runs; the install ends it before it touches anything.
    QProcess running;
    running.start(app("LmBoardMain"), {QStringLiteral("--wait")});
    QVERIFY(running.waitForStarted());
    QTRY_VERIFY(!installer.runningMainPrograms().isEmpty());

    installer.startUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(running.state(), QProcess::NotRunning, 5000);
    // Nothing of the install stays: the deleted plug-in is back, the new one
    // was never moved in, the folder that could not go is whole.
    QCOMPARE(readFile(app("wplugins/LmOld.so")), QByteArray("old plug-in"));
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QCOMPARE(readFile(app("obsolete/deep/b.txt")), QByteArray("b"));
    // The backup must be emptied back into place and then removed; a remaining folder would mean
    // that something was not restored.
    QVERIFY(!QFileInfo::exists(app(".update-backup")));
    QCOMPARE(m_prompt.messages.size(), 1);
    QCOMPARE(m_prompt.messages.first().kind, LmUpdatePrompt::Critical);
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), true); // tried again next time
    // The old board is started again, with its arguments.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(app("started.txt")).count('\n') >= 6, 10000);
    // The restart after a failed install goes the same way as after a good one: the program in the
    // folder, now "v1" again, with the four arguments of ".client".
    const QList<QByteArray> lines = readFile(app("started.txt")).split('\n');
    QCOMPARE(lines.value(0), QByteArray("v1"));
    QCOMPARE(lines.mid(2, 4), (QList<QByteArray>{"--scenario", "2", "--file", "/tmp/my lesson.lmba"}));
}

void TstUpdateMain::boardThatKeepsRunningStopsTheInstall()
{
    const QByteArray pen = "new pen";
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("move"), true}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), m_server->urlText("/x"), md5Of(pen), pen.size())},
                     {delEntry(QStringLiteral("wplugins/LmOld.so"))});
    UpdateMain installer;
    installer.setAppDir(m_app->path());
    QVERIFY(installer.isNeedMove());
    QVERIFY(writeFile(installer.workDir() + QStringLiteral("/wplugins/LmPen.so"), pen));

    // A board that comes back at once whenever it is ended.
    QProcess keeper;
    // For "sh -c", the argument after the command text becomes $0, here the path of the fake
    // board. The loop starts it again each time it ends, and passing the path this way spares
    // quoting it inside the command.
    keeper.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("while :; do \"$0\" --wait; done"), app("LmBoardMain")});
    QVERIFY(keeper.waitForStarted());
    QTRY_VERIFY(!installer.runningMainPrograms().isEmpty());

    installer.startUpdate();
    // Read before the clean-up and checked after it. A QVERIFY at this place could return early
    // and leave the endless loop running after the test.
    const bool stillRuns = !installer.runningMainPrograms().isEmpty();
    // The shell goes first, or it would start another board as soon as one is killed. Killing the
    // shell does not end its child, so the boards still running are ended by the loop that
    // follows.
    keeper.kill();
    keeper.waitForFinished(5000);
    for (qint64 pid : installer.runningMainPrograms())
        ::kill(pid_t(pid), SIGKILL);

    QVERIFY(stillRuns);
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QCOMPARE(readFile(app("wplugins/LmOld.so")), QByteArray("old plug-in"));
    QCOMPARE(readFile(installer.workDir() + QStringLiteral("/wplugins/LmPen.so")), pen); // kept for the next try
    QCOMPARE(descriptionValue(QStringLiteral("update/move")).toBool(), true);
    QCOMPARE(m_prompt.messages.size(), 1);
    // Compared through translate(), so the check holds in whichever language the updater's texts
    // are loaded.
    QCOMPARE(m_prompt.messages.first().text,
             QCoreApplication::translate("UpdateMain", "The board could not be closed, so the update was not "
                                                       "installed. Close the board and start the update again."));
    // Boards run with --wait leave no started.txt, so the file would come from a normal restart. A
    // restart here would put a second board beside the one that is still running.
    QVERIFY(!QFile::exists(app("started.txt"))); // no second board
    const QString log = QString::fromUtf8(readFile(UpdateLog::logFilePath()));
    QVERIFY(log.contains(QStringLiteral("the board is still running")));
}

// One address by name and one in a private network: being on the local network is not enough. The
// tests' own server works over plain HTTP because it is on this machine.
void TstUpdateMain::plainHttpToOtherHostsIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("host name") << "http://updates.example.org/files/LmPen.so";
    QTest::newRow("local network") << "http://192.168.1.20/files/LmPen.so";
}

// Tries the same address in each place where one can enter: the file list, the package, the
// version request, the root given in a version reply, and the downloader itself.
void TstUpdateMain::plainHttpToOtherHostsIsRefused()
{
    QFETCH(QString, address);
    const QByteArray body = "new pen";
    // A program file: the list is refused, nothing is fetched.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 2}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), address, md5Of(body), body.size())});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QCOMPARE(um.refusedEntries().size(), 1);
    QVERIFY(!runDownload(um));

    // The package of the full-package mode.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("isDown"), true},
                      {QStringLiteral("downUrl"), address}, {QStringLiteral("packageMd5"), md5Of(body)}});
    UpdateMain pkg;
    pkg.setAppDir(m_app->path());
    QVERIFY(pkg.isNeedUpdate());
    // With a refused address there is no package path either, so nothing can be started from it
    // later.
    QVERIFY(pkg.packagePath().isEmpty());
    QVERIFY(!runDownload(pkg));

    // The version request, and a reply that points at such an address.
    UpdateMain ver;
    ver.setAppDir(m_app->path());
    QVERIFY(!ver.requestVersion(QUrl(address)));
    // The "@" stands for the address up to and including its last slash, since the reply gives a
    // root to which file names are added. The replacement works because the text holds no other
    // "@".
    QByteArray reply = R"({"version_code": 9, "url_file_root": "@", "compare": {"LmPen.so": {"is_dir": 0, "action": 3, "md5": "0123456789abcdef0123456789abcdef", "size": 7}}})";
    reply.replace("@", address.left(address.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    m_server->setFile("/version", reply);
    QSignalSpy state(&ver, &UpdateMain::checkState);
    // The request itself is accepted, as it goes to the local server. The refusal comes after the
    // reply has been read and shows as state 0.
    QVERIFY(ver.requestVersion(m_server->url(QStringLiteral("/version"))));
    QVERIFY(state.wait(10000));
    QCOMPARE(state.at(0).at(0).toInt(), 0);
    QCOMPARE(descriptionValue(QStringLiteral("update/downUrl")).toString(), address); // unchanged

    // Straight to the downloader.
    UpdateDownloader direct;
    QSignalSpy done(&direct, &UpdateDownloader::finished);
    direct.startDownload(address, m_cache.filePath(QStringLiteral("direct.bin")), false);
    // Counted without waiting: the downloader refuses before it returns from startDownload(), so a
    // caller must connect to finished beforehand.
    QCOMPARE(done.count(), 1);
    QVERIFY(done.at(0).at(1).toString().startsWith(QStringLiteral("refused address")));
    QVERIFY(!QFile::exists(m_cache.filePath(QStringLiteral("direct.bin"))));
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    QCOMPARE(m_server->requestCount("/version"), 1); // the only request made
    QCOMPARE(m_server->requests().size(), 1);
}

void TstUpdateMain::tricklingServerFails()
{
    // Answers with a length of 100,000 bytes, then sends one byte every 50 ms:
    // never silent long enough for the idle limit.
    QTcpServer trickle;
    QVERIFY(trickle.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> clients;
    QTimer drip;
    connect(&trickle, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket* c = trickle.nextPendingConnection()) {
            c->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nContent-Type: application/octet-stream\r\n\r\n");
            clients << c;
        }
    });
    // One byte every 50 ms makes about 20 bytes a second; 100,000 bytes would take some 5,000
    // seconds. The gaps are far below the idle limit of 2,000 ms set below.
    connect(&drip, &QTimer::timeout, this, [&] {
        for (QTcpSocket* c : qAsConst(clients))
            if (c->state() == QAbstractSocket::ConnectedState)
                c->write("x", 1);
    });
    drip.start(50);

    const QString url = QStringLiteral("http://127.0.0.1:%1/slow").arg(trickle.serverPort());
    writeDescription({{QStringLiteral("need"), 1}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), url, md5Of("x"), 100000)});
    UpdateMain um;
    um.setAppDir(m_app->path());
    // The second limit, 60,000 ms, lies far beyond the time the test allows. Neither it nor the
    // idle limit can be what ends this download, which leaves the minimum rate.
    um.setTimeouts(2000, 60000);
    um.setMinimumRate(1000, 600);
    QVERIFY(um.isNeedUpdate());
    QElapsedTimer t;
    t.start();
    QVERIFY(!runDownload(um));
    // Well below the waiting time of runDownload(), so the false result came from the updater and
    // not from the test giving up.
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(m_prompt.messages.size(), 1);
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
    const QString log = QString::fromUtf8(readFile(UpdateLog::logFilePath()));
    // The log must name the rate as the reason, which shows that the intended limit took effect.
    QVERIFY2(log.contains(QStringLiteral("bytes a second")), qPrintable(log.right(800)));
    // The sockets belong to the server as their parent. Deleting them here is allowed, and on an
    // early return the server deletes them instead.
    qDeleteAll(clients);
}

// The columns are the size in the description, the bytes the server is ready to send, whether it
// announces them, and whether a request is expected at all. 4096 * mb is 4 GiB, far more than any
// row may take in.
void TstUpdateMain::endlessBodiesAreBounded_data()
{
    QTest::addColumn<qint64>("listedSize");
    QTest::addColumn<qint64>("streamBytes");
    QTest::addColumn<bool>("announce");
    QTest::addColumn<bool>("asked");
    const qint64 mb = 1024 * 1024;
    // A size of 0 gets the small cap of a file nobody sized, not gigabytes.
    QTest::newRow("no size, endless") << qint64(0) << 4096 * mb << false << true;
    QTest::newRow("sized, endless") << 2 * mb << 4096 * mb << false << true;
    // Here the length is known from the header, so the updater can see the excess over 2 MiB
    // before it has read the body.
    QTest::newRow("announced larger") << 2 * mb << 4096 * mb << true << true;
    // Larger than the disk: refused before anything is asked for.
    QTest::newRow("no room") << (qint64(1) << 50) << mb << true << false;
}

// A fast server with a body that does not end: the download stops at the
// size the update listed, nothing of it stays on the disk, and the teacher
// is told why.
void TstUpdateMain::endlessBodiesAreBounded()
{
    QFETCH(qint64, listedSize);
    QFETCH(qint64, streamBytes);
    QFETCH(bool, announce);
    QFETCH(bool, asked);
    // A server of its own, so that streamedBytes() counts this row and nothing else.
    LmFakeHttpServer server;
    QVERIFY(server.start());
    LmFakeHttpServer::Route route;
    route.behaviour = LmFakeHttpServer::Stream;
    route.streamBytes = streamBytes;
    route.announce = announce;
    server.setRoute("/endless", route);
    writeDescription({{QStringLiteral("need"), 1}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), server.urlText("/endless"), md5Of("x"), listedSize)});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QElapsedTimer t;
    t.start();
    QVERIFY(!runDownload(um));
    QVERIFY2(t.elapsed() < 15000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(server.requestCount("/endless"), asked ? 1 : 0);
    // What was sent is bounded by the cap and the socket buffers.
    QVERIFY2(server.streamedBytes() < qMax<qint64>(listedSize, UpdateDownloader::DefaultUnsizedBytes) + 48 * 1024 * 1024,
             qPrintable(QString::number(server.streamedBytes())));
    QCOMPARE(m_prompt.messages.size(), 1);
    const QString text = m_prompt.messages.at(0).text;
    // Two different messages: a failed download names its address, while too little room is told
    // as an amount in MB.
    QVERIFY2(asked ? text.contains(server.urlText("/endless")) : text.contains(QStringLiteral("MB")), qPrintable(text));
    QVERIFY(!QFileInfo::exists(um.workDir()));
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
}

// The network thread never runs ahead of a writer that is slow: with the
// updater's thread held, the server can hand over no more than the read
// buffer and the sockets take; a cancelled download leaves no file.
void TstUpdateMain::slowWriterHoldsLittleInMemory()
{
    QThread serverThread;
    // Made without a parent, because moveToThread() refuses an object that has one. The route is
    // set before the move; from then on the server does its work in its own thread, which the
    // test's sleep cannot hold up.
    auto* server = new LmFakeHttpServer;
    LmFakeHttpServer::Route route;
    route.behaviour = LmFakeHttpServer::Stream;
    route.streamBytes = qint64(256) * 1024 * 1024;
    route.announce = false;
    server->setRoute("/big", route);
    server->moveToThread(&serverThread);
    // A deleteLater() on finished is still carried out as the thread ends, so the server is
    // deleted without being touched from this thread.
    connect(&serverThread, &QThread::finished, server, &QObject::deleteLater);
    serverThread.start();
    // Destroying a QThread that still runs ends the program, so quit and wait have to happen on
    // each return, that of a failed check included.
    const auto stop = qScopeGuard([&serverThread] {
        serverThread.quit();
        serverThread.wait();
    });
    bool started = false;
    // Runs start() in the server's thread and waits for it, so its sockets belong to that thread.
    // The same call from the server's own thread would block for ever.
    QMetaObject::invokeMethod(server, [&] { started = server->start(); }, Qt::BlockingQueuedConnection);
    QVERIFY(started);
    // Reads the counter in the server's thread, so the value is not read while that thread changes
    // it.
    auto streamed = [server] {
        qint64 n = 0;
        QMetaObject::invokeMethod(server, [&] { n = server->streamedBytes(); }, Qt::BlockingQueuedConnection);
        return n;
    };

    // The listed size equals the 256 MiB of the stream. The size limit is therefore not reached,
    // and what holds the server back is the unread data alone.
    writeDescription({{QStringLiteral("need"), 1}},
                     {addEntry(QStringLiteral("big.bin"), server->urlText("/big"), md5Of("x"), route.streamBytes)});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QSignalSpy done(&um, &UpdateMain::downloadFinished);
    um.startDown();
    QTRY_VERIFY_WITH_TIMEOUT(streamed() > 0, 10000);
    // msleep() does not run the event loop, so nothing is written to the file meanwhile, as with a
    // very slow disk. An ordinary qWait() would let the download go on and prove nothing.
    QThread::msleep(1500); // the updater's thread is busy elsewhere
    const qint64 held = streamed();
    QVERIFY2(held < 48 * 1024 * 1024, qPrintable(QString::number(held)));
    QVERIFY(done.isEmpty());
    // Cancelling must still give exactly one downloadFinished, with false, and remove the partly
    // written file.
    um.onCancelDown();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QVERIFY(!done.at(0).at(0).toBool());
    QVERIFY(!QFileInfo::exists(um.workDir() + QStringLiteral("/big.bin")));
}

// The updater ends while a file is coming (its dialog closed): neither the
// files already fetched nor the one half written stay.
void TstUpdateMain::closedMidDownloadLeavesNothing()
{
    m_server->setFile("/first", "first file");
    LmFakeHttpServer::Route drip;
    drip.behaviour = LmFakeHttpServer::Drip;
    drip.body = QByteArray(1000, 'd');
    drip.dripIntervalMs = 50;
    m_server->setRoute("/drip", drip);
    writeDescription({{QStringLiteral("need"), 1}},
                     {addEntry(QStringLiteral("a.txt"), m_server->urlText("/first"), md5Of("first file"), 10),
                      addEntry(QStringLiteral("wplugins/b.so"), m_server->urlText("/drip"), md5Of(drip.body), 1000)});
    QString workDir;
    {
        // The inner block sets the moment at which the updater ends: its destructor runs while the
        // second file is coming. No cancel is called.
        UpdateMain um;
        um.setAppDir(m_app->path());
        QVERIFY(um.isNeedUpdate());
        // Copied, as the path is needed after the updater is gone.
        workDir = um.workDir();
        um.startDown();
        // Files are fetched one after the other, so a request for the second one means that a.txt
        // is already there. The two checks below make sure there was something to clean up.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount("/drip") == 1, 10000);
        QTest::qWait(200); // a few bytes of it have come
        QVERIFY(QFile::exists(workDir + QStringLiteral("/wplugins/b.so")));
        QVERIFY(QFile::exists(workDir + QStringLiteral("/a.txt")));
    }
    QVERIFY(!QFileInfo::exists(workDir));
    QCOMPARE(readFile(app("wplugins/LmPen.so")), QByteArray("old pen"));
}

// The teacher skipped version 2.1.0 in the update dialog and later asks for
// updates: 2.1.0 is offered again, not called up to date.
void TstUpdateMain::checkOffersASkippedVersion()
{
    m_server->setFile("/version", R"({"version_name": "V2.1.0", "version_code": 2010000, "compare": {}})");
    {
        // The block ends the life of this QSettings, which writes the value to the file before the
        // updater reads it.
        QSettings board(LmUpdatePaths::boardSettingsPath(), QSettings::IniFormat);
        board.setValue(QStringLiteral("update/url"), m_server->urlText("/version"));
    }
    // cleanup() leaves the board's settings alone, so the address has to be removed here, or later
    // tests would find it.
    const auto forget = qScopeGuard([] {
        QSettings board(LmUpdatePaths::boardSettingsPath(), QSettings::IniFormat);
        board.remove(QStringLiteral("update/url"));
    });
    // The offered and the ignored code are the same, which is why isNeedUpdate() says no at first.
    writeDescription({{QStringLiteral("versionCode"), 2010000}, {QStringLiteral("ignoreCode"), 2010000}});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(!um.isNeedUpdate());
    // A check the user asked for does not heed ignoreCode, unlike the request in
    // versionReplyBuildsLists, which resets "need" to 0 for a skipped version. The call waits for
    // the answer and returns it directly.
    QVERIFY2(um.checkForUpdate(QStringLiteral("2.0.5.0")), qPrintable(m_prompt.messages.value(0).text));
    QVERIFY(m_prompt.messages.isEmpty());
    QCOMPARE(um.getUpdateInfo().value(QStringLiteral("ver")).toString(), QStringLiteral("V2.1.0"));
}

void TstUpdateMain::upperCaseDigestsAreAccepted()
{
    const QByteArray pen = "new pen";
    m_server->setFile("/pen", pen);
    // md5Of() gives lower case, so toUpper() makes the texts differ while the digest is the same.
    // Comparing them letter by letter would refuse a correct file, here and in the check before
    // the install.
    writeDescription({{QStringLiteral("need"), 1}},
                     {addEntry(QStringLiteral("wplugins/LmPen.so"), m_server->urlText("/pen"), md5Of(pen).toUpper(), pen.size())});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QVERIFY(runDownload(um));
    QVERIFY(um.checkUpdateFiles());

    // The package is a small script that leaves a file in the program folder, the sign that it
    // really ran. Its digest is compared after the download and again at the start, and both must
    // accept capitals.
    const QByteArray package = "#!/bin/sh\necho ran > \"" + app("package-ran").toLocal8Bit() + "\"\n";
    m_server->setFile("/pkg/board.run", package);
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("isDown"), true},
                      {QStringLiteral("downUrl"), m_server->urlText("/pkg/board.run")},
                      {QStringLiteral("packageMd5"), md5Of(package).toUpper()}});
    UpdateMain pkg;
    pkg.setAppDir(m_app->path());
    QVERIFY(pkg.isNeedUpdate());
    QVERIFY(runDownload(pkg));
    pkg.startInstall();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app("package-ran")), 10000);
}

void TstUpdateMain::programNameFromFileStaysInFolder()
{
    // A program name with a path in it is dropped in favour of LmBoardMain. This name decides what
    // gets started, so it must not lead out of the program folder.
    writeDescription({{QStringLiteral("need"), 1}}, {}, {}, QStringLiteral("../../bin/sh"));
    UpdateMain um;
    um.setAppDir(m_app->path());
    QCOMPARE(um.mainProgramPath(), app("LmBoardMain"));
    writeDescription({{QStringLiteral("need"), 1}}, {}, {}, QStringLiteral("MyBoard"));
    UpdateMain um2;
    um2.setAppDir(m_app->path());
    QCOMPARE(um2.mainProgramPath(), app("MyBoard"));
    // A plain name is taken as it is, even if no such file exists. The restart then returns 0,
    // where a started program would give its process number.
    QCOMPARE(um2.restartMainProgram(), qint64(0)); // missing: nothing started
}

// Covers the kinds of entry a reply can hold: action 1 and 3 lead to a file to fetch, 2 to a
// deletion, 0 to nothing. A folder with action 2 is deleted as a whole, so the "x" inside it is
// not fetched. "keyDir" is marked as a file to add, yet must not appear in the list.
static QByteArray versionReply()
{
    return R"({
      "errorcode": 0,
      "version_name": "V2.1.0", "version_code": 210, "version_min_code": 100,
      "version_min_incremental_code": 0, "url_file_root": "http://127.0.0.1:1/files/",
      "url_package_root": "http://127.0.0.1:1/pkg/", "package_name": "board.run",
      "version_content": "Faster pens", "total_size": 30, "package_size": 9000,
      "compare": {
        "LmBoardMain": {"is_dir": 0, "action": 3, "md5": "0123456789abcdef0123456789abcdef", "size": 10},
        "old.txt": {"is_dir": 0, "action": 2},
        "same.txt": {"is_dir": 0, "action": 0},
        "gone": {"is_dir": 1, "action": 2, "compare": {"x": {"is_dir": 0, "action": 1}}},
        "a": {"is_dir": 1, "action": 3, "compare": {
            "b": {"is_dir": 1, "action": 1, "compare": {
                "file": {"is_dir": 0, "action": 1, "md5": "fedcba9876543210fedcba9876543210", "size": 20},
                "keyDir": {"is_dir": 0, "action": 1, "md5": "x", "size": 1}}}}}
      }})";
}

void TstUpdateMain::versionReplyBuildsLists()
{
    m_server->setFile("/version", versionReply());
    writeDescription({{QStringLiteral("ignoreCode"), 210}});
    UpdateMain um;
    um.setAppDir(m_app->path());
    // 150 lies between the minimum 100 and the new 210, so the update is offered but not forced:
    // state 1.
    um.setCurrentCode(150);
    QSignalSpy state(&um, &UpdateMain::checkState);
    QVERIFY(um.requestVersion(m_server->url(QStringLiteral("/version"))));
    QVERIFY(state.wait(10000));
    QCOMPARE(state.at(0).at(0).toInt(), 1);
    QCOMPARE(state.at(0).at(1).toString(), QStringLiteral("V2.1.0"));
    // Ignored version: "need" is reset in the file.
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 0);
    QCOMPARE(descriptionValue(QStringLiteral("update/versionCode")).toInt(), 210);
    QCOMPARE(descriptionValue(QStringLiteral("update/total_size")).toInt(), 30);
    QCOMPARE(descriptionValue(QStringLiteral("update/updateDir")).toString(), um.workDir());
    const QVariantList add = descriptionValue(QStringLiteral("update/add")).toList();
    // Two files remain of the tree. Entries come in the order of their names, capitals first, so
    // LmBoardMain stands before "a/b/file" and "gone" before "old.txt".
    QCOMPARE(add.size(), 2);
    QCOMPARE(add.at(0).toMap().value(QStringLiteral("path")).toString(), QStringLiteral("LmBoardMain"));
    QCOMPARE(add.at(1).toMap().value(QStringLiteral("path")).toString(), QStringLiteral("a/b/file"));
    // The address is the root from the reply plus the path, built up folder by folder on the way
    // down.
    QCOMPARE(add.at(1).toMap().value(QStringLiteral("url")).toString(), QStringLiteral("http://127.0.0.1:1/files/a/b/file"));
    QCOMPARE(add.at(1).toMap().value(QStringLiteral("size")).toInt(), 20);
    const QVariantList del = descriptionValue(QStringLiteral("update/del")).toList();
    QCOMPARE(del.size(), 2);
    QCOMPARE(del.at(0).toMap().value(QStringLiteral("path")).toString(), QStringLiteral("gone"));
    QCOMPARE(del.at(1).toMap().value(QStringLiteral("path")).toString(), QStringLiteral("old.txt"));

    // Below the minimum version the update is forced, ignored or not.
    UpdateMain forced;
    forced.setAppDir(m_app->path());
    // 50 is below version_min_code 100, so the state is 2 and "need" becomes 2, although
    // ignoreCode is still 210 in the file.
    forced.setCurrentCode(50);
    QSignalSpy state2(&forced, &UpdateMain::checkState);
    QVERIFY(forced.requestVersion(m_server->url(QStringLiteral("/version"))));
    QVERIFY(state2.wait(10000));
    QCOMPARE(state2.at(0).at(0).toInt(), 2);
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 2);
}

void TstUpdateMain::badVersionReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("behaviour");
    QTest::newRow("garbage") << QByteArray("<html>oops") << int(LmFakeHttpServer::Normal);
    QTest::newRow("error object") << QByteArray(R"({"errorcode": 5, "errormsg": "busy"})") << int(LmFakeHttpServer::Normal);
    QTest::newRow("not http") << QByteArray() << int(LmFakeHttpServer::Garbage);
    QTest::newRow("silence") << QByteArray() << int(LmFakeHttpServer::Silence);
    // The reply itself is a good one, so it must be refused for being cut off and not for its
    // content.
    QTest::newRow("truncated") << versionReply() << int(LmFakeHttpServer::Truncated);
    // The names in "compare" become paths on the disk. This row and the next two hold names that
    // are more than a plain file name: the parent folder, an absolute path and a backslash.
    QTest::newRow("parent name") << QByteArray(R"({"version_code": 9, "url_file_root": "http://h/", "compare": {"..": {"is_dir": 1, "action": 3, "compare": {"evil": {"is_dir": 0, "action": 1}}}}})") << int(LmFakeHttpServer::Normal);
    QTest::newRow("slash in name") << QByteArray(R"({"version_code": 9, "url_file_root": "http://h/", "compare": {"/etc/passwd": {"is_dir": 0, "action": 1}}})") << int(LmFakeHttpServer::Normal);
    QTest::newRow("backslash name") << QByteArray(R"({"version_code": 9, "url_file_root": "http://h/", "compare": {"a\\b": {"is_dir": 0, "action": 2}}})") << int(LmFakeHttpServer::Normal);
    QTest::newRow("file scheme") << QByteArray(R"({"version_code": 9, "url_file_root": "file:///etc/", "compare": {"passwd": {"is_dir": 0, "action": 1}}})") << int(LmFakeHttpServer::Normal);
    // Builds 100 folders inside one another. Each level opens two braces, closed by "}}" in the
    // second loop; "{}" is the innermost list and the last "}" closes the reply. Reading it must
    // end in a refusal and not exhaust the stack.
    QByteArray deep = R"({"version_code": 9, "url_file_root": "http://h/", "compare": )";
    for (int i = 0; i < 100; ++i)
        deep += R"({"d": {"is_dir": 1, "action": 3, "compare": )";
    deep += "{}";
    for (int i = 0; i < 100; ++i)
        deep += "}}";
    deep += "}";
    QTest::newRow("too deep") << deep << int(LmFakeHttpServer::Normal);
}

void TstUpdateMain::badVersionReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(int, behaviour);
    m_server->setBehaviour("/version", LmFakeHttpServer::Behaviour(behaviour), body);
    // Version 7 is already noted as offered. The rows that carry a version_code have other
    // numbers, so a reply taken over even in part would show in the checks below.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 7}});
    UpdateMain um;
    um.setAppDir(m_app->path());
    // Short limits for the rows in which no usable answer comes. They must stay below the 10,000
    // ms the test waits for the state.
    um.setTimeouts(1000, 1500);
    QSignalSpy state(&um, &UpdateMain::checkState);
    QVERIFY(um.requestVersion(m_server->url(QStringLiteral("/version"))));
    QVERIFY(state.wait(10000));
    QCOMPARE(state.at(0).at(0).toInt(), 0);
    // The description file is left as it was.
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 1);
    QCOMPARE(descriptionValue(QStringLiteral("update/versionCode")).toInt(), 7);
    // The lists are absent before the request and must be absent afterwards; a reply refused
    // halfway may not leave its first entries behind.
    QVERIFY(!descriptionValue(QStringLiteral("update/add")).isValid());
}

void TstUpdateMain::packageIsVerifiedBeforeItRuns()
{
    const QByteArray package = "#!/bin/sh\necho ran > \"" + app("package-ran").toLocal8Bit() + "\"\n";
    m_server->setFile("/pkg/board.run", package);
    // isDown selects the full package: one file fetched and started, without lists of files to add
    // or delete.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("isDown"), true},
                      {QStringLiteral("downUrl"), m_server->urlText("/pkg/board.run")},
                      {QStringLiteral("packageMd5"), md5Of(package)}, {QStringLiteral("total_size"), package.size()}});
    UpdateMain um;
    um.setAppDir(m_app->path());
    QVERIFY(um.isNeedUpdate());
    QCOMPARE(um.packagePath(), LmUpdatePaths::packagePath(m_app->path()));
    QVERIFY(runDownload(um));
    // A finished package sets "need" to 0, while a finished file list keeps it at 1 and sets
    // "move".
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 0);

    // Changed after the download: not started.
    QVERIFY(writeFile(um.packagePath(), package + "rm -rf ~\n"));
    um.startInstall();
    QTest::qWait(300);
    QVERIFY(!QFile::exists(app("package-ran")));
    // Intact: started.
    QVERIFY(writeFile(um.packagePath(), package));
    um.startInstall();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app("package-ran")), 10000);

    // A package whose digest differs is not kept after the download.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("isDown"), true},
                      {QStringLiteral("downUrl"), m_server->urlText("/pkg/board.run")},
                      {QStringLiteral("packageMd5"), md5Of("other")}});
    UpdateMain bad;
    bad.setAppDir(m_app->path());
    QVERIFY(bad.isNeedUpdate());
    QVERIFY(!runDownload(bad));
    QVERIFY(!QFile::exists(bad.packagePath()));
}

void TstUpdateMain::packageNeverTouchesUserFiles()
{
    // The user's own files where a package could have gone by its name.
    const QByteArray mine = "my own notes";
    // One name is the last part of the package address, the other the fixed name the updater uses.
    // Both lie in the cache root, a step above where the package belongs.
    const QStringList userFiles{m_cache.filePath(QStringLiteral("board.run")),
                                m_cache.filePath(QStringLiteral("update-package"))};
    for (const QString& f : userFiles)
        QVERIFY(writeFile(f, mine));

    const QByteArray package = "#!/bin/sh\nexit 0\n";
    m_server->setFile("/pkg/board.run", package);
    const QList<QByteArray> digests{md5Of(package).toLatin1(), md5Of("other").toLatin1()};
    // The first round has the right digest and must succeed, the second a wrong one and must fail.
    // The user's files have to be untouched in both, also when the updater clears away a bad
    // package.
    for (const QByteArray& digest : digests) {
        writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("isDown"), true},
                          {QStringLiteral("downUrl"), m_server->urlText("/pkg/board.run")},
                          {QStringLiteral("packageMd5"), QString::fromLatin1(digest)}});
        UpdateMain um;
        um.setAppDir(m_app->path());
        QVERIFY(um.isNeedUpdate());
        QCOMPARE(runDownload(um), digest == md5Of(package).toLatin1());
        for (const QString& f : userFiles)
            QCOMPARE(readFile(f), mine);
        // The package lies in the updater's own folder under its fixed name
        // (kept only when its digest is right).
        QVERIFY(um.packagePath().startsWith(LmUpdatePaths::dataDir() + QLatin1Char('/')));
        QCOMPARE(QFileInfo(um.packagePath()).fileName(), QStringLiteral("update-package"));
        QCOMPARE(QFile::exists(um.packagePath()), digest == md5Of(package).toLatin1());
    }
}

void TstUpdateMain::downloaderTargets()
{
    m_server->setFile("/d/one.bin", "first");
    m_server->setFile("/d/two.bin", "second");
    QTemporaryDir dir;

    // Into memory: the body comes with the signal.
    UpdateDownloader mem;
    QSignalSpy memDone(&mem, &UpdateDownloader::finished);
    // An empty target path keeps the body in memory and hands it over with the signal. The second
    // argument then holds the text "local file is empty" although the data is complete, so a
    // caller cannot take that text alone for a failure.
    mem.startDownload(m_server->urlText("/d/one.bin"), QString(), false);
    QVERIFY(memDone.wait(10000));
    QCOMPARE(memDone.at(0).at(0).toByteArray(), QByteArray("first"));
    QCOMPARE(memDone.at(0).at(1).toString(), QStringLiteral("local file is empty"));

    // Other schemes are refused before anything is read.
    mem.startDownload(QStringLiteral("file:///etc/passwd"), dir.filePath(QStringLiteral("p")), false);
    // The refusal is reported before startDownload() returns, so the second signal is there
    // without waiting.
    QCOMPARE(memDone.count(), 2);
    QVERIFY(memDone.at(1).at(1).toString().startsWith(QStringLiteral("refused address")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("p"))));

    // A list into one folder, each file under its own name; the list stops
    // at the first failure.
    UpdateDownloaderManager manager;
    QSignalSpy one(&manager, &UpdateDownloaderManager::finished);
    QSignalSpy all(&manager, &UpdateDownloaderManager::allFinished);
    const QString folder = dir.filePath(QStringLiteral("in"));
    // The folder "in" does not exist yet and is made for the download. The file names are the last
    // parts of the addresses.
    manager.start({m_server->urlText("/d/one.bin"), m_server->urlText("/d/two.bin")}, folder);
    QVERIFY(all.wait(10000));
    QCOMPARE(one.count(), 2);
    QCOMPARE(readFile(folder + QStringLiteral("/one.bin")), QByteArray("first"));
    QCOMPARE(readFile(folder + QStringLiteral("/two.bin")), QByteArray("second"));

    QSignalSpy all2(&manager, &UpdateDownloaderManager::allFinished);
    manager.start({m_server->urlText("/d/missing.bin"), m_server->urlText("/d/two.bin")}, folder);
    // The spy still holds the two signals of the first list, so 3 means one signal for the missing
    // file.
    QTRY_COMPARE_WITH_TIMEOUT(one.count(), 3, 10000);
    // Gives the manager time to go on with two.bin if it were to do so. The count staying at 3 and
    // no allFinished show that the list ended at the failure.
    QTest::qWait(200);
    QCOMPARE(one.count(), 3);
    QVERIFY(!one.at(2).at(2).toString().isEmpty());
    QCOMPARE(all2.count(), 0);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/missing.bin")));
}

void TstUpdateMain::languageOfTheBoardSettings_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<QString>("shown");
    // Without a kept language the updater is Chinese. English is the language of the source texts
    // and needs no catalogue, so false is the right result there and not an error.
    QTest::newRow("none kept") << QString() << true << QStringLiteral("连接服务器失败");
    QTest::newRow("Chinese") << QStringLiteral("CN") << true << QStringLiteral("连接服务器失败");
    QTest::newRow("English") << QStringLiteral("EN") << false << QStringLiteral("Connect to the server failed");
    // Comes after the English row on purpose: a catalogue that was taken out must be put in again
    // within the same process.
    QTest::newRow("back to Chinese") << QStringLiteral("CN") << true << QStringLiteral("连接服务器失败");
}

// The updater speaks the language the board's settings keep.
void TstUpdateMain::languageOfTheBoardSettings()
{
    QFETCH(QString, language);
    QFETCH(bool, catalogue);
    QFETCH(QString, shown);
    const QString file = LmUpdatePaths::boardSettingsPath();
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    // Removes the settings first and then loads the language anew, so the process is back at its
    // default for whatever runs next. In the other order the language of this row would stay.
    const auto restore = qScopeGuard([file] {
        QFile::remove(file);
        UpdateMain::installLanguage();
    });
    {
        // The inner block makes QSettings write its file before installLanguage() reads it.
        QSettings settings(file, QSettings::IniFormat);
        if (language.isEmpty())
            settings.remove(QStringLiteral("system/language"));
        else
            settings.setValue(QStringLiteral("system/language"), language);
    }
    QCOMPARE(UpdateMain::installLanguage(), catalogue);
    QCOMPARE(QCoreApplication::translate("UpdateMain", "Connect to the server failed"), shown);
}

// The class stands in a source file and not in a header, so its moc output has to be included
// after it; without that line the test would not link.
QTEST_MAIN(TstUpdateMain)
#include "tst_updatemain.moc"
