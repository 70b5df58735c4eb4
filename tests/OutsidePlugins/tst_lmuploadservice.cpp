// The cloud upload service against a fake cloud on 127.0.0.1.

#include "LmFakeHttpServer.h"
#include "LmUploadImpl.h"

#include "LmDialogHelper.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Stands in for the dialog provider so that openCloud() leaves its URLs in a list, in call order,
// for the test to compare. Returning true reports the opening as done.
class UrlRecorder : public LmDialogProvider
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};
}

// The server and the lesson file serve all the tests, while the cloud address and token are
// dynamic properties of qApp. These would outlive a test, so each test sets the ones it needs and
// cleanup() takes them away.
class tst_LmUploadService : public QObject
{
    Q_OBJECT

private:
    LmFakeHttpServer m_server;
    QTemporaryDir m_dir;
    QString m_file;
    QByteArray m_bytes;

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // The payload holds line breaks and a line that starts with two dashes, so it resembles
        // multipart framing without being any. The loop adds the byte values 0 to 250 over and
        // over (i = 251 gives 0 again), so zero bytes have to survive the upload too.
        m_bytes = QByteArray("PK\x03\x04 lesson bytes \r\n--not-a-boundary\r\n");
        for (int i = 0; i < 5000; ++i)
            m_bytes += char(i % 251);
        // The quotes in the name are there for multipartUpload(), which checks how they end up in
        // the part's header.
        m_file = m_dir.filePath(QStringLiteral("my \"lesson\".lmba"));
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_bytes);
    }

    void cleanup()
    {
        // An invalid QVariant removes a dynamic property, so the next test starts with neither an
        // address nor a token.
        qApp->setProperty("apiBase", QVariant());
        qApp->setProperty("token", QVariant());
        m_server.clearRequests();
    }

    void noAddressDoesNothing()
    {
        LmUploadImpl upload;
        QVERIFY(!upload.isUploadAvailable());
        QString message;
        QVERIFY(!upload.uploadFile(m_file, message));
        QVERIFY(message.contains(QStringLiteral("No cloud address")));
        // Only http and https addresses are used.
        qApp->setProperty("apiBase", QStringLiteral("file:///etc"));
        QVERIFY(!upload.isUploadAvailable());
        QVERIFY(!upload.uploadFile(m_file, message));
        QCOMPARE(m_server.requests().size(), 0);
    }

    void multipartUpload()
    {
        m_server.setFile("/api/courseware/upload", QByteArray("{\"code\":0,\"msg\":\"ok\"}"));
        // The base ends in a slash on purpose: joined with the upload path it must still give
        // /api/courseware/upload, with no doubled slash.
        qApp->setProperty("apiBase", m_server.urlText(QStringLiteral("/api/")));
        qApp->setProperty("token", QStringLiteral("secret-token"));
        LmUploadImpl upload;
        QVERIFY(upload.isUploadAvailable());
        QString message;
        QVERIFY2(upload.uploadFile(m_file, message), qPrintable(message));
        QCOMPARE(message, QStringLiteral("ok"));
        QCOMPARE(m_server.requests().size(), 1);
        const LmFakeHttpServer::Request request = m_server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/api/courseware/upload"));
        QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer secret-token"));
        const QByteArray type = request.headers.value("content-type");
        QVERIFY2(type.startsWith("multipart/form-data; boundary="), type.constData());
        // The header may carry the boundary in quotes, but the delimiter lines in the body do not,
        // so the quotes go before comparing.
        const QByteArray boundary = type.mid(type.indexOf('=') + 1).replace("\"", "");
        const QByteArray body = request.body;
        QVERIFY(body.startsWith("--" + boundary + "\r\n"));
        QVERIFY(body.endsWith("--" + boundary + "--\r\n"));
        // The file name cannot break out of its header parameter.
        QVERIFY(body.contains("Content-Disposition: form-data; name=\"file\"; filename=\"my lesson.lmba\"\r\n"));
        // The first blank line ends the part's headers. The end is searched from the back, for the
        // line break and closing delimiter together, because the payload has line breaks of its
        // own.
        const int start = body.indexOf("\r\n\r\n") + 4;
        const int end = body.lastIndexOf("\r\n--" + boundary + "--");
        QCOMPARE(body.mid(start, end - start), m_bytes);
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("behaviour");
        // The body reports code 0 here, so the HTTP status alone has to make the upload fail. The
        // next row is the reverse: status 200 with a code other than 0.
        QTest::newRow("server error") << 500 << QByteArray("{\"code\":0}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("refused by the cloud") << 200 << QByteArray("{\"code\":7,\"msg\":\"quota\"}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("not json") << 200 << QByteArray("<html>hello</html>") << int(LmFakeHttpServer::Normal);
        // A missing code must not be read as 0, which would mean success.
        QTest::newRow("json without code") << 200 << QByteArray("{\"msg\":\"ok\"}") << int(LmFakeHttpServer::Normal);
        QTest::newRow("garbage") << 200 << QByteArray("\x01\x02 not http") << int(LmFakeHttpServer::Garbage);
        QTest::newRow("truncated") << 200 << QByteArray("{\"code\":0,\"msg\":\"a long answer\"}") << int(LmFakeHttpServer::Truncated);
    }

    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, behaviour);
        LmFakeHttpServer::Route route;
        route.status = status;
        route.body = body;
        // The behaviour travels through the data table as an int, which needs no metatype
        // registration, and becomes the enum again here.
        route.behaviour = LmFakeHttpServer::Behaviour(behaviour);
        route.contentType = "application/json";
        m_server.setRoute("/courseware/upload", route);
        qApp->setProperty("apiBase", m_server.urlText());
        LmUploadImpl upload;
        QString message;
        QVERIFY(!upload.uploadFile(m_file, message));
        QVERIFY(!message.isEmpty());
        // Qt may resend once the connection closes without an answer.
        QVERIFY(m_server.requestCount("/courseware/upload") >= 1);
    }

    void silenceTimesOut()
    {
        m_server.setBehaviour("/courseware/upload", LmFakeHttpServer::Silence);
        qApp->setProperty("apiBase", m_server.urlText());
        LmUploadImpl upload;
        // 300 ms keeps the test short. The 10 second bound below is loose, so a slow machine does
        // not fail it.
        upload.setTimeout(300);
        QString message;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!upload.uploadFile(m_file, message));
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY(message.contains(QStringLiteral("too long")));
    }

    void cancelAndMissingFile()
    {
        m_server.setBehaviour("/courseware/upload", LmFakeHttpServer::Silence);
        qApp->setProperty("apiBase", m_server.urlText());
        LmUploadImpl upload;
        QString message;
        // uploadFile() returns only when the upload has ended, so the timer can fire only if that
        // call runs an event loop while it waits. With upload as context object, the timer's call
        // is dropped should upload be gone.
        QTimer::singleShot(100, &upload, [&]() { upload.cancelUpload(m_file); });
        QVERIFY(!upload.uploadFile(m_file, message));
        QVERIFY(message.contains(QStringLiteral("cancelled")));
        // The same object is used again after the cancel: the message must now name the missing
        // file, not repeat the cancellation.
        QVERIFY(!upload.uploadFile(m_dir.filePath(QStringLiteral("gone.lmba")), message));
        QVERIFY(message.contains(QStringLiteral("gone.lmba")));
    }

    void openCloudUsesTheAddress()
    {
        UrlRecorder urls;
        LmDialogHelper::setProvider(&urls);
        LmUploadImpl upload;
        // With no address set there is nothing to open, and the provider must not be asked.
        upload.openCloud();
        QVERIFY(urls.opened.isEmpty());
        qApp->setProperty("apiBase", m_server.urlText(QStringLiteral("/api")));
        upload.openCloud();
        QCOMPARE(urls.opened, QList<QUrl>({m_server.url(QStringLiteral("/api"))}));
        LmDialogHelper::setProvider(nullptr);
    }
};

QTEST_MAIN(tst_LmUploadService)
#include "tst_lmuploadservice.moc"
