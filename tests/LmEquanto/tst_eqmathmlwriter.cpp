// The formula tree written as MathML: the document's math element in its
// three namespace forms, multi-line documents, token elements with their
// attributes (blanks, sizes, backgrounds, families, button symbols, template
// texts), the status-bar name of a token, and reading then writing a corpus
// reaching a fixed point.
#include <QtTest>

#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqTextStyles.h"
#include "MathMLReader.h"
#include "MathMLWriter.h"
#include "eq_formula_builders.h"
#include "eq_edit_notation.h"
#include "eq_tree_dump.h"

#include <QElapsedTimer>

#include <memory>

using EqDump::dump;

namespace {

CPlaneText *styledToken(const QString &text, int style)
{
    auto *t = new CPlaneText();
    t->text = text;
    t->setStyleNo(style, TextStyleRecord());
    return t;
}

// A document of lines, each a list of identifier tokens (an empty list: an
// empty line).
void fillDocument(CRootNode &root, const QList<QStringList> &lines)
{
    root.deleteAllChildren();
    for (const QStringList &items : lines) {
        auto *line = new CLineNode();
        for (const QString &text : items)
            line->insertChild(-1, styledToken(text, EQ_STYLE_VARIABLE));
        root.insertChild(-1, line);
    }
}

QString readWrite(const QString &mathml)
{
    CRootNode root;
    if (!readMathMLText(&root, mathml, QStringLiteral("test")))
        return QStringLiteral("refused");
    return root.getMathML();
}

} // namespace

class TestEqMathMLWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void documents_data();
    void documents();
    void tokenElements_data();
    void tokenElements();
    void readTokensWrittenBack_data();
    void readTokensWrittenBack();
    void tokenDescription();
    void contentIdentifiersKept_data();
    void contentIdentifiersKept();
    void slotLines();
    void fixedPoint_data();
    void fixedPoint();
    void insertedTextButtons_data();
    void insertedTextButtons();
    void deepNesting_data();
    void deepNesting();
    void unknownEnclosure_data();
    void unknownEnclosure();
};

void TestEqMathMLWriter::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
    QVERIFY(globalsStorage().currentOptions());
}

void TestEqMathMLWriter::cleanup()
{
    globalsStorage().currentOptions()->namespaceMode = 0;
}

void TestEqMathMLWriter::documents_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QString>("mathml");
    const QList<QStringList> empty{QStringList()};
    const QList<QStringList> one{QStringList{QStringLiteral("x")}};
    const QList<QStringList> two{QStringList{QStringLiteral("a")}, QStringList()};
    const QString twoBody = QStringLiteral("  <mtable columnalign='left' linebreak='true'>\n"
                                           "    <mtr>\n      <mtd>\n        <mi>a</mi>\n      </mtd>\n    </mtr>\n"
                                           "    <mtr>\n      <mtd>\n        <mrow></mrow>\n      </mtd>\n    </mtr>\n"
                                           "  </mtable>\n");
    const QString ns = QStringLiteral(" xmlns='http://www.w3.org/1998/Math/MathML'");
    QTest::newRow("no namespace, empty") << 0 << empty << "<math display = 'block'>\n</math>\n";
    QTest::newRow("no namespace, one line")
        << 0 << one << "<math display = 'block'>\n  <mrow>\n    <mi>x</mi>\n  </mrow>\n</math>\n";
    QTest::newRow("no namespace, two lines") << 0 << two << "<math display = 'block'>\n" + twoBody + "</math>\n";
    QTest::newRow("prefix, empty") << 1 << empty << "<m:math display = 'block'>\n</m:math>\n";
    QTest::newRow("prefix, one line")
        << 1 << one << "<m:math display = 'block'>\n  <m:mrow>\n    <m:mi>x</m:mi>\n  </m:mrow>\n</m:math>\n";
    QString prefixed = twoBody;
    for (const char *n : {"mtable", "mtr", "mtd", "mi", "mrow"}) {
        prefixed.replace(QStringLiteral("<%1").arg(QLatin1String(n)), QStringLiteral("<m:%1").arg(QLatin1String(n)));
        prefixed.replace(QStringLiteral("</%1").arg(QLatin1String(n)), QStringLiteral("</m:%1").arg(QLatin1String(n)));
    }
    QTest::newRow("prefix, two lines") << 1 << two << "<m:math display = 'block'>\n" + prefixed + "</m:math>\n";
    QTest::newRow("namespace attribute, empty") << 2 << empty << "<math display = 'block'" + ns + ">\n</math>\n";
    QTest::newRow("namespace attribute, one line")
        << 2 << one << "<math display = 'block'" + ns + ">\n  <mrow>\n    <mi>x</mi>\n  </mrow>\n</math>\n";
    QTest::newRow("namespace attribute, two lines")
        << 2 << two << "<math display = 'block'" + ns + ">\n" + twoBody + "</math>\n";
}

