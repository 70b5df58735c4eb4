// MathML read into the formula tree: rows, template-built elements, error
// nodes, tables read as lines, the lock attributes, every kind of token,
// pictures named by "image-path", and hostile input (deep nesting, many
// children, paths leading out of the document's folder, huge pictures, cut
// documents). A read document is drawn into a PNG under the build tree.
#include <QtTest>

#include "AST_TXML.h"
#include "CEqoDrawEngine.h"
#include "CExtNode.h"
#include "CRootNode.h"
#include "EqDrawingCaches.h"
#include "EqEntityQueries.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqTextStyles.h"
#include "LmDialogHelper.h"
#include "MathMLReader.h"
#include "MathMLWriter.h"
#include "TXML_Parser.h"
#include "eq_edit_notation.h"
#include "eq_tree_dump.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using EqDump::dump;

namespace {

// The reader refuses text without a math element, as the last row of elements_data shows, so
// nearly every sample passes through here.
QString math(const QString &inner)
{
    return QStringLiteral("<math>") + inner + QStringLiteral("</math>");
}

// Reads into a new root each time, so no row sees nodes of another. Dumps start with a bracket,
// which keeps "refused" distinct from any tree. Without a folder, relative picture paths cannot be
// resolved and a space stands in for the picture.
QString readDump(const QString &text, const QString &folder = QString())
{
    CRootNode root;
    if (!readMathMLText(&root, text, QStringLiteral("test"), folder))
        return QStringLiteral("refused");
    return dump(&root);
}

void writePicture(const QString &path, int w, int h)
{
    // One solid colour, kept exactly by PNG, so renderedDocument can look for this very value
    // among the drawn pixels.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QVERIFY(image.save(path));
}

QString repeat(const QString &piece, int n)
{
    QString s;
    // Reserved in one go because the hostile samples are long: 100,000 times "<mrow>" is 600,000
    // characters.
    s.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

// The number of "merror" nodes whose message starts with text.
int countErrors(const CNode *node, const QString &text)
{
    if (node->nodeType == NODE_TOKEN)
        return 0;
    // Tokens end the recursion above; the other nodes are treated as parents. A matching message
    // adds one and its children are still searched, so errors nested in one another would all
    // count. The prefix comparison lets a caller leave out the tail of a message.
    int n = 0;
    if (node->nodeType == NODE_FORMULA && node->content.elementName == QLatin1String("merror")) {
        const auto *t = static_cast<const CFormulaNode *>(node)->singleSlotText();
        if (t && t->text.startsWith(text))
            ++n;
    }
    for (const CNode *c : static_cast<const CParentNode *>(node)->children())
        n += countErrors(c, text);
    return n;
}

// A token counts 1 and each parent adds 1 to its deepest child, so a root with one line holding
// one token gives 3. An empty line counts 1, like a token. The walk is recursive and itself relies
// on the reader's depth limit.
int treeDepth(const CNode *node)
{
    if (node->nodeType == NODE_TOKEN)
        return 1;
    int d = 0;
    for (const CNode *c : static_cast<const CParentNode *>(node)->children())
        d = std::max(d, treeDepth(c));
    return d + 1;
}

// Answers the image dialog with a fixed path.
class PickingProvider : public LmDialogProvider
{
public:
    // Returns at once, so no dialog opens and the test can run unattended. The answer is public so
    // that one provider can serve several picks in turn; an empty one plays the part of a
    // cancelled dialog.
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    QString answer;
};

} // namespace

// Most slots compare a dump of the read tree with an expected string; the others read, write and
// read again, or count nodes and style records. They share m_dir: initTestCase fills it with
// doc/pics/a.png and with outside.png one level above the document folder, and later slots add
// their own files. pictureChosenElsewhereIsCopied removes its copies again, since the names it
// expects depend on what already lies in doc.
class TestEqMathMLReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void elements_data();
    void elements();
    void tokens_data();
    void tokens();
    void keepAsRowMark();
    void lineBreakMarkReturned();
    void repeatedReadingReusesStyles();
    void pictures_data();
    void pictures();
    void pictureChosenElsewhereIsCopied();
    void pictureNodeStreamAndCopy();
    void deepAndWideInput_data();
    void deepAndWideInput();
    void everyPrefixOfADocument();
    void tokensHoldingElements_data();
    void tokensHoldingElements();
    void renderedDocument();
    void roleCarrierSearch();
    void operatorTokensRoundTrip_data();
    void operatorTokensRoundTrip();
    void repeatedTokensReadAsFirst_data();
    void repeatedTokensReadAsFirst();
    void functionUseHeldForAReading();

private:
    QTemporaryDir m_dir;
};

void TestEqMathMLReader::initTestCase()
{
    initLibraryFromSettings();
    // Checked here because a failure in initTestCase keeps Qt Test from running the remaining
    // slots, which gives one clear message in place of many.
    QVERIFY(globalsStorage().toolbarSet());
    QVERIFY(m_dir.isValid());
    // Saving an image does not create folders, so the path has to exist before the first picture
    // is written.
    QDir(m_dir.path()).mkpath(QStringLiteral("doc/pics"));
    writePicture(m_dir.filePath(QStringLiteral("doc/pics/a.png")), 120, 80);
    // Lies outside doc on purpose: the picture rows try to reach it by a parent step, by an
    // absolute path and through a link.
    writePicture(m_dir.filePath(QStringLiteral("outside.png")), 30, 20);
}

