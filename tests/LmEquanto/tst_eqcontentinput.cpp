// Content buttons and their questions: what each answer writes into a
// template, what a cancel leaves, that the shared buttons stay as read, that
// every template button goes in and reads back alike, and that the embedded
// editor asks through the board's dialog point.
#include <QtTest>

#include "AST_TXML.h"
#include "CEquantoDoc.h"
#include "CFormulaNode.h"
#include "CMmlDialogs.h"
#include "CRootNode.h"
#include "EqContentInput.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EquantoEditWidget.h"
#include "FBtnModel.h"
#include "eq_dialog_helpers.h"
#include "eq_edit_notation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QSpinBox>

#include <functional>
#include <memory>

using namespace EqNotation;

namespace {

const QString buttonContents = QStringLiteral("Tolvarine Toolbar MathML Button Contents");

// What a scripted user answers: a text (type, operator), a second text
// (occurrence), two numbers (base, count, rows; columns) and a check box;
// accept false presses Cancel.
struct Answer
{
    // On a list that takes no free text, setCurrentText() picks the matching entry and changes
    // nothing when there is no match. A text that a box does not offer therefore leaves its
    // default in place.
    QString text;
    QString text2;
    int number = 0;
    int number2 = 0;
    bool check = false;
    bool accept = true;
    // Written by the call below and kept afterwards, so a test can tell which question came up. It
    // stays empty when no dialog was opened.
    QString asked;

