// The whole road of an evaluation: content MathML, translation, analysis,
// code generation, the machine and its handlers, and the value written back
// as content MathML.

#include "AST_TXML.h"
#include "CDsrAST.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"
#include "CalcOperations.h"
#include "SymbolTable.h"
#include "CalcNumbers.h"
#include "ContentTranslator.h"
#include "EqDiagnostics.h"
#include "QEquantoCalc.h"
#include "calc_evaluate.h"
#include "TXML_Parser.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include <cstdlib>
#include <memory>

using namespace CalcEvaluate;

namespace {

// The type attribute decides how the engine computes. A cn without it is real, so integer(6)
// divided by integer(4) answers the rational 3/2, while plain 7 over 2 answers 3.5. Use this for
// rows that depend on integer behaviour and a bare cn for real numbers.
QString integer(int n)
{
    return QStringLiteral("<cn type=\"integer\">%1</cn>").arg(n);
}

// The operator has to come first, since the translator reads the first child as the operation and
// the rest as operands. Both texts are put in by one arg call, in a single pass, so a percent sign
// inside an operand is not taken for another place marker.
QString apply(const QString &op, const QString &args)
{
    return QStringLiteral("<apply>%1%2</apply>").arg(op, args);
}

// An assignment is an ordinary apply with ":=" as its operator: the first operand is the name, the
// second the value. Swapping the two would make the value the target.
QString assign(const QString &target, const QString &value)
{
    return apply(QStringLiteral("<csymbol>:=</csymbol>"), target + value);
}

// The six entries differ and the shape is not square, so a mix-up of rows and columns shows in the
// answer. The entries carry no type and are therefore real.
QString matrix2x3()
{
    return QStringLiteral("<matrix><matrixrow><cn>1</cn><cn>2</cn><cn>3</cn></matrixrow>"
                          "<matrixrow><cn>4</cn><cn>5</cn><cn>6</cn></matrixrow></matrix>");
}

// The elements 5, 7, 9 differ from their indexes 1, 2, 3, so a result that returns the index, or
// the neighbour of the wanted element, cannot pass for the right one.
QString vector579()
{
    return QStringLiteral("<vector>%1%2%3</vector>").arg(integer(5), integer(7), integer(9));
}

// f(a, b) = a - b, declared as a function.
QString twoArgumentFunction()
{
    // Subtraction makes the order of the arguments visible: f(7, 2) is 5, and binding them the
    // wrong way round would give -5.
    return QStringLiteral("<declare type=\"function\"><ci>f</ci><lambda><bvar><ci>a</ci></bvar><bvar><ci>b</ci></bvar>"
                          "<apply><minus/><ci>a</ci><ci>b</ci></apply></lambda></declare>");
}

// A translator over a parsed math element.
struct Translated
{
    // Parsing and translation run in the constructor, so a test can look at the result, the
    // records and the program as soon as the object exists. The body comes without its math
    // element, which is put round it here.
    explicit Translated(const QString &body)
    {
        parseXmlText(QString(), math(body), &tree, diagnostics, 0);
        // The translator gets a pointer to the diagnostics, not a list of its own, so messages of
        // the parser and of the translator end up in the same list and records() shows both.
        translator = std::make_unique<ContentTranslator>(&diagnostics, 0, QString());
        // After a parse that left no tree there is nothing to search, and the translator is then
        // handed a null element.
        AST_TXML_Tag *m = tree ? tree->findTag(QStringLiteral("math")) : nullptr;
        result = translator->translate(m);
    }
    // The translator goes first, while the tree it worked on and the diagnostics it points to
    // still exist. The tree is a raw pointer owned by this struct and has to be deleted by hand;
    // the unique_ptr member rules out copying, so it cannot be deleted twice.
    ~Translated()
    {
        translator.reset();
        delete tree;
    }
    // "code text|argument|column" of every record.
    QStringList records() const
    {
        // Joining the three parts into one string lets a test compare whole lists at once, and a
        // mismatch prints readable text. An unknown mi element, for example, gives "Unknown symbol
        // 'mi'|mi|-1".
        QStringList out;
        for (const DiagnosticRecord &r : diagnostics.records())
            out << QStringLiteral("%1|%2|%3").arg(formatCalcMessage(r), r.secondText).arg(r.position);
        return out;
    }
    // Filled by the parser through its address, and owned here.
    AST_TXML_Compound *tree = nullptr;
    // Declared before the translator, so that it is constructed earlier and destroyed later than
    // the object holding its address.
    DiagnosticList diagnostics;
    std::unique_ptr<ContentTranslator> translator;
    // Holds -1 until translate() has returned, which keeps "not translated" apart from the 0 that
    // the tests expect.
    int result = -1;
};

} // namespace

// Qt Test calls the private slots by itself. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once for each row, so a new case is
// usually just a new row. The slots build their own calculators and translators and hand nothing
// on to one another.
class TestCalcEvaluation : public QObject
{
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void failures_data();
    void failures();
    void entryTexts();
    void translatorMessages_data();
    void translatorMessages();
    void translatorStatements();
    void numberConversions_data();
    void numberConversions();
    void randomNames();
    void everyPrefix();
    void deepNesting_data();
    void deepNesting();
    void toolbarButtons_data();
    void toolbarButtons();
};

