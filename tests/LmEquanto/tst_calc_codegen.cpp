// Code generation: the instruction lists of analysed trees, the skip
// distances of conditionals, the code of user functions, equation entries,
// and generation errors that leave no code behind.
#include "CDSR_VMEval.h"
#include "CalcError.h"
#include "calc_trees.h"

#include <QtTest>

using namespace CalcTrees;

namespace {

// One line per instruction: its name, then the pushed value or the words.
QStringList listing(const VMCode &code)
{
    QStringList out;
    for (const VMInstruction &i : code) {
        QString line = instructionName(i.opcode);
        // The three number pushes show their operand as a value, as in "push natural 2". Other
        // instructions print four words, zeros included, which is why even a nop reads "nop 0 0 0
        // 0".
        if (i.opcode == VM_PushNatural || i.opcode == VM_PushInteger || i.opcode == VM_PushReal)
            line += QLatin1Char(' ') + i.operand.toText(nullptr);
        else
            line += QStringLiteral(" %1 %2 %3 %4").arg(i.word(0)).arg(i.word(1)).arg(i.word(2)).arg(i.word(3));
        out << line;
    }
    return out;
}

// Analyses the program in the context and prepares a machine for it.
struct Compiled
{
    // Runs the whole chain while being constructed: assign slots, analyse if asked, hand the table
    // to a machine, generate code. Tests that pass false for analyse must put types, call ids and
    // similar results into the tree themselves.
    Compiled(Context &c, CDsrAST_StmtList *program, bool analyse = true)
        : root(program)
    {
        // Comes before code generation because the variable instructions contain slot numbers.
        c.table->assignSlots(OP_GlobalVariable);
        if (analyse)
            analysed = root->analyseStatements(c.table.get(), true);
        // The machine takes over the table, so the Context has to give it up or it would be
        // deleted twice. From here on c.table is null, and tests reach the symbols through
        // machine->context().
        holder = c.table.release();
        machine.reset(new CDSR_VMEval(&holder));
        prepared = machine->prepare(root.get());
    }
    // Members are destroyed in reverse order, so the machine goes first, while the tree and the
    // holder it was given still exist. The machine was given the address of holder and clears it
    // on destruction, so a Compiled must stay where it was constructed.
    std::unique_ptr<CDsrAST_StmtList> root;
    SymbolTable *holder = nullptr;
    std::unique_ptr<CDSR_VMEval> machine;
    int analysed = 0;
    int prepared = 0;
};

// Gives a literal the type that analysis would otherwise set. The type comes from the context's
// table, so this has to be called before a Compiled releases that table.
CDsrAST_ConstInt *typedLiteral(Context &c, int value, std::int32_t type)
{
    CDsrAST_ConstInt *n = num(value);
    n->setType(c.table->types.typeFor(type));
    return n;
}

} // namespace

// Checks the generated instruction lists. Each test builds its own Context and tree, so the tests
// share no state and may run alone.
class TestCalcCodegen : public QObject
{
    Q_OBJECT

private slots:
    void sum();
    void conditionals_data();
    void conditionals();
    void functionDefinition();
    void polynomialDefinition();
    void equation();
    void primeComponents();
    void literals();
    void errorsLeaveNoCode_data();
    void errorsLeaveNoCode();
    void machineOwnsContext();
};

void TestCalcCodegen::sum()
{
    Context c;
    Compiled p(c, statements({apply(OP_Plus, num(2), num(3))}));
    // Operands are pushed from left to right, operation 14 takes two of them, and the last
    // instruction removes the unused result of the statement from the stack.
    QCOMPARE(p.prepared, 0);
    QCOMPARE(listing(p.machine->mainCode),
             (QStringList{"push natural 2", "push natural 3", "op 14 0 2 0", "dec run stack ptr 0 0 1 0"}));
}

// Skip distances count from the skip instruction itself. Without an else branch, the skip at index
// 3 with distance 2 leads to index 5, the end of the list. With one, distance 3 leads from 3 to 6,
// the first instruction of the else branch, and the skip at 5 leads to the closing nop at 7.
void TestCalcCodegen::conditionals_data()
{
    QTest::addColumn<bool>("withElse");
    QTest::addColumn<QStringList>("code");
    const QStringList condition{"push natural 1", "push natural 2", "op 20 0 2 0"};
    QTest::newRow("without else") << false << condition + QStringList{"skip if false 2 0 0 0", "push natural 5"};
    QTest::newRow("with else") << true
                               << condition + QStringList{"skip if false 3 0 0 0", "push natural 5", "skip 2 0 0 0",
                                                          "push natural 6", "nop 0 0 0 0"};
}

