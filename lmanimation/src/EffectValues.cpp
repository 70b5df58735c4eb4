/*
 * Turns one effect record, a hash of loosely typed values, into plain integers the effects can
 * play. read() takes each key on its own: readNumber() sorts the value into missing, number or
 * wrong, readCode() holds the three codes to their ranges, and the duration gets its own bounds.
 * Replaced values are noted in faults, which logFaults() joins into one line.
 */
#include "EffectValues.h"
#include "AnimationLog.h"
#include "ItemEffectTypes.h"

#include <QtMath>

#include <cmath>

namespace {

// Missing and Wrong are kept apart because a missing key reads as 0 without a note, while a wrong
// value leaves a fault.
enum class Read { Missing, Number, Wrong };

// A number from v: JSON numbers and text that reads as a number count.
Read readNumber(const QVariant& v, double* out)
{
    if (!v.isValid() || v.isNull() || v.userType() == QMetaType::Nullptr)
        return Read::Missing;
    bool ok = false;
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        *out = v.toDouble(&ok);
        break;
    case QMetaType::QString:
        *out = v.toString().trimmed().toDouble(&ok);
        break;
    default:
        break;
    }
    // Text such as "nan" or "inf" converts with ok set, hence the finite test.
    return ok && qIsFinite(*out) ? Read::Number : Read::Wrong;
}

// A whole number from low to high under key; fallback (noted) otherwise.
int readCode(const QVariantHash& record, const char* key, int low, int high, int fallback, QStringList* faults)
{
    const QVariant v = record.value(QLatin1String(key));
    double d = 0;
    switch (readNumber(v, &d)) {
    case Read::Missing:
        return 0;
    case Read::Number:
        // The range is tested on the double, before the cast: 2.0 passes as 2, while 2.5 or 1e12
        // takes the fallback.
        if (d == std::floor(d) && d >= low && d <= high)
            return int(d);
        break;
    case Read::Wrong:
        break;
    }
    *faults << QStringLiteral("%1 %2").arg(QLatin1String(key), v.toString().left(40));
    return fallback;
}

} // namespace

EffectValues EffectValues::read(const QVariantHash& record)
{
    EffectValues values;
    values.action = readCode(record, EffectKey::Action, EA_In, EA_Out, -1, &values.faults);
    values.type = readCode(record, EffectKey::Type, ET_None, ET_JumpOut, -1, &values.faults);
    values.direction = readCode(record, EffectKey::Direction, ED_L2R, ED_Verticality, -1, &values.faults);

    const QVariant v = record.value(QLatin1String(EffectKey::Duration));
    double d = 0;
    const Read r = readNumber(v, &d);
    if (r == Read::Wrong || (r == Read::Number && d < 0)) {
        values.faults << QStringLiteral("duration %1").arg(v.toString().left(40));
    } else if (r == Read::Number && d > EffectMaxDuration) {
        values.faults << QStringLiteral("duration %1 plays as %2").arg(d).arg(EffectMaxDuration);
        values.duration = EffectMaxDuration;
    } else if (r == Read::Number) {
        // Both bounds hold by now, so the cast just drops the fraction: 0.7 becomes 0.
        values.duration = int(d);
    }
    return values;
}

void EffectValues::logFaults(const QString& where) const
{
    if (!faults.isEmpty())
        qCWarning(lmAnimationLog).noquote() << "effect record" << where << "read with bounded values:" << faults.join(QStringLiteral("; "));
}
