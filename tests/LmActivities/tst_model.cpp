// Activity pages in a lesson: the section "ActivitieItem" through a saved and
// reopened lesson, pages without or with an unknown activity, writing a page
// twice, the store's rules for names a page gives, the save of an activity
// into its own folder (and a save that fails), a template added as a new
// page after the current one, and the countdown and reset button in class.

#include "LmActivitiesTestKit.h"

#include "LmActivitiesCore.h"
#include "LmActivitiesHelper.h"
#include "LmActivitiesImpl.h"
#include "LmActivityTimeWidget.h"

#include "LmDelegateButton.h"
#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmImportImpl.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace LmActivitiesTest;

// All tests share one board, one controller and one interface, made in initTestCase(). Most start
// with a new document, so pages, cores and activities must be fetched again by index afterwards;
// pointers from an earlier document must not be kept.
class tst_Model : public QObject
{
    Q_OBJECT

private:
    // Holds the program's template folder and the saved lesson; QTemporaryDir removes it with the
    // test object.
    QTemporaryDir m_tmp;
    // The template folder of the program. User activities go under LmActivitiesHelper::dataRoot()
    // instead, and several tests check that saving leaves this one unchanged.
    QString m_prog;
    LmMainController* c = nullptr;
    LmGraphicsView* m_view = nullptr;
    // Owned here although it is registered with the controller; cleanupTestCase() deletes it.
    LmActivitiesImpl* m_impl = nullptr;

    LmActivitiesCore* coreOf(int index) const { return m_impl->core(m_view->sceneAt(index)); }
    // Null for a page without an activity or with one of another class. The page itself must have
    // a core, as the result of coreOf() is used unchecked.
    LmTestKind* kindOf(int index) const { return dynamic_cast<LmTestKind*>(coreOf(index)->activity()); }

    // Relative paths, so that lists of different folders can be compared. Only names count, not
    // contents, and hidden files are left out; savesAreWholeOrNothing() therefore also compares
    // bytes and lists hidden entries itself.
    static QStringList files(const QString& root)
    {
        QStringList list;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            list << QDir(root).relativeFilePath(it.next());
        // QDirIterator promises no order; without sorting, equal folders could compare as
        // different.
        list.sort();
        return list;
    }

    // The data of the last usage-log line with code; empty when none.
    static QJsonObject lastUse(int code)
    {
        QFile f(LmMainController::usageLogPath());
        QJsonObject found;
        if (f.open(QIODevice::ReadOnly)) {
            // The log holds one JSON object per line. An empty or broken line parses to an empty
            // object, whose code reads as 0 and does not match the code asked for. Later matches
            // overwrite earlier ones, which leaves the newest.
            for (const QByteArray& line : f.readAll().split('\n')) {
                const QJsonObject o = QJsonDocument::fromJson(line).object();
                if (o.value(QStringLiteral("code")).toInt() == code)
                    found = o.value(QStringLiteral("data")).toObject();
            }
        }
        return found;
    }

    // Direct children only, in document order, so a comparison also checks the order in which they
    // were written.
    static QStringList childTags(const QDomElement& e)
    {
        QStringList tags;
        for (QDomElement x = e.firstChildElement(); !x.isNull(); x = x.nextSiblingElement())
            tags << x.tagName();
        return tags;
    }

    // Page 1 of a fresh two-page lesson gets the template t1 and one picture item.
    LmTestKind* activityOnSecondPage(const QByteArray& text = templateText(QStringLiteral("t1")))
    {
        LmDocFixture::newDocument(2);
        // The lesson's resource folder has to exist before the activity and its item bring
        // pictures into it.
        QDir().mkpath(c->getResourceDirPath());
        LmActivitiesCore* core = coreOf(1);
        core->addActivity(LmTestKind::Kind, QStringLiteral("t1"), text);
        LmTestKind* kind = kindOf(1);
        auto* item = new LmActivitieBasePixmapItem;
        // The item is tied to the activity first; the tests then reach it through
        // kind->pictures().
        item->setActivityObject(kind);
        m_view->sceneAt(1)->addItem(item);
        // The picture comes from the template folder. Afterwards the item knows it by
        // resourceName(), the name the tests look for in saved folders.
        item->changeItemBackground(m_prog + "/GapFilling/t1/card.png", false);
        item->setText(QStringLiteral("香蕉"));
        item->setPos(-100, 40);
        return kind;
    }

