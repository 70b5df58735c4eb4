// Elementary functions of the calculation engine on real and complex values,
// against the C++ library.
#include "CalcElementary.h"
#include "CalcError.h"
#include "CalcOperations.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <limits>

// QTest::addColumn and QFETCH pass values through QVariant, which needs this declaration for a
// class of its own. It has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(UniWord)

namespace {

typedef std::complex<double> C;

// Searches the functions from OP_FirstFunction to OP_Random by their name and gives -1 when none
// matches. The tables can thus use names, and a renumbering of the operations does not touch them.
int operationNumber(const QString &name)
{
    for (int op = OP_FirstFunction; op <= OP_Random; ++op) {
        if (operationName(op) == name)
            return op;
    }
    return -1;
}

UniWord cx(C z)
{
    return UniWord::complex(z.real(), z.imag());
}

// Compares a result a with the expected b. The allowed gap is 1e-9 up to a magnitude of 1 and
// grows with b beyond that: for b = 1000 it is 1e-6.
bool closeTo(double a, double b)
{
    // NaN is unequal to everything, itself included, so an expected NaN needs its own test.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Infinities have to match in sign. Subtracting two equal ones would give NaN, and the
    // comparison below would fail.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(b));
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double pi = 3.14159265358979323846;

} // namespace

class TestCalcElementary : public QObject
{
    Q_OBJECT

private slots:
    void oneArgument_data();
    void oneArgument();
    void twoArguments_data();
    void twoArguments();
    void absoluteValues();
    void truncationOutOfRange();
    void refusedKinds();
    void logModulusAvoidsOverflow();
};

void TestCalcElementary::oneArgument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<UniWord>("argument");
    QTest::addColumn<UniWord>("expected");
    auto real = [](const char *name, double x, double y) {
        QTest::addRow("%s(%g)", name, x) << name << UniWord::real(x) << UniWord::real(y);
    };
    // %+g always writes the sign of the imaginary part, so the rows for -4 with 0 and with -0.0
    // get different names.
    auto complex = [](const char *name, C z, C w) {
        QTest::addRow("%s(%g%+gi)", name, z.real(), z.imag()) << name << cx(z) << cx(w);
    };
    real("arccos", 0.3, std::acos(0.3));
    // A real argument outside the domain gives a real NaN and does not switch to a complex result;
    // the square root of -4 below follows the same rule.
    real("arccos", 2, NaN);
    real("arcsin", -0.4, std::asin(-0.4));
    real("arctg", 3, std::atan(3.0));
    real("arcsec", 2, std::acos(0.5));
    real("arccosec", 2, std::asin(0.5));
    real("arch", 1, 0);
    real("arch", 2.5, std::acosh(2.5));
    real("arsh", 0, 0);
    real("arsh", -1.5, std::asinh(-1.5));
    real("arcth", 0.5, std::atanh(0.5));
    real("arcth", -0.25, std::atanh(-0.25));
    // Outside -1 to 1 std::atanh gives NaN, but here the logarithm of the absolute quotient is
    // expected: |(1 + 3) / (1 - 3)| = 2, so half of ln 2.
    real("arcth", 3, 0.5 * std::log(2.0));
    real("sin", 1, std::sin(1.0));
    real("cos", 1, std::cos(1.0));
    real("tg", 1, std::tan(1.0));
    real("ctg", 1, 1 / std::tan(1.0));
    real("sec", 1, 1 / std::cos(1.0));
    real("cosec", 1, 1 / std::sin(1.0));
    real("sh", 1, std::sinh(1.0));
    real("ch", 1, std::cosh(1.0));
    real("th", 1, std::tanh(1.0));
    real("cth", 1, 1 / std::tanh(1.0));
    real("sech", 1, 1 / std::cosh(1.0));
    real("cosech", 1, 1 / std::sinh(1.0));
    real("exp", 1, std::exp(1.0));
    real("ln", 2, std::log(2.0));
    real("lg", 1000, 3);
    real("sqrt", 2, std::sqrt(2.0));
    real("sqrt", -4, NaN);
    real("pow10", 2, 100);
    real("ceil", -2.5, -2);
    real("floor", -2.5, -3);
    // The integer part cuts towards zero, so -2.7 gives -2 where floor would give -3. The result
    // also changes kind, from real to integer.
    QTest::newRow("int(-2.7)") << "int" << UniWord::real(-2.7) << UniWord::integer(-2);
    QTest::newRow("int(3.9)") << "int" << UniWord::real(3.9) << UniWord::integer(3);