void TestEqMathMLWriter::documents()
{
    QFETCH(int, choice);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QString, mathml);
    globalsStorage().currentOptions()->namespaceMode = choice;
    CRootNode root;
    fillDocument(root, lines);
    QString text;
    int count = 0;
    root.writeMathML(text, 0, count);
    QCOMPARE(text, mathml);
    QCOMPARE(count, 1);
}

void TestEqMathMLWriter::tokenElements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<int>("count");
    QTest::newRow("identifier at level 2") << "x" << 2 << 2 << "    <mi>x</mi>\n" << 1;
    // A text whose entity split gives several pieces states its variant.
    QTest::newRow("text of two words") << "two  words" << 9 << 0
                                       << "<mtext mathvariant='normal'>two &nbsp;words</mtext>\n" << 1;
    QTest::newRow("text of one word") << "word" << 9 << 0 << "<mtext>word</mtext>\n" << 1;
    QTest::newRow("text with a leading blank") << " x" << 9 << 0 << "<mtext mathvariant='normal'>&nbsp;x</mtext>\n"
                                               << 1;
    QTest::newRow("text with a trailing blank") << "x " << 9 << 0 << "<mtext mathvariant='normal'>x&nbsp;</mtext>\n"
                                                << 1;

    QTest::newRow("number") << "12" << 4 << 1 << "  <mn>12</mn>\n" << 1;
    QTest::newRow("text with markup characters") << "a<b&c" << 9 << 0 << "<mtext>a&lt;b&amp;c</mtext>\n" << 1;
    // An identifier or number token is one element however its characters
    // would be cut in a plain text; none of them is lost.
    const int variable = EQ_STYLE_VARIABLE;
    const int function = EQ_STYLE_FUNCTION;
    const int number = EQ_STYLE_NUMBER;
    QTest::newRow("identifier: question mark alone") << "?" << function << 0 << "<mi>?</mi>\n" << 1;
    QTest::newRow("identifier: question mark last") << "ab?" << variable << 0 << "<mi>ab?</mi>\n" << 1;
    QTest::newRow("identifier: question mark inside") << "a?b" << function << 0 << "<mi mathvariant='normal'>a?b</mi>\n" << 1;
    QTest::newRow("identifier: prime and bracket") << "f'(" << function << 0 << "<mi mathvariant='normal'>f'(</mi>\n" << 1;
    QTest::newRow("identifier: markup characters") << "a<&b" << variable << 0 << "<mi mathvariant='normal'>a&lt;&amp;b</mi>\n" << 1;
    QTest::newRow("identifier: letter outside the basic plane")
        << QString::fromUcs4(U"\U0001D538x") << variable << 0 << QString::fromUcs4(U"<mi mathvariant='normal'>\U0001D538x</mi>\n") << 1;
    QTest::newRow("number: minus inside") << "1-2" << number << 0 << "<mn>1-2</mn>\n" << 1;
    QTest::newRow("number: question mark first") << "?1" << number << 0 << "<mn>?1</mn>\n" << 1;
}

