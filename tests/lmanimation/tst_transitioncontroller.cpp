// The page-transition controller driven with setCurrentTime: the next and
// previous keys with the item effects' page-key steps first, the page
// buttons, the page change at a run's end, the items told of a run, the
// records changed as undo steps, and requests outside the page list.

#include "ItemController.h"
#include "SceneBase.h"
#include "SceneController.h"
#include "tst_lessonpage.h"

#include "LmGraphicsView.h"

#include <QGraphicsRectItem>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

namespace {

// The controller is a single shared instance that outlives each test, so whatever a test leaves in
// it reaches the next one unless init() and cleanup() clear it.
SceneController* scenes()
{
    return SceneController::instance();
}

// The default of 10 ms leaves a run long enough to be seen as Running before finishAll() ends it.
// Tests compare whole records with this hash, so a stored record must hold the same three keys and
// values.
QVariantHash transition(int type, int duration = 10, int direction = 0)
{
    return {{"type", type}, {"direction", direction}, {"duration", duration}};
}

// Ends the page run and then the item run by setting their clocks, with no waiting. A forward run
// of 10 ms is moved to 10, a backward one to 0, because a backward run ends at its start. Reaching
// that end makes Qt stop the animation, and the code tied to the end runs inside this call.
void finishAll()
{
    QAbstractAnimation* run = scenes()->animation();
    if (run->state() != QAbstractAnimation::Stopped)
        run->setCurrentTime(run->direction() == QAbstractAnimation::Forward ? run->duration() : 0);
    // Fetched only after the page run has ended, so a group that its end might start is finished
    // too. The pointer may be null when no item effects are running.
    QAbstractAnimation* items = ItemController::instance()->runningGroup();
    if (items && items->state() != QAbstractAnimation::Stopped)
        items->setCurrentTime(items->totalDuration());
}

} // namespace

