// Opening a lesson: the page asked for is built and shown first, the other
// pages are built when they are asked for (its neighbours when the board is
// idle) and let go again when they are not shown, the
// page list changes once per open and draws thumbnails only for the rows it
// shows. The archive is unpacked the same way: what the first page needs at
// once, the other page files later; a save carries every page over without
// building the pages never shown, and a page whose file cannot be read goes
// back as it came.

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmFileSystemUtils.h"
#include "LmImportImpl.h"
#include "LmLessonUnpack.h"
#include "LmZipDirectory.h"

#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmPageThumbnails.h"
#include "LmPrepareMainUI.h"

#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The page files and thumbnails of an archive, by entry name.
QHash<QString, QByteArray> pageEntries(const QString& archive)
{
    QHash<QString, QByteArray> entries;
    for (const QString& name : LmDocFixture::entryNames(archive)) {
        if (name.startsWith(QLatin1String("sliders/")) || name.startsWith(QLatin1String("thumbnail/")))
            entries.insert(name, LmDocFixture::entryData(archive, name));
    }
    return entries;
}

// Flips bytes inside the data of the archive's entry name.
bool damageEntry(const QString& archive, const QString& name)
{
    QFile f(archive);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray all = f.readAll();
    const int at = all.indexOf(name.toUtf8());
    if (at < 0)
        return false;
    for (int i = name.size() + 8; i < name.size() + 40 && at + i < all.size(); ++i)
        all[at + i] = char(all[at + i] ^ 0x5a);
    return f.seek(0) && f.write(all) == all.size();
}

// The entry name as the archive holds it: its data (packed), CRC, sizes
// and method, byte for byte; empty when there is no such entry.
QByteArray packedEntry(const QString& archive, const QString& name)
{
    QFile f(archive);
    LmZipDirectory directory;
    if (!f.open(QIODevice::ReadOnly) || !directory.read(&f))
        return QByteArray();
    const int at = directory.indexOf(name);
    quint64 offset = 0;
    if (at < 0 || !directory.dataOffset(&f, directory.records().at(at), &offset) || !f.seek(qint64(offset)))
        return QByteArray();
    const LmZipDirectory::Record& r = directory.records().at(at);
    return QByteArray::number(r.crc) + ' ' + QByteArray::number(r.uncompressedSize) + ' '
        + QByteArray::number(r.method) + ' ' + f.read(qint64(r.compressedSize));
}

// Every entry of an archive with its data, in order.
QList<QPair<QString, QByteArray>> allEntries(const QString& archive)
{
    QList<QPair<QString, QByteArray>> entries;
    for (const QString& name : LmDocFixture::entryNames(archive))
        entries << qMakePair(name, LmDocFixture::entryData(archive, name));
    return entries;
}

// How far two pictures of the same size are apart: the mean difference of
// their channels (0..255); 255 when they cannot be compared.
double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col]))
                + qAbs(qBlue(p[col]) - qBlue(q[col])) + qAbs(qAlpha(p[col]) - qAlpha(q[col]));
        }
    }
    return sum / (4.0 * x.width() * x.height());
}

// Runs zip on the archive from folder (true when it succeeded).
bool runZip(const QString& folder, const QStringList& args)
{
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.start(QStringLiteral("zip"), args);
    return zip.waitForFinished(30000) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

} // namespace

