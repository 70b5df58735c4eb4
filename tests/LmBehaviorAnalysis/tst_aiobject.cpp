/*
 * Runs LmAiObject against a fake box in the same process: an LmFakeHttpServer receives what the
 * client sends, and raw sockets play the box that calls back. init() starts the fake box and
 * writes its address to the settings, and only then does a test build its client with
 * makeClient(), because the client registers as soon as it exists. The fake box and the client's
 * callback server both answer on the test's own thread, so each wait has to run the event loop.
 * Two loopback addresses stand for two different hosts.
 */
#include "LmBoxWire.h"
#include "LmHostileInput.h"

#include <LmAiObject.h>
#include <LmFakeHttpServer.h>
#include <LmMainController.h>
#include <LmNetworkAdapters.h>

#include <QtCore/QElapsedTimer>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

using namespace LmBoxWire;

namespace {

// Waits on events, never on the clock: a loaded machine only makes them
// slower, so the limit is generous.
constexpr int kPatience = 60000;

// Registrations go to the first path. Commands go to the second with a query behind it, and the
// tests count and compare those with the query included.
const QByteArray kFlush = "/server/v1/flush";
const QByteArray kActive = "/server/v1/active";

// The one adapter of the test: a wired adapter with a loopback address.
class OneAdapter : public LmNetworkAdapterSource
{
public:
    explicit OneAdapter(const QString& ip) : m_ip(ip) {}
    bool query(QList<LmAdapterRecord>* records) const override
    {
        records->clear();
        // No address stands for a machine without adapters: the query succeeds with an empty list,
        // which differs from a failed query.
        if (m_ip.isEmpty())
            return true;
        LmAdapterRecord r;
        r.name = QStringLiteral("eth0");
        r.description = QStringLiteral("Test Ethernet");
        r.kind = LmAdapterRecord::Ethernet;
        r.connected = true;
        r.ipv4 = QStringList{m_ip};
        records->append(r);
        return true;
    }

private:
    QString m_ip;
};

void setBoxSetting(const QString& value)
{
    // The controller is shared by the whole process, so a setting outlives its test. init() writes
    // this one anew before each test.
    LmMainController::getInstance()->setSettings(QStringLiteral("ai"), QStringLiteral("url"), value);
}

QString settingOf(const LmFakeHttpServer& box)
{
    // Address, colon and port, without scheme or path: the form the client accepts.
    // unusableSetting() covers forms it refuses.
    return box.url().host() + QLatin1Char(':') + QString::number(box.port());
}

LmFakeHttpServer::Route json(const QByteArray& body, int status = 200)
{
    LmFakeHttpServer::Route r;
    r.status = status;
    r.body = body;
    r.contentType = "application/json";
    return r;
}

struct Answer
{
    // Stays 0 when no whole answer came, because the bind, the connection or the wait failed.
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// One raw request to the callback server from a socket bound to `from`.
Answer callBack(const QString& from, const QUrl& callback, const QByteArray& path, const QByteArray& body,
                const QByteArray& extraHeaders = QByteArray())
{
    QTcpSocket socket;
    // The source address is what the callback server tells hosts apart by, so it is set before
    // connecting. Port 0 lets the system pick a free one.
    if (!socket.bind(QHostAddress(from), 0))
        return {};
    socket.connectToHost(QHostAddress(callback.host()), quint16(callback.port()));
    if (!socket.waitForConnected(kPatience))
        return {};
    socket.write("POST " + path + " HTTP/1.1\r\nHost: board\r\nContent-Type: text/plain\r\n" + extraHeaders);
    // A caller may declare a length that does not fit the body, as oversizedCallback() does. A
    // second header would contradict it, so none is added then.
    if (!extraHeaders.contains("Content-Length"))
        socket.write("Content-Length: " + QByteArray::number(body.size()) + "\r\n");
    socket.write("\r\n");
    socket.write(body);
    QByteArray buffer;
    QElapsedTimer clock;
    clock.start();
    Answer a;
    while (clock.elapsed() < kPatience) {
        // The server answers on this thread: let it run until the answer is whole.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        socket.waitForReadyRead(5);
        buffer += socket.readAll();
        // The head may arrive in pieces; until its closing blank line is there, nothing can be
        // read from it.
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            continue;
        const QByteArray head = buffer.left(end);
        const QRegularExpressionMatch length = QRegularExpression("Content-Length: (\\d+)").match(QString::fromLatin1(head));
        // Without a Content-Length the size is 0, and the answer counts as whole once its head has
        // ended.
        const int size = length.captured(1).toInt();
        // The 4 is the blank line after the head. With a head of 100 bytes and the 10 bytes of
        // {"code":0}, the answer is whole at 114 bytes.
        if (buffer.size() < end + 4 + size)
            continue;
        a.status = head.split(' ').value(1).toInt();
        a.contentType = QRegularExpression("Content-Type: ([^\r]*)").match(QString::fromLatin1(head)).captured(1).toLatin1();
        a.body = buffer.mid(end + 4, size);
        break;
    }
    return a;
}

// The client's retry timer; the tests fire it by hand.
QTimer* retryTimer(LmAiObject* client)
{
    // The timer is found by its object name among the direct children, so renaming it or giving it
    // another parent breaks these tests.
    return client->findChild<QTimer*>(QStringLiteral("registrationRetry"), Qt::FindDirectChildrenOnly);
}

// What the timer does when its time has come.
void fire(QTimer* timer)
{
    // Stopped first, so that a timer found running afterwards was started again by the client. The
    // direct call means the client's handler has run by the time this returns.
    timer->stop();
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

// No request of the client is on its way (every reply has been handled).
bool settled(LmAiObject* client)
{
    // A network manager is the parent of its replies, so the search goes down through all levels
    // below the client. The result is also true before a first request exists; tests that expect
    // one therefore check the request count as well.
    return client->findChildren<QNetworkReply*>().isEmpty();
}

} // namespace

class TestAiObject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registration();
    void refusedThenAccepted_data();
    void refusedThenAccepted();
    void silence();
    void emptySetting();
    void unusableSetting_data();
    void unusableSetting();
    void commands();
    void addressChange();
    void callbacks_data();
    void callbacks();
    void oversizedCallback();
    void hugePicturesStayOffTheGuiThread();
    void callbackLogs();
    void holdingClients_data();
    void holdingClients();
    void noBoxHostYet();
    void listenFailure_data();
    void listenFailure();
    void listensOnItsAddressOnly();

private:
    LmAiObject* makeClient(const QString& ip = QStringLiteral("127.0.0.1"));

