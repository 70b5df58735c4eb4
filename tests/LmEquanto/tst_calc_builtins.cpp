// The built-in functions, matrix arithmetic and equation systems through the
// evaluate command: content MathML in, the value written back as content
// MathML (which must parse again), or the engine's messages. Handlers that
// content MathML cannot reach (a method name for "lsolve", "random",
// "eigenvec") run on a hand-written instruction list.

#include "AST_TXML.h"
#include "CDSR_VMEval.h"
#include "CalcLinear.h"
#include "CalcOperations.h"
#include "ContentTranslator.h"
#include "EqDiagnostics.h"
#include "MMD_Collections.h"
#include "QEquantoCalc.h"
#include "calc_evaluate.h"
#include "TXML_Parser.h"
#include "calc_trees.h"

#include <QtTest/QtTest>

#include <memory>

using namespace CalcTrees;

using namespace CalcEvaluate;

namespace {

// Typed integer literal. The type matters to the engine: a matrix of these refuses the power -1,
// while the same power of a matrix of real() cells gives the inverse.
QString integer(int n)
{
    return QStringLiteral("<cn type=\"integer\">%1</cn>").arg(n);
}

// A literal without a type attribute. The text goes in as given, so a caller can pass "-3.9" or
// "2.7" without a round trip through double.
QString real(const QString &x)
{
    return QStringLiteral("<cn>%1</cn>").arg(x);
}

// op is a complete element such as "<plus/>", and args is the operands' MathML simply joined. This
// is why callers combine operands with the string operator +, which has nothing to do with a sum
// in the formula. Nothing is escaped.
QString apply(const QString &op, const QString &args)
{
    return QStringLiteral("<apply>%1%2</apply>").arg(op, args);
}

// Functions without a content MathML element of their own go in by name, as a csymbol in the
// operator position.
QString call(const QString &name, const QString &args)
{
    return apply(QStringLiteral("<csymbol>%1</csymbol>").arg(name), args);
}

// The target may be more than a name: linearSystem() passes a whole left side such as 2x + y, and
// the assignment then stands for an equation.
QString assign(const QString &target, const QString &value)
{
    return apply(QStringLiteral("<csymbol>:=</csymbol>"), target + value);
}

QString ci(const QString &name)
{
    return QStringLiteral("<ci>%1</ci>").arg(name);
}

// A matrix of the cells, row by row; each cell is given as its MathML.
QString matrix(const QList<QStringList> &rows)
{
    QString out = QStringLiteral("<matrix>");
    for (const QStringList &row : rows)
        out += QStringLiteral("<matrixrow>%1</matrixrow>").arg(row.join(QString()));
    return out + QStringLiteral("</matrix>");
}

// The cells carry the integer type, so these matrices exercise the engine's integer arithmetic and
// its overflow refusals.
QString integerMatrix(const QList<QList<int>> &rows)
{
    QList<QStringList> cells;
    for (const QList<int> &row : rows) {
        QStringList r;
        for (int v : row)
            r << integer(v);
        cells << r;
    }
    return matrix(cells);
}

// QString::number(v) writes whole doubles without a decimal point, so 4.0 becomes <cn>4</cn>. The
// cell is told apart from an integer one only by the missing type attribute.
QString realMatrix(const QList<QList<double>> &rows)
{
    QList<QStringList> cells;
    for (const QList<double> &row : rows) {
        QStringList r;
        for (double v : row)
            r << real(QString::number(v));
        cells << r;
    }
    return matrix(cells);
}

// Literal vector, both as an operand and as an expected value. A sum of two literal vectors comes
// back in this form, while computed rows such as primes(10) come back as rowResult().
QString vectorOf(const QStringList &cells)
{
    return QStringLiteral("<vector>%1</vector>").arg(cells.join(QString()));
}

// The written value of a row of cells, as the engine writes a 1 x n result.
QString rowResult(const QStringList &cells)
{
    // Two results do not take this form: an empty one and one with a single cell are expected as a
    // vector element, as in the rows "no primes" and "a declared name stays a number".
    return QStringLiteral("<matrix><matrixrow>%1</matrixrow></matrix>").arg(cells.join(QString()));
}

// The same text as real(), used for expected values. Results carry no integer type even when the
// operands did: isprime of integer(2) is expected as <cn>1</cn>.
QString cn(const QString &x)
{
    return QStringLiteral("<cn>%1</cn>").arg(x);
}

// The single quotes are part of the expected text, because results are compared as strings. Input
// literals in the tables use double quotes for the same attribute.
QString complexCn(const QString &re, const QString &im)
{
    return QStringLiteral("<cn type='complex-cartesian'>%1<sep/>%2</cn>").arg(re, im);
}

// The words before the name make this a polynomial variable from the start, whatever the program
// declares. The engine writes it back differently, as <ci type = 'real'>x</ci>, so this constant
// fits operands but not expected values.
const QString polynomialX = QStringLiteral("<ci>real polynom x</ci>");

// Builds x - a, the linear factor with the root a, from which the rows for polygcd and ratfpart
// multiply their polynomials.
QString xMinus(int a)
{
    return apply("<minus/>", polynomialX + real(QString::number(a)));
}

QString xPower(int k)
{
    return apply("<power/>", polynomialX + integer(k));
}

// Success needs all three: return code 0, a tree, and no diagnostic record, so a mere warning
// counts as a failure too. The caller owns the tree, and deleting a null pointer is harmless when
// parsing produced none.
bool parses(const QString &content)
{
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList diagnostics;
    const int r = parseXmlText(QString(), math(content), &tree, diagnostics, 0);
    const bool ok = r == 0 && tree && diagnostics.records().isEmpty();
    delete tree;
    return ok;
}

// x := ?, y := ? and the two equations 2x + y = 5, x - y = 1, written with
// ":=" (the engine's equation sign) or with "eq".
QString twoUnknowns()
{
    // Assigning "?" declares a name as an unknown. The order of the two declarations matters to
    // systemAssembly(), which expects x in the first matrix column and y in the second.
    return assign(ci("x"), ci("?")) + assign(ci("y"), ci("?"));
}

// Both spellings describe the same system with the solution x = 2, y = 1: 2*2 + 1 = 5 and 2 - 1 =
// 1. The unknowns must be declared before the equations that name them.
QString linearSystem(bool eqElement)
{
    const QString left1 = apply("<plus/>", apply("<times/>", real("2") + ci("x")) + ci("y"));
    const QString left2 = apply("<minus/>", ci("x") + ci("y"));
    if (eqElement)
        return twoUnknowns() + apply("<eq/>", left1 + real("5")) + apply("<eq/>", left2 + real("1"));
    return twoUnknowns() + assign(left1, real("5")) + assign(left2, real("1"));
}

// Builds one instruction whose operand is a reference of up to three words; the fourth is fixed at
// 0. String operands need Machine::pushString() instead.
VMInstruction instruction(std::int32_t opcode, std::int32_t w0 = 0, std::int32_t w1 = 0, std::int32_t w2 = 0)
{
    VMInstruction i;
    i.opcode = opcode;
    i.operand.setReference(w0, w1, w2, 0);
    return i;
}

// A machine whose globals A and b hold [[2, 1], [1, 3]] and [3, 5].
struct Machine
{
    // The order is fixed: declare the names, assign slots, read the slots while c still holds the
    // table, then release it to holder. The machine takes the address of that pointer, so holder
    // has to be a member and not a local. Globals are filled only after prepare().
    Machine()
    {
        c.vector(QStringLiteral("A"), 2, 2);
        c.vector(QStringLiteral("b"), 1, 2);
        c.table->assignSlots(OP_GlobalVariable);
        aSlot = c.record(QStringLiteral("A"))->slot;
        bSlot = c.record(QStringLiteral("b"))->slot;
        holder = c.table.release();
        m = std::make_unique<CDSR_VMEval>(&holder);
        m->prepare(nullptr);
        // Cells are stored row by row in one flat array, so indexes 0 to 3 give the rows (2, 1)
        // and (1, 3). The context adopts each vector, and nothing here deletes it.
        auto *a = m->context()->adopt(new MMD_Vector(m->context(), DT_Real, 2, 2));
        const double cells[] = {2, 1, 1, 3};
        for (int i = 0; i < 4; ++i)
            a->cells[static_cast<std::size_t>(i)] = UniWord::real(cells[i]);
        m->globals[static_cast<std::size_t>(aSlot)].setVector(a);
        auto *b = m->context()->adopt(new MMD_Vector(m->context(), DT_Real, 1, 2));
        b->cells[0] = UniWord::real(3);
        b->cells[1] = UniWord::real(5);
        m->globals[static_cast<std::size_t>(bSlot)].setVector(b);
    }
    // The string object is adopted by this machine's context, so the returned instruction belongs
    // to this machine and must not be run on another.
    VMInstruction pushString(const QString &text)
    {
        VMInstruction i;
        i.opcode = VM_PushString;
        i.operand.setString(m->context()->adopt(new MMD_String(m->context(), text)));
        return i;
    }
    // Replaces the program and runs it. Only the code is cleared here; the globals set by the
    // constructor stay available to each run. The tests expect 0 on success and -1 after an error.
    int run(std::initializer_list<VMInstruction> list)
    {
        m->mainCode.clear();
        for (const VMInstruction &i : list)
            m->mainCode.add(i);
        return m->run();
    }
    // stackTop is a count, so the top value lies at stackTop - 1. An empty stack gives an empty
    // string, which keeps the index from going negative.
    QString top() const
    {
        return m->stackTop > 0 ? m->stack[static_cast<std::size_t>(m->stackTop - 1)].toText(m->context()) : QString();
    }
    // Texts of the collected diagnostics in their recorded order. The list pointer is checked
    // first, and without a list the result is empty.
    QStringList messages() const
    {
        QStringList out;
        if (m->context()->diagnostics)
            for (const DiagnosticRecord &r : m->context()->diagnostics->records())
                out << r.text;
        return out;
    }

