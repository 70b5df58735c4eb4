/*
 * Adds messages to a diagnostic list; append builds the record and stamps the current source name,
 * appendRecord stores one unchanged.
 */
#include "EqDiagnostics.h"

void DiagnosticList::append(int kind, const QString &text, int line, const QString &secondText, int position)
{
    DiagnosticRecord r;
    r.text = text;
    r.sourceName = m_sourceName;
    r.secondText = secondText;
    r.line = line;
    r.position = position;
    r.kind = kind;
    m_records.append(r);
}

void DiagnosticList::appendRecord(const DiagnosticRecord &record)
{
    m_records.append(record);
}
