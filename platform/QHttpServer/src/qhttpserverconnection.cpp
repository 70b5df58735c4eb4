/*
 * Turns the bytes of one client socket into requests and writes the answers back as HTTP/1.1.
 * onReadyRead feeds the parser, whose static callbacks gather one message in m_target, m_headers
 * and m_body and queue it in m_completed. After the parser has returned, dispatch hands the queued
 * requests to the server one by one. Their answers go through writeResponse, which relies on
 * m_answered, m_keepAlive and m_head as dispatch or refuse set them just before. One timer serves
 * as idle limit and as request limit, and once m_closing is set no further bytes are parsed.
 */
#include "qhttpserverconnection_p.h"

#include "qabstracthttpserver.h"
#include "qhttpserverresponder.h"

#include <QtNetwork/QTcpSocket>

namespace {

// http_parser takes plain function pointers, so the callbacks are static and find their object
// through data, which the constructor sets.
QHttpServerConnection* connectionOf(http_parser* parser)
{
    return static_cast<QHttpServerConnection*>(parser->data);
}

// Methods the parser knows but this list does not become Unknown, which the router never matches.
QHttpServerRequest::Method methodOf(unsigned method)
{
    using M = QHttpServerRequest::Method;
    switch (method) {
    case HTTP_GET: return M::Get;
    case HTTP_PUT: return M::Put;
    case HTTP_DELETE: return M::Delete;
    case HTTP_POST: return M::Post;
    case HTTP_HEAD: return M::Head;
    case HTTP_OPTIONS: return M::Options;
    case HTTP_PATCH: return M::Patch;
    case HTTP_CONNECT: return M::Connect;
    case HTTP_TRACE: return M::Trace;
    default: return M::Unknown;
    }
}

} // namespace

QHttpServerConnection::QHttpServerConnection(QAbstractHttpServer* server, QTcpSocket* socket)
    : QObject(server), m_server(server), m_socket(socket)
{
    socket->setParent(this);
    http_parser_init(&m_parser, HTTP_REQUEST);
    m_parser.data = this;
    // This zeroes the whole struct, so it has to come before the callbacks are assigned.
    http_parser_settings_init(&m_settings);
    m_settings.on_message_begin = &QHttpServerConnection::onMessageBegin;
    m_settings.on_url = &QHttpServerConnection::onUrl;
    m_settings.on_header_field = &QHttpServerConnection::onHeaderField;
    m_settings.on_header_value = &QHttpServerConnection::onHeaderValue;
    m_settings.on_headers_complete = &QHttpServerConnection::onHeadersComplete;
    m_settings.on_body = &QHttpServerConnection::onBody;
    m_settings.on_message_complete = &QHttpServerConnection::onMessageComplete;

    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &QHttpServerConnection::onDeadline);
    // Runs from the start, so a client that connects and sends nothing is closed too.
    m_deadline->start(server->idleTimeout());

    connect(socket, &QTcpSocket::readyRead, this, &QHttpServerConnection::onReadyRead);
    // Deletion is deferred because the signal can fire inside disconnectFromHost() or abort(),
    // called from this object's own methods.
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes that came with the connection, before the signal was connected.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &QHttpServerConnection::onReadyRead, Qt::QueuedConnection);
}

QHttpServerConnection::~QHttpServerConnection() = default;

void QHttpServerConnection::refuseSocket(QTcpSocket* socket, QHttpServerResponse::StatusCode status)
{
    const QByteArray reason = QHttpServerResponse::reasonPhrase(status);
    socket->write("HTTP/1.1 " + QByteArray::number(int(status)) + ' ' + reason
                  + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(reason.size())
                  + "\r\nConnection: close\r\n\r\n" + reason);
    // Connected before disconnectFromHost(), which may disconnect at once when nothing is left to
    // send; otherwise it sends the pending answer first.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    // A peer that never reads its answer does not keep the socket.
    QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
}

void QHttpServerConnection::onDeadline()
{
    if (m_closing || !m_socket)
        return;
    // A half-received request is answered with 408; a connection idle between requests is closed
    // without a word.
    if (m_inMessage) {
        qWarning() << "QHttpServer: a request from" << m_socket->peerAddress().toString()
                   << "did not arrive in time; the connection is closed";
        refuse(QHttpServerResponse::StatusCode::RequestTimeout);
    } else {
        close();
    }
    // Nor does a peer that never reads the last answer.
    QTimer::singleShot(1000, this, [this] {
        if (m_socket)
            m_socket->abort();
    });
}

