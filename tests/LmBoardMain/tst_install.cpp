// The board installed with "cmake --install" into a prefix of its own and
// started from there: every plug-in, program, library and data folder of the
// build is in the installed program folder, nothing points back into the
// build, and the installed teaching board starts and loads every plug-in.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgramFolder = QStringLiteral("lib/vantrel");

QStringList fileNames(const QString& folder, const QStringList& filters)
{
    return QDir(folder).entryList(filters, QDir::Files, QDir::Name);
}

// The dynamic section of an ELF file as readelf shows it.
QString dynamicSection(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool isElf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("\x7f" "ELF", 4);
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;
    QString m_installLog;

    QString installed(const QString& relative) const { return m_prefix.filePath(relative); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(LM_CMAKE_COMMAND),
                {QStringLiteral("--install"), LmTestPaths::buildDir(), QStringLiteral("--prefix"),
                 m_prefix.path()});
        QVERIFY(p.waitForFinished(300000));
        m_installLog = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(m_installLog));
    }

    // What the build's program folder holds, the installed one holds too.
    void programFolderIsComplete_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("plug-ins") << "wplugins" << QStringList{"*.so"};
        QTest::newRow("libraries") << "" << QStringList{"*.so"};
        QTest::newRow("sql drivers") << "sqldrivers" << QStringList{"*.so"};
        QTest::newRow("font substitutes") << "fonts" << QStringList{"*"};
        QTest::newRow("lesson templates") << "data/Activities" << QStringList{"*"};
        QTest::newRow("character database") << "data/hanzi" << QStringList{"*"};
        QTest::newRow("chemistry pictures") << "data/chemica" << QStringList{"*"};
    }

    void programFolderIsComplete()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, filters);
        const QStringList built = fileNames(LmTestPaths::binDir("/") + folder, filters);
        QVERIFY2(!built.isEmpty(), qPrintable(folder));
        QCOMPARE(fileNames(installed(kProgramFolder + '/' + folder), filters), built);
    }

    void programsAreLinkedFromBin_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("board") << "LmBoardMain";
        QTest::newRow("formula editor") << "LmEquantoEditor";
    }

    void programsAreLinkedFromBin()
    {
        QFETCH(QString, program);
        const QFileInfo link(installed(QStringLiteral("bin/") + program));
        QVERIFY2(link.isSymLink(), qPrintable(link.filePath()));
        QCOMPARE(link.canonicalFilePath(), QFileInfo(installed(kProgramFolder + '/' + program)).canonicalFilePath());
        QVERIFY(QFileInfo(link.canonicalFilePath()).isExecutable());
    }

    void updaterAndFrameCaptureAreShipped()
    {
        QVERIFY(QFileInfo(installed(kProgramFolder + "/update")).isExecutable());
        QVERIFY(QFileInfo(installed(kProgramFolder + "/LmPlayerCmd")).isExecutable());
    }

    // The menu entries start the installed programs and name installed icons.
    void desktopEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("icon");
        QTest::newRow("board") << "LmBoardMain" << "share/icons/hicolor/128x128/apps/vantrel-board.png";
        QTest::newRow("formula editor") << "LmEquantoEditor"
                                        << "share/icons/hicolor/scalable/apps/lmequanto-editor.svg";
    }

    void desktopEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, icon);
        QFile f(installed(QStringLiteral("share/applications/%1.desktop").arg(entry)));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY2(text.contains(QStringLiteral("\nExec=%1 ").arg(installed(QStringLiteral("bin/") + entry))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nIcon=%1\n").arg(QFileInfo(icon).completeBaseName())), qPrintable(text));
        QVERIFY(QFileInfo::exists(installed(icon)));
        QVERIFY2(!text.contains(LmTestPaths::buildDir()), qPrintable(text));
        // Errors and hints alike: two main categories list an entry twice in
        // some menus.
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {f.fileName()});
        QVERIFY(validate.waitForFinished(30000));
        const QString said = QString::fromLocal8Bit(validate.readAll());
        QVERIFY2(validate.exitCode() == 0 && said.trimmed().isEmpty(), qPrintable(said));
    }

    // Every installed program, library and plug-in finds its libraries
    // relative to itself, never in the build.
    void nothingPointsIntoTheBuild()
    {
        int checked = 0;
        QDirIterator it(installed(kProgramFolder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!isElf(path))
                continue;
            const QString dynamic = dynamicSection(path);
            QVERIFY2(!dynamic.isEmpty(), qPrintable(path));
            QVERIFY2(!dynamic.contains(LmTestPaths::buildDir()), qPrintable(path + '\n' + dynamic));
            ++checked;
        }
        QVERIFY(checked > 10);
    }

    // The installed teaching board, started the way a user starts it (by the
    // link in bin/, or by its name found on PATH), takes the real program
    // folder for its own: it uses the shipped font configuration, copies the
    // shipped chemistry pictures, finds the activity templates beside it,
    // and loads every plug-in of the installed folder.
    void installedBoardStarts_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::newRow("by the link") << false;
        QTest::newRow("by name on PATH") << true;
    }

    void installedBoardStarts()
    {
        QFETCH(bool, byName);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LMBOARD_DATA_DIR"), data.path());
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        env.remove(QStringLiteral("FONTCONFIG_FILE"));
        if (byName)
            env.insert(QStringLiteral("PATH"), installed(QStringLiteral("bin")) + QLatin1Char(':') + env.value("PATH"));
        const QString programFolder = QFileInfo(installed(kProgramFolder)).canonicalFilePath();
        QProcess board;
        board.setProcessEnvironment(env);
        board.setProcessChannelMode(QProcess::MergedChannels);
        // A bare name is looked up on PATH by the system, as a shell does.
        board.setProgram(byName ? QStringLiteral("/usr/bin/env") : installed(QStringLiteral("bin/LmBoardMain")));
        board.setArguments(byName ? QStringList{QStringLiteral("LmBoardMain"), QStringLiteral("classing")}
                                  : QStringList{QStringLiteral("classing")});
        board.setWorkingDirectory(data.path());
        board.start();
        QVERIFY(board.waitForStarted(30000));
        QString log;
        QElapsedTimer t;
        t.start();
        while (!log.contains(QLatin1String("total time cost:")) && t.elapsed() < 120000
               && board.state() != QProcess::NotRunning) {
            board.waitForReadyRead(200);
            log += QString::fromLocal8Bit(board.readAll());
        }
        // The shipped chemistry pictures are copied in the background once the
        // plug-ins have started, into a folder of its own that is then renamed.
        const QString chemica = data.filePath(QStringLiteral("data/chemica"));
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(chemica).entryList(QDir::Files).isEmpty(), 30000);
        board.kill();
        board.waitForFinished(10000);
        log += QString::fromLocal8Bit(board.readAll());
        QVERIFY2(log.contains(QLatin1String("total time cost:")), qPrintable(log.right(4000)));
        QVERIFY2(!log.contains(QLatin1String("Plugin error")), qPrintable(log.right(4000)));
        // The folder it took for its own, and the font configuration it used.
        const QString folders = QStringLiteral("program folder: \"%1\" font configuration: \"%1/fonts/lmboard-fonts.conf\"")
                                    .arg(programFolder);
        QVERIFY2(log.contains(folders), qPrintable(folders + '\n' + log.left(4000)));
        QCOMPARE(QDir(chemica).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QDir(programFolder + QStringLiteral("/data/chemica")).entryList(QDir::Files | QDir::Hidden, QDir::Name));
        const QStringList templates = fileNames(programFolder + QStringLiteral("/data/Activities"), {QStringLiteral("*")});
        QVERIFY2(!templates.isEmpty(), qPrintable(programFolder));
        const QStringList plugins = fileNames(installed(kProgramFolder + "/wplugins"), {QStringLiteral("*.so")});
        for (const QString& plugin : plugins) {
            if (plugin.startsWith(QLatin1String("org_commontk_eventadmin")))
                continue;
            QVERIFY2(log.contains(plugin + QLatin1String("\" load end")), qPrintable(plugin + '\n' + log.right(4000)));
        }
    }

    // Uninstalling removes every installed file and the folders they leave
    // empty, the prefix included; a folder holding something of the user's
    // stays with it. Runs last: it takes the installation away.
    void uninstallLeavesNothing()
    {
        const QString own = installed(QStringLiteral("share/applications/users-own.desktop"));
        QFile mine(own);
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(LM_SOURCE_DIR "/tools/uninstall.sh"), LmTestPaths::buildDir(),
                                         m_prefix.path()});
        QVERIFY(p.waitForFinished(120000));
        const QString said = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(p.exitCode() == 0, qPrintable(said));
        QStringList left;
        QDirIterator it(m_prefix.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            left << QDir(m_prefix.path()).relativeFilePath(it.next());
        left.sort();
        QCOMPARE(left, (QStringList{"share", "share/applications", "share/applications/users-own.desktop"}));
        QVERIFY(QFile::remove(own));
        p.start(QStringLiteral("bash"), {QStringLiteral(LM_SOURCE_DIR "/tools/uninstall.sh"), LmTestPaths::buildDir(),
                                         m_prefix.path()});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // Once the user's file is gone, a second run takes the empty folders.
        QVERIFY(!QFileInfo::exists(m_prefix.path()));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
