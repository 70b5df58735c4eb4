// Real coefficient lists: the arithmetic the numeric built-ins need, the
// Newton iterations and the root finder with deflation and multiplicity
// grouping, and the partial fractions built on them.

#include "CalcPolyNumerics.h"

#include "CalcError.h"
#include "CalcLinear.h"
#include "UniWord.h"

#include <algorithm>
#include <cmath>

using namespace CalcPolyMessage;

namespace {

// Casts signed loop arithmetic to an index. A negative value would wrap to a huge one, so callers
// test or bound i first.
std::size_t at(long i)
{
    return static_cast<std::size_t>(i);
}

// Horner's scheme from the highest power down: [1, -3, 2] at x = 3 runs 1, 0, 2.
double evalReal(const CalcCoefficients &p, double x)
{
    if (p.empty())
        calcRaise(EmptyPolynomial);
    double v = p[0];
    for (std::size_t k = 1; k < p.size(); ++k)
        v = v * x + p[k];
    return v;
}

// The list without its leading exact zeros (possibly empty).
CalcCoefficients stripped(const CalcCoefficients &p)
{
    // Only exact zeros count, so a tiny leading value left by rounding stays and still sets the
    // degree.
    std::size_t first = 0;
    while (first < p.size() && p[first] == 0.0)
        ++first;
    CalcCoefficients out;
    for (std::size_t k = first; k < p.size(); ++k)
        out.append(p[k]);
    return out;
}

CalcCoefficients scaled(const CalcCoefficients &p, double f)
{
    CalcCoefficients out = p;
    for (double &v : out)
        v *= f;
    return out;
}

// The squared Euclidean length, without a root; limits compared with it are limits on squares.
double squareSum(const CalcCoefficients &p)
{
    double s = 0.0;
    for (double v : p)
        s += v * v;
    return s;
}

} // namespace

// Horner's scheme in complex arithmetic with real coefficients. For finite values, im = 0 keeps wi
// at 0 throughout.
std::pair<double, double> polyEvalComplex(const CalcCoefficients &p, double re, double im)
{
    if (p.empty())
        calcRaise(EmptyPolynomial);
    double wr = p[0], wi = 0.0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        // The new real part waits in r because the next line still needs the old wr.
        const double r = wr * re - wi * im + p[k];
        wi = wr * im + wi * re;
        wr = r;
    }
    return {wr, wi};
}

// Computes the k-th derivative in one pass. d is cleared before p is read, so the two must be
// different lists.
void polyDerivative(const CalcCoefficients &p, int k, CalcCoefficients &d)
{
    const int n = p.count();
    d.clear();
    if (n < k) {
        d.resize(1, 0.0);
        return;
    }
    // For k == n one slot is kept: its product contains the factor 0, so the result is [0] rather
    // than an empty list.
    const int m = (k == n || n - k == 1) ? 1 : n - k;
    d.resize(m, 0.0);
    for (int i = 0; i < m; ++i) {
        // Entry i has power n - 1 - i and is multiplied by its k falling powers. For [1, 0, 0, 0]
        // and k = 2, the first value is 1 * 3 * 2 = 6, giving [6, 0].
        double v = p[at(i)];
        for (int j = 1; j <= k; ++j)
            v *= static_cast<double>(n - j - i);
        d[at(i)] = v;
    }
}

// Finds the antiderivative whose value at x0 is y0; out must not be the list p.
void polyIntegral(const CalcCoefficients &p, CalcCoefficients &out, double x0, double y0)
{
    const int n = p.count();
    out.clear();
    out.resize(n + 1, 0.0);
    for (int i = 0; i < n; ++i)
        out[at(i)] = p[at(i)] / static_cast<double>(n - i);
    out[at(n)] = 0.0;
    // The constant is still 0 while out is evaluated, so the difference is exactly what is lacking
    // at x0. For [2, 0], x0 = 1, y0 = 5 the value is 1, and the result is [1, 0, 4].
    out[at(n)] = y0 - evalReal(out, x0);
}

