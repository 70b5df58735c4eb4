// Operator resolution: the choice among the alternatives of a built-in
// signature, the vector dimension rules, the common scalar type of a
// parameter list, and the helpers the analysis of every node shares.

#include "CDsrAST.h"
#include "CalcAnalysis.h"
#include "CalcCatalogue.h"
#include "CalcLimits.h"
#include "CalcOperations.h"
#include "SymbolTable.h"

namespace CalcAnalysis {

// The type comes from the table's type store, so a usable table is a precondition here and in the
// two functions that follow.
CDsrDataType_Node *fresh(SymbolTable *table, std::int32_t dataType)
{
    return table->types.typeFor(dataType);
}

CDsrDataType_Node *errorType(SymbolTable *table)
{
    return table->types.errorType();
}

CDsrDataType_Node *clone(SymbolTable *table, const CDsrDataType_Node *type)
{
    return table->types.clone(type);
}

bool isError(const CDsrDataType_Node *type)
{
    // A missing type counts as an error too, so callers need no separate null test.
    return !type || type->dataType == DT_Error;
}

bool isScalar(std::int32_t dataType)
{
    return (dataType >= DT_Natural && dataType <= DT_String) || dataType == DT_GroupString;
}

std::int32_t residueOf(const CDsrDataType_Node *type)
{
    // Types up to DT_ElementOfFirst, and a missing type, leave nothing on the stack. A composition
    // leaves one value for each component, and any other type leaves one.
    if (!type || type->dataType <= DT_ElementOfFirst)
        return 0;
    return type->dataType == DT_Composition ? type->componentCount() : 1;
}

CDsrDataType_Composition *composition(CDsrDataType_Node *type)
{
    if (!type || type->dataType != DT_Composition)
        return nullptr;
    // The tag is tested first and the cast then confirms the class, so a mismatch between the two
    // gives null and not a bad pointer.
    return dynamic_cast<CDsrDataType_Composition *>(type);
}

SymbolEntry *operationRecord(SymbolTable *table, std::int32_t op)
{
    // Operations are found through their name, which ties the result to operationName giving the
    // same text the entry was registered under.
    return table->entry(table->indexOf(operationName(op)));
}

CDsrAST_PrimaryID *identifierOf(CDsrAST_Node *node)
{
    if (!node)
        return nullptr;
    // The node's kind justifies the static casts here and below: each kind must belong to exactly
    // the class it is cast to. For a.b.c the last item, c, is the one returned.
    if (node->kind() == NK_PrimaryID)
        return static_cast<CDsrAST_PrimaryID *>(node);
    if (node->kind() == NK_CompoundID)
        return static_cast<CDsrAST_CompoundID *>(node)->lastItem();
    return nullptr;
}

SymbolEntry *identifierRecord(CDsrAST_Node *node, SymbolTable *table)
{
    CDsrAST_PrimaryID *id = identifierOf(node);
    return id ? id->lookupSymbol(table) : nullptr;
}

// The depth is counted in the table, so nested guards share one counter. It is raised even when
// the bound is passed, and a depth equal to MaxTreeDepth is still accepted.
DepthGuard::DepthGuard(SymbolTable *table)
    : m_table(table), m_ok(++table->analysisDepth <= CalcLimits::MaxTreeDepth)
{
}

DepthGuard::~DepthGuard()
{
    // Runs for failed guards as well, matching the increment in the constructor; the count
    // therefore returns to its old value however the analysis unwinds.
    --m_table->analysisDepth;
}

// The caller gets a clone on both paths, so flags set on it later, for example by finishFlags,
// don't reach the types held by the signature.
CDsrDataType_Node *resultFor(SymbolTable *table, const CDsrDataType_Node *chosen, const CDsrAST_ArgList *args)
{
    if (chosen && chosen->dataType == DT_ElementOfFirst) {
        const CDsrAST_Node *first = args ? args->item(0) : nullptr;
        const CDsrDataType_Node *firstType = first ? first->type() : nullptr;
        if (firstType && firstType->elementType()) {
            CDsrDataType_Node *t = clone(table, firstType->elementType());
            // The element takes over the flags of the whole argument, so an x-value or dynamic
            // vector gives an element marked the same way.
            t->flags = firstType->flags;
            return t;
        }
    }
    return clone(table, chosen);
}

// The linear flag is worked out from scratch, while x-value and dynamic are added to whatever the
// type already carries. This changes the type in place, so it must be one the node owns.
void finishFlags(CDsrDataType_Node *type, std::int32_t op, const CDsrDataType_Node *argTypes, bool returns)
{
    // With no argument types the application counts as linear and free of x.
    const std::int32_t f = argTypes ? argTypes->flags : VF_Linear;
    type->flags |= f & (VF_XValue | VF_Dynamic);
    if (returns)
        type->flags |= VF_Returns;
    // Cleared before the early return, so a linear flag that came with the cloned type can't
    // survive when the arguments aren't linear.
    type->flags &= ~VF_Linear;
    if (!(f & VF_Linear))
        return;
    // Linear arguments that contain no x give a linear result under every operation.
    bool linear = !(f & VF_XValue);
    if (!linear) {
        const auto *c = dynamic_cast<const CDsrDataType_Composition *>(argTypes);
        // A missing member gives false, so an argument that can't be examined never makes the
        // result linear.
        auto lacksX = [c](int i) {
            const CDsrDataType_Node *m = c ? c->member(i) : nullptr;
            return m && !(m->flags & VF_XValue);
        };
        // Arguments are linear here but x occurs in them, so the class decides. Class 1 keeps
        // linearity, class 2 needs at least one argument without x, and classes 3 and 4 need the
        // first or the second one to be without x. Under class 2, the arguments x and 3 stay
        // linear, while x and x don't.
        switch (operationClass(op)) {
        case 1:
            linear = true;
            break;
        case 2:
            for (int i = 0; c && i < c->members.count(); ++i)
                linear = linear || lacksX(i);
            break;
        case 3:
            linear = lacksX(0);
            break;
        case 4:
            linear = lacksX(1);
            break;
        default:
            break;
        }
    }
    if (linear)
        type->flags |= VF_Linear;
}

} // namespace CalcAnalysis

