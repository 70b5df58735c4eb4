// The plain text of a document's MathML (texts of the elements, references
// decoded, blanks inside a text kept) and the clipboard's line ends.
#include <QtTest>

#include "EqDocumentText.h"
#include "EqLibraryStart.h"

// Each _data slot fills a table, and Qt Test runs the slot of the same name once per row, so the
// column names must match the names in QFETCH. The MathML rows check one conversion call; the line
// end rows check two in-place calls made one after the other.
class TestEqDocumentText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plainText_data();
    void plainText();
    void lineEnds_data();
    void lineEnds();
};

void TestEqDocumentText::initTestCase()
{
    // Qt Test calls this slot once, before the first row, so the library is set up ahead of every
    // conversion.
    initLibraryFromSettings();
}

void TestEqDocumentText::plainText_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("plain");
    QTest::newRow("named reference decoded")
        << "<math><mi>x</mi><mo>&minus;</mo><mn>1</mn></math>" << QString::fromUtf8("x\u22121");
    QTest::newRow("plus") << "<math><mi>x</mi><mo>&plus;</mo><mn>1</mn></math>" << "x+1";
    QTest::newRow("numeric references")
        << "<math><mo>&#x2212;</mo><mo>&#8730;</mo></math>" << QString::fromUtf8("\u2212\u221a");
    // The line feeds and indents between the elements add nothing, not even a separator, so "two
    // words" and "y" join directly.
    QTest::newRow("blanks inside a text kept")
        << "<math>\n  <mtext>two words</mtext>\n  <mi>y</mi>\n</math>" << "two wordsy";
    QTest::newRow("escaped ampersand") << "<math><mtext>a &amp; b</mtext></math>" << "a & b";
    QTest::newRow("unknown reference stays") << "<math><mi>&nosuchname;</mi></math>" << "&nosuchname;";
    QTest::newRow("elements without math") << "<mi>x</mi><mo>&plus;</mo><mn>1</mn>" << "x+1";
    // Text outside an element is not picked up; like input that does not parse, it gives an empty
    // string.
    QTest::newRow("no element") << "x + 1" << "";
    QTest::newRow("does not parse") << "<math><mi>x</math" << "";
}

void TestEqDocumentText::plainText()
{
    QFETCH(QString, mathml);
    QFETCH(QString, plain);
    QCOMPARE(mathMLToPlainText(mathml), plain);
}

void TestEqDocumentText::lineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF to CR LF") << "a\nb\n" << "a\r\nb\r\n";
    QTest::newRow("CR LF kept") << "a\r\nb" << "a\r\nb";
    QTest::newRow("empty lines collapse") << "a\n\n\nb\n" << "a\r\nb\r\n";
    // A single line end at the start survives; two of them, as in the row for both ends, shrink to
    // one and not to none.
    QTest::newRow("leading line feed") << "\na" << "\r\na";
    QTest::newRow("mixed run of empty lines") << "a\r\n\n\r\n\nb" << "a\r\nb";
    QTest::newRow("empty lines at both ends") << "\n\na\n\n" << "\r\na\r\n";
    QTest::newRow("lone carriage return kept") << "a\rb\n" << "a\rb\r\n";
}

void TestEqDocumentText::lineEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Both calls change text itself, so the expected column describes the result of the pair in
    // this order.
    addCarriageReturns(text);
    removeBlankLines(text);
    QCOMPARE(text, expected);
}

QTEST_MAIN(TestEqDocumentText)
#include "tst_eqdocumenttext.moc"
