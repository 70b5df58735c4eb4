// The text constant of the syntax tree: typed as a string, written as the
// text itself, compiled into a push of a string value that the engine
// context owns.

#include "CDsrAST.h"

#include "CDSR_VMEval.h"
#include "CalcAnalysis.h"
#include "MMD_Collections.h"
#include "SymbolTable.h"
#include "VM_Dsr.h"

CDsrAST_ConstString::CDsrAST_ConstString(const QString &t)
    : CDsrAST_Node(NK_ConstString), text(t)
{
}

void CDsrAST_ConstString::analyse(SymbolTable *table)
{
    setResult(CalcAnalysis::fresh(table, DT_String));
}

void CDsrAST_ConstString::generateCode(CDSR_VMEval &machine, VMCode &code)
{
    SymbolTable *table = machine.context();
    if (!table)
        machine.abortGeneration(QString::fromLatin1(CalcMessage::InternalError), m_position);
    VMInstruction i;
    i.opcode = VM_PushString;
    i.operand.setString(table->adopt(new MMD_String(table, text)));
    i.position = m_position;
    code.add(i);
}

void CDsrAST_ConstString::walkOwnTokens(VM_Dsr &writer) const
{
    writer.writeString(text, m_position, m_level);
}

void CDsrAST_ConstString::dumpChildren(QString &out, const SymbolTable *, int indent) const
{
    out += QString(indent > 0 ? indent : 0, QLatin1Char(' ')) + QLatin1Char('"') + text + QStringLiteral("\" \n");
}
