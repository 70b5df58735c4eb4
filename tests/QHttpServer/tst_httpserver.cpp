/*
 * Tests QHttpServer from outside, over loopback TCP connections, by writing raw request bytes and
 * parsing the bytes that come back. Server and client sockets share one thread, so the helpers
 * wait with QTest::qWait(), which runs the event loop the server needs to accept, read and answer.
 * exchange() plays a client that sends its chunks and collects answers, holdOpen() one that stalls
 * or sends slowly, and both parse with takeResponses(). init() and cleanup() give each data row a
 * new m_server, while tests of limits, route rules and handler behaviour set up a server of their
 * own.
 */
#include <qhttpserver.h>

#include <QtCore/QElapsedTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

namespace {

// One parsed answer, with just the headers the tests compare. A status of 0 means that the first
// line had no number as its second word.
struct RawResponse
{
    int status = 0;
    QByteArray contentType;
    QByteArray connection;
    QByteArray body;
};

// Takes every whole response off the front of buffer.
QList<RawResponse> takeResponses(QByteArray& buffer)
{
    QList<RawResponse> responses;
    for (;;) {
        // Without a blank line the head is still incomplete. It stays in buffer, and the caller
        // calls again after appending the next read.
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            break;
        // Splitting at the line feed leaves a carriage return on each line. trimmed() removes it
        // from the header values, and the status line is read only up to its second word.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        RawResponse r;
        // value() gives an empty array for a missing index, so a malformed status line yields 0
        // and no out-of-range access.
        r.status = lines.value(0).split(' ').value(1).toInt();
        // Answers without a Content-Length, such as 100 Continue, count as having no body, so the
        // next answer starts right after the blank line.
        int length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
            const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toInt();
            else if (name == "content-type")
                r.contentType = value;
            else if (name == "connection")
                r.connection = value;
        }
        // The body has not fully arrived. Nothing was removed yet, so the next call parses the
        // same head again with more data behind it.
        if (buffer.size() < end + 4 + length)
            break;
        r.body = buffer.mid(end + 4, length);
        // The 4 is the blank line's own length: with end at 60 and a body of 5 bytes, 69 bytes go
        // and the next answer starts at index 0.
        buffer.remove(0, end + 4 + length);
        responses.append(r);
    }
    return responses;
}

// Sends the chunks one by one (each given time to arrive as a read of its
// own) and collects the answers until `expected` came or the server closed.
QList<RawResponse> exchange(quint16 port, const QList<QByteArray>& chunks, int expected, bool* closed)
{
    QTcpSocket socket;
    // The system completes the handshake for a listening port by itself, so this blocking wait
    // succeeds although the server's event loop does not run meanwhile. When it fails, closed
    // keeps the value the caller gave it.
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return {};
    QByteArray buffer;
    QList<RawResponse> responses;
    for (const QByteArray& chunk : chunks) {
        socket.write(chunk);
        // flush() hands the chunk to the system and the wait lets the server read it. Without
        // both, several chunks could merge into one read and the rows about split requests would
        // test nothing.
        socket.flush();
        QTest::qWait(2);
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 && socket.state() == QAbstractSocket::ConnectedState
           && responses.size() < expected) {
        QTest::qWait(5);
        buffer += socket.readAll();
        responses += takeResponses(buffer);
    }
    // A connection the server closes ends shortly after its last answer.
    QTest::qWait(50);
    // This last read also catches answers beyond the expected number, so a request that should
    // have gone unanswered shows up as a wrong count.
    buffer += socket.readAll();
    responses += takeResponses(buffer);
    *closed = socket.state() != QAbstractSocket::ConnectedState;
    return responses;
}

// Makes a chunk of every single byte, so that the server's parser has to stop and resume at each
// position of a request.
QList<QByteArray> bytesOf(const QByteArray& text)
{
    QList<QByteArray> bytes;
    for (char c : text)
        bytes.append(QByteArray(1, c));
    return bytes;
}

} // namespace

class TestHttpServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void requests_data();
    void requests();
    void jsonRoute();
    void peerAddresses();
    void listenAddress();
    void routeRules();
    void handlerAnswers();
    void holdingClients_data();
    void holdingClients();
    void connectionCap();
    void manyIdleConnectionsClosed();

private:
    QHttpServer* m_server = nullptr;
    quint16 m_port = 0;
};

