// Walks through content-MathML structures of a formula tree: the climbs to
// the outermost application and to the owner of a bracket pair, the descent
// into the innermost content slot, the boundary of a content island and the
// rotation of three nodes.
#include <QtTest>

#include "CRootNode.h"
#include "EqGlobals.h"
#include "eq_formula_builders.h"

using namespace EqBuild;

namespace {

// A one-slot formula standing for a content element; content marks it with
// the content flag, kind is its content kind.
CFormulaNode *node(const char *element, const char *id, std::initializer_list<Item> items, bool content = true,
                   int kind = 1)
{
    // The button takes the id first and the element second, the reverse of this function's
    // parameters; both are plain strings, so a swapped call would still compile.
    FXmlBtn b = formulaButton(QLatin1String(id), QLatin1String(element));
    b.slotList = {slot(0, 0, 100, 100, 1 | 4)};
    CFormulaNode *f = make(b, {items});
    // The cast takes the field's own type from decltype, so the int parameter fits whatever type
    // contentKind is declared with.
    f->content.contentKind = decltype(f->content.contentKind)(kind);
    // Flag and kind are set separately: an element can have content kind 1 and still lack the
    // flag, which is the case the ciUnmarked fixture needs.
    f->setFlag(FBTN_CONTENT, content);
    return f;
}

// Keeps the default content kind 1 even when content is false, so the outer node of plainTop
// differs from a normal application in the flag alone.
CFormulaNode *apply(std::initializer_list<Item> items, bool content = true)
{
    return node("apply", "@apply", items, content);
}

// Content brackets have no element name and are known by their id "()". Presentation brackets are
// built by calling node directly with the flag off and kind 0.
CFormulaNode *brackets(std::initializer_list<Item> items)
{
    return node("", "()", items);
}

// A tree in the root's line; the named nodes of it by name.
struct Tree
{
    // The root's line receives the nodes through fill; named only holds bare pointers to them and
    // deletes nothing.
    CRootNode root;
    QHash<QString, CNode *> named;

    // An unknown name gives null. The climbs rely on this: their empty stop name becomes a null
    // stop node.
    CNode *at(const char *name) const { return named.value(QLatin1String(name)); }
    CNode *at(const QString &name) const { return named.value(name); }
    // Returns the node with its own type, so a node can be named in the middle of a nested builder
    // expression. A second node under the same name replaces the first entry.
    template <typename N>
    N *keep(const char *name, N *n)
    {
        named.insert(QLatin1String(name), n);
        return n;
    }
};

// Turns a result node into its fixture name, so that a failed comparison prints names and not
// addresses. The lookup runs from value to key.
QString nameIn(const Tree &tree, const CNode *n)
{
    // "null" and "?" keep two failures apart: no node at all, and a node that the fixture did not
    // name.
    if (!n)
        return QStringLiteral("null");
    return tree.named.key(const_cast<CNode *>(n), QStringLiteral("?"));
}

// Builds the fixture named by key; leaf is a presentation formula holding x:
//  nested:   outer( inner( leaf ) )              both applications content
//  plainTop: outer( inner( leaf ) )              outer without the content flag
//  ciUnmarked: outer( ci( leaf ) )               ci without the content flag
//  crowded:  outer( inner( leaf ), "+", "y" )    inner not outer's only node
//  bare:     leaf                                no formula around leaf
void build(Tree &tree, const QString &key)
{
    CFormulaNode *leaf = tree.keep("leaf", node("mi", "@leaf", {"x"}, false, 0));
    CFormulaNode *outer = nullptr;
    // Returns before any application is made, so only "leaf" has a name here and looking up
    // "inner" or "outer" gives null.
    if (key == QLatin1String("bare")) {
        fill(tree.root.lineAt(0), {leaf});
        return;
    }
    if (key == QLatin1String("ciUnmarked")) {
        // The ci goes under the name "inner" like the application in the other fixtures, which
        // lets the test look up the middle node by one name.
        CFormulaNode *ci = tree.keep("inner", node("ci", "@ci", {leaf}, false));
        outer = tree.keep("outer", apply({ci}));
    } else {
        CFormulaNode *inner = tree.keep("inner", apply({leaf}));
        if (key == QLatin1String("crowded"))
            outer = tree.keep("outer", apply({inner, "+", "y"}));
        else
            outer = tree.keep("outer", apply({inner}, key != QLatin1String("plainTop")));
    }
    // The "a" gives outer a neighbour in the root's line, so outer is not the only node there
    // while the climbs still have to reach it.
    fill(tree.root.lineAt(0), {"a", outer});
}

} // namespace

