// The undo step of the activities, one kind of change at a time: an item's
// picture, the configuration (also of an activity read from a page), the
// theme, the page background and the sound switch; and steps whose activity
// or item is gone by the time they are undone.

#include "LmActivitiesTestKit.h"

#include "LmActivitiesCore.h"
#include "LmActivitiesHelper.h"
#include "LmActivitiesImpl.h"
#include "LmActivityUndo.h"

#include "LmDocFixture.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace LmActivitiesTest;

// Drives real changes through the core of the board's first scene, then walks the view's undo
// stack back and forth and compares the activity's state at each stop. The test cases share one
// board and one LmActivitiesImpl, made once in initTestCase. Those that need an activity call
// freshActivity first, which gives them a new document and an empty stack, so the step counts they
// check are their own. The activity is changed in place, which is why a pointer taken before a
// change is still read after undo and redo.
class tst_Undo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    LmMainController* c = nullptr;
    LmGraphicsView* m_view = nullptr;
    LmActivitiesImpl* m_impl = nullptr;

    // The three accessors look everything up at each call instead of caching it, because
    // freshActivity and the page test replace the document. kind() gives null when the current
    // activity is not an LmTestKind.
    QUndoStack* stack() const { return m_view->undoStack(); }
    LmActivitiesCore* core() const { return m_impl->core(m_view->sceneAt(0)); }
    LmTestKind* kind() const { return dynamic_cast<LmTestKind*>(core()->activity()); }

    QString png(const QString& name, const QColor& colour)
    {
        const QString path = m_tmp.filePath(name);
        writePicture(path, QSize(40, 40), colour);
        return path;
    }

    // The stack is cleared before the activity is added, and the tests then expect a count of 1
    // after one change, so adding an activity must not leave a step of its own. The resource
    // folder is created by hand because the new document's pictures are looked up there.
    LmTestKind* freshActivity(const QByteArray& text = templateText(QStringLiteral("t1")))
    {
        LmDocFixture::newDocument(1);
        QDir().mkpath(c->getResourceDirPath());
        stack()->clear();
        core()->addActivity(LmTestKind::Kind, QStringLiteral("t1"), text);
        return kind();
    }

