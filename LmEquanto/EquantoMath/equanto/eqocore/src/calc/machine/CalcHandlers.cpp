// The operation table of the machine and its handlers: arithmetic,
// comparisons, logic, sets, indexing, assignment, conversions, user calls,
// "abs", "det", transposition and the table and identity constructors.

#include "CalcHandlers.h"

#include "CDSR_VMEval.h"
#include "CalcBuiltins.h"
#include "CalcCall.h"
#include "CalcElementary.h"
#include "CalcError.h"
#include "CalcLimits.h"
#include "CalcLinear.h"
#include "CalcOperations.h"
#include "MMD_Collections.h"
#include "MMD_Polynomial.h"
#include "MMD_RationalFun.h"
#include "SymbolTable.h"

#include <cmath>
#include <complex>
#include <utility>

namespace {

// The number kinds in the order of the per-kind alternatives.
const std::int32_t numberKinds[5] = {DT_Natural, DT_Integer, DT_Rational, DT_Real, DT_Complex};
const std::int32_t coefficientKinds[3] = {DT_Integer, DT_Real, DT_Complex};

typedef CalcCall Call;

// Passes a pointer through or raises an internal error when it is null. The asPolynomial family
// gives null for a cell of another kind, so this catches an alternative that does not match its
// operands.
template <typename T>
T *need(T *object)
{
    if (!object)
        calcRaise(CalcMessage::InternalError);
    return object;
}

// Turns an alternative into a number kind with a range check, for transposeHandler, which has no
// other test of its alternative.
std::int32_t kindAt(const std::int32_t (&kinds)[5], int i)
{
    if (i < 0 || i >= 5)
        calcRaise(CalcMessage::InternalError);
    return kinds[i];
}

// Looks up the arithmetic routines of a number kind. A kind without a table is an internal error
// instead of a null dereference in the caller.
const UniWord::KindRoutines &routines(std::int32_t kind)
{
    const UniWord::KindRoutines *r = UniWord::routinesOf(kind);
    if (!r)
        calcRaise(CalcMessage::InternalError);
    return *r;
}

// An entry of a routine table may be null where the kind lacks the operation. Wrap the entry in
// this before calling it or passing it on.
template <typename F>
F needRoutine(F f)
{
    if (!f)
        calcRaise(CalcMessage::InternalError);
    return f;
}

// A number converted to a wider number kind (natural to complex).
UniWord toKind(const UniWord &value, std::int32_t kind)
{
    UniWord v = value;
    if (v.kind() == kind)
        return v;
    // Naturals and truth values become integers first, so the switch below needs no cases for them
    // as sources. Natural 3 asked for as real goes to integer 3 and then to 3.0.
    if (v.kind() == DT_Natural || v.kind() == DT_Bool)
        v = UniWord::integer(v.word(0));
    if (v.kind() == kind)
        return v;
    UniWord r;
    switch (v.kind()) {
    case DT_Integer:
        if (kind == DT_Rational)
            return UniWord::intToRat(r, v);
        if (kind == DT_Real)
            return UniWord::intToReal(r, v);
        if (kind == DT_Complex)
            return UniWord::intToComplex(r, v);
        break;
    case DT_Rational:
        if (kind == DT_Real)
            return UniWord::ratToReal(r, v);
        if (kind == DT_Complex)
            return UniWord::ratToComplex(r, v);
        break;
    case DT_Real:
        if (kind == DT_Complex)
            return UniWord::realToComplex(r, v);
        break;
    default:
        break;
    }
    // A conversion with no case above, such as real to integer or integer to natural, returns the
    // value as it came, without an error. Callers must ask for a kind at least as wide as the
    // source.
    return value;
}

// ---- vectors ----

MMD_Vector *newVector(SymbolTable *context, std::int32_t kind, std::int32_t rows, std::int32_t cols)
{
    // The size is checked in 64 bits before anything is allocated.
    const std::int64_t cells = static_cast<std::int64_t>(rows) * static_cast<std::int64_t>(cols);
    // 65536 rows by 65536 columns make 4294967296 cells, which a 32-bit product would wrap to 0
    // and let through. A row or column count of 0 is refused too, so a vector made here has at
    // least one cell.
    if (rows < 1 || cols < 1 || cells > CalcLimits::MaxVectorCells)
        calcRaise(CalcMessage::OutOfRange);
    return context->adopt(new MMD_Vector(context, kind, rows, cols));
}

// Elements of a vector, rows of a matrix; 0 for a missing object.
std::int32_t indexCount(const MMD_Vector *v)
{
    return v ? v->elementCount() : 0;
}

// Combines two vectors cell by cell into a new one and leaves the operands untouched. Both cells
// are widened to the given kind before the routine sees them: natural (1, 2) plus natural (3, 4)
// gives (4, 6).
MMD_Vector *elementwise(SymbolTable *context, std::int32_t kind, const MMD_Vector *a, const MMD_Vector *b,
                        UniWord::BinaryRoutine f)
{
    need(a);
    need(b);
    // Operands of different shapes are refused with the standard range
    // error, never added cell by cell in storage order.
    if (a->rows != b->rows || a->cols != b->cols || a->count() != b->count())
        calcRaise(CalcMessage::InvalidSubscript);
    MMD_Vector *r = newVector(context, kind, a->rows, a->cols);
    for (int i = 0; i < a->count(); ++i) {
        UniWord &cell = r->cells[static_cast<std::size_t>(i)];
        f(cell, toKind(a->cells[static_cast<std::size_t>(i)], kind), toKind(b->cells[static_cast<std::size_t>(i)], kind));
    }
    return r;
}

// Applies a routine to each cell of a vector and builds a new vector of the same shape. A null
// routine means plain conversion to the kind, which is how unary plus and the vector conversions
// use it.
MMD_Vector *mapVector(SymbolTable *context, std::int32_t kind, const MMD_Vector *a, UniWord::UnaryRoutine f)
{
    need(a);
    MMD_Vector *r = newVector(context, kind, a->rows, a->cols);
    for (int i = 0; i < a->count(); ++i) {
        UniWord &cell = r->cells[static_cast<std::size_t>(i)];
        const UniWord v = toKind(a->cells[static_cast<std::size_t>(i)], kind);
        if (f)
            f(cell, v);
        else
            cell = v;
    }
    return r;
}

// Combines each cell with one scalar. The cell is the left operand and the scalar the right, an
// order that division depends on: (6, 8) divided by 2 uses 6 / 2 and 8 / 2.
MMD_Vector *scaleVector(SymbolTable *context, std::int32_t kind, const MMD_Vector *a, const UniWord &s,
                        UniWord::BinaryRoutine f)
{
    need(a);
    MMD_Vector *r = newVector(context, kind, a->rows, a->cols);
    // Converted once, outside the loop, because the same scalar serves all the cells.
    const UniWord scalar = toKind(s, kind);
    for (int i = 0; i < a->count(); ++i)
        f(r->cells[static_cast<std::size_t>(i)], toKind(a->cells[static_cast<std::size_t>(i)], kind), scalar);
    return r;
}

// The matrix product; a row times a column is their scalar product.
MMD_Vector *multiplyMatrices(SymbolTable *context, std::int32_t kind, const MMD_Vector *a, const MMD_Vector *b)
{
    need(a);
    need(b);
    // A non-conforming product is refused before anything is made; so is
    // one whose work passes the engine's bound.
    if (a->cols != b->rows || a->count() != static_cast<std::int64_t>(a->rows) * a->cols
        || b->count() != static_cast<std::int64_t>(b->rows) * b->cols)
        calcRaise(CalcMessage::InvalidSubscript);
    // Counts one multiplication per result cell and inner index: two 200 by 200 matrices need
    // 8000000. The cast comes first so that the product is formed in 64 bits.
    if (static_cast<std::int64_t>(a->rows) * a->cols * b->cols > CalcLimits::MaxMatrixProductWork)
        calcRaise(CalcMessage::OutOfRange);
    const auto &k = routines(kind);
    MMD_Vector *r = newVector(context, kind, a->rows, b->cols);
    for (std::int32_t i = 1; i <= a->rows; ++i) {
        for (std::int32_t j = 1; j <= b->cols; ++j) {
            // The sum starts from the first product instead of a zero, so it has the right kind
            // from the beginning. Row (1, 2) times column (3, 4) starts at 3 and adds 8 to give
            // 11.
            UniWord sum;
            for (std::int32_t t = 1; t <= a->cols; ++t) {
                UniWord p;
                // The constness is cast away just to reach cellAt; the operand cells are read and
                // not written.
                needRoutine(k.multiply)(p, toKind(const_cast<MMD_Vector *>(a)->cellAt(i, t), kind),
                                        toKind(const_cast<MMD_Vector *>(b)->cellAt(t, j), kind));
                if (t == 1)
                    sum = p;
                else
                    needRoutine(k.add)(sum, sum, p);
            }
            r->cellAt(i, j) = sum;
        }
    }
    return r;
}

// The scalar product compares cell counts and not shapes, so a row and a column of equal length
// can be combined. (1, 2, 3) and (4, 5, 6) give 4 + 10 + 18 = 32.
UniWord dotProduct(std::int32_t kind, const MMD_Vector *a, const MMD_Vector *b)
{
    need(a);
    need(b);
    // An empty vector is refused because it would have no first product to start the sum from, and
    // the result would stay without a value.
    if (a->count() != b->count() || a->count() == 0)
        calcRaise(CalcMessage::InvalidSubscript);
    const auto &k = routines(kind);
    UniWord sum;
    for (int i = 0; i < a->count(); ++i) {
        UniWord p;
        needRoutine(k.multiply)(p, toKind(a->cells[static_cast<std::size_t>(i)], kind),
                                toKind(b->cells[static_cast<std::size_t>(i)], kind));
        if (i == 0)
            sum = p;
        else
            needRoutine(k.add)(sum, sum, p);
    }
    return sum;
}

// The identity of size n with cells of the kind (natural and integer
// matrices get integer cells).
MMD_Vector *identityOfKind(SymbolTable *context, std::int32_t kind, std::int32_t n)
{
    const std::int32_t cellKind = kind == DT_Natural ? DT_Integer : kind;
    MMD_Vector *v = newVector(context, cellKind, n, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j)
            v->cellAt(i, j) = toKind(UniWord::integer(i == j ? 1 : 0), cellKind);
    }
    return v;
}