// Qt Test runs this before each test function and before each row of its data. Port 0 lets the
// system choose a free port, so runs do not collide, and a result of 0 means that listening
// failed.
void TestHttpServer::init()
{
    m_server = new QHttpServer(this);
    // The rows about size depend on this limit: 1024 bytes pass, 1025 do not.
    m_server->setMaxBodySize(1024);
    m_server->route("/echo", [](const QHttpServerRequest& r) {
        return QHttpServerResponse("text/plain", r.body());
    });
    // A route given without a method answers to any method, which jsonRoute() uses by sending
    // DELETE.
    m_server->route("/json", []() { return QJsonObject{{"code", 0}}; });
    m_server->route("/getonly", QHttpServerRequest::Method::Get, []() { return "got"; });
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    QVERIFY(m_port != 0);
}

// The server has the test object as parent and would otherwise live on until that is destroyed,
// listening beside the servers of later rows.
void TestHttpServer::cleanup()
{
    delete m_server;
    m_server = nullptr;
}

void TestHttpServer::requests_data()
{
    // Each entry of chunks is a separate write. statuses and bodies run in parallel, one entry for
    // each expected answer in order, and closes tells whether the server ends the connection
    // afterwards.
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QList<QByteArray>>("bodies");
    QTest::addColumn<bool>("closes");

    const QByteArray hello = "PUT /echo HTTP/1.1\r\nHost: box\r\nContent-Length: 5\r\n\r\nhello";
    const QByteArray abc = "POST /echo?x=1 HTTP/1.1\r\nHost: box\r\nContent-Length: 3\r\n\r\nabc";
    QTest::newRow("whole") << QList<QByteArray>{hello} << QList<int>{200} << QList<QByteArray>{"hello"} << false;
    QTest::newRow("byte by byte") << bytesOf(hello) << QList<int>{200} << QList<QByteArray>{"hello"} << false;
    // The first cut falls just before the blank line that ends the head, the others inside the
    // body: 3 + 2 + 5 bytes make up the declared 10.
    QTest::newRow("body in pieces")
        << QList<QByteArray>{"PUT /echo HTTP/1.1\r\nContent-Length: 10\r\n", "\r\nhel", "lo", "world"}
        << QList<int>{200} << QList<QByteArray>{"helloworld"} << false;
    // Four requests in one write must be answered in their order, and the 404 in the middle must
    // not end the connection.
    QTest::newRow("pipelined") << QList<QByteArray>{hello + abc + "GET /nowhere HTTP/1.1\r\n\r\n" + hello}
                               << QList<int>{200, 200, 404, 200}
                               << QList<QByteArray>{"hello", "abc", QByteArray(), "hello"} << false;
    // The reads end in the middle of a request line: the first after "POST /echo?x=1 HTTP/", the
    // second after "PUT". The rest of one read has to be kept and joined to the next.
    QTest::newRow("pipelined across reads")
        << QList<QByteArray>{hello + abc.left(20), abc.mid(20) + hello.left(3), hello.mid(3)}
        << QList<int>{200, 200, 200} << QList<QByteArray>{"hello", "abc", "hello"} << false;
    // With neither a length nor chunked encoding the body is empty, so the bytes of hello are the
    // next request and not the body of this one.
    QTest::newRow("no content length")
        << QList<QByteArray>{"POST /echo HTTP/1.1\r\nHost: box\r\n\r\n" + hello} << QList<int>{200, 200}
        << QList<QByteArray>{QByteArray(), "hello"} << false;
    // The handler gets the chunks joined and without their framing: 5 and 3 bytes become the 8 of
    // "helloabc". The chunk of size 0 ends the body.
    QTest::newRow("chunked")
        << QList<QByteArray>{"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
                             "3\r\nabc\r\n0\r\n\r\n"}
        << QList<int>{200} << QList<QByteArray>{"helloabc"} << false;
    QTest::newRow("other path") << QList<QByteArray>{"GET /echo/more HTTP/1.1\r\n\r\n"} << QList<int>{404}
                                << QList<QByteArray>{QByteArray()} << false;
    // The path exists but only for GET. Another method is answered like an unknown path, with 404
    // and not 405.
    QTest::newRow("method of no rule") << QList<QByteArray>{"PUT /getonly HTTP/1.1\r\nContent-Length: 0\r\n\r\n"}
                                       << QList<int>{404} << QList<QByteArray>{QByteArray()} << false;
    QTest::newRow("garbage") << QList<QByteArray>{QByteArray("\x01\x02 this is not http \xff\r\n\r\n")}
                             << QList<int>{400} << QList<QByteArray>{"Bad Request"} << true;
    // After a malformed request there is no telling where the next one starts, so the server
    // answers 400 and closes. The valid request behind it gets no answer.
    QTest::newRow("garbage after a request")
        << QList<QByteArray>{hello + "NOT-A-METHOD / HTTP/1.1\r\n\r\n" + hello} << QList<int>{200, 400}
        << QList<QByteArray>{"hello", "Bad Request"} << true;
    QTest::newRow("bad header line") << QList<QByteArray>{"GET /json HTTP/1.1\r\nno colon here\r\n\r\n"}
                                     << QList<int>{400} << QList<QByteArray>{"Bad Request"} << true;
    QTest::newRow("length too large")
        << QList<QByteArray>{"PUT /echo HTTP/1.1\r\nContent-Length: 1025\r\n\r\n" + QByteArray(1025, 'x')}
        << QList<int>{413} << QList<QByteArray>{"Payload Too Large"} << true;
    QTest::newRow("length at the limit")
        << QList<QByteArray>{"PUT /echo HTTP/1.1\r\nContent-Length: 1024\r\n\r\n" + QByteArray(1024, 'x')}
        << QList<int>{200} << QList<QByteArray>{QByteArray(1024, 'x')} << false;
    // Chunk sizes are hexadecimal, so 200 is 512 bytes. Two chunks reach exactly 1024, which is
    // allowed, and the single byte of the third takes the body to 1025. No declared length warns
    // of this, so the server has to add up as it reads.
    QTest::newRow("chunks too large")
        << QList<QByteArray>{"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
                             "200\r\n" + QByteArray(512, 'a') + "\r\n", "200\r\n" + QByteArray(512, 'b') + "\r\n",
                             "1\r\nc\r\n0\r\n\r\n"}
        << QList<int>{413} << QList<QByteArray>{"Payload Too Large"} << true;
    // The interim 100 is parsed as an answer of its own with an empty body, which is why two
    // statuses are expected for one request.
    QTest::newRow("expect 100-continue")
        << QList<QByteArray>{"PUT /echo HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n", "hello"}
        << QList<int>{100, 200} << QList<QByteArray>{QByteArray(), "hello"} << false;
    // The length in the head is enough to refuse: the client gets 413 in place of 100 and never
    // sends a body.
    QTest::newRow("expect 100-continue, too large")
        << QList<QByteArray>{"PUT /echo HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5000\r\n\r\n"}
        << QList<int>{413} << QList<QByteArray>{"Payload Too Large"} << true;
    // The client asked to close after the first request, so the one pipelined behind it must go
    // unanswered.
    QTest::newRow("connection close")
        << QList<QByteArray>{"GET /json HTTP/1.1\r\nConnection: close\r\n\r\n" + hello} << QList<int>{200}
        << QList<QByteArray>{"{\"code\":0}"} << true;
    // HTTP/1.0 does not keep connections open unless asked, so the server closes without any
    // Connection header from the client.
    QTest::newRow("HTTP/1.0") << QList<QByteArray>{"GET /json HTTP/1.0\r\n\r\n"} << QList<int>{200}
                              << QList<QByteArray>{"{\"code\":0}"} << true;
}

