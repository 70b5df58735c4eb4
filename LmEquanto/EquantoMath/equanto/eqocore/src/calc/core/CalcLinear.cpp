// Linear systems, determinant, inverse and eigenvalues on dense real
// matrices. The direct methods work on copies of the matrix and the
// right-hand side; pivoting exchanges entries of the row and column order
// vectors instead of moving cells.

#include "CalcLinear.h"

#include "CalcError.h"
#include "CalcLimits.h"
#include "CalcPolyNumerics.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace CalcLinearMessage;

namespace {

// The threshold is absolute, so it is meaningful for a matrix whose largest cell is near 1, which
// slaeSolve, determinant and invertMatrix arrange by scaling first.
bool tiny(double v)
{
    return std::fabs(v) < CalcLinear::Tolerance;
}

// Not the exact opposite of tiny: a value equal to the tolerance, or a NaN, is neither.
bool significant(double v)
{
    return std::fabs(v) > CalcLinear::Tolerance;
}

// Lets the eliminations skip a division that would hardly change the row.
bool nearOne(double v)
{
    return std::fabs(v - 1.0) <= CalcLinear::Tolerance;
}

// The exponent of the power of two that brings the largest cell of the
// matrix into [0.5, 1). The methods' zero tests are made on the matrix
// scaled by it (exactly, a power of two): they are relative to the size of
// the matrix, so 1e-7 times the identity is no more singular than the
// identity.
int scaleExponent(const std::vector<double> &cells)
{
    double largest = 0.0;
    for (double v : cells)
        largest = std::fmax(largest, std::fabs(v));
    int e = 0;
    // A largest cell of 6 is 0.75 * 2^3 and gives 3. A zero, empty or infinite matrix keeps
    // exponent 0 and is left unscaled.
    if (largest > 0.0 && std::isfinite(largest))
        std::frexp(largest, &e);
    return e;
}

// Takes its argument by value, so the caller's cells stay as they are and the scaled copy is
// returned.
template <typename Cells>
Cells scaledBy(Cells cells, int e)
{
    for (double &v : cells)
        v = std::ldexp(v, -e);
    return cells;
}

// Cell (i, j) of a square work matrix of size n.
struct Square
{
    // Refers to the matrix and does not own it: writes go straight to its cells, and the matrix
    // must outlive this view. The row stride is n, so the matrix has to be exactly n wide.
    CalcRealMatrix &m;
    long n;
    double &operator()(long i, long j) { return m[static_cast<std::size_t>(i * n + j)]; }
};

struct ConstSquare
{
    const CalcRealMatrix &m;
    long n;
    double operator()(long i, long j) const { return m[static_cast<std::size_t>(i * n + j)]; }
};

// A matrix larger than the dense methods take is refused before any work.
void checkSize(const CalcRealMatrix &a, std::int32_t limit = CalcLimits::MaxDenseSize)
{
    if (a.rowCount() > limit || a.columnCount() > limit)
        calcRaise(CalcMessage::OutOfRange);
}

// Run before any work by the methods that solve a system; their loops take the size from the rows
// of a alone and rely on b having as many entries.
void checkSystem(const CalcRealMatrix &a, const CalcRealVector &b)
{
    checkSize(a);
    if (a.rowCount() != a.columnCount())
        calcRaise(NotSquare);
    if (b.count() != a.rowCount())
        calcRaise(SizeMismatch);
}

// Entry k of an order vector is the stored row or column that stands at logical position k. At the
// start both numbers agree.
CalcOrder identityOrder(int n)
{
    CalcOrder order(n);
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    return order;
}

std::size_t at(long i)
{
    return static_cast<std::size_t>(i);
}

// The largest cell of the logical block (k.., k..), the first in row-major
// order winning ties; false when it is not significant.
bool findPivot(int k, const CalcRealMatrix &w, const CalcOrder &rows, const CalcOrder &cols, int *bestRow,
               int *bestCol)
{
    const int n = w.rowCount();
    const ConstSquare W{w, n};
    double best = std::fabs(W(rows[at(k)], cols[at(k)]));
    *bestRow = k;
    *bestCol = k;
    for (int i = k; i < n; ++i) {
        for (int j = k; j < n; ++j) {
            const double v = std::fabs(W(rows[at(i)], cols[at(j)]));
            // The strict comparison keeps the first of several equal cells, so the pivot choice is
            // repeatable.
            if (v > best) {
                best = v;
                *bestRow = i;
                *bestCol = j;
            }
        }
    }
    return significant(best);
}

// Step k of the elimination with normalised rows: every row from k on whose
// cell in column k is significant and not one is divided by it (the
// right-hand side c too, when given; the divisors multiply *d, when given),
// then rows below k subtract row k.
void normaliseAndEliminate(int k, CalcRealMatrix &w, CalcRealVector *c, double *d, const CalcOrder &R,
                           const CalcOrder &C)
{
    const int n = w.rowCount();
    Square W{w, n};
    for (int i = k; i < n; ++i) {
        const double g = W(R[at(i)], C[at(k)]);
        // Insignificant cells are left out here and in the subtraction below, so they count as
        // zero without being cleared.
        if (!significant(g) || nearOne(g))
            continue;
        if (c)
            (*c)[at(R[at(i)])] /= g;
        if (d)
            *d *= g;
        // Starts right of column k: cells to the left belong to finished steps, and column k
        // itself is set to exactly 1 afterwards, free of rounding.
        for (int j = k + 1; j < n; ++j)
            W(R[at(i)], C[at(j)]) /= g;
        W(R[at(i)], C[at(k)]) = 1.0;
    }
    for (int i = k + 1; i < n; ++i) {
        if (!significant(W(R[at(i)], C[at(k)])))
            continue;
        if (c)
            (*c)[at(R[at(i)])] -= (*c)[at(R[at(k)])];
        // Both rows now hold about 1 in column k, so a plain subtraction clears it without a
        // factor. Rows (2, 4) and (3, 9) become (1, 2) and (1, 3), then the second becomes (0, 1);
        // the divisors 2 and 3 give the determinant 6.
        for (int j = k + 1; j < n; ++j)
            W(R[at(i)], C[at(j)]) -= W(R[at(k)], C[at(j)]);
        W(R[at(i)], C[at(k)]) = 0.0;
    }
}

// Forward elimination shared by Gauss and Jordan-Gauss: afterwards the
// logical matrix is upper triangular with (nearly) unit diagonal.
void forwardNormalised(CalcRealMatrix &w, CalcRealVector &c, CalcOrder &R, CalcOrder &C)
{
    const int n = w.rowCount();
    Square W{w, n};
    for (int k = 0; k < n; ++k) {
        // Cells are searched for a pivot only when the current diagonal is too small to divide by.
        // When the rest of the matrix has no significant cell either, choosePivot ends the
        // solution with its Singular error.
        if (tiny(W(R[at(k)], C[at(k)])))
            choosePivot(k, w, R, C);
        normaliseAndEliminate(k, w, &c, nullptr, R, C);
    }
}

// The diagonal check and back substitution of the orthogonal methods.
void backSubstitute(CalcRealMatrix &w, const CalcRealVector &c, CalcRealVector &x)
{
    const int n = w.rowCount();
    Square W{w, n};
    // The whole diagonal is checked before the first division. Rows and columns are used in stored
    // order, because the rotation and reflection methods never exchange them.
    for (int i = 0; i < n; ++i) {
        if (tiny(W(i, i)))
            calcRaise(MethodFailed);
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = c[at(i)];
        for (int j = i + 1; j < n; ++j)
            s -= x[at(j)] * W(i, j);
        x[at(i)] = s / W(i, i);
    }
}

// Pivot choice and row dominance of the iterative methods.
void iterationOrder(const CalcRealMatrix &a, CalcOrder &R, CalcOrder &C)
{
    const int n = a.rowCount();
    const ConstSquare A{a, n};
    for (int k = 0; k < n; ++k) {
        // Only the order vectors change; the cells of a are never eliminated. The chosen pivot is
        // significant, so the iterations can divide by each diagonal cell.
        choosePivot(k, a, R, C);
        const double diagonal = std::fabs(A(R[at(k)], C[at(k)]));
        for (int j = 0; j < n; ++j) {
            // Later columns cannot hold a larger cell than the pivot, so this test decides about
            // the columns fixed in earlier steps. It compares single cells and not their sum, so
            // passing it does not prove convergence, and the iterations still need their limit.
            if (j != k && std::fabs(A(R[at(k)], C[at(j)])) > diagonal)
                calcRaise(IterationFailed);
        }
    }
}

// Simple (Jacobi) or Seidel iterations from the guess of all ones.
void iterate(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x, double tolerance, bool seidel)
{
    checkSystem(a, b);
    const int n = a.rowCount();
    const ConstSquare A{a, n};
    CalcOrder R = identityOrder(n), C = identityOrder(n);
    iterationOrder(a, R, C);
    x.resize(n);
    CalcRealVector y(n, 1.0);
    int count = 0;
    for (;;) {
        for (int l = 0; l < n; ++l) {
            // s becomes the residual of equation l, left side minus right side. For 2x = 4 and the
            // guess 1 it is -2, and the new value is 1 + 2 / 2 = 2.
            double s = -b[at(R[at(l)])];
            for (int j = 0; j < n; ++j) {
                // Seidel takes the unknowns already renewed in this sweep from x; the simple
                // method reads the previous sweep throughout. The unknown l itself comes from y in
                // both.
                const double v = seidel && j < l ? x[at(C[at(j)])] : y[at(C[at(j)])];
                s += A(R[at(l)], C[at(j)]) * v;
            }
            x[at(C[at(l)])] = y[at(C[at(l)])] - s / A(R[at(l)], C[at(l)]);
        }
        ++count;
        bool converged = true;
        for (int j = 0; j < n; ++j) {
            // The separate NaN test is needed because a comparison with NaN is false and would
            // pass for convergence.
            if (std::fabs(x[at(C[at(j)])] - y[at(C[at(j)])]) > tolerance || std::isnan(x[at(C[at(j)])])) {
                converged = false;
                break;
            }
        }
        if (!converged)
            y = x;
        // Tested before the return, so a sweep beyond the limit raises the error even if it has
        // just converged.
        if (count > CalcLinear::IterationLimit)
            calcRaise(IterationLimit);
        if (converged)
            return;
    }
}

} // namespace

