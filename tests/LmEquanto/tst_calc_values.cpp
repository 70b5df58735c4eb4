// Scalar values of the calculation engine: arithmetic per number kind with its
// range and division checks, conversions, comparisons, reset and equality.
#include "CalcError.h"
#include "UniWord.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

Q_DECLARE_METATYPE(UniWord)

namespace {

typedef std::function<UniWord &(UniWord &, const UniWord &, const UniWord &)> Operation;

// The scalar operations by name; unary ones ignore their second operand.
Operation operationNamed(const QString &name)
{
    typedef UniWord &(*Binary)(UniWord &, UniWord, UniWord);
    typedef UniWord &(*Unary)(UniWord &, UniWord);
    static const QMap<QString, Binary> binary = {
        {"natAdd", &UniWord::natAdd},   {"natMul", &UniWord::natMul},   {"natRem", &UniWord::natRem},
        {"natPow", &UniWord::natPow},   {"intAdd", &UniWord::intAdd},   {"intSub", &UniWord::intSub},
        {"intMul", &UniWord::intMul},   {"intPow", &UniWord::intPow},   {"intRem", &UniWord::intRem},
        {"intDiv", &UniWord::intDiv},   {"ratAdd", &UniWord::ratAdd},   {"ratSub", &UniWord::ratSub},
        {"ratMul", &UniWord::ratMul},   {"ratDiv", &UniWord::ratDiv},   {"ratPow", &UniWord::ratPow},
        {"realAdd", &UniWord::realAdd}, {"realSub", &UniWord::realSub}, {"realMul", &UniWord::realMul},
        {"realDiv", &UniWord::realDiv}, {"realPow", &UniWord::realPow}, {"cplxAdd", &UniWord::cplxAdd},
        {"cplxSub", &UniWord::cplxSub}, {"cplxMul", &UniWord::cplxMul}, {"cplxDiv", &UniWord::cplxDiv},
        {"cplxPow", &UniWord::cplxPow}, {"intLt", &UniWord::intLt},     {"intGe", &UniWord::intGe},
        {"ratLt", &UniWord::ratLt},     {"ratEq", &UniWord::ratEq},     {"realLe", &UniWord::realLe},
        {"realGt", &UniWord::realGt},   {"cplxEq", &UniWord::cplxEq},   {"cplxNe", &UniWord::cplxNe},
        {"and", &UniWord::logicAnd},    {"or", &UniWord::logicOr}};
    static const QMap<QString, Unary> unary = {
        {"natAbs", &UniWord::natAbs},      {"natPlus", &UniWord::natPlus},     {"intNeg", &UniWord::intNeg},
        {"intAbs", &UniWord::intAbs},      {"intPlus", &UniWord::intPlus},     {"ratNeg", &UniWord::ratNeg},
        {"ratAbs", &UniWord::ratAbs},      {"realNeg", &UniWord::realNeg},     {"realAbs", &UniWord::realAbs},
        {"cplxNeg", &UniWord::cplxNeg},    {"cplxAbs", &UniWord::cplxAbs},     {"not", &UniWord::logicNot},
        {"natToInt", &UniWord::natToInt},  {"toBits", &UniWord::toBits},       {"intToRat", &UniWord::intToRat},
        {"intToReal", &UniWord::intToReal}, {"intToComplex", &UniWord::intToComplex},
        {"ratToReal", &UniWord::ratToReal}, {"ratToComplex", &UniWord::ratToComplex},
        {"realToComplex", &UniWord::realToComplex}};
    if (Binary f = binary.value(name))
        return [f](UniWord &r, const UniWord &a, const UniWord &b) -> UniWord & { return f(r, a, b); };
    if (Unary f = unary.value(name))
        return [f](UniWord &r, const UniWord &a, const UniWord &) -> UniWord & { return f(r, a); };
    return Operation();
}

bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Kind and payload as the kind defines it; rationals as held, not by value.
bool sameCell(const UniWord &a, const UniWord &b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case DT_Rational:
        return a.numerator() == b.numerator() && a.denominator() == b.denominator();
    case DT_Real:
        return sameDouble(a.realValue(), b.realValue());
    case DT_Complex:
        return sameDouble(a.re(), b.re()) && sameDouble(a.im(), b.im());
    default:
        return a.word(0) == b.word(0);
    }
}