void TestHttpServer::requests()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<int>, statuses);
    QFETCH(QList<QByteArray>, bodies);
    QFETCH(bool, closes);

    bool closed = false;
    const QList<RawResponse> responses = exchange(m_port, chunks, statuses.size(), &closed);
    QList<int> gotStatuses;
    QList<QByteArray> gotBodies;
    for (const RawResponse& r : responses) {
        gotStatuses << r.status;
        gotBodies << r.body;
    }
    // Comparing the statuses first also makes sure that there is an answer for each index the loop
    // below uses.
    QCOMPARE(gotStatuses, statuses);
    for (int i = 0; i < bodies.size(); ++i) {
        if (statuses.at(i) != 404) // the body of a 404 is the server's own
            QCOMPARE(gotBodies.at(i), bodies.at(i));
    }
    QCOMPARE(closed, closes);
}

void TestHttpServer::jsonRoute()
{
    // Starts as true so that the last check passes only if exchange() found the connection still
    // open.
    bool closed = true;
    const QList<RawResponse> r = exchange(m_port, {"DELETE /json HTTP/1.1\r\nHost: box\r\n\r\n"}, 1, &closed);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.first().status, 200);
    QCOMPARE(r.first().contentType, QByteArray("application/json"));
    QCOMPARE(r.first().connection, QByteArray("keep-alive"));
    QCOMPARE(r.first().body, QByteArray("{\"code\":0}"));
    QVERIFY(!closed);
}

