#pragma once

#include "qhttpserverglobal.h"
#include "qhttpserverrequest.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QHttpServerResponder;
class QHttpServerRouterPrivate;

// Rules from a path to a handler. A rule matches a request whose decoded
// path is exactly its path and whose method is one of its methods; the
// first matching rule answers.
class QHTTPSERVER_EXPORT QHttpServerRouter
{
public:
    using Handler = std::function<void(const QHttpServerRequest&, QHttpServerResponder&)>;

    QHttpServerRouter();
    ~QHttpServerRouter();
    QHttpServerRouter(const QHttpServerRouter&) = delete;
    QHttpServerRouter& operator=(const QHttpServerRouter&) = delete;

    // false for a path that does not begin with "/", no methods, no handler,
    // or a rule of the same path with a shared method.
    bool addRule(const QString& path, QHttpServerRequest::Methods methods, Handler handler);
    // true when a rule took the request.
    bool handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) const;

private:
    const std::unique_ptr<QHttpServerRouterPrivate> d;
};