QString describe(const UniWord &v)
{
    return QStringLiteral("kind %1: %2").arg(v.kind()).arg(v.toText(nullptr));
}

const double inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();
const QString outOfRange = QStringLiteral("Result of the operation is out of range");
const QString divisionByZero = QStringLiteral("Division by zero");

UniWord nat(int n)
{
    return UniWord::natural(n);
}
UniWord num(int n)
{
    return UniWord::integer(n);
}
UniWord rat(int n, int d)
{
    return UniWord::rational(n, d);
}
UniWord re(double x)
{
    return UniWord::real(x);
}
UniWord cx(double r, double i)
{
    return UniWord::complex(r, i);
}

} // namespace

class TestCalcValues : public QObject
{
    Q_OBJECT

private:
    void addColumns();
    void runRow();

private slots:
    void naturals_data();
    void naturals() { runRow(); }
    void integers_data();
    void integers() { runRow(); }
    void rationals_data();
    void rationals() { runRow(); }
    void reals_data();
    void reals() { runRow(); }
    void complexNumbers_data();
    void complexNumbers() { runRow(); }
    void comparisonsAndLogic_data();
    void comparisonsAndLogic() { runRow(); }
    void conversions_data();
    void conversions() { runRow(); }
    void failedOperationKeepsResult();
    void powersOfLargeExponents();
    void reset_data();
    void reset();
    void equals_data();
    void equals();
    void polynomialHelpers_data();
    void polynomialHelpers();
    void sameKindArithmetic();
    void copyTakesTheKindsPayload();
};

void TestCalcValues::addColumns()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<UniWord>("a");
    QTest::addColumn<UniWord>("b");
    QTest::addColumn<UniWord>("expected");
    QTest::addColumn<QString>("message");
}

void TestCalcValues::runRow()
{
    QFETCH(QString, op);
    QFETCH(UniWord, a);
    QFETCH(UniWord, b);
    QFETCH(UniWord, expected);
    QFETCH(QString, message);
    const Operation f = operationNamed(op);
    QVERIFY2(f, qPrintable(op));
    UniWord r;
    QString raised;
    try {
        f(r, a, b);
    } catch (const CalcError &e) {
        raised = e.message();
    }
    QCOMPARE(raised, message);
    if (message.isEmpty())
        QVERIFY2(sameCell(r, expected), qPrintable(describe(r) + " vs " + describe(expected)));
}

