// Presentation schemata read from MathML and written back: fences, fractions,
// enclosures, mstyle's hand-down, multiscripts, the arrows, accents and bars
// recognised over and under a base, tables with alignments, frame and rules;
// the attribute dictionary and a node's view of it; hostile tables and
// multiscripts; a picture of every schema under the build tree.
#include <QtTest>

#include "AST_TXML.h"
#include "CEqoDrawEngine.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLDictionary.h"
#include "MathMLReader.h"
#include "MathMLWriter.h"
#include "TXML_Parser.h"
#include "EqDiagnostics.h"
#include "eq_tree_dump.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

using EqDump::dump;

namespace {

// The fragments are plain literals, so the const char pointer turns into a QString as UTF-8 before
// the tags go round it. Several sibling elements may be passed at once, as the pictures do.
QString math(const QString &inner)
{
    return QStringLiteral("<math>") + inner + QStringLiteral("</math>");
}

// The tree of a read document, or "refused".
QString readDump(const QString &text)
{
    CRootNode root;
    // The refused answer stands only for a reader that returns false. A document read with an
    // error inside returns true and dumps a message frame instead, as the huge table test expects.
    if (!readMathMLText(&root, text, QStringLiteral("test")))
        return QStringLiteral("refused");
    return dump(&root);
}

// The MathML written back from a read document, without the math element's
// lines, or "refused".
QString readWrite(const QString &text)
{
    CRootNode root;
    if (!readMathMLText(&root, text, QStringLiteral("test")))
        return QStringLiteral("refused");
    QString written = root.getMathML();
    // The declarations of the named references in front of the document.
    if (written.startsWith(QLatin1String("<!DOCTYPE ")))
        written = written.mid(written.indexOf(QLatin1String("]>\n")) + 3);
    const QString head = QStringLiteral("<math display = 'block'>\n");
    const QString tail = QStringLiteral("</math>\n");
    // The wrapper is cut only when both ends match exactly. Otherwise the whole text stays, so a
    // changed math element shows up in the comparison instead of being trimmed half away.
    if (written.startsWith(head) && written.endsWith(tail))
        written = written.mid(head.size(), written.size() - head.size() - tail.size());
    return written;
}

// The first node of the root's first line.
CNode *firstNode(CRootNode &root)
{
    // The cast is unchecked: it relies on the children of a root being lines. The result is null
    // when the root has no line, so callers check it before reading fields.
    auto *line = static_cast<CLineNode *>(root.firstChild());
    return line ? line->firstChild() : nullptr;
}

QString readFile(const QString &path)
{
    QFile f(path);
    // A file that can't be opened reads as an empty string; goldenFiles turns that into a failure
    // with its own check.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Lays the tree out, paints it at three times its size and saves it as a PNG. The result is false
// when there is no engine or the image can't be written.
bool savePicture(CRootNode &root, const QString &name)
{
    // The margins are set before the layout pass, because the width and height read below are what
    // that pass leaves in the root.
    root.marginLeft = root.marginRight = root.marginTop = root.marginBottom = 6;
    root.recalcTree();
    const double scale = 3;
    // Rounded up with one pixel to spare, so that the last fraction of a unit isn't cut: a width
    // of 40.5 gives 121.5, then 122, then 123 pixels.
    QImage image(int(std::ceil(root.width * scale)) + 1, int(std::ceil(root.height * scale)) + 1,
                 QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the fill must come before any painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
    if (!engine)
        return false;
    engine->plainOutput = 1;
    engine->scale(scale, scale);
    root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
    // The engine was created on the painter, so it is released while the painter is still active;
    // the painter in turn ends before the image is saved.
    releaseDrawEngine(engine);
    painter.end();
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    // Creates the missing parents too and does no harm when the folder exists. Its result isn't
    // looked at, since a missing folder makes the save below return false.
    QDir().mkpath(folder);
    return image.save(folder + QStringLiteral("/schema_") + name + QStringLiteral(".png"));
}

} // namespace

// Qt Test finds the tests through the private slots. A slot ending in _data fills the rows for the
// slot of the same name, which then runs once for each row, so the two names must stay paired.
class TestEqMathMLSchemata : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void schemata_data();
    void schemata();
    void writtenBack_data();
    void writtenBack();
    void goldenFiles_data();
    void goldenFiles();
    void fractionAttributes();
    void tableAttributes_data();
    void tableAttributes();
    void tableLines_data();
    void tableLines();
    void tableButtonKeepsAsking();
    void missingTemplateFallsBackQuietly();
    void hugeTableRefused();
    void multiscriptsBounded();
    void writtenFraction_data();
    void writtenFraction();
    void allowedAttributes_data();
    void allowedAttributes();
    void dictionaryKeys_data();
    void dictionaryKeys();
    void dictionaryView();
    void pictures_data();
    void pictures();
};

// Qt Test runs this before the other slots and skips them all if it fails, so later tests can use
// the toolbar set without checking it.
void TestEqMathMLSchemata::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
}

