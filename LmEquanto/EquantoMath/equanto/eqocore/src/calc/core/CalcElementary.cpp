/*
 * Evaluates elementary functions on real and complex numbers, selected by operation number.
 * elementaryFunction passes one argument to realFunction or complexFunction according to its kind,
 * and elementaryFunction2 does the same for pairs, switching to complex arithmetic as soon as
 * either argument is complex. A false return means that the operation does not exist for those
 * kinds, and the result is then left unchanged. Complex logarithms, powers and roots all go
 * through principalLog, which fixes the branch they return.
 */
#include "CalcElementary.h"

#include "CalcError.h"
#include "CalcIntegers.h"
#include "CalcOperations.h"

#include <cmath>
#include <limits>

namespace {

typedef std::complex<double> Complex;

// Turns a natural logarithm into a decimal one: ln 10 = 2.302585 times this factor is 1.
constexpr double Log10OfE = 0.4342944819032518;

// Only the first value is given and the rest count up from 94, which makes F_Sqrt 113 and F_Random
// 131. Inserting or moving an entry shifts all that follow; the assertion below ties two of them
// to the operation catalogue.
enum Function : std::int32_t {
    F_Abs = 94,
    F_Arch,
    F_Arccos,
    F_Arccosec,
    F_Arcsec,
    F_Arcsin,
    F_Arctg,
    F_Arcth,
    F_Arsh,
    F_Ch,
    F_Cos,
    F_Cosec,
    F_Cosech,
    F_Ctg,
    F_Cth,
    F_Sec,
    F_Sech,
    F_Sin,
    F_Sh,
    F_Sqrt,
    F_Tg,
    F_Th,
    F_Exp,
    F_Int,
    F_Lg,
    F_Ln,
    F_Log,
    F_Pow,
    F_Root,
    F_Atan2,
    F_Fmod,
    F_Polar,
    F_Ceil,
    F_Floor,
    F_Imag,
    F_Pow10,
    F_Real,
    F_Random
};
static_assert(int(F_Random) == int(OP_Random) && int(F_Sqrt) == int(OP_Sqrt), "function numbers follow the catalogue");

Complex divide(Complex a, Complex b)
{
    double re, im;
    UniWord::complexDivide(a.real(), a.imag(), b.real(), b.imag(), &re, &im);
    return Complex(re, im);
}

Complex inverse(Complex z)
{
    return divide(Complex(1.0, 0.0), z);
}

// Uses sin(x + iy) = sin x cosh y + i cos x sinh y. The next three functions split their arguments
// in the same way; in the cosine the imaginary part carries a minus sign.
Complex complexSin(Complex z)
{
    return Complex(std::sin(z.real()) * std::cosh(z.imag()), std::cos(z.real()) * std::sinh(z.imag()));
}

Complex complexCos(Complex z)
{
    return Complex(std::cos(z.real()) * std::cosh(z.imag()), -std::sin(z.real()) * std::sinh(z.imag()));
}

Complex complexSinh(Complex z)
{
    return Complex(std::sinh(z.real()) * std::cos(z.imag()), std::cosh(z.real()) * std::sin(z.imag()));
}

Complex complexCosh(Complex z)
{
    return Complex(std::cosh(z.real()) * std::cos(z.imag()), std::sinh(z.real()) * std::sin(z.imag()));
}

// x truncated toward zero as an integer; a value outside 32 bits (or NaN)
// raises the out-of-range error.
std::int32_t truncated(double x)
{
    // Truncating first lets 2147483647.9 pass as 2147483647, while 2147483648.0 raises. The
    // condition is written as a negated range because comparisons with NaN are false, so NaN
    // raises as well. The cast below is defined only for values within the range.
    const double t = std::trunc(x);
    if (!(t >= -2147483648.0 && t <= 2147483647.0))
        calcRaise(CalcMessage::OutOfRange);
    return static_cast<std::int32_t>(t);
}

// At a zero of a periodic function the value left is the rounding of the
// argument (sin of the double nearest pi is 1.2e-16): noise beside the
// argument's size is 0.
double periodicZero(double value, double x)
{
    return calcNoiseToZero(value, x, CalcCancellationBound);
}

// Leaves r unset and returns false for numbers it does not handle: those that need two arguments,
// and abs, real, imag and random.
bool realFunction(std::int32_t op, double x, UniWord &r)
{
    switch (op) {
    // Computes ln|x + sqrt(x² - 1)|: x = 1 gives 0, and |x| < 1 gives NaN from the square root.
    case F_Arch:
        r.setReal(std::log(std::fabs(std::sqrt(x * x - 1) + x)));
        return true;
    case F_Arccos:
        r.setReal(std::acos(x));
        return true;
    case F_Arccosec:
        r.setReal(std::asin(1 / x));
        return true;
    case F_Arcsec:
        r.setReal(std::acos(1 / x));
        return true;
    case F_Arcsin:
        r.setReal(std::asin(x));
        return true;
    case F_Arctg:
        r.setReal(std::atan(x));
        return true;
    // Computes half the logarithm of (1 + x) / (1 - x), so x = 1 divides by zero and gives plus
    // infinity, and x = -1 takes the logarithm of 0 and gives minus infinity.
    case F_Arcth:
        r.setReal(0.5 * std::log(std::fabs((1 + x) / (1 - x))));
        return true;
    case F_Arsh:
        r.setReal(std::log(std::fabs(std::sqrt(x * x + 1) + x)));
        return true;
    case F_Ch:
        r.setReal(std::cosh(x));
        return true;
    case F_Cos:
        r.setReal(periodicZero(std::cos(x), x));
        return true;
    case F_Cosec:
        r.setReal(1 / std::sin(x));
        return true;
    case F_Cosech:
        r.setReal(1 / std::sinh(x));
        return true;
    // The zeros of ctg lie where tan is huge: near pi/2 the quotient is about 6e-17, which
    // periodicZero is there to clear. Sec and cosec have no zeros and go without it.
    case F_Ctg:
        r.setReal(periodicZero(1 / std::tan(x), x));
        return true;
    case F_Cth:
        r.setReal(std::cosh(x) / std::sinh(x));
        return true;
    case F_Sec:
        r.setReal(1 / std::cos(x));
        return true;
    case F_Sech:
        r.setReal(1 / std::cosh(x));
        return true;
    case F_Sin:
        r.setReal(periodicZero(std::sin(x), x));
        return true;
    case F_Sh:
        r.setReal(std::sinh(x));
        return true;
    case F_Sqrt:
        r.setReal(std::sqrt(x));
        return true;
    case F_Tg:
        r.setReal(periodicZero(std::tan(x), x));
        return true;
    case F_Th:
        r.setReal(std::tanh(x));
        return true;
    case F_Exp:
        r.setReal(std::exp(x));
        return true;
    // The only case here with an integer result; ceil and floor keep a real. For -2.7, int gives
    // -2, floor gives -3 and ceil gives -2.
    case F_Int:
        r.setInteger(truncated(x));
        return true;
    case F_Lg:
        r.setReal(std::log10(x));
        return true;
    case F_Ln:
        r.setReal(std::log(x));
        return true;
    case F_Ceil:
        r.setReal(std::ceil(x));
        return true;
    case F_Floor:
        r.setReal(std::floor(x));
        return true;
    case F_Pow10:
        r.setReal(std::pow(10.0, x));
        return true;
    default:
        return false;
    }
}

bool complexResult(Complex z, UniWord &r)
{
    r.setComplex(z.real(), z.imag());
    return true;
}

// Differs from realFunction in its range as well as its arithmetic: real and imag exist only here,
// while ceil, floor and pow10 return false. Arguments outside the real domain have values here:
// sqrt of -4 + 0i is 2i, where the real version gives NaN.
bool complexFunction(std::int32_t op, Complex z, UniWord &r)
{
    switch (op) {
    case F_Arch:
        return complexResult(std::acosh(z), r);
    case F_Arccos:
        return complexResult(std::acos(z), r);
    case F_Arccosec:
        return complexResult(std::asin(inverse(z)), r);
    case F_Arcsec:
        return complexResult(std::acos(inverse(z)), r);
    case F_Arcsin:
        return complexResult(std::asin(z), r);
    case F_Arctg:
        return complexResult(std::atan(z), r);
    case F_Arcth:
        return complexResult(std::atanh(z), r);
    case F_Arsh:
        return complexResult(std::asinh(z), r);
    case F_Ch:
        return complexResult(complexCosh(z), r);
    case F_Cos:
        return complexResult(complexCos(z), r);
    case F_Cosec:
        return complexResult(inverse(complexSin(z)), r);
    case F_Cosech:
        return complexResult(inverse(complexSinh(z)), r);
    case F_Ctg:
        return complexResult(inverse(std::tan(z)), r);
    case F_Cth:
        return complexResult(divide(complexCosh(z), complexSinh(z)), r);
    case F_Sec:
        return complexResult(inverse(complexCos(z)), r);
    case F_Sech:
        return complexResult(inverse(complexCosh(z)), r);
    case F_Sin:
        return complexResult(complexSin(z), r);
    case F_Sh:
        return complexResult(complexSinh(z), r);
    case F_Sqrt:
        return complexResult(std::sqrt(z), r);
    case F_Tg:
        return complexResult(std::tan(z), r);
    case F_Th:
        return complexResult(std::tanh(z), r);
    case F_Exp:
        return complexResult(Complex(std::exp(z.real()) * std::cos(z.imag()), std::exp(z.real()) * std::sin(z.imag())),
                             r);
    // Only the real part is truncated; the imaginary part is dropped without an error.
    case F_Int:
        r.setInteger(truncated(z.real()));
        return true;
    // Scaling both parts of the natural logarithm changes the base, so the branch is the same as
    // for ln.
    case F_Lg: {
        const Complex l = principalLog(z);
        return complexResult(Complex(l.real() * Log10OfE, l.imag() * Log10OfE), r);
    }
    case F_Ln:
        return complexResult(principalLog(z), r);
    case F_Real:
        r.setReal(z.real());
        return true;
    case F_Imag:
        r.setReal(z.imag());
        return true;
    default:
        return false;
    }
}

// Lets a number of another kind join a complex operation, with 0 as its imaginary part.
Complex complexOf(const UniWord &v)
{
    return v.kind() == DT_Complex ? Complex(v.re(), v.im()) : Complex(v.toDouble(), 0.0);
}

} // namespace

