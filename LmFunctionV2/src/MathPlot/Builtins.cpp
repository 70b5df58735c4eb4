/*
 * Holds the arithmetic behind the function names an expression can use and publishes it as two
 * constant tables, one for functions of one argument and one for functions of a list. An entry
 * pairs a point form with a block form that has to give the same values, so a caller can pick
 * either. The lookups go the other way, from a function pointer back to its entry or to a joint
 * sine and cosine loop. The trigonometric functions and their inverses share one process-wide
 * angle factor, which has to be set before values are computed with them.
 */
#include "Builtins.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double HalfPi = 1.5707963267948966;

// Multiplies an angle on its way into a trigonometric function and divides the result of an
// inverse one. With 1, angles are radians; with pi/180, about 0.01745, sin(30) evaluates
// sin(0.5236) = 0.5 and arcsin(0.5) gives 0.5236 / 0.01745 = 30.
double g_angleFactor = 1.0;

double a() { return g_angleFactor; }

double fSinh(double x) { return std::sinh(x); }
double fCosh(double x) { return std::cosh(x); }
double fTanh(double x) { return std::tanh(x); }
double fArsinh(double x) { return std::asinh(x); }
double fArcosh(double x) { return std::acosh(x); }
double fArtanh(double x) { return std::atanh(x); }
// The reciprocal functions do not test for a zero denominator: cosech(0) is 1/0, an infinity in
// IEEE arithmetic.
double fCosech(double x) { return 1 / std::sinh(x); }
double fSech(double x) { return 1 / std::cosh(x); }
double fCoth(double x) { return 1 / std::tanh(x); }
// Uses arcosech(x) = arsinh(1/x), so x = 2 becomes asinh(0.5), about 0.481. The next two invert
// their argument in the same way, and one outside the domain gives NaN, as arsech(2) does through
// acosh(0.5).
double fArcosech(double x) { return std::asinh(1 / x); }
double fArsech(double x) { return std::acosh(1 / x); }
double fArcoth(double x) { return std::atanh(1 / x); }
double fCosec(double x) { return 1 / std::sin(a() * x); }
double fSec(double x) { return 1 / std::cos(a() * x); }
double fCot(double x) { return 1 / std::tan(a() * x); }
double fArccosec(double x) { return std::asin(1 / x) / a(); }
double fArcsec(double x) { return std::acos(1 / x) / a(); }
// Subtracting from pi/2 keeps the result continuous between 0 and pi and needs no division at x =
// 0. For x = -1 it gives pi/2 + pi/4 = 3pi/4 radians, where atan(1/x) would give -pi/4.
double fArccot(double x) { return (HalfPi - std::atan(x)) / a(); }
double fSin(double x) { return std::sin(a() * x); }
double fCos(double x) { return std::cos(a() * x); }
double fTan(double x) { return std::tan(a() * x); }
double fArcsin(double x) { return std::asin(x) / a(); }
double fArccos(double x) { return std::acos(x) / a(); }
double fArctan(double x) { return std::atan(x) / a(); }
double fSqrt(double x) { return std::sqrt(x); }
double fSqr(double x) { return x * x; }
double fSign(double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }
// The step takes the middle value 0.5 at exactly zero, where fSign gives 0.
double fHeaviside(double x) { return x < 0 ? 0.0 : (x > 0 ? 1.0 : 0.5); }
double fLog(double x) { return std::log10(x); }
double fLn(double x) { return std::log(x); }
double fExp(double x) { return std::exp(x); }
double fAbs(double x) { return std::fabs(x); }
double fFloor(double x) { return std::floor(x); }
double fCeil(double x) { return std::ceil(x); }
// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
double fRound(double x) { return std::round(x); }
double fGamma(double x) { return std::tgamma(x); }
double fLgamma(double x) { return std::lgamma(x); }
// Gamma shifted by one, so factorial(3) is tgamma(4) = 6 and fractions have a value too.
double fFactorial(double x) { return std::tgamma(x + 1); }
double fErfc(double x) { return std::erfc(x); }
double fErf(double x) { return std::erf(x); }
// The Legendre polynomials of degree 0 to 6, written out. Each is 1 at x = 1, which checks the
// coefficients after an edit: P_4 gives (35 - 30 + 3) * 0.125 = 1.
double fP0(double) { return 1; }
double fP1(double x) { return x; }
double fP2(double x) { return (3 * x * x - 1) * 0.5; }
double fP3(double x) { return (5 * x * x * x - 3 * x) * 0.5; }
double fP4(double x)
{
    const double x2 = x * x;
    return (35 * x2 * x2 - 30 * x2 + 3) * 0.125;
}
double fP5(double x)
{
    const double x2 = x * x;
    return (63 * x2 * x2 * x - 70 * x2 * x + 15 * x) * 0.125;
}
double fP6(double x)
{
    const double x2 = x * x;
    return (231 * x2 * x2 * x2 - 315 * x2 * x2 + 105 * x2 - 5) * 0.0625;
}

