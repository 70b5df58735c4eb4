// The syntax tree of the calculation language: token walk, dump, l-value
// marking, levels, owner functions and symbol lookups.
#include "CDsrAST.h"
#include "CalcOperations.h"
#include "SymbolTable.h"
#include "VM_Dsr.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A literal carries its value and its spelling separately. Here the two agree, while the row with
// .50 shows that the writer uses the spelling.
CDsrAST_ConstInt *num(int v)
{
    return new CDsrAST_ConstInt(v, QString::number(v));
}

// Token 42 is written as a comma, as the expected text "1,,2" shows.
CDsrAST_Token *comma()
{
    return new CDsrAST_Token(42);
}

// The context is needed just for nodes that refer to symbols. Literals, operators and punctuation
// are written without one.
QString tokens(const CDsrAST_Node &node, SymbolTable *context = nullptr)
{
    VM_Dsr writer(context);
    node.walkTokens(writer);
    return writer.text;
}

// Starts at depth 0; each level below adds one space in front of its lines.
QString dumpOf(const CDsrAST_Node &node, const SymbolTable *context = nullptr)
{
    QString out;
    node.dump(out, context, 0);
    return out;
}

// Registers a real variable and returns its index, which has meaning in this one table: the same
// number names another symbol elsewhere.
int variable(SymbolTable &context, const QString &name)
{
    SymbolEntry e;
    e.name = name;
    e.kind = SK_Variable;
    e.type = context.types.typeFor(DT_Real);
    return context.registerSymbol(e);
}

} // namespace

// The rows hold functions that build a tree, not the tree itself. Test data is copied when it is
// fetched, and a maker can be copied freely while a node has a single owner; each run gets a fresh
// tree this way.
typedef std::function<CDsrAST_Node *()> NodeMaker;
// Qt needs this declaration before NodeMaker can be used as a column type, and it has to stand
// outside any namespace.
Q_DECLARE_METATYPE(NodeMaker)

class TestCalcSyntax : public QObject
{
    Q_OBJECT

private slots:
    void tokenWalk_data();
    void tokenWalk();
    void dumps_data();
    void dumps();
    void dumpWithSymbols();
    void lvalueMarking();
    void levels();
    void ownerFunctions();
    void lookups();
    void kindNames_data();
    void kindNames();
    void writerLayout();
    void elseBranchReplaced();
};