double logModulus(double re, double im)
{
    const double a = std::fabs(re);
    const double b = std::fabs(im);
    const double m = std::fmax(a, b);
    // Zero gives minus infinity and an infinite part gives plus infinity. Both leave here because
    // frexp yields no usable exponent for them.
    if (m == 0.0 || !std::isfinite(m))
        return std::log(m);
    // Scale both parts by the larger one's exponent, so neither the squares
    // nor their sum overflow or underflow.
    int e = 0;
    // frexp writes m as f * 2^e with f in [0.5, 1), so after scaling the sum of squares lies
    // between 0.25 and 2. For 3 and 4, e is 3 and the parts become 0.375 and 0.5; half the
    // logarithm of 0.390625 is -0.4700, and adding 3 ln 2 = 2.0794 gives 1.6094, which is ln 5.
    std::frexp(m, &e);
    const double x = std::ldexp(a, -e);
    const double y = std::ldexp(b, -e);
    return 0.5 * std::log(x * x + y * y) + e * std::log(2.0);
}

// The imaginary part is the angle from atan2, between -pi and pi, so the logarithm of -1 + 0i is i
// pi.
std::complex<double> principalLog(std::complex<double> z)
{
    return Complex(logModulus(z.real(), z.imag()), std::atan2(z.imag(), z.real()));
}

