// The cloud client of slide-show previews against a fake service on
// loopback: a known file, a new file, refused check and preview, no cloud
// address, a silent service (every check is answered), the exact bytes of
// the upload's file part; and the loading overlay started and stopped in
// one call.

#include "LmDocumentNetwork.h"
#include "LmFakeHttpServer.h"
#include "LmLoading2.h"
#include "LmLoadingTipItem.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds the service's answer envelope. The code goes into the JSON body, not into an HTTP status,
// and msg is left out when empty: json(500, "", "busy") gives code 500, empty data and msg "busy".
LmFakeHttpServer::Route json(int code, const QString& data, const QString& msg = QString())
{
    LmFakeHttpServer::Route r;
    QJsonObject o{{"code", code}, {"data", data}};
    if (!msg.isEmpty())
        o.insert("msg", msg);
    r.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
    r.contentType = "application/json";
    return r;
}
} // namespace

class tst_DocumentNetwork : public QObject
{
    Q_OBJECT
private:
    LmFakeHttpServer m_server;
    QTemporaryDir m_dir;
    // Written once in initTestCase() and only read afterwards, so its MD5 is the same in each test
    // that uses it.
    QString m_file;

    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

    // Paths in the order the server lists its requests, with repeats kept, so a comparison checks
    // both the sequence and the number of calls.
    QList<QByteArray> paths() const
    {
        QList<QByteArray> list;
        for (const LmFakeHttpServer::Request& r : m_server.requests())
            list << r.path;
        return list;
    }

    // Gives the first request with this path. When there is none, an empty request comes back, and
    // the caller's comparison fails on empty values instead of reading a missing entry.
    LmFakeHttpServer::Request request(const QByteArray& path) const
    {
        for (const LmFakeHttpServer::Request& r : m_server.requests())
            if (r.path == path)
                return r;
        return {};
    }

private slots:
    void initTestCase()
    {
        // The server has to run before init() asks it for its address.
        QVERIFY(m_server.start());
        QVERIFY(m_dir.isValid());
        m_file = file(QStringLiteral("report.pptx"), QByteArray("slides of the lesson"));
    }

    // Runs before each test and each data row. The address is set again every time because
    // refusals() replaces it with an empty one or a closed port, which would otherwise leak into
    // the next row.
    void init()
    {
        m_server.clearRequests();
        qApp->setProperty("domain", m_server.urlText(QString()));
    }

