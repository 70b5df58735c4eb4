#ifndef EQUATIONBLOCK_H
#define EQUATIONBLOCK_H

// The equations of a program as one system: the check of its kind and size,
// its scalar unknowns and, for a linear algebraic system, the coefficient
// matrix and right-hand side that the machine assembles by running the
// equations' sides. The entries and the derivative orders are the machine's
// own lists; the block reads them.

#include "EquantoGlobal.h"
#include "MArray.h"
#include "UniWord.h"

#include <cstdint>

class CDsrDataType_Node;
class SymbolTable;
struct EquationEntry;

// One scalar unknown: the symbol entry and the component (0 for a scalar
// variable, 1..k for the components of a vector variable).
struct EquationUnknown
{
    std::int32_t entry = 0;
    std::int32_t component = 0;
    bool operator==(const EquationUnknown &o) const { return entry == o.entry && component == o.component; }
};

class EQUANTO_EXPORT EquationBlock
{
public:
    EquationBlock(PtrArray<EquationEntry> &entries, MArray<std::int32_t> &primeOrders);
    EquationBlock(const EquationBlock &) = delete;
    EquationBlock &operator=(const EquationBlock &) = delete;

    int equationCount() const { return entries.count(); }
    // 0, or -1 after reporting why the equations are no system.
    int checkSystem(SymbolTable *table);
    // Fills scalarUnknowns from unknowns; returns their number.
    int countScalarUnknowns(SymbolTable *table);
    // The number kind the system is assembled in: the widest number kind of
    // its unknowns, else the data type of the last equation's type (4 when
    // there is none).
    std::int32_t numberKind(const SymbolTable *table) const;

    PtrArray<EquationEntry> &entries;
    MArray<UniWord> matrix; // m x n, row i for equation i
    MArray<UniWord> rhs;    // m
    std::int32_t allCauchy = 0;
    std::int32_t allLinear = 0;
    std::int32_t anyAlgebraic = 0;
    std::int32_t anyDifferential = 0;
    CDsrDataType_Node *systemType = nullptr; // not owned
    MArray<std::int32_t> unknowns{16};
    MArray<EquationUnknown> scalarUnknowns;
    std::int32_t scalarCount = 0;
    MArray<std::int32_t> &primeOrders;
    MArray<EquationUnknown> leftParts;
    // Set by the assembly when matrix and rhs hold a system.
    bool assembled = false;
};

#endif // EQUATIONBLOCK_H