void TestEqMathMLReader::elements_data()
{
    // In the expected trees brackets hold one line list, a bar separates lines and an underscore
    // marks an empty line. Quoted text is a token and the name in braces is the element a formula
    // node came from.
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("tree");

    QTest::newRow("msqrt without children") << math("<msqrt/>") << "[@sqrt{msqrt}([_])]";
    // The children of msqrt share a single slot, so "a" and "b" stand side by side in it with no
    // row node around them.
    QTest::newRow("msqrt of two children: inferred row flattened")
        << math("<msqrt><mi>a</mi><mi>b</mi></msqrt>") << "[@sqrt{msqrt}(['a's2 'b's2])]";
    QTest::newRow("text inside a row is dropped")
        << math("<mi>a</mi><mrow>x<mi>y</mi></mrow>") << "['a's2 @empty_frame{mrow}(['y's2])]";
    QTest::newRow("maction shows every child")
        << math("<maction actiontype='toggle'><mi>a</mi><mi>b</mi></maction>") << "[@empty_frame{mrow}(['a's2 'b's2])]";
    // The error node takes the place of the whole element: "b", the child of the unknown tag, does
    // not appear in the tree.
    QTest::newRow("unknown element") << math("<mi>a</mi><mfoo><mi>b</mi></mfoo>") << "['a's2 @message_frame{merror}(['Unexpected tag \"mfoo\"'s9])]";
    // The first two children still make the subscript. The third is dropped and reported in an
    // error node after the formula, so usable content survives.
    QTest::newRow("msub with three children") << math("<msub><mi>a</mi><mi>b</mi><mi>c</mi></msub>") << "[@sub{msub}(['a's2],['b's2]) @message_frame{merror}(['Too many children in msub's9])]";
    QTest::newRow("names are case-sensitive") << math("<MROW><mi>a</mi></MROW>") << "[@message_frame{merror}(['Unexpected tag \"MROW\"'s9])]";
    // This row and the next three fix when an mrow keeps a node. Alone in its line it dissolves,
    // with one child it dissolves, without children it vanishes, and with two children beside
    // something else it becomes a row node.
    QTest::newRow("a lone row is unwrapped") << math("<mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow>") << "['a's2 '+'s8e 'b's2]";
    QTest::newRow("a row of one child is flattened") << math("<mi>a</mi><mrow><mi>b</mi></mrow>") << "['a's2 'b's2]";
    QTest::newRow("an empty row adds nothing") << math("<mi>a</mi><mrow/>") << "['a's2]";
    QTest::newRow("a row of two children is a row node") << math("<mi>a</mi><mrow><mi>b</mi><mi>c</mi></mrow>") << "['a's2 @empty_frame{mrow}(['b's2 'c's2])]";
    QTest::newRow("mphantom is invisible") << math("<mphantom><mi>a</mi></mphantom>") << "[@mphantom_frame{mphantom}!H(['a's2])]";
    QTest::newRow("mphantom without children gives nothing") << math("<mi>a</mi><mphantom/>") << "['a's2]";
    QTest::newRow("alignment marks leave no trace")
        << math("<mi>a</mi><malignmark/><maligngroup/><mi>b</mi>") << "['a's2 'b's2]";
    // A table becomes lines when linebreak is set and each row has one cell, so these two rows
    // give two lines. The next row shows that a single row with two cells is enough to keep it a
    // table.
    QTest::newRow("table of one cell per row with linebreak: lines")
        << math("<mtable linebreak='true'><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mn>1</mn><mo>+</mo></mtd></mtr></mtable>")
        << "['a's2|'1's4 '+'s8e]";
    // The second row has one cell where the first has two. The short row is filled up with an
    // empty cell, giving four slots for a 2 x 2 table.
    QTest::newRow("table with two cells in a row: one line")
        << math("<mtable linebreak='true'><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd><mn>1</mn></mtd></mtr></mtable>")
        << "[@table ask x ask{mtable}(['a's2],['b's2],['1's4],[_])]";
    QTest::newRow("table without linebreak: one line") << math("<mtable><mtr><mtd><mi>a</mi></mtd></mtr></mtable>")
                                                        << "[@table ask x ask{mtable}(['a's2])]";
    // The lock is passed on to the nodes inside the row, while "c", which follows the row, stays
    // free.
    QTest::newRow("read-only row") << math("<mrow equanto:readonly='on'><mi>a</mi><mi>b</mi></mrow><mi>c</mi>")
                                   << "[@empty_frame{mrow}!R(['a's2!R 'b's2!R]) 'c's2]";
    QTest::newRow("read-only and immovable row")
        << math("<mrow equanto:readonly='yes' equanto:immovable='true'><mi>a</mi><mi>b</mi></mrow><mi>c</mi>") << "[@empty_frame{mrow}!IR(['a's2!IR 'b's2!IR]) 'c's2]";
    QTest::newRow("lock words in capitals do not count")
        << math("<mrow equanto:readonly='ON' equanto:immovable='YES'><mi>a</mi><mi>b</mi></mrow><mi>c</mi>") << "[@empty_frame{mrow}(['a's2 'b's2]) 'c's2]";
    // The plus sign is made by the reader from the operator element. It carries the name of that
    // element and is read-only, whereas the operand "x" can be edited.
    QTest::newRow("content elements read by the content readers") << math("<apply><plus/><ci>x</ci></apply>") << "[@empty_frame{apply}(['+'s8e<plus>!R @empty_frame{ci}(['x's2])])]";
    QTest::newRow("fraction") << math("<mfrac><mi>a</mi><mn>2</mn></mfrac>") << "[@fraction{mfrac}(['a's2],['2's4])]";
    QTest::newRow("not math: refused") << QStringLiteral("<mrow><mi>a</mi></mrow>") << "refused";
}

void TestEqMathMLReader::elements()
{
    QFETCH(QString, mathml);
    QFETCH(QString, tree);
    QCOMPARE(readDump(mathml), tree);
}

