// The board document written and read back: entries of the archive, header,
// file lists, incremental writes, deleted pages, reopening.

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmFileSystemUtils.h"
#include "LmImportImpl.h"
#include "LmImportLmba.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Gives an empty object when the file cannot be opened as well as when it holds no JSON object, so
// a caller that needs the file to exist has to look at a value inside it.
QJsonObject readJson(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(f.readAll()).object();
}

// A missing key arrives as an undefined value, whose array is empty, so the result is an empty
// list and no error. The order of the array is kept, which makes the comparisons below check order
// too.
QStringList strings(const QJsonValue& v)
{
    QStringList list;
    for (const QJsonValue& e : v.toArray())
        list << e.toString();
    return list;
}

// Ids in the order of the view's scene list, so comparing two results checks page order as well as
// identity.
QStringList pageIds(LmGraphicsView* view)
{
    QStringList ids;
    for (LmGraphicsScene* s : view->sceneList())
        ids << LmItem::uuidText(s->uuid());
    return ids;
}

// Lets the external unzip tool check every entry's checksum (-t, quietly with -q). A tool that
// cannot be started, runs past 60 seconds or crashes counts as failure; the exit code is looked at
// last because it means something only after a normal exit.
bool unzipTest(const QString& archive)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Looked up anew on each call, because an import moves the document to another folder. A test that
// needs the earlier folder has to keep the returned string.
QString docFolder()
{
    return LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
}

// Names as unzip itself reads them, one per line with -Z1, sorted so that the order of the entries
// in the archive does not matter. A tool that does not finish gives an empty list, which no
// expected list here equals.
QStringList unzipList(const QString& archive)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    if (!p.waitForFinished(30000))
        return QStringList();
    QStringList names = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.sort();
    return names;
}

} // namespace

// The tests share one board and view, set up once in initTestCase. Each test that needs pages
// starts a new document, so none relies on the pages or the folder an earlier one left behind.
class tst_LmbaFormat : public QObject
{
    Q_OBJECT

private:
    // Holds the archives of most tests. Each test uses file names of its own, so a save replaces
    // an older file only where the test wants it.
    QTemporaryDir m_out;
    // Filled by the fixture together with the view; its per-scene core is how the tests count the
    // rectangles of a page.
    LmTestCoreInterface* m_iface = nullptr;
    LmGraphicsView* m_view = nullptr;

