// Code generation: what every syntax-tree node appends to the instruction
// list it is given, the skip distances of conditionals, the code of user
// functions and the equation entries.

#include "CDSR_VMEval.h"
#include "CDsrAST.h"
#include "CalcError.h"
#include "CalcLimits.h"
#include "CalcOperations.h"
#include "SymbolTable.h"

namespace {

int appendInstruction(VMCode &code, std::int32_t opcode, std::int32_t position, std::int32_t w0 = 0, std::int32_t w1 = 0,
         std::int32_t w2 = 0, std::int32_t w3 = 0)
{
    // All operands of this form are four plain words. The returned index lets a caller fill in a
    // skip distance later.
    VMInstruction i;
    i.opcode = opcode;
    i.operand.setReference(w0, w1, w2, w3);
    i.position = position;
    return code.add(i);
}

int appendValue(VMCode &code, std::int32_t opcode, std::int32_t position, const UniWord &value)
{
    // The operand is the value itself, which the push instruction puts on the stack.
    VMInstruction i;
    i.opcode = opcode;
    i.operand = value;
    i.position = position;
    return code.add(i);
}

// Sets the distance word of the skip at index at.
void setDistance(VMCode &code, int at, int distance)
{
    // Word 0 is where both skip instructions look for their distance.
    code[static_cast<std::size_t>(at)].operand.setWord(0, distance);
}

// "assign function result" (unless only the return is asked for) and
// "return" with the function's argument and result counts.
void emitReturn(VMCode &code, const SymbolTable *table, const SymbolEntry *function, std::int32_t position,
                bool assignResult)
{
    // Without a function both counts are 0.
    const int a = function ? table->argumentCount(function, 0) : 0;
    const int r = function ? table->resultCount(function, 0) : 0;
    // Word 0 is the result's index, so the value goes to the first result. The argument count in
    // word 2 tells the machine where the results begin.
    if (assignResult)
        appendInstruction(code, VM_AssignFunctionResult, position, 0, 0, a, r);
    appendInstruction(code, VM_Return, position, 0, 0, a, r);
}

// A function definition's code goes into the function's own list (nothing
// without a record or a list), ending with its return.
void generateFunction(CDSR_VMEval &machine, CDsrAST_ObjHead *head, CDsrAST_Node *body, std::int32_t position,
                      bool assignResult)
{
    // The slot of the name's symbol is the index in the machine's function table. The list passed
    // to the definition node stays untouched, so a definition does nothing at the point where it
    // stands.
    SymbolTable *table = machine.context();
    const SymbolEntry *record = head ? head->lookupSymbol(table) : nullptr;
    VMCode *functionCode = record ? machine.functionCode(record->slot) : nullptr;
    if (!functionCode)
        return;
    CDsrAST_Node::generateChild(body, machine, *functionCode);
    emitReturn(*functionCode, table, record, position, assignResult);
}

bool isLayoutOnly(std::int32_t special)
{
    return (special >= 149 && special <= 153) || special == 158 || special == 163 || special == 165
           || special == 166 || (special >= 168 && special <= 177) || (special >= 190 && special <= 193);
}

// The literal a node stands for, also when analysis wrapped it into a
// conversion; null for anything else.
const CDsrAST_ConstInt *literalOf(const CDsrAST_Node *node)
{
    // Conversions may be nested, so they are peeled off one at a time. A call that is no
    // conversion, or has other than one argument, ends the search with null.
    while (node && node->kind() == NK_Expr) {
        const auto *e = static_cast<const CDsrAST_Expr *>(node);
        if (e->callId < OP_FirstConversion || e->callId > OP_LastConversion || e->args->count() != 1)
            return nullptr;
        node = e->args->item(0);
    }
    return node && node->kind() == NK_ConstInt ? static_cast<const CDsrAST_ConstInt *>(node) : nullptr;
}

std::int32_t relationOf(std::int32_t callId)
{
    // The sign gives the direction. Magnitude 2 marks a strict relation and 1 one that admits
    // equality; any other call id counts as "=".
    switch (callId) {
    case OP_EquationLess:
        return -2;
    case OP_EquationLessEqual:
        return -1;
    case OP_EquationGreater:
        return 2;
    case OP_EquationGreaterEqual:
        return 1;
    default:
        return 0;
    }
}

} // namespace

void CDsrAST_Node::generateChild(CDsrAST_Node *child, CDSR_VMEval &machine, VMCode &code)
{
    // Optional parts of a node may be null and then add no code.
    if (!child)
        return;
    // Raised before descending, so a tree of exactly MaxTreeDepth passes and one level more
    // aborts. The abort skips the decrement, which is why generate resets the count.
    if (++machine.generationDepth > CalcLimits::MaxTreeDepth)
        machine.abortGeneration(QString::fromLatin1(CalcMessage::NestedTooDeeply), child->position());
    child->generateCode(machine, code);
    --machine.generationDepth;
}

// Nodes that do not override this add no instruction.
void CDsrAST_Node::generateCode(CDSR_VMEval &, VMCode &)
{
}

