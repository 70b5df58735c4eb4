// The numeric routines of the engine on plain containers: linear systems by
// every method name, determinant, inverse and eigenvalues, and the
// coefficient-list routines with the root finder. Expected values are worked
// out by hand (cofactors, substitution, factored forms).

#include "CalcError.h"
#include "CalcLinear.h"
#include "CalcPolyNumerics.h"

#include <QtTest/QtTest>

#include <cmath>
#include <functional>

namespace {

// Qt registers QVector<double> with its type system by itself, so this alias can be the type of a
// test column without a Q_DECLARE_METATYPE.
typedef QVector<double> Values;

// The cells go in through the linear index, in storage order. Rows and columns are separate
// arguments, so the rows about a wrong shape can build a 2 x 3 matrix with it.
CalcRealMatrix squareMatrix(int rows, int cols, const Values &cells)
{
    CalcRealMatrix m(rows, cols, 0.0);
    // The loop stops at whichever ends first, the list or the matrix. Surplus values are dropped
    // and cells without a value keep the 0.0 from the constructor.
    for (int i = 0; i < cells.size() && i < rows * cols; ++i)
        m[static_cast<std::size_t>(i)] = cells.at(i);
    return m;
}

CalcRealVector vectorOf(const Values &v)
{
    CalcRealVector r;
    for (double x : v)
        r.append(x);
    return r;
}

// Coefficients stand with the highest power first, so {1, 0, -1} is x^2 - 1 and {2, -3} is 2x - 3.
// The list is passed on as written, leading zeros included, which the root rows rely on.
CalcCoefficients listOf(const Values &v)
{
    CalcCoefficients r;
    for (double x : v)
        r.append(x);
    return r;
}

// Works for whatever a range-for can walk as doubles. For a matrix it returns the cells in the
// order squareMatrix wrote them, so a result can be compared with a flat list of expected cells.
template <typename C>
Values valuesOf(const C &c)
{
    Values v;
    for (double x : c)
        v << x;
    return v;
}

// The message of the routine, or "" when it returned.
QString messageOf(const std::function<void()> &f)
{
    // Only CalcError is turned into text; an exception of another type passes through to the test
    // framework. An error with an empty message would look the same as a normal return.
    try {
        f();
    } catch (const CalcError &e) {
        return e.message();
    }
    return QString();
}

// Lists of different length are not near, and two empty lists are.
bool near(const Values &actual, const Values &expected, double tolerance)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        // The test is written as a negated <= so that a NaN fails it: each comparison with NaN is
        // false, and the negation then rejects the element. With a plain > a NaN would pass.
        if (!(std::fabs(actual.at(i) - expected.at(i)) <= tolerance))
            return false;
    }
    return true;
}

// Besides serving failure messages, this text is part of the strings compared in
// partialFractionTerms, so a change of the ten digits or of the separator changes what that test
// expects.
QString text(const Values &v)
{
    QStringList parts;
    for (double x : v)
        parts << QString::number(x, 'g', 10);
    return parts.join(QLatin1String(", "));
}

// "re im multiplicity" of each root record.
QStringList rootTexts(const CDSRArray<tagROOT_INFO> &roots)
{
    // Parts below 1e-6 in size are set to 0.0 before printing. Otherwise a residue such as -1e-9
    // would print as "-0.000000" and differ from the expected "0.000000". Six decimals hide the
    // remaining rounding error of the root finder.
    QStringList out;
    for (const tagROOT_INFO &r : roots)
        out << QStringLiteral("%1 %2 %3")
                   .arg(std::fabs(r.re) < 1e-6 ? 0.0 : r.re, 0, 'f', 6)
                   .arg(std::fabs(r.im) < 1e-6 ? 0.0 : r.im, 0, 'f', 6)
                   .arg(r.multiplicity);
    return out;
}