void TestEqMathMLWriter::tokenElements()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(int, level);
    QFETCH(QString, mathml);
    QFETCH(int, count);
    std::unique_ptr<CPlaneText> token(styledToken(text, style));
    QString out;
    int written = -2;
    token->writeMathML(out, level, written);
    QCOMPARE(out, mathml);
    QCOMPARE(written, count);
}

void TestEqMathMLWriter::readTokensWrittenBack_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("written");
    QTest::newRow("bold number") << "<mn mathvariant='bold'>12</mn>" << "<mn mathvariant='bold'>12</mn>";
    QTest::newRow("background with quotes")
        << "<mi mathbackground=\"#f00'&quot;&lt;\">x</mi>" << "<mi mathbackground='#f00&apos;&quot;&lt;'>x</mi>";
    QTest::newRow("font family with a quote")
        << "<mi fontfamily=\"A'B\">x</mi>" << "<mi mathvariant='italic' fontfamily='A&apos;B'>x</mi>";
    QTest::newRow("small number") << "<mn mathsize='small'>1</mn>" << "<mn mathsize='small'>1</mn>";
    QTest::newRow("number in points") << "<mn mathsize='20pt'>1</mn>" << "<mn mathsize = '20pt'>1</mn>";
    QTest::newRow("red identifier") << "<mi mathcolor='red'>x</mi>" << "<mi mathvariant='normal' mathcolor='#ff0000'>x</mi>";
    QTest::newRow("arrow entity") << "<mo>&rarr;</mo>" << "<mo mathvariant='normal'>&rarr;</mo>";
    QTest::newRow("space") << "<mspace width='1em'/>" << "<mspace width='1em'/>";
    QTest::newRow("own attribute kept") << "<mi class='v'>x</mi>" << "<mi class='v'>x</mi>";
    QTest::newRow("identifier") << "<mi>x</mi>" << "<mi>x</mi>";
}

void TestEqMathMLWriter::readTokensWrittenBack()
{
    QFETCH(QString, mathml);
    QFETCH(QString, written);
    const QString out = readWrite(QStringLiteral("<math>") + mathml + QStringLiteral("</math>"));
    // The one token, on its line at level 2 inside the document's row.
    const QStringList lines = out.split(QLatin1Char('\n'));
    QString token;
    for (const QString &l : lines) {
        if (l.startsWith(QLatin1String("    <")))
            token += l.trimmed();
    }
    QCOMPARE(token, written);
}

void TestEqMathMLWriter::tokenDescription()
{
    std::unique_ptr<CPlaneText> number(styledToken(QStringLiteral("12"), EQ_STYLE_NUMBER));
    QCOMPARE(number->describeMathML(), QStringLiteral("mn"));
    QCOMPARE(number->typeDescription(), QStringLiteral("\"mn\" token element"));
    std::unique_ptr<CPlaneText> mixed(styledToken(QStringLiteral("a+b"), EQ_STYLE_KEYWORD));
    QCOMPARE(mixed->describeMathML(), QString());
    QCOMPARE(mixed->typeDescription(), QString());
    std::unique_ptr<CPlaneText> templated(styledToken(QStringLiteral(" "), EQ_STYLE_OP));
    templated->content.mathmlTemplate = QStringLiteral("<mspace width='1em'/>\n");
    QCOMPARE(templated->typeDescription(), QString());
    QString out;
    int count = 0;
    templated->writeMathML(out, 2, count);
    QCOMPARE(out, QStringLiteral("    <mspace width='1em'/>\n"));
    QCOMPARE(count, -1);
    std::unique_ptr<CPlaneText> symbol(styledToken(QStringLiteral("\u03C0"), EQ_STYLE_GREEK));
    symbol->content.value = QStringLiteral("&pi;");
    symbol->content.type = QStringLiteral("mi");
    out.clear();
    symbol->writeMathML(out, 0, count);
    QVERIFY2(out.startsWith(QLatin1String("<mi")) && out.endsWith(QLatin1String(">&pi;</mi>\n")) && out.count('<') == 2,
             qPrintable(out));
    QCOMPARE(symbol->typeDescription(), QStringLiteral("\"mi\" token element"));
}

