// Polynomials and rational functions of the calculation engine: normal form,
// arithmetic, powers, division, conversions, evaluation and the three text
// forms.
#include "CalcError.h"
#include "MMD_Polynomial.h"
#include "MMD_RationalFun.h"
#include "SymbolTable.h"

#include <QtTest>
#include <QtXml/QDomDocument>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// A polynomial of the kind from its coefficients, lowest power first, left
// outside normal form.
MMD_Polynomial *poly(SymbolTable &c, int kind, const QVector<double> &lowestFirst)
{
    // One term is made for each list entry, zeros included, so {1, 0, -1} has three terms.
    // Exponents are integers whatever the coefficient kind is. Callers do not delete the returned
    // pointer.
    MMD_Polynomial *p = MMD_Polynomial::blank(&c, kind, lowestFirst.size());
    for (int i = 0; i < lowestFirst.size(); ++i) {
        p->exponentAt(i) = UniWord::integer(i);
        p->coefficientAt(i) = coefficientOfKind(kind, lowestFirst[i]);
    }
    return p;
}

MMD_Polynomial *intPoly(SymbolTable &c, const QVector<double> &lowestFirst)
{
    return poly(c, DT_Integer, lowestFirst);
}

QString messageOf(const std::function<void()> &f)
{
    // Catches the standard base class and reads its text as UTF-8. As an empty string stands for
    // success, an exception with an empty text would go unnoticed.
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// True when the text parses and nothing follows its root element. The error text is filled in by a
// failed parse only.
bool isOneElement(const QString &xml, QString *error)
{
    QDomDocument doc;
    int line = 0;
    if (!doc.setContent(xml, error, &line))
        return false;
    return doc.documentElement().nextSibling().isNull();
}

const QString tooBig = QStringLiteral("Power value is too big in the operation with polynom");
const QString negativePower = QStringLiteral("Constant positive power expected in the operation with polynom");

} // namespace

// A row stores a recipe instead of a polynomial, because a polynomial needs a SymbolTable and that
// exists only while the test function runs.
typedef std::function<MMD_Polynomial *(SymbolTable &)> PolyMaker;
Q_DECLARE_METATYPE(PolyMaker)

class TestCalcPolynomials : public QObject
{
    Q_OBJECT

private slots:
    void normalForm();
    void texts_data();
    void texts();
    void contentMathML_data();
    void contentMathML();
    void cancellationAndEquality();
    void powers_data();
    void powers();
    void arithmetic();
    void divisionByScalar();
    void conversions();
    void evaluation();
    void realList();
    void rationalFunctionTexts();
    void rationalFunctionArithmetic();
    void rationalFunctionPowers();
    void rationalFunctionEquality();
    void rationalFunctionEvaluation();
    void rationalFunctionConstruction();
};

void TestCalcPolynomials::normalForm()
{
    SymbolTable c;
    // Two terms with the same exponent, 2x and 3x, stored as a polynomial outside normal form.
    MMD_Polynomial *p = MMD_Polynomial::blank(&c, DT_Integer, 2);
    p->exponentAt(0) = UniWord::integer(1);
    p->coefficientAt(0) = UniWord::integer(2);
    p->exponentAt(1) = UniWord::integer(1);
    p->coefficientAt(1) = UniWord::integer(3);
    p->normalize();
    // In the dense form the index of a term equals its exponent. The merged 5x therefore has two
    // terms: a 0 for the constant at index 0 and the 5 at index 1.
    QVERIFY(p->isDense());
    QCOMPARE(p->termCount(), 2);
    QCOMPARE(p->coefficientAt(0).word(0), 0);
    QCOMPARE(p->coefficientAt(1).word(0), 5);
    QCOMPARE(p->exponentAt(1).word(0), 1);
    QCOMPARE(p->degree(), 1);
    QCOMPARE(p->toText(), QStringLiteral("5*x"));

    MMD_Polynomial *x = MMD_Polynomial::makeVariable(&c, QString(), DT_Integer);
    MMD_Polynomial *x3 = polynomialMultiply(polynomialMultiply(x, x), x);
    // When the whole polynomial cancels, no terms are left. The text is then empty, while the
    // content form still writes a 0.
    MMD_Polynomial *zero = polynomialSubtract(x3, x3);
    QCOMPARE(zero->toText(), QString());
    QCOMPARE(zero->termCount(), 0);
    QCOMPARE(zero->toContentMathML(), QStringLiteral("<cn>0</cn>"));
    QCOMPARE(x->typeName(), QStringLiteral("polynomial(integer number)"));
    QCOMPARE(x->coefficientKind(), int(DT_Integer));
}

