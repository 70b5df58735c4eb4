#ifndef LMREPLYGUARD_H
#define LMREPLYGUARD_H

#include "LmCloudBaseGlobal.h"

#include <QString>

class QNetworkReply;

// Bounds on one request to the cloud (or any address a lesson names): a
// total deadline counted from the start, which data arriving does not
// restart, and the largest body taken. A reply that passes either is
// aborted; failure() then tells why, and the caller reports it as a failure.
//
// The bounds are settings of the group "cloud" (a value that is no positive
// number keeps the default):
//   answers   "answerDeadlineMs" (60,000)     "maxAnswerBytes" (8 MiB)
//   uploads   "uploadDeadlineMs" (1,800,000)   "maxAnswerBytes" (8 MiB)
//   downloads "downloadDeadlineMs" (1,800,000) "maxDownloadBytes" (512 MiB)
// A download also needs free room on the disk for its announced size plus
// "minFreeBytes" (64 MiB).
class LMCLOUDBASE_EXPORT LmReplyGuard
{
public:
    enum Kind {
        Answer,   // a reply read into memory (JSON, a picture)
        Upload,   // files sent, a reply read into memory
        Download, // a file written to disk as it arrives
    };
    struct Limits
    {
        qint64 deadlineMs = 0;
        qint64 maxBytes = 0;
        qint64 minFreeBytes = 0; // downloads: room left on the disk
    };
    static constexpr const char* SettingsGroup = "cloud";

    // The bounds of a kind, read from the settings.
    static Limits limits(Kind kind);
    // Watches reply until it finishes. folder (downloads) is where the body
    // goes: an announced size that does not fit there ends the reply too.
    static void watch(QNetworkReply* reply, const Limits& limits, const QString& folder = QString());
    static void watch(QNetworkReply* reply, Kind kind, const QString& folder = QString());
    // Why the guard ended reply; empty when it did not.
    static QString failure(const QNetworkReply* reply);
    // Room for bytes more in folder, keeping minFreeBytes free; false with
    // the reason otherwise.
    static bool hasRoom(const QString& folder, qint64 bytes, qint64 minFreeBytes, QString* reason = nullptr);
};

#endif // LMREPLYGUARD_H