// Each row gives the elements that come before the formula, the formula itself and the exact text
// of the answer. The comparison is literal, so details of the writer matter: attributes are
// expected in single quotes, whole numbers carry no type, and other reals have three significant
// digits.
void TestCalcEvaluation::values_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("value");

    QTest::newRow("sum") << "" << apply("<plus/>", "<cn>1</cn><cn>2</cn>") << "<cn>3</cn>";
    // The name assigned in the document must still be bound when the formula runs: x is 5, so x +
    // 1 is 6.
    QTest::newRow("assignment before") << assign("<ci>x</ci>", "<cn>5</cn>")
                                       << apply("<plus/>", "<ci>x</ci><cn>1</cn>") << "<cn>6</cn>";
    // Indexes count from 1, so index 2 of (5, 7, 9) is 7 and not 9.
    QTest::newRow("vector index") << "" << apply("<selector/>", vector579() + integer(2)) << "<cn>7</cn>";
    // One index on a matrix picks a row, and the row comes back as a matrix of one row, not as a
    // vector.
    QTest::newRow("matrix row") << "" << apply("<selector/>", matrix2x3() + integer(2))
                                << "<matrix><matrixrow><cn>4</cn><cn>5</cn><cn>6</cn></matrixrow></matrix>";
    QTest::newRow("transpose") << "" << apply("<transpose/>", matrix2x3())
                               << "<matrix><matrixrow><cn>1</cn><cn>4</cn></matrixrow><matrixrow><cn>2</cn><cn>5</cn>"
                                  "</matrixrow><matrixrow><cn>3</cn><cn>6</cn></matrixrow></matrix>";
    // The declaration stands in the document and the call in the formula, so functions, like
    // variables, have to carry over from one to the other.
    QTest::newRow("two-argument call") << twoArgumentFunction() << apply("<ci>f</ci>", "<cn>7</cn><cn>2</cn>")
                                       << "<cn>5</cn>";
    // The operator place may hold a lambda itself, with no declared name: x is bound to 4 and the
    // answer is 4 * 2 = 8.
    QTest::newRow("lambda applied") << ""
                                    << apply("<lambda><bvar><ci>x</ci></bvar><apply><times/><ci>x</ci><cn>2</cn>"
                                             "</apply></lambda>",
                                             "<cn>4</cn>")
                                    << "<cn>8</cn>";
    // g(n) = 1 for n < 1, else n g(n - 1)
    QTest::newRow("recursive piecewise")
        << "<declare type=\"function\"><ci>g</ci><lambda><bvar><ci>n</ci></bvar><piecewise><piece><cn>1</cn>"
           "<apply><lt/><ci>n</ci><cn>1</cn></apply></piece><otherwise><apply><times/><ci>n</ci><apply><ci>g</ci>"
           "<apply><minus/><ci>n</ci><cn>1</cn></apply></apply></apply></otherwise></piecewise></lambda></declare>"
        << apply("<ci>g</ci>", "<cn>5</cn>") << "<cn>120</cn>";
    QTest::newRow("abs") << "" << apply("<abs/>", "<cn>-3</cn>") << "<cn>3</cn>";
    // The entries are real on purpose: the determinant of a matrix of typed integers is refused,
    // as a row of failures_data() shows. Here it is 1 * 4 - 2 * 3 = -2.
    const QString square = "<matrix><matrixrow><cn>1</cn><cn>2</cn></matrixrow><matrixrow><cn>3</cn><cn>4</cn>"
                           "</matrixrow></matrix>";
    QTest::newRow("determinant") << "" << apply("<determinant/>", square) << "<cn>-2</cn>";
    // The bars mean the determinant with its sign, so the answer is -2 and not 2.
    QTest::newRow("abs of a matrix is its determinant") << "" << apply("<abs/>", square) << "<cn>-2</cn>";
    QTest::newRow("identity") << "" << apply("<csymbol>identity</csymbol>", integer(2))
                              << "<matrix><matrixrow><cn>1</cn><cn>0</cn></matrixrow><matrixrow><cn>0</cn><cn>1</cn>"
                                 "</matrixrow></matrix>";
    // A list or set literal keeps the order in which it was written.
    QTest::newRow("set order") << "" << QString("<set>%1%2%3</set>").arg(integer(1), integer(2), integer(3))
                               << "<set><cn>1</cn><cn>2</cn><cn>3</cn></set>";
    // The writer has one form for both kinds of collection: a list comes back as a set element.
    // The order 3, 1, 2 shows that nothing was sorted on the way.
    QTest::newRow("list order") << "" << QString("<list>%1%2%3</list>").arg(integer(3), integer(1), integer(2))
                                << "<set><cn>3</cn><cn>1</cn><cn>2</cn></set>";
    // Division of typed integers stays exact and is reduced: 6/4 becomes 3/2, not 1.5.
    QTest::newRow("integer division") << "" << apply("<divide/>", integer(6) + integer(4))
                                      << "<cn type='rational'>3<sep/>2</cn>";
    // There is no separate truth value in the output; a comparison that holds is written as 1.
    QTest::newRow("comparison") << "" << apply("<lt/>", "<cn>1</cn><cn>2</cn>") << "<cn>1</cn>";

    const QString v12 = "<vector><cn>1</cn><cn>2</cn></vector>";
    const QString v34 = "<vector><cn>3</cn><cn>4</cn></vector>";
    QTest::newRow("vector sum") << "" << apply("<plus/>", v12 + v34)
                                << "<vector><cn>4</cn><cn>6</cn></vector>";
    // The operands are given as (3, 4) and then (1, 2), so the difference is (2, 2); the reverse
    // order would give negative elements.
    QTest::newRow("vector difference") << "" << apply("<minus/>", v34 + v12)
                                       << "<vector><cn>2</cn><cn>2</cn></vector>";
    // With a single operand, minus is a negation, and it applies to each element of the vector.
    QTest::newRow("vector negated") << "" << apply("<minus/>", v12)
                                    << "<vector><cn>-1</cn><cn>-2</cn></vector>";
    QTest::newRow("scalar times vector") << "" << apply("<times/>", "<cn>3</cn>" + v12)
                                         << "<vector><cn>3</cn><cn>6</cn></vector>";
    // Rows times columns, not element by element: the first entry is 1 * 1 + 2 * 3 = 7, where an
    // elementwise product would give 1.
    QTest::newRow("matrix product") << "" << apply("<times/>", square + square)
                                    << "<matrix><matrixrow><cn>7</cn><cn>10</cn></matrixrow><matrixrow><cn>15</cn>"
                                       "<cn>22</cn></matrixrow></matrix>";

    // Numbers.
    QTest::newRow("ff base 16") << "" << "<cn base=\"16\">ff</cn>" << "<cn>255</cn>";
    // The base is honoured with and without the integer type: ff is 15 * 16 + 15 = 255 both ways.
    QTest::newRow("ff base 16 integer") << "" << "<cn base=\"16\" type=\"integer\">ff</cn>" << "<cn>255</cn>";
    // The underscore only groups digits and has no value of its own: 1000 in base 2 is 8.
    QTest::newRow("1_000 base 2") << "" << "<cn base=\"2\">1_000</cn>" << "<cn>8</cn>";
    // In base 16 the letter E is the digit 14, although it could also be read as the mark of an
    // exponent.
    QTest::newRow("E base 16") << "" << "<cn base=\"16\">E</cn>" << "<cn>14</cn>";
    QTest::newRow("17 base 8") << "" << "<cn base=\"8\">17</cn>" << "<cn>15</cn>";
    QTest::newRow("rational") << "" << "<cn type=\"rational\">3<sep/>4</cn>" << "<cn type='rational'>3<sep/>4</cn>";
    QTest::newRow("complex") << "" << "<cn type=\"complex-cartesian\">1<sep/>2</cn>"
                             << "<cn type='complex-cartesian'>1<sep/>2</cn>";
    QTest::newRow("negative") << "" << "<cn type=\"integer\">-12</cn>" << "<cn>-12</cn>";

    // The content forms of roots and logarithms (a number without a type is
    // real).
    QTest::newRow("square root") << "" << apply("<root/>", "<cn>16</cn>") << "<cn>4</cn>";
    // Digits inside a ci are taken as a number, not as a name. toolbarButtons_data() relies on
    // this in its second pass.
    QTest::newRow("square root of a typed 16") << "" << apply("<root/>", "<ci>16</ci>") << "<cn>4</cn>";
    // The number reading of ci covers a fraction, a sign and an exponent: 1.5 - 2 + 100 = 99.5.
    QTest::newRow("typed numbers") << "" << apply("<plus/>", "<ci>1.5</ci><ci>-2</ci><ci>1e2</ci>") << "<cn>99.5</cn>";
    // 1.41421... is cut to three significant digits, the output precision for reals that are not
    // whole.
    QTest::newRow("square root of 2") << "" << apply("<root/>", "<cn>2</cn>") << "<cn>1.41</cn>";
    // The type of the operand chooses the domain. The complex number -4 has the root 2i, while the
    // real number -1 is refused in failures_data().
    QTest::newRow("square root of a complex -4") << "" << apply("<root/>", "<cn type=\"complex-cartesian\">-4<sep/>0</cn>")
                                                 << "<cn type='complex-cartesian'>0<sep/>2</cn>";
    QTest::newRow("cube root by its degree") << "" << apply("<root/>", "<degree><cn>3</cn></degree><cn>27</cn>")
                                             << "<cn>3</cn>";
    // The degree is recognised by its element and not by its place, so it may also follow the
    // operand: the fourth root of 16 is 2.
    QTest::newRow("degree after the operand") << "" << apply("<root/>", "<cn>16</cn><degree><cn>4</cn></degree>")
                                              << "<cn>2</cn>";
    // An odd degree has a real root for a negative operand. Computing it as a plain floating-point
    // power with exponent 1/3 would give no number.
    QTest::newRow("odd root of a negative number") << "" << apply("<root/>", "<degree><cn>3</cn></degree><cn>-8</cn>")
                                                   << "<cn>-2</cn>";
    // Without a logbase the base is 10.
    QTest::newRow("common logarithm") << "" << apply("<log/>", "<cn>1000</cn>") << "<cn>3</cn>";
    QTest::newRow("logarithm to a base") << "" << apply("<log/>", "<logbase><cn>2</cn></logbase><cn>8</cn>")
                                         << "<cn>3</cn>";
    QTest::newRow("natural logarithm") << "" << apply("<ln/>", "<exponentiale/>") << "<cn>1</cn>";
    // The remainder of numbers without a type, and of integers.
    QTest::newRow("rem of reals") << "" << apply("<rem/>", "<cn>17</cn><cn>5</cn>") << "<cn>2</cn>";
    // The quotient is cut towards zero: -7 = 3 * (-2) - 1, so the remainder is -1. A remainder
    // that followed the divisor's sign would be 2.
    QTest::newRow("rem keeps the dividend's sign") << "" << apply("<rem/>", "<cn>-7</cn><cn>3</cn>") << "<cn>-1</cn>";
    QTest::newRow("rem of integers") << "" << apply("<rem/>", integer(17) + integer(5)) << "<cn>2</cn>";
    // gcd and lcm take zero, negative and untyped whole numbers.
    QTest::newRow("gcd with zero") << "" << apply("<gcd/>", integer(0) + integer(12)) << "<cn>12</cn>";
    // The sign of an operand does not reach the answer: gcd(-4, 6) is 2.
    QTest::newRow("gcd with a negative number") << "" << apply("<gcd/>", integer(-4) + integer(6)) << "<cn>2</cn>";
    // Zero divides by nothing else, so this pair needs an answer by convention, which is 0 and not
    // an error.
    QTest::newRow("gcd of zeros") << "" << apply("<gcd/>", integer(0) + integer(0)) << "<cn>0</cn>";
    QTest::newRow("gcd of reals") << "" << apply("<gcd/>", "<cn>12</cn><cn>18</cn>") << "<cn>6</cn>";
    // A single set operand is spread into its elements: gcd(12, 18, 30) is 6.
    QTest::newRow("gcd of a set") << "" << apply("<gcd/>", "<set><cn>12</cn><cn>18</cn><cn>30</cn></set>")
                                  << "<cn>6</cn>";
    // With a zero operand the usual a * b / gcd(a, b) still works, because gcd(0, 4) is 4: the
    // answer is 0.
    QTest::newRow("lcm with zero") << "" << apply("<lcm/>", integer(0) + integer(4)) << "<cn>0</cn>";
    QTest::newRow("lcm with a negative number") << "" << apply("<lcm/>", integer(-4) + integer(6)) << "<cn>12</cn>";
    // Whole reals are written in full within the exact range of a double;
    // other reals keep the output precision.
    QTest::newRow("2^10") << "" << apply("<power/>", "<cn>2</cn><cn>10</cn>") << "<cn>1024</cn>";
    // At three significant digits this would read 1.23e+05 and lose the 1 that was added.
    QTest::newRow("123456 + 1") << "" << apply("<plus/>", "<cn>123456</cn><cn>1</cn>") << "<cn>123457</cn>";
    QTest::newRow("6 x 700") << "" << apply("<times/>", "<cn>6</cn><cn>700</cn>") << "<cn>4200</cn>";
    // Up to 2^53 a double holds each whole number exactly, and that end of the range itself is
    // still written in full.
    QTest::newRow("2^53") << "" << apply("<power/>", "<cn>2</cn><cn>53</cn>") << "<cn>9007199254740992</cn>";
    // 2^60 is 1152921504606846976. It lies past the exact range, so it falls back to three
    // significant digits although it is whole.
    QTest::newRow("2^60 keeps the precision") << "" << apply("<power/>", "<cn>2</cn><cn>60</cn>")
                                              << "<cn>1.15e+18</cn>";
    // The size alone does not decide: 1234.5 is small but not whole, so it is rounded like other
    // reals.
    QTest::newRow("1234.5 keeps the precision") << "" << "<cn>1234.5</cn>" << "<cn>1.23e+03</cn>";
    // In floating point -1 * 0 is a negative zero, and its sign must not show up in the text.
    QTest::newRow("-0 is 0") << "" << apply("<times/>", "<cn>-1</cn><cn>0</cn>") << "<cn>0</cn>";
    // quotient, conjugate and arg by the engine's functions.
    QTest::newRow("quotient") << "" << apply("<quotient/>", integer(17) + integer(5)) << "<cn>3</cn>";
    // -3.5 is cut towards zero to -3, not rounded down to -4. Together with the remainder this
    // keeps the identity -7 = 2 * (-3) + (-1).
    QTest::newRow("quotient of a negative number") << "" << apply("<quotient/>", "<cn>-7</cn><cn>2</cn>") << "<cn>-3</cn>";
    QTest::newRow("conjugate") << "" << apply("<conjugate/>", "<cn type=\"complex-cartesian\">1<sep/>2</cn>")
                               << "<cn type='complex-cartesian'>1<sep/>-2</cn>";
    // The angle is in radians: pi / 2 is 1.5707..., written as 1.57.
    QTest::newRow("arg of i") << "" << apply("<arg/>", "<imaginaryi/>") << "<cn>1.57</cn>";
    // A set has no duplicates.
    QTest::newRow("union") << "" << apply("<union/>", "<set><cn>1</cn><cn>2</cn></set><set><cn>2</cn><cn>3</cn></set>")
                           << "<set><cn>1</cn><cn>2</cn><cn>3</cn></set>";
    // Small values are values: the zero bound is relative to the operands.
    const QString small = apply("<times/>", "<cn>1e-7</cn>" + apply("<csymbol>identity</csymbol>", integer(2)));
    // The determinant is 1e-7 squared. A fixed bound such as 1e-12 would take it for zero and call
    // the matrix singular.
    QTest::newRow("det of 1e-7 I") << "" << apply("<determinant/>", small) << "<cn>1e-14</cn>";
    // The reciprocal of 1e-7 comes out as a whole number and is therefore written in full.
    QTest::newRow("inverse of 1e-7 I") << "" << apply("<csymbol>inverse</csymbol>", small)
                                       << "<matrix><matrixrow><cn>10000000</cn><cn>0</cn></matrixrow><matrixrow><cn>0</cn>"
                                          "<cn>10000000</cn></matrixrow></matrix>";
    // Three factors of 1e-20 give 1e-60, still a long way above the smallest double, so nothing
    // underflows.
    QTest::newRow("det of 1e-20 I") << "" << apply("<determinant/>", apply("<times/>", "<cn>1e-20</cn>" + apply("<csymbol>identity</csymbol>", integer(3))))
                                    << "<cn>1e-60</cn>";
    QTest::newRow("1e-14 stays") << "" << apply("<times/>", "<cn>1e-7</cn><cn>1e-7</cn>") << "<cn>1e-14</cn>";
    // In doubles the difference is about 5.6e-17, not 0. Next to operands of about 0.3 this is
    // rounding noise, so the answer is 0; the same bound leaves the 1e-14 of the row before alone.
    QTest::newRow("0.1 + 0.2 - 0.3") << "" << apply("<minus/>", apply("<plus/>", "<cn>0.1</cn><cn>0.2</cn>") + "<cn>0.3</cn>")
                                     << "<cn>0</cn>";
    // The double nearest to pi is not pi, so its sine is about 1.2e-16 and has to be taken as 0.
    // The next row guards the other side: a tiny argument keeps its tiny sine.
    QTest::newRow("sin pi") << "" << apply("<sin/>", "<pi/>") << "<cn>0</cn>";
    QTest::newRow("sin 1e-20") << "" << apply("<sin/>", "<cn>1e-20</cn>") << "<cn>1e-20</cn>";
    // The imaginary part is noise next to the real part -1 and becomes 0, but the number stays
    // complex and is written with both parts.
    QTest::newRow("exp(i pi)") << "" << apply("<exp/>", apply("<times/>", "<imaginaryi/><pi/>"))
                               << "<cn type='complex-cartesian'>-1<sep/>0</cn>";
    // A literal passes unchanged: with no larger operand to measure it against, 1e-14 is a value
    // and not noise.
    QTest::newRow("a tiny complex number") << "" << "<cn type=\"complex-cartesian\">1e-14<sep/>0</cn>"
                                           << "<cn type='complex-cartesian'>1e-14<sep/>0</cn>";
}

