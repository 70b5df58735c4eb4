/*
 * Plays a small HTTP server on a port chosen by the system and answers each path with a set route,
 * including deliberately broken or slow answers. Bytes from a socket gather in its Connection
 * until a whole request is there; the request is then recorded, announced through sigRequest and
 * answered. The work runs on signals and timers, so the thread's event loop has to run.
 * Per-connection objects are children of the socket and go with it.
 */
#include "LmFakeHttpServer.h"

#include <QtCore/QTimer>
#include <memory>

#include <QtCore/QPointer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace {

// A status not listed gets the plain word "Status", so any number can be used in a route.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

// The bytes of one connection not yet taken as a request. A child of its
// socket, so it lives exactly as long as the socket: an answer that closes the
// connection (and so runs the disconnect handler) cannot pull it away from
// under the request loop.
class LmFakeHttpServer::Connection : public QObject
{
public:
    explicit Connection(QTcpSocket* socket) : QObject(socket) {}
    QByteArray buffer;
};

// A path without a route gets this 404 answer.
LmFakeHttpServer::LmFakeHttpServer(QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this))
{
    m_default.status = 404;
    m_default.body = "not found";
    m_default.contentType = "text/plain";
    connect(m_server, &QTcpServer::newConnection, this, &LmFakeHttpServer::onNewConnection);
}

LmFakeHttpServer::~LmFakeHttpServer() = default;

bool LmFakeHttpServer::start()
{
    return start(QHostAddress(QHostAddress::LocalHost));
}

bool LmFakeHttpServer::start(const QHostAddress& address)
{
    // Port 0 lets the system pick a free port, so port() and url() are useful only after start()
    // has returned true.
    return m_server->listen(address, 0);
}

quint16 LmFakeHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl LmFakeHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://%1:%2%3").arg(m_server->serverAddress().toString()).arg(port()).arg(path));
}

// A second route for the same path replaces the first. The path is given without a query, because
// answer() cuts the query off before the lookup.
void LmFakeHttpServer::setRoute(const QByteArray& path, const Route& route)
{
    m_routes.insert(path, route);
}

void LmFakeHttpServer::setFile(const QByteArray& path, const QByteArray& body, int status)
{
    Route r;
    r.status = status;
    r.body = body;
    setRoute(path, r);
}

void LmFakeHttpServer::setBehaviour(const QByteArray& path, Behaviour behaviour, const QByteArray& body)
{
    Route r;
    r.behaviour = behaviour;
    r.body = body;
    setRoute(path, r);
}

// Compares the path as it was received, query included: a request for "/a?x=1" does not count for
// "/a".
int LmFakeHttpServer::requestCount(const QByteArray& path) const
{
    int n = 0;
    for (const Request& r : m_requests)
        n += (r.path == path);
    return n;
}

void LmFakeHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* connection = new Connection(socket);
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, connection]() { onReadyRead(socket, connection); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Runs for each piece that arrives, so a request may be spread over several calls. Nothing is
// taken from the buffer until head and body are complete; the head is simply parsed again next
// time.
void LmFakeHttpServer::onReadyRead(QTcpSocket* socket, Connection* connection)
{
    QByteArray& buffer = connection->buffer;
    buffer += socket->readAll();
    // Every answer but silence closes the connection; requests that came
    // after it on the same connection are not answered.
    while (socket->state() == QAbstractSocket::ConnectedState) {
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                       lines.at(i).mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length").toInt();
        // The 4 is the blank line's "\r\n\r\n". With the head ending at 50 and a length of 20, the
        // request is complete at 74 bytes. Without a Content-Length header the length is 0.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        // Taken out before the signal and the answer, since buffer lives in a child of the socket
        // and may be gone after either.
        buffer.remove(0, end + 4 + length);
        m_requests.append(request);
        // A listener may stop the whole server (and with it this socket).
        const QPointer<QTcpSocket> alive(socket);
        emit sigRequest(request.method, request.path);
        if (!alive)
            return;
        answer(socket, request);
    }
}

void LmFakeHttpServer::answer(QTcpSocket* socket, const Request& request)
{
    QByteArray path = request.path;
    const int query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    // A copy, so the answer does not depend on the route table staying as it is.
    const Route route = m_routes.value(path, m_default);

    switch (route.behaviour) {
    case Silence:
        // The connection stays open without a byte sent, so the client has to give up by itself.
        return;
    case Garbage:
        socket->write(route.body.isEmpty() ? QByteArray("\x01\x02 this is not HTTP \xff\xfe\r\n\r\n") : route.body);
        socket->flush();
        socket->disconnectFromHost();
        return;
    default:
        break;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    for (const auto& h : route.headers)
        head += h.first + ": " + h.second + "\r\n";
    // Stream names a length only when the route announces it, and Oversized never does. The others
    // name the full body size, even Truncated, which is how the client can tell that bytes are
    // missing.
    if (route.behaviour == Stream) {
        if (route.announce)
            head += "Content-Length: " + QByteArray::number(route.streamBytes) + "\r\n";
    } else if (route.behaviour != Oversized) {
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (route.behaviour == Drip)
        return drip(socket, route);
    if (route.behaviour == Stream)
        return stream(socket, route);
    // A body of 10 bytes is announced as 10 but ends after 5.
    if (route.behaviour == Truncated)
        socket->write(route.body.left(route.body.size() / 2));
    else
        socket->write(route.body);
    socket->flush();
    // Closes after the bytes still waiting have been sent, so the answer is not cut off here.
    socket->disconnectFromHost();
}

// Sends one byte per tick and closes one tick after the last: a body of 3 bytes takes four ticks.
// The timer is a child of the socket, so it stops when the socket is deleted. The counter is
// shared because it must outlive this call.
void LmFakeHttpServer::drip(QTcpSocket* socket, const Route& route)
{
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, socket, [socket, route, sent, timer] {
        if (*sent >= route.body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(route.body.mid((*sent)++, 1));
        socket->flush();
    });
    timer->start(route.dripIntervalMs);
}

void LmFakeHttpServer::stream(QTcpSocket* socket, const Route& route)
{
    // Written as the peer reads: never more than a few chunks wait in memory.
    static const QByteArray chunk(256 * 1024, '\0');
    auto left = std::make_shared<qint64>(route.streamBytes);
    auto pump = [this, socket, left] {
        // Refills while less than 1 MiB waits. As one chunk may be added just below that mark, the
        // socket's buffer stays under 1.25 MiB whatever the total size.
        while (*left > 0 && socket->bytesToWrite() < 4 * chunk.size()) {
            const qint64 n = qMin<qint64>(*left, chunk.size());
            socket->write(chunk.constData(), n);
            *left -= n;
            // Counts bytes handed to the socket, which can be more than the peer has read.
            m_streamed += n;
        }
        // Closes once the socket's own buffer is empty too. With streamBytes at 0 the head may
        // still be waiting on the first call, and the next bytesWritten then brings the close.
        if (*left <= 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
}
