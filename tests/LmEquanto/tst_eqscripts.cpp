// Scripts where a printed formula has them: the baseline of a subscript a
// little below its base's baseline, of a superscript well above it, at every
// base size and with left scripts alike; and a subscript below a tall base
// drops to the base's foot instead of staying at its middle.
#include <QtTest>

#include "CEqoDrawEngineQt.h"
#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"
#include "eq_layout_helpers.h"

#include <memory>

namespace {

using EqLayout::absolutePosition;
using EqLayout::setRegularSize;

// The token with this text, the n-th one in document order.
const CPlaneText *findToken(const CNode *n, const QString &text, int &skip)
{
    if (n->nodeType == NODE_TOKEN) {
        const auto *t = static_cast<const CPlaneText *>(n);
        return t->text == text && skip-- == 0 ? t : nullptr;
    }
    for (const CNode *c : static_cast<const CParentNode *>(n)->children()) {
        if (const CPlaneText *t = findToken(c, text, skip))
            return t;
    }
    return nullptr;
}

const CPlaneText *token(const CNode *root, const QString &text, int index = 0)
{
    return findToken(root, text, index);
}

// Where the token's glyphs stand: its drawn top plus the font's ascent.
double baseline(const CPlaneText *t)
{
    return absolutePosition(t).y() + t->marginTop + CEqoDrawEngineQt::measureAscent(t->fontRecord());
}

} // namespace

class TestEqScripts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void scriptBaselines_data();
    void scriptBaselines();
    void subscriptBelowTallBase();
    void noBlankRoom_data();
    void noBlankRoom();
    void tallSuperscript_data();
    void tallSuperscript();
};

void TestEqScripts::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
}

void TestEqScripts::cleanup()
{
    setRegularSize(12);
}

void TestEqScripts::scriptBaselines_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("script");
    // The script's baseline below (positive) or above (negative) the base's,
    // in the base's font size: print puts a subscript about 0.15 to 0.25
    // below, a superscript about 0.35 to 0.45 above, and with both scripts
    // each a little further out.
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");

    const struct
    {
        const char *name;
        const char *mathml;
        const char *base;
        const char *script;
        double lowest, highest;
    } kinds[] = {
        {"water", "<msub><mi>H</mi><mn>2</mn></msub><mi>O</mi>", "H", "2", 0.1, 0.3},
        {"index", "<msub><mi>x</mi><mi>i</mi></msub>", "x", "i", 0.1, 0.3},
        {"square", "<msup><mi>x</mi><mn>2</mn></msup>", "x", "2", -0.5, -0.3},
        {"both, subscript", "<msubsup><mi>x</mi><mn>1</mn><mn>2</mn></msubsup>", "x", "1", 0.15, 0.4},
        {"both, superscript", "<msubsup><mi>x</mi><mn>1</mn><mn>2</mn></msubsup>", "x", "2", -0.5, -0.3},
        {"left subscript", "<mmultiscripts><mi>C</mi><mprescripts/><mn>6</mn><none/></mmultiscripts>", "C", "6",
         0.1, 0.3},
        {"left superscript", "<mmultiscripts><mi>C</mi><mprescripts/><none/><mn>6</mn></mmultiscripts>", "C", "6",
         -0.5, -0.3},
    };
    for (double points : {12.0, 18.0, 28.0}) {
        for (const auto &k : kinds) {
            QTest::addRow("%s, %g pt", k.name, points)
                << points << QStringLiteral("<math>%1</math>").arg(QLatin1String(k.mathml)) << QString(k.base)
                << QString(k.script) << k.lowest << k.highest;
        }
    }
}

void TestEqScripts::scriptBaselines()
{
    QFETCH(double, points);
    QFETCH(QString, mathml);
    QFETCH(QString, base);
    QFETCH(QString, script);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    setRegularSize(points);
    CRootNode root;
    QVERIFY(readMathMLText(&root, mathml, QStringLiteral("test")));
    root.recalcTree();
    const CPlaneText *b = token(&root, base);
    const CPlaneText *s = token(&root, script);
    QVERIFY(b && s);
    QVERIFY2(s->level > b->level, "the script is one size smaller");
    const double em = b->fontRecord().size;
    QVERIFY(em > 0);
    const double offset = (baseline(s) - baseline(b)) / em;
    // A thousandth of an em for the rounding of the measured positions.
    QVERIFY2(offset >= lowest - 0.001 && offset <= highest + 0.001,
             qPrintable(QStringLiteral("script baseline %1 em from the base's, expected %2 .. %3")
                            .arg(offset, 0, 'f', 3)
                            .arg(lowest)
                            .arg(highest)));
}

void TestEqScripts::subscriptBelowTallBase()
{
    // A fraction in brackets as base: the subscript stands at the bracket's
    // foot, its baseline in the lowest quarter of the base.
    CRootNode root;
    QVERIFY(readMathMLText(&root,
                           QStringLiteral("<math><msub><mrow><mo>(</mo><mfrac><mi>a</mi><mi>b</mi></mfrac><mo>)</mo>"
                                          "</mrow><mi>n</mi></msub></math>"),
                           QStringLiteral("test")));
    root.recalcTree();
    const CPlaneText *n = token(&root, QStringLiteral("n"));
    const CPlaneText *b = token(&root, QStringLiteral("b"));
    QVERIFY(n && b);
    const CNode *baseFrame = b;
    while (baseFrame && !(baseFrame->parent && baseFrame->parent->nodeType == NODE_FORMULA
                          && static_cast<const CFormulaNode *>(baseFrame->parent)->buttonId == QLatin1String("@sub")))
        baseFrame = baseFrame->parent;
    QVERIFY(baseFrame);
    const double top = absolutePosition(baseFrame).y();
    const double bottom = top + baseFrame->height;
    QVERIFY2(baseline(n) >= top + 0.75 * (bottom - top),
             qPrintable(QStringLiteral("subscript baseline %1, base %2 .. %3").arg(baseline(n)).arg(top).arg(bottom)));
}

