// The operation catalogue of the calculation language: names, classes,
// built-in signatures with their alternatives in order, presentation
// symbols, constants, conversions and the type of "?".
#include "CalcCatalogue.h"
#include "SymbolTable.h"

#include <QtTest>

namespace {

// Flattens an entry's type into comparable text: a plain function type gives one string, a
// composition gives one string per member in stored order. A missing entry, a missing type or a
// type of another sort gives an empty list, so a wrong name shows up as a failed list comparison
// instead of a null access.
QStringList alternativeTexts(const SymbolEntry *e)
{
    QStringList out;
    if (!e || !e->type)
        return out;
    // An operation with a single signature holds the function type directly, without a composition
    // around it, so this case is taken before the cast. "@table" is such an entry and yields a
    // list of one text.
    if (e->type->dataType == DT_Function) {
        out << e->type->text();
        return out;
    }
    const auto *c = dynamic_cast<const CDsrDataType_Composition *>(e->type);
    // The test of c sits in the loop condition because the cast gives null for a type that is
    // neither a function nor a composition; the loop then ends before its first step.
    for (int i = 0; c && i < c->componentCount(); ++i)
        out << c->member(i)->text();
    return out;
}

// Returns -1 for a missing entry or type, which keeps that case apart from a type that reports 0
// components.
int alternativeCount(const SymbolEntry *e)
{
    return e && e->type ? e->type->componentCount() : -1;
}

// Builds the exact text expected from a function type's text(). For example fn(nat + ", " + nat,
// rat) gives "function : (natural number, natural number) -> rational number". Parameters are
// joined by the caller with a comma and one blank; other spacing would make the comparisons fail.
QString fn(const QString &params, const QString &result)
{
    return QStringLiteral("function : (%1) -> %2").arg(params, result);
}

// These spellings must match the type texts letter for letter, since signatures are compared as
// strings. The helpers below wrap them, so poly(integer) becomes "polynomial(integer number)".
const QString nat = QStringLiteral("natural number");
const QString integer = QStringLiteral("integer number");
const QString rat = QStringLiteral("rational number");
const QString real = QStringLiteral("real number");
const QString cplx = QStringLiteral("complex number");
const QString gstr = QStringLiteral("group QString");

QString poly(const QString &e)
{
    return QStringLiteral("polynomial(%1)").arg(e);
}
QString ratf(const QString &e)
{
    return QStringLiteral("rational function(%1)").arg(e);
}
// The suffix about dimensions is part of the text of a vector type with a known element kind. The
// result of "@table" is written without this helper because its text is the bare word "vector".
QString vec(const QString &e)
{
    return QStringLiteral("vector(%1)[ unknown dimensions ]").arg(e);
}

} // namespace

// Checks the built-in catalogue through one symbol table that is created before the first test and
// shared by the tests that look up names. These tests only read it; registering a symbol in one of
// them could disturb the fixed positions and slot numbers that constantsAndLookups() expects. Qt
// Test pairs a slot with the slot of the same name plus "_data" and runs the test once for each
// row.
class TestCalcCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void names_data();
    void names();
    void classes_data();
    void classes();
    void alternativeCounts_data();
    void alternativeCounts();
    void divisionAlternatives();
    void powerAlternatives();
    void flaggedParameters();
    void presentationSymbols_data();
    void presentationSymbols();
    void absoluteValueForms();
    void constantsAndLookups();
    void conversions_data();
    void conversions();
    void basicConversions_data();
    void basicConversions();
    void unknownType_data();
    void unknownType();

private:
    // Null until initTestCase() has run, and owned by this class through a plain pointer that
    // cleanupTestCase() deletes.
    SymbolTable *m_context = nullptr;
    // Goes from name to index to entry. An unregistered name ends in a null pointer, which
    // constantsAndLookups() uses to prove absence, so a test must check the result before using it
    // unless the name is certain to exist.
    const SymbolEntry *named(const QString &name) const { return m_context->entry(m_context->indexOf(name)); }
};

// Qt Test calls this before the first test. Nothing is registered afterwards, so the entries the
// tests find come from the constructor alone.
void TestCalcCatalogue::initTestCase()
{
    m_context = new SymbolTable();
}

