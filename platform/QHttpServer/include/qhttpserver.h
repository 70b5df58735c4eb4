#pragma once

#include "qabstracthttpserver.h"
#include "qhttpserverrequest.h"
#include "qhttpserverresponder.h"
#include "qhttpserverresponse.h"
#include "qhttpserverrouter.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QHttpServerPrivate;

// A server of routes: each route is an exact path whose handler answers a
// response (a JSON object, bytes, text or a status). Requests no route takes
// go to the missing handler, by default a 404.
class QHTTPSERVER_EXPORT QHttpServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using MissingHandler = std::function<void(const QHttpServerRequest&, QHttpServerResponder&&)>;

    explicit QHttpServer(QObject* parent = nullptr);
    ~QHttpServer() override;

    // A route for every method. The handler takes the request or nothing and
    // returns anything a QHttpServerResponse is made from; or it takes the
    // request and a QHttpServerResponder& and answers by itself.
    template <typename Handler>
    bool route(const QString& path, Handler&& handler)
    {
        return route(path, QHttpServerRequest::Method::AnyKnown, std::forward<Handler>(handler));
    }

    template <typename Handler>
    bool route(const QString& path, QHttpServerRequest::Methods methods, Handler&& handler)
    {
        return router()->addRule(path, methods, wrap(std::forward<Handler>(handler)));
    }

    QHttpServerRouter* router();
    void setMissingHandler(MissingHandler handler);

protected:
    bool handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) override;
    void missingHandler(const QHttpServerRequest& request, QHttpServerResponder&& responder) override;

private:
    template <typename Handler>
    static QHttpServerRouter::Handler wrap(Handler&& handler)
    {
        using H = std::decay_t<Handler>;
        H h(std::forward<Handler>(handler));
        if constexpr (std::is_invocable_v<H&, const QHttpServerRequest&, QHttpServerResponder&>) {
            return h;
        } else if constexpr (std::is_invocable_v<H&, const QHttpServerRequest&>) {
            return [h](const QHttpServerRequest& request, QHttpServerResponder& responder) mutable {
                responder.sendResponse(QHttpServerResponse(h(request)));
            };
        } else {
            static_assert(std::is_invocable_v<H&>, "a route handler takes the request, or nothing");
            return [h](const QHttpServerRequest&, QHttpServerResponder& responder) mutable {
                responder.sendResponse(QHttpServerResponse(h()));
            };
        }
    }

    const std::unique_ptr<QHttpServerPrivate> d;
};
