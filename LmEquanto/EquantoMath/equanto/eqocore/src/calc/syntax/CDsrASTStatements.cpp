// Analysis of programs: statement lists (the entry point of the analysis),
// blocks, conditionals and the definitions of user objects (functions,
// polynomials, rational functions and abstract groups).

#include "CDsrAST.h"
#include "CalcAnalysis.h"
#include "CalcCatalogue.h"
#include "CalcError.h"
#include "CalcOperations.h"
#include "SymbolTable.h"

#include <algorithm>

using namespace CalcAnalysis;

namespace {

// One statement with any of these flags is enough to give it to the whole list. VF_Linear is left
// out because it needs the agreement of all statements.
constexpr std::int32_t CarriedFlags = VF_XValue | VF_Returns | VF_Dynamic;

// A missing or untyped node counts as not having the flag. CDsrAST_If relies on this for an absent
// else branch.
bool hasFlag(const CDsrAST_Node *node, std::int32_t flag)
{
    return node && node->type() && (node->type()->flags & flag);
}

bool typedError(const CDsrAST_Node *node)
{
    return node && node->type() && node->type()->dataType == DT_Error;
}

bool isObjectKind(std::int32_t kind)
{
    return kind == DT_Polynomial || kind == DT_Function || kind == DT_RationalFun || kind == DT_AbstractGroup;
}

bool isCoefficientKind(std::int32_t kind)
{
    return kind == DT_Integer || kind == DT_Real || kind == DT_Complex;
}

// The coefficient kind a value gives an open polynomial or rational
// function type; 0 when it leaves it open.
std::int32_t coefficientFromValue(const CDsrDataType_Node *value, std::int32_t objectKind)
{
    // Narrow kinds are widened to one that isCoefficientKind accepts: DT_Natural gives DT_Integer
    // and DT_Rational gives DT_Real. A value that is itself an object of the same kind passes on
    // its own coefficient kind.
    switch (value->dataType) {
    case DT_Natural:
    case DT_Integer:
        return DT_Integer;
    case DT_Rational:
    case DT_Real:
        return DT_Real;
    case DT_Complex:
        return DT_Complex;
    default:
        if (value->dataType == objectKind && value->elementType())
            return value->elementType()->dataType;
        return 0;
    }
}

// Both forms occur: CDsrAST_ObjHead::analyse sets no element for a head without a parameter part
// and DT_Unknown for an empty one.
bool openElement(const CDsrDataType_Node *type)
{
    return !type->elementType() || type->elementType()->dataType == DT_Unknown;
}

QString recordName(const SymbolEntry *record)
{
    return record ? record->name : QString();
}

} // namespace

// ---- statement lists and blocks ----

int CDsrAST_StmtList::analyseStatements(SymbolTable *table, bool dropFailed)
{
    // The loop goes on after a failed statement, so one pass can report errors from several.
    // Returns 0 when the list is usable and -1 when it failed. Failed statements add nothing to
    // the collected flags.
    std::int32_t carried = 0;
    bool linear = true;
    bool failedAny = false;
    for (int i = 0; i < count(); ++i) {
        CDsrAST_Node *statement = item(i);
        if (!statement)
            continue;
        // Both lists describe a single statement and must be empty before its analysis fills them,
        // or unknowns of the previous statement would count for this one.
        table->statementUnknowns.clear();
        table->derivativeUnknowns.clear();
        analyseChild(statement, table);
        if (statement->failed()) {
            failedAny = true;
            continue;
        }
        carried |= statement->type()->flags & CarriedFlags;
        linear = linear && (statement->type()->flags & VF_Linear);
    }
    m_stackResidue = 0;
    if (failedAny) {
        // With dropFailed the list survives as long as one statement succeeded. Without it a
        // single failure makes the whole list fail, which is how CDsrAST_Compound calls it.
        if (!dropFailed) {
            m_type = errorType(table);
            return -1;
        }
        auto &items = list.items;
        // The list owns its statements, so failed ones are deleted here. Setting the entry to null
        // first lets the erase below find it, and entries that were null before go with it.
        for (CDsrAST_Node *&statement : items) {
            if (statement && statement->failed()) {
                delete statement;
                statement = nullptr;
            }
        }
        items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
        if (items.empty()) {
            m_type = errorType(table);
            return -1;
        }
    }
    const CDsrAST_Node *last = nullptr;
    for (int i = count() - 1; i >= 0 && !last; --i)
        last = item(i);
    if (!last)
        return 0;
    // The type is that of the last statement, cloned so that the combined flags do not change the
    // statement itself. If the second of three statements returns and the third is not linear, the
    // list gets the type of the third, with VF_Returns and without VF_Linear.
    m_type = clone(table, last->type());
    m_type->flags = (m_type->flags & ~VF_Linear) | carried | (linear ? VF_Linear : 0);
    return 0;
}