// In the expected trees a template is written as @name, then the element it came from in braces,
// then its slots in brackets. So [@fraction{mfrac}(['a's2],['b's2])] is a fraction with a in slot
// 0 and b in slot 1; an empty slot shows as [_].
void TestEqMathMLSchemata::schemata_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("tree");

    // Fences.
    QTest::newRow("mfenced over one element") << math("<mfenced><mi>x</mi></mfenced>") << "[(){mrow}(['x's2])]";
    // This pair isn't drawn by a fence template as ( and ) are: the fences become ordinary
    // characters in a row around the content.
    QTest::newRow("mfenced [ and ) is expanded")
        << math("<mfenced open='[' close=')'><mi>x</mi></mfenced>")
        << "[@empty_frame{mrow}(['['s8e 'x's2 ')'s8e])]";
    QTest::newRow("mfenced without closing fence") << math("<mfenced close=''><mi>x</mi></mfenced>") << "[({mrow}(['x's2])]";
    QTest::newRow("mfenced with empty fences") << math("<mfenced open='' close=''><mi>x</mi></mfenced>")
                                               << "[@empty_frame{mrow}(['x's2])]";
    // The separators are used up in order and the last one repeats. With ';,' over a, b, c, d the
    // three gaps get ; then , then , again, giving a;b,c,d.
    QTest::newRow("mfenced with separators") << math("<mfenced separators=';,'><mi>a</mi><mi>b</mi><mi>c</mi><mi>d</mi></mfenced>")
        << "[@empty_frame{mrow}(['('s8e @empty_frame{mrow}(['a's2 ';'s8 'b's2 ','s8 'c's2 ','s8 'd's2]) ')'s8e])]";
    // White space doesn't count as a separator, so a blank list puts nothing between a and b,
    // where a comma would stand by default.
    QTest::newRow("mfenced with empty separators") << math("<mfenced separators=' '><mi>a</mi><mi>b</mi></mfenced>")
        << "[@empty_frame{mrow}(['('s8e @empty_frame{mrow}(['a's2 'b's2]) ')'s8e])]";
    QTest::newRow("mfenced with angle entities")
        << math("<mfenced open='&lang;' close='&rang;'><mi>x</mi></mfenced>")
        << QString::fromUtf8("[@empty_frame{mrow}(['⟨'s8e 'x's2 '⟩'s8e])]");
    // Fractions.
    QTest::newRow("bevelled fraction") << math("<mfrac bevelled='true'><mi>a</mi><mi>b</mi></mfrac>")
        << "[@diagonal_fraction{mfrac}(['a's2],['b's2])]";
    // The attribute value is compared with its case, so only the lower-case true selects the
    // diagonal fraction.
    QTest::newRow("bevelled in capitals is plain") << math("<mfrac bevelled='True'><mi>a</mi><mi>b</mi></mfrac>")
        << "[@fraction{mfrac}(['a's2],['b's2])]";
    // Enclosures.
    QTest::newRow("menclose circle") << math("<menclose notation='circle'><mi>x</mi></menclose>")
        << "[@enclose circle{menclose}(['x's2])]";
    // A missing notation means longdiv, the default MathML gives it, and the tree names it openly.
    QTest::newRow("menclose without notation") << math("<menclose><mi>x</mi></menclose>") << "[@enclose longdiv{menclose}(['x's2])]";
    QTest::newRow("menclose of unknown notation is a row kept as menclose")
        << math("<menclose notation='box circle'><mi>x</mi><mi>y</mi></menclose>") << "[@empty_frame{menclose}(['x's2 'y's2])]";
    // mstyle.
    QTest::newRow("mstyle colour handed down")
        << math("<mstyle mathcolor='red'><mi>x</mi><mi>y</mi></mstyle>")
        << "[@empty_frame{mstyle}(['x's-4{Times New Roman,#ff0000} 'y's-4{Times New Roman,#ff0000}])]";
    // Unlike the colour above, which moves the characters to a style with its own font and colour,
    // the script level leaves x and y at s2.
    QTest::newRow("mstyle scriptlevel is kept to itself") << math("<mstyle scriptlevel='1'><mi>x</mi><mi>y</mi></mstyle>")
        << "[@empty_frame{mstyle}(['x's2 'y's2])]";
    // No mstyle frame is left here: the space goes straight into the line beside a.
    QTest::newRow("mstyle background over an mspace") << math("<mi>a</mi><mstyle background='blue'><mspace width='1em'/></mstyle>")
        << "['a's2 ' 's8#space]";
    // Multiscripts.
    QTest::newRow("multiscripts of x alone") << math("<mmultiscripts><mi>x</mi></mmultiscripts>") << "[@empty_frame{mmultiscripts}(['x's2])]";
    // Scripts come in pairs, subscript first. The pair a, none therefore has only a subscript, and
    // the template with a single script slot is chosen.
    QTest::newRow("multiscripts x a none") << math("<mmultiscripts><mi>x</mi><mi>a</mi><none/></mmultiscripts>")
        << "[@sub{mmultiscripts}(['x's2],[@empty_frame{mrow}(['a's2])])]";
    // A pair after mprescripts belongs in front of the base, so the slots run presubscript,
    // presuperscript, base, although the base is read first.
    QTest::newRow("multiscripts with prescripts")
        << math("<mmultiscripts><mi>x</mi><mprescripts/><mi>a</mi><mi>b</mi></mmultiscripts>")
        << "[@presubsup{mmultiscripts}([@empty_frame{mrow}(['a's2])],[@empty_frame{mrow}(['b's2])],['x's2])]";
    // A script without its partner forms no pair. It adds no slot, and the base stays alone in the
    // frame.
    QTest::newRow("multiscripts with an unpaired script") << math("<mmultiscripts><mi>x</mi><mi>a</mi></mmultiscripts>")
        << "[@empty_frame{mmultiscripts}(['x's2])]";
    // Over and under.
    QTest::newRow("arrow with text over it") << math("<mover><mo>&rarr;</mo><mtext>heat</mtext></mover>") << "[@rauslot{}(['heat's9])]";
    // The character finds the arrow's dictionary entry, so the arrow button
    // draws it; the layout stays a plain mover.
    QTest::newRow("arrow character without entity is plain")
        << math(QStringLiteral("<mover><mo>\u2192</mo><mtext>heat</mtext></mover>"))
        << QString::fromUtf8("[@over{mover}(['→'s8e],['heat's9])]");
    // A recognised accent turns into a template of its own: only the base fills a slot, the ^ is
    // drawn by the template, and the braces stay empty because no element name is kept.
    QTest::newRow("hat accent") << math("<mover accent='true'><mi>x</mi><mo>^</mo></mover>") << "[@hat{}(['x's2])]";
    // Two nested movers make one node, not a bar inside a bar. writtenBack checks that the same
    // node is written as two movers again.
    QTest::newRow("double bar") << math("<mover><mover><mi>x</mi><mo>&macr;</mo></mover><mo>&macr;</mo></mover>") << "[@doverbar{}(['x's2])]";
    QTest::newRow("long arrow under") << math("<munder><mo>&xrarr;</mo><mi>a</mi></munder>") << "[@ralslot{}(['a's2])]";
    // With scripts on both sides only the long arrow is recognised. The short one keeps the
    // general layout with three slots: base, under, over.
    QTest::newRow("munderover with short arrow is plain")
        << math("<munderover><mo>&rarr;</mo><mi>a</mi><mi>b</mi></munderover>")
        << QString::fromUtf8("[@underover{munderover}(['→'s8e],['a's2],['b's2])]");
    // The arrow leaves the slots, so a, the script below, becomes slot 0 and b, the one above,
    // slot 1.
    QTest::newRow("munderover with long arrow") << math("<munderover><mo>&xrarr;</mo><mi>a</mi><mi>b</mi></munderover>")
        << "[@raulslot{}(['a's2],['b's2])]";
    // Tables.
    QTest::newRow("ragged table") << math("<mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd><mtd><mi>c</mi></mtd></mtr></mtable>")
        << "[@table ask x ask{mtable}(['a's2],[_],['b's2],['c's2])]";
    // Content without mtr and mtd still counts as a cell, which gives a table of one row and one
    // column.
    QTest::newRow("table of a lone mi") << math("<mtable><mi>a</mi></mtable>") << "[@table ask x ask{mtable}(['a's2])]";
    // A table with no rows leaves neither a node nor a message, and the line goes on after a.
    QTest::newRow("empty table gives nothing") << math("<mi>a</mi><mtable></mtable>") << "['a's2]";
}

