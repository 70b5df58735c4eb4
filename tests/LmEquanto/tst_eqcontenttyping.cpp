// Content typing: typed identifiers, numbers and operators becoming content
// MathML, the operator tokens harvested for it without touching the
// document, and the content cases of Backspace and Delete.
#include <QtTest>

#include "CEquantoDoc.h"
#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqContentTyping.h"
#include "EqDeletion.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"
#include "eq_edit_notation.h"

#include <QBuffer>
#include <QDataStream>
#include <QDialog>
#include <QRegularExpression>

#include <functional>

using namespace EqNotation;

namespace {

class CountingOwner : public QEquantoBaseWidget
{
public:
    int execDialog(QDialog *) override
    {
        ++runs;
        return QDialog::Rejected;
    }
    int runs = 0;
};

// A start: a toolbar button id ("@..."), MathML ("<...") or the line
// notation; then the caret at a place ("" keeps it where the start left it).
bool start(CRootNode &root, const QString &doc, const QString &place)
{
    if (doc.startsWith(QLatin1Char('@'))) {
        if (root.insertButton(toolbarButton(doc), 1) != 0)
            return false;
    } else if (!doc.isEmpty() && !build(root, doc)) {
        return false;
    }
    if (!place.isEmpty())
        root.caret = placeAt(root, place);
    root.selection.clear();
    return root.caret.node != nullptr;
}

// Keys: characters are typed; "→" and "←" step right and left, "⌫" is
// Backspace, "⌦" Delete.
void press(CRootNode &root, const QString &keys, CUndoRedo *undo = nullptr)
{
    for (const QChar c : keys) {
        if (c == QChar(0x2192))
            root.moveCaretHorizontal(false, false, false);
        else if (c == QChar(0x2190))
            root.moveCaretHorizontal(true, false, false);
        else if (c == QChar(0x232B))
            root.backspaceKey(undo);
        else if (c == QChar(0x2326))
            root.deleteKey(undo);
        else
            root.typeChar(c, undo);
    }
}

// Keys under an option word, except that a run between "«" and "»" is typed
// with content input off (text that stays plain until content typing sees
// it again).
void pressWithOptions(CRootNode &root, const QString &keys, quint32 options)
{
    const QStringList runs = keys.split(QRegularExpression(QStringLiteral("[\u00AB\u00BB]")));
    for (int i = 0; i < runs.size(); ++i) {
        const OptionWordScope scope(i % 2 == 0 ? options : (options & ~OPT_CONTENT_INPUT));
        press(root, runs.at(i));
    }
}

// The first formula of the tree whose content element is name.
CFormulaNode *contentFormulaNamed(CNode *node, const QString &name)
{
    if (!node || node->nodeType == NODE_TOKEN)
        return nullptr;
    if (node->nodeType == NODE_FORMULA && node->content.elementName == name)
        return static_cast<CFormulaNode *>(node);
    for (CNode *child : static_cast<CParentNode *>(node)->children()) {
        if (CFormulaNode *found = contentFormulaNamed(child, name))
            return found;
    }
    return nullptr;
}

// Flags and content fields of a subtree, one line a node, for comparing the
// typed form with the one read from MathML.
QString lockDescription(const CNode *node, int depth = 0)
{
    QString text = QStringLiteral("%1%2 %3 %4 %5/%6\n")
                       .arg(QString(depth * 2, QLatin1Char(' ')))
                       .arg(node->nodeType)
                       .arg(node->flagWord & 0x211800, 0, 16)
                       .arg(int(node->content.contentKind))
                       .arg(node->content.elementName, node->content.extraText);
    if (node->nodeType != NODE_TOKEN) {
        for (const CNode *child : static_cast<const CParentNode *>(node)->children())
            text += lockDescription(child, depth + 1);
    }
    return text;
}

QByteArray streamOf(const CRootNode &root)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    root.storeDocument(out);
    return bytes;
}

// The columns of a table of keys pressed in a start document: the start,
// the caret place, the keys, and the MathML, line notation and caret after.
void keyTableColumns()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("caret");
}

} // namespace

class TestEqContentTyping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typing_data();
    void typing();
    void nonLetterBetweenLetters();
    void harvestingLeavesTheDocument();
    void typedRunsAreEscaped();
    void contentDeletion_data();
    void contentDeletion();
    void noPlaceholderWithoutTables();
    void unwrapBrackets_data();
    void unwrapBrackets();
    void failedUnwrapRestoresTheDocument();
    void bracketMarks_data();
    void bracketMarks();
    void markOfADeletedToken();
    void escapeWithTheOptionOff();
    void bracketsTurnTheTree_data();
    void bracketsTurnTheTree();
    void inverseFunction_data();
    void inverseFunction();
    void typedInverseIsTheReadForm();
    void inverseFunctionUndo();
    void harvestIgnoresTheArcOption();
};