void TestCalcPolynomials::texts_data()
{
    QTest::addColumn<PolyMaker>("make");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    // The list starts with the constant, the text with the highest power. Coefficients of 1 and -1
    // appear as a sign alone, and terms with a zero coefficient are skipped.
    QTest::newRow("-x^2+1") << PolyMaker([](SymbolTable &c) { return intPoly(c, {1, 0, -1}); }) << "-x^2+1"
                            << "-x^2+1";
    QTest::newRow("2-3x") << PolyMaker([](SymbolTable &c) { return intPoly(c, {2, -3}); }) << "-3*x+2" << "-3*x+2";
    QTest::newRow("3x^2-x+1") << PolyMaker([](SymbolTable &c) { return intPoly(c, {1, -1, 3}); }) << "3*x^2-x+1"
                              << "3*x^2-x+1";
    QTest::newRow("x^3-x with gap") << PolyMaker([](SymbolTable &c) { return intPoly(c, {0, -1, 0, 1}); }) << "x^3-x"
                                    << "x^3-x";
    QTest::newRow("t^2+1") << PolyMaker([](SymbolTable &c) {
        MMD_Polynomial *p = intPoly(c, {1, 0, 1});
        p->setVariableName(QStringLiteral("t"));
        return p;
    }) << "t^2+1" << "t^2+1";
    QTest::newRow("constant 7") << PolyMaker([](SymbolTable &c) { return intPoly(c, {7}); }) << "7" << "7";
    QTest::newRow("constant 0") << PolyMaker([](SymbolTable &c) { return intPoly(c, {0}); }) << "" << "";
    // A small value alone is that value: nothing larger beside it makes it noise.
    QTest::newRow("real 1e-14") << PolyMaker([](SymbolTable &c) { return MMD_Polynomial::realConstant(&c, 1e-14); })
                                << "1e-14" << "1e-14";
    // Here 1e-14 stands beside 1 and is left out, unlike the lone constant in the row before.
    QTest::newRow("real 1e-14x + 1") << PolyMaker([](SymbolTable &c) { return poly(c, DT_Real, {1, 1e-14}); })
                                     << "+1" << "+1";
    QTest::newRow("real 0.5x - 2.25") << PolyMaker([](SymbolTable &c) { return poly(c, DT_Real, {-2.25, 0.5}); })
                                      << "0.5*x-2.25" << "0.5*x-2.25";
    // The helper takes plain doubles, so a coefficient with an imaginary part is set afterwards.
    // Such a coefficient is written in brackets; in the next row the real -2 of a complex
    // polynomial is not.
    QTest::newRow("complex (1+2i)x + 3") << PolyMaker([](SymbolTable &c) {
        MMD_Polynomial *p = poly(c, DT_Complex, {3, 0});
        p->coefficientAt(1) = UniWord::complex(1, 2);
        return p;
    }) << "(1 + i * 2)*x+3" << "(1 + @imaginaryi @times 2)*x+3";
    QTest::newRow("complex -2x + i") << PolyMaker([](SymbolTable &c) {
        MMD_Polynomial *p = poly(c, DT_Complex, {0, -2});
        p->coefficientAt(0) = UniWord::complex(0, 1);
        return p;
    }) << "-2*x+(i)" << "-2*x+(@imaginaryi)";
}

