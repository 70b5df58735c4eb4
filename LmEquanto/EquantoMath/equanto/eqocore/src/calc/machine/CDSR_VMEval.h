#ifndef CDSR_VMEVAL_H
#define CDSR_VMEVAL_H

// The stack machine of the calculation engine: its instruction lists, its
// table of user functions, its global area and its equation list. prepare()
// allocates the variables of the engine context, builds the function table
// and lets the analysed syntax tree generate its code.

#include "CalcDataTypes.h"
#include "CalcLimits.h"
#include "EquationBlock.h"
#include "MArray.h"
#include "UniWord.h"
#include "VM_Dsr.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class CDsrAST_Node;

enum VMOpcode : std::int32_t {
    VM_Nop = 0,
    VM_SkipIfFalse = 1,
    VM_Skip = 2,
    VM_PushVariableAddress = 3,
    VM_PushVariableValue = 4,
    VM_PushNatural = 5,
    VM_PushInteger = 6,
    VM_PushReal = 7,
    VM_PushString = 8,
    VM_Op = 9,
    VM_Return = 10,
    VM_AssignFunctionResult = 11,
    VM_DecStackPointer = 12,
    VM_OpcodeCount = 13
};

// The name of an instruction ("nop", "skip if false", ...); empty outside
// the instruction set.
EQUANTO_EXPORT QString instructionName(std::int32_t opcode);

struct EQUANTO_EXPORT VMInstruction
{
    std::int32_t opcode = VM_Nop;
    UniWord operand; // a value to push, or kind 4 with the words w0..w3
    std::int32_t position = 0;

    std::int32_t word(int i) const { return operand.word(i); }
};

typedef MArray<VMInstruction> VMCode;

// The instruction lists (reserve step 64).
EQUANTO_EXPORT VMCode makeCode();

// One equation of the program, with the code of its two sides.
struct EQUANTO_EXPORT EquationEntry
{
    EquationEntry();
    std::int32_t cauchyForm = 0;
    std::int32_t isLinear = 0;
    std::int32_t isAlgebraic = 1;
    std::int32_t isDifferential = 0;
    std::int32_t relation = 0; // "=" 0, "<" -2, "<=" -1, ">" 2, ">=" 1
    CDsrDataType_Node *type = nullptr; // not owned
    MArray<std::int32_t> independentVars;
    MArray<std::int32_t> dependentVars;
    VMCode leftCode;
    VMCode rightCode;
};

// One user function of the machine's table.
struct EQUANTO_EXPORT FunctionEntry
{
    FunctionEntry();
    QString name;
    std::int32_t symbolIndex = -1;
    std::int32_t argumentCount = 0;
    std::int32_t resultCount = 0;
    MArray<UniWord> arguments;
    MArray<UniWord> results;
    CDsrDataType_Node *argumentTypes = nullptr; // not owned
    CDsrDataType_Node *resultType = nullptr;    // not owned
    VMCode code;
};

class EQUANTO_EXPORT CDSR_VMEval : public VM_Dsr
{
public:
    // The machine takes over the context held in *contextHolder; destroying
    // the machine deletes a context still held there and clears the field.
    // A holder without a context raises "Internal error".
    CDSR_VMEval(SymbolTable **contextHolder, std::int32_t mode = 2);
    ~CDSR_VMEval() override;

    // Allocates the globals, builds the function table and generates the
    // code of the tree. Returns 0, or -1 when the error flag is set; after a
    // failed generation no instruction list holds code.
    int prepare(CDsrAST_Node *tree);
    // Code generation alone (the lists are emptied first); an error text
    // raised on the way becomes one diagnostic and empties every list.
    int generate(CDsrAST_Node *tree);

    SymbolTable *context() const;
    // The code list of user function f; null unless 1 <= f < functionCount().
    VMCode *functionCode(std::int32_t f);
    int functionCount() const { return functions.count(); }
    const FunctionEntry *function(std::int32_t f) const;
    void addPrimeOrder(std::int32_t order) { primeOrders.add(order); }
    void setError() { error = 1; }
    // Reports the message at the position and ends the whole generation.
    [[noreturn]] void abortGeneration(const QString &message, std::int32_t position);