void CDsrAST_StmtList::bindPolynomialVariable(SymbolTable *table, int parameterCount)
{
    for (int i = 0; i < count(); ++i) {
        if (CDsrAST_Node *statement = item(i))
            statement->bindPolynomialVariable(table, parameterCount);
    }
}

void CDsrAST_Compound::analyse(SymbolTable *table)
{
    analyseChild(open, table);
    if (body) {
        // Blocks can be nested in blocks, so the recursion is bounded here. depthReported keeps
        // the message to one, however many blocks lie beyond the limit, while each of them still
        // gets the error type.
        DepthGuard guard(table);
        if (guard.ok()) {
            body->analyseStatements(table, false);
        } else {
            if (!table->depthReported)
                table->reportError(QString::fromLatin1(CalcMessage::NestedTooDeeply), m_position, QString(), -1);
            table->depthReported = true;
            body->setResult(errorType(table));
        }
    }
    analyseChild(close, table);
    // The statements of the block drop their own values.
    m_type = body ? clone(table, body->type()) : nullptr;
    m_stackResidue = 0;
}

void CDsrAST_Compound::bindPolynomialVariable(SymbolTable *table, int parameterCount)
{
    // Passes the binding down to the statements, as the lists, conditionals and calls do, until
    // CDsrAST_ArgList replaces the parameters themselves.
    if (body)
        body->bindPolynomialVariable(table, parameterCount);
}

// ---- conditionals ----

void CDsrAST_If::analyse(SymbolTable *table)
{
    // The parts are analysed in source order, and both branches are analysed even if the condition
    // has failed, so their errors are reported as well.
    for (CDsrAST_Node *n : {ifToken, condition, thenToken, thenBranch, elseToken, elseBranch})
        analyseChild(n, table);
    // A part that carries the error type ends the analysis here without another message about the
    // conditional.
    if (typedError(condition) || typedError(thenBranch) || typedError(elseBranch)) {
        setResult(errorType(table));
        return;
    }
    const std::int32_t line = ifToken ? ifToken->position() : m_position;
    if (!condition || !condition->type() || condition->type()->dataType != DT_Bool) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("'if' : condition has to be of type 'bool'"), line, QString(), -1);
        return;
    }
    if (hasFlag(condition, VF_XValue) || hasFlag(thenBranch, VF_XValue) || hasFlag(elseBranch, VF_XValue)) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("'if' : statement cannot depends on a unknown independent variable"), line,
                           QString(), -1);
        return;
    }
    setResult(fresh(table, DT_None));
    if (hasFlag(condition, VF_Dynamic) || hasFlag(thenBranch, VF_Dynamic) || hasFlag(elseBranch, VF_Dynamic))
        m_type->flags |= VF_Dynamic;
    // Control is sure to return if the condition does or if both branches do. A conditional
    // without an else branch whose then branch returns does not get the flag, and a body made of
    // it alone is refused by CDsrAST_ObjDef_Compound.
    if (hasFlag(condition, VF_Returns) || (hasFlag(thenBranch, VF_Returns) && hasFlag(elseBranch, VF_Returns)))
        m_type->flags |= VF_Returns;
    // An absent branch does not spoil linearity, unlike VF_Returns above, where it counts against
    // the flag.
    auto linear = [](const CDsrAST_Node *n) { return !n || hasFlag(n, VF_Linear); };
    if (hasFlag(condition, VF_Linear) && linear(thenBranch) && linear(elseBranch))
        m_type->flags |= VF_Linear;
}