    // The client's temporary folder is the board's data folder's, never one
    // under the user's home.
    void temporaryFolderInTheDataFolder()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // An unset variable reads as empty here, which is why the guard below unsets it in that
        // case instead of writing an empty value.
        const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        // A guard, because a failed QVERIFY returns from the middle of the function. It is
        // declared after home and before network, so the client goes first, then the variable is
        // put back, then the folder is removed.
        const auto restore = qScopeGuard([&oldHome] {
            if (oldHome.isEmpty())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", oldHome);
        });
        // Created only after the variable points at the empty folder, so anything the client puts
        // there would be noticed below.
        LmDocumentNetwork network;
        const QString data = QDir(qEnvironmentVariable("LMBOARD_DATA_DIR")).absolutePath();
        QVERIFY(!data.isEmpty());
        // The slash is part of the prefix so that a sibling such as /data2 isn't taken for a
        // folder inside /data.
        QVERIFY2(network.tempDir().startsWith(data + QLatin1Char('/')), qPrintable(network.tempDir()));
        QVERIFY(QFileInfo(network.tempDir()).isDir());
        // Hidden entries are counted too, since a dot folder would also be a trace under the
        // user's home.
        QVERIFY2(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 qPrintable(home.path()));
    }

    // A file the service knows: check and preview, no upload; the check's
    // answer is given as soon as the preview request is sent.
    void knownFile()
    {
        m_server.setRoute("/oss/ossmd5check", json(200, "key-1"));
        m_server.setRoute("/oss/lmoffice", json(200, "http://preview/1"));
        LmDocumentNetwork net;
        // Both spies are attached before checkFile(), so no signal can be missed.
        QSignalSpy uploads(&net, &LmDocumentNetwork::sigUploadFile);
        QSignalSpy previews(&net, &LmDocumentNetwork::sigGetPrewUrl);
        net.checkFile(m_file);
        QVERIFY(uploads.wait(10000));
        // The arguments are success, message and key. The signal comes although nothing was
        // uploaded: it is the answer to the check, here with the key the service already had.
        QCOMPARE(uploads.at(0), (QList<QVariant>{true, QString(), QString("key-1")}));
        QCOMPARE(previews.count(), 0);
        QVERIFY(previews.wait(10000));
        QCOMPARE(previews.at(0), (QList<QVariant>{true, QString(), QString("http://preview/1"), m_file, QString()}));
        QCOMPARE(paths(), (QList<QByteArray>{"/oss/ossmd5check", "/oss/lmoffice"}));
        const QJsonObject md5 = QJsonDocument::fromJson(request("/oss/ossmd5check").body).object();
        // The check sends the file's MD5 as hexadecimal text; 16 bytes make 32 digits.
        QCOMPARE(md5.value("md5").toString(), LmDocumentNetwork::fileMd5(m_file));
        QCOMPARE(md5.value("md5").toString().size(), 32);
        QCOMPARE(request("/oss/ossmd5check").headers.value("content-type"), QByteArray("application/json"));
        // The key from the check's answer travels on as the name in the preview request.
        QCOMPARE(QJsonDocument::fromJson(request("/oss/lmoffice").body).object().value("name").toString(),
                 QStringLiteral("key-1"));
    }

    // A new file: check, upload, preview with the upload's key.
    void newFile()
    {
        // Code 200 with empty data means that the service doesn't know the file, and this sends
        // the client on to the upload.
        m_server.setRoute("/oss/ossmd5check", json(200, ""));
        m_server.setRoute("/oss/osstest", json(200, "key-new"));
        m_server.setRoute("/oss/lmoffice", json(200, "http://preview/2"));
        LmDocumentNetwork net;
        QSignalSpy uploads(&net, &LmDocumentNetwork::sigUploadFile);
        QSignalSpy previews(&net, &LmDocumentNetwork::sigGetPrewUrl);
        net.checkFile(m_file);
        QTRY_COMPARE_WITH_TIMEOUT(previews.count(), 1, 10000);
        // One signal for the whole run, carrying the upload's key; the check's empty key isn't
        // reported on its own.
        QCOMPARE(uploads.count(), 1);
        QCOMPARE(uploads.at(0).at(2).toString(), QStringLiteral("key-new"));
        QCOMPARE(paths(), (QList<QByteArray>{"/oss/ossmd5check", "/oss/osstest", "/oss/lmoffice"}));
        QCOMPARE(QJsonDocument::fromJson(request("/oss/lmoffice").body).object().value("name").toString(),
                 QStringLiteral("key-new"));
    }

    // Every check is answered: refusals carry the service's message; no
    // address, a transport error and silence are refusals too.
    void refusals_data()
    {
        // The setup word picks a branch in refusals(), message is the exact text expected in the
        // signal, and requests holds the distinct paths the fake server should have seen.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<QByteArray>>("requests");
        QTest::newRow("check refused") << "refuse" << "busy" << QList<QByteArray>{"/oss/ossmd5check"};
        // This text comes from the client itself, as no request is sent.
        QTest::newRow("no address") << "nodomain" << "No cloud service address is set up" << QList<QByteArray>{};
        QTest::newRow("garbage") << "garbage" << "" << QList<QByteArray>{"/oss/ossmd5check"};
        QTest::newRow("silence") << "silence" << "" << QList<QByteArray>{"/oss/ossmd5check"};
        // No path is expected because the address points at another port, so the fake server sees
        // nothing.
        QTest::newRow("refused connection") << "closed" << "" << QList<QByteArray>{};
    }

    void refusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(QList<QByteArray>, requests);
        if (setup == "refuse")
            m_server.setRoute("/oss/ossmd5check", json(500, "", "busy"));
        else if (setup == "nodomain")
            qApp->setProperty("domain", QString());
        else if (setup == "garbage")
            m_server.setBehaviour("/oss/ossmd5check", LmFakeHttpServer::Garbage, "<html>");
        else if (setup == "silence")
            m_server.setBehaviour("/oss/ossmd5check", LmFakeHttpServer::Silence);
        else if (setup == "closed")
            qApp->setProperty("domain", QStringLiteral("http://127.0.0.1:1"));
        LmDocumentNetwork net;
        // Shortened so that the silent row is answered well within the ten seconds waited below.
        net.setTimeout(500);
        QSignalSpy uploads(&net, &LmDocumentNetwork::sigUploadFile);
        QSignalSpy previews(&net, &LmDocumentNetwork::sigGetPrewUrl);
        net.checkFile(m_file);
        QTRY_COMPARE_WITH_TIMEOUT(uploads.count(), 1, 10000);
        QCOMPARE(uploads.at(0).at(0).toBool(), false);
        QCOMPARE(uploads.at(0).at(1).toString(), message);
        // A refused check ends the run: no preview may be reported after it.
        QCOMPARE(previews.count(), 0);
        // The transport may try a broken answer again; only the paths count.
        QList<QByteArray> distinct;
        // Repeats are dropped and the order of first arrival is kept, so three tries of the check
        // count as one entry.
        for (const QByteArray& p : paths())
            if (!distinct.contains(p))
                distinct << p;
        QCOMPARE(distinct, requests);
    }

    // The check succeeds and the preview is refused, so the failure arrives through sigGetPrewUrl:
    // false, the service's message and an empty address, with the file's path still given so that
    // the receiver can tell which file it concerns.
    void refusedPreview()
    {
        m_server.setRoute("/oss/ossmd5check", json(200, "key-3"));
        m_server.setRoute("/oss/lmoffice", json(415, "", "cannot convert"));
        LmDocumentNetwork net;
        QSignalSpy previews(&net, &LmDocumentNetwork::sigGetPrewUrl);
        net.checkFile(m_file);
        QVERIFY(previews.wait(10000));
        QCOMPARE(previews.at(0), (QList<QVariant>{false, QString("cannot convert"), QString(), m_file, QString()}));
    }

    // The upload's file part: Content-Type image/png for every file, and
    // the name kept as it is but for '"', CR and LF.
    void uploadBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("disposition");
        // Only the quote is replaced, by %22, since it would end the quoted file name early; the
        // blank stays and the Chinese characters go out as plain UTF-8 bytes.
        QTest::newRow("blank, Chinese and a quote")
            << QStringLiteral("期末 复习\"课件.pptx")
            << QByteArray("form-data; name=\"file\"; filename=\"") + QStringLiteral("期末 复习%22课件.pptx").toUtf8() + "\"";
        QTest::newRow("plain") << "a.ppt" << QByteArray("form-data; name=\"file\"; filename=\"a.ppt\"");
    }

    void uploadBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, disposition);
        const QString path = file(name, QByteArray("PPT-BYTES"));
        QCOMPARE(LmDocumentNetwork::fileDisposition(name), disposition);
        // Line breaks are tried on the function alone, without a file of that name. Left as they
        // are, they would split the header line; CR becomes %0D and LF %0A.
        QCOMPARE(LmDocumentNetwork::fileDisposition(QStringLiteral("a\r\nb")),
                 QByteArray("form-data; name=\"file\"; filename=\"a%0D%0Ab\""));
        // Empty data again, because only an unknown file is uploaded.
        m_server.setRoute("/oss/ossmd5check", json(200, ""));
        m_server.setRoute("/oss/osstest", json(200, "k"));
        m_server.setRoute("/oss/lmoffice", json(200, "u"));
        LmDocumentNetwork net;
        QSignalSpy previews(&net, &LmDocumentNetwork::sigGetPrewUrl);
        net.checkFile(path);
        // The preview request follows the upload, so once it is answered the upload's body has
        // been recorded.
        QVERIFY(previews.wait(10000));
        const LmFakeHttpServer::Request upload = request("/oss/osstest");
        const QByteArray type = upload.headers.value("content-type");
        QVERIFY(type.startsWith("multipart/form-data; boundary="));
        // Nine is the length of "boundary=". Quotes are removed because the header may carry the
        // boundary in quotes while the body uses it bare.
        const QByteArray boundary = type.mid(type.indexOf("boundary=") + 9).replace("\"", "");
        // The file part comes first, with its type ahead of its disposition, then the md5 part,
        // whose disposition ends in a semicolon. The comparison is byte for byte, so changing the
        // order of parts or headers in the client fails here.
        const QByteArray expected = "--" + boundary + "\r\nContent-Type: image/png\r\nContent-Disposition: " + disposition +
                                    "\r\n\r\nPPT-BYTES\r\n--" + boundary +
                                    "\r\nContent-Disposition: form-data; name=\"md5\";\r\n\r\n" +
                                    LmDocumentNetwork::fileMd5(path).toLatin1() + "\r\n--" + boundary + "--\r\n";
        QCOMPARE(upload.body, expected);
    }

    // Started and stopped in one call: shown, then closed and gone.
    void overlayStartedAndStopped()
    {
        // The QPointer turns null when the overlay is deleted, which makes the deletion below
        // observable.
        QPointer<LmLoading2> overlay = new LmLoading2(nullptr);
        QVERIFY(overlay->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Without this attribute closing would only hide the overlay, and the null check below
        // would fail.
        QVERIFY(overlay->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(overlay->label()->text(), QStringLiteral("正在加载中"));
        overlay->startLoading();
        QVERIFY(overlay->isVisible());
        QVERIFY(overlay->indicator()->isRunning());
        QVERIFY(overlay->isDialogShown());
        overlay->stopLoading();
        // Either state is accepted: already deleted, or hidden with its deletion still pending.
        QVERIFY(!overlay || !overlay->isVisible());
        // Deferred deletions normally wait for the event loop, which this function doesn't return
        // to, so they are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(overlay.isNull());
        // The count has to be back at zero, or a mask would outlive the overlay that it belonged
        // to.
        QCOMPARE(LmDialogHelper::activeMaskCount(), 0);
    }
};

// Supplies the application object that the overlay widget, the domain property and the signal
// waits need.
QTEST_MAIN(tst_DocumentNetwork)
#include "tst_documentnetwork.moc"
