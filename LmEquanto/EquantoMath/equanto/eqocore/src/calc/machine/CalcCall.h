#ifndef CALCCALL_H
#define CALCCALL_H

// One call of an operation handler: the machine, the "op" instruction and
// the stack position one past the topmost argument. Shared by the handler
// files of the machine.

#include "CDSR_VMEval.h"
#include "CalcError.h"
#include "SymbolTable.h"

#include <cstdint>

struct CalcCall
{
    CDSR_VMEval &m;
    const VMInstruction &in;
    std::int32_t pos;

    std::int32_t op() const { return in.word(0); }
    std::int32_t alternative() const { return in.word(1); }
    std::int32_t count() const { return in.word(2); }
    // Argument k (from 0) of the n arguments below the position; outside
    // them an internal error, never another cell of the stack.
    UniWord &arg(int k) const
    {
        if (k < 0 || k >= count())
            calcRaise(CalcMessage::InternalError);
        return m.stackCell(pos - count() + k);
    }
    // The result cell: the first argument's, or the cell at the position.
    UniWord &result() const { return count() > 0 ? arg(0) : m.stackCell(pos); }
    std::int32_t change() const { return 1 - count(); }
    SymbolTable *context() const { return m.context(); }
    // The engine context, which every running machine has.
    SymbolTable &table() const
    {
        SymbolTable *c = m.context();
        if (!c)
            calcRaise(CalcMessage::InternalError);
        return *c;
    }
};

#endif // CALCCALL_H