void TestCalcPolynomials::texts()
{
    QFETCH(PolyMaker, make);
    QFETCH(QString, text);
    QFETCH(QString, language);
    // The table must exist before the recipe runs and must last until the texts have been read,
    // since the polynomial is built on it.
    SymbolTable c;
    MMD_Polynomial *p = make(c);
    QCOMPARE(p->toText(), text);
    QCOMPARE(p->toLanguageText(), language);
    UniWord v;
    // Wrapped in a UniWord, the polynomial must give the same text as it does directly.
    v.setPolynomial(p);
    QCOMPARE(v.toText(&c), text);
}

void TestCalcPolynomials::contentMathML_data()
{
    QTest::addColumn<PolyMaker>("make");
    QTest::addColumn<QString>("content");
    // The type attribute of the variable names the coefficient kind, so the complex row further
    // down has 'complex' here.
    const QString x = QStringLiteral("<ci type = 'integer'>x</ci>");
    QTest::newRow("x + 1") << PolyMaker([](SymbolTable &c) { return intPoly(c, {1, 1}); })
                           << "<apply><plus/>" + x + "<cn>1</cn></apply>";
    QTest::newRow("-x") << PolyMaker([](SymbolTable &c) { return intPoly(c, {0, -1}); })
                        << "<apply><minus/>" + x + "</apply>";
    // A negative term after the first becomes a minus with a positive number, and a coefficient of
    // 1 is left out. In the next row the leading -3 keeps its sign inside the product.
    QTest::newRow("x^2 - x") << PolyMaker([](SymbolTable &c) { return intPoly(c, {0, -1, 1}); })
                             << "<apply><minus/><apply><power/>" + x + "<cn>2</cn></apply>" + x + "</apply>";
    QTest::newRow("2 - 3x") << PolyMaker([](SymbolTable &c) { return intPoly(c, {2, -3}); })
                            << "<apply><plus/><apply><times/><cn>-3</cn>" + x + "</apply><cn>2</cn></apply>";
    // Terms are nested from the left: (x^2 - 3x) - 2. The outer element belongs to the last term.
    QTest::newRow("x^2 - 3x - 2") << PolyMaker([](SymbolTable &c) { return intPoly(c, {-2, -3, 1}); })
                                  << "<apply><minus/><apply><minus/><apply><power/>" + x
                                         + "<cn>2</cn></apply><apply><times/><cn>3</cn>" + x
                                         + "</apply></apply><cn>2</cn></apply>";
    QTest::newRow("7") << PolyMaker([](SymbolTable &c) { return intPoly(c, {7}); }) << "<cn>7</cn>";
    // The zero polynomial writes its constant, so that a result is never empty.
    QTest::newRow("zero") << PolyMaker([](SymbolTable &c) { return intPoly(c, {0, 0}); }) << "<cn>0</cn>";
    QTest::newRow("real 1e-14x + 1") << PolyMaker([](SymbolTable &c) { return poly(c, DT_Real, {1, 1e-14}); })
                                     << "<cn>1</cn>";
    QTest::newRow("real 1e-14x - 1") << PolyMaker([](SymbolTable &c) { return poly(c, DT_Real, {-1, 1e-14}); })
                                     << "<apply><minus/><cn>1</cn></apply>";
    // Complex coefficients are written in full: even a factor of 1 stays, and terms are joined
    // with plus because the signs are inside the numbers.
    QTest::newRow("complex x + (1 - i)") << PolyMaker([](SymbolTable &c) {
        MMD_Polynomial *p = poly(c, DT_Complex, {0, 1});
        p->coefficientAt(0) = UniWord::complex(1, -1);
        return p;
    }) << "<apply><plus/><apply><times/><cn type='complex-cartesian'>1<sep/>0</cn><ci type = 'complex'>x</ci>"
          "</apply><cn type='complex-cartesian'>1<sep/>-1</cn></apply>";
    // The positive counterpart of the smallest int, 2147483648, does not fit an int. The term
    // therefore keeps its sign and is joined with plus, not minus.
    QTest::newRow("integer minimum coefficient") << PolyMaker([](SymbolTable &c) {
        MMD_Polynomial *p = intPoly(c, {0, 1});
        p->coefficientAt(0) = UniWord::integer(INT_MIN);
        return p;
    }) << "<apply><plus/>" + x + "<cn>-2147483648</cn></apply>";
}

