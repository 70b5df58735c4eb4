#ifndef EQDOCUMENTTEXT_H
#define EQDOCUMENTTEXT_H

#include "EquantoGlobal.h"

#include <QString>

// The texts a formula document hands out: the plain text of its MathML and
// the line ends of the MathML it puts on the clipboard.

// The texts of the elements of a MathML text, in order, with entity and
// character references decoded and the blanks inside a text kept; the
// indentation between elements is no text. Empty when the text does not
// parse. "<mi>x</mi><mo>&minus;</mo><mn>1</mn>" gives "x\u22121".
EQUANTO_EXPORT QString mathMLToPlainText(const QString &text);
// Every line feed not preceded by a carriage return gets one.
EQUANTO_EXPORT void addCarriageReturns(QString &text);
// Runs of empty lines (CR LF CR LF ...) collapse into one line break.
EQUANTO_EXPORT void removeBlankLines(QString &text);

#endif // EQDOCUMENTTEXT_H
