// Containers and name tables of the formula library: MArray, PtrArray,
// NameIndexTable and the MathML element table.
#include "MArray.h"
#include "NameIndexTable.h"

#include <QtTest>
#include <stdexcept>
#include <thread>

namespace {

// Tests the containers and the name tables by calling them directly and comparing results, with no
// formula document involved. The ownership tests count constructions and destructions through two
// globals, which each of these tests resets before creating items. The table tests look names up
// by code and codes by name, and expect fixed numbers, so renumbering the elements breaks them.
int liveItems = 0;

struct Counted
{
    // Only default construction is counted; a copied item would lower the count without having
    // raised it.
    Counted() { ++liveItems; }
    // Virtual because the arrays hold Counted pointers: deleting a DerivedCounted through one must
    // run both destructors.
    virtual ~Counted() { --liveItems; }
};

struct DerivedCounted : Counted
{
    ~DerivedCounted() override { ++derivedDeleted; }
    static int derivedDeleted;
};
int DerivedCounted::derivedDeleted = 0;

} // namespace

class TestEqContainers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs slots in declaration order, so this one stays first; after any other table test
    // the table would already be built and the threads would not compete.
    void elementTableConcurrentFirstUse();
    void addReturnsIndex();
    void atGrowsWithZeros();
    void checkedAt();
    void itemDoesNotGrow();
    void ptrArrayOwnership_data();
    void ptrArrayOwnership();
    void ptrArrayOwnsStrings();
    void ptrArrayMove();
    void nameIndexTableDuplicates();
    void elementByName_data();
    void elementByName();
    void elementByCode_data();
    void elementByCode();
    void elementTableRoundTrip();
};

void TestEqContainers::addReturnsIndex()
{
    MArray<int> a(64, 64);
    QCOMPARE(a.reserveStep, 64);
    QVERIFY(a.capacity() >= 64u);
    QCOMPARE(a.add(7), 0);
    a.add(8);
    a.add(9);
    QCOMPARE(a.add(10), 3);
    QCOMPARE(a.count(), 4);
}

void TestEqContainers::atGrowsWithZeros()
{
    MArray<int> a;
    a.add(11);
    a.add(12);
    // Writing at index 5 of a two-item array grows it to six; the skipped indexes 2 to 4 must read
    // as zero.
    a.at(5) = 99;
    QCOMPARE(int(a.size()), 6);
    for (int i = 2; i < 5; ++i)
        QCOMPARE(a[std::size_t(i)], 0);
    QCOMPARE(a[5], 99);

    a.at(1) = 13;
    QCOMPARE(int(a.size()), 6);
    QCOMPARE(a[1], 13);

    MArray<QString *> p;
    // For pointers the zero fill means null, and even this read grows the empty array to four
    // items.
    QVERIFY(p.at(3) == nullptr);
    QCOMPARE(int(p.size()), 4);
}

void TestEqContainers::checkedAt()
{
    MArray<int> a;
    bool thrown = false;
    try {
        // A negative index must throw before the array changes, hence the check for emptiness
        // below. The flag catches the case where nothing is thrown.
        a.checkedAt(-1);
    } catch (const std::out_of_range &e) {
        thrown = true;
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("invalid vector subscript"));
    }
    QVERIFY(thrown);
    QVERIFY(a.empty());

    int &r = a.checkedAt(4);
    QCOMPARE(r, 0);
    QCOMPARE(int(a.size()), 5);
    // The reference must point into the array after it has grown, not at a temporary or at old
    // storage.
    QCOMPARE(&r, &a[4]);
}

void TestEqContainers::itemDoesNotGrow()
{
    MArray<int> a;
    a.add(1);
    QVERIFY(a.item(-1) == nullptr);
    // Index 1 equals the size, the first position out of range: the answer is null and the array
    // stays at one item.
    QVERIFY(a.item(1) == nullptr);
    QCOMPARE(*a.item(0), 1);
    QCOMPARE(int(a.size()), 1);
}

void TestEqContainers::ptrArrayOwnership_data()
{
    QTest::addColumn<int>("owns");
    QTest::addColumn<int>("liveAfter");
    QTest::newRow("not owning") << 0 << 3;
    QTest::newRow("owning") << 1 << 0;
}

void TestEqContainers::ptrArrayOwnership()
{
    QFETCH(int, owns);
    QFETCH(int, liveAfter);
    // Reset for every data row, since a failed check leaves the function early with items still
    // counted.
    liveItems = 0;
    DerivedCounted::derivedDeleted = 0;
    Counted *a = new Counted;
    Counted *b = new DerivedCounted;
    Counted *c = new Counted;
    {
        PtrArray<Counted> array(owns, 8, 8);
        array.add(a);
        // Null entries keep their own slots, so b lands at index 2 and index 5 is one past the
        // end.
        array.add(nullptr);
        array.add(b);
        array.add(nullptr);
        array.add(c);
        QCOMPARE(liveItems, 3);
        QVERIFY(array.item(1) == nullptr);
        QCOMPARE(array.item(2), b);
        QVERIFY(array.item(5) == nullptr);
    }
    QCOMPARE(liveItems, liveAfter);
    QCOMPARE(DerivedCounted::derivedDeleted, owns ? 1 : 0);
    // The owning array has already deleted these three, so deleting them again is valid only in
    // the other row.
    if (!owns) {
        delete a;
        delete b;
        delete c;
    }
}

