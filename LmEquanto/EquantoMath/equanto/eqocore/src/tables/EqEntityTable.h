#ifndef EQENTITYTABLE_H
#define EQENTITYTABLE_H

#include "EquantoGlobal.h"

#include <QString>

// The named character references the library reads and writes: reference
// texts ("&alpha;") and their UTF-16 code units, paired by row. Rows run in
// case-insensitive alphabetical order of the names; the last row is a null
// text with code 0 that closes the table. Generated at build time.
enum { ENTITY_TABLE_SIZE = 1943 };

extern EQUANTO_EXPORT const QString entityNames[ENTITY_TABLE_SIZE];
extern EQUANTO_EXPORT const quint16 entityCodes[ENTITY_TABLE_SIZE];

// Name-to-row map: row + 1 of a whole reference text ("&alpha;"), 0 when the
// table does not hold it. The empty text finds the closing row.
EQUANTO_EXPORT int entityNameRow(const QString &reference);
// Character code of a whole reference text, 0 when it has none.
EQUANTO_EXPORT quint16 entityNameCode(const QString &reference);
// Code-to-name map: the reference text of the highest row carrying the code,
// or an empty text for a code without a name.
EQUANTO_EXPORT QString entityCodeName(quint16 code);

#endif // EQENTITYTABLE_H