// Runs once for each row above. A refused formula answers with its message in place of a value, so
// an unexpected refusal fails the comparison and shows its reason.
void TestCalcEvaluation::values()
{
    QFETCH(QString, document);
    QFETCH(QString, formula);
    QFETCH(QString, value);
    QCOMPARE(evaluate(document, formula), value);
}

// The same three columns as in values_data(), with the expected message in place of the value. The
// typed integers in many rows matter, because some refusals depend on the operand type.
void TestCalcEvaluation::failures_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");

    // Indexes start at 1, so 0 is already outside; it does not mean the first element.
    QTest::newRow("index 0") << "" << apply("<selector/>", vector579() + integer(0)) << "vector error: out of range";
    QTest::newRow("index past the end") << "" << apply("<selector/>", vector579() + integer(4))
                                        << "vector error: out of range";
    // The matrix has two rows. A row index is checked like a vector index, so the text speaks of a
    // vector here too.
    QTest::newRow("matrix row past the end") << "" << apply("<selector/>", matrix2x3() + integer(3))
                                             << "vector error: out of range";
    QTest::newRow("division by zero") << "" << apply("<divide/>", integer(1) + integer(0)) << "Division by zero";
    QTest::newRow("power -1 of an integer matrix")
        << ""
        << apply("<power/>", QString("<matrix><matrixrow>%1</matrixrow></matrix>").arg(integer(2)) + integer(-1))
        << "Function is not supported in the current version";
    // The same operation on a matrix of reals has a value, so this refusal comes from the integer
    // entries.
    QTest::newRow("determinant of an integer matrix")
        << ""
        << apply("<determinant/>", QString("<matrix><matrixrow>%1</matrixrow></matrix>").arg(integer(2)))
        << "Function is not supported in the current version";
    // A digit at or above the base, or a letter past the digits, is no part
    // of the number: the formula is refused, never read as the digits
    // before it.
    QTest::newRow("12 base 2") << "" << "<cn base=\"2\">12</cn>" << "'2' after a number cannot be read (only a degree sign ° may follow a number)";
    // The 1 is a valid digit and g lies past f. The message names the character at which reading
    // stopped.
    QTest::newRow("1g base 16") << "" << "<cn base=\"16\">1g</cn>" << "'g' after a number cannot be read (only a degree sign ° may follow a number)";
    // Both parts of a rational have to be integers; 3.5 is not rounded or converted.
    QTest::newRow("rational with a real part") << "" << "<cn type=\"rational\">3.5<sep/>4</cn>"
                                               << "Syntax error in the token element 'cn'";
    // Digits past 32 bits are refused, never wrapped.
    QTest::newRow("integer past 32 bits") << "" << "<cn type=\"integer\">4294967297</cn>"
                                          << "Result of the operation is out of range";
    // 2147483648 is 2^31, one more than the largest signed 32-bit integer. It would still fit
    // without a sign, so this row tests the signed limit, where the one before it tests the width.
    QTest::newRow("integer past 31 bits") << "" << "<cn type=\"integer\">2147483648</cn>"
                                          << "Result of the operation is out of range";
    // This number is 2^32 + 1 and would wrap to 1. It has no integer type, so the limit also holds
    // for reals written in another base.
    QTest::newRow("base 16 past 32 bits") << "" << "<cn base=\"16\">100000001</cn>"
                                          << "Result of the operation is out of range";
    // The size of identity(n) is checked in 64 bits before anything is made.
    QTest::newRow("identity too large") << "" << apply("<csymbol>identity</csymbol>", integer(65536))
                                        << "Result of the operation is out of range";
    // A run has a budget of nested calls.
    QTest::newRow("endless recursion")
        << "<declare type=\"function\"><ci>f</ci><lambda><bvar><ci>a</ci></bvar><apply><plus/><apply><ci>f</ci>"
           "<ci>a</ci></apply><cn>1</cn></apply></lambda></declare>"
        << apply("<ci>f</ci>", "<cn>1</cn>") << "Too many nested function calls: the calculation was stopped";
    // A definition that failed its analysis is not called as if it returned.
    QTest::newRow("call of a failed definition")
        << "<declare type=\"function\"><ci>g</ci><lambda><bvar><ci>n</ci></bvar><piecewise><piece><cn>1</cn>"
           "<apply><lt/><ci>n</ci><cn>1</cn></apply></piece></piecewise></lambda></declare>"
        << apply("<ci>g</ci>", "<cn>5</cn>") << "The called function could not be compiled";
    // A name that was never given a value has none.
    const QString unbound = "Unknown symbol 'x'";
    QTest::newRow("x + x") << "" << apply("<plus/>", "<ci>x</ci><ci>x</ci>") << unbound;
    QTest::newRow("x + 1") << "" << apply("<plus/>", "<ci>x</ci><cn>1</cn>") << unbound;
    // The digit belongs to the name: the message has to report x1 and not x followed by a number.
    QTest::newRow("a name with digits") << "" << apply("<plus/>", "<ci>x1</ci><cn>1</cn>") << "Unknown symbol 'x1'";
    // By algebra this is 4x, but nothing is simplified symbolically: without a value for x there
    // is no answer.
    QTest::newRow("(x + 1)^2 - (x - 1)^2")
        << "" << apply("<minus/>", apply("<power/>", apply("<plus/>", "<ci>x</ci><cn>1</cn>") + "<cn>2</cn>")
                                       + apply("<power/>", apply("<minus/>", "<ci>x</ci><cn>1</cn>") + "<cn>2</cn>"))
        << unbound;
    // The right side is looked up before the assignment gives x a value, so the target does not
    // count as known inside its own definition.
    QTest::newRow("x := x + 1") << "" << assign("<ci>x</ci>", apply("<plus/>", "<ci>x</ci><cn>1</cn>")) << unbound;
    // The refused assignment must leave no trace: afterwards x is still without a value, and not 0
    // or 1.
    QTest::newRow("x after a refused x := x + 1") << assign("<ci>x</ci>", apply("<plus/>", "<ci>x</ci><cn>1</cn>"))
                                                 << "<ci>x</ci>" << unbound;
    // A refused formula never answers with the value of an element before it.
    QTest::newRow("formula after a value") << "<cn>40</cn>" << apply("<plus/>", "<ci>x</ci><cn>1</cn>") << unbound;
    // The document leaves a value of 40 behind. The refused sum must answer with its message and
    // not fall back on that 40.
    QTest::newRow("refused operation after a value") << "<cn>40</cn>" << apply("<sum/>", "<cn>1</cn>")
                                                     << "Operation 'sum' is not supported in the current version";
    // The refusal also has to come through from inside an operation. If the literal wrapped to 1,
    // the sum would quietly be 2.
    QTest::newRow("number past 32 bits in a sum") << "" << apply("<plus/>", "<cn>1</cn><cn type=\"integer\">4294967297</cn>")
                                                  << "Result of the operation is out of range";
    // gcd takes whole numbers; roots and logarithms refuse what has no value.
    QTest::newRow("gcd of a fraction") << "" << apply("<gcd/>", "<cn>2.5</cn><cn>5</cn>")
                                       << "The operation takes whole numbers only";
    // The operands are real, where a floating-point remainder by zero gives no number without any
    // error, so the divisor has to be tested for itself.
    QTest::newRow("rem by zero") << "" << apply("<rem/>", "<cn>1</cn><cn>0</cn>") << "Division by zero";
    QTest::newRow("square root of -1") << "" << apply("<root/>", "<cn>-1</cn>")
                                       << "The argument is outside the domain of the function";
    // The logarithm of 0 is minus infinity in floating point, which is reported as a result out of
    // range. The root of -1 has no real value at all and gets the domain message.
    QTest::newRow("logarithm of 0") << "" << apply("<ln/>", "<cn>0</cn>") << "Result of the operation is out of range";
    QTest::newRow("quotient by zero") << "" << apply("<quotient/>", integer(1) + integer(0)) << "Division by zero";
    // A missing operand is reported by name; quotient takes two.
    QTest::newRow("quotient of one") << "" << apply("<quotient/>", integer(1))
                                     << "Wrong number of arguments in function 'quotient'";
    // The degree element holds exactly one value, and its content is counted apart from the
    // operands of root.
    QTest::newRow("degree of two") << "" << apply("<root/>", "<degree><cn>2</cn><cn>3</cn></degree><cn>8</cn>")
                                   << "Wrong number of arguments in 'degree' element (1 is expected)";
    // The formula itself failing its analysis gives no value at all.
    QTest::newRow("formula with a type error")
        << "" << apply("<plus/>", "<cn>1</cn>" + apply("<csymbol>identity</csymbol>", integer(2)))
        << "Semantic error(s)";
}

