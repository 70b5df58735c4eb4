/*
 * Accepts TCP connections for the HTTP server and decides which are served. listen() makes a
 * server and passes it to bind(), whose signal connection leads each new socket to
 * handleIncomingConnections(). There a socket is either refused or given to a
 * QHttpServerConnection, which is counted until it is destroyed. The limits live in the private
 * record.
 */
#include "qabstracthttpserver.h"

#include "qhttpserverconnection_p.h"
#include "qhttpserverresponse.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

class QAbstractHttpServerPrivate
{
public:
    QList<QTcpServer*> servers;
    qint64 maxBodySize = 16 * 1024 * 1024;
    std::function<bool(const QHostAddress&)> peerFilter;
    int maxConnections = 64;
    int idleTimeout = 30000;
    int requestTimeout = 60000;
    // Shared with the connections, which may outlive this record while the
    // server is taken down.
    const std::shared_ptr<int> connections = std::make_shared<int>(0);
};

QAbstractHttpServer::QAbstractHttpServer(QObject* parent)
    : QObject(parent), d(new QAbstractHttpServerPrivate)
{
}

QAbstractHttpServer::~QAbstractHttpServer() = default;

// With port 0 the result is the port the system chose, so callers should use the returned number.
quint16 QAbstractHttpServer::listen(const QHostAddress& address, quint16 port)
{
    auto* server = new QTcpServer(this);
    if (!server->listen(address, port)) {
        qWarning() << "QAbstractHttpServer: cannot listen on" << address.toString() << port << ":"
                   << server->errorString();
        delete server;
        return 0;
    }
    bind(server);
    return server->serverPort();
}

void QAbstractHttpServer::bind(QTcpServer* server)
{
    // Binding a server twice would connect its signal twice.
    if (!server || d->servers.contains(server))
        return;
    // A server that already has a parent keeps it.
    if (!server->parent())
        server->setParent(this);
    d->servers.append(server);
    // The pointer is only compared here, as the server is already being destroyed.
    connect(server, &QObject::destroyed, this, [this, server]() { d->servers.removeAll(server); });
    connect(server, &QTcpServer::newConnection, this, [this, server]() { handleIncomingConnections(server); });
}

QList<quint16> QAbstractHttpServer::serverPorts()
{
    QList<quint16> ports;
    for (QTcpServer* s : qAsConst(d->servers)) {
        // Servers that stopped listening are left out, so this list can be shorter than servers().
        if (s->isListening())
            ports.append(s->serverPort());
    }
    return ports;
}

QList<QTcpServer*> QAbstractHttpServer::servers() const
{
    return d->servers;
}

void QAbstractHttpServer::setMaxBodySize(qint64 bytes)
{
    d->maxBodySize = qMax<qint64>(0, bytes);
}

qint64 QAbstractHttpServer::maxBodySize() const
{
    return d->maxBodySize;
}

void QAbstractHttpServer::setPeerFilter(std::function<bool(const QHostAddress&)> filter)
{
    d->peerFilter = std::move(filter);
}

void QAbstractHttpServer::setMaxConnections(int count)
{
    // Zero or less becomes 1, so the limit cannot shut everyone out.
    d->maxConnections = qMax(1, count);
}

int QAbstractHttpServer::maxConnections() const
{
    return d->maxConnections;
}

void QAbstractHttpServer::setIdleTimeout(int msecs)
{
    // At least 1 ms: no value turns the timeout off.
    d->idleTimeout = qMax(1, msecs);
}

int QAbstractHttpServer::idleTimeout() const
{
    return d->idleTimeout;
}

void QAbstractHttpServer::setRequestTimeout(int msecs)
{
    d->requestTimeout = qMax(1, msecs);
}

int QAbstractHttpServer::requestTimeout() const
{
    return d->requestTimeout;
}

int QAbstractHttpServer::connectionCount() const
{
    return *d->connections;
}

void QAbstractHttpServer::handleIncomingConnections(QTcpServer* server)
{
    // One signal may stand for several waiting sockets, so the queue is emptied.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        // Refused before a byte of the request is read.
        QHttpServerResponse::StatusCode refusal = QHttpServerResponse::StatusCode::Ok;
        // The filter comes first: a refused peer gets 403 even when the server is full. With a
        // limit of 64, the connection arriving while 64 are open gets 503. Refused sockets are not
        // counted.
        if (d->peerFilter && !d->peerFilter(socket->peerAddress()))
            refusal = QHttpServerResponse::StatusCode::Forbidden;
        else if (*d->connections >= d->maxConnections)
            refusal = QHttpServerResponse::StatusCode::ServiceUnavailable;
        if (refusal != QHttpServerResponse::StatusCode::Ok) {
            qWarning() << "QAbstractHttpServer: connection from" << socket->peerAddress().toString() << "refused:"
                       << int(refusal);
            QHttpServerConnection::refuseSocket(socket, refusal);
            continue;
        }
        ++*d->connections;
        auto* connection = new QHttpServerConnection(this, socket);
        const std::shared_ptr<int> count = d->connections;
        // The lambda holds its own share of the counter and does not use this, which may be gone
        // by then.
        connect(connection, &QObject::destroyed, [count] { --*count; });
    }
}