    // Nesting of the code generation (guarded against deep trees).
    int generationDepth = 0;

    // ---- running ----
    // Executes the main list from its start with an empty stack and local
    // area; the globals keep their values. 0, or -1 when the error flag is set.
    int run();
    // Executes the left (2) or right (3) code of equation index; the top cell
    // goes to value (when given) and is dropped. -1 for an index outside the
    // equations or when the error flag is set.
    int runEquationCode(std::int32_t index, std::int32_t which, UniWord *value);
    // Makes code the running list from position 0 with an empty stack and
    // local area, and reseeds the random generator.
    void start(VMCode *code);
    // Executes one instruction; an evaluation error becomes one diagnostic at
    // the instruction's position, sets the error flag and gives -1.
    int step(const VMInstruction &instruction);
    // The value of a global variable of the top context; -1 when the name is
    // no variable with a type and a slot (value unchanged).
    int getVariableValue(const QString &name, UniWord *value) const;
    int globalSlotOf(const QString &name) const;
    int readGlobal(std::int32_t slot, UniWord *value) const;
    int writeGlobal(std::int32_t slot, const UniWord &value);
    // Component k (from 1) of the vector value in a global cell of vector
    // type; a row of a matrix only takes a vector. -1 when nothing was
    // written.
    int writeGlobalComponent(std::int32_t slot, std::int32_t k, const UniWord &value);
    // The k-th scalar unknown of the equation system (from 0).
    int setScalarUnknown(int k, const UniWord &value);

    // ---- equation systems ----
    // Assembles the matrix and right-hand side of a linear algebraic system
    // in the block by running the equations' sides; 0, or -1 when the
    // system is not one the assembly takes.
    int prepareLinearSystem();
    // Assembles the system and gives its unknowns the solution of the
    // default linear method. A system the assembly cannot take ends with
    // "Function is not supported in the current version". 0, or -1 with the
    // error flag set.
    int solveEquationSystem();
    // True when a side of an equation reads a global variable that is
    // neither an unknown of the system nor a predefined constant.
    bool equationsReadVariables() const;
    std::int32_t slotSymbol(std::int32_t slot) const;

    // The cell of the stack, local area or global area at i, the area grown to
    // hold it; a negative index raises the subscript error.
    UniWord &stackCell(std::int32_t i) { return stack.checkedAt(i); }
    UniWord &localCell(std::int32_t i) { return locals.checkedAt(i); }
    UniWord &globalCell(std::int32_t i) { return globals.checkedAt(i); }
    // The instruction list of an owner (0 main, 1 function, 2 and 3 the two
    // sides of an equation); null when there is none.
    VMCode *codeOf(std::int32_t owner, std::int32_t index);
    // Called by the user call on entry: counts the call depth against the
    // budget (raising its message beyond it); the return lowers it.
    void enterCall();

    // Budget of one run: the deepest chain of user calls and the number of
    // instructions executed. Past either the run ends with a message.
    std::int32_t maxCallDepth = CalcLimits::MaxCallDepth;
    qint64 maxSteps = CalcLimits::MaxRunSteps;
    std::int32_t callDepth = 0;
    qint64 stepCount = 0;

    std::int32_t codeOwner = 0;
    std::int32_t ownerIndex = 0;
    VMCode *currentCode = nullptr;
    std::int32_t programPosition = 0;
    MArray<UniWord> stack{10240};
    std::int32_t stackTop = 0;
    MArray<UniWord> locals{10240};
    std::int32_t localTop = 0;
    std::int32_t frameBase = 0;

    std::int32_t mode;
    std::int32_t error = 0;
    VMCode mainCode;
    PtrArray<FunctionEntry> functions; // owned; index 0 is never filled
    PtrArray<EquationEntry> equations; // owned
    MArray<std::int32_t> primeOrders;  // derivative components named by "@prime"
    EquationBlock system{equations, primeOrders};
    MArray<std::int32_t> slotSymbols;
    MArray<UniWord> globals;

private:
    void allocateGlobals();
    void buildFunctionTable();
    void clearCode();
    void runLoop();
    void doReturn(const VMInstruction &instruction);

    SymbolTable **m_holder;
};

#endif // CDSR_VMEVAL_H
