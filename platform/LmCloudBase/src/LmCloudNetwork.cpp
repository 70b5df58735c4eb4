/*
 * Has every redirect approved by hand. createRequest() forces the user-verified policy on each
 * request and answers the reply's redirected signal: an allowed target is followed, another marks
 * the reply and aborts it. redirectRefused() later reads that mark.
 */
#include "LmCloudNetwork.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

Q_LOGGING_CATEGORY(lmCloudNetworkLog, "lm.cloud.network")

constexpr char kRedirectRefused[] = "lmRedirectRefused";
// More hops than a service needs: a loop ends here.
constexpr int kMaxRedirects = 5;

// Fills in the default port, so an https URL without a port equals one with 443.
int portOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

} // namespace

LmCloudNetwork::LmCloudNetwork(QObject* parent) : QNetworkAccessManager(parent)
{
    setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

bool LmCloudNetwork::isRedirectAllowed(const QUrl& from, const QUrl& to)
{
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    if (!to.isValid() || to.host().isEmpty() || from.host().compare(to.host(), Qt::CaseInsensitive) != 0)
        return false;
    // With equal schemes the ports must match: https on 443 may not move to https on 8443.
    if (fromScheme == toScheme)
        return portOf(from) == portOf(to);
    // The one change of scheme allowed: up to https on the same host.
    return fromScheme == QLatin1String("http") && toScheme == QLatin1String("https");
}

bool LmCloudNetwork::redirectRefused(const QNetworkReply* reply)
{
    return reply && reply->property(kRedirectRefused).toBool();
}

QNetworkReply* LmCloudNetwork::createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    QNetworkRequest checked(request);
    checked.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // A caller can lower the number of hops but not raise it above 5.
    checked.setMaximumRedirectsAllowed(qMin(request.maximumRedirectsAllowed(), kMaxRedirects));
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, checked, outgoingData);
    const QUrl origin = checked.url();
    connect(reply, &QNetworkReply::redirected, reply, [reply, origin](const QUrl& target) {
        // A relative target is resolved against the current URL, but judged against the first one,
        // which origin keeps by value.
        const QUrl next = reply->url().resolved(target);
        if (isRedirectAllowed(origin, next)) {
            emit reply->redirectAllowed();
            return;
        }
        qCWarning(lmCloudNetworkLog) << "redirect refused:" << origin.host() << "->" << next.scheme() << next.host();
        // Marked before abort(), because finished handlers run inside it and ask
        // redirectRefused().
        reply->setProperty(kRedirectRefused, true);
        reply->abort();
    });
    return reply;
}