void TestEqMathMLSchemata::schemata()
{
    QFETCH(QString, mathml);
    QFETCH(QString, tree);
    QCOMPARE(readDump(mathml), tree);
}

void TestEqMathMLSchemata::writtenBack_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("written");
    // The writer puts the line into an mrow indented by two spaces. The rows below state only what
    // lies inside it, starting at four spaces, and must match to the last blank.
    auto row = [](const char *inner) {
        return QStringLiteral("  <mrow>\n") + QString::fromUtf8(inner) + QStringLiteral("  </mrow>\n");
    };
    QTest::newRow("fenced") << math("<mfenced><mi>x</mi></mfenced>")
                            << row("    <mfenced open = '(' close = ')'>\n      <mi>x</mi>\n    </mfenced>\n");
    QTest::newRow("fraction without a bar") << math("<mfrac linethickness='0'><mi>a</mi><mi>b</mi></mfrac>")
                                            << row("    <mfrac linethickness='0'>\n      <mi>a</mi>\n      <mi>b</mi>\n    </mfrac>\n");
    // The keyword isn't kept as text: it is read as a pen width, and the writer names that width,
    // so thick comes back as 2px.
    QTest::newRow("thick fraction") << math("<mfrac linethickness='thick'><mi>a</mi><mi>b</mi></mfrac>")
                                    << row("    <mfrac linethickness='2px'>\n      <mi>a</mi>\n      <mi>b</mi>\n    </mfrac>\n");
    QTest::newRow("numerator left, denominator right")
        << math("<mfrac numalign='left' denomalign='right'><mi>a</mi><mi>b</mi></mfrac>")
        << row("    <mfrac numalign='left' denomalign='right'>\n      <mi>a</mi>\n      <mi>b</mi>\n    </mfrac>\n");
    QTest::newRow("bevelled") << math("<mfrac bevelled='true'><mi>a</mi><mi>b</mi></mfrac>")
                              << row("    <mfrac bevelled='true'>\n      <mi>a</mi>\n      <mi>b</mi>\n    </mfrac>\n");
    QTest::newRow("enclosure") << math("<menclose notation='circle'><mi>x</mi></menclose>")
                               << row("    <menclose notation='circle'>\n      <mi>x</mi>\n    </menclose>\n");
    // The default found on reading is written out, so the second reading no longer depends on it.
    QTest::newRow("enclosure without notation") << math("<menclose><mi>x</mi></menclose>")
                                                << row("    <menclose notation='longdiv'>\n      <mi>x</mi>\n    </menclose>\n");
    // The none element must be written, or a would be left as a script without a partner and be
    // dropped at the next reading.
    QTest::newRow("multiscripts with none") << math("<mmultiscripts><mi>x</mi><mi>a</mi><none/></mmultiscripts>")
                                            << row("    <mmultiscripts>\n      <mi>x</mi>\n      <mi>a</mi>\n      <none/>\n    </mmultiscripts>\n");
    // Here none comes first and holds the subscript's place; without it b would move down into
    // that place.
    QTest::newRow("multiscripts with a lone superscript")
        << math("<mmultiscripts><mi>x</mi><none/><mi>b</mi></mmultiscripts>")
        << row("    <mmultiscripts>\n      <mi>x</mi>\n      <none/>\n      <mi>b</mi>\n    </mmultiscripts>\n");
    QTest::newRow("prescripts") << math("<mmultiscripts><mi>x</mi><mprescripts/><mi>a</mi><mi>b</mi></mmultiscripts>")
                                << row("    <mmultiscripts>\n      <mi>x</mi>\n      <mprescripts/>\n      <mi>a</mi>\n      <mi>b</mi>\n    </mmultiscripts>\n");
    QTest::newRow("double bar") << math("<mover><mover><mi>x</mi><mo>&macr;</mo></mover><mo>&macr;</mo></mover>")
                                << row("    <mover accent='true'>\n    <mover accent='true'>\n    <mi>x</mi>\n    <mo>&macr;</mo>\n"
                                       "    </mover>\n    <mo>&macr;</mo>\n    </mover>\n");
    QTest::newRow("table with frame and lines")
        << math("<mtable frame='solid' rowlines='dashed'><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable>")
        << row("    <mtable frame='solid' rowlines='dashed'>\n      <mtr>\n        <mtd>\n          <mi>a</mi>\n        </mtd>\n"
               "      </mtr>\n      <mtr>\n        <mtd>\n          <mi>b</mi>\n        </mtd>\n      </mtr>\n    </mtable>\n");
}

