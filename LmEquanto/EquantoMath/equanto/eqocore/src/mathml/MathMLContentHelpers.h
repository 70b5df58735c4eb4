#ifndef MATHMLCONTENTHELPERS_H
#define MATHMLCONTENTHELPERS_H

#include "EquantoGlobal.h"

#include <QString>

class AST_TXML_Tag;

// Look-ups over content-MathML element codes (mmlElementLookup, 0..177) used by
// the content reader and the conversion to presentation markup. Codes out of
// range answer the neutral values named with each function.

// 0 not an operator, 1 function-like, 2 infix, 3 other (codes above 177: 3).
EQUANTO_EXPORT int contentOperatorForm(int code);
// -1 any number of arguments, 1 unary, 2 binary (codes above 177: -1).
EQUANTO_EXPORT int contentOperatorArity(int code);
// -1 for divide, minus, not, setdiff and vectorproduct; 1 for power, and for
// csymbol holding an assignment sign; 0 otherwise.
EQUANTO_EXPORT qint16 operatorAssociativity(int code, const QString &text);
// Binding class of an operator applied to operandCount operands (0 without
// operands): tendsto 3, factorial/not 4, rem/times/products 5,
// minus/plus 6, set operations 7, set relations 8, order relations 9,
// equalities 10, logic 11, factorof 12, compose and implies 13, assignment csymbol 14,
// quantifiers 15, anything else 1.
EQUANTO_EXPORT int operatorPrecedenceClass(int code, int operandCount, const QString &text);
// Whether an inner operation of innerClass at position (-1 left, 0 middle, 1
// right) under an outer one of outerClass needs brackets.
EQUANTO_EXPORT bool needsParentheses(int outerClass, int innerClass, int associativity, int position);
// U+2254, "&Assign;" or ":=".
EQUANTO_EXPORT bool isAssignmentText(const QString &text);
// Presentation token ("mi", "mo" or empty) of a content operator; empty
// without an element or for a code above 177.
EQUANTO_EXPORT QString contentOperatorTokenKind(int code, const AST_TXML_Tag *element);
// Presentation text of a content operator; tendsto follows its "type"
// attribute ("above" "&searr;", "below" "&nearr;").
EQUANTO_EXPORT QString contentOperatorText(int code, const AST_TXML_Tag *element);
// Both of the above; true when both are non-empty.
EQUANTO_EXPORT bool contentOperatorToken(int code, const AST_TXML_Tag *element, QString &kind, QString &text);
// The base (a whole number 2..36 as written, else "10") and the type (position
// in real, integer, rational, complex-cartesian, complex-polar, constant; 0
// when unknown) of a "cn" element.
EQUANTO_EXPORT void readCnBaseAndType(const AST_TXML_Tag *cn, QString &base, int &type);

#endif // MATHMLCONTENTHELPERS_H
