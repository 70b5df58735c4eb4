// Semantic analysis of expressions and operator resolution: types, chosen
// operations and alternatives, inserted conversions, declarations, unknowns,
// equations and the messages of every failure.
#include "CalcAnalysis.h"
#include "CalcCatalogue.h"
#include "CalcError.h"
#include "calc_trees.h"

#include <QtTest>

#include <functional>

using namespace CalcTrees;

namespace {

// Builds small syntax trees by hand, runs the analysis over them and compares what it leaves
// behind: types, operation numbers, inserted conversions, symbol flags and messages. Each test
// makes its own Context, whose table holds the symbols that the identifiers refer to by index.
// Table-driven rows therefore carry a Program, a function that builds its tree only once the
// test's Context exists. Where a test has a tree, it is declared after the Context and so
// destroyed before the table.
typedef std::function<CDsrAST_StmtList *(Context &)> Program;

// The conversion operation wrapped around each argument (0: none).
QList<int> conversionsOf(const CDsrAST_ArgList *args)
{
    // A null argument list gives an empty result. Otherwise there is one entry per argument, so
    // positions match: for 0 + 2 the result is 0, 38, since only the second operand was wrapped.
    // An argument that is an ordinary expression has an operation number outside the conversion
    // range and counts as 0.
    QList<int> out;
    for (int i = 0; args && i < args->count(); ++i) {
        const CDsrAST_Node *a = args->item(i);
        const bool converted = a && a->kind() == NK_Expr && static_cast<const CDsrAST_Expr *>(a)->callId >= 38
                               && static_cast<const CDsrAST_Expr *>(a)->callId <= OP_LastConversion;
        out << (converted ? static_cast<const CDsrAST_Expr *>(a)->callId : 0);
    }
    return out;
}

// x made an unknown independent variable by "x := ?".
CDsrAST_Node *makeIndependent(Context &c, int x)
{
    return apply(OP_Assign, id(x), id(c.index(QStringLiteral("?"))));
}

// The list must not be empty, as the index is the count less one. A last statement of another
// kind, such as a call or a table, gives null.
CDsrAST_Expr *lastExpr(CDsrAST_StmtList *list)
{
    CDsrAST_Node *n = list->item(list->count() - 1);
    return n && n->kind() == NK_Expr ? static_cast<CDsrAST_Expr *>(n) : nullptr;
}

} // namespace

// Lets QTest store a Program in a data column and QFETCH take it out again; it has to precede the
// first use of the type in this role.
Q_DECLARE_METATYPE(Program)

class TestCalcAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void expressions_data();
    void expressions();
    void declaration();
    void independentVariable();
    void equation();
    void alternatives();
    void vectorProducts_data();
    void vectorProducts();
    void tables_data();
    void tables();
    void identitySize();
    void primeComponents_data();
    void primeComponents();
    void cauchyForm();
    void leftOperandMustBeAssignable();
    void failedAnalysisFreesEverything();
    void deepProgram_data();
    void deepProgram();
};

