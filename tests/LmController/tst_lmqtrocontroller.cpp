// The message channel between the board's processes: endpoints on one
// per-test channel (a socket in the test's own runtime folder).
#include "LmQtROController.h"

#include <QJsonDocument>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Turns a short name into a full path in the runtime folder. Each test that opens endpoints passes
// a name of its own, so endpoints of different tests never meet on one channel.
QString channel(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" + name;
}

// Reads the first argument of the newest recorded signal as a JSON object. The spy must hold at
// least one signal, so callers check the count first. Text that is not a JSON object gives an
// empty object, and lookups in it then return defaults such as 0 or false.
QJsonObject lastJson(const QSignalSpy& spy)
{
    return QJsonDocument::fromJson(spy.last().at(0).toString().toUtf8()).object();
}
} // namespace

class TestLmQtROController : public QObject
{
    Q_OBJECT
private slots:
    void twoEndpointsBothWays()
    {
        LmQtROController a(channel("ro-two"));
        LmQtROController b(channel("ro-two"));
        // The start order fixes the roles: a comes first and becomes the relay, b finds it there
        // and joins as a peer.
        QVERIFY(a.start());
        QVERIFY(b.start());
        QVERIFY(a.isRelay());
        QVERIFY(!b.isRelay());
        QSignalSpy ra(&a, &LmQtROController::sigRcvServerMsg);
        QSignalSpy rb(&b, &LmQtROController::sigRcvServerMsg);

        QVERIFY(b.sendMsg(QJsonObject{{"interval", 5}}));
        QTRY_COMPARE(ra.count(), 1);
        QCOMPARE(lastJson(ra).value("interval").toInt(), 5);

        // A plain string travels wrapped in a JSON object, so the receiver finds the words under
        // "text".
        QVERIFY(a.sendMsg(QString("plain words")));
        QTRY_COMPARE(rb.count(), 1);
        QCOMPARE(lastJson(rb).value("text").toString(), QString("plain words"));
        // QTRY_COMPARE returns as soon as the count reaches 1, so an echo arriving a moment later
        // would go unnoticed. The fixed wait gives it time to show up before both counts are
        // checked again.
        QTest::qWait(50);
        QCOMPARE(ra.count(), 1); // nobody hears himself
        QCOMPARE(rb.count(), 1);
    }

    void messageContextRoundTrip()
    {
        LmQtROController a(channel("ro-ctx"));
        LmQtROController b(channel("ro-ctx"));
        QVERIFY(a.start() && b.start());
        QSignalSpy ctxSpy(&a, &LmQtROController::sigRcvMsgContext);
        // Only ctxSpy is waited for below, so the text signal has to be out by the time the
        // context signal has been seen.
        QSignalSpy textSpy(&a, &LmQtROController::sigRcvServerMsg);
        LmQtROController::MsgContext ctx{-1, -10, 10, QJsonObject{{"coursewareId", "abc"}, {"file", "/r/x.png"}}};
        QVERIFY(b.sendMsg(ctx));
        QTRY_COMPARE(ctxSpy.count(), 1);
        const auto got = ctxSpy.at(0).at(0).value<LmQtROController::MsgContext>();
        QCOMPARE(got.receiver, -1);
        QCOMPARE(got.sender, -10);
        QCOMPARE(got.command, 10);
        QCOMPARE(got.data.value("file").toString(), QString("/r/x.png"));
        // The text form reads back into the same context.
        const auto again = LmQtROController::getMsgContext(textSpy.at(0).at(0).toString());
        QVERIFY(again.isValid());
        QCOMPARE(again.data.value("coursewareId").toString(), QString("abc"));
    }