// NaN never replaces the running minimum or maximum.
double vMin(const double* v, int n)
{
    // Any smaller value replaces the infinity, and an empty list returns it unchanged.
    double m = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i)
        if (v[i] < m)
            m = v[i];
    return m;
}

double vMax(const double* v, int n)
{
    double m = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i)
        if (v[i] > m)
            m = v[i];
    return m;
}

// The Euclidean length.
double vMod(const double* v, int n)
{
    // For 3 and 4 the sum is 9 + 16 = 25 and the result 5. Unlike in vMin, a NaN reaches the
    // result.
    double s = 0;
    for (int i = 0; i < n; ++i)
        s += v[i] * v[i];
    return std::sqrt(s);
}

// The block forms: the same functions over a row of values, the loop
// around the call so that the call is direct (and the simple ones vectorise).
template <double (*F)(double)>
void blockOf(const double* in, double* out, int n)
{
    // in[i] is read before out[i] is written and no other index is touched, which is what allows
    // in and out to be the same row.
    for (int i = 0; i < n; ++i)
        out[i] = F(in[i]);
}

// Both forms of an entry come from the one F, so they cannot drift apart. Pass angular as true for
// a function that uses a(), since the flag is not derived from F.
template <double (*F)(double)>
ScalarFunction scalar(const QString& name, const QString& alias, bool angular = false)
{
    return {name, alias, F, blockOf<F>, angular};
}

// Sine and cosine of the same points: the compiler makes the two calls one
// (sincos), whose values are those of sin and cos.
void bSinCos(const double* in, double* sine, double* cosine, int n)
{
    for (int i = 0; i < n; ++i) {
        // The factor is applied as in fSin and fCos, so the joint form agrees with the separate
        // ones.
        const double x = a() * in[i];
        sine[i] = std::sin(x);
        cosine[i] = std::cos(x);
    }
}

void bCosSin(const double* in, double* cosine, double* sine, int n)
{
    // Only the output rows are swapped, so that the cosine lands in the first one.
    bSinCos(in, sine, cosine, n);
}

// The list functions over rows: args[j] is the j-th argument's row, out
// none of them. Each point runs through its arguments in order, as vMin,
// vMax and vMod do; the loops run along the rows, so they vectorise.
void bMin(const double* const* args, int count, double* out, int n)
{
    // The running result lives in out itself, so this fill would destroy an argument row passed as
    // out. For the rows {1, 5} and {3, 2}, out goes from infinities to {1, 5} and then {1, 2}.
    std::fill(out, out + n, std::numeric_limits<double>::infinity());
    for (int j = 0; j < count; ++j) {
        const double* v = args[j];
        for (int i = 0; i < n; ++i)
            out[i] = v[i] < out[i] ? v[i] : out[i];
    }
}

void bMax(const double* const* args, int count, double* out, int n)
{
    std::fill(out, out + n, -std::numeric_limits<double>::infinity());
    for (int j = 0; j < count; ++j) {
        const double* v = args[j];
        for (int i = 0; i < n; ++i)
            out[i] = v[i] > out[i] ? v[i] : out[i];
    }
}

void bMod(const double* const* args, int count, double* out, int n)
{
    // Squares are added in argument order, as in vMod, because another order could round
    // differently.
    std::fill(out, out + n, 0.0);
    for (int j = 0; j < count; ++j) {
        const double* v = args[j];
        for (int i = 0; i < n; ++i)
            out[i] += v[i] * v[i];
    }
    // The root waits until the last row has been added; taken earlier, it would feed roots back
    // into the sum.
    for (int i = 0; i < n; ++i)
        out[i] = std::sqrt(out[i]);
}