void TestEqMathMLSchemata::writtenBack()
{
    QFETCH(QString, mathml);
    QFETCH(QString, written);
    QCOMPARE(readWrite(mathml), written);
}

void TestEqMathMLSchemata::goldenFiles_data()
{
    QTest::addColumn<QString>("name");
    // Each name is both the row's tag and the file name without its ending, so a new golden file
    // needs only an entry here.
    for (const char *n : {"fraction_plain", "fraction_left", "table_columns", "table_cell", "multiscripts_none"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

// Each golden file holds the MathML a teacher's formula is written as; it
// reads and writes back to itself.
void TestEqMathMLSchemata::goldenFiles()
{
    QFETCH(QString, name);
    const QString golden = readFile(LmTestPaths::testSourceDir() + QStringLiteral("/data/schemata/") + name
                                    + QStringLiteral(".mml"));
    QVERIFY(!golden.isEmpty());
    CRootNode first;
    QVERIFY(readMathMLText(&first, golden, QStringLiteral("golden")));
    // The text is compared whole, with the math element and any declarations, as it doesn't go
    // through readWrite and its trimming.
    const QString once = first.getMathML();
    QCOMPARE(once, golden);
    // A fresh root, so nothing left from the first reading can make the second one agree.
    CRootNode second;
    QVERIFY(readMathMLText(&second, once, QStringLiteral("again")));
    QCOMPARE(second.getMathML(), once);
}

void TestEqMathMLSchemata::fractionAttributes()
{
    CRootNode root;
    QVERIFY(readMathMLText(&root, math("<mfrac linethickness='0' numalign='left' class='k'><mi>a</mi><mi>b</mi></mfrac>"),
                           QStringLiteral("t")));
    auto *fraction = static_cast<CFormulaNode *>(firstNode(root));
    QVERIFY(fraction && fraction->nodeType == NODE_FORMULA);
    // An alignment packs two values. The low two bits are horizontal: 1 left, 2 right, 3 centre.
    // The next two are vertical: 4 top, 8 bottom, 12 centre. The numerator has 1 | 8 = 9, left and
    // bottom; the denominator keeps 3 | 4 = 7, centred and top.
    QCOMPARE(fraction->slotList.at(0).alignment, 1 | 8);
    QCOMPARE(fraction->slotList.at(1).alignment, 3 | 4);
    QVERIFY(!fraction->descriptions.isEmpty());
    // The bar's width is held twice, in the description and in the primitive made from it, so a
    // linethickness of 0 has to reach both.
    QCOMPARE(fraction->descriptions.first().penWidth, 0.0);
    QVERIFY(fraction->primitives.first());
    QCOMPARE(fraction->primitives.first()->penWidth, 0.0);
    // The interpreted attributes are not kept twice; the others are.
    QString value;
    // A result of -1 means the attribute isn't among those kept as text. The value is only filled
    // for one that is found, as with class below.
    QCOMPARE(fraction->attributes.findOtherAttribute(QStringLiteral("numalign"), value), -1);
    QCOMPARE(fraction->attributes.findOtherAttribute(QStringLiteral("class"), value), 0);
    QCOMPARE(value, QStringLiteral("k"));
}

void TestEqMathMLSchemata::tableAttributes_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<int>>("alignments");
    const QString rows3 = QStringLiteral("<mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>").repeated(3);
    auto table = [](const QString &attributes, const QString &rows) {
        return math(QStringLiteral("<mtable ") + attributes + QStringLiteral(">") + rows + QStringLiteral("</mtable>"));
    };
    // Three rows of two cells, each centred horizontally (3) and with no vertical bits set.
    const QVector<int> plain(6, 3);
    // The index names the first cell of the chosen row, counted from 1: (row - 1) * columns + 1.
    // Row 2 of a two-column table gives 1 * 2 + 1 = 3. An index of 0 means no row was chosen.
    QTest::newRow("axis 2") << table("align='axis 2'", rows3) << 7 << 3 << plain;
    // A negative row counts from the end: -1 is row 3, and 2 * 2 + 1 = 5.
    QTest::newRow("top -1") << table("align='top -1'", rows3) << 9 << 5 << plain;
    // A row outside the table drops only the row. The keyword keeps its kind, 10, and the index
    // falls back to 0.
    QTest::newRow("bottom 7 is beyond the rows") << table("align='bottom 7'", rows3) << 10 << 0 << plain;
    QTest::newRow("center") << table("align='center'", rows3) << 8 << 0 << plain;
    // The row number still counts when the keyword isn't known: row 1 gives index 1, while the
    // kind becomes 7 as for axis.
    QTest::newRow("unknown keyword is the axis") << table("align='middle 1'", rows3) << 7 << 1 << plain;
    // Two values for three columns: left, right, and right again for the third, which gives 1, 2,
    // 2. Without an align attribute both kind and index stay 0.
    QTest::newRow("column list filled with its last value")
        << table("columnalign='left right'", QStringLiteral("<mtr><mtd/><mtd/><mtd/></mtr>")) << 0 << 0
        << QVector<int>{1, 2, 2};
    // The nearest setting wins. The row's right beats the table's left in the first two cells, and
    // the third cell's own center beats both, giving 2, 2, 3.
    QTest::newRow("a cell overrides its row and the table")
        << table("columnalign='left'", QStringLiteral("<mtr columnalign='right'><mtd/><mtd/><mtd columnalign='center'/></mtr>"))
        << 0 << 0 << QVector<int>{2, 2, 3};
    // The vertical bits join the centred 3: top gives 3 | 4 = 7, bottom 3 | 8 = 11, and the third
    // row's own center 3 | 12 = 15.
    QTest::newRow("row alignment") << table("rowalign='top bottom'", QStringLiteral("<mtr><mtd/></mtr><mtr><mtd/></mtr><mtr rowalign='center'><mtd/></mtr>"))
                                   << 0 << 0 << QVector<int>{3 | 4, 3 | 8, 3 | 12};
}

void TestEqMathMLSchemata::tableAttributes()
{
    QFETCH(QString, mathml);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QVector<int>, alignments);
    CRootNode root;
    QVERIFY(readMathMLText(&root, mathml, QStringLiteral("t")));
    auto *table = static_cast<CFormulaNode *>(firstNode(root));
    QVERIFY(table && table->nodeType == NODE_FORMULA);
    QCOMPARE(table->verticalCenterKind, kind);
    QCOMPARE(table->verticalCenterValue, index);
    QVector<int> got;
    for (const SlotRecord &slot : table->slotList)
        got << slot.alignment;
    QCOMPARE(got, alignments);
}

void TestEqMathMLSchemata::tableLines_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QStringList>("lines");
    // Each entry is the style, then left, top, right and bottom, where -1 stands for the far edge
    // of the table. The four lines run clockwise: top, right, bottom, left, the last two
    // backwards.
    const QString frame = QStringLiteral("1:0,0,-1,0 1:-1,0,-1,-1 1:-1,-1,0,-1 1:0,-1,0,0");
    QTest::newRow("no frame") << "frame='none'" << QStringList();
    QTest::newRow("solid frame") << "frame='solid'" << frame.split(QLatin1Char(' '));
    // Only the style stands right before a colon, so the replacement leaves every -1 corner alone.
    // It works on a copy, because replace changes the string it is called on.
    QTest::newRow("dashed frame") << "frame='dashed'" << QString(frame).replace(QLatin1String("1:"), QLatin1String("2:")).split(QLatin1Char(' '));
    // Four rows have three gaps. The list gives solid to the first and none to the second, and the
    // third repeats none, so a single line is left.
    QTest::newRow("solid none filled with none") << "rowlines='solid none'" << QStringList{QStringLiteral("1:h0")};
    QTest::newRow("dashed on every gap") << "rowlines='dashed'"
                                        << QStringList{QStringLiteral("2:h0"), QStringLiteral("2:h1"), QStringLiteral("2:h2")};
    QTest::newRow("column line") << "columnlines='solid'" << QStringList{QStringLiteral("1:v0")};
}

