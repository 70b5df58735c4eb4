// Analysis of the two call forms: named calls (built-in functions, user
// functions, polynomials and rational functions used as functions) and
// special operations written with presentation notation, among them the
// matrix table "@table" and the derivative "@prime".

#include "CDsrAST.h"
#include "CalcAnalysis.h"
#include "CalcCatalogue.h"
#include "CalcOperations.h"
#include "SymbolTable.h"

using namespace CalcAnalysis;

namespace {

// "'name' : illegal), function doesn't take ..." with the argument types.
QString callMismatchText(const SymbolEntry *record, const CDsrAST_ArgList *args, bool special)
{
    // A missing record leaves the name out of the text, and a missing argument list counts as no
    // arguments, so the text can be built even when little is known about the call. An argument
    // without a type still counts in n but adds no type to the list.
    QString text = record ? QStringLiteral("'%1' : illegal").arg(record->name) : QStringLiteral("illegal");
    const int n = args ? args->count() : 0;
    const QString what = special ? QStringLiteral("special operator") : QStringLiteral("function");
    if (n == 0)
        return text + QStringLiteral("), function doesn't take 0 arguments");
    if (n == 1)
        text += QStringLiteral("), %1 doesn't take 1 argument of type ").arg(what);
    else
        text += QStringLiteral("), %1 doesn't take %2 arguments of types ").arg(what).arg(n);
    for (int i = 0; i < n; ++i) {
        const CDsrAST_Node *a = args->item(i);
        if (!a || !a->type())
            continue;
        text += (i == 0 ? QStringLiteral("'%1'") : QStringLiteral("), '%1'")).arg(a->type()->text());
    }
    return text;
}

// The two codes are the ends of a range, and a code numbered between them counts as a user call
// too. For such calls the resolve methods store the record's slot in signatureIndex, so a new code
// placed in this range changes what that field holds.
bool isUserCall(std::int32_t op)
{
    return op >= OP_UserCall && op <= OP_UserCallRationalFun;
}

// The argument types of a call: the list's composition, or an empty one
// without a list; null when the list is not a composition.
CDsrDataType_Node *callArguments(SymbolTable *table, CDsrAST_ArgList *args)
{
    // The two outcomes differ for the callers: an empty composition is a valid call without
    // arguments and goes on to the resolution, while null ends the analysis with the error type
    // and without a further message from the caller.
    if (!args)
        return fresh(table, DT_Composition);
    return composition(args->type());
}

// The signature of a polynomial or rational function used as a function of
// one parameter.
CDsrDataType_Node *objectCallSignature(SymbolTable *table, const CDsrDataType_Node *object)
{
    // The parameter and the result get separate clones of the coefficient type. Over DT_Integer
    // the two kinds differ: a polynomial takes an integer and gives an integer, while a rational
    // function gives DT_Rational, because a quotient of integers need not be an integer. Over
    // DT_Real both give DT_Real. Without a coefficient type both sides are DT_Unknown.
    const CDsrDataType_Node *element = object->elementType();
    auto *params = static_cast<CDsrDataType_Composition *>(fresh(table, DT_Composition));
    params->add(element ? clone(table, element) : fresh(table, DT_Unknown));
    CDsrDataType_Node *result = nullptr;
    if (object->dataType == DT_RationalFun && element && element->dataType == DT_Integer)
        result = fresh(table, DT_Rational);
    else
        result = element ? clone(table, element) : fresh(table, DT_Unknown);
    return table->types.add(new CDsrDataType_Function(params, result));
}

// The node kind alone decides, so the cast needs no further check. Null stands both for a missing
// node and for one that is no plain integer constant, including an expression wrapped around a
// constant.
const CDsrAST_ConstInt *literalOf(const CDsrAST_Node *node)
{
    return node && node->kind() == NK_ConstInt ? static_cast<const CDsrAST_ConstInt *>(node) : nullptr;
}

} // namespace

// ---- named calls ----

void CDsrAST_Function::analyse(SymbolTable *table)
{
    // The children are analysed first because the tests below read the type of the name and
    // callArguments reads the type of the list. Each failing path sets the error type and stops,
    // so resolveCall runs just with a typed name and a usable composition of arguments.
    analyseChild(name, table);
    analyseChild(open, table);
    analyseChild(args, table);
    analyseChild(close, table);
    if (!name || name->failed()) {
        setResult(errorType(table));
        return;
    }
    if (name->type()->dataType == DT_Unknown) {
        const SymbolEntry *record = name->lookupSymbol(table);
        if (record)
            table->reportError(QStringLiteral("unknown function '%1'"), m_position, record->name, -1);
        else
            table->reportError(QStringLiteral("unknown function"), m_position, QString(), -1);
        setResult(errorType(table));
        return;
    }
    CDsrDataType_Node *argTypes = callArguments(table, args);
    if (!argTypes) {
        setResult(errorType(table));
        return;
    }
    resolveCall(table, argTypes);
}

