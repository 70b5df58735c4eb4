// Analysis of programs: statement lists, blocks, conditionals and the
// definitions of functions and polynomials.
#include "CalcAnalysis.h"
#include "calc_trees.h"

#include <QtTest>

using namespace CalcTrees;

namespace {

// Builds the left part of a definition. A null scope leaves the name to be resolved in the table
// the analysis runs on, and null params leave out the ObjArg node altogether, which is not the
// same as an empty parameter list. A kind other than DT_Function and DT_Polynomial gets the
// keyword "rational".
CDsrAST_ObjHead *head(Context &c, std::int32_t kind, int name, SymbolTable *scope, CDsrAST_ArgList *params)
{
    const char *keyword = kind == DT_Function ? "function" : kind == DT_Polynomial ? "polynomial" : "rational";
    auto *n = new CDsrAST_PrimaryID(name);
    n->scope = scope;
    return new CDsrAST_ObjHead(new CDsrAST_Keyword(c.index(QString::fromLatin1(keyword)), kind), n,
                               params ? new CDsrAST_ObjArg(params) : nullptr);
}

// A record of a user function (kind 3, no type yet) in the scope.
int functionRecord(SymbolTable *scope, const QString &name)
{
    // The entry gets no type, which marks the name as known but not yet defined. The returned
    // index counts within this scope, so an identifier built from it needs the same scope.
    SymbolEntry e;
    e.name = name;
    e.kind = SK_Operation;
    return scope->registerSymbol(e);
}

// Wraps a head and a value as "head = value". The scope is the table that holds the parameters;
// null is passed by the tests that define functions without parameters.
CDsrAST_ObjDef_Assign *define(CDsrAST_ObjHead *h, CDsrAST_Node *value, SymbolTable *scope)
{
    // The owner function is set here because no parser runs in these tests. The value below the
    // definition takes the index of the defined name as its owner, while the 0 stays with the
    // outer part.
    auto *d = new CDsrAST_ObjDef_Assign(h, new CDsrAST_Op(OP_Assign), value, nullptr, scope);
    d->setOwnerFunction(0);
    return d;
}

// Same as define(), but the body is a block, so the result has to come from assignments to the
// function's own name inside it.
CDsrAST_ObjDef_Compound *defineBlock(CDsrAST_ObjHead *h, CDsrAST_StmtList *body, SymbolTable *scope)
{
    auto *d = new CDsrAST_ObjDef_Compound(h, new CDsrAST_Compound(body), scope);
    d->setOwnerFunction(0);
    return d;
}

} // namespace

// Each test builds its own Context, so symbols, function numbers and messages do not carry over.
// Trees are declared after their Context and are thus destroyed before the table whose types they
// refer to.
class TestCalcStatements : public QObject
{
    Q_OBJECT

private slots:
    void rootDropsFailedStatements();
    void blockKeepsFailure();
    void listTakesLastType();
    void conditions();
    void blockDefinitionReturns_data();
    void blockDefinitionReturns();
    void redefinition();
    void functionNumbers();
    void functionDefinedAndCalled();
    void polynomialDefinition();
    void polynomialHeads_data();
    void polynomialHeads();
    void definitionMismatch();
};

// With true as second argument the list removes statements that fail and goes on. It returns 0
// while something is left and -1 when nothing is.
void TestCalcStatements::rootDropsFailedStatements()
{
    Context c;
    // Operator 300 fails the analysis, so of two statements the sum remains and becomes item 0.
    std::unique_ptr<CDsrAST_StmtList> root(statements({apply(OP_Plus, num(1), num(2)), apply(300, num(1))}));
    QCOMPARE(root->analyseStatements(c.table.get(), true), 0);
    QCOMPARE(root->count(), 1);
    QCOMPARE(static_cast<CDsrAST_Expr *>(root->item(0))->callId, int(OP_Plus));
    QCOMPARE(typeText(root.get()), QStringLiteral("natural number"));

    Context d;
    // Both statements fail here: the list ends up empty and takes the type "error" instead of
    // keeping none. The two failures leave three messages, so the number of messages does not tell
    // the number of dropped statements.
    std::unique_ptr<CDsrAST_StmtList> failing(statements({apply(300, num(1)), apply(OP_Not, num(2))}));
    QCOMPARE(failing->analyseStatements(d.table.get(), true), -1);
    QCOMPARE(failing->count(), 0);
    QCOMPARE(typeText(failing.get()), QStringLiteral("error"));
    QCOMPARE(d.messages().size(), 3);
}

