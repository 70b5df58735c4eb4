// Path checks, the log file and the MD5 worker of the updater.
#include "md5check.h"
#include "updatelog.h"
#include "updatepaths.h"
#include "updatetestutil.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

// Each data row pairs an input with the outcome expected of it, and the test checks the answer
// together with the reason given for a refusal: that reason must be empty exactly when the input
// is accepted. The path tests use temporary folders. The log test swaps the process-wide message
// handler for a few calls, so it puts the old one back before it reads the log. The MD5 test runs
// the check in its own thread and follows it through its signals, twice with the same object.
class TstUpdateCore : public QObject
{
    Q_OBJECT
private slots:
    void relativePaths_data();
    void relativePaths();
    void symlinkedFolderIsRefused();
    void workDirName();
    void logFileAndRegister();
    void logLineFormat();
    void md5Worker_data();
    void md5Worker();
    void addresses_data();
    void addresses();
};

void TstUpdateCore::relativePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "LmBoardMain" << true;
    QTest::newRow("nested") << "wplugins/LmPen.so" << true;
    QTest::newRow("hidden file") << ".client" << true;
    // A colon alone does not make a path unsafe: this one passes, while "C:x" and "C:/x" below,
    // which begin like a drive, are refused.
    QTest::newRow("colon later") << "data/a:b" << true;
    QTest::newRow("parent") << "../x" << false;
    QTest::newRow("parent inside") << "a/../../x" << false;
    QTest::newRow("absolute") << "/etc/x" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("drive") << "C:/x" << false;
    QTest::newRow("drive relative") << "C:x" << false;
    QTest::newRow("dot") << "./a" << false;
    QTest::newRow("dot inside") << "a/./b" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("double slash") << "a//b" << false;
    QTest::newRow("trailing slash") << "a/" << false;
    QTest::newRow("unc") << "//server/share" << false;
    QTest::newRow("newline") << "a\nb" << false;
}

void TstUpdateCore::relativePaths()
{
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QString why;
    // The reason must agree with the verdict: empty for a safe path, filled for a refused one.
    QCOMPARE(LmUpdatePaths::isSafeRelativePath(path, &why), safe);
    QCOMPARE(why.isEmpty(), safe);
    QTemporaryDir base;
    // A refusal shows here as an empty string. The folder is new and holds no links, so only the
    // text of the path decides, and "nested" resolves although no such file exists.
    const QString resolved = LmUpdatePaths::resolveInside(base.path(), path);
    QCOMPARE(resolved.isEmpty(), !safe);
    if (safe)
        QVERIFY(resolved.startsWith(base.path() + QLatin1Char('/')));
}

void TstUpdateCore::symlinkedFolderIsRefused()
{
    QTemporaryDir base, outside;
    // The link sits inside the base folder but leads out of it, so a comparison of path texts
    // alone would accept "plugins/x.so".
    QVERIFY(QFile::link(outside.path(), base.filePath(QStringLiteral("plugins"))));
    QVERIFY(writeFile(base.filePath(QStringLiteral("real.txt")), "x"));
    // This link leads to a file inside the base folder and is refused all the same: being a link
    // is enough, wherever it points.
    QVERIFY(QFile::link(base.filePath(QStringLiteral("real.txt")), base.filePath(QStringLiteral("alias.txt"))));
    QString why;
    QVERIFY(LmUpdatePaths::resolveInside(base.path(), QStringLiteral("plugins/x.so"), &why).isEmpty());
    QVERIFY(why.contains(QStringLiteral("symbolic link")));
    QVERIFY(LmUpdatePaths::resolveInside(base.path(), QStringLiteral("alias.txt")).isEmpty());
    QVERIFY(!LmUpdatePaths::resolveInside(base.path(), QStringLiteral("real.txt")).isEmpty());
    // None of these folders exist yet. A path still to be created must resolve, or an update could
    // not add files in new folders.
    QVERIFY(!LmUpdatePaths::resolveInside(base.path(), QStringLiteral("new/dir/file")).isEmpty());
}

