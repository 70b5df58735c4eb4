// The MathML converter: the formulas of the function dialog's presets and
// the keypad's snippets become expressions that compile to the right values.

#include "LmMathMLParse.h"
#include "Parser.h"

#include <QtTest>
#include <cmath>

namespace {

// Checks that the converter turns MathML into text that the parser can compile. This helper adds
// the math element and the outer row, without which the converter reports failure, so most table
// rows hold only the inner markup. A conversion returns its text, and parseSucceeded then tells
// about that latest conversion only, so it has to be read before the next one. formulas() goes
// further than the text: it compiles the result and compares values at two points. The last tests
// cover elements that are skipped and nesting that is too deep.
QString doc(const QString& row)
{
    return "<math display = 'block'><mrow>" + row + "</mrow></math>";
}

} // namespace

class TestMathMLParse : public QObject
{
    Q_OBJECT

private slots:
    // Converted, put behind "y=" and evaluated at x = 2 and x = 3.
    void formulas_data()
    {
        QTest::addColumn<QString>("mathML");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("at2");
        QTest::addColumn<double>("at3");

        // The function dialog's six presets.
        QTest::newRow("linear") << doc("<mi>x</mi><mo>+</mo><mn>1</mn>") << "x+1" << 3.0 << 4.0;
        QTest::newRow("quadratic") << doc("<msup><mi>x</mi><mn>2</mn></msup>") << "x^2" << 4.0 << 9.0;
        // A signed number as exponent stays without brackets, while the product in "exponent row"
        // below gets them. The values are 2^-1 = 0.5 and 3^-1 = 1/3.
        QTest::newRow("power") << doc("<msup><mi>x</mi><mrow><mo>&minus;</mo><mn>1</mn></mrow></msup>") << "x^-1"
                               << 0.5 << 1 / 3.0;
        QTest::newRow("index") << doc("<msup><mn>2</mn><mi>x</mi></msup>") << "2^x" << 4.0 << 8.0;
        // A logarithm to a given base is written as a quotient of two logarithms. Its outer
        // brackets keep the quotient together when more text follows.
        QTest::newRow("logarithm") << doc("<msub><mi>log</mi><mn>2</mn></msub><mrow><mi>x</mi></mrow>")
                                   << "(log(x)/log(2))" << 1.0 << std::log2(3.0);
        QTest::newRow("triangle") << doc("<mi>sin</mi><mo>(</mo><mi>x</mi><mo>)</mo>") << "sin(x)" << std::sin(2.0)
                                  << std::sin(3.0);

        // The keypad's templates, filled in.
        QTest::newRow("log of a sum")
            << doc("<msub><mi>log</mi><mrow><mn>2</mn></mrow></msub><mrow><mi>x</mi><mo>&plus;</mo><mn>2</mn></mrow>")
            << "(log(x+2)/log(2))" << 2.0 << std::log2(5.0);
        // Without a row, only the next element is the argument. The "+1" stays outside the
        // logarithm, so x = 3 gives 1 + 1 = 2.
        QTest::newRow("log then more") << doc("<msub><mi>log</mi><mn>3</mn></msub><mi>x</mi><mo>+</mo><mn>1</mn>")
                                       << "(log(x)/log(3))+1" << std::log(2.0) / std::log(3.0) + 1 << 2.0;
        // A fraction brings its own brackets, which leads to the double ones inside the root.
        QTest::newRow("root of a half") << doc("<msqrt><mfrac><mn>1</mn><mn>2</mn></mfrac></msqrt>") << "sqrt((1/2))"
                                        << std::sqrt(0.5) << std::sqrt(0.5);
        QTest::newRow("root of a sum") << doc("<msqrt><mrow><mi>x</mi><mo>+</mo><mn>2</mn></mrow></msqrt>")
                                       << "sqrt(x+2)" << 2.0 << std::sqrt(5.0);
        // A root may hold several children without a row. They are joined in order and give the
        // same text as the row above.
        QTest::newRow("root with several children") << doc("<msqrt><mi>x</mi><mo>+</mo><mn>2</mn></msqrt>")
                                                     << "sqrt(x+2)" << 2.0 << std::sqrt(5.0);
        QTest::newRow("power of a sum") << doc("<msup><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mn>2</mn></msup>")
                                        << "(x+1)^2" << 9.0 << 16.0;
        // The base of the power is only the closing bracket. The parts are written one after the
        // other, so "^2" lands behind the bracket and applies to the whole sum: (2+1)^2 = 9.
        QTest::newRow("power on a closing bracket")
            << doc("<mo>(</mo><mi>x</mi><mo>+</mo><mn>1</mn><msup><mo>)</mo><mn>2</mn></msup>") << "(x+1)^2" << 9.0
            << 16.0;
        // Without the brackets, x^2x would not have the whole product as its exponent. At x = 3
        // the value is 3^6 = 729.
        QTest::newRow("exponent row") << doc("<msup><mi>x</mi><mrow><mn>2</mn><mi>x</mi></mrow></msup>") << "x^(2x)"
                                      << 16.0 << 729.0;
        QTest::newRow("base to the x") << doc("<msup><mrow><mn>3</mn></mrow><mi>x</mi></msup>") << "3^x" << 9.0
                                       << 27.0;
        QTest::newRow("e to the x") << doc("<msup><mi>e</mi><mi>x</mi></msup>") << "e^x" << std::exp(2.0)
                                    << std::exp(3.0);
        // The name and the variable are written without a sign between them, and the parser reads
        // "pix" as pi times x.
        QTest::newRow("pi") << doc("<mi>&pi;</mi><mi>x</mi>") << "pix" << 2 * M_PI << 3 * M_PI;
        // The editor writes the declarations of its named references in
        // front of the document; the converter's own declarations win.
        QTest::newRow("declared references")
            << "<!DOCTYPE math [\n<!ENTITY minus \"&#x2212;\">\n<!ENTITY pi \"&#x3C0;\">\n]>\n"
                   + doc("<mi>&pi;</mi><mi>x</mi><mo>&minus;</mo><mn>1</mn>")
            << "pix-1" << 2 * M_PI - 1 << 3 * M_PI - 1;
        // The second child is the index of the root and becomes the exponent 1/3: at x = 2 it is
        // the cube root of 8.
        QTest::newRow("cube root") << doc("<mroot><mrow><mi>x</mi><mo>+</mo><mn>6</mn></mrow><mn>3</mn></mroot>")
                                   << "(x+6)^(1/3)" << 2.0 << std::cbrt(9.0);
        QTest::newRow("fraction of sums")
            << doc("<mfrac><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mrow><mi>x</mi><mo>-</mo><mn>1</mn></mrow></mfrac>")
            << "((x+1)/(x-1))" << 3.0 << 2.0;
        // Vertical bars as fences become a call of abs. At x = 3 the expected value is exactly 0.
        QTest::newRow("absolute value") << doc("<mfenced open = '&verbar;' close = '&verbar;'><mrow><mi>x</mi>"
                                               "<mo>&minus;</mo><mn>3</mn></mrow></mfenced>")
                                        << "abs(x-3)" << 1.0 << 0.0;
        QTest::newRow("fenced brackets") << doc("<mn>2</mn><mfenced><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow></mfenced>")
                                         << "2(x+1)" << 6.0 << 8.0;
        // Several children inside a fence are separated by commas, which makes them the arguments
        // of a call. At x = 2 the constant 2.5 is the larger one.
        QTest::newRow("fenced arguments") << doc("<mi>max</mi><mfenced><mi>x</mi><mn>2.5</mn></mfenced>")
                                          << "max(x,2.5)" << 2.5 << 3.0;
        QTest::newRow("times and divide") << doc("<mi>x</mi><mo>&times;</mo><mn>3</mn><mo>&divide;</mo><mn>2</mn>")
                                          << "x*3/2" << 3.0 << 4.5;
        // The decimal point arrives as an operator between two numbers, and "0", "." and "5" have
        // to join without a gap to read as 0.5. Dividing by it doubles the logarithm.
        QTest::newRow("keypad keys") << doc("<mi>cos</mi><mo stretchy='false'>(</mo><mi>x</mi>"
                                            "<mo stretchy='false'>)</mo><mo>&minus;</mo><mi>ln</mi><mo>(</mo>"
                                            "<mi>x</mi><mo>)</mo><mo>&divide;</mo><mn>0</mn><mo>.</mo><mn>5</mn>")
                                     << "cos(x)-ln(x)/0.5" << std::cos(2.0) - std::log(2.0) * 2
                                     << std::cos(3.0) - std::log(3.0) * 2;
        // The non-breaking space inside the number is dropped; what remains is the product 2x.
        QTest::newRow("blank in a number") << doc("<mn>2&nbsp;</mn><mi>x</mi>") << "2x" << 4.0 << 6.0;
    }
    void formulas()
    {
        QFETCH(QString, mathML);
        QFETCH(QString, text);
        QFETCH(double, at2);
        QFETCH(double, at3);

        // The shared instance is used for all rows, so a row also runs after earlier conversions.
        // The other tests create a converter of their own.
        LmMathMLParse* converter = LmMathMLParse::instance();
        QCOMPARE(converter->parseMathMLToEquanto(mathML), text);
        QVERIFY(converter->parseSucceeded());

        Parser parser;
        Equation eq(&parser, Equation::EqCartesian, nullptr);
        int error = 0;
        // The converted text must compile too, and a failure prints the message of the parser.
        QVERIFY2(eq.setFstr("y=" + text, &error), qPrintable(Parser::errorMessage(Parser::Error(error))));
        // An absolute bound is used because one expected value is 0, for which a relative
        // comparison allows no deviation.
        QVERIFY(std::fabs(parser.fkt(&eq, 2.0) - at2) < 1e-12);
        QVERIFY(std::fabs(parser.fkt(&eq, 3.0) - at3) < 1e-12);
    }