void TestEqMathMLReader::tokens_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("tree");
    QTest::newRow("identifier") << math("<mi>x</mi>") << "['x's2]";
    QTest::newRow("arrow entity") << math("<mo>&rarr;</mo>") << "['\u2192's8e]";
    // A token with attributes of its own gets a private style, shown with its font in braces, in
    // place of the shared style a plain number has.
    QTest::newRow("bold number") << math("<mn mathvariant='bold'>12</mn>") << "['12's-4{Times New Roman,bold}]";
    // The reader adds the surrounding quotes, and a quote inside the text gets a backslash so that
    // it cannot be taken for the closing one. With quotes given as attributes, as in the next row,
    // those are used.
    QTest::newRow("ms with a double quote") << math("<ms>a\"b</ms>") << "['\"a\\\"b\"'s9]";
    QTest::newRow("ms with own quotes") << math("<ms lquote='[' rquote=']'>ab</ms>") << "['[ab]'s9]";
    QTest::newRow("mspace with width") << math("<mspace width='1em'/>") << "[' 's8#space]";
    // Index 97 is the character code of "a", so the token shows "a" and not the words of alt. Yet
    // alt must be present: the next row leaves it out and gets nothing.
    QTest::newRow("glyph") << math("<mglyph fontfamily='Symbol' index='97' alt='alpha'/>") << "['a's0]";
    QTest::newRow("glyph without alt") << math("<mglyph fontfamily='Symbol' index='97'/>") << "[_]";
    // 1114112 is 0x110000, one more than the highest Unicode code point. The two rows after it
    // cover 70000, which does not fit in 16 bits, and zero; none of them makes a node.
    QTest::newRow("glyph index beyond the characters") << math("<mglyph fontfamily='Symbol' index='1114112' alt='x'/>")
                                                       << "[_]";
    QTest::newRow("glyph index beyond 16 bits") << math("<mglyph fontfamily='Symbol' index='70000' alt='x'/>") << "[_]";
    QTest::newRow("glyph index zero") << math("<mglyph fontfamily='Symbol' index='0' alt='x'/>") << "[_]";
    QTest::newRow("empty text") << math("<mtext></mtext><mi>a</mi>") << "['a's2]";
    QTest::newRow("big identifier") << math("<mi mathsize='big'>x</mi>") << "['x's2@17]";
    QTest::newRow("small identifier") << math("<mi mathsize='small'>x</mi>") << "['x's2@9]";
    // The request for 200 points is cut to 127 and the token is kept.
    QTest::newRow("size beyond the bound") << math("<mi mathsize='200pt'>x</mi>") << "['x's2@127]";
    QTest::newRow("red identifier") << math("<mi mathcolor='red'>x</mi>") << "['x's-4{Times New Roman,#ff0000}]";
    QTest::newRow("operator with a button") << math("<mo>(</mo>") << "['('s8e]";
    QTest::newRow("text of two words") << math("<mtext>two words</mtext>") << "['two words's9]";
    QTest::newRow("identifier and number") << math("<mi>x2</mi>") << "['x2's2]";
    // The mark inside the number leaves no gap: the characters on both sides join into one token.
    QTest::newRow("number with an alignment mark") << math("<mn>1<malignmark/>2</mn>") << "['12's4]";
}

void TestEqMathMLReader::tokens()
{
    QFETCH(QString, mathml);
    QFETCH(QString, tree);
    QCOMPARE(readDump(mathml), tree);
}

void TestEqMathMLReader::keepAsRowMark()
{
    // An mrow the readers mark as a row keeps its node even alone in a line.
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    QCOMPARE(parseXmlText(QStringLiteral("t"), QStringLiteral("<mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow>"), &tree,
                          messages, 0),
             0);
    // The parser hands the tree over through the pointer. Taking it into an owner right away frees
    // it on every return, including the early one of a failed comparison.
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    CRootNode root;
    auto *line = static_cast<CLineNode *>(root.firstChild());
    // Reading leaves the parsed tree intact, which is why the same tree can be read a second time
    // after its flag is changed.
    line->insertRange(tree, 0);
    QCOMPARE(dump(&root), QStringLiteral("['a's2 '+'s8e 'b's2]"));
    auto *row = static_cast<AST_TXML_Tag *>(tree->item(0));
    // This bit is the only difference between the two readings: without it the three tokens land
    // directly in the line, with it they sit inside one mrow node.
    row->flags |= 0x80000000u;
    CRootNode marked;
    static_cast<CLineNode *>(marked.firstChild())->insertRange(tree, 0);
    QCOMPARE(dump(&marked), QStringLiteral("[@empty_frame{mrow}(['a's2 '+'s8e 'b's2])]"));
}

void TestEqMathMLReader::lineBreakMarkReturned()
{
    struct Case
    {
        const char *mathml;
        bool returned;
    };
    // The mark is returned only if linebreak stands alone with a known value in lower case. A
    // width beside it, or a capital letter, turns the element into an ordinary space.
    const Case cases[] = {{"<mspace linebreak='newline'/>", true},
                          {"<mspace linebreak='goodbreak'/>", true},
                          {"<mspace width='1em' linebreak='newline'/>", false},
                          {"<mspace linebreak='Newline'/>", false},
                          {"<mspace/>", false}};
    for (const Case &c : cases) {
        AST_TXML_Compound *tree = nullptr;
        DiagnosticList messages;
        QCOMPARE(parseXmlText(QStringLiteral("t"), QString::fromLatin1(c.mathml), &tree, messages, 0), 0);
        std::unique_ptr<AST_TXML_Compound> owner(tree);
        CLineNode line;
        QList<CNode *> made;
        CNode *mark = readTokenElement(&line, static_cast<AST_TXML_Tag *>(tree->item(0)), &made);
        // One node is made in every case; the return value just says whether it also marks a line
        // break, and then it points to that same node.
        QCOMPARE(made.size(), 1);
        QVERIFY2((mark != nullptr) == c.returned, c.mathml);
        if (mark)
            QCOMPARE(mark, made.first());
    }
}

void TestEqMathMLReader::repeatedReadingReusesStyles()
{
    // Held by reference, so the count taken after the second reading is that of the live list and
    // not of a copy.
    const FS_TextStyles &styles = globalsStorage().currentStyle()->textStyles;
    const QString text = math("<mn mathvariant='bold'>12</mn><mi fontfamily='Courier New'>x</mi>");
    const QString first = readDump(text);
    // The first reading may add records for the bold number and for the other font. The second
    // must find those again, otherwise each opened document would make the list grow.
    const int count = styles.records.size();
    QCOMPARE(readDump(text), first);
    QCOMPARE(styles.records.size(), count);
}

