// The engine's numeric containers and integer routines: matrix resizing,
// gcd and lcm, prime lists with their bounds, the bit set and the random
// generator.
#include "CalcContainers.h"
#include "CalcError.h"
#include "CalcIntegers.h"

#include <QtTest>

#include <climits>

typedef QVector<double> Cells;
typedef QVector<uint> Naturals;

namespace {

// Copies the cells in storage order, which is row by row; the expected lists of matrixResize() are
// written in that order.
Cells cellsOf(const CDSRBaseMatrix<double> &m)
{
    return Cells(m.begin(), m.end());
}

Naturals listOf(const CDSRArray<CDSRNatural> &list)
{
    return Naturals(list.begin(), list.end());
}

// Runs f and turns an exception into its text, so that one QCOMPARE can check it. An empty result
// stands for no exception, which is why the tables use "" for rows that must succeed. An exception
// not derived from std::exception is not caught here.
QString messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

const QString outOfRange = QStringLiteral("Result of the operation is out of range");

} // namespace

// QTest runs a slot once for each row of the _data slot named after it, if there is one. QFETCH
// looks a column up by the name given to addColumn and needs the same type, so a column has to be
// renamed or retyped in both places.
class TestCalcIntegers : public QObject
{
    Q_OBJECT

private slots:
    void matrixResize_data();
    void matrixResize();
    void containerChecks();
    void gcdLcm_data();
    void gcdLcm();
    void primeLists_data();
    void primeLists();
    void isPrime_data();
    void isPrime();
    void primesNearTheTop();
    void boundsBeforeAllocation();
    void bitset();
    void listGcdLcm();
    void randomRange();
};

void TestCalcIntegers::matrixResize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("newRows");
    QTest::addColumn<int>("newColumns");
    QTest::addColumn<double>("fill");
    QTest::addColumn<Cells>("expected");
    const Cells m23 = {1, 2, 3, 4, 5, 6};
    // Cells keep their row and column, not their flat index: going from 3 to 2 columns drops 3 and
    // 6, so 4 moves from index 3 to index 2, and the added third row takes the fill value.
    QTest::newRow("2x3 to 3x2") << 2 << 3 << m23 << 3 << 2 << 0.0 << Cells{1, 2, 4, 5, 0, 0};
    // The fill 9 lands at the end of each old row, at flat indexes 3 and 7, not in one block after
    // the old cells.
    QTest::newRow("2x3 to 2x4") << 2 << 3 << m23 << 2 << 4 << 9.0 << Cells{1, 2, 3, 9, 4, 5, 6, 9};
    QTest::newRow("2x3 to 3x4") << 2 << 3 << m23 << 3 << 4 << 0.0 << Cells{1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 0, 0};
    QTest::newRow("2x3 to 1x1") << 2 << 3 << m23 << 1 << 1 << 0.0 << Cells{1};
    QTest::newRow("2x3 to 0x0") << 2 << 3 << m23 << 0 << 0 << 0.0 << Cells{};
    QTest::newRow("0x0 to 2x2") << 0 << 0 << Cells{} << 2 << 2 << 7.0 << Cells{7, 7, 7, 7};
}

void TestCalcIntegers::matrixResize()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(Cells, cells);
    QFETCH(int, newRows);
    QFETCH(int, newColumns);
    QFETCH(double, fill);
    QFETCH(Cells, expected);
    CDSRMMatrix<double> m(rows, columns, 0.0);
    for (int i = 0; i < cells.size(); ++i)
        m.at(i) = cells[i];
    m.resize(newRows, newColumns, fill);
    QCOMPARE(m.rows, newRows);
    QCOMPARE(m.columns, newColumns);
    QCOMPARE(cellsOf(m), expected);

    // The complex matrix moves its cells the same way.
    CDSRMMatrix<CDSRComplex> c(rows, columns, CDSRComplex());
    // The imaginary part is the negated real part, so a resize that lost or swapped the two would
    // fail the comparison.
    for (int i = 0; i < cells.size(); ++i)
        c.at(i) = CDSRComplex(cells[i], -cells[i]);
    c.resize(newRows, newColumns, CDSRComplex(fill, -fill));
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(c.at(i), CDSRComplex(expected[i], -expected[i]));
}

