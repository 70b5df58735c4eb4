// What goes into a formula document beyond single moves: MathML text and
// trees, toolbar buttons with their questions, typed characters, size and
// style changes of the selection, and the rectangles and drop places the
// widgets paint and test.
#include <QtTest>

#include "CFormulaNode.h"
#include "CMmlDialogs.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqNodePosition.h"
#include "EqSelectionFormat.h"
#include "EqSelectionGeometry.h"
#include "FBtnModel.h"
#include "eq_edit_notation.h"

#include <QMessageBox>
#include <QSpinBox>

#include <functional>

using namespace EqNotation;

namespace {

// The owner of a document in the tests: counts the dialogs it is asked to run
// and answers each through answer.
class FakeOwner : public QEquantoBaseWidget
{
public:
    // Every call counts as a question, even one that ends in Rejected. With no answer set the
    // dialog is refused, so a test that forgets to set one sees a cancelled question rather than a
    // window that waits for a user.
    int execDialog(QDialog *dialog) override
    {
        ++asked;
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    int asked = 0;
    // Called while the dialog still exists, so a test can read its title, text or boxes and change
    // its values before giving the result code.
    std::function<int(QDialog *)> answer;
};

// The texts and point sizes of a line's tokens: "ab@17 c@30".
QString sizes(const CParentNode *line)
{
    // Children that are not tokens appear as {}, which keeps their place in the list. The expected
    // strings therefore show where a line was split as well as the size of each piece.
    QStringList items;
    for (const CNode *c : line->children()) {
        if (c->nodeType == NODE_TOKEN) {
            // The nodeType test above is what makes this static_cast valid.
            auto *t = static_cast<const CPlaneText *>(c);
            items << t->text + QLatin1Char('@') + QString::number(t->fontSize());
        } else {
            items << QStringLiteral("{}");
        }
    }
    return items.join(QLatin1Char(' '));
}

// Wraps MathML text in a template button, so the same contents can go through insertButton as well
// as insertMathMLText and the two results can be compared.
FXmlBtn mathmlButton(const QString &contents)
{
    FXmlBtn b;
    b.kind = FBtn::KindTemplate;
    b.id = QStringLiteral("test contents");
    b.templateText = contents;
    return b;
}

void select(CRootNode &root, const QString &from, const QString &to)
{
    root.selection.start = placeAt(root, from);
    root.selection.end = placeAt(root, to);
    root.caret = root.selection.end;
}

} // namespace

// QtTest runs the private slots as tests, initTestCase before the others. A slot whose name ends
// in _data fills the table of rows for the slot of the same name without that ending, which then
// runs once per row.
class TestEqInsertion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mathMLText_data();
    void mathMLText();
    void failedInsertionKeepsSelection_data();
    void failedInsertionKeepsSelection();
    void plainTextQuestion_data();
    void plainTextQuestion();
    void flagWordsOnlyInButtonContents();
    void rowOfButtonContents();
    void replaceDocument();
    void templateOverSelection_data();
    void templateOverSelection();
    void neighboursAsOperands_data();
    void neighboursAsOperands();
    void tableQuestion();
    void buttonKinds();
    void typedCharacters();
    void selectionSize();
    void sizeStep();
    void automaticStyle();
    void formatAcrossLines();
    void pointSizes();
    void rectangles();
    void scrolledRectangles();
    void dropPlaces();
    void scriptedKeys();
};

// The button library has to be filled before a test looks up a button by its id. A failure here
// makes QtTest skip the remaining tests, so a missing library shows up once and not as many
// unrelated failures.
void TestEqInsertion::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(toolbarButton(QStringLiteral("@fraction")));
}

// In the notation a | separates lines, a space separates the children of a line, and :4 after a
// text is its style number. The last row puts the caret inside a token: abcd cut after two
// characters gives ab and cd with the 5 between them.
void TestEqInsertion::mathMLText_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("caret");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("a lone mi") << "ab:4" << "0:1" << "<mi>x</mi>" << "ab:4 x";
    QTest::newRow("the same in math") << "ab:4" << "0:1" << "<math><mi>x</mi></math>" << "ab:4 x";
    QTest::newRow("two lines of mtext") << "_" << "0:0" << "<math><mi>a</mi><mspace linebreak='newline'/><mi>b</mi></math>"
                                       << "a  :8|b";
    QTest::newRow("into a token") << "abcd" << "0.0:2" << "<mn>5</mn>" << "ab 5:4 cd";
}

