// The zip service and the folder walking functions.

#include "LmDocFixture.h"
#include "LmFileSystemUtils.h"
#include "LmProcessingProgressListener.h"
#include "LmQZipImpl.h"

#include <QTemporaryDir>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// Creates missing parent folders first, so a test can name a nested path directly. An existing
// file is overwritten, and a short write gives false.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Lists files with paths relative to the folder, hidden ones included. QDirIterator promises no
// order, hence the sort before lists are compared. Empty folders do not appear.
QStringList filesBelow(const QString& folder)
{
    QStringList list;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        list << QDir(folder).relativeFilePath(it.next());
    list.sort();
    return list;
}

// Turns each progress call into one text, such as "Page 0/1", so that number, order and values of
// the calls can be compared in one go.
class Recorder : public LmProcessingProgressListener
{
public:
    void onProgress(const QString& name, int current, int total) override
    {
        calls << QStringLiteral("%1 %2/%3").arg(name).arg(current).arg(total);
    }
    QStringList calls;
};

} // namespace

// Each slot works in a temporary folder of its own with its own service object, so the slots do
// not depend on each other's files.
class tst_LmZipService : public QObject
{
    Q_OBJECT

private slots:
    // A round trip with a nested file, a larger one and a name outside ASCII; both lists of names
    // have to agree with what was written.
    void packAndUnpack()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src"));
        QVERIFY(writeBytes(src + QStringLiteral("/a/b/x.txt"), QByteArray("x")));
        QVERIFY(writeBytes(src + QStringLiteral("/top.txt"), QByteArray(100000, 't')));
        QVERIFY(writeBytes(src + QStringLiteral("/名字.txt"), QByteArray("utf8")));
        LmQZipImpl zip;
        // Folders of the archive are created.
        const QString file = dir.filePath(QStringLiteral("new/deeper/out.zip"));
        // Despite its name, compareDir packs: the archive path comes first and the folder second.
        // extractDir also takes the archive first.
        QVERIFY(zip.compareDir(file, src));
        QCOMPARE(LmDocFixture::entryNames(file),
                 QStringList({QStringLiteral("a/b/x.txt"), QStringLiteral("top.txt"), QStringLiteral("名字.txt")}));
        QCOMPARE(LmDocFixture::entryData(file, QStringLiteral("top.txt")), QByteArray(100000, 't'));

