// Strings, sets, vectors and matrices of the calculation engine: set
// operations, element and row access, text forms.
#include "CalcError.h"
#include "MMD_Collections.h"
#include "SymbolTable.h"

#include <QtTest>
#include <QtXml/QDomDocument>

// A short name for the lists that the data tables store and QFETCH reads back. Qt declares the
// metatype of a QVector of int by itself, so the columns need no Q_DECLARE_METATYPE.
typedef QVector<int> Members;

namespace {

// Appends the integers in the order written and keeps duplicates: {1, 2, 1} becomes a set of three
// cells, which the duplicate rows below depend on. The context owns the result, so the bare
// pointer is good only while that context lives.
MMD_Set *setOf(SymbolTable &context, const Members &members)
{
    auto *s = context.adopt(new MMD_Set(&context));
    for (int m : members)
        s->append(UniWord::integer(m));
    return s;
}

// Reads the first word of each cell, so it suits only sets of integers. Cell order is kept, and a
// comparison with its result therefore checks order and duplicates as well as membership.
Members membersOf(const MMD_Set *s)
{
    Members out;
    for (const UniWord &v : s->cells)
        out << v.word(0);
    return out;
}

// Fills the cells row by row with 1, 2, 3 and so on: 2 rows by 3 columns read ((1, 2, 3), (4, 5,
// 6)). With a zero dimension the loop does not run and the vector stays empty. Expected texts
// further down are built on this numbering.
MMD_Vector *integerMatrix(SymbolTable &context, int rows, int cols)
{
    auto *v = context.adopt(new MMD_Vector(&context, DT_Integer, rows, cols));
    for (int i = 0; i < rows * cols; ++i)
        v->cells[static_cast<std::size_t>(i)] = UniWord::integer(i + 1);
    return v;
}

bool isOneElement(const QString &xml)
{
    QDomDocument doc;
    // The parse has to succeed first, because documentElement() is a null node otherwise and its
    // sibling would be null too. The second half then rejects a comment or other node after the
    // root.
    return doc.setContent(xml) && doc.documentElement().nextSibling().isNull();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name without the ending. The names of such a pair have to stay in step.
class TestCalcCollections : public QObject
{
    Q_OBJECT

private slots:
    void setResults_data();
    void setResults();
    void setRelations_data();
    void setRelations();
    void setProduct();
    void setTexts();
    void setValueEquality();
    void strings();
    void vectorElements();
    void rowAssignment();
    void vectorTexts_data();
    void vectorTexts();
    void vectorEquality();
    void contextOwnsObjects();
};

// The result column is an ordered list, not just a membership, so these rows also fix which
// operand's order each operation follows.
void TestCalcCollections::setResults_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<Members>("a");
    QTest::addColumn<Members>("b");
    QTest::addColumn<Members>("result");
    // A union holds each member once, in the order first met.
    QTest::newRow("@sadd of overlapping sets") << "sadd" << Members{1, 2} << Members{2, 3} << Members{1, 2, 3};
    QTest::newRow("@sadd of a set with itself") << "sadd" << Members{3, 1} << Members{3, 1} << Members{3, 1};
    // The duplicate sits inside the left operand and the right one is empty, so the union has to
    // check the left cells against each other and not only against the right set.
    QTest::newRow("@sadd of a written duplicate") << "sadd" << Members{1, 2, 1} << Members{} << Members{1, 2};
    // The right set has two cells against three, so its order 3, 2 is expected. Walking the left
    // set would find the same members as 2, 3 and fail.
    QTest::newRow("@smul walks the smaller right set") << "smul" << Members{1, 2, 3} << Members{3, 2} << Members{3, 2};
    // Here the left set is the shorter, two cells against three, and its order 2, 9 wins over the
    // 9, 2 of the right set.
    QTest::newRow("@smul walks the smaller left set") << "smul" << Members{2, 9} << Members{1, 9, 2} << Members{2, 9};
    QTest::newRow("@smul of one size walks the right set") << "smul" << Members{1, 2} << Members{2, 1} << Members{2, 1};
    QTest::newRow("{1, 2} - {2}") << "diff" << Members{1, 2} << Members{2} << Members{1};
    QTest::newRow("{} - {1}") << "diff" << Members{} << Members{1} << Members{};
    // The difference filters the left operand cell by cell and does not merge equal cells, unlike
    // the union: both 1s remain.
    QTest::newRow("{1, 2, 1} - {}") << "diff" << Members{1, 2, 1} << Members{} << Members{1, 2, 1};
}

void TestCalcCollections::setResults()
{
    QFETCH(QString, op);
    QFETCH(Members, a);
    QFETCH(Members, b);
    QFETCH(Members, result);
    SymbolTable context;
    MMD_Set *x = setOf(context, a);
    MMD_Set *y = setOf(context, b);
    // The last branch takes every name other than sadd and smul, so a further operation in the
    // table needs its own branch here or it would run as a difference.
    MMD_Set *r = op == "sadd"   ? setConcat(&context, x, y)
                 : op == "smul" ? setIntersection(&context, x, y)
                                : setDifference(&context, x, y);
    QCOMPARE(membersOf(r), result);
    // The operands are left as they were.
    QCOMPARE(membersOf(x), a);
    QCOMPARE(membersOf(y), b);
}

void TestCalcCollections::setRelations_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<Members>("a");
    QTest::addColumn<Members>("b");
    QTest::addColumn<int>("result");
    QTest::newRow("{1, 2} == {2, 1}") << "==" << Members{1, 2} << Members{2, 1} << 1;
    // Both sets have two cells and each cell of the right one occurs in the left, so only a check
    // that starts from the left finds that 2 is missing. The next row mirrors this for a check in
    // the other direction.
    QTest::newRow("{1, 2} == {1, 1}") << "==" << Members{1, 2} << Members{1, 1} << 0;
    QTest::newRow("{1, 1} == {1, 2}") << "==" << Members{1, 1} << Members{1, 2} << 0;
    // The cell counts are 2 and 1 but the members agree, so equality cannot be decided by
    // comparing counts.
    QTest::newRow("{1, 1} == {1}") << "==" << Members{1, 1} << Members{1} << 1;
    QTest::newRow("{} == {}") << "==" << Members{} << Members{} << 1;
    QTest::newRow("{1} != {2}") << "!=" << Members{1} << Members{2} << 1;
    QTest::newRow("{1, 2} != {1, 1}") << "!=" << Members{1, 2} << Members{1, 1} << 1;
    QTest::newRow("@set_in {1}, {1}") << "set_in" << Members{1} << Members{1} << 0;
    QTest::newRow("@set_in_eq {1}, {1}") << "set_in_eq" << Members{1} << Members{1} << 1;
    QTest::newRow("@set_in {1}, {1, 2}") << "set_in" << Members{1} << Members{1, 2} << 1;
    QTest::newRow("@set_in {3}, {1, 2}") << "set_in" << Members{3} << Members{1, 2} << 0;
    QTest::newRow("@set_in_inv {1, 2}, {2}") << "set_in_inv" << Members{1, 2} << Members{2} << 1;
    QTest::newRow("@set_in_eq_inv {2}, {1, 2}") << "set_in_eq_inv" << Members{2} << Members{1, 2} << 0;
    // This is the negation of @set_in: {1} is not a proper subset of itself, so the answer is 1.
    QTest::newRow("@set_not_in {1}, {1}") << "set_not_in" << Members{1} << Members{1} << 1;
    // For @in and @not_in the first column carries the element as a list of one; only its first
    // entry is used.
    QTest::newRow("@in 2, {1, 2}") << "in" << Members{2} << Members{1, 2} << 1;
    QTest::newRow("@not_in 2, {1, 2}") << "not_in" << Members{2} << Members{1, 2} << 0;
    QTest::newRow("@in 3, {}") << "in" << Members{3} << Members{} << 0;
}