void TestEqInsertion::mathMLText()
{
    QFETCH(QString, doc);
    QFETCH(QString, caret);
    QFETCH(QString, text);
    CRootNode root;
    QVERIFY(build(root, doc));
    root.caret = placeAt(root, caret);
    // Cleared first, so that the EditTyping bit tested below can come from this insertion alone.
    root.editFlags = 0;
    QCOMPARE(root.insertMathMLText(QStringLiteral("Equanto"), text, 0), 0);
    QVERIFY(root.editFlags & CRootNode::EditTyping);
    QString why;
    // Inserting may split a token and relink its neighbours. The notation alone would not show a
    // wrong parent or sibling link, so the links are checked separately and why carries the reason
    // into the failure message.
    QVERIFY2(linksHold(&root, why), qPrintable(why));
    // The caret may have stood in a token that was cut in two, so its old node and offset cannot
    // be taken for granted after the insertion.
    QVERIFY(root.isValidPosition(root.caret));
    QTEST(notation(&root), "after");
}

// Three ways to end up with nothing to insert: a missing closing tag, a well-formed formula
// without contents, and no text at all. Each has to give -1.
void TestEqInsertion::failedInsertionKeepsSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("does not parse") << "<math><mi>x</mi>";
    QTest::newRow("reads into nothing") << "<math></math>";
    QTest::newRow("empty text") << "";
}

// The selection covers bc. An insertion that removed the selected text before it knew whether the
// new text could be read would leave adef here, so the document and both ends of the selection are
// compared after the refusal.
void TestEqInsertion::failedInsertionKeepsSelection()
{
    QFETCH(QString, text);
    CRootNode root;
    build(root, QStringLiteral("abcdef"));
    select(root, QStringLiteral("0.0:1"), QStringLiteral("0.0:3"));
    QCOMPARE(root.insertMathMLText(QStringLiteral("Equanto"), text, 0), -1);
    QCOMPARE(notation(&root), QStringLiteral("abcdef"));
    QCOMPARE(placeOf(root, root.selection.start), QStringLiteral("0.0:1"));
    QCOMPARE(placeOf(root, root.selection.end), QStringLiteral("0.0:3"));
}

// The question appears when the owner shows messages and the caller passes a nonzero ask; with
// either missing, the text is refused without a dialog. Yes inserts the unreadable text as plain
// characters over the selected y, so xy becomes x<b y.
void TestEqInsertion::plainTextQuestion_data()
{
    QTest::addColumn<bool>("showMessages");
    QTest::addColumn<int>("ask");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("messages off") << false << 1 << int(QMessageBox::Yes) << 0 << -1 << "xy";
    QTest::newRow("caller does not ask") << true << 0 << int(QMessageBox::Yes) << 0 << -1 << "xy";
    QTest::newRow("answered no") << true << 1 << int(QMessageBox::No) << 1 << -1 << "xy";
    QTest::newRow("answered yes") << true << 1 << int(QMessageBox::Yes) << 1 << 0 << "x<b y";
}

void TestEqInsertion::plainTextQuestion()
{
    QFETCH(bool, showMessages);
    QFETCH(int, ask);
    QFETCH(int, answer);
    FakeOwner owner;
    owner.showMessages = showMessages;
    QString title, question;
    // Both return statements have to yield int, because the lambda's return type is deduced from
    // them; hence the cast on the message box constant. A dialog of another kind is answered with
    // No and leaves title empty, which fails the comparison further down.
    owner.answer = [&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box)
            return int(QMessageBox::No);
        title = box->windowTitle();
        question = box->text();
        return answer;
    };
    CRootNode root(&owner);
    build(root, QStringLiteral("xy"));
    select(root, QStringLiteral("0.0:1"), QStringLiteral("0.0:2"));
    QTEST(root.insertMathMLText(QStringLiteral("Equanto"), QStringLiteral("<b y"), ask), "result");
    QTEST(owner.asked, "asked");
    // Plain text may be spread over several tokens, so their texts are joined and compared as one
    // string instead of fixing where the pieces are cut. The cast relies on the line holding
    // nothing but tokens.
    QString text;
    for (const CNode *c : root.lineAt(0)->children())
        text += static_cast<const CPlaneText *>(c)->text;
    QTEST(text, "text");
    // Without a dialog title and question stay empty, so they are compared just for the rows where
    // one was run.
    if (owner.asked) {
        QCOMPARE(title, QStringLiteral("Equanto"));
        QVERIFY(question.startsWith(QStringLiteral("Current MathML text cannot be converted")));
    }
}

