/*
 * Runs calculation programs on a stack machine. prepare lays out the globals and the function
 * table, lets the syntax tree write its instruction lists and checks the equation system; run then
 * interprets the main list, after solving the equations if there are some. runLoop fetches the
 * instruction at programPosition and step carries it out on the stack, the local area and the
 * globals. User calls keep their frames in the local area, and doReturn unwinds them. The shared
 * error flag stops the loop and makes run refuse to start, and prepare clears it.
 */
#include "CDSR_VMEval.h"

#include "MMD_Collections.h"

#include "CDsrAST.h"
#include "CalcError.h"
#include "CalcHandlers.h"
#include "CalcIntegers.h"
#include "CalcLimits.h"
#include "CalcOperations.h"
#include "EqDiagnostics.h"
#include "MMD_Collections.h"
#include "SymbolTable.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace {

constexpr int CodeStep = 64;
constexpr int AreaStep = 10240;
constexpr int VarListStep = 16;

// Indexed by opcode, so the order must follow VMOpcode.
const char *const instructionNames[VM_OpcodeCount] = {
    "nop",  "skip if false", "skip",   "push variable address",  "push variable value", "push natural",
    "push integer", "push real", "push QString", "op", "return", "assign function result",
    "dec run stack ptr"};

// Thrown by abortGeneration after the report; caught by generate.
struct GenerationAborted
{
};

} // namespace

QString instructionName(std::int32_t opcode)
{
    if (opcode < 0 || opcode >= VM_OpcodeCount)
        return QString();
    return QString::fromLatin1(instructionNames[opcode]);
}

VMCode makeCode()
{
    return VMCode(CodeStep, CodeStep);
}

EquationEntry::EquationEntry()
    : independentVars(VarListStep, VarListStep), dependentVars(VarListStep, VarListStep), leftCode(makeCode()),
      rightCode(makeCode())
{
}

FunctionEntry::FunctionEntry()
    : code(makeCode())
{
}

CDSR_VMEval::CDSR_VMEval(SymbolTable **contextHolder, std::int32_t m)
    : VM_Dsr(contextHolder ? *contextHolder : nullptr), mode(m), mainCode(makeCode()), functions(1, CodeStep),
      equations(1, CodeStep), primeOrders(VarListStep), slotSymbols(AreaStep), globals(AreaStep),
      m_holder(contextHolder)
{
    // The base initialiser has already coped with a null holder, so the check can wait until here.
    // A throw from the constructor skips the destructor, so the holder is left as it was.
    if (!contextHolder || !*contextHolder)
        calcRaise(CalcMessage::InternalError);
}

CDSR_VMEval::~CDSR_VMEval()
{
    // The holder is read again at this moment, so a context already removed from it is not deleted
    // a second time.
    if (m_holder && *m_holder) {
        delete *m_holder;
        *m_holder = nullptr;
    }
}

SymbolTable *CDSR_VMEval::context() const
{
    return m_holder ? *m_holder : nullptr;
}

VMCode *CDSR_VMEval::functionCode(std::int32_t f)
{
    // Slot 0 is refused because functions are numbered from 1. An entry that was never filled
    // gives null as well.
    if (f < 1 || f >= functions.count())
        return nullptr;
    FunctionEntry *entry = functions.item(f);
    return entry ? &entry->code : nullptr;
}

const FunctionEntry *CDSR_VMEval::function(std::int32_t f) const
{
    return f >= 1 ? functions.item(f) : nullptr;
}