void TestEqMathMLWriter::contentIdentifiersKept_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"?", "ab?", "a?b", "x'", "a-b", "a+b", "a=b", "a|b", "a:b", "a;b", "a!", "a@b",
                             "a#b", "a$b", "a%b", "a^b", "a*b", "a\\b", "a/b", "a~b", "a\"b", "[a]", "{a}",
                             "(a)", "a&lt;b&amp;c", "x\xE2\x80\xB2"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

// A content identifier of any characters reads, writes and reads again to
// the same identifier, also in the content-only form.
void TestEqMathMLWriter::contentIdentifiersKept()
{
    QFETCH(QString, name);
    const QRegularExpression ci(QStringLiteral("<ci[^>]*>([^<]*)</ci>"));
    const auto identifiers = [&ci](const QString &text) {
        QStringList found;
        auto it = ci.globalMatch(text);
        while (it.hasNext())
            found << it.next().captured(1).trimmed();
        return found;
    };
    const QString document = QStringLiteral("<math><apply><plus/><ci>%1</ci><ci>y</ci></apply></math>").arg(name);
    const QString once = readWrite(document);
    const QStringList names = identifiers(once);
    QCOMPARE(names.size(), 2);
    // Read again, the written name stands for the same text as the original.
    CRootNode first, again;
    QVERIFY(readMathMLText(&first, document, QStringLiteral("test")));
    QVERIFY(readMathMLText(&again, once, QStringLiteral("test")));
    QCOMPARE(dump(&again), dump(&first));
    QCOMPARE(readWrite(once), once);
    const QString contentOnly = first.getMathMLPostprocessed();
    QCOMPARE(identifiers(contentOnly), names);
    CRootNode fromContent;
    QVERIFY(readMathMLText(&fromContent, contentOnly, QStringLiteral("test")));
    QCOMPARE(dump(&fromContent), dump(&first));
}

void TestEqMathMLWriter::slotLines()
{
    // A slot line of two children inside a presentation template is a row;
    // inside a formula with a content type it is written unwrapped.
    // The square root is written by its schema: its slot one level deeper.
    QCOMPARE(readWrite(QStringLiteral("<math><msqrt><mi>a</mi><mi>b</mi></msqrt></math>")),
             QStringLiteral("<math display = 'block'>\n  <mrow>\n    <msqrt>\n      <mrow>\n        <mi>a</mi>\n"
                            "        <mi>b</mi>\n      </mrow>\n    </msqrt>\n  </mrow>\n</math>\n"));
    // A row formula of its own writes its mrow; a slot of one node is not wrapped again.
    QCOMPARE(readWrite(QStringLiteral("<math><mi>a</mi><mrow><mi>b</mi><mi>c</mi></mrow></math>")),
             QStringLiteral("<math display = 'block'>\n  <mrow>\n    <mi>a</mi>\n    <mrow>\n      <mi>b</mi>\n"
                            "      <mi>c</mi>\n    </mrow>\n  </mrow>\n</math>\n"));
}

void TestEqMathMLWriter::fixedPoint_data()
{
    QTest::addColumn<QString>("mathml");
    const char *corpus[] = {
        "<math><mi>x</mi></math>",
        "<math><mrow><mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi><mo>&PlusMinus;</mo><msqrt><msup><mi>b</mi>"
        "<mn>2</mn></msup><mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi></msqrt></mrow><mrow><mn>2</mn><mi>a</mi></mrow>"
        "</mfrac></mrow></math>",
        "<math><mtext>two  words</mtext><mspace width='2em'/><ms>q\"</ms><mo>&rarr;</mo></math>",
        "<math><mn mathvariant='bold' mathcolor='#0000ff'>12</mn><mi mathsize='big'>y</mi></math>",
        "<math><mtable linebreak='true'><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mn>1</mn><mo>+</mo><mi>b</mi>"
        "</mtd></mtr></mtable></math>",
        "<math><mrow equanto:readonly='yes'><mi>a</mi><mi>b</mi></mrow><mfoo/></math>",
        "<math><mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd><mn>1</mn></mtd></mtr></mtable>"
        "</math>",
        "<math><msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup><mroot><mi>y</mi><mn>3</mn></mroot><mover><mi>v</mi>"
        "<mo>&rarr;</mo></mover></math>",
        "<math><mphantom><mi>p</mi></mphantom><merror><mtext>bad</mtext></merror><mglyph fontfamily='Symbol' "
        "index='97' alt='a'/></math>"};
    for (const char *c : corpus)
        QTest::newRow(c) << QString::fromUtf8(c);
}