void TestCalcPolynomials::contentMathML()
{
    QFETCH(PolyMaker, make);
    QFETCH(QString, content);
    SymbolTable c;
    const QString mathml = make(c)->toContentMathML();
    QCOMPARE(mathml, content);
    if (!mathml.isEmpty()) {
        QString error;
        QVERIFY2(isOneElement(mathml, &error), qPrintable(error));
    }
}

void TestCalcPolynomials::cancellationAndEquality()
{
    SymbolTable c;
    // The x^2 terms cancel, and the sum has to equal a polynomial that had just the constant from
    // the start.
    MMD_Polynomial *sum = polynomialAdd(intPoly(c, {1, 0, 1}), intPoly(c, {0, 0, -1}));
    QCOMPARE(polynomialEquals(sum, intPoly(c, {1})), 1);
    QCOMPARE(polynomialNotEquals(sum, intPoly(c, {1})), 0);
    QCOMPARE(sum->toText(), QStringLiteral("1"));
    MMD_Polynomial *zero1 = polynomialSubtract(intPoly(c, {1, 2}), intPoly(c, {1, 2}));
    // Built with no terms at all. It must equal the zero that is left over from a subtraction.
    MMD_Polynomial *zero2 = intPoly(c, {});
    QCOMPARE(polynomialEquals(zero1, zero2), 1);
    QCOMPARE(polynomialNotEquals(zero1, zero2), 0);
    QCOMPARE(polynomialEquals(intPoly(c, {1, 1}), intPoly(c, {1, 1})), 1);
    // The same numbers in another coefficient kind do not count as equal: nothing is converted for
    // the comparison.
    QCOMPARE(polynomialEquals(intPoly(c, {1, 1}), poly(c, DT_Real, {1, 1})), 0);
    QCOMPARE(polynomialEquals(intPoly(c, {1, 1}), intPoly(c, {1, 2})), 0);
    // 1 + x equals x + 1: the terms in another order.
    MMD_Polynomial *reversed = MMD_Polynomial::blank(&c, DT_Integer, 2);
    reversed->exponentAt(0) = UniWord::integer(1);
    reversed->coefficientAt(0) = UniWord::integer(1);
    reversed->coefficientAt(1) = UniWord::integer(1);
    QCOMPARE(polynomialEquals(intPoly(c, {1, 1}), reversed), 1);
    UniWord a, b;
    a.setPolynomial(sum);
    b.setPolynomial(intPoly(c, {1}));
    QCOMPARE(a.equals(b), 1);
}

void TestCalcPolynomials::powers_data()
{
    // A degree of 0 or more stands for the base x^degree, so 0 is the constant 1. A negative
    // degree stands for x + 1.
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("x^0") << 1 << 0 << "1" << "";
    QTest::newRow("x^1") << 1 << 1 << "x" << "";
    QTest::newRow("x^-1") << 1 << -1 << "" << negativePower;
    // The limit is on the degree of the result: 500 is accepted, 501 is not, and x^2 to the power
    // 251 would reach 502. For the largest int the product 2 * n itself does not fit an int, and
    // the same message has to come out.
    QTest::newRow("x^500") << 1 << 500 << "x^500" << "";
    QTest::newRow("x^501") << 1 << 501 << "" << tooBig;
    QTest::newRow("(x^2)^251") << 2 << 251 << "" << tooBig;
    QTest::newRow("(x^2)^max") << 2 << INT_MAX << "" << tooBig;
    QTest::newRow("(x+1)^3") << -1 << 3 << "x^3+3*x^2+3*x+1" << "";
    // The degree is only 40, but the middle coefficient of (x + 1)^40 is 137846528820, far above
    // the largest int 2147483647.
    QTest::newRow("(x+1)^40 overflows") << -1 << 40 << "" << "Result of the operation is out of range";
    // The degree stays 0, so the limit does not apply although the exponent is huge.
    QTest::newRow("1^max") << 0 << INT_MAX << "1" << "";
}