// The counterpart of values(): a value where a message is expected is a failure as well. The full
// answer is passed on as the text of the failure, since the check itself yields just true or
// false.
void TestCalcEvaluation::failures()
{
    QFETCH(QString, document);
    QFETCH(QString, formula);
    QFETCH(QString, message);
    const QString out = evaluate(document, formula);
    QVERIFY2(failedWith(out, message), qPrintable(out));
}

// Tests the calculator through its own calls and not through the evaluate helper: load first, then
// execute, then the results. Each block has a fresh calculator, so messages and names of one
// cannot leak into another.
void TestCalcEvaluation::entryTexts()
{
    {
        QEquantoCalc calc;
        // The document is well-formed, so the -1 comes from the formula, whose root is not a math
        // element.
        QCOMPARE(calc.load(math("<cn>1</cn>"), QStringLiteral("<mrow/>")), -1);
        // The list is searched for a whole entry, so the line break at the end belongs to the
        // expected text.
        QVERIFY(calc.messages().contains(QStringLiteral("Tag <math> is missed\n")));
        QVERIFY(calc.resultText().isEmpty());
    }
    {
        QEquantoCalc calc;
        // Unclosed tags stop the load at parsing, which has a message different from that for a
        // missing math element.
        QCOMPARE(calc.load(QString(), QStringLiteral("<math><apply>")), -1);
        QVERIFY(calc.messages().contains(QStringLiteral("Error while parsing Content MathML text\n")));
        // After a failed load there is nothing to run, and execute reports that with -1 too.
        QCOMPARE(calc.execute(), -1);
    }
    {
        // The document's elements come first and get the lower names; only
        // assignments are taken when asked.
        QEquantoCalc calc;
        // One assignment and one plain value: the two kinds of element that the third argument of
        // load, used further down, tells apart.
        const QString document = math(assign("<ci>y</ci>", "<cn>2</cn>") + "<cn>40</cn>");
        QCOMPARE(calc.load(document, math(apply("<plus/>", "<ci>y</ci><cn>1</cn>"))), 0);
        QCOMPARE(calc.execute(), 0);
        // Numbering runs on from the document into the formula: $0 is the assignment, $1 the 40
        // and $2 the formula.
        QCOMPARE(calc.translator()->resultNames(), (QStringList{"$0", "$1", "$2"}));
        // Values of earlier elements stay available by name after the run, while resultText()
        // gives the last one, here y + 1 = 3.
        QCOMPARE(calc.valueText(QStringLiteral("$1")), QStringLiteral("<cn>40</cn>"));
        QCOMPARE(calc.resultText(), QStringLiteral("<cn>3</cn>"));
        QEquantoCalc only;
        QCOMPARE(only.load(document, math(apply("<plus/>", "<ci>y</ci><cn>1</cn>")), true), 0);
        // With the flag set the 40 is left out, so the formula moves up from $2 to $1. The
        // assignment stays, because the formula needs y.
        QCOMPARE(only.translator()->resultNames(), (QStringList{"$0", "$1"}));
        // This calculator is never executed, so the closing OK comes from the load alone.
        QCOMPARE(only.messages().last(), QStringLiteral("OK"));
    }
    {
        // An empty math element: nothing to run, no result.
        QEquantoCalc calc;
        QCOMPARE(calc.load(QString(), QStringLiteral("<math></math>")), 0);
        QCOMPARE(calc.execute(), 0);
        // An empty result is not an error by itself: both calls returned 0. Callers have to look
        // at the return codes or messages to tell the two apart.
        QVERIFY(calc.resultText().isEmpty());
    }
}

