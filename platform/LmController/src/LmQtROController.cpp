/*
 * Carries JSON messages, one per line, between the endpoints of a named channel over local
 * sockets. One endpoint relays: it listens and passes what a client sends to the other clients,
 * which are connected to it alone. The private class settles who relays in join; send runs it
 * before writing, so when a relay goes away the next endpoint to try takes its place. Messages
 * that find no channel wait in a bounded list that a successful join sends. Incoming bytes go
 * through readFrom and deliver and come out as signals.
 */
#include "LmQtROController.h"

#include "LmBoardProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace {
// Longest line accepted from a peer; a peer that sends more is dropped.
constexpr int kMaxLine = 4 * 1024 * 1024;
// Messages kept while the channel is (re)connecting.
constexpr int kMaxPending = 256;
// In ms. join spends this time holding the election lock, so it has to stay well below the 2000 ms
// others wait for that lock by default.
constexpr int kConnectTimeout = 500;
} // namespace

class LmQtROControllerPrivate
{
public:
    LmQtROController* q = nullptr;
    QString name;
    QLocalServer* server = nullptr;        // when this endpoint relays
    QLocalSocket* socket = nullptr;        // when this endpoint is a client
    QList<QLocalSocket*> peers;            // relay: connected clients
    // Received bytes that do not make a whole line yet, per socket; the entry goes when the socket
    // disconnects.
    QHash<QLocalSocket*, QByteArray> buffers;
    QList<QByteArray> pending;
    QTimer retry;
    // True for a relay even with no client; only a client that loses its relay goes back to false.
    bool connected = false;
    qint64 maxBacklog = LmQtROController::DefaultMaxPeerBacklog;

    void setConnected(bool on)
    {
        if (connected == on)
            return;
        connected = on;
        emit q->sigConnectedChanged(on);
    }

    // lockWait: how long to wait for another endpoint's election, in ms.
    bool join(int lockWait = 2000)
    {
        if (server || (socket && socket->state() == QLocalSocket::ConnectedState))
            return true;
        // Looking for a relay and becoming one must be a single step: without the lock two
        // endpoints could both find nobody, and the second would remove the socket file the first
        // had just made. The lock is held until join returns.
        QLockFile lock(name + ".lock");
        lock.setStaleLockTime(5000);
        if (!lock.tryLock(lockWait))
            return false;
        // Somebody relays already?
        auto* s = new QLocalSocket(q);
        s->connectToServer(name);
        if (s->waitForConnected(kConnectTimeout)) {
            attachClient(s);
            return true;
        }
        delete s;
        // Nobody: this endpoint relays. A socket file left by a dead relay
        // is removed first (we hold the election lock, and nobody answered).
        QLocalServer::removeServer(name);
        auto* srv = new QLocalServer(q);
        srv->setSocketOptions(QLocalServer::UserAccessOption);
        if (!srv->listen(name)) {
            qWarning() << "LmQtROController: cannot listen on" << name << srv->errorString();
            delete srv;
            return false;
        }
        // Set before flushPending, because send calls join again: that inner call must return at
        // its first check instead of waiting for the lock held here. attachClient sets socket
        // first for the same reason.
        server = srv;
        QObject::connect(srv, &QLocalServer::newConnection, q, [this] {
            // One signal can stand for several waiting clients, so all are taken.
            while (QLocalSocket* c = server->nextPendingConnection())
                attachPeer(c);
        });
        setConnected(true);
        flushPending();
        return true;
    }

    void attachClient(QLocalSocket* s)
    {
        socket = s;
        QObject::connect(s, &QLocalSocket::readyRead, q, [this, s] { readFrom(s); });
        QObject::connect(s, &QLocalSocket::disconnected, q, [this, s] {
            buffers.remove(s);
            // Only the loss of the current socket takes the channel down and starts a new
            // election.
            if (socket == s) {
                socket = nullptr;
                setConnected(false);
                retry.start();
            }
            // s is still emitting the signal that runs this handler, so it cannot be deleted on
            // the spot.
            s->deleteLater();
        });
        setConnected(true);
        flushPending();
    }