    LmFakeHttpServer* m_box = nullptr;
    // Handed to the client when it is built. A test that needs other values changes them before
    // makeClient(), and init() sets them back for the next one.
    LmAiObject::Timing m_timing;
};

void TestAiObject::init()
{
    // The retry timer never fires by itself here: the tests check that it
    // runs and fire it by hand. The time-out is long enough for a busy
    // machine (the silence test shortens it).
    m_timing.retryIntervalMs = 3600 * 1000;
    m_timing.requestTimeoutMs = kPatience;
    m_box = new LmFakeHttpServer(this);
    QVERIFY(m_box->start());
    // Both routes accept, so a client registers at its first attempt. A test that needs another
    // answer replaces the route before makeClient(), since the first request goes out on its own.
    m_box->setRoute(kFlush, json("{\"code\":0}"));
    m_box->setRoute(kActive, json("{\"code\":0}"));
    // Comes after start(), because the port is known only once the server listens.
    setBoxSetting(settingOf(*m_box));
}

void TestAiObject::cleanup()
{
    // The clients have the box as their parent, so this deletes them too and closes their callback
    // servers.
    delete m_box;
    m_box = nullptr;
}

LmAiObject* TestAiObject::makeClient(const QString& ip)
{
    // The OneAdapter is a temporary that ends with this statement, so the client may use it only
    // while being built and must not keep a reference to it.
    return new LmAiObject(OneAdapter(ip), m_timing, m_box);
}

void TestAiObject::registration()
{
    LmAiObject* client = makeClient();
    // The callback server is listening by the time the constructor returns: the address already
    // carries a real port, never 0.
    const QString callback = client->callbackAddress();
    QVERIFY(QRegularExpression("^http://127\\.0\\.0\\.1:[1-9][0-9]*/ai/callback$").match(callback).hasMatch());
    // The client counts itself as registered from the moment it sends its first attempt; a refusal
    // or a time-out takes that back.
    QVERIFY(client->isRegistered()); // before the box answered
    QTRY_COMPARE_WITH_TIMEOUT(m_box->requestCount(kFlush), 1, kPatience);
    const LmFakeHttpServer::Request r = m_box->requests().first();
    QCOMPARE(r.method, QByteArray("PUT"));
    QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
    // Compared byte for byte, so spaces or further keys in the JSON would fail here.
    QCOMPARE(r.body, "{\"active_callback\":\"" + callback.toUtf8() + "\"}");
    QCOMPARE(client->boxRegistrationUrl(), m_box->url(QString::fromLatin1(kFlush)));
    // Accepted: no more attempts.
    QTRY_VERIFY_WITH_TIMEOUT(settled(client), kPatience);
    QVERIFY(!retryTimer(client)->isActive());
    QVERIFY(client->isRegistered());
    QCOMPARE(m_box->requestCount(kFlush), 1);
}

// Only a JSON object whose "code" is the number 0 counts as acceptance. A missing code, the text
// "0", an array, HTML and an empty body are all refusals, even with status 200.
void TestAiObject::refusedThenAccepted_data()
{
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<int>("status");
    QTest::newRow("code 1") << QByteArray("{\"code\":1}") << 200;
    QTest::newRow("no code") << QByteArray("{\"msg\":\"busy\"}") << 200;
    QTest::newRow("code as text") << QByteArray("{\"code\":\"0\"}") << 200;
    QTest::newRow("not json") << QByteArray("<html>busy</html>") << 200;
    QTest::newRow("array") << QByteArray("[0]") << 200;
    QTest::newRow("error status, empty") << QByteArray() << 503;
}

void TestAiObject::refusedThenAccepted()
{
    QFETCH(QByteArray, refusal);
    QFETCH(int, status);
    m_box->setRoute(kFlush, json(refusal, status));
    // The box accepts from its second request on.
    connect(m_box, &LmFakeHttpServer::sigRequest, this, [this](const QByteArray&, const QByteArray& path) {
        // The count already includes the request being reported, and the signal comes before the
        // answer is picked, so the route set here answers that same second request.
        if (path == kFlush && m_box->requestCount(kFlush) == 2)
            m_box->setRoute(kFlush, json("{\"code\":0}", 500)); // the status does not count
    });
    LmAiObject* client = makeClient();
    // The count alone is reached while the reply is still on its way; settled() adds that the
    // client has dealt with it.
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QVERIFY(!client->isRegistered());
    // The refusal starts the retry timer at the interval given.
    QVERIFY(retryTimer(client)->isActive());
    QCOMPARE(retryTimer(client)->interval(), m_timing.retryIntervalMs);
    // The timer's time has come.
    fire(retryTimer(client));
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 2 && settled(client), kPatience);
    QVERIFY(client->isRegistered());
    // Accepted: the timer rests, so nothing more is sent.
    QVERIFY(!retryTimer(client)->isActive());
    QCOMPARE(m_box->requestCount(kFlush), 2);
    // Every attempt carries the same callback address.
    QCOMPARE(m_box->requests().at(0).body, m_box->requests().at(1).body);
}

