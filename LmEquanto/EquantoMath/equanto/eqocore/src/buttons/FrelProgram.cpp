/*
 * Frame-geometry programs are built, stored and run here as flat lists of stack instructions
 * without jumps. FrelCompileContext turns names into (operandA, operandB) addresses and appends
 * instructions to the caller's program, while its list of locals grows in step with the values.
 * locate turns an address back into an array and an index, for the check as well as for the run.
 * evaluateFrameExpressions calls checkFrameProgram first, and its loop then does no bounds or
 * depth tests of its own. Slots and objects must be registered before code that refers to them is
 * compiled.
 */
#include "FrelProgram.h"

#include "EqDiagnostics.h"

#include <QDataStream>

#include <cmath>
#include <vector>

namespace {

// The position in this list is the operandB of the local, so the four margins must stay at 4 to 7,
// where evaluateFrameExpressions looks for stored margins.
const char *const kPredefinedLocals[FrelCompileContext::PredefinedLocals] = {
    "left", "top", "right", "bottom", "left_margin", "top_margin", "right_margin", "bottom_margin",
    "em", "ascent", "descent"};
// A field's position minus 4 is its operandB.
const char *const kFieldNames[FrelCompileContext::FieldCount] = {
    "left_margin", "top_margin", "right_margin", "bottom_margin", "left", "top", "right", "bottom"};
// The deepest stack a program may build.
const int kMaxStack = 1024;

} // namespace

// The field order is the stored format; operator>> reads the same five values in the same order,
// so the two must change together.
QDataStream &operator<<(QDataStream &out, const GraphicsInstruction &i)
{
    return out << i.tag << i.constant << i.operandA << i.operandB << i.operation;
}

QDataStream &operator>>(QDataStream &in, GraphicsInstruction &i)
{
    // Reading goes into a temporary, so a stream that ends in mid-record leaves the caller's
    // instruction as it was.
    GraphicsInstruction r;
    in >> r.tag >> r.constant >> r.operandA >> r.operandB >> r.operation;
    if (in.status() == QDataStream::Ok)
        i = r;
    return in;
}

// --- FrelCompileContext ---------------------------------------------------------

FrelCompileContext::FrelCompileContext(QVector<GraphicsInstruction> &p, QVector<double> &v, DiagnosticList *d,
                                       int kind)
    : program(p), values(v), error(0), diagnostics(d), messageKind(kind)
{
    // A local's index in localNames is also its index in values, so values has to be empty when it
    // is handed in. program and values are held by reference and must outlive the context.
    for (const char *name : kPredefinedLocals) {
        localNames.append(QLatin1String(name));
        values.append(0.0);
    }
    for (const char *name : kFieldNames)
        fieldNames.append(QLatin1String(name));
}

int FrelCompileContext::registerSlotName(const QString &name)
{
    // Duplicates are appended too. resolve searches with indexOf, which returns the first match,
    // so a repeated name keeps its position but cannot be reached by name.
    slotNames.append(name);
    return slotNames.size() - 1;
}

int FrelCompileContext::registerObjectName(const QString &name)
{
    objectNames.append(name);
    // One mask per object, parallel to objectNames, starting with no edge stored.
    assignedEdges.append(0);
    return objectNames.size() - 1;
}

int FrelCompileContext::registerSlotName(const QString &name, int line)
{
    if (slotNames.contains(name))
        message(QStringLiteral("child frame name %1 already exists and will be ignored"), name, line);
    return registerSlotName(name);
}

int FrelCompileContext::registerObjectName(const QString &name, int line)
{
    // Slot names count as taken because resolve searches slots before objects: an object of the
    // same name would be hidden.
    if (objectNames.contains(name) || slotNames.contains(name))
        message(QStringLiteral("primitive name %1 already exists and will be ignored"), name, line);
    return registerObjectName(name);
}

void FrelCompileContext::unassignedObjectEdges(QVector<QPair<qint32, qint32>> &out) const
{
    out.clear();
    // Bit e of a mask stands for edge e. A mask of 5 (left and right stored) for object 1 gives
    // the pairs (1, 1) and (1, 3).
    for (int p = 0; p < assignedEdges.size(); ++p) {
        for (int edge = 0; edge < 4; ++edge) {
            if (!(assignedEdges.at(p) & (1 << edge)))
                out.append(qMakePair(qint32(p), qint32(edge)));
        }
    }
}

void FrelCompileContext::appendInstruction(int line, qint32 operation, qint32 operandA, qint32 operandB, double constant)
{
    GraphicsInstruction i;
    i.tag = line;
    i.operation = operation;
    i.operandA = operandA;
    i.operandB = operandB;
    i.constant = constant;
    program.append(i);
}

