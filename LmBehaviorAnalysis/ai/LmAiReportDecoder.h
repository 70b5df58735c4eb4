#pragma once

#include "LmAiMessages.h"

#include <QtCore/QObject>

#include <memory>

class LmAiReportDecoderPrivate;

// Decodes the box's reports off the GUI thread: one worker thread takes them
// one at a time in arrival order, and each decoded batch comes back on the
// thread of this object. At most maxWaiting reports wait; a report beyond
// that is dropped (logged), so a box that sends faster than pictures decode
// cannot pile up work.
class LmAiReportDecoder : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultMaxWaiting = 8;

    explicit LmAiReportDecoder(QObject* parent = nullptr);
    // Waits for the report being decoded; batches not yet handed on are dropped.
    ~LmAiReportDecoder() override;

    void setLimits(const LmAiMessages::ReportLimits& limits);
    void setMaxWaiting(int reports);
    // Queues one callback body; false (logged) when too many wait already.
    bool decode(const QByteArray& body);
    // Reports queued or being decoded.
    int pending() const;

signals:
    // A report that is no valid message is logged and gives no signal.
    void sigDecoded(int kind, const QMap<qint64, AiImageInfo>& records);

private:
    const std::unique_ptr<LmAiReportDecoderPrivate> d;
};
