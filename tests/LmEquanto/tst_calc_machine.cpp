// The stack machine on hand-written instruction lists: its instructions, its
// runs and budget, error reports, and the handlers of indexing, element
// assignment and the table constructor.

#include "CDSR_VMEval.h"
#include "CalcError.h"
#include "CalcOperations.h"
#include "MMD_Collections.h"
#include "calc_trees.h"

#include <QtTest/QtTest>

#include <memory>

using namespace CalcTrees;

namespace {

// Packs up to four operand words into one instruction; what each word means depends on the opcode.
// The position is what an error report gives as its line, see errorStopsTheRun().
VMInstruction instruction(std::int32_t opcode, std::int32_t w0 = 0, std::int32_t w1 = 0, std::int32_t w2 = 0,
                          std::int32_t w3 = 0, std::int32_t position = 0)
{
    VMInstruction i;
    i.opcode = opcode;
    i.operand.setReference(w0, w1, w2, w3);
    i.position = position;
    return i;
}

VMInstruction pushInteger(std::int32_t v)
{
    return instruction(VM_PushInteger, v);
}

// The operation goes into word 0, its alternative into word 1 and the number of stack operands it
// takes into word 2, so count has to match the pushes that come before it.
VMInstruction op(std::int32_t operation, std::int32_t alternative, std::int32_t count, std::int32_t position = 0)
{
    return instruction(VM_Op, operation, alternative, count, 0, position);
}

// A machine over a context with an integer variable x and a 2 x 3 real
// matrix variable A holding 1..6.
struct Machine
{
    // The order matters: slots are assigned once both variables exist and are read after that, and
    // the table is released last, since c.table no longer holds it from then on. The matrix goes
    // into the globals after prepare(), filled row by row, so row 2 is 4, 5, 6.
    Machine()
    {
        x = c.variable(QStringLiteral("x"), c.table->types.typeFor(DT_Integer));
        a = c.vector(QStringLiteral("A"), 2, 3);
        c.table->assignSlots(OP_GlobalVariable);
        xSlot = c.record(QStringLiteral("x"))->slot;
        aSlot = c.record(QStringLiteral("A"))->slot;
        holder = c.table.release();
        m = std::make_unique<CDSR_VMEval>(&holder);
        m->prepare(nullptr);
        auto *matrix = m->context()->adopt(new MMD_Vector(m->context(), DT_Real, 2, 3));
        for (int i = 0; i < 6; ++i)
            matrix->cells[static_cast<std::size_t>(i)] = UniWord::real(i + 1);
        m->globals[static_cast<std::size_t>(aSlot)].setVector(matrix);
    }
    void code(std::initializer_list<VMInstruction> list)
    {
        m->mainCode.clear();
        for (const VMInstruction &i : list)
            m->mainCode.add(i);
    }
    MMD_Vector *matrix() { return m->globals[static_cast<std::size_t>(aSlot)].asVector(); }
    // stackTop counts the entries, so the top one is at stackTop - 1; an empty stack gives an
    // empty string.
    QString top() { return m->stackTop > 0 ? m->stack[static_cast<std::size_t>(m->stackTop - 1)].toText(nullptr) : QString(); }

    Context c;
    int x = -1;
    int a = -1;
    int xSlot = 0;
    int aSlot = 0;
    // The machine is given the address of this pointer, not its value. Members are destroyed in
    // reverse order, so being declared before m keeps it alive until the machine is gone.
    SymbolTable *holder = nullptr;
    std::unique_ptr<CDSR_VMEval> m;
};

} // namespace

class TestCalcMachine : public QObject
{
    Q_OBJECT
private slots:
    void emptyList();
    void skips_data();
    void skips();
    void pushOfAnotherClass();
    void secondRunKeepsGlobals();
    void errorStopsTheRun();
    void stepBudget();
    void variableValues();
    void elementAssignment_data();
    void elementAssignment();
    void indexing_data();
    void indexing();
    void tableSize();
};

void TestCalcMachine::emptyList()
{
    Machine t;
    QCOMPARE(t.m->run(), 0);
    QCOMPARE(t.m->stackTop, 0);
    QVERIFY(t.c.messages().isEmpty());
}

void TestCalcMachine::skips_data()
{
    QTest::addColumn<int>("truth");
    QTest::addColumn<QString>("top");
    QTest::newRow("true goes on") << 1 << "10";
    QTest::newRow("false skips") << 0 << "20";
}

