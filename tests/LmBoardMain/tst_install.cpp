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

    // The installed teaching board starts with its own data folder, loads
    // every plug-in of the installed folder and shows its window.
    void installedBoardStarts()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LMBOARD_DATA_DIR"), data.path());
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        env.remove(QStringLiteral("FONTCONFIG_FILE"));
        QProcess board;
        board.setProcessEnvironment(env);
        board.setProcessChannelMode(QProcess::MergedChannels);
        board.start(installed(QStringLiteral("bin/LmBoardMain")), {QStringLiteral("classing")});
        QVERIFY(board.waitForStarted(30000));
        QString log;
        QElapsedTimer t;
        t.start();
        while (!log.contains(QLatin1String("total time cost:")) && t.elapsed() < 120000
               && board.state() != QProcess::NotRunning) {
            board.waitForReadyRead(200);
            log += QString::fromLocal8Bit(board.readAll());
        }
        board.kill();
        board.waitForFinished(10000);
        log += QString::fromLocal8Bit(board.readAll());
        QVERIFY2(log.contains(QLatin1String("total time cost:")), qPrintable(log.right(4000)));
        QVERIFY2(!log.contains(QLatin1String("Plugin error")), qPrintable(log.right(4000)));
        const QStringList plugins = fileNames(installed(kProgramFolder + "/wplugins"), {QStringLiteral("*.so")});
        for (const QString& plugin : plugins) {
            if (plugin.startsWith(QLatin1String("org_commontk_eventadmin")))
                continue;
            QVERIFY2(log.contains(plugin + QLatin1String("\" load end")), qPrintable(plugin + '\n' + log.right(4000)));
        }
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
