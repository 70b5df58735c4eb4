// Scalar arithmetic, comparisons, logic and conversions of UniWord. Each
// routine computes into a local cell and stores it into the result only when
// nothing was raised.

#include "CalcError.h"
#include "CalcIntegers.h"
#include "UniWord.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Reads only the first payload word, so the exponent has to be a natural or an integer; for a
// rational this would be just the numerator.
std::int32_t exponentOf(const UniWord &n)
{
    return n.word(0);
}

// a^n by squaring for n >= 2; n <= 1 yields a. mul(x, y) returns x * y.
template <typename Mul>
UniWord powerBySquaring(const UniWord &a, std::int32_t n, Mul mul)
{
    if (n <= 1)
        return a;
    UniWord base = a;
    // Starts as an empty cell of kind none, not as a one, so the template needs no unit value for
    // each kind. haveResult keeps mul from ever seeing this cell.
    UniWord result;
    bool haveResult = false;
    std::uint32_t e = static_cast<std::uint32_t>(n);
    for (;;) {
        // For n = 5, binary 101, the first bit sets the result to a, the second only squares the
        // base, and the third multiplies a by a^4.
        if (e & 1u) {
            result = haveResult ? mul(result, base) : base;
            haveResult = true;
        }
        e >>= 1;
        // Leaving before the next squaring matters for checked kinds. For 2^16 the base has
        // reached 65536 when the last bit is used, and one more squaring would raise out of range
        // although the result fits.
        if (!e)
            break;
        base = mul(base, base);
    }
    return result;
}

// The gate for natural results: 0, negative values and anything above 2147483647 raise. The 64-bit
// parameter lets callers pass a sum or product that has not wrapped.
UniWord naturalFrom(std::int64_t v)
{
    if (v <= 0 || v > Int32Max)
        calcRaise(CalcMessage::OutOfRange);
    return UniWord::natural(static_cast<std::int32_t>(v));
}

UniWord naturalProduct(const UniWord &a, const UniWord &b)
{
    // The factors are tested as well as the product, because two negative ones, such as -2 and -3,
    // would give 6 and pass naturalFrom.
    if (a.word(0) <= 0 || b.word(0) <= 0)
        calcRaise(CalcMessage::OutOfRange);
    return naturalFrom(static_cast<std::int64_t>(a.word(0)) * b.word(0));
}

// The product of two 32-bit values is formed in 64 bits and only then narrowed, so an overflow is
// detected and not wrapped.
UniWord integerProduct(const UniWord &a, const UniWord &b)
{
    return UniWord::integer(checkedInt32(static_cast<std::int64_t>(a.word(0)) * b.word(0)));
}

// A reduced rational n / d: both divided by their gcd, each checked.
UniWord reducedRational(std::int64_t n, std::int64_t d)
{
    const std::int64_t g = gcdWide(n, d);
    return UniWord::rational(checkedInt32(n / g), checkedInt32(d / g));
}

// Terms of a reduced operand, held in 64 bits so the cross products built from them can be formed
// before the range check.
struct Fraction
{
    std::int64_t n;
    std::int64_t d;
};

// The operand's numerator and denominator divided by their gcd; a zero
// denominator is a division by zero.
Fraction reducedOperand(const UniWord &v)
{
    if (v.denominator() == 0)
        calcRaise(CalcMessage::DivisionByZero);
    const std::int64_t g = gcdWide(v.numerator(), v.denominator());
    return {v.numerator() / g, v.denominator() / g};
}

// Intermediate products must fit 32 bits too, even where a later reduction would shrink them:
// 65536/3 times 65537/65536 raises on the numerator 65536 * 65537, although the reduced result
// 65537/3 would fit.
std::int64_t checkedProduct(std::int64_t a, std::int64_t b)
{
    return checkedInt32(a * b); // both factors fit 32 bits, so the product fits 64
}

// Adds for a positive sign and subtracts otherwise. For 1/6 + 1/4 the common denominator l is 12,
// left is 1 * 2, right is 3 * 1, and the result is 5/12. Using the least common multiple instead
// of the plain product 24 keeps the steps small and makes fewer sums run out of range.
UniWord rationalSum(const UniWord &a, const UniWord &b, int sign)
{
    const Fraction rb = reducedOperand(b);
    const Fraction ra = reducedOperand(a);
    const std::int64_t l = lcmInt(checkedInt32(ra.d), checkedInt32(rb.d));
    if (l == 0)
        calcRaise(CalcMessage::DivisionByZero);
    const std::int64_t left = checkedProduct(ra.n, l / ra.d);
    const std::int64_t right = checkedProduct(l / rb.d, rb.n);
    // Both terms already fit 32 bits, so their sum or difference cannot overflow 64 bits before it
    // is checked.
    const std::int64_t n = checkedInt32(sign > 0 ? left + right : left - right);
    // The sum can share a factor with l even though the operands were reduced: 1/6 + 1/3 gives
    // 3/6, stored as 1/2.
    return reducedRational(n, l);
}

