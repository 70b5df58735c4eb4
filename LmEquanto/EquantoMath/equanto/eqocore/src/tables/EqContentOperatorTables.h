#ifndef EQCONTENTOPERATORTABLES_H
#define EQCONTENTOPERATORTABLES_H

#include "EquantoGlobal.h"

#include <QString>

// Presentation form of content-MathML operators and constants, indexed by the
// MathML element code (0..177, see mmlElementLookup).
enum { CONTENT_TABLE_SIZE = 178, CONTENT_FUNCTION_NAME_COUNT = 83 };

// Token element of the presentation form ("mi", "mo") or empty.
extern EQUANTO_EXPORT const QString contentTokenElements[CONTENT_TABLE_SIZE];
// Token text as it goes into MathML text (entity references included). Entry 61
// (times) holds the initial multiplication sign; the live sign is the library
// setting (multiplicationSign(), setMultiplicationSign()), which
// contentTokenTextOf() gives for code 61.
extern EQUANTO_EXPORT const QString contentTokenTexts[CONTENT_TABLE_SIZE];
// The 83 content function names; "minus" stands at positions 1 and 49.
extern EQUANTO_EXPORT const QString contentFunctionNames[CONTENT_FUNCTION_NAME_COUNT];

// Table look-ups behind the content-to-presentation conversion. hasRecord tells
// whether the element's attribute record is present (without it every look-up
// is empty); typeValue is the value of its "type" attribute, or null when the
// record has none.
EQUANTO_EXPORT QString contentTokenElementOf(unsigned code, bool hasRecord);
// As above; code 116 (tendsto) with type "above" gives "&searr;", "below"
// gives "&nearr;" (exact comparison).
EQUANTO_EXPORT QString contentTokenTextOf(unsigned code, bool hasRecord,
                                          const QString *typeValue = nullptr);
// Both of the above; 1 when both are non-empty, else 0.
EQUANTO_EXPORT int contentTokenFormOf(unsigned code, bool hasRecord, const QString *typeValue,
                                      QString &element, QString &text);

// Position of a content function name (0..82; the later position of a name
// given twice), or -1.
EQUANTO_EXPORT int contentFunctionIndex(const QString &name);

#endif // EQCONTENTOPERATORTABLES_H
