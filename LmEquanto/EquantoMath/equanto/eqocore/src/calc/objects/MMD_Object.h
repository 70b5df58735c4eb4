#ifndef MMD_OBJECT_H
#define MMD_OBJECT_H

// Base of the engine's math objects: the compound values (strings, sets,
// vectors and matrices, polynomials, rational functions) that UniWord cells
// refer to. Every object belongs to one engine context, which frees all of
// its objects together; a value only refers to an object.

#include "CalcDataTypes.h"
#include "EquantoGlobal.h"

#include <QtCore/QString>

#include <cstdint>

class SymbolTable;

class EQUANTO_EXPORT MMD_Object
{
public:
    // The context's own equivalent of the descriptor is kept (null stays null).
    MMD_Object(SymbolTable *context, const CDsrDataType_Node *type);
    // The context's descriptor for the data-type number.
    MMD_Object(SymbolTable *context, std::int32_t dataType);
    MMD_Object(const MMD_Object &other);
    MMD_Object &operator=(const MMD_Object &) = delete;

    // Text of the type descriptor, "none" without one.
    virtual QString typeName() const;
    // Takes the other object's context and its descriptor as held there.
    virtual void copyBase(const MMD_Object &other);
    virtual ~MMD_Object();
    // The three notations; the base writes nothing.
    virtual QString toText() const;
    virtual QString toLanguageText() const;
    virtual QString toContentMathML() const;
    // Copies another object of the same class into this one.
    virtual void assign(const MMD_Object &other);

    SymbolTable *context() const { return m_context; }
    CDsrDataType_Node *typeDescriptor() const { return m_type; }
    // Data-type number of the descriptor's element type; 4 without one.
    std::int32_t typeKind() const;

protected:
    CDsrDataType_Node *m_type = nullptr;
    SymbolTable *m_context = nullptr;
};

// Equality of the objects of two values of one compound kind (14, 15, 17,
// 19, 23), as UniWord::equals needs it.
EQUANTO_EXPORT int objectValuesEqual(std::int32_t kind, const MMD_Object *a, const MMD_Object *b);

#endif // MMD_OBJECT_H