    // Declared before the machine and therefore destroyed after it.
    Context c;
    int aSlot = 0;
    int bSlot = 0;
    SymbolTable *holder = nullptr;
    // Members are destroyed in reverse order, so the machine goes first, while holder, whose
    // address it was given, still exists. Keep it last.
    std::unique_ptr<CDSR_VMEval> m;
};

} // namespace

// Qt Test runs a private slot once for each row that the slot of the same name with _data added
// provides. The class has no data members, so a row cannot pass state to the next one through it.
class TestCalcBuiltins : public QObject
{
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void failures_data();
    void failures();
    void methodNames_data();
    void methodNames();
    void randomAndEigenvectors();
    void oddArguments_data();
    void oddArguments();
    void systemAssembly();
    void systemCheck_data();
    void systemCheck();
};

// The document column holds statements that come before the formula, and is empty where the
// formula stands alone. A value that starts with "!" is an expected refusal instead of a result,
// and the rest of it is the message.
void TestCalcBuiltins::values_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("value");

    const QString m1234 = integerMatrix({{1, 2}, {3, 4}});
    // Matrix powers.
    QTest::newRow("power 0") << "" << apply("<power/>", m1234 + integer(0))
                             << "<matrix><matrixrow><cn>1</cn><cn>0</cn></matrixrow><matrixrow><cn>0</cn><cn>1</cn>"
                                "</matrixrow></matrix>";
    QTest::newRow("power 1") << "" << apply("<power/>", m1234 + integer(1))
                             << "<matrix><matrixrow><cn>1</cn><cn>2</cn></matrixrow><matrixrow><cn>3</cn><cn>4</cn>"
                                "</matrixrow></matrix>";
    // The square is (7 10; 15 22), and one more product with (1 2; 3 4) gives 37 = 7*1 + 10*3 and
    // 54 = 7*2 + 10*4.
    QTest::newRow("power 3") << "" << apply("<power/>", m1234 + integer(3))
                             << "<matrix><matrixrow><cn>37</cn><cn>54</cn></matrixrow><matrixrow><cn>81</cn>"
                                "<cn>118</cn></matrixrow></matrix>";
    // (1 1; 1 0)^10 holds Fibonacci numbers: F(11), F(10), F(10), F(9).
    QTest::newRow("power 10 by squaring") << "" << apply("<power/>", integerMatrix({{1, 1}, {1, 0}}) + integer(10))
                                          << "<matrix><matrixrow><cn>89</cn><cn>55</cn></matrixrow><matrixrow>"
                                             "<cn>55</cn><cn>34</cn></matrixrow></matrix>";
    // The exponent -1 is accepted because the cells are real: 1/2 and 1/4 on the diagonal. The
    // same exponent on integer, rational or complex cells is refused in failures_data().
    QTest::newRow("real inverse power") << "" << apply("<power/>", realMatrix({{2, 0}, {0, 4}}) + integer(-1))
                                        << "<matrix><matrixrow><cn>0.5</cn><cn>0</cn></matrixrow><matrixrow><cn>0</cn>"
                                           "<cn>0.25</cn></matrixrow></matrix>";
    QTest::newRow("vector sum") << ""
                                << apply("<plus/>", vectorOf({integer(1), integer(2), integer(3)})
                                                        + vectorOf({integer(10), integer(20), integer(30)}))
                                << "<vector><cn>11</cn><cn>22</cn><cn>33</cn></vector>";

    // Built-in functions.
    QTest::newRow("sin") << "" << apply("<sin/>", real("0")) << cn("0");
    QTest::newRow("exp") << "" << apply("<exp/>", real("0")) << cn("1");
    QTest::newRow("floor") << "" << apply("<floor/>", real("2.7")) << cn("2");
    // Cuts toward zero: -3.9 gives -3, where floor would give -4.
    QTest::newRow("int") << "" << call("int", real("-3.9")) << cn("-3");
    QTest::newRow("pow") << "" << call("pow", real("2") + real("10")) << cn("1024");
    // The second argument is the base: 2^3 = 8. In the root row below it is likewise the degree,
    // since 3^3 = 27.
    QTest::newRow("log") << "" << call("log", real("8") + real("2")) << cn("3");
    QTest::newRow("root") << "" << call("root", real("27") + real("3")) << cn("3");
    QTest::newRow("fmod") << "" << call("fmod", real("7") + real("3")) << cn("1");
    QTest::newRow("real part") << "" << apply("<real/>", "<cn type=\"complex-cartesian\">3<sep/>4</cn>") << cn("3");
    QTest::newRow("imaginary part") << "" << apply("<imaginary/>", "<cn type=\"complex-cartesian\">3<sep/>4</cn>")
                                    << cn("4");
    // One argument is an upper limit, and the primes up to it come back as one row.
    QTest::newRow("primes") << "" << call("primes", integer(10))
                            << rowResult({cn("2"), cn("3"), cn("5"), cn("7")});
    // With two arguments the smaller bound is left out: 3 is prime but does not appear between 3
    // and 10. The next row gives the bounds the other way round and expects the same result.
    QTest::newRow("primes between") << "" << call("primes", integer(10) + integer(3)) << rowResult({cn("5"), cn("7")});
    QTest::newRow("primes between reversed") << "" << call("primes", integer(3) + integer(10))
                                             << rowResult({cn("5"), cn("7")});
    // An empty result is an empty vector element, not a matrix with an empty row.
    QTest::newRow("no primes") << "" << call("primes", integer(1)) << "<vector></vector>";
    QTest::newRow("isprime 1") << "" << call("isprime", integer(1)) << cn("0");
    QTest::newRow("isprime 2") << "" << call("isprime", integer(2)) << cn("1");
    QTest::newRow("isprime 9") << "" << call("isprime", integer(9)) << cn("0");
    // The largest signed 32-bit integer, which is prime. A divisor squared in 32 bits would
    // overflow beyond 46340, so this row covers the upper end of the range.
    QTest::newRow("isprime 2^31 - 1") << "" << call("isprime", integer(2147483647)) << cn("1");
    // The named form takes one vector of numbers, unlike the gcd element, which takes them as
    // separate operands.
    QTest::newRow("gcd") << "" << call("gcd", vectorOf({integer(12), integer(18), integer(30)})) << cn("6");
    QTest::newRow("lcm") << "" << call("lcm", vectorOf({integer(4), integer(6), integer(10)})) << cn("60");
    // The content MathML forms take the numbers themselves.
    QTest::newRow("gcd element") << "" << apply("<gcd/>", integer(12) + integer(18)) << cn("6");
    QTest::newRow("lcm element") << "" << apply("<lcm/>", integer(4) + integer(6) + integer(10)) << cn("60");
    QTest::newRow("identity") << "" << call("identity", integer(2))
                              << "<matrix><matrixrow><cn>1</cn><cn>0</cn></matrixrow><matrixrow><cn>0</cn><cn>1</cn>"
                                 "</matrixrow></matrix>";
    // Roots are written as complex numbers even when they are real. The comparison is textual, so
    // their order counts too: 1 before -1 here, and i before -i for x^2 + 1.
    QTest::newRow("polyroots x^2 - 1") << "" << call("polyroots", apply("<minus/>", xPower(2) + real("1")))
                                       << rowResult({complexCn("1", "0"), complexCn("-1", "0")});
    // x^2 - 2x + 1 = (x - 1)^2. A double root is listed twice, so the number of cells equals the
    // degree.
    QTest::newRow("polyroots double root")
        << "" << call("polyroots", apply("<plus/>", apply("<minus/>", xPower(2) + apply("<times/>", real("2") + polynomialX)) + real("1")))
        << rowResult({complexCn("1", "0"), complexCn("1", "0")});
    QTest::newRow("polyroots x^2 + 1") << "" << call("polyroots", apply("<plus/>", xPower(2) + real("1")))
                                       << rowResult({complexCn("0", "1"), complexCn("0", "-1")});
    // The integral of 2x is x^2 plus a constant. With the further arguments 0 and 5 the constant
    // written is 5, so the result has the value 5 at x = 0.
    QTest::newRow("polyint") << "" << call("polyint", apply("<times/>", real("2") + polynomialX) + real("0") + real("5"))
                             << "<apply><plus/><apply><power/><ci type = 'real'>x</ci><cn>2</cn></apply><cn>5</cn>"
                                "</apply>";
    // The second argument is the order of the derivative: x^3 gives 3x^2 and then 6x.
    QTest::newRow("polyder") << "" << call("polyder", xPower(3) + integer(2))
                             << "<apply><times/><cn>6</cn><ci type = 'real'>x</ci></apply>";
    // (x-1)(x-2) and (x-1)(x-3) share only x - 1, which is expected with the leading coefficient
    // 1.
    QTest::newRow("polygcd") << ""
                             << call("polygcd", apply("<times/>", xMinus(1) + xMinus(2)) + apply("<times/>", xMinus(1) + xMinus(3)))
                             << "<apply><minus/><ci type = 'real'>x</ci><cn>1</cn></apply>";
    // 1/((x-1)(x-2)) = 1/(x-2) - 1/(x-1). The answer is a content string, not an expression, and
    // the term of the larger root comes first. A zero numerator is written out as well, as the row
    // for the repeated factor shows.
    QTest::newRow("ratfpart") << ""
                              << call("ratfpart", apply("<divide/>", real("1") + apply("<times/>", xMinus(1) + xMinus(2))))
                              << "<cstring>@fraction(1, x-2) + @fraction(-1, x-1)</cstring>";
    // A repeated factor appears once, with its power.
    QTest::newRow("ratfpart repeated factor")
        << "" << call("ratfpart", apply("<divide/>", real("1") + apply("<power/>", xMinus(1) + integer(2))))
        << "<cstring>@fraction(0, x-1) + @fraction(1, (x-1)^2)</cstring>";
    // An improper fraction: its polynomial part comes first.
    QTest::newRow("ratfpart improper")
        << "" << call("ratfpart", apply("<divide/>", xPower(2) + apply("<times/>", xMinus(1) + apply("<plus/>", polynomialX + real("1")))))
        << "<cstring>1 + @fraction(0.5, x-1) + @fraction(-0.5, x+1)</cstring>";
    // The derivative of 1/x is -1/x^2, written as one fraction.
    QTest::newRow("ratfder") << "" << call("ratfder", apply("<divide/>", real("1") + polynomialX))
                             << "<apply><divide/><cn>-1</cn><apply><power/><ci type = 'real'>x</ci><cn>2</cn></apply>"
                                "</apply>";
    // Inside these built-ins a free name is the polynomial variable, as a
    // teacher types it.
    QTest::newRow("polyroots of a typed x")
        << "" << call("polyroots", apply("<minus/>", apply("<power/>", ci("x") + integer(2)) + real("1")))
        << rowResult({complexCn("1", "0"), complexCn("-1", "0")});
    // Same fraction and same expected text as the first ratfpart row, but with a plain ci in place
    // of polynomialX.
    QTest::newRow("ratfpart of a typed x")
        << ""
        << call("ratfpart", apply("<divide/>", real("1") + apply("<times/>", apply("<minus/>", ci("x") + real("1"))
                                                                                 + apply("<minus/>", ci("x") + real("2")))))
        << "<cstring>@fraction(1, x-2) + @fraction(-1, x-1)</cstring>";
    // The document sets x to 3, so the ci is the number 3 and only polynomialX is the variable: 3x
    // - 6 has the root 2. The single root comes back as a vector, not as a matrix row.
    QTest::newRow("a declared name stays a number")
        << assign(ci("x"), real("3")) << call("polyroots", apply("<minus/>", apply("<times/>", ci("x") + polynomialX) + real("6")))
        << "<vector>" + complexCn("2", "0") + "</vector>";
    // Expanded along the first row: 4*(16 - 4) + 2*(-8 + 2) + 1*(4 - 4) = 48 - 12 + 0 = 36.
    QTest::newRow("det") << "" << apply("<determinant/>", realMatrix({{4, -2, 1}, {-2, 4, -2}, {1, -2, 4}})) << cn("36");
    // A singular matrix has an ordinary determinant of 0; only inverse and lsolve treat it as an
    // error.
    QTest::newRow("det of a singular matrix") << "" << apply("<determinant/>", realMatrix({{1, 2}, {2, 4}})) << cn("0");
    // The determinant is 4*6 - 7*2 = 10, so the inverse is (6 -7; -2 4) divided by 10.
    QTest::newRow("inverse") << "" << call("inverse", realMatrix({{4, 7}, {2, 6}}))
                             << "<matrix><matrixrow><cn>0.6</cn><cn>-0.7</cn></matrixrow><matrixrow><cn>-0.2</cn>"
                                "<cn>0.4</cn></matrixrow></matrix>";
    // The first diagonal cell is 0, so elimination has no pivot there until the rows change
    // places.
    QTest::newRow("inverse with exchange") << "" << call("inverse", realMatrix({{0, 1}, {1, 0}}))
                                           << "<matrix><matrixrow><cn>0</cn><cn>1</cn></matrixrow><matrixrow><cn>1</cn>"
                                              "<cn>0</cn></matrixrow></matrix>";
    // The characteristic polynomial is t^2 + 1, so a real matrix gives the pair i and -i.
    QTest::newRow("eigenvals") << "" << call("eigenvals", realMatrix({{0, -1}, {1, 0}}))
                               << rowResult({complexCn("0", "1"), complexCn("0", "-1")});
    // Without a third argument a default method is used. Check: 2*0.8 + 1.4 = 3 and 0.8 + 3*1.4 =
    // 5.
    QTest::newRow("lsolve") << "" << call("lsolve", realMatrix({{2, 1}, {1, 3}}) + vectorOf({real("3"), real("5")}))
                            << rowResult({cn("0.8"), cn("1.4")});

    // The method of a linear system: a content string, or a name of its own.
    for (const char *method : {"Gauss", "LU", "Reflection", "JordanGauss"}) {
        // The equations read x2 = 2 and x1 = 3, so the solution is (3, 2). The zero in the first
        // diagonal cell separates the methods: LU is expected to refuse this matrix, the others to
        // solve it.
        const QString system = realMatrix({{0, 1}, {1, 0}}) + vectorOf({real("2"), real("3")});
        // An empty string marks the refusal by LU, which the two rows below turn into the "!" form
        // that values() understands.
        const QString expected = QString(method) == "LU" ? "" : rowResult({cn("3"), cn("2")});
        QTest::newRow(qPrintable(QStringLiteral("lsolve by %1 as cs").arg(method)))
            << "" << call("lsolve", system + QStringLiteral("<cs>%1</cs>").arg(method))
            << (expected.isEmpty() ? "!SLAE cannot be solved by LU method or matrix is singular" : expected);
        QTest::newRow(qPrintable(QStringLiteral("lsolve by %1 as a name").arg(method)))
            << "" << call("lsolve", system + ci(method))
            << (expected.isEmpty() ? "!SLAE cannot be solved by LU method or matrix is singular" : expected);
    }

    // Equation systems.
    QTest::newRow("system x") << linearSystem(false) << ci("x") << cn("2");
    QTest::newRow("system y") << linearSystem(false) << ci("y") << cn("1");
    // Uses both unknowns in one formula: 2 + 1 = 3.
    QTest::newRow("system with eq") << linearSystem(true) << apply("<plus/>", ci("x") + ci("y")) << cn("3");
    // Equations that use a variable of the program see its value; the
    // statements do not run twice on the variables they change.
    const QString counter = assign(ci("n"), real("0")) + assign(ci("n"), apply("<plus/>", ci("n") + real("1")));
    // With a = 5 the system is the known one, so x = 2, and the counter ends at n = 1. The formula
    // 10x + n gives 21, which keeps both visible: the tens show x and the units show n.
    QTest::newRow("system with a variable")
        << assign(ci("a"), real("5")) + counter + twoUnknowns()
               + apply("<eq/>", apply("<plus/>", apply("<times/>", real("2") + ci("x")) + ci("y")) + ci("a"))
               + apply("<eq/>", apply("<minus/>", ci("x") + ci("y")) + real("1"))
        << apply("<plus/>", apply("<times/>", real("10") + ci("x")) + ci("n")) << cn("21");
}