// Lists are aligned at their constant terms: [1, 2, 3] + [-1, 5] = [1, 1, 8]. The sum is built
// aside, so s may be a or b.
void polySum(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &s)
{
    const std::size_t n = std::max(a.size(), b.size());
    CalcCoefficients sum(static_cast<long long>(n), 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        // Position k from the end of each list.
        double v = 0.0;
        if (k < a.size())
            v += a[a.size() - 1 - k];
        if (k < b.size())
            v += b[b.size() - 1 - k];
        sum[n - 1 - k] = v;
    }
    std::size_t first = 0;
    // Leading terms that cancel up to rounding are dropped, otherwise they would keep the degree
    // too high. Small values further down remain.
    while (first < n && std::fabs(sum[first]) < CalcPolyNumerics::ZeroBound)
        ++first;
    s.clear();
    if (first == n) {
        // A sum that cancels completely still yields one coefficient, since evaluation and
        // division reject empty lists.
        s.append(n > 0 ? sum[0] : 0.0);
        return;
    }
    for (std::size_t k = first; k < n; ++k)
        s.append(sum[k]);
}

// Convolution of the lists; the degrees add, and an empty operand gives an empty product. c must
// be separate from both operands because it is cleared first.
void polyProduct(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &c)
{
    c.clear();
    if (a.empty() || b.empty())
        return;
    c.resize(a.count() + b.count() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j)
            c[i + j] += a[i] * b[j];
    }
}

// Long division solved coefficient by coefficient. b[0] must not be zero, and q and r must be
// separate from a and b because they are cleared before the operands are read.
void polyDivide(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &q, CalcCoefficients &r)
{
    if (a.empty() || b.empty())
        calcRaise(EmptyPolynomial);
    const int na = a.count(), nb = b.count();
    q.clear();
    r.clear();
    if (na < nb) {
        q.append(0.0);
        r = a;
        return;
    }
    const int nq = na - nb + 1;
    q.resize(nq, 0.0);
    // Each quotient value is a[k] less what earlier quotient values already contribute, over b[0].
    // For [1, 3, 2] / [1, 1], q is 1, then 3 - 1 * 1 = 2.
    for (int k = 0; k < nq; ++k) {
        double v = a[at(k)];
        for (int i = std::max(0, k - nb + 1); i < k; ++i)
            v -= q[at(i)] * b[at(k - i)];
        q[at(k)] = v / b[0];
    }
    CalcCoefficients rest;
    // The same subtraction for the remaining positions gives the remainder; in that example 2 - 2
    // * 1 = 0.
    for (int p = nq; p < na; ++p) {
        double v = a[at(p)];
        for (int i = std::max(0, p - nb + 1); i < nq && i <= p; ++i)
            v -= q[at(i)] * b[at(p - i)];
        rest.append(v);
    }
    r = stripped(rest);
    // A zero remainder is the list [0], not an empty one. Division by a constant is forced to it,
    // which discards rounding residue.
    if (r.empty() || nb == 1) {
        r.clear();
        r.append(0.0);
    }
}

// Euclid's algorithm with the longer list as first dividend. Each remainder is shorter than its
// divisor, and a constant divisor leaves [0], so the loop ends. Both inputs need a nonzero leading
// coefficient.
void polyGcd(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &g)
{
    const bool aLonger = a.size() >= b.size();
    CalcCoefficients l = aLonger ? a : b;
    CalcCoefficients s = aLonger ? b : a;
    // Unit length makes the remainder test below independent of the scale of the inputs.
    l = scaled(l, 1.0 / std::sqrt(squareSum(l)));
    s = scaled(s, 1.0 / std::sqrt(squareSum(s)));
    for (;;) {
        CalcCoefficients q, r;
        polyDivide(l, s, q, r);
        // The bound applies to the square, so a remainder counts as zero below a length of about
        // 4.7e-7.
        if (squareSum(r) < CalcPolyNumerics::ZeroBound)
            break;
        // The remainder can serve as divisor: its exact leading zeros are stripped, and [0] has
        // already left the loop.
        l = s;
        s = r;
    }
    // Dividing by the leading value makes the result monic; coprime inputs give [1].
    g = scaled(s, 1.0 / s[0]);
}

// Product over gcd. As the gcd is monic, the leading coefficients multiply: [2, 2] and [3, 3] give
// [6, 6].
void polyLcm(const CalcCoefficients &a, const CalcCoefficients &b, CalcCoefficients &l)
{
    CalcCoefficients product, gcd, rest;
    polyProduct(a, b, product);
    polyGcd(a, b, gcd);
    polyDivide(product, gcd, l, rest);
}