void TestAiObject::silence()
{
    // The request is taken but gets no answer, so only the client's own time-out can end it.
    m_box->setBehaviour(kFlush, LmFakeHttpServer::Silence);
    // Must come before makeClient(), which hands the timing over.
    m_timing.requestTimeoutMs = 400;
    QElapsedTimer clock;
    clock.start();
    LmAiObject* client = makeClient();
    QTRY_COMPARE_WITH_TIMEOUT(m_box->requestCount(kFlush), 1, kPatience);
    QVERIFY(client->isRegistered());
    // The time-out counts as a refusal and starts the retries.
    QTRY_VERIFY_WITH_TIMEOUT(!client->isRegistered(), kPatience);
    // Timers may fire a little early, so 350 ms is enough here instead of the full 400.
    QVERIFY(clock.elapsed() >= m_timing.requestTimeoutMs - 50);
    QVERIFY(retryTimer(client)->isActive());
    fire(retryTimer(client));
    QTRY_COMPARE_WITH_TIMEOUT(m_box->requestCount(kFlush), 2, kPatience);
    // Unlike the first attempt, a retry does not count as registered while it is under way: it
    // takes an accepting answer to get there.
    QVERIFY(!client->isRegistered());
}

void TestAiObject::emptySetting()
{
    setBoxSetting(QString());
    LmAiObject* client = makeClient();
    QVERIFY(!client->isRegistered());
    // Commands without a box address are dropped: they are neither sent nor kept for later, and
    // they start no retries.
    client->checkWorkAttendBegin();
    client->getSelectionUrl(2);
    // A reply object exists from the moment a request is made, so this can be checked at once
    // without running the event loop.
    QVERIFY(settled(client)); // nothing went out
    QVERIFY(!retryTimer(client)->isActive());
    QVERIFY(m_box->requests().isEmpty());
    QVERIFY(!client->isRegistered());
    QVERIFY(client->boxRegistrationUrl().isEmpty());
}