// Qt Test calls a slot's _data partner first and then runs the slot once for each row. The slots
// build their trees afresh, so no row sees nodes changed by another.
class TestEqContentWalkers : public QObject
{
    Q_OBJECT

private slots:
    void climbs_data();
    void climbs();
    void soleContent();
    void bracketOwner_data();
    void bracketOwner();
    void innermostContentSlot_data();
    void innermostContentSlot();
    void contentBoundary_data();
    void contentBoundary();
    void rotateThreeNodes_data();
    void rotateThreeNodes();
};

// An empty stop means no stop node. The two result columns differ only for "crowded", where a node
// beside inner matters to one climb and not to the other.
void TestEqContentWalkers::climbs_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("applyResult");
    QTest::addColumn<QString>("soleResult");
    QTest::newRow("to the top") << "nested" << "" << "outer" << "outer";
    // The stop node itself is not part of the climb: stopped at outer, both climbs end one level
    // below it, at inner.
    QTest::newRow("stopped") << "nested" << "outer" << "inner" << "inner";
    QTest::newRow("top not content") << "plainTop" << "" << "inner" << "inner";
    QTest::newRow("token-content element marked on the way") << "ciUnmarked" << "" << "outer" << "outer";
    // The outer line holds inner, "+" and "y". The climb by applications passes through to outer;
    // the one that wants a sole node stays at inner.
    QTest::newRow("not the only node") << "crowded" << "" << "outer" << "inner";
    // With nothing to climb to, the start node comes back and not null.
    QTest::newRow("no formula around") << "bare" << "" << "leaf" << "leaf";
}

// outermostApply and outermostSoleContent from the formula at the bottom.
void TestEqContentWalkers::climbs()
{
    QFETCH(QString, fixture);
    QFETCH(QString, stop);
    QFETCH(QString, applyResult);
    QFETCH(QString, soleResult);
    {
        // Each climb gets a tree of its own, because outermostApply can change the one it walks:
        // in ciUnmarked the ci has the content flag afterwards, though it was built without it.
        Tree tree;
        build(tree, fixture);
        QCOMPARE(nameIn(tree, CFormulaNode::outermostApply(tree.at("leaf"), tree.at(stop))), applyResult);
        if (fixture == QLatin1String("ciUnmarked"))
            QVERIFY(tree.at("inner")->hasFlag(FBTN_CONTENT));
    }
    {
        Tree tree;
        build(tree, fixture);
        QCOMPARE(nameIn(tree, CFormulaNode::outermostSoleContent(tree.at("leaf"), tree.at(stop))), soleResult);
    }
}

// Compares the single step down with the full descent: from top, contentChildOrSelf reaches middle
// and innermostSoleContent goes on to deepest.
void TestEqContentWalkers::soleContent()
{
    Tree tree;
    CFormulaNode *deepest = tree.keep("deepest", apply({"x"}));
    CFormulaNode *middle = tree.keep("middle", apply({deepest}));
    CFormulaNode *top = tree.keep("top", apply({middle}));
    CFormulaNode *crowded = tree.keep("crowded", apply({apply({"y"}), "z"}));
    fill(tree.root.lineAt(0), {top, crowded});
    QCOMPARE(top->contentChildOrSelf(), middle);
    QCOMPARE(top->innermostSoleContent(), deepest);
    // Two nodes in the slot, an application and "z", end the descent at once, so the start is its
    // own result.
    QCOMPARE(crowded->innermostSoleContent(), crowded);
    // Without its own content flag top no longer steps down, although its child is unchanged.
    top->clearFlag(FBTN_CONTENT);
    QCOMPARE(top->contentChildOrSelf(), top);
}

// The owner is "outer" when the bracket pair and the application belong together, and otherwise
// the start node itself. The fixture names sketch the nesting, with () for brackets.
void TestEqContentWalkers::bracketOwner_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("owner");
    QTest::newRow("brackets as an application's only operand") << "apply(())" << "inner" << "outer";
    QTest::newRow("an application alone in brackets") << "(apply)" << "inner" << "outer";
    QTest::newRow("an application beside others in brackets") << "(apply,+)" << "inner" << "inner";
    QTest::newRow("brackets in a presentation row") << "row(())" << "inner" << "inner";
    QTest::newRow("presentation brackets around a fraction") << "plain" << "inner" << "inner";
    QTest::newRow("content brackets around a fraction") << "content(plain)" << "inner" << "outer";
    QTest::newRow("no parent") << "detached" << "inner" << "inner";
}