void TestCalcCatalogue::cleanupTestCase()
{
    delete m_context;
}

// A number without a name comes back as its own decimal text. Operation 220 still has a name,
// while 221 and -1 yield "221" and "-1".
void TestCalcCatalogue::names_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "no operation";
    QTest::newRow("12") << 12 << "l-value []";
    QTest::newRow("49") << 49 << "REAL->COMPLEX";
    QTest::newRow("93") << 93 << "REAL->COMPLEX_VECTOR";
    QTest::newRow("148") << 148 << "eigenvec";
    QTest::newRow("178") << 178 << "@in";
    QTest::newRow("207") << 207 << "p$g";
    QTest::newRow("213") << 213 << "?";
    QTest::newRow("220") << 220 << "user call (rational fun)";
    QTest::newRow("221") << 221 << "221";
    QTest::newRow("-1") << -1 << "-1";
}

void TestCalcCatalogue::names()
{
    QFETCH(int, op);
    QFETCH(QString, name);
    QCOMPARE(operationName(op), name);
}

// Each pair is an operation number and its expected class. Many pairs sit on either side of a
// change, such as 12 with class 4 and 13 with class 0, or 93 with class 1 and 94 with class 0. The
// numbers 300 and -5 show that values far outside the catalogue fall back to class 0.
void TestCalcCatalogue::classes_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("operationClass");
    const QList<QPair<int, int>> rows = {{16, 2},  {17, 4},  {148, 0}, {300, 0}, {-5, 0},  {0, 1},   {10, 1},
                                         {11, 4},  {12, 4},  {13, 0},  {14, 1},  {15, 1},  {18, 0},  {27, 0},
                                         {28, 1},  {35, 1},  {36, 0},  {38, 1},  {93, 1},  {94, 0},  {159, 4},
                                         {160, 4}, {164, 2}, {167, 1}, {189, 4}, {196, 0}, {197, 1}, {220, 1}};
    // addRow formats the row's tag like printf, so the pair {16, 2} becomes a row tagged "16" and
    // a failure names the operation number.
    for (const auto &r : rows)
        QTest::addRow("%d", r.first) << r.first << r.second;
}

void TestCalcCatalogue::classes()
{
    QFETCH(int, op);
    QFETCH(int, operationClass);
    // The leading :: is needed because QFETCH has just declared a local int of the same name,
    // which hides the function.
    QCOMPARE(::operationClass(op), operationClass);
}

// The name column is what gets looked up; the tag may carry a remark. Rows marked "one function"
// are entries whose type is a function itself, and these must count as 1 just like a composition
// with one member. Adding or removing a signature means changing the number here as well as any
// exact list below.
void TestCalcCatalogue::alternativeCounts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::newRow("+") << "+" << 33;
    QTest::newRow("*") << "*" << 33;
    QTest::newRow("/") << "/" << 19;
    QTest::newRow("-") << "-" << 29;
    QTest::newRow("^") << "^" << 23;
    QTest::newRow("[]") << "[]" << 10;
    QTest::newRow("()") << "()" << 22;
    QTest::newRow("@in") << "@in" << 22;
    QTest::newRow("==") << "==" << 19;
    QTest::newRow("!=") << "!=" << 19;
    QTest::newRow("=") << "=" << 21;
    QTest::newRow("return a value") << "return a value" << 22;
    QTest::newRow("equation =") << "equation =" << 11;
    QTest::newRow("equation <") << "equation <" << 10;
    QTest::newRow("<") << "<" << 4;
    QTest::newRow("%") << "%" << 3;
    QTest::newRow("abs") << "abs" << 8;
    QTest::newRow("sin") << "sin" << 2;
    QTest::newRow("pow") << "pow" << 3;
    QTest::newRow("det") << "det" << 3;
    QTest::newRow("@sadd (one function)") << "@sadd" << 1;
    QTest::newRow("{} (one function)") << "{}" << 1;
    QTest::newRow("random (one function)") << "random" << 1;
    QTest::newRow("NATURAL->REAL") << "NATURAL->REAL" << 1;
}

