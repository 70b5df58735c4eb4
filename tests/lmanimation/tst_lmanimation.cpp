// The board view's animation object: gestures on the current page become
// trigger clicks in class and effect selections while preparing; the view's
// request to drop effects becomes one undo step.

#include "LmAnimation.h"
#include "ItemController.h"
#include "SceneController.h"
#include "tst_lessonpage.h"

#include "LmGraphicsView.h"
#include "LmItemKinds.h"

#include <QGraphicsRectItem>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

// ItemController and SceneController are singletons that outlive each test, while the page, the
// view and the LmAnimation are locals. A test therefore has to take back whatever it leaves in the
// controller, such as a running group or a view pointer.
class TstLmAnimation : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no row sees the page, scenario or label
    // settings left by the row before.
    void init() { resetController(); }

    void gestures_data()
    {
        QTest::addColumn<bool>("teaching");
        QTest::addColumn<bool>("selectFirst");
        // p press, m move, r release, each with a point "x,y".
        QTest::addColumn<QString>("gesture");
        // What followed: "run N" (effect N played), "effect N" (selected),
        // "none" (selected nothing), "page" (the page's transition shown).
        QTest::addColumn<QString>("outcome");

        // The items stand at x 200, 400 and 600 with y 100, so (210, 110) is 10 pixels inside item
        // 0, the source of effect 0.
        QTest::newRow("class: click on a trigger") << true << false << "p210,110 r210,110" << "run 0";
        QTest::newRow("class: drag") << true << false << "p210,110 m230,120 r230,120" << "";
        QTest::newRow("class: press on A, release on B") << true << false << "p210,110 r410,110" << "";
        // The child covers (600, 100) to (640, 140), so the press at (610, 110) lands on it. The
        // click must be traced to its parent, item 2, which starts effect 1.
        QTest::newRow("class: a child of a group") << true << false << "p610,110 r610,110" << "run 1";
        // The board shows a frame over the pressed item before the release.
        QTest::newRow("class: a frame over the trigger") << true << false << "p210,110 f r210,110" << "run 0";
        QTest::newRow("class: empty spot") << true << false << "p50,500 r50,500" << "";
        QTest::newRow("class: release without press") << true << false << "r210,110" << "";
        QTest::newRow("class: the item triggers nothing") << true << false << "p410,110 r410,110" << "";
        // The point lies 20 pixels left of item 1's origin at (400, 100), on a number label. This
        // needs the labels that resetController turns on.
        QTest::newRow("preparing: a badge") << false << false << "p380,107 r380,107" << "effect 0";
        // Two results from one press: the selection signal with an empty id list, and the request
        // for the page.
        QTest::newRow("preparing: empty spot") << false << false << "p50,500 r50,500" << "none page";
        QTest::newRow("preparing: an animated item selected") << false << true << "p50,500 r50,500" << "";
    }
    void gestures()
    {
        QFETCH(bool, teaching);
        QFETCH(bool, selectFirst);
        QFETCH(QString, gesture);
        QFETCH(QString, outcome);
        // Item 0 triggers effect 0 of item 1, item 2 (with a child) effect 1.
        LessonPage lesson("PPP", {"1:1:8:0:0", "1:2:13:0:2"}, 100);
        auto* child = new QGraphicsRectItem(0, 0, 40, 40, lesson.items.at(2));
        child->setBrush(Qt::black);
        ItemController* items = ItemController::instance();
        items->onImportComplete({lesson.page.get()}, teaching);
        items->setCurrentScene(lesson.page.get());
        if (selectFirst) {
            // QGraphicsItem ignores setSelected(true) on an item without this flag, and the row
            // would then test an empty selection.
            lesson.items.at(0)->setFlag(QGraphicsItem::ItemIsSelectable);
            lesson.items.at(0)->setSelected(true);
        }
        LmAnimation animation;
        animation.setTeaching(teaching);
        animation.setCurrentScene(lesson.page.get());
        int panelRequests = 0;
        animation.setPanelRequest([&panelRequests]() { ++panelRequests; });

        // The spies are made after the setup calls, so only signals caused by the gesture are
        // counted.
        QSignalSpy selected(items, &ItemController::sgnlEffectSelected);
        QSignalSpy page(SceneController::instance(), &SceneController::sgnlSwitchScenePage);
        for (const QString& step : gesture.split(' ')) {
            // The extra "0" keeps at(1) valid for "f", which carries no point: it splits into one
            // empty text, and the list becomes "", "0". For "p210,110" the third entry is not
            // read.
            const QStringList xy = step.mid(1).split(',') << QStringLiteral("0");
            const QPointF at(xy.at(0).toDouble(), xy.at(1).toDouble());
            if (step.startsWith('p'))
                animation.mousePress(at);
            else if (step.startsWith('m'))
                animation.mouseMove(at);
            else if (step == QLatin1String("f")) {
                auto* frame = new QGraphicsRectItem(0, 0, 2000, 2000);
                // This mark is what tells the frame from page content. Together with the high z
                // value it makes the frame the topmost item at the release point, yet the click
                // must still count for item 0.
                frame->setData(LmDataHelperItem, true);
                frame->setZValue(1e6);
                lesson.page->addItem(frame);
            }
            else
                animation.mouseRelease(at);
        }
        // The outcome is put together in a fixed order of run, selections and page, so it does not
        // show in which order the signals came.
        QStringList seen;
        if (items->isRunning())
            seen << "run " + lesson.runText();
        for (const QList<QVariant>& args : selected) {
            const QList<QString> ids = args.first().value<QList<QString>>();
            // Only the first id of a selection is written, so a signal with several ids would look
            // like one with a single id.
            seen << (ids.isEmpty() ? QStringLiteral("none") : "effect " + QString::number(lesson.ids.indexOf(ids.first())));
        }
        if (!page.isEmpty())
            seen << "page";
        QCOMPARE(seen.join(' '), outcome);
        // Each preparing row asks for the panel exactly once, even when nothing gets selected; in
        // class it is not asked for at all.
        QCOMPARE(panelRequests, teaching ? 0 : 1);
        // The run animates items of this lesson, so it is ended before the lesson goes out of
        // scope.
        items->stop();
    }

    void secondClickPlaysTheNextStep()
    {
        // Both effects have trigger 0 and source 0, so they form two steps of the same source and
        // not one group.
        LessonPage lesson("PPP", {"1:1:8:0:0", "2:1:8:0:0"}, 100);
        ItemController* items = ItemController::instance();
        items->onImportComplete({lesson.page.get()}, true);
        items->setCurrentScene(lesson.page.get());
        LmAnimation animation;
        animation.setTeaching(true);
        animation.setCurrentScene(lesson.page.get());
        QStringList runs;
        for (int click = 0; click < 3; ++click) {
            animation.mousePress({210, 110});
            animation.mouseRelease({210, 110});
            runs << lesson.runText();
        }
        // The third click starts again at the first step. Nothing waits between the clicks, so no
        // run is given time to end before the next one.
        QCOMPARE(runs, (QStringList{"0", "1", "0"}));
        // A page change drops the pending press.
        animation.mousePress({210, 110});
        animation.setCurrentScene(lesson.page.get());
        // Ends the run of the third click. Otherwise isRunning() would be true whatever the
        // release did.
        items->stop();
        animation.mouseRelease({210, 110});
        QVERIFY(!items->isRunning());
    }

    void selectionFeedsTheController()
    {
        LessonPage lesson("PP", {"0:0:1:0", "1:0:1:0"});
        ItemController* items = ItemController::instance();
        items->onImportComplete({lesson.page.get()}, false);
        items->setCurrentScene(lesson.page.get());
        LmAnimation animation;
        QSignalSpy selected(items, &ItemController::sgnlEffectSelected);
        // Item 1 is listed twice on purpose: its effect id must appear once in the signal.
        QList<QGraphicsItem*> chosen{lesson.items.at(1), lesson.items.at(1)};
        animation.selectionChanged(chosen);
        QCOMPARE(selected.last().first().value<QList<QString>>(), QList<QString>{lesson.ids.at(1)});
        animation.setTeaching(true);
        selected.clear();
        animation.selectionChanged(chosen);
        QVERIFY(selected.isEmpty());
    }

    void clearsEffectsAsOneStep()
    {
        LessonPage lesson("PP", {"0:0:1:0", "1:0:1:0"});
        LmGraphicsView view;
        ItemController* items = ItemController::instance();
        items->setView(&view);
        items->onImportComplete({lesson.page.get()}, false);
        items->setCurrentScene(lesson.page.get());
        LmAnimation animation;
        QList<LmItem*> cleared{lesson.items.at(0)};
        // The command comes back already on the view's undo stack: the count is 1 although nothing
        // is pushed here.
        LmUndoCommand* command = animation.clearItemsEffect(cleared);
        QVERIFY(command);
        QCOMPARE(view.undoStack()->count(), 1);
        QCOMPARE(lesson.page->sceneEffectData()->getItemEffectList(), QStringList{lesson.ids.at(1)});
        // The view is a local and the controller lives on, so the pointer is taken back before the
        // view is destroyed.
        items->setView(nullptr);
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TstLmAnimation)
#include "tst_lmanimation.moc"