// Each test gets a new view and builds its own pages with build(), presses keys or calls the
// controller, and moves the clocks by hand. Nothing here returns to the event loop during a run,
// so the checks don't depend on timing.
class TstTransitionController : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetController();
        m_view.reset(new LmGraphicsView);
        m_view->resize(400, 300);
        scenes()->setView(m_view.get());
        scenes()->setTeaching(false);
        scenes()->resetPages();
        m_lessons.clear();
    }
    void cleanup()
    {
        // The run is stopped and the page list emptied while the pages still exist: the list from
        // build() holds raw pointers to pages that m_lessons owns.
        scenes()->stopTransition();
        scenes()->setSceneList({});
        // Removes the connection made by build(). The controller lives on, so otherwise the next
        // test would have two handlers, the older one still holding pointers to deleted pages.
        disconnect(scenes(), nullptr, this, nullptr);
        m_lessons.clear();
        // The view is owned by this class and passed on as a raw pointer, so the controller lets
        // go of it before it is deleted.
        scenes()->setView(nullptr);
        m_view.reset();
    }

    // In the first row, page 0 has one item step. The first next key plays it and page 0 stays,
    // the second and third go to pages 1 and 2, and the fourth finds no later page. Going back
    // gives 1 and 0, and the last two keys leave page 0 shown, as only the item step can still be
    // undone there.
    void keys_data()
    {
        QTest::addColumn<QList<int>>("types");     // each page's transition
        QTest::addColumn<QString>("pageEffects");  // page 0's effects
        QTest::addColumn<QString>("keys");         // n next, p previous, f finish runs
        QTest::addColumn<QString>("shown");        // the page after each key, runs finished
        QTest::newRow("item steps first")
            << QList<int>{1, 2, 6} << "0:0:1:0" << "nnnnpppp" << "0 1 2 2 1 0 0 0";
        QTest::newRow("no transitions") << QList<int>{0, 0, 0} << "" << "nnnpp" << "1 2 2 1 0";
        QTest::newRow("type 0 records") << QList<int>{0, 0, 0} << "" << "nn" << "1 2";
        QTest::newRow("one page") << QList<int>{4} << "" << "np" << "0 0";
    }
    void keys()
    {
        QFETCH(QList<int>, types);
        QFETCH(QString, pageEffects);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        build(types, pageEffects);
        QStringList pages;
        for (QChar key : keys) {
            if (key == 'n')
                scenes()->onNextPage();
            else
                scenes()->onPreviousPage();
            // Ending the runs after each key means the next key starts from a settled page;
            // quickDoublePress() covers a key that arrives during a run.
            finishAll();
            pages << QString::number(scenes()->currentPage());
        }
        QCOMPARE(pages.join(' '), shown);
        // Once the last run is over, the view must have no effect function left, or it would still
        // be set to draw a transition instead of the page.
        QCOMPARE(m_view->hasEffectFunc(), false);
    }

    void itemStepUndoneOnTheFirstPage()
    {
        build({1, 1}, "0:0:1:0");
        EffectItem* item = m_lessons.front()->items.first();
        QVERIFY(!item->isVisible());
        scenes()->onNextPage();
        finishAll();
        QVERIFY(item->isVisible());
        // Created after the item step has played, so the last value can only come from the
        // previous key. It is false because page 0 has neither a step nor a page before it.
        QSignalSpy up(scenes(), &SceneController::sgnlPageUpEnable);
        scenes()->onPreviousPage();
        finishAll();
        QVERIFY(!item->isVisible());
        QCOMPARE(up.last().first().toBool(), false);
    }

    // The page changes when the run ends, not when the key is pressed: at 5 of 10 ms no signal has
    // been sent, and finishAll() brings exactly one, carrying index 1.
    void pageChangesAtTheEnd()
    {
        build({1, 3, 5});
        QSignalSpy changed(scenes(), &SceneController::sgnlPageChanged);
        scenes()->onNextPage();
        QCOMPARE(scenes()->animation()->state(), QAbstractAnimation::Running);
        QVERIFY(m_view->hasEffectFunc());
        QVERIFY(changed.isEmpty());
        scenes()->animation()->setCurrentTime(5);
        QVERIFY(changed.isEmpty());
        finishAll();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 1);
        QVERIFY(!m_view->hasEffectFunc());
    }

    void quickDoublePress()
    {
        build({1, 1, 1});
        QSignalSpy changed(scenes(), &SceneController::sgnlPageChanged);
        scenes()->onNextPage();
        scenes()->onNextPage(); // ends the first run at once, then goes on
        // The one signal is the first run's change to page 1, sent within the second key press.
        // The second run is still going, so page 2 becomes current only through finishAll().
        QCOMPARE(changed.count(), 1);
        QCOMPARE(scenes()->currentPage(), 1);
        finishAll();
        QCOMPARE(scenes()->currentPage(), 2);
    }

    // The transition between two neighbouring pages is taken from the later one, whichever way it
    // is crossed. Pages 1 and 2 therefore share page 2's record, played forward on the way there
    // and backward on the way back.
    void backwardUsesTheLaterPagesRecord()
    {
        build({0, 0, 2});
        scenes()->onNextPage();
        finishAll();
        QCOMPARE(scenes()->currentPage(), 1);
        scenes()->onNextPage(); // page 2's push, forward
        QCOMPARE(scenes()->animation()->direction(), QAbstractAnimation::Forward);
        finishAll();
        scenes()->onPreviousPage(); // page 2's push again, backward
        QCOMPARE(scenes()->animation()->state(), QAbstractAnimation::Running);
        QCOMPARE(scenes()->animation()->direction(), QAbstractAnimation::Backward);
        finishAll();
        QCOMPARE(scenes()->currentPage(), 1);
    }

    // Each run shows its own two pages, also when it draws into the memory of
    // the run before.
    void picturesOfEachRun()
    {
        build({0, SET_Dan, SET_Dan});
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            // The rectangle reaches 4000 units each way from the origin, far beyond the view, so
            // the whole picture of a page has one colour. Without a pen there is no outline to
            // disturb it. The scene takes ownership in addItem().
            auto* cover = new QGraphicsRectItem(-4000, -4000, 8000, 8000);
            cover->setBrush(colours.at(i));
            cover->setPen(Qt::NoPen);
            m_lessons.at(i)->page->addItem(cover);
        }
        // Draws the current run at progress p into its own image and returns the middle pixel. It
        // sets the frame directly, so the run's clock stays where it is. If the animation has no
        // SceneBase as target, the invalid colour makes the comparison fail.
        auto shown = [](double p) {
            auto* scene = qobject_cast<SceneBase*>(scenes()->animation()->targetObject());
            if (!scene)
                return QColor();
            QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::white);
            QPainter painter(&target);
            scene->setFrame(p);
            scene->paint(&painter, target.rect());
            return target.pixelColor(100, 50);
        };
        scenes()->onNextPage(); // 0 -> 1
        QCOMPARE(shown(0), QColor(Qt::red));
        QCOMPARE(shown(1), QColor(Qt::green));
        finishAll();
        scenes()->onNextPage(); // 1 -> 2
        QCOMPARE(shown(0), QColor(Qt::green));
        QCOMPARE(shown(1), QColor(Qt::blue));
        finishAll();
        scenes()->onPreviousPage(); // 2 -> 1, backwards
        // A backward run keeps its pictures in page order: progress 0 is still page 1 (green) and
        // 1 is page 2 (blue). Only the clock goes the other way, from 1 to 0, so the run ends on
        // green.
        QCOMPARE(shown(0), QColor(Qt::green));
        QCOMPARE(shown(1), QColor(Qt::blue));
        finishAll();
        QCOMPARE(scenes()->currentPage(), 1);
    }

    void pageButtons_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::newRow("first") << 0 << false << true;
        QTest::newRow("middle") << 1 << true << true;
        QTest::newRow("last") << 2 << true << false;
    }
    void pageButtons()
    {
        QFETCH(int, page);
        QFETCH(bool, up);
        QFETCH(bool, down);
        build({0, 0, 0});
        QSignalSpy upSpy(scenes(), &SceneController::sgnlPageUpEnable);
        QSignalSpy downSpy(scenes(), &SceneController::sgnlPageDownEnable);
        // The page is passed in without being made current first, so the buttons must follow the
        // argument and not the current page.
        scenes()->updatePageButtons(m_lessons.at(page)->page.get());
        QCOMPARE(upSpy.last().first().toBool(), up);
        QCOMPARE(downSpy.last().first().toBool(), down);
    }

    void itemsAreTold()
    {
        // Page 0's item without an entrance effect hears the start, page 1's the end.
        build({0, 1}, "");
        // Page 0 has type 0, so build() turns teaching on without a run that tells this item
        // anything; the comparison of the whole list below relies on that.
        EffectItem* leaving = m_lessons.at(0)->items.first();
        EffectItem* entering = m_lessons.at(1)->items.first();
        scenes()->onNextPage();
        QCOMPARE(leaving->stateChanges, (QList<QPair<bool, bool>>{{true, false}}));
        QVERIFY(entering->stateChanges.isEmpty());
        finishAll();
        QCOMPARE(entering->stateChanges, (QList<QPair<bool, bool>>{{false, false}}));
    }

    void teachingStartsFromBlack()
    {
        // Built with teaching off, so that the run started by setTeaching(true) can be watched
        // here instead of being finished inside build(). It plays page 0's own record, and the
        // item hears of it only at the end.
        build({6, 0}, "", false);
        EffectItem* item = m_lessons.at(0)->items.first();
        scenes()->setTeaching(true);
        QCOMPARE(scenes()->animation()->state(), QAbstractAnimation::Running);
        QVERIFY(item->stateChanges.isEmpty());
        finishAll();
        QCOMPARE(item->stateChanges, (QList<QPair<bool, bool>>{{false, false}}));
    }

    // The stored time is limited to 0 to 15000 ms when it is played: 700 stays, -40 becomes 0 and
    // 90000 becomes 15000.
    void durations_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("played");
        QTest::newRow("usual") << 700 << 700;
        QTest::newRow("negative") << -40 << 0;
        QTest::newRow("too long") << 90000 << 15000;
    }
    void durations()
    {
        QFETCH(int, stored);
        QFETCH(int, played);
        build({1, 1});
        // Replaces the record that build() stored with its 10 ms default. Page 1 is the later page
        // of the step from 0, so its time is the one played.
        m_lessons.at(1)->page->sceneEffectData()->setEffectData(transition(SET_Dan, stored));
        scenes()->onNextPage();
        QCOMPARE(scenes()->animation()->duration(), played);
        finishAll();
    }

    // With two pages, the valid indexes are 0 and 1. Requests for 5, -3 and 9 must start no run,
    // send no signal and leave page 0 current. With an empty list, both keys must do nothing.
    void outsideThePageList()
    {
        build({1, 1});
        QSignalSpy changed(scenes(), &SceneController::sgnlPageChanged);
        scenes()->playTransition(0, 5, true, true);
        scenes()->playTransition(-3, 1, true, true);
        scenes()->setCurrentPage(9);
        QVERIFY(changed.isEmpty());
        QCOMPARE(scenes()->animation()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(scenes()->currentPage(), 0);
        scenes()->setSceneList({});
        scenes()->onNextPage();
        scenes()->onPreviousPage();
        QVERIFY(changed.isEmpty());
    }

    void applyToAll()
    {
        build({1, 0, 3}, "", false);
        const QVariantHash record = transition(SET_Circle, 300);
        scenes()->setAllSceneEffect(record);
        // build() writes its records directly, without undo steps, so this count starts from zero.
        // The single command has three children, one per page, and one undo gives each page back
        // its own earlier record.
        QCOMPARE(m_view->undoStack()->count(), 1);
        QCOMPARE(m_view->undoStack()->command(0)->childCount(), 3);
        QCOMPARE(m_view->undoStack()->text(0), QStringLiteral("AllSceneEffect"));
        for (const auto& lesson : m_lessons)
            QCOMPARE(lesson->page->sceneEffectData()->getEffectData(), record);
        m_view->undoStack()->undo();
        QCOMPARE(m_lessons.at(0)->page->sceneEffectData()->getEffectData().value("type").toInt(), 1);
        QCOMPARE(m_lessons.at(1)->page->sceneEffectData()->getEffectData(), transition(0));
        QCOMPARE(m_lessons.at(2)->page->sceneEffectData()->getEffectData().value("type").toInt(), 3);
        m_view->undoStack()->redo();
        QCOMPARE(m_lessons.at(1)->page->sceneEffectData()->getEffectData(), record);
    }

    // Storing a record on the current page sends a sync signal and starts a preview. Undoing it
    // sends a second signal, so listeners also learn of the restored record.
    void currentPageRecord()
    {
        build({0, 0}, "", false);
        scenes()->setCurrentPage(1);
        QSignalSpy sync(scenes(), &SceneController::sgnlSyncScenePage);
        scenes()->setCurrentSceneEffect(transition(SET_Split, 50));
        QCOMPARE(sync.count(), 1);
        QVERIFY(scenes()->animation()->state() == QAbstractAnimation::Running); // the preview
        finishAll();
        m_view->undoStack()->undo();
        QCOMPARE(m_lessons.at(1)->page->sceneEffectData()->getEffectData(), transition(0));
        QCOMPARE(sync.count(), 2);
    }

private:
    // Pages with these transitions, one picture item each; page 0 gets the
    // effects (as LessonPage writes them); in class unless told otherwise.
    void build(const QList<int>& types, const QString& pageEffects = QString(), bool teaching = true)
    {
        // Filled in page order, so an index into this list, into m_lessons and in the controller
        // means the same page. m_lessons owns the pages.
        QList<LmGraphicsScene*> pages;
        for (int i = 0; i < types.size(); ++i) {
            // The check for an empty string matters: splitting one gives a list with one empty
            // entry, which would be passed on as an effect.
            const QStringList effects = i == 0 && !pageEffects.isEmpty() ? pageEffects.split(' ') : QStringList();
            m_lessons.push_back(std::make_unique<LessonPage>("P", effects));
            LmGraphicsScene* page = m_lessons.back()->page.get();
            // A type of 0 leaves the page with no record at all, except on page 1, which gets an
            // explicit one. Types 0, 0, 0 thus cover both forms.
            if (types.at(i))
                page->sceneEffectData()->setEffectData(transition(types.at(i)));
            else if (i == 1)
                page->sceneEffectData()->setEffectData(transition(0)); // type 0 reads as none
            pages << page;
        }
        ItemController::instance()->onImportComplete(pages, teaching);
        ItemController::instance()->setCurrentScene(pages.first());
        scenes()->setSceneList(pages);
        // As the board does: the navigator shows the page asked for, the
        // plug-in tells both controllers.
        connect(scenes(), &SceneController::sgnlPageChanged, this, [pages](int index) {
            // The list is captured by copy because the handler runs after build() has returned.
            // For an index outside the list, value() gives a null pointer instead of failing.
            ItemController::instance()->setCurrentScene(pages.value(index));
            scenes()->setCurrentPage(index);
        });
        // Turning teaching on can start page 0's own transition. Finishing it here lets tests
        // begin with no run going, and spies created after build() don't see it.
        if (teaching) {
            scenes()->setTeaching(true);
            finishAll();
        }
    }

    std::unique_ptr<LmGraphicsView> m_view;
    std::vector<std::unique_ptr<LessonPage>> m_lessons;
};

QTEST_MAIN(TstTransitionController)
#include "tst_transitioncontroller.moc"
