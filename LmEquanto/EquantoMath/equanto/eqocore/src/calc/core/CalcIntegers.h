#ifndef CALCINTEGERS_H
#define CALCINTEGERS_H

// Small integer routines of the engine: gcd and lcm of 32-bit integers, the
// prime routines behind "primes" and "isprime", the list routines behind
// "gcd" and "lcm", the bit set of the sieve and the engine's own 15-bit
// pseudo-random generator.

#include "CalcContainers.h"
#include "CalcLimits.h"
#include "EquantoGlobal.h"

#include <cstdint>
#include <vector>

// The value when it fits 32 bits; otherwise raises "Result of the operation
// is out of range".
EQUANTO_EXPORT std::int32_t checkedInt32(std::int64_t value);

// Greatest common divisor of |a| and |b|; 1 when either is 0 (never 0, never
// negative). The 64-bit form serves the rational arithmetic, whose operands
// may be -2^31; the 32-bit form raises the out-of-range error for the one
// result that does not fit (gcd(-2^31, -2^31) = 2^31).
EQUANTO_EXPORT std::int64_t gcdWide(std::int64_t a, std::int64_t b);
EQUANTO_EXPORT std::int32_t gcdInt(std::int32_t a, std::int32_t b);
// a * b / gcd(a, b) with the sign of the product; 0 when a or b is 0. A
// result outside 32 bits raises "Result of the operation is out of range".
EQUANTO_EXPORT std::int32_t lcmInt(std::int32_t a, std::int32_t b);

// Fixed-size set of N bits; bit p is bit p % 32 of word p / 32. Positions at
// or above the size raise "invalid bitsetT<N> position"; a set wider than
// MaxBits raises "Result of the operation is out of range" before it
// allocates.
class EQUANTO_EXPORT bitsetT
{
public:
    static constexpr std::uint32_t MaxBits = CalcLimits::PrimeBound + 1;

    explicit bitsetT(std::uint32_t n);
    virtual ~bitsetT();

    void set(std::uint32_t p);
    void clear(std::uint32_t p);
    bool test(std::uint32_t p) const;
    std::int32_t wordCount() const { return lastWord + 1; }

    std::uint32_t bitCount;
    std::int32_t bitsPerWord;
    std::int32_t lastWord;
    std::uint32_t limit;
    std::vector<std::uint32_t> words;

private:
    void check(std::uint32_t p) const;
};

// Each appends to list and returns the list's length. Bounds above
// CalcLimits::PrimeBound (for primesBetween: a range wider than it) raise
// "Result of the operation is out of range".
EQUANTO_EXPORT std::int32_t primesUpTo(std::uint32_t n, CDSRArray<CDSRNatural> &list);
EQUANTO_EXPORT std::int32_t primesByTrial(std::uint32_t n, CDSRArray<CDSRNatural> &list);
// The primes p with min(a, b) < p <= max(a, b).
EQUANTO_EXPORT std::int32_t primesBetween(std::uint32_t a, std::uint32_t b, CDSRArray<CDSRNatural> &list);
// 1 when n is prime, else 0; trial division up to the square root.
EQUANTO_EXPORT std::int32_t isPrime(std::uint32_t n);

// The greatest common divisor and the least common multiple of a list of
// whole numbers from 0 (the "gcd" and "lcm" operations); 1 for an empty
// list; gcd(0, n) is n and lcm(0, n) is 0. An lcm past
// 32 bits raises "Result of the operation is out of range".
EQUANTO_EXPORT CDSRNatural naturalListGcd(const CDSRArray<CDSRNatural> &list);
EQUANTO_EXPORT CDSRNatural naturalListLcm(const CDSRArray<CDSRNatural> &list);

// The engine's pseudo-random generator: 0..32767, the range the engine's
// callers were written for, whatever the C library's RAND_MAX is.
constexpr std::int32_t CalcRandomMax = 32767;
EQUANTO_EXPORT std::int32_t calcRandom();
EQUANTO_EXPORT void calcSeedRandom(std::uint32_t seed);

#endif // CALCINTEGERS_H
