// The frame-geometry language of formula buttons: compiling programs, the
// messages of name resolution, running them against slots and objects, and
// refusing instruction lists that would reach outside their arrays.
#include <QtTest>

#include "EqDiagnostics.h"
#include "FrelLanguage.h"
#include "FrelProgram.h"

#include <cmath>
#include <memory>

namespace {

// Outcome of one compile() call. It keeps the instructions, starting values and names that a test
// needs once the syntax tree and the compile context are gone.
struct Compiled
{
    int rc = -1;
    QVector<GraphicsInstruction> program;
    QVector<double> values;
    QStringList localNames;
    DiagnosticList messages;
    int error = 0;
};

// Compiles text with the given slot and object names.
std::unique_ptr<Compiled> compile(const QString &text, const QStringList &slotNames,
                                  const QStringList &objectNames)
{
    // Parsing and name resolution report into the same list, so a test sees their messages
    // together in the order they arose.
    auto c = std::make_unique<Compiled>();
    c->messages.setSourceName(QStringLiteral("button"));
    FBAST_Compound *tree = nullptr;
    c->rc = compileFrameProgram(text, &tree, c->messages, 7);
    // Takes ownership before rc is looked at, so the tree is freed on every return path. After a
    // failed parse the pointer is null and the owner is empty.
    std::unique_ptr<FBAST_Compound> owner(tree);
    // After a failed parse program, values and localNames stay empty and error stays 0, so callers
    // check rc before they use the rest.
    if (c->rc != 0)
        return c;
    FrelCompileContext context(c->program, c->values, &c->messages, 7);
    // Names have to be registered before the tree is compiled, since that is when they are
    // resolved. The order of registration gives the numbers: the first slot is the one whose edges
    // programs() puts at the start of positions.
    for (const QString &s : slotNames)
        context.registerSlotName(s);
    for (const QString &o : objectNames)
        context.registerObjectName(o);
    tree->compile(context);
    // The context ends with this function, so its name list and error flag are copied out.
    c->localNames = context.localNames;
    c->error = context.error;
    return c;
}

// Flattens each record to "text|secondText|line", for example "unknown field name %1|width|1". The
// %1 stays unfilled because the name travels separately in secondText. Comparing whole lists also
// checks the number and order of messages.
QStringList messageTexts(const DiagnosticList &list)
{
    QStringList out;
    for (const DiagnosticRecord &r : list.records())
        out << r.text + QLatin1Char('|') + r.secondText + QLatin1Char('|') + QString::number(r.line);
    return out;
}

} // namespace

// Lets the instruction vector be a test data column, read back with QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(QVector<GraphicsInstruction>)

class TestEqFrameGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its data by the _data suffix and runs it once per row, so both
    // names must change together.
    void programs_data();
    void programs();
    void syntaxErrors_data();
    void syntaxErrors();
    void lineEndsAlike_data();
    void lineEndsAlike();
    void objectEdgesAndUnassigned();
    void instructionCounts();
    void damagedProgramsRefused_data();
    void damagedProgramsRefused();
    void instructionStream();
};