// The same contents take both ways in. As plain MathML text the row dissolves into its number and
// the flag has no effect; as button contents the row stays a formula node, the second child after
// a.
void TestEqInsertion::flagWordsOnlyInButtonContents()
{
    // The flag word keeps a one-child row as a row of its own.
    const QString contents =
        QStringLiteral("<math><mi>a</mi><mrow __flag='80000000'><mn>2</mn></mrow></math>");
    CRootNode outside;
    QCOMPARE(outside.insertMathMLText(QStringLiteral("Equanto"), contents, 0), 0);
    QCOMPARE(notation(&outside), QStringLiteral("a 2:4"));

    CRootNode inside;
    const FXmlBtn button = mathmlButton(contents);
    QCOMPARE(inside.insertButton(&button, 0), 0);
    QCOMPARE(inside.lineAt(0)->childCount(), 2);
    QCOMPARE(inside.lineAt(0)->childAt(1)->nodeType, int(NODE_FORMULA));
}

// Text spreads the children of the outer row over the line, while a button keeps the row together
// as one formula node. Code that merges the two ways of inserting has to keep this difference.
void TestEqInsertion::rowOfButtonContents()
{
    const QString row = QStringLiteral("<math><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow></math>");
    CRootNode fromText;
    QCOMPARE(fromText.insertMathMLText(QStringLiteral("Equanto"), row, 0), 0);
    QVERIFY(fromText.lineAt(0)->childCount() > 1);

    CRootNode fromButton;
    const FXmlBtn button = mathmlButton(row);
    QCOMPARE(fromButton.insertButton(&button, 0), 0);
    QCOMPARE(fromButton.lineAt(0)->childCount(), 1);
    QCOMPARE(fromButton.lineAt(0)->childAt(0)->nodeType, int(NODE_FORMULA));
}

void TestEqInsertion::replaceDocument()
{
    CRootNode root;
    build(root, QStringLiteral("abc|def"));
    // The caret stands in the second line, which is gone after the replacement; the new document
    // has a single line.
    root.caret = placeAt(root, QStringLiteral("1:1"));
    QCOMPARE(root.replaceWithMathMLText(QStringLiteral("x.mml"), QStringLiteral("<math><mn>12</mn></math>"), 0), 0);
    QCOMPARE(notation(&root), QStringLiteral("12:4"));
    // A file that does not read leaves the document alone.
    QCOMPARE(root.replaceWithMathMLText(QStringLiteral("x.mml"), QStringLiteral("<math><mn>"), 0), -1);
    QCOMPARE(notation(&root), QStringLiteral("12:4"));
}

void TestEqInsertion::templateOverSelection_data()
{
    QTest::addColumn<bool>("fromContents");
    QTest::newRow("formula button") << false;
    QTest::newRow("MathML contents") << true;
}

// The selected bc moves into the first empty slot of the template, the numerator, and the second
// slot stays empty, written as _. The toolbar's formula button and a template given as MathML must
// end in the same tree and the same caret place.
void TestEqInsertion::templateOverSelection()
{
    QFETCH(bool, fromContents);
    CRootNode root;
    build(root, QStringLiteral("abc"));
    select(root, QStringLiteral("0.0:1"), QStringLiteral("0.0:3"));
    // The empty rows are the slots: without contents of their own they can take the selection or
    // the caret.
    const FXmlBtn contents = mathmlButton(QStringLiteral("<math><mfrac><mrow/><mrow/></mfrac></math>"));
    const FXmlBtn *button = fromContents ? &contents : toolbarButton(QStringLiteral("@fraction"));
    QVERIFY(button);
    QCOMPARE(root.insertButton(button, 0), 0);
    QCOMPARE(notation(&root), QStringLiteral("a {bc,_}"));
    // The caret waits in the denominator, the slot after the selection's.
    QCOMPARE(placeOf(root, root.caret), QStringLiteral("0.1.1.0:0"));
    QVERIFY(!root.hasSelection());
}

// With the flag set and the caret between ab and cd, a fraction with two empty slots takes ab as
// its first operand and cd as its second. A plain + has no slot to put them in, so it goes between
// them and both stay in the line.
void TestEqInsertion::neighboursAsOperands_data()
{
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QString>("after");
    QTest::newRow("a template takes both neighbours")
        << "<math><mfrac><mrow/><mrow/></mfrac></math>" << "{ab,cd:4}";
    QTest::newRow("no template: the neighbours stay") << "<math><mo>+</mo></math>" << "ab +:8 cd:4";
}

void TestEqInsertion::neighboursAsOperands()
{
    QFETCH(QString, contents);
    CRootNode root;
    build(root, QStringLiteral("ab cd:4"));
    root.caret = placeAt(root, QStringLiteral("0:1"));
    // Not const, because the flag is added after the button has been made.
    FXmlBtn button = mathmlButton(contents);
    button.attributes.setFlag(FBTN_EAT_LEFT_OPERATOR);
    QCOMPARE(root.insertButton(&button, 0), 0);
    QTEST(notation(&root), "after");
    QString why;
    QVERIFY2(linksHold(&root, why), qPrintable(why));
    QVERIFY(root.isValidPosition(root.caret));
}