void CDsrAST_If::bindPolynomialVariable(SymbolTable *table, int parameterCount)
{
    for (CDsrAST_Node *n : {condition, thenBranch, elseBranch}) {
        if (n)
            n->bindPolynomialVariable(table, parameterCount);
    }
}

// ---- object heads and parameters ----

void CDsrAST_ObjHead::analyse(SymbolTable *table)
{
    // Turns the head of a definition into the type of the object and stores that type in the
    // symbol record. The definition nodes analyse the head first, so the name and its parameters
    // are known when the value or the body is analysed.
    const std::int32_t kind = keyword ? keyword->objectKind : 0;
    if (arg)
        arg->objectKind = kind; // the parameters depend on what is defined
    analyseChild(keyword, table);
    analyseChild(name, table);
    analyseChild(arg, table);
    SymbolEntry *record = lookupSymbol(table);
    if (!keyword || !name || !name->type() || !record || !isObjectKind(kind)) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("internal error: unknown object name"), m_position, QString(), -1);
        return;
    }
    // A name that already has a type has been defined before. A new name is recognised by
    // DT_Unknown.
    if (name->type()->dataType != DT_Unknown) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("'%1' : redefinition"), m_position, record->name, -1);
        return;
    }
    if (arg && arg->failed()) {
        setResult(errorType(table));
        return;
    }
    // Three heads are told apart: without a parameter part, with an empty one, and with
    // parameters. A function takes its type from the parameter part as a whole, the other kinds
    // take just their coefficient type from it.
    CDsrDataType_Node *type = nullptr;
    const bool noParameters = !arg || !arg->params || arg->params->count() == 0;
    if (!arg) {
        if (kind == DT_Function) {
            CDsrDataType_Node *result = fresh(table, DT_Unknown);
            result->flags |= VF_LValue;
            type = table->types.intern(new CDsrDataType_Function(fresh(table, DT_Composition), result));
        } else {
            type = fresh(table, kind);
        }
    } else if (kind == DT_Function) {
        type = clone(table, arg->type());
    } else if (noParameters) {
        type = fresh(table, kind);
        type->setElementType(fresh(table, DT_Unknown));
    } else {
        const std::int32_t n = commonScalarType(table, arg->params);
        const QString wrong = QStringLiteral("'%1' : invalid definition, wrong parameter types");
        // A result of 1 from commonScalarType is treated as parameters without a usable common
        // type. An abstract group accepts group strings alone.
        if (n == 1 || (kind == DT_AbstractGroup && n != DT_GroupString)) {
            setResult(errorType(table));
            table->reportError(wrong, m_position, record->name, -1);
            return;
        }
        // The remaining tests are for polynomials and rational functions: the parameter type must
        // be integer, real or complex, and there may be one parameter. One real parameter gives an
        // object type with DT_Real as its element.
        if (kind == DT_AbstractGroup) {
            type = fresh(table, kind);
        } else if (!isCoefficientKind(n)) {
            setResult(errorType(table));
            table->reportError(QStringLiteral("'%1' : type is not allowed in the object definition"), m_position,
                               dataTypeName(n), -1);
            return;
        } else if (arg->params->count() > 1) {
            setResult(errorType(table));
            table->reportError(
                QStringLiteral("'%1' : illegal definition, polynomial and rational functions can have 0 or 1 argument"),
                m_position, record->name, -1);
            return;
        } else {
            type = fresh(table, kind);
            type->setElementType(fresh(table, n));
        }
    }
    switch (kind) {
    case DT_Polynomial:
        type->flags |= VF_LValue;
        record->code = OP_UserCallPolynomial;
        break;
    case DT_Function:
        type->flags &= ~VF_LValue;
        // A function is reached as an operation: its slot is its number.
        if (record->slot == 0 || record->code != OP_UserCall)
            record->slot = table->nextFunctionNumber++;
        record->code = OP_UserCall;
        record->kind = SK_Operation;
        break;
    case DT_RationalFun:
        type->flags |= VF_LValue;
        record->code = OP_UserCallRationalFun;
        break;
    default:
        type->flags |= VF_LValue;
        break;
    }
    // The record gets its own copy, so the type of the head and the type of the record are
    // separate from here on. Code that completes one of them later must update the other too, as
    // CDsrAST_ObjDef_Assign::analyse does.
    record->type = clone(table, type);
    name->setType(type);
    setResult(type);
    // A function defined in a nested scope is also known in the top context:
    // later statements call it by name and the machine lists it.
    if (kind == DT_Function && name->scope && name->scope != table) {
        // An entry with the same code and slot is this very function, so it is not registered
        // again.
        const SymbolEntry *visible = table->entry(table->indexOf(record->name));
        if (!visible || visible->code != OP_UserCall || visible->slot != record->slot)
            table->registerSymbol(*record);
    }
}

