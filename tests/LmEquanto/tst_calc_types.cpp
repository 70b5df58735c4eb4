// Data types of the calculation language: descriptors, equality, text and
// the type table.
#include "CalcDataTypes.h"

#include <QtTest>

#include <functional>

namespace {

typedef std::function<CDsrDataType_Node *(TypeTable &)> TypeMaker;

CDsrDataType_Node *plain(TypeTable &t, int n)
{
    return t.add(new CDsrDataType_Node(n));
}

CDsrDataType_Node *vec(TypeTable &t, int element, int rows = -1, int columns = -1)
{
    return t.add(new CDsrDataType_Vector(element < 0 ? nullptr : plain(t, element), rows, columns));
}

CDsrDataType_Node *composition(TypeTable &t, std::initializer_list<int> members)
{
    auto *c = new CDsrDataType_Composition();
    for (int m : members)
        c->add(m < 0 ? nullptr : plain(t, m));
    return t.add(c);
}

} // namespace

Q_DECLARE_METATYPE(TypeMaker)

class TestCalcTypes : public QObject
{
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void texts_data();
    void texts();
    void plainConstructorRefusesStructuredNumbers();
    void tableSharesOnlyError();
    void internAndClone();
    void vectorDimensions();
};

void TestCalcTypes::equality_data()
{
    QTest::addColumn<TypeMaker>("left");
    QTest::addColumn<TypeMaker>("right");
    QTest::addColumn<bool>("equal");
    auto p = [](int n) { return TypeMaker([n](TypeTable &t) { return plain(t, n); }); };
    QTest::newRow("ignore, error") << p(DT_Ignore) << p(DT_Error) << true;
    QTest::newRow("error, ignore") << p(DT_Error) << p(DT_Ignore) << true;
    QTest::newRow("ignore, vector") << p(DT_Ignore) << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 2, 2); })
                                    << true;
    QTest::newRow("error, error") << p(DT_Error) << p(DT_Error) << false;
    QTest::newRow("unknown, unknown") << p(DT_Unknown) << p(DT_Unknown) << false;
    QTest::newRow("none, none") << p(DT_None) << p(DT_None) << false;
    QTest::newRow("real, real") << p(DT_Real) << p(DT_Real) << true;
    QTest::newRow("real, integer") << p(DT_Real) << p(DT_Integer) << false;
    QTest::newRow("internal 0, internal 6") << p(DT_Internal) << p(DT_ElementOfFirst) << false;
    QTest::newRow("composition with one ignore")
        << TypeMaker([](TypeTable &t) { return composition(t, {DT_Ignore}); })
        << TypeMaker([](TypeTable &t) { return composition(t, {DT_Real, DT_Integer, DT_String}); }) << true;
    QTest::newRow("composition counts differ")
        << TypeMaker([](TypeTable &t) { return composition(t, {DT_Real}); })
        << TypeMaker([](TypeTable &t) { return composition(t, {DT_Real, DT_Real}); }) << false;
    QTest::newRow("composition null member")
        << TypeMaker([](TypeTable &t) { return composition(t, {DT_Real, -1}); })
        << TypeMaker([](TypeTable &t) { return composition(t, {DT_Real, DT_Real}); }) << false;
    QTest::newRow("composition both null")
        << TypeMaker([](TypeTable &t) { return composition(t, {-1, DT_Real}); })
        << TypeMaker([](TypeTable &t) { return composition(t, {-1, DT_Real}); }) << true;
    QTest::newRow("sets of different elements")
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_Set(plain(t, DT_Integer))); })
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_Set(plain(t, DT_Real))); }) << true;
    QTest::newRow("polynomials of different coefficients")
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_Polynomial(plain(t, DT_Integer))); })
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_Polynomial(plain(t, DT_Real))); }) << false;
    QTest::newRow("polynomials of one coefficient")
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_Polynomial(plain(t, DT_Real))); })
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_Polynomial(plain(t, DT_Real))); }) << true;
    QTest::newRow("vector without dimensions")
        << TypeMaker([](TypeTable &t) { return vec(t, DT_Real); })
        << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 2, 3); }) << true;
    QTest::newRow("vector elements differ")
        << TypeMaker([](TypeTable &t) { return vec(t, DT_Integer); })
        << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 2, 3); }) << false;
    QTest::newRow("[2][3], [3][2]") << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 2, 3); })
                                    << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 3, 2); }) << false;
    QTest::newRow("[2], [2][3]") << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 2); })
                                 << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 2, 3); }) << false;
    QTest::newRow("[0][3], [0][3]") << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 0, 3); })
                                    << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 0, 3); }) << true;
    QTest::newRow("functions")
        << TypeMaker([](TypeTable &t) {
               return t.add(new CDsrDataType_Function(composition(t, {DT_Real}), plain(t, DT_Real)));
           })
        << TypeMaker([](TypeTable &t) {
               return t.add(new CDsrDataType_Function(composition(t, {DT_Real}), plain(t, DT_Integer)));
           })
        << false;
    QTest::newRow("functions without parts") << TypeMaker([](TypeTable &t) { return t.typeFor(DT_Function); })
                                             << TypeMaker([](TypeTable &t) { return t.typeFor(DT_Function); }) << true;
}

