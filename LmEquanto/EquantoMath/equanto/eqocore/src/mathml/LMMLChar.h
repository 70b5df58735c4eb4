#ifndef LMMLCHAR_H
#define LMMLCHAR_H

#include "EquantoGlobal.h"
#include "LAuto.h"

#include <QString>

// The MathML token-text automaton: cuts the text of a formula token into runs
// of identifier ("mi"), number ("mn"), operator ("mo") and other text
// ("mtext"), escaping every character it takes for MathML output.
//
// 37 states, 36 character classes (mmlCharClass: 1..36, 0 for NUL). From the
// start state the first character of class c leads to state c + 1; single
// punctuation characters stop there, a run of blanks and tabs, an identifier
// (letter, then letters, digits, ".", ",", "`", "_", blanks), a number (digit,
// then digits, letters, ".", ",", "%", "_", blanks) and a run of other
// characters go on.
class EQUANTO_EXPORT LMMLChar : public LAuto
{
public:
    enum { StateCount = 37, ClassCount = 36 };
    enum { StateTab = 33, StateBlank = 34, StateLetter = 35, StateDigit = 36, StateOther = 37 };

    // greek: letters become Greek entity references; numberToken /
    // identifierToken: the automaton starts as after a digit / a letter (the
    // number flag wins), so the whole text reads as one number / identifier;
    // minimalEscaping: only "<", ">", "&" and tab are escaped.
    LMMLChar(bool greek = false, bool numberToken = false, bool identifierToken = false,
             bool minimalEscaping = false);

    void step() override;
    int charClass(QChar c) override;

    // Back to the starting state (after the start character, when the
    // automaton was made for a number or identifier token), text empty.
    void reset();

    // The token element of the current state: "", "mi", "mn", "mo" or "mtext".
    QString typeName() const;
    // The escaped text taken since the start.
    const QString &text() const { return m_text; }

    bool greekLetters;
    bool minimalEscaping;

private:
    int m_startState;
    QString m_text;
};

#endif // LMMLCHAR_H