// Skips count from the skip's own index. A false value takes index 1 to 1 + 3 = 4, which pushes
// 20; a true one pushes 10, and the skip at 3 goes to 3 + 2 = 5, the closing Nop. One entry is
// left, so the condition itself has been popped.
void TestCalcMachine::skips()
{
    QFETCH(int, truth);
    Machine t;
    // if truth then 10 else 20
    t.code({pushInteger(truth), instruction(VM_SkipIfFalse, 3), pushInteger(10), instruction(VM_Skip, 2),
            pushInteger(20), instruction(VM_Nop)});
    QCOMPARE(t.m->run(), 0);
    QCOMPARE(t.m->stackTop, 1);
    QTEST(t.top(), "top");
}

void TestCalcMachine::pushOfAnotherClass()
{
    Machine t;
    t.code({instruction(VM_PushVariableValue, 216, t.xSlot), pushInteger(4)});
    // With the class word 216 the first instruction pushes nothing and raises no error, so 4 ends
    // up as the single entry.
    QCOMPARE(t.m->run(), 0);
    QCOMPARE(t.m->stackTop, 1);
    QCOMPARE(t.top(), QStringLiteral("4"));
}

// The assignment leaves its value on the stack, and the last instruction drops one entry, as its
// word 2 says; hence the stack is empty at the end. x starts at 0 and is not reset between the
// runs, so it goes 0, 1, 2.
void TestCalcMachine::secondRunKeepsGlobals()
{
    Machine t;
    // x = x + 1, the value dropped
    t.code({instruction(VM_PushVariableAddress, OP_GlobalVariable, t.xSlot),
            instruction(VM_PushVariableValue, OP_GlobalVariable, t.xSlot), pushInteger(1), op(OP_Plus, 1, 2),
            op(OP_Assign, 1, 2), instruction(VM_DecStackPointer, 0, 0, 1)});
    QCOMPARE(t.m->run(), 0);
    QCOMPARE(t.m->run(), 0);
    UniWord value;
    QCOMPARE(t.m->getVariableValue(QStringLiteral("x"), &value), 0);
    QCOMPARE(value.toText(nullptr), QStringLiteral("2"));
    QCOMPARE(t.m->stackTop, 0);
}

void TestCalcMachine::errorStopsTheRun()
{
    Machine t;
    t.code({pushInteger(1), pushInteger(0), op(OP_Divide, 1, 2, 42), pushInteger(5)});
    QCOMPARE(t.m->run(), -1);
    QCOMPARE(t.c.messages(), QStringList{"Division by zero"});
    // The diagnostic's line is the position 42 given to the division.
    QCOMPARE(t.c.diagnostics.at(0).line, 42);
    // Nothing after the failing instruction ran.
    QCOMPARE(t.m->stackTop, 2);
    QCOMPARE(t.m->programPosition, 2);
}

void TestCalcMachine::stepBudget()
{
    Machine t;
    // The skip at index 1 goes back to the Nop at 0, so the two instructions repeat until the 50
    // steps are used up.
    t.m->maxSteps = 50;
    // A skip back to itself never ends by itself.
    t.code({instruction(VM_Nop), instruction(VM_Skip, -1)});
    QCOMPARE(t.m->run(), -1);
    QCOMPARE(t.c.messages(), QStringList{CalcMessage::StepBudgetExceeded});
}

void TestCalcMachine::variableValues()
{
    Machine t;
    UniWord value = UniWord::integer(9);
    QCOMPARE(t.m->getVariableValue(QStringLiteral("nothing"), &value), -1);
    QCOMPARE(t.m->getVariableValue(QStringLiteral("@pi"), &value) == 0, true);
    QCOMPARE(t.m->globalSlotOf(QStringLiteral("while")), -1);
    // Set again because the successful lookup of @pi may have changed it; the failed lookup that
    // follows must leave the 9 alone.
    value = UniWord::integer(9);
    QCOMPARE(t.m->getVariableValue(QStringLiteral("function"), &value), -1);
    QCOMPARE(value.toText(nullptr), QStringLiteral("9"));
    // Slot 0 is refused, which is also the value xSlot and aSlot hold before the slots are
    // assigned.
    QCOMPARE(t.m->readGlobal(0, &value), -1);
    QCOMPARE(t.m->writeGlobal(t.xSlot, UniWord::integer(3)), 0);
    QCOMPARE(t.m->getVariableValue(QStringLiteral("x"), &value), 0);
    QCOMPARE(value.toText(nullptr), QStringLiteral("3"));
}