// The expected records have the form made by Translated::records(): message, argument, column. A
// row lists all of them in order, so an additional message fails it too.
void TestCalcEvaluation::translatorMessages_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("records");

    // With no operand at all the message counts the children of the apply element and therefore
    // names apply, not plus.
    QTest::newRow("plus alone") << "<apply><plus/></apply>"
                                << QStringList{"Wrong number of arguments in function 'apply'|apply|-1"};
    // Surplus operands are reported and dropped; the translation itself still goes through.
    QTest::newRow("divide of three") << "<apply><divide/><cn>1</cn><cn>2</cn><cn>3</cn></apply>"
                                     << QStringList{"Ignore excess args of 'divide' node|divide|-1"};
    QTest::newRow("sum") << "<apply><sum/><ci>x</ci></apply>"
                         << QStringList{"Operation 'sum' is not supported in the current version|sum|-1"};
    // The record carries column 1, where the other rows have -1.
    QTest::newRow("condition of two") << "<condition><cn>1</cn><cn>2</cn></condition>"
                                      << QStringList{"Wrong number of arguments in 'condition' element (1 is expected)"
                                                     "|condition|1"};
    // mi belongs to presentation MathML and has no meaning in a content tree, so its tag is
    // reported like an unknown name.
    QTest::newRow("mi") << "<mi>x</mi>" << QStringList{"Unknown symbol 'mi'|mi|-1"};
    QTest::newRow("bvar") << "<bvar><ci>x</ci></bvar>"
                          << QStringList{"Ignoring 'bvar' node (construction is found outside of its proper "
                                         "container)|bvar|-1"};
    // The record names the container, piecewise, and not the foreign tag inside it.
    QTest::newRow("piecewise with foo") << "<piecewise><foo/></piecewise>"
                                        << QStringList{"Syntax error in the token element 'piecewise' (unknown tag)"
                                                       "|piecewise|-1"};
    QTest::newRow("fn") << "<fn><ci>f</ci></fn>"
                        << QStringList{"Ignoring 'fn' node (deprecated construction)|fn|-1"};
    QTest::newRow("empty ci") << "<ci></ci>" << QStringList{"Token element 'ci' is empty|ci|-1"};
    // In the operator place an unknown name gets a longer text, which says that a function or an
    // operation was expected there.
    QTest::newRow("unknown name") << "<apply><ci>nothing</ci><cn>1</cn></apply>"
                                  << QStringList{"Unknown symbol 'nothing' (function name or operation is "
                                                 "expected)|nothing|-1"};
    // Here x is known, but as a variable, so the complaint is about a missing function and not
    // about an unknown symbol.
    QTest::newRow("variable called") << assign("<ci>x</ci>", "<cn>1</cn>") + "<apply><ci>x</ci><cn>1</cn></apply>"
                                     << QStringList{"Unknown function name 'x'|x|-1"};
    // The first row has one entry and the second has two. The matrix is refused as a whole and the
    // short row is not filled up.
    QTest::newRow("ragged matrix") << "<matrix><matrixrow><cn>1</cn></matrixrow><matrixrow><cn>1</cn><cn>2</cn>"
                                      "</matrixrow></matrix>"
                                   << QStringList{"Syntax error in matrix constructor 'matrix'|matrix|-1"};
}

