/*
 * Carries a route's answer as a plain value: status, content type and body bytes, fixed when it is
 * built. The constructors are not explicit, so a route handler can return a status, text, bytes or
 * JSON and have it turned into a response. The responder then sends what the getters give.
 */
#pragma once

#include "qhttpserverglobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

// What a route answers: a status, a content type and the body bytes.
class QHTTPSERVER_EXPORT QHttpServerResponse
{
public:
    // The values are the HTTP status numbers themselves, so int(NotFound) is 404.
    enum class StatusCode {
        Ok = 200,
        Created = 201,
        Accepted = 202,
        NoContent = 204,
        BadRequest = 400,
        Unauthorized = 401,
        Forbidden = 403,
        NotFound = 404,
        MethodNotAllowed = 405,
        RequestTimeout = 408,
        PayloadTooLarge = 413,
        UriTooLong = 414,
        RequestHeaderFieldsTooLarge = 431,
        InternalServerError = 500,
        NotImplemented = 501,
        ServiceUnavailable = 503,
        HttpVersionNotSupported = 505,
    };

    QHttpServerResponse(StatusCode status);
    QHttpServerResponse(const char* text, StatusCode status = StatusCode::Ok);
    QHttpServerResponse(const QString& text, StatusCode status = StatusCode::Ok);
    QHttpServerResponse(const QByteArray& data, StatusCode status = StatusCode::Ok);
    QHttpServerResponse(const QJsonObject& object, StatusCode status = StatusCode::Ok);
    QHttpServerResponse(const QJsonArray& array, StatusCode status = StatusCode::Ok);
    // With two byte arrays the first is the content type and the second the body; swapped, they
    // would still compile.
    QHttpServerResponse(const QByteArray& mimeType, const QByteArray& data,
                        StatusCode status = StatusCode::Ok);

    QByteArray data() const { return m_data; }
    QByteArray mimeType() const { return m_mimeType; }
    StatusCode statusCode() const { return m_status; }

    // "OK", "Not Found", ... for the status line.
    static QByteArray reasonPhrase(StatusCode status);

private:
    QByteArray m_mimeType;
    QByteArray m_data;
    StatusCode m_status;
};
