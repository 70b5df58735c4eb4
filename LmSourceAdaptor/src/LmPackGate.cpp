/*
 * Counts running packs in an atomic and emits sigIdle when the count drops to zero, so each
 * enter() needs exactly one leave().
 */
#include "LmPackGate.h"

#include <QCoreApplication>
#include <QEventLoop>

LmPackGate* LmPackGate::instance()
{
    static LmPackGate* gate = new LmPackGate();
    return gate;
}

void LmPackGate::enter()
{
    ++m_running;
}

void LmPackGate::leave()
{
    if (--m_running == 0)
        emit sigIdle();
}

void LmPackGate::waitIdle()
{
    while (m_running.load() > 0) {
        QEventLoop loop;
        connect(this, &LmPackGate::sigIdle, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        // The last leave() may have come before the connection was made; without this second look
        // the loop would wait for a signal already sent.
        if (m_running.load() == 0)
            break;
        loop.exec();
    }
}