void FrelCompileContext::message(const QString &text, const QString &secondText, int line)
{
    // Without a list the text is dropped, but resolve still sets error.
    if (diagnostics)
        diagnostics->append(messageKind, text, line, secondText, -1);
}

bool FrelCompileContext::resolve(const QString &object, const QString &name, int line, qint32 &operandA,
                                 qint32 &operandB)
{
    if (!object.isEmpty()) {
        const int field = fieldNames.indexOf(name);
        if (field < 0) {
            error = 1;
            message(QStringLiteral("unknown field name %1"), name, line);
            return false;
        }
        const int slot = slotNames.indexOf(object);
        if (slot >= 0) {
            // Slots count from 1 because 0 marks a local. The field right, at 6 in fieldNames,
            // becomes 2 and top_margin, at 1, becomes -3, so the sign of operandB separates
            // positions from margins.
            operandA = slot + 1;
            operandB = field - 4;
            return true;
        }
        const int primitive = objectNames.indexOf(object);
        if (primitive >= 0) {
            if (field < 4) {
                // Graphic objects have their four edges only.
                error = 1;
                message(QStringLiteral("graphic object %1 has no margin fields"), object, line);
                return false;
            }
            // Objects count down from -1: object 2 is -3. compileStore and locate undo this with
            // -1 - a.
            operandA = -1 - primitive;
            operandB = field - 4;
            return true;
        }
        error = 1;
        message(QStringLiteral("unknown parent name %1 is neither object nor primitive"), object, line);
        return false;
    }
    // Locals are not created here, so loading a new name before its first store has been compiled
    // is an error.
    const int local = localNames.indexOf(name);
    if (local < 0) {
        error = 1;
        message(QStringLiteral("unknown local variable name %1"), name, line);
        return false;
    }
    operandA = 0;
    operandB = local;
    return true;
}

void FrelCompileContext::compileStore(const QString &object, const QString &name, int line)
{
    // A store to an unknown local declares it. Name and value are appended together to keep their
    // indexes equal; the first such local gets index 11.
    if (object.isEmpty() && !localNames.contains(name)) {
        localNames.append(name);
        values.append(0.0);
    }
    qint32 a = 0, b = 0;
    // The value to store is on the stack already, so a refused store must still pop it to keep the
    // stack balanced.
    if (!resolve(object, name, line, a, b)) {
        appendInstruction(line, GraphicsInstruction::Pop);
        return;
    }
    // Margins have a negative b and go on to the Store below. error stays unset here, so this
    // refusal is a message only.
    if (a >= 1 && b >= 0) {
        appendInstruction(line, GraphicsInstruction::Pop);
        message(QStringLiteral("child frame (%1) position fields are read-only, assignment is ignored"), object,
                line);
        return;
    }
    appendInstruction(line, GraphicsInstruction::Store, a, b);
    // For an object b is 0 to 3, since resolve refuses its margin fields.
    if (a <= -1)
        assignedEdges[-1 - a] |= quint8(1 << b);
}

// --- running ---------------------------------------------------------------------

namespace {

// Where a variable lies: which array (0 locals, 1 slot positions, 2 slot
// margins, 3 objects) and the index in it; false when the address lies outside
// the arrays of the given sizes.
bool locate(qint32 a, qint32 b, int localCount, int slotPositionCount, int slotMarginCount, int objectValueCount,
            int &array, qint64 &index)
{
    if (a == 0) {
        array = 0;
        index = b;
        return b >= 0 && b < localCount;
    }
    if (a >= 1) {
        // In 64 bits slot * 4 cannot overflow, whatever the 32-bit operandA is.
        const qint64 slot = qint64(a) - 1;
        if (b >= 0 && b <= 3) {
            array = 1;
            index = slot * 4 + b;
            return index < slotPositionCount;
        }
        // Margins -4 to -1 map to 0 to 3: a = 3, b = -2 is slot 2 and index 2 * 4 + 2 = 10. The
        // index has meaning only when true is returned.
        array = 2;
        index = slot * 4 + (b + 4);
        return b >= -4 && b <= -1 && index < slotMarginCount;
    }
    array = 3;
    index = (-1 - qint64(a)) * 4 + b;
    return b >= 0 && b <= 3 && index < objectValueCount;
}

} // namespace