void TestCalcCollections::setRelations()
{
    QFETCH(QString, op);
    QFETCH(Members, a);
    QFETCH(Members, b);
    QFETCH(int, result);
    SymbolTable context;
    MMD_Set *x = setOf(context, a);
    MMD_Set *y = setOf(context, b);
    // No row expects -1, so an operation name that matches no branch below fails the comparison
    // instead of passing by chance.
    int r = -1;
    if (op == "==")
        r = setEquals(x, y);
    else if (op == "!=")
        r = setNotEquals(x, y);
    else if (op == "set_in")
        r = setIsProperSubset(x, y);
    else if (op == "set_in_eq")
        r = setIsSubset(x, y);
    else if (op == "set_in_inv")
        r = setIsProperSuperset(x, y);
    else if (op == "set_in_eq_inv")
        r = setIsSuperset(x, y);
    else if (op == "set_not_in")
        r = setIsNotProperSubset(x, y);
    else if (op == "in")
        r = setContains(UniWord::integer(a.value(0)), y);
    else if (op == "not_in")
        r = setNotContains(UniWord::integer(a.value(0)), y);
    QCOMPARE(r, result);
}

void TestCalcCollections::setProduct()
{
    SymbolTable context;
    // The slot has the same name as the engine function, so the leading :: is required; without it
    // the name would resolve to this member, which takes no arguments. Each pair comes back as a
    // set of its own: {1, 2} with {3} gives {1, 3} and {2, 3}.
    MMD_Set *r = ::setProduct(&context, setOf(context, {1, 2}), setOf(context, {3}));
    QCOMPARE(r->toText(), QStringLiteral("{{1, 3}, {2, 3}}"));
    QCOMPARE(r->cells[0].kind(), int(DT_Set));
    // An empty factor leaves nothing to pair, and the result is still a set object that can be
    // written out.
    QCOMPARE(::setProduct(&context, setOf(context, {1}), setOf(context, {}))->toText(), QStringLiteral("{}"));
}

