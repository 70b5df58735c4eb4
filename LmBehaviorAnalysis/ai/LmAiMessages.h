#pragma once

#include "AiImageInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>

#include <atomic>

// Keys of behaviour records: the clock in microseconds since 1970, but never
// a key handed out before, so records made in the same microsecond (or
// after the clock stepped back) still get keys that are unique and rising.
class LmAiRecordKeys
{
public:
    // The keys of the whole process.
    static LmAiRecordKeys& shared();

    // The larger of the clock now and the last key plus one.
    qint64 next();
    // The same, with "now" given.
    qint64 next(qint64 now);

private:
    std::atomic<qint64> m_last{0};
};

// What one callback of the box carried, decoded.
struct LmAiBatch
{
    enum Kind {
        Behaviour, // live behaviour records: "raisehand", "headEar", "standup", "banddown"
        Snap,      // the students of a random pick
        Attend,    // the students seen by attendance
    };
    Kind kind = Behaviour;
    QMap<qint64, AiImageInfo> records;
};

namespace LmAiMessages {

// Bounds on what one report may cost: the persons taken from it (the rest
// are left out) and the side a person's picture is read down to. Pictures
// pass the board's picture reader (a refused one leaves the record without
// a picture).
struct ReportLimits
{
    int maxRecords = 200;
    int pictureSide = 640;
};

// Decodes a callback body (base64 text of a KeyBehaviors message; characters
// outside the base64 alphabet are skipped) into a batch: each person becomes
// a record keyed by keys.next(), in message order. In a behaviour batch the
// person's behaviour name decides the record type ("headturn" and
// "backbody" become "headEar"); persons with other names are left out.
// false, and the batch untouched, when the bytes are no valid message.
bool decodeCallback(const QByteArray& body, LmAiBatch* batch,
                    LmAiRecordKeys& keys = LmAiRecordKeys::shared(), const ReportLimits& limits = ReportLimits());

// The record type of a behaviour name, or empty for a name that is none.
QString behaviourType(const QString& keyName);

// The start of a body for a log line: at most 64 bytes and the full size.
QByteArray logExcerpt(const QByteArray& body);

} // namespace LmAiMessages