void TestCalcPolynomials::powers()
{
    QFETCH(int, degree);
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, message);
    SymbolTable c;
    MMD_Polynomial *base = nullptr;
    if (degree < 0) {
        base = intPoly(c, {1, 1});
    } else {
        // One entry for each power up to the degree, with the 1 at the end for the highest one.
        QVector<double> coefficients(degree + 1, 0.0);
        coefficients[degree] = 1;
        base = intPoly(c, coefficients);
    }
    MMD_Polynomial *r = nullptr;
    QElapsedTimer t;
    t.start();
    QCOMPARE(messageOf([&] { r = polynomialPower(base, n); }), message);
    // The bound of two seconds catches a power that multiplies once for each step of the exponent:
    // for 1^max that would be over two thousand million products.
    QVERIFY(t.elapsed() < 2000);
    if (message.isEmpty())
        QCOMPARE(r->toText(), text);
}

void TestCalcPolynomials::arithmetic()
{
    SymbolTable c;
    MMD_Polynomial *a = intPoly(c, {1, 1});
    MMD_Polynomial *b = intPoly(c, {-1, 1});
    QCOMPARE(polynomialMultiply(a, b)->toText(), QStringLiteral("x^2-1"));
    QCOMPARE(polynomialAdd(a, intPoly(c, {0, 0, 2}))->toText(), QStringLiteral("2*x^2+x+1"));
    QCOMPARE(polynomialSubtract(a, intPoly(c, {0, 0, 2}))->toText(), QStringLiteral("-2*x^2+x+1"));
    QCOMPARE(polynomialSubtract(intPoly(c, {0, 0, 2}), a)->toText(), QStringLiteral("2*x^2-x-1"));
    QCOMPARE(polynomialAdd(intPoly(c, {}), intPoly(c, {5}))->toText(), QStringLiteral("5"));
    QCOMPARE(polynomialMultiply(intPoly(c, {}), a)->toText(), QString());
    QCOMPARE(polynomialNegate(a)->toText(), QStringLiteral("-x-1"));
    QCOMPARE(polynomialCopy(a)->toText(), QStringLiteral("x+1"));
    // The operand was used in the calls above and must come out of them unchanged.
    QCOMPARE(a->toText(), QStringLiteral("x+1"));
    // Operands of different coefficient kinds are refused; the caller has to convert one of them
    // first.
    QCOMPARE(messageOf([&] { polynomialAdd(a, poly(c, DT_Real, {1})); }), QStringLiteral("Internal error"));
    // The largest int plus 1 must be reported and not wrap round to a negative number.
    MMD_Polynomial *big = intPoly(c, {2147483647});
    QCOMPARE(messageOf([&] { polynomialAdd(big, intPoly(c, {1})); }),
             QStringLiteral("Result of the operation is out of range"));
}