// A ^ n of a square matrix: the identity for 0, the inverse of a real
// matrix for -1, repeated squaring for n >= 1.
MMD_Vector *matrixPower(SymbolTable *context, std::int32_t kind, const MMD_Vector *a, std::int32_t n)
{
    need(a);
    // The stored cell count is compared as well as the shape, since the loops of the product
    // address cells by row and column.
    if (a->rows != a->cols || a->count() != static_cast<std::int64_t>(a->rows) * a->cols)
        calcRaise(CalcLinearMessage::NotSquare);
    if (n < -1)
        calcRaise("Power value must be positive integer");
    if (n == -1) {
        // Only real matrices have an inverse here.
        if (kind != DT_Real)
            calcRaise(CalcMessage::NotSupported);
        CDSRBaseMatrix<double> source;
        // toRealMatrix reads its matrix from a cell, so the operand is wrapped in a temporary one.
        // The inverse goes into a separate matrix and the operand keeps its cells.
        UniWord value;
        value.setVector(const_cast<MMD_Vector *>(a));
        if (context->toRealMatrix(value, source) != 0)
            calcRaise(CalcMessage::InternalError);
        CalcRealMatrix inverse(a->rows, a->cols, 0.0);
        invertMatrix(CalcRealMatrix(source), inverse);
        return context->fromRealMatrix(inverse);
    }
    if (n == 0)
        return identityOfKind(context, kind, a->rows);
    // Squarings and multiplications of the binary method, checked before
    // the first product.
    std::int64_t products = 0;
    // Each halving costs one squaring, plus one multiplication when the bit is set. For 13 the
    // loop sees 13, 6 and 3 and counts 2 + 1 + 2 = 5 products.
    for (std::int32_t e = n; e > 1; e >>= 1)
        products += (e & 1) ? 2 : 1;
    const std::int64_t size = a->rows;
    // A product of two matrices of size s takes s cubed multiplications, so power 13 of a 10 by 10
    // matrix counts as 5 * 1000 = 5000. Checking the total first avoids giving up halfway.
    if (products * size * size * size > CalcLimits::MaxMatrixPowerWork)
        calcRaise(CalcMessage::OutOfRange);
    const MMD_Vector *base = a;
    MMD_Vector *result = nullptr;
    for (std::int32_t e = n;;) {
        // The lowest set bit takes a duplicate instead of multiplying by an identity. The
        // duplicate also ensures that power 1 returns a new object and not the operand itself.
        if (e & 1)
            result = result ? multiplyMatrices(context, kind, result, base) : base->duplicate();
        e >>= 1;
        // Leaves before another squaring once the highest bit is used up. That square would not be
        // needed, and the work estimate does not count it.
        if (e == 0)
            break;
        base = multiplyMatrices(context, kind, base, base);
    }
    // Natural results get integer cells, which is also what identityOfKind gives for power 0, so
    // the cell kind does not depend on the exponent.
    if (kind == DT_Natural)
        return mapVector(context, DT_Integer, result, nullptr);
    return result;
}

// ---- handlers ----

typedef std::int32_t (*Handler)(const Call &);

// Leaves the cells as they are and reports just the change of depth. With arguments present, the
// first one thereby stands as the result.
std::int32_t noOperation(const Call &c)
{
    return c.change();
}