// Newton's iteration from the caller's x; tolerance serves both as the bound on the step and as
// the bound on the derivative.
void newtonRealRoot(const CalcCoefficients &p, double &x, int limit, double tolerance)
{
    CalcCoefficients d;
    if (p.empty())
        calcRaise(EmptyPolynomial);
    polyDerivative(p, 1, d);
    if (p.size() == 1)
        d.clear(); // the derivative of a constant has no values here
    int steps = 0;
    for (;;) {
        const double c = evalReal(p, x);
        const double e = evalReal(d, x);
        const double x1 = x - c / e;
        // x1 is not used on this path, so a division by a zero derivative above has no effect. The
        // recursion starts its own step count and ends at a constant, whose emptied derivative
        // makes evalReal raise.
        if (std::fabs(e) < tolerance) {
            // A multiple root: follow the derivative's root from here.
            newtonRealRoot(d, x, limit, tolerance);
            return;
        }
        if (++steps > limit)
            calcRaise(IterationLimit);
        if (std::fabs(x - x1) > tolerance) {
            x = x1;
            continue;
        }
        x = x1;
        return;
    }
}

// The complex counterpart of newtonRealRoot, with the same recursion into the derivative and the
// same step limit.
void newtonComplexRoot(const CalcCoefficients &p, std::pair<double, double> &z, int limit, double tolerance)
{
    CalcCoefficients d;
    if (p.empty())
        calcRaise(EmptyPolynomial);
    polyDerivative(p, 1, d);
    if (p.size() == 1)
        d.clear();
    int steps = 0;
    for (;;) {
        const auto c = polyEvalComplex(p, z.first, z.second);
        const auto e = polyEvalComplex(d, z.first, z.second);
        double qr = 0.0, qi = 0.0;
        UniWord::complexDivide(c.first, c.second, e.first, e.second, &qr, &qi);
        const std::pair<double, double> z1(z.first - qr, z.second - qi);
        // Both parts must be small; a purely imaginary derivative is still a usable divisor.
        if (std::fabs(e.first) < tolerance && std::fabs(e.second) < tolerance) {
            newtonComplexRoot(d, z, limit, tolerance);
            return;
        }
        if (++steps > limit)
            calcRaise(IterationLimit);
        const double distance = std::hypot(z.first - z1.first, z.second - z1.second);
        z = z1;
        // NaN distances end in the step limit, never in an endless loop.
        if (!(distance <= tolerance))
            continue;
        return;
    }
}