void TestCalcAnalysis::expressions_data()
{
    QTest::addColumn<Program>("program");
    // The operation after resolution, which need not be the one written: a less-than on an unknown
    // ends as OP_EquationLess.
    QTest::addColumn<int>("callId");
    // Zero-based index of the chosen signature. It is also 0 when no signature matched, so it
    // tells something only together with the type.
    QTest::addColumn<int>("alternative");
    QTest::addColumn<QList<int>>("conversions");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("1 + 2 natural") << Program([](Context &) { return statements({apply(OP_Plus, num(1), num(2))}); })
                                   << int(OP_Plus) << 0 << QList<int>{0, 0} << "natural number" << QStringList();
    // The literal 0 is an integer, not a natural number, so the natural signature does not fit.
    // The integer one does once the 2 is converted by operation 38.
    QTest::newRow("0 + 2 integer, one conversion")
        << Program([](Context &) { return statements({apply(OP_Plus, num(0), num(2))}); }) << int(OP_Plus) << 1
        << QList<int>{0, 38} << "integer number" << QStringList();
    // An integer and a real meet in the real signature: -3 is wrapped in conversion 45, while 2.5
    // is already real.
    QTest::newRow("-3 * 2.5 real") << Program([](Context &) {
        return statements({apply(OP_Times, num(-3), real(2.5))});
    }) << int(OP_Times) << 3 << QList<int>{45, 0} << "real number" << QStringList();
    QTest::newRow("1 < 2 bool") << Program([](Context &) { return statements({apply(OP_Less, num(1), num(2))}); })
                                << int(OP_Less) << 0 << QList<int>{0, 0} << "bool" << QStringList();
    QTest::newRow("x + 1 with x real") << Program([](Context &c) {
        const int x = c.variable(QStringLiteral("x"), c.table->types.typeFor(DT_Real));
        return statements({apply(OP_Plus, id(x), num(1))});
    }) << int(OP_Plus) << 3 << QList<int>{0, 41} << "real number" << QStringList();
    QTest::newRow("unknown operator: two messages")
        << Program([](Context &) { return statements({apply(300, num(1), num(2))}); }) << 0 << 0 << QList<int>{0, 0}
        << "error" << QStringList{"'300' : unknown operator", "internal error: operator entry is missing"};
    // A refused operator keeps its operation number and its operands stay unwrapped; only the type
    // turns into error.
    QTest::newRow("string + natural refused") << Program([](Context &c) {
        const int s = c.variable(QStringLiteral("s"), c.table->types.typeFor(DT_String));
        return statements({apply(OP_Plus, id(s), num(1))});
    }) << int(OP_Plus) << 0 << QList<int>{0, 0} << "error"
       << QStringList{"'+' : illegal, left operand has type 'QString', right operand has type 'natural number'"};
    QTest::newRow("not of a natural refused")
        << Program([](Context &) { return statements({apply(OP_Not, num(1))}); }) << int(OP_Not) << 0
        << QList<int>{0} << "error" << QStringList{"'!' : illegal, operand has type 'natural number'"};
    // The first statement makes x an unknown, so the comparison becomes an inequality between
    // unknowns instead of a bool. That form is recognised and then refused.
    QTest::newRow("x < 3 with x independent: inequality") << Program([](Context &c) {
        const int x = c.variable(QStringLiteral("x"));
        return statements({makeIndependent(c, x), apply(OP_Less, id(x), num(3))});
    }) << int(OP_EquationLess) << 0 << QList<int>{0, 0} << "error"
       << QStringList{"'equation <' : illegal, inequalities are not supported"};
}

void TestCalcAnalysis::expressions()
{
    QFETCH(Program, program);
    Context c;
    c.table->assignSlots(OP_GlobalVariable);
    std::unique_ptr<CDsrAST_StmtList> root(program(c));
    // Fetched before the analysis and read after it, which works for the failing rows too because
    // the list still owns the node.
    CDsrAST_Expr *e = lastExpr(root.get());
    // With false a failed statement stays in the list, as the checks below need. With true it is
    // dropped, which leftOperandMustBeAssignable shows.
    root->analyseStatements(c.table.get(), false);
    QVERIFY(e);
    QTEST(c.messages(), "messages");
    QTEST(typeText(e), "type");
    QTEST(e->callId, "callId");
    QTEST(e->signatureIndex, "alternative");
    QTEST(conversionsOf(e->args), "conversions");
    // A successful expression statement leaves one value on the stack; a failed one counts as
    // leaving none.
    QCOMPARE(e->stackResidue(), e->failed() ? 0 : 1);
}

void TestCalcAnalysis::declaration()
{
    Context c;
    const int x = c.variable(QStringLiteral("x"));
    c.table->assignSlots(OP_GlobalVariable);
    std::unique_ptr<CDsrAST_StmtList> root(statements({apply(OP_Assign, id(x), num(5))}));
    // The result 0 means success. The variable x starts without a type and takes it from the
    // assigned 5.
    QCOMPARE(root->analyseStatements(c.table.get(), true), 0);
    QVERIFY(c.messages().isEmpty());
    const SymbolEntry *record = c.table->entry(x);
    QCOMPARE(record->type->text(), QStringLiteral("natural number"));
    // The linear flag is masked out, so the test accepts it either way; of the others, exactly the
    // l-value flag must be set.
    QCOMPARE(record->type->flags & ~VF_Linear, int(VF_LValue));
    auto *e = lastExpr(root.get());
    QCOMPARE(e->callId, int(OP_Assign));
    QCOMPARE(static_cast<CDsrAST_CompoundID *>(e->args->item(0))->lastItem()->isLValue, 1);
    // The list takes the type of its last statement.
    QCOMPARE(typeText(root.get()), QStringLiteral("natural number"));
}

