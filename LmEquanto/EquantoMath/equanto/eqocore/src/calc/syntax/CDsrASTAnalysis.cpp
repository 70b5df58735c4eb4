// Semantic analysis of expressions: leaves, identifiers, argument lists and
// operator applications with assignments, independent variables and
// equations. Every problem is reported once, where it is found; the parents
// of a failed node become "error" silently.

#include "CDsrAST.h"
#include "CalcAnalysis.h"
#include "CalcError.h"
#include "CalcLimits.h"
#include "CalcOperations.h"
#include "SymbolTable.h"

using namespace CalcAnalysis;

namespace {

// Keeps the list free of duplicates and in order of first appearance, so an unknown that occurs
// twice in a statement, as in x*x, is recorded once. The scan is linear.
void addUnique(MArray<std::int32_t> &list, std::int32_t index)
{
    for (std::int32_t i : list) {
        if (i == index)
            return;
    }
    list.add(index);
}

// Moves the indexes of the context list into the node's list, marking each
// variable as an unknown of an equation.
void takeUnknowns(SymbolTable *table, MArray<std::int32_t> &from, MArray<std::int32_t> &to)
{
    // An index is moved even when its entry has no record or type; only the marking is skipped.
    for (std::int32_t index : from) {
        SymbolEntry *record = table->entry(index);
        if (record && record->type)
            record->type->flags |= VF_Unknown;
        to.add(index);
    }
    // Emptying the source lets the next equation collect its own unknowns instead of inheriting
    // these.
    from.clear();
}

// Maps a relation or assignment code to its equation counterpart; assignment and equality both
// give OP_EquationEq. Other codes come back unchanged, and analyseAssignment refuses whatever is
// not OP_EquationEq.
std::int32_t equationOf(std::int32_t callId)
{
    switch (callId) {
    case OP_Less:
        return OP_EquationLess;
    case OP_LessEqual:
        return OP_EquationLessEqual;
    case OP_Greater:
        return OP_EquationGreater;
    case OP_GreaterEqual:
        return OP_EquationGreaterEqual;
    case OP_Assign:
    case OP_Equal:
        return OP_EquationEq;
    default:
        return callId;
    }
}

} // namespace

// ---- shared ----

void CDsrAST_Node::setResult(CDsrDataType_Node *type)
{
    m_type = type;
    // A failed node counts as leaving nothing on the stack, so it adds nothing to the sum that an
    // argument list builds.
    m_stackResidue = isError(type) ? 0 : residueOf(type);
}

void CDsrAST_Node::analyseChild(CDsrAST_Node *child, SymbolTable *table)
{
    if (!child)
        return;
    // Nested nodes are analysed through this function, so the recursion is limited in one place.
    // Calling analyse directly on a child would bypass the limit.
    DepthGuard guard(table);
    if (!guard.ok()) {
        if (!table->depthReported)
            table->reportError(QString::fromLatin1(CalcMessage::NestedTooDeeply), child->position(), QString(), -1);
        // The flag lives in the table, so after the first message further branches that are too
        // deep fail silently.
        table->depthReported = true;
        child->setResult(errorType(table));
        return;
    }
    child->analyse(table);
}

void CDsrAST_Node::analyse(SymbolTable *table)
{
    setResult(fresh(table, DT_None));
    m_type->flags |= VF_Linear;
}

void CDsrAST_Node::bindPolynomialVariable(SymbolTable *, int)
{
}

// ---- leaves ----

void CDsrAST_ConstInt::analyse(SymbolTable *table)
{
    // Only values above zero are natural: 5 gives DT_Natural, 0 gives DT_Integer.
    setResult(fresh(table, value > 0 ? DT_Natural : DT_Integer));
    m_type->flags |= VF_Linear;
}

void CDsrAST_ConstReal::analyse(SymbolTable *table)
{
    setResult(fresh(table, DT_Real));
    m_type->flags |= VF_Linear;
}

