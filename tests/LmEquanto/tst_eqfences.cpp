// Fences: mfenced read, written and read again keeps its fence characters
// (a named reference is written once, never escaped again), separators given
// as references, stretchy fences laid out around tables, and drawn fences as
// heavy as the font's own brace at every size.
#include <QtTest>

#include <QImage>
#include <QPainter>

#include "CEqoDrawEngineQt.h"
#include "CGraphPrim.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"
#include "MathMLWriter.h"
#include "eq_layout_helpers.h"
#include "eq_tree_dump.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <memory>

using EqDump::dump;

namespace {

// Result of one reading. The tree text and the written MathML are snapshots taken right after
// reading, so later changes to root do not show in them. The unique_ptr makes the struct movable
// but not copyable.
struct Read
{
    std::unique_ptr<CRootNode> root{new CRootNode()};
    bool ok = false;
    QString tree;
    QString written;
};

// Reads the text into a fresh root, then dumps and writes that root whether or not the reading
// succeeded. Callers check ok before they rely on tree or written.
Read readText(const QString &mathml)
{
    Read r;
    r.ok = readMathMLText(r.root.get(), mathml, QStringLiteral("test"));
    r.tree = dump(r.root.get());
    r.written = r.root->getMathML();
    return r;
}

QString math(const QString &body)
{
    return QStringLiteral("<math>%1</math>").arg(body);
}

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase before the tests, and
// pairs each test with the slot of the same name ending in _data. A renamed test must take its
// data slot along.
class TestEqFences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenOnce_data();
    void writtenOnce();
    void otherAttributesWrittenOnce_data();
    void otherAttributesWrittenOnce();
    void stretchAroundTables_data();
    void stretchAroundTables();
    void shortFences_data();
    void shortFences();
    void drawnFenceWeight_data();
    void drawnFenceWeight();
    void renderForReview();
};

void TestEqFences::initTestCase()
{
    // The tests read and lay out formulas on top of this global state. A failed check in
    // initTestCase makes Qt Test skip the test functions.
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
}