    void attachPeer(QLocalSocket* c)
    {
        peers.append(c);
        QObject::connect(c, &QLocalSocket::readyRead, q, [this, c] { readFrom(c); });
        QObject::connect(c, &QLocalSocket::disconnected, q, [this, c] {
            peers.removeAll(c);
            buffers.remove(c);
            c->deleteLater();
        });
    }

    void readFrom(QLocalSocket* s)
    {
        // A read can end anywhere in a message. After {"a":1}, a newline and {"b" the first object
        // is delivered and {"b" stays here until the rest arrives.
        QByteArray& buf = buffers[s];
        buf.append(s->readAll());
        int nl;
        while ((nl = buf.indexOf('\n')) >= 0) {
            const QByteArray line = buf.left(nl);
            buf.remove(0, nl + 1);
            if (!line.trimmed().isEmpty())
                deliver(line, s);
        }
        // Whole lines are already taken out, so many short messages arriving together do not add
        // up to the limit.
        if (buf.size() > kMaxLine) {
            qWarning() << "LmQtROController: peer sent an over-long message; dropped";
            buffers.remove(s);
            s->abort();
        }
    }

    // A line arrived from `from`: a relay passes it to the other peers; every
    // endpoint reports it.
    void deliver(const QByteArray& line, QLocalSocket* from)
    {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject()) {
            qWarning() << "LmQtROController: ignored a message that is no JSON object";
            return;
        }
        // The sender is left out, so it does not get its own message back.
        if (server)
            writeToPeers(line, from);
        const QString text = QString::fromUtf8(line);
        emit q->sigRcvServerMsg(text);
        const LmQtROController::MsgContext ctx = LmQtROController::getMsgContext(text);
        if (ctx.isValid())
            emit q->sigRcvMsgContext(ctx);
    }

    // Queues a line for s; false (and nothing queued) when s already holds
    // so much unread that the line would pass the bound.
    bool writeLine(QLocalSocket* s, const QByteArray& line) const
    {
        // The 1 is the newline. With a bound of 100 and 60 bytes waiting, a line of 39 still goes
        // and one of 40 is refused.
        if (s->bytesToWrite() + line.size() + 1 > maxBacklog)
            return false;
        s->write(line);
        s->write("\n", 1);
        s->flush();
        return true;
    }

    void writeToPeers(const QByteArray& line, QLocalSocket* except)
    {
        QList<QLocalSocket*> stalled;
        for (QLocalSocket* p : qAsConst(peers))
            if (p != except && !writeLine(p, line))
                stalled.append(p);
        // Dropped after the walk: aborting removes the peer from the list.
        for (QLocalSocket* p : qAsConst(stalled)) {
            qWarning() << "LmQtROController: a peer left" << p->bytesToWrite()
                       << "bytes unread; dropped";
            p->abort();
        }
    }

    void flushPending()
    {
        // Emptied before the walk, since send puts a line back into pending when the channel is
        // gone again.
        const QList<QByteArray> lines = pending;
        pending.clear();
        for (const QByteArray& l : lines)
            send(l);
    }

    // Can block its caller while join waits for the lock and the connection. False does not always
    // mean lost: without a channel the line is queued and goes out later.
    bool send(const QByteArray& line)
    {
        if (!join()) {
            // The oldest message makes room: the 257th pushes out the first.
            if (pending.size() >= kMaxPending)
                pending.removeFirst();
            pending.append(line);
            retry.start();
            return false;
        }
        if (server) {
            writeToPeers(line, nullptr);
        } else if (socket && !writeLine(socket, line)) {
            // The relay does not read: leave it, and join the channel anew.
            qWarning() << "LmQtROController: the relay left" << socket->bytesToWrite()
                       << "bytes unread; reconnecting";
            // Runs the disconnected handler of attachClient, which clears socket and starts the
            // retry timer. The refused line is not queued.
            socket->abort();
            return false;
        }
        return true;
    }
};

LmQtROController::LmQtROController(const QString& name, QObject* parent)
    : QObject(parent), d(new LmQtROControllerPrivate)
{
    qRegisterMetaType<LmQtROController::MsgContext>("LmQtROController::MsgContext");
    d->q = this;
    d->name = name.isEmpty() ? defaultChannelName() : name;
    // Single shot, so the next 300 ms count from the end of a failed join, which may itself block.
    d->retry.setSingleShot(true);
    d->retry.setInterval(300);
    connect(&d->retry, &QTimer::timeout, this, [this] {
        if (!d->join())
            d->retry.start();
    });
}

