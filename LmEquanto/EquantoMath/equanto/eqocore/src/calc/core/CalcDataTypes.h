#ifndef CALCDATATYPES_H
#define CALCDATATYPES_H

// Data types of the calculation language: the 24 data-type numbers with their
// names, the type descriptors (plain and structured) with their value flags,
// equality and text, and the type table that owns every descriptor of one
// engine context.

#include "EquantoGlobal.h"
#include "MArray.h"

#include <QtCore/QString>

#include <cstdint>

// Data-type numbers; also the kinds of run-time values.
enum CalcDataType : std::int32_t {
    DT_Internal = 0,
    DT_Error = 1,
    DT_Keyword = 2,
    DT_Unknown = 3,
    DT_None = 4,
    DT_Ignore = 5,
    DT_ElementOfFirst = 6,
    DT_Natural = 7,
    DT_Integer = 8,
    DT_Bits = 9,
    DT_Rational = 10,
    DT_Real = 11,
    DT_Complex = 12,
    DT_Bool = 13,
    DT_String = 14,
    DT_Polynomial = 15,
    DT_Function = 16,
    DT_RationalFun = 17,
    DT_Composition = 18,
    DT_Vector = 19,
    DT_Range = 20,
    DT_GroupString = 21,
    DT_AbstractGroup = 22,
    DT_Set = 23,
    DT_Count = 24
};

// Value flags of a descriptor.
enum CalcValueFlag : std::int32_t {
    VF_LValue = 0x01,
    VF_XValue = 0x02,
    VF_LocalValue = 0x04,
    VF_Dynamic = 0x08,
    VF_Returns = 0x10,
    VF_Linear = 0x20,
    VF_Unknown = 0x40 // set on a variable collected as an unknown of an equation
};

// Name of a data-type number ("natural number", "QString", ...); the empty
// text outside 0..23.
EQUANTO_EXPORT QString dataTypeName(std::int32_t dataType);

class EQUANTO_EXPORT CDsrDataType_Modifier
{
public:
    std::int32_t flags = 0;
};

class EQUANTO_EXPORT CDsrDataType_Node : public CDsrDataType_Modifier
{
public:
    // A plain descriptor. Numbers whose parts a plain descriptor cannot carry
    // (16, 18, 19, 23) and numbers outside 0..23 become 1 ("error").
    explicit CDsrDataType_Node(std::int32_t type);
    CDsrDataType_Node(const CDsrDataType_Node &) = delete;
    CDsrDataType_Node &operator=(const CDsrDataType_Node &) = delete;
    virtual ~CDsrDataType_Node();

    virtual QString text() const;
    // "ignore" equals everything; otherwise the numbers must agree, "error",
    // "unknown" and "none" equal nothing, structured numbers compare parts.
    virtual bool isEqual(const CDsrDataType_Node *other) const;
    virtual CDsrDataType_Node *elementType() const;
    virtual void setElementType(CDsrDataType_Node *type);
    virtual std::int32_t componentCount() const;
    // Parts of types of one number (polynomials, functions, rational
    // functions, compositions): element types unless a class says otherwise.
    virtual bool isEqualParts(const CDsrDataType_Node *other) const;
    // Shape of vectors and sets.
    virtual bool isEqualShape(const CDsrDataType_Node *other) const;

    std::int32_t dataType;
    std::int32_t isStructured = 0;
    std::int32_t id = 0;

protected:
    struct StructuredTag
    {
    };
    CDsrDataType_Node(std::int32_t type, StructuredTag);
};

class EQUANTO_EXPORT CDsrDataType_Composition : public CDsrDataType_Node
{
public:
    CDsrDataType_Composition();
    QString text() const override;
    std::int32_t componentCount() const override;
    bool isEqualParts(const CDsrDataType_Node *other) const override;

    CDsrDataType_Node *member(int i) const { return members.item(i); }
    int add(CDsrDataType_Node *type) { return members.add(type); }

    PtrArray<CDsrDataType_Node> members; // not owned; may hold nulls
};