void TestCalcPolynomials::divisionByScalar()
{
    SymbolTable c;
    MMD_Polynomial *p = intPoly(c, {4, 2});
    // An integer polynomial gives a real one, because quotients need not be whole: (2x + 4) / 4 =
    // 0.5x + 1.
    MMD_Polynomial *q = polynomialDivideByScalar(p, UniWord::integer(4));
    QCOMPARE(q->coefficientKind(), int(DT_Real));
    QCOMPARE(q->toText(), QStringLiteral("0.5*x+1"));
    QCOMPARE(messageOf([&] { polynomialDivideByScalar(p, UniWord::integer(0)); }),
             QStringLiteral("Division by zero"));
    // Division by zero is an error for integer coefficients, but with real ones it follows
    // floating-point rules and gives an infinity.
    MMD_Polynomial *r = polynomialDivideByScalar(poly(c, DT_Real, {1, 2}), UniWord::real(0.0));
    QVERIFY(std::isinf(r->coefficientAt(0).realValue()));
    MMD_Polynomial *z = poly(c, DT_Complex, {2, 4});
    // The leading coefficient is 4 / (2i) = -2i, hence the imaginary part -2.
    MMD_Polynomial *zq = polynomialDivideByScalar(z, UniWord::complex(0, 2));
    QCOMPARE(zq->coefficientAt(1).im(), -2.0);
    // Dividing two polynomials builds a fraction of them; there is no quotient with remainder
    // here.
    MMD_RationalFun *f = polynomialDivide(intPoly(c, {1}), intPoly(c, {0, 1}));
    QCOMPARE(f->toText(), QStringLiteral("1 / x"));
}

void TestCalcPolynomials::conversions()
{
    SymbolTable c;
    QCOMPARE(polynomialFromNumber(&c, UniWord::rational(1, 2), DT_Real)->toText(), QStringLiteral("0.5"));
    QCOMPARE(polynomialFromNumber(&c, UniWord::natural(3), DT_Complex)->toText(), QStringLiteral("3"));
    QCOMPARE(polynomialFromNumber(&c, UniWord::integer(-3), DT_Integer)->toText(), QStringLiteral("-3"));
    // A real value is not rounded or cut to fit an integer polynomial.
    QCOMPARE(messageOf([&] { polynomialFromNumber(&c, UniWord::real(1.5), DT_Integer); }),
             QStringLiteral("Internal error"));
    MMD_Polynomial *p = intPoly(c, {1, 0, 2});
    // A name other than x shows whether the conversions carry the variable over to the new
    // polynomial.
    p->setVariableName(QStringLiteral("t"));
    MMD_Polynomial *r = polynomialConvert(p, DT_Real);
    QCOMPARE(r->coefficientKind(), int(DT_Real));
    QCOMPARE(r->toText(), QStringLiteral("2*t^2+1"));
    QCOMPARE(r->degree(), 2);
    MMD_Polynomial *z = polynomialConvert(r, DT_Complex);
    QCOMPARE(z->coefficientAt(2).kind(), int(DT_Complex));
    MMD_RationalFun *f = polynomialToRationalFun(p, DT_Complex);
    QCOMPARE(f->coefficientKind(), int(DT_Complex));
    QCOMPARE(f->toText(), QStringLiteral("2*t^2+1 / 1"));
}

void TestCalcPolynomials::evaluation()
{
    SymbolTable c;
    UniWord r;
    // 3 * 4 - 2 + 1 = 11. The same result variable serves the calls below, so evaluate has to set
    // its kind each time.
    intPoly(c, {1, -1, 3})->evaluate(UniWord::integer(2), r);
    QCOMPARE(r.kind(), int(DT_Integer));
    QCOMPARE(r.word(0), 11);
    poly(c, DT_Real, {0.5, 0, 1})->evaluate(UniWord::real(1.5), r);
    QCOMPARE(r.realValue(), 2.75);
    poly(c, DT_Complex, {1, 0, 1})->evaluate(UniWord::complex(0, 1), r);
    QCOMPARE(r.re(), 0.0);
    QCOMPARE(r.im(), 0.0);
    // The zero polynomial is 0 everywhere, in its own kind.
    intPoly(c, {})->evaluate(UniWord::integer(5), r);
    QCOMPARE(r.kind(), int(DT_Integer));
    QCOMPARE(r.word(0), 0);
}