void CDsrAST_Op::analyse(SymbolTable *table)
{
    if (opId != -1) {
        const SymbolEntry *record = operationRecord(table, opId);
        if (record && record->type) {
            // This is the record's own type object, not a copy, so the function returns before the
            // flag is written below.
            setResult(record->type);
            return;
        }
        table->reportError(QStringLiteral("'%1' : unknown operator"), m_position, operationName(opId), -1);
    }
    setResult(fresh(table, DT_Unknown));
    m_type->flags |= VF_Linear;
}

// ---- identifiers ----

void CDsrAST_PrimaryID::analyse(SymbolTable *table)
{
    // Without a symbol of its own the node stands for its inner expression and takes over type and
    // stack residue from it.
    if (symbolIndex == -1) {
        analyseChild(inner, table);
        if (!inner || inner->failed()) {
            setResult(errorType(table));
            return;
        }
        // A copy is needed because the flag set below would otherwise change the inner node's type
        // too.
        setResult(clone(table, inner->type()));
        m_stackResidue = inner->stackResidue();
        m_type->flags |= VF_Linear;
        return;
    }
    SymbolEntry *record = lookupSymbol(table);
    if (!record) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("internal error: symbol table record is missing"), m_position, QString(), -1);
        return;
    }
    // The first use of a name gives its record a placeholder type. A variable becomes an l-value
    // here, which is what later lets analyseAssignment accept it on the left and replace
    // DT_Unknown by a real type.
    if (!record->type) {
        record->type = fresh(table, DT_Unknown);
        if (record->kind == SK_Variable)
            record->type->flags |= VF_LValue;
        if (scope)
            record->type->flags |= VF_LocalValue;
    }
    // The node shares the type object with the record, so a flag set through one use of the name
    // is seen by the others. When the record gets a new type, nodes analysed earlier still hold
    // the old one and must be analysed again.
    m_type = record->type;
    m_stackResidue = 1;
    m_type->flags |= VF_Linear;
    if (m_type->flags & VF_XValue)
        addUnique((scope ? scope : table)->statementUnknowns, symbolIndex);
}

void CDsrAST_CompoundID::analyse(SymbolTable *table)
{
    // All parts are analysed, but only the last one supplies the type and the residue. An error in
    // any part fails the whole name without a second message.
    for (int i = 0; i < count(); ++i) {
        CDsrAST_Node *id = item(i);
        analyseChild(id, table);
        if (id && id->type() && id->type()->dataType == DT_Error) {
            setResult(errorType(table));
            return;
        }
    }
    const CDsrAST_PrimaryID *last = lastItem();
    if (!last || !last->type()) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("internal error: variable name is missing"), m_position, QString(), -1);
        return;
    }
    m_type = last->type();
    m_stackResidue = last->stackResidue();
}

// ---- argument lists ----

void CDsrAST_ArgList::analyse(SymbolTable *table)
{
    for (int i = 0; i < count(); ++i)
        analyseChild(item(i), table);
    analyseChild(separator, table);
    typeFromItems(table);
}

// Builds the list's type from items that are already analysed. It is separate from analyse so that
// the type can be rebuilt after conversions without analysing the items again, which could repeat
// messages and collect unknowns twice.
void CDsrAST_ArgList::typeFromItems(SymbolTable *table)
{
    std::int32_t residue = 0;
    std::int32_t flags = VF_Linear;
    auto *c = static_cast<CDsrDataType_Composition *>(fresh(table, DT_Composition));
    for (int i = 0; i < count(); ++i) {
        const CDsrAST_Node *a = item(i);
        if (!a) {
            // The filler keeps member i of the composition matched to argument i.
            c->add(fresh(table, DT_None));
            continue;
        }
        if (a->type() && a->type()->dataType == DT_Error) {
            setResult(errorType(table));
            return;
        }
        residue += a->stackResidue();
        CDsrDataType_Node *t = a->type() ? a->type() : fresh(table, DT_None);
        c->add(t);
        // These three flags are passed up if at least one item has them, whereas VF_Linear
        // survives only if no typed item lacks it. A constant next to a nonlinear item with an
        // unknown gives VF_XValue without VF_Linear.
        flags |= t->flags & (VF_XValue | VF_Returns | VF_Dynamic);
        if (!(t->flags & VF_Linear))
            flags &= ~VF_Linear;
    }
    c->flags = flags;
    // Set directly, not through setResult, because the residue is the sum over the items: three
    // arguments of residue 1 give 3.
    m_type = c;
    m_stackResidue = residue;
}

