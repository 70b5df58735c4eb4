#ifndef EQKEYWORDRUN_H
#define EQKEYWORDRUN_H

#include "LAuto.h"

#include <QString>

// Runs a keyword automaton over text without touching its run state, so that
// one shared automaton serves every thread. The transitions are the
// automaton's own (LKeyword::nextState). Returns the acceptance value of the
// state reached; consumed and lastState tell how far the run went.
inline int runKeywordReadOnly(const LKeyword &automaton, const QString &text, int &consumed,
                              int &lastState)
{
    consumed = 0;
    lastState = 0;
    if (automaton.stateCount <= 0 || automaton.acceptance.empty())
        return 0;
    int state = 1;
    while (consumed < text.length()) {
        const int next = automaton.nextState(state, text.at(consumed));
        if (next <= 0 || next > automaton.stateCount
            || next > static_cast<int>(automaton.acceptance.size()))
            break;
        state = next;
        ++consumed;
    }
    lastState = state;
    return automaton.acceptance[static_cast<size_t>(state - 1)];
}

#endif // EQKEYWORDRUN_H
