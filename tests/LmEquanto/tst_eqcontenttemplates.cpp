// The presentation skeletons of content MathML: what each builds around the
// elements it borrows, read through the presentation reader, and that the
// borrowed elements go back to their tree on every path (the source is read
// again after each template has gone; the sanitizer build catches a double
// free).
#include <QtTest>

#include "AST_TXML.h"
#include "CRootNode.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLContentTemplates.h"
#include "MathMLReader.h"
#include "TXML_Parser.h"
#include "eq_tree_dump.h"

#include <memory>

using EqDump::dump;

namespace {

// A parsed fragment; the element children of its first element are the
// elements the templates borrow.
struct BorrowSource
{
    // The parser fills tree through the pointer and owner takes it over, so the whole fragment is
    // freed once, with this struct. The text of the "s" element is stored before any template
    // touches it, as the reference for intact().
    explicit BorrowSource(const QString &text)
    {
        DiagnosticList messages;
        parseXmlText(QStringLiteral("t"), text, &tree, messages, 0);
        owner.reset(tree);
        top = tree ? tree->findTag(QStringLiteral("s")) : nullptr;
        before = top ? top->toXml() : QString();
    }
    // Text between the elements is not counted: in "<s><p/>text<q/></s>" index 1 is q. An index
    // out of range gives null, and top must not be null, so the fragment has to contain an "s"
    // element.
    AST_TXML_Tag *child(int i) const
    {
        QVector<AST_TXML_Tag *> tags;
        top->getChildTags(tags);
        return tags.value(i);
    }
    // The children of the i-th child element.
    AST_TXML_Compound *listOf(int i) const { return child(i)->children; }
    // Compares written XML, not pointers, so an element lost, added or moved by a template shows
    // up as a difference. A fragment without an "s" element counts as not intact.
    bool intact() const { return top && top->toXml() == before; }

    // Plain pointer for the parser to fill; the freeing is left to owner.
    AST_TXML_Compound *tree = nullptr;
    std::unique_ptr<AST_TXML_Compound> owner;
    AST_TXML_Tag *top = nullptr;
    QString before;
};

// The tree read from a skeleton into an empty line.
QString readSkeleton(AST_TXML_Tag *skeleton)
{
    // A new root for each call keeps earlier skeletons out of the dump. Only the text of the dump
    // outlives the call; the skeleton stays with its template.
    CRootNode root;
    auto *line = static_cast<CLineNode *>(root.firstChild());
    line->readElement(skeleton);
    return dump(&root);
}

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name without the ending.
class TestEqContentTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rational_data();
    void rational();
    void complexNumbers();
    void numberInABase();
    void rowOfTextsOnly();
    void tunedFenceHonoursSeparators();
    void vectorAttributes_data();
    void vectorAttributes();
    void vectorAndMatrixRows();
    void filledTemplatesLeftWithoutRelease();
    void tokenTemplate();
    void setPropertyCommand();
};

void TestEqContentTemplates::initTestCase()
{
    // Qt Test calls initTestCase before the other slots, so the library settings and the toolbar
    // set are in place before a skeleton is read.
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
}

void TestEqContentTemplates::rational_data()
{
    QTest::addColumn<bool>("withSecond");
    QTest::addColumn<QString>("tree");
    QTest::newRow("both parts") << true
                               << "[@fraction{mfrac}([@empty_frame{mrow}(['1's4])],[@empty_frame{mrow}(['3's4])])]";
    // Here fill() gets a null second list, and the denominator is read as an empty place instead
    // of a row.
    QTest::newRow("no second part: an empty place") << false
                                                    << "[@fraction{mfrac}([@empty_frame{mrow}(['1's4])],[_])]";
}

void TestEqContentTemplates::rational()
{
    QFETCH(bool, withSecond);
    QFETCH(QString, tree);
    // p and q are only wrappers: fill() takes their lists of children, so the expected trees show
    // the numbers but neither wrapper.
    BorrowSource source(QStringLiteral("<s><p><mn>1</mn></p><q><mn>3</mn></q></s>"));
    {
        MMLContent_TT_ciRational rational;
        rational.fill(source.listOf(0), withSecond ? source.listOf(1) : nullptr);
        QCOMPARE(readSkeleton(rational.root), tree);
        // The parts go back before the same template borrows them again in swapped order, which
        // turns 1 over 3 into 3 over 1.
        rational.release();
        // Reusable after release.
        rational.fill(source.listOf(1), source.listOf(0));
        QCOMPARE(readSkeleton(rational.root),
                 QStringLiteral("[@fraction{mfrac}([@empty_frame{mrow}(['3's4])],[@empty_frame{mrow}(['1's4])])]"));
        rational.release();
    }
    // The check stands after the inner block so that the destructor of the template has run by
    // then.
    QVERIFY(source.intact());
}

