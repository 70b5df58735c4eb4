// The evaluate command of the formula document view, headless: the content
// formula at the caret is calculated with the document's formulas before it,
// the value goes in after "=" as one undo step, and every failure ends in a
// warning box with the document left as it was.
#include <QtTest>

#include "CEquantoDoc.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "CUndoRedo.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "QEquantoWidget.h"
#include "TXML_Parser.h"
#include "eq_dialog_helpers.h"
#include "eq_formula_builders.h"

#include <QMessageBox>

namespace {

QString math(const QString &body)
{
    return QStringLiteral("<math>%1</math>").arg(body);
}

QString assign(const QString &name, const QString &value)
{
    return QStringLiteral("<apply><csymbol>:=</csymbol><ci>%1</ci>%2</apply>").arg(name, value);
}

// f(a, b) = a - b, declared as a function.
QString twoArgumentFunction()
{
    return QStringLiteral("<declare type=\"function\"><ci>f</ci><lambda><bvar><ci>a</ci></bvar><bvar><ci>b</ci></bvar>"
                          "<apply><minus/><ci>a</ci><ci>b</ci></apply></lambda></declare>");
}

// Notes the warnings the view shows and answers them with Ok.
struct Warnings
{
    QStringList texts;
    QList<bool> waitCursorUnder;
    int operator()(QDialog *dialog)
    {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box)
            return QDialog::Rejected;
        texts << box->text();
        // The box is answered with the normal cursor over the wait cursor.
        waitCursorUnder << (QApplication::overrideCursor()
                            && QApplication::overrideCursor()->shape() == Qt::ArrowCursor);
        return QMessageBox::Ok;
    }
};

// The caret at the end of the document's last line.
void caretToEnd(QEquantoWidget &view)
{
    CRootNode *root = view.root();
    CLineNode *line = root->lineAt(root->childCount() - 1);
    root->caret.node = line;
    root->caret.index = line->childCount();
    root->selection.clear();
}

// The tokens of the document in reading order, joined by blanks.
void collectTokens(const CNode *node, QStringList &out)
{
    if (node->nodeType == NODE_TOKEN) {
        out << static_cast<const CPlaneText *>(node)->text;
        return;
    }
    for (const CNode *child : static_cast<const CParentNode *>(node)->children())
        collectTokens(child, out);
}

QString tokens(const QEquantoWidget &view)
{
    QStringList out;
    collectTokens(view.root(), out);
    return out.join(QLatin1Char(' '));
}

// A document view of the given content formulas with the caret at its end,
// whose warnings are noted and answered.
struct EvaluatedView
{
    explicit EvaluatedView(const QString &body)
    {
        loaded = view.setMathML(math(body));
        before = tokens(view);
        caretToEnd(view);
    }
    Warnings warnings;
    EqDialogTest::Answers answers{std::ref(warnings)};
    QEquantoWidget view;
    QString before;
    bool loaded = false;
};

} // namespace

class TestEqEvaluate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void values_data();
    void values();
    void builtInResults_data();
    void builtInResults();
    void oneUndoStep();
    void failures_data();
    void failures();
    void assignmentTemplate();
    void numberInsideLayoutTemplate();
    void everyPrefix();
    void savedAndReopened_data();
    void savedAndReopened();
    void equationSystem_data();
    void equationSystem();
};

void TestEqEvaluate::initTestCase()
{
    initLibraryFromSettings();
}

void TestEqEvaluate::values_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("value");
    QTest::newRow("assignment before") << assign("x", "<cn>5</cn>") + "<apply><plus/><ci>x</ci><cn>1</cn></apply>"
                                       << "6";
    QTest::newRow("function before")
        << twoArgumentFunction() + "<apply><ci>f</ci><cn>7</cn><cn>2</cn></apply>"
        << "5";
    QTest::newRow("formula alone") << "<apply><times/><cn>6</cn><cn>7</cn></apply>" << "42";
    // A degree sign after a number, as a file or an older editor keeps it.
    QTest::newRow("degrees") << "<apply><sin/><cn>30&#xB0;</cn></apply>" << "0.5";
    QTest::newRow("degrees by name") << "<apply><cos/><cn>60&deg;</cn></apply>" << "0.5";
    QTest::newRow("degrees in a template place") << "<apply><tan/><ci>45°</ci></apply>" << "1";
}