void TestEqContentTyping::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(toolbarButton(QStringLiteral("@cm_nop2")));
}

void TestEqContentTyping::typing_data()
{
    QTest::addColumn<quint32>("options");
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("caret");

    const quint32 content = OPT_CONTENT_INPUT;
    const quint32 products = OPT_CONTENT_INPUT | OPT_INSERT_TIMES_AND_POWER;
    QTest::newRow("x in an empty line") << content << "" << "" << "x" << "<ci>x</ci>" << "0.0.0.0:1";
    QTest::newRow("3 in an empty line") << content << "" << "" << "3" << "<cn>3</cn>" << "";
    QTest::newRow("option clear") << quint32(0) << "" << "" << "x" << "<mrow><mi>x</mi></mrow>" << "0:1";
    QTest::newRow("x after x") << products << "" << "" << "x\u2192x"
                               << "<apply><power/><ci>x</ci><cn>2</cn></apply>" << "";
    QTest::newRow("x after x squared") << products << "<math><apply><power/><ci>x</ci><cn>2</cn></apply></math>"
                                       << "0:1" << "x" << "<apply><power/><ci>x</ci><cn>3</cn></apply>" << "";
    QTest::newRow("xy2") << products << "xy" << "0:1" << "2"
                         << "<apply><times/><ci>x</ci><ci>y</ci><cn>2</cn></apply>" << "";
    QTest::newRow("xxx") << products << "xx" << "0:1" << "x" << "<apply><power/><ci>x</ci><cn>3</cn></apply>" << "";
    QTest::newRow("plus fills the placeholder")
        << content << "@cm_nop2" << "" << "+" << "<apply><plus/><ci></ci><ci></ci></apply>" << "0.0.0.0.0.0.0:0";
    QTest::newRow("slash after the placeholder builds a fraction")
        << content << "@cm_nop2" << "0.0.0.0.2.0.0:0" << "/" << "<apply><divide/><ci></ci><ci></ci></apply>" << "0.0.1.0:0";
    QTest::newRow("plus after a product moves out of it")
        << (content | OPT_MOVE_OUT_ON_LOWER_PRECEDENCE) << "<math><apply><times/><ci>a</ci><ci>b</ci></apply></math>"
        << "0.0.0.0.2.0.0:1" << "+"
        << "<apply><plus/><apply><times/><ci>a</ci><ci>b</ci></apply><ci></ci></apply>" << "0.0.0.0.2.0.0:0";
    QTest::newRow("plus after a product stays in it without the option")
        << content << "<math><apply><times/><ci>a</ci><ci>b</ci></apply></math>" << "0.0.0.0.2.0.0:1" << "+"
        << "<apply><times/><ci>a</ci><apply><plus/><ci>b</ci><ci></ci></apply></apply>" << "";
    // Numbers typed beside operators are numbers, as a lone one is, under
    // the content option alone and under the ASCII-like set of options.
    const quint32 ascii = products | OPT_MOVE_OUT_ON_LOWER_PRECEDENCE | OPT_DERIVATIVE_SLOT_IN_NUMERATOR
                          | OPT_PRIME_DERIVATIVES | OPT_ARC_AS_INVERSE;
    const struct
    {
        const char *keys;
        const char *mathml;
    } numbers[] = {{"6*7", "<apply><times/><cn>6</cn><cn>7</cn></apply>"},
                   {"6+7", "<apply><plus/><cn>6</cn><cn>7</cn></apply>"},
                   {"12-3", "<apply><minus/><cn>12</cn><cn>3</cn></apply>"},
                   {"2.5*x", "<apply><times/><cn>2.5</cn><ci>x</ci></apply>"},
                   {"x+1", "<apply><plus/><ci>x</ci><cn>1</cn></apply>"}};
    // Function names typed letter by letter: a letter that lengthens the
    // name just converted to another function's name joins it.
    const struct
    {
        const char *keys;
        const char *mathml;
    } names[] = {{"sin", "<apply><sin/><ci></ci></apply>"},
                 {"sinh", "<apply><sinh/><ci></ci></apply>"},
                 {"cosh", "<apply><cosh/><ci></ci></apply>"},
                 {"arcsinh", "<apply><arcsinh/><ci></ci></apply>"},
                 {"arccosh", "<apply><arccosh/><ci></ci></apply>"},
                 {"arctanh", "<apply><arctanh/><ci></ci></apply>"},
                 {"arcsinhx", "<apply><arcsinh/><ci>x</ci></apply>"},
                 {"sinx", "<apply><sin/><ci>x</ci></apply>"}};
    for (const auto &row : names) {
        QTest::newRow(row.keys) << content << "" << "" << row.keys << row.mathml << "";
        QTest::newRow(qPrintable(QStringLiteral("%1 ascii-like").arg(QLatin1String(row.keys))))
            << ascii << "" << "" << row.keys << row.mathml << "";
    }
    for (const auto &row : numbers) {
        QTest::newRow(qPrintable(QStringLiteral("%1 content").arg(QLatin1String(row.keys))))
            << content << "" << "" << row.keys << row.mathml << "";
        QTest::newRow(qPrintable(QStringLiteral("%1 ascii-like").arg(QLatin1String(row.keys))))
            << ascii << "" << "" << row.keys << row.mathml << "";
    }
}

