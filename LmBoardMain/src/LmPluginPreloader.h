#ifndef LMPLUGINPRELOADER_H
#define LMPLUGINPRELOADER_H

#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

// Reading and linking a plug-in's file (with the libraries it needs) is
// most of what loading it costs, and needs no GUI: a worker does it for the
// plug-ins a scenario will start, in their order, while the GUI thread
// builds the window and starts the plug-ins already linked. Starting a
// plug-in waits only for its own file. The files stay loaded for the life of
// the process, as the framework keeps them.
class LmPluginPreloader
{
public:
    explicit LmPluginPreloader(const QStringList& paths);
    ~LmPluginPreloader();

    // Returns once the worker is done with path (at once for a file it was
    // not given); false when the file could not be linked (the framework
    // then says why).
    bool waitFor(const QString& path);

private:
    Q_DISABLE_COPY(LmPluginPreloader)
    void run();

    const QStringList m_paths;
    std::mutex m_lock;
    std::condition_variable m_progress;
    int m_done = 0;
    QList<bool> m_linked;
    std::thread m_worker;
};

#endif // LMPLUGINPRELOADER_H