void TestCalcCollections::setTexts()
{
    SymbolTable context;
    MMD_Set *s = setOf(context, {1, 2});
    QCOMPARE(s->toText(), QStringLiteral("{1, 2}"));
    QCOMPARE(s->toLanguageText(), QStringLiteral("{1, 2}"));
    QCOMPARE(s->toContentMathML(), QStringLiteral("<set>\n<cn>1</cn>\n<cn>2</cn>\n</set>\n"));
    QVERIFY(isOneElement(s->toContentMathML()));
    MMD_Set *empty = setOf(context, {});
    QCOMPARE(empty->toText(), QStringLiteral("{}"));
    // The empty form has no line breaks at all, while a filled set puts each member on its own
    // line and ends with a break.
    QCOMPARE(empty->toContentMathML(), QStringLiteral("<set></set>"));
    QVERIFY(isOneElement(empty->toContentMathML()));
    auto *mixed = context.adopt(new MMD_Set(&context));
    mixed->append(UniWord::rational(1, 2));
    // The zero real part is left out and the coefficient -1 shrinks to its sign, which gives "- i"
    // with a space.
    mixed->append(UniWord::complex(0, -1));
    QCOMPARE(mixed->toText(), QStringLiteral("{1/2, - i}"));
    QCOMPARE(mixed->toLanguageText(), QStringLiteral("{@fraction(1, 2), - @imaginaryi}"));
    UniWord v;
    v.setSet(s);
    QCOMPARE(v.toText(&context), QStringLiteral("{1, 2}"));
    QCOMPARE(s->typeName(), QStringLiteral("abstract set"));
}

void TestCalcCollections::setValueEquality()
{
    SymbolTable context;
    UniWord a, b, c;
    a.setSet(setOf(context, {1, 2}));
    b.setSet(setOf(context, {2, 1}));
    c.setSet(setOf(context, {1, 1}));
    QCOMPARE(a.equals(a), 1);
    QCOMPARE(a.equals(b), 1);
    QCOMPARE(a.equals(c), 0);
    // The same kind of set stored as a group is expected to compare unequal even to itself, so
    // code must not assume that x.equals(x) is 1 for every kind of value.
    UniWord group;
    group.setGroup(setOf(context, {1}));
    QCOMPARE(group.equals(group), 0);
}