void TestCalcValues::naturals_data()
{
    addColumns();
    const UniWord none;
    QTest::newRow("2 + 3") << "natAdd" << nat(2) << nat(3) << nat(5) << "";
    QTest::newRow("max + 1") << "natAdd" << nat(INT_MAX) << nat(1) << none << outOfRange;
    QTest::newRow("0 + 1") << "natAdd" << nat(0) << nat(1) << none << outOfRange;
    QTest::newRow("6 * 7") << "natMul" << nat(6) << nat(7) << nat(42) << "";
    QTest::newRow("65536 * 65537") << "natMul" << nat(65536) << nat(65537) << none << outOfRange;
    QTest::newRow("46340 * 46341") << "natMul" << nat(46340) << nat(46341) << nat(2147441940) << "";
    QTest::newRow("7 % 2") << "natRem" << nat(7) << nat(2) << nat(1) << "";
    QTest::newRow("6 % 3 is the integer 0") << "natRem" << nat(6) << nat(3) << num(0) << "";
    QTest::newRow("7 % 0") << "natRem" << nat(7) << nat(0) << none << divisionByZero;
    QTest::newRow("2 ^ 1") << "natPow" << nat(2) << nat(1) << nat(2) << "";
    QTest::newRow("2 ^ 10") << "natPow" << nat(2) << nat(10) << nat(1024) << "";
    QTest::newRow("2 ^ 30") << "natPow" << nat(2) << nat(30) << nat(1 << 30) << "";
    QTest::newRow("2 ^ 31") << "natPow" << nat(2) << nat(31) << none << outOfRange;
    QTest::newRow("3 ^ 19") << "natPow" << nat(3) << nat(19) << nat(1162261467) << "";
    QTest::newRow("1 ^ max") << "natPow" << nat(1) << nat(INT_MAX) << nat(1) << "";
    QTest::newRow("abs 5") << "natAbs" << nat(5) << none << nat(5) << "";
    QTest::newRow("abs 0") << "natAbs" << nat(0) << none << none << outOfRange;
    QTest::newRow("abs of the smallest integer") << "natAbs" << nat(INT_MIN) << none << none << outOfRange;
    QTest::newRow("+5") << "natPlus" << nat(5) << none << nat(5) << "";
}

void TestCalcValues::integers_data()
{
    addColumns();
    const UniWord none;
    QTest::newRow("2 + -3") << "intAdd" << num(2) << num(-3) << num(-1) << "";
    QTest::newRow("max + 1") << "intAdd" << num(INT_MAX) << num(1) << none << outOfRange;
    QTest::newRow("min - 1") << "intSub" << num(INT_MIN) << num(1) << none << outOfRange;
    QTest::newRow("-1 - max") << "intSub" << num(-1) << num(INT_MAX) << num(INT_MIN) << "";
    QTest::newRow("min * -1") << "intMul" << num(INT_MIN) << num(-1) << none << outOfRange;
    QTest::newRow("65536 * -32768") << "intMul" << num(65536) << num(-32768) << num(INT_MIN) << "";
    QTest::newRow("-min") << "intNeg" << num(INT_MIN) << none << none << outOfRange;
    QTest::newRow("-max") << "intNeg" << num(INT_MAX) << none << num(-INT_MAX) << "";
    QTest::newRow("abs min") << "intAbs" << num(INT_MIN) << none << none << outOfRange;
    QTest::newRow("abs -7") << "intAbs" << num(-7) << none << num(7) << "";
    QTest::newRow("-7 % 2") << "intRem" << num(-7) << num(2) << num(-1) << "";
    QTest::newRow("7 % -2") << "intRem" << num(7) << num(-2) << num(1) << "";
    QTest::newRow("min % -1") << "intRem" << num(INT_MIN) << num(-1) << num(0) << "";
    QTest::newRow("7 % 0") << "intRem" << num(7) << num(0) << none << divisionByZero;
    QTest::newRow("1 / -2 held as 1 over -2") << "intDiv" << num(1) << num(-2) << rat(1, -2) << "";
    QTest::newRow("6 / 4") << "intDiv" << num(6) << num(4) << rat(3, 2) << "";
    QTest::newRow("3 / 0") << "intDiv" << num(3) << num(0) << none << divisionByZero;
    QTest::newRow("min / -1") << "intDiv" << num(INT_MIN) << num(-1) << rat(INT_MIN, -1) << "";
    QTest::newRow("min / min") << "intDiv" << num(INT_MIN) << num(INT_MIN) << rat(-1, -1) << "";
    QTest::newRow("0 / 5") << "intDiv" << num(0) << num(5) << rat(0, 5) << "";
    QTest::newRow("-2 ^ 1") << "intPow" << num(-2) << nat(1) << num(-2) << "";
    QTest::newRow("-2 ^ 31") << "intPow" << num(-2) << nat(31) << num(INT_MIN) << "";
    QTest::newRow("2 ^ 31") << "intPow" << num(2) << nat(31) << none << outOfRange;
    QTest::newRow("-3 ^ 3") << "intPow" << num(-3) << nat(3) << num(-27) << "";
    QTest::newRow("0 ^ 5") << "intPow" << num(0) << nat(5) << num(0) << "";
    QTest::newRow("+ natural") << "intPlus" << nat(9) << none << num(9) << "";
}

