#include "LmAiObject.h"

#include "LmAiMessages.h"
#include "LmAiReportDecoder.h"
#include "LmBehaviorLog.h"
#include "LmNetworkAdapters.h"

#include <LmMainController.h>
#include <qhttpserver.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <limits>

Q_LOGGING_CATEGORY(lmBehaviorLog, "lm.behavior")

namespace {

const char kCallbackPath[] = "/ai/callback";

// The box setting, or empty when there is none or it may not go into a URL.
QString boxSetting()
{
    const QString setting = LmMainController::getInstance()
                                ->getSettingsValue(QStringLiteral("ai"), QStringLiteral("url"), QString())
                                .toString();
    if (!setting.isEmpty() && !isBoxSetting(setting)) {
        qCWarning(lmBehaviorLog) << "LmAiObject: the box address setting" << setting
                                 << "is no IPv4 address (with an optional port); nothing is sent";
        return QString();
    }
    return setting;
}

// A whole number of the "ai" settings, within [low, high].
int aiSetting(const char* key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = LmMainController::getInstance()
                          ->getSettingsValue(QStringLiteral("ai"), QLatin1String(key), fallback)
                          .toInt(&ok);
    return ok ? qBound(low, value, high) : fallback;
}

} // namespace

int lmAiRecordLimit()
{
    return int(qMin<qint64>(LmMainController::getInstance()->limitSetting(QStringLiteral("ai"),
                                                                          QStringLiteral("maxRecords"),
                                                                          kDefaultRecordLimit),
                            std::numeric_limits<int>::max()));
}

namespace {

// A reply is accepted when it is a JSON object whose "code" reads 0.
bool accepted(const QByteArray& body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonValue code = doc.object().value(QStringLiteral("code"));
    return doc.isObject() && code.isDouble() && code.toDouble() == 0;
}

} // namespace

class LmAiObjectPrivate
{
public:
    LmAiObject* q = nullptr;
    LmAiObject::Timing timing;
    QHttpServer* server = nullptr;
    bool listening = false;
    QString callbackAddress;
    QNetworkAccessManager* network = nullptr;
    QUrl boxUrl;
    QTimer* retry = nullptr;
    bool registered = true;
    // The setting of the last accepted registration.
    QString acceptedSetting;

    LmAiReportDecoder* decoder = nullptr;

    void start(const LmNetworkAdapterSource& source);
    void handOn(int kind, const QMap<qint64, AiImageInfo>& records);
    QByteArray body() const;
    QNetworkReply* put(const QUrl& url);
    void command(const QString& pathAndQuery);
    QJsonObject onCallback(const QHttpServerRequest& request);
    // Whether peer is the box of the last registration.
    bool isBox(const QHostAddress& peer) const;
};

LmAiObject::LmAiObject(QObject* parent) : LmAiObject(LmSystemAdapterSource(), Timing(), parent) {}

LmAiObject::LmAiObject(const LmNetworkAdapterSource& source, const Timing& timing, QObject* parent)
    : QObject(parent), d(new LmAiObjectPrivate)
{
    lmRegisterAiImageInfo();
    d->q = this;
    d->timing = timing;
    d->start(source);
    updateUrl();
}

LmAiObject::~LmAiObject() = default;

void LmAiObjectPrivate::start(const LmNetworkAdapterSource& source)
{
    server = new QHttpServer(q);
    // Only the box is served, checked before anything it sends is read; the
    // few connections it needs are open at once, none stays idle or slow.
    server->setPeerFilter([this](const QHostAddress& peer) { return isBox(peer); });
    server->setMaxConnections(aiSetting("callbackMaxConnections", LmAiObject::DefaultCallbackMaxConnections, 1, 1024));
    server->setIdleTimeout(1000 * aiSetting("callbackIdleSeconds", LmAiObject::DefaultCallbackIdleSeconds, 1, 3600));
    server->setRequestTimeout(1000
                              * aiSetting("callbackRequestSeconds", LmAiObject::DefaultCallbackRequestSeconds, 1, 3600));
    server->route(QString::fromLatin1(kCallbackPath),
                  [this](const QHttpServerRequest& request) { return onCallback(request); });

    // The server listens on the chosen adapter's address only: the box
    // reaches it there, and nobody else on another network.
    const QString address = chooseCallbackAddress(getLocalAdapters(source));
    if (address.isEmpty()) {
        qCWarning(lmBehaviorLog) << "LmAiObject: no local adapter for the callback server; the box is not told";
    } else {
        const quint16 port = server->listen(QHostAddress(address), 0);
        if (port == 0) {
            qCWarning(lmBehaviorLog) << "LmAiObject: the callback server cannot listen on" << address
                                     << "; the box is not told";
        } else {
            listening = true;
            callbackAddress = QStringLiteral("http://%1:%2%3").arg(address).arg(port).arg(QLatin1String(kCallbackPath));
        }
    }

    decoder = new LmAiReportDecoder(q);
    LmAiMessages::ReportLimits limits;
    limits.maxRecords = lmAiRecordLimit();
    decoder->setLimits(limits);
    QObject::connect(decoder, &LmAiReportDecoder::sigDecoded, q,
                     [this](int kind, const QMap<qint64, AiImageInfo>& records) { handOn(kind, records); });

    network = new QNetworkAccessManager(q);
    retry = new QTimer(q);
    retry->setObjectName(QStringLiteral("registrationRetry"));
    retry->setInterval(timing.retryIntervalMs);
    QObject::connect(retry, &QTimer::timeout, q, &LmAiObject::updateUrl);
}

