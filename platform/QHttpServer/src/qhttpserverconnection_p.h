#pragma once

#include "qhttpserverrequest.h"
#include "qhttpserverresponse.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedData>
#include <QtCore/QTimer>

#include <http_parser.h>

class QAbstractHttpServer;
class QTcpSocket;

class QHttpServerRequestPrivate : public QSharedData
{
public:
    QUrl url;
    QHttpServerRequest::Method method = QHttpServerRequest::Method::Unknown;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QHostAddress remoteAddress;
    quint16 remotePort = 0;
    QHostAddress localAddress;
    quint16 localPort = 0;
};

// One client connection: feeds what arrives to http-parser, answers the
// requests it completes in order, and closes on a request it cannot read,
// when it stays idle too long, or when a request takes too long to arrive.
// A child of the server; deletes itself when the client goes.
class QHttpServerConnection : public QObject
{
public:
    QHttpServerConnection(QAbstractHttpServer* server, QTcpSocket* socket);
    ~QHttpServerConnection() override;

    // The answer to the request being handled; a second one is refused.
    void writeResponse(QHttpServerResponse::StatusCode status, const QByteArray& mimeType,
                       const QByteArray& data);
    // Answers status to a socket not served (nothing of it read) and ends it.
    static void refuseSocket(QTcpSocket* socket, QHttpServerResponse::StatusCode status);

private:
    struct Pending
    {
        QHttpServerRequest request;
        bool keepAlive = true;
        bool head = false;
    };

    void onReadyRead();
    void dispatch(const Pending& pending);
    void refuse(QHttpServerResponse::StatusCode status);
    void close();
    void startMessage();
    void onDeadline();

    static int onMessageBegin(http_parser* parser);
    static int onUrl(http_parser* parser, const char* at, size_t length);
    static int onHeaderField(http_parser* parser, const char* at, size_t length);
    static int onHeaderValue(http_parser* parser, const char* at, size_t length);
    static int onHeadersComplete(http_parser* parser);
    static int onBody(http_parser* parser, const char* at, size_t length);
    static int onMessageComplete(http_parser* parser);

    QAbstractHttpServer* m_server;
    QPointer<QTcpSocket> m_socket;
    http_parser m_parser;
    http_parser_settings m_settings;

    // The message being read.
    QByteArray m_target;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_field;
    QByteArray m_value;
    bool m_inValue = false;
    QByteArray m_body;
    bool m_tooLarge = false;

    QList<Pending> m_completed;
    // Idle time while no request is under way, else the request's deadline.
    QTimer* m_deadline = nullptr;
    bool m_inMessage = false;
    // The request being answered: whether it was, and how.
    bool m_answered = false;
    bool m_keepAlive = true;
    bool m_head = false;
    bool m_closing = false;
};
