#ifndef CALCPOLYNUMERICS_H
#define CALCPOLYNUMERICS_H

// Numerics on real coefficient lists, highest power first (n values are a
// polynomial of degree n - 1): evaluation, derivative, integral, sum,
// product, division, gcd and lcm, Newton iterations, the root finder,
// factorisation, partial fractions and the derivative of a quotient.
// Failures raise CalcError with the routine's message.

#include "CalcContainers.h"
#include "EquantoGlobal.h"

#include <utility>

typedef CDSRArray<double> CalcCoefficients;

namespace CalcPolyMessage {
constexpr const char EmptyPolynomial[] = "Size of polynom can't be 0";
constexpr const char IterationLimit[] = "Iteration counter limit exceeded";
} // namespace CalcPolyMessage

namespace CalcPolyNumerics {
// Newton steps allowed to each iteration started by the root finder.
constexpr int NewtonLimit = 1024;
// Bound of the sum's leading zeros and of the gcd's remainder.
constexpr double ZeroBound = 2.220446049250313e-13;
// Tolerance of the root search of partial fractions and of "polyroots".
constexpr double RootTolerance = 1e-6;
} // namespace CalcPolyNumerics

EQUANTO_EXPORT std::pair<double, double> polyEvalComplex(const CalcCoefficients &p, double re, double im);
EQUANTO_EXPORT void polyDerivative(const CalcCoefficients &p, int k, CalcCoefficients &d);
EQUANTO_EXPORT void polyIntegral(const CalcCoefficients &p, CalcCoefficients &i, double x0, double y0);
EQUANTO_EXPORT void polySum(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &s);
EQUANTO_EXPORT void polyProduct(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &c);
EQUANTO_EXPORT void polyDivide(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &q,
                               CalcCoefficients &r);
// The monic greatest common divisor, and the least common multiple.
EQUANTO_EXPORT void polyGcd(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &g);
EQUANTO_EXPORT void polyLcm(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &l);

// Refine a starting value in place.
EQUANTO_EXPORT void newtonRealRoot(const CalcCoefficients &p, double &x, int limit, double tolerance);
EQUANTO_EXPORT void newtonComplexRoot(const CalcCoefficients &p, std::pair<double, double> &z, int limit,
                                      double tolerance);

// Every root with its multiplicity; a complex root is followed by its
// conjugate. Leading zero coefficients are ignored; a constant or the zero
// polynomial has no roots.
EQUANTO_EXPORT void polyRoots(const CalcCoefficients &p, CDSRArray<tagROOT_INFO> &roots, double tolerance);
// Linear and quadratic factors with their multiplicities; a leading
// coefficient other than 1 comes first as a constant factor.
EQUANTO_EXPORT void polyFactorize(const CalcCoefficients &p, CDSRArray<CalcCoefficients> &factors,
                                  CDSRArray<unsigned long> &multiplicities, double tolerance);
// n / d = the sum of numerators[t] / denominators[t]^powers[t].
EQUANTO_EXPORT void partialFractions(const CalcCoefficients &n, const CalcCoefficients &d,
                                     CDSRArray<CalcCoefficients> &numerators,
                                     CDSRArray<CalcCoefficients> &denominators, CDSRArray<unsigned long> &powers);
// The reduced derivative n2 / d2 of n / d.
EQUANTO_EXPORT void rationalDerivative(const CalcCoefficients &n, const CalcCoefficients &d, CalcCoefficients &n2,
                                       CalcCoefficients &d2);

#endif // CALCPOLYNUMERICS_H