// The empty name asks for the default method and is labelled "default" in the row names.
// Membership in the second list also decides the tolerance in linearSystems, so a method name has
// to go into the list that fits how it works.
const QStringList directMethods = {"", "Rotation", "Gauss", "JordanGauss", "Jordan-Gauss", "LU", "Reflection"};
const QStringList iterativeMethods = {"Relaxation", "SimpleIterations", "Simple Iterations", "ZeidelIterations",
                                      "Zeidel Iterations", "Zeidel"};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name without the ending, which then runs once for
// each row.
class TestCalcNumerics : public QObject
{
    Q_OBJECT
private slots:
    void linearSystems_data();
    void linearSystems();
    void unknownMethod();
    void determinant_data();
    void determinant();
    void inverse_data();
    void inverse();
    void eigenvalues_data();
    void eigenvalues();
    void roots_data();
    void roots();
    // These slots carry their cases in the body instead of in a _data slot. A failed check returns
    // from the slot, so the cases after it do not run.
    void listRoutines();
    void newtonFailures();
    void partialFractionTerms();
    void quotientDerivative();
};

void TestCalcNumerics::linearSystems_data()
{
    // The names and types given here must agree with the QFETCH lines of linearSystems and with
    // the order of the values in each row. An empty message means that the call is expected to
    // succeed.
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<Values>("matrix");
    QTest::addColumn<Values>("rhs");
    QTest::addColumn<Values>("solution");
    QTest::addColumn<QString>("message");

    // Checked by substitution: 2 * 0.8 + 1.4 = 3 and 0.8 + 3 * 1.4 = 5. For a3 the first row gives
    // 4 + 4 + 3 = 11. Its middle row has 4 on the diagonal against 2 + 2 beside it, an equality,
    // and the iterative methods are still expected to solve it.
    const Values a2 = {2, 1, 1, 3}, b2 = {3, 5}, x2 = {0.8, 1.4};
    const Values a3 = {4, -2, 1, -2, 4, -2, 1, -2, 4}, b3 = {11, -16, 17}, x3 = {1, -2, 3};
    const Values swap = {0, 1, 1, 0}, bs = {2, 3}, xs = {3, 2};
    const Values singular = {1, 2, 2, 4}, b12 = {1, 2};
    for (const QString &m : directMethods + iterativeMethods) {
        const QString name = m.isEmpty() ? QStringLiteral("default") : m;
        QTest::newRow(qPrintable(name + " 2x2")) << m << 2 << 2 << a2 << b2 << x2 << "";
        QTest::newRow(qPrintable(name + " 3x3")) << m << 3 << 3 << a3 << b3 << x3 << "";
        // The right side has two values, as many as the matrix has rows, so the shape of the
        // matrix is the one thing wrong. The next row turns this round: a square matrix with a
        // right side one value too long.
        QTest::newRow(qPrintable(name + " not square"))
            << m << 2 << 3 << Values{1, 2, 3, 4, 5, 6} << b2 << Values() << "The matrix is not square";
        QTest::newRow(qPrintable(name + " size mismatch"))
            << m << 2 << 2 << a2 << Values{1, 2, 3} << Values()
            << "Internal problem - sizes of the source and destination matrix are not equal";
    }
    // A zero first pivot: Gauss chooses another, LU never pivots.
    for (const QString &m : directMethods) {
        const QString name = m.isEmpty() ? QStringLiteral("default") : m;
        // LU is the one direct method expected to fail here, though the system has the solution
        // {3, 2}. Its solution column stays empty because linearSystems returns once the message
        // has been compared.
        const QString failure = m == "LU" ? "SLAE cannot be solved by LU method or matrix is singular" : "";
        QTest::newRow(qPrintable(name + " permutation"))
            << m << 2 << 2 << swap << bs << (failure.isEmpty() ? xs : Values()) << failure;
    }
    // The second row is twice the first on both sides, so the system has endlessly many solutions,
    // not none. It must be reported all the same. The wording depends on the method, which is why
    // the rows are written out one by one.
    QTest::newRow("Gauss singular") << "Gauss" << 2 << 2 << singular << b12 << Values() << "Matrix is singular";
    QTest::newRow("JordanGauss singular") << "JordanGauss" << 2 << 2 << singular << b12 << Values()
                                          << "Matrix is singular";
    QTest::newRow("Rotation singular") << "Rotation" << 2 << 2 << singular << b12 << Values()
                                       << "SLAE cannot be solved by this method or matrix is singular";
    QTest::newRow("Reflection singular") << "Reflection" << 2 << 2 << singular << b12 << Values()
                                         << "SLAE cannot be solved by this method or matrix is singular";
    QTest::newRow("LU singular") << "LU" << 2 << 2 << singular << b12 << Values()
                                 << "SLAE cannot be solved by LU method or matrix is singular";
    // The iterative methods need each row's diagonal to dominate it.
    for (const QString &m : iterativeMethods)
        QTest::newRow(qPrintable(m + " not dominant"))
            << m << 2 << 2 << Values{1, 2, 3, 4} << b2 << Values()
            << "SLAE cannot be solved by iteration method or matrix is singular";
}