void TestEqInsertion::tableQuestion()
{
    const FXmlBtn *shared = toolbarButton(QStringLiteral("@table ask x 1"));
    QVERIFY(shared);
    // A copy of the values, not a second pointer: the answer must not be written back into the
    // shared library button, and that can be seen only against the values from before.
    const FXmlBtn before = *shared;
    FakeOwner owner;
    bool rowsShown = false, columnsHidden = false;
    int rowsOffered = 0, columnsOffered = 0;
    // Captured by reference, so setting it to 0 later turns the same answer into a cancelled
    // dialog.
    int answerRows = 3;
    owner.answer = [&](QDialog *dialog) {
        auto *table = dynamic_cast<CMmlTableDlg *>(dialog);
        if (!table)
            return int(QDialog::Rejected);
        // isHidden tells whether a box was hidden on purpose. isVisible would be false for both
        // boxes, since the fake owner never shows the dialog.
        rowsShown = !table->rowsBox()->isHidden();
        columnsHidden = table->columnsBox()->isHidden();
        // Read before setValue below, so these are the sizes the dialog offered and not the ones
        // the test enters.
        rowsOffered = table->rows();
        columnsOffered = table->columns();
        if (answerRows <= 0)
            return int(QDialog::Rejected);
        table->rowsBox()->setValue(answerRows);
        return int(QDialog::Accepted);
    };
    CRootNode root(&owner);
    QCOMPARE(root.insertButton(shared, 0), 0);
    QCOMPARE(owner.asked, 1);
    QVERIFY(rowsShown);
    QVERIFY(columnsHidden);
    QCOMPARE(rowsOffered, 5);
    QCOMPARE(columnsOffered, 1);
    auto *table = static_cast<CParentNode *>(root.lineAt(0)->childAt(0));
    QVERIFY(table && table->nodeType == NODE_FORMULA);
    // Three rows were entered and the column count stayed at 1, so the table has 3 x 1 = 3 cells.
    // The caret then waits in the first of them.
    QCOMPARE(table->childCount(), 3);
    QCOMPARE(placeOf(root, root.caret), QStringLiteral("0.0.0.0:0"));
    // The toolbar's button keeps asking with its own sizes.
    QCOMPARE(shared->rows, before.rows);
    QCOMPARE(shared->parameters, before.parameters);

    // Cancelled: nothing goes in.
    answerRows = 0;
    // Taken after the first table went in, so the cancelled question is checked against a document
    // that is not empty.
    const QString was = notation(&root);
    QCOMPARE(root.insertButton(shared, 0), -1);
    QCOMPARE(notation(&root), was);
    // Without an owner to ask, nothing goes in either.
    CRootNode lonely;
    QCOMPARE(lonely.insertButton(shared, 0), -1);
    QCOMPARE(notation(&lonely), QStringLiteral("_"));
}

void TestEqInsertion::buttonKinds()
{
    CRootNode root;
    build(root, QStringLiteral("ab:4"));
    root.caret = placeAt(root, QStringLiteral("0:1"));
    FXmlBtn strange;
    // A kind that insertButton does not handle is refused with -1, just as a null button is, and
    // the document stays as it was.
    strange.kind = 7;
    QCOMPARE(root.insertButton(&strange, 0), -1);
    QCOMPARE(root.insertButton(nullptr, 0), -1);
    QCOMPARE(notation(&root), QStringLiteral("ab:4"));
    const FXmlBtn *alpha = toolbarButton(QStringLiteral("alpha"));
    QVERIFY(alpha);
    QCOMPARE(root.insertButton(alpha, 0), 0);
    QCOMPARE(root.lineAt(0)->childCount(), 2);
    // The letter goes in at the caret behind ab, as a token of its own holding U+03B1, the Greek
    // small alpha.
    QCOMPARE(static_cast<CPlaneText *>(root.lineAt(0)->childAt(1))->text, QString(QChar(0x3B1)));
    // A formula button without slots cannot be built.
    FXmlBtn empty;
    empty.kind = FBtn::KindFormula;
    QCOMPARE(root.insertButton(&empty, 0), -1);
    // A single node replaces the selection.
    select(root, QStringLiteral("0:0"), QStringLiteral("0:1"));
    // The token is created on the heap and handed to insertSingleNode; once it is in the tree the
    // test does not delete it.
    auto *token = new CPlaneText();
    token->text = QStringLiteral("z");
    token->styleNo = 9;
    QCOMPARE(root.insertSingleNode(token), 0);
    // The selection covered ab alone, so z takes its place and alpha stays: still two children.
    QCOMPARE(root.lineAt(0)->childCount(), 2);
    QCOMPARE(root.insertSingleNode(nullptr), -1);
}

