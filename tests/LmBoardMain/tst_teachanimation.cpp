// Animation in class, as a teacher plays a lesson: the lesson opened from a
// file shows its entering picture only when the page key plays it, the next
// page key turns to page 2 with its transition, and a click on a trigger
// picture plays the effect it starts.

#include "LmBoardE2E.h"

#include <ItemEffectData.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmItem.h>
#include <LmMainWidget.h>
#include <LmNavigatorWidget.h>
#include <LmPluginKit.h>
#include <LmToolAction.h>
#include <SceneEffectData.h>

#include <QPainter>
#include <QTemporaryDir>

namespace {

QVariantHash effect(int action, int type, const QString& source = QString())
{
    return {{"action", action}, {"type", type},     {"direction", 0},
            {"duration", 150},  {"trigger", 0},     {"triggersource", source}};
}

} // namespace

class tst_TeachAnimation : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    LmGraphicsView* view() const { return c->mainView(); }

    QList<QGraphicsItem*> pictures(LmGraphicsScene* page) const
    {
        QList<QGraphicsItem*> result;
        for (QGraphicsItem* item : page->items(Qt::AscendingOrder))
            if (item->type() == 65538 && !item->parentItem())
                result << item;
        return result;
    }
    static LmItem* lm(QGraphicsItem* item) { return dynamic_cast<LmItem*>(item); }
    static QString uuidOf(QGraphicsItem* item) { return LmItem::uuidText(lm(item)->uuid()); }

    // A picture put on the current page by the media plug-in, moved to x.
    QGraphicsItem* addPicture(const QString& file, qreal x)
    {
        LmGraphicsScene* page = view()->lmScene();
        const int before = pictures(page).size();
        lmPostEvent(ctkPluginFrameworkLauncher::getPluginContext(), LmBus::Topic::ViewAddImage, LmBus::Title::AddImage, file, QStringLiteral("test"));
        if (!QTest::qWaitFor([&] { return pictures(page).size() == before + 1; }, 10000))
            return nullptr;
        QGraphicsItem* item = pictures(page).last();
        item->setPos(x, -100);
        item->setSelected(false);
        return item;
    }
    static void giveEffect(LmGraphicsScene* page, QGraphicsItem* item, const QVariantHash& record)
    {
        const int action = record.value("action").toInt();
        lm(item)->itemEffectData()->setEffectData(action, record);
        page->sceneEffectData()->setItemEffectList(page->sceneEffectData()->getItemEffectList()
                                                   << lm(item)->itemEffectData()->getID(action));
    }
    QGraphicsItem* pictureWith(LmGraphicsScene* page, const QString& uuid) const
    {
        for (QGraphicsItem* item : pictures(page))
            if (uuidOf(item) == uuid)
                return item;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"));
        QVERIFY(c);
    }
    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void playsALesson()
    {
        QImage image(200, 140, QImage::Format_ARGB32);
        image.fill(QColor("#F5A623"));
        const QString file = m_dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(image.save(file));

        // The lesson: page 1 a picture that enters by the page key; page 2
        // with a fade transition, a trigger picture whose click lets the
        // other picture go.
        LmGraphicsScene* first = view()->lmScene();
        QGraphicsItem* entering = addPicture(file, -300);
        QVERIFY(entering);
        giveEffect(first, entering, effect(0, 1));
        view()->insertNewScene(-1);
        view()->setActiveScene(1);
        LmGraphicsScene* second = view()->lmScene();
        QVERIFY(second != first);
        second->sceneEffectData()->setEffectData({{"type", 1}, {"direction", 0}, {"duration", 200}});
        QGraphicsItem* trigger = addPicture(file, -400);
        QGraphicsItem* leaving = addPicture(file, 200);
        QVERIFY(trigger && leaving);
        giveEffect(second, leaving, effect(2, 13, uuidOf(trigger)));
        const QString enteringId = uuidOf(entering), triggerId = uuidOf(trigger), leavingId = uuidOf(leaving);
        view()->setActiveScene(0);

        // Saved, then opened from its file (a copy: the lesson shown is not
        // opened again).
        const QString lesson = m_dir.filePath(QStringLiteral("lesson.lmba"));
        m_dialogs.saveAnswer = lesson;
        QVERIFY(c->requestDocumentSaveAs());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(lesson).size() > 0, 20000);
        QTRY_VERIFY(!c->isModified());
        const QString copy = m_dir.filePath(QStringLiteral("lesson-copy.lmba"));
        QVERIFY(QFile::copy(lesson, copy));
        QVERIFY(c->openDocument(copy));
        QCOMPARE(view()->sceneCount(), 2);
        QCOMPARE(view()->currentSceneIndex(), 0);
        first = view()->sceneAt(0);
        second = view()->sceneAt(1);
        entering = pictureWith(first, enteringId);
        trigger = pictureWith(second, triggerId);
        leaving = pictureWith(second, leavingId);
        QVERIFY(entering && trigger && leaving);

        // The entering picture waits hidden; the page key shows it.
        QVERIFY(!entering->isVisible());
        LmMainWidget* main = c->mainWidget();
        LmNavigatorWidget* nav = main->getNavigator();
        QVERIFY(nav->findChild<LmToolAction*>(QStringLiteral("navNext"))->isEnabled());
        QVERIFY(lmSaveRender(main, QStringLiteral("classing_entrance_waits")));
        QTest::keyClick(main, Qt::Key_PageDown);
        QTRY_VERIFY(entering->isVisible());
        QCOMPARE(view()->currentSceneIndex(), 0);
        QTRY_COMPARE(entering->opacity(), 1.0);

        // The next press turns the page with its transition.
        QTest::mouseClick(nav->findChild<LmToolAction*>(QStringLiteral("navNext")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(view()->currentSceneIndex(), 1, 5000);
        QCOMPARE(nav->pageText(), QStringLiteral("2/2"));
        QVERIFY(!nav->findChild<LmToolAction*>(QStringLiteral("navNext"))->isEnabled());

        // A click on the trigger picture lets the other one go.
        QVERIFY(leaving->isVisible());
        const QPoint at = view()->mapFromScene(trigger->sceneBoundingRect().center());
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY_WITH_TIMEOUT(!leaving->isVisible(), 5000);
        QVERIFY(trigger->isVisible());
        QVERIFY(lmSaveRender(main, QStringLiteral("classing_trigger_played")));

        // The previous key goes back to page 1.
        QTest::keyClick(main, Qt::Key_PageUp);
        QTRY_COMPARE_WITH_TIMEOUT(view()->currentSceneIndex(), 0, 5000);
    }
};

QTEST_MAIN(tst_TeachAnimation)
#include "tst_teachanimation.moc"
