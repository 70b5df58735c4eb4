// The activity service client against a fake gateway on 127.0.0.1: the
// requests as sent (methods, paths, headers, multipart parts, the
// registration), the check of replies, the refusals that send nothing,
// downloads, and logs that carry neither bodies nor the token.

#include "LmActivityHttp.h"

#include "LmFakeHttpServer.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The status is the HTTP one and is independent of the "code" inside the body; replies() uses this
// to send HTTP 500 with a body that says 200.
LmFakeHttpServer::Route json(const QByteArray& body, int status = 200)
{
    LmFakeHttpServer::Route r;
    r.status = status;
    r.body = body;
    r.contentType = "application/json";
    return r;
}

// Makes the parent folder first and reports true only if every byte was accepted. An existing file
// is truncated, so the data rows of download() can write the same one again.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Everything the client logged.
QStringList g_log;
// Qt calls a message handler on whichever thread logs, so g_log is touched only under this mutex
// while the handler is installed.
QMutex g_logMutex;
QtMessageHandler g_previous = nullptr;
void recordLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        // The inner block frees the mutex before the message is passed on, so the previous handler
        // never runs with it held.
        QMutexLocker lock(&g_logMutex);
        g_log << text;
    }
    // Still null for a message that arrives before qInstallMessageHandler() has returned and its
    // result is stored.
    if (g_previous)
        g_previous(type, context, text);
}

// The defaults describe a call that never answered. list() also sets called back to false when the
// callback and the signal disagree, so a test has to check called before it relies on the other
// fields.
struct ListOutcome
{
    bool called = false;
    bool ok = false;
    QString error;
    QVariantList list;
};

} // namespace

// The tests share one client, the getInstance() object, so a timeout set in one test stays for the
// next. Application properties persist in the same way, which is why init() sets them again.
class tst_ActivityHttp : public QObject
{
    Q_OBJECT

private:
    LmFakeHttpServer* m_server = nullptr;
    // Holds the fixture files and the download targets; the folder is deleted together with the
    // test object.
    QTemporaryDir m_dir;
    LmActivityHttp* http() { return LmActivityHttp::getInstance(); }
    QString m_zip;
    QString m_thumb;