void QHttpServerConnection::onReadyRead()
{
    if (!m_socket)
        return;
    const QByteArray data = m_socket->readAll();
    // The data is read even while closing, so late bytes are thrown away instead of piling up in
    // the socket.
    if (m_closing || data.isEmpty())
        return;
    const size_t parsed = http_parser_execute(&m_parser, &m_settings, data.constData(), size_t(data.size()));
    // The parser stops short on an error, and also after an upgrade request, where the rest is no
    // longer HTTP; only the first counts as a failure.
    const bool failed = HTTP_PARSER_ERRNO(&m_parser) != HPE_OK
                        || (!m_parser.upgrade && parsed != size_t(data.size()));

    // A handler may take the server (and this connection) down.
    const QPointer<QHttpServerConnection> alive(this);
    // Handlers run here and not in onMessageComplete, since one that deletes this connection would
    // free m_parser while http_parser_execute still uses it. Complete requests that came before a
    // malformed one still get their answers first.
    while (!m_completed.isEmpty() && !m_closing) {
        dispatch(m_completed.takeFirst());
        if (!alive)
            return;
    }
    // After an answer with "Connection: close" the requests queued behind it are dropped: of two
    // sent together, the second then gets no answer.
    m_completed.clear();
    if (m_closing)
        return;
    if (failed)
        refuse(m_tooLarge ? QHttpServerResponse::StatusCode::PayloadTooLarge
                          : QHttpServerResponse::StatusCode::BadRequest);
    else if (m_parser.upgrade)
        close(); // no protocol switches here
}

void QHttpServerConnection::dispatch(const Pending& pending)
{
    m_answered = false;
    m_keepAlive = pending.keepAlive;
    m_head = pending.head;
    QHttpServerResponder responder(this);
    const QPointer<QHttpServerConnection> alive(this);
    if (!m_server->handleRequest(pending.request, responder))
        m_server->missingHandler(pending.request, std::move(responder));
    // The answer is due before the handler returns; without one the client gets a 500 here, so it
    // is not left waiting and later answers stay in order.
    if (alive && !m_answered) {
        qWarning() << "QHttpServer: no answer to" << pending.request.url().path();
        writeResponse(QHttpServerResponse::StatusCode::InternalServerError, "text/plain",
                      "no answer");
    }
}

void QHttpServerConnection::writeResponse(QHttpServerResponse::StatusCode status,
                                          const QByteArray& mimeType, const QByteArray& data)
{
    if (m_answered) {
        qWarning() << "QHttpServer: a request was answered twice; the second answer is dropped";
        return;
    }
    // Set even when the socket is gone or closing, so that dispatch does not take the request for
    // an unanswered one.
    m_answered = true;
    if (!m_socket || m_closing)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(int(status)) + ' '
                      + QHttpServerResponse::reasonPhrase(status) + "\r\n";
    if (!data.isEmpty() || status != QHttpServerResponse::StatusCode::NoContent)
        head += "Content-Type: " + (mimeType.isEmpty() ? QByteArray("application/x-empty") : mimeType) + "\r\n";
    // For HEAD the length still tells the size of the body that is left out: 5 bytes of data give
    // "Content-Length: 5" and nothing after the headers.
    head += "Content-Length: " + QByteArray::number(data.size()) + "\r\n";
    head += m_keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    m_socket->write(head);
    if (!m_head)
        m_socket->write(data);
    if (!m_keepAlive)
        close();
}

void QHttpServerConnection::refuse(QHttpServerResponse::StatusCode status)
{
    // The fields still describe the previous request. With m_answered left true writeResponse
    // would drop this answer, and with m_head left true it would send no body. A false m_keepAlive
    // makes it close the connection afterwards.
    m_answered = false;
    m_keepAlive = false;
    m_head = false;
    writeResponse(status, "text/plain", QHttpServerResponse::reasonPhrase(status));
}

void QHttpServerConnection::close()
{
    // Set first, so that whatever runs during the disconnect already sees the connection as
    // closing. Bytes already written are still sent.
    m_closing = true;
    if (m_socket)
        m_socket->disconnectFromHost();
}

void QHttpServerConnection::startMessage()
{
    // m_tooLarge is not reset: once it is set the parser has failed and the connection is about to
    // end.
    m_target.clear();
    m_headers.clear();
    m_field.clear();
    m_value.clear();
    m_inValue = false;
    m_body.clear();
}