void TestEqMathMLReader::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QString>("tree");
    // Only this row yields a picture. In the others the element falls back to a space token, so a
    // picture that cannot be used never makes the reading fail.
    QTest::newRow("picture beside the document") << "pics/a.png" << true << "[picture(120x80)]";
    QTest::newRow("missing picture") << "pics/none.png" << true << "[' 's8#space]";
    QTest::newRow("parent step") << "../outside.png" << true << "[' 's8#space]";
    QTest::newRow("parent step inside") << "pics/../../outside.png" << true << "[' 's8#space]";
    // The temporary folder's path is not known when the table is written as text, so pictures()
    // replaces this word with the real absolute path.
    QTest::newRow("absolute path") << "@ABS@" << true << "[' 's8#space]";
    QTest::newRow("without a document folder") << "pics/a.png" << false << "[' 's8#space]";
    QTest::newRow("link leading out") << "out.png" << true << "[' 's8#space]";
    QTest::newRow("huge picture") << "huge.ppm" << true << "[' 's8#space]";
}

void TestEqMathMLReader::pictures()
{
    QFETCH(QString, path);
    QFETCH(bool, withFolder);
    QFETCH(QString, tree);
    const QString folder = m_dir.filePath(QStringLiteral("doc"));
    const QString outside = m_dir.filePath(QStringLiteral("outside.png"));
    // The slot runs once per row. From the second row on the link already exists and the call
    // changes nothing, which is why its result is not checked.
    QFile::link(outside, QDir(folder).filePath(QStringLiteral("out.png")));
    {
        // A header that claims 60000 x 60000 pixels: refused before decoding.
        QFile huge(QDir(folder).filePath(QStringLiteral("huge.ppm")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // At three bytes a pixel this header promises 10.8 billion bytes, while just 64 follow.
        // Decoding on the strength of the header would ask for all that memory.
        huge.write("P6\n60000 60000\n255\n");
        huge.write(QByteArray(64, '\x7f'));
    }
    if (path == QLatin1String("@ABS@"))
        path = outside;
    const QString text = math(QStringLiteral("<mi>a</mi><mspace image-path='%1'/>").arg(path.toHtmlEscaped()));
    // The expected tree is joined from two parts: for the first row "['a's2 " and
    // "picture(120x80)]", the latter without its opening bracket. The identifier in front shows
    // that the rest of the document is read whatever happens to the picture.
    QCOMPARE(readDump(text, withFolder ? folder : QString()), QStringLiteral("['a's2 ") + tree.mid(1));
    // Nothing outside the document's folder was read.
    QCOMPARE(EqDrawingCaches::instance().imageUseCount(outside), 0);
    QCOMPARE(EqDrawingCaches::instance().imageUseCount(QDir(folder).filePath(QStringLiteral("huge.ppm"))), 0);
    // The image cache itself refuses the picture from its header.
    QVERIFY(!EqDrawingCaches::instance().loadImage(QDir(folder).filePath(QStringLiteral("huge.ppm"))));
}

void TestEqMathMLReader::pictureChosenElsewhereIsCopied()
{
    const QString folder = m_dir.filePath(QStringLiteral("doc"));
    PickingProvider provider;
    LmDialogHelper::setProvider(&provider);
    // Picked beside the document: kept where it is, by its relative path.
    provider.answer = QDir(folder).filePath(QStringLiteral("pics/a.png"));
    // An empty path makes createImageContent ask the dialog provider. The folder is passed along
    // because the stored path has to be relative to it.
    std::unique_ptr<CExtNode> inside(createExtNode(1, createImageContent(1, QString(), folder)));
    QVERIFY(inside && inside->extContent);
    QCOMPARE(static_cast<CExtNodeContent_Image *>(inside->extContent.get())->path, QStringLiteral("pics/a.png"));
    QCOMPARE(nodeMathML(inside.get(), 1), QStringLiteral("  <mspace image-path='pics/a.png'/>\n"));
    // Picked elsewhere: copied into the folder (twice under two names).
    provider.answer = m_dir.filePath(QStringLiteral("outside.png"));
    // Both picks name the same source file. The second finds outside.png taken by the first copy
    // and gets "-1" before the extension, so no existing file is overwritten.
    std::unique_ptr<CExtNode> first(createExtNode(1, createImageContent(1, QString(), folder)));
    std::unique_ptr<CExtNode> second(createExtNode(1, createImageContent(1, QString(), folder)));
    QVERIFY(first && second);
    QCOMPARE(static_cast<CExtNodeContent_Image *>(first->extContent.get())->path, QStringLiteral("outside.png"));
    QCOMPARE(static_cast<CExtNodeContent_Image *>(second->extContent.get())->path, QStringLiteral("outside-1.png"));
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("outside.png"))));
    QCOMPARE(first->extContent->size, QSizeF(30, 20));
    // Cancelled: nothing.
    provider.answer = QString();
    QVERIFY(!createImageContent(1, QString(), folder));
    // The provider lives on this function's stack, so the helper must let go of it before the
    // function returns.
    LmDialogHelper::setProvider(nullptr);
    // The copies are removed so that their names are free again; with outside.png left in place
    // the same picks would end up under other names.
    QFile::remove(QDir(folder).filePath(QStringLiteral("outside.png")));
    QFile::remove(QDir(folder).filePath(QStringLiteral("outside-1.png")));
}