void TestEqContainers::ptrArrayOwnsStrings()
{
    // Under the address sanitizer a leak or a double delete would show here.
    PtrArray<QString> array(1);
    array.add(new QString(QStringLiteral("one")));
    array.add(nullptr);
    array.add(new QString(QStringLiteral("two")));
    QCOMPARE(*array.item(2), QStringLiteral("two"));
    array.clearItems();
    QCOMPARE(array.count(), 0);
    // The array must stay usable after clearing; this last string is left for the destructor to
    // free.
    array.add(new QString(QStringLiteral("three")));
}

void TestEqContainers::ptrArrayMove()
{
    liveItems = 0;
    {
        PtrArray<Counted> first(1);
        first.add(new Counted);
        PtrArray<Counted> second(std::move(first));
        QCOMPARE(second.count(), 1);
        // The moved-from array has to be empty, otherwise both destructors would delete the same
        // item.
        QCOMPARE(first.count(), 0);
        QCOMPARE(liveItems, 1);
    }
    QCOMPARE(liveItems, 0);
}

void TestEqContainers::nameIndexTableDuplicates()
{
    const QString names[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")};
    NameIndexTable table(names, 3);
    QCOMPARE(int(table.names.size()), 3);
    QCOMPARE(int(table.index.size()), 2);
    // With a duplicate name the later position wins: "a" stands at 0 and 2 and maps to 2, while
    // both entries remain in names.
    QCOMPARE(table.index.at(QStringLiteral("a")), 2);
    QCOMPARE(table.index.at(QStringLiteral("b")), 1);
    QCOMPARE(table.names[0], QStringLiteral("a"));
    QCOMPARE(table.codeOf(QStringLiteral("a")), 2);
    QCOMPARE(table.codeOf(QStringLiteral("b")), 1);
    QCOMPARE(table.codeOf(QStringLiteral("A")), -1);
    QCOMPARE(table.nameOf(3), QString());
    QCOMPARE(table.nameOf(-1), QString());
    QCOMPARE(table.names.reserveStep, 3);
}

void TestEqContainers::elementByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("math") << "math" << 0;
    QTest::newRow("mrow") << "mrow" << 1;
    // Matching is exact: other case, a leading blank or an empty name gives 179, the result for an
    // unknown name.
    QTest::newRow("upper case") << "MROW" << 179;
    QTest::newRow("mmultiscripts") << "mmultiscripts" << 29;
    QTest::newRow("cn") << "cn" << 30;
    QTest::newRow("declare") << "declare" << 40;
    QTest::newRow("tendsto") << "tendsto" << 116;
    QTest::newRow("semantics") << "semantics" << 160;
    QTest::newRow("annotation-xml") << "annotation-xml" << 161;
    QTest::newRow("infinity") << "infinity" << 176;
    QTest::newRow("nop") << "nop" << 177;
    QTest::newRow("empty") << "" << 179;
    QTest::newRow("blank around") << " mi" << 179;
}

void TestEqContainers::elementByName()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    // The lookup can write to its first argument, so a copy is kept to show that a search by name
    // leaves it alone.
    const QString before = name;
    QCOMPARE(mmlElementLookup(name, MML_NONE), code);
    QCOMPARE(name, before);
    QCOMPARE(mmlElementCode(before), code);
}

void TestEqContainers::elementByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "math";
    QTest::newRow("64") << int(MML_and) << "and";
    QTest::newRow("177") << 177 << "nop";
    QTest::newRow("178") << 178 << "";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("large") << 100000 << "";
}

void TestEqContainers::elementByCode()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    // Starts non-empty so that an unknown code is seen to clear the text rather than leave it
    // untouched.
    QString out = QStringLiteral("previous");
    // In this direction the return value is 179 even when the code is found; the answer comes back
    // only through the string.
    QCOMPARE(mmlElementLookup(out, code), 179);
    QCOMPARE(out, name);
    QCOMPARE(mmlElementName(code), name);
}

void TestEqContainers::elementTableRoundTrip()
{
    QSet<QString> seen;
    for (int code = 0; code < MML_ELEMENT_COUNT; ++code) {
        const QString name = mmlElementName(code);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(code)));
        // Names must be unique, because a shared name could lead back to only one of its codes.
        QVERIFY(!seen.contains(name));
        seen.insert(name);
        QCOMPARE(mmlElementCode(name), code);
    }
    QCOMPARE(int(MML_ci), 31);
    QCOMPARE(int(MML_arcsin), 131);
    QCOMPARE(int(MML_arctanh), 142);
    QCOMPARE(int(MML_vector), 150);
    QCOMPARE(int(MML_imaginaryi), 169);
}

void TestEqContainers::elementTableConcurrentFirstUse()
{
    // The table is built by whichever thread comes first; all must agree.
    int results[4] = {0, 0, 0, 0};
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and i is captured by value because the loop goes on
    // changing it. Results are read after all joins.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&results, i] { results[i] = mmlElementCode(QStringLiteral("piecewise")); });
    for (auto &t : threads)
        t.join();
    for (int r : results)
        QCOMPARE(r, 48);
}

QTEST_APPLESS_MAIN(TestEqContainers)
#include "tst_eqcontainers.moc"