void TestEqFences::writtenOnce_data()
{
    QTest::addColumn<QString>("mathml");
    // what the first reading builds: a bracket template ("[id{") or the
    // fence characters
    QTest::addColumn<QString>("shown");
    // the fence attributes as written, when the writer gives an mfenced
    QTest::addColumn<QString>("attributes");

    const QString x = QStringLiteral("<mi>x</mi>");
    const QString xy = QStringLiteral("<mi>x</mi><mi>y</mi>");
    // The two-argument arg fills both places in one pass, so a percent sign inside the attributes
    // is not taken for a place marker.
    auto fenced = [](const QString &attributes, const QString &children) {
        return math(QStringLiteral("<mfenced %1>%2</mfenced>").arg(attributes, children));
    };
    QTest::newRow("bar") << fenced("open='|' close='|'", x) << "[@abs{" << "open = '&verbar;' close = '&verbar;'";
    QTest::newRow("bar reference") << fenced("open='&verbar;' close='&verbar;'", x) << "[@abs{"
                                   << "open = '&verbar;' close = '&verbar;'";
    // Decimal 124 and hexadecimal 7C are the same character, the bar. Both spellings must end in
    // the same template and be written as the named reference.
    QTest::newRow("numeric bar") << fenced("open='&#124;' close='&#x7C;'", x) << "[@abs{"
                                 << "open = '&verbar;' close = '&verbar;'";
    QTest::newRow("double bar") << fenced(QStringLiteral("open='\u2016' close='\u2016'"), x) << "[@norm{"
                                << "open = '&Verbar;' close = '&Verbar;'";
    QTest::newRow("double bar reference") << fenced("open='&Verbar;' close='&Verbar;'", x) << "[@norm{"
                                          << "open = '&Verbar;' close = '&Verbar;'";
    QTest::newRow("floor") << fenced("open='&lfloor;' close='&rfloor;'", x) << "[@floor{"
                           << "open = '&lfloor;' close = '&rfloor;'";
    QTest::newRow("ceiling") << fenced(QStringLiteral("open='\u2308' close='\u2309'"), x) << "[@ceil{"
                             << "open = '&lceil;' close = '&rceil;'";
    // The angle pair comes back as the characters themselves, not as named references, unlike the
    // bars, floors and ceilings above.
    QTest::newRow("angle") << fenced(QStringLiteral("open='\u2329' close='\u232A'"), x) << "[<>{"
                           << QStringLiteral("open = '\u2329' close = '\u232A'");
    // Decimal 9002 is hexadecimal 232A, so this row must give the same template and the same
    // written text as the row before.
    QTest::newRow("angle, numeric") << fenced("open='&#x2329;' close='&#9002;'", x) << "[<>{"
                                    << QStringLiteral("open = '\u2329' close = '\u232A'");
    // An empty close attribute selects a one-sided template, and it must be written back as an
    // empty attribute, since MathML takes a missing one for a closing parenthesis.
    QTest::newRow("angle on the left") << fenced(QStringLiteral("open='\u2329' close=''"), x) << "[<{"
                                       << QStringLiteral("open = '\u2329' close = ''");
    QTest::newRow("bar on the left") << fenced("open='&verbar;' close=''", x) << "[| left{"
                                     << "open = '&verbar;' close = ''";
    QTest::newRow("bar on the right") << fenced("open='' close='|'", x) << "[| right{"
                                      << "open = '' close = '&verbar;'";
    // Fences without a template are read as fence operators: the characters
    // are what the formula shows.
    QTest::newRow("floor and ceiling") << fenced("open='&lfloor;' close='&rceil;'", x)
                                       << QStringLiteral("'\u230A's8e 'x's2 '\u2309's8e") << QString();
    // From here on the attributes column is empty, so writtenOnce checks the shown characters and
    // the stability of the output but does not look for an mfenced element.
    QTest::newRow("bar separator reference")
        << fenced("open='&lang;' close='&rang;' separators='&verbar;'", xy)
        << QStringLiteral("'x's2 '|'s8e 'y's2") << QString();
    // The space between the two references is no separator itself: three children need two
    // separators, the bar between x and y and the floor between y and z.
    QTest::newRow("two separator references")
        << fenced("open='(' close=')' separators='&verbar; &lfloor;'", xy + "<mi>z</mi>")
        << QStringLiteral("'x's2 '|'s8e 'y's2 '\u230A's8e 'z's2") << QString();
    // This character lies beyond the 16-bit range and takes two QChars in a QString. Taking
    // separators one QChar at a time would split it into halves that are no characters.
    QTest::newRow("separator beyond the plane") << fenced(QStringLiteral("separators='\U0001D4AE'"), xy)
                                                << QStringLiteral("'x's2 '\U0001D4AE'") << QString();
}

void TestEqFences::writtenOnce()
{
    QFETCH(QString, mathml);
    QFETCH(QString, shown);
    QFETCH(QString, attributes);

    // Three readings are chained, each fed with what the one before wrote. The first shows how the
    // input is understood, the later ones that nothing drifts from pass to pass.
    const Read first = readText(mathml);
    QVERIFY(first.ok);
    QVERIFY2(first.tree.contains(shown), qPrintable(first.tree));
    // No row has a literal ampersand in its input, so an escaped one in the output means a
    // reference was escaped a second time, such as &verbar; turned into &amp;verbar;.
    QVERIFY2(!first.written.contains(QLatin1String("&amp;")), qPrintable(first.written));
    if (!attributes.isEmpty())
        QVERIFY2(first.written.contains(QStringLiteral("<mfenced ") + attributes + QLatin1Char('>')),
                 qPrintable(first.written));

    // read what was written: the same formula, written the same way
    const Read second = readText(first.written);
    QVERIFY(second.ok);
    // A shown text starting with "[" names a bracket template, and its whole tree must survive the
    // round trip. For fence operators just the shown characters are required, so the rest of the
    // tree may differ after the first writing.
    if (shown.startsWith(QLatin1Char('[')))
        QCOMPARE(second.tree, first.tree);
    else
        QVERIFY2(second.tree.contains(shown), qPrintable(second.tree));
    QCOMPARE(second.written, first.written);
    // Whatever form the first writing chose, the tree has to be settled by the second reading:
    // another pass must build the same one.
    const Read third = readText(second.written);
    QCOMPARE(third.tree, second.tree);
}