// A refusal is matched by failedWith() and the test stops there, since a message is not MathML. A
// result must match the expected text exactly, quotes and spacing included, and must also parse
// again.
void TestCalcBuiltins::values()
{
    QFETCH(QString, document);
    QFETCH(QString, formula);
    QFETCH(QString, value);
    const QString out = evaluate(document, formula);
    if (value.startsWith(QLatin1Char('!'))) {
        QVERIFY2(failedWith(out, value.mid(1)), qPrintable(out));
        return;
    }
    QCOMPARE(out, value);
    QVERIFY2(parses(out), qPrintable(out));
}

// Each row here must fail, so the message column holds the plain text without the "!" that
// values_data() uses.
void TestCalcBuiltins::failures_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");

    const QString range = QStringLiteral("invalid vector subscript");
    const QString notSupported = QStringLiteral("Function is not supported in the current version");
    const QString outOfRange = QStringLiteral("Result of the operation is out of range");
    const QString m1234 = integerMatrix({{1, 2}, {3, 4}});
    const QString m2x3 = integerMatrix({{1, 2, 3}, {4, 5, 6}});
    // Shapes are checked: no cell is dropped and no operand grows. Literal
    // shapes are refused by the analysis already; values of computed shapes
    // at run time.
    const QString primes10 = call("primes", integer(10)), primes12 = call("primes", integer(12));
    // primes(10) has the four cells 2, 3, 5, 7 and primes(12) has a fifth, 11. Both orders are
    // tried, since a loop over the first operand's length would fail differently in each.
    QTest::newRow("longer second vector") << "" << apply("<plus/>", primes10 + primes12) << range;
    QTest::newRow("shorter second vector") << "" << apply("<plus/>", primes12 + primes10) << range;
    // Both shapes are literal, so the analysis stops the formula and the message is the general
    // one, not the run-time subscript message.
    QTest::newRow("2x3 plus 3x2") << "" << apply("<plus/>", m2x3 + integerMatrix({{1, 2}, {3, 4}, {5, 6}}))
                                  << "Semantic error(s)";
    // The operands are the rows (2, 3) and (2, 3, 5): two columns on the left against one row on
    // the right.
    QTest::newRow("non-conforming product")
        << "" << apply("<times/>", call("primes", integer(3)) + call("primes", integer(5))) << range;
    // A negative exponent other than -1 is refused for its value, whereas -1 on the same integer
    // matrix is refused further down because of its cells.
    QTest::newRow("power -2") << "" << apply("<power/>", m1234 + integer(-2)) << "Power value must be positive integer";
    // The row of primes is 1 x 4, which cannot be multiplied by itself.
    QTest::newRow("row squared") << "" << apply("<power/>", primes10 + integer(2)) << "The matrix is not square";
    QTest::newRow("integer power -1") << "" << apply("<power/>", m1234 + integer(-1)) << notSupported;
    // A 1 x 1 matrix is enough here, because the refusal depends on the kind of the cells and not
    // on the size. The complex row works the same way.
    QTest::newRow("rational power -1")
        << "" << apply("<power/>", matrix({{"<cn type=\"rational\">1<sep/>2</cn>"}}) + integer(-1)) << notSupported;
    QTest::newRow("complex power -1")
        << "" << apply("<power/>", matrix({{"<cn type=\"complex-cartesian\">1<sep/>2</cn>"}}) + integer(-1))
        << notSupported;
    // 65536 * 65536 = 2^32, which does not fit a 32-bit cell. The refusal replaces a value that
    // would have wrapped round to 0.
    QTest::newRow("natural overflow") << "" << apply("<times/>", integerMatrix({{65536, 0}, {0, 1}}) + integerMatrix({{65536, 0}, {0, 1}}))
                                      << outOfRange;
    // The powers hold Fibonacci numbers, and F(47) = 2971215073 is already past the largest signed
    // 32-bit integer, so this exponent cannot give a value.
    QTest::newRow("huge power overflows") << "" << apply("<power/>", integerMatrix({{1, 1}, {1, 0}}) + integer(2147483647))
                                          << outOfRange;
    // The work of a large power is refused before the first product.
    QTest::newRow("huge matrix power") << "" << apply("<power/>", call("identity", integer(400)) + integer(1000))
                                       << outOfRange;
    // The dense methods refuse a matrix too large for them before any work.
    const QString large = apply("<times/>", call("identity", integer(600)) + real("1"));
    // The operand is 600 x 600. Multiplying the identity by a real 1 makes its cells real, so the
    // refusal concerns the size and not the kind of the cells.
    QTest::newRow("inverse too large") << "" << call("inverse", large) << outOfRange;
    QTest::newRow("det too large") << "" << apply("<determinant/>", large) << outOfRange;
    // 201 rows are already too many for the eigenvalues, while inverse and determinant are tried
    // with 600.
    QTest::newRow("eigenvalues too large") << "" << call("eigenvals", apply("<times/>", call("identity", integer(201)) + real("1")))
                                           << outOfRange;
    QTest::newRow("primes of 2^31 - 1") << "" << call("primes", integer(2147483647)) << outOfRange;
    // Here the distance between the bounds is what is too large. The close bounds 3 and 10 are
    // accepted in values_data().
    QTest::newRow("primes between far apart") << "" << call("primes", integer(1) + integer(2147483647)) << outOfRange;
    // 2147483647 is prime, so the multiple is 4294967294. That would fit an unsigned 32-bit word,
    // so the limit tested is the signed range.
    QTest::newRow("lcm past 32 bits") << "" << call("lcm", vectorOf({integer(2147483647), integer(2)})) << outOfRange;
    // A real row of three cells whose shape only the run knows.
    const QString solution = apply("<times/>", call("primes", integer(5)) + real("1"));
    // The operand is the row (2, 3, 5). It comes from a computation because a literal shape could
    // be refused by the analysis before the determinant runs.
    QTest::newRow("det of a row") << "" << apply("<determinant/>", solution)
                                << "Internal problem - sizes of the source and destination matrix are not equal";
    QTest::newRow("inverse of a singular matrix")
        << "" << call("inverse", realMatrix({{1, 2}, {2, 4}})) << "SLAE cannot be solved by this method or matrix is singular";
    QTest::newRow("inverse of a row") << "" << call("inverse", solution)
                                    << "The matrix is not square";
    // The second equation is twice the first on both sides, so there are infinitely many
    // solutions. That is refused just like a system with none.
    QTest::newRow("lsolve singular") << "" << call("lsolve", realMatrix({{1, 2}, {2, 4}}) + vectorOf({real("1"), real("2")}))
                                     << "SLAE cannot be solved by this method or matrix is singular";
    // Method names are case-sensitive: "Gauss" is known and "gauss" is not. The expected text
    // comes from unknownMethodMessage(), so this row and methodNames() follow its wording.
    QTest::newRow("lsolve by an unknown method")
        << "" << call("lsolve", realMatrix({{2, 1}, {1, 3}}) + vectorOf({real("3"), real("5")}) + ci("gauss"))
        << unknownMethodMessage(QStringLiteral("gauss"));
    // Equation systems the assembly cannot take.
    QTest::newRow("nonlinear system")
        << twoUnknowns() + apply("<eq/>", apply("<times/>", ci("x") + ci("y")) + real("2"))
               + apply("<eq/>", apply("<minus/>", ci("x") + ci("y")) + real("1"))
        << ci("x") << notSupported;
    // One equation for two unknowns; the counts are compared before any solving.
    QTest::newRow("too few equations")
        << twoUnknowns() + apply("<eq/>", apply("<plus/>", ci("x") + ci("y")) + real("2")) << ci("x")
        << "system of algebraical equations has different number of equations and unknown variables";
    // 2x + 2y = 4 is twice x + y = 2. The counts agree, so the system passes that check and fails
    // only when it is solved.
    QTest::newRow("singular system")
        << twoUnknowns() + apply("<eq/>", apply("<plus/>", ci("x") + ci("y")) + real("2"))
               + apply("<eq/>", apply("<plus/>", apply("<times/>", real("2") + ci("x")) + apply("<times/>", real("2") + ci("y"))) + real("4"))
        << ci("x") << "SLAE cannot be solved by this method or matrix is singular";
}