void TestEqMathMLReader::pictureNodeStreamAndCopy()
{
    const QString folder = m_dir.filePath(QStringLiteral("doc"));
    // Stays open until the end of the test, so the loads further down, which are given no folder
    // of their own, still run inside a scope that knows it.
    MathMLReadScope scope(folder);
    std::unique_ptr<CExtNode> node(createExtNode(1, createImageContent(1, QStringLiteral("pics/a.png"), folder, true)));
    QVERIFY(node);
    node->recalcSize(0);
    QCOMPARE(node->width, 120.0);
    QCOMPARE(node->height, 80.0);
    // The ascent is half the height, 80 / 2 = 40, so the picture sits centred on the line's axis.
    QCOMPARE(node->ascent, 40.0);
    // A picture node still has the text interface of a token. All three ways of changing the text
    // must be without effect, and the text remains the single space it began with.
    node->appendText(QStringLiteral("typed"));
    node->insertText(0, QStringLiteral("typed"));
    node->setText(QStringLiteral("typed"), 2, TextStyleRecord(), false);
    QCOMPARE(node->text, QStringLiteral(" "));
    std::unique_ptr<CNode> copy(CNode::cloneNode(*node));
    // The cast proves that the clone is again a picture node and not just the text part of one;
    // the written path shows that the content was cloned with it.
    QVERIFY(dynamic_cast<CExtNode *>(copy.get()));
    QCOMPARE(nodeMathML(copy.get(), 0), QStringLiteral("<mspace image-path='pics/a.png'/>\n"));

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        node->store(out, CNodeCaret(), CNodeMarkerList());
    }
    {
        QDataStream in(bytes);
        CExtNode loaded;
        CNodeCaret caret;
        CNodeMarkerList markers;
        QVERIFY(loaded.load(in, caret, markers, 0));
        QVERIFY(loaded.extContent);
        // The size is back after loading, so the picture was found again from what the stream
        // holds.
        QCOMPARE(loaded.extContent->size, QSizeF(120, 80));
        QCOMPARE(nodeMathML(&loaded, 0), QStringLiteral("<mspace image-path='pics/a.png'/>\n"));
    }
    // A content kind the stream cannot hold fails the load.
    QByteArray damaged = bytes;
    {
        QDataStream in(bytes);
        // Reading the bytes as a plain text node consumes the part both node types have in common.
        // The stream then stands at the content kind, and that position is where the copy is
        // patched.
        CPlaneText plain;
        CNodeCaret caret;
        CNodeMarkerList markers;
        QVERIFY(plain.load(in, caret, markers, 0));
        QDataStream patch(&damaged, QIODevice::ReadWrite);
        patch.device()->seek(in.device()->pos());
        // Overwrites four bytes in place with a kind the loader does not know; the length and
        // everything before and after stay the same.
        patch << qint32(7);
    }
    QDataStream in(damaged);
    CExtNode loaded;
    CNodeCaret caret;
    CNodeMarkerList markers;
    QVERIFY(!loaded.load(in, caret, markers, 0));
    // The stream's status is set as well as the return value, so a caller that reads on from the
    // same stream also notices the failure.
    QVERIFY(in.status() != QDataStream::Ok);

    // The path is written back escaped.
    writePicture(QDir(folder).filePath(QStringLiteral("pics/it's.png")), 10, 10);
    CRootNode root;
    // The attribute is in double quotes here and may hold a bare apostrophe. The writer uses
    // single quotes, where the same character would end the value early, so it must come out as a
    // reference.
    QVERIFY(readMathMLText(&root, math("<mspace image-path=\"pics/it's.png\"/>"), QStringLiteral("t"), folder));
    QCOMPARE(dump(&root), QStringLiteral("[picture(10x10)]"));
    QVERIFY(root.getMathML().contains(QStringLiteral("<mspace image-path='pics/it&apos;s.png'/>\n")));
}

void TestEqMathMLReader::deepAndWideInput_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("error");
    // Still accepted by the parser; the limit is applied while the tree is built, and the part
    // that lies too deep is replaced by one message naming the element.
    QTest::newRow("500 nested msqrt") << math(repeat("<msqrt>", 500) + "<mi>x</mi>" + repeat("</msqrt>", 500)) << true
                                      << nestingTooDeepMessage(QStringLiteral("msqrt"));
    // This depth is refused by the parser itself, before any node is made, so no error text is
    // expected.
    QTest::newRow("100,000 nested mrow")
        << math(repeat("<mrow>", 100000) + "<mi>x</mi>" + repeat("</mrow>", 100000)) << false << QString();
    // Rows of one child leave no node behind, yet their nesting counts all the same. Otherwise the
    // reader could be driven into deep recursion by input that gives a flat tree.
    QTest::newRow("400 nested rows of one child")
        << math(repeat("<mrow>", 400) + "<mi>x</mi>" + repeat("</mrow>", 400)) << true
        << nestingTooDeepMessage(QStringLiteral("mrow"));
    QTest::newRow("60,000 children") << math("<mrow>" + repeat("<mi>x</mi>", 60000) + "</mrow><mi>y</mi>") << true
                                     << tooManyChildrenMessage(QStringLiteral("mrow"));
    QTest::newRow("60,000 children of math") << math(repeat("<mi>x</mi>", 60000)) << true
                                             << tooManyChildrenMessage(QStringLiteral("math"));
    // There are 300 rows of 300 cells, 90,000 in all. The error is expected against the table and
    // not against one of its rows.
    QTest::newRow("table of 300 x 300 cells")
        << math("<mtable>" + repeat("<mtr>" + repeat("<mtd><mn>1</mn></mtd>", 300) + "</mtr>", 300) + "</mtable>")
        << true << tooManyChildrenMessage(QStringLiteral("mtable"));
}

void TestEqMathMLReader::deepAndWideInput()
{
    QFETCH(QString, mathml);
    QFETCH(bool, parses);
    QFETCH(QString, error);
    CRootNode root;
    const bool read = readMathMLText(&root, mathml, QStringLiteral("test"));
    QCOMPARE(read, parses);
    if (!read) {
        // The document is left as it was: one empty line.
        QCOMPARE(dump(&root), QStringLiteral("[_]"));
        return;
    }
    // Exactly one message: the reader stops at the first child or level beyond the limit and does
    // not report each of the thousands that follow.
    QCOMPARE(countErrors(&root, error), 1);
    // Bounded in depth, so laying out, writing and copying stay within the stack.
    QVERIFY(treeDepth(&root) < 3 * 210);
    // Layout, writing and cloning are run on the cut tree because each has to get through its full
    // depth.
    root.recalcTree();
    QVERIFY(!nodeMathML(&root, 0).isEmpty());
    std::unique_ptr<CNode> copy(CNode::cloneNode(root));
    QVERIFY(copy);
}

