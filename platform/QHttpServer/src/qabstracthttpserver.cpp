#include "qabstracthttpserver.h"

#include "qhttpserverconnection_p.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

class QAbstractHttpServerPrivate
{
public:
    QList<QTcpServer*> servers;
    qint64 maxBodySize = 16 * 1024 * 1024;
};

QAbstractHttpServer::QAbstractHttpServer(QObject* parent)
    : QObject(parent), d(new QAbstractHttpServerPrivate)
{
}

QAbstractHttpServer::~QAbstractHttpServer() = default;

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
    if (!server || d->servers.contains(server))
        return;
    if (!server->parent())
        server->setParent(this);
    d->servers.append(server);
    connect(server, &QObject::destroyed, this, [this, server]() { d->servers.removeAll(server); });
    connect(server, &QTcpServer::newConnection, this, [this, server]() { handleIncomingConnections(server); });
}

QList<quint16> QAbstractHttpServer::serverPorts()
{
    QList<quint16> ports;
    for (QTcpServer* s : qAsConst(d->servers)) {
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

void QAbstractHttpServer::handleIncomingConnections(QTcpServer* server)
{
    while (QTcpSocket* socket = server->nextPendingConnection())
        new QHttpServerConnection(this, socket);
}