// No parse check is made here, because an expected failure has no MathML to read back.
void TestCalcBuiltins::failures()
{
    QFETCH(QString, document);
    QFETCH(QString, formula);
    QFETCH(QString, message);
    const QString out = evaluate(document, formula);
    QVERIFY2(failedWith(out, message), qPrintable(out));
}

// An empty value means that the name must be refused; any other value is the solution as the
// machine's own text, not as MathML.
void TestCalcBuiltins::methodNames_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("value");
    // The matrix in Machine has the nonzero pivot 2, so LU succeeds here, unlike in the lsolve
    // rows of values_data(). Both spellings of Jordan-Gauss are accepted.
    for (const char *name : {"Rotation", "Gauss", "JordanGauss", "Jordan-Gauss", "LU", "Reflection"})
        QTest::newRow(name) << name << "(0.8, 1.4)";
    QTest::newRow("lower case") << "gauss" << "";
    // Names are compared exactly, with no trimming of blanks.
    QTest::newRow("trailing blank") << "LU " << "";
}

// Runs the solver directly, so that the method reaches it as a string operand.
void TestCalcBuiltins::methodNames()
{
    QFETCH(QString, method);
    QFETCH(QString, value);
    Machine machine;
    // The operands are pushed in argument order: matrix, right side, method. The last word of the
    // VM_Op instruction, 3 here, equals the number of values pushed before it; the random and
    // eigenvector programs use 0 and 1 in the same place.
    const int r = machine.run({instruction(VM_PushVariableValue, OP_GlobalVariable, machine.aSlot),
                               instruction(VM_PushVariableValue, OP_GlobalVariable, machine.bSlot),
                               machine.pushString(method), instruction(VM_Op, 142, 1, 3)});
    if (value.isEmpty()) {
        // An unknown name is an error that names the methods.
        QCOMPARE(r, -1);
        QVERIFY(machine.messages().contains(unknownMethodMessage(method)));
    } else {
        QCOMPARE(r, 0);
        QCOMPARE(machine.top(), value);
    }
}

