#include <LmBehaviorHttpControl.h>
#include <LmFakeHttpServer.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

namespace {

const QByteArray kUpload = "/basic/oss/oss/simple/upload";
const QByteArray kEvaluation = "/basic/share/hero/class/evaluation/info";
const QByteArray kAttendance = "/basic/share/hero/class/attendance/info";

struct Part
{
    QByteArray headers;
    QByteArray body;
};

// The parts of a multipart/form-data body.
QList<Part> partsOf(const LmFakeHttpServer::Request& request)
{
    const QByteArray type = request.headers.value("content-type");
    QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    QList<Part> parts;
    const QByteArray marker = "--" + boundary;
    int at = request.body.indexOf(marker);
    while (at >= 0) {
        const int start = at + marker.size();
        if (request.body.mid(start, 2) == "--")
            break;
        const int next = request.body.indexOf(marker, start);
        if (next < 0)
            break;
        const QByteArray chunk = request.body.mid(start + 2, next - start - 4); // after CRLF, before CRLF
        const int split = chunk.indexOf("\r\n\r\n");
        parts.append(Part{chunk.left(split), chunk.mid(split + 4)});
        at = next;
    }
    return parts;
}

LmFakeHttpServer::Route reply(const QByteArray& body, int status = 200,
                              LmFakeHttpServer::Behaviour behaviour = LmFakeHttpServer::Normal)
{
    LmFakeHttpServer::Route r;
    r.status = status;
    r.body = body;
    r.contentType = "application/json";
    r.behaviour = behaviour;
    return r;
}

} // namespace

class TestBehaviorHttp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void upload();
    void uploadReplies_data();
    void uploadReplies();
    void share_data();
    void share();
    void shareReplies_data();
    void shareReplies();
    void baseReadOnce();
    void noApiBase_data();
    void noApiBase();
    void headersNotLogged();

private:
    LmFakeHttpServer* m_gateway = nullptr;
    QTemporaryDir m_files;
};

void TestBehaviorHttp::init()
{
    m_gateway = new LmFakeHttpServer(this);
    QVERIFY(m_gateway->start());
    qApp->setProperty("apiBase", m_gateway->urlText());
    qApp->setProperty("token", "tok-3f9a");
}

void TestBehaviorHttp::cleanup()
{
    delete m_gateway;
    m_gateway = nullptr;
}

void TestBehaviorHttp::upload()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString a = m_files.filePath("1700000000000001.png");
    const QString b = m_files.filePath("1700000000000003.png");
    QVERIFY(image.save(a));
    image.fill(Qt::blue);
    QVERIFY(image.save(b));
    const QByteArray data = "[{\"fileName\":\"1700000000000001.png\",\"accessUrl\":\"https://cdn.example/1.png\"}]";
    m_gateway->setRoute(kUpload, reply("{\"code\":200,\"data\":" + data + "}"));

    LmBehaviorHttpControl control;
    QSignalSpy done(&control, &LmBehaviorHttpControl::signalUploadFilesInfo);
    control.uploadFiles({a, m_files.filePath("missing.png"), b});
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(done.first().at(1).toJsonArray(), QJsonDocument::fromJson(data).array());

    QCOMPARE(m_gateway->requests().size(), 1);
    const LmFakeHttpServer::Request r = m_gateway->requests().first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, kUpload);
    QCOMPARE(r.headers.value("access_token"), QByteArray("tok-3f9a"));
    QCOMPARE(r.headers.value("device_type"), QByteArray("client"));
    QVERIFY(r.headers.value("content-type").startsWith("multipart/form-data"));
    const QList<Part> parts = partsOf(r);
    QCOMPARE(parts.size(), 2);
    QFile fa(a), fb(b);
    QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QList<QByteArray> names{"1700000000000001.png", "1700000000000003.png"};
    const QList<QByteArray> bodies{fa.readAll(), fb.readAll()};
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(parts.at(i).headers.contains("Content-Type: image/png"), parts.at(i).headers.constData());
        QVERIFY2(parts.at(i).headers.contains("form-data; name=\"files\"; filename=\"" + names.at(i) + "\""),
                 parts.at(i).headers.constData());
        QCOMPARE(parts.at(i).body, bodies.at(i));
    }
}

