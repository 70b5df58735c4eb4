#pragma once

#include "qhttpserverglobal.h"
#include "qhttpserverresponse.h"

#include <QtCore/QPointer>

#include <memory>

class QHttpServerConnection;
class QJsonDocument;

// Writes the one answer to one request. Handed to a route's handler; a
// second answer to the same request is refused with a warning.
class QHTTPSERVER_EXPORT QHttpServerResponder
{
public:
    using StatusCode = QHttpServerResponse::StatusCode;

    QHttpServerResponder(QHttpServerResponder&& other) noexcept;
    ~QHttpServerResponder();
    QHttpServerResponder(const QHttpServerResponder&) = delete;
    QHttpServerResponder& operator=(const QHttpServerResponder&) = delete;

    void write(const QByteArray& data, const QByteArray& mimeType, StatusCode status = StatusCode::Ok);
    void write(const QJsonDocument& document, StatusCode status = StatusCode::Ok);
    void write(StatusCode status = StatusCode::Ok);
    void sendResponse(const QHttpServerResponse& response);

private:
    friend class QHttpServerConnection;
    explicit QHttpServerResponder(QHttpServerConnection* connection);

    QPointer<QHttpServerConnection> m_connection;
};