// Three statements run in order: x becomes an unknown, y gets the type real from 1.5, and then y
// is to become an unknown as well. The last one must fail because y already has a type by then.
void TestCalcAnalysis::independentVariable()
{
    Context c;
    const int x = c.variable(QStringLiteral("x"));
    const int y = c.variable(QStringLiteral("y"));
    c.table->assignSlots(OP_GlobalVariable);
    std::unique_ptr<CDsrAST_StmtList> root(statements(
        {makeIndependent(c, x), apply(OP_Assign, id(y), real(1.5)), makeIndependent(c, y)}));
    root->analyseStatements(c.table.get(), true);
    auto *first = static_cast<CDsrAST_Expr *>(root->item(0));
    // The tree was written as an assignment; the question mark on the right turns it into this
    // operation, which leaves no value on the stack.
    QCOMPARE(first->callId, int(OP_IndependentVariable));
    QCOMPARE(first->stackResidue(), 0);
    const CDsrDataType_Node *xt = c.table->entry(x)->type;
    QCOMPARE(xt->text(), QStringLiteral("real number"));
    QCOMPARE(xt->flags & (VF_LValue | VF_XValue), VF_LValue | VF_XValue);
    // "?" on a typed variable: refused and dropped; y stays a plain real.
    QCOMPARE(root->count(), 2);
    // The one message belongs to the third statement, so the first two were accepted without
    // complaint.
    QCOMPARE(c.messages(),
             QStringList{"'independent variable' : left operand must be unknown variable to became independent variable"});
    QCOMPARE(c.table->entry(y)->type->flags & VF_XValue, 0);
}

// The left side x + 1 is no l-value but contains an unknown, so the assignment is resolved as an
// equation. Compare leftOperandMustBeAssignable, where the left side is a plain number and the
// same operator fails.
void TestCalcAnalysis::equation()
{
    Context c;
    const int x = c.variable(QStringLiteral("x"));
    c.table->assignSlots(OP_GlobalVariable);
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({makeIndependent(c, x), apply(OP_Assign, apply(OP_Plus, id(x), num(1)), num(3))}));
    QCOMPARE(root->analyseStatements(c.table.get(), false), 0);
    QVERIFY2(c.messages().isEmpty(), qPrintable(c.messages().join('\n')));
    auto *e = lastExpr(root.get());
    QCOMPARE(e->callId, int(OP_EquationEq));
    QCOMPARE(operationName(e->callId), QStringLiteral("equation ="));
    QCOMPARE(e->independentVars.count(), 1);
    // The list holds symbol indices, the same numbers that the table handed out for the variables.
    QCOMPARE(e->independentVars[0], x);
    QVERIFY(e->dependentVars.empty());
    QCOMPARE(e->cauchyForm, 0);
    QVERIFY(c.table->entry(x)->type->flags & VF_Unknown);
    // x is real, so the left side is real already and only the natural 3 needs conversion 41.
    QCOMPARE(conversionsOf(e->args), (QList<int>{0, 41}));
    // x + 1 is linear in x, so is the equation.
    QVERIFY(e->type()->flags & VF_Linear);
    QVERIFY(e->type()->flags & VF_XValue);
}

// Calls the overload search directly with hand-made signatures, so that its ranking can be checked
// apart from the catalogue's own order.
void TestCalcAnalysis::alternatives()
{
    Context c;
    TypeTable &types = c.table->types;
    // Each listed type p becomes a signature taking one p and returning p. The composition is
    // handed to the type table as soon as it is made, and the test never deletes it.
    auto alternativesOf = [&](std::initializer_list<std::int32_t> params) {
        auto *comp = new CDsrDataType_Composition();
        types.add(comp);
        for (std::int32_t p : params)
            comp->add(functionType(types, {types.typeFor(p)}, types.typeFor(p)));
        return comp;
    };
    // The argument side of the search: a single operand of natural type.
    auto *natural = new CDsrDataType_Composition();
    types.add(natural);
    natural->add(types.typeFor(DT_Natural));
    auto choose = [&](CDsrDataType_Composition *alternatives, int &conversions) {
        MArray<std::int32_t> plan;
        CDsrDataType_Node *result = nullptr;
        // Preset to -1, so that a count of 0 or 1 seen afterwards must have been written by the
        // call.
        conversions = -1;
        return chooseAlternative(OP_Plus, alternatives, natural, plan, conversions, result, c.table.get());
    };
    int conversions = 0;
    // Two matches with one conversion each: the earlier wins, in either order.
    QCOMPARE(choose(alternativesOf({DT_Integer, DT_Real}), conversions), 0);
    QCOMPARE(conversions, 1);
    // With the order reversed the answer is still index 0, so the position decides and not the
    // type.
    QCOMPARE(choose(alternativesOf({DT_Real, DT_Integer}), conversions), 0);
    // Fewer conversions win over order; the first exact match ends the search.
    QCOMPARE(choose(alternativesOf({DT_Real, DT_Natural, DT_Natural}), conversions), 1);
    // The real signature at index 0 would cost one conversion, the natural one at index 1 costs
    // none and wins; its duplicate at index 2 changes nothing.
    QCOMPARE(conversions, 0);
    // A natural number converts to neither string nor bool, so no index is returned.
    QCOMPARE(choose(alternativesOf({DT_String, DT_Bool}), conversions), -1);
}