void TestCalcCodegen::conditionals()
{
    QFETCH(bool, withElse);
    Context c;
    CDsrAST_Node *thenBranch = num(5);
    // A position given only to the then branch lets the final check prove that the conditional
    // skip at index 3 takes its position from that branch.
    thenBranch->setPosition(7);
    auto *condition = new CDsrAST_If(apply(OP_Less, num(1), num(2)), thenBranch, withElse ? num(6) : nullptr);
    Compiled p(c, statements({condition}));
    QCOMPARE(p.prepared, 0);
    QTEST(listing(p.machine->mainCode), "code");
    QCOMPARE(p.machine->mainCode[3].position, 7);
}

// Builds by hand the tree of a definition f(x) = x + 1 followed by the call f(2). Both f and x
// live in an inner scope, so the nodes that name them are given that scope explicitly.
void TestCalcCodegen::functionDefinition()
{
    Context c;
    SymbolTable *scope = c.table->newScope();
    SymbolEntry f;
    f.name = QStringLiteral("f");
    f.kind = SK_Operation;
    const int fi = scope->registerSymbol(f);
    const int x = c.variable(QStringLiteral("x"), nullptr, scope);
    auto *name = new CDsrAST_PrimaryID(fi);
    name->scope = scope;
    auto *head = new CDsrAST_ObjHead(new CDsrAST_Keyword(c.index(QStringLiteral("function")), DT_Function), name,
                                     new CDsrAST_ObjArg(list({id(x, scope)})));
    auto *definition =
        new CDsrAST_ObjDef_Assign(head, new CDsrAST_Op(OP_Assign), apply(OP_Plus, id(x, scope), num(1)), nullptr, scope);
    // The later call names the function's own record.
    Compiled p(c, statements({definition, call(fi, list({num(2)}), scope)}));
    QCOMPARE(p.analysed, 0);
    QCOMPARE(p.prepared, 0);
    QVERIFY2(c.messages().isEmpty(), qPrintable(c.messages().join('\n')));

    // One definition leads to a count of 2, and the function is found at index 1, not 0.
    QCOMPARE(p.machine->functionCount(), 2);
    const FunctionEntry *entry = p.machine->function(1);
    QVERIFY(entry);
    QCOMPARE(entry->name, QStringLiteral("f"));
    QCOMPARE(entry->argumentCount, 1);
    QCOMPARE(entry->resultCount, 1);
    // The argument is read with 215, while global variables in the other tests use 214. The
    // literal 1 is pushed as a natural and turned into a real by operation 41, so the addition
    // uses alternative 3 instead of the 0 seen in sum().
    QCOMPARE(listing(entry->code), (QStringList{"push variable value 215 1 0 0", "push natural 1", "op 41 0 1 0",
                                                "op 14 3 2 0", "assign function result 0 0 1 1", "return 0 0 1 1"}));
    // The definition itself puts nothing into the main list.
    QCOMPARE(listing(p.machine->mainCode),
             (QStringList{"push natural 2", "op 41 0 1 0", "op 218 1 1 1", "dec run stack ptr 0 0 1 0"}));
}

void TestCalcCodegen::polynomialDefinition()
{
    // Defines p(x) = x^2 and follows the formal parameter into the code, where it is replaced by
    // the built-in "real polynom x".
    Context c;
    SymbolTable *scope = c.table->newScope();
    const int x = c.variable(QStringLiteral("x"), nullptr, scope);
    const int p = c.variable(QStringLiteral("p"));
    auto *head = new CDsrAST_ObjHead(new CDsrAST_Keyword(c.index(QStringLiteral("polynomial")), DT_Polynomial),
                                     new CDsrAST_PrimaryID(p), new CDsrAST_ObjArg(list({id(x, scope)})));
    auto *value = apply(OP_Power, id(x, scope), num(2));
    Compiled compiled(c, statements({new CDsrAST_ObjDef_Assign(head, new CDsrAST_Op(OP_Assign), value, nullptr, scope)}));
    QCOMPARE(compiled.analysed, 0);
    QCOMPARE(compiled.prepared, 0);
    // Slots are read back from the table now owned by the machine, so the expected texts do not
    // depend on how many slots the built-ins use.
    const SymbolTable *table = compiled.machine->context();
    const int slotP = table->entry(p)->slot;
    const int slotX = table->entry(table->indexOf(QStringLiteral("real polynom x")))->slot;
    const QStringList code = listing(compiled.machine->mainCode);
    QCOMPARE(code.value(0), QStringLiteral("push variable address 214 %1 0 0").arg(slotP));
    QCOMPARE(code.value(1), QStringLiteral("push variable value 214 %1 198 0").arg(slotX));
    // Only the start and end of the last instruction are compared: operation 28 with two operands.
    // The word between them is left open.
    QVERIFY(code.last().startsWith(QStringLiteral("op 28 ")));
    QVERIFY(code.last().endsWith(QStringLiteral(" 2 0")));
}