// The value of the last formula is written after it, behind "=".
void TestEqEvaluate::values()
{
    QFETCH(QString, document);
    QFETCH(QString, value);
    EvaluatedView e(document);
    QVERIFY(e.loaded);
    QVERIFY(e.view.evaluate());
    QVERIFY2(e.warnings.texts.isEmpty(), qPrintable(e.warnings.texts.join('|')));
    QCOMPARE(tokens(e.view), e.before + QStringLiteral(" = ") + value);
    QVERIFY(e.view.isModified());
    QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor *>(nullptr));
}

void TestEqEvaluate::builtInResults_data()
{
    const auto call = [](const char *name, const QString &args) {
        return QStringLiteral("<apply><csymbol>%1</csymbol>%2</apply>").arg(QLatin1String(name), args);
    };
    const QString integer = QStringLiteral("<cn type=\"integer\">%1</cn>");
    const QString x = QStringLiteral("<ci>x</ci>");
    const QString xMinus = QStringLiteral("<apply><minus/><ci>x</ci><cn>%1</cn></apply>");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("value");
    QTest::newRow("primes") << call("primes", integer.arg(10)) << "2 3 5 7";
    QTest::newRow("isprime") << call("isprime", integer.arg(2147483647)) << "1";
    QTest::newRow("identity") << call("identity", integer.arg(2)) << "1 0 0 1";
    QTest::newRow("polyroots")
        << call("polyroots", "<apply><minus/><apply><power/>" + x + integer.arg(2) + "</apply><cn>1</cn></apply>")
        << "";
    QTest::newRow("polyint") << call("polyint", "<apply><times/><cn>2</cn>" + x + "</apply><cn>0</cn><cn>5</cn>") << "";
    QTest::newRow("ratfpart")
        << call("ratfpart", "<apply><divide/><cn>1</cn><apply><times/>" + xMinus.arg(1) + xMinus.arg(2)
                                + "</apply></apply>")
        << "";
    QTest::newRow("det") << "<apply><determinant/><matrix><matrixrow><cn>4</cn><cn>7</cn></matrixrow><matrixrow>"
                            "<cn>2</cn><cn>6</cn></matrixrow></matrix></apply>"
                         << "10";
    QTest::newRow("lsolve") << call("lsolve", "<matrix><matrixrow><cn>2</cn><cn>1</cn></matrixrow><matrixrow><cn>1</cn>"
                                              "<cn>3</cn></matrixrow></matrix><vector><cn>3</cn><cn>5</cn></vector>")
                            << "";
}

// The values of the built-in functions read back into the document after
// "="; where the table gives the value's tokens they are checked.
void TestEqEvaluate::builtInResults()
{
    QFETCH(QString, document);
    QFETCH(QString, value);
    EvaluatedView e(document);
    QVERIFY(e.loaded);
    QVERIFY2(e.view.evaluate(), qPrintable(e.warnings.texts.join('|')));
    const QString &before = e.before;
    const QString after = tokens(e.view);
    QVERIFY2(after.startsWith(before + QStringLiteral(" = ")), qPrintable(after));
    QVERIFY2(after.size() > before.size() + 3, qPrintable(after));
    if (!value.isEmpty()) {
        QStringList written = after.mid(before.size() + 3).split(QLatin1Char(' '));
        written.removeAll(QStringLiteral(","));
        written.removeAll(QStringLiteral("("));
        written.removeAll(QStringLiteral(")"));
        QVERIFY2(written.join(QLatin1Char(' ')).contains(value), qPrintable(after));
    }
}

// "=" and the value are one undo step; the step before is the document as it
// was, also when the user's typing still waited for its own step.
void TestEqEvaluate::oneUndoStep()
{
    EvaluatedView e(assign("x", "<cn>5</cn>") + "<apply><plus/><ci>x</ci><cn>1</cn></apply>");
    QEquantoWidget &view = e.view;
    const QString &before = e.before;
    // setMathML asks for a deferred step, as typing does.
    CUndoRedo *undo = view.undoStack();
    QVERIFY(undo->scheduledTimer() != 0);
    const int steps = undo->undoCount();
    QVERIFY(view.evaluate());
    QVERIFY(tokens(view).endsWith(QStringLiteral("= 6")));
    QTRY_COMPARE_WITH_TIMEOUT(undo->scheduledTimer(), 0, 20000);
    QCOMPARE(undo->undoCount(), steps + 2);
    view.editUndo();
    QCOMPARE(tokens(view), before);
    view.editRedo();
    QVERIFY(tokens(view).endsWith(QStringLiteral("= 6")));
}