void TestEqContentTyping::typing()
{
    QFETCH(quint32, options);
    QFETCH(QString, doc);
    QFETCH(QString, place);
    QFETCH(QString, keys);
    const OptionWordScope scope(options);
    CRootNode root;
    QVERIFY(start(root, doc, place));
    press(root, keys);
    qDebug().noquote() << notation(&root) << placeOf(root, root.caret);
    QTEST(mathMLOnOneLine(root), "mathml");
    QFETCH(QString, caret);
    if (!caret.isEmpty())
        QCOMPARE(placeOf(root, root.caret), caret);
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
}

void TestEqContentTyping::nonLetterBetweenLetters()
{
    // "x,y" typed as one token is no product: nothing changes.
    const OptionWordScope scope(OPT_CONTENT_INPUT | OPT_INSERT_TIMES_AND_POWER);
    CRootNode root;
    QVERIFY(build(root, QStringLiteral("x,y")));
    root.caret = placeAt(root, QStringLiteral("0:1"));
    root.rebuildContentTyping();
    const QString was = notation(&root);
    QString name, code;
    QCOMPARE(contentTyping(QLatin1Char('y'), root.caret, root.selection, name, code, root.contentTyping(), true,
                           NodePosition(), nullptr),
             -1);
    QCOMPARE(notation(&root), was);
    QVERIFY(name.isEmpty());
}

void TestEqContentTyping::harvestingLeavesTheDocument()
{
    CountingOwner owner;
    CRootNode root(&owner);
    QVERIFY(build(root, QStringLiteral("<math><apply><plus/><ci>a</ci><ci>b</ci></apply></math>")));
    root.caret = placeAt(root, QStringLiteral("0:1"));
    const QByteArray before = streamOf(root);
    ContentTypingTables *tables = root.rebuildContentTyping();
    QVERIFY(tables);
    QCOMPARE(streamOf(root), before);
    QCOMPARE(owner.runs, 0);
    // The operators the typing needs are there, with their meaning.
    for (const char *text : {"+", "-", "=", "sin", "\u25AE"}) {
        CPlaneText *token = tables->dictionaryToken(QString::fromUtf8(text));
        QVERIFY2(token, text);
        QVERIFY2(token->hasFlag(0x1000), text);
    }
    QVERIFY(tables->typedOperatorToken(QStringLiteral("!=")));
    QVERIFY(tables->typedOperatorToken(QStringLiteral(">=")));
    QCOMPARE(tables->dictionaryToken(QStringLiteral("+"))->content.contentFlagA, qint8(6));
    QVERIFY(!tables->dictionaryToken(QStringLiteral("no such")));
}

void TestEqContentTyping::typedRunsAreEscaped()
{
    // A typed run placed into a number stays text: "<" is escaped.
    const OptionWordScope scope(OPT_CONTENT_INPUT | OPT_INSERT_TIMES_AND_POWER);
    CRootNode root;
    QVERIFY(build(root, QStringLiteral("x<2")));
    root.caret = placeAt(root, QStringLiteral("0:1"));
    root.rebuildContentTyping();
    QString name, code;
    QCOMPARE(contentTyping(QLatin1Char('2'), root.caret, root.selection, name, code, root.contentTyping(), true,
                           NodePosition(), nullptr),
             int(ContentMathML));
    QCOMPARE(name, QStringLiteral("@cm_mathml_code"));
    QCOMPARE(code, QStringLiteral("<math display='block'><apply><times/><ci>x</ci><cn>&lt;2</cn></apply></math>"));
    CRootNode other;
    QCOMPARE(other.insertMathMLText(QStringLiteral("test"), code, 0), 0);
    QVERIFY(mathMLOnOneLine(other).contains(QLatin1String("&lt;2")));
}