void TestCalcCodegen::equation()
{
    Context c;
    const int x = c.variable(QStringLiteral("x"));
    // The first statement, x = ?, makes x an unknown, which turns the second, x + 1 = 3, into an
    // equation instead of an assignment. Reversing the two would change what is tested.
    Compiled p(c, statements({apply(OP_Assign, id(x), id(c.index(QStringLiteral("?")))),
                              apply(OP_Assign, apply(OP_Plus, id(x), num(1)), num(3))}));
    QCOMPARE(p.prepared, 0);
    // Neither statement computes anything in the main list. The two sides of the equation get
    // separate code lists, each converting its natural literal to real with operation 41.
    QCOMPARE(listing(p.machine->mainCode), QStringList{"nop 0 0 0 0"});
    QCOMPARE(p.machine->equations.count(), 1);
    const EquationEntry *e = p.machine->equations.item(0);
    const int slot = p.machine->context()->entry(x)->slot;
    QCOMPARE(e->relation, 0);
    QCOMPARE(e->isAlgebraic, 1);
    QCOMPARE(e->isDifferential, 0);
    QCOMPARE(e->isLinear, 1);
    QCOMPARE(e->independentVars.count(), 1);
    // The entry records the variable by its symbol index, whereas the code of the left side uses
    // its slot.
    QCOMPARE(e->independentVars[0], x);
    QCOMPARE(listing(e->leftCode), (QStringList{QStringLiteral("push variable value 214 %1 0 0").arg(slot),
                                                "push natural 1", "op 41 0 1 0", "op 14 3 2 0"}));
    QCOMPARE(listing(e->rightCode), (QStringList{"push natural 3", "op 41 0 1 0"}));
}

void TestCalcCodegen::primeComponents()
{
    Context c;
    const int y = c.variable(QStringLiteral("y"), c.table->types.typeFor(DT_Real));
    const int prime = c.index(QStringLiteral("@prime"));
    CDsrAST_Special *second = special(prime, list({id(y), num(2)}));
    // Set by hand because this tree is compiled without analysis; the analysed tree further down
    // does not need it.
    second->specialId = OP_Prime;
    CDsrAST_Special *first = special(prime, list({id(y)}));
    first->specialId = OP_Prime;
    Compiled p(c, statements({second, first}), false);
    QCOMPARE(p.prepared, 0);
    // A prime leaves no instruction in the main list. It only appends to primeOrders, in statement
    // order: 2 for the given component and 0 where no component was named.
    QVERIFY(p.machine->mainCode.empty());
    QCOMPARE(p.machine->primeOrders.count(), 2);
    QCOMPARE(p.machine->primeOrders[0], 2);
    QCOMPARE(p.machine->primeOrders[1], 0);

    // Analysed, the literal component is wrapped into a conversion.
    Context d;
    // A second Context is needed because the first one has already given its table away.
    const int z = d.vector(QStringLiteral("z"), 1, 3);
    d.table->entry(z)->type->flags |= VF_XValue;
    Compiled analysed(d, statements({special(d.index(QStringLiteral("@prime")), list({id(z), num(2)}))}));
    QCOMPARE(analysed.analysed, 0);
    QCOMPARE(analysed.prepared, 0);
    QCOMPARE(analysed.machine->primeOrders.count(), 1);
    // The component number must be found inside the conversion node; taking the wrapper for a
    // missing component would give 0 instead of 2.
    QCOMPARE(analysed.machine->primeOrders[0], 2);
}