// Wraps argument i in an application of the conversion operator. Returns true only if the list's
// type has to be rebuilt by the caller; false covers a missing argument, conversion 0, a member
// updated in place and a failure, which shows in the list's error type.
bool CDsrAST_ArgList::insertConversion(SymbolTable *table, int i, std::int32_t conversion)
{
    CDsrAST_Node *old = item(i);
    if (!old || conversion == 0)
        return false;
    auto *e = new CDsrAST_Expr(new CDsrAST_Op(conversion, old->position()), old);
    e->setPosition(old->position());
    e->setLevel(old->level());
    setItem(i, e);
    // The old argument keeps its analysis; only the new application is typed.
    analyseChild(e->op, table);
    e->args->typeFromItems(table);
    e->analyseApplication(table);
    if (e->failed()) {
        table->reportError(QStringLiteral("internal error: wrong format of type record for the conversion operator"),
                           m_position, QString(), -1);
        setResult(errorType(table));
        return false;
    }
    CDsrDataType_Composition *c = composition(m_type);
    if (!c || i >= c->members.count())
        return true;
    c->members[static_cast<std::size_t>(i)] = e->type();
    // The converted argument keeps the flags of the original, so information about unknowns and
    // linearity is not lost by the conversion.
    if (old->type())
        e->type()->flags = old->type()->flags;
    return false;
}

void CDsrAST_ArgList::applyConversions(const MArray<std::int32_t> &plan, SymbolTable *table)
{
    bool again = false;
    // The call must stand to the left of the "or": the other way round, the first true result
    // would short-circuit and the remaining arguments would stay unconverted. A plan of 0 and then
    // a conversion code leaves argument 0 alone and wraps argument 1.
    for (int i = 0; i < plan.count(); ++i)
        again = insertConversion(table, i, plan[static_cast<std::size_t>(i)]) || again;
    if (again)
        typeFromItems(table);
}

// ---- operator applications ----

void CDsrAST_Expr::analyse(SymbolTable *table)
{
    analyseChild(op, table);
    analyseChild(args, table);
    analyseApplication(table);
}

// Types the application from an operator and arguments that are already analysed, which is why
// insertConversion can call it directly. The order matters: assignments may change callId and the
// left type, then the operation is resolved, then arguments are converted, and only then is the
// result typed.
void CDsrAST_Expr::analyseApplication(SymbolTable *table)
{
    if (!op || !args || op->failed() || args->failed() || !composition(args->type())) {
        setResult(errorType(table));
        return;
    }
    if (!operationRecord(table, op->opId)) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("internal error: operator entry is missing"), m_position, QString(), -1);
        return;
    }
    callId = op->opId;
    // Relations between expressions with unknowns are equations (or refused
    // inequalities), as assignments with unknowns are.
    const bool relation = ((callId >= OP_Less && callId <= OP_GreaterEqual) || callId == OP_Equal)
                          && (args->type()->flags & VF_XValue);
    // Set only when a function result is assigned: it then holds the left operand's type from
    // before the substitution, and finishFlags is told whether that happened.
    CDsrDataType_Node *previous = nullptr;
    if (callId == OP_Assign || callId == OP_TypeSpecification || relation) {
        if (analyseAssignment(table, &previous) < 0)
            return;
    }
    // Looked up with callId, not op->opId, since analyseAssignment may have rewritten it: an
    // equality with unknowns is resolved as OP_EquationEq.
    CDsrDataType_Node *signature = operationSignature(table, callId, op);
    if (!signature) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("'%1' : unknown operator"), m_position, operationName(callId), -1);
        return;
    }
    CDsrDataType_Composition *argTypes = composition(args->type());
    CDsrDataType_Node *chosen = nullptr;
    MArray<std::int32_t> plan;
    int conversions = 0;
    // A type specification takes the type of its first operand. Nothing is resolved, so the plan
    // stays empty and no conversion follows.
    if (callId == OP_TypeSpecification) {
        chosen = argTypes->member(0);
    } else {
        chosen = resolveOperation(callId, signature, signatureIndex, argTypes, plan, conversions, table);
        // The function's result type was put in only for the resolution; the original member goes
        // back before the conversions and flags are worked out.
        if (previous)
            argTypes->members[0] = previous;
    }
    if (isError(chosen)) {
        setResult(errorType(table));
        reportOperandTypes(table);
        return;
    }
    if (conversions > 0)
        args->applyConversions(plan, table);
    if (args->failed()) {
        setResult(errorType(table));
        return;
    }
    CDsrDataType_Node *type = resultFor(table, chosen, args);
    setResult(type);
    // Holds for plain assignments only, because function results, equations and independent
    // variables have received another callId by now.
    if (callId == OP_Assign)
        args->item(0)->markLValue(table);
    // Runs after setResult because it may replace the result by an error type, in which case the
    // flags must not be finished.
    checkEquationUnknowns(table);
    if (failed())
        return;
    finishFlags(m_type, callId, args->type(), previous != nullptr);
}