// Four rows of two cells: each line as style and corners, rule lines by the
// gap they sit in (checked against the cells around them).
void TestEqMathMLSchemata::tableLines()
{
    QFETCH(QString, attributes);
    QFETCH(QStringList, lines);
    const QString rows = QStringLiteral("<mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>").repeated(4);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(QStringLiteral("<mtable ") + attributes + QStringLiteral(">") + rows + QStringLiteral("</mtable>")),
                           QStringLiteral("t")));
    auto *table = static_cast<CFormulaNode *>(firstNode(root));
    QVERIFY(table && table->nodeType == NODE_FORMULA);
    QStringList got;
    for (const CGraphPrimFormula &d : table->descriptions) {
        const QRectF r = d.rect;
        QString shape;
        // Frame lines lie at 0 or -1, so a flat line at a positive height can only be a rule
        // between rows.
        if (r.top() == r.bottom() && r.top() > 0) {
            for (int gap = 0; gap < 3; ++gap) {
                // With two columns, slot gap * 2 is the first cell of the row above the gap and
                // gap * 2 + 2 the first cell of the row below: gap 1 compares slots 2 and 4. The
                // rule must lie strictly between them and span the full width, 0 to -1.
                if (r.top() > table->slotList.at(gap * 2).rect.bottom() && r.top() < table->slotList.at(gap * 2 + 2).rect.top()
                    && r.left() == 0 && r.right() == -1)
                    shape = QStringLiteral("h%1").arg(gap);
            }
        } else if (r.left() == r.right() && r.left() > 0) {
            if (r.left() > table->slotList.at(0).rect.right() && r.left() < table->slotList.at(1).rect.left()
                && r.top() == 0 && r.bottom() == -1)
                shape = QStringLiteral("v0");
        }
        // Frame lines get their bare corners here. So does a rule that sits in no gap, which makes
        // the comparison fail and show where it was drawn.
        if (shape.isEmpty())
            shape = QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
        got << QStringLiteral("%1:").arg(d.style) + shape;
    }
    QCOMPARE(got, lines);
    // Each description needs its drawn primitive, and a table without frame or rules must have
    // neither.
    QCOMPARE(table->primitives.size(), lines.size());
}