void TestEqFrameGeometry::programs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("slotNames");
    QTest::addColumn<QStringList>("objectNames");
    // Expected return value of the run: 1 when the program stored a margin, either of a slot or as
    // a local such as left_margin, and 0 when it stored none.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("local");   // name of the local to check, or empty
    QTest::addColumn<double>("value");    // its value after the run
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("error");

    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    // An ignored assignment gives a message but leaves error at 0, and the margin store before it
    // still counts.
    QTest::newRow("read-only slot position") << "A.left_margin = 3; B.top = 1;" << ab << QStringList() << 1
        << "" << 0.0
        << QStringList{"child frame (%1) position fields are read-only, assignment is ignored|B|1"} << 0;
    QTest::newRow("margin local set last") << "x = 2; left_margin = x * 3;" << QStringList() << QStringList()
        << 1 << "left_margin" << 6.0 << QStringList() << 0;
    // A local computed after the margins does not hide them.
    QTest::newRow("own local set last") << "left_margin = 2; x = 1;" << QStringList() << QStringList() << 1
        << "x" << 1.0 << QStringList() << 0;
    // x gets 3 because programs() places the left edge of slot 0 there. The later local store must
    // not turn the result back to 0.
    QTest::newRow("local set after a slot margin") << "A.left_margin = 2; x = A.left;" << ab << QStringList()
        << 1 << "x" << 3.0 << QStringList() << 0;
    // Names are resolved in statement order, so x is unknown in the first statement although the
    // second one sets it. The program still runs, with 0 read for x, hence y = 0 + 1.
    QTest::newRow("local read before it is set") << "y = x + 1; x = 2;" << QStringList() << QStringList() << 0
        << "y" << 1.0 << QStringList{"unknown local variable name %1|x|1"} << 1;
    QTest::newRow("unknown parent") << "L.left = 1;" << QStringList() << QStringList() << 0 << "" << 0.0
        << QStringList{"unknown parent name %1 is neither object nor primitive|L|1"} << 1;
    QTest::newRow("unknown field") << "A.width = 1;" << ab << QStringList() << 0 << "" << 0.0
        << QStringList{"unknown field name %1|width|1"} << 1;
    QTest::newRow("object margin refused") << "L.left_margin = 1;" << QStringList() << QStringList{"L"} << 0
        << "" << 0.0 << QStringList{"graphic object %1 has no margin fields|L|1"} << 1;
    // The refused read yields 0, not the -1 that fills the object array.
    QTest::newRow("object margin read refused") << "x = L.top_margin;" << QStringList() << QStringList{"L"}
        << 0 << "x" << 0.0 << QStringList{"graphic object %1 has no margin fields|L|1"} << 1;
    // 1 + 2 + 1.5 = 4.5.
    QTest::newRow("functions") << "a = min(1, 2) + max(1, 2) + average(1, 2);" << QStringList()
        << QStringList() << 0 << "a" << 4.5 << QStringList() << 0;
    QTest::newRow("abs is the absolute value") << "a = abs(-2) + abs(3);" << QStringList() << QStringList()
        << 0 << "a" << 5.0 << QStringList() << 0;
    QTest::newRow("unary minus opens a term") << "a = 5 - -2;" << QStringList() << QStringList() << 0 << "a"
        << 7.0 << QStringList() << 0;
    // 1 + 6 - 2 = 5; working strictly from left to right would give another value.
    QTest::newRow("precedence") << "a = 1 + 2 * 3 - 8 / 4;" << QStringList() << QStringList() << 0 << "a" << 5.0
        << QStringList() << 0;
    QTest::newRow("brackets") << "a = (1 + 2) * 3;" << QStringList() << QStringList() << 0 << "a" << 9.0
        << QStringList() << 0;
    // em is set to 18 before the run, so the margin becomes 36, which programs() checks by the
    // name of this row.
    QTest::newRow("slot margin store") << "A.right_margin = em * 2;" << ab << QStringList() << 1 << "" << 0.0
        << QStringList() << 0;
    // B is slot 1 with its right edge at 20 + 20 = 40, and A.left is 3, so x = 37.
    QTest::newRow("slot read") << "x = B.right - A.left;" << ab << QStringList() << 0 << "x" << 37.0
        << QStringList() << 0;
    // The object edges hold -1, so a value of 3 shows that the slot was chosen.
    QTest::newRow("slot before object of the same name") << "x = A.left;" << QStringList{"A"}
        << QStringList{"A"} << 0 << "x" << 3.0 << QStringList() << 0;
    // Storing an object edge neither sets the result nor clears the 1 left by the margin before
    // it.
    QTest::newRow("object edge store keeps the result") << "left_margin = 1; P.right = 4;" << QStringList()
        << QStringList{"P"} << 1 << "" << 0.0 << QStringList() << 0;
    QTest::newRow("comments") << "/* box */ x = 1; // the rest\ny = x + 1;" << QStringList() << QStringList()
        << 0 << "y" << 2.0 << QStringList() << 0;
    QTest::newRow("reals and exponents") << "x = 1.5e1 + 0.25;" << QStringList() << QStringList() << 0 << "x"
        << 15.25 << QStringList() << 0;
}