void TestCalcValues::rationals_data()
{
    addColumns();
    const UniWord none;
    QTest::newRow("1/2 + 1/3") << "ratAdd" << rat(1, 2) << rat(1, 3) << rat(5, 6) << "";
    QTest::newRow("1/2 - 1/2 held as 0/2") << "ratSub" << rat(1, 2) << rat(1, 2) << rat(0, 2) << "";
    QTest::newRow("2/4 + 1/4") << "ratAdd" << rat(2, 4) << rat(1, 4) << rat(3, 4) << "";
    QTest::newRow("1/0 + 1/2") << "ratAdd" << rat(1, 0) << rat(1, 2) << none << divisionByZero;
    QTest::newRow("1/2 + 1/0") << "ratAdd" << rat(1, 2) << rat(1, 0) << none << divisionByZero;
    QTest::newRow("lcm past 32 bits") << "ratAdd" << rat(1, 65536) << rat(1, 65537) << none << outOfRange;
    QTest::newRow("sum past 32 bits") << "ratAdd" << rat(INT_MAX, 1) << rat(1, 1) << none << outOfRange;
    QTest::newRow("2/3 * 3/4") << "ratMul" << rat(2, 3) << rat(3, 4) << rat(1, 2) << "";
    QTest::newRow("product past 32 bits") << "ratMul" << rat(65536, 1) << rat(65536, 3) << none << outOfRange;
    QTest::newRow("1/2 / 1/4") << "ratDiv" << rat(1, 2) << rat(1, 4) << rat(2, 1) << "";
    QTest::newRow("1/2 / 0/3") << "ratDiv" << rat(1, 2) << rat(0, 3) << none << divisionByZero;
    QTest::newRow("(2/3) ^ 3") << "ratPow" << rat(2, 3) << nat(3) << rat(8, 27) << "";
    QTest::newRow("(2/3) ^ 1") << "ratPow" << rat(2, 3) << nat(1) << rat(2, 3) << "";
    QTest::newRow("(2/3) ^ 40") << "ratPow" << rat(2, 3) << nat(40) << none << outOfRange;
    QTest::newRow("-(1/2)") << "ratNeg" << rat(1, 2) << none << rat(-1, 2) << "";
    QTest::newRow("-(min/1)") << "ratNeg" << rat(INT_MIN, 1) << none << none << outOfRange;
    QTest::newRow("abs(1/-2)") << "ratAbs" << rat(1, -2) << none << rat(1, 2) << "";
    QTest::newRow("abs(1/min)") << "ratAbs" << rat(1, INT_MIN) << none << none << outOfRange;
}

void TestCalcValues::reals_data()
{
    addColumns();
    const UniWord none;
    QTest::newRow("3.0 / 0.0") << "realDiv" << re(3) << re(0) << re(inf) << "";
    QTest::newRow("0.0 / 0.0") << "realDiv" << re(0) << re(0) << re(NaN) << "";
    QTest::newRow("1.5 + 2.25") << "realAdd" << re(1.5) << re(2.25) << re(3.75) << "";
    QTest::newRow("1.5 - 2.25") << "realSub" << re(1.5) << re(2.25) << re(-0.75) << "";
    QTest::newRow("1.5 * -2") << "realMul" << re(1.5) << re(-2) << re(-3) << "";
    QTest::newRow("-(2.5)") << "realNeg" << re(2.5) << none << re(-2.5) << "";
    QTest::newRow("abs -2.5") << "realAbs" << re(-2.5) << none << re(2.5) << "";
    QTest::newRow("x ^ 1") << "realPow" << re(0.1) << nat(1) << re(0.1) << "";
    QTest::newRow("1.5 ^ 4") << "realPow" << re(1.5) << nat(4) << re(5.0625) << "";
    QTest::newRow("2 ^ 1023") << "realPow" << re(2) << nat(1023) << re(std::ldexp(1.0, 1023)) << "";
    QTest::newRow("2 ^ 1024") << "realPow" << re(2) << nat(1024) << re(inf) << "";
}

