#ifndef EQDIAGNOSTICS_H
#define EQDIAGNOSTICS_H

#include "EquantoGlobal.h"

#include <QtCore/QString>
#include <QtCore/QVector>

// One message of one of the library's readers. The text may hold a "%1"
// placeholder; the second text is its argument, kept unsubstituted.
struct EQUANTO_EXPORT DiagnosticRecord
{
    QString text;
    QString sourceName;
    QString secondText;
    qint32 line = -1;     // 1-based, -1 when absent
    qint32 position = -1; // -1 when absent
    qint32 kind = 0;      // chosen by the caller
};

// The messages of the library's readers, in arrival order, plus the name of
// the source currently being read.
class EQUANTO_EXPORT DiagnosticList
{
public:
    DiagnosticList() = default;

    // Appends one record stamped with the current source name.
    void append(int kind, const QString &text, int line, const QString &secondText, int position);
    // Appends a complete record as it stands.
    void appendRecord(const DiagnosticRecord &record);

    int count() const { return m_records.size(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    const DiagnosticRecord &at(int i) const { return m_records.at(i); }
    const QVector<DiagnosticRecord> &records() const { return m_records; }
    void clear() { m_records.clear(); }

    const QString &sourceName() const { return m_sourceName; }
    void setSourceName(const QString &name) { m_sourceName = name; }

private:
    QVector<DiagnosticRecord> m_records;
    QString m_sourceName;
};

#endif // EQDIAGNOSTICS_H