void TestHttpServer::peerAddresses()
{
    // The handler copies the request here, so the checks can run after it has answered. Until then
    // the method is Unknown, which the wait below uses as its sign that nothing came.
    QHttpServerRequest seen;
    m_server->route("/peer", [&seen](const QHttpServerRequest& r) {
        seen = r;
        return QHttpServerResponse::StatusCode::NoContent;
    });
    QTcpSocket socket;
    // Binding the client to another loopback address makes the two ends differ, so mixing up
    // remoteAddress() and localAddress() would show.
    QVERIFY(socket.bind(QHostAddress("127.0.0.2"), 0));
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    QVERIFY(socket.waitForConnected(3000));
    socket.write("PUT /peer?command=random&randomsize=3 HTTP/1.1\r\nHost: box\r\nX-Thing: a\r\n"
                 "x-thing: b\r\nContent-Length: 2\r\n\r\nhi");
    QTRY_VERIFY(socket.bytesAvailable() > 0 || seen.method() != QHttpServerRequest::Method::Unknown);
    QCOMPARE(seen.method(), QHttpServerRequest::Method::Put);
    QCOMPARE(seen.url().path(), QString("/peer"));
    QCOMPARE(seen.query().queryItemValue("randomsize"), QString("3"));
    // Names are looked up regardless of case and the first of two equal ones is returned.
    // headers() keeps both, which makes four with Host and Content-Length.
    QCOMPARE(seen.value("x-THING"), QByteArray("a"));
    QCOMPARE(seen.headers().size(), 4);
    QCOMPARE(seen.body(), QByteArray("hi"));
    QCOMPARE(seen.remoteAddress(), QHostAddress("127.0.0.2"));
    QCOMPARE(seen.localAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(seen.localPort(), m_port);
    QByteArray answer;
    // QTRY_VERIFY evaluates its expression again on each try, so every try appends what has
    // arrived since. A 204 has no body, so the blank line ends the answer.
    QTRY_VERIFY((answer += socket.readAll()).contains("\r\n\r\n"));
    QVERIFY2(answer.startsWith("HTTP/1.1 204 "), answer.constData());
}

void TestHttpServer::listenAddress()
{
    // The server takes connections only on the address it listens on.
    QTcpSocket other;
    other.connectToHost(QHostAddress("127.0.0.2"), m_port);
    QVERIFY(!other.waitForConnected(1000));
    QCOMPARE(m_server->serverPorts(), QList<quint16>{m_port});

    // An address of no adapter here (a documentation address): no port.
    QHttpServer nowhere;
    // Has to be registered before the call that warns. It also makes the test fail if the warning
    // does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot listen on \"192.0.2.1\""));
    QCOMPARE(nowhere.listen(QHostAddress("192.0.2.1"), 0), quint16(0));
    QVERIFY(nowhere.servers().isEmpty());

    // A server bound from outside serves too.
    auto* tcp = new QTcpServer;
    QVERIFY(tcp->listen(QHostAddress::LocalHost, 0));
    nowhere.route("/json", []() { return QJsonObject{{"code", 0}}; });
    // bind() makes the server the parent of tcp, so tcp is not deleted here. The failed listen()
    // above does not keep this server from serving through another socket.
    nowhere.bind(tcp);
    QCOMPARE(tcp->parent(), &nowhere);
    bool closed = false;
    const QList<RawResponse> r = exchange(tcp->serverPort(), {"GET /json HTTP/1.1\r\n\r\n"}, 1, &closed);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.first().body, QByteArray("{\"code\":0}"));
}

void TestHttpServer::routeRules()
{
    QHttpServer server;
    QVERIFY(server.route("/a", []() { return "a"; }));
    // The first rule for /a covers all methods, so one for PUT overlaps it and is refused. The two
    // rules for /b share a path but no method, so both are taken.
    QVERIFY(!server.route("/a", QHttpServerRequest::Method::Put, []() { return "again"; }));
    QVERIFY(!server.route("relative", []() { return "r"; }));
    QVERIFY(server.route("/b", QHttpServerRequest::Method::Get, []() { return "b get"; }));
    QVERIFY(server.route("/b", QHttpServerRequest::Method::Post, []() { return "b post"; }));
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    bool closed = false;
    // In the third request %61 is the letter a, so the path has to be decoded before it is matched
    // with the rules.
    const QList<RawResponse> r = exchange(
        port, {"POST /b HTTP/1.1\r\nContent-Length: 0\r\n\r\nGET /b HTTP/1.1\r\n\r\nGET /%61 HTTP/1.1\r\n\r\n"}, 3,
        &closed);
    QCOMPARE(r.size(), 3);
    QCOMPARE(r.at(0).body, QByteArray("b post"));
    QCOMPARE(r.at(1).body, QByteArray("b get"));
    QCOMPARE(r.at(2).body, QByteArray("a"));
    QCOMPARE(r.at(2).contentType, QByteArray("text/plain"));
}

