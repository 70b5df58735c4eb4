#include "VM_Dsr.h"

#include "CalcOperations.h"
#include "SymbolTable.h"

VM_Dsr::VM_Dsr(SymbolTable *context)
    : m_context(context)
{
}

VM_Dsr::~VM_Dsr() = default;

void VM_Dsr::writeNothing(int, int)
{
}

void VM_Dsr::writeInteger(std::int32_t value, int x, int level)
{
    writeIntegerValue(value, x, level);
}

void VM_Dsr::writeReal(double, const QString &spelling, int x, int level)
{
    writeToken(spelling, x, level);
}

void VM_Dsr::writeString(const QString &value, int x, int level)
{
    writeToken(QLatin1Char('"') + value + QLatin1Char('"'), x, level);
}

void VM_Dsr::writeSymbol(const SymbolEntry *record, int x, int level)
{
    if (record)
        writeToken(record->name, x, level);
}

void VM_Dsr::writeSymbolIndex(std::int32_t index, int x, int level)
{
    const SymbolEntry *record = m_context ? m_context->entry(index) : nullptr;
    writeToken(record ? record->name : QString(), x, level);
}

void VM_Dsr::writePunctuation(std::int32_t code, int x, int level)
{
    static const char *const marks[] = {".", "?", ",", ");", "(", ")", "[", "]", "{", "}"};
    writeToken(code >= 40 && code <= 49 ? QString::fromLatin1(marks[code - 40]) : QString(), x, level);
}

void VM_Dsr::writeOperator(std::int32_t op, int x, int level)
{
    writeToken(operationName(op), x, level);
}

void VM_Dsr::writeText(const QString &value, int x, int level)
{
    writeToken(value, x, level);
}

void VM_Dsr::writeLineBreak(int x, int level)
{
    newLine(x, level);
}

void VM_Dsr::openParen(int x, int level)
{
    writeToken(QStringLiteral("("), x, level);
}

void VM_Dsr::closeParen(int x, int level)
{
    writeToken(QStringLiteral(")"), x, level);
}

void VM_Dsr::openBracket(int x, int level)
{
    writeToken(QStringLiteral("["), x, level);
}

void VM_Dsr::closeBracket(int x, int level)
{
    writeToken(QStringLiteral("]"), x, level);
}

void VM_Dsr::openBrace(int x, int level)
{
    writeToken(QStringLiteral("{"), x, level);
}

void VM_Dsr::closeBrace(int x, int level)
{
    writeToken(QStringLiteral("}"), x, level);
}

void VM_Dsr::indent(int, int level)
{
    if (m_lineStart && level > 0)
        text += QString(level, QLatin1Char('\t'));
    m_lineStart = false;
}

void VM_Dsr::newLine(int, int)
{
    text += QLatin1Char('\n');
    m_lineStart = true;
}

void VM_Dsr::writeRealValue(double value, int x, int level)
{
    writeToken(QStringLiteral("%1").arg(value), x, level);
}

void VM_Dsr::writeIntegerValue(std::int32_t value, int x, int level)
{
    writeToken(QStringLiteral("%1").arg(value), x, level);
}

void VM_Dsr::writeToken(const QString &value, int x, int level)
{
    indent(x, level);
    text += value;
}
