/*
 * Gives handlers read access to a request whose fields QHttpServerConnection::onMessageComplete
 * fills in directly. The constructors and destructor are defined here because
 * QHttpServerRequestPrivate is a complete type only in this place.
 */
#include "qhttpserverrequest.h"

#include "qhttpserverconnection_p.h"

QHttpServerRequest::QHttpServerRequest() : d(new QHttpServerRequestPrivate) {}
QHttpServerRequest::QHttpServerRequest(const QHttpServerRequest& other) = default;
QHttpServerRequest& QHttpServerRequest::operator=(const QHttpServerRequest& other) = default;
QHttpServerRequest::~QHttpServerRequest() = default;

QUrl QHttpServerRequest::url() const { return d->url; }
QUrlQuery QHttpServerRequest::query() const { return QUrlQuery(d->url); }
QHttpServerRequest::Method QHttpServerRequest::method() const { return d->method; }
QList<QPair<QByteArray, QByteArray>> QHttpServerRequest::headers() const { return d->headers; }

// Looks a header up by name without regard to case and returns the first match. A missing header
// and an empty one both give an empty array; headers() tells them apart and shows repeated ones.
QByteArray QHttpServerRequest::value(const QByteArray& key) const
{
    for (const auto& h : d->headers) {
        if (h.first.compare(key, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

QByteArray QHttpServerRequest::body() const { return d->body; }
QHostAddress QHttpServerRequest::remoteAddress() const { return d->remoteAddress; }
quint16 QHttpServerRequest::remotePort() const { return d->remotePort; }
QHostAddress QHttpServerRequest::localAddress() const { return d->localAddress; }
quint16 QHttpServerRequest::localPort() const { return d->localPort; }
