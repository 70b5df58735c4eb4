// Packing a lesson: files compressed side by side give the archive a plain
// pack gives; a save after a few changes appends them to the earlier
// archive and keeps its unused bytes bounded; a save killed mid-way leaves
// the old lesson intact, and what it leaves behind goes with the next save
// or the next start.

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmFileSizeLimit.h"
#include "LmFileSystemUtils.h"
#include "LmImportImpl.h"
#include "LmLeftovers.h"
#include "LmParallelDeflate.h"
#include "LmZipDirectory.h"

#include "LmGraphicsScene.h"
#include "LmItem.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfileinfo.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

bool unzipTest(const QString& archive)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Blocks of 64 KiB: text that compresses and noise that does not, in turn.
QByteArray mixedBytes(qint64 size, quint32 seed)
{
    const int block = 65536;
    QByteArray text;
    while (text.size() < block)
        text += QByteArray("board page line ") + QByteArray::number(int(seed) + text.size() % 977) + '\n';
    QRandomGenerator rng(seed);
    QByteArray out(int(size), 'r');
    for (qint64 at = 0; at < size; at += block) {
        const int n = int(qMin<qint64>(block, size - at));
        if ((at / block) % 2 == 0)
            memcpy(out.data() + at, text.constData(), size_t(n));
        else
            rng.fillRange(reinterpret_cast<quint32*>(out.data() + at), n / 4);
    }
    return out;
}

QByteArray noise(qint64 size, quint32 seed)
{
    QByteArray out(int(size), 'n');
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(out.data()), int(size / 4));
    return out;
}