    // Three pages: rectangles, one picture used by pages 1 and 3, a background
    // colour and view states of their own.
    QStringList buildThreePages()
    {
        LmDocFixture::newDocument(3);
        // The name returned here goes to pages 1 and 3 below, so the lesson has one resource with
        // two users, while page 2 has none.
        const QString pic = LmDocFixture::addResource(QStringLiteral("0123456789abcdef0123456789abcdef.png"), 5000, 1);
        const QList<LmGraphicsScene*> pages = m_view->sceneList();
        LmDocFixture::addRects(pages.at(0), 12, pic, 1);
        LmDocFixture::addRects(pages.at(1), 5, QString(), 2);
        LmDocFixture::addRects(pages.at(2), 7, pic, 3);
        pages.at(1)->setBackColor(QColor(QStringLiteral("#ff336699")));
        // Every field gets a value different from the others, so two fields swapped in writing or
        // reading show up as a mismatch.
        LmGraphicsScene::SceneViewState vs;
        vs.setLastSceneCenter(QPointF(12.5, -40.25));
        vs.setZoomFactor(1.5);
        vs.setHorizontalPosition(7);
        vs.setVerticalPostition(9);
        vs.setViewSceneRect(QRectF(-100, -50, 400, 300));
        pages.at(2)->setViewState(vs);
        // The first page is made the active one after all pages are filled, giving every caller
        // the same starting point.
        m_view->setActiveScene(pages.at(0), false);
        return pageIds(m_view);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        // The call gives back the view and also sets the interface pointer, so both members are
        // ready before the first test runs.
        m_view = LmDocFixture::board(&m_iface);
        QVERIFY(m_view);
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    void threePagesGiveTheEntriesOfTheFormat()
    {
        const QStringList ids = buildThreePages();
        LmExportLmba writer;
        const QString file = m_out.filePath(QStringLiteral("three.lmba"));
        QVERIFY(writer.exportFile(file));

        // Four fixed entries plus a page file and a thumbnail for each page: 4 + 2 * 3 = 10. The
        // list of files to sync is an entry of the archive as well.
        QStringList expected{QStringLiteral("allFiles.json"), QStringLiteral("main.xml"),
                             QStringLiteral("needSyncFiles.json"),
                             QStringLiteral("res/0123456789abcdef0123456789abcdef.png")};
        for (const QString& id : ids) {
            expected << QStringLiteral("sliders/") + id + QStringLiteral(".xml");
            expected << QStringLiteral("thumbnail/") + id + QStringLiteral(".png");
        }
        expected.sort();
        QCOMPARE(LmDocFixture::entryNames(file), expected);
        // The same list once more through the external tool, so the result does not rest on the
        // fixture's own archive reader alone.
        QCOMPARE(unzipList(file), expected);

        // Header.
        QDomDocument header;
        const QByteArray headerBytes = LmDocFixture::entryData(file, QStringLiteral("main.xml"));
        // Checked on the raw bytes, because the XML parser below would accept a header without the
        // declaration too.
        QVERIFY(headerBytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(header.setContent(headerBytes));
        const QDomElement root = header.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("root"));
        QCOMPARE(root.attribute(QStringLiteral("count")), QStringLiteral("3"));
        QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("2.0.5"));
        QCOMPARE(root.attribute(QStringLiteral("minVersion")), QStringLiteral("2.0.0"));
        QCOMPARE(root.attribute(QStringLiteral("coursewareId")), LmMainController::getInstance()->getDocumentId());
        QCOMPARE(root.attribute(QStringLiteral("width")).toInt(), m_view->getDocumentSize().width());
        QCOMPARE(root.attribute(QStringLiteral("height")).toInt(), m_view->getDocumentSize().height());
        // The time is stored in milliseconds since 1970; a minute of difference is allowed for the
        // time between the save and this check.
        QVERIFY(qAbs(root.attribute(QStringLiteral("datetime")).toLongLong() - QDateTime::currentMSecsSinceEpoch()) < 60000);
        QStringList sliderIds;
        // Steps from element to element, so the tag check sees only elements. The collected ids
        // are then compared in page order.
        for (QDomElement e = root.firstChildElement(QStringLiteral("sliders")).firstChildElement(); !e.isNull();
             e = e.nextSiblingElement()) {
            QCOMPARE(e.tagName(), QStringLiteral("slider"));
            sliderIds << e.text();
        }
        QCOMPARE(sliderIds, ids);

        // File lists.
        const QJsonObject all = QJsonDocument::fromJson(LmDocFixture::entryData(file, QStringLiteral("allFiles.json"))).object();
        QCOMPARE(strings(all.value(QStringLiteral("main"))), QStringList({QStringLiteral("main.xml"), QStringLiteral("allFiles.json")}));
        QStringList pageFiles, thumbs;
        for (const QString& id : ids) {
            pageFiles << id + QStringLiteral(".xml");
            thumbs << id + QStringLiteral(".png");
        }
        QCOMPARE(strings(all.value(QStringLiteral("sliders"))), pageFiles);
        QCOMPARE(strings(all.value(QStringLiteral("thumbnail"))), thumbs);
        // Used by two pages, listed once.
        QCOMPARE(strings(all.value(QStringLiteral("res"))), QStringList(QStringLiteral("0123456789abcdef0123456789abcdef.png")));
        // The counter is stored as text, not as a number. The first save of a new document gives
        // "1".
        QCOMPARE(all.value(QStringLiteral("coursewareSyncTimes")).toString(), QStringLiteral("1"));
        // Without deletions the key is left out altogether instead of holding an empty array.
        QVERIFY(!all.contains(QStringLiteral("delSliders")));
        // On a first save every page is new, so the list of files to sync names the same pages and
        // thumbnails as the full list.
        const QJsonObject need = QJsonDocument::fromJson(LmDocFixture::entryData(file, QStringLiteral("needSyncFiles.json"))).object();
        QCOMPARE(strings(need.value(QStringLiteral("sliders"))), pageFiles);
        QCOMPARE(strings(need.value(QStringLiteral("thumbnail"))), thumbs);
        QCOMPARE(strings(need.value(QStringLiteral("main"))), QStringList({QStringLiteral("main.xml"), QStringLiteral("allFiles.json")}));

        // Page file: no declaration, root "root" with the view state and background.
        const QByteArray page = LmDocFixture::entryData(file, QStringLiteral("sliders/") + ids.at(1) + QStringLiteral(".xml"));
        QVERIFY(page.startsWith("<root"));
        QDomDocument pageDoc;
        QVERIFY(pageDoc.setContent(page));
        QVERIFY(!pageDoc.documentElement().firstChildElement(QStringLiteral("transform")).isNull());
        // Both sides are compared as colours, so the way the colour is spelled in the file is left
        // open.
        QCOMPARE(QColor(pageDoc.documentElement().firstChildElement(QStringLiteral("back"))
                            .firstChildElement(QStringLiteral("color")).text()), QColor(QStringLiteral("#ff336699")));
        // Page 2 was given five rectangles, and they are counted at any depth below the shape
        // element.
        QCOMPARE(pageDoc.documentElement().firstChildElement(QStringLiteral("LmTestShape"))
                     .elementsByTagName(QStringLiteral("TestRect")).count(), 5);

        // Thumbnail: a third of the document size.
        QImage thumb;
        QVERIFY(thumb.loadFromData(LmDocFixture::entryData(file, QStringLiteral("thumbnail/") + ids.at(0) + QStringLiteral(".png")), "PNG"));
        QSize third = m_view->getDocumentSize();
        // Dividing a QSize rounds each side to the nearest whole number: 1280 x 720 would give 427
        // x 240. Computing the expected size in another way, such as integer division, could be
        // one pixel off.
        third /= 3.0;
        QCOMPARE(thumb.size(), third);
        thumb.save(LmTestPaths::testBuildDir("/lmba_thumbnail_page1.png"));

        // The deflate parameters of the format: method 8 for every entry.
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-v"), file});
        QVERIFY(p.waitForFinished(30000));
        const QString listing = QString::fromUtf8(p.readAllStandardOutput());
        // The verbose listing shows "Defl:N" once for each entry packed with normal deflate, so
        // ten are expected. An entry stored without packing would be listed as "Stored" and make
        // the count too small.
        QCOMPARE(listing.count(QStringLiteral("Defl:N")), expected.size());
        QProcess t;
        t.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), file});
        QVERIFY(t.waitForFinished(30000));
        QCOMPARE(t.exitCode(), 0);
    }

    void reopeningGivesThePagesBack()
    {
        const QStringList ids = buildThreePages();
        QList<LmGraphicsScene::SceneViewState> states;
        QList<int> counts;
        for (LmGraphicsScene* s : m_view->sceneList()) {
            // Rectangles are counted per page before the save, since the import below replaces the
            // scenes they belong to.
            counts << m_iface->coreOf(s)->rects().size();
        }
        LmExportLmba writer;
        const QString file = m_out.filePath(QStringLiteral("reopen.lmba"));
        QVERIFY(writer.exportFile(file));
        for (LmGraphicsScene* s : m_view->sceneList())
            states << s->viewState();
        // Folder and id have to be read before the import, which gives the document new ones.
        const QString oldFolder = docFolder();
        const QString oldId = LmMainController::getInstance()->getDocumentId();

        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));
        QCOMPARE(pageIds(m_view), ids);
        QCOMPARE(m_view->currentSceneIndex(), 0);
        // The ids were found equal above, so the same index means the same page on both sides.
        for (int i = 0; i < ids.size(); ++i) {
            LmGraphicsScene* s = m_view->sceneList().at(i);
            QCOMPARE(m_iface->coreOf(s)->rects().size(), counts.at(i));
            QCOMPARE(s->viewState().lastSceneCenter(), states.at(i).lastSceneCenter());
            QCOMPARE(s->viewState().zoomFactor(), states.at(i).zoomFactor());
            QCOMPARE(s->viewState().horizontalPosition(), states.at(i).horizontalPosition());
            QCOMPARE(s->viewState().verticalPosition(), states.at(i).verticalPosition());
            QCOMPARE(s->viewState().viewSceneRect(), states.at(i).viewSceneRect());
        }
        QCOMPARE(m_view->sceneList().at(1)->getBackColor(), QColor(QStringLiteral("#ff336699")));
        // Checked against the number set in buildThreePages, because the loop above compares only
        // with values read from the view and would also pass if both sides held a default.
        QCOMPARE(m_view->sceneList().at(2)->viewState().zoomFactor(), 1.5);

        // Identity: a fresh id and folder; the stored id is the origin.
        LmMainController* c = LmMainController::getInstance();
        QVERIFY(c->getDocumentId() != oldId);
        QCOMPARE(c->getOriginDocumentId(), oldId);
        QCOMPARE(c->getDocumentName(), QStringLiteral("reopen"));
        QCOMPARE(QFileInfo(c->getLocalFilePath()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
        QVERIFY(docFolder() != oldFolder);
        QCOMPARE(c->getDocumentVersion(), QStringLiteral("2.0.5"));
        QVERIFY(QFileInfo::exists(docFolder() + QStringLiteral("/res/0123456789abcdef0123456789abcdef.png")));

        // The document information of the archive and of the folder.
        const QJsonObject info = service.getDocumentInfo(file, true);
        // The information comes from the stored header, so it names the old id although the
        // controller already works under a new one.
        QCOMPARE(info.value(QStringLiteral("docId")).toString(), oldId);
        QCOMPARE(info.value(QStringLiteral("minVersion")).toString(), QStringLiteral("2.0.0"));
        // The second argument tells an archive (true) from a folder (false). The unpacked folder
        // gives the same information, so its header still holds the old id after the import.
        QCOMPARE(service.getDocumentInfo(docFolder(), false), info);
        // A path that does not exist gives an empty object in both modes.
        QVERIFY(service.getDocumentInfo(m_out.filePath(QStringLiteral("nothing")), true).isEmpty());
        QVERIFY(service.getDocumentInfo(m_out.filePath(QStringLiteral("nothing")), false).isEmpty());

        // The reopened document saves again with the same pages.
        const QString again = m_out.filePath(QStringLiteral("again.lmba"));
        // With the modified flag cleared, a save under a new name must still write a full archive.
        m_view->setModified(false);
        QVERIFY(writer.exportFile(again));
        QCOMPARE(LmDocFixture::entryNames(again).filter(QStringLiteral("sliders/")).size(), 3);
    }

    void secondSaveRewritesOnlyTheChangedPage()
    {
        const QStringList ids = buildThreePages();
        LmExportLmba writer;
        const QString file = m_out.filePath(QStringLiteral("incremental.lmba"));
        QVERIFY(writer.exportFile(file));
        const QString folder = docFolder();
        const QString page1 = folder + QStringLiteral("/sliders/") + ids.at(0) + QStringLiteral(".xml");
        const QString page2 = folder + QStringLiteral("/sliders/") + ids.at(1) + QStringLiteral(".xml");
        const QDateTime page1Time = QFileInfo(page1).lastModified();
        // Despite its name this holds the time of the last metadata change, in milliseconds.
        // Setting a file's modification time back does not set this one back, so it would reveal a
        // rewrite that the modification time hides.
        const qint64 page1Inode = QFileInfo(page1).fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch();
        const QByteArray page2Before = LmDocFixture::entryData(file, QStringLiteral("sliders/") + ids.at(1) + QStringLiteral(".xml"));
        // Lets the clock move on, so that a page file written by the next save gets a time later
        // than the one noted above.
        QTest::qWait(20);

        LmDocFixture::addRects(m_view->sceneList().at(1), 1, QString(), 99);
        QVERIFY(writer.exportFile(file));
        const QJsonObject need = readJson(folder + QStringLiteral("/needSyncFiles.json"));
        // Only page 2 was touched, so the list shrinks from three names to one.
        QCOMPARE(strings(need.value(QStringLiteral("sliders"))), QStringList(ids.at(1) + QStringLiteral(".xml")));
        QCOMPARE(strings(need.value(QStringLiteral("thumbnail"))), QStringList(ids.at(1) + QStringLiteral(".png")));
        QVERIFY(!need.contains(QStringLiteral("delSliders")));
        QCOMPARE(readJson(folder + QStringLiteral("/allFiles.json")).value(QStringLiteral("coursewareSyncTimes")).toString(),
                 QStringLiteral("2"));
        QCOMPARE(QFileInfo(page1).lastModified(), page1Time);
        // Together with the unchanged modification time this shows that page 1 was neither written
        // again nor replaced by a new file.
        QCOMPARE(QFileInfo(page1).fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch(), page1Inode);
        QVERIFY(QFileInfo(page2).lastModified() > page1Time);
        QVERIFY(LmDocFixture::entryData(file, QStringLiteral("sliders/") + ids.at(1) + QStringLiteral(".xml")) != page2Before);
        // The archive still has all ten entries; only the sync list is limited to what changed.
        QCOMPARE(LmDocFixture::entryNames(file).size(), 10);
        // Entries copied from the earlier archive hold what the folder holds.
        auto archiveMatchesFolder = [&folder](const QString& archive) {
            // Goes by the names in the archive, so files that exist only in the folder are not
            // noticed. An archive without entries counts as a mismatch, otherwise an unreadable
            // one would pass.
            const QStringList names = LmDocFixture::entryNames(archive);
            for (const QString& name : names) {
                QFile f(folder + QLatin1Char('/') + name);
                if (!f.open(QIODevice::ReadOnly) || f.readAll() != LmDocFixture::entryData(archive, name))
                    return false;
            }
            return !names.isEmpty();
        };
        QVERIFY(archiveMatchesFolder(file));
        QVERIFY(unzipTest(file));

        // A resource changed in place, same size, its time set back: the
        // next save still takes the new bytes.
        const QString pic = folder + QStringLiteral("/res/0123456789abcdef0123456789abcdef.png");
        const QDateTime picTime = QFileInfo(pic).lastModified();
        {
            QFile f(pic);
            // ReadWrite keeps the old content, and the seven bytes written at offset 10 replace
            // bytes 10 to 16 without making the file longer.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(10));
            f.write("CHANGED");
            // The buffered bytes have to reach the file before its time is set, because a later
            // write would move the time forward again.
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(picTime, QFileDevice::FileModificationTime));
            f.close();
            QCOMPARE(QFileInfo(pic).lastModified(), picTime);
        }
        // The picture was changed on disk without the view taking part, so the document is marked
        // as modified by hand.
        m_view->setModified(true);
        QVERIFY(writer.exportFile(file));
        QVERIFY(archiveMatchesFolder(file));
        QVERIFY(LmDocFixture::entryData(file, QStringLiteral("res/0123456789abcdef0123456789abcdef.png")).contains("CHANGED"));
        // Another archive written meanwhile by someone else is not reused.
        QVERIFY(LmFileSystemUtils::writeFileAtomically(file, QByteArray("replaced")));
        m_view->setModified(true);
        QVERIFY(writer.exportFile(file));
        // The eight bytes put in place of the archive are no zip file, so nothing can be copied
        // from it and all entries have to come from the folder.
        QVERIFY(archiveMatchesFolder(file));
        QVERIFY(unzipTest(file));

        // A header write in which nothing changed: counter on, empty list.
        m_view->setModified(true);
        QVERIFY(writer.exportFile(file));
        QCOMPARE(readJson(folder + QStringLiteral("/needSyncFiles.json")), QJsonObject());
        // Each of the five saves in this test counts: the first one, the changed page, the changed
        // picture, the replaced archive and this one without changes.
        QCOMPARE(readJson(folder + QStringLiteral("/allFiles.json")).value(QStringLiteral("coursewareSyncTimes")).toString(),
                 QStringLiteral("5"));
    }

    void deletedPageLandsInTheDeletionList()
    {
        const QStringList ids = buildThreePages();
        LmExportLmba writer;
        const QString file = m_out.filePath(QStringLiteral("deleted.lmba"));
        QVERIFY(writer.exportFile(file));
        // Index 1 is the second page, so ids.at(1) is the one expected in the deletion lists.
        QVERIFY(m_view->removeScene(1));
        QVERIFY(writer.exportFile(file));
        const QString folder = docFolder();
        const QJsonObject need = readJson(folder + QStringLiteral("/needSyncFiles.json"));
        QCOMPARE(strings(need.value(QStringLiteral("delSliders"))), QStringList(ids.at(1) + QStringLiteral(".xml")));
        QCOMPARE(strings(need.value(QStringLiteral("delThumbnail"))), QStringList(ids.at(1) + QStringLiteral(".png")));
        QCOMPARE(strings(need.value(QStringLiteral("main"))), QStringList({QStringLiteral("main.xml"), QStringLiteral("allFiles.json")}));
        // The two remaining pages did not change, so the key for pages to sync is absent.
        QVERIFY(!need.contains(QStringLiteral("sliders")));
        const QJsonObject all = readJson(folder + QStringLiteral("/allFiles.json"));
        QCOMPARE(strings(all.value(QStringLiteral("sliders"))),
                 QStringList({ids.at(0) + QStringLiteral(".xml"), ids.at(2) + QStringLiteral(".xml")}));
        // Deletions are named only in the sync list; the full list just stops naming the page.
        QVERIFY(!all.contains(QStringLiteral("delSliders")));

        // Earlier deletions carried by a list that came from elsewhere stay.
        QJsonObject carried = all;
        // Works on a copy of the full list, which is then written back into the folder where the
        // next save finds it.
        carried.insert(QStringLiteral("delSliders"), QJsonArray{QStringLiteral("old.xml")});
        carried.insert(QStringLiteral("delThumbnail"), QJsonArray{QStringLiteral("old.png")});
        QVERIFY(LmFileSystemUtils::writeFileAtomically(folder + QStringLiteral("/allFiles.json"), QJsonDocument(carried).toJson()));
        // After the first removal index 1 is the page that was third, hence ids.at(2) below.
        QVERIFY(m_view->removeScene(1));
        QVERIFY(writer.exportFile(file));
        const QJsonObject need2 = readJson(folder + QStringLiteral("/needSyncFiles.json"));
        // The new deletion comes first and the carried one after it; the comparison depends on
        // this order.
        QCOMPARE(strings(need2.value(QStringLiteral("delSliders"))),
                 QStringList({ids.at(2) + QStringLiteral(".xml"), QStringLiteral("old.xml")}));
        QCOMPARE(strings(need2.value(QStringLiteral("delThumbnail"))),
                 QStringList({ids.at(2) + QStringLiteral(".png"), QStringLiteral("old.png")}));
    }

    // A saved lesson has the mode of the file it replaces, else the mode of
    // the user's new files; never the private mode of its temporary file.
    void savedLessonMode_data()
    {
        QTest::addColumn<int>("replaced"); // -1: a new file
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // New files start from 0666 and lose the bits of the mask: 0666 without 022 is 0644, and
        // without 077 it is 0600.
        QTest::newRow("new, umask 022") << -1 << 022 << 0644;
        QTest::newRow("new, umask 077") << -1 << 077 << 0600;
        // The mask would allow only 0600 here, so 0644 can come only from the replaced file.
        QTest::newRow("replaces 0644, umask 077") << 0644 << 077 << 0644;
        QTest::newRow("replaces 0640, umask 022") << 0640 << 022 << 0640;
    }

    void savedLessonMode()
    {
        QFETCH(int, replaced);
        QFETCH(int, mask);
        QFETCH(int, mode);
        buildThreePages();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("lesson.lmba"));
        LmExportLmba writer;
        if (replaced >= 0) {
            QVERIFY(writer.exportFile(file));
            // chmod is not subject to the umask, so the file to be replaced has exactly the mode
            // of the row, whatever mask the test was started with.
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(replaced)), 0);
            m_view->setModified(true);
        }
        const mode_t before = ::umask(mode_t(mask));
        // The umask belongs to the whole process, and a failing check returns from the test at
        // once. The guard puts the old mask back on that path too, so later rows and tests are not
        // affected.
        const auto restore = qScopeGuard([before] { ::umask(before); });
        QVERIFY(writer.exportFile(file));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        // Keeps the permission bits and drops the file type that st_mode also holds.
        QCOMPARE(int(st.st_mode & 07777), mode);
        QVERIFY(unzipTest(file));
    }

    void preparedFolderMode()
    {
        const QStringList ids = buildThreePages();
        LmExportLmba writer;
        QTemporaryDir prepared;
        const QString folder = prepared.filePath(QStringLiteral("doc"));
        QVERIFY(writer.exportDir(folder));
        // An unused picture in the folder's "res" is not shipped; the resources
        // come from the lesson's resource folder.
        QFile stray(folder + QStringLiteral("/res/stray.png"));
        // Opening creates the file but no folder, so this also shows that exportDir has made
        // "res".
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("x");
        stray.close();
        // Names only what the pages use: the picture shared by two pages appears once and the
        // stray file not at all.
        QCOMPARE(writer.resourceNames(), QStringList(QStringLiteral("0123456789abcdef0123456789abcdef.png")));
        const QString file = m_out.filePath(QStringLiteral("prepared.lmba"));
        QVERIFY(writer.exportFolder(file, folder, QDir::searchPaths(QStringLiteral("lmResPath")).value(0), QStringLiteral(".lmba")));
        QVERIFY(LmDocFixture::entryNames(file).contains(QStringLiteral("res/0123456789abcdef0123456789abcdef.png")));
        QVERIFY(!LmDocFixture::entryNames(file).contains(QStringLiteral("res/stray.png")));
        QCOMPARE(LmDocFixture::entryNames(file).filter(QStringLiteral("sliders/")).size(), 3);
        // Packing a prepared folder does not count as another save; the counter stays at the value
        // exportDir gave it.
        QCOMPARE(readJson(folder + QStringLiteral("/allFiles.json")).value(QStringLiteral("coursewareSyncTimes")).toString(),
                 QStringLiteral("1"));
        // An empty archive name is accepted and reported as success.
        QVERIFY(writer.exportFolder(QString(), folder, QStringLiteral(".lmba")));
    }

    void importDirActivatesThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("active");
        QTest::newRow("third") << 2 << 2;
        QTest::newRow("second") << 1 << 1;
        // Three pages allow the indexes 0 to 2. An index outside, above or below, falls back to
        // the first page instead of failing the import.
        QTest::newRow("past the end") << 7 << 0;
        QTest::newRow("negative") << -1 << 0;
    }

    void importDirActivatesThePage()
    {
        QFETCH(int, page);
        QFETCH(int, active);
        const QStringList ids = buildThreePages();
        LmExportLmba writer;
        // With an empty name the save still brings the document folder up to date, and that is all
        // importDir reads.
        QVERIFY(writer.exportFile(QString()));
        const QString folder = docFolder();
        LmImportImpl service(nullptr);
        // The view is emptied first, so the pages found afterwards can come only from the folder.
        m_view->clearScenes(true, true);
        QVERIFY(service.importDir(folder, page));
        QCOMPARE(pageIds(m_view), ids);
        QCOMPARE(m_view->currentSceneIndex(), active);
        // Unlike importFile, which gives a fresh id, opening a folder takes the folder's name as
        // the document id.
        QCOMPARE(LmMainController::getInstance()->getDocumentId(), QFileInfo(folder).baseName());
    }

    void headerDetails()
    {
        // A header page without page file is skipped; comments and text in
        // "sliders" are skipped; a header without "minVersion" reads as 1.0.0.
        const QStringList ids = buildThreePages();
        LmExportLmba writer;
        QVERIFY(writer.exportFile(QString()));
        const QString folder = docFolder();
        // The header still lists this page, so the import meets an id without a file.
        QVERIFY(QFile::remove(folder + QStringLiteral("/sliders/") + ids.at(1) + QStringLiteral(".xml")));
        QFile header(folder + QStringLiteral("/main.xml"));
        QVERIFY(header.open(QIODevice::ReadOnly));
        QByteArray bytes = header.readAll();
        header.close();
        bytes.replace("<sliders>", "<sliders><!-- note -->text");
        bytes.replace("minVersion=\"2.0.0\"", "");
        // The XML declaration has a version of its own, but "1.0" does not match this pattern and
        // stays. A pattern that is not found would leave the bytes as they are; the checks on the
        // document information below would show that.
        bytes.replace("version=\"2.0.5\"", "version=\"1.0.0.0\"");
        QVERIFY(LmFileSystemUtils::writeFileAtomically(folder + QStringLiteral("/main.xml"), bytes));
        LmImportImpl service(nullptr);
        const QJsonObject info = service.getDocumentInfo(folder, false);
        QCOMPARE(info.value(QStringLiteral("minVersion")).toString(), QStringLiteral("1.0.0"));
        QCOMPARE(info.value(QStringLiteral("docVersion")).toString(), QStringLiteral("1.0.0.0"));
        QVERIFY(service.importDir(folder, 0));
        // The gap closes: the first and third page come in their old order, and the import as a
        // whole succeeds.
        QCOMPARE(pageIds(m_view), QStringList({ids.at(0), ids.at(2)}));
    }

    void needExport()
    {
        LmExportLmba writer;
        LmDocFixture::newDocument(2);
        // Two empty pages are not worth saving.
        QVERIFY(!writer.isNeedExport());
        LmDocFixture::addRects(m_view->sceneList().at(1), 2, QString(), 5);
        // Hides everything on the second page; items that are not visible do not count as content.
        for (QGraphicsItem* item : m_view->sceneList().at(1)->items())
            item->setVisible(false);
        QVERIFY(!writer.isNeedExport());
        // One visible rectangle on any page is enough, here on the first while the second still
        // holds only hidden ones.
        LmDocFixture::addRects(m_view->sceneList().at(0), 1, QString(), 6);
        QVERIFY(writer.isNeedExport());
    }

    void serviceTexts()
    {
        LmImportImpl service(nullptr);
        QCOMPARE(service.supportSuffixes(), QStringList(QStringLiteral("lmba")));
        QCOMPARE(service.fileFilter(), QStringLiteral("Vantrel Board File Format (*.lmba)"));
        // The answer is yes for any text, the empty one included.
        QVERIFY(service.isImportAvailable(QString()));
        QVERIFY(service.isImportAvailable(QStringLiteral("anything")));
        LmExportLmba writer;
        // Reader and writer have to give the same filter text, so that both offer the same kind of
        // file.
        QCOMPARE(writer.fileFilter(), QStringLiteral("Vantrel Board File Format (*.lmba)"));
        QCOMPARE(writer.suffix(), QStringLiteral("lmba"));
    }
};

// The generated main runs the private slots as tests, initTestCase first and cleanupTestCase last,
// and each _data slot feeds the rows to the test of the same name. The moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_LmbaFormat)
#include "tst_lmbaformat.moc"
