// Undo on the board view: pushing, macros, item ownership and the item commands.

#include "LmDelegateButton.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPropertyBase.h"
#include "LmPropertyUndoCommand.h"
#include "LmSelectionFrame.h"
#include "tst_support.h"

#include <QUndoStack>
#include <QtTest>

namespace {

// Appends its name to a journal on redo and removes it on undo.
class JournalCommand : public LmUndoCommand
{
public:
    // The journal and the counter are borrowed, not owned. The destructor still writes to the
    // counter, so both must outlive the undo stack; the tests declare them before the view, as
    // locals are destroyed in reverse order.
    JournalCommand(const QString& name, QStringList* journal, int* alive) : m_name(name), m_journal(journal), m_alive(alive)
    {
        ++*m_alive;
    }
    ~JournalCommand() override { --*m_alive; }
    void redo() override
    {
        LmUndoCommand::redo();
        // Counts each run, so a test can tell a command applied once by its push from one that was
        // applied twice or replayed.
        ++redoCount;
        *m_journal << m_name;
    }
    void undo() override
    {
        LmUndoCommand::undo();
        // Drops the newest entry without comparing names. That is right only because a stack
        // undoes the latest command first, so the last entry is this command's own.
        m_journal->removeLast();
    }
    int redoCount = 0;

private:
    QString m_name;
    QStringList* m_journal;
    int* m_alive;
};

// Records each id and value it is handed on top of the base class's handling, so a test can tell a
// panel that was never told anything from one that shows the right value.
class TstPanel : public LmPropertyBase
{
public:
    void setLmProperty(const int& id, const QVariant& value) override
    {
        LmPropertyBase::setLmProperty(id, value);
        shown << qMakePair(id, value);
    }
    using LmPropertyBase::setLmProperty;
    QList<QPair<int, QVariant>> shown;
};

} // namespace

// Drives the view's single undo stack with journal commands, item commands and real mouse
// gestures, then checks both the stack's count and the resulting items. Ownership is followed
// through the live count of the test boxes, which has to be zero before and after each test.
class TstUndo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pushAppliesOnce();
    void macroIsOneStep();
    void itemCommandMovesItems();
    void itemOwnership_data();
    void itemOwnership();
    void propertyCommandSkipsFirstRedo();
    void delegateRemoveAndDuplicate();
    void moveGestureIsOneStep();
    void resizeHandleIsOneStep();
    void selectionFrameMovesAll();
    void stepOnAnotherPageShowsIt_data();
    void stepOnAnotherPageShowsIt();
};

void TstUndo::init()
{
    // A box left over from an earlier test would falsify the counts here, so the test stops at
    // once instead of blaming the wrong code.
    QCOMPARE(TstBoxItem::liveCount, 0);
}

void TstUndo::cleanup()
{
    // Objects released with deleteLater() go only when this event is delivered. No event loop runs
    // between the tests, so the events are flushed by hand before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(TstBoxItem::liveCount, 0);
}

void TstUndo::pushAppliesOnce()
{
    QStringList journal;
    int alive = 0;
    {
        LmGraphicsView view;
        view.insertNewScene();
        auto* cmd = new JournalCommand(QStringLiteral("a"), &journal, &alive);
        view.pushUndoCommand(cmd, true);
        // Pushing on a QUndoStack already calls redo() once. A count of 2 here would mean that the
        // view had applied the command a second time.
        QCOMPARE(cmd->redoCount, 1);
        QCOMPARE(journal, QStringList{QStringLiteral("a")});
        QCOMPARE(view.undoStack()->count(), 1);
        QCOMPARE(view.currentUndoCommand(), cmd);
        QCOMPARE(cmd->lmScene(), view.lmScene());
        QVERIFY(view.lmScene()->isModified());
        view.undo();
        QVERIFY(journal.isEmpty());
        // With its only command undone the stack has nothing applied, so there is no current
        // command although count() would still be 1.
        QCOMPARE(view.currentUndoCommand(), nullptr);
        view.redo();
        // The same command object is replayed, which takes its count from 1 to 2.
        QCOMPARE(cmd->redoCount, 2);
        // A null command is ignored.
        view.pushUndoCommand(nullptr, true);
        QCOMPARE(view.undoStack()->count(), 1);
    }
    QCOMPARE(alive, 0); // the stack owned the command
}