void TestEqEvaluate::failures_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("message");
    QTest::newRow("no content formula")
        << "<mfrac><mi>a</mi><mi>b</mi></mfrac>"
        << "Evaluation is unavailable.\n\nFailed to find Content MathML node under the caret.";
    QTest::newRow("division by zero")
        << "<apply><divide/><cn type=\"integer\">1</cn><cn type=\"integer\">0</cn></apply>"
        << "Division by zero";
    QTest::newRow("type error") << "<apply><plus/><cn>1</cn><apply><csymbol>identity</csymbol><cn>2</cn></apply></apply>"
                                << "Semantic error(s)";
    // A recursion without end stops at the call-depth budget.
    // The "=" an evaluation wrote before its value is no formula to evaluate.
    QTest::newRow("sign of an evaluation") << "<apply><times/><cn>6</cn><cn>7</cn></apply><csymbol>=</csymbol>"
                                           << "Evaluation is unavailable.";
    // Characters after a number refuse the formula, named in the message;
    // the number before them is no answer.
    QTest::newRow("letters after a number") << "<apply><plus/><cn>12abc</cn><cn>1</cn></apply>"
                                            << "'abc' after a number cannot be read";
    QTest::newRow("decimal comma") << "<apply><plus/><cn>1,5</cn><cn>1</cn></apply>"
                                   << "',5' after a number cannot be read";
    QTest::newRow("degrees of an integer") << "<apply><sin/><cn type=\"integer\">30°</cn></apply>"
                                           << "'°' after a number cannot be read";
    QTest::newRow("endless recursion")
        << "<declare type=\"function\"><ci>g</ci><lambda><bvar><ci>n</ci></bvar><apply><plus/><apply><ci>g</ci>"
           "<ci>n</ci></apply><cn>1</cn></apply></lambda></declare><apply><ci>g</ci><cn>1</cn></apply>"
        << "Too many nested function calls: the calculation was stopped";
}

// A failure shows its box, leaves the document and its undo steps as they
// were and restores the cursor.
void TestEqEvaluate::failures()
{
    QFETCH(QString, document);
    QFETCH(QString, message);
    EvaluatedView e(document);
    QVERIFY(e.loaded);
    QEquantoWidget &view = e.view;
    const Warnings &warnings = e.warnings;
    const QString &before = e.before;
    view.undoStack()->takeSnapshot(true);
    view.setModified(false);
    const int steps = view.undoStack()->undoCount();
    QVERIFY(!view.evaluate());
    QCOMPARE(warnings.texts.size(), 1);
    QVERIFY2(warnings.texts.first().startsWith(QStringLiteral("Evaluation is unavailable.\n\n")),
             qPrintable(warnings.texts.first()));
    QVERIFY2(warnings.texts.first().contains(message), qPrintable(warnings.texts.first()));
    QVERIFY(warnings.waitCursorUnder.first());
    QCOMPARE(tokens(view), before);
    QCOMPARE(view.undoStack()->undoCount(), steps);
    QVERIFY(!view.isModified());
    QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor *>(nullptr));
}