void TestCalcCodegen::literals()
{
    Context c;
    // The type of the node decides the push instruction, not its value. Zero is accepted as an
    // integer here, while the same value typed as a natural is an error in errorsLeaveNoCode().
    Compiled p(c, statements({typedLiteral(c, 0, DT_Integer), real(2.5)}), false);
    QCOMPARE(listing(p.machine->mainCode), (QStringList{"push integer 0", "push real 2.5"}));
}

void TestCalcCodegen::errorsLeaveNoCode_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("natural literal 0") << 0 << QStringList{"Result of the operation is out of range"};
    QTest::newRow("type specification") << 1 << QStringList{"internal error: not yet realized"};
    QTest::newRow("unknown symbol record") << 2 << QStringList{"internal problem, unknown symbol record"};
    QTest::newRow("operator compiled alone")
        << 3 << QStringList{"'+' : internal problem, code is unknown for the operator symbol"};
    QTest::newRow("nested too deeply") << 4 << QStringList{QString::fromLatin1(CalcMessage::NestedTooDeeply)};
}

// Puts one faulty node behind a valid statement and expects generation to fail as a whole: a
// result of -1, the error mark set, one message and an empty main list.
void TestCalcCodegen::errorsLeaveNoCode()
{
    QFETCH(int, which);
    Context c;
    CDsrAST_Node *bad = nullptr;
    switch (which) {
    case 0:
        bad = typedLiteral(c, 0, DT_Natural);
        break;
    case 1: {
        auto *spec = apply(OP_TypeSpecification, num(1), num(2));
        // Without analysis the call id is still unset, so it is filled in to lead generation to
        // the type specification case.
        spec->callId = OP_TypeSpecification;
        bad = spec;
        break;
    }
    case 2:
        bad = id(99999);
        break;
    case 3:
        bad = new CDsrAST_Op(OP_Plus);
        break;
    default: {
        CDsrAST_Expr *deep = apply(OP_Plus, num(1), num(1));
        // Each round puts the previous tree into the left operand, giving 600 further levels of
        // nesting and so exceeding the permitted depth.
        for (int i = 0; i < 600; ++i)
            deep = apply(OP_Plus, deep, num(1));
        bad = deep;
        break;
    }
    }
    // A good statement before the bad one: its code must not survive either.
    auto *good = apply(OP_Plus, num(2), num(3));
    auto *root = statements({good, bad});
    // Stands in for analysis. The residue of 1 is what produces the instruction that drops the
    // result, the fourth one counted at the end.
    good->callId = OP_Plus;
    good->setStackResidue(1);
    Compiled p(c, root, false);
    QCOMPARE(p.prepared, -1);
    QCOMPARE(p.machine->error, 1);
    QTEST(c.messages(), "messages");
    QVERIFY(p.machine->mainCode.empty());
    // A later generation starts afresh.
    std::unique_ptr<CDsrAST_StmtList> other(statements({good}));
    // The good statement now hangs in two lists that both delete their items. Clearing the old
    // place leaves a single owner and has to happen before either list is destroyed.
    root->list.items[0] = nullptr;
    // The failed run left this at 1, so it is reset by hand before generating again. The expected
    // four instructions are two pushes, the addition and the stack correction, with nothing left
    // over from the first run.
    p.machine->error = 0;
    QCOMPARE(p.machine->generate(other.get()), 0);
    QCOMPARE(p.machine->mainCode.count(), 4);
}

// The machine receives the address of the caller's pointer, owns the table behind it, and sets
// that pointer to null when destroyed. After the inner block, table still holds the old address
// and must not be used.
void TestCalcCodegen::machineOwnsContext()
{
    auto *table = new SymbolTable(0);
    SymbolTable *holder = table;
    {
        CDSR_VMEval machine(&holder);
        QCOMPARE(machine.context(), table);
    }
    QCOMPARE(holder, static_cast<SymbolTable *>(nullptr));

    // A null table is refused by the constructor with a CalcError. The flag becomes true only if
    // that exception arrives with exactly the internal error message, so a constructor that
    // returns normally fails the check.
    SymbolTable *empty = nullptr;
    bool raised = false;
    try {
        CDSR_VMEval machine(&empty);
    } catch (const CalcError &e) {
        raised = e.message() == QLatin1String(CalcMessage::InternalError);
    }
    QVERIFY(raised);
}

QTEST_GUILESS_MAIN(TestCalcCodegen)
#include "tst_calc_codegen.moc"
