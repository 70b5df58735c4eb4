#ifndef CCLOUDTRANSFERI_H
#define CCLOUDTRANSFERI_H

#include "LmCloudBaseGlobal.h"

#include <QObject>
#include <QString>

// One transfer between this computer and the cloud space. Its state moves
// on through transferUpdate(); Succeeded (5) and Failed (8) end it.
class LMCLOUDBASE_EXPORT CCloudTransferI : public QObject
{
    Q_OBJECT
public:
    enum State {
        Idle = 0,
        Waiting = 1,
        Running = 2,
        Paused = 3,
        Cancelling = 4,
        Succeeded = 5,
        Failed = 8,
    };

    explicit CCloudTransferI(QObject* parent = nullptr);
    ~CCloudTransferI() override;

    QString taskId() const { return m_taskId; }
    void setTaskId(const QString& id) { m_taskId = id; }
    int state() const { return m_state; }
    bool isEnded() const { return m_state == Succeeded || m_state == Failed; }
    // Why the transfer failed (empty otherwise).
    QString errorText() const { return m_error; }
    // Bytes sent and to send, when known.
    qint64 bytesDone() const { return m_done; }
    qint64 bytesTotal() const { return m_total; }

    virtual bool start() = 0;
    virtual void cancel() = 0;

signals:
    void transferUpdate();

protected:
    // Sets the state and tells the listeners; an ended transfer stays ended.
    void setState(int state, const QString& error = QString());
    void setProgress(qint64 done, qint64 total);

private:
    QString m_taskId;
    QString m_error;
    int m_state = Idle;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

#endif // CCLOUDTRANSFERI_H