void TestEqContentTyping::contentDeletion_data()
{
    keyTableColumns();

    QTest::newRow("backspace after an operator") << "@cm_plus2" << "0.0.0.0:2" << "\u232B"
                                                 << "<apply><nop/><ci></ci><ci></ci></apply>"
                                                 << "{{_} \u25AE:8 {_}}" << "0.0.0.0.2.0.0:0";
    QTest::newRow("delete before an operator") << "@cm_plus2" << "0.0.0.0:1" << "\u2326"
                                               << "<apply><nop/><ci></ci><ci></ci></apply>"
                                               << "{{_} \u25AE:8 {_}}" << "0.0.0.0.0.0.0:0";
    QTest::newRow("the placeholder filled again") << "@cm_plus2" << "0.0.0.0:2" << "\u232B-"
                                                  << "<apply><minus/><ci></ci><ci></ci></apply>"
                                                  << "{{_} \u2212:8 {_}}" << "";
    QTest::newRow("backspace dissolves a fraction") << "@cm_divide2" << "0.0.1.0:0" << "\u232B"
                                                    << "<apply><nop/><ci></ci><ci></ci></apply>"
                                                    << "{{_} \u25AE:8 {_}}" << "0.0.0.0:2";
    QTest::newRow("delete dissolves a fraction") << "@cm_divide2" << "0.0.0.0:1" << "\u2326"
                                                 << "<apply><nop/><ci></ci><ci></ci></apply>"
                                                 << "{{_} \u25AE:8 {_}}" << "0.0.0.0:1";
    QTest::newRow("backspace dissolves a power") << "@cm_power2" << "0.0.1.0:0" << "\u232B"
                                                 << "<apply><nop/><ci></ci><ci></ci></apply>"
                                                 << "{{_} \u25AE:8 {_}}" << "0.0.0.0:2";
}

void TestEqContentTyping::contentDeletion()
{
    QFETCH(QString, doc);
    QFETCH(QString, place);
    QFETCH(QString, keys);
    const OptionWordScope scope(OPT_CONTENT_INPUT);
    CRootNode root;
    QVERIFY(start(root, doc, place));
    press(root, keys);
    qDebug().noquote() << notation(&root) << placeOf(root, root.caret);
    QTEST(mathMLOnOneLine(root), "mathml");
    QFETCH(QString, notation);
    QCOMPARE(EqNotation::notation(&root), notation);
    QFETCH(QString, caret);
    if (!caret.isEmpty())
        QCOMPARE(placeOf(root, root.caret), caret);
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
}

void TestEqContentTyping::noPlaceholderWithoutTables()
{
    // Without the content-typing tables the operator stays and nothing is
    // selected; the fraction stays whole.
    CRootNode root;
    QVERIFY(root.insertButton(toolbarButton(QStringLiteral("@cm_plus2")), 1) == 0);
    root.caret = placeAt(root, QStringLiteral("0.0.0.0:2"));
    const QString was = notation(&root);
    QCOMPARE(deleteBackward(root.caret, root.selection, nullptr, nullptr), -1);
    QCOMPARE(notation(&root), was);
    QVERIFY(root.selection.isEmpty());
    CRootNode fraction;
    QVERIFY(fraction.insertButton(toolbarButton(QStringLiteral("@cm_divide2")), 1) == 0);
    fraction.caret = placeAt(fraction, QStringLiteral("0.0.1.0:0"));
    QCOMPARE(deleteBackward(fraction.caret, fraction.selection, nullptr, nullptr), -1);
    QCOMPARE(mathMLOnOneLine(fraction), QStringLiteral("<apply><divide/><ci></ci><ci></ci></apply>"));
}

void TestEqContentTyping::unwrapBrackets_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("mathml");

    // Backspace right after a closing bracket: the first press selects the
    // bracketed operand and takes the brackets away, re-associating.
    QTest::newRow("a times bracketed b plus c")
        << "<math><apply><times/><ci>a</ci><apply><plus/><ci>b</ci><ci>c</ci></apply></apply></math>" << "0.0.0.0:3"
        << 0 << "<apply><plus/><apply><times/><ci>a</ci><ci>b</ci></apply><ci>c</ci></apply>";
    QTest::newRow("a minus bracketed b plus c")
        << "<math><apply><minus/><ci>a</ci><apply><plus/><ci>b</ci><ci>c</ci></apply></apply></math>" << "0.0.0.0:3"
        << 0 << "<apply><plus/><apply><minus/><ci>a</ci><ci>b</ci></apply><ci>c</ci></apply>";
    QTest::newRow("bracketed b plus c times a, Delete")
        << "<math><apply><times/><apply><plus/><ci>b</ci><ci>c</ci></apply><ci>a</ci></apply></math>" << "0.0.0.0:0"
        << 0 << "<apply><plus/><ci>b</ci><apply><times/><ci>c</ci><ci>a</ci></apply></apply>";
    QTest::newRow("no brackets: selected only")
        << "<math><apply><plus/><ci>a</ci><apply><times/><ci>b</ci><ci>c</ci></apply></apply></math>"
        << "0.0.0.0:3" << -1 << "<apply><plus/><ci>a</ci><apply><times/><ci>b</ci><ci>c</ci></apply></apply>";
}