void TestEqMathMLSchemata::tableButtonKeepsAsking()
{
    FXmlBtn *button = globalsStorage().toolbarSet()->buttonById(QStringLiteral("@table ask x ask"));
    QVERIFY(button);
    // Every table read uses this one shared button. Its size is noted first, so the test can show
    // that reading puts the size into the node and leaves the button alone for the next table.
    const int rows = button->rows, columns = button->columns;
    CRootNode root;
    QVERIFY(readMathMLText(&root, math("<mtable><mtr><mtd/><mtd/><mtd/></mtr><mtr><mtd/></mtr></mtable>"), QStringLiteral("t")));
    auto *table = static_cast<CFormulaNode *>(firstNode(root));
    QVERIFY(table);
    // The second row has one cell and is filled up to the widest row, so 2 rows of 3 columns make
    // 6 children.
    QCOMPARE(table->childCount(), 6);
    QCOMPARE(int(table->rows), 2);
    QCOMPARE(int(table->columns), 3);
    QCOMPARE(button->rows, rows);
    QCOMPARE(button->columns, columns);
}

// A recognised accent whose template the toolbar set lacks reads as the
// plain element, with no error node before it.
void TestEqMathMLSchemata::missingTemplateFallsBackQuietly()
{
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    FXmlBtn *hat = set->buttonById(QStringLiteral("@hat"));
    QVERIFY(hat);
    // The button is hidden by renaming it rather than removed, so it can be put back exactly.
    // Lookups go through the name maps, which is why each rename is followed by a rebuild.
    hat->id = QStringLiteral("@hat-away");
    set->rebuildNameMaps();
    const QString tree = readDump(math("<mover accent='true'><mi>x</mi><mo>^</mo></mover>"));
    // The name is restored before the comparison, because a failing QCOMPARE returns at once and
    // would leave the shared set without its hat for the tests that follow.
    set->buttonById(QStringLiteral("@hat-away"))->id = QStringLiteral("@hat");
    set->rebuildNameMaps();
    QCOMPARE(tree, QStringLiteral("[@over{mover}(['x's2],['^'s8])]"));
}

