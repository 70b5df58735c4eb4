#ifndef CALCLIMITS_H
#define CALCLIMITS_H

// Bounds that the engine checks before it allocates: a request past one of
// them is refused with "Result of the operation is out of range" (degrees of
// polynomials with their own message).

#include <cstdint>

namespace CalcLimits {
// Largest bound of a prime list and widest range of primesBetween.
constexpr std::uint32_t PrimeBound = 1u << 20;
// Largest number of cells of a vector or matrix value.
constexpr std::int64_t MaxVectorCells = 1 << 20;
// Most multiply-adds of one matrix product, and of all the products of one
// matrix power (rows x columns x inner size each).
constexpr std::int64_t MaxMatrixProductWork = std::int64_t(1) << 24;
constexpr std::int64_t MaxMatrixPowerWork = std::int64_t(1) << 26;
// Largest n of the dense n x n methods (linear systems, determinant,
// inverse), whose work grows as n^3, and of the eigenvalues, whose
// characteristic polynomial has degree n.
constexpr std::int32_t MaxDenseSize = 512;
constexpr std::int32_t MaxEigenSize = 200;
// Largest degree of a polynomial in normal form.
constexpr std::int32_t MaxPolynomialDegree = 500;
// Deepest nesting of syntax-tree nodes that the analysis and the code
// generation descend into (an operator and its argument list are two
// levels); a deeper program ends with CalcMessage::NestedTooDeeply.
constexpr int MaxTreeDepth = 1000;
// Budget of one run of the machine: the deepest chain of user calls and the
// number of instructions executed; past either the run ends with
// CalcMessage::CallDepthExceeded or CalcMessage::StepBudgetExceeded.
constexpr std::int32_t MaxCallDepth = 10000;
constexpr std::int64_t MaxRunSteps = 20000000;
} // namespace CalcLimits

#endif // CALCLIMITS_H