// Covers random twice, through MathML and directly on the machine, because the written form drops
// the integer type and only the stack value shows it.
void TestCalcBuiltins::randomAndEigenvectors()
{
    // Applied to nothing in content MathML.
    const QString written = evaluate(QString(), call("random", QString()));
    QVERIFY2(written.startsWith(QLatin1String("<cn>")), qPrintable(written));
    bool ok = false;
    // The tags are removed from a copy, since written is const. toInt() sets ok to false for
    // anything that is not a whole number, so a fraction fails the next check.
    const int drawn = QString(written).remove(QStringLiteral("<cn>")).remove(QStringLiteral("</cn>")).toInt(&ok);
    QVERIFY(ok && drawn >= 0 && drawn <= 32767);

    Machine machine;
    QCOMPARE(machine.run({instruction(VM_Op, OP_Random, 0, 0)}), 0);
    // The instruction takes nothing and leaves exactly one value, so the result is at index 0.
    QCOMPARE(machine.m->stackTop, 1);
    const UniWord value = machine.m->stack[0];
    QCOMPARE(value.kind(), int(DT_Integer));
    QVERIFY(value.word(0) >= 0 && value.word(0) <= 32767);

    // Eigenvectors are not computed; the matrix itself is no answer.
    Machine other;
    // The matrix is pushed as the only argument. The run must return -1, because a result of 0
    // with the matrix still on the stack would look like an answer.
    QCOMPARE(other.run({instruction(VM_PushVariableValue, OP_GlobalVariable, other.aSlot),
                        instruction(VM_Op, OP_EigenVec, 0, 1)}),
             -1);
    QVERIFY(other.messages().contains(QStringLiteral("Function is not supported in the current version")));
}