    const C z(0.5, 3);
    complex("arccos", z, std::acos(z));
    complex("arcsin", z, std::asin(z));
    complex("arctg", z, std::atan(z));
    complex("arcsec", z, std::acos(1.0 / z));
    complex("arccosec", z, std::asin(1.0 / z));
    complex("arch", z, std::acosh(z));
    complex("arsh", z, std::asinh(z));
    complex("arcth", z, std::atanh(z));
    complex("sin", z, std::sin(z));
    complex("cos", z, std::cos(z));
    complex("tg", z, std::tan(z));
    complex("ctg", z, 1.0 / std::tan(z));
    complex("sec", z, 1.0 / std::cos(z));
    complex("cosec", z, 1.0 / std::sin(z));
    complex("sh", z, std::sinh(z));
    complex("ch", z, std::cosh(z));
    complex("th", z, std::tanh(z));
    complex("cth", z, 1.0 / std::tanh(z));
    complex("sech", z, 1.0 / std::cosh(z));
    complex("cosech", z, 1.0 / std::sinh(z));
    complex("exp", z, std::exp(z));
    complex("ln", z, std::log(z));
    complex("lg", z, std::log10(z));
    complex("sqrt", z, std::sqrt(z));
    complex("sqrt", C(-4, 0), C(0, 2));
    // The sign of the zero picks the side of the cut along the negative real axis: +0 gives 2i and
    // -0.0 gives -2i. Code that drops the sign of zero would fail one of the two rows.
    complex("sqrt", C(-4, -0.0), C(0, -2));
    complex("ln", C(-1, 0), C(0, pi));
    complex("lg", C(100, 0), C(2, 0));
    // For a complex value the imaginary part is ignored and the real part is cut, 3.9 to 3.
    QTest::newRow("int(3.9-1i)") << "int" << cx(C(3.9, -1)) << UniWord::integer(3);
    QTest::newRow("real(3.9-1i)") << "real" << cx(C(3.9, -1)) << UniWord::real(3.9);
    QTest::newRow("imag(3.9-1i)") << "imag" << cx(C(3.9, -1)) << UniWord::real(-1);
}

void TestCalcElementary::oneArgument()
{
    QFETCH(QString, name);
    QFETCH(UniWord, argument);
    QFETCH(UniWord, expected);
    const int op = operationNumber(name);
    QVERIFY(op > 0);
    UniWord r;
    QVERIFY(elementaryFunction(op, argument, r));
    // The kinds are compared first, and a mismatch ends the test, so the switch reads both values
    // in the form they really have.
    QCOMPARE(r.kind(), expected.kind());
    switch (r.kind()) {
    case DT_Integer:
        QCOMPARE(r.word(0), expected.word(0));
        break;
    case DT_Real:
        QVERIFY2(closeTo(r.realValue(), expected.realValue()),
                 qPrintable(QStringLiteral("%1 vs %2").arg(r.realValue()).arg(expected.realValue())));
        break;
    default:
        QVERIFY2(closeTo(r.re(), expected.re()) && closeTo(r.im(), expected.im()),
                 qPrintable(QStringLiteral("%1%2i vs %3%4i").arg(r.re()).arg(r.im()).arg(expected.re()).arg(expected.im())));
    }
}

void TestCalcElementary::twoArguments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<UniWord>("p");
    QTest::addColumn<UniWord>("q");
    QTest::addColumn<UniWord>("expected");
    const UniWord r2 = UniWord::real(2);
    // The value comes first and the base second: 2 to the power 3 is 8.
    QTest::newRow("log(8, 2)") << "log" << UniWord::real(8) << r2 << UniWord::real(3);
    QTest::newRow("pow(2, 0.5)") << "pow" << r2 << UniWord::real(0.5) << UniWord::real(std::sqrt(2.0));
    QTest::newRow("root(27, 3)") << "root" << UniWord::real(27) << UniWord::real(3) << UniWord::real(3);
    QTest::newRow("atan2(1, -1)") << "atan2" << UniWord::real(1) << UniWord::real(-1) << UniWord::real(0.75 * pi);
    // The remainder takes the sign of the first argument: -7 = -3 * 2 - 1, so -1 and not 1.
    QTest::newRow("fmod(-7, 2)") << "fmod" << UniWord::real(-7) << r2 << UniWord::real(-1);
    QTest::newRow("polar(2, 0)") << "polar" << r2 << UniWord::real(0) << UniWord::complex(2, 0);
    // cos(pi / 2) is not exactly 0 in doubles, but the rest is far below the tolerance of closeTo.
    QTest::newRow("polar(2, pi/2)") << "polar" << r2 << UniWord::real(pi / 2) << UniWord::complex(0, 2);
    const C z(1, 2), w(0.5, -1);
    QTest::newRow("log(z, w)") << "log" << cx(z) << cx(w) << cx(std::log(z) / std::log(w));
    QTest::newRow("pow(z, w)") << "pow" << cx(z) << cx(w) << cx(std::pow(z, w));
    QTest::newRow("pow(z, 2.0)") << "pow" << cx(z) << r2 << cx(z * z);
    QTest::newRow("root(z, w)") << "root" << cx(z) << cx(w) << cx(std::pow(z, 1.0 / w));
    // The complex form gives the principal root, about 1 + 1.732i, and not the real root -2.
    QTest::newRow("root(-8, 3) complex") << "root" << cx(C(-8, 0)) << UniWord::real(3)
                                         << cx(std::pow(C(-8, 0), 1.0 / 3));
}

