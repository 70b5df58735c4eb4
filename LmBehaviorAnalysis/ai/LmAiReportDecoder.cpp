#include "LmAiReportDecoder.h"

#include "LmBehaviorLog.h"

#include <QtCore/QThreadPool>

class LmAiReportDecoderPrivate
{
public:
    QThreadPool pool;
    LmAiMessages::ReportLimits limits;
    int maxWaiting = LmAiReportDecoder::kDefaultMaxWaiting;
    int pending = 0;
};

LmAiReportDecoder::LmAiReportDecoder(QObject* parent) : QObject(parent), d(new LmAiReportDecoderPrivate)
{
    lmRegisterAiImageInfo();
    // One worker: reports are decoded, and handed on, in the order they came.
    d->pool.setMaxThreadCount(1);
}

LmAiReportDecoder::~LmAiReportDecoder()
{
    d->pool.clear();
    d->pool.waitForDone();
}

void LmAiReportDecoder::setLimits(const LmAiMessages::ReportLimits& limits)
{
    d->limits = limits;
}

void LmAiReportDecoder::setMaxWaiting(int reports)
{
    d->maxWaiting = qMax(1, reports);
}

int LmAiReportDecoder::pending() const
{
    return d->pending;
}

bool LmAiReportDecoder::decode(const QByteArray& body)
{
    if (d->pending >= d->maxWaiting) {
        qCWarning(lmBehaviorLog) << "LmAiReportDecoder:" << d->pending
                                 << "reports of the box wait to be decoded; a new one is dropped"
                                 << LmAiMessages::logExcerpt(body);
        return false;
    }
    ++d->pending;
    const LmAiMessages::ReportLimits limits = d->limits;
    // The destructor waits for the worker, so this outlives every decoding;
    // the batch goes back as a queued call, dropped when this is gone by then.
    d->pool.start([this, body, limits] {
        LmAiBatch batch;
        const bool ok = LmAiMessages::decodeCallback(body, &batch, LmAiRecordKeys::shared(), limits);
        QMetaObject::invokeMethod(
            this,
            [this, ok, batch, body] {
                --d->pending;
                if (ok)
                    emit sigDecoded(int(batch.kind), batch.records);
                else
                    qCWarning(lmBehaviorLog) << "ParseFromString failed: a report of the box is no valid message"
                                             << LmAiMessages::logExcerpt(body);
            },
            Qt::QueuedConnection);
    });
    return true;
}