void TestCalcIntegers::containerChecks()
{
    CDSRMMatrix<double> m(2, 2, 1.0);
    QCOMPARE(m.cell(1, 1), 1.0);
    QCOMPARE(messageOf([&] { m.at(4); }), QStringLiteral("invalid vector subscript"));
    QCOMPARE(messageOf([&] { m.at(-1); }), QStringLiteral("invalid vector subscript"));
    QCOMPARE(messageOf([&] { m.resize(-1, 2); }), QStringLiteral("vector too long"));
    QCOMPARE(m.rows, 2); // a refused resize changes nothing
    QCOMPARE(int(m.size()), 4);
    // The cast makes the argument a reference to the base class, so this covers construction from
    // a CDSRBaseMatrix and not the plain copy of a CDSRMMatrix.
    CDSRMMatrix<double> copy(static_cast<const CDSRBaseMatrix<double> &>(m));
    QCOMPARE(copy.rows, 2);
    QCOMPARE(cellsOf(copy), cellsOf(m));

    CDSRMVector<std::int32_t> order(3, 7);
    QCOMPARE(order.count(), 3);
    QCOMPARE(order.at(2), 7);
    order.resize(5);
    QCOMPARE(order.at(4), 0);
    CDSRArray<double> values;
    values.resize(2, 0.5);
    QCOMPARE(values.at(1), 0.5);
    QCOMPARE(messageOf([&] { values.at(2); }), QStringLiteral("invalid vector subscript"));
    QCOMPARE(messageOf([&] { values.resize(-3); }), QStringLiteral("vector too long"));
    // The copy still counts 2, so the refused resize(-3) above must have left the array as it was.
    CDSRMVector<double> copied(values);
    QCOMPARE(copied.count(), 2);
}

void TestCalcIntegers::gcdLcm_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("gcd");
    QTest::addColumn<int>("lcm");
    QTest::addColumn<QString>("lcmMessage");
    // With a zero operand these routines give gcd 1 and lcm 0, even for 0 and 5, where the usual
    // mathematical gcd is 5.
    QTest::newRow("0, 5") << 0 << 5 << 1 << 0 << "";
    QTest::newRow("0, 0") << 0 << 0 << 1 << 0 << "";
    // The gcd is positive whatever the signs, while the lcm takes the sign of the product: -12 / 6
    // * 18 = -36. Two negative operands, as in -4 and -6, give a positive lcm.
    QTest::newRow("-12, 18") << -12 << 18 << 6 << -36 << "";
    QTest::newRow("7, 7") << 7 << 7 << 7 << 7 << "";
    QTest::newRow("4, 6") << 4 << 6 << 2 << 12 << "";
    QTest::newRow("-4, 6") << -4 << 6 << 2 << -12 << "";
    QTest::newRow("-4, -6") << -4 << -6 << 2 << 12 << "";
    // The gcd is 2, but the lcm would have the size 2^31 / 2 * 6 = 6442450944, past the range of
    // int. The 0 in the lcm column is a filler: gcdLcm() does not compare it when a message is
    // expected.
    QTest::newRow("min, 6") << INT_MIN << 6 << 2 << 0 << outOfRange;
    QTest::newRow("min, 1") << INT_MIN << 1 << 1 << INT_MIN << "";
    // The product 4295032832 cut to 32 bits is 65536, a plausible but wrong answer, so the
    // overflow has to be noticed before the result is narrowed. The next row, 2147441940, is just
    // below INT_MAX and must pass.
    QTest::newRow("65536, 65537") << 65536 << 65537 << 1 << 0 << outOfRange;
    QTest::newRow("46340, 46341") << 46340 << 46341 << 1 << 2147441940 << "";
}

void TestCalcIntegers::gcdLcm()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, gcd);
    QFETCH(int, lcm);
    QFETCH(QString, lcmMessage);
    QCOMPARE(gcdInt(a, b), gcd);
    QCOMPARE(gcdInt(b, a), gcd);
    // When lcmInt() throws, the assignment in the lambda does not take place and this stays 0.
    int result = 0;
    QCOMPARE(messageOf([&] { result = lcmInt(a, b); }), lcmMessage);
    if (lcmMessage.isEmpty())
        QCOMPARE(result, lcm);
}

