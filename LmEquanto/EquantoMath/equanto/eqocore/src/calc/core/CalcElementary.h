#ifndef CALCELEMENTARY_H
#define CALCELEMENTARY_H

// The elementary functions of the calculation language on real and complex
// values, by operation number (94-131 of the catalogue). No domain is
// checked: an argument outside it gives NaN or an infinity.

#include "EquantoGlobal.h"
#include "UniWord.h"

#include <complex>
#include <cstdint>

// One argument: a real (kind 11) or complex (kind 12) value; "abs" takes any
// number kind. False (result untouched) for an operation or argument kind
// the function does not take.
EQUANTO_EXPORT bool elementaryFunction(std::int32_t op, const UniWord &argument, UniWord &result);
// Two arguments: "log", "pow", "root", "atan2", "fmod", "polar".
EQUANTO_EXPORT bool elementaryFunction2(std::int32_t op, const UniWord &p, const UniWord &q, UniWord &result);
// The absolute value of a number of any kind (the modulus of a complex
// number as a real).
EQUANTO_EXPORT UniWord &absoluteValue(UniWord &result, const UniWord &a);
// A new integer 0..32767 from the engine's generator.
EQUANTO_EXPORT UniWord &randomValue(UniWord &result);

// Complex helpers shared with the numeric code: ln of the modulus without
// intermediate overflow, and the principal logarithm.
EQUANTO_EXPORT double logModulus(double re, double im);
EQUANTO_EXPORT std::complex<double> principalLog(std::complex<double> z);

#endif // CALCELEMENTARY_H