// Brings the largest remaining cell to logical position (k, k) by exchanging order entries,
// whereas determinant searches by itself because it has to count the exchanges. Positions before k
// keep their rows and columns.
void choosePivot(int k, const CalcRealMatrix &w, CalcOrder &rows, CalcOrder &cols)
{
    int r = k, c = k;
    if (!findPivot(k, w, rows, cols, &r, &c))
        calcRaise(Singular);
    std::swap(rows[at(k)], rows[at(r)]);
    std::swap(cols[at(k)], cols[at(c)]);
}

namespace {

// The work copies of Gauss and Jordan-Gauss after their forward
// elimination.
struct Elimination
{
    // The constructor does all the forward work, so a finished object holds a triangular system.
    // The sizes are checked before anything is copied or x is resized.
    Elimination(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x)
        : n(a.rowCount())
    {
        checkSystem(a, b);
        w = a;
        c = b;
        R = identityOrder(n);
        C = identityOrder(n);
        x.resize(n);
        forwardNormalised(w, c, R, C);
    }
    int n;
    CalcRealMatrix w;
    CalcRealVector c;
    CalcOrder R, C;
};

} // namespace

void slaeGauss(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x)
{
    Elimination e(a, b, x);
    const int n = e.n;
    CalcRealVector &c = e.c;
    const CalcOrder &R = e.R, &C = e.C;
    Square W{e.w, n};
    for (int i = n - 1; i >= 0; --i) {
        double s = c[at(R[at(i)])];
        for (int j = i + 1; j < n; ++j)
            s -= W(R[at(i)], C[at(j)]) * x[at(C[at(j)])];
        // No division is needed, since the elimination left the diagonal at 1 within the
        // tolerance. Storing at C undoes the column exchanges, so x comes out in the caller's
        // order of unknowns.
        x[at(C[at(i)])] = s;
    }
}