void TestCalcMachine::elementAssignment_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The cell's number counted from 1, row by row: (row - 1) * 3 + column, so A[2, 3] is 3 + 3 =
    // 6. As no cell has number 0, a range error makes the loop in elementAssignment() expect all
    // six old values.
    QTest::addColumn<int>("written"); // 0 for a range error
    QTest::newRow("A[2, 3]") << 2 << 3 << 6;
    QTest::newRow("A[1, 1]") << 1 << 1 << 1;
    QTest::newRow("A[2, 4]") << 2 << 4 << 0;
    QTest::newRow("A[3, 1]") << 3 << 1 << 0;
    QTest::newRow("A[0, 1]") << 0 << 1 << 0;
}

void TestCalcMachine::elementAssignment()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, written);
    Machine t;
    VMInstruction zero;
    zero.opcode = VM_PushReal;
    zero.operand = UniWord::real(0.0);
    // Each index step takes the address below it and leaves a narrower one, first the row and then
    // the element, which the assignment writes to. The value 0 differs from the 1 to 6 already
    // there, so a write to the wrong cell shows.
    t.code({instruction(VM_PushVariableAddress, OP_GlobalVariable, t.aSlot), pushInteger(row), op(OP_LValueIndex, 0, 2),
            pushInteger(column), op(OP_LValueIndex, 0, 2), zero, op(OP_Assign, 3, 2)});
    const int result = t.m->run();
    MMD_Vector *v = t.matrix();
    QCOMPARE(v->count(), 6);
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(v->cells[static_cast<std::size_t>(i - 1)].realValue(), i == written ? 0.0 : double(i));
    if (written) {
        QCOMPARE(result, 0);
        QCOMPARE(t.top(), QStringLiteral("0"));
    } else {
        QCOMPARE(result, -1);
        QCOMPARE(t.c.messages(), QStringList{"vector error: out of range"});
    }
}

void TestCalcMachine::indexing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value"); // empty for a range error
    QTest::newRow("row 2") << 2 << "[4, 5, 6]";
    QTest::newRow("row 1") << 1 << "[1, 2, 3]";
    QTest::newRow("row 3") << 3 << "";
    QTest::newRow("row -1") << -1 << "";
}

void TestCalcMachine::indexing()
{
    QFETCH(int, index);
    QFETCH(QString, value);
    Machine t;
    t.code({instruction(VM_PushVariableValue, OP_GlobalVariable, t.aSlot), pushInteger(index), op(OP_Index, 8, 2)});
    if (value.isEmpty()) {
        QCOMPARE(t.m->run(), -1);
        QCOMPARE(t.c.messages(), QStringList{"vector error: out of range"});
        // A read never grows the matrix.
        QCOMPARE(t.matrix()->count(), 6);
    } else {
        QCOMPARE(t.m->run(), 0);
        // Spaces and the outer brackets are left out of the comparison: "[4, 5, 6]" becomes
        // "4,5,6", which must occur in the text of the top entry.
        QVERIFY2(t.top().remove(QLatin1Char(' ')).contains(QString(value).remove(QLatin1Char(' ')).mid(1).chopped(1)),
                 qPrintable(t.top()));
        QCOMPARE(t.m->stackTop, 1);
    }
}

// OP_Table takes the rows, the columns and then the cells, so its count is 2 plus the number of
// cells. The first list gives no cells at all, which would agree with a product wrapped to 0. A 2
// x 1 table with one cell is refused, and a 1 x 2 table with 5 and 7 leaves one entry.
void TestCalcMachine::tableSize()
{
    Machine t;
    // 65536 x 65536 cells wrap to 0 in 32 bits; the check is made in 64.
    t.code({pushInteger(65536), pushInteger(65536), op(OP_Table, 0, 2)});
    QCOMPARE(t.m->run(), -1);
    QCOMPARE(t.c.messages(), QStringList{"Result of the operation is out of range"});
    Machine u;
    // The count of cells must match the dimensions.
    u.code({pushInteger(2), pushInteger(1), pushInteger(5), op(OP_Table, 0, 3)});
    QCOMPARE(u.m->run(), -1);
    Machine w;
    w.code({pushInteger(1), pushInteger(2), pushInteger(5), pushInteger(7), op(OP_Table, 0, 4)});
    QCOMPARE(w.m->run(), 0);
    QCOMPARE(w.m->stackTop, 1);
}

QTEST_GUILESS_MAIN(TestCalcMachine)
#include "tst_calc_machine.moc"