using namespace CalcAnalysis;

namespace {

// Null for a missing type or one that isn't a vector, so the rules can use the pointer itself as
// the test.
const CDsrDataType_Vector *vectorOf(const CDsrDataType_Node *type)
{
    return type && type->dataType == DT_Vector ? dynamic_cast<const CDsrDataType_Vector *>(type) : nullptr;
}

// The result of a match, copied before the dimension rules change it.
class MatchResult
{
public:
    // The result is held by reference: when own replaces it with a copy, the caller's pointer
    // moves to the copy too.
    MatchResult(CDsrDataType_Node *&result, SymbolTable *table)
        : m_result(result), m_table(table)
    {
    }
    bool isVector() const { return vectorOf(m_result) != nullptr; }
    void gets(std::int32_t rows, std::int32_t columns)
    {
        // A scalar result has no dimensions to set, so rules may call this without knowing which
        // kind the alternative returns.
        if (!isVector())
            return;
        auto *v = static_cast<CDsrDataType_Vector *>(own());
        v->setRows(rows);
        v->setColumns(columns);
    }
    void addFlag(std::int32_t flag) { own()->flags |= flag; }

private:
    CDsrDataType_Node *own()
    {
        // The result still belongs to the signature at this point. Changing it directly would
        // alter that signature for every later use, so the first change clones it and later ones
        // reuse the clone.
        if (!m_copied) {
            m_result = m_table->types.clone(m_result);
            m_copied = true;
        }
        return m_result;
    }
    CDsrDataType_Node *&m_result;
    SymbolTable *m_table;
    bool m_copied = false;
};

bool isSquare(const CDsrDataType_Vector *a)
{
    return a->rows() == a->columns();
}

// The dimension rules for one vector argument; false when a rule fails.
bool oneVectorRule(std::int32_t op, const CDsrDataType_Vector *a, MatchResult &r)
{
    // Operations 84 up to the last conversion work element by element as far as the shape goes:
    // the dimensions carry over.
    const bool conversion = op >= 84 && op <= OP_LastConversion;
    if (op == OP_Parentheses || op == OP_Plus || op == OP_Minus || conversion) {
        r.gets(a->rows(), a->columns());
    } else if (op == OP_Abs || op == OP_Det || op == 146) {
        if (!isSquare(a))
            return false;
        r.gets(a->rows(), a->columns());
    } else if (op == OP_Gcd || op == OP_Lcm) {
        // At least one dimension must be below 2, so 3 by 1 passes and 2 by 2 fails. The result is
        // left as the signature has it.
        return a->rows() < 2 || a->columns() < 2;
    } else if (op == 147) {
        if (!isSquare(a))
            return false;
        // A square n by n argument gives a column of n rows.
        r.gets(a->rows(), 1);
    } else if (op == OP_Transpose) {
        // Rows and columns change places: 2 by 3 becomes 3 by 2.
        r.gets(a->columns(), a->rows());
    }
    return true;
}

// The rules for two or three arguments whose first one is a vector.
bool firstVectorRule(std::int32_t op, const CDsrDataType_Vector *a, const CDsrDataType_Vector *b, MatchResult &r)
{
    if (b) {
        if (op == OP_Plus || op == OP_Minus || op == OP_NotEqual || op == OP_Assign || op == OP_Equal) {
            // Both shapes must agree exactly. For comparisons with a scalar result the gets call
            // below has no effect.
            if (a->rows() != b->rows() || a->columns() != b->columns())
                return false;
            r.gets(a->rows(), a->columns());
        } else if (op == OP_Times) {
            // Two rows or two columns of equal length form a scalar product, such as 1 by 3 with 1
            // by 3. Only an alternative with a scalar result fits then, which is how the rule
            // steers the choice between overloads.
            const bool scalar = (a->rows() == 1 && b->rows() == 1 && a->columns() == b->columns())
                                || (a->columns() == 1 && b->columns() == 1 && a->rows() == b->rows());
            if (scalar)
                return !r.isVector();
            // The ordinary matrix product needs matching inner dimensions and a vector result: 2
            // by 3 times 3 by 4 gives 2 by 4, and 1 by 3 times 3 by 1 gives 1 by 1.
            if (a->columns() != b->rows() || !r.isVector())
                return false;
            r.gets(a->rows(), b->columns());
        } else if (op == 142) {
            if (!isSquare(a))
                return false;
            // The second argument may be a row or a column; only its length counts, and it must
            // equal the row count of the square first one. A 3 by 3 with a 1 by 3 gives a 3 by 1
            // result.
            std::int32_t n = 0;
            if (b->rows() == 1)
                n = b->columns();
            else if (b->columns() == 1)
                n = b->rows();
            else
                return false;
            if (n != a->rows())
                return false;
            r.gets(a->rows(), 1);
        }
        return true;
    }
    if (op == OP_Index) {
        if (a->rows() == 0 || a->columns() == 0)
            return false;
        // Indexing a single row or column yields an element, which may be assigned to, hence the
        // l-value flag. Indexing a larger matrix yields a row: 3 by 4 gives 1 by 4. Alternatives
        // whose result is of the other kind are rejected.
        if (a->rows() == 1 || a->columns() == 1) {
            if (r.isVector())
                return false;
            r.addFlag(VF_LValue);
        } else {
            if (!r.isVector())
                return false;
            r.gets(1, a->columns());
        }
    } else if (op == OP_Times || op == OP_Divide) {
        // The second argument isn't a vector here, so the first one alone fixes the shape.
        r.gets(a->rows(), a->columns());
    } else if (op == OP_Power) {
        if (!isSquare(a))
            return false;
        r.gets(a->rows(), a->columns());
    } else if (op == 147) {
        if (!isSquare(a))
            return false;
        r.gets(a->rows(), 1);
    }
    return true;
}

// Runs after the argument types have matched, and can still reject the alternative. Argument
// counts above three and operations without a rule pass unchanged.
bool dimensionRules(std::int32_t op, CDsrDataType_Composition *args, MatchResult &r)
{
    const int n = args->members.count();
    const CDsrDataType_Vector *a = vectorOf(args->member(0));
    const CDsrDataType_Vector *b = n > 1 ? vectorOf(args->member(1)) : nullptr;
    if (n == 1)
        return a ? oneVectorRule(op, a, r) : true;
    if (n == 2 || n == 3) {
        if (a)
            return firstVectorRule(op, a, b, r);
        // A scalar times a vector takes the shape of the vector.
        if (b && op == OP_Times)
            r.gets(b->rows(), b->columns());
    }
    return true;
}

} // namespace