// Ends in the error without returning a depth, since calcRaise does not come back.
std::int32_t notSupported(const Call &)
{
    calcRaise(CalcMessage::NotSupported);
}

// The alternative selects the operand types by ranges: numbers 0-4, polynomials 5-7, rational
// functions 8-10, vectors 11-15, strings 16, and unary plus from 17 to 32 in the same order of
// types. Where a kind is needed, the start of the range is subtracted: 14 is 14 - 11 = 3, a real
// vector sum. The tests run upwards, so their order matters.
std::int32_t plusHandler(const Call &c)
{
    const int a = c.alternative();
    UniWord &r = c.result();
    if (a >= 0 && a <= 4) {
        routines(numberKinds[a]).add(r, c.arg(0), c.arg(1));
    } else if (a <= 7) {
        r.setPolynomial(polynomialAdd(need(c.arg(0).asPolynomial()), need(c.arg(1).asPolynomial())));
    } else if (a <= 10) {
        r.setRationalFun(rationalFunAdd(need(c.arg(0).asRationalFun()), need(c.arg(1).asRationalFun())));
    } else if (a <= 15) {
        const std::int32_t kind = numberKinds[a - 11];
        r.setVector(elementwise(c.context(), kind, c.arg(0).asVector(), c.arg(1).asVector(), needRoutine(routines(kind).add)));
    } else if (a == 16) {
        // Both operands are copied out first because the result is written into the cell of the
        // first one.
        const UniWord x = c.arg(0), y = c.arg(1);
        stringConcat(r, x.asString(), y.asString());
    } else if (a <= 21) {
        needRoutine(routines(numberKinds[a - 17]).plus)(r, c.arg(0));
    } else if (a <= 24) {
        // Unary plus on an object gives a copy of it, so the result is a separate object like that
        // of any other operation here.
        r.setPolynomial(polynomialCopy(need(c.arg(0).asPolynomial())));
    } else if (a <= 27) {
        r.setRationalFun(rationalFunCopy(need(c.arg(0).asRationalFun())));
    } else if (a <= 32) {
        const std::int32_t kind = a == 28 ? DT_Natural : numberKinds[a - 28];
        r.setVector(mapVector(c.context(), kind, c.arg(0).asVector(), nullptr));
    } else {
        calcRaise(CalcMessage::InternalError);
    }
    return c.change();
}

// Laid out like plusHandler, but without alternatives for naturals, whose difference can be
// negative: 2 - 5 is -3. The groups therefore hold four number kinds and the index is shifted by
// one, so alternative 0 is integer and 10 is an integer vector. 28 is the set difference.
std::int32_t minusHandler(const Call &c)
{
    const int a = c.alternative();
    UniWord &r = c.result();
    if (a >= 0 && a <= 3) {
        needRoutine(routines(numberKinds[a + 1]).subtract)(r, c.arg(0), c.arg(1));
    } else if (a <= 6) {
        r.setPolynomial(polynomialSubtract(need(c.arg(0).asPolynomial()), need(c.arg(1).asPolynomial())));
    } else if (a <= 9) {
        r.setRationalFun(rationalFunSubtract(need(c.arg(0).asRationalFun()), need(c.arg(1).asRationalFun())));
    } else if (a <= 13) {
        const std::int32_t kind = numberKinds[a - 9];
        r.setVector(elementwise(c.context(), kind, c.arg(0).asVector(), c.arg(1).asVector(),
                                needRoutine(routines(kind).subtract)));
    } else if (a <= 17) {
        needRoutine(routines(numberKinds[a - 13]).negate)(r, c.arg(0));
    } else if (a <= 20) {
        r.setPolynomial(polynomialNegate(need(c.arg(0).asPolynomial())));
    } else if (a <= 23) {
        r.setRationalFun(rationalFunNegate(need(c.arg(0).asRationalFun())));
    } else if (a <= 27) {
        const std::int32_t kind = numberKinds[a - 23];
        r.setVector(mapVector(c.context(), kind, c.arg(0).asVector(), needRoutine(routines(kind).negate)));
    } else if (a == 28) {
        r.setSet(setDifference(c.context(), need(c.arg(0).asSet()), need(c.arg(1).asSet())));
    } else {
        calcRaise(CalcMessage::InternalError);
    }
    return c.change();
}

// Numbers, polynomials and rational functions come first, then matrix products 11-15, scalar
// products 17-21, vector times scalar 22-26, scalar times vector 27-31 and the product of sets at
// 32. Alternative 23, for example, is 23 - 22 = 1, an integer vector times a scalar.
std::int32_t timesHandler(const Call &c)
{
    const int a = c.alternative();
    UniWord &r = c.result();
    if (a >= 0 && a <= 4) {
        routines(numberKinds[a]).multiply(r, c.arg(0), c.arg(1));
    } else if (a <= 7) {
        r.setPolynomial(polynomialMultiply(need(c.arg(0).asPolynomial()), need(c.arg(1).asPolynomial())));
    } else if (a <= 10) {
        r.setRationalFun(rationalFunMultiply(need(c.arg(0).asRationalFun()), need(c.arg(1).asRationalFun())));
    } else if (a <= 15) {
        r.setVector(multiplyMatrices(c.context(), numberKinds[a - 11], c.arg(0).asVector(), c.arg(1).asVector()));
    } else if (a == 16) {
        // Group strings: the first operand stays.
    } else if (a <= 21) {
        r = dotProduct(numberKinds[a - 17], c.arg(0).asVector(), c.arg(1).asVector());
    } else if (a <= 26) {
        const std::int32_t kind = numberKinds[a - 22];
        r.setVector(scaleVector(c.context(), kind, c.arg(0).asVector(), c.arg(1), needRoutine(routines(kind).multiply)));
    } else if (a <= 31) {
        // The operands are swapped so that scaleVector still receives the vector first. For
        // multiplication of numbers the order makes no difference.
        const std::int32_t kind = numberKinds[a - 27];
        r.setVector(scaleVector(c.context(), kind, c.arg(1).asVector(), c.arg(0), needRoutine(routines(kind).multiply)));
    } else if (a == 32) {
        r.setSet(setProduct(c.context(), need(c.arg(0).asSet()), need(c.arg(1).asSet())));
    } else {
        calcRaise(CalcMessage::InternalError);
    }
    return c.change();
}