// Inputs at the edge of what a function accepts: zero polynomials, constant denominators,
// tolerances out of reach and arguments outside a domain.
void TestCalcBuiltins::oddArguments_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected"); // the value, or "!" and the refusal's message

    // Zero times the variable is still a polynomial, unlike the literal 0, and so it reaches the
    // polynomial functions with nothing but zero coefficients.
    const QString zero = apply("<times/>", real("0") + polynomialX);
    const QString square = realMatrix({{1, 2}, {3, 4}});
    QTest::newRow("roots of the zero polynomial") << call("polyroots", zero) << "<vector></vector>";
    // The constant 3 has no roots, so the answer is an empty vector and not an error, as for the
    // zero polynomial.
    QTest::newRow("roots of a constant") << call("polyroots", apply("<plus/>", zero + real("3"))) << "<vector></vector>";
    QTest::newRow("derivative of zero") << call("polyder", zero + integer(1)) << "<cn>0</cn>";
    // The zero polynomial is refused as an operand here, while polyroots and polyder accept it.
    QTest::newRow("gcd with zero") << call("polygcd", zero + polynomialX) << "!Size of polynom can't be 0";
    // A tolerance that can never be met ends the iteration with a refusal.
    QTest::newRow("roots with tolerance 0") << call("polyroots", apply("<minus/>", xPower(2) + real("2")) + real("0"))
                                            << "!Iteration counter limit exceeded";
    // No error estimate can fall below a negative tolerance, so only the iteration limit ends the
    // loop.
    QTest::newRow("eigenvalues with a negative tolerance") << call("eigenvals", square + real("-1"))
                                                           << "!Iteration counter limit exceeded";
    // x / 2 has no fractions to part: the polynomial itself.
    QTest::newRow("ratfpart of a constant denominator")
        << call("ratfpart", apply("<divide/>", polynomialX + apply("<plus/>", zero + real("2"))))
        << "<cstring>0.5*x</cstring>";
    // x / x is constant: its derivative is 0, never nan.
    QTest::newRow("ratfder of x over x") << call("ratfder", apply("<divide/>", polynomialX + polynomialX))
                                         << "<apply><divide/><cn>0</cn><cn>1</cn></apply>";
    // Both eigenvalues are 0 and both are listed, without a division by the zero norm of the
    // matrix getting in the way.
    QTest::newRow("eigenvalues of a zero matrix") << call("eigenvals", realMatrix({{0, 0}, {0, 0}}))
                                                  << rowResult({complexCn("0", "0"), complexCn("0", "0")});
    QTest::newRow("inverse of a zero matrix") << call("inverse", realMatrix({{0, 0}, {0, 0}}))
                                              << "!SLAE cannot be solved by this method or matrix is singular";
    // A real function has no real value there: refused, not written as nan
    // or inf.
    QTest::newRow("sqrt of -1") << apply("<root/>", real("-1")) << "!The argument is outside the domain of the function";
    // The limit at 0 is infinite, so the message is about the range of the result. The square root
    // of -1 and the arc cosine of 2 have no real value at all and get the domain message.
    QTest::newRow("ln of 0") << apply("<ln/>", real("0")) << "!Result of the operation is out of range";
    QTest::newRow("arccos of 2") << apply("<arccos/>", real("2")) << "!The argument is outside the domain of the function";
}