void CDsrAST_StmtList::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    for (int i = 0; i < count(); ++i) {
        CDsrAST_Node *statement = item(i);
        if (!statement)
            continue;
        generateChild(statement, machine, code);
        // Values that nobody uses are dropped after each statement, so the statements of a list do
        // not pile them up. A residue of 1 lowers the stack by one cell.
        if (statement->stackResidue() > 0)
            appendInstruction(code, VM_DecStackPointer, m_position, 0, 0, statement->stackResidue());
    }
}

void CDsrAST_Compound::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    generateChild(body, machine, code);
}

void CDsrAST_ArgList::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    // Arguments are pushed in source order, so the last one ends on top of the stack.
    for (int i = 0; i < count(); ++i)
        generateChild(item(i), machine, code);
}

void CDsrAST_CompoundID::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    // Only the last part of a compound name produces code.
    generateChild(lastItem(), machine, code);
}

void CDsrAST_ConstInt::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    // A literal without a type becomes an integer. One typed as natural must be at least 1, so a 0
    // ends the whole generation.
    if (dataTypeOf(m_type) == DT_Natural && m_type) {
        if (value < 1)
            machine.abortGeneration(QString::fromLatin1(CalcMessage::OutOfRange), m_position);
        appendValue(code, VM_PushNatural, m_position, UniWord::natural(value));
    } else {
        appendValue(code, VM_PushInteger, m_position, UniWord::integer(value));
    }
}

void CDsrAST_ConstReal::generateCode(CDSR_VMEval &, VMCode &code)
{
    appendValue(code, VM_PushReal, m_position, UniWord::real(value));
}

void CDsrAST_PrimaryID::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    SymbolTable *table = machine.context();
    const SymbolEntry *record = lookupSymbol(table);
    if (!record) {
        table->reportError(QStringLiteral("internal problem, unknown symbol record"), m_position, QString(), -1);
        // Generation goes on after this so that later faults are reported too. The flag makes
        // generate empty all lists at the end.
        machine.setError();
        return;
    }
    if (record->kind == SK_Variable) {
        // The push instruction fetches values for global and local reach only, so these two codes
        // are turned into global access.
        std::int32_t reach = record->code;
        if (reach == OP_UserCallPolynomial || reach == OP_UserCallRationalFun)
            reach = OP_GlobalVariable;
        // isLValue decides between the variable's address and a copy of its value.
        appendInstruction(code, isLValue ? VM_PushVariableAddress : VM_PushVariableValue, m_position, reach, record->slot,
             record->constantId);
        return;
    }
    // A symbol that is no variable gets its code from the inner node.
    generateChild(inner, machine, code);
}

void CDsrAST_Op::generateCode(CDSR_VMEval &machine, VMCode &)
{
    // An operator is always compiled through its application.
    if (opId == -1)
        machine.context()->reportError(QStringLiteral("internal problem, code is unknown for the operator symbol"),
                                       m_position, QString(), -1);
    else
        machine.context()->reportError(QStringLiteral("'%1' : internal problem, code is unknown for the operator symbol"),
                                       m_position, operationName(opId), -1);
    machine.setError();
}

void CDsrAST_Expr::generateEquation(CDSR_VMEval &machine)
{
    // The entry is handed to the machine before its sides are generated, so it is owned even if a
    // side aborts.
    auto *entry = new EquationEntry();
    machine.equations.add(entry);
    // Only the vector part is assigned, and anything else the array holds stays as it was
    // constructed.
    static_cast<std::vector<std::int32_t> &>(entry->independentVars) = independentVars;
    static_cast<std::vector<std::int32_t> &>(entry->dependentVars) = dependentVars;
    entry->cauchyForm = cauchyForm;
    entry->isLinear = m_type && (m_type->flags & VF_Linear) ? 1 : 0;
    // An equation is algebraic exactly when it has no dependent variables, and differential
    // otherwise.
    entry->isAlgebraic = dependentVars.empty() ? 1 : 0;
    entry->isDifferential = entry->isAlgebraic ? 0 : 1;
    entry->relation = relationOf(callId);
    entry->type = m_type;
    // Each side goes into its own list, so the equation adds nothing to the list of the
    // surrounding program. The sides are run later through runEquationCode.
    generateChild(args->item(0), machine, entry->leftCode);
    generateChild(args->item(1), machine, entry->rightCode);
    if (!dependentVars.empty() && cauchyForm == 0) {
        machine.context()->reportError(QStringLiteral("illegal differential equation, only Koshi form of DE is supported"),
                                       m_position, QString(), -1);
        machine.setError();
    }
}

