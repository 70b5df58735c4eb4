#ifndef EQOPERATORDICTIONARY_H
#define EQOPERATORDICTIONARY_H

#include "EquantoGlobal.h"

#include <QString>

// One row of the operator dictionary: the default properties of an operator.
struct EQUANTO_EXPORT SymbolRecord
{
    enum Form : quint8 { Infix = 0, Postfix = 1, Prefix = 16 };

    // The shared "no operator" record: empty text, form 0, no flags, no
    // spaces, no button, minSize 1, precedence 0.
    SymbolRecord();
    SymbolRecord(const QString &text, quint8 form, quint8 fence, quint8 separator, quint8 accent,
                 quint8 largeop, quint8 movablelimits, quint8 stretchy, double lspace, double rspace,
                 const QString &buttonId, qint32 minSize, qint32 precedence);

    QString text;         // operator as written in MathML token text
    quint8 form;          // 16 prefix, 1 postfix, 0 infix
    quint8 fence;
    quint8 separator;
    quint8 accent;
    quint8 largeop;
    quint8 movablelimits;
    quint8 stretchy;
    double lspace;        // em
    double rspace;        // em
    QString buttonId;     // toolbar button that inserts the operator, or empty
    qint32 minSize;
    qint32 precedence;    // binding class 0..15, 0 none
};

enum { OPERATOR_DICTIONARY_SIZE = 555 };

// The built-in operator dictionary. The row number is part of the data: where
// a text or button identifier stands on several rows, the first one counts.
extern EQUANTO_EXPORT const SymbolRecord operatorDictionary[OPERATOR_DICTIONARY_SIZE];

// Keyword numbers of the dictionary's two keyword automata: row + 1 of the
// first row whose text (kind 0) or button identifier (kind 1) equals the whole
// key; 0 when there is none, for an empty key and for any other kind.
// Built once, on first use, safely against concurrent first calls.
EQUANTO_EXPORT int operatorKeywordNumber(const QString &key, int kind);
// The row found by operatorKeywordNumber, or null.
EQUANTO_EXPORT const SymbolRecord *operatorTableEntry(const QString &key, int kind);
// The first row whose characters (entity references read as the characters
// they stand for) are those of text, or null.
EQUANTO_EXPORT const SymbolRecord *operatorEntryByCharacters(const QString &text);
// The first row whose text is the whole of text or, when no row is spelled
// so, the first row of the same characters (operatorEntryByCharacters),
// copied into record with its spaces in logical units (the current style's
// em): true; false, record unchanged, when there is none. Each caller has its
// own copy.
EQUANTO_EXPORT bool operatorRecordFor(const QString &text, SymbolRecord &record);

#endif // EQOPERATORDICTIONARY_H
