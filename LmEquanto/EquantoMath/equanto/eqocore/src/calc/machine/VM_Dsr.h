#ifndef VM_DSR_H
#define VM_DSR_H

// The token writer of the calculation language: it prints a syntax tree
// (through the tree's token walk) as program text. Every writing operation
// takes the node's source position and nesting level last; writing means
// indenting when a line has just begun, then appending the text.

#include "EquantoGlobal.h"

#include <QtCore/QString>

#include <cstdint>

class SymbolTable;
struct SymbolEntry;

class EQUANTO_EXPORT VM_Dsr
{
public:
    // Names of symbol indexes are read from the context (may be null).
    explicit VM_Dsr(SymbolTable *context = nullptr);
    virtual ~VM_Dsr();

    virtual void writeNothing(int x, int level);
    virtual void writeInteger(std::int32_t value, int x, int level);
    virtual void writeReal(double value, const QString &spelling, int x, int level);
    virtual void writeString(const QString &text, int x, int level);
    // The record's name; nothing for null.
    virtual void writeSymbol(const SymbolEntry *record, int x, int level);
    // The name of context entry i; nothing outside the entries.
    virtual void writeSymbolIndex(std::int32_t index, int x, int level);
    // 40 "." 41 "?" 42 "," 43 ");" 44 "(" 45 ")" 46 "[" 47 "]" 48 "{" 49 "}".
    virtual void writePunctuation(std::int32_t code, int x, int level);
    virtual void writeOperator(std::int32_t op, int x, int level);
    virtual void writeText(const QString &text, int x, int level);
    virtual void writeLineBreak(int x, int level);
    virtual void openParen(int x, int level);
    virtual void closeParen(int x, int level);
    virtual void openBracket(int x, int level);
    virtual void closeBracket(int x, int level);
    virtual void openBrace(int x, int level);
    virtual void closeBrace(int x, int level);
    // At the start of a line and with level > 0: level tab characters.
    virtual void indent(int x, int level);
    virtual void newLine(int x, int level);
    virtual void writeRealValue(double value, int x, int level);
    virtual void writeIntegerValue(std::int32_t value, int x, int level);
    virtual void writeToken(const QString &text, int x, int level);

    SymbolTable *symbolTable() const { return m_context; }

    QString text;

protected:
    SymbolTable *m_context;
    bool m_lineStart = true;
};

#endif // VM_DSR_H