void slaeJordanGauss(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x)
{
    Elimination e(a, b, x);
    const int n = e.n;
    // The closing steps read logical row 0, which an empty system does not have.
    if (n == 0)
        return;
    CalcRealVector &c = e.c;
    const CalcOrder &R = e.R, &C = e.C;
    Square W{e.w, n};
    // Columns are cleared from the last to the second. Row i then has nothing left but its 1 in
    // column i, so subtracting it from a row above changes only that column and the right-hand
    // side.
    for (int i = n - 1; i >= 1; --i) {
        // Within this loop e is a row number and hides the elimination object; c, R and C were
        // bound to its members before.
        for (int e = 0; e <= i; ++e) {
            const double g = W(R[at(e)], C[at(i)]);
            if (!significant(g) || nearOne(g))
                continue;
            c[at(R[at(e)])] /= g;
            // Cells left of the diagonal are already zero, and columns right of i were cleared in
            // earlier rounds, so only this stretch needs the division.
            for (int j = e; j < i; ++j)
                W(R[at(e)], C[at(j)]) /= g;
            W(R[at(e)], C[at(i)]) = 1.0;
        }
        for (int j = 0; j < i; ++j) {
            if (!significant(W(R[at(j)], C[at(i)])))
                continue;
            c[at(R[at(j)])] -= c[at(R[at(i)])];
            W(R[at(j)], C[at(i)]) = 0.0;
        }
    }
    // The loop above stops at column 1, so the first row still has its own diagonal cell to be
    // divided by.
    c[at(R[0])] /= W(R[0], C[0]);
    W(R[0], C[0]) = 1.0;
    for (int j = 0; j < n; ++j)
        x[at(C[at(j)])] = c[at(R[at(j)])];
}

