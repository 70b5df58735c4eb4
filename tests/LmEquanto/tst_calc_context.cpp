// The engine context: its records in order, scopes and value slots, the
// predefined constants, hiding by a second record, record texts, argument
// counts, diagnostics, and the bridges between values and containers.
#include "CalcCatalogue.h"
#include "CalcError.h"
#include "EqDiagnostics.h"
#include "MMD_Collections.h"
#include "MMD_Polynomial.h"
#include "SymbolTable.h"

#include <QtTest>

namespace {

// Returns the index of the new record, which is what entry() takes. Slot and code are not set
// here; assignSlots hands them out later, so a test has to call it before it reads either.
int addVariable(SymbolTable &context, const QString &name, int type)
{
    SymbolEntry e;
    e.name = name;
    e.kind = SK_Variable;
    // The descriptor comes from the types of the same context that takes the record, so both have
    // the same lifetime.
    e.type = context.types.typeFor(type);
    return context.registerSymbol(e);
}

} // namespace

// Each test works on a SymbolTable of its own, so the records one test adds cannot shift the
// indexes or slots another expects.
class TestCalcContext : public QObject
{
    Q_OBJECT

private slots:
    void recordOrder_data();
    void recordOrder();
    void nestedScopeStartsEmpty();
    void valueSlots();
    void constantValues();
    void fullPrecisionConstants();
    void secondRecordHides();
    void entryTexts_data();
    void entryTexts();
    void counts_data();
    void counts();
    void diagnostics();
    void containerBridges();
    void naturalArrays();
    void everythingOwnedIsFreed();
};

// The rows pin the edges of the blocks: keywords from 0 to 8, operators from 9, functions from
// 101, presentation symbols from 155, constants from 193 to 210. One record added to a block moves
// everything behind it; a tenth keyword would push + from 18 to 19.
void TestCalcContext::recordOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::newRow("first keyword") << 0 << "begin" << int(SK_Keyword);
    QTest::newRow("last keyword") << 8 << "rational" << int(SK_Keyword);
    QTest::newRow("first operator") << 9 << "@sadd" << int(SK_Operation);
    QTest::newRow("+ after the set operations") << 18 << "+" << int(SK_Operation);
    QTest::newRow("!= after the logic") << 31 << "!=" << int(SK_Operation);
    QTest::newRow("= after type specification") << 34 << "=" << int(SK_Operation);
    QTest::newRow("conversions 75-80 before 72-74") << 69 << "POLYNOM_INTEGER->RATIONAL_FUN_INTEGER"
                                                     << int(SK_Operation);
    QTest::newRow("last operator") << 100 << "return a value" << int(SK_Operation);
    QTest::newRow("first function") << 101 << "abs" << int(SK_Operation);
    QTest::newRow("last function") << 154 << "eigenvals" << int(SK_Operation);
    QTest::newRow("first presentation symbol") << 155 << "@box_lt" << int(SK_Presentation);
    QTest::newRow("@sup after @forall") << 184 << "@sup" << int(SK_Presentation);
    QTest::newRow("first constant") << 193 << "@set_empty" << int(SK_Variable);
    QTest::newRow("last constant") << 210 << "complex polynom x" << int(SK_Variable);
}

void TestCalcContext::recordOrder()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, kind);
    SymbolTable context;
    // The last constant has index 210, which makes 211 records.
    QCOMPARE(context.entryCount(), 211);
    const SymbolEntry *e = context.entry(index);
    // QVERIFY leaves the function when it fails, so the lines below never read through a null
    // pointer.
    QVERIFY(e);
    QCOMPARE(e->name, name);
    QCOMPARE(e->kind, kind);
    if (kind == SK_Keyword) {
        QCOMPARE(e->type->dataType, int(DT_Keyword));
        QCOMPARE(e->code, 0);
    }
    // One past the end and a negative index both give null, so the -1 that indexOf returns for an
    // unknown name can be passed on to entry() and tested there.
    QVERIFY(!context.entry(211));
    QVERIFY(!context.entry(-1));
}