void TestCalcEvaluation::translatorMessages()
{
    QFETCH(QString, body);
    QFETCH(QStringList, records);
    Translated t(body);
    // Problems in the formula do not change the return value, which stays 0; they can be seen in
    // the records alone.
    QCOMPARE(t.result, 0);
    QCOMPARE(t.records(), records);
}

// Looks at the program the translator builds, not at a computed value. The blocks walk the syntax
// tree by position and so depend on the shape in which a statement is stored.
void TestCalcEvaluation::translatorStatements()
{
    {
        // A text node between two elements shifts the second one's name.
        Translated t(QStringLiteral("<cn>1</cn>text<cn>2</cn>"));
        // Result names follow the position among the children: the text takes the place of $1
        // without producing a statement, so there are two statements but the second is called $2.
        QCOMPARE(t.translator->resultNames(), (QStringList{"$0", "$2"}));
        QCOMPARE(t.translator->program()->count(), 2);
    }
    {
        // ":=" assigns and declares the name on the spot as a real variable.
        Translated t(assign("<ci>x</ci>", "<cn>5</cn>"));
        QVERIFY(t.records().isEmpty());
        CDsrAST_Node *statement = t.translator->program()->item(0);
        // QCOMPARE leaves the function on a mismatch, so the casts below are reached only when the
        // node really is an expression.
        QCOMPARE(statement->kind(), int(NK_Expr));
        // Argument 1 of the outer expression holds the translated element itself, here the
        // assignment.
        CDsrAST_Node *value = static_cast<CDsrAST_Expr *>(statement)->args->item(1);
        QCOMPARE(value->kind(), int(NK_Expr));
        QCOMPARE(static_cast<CDsrAST_Expr *>(value)->op->opId, int(OP_Assign));
        const int x = t.translator->topScope()->indexOf(QStringLiteral("x"));
        // A negative index means that the name was not declared; it has to be ruled out before the
        // entry is read.
        QVERIFY(x >= 0);
        QCOMPARE(t.translator->topScope()->entry(x)->type->dataType, int(DT_Real));
        // run has to come before execute. The last block shows what execute does without it.
        QCOMPARE(t.translator->run(11, 3121), 0);
        QCOMPARE(t.translator->execute(), 0);
    }
    {
        // The unary minus of one operand.
        Translated t(assign("<ci>y</ci>", "<cn>1</cn>") + "<apply><minus/><ci>y</ci></apply>");
        QCOMPARE(t.translator->program()->count(), 2);
        // Follows the shape checked in the block before: the second statement, its argument 1, and
        // there the minus expression. The assignment to y comes first so that the name is known.
        auto *e = static_cast<CDsrAST_Expr *>(static_cast<CDsrAST_Expr *>(t.translator->program()->item(1))->args->item(1));
        QCOMPARE(e->op->opId, int(OP_Minus));
        // The operand count shows that no zero or other left operand was put in to turn the
        // negation into a subtraction.
        QCOMPARE(e->args->count(), 1);
    }
    {
        // Without a machine, execute reports it.
        Translated t(QStringLiteral("<cn>1</cn>"));
        // The return value 2 differs from both success and the -1 of a failed load, and the reason
        // is added to the diagnostics.
        QCOMPARE(t.translator->execute(), 2);
        QCOMPARE(t.diagnostics.records().last().text, QStringLiteral("Virtual Machine is empty"));
    }
}

// The rows fix both the return codes and what is stored. 0 means that the text was read, -1 that
// it has no digits, -2 that an integer was wanted but a point followed, -3 that the digits pass 32
// bits and -4 that something unreadable is left over.
void TestCalcEvaluation::numberConversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("realResult");
    QTest::addColumn<double>("real");
    QTest::addColumn<int>("integerResult");
    QTest::addColumn<int>("integer");

    QTest::newRow("ff hex") << "ff" << "16" << 0 << 255.0 << 0 << 255;
    // As a real, "1." is complete. As an integer it returns -2 but still stores the 1 before the
    // point, so a caller must look at the code and not just at the number.
    QTest::newRow("point") << "1." << "10" << 0 << 1.0 << -2 << 1;
    QTest::newRow("lone point") << "." << "10" << -1 << 0.0 << -1 << 0;
    QTest::newRow("lone minus") << "-" << "8" << -1 << 0.0 << -1 << 0;
    // Places after the point count in the given base: 1.1 in base 2 is 1 + 1/2 = 1.5.
    QTest::newRow("fraction base 2") << "1.1" << "2" << 0 << 1.5 << -2 << 1;
    // The letter stops the number; what is left refuses it.
    QTest::newRow("e is no exponent in base 8") << "1e2" << "8" << -4 << 0.0 << -4 << 0;
    // The digits of base 14 end at D, so E is no digit, and in this base it does not start an
    // exponent either.
    QTest::newRow("E stops base 14") << "1E" << "14" << -4 << 0.0 << -4 << 0;
    // The comma is not a decimal mark. The 1 already read is not handed out; the stored value
    // stays 0.
    QTest::newRow("comma") << "1,5" << "10" << -4 << 0.0 << -4 << 0;
    // Blanks at the end do not count as leftover text.
    QTest::newRow("blanks after") << "12 " << "10" << 0 << 12.0 << 0 << 12;
    // One base higher the same text is a number: E is 14, so 1E is 15 + 14 = 29.
    QTest::newRow("E is a digit in base 15") << "1E" << "15" << 0 << 29.0 << 0 << 29;
    QTest::newRow("negative hex") << "-10" << "16" << 0 << -16.0 << 0 << -16;
    // 80000000 in base 16 is 2^31, too large as a positive integer but allowed with a minus, so
    // the range check has to know the sign. The expected value is written as a subtraction because
    // 2147483648 does not fit an int.
    QTest::newRow("smallest integer") << "-80000000" << "16" << 0 << -2147483648.0 << 0 << int(-2147483647 - 1);
    // This is 2^32. The real conversion refuses it as well, although a double could hold it
    // exactly.
    QTest::newRow("past 32 bits") << "1_0000_0000" << "16" << -3 << 0.0 << -3 << 0;
}