void TestCalcPolynomials::realList()
{
    SymbolTable c;
    CDSRArray<double> list;
    // The x^2 terms cancel, so the list has two entries. It starts with the highest power, {2, 1}
    // for 2x + 1, which is the reverse of the order the poly helper takes.
    MMD_Polynomial *p = polynomialAdd(poly(c, DT_Real, {1, 2, 3}), poly(c, DT_Real, {0, 0, -3}));
    p->toRealList(list);
    QCOMPARE(QVector<double>(list.begin(), list.end()), (QVector<double>{2, 1}));
    CDSRArray<double> highestFirst;
    highestFirst.append(1);
    highestFirst.append(-2);
    highestFirst.append(0.5);
    // Reads the same order back: {1, -2, 0.5} is x^2 - 2x + 0.5.
    MMD_Polynomial *q = MMD_Polynomial::fromRealList(&c, highestFirst);
    QCOMPARE(q->toText(), QStringLiteral("x^2-2*x+0.5"));
    QVERIFY(q->isDense());
    QCOMPARE(q->degree(), 2);
}

void TestCalcPolynomials::rationalFunctionTexts()
{
    SymbolTable c;
    // adopt hands back the pointer it is given, so creating and registering fit in one expression.
    auto *f = c.adopt(new MMD_RationalFun(&c, intPoly(c, {1, 1}), intPoly(c, {-1, 1})));
    QCOMPARE(f->toText(), QStringLiteral("x+1 / x-1"));
    QCOMPARE(f->toLanguageText(), QStringLiteral("@fraction(x+1, x-1)"));
    const QString x = QStringLiteral("<ci type = 'integer'>x</ci>");
    QCOMPARE(f->toContentMathML(), QStringLiteral("<apply><divide/><apply><plus/>") + x
                                       + "<cn>1</cn></apply><apply><minus/>" + x + "<cn>1</cn></apply></apply>");
    QString error;
    QVERIFY2(isOneElement(f->toContentMathML(), &error), qPrintable(error));
    // A zero numerator still writes a two-part division.
    auto *zero = c.adopt(new MMD_RationalFun(&c, intPoly(c, {}), intPoly(c, {0, 1})));
    // In a fraction the zero numerator is written as 0, whereas a zero polynomial on its own has
    // an empty text.
    QCOMPARE(zero->toText(), QStringLiteral("0 / x"));
    QCOMPARE(zero->toContentMathML(), QStringLiteral("<apply><divide/><cn>0</cn>") + x + "</apply>");
    QCOMPARE(f->typeName(), QStringLiteral("rational function(integer number)"));
}

void TestCalcPolynomials::rationalFunctionArithmetic()
{
    SymbolTable c;
    auto *f = c.adopt(new MMD_RationalFun(&c, intPoly(c, {1}), intPoly(c, {0, 1})));
    // Results are not reduced: 1/x + 1/x is (x + x) / (x * x) = 2x / x^2, and dividing f by itself
    // leaves x / x. Code that needs lowest terms cannot count on these routines for them.
    MMD_RationalFun *sum = rationalFunAdd(f, f);
    QCOMPARE(sum->toText(), QStringLiteral("2*x / x^2"));
    QCOMPARE(rationalFunSubtract(f, f)->toText(), QStringLiteral("0 / x^2"));
    QCOMPARE(rationalFunMultiply(f, f)->toText(), QStringLiteral("1 / x^2"));
    QCOMPARE(rationalFunDivide(f, f)->toText(), QStringLiteral("x / x"));
    QCOMPARE(rationalFunNegate(f)->toText(), QStringLiteral("-1 / x"));
    QCOMPARE(rationalFunCopy(f)->toText(), QStringLiteral("1 / x"));
    QCOMPARE(rationalFunConvert(f, DT_Real)->coefficientKind(), int(DT_Real));
    QCOMPARE(rationalFunFromNumber(&c, UniWord::rational(3, 4), DT_Real)->toText(), QStringLiteral("0.75 / 1"));
}