void TestHttpServer::handlerAnswers()
{
    QHttpServer server;
    // A handler that takes the responder returns nothing and answers through it. Of two answers
    // the first is sent and the second only causes a warning. Sending both would shift every later
    // answer on this connection.
    server.route("/twice", [](const QHttpServerRequest&, QHttpServerResponder& responder) {
        responder.write("first", "text/plain");
        responder.write("second", "text/plain");
    });
    // A handler that returns without answering must not leave the client waiting: the server sends
    // 500 itself and goes on with the next request.
    server.route("/never", [](const QHttpServerRequest&, QHttpServerResponder&) {});
    // Takes the place of the server's own 404 answer for paths that no rule matches.
    server.setMissingHandler([](const QHttpServerRequest& r, QHttpServerResponder&& responder) {
        responder.write("missing " + r.url().path().toUtf8(), "text/plain",
                        QHttpServerResponse::StatusCode::NotFound);
    });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("answered twice"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no answer to \"/never\""));
    bool closed = false;
    const QList<RawResponse> r = exchange(
        port, {"GET /twice HTTP/1.1\r\n\r\nGET /never HTTP/1.1\r\n\r\nGET /gone HTTP/1.1\r\n\r\n"}, 3, &closed);
    QCOMPARE(r.size(), 3);
    QCOMPARE(r.at(0).body, QByteArray("first"));
    QCOMPARE(r.at(1).status, 500);
    QCOMPARE(r.at(2).status, 404);
    QCOMPARE(r.at(2).body, QByteArray("missing /gone"));
}

namespace {

// What a client that connects from `from` hears within `waitMs` after it
// sent `head` and then `drip` one byte every 50 ms (nothing after the server
// closed): the status (0 for none) and whether the server closed.
struct Heard
{
    int status = 0;
    bool closed = false;
    // Counts the bytes of drip that were written. Fewer than its size means that the server closed
    // before the client was done.
    int dripped = 0;
};

Heard holdOpen(quint16 port, const QHostAddress& from, const QByteArray& head, const QByteArray& drip, int waitMs)
{
    Heard heard;
    QTcpSocket socket;
    // An early return leaves status at 0 and closed at false. No row expects that pair, so a
    // failed bind or connect cannot pass for a connection the server closed.
    if (!socket.bind(from, 0))
        return heard;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return heard;
    socket.write(head);
    QByteArray buffer;
    QElapsedTimer clock;
    clock.start();
    // An answer alone does not end the loop: it runs until the server closes or waitMs is over,
    // since the closing is part of what is measured.
    while (clock.elapsed() < waitMs && socket.state() == QAbstractSocket::ConnectedState) {
        if (heard.dripped < drip.size()) {
            socket.write(drip.mid(heard.dripped, 1));
            ++heard.dripped;
        }
        QTest::qWait(50);
        buffer += socket.readAll();
    }
    buffer += socket.readAll();
    const QList<RawResponse> r = takeResponses(buffer);
    if (!r.isEmpty())
        heard.status = r.first().status;
    heard.closed = socket.state() != QAbstractSocket::ConnectedState;
    return heard;
}

} // namespace

void TestHttpServer::holdingClients_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("drip");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("handled");

    const QByteArray post = "POST /seen HTTP/1.1\r\nContent-Length: 40\r\n\r\n";
    // The filter serves 127.0.0.2 only; limits: idle 300 ms, request 600 ms.
    QTest::newRow("unknown peer refused before its body") << "127.0.0.3" << post << QByteArray() << 403 << false;
    QTest::newRow("unknown peer with its whole body") << "127.0.0.3" << post + QByteArray(40, 'x') << QByteArray()
                                                      << 403 << false;
    QTest::newRow("known peer served") << "127.0.0.2" << post + QByteArray(40, 'x') << QByteArray() << 204 << true;
    // A client that has sent nothing is closed without any answer, hence status 0.
    QTest::newRow("idle connection closed") << "127.0.0.2" << QByteArray() << QByteArray() << 0 << false;
    // A byte every 50 ms never reaches the idle limit of 300 ms, so only the limit for the whole
    // request can stop this client. The 40 bytes would take about 2 seconds, and at 600 ms some 12
    // of them are sent.
    QTest::newRow("body dripping a byte at a time") << "127.0.0.2" << post << QByteArray(40, 'x') << 408 << false;
    QTest::newRow("head dripping a byte at a time") << "127.0.0.2" << QByteArray("G")
                                                    << QByteArray("ET /seen HTTP/1.1\r\nX-Slow: ") + QByteArray(40, 'y')
                                                    << 408 << false;
}