void TestCalcEvaluation::numberConversions()
{
    QFETCH(QString, text);
    QFETCH(QString, base);
    // Both outputs start at 0, so the rows that expect 0 after a failure also hold when the
    // conversion leaves its output untouched.
    double real = 0.0;
    std::int32_t value = 0;
    // QTEST compares with the column of the given name in the current row.
    QTEST(cnToReal(text, base, &real), "realResult");
    QTEST(real, "real");
    QTEST(cnToInteger(text, base, &value), "integerResult");
    // The cast matches the column, which was declared as int; the types have to agree for the
    // comparison to work.
    QTEST(int(value), "integer");
}

void TestCalcEvaluation::randomNames()
{
    // A set seed makes runs that use the C library's generator repeatable, so a failure here can
    // be seen again.
    std::srand(7);
    const QString a = randomIdentifier(64);
    const QString b = randomIdentifier(64);
    QCOMPARE(a.size(), 64);
    // Two calls in a row must go on in the random sequence and not start it again, which would
    // give the same name twice.
    QVERIFY(a != b);
    // isLetter also accepts letters beyond ASCII, hence the bound of 128 on the code.
    for (const QChar c : a + b)
        QVERIFY2(c.isDigit() || (c.unicode() < 128 && c.isLetter()), qPrintable(a + b));
}

// Every prefix of a document, well-formed or not, ends in a value or in
// messages, never in a fault.
void TestCalcEvaluation::everyPrefix()
{
    // The text mixes a declaration, an assignment, a selection, a rational and a call, so cuts
    // fall inside many kinds of element. Complete, its last element is f(255, 2) = 253.
    const QString document =
        math(twoArgumentFunction() + assign("<ci>x</ci>", "<cn base=\"16\">ff</cn>")
             + apply("<selector/>", vector579() + integer(2)) + "<cn type=\"rational\">3<sep/>4</cn>"
             + apply("<ci>f</ci>", "<ci>x</ci><cn>2</cn>"));
    int values = 0;
    // The bounds include both ends: the empty text at 0 and the complete document at its full
    // size.
    for (int n = 0; n <= document.size(); ++n) {
        // A new calculator for each length keeps messages of earlier prefixes from satisfying the
        // check below.
        QEquantoCalc calc;
        // The same cut text serves as document and as formula, so both ways in meet the broken
        // input.
        const QString result = calc.evaluate(document.left(n), document.left(n));
        if (!result.isEmpty())
            ++values;
        else
            QVERIFY(!calc.messages().isEmpty());
    }
    // Without this the loop would also pass if no prefix, not even the complete text, gave a
    // value.
    QVERIFY(values > 0);
}

// The second column says whether a value is expected. The rows leave open where between 100 and
// 450 levels the refusal starts; they require one that answers and two that are refused.
void TestCalcEvaluation::deepNesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("value");
    QTest::newRow("100") << 100 << true;
    QTest::newRow("450") << 450 << false;
    QTest::newRow("700") << 700 << false;
}

// Deeply nested formulas end in a value or in messages, never in a fault.
void TestCalcEvaluation::deepNesting()
{
    QFETCH(int, depth);
    QString formula = QStringLiteral("<cn>1</cn>");
    // Each round puts one more negation round the formula. The depths in the table are even, so
    // the signs cancel and the answer is 1; a new row with an odd depth and a value would need -1.
    for (int i = 0; i < depth; ++i)
        formula = apply(QStringLiteral("<minus/>"), formula);
    const QString out = evaluate(QString(), formula);
    QTEST(!out.startsWith(QLatin1Char('!')), "value");
    // The exclamation mark by itself is not enough: some message has to follow it.
    if (out.startsWith(QLatin1Char('!')))
        QVERIFY(out.size() > 1);
    else
        QCOMPARE(out, QStringLiteral("<cn>1</cn>"));
}

namespace {

// What a teacher puts into the empty places of each content button of the
// arithmetic and exponential toolbars, and the answer. Operations the
// engine does not evaluate answer with their message.
struct ButtonCase
{
    // In the order in which the empty places appear in the button's template, which need not be
    // the order in which the formula is spoken.
    QStringList operands;
    QString answer; // the value, or "!" and a message
};

// Keyed by button id and looked up by toolbarButtons_data(). A button that is added to one of the
// two toolbars needs an entry here, or its rows fail.
QHash<QString, ButtonCase> buttonCases()
{
    // These numbers carry no type and are real, so 7 over 2 is expected as 3.5 and not as a
    // rational.
    auto cn = [](const char *x) { return QStringLiteral("<cn>%1</cn>").arg(QLatin1String(x)); };
    // The leading exclamation mark tells toolbarButtons() to expect a refusal with this text and
    // not a value.
    auto refused = [](const char *op) {
        return QStringLiteral("!Operation '%1' is not supported in the current version").arg(QLatin1String(op));
    };
    // One operand that fills one place, though it holds two numbers: gcd is 6 and lcm is 36.
    const QString set = QStringLiteral("<set><cn>12</cn><cn>18</cn></set>");
    // Some templates ask for the same number more than once, so the binomial takes 5, 2, 5, 2. The
    // root with a degree takes the degree first: 3 and 27 give 3. The mixed number is 2 + 3/4 =
    // 2.75, the percentage 15 % of 80 = 12, and the division with remainder checks 17 = 3 * 5 + 2.
    return {
        {"@cm_plus_ask", {{cn("2"), cn("3")}, cn("5")}},
        {"@cm_times_ask", {{cn("6"), cn("700")}, cn("4200")}},
        {"@cm_gcd_ask", {{cn("0"), cn("12")}, cn("12")}},
        {"@cm_lcm_ask", {{cn("4"), cn("6")}, cn("12")}},
        {"@cm_max_ask", {{cn("4"), cn("6")}, refused("max")}},
        {"@cm_min_ask", {{cn("4"), cn("6")}, refused("min")}},
        {"@cm_plus2", {{cn("123456"), cn("1")}, cn("123457")}},
        {"@cm_minus2", {{cn("2"), cn("5")}, cn("-3")}},
        {"@cm_times2", {{cn("6"), cn("700")}, cn("4200")}},
        {"@cm_divide2", {{cn("7"), cn("2")}, cn("3.5")}},
        {"@cm_power2", {{cn("2"), cn("10")}, cn("1024")}},
        {"@cm_rem2", {{cn("17"), cn("5")}, cn("2")}},
        {"@cm_quotient2", {{cn("17"), cn("5")}, cn("3")}},
        {"@cm_factorial1", {{cn("5")}, refused("factorial")}},
        {"@cm_abs1", {{cn("-3")}, cn("3")}},
        {"@cm_conjugate1", {{"<cn type=\"complex-cartesian\">3<sep/>4</cn>"}, "<cn type='complex-cartesian'>3<sep/>-4</cn>"}},
        {"@cm_arg1", {{cn("-1")}, cn("3.14")}},
        {"@cm_real1", {{cn("3")}, cn("3")}},
        {"@cm_imaginary1", {{cn("3")}, cn("0")}},
        {"@cm_floor1", {{cn("2.7")}, cn("2")}},
        {"@cm_ceiling1", {{cn("2.1")}, cn("3")}},
        {"@cm_root1", {{cn("16")}, cn("4")}},
        {"@cm_root_degree", {{cn("3"), cn("27")}, cn("3")}},
        {"@cm_gcd2", {{cn("-4"), cn("6")}, cn("2")}},
        {"@cm_lcm2", {{cn("4"), cn("6")}, cn("12")}},
        {"@cm_max2", {{cn("4"), cn("6")}, refused("max")}},
        {"@cm_min2", {{cn("4"), cn("6")}, refused("min")}},
        {"@cm_plus3", {{cn("1"), cn("2"), cn("3")}, cn("6")}},
        {"@cm_times3", {{cn("2"), cn("3"), cn("4")}, cn("24")}},
        {"@cm_gcd3", {{cn("12"), cn("18"), cn("30")}, cn("6")}},
        {"@cm_lcm3", {{cn("4"), cn("6"), cn("10")}, cn("60")}},
        {"@cm_gcd1", {{set}, cn("6")}},
        {"@cm_lcm1", {{set}, cn("36")}},
        {"@cm_root_cube", {{cn("-8")}, cn("-2")}},
        {"@cm_power_square", {{cn("12")}, cn("144")}},
        {"@cm_power_cube", {{cn("3")}, cn("27")}},
        {"@cm_power_reciprocal", {{cn("4")}, cn("0.25")}},
        {"@cm_divide_reciprocal", {{cn("8")}, cn("0.125")}},
        {"@cm_abs_difference", {{cn("3"), cn("10")}, cn("7")}},
        {"@cm_scientific", {{cn("1.5"), cn("3")}, cn("1500")}},
        {"@cm_binomial_coefficient", {{cn("5"), cn("2"), cn("5"), cn("2")}, refused("factorial")}},
        {"@cm_mixed_number", {{cn("2"), cn("3"), cn("4")}, cn("2.75")}},
        {"@cm_fraction_sum", {{cn("1"), cn("2"), cn("1"), cn("4")}, cn("0.75")}},
        {"@cm_fraction_product", {{cn("2"), cn("3"), cn("3"), cn("4")}, cn("0.5")}},
        // An equation that holds answers 1.
        {"@cm_division_with_remainder", {{cn("17"), cn("3"), cn("5"), cn("2")}, cn("1")}},
        {"@cm_percentage", {{cn("15"), cn("80")}, cn("12")}},
        {"@exp_apply", {{cn("0")}, cn("1")}},
        {"@ln_apply", {{cn("1")}, cn("0")}},
        {"@log_apply", {{cn("1000")}, cn("3")}},
        {"@log_base_apply", {{cn("2"), cn("8")}, cn("3")}},
        {"@cm_exponentiale", {{}, cn("2.72")}},
        {"@cm_exp_power", {{cn("2"), cn("10")}, cn("1024")}},
    };
}

} // namespace

