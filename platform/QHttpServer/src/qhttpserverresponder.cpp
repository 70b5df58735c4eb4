/*
 * Gives a handler its way to answer: each write overload and sendResponse end in the first write,
 * which passes the answer to QHttpServerConnection::writeResponse.
 */
#include "qhttpserverresponder.h"

#include "qhttpserverconnection_p.h"

#include <QtCore/QJsonDocument>

QHttpServerResponder::QHttpServerResponder(QHttpServerConnection* connection)
    : m_connection(connection)
{
}

QHttpServerResponder::QHttpServerResponder(QHttpServerResponder&& other) noexcept
    : m_connection(other.m_connection)
{
    // Leaves one responder with access to the connection; writing through the moved-from one does
    // nothing.
    other.m_connection.clear();
}

QHttpServerResponder::~QHttpServerResponder() = default;

void QHttpServerResponder::write(const QByteArray& data, const QByteArray& mimeType, StatusCode status)
{
    // Without a connection the answer is dropped silently.
    if (m_connection)
        m_connection->writeResponse(status, mimeType, data);
}

void QHttpServerResponder::write(const QJsonDocument& document, StatusCode status)
{
    write(document.toJson(QJsonDocument::Compact), "application/json", status);
}

void QHttpServerResponder::write(StatusCode status)
{
    // With NoContent, writeResponse leaves the Content-Type out, as there is no data.
    write(QByteArray(), "application/x-empty", status);
}

void QHttpServerResponder::sendResponse(const QHttpServerResponse& response)
{
    write(response.data(), response.mimeType(), response.statusCode());
}