bool checkFrameProgram(const QVector<GraphicsInstruction> &program, int localCount, int slotPositionCount,
                       int slotMarginCount, int objectValueCount)
{
    // Without jumps the depth at each instruction is the same in every run, so one pass settles
    // it. Values left over at the end are accepted.
    int depth = 0;
    for (const GraphicsInstruction &i : program) {
        int needs = 0, effect = 0;
        switch (i.operation) {
        case GraphicsInstruction::None: break;
        case GraphicsInstruction::Store:
        case GraphicsInstruction::Load:
        {
            // The address must lie inside the caller's arrays.
            int array = 0;
            qint64 index = 0;
            if (!locate(i.operandA, i.operandB, localCount, slotPositionCount, slotMarginCount, objectValueCount,
                        array, index))
                return false;
        }
            needs = i.operation == GraphicsInstruction::Store ? 1 : 0;
            effect = i.operation == GraphicsInstruction::Store ? -1 : 1;
            break;
        case GraphicsInstruction::Pop: needs = 1; effect = -1; break;
        case GraphicsInstruction::Push: effect = 1; break;
        case GraphicsInstruction::Negate:
        case GraphicsInstruction::Abs: needs = 1; break;
        case GraphicsInstruction::Add:
        case GraphicsInstruction::Subtract:
        case GraphicsInstruction::Multiply:
        case GraphicsInstruction::Divide:
        case GraphicsInstruction::Average:
        case GraphicsInstruction::Min:
        case GraphicsInstruction::Max: needs = 2; effect = -1; break;
        default: return false;
        }
        // Tested before the effect is applied: Add at depth 1 would end at a harmless-looking 0,
        // yet it needs two operands.
        if (depth < needs)
            return false;
        depth += effect;
        if (depth > kMaxStack)
            return false;
    }
    return true;
}

int evaluateFrameExpressions(const QVector<GraphicsInstruction> &program, QVector<double> &locals,
                             double *slotPositions, int slotPositionCount, double *slotMargins, int slotMarginCount,
                             double *objectValues, int objectValueCount)
{
    // A null array is accepted when its count is 0, as the check then refuses each address in it.
    if (!checkFrameProgram(program, locals.size(), slotPositionCount, slotMarginCount, objectValueCount)
        || (slotPositionCount > 0 && !slotPositions) || (slotMarginCount > 0 && !slotMargins)
        || (objectValueCount > 0 && !objectValues))
        return -1;
    // The result of locate can be ignored because the check has accepted the same addresses with
    // the same sizes, and locals is not resized during the run.
    const auto variable = [&](qint32 a, qint32 b) -> double & {
        int array = 0;
        qint64 index = 0;
        locate(a, b, locals.size(), slotPositionCount, slotMarginCount, objectValueCount, array, index);
        switch (array) {
        case 0: return locals[int(index)];
        case 1: return slotPositions[index];
        case 2: return slotMargins[index];
        default: return objectValues[index];
        }
    };
    std::vector<double> stack;
    stack.reserve(64);
    int result = 0;
    for (const GraphicsInstruction &i : program) {
        switch (i.operation) {
        case GraphicsInstruction::Store: {
            variable(i.operandA, i.operandB) = stack.back();
            stack.pop_back();
            // A margin once stored stays stored: a local computed after the
            // margins (the edges of the slots' extent, say) must not hide
            // them from the caller, which then would never lay the slots out
            // with them.
            if ((i.operandA == 0 && i.operandB >= 4 && i.operandB <= 7) || i.operandA >= 1)
                result = 1;
            break;
        }
        case GraphicsInstruction::Pop:
            stack.pop_back();
            break;
        case GraphicsInstruction::Load:
            stack.push_back(variable(i.operandA, i.operandB));
            break;
        case GraphicsInstruction::Push:
            stack.push_back(i.constant);
            break;
        case GraphicsInstruction::Negate:
            stack.back() = -stack.back();
            break;
        case GraphicsInstruction::Abs:
            stack.back() = std::fabs(stack.back());
            break;
        case GraphicsInstruction::None:
            break;
        default: {
            // The top is the right operand and the result replaces the left one in place: Push 10,
            // Push 4, Subtract leaves 6.
            const double b = stack.back();
            stack.pop_back();
            double &a = stack.back();
            switch (i.operation) {
            case GraphicsInstruction::Add: a = a + b; break;
            case GraphicsInstruction::Subtract: a = a - b; break;
            case GraphicsInstruction::Multiply: a = a * b; break;
            case GraphicsInstruction::Divide: a = a / b; break;
            case GraphicsInstruction::Average: a = (a + b) * 0.5; break;
            // A comparison with NaN is false, so Min then keeps the left operand and Max takes the
            // right one.
            case GraphicsInstruction::Min: a = a > b ? b : a; break;
            case GraphicsInstruction::Max: a = a > b ? a : b; break;
            default: break;
            }
            break;
        }
        }
    }
    return result;
}
