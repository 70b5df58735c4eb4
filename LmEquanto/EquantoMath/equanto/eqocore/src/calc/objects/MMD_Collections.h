#ifndef MMD_COLLECTIONS_H
#define MMD_COLLECTIONS_H

// Math objects holding text or lists of values: strings, sets, vectors and
// matrices, with the string and set operations and the row and element
// access of vectors. Results are new objects adopted by the engine context;
// only the element and row assignment of a vector changes an object.

#include "MArray.h"
#include "MMD_Object.h"
#include "UniWord.h"

#include <QtCore/QString>

class EQUANTO_EXPORT MMD_String : public MMD_Object
{
public:
    MMD_String(SymbolTable *context, const QString &text);
    MMD_String(const MMD_String &other);

    // The text between double quotes, nothing escaped.
    QString toText() const override;
    QString toLanguageText() const override;
    // A cstring element; the text XML-escaped.
    QString toContentMathML() const override;
    void assign(const MMD_Object &other) override;

    QString text;
};

// A list of values. Reading or writing a position at or past the end first
// grows the list with empty values.
class EQUANTO_EXPORT MMD_ObjectVec : public MMD_Object
{
public:
    MMD_ObjectVec(SymbolTable *context, std::int32_t dataType);
    MMD_ObjectVec(SymbolTable *context, const CDsrDataType_Node *type);
    MMD_ObjectVec(const MMD_ObjectVec &other);

    void assign(const MMD_Object &other) override;

    int count() const { return cells.count(); }
    // Cell i, the list grown to hold it; past the cell bound of the engine
    // the standard range error.
    UniWord &at(long long i);
    void append(const UniWord &value);

    MArray<UniWord> cells;
};

// A set: its members in insertion order; nothing keeps them distinct.
class EQUANTO_EXPORT MMD_Set : public MMD_ObjectVec
{
public:
    explicit MMD_Set(SymbolTable *context);
    MMD_Set(const MMD_Set &other);

    QString toText() const override;
    QString toLanguageText() const override;
    QString toContentMathML() const override;
    virtual void assignAll(const MMD_Object &other);

    // 1 when a member equals the value (searched from the first member).
    int contains(const UniWord &value) const;
};

// A vector or matrix, row by row: cell (i, j), both from 1, is at position
// (i - 1) * cols + (j - 1). One row or one column is a vector.
class EQUANTO_EXPORT MMD_Vector : public MMD_ObjectVec
{
public:
    MMD_Vector(SymbolTable *context, std::int32_t elementKind, std::int32_t rows, std::int32_t cols);
    MMD_Vector(const MMD_Vector &other);

    QString toText() const override;
    QString toLanguageText() const override;
    QString toContentMathML() const override;
    // Copies the base, the cells and the shape.
    virtual void assignShape(const MMD_Object &other);

    bool isVector() const { return rows == 1 || cols == 1; }
    // Elements of a vector, rows of a matrix.
    std::int32_t elementCount() const;
    // Cell (i, j), both from 1, through a checked, growing access.
    UniWord &cellAt(std::int32_t row, std::int32_t column);
    // Element k (from 1): a copy of the cell of a vector; a new row vector
    // holding row k of a matrix.
    UniWord element(std::int32_t k);
    // Element k of a vector becomes v; row k of a matrix takes the first
    // cols cells of the vector v refers to, when it has that many.
    void setElement(std::int32_t k, const UniWord &v);
    // A copy adopted by the same context.
    MMD_Vector *duplicate() const;

    std::int32_t rows;
    std::int32_t cols;

private:
    QString rowText(std::int32_t row) const;
};

// ---- string operations (results into r) ----
EQUANTO_EXPORT UniWord &stringConcat(UniWord &r, const MMD_String *a, const MMD_String *b);
EQUANTO_EXPORT UniWord &stringEquals(UniWord &r, const MMD_String *a, const MMD_String *b);
EQUANTO_EXPORT UniWord &stringNotEquals(UniWord &r, const MMD_String *a, const MMD_String *b);

// ---- set operations; sets are made in the given context ----
EQUANTO_EXPORT int setContains(const UniWord &x, const MMD_Set *s);
EQUANTO_EXPORT int setNotContains(const UniWord &x, const MMD_Set *s);
EQUANTO_EXPORT int setIsProperSubset(const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT int setIsSubset(const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT int setIsProperSuperset(const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT int setIsSuperset(const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT int setIsNotProperSubset(const MMD_Set *a, const MMD_Set *b);
// Mutual inclusion: every member of each set is in the other.
EQUANTO_EXPORT int setEquals(const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT int setNotEquals(const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT MMD_Set *setConcat(SymbolTable *context, const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT MMD_Set *setIntersection(SymbolTable *context, const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT MMD_Set *setDifference(SymbolTable *context, const MMD_Set *a, const MMD_Set *b);
EQUANTO_EXPORT MMD_Set *setProduct(SymbolTable *context, const MMD_Set *a, const MMD_Set *b);

// Value equality of two vector values: one element kind (naturals and truth
// values compared like integers), one shape, at least one cell, equal cells.
EQUANTO_EXPORT int vectorValueEquals(const MMD_Vector *a, const MMD_Vector *b);

#endif // MMD_COLLECTIONS_H
