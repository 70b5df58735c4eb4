#ifndef EQCHARESCAPETABLES_H
#define EQCHARESCAPETABLES_H

#include "EquantoGlobal.h"

#include <QChar>
#include <QString>

// Character classes of MathML token text (1..36) and what the writer does with
// each; the symbol entities the reader turns back into plain text.
enum {
    MML_CHAR_CLASS_COUNT = 36,
    MML_CHAR_STATE_COUNT = 37,
    SYMBOL_ENTITY_COUNT = 87
};

// Entry c-1: escape of a character of class c with the minimal-escape option.
extern EQUANTO_EXPORT const QString mmlCharMinimalEscapes[MML_CHAR_CLASS_COUNT];
// Entry c-1: escape of a character of class c otherwise.
extern EQUANTO_EXPORT const QString mmlCharFullEscapes[MML_CHAR_CLASS_COUNT];
// Entry state-1: token element of a token whose first character took the
// automaton from state 1 to that state (class c leads to state c+1).
extern EQUANTO_EXPORT const QString mmlCharTokenElements[MML_CHAR_STATE_COUNT];

// Entity reference, the plain text that stands for it, and its group
// (0 letters and symbols, 1 escaped punctuation, 2 white space).
extern EQUANTO_EXPORT const QString symbolEntityNames[SYMBOL_ENTITY_COUNT];
extern EQUANTO_EXPORT const QString symbolEntityChars[SYMBOL_ENTITY_COUNT];
extern EQUANTO_EXPORT const int symbolEntityGroups[SYMBOL_ENTITY_COUNT];

// Class of a character of token text: 1..36, 0 for NUL.
EQUANTO_EXPORT int mmlCharClass(QChar c);
// Escaped form of one character: the table entry of its class (minimal or
// full); where that is empty, the Greek entity (greek set) or the character.
EQUANTO_EXPORT QString mmlEscapeChar(QChar c, bool minimal, bool greek);
// "A".."Z" and "a".."z" as Greek entity references; anything else unchanged.
EQUANTO_EXPORT QString greekEntityFor(QChar c);
// Token element ("mi", "mn", "mo", "mtext") of a token that begins with c.
EQUANTO_EXPORT QString mmlTokenElementFor(QChar c);

// The symbol entity map: row + 1 of a reference text (a later row wins over
// an earlier one with the same text), 0 when the text is not in the table.
EQUANTO_EXPORT int symbolEntityLookup(const QString &reference);

#endif // EQCHARESCAPETABLES_H
