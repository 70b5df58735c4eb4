// Runs the real main program as a subprocess: exit codes, log lines and the
// single-instance rules between scenario processes.

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

QString program()
{
    return LmTestPaths::binDir("/LmBoardMain");
}

struct Run
{
    int exitCode = -1;
    QString log;
};

Run runToEnd(const QStringList& args, int timeoutMs = 120000,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program(), args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.log = QString::fromLocal8Bit(p.readAll()) + "\n<timed out>";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.log = QString::fromLocal8Bit(p.readAll());
    return r;
}

// A process that stays: waits until its log shows the event loop starting.
class Running
{
public:
    // data: another data folder than the test's own, when given.
    explicit Running(const QStringList& args, const QString& data = QString())
    {
        if (!data.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LMBOARD_DATA_DIR"), data);
            m_p.setProcessEnvironment(env);
        }
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_p, &QProcess::readyRead, [this] { m_log += QString::fromLocal8Bit(m_p.readAll()); });
        m_p.start(program(), args);
    }
    ~Running()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(10000);
        }
    }
    bool waitFor(const QString& text, int timeoutMs = 120000)
    {
        QElapsedTimer t;
        t.start();
        while (!m_log.contains(text) && t.elapsed() < timeoutMs && m_p.state() != QProcess::NotRunning)
            QTest::qWait(50);
        return m_log.contains(text);
    }
    QString log() const { return m_log; }
    bool running() const { return m_p.state() == QProcess::Running; }

private:
    QProcess m_p;
    QString m_log;
};

QStringList pluginNames()
{
    QStringList names;
    const QFileInfoList files = QDir(LmTestPaths::pluginDir()).entryInfoList({"*.so"}, QDir::Files);
    for (const QFileInfo& fi : files) {
        if (!fi.fileName().contains("commontk_eventadmin"))
            names << fi.fileName();
    }
    return names;
}

// The board's own log file in the data folder.
QString boardLogFile()
{
    QFile f(qEnvironmentVariable("LMBOARD_DATA_DIR") + "/logs/board.log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Ids of the board processes with this data folder whose arguments include
// the given one.
QList<qint64> boardProcessesOf(const QString& data, const QByteArray& argument)
{
    QList<qint64> ids;
    const QByteArray dataEntry = "LMBOARD_DATA_DIR=" + data.toLocal8Bit();
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 id = pid.toLongLong(&ok);
        QFile cmd("/proc/" + pid + "/cmdline");
        QFile env("/proc/" + pid + "/environ");
        if (!ok || !cmd.open(QIODevice::ReadOnly) || !env.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> argv = cmd.readAll().split('\0');
        if (argv.value(0) == program().toLocal8Bit() && argv.mid(1).contains(argument)
            && env.readAll().split('\0').contains(dataEntry))
            ids << id;
    }
    return ids;
}

} // namespace

class tst_BoardMain : public QObject
{
    Q_OBJECT
private slots:
    void smokeTestLoadsEveryPlugin();
    void frameworkStorageWipedOnlyForNewBuildOrFolder();
    void prepareWithoutTabStops();
    void scenarioProcessesMeet();
    void passwordsNeverLogged();
    void bigScreenFromSettingsOpensTheBoard();
    void keptSignInStartsPreparation();
    void otherDataFolderIsAnotherBoard();
};

void tst_BoardMain::smokeTestLoadsEveryPlugin()
{
    const Run r = runToEnd({"runTest"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.log));
    for (const QString& name : pluginNames())
        QVERIFY2(r.log.contains(QRegularExpression("plugin load begin \"" + QRegularExpression::escape(name))),
                 qPrintable(name + "\n" + r.log));
    QVERIFY2(!r.log.contains("Plugin error"), qPrintable(r.log));
    QVERIFY(r.log.contains("app exit: 0"));
    QVERIFY(r.log.contains("exit code: 0"));
}

void tst_BoardMain::frameworkStorageWipedOnlyForNewBuildOrFolder()
{
    // The build and folder the data folder last saw are kept as a hash in the
    // settings; another hash there is what a new build or a moved program
    // finds. Earlier tests of this program already ran it here.
    const QString data = QDir::cleanPath(qEnvironmentVariable("LMBOARD_DATA_DIR"));
    QVERIFY(!data.isEmpty());
    auto markOtherBuild = [&data] {
        QSettings settings(data + "/config/setting.ini", QSettings::IniFormat);
        settings.setValue("system/softVerMd5", "hash of another build");
        settings.sync();
        return settings.status() == QSettings::NoError;
    };
    const QRegularExpression wipe("remove ctk configuration \"([^\"]*)\"");
    // The framework's default folders are the program folder's
    // "configuration" and the home folder's ".commontk": real files there
    // belong to others. The home folder is the test's own.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    const QString programFolder = QDir::cleanPath(QFileInfo(program()).absolutePath());
    const QString tag = QString::number(QCoreApplication::applicationPid());
    const QString defaultStorage = programFolder + "/configuration";
    const bool defaultStorageExisted = QFileInfo::exists(defaultStorage);
    const QStringList beside = {defaultStorage + "/tst_boardmain-kept-" + tag,
                                home.path() + "/.commontk/kept-" + tag,
                                programFolder + "/tst_boardmain-beside-" + tag, data + "/beside-" + tag};
    auto cleanup = qScopeGuard([&] {
        for (const QString& f : beside)
            QFile::remove(f);
        if (!defaultStorageExisted)
            QDir().rmdir(defaultStorage);
    });
    auto writeFile = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("kept") == 4;
    };
    for (const QString& f : beside)
        QVERIFY2(writeFile(f), qPrintable(f));

    // A new build: the framework's storage, and only that, is wiped; it is a
    // folder of its own inside the data folder.
    QVERIFY(markOtherBuild());
    const Run first = runToEnd({"runTest"}, 120000, env);
    QVERIFY2(first.exitCode == 0, qPrintable(first.log));
    const QRegularExpressionMatch wiped = wipe.match(first.log);
    QVERIFY2(wiped.hasMatch(), qPrintable(first.log));
    const QString storage = QDir::cleanPath(wiped.captured(1));
    for (const QString& f : beside)
        QVERIFY2(QFile::exists(f), qPrintable(f + " was wiped\n" + first.log));
    QVERIFY2(storage.startsWith(data + '/'), qPrintable(storage + " is not inside " + data));

    // A file inside the storage.
    const QString inside = storage + "/inside-" + tag;
    QVERIFY2(writeFile(inside), qPrintable(inside));

    // The same build from the same folder again: nothing is wiped.
    const Run second = runToEnd({"runTest"}, 120000, env);
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(!second.log.contains("remove ctk configuration"), qPrintable(second.log));
    QVERIFY(QFile::exists(inside));

    // Another build: the storage is wiped again, the files beside it stay.
    QVERIFY(markOtherBuild());
    const Run third = runToEnd({"runTest"}, 120000, env);
    QCOMPARE(third.exitCode, 0);
    const QRegularExpressionMatch again = wipe.match(third.log);
    QVERIFY2(again.hasMatch(), qPrintable(third.log));
    QCOMPARE(QDir::cleanPath(again.captured(1)), storage);
    QVERIFY2(!QFile::exists(inside), qPrintable(inside));
    for (const QString& f : beside)
        QVERIFY2(QFile::exists(f), qPrintable(f));
}