    // The keypad's snippets, as the keys send them.
    void keypadSnippets_data()
    {
        QTest::addColumn<QString>("mathML");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("succeeded");

        QTest::newRow("7") << doc("<mn>7</mn>") << "7" << true;
        QTest::newRow("+") << doc("<mo>&plus;</mo>") << "+" << true;
        QTest::newRow("-") << doc("<mo>&minus;</mo>") << "-" << true;
        QTest::newRow("times") << doc("<mo>&times;</mo>") << "*" << true;
        QTest::newRow("divide") << doc("<mo>&divide;</mo>") << "/" << true;
        QTest::newRow(".") << doc("<mo>.</mo>") << "." << true;
        QTest::newRow("x") << doc("<mi>x</mi>") << "x" << true;
        QTest::newRow("e") << doc("<mi>e</mi>") << "e" << true;
        QTest::newRow("pi") << doc("<mi>&pi;</mi>") << "pi" << true;
        // Brackets sent as plain operators need no content, so this counts as a success although
        // "sin()" still lacks its argument. Success speaks for the conversion, not for a complete
        // expression.
        QTest::newRow("sin") << doc("<mi>sin</mi><mo stretchy='false'>(</mo><mo stretchy='false'>)</mo>") << "sin()"
                             << true;
        QTest::newRow("ln") << doc("<mi>ln</mi><mo>(</mo><mo>)</mo>") << "ln()" << true;
        QTest::newRow("(") << doc("<mo stretchy='false'>(</mo>") << "(" << true;
        // From here on the snippets hold empty rows. The converter still writes the text around
        // the gaps, such as "(log()/log())", but reports failure.
        QTest::newRow("log") << doc("<msub><mi>log</mi><mrow></mrow></msub><mrow></mrow>") << "(log()/log())" << false;
        QTest::newRow("base to the x") << doc("<msup><mrow></mrow><mi>x</mi></msup>") << "^x" << false;
        QTest::newRow("root with index") << doc("<mroot><mrow></mrow><mrow></mrow></mroot>") << "^(1/)" << false;
        QTest::newRow("square root") << doc("<msqrt><mrow></mrow></msqrt>") << "sqrt()" << false;
        QTest::newRow("x to a power") << doc("<msup><mi>x</mi><mrow></mrow></msup>") << "x^" << false;
        QTest::newRow("absolute value") << doc("<mfenced open = '&verbar;' close = '&verbar;'><mrow></mrow></mfenced>")
                                        << "abs()" << false;
        QTest::newRow("fraction") << doc("<mfrac><mrow></mrow><mrow></mrow></mfrac>") << "(/)" << false;
    }
    void keypadSnippets()
    {
        QFETCH(QString, mathML);
        QFETCH(QString, text);
        QFETCH(bool, succeeded);
        LmMathMLParse converter;
        QCOMPARE(converter.parseMathMLToEquanto(mathML), text);
        QCOMPARE(converter.parseSucceeded(), succeeded);
        // Success is for the last conversion only.
        converter.parseMathMLToEquanto(doc("<mi>x</mi>"));
        // The rows with gaps have just failed, and a good conversion must clear that state.
        QVERIFY(converter.parseSucceeded());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("mathML");
        QTest::addColumn<QString>("text");
        // The first four rows break the expected frame, either as XML or as a math element with a
        // row inside, and nothing is converted.
        QTest::newRow("not XML") << "<math><mrow><mi>x</mrow>" << "";
        QTest::newRow("root not math") << "<mrow><mi>x</mi></mrow>" << "";
        QTest::newRow("no child") << "<math></math>" << "";
        QTest::newRow("first child not a row") << "<math><mi>x</mi></math>" << "";
        // The text in front of the empty number is still returned. A result that is not empty is
        // therefore no sign of success; parseSucceeded has to be asked.
        QTest::newRow("empty number") << doc("<mi>x</mi><mo>+</mo><mn></mn>") << "x+";
        // A subscript is understood here only on log, as its base.
        QTest::newRow("subscript without log") << doc("<msub><mi>a</mi><mn>1</mn></msub><mi>x</mi>") << "";
        // The entity is not declared, so the document cannot be read, whereas &pi; and &minus; are
        // known to the converter.
        QTest::newRow("undeclared entity") << doc("<mi>&alpha;</mi>") << "";
    }
    void failures()
    {
        QFETCH(QString, mathML);
        QFETCH(QString, text);
        LmMathMLParse converter;
        QCOMPARE(converter.parseMathMLToEquanto(mathML), text);
        QVERIFY(!converter.parseSucceeded());
    }