void TestCalcCatalogue::alternativeCounts()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    const SymbolEntry *e = named(name);
    // QVERIFY leaves the test on failure. alternativeCount() would cope with null, but reading
    // e->kind afterwards would not.
    QVERIFY(e);
    QCOMPARE(alternativeCount(e), count);
    QCOMPARE(e->kind, int(SK_Operation));
}

// The alternatives of "/" in their fixed order (the order is part of the
// compiled program).
void TestCalcCatalogue::divisionAlternatives()
{
    // Result kinds do not simply follow the operands. Two naturals or two integers divide to a
    // rational, a polynomial with integer coefficients divided by an integer gets real
    // coefficients, and a vector of naturals divided by a natural becomes a vector of rationals.
    // The 19 lines are 5 scalar, 3 polynomial by scalar, 3 polynomial by polynomial, 3 rational
    // function and 5 vector cases.
    const QStringList expected = {
        fn(nat + ", " + nat, rat),
        fn(integer + ", " + integer, rat),
        fn(rat + ", " + rat, rat),
        fn(real + ", " + real, real),
        fn(cplx + ", " + cplx, cplx),
        fn(poly(integer) + ", " + integer, poly(real)),
        fn(poly(real) + ", " + real, poly(real)),
        fn(poly(cplx) + ", " + cplx, poly(cplx)),
        fn(poly(integer) + ", " + poly(integer), ratf(integer)),
        fn(poly(real) + ", " + poly(real), ratf(real)),
        fn(poly(cplx) + ", " + poly(cplx), ratf(cplx)),
        fn(ratf(integer) + ", " + ratf(integer), ratf(integer)),
        fn(ratf(real) + ", " + ratf(real), ratf(real)),
        fn(ratf(cplx) + ", " + ratf(cplx), ratf(cplx)),
        fn(vec(nat) + ", " + nat, vec(rat)),
        fn(vec(integer) + ", " + integer, vec(rat)),
        fn(vec(rat) + ", " + rat, vec(rat)),
        fn(vec(real) + ", " + real, vec(real)),
        fn(vec(cplx) + ", " + cplx, vec(cplx))};
    // Comparing whole lists checks the length and the place of each text, so swapping two
    // alternatives fails even though the count stays 19.
    QCOMPARE(alternativeTexts(named("/")), expected);
}