void TestCalcIntegers::primeLists_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<uint>("a");
    QTest::addColumn<uint>("b");
    QTest::addColumn<Naturals>("primes");
    QTest::addColumn<QString>("message");
    const Naturals to30 = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29};
    QTest::newRow("sieve 1") << "sieve" << 1u << 0u << Naturals{} << "";
    QTest::newRow("sieve 2") << "sieve" << 2u << 0u << Naturals{2} << "";
    QTest::newRow("sieve 30") << "sieve" << 30u << 0u << to30 << "";
    QTest::newRow("sieve 0") << "sieve" << 0u << 0u << Naturals{} << "invalid bitsetT<N> position";
    QTest::newRow("trial 1") << "trial" << 1u << 0u << Naturals{} << "";
    QTest::newRow("trial 3") << "trial" << 3u << 0u << Naturals{2, 3} << "";
    QTest::newRow("trial 4") << "trial" << 4u << 0u << Naturals{2, 3} << "";
    QTest::newRow("trial 30") << "trial" << 30u << 0u << to30 << "";
    // 25 is the square of 5, so it would slip into the list if the trial stopped one divisor short
    // of the root.
    QTest::newRow("trial 25") << "trial" << 25u << 0u << Naturals{2, 3, 5, 7, 11, 13, 17, 19, 23} << "";
    // The lower bound is left out, the upper one is included, and the bounds may come in either
    // order: 10 and 2 give the primes with 2 < p <= 10, so 2 is missing. Hence 7, 7 gives nothing
    // and 6, 7 gives 7.
    QTest::newRow("between 10, 2") << "between" << 10u << 2u << Naturals{3, 5, 7} << "";
    QTest::newRow("between 2, 10") << "between" << 2u << 10u << Naturals{3, 5, 7} << "";
    QTest::newRow("between 1, 10") << "between" << 1u << 10u << Naturals{2, 3, 5, 7} << "";
    QTest::newRow("between 7, 7") << "between" << 7u << 7u << Naturals{} << "";
    QTest::newRow("between 6, 7") << "between" << 6u << 7u << Naturals{7} << "";
    QTest::newRow("between 90, 100") << "between" << 90u << 100u << Naturals{97} << "";
    QTest::newRow("between 0, 3") << "between" << 0u << 3u << Naturals{2, 3} << "";
}

void TestCalcIntegers::primeLists()
{
    QFETCH(QString, routine);
    QFETCH(uint, a);
    QFETCH(uint, b);
    QFETCH(Naturals, primes);
    QFETCH(QString, message);
    CDSRArray<CDSRNatural> list;
    int length = -1;
    const QString raised = messageOf([&] {
        if (routine == "sieve")
            length = primesUpTo(a, list);
        else if (routine == "trial")
            length = primesByTrial(a, list);
        else
            length = primesBetween(a, b, list);
    });
    QCOMPARE(raised, message);
    if (message.isEmpty()) {
        QCOMPARE(listOf(list), primes);
        QCOMPARE(length, primes.size());
    }
}

void TestCalcIntegers::isPrime_data()
{
    QTest::addColumn<uint>("n");
    QTest::addColumn<int>("prime");
    QTest::newRow("0") << 0u << 0;
    QTest::newRow("1") << 1u << 0;
    QTest::newRow("2") << 2u << 1;
    QTest::newRow("4") << 4u << 0;
    QTest::newRow("91") << 91u << 0;
    QTest::newRow("97") << 97u << 1;
    QTest::newRow("65537") << 65537u << 1;
    QTest::newRow("2^31 - 1") << 2147483647u << 1;
    // 46337 is itself prime, so this number has no smaller divisor above 1, and trial division
    // must go nearly as far as for a prime of that size.
    QTest::newRow("46337^2") << 2147117569u << 0;
    QTest::newRow("2^31 - 3") << 2147483645u << 0;
}

void TestCalcIntegers::isPrime()
{
    QFETCH(uint, n);
    QFETCH(int, prime);
    QElapsedTimer t;
    t.start();
    // The :: is needed because the test slot has the same name and would hide the free function
    // inside this class.
    QCOMPARE(::isPrime(n), prime);
    QVERIFY(t.elapsed() < 1000);
}

void TestCalcIntegers::primesNearTheTop()
{
    CDSRArray<CDSRNatural> list;
    primesBetween(2147483600u, 2147483647u, list);
    QCOMPARE(listOf(list), (Naturals{2147483629u, 2147483647u}));
    for (CDSRNatural p : list)
        QCOMPARE(::isPrime(p), 1);
    // A range of the widest allowed size at the top of the naturals.
    list.clear();
    const std::uint32_t top = 2147483647u;
    primesBetween(top - CalcLimits::PrimeBound, top, list);
    QVERIFY(list.size() > 40000);
    QCOMPARE(list.back(), top);
    QVERIFY(list.front() > top - CalcLimits::PrimeBound);
}

