// The snapshot undo stack of a formula document.
#include "CUndoRedo.h"

#include <QByteArray>
#include <QDataStream>
#include <QTimerEvent>

// Keeps the document's history as whole byte images written and read through CHaveUndoRedo. The
// front of m_undo stands for the current state, so undo needs at least two entries, and a new
// snapshot empties the redo list. Both lists own their byte arrays.
CHaveUndoRedo::~CHaveUndoRedo() = default;

CUndoRedo::CUndoRedo(CHaveUndoRedo *owner, int limit)
    : m_owner(owner)
    , m_limit(limit < 0 ? 0 : limit)
{
}

CUndoRedo::~CUndoRedo()
{
    stopScheduled();
    qDeleteAll(m_undo);
    qDeleteAll(m_redo);
}

QByteArray *CUndoRedo::writeOwner() const
{
    auto *bytes = new QByteArray();
    QDataStream out(bytes, QIODevice::WriteOnly);
    if (m_owner)
        m_owner->storeSnapshot(out);
    return bytes;
}

void CUndoRedo::readOwner(const QByteArray &bytes)
{
    QDataStream in(bytes);
    if (m_owner)
        m_owner->loadSnapshot(in);
}

void CUndoRedo::emitAvailability()
{
    emit undoAvailableSignal(m_undo.size() > 1);
    emit redoAvailableSignal(!m_redo.isEmpty());
}

void CUndoRedo::stopScheduled()
{
    if (m_scheduled != 0) {
        killTimer(m_scheduled);
        m_scheduled = 0;
    }
}

void CUndoRedo::pushSnapshot(QByteArray *bytes)
{
    // Trimming before the prepend lets the list reach one more than the limit: with a limit of 2
    // it holds the current state and two steps back. It also means that redo can still read bytes
    // after pushing it.
    if (m_undo.size() > m_limit)
        delete m_undo.takeLast();
    if (bytes)
        m_undo.prepend(bytes);
    emitAvailability();
}

bool CUndoRedo::takeSnapshot(bool now)
{
    if (!now) {
        // Only the newest request of a burst counts.
        stopScheduled();
        // Each request restarts the full delay, so the snapshot waits for a pause in typing.
        m_scheduled = startTimer(m_delay, Qt::CoarseTimer);
        return false;
    }
    pushSnapshot(writeOwner());
    clearRedo();
    emitAvailability();
    return true;
}

void CUndoRedo::timerEvent(QTimerEvent *event)
{
    if (!event || event->timerId() != m_scheduled || m_scheduled == 0)
        return;
    stopScheduled();
    takeSnapshot(true);
}

void CUndoRedo::reset()
{
    stopScheduled();
    clearUndo();
    clearRedo();
    pushSnapshot(writeOwner());
}

void CUndoRedo::undo()
{
    if (m_undo.size() <= 1)
        return;
    // A pending deferred snapshot would record the state undo is about to
    // leave and empty the redo list after it; the redo below keeps that
    // state instead.
    stopScheduled();
    delete m_undo.takeFirst();
    // The live document is written, not the deleted front entry, so changes made since the last
    // snapshot survive for redo.
    m_redo.prepend(writeOwner());
    emitAvailability();
    readOwner(*m_undo.first());
}

void CUndoRedo::redo()
{
    if (m_redo.isEmpty())
        return;
    stopScheduled();
    QByteArray *bytes = m_redo.takeFirst();
    pushSnapshot(bytes);
    readOwner(*bytes);
}

void CUndoRedo::clearUndo()
{
    qDeleteAll(m_undo);
    m_undo.clear();
}

void CUndoRedo::clearRedo()
{
    qDeleteAll(m_redo);
    m_redo.clear();
}