void TestEqContentTyping::unwrapBrackets()
{
    QFETCH(QString, doc);
    QFETCH(QString, place);
    const OptionWordScope scope(OPT_CONTENT_INPUT);
    CRootNode root;
    QVERIFY(start(root, doc, place));
    const bool forward = QByteArray(QTest::currentDataTag()).endsWith("Delete");
    const int result = forward ? root.deleteKey(nullptr) : root.backspaceKey(nullptr);
    qDebug().noquote() << notation(&root) << placeOf(root, root.caret);
    QTEST(result, "first");
    QTEST(mathMLOnOneLine(root), "mathml");
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
    if (result == -1)
        QVERIFY(!root.selection.isEmpty());
}

void TestEqContentTyping::failedUnwrapRestoresTheDocument()
{
    // Brackets around a single operand cannot be re-associated: the
    // document comes back from the private snapshot as it was, the operand
    // selected, and the undo stack is not used.
    const OptionWordScope scope(OPT_CONTENT_INPUT);
    CRootNode root;
    QVERIFY(start(root,
                  QStringLiteral("<math><apply><times/><ci>a</ci><apply><minus/><ci>b</ci></apply></apply></math>"),
                  QStringLiteral("0.0.0.0:3")));
    const QString was = mathMLOnOneLine(root);
    // The operand stands in brackets.
    QVERIFY2(notation(&root).contains(QStringLiteral("{{a} \u00D7:8 {{")), qPrintable(notation(&root)));
    qDebug().noquote() << notation(&root);
    QCOMPARE(root.backspaceKey(nullptr), -1);
    QCOMPARE(mathMLOnOneLine(root), was);
    QVERIFY(!root.selection.isEmpty());
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
}


// Bracket keys against a sum: each step is a place and the keys typed there;
// the marks left, their side, and the document unchanged.
void TestEqContentTyping::bracketMarks_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("marks");
    QTest::addColumn<int>("side");
    QTest::newRow("two openings, one closing") << QStringList{"0:0=((", "0:1=)"} << 1 << 1;
    QTest::newRow("closing first, opening later") << QStringList{"0:1=)", "0:0=("} << 0 << -1;
    QTest::newRow("same side keeps stacking") << QStringList{"0:1=)", "0:1=)"} << 2 << 0;
    QTest::newRow("an empty pair closes nothing") << QStringList{"0:0=(", "0:0=)"} << 0 << -1;
}

void TestEqContentTyping::bracketMarks()
{
    QFETCH(QStringList, steps);
    const OptionWordScope scope(OPT_CONTENT_INPUT);
    CRootNode root;
    QVERIFY(start(root, QStringLiteral("<math><apply><plus/><ci>a</ci><ci>b</ci></apply></math>"), QString()));
    const QString was = mathMLOnOneLine(root);
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char('='));
        root.caret = placeAt(root, parts.at(0));
        QVERIFY(root.caret.node);
        press(root, parts.at(1));
    }
    QTEST(root.markers.count(), "marks");
    QTEST(int(root.markSide), "side");
    // The brackets were never typed as characters.
    QCOMPARE(mathMLOnOneLine(root), was);
    int flags = 0;
    for (const CNodeMarkerEntry &e : qAsConst(root.markers.entries))
        flags += e.node->findKeyFlag(e.position, root.markSide) > 0 ? 1 : 0;
    QCOMPARE(flags, root.markers.count());
    if (root.markers.isEmpty()) {
        QCOMPARE(root.lineAt(0)->findKeyFlag(0, 1), 0);
        QCOMPARE(root.lineAt(0)->findKeyFlag(1, 0), 0);
    }
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
}

// A mark in a token that is deleted afterwards is dropped at the next bracket
// key, which then starts a fresh list of its own side.
void TestEqContentTyping::markOfADeletedToken()
{
    CRootNode root;
    QVERIFY(start(root, QStringLiteral("xy"), QString()));
    const OptionWordScope scope(OPT_CONTENT_INPUT);
    root.caret = placeAt(root, QStringLiteral("0.0:1"));
    QCOMPARE(root.caret.node->nodeType, int(NODE_TOKEN));
    QCOMPARE(root.handleBracketKey(QLatin1Char('(')), 0);
    QCOMPARE(root.markers.count(), 1);
    QCOMPARE(int(root.markSide), 1);
    QCOMPARE(root.selectAll(), 0);
    QCOMPARE(deleteForward(root.caret, root.selection, nullptr, nullptr), 0);
    QCOMPARE(root.handleBracketKey(QLatin1Char(')')), 0);
    QCOMPARE(root.markers.count(), 1);
    QCOMPARE(int(root.markSide), 0);
    QVERIFY(root.markers.entries.at(0).node != nullptr);
    QVERIFY(root.containsNode(root.markers.entries.at(0).node));
    // Other characters are not bracket keys.
    QCOMPARE(root.handleBracketKey(QLatin1Char('x')), -1);
}