// Each row pairs a tree with the source text it has to give back. Several of them are incomplete
// trees, for which the walk must write less text and not crash.
void TestCalcSyntax::tokenWalk_data()
{
    QTest::addColumn<NodeMaker>("make");
    QTest::addColumn<QString>("text");
    // A null argument writes nothing but keeps its place: the separators on both sides of it stay,
    // which gives two commas in a row.
    QTest::newRow("ArgList a, null, b") << NodeMaker([] {
        auto *list = new CDsrAST_ArgList(comma());
        list->add(num(1));
        list->add(nullptr);
        list->add(num(2));
        return list;
    }) << "1,,2";
    QTest::newRow("empty ArgList") << NodeMaker([] { return new CDsrAST_ArgList(comma()); }) << "";
    QTest::newRow("infix") << NodeMaker([] { return new CDsrAST_Expr(new CDsrAST_Op(OP_Plus), num(1), num(2)); })
                           << "1+2";
    QTest::newRow("prefix") << NodeMaker([] { return new CDsrAST_Expr(new CDsrAST_Op(OP_Minus), num(5)); }) << "-5";
    // The operator adds no parentheses of its own; the walk writes the argument alone.
    QTest::newRow("parentheses write only the arguments")
        << NodeMaker([] { return new CDsrAST_Expr(new CDsrAST_Op(OP_Parentheses), num(5)); }) << "5";
    // The index operator writes its two operands one after the other without brackets, so 7 and 2
    // give "72". With a single operand nothing is written, not even the 7.
    QTest::newRow("index") << NodeMaker([] { return new CDsrAST_Expr(new CDsrAST_Op(OP_Index), num(7), num(2)); })
                           << "72";
    QTest::newRow("index with one argument")
        << NodeMaker([] { return new CDsrAST_Expr(new CDsrAST_Op(OP_Index), num(7)); }) << "";
    // A missing operator node silences the whole expression, whereas an operator with id -1 drops
    // just its sign and still writes the operands.
    QTest::newRow("no operator") << NodeMaker([] { return new CDsrAST_Expr(nullptr, num(7)); }) << "";
    QTest::newRow("operator -1") << NodeMaker([] { return new CDsrAST_Expr(new CDsrAST_Op(-1), num(1), num(2)); })
                                 << "12";
    QTest::newRow("real literal keeps its spelling")
        << NodeMaker([] { return new CDsrAST_ConstReal(0.5, QStringLiteral(".50")); }) << ".50";
    // The parentheses come from tokens handed to the 'if'; the comparison alone would write "1<2".
    // The comma token goes between the two branches.
    QTest::newRow("if") << NodeMaker([] {
        return new CDsrAST_If(new CDsrAST_Expr(new CDsrAST_Op(OP_Less), num(1), num(2)), num(3), num(4),
                              new CDsrAST_Token(44), new CDsrAST_Token(45), new CDsrAST_Token(42));
    }) << "(1<2)3,4";
    // Prefix and suffix can hang on any node, here a plain literal, and are written directly
    // around its text.
    QTest::newRow("prefix and suffix") << NodeMaker([] {
        CDsrAST_Node *n = num(8);
        n->prefix = new CDsrAST_Token(48);
        n->suffix = new CDsrAST_Token(49);
        return n;
    }) << "{8}";
    // A null statement is skipped, and unlike arguments the statements have no separator between
    // them: "1" and "!0" run together.
    QTest::newRow("statement list") << NodeMaker([] {
        auto *list = new CDsrAST_StmtList();
        list->add(num(1));
        list->add(nullptr);
        list->add(new CDsrAST_Expr(new CDsrAST_Op(OP_Not), num(0)));
        return list;
    }) << "1!0";
}

// The maker is called once and the unique_ptr takes over the tree, so each row frees what it
// built.
void TestCalcSyntax::tokenWalk()
{
    QFETCH(NodeMaker, make);
    QFETCH(QString, text);
    const std::unique_ptr<CDsrAST_Node> node(make());
    QCOMPARE(tokens(*node), text);
}