void TestCalcCollections::strings()
{
    SymbolTable context;
    auto *ab = context.adopt(new MMD_String(&context, QStringLiteral("ab")));
    auto *cd = context.adopt(new MMD_String(&context, QStringLiteral("cd")));
    UniWord r;
    // The result goes into r and the operands stay as they were. The same r is reused below, where
    // the comparisons replace its string with an integer 0 or 1.
    stringConcat(r, ab, cd);
    QCOMPARE(r.kind(), int(DT_String));
    QCOMPARE(r.asString()->text, QStringLiteral("abcd"));
    QCOMPARE(ab->text, QStringLiteral("ab"));
    stringEquals(r, ab, cd);
    QCOMPARE(r.word(0), 0);
    stringNotEquals(r, ab, cd);
    QCOMPARE(r.word(0), 1);
    // A second object with the same characters counts as equal, so the comparison goes by text and
    // not by pointer.
    stringEquals(r, ab, context.adopt(new MMD_String(&context, QStringLiteral("ab"))));
    QCOMPARE(r.kind(), int(DT_Integer));
    QCOMPARE(r.word(0), 1);

    // The two plain forms put quote marks round the characters as they stand. Only the MathML form
    // escapes them, and parsing it below has to give back the same text.
    auto *quoted = context.adopt(new MMD_String(&context, QStringLiteral("a\"b<&>")));
    QCOMPARE(quoted->toText(), QStringLiteral("\"a\"b<&>\""));
    QCOMPARE(quoted->toLanguageText(), QStringLiteral("\"a\"b<&>\""));
    QCOMPARE(quoted->toContentMathML(), QStringLiteral("<cstring>a&quot;b&lt;&amp;&gt;</cstring>"));
    QDomDocument doc;
    QVERIFY(doc.setContent(quoted->toContentMathML()));
    QCOMPARE(doc.documentElement().text(), quoted->text);
    UniWord x, y;
    x.setString(ab);
    y.setString(context.adopt(new MMD_String(&context, QStringLiteral("ab"))));
    QCOMPARE(x.equals(y), 1);
}

void TestCalcCollections::vectorElements()
{
    SymbolTable context;
    MMD_Vector *m = integerMatrix(context, 2, 3);
    QVERIFY(!m->isVector());
    // For a matrix the elements are its rows, here 2; for the single row of four further down they
    // are its cells, 4. Positions count from 1, so element(2) is the row (4, 5, 6), handed back as
    // a vector of its own.
    QCOMPARE(m->elementCount(), 2);
    const UniWord row = m->element(2);
    QCOMPARE(row.kind(), int(DT_Vector));
    MMD_Vector *r = row.asVector();
    QCOMPARE(r->rows, 1);
    QCOMPARE(r->cols, 3);
    QCOMPARE(r->toText(), QStringLiteral("(4, 5, 6)"));
    QCOMPARE(r->typeKind(), int(DT_Integer));
    // Row 2, column 3 counted from 1 is cell (2 - 1) * 3 + (3 - 1) = 5 of the flat array, which
    // holds 6.
    QCOMPARE(m->cellAt(2, 3).word(0), 6);

    MMD_Vector *v = integerMatrix(context, 1, 4);
    QCOMPARE(v->elementCount(), 4);
    QCOMPARE(v->element(3).word(0), 3);
    v->setElement(3, UniWord::integer(30));
    QCOMPARE(v->toText(), QStringLiteral("(1, 2, 30, 4)"));
    // The copy has its own cells: writing 10 into it leaves the first cell of v at 1.
    MMD_Vector *copy = v->duplicate();
    copy->setElement(1, UniWord::integer(10));
    QCOMPARE(v->cells[0].word(0), 1);
    QCOMPARE(copy->toText(), QStringLiteral("(10, 2, 30, 4)"));
    // Positions past the engine's cell bound are refused, never allocated.
    QVERIFY_EXCEPTION_THROWN(v->cellAt(2147483647, 2147483647), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(MMD_Vector(&context, DT_Integer, 100000, 100000), CalcError);
}

void TestCalcCollections::rowAssignment()
{
    SymbolTable context;
    MMD_Vector *m = integerMatrix(context, 2, 3);
    UniWord shortRow, fullRow, noObject;
    auto *two = context.adopt(new MMD_Vector(&context, DT_Integer, 1, 2));
    two->cells[0] = UniWord::integer(7);
    two->cells[1] = UniWord::integer(8);
    shortRow.setVector(two);
    // Two cells do not fit a row of three. The assignment is dropped as a whole, with no exception
    // and no partly written row.
    m->setElement(1, shortRow);
    QCOMPARE(m->toText(), QStringLiteral("((1, 2, 3), (4, 5, 6))"));
    // This gives the value the vector kind without a vector behind it; assigning it must leave the
    // matrix alone.
    noObject.reset(DT_Vector);
    m->setElement(1, noObject);
    QCOMPARE(m->toText(), QStringLiteral("((1, 2, 3), (4, 5, 6))"));
    // A column of three cells fills a row of three.
    auto *column = integerMatrix(context, 3, 1);
    // The column starts as 1, 2, 3, the same as the row it will replace. Changing the last cell to
    // 9 makes the assignment visible.
    column->cells[2] = UniWord::integer(9);
    fullRow.setVector(column);
    m->setElement(1, fullRow);
    QCOMPARE(m->toText(), QStringLiteral("((1, 2, 9), (4, 5, 6))"));
    auto *three = integerMatrix(context, 1, 3);
    three->cells[0] = UniWord::integer(-1);
    fullRow.setVector(three);
    m->setElement(2, fullRow);
    QCOMPARE(m->toText(), QStringLiteral("((1, 2, 9), (-1, 2, 3))"));
}

// The language form lists rows, columns and then the cells row by row. In the content form a
// single column is written as a vector, but a single row as a matrix with one row.
void TestCalcCollections::vectorTexts_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("content");
    QTest::newRow("row 1x3") << 1 << 3 << "(1, 2, 3)" << "@table( 1, 3, 1, 2, 3 )"
                             << "<matrix>\n<matrixrow>\n<cn>1</cn>\n<cn>2</cn>\n<cn>3</cn>\n</matrixrow>\n</matrix>\n";
    QTest::newRow("column 3x1") << 3 << 1 << "((1), (2), (3))" << "@table( 3, 1, 1, 2, 3 )"
                                << "<vector>\n<cn>1</cn>\n<cn>2</cn>\n<cn>3</cn>\n</vector>\n";
    QTest::newRow("2x2") << 2 << 2 << "((1, 2), (3, 4))" << "@table( 2, 2, 1, 2, 3, 4 )"
                         << "<matrix>\n<matrixrow>\n<cn>1</cn>\n<cn>2</cn>\n</matrixrow>\n"
                            "<matrixrow>\n<cn>3</cn>\n<cn>4</cn>\n</matrixrow>\n</matrix>\n";
    // An empty vector is still written as a content value.
    QTest::newRow("0x0") << 0 << 0 << "()" << "" << "<vector>\n</vector>\n";
    // With two rows and no columns the plain text still shows each row, while the other two forms
    // are the same as for 0x0.
    QTest::newRow("2x0") << 2 << 0 << "((), ())" << "" << "<vector>\n</vector>\n";
}