// Typing over a selection replaces it: bc goes, x comes, and abcd becomes axd. The x joins the
// surrounding token, which is why the caret is at offset 2 of that same token and not between two
// children.
void TestEqInsertion::typedCharacters()
{
    CRootNode root;
    build(root, QStringLiteral("abcd"));
    select(root, QStringLiteral("0.0:1"), QStringLiteral("0.0:3"));
    root.editFlags = 0;
    QCOMPARE(root.typeChar(QLatin1Char('x'), nullptr), 0);
    QVERIFY(root.editFlags & CRootNode::EditTyping);
    QCOMPARE(notation(&root), QStringLiteral("axd"));
    QCOMPARE(placeOf(root, root.caret), QStringLiteral("0.0:2"));
    QCOMPARE(root.typeChar(QLatin1Char('7'), nullptr), 0);
    QCOMPARE(root.newLine(), 0);
    QCOMPARE(root.typeChar(QLatin1Char('y'), nullptr), 0);
    // After the line break the typed y must be in the second line; this checks that the line has
    // contents, not how they are divided.
    QCOMPARE(root.lineAt(1)->childCount() > 0, true);
    QString why;
    QVERIFY2(linksHold(&root, why), qPrintable(why));
}

// Resizing cd cuts abcdef into three tokens. The ends of the selection then lie between children,
// 0:1 and 0:2, instead of inside the one token at 0.0:2 and 0.0:4. Giving cd its neighbours' size
// again joins the pieces and moves the ends back to the character offsets.
void TestEqInsertion::selectionSize()
{
    CRootNode root;
    build(root, QStringLiteral("abcdef"));
    const double level = levelPointSize(0);
    select(root, QStringLiteral("0.0:2"), QStringLiteral("0.0:4"));
    QCOMPARE(root.setSelectionSize(30), 0);
    // A single arg call fills both places marked %1, so ab and ef are expected at the same size.
    QCOMPARE(sizes(root.lineAt(0)), QStringLiteral("ab@%1 cd@30 ef@%1").arg(level));
    QCOMPARE(placeOf(root, root.selection.start), QStringLiteral("0:1"));
    QCOMPARE(placeOf(root, root.selection.end), QStringLiteral("0:2"));
    QCOMPARE(root.caret, root.selection.end);
    // Back to the neighbours' size: the three merge into one again.
    QCOMPARE(root.setSelectionSize(level), 0);
    QCOMPARE(sizes(root.lineAt(0)), QStringLiteral("abcdef@%1").arg(level));
    QCOMPARE(placeOf(root, root.selection.start), QStringLiteral("0.0:2"));
    QCOMPARE(placeOf(root, root.selection.end), QStringLiteral("0.0:4"));
    // An empty selection changes nothing.
    root.selection.clear();
    QCOMPARE(root.setSelectionSize(30), -1);
    QCOMPARE(root.changeSelectionSize(2), -1);
    QCOMPARE(root.setSelectionStyle(4), -1);
    QCOMPARE(sizes(root.lineAt(0)), QStringLiteral("abcdef@%1").arg(level));
}

void TestEqInsertion::sizeStep()
{
    CRootNode root;
    build(root, QStringLiteral("ab x:4"));
    const double level = levelPointSize(0);
    select(root, QStringLiteral("0:0"), QStringLiteral("0:1"));
    // Moved to the start on purpose: the caret must stay at the end of the selection where it was
    // and not jump to the other one.
    root.caret = root.selection.start;
    QCOMPARE(root.changeSelectionSize(-2), 0);
    // The step is added to the size the token has, so ab ends two points below the level's size
    // while x, outside the selection, keeps its own.
    QCOMPARE(sizes(root.lineAt(0)), QStringLiteral("ab@%1 x@%2").arg(level - 2).arg(level));
    QCOMPARE(root.caret, root.selection.start);
}

void TestEqInsertion::automaticStyle()
{
    CRootNode root;
    build(root, QStringLiteral("x2+:9"));
    select(root, QStringLiteral("0:0"), QStringLiteral("0:1"));
    // A style of -1 picks a style for each character by its kind. The one token x2+ falls into a
    // letter, a number in style 4 and an operator in style 8, and the end of the selection moves
    // from 0:1 to 0:3 to cover all three.
    QCOMPARE(root.setSelectionStyle(-1), 0);
    QCOMPARE(notation(&root), QStringLiteral("x 2:4 +:8"));
    QCOMPARE(placeOf(root, root.selection.end), QStringLiteral("0:3"));
    // A given style merges the pieces again.
    QCOMPARE(root.setSelectionStyle(9), 0);
    QCOMPARE(notation(&root), QStringLiteral("x2+:9"));
}