    // Fills the fields directly and returns a result without running the dialog, so no event loop
    // is needed. The fields are filled even when the answer is a cancel, so such a test also shows
    // that the values in a rejected dialog are ignored.
    int operator()(QDialog *dialog)
    {
        if (auto *ci = dynamic_cast<CMmlCiDlg *>(dialog)) {
            asked = QStringLiteral("ci");
            ci->typeBox()->setCurrentText(text);
        } else if (auto *cn = dynamic_cast<CMmlCnDlg *>(dialog)) {
            asked = QStringLiteral("cn");
            cn->typeBox()->setCurrentText(text);
            cn->baseBox()->setValue(number);
        } else if (auto *declare = dynamic_cast<CMmlDeclareDlg *>(dialog)) {
            asked = QStringLiteral("declare");
            declare->typeBox()->setCurrentText(text);
            declare->occurrenceBox()->setCurrentText(text2);
            declare->argumentsBox()->setValue(number);
            declare->slotBox()->setChecked(check);
        } else if (auto *qualifier = dynamic_cast<CMmlQualifierDlg *>(dialog)) {
            // The title goes into the record as well, because one dialog class serves several
            // questions and only the title tells them apart.
            asked = QStringLiteral("qualifier ") + dialog->windowTitle();
            qualifier->operatorBox()->setCurrentText(text);
            qualifier->countBox()->setValue(number);
        } else if (auto *selector = dynamic_cast<QMmlSelectorDlg *>(dialog)) {
            asked = QStringLiteral("selector ") + dialog->windowTitle();
            selector->argumentsBox()->setValue(number);
        } else if (auto *table = dynamic_cast<CMmlTableDlg *>(dialog)) {
            asked = QStringLiteral("table");
            table->rowsBox()->setValue(number);
            table->columnsBox()->setValue(number2);
        } else {
            // A dialog of another class counts as cancelled whatever accept says, and "other" then
            // shows up when the test compares the record.
            asked = QStringLiteral("other");
            return QDialog::Rejected;
        }
        return accept ? QDialog::Accepted : QDialog::Rejected;
    }
};

// Stands in for the widget that owns a document: the document's questions arrive at execDialog().
// It has to outlive the document that points to it, so the tests declare it before the CRootNode.
class FakeOwner : public QEquantoBaseWidget
{
public:
    int execDialog(QDialog *dialog) override
    {
        // Counts the dialogs opened, which lets a test tell an insertion without questions from
        // one whose answers changed the template.
        ++runs;
        return answer(dialog);
    }
    int runs = 0;
    Answer answer;
};

// An XML tree as one compact line: elements with their attributes in order,
// text as it stands.
QString compact(const AST_TXML_Node *node)
{
    // A missing node gives an empty text, so the function can be called on an optional part
    // without a check.
    if (!node)
        return QString();
    // Trimming removes the white space around a text, so the layout of the source does not affect
    // the comparison.
    if (node->kind == AST_TXML_Node::KindValue)
        return static_cast<const AST_TXML_Value *>(node)->value.trimmed();
    if (node->kind == AST_TXML_Node::KindCompound) {
        auto *list = static_cast<const AST_TXML_Compound *>(node);
        QString out;
        for (int i = 0; i < list->count(); ++i)
            out += compact(list->item(i));
        return out;
    }
    // Kinds other than text, list and element add nothing to the line.
    if (node->kind != AST_TXML_Node::KindTag)
        return QString();
    auto *tag = static_cast<const AST_TXML_Tag *>(node);
    QString out = QLatin1Char('<') + tag->localName;
    // The attributes keep the order of the tree, so the expected texts must name them in the order
    // in which they are written, such as type, nargs, occurrence for a declaration.
    if (tag->attributes) {
        for (int i = 0; i < tag->attributes->count(); ++i) {
            auto *a = static_cast<AST_TXML_Attribute *>(tag->attributes->item(i));
            out += QStringLiteral(" %1='%2'").arg(a->name, a->getStringValue());
        }
    }
    // An element with no content is closed in short form. A number 12 with base 16 gives <cn
    // base='16'>12</cn>, while an empty separator gives <sep/>.
    const QString inner = tag->children ? compact(tag->children) : QString();
    if (inner.isEmpty())
        return out + QStringLiteral("/>");
    return out + QLatin1Char('>') + inner + QStringLiteral("</") + tag->localName + QLatin1Char('>');
}

// Puts "x" into every empty slot of the formulas of a document.
void fillEmptySlots(CNode *node)
{
    // Tokens have to leave here, before the cast to CParentNode that the rest of the function
    // relies on.
    if (node->nodeType == NODE_TOKEN)
        return;
    auto *parent = static_cast<CParentNode *>(node);
    // Goes down before it looks at this node's own slots, so the "x" put in below is not walked
    // again.
    for (CNode *child : parent->children())
        fillEmptySlots(child);
    // Only the direct children of a formula count as slots. An empty line of the document itself
    // is left empty.
    if (node->nodeType != NODE_FORMULA)
        return;
    for (CNode *slot : parent->children()) {
        auto *frame = static_cast<CParentNode *>(slot);
        // A slot is empty when its frame has exactly one child and that child holds nothing. A
        // frame with several children, or one that already holds something, is left alone.
        if (slot->nodeType == NODE_FRAME && frame->childCount() == 1
            && static_cast<CParentNode *>(frame->children().first())->childCount() == 0)
            EqNotation::fill(*static_cast<CFrameNode *>(slot), QStringLiteral("x"));
    }
}

// The MathML of a document, without the line ends that differ by platform.
QString mathmlOf(CRootNode &root)
{
    // Works on the returned text, not on the document. The tests compare such texts character by
    // character, so a stray carriage return would look like a difference.
    return root.getMathML().remove(QLatin1Char('\r'));
}

// The toolbars whose buttons are MathML templates.
bool isTemplateToolbar(const FBtnToolbar &toolbar)
{
    // Built once and kept, since the walks below ask this for each toolbar. A toolbar outside the
    // "Content" group counts only if its id is listed here.
    static const QStringList ids = {QStringLiteral("@t@Hidden@"), QStringLiteral("@t@Derivative@"),
                                    QStringLiteral("@t@Sum@"), QStringLiteral("@t@Integral@"),
                                    QStringLiteral("@t@Products@")};
    return ids.contains(toolbar.id) || toolbar.group == QLatin1String("Content");
}

// The buttons those toolbars insert: their templates, and the text buttons
// of the content toolbars (symbols that content input reads as elements).
bool isWalkedButton(const FBtnToolbar &toolbar, const FXmlBtn &button)
{
    // Looks at the toolbar only for text buttons; a template button passes in any toolbar. The
    // callers therefore combine this with isTemplateToolbar(), and the two walks split the buttons
    // between them by that pair of conditions.
    return button.kind == FBtn::KindTemplate
           || (button.kind == FBtn::KindText && toolbar.group == QLatin1String("Content"));
}

// The element names of a MathML text with how often each occurs, the "math"
// element left out: what a template holds, whatever the order of its
// qualifiers and the spelling of its characters.
QMap<QString, int> elementCounts(const QString &mathml)
{
    QMap<QString, int> counts;
    // Matches opening and self-closing tags only, since a closing tag has a slash after the
    // bracket. An apply element holding <plus/> and two ci elements gives apply 1, plus 1, ci 2.
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z][A-Za-z0-9-]*)"));
    auto it = tag.globalMatch(mathml);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        // With "math" left out, a document that holds nothing but its outer element gives an empty
        // map, which the presentation walk uses to detect that nothing was written.
        if (name != QLatin1String("math"))
            ++counts[name];
    }
    return counts;
}

} // namespace

class TestEqContentInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void questions_data();
    void questions();
    void withoutOwnerNothingIsAsked();
    void answersStayWithTheInsertion();
    void everyTemplateButtonReadsBack();
    void everyPresentationButtonWritesMathML();
    void contactSheet();
    void embeddedEditorAsks();
};

// Qt Test runs this first and skips the other tests if it fails. They look buttons up in the
// loaded library, so one known button is checked here instead of letting each test fail for the
// same reason.
void TestEqContentInput::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(toolbarButton(QStringLiteral("@cm_eq_ask")));
}

void TestEqContentInput::questions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("number2");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("after");

    // The names of the values a button asks for. They become the button's parameters in the test:
    // one gives a single count, both give the table dialog its two sizes.
    const QStringList rows{QStringLiteral("rows")};
    const QStringList both{QStringLiteral("rows"), QStringLiteral("columns")};
    const QString eq = QStringLiteral("<math><apply><eq/><ci>a</ci><ci>b</ci></apply></math>");
    // Further operands are copies of the last one: the tree has two, the answer is 3, so one more
    // b is added. An answer of 2 matches what is there and changes nothing.
    QTest::newRow("equals answered 3") << "@cm_eq_ask" << rows << eq << "" << "" << 3 << 0 << false << 0
                                       << "selector Arguments of the 'equals' operator"
                                       << "<math><apply><eq/><ci>a</ci><ci>b</ci><ci>b</ci></apply></math>";
    QTest::newRow("equals answered 2 adds nothing")
        << "@cm_eq_ask" << rows << eq << "" << "" << 2 << 0 << false << 0
        << "selector Arguments of the 'equals' operator" << eq;
    // The element that is repeated is the bound variable, not the last child: the copy goes
    // directly after the existing one and before the body p.
    QTest::newRow("forall answered 2")
        << "@cm_forall_bvar_ask" << rows
        << "<math><apply><forall/><bvar><ci>x</ci></bvar><ci>p</ci></apply></math>" << "" << "" << 2 << 0 << false
        << 0 << "selector Number of bound variables in the 'forall' operator"
        << "<math><apply><forall/><bvar><ci>x</ci></bvar><bvar><ci>x</ci></bvar><ci>p</ci></apply></math>";
    QTest::newRow("set with a condition answered 3")
        << "@cm_set_bvar_ask" << rows
        << "<math><set><bvar><ci>x</ci></bvar><condition><ci>c</ci></condition><ci>x</ci></set></math>" << ""
        << "" << 3 << 0 << false << 0 << "selector Number of bound variables in the 'set' constructor"
        << "<math><set><bvar><ci>x</ci></bvar><bvar><ci>x</ci></bvar><bvar><ci>x</ci></bvar>"
           "<condition><ci>c</ci></condition><ci>x</ci></set></math>";
    // Copies have to stay in front of otherwise, so the new piece follows the existing piece and
    // is not appended at the end.
    QTest::newRow("pieces go before otherwise")
        << "@piecewise1_ask_1" << rows
        << "<math><piecewise><piece><ci>a</ci><ci>b</ci></piece><otherwise><ci>c</ci></otherwise></piecewise></math>"
        << "" << "" << 2 << 0 << false << 0 << "selector Number of pieces in the 'piecewise' declaration"
        << "<math><piecewise><piece><ci>a</ci><ci>b</ci></piece><piece><ci>a</ci><ci>b</ci></piece>"
           "<otherwise><ci>c</ci></otherwise></piecewise></math>";
    // A negative number makes the test press Cancel. The call then answers -1 and the tree must be
    // exactly what it was.
    QTest::newRow("count cancelled") << "@cm_eq_ask" << rows << eq << "" << "" << -1 << 0 << false << -1
                                     << "selector Arguments of the 'equals' operator" << eq;
    QTest::newRow("number base 10 changes nothing")
        << "@cn_input" << QStringList() << "<math><cn>12</cn></math>" << "<none>" << "" << 10 << 0 << false << 0
        << "cn" << "<math><cn>12</cn></math>";
    QTest::newRow("number base 16") << "@cn_input" << QStringList() << "<math><cn>12</cn></math>" << "<none>" << ""
                                    << 16 << 0 << false << 0 << "cn" << "<math><cn base='16'>12</cn></math>";
    // A complex type needs two parts in the number, so besides the type attribute a <sep/> is
    // added after the existing text.
    QTest::newRow("complex number gets its separator")
        << "@cn_input" << QStringList() << "<math><cn>1</cn></math>" << "complex-cartesian" << "" << 10 << 0 << false
        << 0 << "cn" << "<math><cn type='complex-cartesian'>1<sep/></cn></math>";
    // The element already carries a type, so neither the answered type "integer" nor the base 2 is
    // written.
    QTest::newRow("typed number keeps its own attributes")
        << "@cn_input" << QStringList() << "<math><cn type='real'>1</cn></math>" << "integer" << "" << 2 << 0
        << false << 0 << "cn" << "<math><cn type='real'>1</cn></math>";
    QTest::newRow("identifier type") << "@ci_input" << QStringList() << "<math><ci>v</ci></math>" << "vector" << ""
                                     << 0 << 0 << false << 0 << "ci" << "<math><ci type='vector'>v</ci></math>";
    QTest::newRow("identifier without type") << "@ci_input" << QStringList() << "<math><ci>v</ci></math>" << ""
                                             << "" << 0 << 0 << false << 0 << "ci" << "<math><ci>v</ci></math>";
    QTest::newRow("declaration, no occurrence, no arguments")
        << "@declare_ask" << QStringList() << "<math><declare><ci>f</ci><ci>g</ci></declare></math>" << "fn"
        << "<none>" << 0 << 0 << false << 0 << "declare"
        << "<math><declare type='fn'><ci>f</ci><ci>g</ci></declare></math>";
    // The ticked slot box adds one more child, a copy of the last one, g. The 2 goes into nargs
    // and has no effect on the number of children.
    QTest::newRow("declaration with everything")
        << "@declare_ask" << QStringList() << "<math><declare><ci>f</ci><ci>g</ci></declare></math>" << "fn"
        << "prefix" << 2 << 0 << true << 0 << "declare"
        << "<math><declare type='fn' nargs='2' occurrence='prefix'><ci>f</ci><ci>g</ci><ci>g</ci></declare></math>";
    QTest::newRow("declaration cancelled")
        << "@declare_ask" << QStringList() << "<math><declare><ci>f</ci></declare></math>" << "fn" << "" << -1 << 0
        << false << -1 << "declare" << "<math><declare><ci>f</ci></declare></math>";
    // The chosen operator goes in front of the bound variable. This button does not ask for a
    // count, so the 3 set in the dialog has no effect and one bvar remains.
    QTest::newRow("qualifier without count")
        << "@cm_qualifier_q1_ask" << QStringList()
        << "<math><apply><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit><ci>a</ci></apply></math>" << "sum"
        << "" << 3 << 0 << false << 0 << "qualifier Operator with limits"
        << "<math><apply><sum/><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit><ci>a</ci></apply></math>";
    // Here the count applies: the answer 2 doubles the bvar, and the condition stays behind both.
    QTest::newRow("qualifier with count")
        << "@cm_qualifier_q4_ask" << QStringList()
        << "<math><apply><bvar><ci>i</ci></bvar><condition><ci>c</ci></condition><ci>a</ci></apply></math>" << "int"
        << "" << 2 << 0 << false << 0 << "qualifier Operator under a condition in several variables"
        << "<math><apply><int/><bvar><ci>i</ci></bvar><bvar><ci>i</ci></bvar><condition><ci>c</ci></condition>"
           "<ci>a</ci></apply></math>";
    // The single cell is copied to fill both sizes: three rows of two cells make six copies of m
    // in all.
    QTest::newRow("matrix 3 x 2") << "@cm_matrix_ask" << both
                                  << "<math><matrix><matrixrow><ci>m</ci></matrixrow></matrix></math>" << "" << ""
                                  << 3 << 2 << false << 0 << "table"
                                  << "<math><matrix><matrixrow><ci>m</ci><ci>m</ci></matrixrow>"
                                     "<matrixrow><ci>m</ci><ci>m</ci></matrixrow>"
                                     "<matrixrow><ci>m</ci><ci>m</ci></matrixrow></matrix></math>";
    QTest::newRow("vector of 3") << "@cm_vector_ask" << rows << "<math><vector><ci>v</ci></vector></math>" << ""
                                 << "" << 3 << 0 << false << 0 << "table"
                                 << "<math><vector><ci>v</ci><ci>v</ci><ci>v</ci></vector></math>";
    // Without parameters, and with an id that calls for no dialog, the call succeeds, records no
    // question and returns the tree untouched.
    QTest::newRow("no question") << "@cm_plus2" << QStringList() << eq << "" << "" << 0 << 0 << false << 0 << ""
                                 << eq;
}