// The expected texts are exact, trailing spaces included. A node without a type shows
// "(reserved-none)", and children follow one space deeper.
void TestCalcSyntax::dumps_data()
{
    QTest::addColumn<NodeMaker>("make");
    QTest::addColumn<QString>("dump");
    // The null argument leaves no line in the dump, so the gap visible in the token walk is lost
    // here. The separator is listed once, after the arguments.
    QTest::newRow("ArgList a, null, b") << NodeMaker([] {
        auto *list = new CDsrAST_ArgList(comma());
        list->add(num(1));
        list->add(nullptr);
        list->add(num(2));
        return list;
    }) << "ArgList -> (reserved-none) \n"
          " ConstInt -> (reserved-none) \n"
          "  1 \n"
          " ConstInt -> (reserved-none) \n"
          "  2 \n"
          " Separator -> (reserved-none) \n";
    // An expression without a type ends its line after the name, where the other kinds add
    // "(reserved-none)". The operand sits in an ArgList even when there is just one.
    QTest::newRow("prefix Expr") << NodeMaker([] {
        return new CDsrAST_Expr(new CDsrAST_Op(OP_Minus), num(5));
    }) << "Expr \n"
          " Op -> (reserved-none) \n"
          "  id='-'\n"
          " ArgList -> (reserved-none) \n"
          "  ConstInt -> (reserved-none) \n"
          "   5 \n";
    QTest::newRow("Expr with opId 10") << NodeMaker([] {
        return new CDsrAST_Expr(new CDsrAST_Op(OP_Parentheses), num(5));
    }) << "Expr \n"
          " Op -> (reserved-none) \n"
          "  id='()'\n"
          " ArgList -> (reserved-none) \n"
          "  ConstInt -> (reserved-none) \n"
          "   5 \n";
    // Without a table the name cannot be resolved, so the bare index is printed.
    QTest::newRow("PrimaryID out of range") << NodeMaker([] { return new CDsrAST_PrimaryID(999); })
                                            << "PrimaryID -> (reserved-none) \n"
                                               " id=999\n";
    // With an inner identifier present, the outer one prints no id line of its own; the inner node
    // takes that place one level deeper.
    QTest::newRow("PrimaryID through inner") << NodeMaker([] {
        return new CDsrAST_PrimaryID(-1, new CDsrAST_PrimaryID(998));
    }) << "PrimaryID -> (reserved-none) \n"
          " PrimaryID -> (reserved-none) \n"
          "  id=998\n";
    QTest::newRow("Keyword without table") << NodeMaker([] { return new CDsrAST_Keyword(3, DT_Function); })
                                           << "Keyword -> (reserved-none) \n"
                                              " id=3\n";
    QTest::newRow("Op -1") << NodeMaker([] { return new CDsrAST_Op(-1); }) << "Op -> (reserved-none) \n"
                                                                            " id='-1'\n";
    // The call id adds the operation name to the first line, and the signature index follows it in
    // parentheses.
    QTest::newRow("Function") << NodeMaker([] {
        auto *call = new CDsrAST_Function(new CDsrAST_CompoundID(new CDsrAST_PrimaryID(5)), new CDsrAST_ArgList());
        call->callId = OP_UserCall;
        call->signatureIndex = 2;
        return call;
    }) << "Function -> (reserved-none) -> user call(2) \n"
          " CompoundID -> (reserved-none) \n"
          "  PrimaryID -> (reserved-none) \n"
          "   id=5\n"
          " ArgList -> (reserved-none) \n";
    QTest::newRow("Compound") << NodeMaker([] {
        auto *body = new CDsrAST_StmtList();
        body->add(new CDsrAST_ConstReal(1.5, QStringLiteral("1.5")));
        return new CDsrAST_Compound(body);
    }) << "Compound -> (reserved-none) \n"
          " StmtList -> (reserved-none) \n"
          "  ConstReal -> (reserved-none) \n"
          "   1.5 \n";
}

void TestCalcSyntax::dumps()
{
    QFETCH(NodeMaker, make);
    QFETCH(QString, dump);
    const std::unique_ptr<CDsrAST_Node> node(make());
    QCOMPARE(dumpOf(*node), dump);
}

// Dumps nodes that carry types, flags and resolved symbols. These are set by hand because no
// analysis runs here.
void TestCalcSyntax::dumpWithSymbols()
{
    SymbolTable context;
    const int x = variable(context, QStringLiteral("x"));
    // The flags belong to the type, not to the identifier. That is why "l-value" appears on the
    // line printed for the symbol of x.
    context.entry(x)->type->flags = VF_LValue;
    context.assignSlots(OP_GlobalVariable);

    CDsrAST_Expr assignment(new CDsrAST_Op(OP_Assign), new CDsrAST_CompoundID(new CDsrAST_PrimaryID(x)), num(5));
    CDsrDataType_Node *type = context.types.typeFor(DT_Natural);
    // The dump writes the flags in an order of its own, "x-value, returns, dynamic", whatever the
    // order in this expression.
    type->flags = VF_XValue | VF_Dynamic | VF_Returns;
    assignment.setType(type);
    assignment.callId = OP_Assign;
    // The constructor collects both operands in args, so item 0 is the left side. The context is
    // set on the compound but shows up at the identifier inside it.
    static_cast<CDsrAST_CompoundID *>(assignment.args->item(0))->setContext(2);
    QCOMPARE(dumpOf(assignment, &context),
             QStringLiteral("Expr, data_type = natural number, x-value, returns, dynamic, call_id = '=' \n"
                            " Op -> (reserved-none) \n"
                            "  id='='\n"
                            " ArgList -> (reserved-none) \n"
                            "  CompoundID -> (reserved-none) \n"
                            "   PrimaryID -> (reserved-none) \n"
                            "    (214/19), data_type = real number, l-value, context = function call\n"
                            "  ConstInt -> (reserved-none) \n"
                            "   5 \n"));
    // A type that is set to DT_None prints as "(none)", which keeps it apart from a node that has
    // no type at all.
    CDsrAST_Keyword keyword(context.indexOf(QStringLiteral("function")), DT_Function);
    keyword.setType(context.types.typeFor(DT_None));
    QCOMPARE(dumpOf(keyword, &context), QStringLiteral("Keyword -> (none) \n (0/0), data_type = keyword\n"));
    QCOMPARE(tokens(assignment, &context), QStringLiteral("x=5"));
    QCOMPARE(tokens(keyword, &context), QStringLiteral("function"));
}

