// The engine context's bridges between run-time values and the numeric
// containers: factories that turn numeric results into adopted values, and
// converters from vector and polynomial values into containers.

#include "CalcError.h"
#include "MMD_Collections.h"
#include "MMD_Polynomial.h"
#include "SymbolTable.h"

#include <climits>

namespace {

MMD_Vector *rowVector(SymbolTable &context, std::int32_t kind, int n)
{
    // An empty list becomes a 0 x 0 vector rather than 1 x 0; three values give 1 x 3.
    return context.adopt(new MMD_Vector(&context, kind, n == 0 ? 0 : 1, n));
}

template <typename T, typename Set>
MMD_Vector *matrixValue(SymbolTable &context, std::int32_t kind, const CDSRBaseMatrix<T> &m, Set set)
{
    // If either dimension is zero, both become zero, so a 0 x 5 matrix turns into a 0 x 0 value.
    // Otherwise cells are copied by linear index in row-major order: in a 2 x 3 matrix, element 3
    // is row 1, column 0.
    const bool empty = m.rows == 0 || m.columns == 0;
    auto *v = context.adopt(new MMD_Vector(&context, kind, empty ? 0 : m.rows, empty ? 0 : m.columns));
    for (int i = 0; i < v->count(); ++i)
        set(v->cells[static_cast<std::size_t>(i)], m[static_cast<std::size_t>(i)]);
    return v;
}

// Copies the cells of a vector value into a matrix of its shape.
template <typename T, typename Get>
int matrixOf(const UniWord &value, CDSRBaseMatrix<T> &m, Get get)
{
    // A value without a vector returns -1 before the resize, so the caller's matrix keeps its old
    // shape and cells.
    const MMD_Vector *v = value.asVector();
    if (!v)
        return -1;
    m.resize(v->rows, v->cols, T());
    for (std::size_t i = 0; i < m.size() && i < v->cells.size(); ++i)
        m[i] = get(v->cells[i]);
    return 0;
}

} // namespace

MMD_Polynomial *SymbolTable::makeRealPolynomial(const CDSRArray<double> &highestFirst)
{
    return MMD_Polynomial::fromRealList(this, highestFirst);
}

MMD_Vector *SymbolTable::fromComplexArray(const CDSRArray<CDSRComplex> &values)
{
    MMD_Vector *v = rowVector(*this, DT_Complex, values.count());
    for (int i = 0; i < values.count(); ++i)
        v->cells[static_cast<std::size_t>(i)].setComplex(values[i].real(), values[i].imag());
    return v;
}

MMD_Vector *SymbolTable::fromNaturalArray(const CDSRArray<CDSRNatural> &values)
{
    MMD_Vector *v = rowVector(*this, DT_Natural, values.count());
    for (int i = 0; i < values.count(); ++i) {
        // The cell takes a signed 32-bit number, so 2147483647 is the largest entry accepted; a
        // larger one raises an error instead of wrapping to a negative value. The vector is
        // already adopted by then, so the context still frees it.
        if (values[i] > static_cast<CDSRNatural>(INT_MAX))
            calcRaise(CalcMessage::OutOfRange);
        v->cells[static_cast<std::size_t>(i)].setNatural(static_cast<std::int32_t>(values[i]));
    }
    return v;
}

MMD_Vector *SymbolTable::fromRealVector(const CDSRArray<double> &values)
{
    MMD_Vector *v = rowVector(*this, DT_Real, values.count());
    for (int i = 0; i < values.count(); ++i)
        v->cells[static_cast<std::size_t>(i)].setReal(values[i]);
    return v;
}

MMD_Vector *SymbolTable::fromRealMatrix(const CDSRBaseMatrix<double> &m)
{
    return matrixValue(*this, DT_Real, m, [](UniWord &cell, double x) { cell.setReal(x); });
}

MMD_Vector *SymbolTable::fromComplexMatrix(const CDSRBaseMatrix<CDSRComplex> &m)
{
    return matrixValue(*this, DT_Complex, m,
                       [](UniWord &cell, const CDSRComplex &z) { cell.setComplex(z.real(), z.imag()); });
}

int SymbolTable::toRealMatrix(const UniWord &value, CDSRBaseMatrix<double> &m) const
{
    return matrixOf(value, m, [](const UniWord &c) { return c.toDouble(); });
}

int SymbolTable::toComplexMatrix(const UniWord &value, CDSRBaseMatrix<CDSRComplex> &m) const
{
    return matrixOf(value, m, [](const UniWord &c) {
        // The kind is tested cell by cell, so real and complex cells may be mixed; a real 2.5
        // becomes 2.5 + 0i.
        return c.kind() == DT_Complex ? CDSRComplex(c.re(), c.im()) : CDSRComplex(c.toDouble(), 0.0);
    });
}

int SymbolTable::toIntegerMatrix(const UniWord &value, CDSRBaseMatrix<CDSRInteger> &m) const
{
    // Word 0 is taken as it is, without the numeric conversion used for real matrices, so the
    // cells are expected to hold integers.
    return matrixOf(value, m, [](const UniWord &c) { return c.word(0); });
}

int SymbolTable::toRealVector(const UniWord &value, CDSRArray<double> &values) const
{
    const MMD_Vector *v = value.asVector();
    if (!v)
        return -1;
    // Old contents are replaced, not extended. The shape is lost: a 2 x 2 vector value yields four
    // numbers in cell order.
    values.clear();
    for (const UniWord &c : v->cells)
        values.append(c.toDouble());
    return 0;
}

int SymbolTable::toNaturalArray(const UniWord &value, CDSRArray<CDSRNatural> &values) const
{
    const MMD_Vector *v = value.asVector();
    // A wrong type is reported by -1 with the output untouched, whereas a bad number inside a
    // natural vector raises an error below.
    if (!v || v->typeKind() != DT_Natural)
        return -1;
    values.clear();
    for (const UniWord &c : v->cells) {
        // The smallest accepted value is 1. Testing before the cast also stops a negative word
        // from becoming a huge unsigned number. Entries ahead of the rejected one have already
        // been appended.
        if (c.word(0) < 1)
            calcRaise(CalcMessage::OutOfRange);
        values.append(static_cast<CDSRNatural>(c.word(0)));
    }
    return 0;
}

int SymbolTable::polynomialToRealList(const UniWord &value, CDSRArray<double> &values) const
{
    MMD_Polynomial *p = value.asPolynomial();
    // A value without a polynomial returns -1 and leaves the list as the caller passed it.
    if (!p)
        return -1;
    p->toRealList(values);
    return 0;
}