CDsrDataType_Node *operationSignature(SymbolTable *table, std::int32_t op, const CDsrAST_Op *opNode)
{
    if (opNode && opNode->opId == op && opNode->type())
        return opNode->type();
    const SymbolEntry *record = operationRecord(table, op);
    return record ? record->type : nullptr;
}

int matchSignature(std::int32_t op, const CDsrDataType_Function *function, CDsrDataType_Composition *args,
                   MArray<std::int32_t> &plan, CDsrDataType_Node *&result, SymbolTable *table)
{
    const auto *params = dynamic_cast<const CDsrDataType_Composition *>(function->argType);
    const int n = args->members.count();
    if (!params || params->members.count() != n)
        return -1;
    // Zero means the argument is used as it is, so just the converted positions are filled in
    // below.
    plan.assign(static_cast<std::size_t>(n), 0);
    int conversions = 0;
    for (int i = 0; i < n; ++i) {
        const CDsrDataType_Node *p = params->member(i);
        const CDsrDataType_Node *a = args->member(i);
        if (!p || !a)
            return -1;
        // Tested before equality, because a parameter that must be assignable can't take a plain
        // value even of the same type.
        if ((p->flags & VF_LValue) && !(a->flags & VF_LValue))
            return -1;
        if (p->isEqual(a))
            continue;
        // The target of an assignment can't be converted, since the store has to reach the
        // original; only the assigned value may be.
        if (op == OP_Assign && i == 0 && (p->flags & VF_LValue))
            return -1;
        const std::int32_t c = conversionOperation(p, a);
        if (!c)
            return -1;
        plan[static_cast<std::size_t>(i)] = c;
        ++conversions;
    }
    // Dimensions are checked last, on the unconverted argument types. A result may already be set
    // when -1 is returned, so it counts only with a return value of zero or more.
    result = function->resultType;
    MatchResult r(result, table);
    return dimensionRules(op, args, r) ? conversions : -1;
}