void TestEqFrameGeometry::programs()
{
    QFETCH(QString, text);
    QFETCH(QStringList, slotNames);
    QFETCH(QStringList, objectNames);
    QFETCH(int, result);
    QFETCH(QString, local);
    QFETCH(double, value);
    QFETCH(QStringList, messages);
    QFETCH(int, error);

    // Unknown names do not fail the parse, so rc is 0 even in the rows that expect error 1.
    const auto c = compile(text, slotNames, objectNames);
    QCOMPARE(c->rc, 0);
    QCOMPARE(messageTexts(c->messages), messages);
    QCOMPARE(c->error, error);

    // Slot k: left 3 + 10k, top 5, right 20 + 20k, bottom 30; margins 0.
    QVector<double> positions, margins;
    for (int k = 0; k < slotNames.size(); ++k) {
        // Four values per slot in the order left, top, right, bottom; slot 1 gets 13, 5, 40, 30.
        positions << 3 + 10 * k << 5 << 20 + 20 * k << 30;
        margins << 0 << 0 << 0 << 0;
    }
    // Four elements more than the objects need. The size passed to the run leaves them out, so
    // they act as the guard, and the array is never empty.
    QVector<double> objects(4 * objectNames.size() + 4, -1.0);
    // The values from compilation already have a place for each local, so the run works on a copy
    // of them with the same indexes as localNames.
    QVector<double> locals = c->values;
    locals[8] = 18.0; // em
    const double guard = objects.last();
    QCOMPARE(evaluateFrameExpressions(c->program, locals, positions.data(), positions.size(), margins.data(),
                                      margins.size(), objects.data(), objects.size() - 4),
             result);
    QCOMPARE(objects.last(), guard); // nothing past the objects given
    if (!local.isEmpty()) {
        const int i = c->localNames.indexOf(local);
        // indexOf gives -1 for a name the program never defined; stopping here keeps at() from
        // being called with it.
        QVERIFY(i >= 0);
        QCOMPARE(locals.at(i), value);
    }
    if (QByteArray(QTest::currentDataTag()) == "slot margin store")
        QCOMPARE(margins.at(2), 36.0);
    if (QByteArray(QTest::currentDataTag()) == "object edge store keeps the result")
        QCOMPARE(objects.at(2), 4.0);
}

void TestEqFrameGeometry::syntaxErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("empty text") << "" << QStringList{"Syntax error|1"};
    QTest::newRow("comments only") << "/* nothing */ // here" << QStringList{"Syntax error|1"};
    // A minus may open a term, as in 5 - -2, but may not follow a product sign.
    QTest::newRow("minus after a product sign") << "a = 2 * -b;" << QStringList{"Syntax error|1"};
    QTest::newRow("unknown symbol") << "a = 1 # 2;" << QStringList{"Unknown symbol|1", "Syntax error|1"};
    // An unclosed comment ends the parse with its own message alone, while a bad symbol or number
    // is followed by a syntax error.
    QTest::newRow("open comment") << "a = 1; /* open" << QStringList{"Unterminated comment|1"};
    QTest::newRow("bad number") << "a = 1e;" << QStringList{"Bad numeric format|1", "Syntax error|1"};
    QTest::newRow("second line") << "a = 1;\r\nb = ;" << QStringList{"Syntax error|2"};
}

void TestEqFrameGeometry::syntaxErrors()
{
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    DiagnosticList d;
    d.setSourceName(QStringLiteral("button"));
    // A non-null value that is never dereferenced; it shows that the parser itself writes null on
    // failure.
    FBAST_Compound *tree = reinterpret_cast<FBAST_Compound *>(this); // must be reset
    QCOMPARE(compileFrameProgram(text, &tree, d, 3), -1);
    QVERIFY(!tree);
    QStringList got;
    for (const DiagnosticRecord &r : d.records()) {
        got << r.text + QLatin1Char('|') + QString::number(r.line > 0 ? r.line : 0);
        // The number given as the last argument of compileFrameProgram comes back as the kind of
        // each message.
        QCOMPARE(r.kind, 3);
        QCOMPARE(r.sourceName, r.line > 0 ? QStringLiteral("button") : QString());
    }
    QCOMPARE(got, messages);
}

