// The system check of a program's equations, its scalar unknowns, and the
// machine's assembly and solution of a linear algebraic system.

#include "EquationBlock.h"

#include "CDSR_VMEval.h"
#include "CalcError.h"
#include "CalcLinear.h"
#include "CalcOperations.h"
#include "MMD_Collections.h"
#include "SymbolTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Errors raised here belong to the system as a whole, so every message goes out with -1 in both
// numeric arguments and an empty string.
void report(SymbolTable *table, const QString &message)
{
    table->reportError(message, -1, QString(), -1);
}

// The order of widening of the number kinds.
int rankOf(std::int32_t kind)
{
    // Kinds outside the number tower, DT_None among them, rank -1, so a strict comparison never
    // lets one replace a number kind.
    switch (kind) {
    case DT_Natural:
        return 0;
    case DT_Integer:
        return 1;
    case DT_Rational:
        return 2;
    case DT_Real:
        return 3;
    case DT_Complex:
        return 4;
    default:
        return -1;
    }
}

// The element kind of a vector type, the type itself otherwise.
std::int32_t numberKindOf(const CDsrDataType_Node *type)
{
    if (!type)
        return DT_None;
    if (type->dataType == DT_Vector) {
        const CDsrDataType_Node *element = type->elementType();
        return element ? element->dataType : DT_None;
    }
    return type->dataType;
}

} // namespace

EquationBlock::EquationBlock(PtrArray<EquationEntry> &list, MArray<std::int32_t> &orders)
    : entries(list), primeOrders(orders)
{
}

// Returns 0 for an acceptable or empty system and -1 after reporting the first problem found. It
// also fills the unknown lists and the flags that the machine's linear solver reads later, so it
// has to run before prepareLinearSystem().
int EquationBlock::checkSystem(SymbolTable *table)
{
    // Cleared before any early return, so a matrix built for earlier equations no longer counts as
    // assembled.
    assembled = false;
    if (entries.empty())
        return 0;
    unknowns.clear();
    allCauchy = 1;
    allLinear = 1;
    anyAlgebraic = 0;
    anyDifferential = 0;
    systemType = nullptr;
    // Keeps each symbol once, in order of first appearance. That order carries over to
    // scalarUnknowns and so fixes which matrix column belongs to which unknown.
    auto collect = [this](const MArray<std::int32_t> &list) {
        for (std::int32_t index : list) {
            if (std::find(unknowns.begin(), unknowns.end(), index) == unknowns.end())
                unknowns.add(index);
        }
    };
    for (const EquationEntry *e : entries) {
        if (!e)
            continue;
        // The two "all" flags start at 1 and drop to 0 at the first entry that fails; the two
        // "any" flags start at 0 and rise at the first that matches. Null entries leave them
        // unchanged.
        allCauchy = allCauchy && e->cauchyForm ? 1 : 0;
        allLinear = allLinear && e->isLinear ? 1 : 0;
        anyAlgebraic = anyAlgebraic || e->isAlgebraic ? 1 : 0;
        anyDifferential = anyDifferential || e->isDifferential ? 1 : 0;
        systemType = e->type;
        collect(e->independentVars);
        collect(e->dependentVars);
    }
    // Vectors are counted by component here: two scalars and one 3x1 vector give n = 5, so
    // equationCount() must be 5 as well.
    const int n = countScalarUnknowns(table);
    const int m = equationCount();
    if (anyAlgebraic && anyDifferential) {
        report(table, QStringLiteral("system of equations must be either differential or algebraical"));
        return -1;
    }
    if (m != n) {
        report(table, QStringLiteral("system of %1 equations has different number of equations and unknown variables")
                          .arg(anyDifferential ? QStringLiteral("differential") : QStringLiteral("algebraical")));
        return -1;
    }
    // The remaining checks concern only differential systems; an algebraic one is accepted once
    // the counts agree.
    if (!anyDifferential)
        return 0;
    if (!allCauchy) {
        report(table, QStringLiteral("system of differential equations must be in Koshi form"));
        return -1;
    }
    leftParts.clear();
    const QString internal = QStringLiteral("internal problem while the system of ODE in Koshi form is forming");
    // primeOrders runs parallel to the entries, element i giving the order for equation i, so the
    // counts must match before the loop indexes both.
    if (primeOrders.count() != m) {
        report(table, internal);
        return -1;
    }
    for (int i = 0; i < m; ++i) {
        const EquationEntry *e = entries[static_cast<std::size_t>(i)];
        if (!e || e->dependentVars.count() != 1) {
            report(table, internal);
            return -1;
        }
        // The component field holds the derivative's order here, not a vector index as it does in
        // scalarUnknowns. The pair of variable and order identifies a left part.
        const EquationUnknown part{e->dependentVars[0], primeOrders[static_cast<std::size_t>(i)]};
        const auto found = std::find(leftParts.begin(), leftParts.end(), part);
        if (found != leftParts.end()) {
            report(table, QStringLiteral("system of differential equations in Koshi form has duplicated left parts in "
                                         "equations %1 and %2")
                              .arg(found - leftParts.begin())
                              .arg(i));
            return -1;
        }
        leftParts.add(part);
    }
    return 0;
}