    void getMsgContextRejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not json") << "hello";
        QTest::newRow("array") << "[1,2,3]";
        // Here "command" is absent. The next row has all three integers, but one is a string,
        // which must not be converted.
        QTest::newRow("missing integer") << R"({"receiver":1,"sender":2,"data":{}})";
        QTest::newRow("integer as text") << R"({"receiver":"1","sender":2,"command":3})";
    }
    void getMsgContextRejects()
    {
        QFETCH(QString, text);
        QVERIFY(!LmQtROController::getMsgContext(text).isValid());
    }

    void broadcastToEveryOtherEndpoint()
    {
        LmQtROController a(channel("ro-three")), b(channel("ro-three")), c(channel("ro-three"));
        QVERIFY(a.start() && b.start() && c.start());
        // Wait until the relay counts both peers. A message sent before c is known to a could not
        // be passed on to it.
        QTRY_COMPARE(a.peerCount(), 2);
        QSignalSpy ra(&a, &LmQtROController::sigRcvServerMsg);
        QSignalSpy rb(&b, &LmQtROController::sigRcvServerMsg);
        QSignalSpy rc(&c, &LmQtROController::sigRcvServerMsg);
        // The sender is deliberately not the relay: a hears the message directly, while c gets it
        // only if a passes it on.
        QVERIFY(b.sendMsg(QJsonObject{{"n", 1}}));
        QTRY_COMPARE(ra.count(), 1);
        QTRY_COMPARE(rc.count(), 1);
        QTest::qWait(50);
        QCOMPARE(rb.count(), 0);
    }

    void newRelayWhenTheRelayEnds()
    {
        // Held by pointer so that it can be destroyed in the middle of the test while b and c live
        // on.
        auto* a = new LmQtROController(channel("ro-failover"));
        LmQtROController b(channel("ro-failover")), c(channel("ro-failover"));
        QVERIFY(a->start() && b.start() && c.start());
        QVERIFY(a->isRelay());
        delete a; // the relaying process ends
        QSignalSpy rc(&c, &LmQtROController::sigRcvServerMsg);
        // Sending re-joins; one of the two takes over and the message arrives.
        QTRY_VERIFY_WITH_TIMEOUT(b.isRelay() || c.isRelay(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(b.isConnected() && c.isConnected(), 5000);
        // Which of the two takes over is left open, so the count is read from whichever relays.
        // One peer there means the other has joined, and only then can the message reach c in
        // either role.
        QTRY_COMPARE_WITH_TIMEOUT((b.isRelay() ? b.peerCount() : c.peerCount()), 1, 5000);
        b.sendMsg(QJsonObject{{"after", "failover"}});
        QTRY_COMPARE_WITH_TIMEOUT(rc.count(), 1, 5000);
        QCOMPARE(lastJson(rc).value("after").toString(), QString("failover"));
    }

    void garbageAndOverlongLinesAreDropped()
    {
        LmQtROController a(channel("ro-garbage"));
        LmQtROController b(channel("ro-garbage"));
        QVERIFY(a.start() && b.start());
        QSignalSpy ra(&a, &LmQtROController::sigRcvServerMsg);
        QSignalSpy rb(&b, &LmQtROController::sigRcvServerMsg);

        // A bare socket bypasses sendMsg and can put any bytes on the channel. The relay counts it
        // as a peer like b, hence 2.
        QLocalSocket raw;
        raw.connectToServer(a.channelName());
        QVERIFY(raw.waitForConnected(1000));
        QTRY_COMPARE(a.peerCount(), 2);
        // Three lines: text that is no JSON, JSON that is an array and not an object, and an empty
        // line.
        raw.write("this is not json\n[1,2]\n\n");
        raw.flush();
        QTest::qWait(100);
        QCOMPARE(ra.count(), 0);
        QCOMPARE(rb.count(), 0); // nothing relayed either

        // A peer that never ends its line is cut off.
        const QByteArray big(5 * 1024 * 1024, 'x');
        raw.write(big);
        raw.flush();
        QTRY_VERIFY_WITH_TIMEOUT(raw.state() == QLocalSocket::UnconnectedState, 5000);
        QTRY_COMPARE(a.peerCount(), 1);

        // The channel still works for the others.
        b.sendMsg(QJsonObject{{"still", true}});
        QTRY_COMPARE(ra.count(), 1);
    }

    void peerThatNeverReadsIsDropped()
    {
        LmQtROController relay(channel("ro-stalled"));
        LmQtROController reader(channel("ro-stalled"));
        QVERIFY(relay.start() && reader.start());
        QVERIFY(relay.isRelay());
        // Lowered to 1 MiB so that the 4 MiB sent below (64 messages of 64 KiB) clearly exceed it.
        relay.setMaxPeerBacklog(1024 * 1024);
        QSignalSpy got(&reader, &LmQtROController::sigRcvServerMsg);

        // A peer that connects and never reads a byte.
        const QByteArray path = QFile::encodeName(relay.channelName());
        // A plain descriptor is used because a QLocalSocket would read incoming data into its own
        // buffer whenever events are processed, and so would not stall.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // Strictly smaller, so that the zeroed structure keeps a terminating null after the copied
        // path.
        QVERIFY(size_t(path.size()) < sizeof(addr.sun_path));
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        QTRY_COMPARE(relay.peerCount(), 2);

        // 4 MB of messages: more than the socket holds, and more than a peer
        // may leave unread.
        const QString payload(64 * 1024, QLatin1Char('p'));
        // Stops early once the stalled peer is dropped, so fewer than 64 messages may go out. The
        // short wait runs the event loop, which lets the reader keep up.
        for (int i = 0; i < 64 && relay.peerCount() == 2; ++i) {
            QVERIFY(relay.sendMsg(QJsonObject{{"i", i}, {"payload", payload}}));
            QTest::qWait(5);
        }
        QTRY_COMPARE(relay.peerCount(), 1);
        // The reader that keeps up got every message.
        QTRY_VERIFY_WITH_TIMEOUT(!got.isEmpty() && lastJson(got).value("i").toInt() == got.count() - 1, 10000);
        // Numbering starts at 0, so a last "i" equal to the count minus 1 means no gap: 20
        // messages end with 19. A single message would also fit that, hence the check for more
        // than one.
        QVERIFY(got.count() > 1);
        relay.sendMsg(QJsonObject{{"after", true}});
        QTRY_VERIFY(lastJson(got).value("after").toBool());
        ::close(fd);
    }

    void firstEndpointRelaysAtOnce()
    {
        // The first endpoint on a channel relays; an empty message is refused.
        LmQtROController a(channel("ro-queue"));
        QSignalSpy rel(&a, &LmQtROController::sigConnectedChanged);
        // There is no start() before this: sending joins the channel by itself, and the change of
        // connection is signalled before the call returns, so the count below needs no wait.
        QVERIFY(a.sendMsg(QJsonObject{{"early", 1}})); // a becomes the relay; nobody hears it
        QVERIFY(a.isRelay());
        QCOMPARE(rel.count(), 1);
        QVERIFY(!a.sendMsg(QString()));
    }
};

QTEST_MAIN(TestLmQtROController)
#include "tst_lmqtrocontroller.moc"
