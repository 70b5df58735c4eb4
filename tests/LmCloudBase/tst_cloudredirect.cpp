// Redirects of the requests that carry the account, the password or the
// sign-in token: followed within the origin only, against real servers on
// loopback addresses.
#include "LmBus.h"
#include "LmCloudNetwork.h"
#include "LmCloudRequest.h"
#include "LmFakeHttpServer.h"

#include <QtCore/QCoreApplication>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Milliseconds, used both as the time limit of the request and for the wait in redirects().
constexpr int kPatience = 60000;

// Builds a reply with only a status and a Location header; the status decides which kind of
// redirect it is.
LmFakeHttpServer::Route redirectTo(int status, const QByteArray& location)
{
    LmFakeHttpServer::Route r;
    r.status = status;
    r.headers = {qMakePair(QByteArray("Location"), location)};
    return r;
}

// The reply of a server that was reached. Its data value, ok, is what redirects() expects to read
// once a redirect was followed.
LmFakeHttpServer::Route answer()
{
    LmFakeHttpServer::Route r;
    r.body = R"({"code":0,"data":"ok"})";
    r.contentType = "application/json";
    return r;
}

} // namespace

class TestCloudRedirect : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void redirects_data();
    void redirects();
};

void TestCloudRedirect::rule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("same origin") << "https://cloud.example.org/api/a" << "https://cloud.example.org/api/b" << true;
    // 443 is the default port of https, so writing it out does not make another origin.
    QTest::newRow("same origin, default port written") << "https://cloud.example.org/a"
                                                       << "https://cloud.example.org:443/b" << true;
    QTest::newRow("host in other case") << "https://cloud.example.org/a" << "https://CLOUD.example.org/b" << true;
    // The one allowed change of scheme: from http to https on the same host, although the default
    // port moves from 80 to 443. The next row is the way back, which would send the request
    // unencrypted and is refused.
    QTest::newRow("up to https") << "http://127.0.0.1/a" << "https://127.0.0.1/b" << true;
    QTest::newRow("down to http") << "https://cloud.example.org/a" << "http://cloud.example.org/b" << false;
    QTest::newRow("another host") << "https://cloud.example.org/a" << "https://evil.example.net/b" << false;
    QTest::newRow("a sub-domain") << "https://cloud.example.org/a" << "https://x.cloud.example.org/b" << false;
    QTest::newRow("another port") << "https://cloud.example.org/a" << "https://cloud.example.org:8443/b" << false;
    QTest::newRow("file") << "https://cloud.example.org/a" << "file:///etc/passwd" << false;
    // Everything before the @ is user information, so the host of this address is
    // evil.example.net. A comparison of the text's beginning would take it for the cloud.
    QTest::newRow("user part to another host") << "https://cloud.example.org/a"
                                               << "https://cloud.example.org@evil.example.net/b" << false;
}

void TestCloudRedirect::rule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(LmCloudNetwork::isRedirectAllowed(QUrl(from), QUrl(to)), allowed);
}

void TestCloudRedirect::redirects_data()
{
    QTest::addColumn<int>("status");
    // "same": a path of the cloud; "host": the other server on 127.0.0.2;
    // "port": the other server on 127.0.0.1 at another port.
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("followed");
    // Five statuses with three targets each give 15 rows. With 307 and 308 a client repeats the
    // POST with its body, so following one to another server would hand over the account and
    // password; the other three can turn it into a GET, but the headers could still go along.
    for (int status : {301, 302, 303, 307, 308}) {
        const QByteArray code = QByteArray::number(status);
        QTest::newRow(code + " within the cloud") << status << "same" << true;
        QTest::newRow(code + " to another host") << status << "host" << false;
        QTest::newRow(code + " to another port") << status << "port" << false;
    }
}

void TestCloudRedirect::redirects()
{
    QFETCH(int, status);
    QFETCH(QString, where);
    QFETCH(bool, followed);

    LmFakeHttpServer cloud;
    QVERIFY(cloud.start());
    LmFakeHttpServer otherHost;
    QVERIFY(otherHost.start(QHostAddress("127.0.0.2")));
    LmFakeHttpServer otherPort;
    QVERIFY(otherPort.start());
    // Every server answers any path with success. A redirect followed by mistake would thus end
    // well and be noticed, instead of failing for want of a page.
    for (LmFakeHttpServer* s : {&cloud, &otherHost, &otherPort})
        s->setDefaultRoute(answer());
    LmFakeHttpServer* target = where == "same" ? &cloud : where == "host" ? &otherHost : &otherPort;
    // Only /api/login redirects. /taken has no route of its own and gets the default answer, on
    // whichever server is the target.
    cloud.setRoute("/api/login", redirectTo(status, target->url("/taken").toEncoded()));

    // Must be set before the request is built: LmCloudRequest::address() makes the full address
    // from /login, and it has to arrive at /api/login on the fake cloud.
    QCoreApplication::instance()->setProperty(LmBus::AppProperty::ApiBase, cloud.urlText("/api"));
    QCoreApplication::instance()->setProperty(LmBus::AppProperty::Token, QStringLiteral("secret-token"));
    LmCloudNetwork network;
    QNetworkRequest request = LmCloudRequest::request(LmCloudRequest::address("/login"), kPatience);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("access_token", "secret-token");
    // Declared after network, so the reply is destroyed before the manager that made it.
    const std::unique_ptr<QNetworkReply> reply(
        network.post(request, QByteArray(R"({"account":"li.hua","password":"chalk-42"})")));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kPatience);
    // Cleared before the checks below, because a failing check returns at once and would leave the
    // values set for the next row.
    QCoreApplication::instance()->setProperty(LmBus::AppProperty::Token, QVariant());
    QCoreApplication::instance()->setProperty(LmBus::AppProperty::ApiBase, QVariant());

    QString reason;
    QJsonValue data;
    // A refused redirect must count as a failed request, with the cause in reason.
    // redirectRefused() then tells this case from other failures.
    QCOMPARE(LmCloudRequest::readReply(reply.get(), 0, &data, &reason), followed);
    QCOMPARE(LmCloudNetwork::redirectRefused(reply.get()), !followed);
    // Exactly one request when followed, so a repeated one fails too.
    QCOMPARE(target->requestCount("/taken"), followed ? 1 : 0);
    if (followed) {
        QCOMPARE(data.toString(), QStringLiteral("ok"));
        return;
    }
    QVERIFY2(reason.contains("not followed"), qPrintable(reason));
    // Nothing of the request reached the other server.
    QVERIFY(otherHost.requests().isEmpty());
    QVERIFY(otherPort.requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestCloudRedirect)
#include "tst_cloudredirect.moc"