void tst_BoardMain::prepareWithoutTabStops()
{
    const Run r = runToEnd({"prepare"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.log.contains("release 671"), qPrintable(r.log));
    QVERIFY2(!r.log.contains("load begin"), qPrintable(r.log));
    QVERIFY(r.log.contains("app exit: 1"));
    QVERIFY(r.log.contains("exit code: 1"));
    // Said plainly, on standard error and in the log file.
    const QString reason = "start refused: a preparation board runs only beside the start window";
    QVERIFY2(r.log.contains(reason), qPrintable(r.log));
    QVERIFY2(boardLogFile().contains(reason), qPrintable(boardLogFile()));
}

void tst_BoardMain::scenarioProcessesMeet()
{
    Running tab({"tab"});
    QVERIFY2(tab.waitFor("total time cost:"), qPrintable(tab.log()));
    // The tab scenario loads only its few plug-ins.
    QVERIFY2(!tab.log().contains("LmPen.so\" load begin"), qPrintable(tab.log()));

    // A second tab process wakes the first and stops.
    const Run again = runToEnd({"tab"});
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.log.contains("release 394"), qPrintable(again.log));

    // Without arguments on a desk screen beside a tab process: prepare,
    // wake, exit code 1 without a mark and without loading plug-ins.
    const Run plain = runToEnd({});
    QCOMPARE(plain.exitCode, 1);
    QVERIFY2(!plain.log.contains("release"), qPrintable(plain.log));
    QVERIFY2(!plain.log.contains("load begin"), qPrintable(plain.log));
    QVERIFY2(plain.log.contains("start refused: the start window already runs"), qPrintable(plain.log));

    // A prepare process beside the tab process starts and runs.
    Running prepare({"prepare"});
    QVERIFY2(prepare.waitFor("total time cost:"), qPrintable(prepare.log()));
    QVERIFY(tab.running());
    QVERIFY(prepare.running());
}