void CDsrAST_ObjArg::analyse(SymbolTable *table)
{
    analyseChild(open, table);
    analyseChild(close, table);
    analyseChild(resultSpec, table);
    const CDsrDataType_Node *result = resultSpec ? resultSpec->type() : nullptr;
    // defineParameters must come first because it gives the parameters the types that the
    // composition check and the clone below read.
    if (!defineParameters(table, result) || typedError(resultSpec) || (params && !composition(params->type()))) {
        setResult(errorType(table));
        return;
    }
    CDsrDataType_Node *parameters = params ? clone(table, params->type()) : fresh(table, DT_Composition);
    CDsrDataType_Node *resultType = result ? clone(table, result) : fresh(table, DT_Unknown);
    // The result is marked assignable, whether it was declared or is still open.
    resultType->flags |= VF_LValue;
    setResult(table->types.intern(new CDsrDataType_Function(parameters, resultType)));
}

bool CDsrAST_ObjArg::defineParameters(SymbolTable *table, const CDsrDataType_Node *resultType)
{
    // Works in passes: check that each parameter is a distinct local name, give untyped names a
    // type, then analyse the list again so that its composition shows the new types. Each refusal
    // reports its own error.
    if (objectKind == DT_AbstractGroup && resultType) {
        table->reportError(QStringLiteral("invalid type definition of the abstract group"), m_position, QString(), -1);
        return false;
    }
    if (!params)
        return true;
    const std::int32_t line = params->position();
    const int n = params->count();
    QVector<const SymbolEntry *> seen;
    QVector<const CDsrDataType_Node *> declared(n, nullptr);
    for (int i = 0; i < n; ++i) {
        CDsrAST_Node *p = params->item(i);
        CDsrAST_Node *identifier = p;
        // A parameter is either a bare name or a type specification whose first operand is the
        // name. Any other expression leaves identifier null and is refused below.
        if (p && p->kind() == NK_Expr) {
            auto *spec = static_cast<CDsrAST_Expr *>(p);
            identifier = spec->op && spec->op->opId == OP_TypeSpecification ? spec->args->item(0) : nullptr;
            analyseChild(p, table);
            if (identifier && !p->failed())
                declared[i] = p->type();
            // For polynomials and rational functions a declared parameter type must equal the
            // declared result type, since both stand for the one coefficient type of the object.
            if (identifier && objectKind != DT_AbstractGroup && objectKind != DT_Function && resultType
                && !(p->type() && p->type()->isEqual(resultType))) {
                table->reportError(
                    QStringLiteral("illegal definition of arguments, type of parameter(s) and return type are different"),
                    line, QString(), -1);
                params->setResult(errorType(table));
                return false;
            }
        }
        const SymbolEntry *record =
            identifier && identifier->kind() == NK_CompoundID ? identifierRecord(identifier, table) : nullptr;
        if (!record) {
            table->reportError(QStringLiteral("illegal definition of arguments, list of local parameters is expected"),
                               line, QString(), -1);
            params->setResult(errorType(table));
            return false;
        }
        // Duplicates are found by symbol record and not by spelling, so two entries clash when
        // they resolve to the same symbol.
        if (seen.contains(record)) {
            table->reportError(QStringLiteral("'%1' : redefinition, illegal definition of arguments"), line,
                               record->name, -1);
            params->setResult(errorType(table));
            return false;
        }
        seen.append(record);
    }
    // The first analysis resolves the names, the second one after the loop picks up the types
    // written into their records. Without the second the composition would still hold DT_Unknown.
    analyseChild(params, table);
    for (int i = 0; i < n; ++i) {
        CDsrAST_Node *p = params->item(i);
        CDsrAST_Node *identifier = p->kind() == NK_Expr ? static_cast<CDsrAST_Expr *>(p)->args->item(0) : p;
        SymbolEntry *record = identifierRecord(identifier, table);
        // A record that already has a type is left alone, so a repeated analysis does not change
        // it.
        if (!record || !record->type || record->type->dataType != DT_Unknown)
            continue;
        CDsrDataType_Node *type = nullptr;
        // The first matching source wins: group string for groups, the result type for polynomials
        // and rational functions, the declared type, then the default for the current number
        // settings. The result type can come before the declared one because the first loop made
        // sure that they are equal.
        if (objectKind == DT_AbstractGroup)
            type = fresh(table, DT_GroupString);
        else if ((objectKind == DT_Polynomial || objectKind == DT_RationalFun) && resultType)
            type = clone(table, resultType);
        else if (declared[i])
            type = clone(table, declared[i]);
        else
            type = fresh(table, unknownVariableType(table->numberGroup, table->numberCode));
        // The new type replaces the old node, so the flags of the name have to be carried over.
        type->flags = record->type->flags;
        record->type = type;
    }
    analyseChild(params, table);
    if (CDsrDataType_Composition *c = composition(params->type())) {
        for (int i = 0; i < c->members.count(); ++i) {
            CDsrDataType_Node *m = clone(table, c->member(i));
            // The flag is cleared on clones, so the parameters stay assignable in their records
            // while the signature describes plain values.
            if (m)
                m->flags &= ~VF_LValue;
            c->members[static_cast<std::size_t>(i)] = m;
        }
    }
    return !params->failed();
}