void TestEqMathMLSchemata::hugeTableRefused()
{
    QString rows;
    // Room for the whole text at once: 4999 short rows of 32 characters and a wide one of 30,011
    // make 189,979, below the 280,000 reserved.
    rows.reserve(5000 * 40 + 5000 * 16);
    for (int r = 0; r < 5000; ++r) {
        // One wide row is enough. Short rows are filled up to the widest, so a text of only 9,999
        // cells would ask for 5000 * 5000 of them.
        if (r == 2500)
            rows += QStringLiteral("<mtr>") + QStringLiteral("<mtd/>").repeated(5000) + QStringLiteral("</mtr>");
        else
            rows += QStringLiteral("<mtr><mtd><mn>1</mn></mtd></mtr>");
    }
    QElapsedTimer timer;
    // Started after the text is built, so that only reading and dumping are timed.
    timer.start();
    QCOMPARE(readDump(math(QStringLiteral("<mtable>") + rows + QStringLiteral("</mtable>"))),
             QStringLiteral("[@message_frame{merror}(['Too many children in mtable's9])]"));
    // Well under what building 25 million cells would take.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

// Read directly (not through a line, which bounds every element's children),
// the multiscripts reader refuses a script list beyond the reading's bound.
void TestEqMathMLSchemata::multiscriptsBounded()
{
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    QCOMPARE(parseXmlText(QStringLiteral("t"),
                          QStringLiteral("<mmultiscripts><mi>x</mi>") + QStringLiteral("<mi>a</mi>").repeated(40)
                              + QStringLiteral("</mmultiscripts>"),
                          &tree, messages, 0),
             0);
    // The parser hands the tree over through the pointer. The owner frees it at the end of the
    // test, after the element has been read.
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    AST_TXML_Tag *element = tree->findTag(QStringLiteral("mmultiscripts"));
    QVERIFY(element);
    MathMLReadLimits limits;
    // The 40 scripts make 20 full pairs, so the refusal comes from their number, above the bound
    // of 20, and not from a script without a partner.
    limits.maxChildren = 20;
    // The scope stays alive to the end of the function, so the lowered bound still holds when the
    // reader is called below.
    MathMLReadScope scope(QString(), limits);
    CRootNode root;
    // A new root is expected to hold an empty line already; the reader puts its message there.
    auto *line = static_cast<CLineNode *>(root.firstChild());
    // The refusal shows in two ways: no node is returned, and the message frame stands in the
    // line. QCOMPARE wants both sides of one type, hence the cast of the null pointer.
    QCOMPARE(readMmultiscriptsElement(line, element), static_cast<CNode *>(nullptr));
    QCOMPARE(dump(&root), QStringLiteral("[@message_frame{merror}(['Too many children in mmultiscripts's9])]"));
}

void TestEqMathMLSchemata::writtenFraction_data()
{
    QTest::addColumn<QString>("buttonId");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("written");
    // The node is written alone, without math element or indentation, and an empty slot becomes an
    // empty mrow so that mfrac keeps its two children.
    QTest::newRow("toolbar fraction") << "@fraction" << "" << "<mfrac>\n  <mrow></mrow>\n  <mrow></mrow>\n</mfrac>\n";
    QTest::newRow("fraction without a bar") << "@fraction" << "no bar"
                                            << "<mfrac linethickness='0'>\n  <mrow></mrow>\n  <mrow></mrow>\n</mfrac>\n";
    QTest::newRow("left numerator") << "@fraction" << "left"
                                    << "<mfrac numalign='left'>\n  <mrow></mrow>\n  <mrow></mrow>\n</mfrac>\n";
    // Attribute values stand in single quotes, so an apostrophe must be written as an entity; left
    // bare, it would end the value after up.
    QTest::newRow("notation with a quote") << "@enclose box" << "quote"
                                           << "<menclose notation='up&apos;down'>\n  <mrow></mrow>\n</menclose>\n";
}

void TestEqMathMLSchemata::writtenFraction()
{
    QFETCH(QString, buttonId);
    QFETCH(QString, change);
    QFETCH(QString, written);
    FXmlBtn *button = globalsStorage().toolbarSet()->buttonById(buttonId);
    QVERIFY(button);
    // The node belongs to no tree, so the test owns it and frees it itself.
    std::unique_ptr<CFormulaNode> node(createFormulaFromButton(*button));
    QVERIFY(node);
    // Rows with an empty change skip all branches and write the node just as the template made it.
    if (change == QLatin1String("no bar")) {
        node->deletePrimitives();
        node->descriptions.clear();
    }
    else if (change == QLatin1String("left"))
        node->slotList[0].alignment = 1 | 8;
    else if (change == QLatin1String("quote"))
        node->content.type = QStringLiteral("up'down");
    QCOMPARE(nodeMathML(node.get(), 0), written);
}

void TestEqMathMLSchemata::allowedAttributes_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("mfrac linethickness") << "mfrac" << "linethickness" << true;
    QTest::newRow("mfrac denomalign") << "mfrac" << "denomalign" << true;
    QTest::newRow("mi linethickness") << "mi" << "linethickness" << false;
    QTest::newRow("cn type") << "cn" << "type" << true;
    QTest::newRow("mtable width") << "mtable" << "width" << true;
    // The mstyle element takes attributes that belong to other elements, such as form and width,
    // but not all of them: macros and alt are turned down.
    QTest::newRow("mstyle form") << "mstyle" << "form" << true;
    QTest::newRow("mstyle macros") << "mstyle" << "macros" << false;
    QTest::newRow("mstyle width") << "mstyle" << "width" << true;
    // Element names are matched with their case.
    QTest::newRow("MFRAC bevelled") << "MFRAC" << "bevelled" << false;
    QTest::newRow("mglyph alt") << "mglyph" << "alt" << true;
    QTest::newRow("mstyle alt") << "mstyle" << "alt" << false;
    QTest::newRow("mrow mathcolor") << "mrow" << "mathcolor" << false;
    QTest::newRow("apply definitionURL") << "apply" << "definitionURL" << true;
    QTest::newRow("infinity class") << "infinity" << "class" << true;
    // An unknown element allows nothing, not even class, which known elements such as infinity
    // accept.
    QTest::newRow("unknown element") << "mfoo" << "class" << false;
}

void TestEqMathMLSchemata::allowedAttributes()
{
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(bool, allowed);
    QCOMPARE(MathMLDictionary::instance().isAllowedAttribute(element, attribute), allowed);
}

void TestEqMathMLSchemata::dictionaryKeys_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("key");
    // An attribute that has an entry for one element alone gets a key with the element in front;
    // the others share the bare name. So the width of mtable and that of mspace are looked up as
    // different records.
    QTest::newRow("cn type") << "cn" << "type" << "cn.type";
    QTest::newRow("mtable width") << "mtable" << "width" << "mtable.width";
    QTest::newRow("mspace width") << "mspace" << "width" << "width";
    QTest::newRow("ci encoding") << "ci" << "encoding" << "encoding";
}

void TestEqMathMLSchemata::dictionaryKeys()
{
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, key);
    QCOMPARE(dictionaryKey(element, attribute), key);
}