// Compares "^" completely, then probes "*", "+", "-" and "[]" at chosen places, mostly where one
// group of signatures gives way to the next.
void TestCalcCatalogue::powerAlternatives()
{
    // Six signatures with a natural exponent come first, then five with a real one, then complex
    // to complex, and last the polynomial, rational function and vector cases with an integer
    // exponent, 23 in total. A natural raised to a natural stays natural, whereas a vector of
    // naturals raised to an integer becomes a vector of integers.
    const QStringList expected = {
        fn(nat + ", " + nat, nat),
        fn(integer + ", " + nat, integer),
        fn(rat + ", " + nat, rat),
        fn(real + ", " + nat, real),
        fn(cplx + ", " + nat, cplx),
        fn(gstr + ", " + nat, gstr),
        fn(nat + ", " + real, real),
        fn(integer + ", " + real, real),
        fn(rat + ", " + real, real),
        fn(real + ", " + real, real),
        fn(cplx + ", " + real, cplx),
        fn(cplx + ", " + cplx, cplx),
        fn(poly(integer) + ", " + integer, poly(integer)),
        fn(poly(real) + ", " + integer, poly(real)),
        fn(poly(cplx) + ", " + integer, poly(cplx)),
        fn(ratf(integer) + ", " + integer, ratf(integer)),
        fn(ratf(real) + ", " + integer, ratf(real)),
        fn(ratf(cplx) + ", " + integer, ratf(cplx)),
        fn(vec(nat) + ", " + integer, vec(integer)),
        fn(vec(integer) + ", " + integer, vec(integer)),
        fn(vec(rat) + ", " + integer, vec(rat)),
        fn(vec(real) + ", " + integer, vec(real)),
        fn(vec(cplx) + ", " + integer, vec(cplx))};
    QCOMPARE(alternativeTexts(named("^")), expected);
    // "*": after the 16 same-kind products, group strings, the scalar
    // products, vector times scalar, scalar times vector and sets.
    const QStringList times = alternativeTexts(named("*"));
    // value() gives an empty string for an index past the end, so a list that is too short fails
    // the comparison instead of stopping the program. The probes at 17, 22 and 27 lie five apart,
    // one place for each of the five element kinds, and 32 is the last of 33.
    QCOMPARE(times.value(16), fn(gstr + ", " + gstr, gstr));
    QCOMPARE(times.value(17), fn(vec(nat) + ", " + vec(nat), nat));
    QCOMPARE(times.value(22), fn(vec(nat) + ", " + nat, vec(nat)));
    QCOMPARE(times.value(27), fn(nat + ", " + vec(nat), vec(nat)));
    QCOMPARE(times.value(32), fn("abstract set, abstract set", "abstract set"));
    const QStringList plus = alternativeTexts(named("+"));
    // Place 16, which holds group strings in "*", holds QString joining here. Place 17 has a
    // single parameter, so the unary plus shares the entry with the binary one.
    QCOMPARE(plus.value(16), fn("QString, QString", "QString"));
    QCOMPARE(plus.value(17), fn(nat, nat));
    const QStringList minus = alternativeTexts(named("-"));
    // The list opens with integers, not naturals, since the difference of two naturals may be
    // negative. Place 14 is the unary minus and place 28 the last of the 29 alternatives.
    QCOMPARE(minus.value(0), fn(integer + ", " + integer, integer));
    QCOMPARE(minus.value(14), fn(integer, integer));
    QCOMPARE(minus.value(28), fn("abstract set, abstract set", "abstract set"));
    const QStringList index = alternativeTexts(named("[]"));
    // Places 4 and 5 mark the border between two groups. Indexing a complex vector at place 4
    // gives an element, while place 5 starts again with naturals and gives a vector as the result.
    QCOMPARE(index.value(4), fn(vec(cplx) + ", " + integer, cplx));
    QCOMPARE(index.value(5), fn(vec(nat) + ", " + integer, vec(nat)));
}

// Looks at the type descriptors themselves, because flags, nesting and the identity of objects
// need more than a comparison of signature texts.
void TestCalcCatalogue::flaggedParameters()
{
    // Only this outer cast is checked at run time. The static casts in the loop rely on each
    // member of "=" being a function whose parameters form a composition of at least two members.
    const auto *assign = dynamic_cast<const CDsrDataType_Composition *>(named("=")->type);
    QVERIFY(assign);
    for (int i = 0; i < assign->componentCount(); ++i) {
        const auto *f = static_cast<const CDsrDataType_Function *>(assign->member(i));
        const auto *params = static_cast<const CDsrDataType_Composition *>(f->argType);
        // Only the left operand of "=" is marked as an l-value. The comparisons are for equality,
        // so an additional flag on either side would fail too.
        QCOMPARE(params->member(0)->flags, int(VF_LValue));
        QCOMPARE(params->member(1)->flags, 0);
    }
    // The element list of "{}" is one composition holding "ignore".
    const auto *set = static_cast<const CDsrDataType_Function *>(named("{}")->type);
    const auto *params = static_cast<const CDsrDataType_Composition *>(set->argType);
    QCOMPARE(params->componentCount(), 1);
    QCOMPARE(params->member(0)->dataType, int(DT_Composition));
    QCOMPARE(params->member(0)->componentCount(), 1);
    QCOMPARE(static_cast<const CDsrDataType_Composition *>(params->member(0))->member(0)->dataType, int(DT_Ignore));
    QCOMPARE(set->resultType->dataType, int(DT_Set));
    // Every alternative has its own descriptors.
    const auto *plus = dynamic_cast<const CDsrDataType_Composition *>(named("+")->type);
    // Compares addresses, not contents. With a shared descriptor, a flag set for one alternative
    // would also appear in the other.
    QVERIFY(plus->member(0) != plus->member(1));
}