void CDSR_VMEval::allocateGlobals()
{
    SymbolTable *table = context();
    const int size = table->nextGlobalSlot;
    // One cell for each slot below nextGlobalSlot. Slot 0 belongs to no variable and is marked
    // with -1 in the reverse map.
    globals.assign(static_cast<std::size_t>(size), UniWord());
    slotSymbols.assign(static_cast<std::size_t>(size), 0);
    slotSymbols[0] = -1;
    for (int i = 0; i < table->entryCount(); ++i) {
        const SymbolEntry *e = table->entry(i);
        if (e->kind != SK_Variable)
            continue;
        // The cell is reset to its variable's data type, and slotSymbols remembers the entry index
        // so that a slot can be traced back to its symbol.
        if (e->type && e->slot > 0 && e->slot < size) {
            globals[static_cast<std::size_t>(e->slot)].reset(e->type->dataType);
            slotSymbols[static_cast<std::size_t>(e->slot)] = i;
        } else {
            // Line 0, column -1, as the run's own reports.
            table->reportError(QStringLiteral("internal problem, badly allocated variable '%1'"), 0, e->name, -1);
            // The loop goes on after a bad slot, so each such variable is reported. The flag makes
            // generation fail later.
            setError();
        }
    }
    // Must follow the loop, since resetting the cells would wipe out the constants.
    table->storeConstantValues(globals);
}

void CDSR_VMEval::buildFunctionTable()
{
    SymbolTable *table = context();
    // The table is filled with nulls first so that a function's slot is also its index. With
    // nextFunctionNumber 3 the indices are 0 to 2, and slots 1 and 2 can be filled.
    functions.clearItems();
    for (int f = 0; f < table->nextFunctionNumber; ++f)
        functions.add(nullptr);
    for (int i = 0; i < table->entryCount(); ++i) {
        // Only user functions with a type and a slot inside the table get an entry. When two
        // symbols share a slot, the first keeps it and the later one is passed over.
        const SymbolEntry *e = table->entry(i);
        if (e->kind != SK_Operation || e->code != OP_UserCall || !e->type || e->slot <= 0
            || e->slot >= functions.count() || functions.item(e->slot))
            continue;
        auto *entry = new FunctionEntry();
        functions[static_cast<std::size_t>(e->slot)] = entry;
        entry->name = e->name;
        entry->symbolIndex = i;
        entry->argumentCount = table->argumentCount(e, 0);
        entry->resultCount = table->resultCount(e, 0);
        entry->arguments.resize(static_cast<std::size_t>(entry->argumentCount));
        entry->results.resize(static_cast<std::size_t>(entry->resultCount));
        // The cast gives null for a type that is not a function type, and both type fields then
        // take their fallback below.
        const auto *f = dynamic_cast<const CDsrDataType_Function *>(e->type);
        if (f && f->argType && f->argType->dataType == DT_Composition) {
            entry->argumentTypes = f->argType;
        } else {
            // Stands in for missing argument types, so that argumentTypes is a composition in
            // either case. It is handed to the table's types because the entry does not own it.
            auto *c = new CDsrDataType_Composition();
            table->types.add(c);
            c->add(table->types.typeFor(DT_None));
            entry->argumentTypes = c;
        }
        entry->resultType = f ? f->resultType : table->types.typeFor(DT_None);
    }
}

void CDSR_VMEval::clearCode()
{
    // Function entries survive with their names, types and counts, and only their lists are
    // emptied. Equations and prime orders are dropped whole because generation appends them anew.
    mainCode.clear();
    for (FunctionEntry *f : functions) {
        if (f)
            f->code.clear();
    }
    equations.clearItems();
    primeOrders.clear();
}

void CDSR_VMEval::abortGeneration(const QString &message, std::int32_t position)
{
    context()->reportError(message, position, QString(), -1);
    throw GenerationAborted();
}

int CDSR_VMEval::generate(CDsrAST_Node *tree)
{
    clearCode();
    // An abort leaves generateChild by exception and skips its decrements, so a count from an
    // earlier attempt could still be standing.
    generationDepth = 0;
    // The flag may already be set by allocateGlobals, so even an empty program can fail here.
    if (!tree)
        return error ? -1 : 0;
    try {
        tree->generateCode(*this, mainCode);
    } catch (const GenerationAborted &) {
        // The message was reported before the throw, so only the flag is left to set.
        setError();
    } catch (const CalcError &e) {
        context()->reportError(e.message(), tree->position(), QString(), -1);
        setError();
    } catch (const std::exception &e) {
        // Range and length errors of the containers.
        context()->reportError(QString::fromUtf8(e.what()), tree->position(), QString(), -1);
        setError();
    }
    // Nothing half-written may run.
    if (error)
        clearCode();
    return error ? -1 : 0;
}

