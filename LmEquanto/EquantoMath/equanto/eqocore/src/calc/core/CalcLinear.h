#ifndef CALCLINEAR_H
#define CALCLINEAR_H

// Dense real linear algebra of the engine: systems of linear equations by the
// direct and iterative methods of "lsolve", the full pivot choice they share,
// the determinant, the inverse and the eigenvalues of a square matrix.
// Matrices are row-major CDSRMMatrix<double>; failures raise CalcError with
// the method's message.

#include "CalcContainers.h"
#include "EquantoGlobal.h"

#include <QtCore/QString>

namespace CalcLinearMessage {
constexpr const char NotSquare[] = "The matrix is not square";
constexpr const char SizeMismatch[] = "Internal problem - sizes of the source and destination matrix are not equal";
constexpr const char Singular[] = "Matrix is singular";
constexpr const char MethodFailed[] = "SLAE cannot be solved by this method or matrix is singular";
constexpr const char LUFailed[] = "SLAE cannot be solved by LU method or matrix is singular";
constexpr const char IterationFailed[] = "SLAE cannot be solved by iteration method or matrix is singular";
constexpr const char IterationLimit[] = "Iteration counter limit exceeded";
} // namespace CalcLinearMessage

namespace CalcLinear {
// Tolerance of every zero and equals-one test of the direct methods.
constexpr double Tolerance = 2.220446049250313e-13;
// Stopping tolerance and sweep limit of the iterative methods.
constexpr double IterationTolerance = 0.0001;
constexpr int IterationLimit = 1024;
} // namespace CalcLinear

typedef CDSRMMatrix<double> CalcRealMatrix;
typedef CDSRMVector<double> CalcRealVector;
typedef CDSRMVector<long> CalcOrder;

// Full pivot choice at step k: the first largest |W[R[i]][C[j]]| for
// i, j >= k is brought to (k, k) by exchanging entries of R and C; nothing
// significant left raises "Matrix is singular".
EQUANTO_EXPORT void choosePivot(int k, const CalcRealMatrix &w, CalcOrder &rows, CalcOrder &cols);

// The solvers: A square, b of A's size, x resized to it and filled.
EQUANTO_EXPORT void slaeGauss(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x);
EQUANTO_EXPORT void slaeJordanGauss(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x);
EQUANTO_EXPORT void slaeLU(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x);
EQUANTO_EXPORT void slaeReflection(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x);
EQUANTO_EXPORT void slaeRotation(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x);
EQUANTO_EXPORT void slaeRelaxation(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x, int perSweep,
                                   double tolerance);
EQUANTO_EXPORT void slaeSimpleIterations(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x,
                                         double tolerance);
EQUANTO_EXPORT void slaeZeidel(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x, double tolerance);

// Runs the solver the name selects (exact, case-sensitive); the empty name
// is the rotation method. An unknown name raises a message that lists the
// method names.
EQUANTO_EXPORT void slaeSolve(const CalcRealMatrix &a, const CalcRealVector &b, CalcRealVector &x,
                              const QString &name);
// The message of an unknown method name.
EQUANTO_EXPORT QString unknownMethodMessage(const QString &name);

// The determinant by row normalisation with full pivoting at tiny pivots; a
// singular matrix gives 0. A matrix that is not square raises the size
// message.
EQUANTO_EXPORT double determinant(const CalcRealMatrix &a);
// B := the inverse of A by Gauss-Jordan elimination with row exchanges;
// a singular A raises "SLAE cannot be solved by this method or matrix is
// singular".
EQUANTO_EXPORT void invertMatrix(const CalcRealMatrix &a, CalcRealMatrix &b);
// The eigenvalues of a square matrix by Danilevsky's reduction to Frobenius
// form and the roots of its characteristic polynomial.
EQUANTO_EXPORT void matrixEigenvalues(const CalcRealMatrix &a, CDSRArray<tagROOT_INFO> &roots, double tolerance);

#endif // CALCLINEAR_H