// Marking a node as assigned to changes what it does: an index operation must store and not load.
// The mark runs down to the variable, but just through nodes that can be a target.
void TestCalcSyntax::lvalueMarking()
{
    SymbolTable context;
    const int x = variable(context, QStringLiteral("x"));
    auto *id = new CDsrAST_PrimaryID(x);
    CDsrAST_Expr index(new CDsrAST_Op(OP_Index), new CDsrAST_CompoundID(id), num(2));
    // The call id is normally a result of the analysis. It has to be set before marking, since
    // marking replaces OP_Index by OP_LValueIndex.
    index.callId = OP_Index;
    index.markLValue(&context);
    QCOMPARE(index.callId, int(OP_LValueIndex));
    QCOMPARE(id->isLValue, 1);

    auto *other = new CDsrAST_PrimaryID(x);
    // A sum cannot be a target, so both its call id and the variable below it stay as they were.
    CDsrAST_Expr sum(new CDsrAST_Op(OP_Plus), other, num(2));
    sum.callId = OP_Plus;
    sum.markLValue(&context);
    QCOMPARE(sum.callId, int(OP_Plus));
    QCOMPARE(other->isLValue, 0);

    // An identifier of an operation is no variable: its inner node is marked.
    auto *innerId = new CDsrAST_PrimaryID(x);
    CDsrAST_PrimaryID operation(context.indexOf(QStringLiteral("+")), innerId);
    operation.markLValue(&context);
    QCOMPARE(operation.isLValue, 0);
    QCOMPARE(innerId->isLValue, 1);

    auto *argument = new CDsrAST_PrimaryID(x);
    auto *args = new CDsrAST_ArgList();
    args->add(argument);
    // A special call keeps its operation in specialId and not in callId. It follows the same rule
    // as the index expression, and its argument is marked as well.
    CDsrAST_Special special(new CDsrAST_PrimaryID(context.indexOf(QStringLiteral("@sub"))), args);
    special.specialId = OP_Index;
    special.markLValue(&context);
    QCOMPARE(special.specialId, int(OP_LValueIndex));
    QCOMPARE(argument->isLValue, 1);
}

// A level does not simply spread over the whole subtree; each kind of node decides how far it
// passes the value on.
void TestCalcSyntax::levels()
{
    auto *inner = new CDsrAST_Expr(new CDsrAST_Op(OP_Plus), num(1), num(2));
    auto *body = new CDsrAST_StmtList();
    body->add(inner);
    CDsrAST_Compound block(body, new CDsrAST_Token(48), new CDsrAST_Token(49));
    // The brace stays on the level of the block while the body goes one deeper, 3 and 4. The
    // statements inside are not reached and keep 0.
    block.setLevel(3);
    QCOMPARE(block.level(), 3);
    QCOMPARE(block.open->level(), 3);
    QCOMPARE(block.body->level(), 4);
    QCOMPARE(inner->level(), 0);

    CDsrAST_StmtList list;
    auto *e = new CDsrAST_Expr(new CDsrAST_Op(OP_Plus), num(1), num(2));
    list.add(e);
    // Set directly on a list, the level does reach the statements. An expression hands it to its
    // operator and to its argument list, but the literals in that list keep 0.
    list.setLevel(2);
    QCOMPARE(e->level(), 2);
    QCOMPARE(e->op->level(), 2);
    QCOMPARE(e->args->level(), 2);
    QCOMPARE(e->args->item(0)->level(), 0);

    CDsrAST_ArgList args(comma());
    args.add(new CDsrAST_Expr(new CDsrAST_Op(OP_Minus), num(1)));
    // An argument list passes its level to the separator and to an expression among its arguments,
    // which in turn hands it to its own operator.
    args.setLevel(5);
    QCOMPARE(args.separator->level(), 5);
    QCOMPARE(args.item(0)->level(), 5);
    QCOMPARE(static_cast<CDsrAST_Expr *>(args.item(0))->op->level(), 5);
}