void TestEqMathMLReader::tokensHoldingElements_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("shows"); // a text the read formula holds
    QTest::newRow("identifier holding an operator, as the operator")
        << math("<apply><ci><divide/></ci><cn>1</cn><cn>2</cn></apply>") << "1";
    QTest::newRow("identifier holding an operator, alone") << math("<ci><divide/></ci>") << "";
    QTest::newRow("identifier holding text and an operator")
        << math("<apply><ci>f<divide/>g</ci><cn>1</cn><cn>2</cn></apply>") << "f";
    QTest::newRow("identifier holding text and an identifier, as an operand")
        << math("<apply><plus/><ci>x <ci>y</ci> z</ci><cn>2</cn></apply>") << "x";
    QTest::newRow("symbol holding a relation")
        << math("<apply><csymbol>r<eq/></csymbol><ci>a</ci><ci>b</ci></apply>") << "r";
    QTest::newRow("number holding an application")
        << math("<apply><times/><cn>3<apply><divide/><ci>a</ci><ci>b</ci></apply></cn><ci>c</ci></apply>") << "3";
    // The operator stands before the separator, inside the first half of the number, so the halves
    // must still be told apart with an element between the digits.
    QTest::newRow("rational number holding an operator")
        << math("<cn type='rational'>1<divide/><sep/>2</cn>") << "1";
    QTest::newRow("infix operator given as a token holding one")
        << math("<apply><ci>p<plus/></ci><ci>a</ci><ci>b</ci><ci>c</ci></apply>") << "p";
    QTest::newRow("presentation identifier holding a fraction")
        << math("<mi>x<mfrac><mi>a</mi><mi>b</mi></mfrac>y</mi>") << "x";
    QTest::newRow("operator holding an application")
        << math("<mo>+<apply><divide/><ci>a</ci></apply></mo>") << "+";
}

void TestEqMathMLReader::tokensHoldingElements()
{
    QFETCH(QString, mathml);
    QFETCH(QString, shows);
    // Read (under the sanitizers: without freeing a node twice), laid out,
    // written and read again.
    CRootNode root;
    QVERIFY(readMathMLText(&root, mathml, QStringLiteral("test")));
    root.recalcTree();
    const QString written = nodeMathML(&root, 0);
    // The text beside the nested element must survive into the written form as well as into the
    // tree checked at the end.
    QVERIFY(written.contains(shows));
    CRootNode again;
    // The written text is read as it stands, so it must be well formed and bring its own math
    // element.
    QVERIFY(readMathMLText(&again, written, QStringLiteral("test")));
    QVERIFY(dump(&root).contains(shows));
}

void TestEqMathMLReader::everyPrefixOfADocument()
{
    // Holds tags, attributes, entities, a picture and text with quotes, so that the cuts fall
    // inside each of these constructs at least once.
    const QString document = math(
        "<mrow><mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi><mo>&PlusMinus;</mo><msqrt><msup><mi>b</mi>"
        "<mn>2</mn></msup><mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi></msqrt></mrow><mrow><mn>2</mn><mi>a</mi></mrow>"
        "</mfrac></mrow><mspace linebreak='newline'/><mtext>two  words</mtext><ms>q\"</ms>"
        "<mspace image-path='pics/a.png'/><mglyph fontfamily='Symbol' index='97' alt='a'/>");
    const QString folder = m_dir.filePath(QStringLiteral("doc"));
    int read = 0;
    // Runs up to and including the full length. The first round gives the parser no text at all
    // and the last one the whole document.
    for (int n = 0; n <= document.size(); ++n) {
        CRootNode root;
        if (readMathMLText(&root, document.left(n), QStringLiteral("cut"), folder)) {
            ++read;
            root.recalcTree();
            nodeMathML(&root, 0);
        } else {
            // A refused text must not leave half-read nodes behind: the root still has its one
            // empty line.
            QCOMPARE(dump(&root), QStringLiteral("[_]"));
        }
    }
    // Only the whole document parses.
    QCOMPARE(read, 1);
}

