// Hostile and broken documents are refused without touching the open board
// or anything outside the document folder; saves that fail or are cancelled
// keep the old file; saves do not disturb each other.

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmFileSystemUtils.h"
#include "LmImportImpl.h"
#include "LmImportLmba.h"
#include "LmLeftovers.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmXmlReader.h"

#include <QProcess>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/time.h>
#include <zlib.h>

namespace {

// Ids come back in scene order, so a comparison with an expected list checks the page order as
// well as the set of pages.
QStringList pageIds(LmGraphicsView* view)
{
    QStringList ids;
    for (LmGraphicsScene* s : view->sceneList())
        ids << LmItem::uuidText(s->uuid());
    return ids;
}

// The search path is asked on each call, so the answer changes when another document is opened. A
// test that needs the folder of the earlier document has to keep a copy before the import.
QString docFolder()
{
    return LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
}

// The ids go in as they are, unescaped and unchecked, so a test can list path-like or malformed
// ones. An empty list gives well-formed XML with an empty sliders element. The count attribute
// stays 1 for two ids as well, and such headers still open with two pages, so the pages follow
// from the slider elements.
QByteArray header(const QStringList& ids)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root count=\"1\" version=\"2.0.5\" width=\"1920\" "
                     "height=\"1080\" coursewareId=\"abc\" minVersion=\"2.0.0\">\n<sliders>\n";
    for (const QString& id : ids)
        xml += "<slider>" + id.toUtf8() + "</slider>\n";
    xml += "</sliders>\n</root>\n";
    return xml;
}

// The picture path is inserted as given, and an empty string leaves the page without a background
// picture. The default colour is the one pageIdsAndPicturesStayInside() looks for after loading.
QByteArray pageXml(const QString& pix, const QString& color = QStringLiteral("#ff112233"))
{
    return "<root><transform><centerX>1</centerX><centerY>2</centerY><zoom>1</zoom><h>0</h><v>0</v>"
           "<viewSceneRect>0,0,10,10</viewSceneRect></transform><back><color>" + color.toUtf8()
        + "</color><pix>" + pix.toUtf8() + "</pix></back></root>";
}

// Bytes that deflate about threefold.
QByteArray mixed(int size)
{
    // The step of 7919 runs through 23 letters, and i / 13 shifts the sequence so that it does not
    // simply repeat every 23 bytes: index 0 gives 'a', index 1 gives 'h' (7919 % 23 is 7), index
    // 13 gives 'a' again (102948 % 23 is 0). The qint64 is needed because 300,000 * 7919 is about
    // 2.38 billion, beyond a 32-bit int. The result is the same on each call, so a test can
    // rebuild the expected bytes.
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char('a' + (qint64(i) * 7919 + i / 13) % 23);
    return out;
}

// An unreadable file and an empty one both give an empty array, so the callers compare with
// content that is not empty.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Missing parent folders are made first, and a mkpath that failed shows as a failed open. An
// existing file is truncated, and a short write counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Zip fields are little-endian, so the low byte goes first: 0x03e8 is written as e8 03.
void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff)).append(char(v >> 8));
}

// The low half goes first, which keeps the whole value little-endian: 0x02014b50 becomes the bytes
// 50 4b 01 02, the "PK\x01\x02" that the "liar" case looks for at the start of a directory record.
void put32(QByteArray& out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// A zip archive of stored entries, written byte by byte; each alias is one
// more directory record for the data of an entry that is there already.
QByteArray storedZip(const QList<QPair<QString, QByteArray>>& entries, const QList<QPair<QString, int>>& aliases)
{
    // The directory has to follow the data of all entries, so its records are gathered in dir
    // while the local headers and data grow in out, and the two are joined at the end.
    QByteArray out, dir;
    // Both lists run parallel to entries. An alias finds the offset and checksum of its data here
    // by the index of the entry it repeats.
    QList<quint32> offsets, crcs;
    // Appends one directory record. The order and width of the fields are fixed by the zip format
    // and come to 46 bytes before the name. Size is written twice, as packed and as unpacked size,
    // because stored data are not compressed.
    auto record = [&dir](const QByteArray& name, quint32 crc, quint32 size, quint32 offset) {
        put32(dir, 0x02014b50);
        put16(dir, 20);
        put16(dir, 20);
        put16(dir, 0);
        put16(dir, 0);
        put16(dir, 0);
        put16(dir, 0x21);
        put32(dir, crc);
        put32(dir, size);
        put32(dir, size);
        put16(dir, quint16(name.size()));
        put16(dir, 0);
        put16(dir, 0);
        put16(dir, 0);
        put16(dir, 0);
        put32(dir, 0);
        put32(dir, offset);
        dir += name;
    };
    for (const auto& e : entries) {
        const QByteArray name = e.first.toUtf8();
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(e.second.constData()), uInt(e.second.size())));
        // Taken before the local header is written, because a directory record points at the start
        // of that header and not at the data behind it.
        offsets << quint32(out.size());
        crcs << crc;
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, quint32(e.second.size()));
        put32(out, quint32(e.second.size()));
        put16(out, quint16(name.size()));
        put16(out, 0);
        out += name + e.second;
        record(name, crc, quint32(e.second.size()), offsets.last());
    }
    // An alias repeats checksum, size and offset of an existing entry under a new name and adds no
    // data to out. Its index must be valid in entries, or at() asserts.
    for (const auto& a : aliases)
        record(a.first.toUtf8(), crcs.at(a.second), quint32(entries.at(a.second).second.size()), offsets.at(a.second));
    // The directory lists entries and aliases alike. The end record has 16 bits for the count, so
    // the two together must stay below 65,536.
    const int count = entries.size() + aliases.size();
    // Must be read before dir is appended, while the size of out is still the position at which
    // the directory starts.
    const quint32 dirOffset = quint32(out.size());
    out += dir;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(count));
    put16(out, quint16(count));
    put32(out, quint32(dir.size()));
    put32(out, dirOffset);
    put16(out, 0);
    return out;
}