void slaeLU(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x)
{
    checkSystem(a, b);
    const int n = a.rowCount();
    CalcRealMatrix w = a;
    Square W{w, n};
    // Crout: L with its diagonal in the lower triangle, U with a unit
    // diagonal (not stored) in the upper one.
    for (int k = 0; k < n; ++k) {
        // Column k of L must be finished before row k of U, which divides by its diagonal. For
        // rows (2, 4) and (3, 9) L gets 2 and 3, U gets 4 / 2 = 2, and the last diagonal cell is 9
        // - 3 * 2 = 3.
        for (int j = k; j < n; ++j) {
            double s = W(j, k);
            for (int m = 0; m < k; ++m)
                s -= W(j, m) * W(m, k);
            W(j, k) = s;
        }
        // This method exchanges no rows, so the rows (0, 1) and (1, 0) end here although that
        // matrix has an inverse.
        if (tiny(W(k, k)))
            calcRaise(LUFailed);
        for (int i = k + 1; i < n; ++i) {
            double s = W(k, i);
            for (int m = 0; m < k; ++m)
                s -= W(k, m) * W(m, i);
            W(k, i) = s / W(k, k);
        }
    }
    x.resize(n);
    // First L y = b is solved downwards with y stored in x, then U x = y upwards in the same
    // vector.
    for (int i = 0; i < n; ++i) {
        double s = b[at(i)];
        for (int j = 0; j < i; ++j)
            s -= W(i, j) * x[at(j)];
        x[at(i)] = s / W(i, i);
    }
    // The last unknown is final already, because U has a unit diagonal that needs no division.
    for (int i = n - 2; i >= 0; --i) {
        double s = 0.0;
        for (int j = i + 1; j < n; ++j)
            s += W(i, j) * x[at(j)];
        x[at(i)] -= s;
    }
}