void TestCalcPolynomials::rationalFunctionPowers()
{
    SymbolTable c;
    auto *f = c.adopt(new MMD_RationalFun(&c, intPoly(c, {1}), intPoly(c, {0, 1})));
    // A negative exponent exchanges numerator and denominator and raises both to the positive
    // power.
    QCOMPARE(rationalFunPower(f, -2)->toText(), QStringLiteral("x^2 / 1"));
    QCOMPARE(rationalFunPower(f, 0)->toText(), QStringLiteral("1 / 1"));
    QCOMPARE(rationalFunPower(f, 3)->toText(), QStringLiteral("1 / x^3"));
    // The smallest int has no positive counterpart in an int, so this exponent must be refused and
    // not simply negated.
    QCOMPARE(messageOf([&] { rationalFunPower(f, INT_MIN); }), tooBig);
}

void TestCalcPolynomials::rationalFunctionEquality()
{
    SymbolTable c;
    auto *a = c.adopt(new MMD_RationalFun(&c, intPoly(c, {1}), intPoly(c, {0, 1})));
    // 2 / 2x is the same function as 1 / x but counts as different: numerator and denominator are
    // compared as they stand, without cancelling.
    auto *b = c.adopt(new MMD_RationalFun(&c, intPoly(c, {2}), intPoly(c, {0, 2})));
    auto *a2 = c.adopt(new MMD_RationalFun(&c, intPoly(c, {1}), intPoly(c, {0, 1})));
    QCOMPARE(rationalFunEquals(a, b), 0);
    QCOMPARE(rationalFunNotEquals(a, b), 1);
    QCOMPARE(rationalFunEquals(a, a2), 1);
    UniWord x, y;
    x.setRationalFun(a);
    y.setRationalFun(a2);
    QCOMPARE(x.equals(y), 1);
}

void TestCalcPolynomials::rationalFunctionEvaluation()
{
    SymbolTable c;
    UniWord r;
    auto *fi = c.adopt(new MMD_RationalFun(&c, intPoly(c, {1}), intPoly(c, {0, 1})));
    // What a zero denominator does depends on the kind: integers raise an error, reals give an
    // infinity, and complex numbers give NaN in both parts, the last two with the return value 0.
    QCOMPARE(messageOf([&] { fi->evaluate(UniWord::integer(0), r); }), QStringLiteral("Division by zero"));
    QCOMPARE(fi->evaluate(UniWord::integer(4), r), 0);
    // An integer fraction gives a rational value, so 1/4 stays exact.
    QCOMPARE(r.kind(), int(DT_Rational));
    QCOMPARE(r.toText(nullptr), QStringLiteral("1/4"));
    auto *fr = c.adopt(new MMD_RationalFun(&c, poly(c, DT_Real, {1}), poly(c, DT_Real, {0, 1})));
    QCOMPARE(fr->evaluate(UniWord::real(0), r), 0);
    QVERIFY(std::isinf(r.realValue()));
    auto *fc = c.adopt(new MMD_RationalFun(&c, poly(c, DT_Complex, {1}), poly(c, DT_Complex, {0, 1})));
    QCOMPARE(fc->evaluate(UniWord::complex(0, 0), r), 0);
    QVERIFY(std::isnan(r.re()) && std::isnan(r.im()));
}

void TestCalcPolynomials::rationalFunctionConstruction()
{
    SymbolTable c;
    for (int kind : {int(DT_Integer), int(DT_Real), int(DT_Complex)}) {
        auto *f = c.adopt(new MMD_RationalFun(&c, kind));
        // Built from a kind alone, the function is 0 over 1, so its denominator is not zero from
        // the start.
        QCOMPARE(f->toText(), QStringLiteral("0 / 1"));
        QCOMPARE(f->coefficientKind(), kind);
    }
    QCOMPARE(messageOf([&] { MMD_RationalFun f(&c, DT_Rational); }),
             QStringLiteral("MMD_RationalFun::MMD_RationalFun : internal error"));
    // Both parts must have the same coefficient kind; the constructor does not convert one to
    // match the other.
    QCOMPARE(messageOf([&] { MMD_RationalFun f(&c, intPoly(c, {1}), poly(c, DT_Real, {1})); }),
             QStringLiteral("Internal error"));
}

QTEST_GUILESS_MAIN(TestCalcPolynomials)
#include "tst_calc_polynomials.moc"
