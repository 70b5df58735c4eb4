#include "Builtins.h"

#include <cmath>
#include <limits>

namespace {

constexpr double HalfPi = 1.5707963267948966;

double g_angleFactor = 1.0;

double a() { return g_angleFactor; }

double fSinh(double x) { return std::sinh(x); }
double fCosh(double x) { return std::cosh(x); }
double fTanh(double x) { return std::tanh(x); }
double fArsinh(double x) { return std::asinh(x); }
double fArcosh(double x) { return std::acosh(x); }
double fArtanh(double x) { return std::atanh(x); }
double fCosech(double x) { return 1 / std::sinh(x); }
double fSech(double x) { return 1 / std::cosh(x); }
double fCoth(double x) { return 1 / std::tanh(x); }
double fArcosech(double x) { return std::asinh(1 / x); }
double fArsech(double x) { return std::acosh(1 / x); }
double fArcoth(double x) { return std::atanh(1 / x); }
double fCosec(double x) { return 1 / std::sin(a() * x); }
double fSec(double x) { return 1 / std::cos(a() * x); }
double fCot(double x) { return 1 / std::tan(a() * x); }
double fArccosec(double x) { return std::asin(1 / x) / a(); }
double fArcsec(double x) { return std::acos(1 / x) / a(); }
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
double fHeaviside(double x) { return x < 0 ? 0.0 : (x > 0 ? 1.0 : 0.5); }
double fLog(double x) { return std::log10(x); }
double fLn(double x) { return std::log(x); }
double fExp(double x) { return std::exp(x); }
double fAbs(double x) { return std::fabs(x); }
double fFloor(double x) { return std::floor(x); }
double fCeil(double x) { return std::ceil(x); }
double fRound(double x) { return std::round(x); }
double fGamma(double x) { return std::tgamma(x); }
double fLgamma(double x) { return std::lgamma(x); }
double fFactorial(double x) { return std::tgamma(x + 1); }
double fErfc(double x) { return std::erfc(x); }
double fErf(double x) { return std::erf(x); }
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
    double s = 0;
    for (int i = 0; i < n; ++i)
        s += v[i] * v[i];
    return std::sqrt(s);
}

const ScalarFunction g_scalar[] = {
    {QStringLiteral("sinh"), QString(), fSinh},
    {QStringLiteral("cosh"), QString(), fCosh},
    {QStringLiteral("tanh"), QString(), fTanh},
    {QStringLiteral("arcsinh"), QStringLiteral("arsinh"), fArsinh},
    {QStringLiteral("arccosh"), QStringLiteral("arcosh"), fArcosh},
    {QStringLiteral("arctanh"), QStringLiteral("artanh"), fArtanh},
    {QStringLiteral("cosech"), QString(), fCosech},
    {QStringLiteral("sech"), QString(), fSech},
    {QStringLiteral("coth"), QString(), fCoth},
    {QStringLiteral("arccosech"), QStringLiteral("arcosech"), fArcosech},
    {QStringLiteral("arcsech"), QStringLiteral("arsech"), fArsech},
    {QStringLiteral("arccoth"), QStringLiteral("arcoth"), fArcoth},
    {QStringLiteral("cosec"), QString(), fCosec},
    {QStringLiteral("sec"), QString(), fSec},
    {QStringLiteral("cot"), QString(), fCot},
    {QStringLiteral("arccosec"), QString(), fArccosec},
    {QStringLiteral("arcsec"), QStringLiteral("arsec"), fArcsec},
    {QStringLiteral("arccot"), QStringLiteral("arcot"), fArccot},
    {QStringLiteral("sin"), QString(), fSin},
    {QStringLiteral("cos"), QString(), fCos},
    {QStringLiteral("tan"), QString(), fTan},
    {QStringLiteral("arcsin"), QString(), fArcsin},
    {QStringLiteral("arccos"), QString(), fArccos},
    {QStringLiteral("arctan"), QString(), fArctan},
    {QStringLiteral("sqrt"), QString(), fSqrt},
    {QStringLiteral("sqr"), QString(), fSqr},
    {QStringLiteral("sign"), QString(), fSign},
    {QStringLiteral("H"), QString(), fHeaviside},
    {QStringLiteral("log"), QString(), fLog},
    {QStringLiteral("ln"), QString(), fLn},
    {QStringLiteral("exp"), QString(), fExp},
    {QStringLiteral("abs"), QString(), fAbs},
    {QStringLiteral("floor"), QString(), fFloor},
    {QStringLiteral("ceil"), QString(), fCeil},
    {QStringLiteral("round"), QString(), fRound},
    {QStringLiteral("gamma"), QString(), fGamma},
    {QStringLiteral("lgamma"), QString(), fLgamma},
    {QStringLiteral("factorial"), QString(), fFactorial},
    {QStringLiteral("erfc"), QString(), fErfc},
    {QStringLiteral("erf"), QString(), fErf},
    {QStringLiteral("P_0"), QString(), fP0},
    {QStringLiteral("P_1"), QString(), fP1},
    {QStringLiteral("P_2"), QString(), fP2},
    {QStringLiteral("P_3"), QString(), fP3},
    {QStringLiteral("P_4"), QString(), fP4},
    {QStringLiteral("P_5"), QString(), fP5},
    {QStringLiteral("P_6"), QString(), fP6},
};

const VectorFunction g_vector[] = {
    {QStringLiteral("min"), vMin},
    {QStringLiteral("max"), vMax},
    {QStringLiteral("mod"), vMod},
};

} // namespace

namespace Builtins {

const ScalarFunction* scalarFunctions() { return g_scalar; }
int scalarCount() { return int(sizeof g_scalar / sizeof g_scalar[0]); }
const VectorFunction* vectorFunctions() { return g_vector; }
int vectorCount() { return int(sizeof g_vector / sizeof g_vector[0]); }
double angleFactor() { return g_angleFactor; }
void setAngleFactor(double factor) { g_angleFactor = factor; }

} // namespace Builtins
