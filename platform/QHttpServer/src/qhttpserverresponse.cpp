/*
 * Holds a complete answer, that is status, MIME type and data, until
 * QHttpServerResponder::sendResponse writes it. The constructors differ in the MIME type they
 * derive from the argument, and those with content delegate to the one that takes all three
 * values.
 */
#include "qhttpserverresponse.h"

#include <QtCore/QJsonDocument>

QHttpServerResponse::QHttpServerResponse(StatusCode status)
    : m_mimeType("application/x-empty"), m_status(status)
{
}

// The argument's type decides the MIME type: "hi" as a literal is sent as text/plain, the same
// bytes in a QByteArray as application/octet-stream.
QHttpServerResponse::QHttpServerResponse(const char* text, StatusCode status)
    : QHttpServerResponse(QByteArray("text/plain"), QByteArray(text), status)
{
}

QHttpServerResponse::QHttpServerResponse(const QString& text, StatusCode status)
    : QHttpServerResponse(QByteArray("text/plain"), text.toUtf8(), status)
{
}

QHttpServerResponse::QHttpServerResponse(const QByteArray& data, StatusCode status)
    : QHttpServerResponse(QByteArray("application/octet-stream"), data, status)
{
}

// JSON is serialized here, once, in compact form, so later changes to the caller's object have no
// effect.
QHttpServerResponse::QHttpServerResponse(const QJsonObject& object, StatusCode status)
    : QHttpServerResponse(QByteArray("application/json"),
                          QJsonDocument(object).toJson(QJsonDocument::Compact), status)
{
}

QHttpServerResponse::QHttpServerResponse(const QJsonArray& array, StatusCode status)
    : QHttpServerResponse(QByteArray("application/json"),
                          QJsonDocument(array).toJson(QJsonDocument::Compact), status)
{
}

// Takes the MIME type as given; if it is empty, writeResponse puts application/x-empty in its
// place.
QHttpServerResponse::QHttpServerResponse(const QByteArray& mimeType, const QByteArray& data,
                                         StatusCode status)
    : m_mimeType(mimeType), m_data(data), m_status(status)
{
}

// The text serves both as the phrase in the status line and as the body of refusals.
QByteArray QHttpServerResponse::reasonPhrase(StatusCode status)
{
    switch (status) {
    case StatusCode::Ok: return "OK";
    case StatusCode::Created: return "Created";
    case StatusCode::Accepted: return "Accepted";
    case StatusCode::NoContent: return "No Content";
    case StatusCode::BadRequest: return "Bad Request";
    case StatusCode::Unauthorized: return "Unauthorized";
    case StatusCode::Forbidden: return "Forbidden";
    case StatusCode::NotFound: return "Not Found";
    case StatusCode::MethodNotAllowed: return "Method Not Allowed";
    case StatusCode::RequestTimeout: return "Request Timeout";
    case StatusCode::PayloadTooLarge: return "Payload Too Large";
    case StatusCode::UriTooLong: return "URI Too Long";
    case StatusCode::RequestHeaderFieldsTooLarge: return "Request Header Fields Too Large";
    case StatusCode::InternalServerError: return "Internal Server Error";
    case StatusCode::NotImplemented: return "Not Implemented";
    case StatusCode::ServiceUnavailable: return "Service Unavailable";
    case StatusCode::HttpVersionNotSupported: return "HTTP Version Not Supported";
    }
    // Reached by a status without a case above, such as a number cast to StatusCode, so the phrase
    // is never empty.
    return "Status";
}