private slots:
    void initTestCase()
    {
        const QString prog = m_tmp.filePath(QStringLiteral("prog/data/Activities"));
        QVERIFY(writeText(prog + "/GapFilling/t1/t1.xml", templateText(QStringLiteral("t1"))));
        QByteArray other = templateText(QStringLiteral("t2"));
        // t2 differs from t1 in name and colour as well as id, so the theme test can see that the
        // whole template was swapped and not just the id.
        other.replace("Fruit", "Animals").replace("#336699", "#aa0000");
        QVERIFY(writeText(prog + "/GapFilling/t2/t2.xml", other));
        // The temporary folder comes first in the list, and t1 and t2 exist only there;
        // changeTheme has to find t2 by its id alone.
        LmActivitiesHelper::instance()->setRootFolders({prog, LmActivitiesHelper::dataRoot()});
        registerTestKind();
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        c = LmMainController::getInstance();
        m_impl = new LmActivitiesImpl(nullptr);
        c->addCoreInterface(m_impl);
    }

    void cleanupTestCase()
    {
        // stack() goes through m_view, so the steps are dropped while the board is still up. The
        // interface is deleted last, after the board that uses it has been torn down.
        stack()->clear();
        LmDocFixture::tearDown();
        delete m_impl;
    }

    void itemPicture()
    {
        freshActivity();
        auto* item = new LmActivitieBasePixmapItem;
        m_view->sceneAt(0)->addItem(item);
        // With false the change is made without an undo step, with true it pushes one. Two changes
        // therefore leave a count of 1, and undo lands on red.
        item->changeItemBackground(png("red.png", Qt::red), false);
        const QString red = item->resourceName();
        item->changeItemBackground(png("blue.png", Qt::blue), true);
        const QString blue = item->resourceName();
        QCOMPARE(stack()->count(), 1);
        QVERIFY(red != blue);
        stack()->undo();
        QCOMPARE(item->resourceName(), red);
        // The pixel shows that the picture itself was reloaded; a matching resource name alone
        // would not prove that.
        QCOMPARE(item->picture().toImage().pixelColor(1, 1), QColor(Qt::red));
        stack()->redo();
        QCOMPARE(item->resourceName(), blue);
        QCOMPARE(item->picture().toImage().pixelColor(1, 1), QColor(Qt::blue));
    }

    // A change from the editor (no new id) keeps the id; an activity read
    // from a page goes back to its own configuration, never to nothing.
    void configuration_data()
    {
        QTest::addColumn<bool>("fromPage");
        QTest::newRow("from a template") << false;
        QTest::newRow("read from a page") << true;
    }

    void configuration()
    {
        QFETCH(bool, fromPage);
        LmTestKind* activity = freshActivity();
        // Writes the activity to a DOM section, opens a new document and reads the section back.
        // The pointer from freshActivity belongs to the old document, so it has to be fetched
        // again before use.
        if (fromPage) {
            QDomDocument doc;
            QDomElement section = doc.createElement(QStringLiteral("ActivitieItem"));
            doc.appendChild(section);
            core()->exportSceneXml(&doc, &section, c->getResourceDirPath());
            LmDocFixture::newDocument(1);
            core()->importSceneXml(&doc, &section, QString());
            activity = kind();
            QVERIFY(activity);
            QVERIFY(!activity->fileText().isEmpty());
        }
        QCOMPARE(activity->countdownMinutes(), 5);
        // The text "8" is read as 9 minutes, one more than written, and the false switches the
        // countdown off. The id is left empty, as the editor does, and t1 must survive that
        // through undo and redo.
        core()->changeActivity(templateText(QString(), QString(), false, QStringLiteral("8")));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(activity->countdownMinutes(), 9);
        QVERIFY(!activity->isCountdownEnabled());
        stack()->undo();
        QCOMPARE(activity->countdownMinutes(), 5);
        QVERIFY(activity->isCountdownEnabled());
        QCOMPARE(activity->id(), QStringLiteral("t1"));
        stack()->redo();
        QCOMPARE(activity->countdownMinutes(), 9);
        QCOMPARE(activity->id(), QStringLiteral("t1"));
    }

    void theme()
    {
        LmTestKind* activity = freshActivity();
        core()->changeTheme(QStringLiteral("t2"));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(activity->name(), QStringLiteral("Animals"));
        QCOMPARE(activity->backColor(), QColor(QStringLiteral("#aa0000")));
        stack()->undo();
        QCOMPARE(activity->id(), QStringLiteral("t1"));
        QCOMPARE(activity->name(), QStringLiteral("Fruit"));
        QCOMPARE(activity->backColor(), QColor(QStringLiteral("#336699")));
        stack()->redo();
        QCOMPARE(activity->id(), QStringLiteral("t2"));
        QCOMPARE(activity->name(), QStringLiteral("Animals"));
    }

    // Undoing a colour goes back to what was there: a picture or a colour.
    void background_data()
    {
        QTest::addColumn<bool>("overPicture");
        QTest::newRow("colour over a picture") << true;
        QTest::newRow("colour over a colour") << false;
    }

    void background()
    {
        QFETCH(bool, overPicture);
        LmTestKind* activity = freshActivity();
        if (overPicture) {
            core()->changeBackPix(png("back.png", Qt::yellow));
            QVERIFY(!activity->backPicture().isEmpty());
        }
        // Taken right before the colour change, so these are the values that undo has to restore
        // in either row.
        const QString picture = activity->backPicture();
        const QColor colour = activity->backColor();
        core()->changeBackColor(Qt::green);
        QCOMPARE(activity->backColor(), QColor(Qt::green));
        QVERIFY(activity->backPicture().isEmpty());
        stack()->undo();
        QCOMPARE(activity->backPicture(), picture);
        // Picture and colour exclude each other: while a picture is set the colour is invalid, and
        // setting a colour empties the picture. Undo over a picture must therefore bring back an
        // invalid colour, not the template's.
        QCOMPARE(activity->backColor(), overPicture ? QColor() : colour);
        // backPicture() is relative to the resource folder while the scene holds the full path, so
        // this checks that undo reached the scene too.
        if (overPicture)
            QCOMPARE(m_view->sceneAt(0)->getBackPixPath(), c->getResourceDirPath() + '/' + picture);
        stack()->redo();
        QCOMPARE(activity->backColor(), QColor(Qt::green));
        // The colour is what the saved page says.
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("ActivitieItem"));
        doc.appendChild(section);
        core()->exportSceneXml(&doc, &section, QString());
        const QDomElement resource =
            child(section, QStringLiteral("ActivitiesItems/GapFilling/ActivitySetting/Resources/Resource"));
        // A Path element left beside the Color would bring the old picture back into the saved
        // page, so it must be absent, not merely empty.
        QVERIFY(resource.firstChildElement(QStringLiteral("Path")).isNull());
        QCOMPARE(QColor(resource.firstChildElement(QStringLiteral("Color")).text()), QColor(Qt::green));
    }

    void soundSwitch()
    {
        QCheckBox box;
        box.setChecked(true);
        stack()->clear();
        // The box is already checked when the step is pushed, as after a user's click. The step
        // stores only the new state, so undo sets the opposite.
        m_view->pushUndoCommand(new LmActivityUndo(&box, true), true);
        QVERIFY(box.isChecked());
        stack()->undo();
        QVERIFY(!box.isChecked());
        stack()->redo();
        QVERIFY(box.isChecked());
    }

    // Steps whose activity, item or box went away do nothing.
    void targetsGone()
    {
        freshActivity();
        auto* item = new LmActivitieBasePixmapItem;
        m_view->sceneAt(0)->addItem(item);
        item->changeItemBackground(png("red.png", Qt::red), false);
        item->changeItemBackground(png("blue.png", Qt::blue), true);
        core()->changeBackColor(Qt::green);
        core()->changeTheme(QStringLiteral("t2"));
        core()->changeActivity(templateText(QString(), QString(), false, QStringLiteral("1")));
        auto* box = new QCheckBox;
        m_view->pushUndoCommand(new LmActivityUndo(box, true), true);
        // One step each for the blue picture, the colour, the theme, the configuration and the
        // switch; the red picture was set without one.
        QCOMPARE(stack()->count(), 5);
        delete box;
        // From here core() gives null for this scene, so the test must not use core() or kind()
        // until addScene.
        m_impl->removeScene(m_view->sceneAt(0));
        QVERIFY(!m_impl->core(m_view->sceneAt(0)));
        m_view->sceneAt(0)->removeItem(item, true);
        // Nothing is compared in these loops: every step runs in both directions with its target
        // gone, and the test passes if none of them touches a dead object.
        while (stack()->canUndo())
            stack()->undo();
        while (stack()->canRedo())
            stack()->redo();
        // Registers the scene again, so the board is left as the other tests expect it.
        m_impl->addScene(m_view->sceneAt(0));
    }
};

// Needs the full QApplication, since the tests create a graphics view and check boxes.
QTEST_MAIN(tst_Undo)
#include "tst_undo.moc"