void CDsrAST_ArgList::bindPolynomialVariable(SymbolTable *table, int parameterCount)
{
    static const char *const variables[] = {"integer polynom x", "real polynom x", "complex polynom x"};
    DepthGuard guard(table);
    if (!guard.ok())
        return; // the analysis reports the depth
    // Looks for direct uses of a parameter and turns its symbol record into the predefined
    // polynomial variable of the same coefficient kind. Other nodes pass the call on to their own
    // contents.
    for (int i = 0; i < count(); ++i) {
        CDsrAST_Node *a = item(i);
        if (!a)
            continue;
        if (a->kind() != NK_CompoundID) {
            a->bindPolynomialVariable(table, parameterCount);
            continue;
        }
        const CDsrAST_PrimaryID *id = static_cast<CDsrAST_CompoundID *>(a)->lastItem();
        // Parameters hold the first indices of their scope, so an index from parameterCount
        // upwards is another symbol. With a count of 1 just index 0 is replaced.
        if (!id || !id->scope || id->symbolIndex < 0 || id->symbolIndex >= parameterCount || id->context != 0)
            continue;
        // The name is analysed twice: here to learn its coefficient kind, which selects the
        // variable, and again at the end because its record has changed meanwhile.
        analyseChild(a, table);
        const std::int32_t kind = dataTypeOf(a->type());
        if (!a->type() || !isCoefficientKind(kind))
            continue;
        const int which = kind == DT_Integer ? 0 : kind == DT_Real ? 1 : 2;
        const SymbolEntry *x = table->entry(table->indexOf(QString::fromLatin1(variables[which])));
        SymbolEntry *parameter = id->lookupSymbol(table);
        if (!x || !parameter)
            continue;
        // Since the record itself is rewritten, later lookups of the parameter also find the
        // polynomial variable.
        parameter->code = x->code;
        parameter->slot = x->slot;
        parameter->constantId = x->constantId;
        parameter->type = x->type;
        analyseChild(a, table);
    }
}