// Escape takes the marks away only in content input.
void TestEqContentTyping::escapeWithTheOptionOff()
{
    CRootNode root;
    {
        const OptionWordScope on(OPT_CONTENT_INPUT);
        press(root, QStringLiteral("(("));
        QCOMPARE(root.markers.count(), 2);
    }
    CNode *line = root.lineAt(0);
    {
        const OptionWordScope off(0);
        QCOMPARE(root.cancelBracketMarks(), 0);
        QCOMPARE(root.markers.count(), 2);
        QCOMPARE(int(root.markSide), 1);
        QCOMPARE(line->findKeyFlag(0, 1), 2);
    }
    const OptionWordScope on(OPT_CONTENT_INPUT);
    QCOMPARE(root.cancelBracketMarks(), 0);
    QCOMPARE(root.markers.count(), 0);
    QCOMPARE(int(root.markSide), -1);
    QCOMPARE(line->findKeyFlag(0, 1), 0);
    QVERIFY(root.markForSide(1).isNull());
}

namespace {

// The line place just before (or after) the operand that shows text.
NodePosition besideOperand(CRootNode &root, const QString &text, bool after)
{
    CNode *token = findTokenWithText(&root, text);
    CNode *f = token ? token->enclosingFormula(false) : nullptr;
    if (!f)
        return NodePosition();
    f = CFormulaNode::outermostSoleContent(f, nullptr);
    CParentNode *line = f->parentNode();
    return NodePosition{line, line->indexOf(f) + (after ? 1 : 0)};
}

} // namespace

// A pair of marks around operands of different applications closes into a
// group: the operator tree turns so that the bracketed operands form one
// application, in either order of typing.
void TestEqContentTyping::bracketsTurnTheTree_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("closingFirst");
    QTest::addColumn<quint32>("options");
    QTest::addColumn<QString>("mathml");
    const QString product = "<math><apply><plus/><apply><times/><ci>a</ci><ci>b</ci></apply><ci>c</ci></apply></math>";
    const QString turned = "<apply><times/><ci>a</ci><apply><plus/><ci>b</ci><ci>c</ci></apply></apply>";
    QTest::newRow("( b + c )") << product << "b" << "c" << false << OPT_CONTENT_INPUT << turned;
    QTest::newRow(") typed first") << product << "b" << "c" << true << OPT_CONTENT_INPUT << turned;
    QTest::newRow("caret after the group") << product << "b" << "c" << false
                                           << (OPT_CONTENT_INPUT | OPT_ALT_PREFIX_COMPAT) << turned;
    const QString sum = "<math><apply><times/><ci>a</ci><apply><plus/><ci>b</ci><ci>c</ci></apply></apply></math>";
    QTest::newRow("( a * b )") << sum << "a" << "b" << false << OPT_CONTENT_INPUT
                               << "<apply><plus/><apply><times/><ci>a</ci><ci>b</ci></apply><ci>c</ci></apply>";
}

void TestEqContentTyping::bracketsTurnTheTree()
{
    QFETCH(QString, doc);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, closingFirst);
    QFETCH(quint32, options);
    const OptionWordScope scope(options);
    CRootNode root;
    QVERIFY(start(root, doc, QString()));
    for (int k = 0; k < 2; ++k) {
        const bool opening = (k == 0) != closingFirst;
        root.caret = opening ? besideOperand(root, from, false) : besideOperand(root, to, true);
        QVERIFY(root.caret.node);
        press(root, opening ? QStringLiteral("(") : QStringLiteral(")"));
    }
    QTEST(mathMLOnOneLine(root), "mathml");
    QCOMPARE(root.markers.count(), 0);
    QVERIFY(root.isValidPosition(root.caret));
    if (options & OPT_ALT_PREFIX_COMPAT) {
        // Right after the group, in the line where the opening mark stood.
        QCOMPARE(root.caret.node->nodeType, int(NODE_LINE));
        auto *line = static_cast<CParentNode *>(root.caret.node);
        QVERIFY(root.caret.index > 0);
        CNode *group = line->childAt(root.caret.index - 1);
        QVERIFY(findTokenWithText(group, from) && findTokenWithText(group, to));
        QVERIFY(!findTokenWithText(line, QStringLiteral("a")) || !findTokenWithText(group, QStringLiteral("a")));
    }
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
}

