#ifndef CALCHANDLERS_H
#define CALCHANDLERS_H

// Operation dispatch of the machine's "op" instruction. A handler takes its n
// arguments from the n stack cells below the stack position (the first one
// deepest), writes its result into the first argument's cell (at the position
// itself for n = 0) and returns the change of the stack depth (1 - n, except
// the user call). Overloaded operations reach their handler through a second
// table indexed by the alternative the analysis chose.

#include "EquantoGlobal.h"

#include <cstdint>

class CDSR_VMEval;
struct VMInstruction;

// Runs operation w0 of the instruction; an operation number outside 0..220
// does nothing and returns 0. Evaluation errors are raised as CalcError.
EQUANTO_EXPORT std::int32_t executeOperation(CDSR_VMEval &machine, const VMInstruction &instruction,
                                             std::int32_t stackPosition);

#endif // CALCHANDLERS_H