void TestEqFrameGeometry::lineEndsAlike_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR LF") << "\r\n";
    QTest::newRow("CR") << "\r";
}

void TestEqFrameGeometry::lineEndsAlike()
{
    QFETCH(QString, lineEnd);
    // If a line end were missed, the comment on the first line would swallow the statements after
    // it, and the line reported for q would be wrong.
    const QString text = QStringList{"x = 2; // first", "// a comment line", "left_margin = x * 3;",
                                     "y = q;"}
                             .join(lineEnd);
    const auto c = compile(text, QStringList(), QStringList());
    QCOMPARE(c->rc, 0);
    QCOMPARE(messageTexts(c->messages), QStringList{"unknown local variable name %1|q|4"});
    QVector<double> locals = c->values;
    // The margin is stored, though a local follows it.
    QCOMPARE(evaluateFrameExpressions(c->program, locals, nullptr, 0, nullptr, 0, nullptr, 0), 1);
    // left_margin is a predefined local at index 4, here 2 * 3.
    QCOMPARE(locals.at(4), 6.0);
    // The instructions carry the lines of their statements.
    QCOMPARE(c->program.first().tag, 1);
    QCOMPARE(c->program.last().tag, 4);
}

void TestEqFrameGeometry::objectEdgesAndUnassigned()
{
    const auto c = compile(QStringLiteral("P.left = 1; P.bottom = 2; Q.top = 3;"), QStringList(),
                           QStringList{"P", "Q"});
    QCOMPARE(c->rc, 0);
    QVector<GraphicsInstruction> program;
    QVector<double> values;
    // Built by hand instead of through compile(), because unassignedObjectEdges() needs the
    // context itself, after the tree has been compiled into it. No message list is given.
    FrelCompileContext context(program, values, nullptr, 0);
    context.registerObjectName(QStringLiteral("P"));
    context.registerObjectName(QStringLiteral("Q"));
    FBAST_Compound *tree = nullptr;
    DiagnosticList d;
    QCOMPARE(compileFrameProgram(QStringLiteral("P.left = 1; P.bottom = 2; Q.top = 3;"), &tree, d, 0), 0);
    std::unique_ptr<FBAST_Compound> owner(tree);
    tree->compile(context);
    QVector<QPair<qint32, qint32>> open;
    context.unassignedObjectEdges(open);
    // Pairs of object number and edge, with edges 0 to 3 for left, top, right, bottom. P has left
    // and bottom set, so 1 and 2 remain; Q has only top set, so 0, 2 and 3 remain.
    const QVector<QPair<qint32, qint32>> expected{{0, 1}, {0, 2}, {1, 0}, {1, 2}, {1, 3}};
    QCOMPARE(open, expected);
    QCOMPARE(values.size(), 11); // the predefined locals only
}

void TestEqFrameGeometry::instructionCounts()
{
    FBAST_Compound *tree = nullptr;
    DiagnosticList d;
    // The count is taken from the parsed tree without a compile step, so the undefined x does not
    // matter here.
    QCOMPARE(compileFrameProgram(QStringLiteral("a = 1 + x; b = abs(2); c = min(1, 2);"), &tree, d, 0), 0);
    std::unique_ptr<FBAST_Compound> owner(tree);
    // a: 1 + 1 + 1 (+1 store); b: 1 + 2 (+1); c: 1 + 1 + 1 (+1)
    QCOMPARE(tree->instructionCount(), 4 + 4 + 4);
}