void TestCalcContext::nestedScopeStartsEmpty()
{
    SymbolTable context;
    SymbolTable *scope = context.newScope();
    QCOMPARE(scope->entryCount(), 0);
    QCOMPARE(scope->isNested, 1);
    // The outer context has a record for +, yet the scope does not find it: indexOf looks only at
    // its own records, and a caller that wants the outer ones has to ask the outer context.
    QCOMPARE(scope->indexOf(QStringLiteral("+")), -1);
    QCOMPARE(context.scopes.count(), 1);
}

// Global slots start at 1 with the constants; program variables continue
// after them; every nested scope numbers its own variables from 1.
void TestCalcContext::valueSlots()
{
    SymbolTable context;
    QCOMPARE(context.entry(context.indexOf(QStringLiteral("@set_empty")))->slot, 1);
    const int x = addVariable(context, QStringLiteral("x"), DT_Real);
    const int y = addVariable(context, QStringLiteral("y"), DT_Integer);
    SymbolTable *inner = context.newScope();
    const int a = addVariable(*inner, QStringLiteral("a"), DT_Real);
    const int b = addVariable(*inner, QStringLiteral("b"), DT_Real);
    SymbolTable *other = context.newScope();
    const int c = addVariable(*other, QStringLiteral("c"), DT_Real);
    // One call on the outer context also numbers the variables of its nested scopes. Global
    // records get the code passed in, nested ones get OP_LocalVariable.
    context.assignSlots(OP_GlobalVariable);
    // The 18 constants, records 193 to 210, take slots 1 to 18, so the first program variable gets
    // 19 and the next one 20.
    QCOMPARE(context.entry(x)->slot, 19);
    QCOMPARE(context.entry(y)->slot, 20);
    QCOMPARE(context.entry(x)->code, int(OP_GlobalVariable));
    QCOMPARE(inner->entry(a)->slot, 1);
    QCOMPARE(inner->entry(b)->slot, 2);
    QCOMPARE(inner->entry(a)->code, int(OP_LocalVariable));
    QCOMPARE(other->entry(c)->slot, 1);
    // The constants keep their slots; a second pass hands out nothing new.
    QCOMPARE(context.entry(context.indexOf(QStringLiteral("p$g")))->slot, 9);
    context.assignSlots(OP_GlobalVariable);
    // Slot 20 was the last one given out, and the second pass left the counter at the next free
    // slot.
    QCOMPARE(context.nextGlobalSlot, 21);
}

void TestCalcContext::constantValues()
{
    SymbolTable context;
    MArray<UniWord> globals(64);
    context.storeConstantValues(globals);
    // Goes from the name to the record index, from there to the slot, and reads the global cell at
    // that slot. The record is used without a null check, so the name must be one the context
    // knows.
    auto value = [&](const char *name) {
        return globals[static_cast<std::size_t>(context.entry(context.indexOf(QLatin1String(name)))->slot)];
    };
    QCOMPARE(value("true").kind(), int(DT_Bool));
    QCOMPARE(value("true").word(0), 1);
    QCOMPARE(value("false").kind(), int(DT_Bool));
    QCOMPARE(value("false").word(0), 0);
    QCOMPARE(value("t").realValue(), 0.0);
    QCOMPARE(value("@imaginaryi").im(), 1.0);
    // Both names give the same number although each has a slot of its own.
    QCOMPARE(value("p$g").realValue(), value("@pi").realValue());
    QCOMPARE(value("@set_empty").kind(), int(DT_Set));
    QCOMPARE(value("@set_empty").asSet()->count(), 0);
    // This compares pointers, not members: the two constants have to be separate set objects.
    QVERIFY(value("@reals").asSet() != value("@integers").asSet());
    // The polynomial constants all stand for x and differ in the kind of their coefficients, which
    // the two lines below check for real and integer.
    QCOMPARE(value("real polynom x").toText(&context), QStringLiteral("x"));
    QCOMPARE(value("real polynom x").asPolynomial()->coefficientKind(), int(DT_Real));
    QCOMPARE(value("integer polynom x").asPolynomial()->coefficientKind(), int(DT_Integer));
    // "?" keeps the empty value the machine gave it.
    QCOMPARE(value("?").kind(), int(DT_None));
    // The constants end at slot 18 and slots count from 1, so with the cell at index 0 the array
    // has 19 cells. The 64 passed to the constructor is not its size.
    QCOMPARE(int(globals.size()), 19);
}