void TestEqFences::otherAttributesWrittenOnce_data()
{
    // The expected attribute starts with a space, so it matches a whole attribute name and not the
    // tail of a longer one.
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("attribute");
    // Every ampersand of a value is text, written escaped: an escaped
    // reference is not taken for the character it names.
    QTest::newRow("named reference as text") << math("<mi class='a &alpha; b'>x</mi>")
                                             << " class='a &amp;alpha; b'";
    // The parser turns &amp;alpha; into the five letters of the name between an ampersand and a
    // semicolon. The writer must escape that ampersand again, or the next reading would see the
    // letter alpha.
    QTest::newRow("escaped named reference") << math("<mi class='&amp;alpha;'>x</mi>") << " class='&amp;alpha;'";
    QTest::newRow("escaped numeric reference") << math("<mi class='&amp;#945; &amp;amp;'>x</mi>")
                                               << " class='&amp;#945; &amp;amp;'";
    // Reference 38 is the ampersand, so this value equals the one in "escaped named reference" and
    // must be written the same way.
    QTest::newRow("escaped by number") << math("<mi class='&#38;alpha;'>x</mi>") << " class='&amp;alpha;'";
    // The value holds a less-than sign, two ampersands, a double quote and an apostrophe. Each
    // comes back as its named reference, the numeric one included.
    QTest::newRow("escaped markup stays escaped")
        << math("<mi class='&lt;&amp; &#38;&quot;&apos;'>x</mi>") << " class='&lt;&amp; &amp;&quot;&apos;'";
    QTest::newRow("lone ampersand") << math("<mi class='a &amp; b'>x</mi>")
                                    << " class='a &amp; b'";
}

void TestEqFences::otherAttributesWrittenOnce()
{
    QFETCH(QString, mathml);
    QFETCH(QString, attribute);
    const Read first = readText(mathml);
    QVERIFY(first.ok);
    QVERIFY2(first.written.contains(attribute), qPrintable(first.written));
    // Reading the output again would reveal one more level of escaping per pass, which a single
    // reading cannot show.
    const Read second = readText(first.written);
    QCOMPARE(second.written, first.written);
}