// The first and last lines are cut at the ends of the selection and the middle line is changed as
// a whole: a and f keep the level's size, while b, cd and e get 24.
void TestEqInsertion::formatAcrossLines()
{
    CRootNode root;
    build(root, QStringLiteral("ab|cd|ef"));
    const double level = levelPointSize(0);
    select(root, QStringLiteral("0.0:1"), QStringLiteral("2.0:1"));
    QCOMPARE(root.setSelectionSize(24), 0);
    QCOMPARE(sizes(root.lineAt(0)), QStringLiteral("a@%1 b@24").arg(level));
    QCOMPARE(sizes(root.lineAt(1)), QStringLiteral("cd@24"));
    QCOMPARE(sizes(root.lineAt(2)), QStringLiteral("e@24 f@%1").arg(level));
}

// Between children the size comes from the node before the place: after the token it is 40, at the
// start of the line it is the level's size although a 40 point token follows, and after the
// fraction it is the size for the fraction's level. At the caret, sizeAtCaret gives 40 at the end
// of the token too.
void TestEqInsertion::pointSizes()
{
    CRootNode root;
    QVERIFY(build(root, QStringLiteral("<math><mi>ab</mi><mfrac><mi>x</mi><mi>y</mi></mfrac></math>")));
    const double level = levelPointSize(0);
    auto *token = static_cast<CPlaneText *>(root.lineAt(0)->childAt(0));
    // A size unlike the level's own, so the results show whether the token or the level was asked.
    token->setFontSize(40);
    QCOMPARE(pointSizeAtPosition(placeAt(root, QStringLiteral("0.0:1"))), 40.0);
    QCOMPARE(pointSizeAtPosition(placeAt(root, QStringLiteral("0:1"))), 40.0);
    QCOMPARE(pointSizeAtPosition(placeAt(root, QStringLiteral("0:0"))), level);
    QCOMPARE(pointSizeAtPosition(placeAt(root, QStringLiteral("0:2"))), levelPointSize(root.lineAt(0)->childAt(1)->level));
    // Inside the numerator: the slot's own level.
    const NodePosition numerator = placeAt(root, QStringLiteral("0.1.0.0:0"));
    QCOMPARE(pointSizeAtPosition(numerator), levelPointSize(numerator.node->level));
    QCOMPARE(pointSizeAtPosition(NodePosition{&root, 0}), levelPointSize(0));
    root.caret = placeAt(root, QStringLiteral("0.0:2"));
    QCOMPARE(root.sizeAtCaret(), 40.0);
}

void TestEqInsertion::rectangles()
{
    CRootNode root;
    QVERIFY(build(root, QStringLiteral("<math><mi>abcd</mi><mfrac><mi>x</mi><mi>y</mi></mfrac></math>")));
    // Positions and heights are read from the nodes, so the layout has to be computed before a
    // rectangle is asked for.
    root.recalcTree();
    // A view larger than these small formulas on every side, so that no rectangle is left out for
    // lying outside it.
    const QRectF everywhere(-1000, -1000, 5000, 5000);
    QVector<QRectF> out;
    // Inside one token: one rectangle as tall as the line, not the token.
    NodeRange inToken{placeAt(root, QStringLiteral("0.0:1")), placeAt(root, QStringLiteral("0.0:3"))};
    selectionRectangles(everywhere, inToken, out);
    QCOMPARE(out.size(), 1);
    const CLineNode *line = root.lineAt(0);
    QCOMPARE(out.at(0).height(), line->height);
    // The fraction makes the line taller than its first token. Without this check a rectangle of
    // the token's height could pass the comparison above.
    QVERIFY(line->height > line->childAt(0)->height);
    QVERIFY(out.at(0).width() > 0);
    // Empty selection: none.
    selectionRectangles(everywhere, NodeRange{inToken.start, inToken.start}, out);
    QVERIFY(out.isEmpty());

    // Three lines, the middle one empty: three rectangles.
    CRootNode lines;
    build(lines, QStringLiteral("abc|_|def"));
    lines.recalcTree();
    NodeRange over{placeAt(lines, QStringLiteral("0.0:1")), placeAt(lines, QStringLiteral("2.0:2"))};
    selectionRectangles(everywhere, over, out);
    QCOMPARE(out.size(), 3);
    const CLineNode *middle = lines.lineAt(1);
    // The empty middle line lies wholly inside the selection and is painted over its full box, so
    // a selection running across it has no gap.
    QCOMPARE(out.at(1), QRectF(middle->absolutePosition(), QSizeF(middle->width, middle->height)));
    QCOMPARE(out.at(0).top(), lines.lineAt(0)->absolutePosition().y());
    QCOMPARE(out.at(2).top(), lines.lineAt(2)->absolutePosition().y());

    // The point tests use the same rectangles.
    lines.selection = over;
    lines.caret = over.end;
    // 0 means the point lies in the selection and -1 that it does not. The same point is asked
    // again after the selection is cleared, where it has to give -1.
    QCOMPARE(lines.isPointInSelection(out.at(1).center(), everywhere), 0);
    QCOMPARE(lines.isPointInSelection(QPointF(-500, -500), everywhere), -1);
    lines.selection.clear();
    QCOMPARE(lines.isPointInSelection(out.at(1).center(), everywhere), -1);
}