void TestCalcValues::complexNumbers_data()
{
    addColumns();
    const UniWord none;
    QTest::newRow("(1+2i) + (3-i)") << "cplxAdd" << cx(1, 2) << cx(3, -1) << cx(4, 1) << "";
    QTest::newRow("(1+2i) - (3-i)") << "cplxSub" << cx(1, 2) << cx(3, -1) << cx(-2, 3) << "";
    QTest::newRow("(1+2i) * (3-i)") << "cplxMul" << cx(1, 2) << cx(3, -1) << cx(5, 5) << "";
    QTest::newRow("(5+5i) / (2-i)") << "cplxDiv" << cx(5, 5) << cx(2, -1) << cx(1, 3) << "";
    QTest::newRow("(1+2i) / i") << "cplxDiv" << cx(1, 2) << cx(0, 1) << cx(2, -1) << "";
    QTest::newRow("(1+2i) / 0") << "cplxDiv" << cx(1, 2) << cx(0, 0) << cx(NaN, NaN) << "";
    QTest::newRow("(1+2i) / inf") << "cplxDiv" << cx(1, 2) << cx(inf, 0) << cx(NaN, NaN) << "";
    QTest::newRow("-(0+0i)") << "cplxNeg" << cx(0, 0) << none << cx(-0.0, -0.0) << "";
    QTest::newRow("i ^ 2") << "cplxPow" << cx(0, 1) << nat(2) << cx(-1, 0) << "";
    QTest::newRow("(1+i) ^ 8") << "cplxPow" << cx(1, 1) << nat(8) << cx(16, 0) << "";
    QTest::newRow("z ^ 1") << "cplxPow" << cx(0.3, -0.7) << nat(1) << cx(0.3, -0.7) << "";
    QTest::newRow("abs(3+4i)") << "cplxAbs" << cx(3, 4) << none << re(5) << "";
}

void TestCalcValues::comparisonsAndLogic_data()
{
    addColumns();
    QTest::newRow("-1 < 2") << "intLt" << num(-1) << num(2) << num(1) << "";
    QTest::newRow("natural 3 >= 4") << "intGe" << nat(3) << nat(4) << num(0) << "";
    QTest::newRow("1/-2 < 0/1") << "ratLt" << rat(1, -2) << rat(0, 1) << num(1) << "";
    QTest::newRow("1/2 = 2/4") << "ratEq" << rat(1, 2) << rat(2, 4) << num(1) << "";
    QTest::newRow("NaN <= NaN") << "realLe" << re(NaN) << re(NaN) << num(0) << "";
    QTest::newRow("2.5 > 2") << "realGt" << re(2.5) << re(2) << num(1) << "";
    QTest::newRow("(1+i) = (1+i)") << "cplxEq" << cx(1, 1) << cx(1, 1) << num(1) << "";
    QTest::newRow("(1+i) != (1-i)") << "cplxNe" << cx(1, 1) << cx(1, -1) << num(1) << "";
    QTest::newRow("1 and 5") << "and" << num(1) << num(5) << num(1) << "";
    QTest::newRow("1 and 0") << "and" << num(1) << num(0) << num(0) << "";
    QTest::newRow("0 or 3") << "or" << num(0) << num(3) << num(1) << "";
    QTest::newRow("not 0") << "not" << num(0) << UniWord() << num(1) << "";
}