void TestCalcElementary::twoArguments()
{
    QFETCH(QString, name);
    QFETCH(UniWord, p);
    QFETCH(UniWord, q);
    QFETCH(UniWord, expected);
    UniWord r;
    QVERIFY(elementaryFunction2(operationNumber(name), p, q, r));
    QCOMPARE(r.kind(), expected.kind());
    if (r.kind() == DT_Real)
        QVERIFY2(closeTo(r.realValue(), expected.realValue()), qPrintable(QString::number(r.realValue())));
    else
        QVERIFY2(closeTo(r.re(), expected.re()) && closeTo(r.im(), expected.im()),
                 qPrintable(QStringLiteral("%1 %2").arg(r.re()).arg(r.im())));
}

void TestCalcElementary::absoluteValues()
{
    UniWord r;
    elementaryFunction(OP_Abs, UniWord::complex(3, 4), r);
    QCOMPARE(r.kind(), int(DT_Real));
    QCOMPARE(r.realValue(), 5.0);
    // Numerator and denominator are both negative; the result has to have both positive, 1 and 2.
    absoluteValue(r, UniWord::rational(-1, -2));
    QCOMPARE(r.numerator(), 1);
    QCOMPARE(r.denominator(), 2);
    absoluteValue(r, UniWord::natural(4));
    QCOMPARE(r.kind(), int(DT_Natural));
    // The positive counterpart of INT_MIN is 2147483648, one more than an int can hold, so an
    // exception is expected.
    QVERIFY_EXCEPTION_THROWN(absoluteValue(r, UniWord::integer(INT_MIN)), CalcError);
    absoluteValue(r, UniWord::real(-0.0));
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows whether the sign was removed.
    QVERIFY(!std::signbit(r.realValue()));
    randomValue(r);
    QCOMPARE(r.kind(), int(DT_Integer));
    QVERIFY(r.word(0) >= 0 && r.word(0) <= 32767);
}

// The integer part of a value outside 32 bits is refused, never converted
// with undefined behaviour.
void TestCalcElementary::truncationOutOfRange()
{
    // The 5 is a marker: it has to survive each exception, which shows that the result is not
    // written before the range check.
    UniWord r = UniWord::integer(5);
    for (double x : {1e10, -3e9, NaN, std::numeric_limits<double>::infinity()}) {
        QVERIFY_EXCEPTION_THROWN(elementaryFunction(OP_Int, UniWord::real(x), r), CalcError);
        QCOMPARE(r.word(0), 5);
    }
    // The value lies below INT_MIN but its integer part is exactly INT_MIN, so a range check has
    // to allow for the fraction that is cut off.
    elementaryFunction(OP_Int, UniWord::real(-2147483648.9), r);
    QCOMPARE(r.word(0), INT_MIN);
}

void TestCalcElementary::refusedKinds()
{
    UniWord r = UniWord::integer(9);
    // Unsuitable kinds are answered with false, not with an exception. An integer is not widened
    // to real here, so the caller has to convert it first.
    QVERIFY(!elementaryFunction(operationNumber("sin"), UniWord::integer(1), r));
    QVERIFY(!elementaryFunction(operationNumber("ceil"), UniWord::complex(1, 1), r));
    QVERIFY(!elementaryFunction(operationNumber("real"), UniWord::real(1), r));
    QVERIFY(!elementaryFunction2(operationNumber("atan2"), UniWord::complex(1, 1), UniWord::real(1), r));
    QVERIFY(!elementaryFunction2(operationNumber("sin"), UniWord::real(1), UniWord::real(1), r));
    // The 9 from the start is still there, so none of the refused calls wrote to the result.
    QCOMPARE(r.word(0), 9);
}

void TestCalcElementary::logModulusAvoidsOverflow()
{
    // The square of 3e200 is 9e400, past the largest double of about 1.8e308, so squaring the
    // parts directly would give infinity. The modulus is 5e200, whose logarithm is ln 5 + 200 ln
    // 10.
    QVERIFY(closeTo(logModulus(3e200, 4e200), std::log(5.0) + 200 * std::log(10.0)));
    // The opposite case: the squares would underflow to 0 and the logarithm would become infinite.
    QVERIFY(closeTo(logModulus(3e-200, 4e-200), std::log(5.0) - 200 * std::log(10.0)));
    QVERIFY(std::isinf(logModulus(0, 0)));
    const C l = principalLog(C(-1e300, 1e300));
    // The parts are equal in size with a negative real part, which puts the angle at three
    // quarters of pi.
    QVERIFY(closeTo(l.imag(), 0.75 * pi));
}

QTEST_GUILESS_MAIN(TestCalcElementary)
#include "tst_calc_elementary.moc"