    // Waits for one list call and answers what the callback and the signal got.
    ListOutcome list()
    {
        ListOutcome out;
        // The spy has to exist before the call, or an early signal would be missed.
        QSignalSpy spy(http(), &LmActivityHttp::sigActivityList);
        http()->getActivityList([&out](bool ok, const QString& error, const QVariantList& list) {
            out.called = true;
            out.ok = ok;
            out.error = error;
            out.list = list;
        });
        // Runs the event loop until the callback comes or 10000 ms pass. The client's usual
        // timeout of 20000 is longer, so a test that expects a timeout error has to lower it
        // first.
        if (!QTest::qWaitFor([&] { return out.called; }, 10000))
            return out;
        // The signal must have come exactly once by now and carry the same result and message as
        // the callback. The size is tested first, so at(0) is not reached on an empty spy.
        if (spy.size() != 1 || spy.at(0).at(0).toBool() != out.ok || spy.at(0).at(1).toString() != out.error)
            out.called = false;
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = new LmFakeHttpServer(this);
        QVERIFY(m_server->start());
        m_zip = m_dir.path() + QStringLiteral("/ACT.zip");
        m_thumb = m_dir.path() + QStringLiteral("/tumb.png");
        // Only the first four bytes are those of a zip; the rest is plain text that
        // uploadActivity() looks for in the posted body.
        QVERIFY(writeFile(m_zip, QByteArray("PK\x03\x04") + " fixture archive bytes"));
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(m_thumb));
        // replies() sets this same value again after its silent row; keep the two in step.
        http()->setTimeout(20000);
    }

    // Runs before each test function and each data row. It undoes the address changed by
    // uploadRefused() and the token changed by logs(), and empties the request list so that tests
    // can count from index 0.
    void init()
    {
        qApp->setProperty("apiBase", m_server->urlText());
        qApp->setProperty("token", QStringLiteral("tok-123"));
        m_server->clearRequests();
    }

    // Upload and registration as the peer expects them: one multipart post
    // with the literal boundary and a "files" part per file, then the
    // registration object with sorted keys, the archive's MD5 and the
    // addresses of the upload reply (a name given twice: the later entry).
    void uploadActivity()
    {
        // The reply names tumb.png twice, first with p1 and then p2. The later entry has to win,
        // so p2 is expected both in the map of sigUploadFiles and as activePic in the
        // registration.
        m_server->setRoute(LmActivityHttp::uploadPath().toUtf8(),
                           json("{\"code\":200,\"data\":[{\"fileName\":\"tumb.png\",\"accessUrl\":\"https://cdn.test/p1\"},"
                                "{\"fileName\":\"ACT.zip\",\"accessUrl\":\"https://cdn.test/z\"},"
                                "{\"fileName\":\"tumb.png\",\"accessUrl\":\"https://cdn.test/p2\"}]}"));
        m_server->setRoute(LmActivityHttp::registerPath().toUtf8(), json("{\"code\":200,\"msg\":\"ok\"}"));
        QSignalSpy done(http(), &LmActivityHttp::sigUploadActivity);
        QSignalSpy files(http(), &LmActivityHttp::sigUploadFiles);
        bool called = false;
        bool ok = false;
        http()->uploadActivity(QStringLiteral("ID1"), QStringLiteral("Classify"), QStringLiteral("水果"),
                               {m_zip, m_thumb}, [&](bool result, const QString&) {
                                   called = true;
                                   ok = result;
                               });
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
        QVERIFY(ok);
        QCOMPARE(done.size(), 1);
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.at(0).at(2).toMap().value("tumb.png").toString(), QStringLiteral("https://cdn.test/p2"));

        const QList<LmFakeHttpServer::Request> requests = m_server->requests();
        // One upload for both files and one registration, in that order: the registration needs
        // the addresses that the upload reply brings.
        QCOMPARE(requests.size(), 2);
        const LmFakeHttpServer::Request& upload = requests.at(0);
        QCOMPARE(upload.method, QByteArray("POST"));
        QCOMPARE(upload.path, LmActivityHttp::uploadPath().toUtf8());
        QCOMPARE(upload.headers.value("content-type"),
                 QByteArray("multipart/form-data;boundary=--------MS7Ub7zn5OG2JI4ph4ju5hw7cw2na1"));
        QCOMPARE(upload.headers.value("access_token"), QByteArray("tok-123"));
        QCOMPARE(upload.headers.value("device_type"), QByteArray("client"));
        // A multipart delimiter is two dashes followed by the boundary. The boundary in the header
        // itself begins with eight dashes, so the body has to begin with ten.
        QVERIFY(upload.body.startsWith("----------MS7Ub7zn5OG2JI4ph4ju5hw7cw2na1\r\n"));
        QCOMPARE(upload.body.count("Content-Disposition: form-data;name=\"files\";filename=\""), 2);
        QVERIFY(upload.body.contains("form-data;name=\"files\";filename=\"ACT.zip\""));
        QVERIFY(upload.body.contains("form-data;name=\"files\";filename=\"tumb.png\""));
        QVERIFY(upload.body.contains("Content-Type: application/zip"));
        QVERIFY(upload.body.contains("Content-Type: image/png"));
        QVERIFY(upload.body.contains("fixture archive bytes"));
        // The parts follow the order of the list passed in. indexOf() gives -1 for a missing name,
        // which would satisfy this comparison, so the contains() checks above are needed as well.
        QVERIFY(upload.body.indexOf("ACT.zip") < upload.body.indexOf("tumb.png\""));

        const LmFakeHttpServer::Request& reg = requests.at(1);
        QCOMPARE(reg.method, QByteArray("POST"));
        QCOMPARE(reg.path, LmActivityHttp::registerPath().toUtf8());
        QCOMPARE(reg.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(reg.headers.value("access_token"), QByteArray("tok-123"));
        QFile zip(m_zip);
        QVERIFY(zip.open(QIODevice::ReadOnly));
        const QByteArray md5 = QCryptographicHash::hash(zip.readAll(), QCryptographicHash::Md5).toHex();
        const QByteArray expected = "{\"activePic\":\"https://cdn.test/p2\",\"activeType\":\"Classify\","
                                    "\"activityName\":\"" + QStringLiteral("水果").toUtf8() + "\","
                                    "\"classRoomActiveId\":\"ID1\",\"fileMd5\":\"" + md5 + "\","
                                    "\"fileName\":\"ACT.zip\",\"fileSize\":" + QByteArray::number(QFileInfo(m_zip).size()) + ",\"fileUrl\":\"https://cdn.test/z\"}";
        QCOMPARE(reg.body, expected);
    }

    // Nothing is posted for an upload without an archive, with a file that
    // cannot be read, or without a usable service address; each call still
    // ends with a message.
    void uploadRefused_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("apiBase");
        const QString missing = m_dir.path() + QStringLiteral("/gone.zip");
        // The word "server" stands for the fake gateway's address, which uploadRefused() fills in.
        // These two rows therefore have a usable address and fail because of their files alone.
        QTest::newRow("no archive") << QStringList{m_thumb} << QString("server");
        QTest::newRow("unreadable") << QStringList{missing, m_thumb} << QString("server");
        QTest::newRow("no address") << QStringList{m_zip, m_thumb} << QString();
        QTest::newRow("plain http elsewhere") << QStringList{m_zip, m_thumb} << QString("http://service.example");
        // The host is the local one here, which leaves the scheme as the reason for the refusal.
        QTest::newRow("not http") << QStringList{m_zip, m_thumb} << QString("ftp://127.0.0.1/");
    }

    void uploadRefused()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, apiBase);
        qApp->setProperty("apiBase", apiBase == QLatin1String("server") ? m_server->urlText() : apiBase);
        // With a route in place, a request sent by mistake would get a normal reply and show up in
        // the count at the end.
        m_server->setRoute(LmActivityHttp::uploadPath().toUtf8(), json("{\"code\":200,\"data\":[]}"));
        bool called = false;
        QString error;
        // Starts as true so that the check for false proves the callback set it.
        bool ok = true;
        QSignalSpy done(http(), &LmActivityHttp::sigUploadActivity);
        http()->uploadActivity("ID", "Classify", "n", files, [&](bool result, const QString& e) {
            called = true;
            ok = result;
            error = e;
        });
        QVERIFY(!called); // asynchronous even when refused at once
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        QCOMPARE(done.size(), 1);
        QCOMPARE(m_server->requests().size(), 0);
    }

    // The reply check: only an HTTP 2xx answer whose JSON object has "code"
    // 200 counts; every failure brings a message.
    void replies_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("entries");
        using S = LmFakeHttpServer;
        QTest::newRow("200 empty data") << int(S::Normal) << 200 << QByteArray("{\"code\":200,\"data\":[]}") << true
                                        << QString() << 0;
        QTest::newRow("200 two records")
            << int(S::Normal) << 200 << QByteArray("{\"code\":200,\"data\":[{\"id\":\"1\"},{\"id\":\"2\"}]}") << true
            << QString() << 2;
        // Both texts are present and errorMsg is expected, not "m"; the next row shows msg used
        // when there is no errorMsg.
        QTest::newRow("500 with errorMsg")
            << int(S::Normal) << 200 << QByteArray("{\"code\":500,\"msg\":\"m\",\"errorMsg\":\"服务出错\"}") << false
            << QStringLiteral("服务出错") << 0;
        QTest::newRow("msg without code") << int(S::Normal) << 200 << QByteArray("{\"msg\":\"only msg\"}") << false
                                          << QStringLiteral("only msg") << 0;
        // An error of "*" means that some message must come but its wording is left open.
        QTest::newRow("json array") << int(S::Normal) << 200 << QByteArray("[{\"id\":\"1\"}]") << false << QString("*")
                                    << 0;
        QTest::newRow("empty body") << int(S::Normal) << 200 << QByteArray() << false << QString("*") << 0;
        QTest::newRow("not json") << int(S::Normal) << 200 << QByteArray("<html>oops</html>") << false
                                  << QString("*") << 0;
        QTest::newRow("garbage, no http") << int(S::Garbage) << 200 << QByteArray() << false << QString("*") << 0;
        // The body alone would pass and holds one record, yet the HTTP status decides: the call
        // fails and the list stays empty.
        QTest::newRow("http 500 with code 200")
            << int(S::Normal) << 500 << QByteArray("{\"code\":200,\"data\":[{\"id\":\"1\"}]}") << false << QString("*")
            << 0;
        QTest::newRow("silence") << int(S::Silence) << 200 << QByteArray() << false << QString("*") << 0;
    }

    void replies()
    {
        QFETCH(int, behaviour);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QFETCH(int, entries);
        LmFakeHttpServer::Route route = json(body, status);
        route.behaviour = LmFakeHttpServer::Behaviour(behaviour);
        m_server->setRoute(LmActivityHttp::listPath().toUtf8(), route);
        // The client has to give up well within the 10000 ms that list() waits, otherwise the row
        // would end as a call that never answered.
        if (behaviour == LmFakeHttpServer::Silence)
            http()->setTimeout(400);
        const ListOutcome out = list();
        // Put back before the checks, because a failing QVERIFY or QCOMPARE leaves the function at
        // once and later tests would keep the short timeout.
        http()->setTimeout(20000);
        QVERIFY(out.called);
        QCOMPARE(out.ok, ok);
        if (error == QLatin1String("*"))
            QVERIFY(!out.error.isEmpty());
        else
            QCOMPARE(out.error, error);
        QCOMPARE(out.list.size(), entries);
        // value(0) gives a default request when none arrived, so the comparisons fail instead of
        // reading out of range. Each row has to record a request, even those without a usable
        // reply.
        const LmFakeHttpServer::Request request = m_server->requests().value(0);
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, LmActivityHttp::listPath().toUtf8());
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(request.headers.value("access_token"), QByteArray("tok-123"));
        QCOMPARE(request.headers.value("device_type"), QByteArray("client"));
    }

    // Delete sends the record id as a percent-encoded query value.
    void deleteActivity()
    {
        m_server->setRoute(LmActivityHttp::deletePath().toUtf8(), json("{\"code\":200}"));
        QSignalSpy spy(http(), &LmActivityHttp::sigDeleteActivity);
        bool ok = false;
        // The id contains characters with a meaning in a query. Unescaped, "a b&c=d" would split
        // into an id and a second parameter c; encoded, it stays one value, with the space as %20
        // and not as a plus sign.
        http()->deleteActivity(QStringLiteral("a b&c=d"), [&ok](bool result, const QString&) { ok = result; });
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 10000);
        QVERIFY(ok);
        const LmFakeHttpServer::Request request = m_server->requests().value(0);
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, LmActivityHttp::deletePath().toUtf8() + "?id=a%20b%26c%3Dd");
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    }

    // Downloads: only http(s); the folder is made; a failed transfer or an
    // unwritable target leaves no file.
    void download_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        // A url that starts with a slash is completed with the fake gateway's address, others are
        // used as they are. Targets are relative to the temporary folder.
        QTest::newRow("into a missing folder") << QString("/files/a.zip") << QString("new/deeper/a.zip") << true
                                               << QString();
        QTest::newRow("404") << QString("/files/none") << QString("b.zip") << false << QString("*");
        QTest::newRow("file url") << QString("file:///etc/hostname") << QString("c.zip") << false << QString("*");
        // download() writes "blocker" as a regular file, so no folder of that name can be made.
        // The message is compared letter by letter, with the full target path added at its end.
        QTest::newRow("unwritable") << QString("/files/a.zip") << QString("blocker/d.zip") << false
                                    << QString("faile open file ");
    }

    void download()
    {
        QFETCH(QString, url);
        QFETCH(QString, target);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        m_server->setFile("/files/a.zip", "zip-bytes");
        QVERIFY(writeFile(m_dir.path() + QStringLiteral("/blocker"), "a file, not a folder"));
        const QString path = m_dir.path() + '/' + target;
        const QString address = url.startsWith('/') ? m_server->urlText(url) : url;
        bool called = false;
        bool result = false;
        QString message;
        http()->downloadFile(address, path, [&](bool r, const QString& e) {
            called = true;
            result = r;
            message = e;
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
        QCOMPARE(result, ok);
        if (ok) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("zip-bytes"));
            // The bare request carries no sign-in.
            QVERIFY(!m_server->requests().value(0).headers.contains("access_token"));
        } else {
            // Checked for each failing row, whether the transfer failed, the scheme was refused or
            // the target could not be opened.
            QVERIFY(!QFileInfo::exists(path));
            if (error == QLatin1String("*"))
                QVERIFY(!message.isEmpty());
            else
                QCOMPARE(message, error + path);
        }
    }

    // The logs carry the service's code and msg, never a body or the token.
    void logs()
    {
        qApp->setProperty("token", QStringLiteral("SECRET-TOKEN-42"));
        // The list call succeeds and the delete call is answered with code 500, so the logging of
        // both outcomes is covered. Each body carries a marker that is easy to find in a log line.
        m_server->setRoute(LmActivityHttp::listPath().toUtf8(),
                           json("{\"code\":200,\"msg\":\"fine\",\"data\":[{\"activityName\":\"BODY-MARKER\"}]}"));
        m_server->setRoute(LmActivityHttp::deletePath().toUtf8(),
                           json("{\"code\":500,\"msg\":\"no\",\"errorMsg\":\"e\",\"data\":\"BODY-MARKER\"}"));
        // Switches on all levels of the categories that begin with lm.activities, so that debug
        // lines are searched too.
        QLoggingCategory::setFilterRules(QStringLiteral("lm.activities*=true"));
        g_previous = qInstallMessageHandler(recordLog);
        const ListOutcome out = list();
        bool deleted = false;
        http()->deleteActivity("x", [&deleted](bool, const QString&) { deleted = true; });
        QTRY_VERIFY_WITH_TIMEOUT(deleted, 10000);
        // The previous handler is back before the checks, so their own output is not recorded and
        // cannot wait for the mutex locked below.
        qInstallMessageHandler(g_previous);
        QVERIFY(out.called && out.ok);
        QMutexLocker lock(&g_logMutex);
        // An empty log would let the loop pass without having looked at anything.
        QVERIFY(!g_log.isEmpty());
        for (const QString& line : qAsConst(g_log)) {
            QVERIFY2(!line.contains("BODY-MARKER"), qPrintable(line));
            QVERIFY2(!line.contains("SECRET-TOKEN-42"), qPrintable(line));
        }
    }
};

// Creates the application object on which init() sets apiBase and token. The moc output is
// included after it because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_ActivityHttp)
#include "tst_activityhttp.moc"