// Each operand is reduced before multiplying to keep the products small, and the result once more
// because factors can cancel crosswise: 2/3 * 3/4 gives 6/12, then 1/2.
UniWord rationalProduct(const UniWord &a, const UniWord &b)
{
    const Fraction rb = reducedOperand(b);
    if (a.denominator() == 0)
        calcRaise(CalcMessage::DivisionByZero);
    const std::int64_t g1 = gcdWide(a.numerator(), a.denominator());
    const std::int64_t d = checkedProduct(rb.d, a.denominator() / g1);
    if (d == 0)
        calcRaise(CalcMessage::DivisionByZero);
    const std::int64_t n = checkedProduct(a.numerator() / g1, rb.n);
    return reducedRational(n, d);
}

// Multiplies by the reciprocal of b, so the numerator of b goes into the denominator: 1/2 over 3/4
// gives 4/6, then 2/3.
UniWord rationalQuotient(const UniWord &a, const UniWord &b)
{
    const Fraction rb = reducedOperand(b);
    if (a.denominator() == 0)
        calcRaise(CalcMessage::DivisionByZero);
    const std::int64_t g1 = gcdWide(a.numerator(), a.denominator());
    const std::int64_t d = checkedProduct(rb.n, a.denominator() / g1);
    // The denominator of a is not zero here, so a zero means that the divisor b itself is 0.
    if (d == 0)
        calcRaise(CalcMessage::DivisionByZero);
    const std::int64_t n = checkedProduct(a.numerator() / g1, rb.d);
    return reducedRational(n, d);
}

UniWord complexProduct(const UniWord &a, const UniWord &b)
{
    const double x = a.re(), y = a.im(), u = b.re(), v = b.im();
    return UniWord::complex(x * u - y * v, x * v + y * u);
}

// Truth values are stored with the integer kind, not as DT_Bool.
UniWord truth(bool value)
{
    return UniWord::integer(value ? 1 : 0);
}

} // namespace

// ---- naturals ----

UniWord &UniWord::natAdd(UniWord &r, UniWord a, UniWord b)
{
    // Without this test a negative operand could hide behind a valid sum, as in -1 + 3 = 2.
    if (a.w[0] <= 0 || b.w[0] <= 0)
        calcRaise(CalcMessage::OutOfRange);
    r = naturalFrom(static_cast<std::int64_t>(a.w[0]) + b.w[0]);
    return r;
}

UniWord &UniWord::natMul(UniWord &r, UniWord a, UniWord b)
{
    r = naturalProduct(a, b);
    return r;
}

UniWord &UniWord::natRem(UniWord &r, UniWord a, UniWord b)
{
    if (b.w[0] == 0)
        calcRaise(CalcMessage::DivisionByZero);
    // Widened because -2147483648 % -1 overflows in 32-bit arithmetic.
    const std::int64_t rem = static_cast<std::int64_t>(a.w[0]) % b.w[0];
    // A natural cannot hold 0, so 6 rem 3 changes the result kind to integer while 7 rem 3 stays
    // the natural 1. Callers have to read the kind of the result.
    if (rem == 0)
        r = UniWord::integer(0);
    else
        r = naturalFrom(rem);
    return r;
}

UniWord &UniWord::natPow(UniWord &r, UniWord a, UniWord n)
{
    // naturalProduct checks each step, and r is assigned only after the whole power has been
    // computed, so an overflow leaves it untouched.
    r = powerBySquaring(a, exponentOf(n), naturalProduct);
    return r;
}

UniWord &UniWord::natAbs(UniWord &r, UniWord a)
{
    const std::int64_t v = a.w[0];
    // A zero operand raises here, since naturalFrom accepts only values from 1.
    r = naturalFrom(v < 0 ? -v : v);
    return r;
}

UniWord &UniWord::natPlus(UniWord &r, UniWord a)
{
    r = a;
    return r;
}

// ---- integers ----

UniWord &UniWord::intAdd(UniWord &r, UniWord a, UniWord b)
{
    // Widening one operand makes the whole sum 64-bit, so 2147483647 + 1 reaches the check as
    // 2147483648.
    r = integer(checkedInt32(static_cast<std::int64_t>(a.w[0]) + b.w[0]));
    return r;
}

