#pragma once

#include "qhttpserverglobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSharedDataPointer>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>

class QHttpServerRequestPrivate;

// One request as the server read it: method, target, headers, body and the
// two ends of its connection. A value type; copies share the data.
class QHTTPSERVER_EXPORT QHttpServerRequest
{
public:
    enum class Method {
        Unknown = 0x0000,
        Get = 0x0001,
        Put = 0x0002,
        Delete = 0x0004,
        Post = 0x0008,
        Head = 0x0010,
        Options = 0x0020,
        Patch = 0x0040,
        Connect = 0x0080,
        Trace = 0x0100,
        AnyKnown = Get | Put | Delete | Post | Head | Options | Patch | Connect | Trace,
    };
    Q_DECLARE_FLAGS(Methods, Method)

    QHttpServerRequest();
    QHttpServerRequest(const QHttpServerRequest& other);
    QHttpServerRequest& operator=(const QHttpServerRequest& other);
    ~QHttpServerRequest();

    // The target as a URL: scheme "http", the local address and port as host,
    // the path and query the client sent.
    QUrl url() const;
    QUrlQuery query() const;
    Method method() const;
    // Header lines in the order they came, names as sent.
    QList<QPair<QByteArray, QByteArray>> headers() const;
    // The value of the first header of that name (any letter case), or empty.
    QByteArray value(const QByteArray& key) const;
    QByteArray body() const;
    QHostAddress remoteAddress() const;
    quint16 remotePort() const;
    QHostAddress localAddress() const;
    quint16 localPort() const;

private:
    friend class QHttpServerConnection;
    QSharedDataPointer<QHttpServerRequestPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QHttpServerRequest::Methods)