class tst_LmbaOpen : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_out;
    LmGraphicsView* m_view = nullptr;
    LmTestCoreInterface* m_iface = nullptr;

    // A lesson of pages whose page i holds 3 * (i + 1) rectangles; the
    // first page has a red background.
    QString saveLesson(int pages, const QString& name)
    {
        LmDocFixture::newDocument(pages);
        const QList<LmGraphicsScene*> scenes = m_view->sceneList();
        for (int i = 0; i < scenes.size(); ++i)
            LmDocFixture::addRects(scenes.at(i), 3 * (i + 1), QString(), i);
        scenes.first()->setBackColor(QColor(Qt::red));
        const QString file = m_out.filePath(name);
        LmExportLmba writer;
        if (!writer.exportFile(file))
            return QString();
        return file;
    }

    // The open lesson's document folder.
    static QString documentFolder()
    {
        return QDir(LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"))).absolutePath();
    }

    int rectsOn(LmGraphicsScene* scene) const
    {
        return m_iface->coreOf(scene)->rects().size();
    }

    // The ids of the board's pages in order (each page built).
    QStringList pageIds() const
    {
        QStringList ids;
        for (int i = 0; i < m_view->sceneCount(); ++i)
            ids << LmItem::uuidText(m_view->sceneAt(i)->uuid());
        return ids;
    }

private slots:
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

    void pageAskedForBeforeItIsBuiltShowsItsItems_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("sceneAt") << "sceneAt";
        QTest::newRow("made the active page") << "activate";
        QTest::newRow("its thumbnail") << "thumbnail";
        QTest::newRow("the page list") << "sceneList";
        QTest::newRow("a save") << "save";
    }

    void pageAskedForBeforeItIsBuiltShowsItsItems()
    {
        QFETCH(QString, how);
        const QString file = saveLesson(4, QStringLiteral("ask-%1.lmba").arg(how));
        QVERIFY(!file.isEmpty());
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));

        // The first page is built and shown; the others wait for their turn.
        QCOMPARE(m_view->sceneCount(), 4);
        QCOMPARE(m_view->currentSceneIndex(), 0);
        QCOMPARE(rectsOn(m_view->lmScene()), 3);
        QCOMPARE(m_view->pendingSceneCount(), 3);

        if (how == QLatin1String("sceneAt")) {
            QCOMPARE(rectsOn(m_view->sceneAt(2)), 9);
            QCOMPARE(m_view->pendingSceneCount(), 2);
        } else if (how == QLatin1String("activate")) {
            QVERIFY(m_view->setActiveScene(2));
            QCOMPARE(rectsOn(m_view->lmScene()), 9);
            QCOMPARE(m_view->pendingSceneCount(), 2);
        } else if (how == QLatin1String("thumbnail")) {
            // The lesson's picture of the page: it is not built for it.
            QVERIFY(!m_view->getThumbPixmap(2).isNull());
            QCOMPARE(m_view->pendingSceneCount(), 3);
            QCOMPARE(rectsOn(m_view->sceneAt(2)), 9);
            QCOMPARE(m_view->pendingSceneCount(), 2);
        } else if (how == QLatin1String("sceneList")) {
            const QList<LmGraphicsScene*> scenes = m_view->sceneList();
            QCOMPARE(m_view->pendingSceneCount(), 0);
            for (int i = 0; i < scenes.size(); ++i)
                QCOMPARE(rectsOn(scenes.at(i)), 3 * (i + 1));
        } else {
            // Saved again at once: every page's content is written, and the
            // pages never shown are not built for it, neither in the
            // document's folder nor in a prepared copy.
            LmExportLmba writer;
            m_view->setModified(true);
            QVERIFY(writer.exportFile(QString()));
            QCOMPARE(m_view->pendingSceneCount(), 3);
            QTemporaryDir prepared;
            QVERIFY(writer.exportDir(prepared.path()));
            QCOMPARE(m_view->pendingSceneCount(), 3);
            const QString folder = LmMainController::getInstance()->getDocumentDirPath();
            for (int i = 1; i < 4; ++i) {
                const QString page = QStringLiteral("/sliders/") + LmItem::uuidText(m_view->sceneListAsListed().at(i)->uuid())
                    + QStringLiteral(".xml");
                QFile mine(folder + page), copy(prepared.path() + page);
                QVERIFY(mine.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
                QCOMPARE(copy.readAll(), mine.readAll());
            }
            const QString again = m_out.filePath(QStringLiteral("again-%1.lmba").arg(how));
            m_view->setModified(true);
            QVERIFY(writer.exportFile(again));
            QVERIFY(service.importFile(again, QString(), false));
            const QList<LmGraphicsScene*> scenes = m_view->sceneList();
            for (int i = 0; i < scenes.size(); ++i)
                QCOMPARE(rectsOn(scenes.at(i)), 3 * (i + 1));
        }
    }

    // A lesson another running board holds is refused by the open itself
    // (whichever way it was asked for), before anything of the board
    // changes; once that board has ended it opens, and this board holds it.
    void lessonHeldElsewhereIsRefusedByTheOpen()
    {
        const QString file = saveLesson(2, QStringLiteral("held.lmba"));
        QVERIFY(!file.isEmpty());
        const QString shown = saveLesson(3, QStringLiteral("shown.lmba"));
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(shown, QString(), false));
        const QStringList before = pageIds();
        LmMainController* c = LmMainController::getInstance();
        const QStringList folders = QDir(c->getCacheDirPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QProcess other;
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());
        c->setSettings(QStringLiteral("OpenedLocalDocList"), file, other.processId());
        c->showLmToast(QStringLiteral("before"));
        QVERIFY(!service.importFile(file, QString(), false));
        QCOMPARE(c->lastToastText(), QStringLiteral("This lesson is open in another window."));
        QCOMPARE(pageIds(), before);
        QCOMPARE(c->getLocalFilePath(), QFileInfo(shown).absoluteFilePath());
        QCOMPARE(QDir(c->getCacheDirPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
        QCOMPARE(c->getSettingsValue(QStringLiteral("OpenedLocalDocList"), file).toLongLong(), other.processId());

        other.kill();
        QVERIFY(other.waitForFinished());
        QVERIFY(service.importFile(file, QString(), false));
        QCOMPARE(m_view->sceneCount(), 2);
        QCOMPARE(c->getSettingsValue(QStringLiteral("OpenedLocalDocList"), file).toLongLong(),
                 QCoreApplication::applicationPid());
        // The lesson shown before is let go of.
        QVERIFY(!c->getSettingsValue(QStringLiteral("OpenedLocalDocList"), QFileInfo(shown).absoluteFilePath()).isValid());
    }

    void archiveUnpacksWhatThePageNeedsFirst()
    {
        const QString file = saveLesson(12, QStringLiteral("unpack.lmba"));
        QVERIFY(!file.isEmpty());
        const QStringList ids = pageIds();
        QTemporaryDir folder;
        QString error;
        const std::shared_ptr<LmLessonUnpack> unpack =
            LmLessonUnpack::open(file, folder.path(), LmFileSystemUtils::extractLimits(), &error);
        QVERIFY2(unpack, qPrintable(error));
        QCOMPARE(LmLessonUnpack::forFolder(folder.path()), unpack);
        auto pageFile = [&folder](const QString& id) {
            return folder.filePath(QStringLiteral("sliders/") + id + QStringLiteral(".xml"));
        };
        // The header and the lists are there; no page file yet.
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("main.xml"))).isFile());
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("allFiles.json"))).isFile());
        for (const QString& id : ids)
            QVERIFY(!QFileInfo::exists(pageFile(id)));
        // A page asked for comes alone, whole.
        QVERIFY(unpack->ensure(QStringLiteral("sliders/") + ids.at(7) + QStringLiteral(".xml")));
        QCOMPARE(LmDocFixture::entryData(file, QStringLiteral("sliders/") + ids.at(7) + QStringLiteral(".xml")),
                 [&] { QFile f(pageFile(ids.at(7))); f.open(QIODevice::ReadOnly); return f.readAll(); }());
        QVERIFY(!QFileInfo::exists(pageFile(ids.at(6))));
        QVERIFY(!unpack->ensure(QStringLiteral("sliders/none.xml"), &error));
        // The worker and a reader of the whole folder meet: every file once.
        unpack->startRest({QStringLiteral("sliders/") + ids.last() + QStringLiteral(".xml")});
        QVERIFY(unpack->finish(&error));
        for (const QString& id : ids)
            QVERIFY(QFileInfo(pageFile(id)).isFile());
        LmLessonUnpack::stopFolder(folder.path());
        QVERIFY(!LmLessonUnpack::forFolder(folder.path()));
    }

    void lazyOpenSavesEveryPage_data()
    {
        QTest::addColumn<int>("changed");
        QTest::addColumn<bool>("stopWorker");
        QTest::newRow("nothing changed, saved at once") << -1 << true;
        QTest::newRow("nothing changed, saved after the unpack") << -1 << false;
        QTest::newRow("a late page changed, saved at once") << 38 << true;
        QTest::newRow("a late page changed, saved after the unpack") << 38 << false;
    }

    void lazyOpenSavesEveryPage()
    {
        QFETCH(int, changed);
        QFETCH(bool, stopWorker);
        const QString file = saveLesson(40, QStringLiteral("lazy-%1-%2.lmba").arg(changed).arg(stopWorker));
        QVERIFY(!file.isEmpty());
        const QStringList ids = pageIds();
        const QHash<QString, QByteArray> before = pageEntries(file);
        QCOMPARE(before.size(), 80);

        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));
        QCOMPARE(m_view->pendingSceneCount(), 39);
        const QString folder = LmMainController::getInstance()->getDocumentDirPath();
        const std::shared_ptr<LmLessonUnpack> unpack = LmLessonUnpack::forFolder(folder);
        QVERIFY(unpack);
        // Stopped, the worker leaves the rest to the save; else it ends first.
        if (stopWorker)
            unpack->stop();
        else
            QVERIFY(unpack->finish());
        if (changed >= 0)
            LmDocFixture::addRects(m_view->sceneAt(changed), 2, QString(), 99);
        // The folder is written without building the pages never shown.
        {
            LmExportLmba folderOnly;
            m_view->setModified(true);
            QVERIFY(folderOnly.exportFile(QString()));
            QCOMPARE(m_view->pendingSceneCount(), changed >= 0 ? 38 : 39);
        }

        const QString again = m_out.filePath(QStringLiteral("lazy-again-%1-%2.lmba").arg(changed).arg(stopWorker));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(again));
        const QHash<QString, QByteArray> after = pageEntries(again);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < ids.size(); ++i) {
            const QString page = QStringLiteral("sliders/") + ids.at(i) + QStringLiteral(".xml");
            const QString thumb = QStringLiteral("thumbnail/") + ids.at(i) + QStringLiteral(".png");
            QVERIFY2(after.contains(page) && after.contains(thumb), qPrintable(page));
            if (i != changed) {
                // Carried over as it was, byte for byte.
                QVERIFY2(after.value(page) == before.value(page), qPrintable(page));
                QVERIFY2(after.value(thumb) == before.value(thumb), qPrintable(thumb));
            } else {
                QVERIFY(after.value(page) != before.value(page));
            }
        }
        // Opened again: every page as it was saved.
        QVERIFY(service.importFile(again, QString(), false));
        QCOMPARE(pageIds(), ids);
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(rectsOn(m_view->sceneAt(i)), 3 * (i + 1) + (i == changed ? 2 : 0));
    }

    // An item that shows only a part of itself says so when its page is
    // read, on the page shown first and on one built later; pages without
    // such an item say nothing.
    void itemShownInPartIsReported_data()
    {
        QTest::addColumn<int>("partly");
        QTest::newRow("the page shown first") << 0;
        QTest::newRow("a page built later") << 3;
    }

    void itemShownInPartIsReported()
    {
        QFETCH(int, partly);
        const QString saved = saveLesson(5, QStringLiteral("partly-%1.lmba").arg(partly));
        QVERIFY(!saved.isEmpty());
        const QStringList ids = pageIds();
        const QString pageName = QStringLiteral("sliders/") + ids.at(partly) + QStringLiteral(".xml");
        QList<QPair<QString, QByteArray>> entries = allEntries(saved);
        bool marked = false;
        for (auto& e : entries) {
            if (e.first != pageName)
                continue;
            const int at = e.second.indexOf("<TestRect ");
            QVERIFY(at >= 0);
            e.second.insert(at + 10, QByteArray("notShown=\"Its label is not shown.\" "));
            marked = true;
        }
        QVERIFY(marked);
        const QString file = m_out.filePath(QStringLiteral("partly-marked-%1.lmba").arg(partly));
        QVERIFY(LmDocFixture::writeZip(file, entries));

        LmMainController* c = LmMainController::getInstance();
        c->showLmToast(QStringLiteral("before"));
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));
        const QString reported = QStringLiteral("Page %1: Its label is not shown. The rest is not shown and is kept in the lesson.")
                                     .arg(partly + 1);
        QCOMPARE(c->lastToastText(), partly == 0 ? reported : QStringLiteral("before"));
        for (int i = 1; i < ids.size(); ++i) {
            c->showLmToast(QStringLiteral("before %1").arg(i));
            LmGraphicsScene* page = m_view->sceneAt(i);
            QCOMPARE(rectsOn(page), 3 * (i + 1));
            QCOMPARE(c->lastToastText(), i == partly ? reported : QStringLiteral("before %1").arg(i));
        }
    }

    void damagedPageFile_data()
    {
        QTest::addColumn<int>("damaged");
        QTest::newRow("the first page") << 0;
        QTest::newRow("a later page") << 4;
    }

    void damagedPageFile()
    {
        QFETCH(int, damaged);
        const QString file = saveLesson(6, QStringLiteral("damaged-%1.lmba").arg(damaged));
        QVERIFY(!file.isEmpty());
        const QStringList ids = pageIds();
        QVERIFY(damageEntry(file, QStringLiteral("sliders/") + ids.at(damaged) + QStringLiteral(".xml")));
        // The board shows another lesson meanwhile.
        LmDocFixture::newDocument(2);
        LmDocFixture::addRects(m_view->sceneAt(1), 5, QString(), 7);
        const QStringList shownIds = pageIds();
        const QString shownFolder = LmMainController::getInstance()->getDocumentDirPath();

        LmImportImpl service(nullptr);
        LmMainController* c = LmMainController::getInstance();
        Q_UNUSED(shownIds)
        Q_UNUSED(shownFolder)
        c->showLmToast(QStringLiteral("before"));
        // The lesson opens (on its first page, damaged or not), and the
        // teacher learns which page is damaged without going to it.
        QVERIFY(service.importFile(file, QString(), false));
        const QString number = QString::number(damaged + 1);
        QTRY_VERIFY2(c->lastToastText() == QStringLiteral("Damaged pages of the lesson cannot be shown: %1. They are kept unchanged in the lesson.").arg(number)
                         || c->lastToastText().startsWith(QStringLiteral("Page %1 of the lesson cannot be read").arg(number)),
                     qPrintable(c->lastToastText()));
        for (int i = 0; i < ids.size(); ++i) {
            LmGraphicsScene* page = m_view->sceneAt(i);
            if (i == damaged) {
                QCOMPARE(rectsOn(page), 0);
                QCOMPARE(m_view->indexOfScene(page), damaged);
            } else {
                QCOMPARE(rectsOn(page), 3 * (i + 1));
            }
        }
    }

    // A page whose file cannot be read opens empty with a message; a save
    // over the original writes its file back as it came (the archive's
    // entry byte for byte where the entry itself is damaged), again after
    // a second open, unless the teacher put something on the page.
    void unreadablePageIsSavedBackAsItCame_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("drawn");
        // Text the readers take in spite of its fault (bytes that are no
        // UTF-8 in a value, an encoding not known) shows what it holds, and
        // is saved as it came all the same.
        const QList<QPair<const char*, bool>> damages{{"damaged deflate data", false}, {"CRC mismatch", false},
                                                      {"XML cut short", false},        {"UTF-16 declared", false},
                                                      {"invalid UTF-8", true},         {"unknown encoding", true}};
        for (const auto& d : damages) {
            QTest::newRow(qPrintable(QStringLiteral("%1, shown").arg(QLatin1String(d.first))))
                << d.first << d.second << true << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, never shown").arg(QLatin1String(d.first))))
                << d.first << d.second << false << false;
        }
        QTest::newRow("damaged deflate data, drawn on") << "damaged deflate data" << false << true << true;
        // A page more repetitive than an entry may be (100,000 equal path
        // segments): refused alone, kept as it came; the rest opens.
        QTest::newRow("more repetitive than 200:1, shown") << "repetitive" << false << true << false;
        QTest::newRow("more repetitive than 200:1, never shown") << "repetitive" << false << false << false;
        QTest::newRow("XML cut short, drawn on") << "XML cut short" << false << true << true;
    }

    void unreadablePageIsSavedBackAsItCame()
    {
        QFETCH(QString, damage);
        QFETCH(bool, readable);
        QFETCH(bool, shown);
        QFETCH(bool, drawn);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString good = saveLesson(3, QStringLiteral("unreadable-good-%1.lmba").arg(tag));
        QVERIFY(!good.isEmpty());
        const QStringList ids = pageIds();
        const QString entry = QStringLiteral("sliders/") + ids.at(1) + QStringLiteral(".xml");
        const QString file = m_out.filePath(QStringLiteral("unreadable-%1.lmba").arg(tag));
        QList<QPair<QString, QByteArray>> entries = allEntries(good);
        bool zipLevel = false;
        for (auto& e : entries) {
            if (e.first != entry)
                continue;
            if (damage == QLatin1String("XML cut short"))
                e.second = e.second.left(e.second.size() / 2);
            else if (damage == QLatin1String("invalid UTF-8"))
                e.second.replace("<page ", "<page note=\"\xff\xfe\xc3\" ");
            else if (damage == QLatin1String("UTF-16 declared"))
                e.second = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + e.second;
            else if (damage == QLatin1String("unknown encoding"))
                e.second = "<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?>\n" + e.second;
            else if (damage == QLatin1String("repetitive"))
                e.second.replace("</root>", "<path>" + QByteArray("L 100.5 200.25 ").repeated(100000) + "</path></root>");
        }
        if (damage == QLatin1String("damaged deflate data")) {
            QVERIFY(QFile::copy(good, file));
            QVERIFY(damageEntry(file, entry));
            zipLevel = true;
        } else if (damage == QLatin1String("CRC mismatch")) {
            // Stored: a changed byte of the page text no longer matches the CRC.
            QVERIFY(LmDocFixture::writeZip(file, entries, true));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray all = f.readAll();
            const int at = all.indexOf("<root", all.indexOf(entry.toUtf8()));
            QVERIFY(at > 0);
            all[at + 1] = 'R';
            QVERIFY(f.seek(0) && f.write(all) == all.size());
            zipLevel = true;
        } else {
            QVERIFY(LmDocFixture::writeZip(file, entries));
        }
        const QByteArray before = zipLevel ? packedEntry(file, entry) : LmDocFixture::entryData(file, entry);
        QVERIFY(!before.isEmpty());

        LmImportImpl service(nullptr);
        LmMainController* c = LmMainController::getInstance();
        QVERIFY(service.importFile(file, QString(), false));
        if (shown && readable) {
            QVERIFY(m_view->setActiveScene(1));
            QCOMPARE(rectsOn(m_view->lmScene()), 6);
        } else if (shown) {
            QVERIFY(m_view->setActiveScene(1));
            QCOMPARE(rectsOn(m_view->lmScene()), 0);
            QVERIFY2(c->lastToastText().startsWith(QStringLiteral("Page 2 of the lesson cannot be read")),
                     qPrintable(c->lastToastText()));
            QVERIFY(c->lastToastText().contains(QLatin1String("kept unchanged")));
        }
        if (drawn) {
            LmDocFixture::addRects(m_view->sceneAt(1), 2, QString(), 5);
            m_view->sceneAt(1)->setModified(true);
        }
        // Another page changes; the lesson is saved over the original.
        LmDocFixture::addRects(m_view->sceneAt(2), 1, QString(), 6);
        LmExportLmba writer;
        QVERIFY(writer.exportFile(file));
        if (drawn) {
            QVERIFY(service.importFile(file, QString(), false));
            QCOMPARE(rectsOn(m_view->sceneAt(1)), 2);
            return;
        }
        const QByteArray after = zipLevel ? packedEntry(file, entry) : LmDocFixture::entryData(file, entry);
        QCOMPARE(after, before);
        // Opened again and saved elsewhere, the page still goes as it came.
        QVERIFY(service.importFile(file, QString(), false));
        QCOMPARE(rectsOn(m_view->sceneAt(2)), 10);
        if (shown) {
            QCOMPARE(rectsOn(m_view->sceneAt(1)), readable ? 6 : 0);
            m_view->sceneAt(1)->setModified(!readable);
        }
        const QString elsewhere = m_out.filePath(QStringLiteral("unreadable-again-%1.lmba").arg(tag));
        LmExportLmba second;
        m_view->setModified(true);
        QVERIFY(second.exportFile(elsewhere));
        QCOMPARE(zipLevel ? packedEntry(elsewhere, entry) : LmDocFixture::entryData(elsewhere, entry), before);
    }

    void idleTurnsBuildTheShownPagesNeighbours()
    {
        const QString first = saveLesson(5, QStringLiteral("idle-a.lmba"));
        const QString second = saveLesson(3, QStringLiteral("idle-b.lmba"));
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(first, QString(), false));
        QVERIFY(m_view->pendingSceneCount() > 0);
        // A second lesson opened before the first is built: its pages only.
        QVERIFY(service.importFile(second, QString(), false));
        QCOMPARE(m_view->sceneCount(), 3);
        QVERIFY(m_view->hasSceneReleaser());
        // The shown page's neighbour is built ahead; the page after it waits.
        QTRY_VERIFY(!m_view->isBuildingAhead());
        QVERIFY(m_view->isSceneBuilt(m_view->sceneListAsListed().at(1)));
        QCOMPARE(m_view->pendingSceneCount(), 1);
        QVERIFY(!m_view->isSceneBuilt(m_view->sceneListAsListed().at(2)));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(m_view->isSceneBuilt(m_view->sceneAt(i)));
            QCOMPARE(rectsOn(m_view->sceneAt(i)), 3 * (i + 1));
        }
        // Pages read from the lesson are no change of it.
        for (LmGraphicsScene* s : m_view->sceneList())
            QVERIFY(!s->isModified());
    }

    // Pages not shown let go of their items once the board is quiet and are
    // read back when asked for: what changed is written into the document
    // folder first and goes with the next save; a page whose change is an
    // undo step stays built, so the step can be undone from another page.
    void pagesNotShownLetGo_data()
    {
        QTest::addColumn<bool>("asUndoStep");
        QTest::newRow("changed without an undo step") << false;
        QTest::newRow("changed by an undo step") << true;
    }

    void pagesNotShownLetGo()
    {
        QFETCH(bool, asUndoStep);
        const QString file = saveLesson(30, QStringLiteral("letgo-%1.lmba").arg(asUndoStep));
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));
        QVERIFY(m_view->hasSceneReleaser());
        // The teacher pages through the lesson: the pages left let go.
        for (int i = 0; i < 30; ++i)
            QVERIFY(m_view->setActiveScene(i));
        QTRY_VERIFY(m_view->builtSceneCount() <= 3);
        QCOMPARE(m_view->lmScene(), m_view->sceneListAsListed().at(29));

        // A change on page 5, then the teacher goes to page 20.
        LmGraphicsScene* page = m_view->sceneAt(5);
        m_view->setActiveScene(page);
        QCOMPARE(rectsOn(page), 18);
        const QString id = LmItem::uuidText(page->uuid());
        auto* rect = new LmTestRectItem;
        rect->setUuid(QUuid::createUuid());
        rect->setRect(QRectF(0, 0, 33, 44));
        if (asUndoStep) {
            m_view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, QSet<QGraphicsItem*>(), {rect}));
        } else {
            page->addItem(rect);
        }
        QCOMPARE(rectsOn(page), 19);
        QVERIFY(page->isModified());
        m_view->setActiveScene(20);
        // As the page is when the teacher left it (the view's state kept).
        const QByteArray changed = page->exportPageXml(documentFolder() + QStringLiteral("/res"));
        // Let go a moment after it was left, unless an undo step holds it.
        if (asUndoStep) {
            QTest::qWait(1500);
            QTRY_COMPARE(m_view->builtSceneCount(), 4);
            QVERIFY(m_view->isSceneBuilt(page));
        } else {
            QTRY_VERIFY(!m_view->isSceneBuilt(page));
        }
        QVERIFY(page->isModified());
        QVERIFY(m_view->isModified());
        if (asUndoStep) {
            // Undone from page 20: the step's page is shown, the change goes.
            m_view->undo();
            QCOMPARE(m_view->lmScene(), page);
            QCOMPARE(rectsOn(page), 18);
            m_view->redo();
            QCOMPARE(rectsOn(page), 19);
            m_view->setActiveScene(20);
        } else {
            QVERIFY(page->boardItems().isEmpty());
            QFile written(documentFolder() + QStringLiteral("/sliders/") + id + QStringLiteral(".xml"));
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), changed);
            QVERIFY(QFileInfo(documentFolder() + QStringLiteral("/thumbnail/") + id
                              + QStringLiteral(".png")).size() > 0);
            // Read back, the page is as it was and still a change.
            QCOMPARE(rectsOn(m_view->sceneAt(5)), 19);
            QVERIFY(page->isModified());
            QCOMPARE(page->exportPageXml(documentFolder() + QStringLiteral("/res")), changed);
            m_view->setActiveScene(20);
            QTRY_VERIFY(!m_view->isSceneBuilt(page));
        }

        // Saved and opened again: the change is in the lesson.
        LmExportLmba writer;
        QVERIFY(writer.exportFile(file));
        QVERIFY(!page->isModified());
        QVERIFY(service.importFile(file, QString(), false));
        QCOMPARE(rectsOn(m_view->sceneAt(5)), 19);
        for (int i = 0; i < 30; ++i) {
            if (i != 5)
                QCOMPARE(rectsOn(m_view->sceneAt(i)), 3 * (i + 1));
        }
    }

    void pageRowShowsTheLessonsPictureOfAnUnchangedPage_data()
    {
        QTest::addColumn<QString>("how");
        // Whether the page of the row is built for it.
        QTest::addColumn<bool>("built");
        QTest::newRow("unchanged") << "unchanged" << false;
        QTest::newRow("moved") << "moved" << false;
        QTest::newRow("changed") << "changed" << true;
        QTest::newRow("changed and saved") << "saved" << true;
        QTest::newRow("added") << "added" << true;
        QTest::newRow("thumbnails missing") << "missing" << true;
        QTest::newRow("thumbnail not a picture") << "junk" << true;
        QTest::newRow("thumbnail damaged in the archive") << "damaged" << true;
    }

    void pageRowShowsTheLessonsPictureOfAnUnchangedPage()
    {
        QFETCH(QString, how);
        QFETCH(bool, built);
        const QString file = saveLesson(10, QStringLiteral("rows-%1.lmba").arg(how));
        QVERIFY(!file.isEmpty());
        const QString pageId = LmItem::uuidText(m_view->sceneListAsListed().at(5)->uuid());
        const QString thumbName = QStringLiteral("thumbnail/") + pageId + QStringLiteral(".png");
        if (how == QLatin1String("missing")) {
            QVERIFY(runZip(m_out.path(), {QStringLiteral("-qd"), file, QStringLiteral("thumbnail/*")}));
        } else if (how == QLatin1String("junk")) {
            QTemporaryDir junk;
            QVERIFY(QDir(junk.path()).mkpath(QStringLiteral("thumbnail")));
            QFile bad(junk.filePath(thumbName));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write(QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(300, 'x'));
            bad.close();
            QVERIFY(runZip(junk.path(), {QStringLiteral("-q0"), file, thumbName}));
        } else if (how == QLatin1String("damaged")) {
            QVERIFY(damageEntry(file, thumbName));
        }
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));
        const QSize rowSize = LmPrepareMainUI::thumbnailSize();
        QTRY_VERIFY(!m_view->isBuildingAhead());

        int row = 5;
        if (how == QLatin1String("moved")) {
            QVERIFY(m_view->moveScene(5, 8));
            row = 8;
        } else if (how == QLatin1String("changed") || how == QLatin1String("saved")) {
            // A big blue square: the page's picture is another one.
            auto* square = new LmTestRectItem;
            square->setUuid(QUuid::createUuid());
            square->setRect(QRectF(-400, -300, 600, 500));
            square->setBrush(QColor(Qt::blue));
            m_view->sceneAt(5)->addItem(square);
            QVERIFY(m_view->sceneAt(5)->isModified());
            if (how == QLatin1String("saved")) {
                LmExportLmba writer;
                QVERIFY(writer.exportFile(file));
                QVERIFY(!m_view->sceneListAsListed().at(5)->isModified());
            }
        } else if (how == QLatin1String("added")) {
            LmGraphicsScene* added = m_view->insertNewScene(5);
            QVERIFY(added);
            LmDocFixture::addRects(added, 2, QString(), 5);
            QVERIFY(m_view->setActiveScene(0, false));
        }
        LmGraphicsScene* page = m_view->sceneListAsListed().at(row);
        QVERIFY(built || !m_view->isSceneBuilt(page));

        // The row asks while the pages are shown: its picture comes.
        QPixmap shown;
        QTRY_VERIFY(!(shown = m_view->rowThumbPixmap(row, rowSize)).isNull());
        QCOMPARE(shown.size(), rowSize);
        QCOMPARE(m_view->isSceneBuilt(page), built);
        // The same as the page drawn (the drawing built it).
        const QImage drawn = m_view->sceneAt(row)->renderThumbImage(m_view->thumbnails()->thumbnailSize())
                                 .scaled(rowSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double apart = meanDifference(shown.toImage(), drawn);
        QVERIFY2(apart < 3.0, qPrintable(QString::number(apart)));
        // And the other pages' rows are theirs, not this one's.
        const QImage other = m_view->sceneAt(row == 8 ? 5 : 8)->renderThumbImage(m_view->thumbnails()->thumbnailSize())
                                 .scaled(rowSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(meanDifference(shown.toImage(), other) > apart);
    }

    void pageListChangesOncePerOpenAndDrawsShownRows()
    {
        const QString file = saveLesson(30, QStringLiteral("list.lmba"));
        LmPrepareMainUI* window = LmMainController::getInstance()->prepareMainWidget();
        QVERIFY(window);
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QSignalSpy list(m_view, &LmGraphicsView::sigSceneListChanged);
        QSignalSpy drawn(m_view->thumbnails(), &LmPageThumbnails::sigThumbnailChanged);
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));
        QCOMPARE(list.count(), 1);
        QCOMPARE(drawn.count(), 0);
        QCOMPARE(window->pageCount(), 30);
        QCOMPARE(window->currentPage(), 0);

        // The rows that show get their pictures; the others wait.
        QTRY_VERIFY(drawn.count() > 0);
        QTest::qWait(200);
        QVERIFY2(drawn.count() < 30, qPrintable(QString::number(drawn.count())));
        QListWidget* pages = window->pageList();
        const QImage shown = pages->item(0)->icon().pixmap(LmPrepareMainUI::thumbnailSize()).toImage();
        QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::red));
        window->hide();
    }
};

QTEST_MAIN(tst_LmbaOpen)
#include "tst_lmbaopen.moc"
