// Playing item effects: the page key's steps forward and back, trigger
// clicks, the visibility rules of the classing scenario with media items
// told of their effects, previews while preparing, and runs whose items or
// pages go away. Effects last 10 ms and are driven with setCurrentTime.

#include "EffectMarkers.h"
#include "ItemController.h"
#include "tst_lessonpage.h"

#include <QAnimationGroup>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The controller is one shared instance, so whatever a test loads, shows or plays stays with it
// until init() resets it before the next test.
ItemController* controller()
{
    return ItemController::instance();
}

// Runs the current run to its end.
void finishRun()
{
    // The run may be null or already stopped, and then nothing is done. Otherwise the jump to the
    // total duration ends the run inside this call, so the tests check the outcome at once and
    // wait for no timer.
    QAbstractAnimation* run = controller()->runningGroup();
    if (run && run->state() != QAbstractAnimation::Stopped)
        run->setCurrentTime(run->totalDuration());
}

// Loads the page in the classing scenario and makes it current.
void teach(LessonPage& lesson)
{
    // Tests of the preparing scenario make the same two calls with false here. The page is loaded
    // first and made current second, so its effects are registered by the time it is shown.
    controller()->onImportComplete({lesson.page.get()}, true);
    controller()->setCurrentScene(lesson.page.get());
}

} // namespace

