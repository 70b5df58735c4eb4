#ifndef LMFILEDOWNLOADCONTROL_H
#define LMFILEDOWNLOADCONTROL_H

#include "LmFileKit.h"
#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;

// One download of the resource library: streams one http or https address
// into a file of the temporary folder, named by the task's "name" (a bare
// file name; names with folder parts are refused). The body goes to a
// temporary name first and takes the task's name only when it is whole: a
// download that fails, is stopped or is removed leaves no file. The reply is
// bounded by the download limits of LmReplyGuard (deadline, size, room on
// the disk). Despite its name it runs on the GUI thread; the transfer is
// asynchronous.
class LmFileDownLoadThread : public QObject
{
    Q_OBJECT
public:
    // network: the queue's manager (a task without one makes its own).
    explicit LmFileDownLoadThread(QObject* parent = nullptr, QNetworkAccessManager* network = nullptr);
    ~LmFileDownLoadThread() override;

    // task: "name" (the file name, also the task's id) and "url".
    void setTask(const QJsonObject& task);
    QString taskId() const { return m_taskId; }
    QJsonObject task() const { return m_task; }
    // The file the task writes.
    QString filePath() const;
    // Starts the transfer; false (after sigError) for an empty task, a name
    // that is no bare file name, an address that is not http or https, or a
    // file that cannot be opened.
    bool startDownload();
    // Stops the transfer; the part written goes. False for an unset task.
    bool stopDownload();
    bool isRunning() const { return m_reply; }

    // A usable file name for a task: no folder parts, not "." or "..", not
    // empty; empty when there is none.
    static QString bareFileName(const QString& name);

signals:
    void sigFinished(QString sTaskId);
    void sigProgressChange(QString sTaskId, qlonglong bytesReceived, qlonglong bytesTotal);
    void sigError(QString sTaskId);

public slots:
    void slotErrorSlot(QNetworkReply::NetworkError code);

private:
    void writeAvailable();
    void releaseReply();
    void fail();

    QString m_taskId;
    QJsonObject m_task;
    LmSaveFile* m_file = nullptr;
    qint64 m_written = 0;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    bool m_failed = false;
};

// The queue of the resource library's downloads (one network manager for all
// of them): at most five run at once,
// the rest wait in arrival order and start as running ones end (finish,
// fail or are removed). A task that fails as it starts gives its place to
// the next one at once.
class LmFileDownLoadControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRunning = 5;

    explicit LmFileDownLoadControl(int flag = 1, QObject* parent = nullptr);
    ~LmFileDownLoadControl() override;

    // Queues a task and answers its id; an empty task answers an empty id
    // and queues nothing.
    QString addTask(const QJsonObject& task);
    // Stops and drops every task of id, running or waiting.
    void removeTask(const QString& id);
    // Stops every running task and drops the waiting ones.
    void stopAll();

    int flag() const { return m_flag; }
    QStringList runningIds() const;
    QStringList waitingIds() const;

signals:
    void sigFinished(QString sTaskId);
    void sigProgressChange(QString sTaskId, qlonglong bytesReceived, qlonglong bytesTotal);
    void sigError(QString sTaskId);

public slots:
    void finishedSlot(QString sTaskId);
    void errorSlot(QString sTaskId);
    void progressChangeSlot(QString sTaskId, qlonglong bytesReceived, qlonglong bytesTotal);

private:
    // Takes every running task of id out of the list.
    void endTask(const QString& id);
    // Starts waiting tasks while fewer than kMaxRunning run.
    void startWaiting();
    void start(LmFileDownLoadThread* task);

    QNetworkAccessManager* m_network = nullptr;
    QList<LmFileDownLoadThread*> m_running;
    QList<LmFileDownLoadThread*> m_waiting;
    int m_flag = 1;
    bool m_starting = false;
};

#endif // LMFILEDOWNLOADCONTROL_H
