/*
 * Runs a table-driven automaton over a token's characters and collects the escaped text. One
 * shared transition table serves every instance; reset() chooses the state to begin in, step()
 * adds the current character to the text, and typeName() maps the state reached to an element
 * name.
 */
#include "LMMLChar.h"
#include "EqCharEscapeTables.h"

#include <array>

namespace {

struct CharTables
{
    std::array<int, LMMLChar::StateCount * LMMLChar::ClassCount> cells{};
    std::array<int, LMMLChar::StateCount> accepting{};

    // States and classes count from 1, the array from 0: set(35, 34, 35) writes cell 34 * 36 + 33
    // = 1257. Cells not set stay 0, which is no state number.
    void set(int state, int cls, int next)
    {
        cells[std::size_t((state - 1) * LMMLChar::ClassCount + cls - 1)] = next;
    }

    CharTables()
    {
        for (int c = 1; c <= LMMLChar::ClassCount; ++c)
            set(1, c, c + 1);
        for (int s = 2; s <= LMMLChar::StateCount; ++s)
            accepting[std::size_t(s - 1)] = 1;
        enum { Period = 2, Comma = 3, Grave = 15, Percent = 20, Underscore = 24, Tab = 32, Blank = 33,
               Letter = 34, Digit = 35, Other = 36 };
        // A run of blanks and tabs.
        for (int s : {int(LMMLChar::StateTab), int(LMMLChar::StateBlank)}) {
            set(s, Tab, LMMLChar::StateTab);
            set(s, Blank, LMMLChar::StateBlank);
        }
        for (int c : {int(Letter), int(Digit), int(Period), int(Comma), int(Grave), int(Underscore), int(Tab),
                      int(Blank)})
            set(LMMLChar::StateLetter, c, LMMLChar::StateLetter);
        for (int c : {int(Digit), int(Letter), int(Period), int(Comma), int(Percent), int(Underscore), int(Tab),
                      int(Blank)})
            set(LMMLChar::StateDigit, c, LMMLChar::StateDigit);
        set(LMMLChar::StateOther, Other, LMMLChar::StateOther);
    }
};

const CharTables &charTables()
{
    // setTables() receives raw pointers into this object, so it must outlive the automata; a
    // function static does.
    static const CharTables tables;
    return tables;
}

} // namespace

LMMLChar::LMMLChar(bool greek, bool numberToken, bool identifierToken, bool minimal)
    : greekLetters(greek), minimalEscaping(minimal), m_startState(1)
{
    const CharTables &t = charTables();
    setTables(StateCount, ClassCount, t.cells.data(), t.accepting.data());
    if (numberToken)
        m_startState = StateDigit;
    else if (identifierToken)
        m_startState = StateLetter;
    reset();
}

void LMMLChar::reset()
{
    restart();
    // The start character of a number or identifier token is not part of the
    // text: the automaton stands where that character would have led it.
    state = m_startState;
    // Set after restart(), so that the chosen start state stands.
    previousState = m_startState == 1 ? 0 : 1;
    m_text.clear();
}

void LMMLChar::step()
{
    // Back in state 1 no token is open, so text from an earlier run is dropped.
    if (state == 1) {
        m_text.clear();
        return;
    }
    // The character of the step; NUL (no step yet) adds nothing.
    if (current.unicode() != 0)
        m_text += mmlEscapeChar(current, minimalEscaping, greekLetters);
}

int LMMLChar::charClass(QChar c)
{
    return mmlCharClass(c);
}

QString LMMLChar::typeName() const
{
    // Keeps the index within 0 to 36.
    if (state < 1 || state > StateCount)
        return QString();
    return mmlCharTokenElements[state - 1];
}