void slaeReflection(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x)
{
    checkSystem(a, b);
    const int n = a.rowCount();
    CalcRealMatrix w = a;
    CalcRealVector c = b;
    CalcRealVector v(n, 0.0);
    CalcRealVector u(n, 0.0);
    x.resize(n);
    Square W{w, n};
    // Each round reflects column k onto its diagonal cell. The last column has nothing below its
    // diagonal, and backSubstitute checks that cell.
    for (int k = 0; k + 1 < n; ++k) {
        double s = 0.0;
        for (int i = k; i < n; ++i)
            s += W(i, k) * W(i, k);
        s = std::sqrt(s);
        if (tiny(s))
            calcRaise(MethodFailed);
        const double p = W(k, k);
        // The sign opposite to p keeps p - alpha from cancelling. For the column (3, 4) the length
        // is 5, alpha is -5 and u is (8, 4).
        const double alpha = p > 0 ? -s : s;
        u[at(k)] = p - alpha;
        for (int i = k + 1; i < n; ++i)
            u[at(i)] = W(i, k);
        // Equals 2 / (u * u), the factor of a reflection. With the column (3, 4) it is 1 / 40, the
        // product t is 40, and the column becomes (3 - 8, 4 - 4) = (-5, 0).
        const double beta = 1.0 / (alpha * alpha - p * alpha);
        for (int j = k; j < n; ++j) {
            double t = 0.0;
            for (int i = k; i < n; ++i)
                t += u[at(i)] * W(i, j);
            v[at(j)] = beta * t;
        }
        for (int i = k; i < n; ++i) {
            for (int j = k; j < n; ++j)
                W(i, j) -= u[at(i)] * v[at(j)];
        }
        // The right-hand side goes through the same reflection, otherwise the solution would
        // change.
        double t = 0.0;
        for (int i = k; i < n; ++i)
            t += c[at(i)] * u[at(i)];
        for (int i = k; i < n; ++i)
            c[at(i)] -= beta * t * u[at(i)];
    }
    backSubstitute(w, c, x);
}

void slaeRotation(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x)
{
    checkSystem(a, b);
    const int n = a.rowCount();
    CalcRealMatrix w = a;
    CalcRealVector c = b;
    x.resize(n);
    Square W{w, n};
    for (int k = 0; k + 1 < n; ++k) {
        for (int i = k + 1; i < n; ++i) {
            // Read anew for each i, because every rotation changes row k.
            const double p = W(k, k);
            const double q = W(i, k);
            double cs = 1.0, sn = 0.0;
            // For p = 3 and q = 4 this gives r = 5, cs = 0.6 and sn = -0.8, so the upper cell
            // becomes 5 and the lower one 0. With an insignificant q the rotation stays the
            // identity.
            if (significant(p) && significant(q)) {
                const double r = std::sqrt(p * p + q * q);
                cs = p / r;
                sn = -q / r;
            } else if (!significant(p) && significant(q)) {
                // A quarter turn: row i moves up to row k, and the old row k goes down with its
                // sign changed. This does the work of a row exchange.
                cs = 0.0;
                sn = -1.0;
            }
            for (int j = k; j < n; ++j) {
                // Both old values are saved first, since each of the two new ones needs them.
                const double top = W(k, j), bottom = W(i, j);
                W(k, j) = cs * top - sn * bottom;
                W(i, j) = sn * top + cs * bottom;
            }
            const double top = c[at(k)], bottom = c[at(i)];
            c[at(k)] = cs * top - sn * bottom;
            c[at(i)] = sn * top + cs * bottom;
        }
    }
    backSubstitute(w, c, x);
}