// The owner function tells a node which definition it belongs to. A definition ignores the value
// it was given when it goes on to its body and passes the index of its own name there.
void TestCalcSyntax::ownerFunctions()
{
    SymbolTable context;
    auto *plus = new CDsrAST_Op(OP_Plus);
    auto *head = new CDsrAST_ObjHead(new CDsrAST_Keyword(5, DT_Function), new CDsrAST_PrimaryID(7),
                                     new CDsrAST_ObjArg(new CDsrAST_ArgList()));
    CDsrAST_ObjDef_Assign definition(head, new CDsrAST_Op(OP_Assign), new CDsrAST_Expr(plus, num(1), num(2)),
                                     nullptr, &context);
    // The plus inside the value gets 7, the index in the head, while the assignment sign still
    // belongs to the surrounding code and gets the -1.
    definition.setOwnerFunction(-1);
    QCOMPARE(plus->ownerFunction(), 7);
    QCOMPARE(definition.assignOp->ownerFunction(), -1);

    auto *minus = new CDsrAST_Op(OP_Minus);
    auto *body = new CDsrAST_StmtList();
    body->add(new CDsrAST_Expr(minus, num(1)));
    auto *head2 = new CDsrAST_ObjHead(new CDsrAST_Keyword(5, DT_Function), new CDsrAST_PrimaryID(8), nullptr);
    CDsrAST_ObjDef_Compound block(head2, new CDsrAST_Compound(body), &context);
    // A block body follows the same rule, with the owner 8 passing through the compound, the list
    // and the expression down to the operator.
    block.setOwnerFunction(-1);
    QCOMPARE(minus->ownerFunction(), 8);

    auto *times = new CDsrAST_Op(OP_Times);
    // An 'if' opens no function of its own and forwards the 3 unchanged. The missing branch is
    // allowed.
    CDsrAST_If branch(new CDsrAST_Expr(times, num(1), num(2)), nullptr);
    branch.setOwnerFunction(3);
    QCOMPARE(times->ownerFunction(), 3);
}

// Shows how each kind of node finds its symbol, and that a lookup that finds nothing gives null.
void TestCalcSyntax::lookups()
{
    SymbolTable context;
    SymbolTable *scope = context.newScope();
    const int a = variable(*scope, QStringLiteral("a"));
    CDsrAST_PrimaryID local(a);
    local.scope = scope;
    QVERIFY(local.hasScope());
    QCOMPARE(local.lookupSymbol(&context)->name, QStringLiteral("a"));
    QCOMPARE(tokens(local, &context), QStringLiteral("a"));
    // The same index without a scope is looked up in the context and finds "begin" instead of "a".
    // An identifier that loses its scope therefore resolves to a wrong symbol without any error.
    CDsrAST_PrimaryID global(a);
    QCOMPARE(global.lookupSymbol(&context)->name, QStringLiteral("begin"));
    // The entry count is the first index past the end. Indices out of range on either side give
    // null, and the walk writes nothing for them.
    CDsrAST_PrimaryID outOfRange(context.entryCount());
    QVERIFY(!outOfRange.lookupSymbol(&context));
    QCOMPARE(tokens(outOfRange, &context), QString());
    CDsrAST_PrimaryID negative(-7);
    QVERIFY(!negative.lookupSymbol(&context));

    CDsrAST_Op plus(OP_Plus);
    QCOMPARE(plus.lookupSymbol(&context)->code, int(OP_Plus));
    CDsrAST_Op none(-1);
    QVERIFY(!none.lookupSymbol(&context));
    // A name that is not indexed yet is entered with index 0.
    CDsrAST_Op unregistered(OP_UserCall);
    QCOMPARE(unregistered.lookupSymbol(&context), context.entry(0));
    // This has to come after the lookup above, which changes the table: from then on the name
    // leads to entry 0.
    QCOMPARE(context.indexOf(QStringLiteral("user call")), 0);

    CDsrAST_CompoundID empty;
    QVERIFY(!empty.lookupSymbol(&context));
    // A qualified name resolves to its last part, so "@pi.sin" is "sin", while the walk writes the
    // parts with the token between them.
    CDsrAST_CompoundID qualified(new CDsrAST_Token(40));
    qualified.add(new CDsrAST_PrimaryID(context.indexOf(QStringLiteral("@pi"))));
    qualified.add(new CDsrAST_PrimaryID(context.indexOf(QStringLiteral("sin"))));
    QCOMPARE(qualified.lookupSymbol(&context)->name, QStringLiteral("sin"));
    QCOMPARE(tokens(qualified, &context), QStringLiteral("@pi.sin"));
    // A head resolves through its name node and needs no keyword. Without a name it gives null.
    CDsrAST_ObjHead head(nullptr, new CDsrAST_PrimaryID(context.indexOf(QStringLiteral("cos"))), nullptr);
    QCOMPARE(head.lookupSymbol(&context)->name, QStringLiteral("cos"));
    CDsrAST_ObjHead nameless(nullptr, nullptr, nullptr);
    QVERIFY(!nameless.lookupSymbol(&context));
}