void TestCalcAnalysis::vectorProducts_data()
{
    QTest::addColumn<QList<int>>("dims"); // rows and columns of A, then of B
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("messages");
    // The inner sizes agree, 3 and 3, and the outer ones give the result, 2 by 4.
    QTest::newRow("2x3 * 3x4") << QList<int>{2, 3, 3, 4} << "vector(real number)[ 2 ][ 4 ]" << QStringList();
    QTest::newRow("2x3 * 2x3 refused")
        << QList<int>{2, 3, 2, 3} << "error"
        << QStringList{"'*' : illegal, left operand has type 'vector(real number)[ 2 ][ 3 ]', right operand has type "
                       "'vector(real number)[ 2 ][ 3 ]'"};
    // The inner sizes 3 and 1 do not agree, yet two rows of equal length are accepted and
    // multiplied to a scalar. The next row checks the same for columns.
    QTest::newRow("row * row is a scalar") << QList<int>{1, 3, 1, 3} << "real number" << QStringList();
    QTest::newRow("column * column is a scalar") << QList<int>{3, 1, 3, 1} << "real number" << QStringList();
    // Here the ordinary rule applies: the inner sizes are both 1, and 3 by 1 times 1 by 3 gives a
    // full 3 by 3 matrix, not a scalar.
    QTest::newRow("column * row") << QList<int>{3, 1, 1, 3} << "vector(real number)[ 3 ][ 3 ]" << QStringList();
}

void TestCalcAnalysis::vectorProducts()
{
    QFETCH(QList<int>, dims);
    Context c;
    const int a = c.vector(QStringLiteral("A"), dims[0], dims[1]);
    const int b = c.vector(QStringLiteral("B"), dims[2], dims[3]);
    c.table->assignSlots(OP_GlobalVariable);
    std::unique_ptr<CDsrAST_StmtList> root(statements({apply(OP_Times, id(a), id(b))}));
    root->analyseStatements(c.table.get(), false);
    QTEST(c.messages(), "messages");
    QTEST(typeText(lastExpr(root.get())), "type");
    // The catalogue's own result types keep no dimensions.
    const auto *times = dynamic_cast<const CDsrDataType_Composition *>(c.record(QStringLiteral("*"))->type);
    // The signatures belong to the shared catalogue record. Had the product's size been written
    // into one of them, it would still be there for the next multiplication.
    for (int i = 0; i < times->members.count(); ++i) {
        const auto *f = static_cast<const CDsrDataType_Function *>(times->member(i));
        if (const auto *v = dynamic_cast<const CDsrDataType_Vector *>(f->resultType))
            QCOMPARE(v->dims.count(), 0);
    }
}

void TestCalcAnalysis::tables_data()
{
    QTest::addColumn<QList<double>>("elements"); // integral values are natural literals
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<int>>("conversions");
    QTest::addColumn<QStringList>("messages");
    // The first two conversions belong to the sizes, which become integers. One real element makes
    // the whole table real, so the three natural elements are converted by 41 and 2.5 is left
    // alone.
    QTest::newRow("2x2 with one real") << QList<double>{1, 2.5, 3, 4} << "vector(real number)[ 2 ][ 2 ]"
                                       << QList<int>{38, 38, 41, 0, 41, 41} << QStringList();
    // All elements share one type, so only the two sizes are converted.
    QTest::newRow("2x2 naturals") << QList<double>{1, 2, 3, 4} << "vector(natural number)[ 2 ][ 2 ]"
                                  << QList<int>{38, 38, 0, 0, 0, 0} << QStringList();
    // The expected count includes the sizes: 2 + 2 * 2 = 6 arguments, against 2 + 3 = 5 here.
    // After the refusal no argument is wrapped, not even a size.
    QTest::newRow("three elements for 2x2")
        << QList<double>{1, 2, 3} << "error" << QList<int>{0, 0, 0, 0, 0}
        << QStringList{"'@table' : 6 arguments are expected, 5 arguments are present"};
}