void TestEqContentTemplates::complexNumbers()
{
    BorrowSource source(QStringLiteral("<s><p><mn>2</mn></p><q><mn>5</mn></q></s>"));
    {
        MMLContent_TT_ciComplexCartesian cartesian;
        cartesian.fill(source.listOf(0), source.listOf(1));
        // The parts 2 and 5 are read as 2 + i5: the second row follows the imaginary unit U+2148
        // and an invisible times U+2062.
        QCOMPARE(readSkeleton(cartesian.root),
                 QString::fromUtf8("[@empty_frame{mrow}([@empty_frame{mrow}(['2's4]) '+'s8e '\u2148's2e '\u2062's8e "
                                   "@empty_frame{mrow}(['5's4])])]"));
        // Borrows the same two lists while the Cartesian template still holds them. Locals are
        // destroyed in reverse order, so this one gives its parts back first.
        MMLContent_TT_ciComplexPolar polar;
        polar.fill(source.listOf(0), source.listOf(1));
        const QString tree = readSkeleton(polar.root);
        // Only the superscript and the second part are looked for, not the whole tree; on failure
        // the full dump is printed.
        QVERIFY2(tree.contains(QStringLiteral("@sup{msup}")) && tree.contains(QStringLiteral("'5's4")), qPrintable(tree));
        // Both are destroyed filled: they give the parts back themselves.
    }
    QVERIFY(source.intact());
}

void TestEqContentTemplates::numberInABase()
{
    BorrowSource source(QStringLiteral("<s><mn>FF</mn></s>"));
    {
        MMLContent_TT_cnBase number;
        number.setBase(QStringLiteral("16"));
        // The number is borrowed as a single element, not as a list of children, while the base is
        // handed over as text. It is read as FF in brackets with 16 as the subscript.
        number.setNumber(source.child(0));
        QCOMPARE(readSkeleton(number.root), QStringLiteral("[@sub{msub}([(){mrow}(['FF's4])],['16's4])]"));
    }
    QVERIFY(source.intact());
}

void TestEqContentTemplates::rowOfTextsOnly()
{
    BorrowSource source(QStringLiteral("<s>only text</s>"));
    MMLContent_TT_mrow row;
    // The list holds a text and no element. The text is not taken over, so the row stays without
    // children and is read as one empty place.
    row.appendElements(source.top->children);
    QCOMPARE(row.root->children->count(), 0);
    QCOMPARE(readSkeleton(row.root), QStringLiteral("[@empty_frame{mrow}([_])]"));
}

void TestEqContentTemplates::tunedFenceHonoursSeparators()
{
    BorrowSource source(QStringLiteral("<s><mi>a</mi><mi>b</mi><mi>c</mi></s>"));
    {
        MMLContent_TT_mfenced_tuned fence;
        fence.setFences(QStringLiteral("{"), QStringLiteral("}"), QStringLiteral(";"));
        // Elements are added one at a time, and a separator goes only between neighbours: three
        // elements give two semicolons, inside the inner row, with the braces outside it.
        for (int i = 0; i < 3; ++i)
            fence.appendElement(source.child(i));
        QCOMPARE(readSkeleton(fence.root),
                 QStringLiteral("[@empty_frame{mrow}(['{'s8e @empty_frame{mrow}(['a's2 ';'s8 'b's2 ';'s8 'c's2]) '}'s8e])]"));
    }
    QVERIFY(source.intact());
}

void TestEqContentTemplates::vectorAttributes_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("attributes");
    QTest::newRow("a pair") << QStringList{QStringLiteral("columnalign"), QStringLiteral("left")} << " columnalign=\"left\"";
    // Texts are used as name and value pairs. With three of them the complete first pair is
    // dropped too, not just the leftover "x".
    QTest::newRow("an odd number: none") << QStringList{QStringLiteral("columnalign"), QStringLiteral("left"), QStringLiteral("x")}
                                         << "";
    QTest::newRow("no texts") << QStringList() << "";
}

void TestEqContentTemplates::vectorAttributes()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, attributes);
    MMLContent_TT_Vector vector(texts);
    QString text;
    // The attribute list may be null when no attributes were made; the text then stays empty,
    // which is what the last two rows expect.
    if (vector.root->attributes)
        vector.root->attributes->writeXml(text, 0);
    QCOMPARE(text, attributes);
}