// Position matters when adding an entry: sinh stands before sin, arccosech before arccosec before
// arccos, sqrt before sqr and erfc before erf. A shorter name tried first would match the start of
// the longer one.
const ScalarFunction g_scalar[] = {
    scalar<fSinh>(QStringLiteral("sinh"), QString()),
    scalar<fCosh>(QStringLiteral("cosh"), QString()),
    scalar<fTanh>(QStringLiteral("tanh"), QString()),
    scalar<fArsinh>(QStringLiteral("arcsinh"), QStringLiteral("arsinh")),
    scalar<fArcosh>(QStringLiteral("arccosh"), QStringLiteral("arcosh")),
    scalar<fArtanh>(QStringLiteral("arctanh"), QStringLiteral("artanh")),
    scalar<fCosech>(QStringLiteral("cosech"), QString()),
    scalar<fSech>(QStringLiteral("sech"), QString()),
    scalar<fCoth>(QStringLiteral("coth"), QString()),
    scalar<fArcosech>(QStringLiteral("arccosech"), QStringLiteral("arcosech")),
    scalar<fArsech>(QStringLiteral("arcsech"), QStringLiteral("arsech")),
    scalar<fArcoth>(QStringLiteral("arccoth"), QStringLiteral("arcoth")),
    scalar<fCosec>(QStringLiteral("cosec"), QString(), true),
    scalar<fSec>(QStringLiteral("sec"), QString(), true),
    scalar<fCot>(QStringLiteral("cot"), QString(), true),
    scalar<fArccosec>(QStringLiteral("arccosec"), QString(), true),
    scalar<fArcsec>(QStringLiteral("arcsec"), QStringLiteral("arsec"), true),
    scalar<fArccot>(QStringLiteral("arccot"), QStringLiteral("arcot"), true),
    scalar<fSin>(QStringLiteral("sin"), QString(), true),
    scalar<fCos>(QStringLiteral("cos"), QString(), true),
    scalar<fTan>(QStringLiteral("tan"), QString(), true),
    scalar<fArcsin>(QStringLiteral("arcsin"), QString(), true),
    scalar<fArccos>(QStringLiteral("arccos"), QString(), true),
    scalar<fArctan>(QStringLiteral("arctan"), QString(), true),
    scalar<fSqrt>(QStringLiteral("sqrt"), QString()),
    scalar<fSqr>(QStringLiteral("sqr"), QString()),
    scalar<fSign>(QStringLiteral("sign"), QString()),
    scalar<fHeaviside>(QStringLiteral("H"), QString()),
    scalar<fLog>(QStringLiteral("log"), QString()),
    scalar<fLn>(QStringLiteral("ln"), QString()),
    scalar<fExp>(QStringLiteral("exp"), QString()),
    scalar<fAbs>(QStringLiteral("abs"), QString()),
    scalar<fFloor>(QStringLiteral("floor"), QString()),
    scalar<fCeil>(QStringLiteral("ceil"), QString()),
    scalar<fRound>(QStringLiteral("round"), QString()),
    scalar<fGamma>(QStringLiteral("gamma"), QString()),
    scalar<fLgamma>(QStringLiteral("lgamma"), QString()),
    scalar<fFactorial>(QStringLiteral("factorial"), QString()),
    scalar<fErfc>(QStringLiteral("erfc"), QString()),
    scalar<fErf>(QStringLiteral("erf"), QString()),
    scalar<fP0>(QStringLiteral("P_0"), QString()),
    scalar<fP1>(QStringLiteral("P_1"), QString()),
    scalar<fP2>(QStringLiteral("P_2"), QString()),
    scalar<fP3>(QStringLiteral("P_3"), QString()),
    scalar<fP4>(QStringLiteral("P_4"), QString()),
    scalar<fP5>(QStringLiteral("P_5"), QString()),
    scalar<fP6>(QStringLiteral("P_6"), QString()),
};

// "mod" is the length of its argument list, not a remainder: mod(3, 4) is 5.
const VectorFunction g_vector[] = {
    {QStringLiteral("min"), vMin, bMin},
    {QStringLiteral("max"), vMax, bMax},
    {QStringLiteral("mod"), vMod, bMod},
};

} // namespace

namespace Builtins {

const ScalarFunction* scalarFunctions() { return g_scalar; }
// Follows the table by itself when a row is added, because g_scalar is visible here as an array
// and not as a pointer.
int scalarCount() { return int(sizeof g_scalar / sizeof g_scalar[0]); }
const VectorFunction* vectorFunctions() { return g_vector; }
int vectorCount() { return int(sizeof g_vector / sizeof g_vector[0]); }
double angleFactor() { return g_angleFactor; }

const ScalarFunction* scalarFunction(double (*fn)(double))
{
    // Matches by address, not by name. The result points into the constant table, so the caller
    // does not own it.
    for (const ScalarFunction& f : g_scalar)
        if (f.fn == fn)
            return &f;
    return nullptr;
}

Builtins::PairedBlock pairedBlock(double (*fn)(double), double (*other)(double))
{
    // The rows must come back in the order asked for, hence one form for each order. Asking for
    // the same function twice gives null.
    if (fn == fSin && other == fCos)
        return bSinCos;
    if (fn == fCos && other == fSin)
        return bCosSin;
    return nullptr;
}

const VectorFunction* vectorFunction(double (*fn)(const double*, int))
{
    for (const VectorFunction& f : g_vector)
        if (f.fn == fn)
            return &f;
    return nullptr;
}
// Only stores the factor; whoever keeps values of angular functions has to recompute them.
void setAngleFactor(double factor) { g_angleFactor = factor; }

} // namespace Builtins