void TestEqContentInput::questions()
{
    QFETCH(QString, id);
    QFETCH(QStringList, questions);
    QFETCH(QString, tree);
    QFETCH(int, number);
    FakeOwner owner;
    QFETCH(QString, text);
    QFETCH(QString, text2);
    owner.answer.text = text;
    owner.answer.text2 = text2;
    owner.answer.number = number;
    // The tables need no column for Cancel: a number below 0 stands for it, and 0 is still an
    // accepted answer.
    owner.answer.accept = number >= 0;
    QFETCH(int, number2);
    owner.answer.number2 = number2;
    QFETCH(bool, check);
    owner.answer.check = check;
    CRootNode root(&owner);
    // The button is put together by hand, so a row depends on its own tree and parameters and not
    // on the template in the library.
    FXmlBtn button;
    button.kind = FBtn::KindTemplate;
    button.id = id;
    button.name = QTest::currentDataTag();
    // The qualifier dialogs take their title from the button's name, so these rows need the
    // library's name. The other buttons carry the row's name, which must not turn up in the
    // recorded question.
    if (id.startsWith(QLatin1String("@cm_qualifier")))
        button.name = toolbarButton(id)->name;
    button.parameters = questions;
    std::unique_ptr<AST_TXML_Compound> parsed(parseMathMLText(QStringLiteral("test"), tree));
    QVERIFY(parsed);
    // The answers are worked into the parsed tree itself, so the tree has to be written out after
    // this call. QTEST compares with the column named in its second argument.
    QTEST(askContentInput(&root, button, parsed.get()), "result");
    QTEST(owner.answer.asked, "asked");
    QTEST(compact(parsed.get()), "after");
}