// An effect is written "item:action:type:trigger" with an optional fifth field, the index of the
// item that triggers it. In the text of a run, "+" joins effects that start together and "/"
// separates groups that follow each other, so "0+1/2" plays effects 0 and 1 at once and then 2.
class TstEffectPlayback : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so no row sees
    // the page position or the markers left by the row before it.
    void init() { resetController(); }

    // Each entry in the runs column is one press of the page key. Trigger 0 opens a new step, 1
    // joins the group before it, and 2 opens a further group in the same step, so the three
    // effects of the second row need one press and the three of the third row need three.
    void pageKey_data()
    {
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("one step") << QStringList{"0:0:1:0"} << QStringList{"0"};
        QTest::newRow("triggers 0, 1 and 2") << QStringList{"0:0:1:0", "1:0:1:1", "2:0:1:2"} << QStringList{"0+1/2"};
        QTest::newRow("three steps")
            << QStringList{"0:0:1:0", "1:0:1:0", "2:0:1:0"} << QStringList{"0", "1", "2"};
        // Effect 1 has item 0 as its source and drops out of the page key's steps. Effect 2 then
        // follows effect 0 directly, in the same press.
        QTest::newRow("triggered effects stay out")
            << QStringList{"0:0:1:0", "1:0:1:0:0", "2:0:1:2"} << QStringList{"0/2"};
    }
    void pageKey()
    {
        QFETCH(QStringList, effects);
        QFETCH(QStringList, runs);
        LessonPage lesson("PPP", effects);
        teach(lesson);
        LmGraphicsScene* page = lesson.page.get();
        for (const QString& run : runs) {
            QVERIFY(controller()->hasNextStep(page));
            controller()->playNextStep();
            QCOMPARE(lesson.runText(), run);
            finishRun();
            // One step has been played by now, so there is something to go back to, even after the
            // last step.
            QVERIFY(controller()->hasPreviousStep(page));
        }
        // All played: the next press turns the page; a stray call plays nothing.
        QVERIFY(!controller()->hasNextStep(page));
        controller()->playNextStep();
        QVERIFY(!controller()->isRunning());
    }

    // The position moves from 0 to 1 with the first step, back to 0 with the step back, and the
    // next press starts from 0 again.
    void stepBack()
    {
        LessonPage lesson("PP", {"0:0:1:0", "1:0:1:0"});
        teach(lesson);
        LmGraphicsScene* page = lesson.page.get();
        QVERIFY(!controller()->hasPreviousStep(page));
        // The call at the start of the page must be ignored and leave the position alone, or the
        // press that follows would not play effect 0.
        controller()->playPreviousStep(); // at index 0: nothing
        QVERIFY(!controller()->isRunning());

        controller()->playNextStep();
        finishRun();
        QVERIFY(lesson.items.at(0)->isVisible());
        controller()->playPreviousStep();
        // Going back replays the step that was played last, effect 0, and not effect 1, which is
        // still to come.
        QCOMPARE(lesson.runText(), QStringLiteral("0"));
        finishRun();
        QVERIFY(!lesson.items.at(0)->isVisible());
        QVERIFY(!controller()->hasPreviousStep(page));
        // Effect 0 plays once more instead of effect 1, which shows that the step back moved the
        // position as well as hiding the item.
        controller()->playNextStep();
        QCOMPARE(lesson.runText(), QStringLiteral("0"));
    }

    void backwardRunsTakeAMillisecond()
    {
        // The long 800 ms duration makes the difference plain: the step forward keeps the stored
        // time, while the step back takes 1 ms whatever the record says.
        LessonPage lesson("P", {"0:0:1:0"}, 800);
        teach(lesson);
        controller()->playNextStep();
        QCOMPARE(controller()->runningGroup()->totalDuration(), 800);
        finishRun();
        controller()->playPreviousStep();
        QCOMPARE(controller()->runningGroup()->totalDuration(), 1);
    }

    void triggerCycles()
    {
        // Item 0 triggers two steps: effect 0, then effect 1 of other items.
        LessonPage lesson("PPP", {"1:0:1:0:0", "2:0:1:0:0"});
        teach(lesson);
        const QString source = lesson.items.at(0)->uuidString();
        QStringList runs;
        // Two steps and three clicks: the third click wraps round to the first step, which gives
        // 0, 1, 0. Each run is finished before the next click, so no click cuts a run short.
        for (int click = 0; click < 3; ++click) {
            controller()->triggerClicked(source);
            runs << lesson.runText();
            finishRun();
        }
        QCOMPARE(runs, (QStringList{"0", "1", "0"}));
        // The page key does not play triggered effects.
        QVERIFY(!controller()->hasNextStep(lesson.page.get()));
    }

    // Each row names a click that has no steps to play. It must still stop the run in progress and
    // must not start another.
    void triggerWithoutSteps_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("an item that triggers nothing") << "item 2";
        QTest::newRow("an unknown uuid") << "unknown";
        QTest::newRow("an empty uuid") << "";
        QTest::newRow("the page key's name, no page-key effects") << "page_source";
    }
    void triggerWithoutSteps()
    {
        QFETCH(QString, clicked);
        // Item 0 triggers the effect on item 1, and item 1 triggers the effect on item 2. Item 2
        // is thus the target of an effect but triggers none, and the page key has no steps at all.
        // The 500 ms keep the first run going until the second click.
        LessonPage lesson("PPP", {"1:0:1:0:0", "2:1:8:0:1"}, 500);
        teach(lesson);
        controller()->triggerClicked(lesson.items.at(0)->uuidString());
        QVERIFY(controller()->isRunning());
        // Uuids exist only once the page is built, so the row carries the placeholder "item 2" and
        // the real uuid is put in here. The other rows are passed on as they are.
        const QString uuid = clicked == "item 2" ? lesson.items.at(2)->uuidString() : clicked;
        controller()->triggerClicked(uuid);
        // Only what ran stopped.
        QVERIFY(!controller()->isRunning());
    }

    // The calls are listed with the step first and the step back second. An entrance gives "false;
    // true", an exit gives the reverse, and an emphasis, which leaves the visibility as it was,
    // gives none.
    void visibility_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("shownAfterLoad");
        QTest::addColumn<bool>("shownAfterStep");
        // The state changes the item hears over the step and the step back
        // (audio and video items start and stop their media on them).
        QTest::addColumn<QString>("mediaCalls");
        QTest::newRow("entrance") << "P" << 0 << false << true << "false; true";
        QTest::newRow("exit") << "P" << 2 << true << false << "true; false";
        QTest::newRow("emphasis") << "P" << 1 << true << true << "";
        QTest::newRow("audio entrance") << "A" << 0 << false << true << "false; true";
        QTest::newRow("video exit") << "V" << 2 << true << false << "true; false";
    }
    void visibility()
    {
        QFETCH(QString, kind);
        QFETCH(int, action);
        QFETCH(bool, shownAfterLoad);
        QFETCH(bool, shownAfterStep);
        QFETCH(QString, mediaCalls);
        // Picks one type that fits the action: 1 for an entrance, 8 for an emphasis, 13 for an
        // exit. The exit row, for instance, builds the effect "0:2:13:0".
        const int type = action == 0 ? 1 : action == 1 ? 8 : 13;
        LessonPage lesson(kind, {QStringLiteral("0:%1:%2:0").arg(action).arg(type)});
        EffectItem* item = lesson.items.first();
        teach(lesson);
        QCOMPARE(item->isVisible(), shownAfterLoad);

        controller()->playNextStep();
        QAbstractAnimation* run = controller()->runningGroup();
        // Halfway through the 10 ms the item has to be visible and carry its renderer for all
        // three actions, including an entrance that began hidden and an exit that will end hidden.
        // The renderer is gone once the run has finished.
        run->setCurrentTime(5);
        QVERIFY(item->isVisible());
        QVERIFY(item->graphicsEffect());
        finishRun();
        QVERIFY(!item->graphicsEffect());
        QCOMPARE(item->isVisible(), shownAfterStep);

        controller()->playPreviousStep();
        // At time 0 of the run back the item is visible in each case: an exit has to show its
        // hidden item again before it can play, and an entrance may hide its item only at the end.
        controller()->runningGroup()->setCurrentTime(0);
        QVERIFY(item->isVisible());
        finishRun();
        QCOMPARE(item->isVisible(), shownAfterLoad);

        QStringList calls;
        // A set second flag would add "/second" to the entry. No row expects that text, so the
        // comparison also checks that the flag stays false.
        for (const auto& call : item->stateChanges)
            calls << QString(call.first ? "true" : "false") + (call.second ? "/second" : "");
        QCOMPARE(calls.join("; "), mediaCalls);
    }

    void prepareScenarioShowsEverything()
    {
        LessonPage lesson("PP", {"0:0:1:0", "1:2:13:0"});
        teach(lesson);
        QVERIFY(!lesson.items.at(0)->isVisible());
        // Leaving the classing scenario shows the item hidden by its entrance again, without
        // loading the page a second time.
        controller()->applyTeaching(false);
        QVERIFY(lesson.items.at(0)->isVisible());
        // The preview ends with an exit on item 1, which in class would leave that item hidden.
        // While preparing, both items must be visible afterwards.
        controller()->previewEffects(lesson.ids, false);
        finishRun();
        // Effects only show while preparing.
        QVERIFY(lesson.items.at(0)->isVisible());
        QVERIFY(lesson.items.at(1)->isVisible());
    }

    void previewGroupsAndFollows()
    {
        // In a preview the given order counts, not the order on the page. Effect 2 comes first and
        // forms a group of its own, effect 0 opens the next group without waiting for a press, and
        // effect 1 joins it, hence "2/0+1".
        LessonPage lesson("PPP", {"0:0:1:0", "1:0:1:1", "2:0:1:2"});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        QSignalSpy selected(controller(), &ItemController::sgnlEffectSelected);
        controller()->previewEffects({lesson.ids.at(2), "gone", lesson.ids.at(0), lesson.ids.at(1)}, true);
        // Unregistered ids are skipped; "with the previous" joins the group.
        QCOMPARE(lesson.runText(), QStringLiteral("2/0+1"));
        finishRun();
        QStringList seen;
        for (const QList<QVariant>& args : selected)
            seen << args.first().value<QList<QString>>().join(',');
        // Three effects give six signals: three carry an id and three carry an empty list, which
        // joins to an empty string and is counted below.
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen.first(), lesson.ids.at(2));
        QCOMPARE(seen.count(QString()), 3);

        selected.clear();
        // With no known id nothing runs, although following was asked for. The action preview
        // after it must stay silent too, so neither earlier call may leave the flag set.
        controller()->previewEffects({"gone", "also gone"}, true);
        QVERIFY(!controller()->isRunning());
        controller()->previewAction({lesson.items.at(0)}, 0);
        finishRun();
        QVERIFY(selected.isEmpty()); // the follow flag ended with its run
    }

    void previewRestoresMarkers()
    {
        LessonPage lesson("PP", {"0:0:1:0", "1:0:1:0:0"}, 500);
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        controller()->setNumbersVisible(true);
        controller()->setNamesVisible(true);
        // This pointer is used across both previews, so the marker object itself has to survive
        // them. Only the visibility of its number and name changes.
        NumberName* marker = controller()->marker(lesson.items.at(1)->uuidString());
        QVERIFY(marker->numberItem()->isVisible());
        QVERIFY(marker->nameItem()->isVisible());

        // At 100 of 500 ms the preview is still running, and the labels of the item being played
        // are hidden for that time.
        controller()->previewEffects({lesson.ids.at(1)}, false);
        controller()->runningGroup()->setCurrentTime(100);
        QVERIFY(!marker->numberItem()->isVisible());
        QVERIFY(!marker->nameItem()->isVisible());
        // A new preview stops the first: its item gets its look back.
        controller()->previewEffects({lesson.ids.at(0)}, false);
        QVERIFY(marker->numberItem()->isVisible());
        QVERIFY(marker->nameItem()->isVisible());
        QVERIFY(!lesson.items.at(1)->graphicsEffect());
        finishRun();
    }

    void stopBeforeLaterGroups()
    {
        LessonPage lesson("PPP", {"0:0:1:0", "1:0:1:2", "2:0:1:2"}, 100);
        teach(lesson);
        controller()->playNextStep();
        // Triggers 0, 2 and 2 give three groups in sequence. The renderer of the last one is found
        // as the target of the first animation inside the third group.
        auto* run = qobject_cast<QAnimationGroup*>(controller()->runningGroup());
        QCOMPARE(run->animationCount(), 3);
        QPointer<QObject> later =
            qobject_cast<QPropertyAnimation*>(qobject_cast<QAnimationGroup*>(run->animationAt(2))->animationAt(0))
                ->targetObject();
        QVERIFY(later);
        // At 50 ms only the first group, which lasts 100 ms, has started. The renderers of the
        // other two groups have not been handed to their items yet.
        run->setCurrentTime(50);
        controller()->stop();
        // The effect that never started went with its animation.
        QVERIFY(later.isNull());
        // The run is still read after stop(), so stop() may empty the group but must not delete it
        // on the spot.
        QCOMPARE(run->animationCount(), 0);
        QVERIFY(!lesson.items.at(0)->graphicsEffect());
        // The entrance of item 2 never played, so the item stays hidden as it was after loading.
        QVERIFY(!lesson.items.at(2)->isVisible());
    }

    void itemRemovedWhileRegistered()
    {
        LessonPage lesson("PPP", {"0:0:1:0", "1:0:1:0", "2:0:1:0:0"}, 100);
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        // The id and the uuid are copied before the removal because the item is not touched again
        // after it. They serve to check that the controller no longer knows either.
        EffectItem* gone = lesson.items.at(0);
        const QString id = lesson.ids.at(0);
        const QString uuid = gone->uuidString();
        QVERIFY(controller()->marker(uuid));
        controller()->previewEffects({id}, false);
        controller()->runningGroup()->setCurrentTime(50);

        // The item is removed halfway through its own preview, so the run has to end before its
        // animation can reach for the item again.
        lesson.page->removeItem(gone, true);
        QVERIFY(!controller()->isRunning());
        QVERIFY(!controller()->effectItems().contains(id));
        QVERIFY(!controller()->marker(uuid));
        // The numbers close up; item 0 triggered effect 2, which now plays on the page key.
        QCOMPARE(lesson.stepsText(controller()->triggerSteps(lesson.page.get(), "page_source")), QStringLiteral("1|2"));
        const Playlist list = controller()->playlist(lesson.page.get());
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().second.size(), 2);
        // The id of the removed effect is now skipped like an unknown one, and the preview plays
        // effect 1 alone.
        controller()->previewEffects({id, lesson.ids.at(1)}, false);
        QCOMPARE(lesson.runText(), QStringLiteral("1"));
        finishRun();
        // One rectangle for each of the two items left, both of which still have an effect.
        QCOMPARE(controller()->markerRects().size(), 2);
    }

    void itemRemovedInClass()
    {
        // A trigger's only effect goes: its entry keeps an empty step.
        LessonPage lesson("PPP", {"1:0:1:0:0", "2:0:1:0"});
        teach(lesson);
        // This run is not finished on purpose of the check below: after the click nothing may be
        // running, neither this run nor one made from the empty step.
        controller()->playNextStep();
        lesson.page->removeItem(lesson.items.at(1), true);
        controller()->triggerClicked(lesson.items.at(0)->uuidString());
        QVERIFY(!controller()->isRunning());
        // Removing the item must not disturb the position of the page key. Its one played step can
        // still be taken back, and that run plays effect 1 on item 2.
        QVERIFY(controller()->hasPreviousStep(lesson.page.get()));
        controller()->playPreviousStep();
        QCOMPARE(lesson.runText(), QStringLiteral("1"));
        finishRun();
    }

    void pageDestroyed_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("idle") << false << false;
        QTest::newRow("during a run") << true << false;
        QTest::newRow("with a highlighted item") << false << true;
    }
    void pageDestroyed()
    {
        QFETCH(bool, running);
        QFETCH(bool, highlighted);
        // The page is held by a pointer so that it can be destroyed in the middle of the test. The
        // second page, kept, stays alive to show that only the data of the destroyed page goes.
        auto lesson = std::make_unique<LessonPage>("PPP", QStringList{"0:0:1:0", "1:0:1:2", "2:0:1:0:0"}, 100);
        LessonPage kept("P", {"0:0:1:0"});
        controller()->onImportComplete({kept.page.get(), lesson->page.get()}, false);
        controller()->setCurrentScene(lesson->page.get());
        if (highlighted)
            controller()->highlightItem(lesson->items.at(2)->uuidString());
        if (running) {
            // The two effects form two groups of 100 ms, so at 50 ms the page goes away with one
            // effect playing and one not yet started.
            controller()->previewEffects({lesson->ids.at(0), lesson->ids.at(1)}, false);
            controller()->runningGroup()->setCurrentTime(50);
        }
        // After the reset this is only an address. The controller is asked about it below and must
        // treat it as a page it does not know, without reading through it.
        LmGraphicsScene* page = lesson->page.get();
        lesson.reset();

        QVERIFY(!controller()->isRunning());
        // The one effect left belongs to the page that was kept.
        QVERIFY(controller()->effectItems().size() == 1);
        QVERIFY(controller()->markerRects().isEmpty());
        QVERIFY(!controller()->hasNextStep(page));
        QVERIFY(controller()->playlist(page).isEmpty());
        QVERIFY(!controller()->currentScene());
        // The highlight may have been on an item of the destroyed page. It must take a uuid that
        // matches nothing, and then still appear on an item of the other page.
        controller()->highlightItem("-1");
        controller()->setCurrentScene(kept.page.get());
        controller()->highlightItem(kept.items.first()->uuidString());
        QVERIFY(controller()->highlight()->isVisible());
        controller()->highlightItem(QString());
    }

    void pageRemovedFromTheView()
    {
        LessonPage lesson("PP", {"0:0:1:0", "1:0:1:0:0"});
        controller()->onImportComplete({lesson.page.get()}, false);
        // Here the page and its items stay alive, so the controller has to take its labels and
        // tags off the items itself. Item 0 must end with no child items.
        controller()->removeScene(lesson.page.get());
        QVERIFY(controller()->effectItems().isEmpty());
        QVERIFY(!controller()->marker(lesson.items.at(0)->uuidString()));
        QVERIFY(!controller()->marker(lesson.items.at(1)->uuidString()));
        QCOMPARE(lesson.items.at(0)->childItems().size(), 0);
    }

    void hasInEffect()
    {
        // The page is not loaded into the controller, so the answer comes from the item's own
        // records. An entrance counts, an exit does not, and a null item gives false.
        LessonPage lesson("PP", {"0:0:1:0", "1:2:13:0"});
        QVERIFY(controller()->hasInEffect(lesson.items.at(0)));
        QVERIFY(!controller()->hasInEffect(lesson.items.at(1)));
        QVERIFY(!controller()->hasInEffect(nullptr));
    }
};

// The .moc include below has to stay: the Q_OBJECT class is declared in this source file, and its
// generated code is what lets QtTest find the slots.
QTEST_MAIN(TstEffectPlayback)
#include "tst_effectplayback.moc"