    // The document comes from the caller because the returned element is part of its tree and must
    // not be used after the document is gone. It must be empty: a QDomDocument takes only one root
    // element.
    QDomElement writeSection(LmActivitiesCore* core, QDomDocument& doc)
    {
        QDomElement section = doc.createElement(core->exportName());
        doc.appendChild(section);
        core->exportSceneXml(&doc, &section, c->getResourceDirPath());
        return section;
    }

private slots:
    void initTestCase()
    {
        m_prog = m_tmp.filePath(QStringLiteral("prog/data/Activities"));
        // These three files are the whole template; saveActivity() checks at its end that the
        // folder still holds just them.
        QVERIFY(writeText(m_prog + "/GapFilling/t1/t1.xml", templateText(QStringLiteral("t1"))));
        QVERIFY(writePicture(m_prog + "/GapFilling/t1/card.png", QSize(120, 80), QColor(250, 200, 40)));
        QVERIFY(writePicture(m_prog + "/GapFilling/t1/back.png", QSize(96, 54), QColor(220, 240, 255)));
        // The folders are set before the interface is made, so that templates are looked up in the
        // test's folder from the start.
        LmActivitiesHelper::instance()->setRootFolders({m_prog, LmActivitiesHelper::dataRoot()});
        registerTestKind();
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        c = LmMainController::getInstance();
        m_impl = new LmActivitiesImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
        QVERIFY(m_impl->initInterface());
        // Registered once it is initialised and before any test makes a document: coreOf() relies
        // on the interface having a core for each page.
        c->addCoreInterface(m_impl);
    }

    void cleanupTestCase()
    {
        // The board goes first, while the interface that keeps the cores of its pages still
        // exists.
        LmDocFixture::tearDown();
        delete m_impl;
    }

    // Runs after each test, a failed one too. countdownFollowsPageInClass() switches to class
    // mode, which would otherwise stay on for the next test, and the undo stack would still hold
    // steps from the old document.
    void cleanup()
    {
        c->setScenarioType(LmScenarioPrepare);
        m_view->undoStack()->clear();
    }

