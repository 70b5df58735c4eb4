#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUrl>

class QHostAddress;
class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests: answers each path with a
// fixture, an error status, garbage, a cut-short body or silence, and
// records every request it gets.
class LmFakeHttpServer : public QObject
{
    Q_OBJECT
public:
    enum Behaviour {
        Normal,     // status line, headers, Content-Length and the body
        Silence,    // reads the request and never answers
        Garbage,    // answers with the body bytes alone, no HTTP at all
        Truncated,  // announces the full length, sends half the body, closes
        Oversized,  // announces nothing, sends the body, closes
        Drip,       // sends the head, then one byte of the body every dripIntervalMs
        Stream,     // sends streamBytes of zeros as the socket takes them (announced
                    // unless announce is false), without holding them, then closes
    };

    struct Route
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        Behaviour behaviour = Normal;
        QList<QPair<QByteArray, QByteArray>> headers;
        int dripIntervalMs = 1000;
        qint64 streamBytes = 0;
        bool announce = true;
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };

    explicit LmFakeHttpServer(QObject* parent = nullptr);
    ~LmFakeHttpServer() override;

    // Bytes the Stream answers have written so far.
    qint64 streamedBytes() const { return m_streamed; }

    // Listens on 127.0.0.1 on a free port.
    bool start();
    // Listens on another loopback address (127.0.0.2, ...) on a free port.
    bool start(const QHostAddress& address);
    quint16 port() const;
    // http://<address>:<port> + path
    QUrl url(const QString& path = QString()) const;
    QString urlText(const QString& path = QString()) const { return url(path).toString(); }

    void setRoute(const QByteArray& path, const Route& route);
    void setFile(const QByteArray& path, const QByteArray& body, int status = 200);
    void setBehaviour(const QByteArray& path, Behaviour behaviour, const QByteArray& body = QByteArray());
    // The answer for paths without a route (default 404).
    void setDefaultRoute(const Route& route) { m_default = route; }

    QList<Request> requests() const { return m_requests; }
    int requestCount(const QByteArray& path) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void sigRequest(const QByteArray& method, const QByteArray& path);

private:
    class Connection;

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket, Connection* connection);
    void answer(QTcpSocket* socket, const Request& request);
    void drip(QTcpSocket* socket, const Route& route);
    void stream(QTcpSocket* socket, const Route& route);

    QTcpServer* m_server;
    QHash<QByteArray, Route> m_routes;
    Route m_default;
    QList<Request> m_requests;
    qint64 m_streamed = 0;
};