// Alternatives 0-4 divide numbers, 5-7 a polynomial by a scalar, 8-10 two polynomials, 11-13 two
// rational functions and 14-18 a vector by a scalar.
std::int32_t divideHandler(const Call &c)
{
    const int a = c.alternative();
    UniWord &r = c.result();
    switch (a) {
    case 0:
    case 1:
        // Naturals and integers share one routine, so both operands are brought to integer first.
        UniWord::intDiv(r, toKind(c.arg(0), DT_Integer), toKind(c.arg(1), DT_Integer));
        break;
    case 2:
        UniWord::ratDiv(r, c.arg(0), c.arg(1));
        break;
    case 3:
        UniWord::realDiv(r, c.arg(0), c.arg(1));
        break;
    case 4:
        UniWord::cplxDiv(r, c.arg(0), c.arg(1));
        break;
    case 5:
    case 6:
    case 7:
        r.setPolynomial(polynomialDivideByScalar(need(c.arg(0).asPolynomial()), c.arg(1)));
        break;
    case 8:
    case 9:
    case 10:
        // Dividing one polynomial by another gives a rational function, which is why the result
        // changes its type here.
        r.setRationalFun(polynomialDivide(need(c.arg(0).asPolynomial()), need(c.arg(1).asPolynomial())));
        break;
    case 11:
    case 12:
    case 13:
        r.setRationalFun(rationalFunDivide(need(c.arg(0).asRationalFun()), need(c.arg(1).asRationalFun())));
        break;
    case 14:
    case 15:
        // Natural and integer vectors share this branch; scaleVector widens natural cells to
        // integers before dividing.
        r.setVector(scaleVector(c.context(), DT_Integer, c.arg(0).asVector(), c.arg(1), UniWord::intDiv));
        break;
    case 16:
        r.setVector(scaleVector(c.context(), DT_Rational, c.arg(0).asVector(), c.arg(1), UniWord::ratDiv));
        break;
    case 17:
        r.setVector(scaleVector(c.context(), DT_Real, c.arg(0).asVector(), c.arg(1), UniWord::realDiv));
        break;
    case 18:
        r.setVector(scaleVector(c.context(), DT_Complex, c.arg(0).asVector(), c.arg(1), UniWord::cplxDiv));
        break;
    default:
        calcRaise(CalcMessage::InternalError);
    }
    return c.change();
}

// Alternatives 0 and 1 are natural and integer; the remaining branch reads both operands as reals.
std::int32_t remainderHandler(const Call &c)
{
    if (c.alternative() == 0) {
        UniWord::natRem(c.result(), c.arg(0), c.arg(1));
    } else if (c.alternative() == 1) {
        UniWord::intRem(c.result(), c.arg(0), c.arg(1));
    } else {
        // The sign of the dividend, as the integer remainder has it.
        const double divisor = c.arg(1).realValue();
        // fmod with a zero divisor would give NaN, so the case is reported as a division by zero.
        // For -7.5 and 2 the result is -1.5.
        if (divisor == 0.0)
            calcRaise(CalcMessage::DivisionByZero);
        c.result().setReal(std::fmod(c.arg(0).realValue(), divisor));
    }
    return c.change();
}

// Alternatives 0-4 raise a number to a power with the routine of its kind, 5 gives the identity,
// 6-9 take a real exponent, 10 and 11 a complex base. 12-14 are polynomials, 15-17 rational
// functions and 18-22 square matrices.
std::int32_t powerHandler(const Call &c)
{
    const int a = c.alternative();
    UniWord &r = c.result();
    if (a == 0) {
        UniWord::natPow(r, c.arg(0), c.arg(1));
    } else if (a <= 4) {
        needRoutine(routines(numberKinds[a]).power)(r, c.arg(0), c.arg(1));
    } else if (a == 5) {
        UniWord::identity(r);
    } else if (a <= 9) {
        const UniWord base = c.arg(0);
        const double x = base.kind() == DT_Rational ? double(base.numerator()) / double(base.denominator()) : base.toDouble();
        r.setReal(std::pow(x, c.arg(1).realValue()));
    } else if (a <= 11) {
        const UniWord base = c.arg(0), exponent = c.arg(1);
        // Alternative 10 has a real exponent, which is given the imaginary part 0; alternative 11
        // brings a complex one.
        std::complex<double> w = a == 10 ? std::complex<double>(exponent.realValue(), 0.0)
                                         : std::complex<double>(exponent.re(), exponent.im());
        // A base and exponent that are both real, with a base not below 0, use the real pow, so
        // the imaginary part is exactly 0 and free of rounding noise. A negative base must take
        // the complex path: -1 to the power 0.5 is about i, where the real function gives NaN.
        if (base.im() == 0.0 && w.imag() == 0.0 && base.re() >= 0.0) {
            r.setComplex(std::pow(base.re(), w.real()), 0.0);
        } else {
            const std::complex<double> z = std::pow(std::complex<double>(base.re(), base.im()), w);
            r.setComplex(z.real(), z.imag());
        }
    } else if (a <= 14) {
        r.setPolynomial(polynomialPower(need(c.arg(0).asPolynomial()), c.arg(1).word(0)));
    } else if (a <= 17) {
        r.setRationalFun(rationalFunPower(need(c.arg(0).asRationalFun()), c.arg(1).word(0)));
    } else if (a <= 22) {
        const std::int32_t kind = a == 18 ? DT_Natural : numberKinds[a - 18];
        r.setVector(matrixPower(c.context(), kind, c.arg(0).asVector(), c.arg(1).word(0)));
    } else {
        calcRaise(CalcMessage::InternalError);
    }
    return c.change();
}

// The table has a row per number kind and a column per operator. Naturals use the integer
// routines, and there is no row for complex numbers, which have no order.
std::int32_t compareHandler(const Call &c)
{
    static const UniWord::BinaryRoutine table[4][4] = {
        {UniWord::intLt, UniWord::intLe, UniWord::intGt, UniWord::intGe},
        {UniWord::intLt, UniWord::intLe, UniWord::intGt, UniWord::intGe},
        {UniWord::ratLt, UniWord::ratLe, UniWord::ratGt, UniWord::ratGe},
        {UniWord::realLt, UniWord::realLe, UniWord::realGt, UniWord::realGe}};
    const int a = c.alternative();
    if (a < 0 || a > 3)
        calcRaise(CalcMessage::InternalError);
    // The column is the distance from OP_Less, so the four comparison codes must stay consecutive
    // in the order less, less or equal, greater, greater or equal.
    table[a][c.op() - OP_Less](c.result(), c.arg(0), c.arg(1));
    return c.change();
}

// OP_Not reads a single argument; the other two read both.
std::int32_t logicHandler(const Call &c)
{
    if (c.op() == OP_And)
        UniWord::logicAnd(c.result(), c.arg(0), c.arg(1));
    else if (c.op() == OP_Or)
        UniWord::logicOr(c.result(), c.arg(0), c.arg(1));
    else
        UniWord::logicNot(c.result(), c.arg(0));
    return c.change();
}