// e and the Euler-Mascheroni constant are held at full double precision.
void TestCalcContext::fullPrecisionConstants()
{
    SymbolTable context;
    MArray<UniWord> globals(64);
    context.storeConstantValues(globals);
    // Seventeen significant digits are enough to tell any two doubles apart, so a constant stored
    // with fewer digits would show up in the texts below.
    context.outputPrecision = 17;
    auto text = [&](const char *name) {
        return globals[static_cast<std::size_t>(context.entry(context.indexOf(QLatin1String(name)))->slot)]
            .toText(&context);
    };
    // The expected digits are those of the nearest double. The exact value of e would round to a
    // final 2 at this length; the double prints a final 1.
    QCOMPARE(text("@exponentiale"), QStringLiteral("2.7182818284590451"));
    QCOMPARE(text("@eulergamma"), QStringLiteral("0.57721566490153287"));
    QCOMPARE(text("@pi"), QStringLiteral("3.1415926535897931"));
}

void TestCalcContext::secondRecordHides()
{
    SymbolTable context;
    const int first = addVariable(context, QStringLiteral("x"), DT_Real);
    // The first x needs its slot before the line below can use it as an index into the globals.
    context.assignSlots(OP_GlobalVariable);
    MArray<UniWord> globals(64);
    globals.at(context.entry(first)->slot) = UniWord::real(2.5);
    const int second = addVariable(context, QStringLiteral("x"), DT_Integer);
    // Registering a name again adds a record and keeps the old one; the lookup by name then gives
    // the newer index.
    QCOMPARE(context.indexOf(QStringLiteral("x")), second);
    // Only the new record gets a slot, 20. The first x keeps 19, so the 2.5 stored there can still
    // be reached through its index.
    context.assignSlots(OP_GlobalVariable);
    QCOMPARE(context.entry(first)->slot, 19);
    QCOMPARE(context.entry(second)->slot, 20);
    QCOMPARE(globals.at(19).realValue(), 2.5);
    QCOMPARE(context.entry(first)->type->dataType, int(DT_Real));
}

void TestCalcContext::entryTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::newRow("real variable") << 214 << 5 << int(DT_Real) << int(VF_LValue | VF_XValue)
                                   << "(214/5), data_type = real number, l-value, x-value";
    // 0x1f sets the five lowest bits, and the text lists five flags in a fixed order.
    QTest::newRow("all flags in order") << 215 << 1 << int(DT_Integer) << 0x1f
                                        << "(215/1), data_type = integer number, l-value, x-value, local-value, "
                                           "returns, dynamic";
    // A type of -1 tells the test to leave the record without a descriptor; the text then stops
    // after the code and slot.
    QTest::newRow("no type") << 0 << 0 << -1 << 0 << "(0/0)";
}

void TestCalcContext::entryTexts()
{
    QFETCH(int, code);
    QFETCH(int, slot);
    QFETCH(int, type);
    QFETCH(int, flags);
    QFETCH(QString, text);
    SymbolTable context(1);
    SymbolEntry e;
    e.code = code;
    e.slot = slot;
    if (type >= 0) {
        e.type = context.types.typeFor(type);
        // The flags belong to the descriptor, not to the record, so every record that shares this
        // descriptor would show them.
        e.type->flags = flags;
    }
    QCOMPARE(context.entryText(&e), text);
    QCOMPARE(context.entryText(nullptr), QString());
}