void TestEqFrameGeometry::damagedProgramsRefused_data()
{
    QTest::addColumn<QVector<GraphicsInstruction>>("program");
    // operandA selects the target: 0 for the locals, positive for slots counted from 1, negative
    // for objects counted from -1. operandB is the index of the local or the field, where negative
    // fields are margins.
    auto op = [](qint32 operation, qint32 a = 0, qint32 b = 0) {
        GraphicsInstruction i;
        i.operation = operation;
        i.operandA = a;
        i.operandB = b;
        return i;
    };
    // Puts a value on the stack first, so that a store row fails because of its target and not
    // because the stack is empty.
    const GraphicsInstruction push = op(GraphicsInstruction::Push);
    QTest::newRow("store to a missing slot") << QVector<GraphicsInstruction>{push, op(1, 3, -1)};
    QTest::newRow("load a missing slot position") << QVector<GraphicsInstruction>{op(3, 2, 0), op(2)};
    QTest::newRow("slot field out of range") << QVector<GraphicsInstruction>{push, op(1, 1, 7)};
    QTest::newRow("missing object") << QVector<GraphicsInstruction>{op(3, -5, 0), op(2)};
    QTest::newRow("object margin") << QVector<GraphicsInstruction>{push, op(1, -1, -2)};
    // With eleven locals the last valid index is 10, so 11 is the first one outside.
    QTest::newRow("local past the values") << QVector<GraphicsInstruction>{push, op(1, 0, 11)};
    QTest::newRow("negative local") << QVector<GraphicsInstruction>{op(3, 0, -1), op(2)};
    QTest::newRow("pop on an empty stack") << QVector<GraphicsInstruction>{op(2)};
    QTest::newRow("add with one operand") << QVector<GraphicsInstruction>{push, op(6), op(1, 0, 0)};
    QTest::newRow("negate nothing") << QVector<GraphicsInstruction>{op(5)};
    QTest::newRow("store nothing") << QVector<GraphicsInstruction>{op(1, 0, 0)};
    QTest::newRow("unknown operation") << QVector<GraphicsInstruction>{push, op(14), op(2)};
    QTest::newRow("negative operation") << QVector<GraphicsInstruction>{op(-3)};
    // Multiplying this number by the four fields of a slot overflows 32 bits, so the range check
    // must not depend on such a product.
    QTest::newRow("huge slot number") << QVector<GraphicsInstruction>{push, op(1, 0x7FFFFFFF, -1)};
    // The lowest qint32 has no positive counterpart, so negating it to get an object index would
    // overflow.
    QTest::newRow("lowest object number") << QVector<GraphicsInstruction>{push, op(1, qint32(0x80000000), 0)};
    // Pushes without a single pop; the run must refuse the program rather than let its stack grow
    // this far.
    QVector<GraphicsInstruction> deep(5000, push);
    QTest::newRow("stack too deep") << deep;
}

void TestEqFrameGeometry::damagedProgramsRefused()
{
    QFETCH(QVector<GraphicsInstruction>, program);
    // One slot, one object, eleven locals; each array one element larger with
    // a guard that must stay untouched.
    QVector<double> locals(11, 7.0);
    // Each array has its own fill value, so a write that lands in the wrong one shows up as well.
    QVector<double> positions(5, 1.0), margins(5, 2.0), objects(5, 3.0);
    QCOMPARE(evaluateFrameExpressions(program, locals, positions.data(), 4, margins.data(), 4, objects.data(), 4),
             -1);
    // A refused program must leave no partial effect, not even in the elements it was allowed to
    // write.
    QCOMPARE(locals, QVector<double>(11, 7.0));
    QCOMPARE(positions, QVector<double>(5, 1.0));
    QCOMPARE(margins, QVector<double>(5, 2.0));
    QCOMPARE(objects, QVector<double>(5, 3.0));
}

void TestEqFrameGeometry::instructionStream()
{
    GraphicsInstruction i;
    i.tag = 3;
    i.constant = -0.5;
    i.operandA = -2;
    i.operandB = 1;
    i.operation = GraphicsInstruction::Store;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << i;
    }
    // 24 bytes: the constant as an 8-byte double and four 32-bit integers, without padding.
    QCOMPARE(bytes.size(), 4 + 8 + 4 + 4 + 4);
    QDataStream in(bytes);
    GraphicsInstruction back;
    in >> back;
    QCOMPARE(back, i);
    // A cut record leaves the instruction as it was.
    QDataStream cut(bytes.left(10));
    // Ten of the 24 bytes are present, so reading fails partway. Fields already read must not
    // reach the target.
    GraphicsInstruction untouched;
    cut >> untouched;
    QCOMPARE(untouched, GraphicsInstruction());
}

// Runs the tests without creating an application object, so nothing here may rely on one.
QTEST_APPLESS_MAIN(TestEqFrameGeometry)
#include "tst_eqframegeometry.moc"