// Numbers on both sides of the known kinds share "None" with kind 0. Kind 27 still has a name of
// its own, "unknown", so the limit lies between 27 and 28.
void TestCalcSyntax::kindNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "None";
    QTest::newRow("28") << 28 << "None";
    QTest::newRow("-1") << -1 << "None";
    QTest::newRow("17") << 17 << "ObjDef_Assign";
    QTest::newRow("26") << 26 << "0d0a";
    QTest::newRow("27") << 27 << "unknown";
}

void TestCalcSyntax::kindNames()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(nodeKindName(kind), name);
}

// The last argument is the indentation, and it takes effect just at the start of a line: the -3
// follows the string directly although it also asks for one tab.
void TestCalcSyntax::writerLayout()
{
    SymbolTable context;
    VM_Dsr writer(&context);
    writer.writeSymbolIndex(0, 0, 2);
    // A line break writes no tabs itself. It asks for 2 here, but the next line gets the single
    // tab requested by the string that starts it.
    writer.writeLineBreak(0, 2);
    writer.writeString(QStringLiteral("s"), 0, 1);
    writer.writeInteger(-3, 0, 1);
    writer.newLine(0, 0);
    writer.writeRealValue(0.25, 0, 0);
    writer.writePunctuation(43, 0, 0);
    writer.writePunctuation(50, 0, 0);
    writer.openBracket(0, 0);
    writer.closeBrace(0, 0);
    // A null symbol and an index beyond the table add nothing to the text, so the output ends with
    // the brace.
    writer.writeSymbol(nullptr, 0, 0);
    writer.writeSymbolIndex(100000, 0, 0);
    QCOMPARE(writer.text, QStringLiteral("\t\tbegin\n\t\"s\"-3\n0.25);[}"));
}

// Setting a new else branch replaces the old one, so 3 gives way to 4.
void TestCalcSyntax::elseBranchReplaced()
{
    CDsrAST_If branch(num(1), num(2), num(3));
    branch.setElseBranch(num(4));
    QCOMPARE(static_cast<CDsrAST_ConstInt *>(branch.elseBranch)->value, 4);
    // Passing the branch already held must leave it alive. If the setter freed the old node
    // without comparing the pointers first, the value read next would come from freed memory.
    branch.setElseBranch(branch.elseBranch);
    QCOMPARE(static_cast<CDsrAST_ConstInt *>(branch.elseBranch)->value, 4);
}

// As these tests need no window, a core application is enough; the moc file has to follow for the
// Q_OBJECT class declared above.
QTEST_GUILESS_MAIN(TestCalcSyntax)
#include "tst_calc_syntax.moc"
