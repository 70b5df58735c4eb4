#ifndef SYMBOLTABLE_H
#define SYMBOLTABLE_H

// The engine context of one evaluation: its settings, the type table that
// owns every type descriptor and the pool that owns every math object made
// during the evaluation.

#include "CalcDataTypes.h"
#include "EquantoGlobal.h"
#include "MArray.h"

#include <cstdint>

class MMD_Object;

class EQUANTO_EXPORT SymbolTable
{
public:
    explicit SymbolTable(std::int32_t nested = 0);
    SymbolTable(const SymbolTable &) = delete;
    SymbolTable &operator=(const SymbolTable &) = delete;
    ~SymbolTable();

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

    std::int32_t outputPrecision = 3; // significant digits of reals in output
    std::int32_t isNested;
    TypeTable types;
    PtrArray<MMD_Object> objects; // owned, in adoption order
};

#endif // SYMBOLTABLE_H