        // Unpacking replaces what the folder held.
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(writeBytes(target + QStringLiteral("/old.txt"), QByteArray("old")));
        QVERIFY(zip.extractDir(file, target));
        QCOMPARE(filesBelow(target),
                 QStringList({QStringLiteral("a/b/x.txt"), QStringLiteral("top.txt"), QStringLiteral("名字.txt")}));
        // No staging folder stays behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({QStringLiteral("new"), QStringLiteral("src"), QStringLiteral("target")}));
    }

    // A folder without files is a valid thing to pack, unlike a missing one, which refusedRequests
    // expects to fail.
    void emptyFolderGivesAnEmptyArchive()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("empty"))));
        LmQZipImpl zip;
        const QString file = dir.filePath(QStringLiteral("empty.zip"));
        QVERIFY(zip.compareDir(file, dir.filePath(QStringLiteral("empty"))));
        // Just the end record of an archive without entries.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The end record is 22 bytes long when the archive has no comment, and it starts with the
        // signature checked next.
        QCOMPARE(bytes.size(), 22);
        QVERIFY(bytes.startsWith("PK\x05\x06"));
        QVERIFY(LmDocFixture::entryNames(file).isEmpty());
        const QString target = dir.filePath(QStringLiteral("unpacked"));
        QVERIFY(writeBytes(target + QStringLiteral("/old.txt"), QByteArray("old")));
        // Replacing holds for an empty archive too: old.txt has to go, while the target folder
        // itself remains.
        QVERIFY(zip.extractDir(file, target));
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(filesBelow(target).isEmpty());
    }

    void refusedRequests()
    {
        QTemporaryDir dir;
        LmQZipImpl zip;
        // Nothing to pack.
        QVERIFY(!zip.compareDir(dir.filePath(QStringLiteral("x.zip")), dir.filePath(QStringLiteral("missing"))));
        // A refused pack must not leave an empty or half-written archive behind.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.zip"))));
        // A folder that must never be replaced.
        const QString file = dir.filePath(QStringLiteral("a.zip"));
        // The archive itself is a good one, so the three refusals below can come from the target
        // alone: an empty path, the root and the home folder.
        QVERIFY(LmDocFixture::writeZip(file, {qMakePair(QStringLiteral("f.txt"), QByteArray("f"))}));
        QVERIFY(!zip.extractDir(file, QString()));
        QVERIFY(!zip.extractDir(file, QStringLiteral("/")));
        QVERIFY(!zip.extractDir(file, QDir::homePath()));
        // A hostile or broken archive leaves the folder as it was.
        const QString target = dir.filePath(QStringLiteral("keep"));
        QVERIFY(writeBytes(target + QStringLiteral("/mine.txt"), QByteArray("mine")));
        const QString slip = dir.filePath(QStringLiteral("slip.zip"));
        // The harmless entry comes first, so an extraction that wrote entry by entry into the
        // target would leave ok.txt there before meeting the bad one.
        QVERIFY(LmDocFixture::writeZip(slip, {qMakePair(QStringLiteral("ok.txt"), QByteArray("ok")),
                                              qMakePair(QStringLiteral("../escaped.txt"), QByteArray("bad"))}));
        QVERIFY(!zip.extractDir(slip, target));
        QVERIFY(!zip.extractDir(dir.filePath(QStringLiteral("missing.zip")), target));
        QCOMPARE(filesBelow(target), QStringList(QStringLiteral("mine.txt")));
        // Seen from the folder "keep", ../escaped.txt would land here, next to it.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("escaped.txt"))));
        // The three are a.zip, slip.zip and keep; a staging folder left by one of the failed calls
        // would be a fourth.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);
    }

    void archiveInsideThePackedFolder()
    {
        // Packing a folder into an archive inside it never packs the archive
        // being written.
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("a.txt")), QByteArray("a")));
        LmQZipImpl zip;
        const QString file = dir.filePath(QStringLiteral("self.zip"));
        // The archive lies in the folder being walked, so the walk can come across it while it is
        // being written.
        QVERIFY(zip.compareDir(file, dir.path()));
        QCOMPARE(LmDocFixture::entryNames(file), QStringList(QStringLiteral("a.txt")));
    }

    // The third column is the cleaned path that an accepted name has to give; for refused names it
    // stays empty and is not compared.
    void entryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("relative");
        QTest::newRow("plain") << "main.xml" << true << "main.xml";
        QTest::newRow("nested") << "sliders/a.xml" << true << "sliders/a.xml";
        QTest::newRow("folder") << "res/" << true << "res";
        // Single dots and empty parts are dropped, so ./res//a.png becomes res/a.png.
        QTest::newRow("dot parts") << "./res//a.png" << true << "res/a.png";
        QTest::newRow("backslash") << "res\\a.png" << true << "res/a.png";
        QTest::newRow("parent") << "../a" << false << "";
        // One step down and two up ends above the start, so looking at the first part of the name
        // is not enough.
        QTest::newRow("inner parent") << "res/../../a" << false << "";
        // A backslash separates parts here as well, so this is the same as ../a and not a file
        // name containing dots.
        QTest::newRow("backslash parent") << "..\\a" << false << "";
        QTest::newRow("absolute") << "/etc/passwd" << false << "";
        QTest::newRow("drive") << "C:/x" << false << "";
        QTest::newRow("empty") << "" << false << "";
        // Nothing is left once the dot is dropped, so it is refused like an empty name.
        QTest::newRow("only dots") << "./" << false << "";
    }

    void entryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, relative);
        QString out;
        QCOMPARE(LmFileSystemUtils::checkEntryName(name, &out), accepted);
        if (accepted)
            QCOMPARE(out, relative);
    }

    // With a resource folder given, the res folder of the document is left out and the listed
    // names are packed under res/ instead: old.png goes and new.png comes in. The name
    // ../secret.txt does exist on disk but leads out of the resource folder; it is skipped without
    // failing the pack.
    void resourceFolderReplacesRes()
    {
        QTemporaryDir dir;
        const QString doc = dir.filePath(QStringLiteral("doc"));
        const QString resources = dir.filePath(QStringLiteral("resources"));
        QVERIFY(writeBytes(doc + QStringLiteral("/main.xml"), QByteArray("<root/>")));
        QVERIFY(writeBytes(doc + QStringLiteral("/res/old.png"), QByteArray("old")));
        QVERIFY(writeBytes(doc + QStringLiteral("/page.svg"), QByteArray("<svg/>")));
        QVERIFY(writeBytes(resources + QStringLiteral("/new.png"), QByteArray("new")));
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("secret.txt")), QByteArray("secret")));
        const QString file = dir.filePath(QStringLiteral("doc.lmba"));
        Recorder recorder;
        // packFolder supplies the open archive and the function fills it; a false from the
        // function makes the whole pack fail.
        QVERIFY(LmFileSystemUtils::packFolder(file, [&](QuaZipFile* zipFile) {
            return LmFileSystemUtils::compressDocDirInZip(QDir(doc), QString(), zipFile, true, resources, &recorder,
                                                          {QStringLiteral("new.png"), QStringLiteral("../secret.txt")});
        }, "test"));
        QCOMPARE(LmDocFixture::entryNames(file),
                 QStringList({QStringLiteral("main.xml"), QStringLiteral("page.svg"), QStringLiteral("res/new.png")}));
        QCOMPARE(LmDocFixture::entryData(file, QStringLiteral("res/new.png")), QByteArray("new"));
        // Progress comes once for this document, with the page number counted from 0.
        QCOMPARE(recorder.calls, QStringList(QStringLiteral("Page 0/1")));

        // A name whose file is missing fails the walk and the pack.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inFile.open"));
        // Unlike the name that leads outside, a proper name without a file is an error. The
        // warning announced above has to appear, or Qt Test fails the slot. A null listener is
        // allowed.
        QVERIFY(!LmFileSystemUtils::packFolder(file, [&](QuaZipFile* zipFile) {
            return LmFileSystemUtils::compressDocDirInZip(QDir(doc), QString(), zipFile, true, resources, nullptr,
                                                          {QStringLiteral("gone.png")});
        }, "test"));
    }

    // Shows that cancelling belongs to the flag in scope and not to the zip code as a whole: one
    // pack is stopped, and the next one to the same path succeeds.
    void cancelStopsOnlyItsOwnPack()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 5; ++i)
            QVERIFY(writeBytes(dir.filePath(QStringLiteral("src/f%1.bin").arg(i)), QByteArray(1000, 'a' + i)));
        const LmFileSystemUtils::CancelFlag cancelled = LmFileSystemUtils::newCancelFlag();
        // Set before the pack starts, so the result does not depend on how fast the files are
        // packed.
        cancelled->store(true);
        const QString file = dir.filePath(QStringLiteral("c.zip"));
        {
            // The flag counts as long as this object lives. The extra braces end its life before
            // the second pack; without them compressCancelled() would still be true there.
            LmFileSystemUtils::CancelScope scope(cancelled);
            QVERIFY(LmFileSystemUtils::compressCancelled());
            QVERIFY(!LmFileSystemUtils::packFolderAtomically(file, [&](QuaZipFile* zipFile) {
                return LmFileSystemUtils::compressDirInZip(QDir(dir.filePath(QStringLiteral("src"))), QString(), zipFile, true, nullptr);
            }, "test"));
        }
        // A cancelled pack must leave nothing under the final name, not even a part of the
        // archive.
        QVERIFY(!QFileInfo::exists(file));
        // Another pack, with its own flag, is not affected.
        QVERIFY(!LmFileSystemUtils::compressCancelled());
        LmQZipImpl zip;
        QVERIFY(zip.compareDir(file, dir.filePath(QStringLiteral("src"))));
        // With no flag in scope the same five files are packed in full.
        QCOMPARE(LmDocFixture::entryNames(file).size(), 5);
    }
};

// Provides main() and runs the slots; the moc file below is needed because the test class is
// defined in this source file.
QTEST_MAIN(tst_LmZipService)
#include "tst_lmzipservice.moc"
