#ifndef CALCCONTAINERS_H
#define CALCCONTAINERS_H

// Dense containers of machine numbers for the engine's numeric code (linear
// systems, matrix functions, polynomial roots, prime lists). Run-time values
// are copied into them before a numeric routine runs and built back from them
// afterwards.
//
// Growing past the largest element count throws std::length_error("vector
// too long"); a checked access outside the elements throws
// std::out_of_range("invalid vector subscript"). The machine reports both like
// any evaluation error. No container checks shapes: the numeric routines do.

#include "CalcError.h"

#include <complex>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

typedef std::uint32_t CDSRNatural;
typedef std::int32_t CDSRInteger;

// One root of a polynomial or one eigenvalue.
struct tagROOT_INFO
{
    double re = 0.0;
    double im = 0.0;
    std::int32_t isComplex = 0;    // non-zero: the imaginary part belongs to the value
    std::int32_t multiplicity = 0; // at least 1 in a root list
};

namespace CalcContainer {
// Throws the length error unless n elements of T fit.
template <typename T>
inline std::size_t checkedCount(const std::vector<T> &v, long long n)
{
    if (n < 0 || static_cast<unsigned long long>(n) > v.max_size())
        throw std::length_error(CalcMessage::VectorTooLong);
    return static_cast<std::size_t>(n);
}

// Element i, or the range error outside the elements.
template <typename V>
inline auto &checkedElement(V &v, long long i)
{
    if (i < 0 || static_cast<unsigned long long>(i) >= v.size())
        throw std::out_of_range(CalcMessage::InvalidSubscript);
    return v[static_cast<std::size_t>(i)];
}
} // namespace CalcContainer

template <typename T>
class CDSRBaseVector : public std::vector<T>
{
public:
    typedef std::vector<T> Base;

    CDSRBaseVector() = default;
    explicit CDSRBaseVector(long long n, const T &fill = T())
    {
        Base::assign(CalcContainer::checkedCount(*this, n), fill);
    }
    CDSRBaseVector(const CDSRBaseVector &) = default;
    CDSRBaseVector &operator=(const CDSRBaseVector &) = default;
    virtual ~CDSRBaseVector() = default;

    // Resizes to n elements; new ones are value (or T()).
    void resize(long long n) { Base::resize(CalcContainer::checkedCount(*this, n)); }
    void resize(long long n, const T &value) { Base::resize(CalcContainer::checkedCount(*this, n), value); }

    void append(const T &value)
    {
        CalcContainer::checkedCount(*this, static_cast<long long>(Base::size()) + 1);
        Base::push_back(value);
    }

    T &at(long long i) { return CalcContainer::checkedElement(static_cast<Base &>(*this), i); }
    const T &at(long long i) const { return CalcContainer::checkedElement(static_cast<const Base &>(*this), i); }

    std::int32_t count() const { return static_cast<std::int32_t>(Base::size()); }
};

template <typename T>
class CDSRArray : public CDSRBaseVector<T>
{
public:
    using CDSRBaseVector<T>::CDSRBaseVector;
    CDSRArray() = default;
};

template <typename T>
class CDSRMVector : public CDSRBaseVector<T>
{
public:
    using CDSRBaseVector<T>::CDSRBaseVector;
    CDSRMVector() = default;
    CDSRMVector(const CDSRBaseVector<T> &other)
        : CDSRBaseVector<T>(other)
    {
    }
};

// Dense row-major matrix: cell (i, j), both from 0, is element i * columns + j.
// The number of cells is always rows * columns; a default matrix is 0 x 0.
template <typename T>
class CDSRBaseMatrix : public std::vector<T>
{
public:
    typedef std::vector<T> Base;

    CDSRBaseMatrix() = default;
    CDSRBaseMatrix(std::int32_t r, std::int32_t c, const T &fill = T()) { resize(r, c, fill); }
    CDSRBaseMatrix(const CDSRBaseMatrix &) = default;
    CDSRBaseMatrix &operator=(const CDSRBaseMatrix &) = default;
    virtual ~CDSRBaseMatrix() = default;

    std::int32_t rowCount() const { return rows; }
    std::int32_t columnCount() const { return columns; }

    // Changes the column count first (cells keep their row and column, new
    // cells get fill), then cuts or extends to r * c cells.
    void resize(std::int32_t r, std::int32_t c, const T &fillValue = T())
    {
        const T fill = fillValue; // may be one of the cells
        if (r < 0 || c < 0)
            throw std::length_error(CalcMessage::VectorTooLong);
        const std::size_t total = CalcContainer::checkedCount(*this, static_cast<long long>(r) * c);
        const std::size_t oldCols = static_cast<std::size_t>(columns);
        const std::size_t newCols = static_cast<std::size_t>(c);
        const std::size_t oldRows = static_cast<std::size_t>(rows);
        if (newCols > oldCols && oldRows > 0) {
            Base::resize(CalcContainer::checkedCount(*this, static_cast<long long>(oldRows) * c), fill);
            for (std::size_t i = oldRows; i-- > 0;) {
                for (std::size_t j = newCols; j-- > 0;)
                    Base::operator[](i * newCols + j) = j < oldCols ? Base::operator[](i * oldCols + j) : fill;
            }
        } else if (newCols < oldCols) {
            for (std::size_t i = 0; i < oldRows; ++i) {
                for (std::size_t j = 0; j < newCols; ++j)
                    Base::operator[](i * newCols + j) = Base::operator[](i * oldCols + j);
            }
            Base::resize(oldRows * newCols);
        }
        Base::resize(total, fill);
        rows = r;
        columns = c;
    }

    T &cell(std::int32_t i, std::int32_t j) { return at(static_cast<long long>(i) * columns + j); }
    const T &cell(std::int32_t i, std::int32_t j) const { return at(static_cast<long long>(i) * columns + j); }

    T &at(long long i) { return CalcContainer::checkedElement(static_cast<Base &>(*this), i); }
    const T &at(long long i) const { return CalcContainer::checkedElement(static_cast<const Base &>(*this), i); }

    std::int32_t rows = 0;
    std::int32_t columns = 0;
};

template <typename T>
class CDSRMMatrix : public CDSRBaseMatrix<T>
{
public:
    CDSRMMatrix() = default;
    CDSRMMatrix(std::int32_t r, std::int32_t c, const T &fill = T())
        : CDSRBaseMatrix<T>(r, c, fill)
    {
    }
    CDSRMMatrix(const CDSRBaseMatrix<T> &other)
        : CDSRBaseMatrix<T>(other)
    {
    }
};

template <typename T>
class CDSRMatrix : public CDSRBaseMatrix<T>
{
public:
    CDSRMatrix() = default;
    CDSRMatrix(std::int32_t r, std::int32_t c, const T &fill = T())
        : CDSRBaseMatrix<T>(r, c, fill)
    {
    }
    CDSRMatrix(const CDSRBaseMatrix<T> &other)
        : CDSRBaseMatrix<T>(other)
    {
    }
};

typedef std::complex<double> CDSRComplex;

#endif // CALCCONTAINERS_H