void TestCalcAnalysis::tables()
{
    QFETCH(QList<double>, elements);
    Context c;
    // Rows and columns come first, then the elements.
    auto *args = list({num(2), num(2)});
    // 3 becomes a natural literal and 2.5 a real one, so a row of data can mix both kinds.
    for (double v : elements)
        args->add(v == int(v) ? static_cast<CDsrAST_Node *>(num(int(v))) : real(v));
    std::unique_ptr<CDsrAST_StmtList> root(statements({special(c.index(QStringLiteral("@table")), args)}));
    root->analyseStatements(c.table.get(), false);
    QTEST(c.messages(), "messages");
    auto *table = static_cast<CDsrAST_Special *>(root->item(0));
    QTEST(typeText(table), "type");
    QTEST(conversionsOf(table->args), "conversions");
    QCOMPARE(table->specialId, int(OP_Table));

    // Sizes that are not literals.
    Context d;
    // n has the right type but no value during analysis, so the table's size cannot be derived
    // from it.
    const int n = d.variable(QStringLiteral("n"), d.table->types.typeFor(DT_Natural));
    std::unique_ptr<CDsrAST_StmtList> other(
        statements({special(d.index(QStringLiteral("@table")), list({id(n), num(1), num(7)}))}));
    other->analyseStatements(d.table.get(), false);
    QCOMPARE(d.messages(), QStringList{"'@table' : illegal, the 1st and the 2nd argument must be integer constants"});
}

// The size becomes part of the result type and must be a literal: 3 gives a 3 by 3 vector type,
// while the natural variable n is refused although its type fits. Failed statements are dropped
// here, so one of the two calls remains.
void TestCalcAnalysis::identitySize()
{
    Context c;
    const int identity = c.index(QStringLiteral("identity"));
    const int n = c.variable(QStringLiteral("n"), c.table->types.typeFor(DT_Natural));
    c.table->assignSlots(OP_GlobalVariable);
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({call(identity, list({num(3)})), call(identity, list({id(n)}))}));
    root->analyseStatements(c.table.get(), true);
    QCOMPARE(root->count(), 1);
    QCOMPARE(typeText(root->item(0)), QStringLiteral("vector(integer number)[ 3 ][ 3 ]"));
    QCOMPARE(static_cast<CDsrAST_Function *>(root->item(0))->callId, int(OP_Identity));
    QCOMPARE(c.messages(),
             QStringList{"'identity' : the first parameter of the function should be the constant of the type 'natural "
                         "number'"});
}

// Components count from 1. For a row or a column the limit is its length, for a true matrix its
// number of rows: 2 by 3 accepts 2 and refuses 3.
void TestCalcAnalysis::primeComponents_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("component");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("row, first") << 1 << 3 << 1 << true;
    QTest::newRow("row, last") << 1 << 3 << 3 << true;
    QTest::newRow("row, past the end") << 1 << 3 << 4 << false;
    QTest::newRow("row, 0") << 1 << 3 << 0 << false;
    QTest::newRow("column, last") << 3 << 1 << 3 << true;
    QTest::newRow("matrix, last row") << 2 << 3 << 2 << true;
    QTest::newRow("matrix, past the rows") << 2 << 3 << 3 << false;
}

void TestCalcAnalysis::primeComponents()
{
    QFETCH(bool, accepted);
    Context c;
    // An unknown vector: assignable and depending on the unknowns.
    QFETCH(int, rows);
    QFETCH(int, columns);
    const int y = c.vector(QStringLiteral("y"), rows, columns);
    // The flag is set by hand because the vector is not introduced by a question-mark statement
    // here.
    c.table->entry(y)->type->flags |= VF_XValue;
    c.table->assignSlots(OP_GlobalVariable);
    QFETCH(int, component);
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({special(c.index(QStringLiteral("@prime")), list({id(y), num(component)}))}));
    QCOMPARE(root->analyseStatements(c.table.get(), false) == 0, accepted);
    // Both ends of the range, 0 and one past the last, give the same message.
    QCOMPARE(c.messages(), accepted ? QStringList() : QStringList{"'@prime' : index is out of range"});
    if (accepted) {
        QCOMPARE(typeText(root->item(0)), QStringLiteral("real number"));
        // An accepted derivative also registers its variable in the table, once.
        QCOMPARE(c.table->derivativeUnknowns.count(), 1);
        QCOMPARE(c.table->derivativeUnknowns[0], y);
    }
}

