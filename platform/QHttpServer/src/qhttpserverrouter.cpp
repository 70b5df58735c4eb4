/*
 * Maps a path and a set of methods to a handler. addRule keeps the rules free of overlap, so
 * handleRequest can stop at the first match and the order of adding does not matter.
 */
#include "qhttpserverrouter.h"

#include <QtCore/QVector>

namespace {
struct Rule
{
    QString path;
    QHttpServerRequest::Methods methods;
    QHttpServerRouter::Handler handler;
};
} // namespace

class QHttpServerRouterPrivate
{
public:
    QVector<Rule> rules;
};

QHttpServerRouter::QHttpServerRouter() : d(new QHttpServerRouterPrivate) {}
QHttpServerRouter::~QHttpServerRouter() = default;

bool QHttpServerRouter::addRule(const QString& path, QHttpServerRequest::Methods methods, Handler handler)
{
    if (!path.startsWith(QLatin1Char('/')) || !methods || !handler)
        return false;
    // With "/a" registered for Get and Post, another "/a" for Post is refused, while one for
    // Delete is added.
    for (const Rule& r : d->rules) {
        if (r.path == path && (r.methods & methods))
            return false;
    }
    d->rules.append(Rule{path, methods, std::move(handler)});
    return true;
}

bool QHttpServerRouter::handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) const
{
    // The path comes without the query and must match exactly: "/a?x=1" finds "/a", but "/a/" does
    // not.
    const QString path = request.url().path();
    for (const Rule& r : d->rules) {
        if (r.path == path && r.methods.testFlag(request.method())
            && request.method() != QHttpServerRequest::Method::Unknown) {
            r.handler(request, responder);
            return true;
        }
    }
    // No handler ran and the responder is unused, so the caller can still answer with it.
    return false;
}
