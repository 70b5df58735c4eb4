#ifndef LMNETWORKMANAGER_H
#define LMNETWORKMANAGER_H

#include "LmReplyGuard.h"

#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One report of a download.
struct HttpFileResult
{
    // Progress: the HTTP status (200). Error and failed end: the network
    // error code (QNetworkReply::NetworkError). Successful end: 200.
    int code = 0;
    // True in the end-of-transfer report (and the at-once report of a file
    // that exists already).
    bool finished = false;
    // Bytes received and expected (progress); -1 in error reports and in
    // the end report of a failed transfer.
    int received = 0;
    int total = 0;
    // The task's file (end reports of a successful transfer and the at-once
    // report); empty in the end report of a failed transfer.
    QString filePath;
    QJsonObject info;

    bool succeeded() const { return finished && code == 200 && !filePath.isEmpty(); }
};

struct HttpFileTask
{
    QString url;
    QString filePath;
    QJsonObject info;
    std::function<void(const HttpFileResult&)> callback;
};

class DownloadFileThread;

// The process-wide download service: tasks go to one worker thread that
// fetches them one after another; reports reach each task's callback on
// the GUI thread.
class LmNetworkManager : public QObject
{
    Q_OBJECT
public:
    static LmNetworkManager& instance();
    // The task id, or empty when the file exists already (reported at once).
    QString downloadFile(const HttpFileTask& task);
    DownloadFileThread* worker() const;

private:
    LmNetworkManager();
    DownloadFileThread* m_worker = nullptr;
};

// The worker: a queue of tasks in the order of their ids, one transfer at a
// time. It runs while tasks wait and quits when the queue is empty; the
// decision to quit and the adding of a task are both made under the mutex,
// so a task added while the worker quits starts it again.
class DownloadFileThread : public QThread
{
    Q_OBJECT
public:
    explicit DownloadFileThread(QObject* parent = nullptr);
    ~DownloadFileThread() override;

    QString addTask(const HttpFileTask& task);
    int waitingCount() const;
    // Tests: a hook run on the worker thread right after it decided to quit
    // (the mutex released), before its event loop ends.
    void setQuitHook(std::function<void()> hook);

protected:
    void run() override;

private:
    void startNext();
    void endTask();
    void report(const HttpFileTask& task, const HttpFileResult& result);

    QNetworkAccessManager* m_manager = nullptr;
    // Read on the thread that made the worker: the settings are the GUI thread's.
    LmReplyGuard::Limits m_limits;
    QMap<QString, HttpFileTask> m_tasks;
    mutable QMutex m_mutex;
    bool m_busy = false;
    // Under the mutex: the worker serves the queue (false once it decided to
    // quit, or before it first started).
    bool m_serving = false;
    std::function<void()> m_quitHook;
};

#endif // LMNETWORKMANAGER_H