void TestEqScripts::noBlankRoom_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("mathml");
    for (double points : {12.0, 28.0}) {
        QTest::addRow("subscript, %g pt", points) << points << QStringLiteral("<msub><mi>H</mi><mn>2</mn></msub>");
        QTest::addRow("superscript, %g pt", points) << points << QStringLiteral("<msup><mi>x</mi><mn>2</mn></msup>");
        QTest::addRow("both, %g pt", points) << points
                                             << QStringLiteral("<msubsup><mi>x</mi><mn>1</mn><mn>2</mn></msubsup>");
    }
}

void TestEqScripts::noBlankRoom()
{
    // The script formula is as tall as its base and scripts together: no
    // empty band under a square that would push the next line away.
    QFETCH(double, points);
    QFETCH(QString, mathml);
    setRegularSize(points);
    CRootNode root;
    QVERIFY(readMathMLText(&root, QStringLiteral("<math>%1</math>").arg(mathml), QStringLiteral("test")));
    root.recalcTree();
    const CNode *line = root.firstChild();
    QVERIFY(line);
    const CNode *formula = static_cast<const CParentNode *>(line)->firstChild();
    QVERIFY(formula && formula->nodeType == NODE_FORMULA);
    double top = formula->height, bottom = 0;
    for (const CNode *slot : static_cast<const CParentNode *>(formula)->children()) {
        top = qMin(top, slot->y);
        bottom = qMax(bottom, slot->y + slot->height);
    }
    QVERIFY2(top < 0.5 && formula->height - bottom < 0.5,
             qPrintable(QStringLiteral("formula 0 .. %1, slots %2 .. %3").arg(formula->height).arg(top).arg(bottom)));
}

void TestEqScripts::tallSuperscript_data()
{
    // A superscript taller than one line grows upwards: its lowest glyph
    // (the token "low") stays above the base's baseline, as print sets it.
    // The foot: the token whose slot is the lowest the formula may reach
    // (the base, or a subscript under it).
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("foot");
    const char *const kinds[][2] = {
        {"<msup><mi>x</mi><mfrac><mn>1</mn><mi>low</mi></mfrac></msup>", "x"},
        {"<msup><mi>x</mi><mfrac><mfrac><mn>1</mn><mn>2</mn></mfrac><mi>low</mi></mfrac></msup>", "x"},
        {"<msubsup><mi>x</mi><mi>i</mi><mfrac><mn>1</mn><mi>low</mi></mfrac></msubsup>", "i"},
        {"<mmultiscripts><mi>x</mi><mprescripts/><none/><mfrac><mn>1</mn><mi>low</mi></mfrac></mmultiscripts>", "x"},
        {"<msup><mi>x</mi><mtable><mtr><mtd><mn>1</mn></mtd></mtr><mtr><mtd><mn>2</mn></mtd></mtr><mtr><mtd>"
         "<mi>low</mi></mtd></mtr></mtable></msup>",
         "x"}};
    for (double points : {12.0, 28.0}) {
        for (const auto &k : kinds)
            QTest::addRow("%s, %g pt", k[0], points)
                << points << QStringLiteral("<math>%1</math>").arg(QLatin1String(k[0])) << QString::fromLatin1(k[1]);
    }
}

void TestEqScripts::tallSuperscript()
{
    QFETCH(double, points);
    QFETCH(QString, mathml);
    QFETCH(QString, foot);
    setRegularSize(points);
    CRootNode root;
    QVERIFY(readMathMLText(&root, mathml, QStringLiteral("test")));
    root.recalcTree();
    const CPlaneText *x = token(&root, QStringLiteral("x"));
    const CPlaneText *low = token(&root, QStringLiteral("low"));
    const CPlaneText *lowest = token(&root, foot);
    QVERIFY(x && low && lowest);
    QVERIFY2(baseline(low) < baseline(x),
             qPrintable(QStringLiteral("lowest script glyph's baseline %1, base's baseline %2")
                            .arg(baseline(low))
                            .arg(baseline(x))));
    // The base keeps its place at the formula's foot: nothing of the formula
    // hangs below the base's slot, or below a subscript's.
    const CNode *formula = static_cast<const CParentNode *>(root.firstChild())->firstChild();
    QVERIFY(formula && formula->nodeType == NODE_FORMULA);
    const double baseBottom = qMax(absolutePosition(x).y() + x->height, absolutePosition(lowest).y() + lowest->height);
    QVERIFY2(absolutePosition(formula).y() + formula->height <= baseBottom + 0.5 + 0.1 * points,
             qPrintable(QStringLiteral("formula bottom %1, base bottom %2")
                            .arg(absolutePosition(formula).y() + formula->height)
                            .arg(baseBottom)));
}

QTEST_MAIN(TestEqScripts)
#include "tst_eqscripts.moc"