// A nested list does not drop its failures the way the root does. One bad statement makes the
// whole block fail, and the root then removes the block.
void TestCalcStatements::blockKeepsFailure()
{
    Context c;
    // After the analysis this pointer must not be used, because the block has left the tree by
    // then.
    auto *block = new CDsrAST_Compound(statements({apply(OP_Plus, num(1), num(2)), apply(300, num(1))}));
    std::unique_ptr<CDsrAST_StmtList> root(statements({block, apply(OP_Plus, num(3), num(4))}));
    QCOMPARE(root->analyseStatements(c.table.get(), true), 0);
    // The block failed as a whole and was dropped; its own list kept both.
    QCOMPARE(root->count(), 1);
    // The type comes from 3+4, the one statement left. Had the block dropped just its bad
    // statement, the block would have survived and the count would be 2.
    QCOMPARE(typeText(root.get()), QStringLiteral("natural number"));
}

// The type of a list is that of its last statement: the first one adds 2.5, yet the list is a
// natural number because the assignment of 1 comes last.
void TestCalcStatements::listTakesLastType()
{
    Context c;
    const int x = c.variable(QStringLiteral("x"));
    // Slots are assigned after the variables are registered, so that x is among the entries that
    // receive one.
    c.table->assignSlots(OP_GlobalVariable);
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({apply(OP_Plus, num(1), real(2.5)), apply(OP_Assign, id(x), num(1))}));
    QCOMPARE(root->analyseStatements(c.table.get(), false), 0);
    QCOMPARE(typeText(root.get()), QStringLiteral("natural number"));
    // The residue of a list is not the sum over its statements. The unused sum 1+2.5 leaves one
    // value of its own, while the list as a whole reports 0.
    QCOMPARE(root->stackResidue(), 0);
    QCOMPARE(root->item(0)->stackResidue(), 1);
}

// Covers the two reasons for which an 'if' is refused here: a condition that is not a bool, and a
// branch that depends on an unknown independent variable.
void TestCalcStatements::conditions()
{
    Context c;
    // The comparison 1<2 yields a bool and passes; the plain number 1 is not converted to one, so
    // the second 'if' is dropped. The surviving 'if' has type "none" and leaves nothing on the
    // stack, although its branch is the number 5.
    std::unique_ptr<CDsrAST_StmtList> root(statements({new CDsrAST_If(apply(OP_Less, num(1), num(2)), num(5)),
                                                        new CDsrAST_If(num(1), num(5))}));
    root->analyseStatements(c.table.get(), true);
    QCOMPARE(root->count(), 1);
    QCOMPARE(typeText(root->item(0)), QStringLiteral("none"));
    QCOMPARE(root->item(0)->stackResidue(), 0);
    QCOMPARE(c.messages(), QStringList{"'if' : condition has to be of type 'bool'"});

    Context d;
    const int x = d.variable(QStringLiteral("x"));
    d.table->assignSlots(OP_GlobalVariable);
    // The dependence travels through x: the first statement stores "?" in it, and the branch x+1
    // of the second then inherits it. The order matters, and the assignment itself raises no
    // message; the complaint comes from the 'if'.
    std::unique_ptr<CDsrAST_StmtList> unknown(statements(
        {apply(OP_Assign, id(x), id(d.index(QStringLiteral("?")))), new CDsrAST_If(apply(OP_Less, num(1), num(2)),
                                                                                  apply(OP_Plus, id(x), num(1)))}));
    QCOMPARE(unknown->analyseStatements(d.table.get(), false), -1);
    QCOMPARE(d.messages(), QStringList{"'if' : statement cannot depends on a unknown independent variable"});
}

// The condition of both rows is 1<2. It is constant and true, but the analysis does not evaluate
// it: without an else the path around the assignment still counts as one that returns nothing.
void TestCalcStatements::blockDefinitionReturns_data()
{
    QTest::addColumn<bool>("withElse");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("if without else") << false << QStringList{"'f' : all control paths must return a value"};
    QTest::newRow("if with else") << true << QStringList();
}

// Checks that a block function gives its result on every path, where giving a result means
// assigning to the function's own name.
void TestCalcStatements::blockDefinitionReturns()
{
    QFETCH(bool, withElse);
    Context c;
    const int f = functionRecord(c.table.get(), QStringLiteral("f"));
    // The pointer is kept so that the rewritten branch can be inspected later. That happens just
    // in the row with an else, where no message is expected and the definition stays in the tree.
    auto *condition = new CDsrAST_If(apply(OP_Less, num(1), num(2)), apply(OP_Assign, id(f), num(1)),
                                      withElse ? apply(OP_Assign, id(f), num(2)) : nullptr);
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({defineBlock(head(c, DT_Function, f, nullptr, nullptr), statements({condition}), nullptr)}));
    root->analyseStatements(c.table.get(), true);
    QTEST(c.messages(), "messages");
    if (withElse) {
        // The branches assign the function result.
        QCOMPARE(static_cast<CDsrAST_Expr *>(condition->thenBranch)->callId, int(OP_ReturnValue));
        // The result type is inferred from the assigned values 1 and 2, and a function without
        // parameters shows "composition" in place of a parameter list.
        QCOMPARE(c.table->entry(f)->type->text(), QStringLiteral("function : composition -> natural number"));
    }
}

