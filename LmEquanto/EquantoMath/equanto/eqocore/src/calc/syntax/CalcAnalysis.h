#ifndef CALCANALYSIS_H
#define CALCANALYSIS_H

// Shared vocabulary of the semantic analysis: fresh types, clones and the
// shared "error" type of the context's type table, operator resolution
// against the built-in signatures, and the result type and value flags of
// operator applications and calls.

#include "CalcDataTypes.h"
#include "EquantoGlobal.h"
#include "MArray.h"

#include <cstdint>

class SymbolTable;
struct SymbolEntry;
class CDsrAST_ArgList;
class CDsrAST_Node;
class CDsrAST_Op;
class CDsrAST_PrimaryID;

namespace CalcAnalysis {

CDsrDataType_Node *fresh(SymbolTable *table, std::int32_t dataType);
CDsrDataType_Node *errorType(SymbolTable *table);
CDsrDataType_Node *clone(SymbolTable *table, const CDsrDataType_Node *type);
bool isError(const CDsrDataType_Node *type);
// Scalar data types: 7 to 14 and 21.
bool isScalar(std::int32_t dataType);
// Values a node of that type leaves on the stack.
std::int32_t residueOf(const CDsrDataType_Node *type);
// The type as a composition; null for anything else.
CDsrDataType_Composition *composition(CDsrDataType_Node *type);
// The record of an operation's name; null when none is registered.
SymbolEntry *operationRecord(SymbolTable *table, std::int32_t op);
// The identifier a node stands for: a PrimaryID, or the last item of a
// CompoundID; null otherwise.
CDsrAST_PrimaryID *identifierOf(CDsrAST_Node *node);
SymbolEntry *identifierRecord(CDsrAST_Node *node, SymbolTable *table);

// The first time a guard passes the bound it returns false; the caller then
// gives up with CalcMessage::NestedTooDeeply.
class DepthGuard
{
public:
    explicit DepthGuard(SymbolTable *table);
    ~DepthGuard();
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
    bool ok() const { return m_ok; }

private:
    SymbolTable *m_table;
    bool m_ok;
};

} // namespace CalcAnalysis

// The signature of an operation: the operator node's own type when its
// opId is the operation, else the type of the operation's record.
EQUANTO_EXPORT CDsrDataType_Node *operationSignature(SymbolTable *table, std::int32_t op, const CDsrAST_Op *opNode);
// Chooses an alternative of the signature for the argument types (a
// composition): the one with the fewest conversions, the earlier one on a
// tie. Returns its result type, or "error"; signatureIndex, the chosen
// conversion plan (one conversion operation or 0 per argument) and the
// number of conversions are handed back.
EQUANTO_EXPORT CDsrDataType_Node *resolveOperation(std::int32_t op, CDsrDataType_Node *signature,
                                                   std::int32_t &signatureIndex, CDsrDataType_Node *argTypes,
                                                   MArray<std::int32_t> &plan, int &conversions, SymbolTable *table);
// The member of the composition that matches best; -1 when none does.
EQUANTO_EXPORT int chooseAlternative(std::int32_t op, CDsrDataType_Composition *alternatives,
                                     CDsrDataType_Composition *args, MArray<std::int32_t> &plan, int &conversions,
                                     CDsrDataType_Node *&result, SymbolTable *table);
// The number of conversions one function type needs for the arguments, or
// -1; result receives its result type with the vector dimension rules
// applied (a copy when the rules change it).
EQUANTO_EXPORT int matchSignature(std::int32_t op, const CDsrDataType_Function *function,
                                  CDsrDataType_Composition *args, MArray<std::int32_t> &plan,
                                  CDsrDataType_Node *&result, SymbolTable *table);
// The common scalar type of a parameter list (0 empty, 1 none); arguments
// of another number are wrapped into the conversion to it.
EQUANTO_EXPORT std::int32_t commonScalarType(SymbolTable *table, CDsrAST_ArgList *args);

namespace CalcAnalysis {
// The node type for a chosen result: data type 6 stands for the element
// type of the first argument (with that argument's flags); otherwise a
// clone of the result.
CDsrDataType_Node *resultFor(SymbolTable *table, const CDsrDataType_Node *chosen, const CDsrAST_ArgList *args);
// Value flags of an application or call of op: x-value and dynamic from
// the argument list, returns when asked, linear by the operation class.
void finishFlags(CDsrDataType_Node *type, std::int32_t op, const CDsrDataType_Node *argTypes, bool returns);
} // namespace CalcAnalysis

#endif // CALCANALYSIS_H