int QHttpServerConnection::onMessageBegin(http_parser* parser)
{
    QHttpServerConnection* c = connectionOf(parser);
    c->startMessage();
    // From the first byte on, the request has its time; more bytes do not
    // give it more.
    c->m_inMessage = true;
    c->m_deadline->start(c->m_server->requestTimeout());
    return 0;
}

int QHttpServerConnection::onUrl(http_parser* parser, const char* at, size_t length)
{
    // The target may come in pieces when it spans two reads, so it is appended: "/ab" and then "c"
    // give "/abc".
    connectionOf(parser)->m_target.append(at, int(length));
    return 0;
}

int QHttpServerConnection::onHeaderField(http_parser* parser, const char* at, size_t length)
{
    QHttpServerConnection* c = connectionOf(parser);
    // Names and values come in pieces as well. A name piece after a value means the previous
    // header is complete: "Ho", "st", "x", "Accept" stores (Host, x) and starts collecting
    // "Accept".
    if (c->m_inValue) {
        c->m_headers.append(qMakePair(c->m_field, c->m_value));
        c->m_field.clear();
        c->m_value.clear();
        c->m_inValue = false;
    }
    c->m_field.append(at, int(length));
    return 0;
}

int QHttpServerConnection::onHeaderValue(http_parser* parser, const char* at, size_t length)
{
    QHttpServerConnection* c = connectionOf(parser);
    c->m_inValue = true;
    c->m_value.append(at, int(length));
    return 0;
}

int QHttpServerConnection::onHeadersComplete(http_parser* parser)
{
    QHttpServerConnection* c = connectionOf(parser);
    // The last header has no following name to push it into the list, so it is stored here.
    if (!c->m_field.isEmpty())
        c->m_headers.append(qMakePair(c->m_field, c->m_value));
    c->m_field.clear();
    c->m_value.clear();
    c->m_inValue = false;
    // Without a Content-Length the field holds ULLONG_MAX.
    if (parser->content_length != ULLONG_MAX
        && parser->content_length > quint64(c->m_server->maxBodySize())) {
        // Refuses a declared length above the limit before any body is read; a length equal to the
        // limit passes. The -1 makes the parser stop with an error, and the flag turns the answer
        // from 400 into 413.
        c->m_tooLarge = true;
        return -1;
    }
    // A client that waits before it sends its body (curl does past 1 KiB).
    for (const auto& h : qAsConst(c->m_headers)) {
        if (h.first.compare("expect", Qt::CaseInsensitive) == 0
            && h.second.trimmed().compare("100-continue", Qt::CaseInsensitive) == 0 && c->m_socket)
            c->m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
    return 0;
}

int QHttpServerConnection::onBody(http_parser* parser, const char* at, size_t length)
{
    QHttpServerConnection* c = connectionOf(parser);
    // A chunked body declares no length, so the limit is also checked as the body grows. With a
    // limit of 10 and 8 bytes held, 2 more pass and 3 more are refused.
    if (quint64(c->m_body.size()) + length > quint64(c->m_server->maxBodySize())) {
        c->m_tooLarge = true;
        return -1;
    }
    c->m_body.append(at, int(length));
    return 0;
}

int QHttpServerConnection::onMessageComplete(http_parser* parser)
{
    QHttpServerConnection* c = connectionOf(parser);
    Pending p;
    QHttpServerRequestPrivate* r = p.request.d.data();
    r->method = methodOf(parser->method);
    r->headers = c->m_headers;
    r->body = c->m_body;
    if (c->m_socket) {
        r->remoteAddress = c->m_socket->peerAddress();
        r->remotePort = c->m_socket->peerPort();
        r->localAddress = c->m_socket->localAddress();
        r->localPort = c->m_socket->localPort();
    }
    QUrl url = QUrl::fromEncoded(c->m_target, QUrl::TolerantMode);
    // A plain target such as "/a?b=1" gets scheme, host and port from the local end of the socket,
    // not from the Host header. A target that is already a full URL is kept.
    if (url.isRelative()) {
        url.setScheme(QStringLiteral("http"));
        url.setHost(r->localAddress.toString());
        url.setPort(r->localPort);
    }
    r->url = url;
    p.keepAlive = http_should_keep_alive(parser) != 0;
    p.head = parser->method == HTTP_HEAD;
    c->m_completed.append(p);
    // The queued request has its own copies of headers and body, so clearing the fields does not
    // touch it.
    c->startMessage();
    c->m_inMessage = false;
    // Back to the idle limit; if another request follows in the same data, onMessageBegin starts
    // the request limit again.
    c->m_deadline->start(c->m_server->idleTimeout());
    return 0;
}