// Each sweep corrects only the unknowns with the largest residuals, perSweep of them, instead of
// all.
void slaeRelaxation(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x, int perSweep,
                    double tolerance)
{
    checkSystem(a, b);
    const int n = a.rowCount();
    const ConstSquare A{a, n};
    CalcOrder R = identityOrder(n), C = identityOrder(n);
    iterationOrder(a, R, C);
    const int m = std::max(1, std::min(perSweep, n));
    // S holds the logical positions to correct in this sweep and T the others. Together they
    // always contain each position once, because entries are only exchanged between them.
    CalcOrder S(m), T(n - m);
    for (int i = 0; i < m; ++i)
        S[at(i)] = i;
    for (int i = m; i < n; ++i)
        T[at(i - m)] = i;
    CalcRealVector r(n, 1.0);
    x.resize(n, 0.0);
    int count = 0;
    for (;;) {
        for (int i = 0; i < n; ++i) {
            double s = -b[at(R[at(i)])];
            for (int j = 0; j < n; ++j)
                s += A(R[at(i)], C[at(j)]) * x[at(C[at(j)])];
            // Residuals are stored by the number of the unknown, like x, and not by the row they
            // come from.
            r[at(C[at(i)])] = s;
        }
        for (int p = 0; p < S.count(); ++p) {
            for (int q = 0; q < T.count(); ++q) {
                // After this pass S holds the positions with the largest residuals: each entry of
                // S is exchanged for any larger one met in T.
                if (std::fabs(r[at(C[at(T[at(q)])])]) > std::fabs(r[at(C[at(S[at(p)])])]))
                    std::swap(S[at(p)], T[at(q)]);
            }
        }
        for (long e : S)
            x[at(C[at(e)])] -= r[at(C[at(e)])] / A(R[at(e)], C[at(e)]);
        ++count;
        bool converged = true;
        for (int i = 0; i < n; ++i) {
            // The step of every unknown is tested, including those not corrected in this sweep. It
            // uses the residuals taken before the correction.
            const double step = r[at(C[at(i)])] / A(R[at(i)], C[at(i)]);
            // Written as a negation so that a NaN step counts as not converged.
            if (!(std::fabs(step) <= tolerance)) {
                converged = false;
                break;
            }
        }
        if (count > CalcLinear::IterationLimit)
            calcRaise(IterationLimit);
        if (converged)
            return;
    }
}

void slaeSimpleIterations(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x, double tolerance)
{
    iterate(a, b, x, tolerance, false);
}

void slaeZeidel(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x, double tolerance)
{
    iterate(a, b, x, tolerance, true);
}

QString unknownMethodMessage(const QString &name)
{
    return QStringLiteral("Unknown method '%1' of a linear system: use Rotation (the default), Gauss, JordanGauss, "
                          "LU, Reflection, Relaxation, SimpleIterations or ZeidelIterations")
        .arg(name);
}

// Entry point that picks the method by name. Names are compared with their case, an empty name
// means Rotation, and an unknown one raises an error that lists the choices.
void slaeSolve(const CalcRealMatrix &unscaledA, const CalcRealVector &unscaledB, CalcRealVector &x,
               const QString &name)
{
    // A and b scaled alike keep the solution.
    const int e = scaleExponent(unscaledA);
    const CalcRealMatrix a = scaledBy(unscaledA, e);
    const CalcRealVector b = scaledBy(unscaledB, e);
    if (name.isEmpty() || name == QLatin1String("Rotation"))
        slaeRotation(a, b, x);
    else if (name == QLatin1String("Gauss"))
        slaeGauss(a, b, x);
    else if (name == QLatin1String("JordanGauss") || name == QLatin1String("Jordan-Gauss"))
        slaeJordanGauss(a, b, x);
    else if (name == QLatin1String("LU"))
        slaeLU(a, b, x);
    else if (name == QLatin1String("Reflection"))
        slaeReflection(a, b, x);
    else if (name == QLatin1String("Relaxation"))
        slaeRelaxation(a, b, x, 1, CalcLinear::IterationTolerance);
    else if (name == QLatin1String("SimpleIterations") || name == QLatin1String("Simple Iterations"))
        slaeSimpleIterations(a, b, x, CalcLinear::IterationTolerance);
    else if (name == QLatin1String("ZeidelIterations") || name == QLatin1String("Zeidel Iterations")
             || name == QLatin1String("Zeidel"))
        slaeZeidel(a, b, x, CalcLinear::IterationTolerance);
    else
        throw CalcError(unknownMethodMessage(name));
}