void TestEqMathMLReader::renderedDocument()
{
    const QString folder = m_dir.filePath(QStringLiteral("doc"));
    CRootNode root;
    QVERIFY(readMathMLText(
        &root,
        math("<mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi><mo>&PlusMinus;</mo><msqrt><msup><mi>b</mi>"
             "<mn>2</mn></msup><mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi></msqrt></mrow><mrow><mn>2</mn><mi>a</mi>"
             "</mrow></mfrac><mtext> and </mtext><mi mathcolor='red'>y</mi><mspace image-path='pics/a.png'/>"
             "<merror><mtext>oops</mtext></merror>"),
        QStringLiteral("test"), folder));
    root.marginLeft = root.marginRight = root.marginTop = root.marginBottom = 8;
    // The layout has to run before the image is made, because width and height of the root are its
    // result and set the image size.
    root.recalcTree();
    const double scale = 3;
    // Rounded up with one pixel to spare, so nothing at the right or lower edge is cut: a width of
    // 100.2 gives 300.6, then 301, then 302 pixels.
    QImage image(int(std::ceil(root.width * scale)) + 1, int(std::ceil(root.height * scale)) + 1,
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
    QVERIFY(engine);
    engine->plainOutput = 1;
    // The tree draws in its own units; the scale is set once on the engine and matches the factor
    // used for the image size.
    engine->scale(scale, scale);
    root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
    // The engine draws through the painter, so it is released first, then the painter is ended,
    // and only after that is the image saved and examined.
    releaseDrawEngine(engine);
    painter.end();
    const QString out = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QDir().mkpath(out);
    QVERIFY(image.save(out + QStringLiteral("/mathml_read_document.png")));
    // The picture's blue is drawn.
    bool blue = false;
    // Needs an exact match with the fill of a.png. Both loops test the flag, so the search ends at
    // the first hit.
    for (int y = 0; y < image.height() && !blue; ++y)
        for (int x = 0; x < image.width() && !blue; ++x)
            blue = image.pixelColor(x, y) == QColor(30, 120, 200);
    QVERIFY(blue);
}

void TestEqMathMLReader::roleCarrierSearch()
{
    CRootNode root;
    QVERIFY(readMathMLText(&root, math("<msqrt><mfrac><mi>a</mi><mi>b</mi></mfrac></msqrt><msqrt><mi>c</mi></msqrt>"),
                           QStringLiteral("t"), QString()));
    auto *line = static_cast<CLineNode *>(root.firstChild());
    auto *outer = static_cast<CFormulaNode *>(line->childAt(0));
    // The fraction in the first square root. It lies below a formula and not directly in the line,
    // so finding it requires the search to descend.
    CFormulaNode *inner = outer->formulaInFrameAt(0, 0);
    QVERIFY(inner);
    CNode *found = nullptr;
    root.findChild(QStringLiteral("lowlimit"), found);
    QVERIFY(!found);
    // The search goes by the flag and the role name set here; before they were set the same search
    // found nothing.
    inner->setFlag(FBTN_TEMPLATE_PART);
    inner->content.mathmlTemplate = QStringLiteral("lowlimit");
    root.findChild(QStringLiteral("lowlimit"), found);
    QCOMPARE(found, static_cast<CNode *>(inner));
    // A content formula whose hidden line keeps a role beside its operator
    // is passed over with everything below it.
    outer->content.contentKind = 1;
    auto *hidden = new CLineNode();
    auto *kept = new CPlaneText();
    kept->setFlag(FBTN_TEMPLATE_SLOT);
    hidden->insertChild(-1, kept);
    outer->setCompanion(hidden);
    // Still points to the fraction from the search before, so it has to be cleared for the next
    // check to mean anything.
    found = nullptr;
    root.findChild(QStringLiteral("lowlimit"), found);
    QVERIFY(!found);
}

// The characters of the token elements of a written text, references read.
static QString tokenCharacters(const QString &written)
{
    // The back reference pairs each opening tag with its own closing tag, and the word boundary
    // keeps "ms" from matching the start of a longer name such as "mstyle". Tokens that hold child
    // elements do not match.
    static const QRegularExpression token(QStringLiteral("<(m[ionst]|mtext)\\b[^>]*>([^<]*)</\\1>"));
    QString out;
    auto it = token.globalMatch(written);
    while (it.hasNext())
        out += it.next().captured(2);
    // Decoded after joining, so an entity and a numeric reference to the same character compare
    // equal: the writer may choose another spelling, but not another character.
    return entityReferencesDecoded(out);
}

void TestEqMathMLReader::operatorTokensRoundTrip_data()
{
    // Every entity the library's text buttons stand for, read as an
    // operator, then a few spellings and attributes beside them.
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("kept");
    QSet<QString> seen;
    for (const FXmlBtn *button : EqNotation::textButtons()) {
        const QString value = button->content.value;
        // Buttons whose value is no entity are left out, and an entity shared by several buttons
        // is taken once, which also keeps the row names unique.
        if (!value.startsWith(QLatin1Char('&')) || seen.contains(value))
            continue;
        seen.insert(value);
        QTest::newRow(qPrintable(value)) << QStringLiteral("<mo>%1</mo>").arg(value) << QString();
    }
    QTest::newRow("big union keeps its character") << "<mo>&Union;</mo>" << "";
    QTest::newRow("small tilde keeps its character") << "<mo>&tilde;</mo>" << "";
    QTest::newRow("entity of a character the dictionary spells otherwise") << "<mo>&sube;</mo>" << "";
    QTest::newRow("numeric reference") << "<mo>&#x21D2;</mo>" << "";
    // An operator that is drawn by a button must not fall back to the button's own spacing or
    // stretching; this row and the next require the given attribute to appear in the written text.
    QTest::newRow("own space of an operator drawn by a button") << "<mo lspace='2em'>&rArr;</mo>"
                                                                << "lspace='2em'";
    QTest::newRow("own stretchiness of an arrow") << "<mo stretchy='false'>&rarr;</mo>" << "stretchy='false'";
    // Has to be written as a reference again, since a bare "<" would start a tag inside the token.
    QTest::newRow("less-than sign") << "<mo>&lt;</mo>" << "&lt;";
    QTest::newRow("typed operator between identifiers") << "<mi>a</mi><mo>&rArr;</mo><mi>b</mi>" << "";
}

void TestEqMathMLReader::operatorTokensRoundTrip()
{
    QFETCH(QString, markup);
    QFETCH(QString, kept);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test")));
    const QString first = root.getMathML();
    // Nothing lost: the characters, and the attributes the markup gives.
    QCOMPARE(tokenCharacters(first), tokenCharacters(markup));
    if (!kept.isEmpty())
        QVERIFY2(first.contains(kept), qPrintable(first));
    // Nothing added: an operator given no spacing is written without.
    if (!markup.contains(QStringLiteral("space=")))
        QVERIFY2(!first.contains(QStringLiteral("lspace")) && !first.contains(QStringLiteral("rspace")),
                 qPrintable(first));
    // Written, read and written again: the same text.
    CRootNode again;
    QVERIFY(readMathMLText(&again, first, QStringLiteral("test")));
    // Compares texts and not trees: once the writer has put a document into its own form, another
    // pass may change nothing.
    QCOMPARE(again.getMathML(), first);
}

namespace {

// The stream form of a tree: every field a node keeps.
QByteArray treeBytes(CRootNode &root)
{
    // A stricter comparison than the dump, which leaves out fields that the stream stores.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    root.storeTree(out);
    return bytes;
}

// The document read outside any reading scope, where no token is reused.
bool readWithoutScope(CRootNode &root, const QString &text)
{
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    const int rc = parseXmlText(QStringLiteral("test"), text, &tree, messages, 0);
    // Takes over the tree even when the parser reports an error, so a partial result is freed too.
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    AST_TXML_Tag *mathElement = rc == 0 && tree ? tree->findTag(QStringLiteral("math")) : nullptr;
    if (!mathElement)
        return false;
    // Template flags are set on every parsed node before reading starts, because readMathML works
    // from the flagged tree.
    mathElement->apply(nullptr, [](AST_TXML_Node *n, void *) { takeTemplateFlags(n, false); }, 0);
    // A new root already has one empty line; it goes first, or the lines read would be added after
    // it.
    root.deleteAllChildren();
    root.readMathML(mathElement);
    // A root must hold at least one line, so an empty math element still gets one.
    if (root.childCount() == 0)
        root.insertChild(-1, new CLineNode());
    root.treeReplaced();
    return true;
}

} // namespace

void TestEqMathMLReader::repeatedTokensReadAsFirst_data()
{
    QTest::addColumn<QString>("mathml");

    // The same "x" stands in the base line, in a script and in a script of a script. A reused
    // token must take the level it is placed at and not keep the one it was first made for.
    QTest::newRow("identifiers at three levels")
        << math("<mi>x</mi><msup><mi>x</mi><mi>x</mi></msup><msub><mi>x</mi><msup><mi>x</mi><mi>x</mi></msup></msub>"
                "<mi>x</mi>");
    // The arrow comes both as a number and as an entity, and the signs recur inside a fraction, so
    // reuse is tried across spellings and places.
    QTest::newRow("operators drawn by buttons and by text")
        << math("<mo>+</mo><mi>a</mi><mo>-</mo><mo>&#x2192;</mo><mo>&rarr;</mo><mfrac><mo>-</mo><mo>+</mo></mfrac>"
                "<mo>+</mo><mo>-</mo><mo>&#x2192;</mo>");
    QTest::newRow("numbers, texts, quotes and Greek letters")
        << math("<mn>12</mn><mtext>step one</mtext><ms>a\"b</ms><mi>&#x3B1;</mi><mn>12</mn><ms>a\"b</ms>"
                "<mtext>step one</mtext><mi>&#x3B1;</mi><msqrt><mn>12</mn><mi>&#x3B1;</mi></msqrt>");
    // The plain "y" returns after each styled one. If tokens were reused by text alone, the bold
    // or the red style would leak into the plain ones.
    QTest::newRow("a token with attributes beside the plain one")
        << math("<mi>y</mi><mi mathvariant='bold'>y</mi><mi>y</mi><mi mathcolor='red'>y</mi><mi>y</mi>");
    QTest::newRow("runs of one token")
        << math("<mi>sin</mi><mtext>a &#x2208; b</mtext><mi>sin</mi><mtext>a &#x2208; b</mtext>");
    // Here the same identifiers and numbers recur as operands while the reader adds operators,
    // fences and separators of its own.
    QTest::newRow("content tokens and generated operators")
        << math("<apply><plus/><ci>x</ci><cn>2</cn><apply><times/><ci>x</ci><cn>2</cn></apply></apply>"
                "<set><ci>x</ci><ci>y</ci></set><interval><cn>0</cn><cn>1</cn></interval>"
                "<piecewise><piece><ci>x</ci><apply><gt/><ci>x</ci><cn>0</cn></apply></piece>"
                "<otherwise><cn>0</cn></otherwise></piecewise><apply><plus/><ci>x</ci><cn>2</cn></apply>");
    // Skeletons: each text parsed once in the reading, every use a copy.
    const QString skeletons = QStringLiteral(
        "<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><uplimit><cn>1</cn></uplimit>"
        "<apply><power/><ci>x</ci><cn>2</cn></apply></apply>"
        "<apply><sum/><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit><uplimit><ci>n</ci></uplimit>"
        "<apply><divide/><cn>1</cn><ci>i</ci></apply></apply>"
        "<apply><diff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><ci>f</ci></apply>"
        "<apply><partialdiff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><bvar><ci>y</ci></bvar>"
        "<ci>g</ci></apply><apply><log/><ci>x</ci></apply><apply><log/><logbase><cn>2</cn></logbase><ci>x</ci></apply>"
        "<apply><power/><apply><plus/><ci>a</ci><ci>b</ci></apply><cn>2</cn></apply>");
    // The text is doubled so that each construct occurs a second time within one reading, which is
    // when a stored skeleton is used.
    QTest::newRow("big operators, derivatives, logarithms and powers twice") << math(skeletons + skeletons);
}

// A token element met again in a reading is made from the nodes it made the
// first time, and a skeleton from a copy of its first parse; the tree is the
// same as one read where nothing is reused.
void TestEqMathMLReader::repeatedTokensReadAsFirst()
{
    QFETCH(QString, mathml);
    CRootNode reused;
    QVERIFY(readMathMLText(&reused, mathml, QStringLiteral("test")));
    CRootNode fresh;
    QVERIFY(readWithoutScope(fresh, mathml));
    // The dump comes first because a difference in it is easy to read; the bytes then catch fields
    // the dump does not show, and the written text confirms the result.
    QCOMPARE(dump(&reused), dump(&fresh));
    QCOMPARE(treeBytes(reused), treeBytes(fresh));
    QCOMPARE(reused.getMathML(), fresh.getMathML());
    // The copies are the tree's own: changing one leaves the next reading as it was.
    auto *line = static_cast<CLineNode *>(reused.firstChild());
    QVERIFY(line && line->firstChild());
    // Alters a node that may have come from a reused token. The next reading must still equal the
    // fresh tree, so the change must not have reached anything that later readings draw on.
    line->firstChild()->setFlag(FBTN_READ_ONLY);
    CRootNode again;
    QVERIFY(readMathMLText(&again, mathml, QStringLiteral("test")));
    QCOMPARE(treeBytes(again), treeBytes(fresh));
}

// A reading asks the application property once; an override set meanwhile
// counts at once, and the property is asked again once the hold ends.
void TestEqMathMLReader::functionUseHeldForAReading()
{
    // Setting the override returns the one before it, and -1 stands for none. The value is kept so
    // the last line can restore it.
    const int previous = setFunctionUseOverride(-1);
    qApp->setProperty("isFunctionUse", true);
    {
        FunctionUseHold hold;
        QVERIFY(applicationFunctionUse());
        qApp->setProperty("isFunctionUse", false);
        // The property has just been changed to false, yet the answer stays true, as the first
        // question under the hold fixed it.
        QVERIFY(applicationFunctionUse());
        QCOMPARE(setFunctionUseOverride(0), -1);
        QVERIFY(!applicationFunctionUse());
        setFunctionUseOverride(-1);
        // With the override gone the answer follows the property as it now stands, false, and not
        // the true held at the beginning. The check after the next change shows that this new
        // answer is held in its turn.
        QVERIFY(!applicationFunctionUse());
        qApp->setProperty("isFunctionUse", true);
        QVERIFY(!applicationFunctionUse());
    }
    QVERIFY(applicationFunctionUse());
    qApp->setProperty("isFunctionUse", false);
    QVERIFY(!applicationFunctionUse());
    // An invalid value removes the dynamic property, so the application is left without it.
    qApp->setProperty("isFunctionUse", QVariant());
    setFunctionUseOverride(previous);
}

QTEST_MAIN(TestEqMathMLReader)
#include "tst_eqmathmlreader.moc"