void TstUndo::macroIsOneStep()
{
    QStringList journal;
    int alive = 0;
    LmGraphicsView view;
    view.insertNewScene();
    view.beginMacro(QStringLiteral("three"));
    QVERIFY(view.isInMacro());
    for (const char* n : {"a", "b", "c"})
        view.pushUndoCommand(new JournalCommand(QString::fromLatin1(n), &journal, &alive), true);
    // Undo inside an open macro does nothing.
    view.undo();
    QCOMPARE(journal.size(), 3);
    view.endMacro();
    QVERIFY(!view.isInMacro());
    // The three commands are children of one stack entry, so the count is 1 and not 3, and the
    // entry bears the macro's text.
    QCOMPARE(view.undoStack()->count(), 1);
    QCOMPARE(view.undoStack()->text(0), QStringLiteral("three"));
    QCOMPARE(journal, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    view.undo();
    // A single undo reverts the children from last to first: c, b, a.
    QVERIFY(journal.isEmpty());
    view.redo();
    QCOMPARE(journal, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // An unmatched endMacro is refused without harm.
    view.endMacro();
    QCOMPARE(view.undoStack()->count(), 1);
}

void TstUndo::itemCommandMovesItems()
{
    LmGraphicsView view;
    LmGraphicsScene* page = view.insertNewScene();
    auto* a = new TstBoxItem;
    auto* b = new TstBoxItem;
    page->addItem(b);
    // The first set leaves the page and the second enters it: b goes out and a comes in within one
    // step, so the page holds one item before and after.
    view.pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, QSet<QGraphicsItem*>{b}, QSet<QGraphicsItem*>{a}), true);
    // The qualified name asks Qt's own item which scene it is on, whatever a derived class may
    // declare under that name.
    QCOMPARE(a->QGraphicsItem::scene(), page);
    QCOMPARE(b->QGraphicsItem::scene(), nullptr);
    QCOMPARE(page->boardItems().size(), 1);
    view.undo();
    QCOMPARE(a->QGraphicsItem::scene(), nullptr);
    QCOMPARE(b->QGraphicsItem::scene(), page);
    view.redo();
    QCOMPARE(a->QGraphicsItem::scene(), page);
}

// How an item ends up, command by command; the live count proves each item is
// freed exactly once (AddressSanitizer reports any second free).
void TstUndo::itemOwnership_data()
{
    // A flow is a list of words separated by spaces, which the test carries out from left to right
    // on one box.
    QTest::addColumn<QString>("flow");
    QTest::addColumn<int>("aliveAfterStack"); // boxes alive after the stack was cleared
    // After the undo the box is on no page and only the command holds it. The new push discards
    // the undone command, and the box goes with it, leaving 0.
    QTest::newRow("added, undone, discarded by a new push") << "add undo push" << 0;
    // Here the command is destroyed while the box is on the page. The page owns it then, so 1 box
    // stays alive until the view goes.
    QTest::newRow("added and kept") << "add clear" << 1;
    QTest::newRow("removed and kept") << "remove clear" << 0;
    // The undo put the box back on its page, so destroying the command must not free it.
    QTest::newRow("removed, undone") << "remove undo clear" << 1;
    QTest::newRow("removed, undone, redone") << "remove undo redo clear" << 0;
    QTest::newRow("removed, page destroyed") << "remove dropPage clear" << 0;
    QTest::newRow("added, undone, page destroyed") << "add undo dropPage clear" << 0;
    QTest::newRow("never pushed") << "orphan" << 0;
}