UniWord &UniWord::intSub(UniWord &r, UniWord a, UniWord b)
{
    r = integer(checkedInt32(static_cast<std::int64_t>(a.w[0]) - b.w[0]));
    return r;
}

UniWord &UniWord::intMul(UniWord &r, UniWord a, UniWord b)
{
    r = integerProduct(a, b);
    return r;
}

UniWord &UniWord::intNeg(UniWord &r, UniWord a)
{
    // Negated in 64 bits because -2147483648 has no positive 32-bit counterpart; that one operand
    // is out of range.
    r = integer(checkedInt32(-static_cast<std::int64_t>(a.w[0])));
    return r;
}

UniWord &UniWord::intPow(UniWord &r, UniWord a, UniWord n)
{
    // The lower limit is still reachable: (-2)^31 runs through -2, -8, -128, -32768 and ends at
    // -2147483648.
    r = powerBySquaring(a, exponentOf(n), integerProduct);
    return r;
}

UniWord &UniWord::intRem(UniWord &r, UniWord a, UniWord b)
{
    if (b.w[0] == 0)
        calcRaise(CalcMessage::DivisionByZero);
    // The remainder takes the sign of the dividend, so -7 rem 3 is -1. It is smaller in size than
    // the divisor, so the narrowing cast loses nothing.
    r = integer(static_cast<std::int32_t>(static_cast<std::int64_t>(a.w[0]) % b.w[0]));
    return r;
}

UniWord &UniWord::intDiv(UniWord &r, UniWord a, UniWord b)
{
    if (b.w[0] == 0)
        calcRaise(CalcMessage::DivisionByZero);
    // The quotient stays exact as a rational, also when it is whole: 6 by 3 becomes 2/1, not the
    // integer 2.
    r = reducedRational(a.w[0], b.w[0]);
    return r;
}

UniWord &UniWord::intAbs(UniWord &r, UniWord a)
{
    const std::int64_t v = a.w[0];
    r = integer(checkedInt32(v < 0 ? -v : v));
    return r;
}

UniWord &UniWord::intPlus(UniWord &r, UniWord a)
{
    // Rebuilding the cell through integer() is what turns a natural operand into an integer;
    // assigning a would keep its kind.
    r = integer(a.w[0]);
    return r;
}

// ---- rationals ----

UniWord &UniWord::ratAdd(UniWord &r, UniWord a, UniWord b)
{
    r = rationalSum(a, b, 1);
    return r;
}

UniWord &UniWord::ratSub(UniWord &r, UniWord a, UniWord b)
{
    r = rationalSum(a, b, -1);
    return r;
}

UniWord &UniWord::ratMul(UniWord &r, UniWord a, UniWord b)
{
    r = rationalProduct(a, b);
    return r;
}

UniWord &UniWord::ratDiv(UniWord &r, UniWord a, UniWord b)
{
    r = rationalQuotient(a, b);
    return r;
}

UniWord &UniWord::ratPow(UniWord &r, UniWord a, UniWord n)
{
    // Each product is reduced on the way, which delays overflow. An exponent of 1 returns the
    // operand as it was given, unreduced.
    r = powerBySquaring(a, exponentOf(n), rationalProduct);
    return r;
}

UniWord &UniWord::ratNeg(UniWord &r, UniWord a)
{
    // Only the numerator changes sign and nothing is reduced: 2/4 becomes -2/4, and 1/-2 becomes
    // -1/-2.
    r = rational(checkedInt32(-static_cast<std::int64_t>(a.w[0])), a.w[1]);
    return r;
}

UniWord &UniWord::ratAbs(UniWord &r, UniWord a)
{
    const std::int64_t n = a.w[0], d = a.w[1];
    // The sign can sit in either word, so both are made positive; each can go out of range if it
    // is -2147483648.
    r = rational(checkedInt32(n < 0 ? -n : n), checkedInt32(d < 0 ? -d : d));
    return r;
}

UniWord &UniWord::ratPlus(UniWord &r, UniWord a)
{
    r = a;
    return r;
}

// ---- reals ----

UniWord &UniWord::realAdd(UniWord &r, UniWord a, UniWord b)
{
    const double x = a.realValue(), y = b.realValue();
    // A sum that is tiny beside its larger operand is taken as rounding noise. Adding -0.3 to a
    // computed 0.1 + 0.2 leaves about 5.6e-17, below the limit of about 5.3e-16 for operands near
    // 0.3, so exactly 0 is stored.
    r.setReal(calcNoiseToZero(x + y, std::fmax(std::fabs(x), std::fabs(y)), CalcCancellationBound));
    return r;
}