// An arc function typed into the argument of an application whose operator
// was deleted: with the inverse-power option the operator becomes the locked
// power form (sin to the power -1) and writes back as the arc function;
// without it, or where the operator does not open a line of its own, the
// operator takes the arc function by name.
void TestEqContentTyping::inverseFunction_data()
{
    keyTableColumns();
    QTest::addColumn<quint32>("options");

    const quint32 inverse = OPT_CONTENT_INPUT | OPT_ARC_AS_INVERSE;
    const quint32 content = OPT_CONTENT_INPUT;
    const QString slot = QStringLiteral("0.0.0.0.1.0.0:0");
    QTest::newRow("arcsin") << "@sin_apply" << "0.0.0.0:1" << "\u232Barcsin" << "<apply><arcsin/><ci></ci></apply>"
                            << "{{sin,\u2212:8 1:4} {_}}" << slot << inverse;
    QTest::newRow("arctan where a unary plus was")
        << "@cm_plus1" << "0.0.0.0:1" << "\u232Barctan" << "<apply><arctan/><ci></ci></apply>"
        << "{{tan,\u2212:8 1:4} {_}}" << slot << inverse;
    // "arccos" would convert on its own; the text is there already, plain.
    QTest::newRow("arccosh") << "@cosh_apply" << "0.0.0.0:1" << "\u232B\u00ABarccos\u00BBh"
                             << "<apply><arccosh/><ci></ci></apply>" << "{{cosh,\u2212:8 1:4} {_}}" << slot << inverse;
    QTest::newRow("arctanh") << "@tanh_apply" << "0.0.0.0:1" << "\u232B\u00ABarctan\u00BBh"
                             << "<apply><arctanh/><ci></ci></apply>" << "{{tanh,\u2212:8 1:4} {_}}" << slot << inverse;
    // Letter by letter: "arccos" converts on its own, and the "h" typed
    // after it turns the power form into the hyperbolic one.
    QTest::newRow("arccosh letter by letter")
        << "@cosh_apply" << "0.0.0.0:1" << "\u232Barccosh" << "<apply><arccosh/><ci></ci></apply>"
        << "{{cosh,\u2212:8 1:4} {_}}" << slot << inverse;
    QTest::newRow("arcsinh letter by letter, then the argument")
        << "@sin_apply" << "0.0.0.0:1" << "\u232Barcsinhx" << "<apply><arcsinh/><ci>x</ci></apply>"
        << "{{sinh,\u2212:8 1:4} {x}}" << "0.0.0.0.1.0.0:1" << inverse;
    QTest::newRow("the argument typed next")
        << "@sin_apply" << "0.0.0.0:1" << "\u232Barcsinx" << "<apply><arcsin/><ci>x</ci></apply>"
        << "{{sin,\u2212:8 1:4} {x}}" << "0.0.0.0.1.0.0:1" << inverse;
    QTest::newRow("option clear") << "@sin_apply" << "0.0.0.0:1" << "\u232Barcsin"
                                  << "<apply><arcsin/><ci></ci></apply>" << "{arcsin:7 {_}}" << slot << content;
    QTest::newRow("operator not first in its line")
        << "@cm_nop2" << "0.0.0.0.2.0.0:0" << "arcsin" << "<apply><arcsin/><ci></ci><ci></ci></apply>"
        << "{{_} arcsin:7 {_}}" << "0.0.0.0.2.0.0:0" << inverse;
    // The same for any function name: the operator is written first.
    QTest::newRow("a function name at an infix place")
        << "@cm_nop2" << "0.0.0.0.2.0.0:0" << "sin" << "<apply><sin/><ci></ci><ci></ci></apply>"
        << "{{_} sin:7 {_}}" << "0.0.0.0.2.0.0:0" << content;
}

void TestEqContentTyping::inverseFunction()
{
    QFETCH(quint32, options);
    QFETCH(QString, doc);
    QFETCH(QString, place);
    QFETCH(QString, keys);
    CRootNode root;
    {
        const OptionWordScope scope(options);
        QVERIFY(start(root, doc, place));
    }
    pressWithOptions(root, keys, options);
    const OptionWordScope scope(options);
    qDebug().noquote() << notation(&root) << placeOf(root, root.caret);
    QTEST(mathMLOnOneLine(root), "mathml");
    QTEST(notation(&root), "notation");
    QFETCH(QString, caret);
    if (!caret.isEmpty())
        QCOMPARE(placeOf(root, root.caret), caret);
    QVERIFY(root.selection.isEmpty());
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
    // Written back and read again: the same MathML.
    CRootNode again;
    QCOMPARE(again.insertMathMLText(QStringLiteral("test"), root.getMathML(), 0), 0);
    QCOMPARE(mathMLOnOneLine(again), mathMLOnOneLine(root));
}