void TestCalcNumerics::linearSystems()
{
    QFETCH(QString, method);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(Values, matrix);
    QFETCH(Values, rhs);
    QFETCH(Values, solution);
    QFETCH(QString, message);
    const CalcRealMatrix a = squareMatrix(rows, cols, matrix);
    const CalcRealVector b = vectorOf(rhs);
    CalcRealVector x;
    // The message is compared before the solution, so an unexpected error shows its own text
    // instead of a puzzling difference in numbers.
    QCOMPARE(messageOf([&] { slaeSolve(a, b, x, method); }), message);
    if (!message.isEmpty())
        return;
    // The iterative methods stop when a sweep changes every unknown by at
    // most 1e-4; on the 3 x 3 system the error left is a little larger.
    const double tolerance = iterativeMethods.contains(method) ? (rows == 2 ? 1e-4 : 1e-3) : 1e-9;
    QVERIFY2(near(valuesOf(x), solution, tolerance), qPrintable(text(valuesOf(x))));
    // The inputs are left as they were.
    QCOMPARE(valuesOf(a), matrix);
    QCOMPARE(valuesOf(b), rhs);
}

// Method names are matched exactly: another case ("gauss") or a trailing blank ("LU ") makes a
// name unknown.
void TestCalcNumerics::unknownMethod()
{
    const CalcRealMatrix a = squareMatrix(2, 2, {2, 1, 1, 3});
    const CalcRealVector b = vectorOf({3, 5});
    for (const QString &name : {QStringLiteral("gauss"), QStringLiteral("LU "), QStringLiteral("Newton")}) {
        CalcRealVector x;
        const QString message = messageOf([&] { slaeSolve(a, b, x, name); });
        QCOMPARE(message, unknownMethodMessage(name));
        // The comparison above uses the same function that words the message, so it could not
        // notice a method left out of the text. This loop looks for the eight main names one by
        // one; the spellings with a hyphen or a blank are not looked for.
        for (const char *method : {"Rotation", "Gauss", "JordanGauss", "LU", "Reflection", "Relaxation",
                                   "SimpleIterations", "ZeidelIterations"})
            QVERIFY2(message.contains(QLatin1String(method)), qPrintable(message));
    }
}