void CDsrAST_Expr::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    switch (callId) {
    // Parentheses leave no instruction of their own, just the code of their contents.
    case OP_Parentheses:
        generateChild(args, machine, code);
        return;
    case OP_SetLiteral: {
        CDsrAST_Node *inner = args->count() == 1 ? args->item(0) : nullptr;
        // The elements sit in one nested argument list. The count passed on is that list's length:
        // a set of three elements gives 3, though args has one item.
        if (!inner || inner->kind() != NK_ArgList)
            return;
        generateChild(args, machine, code);
        appendInstruction(code, VM_Op, m_position, OP_SetLiteral, signatureIndex, static_cast<CDsrAST_ArgList *>(inner)->count());
        return;
    }
    case OP_ReturnValue: {
        // Only item 1, the returned value, is generated. The operator knows the enclosing
        // function, whose counts the return needs to find the results and unwind the frame.
        generateChild(args->item(1), machine, code);
        const SymbolTable *table = machine.context();
        const SymbolEntry *function = op ? table->entry(op->ownerFunction()) : nullptr;
        emitReturn(code, table, function, m_position, true);
        return;
    }
    // Keeps an instruction in the list that has no effect.
    case OP_IndependentVariable:
        appendInstruction(code, VM_Nop, m_position);
        return;
    case OP_EquationEq:
    case OP_EquationLess:
    case OP_EquationLessEqual:
    case OP_EquationGreater:
    case OP_EquationGreaterEqual:
        generateEquation(machine);
        return;
    case OP_TypeSpecification:
        machine.abortGeneration(QStringLiteral("internal error: not yet realized"), m_position);
    default:
        // The operands are pushed before the operation that takes them: a sum of two variables
        // becomes two pushes and then the op with count 2.
        generateChild(args, machine, code);
        appendInstruction(code, VM_Op, m_position, callId, signatureIndex, args->count());
        return;
    }
}

void CDsrAST_Function::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    generateChild(args, machine, code);
    if (callId == OP_UserCall) {
        const SymbolTable *table = machine.context();
        const SymbolEntry *record = name ? name->lookupSymbol(machine.context()) : nullptr;
        // A user call takes its counts from the function's record and adds the result count in
        // word 3. Other calls carry the number of arguments written.
        const int a = record ? table->argumentCount(record, 0) : 0;
        const int r = record ? table->resultCount(record, 0) : 0;
        appendInstruction(code, VM_Op, m_position, callId, signatureIndex, a, r);
    } else {
        appendInstruction(code, VM_Op, m_position, callId, signatureIndex, args ? args->count() : 0);
    }
}

void CDsrAST_Special::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    // These ids add nothing, and the code of their arguments is left out as well.
    if (isLayoutOnly(specialId))
        return;
    if (specialId == OP_Prime) {
        // The order is read from the second argument while generating, so it must be a literal.
        // Anything else is recorded as 0, and no instruction is written.
        const CDsrAST_ConstInt *k = literalOf(args && args->count() > 1 ? args->item(1) : nullptr);
        machine.addPrimeOrder(k ? k->value : 0);
        return;
    }
    generateChild(args, machine, code);
    appendInstruction(code, VM_Op, m_position, specialId, signatureIndex, args ? args->count() : 0);
}

void CDsrAST_If::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    generateChild(condition, machine, code);
    // The distance is still 0 here, because the length of the branch is known only after it has
    // been generated.
    const int i = appendInstruction(code, VM_SkipIfFalse, thenBranch ? thenBranch->position() : m_position);
    generateChild(thenBranch, machine, code);
    if (!elseBranch) {
        // With the skip at 5 and three instructions in the branch, the list has 9 entries and the
        // distance is 4, so a false condition continues at 9, just past the branch.
        setDistance(code, i, code.count() - i);
        return;
    }
    const int j = appendInstruction(code, VM_Skip, elseBranch->position());
    // Set after the second skip has been appended, so a false condition jumps over that skip too
    // and lands on the first instruction of the else branch.
    setDistance(code, i, code.count() - i);
    generateChild(elseBranch, machine, code);
    // With this skip at 8 and an else branch at 9 and 10, the distance is 11 - 8 = 3, which lands
    // on the nop appended next.
    setDistance(code, j, code.count() - j);
    appendInstruction(code, VM_Nop, elseBranch->position());
}

void CDsrAST_ObjHead::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    generateChild(name, machine, code);
}

void CDsrAST_ObjDef_Assign::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    // Without a head or a keyword the kind is 0, and the definition adds no code.
    const std::int32_t objectKind = head && head->keyword ? head->keyword->objectKind : 0;
    if (objectKind == DT_Polynomial || objectKind == DT_RationalFun) {
        generateChild(head, machine, code);
        generateChild(value, machine, code);
        // Word 2 counts the parts that are present, so it is 2 when both head and value exist.
        appendInstruction(code, VM_Op, m_position, defOpId, defSignatureIndex, (value ? 1 : 0) + (head ? 1 : 0));
        return;
    }
    // The value expression is the whole body, so its result must be assigned before the return.
    if (objectKind == DT_Function)
        generateFunction(machine, head, value, m_position, true);
}

// The return appended here ends a body that runs to its end without returning a value. It assigns
// nothing, so the result cells are handed back as they stand.
void CDsrAST_ObjDef_Compound::generateCode(CDSR_VMEval &machine, VMCode &)
{
    // Statements "return a value" in the body assign the result themselves.
    if (head && head->keyword && head->keyword->objectKind == DT_Function)
        generateFunction(machine, head, body, m_position, false);
}
