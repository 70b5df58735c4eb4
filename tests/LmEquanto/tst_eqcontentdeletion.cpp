// Backspace and Delete in content formulas: brackets taken away with the
// operator tree re-associated to what the display then shows, whether the
// brackets hold an application or stand inside one around its operands; a
// failed attempt leaving the document as it was; and a read-only power that
// serves as the operator in front of its operand giving way to the operator
// placeholder.
#include <QtTest>

#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqDeletion.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLText.h"
#include "eq_edit_notation.h"

using namespace EqNotation;

namespace {

const QChar kBackspace(0x232B);
const QChar kDelete(0x2326);

// A document as a button's contents arrive: MathML read with its fixed parts
// locked, or a toolbar button ("@...").
bool insertLocked(CRootNode &root, const QString &doc)
{
    if (doc.startsWith(QLatin1Char('@')))
        return root.insertButton(toolbarButton(doc), 1) == 0;
    AST_TXML_Compound *tree = parseMathMLText(QStringLiteral("test"), doc);
    return tree && root.insertMathMLTree(QStringLiteral("test"), tree, nullptr, nullptr, 1) == 0;
}

CFormulaNode *firstBracketGroup(CNode *node)
{
    if (!node || node->nodeType == NODE_TOKEN)
        return nullptr;
    if (node->nodeType == NODE_FORMULA && static_cast<CFormulaNode *>(node)->buttonId == QLatin1String("()"))
        return static_cast<CFormulaNode *>(node);
    auto *p = static_cast<CParentNode *>(node);
    for (int i = 0; i < p->childCount(); ++i)
        if (CFormulaNode *found = firstBracketGroup(p->childAt(i)))
            return found;
    return nullptr;
}

// The place right after the closing bracket of the first bracket group
// (before the opening one): beside the largest formula that holds the
// group as its only node.
NodePosition besideGroup(CRootNode &root, bool after)
{
    CNode *top = firstBracketGroup(&root);
    if (!top)
        return NodePosition();
    for (;;) {
        CNode *line = top->parent;
        CNode *frame = line ? line->parent : nullptr;
        CNode *holder = frame ? frame->parent : nullptr;
        if (!holder || holder->nodeType != NODE_FORMULA
            || static_cast<CFormulaNode *>(holder)->singleSlotNode() != top)
            break;
        top = holder;
    }
    CParentNode *line = top->parent;
    return NodePosition{line, line->indexOf(top) + (after ? 1 : 0)};
}

// The start (or end) of the line holding the token with the text.
NodePosition lineEdgeOf(CRootNode &root, const QString &text, bool end)
{
    CNode *token = findTokenWithText(&root, text);
    CParentNode *line = token ? token->parent : nullptr;
    return line ? NodePosition{line, end ? line->childCount() : 0} : NodePosition();
}

// Keys: Backspace, Delete, or a character typed. After every key the links
// hold and the caret names a place of the tree.
bool press(CRootNode &root, const QString &keys, QString &why)
{
    for (const QChar c : keys) {
        if (c == kBackspace)
            root.backspaceKey(nullptr);
        else if (c == kDelete)
            root.deleteKey(nullptr);
        else
            root.typeChar(c, nullptr);
        if (!documentSound(root, why)) {
            why = QStringLiteral("after key %1: %2").arg(c).arg(why);
            return false;
        }
    }
    return true;
}

// A preparation "t:keys": the caret to the start of the line of token t
// (Backspace) or its end (Delete), then the keys.
bool prepare(CRootNode &root, const QString &prep, QString &why)
{
    if (prep.isEmpty())
        return true;
    const QString text = prep.section(QLatin1Char(':'), 0, 0);
    const QString keys = prep.section(QLatin1Char(':'), 1);
    root.caret = lineEdgeOf(root, text, keys.startsWith(kDelete));
    root.selection.clear();
    if (!root.caret.node) {
        why = QStringLiteral("no token ") + text;
        return false;
    }
    return press(root, keys, why);
}

// The MathML written, read into a fresh document and written again.
QString writtenAgain(const QString &mathml)
{
    CRootNode other;
    if (!build(other, QStringLiteral("<math>") + mathml + QStringLiteral("</math>")))
        return QString();
    return mathMLOnOneLine(other);
}

QString apply(const char *op, const QString &a, const QString &b)
{
    return QStringLiteral("<apply><%1/>%2%3</apply>").arg(QLatin1String(op), a, b);
}

QString ci(const char *name)
{
    return QStringLiteral("<ci>%1</ci>").arg(QLatin1String(name));
}

QString mathDoc(const QString &body)
{
    return QStringLiteral("<math>") + body + QStringLiteral("</math>");
}

} // namespace

class TestEqContentDeletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bracketsTakenAway_data();
    void bracketsTakenAway();
    void bracketsAroundASum();
    void failedUnwrapRestores_data();
    void failedUnwrapRestores();
    void operatorPowerGivesWay_data();
    void operatorPowerGivesWay();
    void operatorPowerRefused();
    void randomKeys();
};

void TestEqContentDeletion::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(toolbarButton(QStringLiteral("@arcsin_apply")));
}

// The brackets go with the first Backspace right after the closing bracket
// (Delete right before the opening one); the operator tree then reads as
// the display does, and the caret stands beside the operand that was last
// (first) inside the brackets.
void TestEqContentDeletion::bracketsTakenAway_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("prep");
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("beside");

    const QString a = ci("a"), b = ci("b"), c = ci("c"), d = ci("d");
    const QString sumBC = apply("plus", b, c);
    const QString productBC = apply("times", b, c);
    const QString bs(kBackspace), del(kDelete);

    // Brackets around an application.
    QTest::newRow("a*(b+c)") << mathDoc(apply("times", a, sumBC)) << QString()
                             << apply("plus", apply("times", a, b), c) << "c";
    QTest::newRow("(b+c)*a, Delete") << mathDoc(apply("times", sumBC, a)) << QString()
                                     << apply("plus", b, apply("times", c, a)) << "b";
    // The brackets stand inside the sum, around its operands: the sum's
    // operator was emptied inside a product and typed again.
    QTest::newRow("a*(b+c), brackets inside") << mathDoc(apply("times", a, productBC)) << "c:" + bs + "+"
                                              << apply("plus", apply("times", a, b), c) << "c";
    QTest::newRow("a-(b+c), brackets inside") << mathDoc(apply("minus", a, productBC)) << "c:" + bs + "+"
                                              << apply("plus", apply("minus", a, b), c) << "c";
    QTest::newRow("(b+c)*a, brackets inside, Delete") << mathDoc(apply("times", productBC, a)) << "b:" + del + "+"
                                                      << apply("plus", b, apply("times", c, a)) << "b";
    QTest::newRow("a+(b ? c), brackets inside") << mathDoc(apply("plus", a, productBC)) << "c:" + bs
                                                << "<apply><nop/>" + apply("plus", a, b) + c + "</apply>" << "c";
    // An application around the outer one: it takes the neighbouring operand
    // only where it binds at least as tightly as the freed operator.
    QTest::newRow("a*(b+c)=d") << mathDoc(apply("eq", apply("times", a, sumBC), d)) << QString()
                               << apply("eq", apply("plus", apply("times", a, b), c), d) << "c";
    QTest::newRow("d=(b+c)*a, Delete") << mathDoc(apply("eq", d, apply("times", sumBC, a))) << QString()
                                       << apply("eq", d, apply("plus", b, apply("times", c, a))) << "b";
    QTest::newRow("a*(b-c)+d") << mathDoc(apply("plus", apply("times", a, apply("minus", b, c)), d)) << QString()
                               << apply("plus", apply("minus", apply("times", a, b), c), d) << "c";
    QTest::newRow("a*(b+c)*d") << mathDoc(apply("times", apply("times", a, sumBC), d)) << QString()
                               << apply("plus", apply("times", a, b), apply("times", c, d)) << "c";
    QTest::newRow("d-(b+c)*a, Delete") << mathDoc(apply("minus", d, apply("times", sumBC, a))) << QString()
                                       << apply("plus", apply("minus", d, b), apply("times", c, a)) << "b";
    QTest::newRow("a*(b+c)=d, brackets inside") << mathDoc(apply("eq", apply("times", a, productBC), d))
                                                << "c:" + bs + "+"
                                                << apply("eq", apply("plus", apply("times", a, b), c), d) << "c";
}