void TestAiObject::unusableSetting_data()
{
    QTest::addColumn<QString>("pattern"); // %1: the fake box's port
    // Put between a scheme and the real path, this text would turn that path into a query and
    // choose the target itself.
    QTest::newRow("path after the port") << "127.0.0.1:%1/server/v1/flush?";
    QTest::newRow("host name") << "localhost:%1";
    QTest::newRow("scheme") << "http://127.0.0.1:%1";
    // In a URL the text before the @ is a user name, so what looks like the host at first sight is
    // not the host.
    QTest::newRow("user part") << "evil@127.0.0.1:%1";
    // Some parsers read a leading zero as octal, so the same digits could name different hosts.
    QTest::newRow("leading zero") << "127.0.0.01:%1";
}

void TestAiObject::unusableSetting()
{
    QFETCH(QString, pattern);
    setBoxSetting(pattern.arg(m_box->port()));
    LmAiObject* client = makeClient();
    // A command reads the setting again, so it must refuse the unusable value as the constructor
    // did.
    client->checkWorkAttendEnd();
    QVERIFY(settled(client)); // nothing went out
    QVERIFY(!retryTimer(client)->isActive());
    QVERIFY(m_box->requests().isEmpty());
    QVERIFY(!client->isRegistered());
}

void TestAiObject::commands()
{
    m_box->setRoute(kActive, json("{\"code\":7}")); // command replies change nothing
    LmAiObject* client = makeClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QVERIFY(client->isRegistered());
    client->checkWorkAttendBegin();
    client->checkWorkAttendEnd();
    client->getSelectionUrl(3);
    // One registration plus three commands.
    QTRY_COMPARE_WITH_TIMEOUT(m_box->requests().size(), 4, kPatience);
    const QByteArray body = "{\"active_callback\":\"" + client->callbackAddress().toUtf8() + "\"}";
    // The manager may send the three over connections of their own, so
    // they arrive in any order.
    QList<QByteArray> paths;
    // The registration was finished before the first command was called, so it is request 0 and
    // the commands are 1 to 3, in whatever order.
    for (int i = 1; i < 4; ++i) {
        const LmFakeHttpServer::Request r = m_box->requests().at(i);
        QCOMPARE(r.method, QByteArray("PUT"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(r.body, body);
        paths << r.path;
    }
    std::sort(paths.begin(), paths.end());
    QCOMPARE(paths, (QList<QByteArray>{"/server/v1/active?command=attend_begin",
                                       "/server/v1/active?command=attend_end",
                                       "/server/v1/active?command=random&randomsize=3"}));
    QTRY_VERIFY_WITH_TIMEOUT(settled(client), kPatience);
    QVERIFY(!retryTimer(client)->isActive());
    QVERIFY(client->isRegistered());
    // The box has not changed, so the three commands caused no new registration, and their code 7
    // did not undo the old one.
    QCOMPARE(m_box->requestCount(kFlush), 1);
}

void TestAiObject::addressChange()
{
    LmAiObject* client = makeClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QVERIFY(client->isRegistered());

    // The teacher enters another box; the next command tells it where to
    // call back, and from then on only that box's callbacks count.
    LmFakeHttpServer other;
    // Another address and not just another port, because callbacks are told apart by the host they
    // come from.
    QVERIFY(other.start(QHostAddress("127.0.0.2")));
    other.setRoute(kFlush, json("{\"code\":0}"));
    other.setRoute(kActive, json("{\"code\":0}"));
    setBoxSetting(settingOf(other));
    client->getSelectionUrl(4);
    // A single command leads to two requests here: a registration at the new box and the command
    // itself.
    QTRY_COMPARE_WITH_TIMEOUT(other.requests().size(), 2, kPatience);
    QCOMPARE(other.requestCount(kFlush), 1);
    QCOMPARE(other.requestCount("/server/v1/active?command=random&randomsize=4"), 1);
    QCOMPARE(client->boxRegistrationUrl().host(), QString("127.0.0.2"));
    // The old box hears nothing of the change and still has just its first registration.
    QCOMPARE(m_box->requests().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(settled(client), kPatience);
    QVERIFY(client->isRegistered());

    QSignalSpy snaps(client, &LmAiObject::sigSelectUserImgData);
    // The variable hides the function of the same name from its own declaration on, so the call
    // needs the namespace in front.
    const QByteArray report = LmBoxWire::report("snap", {person("s1", "")}).toBase64();
    // The old box is refused although it was the right one a moment ago.
    QCOMPARE(callBack("127.0.0.1", client->callbackAddress(), "/ai/callback", report).status, 403);
    QCOMPARE(snaps.count(), 0);
    QCOMPARE(callBack("127.0.0.2", client->callbackAddress(), "/ai/callback", report).body, QByteArray("{\"code\":0}"));
    QTRY_COMPARE_WITH_TIMEOUT(snaps.count(), 1, kPatience); // decoded off the GUI thread

    // A command to the same box does not register again.
    client->checkWorkAttendBegin();
    QTRY_VERIFY_WITH_TIMEOUT(other.requests().size() == 3 && settled(client), kPatience);
    QCOMPARE(other.requestCount(kFlush), 1);
}

// Status and signal are separate results. A body that cannot be decoded still gets 200 and
// {"code":0}, but raises no signal, while 403 and 404 are settled before the body matters.
void TestAiObject::callbacks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("signal"); // "cur", "select", "checkWork" or none
    QTest::addColumn<QStringList>("types");

    const QByteArray snap = report("snap", {person("Unknown", "", png(Qt::red)), person("Unknown", "")}).toBase64();
    QTest::newRow("snap") << "127.0.0.1" << QByteArray("/ai/callback") << snap << 200 << "select"
                          << QStringList{"snap", "snap"};
    QTest::newRow("attend") << "127.0.0.1" << QByteArray("/ai/callback")
                            << report("attend", {person("s1", ""), person("s2", "")}).toBase64() << 200
                            << "checkWork" << QStringList{"attend", "attend"};
    // "wave" is no behaviour name and drops out, so three persons give two types.
    QTest::newRow("behaviours") << "127.0.0.1" << QByteArray("/ai/callback")
                                << report("behavior", {person("a", "headturn"), person("b", "wave"),
                                                       person("c", "raisehand")})
                                       .toBase64()
                                << 200 << "cur" << QStringList{"headEar", "raisehand"};
    QTest::newRow("empty body") << "127.0.0.1" << QByteArray("/ai/callback") << QByteArray() << 200 << "cur"
                                << QStringList();
    // The route is matched without its query. A report without persons still raises its signal,
    // with an empty map.
    QTest::newRow("query on the route") << "127.0.0.1" << QByteArray("/ai/callback?x=1")
                                        << report("attend", {}).toBase64() << 200 << "checkWork" << QStringList();
    QTest::newRow("invalid UTF-8") << "127.0.0.1" << QByteArray("/ai/callback")
                                   << report("attend", {person("s\xff", "")}).toBase64() << 200 << "" << QStringList();
    // The lenient decoder keeps "hellobox", which gives six bytes. The first three form a tag of
    // wire type 5, which needs four bytes after it, but three are left, so the message does not
    // parse.
    QTest::newRow("not base64 of a message") << "127.0.0.1" << QByteArray("/ai/callback")
                                             << QByteArray("%%%% hello box") << 200 << "" << QStringList();
    // The body is the one from the "snap" row, so the sender's address alone makes the difference
    // here, and the path alone in the next row.
    QTest::newRow("another host") << "127.0.0.2" << QByteArray("/ai/callback") << snap << 403 << "" << QStringList();
    QTest::newRow("another path") << "127.0.0.1" << QByteArray("/ai/other") << snap << 404 << "" << QStringList();
}

void TestAiObject::callbacks()
{
    QFETCH(QString, from);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, signal);
    QFETCH(QStringList, types);

    LmAiObject* client = makeClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QVERIFY(client->isRegistered());
    // The spies must exist before the callback is sent, or a quick batch would be missed.
    QSignalSpy cur(client, &LmAiObject::sigRecvCurImgData);
    QSignalSpy select(client, &LmAiObject::sigSelectUserImgData);
    QSignalSpy checkWork(client, &LmAiObject::sigRecvCheckWorkUserData);

    const Answer a = callBack(from, client->callbackAddress(), path, body);
    QCOMPARE(a.status, status);
    if (status == 200) {
        QCOMPARE(a.contentType, QByteArray("application/json"));
        QCOMPARE(a.body, QByteArray("{\"code\":0}"));
    }
    // Reports are decoded off the GUI thread: the batch comes a moment later.
    if (signal.isEmpty())
        QTest::qWait(300);
    else
        QTRY_COMPARE_WITH_TIMEOUT(cur.count() + select.count() + checkWork.count(), 1, kPatience);
    // The wait ends with the first batch on whichever signal. Checking the three apart then
    // catches a batch that came out on the wrong one. Where no signal is due, nothing can be
    // waited for, so a fixed 300 ms gives a stray one time to show up.
    QCOMPARE(cur.count(), signal == "cur" ? 1 : 0);
    QCOMPARE(select.count(), signal == "select" ? 1 : 0);
    QCOMPARE(checkWork.count(), signal == "checkWork" ? 1 : 0);
    if (signal.isEmpty())
        return;
    QSignalSpy& spy = signal == "cur" ? cur : signal == "select" ? select : checkWork;
    // The map is sorted by key, which is message order, so the types can be compared as a list.
    const auto records = spy.first().first().value<QMap<qint64, AiImageInfo>>();
    QStringList gotTypes;
    for (const AiImageInfo& info : records)
        gotTypes << info.type;
    QCOMPARE(gotTypes, types);
}

void TestAiObject::oversizedCallback()
{
    LmAiObject* client = makeClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QVERIFY(client->isRegistered());
    QSignalSpy cur(client, &LmAiObject::sigRecvCurImgData);
    // Past 16 MiB the server refuses before reading the body.
    const Answer a = callBack("127.0.0.1", client->callbackAddress(), "/ai/callback", QByteArray(4096, 'A'),
                              "Content-Length: " + QByteArray::number(16 * 1024 * 1024 + 1) + "\r\n");
    // The request declares 16777217 bytes and sends 4096, so the refusal must rest on the declared
    // length.
    QCOMPARE(a.status, 413);
    QCOMPARE(cur.count(), 0);
    // Exactly 16 MiB is still read: characters outside the base64 alphabet
    // are skipped, which leaves an empty report.
    const Answer b = callBack("127.0.0.1", client->callbackAddress(), "/ai/callback",
                              QByteArray(16 * 1024 * 1024, '!'));
    QCOMPARE(b.status, 200);
    QCOMPARE(b.body, QByteArray("{\"code\":0}"));
    // An empty report is a Behaviour batch without records, and its signal still comes once.
    QTRY_COMPARE_WITH_TIMEOUT(cur.count(), 1, kPatience);
}

// A report of three 16000 x 16000 pictures is answered at once and decoded
// off the GUI thread within the picture bounds: the board goes on answering
// (a timer of the GUI thread keeps firing) and the records come without
// pictures.
void TestAiObject::hugePicturesStayOffTheGuiThread()
{
    LmAiObject* client = makeClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QSignalSpy checkWork(client, &LmAiObject::sigRecvCheckWorkUserData);
    const QByteArray huge = LmHostileInput::blackPng(16000, 16000);
    const QByteArray body = report("attend", {person("a", "", huge), person("b", "", huge), person("c", "", huge)})
                                .toBase64();
    QElapsedTimer timer;
    timer.start();
    // callBack() runs the event loop on the thread where the callback server answers too, so
    // pictures decoded there would hold up this answer.
    const Answer a = callBack("127.0.0.1", client->callbackAddress(), "/ai/callback", body);
    QCOMPARE(a.status, 200);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(checkWork.count(), 1, kPatience);
    const auto records = checkWork.first().first().value<QMap<qint64, AiImageInfo>>();
    QCOMPARE(records.size(), 3);
    for (const AiImageInfo& info : records)
        QVERIFY(info.image.isNull());
}

void TestAiObject::callbackLogs()
{
    // A message handler is a plain function pointer, so the lambda cannot capture the local list
    // and reaches it through this static pointer.
    static QStringList* sink = nullptr;
    QStringList logged;
    sink = &logged;
    LmAiObject* client = makeClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QVERIFY(client->isRegistered());
    // Installed only after the registration has settled, so its messages stay out of the list.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
    // 200 + 19 = 219 bytes. The percent signs are outside the base64 alphabet and skipped, which
    // leaves the letters of the tail for the parser to refuse.
    const QByteArray body = QByteArray(200, '%') + "TAIL-OF-A-LONG-BODY";
    const Answer a = callBack("127.0.0.1", client->callbackAddress(), "/ai/callback", body);
    // The body is decoded after the answer has gone out, so the message may be logged later than
    // callBack() returns.
    QTRY_VERIFY_WITH_TIMEOUT(logged.join('\n').contains("ParseFromString failed"), kPatience);
    qInstallMessageHandler(previous);
    QCOMPARE(a.status, 200);
    const QString log = logged.join('\n');
    QVERIFY2(log.contains("ParseFromString failed"), qPrintable(log));
    QVERIFY2(!log.contains("TAIL-OF-A-LONG-BODY"), qPrintable(log));
    QVERIFY2(log.contains("219 bytes"), qPrintable(log));
}

void TestAiObject::holdingClients_data()
{
    // A status of 0 in these rows means the connection is closed without a byte of answer.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("drip");
    QTest::addColumn<int>("status");

    // Promises a body of 1000 bytes but carries none of it, so the server has a complete head and
    // an open request.
    const QByteArray head = "POST /ai/callback HTTP/1.1\r\nHost: board\r\nContent-Length: 1000\r\n\r\n";
    QTest::newRow("another host, refused before its body") << "127.0.0.2" << head << false << 403;
    QTest::newRow("the box, silent") << "127.0.0.1" << QByteArray() << false << 0;
    // One byte every 100 ms stays well within the idle limit of 1 s, so the limit of 2 s on the
    // whole request has to end this one. At that pace the body would take 100 s.
    QTest::newRow("the box, a body dripping") << "127.0.0.1" << head << true << 408;
}

void TestAiObject::holdingClients()
{
    QFETCH(QString, from);
    QFETCH(QByteArray, head);
    QFETCH(bool, drip);
    QFETCH(int, status);

    // Short limits through the settings.
    LmMainController* c = LmMainController::getInstance();
    c->setSettings(QStringLiteral("ai"), QStringLiteral("callbackIdleSeconds"), 1);
    c->setSettings(QStringLiteral("ai"), QStringLiteral("callbackRequestSeconds"), 2);
    LmAiObject* client = makeClient();
    // The client took the limits over when it was built. The settings are shared by the whole
    // process, so they are cleared at once, before a failing check could leave them to later
    // tests.
    c->setSettings(QStringLiteral("ai"), QStringLiteral("callbackIdleSeconds"), QVariant());
    c->setSettings(QStringLiteral("ai"), QStringLiteral("callbackRequestSeconds"), QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QSignalSpy cur(client, &LmAiObject::sigRecvCurImgData);

    const QUrl callback(client->callbackAddress());
    QTcpSocket socket;
    QVERIFY(socket.bind(QHostAddress(from), 0));
    socket.connectToHost(QHostAddress(callback.host()), quint16(callback.port()));
    QVERIFY(socket.waitForConnected(kPatience));
    socket.write(head);
    QByteArray answer;
    int sent = 0;
    QElapsedTimer clock;
    clock.start();
    // A client that would hold the connection for 20 s is closed long before.
    while (clock.elapsed() < 20000 && socket.state() == QAbstractSocket::ConnectedState) {
        if (drip && sent < 1000) {
            socket.write("A");
            ++sent;
        }
        // Runs the event loop, which the server on this same thread needs for its timers and its
        // answer.
        QTest::qWait(100);
        answer += socket.readAll();
    }
    // Picks up an answer that arrived together with the close.
    answer += socket.readAll();
    QVERIFY2(socket.state() != QAbstractSocket::ConnectedState, "the server kept the connection");
    // Far above the limits of 1 s and 2 s to allow for a busy machine, yet below the 20 s at which
    // the loop gives up.
    QVERIFY2(clock.elapsed() < 15000, QByteArray::number(clock.elapsed()).constData());
    if (status)
        QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status)), answer.constData());
    else
        QVERIFY2(answer.isEmpty(), answer.constData());
    QCOMPARE(cur.count(), 0);
}

