// Editing item effects while preparing: moving effects in the playlist
// across the borders of trigger entries, type, trigger and trigger source
// changes, removing and clearing effects, each an undo step on the view that
// writes into the page it was made on, and the selection fed to the panel.

#include "EffectMarkers.h"
#include "ItemController.h"
#include "tst_lessonpage.h"

#include "LmAnimation.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsView.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

namespace {

ItemController* controller()
{
    // The controller is one shared instance, so whatever a test leaves in it would reach the next
    // one. That is why init() resets it before a test and cleanup() takes the view away from it.
    return ItemController::instance();
}

// The playlist's ids, entry after entry.
QStringList shownIds(LmGraphicsScene* page)
{
    // This is the order as the panel shows it, grouped by playlist entry. orderText() reads the
    // order stored in the page instead. The two are separate lists, and moveEffect() is handed
    // this one.
    QStringList ids;
    for (const PlaylistEntry& entry : controller()->playlist(page))
        for (const QVariantHash& row : entry.second)
            ids << row.value("id").toString();
    return ids;
}

// The page's playing order as effect indexes.
QString orderText(const LessonPage& lesson)
{
    // An id that is not in lesson.ids shows as -1, so a foreign effect still counts as one word.
    // An empty order gives an empty string.
    QStringList text;
    for (const QString& id : lesson.page->sceneEffectData()->getItemEffectList())
        text << QString::number(lesson.ids.indexOf(id));
    return text.join(' ');
}

// The trigger source of effect e as an item index, "" for none.
QString sourceText(const LessonPage& lesson, int e)
{
    // The effect must be known to the controller, so import the page first and do not ask after
    // the effect was removed. For an unknown id value() yields a null item, which the next line
    // dereferences.
    LmItem* item = controller()->effectItems().value(lesson.ids.at(e));
    const QString source = item->itemEffectData()->getData(lesson.ids.at(e)).value("triggersource").toString();
    for (int i = 0; i < lesson.items.size(); ++i) {
        if (lesson.items.at(i)->uuidString() == source)
            return QString::number(i);
    }
    // Reached when no item of the page matches. The source is then empty, or it is a foreign id,
    // which is returned as it is so that a failed comparison shows it.
    return source;
}

} // namespace