// The code column ties a presentation symbol to an operation number, and several symbols may share
// one: "@fraction" and "@diagonal_fraction" both carry 17 with 19 alternatives, the count that "/"
// has. A 0 in the last column does not mean an empty composition but a symbol whose type is
// DT_Unknown.
void TestCalcCatalogue::presentationSymbols_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("alternatives");
    QTest::newRow("@abs") << "@abs" << 94 << 5;
    QTest::newRow("@floor") << "@floor" << 127 << 1;
    QTest::newRow("@ceil") << "@ceil" << 126 << 1;
    QTest::newRow("@fraction") << "@fraction" << 17 << 19;
    QTest::newRow("@diagonal_fraction") << "@diagonal_fraction" << 17 << 19;
    QTest::newRow("@sqrt") << "@sqrt" << 113 << 2;
    QTest::newRow("@root") << "@root" << 122 << 3;
    QTest::newRow("@times") << "@times" << 16 << 33;
    QTest::newRow("@minus") << "@minus" << 15 << 29;
    QTest::newRow("@sup") << "@sup" << 19 << 23;
    QTest::newRow("@sub") << "@sub" << 11 << 10;
    QTest::newRow("@table") << "@table" << 194 << 1;
    QTest::newRow("@transpose") << "@transpose" << 195 << 5;
    QTest::newRow("@prime") << "@prime" << 196 << 10;
    QTest::newRow("@box") << "@box" << 153 << 0;
    QTest::newRow("@forall") << "@forall" << 177 << 0;
    QTest::newRow("@underover") << "@underover" << 193 << 0;
}

void TestCalcCatalogue::presentationSymbols()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(int, alternatives);
    const SymbolEntry *e = named(name);
    QVERIFY(e);
    QCOMPARE(e->kind, int(SK_Presentation));
    QCOMPARE(e->code, code);
    // Zero selects a check of the type itself, so no component count is asked of an unknown type.
    if (alternatives == 0)
        QCOMPARE(e->type->dataType, int(DT_Unknown));
    else
        QCOMPARE(alternativeCount(e), alternatives);
}

void TestCalcCatalogue::absoluteValueForms()
{
    // "@abs" takes a complex number (with a real result) but no matrix;
    // "abs" takes both.
    const QStringList presentation = alternativeTexts(named("@abs"));
    const QStringList function = alternativeTexts(named("abs"));
    QVERIFY(presentation.contains(fn(cplx, real)));
    QVERIFY(function.contains(fn(cplx, real)));
    // The texts are joined first because contains() on a list looks for a whole entry, while on a
    // string it finds the word anywhere inside a signature.
    QVERIFY(!presentation.join(QLatin1Char('|')).contains(QStringLiteral("vector")));
    QVERIFY(function.contains(fn(vec(real), real)));
    // The first five of the eight signatures of "abs" must equal the complete list of "@abs", in
    // the same order; the remaining ones may then cover matrices.
    QCOMPARE(function.mid(0, 5), presentation);
    QCOMPARE(alternativeTexts(named("@table")), QStringList{fn(integer + ", " + integer, "vector")});
    // "@prime" mixes signatures of different length: place 2 takes one real, and place 8 takes a
    // real vector together with an integer and yields one real.
    QCOMPARE(alternativeTexts(named("@prime")).value(2), fn(real, real));
    QCOMPARE(alternativeTexts(named("@prime")).value(8), fn(vec(real) + ", " + integer, real));
}