void TestEqContentDeletion::bracketsTakenAway()
{
    QFETCH(QString, doc);
    QFETCH(QString, prep);
    QFETCH(QString, beside);
    const bool forward = QByteArray(QTest::currentDataTag()).endsWith("Delete");
    const OptionWordScope scope(OPT_CONTENT_INPUT);
    CRootNode root;
    QVERIFY(insertLocked(root, doc));
    QString why;
    QVERIFY2(prepare(root, prep, why), qPrintable(why));
    QVERIFY2(firstBracketGroup(&root), qPrintable(notation(&root)));
    root.caret = besideGroup(root, !forward);
    root.selection.clear();
    QVERIFY(root.isValidPosition(root.caret));

    QCOMPARE(forward ? root.deleteKey(nullptr) : root.backspaceKey(nullptr), 0);
    QVERIFY2(documentSound(root, why), qPrintable(why));
    QVERIFY(root.selection.isEmpty());
    QVERIFY2(!firstBracketGroup(&root), qPrintable(notation(&root)));
    const QString written = mathMLOnOneLine(root);
    QTEST(written, "mathml");
    QCOMPARE(writtenAgain(written), written);

    // The caret: a line place with the operand beside it (before it for
    // Backspace, after it for Delete).
    QCOMPARE(root.caret.node->nodeType, int(NODE_LINE));
    auto *line = static_cast<CParentNode *>(root.caret.node);
    CNode *neighbour = line->childAt(forward ? root.caret.index : root.caret.index - 1);
    QVERIFY2(findTokenWithText(neighbour, beside), qPrintable(placeOf(root, root.caret)));
    QVERIFY(!findTokenWithText(neighbour, QStringLiteral("a")));
}

// Brackets kept around the operands of an inner sum of a sum (the fixture
// puts them there as a product would need them): Backspace right after the
// closing bracket shows the three terms without brackets, the caret after c.
void TestEqContentDeletion::bracketsAroundASum()
{
    const OptionWordScope scope(OPT_CONTENT_INPUT);
    CRootNode root;
    QVERIFY(insertLocked(root, mathDoc(apply("plus", ci("a"), apply("plus", ci("b"), ci("c"))))));
    CNode *b = findTokenWithText(&root, QStringLiteral("b"));
    QVERIFY(b);
    CParentNode *inner = b->parent;
    while (inner && !(inner->nodeType == NODE_FORMULA && isApplyTag(inner->content.elementName)))
        inner = inner->parent;
    QVERIFY(inner);
    static_cast<CFormulaNode *>(inner)->updateContentBrackets(5, 0, true, 1);
    root.recalcTree();
    CFormulaNode *group = firstBracketGroup(&root);
    QVERIFY2(group && group->parent && group->parent->childCount() == 1, qPrintable(notation(&root)));
    QVERIFY(!group->singleSlotFormula());

    root.caret = besideGroup(root, true);
    root.selection.clear();
    QCOMPARE(root.backspaceKey(nullptr), 0);
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
    QVERIFY(!firstBracketGroup(&root));
    QCOMPARE(mathMLOnOneLine(root), apply("plus", apply("plus", ci("a"), ci("b")), ci("c")));
    auto *line = static_cast<CParentNode *>(root.caret.node);
    QCOMPARE(line->nodeType, int(NODE_LINE));
    QVERIFY(findTokenWithText(line->childAt(root.caret.index - 1), QStringLiteral("c")));
    QCOMPARE(root.caret.index, line->childCount());
}

// Brackets that cannot go: the document comes back as it was, with the
// bracketed operand selected so that the next key removes it.
void TestEqContentDeletion::failedUnwrapRestores_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("prep");

    const QString a = ci("a"), b = ci("b"), c = ci("c"), d = ci("d");
    const QString bs(kBackspace);
    // The bracketed operand stands between two others.
    QTest::newRow("a*(b+c)*d in one product")
        << mathDoc("<apply><times/>" + a + apply("plus", b, c) + d + "</apply>") << QString();
    QTest::newRow("a*(b+c)*d in one product, brackets inside")
        << mathDoc("<apply><times/>" + a + apply("times", b, c) + d + "</apply>") << "c:" + bs + "+";
    // The bracketed application has a single operand.
    QTest::newRow("a*(-b)") << mathDoc(apply("times", a, "<apply><minus/>" + b + "</apply>")) << QString();
}

