// The program "update" as a real process in a program folder of its own.
#include "updatepaths.h"
#include "updatetestutil.h"

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

class TstUpdateProgram : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void installsAndRestarts();
    void idleRunOnlyLogs();
    void secondInstanceEndsAtOnce();
    void refusedUpdateChangesNothing();

private:
    QProcessEnvironment env() const;
    QString app(const QString& rel) const { return m_app->filePath(rel); }
    QStringList logFiles() const
    {
        return QDir(m_data->filePath(QStringLiteral("logs"))).entryList({QStringLiteral("update_*.txt")});
    }
    void stage(const QString& rel, const QByteArray& data);

    std::unique_ptr<QTemporaryDir> m_app, m_data;
};

void TstUpdateProgram::init()
{
    m_app = std::make_unique<QTemporaryDir>();
    m_data = std::make_unique<QTemporaryDir>();
    // This process writes the description file into the child's data folder.
    qputenv("LMBOARD_DATA_DIR", m_data->path().toLocal8Bit());
    QVERIFY(QFile::copy(LmTestPaths::binDir("/update"), app("update")));
    QFile::setPermissions(app("update"), QFile::permissions(app("update")) | QFileDevice::ExeOwner);
    QVERIFY(writeFile(app("LmBoardMain"), fakeMainProgram("v1"), true));
    QVERIFY(writeFile(app("data/old.txt"), "old"));
    QVERIFY(writeFile(app(".client"), "--scenario 1"));
}

QProcessEnvironment TstUpdateProgram::env() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("LMBOARD_DATA_DIR"), m_data->path());
    e.insert(QStringLiteral("LD_LIBRARY_PATH"), LmTestPaths::binDir());
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return e;
}

void TstUpdateProgram::stage(const QString& rel, const QByteArray& data)
{
    QVERIFY(writeFile(LmUpdatePaths::defaultWorkDir(m_app->path()) + QLatin1Char('/') + rel, data));
}

void TstUpdateProgram::installsAndRestarts()
{
    const QByteArray board = fakeMainProgram("v2"), text = "new data";
    stage(QStringLiteral("LmBoardMain"), board);
    stage(QStringLiteral("data/new.txt"), text);
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("move"), true}},
                     {addEntry(QStringLiteral("LmBoardMain"), QStringLiteral("http://127.0.0.1:1/a"), md5Of(board), board.size()),
                      addEntry(QStringLiteral("data/new.txt"), QStringLiteral("http://127.0.0.1:1/b"), md5Of(text), text.size())},
                     {delEntry(QStringLiteral("data/old.txt"))});
    QProcess p;
    p.setProcessEnvironment(env());
    p.start(app("update"), QStringList());
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    QCOMPARE(readFile(app("LmBoardMain")), board);
    QCOMPARE(readFile(app("data/new.txt")), text);
    QVERIFY(!QFile::exists(app("data/old.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(app("started.txt")).count('\n') >= 4, 10000);
    const QList<QByteArray> lines = readFile(app("started.txt")).split('\n');
    QCOMPARE(lines.value(0), QByteArray("v2"));
    QCOMPARE(QString::fromLocal8Bit(lines.value(1)), app("LmBoardMain"));
    QCOMPARE(lines.mid(2, 2), (QList<QByteArray>{"--scenario", "1"}));

    QCOMPARE(logFiles().size(), 1);
    const QString logPath = m_data->filePath(QStringLiteral("logs/")) + logFiles().first();
    const QString log = QString::fromUtf8(readFile(logPath));
    QVERIFY2(log.contains(QStringLiteral("[Debug][")) && log.contains(QStringLiteral("start update")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("source:")));
    QSettings reg(m_data->filePath(QStringLiteral("config/upload.ini")), QSettings::IniFormat);
    QCOMPARE(reg.value(QStringLiteral("system/logfiles")).toStringList(), QStringList{logPath});
    QCOMPARE(descriptionValue(QStringLiteral("update/need")).toInt(), 0);
    // Log, register and description all live in the data folder: the
    // program folder holds the program alone.
    QVERIFY(!QFileInfo::exists(app("logs")));
    QVERIFY(!QFileInfo::exists(app("config")));
}

void TstUpdateProgram::idleRunOnlyLogs()
{
    for (int run = 1; run <= 2; ++run) {
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(app("update"), QStringList());
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        if (run == 1)
            QTest::qWait(1100); // the log names differ by their second
    }
    QCOMPARE(logFiles().size(), 2);
    QSettings reg(m_data->filePath(QStringLiteral("config/upload.ini")), QSettings::IniFormat);
    QCOMPARE(reg.value(QStringLiteral("system/logfiles")).toStringList().size(), 2);
    QVERIFY(!QFile::exists(app("started.txt")));
    QCOMPARE(readFile(app("data/old.txt")), QByteArray("old"));
}

void TstUpdateProgram::secondInstanceEndsAtOnce()
{
    // Offered: the first instance shows its dialog and waits for the user.
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("versionCode"), 4}});
    QProcess first;
    first.setProcessEnvironment(env());
    first.start(app("update"), QStringList());
    QVERIFY(first.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(logFiles().size(), 1, 20000);
    QTest::qWait(300);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(env());
    QElapsedTimer t;
    t.start();
    second.start(app("update"), QStringList());
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(logFiles().size(), 1); // it ended before logging anything
    first.kill();
    first.waitForFinished(10000);
}

void TstUpdateProgram::refusedUpdateChangesNothing()
{
    const QByteArray evil = "evil";
    stage(QStringLiteral("LmBoardMain"), evil);
    writeDescription({{QStringLiteral("need"), 1}, {QStringLiteral("move"), true},
                      {QStringLiteral("updateDir"), QStringLiteral("/tmp")}},
                     {addEntry(QStringLiteral("LmBoardMain"), QStringLiteral("http://127.0.0.1:1/a"), md5Of(evil), 4),
                      addEntry(QStringLiteral("../escape.txt"), QStringLiteral("http://127.0.0.1:1/b"), md5Of(evil), 4)},
                     {}, QStringLiteral("/bin/sh"));
    QProcess p;
    p.setProcessEnvironment(env());
    p.start(app("update"), QStringList());
    // The failure message box would wait for the user; the log shows the
    // refusal and the old board's restart first.
    QTRY_VERIFY_WITH_TIMEOUT(logFiles().size() == 1
                                 && readFile(m_data->filePath(QStringLiteral("logs/")) + logFiles().first()).contains("restart"),
                             30000);
    p.kill();
    p.waitForFinished(10000);
    const QString log = QString::fromUtf8(readFile(m_data->filePath(QStringLiteral("logs/")) + logFiles().first()));
    QVERIFY(log.contains(QStringLiteral("[Warning]")));
    QVERIFY(log.contains(QStringLiteral("refused path")));
    QVERIFY(log.contains(QStringLiteral("../escape.txt")));
    QCOMPARE(readFile(app("LmBoardMain")), fakeMainProgram("v1"));
    QVERIFY(!QFile::exists(m_app->filePath(QStringLiteral("../escape.txt"))));
    // The board named in the file is not the one started: the old board of
    // the program folder comes back.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(app("started.txt")).startsWith("v1\n" + app("LmBoardMain").toLocal8Bit()), 10000);
}

QTEST_GUILESS_MAIN(TstUpdateProgram)
#include "tst_updateprogram.moc"