void TestCalcNumerics::determinant_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<Values>("matrix");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");

    // By hand: 1 * 4 - 2 * 3 = -2. The symmetric 3 x 3 case expands along its first row to 4 * 12
    // - 12 + 0 = 36, and the one with the zero pivot along its last row to 3 * (0 - 2) = -6.
    QTest::newRow("2x2") << 2 << 2 << Values{1, 2, 3, 4} << -2.0 << "";
    QTest::newRow("exchange changes the sign") << 2 << 2 << Values{0, 1, 1, 0} << -1.0 << "";
    QTest::newRow("diagonal") << 2 << 2 << Values{2, 0, 0, 3} << 6.0 << "";
    QTest::newRow("3x3 symmetric") << 3 << 3 << Values{4, -2, 1, -2, 4, -2, 1, -2, 4} << 36.0 << "";
    QTest::newRow("3x3 zero pivot") << 3 << 3 << Values{0, 2, 1, 1, 0, 0, 0, 0, 3} << -6.0 << "";
    QTest::newRow("1x1") << 1 << 1 << Values{-7} << -7.0 << "";
    // A singular matrix has the determinant 0.
    QTest::newRow("singular") << 2 << 2 << Values{1, 2, 2, 4} << 0.0 << "";
    // The first and last rows add up to twice the middle one. Elimination in doubles may leave a
    // tiny residue instead of an exact 0, which the bound of 1e-9 in the test allows for. Unlike
    // slaeSolve and invertMatrix, determinant reports no error for a singular matrix.
    QTest::newRow("singular 3x3") << 3 << 3 << Values{1, 2, 3, 4, 5, 6, 7, 8, 9} << 0.0 << "";
    QTest::newRow("not square") << 2 << 3 << Values{1, 2, 3, 4, 5, 6} << 0.0
                                << "Internal problem - sizes of the source and destination matrix are not equal";
}

void TestCalcNumerics::determinant()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(Values, matrix);
    QFETCH(double, value);
    QFETCH(QString, message);
    // A start value that no row expects, so a result that was not assigned cannot pass for a right
    // one.
    double d = 12345.0;
    // The leading :: is needed: inside this member function the plain name means the test slot
    // itself and hides the engine routine.
    QCOMPARE(messageOf([&] { d = ::determinant(squareMatrix(rows, cols, matrix)); }), message);
    if (message.isEmpty())
        QVERIFY2(std::fabs(d - value) < 1e-9, qPrintable(QString::number(d)));
}

void TestCalcNumerics::inverse_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<Values>("matrix");
    QTest::addColumn<Values>("inverse");
    QTest::addColumn<QString>("message");

    // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is {6, -7, -2, 4} divided by 10. In
    // the 3 x 3 row the cells are cofactors over the determinant 36, for example (16 - 4) / 36 in
    // the first cell.
    QTest::newRow("2x2") << 2 << Values{4, 7, 2, 6} << Values{0.6, -0.7, -0.2, 0.4} << "";
    QTest::newRow("diagonal") << 2 << Values{2, 0, 0, 4} << Values{0.5, 0, 0, 0.25} << "";
    // A zero first pivot: the rows are exchanged.
    QTest::newRow("permutation") << 2 << Values{0, 1, 1, 0} << Values{0, 1, 1, 0} << "";
    QTest::newRow("3x3") << 3 << Values{4, -2, 1, -2, 4, -2, 1, -2, 4}
                         << Values{12 / 36.0, 6 / 36.0, 0, 6 / 36.0, 15 / 36.0, 6 / 36.0, 0, 6 / 36.0, 12 / 36.0}
                         << "";
    QTest::newRow("3x3 zero pivot") << 3 << Values{0, 2, 1, 1, 0, 0, 0, 0, 3}
                                    << Values{0, 1, 0, 0.5, 0, -1 / 6.0, 0, 0, 1 / 3.0} << "";
    QTest::newRow("singular") << 2 << Values{1, 2, 2, 4} << Values()
                              << "SLAE cannot be solved by this method or matrix is singular";
}

void TestCalcNumerics::inverse()
{
    QFETCH(int, n);
    QFETCH(Values, matrix);
    QFETCH(Values, inverse);
    QFETCH(QString, message);
    // The target is given its n x n size before the call. The result is read back from it in
    // storage order and must match the expected list in length as well as in value.
    CalcRealMatrix b(n, n, 0.0);
    QCOMPARE(messageOf([&] { invertMatrix(squareMatrix(n, n, matrix), b); }), message);
    if (message.isEmpty())
        QVERIFY2(near(valuesOf(b), inverse, 1e-12), qPrintable(text(valuesOf(b))));
}

