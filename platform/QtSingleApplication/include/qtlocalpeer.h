#pragma once

#include "qtsingleapplication_global.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QtLocalPeerPrivate;

// One identity of a single-instance application, shared by the processes of
// one user. The first process that asks isClient() while the identity is
// free claims it: it takes the identity's lock file and listens on the
// identity's local socket. Every later process is a client and can send
// messages to it. Constructing a peer claims nothing.
class QTSINGLEAPPLICATION_EXPORT QtLocalPeer : public QObject
{
    Q_OBJECT
public:
    // An empty appId stands for the default identity of this program (its
    // canonical file path).
    explicit QtLocalPeer(QObject* parent = nullptr, const QString& appId = QString());
    ~QtLocalPeer() override;

    // True when another process holds the identity. When nobody holds it,
    // this process claims it (on the first call) and the answer is false.
    bool isClient();
    // Delivers message to the process holding the identity and waits for its
    // acknowledgement. False when this process holds the identity itself,
    // when nobody listens or when timeout (ms) passes.
    bool sendMessage(const QString& message, int timeout = 5000);
    QString applicationId() const;

    // Whether this peer holds its identity (after an isClient() that found it free).
    bool isClaimed() const;
    // Gives up a held identity at once: stops listening and frees the lock,
    // so another peer (of this or another process) can claim it.
    void release();

    // The local socket name of the identity: per user, carrying the user id
    // and a readable part of the application id.
    QString socketName() const;
    static QString socketNameFor(const QString& appId);
    static QString defaultApplicationId();
    // Largest message accepted in either direction, in bytes of UTF-8.
    static constexpr qint64 MaxMessageBytes = 1024 * 1024;

signals:
    void messageReceived(const QString& message);

private slots:
    void slotNewConnection();

private:
    Q_DISABLE_COPY(QtLocalPeer)
    QtLocalPeerPrivate* d;
};