void TestHttpServer::holdingClients()
{
    QFETCH(QString, from);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, drip);
    QFETCH(int, status);
    QFETCH(bool, handled);

    QHttpServer server;
    bool seen = false;
    // The flag tells a request that was refused from one whose handler ran, which the status alone
    // would not prove.
    server.route("/seen", [&seen]() {
        seen = true;
        return QHttpServerResponse::StatusCode::NoContent;
    });
    server.setPeerFilter([](const QHostAddress& peer) { return peer == QHostAddress("127.0.0.2"); });
    server.setIdleTimeout(300);
    server.setRequestTimeout(600);
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    QVERIFY(port != 0);

    QElapsedTimer clock;
    clock.start();
    const Heard heard = holdOpen(port, QHostAddress(from), head, drip, 3000);
    QCOMPARE(heard.status, status);
    QCOMPARE(seen, handled);
    if (!handled) {
        // Closed by the server well before the client gave up.
        QVERIFY(heard.closed);
        QVERIFY2(clock.elapsed() < 2500, QByteArray::number(clock.elapsed()).constData());
        // A dripping client was cut off before it was done.
        if (!drip.isEmpty())
            QVERIFY(heard.dripped < drip.size());
    }
    // The client's socket is gone once holdOpen() returns, but the server learns of it through the
    // event loop, so the count may need a moment to reach 0.
    QTRY_COMPARE(server.connectionCount(), 0);
}

void TestHttpServer::connectionCap()
{
    QHttpServer server;
    server.route("/json", []() { return QJsonObject{{"code", 0}}; });
    server.setMaxConnections(3);
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused: 503"));

    // Sockets can be neither copied nor moved, so the vector holds pointers. They keep the
    // connections open until the test ends or drops one.
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < 3; ++i) {
        held.emplace_back(new QTcpSocket);
        held.back()->connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(held.back()->waitForConnected(3000));
    }
    // A client can be connected before the server has accepted it. Without this wait the next
    // client might not be the one over the cap.
    QTRY_COMPARE(server.connectionCount(), 3);
    bool closed = false;
    QList<RawResponse> r = exchange(port, {"GET /json HTTP/1.1\r\n\r\n"}, 1, &closed);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.first().status, 503);
    QVERIFY(closed);

    // One goes: the next client is served.
    held.front()->abort();
    // The place is free only when the server has noticed the closed connection, so the next client
    // has to wait for the count to drop.
    QTRY_COMPARE(server.connectionCount(), 2);
    r = exchange(port, {"GET /json HTTP/1.1\r\n\r\n"}, 1, &closed);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.first().status, 200);
}

void TestHttpServer::manyIdleConnectionsClosed()
{
    // Idle clients neither pile up nor keep later ones out.
    QHttpServer server;
    server.route("/json", []() { return QJsonObject{{"code", 0}}; });
    server.setIdleTimeout(300);
    server.setMaxConnections(20);
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Twice as many clients as the cap allows, none of which sends anything.
    for (int i = 0; i < 40; ++i) {
        idle.emplace_back(new QTcpSocket);
        idle.back()->connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(idle.back()->waitForConnected(3000));
    }
    QVERIFY(server.connectionCount() <= 20);
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 0, 5000);
    // Looks at the same thing from the clients' side: each has to see its connection end, whether
    // it was over the cap or idle for too long.
    for (const auto& socket : idle)
        QTRY_VERIFY(socket->state() == QAbstractSocket::UnconnectedState);
    bool closed = false;
    // A normal request afterwards shows that the idle clients used up no places for good.
    const QList<RawResponse> r = exchange(port, {"GET /json HTTP/1.1\r\n\r\n"}, 1, &closed);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.first().status, 200);
}

// Runs the tests with a QCoreApplication: the sockets need its event loop, but no display is
// required.
QTEST_GUILESS_MAIN(TestHttpServer)
#include "tst_httpserver.moc"