void TestCalcNumerics::eigenvalues_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<Values>("matrix");
    QTest::addColumn<QStringList>("roots");

    // The first, third and sixth matrices are diagonal or have zeros above the diagonal, so their
    // eigenvalues can be read off the diagonal. The rotation has the characteristic polynomial l^2
    // + 1 with roots i and -i, the symmetric one (l - 2)^2 - 1 with roots 3 and 1.
    QTest::newRow("diagonal splits") << 2 << Values{2, 0, 0, 3}
                                     << QStringList{"2.000000 0.000000 1", "3.000000 0.000000 1"};
    QTest::newRow("rotation") << 2 << Values{0, -1, 1, 0}
                              << QStringList{"0.000000 1.000000 1", "0.000000 -1.000000 1"};
    QTest::newRow("split after a step") << 3 << Values{5, 0, 0, 1, 2, 0, 0, 0, 7}
                                        << QStringList{"5.000000 0.000000 1", "2.000000 0.000000 1",
                                                       "7.000000 0.000000 1"};
    QTest::newRow("1x1") << 1 << Values{5} << QStringList{"5.000000 0.000000 1"};
    QTest::newRow("symmetric") << 2 << Values{2, 1, 1, 2}
                               << QStringList{"3.000000 0.000000 1", "1.000000 0.000000 1"};
    // A zero below the diagonal with a cell further down: rows and columns
    // are exchanged first. The characteristic polynomial is (l - 1)(l - 2)(l - 3).
    QTest::newRow("exchange") << 3 << Values{1, 0, 0, 0, 2, 0, 1, 0, 3}
                              << QStringList{"3.000000 0.000000 1", "1.000000 0.000000 1",
                                             "2.000000 0.000000 1"};
}

void TestCalcNumerics::eigenvalues()
{
    QFETCH(int, n);
    QFETCH(Values, matrix);
    QFETCH(QStringList, roots);
    CDSRArray<tagROOT_INFO> found;
    // The last argument is 0.001, yet the texts are compared to six decimals, so the values have
    // to come out much closer than that to match.
    matrixEigenvalues(squareMatrix(n, n, matrix), found, 0.001);
    QStringList actual = rootTexts(found);
    QStringList expected = roots;
    // The order of real roots follows the root finder's starting points;
    // the values and their multiplicities are what counts.
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
}

void TestCalcNumerics::roots_data()
{
    QTest::addColumn<Values>("polynomial");
    QTest::addColumn<QStringList>("roots");

    // A repeated root is one record with its multiplicity, here 2, and not two equal records.
    QTest::newRow("double root") << Values{1, -2, 1} << QStringList{"1.000000 0.000000 2"};
    QTest::newRow("x^2 + 1") << Values{1, 0, 1} << QStringList{"0.000000 1.000000 1", "0.000000 -1.000000 1"};
    QTest::newRow("x^3 - 1") << Values{1, 0, 0, -1}
                             << QStringList{"1.000000 0.000000 1", "-0.500000 0.866025 1", "-0.500000 -0.866025 1"};
    QTest::newRow("x^2 - 1") << Values{1, 0, -1} << QStringList{"1.000000 0.000000 1", "-1.000000 0.000000 1"};
    QTest::newRow("linear") << Values{2, -3} << QStringList{"1.500000 0.000000 1"};
    // (x - 1)(x - 2)(x - 3)(x^2 + 4)
    QTest::newRow("degree 5") << Values{1, -6, 15, -30, 44, -24}
                              << QStringList{"1.000000 0.000000 1", "2.000000 0.000000 1", "3.000000 0.000000 1",
                                             "0.000000 2.000000 1", "0.000000 -2.000000 1"};
    QTest::newRow("constant") << Values{5} << QStringList();
    // Leading zeros are no coefficients; the zero polynomial has no roots.
    QTest::newRow("leading zeros") << Values{0, 0, 1, -1} << QStringList{"1.000000 0.000000 1"};
    QTest::newRow("zero polynomial") << Values{0, 0} << QStringList();
    QTest::newRow("empty") << Values() << QStringList();
}