// A formula of an assignment template ("left = right"): the left side is
// calculated and its value stands after the template without another "=",
// one undo step.
void TestEqEvaluate::assignmentTemplate()
{
    Warnings warnings;
    EqDialogTest::Answers answers(std::ref(warnings));
    QEquantoWidget view;
    QVERIFY(view.setMathML(math(assign("y", "<cn>4</cn>"))));
    CRootNode *root = view.root();
    // The template as its button makes it: an editable application of the
    // left side, the locked sign and the right side, on a line of its own.
    CFormulaNode *left = EqBuild::contentFormula(QStringLiteral("ci"), {"y"});
    CFormulaNode *inner = EqBuild::contentFormula(QStringLiteral("ci"), {"r"});
    CFormulaNode *right = EqBuild::contentFormula(QStringLiteral("apply"), {inner});
    CPlaneText *sign = EqBuild::token(QStringLiteral("@assign_eq"));
    sign->content.contentKind = 1;
    sign->setFlag(EQ_NODE_LOCKED);
    CFormulaNode *apply = EqBuild::contentFormula(QStringLiteral("apply"), {left, sign, right});
    apply->setFlag(FBTN_EDITABLE_SLOT);
    auto *line = new CLineNode();
    root->insertChild(-1, line);
    line->insertChild(-1, apply);
    root->recalcTree();
    root->caret.node = inner->singleFrameContent();
    root->caret.index = 0;
    view.undoStack()->takeSnapshot(true);
    const QString before = tokens(view);
    QVERIFY(view.evaluate());
    QVERIFY2(warnings.texts.isEmpty(), qPrintable(warnings.texts.join('|')));
    // The left side's value, after the template, without an "=" of its own.
    QCOMPARE(tokens(view), before + QStringLiteral(" 4"));
    QCOMPARE(root->lineAt(1)->childCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(view.undoStack()->scheduledTimer(), 0, 20000);
    view.editUndo();
    QCOMPARE(tokens(view), before);
}

// A number inside a presentation template (a root or fraction of the
// presentation buttons, from an older file) is not the formula: the
// evaluation is refused and nothing is written into the template.
void TestEqEvaluate::numberInsideLayoutTemplate()
{
    EvaluatedView e(QStringLiteral("<msqrt><apply><plus/><cn>9</cn><cn>7</cn></apply></msqrt>"));
    QVERIFY(e.loaded);
    CRootNode *root = e.view.root();
    std::function<CNode *(CNode *)> nine = [&nine](CNode *node) -> CNode * {
        if (node->nodeType == NODE_TOKEN)
            return static_cast<CPlaneText *>(node)->text == QLatin1String("9") ? node : nullptr;
        for (CNode *child : static_cast<CParentNode *>(node)->children())
            if (CNode *found = nine(child))
                return found;
        return nullptr;
    };
    CNode *token = nine(root);
    QVERIFY(token);
    root->caret.node = token;
    root->caret.index = 1;
    const bool r = e.view.evaluate();
    QVERIFY(!r);
    QCOMPARE(e.warnings.texts.size(), 1);
    QVERIFY2(e.warnings.texts.first().contains(QStringLiteral("presentation template")),
             qPrintable(e.warnings.texts.first()));
    QCOMPARE(tokens(e.view), e.before);
}

// Every prefix of a content document that the view reads evaluates to a
// value or a box, never a fault (the sanitizer build checks the faults).
void TestEqEvaluate::everyPrefix()
{
    const QString document = math(
        twoArgumentFunction() + assign("x", "<cn base=\"16\">ff</cn>")
        + "<apply><selector/><vector><cn>5</cn><cn>7</cn><cn>9</cn></vector><cn>2</cn></apply>"
          "<cn type=\"rational\">3<sep/>4</cn><apply><ci>f</ci><ci>x</ci><cn>2</cn></apply>");
    Warnings warnings;
    EqDialogTest::Answers answers(std::ref(warnings));
    int evaluated = 0;
    for (int n = 1; n <= document.size(); ++n) {
        QEquantoWidget view;
        view.showMessages = false;
        if (!view.loadMathMLText(document.left(n)))
            continue;
        caretToEnd(view);
        const int boxes = warnings.texts.size();
        const bool written = view.evaluate();
        QVERIFY(written || warnings.texts.size() == boxes + 1);
        ++evaluated;
    }
    QVERIFY(evaluated > 0);
    QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor *>(nullptr));
}

void TestEqEvaluate::savedAndReopened_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("value");
    const QString product = QStringLiteral("<apply><times/><cn>6</cn><cn>7</cn></apply>");
    const QString sum = assign("x", "<cn>5</cn>") + "<apply><plus/><ci>x</ci><cn>1</cn></apply>";
    const char *presets[] = {"word processor", "presentation", "content with presentation", "content only",
                             "content only, ascii rules"};
    for (int p = 0; p < 5; ++p) {
        QTest::addRow("%s: product", presets[p]) << p << product << "42";
        QTest::addRow("%s: after an assignment", presets[p]) << p << sum << "6";
    }
}