void TestEqContentTemplates::vectorAndMatrixRows()
{
    BorrowSource source(QStringLiteral("<s><mi>a</mi><mi>b</mi><r><mn>1</mn><mn>2</mn></r><r><mn>3</mn><mn>4</mn></r></s>"));
    {
        MMLContent_TT_Vector vector;
        // With false each element is a cell of its own, so a and b make two cells.
        vector.fillRows({source.child(0), source.child(1)}, false);
        QCOMPARE(vector.cells().size(), 2);
        QCOMPARE(readSkeleton(vector.root), QStringLiteral("[@table ask x ask{mtable}(['a's2],['b's2])]"));
        // With true each element is a row and its children are the cells: two rows of two give
        // four. The new fill replaces the earlier cells without a release; otherwise six would be
        // counted.
        vector.fillRows({source.child(2), source.child(3)}, true);
        QCOMPARE(vector.cells().size(), 4);
        QCOMPARE(readSkeleton(vector.root),
                 QStringLiteral("[@table ask x ask{mtable}(['1's4],['2's4],['3's4],['4's4])]"));
        // Three rows come out as six cells, two to a row as in the fill before, and all of them
        // empty: the borrowed numbers are no longer in the table.
        vector.makeRows(3);
        QCOMPARE(vector.cells().size(), 6);
        QCOMPARE(readSkeleton(vector.root), QStringLiteral("[@table ask x ask{mtable}([_],[_],[_],[_],[_],[_])]"));
        // Filled once more so that the destructor meets a template that still holds a borrowed
        // element.
        vector.fillRows({source.child(0)}, false);
    }
    QVERIFY(source.intact());
}

// Every template that borrowed elements is destroyed filled, without a
// release of its own: the source tree is still whole afterwards and is
// freed once (the sanitizer build checks the latter).
void TestEqContentTemplates::filledTemplatesLeftWithoutRelease()
{
    // The parts are lent to several templates at the same time: the children of p to four of them,
    // y to three. The vector also gets rows of unequal length, two cells from p and one from q.
    BorrowSource source(QStringLiteral("<s><p><mn>1</mn><mn>2</mn></p><q><mi>x</mi></q><mi>y</mi></s>"));
    {
        MMLContent_TT_mrow row;
        row.appendElements(source.listOf(0));
        MMLContent_TT_mfenced fence;
        fence.setChild(source.child(2));
        MMLContent_TT_ciRational rational;
        rational.fill(source.listOf(0), source.listOf(1));
        MMLContent_TT_ciComplexCartesian cartesian;
        cartesian.fill(source.listOf(0), source.listOf(1));
        MMLContent_TT_ciComplexPolar polar;
        polar.fill(source.listOf(0), source.listOf(1));
        MMLContent_TT_cnBase number;
        number.setNumber(source.child(2));
        MMLContent_TT_mfenced_tuned tuned;
        tuned.appendElement(source.child(2));
        MMLContent_TT_Vector vector;
        vector.fillRows({source.child(0), source.child(1)}, true);
    }
    QVERIFY(source.intact());
}

void TestEqContentTemplates::tokenTemplate()
{
    MMLContent_TT_Token &token = sharedTokenTemplate();
    // Both calls must return the same object. As its state is shared, each use here ends with
    // reset(), which leaves nothing behind for the next user.
    QCOMPARE(&token, &sharedTokenTemplate());
    token.set(QStringLiteral("mo"), QStringLiteral("+"), {QStringLiteral("form"), QStringLiteral("infix")});
    QCOMPARE(token.root->toXml(), QStringLiteral("<mo form=\"infix\">+</mo>\n"));
    QCOMPARE(readSkeleton(token.root), QStringLiteral("['+'s8e]"));
    token.reset();
    // A single attribute text has no value to pair with, so the element is written without
    // attributes, as for the vector.
    token.set(QStringLiteral("mi"), QStringLiteral("x"), {QStringLiteral("odd")});
    QCOMPARE(token.root->toXml(), QStringLiteral("<mi>x</mi>\n"));
    token.reset();
    QVERIFY(token.root->localName.isEmpty());
}

void TestEqContentTemplates::setPropertyCommand()
{
    // The first number becomes the node and the second the value; the two texts become the name
    // and the type, in that order.
    QCOMPARE(makeSetPropertyCommand(0, 1, QStringLiteral("base"), QStringLiteral("integer")),
             QStringLiteral("<apply><set-property node='0' name='base' type='integer' value='1' /></apply>"));
}

// The moc include after this line is needed because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(TestEqContentTemplates)
#include "tst_eqcontenttemplates.moc"