void TestEqContentWalkers::bracketOwner()
{
    QFETCH(QString, fixture);
    QFETCH(QString, from);
    QFETCH(QString, owner);
    Tree tree;
    // The formula without a parent is not put into the root's line, so this pointer has to free
    // it.
    std::unique_ptr<CFormulaNode> detached;
    if (fixture == QLatin1String("apply(())")) {
        CFormulaNode *inner = tree.keep("inner", brackets({"x", "+", "y"}));
        fill(tree.root.lineAt(0), {tree.keep("outer", apply({inner}))});
    } else if (fixture == QLatin1String("(apply)") || fixture == QLatin1String("(apply,+)")) {
        CFormulaNode *inner = tree.keep("inner", apply({"x"}));
        // One expression covers both bracket fixtures; the added "+" is the only difference, and
        // it moves the expected owner from outer to inner.
        CFormulaNode *outer = fixture == QLatin1String("(apply)") ? brackets({inner}) : brackets({inner, "+"});
        fill(tree.root.lineAt(0), {tree.keep("outer", outer)});
    } else if (fixture == QLatin1String("row(())")) {
        CFormulaNode *inner = tree.keep("inner", brackets({"x"}));
        fill(tree.root.lineAt(0), {tree.keep("outer", node("mrow", "@row", {inner}, false, 0))});
    } else if (fixture == QLatin1String("content(plain)")) {
        CFormulaNode *inner = tree.keep("inner", node("mfrac", "@fraction", {"x"}, false, 0));
        fill(tree.root.lineAt(0), {tree.keep("outer", brackets({inner}))});
    } else if (fixture == QLatin1String("plain")) {
        CFormulaNode *inner = tree.keep("inner", node("mfrac", "@fraction", {"x"}, false, 0));
        // The same id as the content brackets, but without the content flag and with kind 0. The
        // button alone therefore does not make the pair an owner.
        fill(tree.root.lineAt(0), {tree.keep("outer", node("", "()", {inner}, false, 0))});
    } else {
        // Takes "detached" and also any fixture name not matched above, so a misspelt name in a
        // new row would run as this case.
        detached.reset(tree.keep("inner", apply({"x"})));
    }
    auto *start = static_cast<CFormulaNode *>(tree.at(from));
    QCOMPARE(nameIn(tree, start->bracketOwner(nullptr)), owner);
}

// An empty stopId sets no stop. "@apply" is the button id that apply() gives its formulas, and
// with it the descent returns the application and does not enter its operands.
void TestEqContentWalkers::innermostContentSlot_data()
{
    QTest::addColumn<bool>("last");
    QTest::addColumn<QString>("stopId");
    QTest::addColumn<QString>("result");
    QTest::newRow("first operand") << false << "" << "first";
    QTest::newRow("last operand") << true << "" << "last";
    QTest::newRow("stopped at the application's button") << false << "@apply" << "apply";
}

// An empty content frame holding an application of x and y as content
// identifiers, each holding a token.
void TestEqContentWalkers::innermostContentSlot()
{
    QFETCH(bool, last);
    QFETCH(QString, stopId);
    QFETCH(QString, result);
    Tree tree;
    CFormulaNode *first = tree.keep("first", node("ci", "@ci", {"x"}));
    CFormulaNode *lastOperand = tree.keep("last", node("ci", "@ci", {"y"}));
    CFormulaNode *application = tree.keep("apply", apply({first, "+", lastOperand}));
    // The frame has the content flag but kind 0, and the descent still has to pass through it:
    // from frame to the application and on to first or last.
    CFormulaNode *frame = tree.keep("frame", node("mrow", "@empty_frame", {application}, true, 0));
    fill(tree.root.lineAt(0), {frame});
    QCOMPARE(nameIn(tree, CFormulaNode::innermostContentSlot(frame, last, stopId)), result);
    // An application whose operand is a plain token stops at itself.
    Tree plain;
    // Runs in each row, so it holds for both values of last: the operand is a text token and no
    // formula, which leaves nothing to descend into.
    CFormulaNode *alone = plain.keep("alone", apply({"x"}));
    fill(plain.root.lineAt(0), {alone});
    QCOMPARE(nameIn(plain, CFormulaNode::innermostContentSlot(alone, last, QString())), QStringLiteral("alone"));
}

// The boundary is either the element around the token or the semantics element one level further
// out, when the inner one is passed over.
void TestEqContentWalkers::contentBoundary_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("boundary");
    QTest::newRow("identifier") << "ci" << "" << "island";
    QTest::newRow("number") << "cn" << "" << "island";
    QTest::newRow("annotation") << "annotation" << "" << "island";
    QTest::newRow("annotation-xml without encoding") << "annotation-xml" << "" << "island";
    QTest::newRow("annotation-xml of another encoding") << "annotation-xml" << "text/plain" << "island";
    // The encoding decides: the same element without it, or with text/plain, is a boundary, while
    // MathML-Content lets the climb go on to semantics.
    QTest::newRow("content annotation-xml passed over") << "annotation-xml" << "MathML-Content" << "semantics";
    QTest::newRow("application passed over") << "apply" << "" << "semantics";
}

