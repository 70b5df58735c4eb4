#ifndef EQKEYWORDTABLES_H
#define EQKEYWORDTABLES_H

#include "EquantoGlobal.h"

#include <QString>
#include <QStringList>

enum {
    CALC_KEYWORD_COUNT = 9,
    FRAME_FUNCTION_COUNT = 4,
    FRAME_INSTRUCTION_COUNT = 14,
    ATTRIBUTE_VALUE_LIST_FIRST = 100,
    ATTRIBUTE_VALUE_LIST_LAST = 125
};

// Keywords of the calculation language, in the order its identifier automaton
// puts them at positions 2..10 of its keyword list.
extern EQUANTO_EXPORT const QString calcLanguageKeywords[CALC_KEYWORD_COUNT];

// XML declaration names: "xml" (lexeme 2) and "doctype" (lexeme 3), compared
// ignoring case.
extern EQUANTO_EXPORT const QString xmlDeclarationNames[2];
// Lexeme of an accepted XML name: 2 "xml", 3 "doctype" (ignoring case), else 1.
EQUANTO_EXPORT int xmlDeclarationLexeme(const QString &name);

// Functions of the frame-geometry language: "abs", "average", "max", "min".
extern EQUANTO_EXPORT const QString frameFunctionNames[FRAME_FUNCTION_COUNT];
// Lexeme of an accepted identifier: 2 abs, 3 average, 4 max, 5 min (exact),
// else ordinary (the given default).
EQUANTO_EXPORT int frameFunctionLexeme(const QString &identifier, int ordinary);

// Instruction codes of the frame-geometry program and their names.
enum FrameInstruction {
    LPC_NONE = 0,
    LPC_ASIGN = 1,
    LPC_POP = 2,
    LPC_PUSH = 3,
    LPC_PUSHVAL = 4,
    LPC_MINUS = 5,
    LPC_ADD = 6,
    LPC_SUB = 7,
    LPC_MUL = 8,
    LPC_DIV = 9,
    LPC_ABS = 10,
    LPC_AVERAGE = 11,
    LPC_MIN = 12,
    LPC_MAX = 13
};
extern EQUANTO_EXPORT const QString frameInstructionNames[FRAME_INSTRUCTION_COUNT];

// Words of the MathML attribute value list with the given id (100..125), in
// order; an empty list for any other id. The lists document which words each
// catalogue attribute takes.
EQUANTO_EXPORT QStringList attributeValueList(int id);

#endif // EQKEYWORDTABLES_H