void TstUpdateCore::workDirName()
{
    // The path holds Chinese characters, slashes, a minus and a plus, none of which may appear in
    // the name: the pattern below admits only ASCII letters and digits.
    const QString name = LmUpdatePaths::workDirName(QString::fromUtf8("/opt/\u767d\u677f/board-x+y"));
    QVERIFY(!name.isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]+$")).match(name).hasMatch());
    QVERIFY(name != LmUpdatePaths::workDirName(QStringLiteral("/opt/other")));
    // The expected folder is built from LMBOARD_DATA_DIR as the test process sees it, with the
    // name derived from the installation path as its last part.
    QCOMPARE(LmUpdatePaths::defaultWorkDir(QStringLiteral("/opt/b")),
             QString::fromLocal8Bit(qgetenv("LMBOARD_DATA_DIR")) + QStringLiteral("/update/") + LmUpdatePaths::workDirName(QStringLiteral("/opt/b")));
}

void TstUpdateCore::logFileAndRegister()
{
    // Must come before the first message, so that the log looked at below belongs to this test.
    UpdateLog::resetForTest();
    QtMessageHandler old = qInstallMessageHandler(&UpdateLog::messageHandler);
    qDebug() << "start update";
    // This warning must not reach the log, but the critical message after it must, although it
    // names libpng too: the word alone is no ground for dropping a message.
    qWarning() << "libpng warning: iCCP: known incorrect sRGB profile";
    qCritical() << "libpng is mentioned in a critical message";
    qInfo() << "an info line";
    // Restored before the first check, so that later messages of the test run do not go into the
    // log being examined.
    qInstallMessageHandler(old);

    const QString path = UpdateLog::logFilePath();
    QVERIFY(path.startsWith(LmUpdatePaths::logDir() + QStringLiteral("/update_")));
    QVERIFY(QRegularExpression(QStringLiteral("update_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.txt$")).match(path).hasMatch());
    const QString text = QString::fromUtf8(readFile(path));
    QVERIFY2(text.contains(QStringLiteral("[Debug][")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("start update")));
    QVERIFY(!text.contains(QStringLiteral("iCCP")));
    QVERIFY(text.contains(QStringLiteral("[Critical][")));
    QVERIFY(text.contains(QStringLiteral("libpng is mentioned")));
    // Qt fills in file, line and function by default only in debug builds; a release build needs
    // QT_MESSAGELOGCONTEXT defined for this check and the next to pass.
    QVERIFY(text.contains(QStringLiteral("tst_updatecore.cpp")));
    // Info has no tag: the time is followed by the source file part at once.
    QVERIFY(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\]\\[[^\\]]*tst_updatecore\\.cpp\\]\\[\\d+\\]\\[[^\\n]*\\] an info line\r\n"))
                .match(text).hasMatch());

    // An INI file keeps a list of one entry as a plain string; toStringList() turns that back into
    // a list, so the check holds for the first log file as well.
    QSettings reg(LmUpdatePaths::uploadIniPath(), QSettings::IniFormat);
    QVERIFY(reg.value(QStringLiteral("system/logfiles")).toStringList().contains(path));
}

void TstUpdateCore::logLineFormat()
{
    QMessageLogContext ctx("src/x.cpp", 42, "void f()", "default");
    const QDateTime when(QDate(2024, 3, 5), QTime(6, 7, 8));
    QCOMPARE(UpdateLog::formatLine(QtWarningMsg, ctx, QStringLiteral("hello"), when),
             QStringLiteral("[2024-03-05 06:07:08][Warning][src/x.cpp][42][void f()] hello"));
    // The message must come out as given. Formatting that inserted the text first and filled
    // placeholders afterwards would replace the %1 in it.
    QCOMPARE(UpdateLog::formatLine(QtFatalMsg, ctx, QStringLiteral("%1 stays"), when),
             QStringLiteral("[2024-03-05 06:07:08][Fatal][src/x.cpp][42][void f()] %1 stays"));
}

