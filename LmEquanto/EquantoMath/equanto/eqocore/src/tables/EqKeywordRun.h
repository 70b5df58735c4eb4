#ifndef EQKEYWORDRUN_H
#define EQKEYWORDRUN_H

#include "LAuto.h"

#include <QString>

// Runs a keyword automaton over text without touching its run state, so that
// one shared automaton serves every thread. Follows LKeyword's own rules: the
// class of a character is its code + 1, the cell of state s for code k lies at
// flat index (s - 1) * classCount + k, and an index past the table means no
// transition. Returns the acceptance value of the state reached; consumed and
// lastState tell how far the run went.
inline int runKeywordReadOnly(const LKeyword &automaton, const QString &text, int &consumed,
                              int &lastState)
{
    consumed = 0;
    lastState = 0;
    if (automaton.stateCount <= 0 || automaton.acceptance.empty())
        return 0;
    int state = 1;
    const long long cells = static_cast<long long>(automaton.transitions.size());
    while (consumed < text.length()) {
        const long long index = static_cast<long long>(state - 1) * automaton.classCount
                                + text.at(consumed).unicode();
        if (index < 0 || index >= cells)
            break;
        const int next = automaton.transitions[static_cast<size_t>(index)];
        if (next <= 0 || next > automaton.stateCount)
            break;
        state = next;
        ++consumed;
    }
    lastState = state;
    return automaton.acceptance[static_cast<size_t>(state - 1)];
}

#endif // EQKEYWORDRUN_H