void TestEqContentDeletion::failedUnwrapRestores()
{
    QFETCH(QString, doc);
    QFETCH(QString, prep);
    const OptionWordScope scope(OPT_CONTENT_INPUT);
    CRootNode root;
    QVERIFY(insertLocked(root, doc));
    QString why;
    QVERIFY2(prepare(root, prep, why), qPrintable(why));
    root.caret = besideGroup(root, true);
    root.selection.clear();
    QVERIFY(root.caret.node);
    const QString mathml = mathMLOnOneLine(root);
    const QString shown = notation(&root);

    QCOMPARE(root.backspaceKey(nullptr), -1);
    QVERIFY2(documentSound(root, why), qPrintable(why));
    QCOMPARE(mathMLOnOneLine(root), mathml);
    QCOMPARE(notation(&root), shown);
    QVERIFY(!root.selection.isEmpty());
    // The next Backspace removes the selected operand.
    QCOMPARE(root.backspaceKey(nullptr), 0);
    QVERIFY2(documentSound(root, why), qPrintable(why));
    QVERIFY(!findTokenWithText(&root, QStringLiteral("b")));
}

// An arc function shown as a power with exponent -1 is a read-only power in
// front of its operand: Backspace at the start of the operand turns it into
// the operator placeholder, the application's operator becoming the empty
// one with one operand, and an operator typed next fills the placeholder.
void TestEqContentDeletion::operatorPowerGivesWay_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("mathml");

    const QString bs(kBackspace);
    QTest::newRow("arcsin button") << "@arcsin_apply" << bs << "<apply><nop/><ci></ci></apply>";
    QTest::newRow("arcsin of x") << mathDoc("<apply><arcsin/><ci>x</ci></apply>") << bs
                                 << "<apply><nop/><ci>x</ci></apply>";
    QTest::newRow("arctanh of x") << mathDoc("<apply><arctanh/><ci>x</ci></apply>") << bs
                                  << "<apply><nop/><ci>x</ci></apply>";
    QTest::newRow("placeholder filled again") << mathDoc("<apply><arcsin/><ci>x</ci></apply>") << bs + "-"
                                              << "<apply><minus/><ci>x</ci></apply>";
}

// The read-only "@sup" standing first in an operand line.
CFormulaNode *operatorPower(CNode *node)
{
    if (!node || node->nodeType == NODE_TOKEN)
        return nullptr;
    auto *p = static_cast<CParentNode *>(node);
    if (node->nodeType == NODE_FORMULA && static_cast<CFormulaNode *>(node)->buttonId == QLatin1String("@sup")
        && node->hasFlag(EQ_NODE_READ_ONLY) && node->parent && node->parent->firstChild() == node)
        return static_cast<CFormulaNode *>(node);
    for (int i = 0; i < p->childCount(); ++i)
        if (CFormulaNode *found = operatorPower(p->childAt(i)))
            return found;
    return nullptr;
}

void TestEqContentDeletion::operatorPowerGivesWay()
{
    QFETCH(QString, doc);
    QFETCH(QString, keys);
    const OptionWordScope scope(OPT_CONTENT_INPUT | OPT_ARC_AS_INVERSE);
    CRootNode root;
    QVERIFY(insertLocked(root, doc));
    CFormulaNode *power = operatorPower(&root);
    QVERIFY2(power, qPrintable(notation(&root)));
    CParentNode *operands = power->parent;
    // The caret at the start of the operand, right after the power.
    auto *operand = static_cast<CParentNode *>(operands->childAt(1));
    QVERIFY(operand && operand->nodeType == NODE_FORMULA);
    CParentNode *operandLine = operand->lineInFrameAt(0, 0);
    QVERIFY(operandLine);
    root.caret = NodePosition{operandLine, 0};
    root.selection.clear();
    QVERIFY(root.isValidPosition(root.caret));

    QString why;
    QVERIFY2(press(root, keys.left(1), why), qPrintable(why));
    // The placeholder, locked like every operator token, starts the line;
    // the caret stays at the start of the operand.
    QCOMPARE(operands->firstChild()->nodeType, int(NODE_TOKEN));
    auto *placeholder = static_cast<CPlaneText *>(operands->firstChild());
    QCOMPARE(placeholder->text, QString(QChar(0x25AE)));
    QCOMPARE(placeholder->flagWord & EQ_NODE_LOCKED, quint32(EQ_NODE_LOCKED));
    QCOMPARE(operands->childAt(1), static_cast<CNode *>(operand));
    QCOMPARE(root.caret.node, static_cast<CNode *>(operandLine));
    QCOMPARE(root.caret.index, 0);
    auto *application = static_cast<CFormulaNode *>(operands->parent->parent);
    QCOMPARE(int(quint8(application->content.contentFlagA)), 11);

    QVERIFY2(press(root, keys.mid(1), why), qPrintable(why));
    const QString written = mathMLOnOneLine(root);
    QTEST(written, "mathml");
    QCOMPARE(writtenAgain(written), written);
}