double determinant(const CalcRealMatrix &a)
{
    checkSize(a);
    if (a.rowCount() != a.columnCount())
        calcRaise(SizeMismatch);
    const int n = a.rowCount();
    // det(A) = det(A / 2^e) 2^(e n).
    const int e = scaleExponent(a);
    CalcRealMatrix w = scaledBy(a, e);
    Square W{w, n};
    CalcOrder R = identityOrder(n), C = identityOrder(n);
    // Collects the divisors of the rows and a sign change for each exchange. An empty matrix keeps
    // the value 1.
    double d = 1.0;
    for (int k = 0; k < n; ++k) {
        if (tiny(W(R[at(k)], C[at(k)]))) {
            int r = k, c = k;
            // No significant pivot left: the matrix is singular.
            if (!findPivot(k, w, R, C, &r, &c))
                return 0.0;
            if (r != k) {
                std::swap(R[at(k)], R[at(r)]);
                d = -d;
            }
            if (c != k) {
                std::swap(C[at(k)], C[at(c)]);
                d = -d;
            }
        }
        // No right-hand side is passed here; the row divisors go into d instead.
        normaliseAndEliminate(k, w, nullptr, &d, R, C);
    }
    // For a diagonal matrix of two 4s the exponent is 3, the scaled cells are 0.5, d is 0.25, and
    // 0.25 * 2^6 gives 16.
    return std::ldexp(d, e * n);
}

// The caller must give b the size of a beforehand; its old contents are overwritten. After a
// MethodFailed error b holds a half-finished result.
void invertMatrix(const CalcRealMatrix &a, CalcRealMatrix &b)
{
    checkSize(a);
    if (a.rowCount() != a.columnCount() || b.rowCount() != b.columnCount())
        calcRaise(NotSquare);
    if (a.rowCount() != b.rowCount())
        calcRaise(SizeMismatch);
    const int n = a.rowCount();
    // inverse(A) = inverse(A / 2^e) / 2^e.
    const int e = scaleExponent(a);
    // The last reading of a: everything after works on the copy, so a and b may be the same
    // matrix.
    CalcRealMatrix w = scaledBy(a, e);
    Square W{w, n};
    Square B{b, n};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            B(i, j) = i == j ? 1.0 : 0.0;
    }
    // Gauss-Jordan with the largest cell of each column as its pivot.
    for (int k = 0; k < n; ++k) {
        int p = k;
        for (int i = k + 1; i < n; ++i) {
            if (std::fabs(W(i, k)) > std::fabs(W(p, k)))
                p = i;
        }
        if (!significant(W(p, k)))
            calcRaise(MethodFailed);
        if (p != k) {
            // Rows are really moved here, in both matrices alike, so the result needs no
            // reordering at the end.
            for (int j = 0; j < n; ++j) {
                std::swap(W(k, j), W(p, j));
                std::swap(B(k, j), B(p, j));
            }
        }
        // Kept in a variable because the loop turns W(k, k) itself into 1 while later cells still
        // need the divisor.
        const double g = W(k, k);
        for (int j = 0; j < n; ++j) {
            W(k, j) /= g;
            B(k, j) /= g;
        }
        // Rows above the pivot are cleared too, so W ends as the identity and B as the inverse
        // without a back substitution.
        for (int i = 0; i < n; ++i) {
            const double f = W(i, k);
            if (i == k || f == 0.0)
                continue;
            for (int j = 0; j < n; ++j) {
                W(i, j) -= f * W(k, j);
                B(i, j) -= f * B(k, j);
            }
        }
    }
    for (double &v : b)
        v = std::ldexp(v, -e);
}

namespace {

void appendPolynomialRoots(const CDSRArray<double> &p, CDSRArray<tagROOT_INFO> &roots, double tolerance)
{
    // A list of its own keeps the roots already gathered from another block, whatever polyRoots
    // does with its output list.
    CDSRArray<tagROOT_INFO> found;
    polyRoots(p, found, tolerance);
    for (const tagROOT_INFO &r : found)
        roots.append(r);
}

} // namespace