// A name can have several alternatives with different counts: + takes two arguments as alternative
// 0 and one as alternative 17. A number past the last alternative gives 0 and 0 instead of an
// error.
void TestCalcContext::counts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("alternative");
    QTest::addColumn<int>("arguments");
    QTest::addColumn<int>("results");
    QTest::newRow("+ binary") << "+" << 0 << 2 << 1;
    QTest::newRow("+ unary") << "+" << 17 << 1 << 1;
    QTest::newRow("+ past the alternatives") << "+" << 33 << 0 << 0;
    // No arguments but one result, while a constant has 0 for both. The argument count alone
    // therefore does not show whether a name can be computed.
    QTest::newRow("random") << "random" << 0 << 0 << 1;
    QTest::newRow("polyint") << "polyint" << 0 << 3 << 1;
    QTest::newRow("lsolve with a method") << "lsolve" << 1 << 3 << 1;
    QTest::newRow("a constant") << "@pi" << 0 << 0 << 0;
    QTest::newRow("a keyword") << "begin" << 0 << 0 << 0;
    QTest::newRow("a presentation symbol without computation") << "@box" << 0 << 0 << 0;
}

void TestCalcContext::counts()
{
    QFETCH(QString, name);
    QFETCH(int, alternative);
    QFETCH(int, arguments);
    QFETCH(int, results);
    SymbolTable context;
    const SymbolEntry *e = context.entry(context.indexOf(name));
    QVERIFY(e);
    QCOMPARE(context.argumentCount(e, alternative), arguments);
    QCOMPARE(context.resultCount(e, alternative), results);
}

void TestCalcContext::diagnostics()
{
    SymbolTable context;
    // With no list attached the report is dropped without an error; the count of 1 further down
    // shows that it is not kept for later either.
    context.reportError(QStringLiteral("dropped"), 1, QString(), -1);
    DiagnosticList list;
    context.diagnostics = &list;
    context.sourceName = QStringLiteral("formula");
    context.diagnosticKind = 7;
    // The text is stored with its %1 still in place and the second text beside it, so whoever
    // shows the record has to join them. The source name and the kind come from the context, not
    // from the call.
    context.reportError(QStringLiteral("bad '%1'"), 4, QStringLiteral("x"), -1);
    QCOMPARE(list.count(), 1);
    const DiagnosticRecord &r = list.at(0);
    QCOMPARE(r.text, QStringLiteral("bad '%1'"));
    QCOMPARE(r.sourceName, QStringLiteral("formula"));
    QCOMPARE(r.secondText, QStringLiteral("x"));
    QCOMPARE(r.line, 4);
    QCOMPARE(r.position, -1);
    QCOMPARE(r.kind, 7);
}

void TestCalcContext::containerBridges()
{
    SymbolTable context;
    // The cells become 0.5, 1.5 and so on up to 5.5, row by row, so each position can be told from
    // its value.
    CDSRMMatrix<double> m(2, 3, 0.0);
    for (int i = 0; i < 6; ++i)
        m.at(i) = i + 0.5;
    UniWord v;
    v.setVector(context.fromRealMatrix(m));
    QCOMPARE(v.toText(&context), QStringLiteral("((0.5, 1.5, 2.5), (3.5, 4.5, 5.5))"));
    CDSRMMatrix<double> back;
    // The conversions answer 0 when done and -1 when the value does not fit.
    QCOMPARE(context.toRealMatrix(v, back), 0);
    QCOMPARE(back.rows, 2);
    QCOMPARE(back.columns, 3);
    // Positions in this container count from 0: row 1, column 2 is flat cell 1 * 3 + 2 = 5, which
    // holds 5.5.
    QCOMPARE(back.cell(1, 2), 5.5);
    CDSRMMatrix<CDSRComplex> z;
    QCOMPARE(context.toComplexMatrix(v, z), 0);
    QCOMPARE(z.cell(0, 1), CDSRComplex(1.5, 0));
    QCOMPARE(context.fromComplexMatrix(z)->typeKind(), int(DT_Complex));
    CDSRArray<double> flat;
    // The matrix is flattened, so two rows of three give six numbers and the shape is lost.
    QCOMPARE(context.toRealVector(v, flat), 0);
    QCOMPARE(flat.count(), 6);

    CDSRArray<CDSRComplex> roots;
    roots.append(CDSRComplex(1, -1));
    MMD_Vector *row = context.fromComplexArray(roots);
    QCOMPARE(row->rows, 1);
    QCOMPARE(row->cols, 1);
    // An empty container still gives a vector object, one without cells, and not a null pointer.
    QCOMPARE(context.fromRealVector(CDSRArray<double>())->rows, 0);
    QCOMPARE(context.fromRealMatrix(CDSRMMatrix<double>())->cols, 0);

    UniWord none;
    CDSRMMatrix<double> untouched(1, 1, 9.0);
    // A value that holds no vector is refused before the target is touched: the 9.0 is still there
    // afterwards.
    QCOMPARE(context.toRealMatrix(none, untouched), -1);
    QCOMPARE(untouched.cell(0, 0), 9.0);
    CDSRMMatrix<CDSRInteger> ints;
    UniWord iv;
    iv.setVector(context.adopt(new MMD_Vector(&context, DT_Integer, 1, 2)));
    iv.asVector()->cells[1] = UniWord::integer(-4);
    QCOMPARE(context.toIntegerMatrix(iv, ints), 0);
    QCOMPARE(ints.cell(0, 1), -4);

    // Coefficients run from the highest power down: 2, 0, -1 is 2*x^2-1, and the zero term is not
    // written. The list read back has to contain that zero again, or the powers would shift.
    CDSRArray<double> coefficients;
    coefficients.append(2);
    coefficients.append(0);
    coefficients.append(-1);
    UniWord p;
    p.setPolynomial(context.makeRealPolynomial(coefficients));
    QCOMPARE(p.toText(&context), QStringLiteral("2*x^2-1"));
    CDSRArray<double> list;
    QCOMPARE(context.polynomialToRealList(p, list), 0);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    QCOMPARE(QVector<double>(list.begin(), list.end()), (QVector<double>{2, 0, -1}));
    QCOMPARE(context.polynomialToRealList(none, list), -1);
}

