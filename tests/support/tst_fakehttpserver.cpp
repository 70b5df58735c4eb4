// The tests' own fake HTTP server: answers that close their connection while
// the server is still reading it, requests cut into pieces, and connections
// whose pieces arrive interleaved.
#include "LmFakeHttpServer.h"

#include <QtNetwork/QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// A raw client: what it sends is exactly the bytes given, what it got is
// every byte the server wrote before it closed.
class Client
{
public:
    explicit Client(const LmFakeHttpServer& server)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_received += m_socket.readAll(); });
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), server.port());
    }

    bool send(const QByteArray& bytes)
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState && !m_socket.waitForConnected(5000))
            return false;
        return m_socket.write(bytes) == bytes.size() && m_socket.flush();
    }

    // Runs the event loop (the server lives in this thread) until the server
    // has closed the connection.
    bool waitClosed(int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < timeoutMs)
            QTest::qWait(10);
        m_received += m_socket.readAll();
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    }

    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QByteArray received() const { return m_received; }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

QByteArray get(const QByteArray& path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

QByteArray bodyOf(const QByteArray& response)
{
    const int end = response.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : response.mid(end + 4);
}

} // namespace

class TestFakeHttpServer : public QObject
{
    Q_OBJECT
private slots:
    void closedInsideItsOwnAnswer_data();
    void closedInsideItsOwnAnswer();
    void twoConnectionsInterleaved();
    void silenceKeepsTheConnection();
};

void TestFakeHttpServer::closedInsideItsOwnAnswer_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("head");     // the answer starts with it
    QTest::addColumn<QByteArray>("body");     // what follows the header block
    QTest::addColumn<QByteArray>("whole");    // or, without HTTP, the whole answer
    const QByteArray one = get("/a");
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    QTest::newRow("normal") << int(LmFakeHttpServer::Normal) << one << ok << QByteArray("0123456789")
                            << QByteArray();
    QTest::newRow("normal, a second request behind it") << int(LmFakeHttpServer::Normal) << one + get("/b") << ok
                                                        << QByteArray("0123456789") << QByteArray();
    QTest::newRow("normal, the request in the same read as a half one")
        << int(LmFakeHttpServer::Normal) << one + "GET /b HT" << ok << QByteArray("0123456789") << QByteArray();
    QTest::newRow("truncated") << int(LmFakeHttpServer::Truncated) << one << ok << QByteArray("01234")
                               << QByteArray();
    QTest::newRow("oversized") << int(LmFakeHttpServer::Oversized) << one << ok << QByteArray("0123456789")
                               << QByteArray();
    QTest::newRow("garbage") << int(LmFakeHttpServer::Garbage) << one + get("/b") << QByteArray() << QByteArray()
                             << QByteArray("0123456789");
}

void TestFakeHttpServer::closedInsideItsOwnAnswer()
{
    QFETCH(int, behaviour);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, whole);
    LmFakeHttpServer server;
    QVERIFY(server.start());
    server.setBehaviour("/a", LmFakeHttpServer::Behaviour(behaviour), "0123456789");
    server.setFile("/b", "second");

    Client client(server);
    QVERIFY(client.send(sent));
    QVERIFY(client.waitClosed());
    const QByteArray got = client.received();
    if (whole.isNull()) {
        QVERIFY2(got.startsWith(head), got.constData());
        QCOMPARE(bodyOf(got), body);
        QCOMPARE(got.count("HTTP/1.1"), 1);
        const bool announced = behaviour != LmFakeHttpServer::Oversized;
        QCOMPARE(got.contains("Content-Length: 10\r\n"), announced);
    } else {
        QCOMPARE(got, whole);
    }
    // Only the request answered was taken; nothing behind it on the closed
    // connection.
    QCOMPARE(server.requestCount("/a"), 1);
    QCOMPARE(server.requestCount("/b"), 0);

    // The server goes on answering new connections.
    Client next(server);
    QVERIFY(next.send(get("/b")));
    QVERIFY(next.waitClosed());
    QCOMPARE(bodyOf(next.received()), QByteArray("second"));
    QCOMPARE(server.requests().size(), 2);
}

void TestFakeHttpServer::twoConnectionsInterleaved()
{
    LmFakeHttpServer server;
    QVERIFY(server.start());
    server.setFile("/a", "answer for a");
    server.setFile("/b", "answer for b");

    // The first request arrives in three pieces; the second connection is
    // opened, asks and is answered and closed between them.
    Client first(server);
    QVERIFY(first.send("POST /a HT"));
    QTest::qWait(20);
    Client second(server);
    QVERIFY(second.send("POST /b HTTP/1.1\r\nContent-Length: 3\r\n\r\n"));
    QVERIFY(first.send("TP/1.1\r\nContent-Type: text/plain\r\nContent-Length: 6\r\n\r\nabc"));
    QTest::qWait(20);
    QVERIFY(second.send("xyz"));
    QVERIFY(second.waitClosed());
    QVERIFY(first.isOpen());
    QCOMPARE(server.requestCount("/a"), 0);
    QVERIFY(first.send("def"));
    QVERIFY(first.waitClosed());

    QCOMPARE(bodyOf(first.received()), QByteArray("answer for a"));
    QCOMPARE(bodyOf(second.received()), QByteArray("answer for b"));
    const QList<LmFakeHttpServer::Request> requests = server.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).path, QByteArray("/b"));
    QCOMPARE(requests.at(0).body, QByteArray("xyz"));
    QCOMPARE(requests.at(1).method, QByteArray("POST"));
    QCOMPARE(requests.at(1).path, QByteArray("/a"));
    QCOMPARE(requests.at(1).body, QByteArray("abcdef"));
    QCOMPARE(requests.at(1).headers.value("content-type"), QByteArray("text/plain"));
}

void TestFakeHttpServer::silenceKeepsTheConnection()
{
    LmFakeHttpServer server;
    QVERIFY(server.start());
    server.setBehaviour("/quiet", LmFakeHttpServer::Silence);
    server.setFile("/b", "after the silence");
    auto quiet = std::make_unique<Client>(server);
    // Two requests on one connection: the silent one leaves it open, so the
    // one behind it is still read and answered.
    QVERIFY(quiet->send(get("/quiet") + get("/b")));
    QVERIFY(quiet->waitClosed());
    QCOMPARE(server.requestCount("/quiet"), 1);
    QCOMPARE(bodyOf(quiet->received()), QByteArray("after the silence"));

    // A silent answer alone: the connection stays open until the client
    // gives up, and closing it from the client side is handled.
    quiet = std::make_unique<Client>(server);
    QVERIFY(quiet->send(get("/quiet")));
    QTRY_COMPARE(server.requestCount("/quiet"), 2);
    QTest::qWait(50);
    QVERIFY(quiet->isOpen());
    QVERIFY(quiet->received().isEmpty());
    quiet.reset();
    QTest::qWait(50);
    Client after(server);
    QVERIFY(after.send(get("/b")));
    QVERIFY(after.waitClosed());
    QCOMPARE(bodyOf(after.received()), QByteArray("after the silence"));
}

QTEST_GUILESS_MAIN(TestFakeHttpServer)
#include "tst_fakehttpserver.moc"