void TestBehaviorHttp::uploadReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("items");

    const int normal = LmFakeHttpServer::Normal;
    QTest::newRow("code 200") << QByteArray("{\"code\":200,\"data\":[{\"fileName\":\"a\",\"accessUrl\":\"u\"}]}") << 200
                              << normal << true << 1;
    QTest::newRow("code 200, status 500") << QByteArray("{\"code\":200,\"data\":[]}") << 500 << normal << true << 0;
    QTest::newRow("code 500") << QByteArray("{\"code\":500,\"data\":[{\"fileName\":\"a\"}],\"msg\":\"full\"}") << 200
                              << normal << false << 0;
    QTest::newRow("code as text") << QByteArray("{\"code\":\"200\",\"data\":[]}") << 200 << normal << false << 0;
    QTest::newRow("not json") << QByteArray("<html>gateway</html>") << 200 << normal << false << 0;
    QTest::newRow("garbage") << QByteArray() << 200 << int(LmFakeHttpServer::Garbage) << false << 0;
    QTest::newRow("cut short") << QByteArray("{\"code\":200,\"data\":[]}") << 200 << int(LmFakeHttpServer::Truncated)
                               << false << 0;
    QTest::newRow("silence") << QByteArray() << 200 << int(LmFakeHttpServer::Silence) << false << 0;
}

void TestBehaviorHttp::uploadReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, behaviour);
    QFETCH(bool, success);
    QFETCH(int, items);
    m_gateway->setRoute(kUpload, reply(body, status, LmFakeHttpServer::Behaviour(behaviour)));
    LmBehaviorHttpControl control;
    control.setTimeout(500);
    QSignalSpy done(&control, &LmBehaviorHttpControl::signalUploadFilesInfo);
    control.uploadFiles({});
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toBool(), success);
    QCOMPARE(done.first().at(1).toJsonArray().size(), items);
    // Sent even with no file (Qt's network layer itself may send it again
    // after an answer that is no HTTP).
    QVERIFY(m_gateway->requestCount(kUpload) >= 1);
    QTest::qWait(100);
    QCOMPARE(done.count(), 1);
}

void TestBehaviorHttp::share_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("attendance") << 1 << kAttendance;
    QTest::newRow("evaluation") << 0 << kEvaluation;
    QTest::newRow("any other type") << 7 << kEvaluation;
}

void TestBehaviorHttp::share()
{
    QFETCH(int, type);
    QFETCH(QByteArray, path);
    m_gateway->setRoute(path, reply("{\"code\":200,\"data\":\"https://share.example/p/1\"}"));
    LmBehaviorHttpControl control;
    const QJsonObject description{{"title", QString::fromUtf8("课堂评价")}, {"list", QJsonArray{1, 2}}};
    control.setShareJson(description);
    QSignalSpy done(&control, &LmBehaviorHttpControl::signalGetQRCodeInfo);
    control.getQRCode(type);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(done.first().at(1).toString(), QString("https://share.example/p/1"));
    const LmFakeHttpServer::Request r = m_gateway->requests().first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, path);
    QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
    QCOMPARE(r.headers.value("access_token"), QByteArray("tok-3f9a"));
    QCOMPARE(r.headers.value("device_type"), QByteArray("client"));
    QCOMPARE(r.body, QJsonDocument(description).toJson(QJsonDocument::Compact));
    // The same description goes again without a new one.
    control.getQRCode(type);
    QTRY_COMPARE(done.count(), 2);
    QCOMPARE(m_gateway->requests().at(1).body, r.body);
}

void TestBehaviorHttp::shareReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("link");

    const int normal = LmFakeHttpServer::Normal;
    QTest::newRow("data not a string") << QByteArray("{\"code\":200,\"data\":{\"url\":\"x\"}}") << normal << true
                                       << QString();
    QTest::newRow("code 500") << QByteArray("{\"code\":500,\"data\":\"https://x\"}") << normal << false << QString();
    QTest::newRow("garbage") << QByteArray() << int(LmFakeHttpServer::Garbage) << false << QString();
    QTest::newRow("silence") << QByteArray() << int(LmFakeHttpServer::Silence) << false << QString();
}

void TestBehaviorHttp::shareReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(int, behaviour);
    QFETCH(bool, success);
    QFETCH(QString, link);
    m_gateway->setRoute(kEvaluation, reply(body, 200, LmFakeHttpServer::Behaviour(behaviour)));
    LmBehaviorHttpControl control;
    control.setTimeout(500);
    QSignalSpy done(&control, &LmBehaviorHttpControl::signalGetQRCodeInfo);
    control.getQRCode(0);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toBool(), success);
    QCOMPARE(done.first().at(1).toString(), link);
}