void tst_BoardMain::passwordsNeverLogged()
{
    Running r({"switchaccount", "teacher", "s3cret-pass"});
    QVERIFY2(r.waitFor("app args:"), qPrintable(r.log()));
    QVERIFY2(r.waitFor("teacher"), qPrintable(r.log()));
    QVERIFY2(!r.log().contains("s3cret-pass"), qPrintable(r.log()));
}

void tst_BoardMain::bigScreenFromSettingsOpensTheBoard()
{
    // The settings file marks the screen as a classroom panel: without
    // arguments the teaching board starts (scenario 1) with a new document.
    const QString config = qEnvironmentVariable("LMBOARD_DATA_DIR") + "/config";
    QVERIFY(QDir().mkpath(config));
    QFile ini(config + "/setting.ini");
    QVERIFY(ini.open(QIODevice::Append));
    ini.write("\n[AppConfig]\nbigScreen=true\n");
    ini.close();

    Running board({});
    QVERIFY2(board.waitFor("total time cost:"), qPrintable(board.log()));
    QVERIFY2(board.waitFor(" 1\n"), qPrintable(board.log()));
    QVERIFY2(QRegularExpression("total time cost: \\d+ 1").match(board.log()).hasMatch(), qPrintable(board.log()));

    // A second start while the teaching board runs stops with mark 610.
    const Run again = runToEnd({});
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.log.contains("release 610"), qPrintable(again.log));
    QVERIFY2(again.log.contains("start refused: a teaching board already runs"), qPrintable(again.log));
    QVERIFY2(boardLogFile().contains("start refused: a teaching board already runs"), qPrintable(boardLogFile()));
    // The running board tells the teacher, on its own window, why nothing
    // new opened.
    QVERIFY2(board.waitFor(QStringLiteral("toast: \"白板已经打开。\""), 30000), qPrintable(board.log()));
}

void tst_BoardMain::otherDataFolderIsAnotherBoard()
{
    // A teaching board runs on the test's data folder; a teaching board of
    // another data folder (another profile) on the same display is another
    // board: it starts and is not refused.
    const QString config = qEnvironmentVariable("LMBOARD_DATA_DIR") + "/config";
    QVERIFY(QDir().mkpath(config));
    {
        QSettings settings(config + "/setting.ini", QSettings::IniFormat);
        settings.setValue("AppConfig/bigScreen", true);
    }
    Running teaching({});
    QVERIFY2(teaching.waitFor("total time cost:"), qPrintable(teaching.log()));
    QTemporaryDir other;
    QVERIFY(other.isValid());
    Running start({"classing"}, other.path());
    QVERIFY2(start.waitFor("total time cost:"), qPrintable(start.log()));
    QVERIFY2(!start.log().contains("start refused"), qPrintable(start.log()));
    QVERIFY(start.running());
    QVERIFY(teaching.running());
    {
        QSettings settings(config + "/setting.ini", QSettings::IniFormat);
        settings.remove("AppConfig/bigScreen");
    }
}

void tst_BoardMain::keptSignInStartsPreparation()
{
    // A teacher profile whose sign-in is kept and that opens the preparation
    // board: the start window stays (exit code 4 is not the end) and starts
    // a prepare process beside it.
    const QString data = qEnvironmentVariable("LMBOARD_DATA_DIR");
    {
        QSettings settings(data + "/config/setting.ini", QSettings::IniFormat);
        settings.remove("AppConfig/bigScreen");
        settings.setValue("LoginProfile/user", "Li Hua");
        settings.setValue("LoginProfile/salt", QString(32, '1'));
        settings.setValue("LoginProfile/passwordDigest", QString(64, 'a'));
        settings.setValue("LoginProfile/keepSignedIn", true);
        settings.setValue("LoginProfile/startPrepare", true);
    }
    // The prepare process is started detached: ended by its id once seen.
    auto endPrepare = qScopeGuard([&data] {
        for (const qint64 pid : boardProcessesOf(data, "prepare"))
            ::kill(pid_t(pid), SIGKILL);
    });
    Running tab({"tab"});
    QVERIFY2(tab.waitFor("total time cost:"), qPrintable(tab.log()));
    QVERIFY2(tab.log().contains("release 778"), qPrintable(tab.log()));
    QVERIFY2(tab.log().contains("start outcome: 4"), qPrintable(tab.log()));
    // The start window runs on: no exit is logged while it does.
    QVERIFY2(!tab.log().contains("exit code:"), qPrintable(tab.log()));
    QElapsedTimer t;
    t.start();
    while (boardProcessesOf(data, "prepare").isEmpty() && t.elapsed() < 60000)
        QTest::qWait(100);
    QCOMPARE(boardProcessesOf(data, "prepare").size(), 1);
    QVERIFY(tab.running());
}

QTEST_GUILESS_MAIN(tst_BoardMain)
#include "tst_boardmain.moc"
