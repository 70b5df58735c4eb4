#include "qtlocalpeer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <memory>
#include <unistd.h>

namespace {

const char kAck[] = "ack";
const int kAckSize = 3;
const int kServerReadTimeoutMs = 10000;

// Folder of the sockets and lock files: the user's runtime folder when there
// is one (private to the user), else the temporary folder.
QString peerFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return QString::fromLocal8Bit(runtime);
    return QDir::tempPath();
}

} // namespace

class QtLocalPeerPrivate
{
public:
    QString id;
    QString name;       // socket name (without folder)
    QString serverPath; // full path the server listens on
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
    bool claimed = false;
};

QString QtLocalPeer::defaultApplicationId()
{
    QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                : QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QString QtLocalPeer::socketNameFor(const QString& appId)
{
    // The readable part: letters and digits of the id's tail; the hash makes
    // names of different ids differ even when their readable parts agree.
    QString readable;
    for (const QChar c : appId) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            readable.append(c);
        else if (!readable.endsWith(QLatin1Char('_')))
            readable.append(QLatin1Char('_'));
    }
    readable = readable.right(32);
    const QByteArray hash =
        QCryptographicHash::hash(appId.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("qtsingleapp-%1-%2-%3")
        .arg(readable, QString::fromLatin1(hash))
        .arg(static_cast<qulonglong>(::getuid()));
}

QtLocalPeer::QtLocalPeer(QObject* parent, const QString& appId)
    : QObject(parent), d(new QtLocalPeerPrivate)
{
    d->id = appId.isEmpty() ? defaultApplicationId() : appId;
    d->name = socketNameFor(d->id);
    d->serverPath = peerFolder() + QLatin1Char('/') + d->name;
}

QtLocalPeer::~QtLocalPeer()
{
    release();
    delete d;
}

QString QtLocalPeer::applicationId() const
{
    return d->id;
}

QString QtLocalPeer::socketName() const
{
    return d->serverPath;
}

bool QtLocalPeer::isClaimed() const
{
    return d->claimed;
}

void QtLocalPeer::release()
{
    if (d->server) {
        d->server->close();
        delete d->server;
        d->server = nullptr;
    }
    if (d->lock) {
        d->lock->unlock();
        d->lock.reset();
    }
    d->claimed = false;
}

bool QtLocalPeer::isClient()
{
    if (d->claimed)
        return false;

    auto lock = std::make_unique<QLockFile>(d->serverPath + QStringLiteral(".lock"));
    // A live holder keeps its lock however long it runs; a lock left by a
    // dead process is recognised by its process id and taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return true;
        // The folder cannot hold a lock file: behave as the only instance
        // rather than refusing to start.
        qWarning() << "QtLocalPeer: cannot create lock file" << d->serverPath + ".lock";
    }
    d->lock = std::move(lock);
    d->claimed = true;

    // A socket file left by a dead holder would make listen() fail.
    QLocalServer::removeServer(d->serverPath);
    d->server = new QLocalServer(this);
    d->server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!d->server->listen(d->serverPath)) {
        qWarning() << "QtLocalPeer: cannot listen on" << d->serverPath << d->server->errorString();
    } else {
        connect(d->server, &QLocalServer::newConnection, this, &QtLocalPeer::slotNewConnection);
    }
    return false;
}

bool QtLocalPeer::sendMessage(const QString& message, int timeout)
{
    if (!isClient())
        return false;
    const QByteArray payload = message.toUtf8();
    if (payload.size() > MaxMessageBytes) {
        qWarning() << "QtLocalPeer: message too large" << payload.size();
        return false;
    }

    QDeadlineTimer deadline(qMax(timeout, 0));
    QLocalSocket socket;
    bool connected = false;
    // The holder may be starting up right now: retry for a short while.
    for (int attempt = 0; attempt < 2 && !connected; ++attempt) {
        socket.connectToServer(d->serverPath);
        connected = socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime() / 2, 1)));
        if (!connected) {
            socket.abort();
            if (deadline.hasExpired())
                break;
            QThread::msleep(100);
        }
    }
    if (!connected)
        return false;

    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    frame += payload;
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return false;
    }
    QByteArray answer;
    while (answer.size() < kAckSize) {
        if (socket.bytesAvailable() == 0
            && (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)))))
            return false;
        answer += socket.read(kAckSize - answer.size());
    }
    return answer == QByteArray(kAck, kAckSize);
}

void QtLocalPeer::slotNewConnection()
{
    if (!d->server)
        return;
    while (QLocalSocket* socket = d->server->nextPendingConnection()) {
        // Each connection carries one message: a 32-bit big-endian length
        // followed by that many bytes of UTF-8. Read without blocking; a
        // client that stays silent is dropped after a while.
        auto buffer = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        QTimer* guard = new QTimer(socket);
        guard->setSingleShot(true);
        connect(guard, &QTimer::timeout, socket, &QLocalSocket::abort);
        guard->start(kServerReadTimeoutMs);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readSome = [this, socket, buffer, done]() {
            if (*done)
                return;
            buffer->append(socket->readAll());
            if (buffer->size() < 4)
                return;
            const quint32 length = qFromBigEndian<quint32>(buffer->constData());
            if (length > quint32(MaxMessageBytes)) {
                *done = true;
                socket->abort();
                return;
            }
            if (buffer->size() < int(4 + length))
                return;
            *done = true;
            const QString message = QString::fromUtf8(buffer->constData() + 4, int(length));
            socket->write(kAck, kAckSize);
            socket->flush();
            socket->disconnectFromServer();
            emit messageReceived(message);
        };
        connect(socket, &QLocalSocket::readyRead, this, readSome);
        if (socket->bytesAvailable() > 0)
            readSome();
    }
}