void TestCalcValues::conversions_data()
{
    addColumns();
    const UniWord none;
    QTest::newRow("nat -> int") << "natToInt" << nat(4) << none << num(4) << "";
    QTest::newRow("int -> bits keeps kind") << "toBits" << num(-4) << none << num(-4) << "";
    QTest::newRow("int -> rat") << "intToRat" << num(-4) << none << rat(-4, 1) << "";
    QTest::newRow("int -> real") << "intToReal" << num(-4) << none << re(-4) << "";
    QTest::newRow("nat -> complex") << "intToComplex" << nat(4) << none << cx(4, 0) << "";
    QTest::newRow("rat -> real") << "ratToReal" << rat(1, 4) << none << re(0.25) << "";
    QTest::newRow("rat -> complex") << "ratToComplex" << rat(1, -4) << none << cx(-0.25, 0) << "";
    QTest::newRow("rat 1/0 -> complex") << "ratToComplex" << rat(1, 0) << none << cx(NaN, NaN) << "";
    QTest::newRow("real -> complex") << "realToComplex" << re(2.5) << none << cx(2.5, 0) << "";
}

void TestCalcValues::failedOperationKeepsResult()
{
    UniWord r = num(77);
    QVERIFY_EXCEPTION_THROWN(UniWord::intAdd(r, num(INT_MAX), num(1)), CalcError);
    QVERIFY(sameCell(r, num(77)));
    QVERIFY_EXCEPTION_THROWN(UniWord::ratDiv(r, rat(1, 2), rat(0, 1)), CalcError);
    QVERIFY(sameCell(r, num(77)));
    // The result may be an operand's own cell.
    UniWord a = num(20);
    UniWord::intSub(a, a, num(5));
    QVERIFY(sameCell(a, num(15)));
}

// Powers take a logarithmic number of steps: a large exponent answers at once.
void TestCalcValues::powersOfLargeExponents()
{
    UniWord r;
    QElapsedTimer t;
    t.start();
    UniWord::intPow(r, num(-1), nat(INT_MAX));
    QVERIFY(sameCell(r, num(-1)));
    UniWord::ratPow(r, rat(-1, 1), nat(INT_MAX - 1));
    QVERIFY(sameCell(r, rat(1, 1)));
    UniWord::realPow(r, re(1.0), nat(INT_MAX));
    QVERIFY(sameCell(r, re(1.0)));
    UniWord::cplxPow(r, cx(0, 1), nat(INT_MAX));
    QCOMPARE(r.im(), -1.0);
    QVERIFY(t.elapsed() < 1000);
}

void TestCalcValues::reset_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<UniWord>("expected");
    QTest::newRow("rational is 1/1") << int(DT_Rational) << rat(1, 1);
    QTest::newRow("natural is 1") << int(DT_Natural) << nat(1);
    QTest::newRow("integer is 0") << int(DT_Integer) << num(0);
    QTest::newRow("real is 0.0") << int(DT_Real) << re(0);
    QTest::newRow("complex is 0") << int(DT_Complex) << cx(0, 0);
}

void TestCalcValues::reset()
{
    QFETCH(int, kind);
    QFETCH(UniWord, expected);
    UniWord v = cx(3, 4);
    v.reset(kind);
    QVERIFY2(sameCell(v, expected), qPrintable(describe(v)));
}