void TestCalcContext::naturalArrays()
{
    SymbolTable context;
    CDSRArray<CDSRNatural> n;
    n.append(3);
    n.append(5);
    UniWord v;
    v.setVector(context.fromNaturalArray(n));
    QCOMPARE(v.asVector()->typeKind(), int(DT_Natural));
    CDSRArray<CDSRNatural> back;
    QCOMPARE(context.toNaturalArray(v, back), 0);
    QCOMPARE(back.count(), 2);
    QCOMPARE(back[1], 5u);
    v.asVector()->cells[0] = UniWord::natural(0);
    // A zero among naturals is an error and throws, while a vector of another kind, as with the
    // reals below, only gives -1. Callers have to handle both ways of failing.
    QVERIFY_EXCEPTION_THROWN(context.toNaturalArray(v, back), CalcError);
    UniWord reals;
    reals.setVector(context.fromRealVector(CDSRArray<double>(2, 1.0)));
    QCOMPARE(context.toNaturalArray(reals, back), -1);
    CDSRArray<CDSRNatural> tooLarge;
    // 3000000000 is above 2147483647, the largest 32-bit signed integer, so it is refused and not
    // wrapped to a negative number.
    tooLarge.append(3000000000u);
    QVERIFY_EXCEPTION_THROWN(context.fromNaturalArray(tooLarge), CalcError);
}

// A context frees its scopes, objects, descriptors and records, also when
// the work in it ended with an error (the leak check of the sanitizer build
// watches this).
void TestCalcContext::everythingOwnedIsFreed()
{
    auto *context = new SymbolTable();
    SymbolTable *scope = context->newScope();
    // A scope inside a scope: deleting the outermost context has to reach it through the one
    // between.
    scope->newScope();
    addVariable(*scope, QStringLiteral("a"), DT_Real);
    MArray<UniWord> globals(64);
    context->storeConstantValues(globals);
    try {
        // Slot 16 is read as a polynomial, so this line depends on the order of the constants;
        // another constant ahead of it would shift the slot.
        MMD_Polynomial *x = globals.at(16).asPolynomial();
        polynomialPower(x, 501);
    } catch (const CalcError &) {
    }
    scope->adopt(new MMD_Set(scope));
    // Only a lower bound, so the test does not depend on how many objects the power leaves behind.
    QVERIFY(context->objectCount() > 6);
    delete context;
}

QTEST_GUILESS_MAIN(TestCalcContext)
#include "tst_calc_context.moc"