// Without the content-typing tables, or where the line is no operand line of
// a content application, nothing happens.
void TestEqContentDeletion::operatorPowerRefused()
{
    const OptionWordScope scope(OPT_CONTENT_INPUT | OPT_ARC_AS_INVERSE);
    CRootNode root;
    QVERIFY(insertLocked(root, QStringLiteral("@arcsin_apply")));
    CFormulaNode *power = operatorPower(&root);
    QVERIFY(power);
    auto *operands = static_cast<CLineNode *>(power->parent);
    const QString was = notation(&root);
    NodePosition caret = root.caret;
    QVERIFY(!refillOperatorFormula(power, operands, caret, false, nullptr));
    QCOMPARE(notation(&root), was);
    QVERIFY(caret == root.caret);
    // A line the power does not start.
    const ContentTypingTables *tables = root.rebuildContentTyping();
    QVERIFY(tables);
    auto *operand = static_cast<CParentNode *>(operands->childAt(1));
    QVERIFY(!refillOperatorFormula(power, operand->lineInFrameAt(0, 0), caret, false, tables));
    QCOMPARE(notation(&root), was);

    // A presentation power at the start of a plain line.
    CRootNode plain;
    QVERIFY(build(plain, QStringLiteral("<math><msup><mi>f</mi><mn>2</mn></msup><mi>x</mi></math>")));
    auto *line = static_cast<CLineNode *>(plain.firstChild());
    auto *sup = static_cast<CFormulaNode *>(line->firstChild());
    QCOMPARE(sup->nodeType, int(NODE_FORMULA));
    const QString plainWas = notation(&plain);
    NodePosition plainCaret = plain.caret;
    QVERIFY(!refillOperatorFormula(sup, line, plainCaret, false, tables));
    QCOMPARE(notation(&plain), plainWas);
    QVERIFY(plainCaret == plain.caret);
}

// Keys in random order over content formulas with brackets of both kinds and
// operator powers; after each key the links hold and the caret and the
// selection edges name places of the tree.
void TestEqContentDeletion::randomKeys()
{
    const OptionWordScope scope(OPT_CONTENT_INPUT | OPT_ARC_AS_INVERSE);
    const QString a = ci("a"), b = ci("b"), c = ci("c"), d = ci("d");
    const QString bs(kBackspace);
    struct Start
    {
        QString doc;
        QString prep;
    };
    const QVector<Start> corpus = {
        {mathDoc(apply("eq", apply("times", a, apply("plus", b, c)), d)), QString()},
        {mathDoc(apply("times", a, apply("times", b, c))), "c:" + bs + "+"},
        {mathDoc(apply("minus", apply("times", b, c), a)), "b:" + QString(kDelete) + "+"},
        {mathDoc("<apply><plus/><apply><arcsin/>" + a + "</apply>" + apply("divide", b, c) + "</apply>"), QString()},
        {QStringLiteral("@arccos_apply"), QString()},
    };
    QRandomGenerator random(20261218);
    for (int round = 0; round < 80; ++round) {
        const Start &start = corpus.at(round % corpus.size());
        CRootNode root;
        QVERIFY(insertLocked(root, start.doc));
        QString why;
        QVERIFY2(prepare(root, start.prep, why), qPrintable(why));
        QString trail;
        for (int k = 0; k < 60; ++k) {
            const int key = int(random.bounded(9));
            const bool shift = random.bounded(4) == 0;
            trail += QString::number(key) + (shift ? QLatin1Char('s') : QLatin1Char(' '));
            switch (key) {
            case 0:
            case 1:
                root.moveCaretHorizontal(key == 0, shift, false);
                break;
            case 2:
                root.moveCaretToEdge(random.bounded(2) == 0, shift, false);
                break;
            case 3:
            case 4:
                root.backspaceKey(nullptr);
                break;
            case 5:
            case 6:
                root.deleteKey(nullptr);
                break;
            default:
                root.typeChar(QStringLiteral("x2+-*").at(int(random.bounded(5))), nullptr);
                break;
            }
            if (!documentSound(root, why))
                QFAIL(qPrintable(why + QStringLiteral(" after keys ") + trail));
        }
        root.getMathML();
    }
}

QTEST_MAIN(TestEqContentDeletion)
#include "tst_eqcontentdeletion.moc"