// ---- definitions ----

void CDsrAST_ObjDef_Assign::analyse(SymbolTable *table)
{
    // The head goes first because it registers the object and its parameters, which the value may
    // use.
    analyseChild(head, table);
    analyseChild(assignOp, table);
    analyseChild(terminator, table);
    SymbolEntry *record = head ? head->lookupSymbol(table) : nullptr;
    // A definition without a terminator is accepted.
    if (!assignOp || !head || !head->name || !record || head->failed() || assignOp->failed()
        || typedError(terminator)) {
        setResult(errorType(table));
        return;
    }
    CDsrDataType_Node *headType = head->type();
    const std::int32_t kind = head->keyword ? head->keyword->objectKind : 0;
    const bool polynomial = headType->dataType == DT_Polynomial || headType->dataType == DT_RationalFun;
    if (polynomial && value) {
        // The parameter must be bound before the value is analysed, so that the value is typed as
        // an expression in the polynomial variable.
        value->bindPolynomialVariable(table, headType->componentCount());
        // The object cannot use itself.
        CDsrDataType_Node *own = record->type;
        // While the value is analysed the object has no known type, and CDsrAST_Function::analyse
        // refuses a call to a name of DT_Unknown. The type is put back before any return, because
        // the steps below read it.
        record->type = fresh(table, DT_Unknown);
        analyseChild(value, table);
        record->type = own;
    } else {
        analyseChild(value, table);
    }
    if (!value || value->failed()) {
        setResult(errorType(table));
        return;
    }
    const std::int32_t flags = value->type()->flags;
    // A function may depend on dynamic values, since it is evaluated when called. The other
    // objects may not.
    if (kind == DT_Function ? (flags & VF_XValue) : (flags & (VF_XValue | VF_Dynamic))) {
        setResult(errorType(table));
        table->reportError(kind == DT_Function
                               ? QStringLiteral("'%1' : illegal, function cannot depends on a unknown independent variable")
                               : QStringLiteral("'%1' : object must be a static variable"),
                           m_position, record->name, -1);
        return;
    }
    CDsrDataType_Node *declared = headType;
    if (kind == DT_Function) {
        if (headType->dataType != DT_Function || dataTypeOf(record->type) != DT_Function) {
            setResult(errorType(table));
            table->reportError(QStringLiteral("internal error: keyword and object types mismatch"), m_position,
                               QString(), -1);
            return;
        }
        // A result type that was not declared is taken from the value. It is written to both the
        // head and the record, which hold separate copies; a declared one is kept and the value is
        // converted to it below.
        auto *headFunction = static_cast<CDsrDataType_Function *>(headType);
        if (!headFunction->resultType || headFunction->resultType->dataType == DT_Unknown)
            headFunction->resultType = clone(table, value->type());
        static_cast<CDsrDataType_Function *>(record->type)->resultType = clone(table, headFunction->resultType);
        declared = headFunction->resultType;
    } else if (polynomial && openElement(headType)) {
        const std::int32_t n = coefficientFromValue(value->type(), kind);
        if (n) {
            headType->setElementType(fresh(table, n));
            if (record->type && record->type->dataType == headType->dataType)
                record->type->setElementType(fresh(table, n));
        }
    }
    if (!declared->isEqual(value->type())) {
        const std::int32_t conversion = conversionOperation(declared, value->type());
        if (!conversion) {
            setResult(errorType(table));
            reportDefinitionMismatch(table, record);
            return;
        }
        // The conversion node takes the place of the value, which becomes its operand. Its
        // operator, argument type and application are handled one by one, as the operand has been
        // analysed already.
        auto *converted = new CDsrAST_Expr(new CDsrAST_Op(conversion, value->position()), value);
        converted->setPosition(value->position());
        value = converted;
        analyseChild(converted->op, table);
        converted->args->typeFromItems(table);
        converted->analyseApplication(table);
        if (converted->failed()) {
            setResult(errorType(table));
            table->reportError(QStringLiteral("internal error: wrong format of type record for the conversion operator"),
                               m_position, QString(), -1);
            return;
        }
    }
    // For objects other than functions the definition is also an operation on the head and the
    // value, and its code and signature index are kept in the node. The plan is not applied,
    // because the value was brought to the declared type above.
    if (kind != DT_Function) {
        defOpId = assignOp->opId;
        auto *operands = static_cast<CDsrDataType_Composition *>(fresh(table, DT_Composition));
        operands->add(headType);
        operands->add(value->type());
        MArray<std::int32_t> plan;
        int conversions = 0;
        CDsrDataType_Node *built = resolveOperation(defOpId, operationSignature(table, defOpId, assignOp),
                                                    defSignatureIndex, operands, plan, conversions, table);
        if (isError(built)) {
            setResult(errorType(table));
            reportDefinitionMismatch(table, record);
            return;
        }
        if (defOpId == OP_Assign)
            head->name->markLValue(table);
    }
    // A definition has no value of its own. Of the flags of the value just VF_Linear passes on to
    // the statement.
    setResult(fresh(table, DT_None));
    if (value->type()->flags & VF_Linear)
        m_type->flags |= VF_Linear;
}