void TstUndo::itemOwnership()
{
    QFETCH(QString, flow);
    QFETCH(int, aliveAfterStack);
    {
        LmGraphicsView view;
        LmGraphicsScene* page = view.insertNewScene();
        auto* box = new TstBoxItem;
        for (const QString& step : flow.split(QLatin1Char(' '))) {
            if (step == QLatin1String("add")) {
                view.pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, box), true);
            } else if (step == QLatin1String("remove")) {
                // The box is put on the page directly, without an undo step, so that its removal
                // is the only command on the stack.
                page->addItem(box);
                view.pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, box, nullptr), true);
            } else if (step == QLatin1String("undo")) {
                view.undo();
            } else if (step == QLatin1String("redo")) {
                view.redo();
            } else if (step == QLatin1String("push")) {
                // A command without items changes nothing on the page; it is pushed only because a
                // push makes the stack drop the commands that were undone.
                view.pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, nullptr), true);
            } else if (step == QLatin1String("dropPage")) {
                view.clearScenes(false, false); // the stack keeps its commands
                // Makes sure the page is really destroyed, not just scheduled for it, before the
                // undo and redo below meet its commands.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // A step whose page is gone is skipped, not replayed.
                view.undo();
                view.redo();
            } else if (step == QLatin1String("clear")) {
                view.undoStack()->clear();
            } else if (step == QLatin1String("orphan")) {
                // Neither pushed nor redone, the command is the sole holder of the box and has to
                // free it when destroyed.
                delete new LmGraphicsBaseItemUndoCommand(page, nullptr, box);
            }
        }
        // Flows that do not end in "clear" get their stack emptied here; for the others it is
        // already empty and nothing happens.
        view.undoStack()->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Counted while the view still lives, so a box on a page counts as 1. Once the view is
        // gone, the check after this block expects 0 for each flow.
        QCOMPARE(TstBoxItem::liveCount, aliveAfterStack);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(TstBoxItem::liveCount, 0);
}

void TstUndo::propertyCommandSkipsFirstRedo()
{
    LmGraphicsView view;
    LmGraphicsScene* page = view.insertNewScene();
    auto* box = new TstBoxItem;
    page->addItem(box);
    TstPanel panel;
    box->setLmProperty(3, true); // applied before the push
    // The old value is false and the new one true. The last argument makes the command skip its
    // first redo, since the value was already set above.
    view.pushUndoCommand(new LmPropertyUndoCommand(box, 3, false, true, &panel, true), true);
    // The push would have told the panel about the value had it run the redo, so an empty list
    // proves the skip.
    QVERIFY(panel.shown.isEmpty());
    QCOMPARE(box->getLmProperty(3), QVariant(true));
    view.undo();
    QCOMPARE(box->getLmProperty(3), QVariant(false));
    QCOMPARE(panel.shown.last(), qMakePair(3, QVariant(false)));
    view.redo();
    QCOMPARE(box->getLmProperty(3), QVariant(true));
    QCOMPARE(panel.shownProperty(3), QVariant(true));

    // Without the skip the push applies the value.
    view.pushUndoCommand(new LmPropertyUndoCommand(box, 5, QVariant(), 42, nullptr), true);
    // The box had no value set for id 5, so 42 can only have come from the redo made by the push.
    // This command has no panel to inform.
    QCOMPARE(box->getLmProperty(5), QVariant(42));
}