void TestEqContentInput::withoutOwnerNothingIsAsked()
{
    // A document nobody shows cannot ask: the button that asks stays out,
    // one that asks nothing goes in.
    CRootNode root;
    // insertButton() answers 0 when the button went in and -1 when it did not. Without an owner
    // there is nobody to show the dialog, so both asking buttons are refused and the notation
    // stays at one empty slot.
    QCOMPARE(root.insertButton(toolbarButton(QStringLiteral("@cm_eq_ask")), 1), -1);
    QCOMPARE(root.insertButton(toolbarButton(QStringLiteral("@cm_qualifier_q2_ask")), 1), -1);
    QCOMPARE(notation(&root), QStringLiteral("_"));
    QCOMPARE(root.insertButton(toolbarButton(QStringLiteral("@cm_plus2")), 1), 0);
    QCOMPARE(notation(&root), QStringLiteral("{{_} +:8 {_}}"));
}

void TestEqContentInput::answersStayWithTheInsertion()
{
    const FXmlBtn *shared = toolbarButton(QStringLiteral("@cm_eq_ask"));
    QVERIFY(shared);
    // A full copy taken before the insertion; comparing against the pointer alone would compare
    // the button with itself.
    const FXmlBtn before = *shared;
    FakeOwner owner;
    owner.answer.number = 3;
    CRootNode root(&owner);
    QCOMPARE(root.insertButton(shared, 1), 0);
    // One insertion asks once. The answer 3 then shows as three empty slots joined by two equals
    // signs.
    QCOMPARE(owner.runs, 1);
    QCOMPARE(notation(&root), QStringLiteral("{{_} =:8 {_} =:8 {_}}"));
    QVERIFY(*shared == before);
    // These two fields are what an answered count could change, so they are compared by name as
    // well and a failure points at the one concerned.
    QCOMPARE(shared->rows, before.rows);
    QCOMPARE(shared->templateText, before.templateText);

    // A matrix answered 3 x 2 writes its sizes into the insertion's copy only.
    const FXmlBtn *matrix = toolbarButton(QStringLiteral("@cm_matrix_ask"));
    QVERIFY(matrix);
    const FXmlBtn matrixBefore = *matrix;
    owner.answer.number = 3;
    owner.answer.number2 = 2;
    // A second document keeps the equals formula in the first one untouched, which the cancel
    // check further down compares.
    CRootNode other(&owner);
    QCOMPARE(other.insertButton(matrix, 1), 0);
    QCOMPARE(mathmlOf(other).count(QStringLiteral("<matrixrow>")), 3);
    QVERIFY(*matrix == matrixBefore);

    // Cancelled: nothing goes in, the document stays as it was.
    owner.answer.accept = false;
    // Taken after the successful insertion, so the comparison covers a document with content and
    // not just an empty one.
    const QString was = mathmlOf(root);
    QCOMPARE(root.insertButton(shared, 1), -1);
    QCOMPARE(mathmlOf(root), was);
    QString why;
    QVERIFY2(documentSound(root, why), qPrintable(why));
}