// Rebuilds the list and the count from the collected symbols. Symbols without an entry or a type
// are skipped and add nothing to the count.
int EquationBlock::countScalarUnknowns(SymbolTable *table)
{
    scalarCount = 0;
    scalarUnknowns.clear();
    for (std::int32_t index : unknowns) {
        const SymbolEntry *e = table ? table->entry(index) : nullptr;
        if (index < 0 || !e || !e->type)
            continue;
        if (e->type->dataType == DT_Vector) {
            const auto *v = dynamic_cast<const CDsrDataType_Vector *>(e->type);
            if (!v || v->dims.count() < 2)
                continue;
            // A column vector contributes its rows, any other shape its columns: 3x1 gives 3
            // components and 1x4 gives 4. Components are numbered from 1.
            const std::int32_t k = v->columns() == 1 ? v->rows() : v->columns();
            for (std::int32_t c = 1; c <= k; ++c)
                scalarUnknowns.add({index, c});
            scalarCount += std::max(k, 0);
        } else {
            // Component 0 marks a plain variable; setScalarUnknown() relies on it to choose
            // between writing the whole global and writing one element.
            scalarUnknowns.add({index, 0});
            ++scalarCount;
        }
    }
    return scalarCount;
}

// Picks the widest kind among the unknowns, so an integer and a real unknown together give
// DT_Real. The type taken from the equations serves only when no unknown supplies a number kind.
std::int32_t EquationBlock::numberKind(const SymbolTable *table) const
{
    std::int32_t kind = DT_None;
    for (const EquationUnknown &u : scalarUnknowns) {
        const SymbolEntry *e = table ? table->entry(u.entry) : nullptr;
        const std::int32_t k = e ? numberKindOf(e->type) : DT_None;
        if (rankOf(k) > rankOf(kind))
            kind = k;
    }
    if (kind == DT_None && systemType)
        kind = systemType->dataType;
    // Naturals have no zero: a natural system is assembled in integers.
    return kind == DT_Natural ? DT_Integer : kind;
}

// ---- the machine's part ----

int CDSR_VMEval::writeGlobalComponent(std::int32_t slot, std::int32_t k, const UniWord &value)
{
    if (slot < 1 || slot >= globals.count())
        return -1;
    const std::int32_t symbol = slotSymbol(slot);
    const SymbolEntry *e = context() ? context()->entry(symbol) : nullptr;
    if (!e || !e->type || e->type->dataType != DT_Vector)
        return -1;
    MMD_Vector *v = globals[static_cast<std::size_t>(slot)].asVector();
    if (!v || k < 1 || k > v->elementCount())
        return -1;
    // In a true matrix, with more than one row and more than one column, an element must itself be
    // a vector, so a scalar is refused.
    if (v->rows != 1 && v->cols != 1 && !value.asVector())
        return -1;
    v->setElement(k, value);
    return 0;
}