void matrixEigenvalues(const CalcRealMatrix &a, CDSRArray<tagROOT_INFO> &roots, double tolerance)
{
    roots.clear();
    checkSize(a, CalcLimits::MaxEigenSize);
    if (a.rowCount() != a.columnCount())
        calcRaise(NotSquare);
    const int n = a.rowCount();
    if (n == 0)
        return;
    CalcRealMatrix q = a;
    Square Q{q, n};
    // Similarity steps keep the eigenvalues and turn column m into zeros with a 1 in row m + 1. In
    // the end the last column holds the coefficients of the characteristic polynomial.
    for (int m = 0; m + 1 < n; ++m) {
        if (tiny(Q(m + 1, m))) {
            int r = -1;
            for (int i = m + 2; i < n; ++i) {
                if (!tiny(Q(i, m))) {
                    r = i;
                    break;
                }
            }
            if (r < 0) {
                // The matrix splits: a leading block in Frobenius form and
                // the trailing block below and right of it.
                CDSRArray<double> leading;
                leading.append(1.0);
                // Coefficients go from the highest power down, so column m is read from its
                // diagonal cell upwards.
                for (int i = m; i >= 0; --i)
                    leading.append(-Q(i, m));
                appendPolynomialRoots(leading, roots, tolerance);
                const int rest = n - m - 1;
                if (rest == 1) {
                    tagROOT_INFO single;
                    single.re = Q(n - 1, n - 1);
                    single.multiplicity = 1;
                    roots.append(single);
                } else {
                    CalcRealMatrix block(rest, rest);
                    Square Bk{block, rest};
                    for (int i = 0; i < rest; ++i) {
                        for (int j = 0; j < rest; ++j)
                            Bk(i, j) = Q(m + 1 + i, m + 1 + j);
                    }
                    // The recursive call clears the list it is given, so it must not receive
                    // roots, which already holds the leading block's values.
                    CDSRArray<tagROOT_INFO> more;
                    matrixEigenvalues(block, more, tolerance);
                    for (const tagROOT_INFO &x : more)
                        roots.append(x);
                }
                return;
            }
            // Rows and columns are exchanged in the same pair, since a row exchange alone would
            // change the eigenvalues. Both numbers lie beyond m, so finished columns are not
            // disturbed.
            for (int j = 0; j < n; ++j)
                std::swap(Q(m + 1, j), Q(r, j));
            for (int i = 0; i < n; ++i)
                std::swap(Q(i, m + 1), Q(i, r));
        }
        // Q := M^-1 Q M, M the identity with column m + 1 replaced by
        // column m of Q.
        const double p = Q(m + 1, m);
        // The row operations below destroy column m, but the multiplication by M still needs its
        // old values.
        CalcRealVector old(n);
        for (int i = 0; i < n; ++i)
            old[at(i)] = Q(i, m);
        for (int j = 0; j < n; ++j)
            Q(m + 1, j) /= p;
        for (int i = 0; i < n; ++i) {
            if (i == m + 1)
                continue;
            const double f = old[at(i)];
            if (f == 0.0)
                continue;
            for (int j = 0; j < n; ++j)
                Q(i, j) -= f * Q(m + 1, j);
        }
        // Each sum reads column m + 1, so the new column is computed completely before it is
        // written back.
        CalcRealVector column(n, 0.0);
        for (int i = 0; i < n; ++i) {
            double s = 0.0;
            for (int j = 0; j < n; ++j)
                s += Q(i, j) * old[at(j)];
            column[at(i)] = s;
        }
        for (int i = 0; i < n; ++i) {
            Q(i, m + 1) = column[at(i)];
            Q(i, m) = i == m + 1 ? 1.0 : 0.0;
        }
    }
    CDSRArray<double> characteristic;
    characteristic.append(1.0);
    // For rows (1, 2) and (3, 4) the last column ends as (2, 5), which gives the coefficients 1,
    // -5, -2.
    for (int i = n - 1; i >= 0; --i)
        characteristic.append(-Q(i, n - 1));
    appendPolynomialRoots(characteristic, roots, tolerance);
}