// Computes equality for every operand type and inverts it at the end for OP_NotEqual, so the two
// operators cannot disagree.
std::int32_t equalityHandler(const Call &c)
{
    const int a = c.alternative();
    const UniWord x = c.arg(0), y = c.arg(1);
    int equal = 0;
    // Naturals, integers and truth values are held in the first word, so comparing that word is
    // enough.
    if (a == 0 || a == 1 || a == 5) {
        equal = x.word(0) == y.word(0);
    } else if (a <= 4) {
        // Alternatives 2, 3 and 4 are rational, real and complex. Their routines write the answer
        // into a cell, hence the temporary.
        UniWord t;
        const std::int32_t kind = numberKinds[a];
        if (kind == DT_Rational)
            UniWord::ratEq(t, x, y);
        else if (kind == DT_Real)
            UniWord::realEq(t, x, y);
        else
            UniWord::cplxEq(t, x, y);
        equal = t.word(0);
    } else if (a == 6) {
        UniWord t;
        stringEquals(t, x.asString(), y.asString());
        equal = t.word(0);
    } else if (a <= 9) {
        equal = polynomialEquals(need(x.asPolynomial()), need(y.asPolynomial()));
    } else if (a <= 12) {
        equal = rationalFunEquals(need(x.asRationalFun()), need(y.asRationalFun()));
    } else if (a <= 17) {
        equal = vectorValueEquals(x.asVector(), y.asVector());
    } else if (a == 18) {
        equal = setEquals(need(x.asSet()), need(y.asSet()));
    } else {
        calcRaise(CalcMessage::InternalError);
    }
    if (c.op() == OP_NotEqual)
        equal = !equal;
    c.result().setInteger(equal ? 1 : 0);
    return c.change();
}

// Serves the set operators and their alias codes, which are first mapped to the plain ones. Union,
// as setConcat, and intersection give a set; the tests give 1 or 0 as an integer.
std::int32_t setHandler(const Call &c)
{
    std::int32_t op = c.op();
    if (op >= OP_FirstSetAlias && op <= OP_LastSetAlias) {
        static const std::int32_t aliases[] = {OP_In, OP_NotIn, OP_SetAdd, OP_SetMul, OP_SetIn, OP_SetInInv,
                                               OP_SetInEq, OP_SetInEqInv, OP_SetNotIn};
        // The position in the array is the distance from the first alias, so the array must follow
        // the order of the alias codes and have one entry for each.
        op = aliases[op - OP_FirstSetAlias];
    }
    UniWord &r = c.result();
    // Copied before anything is written, as the result shares its cell with the first operand.
    const UniWord x = c.arg(0), y = c.arg(1);
    switch (op) {
    case OP_SetAdd:
        r.setSet(setConcat(c.context(), need(x.asSet()), need(y.asSet())));
        break;
    case OP_SetMul:
        r.setSet(setIntersection(c.context(), need(x.asSet()), need(y.asSet())));
        break;
    case OP_In:
        r.setInteger(setContains(x, need(y.asSet())));
        break;
    case OP_NotIn:
        r.setInteger(setNotContains(x, need(y.asSet())));
        break;
    case OP_SetIn:
        r.setInteger(setIsProperSubset(need(x.asSet()), need(y.asSet())));
        break;
    case OP_SetInInv:
        r.setInteger(setIsProperSuperset(need(x.asSet()), need(y.asSet())));
        break;
    case OP_SetInEq:
        r.setInteger(setIsSubset(need(x.asSet()), need(y.asSet())));
        break;
    case OP_SetInEqInv:
        r.setInteger(setIsSuperset(need(x.asSet()), need(y.asSet())));
        break;
    // OP_SetNotIn is answered here: it asks whether the first set is not a proper subset of the
    // second.
    default:
        r.setInteger(setIsNotProperSubset(need(x.asSet()), need(y.asSet())));
        break;
    }
    return c.change();
}

// Has no operands, so it writes to the free cell at the position and reports a depth one greater.
std::int32_t emptySetHandler(const Call &c)
{
    c.m.stackCell(c.pos).setSet(c.context()->adopt(new MMD_Set(c.context())));
    return 1;
}

// The elements keep the order in which they were written.
std::int32_t setLiteralHandler(const Call &c)
{
    // The set is filled completely before the result is stored, because that overwrites the cell
    // of the first element.
    auto *set = c.context()->adopt(new MMD_Set(c.context()));
    for (int k = 0; k < c.count(); ++k)
        set->append(c.arg(k));
    c.result().setSet(set);
    return c.change();
}

// Reads one element by an index that counts from 1. For a matrix indexCount is the number of rows,
// so an element of a matrix takes two of these operations, one for the row and one within it.
std::int32_t indexHandler(const Call &c)
{
    if (c.count() != 2)
        calcRaise(CalcMessage::InternalError);
    const std::int32_t i = c.arg(1).word(0);
    MMD_Vector *v = c.arg(0).asVector();
    // A first operand that is not a vector gives a null pointer and the count 0, so any index
    // fails here before the pointer is used.
    if (i < 1 || i > indexCount(v))
        calcRaise(CalcMessage::VectorOutOfRange);
    c.result() = v->element(i);
    return -1;
}

// The vector object of the variable a reference record names.
MMD_Vector *referencedVector(CDSR_VMEval &m, const UniWord &reference)
{
    // Word 0 of a reference is its tag, word 1 the number of the variable and word 2, in the
    // indexed forms, the position inside the vector. The result is null if the variable holds no
    // vector.
    const std::int32_t tag = reference.word(0);
    if (tag == OP_GlobalVariable || tag == OP_GlobalVariableIndex)
        return m.globalCell(reference.word(1)).asVector();
    // Local variables are numbered from 1 within the frame: with the frame at cell 10, variable 1
    // is cell 10 and variable 3 is cell 12.
    return m.localCell(m.frameBase + reference.word(1) - 1).asVector();
}

// Applies an index to the target of an assignment. Nothing is read from the vector; the reference
// on the stack is refined in place. The first index stores a row or element number, a second one
// turns that row into a position in the cell array.
std::int32_t lvalueIndexHandler(const Call &c)
{
    if (c.count() != 2)
        calcRaise(CalcMessage::InternalError);
    const std::int32_t i = c.arg(1).word(0);
    UniWord &reference = c.arg(0);
    const std::int32_t tag = reference.word(0);
    if (tag == OP_GlobalVariable || tag == OP_LocalVariable) {
        const MMD_Vector *v = referencedVector(c.m, reference);
        if (i < 1 || i > indexCount(v))
            calcRaise(CalcMessage::VectorOutOfRange);
        // The changed tag records that one index has been applied, so the next index operation on
        // this reference takes the column branch.
        reference.setWord(0, tag == OP_GlobalVariable ? OP_GlobalVariableIndex : OP_LocalVariableIndex);
        reference.setWord(2, i);
    } else if (tag == OP_GlobalVariableIndex || tag == OP_LocalVariableIndex) {
        const MMD_Vector *v = referencedVector(c.m, reference);
        const std::int64_t columns = v ? v->cols : 0;
        if (i < 1 || i > columns)
            calcRaise(CalcMessage::VectorOutOfRange);
        // Cells lie row by row. In a matrix with 3 columns, row 2 and column 3 give 3 + 3 * (2 -
        // 1) = 6. The sum is formed in 64 bits and checked against the cell count before it is
        // narrowed.
        const std::int64_t position = i + columns * (static_cast<std::int64_t>(reference.word(2)) - 1);
        if (position < 1 || position > v->count())
            calcRaise(CalcMessage::VectorOutOfRange);
        reference.setWord(2, static_cast<std::int32_t>(position));
    }
    // The index is dropped and the refined reference remains in the first cell as the result.
    return -1;
}

