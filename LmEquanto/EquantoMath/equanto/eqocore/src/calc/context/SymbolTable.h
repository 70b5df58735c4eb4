#ifndef SYMBOLTABLE_H
#define SYMBOLTABLE_H

// The engine context of one evaluation: the symbol table with every name the
// calculation language knows (keywords, built-in operations and presentation
// symbols, constants, variables, parameters, user objects), the type table
// that owns every descriptor, the nested scopes of user definitions and the
// pool that owns every math object. Everything it owns is freed with it.

#include "CalcContainers.h"
#include "CalcDataTypes.h"
#include "EquantoGlobal.h"
#include "MArray.h"
#include "UniWord.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>

class DiagnosticList;
class MMD_Object;
class MMD_Polynomial;
class MMD_Vector;

enum SymbolKind : std::int32_t {
    SK_Keyword = 1,
    SK_Variable = 2, // predefined constants, program variables, parameters
    SK_Operation = 3, // built-in operations and user functions
    SK_Presentation = 4
};

// One record of the symbol table; the default is an empty name and zeros.
struct EQUANTO_EXPORT SymbolEntry
{
    QString name;
    std::int32_t kind = 0;
    CDsrDataType_Node *type = nullptr; // not owned
    std::int32_t code = 0;             // operation reaching the record
    std::int32_t slot = 0;             // value slot, or function number
    std::int32_t constantId = 0;       // the value of a predefined constant
};

class EQUANTO_EXPORT SymbolTable
{
public:
    // A top-level context (nested 0) registers the keywords and the built-in
    // symbols; a nested scope starts empty.
    explicit SymbolTable(std::int32_t nested = 0);
    SymbolTable(const SymbolTable &) = delete;
    SymbolTable &operator=(const SymbolTable &) = delete;
    ~SymbolTable();

    // A nested scope owned by this context.
    SymbolTable *newScope();

    int entryCount() const { return entries.count(); }
    // The record at an index; null outside the records.
    SymbolEntry *entry(int index);
    const SymbolEntry *entry(int index) const;
    // The index a name stands for, -1 when unknown.
    int indexOf(const QString &name) const;
    // Appends a copy; the name then stands for the new record (an older one
    // of that name stays, with its slot). Returns the new index.
    int registerSymbol(const SymbolEntry &record);

    // Appends one diagnostic when a list is set.
    void reportError(const QString &message, int line, const QString &argument, int column);

    // Gives every variable without a slot the code and the next global slot,
    // then numbers the variables of every nested scope (code 215) from their
    // own counters.
    void assignSlots(std::int32_t code);
    // The values of the predefined constants, into their slots.
    void storeConstantValues(MArray<UniWord> &globals);

    // The descriptor itself when this context's table holds it, else a copy
    // made in the table (null stays null).
    CDsrDataType_Node *ownType(const CDsrDataType_Node *type);

    // Takes ownership of a math object until the context ends.
    MMD_Object *adoptObject(MMD_Object *object);
    template <typename T>
    T *adopt(T *object)
    {
        adoptObject(object);
        return object;
    }
    int objectCount() const { return objects.count(); }

    // Counts of the arguments or results of a record's function type, or of
    // alternative a of its composition; 0 when there is none.
    int argumentCount(const SymbolEntry *record, int alternative) const;
    int resultCount(const SymbolEntry *record, int alternative) const;
    // The record's dump text: "(code/slot)", its type and its value flags.
    QString entryText(const SymbolEntry *record) const;

    // Values made from numeric results; each object adopted.
    MMD_Polynomial *makeRealPolynomial(const CDSRArray<double> &highestFirst);
    MMD_Vector *fromComplexArray(const CDSRArray<CDSRComplex> &values);
    MMD_Vector *fromNaturalArray(const CDSRArray<CDSRNatural> &values);
    MMD_Vector *fromRealVector(const CDSRArray<double> &values);
    MMD_Vector *fromRealMatrix(const CDSRBaseMatrix<double> &m);
    MMD_Vector *fromComplexMatrix(const CDSRBaseMatrix<CDSRComplex> &m);
    // Vector values into containers: 0, or -1 for a missing value (and, for
    // naturals, a vector whose element kind is not natural).
    int toRealMatrix(const UniWord &value, CDSRBaseMatrix<double> &m) const;
    int toComplexMatrix(const UniWord &value, CDSRBaseMatrix<CDSRComplex> &m) const;
    int toIntegerMatrix(const UniWord &value, CDSRBaseMatrix<CDSRInteger> &m) const;
    int toRealVector(const UniWord &value, CDSRArray<double> &values) const;
    int toNaturalArray(const UniWord &value, CDSRArray<CDSRNatural> &values) const;
    int polynomialToRealList(const UniWord &value, CDSRArray<double> &values) const;

    std::int32_t outputPrecision = 3; // significant digits of reals in output
    std::int32_t nextGlobalSlot = 1;
    std::int32_t nextFunctionNumber = 1;
    MArray<SymbolEntry> entries;
    std::map<QString, std::int32_t> nameIndex;
    TypeTable types;
    DiagnosticList *diagnostics = nullptr; // not owned
    std::int32_t diagnosticKind = 0;
    QString sourceName;
    std::int32_t numberGroup = 11;
    std::int32_t numberCode = 3121;
    std::int32_t isNested;
    MArray<std::int32_t> statementUnknowns;
    MArray<std::int32_t> derivativeUnknowns;
    PtrArray<SymbolTable> scopes;  // owned, in creation order
    PtrArray<MMD_Object> objects; // owned, in adoption order
    int analysisDepth = 0;        // nesting of the running analysis
    bool depthReported = false;   // the nesting bound was passed and reported
};

#endif // SYMBOLTABLE_H