class EQUANTO_EXPORT CDsrDataType_Function : public CDsrDataType_Node
{
public:
    CDsrDataType_Function(CDsrDataType_Node *arguments = nullptr, CDsrDataType_Node *result = nullptr);
    QString text() const override;
    std::int32_t componentCount() const override;
    bool isEqualParts(const CDsrDataType_Node *other) const override;

    CDsrDataType_Node *argType;    // not owned
    CDsrDataType_Node *resultType; // not owned
};

class EQUANTO_EXPORT CDsrDataType_Compound : public CDsrDataType_Node
{
public:
    CDsrDataType_Node *elementType() const override { return m_elementType; }
    void setElementType(CDsrDataType_Node *type) override { m_elementType = type; }
    std::int32_t componentCount() const override { return 1; }
    QString text() const override;

protected:
    CDsrDataType_Compound(std::int32_t type, CDsrDataType_Node *element);
    CDsrDataType_Node *m_elementType; // not owned
};

class EQUANTO_EXPORT CDsrDataType_Vector : public CDsrDataType_Compound
{
public:
    // A dimension of -1 is not recorded.
    explicit CDsrDataType_Vector(CDsrDataType_Node *element = nullptr, std::int32_t rows = -1, std::int32_t columns = -1);
    QString text() const override;
    bool isEqualShape(const CDsrDataType_Node *other) const override;

    std::int32_t rows() const;
    std::int32_t columns() const;
    void setRows(std::int32_t n);
    void setColumns(std::int32_t n);

    MArray<std::int32_t> dims; // [rows, columns]; 0 or missing: not known
};

class EQUANTO_EXPORT CDsrDataType_Set : public CDsrDataType_Compound
{
public:
    explicit CDsrDataType_Set(CDsrDataType_Node *element = nullptr);
    bool isEqualShape(const CDsrDataType_Node *other) const override;
};

class EQUANTO_EXPORT CDsrDataType_Polynomial : public CDsrDataType_Compound
{
public:
    explicit CDsrDataType_Polynomial(CDsrDataType_Node *element = nullptr);
};

class EQUANTO_EXPORT CDsrDataType_RationalFun : public CDsrDataType_Compound
{
public:
    explicit CDsrDataType_RationalFun(CDsrDataType_Node *element = nullptr);
};

// Null-safe equality of two descriptor references: both null, or both present
// and equal.
EQUANTO_EXPORT bool sameType(const CDsrDataType_Node *a, const CDsrDataType_Node *b);
// Data-type number of a descriptor, DT_None for null.
inline std::int32_t dataTypeOf(const CDsrDataType_Node *type)
{
    return type ? type->dataType : DT_None;
}

// Owner of every descriptor of one engine context. Index 0 is empty ("no
// descriptor"); index 1 holds the one shared "error" descriptor.
class EQUANTO_EXPORT TypeTable
{
public:
    TypeTable();
    TypeTable(const TypeTable &) = delete;
    TypeTable &operator=(const TypeTable &) = delete;
    ~TypeTable();

    // The shared descriptor when one is cached for the number, else a fresh
    // descriptor of the number's class (structured ones empty).
    CDsrDataType_Node *typeFor(std::int32_t dataType);
    // Takes ownership; returns the cached descriptor instead (deleting the
    // given one) when the number has one. Null gives null.
    CDsrDataType_Node *intern(CDsrDataType_Node *type);
    // Deep copy into this table (parents before their parts), flags of the
    // top descriptor copied. Null gives null.
    CDsrDataType_Node *clone(const CDsrDataType_Node *type);
    // Appends and returns the descriptor, setting its id.
    CDsrDataType_Node *add(CDsrDataType_Node *type);

    CDsrDataType_Node *item(int index) const { return items.item(index); }
    int count() const { return items.count(); }
    CDsrDataType_Node *errorType() const { return items.item(cache[DT_Error]); }

    PtrArray<CDsrDataType_Node> items;
    std::int32_t cache[DT_Count];
};

#endif // CALCDATATYPES_H
