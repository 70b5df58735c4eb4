#ifndef LMPACKGATE_H
#define LMPACKGATE_H

#include <QObject>

#include <atomic>

// Keeps document writes apart from running packs: a pack reads the document
// folder on a worker thread, and a save requested while it runs (from an
// event handled inside its worker wait) must not rewrite the files under it.
// Only the GUI thread waits; workers only leave().
class LmPackGate : public QObject
{
    Q_OBJECT
public:
    static LmPackGate* instance();

    // Called on the GUI thread before a pack starts.
    void enter();
    // Called by the worker when its pack has ended.
    void leave();
    int running() const { return m_running.load(); }
    // Waits in a local event loop until no pack is running.
    void waitIdle();

signals:
    void sigIdle();

private:
    LmPackGate() = default;
    std::atomic_int m_running{0};
};

#endif // LMPACKGATE_H