void TestCalcNumerics::roots()
{
    QFETCH(Values, polynomial);
    QFETCH(QStringList, roots);
    CDSRArray<tagROOT_INFO> found;
    // No row may raise an error: a constant, an all-zero and an empty list must return normally
    // with no roots.
    QCOMPARE(messageOf([&] { polyRoots(listOf(polynomial), found, 1e-6); }), QString());
    QStringList actual = rootTexts(found);
    QStringList expected = roots;
    // Both lists are sorted as text, so the order does not matter, but a missing or doubled record
    // still shows.
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
    for (const tagROOT_INFO &r : found) {
        // Each root is a root within the tolerance.
        const auto v = polyEvalComplex(listOf(polynomial), r.re, r.im);
        QVERIFY(std::hypot(v.first, v.second) < 1e-5);
    }
    // A complex root is followed by its conjugate.
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (found[k].isComplex && found[k].im > 0) {
            // Checked first so that the next line cannot read past the end. The root with the
            // positive imaginary part has to come first in its pair.
            QVERIFY(k + 1 < found.size());
            QCOMPARE(found[k + 1].im, -found[k].im);
        }
    }
}

void TestCalcNumerics::listRoutines()
{
    struct Division
    {
        Values a, b, q, r;
    };
    // Each case means a = b * q + r. For example x^3 + 5 divided by x - 2 gives x^2 + 2x + 4 with
    // the remainder 2^3 + 5 = 13. A divisor of higher degree gives the quotient 0 and returns the
    // dividend as remainder. Zero is written as the list {0}, not as an empty one.
    const QVector<Division> divisions = {
        {{1, 0, -1}, {1, -1}, {1, 1}, {0}},
        {{1, 2}, {1, 2, 3}, {0}, {1, 2}},
        {{1, 2, 3}, {2}, {0.5, 1, 1.5}, {0}},
        {{2, 3, 1}, {1, 1}, {2, 1}, {0}},
        {{1, 0, 0, 5}, {1, -2}, {1, 2, 4}, {13}},
    };
    for (const Division &d : divisions) {
        CalcCoefficients q, r;
        polyDivide(listOf(d.a), listOf(d.b), q, r);
        QVERIFY2(near(valuesOf(q), d.q, 1e-12) && near(valuesOf(r), d.r, 1e-12),
                 qPrintable(text(valuesOf(q)) + " | " + text(valuesOf(r))));
    }

    struct Derivative
    {
        Values p;
        int k;
        Values d;
    };
    // The middle number is the order of the derivative. Orders above the degree, 3 and 5 for x^2,
    // give {0}. The values are whole numbers, so an exact comparison is possible.
    for (const Derivative &d : QVector<Derivative>{{{1, 0, 0}, 1, {2, 0}},
                                                   {{1, 0, 0}, 2, {2}},
                                                   {{1, 0, 0}, 3, {0}},
                                                   {{1, 0, 0}, 5, {0}},
                                                   {{3, 2, 1, 0}, 1, {9, 4, 1}}}) {
        CalcCoefficients out;
        polyDerivative(listOf(d.p), d.k, out);
        QCOMPARE(valuesOf(out), d.d);
    }

    struct Integral
    {
        Values p;
        double x0, y0;
        Values i;
    };
    // The constant of integration is chosen so that the result takes the value y0 at x0. For 3x^2
    // with x0 = 2 and y0 = 1 it is x^3 - 7, because 8 - 7 = 1.
    for (const Integral &t : QVector<Integral>{{{2, 0}, 1, 0, {1, 0, -1}},
                                               {{2, 0}, 0, 5, {1, 0, 5}},
                                               {{3, 0, 0}, 2, 1, {1, 0, 0, -7}}}) {
        CalcCoefficients out;
        polyIntegral(listOf(t.p), out, t.x0, t.y0);
        QCOMPARE(valuesOf(out), t.i);
    }

    struct Pair
    {
        Values a, b, result;
    };
    // The common divisor is expected with leading coefficient 1: 2x - 2 and x^2 - 3x + 2 give x -
    // 1. Polynomials without a common factor give {1}.
    for (const Pair &t : QVector<Pair>{{{1, -3, 2}, {1, -1}, {1, -1}},
                                       {{1, 0, -1}, {1, 2, 1}, {1, 1}},
                                       {{2, -2}, {1, -3, 2}, {1, -1}},
                                       {{1, -1}, {1, -2}, {1}}}) {
        CalcCoefficients g;
        polyGcd(listOf(t.a), listOf(t.b), g);
        QVERIFY2(near(valuesOf(g), t.result, 1e-9), qPrintable(text(valuesOf(g))));
    }
    for (const Pair &t : QVector<Pair>{{{1, -1}, {1, -2}, {1, -3, 2}}, {{1, 0, -1}, {1, -1}, {1, 0, -1}}}) {
        CalcCoefficients l;
        polyLcm(listOf(t.a), listOf(t.b), l);
        QVERIFY2(near(valuesOf(l), t.result, 1e-9), qPrintable(text(valuesOf(l))));
    }
    // Lists are added from the constant term upwards, so x + 2 plus 3 is x + 5. Leading terms that
    // cancel are dropped, which leaves {8, 10} of four coefficients. A lone 1e-14 is kept: it is
    // not treated as rounding noise.
    for (const Pair &t : QVector<Pair>{{{1, 2, 3, 4}, {-1, -2, 5, 6}, {8, 10}},
                                       {{1, 2, 3}, {-1, -2, 4}, {7}},
                                       {{1e-14}, {0}, {1e-14}},
                                       {{1, 2}, {3}, {1, 5}}}) {
        CalcCoefficients s;
        polySum(listOf(t.a), listOf(t.b), s);
        QCOMPARE(valuesOf(s), t.result);
    }
    CalcCoefficients c;
    polyProduct(listOf({1, -1}), listOf({1, 1}), c);
    QCOMPARE(valuesOf(c), (Values{1, 0, -1}));
    const auto value = polyEvalComplex(listOf({1, 0, 1}), 0, 1);
    QCOMPARE(value.first, 0.0);
    QCOMPARE(value.second, 0.0);
}