    void unknownElementsContributeNothing()
    {
        LmMathMLParse converter;
        // The unknown mstyle is skipped with everything inside it, so the 2 does not turn up in
        // the result. Unlike an empty number, a skipped element is no failure.
        QCOMPARE(converter.parseMathMLToEquanto(doc("<mi>x</mi><mstyle><mn>2</mn></mstyle><mspace/>")), QStringLiteral("x"));
        QVERIFY(converter.parseSucceeded());
        // A blank alone is no failure.
        QCOMPARE(converter.parseMathMLToEquanto(doc("<mi>x</mi><mtext>&nbsp;</mtext>")), QStringLiteral("x"));
        QVERIFY(converter.parseSucceeded());
    }

    // Nesting from a hostile lesson: bounded, refused without a fault.
    void deepInput_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("succeeded");
        // The limit lies between 200 and 2,000 levels. Far beyond it the conversion must still
        // return and report failure.
        QTest::newRow("200 roots") << 200 << true;
        QTest::newRow("2,000 roots") << 2000 << false;
        QTest::newRow("100,000 roots") << 100000 << false;
    }
    void deepInput()
    {
        QFETCH(int, depth);
        QFETCH(bool, succeeded);
        const QString mathML = doc(QString("<msqrt>").repeated(depth) + "<mn>16</mn>" + QString("</msqrt>").repeated(depth));
        LmMathMLParse converter;
        const QString text = converter.parseMathMLToEquanto(mathML);
        QCOMPARE(converter.parseSucceeded(), succeeded);
        if (succeeded) {
            // Each level must show up in the text as a root of its own.
            QCOMPARE(text.count("sqrt("), depth);
            Parser parser;
            Parser::Error error = Parser::ParseSuccess;
            // Each root halves the exponent: 16, 4, 2, 1.41 and so on. After 200 roots the
            // difference from 1 is far below what a double can hold.
            QCOMPARE(parser.evaluateExpression(text, &error), 1.0);
            QCOMPARE(error, Parser::ParseSuccess);
        }
    }
};

QTEST_GUILESS_MAIN(TestMathMLParse)
#include "tst_mathmlparse.moc"