// The value as it is stored into a variable: numbers by value, objects as
// new copies.
UniWord storedValue(SymbolTable *context, const UniWord &value, int alternative)
{
    UniWord v = value;
    if (alternative == 5) { // truth values are stored as integers
        v.setInteger(value.word(0));
        return v;
    }
    // At most one of these tests succeeds, and a number fails them all and stays as copied.
    // Objects need their own copy because assignHandler writes into vector cells in place: after a
    // := b, a change of a[1] must leave b alone.
    if (MMD_String *s = value.asString())
        v.setString(context->adopt(new MMD_String(*s)));
    else if (MMD_Polynomial *p = value.asPolynomial())
        v.setPolynomial(polynomialCopy(p));
    else if (MMD_RationalFun *f = value.asRationalFun())
        v.setRationalFun(rationalFunCopy(f));
    else if (MMD_Vector *vec = value.asVector())
        v.setVector(vec->duplicate());
    else if (MMD_Set *set = value.asSet())
        v.setSet(context->adopt(new MMD_Set(*set)));
    return v;
}

// The stack holds the target reference with the value above it. The value goes into the whole
// variable or into one cell of its vector, depending on the tag, and then takes the place of the
// reference.
std::int32_t assignHandler(const Call &c)
{
    if (c.count() != 2)
        calcRaise(CalcMessage::InternalError);
    const UniWord reference = c.arg(0);
    const UniWord value = c.arg(1);
    const int a = c.alternative();
    const std::int32_t tag = reference.word(0);
    const bool stores = a != 18 && a != 19; // group strings and groups store nothing
    if (stores && (tag == OP_GlobalVariable || tag == OP_LocalVariable)) {
        UniWord &target = tag == OP_GlobalVariable ? c.m.globalCell(reference.word(1))
                                                   : c.m.localCell(c.m.frameBase + reference.word(1) - 1);
        target = storedValue(c.context(), value, a);
    } else if (stores && (tag == OP_GlobalVariableIndex || tag == OP_LocalVariableIndex)) {
        MMD_Vector *v = referencedVector(c.m, reference);
        const std::int32_t position = reference.word(2);
        // The reference was formed before the value above it was pushed, and the variable may have
        // received another vector since. The vector is therefore looked up again and the position
        // checked against its present size.
        if (!v || position < 1 || position > v->count())
            calcRaise(CalcMessage::VectorOutOfRange);
        v->cells[static_cast<std::size_t>(position - 1)] = storedValue(c.context(), value, a);
    }
    // An assignment is itself an expression whose value is the assigned one. The stack keeps the
    // value as it was, while the variable has the stored copy.
    c.arg(0) = value;
    return -1;
}

// Result of a conversion code: the first field picks the branch in conversionHandler, the second
// the kind of the coefficients or cells in it.
struct ConversionTarget
{
    std::int32_t kind;    // data type of the result
    std::int32_t element; // number kind of the result (its own kind for a scalar)
};

// Maps a conversion code to its target by its distance from the start of a range. Code 41 is entry
// 3 of the scalar table, a real; code 86 is entry 2 of the vector table, a real vector. The source
// kind is not recorded, since the handler takes it from the value. The tables must keep the order
// of the codes.
ConversionTarget conversionTarget(std::int32_t op)
{
    static const ConversionTarget scalar[12] = {{DT_Integer, DT_Integer},   {DT_Bits, DT_Bits},
                                                {DT_Rational, DT_Rational}, {DT_Real, DT_Real},
                                                {DT_Complex, DT_Complex},   {DT_Bits, DT_Bits},
                                                {DT_Rational, DT_Rational}, {DT_Real, DT_Real},
                                                {DT_Complex, DT_Complex},   {DT_Real, DT_Real},
                                                {DT_Complex, DT_Complex},   {DT_Complex, DT_Complex}};
    // 50-71: a number to a polynomial or rational function, by source kind.
    static const ConversionTarget objects[22] = {
        {DT_Polynomial, DT_Integer},   {DT_Polynomial, DT_Real},      {DT_Polynomial, DT_Complex},
        {DT_RationalFun, DT_Integer},  {DT_RationalFun, DT_Real},     {DT_RationalFun, DT_Complex},
        {DT_Polynomial, DT_Integer},   {DT_Polynomial, DT_Real},      {DT_Polynomial, DT_Complex},
        {DT_RationalFun, DT_Integer},  {DT_RationalFun, DT_Real},     {DT_RationalFun, DT_Complex},
        {DT_Polynomial, DT_Real},      {DT_Polynomial, DT_Complex},   {DT_RationalFun, DT_Real},
        {DT_RationalFun, DT_Complex},  {DT_Polynomial, DT_Real},      {DT_Polynomial, DT_Complex},
        {DT_RationalFun, DT_Real},     {DT_RationalFun, DT_Complex},  {DT_Polynomial, DT_Complex},
        {DT_RationalFun, DT_Complex}};
    // 72-83: polynomials and rational functions among themselves.
    static const ConversionTarget widened[12] = {
        {DT_Polynomial, DT_Real},     {DT_Polynomial, DT_Complex},  {DT_Polynomial, DT_Complex},
        {DT_RationalFun, DT_Integer}, {DT_RationalFun, DT_Real},    {DT_RationalFun, DT_Complex},
        {DT_RationalFun, DT_Real},    {DT_RationalFun, DT_Complex}, {DT_RationalFun, DT_Complex},
        {DT_RationalFun, DT_Real},    {DT_RationalFun, DT_Complex}, {DT_RationalFun, DT_Complex}};
    // 84-93: vectors to a wider element kind.
    static const std::int32_t vectors[10] = {DT_Integer, DT_Rational, DT_Real, DT_Complex, DT_Rational,
                                             DT_Real,    DT_Complex,  DT_Real, DT_Complex, DT_Complex};
    if (op >= 38 && op <= 49)
        return scalar[op - 38];
    if (op >= 50 && op <= 71)
        return objects[op - 50];
    if (op >= 72 && op <= 83)
        return widened[op - 72];
    if (op >= 84 && op <= 93)
        return {DT_Vector, vectors[op - 84]};
    calcRaise(CalcMessage::InternalError);
}