int chooseAlternative(std::int32_t op, CDsrDataType_Composition *alternatives, CDsrDataType_Composition *args,
                      MArray<std::int32_t> &plan, int &conversions, CDsrDataType_Node *&result, SymbolTable *table)
{
    int best = -1;
    for (int i = 0; i < alternatives->members.count(); ++i) {
        const auto *f = dynamic_cast<const CDsrDataType_Function *>(alternatives->member(i));
        if (!f)
            continue;
        // Each candidate fills its own plan and result, so a failed or worse match leaves the best
        // one so far untouched.
        MArray<std::int32_t> candidate;
        CDsrDataType_Node *r = nullptr;
        const int n = matchSignature(op, f, args, candidate, r, table);
        // The conversion count is compared only once something has been chosen. Counts of 2, 1 and
        // 1 select index 1: the third is no better than the second, and the earlier one stays.
        if (n < 0 || (best >= 0 && n >= conversions))
            continue;
        best = i;
        conversions = n;
        result = r;
        plan.swap(candidate);
        // No later alternative can need fewer than zero conversions.
        if (n == 0)
            break;
    }
    return best;
}

CDsrDataType_Node *resolveOperation(std::int32_t op, CDsrDataType_Node *signature, std::int32_t &signatureIndex,
                                    CDsrDataType_Node *argTypes, MArray<std::int32_t> &plan, int &conversions,
                                    SymbolTable *table)
{
    conversions = 0;
    CDsrDataType_Composition *args = composition(argTypes);
    // Missing signatures and arguments that aren't a composition end in the error type and not in
    // null, so the caller can store the outcome directly.
    if (!signature || !args)
        return errorType(table);
    CDsrDataType_Node *result = nullptr;
    // A signature is either one function, whose index is 0, or a composition of alternatives. Plan
    // and index are meaningful only when the result isn't the error type.
    if (signature->dataType == DT_Function) {
        signatureIndex = 0;
        const int n = matchSignature(op, static_cast<CDsrDataType_Function *>(signature), args, plan, result, table);
        if (n < 0)
            return errorType(table);
        conversions = n;
        return result;
    }
    CDsrDataType_Composition *alternatives = composition(signature);
    if (!alternatives)
        return errorType(table);
    const int chosen = chooseAlternative(op, alternatives, args, plan, conversions, result, table);
    if (chosen < 0)
        return errorType(table);
    signatureIndex = chosen;
    return result;
}

std::int32_t commonScalarType(SymbolTable *table, CDsrAST_ArgList *args)
{
    if (!args || args->count() == 0)
        return 0;
    std::int32_t common = 0;
    // The first pass only looks: one item that is missing, untyped or not scalar ends it before
    // anything is wrapped. The largest type code becomes the common type.
    for (int i = 0; i < args->count(); ++i) {
        const CDsrAST_Node *a = args->item(i);
        if (!a || !a->type() || !isScalar(a->type()->dataType))
            return 1;
        common = qMax(common, a->type()->dataType);
    }
    // These two types are raised even when all items share them: a list of naturals becomes
    // integers, each item wrapped in a conversion.
    if (common == DT_Natural)
        common = DT_Integer;
    else if (common == DT_Rational)
        common = DT_Real;
    for (int i = 0; i < args->count(); ++i) {
        // The pass above has shown that every item and its type exist, so they are used without a
        // test.
        const std::int32_t own = args->item(i)->type()->dataType;
        if (own == common)
            continue;
        const std::int32_t c = basicConversionOperation(common, own);
        if (!c)
            return 1;
        args->insertConversion(table, i, c);
    }
    return common;
}