bool LmQtROController::flushSent(int msecs)
{
    QElapsedTimer timer;
    timer.start();
    // One budget for all the steps: of 1000 ms, 600 are left after 400.
    auto left = [&timer, msecs] { return int(qMax<qint64>(0, msecs - timer.elapsed())); };
    // Not joined yet: join now (waiting for an election no longer than
    // msecs), which sends what waits.
    if (!d->pending.isEmpty() && left() > 0 && d->join(left()))
        d->flushPending();
    // A copy, because a socket that disconnects during the wait is taken out of peers by its
    // handler; deleteLater keeps the object itself alive meanwhile.
    QList<QLocalSocket*> sockets = d->peers;
    if (d->socket)
        sockets.append(d->socket);
    for (QLocalSocket* s : qAsConst(sockets)) {
        while (s->state() == QLocalSocket::ConnectedState && s->bytesToWrite() > 0 && left() > 0)
            s->waitForBytesWritten(left());
    }
    if (!d->pending.isEmpty())
        return false;
    // A peer that has disconnected is not counted as unsent.
    for (QLocalSocket* s : qAsConst(sockets)) {
        if (s->state() == QLocalSocket::ConnectedState && s->bytesToWrite() > 0)
            return false;
    }
    return true;
}

LmQtROController::~LmQtROController()
{
    d->retry.stop();
    if (d->server)
        d->server->close();
    delete d;
}

LmQtROController* LmQtROController::getInstance()
{
    // Turns null when the application object deletes its child, so no dangling pointer is
    // returned.
    static QPointer<LmQtROController> instance;
    if (!instance) {
        instance = new LmQtROController(QString(), QCoreApplication::instance());
        instance->start();
    }
    return instance;
}

// Shared by the boards of one data folder and display
// (LmBoardProcesses::instanceScope).
QString LmQtROController::defaultChannelName()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty())
        app = "LmBoard";
    // A full path, as join also names its lock file after it.
    return dir + "/lmboard-ro-" + app + "-" + LmBoardProcesses::instanceScope();
}

QString LmQtROController::channelName() const
{
    return d->name;
}

QJsonObject LmQtROController::toJson(const MsgContext& context)
{
    QJsonObject o;
    o.insert("receiver", context.receiver);
    o.insert("sender", context.sender);
    o.insert("command", context.command);
    o.insert("data", context.data);
    return o;
}

LmQtROController::MsgContext LmQtROController::getMsgContext(const QString& message)
{
    MsgContext ctx;
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8());
    const QJsonObject o = doc.object();
    if (!doc.isObject() || !o.value("receiver").isDouble() || !o.value("sender").isDouble() ||
        !o.value("command").isDouble()) {
        ctx.valid = false;
        return ctx;
    }
    ctx.receiver = o.value("receiver").toInt();
    ctx.sender = o.value("sender").toInt();
    ctx.command = o.value("command").toInt();
    // Missing data, or data that is no object, gives an empty object and the message stays valid.
    ctx.data = o.value("data").toObject();
    return ctx;
}

bool LmQtROController::start()
{
    return d->join();
}

bool LmQtROController::isConnected() const
{
    return d->connected;
}

bool LmQtROController::isRelay() const
{
    return d->server != nullptr;
}

int LmQtROController::peerCount() const
{
    // Only a relay fills this list; a client reports 0.
    return d->peers.size();
}

void LmQtROController::setMaxPeerBacklog(qint64 bytes)
{
    d->maxBacklog = bytes > 0 ? bytes : DefaultMaxPeerBacklog;
}

bool LmQtROController::sendMsg(const QString& message)
{
    if (message.isEmpty())
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8());
    if (doc.isObject())
        return sendMsg(doc.object());
    // Plain text and JSON arrays are wrapped: hello goes out as {"text":"hello"}.
    QJsonObject o;
    o.insert("text", message);
    return sendMsg(o);
}

bool LmQtROController::sendMsg(const QJsonObject& message)
{
    // Compact output has no line breaks, which readFrom relies on to find the end of a message.
    return d->send(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

bool LmQtROController::sendMsg(const MsgContext& context)
{
    return sendMsg(toJson(context));
}