UniWord &absoluteValue(UniWord &result, const UniWord &a)
{
    // Each number kind brings its own abs routine; a kind without a routine table raises here,
    // before the pointer is used.
    const UniWord::KindRoutines *r = UniWord::routinesOf(a.kind());
    if (!r)
        calcRaise(CalcMessage::InternalError);
    return r->abs(result, a);
}

// Random takes no argument, so it is reached through this function and both dispatchers return
// false for its number.
UniWord &randomValue(UniWord &result)
{
    result.setInteger(calcRandom());
    return result;
}

bool elementaryFunction(std::int32_t op, const UniWord &argument, UniWord &result)
{
    // Handled ahead of the kind tests, because abs also takes kinds other than real and complex,
    // which would return false below.
    if (op == F_Abs) {
        absoluteValue(result, argument);
        return true;
    }
    // The value is built in a local and copied only on success, so the caller's result keeps its
    // old value when the operation is refused or when truncated raises.
    UniWord r;
    bool done = false;
    if (argument.kind() == DT_Real)
        done = realFunction(op, argument.realValue(), r);
    else if (argument.kind() == DT_Complex)
        done = complexFunction(op, complexOf(argument), r);
    if (done)
        result = r;
    return done;
}

// Both arguments are read into local values before the result is written, so the result may be the
// same object as p or q.
bool elementaryFunction2(std::int32_t op, const UniWord &p, const UniWord &q, UniWord &result)
{
    const bool complexCase = p.kind() == DT_Complex || q.kind() == DT_Complex;
    // One complex argument is enough: the other is converted by complexOf. Without one, both have
    // to be real, so an integer paired with a real returns false.
    if (complexCase) {
        const Complex a = complexOf(p);
        const Complex b = complexOf(q);
        switch (op) {
        case F_Log:
            return complexResult(divide(principalLog(a), principalLog(b)), result);
        // Powers and roots are formed as exp(b ln a) and exp(ln a / b), which gives the principal
        // value. The cube root of -8 + 0i is therefore 1 + 1.732i, where the real branch gives -2.
        case F_Pow:
            return complexResult(std::exp(b * principalLog(a)), result);
        case F_Root:
            return complexResult(std::exp(inverse(b) * principalLog(a)), result);
        default:
            return false;
        }
    }
    if (p.kind() != DT_Real || q.kind() != DT_Real)
        return false;
    const double x = p.realValue();
    const double y = q.realValue();
    switch (op) {
    // The second argument is the base: x = 8 and y = 2 give 2.0794 / 0.6931 = 3.
    case F_Log:
        result.setReal(std::log(x) / std::log(y));
        return true;
    case F_Pow:
        result.setReal(std::pow(x, y));
        return true;
    // std::pow gives NaN for a negative base with a fractional exponent, so for odd y the sign is
    // taken out first: x = -8, y = 3 gives -2. The test uses fabs(y) because fmod keeps the sign,
    // and so y = -3 also counts as odd and gives -0.5. An even y with negative x stays NaN.
    case F_Root:
        // An odd root of a negative number is the negative real root.
        if (x < 0 && y == std::trunc(y) && std::fmod(std::fabs(y), 2.0) == 1.0)
            result.setReal(-std::pow(-x, 1 / y));
        else
            result.setReal(std::pow(x, 1 / y));
        return true;
    // The first argument is the ordinate and the second the abscissa, so x = 1, y = 0 gives pi/2.
    case F_Atan2:
        result.setReal(std::atan2(x, y));
        return true;
    // The remainder takes the sign of the first argument: -7 and 3 give -1.
    case F_Fmod:
        result.setReal(std::fmod(x, y));
        return true;
    // Takes modulus and angle in radians and is the one operation here that makes a complex number
    // from two reals: 2 and pi/2 give about 2i.
    case F_Polar:
        result.setComplex(x * std::cos(y), x * std::sin(y));
        return true;
    default:
        return false;
    }
}
