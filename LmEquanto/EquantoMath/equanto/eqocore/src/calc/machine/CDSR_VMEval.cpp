#include "CDSR_VMEval.h"

#include "CDsrAST.h"
#include "CalcError.h"
#include "CalcOperations.h"
#include "EqDiagnostics.h"
#include "SymbolTable.h"

#include <stdexcept>

namespace {

constexpr int CodeStep = 64;
constexpr int AreaStep = 10240;
constexpr int VarListStep = 16;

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
    if (!contextHolder || !*contextHolder)
        calcRaise(CalcMessage::InternalError);
}

CDSR_VMEval::~CDSR_VMEval()
{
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
    globals.assign(static_cast<std::size_t>(size), UniWord());
    slotSymbols.assign(static_cast<std::size_t>(size), 0);
    slotSymbols[0] = -1;
    for (int i = 0; i < table->entryCount(); ++i) {
        const SymbolEntry *e = table->entry(i);
        if (e->kind != SK_Variable)
            continue;
        if (e->type && e->slot > 0 && e->slot < size) {
            globals[static_cast<std::size_t>(e->slot)].reset(e->type->dataType);
            slotSymbols[static_cast<std::size_t>(e->slot)] = i;
        } else {
            // Line 0, column -1, as the run's own reports.
            table->reportError(QStringLiteral("internal problem, badly allocated variable '%1'"), 0, e->name, -1);
            setError();
        }
    }
    table->storeConstantValues(globals);
}

void CDSR_VMEval::buildFunctionTable()
{
    SymbolTable *table = context();
    functions.clearItems();
    for (int f = 0; f < table->nextFunctionNumber; ++f)
        functions.add(nullptr);
    for (int i = 0; i < table->entryCount(); ++i) {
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
        const auto *f = dynamic_cast<const CDsrDataType_Function *>(e->type);
        if (f && f->argType && f->argType->dataType == DT_Composition) {
            entry->argumentTypes = f->argType;
        } else {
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
    generationDepth = 0;
    if (!tree)
        return error ? -1 : 0;
    try {
        tree->generateCode(*this, mainCode);
    } catch (const GenerationAborted &) {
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
    allocateGlobals();
    buildFunctionTable();
    if (tree)
        tree->setLevel(0);
    return generate(tree);
}
