#ifndef EQENTITYTABLE_H
#define EQENTITYTABLE_H

#include "EquantoGlobal.h"

#include <QString>

// The named character references the library reads and writes: reference
// texts ("&alpha;") and their characters, paired by row. A row's character is
// one UTF-16 code unit (entityCodes) or, where the entity list gives a base
// character and a combining mark or variation selector, two (entityCodes and
// entitySecondCodes; the second is 0 for one code unit). Rows run in
// case-insensitive alphabetical order of the names; the last row is a null
// text with code 0 that closes the table. Generated at build time from the
// HTML/MathML entity list.
enum { ENTITY_TABLE_SIZE = 1943 };

extern EQUANTO_EXPORT const QString entityNames[ENTITY_TABLE_SIZE];
extern EQUANTO_EXPORT const quint16 entityCodes[ENTITY_TABLE_SIZE];
extern EQUANTO_EXPORT const quint16 entitySecondCodes[ENTITY_TABLE_SIZE];

// Name-to-row map: row + 1 of a whole reference text ("&alpha;"), 0 when the
// table does not hold it. The empty text finds the closing row.
EQUANTO_EXPORT int entityNameRow(const QString &reference);
// First code unit of a whole reference text's character, 0 when it has none.
EQUANTO_EXPORT quint16 entityNameCode(const QString &reference);
// The whole character (one or two code units) of a reference text, empty when
// the table does not hold the text.
EQUANTO_EXPORT QString entityNameText(const QString &reference);
// The character of a row as text.
EQUANTO_EXPORT QString entityRowText(int row);
// Code-to-name map: the reference text of the highest row whose character is
// exactly the given text (one or two code units), or an empty text.
EQUANTO_EXPORT QString entityTextName(const QString &character);
// The same for a character of one code unit.
EQUANTO_EXPORT QString entityCodeName(quint16 code);

#endif // EQENTITYTABLE_H