void TestEqMathMLSchemata::dictionaryView()
{
    const MathMLDictionary &dictionary = MathMLDictionary::instance();
    QCOMPARE(dictionary.recordCount(), 101);
    QCOMPARE(dictionary.recordAt(dictionary.indexOfKey(QStringLiteral("accent"))).kind, qint8(-1));

    CRootNode root;
    QVERIFY(readMathMLText(&root, math("<mi mathcolor='red' data-x='7'>x</mi>"), QStringLiteral("t")));
    // The view is a separate dictionary that matchDictionary fills for one node, with one mark for
    // each record, so values never land in the shared instance.
    MathMLDictionary view;
    QVector<quint8> marks;
    matchDictionary(firstNode(root), view, marks);
    QVERIFY(view.element());
    QCOMPARE(marks.size(), view.recordCount());
    // An index outside the list gives 9, which equals none of the marks 0, 1 and 2 compared below.
    auto mark = [&](const char *key) { return int(marks.value(view.indexOfKey(QLatin1String(key)), 9)); };
    // The token writer names the variant of a coloured identifier.
    QVERIFY(mark("mathvariant") >= 1);
    // Mark 1 is for attributes the element may have but this node doesn't set, 0 for those not
    // offered for it, and 2 for those with a value.
    for (const char *key : {"mathsize", "mathbackground", "fontfamily", "color", "class", "style", "id",
                            "xref", "xlink:href"})
        QVERIFY2(mark(key) == 1, key);
    for (const char *key : {"fontsize", "fontweight", "fontstyle", "linethickness", "node:operator"})
        QVERIFY2(mark(key) == 0, key);
    QCOMPARE(mark("mathcolor"), 2);
    // The value is the colour as it was understood, not the word red from the source.
    QCOMPARE(view.recordAt(view.indexOfKey(QStringLiteral("mathcolor"))).value, QStringLiteral("#ff0000"));
    const int added = view.indexOfKey(QStringLiteral("data-x"));
    // An attribute the dictionary doesn't know is added behind the 101 built-in records, so it
    // gets an index of 101 or more.
    QVERIFY(added >= 101);
    QCOMPARE(mark("data-x"), 2);
    QCOMPARE(view.recordAt(added).description, QStringLiteral("user-defined attribute"));
    QCOMPARE(view.recordAt(added).value, QStringLiteral("7"));
    // The instance is left as it was.
    QCOMPARE(dictionary.recordCount(), 101);
    QVERIFY(dictionary.recordAt(dictionary.indexOfKey(QStringLiteral("mathcolor"))).value.isEmpty());

    // A content operator names itself.
    FXmlBtn plusTemplate;
    plusTemplate.kind = FBtn::KindFormula;
    plusTemplate.slotList.append(SlotRecord());
    std::unique_ptr<CFormulaNode> plus(createFormulaFromButton(plusTemplate));
    QVERIFY(plus);
    plus->content.mathmlTemplate = QStringLiteral("<plus/>\n");
    // The view and the marks of the first node are used again. The operator's mark was 0 for the
    // identifier and must now be 2, with the name taken from the plus tag in the template.
    matchDictionary(plus.get(), view, marks);
    const int op = view.indexOfKey(QStringLiteral("node:operator"));
    QCOMPARE(int(marks.at(op)), 2);
    QCOMPARE(view.recordAt(op).value, QStringLiteral("plus"));
}

void TestEqMathMLSchemata::pictures_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::newRow("fences") << math("<mfenced><mi>x</mi></mfenced><mfenced open='[' close=')'><mi>a</mi><mi>b</mi></mfenced>");
    QTest::newRow("fractions") << math("<mfrac numalign='left'><mi>abc</mi><mi>d</mi></mfrac><mfrac linethickness='0'><mi>n</mi><mi>k</mi></mfrac><mfrac bevelled='true'><mi>a</mi><mi>b</mi></mfrac>");
    QTest::newRow("enclosures") << math("<menclose notation='circle'><mi>x</mi></menclose><menclose notation='box'><mi>y</mi></menclose><menclose><mn>12</mn></menclose>");
    QTest::newRow("style") << math("<mstyle mathcolor='red'><mi>x</mi><mo>+</mo><mi>y</mi></mstyle>");
    QTest::newRow("multiscripts") << math("<mmultiscripts><mi>X</mi><mi>a</mi><mi>b</mi><mprescripts/><mi>c</mi><mi>d</mi></mmultiscripts>");
    QTest::newRow("over and under") << math("<mover><mo>&rarr;</mo><mtext>heat</mtext></mover><mover accent='true'><mi>x</mi><mo>^</mo></mover><munderover><mo>&xrarr;</mo><mi>a</mi><mi>b</mi></munderover>");
    QTest::newRow("table") << math("<mtable frame='solid' rowlines='dashed' columnlines='solid' columnalign='left right'><mtr><mtd><mi>a</mi></mtd><mtd><mn>10</mn></mtd></mtr><mtr><mtd><mi>bcd</mi></mtd><mtd><mn>2</mn></mtd></mtr></mtable>");
}

void TestEqMathMLSchemata::pictures()
{
    QFETCH(QString, mathml);
    CRootNode root;
    QVERIFY(readMathMLText(&root, mathml, QStringLiteral("t")));
    // Nothing compares the pictures: the test passes once the file is saved. The row's tag makes
    // its name, so over and under is saved as schema_over_and_under.png.
    QVERIFY(savePicture(root, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
}

// Supplies the main function with the application object that fonts and painting need. The class
// is declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestEqMathMLSchemata)
#include "tst_eqmathmlschemata.moc"