// An evaluated formula is saved with its "=" and value in every export form
// of the editor's presets and reads back the same; the reopened document
// evaluates again.
void TestEqEvaluate::savedAndReopened()
{
    QFETCH(int, preset);
    QFETCH(QString, document);
    QFETCH(QString, value);
    OptionSet *options = globalsStorage().currentOptions();
    const quint32 word = options->optionWord;
    const auto restore = qScopeGuard([options, word] { options->optionWord = word; });
    void (*const presets[])() = {applyPresetWord, applyPresetPmml, applyPresetCmmlPmml, applyPresetCmml,
                                 applyPresetCmmlA};
    presets[preset]();
    EvaluatedView e(document);
    QVERIFY(e.loaded);
    QVERIFY2(e.view.evaluate(), qPrintable(e.warnings.texts.join('|')));
    const QString shown = tokens(e.view);
    QCOMPARE(shown, e.before + QStringLiteral(" = ") + value);

    const QString saved = e.view.getMathML();
    EvaluatedView reopened{QString()};
    QVERIFY2(reopened.view.setMathML(saved), qPrintable(saved));
    QCOMPARE(tokens(reopened.view), shown);
    QCOMPARE(reopened.view.getMathML(), saved);

    // The value itself, evaluated in the reopened document.
    caretToEnd(reopened.view);
    QVERIFY2(reopened.view.evaluate(), qPrintable(reopened.warnings.texts.join('|')));
    QCOMPARE(tokens(reopened.view), shown + QStringLiteral(" = ") + value);
}

void TestEqEvaluate::equationSystem_data()
{
    QTest::addColumn<QString>("unknown");
    QTest::addColumn<QString>("value");
    QTest::newRow("x") << "x" << "2";
    QTest::newRow("y") << "y" << "1";
}

// Unknowns declared with "?" and two linear equations in them: the document
// is written with its "?" to the engine, which solves the system; the
// document, saved with the value as content MathML, parses and evaluates the
// other unknown again.
void TestEqEvaluate::equationSystem()
{
    QFETCH(QString, unknown);
    QFETCH(QString, value);
    const auto ci = [](const QString &name) { return QStringLiteral("<ci>%1</ci>").arg(name); };
    const auto apply = [](const QString &op, const QString &args) {
        return QStringLiteral("<apply><%1/>%2</apply>").arg(op, args);
    };
    const QString system = assign("x", ci("?")) + assign("y", ci("?"))
                           + apply("eq", apply("plus", apply("times", "<cn>2</cn>" + ci("x")) + ci("y")) + "<cn>5</cn>")
                           + apply("eq", apply("minus", ci("x") + ci("y")) + "<cn>1</cn>");
    OptionSet *options = globalsStorage().currentOptions();
    const quint32 word = options->optionWord;
    const auto restore = qScopeGuard([options, word] { options->optionWord = word; });
    applyPresetCmml();

    EvaluatedView e(system + ci(unknown));
    QVERIFY(e.loaded);
    QVERIFY2(e.view.evaluate(), qPrintable(e.warnings.texts.join('|')));
    QCOMPARE(tokens(e.view), e.before + QStringLiteral(" = ") + value);

    const QString saved = e.view.getMathML();
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList diagnostics;
    QCOMPARE(parseXmlText(QString(), saved, &tree, diagnostics, 0), 0);
    delete tree;
    QVERIFY2(diagnostics.records().isEmpty(), qPrintable(saved));
    QCOMPARE(saved.count(QStringLiteral("<ci>?</ci>")), 2);

    // Reopened with the other unknown after the value.
    const QString other = unknown == QLatin1String("x") ? QStringLiteral("y") : QStringLiteral("x");
    const QString otherValue = other == QLatin1String("x") ? QStringLiteral("2") : QStringLiteral("1");
    QString reopenedText = saved;
    reopenedText.replace(QStringLiteral("</math>"), ci(other) + QStringLiteral("</math>"));
    EvaluatedView reopened{QString()};
    QVERIFY(reopened.view.setMathML(reopenedText));
    caretToEnd(reopened.view);
    const QString before = tokens(reopened.view);
    QVERIFY2(reopened.view.evaluate(), qPrintable(reopened.warnings.texts.join('|')));
    QCOMPARE(tokens(reopened.view), before + QStringLiteral(" = ") + otherValue);
}

QTEST_MAIN(TestEqEvaluate)
#include "tst_eqevaluate.moc"