// Finds one root or conjugate pair at a time, divides it out of w, and solves the last degree 1 or
// 2 directly. Every value is refined on p, the undeflated polynomial, so deflation errors do not
// accumulate. Grouping follows at the end.
void polyRoots(const CalcCoefficients &given, CDSRArray<tagROOT_INFO> &roots, double tolerance)
{
    roots.clear();
    const CalcCoefficients p = stripped(given);
    if (p.size() < 2)
        return;
    CalcCoefficients w = p;
    int d = p.count() - 1;
    CalcCoefficients reals;
    CDSRArray<std::pair<double, double>> pairs; // in the order found
    const int limit = CalcPolyNumerics::NewtonLimit;
    while (d > 0) {
        if (d == 1) {
            double r = -w[1] / w[0];
            newtonRealRoot(p, r, limit, tolerance);
            reals.append(r);
            break;
        }
        if (d == 2) {
            const double a = w[0], b = w[1], c = w[2];
            const double disc = b * b - 4 * a * c;
            if (disc >= 0) {
                // For [1, -5, 6] the discriminant is 1 and the roots are 3 and 2.
                double r1 = (std::sqrt(disc) - b) / (2 * a);
                double r2 = (-b - std::sqrt(disc)) / (2 * a);
                newtonRealRoot(p, r1, limit, tolerance);
                newtonRealRoot(p, r2, limit, tolerance);
                reals.append(r1);
                reals.append(r2);
            } else {
                std::pair<double, double> z(-b / (2 * a), std::sqrt(-disc) / (2 * a));
                newtonComplexRoot(p, z, limit, tolerance);
                // If refinement brings the pair onto the real axis, it is a double real root and
                // is entered twice so that grouping counts 2.
                if (std::fabs(z.second) <= tolerance) {
                    reals.append(z.first);
                    reals.append(z.first);
                } else {
                    pairs.append({std::fabs(z.first) <= tolerance ? 0.0 : z.first, z.second});
                }
            }
            break;
        }
        double j = 0.0;
        for (int i = 0; i <= d - 2; ++i)
            j = std::max(j, std::fabs(w[at(i)]));
        // The start is |w[d]| / (j + |w[d]|): for [1, -6, 11, -6], j = 6 and s = 0.5. A zero
        // constant term gives s = 0, which is itself a root.
        const double s = std::fabs(1.0 / (j / std::fabs(w[at(d)]) + 1.0));
        // A nonzero imaginary part is needed to reach complex roots, since real coefficients keep
        // a real start on the real axis.
        std::pair<double, double> z(s, w[at(d)] >= 0 ? s : 0.0);
        newtonComplexRoot(w, z, limit, tolerance);
        // The first call finds a root of the deflated w, the second corrects it against p.
        newtonComplexRoot(p, z, limit, tolerance);
        if (std::fabs(z.second) <= tolerance) {
            const double r = z.first;
            reals.append(r);
            // Synthetic division by (x - r), remainder dropped: [1, -6, 11, -6] with r = 1 becomes
            // [1, -5, 6].
            CalcCoefficients next(d, 0.0);
            next[0] = w[0];
            for (int k = 1; k < d; ++k)
                next[at(k)] = r * next[at(k - 1)] + w[at(k)];
            w = next;
            d -= 1;
        } else {
            const double u = z.first, v = z.second;
            // The pair is divided out as the real quadratic x^2 + b1 x + b2, so w stays real. For
            // z = i, [1, 2, 1, 2] becomes [1, 2].
            const double b1 = -2 * u, b2 = u * u + v * v;
            CalcCoefficients next(d - 1, 0.0);
            next[0] = w[0];
            if (d - 1 > 1)
                next[1] = w[1] - b1 * w[0];
            for (int k = 2; k < d - 1; ++k)
                next[at(k)] = w[at(k)] - b1 * next[at(k - 1)] - b2 * next[at(k - 2)];
            w = next;
            pairs.append({std::fabs(u) <= tolerance ? 0.0 : u, v});
            d -= 2;
        }
    }
    // Real roots are grouped before any pair is appended, so comparing re alone is enough. The
    // first value of a group represents it.
    for (double r : reals) {
        bool grouped = false;
        for (tagROOT_INFO &record : roots) {
            if (std::fabs(record.re - r) < tolerance) {
                ++record.multiplicity;
                grouped = true;
            }
        }
        if (!grouped) {
            tagROOT_INFO record;
            record.re = r;
            record.multiplicity = 1;
            roots.append(record);
        }
    }
    // Pairs come out in reverse order of discovery, after all real roots.
    for (int k = pairs.count() - 1; k >= 0; --k) {
        const double u = pairs[at(k)].first, v = std::fabs(pairs[at(k)].second);
        bool grouped = false;
        for (tagROOT_INFO &record : roots) {
            // Comparing |im| matches both records of a pair, so their multiplicities stay equal.
            if (record.isComplex && std::fabs(record.re - u) < tolerance && std::fabs(std::fabs(record.im) - v) < tolerance) {
                ++record.multiplicity;
                grouped = true;
            }
        }
        if (!grouped) {
            tagROOT_INFO upper, lower;
            upper.re = lower.re = u;
            upper.im = v;
            lower.im = -v;
            upper.isComplex = lower.isComplex = 1;
            upper.multiplicity = lower.multiplicity = 1;
            roots.append(upper);
            roots.append(lower);
        }
    }
}

// Turns the roots into real factors: [2, 0, 8] gives [2] and [1, 0, 4]. The zero polynomial gives
// no factors.
void polyFactorize(const CalcCoefficients &given, CDSRArray<CalcCoefficients> &factors,
                   CDSRArray<unsigned long> &multiplicities, double tolerance)
{
    factors.clear();
    multiplicities.clear();
    const CalcCoefficients p = stripped(given);
    CDSRArray<tagROOT_INFO> roots;
    polyRoots(p, roots, tolerance);
    if (!p.empty() && p[0] != 1.0) {
        CalcCoefficients constant;
        constant.append(p[0]);
        factors.append(constant);
        multiplicities.append(1);
    }
    for (std::size_t k = 0; k < roots.size(); ++k) {
        const tagROOT_INFO &r = roots[k];
        CalcCoefficients f;
        f.append(1.0);
        if (r.isComplex) {
            f.append(-2 * r.re);
            f.append(r.re * r.re + r.im * r.im);
            // Relies on polyRoots placing the conjugate directly after its partner; one quadratic
            // covers both.
            ++k; // the conjugate
        } else {
            f.append(-r.re);
        }
        factors.append(f);
        multiplicities.append(static_cast<unsigned long>(r.multiplicity));
    }
}

