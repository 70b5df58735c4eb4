#ifndef LMCLOUDNETWORK_H
#define LMCLOUDNETWORK_H

#include "LmCloudBaseGlobal.h"

#include <QNetworkAccessManager>
#include <QUrl>

// The network access of every client that sends the account, the password
// or the sign-in token. Each of its requests follows a redirect only within
// the origin it was sent to (same scheme, host and port; http to https on the
// same host is an upgrade and allowed): credentials, the "Authorization" and
// "access_token" headers and the body never reach another origin, and https
// never falls back to http. A refused redirect ends the reply with
// OperationCanceledError; redirectRefused() tells it from a cancel.
class LMCLOUDBASE_EXPORT LmCloudNetwork : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit LmCloudNetwork(QObject* parent = nullptr);

    // Whether a request first sent to from may follow a redirect to to.
    static bool isRedirectAllowed(const QUrl& from, const QUrl& to);
    // Whether the reply ended because its redirect was refused.
    static bool redirectRefused(const QNetworkReply* reply);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

#endif // LMCLOUDNETWORK_H
