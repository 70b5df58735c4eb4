/*
 * Puts a time and a size bound on a network reply. watch() hangs a deadline timer and size checks
 * on the reply; whichever trips first stores its reason as a property of the reply and aborts it,
 * and failure() reads that property. All of this lives on the reply and goes with it, so callers
 * have nothing to clean up.
 */
#include "LmReplyGuard.h"

#include "LmMainController.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QStorageInfo>
#include <QTimer>

#include <limits>

namespace {

constexpr char kFailureProperty[] = "lmReplyGuardFailure";
constexpr qint64 kMiB = 1024 * 1024;

QString tr(const char* text)
{
    return QCoreApplication::translate("LmReplyGuard", text);
}

qint64 setting(const char* key, qint64 fallback)
{
    return LmMainController::getInstance()->limitSetting(QLatin1String(LmReplyGuard::SettingsGroup),
                                                        QLatin1String(key), fallback);
}

// A reply that passed a bound fails with the reason, also one whose last
// bytes and end came together (it is finished, but no less too large).
void end(QNetworkReply* reply, const QString& reason)
{
    // The first reason stays; a bound passed later does not replace it.
    if (!reply || !reply->property(kFailureProperty).toString().isEmpty())
        return;
    // Stored before abort(), whose finished signal may lead straight to failure().
    reply->setProperty(kFailureProperty, reason);
    if (!reply->isFinished())
        reply->abort();
}

QString tooLarge(qint64 bytes, qint64 bound)
{
    // Whole MiB, rounded down: 20,000,000 bytes show as 19.
    return tr("The answer is too large (%1 MB; at most %2 MB).").arg(bytes / kMiB).arg(bound / kMiB);
}

} // namespace

LmReplyGuard::Limits LmReplyGuard::limits(Kind kind)
{
    Limits l;
    if (kind == Download) {
        l.deadlineMs = setting("downloadDeadlineMs", 30 * 60 * 1000);
        l.maxBytes = setting("maxDownloadBytes", 512 * kMiB);
        l.minFreeBytes = setting("minFreeBytes", 64 * kMiB);
    } else {
        l.deadlineMs = kind == Upload ? setting("uploadDeadlineMs", 30 * 60 * 1000) : setting("answerDeadlineMs", 60 * 1000);
        // This counts bytes received, so it bounds the answer to an upload and not the files sent.
        l.maxBytes = setting("maxAnswerBytes", 8 * kMiB);
    }
    return l;
}

void LmReplyGuard::watch(QNetworkReply* reply, Kind kind, const QString& folder)
{
    watch(reply, limits(kind), folder);
}

void LmReplyGuard::watch(QNetworkReply* reply, const Limits& limits, const QString& folder)
{
    // A finished reply is left alone, so call this right after sending.
    if (!reply || reply->isFinished())
        return;
    if (limits.deadlineMs > 0) {
        auto* deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, reply, [reply, limits] {
            end(reply, tr("The answer took longer than %1 seconds.").arg(limits.deadlineMs / 1000));
        });
        // QTimer takes an int, so longer deadlines are cut to about 24.8 days.
        deadline->start(int(qMin<qint64>(limits.deadlineMs, std::numeric_limits<int>::max())));
        // A finished reply may live on for a while; a timer still running would mark it as failed.
        QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    }
    // Without a size bound the disk is not checked either, as both tests share the function below.
    if (limits.maxBytes <= 0)
        return;
    // The announced size is checked as soon as the headers are in, what
    // arrives as it arrives (a reply may announce nothing, or less).
    auto check = [reply, limits, folder](qint64 received, qint64 announced) {
        if (announced > limits.maxBytes)
            return end(reply, tooLarge(announced, limits.maxBytes));
        if (received > limits.maxBytes)
            return end(reply, tooLarge(received, limits.maxBytes));
        // Room is asked for only before the first byte. Later the part already written has lowered
        // the free space, and asking for the full size again would count it twice. An unknown size
        // (-1) skips the test.
        QString why;
        if (!folder.isEmpty() && announced > 0 && received == 0
            && !hasRoom(folder, announced, limits.minFreeBytes, &why))
            end(reply, why);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, check] {
        bool ok = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok)
            check(0, announced);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [check](qint64 received, qint64 total) { check(received, total); });
}

QString LmReplyGuard::failure(const QNetworkReply* reply)
{
    return reply ? reply->property(kFailureProperty).toString() : QString();
}

bool LmReplyGuard::hasRoom(const QString& folder, qint64 bytes, qint64 minFreeBytes, QString* reason)
{
    QStorageInfo storage(folder);
    storage.refresh();
    if (!storage.isValid() || !storage.isReady())
        return true; // nothing known: the writes themselves tell
    const qint64 free = storage.bytesAvailable();
    // 100 MiB with 64 MiB to keep needs 164 MiB free; exactly that much is enough.
    if (free >= bytes + minFreeBytes)
        return true;
    if (reason)
        *reason = tr("There is not enough room on the disk (%1 MB needed, %2 MB free).")
                      .arg((bytes + minFreeBytes) / kMiB)
                      .arg(free / kMiB);
    return false;
}
