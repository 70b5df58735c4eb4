#ifndef CALCBUILTINS_H
#define CALCBUILTINS_H

// The handlers of the named built-in functions of the calculation language:
// elementary functions, random numbers, primes, gcd and lcm, the polynomial
// and rational-function numerics, linear systems, inverse and eigenvalues.
// Same contract as every operation handler: the arguments are the stack cells
// below the position, the result replaces the first one (or is pushed when
// there is none), the return value is the change of the stack depth.

#include "EquantoGlobal.h"

#include <cstdint>

class CDSR_VMEval;
struct VMInstruction;

// True for the operations the handlers below serve.
EQUANTO_EXPORT bool isBuiltinFunction(std::int32_t op);
EQUANTO_EXPORT std::int32_t executeBuiltinFunction(CDSR_VMEval &machine, const VMInstruction &instruction,
                                                   std::int32_t stackPosition);

#endif // CALCBUILTINS_H