int CDSR_VMEval::prepare(CDsrAST_Node *tree)
{
    error = 0;
    // Globals and function table come before generation: a function definition looks up its list
    // by slot and emits nothing when the table has no entry for it.
    allocateGlobals();
    buildFunctionTable();
    if (tree)
        tree->setLevel(0);
    if (generate(tree) != 0)
        return -1;
    // The check needs the equations that generation has just added. When it fails, code that
    // generated without trouble is emptied too.
    if (system.checkSystem(context()) != 0) {
        setError();
        clearCode();
    }
    return error ? -1 : 0;
}

// ---- running ----

VMCode *CDSR_VMEval::codeOf(std::int32_t owner, std::int32_t index)
{
    switch (owner) {
    case 0:
        return &mainCode;
    case 1:
        // An index past the end extends the table with nulls, and the lookup then gives null.
        // Index 5 in a table of 3 adds three entries.
        while (functions.count() <= index)
            functions.add(nullptr);
        return functionCode(index);
    case 2:
    case 3: {
        EquationEntry *e = equations.item(index);
        if (!e)
            return nullptr;
        return owner == 2 ? &e->leftCode : &e->rightCode;
    }
    default:
        return nullptr;
    }
}

void CDSR_VMEval::start(VMCode *code)
{
    // codeOwner and ownerIndex are not touched here, so callers set them first. Depth and step
    // counts restart, which gives each start its full budget.
    currentCode = code;
    programPosition = 0;
    stack.clear();
    locals.clear();
    stackTop = 0;
    localTop = 0;
    frameBase = 0;
    callDepth = 0;
    stepCount = 0;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // "random" draws from the engine's own generator: it is seeded alike.
    calcSeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

void CDSR_VMEval::enterCall()
{
    // The count is raised before the test, so a depth equal to maxCallDepth still runs and the
    // next call raises.
    if (++callDepth > maxCallDepth)
        calcRaise(CalcMessage::CallDepthExceeded);
}

void CDSR_VMEval::doReturn(const VMInstruction &instruction)
{
    // A frame in the local area holds, from the bottom, the return record, the caller's frame
    // base, the saved stack top, a arguments and r results. With a 2, r 1 and a frame starting at
    // cell 0, localTop is 6 and frameBase 3; 6 - 4 gives cell 2, the saved stack top.
    const std::int32_t a = instruction.word(2);
    const std::int32_t r = instruction.word(3);
    // A return outside a call has no frame to unwind.
    if (callDepth <= 0 || a < 0 || r < 0)
        calcRaise(CalcMessage::InternalError);
    localTop -= a + r + 1;
    stackTop = localCell(localTop).word(0);
    // The results are copied while frameBase still points at the ending frame, so this must come
    // before the caller's base is restored. In the example above the result is read from cell 3 +
    // 2 = 5.
    for (std::int32_t k = 0; k < r; ++k)
        stackCell(stackTop++) = localCell(frameBase + a + k);
    --localTop;
    frameBase = localCell(localTop).word(0);
    --localTop;
    const UniWord record = localCell(localTop);
    ownerIndex = record.word(1);
    currentCode = codeOf(record.word(0), record.word(1));
    // step does not advance after a return, so the saved position is the one executed next.
    programPosition = record.word(2);
    codeOwner = record.word(0);
    --callDepth;
    if (!currentCode)
        calcRaise(CalcMessage::InternalError);
}

int CDSR_VMEval::step(const VMInstruction &instruction)
{
    try {
        // Exactly maxSteps instructions may run, and the next one raises.
        if (++stepCount > maxSteps)
            calcRaise(CalcMessage::StepBudgetExceeded);
        const std::int32_t w0 = instruction.word(0);
        switch (instruction.opcode) {
        case VM_Nop:
            break;
        case VM_SkipIfFalse: {
            // The condition is taken off the stack whichever way the branch goes.
            const std::int32_t truth = stackCell(stackTop - 1).word(0);
            --stackTop;
            if (truth == 0) {
                // Distances count from the skip itself, and returning here bypasses the usual
                // advance: distance 3 at position 10 continues at 13.
                programPosition += w0;
                return 0;
            }
            break;
        }
        case VM_Skip:
            programPosition += w0;
            return 0;
        case VM_PushVariableAddress: {
            UniWord &cell = stackCell(stackTop);
            cell.setReference(w0, instruction.word(1), instruction.word(2), instruction.word(3));
            ++stackTop;
            break;
        }
        case VM_PushVariableValue:
            if (w0 == OP_GlobalVariable) {
                const UniWord value = globalCell(instruction.word(1));
                stackCell(stackTop) = value;
                ++stackTop;
            } else if (w0 == OP_LocalVariable) {
                // Local slots count from 1, so slot 1 is the cell at frameBase, the first
                // argument.
                const UniWord value = localCell(frameBase + instruction.word(1) - 1);
                stackCell(stackTop) = value;
                ++stackTop;
            }
            break;
        case VM_PushNatural:
            stackCell(stackTop).setNatural(w0);
            ++stackTop;
            break;
        case VM_PushInteger:
            stackCell(stackTop).setInteger(w0);
            ++stackTop;
            break;
        case VM_PushReal:
            stackCell(stackTop).setReal(instruction.operand.realValue());
            ++stackTop;
            break;
        case VM_PushString:
            stackCell(stackTop) = instruction.operand;
            ++stackTop;
            break;
        case VM_Op: {
            // The operation reports its net change of stack height, which is applied here: a
            // change of -1 lowers the top by one cell.
            const std::int32_t change = executeOperation(*this, instruction, stackTop);
            stackTop += change;
            if (stackTop < 0)
                calcRaise(CalcMessage::InternalError);
            // A user call returns without the advance below, since that would skip an instruction
            // of the called function.
            if (w0 == OP_UserCall)
                return 0;
            break;
        }
        case VM_Return:
            doReturn(instruction);
            return 0;
        case VM_AssignFunctionResult: {
            // The value is read without being popped, because the return puts the stack top back
            // to its saved place anyway. Results lie behind the arguments: with 2 arguments,
            // result 0 goes to frameBase + 2.
            const UniWord value = stackCell(stackTop - 1);
            localCell(frameBase + instruction.word(2) + w0) = value;
            break;
        }
        case VM_DecStackPointer:
            // The number of cells to drop is in word 2, not in word 0.
            stackTop -= instruction.word(2);
            if (stackTop < 0)
                calcRaise(CalcMessage::InternalError);
            break;
        default:
            break;
        }
        ++programPosition;
        return 0;
    } catch (const CalcError &e) {
        context()->reportError(e.message(), instruction.position, QString(), -1);
    } catch (const std::bad_alloc &) {
        context()->reportError(QString::fromLatin1(CalcMessage::OutOfRange), instruction.position, QString(), -1);
    } catch (const std::exception &e) {
        // Range and length errors of the containers.
        context()->reportError(QString::fromUtf8(e.what()), instruction.position, QString(), -1);
    }
    setError();
    return -1;
}

void CDSR_VMEval::runLoop()
{
    // Running past the end of the list is how the main program and equation sides finish. The
    // result of step can be ignored because a failure sets the flag tested here.
    while (!error && currentCode && programPosition >= 0 && programPosition < currentCode->count()) {
        // A copy: a user call may grow the function table under the list.
        const VMInstruction instruction = (*currentCode)[static_cast<std::size_t>(programPosition)];
        step(instruction);
    }
    // A function's list that ends without its return leaves a frame behind.
    if (!error && callDepth > 0) {
        context()->reportError(QString::fromLatin1(CalcMessage::InternalError), 0, QString(), -1);
        setError();
    }
}

int CDSR_VMEval::run()
{
    if (error)
        return -1;
    if (system.equationCount() > 0) {
        if (!equationsReadVariables()) {
            if (solveEquationSystem() != 0)
                return -1;
        } else {
            // The equations use variables of the program: the statements
            // run once so that they have their values, the unknowns take the
            // solution, and every other variable starts again as it was, so
            // that the statements run a second time with the solution alone.
            MArray<UniWord> before = globals;
            // Each vector cell gets its own duplicate, so that the first pass cannot alter the
            // saved state through a vector it writes into.
            for (UniWord &cell : before) {
                if (MMD_Vector *v = cell.asVector())
                    cell.setVector(v->duplicate());
            }
            codeOwner = 0;
            ownerIndex = 0;
            start(&mainCode);
            runLoop();
            if (error || solveEquationSystem() != 0)
                return -1;
            // Only scalar unknowns are carried over. A counter that the first pass raised from 0
            // to 1 starts again at 0, so the second pass ends with 1 and not 2.
            for (const EquationUnknown &u : system.scalarUnknowns) {
                const SymbolEntry *e = context()->entry(u.entry);
                if (e && e->slot > 0 && e->slot < before.count() && e->slot < globals.count())
                    before[static_cast<std::size_t>(e->slot)] = globals[static_cast<std::size_t>(e->slot)];
            }
            globals = before;
        }
    }
    codeOwner = 0;
    ownerIndex = 0;
    start(&mainCode);
    runLoop();
    return error ? -1 : 0;
}

int CDSR_VMEval::runEquationCode(std::int32_t index, std::int32_t which, UniWord *value)
{
    // Needs the stack, the position and the current list for itself, since start resets them all.
    // That is why run solves the equations before it starts the main list.
    if (index < 0 || index >= equations.count() || (which != 2 && which != 3))
        return -1;
    if (error)
        return -1;
    codeOwner = which;
    ownerIndex = index;
    start(codeOf(which, index));
    runLoop();
    if (error)
        return -1;
    // A side that leaves nothing on the stack still returns 0, with value unchanged.
    if (stackTop > 0) {
        if (value)
            *value = stackCell(stackTop - 1);
        --stackTop;
    }
    return 0;
}

int CDSR_VMEval::globalSlotOf(const QString &name) const
{
    const SymbolTable *table = context();
    if (!table)
        return -1;
    const SymbolEntry *e = table->entry(table->indexOf(name));
    // These are the conditions under which allocateGlobals gave the variable a cell, tested
    // against the present size of the global area.
    if (!e || e->kind != SK_Variable || !e->type || e->slot <= 0 || e->slot >= globals.count())
        return -1;
    return e->slot;
}

int CDSR_VMEval::readGlobal(std::int32_t slot, UniWord *value) const
{
    // Slot 0 is refused here as in the other slot functions, since it belongs to no variable.
    if (slot < 1 || slot >= globals.count())
        return -1;
    if (value)
        *value = globals[static_cast<std::size_t>(slot)];
    return 0;
}

int CDSR_VMEval::writeGlobal(std::int32_t slot, const UniWord &value)
{
    if (slot < 1 || slot >= globals.count())
        return -1;
    globals[static_cast<std::size_t>(slot)] = value;
    return 0;
}

std::int32_t CDSR_VMEval::slotSymbol(std::int32_t slot) const
{
    if (slot < 1 || slot >= globals.count())
        return -1;
    // The result is an index into the symbol table's entries, or -1 when the map is shorter than
    // the global area.
    return slotSymbols.count() > slot ? slotSymbols[static_cast<std::size_t>(slot)] : -1;
}

int CDSR_VMEval::getVariableValue(const QString &name, UniWord *value) const
{
    const int slot = globalSlotOf(name);
    if (slot < 0)
        return -1;
    return readGlobal(slot, value);
}