// The view starts one unit below the top of the third line and ends one unit above the bottom of
// the fourth, so the second and fifth lines cannot count by touching its edge. The rectangles are
// not cut to the view: the first still begins at the third line's own top, above the view's.
void TestEqInsertion::scrolledRectangles()
{
    CRootNode root;
    build(root, QStringLiteral("a|b|c|d|e|f"));
    root.recalcTree();
    NodeRange all{placeAt(root, QStringLiteral("0:0")), placeAt(root, QStringLiteral("5:1"))};
    const CLineNode *third = root.lineAt(2);
    const CLineNode *fourth = root.lineAt(3);
    // The view shows the third and fourth lines only.
    const QRectF view(-100, third->absolutePosition().y() + 1, 1000,
                      fourth->absolutePosition().y() + fourth->height - third->absolutePosition().y() - 2);
    QVector<QRectF> out;
    selectionRectangles(view, all, out);
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.at(0).top(), third->absolutePosition().y());
    QCOMPARE(out.at(1).top(), fourth->absolutePosition().y());
    // Scrolled past the whole selection: nothing.
    selectionRectangles(view.translated(0, 10000), all, out);
    QVERIFY(out.isEmpty());
}

// Covers the drop place found from a point, the caret drawn there, and the test whether a drop
// would land in the selection it came from.
void TestEqInsertion::dropPlaces()
{
    CRootNode root;
    build(root, QStringLiteral("abcdef x:4|ghi"));
    root.recalcTree();
    const QRectF everywhere(-1000, -1000, 5000, 5000);
    QPointF point;
    QSizeF size;
    QVERIFY(caretGeometry(placeAt(root, QStringLiteral("1.0:2")), point, size));
    // Half the caret's height down from its top, so the point falls well within the second line
    // and not on the border with the first.
    const QPointF aim = point + QPointF(0, size.height() / 2);
    QCOMPARE(root.updateDropPosition(aim, everywhere), 0);
    QCOMPARE(placeOf(root, root.dropPosition), QStringLiteral("1.0:2"));
    const QRectF dropCaret = root.dropCaretRect;
    QCOMPARE(dropCaret.topLeft(), point);
    // The same point again finds the same place, and -1 reports that nothing changed. The stored
    // rectangle must survive that second call.
    QCOMPARE(root.updateDropPosition(aim, everywhere), -1);
    QCOMPARE(root.dropCaretRect, dropCaret);
    // While dropping, the caret rectangle is not reported.
    QCOMPARE(root.caretRectangle(point, size), -1);

    select(root, QStringLiteral("0.0:1"), QStringLiteral("0.0:4"));
    // Both ends belong to the selection: dropping exactly at offset 1 or 4 counts as inside, just
    // like offset 2 between them.
    const QStringList inside = {QStringLiteral("0.0:1"), QStringLiteral("0.0:4"), QStringLiteral("0.0:2")};
    for (const QString &place : inside) {
        root.dropPosition = placeAt(root, place);
        QVERIFY2(root.isDropInsideSelection() == 0, qPrintable(place));
    }
    // One character before, one after, a place between children further along the line, and
    // another line.
    const QStringList outside = {QStringLiteral("0.0:0"), QStringLiteral("0.0:5"), QStringLiteral("0:2"),
                                 QStringLiteral("1.0:1")};
    for (const QString &place : outside) {
        root.dropPosition = placeAt(root, place);
        QVERIFY2(root.isDropInsideSelection() == -1, qPrintable(place));
    }
    // A selection of whole children: a drop into a formula between them is inside.
    CRootNode formulas;
    QVERIFY(build(formulas, QStringLiteral("<math><mi>a</mi><mfrac><mi>x</mi><mi>y</mi></mfrac><mo>+</mo></math>")));
    select(formulas, QStringLiteral("0:1"), QStringLiteral("0:2"));
    formulas.dropPosition = placeAt(formulas, QStringLiteral("0.1.0.0.0:1"));
    QCOMPARE(formulas.isDropInsideSelection(), 0);
    formulas.dropPosition = placeAt(formulas, QStringLiteral("0:2"));
    QCOMPARE(formulas.isDropInsideSelection(), 0);
    formulas.dropPosition.clear();
    QCOMPARE(formulas.isDropInsideSelection(), -1);
    // With the drop place cleared the ordinary caret rectangle is reported again.
    QCOMPARE(formulas.caretRectangle(point, size), 0);
}