UniWord &UniWord::realSub(UniWord &r, UniWord a, UniWord b)
{
    const double x = a.realValue(), y = b.realValue();
    // The same cancellation rule as in realAdd, so subtracting two nearly equal reals gives a
    // clean 0 that an exact comparison can recognise.
    r.setReal(calcNoiseToZero(x - y, std::fmax(std::fabs(x), std::fabs(y)), CalcCancellationBound));
    return r;
}

UniWord &UniWord::realMul(UniWord &r, UniWord a, UniWord b)
{
    r.setReal(a.realValue() * b.realValue());
    return r;
}

UniWord &UniWord::realDiv(UniWord &r, UniWord a, UniWord b)
{
    // A zero divisor raises nothing here: IEEE division gives an infinity, or NaN for 0 / 0,
    // unlike the integer and rational divisions.
    r.setReal(a.realValue() / b.realValue());
    return r;
}

UniWord &UniWord::realNeg(UniWord &r, UniWord a)
{
    r.setReal(-a.realValue());
    return r;
}

UniWord &UniWord::realAbs(UniWord &r, UniWord a)
{
    r.setReal(std::fabs(a.realValue()));
    return r;
}

UniWord &UniWord::realPow(UniWord &r, UniWord a, UniWord n)
{
    // The lambda multiplies plain doubles, so a large power becomes infinity and does not raise.
    r = powerBySquaring(a, exponentOf(n), [](const UniWord &x, const UniWord &y) {
        return UniWord::real(x.realValue() * y.realValue());
    });
    return r;
}

UniWord &UniWord::realPlus(UniWord &r, UniWord a)
{
    r = a;
    return r;
}

// ---- complex numbers ----

void UniWord::complexDivide(double x, double y, double u, double v, double *re, double *im)
{
    // Dividing by the larger part of u + vi keeps the ratio q at most 1 in size and avoids u * u +
    // v * v, which would overflow for parts near 1e200. For (1 + 2i) / (4 + 3i), q is 0.75 and d
    // is 6.25, which gives 0.4 + 0.2i.
    if (std::isfinite(u) && std::isfinite(v) && std::fabs(u) > std::fabs(v)) {
        const double q = v / u;
        const double d = q * v + u;
        if (std::isfinite(d) && d != 0.0) {
            *re = (q * y + x) / d;
            *im = (y - q * x) / d;
            return;
        }
    } else if (v != 0.0) {
        // Used when the imaginary part is at least as large as the real one. For (1 + 2i) / (3 +
        // 4i), q is 0.75 and d is 6.25, which gives 0.44 + 0.08i.
        const double q = u / v;
        const double d = q * u + v;
        // A non-finite u or v also makes d non-finite, so such divisors drop through to the NaN
        // result below.
        if (std::isfinite(d) && d != 0.0) {
            *re = (q * x + y) / d;
            *im = (q * y - x) / d;
            return;
        }
    }
    *re = std::numeric_limits<double>::quiet_NaN();
    *im = std::numeric_limits<double>::quiet_NaN();
}

UniWord &UniWord::cplxAdd(UniWord &r, UniWord a, UniWord b)
{
    r.setComplex(a.m_re + b.m_re, a.m_im + b.m_im);
    return r;
}

UniWord &UniWord::cplxSub(UniWord &r, UniWord a, UniWord b)
{
    r.setComplex(a.m_re - b.m_re, a.m_im - b.m_im);
    return r;
}

UniWord &UniWord::cplxMul(UniWord &r, UniWord a, UniWord b)
{
    r = complexProduct(a, b);
    return r;
}

UniWord &UniWord::cplxDiv(UniWord &r, UniWord a, UniWord b)
{
    double re, im;
    // The quotient goes to locals first; a zero divisor stores NaN in both parts and raises
    // nothing.
    complexDivide(a.m_re, a.m_im, b.m_re, b.m_im, &re, &im);
    r.setComplex(re, im);
    return r;
}

UniWord &UniWord::cplxNeg(UniWord &r, UniWord a)
{
    r.setComplex(-a.m_re, -a.m_im);
    return r;
}

UniWord &UniWord::cplxPow(UniWord &r, UniWord a, UniWord n)
{
    r = powerBySquaring(a, exponentOf(n), complexProduct);
    return r;
}

UniWord &UniWord::cplxAbs(UniWord &r, UniWord a)
{
    // hypot avoids overflow when squaring large parts. The result changes kind to real: 3 + 4i
    // gives the real 5.
    r.setReal(std::hypot(a.m_re, a.m_im));
    return r;
}

UniWord &UniWord::cplxPlus(UniWord &r, UniWord a)
{
    r = a;
    return r;
}