namespace {

using EqLayout::absolutePosition;
using EqLayout::box;

// Walks the tree depth first and appends to the three lists, so the entries stand in tree order.
// Tokens that are not vertical fences are passed over. The caller supplies empty lists if it wants
// to count.
void collect(const CNode *n, QList<const CFormulaNode *> &tables, QList<const CPlaneText *> &fences,
             QList<const CFormulaNode *> &brackets)
{
    // Tokens end the descent: everything else is cast to CParentNode below, and that cast must not
    // be reached with a token.
    if (n->nodeType == NODE_TOKEN) {
        const auto *t = static_cast<const CPlaneText *>(n);
        if (CPlaneText::isVerticalFence(t->text))
            fences << t;
        return;
    }
    // A formula is recorded and still descended into, because a table inside a bracket template
    // has to be found as well.
    if (n->nodeType == NODE_FORMULA) {
        const auto *f = static_cast<const CFormulaNode *>(n);
        if (f->content.type == QLatin1String("table"))
            tables << f;
        else if (f->content.type == QLatin1String("bracket"))
            brackets << f;
    }
    for (const CNode *c : static_cast<const CParentNode *>(n)->children())
        collect(c, tables, fences, brackets);
}

// Two tables of different height: determinant has two rows and two columns, cases has three rows
// in one column.
const QString determinant = QStringLiteral("<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
                                           "<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>");
const QString cases = QStringLiteral("<mtable><mtr><mtd><mi>x</mi></mtd></mtr><mtr><mtd><mn>0</mn></mtd></mtr>"
                                     "<mtr><mtd><mi>y</mi></mtd></mtr></mtable>");

// The formula drawn at three times its size on white.
QImage render(CRootNode &root)
{
    // The callers turn layout units into image columns and rows with a literal 3, so this value
    // and theirs must change together. The image size comes from root.width and root.height, which
    // need recalcTree first.
    const double zoom = 3;
    QImage image(QSize(int(std::ceil(root.width * zoom)) + 8, int(std::ceil(root.height * zoom)) + 8),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The ink measurements count dark pixels, so the white
    // ground is needed before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        // The inner scope destroys the engine while the painter it points to is still active;
        // painter.end() comes afterwards.
        CEqoDrawEngineQt engine(&painter, false);
        engine.scale(zoom, zoom);
        root.draw(&engine, QPointF(), QRectF(0, 0, root.width + 1, root.height + 1));
    }
    painter.end();
    return image;
}

// First and last row of the image holding a dark pixel between x0 and x1.
QPair<int, int> inkedRows(const QImage &image, int x0, int x1)
{
    // Both stay -1 when no pixel is dark enough, and callers test first for that. Ink in rows 5 to
    // 9 gives {5, 9}, so the difference is one less than the number of rows.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = qMax(0, x0); x < qMin(image.width(), x1); ++x) {
            // Only pixels darker than middle grey count, which keeps the faint rim of antialiased
            // strokes from stretching the range.
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

void TestEqFences::stretchAroundTables_data()
{
    QTest::addColumn<QString>("mathml");
    // The number of fence operators expected as tokens. It is 0 where the pair is read as a
    // bracket template, whose strokes are primitives of the formula node instead.
    QTest::addColumn<int>("fences");
    QTest::newRow("determinant, fence operators") << math("<mo>|</mo>" + determinant + "<mo>|</mo>") << 2;
    QTest::newRow("cases brace") << math("<mrow><mo>{</mo>" + cases + "</mrow>") << 1;
    QTest::newRow("norm") << math("<mo>&Verbar;</mo>" + determinant + "<mo>&Verbar;</mo>") << 2;
    QTest::newRow("norm, said stretchy")
        << math(QStringLiteral("<mo stretchy='true'>\u2016</mo>") + determinant
                + QStringLiteral("<mo stretchy='true'>\u2016</mo>"))
        << 2;
    QTest::newRow("floor and ceiling") << math("<mo>&lfloor;</mo>" + cases + "<mo>&rceil;</mo>") << 2;
    QTest::newRow("angle brackets") << math("<mo>&langle;</mo>" + determinant + "<mo>&rangle;</mo>") << 2;
    // This pair does not match, so no template fits and the fences become two operators. The
    // matching pairs "mfenced bars" and "mfenced brackets" below stay templates.
    QTest::newRow("mfenced expanded") << math("<mfenced open='[' close=')'>" + determinant + "</mfenced>") << 2;
    QTest::newRow("mfenced brace and bar") << math("<mfenced open='{' close='|'>" + cases + "</mfenced>") << 2;
    QTest::newRow("mfenced bars") << math("<mfenced open='|' close='|'>" + determinant + "</mfenced>") << 0;
    QTest::newRow("mfenced brackets") << math("<mfenced open='[' close=']'>" + determinant + "</mfenced>") << 0;
    QTest::newRow("mfenced brace") << math("<mfenced open='{' close=''>" + cases + "</mfenced>") << 0;
}

void TestEqFences::stretchAroundTables()
{
    QFETCH(QString, mathml);
    QFETCH(int, fences);
    CRootNode root;
    QVERIFY(readMathMLText(&root, mathml, QStringLiteral("test")));
    root.recalcTree();
    QList<const CFormulaNode *> tables;
    QList<const CPlaneText *> tokens;
    QList<const CFormulaNode *> brackets;
    collect(&root, tables, tokens, brackets);
    QCOMPARE(tables.size(), 1);
    const QRectF table = box(tables.first());
    // The table has to be tall enough to make the test mean something: a short one could be
    // covered by a fence that never grew.
    QVERIFY(table.height() > 35);
    QCOMPARE(tokens.size(), fences);
    for (const CPlaneText *fence : tokens) {
        const QRectF b = box(fence);
        // Vertical positions grow downwards, so the fence must start at or above the table and end
        // at or below it. The 0.01 absorbs rounding.
        QVERIFY2(b.top() <= table.top() + 0.01 && b.bottom() >= table.bottom() - 0.01,
                 qPrintable(QStringLiteral("%1: fence %2..%3, table %4..%5")
                                .arg(fence->text)
                                .arg(b.top())
                                .arg(b.bottom())
                                .arg(table.top())
                                .arg(table.bottom())));
    }
    // a bracket template draws its fences as lines of the slot's height
    for (const CFormulaNode *bracket : brackets) {
        const QPointF at = absolutePosition(bracket);
        QVERIFY(!bracket->primitives.isEmpty());
        // The range starts inverted, top at the full height and bottom at 0, so the primitives
        // pull both ends to where they lie. Their coordinates are relative to the bracket, hence
        // at.y() is added before comparing with the table.
        double top = bracket->height, bottom = 0;
        for (const CGraphPrim *p : bracket->primitives) {
            top = qMin(top, qMin(p->y1, p->y2));
            bottom = qMax(bottom, qMax(p->y1, p->y2));
        }
        QVERIFY(at.y() + top <= table.top() + 0.01);
        QVERIFY(at.y() + bottom >= table.bottom() - 0.01);
    }

    // What is drawn: each fence operator's ink reaches over most of the
    // table's height.
    const QImage image = render(root);
    for (const CPlaneText *fence : tokens) {
        const QRectF b = box(fence);
        // Layout units times 3 give image columns. The left edge is rounded down and the right
        // edge up, so no column of the fence is cut off.
        const QPair<int, int> ink = inkedRows(image, int(b.left() * 3), int(std::ceil(b.right() * 3)));
        QVERIFY(ink.first >= 0);
        // A box of the right height proves nothing about the glyph drawn in it, so the ink is
        // measured too. A table 50 units high covers 150 rows, and the ink must span at least 120.
        QVERIFY2(ink.second - ink.first >= 0.8 * table.height() * 3,
                 qPrintable(QStringLiteral("%1: ink %2..%3, table %4..%5")
                                .arg(fence->text)
                                .arg(ink.first)
                                .arg(ink.second)
                                .arg(table.top() * 3)
                                .arg(table.bottom() * 3)));
    }
}

void TestEqFences::shortFences_data()
{
    // Rows whose operators must keep their natural height: no tall neighbour, stretching switched
    // off, or operators that do not grow upright beside a table.
    QTest::addColumn<QString>("mathml");
    QTest::newRow("line of letters") << math("<mo>|</mo><mi>x</mi><mo>|</mo><mo>{</mo><mi>y</mi>");
    QTest::newRow("not stretchy") << math("<mo stretchy='false'>|</mo>" + determinant);
    QTest::newRow("arrow beside a table") << math("<mo>&rarr;</mo>" + determinant);
    QTest::newRow("sum beside a table") << math("<mo>&sum;</mo>" + determinant);
}

void TestEqFences::shortFences()
{
    QFETCH(QString, mathml);
    CRootNode root;
    QVERIFY(readMathMLText(&root, mathml, QStringLiteral("test")));
    root.recalcTree();
    // Only direct children of the first line are examined, so the letters inside the table cells
    // do not take part.
    const CParentNode *line = static_cast<const CParentNode *>(root.children().first());
    bool tokens = false;
    for (const CNode *c : line->children()) {
        if (c->nodeType != NODE_TOKEN)
            continue;
        const auto *t = static_cast<const CPlaneText *>(c);
        tokens = true;
        // The height given by layout must equal that of the token's own text; a stretched token
        // would be taller.
        QCOMPARE(t->height, t->prefixRect(-1).height());
    }
    // Without this a line holding no token at all would pass, as the loop would have compared
    // nothing.
    QVERIFY(tokens);
}

namespace {

using EqLayout::setRegularSize;

// The weight of an upright stroke between x0 and x1: the median over the
// rows through the upper and lower arms (15 to 38 and 62 to 85 percent of the
// ink's height) of the ink each row holds, in pixels.
double strokeWidth(const QImage &image, int x0, int x1)
{
    const QPair<int, int> ink = inkedRows(image, x0, x1);
    if (ink.first < 0)
        return 0;
    const int height = ink.second - ink.first;
    QVector<double> widths;
    // The two bands leave out the ends, where hooks and corners widen the ink, and the middle,
    // where a brace has its point. Ink 100 rows high starting at row 10 is sampled at about rows
    // 25 to 48 and 72 to 95.
    for (const auto &band : {qMakePair(0.15, 0.38), qMakePair(0.62, 0.85)}) {
        for (int y = ink.first + int(height * band.first); y <= ink.first + int(height * band.second); ++y) {
            double covered = 0;
            // Grey pixels count by their darkness, which gives widths finer than a pixel: two
            // black pixels and one of grey 127 add up to about 2.5. All ink between x0 and x1 is
            // summed, so the range must not reach into neighbouring content.
            for (int x = qMax(0, x0); x < qMin(image.width(), x1); ++x)
                covered += (255 - qGray(image.pixel(x, y))) / 255.0;
            widths << covered;
        }
    }
    std::sort(widths.begin(), widths.end());
    // The median keeps a few odd rows from moving the result. With an even number of rows it is
    // the upper of the two middle values.
    return widths.isEmpty() ? 0 : widths.at(widths.size() / 2);
}

} // namespace

void TestEqFences::drawnFenceWeight_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("open");
    // Enlarged: the regular size stays 12 pt and the content is enlarged
    // with mathsize; the fence weighs what a brace of that size weighs.
    QTest::addColumn<bool>("enlarged");
    for (double points : {12.0, 24.0, 36.0}) {
        for (const char *open : {"{", "(", "[", "|"})
            QTest::addRow("%s at %g pt", open, points) << points << QString::fromLatin1(open) << false;
    }
    for (double points : {24.0, 36.0, 48.0}) {
        for (const char *open : {"{", "(", "[", "|"})
            QTest::addRow("%s around content of %g pt", open, points) << points << QString::fromLatin1(open)
                                                                       << true;
    }
}

void TestEqFences::drawnFenceWeight()
{
    // A bracket template drawn around a three-row table weighs what the
    // font's brace "{" of the same size weighs, give or take a third.
    QFETCH(double, points);
    QFETCH(QString, open);
    QFETCH(bool, enlarged);
    setRegularSize(enlarged ? 12 : points);
    // The regular size is shared by all tests, and a failing QVERIFY returns from the function at
    // once. The guard puts 12 back on every way out.
    const auto restore = qScopeGuard([] { setRegularSize(12); });
    // The leading space lets the attribute be appended directly to an element name; when nothing
    // is enlarged the string is empty and the tag stays plain.
    const QString size = enlarged ? QStringLiteral(" mathsize='%1pt'").arg(points) : QString();

    CRootNode glyph;
    QVERIFY(readMathMLText(&glyph, math("<mo" + size + ">{</mo>"), QStringLiteral("test")));
    glyph.recalcTree();
    const double glyphWeight = strokeWidth(render(glyph), 0, int(std::ceil(glyph.width * 3)));
    // With a weight of 0 both limits of the final comparison would be 0, and a fence that drew
    // nothing would pass.
    QVERIFY(glyphWeight > 0);

    CRootNode root;
    const QString content = enlarged ? "<mstyle" + size + ">" + cases + "</mstyle>" : cases;
    QVERIFY(readMathMLText(&root, math("<mfenced open='" + open + "' close=''>" + content + "</mfenced>"),
                           QStringLiteral("test")));
    root.recalcTree();
    QList<const CFormulaNode *> tables;
    QList<const CPlaneText *> tokens;
    QList<const CFormulaNode *> brackets;
    collect(&root, tables, tokens, brackets);
    // One bracket and no fence token show that the template path is being measured, not a
    // stretched glyph of the font.
    QCOMPARE(brackets.size(), 1);
    QCOMPARE(tokens.size(), 0);
    const CFormulaNode *bracket = brackets.first();
    QVERIFY(!bracket->primitives.isEmpty());
    // Finds the horizontal extent of the strokes, starting inverted like the vertical one in
    // stretchAroundTables.
    double left = bracket->width, right = 0;
    for (const CGraphPrim *p : bracket->primitives) {
        left = qMin(left, qMin(p->x1, p->x2));
        right = qMax(right, qMax(p->x1, p->x2));
    }
    const double x = absolutePosition(bracket).x();
    // Primitives give the line of a stroke, not its thickness, and an upright line has no width at
    // all. The pad, in image pixels, makes room for the pen on both sides: a brace of 6 pixels
    // gives 4.
    const double pad = glyphWeight / 3 + 2;
    const double fenceWeight =
        strokeWidth(render(root), int((x + left) * 3 - pad), int(std::ceil((x + right) * 3 + pad)));
    // For a brace of 6 pixels the drawn fence may weigh from 4.2 to 8.1.
    QVERIFY2(fenceWeight >= 0.7 * glyphWeight && fenceWeight <= 1.35 * glyphWeight,
             qPrintable(QStringLiteral("drawn %1 px, the font's brace %2 px").arg(fenceWeight).arg(glyphWeight)));
}

void TestEqFences::renderForReview()
{
    // Pictures for a reviewer, beside the test program.
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/eqfences"));
    // Creates the directory itself, with its parents; an existing one counts as success, so
    // repeated runs work.
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QList<QPair<QString, QString>> pictures = {
        {QStringLiteral("determinant.png"), math("<mo>|</mo>" + determinant + "<mo>|</mo>")},
        {QStringLiteral("determinant-mfenced.png"), math("<mfenced open='|' close='|'>" + determinant + "</mfenced>")},
        {QStringLiteral("cases.png"),
         math("<mi>f</mi><mo>=</mo><mrow><mo>{</mo>" + cases + "</mrow>")},
        {QStringLiteral("norm-floor.png"),
         math("<mo>&Verbar;</mo>" + determinant + "<mo>&Verbar;</mo><mo>&lfloor;</mo>" + cases + "<mo>&rfloor;</mo>")}};
    // Nothing is compared here: the test fails just when a formula cannot be read or a picture
    // cannot be saved. The .png ending of the name selects the image format.
    for (const auto &p : pictures) {
        CRootNode root;
        QVERIFY(readMathMLText(&root, p.second, QStringLiteral("test")));
        root.recalcTree();
        QVERIFY(render(root).save(dir.filePath(p.first)));
    }
}

// The class is declared in this source file, so the moc output has to be included after it for the
// Q_OBJECT code to be compiled.
QTEST_MAIN(TestEqFences)
#include "tst_eqfences.moc"