void CDsrAST_ObjDef_Assign::reportDefinitionMismatch(SymbolTable *table, const SymbolEntry *record)
{
    const QString op = operationName(assignOp ? assignOp->opId : -1);
    QString text = record && !record->name.isEmpty()
                       ? QStringLiteral("'") + record->name + QStringLiteral("' : illegal object definition, '") + op
                             + QStringLiteral("' : illegal")
                       : QStringLiteral("illegal object definition, '%1' : illegal").arg(op);
    // An operand is described when it has a type, so the text also works for a definition that
    // failed early.
    if (head && head->type())
        text += QStringLiteral(", left operand has type '%1'").arg(head->type()->text());
    if (value && value->type())
        text += QStringLiteral(", right operand has type '%1'").arg(value->type()->text());
    table->reportError(text, m_position, QString(), -1);
}

void CDsrAST_ObjDef_Compound::analyse(SymbolTable *table)
{
    analyseChild(head, table);
    const SymbolEntry *record = head ? head->lookupSymbol(table) : nullptr;
    if (!head || !head->keyword || !head->name || !record || head->failed() || !body) {
        setResult(errorType(table));
        return;
    }
    const std::int32_t kind = head->keyword->objectKind;
    if (kind == DT_Polynomial || kind == DT_RationalFun) {
        // Checked first: no block body can define these.
        setResult(errorType(table));
        table->reportError(QStringLiteral("'%1' : this definition style is illegal for polynomials and rational functions"),
                           m_position, recordName(record), -1);
        return;
    }
    analyseChild(body, table);
    if (body->failed()) {
        setResult(errorType(table));
        return;
    }
    const std::int32_t flags = body->type()->flags;
    QString message;
    // One message is given, and a missing return comes before the dependency errors. The flag
    // comes from the statements of the block and needs one that returns on all its paths, such as
    // a conditional with two returning branches.
    if (!(flags & VF_Returns))
        message = QStringLiteral("'%1' : all control paths must return a value");
    else if (head->type()->dataType == DT_Function && (flags & VF_XValue))
        message = QStringLiteral("'%1' : illegal, function cannot depends on a unknown independent variable");
    else if (head->type()->dataType != DT_Function && (flags & (VF_XValue | VF_Dynamic)))
        message = QStringLiteral("'%1' : object must be a static variable");
    if (!message.isEmpty()) {
        setResult(errorType(table));
        table->reportError(message, m_position, recordName(record), -1);
        return;
    }
    setResult(fresh(table, DT_None));
    if (flags & VF_Linear)
        m_type->flags |= VF_Linear;
}