void TestCalcCollections::vectorTexts()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QString, content);
    SymbolTable context;
    MMD_Vector *v = integerMatrix(context, rows, cols);
    QCOMPARE(v->toText(), text);
    QCOMPARE(v->toLanguageText(), language);
    QCOMPARE(v->toContentMathML(), content);
    if (!content.isEmpty())
        QVERIFY(isOneElement(content));
    // The type name is the same for every row of the table: it names the kind of the cells but not
    // the dimensions.
    QCOMPARE(v->typeName(), QStringLiteral("vector(integer number)[ unknown dimensions ]"));
}

void TestCalcCollections::vectorEquality()
{
    SymbolTable context;
    UniWord a, b, c, e1, e2;
    a.setVector(integerMatrix(context, 2, 2));
    b.setVector(integerMatrix(context, 2, 2));
    // The same four cells 1 to 4 as in a, but in one row, so only the shape can tell them apart.
    c.setVector(integerMatrix(context, 1, 4));
    QCOMPARE(a.equals(b), 1);
    QCOMPARE(a.equals(c), 0);
    b.asVector()->cells[3] = UniWord::integer(0);
    QCOMPARE(a.equals(b), 0);
    e1.setVector(integerMatrix(context, 0, 0));
    e2.setVector(integerMatrix(context, 0, 0));
    // Two empty vectors are expected to be unequal, whereas setEquals gives 1 for two empty sets.
    QCOMPARE(e1.equals(e2), 0);
    auto *reals = context.adopt(new MMD_Vector(&context, DT_Real, 2, 2));
    UniWord r;
    r.setVector(reals);
    QCOMPARE(r.equals(a), 0);
}

// Objects live until their context ends; destroying a context frees them
// (the leak check of the sanitizer build sees any that stays).
void TestCalcCollections::contextOwnsObjects()
{
    auto *context = new SymbolTable();
    MMD_Set *s = setOf(*context, {1, 2, 3});
    setConcat(context, s, s);
    integerMatrix(*context, 3, 3)->element(2);
    // The four are the set, its union with itself, the matrix and the row made by element(2).
    // Taking a row of a matrix thus adds an object to the context, which stays until the context
    // goes.
    QCOMPARE(context->objectCount(), 4);
    delete context;
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include has to follow
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalcCollections)
#include "tst_calc_collections.moc"