QStringList filesBelow(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// Every entry of the archive holds the bytes of the folder's file of its name,
// and the archive names every file of the folder.
bool archiveMatchesFolder(const QString& archive, const QString& folder)
{
    const QStringList names = LmDocFixture::entryNames(archive);
    if (names != filesBelow(folder))
        return false;
    for (const QString& name : names) {
        if (LmDocFixture::entryData(archive, name) != fileBytes(folder + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

QHash<QString, quint64> offsets(const QString& archive)
{
    QHash<QString, quint64> out;
    QFile f(archive);
    LmZipDirectory dir;
    if (f.open(QIODevice::ReadOnly) && dir.read(&f)) {
        for (const LmZipDirectory::Record& r : dir.records())
            out.insert(r.name, r.localOffset);
    }
    return out;
}

QStringList pendingBeside(const QString& target)
{
    const QFileInfo info(target);
    return QDir(info.absolutePath()).entryList({QLatin1Char('.') + info.fileName() + QStringLiteral(".*")},
                                               QDir::Files | QDir::Hidden);
}

// The child process: saves a lesson to its target and stops for good at
// one step of the next save, where the parent kills it. "entry" is the
// middle file of the pack, the others are the save's steps (setStepHook).
int runKilledSave(const QString& mode, const QString& step, const QString& target)
{
    LmGraphicsView* view = LmDocFixture::board();
    LmDocFixture::newDocument(2);
    const QString big = LmDocFixture::addResource(QStringLiteral("big.bin"), 4 * 1024 * 1024, 11);
    LmDocFixture::addRects(view->sceneList().at(0), 20, big, 1);
    const auto stop = []() {
        std::printf("WRITING\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    };
    // The copy for the next save starts as the first save ends.
    if (step == QLatin1String("copied ahead"))
        LmFileSystemUtils::setStepHook([stop](const char* reached) {
            if (qstrcmp(reached, "copied ahead") == 0)
                stop();
        });
    LmExportLmba writer;
    if (mode == QLatin1String("incremental")) {
        if (!writer.exportFile(target))
            return 2;
        std::printf("SAVED\n");
        std::fflush(stdout);
        LmDocFixture::addRects(view->sceneList().at(1), 3, QString(), 2);
    }
    if (step == QLatin1String("entry")) {
        LmFileSystemUtils::setEntryHook([stop](int index, int count) {
            if (index == count / 2)
                stop();
        });
    } else {
        const QByteArray wanted = step.toUtf8();
        LmFileSystemUtils::setStepHook([stop, wanted](const char* reached) {
            if (wanted == reached)
                stop();
        });
    }
    writer.exportFile(target);
    return 3;
}

} // namespace

class tst_LmbaPack : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_out;
    LmGraphicsView* m_view = nullptr;
    LmTestCoreInterface* m_iface = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(&m_iface);
        QVERIFY(m_view);
    }

    void cleanupTestCase()
    {
        LmParallelDeflate::setThreadCount(0);
        LmFileSystemUtils::setEntryHook({});
        LmDocFixture::tearDown();
    }

    void sideBySideCompressionGivesTheSameLesson_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        QTest::newRow("five threads") << 5;
    }

    void sideBySideCompressionGivesTheSameLesson()
    {
        QFETCH(int, threads);
        LmParallelDeflate::setThreadCount(threads);
        LmDocFixture::newDocument(3);
        const QString res = LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath"));
        // A file of several pieces, one of exactly one piece, an empty one, many small ones.
        const qint64 piece = LmParallelDeflate::pieceSize();
        QVERIFY(writeBytes(res + QStringLiteral("/big.bin"), mixedBytes(piece + 12345, 1)));
        QVERIFY(writeBytes(res + QStringLiteral("/piece.bin"), mixedBytes(piece, 2)));
        QVERIFY(writeBytes(res + QStringLiteral("/empty.bin"), QByteArray()));
        // Noise (a picture compressed already) over two pieces, and noise
        // followed by text, whose second piece deflates against the first.
        QVERIFY(writeBytes(res + QStringLiteral("/noise.bin"), noise(piece + 70001, 3)));
        QVERIFY(writeBytes(res + QStringLiteral("/noisetext.bin"), noise(piece, 4) + mixedBytes(300000, 5).left(65536).repeated(4)));
        for (int i = 0; i < 40; ++i)
            QVERIFY(writeBytes(res + QStringLiteral("/small%1.txt").arg(i), mixedBytes(100 + 997 * i, quint32(10 + i))));
        const QList<LmGraphicsScene*> pages = m_view->sceneList();
        LmDocFixture::addRects(pages.at(0), 30, QStringLiteral("big.bin"), 1);
        LmDocFixture::addRects(pages.at(1), 10, QStringLiteral("piece.bin"), 2);
        LmDocFixture::addRects(pages.at(2), 5, QStringLiteral("empty.bin"), 3);
        const QString file = m_out.filePath(QStringLiteral("side-%1.lmba").arg(threads));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(file));
        const QString folder = writer.docFolder();

        QVERIFY(unzipTest(file));
        QVERIFY(archiveMatchesFolder(file, folder));
        // Every entry deflated at the default level.
        QuaZip zip(file);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        const QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
        QCOMPARE(infos.size(), filesBelow(folder).size());
        for (const QuaZipFileInfo64& info : infos) {
            QCOMPARE(int(info.method), 8);
            QCOMPARE(info.flags & 0x6, 0);
            // Noise is stored, text is compressed.
            if (info.name.endsWith(QLatin1String("noise.bin")))
                QVERIFY(info.compressedSize > info.uncompressedSize);
            if (info.name.endsWith(QLatin1String("noisetext.bin")))
                QVERIFY(info.compressedSize < quint64(piece + 65536));
        }
        zip.close();

        // Reopened, the lesson is the one saved.
        QList<int> counts;
        QStringList ids;
        for (LmGraphicsScene* s : pages) {
            counts << m_iface->coreOf(s)->rects().size();
            ids << LmItem::uuidText(s->uuid());
        }
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));
        const QList<LmGraphicsScene*> reopened = m_view->sceneList();
        QCOMPARE(reopened.size(), 3);
        for (int i = 0; i < reopened.size(); ++i) {
            QCOMPARE(LmItem::uuidText(reopened.at(i)->uuid()), ids.at(i));
            QCOMPARE(m_iface->coreOf(reopened.at(i))->rects().size(), counts.at(i));
        }
        const QString opened = LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath"));
        QCOMPARE(fileBytes(opened + QStringLiteral("/big.bin")), fileBytes(res + QStringLiteral("/big.bin")));
        QCOMPARE(fileBytes(opened + QStringLiteral("/piece.bin")), fileBytes(res + QStringLiteral("/piece.bin")));
        QCOMPARE(fileBytes(opened + QStringLiteral("/noise.bin")), fileBytes(res + QStringLiteral("/noise.bin")));
        QCOMPARE(fileBytes(opened + QStringLiteral("/noisetext.bin")), fileBytes(res + QStringLiteral("/noisetext.bin")));
        QVERIFY(QFileInfo(opened + QStringLiteral("/empty.bin")).isFile());
        LmParallelDeflate::setThreadCount(0);
    }

    void saveAppendsWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a page rewritten") << "page";
        QTest::newRow("a resource added") << "add";
        QTest::newRow("a resource removed") << "remove";
        QTest::newRow("nothing") << "";
    }

    void saveAppendsWhatChanged()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("doc"));
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), QByteArray("<root/>")));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/a.xml"), mixedBytes(40000, 1)));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/b.xml"), mixedBytes(30000, 2)));
        QVERIFY(writeBytes(folder + QStringLiteral("/res/big.bin"), mixedBytes(6 * 1024 * 1024, 3)));
        QVERIFY(writeBytes(folder + QStringLiteral("/res/old.png"), mixedBytes(5000, 4)));
        const QString file = dir.filePath(QStringLiteral("lesson.lmba"));
        LmFileSystemUtils::PackRecord record;
        bool appended = true;
        QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test", &appended));
        QVERIFY(!appended);
        const QHash<QString, quint64> before = offsets(file);

        QTest::qWait(15);
        if (change == QLatin1String("page"))
            QVERIFY(writeBytes(folder + QStringLiteral("/sliders/a.xml"), mixedBytes(41000, 5)));
        else if (change == QLatin1String("add"))
            QVERIFY(writeBytes(folder + QStringLiteral("/res/new.png"), mixedBytes(7000, 6)));
        else if (change == QLatin1String("remove"))
            QVERIFY(QFile::remove(folder + QStringLiteral("/res/old.png")));
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), QByteArray("<root n=\"2\"/>")));
        QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test", &appended));
        QVERIFY(appended);
        QVERIFY(unzipTest(file));
        QVERIFY(archiveMatchesFolder(file, folder));
        // The big resource was not written again: it is where it was.
        const QHash<QString, quint64> after = offsets(file);
        QCOMPARE(after.value(QStringLiteral("res/big.bin")), before.value(QStringLiteral("res/big.bin")));
        QVERIFY(after.value(QStringLiteral("main.xml")) > before.value(QStringLiteral("res/big.bin")));
        // It unpacks as any archive from outside.
        QString error;
        QTemporaryDir unpacked;
        QVERIFY2(LmFileSystemUtils::extractArchive(file, unpacked.path(), &error), qPrintable(error));
    }

    // A save that runs out of disk fails and leaves the lesson as it was:
    // whole (the archive written anew) and incremental (the copy made, then
    // the changed page appended) alike.
    void fullDiskKeepsTheOldLesson_data()
    {
        QTest::addColumn<bool>("incremental");
        QTest::newRow("whole save") << false;
        QTest::newRow("incremental save") << true;
    }

    void fullDiskKeepsTheOldLesson()
    {
        QFETCH(bool, incremental);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("doc"));
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), QByteArray("<root/>")));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/a.xml"), mixedBytes(40000, 1)));
        QVERIFY(writeBytes(folder + QStringLiteral("/res/big.bin"), mixedBytes(3 * 1024 * 1024, 3)));
        const QString file = dir.filePath(QStringLiteral("lesson.lmba"));
        LmFileSystemUtils::PackRecord record;
        QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray before = saved.readAll();
        saved.close();
        if (!incremental)
            record.clear();
        QTest::qWait(15);
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/a.xml"), mixedBytes(41000, 5)));
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), QByteArray("<root n=\"2\"/>")));
        bool packed = true;
        {
            // Room for a copy of the lesson, not for what is added to it.
            LmFileSizeLimit full(incremental ? before.size() + 100 : before.size() / 2);
            QVERIFY(full.isSet());
            packed = LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test");
        }
        QVERIFY(!packed);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll() == before);
    }

    // After one page changed, a lesson small enough to compress again in
    // less time than its archive takes to copy is written whole; a large
    // one gets the page appended. Both give the same entries.
    void saveChoosesTheCheaperWay_data()
    {
        QTest::addColumn<int>("resourceBytes");
        QTest::addColumn<bool>("appends");
        QTest::newRow("a few small pages") << 0 << false;
        QTest::newRow("20 KB of pictures") << 20000 << false;
        QTest::newRow("8 MB of pictures") << 8 * 1024 * 1024 << true;
    }

    void saveChoosesTheCheaperWay()
    {
        QFETCH(int, resourceBytes);
        QFETCH(bool, appends);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("doc"));
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), QByteArray("<root/>")));
        for (int i = 0; i < 4; ++i)
            QVERIFY(writeBytes(folder + QStringLiteral("/sliders/p%1.xml").arg(i), mixedBytes(3000, quint32(i))));
        if (resourceBytes > 0)
            QVERIFY(writeBytes(folder + QStringLiteral("/res/pic.bin"), mixedBytes(resourceBytes, 9)));
        const QString file = dir.filePath(QStringLiteral("lesson.lmba"));
        LmFileSystemUtils::PackRecord record;
        QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test"));
        QTest::qWait(15);
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/p2.xml"), mixedBytes(3100, 42)));
        bool appended = !appends;
        QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test", &appended));
        QCOMPARE(appended, appends);
        QVERIFY(unzipTest(file));
        QVERIFY(archiveMatchesFolder(file, folder));
    }

    // The earlier archive's bytes copied while the folder is written: the
    // pack that follows uses the copy, gives the archive a pack without it
    // gives and leaves no file beside it; a copy of an archive replaced
    // since is not used; a small lesson is written whole over the pending
    // file of a copy that copied nothing.
    void copyMadeAhead_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("resourceBytes");
        QTest::addColumn<bool>("appends");
        QTest::newRow("used") << "use" << 8 * 1024 * 1024 << true;
        QTest::newRow("the archive replaced after the copy") << "replace" << 8 * 1024 * 1024 << true;
        QTest::newRow("a small lesson") << "use" << 0 << false;
    }

    void copyMadeAhead()
    {
        QFETCH(QString, how);
        QFETCH(int, resourceBytes);
        QFETCH(bool, appends);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("doc"));
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), QByteArray("<root/>")));
        for (int i = 0; i < 4; ++i)
            QVERIFY(writeBytes(folder + QStringLiteral("/sliders/p%1.xml").arg(i), mixedBytes(3000, quint32(i))));
        if (resourceBytes > 0)
            QVERIFY(writeBytes(folder + QStringLiteral("/res/pic.bin"), mixedBytes(resourceBytes, 9)));
        const QString file = dir.filePath(QStringLiteral("lesson.lmba"));
        LmFileSystemUtils::PackRecord record;
        QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test"));
        QTest::qWait(15);
        const std::shared_ptr<LmFileSystemUtils::PrefixCopy> ahead = LmFileSystemUtils::startPrefixCopy(file);
        QVERIFY(ahead);
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/p2.xml"), mixedBytes(3100, 42)));
        if (how == QLatin1String("replace")) {
            quint64 copied = 0;
            QVERIFY(LmFileSystemUtils::prefixCopied(ahead, &copied));
            // Another archive in its place, with other bytes before its
            // directory, made from the folder as it is now.
            QVERIFY(writeBytes(folder + QStringLiteral("/sliders/p0.xml"), mixedBytes(2000, 77)));
            LmFileSystemUtils::PackRecord fresh;
            QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, fresh, &record, "test"));
            QVERIFY(!LmFileSystemUtils::prefixCopied(ahead, &copied));
            QTest::qWait(15);
            QVERIFY(writeBytes(folder + QStringLiteral("/sliders/p3.xml"), mixedBytes(3200, 43)));
        }
        bool appended = !appends;
        QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test", &appended, ahead));
        QCOMPARE(appended, appends);
        QVERIFY(unzipTest(file));
        QVERIFY(archiveMatchesFolder(file, folder));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lesson.lmba")});
    }

    void unusedBytesStayBounded()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("doc"));
        QVERIFY(writeBytes(folder + QStringLiteral("/res/pic.bin"), mixedBytes(400000, 1)));
        const QString file = dir.filePath(QStringLiteral("lesson.lmba"));
        LmFileSystemUtils::PackRecord record;
        int appends = 0, rewrites = 0;
        for (int i = 0; i < 12; ++i) {
            QVERIFY(writeBytes(folder + QStringLiteral("/sliders/page.xml"), mixedBytes(120000, quint32(100 + i))));
            bool appended = false;
            QVERIFY(LmFileSystemUtils::packDocFolder(file, folder, nullptr, record, &record, "test", &appended));
            (appended ? appends : rewrites)++;
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            LmZipDirectory d;
            QVERIFY(d.read(&f));
            quint64 unused = 0;
            QVERIFY(d.unusedBytes(&f, &unused));
            QVERIFY2(unused * 4 <= d.directoryOffset(), qPrintable(QStringLiteral("%1 of %2").arg(unused).arg(d.directoryOffset())));
            QVERIFY(archiveMatchesFolder(file, folder));
        }
        QVERIFY(appends > 0);
        QVERIFY(rewrites > 1);
        QVERIFY(unzipTest(file));
    }

    // A save killed at each of its steps: until the new file has replaced
    // the lesson, the lesson is the old one, whole; from then on the new
    // one. What the save left beside it goes with the next save or start.
    void killedSaveKeepsTheOldLessonAndGoes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("cleanup");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("whole save, writing a file, next save") << "full" << "entry" << "save" << false;
        QTest::newRow("whole save, writing a file, next start") << "full" << "entry" << "start" << false;
        QTest::newRow("whole save, synced") << "full" << "synced" << "start" << false;
        QTest::newRow("whole save, renamed") << "full" << "renamed" << "save" << true;
        QTest::newRow("incremental save, copy made ahead") << "incremental" << "copied ahead" << "start" << false;
        QTest::newRow("incremental save, writing a file, next save") << "incremental" << "entry" << "save" << false;
        QTest::newRow("incremental save, writing a file, next start") << "incremental" << "entry" << "start" << false;
        QTest::newRow("incremental save, entries appended") << "incremental" << "entries appended" << "save" << false;
        QTest::newRow("incremental save, directory written") << "incremental" << "directory written" << "start" << false;
        QTest::newRow("incremental save, synced") << "incremental" << "synced" << "save" << false;
        QTest::newRow("incremental save, renamed") << "incremental" << "renamed" << "start" << true;
    }

    void killedSaveKeepsTheOldLessonAndGoes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, step);
        QFETCH(QString, cleanup);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("lesson.lmba"));
        // The lesson that is there before.
        LmDocFixture::newDocument(2);
        LmDocFixture::addRects(m_view->sceneList().at(0), 4, QString(), 1);
        {
            LmExportLmba writer;
            QVERIFY(writer.exportFile(target));
        }

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LM_TST_KILLED_SAVE"), mode + QLatin1Char('|') + step + QLatin1Char('|') + target);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        QByteArray said;
        QByteArray oldLesson = fileBytes(target);
        bool taken = false;
        while (!said.contains("WRITING") && child.state() == QProcess::Running) {
            child.waitForReadyRead(200);
            said += child.readAllStandardOutput();
            // The incremental save goes over the lesson the child saved first.
            if (mode == QLatin1String("incremental") && !taken && said.contains("SAVED")) {
                oldLesson = fileBytes(target);
                taken = true;
            }
        }
        QVERIFY2(said.contains("WRITING"), said.constData());
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));

        // The lesson is the one before the killed save or the new one, whole.
        const QByteArray now = fileBytes(target);
        QCOMPARE(now == oldLesson, !replaced);
        QVERIFY(unzipTest(target));
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(target, QString(), false));
        QCOMPARE(m_view->sceneCount(), 2);
        // Rectangles on the two pages: the parent's lesson, the child's
        // first save, the child's second.
        const int first = m_iface->coreOf(m_view->sceneList().at(0))->rects().size();
        const int second = m_iface->coreOf(m_view->sceneList().at(1))->rects().size();
        const bool incremental = mode == QLatin1String("incremental");
        QCOMPARE(first, incremental || replaced ? 20 : 4);
        QCOMPARE(second, incremental && replaced ? 3 : 0);
        // A save killed before its rename left its file; the next save or
        // start removes it.
        QCOMPARE(pendingBeside(target).size(), replaced ? 0 : 1);
        if (cleanup == QLatin1String("save")) {
            LmExportLmba writer;
            QVERIFY(writer.exportFile(dir.filePath(QStringLiteral("other.lmba"))));
        } else {
            LmLeftovers::removeStale();
        }
        QCOMPARE(pendingBeside(target), QStringList());
        QVERIFY(QDir(LmMainController::dataDir() + QStringLiteral("/saving")).entryList(QDir::Files).isEmpty());
    }

    // A save that writes its archive whole begins it before the pages: the
    // resources are packed while the pages are written, the rest after. A
    // resource that arrives meanwhile is in the archive, each file once; a
    // page that cannot be written fails the save and leaves the target as
    // it was, with nothing beside it, and the next save goes through. A
    // resource still being copied in is waited for and packed once in
    // place; what a copy cut short long ago left is neither waited for nor
    // packed.
    void wholeSaveBegunBeforeThePages_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << "";
        QTest::newRow("a resource arrives") << "resource";
        QTest::newRow("a resource is being copied in") << "copying";
        QTest::newRow("a copy cut short long ago") << "stale copy";
        QTest::newRow("a page cannot be written") << "page";
    }

    void wholeSaveBegunBeforeThePages()
    {
        QFETCH(QString, meanwhile);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("lesson.lmba"));
        QVERIFY(writeBytes(target, QByteArray("the lesson before")));
        LmDocFixture::newDocument(3);
        const QString big = LmDocFixture::addResource(QStringLiteral("big.bin"), 6 * 1024 * 1024, 21);
        const QString small = LmDocFixture::addResource(QStringLiteral("small.bin"), 9000, 22);
        LmDocFixture::addRects(m_view->sceneList().at(0), 30, big, 1);
        LmDocFixture::addRects(m_view->sceneList().at(1), 30, small, 2);
        const QString folder = LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
        const QString res = LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath"));
        const QString late = res + QStringLiteral("/late.bin");
        std::atomic_bool arrived(false);
        if (meanwhile == QLatin1String("resource")) {
            // Before the first resource is written: the resources are listed.
            LmFileSystemUtils::setEntryHook([&](int, int) {
                if (!arrived.exchange(true))
                    writeBytes(late, mixedBytes(20000, 23));
            });
        }
        const QString blocked = folder + QStringLiteral("/sliders/")
            + LmItem::uuidText(m_view->sceneList().at(2)->uuid()) + QStringLiteral(".xml");
        if (meanwhile == QLatin1String("page"))
            QVERIFY(QDir().mkpath(blocked));
        const QString partial = LmFileSystemUtils::partialCopyName(late);
        std::thread copier;
        if (meanwhile == QLatin1String("copying") || meanwhile == QLatin1String("stale copy")) {
            QVERIFY(LmFileSystemUtils::isPartialCopy(QFileInfo(partial).fileName()));
            QVERIFY(writeBytes(partial, mixedBytes(20000, 24)));
        }
        if (meanwhile == QLatin1String("copying")) {
            copier = std::thread([partial, late]() {
                QThread::msleep(300);
                QFile::rename(partial, late);
            });
        } else if (meanwhile == QLatin1String("stale copy")) {
            QFile stale(partial);
            QVERIFY(stale.open(QIODevice::ReadWrite));
            QVERIFY(stale.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        QElapsedTimer clock;
        clock.start();
        auto writer = std::make_unique<LmExportLmba>();
        const bool saved = writer->exportFile(target);
        const qint64 took = clock.elapsed();
        // The copy of the archive kept for the writer's next save stands
        // beside it while the writer lives; it goes with the writer.
        writer.reset();
        if (copier.joinable())
            copier.join();
        LmFileSystemUtils::setEntryHook({});
        for (const QString& name : LmDocFixture::entryNames(target))
            QVERIFY2(!name.contains(QLatin1String(".part-")), qPrintable(name));
        if (meanwhile == QLatin1String("copying"))
            QVERIFY(LmDocFixture::entryNames(target).contains(QStringLiteral("res/late.bin")));
        if (meanwhile == QLatin1String("stale copy")) {
            QVERIFY2(took < 5000, qPrintable(QString::number(took)));
            QVERIFY(!LmDocFixture::entryNames(target).contains(QStringLiteral("res/late.bin")));
            QVERIFY(QFile::remove(partial));
        }
        QCOMPARE(pendingBeside(target), QStringList());
        QVERIFY(QDir(LmMainController::dataDir() + QStringLiteral("/saving")).entryList(QDir::Files).isEmpty());
        if (meanwhile == QLatin1String("page")) {
            QVERIFY(!saved);
            QCOMPARE(fileBytes(target), QByteArray("the lesson before"));
            QVERIFY(QDir(blocked).removeRecursively());
            QVERIFY(LmExportLmba().exportFile(target));
        } else {
            QVERIFY(saved);
        }
        QVERIFY(unzipTest(target));
        QVERIFY(archiveMatchesFolder(target, folder));
        if (meanwhile == QLatin1String("resource")) {
            QVERIFY(arrived.load());
            QVERIFY(LmDocFixture::entryNames(target).contains(QStringLiteral("res/late.bin")));
        }
        // Reopened whole.
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(target, QString(), false));
        QCOMPARE(m_view->sceneCount(), 3);
        QCOMPARE(m_iface->coreOf(m_view->sceneList().at(0))->rects().size(), 30);
        QCOMPARE(m_iface->coreOf(m_view->sceneList().at(1))->rects().size(), 30);
        QCOMPARE(fileBytes(LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath")) + QStringLiteral("/big.bin")),
                 fileBytes(res + QStringLiteral("/big.bin")));
    }

    // The entry made beside a file as it was written is what a pack takes
    // while the file is unchanged (the same bytes as packing the file); a
    // file changed since is read again.
    void entryMadeAsTheFileWasWritten_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("file as written") << false;
        QTest::newRow("file changed since") << true;
    }

    void entryMadeAsTheFileWasWritten()
    {
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("doc"));
        const QByteArray page = mixedBytes(300000, 31);
        const QByteArray picture = noise(30000, 32);
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), QByteArray("<root/>")));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/a.xml"), page));
        QVERIFY(writeBytes(folder + QStringLiteral("/thumbnail/a.png"), picture));
        const QString plain = dir.filePath(QStringLiteral("plain.lmba"));
        LmFileSystemUtils::PackRecord record;
        QVERIFY(LmFileSystemUtils::packDocFolder(plain, folder, nullptr, LmFileSystemUtils::PackRecord(), &record,
                                                 "test"));
        LmFileSystemUtils::keepWrittenEntry(folder + QStringLiteral("/sliders/a.xml"), page);
        LmFileSystemUtils::keepWrittenEntry(folder + QStringLiteral("/thumbnail/a.png"), picture);
        if (changed) {
            QTest::qWait(15);
            QVERIFY(writeBytes(folder + QStringLiteral("/sliders/a.xml"), mixedBytes(300000, 33)));
        }
        const QString kept = dir.filePath(QStringLiteral("kept.lmba"));
        QVERIFY(LmFileSystemUtils::packDocFolder(kept, folder, nullptr, LmFileSystemUtils::PackRecord(), &record,
                                                 "test"));
        QVERIFY(unzipTest(kept));
        QVERIFY(archiveMatchesFolder(kept, folder));
        // Taken once.
        QVERIFY(!LmFileSystemUtils::takeWrittenEntry(folder + QStringLiteral("/thumbnail/a.png")));
        // The same archive, byte for byte, as one packed from the files.
        if (!changed)
            QCOMPARE(fileBytes(kept), fileBytes(plain));
        LmFileSystemUtils::forgetWrittenEntries();
    }

    // The lesson's writer makes the copy for the next save right after a
    // save: the next save after one change takes that file (its inode becomes
    // the lesson's) and only appends; a copy of a lesson replaced since is
    // not used and goes; the copy goes with the writer.
    void copyKeptForTheNextSave_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("used by the next save") << "use";
        QTest::newRow("the lesson replaced from outside") << "replace";
        QTest::newRow("the writer gone") << "gone";
    }

    void copyKeptForTheNextSave()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("lesson.lmba"));
        LmDocFixture::newDocument(3);
        const QString big = LmDocFixture::addResource(QStringLiteral("big.bin"), 8 * 1024 * 1024, 12);
        LmDocFixture::addRects(m_view->sceneList().at(0), 10, big, 1);
        QString ready;
        {
            LmExportLmba writer;
            QVERIFY(writer.exportFile(target));
            // The copy: the lesson's bytes up to its directory, beside it.
            QFile lesson(target);
            LmZipDirectory directory;
            QVERIFY(lesson.open(QIODevice::ReadOnly) && directory.read(&lesson));
            QTRY_COMPARE(pendingBeside(target).size(), 1);
            ready = dir.filePath(pendingBeside(target).first());
            QTRY_COMPARE(quint64(QFileInfo(ready).size()), directory.directoryOffset());
            QCOMPARE(fileBytes(ready), fileBytes(target).left(int(directory.directoryOffset())));
            const quint64 readyInode = quint64(LmFileSystemUtils::stampOf(ready).inode);
            if (how != QLatin1String("gone")) {
                if (how == QLatin1String("replace")) {
                    // The same bytes in another file: not the file copied.
                    const QByteArray bytes = fileBytes(target);
                    QVERIFY(QFile::remove(target));
                    QVERIFY(writeBytes(target, bytes));
                }
                LmDocFixture::addRects(m_view->sceneList().at(2), 2, QString(), 3);
                QVERIFY(writer.exportFile(target));
                if (how == QLatin1String("use"))
                    QCOMPARE(quint64(LmFileSystemUtils::stampOf(target).inode), readyInode);
                QVERIFY(!QFileInfo::exists(ready));
                QVERIFY(unzipTest(target));
                QVERIFY(archiveMatchesFolder(target, writer.docFolder()));
                // The copy for the save after this one.
                QTRY_COMPARE(pendingBeside(target).size(), 1);
            }
        }
        QVERIFY(QDir(LmMainController::dataDir() + QStringLiteral("/saving")).entryList(QDir::Files).isEmpty());
        QCOMPARE(pendingBeside(target), QStringList());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString child = qEnvironmentVariable("LM_TST_KILLED_SAVE");
    if (!child.isEmpty()) {
        const QStringList parts = child.split(QLatin1Char('|'));
        return runKilledSave(parts.value(0), parts.value(1), parts.mid(2).join(QLatin1Char('|')));
    }
    tst_LmbaPack test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lmbapack.moc"