void TstUpdateCore::md5Worker_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("digestCase");
    QTest::addColumn<int>("progressSignals");
    QTest::addColumn<bool>("matches");
    // One progress signal is expected for each block of 1048576 bytes begun: 0 bytes give none,
    // 1048576 give one, 1048577 give two. An empty file still finishes and matches.
    QTest::newRow("empty") << 0 << "lower" << 0 << true;
    QTest::newRow("one block") << 1048576 << "lower" << 1 << true;
    QTest::newRow("block plus one") << 1048577 << "lower" << 2 << true;
    QTest::newRow("upper-case digest") << 100 << "upper" << 1 << true;
    QTest::newRow("other digest") << 100 << "other" << 1 << false;
}

void TstUpdateCore::md5Worker()
{
    QFETCH(int, size);
    QFETCH(QString, digestCase);
    QFETCH(int, progressSignals);
    QFETCH(bool, matches);
    QTemporaryDir dir;
    QByteArray data(size, '\0');
    // Every byte follows from its index (3, 10, 17 and so on), so each run checks the same
    // contents.
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 + 3);
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    QVERIFY(writeFile(path, data));
    Md5Check check;
    const QString md5 = md5Of(data);
    // "other" takes the digest of the data with one more byte, a well-formed digest that belongs
    // to different contents. "upper" shows that the case of the hex digits does not matter.
    check.setFile(path, digestCase == QLatin1String("upper") ? md5.toUpper()
                        : digestCase == QLatin1String("other") ? md5Of(data + "x") : md5);
    QSignalSpy progress(&check, &Md5Check::checkProgress);
    QSignalSpy done(&check, &Md5Check::checkedFinished);
    // The spy records the worker's signal as it is sent, which may be before
    // a wait would begin (a small file is checked at once): count, not wait.
    check.start();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QCOMPARE(done.at(0).at(0).toBool(), matches);
    QCOMPARE(progress.count(), progressSignals);
    // The last signal reports the whole size, not the number of blocks. The empty file sends none,
    // and last() must not be called on an empty list.
    if (progressSignals)
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(size));

    // A missing file is a failed check. The finished signal comes from the
    // worker before its run() returns: let the thread end before reuse.
    QVERIFY(check.wait(10000));
    // The digest is the right one for the earlier file, so only the missing file can make this
    // check fail.
    check.setFile(dir.filePath(QStringLiteral("missing")), md5);
    check.start();
    // The spy still holds the signal of the first run, hence a count of 2.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 10000);
    QCOMPARE(done.last().at(0).toBool(), false);
}

void TstUpdateCore::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://updates.example.org/files/LmBoardMain" << true;
    QTest::newRow("https upper-case scheme") << "HTTPS://updates.example.org/x" << true;
    // Plain http is accepted for loopback addresses written as numbers only. A name is refused,
    // even localhost, and so are local network addresses and 0.0.0.0.
    QTest::newRow("http loopback") << "http://127.0.0.1:8080/x" << true;
    QTest::newRow("http loopback range") << "http://127.3.4.5/x" << true;
    QTest::newRow("http loopback v6") << "http://[::1]:8080/x" << true;
    QTest::newRow("http host name") << "http://updates.example.org/x" << false;
    QTest::newRow("http localhost name") << "http://localhost/x" << false;
    QTest::newRow("http local network") << "http://192.168.1.20/x" << false;
    QTest::newRow("http any address") << "http://0.0.0.0/x" << false;
    QTest::newRow("ftp loopback") << "ftp://127.0.0.1/x" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    // Three slashes leave the host empty, which is refused although the scheme is https.
    QTest::newRow("no host") << "https:///x" << false;
    QTest::newRow("empty") << "" << false;
}

void TstUpdateCore::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QString why;
    QCOMPARE(LmUpdatePaths::isAllowedAddress(QUrl(address, QUrl::TolerantMode), &why), allowed);
    QCOMPARE(why.isEmpty(), allowed);
}

QTEST_GUILESS_MAIN(TstUpdateCore)
#include "tst_updatecore.moc"