    // The activity page goes through a saved lesson and comes back with its
    // kind, settings, countdown, background and items; the page without an
    // activity stays plain; the save writes nothing into activity folders.
    void sectionThroughLesson()
    {
        LmTestKind* kind = activityOnSecondPage(templateText(QStringLiteral("t1"), QStringLiteral("back.png")));
        QCOMPARE(kind->name(), QStringLiteral("Fruit"));
        const QString backPicture = kind->backPicture();
        QVERIFY(!backPicture.isEmpty());
        const QString resource = kind->pictures().first()->resourceName();
        QVERIFY(!resource.isEmpty());
        const QString userFolder = LmActivitiesHelper::dataRoot() + "/GapFilling/t1";
        // A user folder with the same id and its own "card.png" gives the export a place it could
        // wrongly write to; the file lists are compared after the save.
        QVERIFY(writePicture(userFolder + "/card.png", QSize(10, 10)));
        const QStringList userFiles = files(userFolder);
        const QStringList templateFiles = files(m_prog + "/GapFilling/t1");

        const QString lesson = m_tmp.filePath(QStringLiteral("lesson.lmba"));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));
        QCOMPARE(files(userFolder), userFiles);
        QCOMPARE(files(m_prog + "/GapFilling/t1"), templateFiles);

        // Drops the lesson in memory, so whatever is found below has come from the file. "kind"
        // belonged to the old lesson and is not used from here on; the background name was copied
        // out before.
        LmDocFixture::newDocument(1);
        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        // Two pages and not three: the import replaces the single page instead of adding to it.
        QCOMPARE(m_view->sceneCount(), 2);
        QVERIFY(!coreOf(0)->activity());
        QVERIFY(!m_view->sceneAt(0)->isActivitie());
        QDomDocument plain;
        QVERIFY(writeSection(coreOf(0), plain).firstChild().isNull());

        LmTestKind* back = kindOf(1);
        QVERIFY(back);
        QCOMPARE(coreOf(1)->activityTypeName(), QStringLiteral("GapFilling"));
        QCOMPARE(back->id(), QStringLiteral("t1"));
        QCOMPARE(back->name(), QStringLiteral("Fruit"));
        QVERIFY(back->isCountdownEnabled());
        // The template's "Times" is 4, an index that starts at one minute, hence 5.
        QCOMPARE(back->countdownMinutes(), 5);
        QVERIFY(back->isAudioOn());
        QCOMPARE(back->backPicture(), backPicture);
        // The activity keeps a bare file name; the page holds the full path inside the resource
        // folder of the lesson now open.
        QCOMPARE(m_view->sceneAt(1)->getBackPixPath(), c->getResourceDirPath() + '/' + backPicture);
        QVERIFY(m_view->sceneAt(1)->isActivitie());
        QCOMPARE(m_view->sceneAt(1)->supportPropertyPageType(), 32);
        QCOMPARE(back->pictures().size(), 1);
        LmActivitieBasePixmapItem* item = back->pictures().first();
        QCOMPARE(item->text(), QStringLiteral("香蕉"));
        QCOMPARE(item->pos(), QPointF(-100, 40));
        QCOMPARE(item->size(), QSizeF(60, 40));
        QVERIFY(QFileInfo::exists(item->backgroundPath()));
        QVERIFY(!item->picture().isNull());
    }

    void unknownKindLeavesPlainPage_data()
    {
        // The test kind is stored as type 1 (see pageWrittenTwice()); none of these values names
        // it.
        QTest::addColumn<QString>("type");
        QTest::newRow("kind 7") << "7";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("kind 3") << "3";
        QTest::newRow("negative") << "-1";
    }

    void unknownKindLeavesPlainPage()
    {
        QFETCH(QString, type);
        LmDocFixture::newDocument(1);
        // The smallest section that names a kind: a type and no activity body. The import has to
        // leave the page as if there were no section at all.
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("ActivitieItem"));
        doc.appendChild(section);
        QDomElement items = doc.createElement(QStringLiteral("ActivitiesItems"));
        section.appendChild(items);
        LmQtConvert::insertDomString(&doc, &items, QStringLiteral("type"), type);
        coreOf(0)->importSceneXml(&doc, &section, QString());
        QVERIFY(!coreOf(0)->activity());
        QVERIFY(!m_view->sceneAt(0)->isActivitie());
        QVERIFY(m_view->sceneAt(0)->items().isEmpty());
    }

    // Writing a page twice gives the same section both times.
    void pageWrittenTwice()
    {
        activityOnSecondPage();
        QDomDocument first;
        QDomDocument second;
        // Writing must not change the activity. If the first export added or moved something in
        // the stored settings, the second text would differ.
        const QDomElement a = writeSection(coreOf(1), first);
        const QDomElement b = writeSection(coreOf(1), second);
        QCOMPARE(second.toString(), first.toString());
        const QDomElement body = child(b, QStringLiteral("ActivitiesItems/GapFilling"));
        QCOMPARE(child(body, QStringLiteral("ActivitySetting/Name")).text(), QStringLiteral("Fruit"));
        QCOMPARE(child(body, QStringLiteral("ActivityConfig/Config/Times/Times")).text(), QStringLiteral("4"));
        // elementsByTagName() counts at every depth, so a block written twice would give 4 here.
        QCOMPARE(body.firstChildElement(QStringLiteral("ActivityConfig")).firstChildElement(QStringLiteral("Config"))
                     .elementsByTagName(QStringLiteral("Audio")).size(), 2); // "Audio" and its child "Audio"
        QCOMPARE(child(a, QStringLiteral("ActivitiesItems/type")).text(), QStringLiteral("1"));
    }

    // "Times" is an index of the picker, 0 to 9.
    void timesClamped_data()
    {
        // The index is first brought into 0 to 9 and the minutes are the index plus one: 42
        // becomes 9 and gives 10 minutes, -3 becomes 0 and gives 1. An empty text counts as 0.
        QTest::addColumn<QString>("times");
        QTest::addColumn<int>("minutes");
        QTest::newRow("4") << "4" << 5;
        QTest::newRow("42") << "42" << 10;
        QTest::newRow("-3") << "-3" << 1;
        QTest::newRow("missing") << "" << 1;
    }

    void timesClamped()
    {
        QFETCH(QString, times);
        QFETCH(int, minutes);
        LmTestKind* kind = activityOnSecondPage(templateText(QStringLiteral("t1"), QString(), true, times));
        QCOMPARE(kind->countdownMinutes(), minutes);
        QDomDocument doc;
        // The corrected index is what gets written back: a template with 42 is saved with 9.
        doc.setContent(kind->configXml());
        QCOMPARE(child(doc.documentElement(), QStringLiteral("ActivityConfig/Config/Times/Times")).text(),
                 QString::number(minutes - 1));
    }

    // A page's background picture named by an absolute path is not taken
    // into the lesson: the page keeps its own background.
    void absolutePagePictureRefused()
    {
        LmDocFixture::newDocument(1);
        QDir().mkpath(c->getResourceDirPath());
        const QString secret = m_tmp.filePath(QStringLiteral("private.png"));
        // The picture really exists, so a refusal comes from its absolute path and not from a
        // missing file.
        QVERIFY(writePicture(secret, QSize(16, 16), Qt::green));
        const QStringList before = files(c->getResourceDirPath());
        QDomDocument doc;
        doc.setContent(QStringLiteral("<ActivitieItem><ActivitiesItems><type>1</type><GapFilling>"
                                      "<ActivitySetting><Name>n</Name><Id>t1</Id><Resources><Resource>"
                                      "<Type>Background</Type><Path>%1</Path></Resource></Resources>"
                                      "</ActivitySetting></GapFilling></ActivitiesItems></ActivitieItem>")
                           .arg(secret));
        QDomElement section = doc.documentElement();
        coreOf(0)->importSceneXml(&doc, &section, QString());
        // Only the picture is refused; the page still gets its activity.
        QVERIFY(kindOf(0));
        QVERIFY(kindOf(0)->backPicture().isEmpty());
        // An unchanged list shows that the file was not copied into the lesson under any name.
        QCOMPARE(files(c->getResourceDirPath()), before);
        QVERIFY(m_view->sceneAt(0)->getBackPixPath().isEmpty());
    }

    // The save of an activity: the file with "Name" and "Id" last in its
    // settings and no "animations", the template's pictures, the page's
    // pictures and a thumbnail at a third of the page.
    void saveActivity()
    {
        LmTestKind* kind = activityOnSecondPage();
        // An animation record on the item must not reach the activity file.
        const QString folder = coreOf(1)->saveActivity(QStringLiteral("我的水果"), QStringLiteral("u9"));
        // The folder is named after the id, not after the name the user gave.
        QCOMPARE(folder, LmActivitiesHelper::dataRoot() + "/GapFilling/u9");
        const QString resource = kind->pictures().first()->resourceName();
        // The template's "back.png" is not expected, so the template folder is not simply copied
        // whole. The item's picture is found under its resource name next to "card.png".
        QStringList expected({QStringLiteral("card.png"), resource, QStringLiteral("tumb.png"), QStringLiteral("u9.xml")});
        // files() returns a sorted list, and where the resource name falls in it is not known
        // here.
        expected.sort();
        QCOMPARE(files(folder), expected);
        QFile file(folder + "/u9.xml");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QDomDocument doc;
        QVERIFY(doc.setContent(text));
        const QDomElement root = doc.documentElement();
        QCOMPARE(childTags(root), QStringList({"ActivitySetting", "ActivityConfig", "ActivityItems"}));
        const QDomElement setting = root.firstChildElement(QStringLiteral("ActivitySetting"));
        // "Name" and "Id" hold the new values given to saveActivity() and come after the settings
        // taken over from the template.
        QCOMPARE(childTags(setting), QStringList({"Resources", "Name", "Id"}));
        QCOMPARE(child(setting, QStringLiteral("Name")).text(), QStringLiteral("我的水果"));
        QCOMPARE(child(setting, QStringLiteral("Id")).text(), QStringLiteral("u9"));
        QCOMPARE(root.elementsByTagName(QStringLiteral("animations")).size(), 0);
        // The path is a bare file name, and the picture lies beside the XML file in the same
        // folder.
        QCOMPARE(child(root, QStringLiteral("ActivityItems/ActivitieBasePixmap/path")).text(), resource);
        // The activity in memory keeps its own id and name.
        QCOMPARE(kind->id(), QStringLiteral("t1"));
        QCOMPARE(kind->name(), QStringLiteral("Fruit"));
        const QImage thumb(folder + "/tumb.png");
        const QSize page = m_view->getDocumentSize();
        // Dividing by 3.0 and rounding matters: a page 1280 wide gives 427, where integer division
        // would give 426.
        QCOMPARE(thumb.size(), QSize(qRound(page.width() / 3.0), qRound(page.height() / 3.0)));
        // QImage::save() makes no folders, so "review" must already exist beside the test program
        // or this check fails.
        QVERIFY(thumb.save(QCoreApplication::applicationDirPath() + "/review/activities_saved_thumb.png"));
        // The template folder is left alone.
        QCOMPARE(files(m_prog + "/GapFilling/t1"), QStringList({"back.png", "card.png", "t1.xml"}));
    }

    // A save that fails half-way leaves the activity saved before as it
    // was, and nothing of the failed save; a save again replaces a picture
    // of the same name.
    void savesAreWholeOrNothing()
    {
        LmTestKind* kind = activityOnSecondPage();
        const QString id = QStringLiteral("u11");
        const QString folder = coreOf(1)->saveActivity(QStringLiteral("first"), id);
        QVERIFY(!folder.isEmpty());
        // The full path of the picture in the lesson, which the test moves away and rewrites
        // below. "name" is what the same picture is called in the saved folder.
        const QString picture = kind->pictures().first()->backgroundPath();
        const QString name = kind->pictures().first()->resourceName();
        const QStringList before = files(folder);
        QFile xml(folder + "/" + id + ".xml");
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QByteArray firstXml = xml.readAll();
        // Closed before the next save: an open file can block its replacement on Windows, and the
        // same QFile could not be opened again further down.
        xml.close();

        // The page's picture gone from the lesson: the copy fails.
        QVERIFY(QFile::rename(picture, picture + ".away"));
        // An empty folder name is how saveActivity() reports a failure.
        QCOMPARE(coreOf(1)->saveActivity(QStringLiteral("second"), id), QString());
        // Put back at once, since the third save below needs the picture.
        QVERIFY(QFile::rename(picture + ".away", picture));
        QCOMPARE(files(folder), before);
        QVERIFY(xml.open(QIODevice::ReadOnly));
        // files() compared names only; the bytes show that the "second" save did not reach the XML
        // file.
        QCOMPARE(xml.readAll(), firstXml);
        xml.close();
        const QString kindFolder = QFileInfo(folder).absolutePath();
        // Looks beside the activity's folder for leftovers of the failed save. filter() keeps
        // entries whose name contains "u11", so a working folder named after the id would show up,
        // hidden or not; the finished folder alone may remain.
        QCOMPARE(QDir(kindFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(id),
                 QStringList(id));

        // The picture changed under the same name: saved again, it is replaced.
        QVERIFY(writeText(picture, "a new picture"));
        // The target folder already holds a file of this name. QFile::copy() does not overwrite,
        // so a save that copied straight into the folder would fail or leave the old picture.
        QCOMPARE(coreOf(1)->saveActivity(QStringLiteral("third"), id), folder);
        QFile copy(folder + "/" + name);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("a new picture"));
    }

    void failedSaveReported_data()
    {
        // Three ways to fail: a plain file stands where the folder should go, the id contains path
        // steps, or the id is empty. Each must give an empty result.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("blockFolder");
        QTest::newRow("folder cannot be made") << "u10" << true;
        QTest::newRow("id leaves the folder") << "../../x" << false;
        QTest::newRow("empty id") << "" << false;
    }

    void failedSaveReported()
    {
        QFETCH(QString, id);
        QFETCH(bool, blockFolder);
        activityOnSecondPage();
        const QString kindFolder = LmActivitiesHelper::dataRoot() + "/GapFilling";
        if (blockFolder)
            QVERIFY(writeText(kindFolder + "/" + id, "a file where the folder goes"));
        QCOMPARE(coreOf(1)->saveActivity(QStringLiteral("n"), id), QString());
        QVERIFY(!QFileInfo::exists(LmActivitiesHelper::dataRoot() + "/x"));
        // Removes the blocking file so that the user folder is clear for the tests that follow.
        if (blockFolder)
            QVERIFY(QFile::remove(kindFolder + "/" + id));
    }

    // A template added while page 3 of 5 is shown becomes page 4, shown.
    void templateBecomesNextPage()
    {
        LmDocFixture::newDocument(5);
        // Indexes start at 0, so 2 is page 3 and the new page is expected at index 3.
        m_view->setActiveScene(2);
        // The call is queued and returns at once; QTRY_COMPARE then runs the event loop until the
        // sixth page is there. The method is found by name at run time, so its name and argument
        // types must match these exactly or nothing is called.
        QMetaObject::invokeMethod(m_impl, "addActivities", Qt::QueuedConnection, Q_ARG(int, LmTestKind::Kind),
                                  Q_ARG(QString, QStringLiteral("t1")), Q_ARG(QByteArray, templateText("t1")));
        QTRY_COMPARE(m_view->sceneCount(), 6);
        QCOMPARE(m_view->currentSceneIndex(), 3);
        LmGraphicsScene* page = m_view->lmScene();
        QVERIFY(page->isActivitie());
        QCOMPARE(page->supportPropertyPageType(), 32);
        QVERIFY(m_impl->core(page)->activity());
        QCOMPARE(m_impl->currentCore(), m_impl->core(page));
        QCOMPARE(m_impl->core(page)->activityName(), QStringLiteral("Fruit"));
        // Pages 0 to 2 keep their places and the former 3 and 4 are now 4 and 5; none of them may
        // have received the activity.
        for (int i : {0, 1, 2, 4, 5})
            QVERIFY(!coreOf(i)->activity());
        // lastUse() returns the newest entry with this code, so older entries in the log do not
        // matter.
        const QJsonObject use = lastUse(120020);
        QCOMPARE(use.value(QStringLiteral("type")).toString(), QStringLiteral("GapFilling"));
        QCOMPARE(use.value(QStringLiteral("id")).toString(), QStringLiteral("t1"));
        QCOMPARE(use.value(QStringLiteral("name")).toString(), QStringLiteral("Fruit"));
        QCOMPARE(use.value(QStringLiteral("tags")).toString(), QStringLiteral("AddActivity"));
    }

    // One core and one activity per page: a second one replaces and deletes
    // the first.
    void oneCoreAndActivityPerPage()
    {
        LmDocFixture::newDocument(1);
        coreOf(0)->addActivity(LmTestKind::Kind, QStringLiteral("t1"), templateText(QStringLiteral("t1")));
        // A QPointer turns null when its object is destroyed. No event loop runs between the
        // second addActivity() and the check, so the first activity has to be deleted within the
        // call, not by deleteLater().
        QPointer<LmActivitiesBaseObject> earlier = coreOf(0)->activity();
        QVERIFY(earlier);
        coreOf(0)->addActivity(LmTestKind::Kind, QStringLiteral("t1"), templateText(QStringLiteral("t1")));
        QVERIFY(!earlier);
        QVERIFY(coreOf(0)->activity());

        LmDocFixture::newDocument(1);
        LmGraphicsScene* page = m_view->sceneAt(0);
        QPointer<LmActivitiesCore> first = m_impl->core(page);
        QVERIFY(first);
        // The page already has a core from newDocument(). Adding it again must delete that one and
        // register a new one, both in the interface and on the page.
        m_impl->addScene(page);
        QVERIFY(!first);
        QVERIFY(m_impl->core(page));
        // The cast gives both sides of QCOMPARE the same pointer type.
        QCOMPARE(page->objectCore(QStringLiteral("ActivitieItem")), static_cast<LmObjectCore*>(m_impl->core(page)));
    }

    // In class the activity gets its reset button and a countdown that runs
    // only while its page is shown.
    void countdownFollowsPageInClass()
    {
        // Set before the document and the activities are made, so that they start out in class
        // mode. cleanup() sets the mode back.
        c->setScenarioType(LmScenarioClassing);
        LmDocFixture::newDocument(3);
        for (int i : {1, 2})
            coreOf(i)->addActivity(LmTestKind::Kind, QStringLiteral("t1"), templateText(QStringLiteral("t1")));
        LmTestKind* one = kindOf(1);
        LmTestKind* two = kindOf(2);
        QVERIFY(one->isPlay());
        LmDelegateButton* reset = one->resetButton();
        QVERIFY(reset);
        QCOMPARE(reset->scene(), static_cast<QGraphicsScene*>(m_view->sceneAt(1)));
        // The right edge is what stays fixed, at x 845 of the page; a wider button starts further
        // left.
        QCOMPARE(reset->pos().x(), 845 - reset->boundingRect().width());
        QVERIFY(one->countdownWidget());
        // The countdown is a child of the view and not an item on the page, so it does not vanish
        // with its page and has to be hidden on each page change.
        QCOMPARE(one->countdownWidget()->parentWidget(), static_cast<QWidget*>(m_view));

        // Resized before the page is shown, because the countdown is centred by the width of the
        // view.
        m_view->resize(1280, 720);
        m_view->setActiveScene(1);
        QVERIFY(!one->countdownWidget()->isHidden());
        QCOMPARE(one->countdownWidget()->x(), (m_view->width() - one->countdownWidget()->width()) / 2);
        QVERIFY(one->countdownWidget()->timer()->isActive());
        QCOMPARE(one->countdownWidget()->timeText(), QStringLiteral("05:00"));
        QCOMPARE(one->countdownWidget()->y(), 10);
        // Both activities have a countdown on the same view; only the one of the current page may
        // be visible and running.
        QVERIFY(two->countdownWidget()->isHidden());
        m_view->setActiveScene(2);
        QVERIFY(one->countdownWidget()->isHidden());
        QVERIFY(!one->countdownWidget()->timer()->isActive());
        QVERIFY(!two->countdownWidget()->isHidden());
        QVERIFY(two->countdownWidget()->timer()->isActive());
        QVERIFY(m_view->grab().save(QCoreApplication::applicationDirPath() + "/review/activities_class_page.png"));

        // The end of the time locks the answers; reset starts again.
        for (int i = 0; i < 300; ++i)
            QMetaObject::invokeMethod(two->countdownWidget()->timer(), "timeout", Qt::DirectConnection);
        // Exactly one lock: the end of the time is handled once.
        QCOMPARE(two->locks, 1);
        emit two->resetButton()->clicked();
        QVERIFY(two->countdownWidget()->timer()->isActive());
        // The full 300 seconds are back. No events are handled after the click, so no real tick
        // can have taken a second off.
        QCOMPARE(two->countdownWidget()->remaining(), 300);
    }
};

// Builds a full widget application, which the board and the countdown widgets need, and runs the
// private slots in the order they are declared.
QTEST_MAIN(tst_Model)
#include "tst_model.moc"