// Checks an equation whose left side is a derivative, followed by a derivative of a plain number,
// which must be refused.
void TestCalcAnalysis::cauchyForm()
{
    Context c;
    const int y = c.variable(QStringLiteral("y"));
    const int prime = c.index(QStringLiteral("@prime"));
    c.table->assignSlots(OP_GlobalVariable);
    // y' = y, the derivative reached through an identifier.
    auto *derivative = new CDsrAST_PrimaryID(-1, special(prime, list({id(y)})));
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({makeIndependent(c, y), apply(OP_Assign, derivative, id(y)), special(prime, list({num(2)}))}));
    // The result is 0 although the last statement is refused with a message, so a caller that
    // drops failures has to look at the messages too.
    QCOMPARE(root->analyseStatements(c.table.get(), true), 0);
    QCOMPARE(c.messages(), QStringList{"'@prime' : the first argument must be unknown independent variable"});
    auto *e = static_cast<CDsrAST_Expr *>(root->item(1));
    QCOMPARE(e->callId, int(OP_EquationEq));
    // Set because a derivative stands on the left; the equation x + 1 = 3 in equation() leaves it
    // at 0.
    QCOMPARE(e->cauchyForm, 1);
    // The derivative puts y among the dependent variables, while the independent list has an entry
    // of its own.
    QCOMPARE(e->dependentVars.count(), 1);
    QCOMPARE(e->dependentVars[0], y);
    QCOMPARE(e->independentVars.count(), 1);
}

void TestCalcAnalysis::leftOperandMustBeAssignable()
{
    Context c;
    std::unique_ptr<CDsrAST_StmtList> root(statements({apply(OP_Assign, num(1), num(2))}));
    // The only statement fails and is dropped, so the result is -1, the list is empty and its type
    // is error.
    QCOMPARE(root->analyseStatements(c.table.get(), true), -1);
    QCOMPARE(c.messages(), QStringList{"'=' : left operand must be l-value"});
    QCOMPARE(root->count(), 0);
    QCOMPARE(typeText(root.get()), QStringLiteral("error"));
}

void TestCalcAnalysis::failedAnalysisFreesEverything()
{
    // The sanitizer build checks that nothing is left behind.
    Context c;
    // x lives in a nested scope, so the clean-up also has to cover a child table.
    SymbolTable *scope = c.table->newScope();
    const int x = c.variable(QStringLiteral("x"), nullptr, scope);
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({apply(OP_Assign, id(x, scope), apply(300, num(1))), apply(OP_Plus, num(1), real(0.5))}));
    c.table->assignSlots(OP_GlobalVariable);
    // The second statement, 1 + 0.5, is valid, but with false one failure is enough for -1.
    QCOMPARE(root->analyseStatements(c.table.get(), false), -1);
    QCOMPARE(c.messages().size(), 2);
    // The tree goes before the table, since its nodes refer to the table's symbols and types.
    root.reset();
    c.table.reset();
}

// The rows enclose the nesting limit from both sides, 499 accepted and 501 refused. The row with
// 3000 goes far beyond it to show that the refusal itself copes with a very deep tree.
void TestCalcAnalysis::deepProgram_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a sum of 499 terms") << 499 << true;
    QTest::newRow("a sum of 501 terms") << 501 << false;
    QTest::newRow("a sum of 3000 terms") << 3000 << false;
}

void TestCalcAnalysis::deepProgram()
{
    QFETCH(int, depth);
    Context c;
    // The sum grows to the left, so every term adds a level: a depth of 3 gives (1 + 1) + 1, with
    // two additions.
    CDsrAST_Node *sum = num(1);
    for (int i = 1; i < depth; ++i)
        sum = apply(OP_Plus, sum, num(1));
    std::unique_ptr<CDsrAST_StmtList> root(statements({sum}));
    const int result = root->analyseStatements(c.table.get(), true);
    QTEST(result == 0, "accepted");
    // One message is expected however deep the tree is, not one for each level given up.
    QCOMPARE(c.messages(), result == 0 ? QStringList() : QStringList{QString::fromLatin1(CalcMessage::NestedTooDeeply)});
}

QTEST_GUILESS_MAIN(TestCalcAnalysis)
#include "tst_calc_analysis.moc"