// Converts argument 0 in place to the target of the code. Several codes share a branch, which then
// looks at the actual value to find the source type.
std::int32_t conversionHandler(const Call &c)
{
    const ConversionTarget t = conversionTarget(c.op());
    UniWord &r = c.result();
    // A copy, because the result is written into the same cell while the branches still read the
    // source.
    const UniWord value = c.arg(0);
    switch (t.kind) {
    case DT_Bits:
        UniWord::toBits(r, value);
        break;
    case DT_Polynomial:
        // A polynomial just changes its coefficient kind. Anything else is treated as a number,
        // with a natural widened to integer first because coefficients have no natural kind.
        if (MMD_Polynomial *p = value.asPolynomial())
            r.setPolynomial(polynomialConvert(p, t.element));
        else
            r.setPolynomial(polynomialFromNumber(c.context(), toKind(value, value.kind() == DT_Natural ? DT_Integer : value.kind()), t.element));
        break;
    case DT_RationalFun:
        // Three sources are possible: a polynomial, another rational function or a number. The
        // polynomial is tested first, then the rational function, and what remains is the number.
        if (MMD_Polynomial *p = value.asPolynomial())
            r.setRationalFun(polynomialToRationalFun(p, t.element));
        else if (MMD_RationalFun *f = value.asRationalFun())
            r.setRationalFun(rationalFunConvert(f, t.element));
        else
            r.setRationalFun(rationalFunFromNumber(c.context(), toKind(value, value.kind() == DT_Natural ? DT_Integer : value.kind()), t.element));
        break;
    case DT_Vector:
        r.setVector(mapVector(c.context(), t.element, value.asVector(), nullptr));
        break;
    default:
        // Plain numbers end here. Unlike the object branches, this one needs just the target kind.
        r = toKind(value, t.kind);
        break;
    }
    return c.change();
}

// Starts a function of the user by laying out a frame on the local stack and redirecting the
// machine to its code. The body does not run here; the machine continues there after this handler
// returns. The alternative is the function number, and word 3 of the instruction is the number of
// locals besides the parameters.
std::int32_t userCallHandler(const Call &c)
{
    CDSR_VMEval &m = c.m;
    const std::int32_t f = c.alternative();
    const std::int32_t n = c.count();
    const std::int32_t further = c.in.word(3);
    // Checked before any machine state changes, so a malformed instruction leaves no partly built
    // frame.
    if (f < 1 || n < 0 || further < 0 || c.pos - n < 0)
        calcRaise(CalcMessage::InternalError);
    VMCode *code = m.codeOf(1, f);
    // A definition that failed its analysis has no code: calling it must not
    // look like a call that returned.
    if (!code || code->count() == 0)
        calcRaise(CalcMessage::FunctionNotCompiled);
    m.enterCall();
    // Three records lie below the frame and hold what is needed to get back: the place after the
    // call instruction, the caller's frame base and the stack position of the first argument. With
    // localTop at 20 they take cells 20, 21 and 22.
    m.localCell(m.localTop++).setReference(m.codeOwner, m.ownerIndex, m.programPosition + 1, 0);
    m.localCell(m.localTop++).setReference(m.frameBase, 0, 0, 0);
    m.localCell(m.localTop++).setReference(c.pos - n, 0, 0, 0);
    // Set after the old base has been saved. In the example the new frame starts at 23, where
    // local variable 1 will be found.
    m.frameBase = m.localTop;
    // Parameters come first in the frame, so the first argument is local variable 1. Two arguments
    // go to cells 23 and 24.
    for (std::int32_t k = 0; k < n; ++k)
        m.localCell(m.localTop++) = m.stackCell(c.pos - n + k);
    // The other locals are cleared, since these cells may still hold values of an earlier call.
    for (std::int32_t k = 0; k < further; ++k)
        m.localCell(m.localTop++) = UniWord();
    // The machine is redirected last: the saved record above needed the old owner, index and
    // position.
    m.codeOwner = 1;
    m.ownerIndex = f;
    m.programPosition = 0;
    m.currentCode = code;
    // The arguments are gone and no result exists yet, so the depth falls by their full number and
    // not by one less, as change() would give.
    return -n;
}

// Calls a polynomial or rational function held in a global variable. Here the alternative is the
// number of that variable, not a choice of types.
std::int32_t objectCallHandler(const Call &c)
{
    const UniWord function = c.m.globalCell(c.alternative());
    const UniWord x = c.arg(0);
    UniWord &r = c.result();
    if (c.op() == OP_UserCallPolynomial) {
        UniWord value;
        need(function.asPolynomial())->evaluate(x, value);
        r = value;
    } else {
        UniWord value;
        // Evaluating a rational function reports a status, and the value is used only when it is
        // 0.
        if (need(function.asRationalFun())->evaluate(x, value) != 0)
            calcRaise(CalcMessage::InternalError);
        r = value;
    }
    return c.change();
}

// Alternative 0 integer, 1 real, 2 complex matrix.
void determinant(const Call &c, int alternative)
{
    SymbolTable *context = c.context();
    const UniWord value = c.arg(0);
    if (alternative == 1) {
        CDSRBaseMatrix<double> m;
        if (context->toRealMatrix(value, m) != 0)
            calcRaise(CalcMessage::VectorOutOfRange);
        // Calls the overload that takes a numeric matrix, not this function again.
        c.result().setReal(determinant(CalcRealMatrix(m)));
        return;
    }
    // Integer and complex matrices are converted and then end in NotSupported; a determinant is
    // computed for real ones alone.
    if (alternative == 0) {
        CDSRBaseMatrix<CDSRInteger> m;
        context->toIntegerMatrix(value, m);
    } else {
        CDSRBaseMatrix<CDSRComplex> m;
        context->toComplexMatrix(value, m);
    }
    calcRaise(CalcMessage::NotSupported);
}

// Alternatives 0-4 are the absolute value of a number. 5-7 are matrices, for which the bars mean
// the determinant: 6 becomes 6 - 5 = 1, the real matrix.
std::int32_t absHandler(const Call &c)
{
    const int a = c.alternative();
    if (a >= 0 && a <= 4)
        absoluteValue(c.result(), c.arg(0));
    else if (a <= 7)
        determinant(c, a - 5);
    else
        calcRaise(CalcMessage::InternalError);
    return c.change();
}

std::int32_t detHandler(const Call &c)
{
    if (c.alternative() < 0 || c.alternative() > 2)
        calcRaise(CalcMessage::InternalError);
    determinant(c, c.alternative());
    return c.change();
}