void TestCalcCatalogue::constantsAndLookups()
{
    // Both constants carry the same constantId, 206, so only their slots, 9 and 8, tell them
    // apart.
    const SymbolEntry *pg = named("p$g");
    const SymbolEntry *pi = named("@pi");
    QCOMPARE(pg->kind, int(SK_Variable));
    QCOMPARE(pg->constantId, 206);
    QCOMPARE(pg->slot, 9);
    QCOMPARE(pi->constantId, 206);
    QCOMPARE(pi->slot, 8);
    QCOMPARE(pg->code, int(OP_GlobalVariable));
    QCOMPARE(named("@sadd")->code, 1);
    // Fixes the position in the table, not just the presence of the name. A symbol registered
    // ahead of "@sadd" would move it away from 9.
    QCOMPARE(m_context->indexOf(QStringLiteral("@sadd")), 9);
    // Having an operation name does not imply having a symbol. Operations 12 and 148 are named
    // "l-value []" and "eigenvec" in names_data(), yet neither can be looked up here.
    QVERIFY(!named("user call"));
    QVERIFY(!named("l-value []"));
    QVERIFY(!named("eigenvec"));
    // The unknown is typed as real and carries exactly two flags, l-value and x-value; the
    // equality test rejects a third one.
    const SymbolEntry *unknown = named("?");
    QCOMPARE(unknown->slot, 15);
    QCOMPARE(unknown->type->dataType, int(DT_Real));
    QCOMPARE(unknown->type->flags, int(VF_LValue | VF_XValue));
    QCOMPARE(named("@integers")->type->text(), QStringLiteral("abstract set(integer number)"));
    QCOMPARE(named("complex polynom x")->slot, 18);
    QCOMPARE(named("complex polynom x")->type->text(), poly(cplx));
    QCOMPARE(named("true")->type->dataType, int(DT_Bool));
    // One above slot 18 of "complex polynom x". A further built-in that takes a global slot would
    // change this number.
    QCOMPARE(m_context->nextGlobalSlot, 19);
}

// Mind the order: the target column comes before the source, while the tags read from source to
// target. make() packs an outer kind and an element kind into one int, and a plain kind stands for
// itself. The expected value 0 means that there is no conversion operation, which covers both
// impossible conversions and identical types.
void TestCalcCatalogue::conversions_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("op");
    using namespace CalcTypeCode;
    const int pReal = make(DT_Polynomial, DT_Real), pInt = make(DT_Polynomial, DT_Integer);
    QTest::newRow("nat -> poly(real)") << pReal << int(DT_Natural) << 51;
    // A rational has no conversion to a polynomial with integer coefficients, whereas a natural
    // fits into real coefficients and gets operation 51.
    QTest::newRow("rat -> poly(int)") << pInt << int(DT_Rational) << 0;
    QTest::newRow("cplx -> real") << int(DT_Real) << int(DT_Complex) << 0;
    QTest::newRow("vec(real) -> vec(cplx)") << make(DT_Vector, DT_Complex) << make(DT_Vector, DT_Real) << 93;
    QTest::newRow("vec(cplx) -> vec(real)") << make(DT_Vector, DT_Real) << make(DT_Vector, DT_Complex) << 0;
    QTest::newRow("nat -> int") << int(DT_Integer) << int(DT_Natural) << 38;
    QTest::newRow("int -> bits") << int(DT_Bits) << int(DT_Integer) << 43;
    QTest::newRow("int -> ratfun(cplx)") << make(DT_RationalFun, DT_Complex) << int(DT_Integer) << 61;
    QTest::newRow("poly(int) -> ratfun(real)") << make(DT_RationalFun, DT_Real) << pInt << 76;
    QTest::newRow("poly(int) -> poly(real)") << pReal << pInt << 72;
    QTest::newRow("ratfun(int) -> ratfun(cplx)") << make(DT_RationalFun, DT_Complex) << make(DT_RationalFun, DT_Integer)
                                                 << 82;
    QTest::newRow("vec(nat) -> vec(rat)") << make(DT_Vector, DT_Rational) << make(DT_Vector, DT_Natural) << 85;
    // This row and the next have a source without an element kind. Agreement of the outer kind
    // alone is not enough to find an operation, so both give 0.
    QTest::newRow("set -> set(int)") << make(DT_Set, DT_Integer) << int(DT_Set) << 0;
    QTest::newRow("poly -> poly(real)") << pReal << int(DT_Polynomial) << 0;
    QTest::newRow("int -> nat") << int(DT_Natural) << int(DT_Integer) << 0;
    QTest::newRow("int -> int") << int(DT_Integer) << int(DT_Integer) << 0;
}

void TestCalcCatalogue::conversions()
{
    QFETCH(int, target);
    QFETCH(int, source);
    QFETCH(int, op);
    // Each row runs the test function anew and so gets a fresh type table; no row depends on types
    // created by an earlier one.
    TypeTable types;
    QCOMPARE(conversionOperation(typeFromCode(types, target), typeFromCode(types, source)), op);
    // A null target must give 0 for each source in the rows.
    QCOMPARE(conversionOperation(nullptr, typeFromCode(types, source)), 0);
}