void TestBehaviorHttp::baseReadOnce()
{
    m_gateway->setRoute(kEvaluation, reply("{\"code\":200,\"data\":\"l\"}"));
    LmBehaviorHttpControl control;
    qApp->setProperty("apiBase", "http://127.0.0.1:1");
    QSignalSpy done(&control, &LmBehaviorHttpControl::signalGetQRCodeInfo);
    control.getQRCode(0);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toBool(), true);
}

void TestBehaviorHttp::noApiBase_data()
{
    QTest::addColumn<QVariant>("base"); // %1: the gateway's port
    QTest::newRow("not set") << QVariant();
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("no scheme") << QVariant(QString("127.0.0.1:%1"));
    QTest::newRow("ftp") << QVariant(QString("ftp://127.0.0.1:%1"));
    QTest::newRow("file") << QVariant(QString("file:///tmp"));
}

// Without an http or https gateway nothing is sent, so the token goes
// nowhere else, and both requests end in their failure signal.
void TestBehaviorHttp::noApiBase()
{
    QFETCH(QVariant, base);
    qApp->setProperty("apiBase", base.isValid() ? QVariant(base.toString().arg(m_gateway->port())) : QVariant());
    const QString file = m_files.filePath("1.png");
    QImage(2, 2, QImage::Format_RGB32).save(file);
    LmBehaviorHttpControl control;
    QSignalSpy uploaded(&control, &LmBehaviorHttpControl::signalUploadFilesInfo);
    QSignalSpy shared(&control, &LmBehaviorHttpControl::signalGetQRCodeInfo);
    // Said plainly, once for each request, before anything is tried.
    const QRegularExpression said("is no http or https address; nothing is sent");
    QTest::ignoreMessage(QtWarningMsg, said);
    QTest::ignoreMessage(QtWarningMsg, said);
    control.uploadFiles({file});
    control.getQRCode(1);
    QCOMPARE(uploaded.count() + shared.count(), 0); // the failure comes later, as a reply would
    QTRY_COMPARE(uploaded.count(), 1);
    QTRY_COMPARE(shared.count(), 1);
    QCOMPARE(uploaded.first().at(0).toBool(), false);
    QCOMPARE(shared.first().at(0).toBool(), false);
    QCOMPARE(shared.first().at(1).toString(), QString());
    QTest::qWait(100);
    QVERIFY(m_gateway->requests().isEmpty());
}

void TestBehaviorHttp::headersNotLogged()
{
    static QStringList* sink = nullptr;
    QStringList logged;
    sink = &logged;
    m_gateway->setRoute(kUpload, reply("{\"code\":200,\"data\":[]}"));
    m_gateway->setRoute(kAttendance, reply("{\"code\":200,\"data\":\"l\"}"));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
    LmBehaviorHttpControl control;
    // The share body holds pupils' records: none of it reaches the log.
    control.setShareJson(QJsonObject{{"list", QJsonArray{QJsonObject{{"userName", QString::fromUtf8("王小明")},
                                                                    {"userId", "pupil-7731"}}}}});
    QSignalSpy uploaded(&control, &LmBehaviorHttpControl::signalUploadFilesInfo);
    QSignalSpy shared(&control, &LmBehaviorHttpControl::signalGetQRCodeInfo);
    control.uploadFiles({});
    control.getQRCode(1);
    control.getQRCode(1);
    QTRY_VERIFY(uploaded.count() == 1 && shared.count() == 2);
    qInstallMessageHandler(previous);
    const QString log = logged.join('\n');
    QVERIFY2(log.contains("LmBehaviorHttpControl::getQRCode"), qPrintable(log));
    QVERIFY2(!log.contains("tok-3f9a"), qPrintable(log));
    QVERIFY2(!log.contains("pupil-7731") && !log.contains(QString::fromUtf8("王小明")), qPrintable(log));
    // One network manager for every request of the client.
    QCOMPARE(control.findChildren<QNetworkAccessManager*>().size(), 1);
}

QTEST_MAIN(TestBehaviorHttp)
#include "tst_behaviorhttp.moc"
