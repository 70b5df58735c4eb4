#ifndef UPLOADER_H
#define UPLOADER_H

#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

class CCloudFileUploader;

// Puts local files into the teacher's personal cloud space: one upload task
// per file, at most five at a time, and answers once every task has ended
// whether all of them succeeded. The caller waits in a local event loop, so
// the windows stay alive meanwhile; a silent task ends by its time-out.
class Uploader : public QObject
{
    Q_OBJECT
public:
    explicit Uploader(QObject* parent = nullptr);
    ~Uploader() override;

    // isFile: path itself; else every file directly inside the folder path.
    bool upload(const QString& path, bool isFile);

    static int maxRunning() { return 5; }
    // Milliseconds a task may stay silent (default 60 s).
    void setTimeout(int msecs) { m_timeout = msecs; }
    // The outcome of each task of the last upload, in the order they ended.
    QList<bool> results() const { return m_results; }
    // The most tasks that ran at once during the last upload.
    int mostRunning() const { return m_mostRunning; }

    // Default time-out of the uploaders made from now on (tests shorten it).
    static void setDefaultTimeout(int msecs);

private:
    void onTransferUpdate();
    void startNext();

    bool m_result = true;
    QList<bool> m_results;
    QHash<int, CCloudFileUploader*> m_tasks;
    QList<int> m_pending;
    QMutex m_lock;
    QEventLoop m_loop;
    int m_timeout;
    int m_running = 0;
    int m_mostRunning = 0;
    bool m_waiting = false;
};

#endif // UPLOADER_H