// Lesson folders in the cache: 32 hexadecimal digits.
QStringList lessonFolders()
{
    // The pattern is anchored at both ends and accepts lower-case digits only, the form
    // QUuid::Id128 gives, so a folder such as "notalesson" is not counted.
    static const QRegularExpression id(QStringLiteral("^[0-9a-f]{32}$"));
    return QDir(LmLeftovers::cacheRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(id);
}

// Sets access and modification time to secs seconds before now, so 3600 makes the path look an
// hour old. Call it after the content is in place: a new entry in a folder sets the folder's
// modification time to the present again.
bool setAge(const QString& path, qint64 secs)
{
    const qint64 when = QDateTime::currentSecsSinceEpoch() - secs;
    struct timeval times[2];
    times[0].tv_sec = time_t(when);
    times[0].tv_usec = 0;
    times[1] = times[0];
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

// Lets the unzip tool check the archive, a reader independent of the application's own. The tool
// has to be installed: a process that does not start, runs over a minute, crashes or ends with a
// nonzero code gives false.
bool unzipTest(const QString& archive)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// The tests share one board, set up in initTestCase() and torn down in cleanupTestCase(). Qt Test
// runs the slots in the order of declaration, so a test finds whatever the one before it left
// open; those that depend on the starting document open a new one or import their own. Settings
// and limits changed for one case must be put back, because they outlast the test function.
class tst_LmbaHostile : public QObject
{
    Q_OBJECT

private:
    // Holds saved archives for several tests, which therefore use different file names. It is
    // deleted together with the test object.
    QTemporaryDir m_out;
    // Handed out by LmDocFixture::board() and not deleted here.
    LmGraphicsView* m_view = nullptr;
    LmTestCoreInterface* m_iface = nullptr;

    // What must be the same before and after a refused import. The values are copies, so a
    // snapshot does not change along with the board.
    struct BoardState
    {
        QStringList ids;
        QString documentId;
        QString folder;
        QString localPath;
        QStringList cacheEntries;
    };

    BoardState state() const
    {
        LmMainController* c = LmMainController::getInstance();
        BoardState s;
        s.ids = pageIds(m_view);
        s.documentId = c->getDocumentId();
        s.folder = docFolder();
        s.localPath = c->getLocalFilePath();
        // Hidden entries are listed too, so a half-unpacked folder or a dot file left in the cache
        // shows up. The list covers names at the top level only, not what lies inside the folders.
        s.cacheEntries = QDir(c->getCacheDirPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        return s;
    }

    // Takes a fresh snapshot and compares it field by field, so a failure names the field that
    // changed. A failing QCOMPARE returns from this helper only: the test is marked as failed, but
    // its caller continues with the next line.
    void compareState(const BoardState& before)
    {
        const BoardState after = state();
        QCOMPARE(after.ids, before.ids);
        QCOMPARE(after.documentId, before.documentId);
        QCOMPARE(after.folder, before.folder);
        QCOMPARE(after.localPath, before.localPath);
        QCOMPARE(after.cacheEntries, before.cacheEntries);
    }

private slots:
    // When a check fails here, Qt Test runs none of the test functions, so they can use m_view
    // without testing it for null.
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(&m_iface);
        QVERIFY(m_view);
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    // The text in kind selects the branch in hostileArchivesAreRefused() that builds the archive,
    // so a new row needs a branch with exactly the same string.
    void hostileArchivesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("zip slip") << "slip";
        QTest::newRow("zip slip with backslashes") << "backslash";
        QTest::newRow("absolute path") << "absolute";
        QTest::newRow("symlink entry") << "symlink";
        QTest::newRow("symlink made by zip -y") << "zip-y";
        QTest::newRow("bomb") << "bomb";
        QTest::newRow("too many entries") << "entries";
        QTest::newRow("truncated file") << "truncated";
        QTest::newRow("corrupted data") << "corrupted";
        QTest::newRow("main.xml missing") << "nomain";
        QTest::newRow("main.xml only in a subfolder") << "submain";
        QTest::newRow("not a zip") << "garbage";
        // No branch builds anything for this kind, so the import gets a path at which no file
        // exists.
        QTest::newRow("missing file") << "missing";
        QTest::newRow("header that is no XML") << "badheader";
        QTest::newRow("entries that share their data") << "overlap";
        QTest::newRow("entry that unpacks to a thousand times its size") << "ratio";
        QTest::newRow("more than the lesson's share of the free space") << "freespace";
        QTest::newRow("40 entries at a ratio of 150: more than the lesson's size may unpack to") << "total";
        QTest::newRow("entry that unpacks to more than its directory says") << "liar";
        // Headers whose pages cannot be read: opening would leave no page.
        QTest::newRow("page files missing") << "nopagefiles";
        QTest::newRow("page file is a folder") << "pagefolder";
        QTest::newRow("page ids refused") << "badids";
        QTest::newRow("no page listed") << "nopages";
    }

    void hostileArchivesAreRefused()
    {
        QFETCH(QString, kind);
        LmDocFixture::newDocument(2);
        LmDocFixture::addRects(m_view->sceneList().at(0), 3);
        // Taken after the new document and its items are in place, since these steps change the
        // values compared later.
        const BoardState before = state();

        QTemporaryDir work;
        // A fresh tag for each row keeps a file left by an earlier run from being mistaken for one
        // this import wrote.
        const QString tag = QUuid::createUuid().toString(QUuid::Id128);
        const QString archive = work.filePath(QStringLiteral("hostile.lmba"));
        const QString pageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QByteArray goodHeader = header({pageId});
        QList<QPair<QString, QByteArray>> entries;
        // A readable lesson of one page is the starting point, and most branches change one thing
        // about it, so that the refusal can be put down to that change. The order matters:
        // branches use removeFirst() or first() for the header and removeLast() for the page.
        entries << qMakePair(QStringLiteral("main.xml"), goodHeader)
                << qMakePair(QStringLiteral("sliders/") + pageId + QStringLiteral(".xml"), pageXml(QString()));
        // Where an escaping entry would land.
        const QString cache = LmMainController::getInstance()->getCacheDirPath();
        // Stays empty for the kinds that do not try to write outside, and the loop at the end then
        // checks nothing.
        QStringList mustNotExist;
        // The limits are shared by all imports in the process. Branches lower a single bound in a
        // copy, and this original is put back after the import.
        const LmFileSystemUtils::ExtractLimits limits = LmFileSystemUtils::extractLimits();

        if (kind == QLatin1String("slip")) {
            entries << qMakePair(QStringLiteral("../../slip-") + tag + QStringLiteral(".txt"), QByteArray("owned"));
            // From a folder directly inside the cache, "../../" leads to the parent of the cache.
            // From one a level deeper it leads to the cache itself, so both places are checked.
            mustNotExist << QDir::cleanPath(cache + QStringLiteral("/../slip-") + tag + QStringLiteral(".txt"))
                         << QDir::cleanPath(cache + QStringLiteral("/slip-") + tag + QStringLiteral(".txt"));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("backslash")) {
            // The name reads ..\..\bs-<tag>.txt. On Unix a backslash is an ordinary character in a
            // file name, so the refusal shows that the import treats it as a separator too.
            entries << qMakePair(QStringLiteral("..\\..\\bs-") + tag + QStringLiteral(".txt"), QByteArray("owned"));
            mustNotExist << QDir::cleanPath(cache + QStringLiteral("/../bs-") + tag + QStringLiteral(".txt"));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("absolute")) {
            // The absolute target lies in the temporary folder of this row, so a file that did
            // land there would be found by the check and deleted with the folder.
            const QString target = work.filePath(QStringLiteral("abs-") + tag + QStringLiteral(".txt"));
            entries << qMakePair(target, QByteArray("owned"));
            mustNotExist << target;
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("symlink")) {
            // Written with QuaZip directly, because the name and data pairs that writeZip() takes
            // have no place for file attributes.
            QuaZip zip(archive);
            QVERIFY(zip.open(QuaZip::mdCreate));
            for (const auto& e : entries) {
                QuaZipFile f(&zip);
                QVERIFY(f.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first)));
                f.write(e.second);
                f.close();
            }
            QuaZipNewInfo link(QStringLiteral("res/link.png"));
            // The upper 16 bits of the external attributes hold the Unix mode: 0120000 marks a
            // symbolic link, 0777 its permissions. The data of such an entry are the path the link
            // points to.
            link.externalAttr = quint32(0120777) << 16;
            QuaZipFile f(&zip);
            QVERIFY(f.open(QIODevice::WriteOnly, link));
            f.write("/etc/passwd");
            f.close();
            zip.close();
            QCOMPARE(zip.getZipError(), 0);
        } else if (kind == QLatin1String("zip-y")) {
            // The same kind of entry as above, but made by the zip tool from a real link on disk.
            // With -y the tool stores the link itself; without it the files behind the link would
            // be packed and the case would test nothing.
            const QString src = work.filePath(QStringLiteral("src"));
            QVERIFY(writeBytes(src + QStringLiteral("/main.xml"), goodHeader));
            QVERIFY(writeBytes(src + QStringLiteral("/sliders/") + pageId + QStringLiteral(".xml"), pageXml(QString())));
            QVERIFY(QDir().mkpath(src + QStringLiteral("/res")));
            QVERIFY(QFile::link(work.path(), src + QStringLiteral("/res/outside")));
            QProcess zip;
            zip.setWorkingDirectory(src);
            zip.start(QStringLiteral("zip"), {QStringLiteral("-qry"), archive, QStringLiteral(".")});
            QVERIFY(zip.waitForFinished(30000));
            QCOMPARE(zip.exitCode(), 0);
        } else if (kind == QLatin1String("bomb")) {
            // The total is lowered to 8 MiB so that 16 MiB of zeros are enough to pass it. The
            // archive itself is checked to be under 1 MiB, so the size of the file on disk cannot
            // be what gets it refused.
            LmFileSystemUtils::ExtractLimits small = limits;
            small.maxTotalBytes = 8 * 1024 * 1024;
            LmFileSystemUtils::setExtractLimits(small);
            entries << qMakePair(QStringLiteral("res/bomb.bin"), QByteArray(16 * 1024 * 1024, '\0'));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
            QVERIFY(QFileInfo(archive).size() < 1024 * 1024);
        } else if (kind == QLatin1String("entries")) {
            // The 25 small entries plus header and page make 27, above the lowered bound of 20.
            LmFileSystemUtils::ExtractLimits small = limits;
            small.maxEntries = 20;
            LmFileSystemUtils::setExtractLimits(small);
            for (int i = 0; i < 25; ++i)
                entries << qMakePair(QStringLiteral("res/f%1.bin").arg(i), QByteArray("x"));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("truncated")) {
            // A zip file has its directory at the end, so cutting the file in half removes the
            // directory and leaves local headers and data without it.
            entries << qMakePair(QStringLiteral("res/pic.bin"), QByteArray(300000, 'a'));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
            QFile f(archive);
            QVERIFY(f.resize(f.size() / 2));
        } else if (kind == QLatin1String("corrupted")) {
            QByteArray data;
            // Here plain int arithmetic is enough: 199,999 * 7919 is about 1.58 billion and stays
            // within 32 bits.
            for (int i = 0; i < 200000; ++i)
                data += char('a' + (i * 7919) % 23);
            entries << qMakePair(QStringLiteral("res/pic.bin"), data);
            QVERIFY(LmDocFixture::writeZip(archive, entries));
            QFile f(archive);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray all = f.readAll();
            // The first occurrence of the name is in the local header, ahead of the packed data;
            // the directory repeats it later. The name has 11 bytes, so 40 bytes from its start is
            // 29 past its end, inside the data and clear of the header.
            const int at = all.indexOf("res/pic.bin") + 40;
            // XOR with a nonzero value changes each of the 64 bytes for certain, while the length
            // stays the same. Directory and offsets remain right, so the damage shows only when
            // the data are unpacked.
            for (int i = 0; i < 64; ++i)
                all[at + i] = char(all[at + i] ^ 0x5a);
            // Reading left the position at the end. Without the seek the changed copy would be
            // appended instead of replacing the original.
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(all), qint64(all.size()));
            f.close();
        } else if (kind == QLatin1String("nomain")) {
            // The header is present three times under names that merely contain "main.xml" or
            // begin or end with it, so a lookup by part of a name would wrongly find one.
            entries.removeFirst();
            entries << qMakePair(QStringLiteral("xmain.xml"), goodHeader)
                    << qMakePair(QStringLiteral("main.xml.bak"), goodHeader)
                    << qMakePair(QStringLiteral("domain.xml"), goodHeader);
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("submain")) {
            entries.removeFirst();
            entries << qMakePair(QStringLiteral("sliders/main.xml"), goodHeader);
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("garbage")) {
            QVERIFY(writeBytes(archive, QByteArray(5000, 'g')));
        } else if (kind == QLatin1String("badheader")) {
            entries.first().second = "this is <not xml";
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("overlap")) {
            // A small archive whose picture data is named a hundred times.
            entries << qMakePair(QStringLiteral("res/pic.bin"), QByteArray(64 * 1024, 'p'));
            // The three real entries and 100 aliases give 103 directory records. The 64 KiB of
            // picture data would unpack to over 6 MiB, although they lie in the archive once.
            QList<QPair<QString, int>> aliases;
            for (int i = 0; i < 100; ++i)
                aliases << qMakePair(QStringLiteral("res/copy%1.bin").arg(i), entries.size() - 1);
            QVERIFY(writeBytes(archive, storedZip(entries, aliases)));
        } else if (kind == QLatin1String("ratio")) {
            // Zeros deflate close to the best ratio the method can reach. The 512 KiB counterpart
            // in sameArchivesOpenWithinTheBounds() has the same content and opens, so the size
            // decides here as well as the ratio.
            entries << qMakePair(QStringLiteral("res/flat.bin"), QByteArray(4 * 1024 * 1024, '\0'));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("liar")) {
            // The directory says 1000 bytes; the data inflate to 300,000.
            entries << qMakePair(QStringLiteral("res/liar.bin"), mixed(300000));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
            QFile f(archive);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray all = f.readAll();
            // The directory comes after the data, so the last occurrence of the name belongs to
            // the directory record, whose fixed part is 46 bytes long. The check on the next line
            // rejects a name that was not found and an offset that does not hit the start of a
            // record.
            const int record = all.lastIndexOf("res/liar.bin") - 46;
            QVERIFY(record > 0 && all.mid(record, 4) == QByteArray("PK\x01\x02", 4));
            // The number 1000 is 0x3e8, low byte first.
            const QByteArray small("\xe8\x03\x00\x00", 4);
            // The unpacked size is at offset 24 of the record. The packed size at offset 20 is not
            // touched, so the data can still be located and read in full. Four bytes replace four,
            // which keeps the other offsets valid.
            all.replace(record + 24, 4, small);
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(all), qint64(all.size()));
            f.close();
        } else if (kind == QLatin1String("total")) {
            // 40 entries of 24 MB that each pack to about a 150th: each under
            // the ratio an entry may have, some 8 MB of lesson unpacking to
            // nearly a gigabyte. Written a piece at a time.
            QByteArray piece(1024 * 1024, '\0');
            // One pseudo-random byte every 600 bytes, 1748 in each piece, keeps the zeros from
            // deflating at the full ratio. The fixed seed gives the same archive on each run, and
            // the top byte is used because the low bits of such a generator repeat after few
            // steps.
            quint32 seed = 12345;
            for (int i = 0; i < piece.size(); i += 600) {
                seed = seed * 1103515245u + 12345u;
                piece[i] = char(seed >> 24);
            }
            QuaZip zip(archive);
            QVERIFY(zip.open(QuaZip::mdCreate));
            for (const auto& e : entries) {
                QuaZipFile f(&zip);
                QVERIFY(f.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first)));
                f.write(e.second);
                f.close();
            }
            for (int n = 0; n < 40; ++n) {
                // QuaZip writes one entry at a time, so each has to be closed before the next one
                // is opened.
                QuaZipFile f(&zip);
                QVERIFY(f.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("res/r%1.bin").arg(n)), nullptr, 0,
                               Z_DEFLATED, 1));
                // 24 pieces of 1 MiB for each of 40 entries are 960 MiB unpacked, of which no more
                // than one piece is in memory here.
                for (int k = 0; k < 24; ++k)
                    QCOMPARE(f.write(piece), qint64(piece.size()));
                f.close();
            }
            zip.close();
            QCOMPARE(zip.getZipError(), 0);
            QVERIFY(QFileInfo(archive).size() < 16 * 1024 * 1024);
        } else if (kind == QLatin1String("freespace")) {
            // The archive is the plain readable lesson; a share of 0 percent alone leaves it no
            // room. The setting is removed after the import, since later imports would be refused
            // as well.
            LmMainController::getInstance()->setSettings(QStringLiteral("document"),
                                                         QStringLiteral("unpackFreeSpacePercent"), 0);
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("nopagefiles")) {
            entries.removeLast();
            entries << qMakePair(QStringLiteral("res/pic.png"), QByteArray("png"));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("pagefolder")) {
            entries.removeLast();
            // An entry below <id>.xml/ makes the unpacker create a folder at the place where the
            // page file is expected, so the path exists but cannot be read as a page.
            entries << qMakePair(QStringLiteral("sliders/") + pageId + QStringLiteral(".xml/inner.xml"), pageXml(QString()));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("badids")) {
            // Both ids would reach a file if they were simply joined to the sliders folder:
            // "../main" leads to main.xml and "not-a-page" to the entry added below. The refusal
            // therefore comes from the form of the ids and not from a missing file.
            entries.first().second = header({QStringLiteral("../main"), QStringLiteral("not-a-page")});
            entries << qMakePair(QStringLiteral("sliders/not-a-page.xml"), pageXml(QString()));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("nopages")) {
            entries.first().second = header({});
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        }

        LmImportImpl service(nullptr);
        const QString toastBefore = LmMainController::getInstance()->lastToastText();
        QVERIFY(!service.importFile(archive, QString(), false));
        // Limits and setting are put back right after the import, before the checks below, since a
        // failing one returns at once and would leave them in force for the rows that follow.
        LmFileSystemUtils::setExtractLimits(limits);
        LmMainController::getInstance()->removeSettings(QStringLiteral("document"), QStringLiteral("unpackFreeSpacePercent"));
        compareState(before);
        QVERIFY(!service.reader()->errorString().isEmpty());
        QVERIFY(LmMainController::getInstance()->lastToastText().startsWith(QStringLiteral("The lesson cannot be opened")));
        // Several bounds could refuse this archive. The text shows that it was the one tied to the
        // size of the lesson, not the ratio of a single entry.
        if (kind == QLatin1String("total"))
            QVERIFY2(service.reader()->errorString().contains(QLatin1String("more than a lesson of")),
                     qPrintable(service.reader()->errorString()));
        // A file without a lesson's header is said to be none.
        if (QStringList{"garbage", "nomain", "submain", "badheader"}.contains(kind))
            QCOMPARE(service.reader()->errorString(), QStringLiteral("The file is damaged or is no board document."));
        for (const QString& path : mustNotExist)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        Q_UNUSED(toastBefore)
    }

    void sameArchivesOpenWithinTheBounds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("stored entries, none shared") << "stored";
        QTest::newRow("compressible entry under the ratio floor") << "ratio";
        QTest::newRow("one name twice: the later entry") << "twice";
        QTest::newRow("one page name twice: the later entry") << "page twice";
    }

    void sameArchivesOpenWithinTheBounds()
    {
        // The counterparts of refused archives that are fine.
        QFETCH(QString, kind);
        QTemporaryDir work;
        const QString archive = work.filePath(QStringLiteral("fine.lmba"));
        const QString pageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QList<QPair<QString, QByteArray>> entries;
        entries << qMakePair(QStringLiteral("main.xml"), header({pageId}))
                << qMakePair(QStringLiteral("sliders/") + pageId + QStringLiteral(".xml"), pageXml(QString()));
        if (kind == QLatin1String("stored")) {
            entries << qMakePair(QStringLiteral("res/pic.bin"), QByteArray(64 * 1024, 'p'));
            // Uses the same byte-by-byte writer as the "overlap" case, but without aliases. That
            // it opens shows that the other archive is refused for its shared data and not for the
            // way it was written.
            QVERIFY(writeBytes(archive, storedZip(entries, {})));
        } else if (kind == QLatin1String("twice")) {
            // The two entries differ in length and content, and the later one is shorter. If it
            // were written over the first without truncating, 100,000 old bytes would remain at
            // the end and the comparison below would fail.
            entries << qMakePair(QStringLiteral("res/pic.bin"), QByteArray(300000, 'a'))
                    << qMakePair(QStringLiteral("res/pic.bin"), mixed(200000));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else if (kind == QLatin1String("page twice")) {
            // The page is repeated with identical bytes, so the lesson looks the same whichever
            // copy is used. The message to the user is what this row is about.
            entries << entries.last();
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        } else {
            entries << qMakePair(QStringLiteral("res/flat.bin"), QByteArray(512 * 1024, '\0'));
            QVERIFY(LmDocFixture::writeZip(archive, entries));
        }
        LmImportImpl service(nullptr);
        // Sets a known text, so that finding it unchanged after the import proves that no message
        // was shown.
        LmMainController::getInstance()->showLmToast(QStringLiteral("before"));
        QVERIFY(service.importFile(archive, QString(), false));
        QCOMPARE(pageIds(m_view), QStringList(pageId));
        // Two entries of one name: the teacher is told which.
        const QString twice = kind == QLatin1String("twice") ? QStringLiteral("res/pic.bin")
                                                              : QStringLiteral("sliders/") + pageId + QStringLiteral(".xml");
        const QString toast = LmMainController::getInstance()->lastToastText();
        // Matches "twice" and "page twice" alike. The other rows must open without any message.
        if (kind.endsWith(QLatin1String("twice")))
            QVERIFY2(toast.startsWith(QStringLiteral("The lesson holds more than one entry named ") + twice), qPrintable(toast));
        else
            QCOMPARE(toast, QStringLiteral("before"));
        if (kind == QLatin1String("twice")) {
            // After the import docFolder() is the folder of the lesson just opened, so this reads
            // the unpacked picture.
            QFile unpacked(docFolder() + QStringLiteral("/res/pic.bin"));
            QVERIFY(unpacked.open(QIODevice::ReadOnly));
            QCOMPARE(unpacked.readAll(), mixed(200000));
        }
    }

    void wellFormedArchiveFromZipOpens()
    {
        // The same document packed by the zip tool opens: the reader depends
        // on entry names, not on their order or on our own writer.
        LmDocFixture::newDocument(0);
        QTemporaryDir work;
        const QString src = work.filePath(QStringLiteral("src"));
        const QString id1 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString id2 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The header lists id2 before id1. The page order checked below must come from this list,
        // whatever order the tool packs the files in.
        QVERIFY(writeBytes(src + QStringLiteral("/main.xml"), header({id2, id1})));
        QVERIFY(writeBytes(src + QStringLiteral("/sliders/") + id1 + QStringLiteral(".xml"), pageXml(QStringLiteral("/res/bg.png"))));
        QVERIFY(writeBytes(src + QStringLiteral("/sliders/") + id2 + QStringLiteral(".xml"), pageXml(QString())));
        QVERIFY(writeBytes(src + QStringLiteral("/res/bg.png"), QByteArray("png")));
        const QString archive = work.filePath(QStringLiteral("byzip.lmba"));
        QProcess zip;
        zip.setWorkingDirectory(src);
        zip.start(QStringLiteral("zip"), {QStringLiteral("-qr"), archive, QStringLiteral(".")});
        QVERIFY(zip.waitForFinished(30000));
        QCOMPARE(zip.exitCode(), 0);
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(archive, QString(), false));
        QCOMPARE(pageIds(m_view), QStringList({id2, id1}));
        // The second page is the one with id1, which names "/res/bg.png". The leading slash stands
        // for the document folder and not for the root of the file system.
        QCOMPARE(QDir::fromNativeSeparators(m_view->sceneList().at(1)->getBackPixPath()),
                 docFolder() + QStringLiteral("/res/bg.png"));
    }

    // The header lists six ids and three pages come out. Both path-like ids and the page file that
    // is a link are left out, while the pages with unsuitable pictures stay and lose only the
    // picture.
    void pageIdsAndPicturesStayInside()
    {
        QTemporaryDir work;
        const QString folder = work.filePath(QStringLiteral("doc"));
        const QString good1 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString good2 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString good3 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString linked = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // A page file outside the folder that a path-like id would reach.
        QVERIFY(writeBytes(work.filePath(QStringLiteral("escape.xml")), pageXml(QString())));
        QVERIFY(writeBytes(work.filePath(QStringLiteral("secret.png")), QByteArray("secret")));
        // Seen from doc/sliders, "../../escape" plus ".xml" is the file written above, so it would
        // load if ids were used as paths. The last id is well formed, and only its file, a link
        // out of the folder, speaks against it.
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"),
                           header({QStringLiteral("../../escape"), QStringLiteral("../escape"), good1, good2, good3, linked})));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/") + good1 + QStringLiteral(".xml"),
                           pageXml(QStringLiteral("/../secret.png"))));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/") + good2 + QStringLiteral(".xml"),
                           pageXml(QStringLiteral("/res/pic.png"))));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/") + good3 + QStringLiteral(".xml"),
                           pageXml(QStringLiteral("/main.xml"))));
        QVERIFY(writeBytes(folder + QStringLiteral("/res/pic.png"), QByteArray("pic")));
        QVERIFY(QFile::link(work.filePath(QStringLiteral("escape.xml")),
                            folder + QStringLiteral("/sliders/") + linked + QStringLiteral(".xml")));

        LmImportImpl service(nullptr);
        QVERIFY(service.importDir(folder, 0));
        QCOMPARE(pageIds(m_view), QStringList({good1, good2, good3}));
        // Joined to the document folder, "/../secret.png" is an existing file, so the empty path
        // shows that the location was checked and not merely whether the file exists.
        QVERIFY(m_view->sceneList().at(0)->getBackPixPath().isEmpty());
        QCOMPARE(QDir::fromNativeSeparators(m_view->sceneList().at(1)->getBackPixPath()),
                 folder + QStringLiteral("/res/pic.png"));
        // main.xml lies inside the document folder and exists, yet it is not accepted as a
        // picture.
        QVERIFY(m_view->sceneList().at(2)->getBackPixPath().isEmpty());
        // Refusing the picture does not cost the page its other settings: the colour from the same
        // element is still read.
        QCOMPARE(m_view->sceneList().at(0)->getBackColor(), QColor(QStringLiteral("#ff112233")));
    }

    // A page refused for its nesting (a diagram's part deeper than any page
    // holds) is kept: the teacher is told at the opening, and a save after
    // another page changed writes the page and the picture it names back
    // unchanged.
    void refusedPageIsSavedBackUnchanged()
    {
        QTemporaryDir work;
        const QString folder = work.filePath(QStringLiteral("doc"));
        const QString refused = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString fine = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // As many closing as opening tags are inserted, so the XML stays well formed and the
        // depth, five levels and more above the reader's bound, is the only reason to refuse it.
        const QByteArray deep = pageXml(QStringLiteral("kept.png")).replace(
            "</root>", QByteArray("<d>").repeated(LmXmlReader::DefaultMaxDepth + 5)
                           + QByteArray("</d>").repeated(LmXmlReader::DefaultMaxDepth + 5) + "</root>");
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), header({refused, fine})));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/") + refused + QStringLiteral(".xml"), deep));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/") + fine + QStringLiteral(".xml"), pageXml(QString())));
        QVERIFY(writeBytes(folder + QStringLiteral("/res/kept.png"), QByteArray("kept picture")));
        LmImportImpl service(nullptr);
        QVERIFY(service.importDir(folder, 0));
        QCOMPARE(pageIds(m_view), QStringList({refused, fine}));
        // Makes each page active once, so both have been shown before the checks on the kept page
        // and on the message.
        for (LmGraphicsScene* page : m_view->sceneList())
            m_view->setActiveScene(page, false);
        QVERIFY(m_view->sceneList().at(0)->keepsRefusedPage());
        QVERIFY2(LmMainController::getInstance()->lastToastText().contains(QLatin1String("kept unchanged")),
                 qPrintable(LmMainController::getInstance()->lastToastText()));
        LmDocFixture::addRects(m_view->sceneList().at(1), 1);
        // Marking the refused page as changed makes the save deal with it too. Written from its
        // scene it would lose what could not be read, so the comparison below asks for the
        // original bytes.
        m_view->sceneList().at(0)->setModified(true);
        const QString file = work.filePath(QStringLiteral("saved.lmba"));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(file));
        QCOMPARE(LmDocFixture::entryData(file, QStringLiteral("sliders/") + refused + QStringLiteral(".xml")), deep);
        // Of the two pages only the refused one names this picture, so the save has to take it
        // along although that page was not loaded.
        QCOMPARE(LmDocFixture::entryData(file, QStringLiteral("res/kept.png")), QByteArray("kept picture"));
    }

    // Both header entries lead to the same page file. Two scenes with one id would be saved over
    // each other, so the second must get an id of its own, and the save then leaves two files in
    // the sliders folder.
    void duplicatePageIdsStayApart()
    {
        QTemporaryDir work;
        const QString folder = work.filePath(QStringLiteral("doc"));
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVERIFY(writeBytes(folder + QStringLiteral("/main.xml"), header({id, id})));
        QVERIFY(writeBytes(folder + QStringLiteral("/sliders/") + id + QStringLiteral(".xml"), pageXml(QString())));
        LmImportImpl service(nullptr);
        QVERIFY(service.importDir(folder, 0));
        QCOMPARE(m_view->sceneCount(), 2);
        QVERIFY(m_view->sceneList().at(0)->uuid() != m_view->sceneList().at(1)->uuid());
        LmExportLmba writer;
        QVERIFY(writer.exportFile(QString()));
        QCOMPARE(QDir(folder + QStringLiteral("/sliders")).entryList(QDir::Files).size(), 2);
    }

    // Tries an empty folder, a folder that does not exist, an empty path, and a header whose page
    // has no file. The board is compared once at the end, so none of the four may have changed it.
    void failedFolderImportLeavesTheBoard()
    {
        LmDocFixture::newDocument(2);
        const BoardState before = state();
        QTemporaryDir work;
        LmImportImpl service(nullptr);
        QVERIFY(!service.importDir(work.path(), 0));
        QVERIFY(!service.importDir(work.filePath(QStringLiteral("missing")), 0));
        QVERIFY(!service.importDir(QString(), 0));
        // A header whose only page file is missing.
        QVERIFY(writeBytes(work.filePath(QStringLiteral("main.xml")),
                           header({QUuid::createUuid().toString(QUuid::WithoutBraces)})));
        QVERIFY(!service.importDir(work.path(), 0));
        QVERIFY(!service.reader()->errorString().isEmpty());
        compareState(before);
    }

    void linksInTheDocumentFolderAreNotFollowed()
    {
        LmDocFixture::newDocument(1);
        LmDocFixture::addRects(m_view->sceneList().at(0), 2);
        QTemporaryDir outside;
        const QString secret = outside.filePath(QStringLiteral("secret.txt"));
        QVERIFY(writeBytes(secret, QByteArray("secret")));
        const QString folder = docFolder();
        // One link leads to a file and one to a folder, both outside the document. Neither is
        // named by a page.
        QVERIFY(QFile::link(secret, folder + QStringLiteral("/res/leak.png")));
        QVERIFY(QFile::link(outside.path(), folder + QStringLiteral("/res/leakdir")));
        // A page file that is a link: the save replaces the link, the target
        // stays as it was.
        const QString pageFile = folder + QStringLiteral("/sliders/")
            + LmItem::uuidText(m_view->sceneList().at(0)->uuid()) + QStringLiteral(".xml");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sliders")));
        QVERIFY(QFile::link(secret, pageFile));
        LmExportLmba writer;
        const QString file = m_out.filePath(QStringLiteral("links.lmba"));
        QVERIFY(writer.exportFile(file));
        // Had the save written through the link, this file would now hold the XML of the page.
        QCOMPARE(fileBytes(secret), QByteArray("secret"));
        QVERIFY(!QFileInfo(pageFile).isSymLink());
        const QStringList names = LmDocFixture::entryNames(file);
        QVERIFY(!names.contains(QStringLiteral("res/leak.png")));
        // The filter matches part of a name, so it also catches files packed from behind the
        // folder link.
        QVERIFY(names.filter(QStringLiteral("leakdir")).isEmpty());
        QVERIFY(names.contains(QStringLiteral("sliders/") + QFileInfo(pageFile).fileName()));
    }

    void cancelledOverwriteKeepsTheOldFile()
    {
        LmDocFixture::newDocument(1);
        // With 48 MiB to pack, the save is still at work when the cancel arrives.
        const QString big = LmDocFixture::addResource(QStringLiteral("big.bin"), 48 * 1024 * 1024, 3);
        LmDocFixture::addRects(m_view->sceneList().at(0), 3, big);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("keep.lmba"));
        QVERIFY(writeBytes(file, QByteArray("OLD CONTENT")));
        LmExportLmba writer;
        // A timer of 0 ms fires as soon as events are processed, which here happens inside
        // exportFile(). Calling cancel() beforehand would not test a running save.
        QTimer::singleShot(0, &writer, [&writer]() { writer.cancel(); });
        QVERIFY(!writer.exportFile(file));
        QCOMPARE(fileBytes(file), QByteArray("OLD CONTENT"));
        // The old file must be the only entry, hidden ones included, so a partly written temporary
        // file left beside it would be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList(QStringLiteral("keep.lmba")));
        // The pages count as unsaved again; a later save writes them and succeeds.
        QVERIFY(m_view->sceneList().at(0)->isModified());
        // The same writer is used again on purpose: a cancel must end with the save it stopped and
        // not carry over to the next.
        QVERIFY(writer.exportFile(file));
        QVERIFY(LmDocFixture::entryNames(file).contains(QStringLiteral("res/big.bin")));
    }

    void failedSaveKeepsTheOldFile()
    {
        LmDocFixture::newDocument(1);
        QTemporaryDir dir;
        LmExportLmba writer;
        // The target is a folder, or lies in a folder that does not exist.
        QVERIFY(!writer.exportFile(dir.path()));
        // The failed save must not have replaced the folder by a file.
        QVERIFY(QFileInfo(dir.path()).isDir());
        QVERIFY(!writer.exportFile(dir.filePath(QStringLiteral("no/such/folder/x.lmba"))));
        // A resource named by a page that is missing fails the save.
        const QString file = dir.filePath(QStringLiteral("old.lmba"));
        QVERIFY(writeBytes(file, QByteArray("OLD")));
        QTemporaryDir prepared;
        LmDocFixture::addRects(m_view->sceneList().at(0), 1, QStringLiteral("missing.png"));
        // Writing the document folder succeeds even though the picture is missing. The failure
        // belongs to the packing step after it, which is called separately here.
        QVERIFY(writer.exportDir(prepared.filePath(QStringLiteral("d"))));
        QVERIFY(!writer.exportFolder(file, prepared.filePath(QStringLiteral("d")), prepared.path(), QStringLiteral(".lmba")));
        QCOMPARE(fileBytes(file), QByteArray("OLD"));
    }

    void cancelOfOneSaveDoesNotReachAnother()
    {
        LmDocFixture::newDocument(2);
        const QString big = LmDocFixture::addResource(QStringLiteral("big2.bin"), 24 * 1024 * 1024, 4);
        LmDocFixture::addRects(m_view->sceneList().at(0), 3, big);
        LmExportLmba first, second;
        const QString fileA = m_out.filePath(QStringLiteral("a.lmba"));
        // The cancel goes to a writer that is not saving anything while the first one is at work.
        // If the request were shared between writers, the first save would fail or lack its big
        // file.
        QTimer::singleShot(0, &second, [&second]() { second.cancel(); });
        QVERIFY(first.exportFile(fileA));
        QVERIFY(unzipTest(fileA));
        QVERIFY(LmDocFixture::entryNames(fileA).contains(QStringLiteral("res/big2.bin")));
    }

    void saveRequestedDuringASaveWaitsForIt()
    {
        LmDocFixture::newDocument(2);
        const QString big = LmDocFixture::addResource(QStringLiteral("big3.bin"), 24 * 1024 * 1024, 5);
        LmDocFixture::addRects(m_view->sceneList().at(0), 3, big);
        LmExportLmba first, second;
        const QString fileA = m_out.filePath(QStringLiteral("nestA.lmba"));
        const QString fileB = m_out.filePath(QStringLiteral("nestB.lmba"));
        // Two flags tell a nested save that failed from one that did not run. secondRan is set
        // after exportFile() has returned, so it also shows that the nested call came to an end
        // before the first save did.
        bool secondResult = false;
        bool secondRan = false;
        QTimer::singleShot(0, &second, [&]() {
            // Runs inside the first save's worker wait.
            LmDocFixture::addRects(m_view->sceneList().at(1), 2);
            secondResult = second.exportFile(fileB);
            secondRan = true;
        });
        QVERIFY(first.exportFile(fileA));
        QVERIFY(secondRan);
        QVERIFY(secondResult);
        QVERIFY(unzipTest(fileA));
        QVERIFY(unzipTest(fileB));
        // Both archives hold the same number of entries, so neither save took files away from the
        // other.
        QCOMPARE(LmDocFixture::entryNames(fileA).size(), LmDocFixture::entryNames(fileB).size());
    }

    void staleLessonFoldersGoAtStartUp()
    {
        const QString cache = LmLeftovers::cacheRoot();
        // Makes a folder with one picture and then sets its age. The order matters, because
        // creating the content would make the folder young again.
        auto make = [&cache](const QString& name, qint64 age) {
            const QString folder = cache + QLatin1Char('/') + name;
            return writeBytes(folder + QStringLiteral("/res/pic.png"), QByteArray("pic")) && setAge(folder, age);
        };
        const QString dead = QUuid::createUuid().toString(QUuid::Id128);
        const QString held = QUuid::createUuid().toString(QUuid::Id128);
        const QString young = QUuid::createUuid().toString(QUuid::Id128);
        QVERIFY(make(dead, 3600));
        // The lock file exists but nobody holds it. It must not protect the folder, and it has to
        // go together with it.
        QVERIFY(writeBytes(cache + QLatin1Char('/') + dead + QStringLiteral(".lock"), QByteArray()));
        // As old as the folder that goes, so the lock taken below is what keeps this one.
        QVERIFY(make(held, 3600));
        // Five seconds old and without a lock: its age alone must keep it.
        QVERIFY(make(young, 5));
        // Old and unlocked like the first, but its name is not that of a lesson folder, so it has
        // to stay.
        QVERIFY(make(QStringLiteral("notalesson"), 3600));
        // Another board uses this one.
        LmLeftovers::Lock otherBoard(cache + QLatin1Char('/') + held + QStringLiteral(".lock"));
        // If the lock could not be taken, the held folder would be like the dead one and the
        // checks below would say nothing about locks.
        QVERIFY(otherBoard.isHeld());

        LmLeftovers::removeStale();
        QVERIFY(!QFileInfo::exists(cache + QLatin1Char('/') + dead));
        QVERIFY(!QFileInfo::exists(cache + QLatin1Char('/') + dead + QStringLiteral(".lock")));
        QVERIFY(QFileInfo::exists(cache + QLatin1Char('/') + held + QStringLiteral("/res/pic.png")));
        QVERIFY(QFileInfo::exists(cache + QLatin1Char('/') + young + QStringLiteral("/res/pic.png")));
        QVERIFY(QFileInfo::exists(cache + QStringLiteral("/notalesson/res/pic.png")));
        // The folders kept by removeStale() are removed by hand. The lock file must go too,
        // because the next test expects none in the cache when it ends.
        QDir(cache + QLatin1Char('/') + held).removeRecursively();
        QFile::remove(cache + QLatin1Char('/') + held + QStringLiteral(".lock"));
        QDir(cache + QLatin1Char('/') + young).removeRecursively();
    }

    // Last: from here on the board follows its document as the plug-in does.
    void lessonFoldersGoWithTheirBoard()
    {
        QStringList files;
        for (int i = 0; i < 3; ++i) {
            LmDocFixture::newDocument(1);
            LmDocFixture::addResource(QStringLiteral("pic%1.png").arg(i), 4096, i);
            LmExportLmba writer;
            files << m_out.filePath(QStringLiteral("folder%1.lmba").arg(i));
            QVERIFY(writer.exportFile(files.last()));
        }
        // Called after the files are written, so the documents made while preparing them are not
        // part of what is counted below.
        LmLeftovers::followDocument();
        LmImportImpl service(nullptr);
        // The count includes the folder of the document now open. Each import adds one and removes
        // one, so the number has to stay the same throughout.
        const int before = lessonFolders().size();
        QString previous = docFolder();
        for (const QString& file : qAsConst(files)) {
            QVERIFY(service.importFile(file, QString(), false));
            // The lesson shown has its folder; the one it replaced lost its own
            // (in the background).
            QVERIFY(QFileInfo(docFolder()).isDir());
            // Removal runs in the background, so without this wait the checks below could look
            // before the old folder is gone.
            LmLeftovers::waitForRemovals();
            QVERIFY(!QFileInfo::exists(previous));
            QVERIFY(!QFileInfo::exists(previous + QStringLiteral(".lock")));
            QCOMPARE(lessonFolders().size(), before);
            previous = docFolder();
        }
        // A lesson that cannot be opened leaves nothing either.
        QVERIFY(writeBytes(m_out.filePath(QStringLiteral("broken.lmba")), QByteArray(3000, 'x')));
        QVERIFY(!service.importFile(m_out.filePath(QStringLiteral("broken.lmba")), QString(), false));
        QCOMPARE(lessonFolders().size(), before);

        // The board closes.
        LmLeftovers::releaseAll();
        QVERIFY(!QFileInfo::exists(previous));
        // Looks for lock files in the whole cache and not just for the last lesson's, so one left
        // by an earlier import or test would show here too.
        QCOMPARE(QDir(LmLeftovers::cacheRoot()).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

// Supplies main() with an application object for the scenes and runs the slots. The class is
// declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(tst_LmbaHostile)
#include "tst_lmbahostile.moc"