void LmAiObjectPrivate::handOn(int kind, const QMap<qint64, AiImageInfo>& records)
{
    switch (LmAiBatch::Kind(kind)) {
    case LmAiBatch::Snap: emit q->sigSelectUserImgData(records); break;
    case LmAiBatch::Attend: emit q->sigRecvCheckWorkUserData(records); break;
    case LmAiBatch::Behaviour: emit q->sigRecvCurImgData(records); break;
    }
}

QByteArray LmAiObjectPrivate::body() const
{
    return QJsonDocument(QJsonObject{{QStringLiteral("active_callback"), callbackAddress}})
        .toJson(QJsonDocument::Compact);
}

QNetworkReply* LmAiObjectPrivate::put(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    // A box that never answers counts as a refusal after this time.
    request.setTransferTimeout(timing.requestTimeoutMs);
    const QByteArray data = body();
    qCDebug(lmBehaviorLog) << "http put--------->" << "url:" << url.toString() << "---QJsonObject:" << data;
    return network->put(request, data);
}

int LmAiObject::retryIntervalMs() const
{
    return d->timing.retryIntervalMs;
}

void LmAiObject::updateUrl()
{
    const QString setting = boxSetting();
    if (setting.isEmpty()) {
        d->registered = false;
        return;
    }
    if (!d->listening) {
        // Without a callback server there is nothing to register.
        d->registered = false;
        d->retry->stop();
        emit sigRegistration(false, tr("the board could not open its callback address"));
        return;
    }
    d->boxUrl = QUrl(QStringLiteral("http://") + setting + QStringLiteral("/server/v1/flush"));
    QNetworkReply* reply = d->put(d->boxUrl);
    connect(reply, &QNetworkReply::finished, this, [this, reply, setting]() {
        reply->deleteLater();
        const QByteArray answer = reply->readAll();
        qCDebug(lmBehaviorLog) << "http recv---->" << LmAiMessages::logExcerpt(answer)
                               << (reply->error() == QNetworkReply::NoError ? QString() : reply->errorString());
        if (accepted(answer)) {
            d->registered = true;
            d->acceptedSetting = setting;
            d->retry->stop();
            emit sigRegistration(true, QString());
        } else {
            d->registered = false;
            d->retry->start();
            emit sigRegistration(false, reply->error() != QNetworkReply::NoError
                                            ? reply->errorString()
                                            : tr("it did not accept the board"));
        }
    });
}

void LmAiObjectPrivate::command(const QString& pathAndQuery)
{
    const QString setting = boxSetting();
    if (setting.isEmpty()) {
        registered = false;
        return;
    }
    // A box address changed since the box accepted us: tell the new box
    // where to call back, so the sender check follows the box in use.
    if (!acceptedSetting.isEmpty() && setting != acceptedSetting && listening) {
        acceptedSetting.clear();
        q->updateUrl();
    }
    QNetworkReply* reply = put(QUrl(QStringLiteral("http://") + setting + pathAndQuery));
    QObject::connect(reply, &QNetworkReply::finished, q, [reply]() {
        reply->deleteLater();
        qCDebug(lmBehaviorLog) << "http recv---->" << LmAiMessages::logExcerpt(reply->readAll())
                               << (reply->error() == QNetworkReply::NoError ? QString() : reply->errorString());
    });
}

void LmAiObject::checkWorkAttendBegin()
{
    d->command(QStringLiteral("/server/v1/active?command=attend_begin"));
}

void LmAiObject::checkWorkAttendEnd()
{
    d->command(QStringLiteral("/server/v1/active?command=attend_end"));
}

void LmAiObject::getSelectionUrl(const int& randomSize)
{
    d->command(QStringLiteral("/server/v1/active?command=random&randomsize=%1").arg(randomSize));
}

bool LmAiObject::isRegistered() const
{
    return d->registered;
}

QString LmAiObject::callbackAddress() const
{
    return d->callbackAddress;
}

QUrl LmAiObject::boxRegistrationUrl() const
{
    return d->boxUrl;
}

bool LmAiObjectPrivate::isBox(const QHostAddress& peer) const
{
    QHostAddress sender = peer;
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4);
    if (isV4)
        sender = QHostAddress(v4);
    const QString boxHost = boxUrl.host();
    if (boxHost.isEmpty() || QHostAddress(boxHost) != sender) {
        qCWarning(lmBehaviorLog) << "LmAiObject: a callback from" << sender.toString()
                                 << "which is not the box; refused";
        return false;
    }
    return true;
}

QJsonObject LmAiObjectPrivate::onCallback(const QHttpServerRequest& request)
{
    // The server took the request from the box only (isBox).
    const QJsonObject answer{{QStringLiteral("code"), 0}};

    // The pictures of a report are decoded off the GUI thread.
    decoder->decode(request.body());
    return answer;
}