// A bound past the limit is refused before a bit set or a list is allocated.
void TestCalcIntegers::boundsBeforeAllocation()
{
    CDSRArray<CDSRNatural> list;
    QCOMPARE(messageOf([&] { primesUpTo(2147483647u, list); }), outOfRange);
    QCOMPARE(messageOf([&] { primesByTrial(2147483647u, list); }), outOfRange);
    QCOMPARE(messageOf([&] { primesBetween(1, 2147483647u, list); }), outOfRange);
    // Counted from 0 this range is one wider than the limit, while primesUpTo() below accepts
    // PrimeBound itself.
    QCOMPARE(messageOf([&] { primesBetween(0, CalcLimits::PrimeBound + 1, list); }), outOfRange);
    QCOMPARE(messageOf([&] { bitsetT big(bitsetT::MaxBits + 1); }), outOfRange);
    QVERIFY(list.empty());
    // The capacity shows that nothing was even reserved. This holds because no earlier call filled
    // the list, so the successful call has to stay last.
    QCOMPARE(list.capacity(), std::size_t(0));
    QCOMPARE(primesUpTo(CalcLimits::PrimeBound, list), 82025);
}

void TestCalcIntegers::bitset()
{
    bitsetT bits(33);
    QCOMPARE(bits.wordCount(), 2);
    // 33 bits at 32 to a word take two words, and lastWord is the index of the second, not a
    // count. Bit 32 is then the lowest bit of words[1].
    QCOMPARE(bits.lastWord, 1);
    QCOMPARE(bits.bitsPerWord, 32);
    bits.set(32);
    QVERIFY(bits.test(32));
    QCOMPARE(bits.words[1], 1u);
    bits.clear(32);
    QVERIFY(!bits.test(32));
    QCOMPARE(messageOf([&] { bits.set(33); }), QStringLiteral("invalid bitsetT<N> position"));
    // Position 40 would still fall inside the second word, which covers 32 to 63, so the check has
    // to go by the 33 bits asked for and not by the words held.
    QCOMPARE(messageOf([&] { bits.test(40); }), QStringLiteral("invalid bitsetT<N> position"));
    bitsetT none(0);
    QCOMPARE(none.wordCount(), 1);
    QCOMPARE(messageOf([&] { none.set(0); }), QStringLiteral("invalid bitsetT<N> position"));
}

void TestCalcIntegers::listGcdLcm()
{
    CDSRArray<CDSRNatural> list;
    QCOMPARE(naturalListGcd(list), 1u);
    QCOMPARE(naturalListLcm(list), 1u);
    for (CDSRNatural n : {12u, 18u, 30u})
        list.append(n);
    QCOMPARE(naturalListGcd(list), 6u);
    QCOMPARE(naturalListLcm(list), 180u);
    list.clear();
    for (CDSRNatural n : {65536u, 65537u})
        list.append(n);
    QCOMPARE(messageOf([&] { naturalListLcm(list); }), outOfRange);
    list.clear();
    for (CDSRNatural n : {2147483647u, 2147483647u})
        list.append(n);
    // The lcm of a number with itself is that number, though the plain product is close to 2^62;
    // the range check must not be made on a 32-bit product.
    QCOMPARE(naturalListLcm(list), 2147483647u);
}

// Callers index tables with values scaled from 0..32767; the engine's own
// generator keeps to that range whatever the C library's RAND_MAX is.
void TestCalcIntegers::randomRange()
{
    calcSeedRandom(12345);
    int low = CalcRandomMax, high = 0;
    QSet<int> seen;
    for (int i = 0; i < 100000; ++i) {
        const int r = calcRandom();
        QVERIFY(r >= 0 && r <= CalcRandomMax);
        low = qMin(low, r);
        high = qMax(high, r);
        seen.insert(r);
    }
    // The seed is fixed, so these statistical checks come out the same on each run. 100000 even
    // draws from 32768 values should hit about 31200 different ones, which leaves some room above
    // 30000.
    QVERIFY(low < 10);
    QVERIFY(high > CalcRandomMax - 10);
    QVERIFY(seen.size() > 30000);
    calcSeedRandom(12345);
    const int first = calcRandom();
    calcSeedRandom(12345);
    QCOMPARE(calcRandom(), first);
}

QTEST_GUILESS_MAIN(TestCalcIntegers)
#include "tst_calc_integers.moc"
