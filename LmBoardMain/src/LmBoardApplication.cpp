/*
 * Gives the process its single-instance identity after construction and emits keyPressed() for the
 * space key.
 */
#include "LmBoardApplication.h"

#include <QKeyEvent>

LmBoardApplication::LmBoardApplication(int& argc, char** argv, bool guiEnabled)
    : QtSingleApplication(argc, argv, guiEnabled, DeferredIdentity)
{
}

void LmBoardApplication::initPeer(const QString& appId)
{
    setIdentity(appId);
}

bool LmBoardApplication::hasPeer() const
{
    return peer() != nullptr;
}

bool LmBoardApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat is not filtered, so holding the key emits repeatedly; the event itself still
        // goes to its receiver.
        if (key->key() == Qt::Key_Space)
            emit keyPressed(event->type() == QEvent::KeyPress);
    }
    return QtSingleApplication::notify(receiver, event);
}