void TstUndo::delegateRemoveAndDuplicate()
{
    LmGraphicsView view;
    LmGraphicsScene* page = view.insertNewScene();
    auto* box = new TstBoxItem;
    box->label = QStringLiteral("orig");
    box->setPos(10, 10);
    page->addItem(box);
    box->setSelected(true);
    LmGraphicsItemDelegate* dg = box->delegate();
    QVERIFY(dg->frame());
    QVERIFY(dg->frame()->isVisible());
    QStringList names;
    for (LmDelegateButton* b : dg->buttons())
        names << b->objectName();
    QVERIFY(names.contains(QStringLiteral("remove")));
    QVERIFY(names.contains(QStringLiteral("duplicate")));

    QGraphicsItem* copy = dg->duplicate();
    QVERIFY(copy);
    auto* copyBox = dynamic_cast<TstBoxItem*>(copy);
    QCOMPARE(copyBox->label, QStringLiteral("orig"));
    QVERIFY(copyBox->uuid() != box->uuid());
    // The copy is set off by 20 in both directions, from (10, 10) to (30, 30), so it does not
    // cover the original.
    QCOMPARE(copy->pos(), QPointF(30, 30));
    QCOMPARE(page->boardItems().size(), 2);
    view.undo();
    QCOMPARE(page->boardItems().size(), 1);

    // The remove button, clicked: one step, the item back on undo.
    box->setSelected(true);
    for (LmDelegateButton* b : dg->buttons()) {
        if (b->objectName() == QLatin1String("remove"))
            emit b->clicked(false);
    }
    // Pending events are run before counting, so that a removal put off until after the click is
    // seen as well.
    QCoreApplication::processEvents();
    QCOMPARE(page->boardItems().size(), 0);
    view.undo();
    QCOMPARE(page->boardItems().size(), 1);
    // Undo brings back the very same object, not a copy. The pointer stayed valid because the
    // command kept the box while it was off the page.
    QCOMPARE(box->QGraphicsItem::scene(), page);

    // Lock: the frame keeps no handles and the item does not move.
    dg->setLocked(true);
    box->setPos(500, 500);
    // The locked item turns the new position down and stays at (10, 10), even though setPos() was
    // called directly and not through a drag.
    QCOMPARE(box->pos(), QPointF(10, 10));
    QVERIFY(!dg->canMove());
}

void TstUndo::moveGestureIsOneStep()
{
    LmGraphicsView view;
    view.resize(800, 600);
    LmGraphicsScene* page = view.insertNewScene();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* box = new TstBoxItem;
    box->setPos(0, 0);
    page->addItem(box);
    const int before = view.undoStack()->count();
    // The middle of the box, which is 100 x 50 at the origin, so the press lands on the item and
    // not on a handle at its edge.
    const QPoint start = view.mapFromScene(QPointF(50, 25));
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // Built by hand so that the event carries the left button as held, which makes it a drag. The
    // button argument is NoButton because a move changes no button's state.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(40, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QMouseEvent move2(QEvent::MouseMove, start + QPoint(80, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move2);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(80, 60));
    QVERIFY(box->isSelected());
    // Both moves are measured from the press point, so the box ends at (80, 60) and not at their
    // sum, (120, 90).
    QCOMPARE(box->pos(), QPointF(80, 60));
    // Press, two moves and release add one entry together; one entry per move would make undo go
    // back only part of the way.
    QCOMPARE(view.undoStack()->count(), before + 1);
    view.undo();
    QCOMPARE(box->pos(), QPointF(0, 0));
    view.redo();
    QCOMPARE(box->pos(), QPointF(80, 60));
}

void TstUndo::resizeHandleIsOneStep()
{
    LmGraphicsView view;
    view.resize(800, 600);
    LmGraphicsScene* page = view.insertNewScene();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* box = new TstBoxItem;
    box->setPos(0, 0);
    page->addItem(box);
    box->setSelected(true);
    LmGraphicsDelegateFrame* frame = box->delegate()->frame();
    QVERIFY(frame && frame->isVisible());
    // The box lies at the origin, so its bottom-right corner (100, 50) is the same point in item
    // and scene coordinates.
    QCOMPARE(frame->handleAt(QPointF(100, 50)), LmGraphicsDelegateFrame::HandleBottomRight);
    const QPoint grip = view.mapFromScene(QPointF(100, 50));
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, view.mapFromScene(QPointF(200, 150)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(200, 150)));
    // The corner was dragged from (100, 50) to (200, 150), which adds 100 to each side: 100 + 100
    // = 200 and 50 + 100 = 150.
    QCOMPARE(box->size(), QSizeF(200, 150));
    QCOMPARE(box->pos(), QPointF(0, 0)); // the top-left corner stays
    view.undo();
    QCOMPARE(box->size(), QSizeF(100, 50));
    QCOMPARE(box->rect(), QRectF(0, 0, 100, 50));
}