void TestCalcNumerics::newtonFailures()
{
    // The variable is both the starting point and the result. From 1.0 the iteration has to reach
    // the positive root of x^2 - 2.
    double x = 1.0;
    newtonRealRoot(listOf({1, 0, -2}), x, 1024, 1e-9);
    QVERIFY(std::fabs(x - std::sqrt(2.0)) < 1e-9);
    // x^2 + 1 has no real root: the iteration runs out of steps.
    x = 0.5;
    QCOMPARE(messageOf([&] { newtonRealRoot(listOf({1, 0, 1}), x, 10, 1e-9); }),
             QStringLiteral("Iteration counter limit exceeded"));
    // An empty list and a constant are refused with the same message: neither has a slope to
    // follow. The x left over from the failed run above plays no part in these checks.
    QCOMPARE(messageOf([&] { newtonRealRoot(CalcCoefficients(), x, 10, 1e-9); }),
             QStringLiteral("Size of polynom can't be 0"));
    QCOMPARE(messageOf([&] { newtonRealRoot(listOf({3}), x, 10, 1e-9); }), QStringLiteral("Size of polynom can't be 0"));
    CalcCoefficients q, r;
    QCOMPARE(messageOf([&] { polyDivide(CalcCoefficients(), listOf({1}), q, r); }),
             QStringLiteral("Size of polynom can't be 0"));
    // The start lies above the real axis, and Newton steps for x^2 + 1 stay on their side of it,
    // so the root found is i and not -i.
    std::pair<double, double> z(0.5, 0.5);
    newtonComplexRoot(listOf({1, 0, 1}), z, 1024, 1e-12);
    QVERIFY(std::fabs(z.first) < 1e-9 && std::fabs(z.second - 1.0) < 1e-9);
}