void TestEqMathMLWriter::fixedPoint()
{
    QFETCH(QString, mathml);
    const QString first = readWrite(mathml);
    QVERIFY(first != QLatin1String("refused"));
    const QString second = readWrite(first);
    QCOMPARE(second, first);
    QCOMPARE(readWrite(second), second);
}

void TestEqMathMLWriter::insertedTextButtons_data()
{
    // Every text button of the library's toolbars, inserted as the teacher
    // does: its first written text reads back to itself.
    QTest::addColumn<QString>("id");
    for (const FXmlBtn *button : EqNotation::textButtons())
        QTest::newRow(qPrintable(button->id)) << button->id;
}

void TestEqMathMLWriter::insertedTextButtons()
{
    QFETCH(QString, id);
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    const FXmlBtn *button = set ? set->buttonById(id) : nullptr;
    QVERIFY(button);
    CRootNode root;
    QCOMPARE(root.insertButton(button, 0), 0);
    const QString first = root.getMathML();
    // What XML reserves is escaped: the text reads as a document.
    QVERIFY2(!first.contains(QStringLiteral("><<")) && !first.contains(QStringLiteral(">></")), qPrintable(first));
    const QString second = readWrite(first);
    QVERIFY(second != QLatin1String("refused"));
    QCOMPARE(second, first);
}

QTEST_MAIN(TestEqMathMLWriter)
#include "tst_eqmathmlwriter.moc"

void TestEqMathMLWriter::deepNesting_data()
{
    // Each schema nested in its own slot, every level's slot a row of
    // several elements (the case that asks for an mrow around the slot).
    QTest::addColumn<QString>("level");
    const char *const kinds[][2] = {
        {"msup", "<msup><mrow><mi>a</mi><mo>+</mo>%1</mrow><mn>2</mn></msup>"},
        {"msub", "<msub><mi>a</mi><mrow><mi>i</mi><mo>+</mo>%1</mrow></msub>"},
        {"msubsup", "<msubsup><mi>a</mi><mi>i</mi><mrow><mn>2</mn><mo>-</mo>%1</mrow></msubsup>"},
        {"munder", "<munder><mrow><mi>a</mi><mo>+</mo>%1</mrow><mo>_</mo></munder>"},
        {"mover", "<mover><mi>a</mi><mrow><mi>b</mi><mo>+</mo>%1</mrow></mover>"},
        {"munderover", "<munderover><mo>&sum;</mo><mrow><mi>i</mi><mo>=</mo>%1</mrow><mi>n</mi></munderover>"},
        {"mfrac", "<mfrac><mrow><mn>1</mn><mo>+</mo>%1</mrow><mi>b</mi></mfrac>"},
        {"mroot", "<mroot><mrow><mi>a</mi><mo>+</mo>%1</mrow><mn>3</mn></mroot>"},
        {"msqrt", "<msqrt><mi>a</mi><mo>+</mo>%1</msqrt>"},
        {"mmultiscripts base", "<mmultiscripts><mrow><mi>a</mi><mo>+</mo>%1</mrow><mi>b</mi><none/>"
                               "<mprescripts/><mi>c</mi><none/></mmultiscripts>"},
        {"mmultiscripts post", "<mmultiscripts><mi>a</mi><mrow><mi>b</mi><mo>+</mo>%1</mrow><none/>"
                               "<mi>c</mi><mi>d</mi></mmultiscripts>"},
        {"mmultiscripts pre", "<mmultiscripts><mi>a</mi><mi>b</mi><none/><mprescripts/><mi>c</mi>"
                              "<mrow><mi>d</mi><mo>+</mo>%1</mrow></mmultiscripts>"},
        {"mmultiscripts row script", "<mmultiscripts><mi>a</mi><mi>b</mi><mo>+</mo>%1<none/></mmultiscripts>"},
        {"menclose", "<menclose notation='box'><mi>a</mi><mo>+</mo>%1</menclose>"},
        {"mstyle", "<mstyle mathcolor='red'><mi>a</mi><mo>+</mo>%1</mstyle>"},
        {"mphantom", "<mphantom><mi>a</mi><mo>+</mo>%1</mphantom>"},
        {"mpadded", "<mpadded width='+1em'><mi>a</mi><mo>+</mo>%1</mpadded>"},
        {"merror", "<merror><mi>a</mi><mo>+</mo>%1</merror>"},
        {"mfenced", "<mfenced><mi>a</mi><mo>+</mo>%1</mfenced>"},
        {"mtable", "<mtable><mtr><mtd><mi>a</mi><mo>+</mo>%1</mtd><mtd><mn>1</mn></mtd></mtr></mtable>"},
        {"mrow", "<mrow><mi>a</mi><mo>+</mo>%1</mrow>"}};
    for (const auto &kind : kinds)
        QTest::newRow(kind[0]) << QString::fromUtf8(kind[1]);
}