void TstUndo::selectionFrameMovesAll()
{
    LmGraphicsView view;
    LmGraphicsScene* page = view.insertNewScene();
    auto* a = new TstBoxItem;
    auto* b = new TstBoxItem;
    b->setPos(300, 0);
    page->addItem(a);
    page->addItem(b);
    a->setSelected(true);
    b->setSelected(true);
    LmSelectionFrame* frame = page->selectionFrame();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->enclosedItems().size(), 2);
    // The frame is the union of both boxes: the first spans x from 0 to 100, the second from 300
    // to 400, and both are 50 high.
    QCOMPARE(frame->rect(), QRectF(0, 0, 400, 50));
    // While the shared frame is up, an item's own controls are hidden, so the two sets of handles
    // do not overlap.
    QVERIFY(!a->delegate()->controlsVisible());
    // The remove button takes both in one step.
    for (LmDelegateButton* button : frame->buttons()) {
        if (button->objectName() == QLatin1String("remove"))
            emit button->clicked(false);
    }
    QCoreApplication::processEvents();
    QCOMPARE(page->boardItems().size(), 0);
    view.undo();
    // One undo returns both boxes, which shows that the button removed them in a single step.
    QCOMPARE(page->boardItems().size(), 2);
}

// One stack serves all pages: undoing or redoing a step of a page that is
// not shown first shows that page; adding steps never changes the page.
void TstUndo::stepOnAnotherPageShowsIt_data()
{
    // The digit after a word is a page index counted from 0, so "go1" shows the second page, whose
    // items are counted.
    QTest::addColumn<QString>("flow");
    QTest::addColumn<int>("shownAfter");
    QTest::addColumn<int>("itemsOnSecondPage");
    QTest::newRow("redo after going to another page") << "go1 add1 undo go2 redo" << 1 << 1;
    QTest::newRow("undo after going to another page") << "go1 add1 go2 undo" << 1 << 0;
    QTest::newRow("undo of a macro") << "go1 macro1 go0 undo" << 1 << 0;
    QTest::newRow("undo and redo on the shown page") << "go1 add1 undo redo" << 1 << 1;
    QTest::newRow("step pushed for a page not shown") << "go2 add1" << 2 << 1;
    QTest::newRow("macro closed for a page not shown") << "go2 macro1" << 2 << 2;
    // The two undos take back the step on page 0 and then the one on page 1. The redo replays the
    // older step first, so page 1 is shown again with its 1 item, while page 0 stays empty.
    QTest::newRow("undo back to a page, redo on another") << "go1 add1 go0 add0 undo undo go2 redo" << 1 << 1;
}

void TstUndo::stepOnAnotherPageShowsIt()
{
    QFETCH(QString, flow);
    QFETCH(int, shownAfter);
    QFETCH(int, itemsOnSecondPage);
    LmGraphicsView view;
    for (int i = 0; i < 3; ++i)
        view.insertNewScene();
    auto add = [&view](int page) {
        view.pushUndoCommand(
            new LmGraphicsBaseItemUndoCommand(view.sceneAt(page), nullptr, new TstBoxItem), false);
    };
    for (const QString& step : flow.split(QLatin1Char(' '))) {
        // Words without a digit, "undo" and "redo", give 0 here because the conversion fails;
        // their branches do not use it.
        const int page = step.right(1).toInt();
        if (step.startsWith(QLatin1String("go"))) {
            QVERIFY(view.setActiveScene(page));
        } else if (step.startsWith(QLatin1String("add"))) {
            add(page);
        } else if (step.startsWith(QLatin1String("macro"))) {
            view.beginMacro(QStringLiteral("two"));
            add(page);
            add(page);
            view.endMacro();
        } else if (step == QLatin1String("undo")) {
            view.undo();
        } else if (step == QLatin1String("redo")) {
            view.redo();
        }
    }
    QCOMPARE(view.currentSceneIndex(), shownAfter);
    QCOMPARE(view.sceneAt(1)->boardItems().size(), itemsOnSecondPage);
}

QTEST_MAIN(TstUndo)
#include "tst_undo.moc"