// Every content button of the arithmetic and exponential (logarithm)
// toolbars, as the library's toolbar set defines it, filled with numbers and
// evaluated.
void TestCalcEvaluation::toolbarButtons_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("answer");
    // The set has to be loaded before it is read from the global storage. A failed check leaves
    // the function at once, before the pointer is used.
    QVERIFY(loadToolbarSetFromResources());
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    QVERIFY(set);
    const QHash<QString, ButtonCase> cases = buttonCases();
    // An empty place is a ci without content, written either as one closed tag or as a pair with
    // nothing but blanks between.
    const QRegularExpression emptySlot(QStringLiteral("<ci\\s*/>|<ci>\\s*</ci>"));
    // Counted so that a changed toolbar id cannot make the loop skip everything and leave a test
    // without rows that passes.
    int toolbars = 0;
    for (const FBtnToolbar &toolbar : *set) {
        if (toolbar.id != QLatin1String("@t@Arithmetic@") && toolbar.id != QLatin1String("@t@Exponential@"))
            continue;
        ++toolbars;
        for (const FXmlBtn &button : toolbar) {
            if (button.kind != FBtn::KindTemplate)
                continue; // a symbol, not a formula
            // A button without a case fails: every button gets one.
            const ButtonCase c = cases.value(button.id, {{}, QStringLiteral("?no case for this button")});
            // The numbers as cn elements, and as the editor writes what is
            // typed into a place: the place's ci element holding the digits.
            for (const bool typed : {false, true}) {
                // Each pass starts from the untouched template, since filling the places changes
                // the text.
                QString formula = button.templateText;
                int slot = 0;
                QRegularExpressionMatch m;
                // The search starts at the beginning each time. It ends because a filled place is
                // no longer an empty ci and so does not match again.
                while ((m = emptySlot.match(formula)).hasMatch()) {
                    // When the operands run out, a question mark fills the place and the loop goes
                    // on; the count below then reports the mismatch.
                    QString operand = c.operands.value(slot, QStringLiteral("?"));
                    // Changes plain cn elements only, also those inside a set. A cn with
                    // attributes, such as the complex operand of the conjugate button, does not
                    // match and stays as it is.
                    if (typed)
                        operand.replace(QRegularExpression(QStringLiteral("<cn>([^<]*)</cn>")), QStringLiteral("<ci>\\1</ci>"));
                    // The positions belong to the text just searched, so the replacement has to
                    // happen before the next match is made.
                    formula.replace(m.capturedStart(), m.capturedLength(), operand);
                    ++slot;
                }
                // Too few or too many operands turn the formula into a text starting with a
                // question mark, which toolbarButtons() reports in place of evaluating it.
                if (slot != c.operands.size())
                    formula = QStringLiteral("?%1 places, %2 numbers").arg(slot).arg(c.operands.size());
                // The templates bring their own math element, while the formulas given to evaluate
                // elsewhere in these tests come without one.
                formula.remove(QStringLiteral("<math>")).remove(QStringLiteral("</math>"));
                // The suffix keeps the rows of the two passes apart, so a failure tells which way
                // of writing the numbers it concerns.
                const QString name = button.id + (typed ? QStringLiteral(" typed") : QString());
                QTest::newRow(qPrintable(name)) << formula << c.answer;
            }
        }
    }
    QCOMPARE(toolbars, 2);
}

// The first character of the answer selects the check: a question mark is a mistake in the table,
// an exclamation mark an expected refusal, and otherwise the text is the exact value.
void TestCalcEvaluation::toolbarButtons()
{
    QFETCH(QString, formula);
    QFETCH(QString, answer);
    // Done before the evaluation, so that a gap in the table is reported as such and not as a
    // wrong answer of the engine.
    QVERIFY2(!answer.startsWith(QLatin1Char('?')) && !formula.startsWith(QLatin1Char('?')),
             qPrintable(answer + QLatin1Char(' ') + formula));
    const QString out = evaluate(QString(), formula);
    // The mark is cut off because failedWith takes the bare message.
    if (answer.startsWith(QLatin1Char('!')))
        QVERIFY2(failedWith(out, answer.mid(1)), qPrintable(formula + QStringLiteral(" -> ") + out));
    else
        QVERIFY2(out == answer, qPrintable(formula + QStringLiteral(" -> ") + out));
}

// Supplies a main function with a core application and no GUI, which is enough since nothing here
// opens a window. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestCalcEvaluation)
#include "tst_calc_evaluation.moc"