// Here k counts from 0 along scalarUnknowns, while the component passed on counts from 1. Returns
// -1 when the index or the symbol is invalid.
int CDSR_VMEval::setScalarUnknown(int k, const UniWord &value)
{
    if (k < 0 || k >= system.scalarUnknowns.count())
        return -1;
    const EquationUnknown u = system.scalarUnknowns[static_cast<std::size_t>(k)];
    const SymbolEntry *e = context() ? context()->entry(u.entry) : nullptr;
    if (!e)
        return -1;
    if (u.component == 0)
        return writeGlobal(e->slot, value);
    return writeGlobalComponent(e->slot, u.component, value);
}

// Scans both sides' instructions without running them and reports whether they read a global that
// is neither a constant nor one of the system's unknowns.
bool CDSR_VMEval::equationsReadVariables() const
{
    const SymbolTable *table = context();
    for (const EquationEntry *e : system.entries) {
        if (!e)
            continue;
        for (const VMCode *code : {&e->leftCode, &e->rightCode}) {
            for (const VMInstruction &i : *code) {
                if (i.opcode != VM_PushVariableValue || i.word(0) != OP_GlobalVariable)
                    continue;
                const std::int32_t symbol = slotSymbol(i.word(1));
                const SymbolEntry *entry = table ? table->entry(symbol) : nullptr;
                if (entry && entry->constantId != 0)
                    continue;
                if (std::find(system.unknowns.begin(), system.unknowns.end(), symbol) == system.unknowns.end())
                    return true;
            }
        }
    }
    return false;
}

// Finds the coefficients by evaluating the equations at chosen points instead of analysing their
// text, which works only because they are linear. The unknowns' own globals serve as the probe
// points, so their previous values are overwritten.
int CDSR_VMEval::prepareLinearSystem()
{
    EquationBlock &b = system;
    b.assembled = false;
    const int m = b.equationCount();
    const int n = b.scalarCount;
    if (!b.allLinear || !b.anyAlgebraic || n == 0 || m == 0)
        return -1;
    b.matrix.assign(static_cast<std::size_t>(m) * static_cast<std::size_t>(n), UniWord());
    b.rhs.assign(static_cast<std::size_t>(m), UniWord());
    UniWord zero, one;
    // Zero and one must have the system's number kind, since the results are combined with
    // same-kind arithmetic below. Any kind without a case here stops the assembly.
    switch (b.numberKind(context())) {
    case DT_Integer:
        zero = UniWord::integer(0);
        one = UniWord::integer(1);
        break;
    case DT_Rational:
        zero = UniWord::rational(0, 1);
        one = UniWord::rational(1, 1);
        break;
    case DT_Real:
        zero = UniWord::real(0.0);
        one = UniWord::real(1.0);
        break;
    case DT_Complex:
        zero = UniWord::complex(0.0, 0.0);
        one = UniWord::complex(1.0, 0.0);
        break;
    default:
        return -1;
    }
    if (b.scalarUnknowns.count() == n) {
        for (int j = 0; j < n; ++j)
            setScalarUnknown(j, zero);
    }
    auto sides = [this](int i, UniWord &left, UniWord &right) {
        if (runEquationCode(i, 2, &left) != 0 || runEquationCode(i, 3, &right) != 0)
            return false;
        return true;
    };
    // With all unknowns at zero, only the constant terms remain, and right minus left is the free
    // term. For 2x + 3 = 7 this gives 7 - 3 = 4.
    for (int i = 0; i < m; ++i) {
        UniWord left, right;
        if (!sides(i, left, right))
            return -1;
        if (UniWord::subtractSameKind(b.rhs[static_cast<std::size_t>(i)], right, left) != 0)
            return -1;
    }
    for (int j = 0; j < n; ++j) {
        // Returns the previous unknown to zero, so that exactly one unknown is one while column j
        // is measured.
        if (j > 0)
            setScalarUnknown(j - 1, zero);
        setScalarUnknown(j, one);
        for (int i = 0; i < m; ++i) {
            UniWord left, right, difference;
            if (!sides(i, left, right))
                return -1;
            // Adding the free term cancels the constants and leaves the coefficient. For 2x + 3 =
            // 7 at x = 1, left minus right is 5 - 7 = -2, and -2 + 4 = 2, which gives the row 2x =
            // 4.
            if (UniWord::subtractSameKind(difference, left, right) != 0
                || UniWord::addSameKind(b.matrix[static_cast<std::size_t>(i) * n + j], difference,
                                        b.rhs[static_cast<std::size_t>(i)])
                       != 0)
                return -1;
        }
    }
    // Set only after every cell is filled; each failure above leaves it false.
    b.assembled = true;
    return 0;
}

