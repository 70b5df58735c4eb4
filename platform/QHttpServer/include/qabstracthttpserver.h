#pragma once

#include "qhttpserverglobal.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtNetwork/QHostAddress>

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

protected:
    // true when the request was answered; otherwise missingHandler answers.
    virtual bool handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) = 0;
    virtual void missingHandler(const QHttpServerRequest& request, QHttpServerResponder&& responder) = 0;

private:
    friend class QHttpServerConnection;
    void handleIncomingConnections(QTcpServer* server);

    const std::unique_ptr<QAbstractHttpServerPrivate> d;
};
