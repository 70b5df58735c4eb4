/*
 * Lets the router try each request first, and leaves those no rule took to the handler set by the
 * application or, without one, to a bare 404.
 */
#include "qhttpserver.h"

class QHttpServerPrivate
{
public:
    QHttpServerRouter router;
    QHttpServer::MissingHandler missing;
};

QHttpServer::QHttpServer(QObject* parent) : QAbstractHttpServer(parent), d(new QHttpServerPrivate) {}

QHttpServer::~QHttpServer() = default;

QHttpServerRouter* QHttpServer::router()
{
    return &d->router;
}

void QHttpServer::setMissingHandler(MissingHandler handler)
{
    d->missing = std::move(handler);
}

bool QHttpServer::handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder)
{
    return d->router.handleRequest(request, responder);
}

void QHttpServer::missingHandler(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    // An empty handler, as at the start, falls through to the 404.
    if (d->missing) {
        d->missing(request, std::move(responder));
        return;
    }
    responder.write(QHttpServerResponse::StatusCode::NotFound);
}
