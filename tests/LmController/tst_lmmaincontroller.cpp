// The controller without windows: settings, document identity and folders,
// logs, translators, scenarios, document version checks, events, resources
// and the hand-over between processes.
#include "LmCoreInterface.h"
#include "LmDialogHelper.h"
#include "LmBoardProcesses.h"
#include "LmMainController.h"
#include "LmQtROController.h"
#include "AskDlg.h"
#include "LmCpuTimer.h"
#include "LmFileSizeLimit.h"
#include "LmHostileInput.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <chrono>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {
// A plug-in interface that only records. Each translator update is kept as one string "from>to",
// so a test can check in a single list comparison which switches reached a plug-in, in what order
// and how often: one switch from CN to EN gives exactly "CN>EN", and a repeated call would add a
// second entry.
class RecordingIface : public LmCoreInterface
{
public:
    QStringList calls;
    bool initInterface() override { return true; }
    void updateTranslator(const QString& a, const QString& b) override { calls << a + ">" + b; }
};

QString data() { return LmMainController::dataDir(); }

// Creates the folders above path first, since QFile does not make them. WriteOnly truncates, so a
// file left from an earlier test is replaced rather than extended. The file is closed when f goes
// out of scope, so a caller can hand the path to the controller as soon as this returns.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An ordinary picture as another program puts it on the clipboard.
QByteArray ordinaryPng()
{
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    QImage picture(800, 600, QImage::Format_RGB32);
    // The memory of a new QImage is uninitialised, so it is filled to give the same pixels on each
    // run. pastedPictureFormats later compares one pixel with a fill of this kind.
    picture.fill(Qt::darkCyan);
    picture.save(&out, "PNG");
    return png;
}

// The controller speaks Chinese and what it posts for a paste lands in posted.
void recordPastes(LmMainController& c, QList<QVariantMap>* posted)
{
    // The paste tests look for Chinese fragments in the toast, so the catalogue has to be
    // installed before the first paste.
    c.installOwnTranslators(QStringLiteral("CN"));
    c.setDocumentId(QStringLiteral("paste-doc"), QString());
    // The poster keeps only the pointer, so the list must still exist whenever the controller
    // posts. Returning true tells the controller that the event was taken; the topic is ignored
    // because these tests look at the properties alone.
    c.setEventPoster([posted](const QString&, const QVariantMap& props) {
        posted->append(props);
        return true;
    });
}

// Builds the smallest main.xml the version checks need. A null minVersion leaves the attribute
// out, while an empty but non-null one would write minVersion="". The row without a minimum
// version therefore passes QString() and not "". The text goes in unescaped, so it must hold no
// quotes or markup.
QByteArray mainXml(const QString& minVersion)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root count=\"1\" version=\"2.0.5.0\" "
                   "coursewareId=\"doc-1\"";
    if (!minVersion.isNull())
        x += " minVersion=\"" + minVersion.toUtf8() + "\"";
    return x + "><sliders><slider>p1</slider></sliders></root>\n";
}

// Writes an archive with a single entry. The entry is closed before the archive because closing
// the archive writes the central directory, which has to list finished entries. The error code is
// read last for the same reason: only then does it cover that final step.
bool writeZip(const QString& path, const QString& entry, const QByteArray& bytes)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)))
        return false;
    f.write(bytes);
    f.close();
    zip.close();
    return zip.getZipError() == 0;
}

// Reads the usage log as one JSON object for each line that is not empty. The newline that ends
// the last line gives an empty piece after the split, which is skipped. A log that cannot be
// opened gives an empty list, and a line that is not JSON still counts, as an empty object, so a
// size check notices it.
QList<QJsonObject> logLines()
{
    QList<QJsonObject> out;
    QFile f(LmMainController::usageLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty())
            out << QJsonDocument::fromJson(l).object();
    return out;
}

// Puts a channel into the user's runtime folder. Controllers of one test pass the same n to meet
// each other; every test uses a name of its own, so a message left over from one cannot reach the
// controllers of another.
QString runtimeChannel(const QString& n)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" + n;
}
} // namespace

// Counts the events of one type an object is sent.
class LmEventCounter : public QObject
{
public:
    LmEventCounter(QEvent::Type type, int* count) : m_type(type), m_count(count) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        // False lets the event go on to the watched object, so counting does not change what the
        // window does with it.
        return false;
    }

