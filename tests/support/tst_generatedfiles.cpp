// Files the tree keeps although a script of the tree writes them (toolbar
// button descriptions, the formula dialog's template groups, icons drawn as
// SVG): each script runs into a temporary folder, and every file it writes
// must equal the committed one. After changing a script, run it and commit
// its output with it. Likewise the maintainer's guide shows the files of its
// sample plug-in, which docs/examples builds and tests: every file shown
// must equal the one there.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kSource = LmTestPaths::sourceDir();

// How a script is told where to write.
enum class Output {
    FolderArgument, // script <copy of the committed folder>: rewrites it
    WorkingFolder,  // writes into the folder it is started in
    BesideScript,   // writes into ../<folder> of a copy of itself
};

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class tst_GeneratedFiles : public QObject
{
    Q_OBJECT

private slots:
    void committedOutputIsCurrent_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("output");
        QTest::addColumn<QString>("committed"); // the folder the script's output is committed in
        QTest::newRow("formula library: content templates")
            << "LmEquanto/tools/gen_content_buttons.py" << int(Output::FolderArgument)
            << "LmEquanto/EquantoMath/equanto/eqocore/xml-button";
        QTest::newRow("formula library: text buttons")
            << "LmEquanto/tools/gen_text_buttons.py" << int(Output::FolderArgument)
            << "LmEquanto/EquantoMath/equanto/eqocore/xml-button";
        QTest::newRow("formula dialog: advanced groups")
            << "LmMath/tools/LmMathAdvancedGroups.py" << int(Output::FolderArgument) << "LmMath/res";
        QTest::newRow("plane figures: line styles")
            << "LmMathSub/res/LineStyle/generate.py" << int(Output::WorkingFolder) << "LmMathSub/res/LineStyle";
        QTest::newRow("function tool: icons")
            << "LmFunctionV2/tools/draw_icons.py" << int(Output::BesideScript) << "LmFunctionV2/res";
    }

    void committedOutputIsCurrent()
    {
        QFETCH(QString, script);
        QFETCH(int, output);
        QFETCH(QString, committed);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString committedFolder = kSource + QLatin1Char('/') + committed;
        QString written;      // the folder whose files are compared
        QString program = kSource + QLatin1Char('/') + script;
        QStringList arguments;
        QString workingFolder = work.path();
        switch (Output(output)) {
        case Output::FolderArgument:
            written = work.filePath(QStringLiteral("out"));
            QVERIFY(copyFolder(committedFolder, written));
            arguments << written;
            break;
        case Output::WorkingFolder:
            written = work.path();
            break;
        case Output::BesideScript: {
            written = work.filePath(QStringLiteral("res"));
            const QString copy = work.filePath(QStringLiteral("tools/") + QFileInfo(script).fileName());
            QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("tools"))));
            QVERIFY(QFile::copy(program, copy));
            program = copy;
            break;
        }
        }
        QProcess p;
        p.setWorkingDirectory(workingFolder);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("python3"), QStringList{program} + arguments);
        QVERIFY2(p.waitForFinished(120000), qPrintable(script));
        const QString log = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(script + '\n' + log));

        QStringList stale;
        int compared = 0;
        QDirIterator it(written, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = file.mid(written.size() + 1);
            if (contents(file) != contents(committedFolder + QLatin1Char('/') + relative))
                stale << committed + QLatin1Char('/') + relative;
            ++compared;
        }
        QVERIFY2(compared > 0, qPrintable(script + QStringLiteral(" wrote nothing")));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("not as %1 writes them now:\n").arg(script)
                                             + stale.join(QLatin1Char('\n'))));
    }

    // The guide's "A new plug-in" names each file on a line of its own
    // (`LmClock/LmClockImpl.h`:) followed by the file in a fenced block.
    void maintainerGuideShowsTheSample_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* file : {"LmClock/LmClockImpl.h", "LmClock/LmClockImpl.cpp", "LmClock/CMakeLists.txt",
                                 "tests/LmClock/CMakeLists.txt", "tests/LmClock/tst_clockplugin.cpp"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void maintainerGuideShowsTheSample()
    {
        QFETCH(QString, file);
        const QString guide = QString::fromUtf8(contents(kSource + QStringLiteral("/docs/maintainer.md")));
        const QString heading = QLatin1Char('`') + file + QStringLiteral("`:");
        const int at = guide.indexOf(QLatin1Char('\n') + heading);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("the guide does not show ") + file));
        QVERIFY2(guide.indexOf(QLatin1Char('\n') + heading, at + 1) < 0, qPrintable(file + " is shown twice"));
        const int fence = guide.indexOf(QStringLiteral("\n```"), at + 1);
        const int body = guide.indexOf(QLatin1Char('\n'), fence + 1) + 1;
        const int close = guide.indexOf(QStringLiteral("\n```\n"), body - 1);
        QVERIFY2(fence > 0 && body > 0 && close >= body - 1, qPrintable(file));
        const QString shown = guide.mid(body, close - body + 1);
        const QString example = QString::fromUtf8(contents(kSource + QStringLiteral("/docs/examples/") + file));
        QCOMPARE(shown, example);
    }
};

QTEST_GUILESS_MAIN(tst_GeneratedFiles)
#include "tst_generatedfiles.moc"