// Matches the call against the signatures of its operation, then derives the result type from the
// chosen one. callId and signatureIndex are left in the node as the outcome of the match.
void CDsrAST_Function::resolveCall(SymbolTable *table, CDsrDataType_Node *argTypes)
{
    const SymbolEntry *record = name->lookupSymbol(table);
    if (!record) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("internal error: function operator entry is missing"), m_position, QString(),
                           -1);
        return;
    }
    callId = record->code;
    const std::int32_t objectKind = dataTypeOf(record->type);
    // For built-in and user functions the type of the name already describes the call. A
    // polynomial or rational function has an object type instead, so a function signature of one
    // parameter is built for it before matching.
    CDsrDataType_Node *signature = name->type();
    if (record->type && (objectKind == DT_Polynomial || objectKind == DT_RationalFun))
        signature = objectCallSignature(table, record->type);
    MArray<std::int32_t> plan;
    int conversions = 0;
    CDsrDataType_Node *chosen = resolveOperation(callId, signature, signatureIndex, argTypes, plan, conversions, table);
    if (isError(chosen)) {
        setResult(errorType(table));
        reportCallMismatch(table, record);
        return;
    }
    // The plan holds one conversion per argument and is applied before resultFor, which therefore
    // sees the converted list.
    if (conversions > 0 && args)
        args->applyConversions(plan, table);
    const CDsrAST_ConstInt *size = nullptr;
    // The dimensions of this result come from the value of the argument and not from its type, so
    // the value has to be known during the analysis. A constant 3 gives a vector type of 3 rows
    // and 3 columns below.
    if (callId == OP_Identity) {
        size = literalOf(args ? args->item(0) : nullptr);
        if (!size) {
            setResult(errorType(table));
            table->reportError(
                QStringLiteral("'%1' : the first parameter of the function should be the constant of the type 'natural number'"),
                m_position, record->name, -1);
            return;
        }
    }
    CDsrDataType_Node *type = resultFor(table, chosen, args);
    if (size && type->dataType == DT_Vector) {
        static_cast<CDsrDataType_Vector *>(type)->setRows(size->value);
        static_cast<CDsrDataType_Vector *>(type)->setColumns(size->value);
    }
    // A user call is identified by its slot, which replaces the signature index left by the
    // resolution. For a function this is the number that CDsrAST_ObjHead::analyse gave it.
    if (isUserCall(callId))
        signatureIndex = record->slot;
    // The result must be set first, since finishFlags works on m_type.
    setResult(type);
    finishFlags(m_type, callId, args ? args->type() : nullptr, args && (args->type()->flags & VF_Returns));
}

void CDsrAST_Function::reportCallMismatch(SymbolTable *table, const SymbolEntry *record)
{
    table->reportError(callMismatchText(record, args, false), m_position, QString(), -1);
}

void CDsrAST_Function::bindPolynomialVariable(SymbolTable *table, int parameterCount)
{
    if (args)
        args->bindPolynomialVariable(table, parameterCount);
}

// ---- special operations ----

void CDsrAST_Special::analyse(SymbolTable *table)
{
    // All parts are typed before the cases are told apart. The order of the cases matters: an
    // unknown name is refused first, then variables, other symbol kinds and DT_Ignore names are
    // settled without matching a signature, and what remains goes to resolveSpecial.
    analyseChild(name, table);
    analyseChild(open, table);
    analyseChild(args, table);
    analyseChild(close, table);
    if (!name) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("internal error: special operator name is missing"), m_position, QString(),
                           -1);
        return;
    }
    if (name->failed()) {
        setResult(errorType(table));
        return;
    }
    SymbolEntry *record = identifierRecord(name, table);
    const std::int32_t nameType = name->type()->dataType;
    if (nameType == DT_Unknown) {
        if (record)
            table->reportError(QStringLiteral("unknown special operator '%1'"), m_position, record->name, -1);
        else
            table->reportError(QStringLiteral("unknown special operator"), m_position, QString(), -1);
        setResult(errorType(table));
        return;
    }
    // A variable written in special notation is a plain value. Its type is cloned, so later
    // changes to the flags of this node do not reach the symbol record.
    if (record && record->kind == SK_Variable) {
        if (args) {
            setResult(errorType(table));
            table->reportError(QStringLiteral("'%1' : special operator doesn't take any arguments"), m_position,
                               record->name, -1);
            return;
        }
        setResult(clone(table, record->type));
        return;
    }
    if (record && record->kind != SK_Operation && record->kind != SK_Presentation) {
        setResult(fresh(table, DT_None));
        return;
    }
    // The notation itself adds nothing here and the type of the contents passes through: no
    // argument gives DT_None, one typed argument gives its own type, and several give the
    // composition of the list.
    if (nameType == DT_Ignore) {
        if (!args || args->count() == 0)
            setResult(fresh(table, DT_None));
        else if (args->count() == 1 && args->item(0) && args->item(0)->type())
            setResult(clone(table, args->item(0)->type()));
        else
            setResult(clone(table, args->type()));
        return;
    }
    CDsrDataType_Node *argTypes = callArguments(table, args);
    if (!argTypes) {
        setResult(errorType(table));
        return;
    }
    resolveSpecial(table, record, argTypes);
}

