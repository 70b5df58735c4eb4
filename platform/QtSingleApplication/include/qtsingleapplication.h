#pragma once

#include "qtsingleapplication_global.h"

#include <QtWidgets/QApplication>

class QtLocalPeer;
class QtSingleApplicationPrivate;
class QWidget;

// An application that runs once per identity and user. A later start can
// hand a message to the running instance (sendMessage / messageReceived).
//
// The public constructors set the identity at once (the default one is the
// program's file path). Subclasses that decide their identity later use the
// protected constructor with DeferredIdentity and then setIdentity() - as
// often as they like: each call replaces the peer and gives up the identity
// held by the previous one, so several identities can be probed in turn.
class QTSINGLEAPPLICATION_EXPORT QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    // GUIenabled is kept for source compatibility; the application is
    // always a QApplication (QT_QPA_PLATFORM selects a headless platform).
    QtSingleApplication(int& argc, char** argv, bool GUIenabled = true);
    QtSingleApplication(const QString& id, int& argc, char** argv);
    ~QtSingleApplication() override;

    // True when another process holds this application's identity; the
    // first call on a free identity claims it. False without an identity.
    bool isRunning();
    QString id() const;

    // The window raised by activateWindow(); with activateOnMessage every
    // received message activates it. Cleared when the identity changes.
    void setActivationWindow(QWidget* aw, bool activateOnMessage = true);
    QWidget* activationWindow() const;

public slots:
    bool sendMessage(const QString& message, int timeout = 5000);
    void activateWindow();

signals:
    void messageReceived(const QString& message);

protected:
    enum DeferredIdentityTag { DeferredIdentity };
    // Constructs the application without an identity: isRunning() and
    // sendMessage() answer false and id() is empty until setIdentity().
    QtSingleApplication(int& argc, char** argv, bool GUIenabled, DeferredIdentityTag);

    // Replaces the peer by a new QtLocalPeer for appId (a child of this
    // object, its messageReceived forwarded to ours). The previous peer
    // gives up its identity at once and is deleted later; the activation
    // window is forgotten. Nothing is claimed until isRunning().
    QtLocalPeer* setIdentity(const QString& appId);
    // Same with a peer made by the subclass (ownership is taken; null
    // drops the identity).
    void setPeer(QtLocalPeer* peer);
    QtLocalPeer* peer() const;
    // Called after the peer changed (new one or null); default does nothing.
    virtual void identityChanged(const QString& appId);

private:
    Q_DISABLE_COPY(QtSingleApplication)
    QtSingleApplicationPrivate* d;
};
