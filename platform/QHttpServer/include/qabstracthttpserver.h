#pragma once

#include "qhttpserverglobal.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtNetwork/QHostAddress>

#include <functional>
#include <memory>

class QAbstractHttpServerPrivate;
class QHttpServerConnection;
class QHttpServerRequest;
class QHttpServerResponder;
class QTcpServer;

// Reads HTTP/1.x requests from the TCP servers it is bound to and hands each
// to handleRequest, on the thread the server lives in. Requests may come in
// pieces or several at once on one connection (answered in order); a request
// that cannot be read is answered 400 and one whose body is larger than
// maxBodySize() 413, each closing its connection.
//
// Limits that keep a client from holding the server: a peer the peer filter
// refuses is answered 403 and closed before anything it sent is read; a
// connection beyond maxConnections() is answered 503 and closed; a
// connection that sends nothing for idleTimeout() ms is closed, and a
// request not read whole within requestTimeout() ms of its first byte is
// answered 408 and closed.
class QHTTPSERVER_EXPORT QAbstractHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit QAbstractHttpServer(QObject* parent = nullptr);
    ~QAbstractHttpServer() override;

    // Listens on address and port (0: the system chooses); the port listened
    // on, or 0 when the listen failed.
    quint16 listen(const QHostAddress& address = QHostAddress::Any, quint16 port = 0);
    // Serves the connections of a listening server, which becomes a child.
    void bind(QTcpServer* server);
    QList<quint16> serverPorts();
    QList<QTcpServer*> servers() const;

    // The largest request body read (default 16 MiB).
    void setMaxBodySize(qint64 bytes);
    qint64 maxBodySize() const;

    // Which peers are served (default: every one).
    void setPeerFilter(std::function<bool(const QHostAddress&)> filter);
    // The most connections open at once (default 64).
    void setMaxConnections(int count);
    int maxConnections() const;
    // ms a connection may stay without a request (default 30 s).
    void setIdleTimeout(int msecs);
    int idleTimeout() const;
    // ms a request may take from its first byte to its last (default 60 s).
    void setRequestTimeout(int msecs);
    int requestTimeout() const;
    // The connections open now.
    int connectionCount() const;

protected:
    // true when the request was answered; otherwise missingHandler answers.
    virtual bool handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) = 0;
    virtual void missingHandler(const QHttpServerRequest& request, QHttpServerResponder&& responder) = 0;

private:
    friend class QHttpServerConnection;
    void handleIncomingConnections(QTcpServer* server);

    const std::unique_ptr<QAbstractHttpServerPrivate> d;
};
