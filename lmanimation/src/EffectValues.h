#ifndef EFFECTVALUES_H
#define EFFECTVALUES_H

#include <QString>
#include <QStringList>
#include <QVariantHash>

// The values of one effect record as the effects play them. Records come from
// lessons and are not trusted: each value is read on its own, a value of the
// wrong kind or out of range is replaced by a bounded one and noted in
// faults, so the caller can log the record once.
struct EffectValues
{
    int action = 0;    // 0 to 2; -1 when the record's value is unusable
    int type = 0;      // 0 to 19; -1 when unusable (no renderer)
    int direction = 0; // 0 to 13; -1 when unknown (moves and wipes nothing)
    int duration = 0;  // milliseconds, 0 to EffectMaxDuration
    QStringList faults;

    // A missing key (or JSON null) reads as 0, as the board always read it.
    static EffectValues read(const QVariantHash& record);

    // One log line naming what was wrong; nothing when the record was sound.
    void logFaults(const QString& where) const;
};

#endif // EFFECTVALUES_H
