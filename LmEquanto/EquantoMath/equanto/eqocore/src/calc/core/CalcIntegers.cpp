/*
 * Does exact integer arithmetic for the calculation engine and refuses a result that does not fit
 * instead of cutting it down. Divisors are computed on 64-bit values, and the 32-bit gcd and lcm
 * narrow them again through one range check. The sieves mark numbers in a bit set that checks each
 * position, and the segment sieve first runs the plain one to get its small primes. The random
 * generator stands apart and keeps its state per thread.
 */
#include "CalcIntegers.h"

#include <limits>
#include <utility>

std::int32_t checkedInt32(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        calcRaise(CalcMessage::OutOfRange);
    return static_cast<std::int32_t>(value);
}

std::int64_t gcdWide(std::int64_t a, std::int64_t b)
{
    // A zero must leave here, because it would reach the remainder below as a divisor.
    if (a == 0 || b == 0)
        return 1;
    // Magnitudes of 64-bit values near the bottom of the range do not fit a
    // signed 64-bit number; work unsigned.
    std::uint64_t x = a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
    std::uint64_t y = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
    if (x < y)
        std::swap(x, y);
    for (;;) {
        // Euclid's algorithm: for 12 and 18 the pair goes (18, 12), (12, 6), then 12 % 6 is 0 and
        // y holds the divisor 6.
        x %= y;
        if (x == 0)
            break;
        std::swap(x, y);
    }
    // Reached with two operands of -2^63, whose divisor 2^63 has no signed form.
    if (y > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        calcRaise(CalcMessage::OutOfRange);
    return static_cast<std::int64_t>(y);
}

std::int32_t gcdInt(std::int32_t a, std::int32_t b)
{
    return checkedInt32(gcdWide(a, b));
}

std::int32_t lcmInt(std::int32_t a, std::int32_t b)
{
    if (a == 0 || b == 0)
        return 0;
    // Two 32-bit factors give at most 2^62 in size, so the product cannot overflow. For -4 and 6
    // it is -24, and dividing by 2 gives -12.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    return checkedInt32(product / gcdWide(a, b));
}

// ---- bit set ----

bitsetT::bitsetT(std::uint32_t n)
    : bitCount(n), bitsPerWord(32), lastWord(n == 0 ? 0 : static_cast<std::int32_t>((n - 1) / 32)), limit(n)
{
    if (n > MaxBits)
        calcRaise(CalcMessage::OutOfRange);
    // Size 33 gives lastWord 1 and so two words. Size 0 still gets one word, although no position
    // passes the check.
    words.assign(static_cast<std::size_t>(lastWord) + 1, 0u);
}

bitsetT::~bitsetT() = default;

void bitsetT::check(std::uint32_t p) const
{
    if (p >= limit)
        calcRaise(CalcMessage::InvalidBitsetPosition);
}

void bitsetT::set(std::uint32_t p)
{
    check(p);
    words[p / 32] |= 1u << (p % 32);
}

void bitsetT::clear(std::uint32_t p)
{
    check(p);
    words[p / 32] &= ~(1u << (p % 32));
}

bool bitsetT::test(std::uint32_t p) const
{
    check(p);
    return (words[p / 32] >> (p % 32)) & 1u;
}

// ---- primes ----

namespace {

void checkPrimeBound(std::uint64_t n)
{
    if (n > CalcLimits::PrimeBound)
        calcRaise(CalcMessage::OutOfRange);
}

} // namespace

std::int32_t primesUpTo(std::uint32_t n, CDSRArray<CDSRNatural> &list)
{
    checkPrimeBound(n);
    bitsetT sieve(n + 1);
    for (std::uint32_t b = 2; b <= n; ++b)
        sieve.set(b);
    sieve.clear(1);
    for (std::uint32_t b = 2; b <= n; ++b) {
        if (!sieve.test(b))
            continue;
        list.append(b);
        // Smaller multiples of b have a prime factor below b and are cleared already. The square
        // needs 64 bits, since b may reach 2^20.
        for (std::uint64_t m = static_cast<std::uint64_t>(b) * b; m <= n; m += b)
            sieve.clear(static_cast<std::uint32_t>(m));
    }
    return list.count();
}

std::int32_t primesByTrial(std::uint32_t n, CDSRArray<CDSRNatural> &list)
{
    checkPrimeBound(n);
    if (n <= 1)
        return list.count();
    // Entries that the caller already had in the list must not serve as divisors.
    const std::size_t first = list.size();
    list.append(2);
    if (n > 2)
        list.append(3);
    if (n <= 3)
        return list.count();
    for (std::uint32_t i = 5; i <= n; i += 2) {
        bool prime = true;
        // Starts at the 3 stored after the 2, since an odd i needs no test by 2.
        for (std::size_t k = first + 1; k < list.size(); ++k) {
            const std::uint64_t d = list[k];
            if (d * d > i)
                break;
            if (i % d == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            list.append(i);
    }
    return list.count();
}

std::int32_t primesBetween(std::uint32_t a, std::uint32_t b, CDSRArray<CDSRNatural> &list)
{
    if (a > b)
        std::swap(a, b);
    checkPrimeBound(static_cast<std::uint64_t>(b) - a);
    if (a == b)
        return list.count();
    // Sieve the segment (a, b] with the primes up to the square root of b.
    const std::uint64_t lo = static_cast<std::uint64_t>(a) + 1;
    const std::uint64_t hi = b;
    std::uint32_t root = 1;
    while (static_cast<std::uint64_t>(root + 1) * (root + 1) <= hi)
        ++root;
    CDSRArray<CDSRNatural> small;
    primesUpTo(root < 2 ? 2 : root, small);
    // Bit v - lo stands for the number v, so the set is as wide as the range, however large b is.
    bitsetT segment(static_cast<std::uint32_t>(hi - lo + 1));
    for (std::uint64_t v = lo; v <= hi; ++v) {
        if (v >= 2)
            segment.set(static_cast<std::uint32_t>(v - lo));
    }
    for (CDSRNatural p : small) {
        std::uint64_t m = static_cast<std::uint64_t>(p) * p;
        // Moves to the first multiple of p not below lo: for p = 3 and lo = 11 that is 13 / 3 * 3
        // = 12. Otherwise the start at p * p leaves p itself marked.
        if (m < lo)
            m = (lo + p - 1) / p * p;
        for (; m <= hi; m += p)
            segment.clear(static_cast<std::uint32_t>(m - lo));
    }
    for (std::uint64_t v = lo; v <= hi; ++v) {
        if (segment.test(static_cast<std::uint32_t>(v - lo)))
            list.append(static_cast<CDSRNatural>(v));
    }
    return list.count();
}

std::int32_t isPrime(std::uint32_t n)
{
    if (n < 2)
        return 0;
    if (n % 2 == 0)
        return n == 2 ? 1 : 0;
    // A 64-bit d keeps d * d from wrapping when n is close to 2^32.
    for (std::uint64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0)
            return 0;
    }
    return 1;
}

CDSRNatural naturalListGcd(const CDSRArray<CDSRNatural> &list)
{
    if (list.empty())
        return 1;
    // Every number divides 0: a zero leaves the divisor of the others, and
    // the divisor of zeros alone is 0.
    std::int64_t g = 0;
    for (CDSRNatural v : list) {
        // gcdWide answers 1 for a zero operand, so the first non-zero value is taken as it is: 0,
        // 12, 18 gives 12, then 6.
        if (v != 0)
            g = g == 0 ? static_cast<std::int64_t>(v) : gcdWide(g, v);
    }
    return static_cast<CDSRNatural>(g);
}

CDSRNatural naturalListLcm(const CDSRArray<CDSRNatural> &list)
{
    std::uint64_t l = 1;
    for (CDSRNatural v : list) {
        if (v == 0)
            return 0;
        // l stays below 2^31, so the product stays below 2^63.
        l = l / static_cast<std::uint64_t>(gcdWide(static_cast<std::int64_t>(l), v)) * v;
        if (l > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            calcRaise(CalcMessage::OutOfRange);
    }
    return static_cast<CDSRNatural>(l);
}

// ---- random numbers ----

namespace {
// Seeding one thread leaves the sequences of the others unchanged.
thread_local std::uint32_t randomState = 1;
}

std::int32_t calcRandom()
{
    // Unsigned arithmetic wraps at 2^32, which the sequence relies on. State 1 is followed by
    // 2745024, whose bits 16 to 30 give 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<std::int32_t>((randomState >> 16) & 0x7fffu);
}

void calcSeedRandom(std::uint32_t seed)
{
    randomState = seed;
}