// Writes the cells into a new vector with rows and columns exchanged: (1 2 3; 4 5 6) becomes (1 4;
// 2 5; 3 6). The source must stay intact until the loops end, so the result is set afterwards.
std::int32_t transposeHandler(const Call &c)
{
    const std::int32_t kind = kindAt(numberKinds, c.alternative());
    MMD_Vector *source = need(c.arg(0).asVector());
    MMD_Vector *r = newVector(c.context(), kind, source->cols, source->rows);
    // Every cell of the full shape is read below, so a source holding fewer cells than rows times
    // columns is refused.
    if (source->count() < static_cast<std::int64_t>(source->rows) * source->cols)
        calcRaise(CalcMessage::VectorOutOfRange);
    for (std::int32_t i = 1; i <= r->rows; ++i) {
        for (std::int32_t j = 1; j <= r->cols; ++j)
            r->cellAt(i, j) = toKind(source->cellAt(j, i), kind);
    }
    c.result().setVector(r);
    return c.change();
}

// "@table"(rows, columns, cells in row order).
std::int32_t tableHandler(const Call &c)
{
    const std::int32_t n = c.count();
    if (n < 2)
        calcRaise(CalcMessage::InternalError);
    const std::int32_t rows = c.arg(0).word(0);
    const std::int32_t cols = c.arg(1).word(0);
    const std::int64_t cells = static_cast<std::int64_t>(rows) * static_cast<std::int64_t>(cols);
    // The first two arguments are the dimensions, so a table of 2 rows and 3 columns must come
    // with exactly 8 arguments. Both limits are tested on the 64-bit product.
    if (rows < 1 || cols < 1 || cells > CalcLimits::MaxVectorCells || cells != static_cast<std::int64_t>(n) - 2)
        calcRaise(CalcMessage::OutOfRange);
    // The widest number kind of the cells.
    std::int32_t kind = DT_Natural;
    // Relies on the data type codes rising from natural to complex. The cells 1 and 0.5 give a
    // real table. A cell that is not a number has no say in the kind.
    for (std::int32_t k = 2; k < n; ++k) {
        const std::int32_t cellKind = c.arg(k).kind();
        for (int i = 0; i < 5; ++i) {
            if (numberKinds[i] == cellKind && cellKind > kind)
                kind = cellKind;
        }
    }
    MMD_Vector *v = newVector(c.context(), kind, rows, cols);
    // Arguments already lie in row order, so the cells are filled in sequence, shifted by the two
    // dimensions.
    for (std::int32_t k = 2; k < n; ++k)
        v->cells[static_cast<std::size_t>(k - 2)] = toKind(c.arg(k), kind);
    c.result().setVector(v);
    return c.change();
}

std::int32_t identityHandler(const Call &c)
{
    if (c.count() != 1)
        calcRaise(CalcMessage::InternalError);
    const std::int32_t n = c.arg(0).word(0);
    // A size of 0 or less, or one with too many cells, is refused by newVector before the loops
    // run.
    MMD_Vector *v = newVector(c.context(), DT_Integer, n, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j)
            v->cellAt(i, j).setInteger(i == j ? 1 : 0);
    }
    c.result().setVector(v);
    return c.change();
}

// Passes the call on unchanged; the built-in functions read their arguments from the same cells
// and follow the same depth rule.
std::int32_t builtinHandler(const Call &c)
{
    return executeBuiltinFunction(c.m, c.in, c.pos);
}

// Chooses the handler for one code while the table is being filled. Ranges come first, then single
// codes, and then the general rules for functions, so a code named in the switch keeps its handler
// even if it lies in a function range.
Handler handlerOf(std::int32_t op)
{
    if (op >= OP_SetAdd && op <= OP_SetNotIn)
        return setHandler;
    if (op >= OP_FirstSetAlias && op <= OP_LastSetAlias)
        return setHandler;
    if (op >= OP_FirstConversion && op <= OP_LastConversion)
        return conversionHandler;
    switch (op) {
    case OP_Index:
        return indexHandler;
    case OP_LValueIndex:
        return lvalueIndexHandler;
    case OP_SetLiteral:
        return setLiteralHandler;
    case OP_Plus:
        return plusHandler;
    case OP_Minus:
        return minusHandler;
    case OP_Times:
        return timesHandler;
    case OP_Divide:
        return divideHandler;
    case OP_Remainder:
        return remainderHandler;
    case OP_Power:
        return powerHandler;
    case OP_Less:
    case OP_LessEqual:
    case OP_Greater:
    case OP_GreaterEqual:
        return compareHandler;
    case OP_And:
    case OP_Or:
    case OP_Not:
        return logicHandler;
    case OP_NotEqual:
    case OP_Equal:
        return equalityHandler;
    case OP_Assign:
        return assignHandler;
    case OP_Abs:
        return absHandler;
    case OP_Det:
        return detHandler;
    case OP_Identity:
        return identityHandler;
    case OP_Table:
        return tableHandler;
    case OP_Transpose:
        return transposeHandler;
    case OP_SetEmpty:
        return emptySetHandler;
    case OP_UserCall:
        return userCallHandler;
    case OP_UserCallPolynomial:
    case OP_UserCallRationalFun:
        return objectCallHandler;
    case OP_EigenVec:
        // Eigenvectors are not computed: the argument is no answer.
        return notSupported;
    default:
        break;
    }
    // Asked before the range test below, which would otherwise turn the built-in functions into
    // unsupported ones.
    if (isBuiltinFunction(op))
        return builtinHandler;
    // A function code with no handler must raise an error. Left to noOperation, it would return
    // its first argument as if that were the answer.
    if (op >= OP_FirstFunction && op <= OP_LastFunction)
        return notSupported;
    return noOperation;
}

// One handler per operation code. The constructor fills all the entries and handlerOf gives no
// null, so executeOperation can call an entry without testing it.
struct OperationTable
{
    OperationTable()
    {
        for (std::int32_t op = 0; op < OP_Count; ++op)
            handlers[op] = handlerOf(op);
    }
    Handler handlers[OP_Count];
};

} // namespace

// Entry point for one operation: checks the code and the argument count, binds the call record and
// runs the handler. The returned change of depth is left to the caller to apply.
std::int32_t executeOperation(CDSR_VMEval &machine, const VMInstruction &instruction, std::int32_t stackPosition)
{
    // Built on the first call and shared by all machines afterwards; it is constant, so running
    // machines do not affect one another through it.
    static const OperationTable table;
    const std::int32_t op = instruction.word(0);
    // A code outside the table does nothing and leaves the stack depth as it was.
    if (op < 0 || op >= OP_Count)
        return 0;
    // Guarantees that the arguments lie inside the stack: with 2 cells on it, an instruction
    // claiming 3 arguments is refused. Handlers subtract the count from the position without
    // testing this again.
    if (instruction.word(2) < 0 || stackPosition - instruction.word(2) < 0)
        calcRaise(CalcMessage::InternalError);
    const Call call{machine, instruction, stackPosition};
    return table.handlers[op](call);
}