// These numbers are for kinds without an element kind. A natural to a bare polynomial is 50, while
// conversions_data() expects 51 for real coefficients; an integer to a bare rational function is
// 59, against 61 for complex ones. The gaps between neighbouring numbers are 3 for natural and
// integer sources, 2 for rational and real, and 1 for complex.
void TestCalcCatalogue::basicConversions_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("op");
    QTest::newRow("nat -> poly") << int(DT_Polynomial) << int(DT_Natural) << 50;
    QTest::newRow("nat -> ratfun") << int(DT_RationalFun) << int(DT_Natural) << 53;
    QTest::newRow("int -> poly") << int(DT_Polynomial) << int(DT_Integer) << 56;
    QTest::newRow("int -> ratfun") << int(DT_RationalFun) << int(DT_Integer) << 59;
    QTest::newRow("rat -> poly") << int(DT_Polynomial) << int(DT_Rational) << 62;
    QTest::newRow("rat -> ratfun") << int(DT_RationalFun) << int(DT_Rational) << 64;
    QTest::newRow("real -> poly") << int(DT_Polynomial) << int(DT_Real) << 66;
    QTest::newRow("real -> ratfun") << int(DT_RationalFun) << int(DT_Real) << 68;
    QTest::newRow("cplx -> poly") << int(DT_Polynomial) << int(DT_Complex) << 70;
    QTest::newRow("cplx -> ratfun") << int(DT_RationalFun) << int(DT_Complex) << 71;
    QTest::newRow("nat -> real") << int(DT_Real) << int(DT_Natural) << 41;
    QTest::newRow("rat -> cplx") << int(DT_Complex) << int(DT_Rational) << 48;
    QTest::newRow("nat -> vector") << int(DT_Vector) << int(DT_Natural) << 0;
    // Without element kinds this pair gives 0, although conversions_data() expects 76 for an
    // integer polynomial turned into a real rational function.
    QTest::newRow("poly -> ratfun") << int(DT_RationalFun) << int(DT_Polynomial) << 0;
    QTest::newRow("real -> int") << int(DT_Integer) << int(DT_Real) << 0;
}

void TestCalcCatalogue::basicConversions()
{
    QFETCH(int, target);
    QFETCH(int, source);
    QFETCH(int, op);
    QCOMPARE(basicConversionOperation(target, source), op);
}

// The result depends on both numbers. Group 11 gives 8 with code 3111 but 11 with 3113, and group
// 14 gives 21 with code -1 but 8 with code 7. The rows with -1 show that the group alone can also
// decide, from 3 for group 0 to 11 for group 40.
void TestCalcCatalogue::unknownType_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    QTest::newRow("10, 2011") << 10 << 2011 << 8;
    QTest::newRow("11, 3113") << 11 << 3113 << 11;
    QTest::newRow("0, -1") << 0 << -1 << 3;
    QTest::newRow("14, -1") << 14 << -1 << 21;
    QTest::newRow("23, -1") << 23 << -1 << 8;
    QTest::newRow("11, -1") << 11 << -1 << 11;
    QTest::newRow("10, 201") << 10 << 201 << 7;
    QTest::newRow("10, 203") << 10 << 203 << 10;
    QTest::newRow("10, 205") << 10 << 205 << 12;
    QTest::newRow("10, 999") << 10 << 999 << 11;
    QTest::newRow("11, 3111") << 11 << 3111 << 8;
    QTest::newRow("11, 3121") << 11 << 3121 << 11;
    QTest::newRow("5, 1") << 5 << 1 << 8;
    QTest::newRow("14, 7") << 14 << 7 << 8;
    QTest::newRow("12, 7") << 12 << 7 << 11;
    QTest::newRow("40, -1") << 40 << -1 << 11;
}

void TestCalcCatalogue::unknownType()
{
    QFETCH(int, group);
    QFETCH(int, code);
    QFETCH(int, type);
    QCOMPARE(unknownVariableType(group, code), type);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalcCatalogue)
#include "tst_calc_catalogue.moc"