void CDsrAST_Expr::checkEquationUnknowns(SymbolTable *table)
{
    // The type of the first operand stands for the type of the equation, and each unknown taken by
    // this node must equal it. With a real left side, an unknown recorded as a polynomial is
    // reported by name, and the check stops there. Nodes that took no unknowns have empty lists
    // and pass.
    const CDsrAST_Node *first = args->item(0);
    for (const MArray<std::int32_t> *list : {&independentVars, &dependentVars}) {
        for (std::int32_t index : *list) {
            const SymbolEntry *record = table->entry(index);
            if (!record || !record->type)
                continue;
            if (first && first->type() && first->type()->isEqual(record->type))
                continue;
            setResult(errorType(table));
            table->reportError(
                QStringLiteral("illegal equation, types of the equation and unknown independent variable '%1' differ"),
                m_position, record->name, -1);
            return;
        }
    }
}

// Sorts an assignment or relation into function result, plain assignment, independent variable or
// equation by rewriting callId. Returns 0 if analyseApplication may go on and -1 once the error
// type is set and the problem reported.
int CDsrAST_Expr::analyseAssignment(SymbolTable *table, CDsrDataType_Node **previous)
{
    CDsrAST_Node *left = args->item(0);
    CDsrAST_Node *right = args->item(1);
    CDsrDataType_Composition *argTypes = composition(args->type());
    if (args->count() != 2 || !left || !right || !left->type() || !right->type() || !argTypes
        || argTypes->members.count() != 2) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("'%1' : left operand must be l-value"), m_position, operationName(callId), -1);
        return -1;
    }
    SymbolEntry *leftRecord = identifierRecord(left, table);
    const SymbolEntry *rightRecord = identifierRecord(right, table);

    // The result of the function being defined.
    const CDsrAST_PrimaryID *leftId = identifierOf(left);
    const std::int32_t owner = op->ownerFunction();
    // The null record matters: an identifier without a symbol has index -1, which equals an owner
    // of -1 in the comparison below.
    SymbolEntry *ownerRecord = owner != -1 ? table->entry(owner) : nullptr;
    if (leftId && !leftId->hasScope() && leftId->symbolIndex == owner && ownerRecord && ownerRecord->type
        && ownerRecord->type->dataType == DT_Function) {
        auto *function = static_cast<CDsrDataType_Function *>(ownerRecord->type);
        callId = OP_ReturnValue;
        // The first assignment to the function's name fixes its result type. If that was f = 1,
        // the result is natural, and a later f = 2.5 is resolved against natural.
        if (!function->resultType || function->resultType->dataType == DT_Unknown) {
            function->resultType = clone(table, right->type());
            function->resultType->flags = VF_LValue;
            analyseChild(left, table);
        }
        *previous = argTypes->member(0);
        // The value has to match what the function returns, not the function type itself, so the
        // result type stands in for the left operand during resolution.
        argTypes->members[0] = clone(table, function->resultType);
        return 0;
    }

    // A result name of the translator ("$" and the element's index) takes
    // the value of an expression in the unknowns: that is no equation.
    const bool resultName = leftRecord && leftRecord->name.startsWith(QLatin1Char('$')) && left->type()
                            && left->type()->dataType == DT_Unknown && callId == OP_Assign;
    const bool unknowns = (args->type()->flags & VF_XValue) && !resultName;
    // Only an equation may have a left side that is no l-value, such as x*x = 2 with x unknown.
    if (!unknowns && !(left->type()->flags & VF_LValue)) {
        setResult(errorType(table));
        table->reportError(QStringLiteral("'%1' : left operand must be l-value"), m_position, operationName(callId), -1);
        return -1;
    }
    if (unknowns) {
        // Assigning the placeholder makes the variable an unknown. It must still be untyped, so a
        // variable that already has a value type is refused.
        if (leftRecord && rightRecord && rightRecord->constantId == OP_UnknownPlaceholder) {
            callId = OP_IndependentVariable;
            if (left->type()->dataType != DT_Unknown) {
                setResult(errorType(table));
                table->reportError(
                    QStringLiteral("'%1' : left operand must be unknown variable to became independent variable"),
                    m_position, operationName(OP_IndependentVariable), -1);
                return -1;
            }
        } else {
            callId = equationOf(callId);
            // The lists are moved before inequalities are refused, so a refused one does not leave
            // its unknowns behind for the next equation.
            takeUnknowns(table, table->statementUnknowns, independentVars);
            takeUnknowns(table, table->derivativeUnknowns, dependentVars);
            if (leftRecord && leftRecord->code == OP_Prime)
                cauchyForm = 1;
            if (callId != OP_EquationEq) {
                setResult(errorType(table));
                table->reportError(QStringLiteral("'%1' : illegal, inequalities are not supported"), m_position,
                                   operationName(callId), -1);
                return -1;
            }
        }
    }

    // Declaration of a variable by its first assignment.
    if (left->type()->dataType == DT_Unknown && leftRecord && argTypes->members.count() > 0) {
        // An equation cannot declare its left side; only a plain assignment or an independent
        // variable gives an untyped name its type.
        if (unknowns && callId != OP_IndependentVariable) {
            setResult(errorType(table));
            reportOperandTypes(table);
            return -1;
        }
        CDsrDataType_Node *declared = clone(table, right->type());
        // A plain variable starts with VF_LValue alone, so a "$" result name assigned an
        // expression in unknowns does not become an unknown itself. For an independent variable
        // the flags of the clone stay.
        if (!unknowns)
            declared->flags = VF_LValue;
        leftRecord->type = declared;
        if (declared->dataType == DT_Polynomial)
            leftRecord->code = OP_UserCallPolynomial;
        else if (declared->dataType == DT_RationalFun)
            leftRecord->code = OP_UserCallRationalFun;
        // The left node still points to the placeholder type, so it is analysed again and its
        // member replaced. For a = 5 the operation is then resolved with natural on both sides,
        // not with DT_Unknown on the left.
        analyseChild(left, table);
        argTypes->members[0] = left->type();
    }
    return 0;
}

// Names the operation by callId, so a rewritten relation appears under its equation name. Without
// a second operand the text speaks of "operand", otherwise of left and right; operands without a
// type are left out.
void CDsrAST_Expr::reportOperandTypes(SymbolTable *table)
{
    QString text = QStringLiteral("'%1' : illegal").arg(operationName(callId));
    const CDsrAST_Node *first = args ? args->item(0) : nullptr;
    const CDsrAST_Node *second = args ? args->item(1) : nullptr;
    if (first && first->type() && !second) {
        text += QStringLiteral(", operand has type '%1'").arg(first->type()->text());
    } else {
        if (first && first->type())
            text += QStringLiteral(", left operand has type '%1'").arg(first->type()->text());
        if (second && second->type())
            text += QStringLiteral(", right operand has type '%1'").arg(second->type()->text());
    }
    table->reportError(text, m_position, QString(), -1);
}

void CDsrAST_Expr::bindPolynomialVariable(SymbolTable *table, int parameterCount)
{
    // Only the arguments are visited; the operator takes no part in the binding.
    if (args)
        args->bindPolynomialVariable(table, parameterCount);
}