void TestEqContentInput::everyTemplateButtonReadsBack()
{
    // Every template button, and every text button of a content toolbar, goes
    // into an empty document (questions answered with their smallest
    // values), is written, read again and written alike.
    // Every button is tried; the faults are listed together.
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    int checked = 0;
    QStringList faults;
    for (int t = 0; t < set->size(); ++t) {
        const FBtnToolbar &toolbar = set->at(t);
        if (!isTemplateToolbar(toolbar))
            continue;
        for (const FXmlBtn &button : toolbar) {
            if (!isWalkedButton(toolbar, button))
                continue;
            // A new owner and a new document for each button: the count of questions starts at 0,
            // and nothing left by one button can affect the next.
            FakeOwner owner;
            // Serves the dialogs that take a text: it is the operator for a qualifier and a free
            // type for an identifier.
            owner.answer.text = QStringLiteral("plus");
            owner.answer.number = 2;
            owner.answer.number2 = 2;
            CRootNode root(&owner);
            ++checked;
            // After a fault the walk goes on to the next button, since the later checks would only
            // repeat the same failure.
            if (root.insertButton(&button, 1) != 0) {
                faults << button.id + QStringLiteral(": not inserted");
                continue;
            }
            const QString written = mathmlOf(root);
            if (written.contains(QLatin1String("merror"))) {
                faults << button.id + QStringLiteral(": written with an error\n") + written;
                continue;
            }
            // A template that nothing was asked for is written with all its
            // elements: none is dropped on the way in.
            if (button.kind == FBtn::KindTemplate && owner.runs == 0
                && elementCounts(button.templateText) != elementCounts(written)) {
                faults << button.id + QStringLiteral(": written without part of its template\n") + written;
                continue;
            }
            // Reading needs no owner, since the text is already complete and raises no question.
            CRootNode again;
            if (again.insertMathMLText(QStringLiteral("test"), written, 0) != 0)
                faults << button.id + QStringLiteral(": not read again\n") + written;
            else if (mathmlOf(again) != written)
                faults << button.id + QStringLiteral(": read again differently\n") + written + mathmlOf(again);
        }
    }
    // Guards against a walk that passes because the set is empty or the toolbar conditions match
    // nothing.
    QVERIFY(checked > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestEqContentInput::everyPresentationButtonWritesMathML()
{
    // The other buttons, of every toolbar (formula and text buttons of the
    // presentation toolbars, the hidden toolbar's text and formula buttons):
    // each goes into an empty document and is written as MathML without an
    // error, also with its slots filled; that text reads again, and what it
    // reads as is written the same way each time after (a row in a row may
    // become one row on the first reading). Every button is tried; the
    // faults are listed together.
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    int checked = 0;
    QStringList faults;
    for (int t = 0; t < set->size(); ++t) {
        const FBtnToolbar &toolbar = set->at(t);
        for (const FXmlBtn &button : toolbar) {
            // The exact opposite of the two conditions in the template walk, so a button left out
            // there is tried here, including a template button in some other toolbar.
            if (isTemplateToolbar(toolbar) && isWalkedButton(toolbar, button))
                continue;
            FakeOwner owner;
            owner.answer.number = 2;
            owner.answer.number2 = 2;
            CRootNode root(&owner);
            ++checked;
            if (root.insertButton(&button, 1) != 0) {
                faults << button.id + QStringLiteral(": not inserted");
                continue;
            }
            // A button whose own content is an merror element is expected to write one, so the
            // error checks below do not apply to it.
            const bool error = button.content.elementName == QLatin1String("merror");
            const QString empty = mathmlOf(root);
            if (empty.contains(QLatin1String("merror")) && !error) {
                faults << button.id + QStringLiteral(": written with an error\n") + empty;
                continue;
            }
            // The document is written once with empty slots and once with "x" in them, because a
            // formula may be written differently when its slots are empty.
            fillEmptySlots(&root);
            const QString written = mathmlOf(root);
            if (written.contains(QLatin1String("merror")) && !error) {
                faults << button.id + QStringLiteral(": written with an error when filled\n") + written;
                continue;
            }
            if (elementCounts(written).isEmpty()) {
                faults << button.id + QStringLiteral(": written as nothing\n") + written;
                continue;
            }
            CRootNode again;
            if (again.insertMathMLText(QStringLiteral("test"), written, 0) != 0) {
                faults << button.id + QStringLiteral(": not read again\n") + written;
                continue;
            }
            const QString read = mathmlOf(again);
            // The first reading may change the structure, so the text written at first is not
            // compared. What counts is that the second text reads back as itself.
            CRootNode third;
            // An error element is a fault here only if the reading introduced it. In the branch
            // after this one the reading comes first in the condition, so the third document is
            // filled before it is written.
            if (read.contains(QLatin1String("merror")) && !written.contains(QLatin1String("merror")))
                faults << button.id + QStringLiteral(": read again as an error\n") + read;
            else if (third.insertMathMLText(QStringLiteral("test"), read, 0) != 0 || mathmlOf(third) != read)
                faults << button.id + QStringLiteral(": read again differently each time\n") + read + mathmlOf(third);
        }
    }
    QVERIFY(checked > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestEqContentInput::contactSheet()
{
    // The template toolbars' pictures side by side, one row a toolbar, for a
    // reviewer: every template button, and every text button of a content
    // toolbar, has a picture that is not blank.
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    QList<QList<QImage>> rows;
    int widest = 0;
    for (int t = 0; t < set->size(); ++t) {
        const FBtnToolbar &toolbar = set->at(t);
        if (!isTemplateToolbar(toolbar))
            continue;
        QList<QImage> row;
        for (const FXmlBtn &button : toolbar) {
            if (!isWalkedButton(toolbar, button))
                continue;
            // A button may borrow a picture through its iconId; without one, its own id names the
            // file. The folder is the toolbar's name.
            const QString icon = button.iconId.isEmpty() ? button.id : button.iconId;
            const QImage picture(QStringLiteral(":/-eqolib/images/pngbuttons/%1/%2.png").arg(toolbar.name, icon));
            QVERIFY2(!picture.isNull(), qPrintable(toolbar.name + QLatin1Char('/') + icon));
            // One pixel that is not fully transparent is enough, and both loops stop there. A
            // picture in which no pixel shows counts as blank.
            bool drawn = false;
            for (int y = 0; y < picture.height() && !drawn; ++y)
                for (int x = 0; x < picture.width() && !drawn; ++x)
                    drawn = qAlpha(picture.pixel(x, y)) > 0;
            QVERIFY2(drawn, qPrintable(button.id));
            row.append(picture);
        }
        widest = qMax(widest, row.size());
        rows.append(row);
    }
    // Each picture is drawn unscaled, 2 pixels in from the corner of its cell, so one of up to 48
    // pixels keeps a margin on both sides. The third picture of the second row lands at 106, 54.
    const int cell = 52;
    QImage sheet(qMax(1, widest) * cell, rows.size() * cell, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and cells after the end of a shorter row are not
    // painted, so the white ground has to be laid first.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            painter.drawImage(c * cell + 2, r * cell + 2, rows.at(r).at(c));
    // Painting has to be finished before the image is saved.
    painter.end();
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    // Creates missing parent folders too, and does no harm when the folder is already there.
    QDir().mkpath(folder);
    QVERIFY(sheet.save(folder + QStringLiteral("/content-template-toolbars.png")));
}

void TestEqContentInput::embeddedEditorAsks()
{
    // The editor the board's formula dialog embeds asks through the board's
    // dialog point: a qualifier template opens its dialog and takes the
    // chosen operator.
    Answer answer;
    answer.text = QStringLiteral("product");
    // The function captures the answer by reference, so what it records can be read here and a
    // later change to accept takes effect. The answer is declared first and therefore outlives the
    // object that uses it.
    EqDialogTest::Answers answers([&answer](QDialog *dialog) { return answer(dialog); });
    EquantoEditWidget editor;
    // insertNewNode() counts the other way from insertButton(): 1 means that the button went in
    // and 0 that it did not.
    QCOMPARE(editor.insertNewNode(QStringLiteral("@cm_qualifier_q1_ask")), 1);
    QCOMPARE(answer.asked, QStringLiteral("qualifier Operator with limits"));
    QVERIFY2(editor.getMathMl().contains(QLatin1String("<product/>")), qPrintable(editor.getMathMl()));

    // Cancelled, the editor stays as it was.
    answer.accept = false;
    const QString was = editor.getMathMl();
    QCOMPARE(editor.insertNewNode(QStringLiteral("@cn_input")), 0);
    QCOMPARE(answer.asked, QStringLiteral("cn"));
    QCOMPARE(editor.getMathMl(), was);
}

// Uses the widgets' application object, which the embedded editor and the dialogs need, and runs
// initTestCase() ahead of the other slots.
QTEST_MAIN(TestEqContentInput)
#include "tst_eqcontentinput.moc"