// semantics( <element>( t ) ): the boundary seen from t.
void TestEqContentWalkers::contentBoundary()
{
    QFETCH(QString, element);
    QFETCH(QString, encoding);
    QFETCH(QString, boundary);
    Tree tree;
    const QByteArray name = element.toLatin1();
    CFormulaNode *island = tree.keep("island", node(name.constData(), "@x", {tree.keep("t", token(QStringLiteral("x")))}));
    // An empty encoding leaves the attribute unset, so that row tests a missing attribute and not
    // an empty value.
    if (!encoding.isEmpty())
        island->attributes.setAttribute(QStringLiteral("encoding"), encoding);
    fill(tree.root.lineAt(0), {tree.keep("semantics", node("semantics", "@semantics", {island}))});
    QCOMPARE(nameIn(tree, CNode::contentBoundary(tree.at("t"))), boundary);
    // A presentation formula is no boundary, and a tree without one has none.
    Tree plain;
    // The element name is ci, yet flag and kind are off. The name alone does not make a boundary,
    // and the climb ends with null.
    CFormulaNode *ci = plain.keep("ci", node("ci", "@ci", {plain.keep("t", token(QStringLiteral("x")))}, false, 0));
    fill(plain.root.lineAt(0), {ci});
    QCOMPARE(CNode::contentBoundary(plain.at("t")), static_cast<CNode *>(nullptr));
    QCOMPARE(CNode::contentBoundary(nullptr), static_cast<CNode *>(nullptr));
}

void TestEqContentWalkers::rotateThreeNodes_data()
{
    QTest::addColumn<bool>("twoLines");
    QTest::addColumn<bool>("swap");
    QTest::newRow("one line") << false << false;
    QTest::newRow("one line, read-only marks exchanged") << false << true;
    QTest::newRow("a in another line") << true << false;
}

// The rotation puts c in a's place, a in b's and b in c's: (a b c) becomes (c a b). The brackets
// at both ends show that the neighbours stay where they are.
void TestEqContentWalkers::rotateThreeNodes()
{
    QFETCH(bool, twoLines);
    QFETCH(bool, swap);
    CRootNode root;
    CPlaneText *a = token("a"), *b = token("b"), *c = token("c");
    // b and c start with different read-only marks and a with none, so it can be seen afterwards
    // whether the marks moved.
    b->setFlag(FBTN_READ_ONLY);
    c->setFlag(FBTN_READ_ONLY_2);
    CFormulaNode *other = twoLines ? apply({a}) : nullptr;
    if (twoLines)
        fill(root.lineAt(0), {other, "(", b, c, ")"});
    else
        fill(root.lineAt(0), {"(", a, b, c, ")"});
    // The leading :: is needed, since inside this class the bare name means the test slot. The
    // call returns b, now the last of the three.
    QCOMPARE(::rotateThreeNodes(a, b, c, swap), static_cast<CNode *>(b));
    if (twoLines) {
        // With a in the application's slot, c moves there and a comes back to the root's line in
        // front of b. childTexts shows the application as "F".
        QCOMPARE(childTexts(slotLine(other, 0)), QStringLiteral("c"));
        QCOMPARE(childTexts(root.lineAt(0)), QStringLiteral("F,(,a,b,)"));
    } else {
        QCOMPARE(childTexts(root.lineAt(0)), QStringLiteral("(,c,a,b,)"));
    }
    QVERIFY(linksSound(root.lineAt(0)));
    // Without swap b keeps FBTN_READ_ONLY and c keeps FBTN_READ_ONLY_2; with swap each has the
    // other's mark and has lost its own.
    QCOMPARE(b->hasFlag(FBTN_READ_ONLY), !swap);
    QCOMPARE(b->hasFlag(FBTN_READ_ONLY_2), swap);
    QCOMPARE(c->hasFlag(FBTN_READ_ONLY_2), !swap);
    QCOMPARE(c->hasFlag(FBTN_READ_ONLY), swap);
    QVERIFY(!a->hasFlag(FBTN_READ_ONLY | FBTN_READ_ONLY_2));
}

// Supplies main. The moc file has to be included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestEqContentWalkers)
#include "tst_eqcontentwalkers.moc"