private:
    QEvent::Type m_type;
    // Not owned. It points at a local variable of the test, which has to outlive the counter.
    int* m_count;
};

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The controllers are made anew in each test, but
// the settings file, the clipboard, the installed translators and the search paths are shared by
// the whole process. A test that changes one of them in a way that matters later has to put it
// back.
class TestLmMainController : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and after each data row, also when one failed. The answer
    // providers hold references to locals of their test, such as shown and tips, so none may stay
    // installed once that function has returned.
    void cleanup() { LmDialogHelper::setAnswerProvider({}); }

    void dataFolderFromEnvironment()
    {
        // Later tests write settings, logs and documents below data(), so the run needs this
        // variable set from outside.
        QVERIFY(!qgetenv("LMBOARD_DATA_DIR").isEmpty());
        // The variable may hold a relative path or one with redundant parts. absolutePath() brings
        // it to the form the controller is expected to report, and the other paths are then
        // compared as plain text built on that.
        QCOMPARE(data(), QDir(QString::fromLocal8Bit(qgetenv("LMBOARD_DATA_DIR"))).absolutePath());
        QCOMPARE(LmMainController::settingsFilePath(), data() + "/config/setting.ini");
        QCOMPARE(LmMainController::usageLogPath(), data() + "/logs/usage.log");
        QVERIFY(LmMainController::getInstance());
        QCOMPARE(LmMainController::getInstance(), LmMainController::getInstance());
        QVERIFY(!LmMainController::checkDpi());
    }

    void settingsSurviveRestart()
    {
        {
            // The inner block ends the first controller before the second is made, so what the
            // second one reads must have come through the file and not from the first one's
            // memory.
            LmMainController first;
            // This expects a data folder in which autoSave is not set yet. The test stores 10
            // there further down and leaves it.
            QCOMPARE(first.getSettingsValue("AppConfig", "autoSave", 3).toInt(), 3); // default
            first.setSettings("AppConfig", "autoSave", 10);
            first.setSettings("AppConfig", "showText", false);
            first.setSettings("system", "softVerMd5", "abc123");
            first.setSettings("main", "name", QString::fromUtf8("白板"));
        }
        LmMainController second;
        QCOMPARE(second.getSettingsValue("AppConfig", "autoSave", 3).toInt(), 10);
        QCOMPARE(second.getSettingsValue("AppConfig", "showText", true).toBool(), false);
        QCOMPARE(second.getSettingsValue("system", "softVerMd5").toString(), QString("abc123"));
        QCOMPARE(second.getSettingsValue("main", "name").toString(), QString::fromUtf8("白板"));
        // The shared settings file itself holds "AppConfig", as other readers expect.
        QSettings file(data() + "/config/setting.ini", QSettings::IniFormat);
        QCOMPARE(file.value("AppConfig/autoSave").toInt(), 10);
        // ... and a value written into the file by another program is seen.
        file.setValue("AppConfig/bigScreen", true);
        // QSettings holds changes in memory until it returns to the event loop or is destroyed.
        // Without sync() the file would not have the value yet when the controller is asked for it
        // on the next line.
        file.sync();
        QCOMPARE(second.getSettingsValue("AppConfig", "bigScreen", false).toBool(), true);
        second.removeSettings("main", "name");
        // Without a default, a key that does not exist comes back as an invalid QVariant. That
        // tells a removed setting from one stored as an empty text.
        QVERIFY(!second.getSettingsValue("main", "name").isValid());
    }

    void documentIdentityAndSearchPaths_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("explicitFolder");
        QTest::addColumn<QString>("folderName");
        QTest::newRow("plain id") << "3f2a9c0d7b8e4a1f9c2d3e4f5a6b7c8d" << false
                                  << "3f2a9c0d7b8e4a1f9c2d3e4f5a6b7c8d";
        // An empty id cannot name a folder, as its path would be the cache folder itself, so a
        // fixed name takes its place.
        QTest::newRow("empty id") << "" << false << "blank";
        // Used as it is, this id would resolve to a place above the cache folder. The expected
        // name is the MD5 of the id in hex, 32 characters without a separator, so the folder stays
        // directly below the cache while getDocumentId() still returns the id as given.
        QTest::newRow("id that climbs out") << "../../etc" << false
                                            << QString(QCryptographicHash::hash("../../etc",
                                                                                QCryptographicHash::Md5)
                                                           .toHex());
        // With an explicit folder the id has no part in the path: the document folder is the given
        // one, and only the cache folder stays where it was.
        QTest::newRow("given folder") << "doc-7" << true << "unpacked";
    }
    void documentIdentityAndSearchPaths()
    {
        QFETCH(QString, id);
        QFETCH(bool, explicitFolder);
        QFETCH(QString, folderName);
        LmMainController c;
        QSignalSpy changed(&c, &LmMainController::sigDocumentChanged);
        const QString given = data() + "/elsewhere/unpacked";
        c.setDocumentId(id, explicitFolder ? given : QString());
        // Id and folder are set by one call and announced by one signal, so a listener never sees
        // the new id together with the old folder.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(c.getDocumentId(), id);
        const QString docDir = explicitFolder ? given : data() + "/cache/" + folderName;
        QCOMPARE(c.getDocumentDirPath(), docDir);
        QCOMPARE(c.getResourceDirPath(), docDir + "/res");
        QCOMPARE(c.getCacheDirPath(), data() + "/cache");
        QVERIFY(c.getTempDirPath().startsWith(data() + "/temp/"));
        QVERIFY(QFileInfo(c.getTempDirPath()).isDir());
        // QDir search paths belong to the process, and earlier rows have already registered
        // theirs. Comparing with a list of one entry shows that the controller replaces the path;
        // if it added to it, a file of the previous document could be found under the same prefix.
        QCOMPARE(QDir::searchPaths("coursewarePath"), QStringList{docDir});
        QCOMPARE(QDir::searchPaths("lmResPath"), QStringList{docDir + "/res"});
        QCOMPARE(QDir::searchPaths("lmCachePath"), QStringList{data() + "/cache"});
        QCOMPARE(QDir::searchPaths("lmTempPath"), QStringList{c.getTempDirPath()});
        // Files are found through the prefixes.
        QVERIFY(writeFile(docDir + "/res/pic.png", "png"));
        QVERIFY(QFile::exists("lmResPath:pic.png"));
        QCOMPARE(QFileInfo("lmResPath:pic.png").absoluteFilePath(), docDir + "/res/pic.png");
        QVERIFY(writeFile(docDir + "/main.xml", "<root/>"));
        QVERIFY(QFile::exists("coursewarePath:main.xml"));
    }

    void documentState()
    {
        LmMainController c;
        QSignalSpy mod(&c, &LmMainController::sigModifiedChanged);
        c.setDocumentName("Lesson 1");
        c.setIsCloudDocument(true);
        c.setOriginDocumentId("origin");
        c.setDocumentVersion("2.0.1");
        c.setVersionInfo("2.0.5.0");
        c.setModified(true);
        // Setting the value it already has sends no signal, so the count stays at 1 here and
        // becomes 2 only with the change back to false.
        c.setModified(true);
        QCOMPARE(mod.count(), 1);
        QVERIFY(c.isModified());
        c.setModified(false);
        QCOMPARE(mod.count(), 2);
        QCOMPARE(c.getDocumentName(), QString("Lesson 1"));
        QVERIFY(c.isCloudDocument());
        QCOMPARE(c.getOriginDocumentId(), QString("origin"));
        QCOMPARE(c.getDocumentVersion(), QString("2.0.1"));
        QCOMPARE(c.getVersionInfo(), QString("2.0.5.0"));
        QVERIFY(c.getLocalFilePath().isEmpty());
        QVERIFY(!c.getContext());
    }

    void openLocalDocumentsAreListed()
    {
        const QString file = data() + "/docs/a.lmba";
        QVERIFY(writeFile(file, "x"));
        {
            LmMainController c;
            c.setLocalFilePath(file);
            QCOMPARE(c.getLocalFilePath(), file);
            // The list is kept in the settings with the file path as the key and the process id of
            // the holder as the value. That is how another board can tell whether the holder still
            // runs.
            QCOMPARE(c.getSettingsValue("OpenedLocalDocList", file).toLongLong(),
                     QCoreApplication::applicationPid());
            QCOMPARE(c.readMultDocumentInfo(), QStringList{file});
        }
        // The controller that had it open is gone: the entry is gone too.
        LmMainController after;
        // The entry is taken out when its controller is destroyed, although the process that wrote
        // it is still alive. Checking process ids alone would have kept it.
        QVERIFY(!after.getSettingsValue("OpenedLocalDocList", file).isValid());

        // An entry left by a process that ended is dropped on reading.
        QProcess p;
        p.start("true", QStringList());
        QVERIFY(p.waitForStarted());
        // Read between start and end, because QProcess reports 0 for a process that no longer
        // runs. Waiting for the end afterwards also reaps the child, so the number then belongs to
        // no process.
        const qint64 deadPid = p.processId();
        QVERIFY(p.waitForFinished());
        after.setSettings("OpenedLocalDocList", data() + "/docs/b.lmba", deadPid);
        // The id of this process counts as alive, so of the two entries only this one may remain
        // after reading.
        after.setSettings("OpenedLocalDocList", data() + "/docs/c.lmba", QCoreApplication::applicationPid());
        QCOMPARE(after.readMultDocumentInfo(), QStringList{data() + "/docs/c.lmba"});
        QVERIFY(!after.getSettingsValue("OpenedLocalDocList", data() + "/docs/b.lmba").isValid());

#ifdef Q_OS_LINUX
        // So is one of a process that ended and was not yet reaped (a board
        // closed a moment ago whose parent has not waited for it yet).
        const pid_t child = ::fork();
        // The child leaves through _exit, which runs no destructors and no exit handlers. An
        // ordinary exit would run those of the test program a second time, on its copied state.
        if (child == 0)
            ::_exit(0);
        QVERIFY(child > 0);
        // A failing check returns from the function at once. The guard collects the child on that
        // path too, so no dead process is left behind.
        const auto reap = qScopeGuard([child] { ::waitpid(child, nullptr, 0); });
        siginfo_t info{};
        // WNOWAIT waits until the child has ended but leaves it uncollected. Its id still exists
        // in the process table at this point, so a plain test for whether the process exists would
        // take it for a running board.
        QCOMPARE(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
        after.setSettings("OpenedLocalDocList", data() + "/docs/d.lmba", qint64(child));
        QCOMPARE(after.readMultDocumentInfo(), QStringList{data() + "/docs/c.lmba"});
        QVERIFY(!after.getSettingsValue("OpenedLocalDocList", data() + "/docs/d.lmba").isValid());
#endif

        // A settings file of an older board keeps the list in a group of its
        // own: once read at a start, a lesson a running board holds there is
        // refused here too, and entries of ended processes are gone.
        QProcess holder;
        // A process that lives long enough to act as another running board. The controller only
        // sees its id, so it does not matter which program it is.
        holder.start("sleep", {"30"});
        QVERIFY(holder.waitForStarted());
        const QString held = data() + "/docs/held.lmba";
        {
            // The block closes this QSettings before the controller reads, because its destructor
            // is what writes the values to the file.
            QSettings older(LmMainController::settingsFilePath(), QSettings::IniFormat);
            older.beginGroup("OpenedLocalDocList");
            older.setValue(held, holder.processId());
            older.setValue(data() + "/docs/gone.lmba", deadPid);
            // An entry whose key is no lesson and whose value is no holder. It must neither be
            // listed as an open lesson nor be thrown away as one of an ended process, which is
            // checked below.
            older.setValue("checkVersion", "1");
        }
        QCOMPARE(after.getSettingsValue("OpenedLocalDocList", held).toLongLong(), qint64(holder.processId()));
        // c.lmba is still listed because it was entered under the id of this process. held.lmba
        // joins it from the older group, and gone.lmba drops out because its holder has ended.
        QCOMPARE(after.readMultDocumentInfo(), (QStringList{data() + "/docs/c.lmba", held}));
        QVERIFY(after.isLessonOpenElsewhere(held));
        QVERIFY(!after.claimLessonFile(held));
        QVERIFY(!after.getSettingsValue("OpenedLocalDocList", data() + "/docs/gone.lmba").isValid());
        QCOMPARE(after.getSettingsValue("OpenedLocalDocList", "checkVersion").toString(), QString("1"));
        holder.kill();
        // Waiting reaps the killed process. From then on its id no longer counts as a holder and
        // the claim on the next line can succeed.
        QVERIFY(holder.waitForFinished());
        QVERIFY(after.claimLessonFile(held));
        // The lesson is now held by this process, and its own claim is not one from elsewhere.
        QVERIFY(!after.isLessonOpenElsewhere(held));
        after.releaseLessonFile(held);
        QVERIFY(!after.getSettingsValue("OpenedLocalDocList", held).isValid());
        after.removeSettings("OpenedLocalDocList", "checkVersion");
    }

    // Settings written later are read back at once, and a setting written
    // after them is not put back by them.
    void settingsWrittenLater()
    {
        LmMainController c;
        c.setSettingsLater("FileDialog", "lastFolder", "/first");
        c.setSettingsLater("RecentLessons", "files", QStringList{"/a.lmba", "/b.lmba"});
        // The value is asked for while its write may still be pending, so the controller has to
        // answer with what was set last and not with what the file holds.
        QCOMPARE(c.getSettingsValue("FileDialog", "lastFolder").toString(), QString("/first"));
        QCOMPARE(c.getSettingsValue("RecentLessons", "files").toStringList(), (QStringList{"/a.lmba", "/b.lmba"}));
        c.setSettings("FileDialog", "lastFolder", "/second");
        // Waits until the pending writes are done. Reading the file earlier could show "/second"
        // only because the late write of "/first" had not happened yet, and the test would miss
        // the very mistake it is for.
        LmMainController::waitForSettingsWrites();
        // A QSettings of its own reads the file directly, past anything the controller may still
        // hold in memory.
        QSettings file(LmMainController::settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("FileDialog/lastFolder").toString(), QString("/second"));
        QCOMPARE(file.value("RecentLessons/files").toStringList(), (QStringList{"/a.lmba", "/b.lmba"}));
        c.removeSettings("RecentLessons", "files");
    }

    void usageLogLines()
    {
        // Earlier tests may have logged too. Only with a fresh file do the two calls below give
        // exactly two lines.
        QFile::remove(LmMainController::usageLogPath());
        LmMainController c;
        c.setScenarioType(LmScenarioClassing);
        c.setDocumentId("doc-9", QString());
        c.setVersionInfo("2.0.5.0");
        c.uploadNormalLog(101130001, QJsonObject());
        c.uploadErrorLog(77, QJsonObject{{"reason", "disk full"}});
        const QList<QJsonObject> lines = logLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).value("type").toString(), QString("normal"));
        QCOMPARE(lines.at(0).value("code").toInt(), 101130001);
        QCOMPARE(lines.at(0).value("scenario").toInt(), 1);
        QCOMPARE(lines.at(0).value("documentId").toString(), QString("doc-9"));
        QVERIFY(QDateTime::fromString(lines.at(0).value("time").toString(), Qt::ISODateWithMs).isValid());
        QCOMPARE(lines.at(1).value("type").toString(), QString("error"));
        QCOMPARE(lines.at(1).value("data").toObject().value("reason").toString(), QString("disk full"));
    }

    // A log grown to its bound is moved aside whole and a new one begun; a log
    // below it is appended to.
    void usageLogBounded_data()
    {
        QTest::addColumn<qint64>("before");
        QTest::addColumn<bool>("movedAside");
        // The bound is 4 * 1024 * 1024 = 4194304 bytes. The first row starts 200 bytes under it
        // and is appended to; the second starts exactly on it and is moved, so the bound itself
        // already counts as full.
        QTest::newRow("below the bound") << qint64(4 * 1024 * 1024 - 200) << false;
        QTest::newRow("at the bound") << qint64(4 * 1024 * 1024) << true;
        QTest::newRow("far past it") << qint64(9 * 1024 * 1024) << true;
    }
    void usageLogBounded()
    {
        QFETCH(qint64, before);
        QFETCH(bool, movedAside);
        const QString path = LmMainController::usageLogPath();
        QFile::remove(path);
        QFile::remove(path + ".1");
        {
            // An older moved log of 13 bytes stands in the way on purpose. When the log is moved
            // again this file has to be replaced, and when it is not moved it has to stay as it
            // is, which is why its size is compared with 13 below.
            QFile old(path + ".1");
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older log\n");
        }
        {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray line = QByteArray(99, 'x') + '\n';
            // Fills the log with lines of 100 bytes and tops it up with newlines to the exact
            // size. For 4194304 bytes that is 41943 lines, or 4194300 bytes, and 4 newlines. The
            // exact size matters because the row on the bound would otherwise test the wrong side.
            while (f.size() + line.size() <= before)
                f.write(line);
            f.write(QByteArray(int(before - f.size()), '\n'));
            QCOMPARE(f.size(), before);
        }
        LmMainController c;
        c.uploadNormalLog(101130001, QJsonObject());
        if (movedAside) {
            // The moved file has the full old size, so nothing was cut off or added on the way,
            // and the new log holds just the line that caused the move.
            QCOMPARE(QFileInfo(path + ".1").size(), before);
            QCOMPARE(logLines().size(), 1);
            QCOMPARE(logLines().at(0).value("code").toInt(), 101130001);
        } else {
            QVERIFY(QFileInfo(path).size() > before);
            QCOMPARE(QFileInfo(path + ".1").size(), qint64(13));
        }
        QFile::remove(path);
        QFile::remove(path + ".1");
    }

    void translators()
    {
        const QString qm = LmTestPaths::testBuildDir("/qm/tst_lmtranslate_CN.qm");
        LmMainController c;
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString("Hello"));
        QVERIFY(c.installTranslator(qm));
        QVERIFY(c.installTranslator(qm)); // twice is once
        QCOMPARE(c.installedTranslators(), QStringList{qm});
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString::fromUtf8("你好"));
        QVERIFY(!c.installTranslator(data() + "/missing_CN"));
        QVERIFY(!c.installTranslator(QString()));
        // Switching to a language without a file drops the old translation.
        QVERIFY(!c.updateTranslator(qm, data() + "/missing_EN"));
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString("Hello"));
        QVERIFY(c.updateTranslator(data() + "/missing_EN", qm));
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString::fromUtf8("你好"));

        RecordingIface a, b;
        c.addCoreInterface(&a);
        c.addCoreInterface(&b);
        // Adding the same interface twice must not make it hear of a switch twice; the recorded
        // calls below hold one entry each.
        c.addCoreInterface(&a); // once only
        QCOMPARE(c.coreInterfaces().size(), 2);
        c.switchLanguage("CN", "EN");
        QCOMPARE(a.calls, QStringList{"CN>EN"});
        QCOMPARE(b.calls, QStringList{"CN>EN"});
        // The switch also stores the new language in the settings.
        QCOMPARE(c.getSettingsValue("system", "language").toString(), QString("EN"));
    }

    // Qt's own texts (a dialog's buttons) and the program's name in window
    // titles follow the board's language.
    void qtTextsFollowTheLanguage()
    {
        // Looks the text up anew on each call, so it shows the translators installed at that
        // moment. The context is one of Qt's own, which the board's own catalogue would not be
        // asked for.
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        LmMainController c;
        QCOMPARE(cancel(), QString("Cancel"));
        c.installOwnTranslators("CN");
        QCOMPARE(cancel(), QString::fromUtf8("取消"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString::fromUtf8("Vantrel白板"));
        // A window titled before the switch with a text no switch changes
        // (a lesson's name): the platform adds the program's name when a
        // title is set, so the switch sets the title again.
        QWidget window;
        window.setWindowTitle("Lesson 1");
        // Asking for the id creates the native window. Without it windowHandle() would be null and
        // there would be no platform title to follow the switch.
        window.winId();
        int titled = 0;
        // Declared after titled, so the counter goes first and never writes to a variable that has
        // ended. Qt drops a destroyed event filter from the window by itself.
        LmEventCounter counter(QEvent::WindowTitleChange, &titled);
        window.installEventFilter(&counter);
        c.switchLanguage("CN", "EN");
        QCOMPARE(cancel(), QString("Cancel"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Vantrel Board"));
        QVERIFY(titled > 0);
        // The title was set again, as the counted events show, but its text is the same as before:
        // the lesson's name must not pick up the program's name or a leftover of the way it was
        // refreshed.
        QCOMPARE(window.windowTitle(), QString("Lesson 1"));
        QCOMPARE(window.windowHandle()->title(), QString("Lesson 1"));
        titled = 0;
        c.switchLanguage("EN", "CN");
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString::fromUtf8("Vantrel白板"));
        QVERIFY(titled > 0);
    }

    void scenarioIdentity_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("prepare") << 0 << "RuVorurEvizu_Prepare_";
        QTest::newRow("classing") << 1 << "RuVorurEvizu_Classing_";
        QTest::newRow("tab") << 2 << "RuVorurEvizu_Tab_";
        // Any value that is neither prepare nor classing is treated as tab, shown here with 7.
        QTest::newRow("other value") << 7 << "RuVorurEvizu_Tab_";
    }
    void scenarioIdentity()
    {
        QFETCH(int, scenario);
        QFETCH(QString, prefix);
        const QString id = prefix + QCoreApplication::applicationName() + "@" + LmBoardProcesses::instanceScope();
        QCOMPARE(LmMainController::scenarioAppId(scenario), id);
        // The single-instance peer's socket of that identity.
        QString readable = id;
        // Each run of characters other than letters and digits becomes one underscore, so "a@b"
        // reads "a_b" and the name holds no path separator.
        readable.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
        // The name is made of the last 32 readable characters, the first 12 hex digits of the
        // SHA-1 of the whole id and the user id. Cutting the readable part keeps the socket path
        // short; the hash covers the full id, so two ids with the same ending still get different
        // sockets.
        const QString expected = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")) + "/qtsingleapp-" +
                                 readable.right(32) + "-" +
                                 QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1).toHex().left(12) +
                                 "-" + QString::number(::getuid());
        QCOMPARE(LmMainController::scenarioServerName(scenario), expected);
    }

    // One board of a scenario per data folder and display: another data
    // folder or another display is another identity, another socket and
    // another message channel; the same ones are the same.
    void instanceScope_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("same");
        // An empty text leaves that variable as it is, so this row computes everything twice in
        // the same surroundings and must get the same answers.
        QTest::newRow("same folder, same display") << "" << "" << true;
        QTest::newRow("other folder") << "other" << "" << false;
        QTest::newRow("other display") << "" << ":77" << false;
        QTest::newRow("other folder and display") << "other" << ":77" << false;
    }
    // Compares the three names before and after a change of the environment. That only works
    // because they are worked out on each call; a name kept from the first call would look the
    // same in every row. Inside this function the fetched column data hides the data() helper of
    // this file.
    void instanceScope()
    {
        QFETCH(QString, data);
        QFETCH(QString, display);
        QFETCH(bool, same);
        const QByteArray oldData = qgetenv("LMBOARD_DATA_DIR");
        const QByteArray oldDisplay = qgetenv("DISPLAY");
        // The variables belong to the whole process and the later tests depend on them. The guard
        // puts them back even when a comparison fails and returns early.
        const auto restore = qScopeGuard([&] {
            qputenv("LMBOARD_DATA_DIR", oldData);
            qputenv("DISPLAY", oldDisplay);
        });
        const QString id = LmMainController::scenarioAppId(LmScenarioClassing);
        const QString socket = LmMainController::scenarioServerName(LmScenarioClassing);
        const QString channel = LmQtROController::defaultChannelName();
        if (!data.isEmpty())
            qputenv("LMBOARD_DATA_DIR", oldData + "/" + data.toUtf8());
        if (!display.isEmpty())
            qputenv("DISPLAY", display.toUtf8());
        QCOMPARE(LmMainController::scenarioAppId(LmScenarioClassing) == id, same);
        QCOMPARE(LmMainController::scenarioServerName(LmScenarioClassing) == socket, same);
        QCOMPARE(LmQtROController::defaultChannelName() == channel, same);
        // The user and the scenario part stay.
        QVERIFY(LmMainController::scenarioAppId(LmScenarioClassing).startsWith("RuVorurEvizu_Classing_"));
    }

    void checkScenarioSeesPeer()
    {
        LmMainController tab, other;
        QSignalSpy sc(&tab, &LmMainController::sigScenarioChanged);
        tab.setScenarioType(LmScenarioTab);
        tab.setScenarioType(LmScenarioTab);
        QCOMPARE(sc.count(), 0); // the default is tab already
        QCOMPARE(tab.getScenarioType(), int(LmScenarioTab));
        // Setting the type does not occupy the scenario; only claimScenario() does. Two
        // controllers in one process are enough to see that, because the claim is looked up by the
        // scenario's identity and not by the object.
        QVERIFY(!other.checkScenario(LmScenarioTab));
        QVERIFY(tab.claimScenario(LmScenarioTab));
        QVERIFY(other.checkScenario(LmScenarioTab));
        QVERIFY(!other.checkScenario(LmScenarioClassing));
        QVERIFY(!other.claimScenario(LmScenarioTab)); // taken
        tab.releaseScenario();
        QVERIFY(!other.checkScenario(LmScenarioTab));
        // A released scenario can be taken over at once by the controller that was refused before.
        QVERIFY(other.claimScenario(LmScenarioTab));
    }

    void checkScenarioSeesOtherProcess()
    {
        // A second process holds the classing identity: a plain socket server
        // on the same path, started by a shell helper.
        const QString path = LmMainController::scenarioServerName(LmScenarioClassing);
        QProcess py;
        py.start("python3", {"-c",
                             "import socket,sys,time\n"
                             "s=socket.socket(socket.AF_UNIX)\ns.bind(sys.argv[1])\ns.listen(5)\n"
                             "print('up',flush=True)\ntime.sleep(30)\n",
                             path});
        if (!py.waitForStarted(3000))
            QSKIP("python3 is not available");
        // Its "up" line may already be buffered: wait only while nothing came.
        for (int i = 0; i < 100 && py.bytesAvailable() == 0; ++i)
            py.waitForReadyRead(100);
        QVERIFY(py.bytesAvailable() > 0);
        LmMainController c;
        QVERIFY(c.checkScenario(LmScenarioClassing));
        py.kill();
        py.waitForFinished();
        // Killing the server leaves its socket file on the disk. The check must therefore ask
        // whether somebody answers there and not whether the file exists.
        QVERIFY(!c.checkScenario(LmScenarioClassing));
        // The leftover file is removed by hand, since binding a socket to an existing path fails
        // and the next run would use the same path.
        QFile::remove(path);
    }

    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal") << "2.0.5.0" << "2.0.5.0" << 0;
        QTest::newRow("trailing zero") << "2.0.5" << "2.0.5.0" << 0;
        QTest::newRow("lower") << "2.0.0" << "2.0.5.0" << -1;
        // The second parts are compared as numbers, 10 against 9. Compared as texts, "2.10.0"
        // would come before "2.9.9" and the result would be turned round.
        QTest::newRow("numeric not textual") << "2.10.0" << "2.9.9" << 1;
        // The first part that differs decides: 3 against 2 settles it, whatever follows.
        QTest::newRow("higher major") << "3.0" << "2.9.9.9" << 1;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(LmMainController::compareVersions(a, b), expected);
    }

    void checkDocVersion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("minVersion");
        QTest::addColumn<bool>("expected");
        QTest::newRow("folder, old enough") << "folder" << "2.0.0" << true;
        QTest::newRow("folder, too new") << "folder" << "3.1.0" << false;
        QTest::newRow("folder, no minVersion") << "folder" << QString() << true;
        QTest::newRow("archive, old enough") << "zip" << "2.0.0" << true;
        // The controller under test is given version 2.0.5.0. A minimum of 2.0.6 is higher in the
        // third part, 6 against 5, so the lesson is refused although the first two parts agree.
        QTest::newRow("archive, too new") << "zip" << "2.0.6" << false;
        QTest::newRow("archive without main.xml") << "zip-empty" << "" << false;
        QTest::newRow("not an archive") << "garbage" << "" << false;
        QTest::newRow("broken xml") << "badxml" << "" << false;
        QTest::newRow("missing file") << "missing" << "" << false;
    }
    void checkDocVersion()
    {
        QFETCH(QString, kind);
        QFETCH(QString, minVersion);
        QFETCH(bool, expected);
        LmMainController c;
        c.setVersionInfo("2.0.5.0");
        // Each row takes its file name from its tag, with spaces as underscores, so no row finds a
        // file that another one wrote. The row "missing file" writes nothing, and its path leads
        // nowhere.
        const QString base = data() + "/check/" + QString(QTest::currentDataTag()).replace(' ', '_');
        QString path = base + ".lmba";
        if (kind == "folder") {
            path = base;
            QVERIFY(writeFile(base + "/main.xml", mainXml(minVersion)));
        } else if (kind == "zip") {
            QVERIFY(writeZip(path, "main.xml", mainXml(minVersion)));
        } else if (kind == "zip-empty") {
            QVERIFY(writeZip(path, "sliders/p1.xml", "<root/>"));
        } else if (kind == "garbage") {
            QVERIFY(writeFile(path, QByteArray(300, '\x07')));
        } else if (kind == "badxml") {
            QVERIFY(writeZip(path, "main.xml", "<root version=\"2"));
        }
        QStringList shown;
        // Collects the text of each AskDlg and answers it with 1, so no dialog waits for a user
        // who is not there. Other dialogs are answered as well but not counted.
        LmDialogHelper::setAnswerProvider([&shown](QDialog* d) {
            if (auto* a = qobject_cast<AskDlg*>(d))
                shown << a->text();
            return 1;
        });
        // The verdict is asked for twice. The first call must not show anything, the second may;
        // both have to agree, and only a refusal shows a dialog, exactly one.
        QCOMPARE(c.checkDocVersion(path, false), expected);
        QVERIFY(shown.isEmpty());
        QCOMPARE(c.checkDocVersion(path, true), expected);
        QCOMPARE(shown.size(), expected ? 0 : 1);
        if (kind == "folder" || kind == "zip") {
            const QJsonObject info = LmMainController::readDocumentInfo(path);
            QCOMPARE(info.value("docId").toString(), QString("doc-1"));
            QCOMPARE(info.value("minVersion").toString(), minVersion.isEmpty() ? QString("1.0.0") : minVersion);
        }
    }

    void checkDocVersionUsesReader()
    {
        LmMainController c;
        c.setVersionInfo("2.0.5.0");
        QStringList asked;
        c.setDocumentInfoReader([&asked](const QString& p) {
            asked << p;
            return QJsonObject{{"minVersion", "9.0"}};
        });
        QVERIFY(!c.checkDocVersion("/nowhere.lmba", false));
        QCOMPARE(asked, QStringList{"/nowhere.lmba"});
    }

    void controllerEvents()
    {
        LmMainController c;
        QVERIFY(!c.hasEventPoster());
        // Without a poster the request returns false, so the caller can tell that nobody will
        // save.
        QVERIFY(!c.requestDocumentSave()); // nobody to post to
        QList<QPair<QString, QVariantMap>> posted;
        c.setEventPoster([&posted](const QString& topic, const QVariantMap& props) {
            posted.append({topic, props});
            return true;
        });
        QVERIFY(c.requestDocumentSave());
        QVERIFY(c.requestDocumentSaveAs());
        QVERIFY(c.requestLocalDocumentSave());
        QStringList titles;
        // All three requests share the topic and the author and differ only in the title. The
        // titles are compared as a list, which also fixes their order and that each request posts
        // once.
        for (const auto& p : posted) {
            QCOMPARE(p.first, QString("org/vantrel/lmmaincontroller"));
            QCOMPARE(p.second.value("author").toString(), QString("LmMainController"));
            titles << p.second.value("title").toString();
        }
        QCOMPARE(titles, (QStringList{"documentSave", "documentSaveAs", "localDocumentSave"}));
    }

    void pasteRequests()
    {
        LmMainController c;
        QList<QVariantMap> posted;
        c.setEventPoster([&posted](const QString&, const QVariantMap& props) {
            posted.append(props);
            return true;
        });
        QClipboard* cb = QApplication::clipboard();
        cb->setText("plain text");
        QVERIFY(c.requestPaste());
        QCOMPARE(posted.last().value("title").toString(), QString("pasteText"));
        QCOMPARE(posted.last().value("content").toString(), QString("plain text"));

        auto* html = new QMimeData;
        html->setHtml("<b>bold</b>");
        // The clipboard offers the same content as HTML and as plain text, as most programs do.
        // The HTML must win, or the formatting would be lost.
        html->setText("bold");
        cb->setMimeData(html);
        QVERIFY(c.requestPaste());
        QCOMPARE(posted.last().value("title").toString(), QString("pasteHtml"));
        QVERIFY(posted.last().value("content").toString().contains("<b>bold</b>"));

        const QString file = data() + "/paste/pic.png";
        QVERIFY(writeFile(file, "png"));
        auto* urls = new QMimeData;
        // Of the two addresses only the one of a local file can be pasted as a file; the web
        // address is left out and does not spoil the paste.
        urls->setUrls({QUrl::fromLocalFile(file), QUrl("https://example.invalid/x")});
        // The clipboard takes ownership of the mime data, which is why it is made with new and
        // never deleted here.
        cb->setMimeData(urls);
        QVERIFY(c.requestPaste());
        QCOMPARE(posted.last().value("title").toString(), QString("pasteFiles"));
        QCOMPARE(posted.last().value("content").toStringList(), QStringList{file});

        cb->clear();
        const int before = posted.size();
        // With nothing on the clipboard the request returns false and posts nothing, not even an
        // empty text.
        QVERIFY(!c.requestPaste());
        QCOMPARE(posted.size(), before);
    }

    // One rule for every pasted kind: a text longer than the paste limit
    // and a picture the board would not read are refused at once with a
    // toast that says why, nothing decoded; what fits is pasted, a picture
    // as the bytes it came as, written off the screen's thread.
    void pasteBounds_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("toast");
        const QByteArray mb(1024 * 1024, 'a');
        QTest::newRow("5 MB of text") << QByteArray("text/plain") << mb.repeated(5) << "" << "文本太长";
        QTest::newRow("50 MB of text") << QByteArray("text/plain") << mb.repeated(50) << "" << "文本太长";
        QTest::newRow("text at the limit") << QByteArray("text/plain")
                                           << QByteArray(LmMainController::DefaultMaxPasteChars, 'a') << "pasteText" << "";
        // The HTML is far over the limit but its plain text is short, so the paste falls back to
        // the text and is not refused.
        QTest::newRow("5 MB of HTML, short text") << QByteArray("text/html") << "<p>" + mb.repeated(5) + "</p>"
                                                  << "pasteText" << "";
        // 20000 x 20000 is 400 million pixels. These bytes come from a helper that makes a PNG
        // header, so the refusal has to rest on the size the header states.
        QTest::newRow("400 megapixels") << QByteArray("image/png") << LmHostileInput::pngHeader(20000, 20000) << ""
                                        << "图片未粘贴";
        QTest::newRow("100 megapixels") << QByteArray("image/png") << LmHostileInput::blackPng(10000, 10000) << ""
                                        << "图片未粘贴";
        QTest::newRow("not a picture") << QByteArray("image/png") << QByteArray("garbage") << "" << "图片未粘贴";
        const QByteArray ordinary = ordinaryPng();
        QTest::newRow("800 x 600 PNG") << QByteArray("image/png") << ordinary << "pasteFiles" << "";
        QTest::newRow("800 x 600 picture, decoded") << QByteArray("application/x-qt-image") << ordinary
                                                    << "pasteFiles" << "";
        // The bytes here are not a picture but a mark for the test, which then builds one of 17000
        // x 2 pixels. That is only 34000 pixels, so the picture is refused for its width and not
        // for its area.
        QTest::newRow("decoded, too wide") << QByteArray("application/x-qt-image") << QByteArray("17000") << ""
                                           << "图片未粘贴";
    }

    void pasteBounds()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, toast);
        LmMainController c;
        QList<QVariantMap> posted;
        recordPastes(c, &posted);
        auto* mime = new QMimeData;
        if (format == "application/x-qt-image") {
            QImage picture = bytes == "17000" ? QImage(17000, 2, QImage::Format_RGB32) : QImage::fromData(bytes);
            picture.fill(Qt::darkCyan);
            // Image data set this way is already decoded: there are no original bytes to keep. For
            // this format the written file is therefore only checked for its size, and only a PNG
            // is compared byte for byte.
            mime->setImageData(picture);
        } else if (format == "text/html") {
            mime->setHtml(QString::fromLatin1(bytes));
            mime->setText(QStringLiteral("short"));
        } else {
            mime->setData(QString::fromLatin1(format), bytes);
        }
        QApplication::clipboard()->setMimeData(mime);
        // An empty toast first, so that any text found after the paste was put there by the paste.
        c.showToast(QString());
        LmCpuTimer cpu;
        const bool accepted = c.requestPaste();
        // Only requestPaste() itself is measured, before any waiting. Even for 50 MB of text or
        // 400 million pixels it has to return quickly, since the screen stands still as long as it
        // runs.
        QVERIFY2(cpu.elapsedMs() < 1000, qPrintable(QString::number(cpu.elapsedMs())));
        QCOMPARE(accepted, !title.isEmpty());
        // An accepted picture is posted only after its file has been written on another thread, so
        // the post may come well after the call has returned.
        if (!title.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(posted.size(), 1, 5000);
        // A little more time after the first post, so that a second one, or one after a refusal,
        // would still be seen by the count below.
        QTest::qWait(50);
        QCOMPARE(posted.size(), title.isEmpty() ? 0 : 1);
        QVERIFY2(toast.isEmpty() ? c.lastToastText().isEmpty() : c.lastToastText().contains(toast),
                 qPrintable(c.lastToastText()));
        if (title.isEmpty())
            return;
        QCOMPARE(posted.first().value("title").toString(), title);
        if (title == QLatin1String("pasteText")) {
            const QString text = posted.first().value("content").toString();
            QVERIFY(text.size() <= LmMainController::DefaultMaxPasteChars);
        } else {
            const QStringList files = posted.first().value("content").toStringList();
            QCOMPARE(files.size(), 1);
            const QImage written(files.first());
            QCOMPARE(written.size(), QSize(800, 600));
            if (format == "image/png")
            {
                QFile kept(files.first());
                QVERIFY(kept.open(QIODevice::ReadOnly));
                // Equal bytes show that the picture was not decoded and encoded again on its way
                // to the file.
                QCOMPARE(kept.readAll(), bytes); // kept as it came
            }
        }
        QApplication::clipboard()->clear();
    }

    // The clipboard offers a picture in several formats: the one a page
    // takes is chosen in a set order and kept as it came; a picture only in
    // another format is decoded off the screen's thread (within the same
    // header-first bounds) and written as PNG; what cannot be read is told.
    void pastedPictureFormats_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("keptAs");
        QTest::addColumn<QString>("toast");
        const QString ppm = QStringLiteral("image/x-portable-pixmap"), xpm = QStringLiteral("image/x-xpixmap");
        const QString png = QStringLiteral("image/png"), jpeg = QStringLiteral("image/jpeg"),
                      bmp = QStringLiteral("image/bmp");
        // The preferred format is offered second in these three rows. Taking simply the first one
        // on the clipboard would hand over a kind of file the page does not accept, or lose the
        // original bytes.
        QTest::newRow("ppm before png") << QStringList{ppm, png} << png << "";
        QTest::newRow("xpm before jpeg") << QStringList{xpm, jpeg} << jpeg << "";
        QTest::newRow("bmp before png") << QStringList{bmp, png} << png << "";
        QTest::newRow("ppm only") << QStringList{ppm} << QString() << "";
        QTest::newRow("xpm only") << QStringList{xpm} << QString() << "";
        // The word after the space is not part of the format. It tells the test to spoil the
        // bytes: "huge" states a far too large size, "cut" keeps only the beginning.
        QTest::newRow("ppm, 400 megapixels") << QStringList{ppm + QStringLiteral(" huge")} << QString() << "图片未粘贴";
        QTest::newRow("ppm, unreadable body") << QStringList{ppm + QStringLiteral(" cut")} << QString() << "图片未粘贴";
    }

    void pastedPictureFormats()
    {
        QFETCH(QStringList, formats);
        QFETCH(QString, keptAs);
        QFETCH(QString, toast);
        LmMainController c;
        QList<QVariantMap> posted;
        recordPastes(c, &posted);
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QMimeDatabase types;
        QHash<QString, QByteArray> offered;
        auto* mime = new QMimeData;
        for (const QString& entry : formats) {
            // Splits an entry at the first space. "image/x-portable-pixmap huge" gives the format
            // before it and "huge" after it; an entry without a space gives an empty variant.
            const QString format = entry.section(QLatin1Char(' '), 0, 0);
            const QString variant = entry.section(QLatin1Char(' '), 1);
            QByteArray bytes;
            if (variant == QLatin1String("huge")) {
                // The header promises 20000 x 20000 pixels with three bytes each, 1.2 billion
                // bytes, but only 1024 follow. A reader that made room for the picture before
                // checking the size would ask for all of that memory.
                bytes = "P6\n20000 20000\n255\n" + QByteArray(1024, '\0');
            } else {
                QBuffer out(&bytes);
                out.open(QIODevice::WriteOnly);
                // The usual suffix of the type, such as "ppm" or "xpm", also serves as the name of
                // the format for QImage.
                QVERIFY(picture.save(&out, types.mimeTypeForName(format).preferredSuffix().toLatin1().constData()));
                // 64 bytes still hold the whole header of the 800 x 600 pixmap, but hardly any
                // pixels. The size check passes and only the decoding itself can fail, which has
                // to be told as well.
                if (variant == QLatin1String("cut"))
                    bytes.truncate(64);
            }
            offered.insert(format, bytes);
            mime->setData(format, bytes);
        }
        QApplication::clipboard()->setMimeData(mime);
        c.showToast(QString());
        LmCpuTimer cpu;
        const bool accepted = c.requestPaste();
        QVERIFY2(cpu.elapsedMs() < 1000, qPrintable(QString::number(cpu.elapsedMs())));
        // Either a post or a toast ends the wait. A picture that must be decoded first may turn
        // out unreadable only after requestPaste() has returned, so for the refused rows the toast
        // counts and not the return value.
        QTRY_VERIFY_WITH_TIMEOUT(!posted.isEmpty() || !c.lastToastText().isEmpty(), 5000);
        if (!toast.isEmpty()) {
            QVERIFY2(c.lastToastText().contains(toast), qPrintable(c.lastToastText()));
            QVERIFY(posted.isEmpty());
            QApplication::clipboard()->clear();
            return;
        }
        QVERIFY(accepted);
        QVERIFY2(c.lastToastText().isEmpty(), qPrintable(c.lastToastText()));
        QCOMPARE(posted.size(), 1);
        const QStringList files = posted.first().value("content").toStringList();
        QCOMPARE(files.size(), 1);
        // A name the page takes.
        const QString suffix = QFileInfo(files.first()).suffix().toLower();
        QVERIFY2(QStringList({"png", "jpg", "jpeg", "bmp", "svg"}).contains(suffix), qPrintable(files.first()));
        QFile kept(files.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray written = kept.readAll();
        if (!keptAs.isEmpty()) {
            QCOMPARE(written, offered.value(keptAs)); // kept as it came
        } else {
            QCOMPARE(suffix, QStringLiteral("png"));
            // The suffix alone proves nothing about the content. The signature, the size and one
            // pixel show that the file really is a PNG of the picture that was offered.
            QVERIFY(written.startsWith("\x89PNG"));
            const QImage back = QImage::fromData(written, "PNG");
            QCOMPARE(back.size(), QSize(800, 600));
            QCOMPARE(back.pixelColor(10, 10), QColor(Qt::darkCyan));
        }
        QApplication::clipboard()->clear();
    }

    // A pasted picture whose file the disk does not take whole is not
    // pasted: no cut-short file goes to the page, and the teacher is told.
    void pastedPictureOnAFullDisk()
    {
        LmMainController c;
        QList<QVariantMap> posted;
        recordPastes(c, &posted);
        const QByteArray png = ordinaryPng();
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/png"), png);
        QApplication::clipboard()->setMimeData(mime);
        c.showToast(QString());
        {
            // Half the size of the picture lets the file be opened and begun but not finished,
            // which is how a full disk shows itself. The block keeps the limit away from what is
            // written after it.
            LmFileSizeLimit full(png.size() / 2);
            QVERIFY(full.isSet());
            // The request is accepted because the picture itself is fine. The failure comes later,
            // during the write, so the wait for the toast has to stay inside the block where the
            // limit holds.
            QVERIFY(c.requestPaste());
            QTRY_VERIFY_WITH_TIMEOUT(!posted.isEmpty() || !c.lastToastText().isEmpty(), 5000);
        }
        QVERIFY2(posted.isEmpty(), qPrintable(posted.value(0).value("content").toStringList().join(' ')));
        QVERIFY2(c.lastToastText().contains(QString::fromUtf8("图片未粘贴")), qPrintable(c.lastToastText()));
        QApplication::clipboard()->clear();
    }

    // The limit of a pasted text is a setting.
    void pasteLimitIsASetting()
    {
        LmMainController c;
        QCOMPARE(c.pasteCharLimit(), LmMainController::DefaultMaxPasteChars);
        // Set on a controller that is already running, so the limit has to be looked up at the
        // paste and not once at the start. The first text has 11 characters and is refused, the
        // second has exactly 10 and passes: the limit itself is still allowed.
        c.setSettings(QStringLiteral("paste"), QStringLiteral("maxTextChars"), 10);
        QList<QVariantMap> posted;
        c.setEventPoster([&posted](const QString&, const QVariantMap& props) {
            posted.append(props);
            return true;
        });
        QApplication::clipboard()->setText(QStringLiteral("eleven char"));
        QVERIFY(!c.requestPaste());
        QApplication::clipboard()->setText(QStringLiteral("ten chars!"));
        QVERIFY(c.requestPaste());
        QCOMPARE(posted.size(), 1);
        // The setting is stored in the shared file, where a limit of 10 would reach the
        // controllers of later tests and of the next run.
        c.removeSettings(QStringLiteral("paste"), QStringLiteral("maxTextChars"));
        QApplication::clipboard()->clear();
    }

    void insertResourceWithoutService()
    {
        LmMainController c;
        c.setDocumentId("res-doc", QString());
        const QString src = data() + "/incoming/photo.JPG";
        QVERIFY(writeFile(src, "picture bytes"));
        // The copy is named after the MD5 of its content, with the suffix of the source in its
        // original case, here ".JPG". The same picture inserted twice thus gets the same name.
        const QString md5 = QCryptographicHash::hash("picture bytes", QCryptographicHash::Md5).toHex();
        QStringList got;
        c.insertResource(src, [&got](const QString& f, const QString& n) { got << f << n; });
        QCOMPARE(got, (QStringList{src, md5 + ".JPG"}));
        QVERIFY(QFile::exists(c.getResourceDirPath() + "/" + md5 + ".JPG"));
        got.clear();
        // A source that does not exist still gets its callback, with its own path in both places,
        // so a caller waiting for the answer is not left hanging.
        c.insertResource(data() + "/nothing.png", [&got](const QString& f, const QString& n) { got << f << n; });
        QCOMPARE(got, (QStringList{data() + "/nothing.png", data() + "/nothing.png"}));

        // With a resource service the controller hands the call on.
        QStringList handed;
        const LmMainController::HookId id =
            c.addResourceInserter([&handed](const QString& f, LmMainController::ResourceDone done) {
                // The inserter has to call done itself. The controller passes on the name it
                // gives, "by-service.png", and makes none of its own.
                handed << f;
                done(f, "by-service.png");
            });
        QVERIFY(id != 0);
        got.clear();
        c.insertResource(src, [&got](const QString& f, const QString& n) { got << f << n; });
        QCOMPARE(handed, QStringList{src});
        QCOMPARE(got, (QStringList{src, "by-service.png"}));
    }

    // Plug-ins add inserters and take their own away again: the one added
    // last copies, and taking one away leaves the others in place.
    void resourceInsertersStack_data()
    {
        QTest::addColumn<QStringList>("removed"); // of the inserters "a", "b", "c", added in this order
        QTest::addColumn<QString>("expected");    // empty: the controller copies itself
        QTest::newRow("all there") << QStringList() << "c";
        QTest::newRow("the last one gone") << QStringList{"c"} << "b";
        QTest::newRow("an earlier one gone") << QStringList{"a"} << "c";
        // With c and a taken away only b is left. The order of removal differs from the order of
        // adding, so an inserter has to be found by its id and not by its place.
        QTest::newRow("removed out of order") << QStringList{"c", "a"} << "b";
        QTest::newRow("all gone") << QStringList{"b", "a", "c"} << QString();
    }

    void resourceInsertersStack()
    {
        QFETCH(QStringList, removed);
        QFETCH(QString, expected);
        LmMainController c;
        c.setDocumentId("res-hooks", QString());
        const QString src = data() + "/incoming/hooks.png";
        QVERIFY(writeFile(src, "hook bytes"));
        QString usedBy;
        QHash<QString, LmMainController::HookId> ids;
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            // name is captured by value because it ends with each pass of the loop, while usedBy
            // is a reference so that the test sees which inserter was called.
            ids.insert(name, c.addResourceInserter([&usedBy, name](const QString& f, LmMainController::ResourceDone done) {
                               usedBy = name;
                               done(f, name + ".png");
                           }));
        }
        // A set drops duplicates, so a size of 3 shows that the three ids differ. Otherwise one
        // plug-in could take away the inserter of another.
        QCOMPARE(QSet<LmMainController::HookId>(ids.cbegin(), ids.cend()).size(), 3);
        for (const QString& name : removed)
            c.removeResourceInserter(ids.value(name));
        c.removeResourceInserter(12345); // unknown: nothing happens
        QString named;
        c.insertResource(src, [&named](const QString&, const QString& n) { named = n; });
        // When no inserter is left, usedBy stays empty, and the name is then the MD5 of the
        // content, as with a controller that never had one.
        QCOMPARE(usedBy, expected);
        if (expected.isEmpty())
            QCOMPARE(named, QString(QCryptographicHash::hash("hook bytes", QCryptographicHash::Md5).toHex() + ".png"));
        else
            QCOMPARE(named, expected + ".png");
    }

    // A lesson folder written for a board started before the write ended:
    // the board reads it only once the write is over, and never one its
    // writer failed or left unfinished.
    void folderWriteHandOver_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("readable");
        QTest::newRow("no write") << "none" << true;
        QTest::newRow("written whole") << "whole" << true;
        QTest::newRow("write failed") << "failed" << false;
        QTest::newRow("writer ended first") << "gone" << false;
        QTest::newRow("written while the board waits") << "later" << true;
        QTest::newRow("never ends") << "stuck" << false;
    }
    void folderWriteHandOver()
    {
        QFETCH(QString, writer);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("lesson"));
        QVERIFY(QDir().mkpath(folder));
        // The mark carries the name of the folder with an ending added, so it lies next to the
        // folder and needs no entry inside it.
        const QString mark = folder + QStringLiteral(".writing");
        std::thread ending;
        if (writer != QLatin1String("none"))
            QVERIFY(LmBoardProcesses::beginFolderWrite(folder));
        // The mark is beside the folder: no file of the lesson.
        QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        if (writer == QLatin1String("whole"))
            LmBoardProcesses::endFolderWrite(folder, true);
        else if (writer == QLatin1String("failed"))
            LmBoardProcesses::endFolderWrite(folder, false);
        else if (writer == QLatin1String("gone")) {
            // Yields the id of a process that has ended and been collected. Written into the mark
            // in place of the id of this process, it looks as if the writer had died halfway, and
            // the folder must not be read.
            const pid_t child = ::fork();
            if (child == 0)
                ::_exit(0);
            QVERIFY(child > 0 && ::waitpid(child, nullptr, 0) == child);
            QFile f(mark);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray::number(child)) > 0);
        } else if (writer == QLatin1String("later")) {
            // Ends the write after about 80 ms, well within the 400 ms the board is willing to
            // wait. The thread has its own copy of the folder path and does not touch the locals
            // of the test.
            ending = std::thread([folder] {
                std::this_thread::sleep_for(std::chrono::milliseconds(80));
                LmBoardProcesses::endFolderWrite(folder, true);
            });
        }
        QElapsedTimer waited;
        waited.start();
        // In the "stuck" row the mark stays as beginFolderWrite() left it and this process, the
        // writer, is still alive. Nothing but the time limit can end the wait there, and the
        // answer is then no.
        QCOMPARE(LmBoardProcesses::waitForFolderWrite(folder, 400), readable);
        if (ending.joinable())
            ending.join();
        // The thread starts its 80 ms a moment before the clock here starts, so slightly less may
        // be measured. The 70 leaves room for that and still shows that the board did wait.
        if (writer == QLatin1String("later"))
            QVERIFY2(waited.elapsed() >= 70, qPrintable(QString::number(waited.elapsed())));
        if (writer == QLatin1String("stuck"))
            QVERIFY(waited.elapsed() >= 400);
        // A failed write is said once; the next teach marks the folder anew.
        if (writer == QLatin1String("failed"))
            QVERIFY(!QFileInfo::exists(mark));
        QFile::remove(mark);
    }

    void handOverBetweenProcesses()
    {
        // Each controller stands for one process; they share one channel.
        LmQtROController busTab(runtimeChannel("handover")), busPrepare(runtimeChannel("handover")),
            busClassing(runtimeChannel("handover"));
        LmMainController tab, prepare, classing;
        tab.setScenarioType(LmScenarioTab);
        prepare.setScenarioType(LmScenarioPrepare);
        classing.setScenarioType(LmScenarioClassing);
        tab.setMessageChannel(&busTab);
        prepare.setMessageChannel(&busPrepare);
        classing.setMessageChannel(&busClassing);
        QVERIFY(busTab.start() && busPrepare.start() && busClassing.start());

        QSignalSpy account(&tab, &LmMainController::sigSwitchAccount);
        QSignalSpy classingAccount(&classing, &LmMainController::sigSwitchAccount);
        QSignalSpy newDoc(&tab, &LmMainController::sigOpenNewDoc);
        QSignalSpy wakeTab(&tab, &LmMainController::sigWakeUp);
        QSignalSpy wakeClassing(&classing, &LmMainController::sigWakeUp);
        QSignalSpy check(&tab, &LmMainController::sigCheckDocVersion);

        // The false sends the request over the channel to the tab process. With true, further
        // down, it stays within the sending controller.
        prepare.switchAccount("13800000000", "secret", false);
        QTRY_COMPARE(account.count(), 1);
        QCOMPARE(account.at(0).at(0).toString(), QString("13800000000"));
        QCOMPARE(account.at(0).at(1).toString(), QString("secret"));
        QCOMPARE(account.at(0).at(2).toBool(), false);

        prepare.notifyOpenNewDoc();
        QTRY_COMPARE(newDoc.count(), 1);
        prepare.wakeWhiteBoard(true);
        // Waking is meant for the other boards alike, so both the tab and the classing controller
        // report it, unlike the requests before it.
        QTRY_COMPARE(wakeTab.count(), 1);
        QTRY_COMPARE(wakeClassing.count(), 1);
        // The tab process checks the file and tells its user why it is refused.
        int tips = 0;
        // Counts the dialogs shown and answers them, so that the tab controller can go on after
        // telling its user why the file is refused.
        LmDialogHelper::setAnswerProvider([&tips](QDialog*) {
            ++tips;
            return 1;
        });
        prepare.notifyCheckDocVersion(QJsonObject{{"file", data() + "/x.lmba"}});
        QTRY_COMPARE(check.count(), 1);
        QCOMPARE(tips, 1);
        QCOMPARE(check.at(0).at(0).toJsonObject().value("file").toString(), data() + "/x.lmba");
        // That something did not arrive can only be seen after waiting for it. The pause gives a
        // wrongly delivered request time to show up before the count is compared with 0.
        QTest::qWait(50);
        QCOMPARE(classingAccount.count(), 0); // tab-only requests pass the classing process by

        // Local forms do not travel.
        QSignalSpy local(&prepare, &LmMainController::sigSwitchAccount);
        QSignalSpy login(&prepare, &LmMainController::sigAutoLogin);
        prepare.switchAccount("u", "p", true);
        prepare.autoLogin("u", "p");
        QCOMPARE(local.count(), 1);
        QCOMPARE(local.at(0).at(2).toBool(), true);
        QCOMPARE(login.count(), 1);
        QTest::qWait(50);
        QCOMPARE(account.count(), 1);

        // Other messages on the channel are no controller business.
        busPrepare.sendMsg(LmQtROController::MsgContext{-1, -10, 10, QJsonObject{{"file", "x"}}});
        QTest::qWait(50);
        QCOMPARE(wakeTab.count(), 1);
    }

    // A language picked in one process reaches the board's other processes
    // over the channel at once: each swaps its own catalogues and its
    // plug-ins', once, and the sender is not told its own switch again.
    void languageSwitchReachesOtherProcesses()
    {
        LmQtROController busTab(runtimeChannel("language")), busPrepare(runtimeChannel("language"));
        LmMainController tab, prepare;
        tab.setScenarioType(LmScenarioTab);
        prepare.setScenarioType(LmScenarioPrepare);
        tab.setMessageChannel(&busTab);
        prepare.setMessageChannel(&busPrepare);
        QVERIFY(busTab.start() && busPrepare.start());
        // A switch sent before the two ends are connected would reach nobody, so the test waits
        // until the first one knows its peer.
        QTRY_COMPARE(busTab.peerCount(), 1); // the first relays
        RecordingIface tabPlugin, preparePlugin;
        tab.addCoreInterface(&tabPlugin);
        prepare.addCoreInterface(&preparePlugin);
        tab.installOwnTranslators("CN");
        prepare.installOwnTranslators("CN");
        QSignalSpy switched(&prepare, &LmMainController::sigLanguageSwitched);

        tab.switchLanguage("CN", "EN");
        // The plug-in of the other process is told the same pair of languages as if the switch had
        // been made there.
        QTRY_COMPARE(preparePlugin.calls, QStringList{"CN>EN"});
        QCOMPARE(prepare.language(), QString("EN"));
        QCOMPARE(switched.count(), 1);
        QVERIFY(prepare.installedTranslators().contains(":/trans/LmController_EN"));
        QVERIFY(!prepare.installedTranslators().contains(":/trans/LmController_CN"));
        // Time for an echo to arrive. If prepare passed the switch on again, tab would switch a
        // second time and its plug-in would have two entries.
        QTest::qWait(100);
        QCOMPARE(tabPlugin.calls, QStringList{"CN>EN"});

        // Back, from the other process.
        prepare.switchLanguage("EN", "CN");
        QTRY_COMPARE(tabPlugin.calls, (QStringList{"CN>EN", "EN>CN"}));
        QCOMPARE(tab.language(), QString("CN"));
        QVERIFY(tab.installedTranslators().contains(":/trans/LmController_CN"));
        QVERIFY(!tab.installedTranslators().contains(":/trans/LmController_EN"));
        QTest::qWait(100);
        QCOMPARE(preparePlugin.calls, (QStringList{"CN>EN", "EN>CN"}));

        // A message naming the language a process speaks already, or none,
        // changes nothing.
        busTab.sendMsg(LmQtROController::MsgContext{-1, -20, 6, QJsonObject{{"from", "EN"}, {"to", "CN"}}});
        busTab.sendMsg(LmQtROController::MsgContext{-1, -20, 6, QJsonObject{{"from", "CN"}}});
        // One the board has no catalogue of is refused: the texts stay.
        busTab.sendMsg(LmQtROController::MsgContext{-1, -20, 6, QJsonObject{{"from", "CN"}, {"to", "../XX"}}});
        QTest::qWait(100);
        QCOMPARE(preparePlugin.calls.size(), 2);
        QCOMPARE(prepare.language(), QString("CN"));
        QVERIFY(prepare.installedTranslators().contains(":/trans/LmController_CN"));
    }

    // A lesson handed to a teaching board that still loads its plug-ins is
    // opened once loading is over, not before (its items need them all).
    void lessonHandedOverWhileLoadingWaits()
    {
        LmQtROController busPrepare(runtimeChannel("teach")), busClassing(runtimeChannel("teach"));
        LmMainController prepare, classing;
        prepare.setScenarioType(LmScenarioPrepare);
        classing.setScenarioType(LmScenarioClassing);
        prepare.setMessageChannel(&busPrepare);
        classing.setMessageChannel(&busClassing);
        QVERIFY(busPrepare.start() && busClassing.start());
        QTRY_COMPARE(busPrepare.peerCount(), 1); // the relay took the other end

        // No board document plug-in here: a lesson taken cannot be opened,
        // and the board says so.
        const QString refused = LmMainController::tr("The lesson cannot be opened on the teaching board.");
        busPrepare.sendMsg(LmQtROController::MsgContext{
            LmScenarioClassing, -20, 5, QJsonObject{{"folder", data() + "/no-lesson"}, {"page", 0}}});
        // Long enough for the message to have arrived. The refusal must not be shown yet, as that
        // would mean the lesson was tried while the plug-ins were still loading.
        QTest::qWait(300);
        QVERIFY(classing.lastToastText() != refused);
        // Tells the controller that loading is over. Only then is the waiting lesson tried, and
        // the toast proves that it had been kept and not dropped.
        classing.endAllPlugins();
        QTRY_COMPARE(classing.lastToastText(), refused);
    }

    void monitorNoticesTabEnd()
    {
        LmMainController tab, prepare;
        // The tab scenario has to be occupied before the monitor starts, since what is reported is
        // the end of a tab that was there.
        QVERIFY(tab.claimScenario(LmScenarioTab));
        prepare.setScenarioType(LmScenarioPrepare);
        QSignalSpy gone(&prepare, &LmMainController::sigTabProcessExited);
        prepare.startMonitor(true);
        QVERIFY(prepare.isMonitoring());
        // While the tab is still held, the monitor must stay quiet; a false alarm would appear
        // within this pause.
        QTest::qWait(100);
        QCOMPARE(gone.count(), 0);
        tab.releaseScenario();
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 5000);
        // The monitor stops by itself after the notice, so the end of one tab process is reported
        // once.
        QVERIFY(!prepare.isMonitoring());
    }

    void windowsAreNullBeforeInitUI()
    {
        LmMainController c;
        QVERIFY(!c.mainWidget());
        QVERIFY(!c.prepareMainWidget());
        QVERIFY(!c.tabMainWidget());
        QVERIFY(!c.getBoardTool());
        QVERIFY(!c.mainView());
        QVERIFY(!c.scenarioWindow());
        // Messages to the user work without a window too.
        c.showLmToast("no window yet");
        QCOMPARE(c.lastToastText(), QString("no window yet"));
        c.showLoading(true, "busy");
        QVERIFY(c.isLoadingShown());
        c.showLoading(false, QString());
        QVERIFY(!c.isLoadingShown());
    }

    void loginDialogGoesThroughTheAsker()
    {
        LmMainController c;
        // Without a login plug-in nobody can sign in: refused, and said so.
        QVERIFY(c.showLoginDialog() != 0);
        QVERIFY(!c.lastToastText().isEmpty());
        int asked = 0;
        // Answers 0 on the first call and 2 on every later one. The controller has to return both
        // unchanged and ask anew each time, without remembering that the first call succeeded.
        c.setLoginAsker([&asked] { return asked++ == 0 ? 0 : 2; });
        QCOMPARE(c.showLoginDialog(), 0);
        QCOMPARE(c.showLoginDialog(), 2);
        QCOMPARE(asked, 2);
    }
};

// Because widgets are in use, this makes a QApplication, which the clipboard and window tests
// need. The moc output is included after it because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestLmMainController)
#include "tst_lmmaincontroller.moc"