// Odd arguments end in a value that parses or in a message, never in a
// fault (the sanitizer build runs this).
void TestCalcBuiltins::oddArguments()
{
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    const QString out = evaluate(QString(), formula);
    // Guards the table: a row without an expected value would otherwise be compared with an empty
    // string.
    QVERIFY(!expected.isEmpty());
    if (expected.startsWith(QLatin1Char('!')))
        QVERIFY2(failedWith(out, expected.mid(1)), qPrintable(out));
    else
        QCOMPARE(out, expected);
    // Tests the actual output instead of the expected one, so anything that is not a message has
    // to parse.
    if (!out.startsWith(QLatin1Char('!')))
        QVERIFY2(parses(out), qPrintable(out));
}

// Looks inside the machine after a run, at the assembled coefficients, which the written results
// of values() do not show.
void TestCalcBuiltins::systemAssembly()
{
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList diagnostics;
    parseXmlText(QString(), math(linearSystem(false) + ci("x")), &tree, diagnostics, 0);
    QVERIFY(tree);
    {
        // The translator works on a node of the tree, so the inner block ends its life before the
        // tree is deleted below. The three steps translate, run and execute go in this order, and
        // each must return 0.
        ContentTranslator t(&diagnostics, 0, QString());
        QCOMPARE(t.translate(tree->findTag(QStringLiteral("math"))), 0);
        QCOMPARE(t.run(11, 3121), 0);
        QCOMPARE(t.execute(), 0);
        // A reference into the machine owned by the translator, valid only inside this block.
        const EquationBlock &b = t.machine()->system;
        QCOMPARE(b.equationCount(), 2);
        QCOMPARE(b.scalarCount, 2);
        QVERIFY(b.assembled);
        QStringList cells, rhs;
        for (const UniWord &v : b.matrix)
            cells << v.toText(nullptr);
        for (const UniWord &v : b.rhs)
            rhs << v.toText(nullptr);
        // The matrix is flat, one row per equation and one column per unknown in order of
        // declaration: 2x + y gives 2, 1 and x - y gives 1, -1. The right sides are kept apart, in
        // rhs.
        QCOMPARE(cells, (QStringList{"2", "1", "1", "-1"}));
        QCOMPARE(rhs, (QStringList{"5", "1"}));
        UniWord y;
        // After the run the solution is stored in the unknowns themselves, so y is read like any
        // other variable: 5 - 2*2 = 1.
        QCOMPARE(t.machine()->getVariableValue(QStringLiteral("y"), &y), 0);
        QCOMPARE(y.toText(nullptr), QStringLiteral("1"));
    }
    delete tree;
}