void TestEqInsertion::scriptedKeys()
{
    // Insertion, typing and formatting in random order over a small corpus;
    // after each step the links hold and caret and selection lie in the tree.
    const QStringList corpus = {
        QStringLiteral("<math><mi>a</mi><mo>+</mo><mfrac><mi>x</mi><msqrt><mi>y</mi></msqrt></mfrac></math>"),
        QStringLiteral("<math><msup><mi>e</mi><mrow><mi>i</mi><mi>t</mi></mrow></msup><mo>=</mo><mn>1.5</mn></math>"),
        QStringLiteral("<math><mfrac><mrow/><mrow/></mfrac><mtext>ab-cd ef</mtext></math>"),
    };
    const QStringList buttons = {QStringLiteral("@fraction"), QStringLiteral("@sqrt"), QStringLiteral("alpha"),
                                 QStringLiteral("@sup")};
    const FXmlBtn contents = mathmlButton(QStringLiteral("<math><mfrac><mrow/><mrow/></mfrac></math>"));
    // A fixed seed gives the same numbers on each run, so a failing sequence can be repeated.
    QRandomGenerator random(57);
    const QRectF everywhere(-1000, -1000, 5000, 5000);
    // 60 rounds over the three formulas start each of them 20 times, every time with a fresh
    // document and a different stretch of random numbers.
    for (int round = 0; round < 60; ++round) {
        CRootNode root;
        QVERIFY(readMathMLText(&root, corpus.at(round % corpus.size()), QStringLiteral("test")));
        root.ensureCaret();
        QString trail;
        for (int k = 0; k < 80; ++k) {
            const int key = int(random.bounded(12));
            // Recorded before the key runs, so the last number in a failure message is the step
            // that broke the document.
            trail += QString::number(key) + QLatin1Char(' ');
            switch (key) {
            case 0:
            case 1:
                root.moveCaretHorizontal(key == 0, random.bounded(2) == 0, false);
                break;
            case 2:
                // The results of the steps are not checked here or below: a step may be refused,
                // for example formatting without a selection, and the document still has to be
                // sound afterwards.
                root.insertButton(toolbarButton(buttons.at(int(random.bounded(buttons.size())))), 0);
                break;
            case 3:
                root.insertButton(&contents, 1);
                break;
            case 4:
                root.insertMathMLText(QStringLiteral("Equanto"), QStringLiteral("<mi>q</mi><mn>2</mn>"), 0);
                break;
            case 5:
                root.setSelectionSize(10 + random.bounded(20));
                break;
            case 6:
                // Gives -1 to 12, so automatic styling is drawn along with the fixed styles.
                root.setSelectionStyle(int(random.bounded(14)) - 1);
                break;
            case 7:
                root.changeSelectionSize(random.bounded(2) ? 2 : -2);
                break;
            case 8:
                root.backspaceKey(nullptr);
                break;
            // The braces keep point local to this case; without them the later labels would jump
            // past its initialization, which C++ does not allow.
            case 9: {
                // Earlier keys may have changed the tree since the last layout, and finding a
                // place from a point needs current positions.
                root.recalcTree();
                QPointF point(random.bounded(300), random.bounded(100));
                root.placeCaretAtPoint(everywhere, point, random.bounded(2) == 0);
                break;
            }
            case 10:
                root.newLine();
                break;
            // Keys run from 0 to 11, so this is key 11: a letter, a digit, two operators or a
            // space.
            default:
                root.typeChar(QStringLiteral("x1-+ ").at(int(random.bounded(5))), nullptr);
                break;
            }
            QString why;
            // Checked after every key and not once per round, so the failure is reported at the
            // first step that damages the document.
            if (!documentSound(root, why))
                QFAIL(qPrintable(why + QStringLiteral(" after keys ") + trail));
        }
    }
}

// Supplies main and, in a build with Qt Widgets, a QApplication, which the dialogs need. The moc
// output is included below because the class with Q_OBJECT is declared in a source file and not in
// a header.
QTEST_MAIN(TestEqInsertion)
#include "tst_eqinsertion.moc"