void TestCalcTypes::equality()
{
    QFETCH(TypeMaker, left);
    QFETCH(TypeMaker, right);
    QFETCH(bool, equal);
    TypeTable table;
    CDsrDataType_Node *a = left(table);
    CDsrDataType_Node *b = right(table);
    QCOMPARE(a->isEqual(b), equal);
}

void TestCalcTypes::texts_data()
{
    QTest::addColumn<TypeMaker>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("real") << TypeMaker([](TypeTable &t) { return plain(t, DT_Real); }) << "real number";
    QTest::newRow("string") << TypeMaker([](TypeTable &t) { return plain(t, DT_String); }) << "QString";
    QTest::newRow("2 x 3 matrix") << TypeMaker([](TypeTable &t) { return vec(t, DT_Real, 2, 3); })
                                  << "vector(real number)[ 2 ][ 3 ]";
    QTest::newRow("one dimension") << TypeMaker([](TypeTable &t) { return vec(t, DT_Integer, 4); })
                                   << "vector(integer number)[ unknown dimensions ]";
    QTest::newRow("zero dimension") << TypeMaker([](TypeTable &t) { return vec(t, DT_Integer, 0, 4); })
                                    << "vector(integer number)[ unknown dimensions ]";
    QTest::newRow("vector without element") << TypeMaker([](TypeTable &t) { return vec(t, -1, 2, 2); }) << "vector";
    QTest::newRow("function")
        << TypeMaker([](TypeTable &t) {
               return t.add(new CDsrDataType_Function(composition(t, {DT_Real, DT_Real}), plain(t, DT_Real)));
           })
        << "function : (real number, real number) -> real number";
    QTest::newRow("function without result")
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_Function(composition(t, {DT_Real}))); })
        << "function";
    QTest::newRow("empty composition") << TypeMaker([](TypeTable &t) { return composition(t, {}); }) << "composition";
    QTest::newRow("null first member") << TypeMaker([](TypeTable &t) { return composition(t, {-1, DT_Bool}); })
                                       << "(, bool)";
    QTest::newRow("null middle member")
        << TypeMaker([](TypeTable &t) { return composition(t, {DT_Bool, -1, DT_Bool}); }) << "(bool, bool)";
    QTest::newRow("set of naturals")
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_Set(plain(t, DT_Natural))); })
        << "abstract set(natural number)";
    QTest::newRow("polynomial") << TypeMaker([](TypeTable &t) { return t.typeFor(DT_Polynomial); }) << "polynomial";
    QTest::newRow("rational function of complex")
        << TypeMaker([](TypeTable &t) { return t.add(new CDsrDataType_RationalFun(plain(t, DT_Complex))); })
        << "rational function(complex number)";
}

void TestCalcTypes::texts()
{
    QFETCH(TypeMaker, type);
    QFETCH(QString, text);
    TypeTable table;
    QCOMPARE(type(table)->text(), text);
}

