/*
 * Ties a QApplication to one QtLocalPeer, which carries the identity and the messages. The public
 * constructors first build the object and its private data, then create the peer through
 * setIdentity(), which hands it to setPeer(). Messages from the peer are re-emitted as the
 * application's own messageReceived, and that signal can in turn bring a chosen window to the
 * front. With no peer set, the queries warn or return empty values.
 */
#include "qtsingleapplication.h"

#include "qtlocalpeer.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QtSingleApplicationPrivate
{
public:
    QtLocalPeer* peer = nullptr;
    // Turns null by itself when the widget is destroyed, so activateWindow() never sees a dangling
    // pointer.
    QPointer<QWidget> activationWindow;
    QMetaObject::Connection activateConnection;
};

QtSingleApplication::QtSingleApplication(int& argc, char** argv, bool GUIenabled)
    : QtSingleApplication(argc, argv, GUIenabled, DeferredIdentity)
{
    setIdentity(QString());
}

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv)
    : QtSingleApplication(argc, argv, true, DeferredIdentity)
{
    setIdentity(id);
}

QtSingleApplication::QtSingleApplication(int& argc, char** argv, bool /*GUIenabled*/,
                                         DeferredIdentityTag)
    : QApplication(argc, argv), d(new QtSingleApplicationPrivate)
{
}

QtSingleApplication::~QtSingleApplication()
{
    if (d->peer) {
        d->peer->release();
        // The peer is also a child of this object; deleting it here takes it off the child list,
        // so QObject does not delete it again.
        delete d->peer;
    }
    delete d;
}

QtLocalPeer* QtSingleApplication::setIdentity(const QString& appId)
{
    QtLocalPeer* peer = new QtLocalPeer(this, appId);
    setPeer(peer);
    return peer;
}

void QtSingleApplication::setPeer(QtLocalPeer* peer)
{
    if (peer == d->peer)
        return;
    // A new identity starts without an activation window: callers set it after setIdentity(), not
    // before.
    setActivationWindow(nullptr, false);
    if (d->peer) {
        d->peer->disconnect(this);
        d->peer->release();
        // Deleted later because this may run inside a slot that the old peer's signal called.
        d->peer->deleteLater();
    }
    d->peer = peer;
    if (peer) {
        peer->setParent(this);
        connect(peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
    }
    identityChanged(peer ? peer->applicationId() : QString());
}

QtLocalPeer* QtSingleApplication::peer() const
{
    return d->peer;
}

void QtSingleApplication::identityChanged(const QString&)
{
}

bool QtSingleApplication::isRunning()
{
    if (!d->peer) {
        qWarning("QtSingleApplication::isRunning: no identity set");
        return false;
    }
    return d->peer->isClient();
}

QString QtSingleApplication::id() const
{
    return d->peer ? d->peer->applicationId() : QString();
}

bool QtSingleApplication::sendMessage(const QString& message, int timeout)
{
    if (!d->peer) {
        qWarning("QtSingleApplication::sendMessage: no identity set");
        return false;
    }
    return d->peer->sendMessage(message, timeout);
}

void QtSingleApplication::setActivationWindow(QWidget* aw, bool activateOnMessage)
{
    d->activationWindow = aw;
    // The old connection goes first, so repeated calls never activate the window twice for one
    // message.
    QObject::disconnect(d->activateConnection);
    d->activateConnection = {};
    if (aw && activateOnMessage)
        d->activateConnection = connect(this, &QtSingleApplication::messageReceived, this,
                                        &QtSingleApplication::activateWindow);
}

QWidget* QtSingleApplication::activationWindow() const
{
    return d->activationWindow;
}

void QtSingleApplication::activateWindow()
{
    QWidget* w = d->activationWindow;
    if (!w)
        return;
    // Clears just the minimized bit: a window that is minimized and maximized comes back
    // maximized.
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}
