#ifndef EQPLAINTEXTOPERATORS_H
#define EQPLAINTEXTOPERATORS_H

#include "EquantoGlobal.h"

#include <QString>
#include <map>
#include <memory>

class LKeyword;

enum { PLAIN_TEXT_OPERATOR_COUNT = 75, PRESENTATION_BUTTON_COUNT = 40 };

// Operators and function names typed as plain text into a content formula:
// the typed symbol, the button that inserts its content template and the
// MathML element code it denotes (179: none). Parallel tables, one row each.
extern EQUANTO_EXPORT const QString plainTextOperatorSymbols[PLAIN_TEXT_OPERATOR_COUNT];
extern EQUANTO_EXPORT const QString plainTextOperatorButtonIds[PLAIN_TEXT_OPERATOR_COUNT];
extern EQUANTO_EXPORT const int plainTextOperatorElementCodes[PLAIN_TEXT_OPERATOR_COUNT];

// Presentation buttons used in content input and the element each stands for.
extern EQUANTO_EXPORT const QString presentationButtonIds[PRESENTATION_BUTTON_COUNT];
extern EQUANTO_EXPORT const int presentationButtonElementCodes[PRESENTATION_BUTTON_COUNT];

// The library-wide operator map built from the typed-operator table.
class EQUANTO_EXPORT PlainTextOperatorMap
{
public:
    PlainTextOperatorMap();
    ~PlainTextOperatorMap();
    PlainTextOperatorMap(const PlainTextOperatorMap &) = delete;
    PlainTextOperatorMap &operator=(const PlainTextOperatorMap &) = delete;

    // symbol -> button identifier (a symbol on two rows keeps the later row)
    std::map<QString, QString> buttonBySymbol;
    // keyword automaton over the 75 symbols, with per-word lists
    std::unique_ptr<LKeyword> keywords;
    // symbol -> element code
    std::map<QString, int> elementBySymbol;
};

// The one operator map of the process.
EQUANTO_EXPORT const PlainTextOperatorMap &plainTextOperatorMap();

// Button identifier of a typed symbol (empty when the symbol is not in the
// table) into button; returns its length.
EQUANTO_EXPORT int plainTextOperatorLookup(const QString &symbol, QString &button);
// Element code of a typed symbol, 179 when absent. entityText is "&Assign;" for
// the assignment rows (code 32), else empty.
EQUANTO_EXPORT int plainTextOperatorValue(const QString &symbol, QString &entityText);
// True when the operator automaton reads all of text and ends in a state that
// lies on the path of at least one symbol.
EQUANTO_EXPORT bool isTypedOperatorText(const QString &text);

// The typed text in the spelling of the typed-operator table: a sign the
// table knows under another spelling (the times signs, the division sign,
// the minus sign, the comparison and logic signs, the full-width forms an
// input method gives) is replaced by that spelling, so that "\u2264" is typed
// as "<=" and "\u00D7" as "*". Other characters stay as they are.
EQUANTO_EXPORT QString plainTextOperatorSpelling(const QString &text);
// True when c is a sign that stands for an operator of the table by itself
// (in its own or in another spelling, binary or unary).
EQUANTO_EXPORT bool isPlainTextOperatorSign(QChar c);

// Element code of the first typed-operator row whose symbol equals text and
// whose code is not 179; 179 when none.
EQUANTO_EXPORT int typedOperatorElementCode(const QString &text);
// Element code of the first presentation-button row with this identifier
// whose code is not 179; 179 when none.
EQUANTO_EXPORT int presentationButtonElementCode(const QString &buttonId);

#endif // EQPLAINTEXTOPERATORS_H