// The kind string gives the equations one letter each and the unknowns string does the same for
// the variables, so "aaa" with "v" means three algebraic equations for one vector of three cells.
void TestCalcBuiltins::systemCheck_data()
{
    QTest::addColumn<QString>("kind"); // a letter per equation: a algebraic, d differential, c Cauchy
    QTest::addColumn<QString>("unknowns"); // s scalar, v 1 x 3 vector, m 2 x 3 matrix, c 3 x 1 column
    QTest::addColumn<QVector<int>>("orders");
    QTest::addColumn<int>("scalars");
    QTest::addColumn<QString>("message");

    QTest::newRow("no equations") << "" << "" << QVector<int>() << 0 << "";
    QTest::newRow("two in two") << "aa" << "ss" << QVector<int>() << 2 << "";
    QTest::newRow("vector of three") << "aaa" << "v" << QVector<int>() << 3 << "";
    // A 2 x 3 matrix counts as 3 unknowns, not 6, so three equations are enough for it.
    QTest::newRow("matrix counts its columns") << "aaa" << "m" << QVector<int>() << 3 << "";
    QTest::newRow("column counts its rows") << "aaa" << "c" << QVector<int>() << 3 << "";
    // Three equations for two scalars. The expected count is still 2, because systemCheck()
    // compares it after a refusal as well.
    QTest::newRow("three in two") << "aaa" << "ss" << QVector<int>() << 2
                                  << "system of algebraical equations has different number of equations and unknown "
                                     "variables";
    QTest::newRow("mixed") << "ad" << "ss" << QVector<int>() << 2
                           << "system of equations must be either differential or algebraical";
    // The letter d marks a differential equation without the Cauchy form, which is refused even
    // though the counts agree.
    QTest::newRow("not Cauchy") << "dd" << "ss" << QVector<int>{0, 0} << 2
                                << "system of differential equations must be in Koshi form";
    QTest::newRow("Cauchy") << "cc" << "ss" << QVector<int>{0, 0} << 2 << "";
    // Two equations but only one entry in the list of orders.
    QTest::newRow("orders missing") << "cc" << "ss" << QVector<int>{0} << 2
                                    << "internal problem while the system of ODE in Koshi form is forming";
    // The orders {1, 1} also act as a signal to systemCheck(), which then gives both equations the
    // same unknown on the left. Another row with these orders would be changed in the same way.
    QTest::newRow("duplicated left parts") << "cc" << "ss" << QVector<int>{1, 1} << 2
                                           << "system of differential equations in Koshi form has duplicated left "
                                              "parts in equations 0 and 1";
}

// Builds the equation entries by hand and calls only the check, with no parsing, translation or
// solving before it.
void TestCalcBuiltins::systemCheck()
{
    QFETCH(QString, kind);
    QFETCH(QString, unknowns);
    QFETCH(QVector<int>, orders);
    QFETCH(int, scalars);
    QFETCH(QString, message);
    Context c;
    QVector<int> indexes;
    // Declares u0, u1 and so on, and collects the index of each in the symbol table; the entries
    // below refer to unknowns by these indexes. Any letter other than v, m or c, including s,
    // makes a real scalar.
    for (int i = 0; i < unknowns.size(); ++i) {
        const QString name = QStringLiteral("u%1").arg(i);
        switch (unknowns.at(i).toLatin1()) {
        case 'v':
            indexes << c.vector(name, 1, 3);
            break;
        case 'm':
            indexes << c.vector(name, 2, 3);
            break;
        case 'c':
            indexes << c.vector(name, 3, 1);
            break;
        default:
            indexes << c.variable(name, c.table->types.typeFor(DT_Real));
            break;
        }
    }
    PtrArray<EquationEntry> entries(1);
    MArray<std::int32_t> primeOrders;
    for (int o : orders)
        primeOrders.add(o);
    for (int i = 0; i < kind.size(); ++i) {
        auto *e = new EquationEntry();
        const char k = kind.at(i).toLatin1();
        // The letter c sets two flags, differential and Cauchy form, while d sets only the first.
        // Linearity is set for each entry, so it does not vary between the rows.
        e->isAlgebraic = k == 'a' ? 1 : 0;
        e->isDifferential = k == 'a' ? 0 : 1;
        e->cauchyForm = k == 'c' ? 1 : 0;
        e->isLinear = 1;
        // Each equation names every unknown; a differential one has the
        // unknown of its own index as its derivative.
        for (int index : indexes)
            e->independentVars.add(index);
        // The index is limited to the last unknown, so that more equations than unknowns still
        // name a valid variable. value() also avoids an out-of-range access if there are no
        // unknowns.
        if (k != 'a')
            e->dependentVars.add(indexes.value(qMin(i, indexes.size() - 1)));
        // The duplicated case: both equations have u0' of order 1 on the left.
        if (k != 'a' && orders == QVector<int>{1, 1})
            e->dependentVars[0] = indexes.value(0);
        entries.add(e);
    }
    EquationBlock block(entries, primeOrders);
    // A refusal must return -1 and leave exactly one message, and an accepted system must leave
    // none. An empty message in the table therefore means success.
    QCOMPARE(block.checkSystem(c.table.get()), message.isEmpty() ? 0 : -1);
    QCOMPARE(c.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // Without equations the count is not compared.
    if (!kind.isEmpty())
        QCOMPARE(block.scalarCount, scalars);
}

// Starts the tests with a core application and no GUI. The class is declared in a source file, so
// the moc output has to be included after it for Q_OBJECT to link.
QTEST_GUILESS_MAIN(TestCalcBuiltins)
#include "tst_calc_builtins.moc"
