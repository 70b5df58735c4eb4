#include "SymbolTable.h"

#include "MMD_Object.h"

SymbolTable::SymbolTable(std::int32_t nested)
    : isNested(nested), objects(1)
{
}

SymbolTable::~SymbolTable()
{
    objects.clearItems();
}

CDsrDataType_Node *SymbolTable::ownType(const CDsrDataType_Node *type)
{
    if (!type)
        return nullptr;
    if (types.item(type->id) == type)
        return const_cast<CDsrDataType_Node *>(type);
    return types.clone(type);
}

MMD_Object *SymbolTable::adoptObject(MMD_Object *object)
{
    if (object)
        objects.add(object);
    return object;
}