// ---- comparisons ----

#define CALC_COMPARISON(name, expr)                                                                          \
    UniWord &UniWord::name(UniWord &r, UniWord a, UniWord b)                                                \
    {                                                                                                        \
        r = truth(expr);                                                                                     \
        return r;                                                                                            \
    }

// Each line expands to a whole routine that stores the integer 1 or 0. Rationals compare as
// quotients, so 1/2 equals 2/4 and the place of the sign does not matter. Reals and complex
// numbers compare exactly, with no zero bound. cplxNe negates the full equality test, so a NaN
// part makes it 1. The two logic routines look only at the first payload word.
CALC_COMPARISON(intEq, a.w[0] == b.w[0])
CALC_COMPARISON(intNe, a.w[0] != b.w[0])
CALC_COMPARISON(intLt, a.w[0] < b.w[0])
CALC_COMPARISON(intLe, a.w[0] <= b.w[0])
CALC_COMPARISON(intGt, a.w[0] > b.w[0])
CALC_COMPARISON(intGe, a.w[0] >= b.w[0])
CALC_COMPARISON(ratEq, a.toDouble() == b.toDouble())
CALC_COMPARISON(ratNe, a.toDouble() != b.toDouble())
CALC_COMPARISON(ratLt, a.toDouble() < b.toDouble())
CALC_COMPARISON(ratLe, a.toDouble() <= b.toDouble())
CALC_COMPARISON(ratGt, a.toDouble() > b.toDouble())
CALC_COMPARISON(ratGe, a.toDouble() >= b.toDouble())
CALC_COMPARISON(realEq, a.realValue() == b.realValue())
CALC_COMPARISON(realNe, a.realValue() != b.realValue())
CALC_COMPARISON(realLt, a.realValue() < b.realValue())
CALC_COMPARISON(realLe, a.realValue() <= b.realValue())
CALC_COMPARISON(realGt, a.realValue() > b.realValue())
CALC_COMPARISON(realGe, a.realValue() >= b.realValue())
CALC_COMPARISON(cplxEq, a.m_re == b.m_re && a.m_im == b.m_im)
CALC_COMPARISON(cplxNe, !(a.m_re == b.m_re && a.m_im == b.m_im))
CALC_COMPARISON(logicAnd, a.w[0] != 0 && b.w[0] != 0)
CALC_COMPARISON(logicOr, a.w[0] != 0 || b.w[0] != 0)

#undef CALC_COMPARISON

UniWord &UniWord::logicNot(UniWord &r, UniWord a)
{
    // Any non-zero word counts as true, so 5 becomes 0 and applying it twice gives 1, not 5.
    r = truth(a.w[0] == 0);
    return r;
}

// ---- conversions ----

UniWord &UniWord::natToInt(UniWord &r, UniWord a)
{
    r = integer(a.w[0]);
    return r;
}

UniWord &UniWord::toBits(UniWord &r, UniWord a)
{
    // The operand is passed on with its kind and payload unchanged.
    r = a;
    return r;
}

UniWord &UniWord::intToRat(UniWord &r, UniWord a)
{
    // A denominator of 1 is already in lowest terms, so no gcd step is needed.
    r = rational(a.w[0], 1);
    return r;
}

UniWord &UniWord::intToReal(UniWord &r, UniWord a)
{
    // Exact for each operand, since a double represents all 32-bit integers.
    r = real(a.w[0]);
    return r;
}

UniWord &UniWord::intToComplex(UniWord &r, UniWord a)
{
    r = complex(a.w[0], 0.0);
    return r;
}

UniWord &UniWord::ratToReal(UniWord &r, UniWord a)
{
    // Divides as doubles, so a zero denominator gives an infinity or NaN and raises nothing.
    r = real(static_cast<double>(a.w[0]) / static_cast<double>(a.w[1]));
    return r;
}

UniWord &UniWord::ratToComplex(UniWord &r, UniWord a)
{
    double re, im;
    // Numerator and denominator are divided as complex numbers with zero imaginary parts: 3/4
    // gives 0.75 + 0i. A zero denominator makes both parts NaN, where ratToReal would give an
    // infinity for 1/0.
    complexDivide(a.w[0], 0.0, a.w[1], 0.0, &re, &im);
    r.setComplex(re, im);
    return r;
}

UniWord &UniWord::realToComplex(UniWord &r, UniWord a)
{
    r = complex(a.realValue(), 0.0);
    return r;
}

// Has the reference-returning form of the other routines but takes no operand, so the value must
// already be in r.
UniWord &UniWord::identity(UniWord &r)
{
    return r;
}