void TestAiObject::noBoxHostYet()
{
    // The callback server listens even without a box address, but then there is no host whose
    // callbacks count, so this machine's own address is refused as well.
    setBoxSetting(QString());
    LmAiObject* client = makeClient();
    QSignalSpy checkWork(client, &LmAiObject::sigRecvCheckWorkUserData);
    const Answer a = callBack("127.0.0.1", client->callbackAddress(), "/ai/callback",
                              report("attend", {person("s1", "")}).toBase64());
    QCOMPARE(a.status, 403);
    QCOMPARE(checkWork.count(), 0);
}

void TestAiObject::listenFailure_data()
{
    QTest::addColumn<QString>("ip");
    // From a block reserved for documentation. No adapter here should carry it, so the callback
    // server cannot listen on it.
    QTest::newRow("address of no adapter here") << "192.0.2.1";
    // OneAdapter then reports an empty list, so there is no address to try in the first place.
    QTest::newRow("no adapter") << "";
}

void TestAiObject::listenFailure()
{
    QFETCH(QString, ip);
    LmAiObject* client = makeClient(ip);
    // Without a listening server there is no callback address to give to the box. The client
    // therefore sends no registration and starts no retry, although the box setting is fine.
    QVERIFY(client->callbackAddress().isEmpty());
    QVERIFY(!client->isRegistered());
    QVERIFY(settled(client)); // nothing went out
    QVERIFY(!retryTimer(client)->isActive());
    QCOMPARE(m_box->requestCount(kFlush), 0);
    QVERIFY(!client->isRegistered());
}

void TestAiObject::listensOnItsAddressOnly()
{
    LmAiObject* client = makeClient();
    const QUrl callback(client->callbackAddress());
    QVERIFY(callback.port() > 0);
    QTcpSocket elsewhere;
    // A server listening on all addresses would accept this connection, since both addresses lead
    // to this machine.
    elsewhere.connectToHost(QHostAddress("127.0.0.2"), quint16(callback.port()));
    QVERIFY(!elsewhere.waitForConnected(1000));
    // The counter-check: the same port answers on the client's own address, so the failure above
    // was not a server that had stopped listening.
    QTcpSocket there;
    there.connectToHost(QHostAddress("127.0.0.1"), quint16(callback.port()));
    QVERIFY(there.waitForConnected(kPatience));
}

QTEST_MAIN(TestAiObject)
#include "tst_aiobject.moc"