void TestEqMathMLWriter::deepNesting()
{
    // Writing is linear in its output: 24 levels of any schema take a small
    // fraction of a second (a writer that writes a slot twice per level
    // takes minutes). The depth grows in steps so that such a writer fails
    // early, and every written text reads back to itself.
    QFETCH(QString, level);
    for (int depth = 4; depth <= 24; depth += 4) {
        QString mathml = QStringLiteral("<mi>x</mi>");
        for (int i = 0; i < depth; ++i)
            mathml = level.arg(mathml);
        CRootNode root;
        QVERIFY(readMathMLText(&root, QStringLiteral("<math>%1</math>").arg(mathml), QStringLiteral("test")));
        QElapsedTimer timer;
        timer.start();
        const QString written = root.getMathML();
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed < 1500, qPrintable(QStringLiteral("depth %1: %2 ms").arg(depth).arg(elapsed)));
        // The innermost token once (an mstyle's colour goes onto it).
        QCOMPARE(written.count(QStringLiteral(">x</mi>")), 1);
        if (depth == 24)
            QCOMPARE(readWrite(written), written);
    }
}

void TestEqMathMLWriter::unknownEnclosure_data()
{
    // Notations that no button draws: shown as a row, written back as the
    // enclosure they came as, with their other attributes.
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("startTag");
    QTest::newRow("made-up word") << "<math><menclose notation='zigzag'><mi>a</mi><mi>b</mi></menclose></math>"
                                  << "<menclose notation='zigzag'>";
    QTest::newRow("several words")
        << "<math><menclose notation='wavy dotted'><mi>a</mi></menclose></math>"
        << "<menclose notation='wavy dotted'>";
    QTest::newRow("with a colour")
        << "<math><menclose notation='zigzag' mathcolor='red'><mn>1</mn></menclose></math>"
        << "<menclose notation='zigzag' mathcolor='red'>";
    QTest::newRow("nested") << "<math><menclose notation='zigzag'><menclose notation='wavy'><mi>x</mi>"
                               "</menclose></menclose></math>"
                            << "<menclose notation='wavy'>";
}

void TestEqMathMLWriter::unknownEnclosure()
{
    QFETCH(QString, mathml);
    QFETCH(QString, startTag);
    const QString first = readWrite(mathml);
    QVERIFY2(first.contains(startTag), qPrintable(first));
    QVERIFY2(!first.contains(QStringLiteral("<mrow notation")), qPrintable(first));
    const QString second = readWrite(first);
    QCOMPARE(second, first);
}