// The tests share one pattern: build a LessonPage, import it into the controller, make it the
// current scene, edit, then compare the stored order, the records or the playlist. An effect is
// written as item:action:type and a further number, with an optional last field for the item that
// triggers it. Its position in the list is the index that orderText() prints.
class TstEffectEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // move() compares the refusal message with its Chinese text, so the translation has to be
        // installed before the first test runs.
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmAnimation_CN")));
        QCoreApplication::installTranslator(&m_translator);
    }
    void init()
    {
        resetController();
        // Runs before every test and every data row. A new view brings an empty undo stack, which
        // the exact step counts in the tests rely on.
        m_view.reset(new LmGraphicsView);
        controller()->setView(m_view.get());
    }
    void cleanup()
    {
        // The controller outlives the view and was given a plain pointer to it, so the pointer is
        // cleared before the view is deleted.
        controller()->setView(nullptr);
        m_view.reset();
    }

    void move_data()
    {
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<int>("moved");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("refused");
        // Number of undo steps the move must leave. It is separate from the order, because a move
        // can push a step without changing the order.
        QTest::addColumn<int>("steps");

        // Item 0 triggers effects 0 and 1 of item 1; effects 2-4 play on the page key.
        const QStringList lesson{"1:0:1:0:0", "1:1:8:0:0", "2:0:1:0", "0:0:1:0", "2:2:13:0"};
        // Effects 2, 3 and 4 are neighbours without a source, so moving 2 down simply swaps it
        // with 3.
        QTest::newRow("page-key row down") << lesson << 2 << true << "0 1 3 2 4" << "" << false << 1;
        QTest::newRow("trigger row down") << lesson << 0 << true << "1 0 2 3 4" << "0" << false << 1;
        // Effect 2 is the first row after item 0's entry. Moving it up does not swap it with
        // effect 1: the order stays 0 1 2 3 4 and only its source changes, from none to item 0.
        // The next row crosses the same border the other way and loses the source.
        QTest::newRow("first page-key row up joins the trigger")
            << lesson << 2 << false << "0 1 2 3 4" << "0" << false << 1;
        QTest::newRow("last trigger row down leaves it")
            << lesson << 1 << true << "0 1 2 3 4" << "" << false << 1;
        // There is nothing below effect 4, yet the move still counts as one undo step. At the top,
        // in the next row, no step is made.
        QTest::newRow("last row down changes nothing") << lesson << 4 << true << "0 1 2 3 4" << "" << false << 1;
        QTest::newRow("first row up does nothing") << lesson << 0 << false << "0 1 2 3 4" << "0" << false << 0;
        // No row follows effect 1, but moving it down still takes it out of item 0's entry, so its
        // source becomes empty while the order stays 0 1.
        QTest::newRow("last row down with a source")
            << QStringList{"2:0:1:0", "1:0:1:0:0"} << 1 << true << "0 1" << "" << false << 1;
        // Item 0's own effect next to an effect item 0 triggers.
        QTest::newRow("emphasis beside what its item triggers")
            << QStringList{"1:0:1:0:0", "0:1:8:0"} << 1 << false << "0 1" << "" << true << 0;
        // The same move as in the row above, but with an entrance effect: it is accepted and takes
        // item 0 as its source. Setting the source directly follows another rule, see
        // triggerSource_data().
        QTest::newRow("entrance beside what its item triggers")
            << QStringList{"1:0:1:0:0", "0:0:1:0"} << 1 << false << "0 1" << "0" << false << 1;
    }
    void move()
    {
        QFETCH(QStringList, effects);
        QFETCH(int, moved);
        QFETCH(bool, down);
        QFETCH(QString, order);
        QFETCH(QString, source);
        QFETCH(bool, refused);
        QFETCH(int, steps);
        LessonPage lesson("PPP", effects);
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        const QString orderBefore = orderText(lesson);
        const QString sourceBefore = sourceText(lesson, moved);
        // Created after the import, so only messages raised by the move itself are counted.
        QSignalSpy toast(controller(), &ItemController::sgnlToast);

        controller()->moveEffect(lesson.ids.at(moved), shownIds(lesson.page.get()), down);
        QCOMPARE(orderText(lesson), order);
        QCOMPARE(sourceText(lesson, moved), source);
        QCOMPARE(toast.count(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(toast.first().first().toString(), QStringLiteral("动画的触发源不能设置为元素自身"));
        QCOMPARE(m_view->undoStack()->count(), steps);

        // Rows that expect no step have an empty stack and nothing to take back. For the others,
        // one undo must restore both order and source, since a move may change either.
        if (steps) {
            m_view->undoStack()->undo();
            QCOMPARE(orderText(lesson), orderBefore);
            QCOMPARE(sourceText(lesson, moved), sourceBefore);
        }
    }

    void typeSetsDirection_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("direction");
        // Expected direction after the type change. The test first sets it to 6, a value no row
        // expects, so a direction left untouched would fail.
        QTest::newRow("blinds in") << 0 << 2 << 12;
        QTest::newRow("blinds out") << 2 << 14 << 0;
        QTest::newRow("float in") << 0 << 4 << 0;
    }
    void typeSetsDirection()
    {
        QFETCH(int, action);
        QFETCH(int, type);
        QFETCH(int, direction);
        // The starting type has to fit the action and differ from the new one. For "blinds out"
        // the text becomes 0:2:13:0, and the type then changes from 13 to 14.
        LessonPage lesson("P", {QStringLiteral("0:%1:%2:0").arg(action).arg(action == 0 ? 1 : 13)});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        QVariantHash turned = lesson.items.first()->itemEffectData()->getEffectData(action);
        turned.insert("direction", 6);
        lesson.items.first()->itemEffectData()->setEffectData(action, turned);
        controller()->setEffectType(lesson.ids.first(), type);
        const QVariantHash record = lesson.items.first()->itemEffectData()->getEffectData(action);
        QCOMPARE(record.value("type").toInt(), type);
        QCOMPARE(record.value("direction").toInt(), direction);
        QVERIFY(controller()->isRunning()); // the new type is previewed
        controller()->stop();
        m_view->undoStack()->undo();
        // Undo must bring back the 6 set by hand, not the default of the old type, so the step has
        // to keep the whole former record.
        QCOMPARE(lesson.items.first()->itemEffectData()->getEffectData(action).value("direction").toInt(), 6);
    }

    void triggerSource_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("refused");
        QTest::newRow("entrance: not its own item") << 0 << true;
        QTest::newRow("emphasis: its own item") << 1 << false;
        QTest::newRow("exit: its own item") << 2 << false;
    }
    void triggerSource()
    {
        QFETCH(int, action);
        QFETCH(bool, refused);
        LessonPage lesson("P", {QStringLiteral("0:%1:%2:0").arg(action).arg(action == 0 ? 1 : action == 1 ? 8 : 13)});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        QSignalSpy toast(controller(), &ItemController::sgnlToast);
        controller()->setEffectTriggerSource(lesson.ids.first(), lesson.items.first()->uuidString());
        QCOMPARE(toast.count(), refused ? 1 : 0);
        // A refused change must leave no step behind, otherwise the user would have an undo that
        // does nothing.
        QCOMPARE(m_view->undoStack()->count(), refused ? 0 : 1);
        QCOMPARE(sourceText(lesson, 0), refused ? "" : "0");
    }

    void removeAndUndo()
    {
        LessonPage lesson("PPP", {"0:0:1:0", "1:0:1:0", "2:0:1:0"});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        controller()->removeEffect(lesson.ids.at(1));
        QCOMPARE(orderText(lesson), QStringLiteral("0 2"));
        // A removal has to show in three places: the page's order, the controller's map from
        // effect to item, and the playlist. Undo must refill all three.
        QVERIFY(!controller()->effectItems().contains(lesson.ids.at(1)));
        QCOMPARE(shownIds(lesson.page.get()), (QStringList{lesson.ids.at(0), lesson.ids.at(2)}));
        m_view->undoStack()->undo();
        QCOMPARE(orderText(lesson), QStringLiteral("0 1 2"));
        QCOMPARE(shownIds(lesson.page.get()).size(), 3);
        QVERIFY(controller()->effectItems().contains(lesson.ids.at(1)));
    }

    void clearTwoItems()
    {
        // Items 0 and 1 own effects 0, 3 and 1, 4, so clearing both leaves only effect 2. The
        // removed effects lie on both sides of it, so undo has to put each back at its own place
        // instead of appending them.
        LessonPage lesson("PPP", {"0:0:1:0", "1:0:1:0", "2:0:1:0", "0:2:13:0", "1:1:8:0:2"});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        const QList<QVariantHash> records0 = lesson.items.at(0)->itemEffectData()->getAllData();
        const QList<QVariantHash> records1 = lesson.items.at(1)->itemEffectData()->getAllData();
        LmUndoCommand* command = controller()->clearItemsEffects({lesson.items.at(0), lesson.items.at(1)});
        QVERIFY(command);
        QCOMPARE(orderText(lesson), QStringLiteral("2"));
        QVERIFY(!lesson.items.at(0)->itemEffectData()->hasEffects());

        m_view->undoStack()->undo();
        QCOMPARE(orderText(lesson), QStringLiteral("0 1 2 3 4"));
        QCOMPARE(lesson.items.at(0)->itemEffectData()->getAllData(), records0);
        QCOMPARE(lesson.items.at(1)->itemEffectData()->getAllData(), records1);
        QCOMPARE(controller()->effectItems().size(), 5);

        // Redo removes them again; the others keep their order.
        lesson.page->sceneEffectData()->setItemEffectList(
            {lesson.ids.at(2), lesson.ids.at(0), lesson.ids.at(1), lesson.ids.at(3), lesson.ids.at(4)});
        m_view->undoStack()->redo();
        QCOMPARE(orderText(lesson), QStringLiteral("2"));
    }

    void clearWithoutView()
    {
        controller()->setView(nullptr);
        LessonPage lesson("PP", {"0:0:1:0", "1:0:1:0"});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        // Without a view no command is returned, but the effects are removed all the same. A null
        // result therefore does not mean that nothing happened.
        QVERIFY(!controller()->clearItemsEffects({lesson.items.at(0)}));
        QCOMPARE(orderText(lesson), QStringLiteral("1"));
    }

    void undoOnAnotherPage()
    {
        LessonPage first("PP", {"0:0:1:0", "1:0:1:0"});
        LessonPage second("P", {"0:0:1:0"});
        controller()->onImportComplete({first.page.get(), second.page.get()}, false);
        controller()->setCurrentScene(first.page.get());
        controller()->removeEffect(first.ids.at(0));
        // Effect 1 is the only row left, so this is the "last row down" case of move_data(): the
        // order stays, but a second step is pushed.
        controller()->moveEffect(first.ids.at(1), shownIds(first.page.get()), true);
        QCOMPARE(m_view->undoStack()->count(), 2);

        controller()->setCurrentScene(second.page.get());
        m_view->undoStack()->undo();
        m_view->undoStack()->undo();
        QCOMPARE(orderText(first), QStringLiteral("0 1"));
        QCOMPARE(orderText(second), QStringLiteral("0"));
        QCOMPARE(shownIds(first.page.get()).size(), 2);
        QCOMPARE(shownIds(second.page.get()), second.ids);
        // One redo repeats only the first step, the removal, so effect 0 is gone again. The second
        // page, though current, must stay as it was.
        m_view->undoStack()->redo();
        QCOMPARE(orderText(first), QStringLiteral("1"));
        QCOMPARE(orderText(second), QStringLiteral("0"));
    }

    // An item taken off the page (by the delete key, or by its frame's remove,
    // which first drops its effects in the same step) and brought back by
    // undo: the restored item reports itself, so its effects are in the
    // playlist at their old places with their markers; redo takes them out.
    void removedItemComesBack_data()
    {
        QTest::addColumn<bool>("effectsDropped");
        QTest::newRow("delete key") << false;
        QTest::newRow("frame's remove") << true;
    }
    void removedItemComesBack()
    {
        QFETCH(bool, effectsDropped);
        LmAnimation animation;
        m_view->setIAnimation(&animation);
        LessonPage lesson("PPP", {"0:0:1:0", "1:0:3:0", "2:0:4:0", "1:2:13:2"});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        animation.setCurrentScene(lesson.page.get());
        EffectItem* gone = lesson.items.at(1);
        const QList<QVariantHash> records = gone->itemEffectData()->getAllData();

        // The macro joins the optional clearing and the removal into one step, so a single undo
        // has to bring back the item together with its effects.
        m_view->beginMacro(QStringLiteral("remove"));
        if (effectsDropped) {
            QList<LmItem*> items{gone};
            QVERIFY(m_view->clearItemsEffect(items));
        }
        m_view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(lesson.page.get(), gone, nullptr), true);
        m_view->endMacro();
        QCOMPARE(shownIds(lesson.page.get()), (QStringList{lesson.ids.at(0), lesson.ids.at(2)}));
        QVERIFY(!controller()->marker(gone->uuidString()));

        m_view->undoStack()->undo();
        QCOMPARE(gone->scene(), lesson.page.get());
        QCOMPARE(shownIds(lesson.page.get()), lesson.ids);
        QCOMPARE(orderText(lesson), QStringLiteral("0 1 2 3"));
        QCOMPARE(gone->itemEffectData()->getAllData(), records);
        QVERIFY(controller()->marker(gone->uuidString()));
        // The effect must lead to the same object again. The cast picks the LmItem base, as
        // QCOMPARE wants the same type on both sides.
        QCOMPARE(controller()->effectItems().value(lesson.ids.at(3)), static_cast<LmItem*>(gone));

        m_view->undoStack()->redo();
        QCOMPARE(shownIds(lesson.page.get()), (QStringList{lesson.ids.at(0), lesson.ids.at(2)}));
        m_view->undoStack()->undo();
        QCOMPARE(shownIds(lesson.page.get()), lesson.ids);
        // The commands refer to the page and the item, and the view to the animation. All of these
        // are locals that go before cleanup() deletes the view, so both links are cut here.
        m_view->undoStack()->clear();
        m_view->setIAnimation(nullptr);
    }

    void selectionFeedsThePanel()
    {
        LessonPage lesson("PPP", {"0:0:1:0", "0:2:13:0", "1:0:1:0"});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setCurrentScene(lesson.page.get());
        // A pasted item with an effect the controller has not met.
        const QString pasted = lesson.items.at(2)->giveEffect(1, 9, 0);
        // Both spies start after the import and the scene change, so the single page signal
        // expected below comes from selectItems() alone.
        QSignalSpy page(controller(), &ItemController::sgnlSwitchItemPage);
        QSignalSpy selected(controller(), &ItemController::sgnlEffectSelected);
        controller()->selectItems({lesson.items.at(2), lesson.items.at(0)});
        QCOMPARE(orderText(lesson).split(' ').size(), 4);
        QCOMPARE(lesson.page->sceneEffectData()->getItemEffectList().last(), pasted);
        QCOMPARE(shownIds(lesson.page.get()).last(), pasted);
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.first().first().value<QList<QVariantHash>>().size(), 3);
        // The ids come in playing order, not in the order of selection: item 2 was passed first,
        // yet its pasted effect is last.
        QCOMPARE(selected.last().first().value<QList<QString>>(),
                 (QList<QString>{lesson.ids.at(0), lesson.ids.at(1), pasted}));
        NumberName* marker = controller()->marker(lesson.items.at(0)->uuidString());
        // The marker of item 0 holds the whole selection of three ids, including the pasted effect
        // that belongs to item 2.
        QCOMPARE(marker->numberItem()->selectedIds().size(), 3);

        // An id that no effect has clears the selection, and the panel is told so with an empty
        // list.
        controller()->selectEffect("unknown");
        QVERIFY(marker->numberItem()->selectedIds().isEmpty());
        QVERIFY(selected.last().first().value<QList<QString>>().isEmpty());
    }

private:
    // Installing a translator does not hand over ownership, so it is a member and lives as long as
    // the test object.
    QTranslator m_translator;
    std::unique_ptr<LmGraphicsView> m_view;
};

QTEST_MAIN(TstEffectEditing)
#include "tst_effectediting.moc"