void TestCalcTypes::plainConstructorRefusesStructuredNumbers()
{
    for (int n : {int(DT_Function), int(DT_Composition), int(DT_Vector), int(DT_Set), -1, 24}) {
        CDsrDataType_Node node(n);
        QCOMPARE(node.dataType, int(DT_Error));
        QCOMPARE(node.isStructured, 0);
    }
    CDsrDataType_Node polynomial(DT_Polynomial);
    QCOMPARE(polynomial.dataType, int(DT_Polynomial));
    QCOMPARE(dataTypeName(DT_Bits), QStringLiteral("bit QString"));
    QCOMPARE(dataTypeName(DT_ElementOfFirst), QStringLiteral("internal"));
    QCOMPARE(dataTypeName(DT_Set), QStringLiteral("abstract set"));
    QCOMPARE(dataTypeName(24), QString());
}

void TestCalcTypes::tableSharesOnlyError()
{
    TypeTable table;
    QCOMPARE(table.count(), 2);
    QVERIFY(!table.item(0));
    QCOMPARE(table.typeFor(DT_Error), table.item(1));
    QCOMPARE(table.typeFor(DT_Error), table.typeFor(DT_Error));
    CDsrDataType_Node *a = table.typeFor(DT_Real);
    CDsrDataType_Node *b = table.typeFor(DT_Real);
    QVERIFY(a != b);
    QVERIFY(a->isEqual(b));
    QCOMPARE(table.item(a->id), a);
    QVERIFY(dynamic_cast<CDsrDataType_Vector *>(table.typeFor(DT_Vector)));
    QVERIFY(dynamic_cast<CDsrDataType_Set *>(table.typeFor(DT_Set)));
    QVERIFY(dynamic_cast<CDsrDataType_Composition *>(table.typeFor(DT_Composition)));
    QCOMPARE(table.typeFor(99), table.errorType());
}

void TestCalcTypes::internAndClone()
{
    TypeTable table;
    const int before = table.count();
    // The given "error" descriptor is deleted (the leak check would see it
    // otherwise) and the shared one comes back.
    QCOMPARE(table.intern(new CDsrDataType_Node(DT_Error)), table.errorType());
    QCOMPARE(table.count(), before);
    QVERIFY(!table.intern(nullptr));
    CDsrDataType_Node *real = table.intern(new CDsrDataType_Node(DT_Real));
    QCOMPARE(real->id, before);

    CDsrDataType_Node *matrix = vec(table, DT_Real, 2, 3);
    auto *fn = static_cast<CDsrDataType_Function *>(
        table.add(new CDsrDataType_Function(composition(table, {DT_Integer, -1}), matrix)));
    fn->flags = VF_LValue | VF_Returns;
    TypeTable other;
    CDsrDataType_Node *copy = other.clone(fn);
    QVERIFY(copy->isEqual(fn));
    QCOMPARE(copy->flags, fn->flags);
    QCOMPARE(copy->text(), fn->text());
    auto *copied = static_cast<CDsrDataType_Function *>(copy);
    QVERIFY(copied->argType->id > copy->id);
    QVERIFY(copied->resultType->id > copied->argType->id);
    QVERIFY(!static_cast<CDsrDataType_Composition *>(copied->argType)->member(1));
    QCOMPARE(static_cast<CDsrDataType_Vector *>(copied->resultType)->columns(), 3);
    QVERIFY(!other.clone(nullptr));
}

void TestCalcTypes::vectorDimensions()
{
    CDsrDataType_Vector v;
    QCOMPARE(v.rows(), 0);
    QCOMPARE(v.columns(), 0);
    v.setColumns(5);
    QCOMPARE(v.dims.count(), 2);
    QCOMPARE(v.rows(), 0);
    QCOMPARE(v.columns(), 5);
    v.setRows(2);
    QCOMPARE(v.rows(), 2);
    CDsrDataType_Vector w(nullptr, 3);
    QCOMPARE(w.dims.count(), 1);
    QCOMPARE(w.columns(), 0);
    QCOMPARE(CDsrDataType_Vector().componentCount(), 1);
    CDsrDataType_Node plainNode(DT_Real);
    QCOMPARE(plainNode.componentCount(), 0);
    QVERIFY(!plainNode.elementType());
}

QTEST_GUILESS_MAIN(TestCalcTypes)
#include "tst_calc_types.moc"