// Multiplies the wanted sum by the denominator and equates coefficients, giving a linear system
// for the numerators. n must have a lower degree than d, because b holds only the powers below m.
// A constant denominator gives empty results.
void partialFractions(const CalcCoefficients &n, const CalcCoefficients &d, CDSRArray<CalcCoefficients> &numerators,
                      CDSRArray<CalcCoefficients> &denominators, CDSRArray<unsigned long> &powers)
{
    numerators.clear();
    denominators.clear();
    powers.clear();
    const CalcCoefficients den = stripped(d);
    const int m = den.count() - 1;
    if (m < 1)
        return;
    // Right side, aligned at the constant term: for 1 / (x^2 - 3x + 2), b = [0, 1].
    CalcRealVector b(m, 0.0);
    for (int i = 0; i < m; ++i) {
        const int source = i - (m - n.count());
        if (source >= 0 && source < n.count())
            b[at(i)] = n[at(source)];
    }
    CDSRArray<CalcCoefficients> factors;
    CDSRArray<unsigned long> mult;
    polyFactorize(den, factors, mult, CalcPolyNumerics::RootTolerance);

    // The columns of the unknowns, each aligned at the constant term.
    CDSRArray<CalcCoefficients> columns;
    struct Term
    {
        int factor;
        unsigned long power;
    };
    CDSRArray<Term> terms;
    for (int k = 0; k < factors.count(); ++k) {
        // A constant factor gets no term of its own but is still multiplied into each column
        // below, which keeps the leading coefficient of the denominator.
        if (factors[at(k)].size() < 2)
            continue;
        for (unsigned long j = 1; j <= mult[at(k)]; ++j) {
            CalcCoefficients t;
            t.append(1.0);
            for (int i = 0; i < factors.count(); ++i) {
                // t becomes the denominator divided by factor k to the power j: that factor is
                // taken mult - j times, the others in full.
                const unsigned long times = i == k ? mult[at(k)] - j : mult[at(i)];
                for (unsigned long r = 0; r < times; ++r) {
                    CalcCoefficients next;
                    polyProduct(t, factors[at(i)], next);
                    t = next;
                }
            }
            // A quadratic factor needs a numerator of degree 1; its x column goes first so that
            // the solution is read highest power first.
            if (factors[at(k)].size() > 2) {
                CalcCoefficients tx = t;
                tx.append(0.0);
                columns.append(tx);
            }
            columns.append(t);
            terms.append({k, j});
        }
    }
    // A linear term adds one unknown and a quadratic term two, so the count equals the degree m
    // and the matrix is square, as slaeLU requires.
    const int unknowns = columns.count();
    CalcRealMatrix a(m, unknowns, 0.0);
    for (int c = 0; c < unknowns; ++c) {
        const CalcCoefficients &col = columns[at(c)];
        for (int i = 0; i < m; ++i) {
            const int source = i - (m - col.count());
            if (source >= 0 && source < col.count())
                a[at(i * unknowns + c)] = col[at(source)];
        }
    }
    CalcRealVector x;
    // In the example the columns [1, -1] and [1, -2] give x = [1, -1], that is 1 / (x - 2) - 1 /
    // (x - 1).
    slaeLU(a, b, x);
    int next = 0;
    // Terms are visited in the order their columns were added; next must advance by the same one
    // or two entries.
    for (const Term &t : terms) {
        const CalcCoefficients &f = factors[at(t.factor)];
        CalcCoefficients num;
        num.append(x[at(next++)]);
        if (f.size() > 2)
            num.append(x[at(next++)]);
        numerators.append(num);
        denominators.append(f);
        powers.append(t.power);
    }
}

// Quotient rule, (n'd - d'n) / d^2, then reduced by the gcd. For [1] / [1, 0] the result is [-1] /
// [1, 0, 0].
void rationalDerivative(const CalcCoefficients &n, const CalcCoefficients &d, CalcCoefficients &n2,
                        CalcCoefficients &d2)
{
    CalcCoefficients dn, dd, left, right, u, v, g, rest;
    polyDerivative(n, 1, dn);
    polyDerivative(d, 1, dd);
    polyProduct(dn, d, left);
    polyProduct(dd, n, right);
    for (double &x : right)
        x = -x;
    polySum(left, right, u);
    // A constant function (x / x): its derivative is the zero polynomial,
    // not a division by the greatest common divisor of 0 and d^2.
    if (std::all_of(u.begin(), u.end(), [](double c) { return c == 0.0; })) {
        n2 = CalcCoefficients(1, 0.0);
        d2 = CalcCoefficients(1, 1.0);
        return;
    }
    polyProduct(d, d, v);
    // polySum has removed negligible leading terms from u, which keeps them from acting as a
    // divisor's leading coefficient in the gcd.
    polyGcd(u, v, g);
    // The remainders are discarded, since g divides u and v up to rounding.
    polyDivide(u, g, n2, rest);
    polyDivide(v, g, d2, rest);
}