// The table form is typed by its own method because its result depends on the values of its first
// two arguments. The other operations go through the signature match, with extra checks for the
// derivative before and after it.
void CDsrAST_Special::resolveSpecial(SymbolTable *table, SymbolEntry *record, CDsrDataType_Node *argTypes)
{
    if (!record) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("internal error: special operator entry is missing"), m_position, QString(),
                           -1);
        return;
    }
    specialId = record->code;
    CDsrDataType_Node *type = nullptr;
    if (specialId == OP_Table) {
        type = analyseTable(table, record);
        if (!type) {
            setResult(errorType(table));
            return;
        }
    } else {
        // This runs before any conversion, since it needs the first argument to be a bare
        // identifier and the second, if present, a bare literal.
        if (specialId == OP_Prime && !checkPrimeArgument(table, record)) {
            setResult(errorType(table));
            return;
        }
        // The literal component, before a conversion wraps it.
        const CDsrAST_ConstInt *k = literalOf(args && args->count() > 1 ? args->item(1) : nullptr);
        MArray<std::int32_t> plan;
        int conversions = 0;
        CDsrDataType_Node *chosen =
            resolveOperation(specialId, name->type(), signatureIndex, argTypes, plan, conversions, table);
        if (isError(chosen)) {
            setResult(errorType(table));
            reportCallMismatch(table, record);
            return;
        }
        if (conversions > 0 && args)
            args->applyConversions(plan, table);
        type = resultFor(table, chosen, args);
        // The component k of a derivative of a vector lies within the vector
        // (whose dimensions are known): components count from 1, the last
        // one is rows x columns, of a matrix its last row.
        const CDsrAST_Node *first = args ? args->item(0) : nullptr;
        const auto *v = first ? dynamic_cast<const CDsrDataType_Vector *>(first->type()) : nullptr;
        if (specialId == OP_Prime && v && k && v->rows() > 0 && v->columns() > 0) {
            // For a 3 x 1 vector, cells is 3 and k may be 1 to 3. For a 2 x 3 matrix, cells is 6,
            // but k = 3 is refused because it lies beyond row 2. A dimension of zero or less skips
            // the check.
            const std::int64_t rows = v->rows();
            const std::int64_t cells = rows * v->columns();
            const bool matrix = v->rows() != 1 && v->columns() != 1;
            if (k->value < 1 || k->value > cells || (matrix && k->value > rows)) {
                setResult(errorType(table));
                table->reportError(QStringLiteral("'%1' : index is out of range"), m_position, record->name, -1);
                return;
            }
        }
        if (isUserCall(specialId))
            signatureIndex = record->slot;
    }
    setResult(type);
    finishFlags(m_type, specialId, args ? args->type() : nullptr, args && (args->type()->flags & VF_Returns));
}

