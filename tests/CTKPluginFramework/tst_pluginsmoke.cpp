// The smoke program as a real subprocess over a plug-in folder with good,
// damaged and failing plug-ins.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_PluginSmoke : public QObject
{
    Q_OBJECT

private slots:
    // Fills a folder with two plug-ins that work, one that throws at start, one damaged file and
    // one in a subfolder, then runs the program on it and judges it by its exit code and log.
    void loadsEveryFileAndReportsFailures()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fixtures = LmTestPaths::binDir("/tests/plugins");
        QVERIFY(QFile::copy(LmTestPaths::pluginDir("/org_commontk_eventadmin.so"),
                            dir.filePath("org_commontk_eventadmin.so")));
        for (const char* name : {"LmFixtureCore.so", "LmFixtureGroup.so", "LmFixtureThrow.so"})
            QVERIFY(QFile::copy(fixtures + "/" + name, dir.filePath(name)));
        {
            // The inner block closes the file, so its text is on disk before the program reads it.
            QFile damaged(dir.filePath("x.so"));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("not a library");
        }
        QVERIFY(QDir().mkpath(dir.filePath("sub")));
        QVERIFY(QFile::copy(fixtures + "/LmFixtureEmpty.so", dir.filePath("sub/LmFixtureEmpty.so")));

        QProcess smoke;
        // Both output channels go into one log, so the checks need not know which one a message
        // used.
        smoke.setProcessChannelMode(QProcess::MergedChannels);
        smoke.start(LmTestPaths::binDir("/ctkPluginSmoke"), {dir.path()});
        QVERIFY(smoke.waitForFinished(60000));
        const QString log = QString::fromLocal8Bit(smoke.readAll());
        QCOMPARE(smoke.exitStatus(), QProcess::NormalExit);
        // Plug-ins that fail are reported in the log and do not change the exit code.
        QVERIFY2(smoke.exitCode() == 0, qPrintable(log));

        // The four are Core, Group, Throw and x.so; the event admin is in the folder too but must
        // not be loaded as an ordinary plug-in.
        QCOMPARE(log.count(QStringLiteral("plugin load begin")), 4);
        QVERIFY(!log.contains(QStringLiteral("plugin load begin \"org_commontk_eventadmin.so\"")));
        QVERIFY(!log.contains(QStringLiteral("LmFixtureEmpty")));   // subfolders are not scanned
        // One error is for x.so, which is no library, and one for LmFixtureThrow, which throws at
        // start.
        QCOMPARE(log.count(QStringLiteral("Plugin error")), 2);
        QVERIFY2(log.contains(QRegularExpression("Plugin error .*x\\.so")), qPrintable(log));
        QVERIFY2(log.contains(QRegularExpression("Plugin error .*refuses to start.*LmFixtureThrow\\.so")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("plugins started: 2 failed: 2")), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("event admin not started")));
    }
};

QTEST_GUILESS_MAIN(tst_PluginSmoke)
#include "tst_pluginsmoke.moc"