void TestCalcNumerics::partialFractionTerms()
{
    struct Case
    {
        Values n, d;
        QStringList terms; // "numerator / denominator ^ power"
    };
    // Denominators are expected with leading coefficient 1, so the factor 2 of 2x^2 - 2 moves into
    // the numerators: at x = 1 this gives 4 / (2 * 2) = 1, at x = -1 it gives -2 / (2 * -2) = 0.5.
    // A repeated factor lists each of its powers, even one whose numerator is 0.
    const QVector<Case> cases = {
        // 1 / ((x - 1)(x - 2)) = 1 / (x - 2) - 1 / (x - 1)
        {{1}, {1, -3, 2}, {"1 / 1, -2 ^ 1", "-1 / 1, -1 ^ 1"}},
        // 1 / (x - 1)^2: the repeated factor with powers 1 and 2
        {{1}, {1, -2, 1}, {"0 / 1, -1 ^ 1", "1 / 1, -1 ^ 2"}},
        // x / (x^2 + 1): one quadratic term B x + C
        {{1, 0}, {1, 0, 1}, {"1, 0 / 1, 0, 1 ^ 1"}},
        // (3x + 1) / (2x^2 - 2) = 1 / (x - 1) + 1/2 / (x + 1)
        {{3, 1}, {2, 0, -2}, {"1 / 1, -1 ^ 1", "0.5 / 1, 1 ^ 1"}},
    };
    for (const Case &c : cases) {
        CDSRArray<CalcCoefficients> numerators, denominators;
        CDSRArray<unsigned long> powers;
        partialFractions(listOf(c.n), listOf(c.d), numerators, denominators, powers);
        QStringList terms;
        // The three lists run in parallel: entry t of each together describes one term.
        for (std::size_t t = 0; t < numerators.size(); ++t) {
            Values top = valuesOf(numerators[t]);
            // Numerators are rounded to nine decimals and tiny residues become a plain 0, because
            // the terms are compared as text. A value such as 0.49999999999 would otherwise not
            // print as "0.5".
            for (double &v : top)
                v = std::fabs(v) < 1e-9 ? 0.0 : std::round(v * 1e9) / 1e9;
            terms << QStringLiteral("%1 / %2 ^ %3").arg(text(top), text(valuesOf(denominators[t]))).arg(powers[t]);
        }
        terms.sort();
        QStringList expected = c.terms;
        expected.sort();
        QCOMPARE(terms, expected);
    }
}

void TestCalcNumerics::quotientDerivative()
{
    struct Case
    {
        Values n, d, n2, d2;
    };
    // (1/x)' = -1/x^2; (x/(x + 1))' = 1/(x + 1)^2; ((x^2 - 1)/(x - 1))' = 1
    const QVector<Case> cases = {{{1}, {1, 0}, {-1}, {1, 0, 0}},
                                 {{1, 0}, {1, 1}, {1}, {1, 2, 1}},
                                 {{1, 0, -1}, {1, -1}, {1}, {1}}};
    for (const Case &c : cases) {
        CalcCoefficients n2, d2;
        rationalDerivative(listOf(c.n), listOf(c.d), n2, d2);
        // The pair is unique up to a common factor: compare n2/d2 scaled to
        // a monic denominator.
        Values top = valuesOf(n2), bottom = valuesOf(d2);
        // Guards the division below: an empty denominator has no first element, and a zero lead
        // would turn the scaled values into infinities or NaN.
        QVERIFY(!bottom.isEmpty() && bottom.first() != 0.0);
        const double lead = bottom.first();
        // Both lists are divided by the same number, which leaves the quotient unchanged.
        for (double &v : top)
            v /= lead;
        for (double &v : bottom)
            v /= lead;
        QVERIFY2(near(top, c.n2, 1e-9) && near(bottom, c.d2, 1e-9), qPrintable(text(top) + " | " + text(bottom)));
    }
}

// This main runs without a GUI application, so no display is needed. The .moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalcNumerics)
#include "tst_calc_numerics.moc"