// Expects the row count, the column count and then rows x columns elements. The plan is indexed
// like the argument list, with 0 for an argument that stays as it is. Null means that the table
// has no type, and the caller then sets the error type.
CDsrDataType_Node *CDsrAST_Special::analyseTable(SymbolTable *table, const SymbolEntry *record)
{
    const QString illegal = QStringLiteral("'%1' : illegal, the 1st and the 2nd argument must be integer constants");
    const int n = args ? args->count() : 0;
    MArray<std::int32_t> plan;
    plan.assign(static_cast<std::size_t>(n), 0);
    const CDsrAST_ConstInt *sizes[2] = {nullptr, nullptr};
    bool ok = n >= 3;
    // The loop stops at the first unfit size, and with fewer than three arguments it does not run
    // at all, which also covers a missing list. A size literal of another scalar type is accepted
    // if it has a conversion to DT_Integer.
    for (int i = 0; ok && i < 2; ++i) {
        const CDsrAST_Node *a = args->item(i);
        sizes[i] = literalOf(a);
        ok = sizes[i] && a->type() && isScalar(a->type()->dataType);
        if (ok && a->type()->dataType != DT_Integer) {
            plan[static_cast<std::size_t>(i)] = basicConversionOperation(DT_Integer, a->type()->dataType);
            ok = plan[static_cast<std::size_t>(i)] != 0;
        }
    }
    int scalars = 0;
    for (int i = 2; ok && i < n; ++i) {
        const CDsrAST_Node *a = args->item(i);
        ok = a && a->type();
        if (ok && isScalar(a->type()->dataType))
            ++scalars;
    }
    // Elements are either all scalars, which may be converted to a common type, or all
    // non-scalars, which must have equal types. A mixture is refused.
    ok = ok && (scalars == 0 || scalars == n - 2);
    if (!ok) {
        table->reportError(illegal, m_position, record->name, -1);
        return nullptr;
    }
    const std::int64_t rows = sizes[0]->value;
    const std::int64_t columns = sizes[1]->value;
    // With sizes 2 and 2 the list must hold 6 arguments: two sizes and four elements. The message
    // counts the sizes too, hence the 2 added to the product.
    if (rows * columns != n - 2) {
        table->reportError(QStringLiteral("'%1' : %2 arguments are expected, %3 arguments are present")
                               .arg(record->name)
                               .arg(rows * columns + 2)
                               .arg(n),
                           m_position, QString(), -1);
        return nullptr;
    }
    const CDsrDataType_Node *element = args->item(2)->type();
    // The common type is the one with the highest DT_ value, so this relies on the scalar kinds
    // being numbered from narrower to wider. Equal kinds keep the earlier element.
    if (scalars) {
        for (int i = 3; i < n; ++i) {
            if (args->item(i)->type()->dataType > element->dataType)
                element = args->item(i)->type();
        }
    }
    for (int i = 2; i < n; ++i) {
        const CDsrDataType_Node *t = args->item(i)->type();
        if (scalars && t->dataType != element->dataType)
            plan[static_cast<std::size_t>(i)] = basicConversionOperation(element->dataType, t->dataType);
        if ((scalars && t->dataType != element->dataType && !plan[static_cast<std::size_t>(i)])
            || (!scalars && !t->isEqual(element))) {
            reportCallMismatch(table, record);
            return nullptr;
        }
    }
    auto *type = new CDsrDataType_Vector(clone(table, element), static_cast<std::int32_t>(rows),
                                         static_cast<std::int32_t>(columns));
    // The flags belong to the argument the type was cloned from, and they are cleared before
    // interning so that they do not become part of the table's type.
    type->elementType()->flags = 0;
    CDsrDataType_Node *result = table->types.intern(type);
    // Conversions are applied last, after every element has been accepted, so a refused table
    // leaves its arguments unchanged.
    args->applyConversions(plan, table);
    return args->failed() ? nullptr : result;
}

bool CDsrAST_Special::checkPrimeArgument(SymbolTable *table, const SymbolEntry *record)
{
    // The name must resolve to a symbol with an index and an assignable type, and the argument
    // must carry VF_XValue. A constant or a composite expression as first argument is therefore
    // refused.
    CDsrAST_Node *first = args && args->count() > 0 ? args->item(0) : nullptr;
    const CDsrAST_Node *second = args && args->count() > 1 ? args->item(1) : nullptr;
    if (!first || !first->type() || (second && !literalOf(second))) {
        reportCallMismatch(table, record);
        return false;
    }
    CDsrAST_PrimaryID *id = identifierOf(first);
    const SymbolEntry *variable = id ? id->lookupSymbol(table) : nullptr;
    const std::int32_t flags = first->type()->flags;
    if (!variable || id->symbolIndex < 0 || !id->type() || !(id->type()->flags & VF_LValue)
        || !(flags & VF_XValue)) {
        table->reportError(QStringLiteral("'%1' : the first argument must be unknown independent variable"),
                           m_position, record->name, -1);
        return false;
    }
    // The list works as a set: deriving the same unknown twice in a statement keeps one entry.
    // CDsrAST_StmtList::analyseStatements empties it before each statement.
    for (std::int32_t i : table->derivativeUnknowns) {
        if (i == id->symbolIndex)
            return true;
    }
    table->derivativeUnknowns.add(id->symbolIndex);
    return true;
}

void CDsrAST_Special::reportCallMismatch(SymbolTable *table, const SymbolEntry *record)
{
    table->reportError(callMismatchText(record, args, true), m_position, QString(), -1);
}

void CDsrAST_Special::bindPolynomialVariable(SymbolTable *table, int parameterCount)
{
    if (args)
        args->bindPolynomialVariable(table, parameterCount);
}