// Both heads carry the same index f. The bare record does not count as a definition, so the first
// one succeeds and the second is refused and dropped; with one statement left the list still
// returns 0.
void TestCalcStatements::redefinition()
{
    Context c;
    const int f = functionRecord(c.table.get(), QStringLiteral("f"));
    std::unique_ptr<CDsrAST_StmtList> root(statements({define(head(c, DT_Function, f, nullptr, nullptr), num(1), nullptr),
                                                        define(head(c, DT_Function, f, nullptr, nullptr), num(2), nullptr)}));
    QCOMPARE(root->analyseStatements(c.table.get(), true), 0);
    QCOMPARE(root->count(), 1);
    QCOMPARE(c.messages(), QStringList{"'f' : redefinition"});
}

// Functions are numbered from 1 in one sequence per table, and the number is stored in the slot of
// the record. After g took 1 and f took 2, the next free number is 3.
void TestCalcStatements::functionNumbers()
{
    Context c;
    const int g = functionRecord(c.table.get(), QStringLiteral("g"));
    const int f = functionRecord(c.table.get(), QStringLiteral("f"));
    std::unique_ptr<CDsrAST_StmtList> root(statements({define(head(c, DT_Function, g, nullptr, nullptr), num(1), nullptr),
                                                        define(head(c, DT_Function, f, nullptr, nullptr), num(2), nullptr)}));
    QCOMPARE(root->analyseStatements(c.table.get(), false), 0);
    QCOMPARE(c.table->entry(g)->slot, 1);
    QCOMPARE(c.table->entry(f)->slot, 2);
    QCOMPARE(c.table->entry(f)->code, int(OP_UserCall));
    QCOMPARE(c.table->nextFunctionNumber, 3);
}

// Follows a function from its definition in an inner scope to a call from a separate statement
// list, with the symbol table as the sole link between the two.
void TestCalcStatements::functionDefinedAndCalled()
{
    Context c;
    SymbolTable *scope = c.table->newScope();
    const int f = functionRecord(scope, QStringLiteral("f"));
    // The parameter lives in the inner scope. The identifiers in the head and in the value must
    // both name that scope, or the index of x would be resolved in the top table and hit another
    // symbol.
    const int x = c.variable(QStringLiteral("x"), nullptr, scope);
    c.table->assignSlots(OP_GlobalVariable);
    auto *definition = define(head(c, DT_Function, f, scope, list({id(x, scope)})),
                              apply(OP_Plus, id(x, scope), num(1)), scope);
    std::unique_ptr<CDsrAST_StmtList> root(statements({definition}));
    QCOMPARE(root->analyseStatements(c.table.get(), false), 0);
    QVERIFY2(c.messages().isEmpty(), qPrintable(c.messages().join('\n')));
    // Known in the top context from now on.
    const SymbolEntry *visible = c.record(QStringLiteral("f"));
    // Stops the test before the null pointer is dereferenced below.
    QVERIFY(visible);
    QCOMPARE(visible->code, int(OP_UserCall));
    QCOMPARE(visible->slot, 1);
    QCOMPARE(visible->kind, int(SK_Operation));
    QCOMPARE(visible->type->text(), QStringLiteral("function : (real number) -> real number"));
    // Defining the function turns x from a plain variable into a local one, with its own numbering
    // that starts at 1.
    QCOMPARE(scope->entry(x)->code, int(OP_LocalVariable));
    QCOMPARE(scope->entry(x)->slot, 1);

    // The index of f is taken after the first analysis, since before that the name was registered
    // in the inner scope alone.
    std::unique_ptr<CDsrAST_StmtList> later(statements({call(c.index(QStringLiteral("f")), list({num(2)}))}));
    QCOMPARE(later->analyseStatements(c.table.get(), false), 0);
    auto *use = static_cast<CDsrAST_Function *>(later->item(0));
    QCOMPARE(use->callId, int(OP_UserCall));
    QCOMPARE(use->signatureIndex, 1);
    QCOMPARE(typeText(use), QStringLiteral("real number"));
    // The parameter is real and the literal 2 is natural, so the analysis puts a conversion node
    // where the ConstInt was.
    QCOMPARE(use->args->item(0)->kind(), int(NK_Expr)); // natural to real
}