// The typed power form is locked and named as the reader makes it from the
// arc function's element: "sin" and "-1" can be neither edited nor moved.
void TestEqContentTyping::typedInverseIsTheReadForm()
{
    const OptionWordScope scope(OPT_CONTENT_INPUT | OPT_ARC_AS_INVERSE);
    CRootNode typed;
    QVERIFY(start(typed, QStringLiteral("@sin_apply"), QStringLiteral("0.0.0.0:1")));
    press(typed, QStringLiteral("\u232Barcsin"));
    CRootNode read;
    QVERIFY(start(read, QStringLiteral("<math><apply><arcsin/><ci></ci></apply></math>"), QString()));
    CFormulaNode *x = contentFormulaNamed(&typed, QStringLiteral("arcsin"));
    CFormulaNode *y = contentFormulaNamed(&read, QStringLiteral("arcsin"));
    QVERIFY(x && y);
    QCOMPARE(lockDescription(x), lockDescription(y));
    QVERIFY(x->hasFlag(0x1000));
    QVERIFY(!x->hasFlag(0x800) && !x->hasFlag(0x200000));
    QCOMPARE(int(x->content.contentKind), 6);
    QCOMPARE(x->content.extraText, QStringLiteral("msup"));
    // The application took the operator's precedence.
    auto *apply = static_cast<CFormulaNode *>(x->parent->parent->parent);
    QCOMPARE(apply->content.elementName, QStringLiteral("apply"));
    const CPlaneText *arcsin = typed.contentTyping()->dictionaryToken(QStringLiteral("arcsin"));
    QCOMPARE(apply->content.contentFlagA, arcsin->content.contentFlagA);
}

// The conversion is one undo step: undo gives back the typed text, redo the
// power form again.
void TestEqContentTyping::inverseFunctionUndo()
{
    const OptionWordScope scope(OPT_CONTENT_INPUT | OPT_ARC_AS_INVERSE);
    CEquantoDoc doc;
    CRootNode &root = *doc.root();
    QVERIFY(start(root, QStringLiteral("@sin_apply"), QStringLiteral("0.0.0.0:1")));
    CUndoRedo *undo = doc.undoStack();
    undo->reset();
    press(root, QStringLiteral("\u232Barcsi"), undo);
    // The deferred snapshot of the typing so far.
    undo->takeSnapshot(true);
    const QString typedText = mathMLOnOneLine(root);
    QCOMPARE(typedText, QStringLiteral("<apply><nop/><ci>arcsi</ci></apply>"));
    const int before = undo->undoCount();
    press(root, QStringLiteral("n"), undo);
    QCOMPARE(undo->undoCount(), before + 1);
    const QString converted = QStringLiteral("<apply><arcsin/><ci></ci></apply>");
    QCOMPARE(mathMLOnOneLine(root), converted);
    // The document-changed step records the new state.
    undo->takeSnapshot(true);
    undo->undo();
    QCOMPARE(mathMLOnOneLine(root), QStringLiteral("<apply><nop/><ci>arcsin</ci></apply>"));
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
    undo->undo();
    QCOMPARE(mathMLOnOneLine(root), typedText);
    undo->redo();
    undo->redo();
    QCOMPARE(mathMLOnOneLine(root), converted);
    QCOMPARE(notation(&root), QStringLiteral("{{sin,\u2212:8 1:4} {_}}"));
    QVERIFY2(documentSound(root, why), qPrintable(why));
}

// The operator tokens do not depend on the option word at harvest time: an
// arc function is its own operator token, with its element, also under the
// inverse-power option.
void TestEqContentTyping::harvestIgnoresTheArcOption()
{
    const OptionWordScope scope(OPT_CONTENT_INPUT | OPT_ARC_AS_INVERSE);
    const std::unique_ptr<ContentTypingTables> tables = ContentTypingTables::build();
    for (const char *name : {"arcsin", "arccosh", "arctanh"}) {
        CPlaneText *token = tables->dictionaryToken(QLatin1String(name));
        QVERIFY2(token, name);
        QCOMPARE(token->text, QLatin1String(name));
        QCOMPARE(token->content.elementName, QLatin1String(name));
    }
    QVERIFY(globalsStorage().optionSet(OPT_ARC_AS_INVERSE));
}

QTEST_MAIN(TestEqContentTyping)
#include "tst_eqcontenttyping.moc"
