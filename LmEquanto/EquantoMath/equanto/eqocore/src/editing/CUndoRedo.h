#ifndef CUNDOREDO_H
#define CUNDOREDO_H

#include "EquantoGlobal.h"

#include <QList>
#include <QObject>

class QByteArray;
class QDataStream;

// What a document gives its undo stack: its byte image written into a stream
// and read back from one.
class EQUANTO_EXPORT CHaveUndoRedo
{
public:
    virtual ~CHaveUndoRedo();
    virtual void storeSnapshot(QDataStream &out) = 0;
    virtual void loadSnapshot(QDataStream &in) = 0;
};

// Undo and redo by whole-document snapshots. The front of the undo list is
// the current state; typing asks for deferred snapshots, taken one delay
// after the last request.
class EQUANTO_EXPORT CUndoRedo : public QObject
{
    Q_OBJECT
public:
    CUndoRedo(CHaveUndoRedo *owner, int limit);
    ~CUndoRedo() override;

    // now: a snapshot at once (true); else one is scheduled (false).
    bool takeSnapshot(bool now);
    // All history forgotten; the current document is the only snapshot.
    void reset();
    void undo();
    void redo();
    // Trims the oldest snapshot beyond the limit, puts bytes (taken over; may
    // be null) in front and reports the lists.
    void pushSnapshot(QByteArray *bytes);
    void clearUndo();
    void clearRedo();

    int undoCount() const { return m_undo.size(); }
    int redoCount() const { return m_redo.size(); }
    int limit() const { return m_limit; }
    int snapshotDelay() const { return m_delay; }
    // The timer of the pending deferred snapshot; 0 when none is pending.
    int scheduledTimer() const { return m_scheduled; }

signals:
    void undoAvailableSignal(bool enable);
    void redoAvailableSignal(bool enable);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QByteArray *writeOwner() const;
    void readOwner(const QByteArray &bytes);
    void emitAvailability();
    void stopScheduled();

    CHaveUndoRedo *m_owner;
    QList<QByteArray *> m_undo;
    QList<QByteArray *> m_redo;
    int m_limit;
    int m_delay = 1000;
    int m_scheduled = 0;
};

#endif // CUNDOREDO_H
