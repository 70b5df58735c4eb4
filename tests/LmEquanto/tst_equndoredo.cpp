// The snapshot undo stack: snapshots at once and deferred, undo and redo
// through a document that writes and reads its text, the limit, and a pending
// deferred snapshot that undo and redo stop. Timers are fired by hand.
#include <QtTest>

#include "CUndoRedo.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTimerEvent>

namespace {

// A document whose whole state is one text.
class TextDocument : public CHaveUndoRedo
{
public:
    void storeSnapshot(QDataStream &out) override { out << text; }
    void loadSnapshot(QDataStream &in) override
    {
        QString read;
        in >> read;
        if (in.status() == QDataStream::Ok)
            text = read;
    }
    QString text;
};

void fire(CUndoRedo &stack, int timerId)
{
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(&stack, &event);
}

} // namespace

class TestEqUndoRedo : public QObject
{
    Q_OBJECT

private slots:
    void resetLeavesOneSnapshot();
    void undoAndRedoSteps();
    void newSnapshotEmptiesRedo();
    void deferredRequestsGiveOneSnapshot();
    void limit();
    void pendingSnapshotStoppedByUndo_data();
    void pendingSnapshotStoppedByUndo();
};

void TestEqUndoRedo::resetLeavesOneSnapshot()
{
    TextDocument doc;
    CUndoRedo stack(&doc, 1024);
    QSignalSpy undoSpy(&stack, &CUndoRedo::undoAvailableSignal);
    stack.reset();
    QCOMPARE(stack.undoCount(), 1);
    QCOMPARE(undoSpy.count(), 1);
    QCOMPARE(undoSpy.last().at(0).toBool(), false);
    doc.text = QStringLiteral("changed");
    stack.undo();
    QCOMPARE(doc.text, QStringLiteral("changed"));
    QCOMPARE(undoSpy.count(), 1);
}

void TestEqUndoRedo::undoAndRedoSteps()
{
    TextDocument doc;
    CUndoRedo stack(&doc, 1024);
    stack.reset();
    doc.text = QStringLiteral("A");
    QVERIFY(stack.takeSnapshot(true));
    doc.text = QStringLiteral("AB");
    QVERIFY(stack.takeSnapshot(true));
    stack.undo();
    QCOMPARE(doc.text, QStringLiteral("A"));
    stack.undo();
    QCOMPARE(doc.text, QString());
    QCOMPARE(stack.redoCount(), 2);
    stack.redo();
    QCOMPARE(doc.text, QStringLiteral("A"));
    stack.redo();
    QCOMPARE(doc.text, QStringLiteral("AB"));
    QCOMPARE(stack.redoCount(), 0);
    stack.redo();
    QCOMPARE(doc.text, QStringLiteral("AB"));
}

void TestEqUndoRedo::newSnapshotEmptiesRedo()
{
    TextDocument doc;
    CUndoRedo stack(&doc, 1024);
    stack.reset();
    doc.text = QStringLiteral("A");
    stack.takeSnapshot(true);
    stack.undo();
    QCOMPARE(stack.redoCount(), 1);
    QSignalSpy redoSpy(&stack, &CUndoRedo::redoAvailableSignal);
    doc.text = QStringLiteral("C");
    stack.takeSnapshot(true);
    QCOMPARE(stack.redoCount(), 0);
    QVERIFY(!redoSpy.isEmpty());
    QCOMPARE(redoSpy.last().at(0).toBool(), false);
}

void TestEqUndoRedo::deferredRequestsGiveOneSnapshot()
{
    TextDocument doc;
    CUndoRedo stack(&doc, 1024);
    stack.reset();
    QCOMPARE(stack.snapshotDelay(), 1000);
    // Requests at 0, 400 and 800 ms: each replaces the one before.
    QVector<int> timers;
    for (int i = 0; i < 3; ++i) {
        doc.text += QLatin1Char('x');
        QVERIFY(!stack.takeSnapshot(false));
        timers << stack.scheduledTimer();
        QVERIFY(timers.last() != 0);
    }
    // Another timer's event is not the snapshot's (stopped timers' numbers
    // may be given again, so a number no timer has is used).
    fire(stack, timers.last() + 1000);
    QCOMPARE(stack.undoCount(), 1);
    fire(stack, timers.at(2));
    QCOMPARE(stack.undoCount(), 2);
    QCOMPARE(stack.scheduledTimer(), 0);
    fire(stack, timers.at(2));
    QCOMPARE(stack.undoCount(), 2);
    stack.undo();
    QCOMPARE(doc.text, QString());
}

void TestEqUndoRedo::limit()
{
    TextDocument doc;
    CUndoRedo stack(&doc, 1024);
    stack.reset();
    for (int i = 0; i < 1100; ++i) {
        doc.text = QString::number(i);
        stack.takeSnapshot(true);
    }
    QCOMPARE(stack.undoCount(), 1025);
    int steps = 0;
    while (stack.undoCount() > 1) {
        stack.undo();
        ++steps;
    }
    QCOMPARE(steps, 1024);
    QCOMPARE(doc.text, QStringLiteral("75"));
}

void TestEqUndoRedo::pendingSnapshotStoppedByUndo_data()
{
    QTest::addColumn<bool>("redoFirst");
    QTest::newRow("undo") << false;
    QTest::newRow("undo, redo, then a late timer") << true;
}

void TestEqUndoRedo::pendingSnapshotStoppedByUndo()
{
    QFETCH(bool, redoFirst);
    TextDocument doc;
    CUndoRedo stack(&doc, 1024);
    stack.reset();
    doc.text = QStringLiteral("A");
    stack.takeSnapshot(true);
    doc.text = QStringLiteral("AB");
    stack.takeSnapshot(false);
    const int pending = stack.scheduledTimer();
    QVERIFY(pending != 0);
    stack.undo();
    QCOMPARE(doc.text, QString());
    QCOMPARE(stack.scheduledTimer(), 0);
    if (redoFirst) {
        stack.redo();
        QCOMPARE(doc.text, QStringLiteral("AB"));
        stack.undo();
    }
    // The timer that was pending arrives late: the redo list survives.
    fire(stack, pending);
    QCOMPARE(stack.redoCount(), 1);
    stack.redo();
    QCOMPARE(doc.text, QStringLiteral("AB"));
}

QTEST_MAIN(TestEqUndoRedo)
#include "tst_equndoredo.moc"