// Assembles the system, solves it in doubles and writes the results back to the globals in each
// unknown's own kind. Returns 0 at once when there are no equations, and -1 if the machine is
// already in error.
int CDSR_VMEval::solveEquationSystem()
{
    if (system.equationCount() == 0 || error)
        return error ? -1 : 0;
    try {
        if (prepareLinearSystem() != 0 || !system.assembled) {
            // A failed run of an equation's side has reported its own message.
            if (error)
                return -1;
            // Raised inside the try block, so the handler below reports it and puts the machine in
            // the error state.
            calcRaise(CalcMessage::NotSupported);
        }
        // The same n serves for rows and columns, which relies on checkSystem() having required
        // equal counts.
        const int n = system.scalarCount;
        CalcRealMatrix a(n, n, 0.0);
        CalcRealVector rhs(n, 0.0);
        // Complex values pass only with a zero imaginary part, since the solver works on reals.
        // The casts keep a rational such as 1/2 from being cut to 0 by integer division.
        auto realOf = [](const UniWord &v) {
            if (v.kind() == DT_Complex) {
                if (v.im() != 0.0)
                    calcRaise(CalcMessage::NotSupported);
                return v.re();
            }
            if (v.kind() == DT_Rational)
                return double(v.numerator()) / double(v.denominator());
            return v.toDouble();
        };
        for (int i = 0; i < n; ++i) {
            rhs[static_cast<std::size_t>(i)] = realOf(system.rhs[static_cast<std::size_t>(i)]);
            for (int j = 0; j < n; ++j)
                a[static_cast<std::size_t>(i) * n + j] = realOf(system.matrix[static_cast<std::size_t>(i) * n + j]);
        }
        CalcRealVector x;
        slaeSolve(a, rhs, x, QString());
        for (int j = 0; j < n; ++j) {
            const SymbolEntry *e = context()->entry(system.scalarUnknowns[static_cast<std::size_t>(j)].entry);
            // For a vector unknown the element's kind decides the form of the result; without type
            // information it is stored as a real.
            const std::int32_t kind = e ? (e->type && e->type->dataType == DT_Vector
                                               ? (e->type->elementType() ? e->type->elementType()->dataType : DT_Real)
                                               : (e->type ? e->type->dataType : DT_Real))
                                        : DT_Real;
            const double value = x[static_cast<std::size_t>(j)];
            UniWord cell;
            if (kind == DT_Complex) {
                cell = UniWord::complex(value, 0.0);
            } else if (kind == DT_Real) {
                cell = UniWord::real(value);
            } else {
                // An exact unknown takes only a whole solution.
                const double whole = std::round(value);
                // The magnitude limit keeps the cast to a 32-bit integer below in range.
                if (std::fabs(value - whole) > CalcLinear::Tolerance || std::fabs(whole) > 2147483647.0)
                    calcRaise(CalcMessage::NotSupported);
                const std::int32_t w = static_cast<std::int32_t>(whole);
                // Naturals start at 1, so a zero or negative solution of a natural unknown is
                // stored as an integer.
                cell = kind == DT_Rational ? UniWord::rational(w, 1)
                                           : (kind == DT_Natural && w > 0 ? UniWord::natural(w) : UniWord::integer(w));
            }
            setScalarUnknown(j, cell);
        }
        return 0;
    } catch (const CalcError &e) {
        context()->reportError(e.message(), -1, QString(), -1);
    } catch (const std::exception &e) {
        context()->reportError(QString::fromUtf8(e.what()), -1, QString(), -1);
    }
    // Both handlers end up here, so a reported failure also leaves the machine in error and a
    // later call returns -1 at its first test.
    setError();
    return -1;
}