void TestCalcValues::equals_data()
{
    QTest::addColumn<UniWord>("a");
    QTest::addColumn<UniWord>("b");
    QTest::addColumn<int>("equal");
    QTest::newRow("integer 1, natural 1") << num(1) << nat(1) << 0;
    QTest::newRow("natural 1, natural 1") << nat(1) << nat(1) << 1;
    QTest::newRow("1/2, 2/4") << rat(1, 2) << rat(2, 4) << 1;
    QTest::newRow("1/-2, -1/2") << rat(1, -2) << rat(-1, 2) << 1;
    QTest::newRow("1/2, -1/-2") << rat(1, 2) << rat(-1, -2) << 1;
    QTest::newRow("real 1, rational 1/1") << re(1) << rat(1, 1) << 0;
    QTest::newRow("real NaN, NaN") << re(NaN) << re(NaN) << 0;
    QTest::newRow("complex parts") << cx(1, 2) << cx(1, 2) << 1;
    QTest::newRow("complex, other part") << cx(1, 2) << cx(1, -2) << 0;
    QTest::newRow("two references") << UniWord::makeReference(1, 2, 3, 4) << UniWord::makeReference(1, 2, 3, 4) << 0;
}

void TestCalcValues::equals()
{
    QFETCH(UniWord, a);
    QFETCH(UniWord, b);
    QFETCH(int, equal);
    QCOMPARE(a.equals(b), equal);
    QCOMPARE(b.equals(a), equal);
}

void TestCalcValues::polynomialHelpers_data()
{
    QTest::addColumn<UniWord>("value");
    QTest::addColumn<int>("negative");
    QTest::addColumn<int>("zero");
    QTest::addColumn<int>("unit");
    QTest::newRow("integer -1") << num(-1) << 1 << 0 << 1;
    QTest::newRow("integer 0") << num(0) << 0 << 1 << 0;
    QTest::newRow("rational 1/-1") << rat(1, -1) << 1 << 0 << 1;
    QTest::newRow("rational 0/-3") << rat(0, -3) << 0 << 1 << 0;
    QTest::newRow("real 1e-14") << re(1e-14) << 0 << 1 << 0;
    QTest::newRow("real -1") << re(-1) << 1 << 0 << 1;
    QTest::newRow("complex tiny") << cx(1e-14, -1e-14) << 0 << 1 << 0;
    QTest::newRow("complex 1") << cx(1, 0) << 0 << 0 << 0;
}

void TestCalcValues::polynomialHelpers()
{
    QFETCH(UniWord, value);
    QFETCH(int, negative);
    QFETCH(int, zero);
    QFETCH(int, unit);
    QCOMPARE(value.isNegative(), negative);
    QCOMPARE(value.isZero(), zero);
    QCOMPARE(value.isUnit(), unit);
}

void TestCalcValues::sameKindArithmetic()
{
    UniWord r = num(99);
    QCOMPARE(UniWord::addSameKind(r, nat(2), num(3)), -1);
    QVERIFY(sameCell(r, num(99)));
    QCOMPARE(UniWord::subtractSameKind(r, nat(5), nat(3)), -1);
    QCOMPARE(UniWord::addSameKind(r, nat(2), nat(3)), 0);
    QVERIFY(sameCell(r, nat(5)));
    QCOMPARE(UniWord::subtractSameKind(r, rat(1, 2), rat(1, 3)), 0);
    QVERIFY(sameCell(r, rat(1, 6)));
    QVERIFY_EXCEPTION_THROWN(UniWord::addSameKind(r, num(INT_MAX), num(1)), CalcError);
    bool raised = false;
    try {
        nat(3).isZero();
    } catch (const CalcError &e) {
        raised = e.message() == outOfRange;
    }
    QVERIFY(raised);
}

void TestCalcValues::copyTakesTheKindsPayload()
{
    const UniWord r = UniWord::makeReference(14, 2, 3, 4);
    UniWord n = nat(7);
    n = r;
    QCOMPARE(n.kind(), int(DT_None));
    QCOMPARE(n.word(3), 4);
    const UniWord copy(rat(3, -4));
    QVERIFY(sameCell(copy, rat(3, -4)));
    QCOMPARE(UniWord::integerZero().kind(), int(DT_Integer));
    QCOMPARE(UniWord::integerZero().word(0), 0);
    QCOMPARE(UniWord().kind(), int(DT_None));
}

QTEST_GUILESS_MAIN(TestCalcValues)
#include "tst_calc_values.moc"