// Defines p(x) = x^2 + 1. Unlike a function, p is registered as a variable in the top table, while
// its parameter x stays in the inner scope.
void TestCalcStatements::polynomialDefinition()
{
    Context c;
    SymbolTable *scope = c.table->newScope();
    const int x = c.variable(QStringLiteral("x"), nullptr, scope);
    const int p = c.variable(QStringLiteral("p"));
    c.table->assignSlots(OP_GlobalVariable);
    auto *value = apply(OP_Plus, apply(OP_Power, id(x, scope), num(2)), num(1));
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({define(head(c, DT_Polynomial, p, nullptr, list({id(x, scope)})), value, scope)}));
    QCOMPARE(root->analyseStatements(c.table.get(), false), 0);
    QVERIFY2(c.messages().isEmpty(), qPrintable(c.messages().join('\n')));
    QCOMPARE(c.table->entry(p)->type->text(), QStringLiteral("polynomial(real number)"));
    QCOMPARE(c.table->entry(p)->code, int(OP_UserCallPolynomial));
    // The x of the value is the built-in polynomial variable: the value is a
    // polynomial, not a number.
    QCOMPARE(typeText(value), QStringLiteral("polynomial(real number)"));
    // The parameter record is bound to the built-in variable: it takes over both the constant id
    // and the slot, so each use of x in the value refers to the built-in one.
    const SymbolEntry *parameter = scope->entry(x);
    QCOMPARE(parameter->constantId, int(OP_RealPolynomX));
    QCOMPARE(parameter->slot, c.record(QStringLiteral("real polynom x"))->slot);
    auto *definition = static_cast<CDsrAST_ObjDef_Assign *>(root->item(0));
    QCOMPARE(definition->defOpId, int(OP_Assign));
    // The analysis marks the defined name as the target of an assignment, as it would the left
    // side of "=".
    QCOMPARE(definition->head->name->isLValue, 1);
}

// Both rows break a rule about the form of the head or body, and each expects a single message
// with no follow-up error from the value.
void TestCalcStatements::polynomialHeads_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("two parameters") << false
                                    << QStringList{"'p' : illegal definition, polynomial and rational functions can "
                                                   "have 0 or 1 argument"};
    QTest::newRow("defined by a block")
        << true << QStringList{"'p' : this definition style is illegal for polynomials and rational functions"};
}

// The definition is the root's one statement, so its removal leaves nothing and the analysis
// returns -1.
void TestCalcStatements::polynomialHeads()
{
    QFETCH(bool, block);
    Context c;
    SymbolTable *scope = c.table->newScope();
    const int x = c.variable(QStringLiteral("x"), nullptr, scope);
    const int y = c.variable(QStringLiteral("y"), nullptr, scope);
    const int p = c.variable(QStringLiteral("p"));
    c.table->assignSlots(OP_GlobalVariable);
    // The identifier p is built without a scope in the block, because p is registered in the top
    // table and not beside x and y.
    CDsrAST_Node *definition = nullptr;
    if (block)
        definition = defineBlock(head(c, DT_Polynomial, p, nullptr, list({id(x, scope)})),
                                 statements({apply(OP_Assign, id(p), id(x, scope))}), scope);
    else
        definition = define(head(c, DT_Polynomial, p, nullptr, list({id(x, scope), id(y, scope)})), id(x, scope), scope);
    std::unique_ptr<CDsrAST_StmtList> root(statements({definition}));
    QCOMPARE(root->analyseStatements(c.table.get(), true), -1);
    QTEST(c.messages(), "messages");
}

// A string cannot be assigned to a polynomial. The message joins two parts, the refused definition
// and the reason from the '=' operator, and the left type reads 'polynomial' without an argument
// type because the head has no parameters.
void TestCalcStatements::definitionMismatch()
{
    Context c;
    const int s = c.variable(QStringLiteral("s"), c.table->types.typeFor(DT_String));
    const int p = c.variable(QStringLiteral("p"));
    c.table->assignSlots(OP_GlobalVariable);
    std::unique_ptr<CDsrAST_StmtList> root(
        statements({define(head(c, DT_Polynomial, p, nullptr, nullptr), id(s), nullptr)}));
    QCOMPARE(root->analyseStatements(c.table.get(), true), -1);
    QCOMPARE(c.messages(), QStringList{"'p' : illegal object definition, '=' : illegal, left operand has type "
                                       "'polynomial', right operand has type 'QString'"});
}

// Runs the tests with a core application, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalcStatements)
#include "tst_calc_statements.moc"
