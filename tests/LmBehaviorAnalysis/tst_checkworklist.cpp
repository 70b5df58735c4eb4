// The attendance list of the camera box: tiles, count, the pictures of the
// students, the share by QR code against a fake gateway on 127.0.0.1, and
// closing.

#include <LmBehaviorDataManager.h>
#include <LmCheckWorkListWgt.h>
#include <LmEvaluationShareQRCodeWgt.h>
#include <LmFakeHttpServer.h>
#include <LmSaveRecordWgt.h>

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTranslator>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace {

// Upper limit in milliseconds for the waits on files, replies and the QR reader; a wait ends as
// soon as its condition holds.
constexpr int kPatience = 60000;
const QByteArray kUpload = "/basic/oss/oss/simple/upload";
const QByteArray kAttendance = "/basic/share/hero/class/attendance/info";

// Gives each seed a hue of its own, so a saved file can be traced to its picture by one pixel:
// seed 1 gives hue 67, seed 2 gives 134, seed 3 gives 201.
QImage portrait(int seed, QSize size = QSize(60, 80))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 67) % 360, 160, 230));
    return image;
}

// The id fills both text fields, which is why the shared list is expected to carry "s1" as
// imgName.
AiImageInfo record(const QString& userId, int seed, QSize size = QSize(60, 80))
{
    // As the plug-in hands it on: the name is the student id.
    return AiImageInfo{portrait(seed, size), QStringLiteral("attend"), userId, userId};
}

LmFakeHttpServer::Route json(const QByteArray& body)
{
    LmFakeHttpServer::Route r;
    r.body = body;
    r.contentType = "application/json";
    return r;
}

// Builds the gateway's answer to an upload. A file is called after its tile's key, and the key
// returns in the URL: 6000 gives "6000.png" and a URL ending in /6000, so a test can tell which
// URL belongs to which tile.
QByteArray uploadReply(const QList<qint64>& keys)
{
    QJsonArray data;
    for (qint64 key : keys)
        data.append(QJsonObject{{"fileName", QString::number(key) + ".png"},
                                {"accessUrl", QStringLiteral("http://cdn.test/a/%1").arg(key)}});
    return QJsonDocument(QJsonObject{{"code", 200}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Reads the file names out of the raw multipart body, in the order in which they were sent.
QStringList uploadedNames(const LmFakeHttpServer::Request& request)
{
    QStringList names;
    const QByteArray marker = "filename=\"";
    // The loop has no step of its own: the body moves the position past the marker, and the next
    // search starts there, so the same name is not found twice.
    for (int at = request.body.indexOf(marker); at >= 0; at = request.body.indexOf(marker, at)) {
        at += marker.size();
        names.append(QString::fromUtf8(request.body.mid(at, request.body.indexOf('"', at) - at)));
    }
    return names;
}

// Keeps the server's order, so at(1) below stands for the second request to that path.
QList<LmFakeHttpServer::Request> requestsTo(const LmFakeHttpServer& server, const QByteArray& path)
{
    QList<LmFakeHttpServer::Request> out;
    for (const auto& r : server.requests())
        if (r.path == path)
            out.append(r);
    return out;
}

// Reads the code back with the external program zbarimg, so the picture itself is checked and not
// just its path. If the program cannot run, the result is empty and the comparison fails.
QString decode(const QString& png)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--raw", "-q", png});
    zbar.waitForFinished(kPatience);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

QStringList picturesIn(const QString& dir)
{
    return QDir(dir).entryList({"*.png"}, QDir::Files, QDir::Name);
}

} // namespace

// Each test opens a panel, adds students under numeric keys and follows them on: into the tiles,
// the store shared by the process, the picture folder and, after a click on share, the upload, the
// link and the QR code. The gateway is new for each test, but the store is not, so a test must let
// its panel be deleted, which empties the store's attendance.
class TestCheckWorkList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tilesCountAndFiles();
    void idStaysInFolder_data();
    void idStaysInFolder();
    void shareEmpty();
    void shareTwice();
    void shareFailures_data();
    void shareFailures();
    void closing_data();
    void closing();
    void dragToScroll();

private:
    LmCheckWorkListWgt* openPanel();

    QTranslator m_translator;
    LmFakeHttpServer* m_gateway = nullptr;
    // First key of the current test. It is raised before use, so the first test starts at 6000.
    qint64 m_base = 5000;
};

void TestCheckWorkList::initTestCase()
{
    QVERIFY(m_translator.load(QStringLiteral(":/trans/LmBehaviorAnalysis_CN")));
    qApp->installTranslator(&m_translator);
    lmRegisterAiImageInfo();
}

void TestCheckWorkList::init()
{
    m_gateway = new LmFakeHttpServer(this);
    QVERIFY(m_gateway->start());
    // Tells the code under test where the fake gateway listens. The token is expected back in the
    // access_token header, see shareEmpty.
    qApp->setProperty("apiBase", m_gateway->urlText());
    qApp->setProperty("token", QStringLiteral("t0ken"));
    // Gives each test and data row a range of 1000 keys; the largest test uses 80, so the ranges
    // do not overlap.
    m_base += 1000;
}

void TestCheckWorkList::cleanup()
{
    // Runs after the test slot has returned, when its panel is already gone, so no request can
    // meet a deleted gateway. The next test starts without old routes or requests.
    delete m_gateway;
    m_gateway = nullptr;
}

LmCheckWorkListWgt* TestCheckWorkList::openPanel()
{
    auto* panel = new LmCheckWorkListWgt;
    // The caller owns the panel and deletes it; a panel that deleted itself on close would be
    // freed twice.
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    panel->initThread();
    panel->show();
    return panel;
}

void TestCheckWorkList::tilesCountAndFiles()
{
    std::unique_ptr<LmCheckWorkListWgt> panel(openPanel());
    QCOMPARE(panel->size(), QSize(994, 668));
    QCOMPARE(panel->countLabel()->text(), QString("考勤人数:0"));
    const QString dir = LmBehaviorDataManager::instance()->checkWorkDir();
    panel->addUserInfo(m_base, record("s-lily", 1));
    panel->addUserInfo(m_base + 1, record("s-tom", 2, QSize(120, 60)));
    // The same student again under another key: this adds a third tile and a third entry, but no
    // third file.
    panel->addUserInfo(m_base + 2, record("s-lily", 3));
    QCOMPARE(panel->listView()->model()->rowCount(), 3);
    QCOMPARE(panel->countLabel()->text(), QString("考勤人数:3"));
    QCOMPARE(LmBehaviorDataManager::instance()->checkWorkUsers().keys(),
             (QList<qint64>{m_base, m_base + 1, m_base + 2}));
    // One file per student, written on the writer thread; the first picture stays.
    QTRY_COMPARE_WITH_TIMEOUT(picturesIn(dir).size(), 2, kPatience);
    const QString lily = LmSaveImageController::pictureFile(dir, "s-lily");
    QVERIFY(QFileInfo::exists(lily));
    // The colour is that of seed 1, not of seed 3, so the later picture did not replace the first.
    QCOMPARE(QImage(lily).pixelColor(5, 5), portrait(1).pixelColor(5, 5));
    QVERIFY(QFileInfo::exists(LmSaveImageController::pictureFile(dir, "s-tom")));
    // A click on a tile neither selects nor edits.
    QListView* list = panel->listView();
    // Aims at the middle of the second tile, as a click beside the tiles would prove nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(list->model()->index(1, 0)).center());
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(panel->grab().save(LmTestPaths::testBuildDir("/checkwork_list.png")));
}

void TestCheckWorkList::idStaysInFolder_data()
{
    QTest::addColumn<QString>("userId");
    // Ids that would leave the folder if simply joined to its path. The empty one must still lead
    // to a usable file name.
    QTest::newRow("parent folder") << "../x";
    QTest::newRow("absolute path") << "/tmp/evil";
    QTest::newRow("nested") << "a/../../b";
    QTest::newRow("empty") << "";
}

void TestCheckWorkList::idStaysInFolder()
{
    QFETCH(QString, userId);
    std::unique_ptr<LmCheckWorkListWgt> panel(openPanel());
    const QString dir = LmBehaviorDataManager::instance()->checkWorkDir();
    const QString path = LmSaveImageController::pictureFile(dir, userId);
    // The file must lie directly in the folder, neither above it nor in a folder below.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(dir).absoluteFilePath());
    panel->addUserInfo(m_base, record(userId, 4));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kPatience);
    QCOMPARE(picturesIn(dir).size(), 1);
    // The place beside the folder where "../x" would end if it were joined as it stands.
    QVERIFY(!QFileInfo::exists(QFileInfo(dir).absolutePath() + "/x.png"));
    QVERIFY(!QFileInfo::exists("/tmp/evil.png"));
}

void TestCheckWorkList::shareEmpty()
{
    m_gateway->setRoute(kAttendance, json(R"({"code":200,"data":"https://share.test/a/none"})"));
    std::unique_ptr<LmCheckWorkListWgt> panel(openPanel());
    QTest::mouseClick(panel->findChild<QPushButton*>("btnShare"), Qt::LeftButton);
    LmEvaluationShareQRCodeWgt* overlay = panel->shareOverlay();
    QVERIFY(overlay && overlay->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->qrCodePath().isEmpty(), kPatience);
    // Without students there is nothing to upload, and the share goes straight to the link.
    QCOMPARE(m_gateway->requestCount(kUpload), 0);
    const auto posts = requestsTo(*m_gateway, kAttendance);
    QCOMPARE(posts.size(), 1);
    // The list is sent empty rather than left out of the body.
    QCOMPARE(QJsonDocument::fromJson(posts.first().body).object(), (QJsonObject{{"data", QJsonArray()}}));
    QCOMPARE(posts.first().headers.value("access_token"), QByteArray("t0ken"));
    QCOMPARE(decode(overlay->qrCodePath()), QString("https://share.test/a/none"));
}

void TestCheckWorkList::shareTwice()
{
    const qint64 a = m_base, b = m_base + 1, c = m_base + 2;
    // The fake answers with a fixed text, so the keys the panel is about to upload have to be
    // known and set before the click.
    m_gateway->setRoute(kUpload, json(uploadReply({a, b})));
    m_gateway->setRoute(kAttendance, json(R"({"code":200,"data":"https://share.test/a/1"})"));
    std::unique_ptr<LmCheckWorkListWgt> panel(openPanel());
    panel->addUserInfo(a, record("s1", 1));
    panel->addUserInfo(b, record("s2", 2));
    QTest::mouseClick(panel->findChild<QPushButton*>("btnShare"), Qt::LeftButton);
    LmEvaluationShareQRCodeWgt* overlay = panel->shareOverlay();
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->qrCodePath().isEmpty(), kPatience);
    // The upload uses the tile's key as file name, not the student's id.
    QCOMPARE(uploadedNames(requestsTo(*m_gateway, kUpload).first()),
             (QStringList{QString::number(a) + ".png", QString::number(b) + ".png"}));
    QVERIFY(panel->grab().save(LmTestPaths::testBuildDir("/checkwork_list_share.png")));

    // A student arrives later: the second share uploads only that picture
    // and lists all three.
    panel->addUserInfo(c, record("s3", 3));
    m_gateway->setRoute(kUpload, json(uploadReply({c})));
    m_gateway->setRoute(kAttendance, json(R"({"code":200,"data":"https://share.test/a/2"})"));
    // The same overlay serves both shares, so a path that is not empty could still be the old one;
    // the wait below needs this value to tell them apart.
    const QString first = overlay->qrCodePath();
    QTest::mouseClick(overlay->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    QTest::mouseClick(panel->findChild<QPushButton*>("btnShare"), Qt::LeftButton);
    // Both conditions are needed: the path may be cleared while the second share runs, and empty
    // differs from the first as well.
    QTRY_VERIFY_WITH_TIMEOUT(overlay->qrCodePath() != first && !overlay->qrCodePath().isEmpty(), kPatience);
    const auto uploads = requestsTo(*m_gateway, kUpload);
    QCOMPARE(uploads.size(), 2);
    QCOMPARE(uploadedNames(uploads.at(1)), QStringList{QString::number(c) + ".png"});
    const QJsonArray data = QJsonDocument::fromJson(requestsTo(*m_gateway, kAttendance).at(1).body)
                                .object().value("data").toArray();
    QCOMPARE(data.size(), 3);
    // This URL came with the first upload. The second reply names only c, so the panel must have
    // kept it.
    QCOMPARE(data.at(0).toObject(), (QJsonObject{{"imgName", "s1"}, {"imgUrl", QString("http://cdn.test/a/%1").arg(a)}}));
    QCOMPARE(data.at(2).toObject(), (QJsonObject{{"imgName", "s3"}, {"imgUrl", QString("http://cdn.test/a/%1").arg(c)}}));
    QCOMPARE(decode(overlay->qrCodePath()), QString("https://share.test/a/2"));
}

void TestCheckWorkList::shareFailures_data()
{
    QTest::addColumn<bool>("uploadFails");
    QTest::addColumn<int>("retryType");
    // The type tells which step the retry repeats: 1 the upload, 2 the request for the link.
    QTest::newRow("upload fails") << true << 1;
    QTest::newRow("link fails") << false << 2;
}

void TestCheckWorkList::shareFailures()
{
    QFETCH(bool, uploadFails);
    QFETCH(int, retryType);
    const qint64 a = m_base;
    if (uploadFails)
        m_gateway->setRoute(kUpload, json(R"({"code":500})"));
    else
        m_gateway->setRoute(kUpload, json(uploadReply({a})));
    // When the upload is to fail, the link route would succeed. That no request reaches it then
    // shows that the share stopped after the upload.
    m_gateway->setRoute(kAttendance, json(uploadFails ? R"({"code":200,"data":"https://share.test/a/r"})"
                                                      : R"({"code":401,"msg":"token"})"));
    std::unique_ptr<LmCheckWorkListWgt> panel(openPanel());
    panel->addUserInfo(a, record("s1", 1));
    QTest::mouseClick(panel->findChild<QPushButton*>("btnShare"), Qt::LeftButton);
    LmEvaluationShareQRCodeWgt* overlay = panel->shareOverlay();
    auto* retry = overlay->findChild<QPushButton*>("btnRetry");
    QTRY_VERIFY_WITH_TIMEOUT(retry->isVisible(), kPatience);
    QCOMPARE(overlay->retryType(), retryType);
    QCOMPARE(m_gateway->requestCount(kAttendance), uploadFails ? 0 : 1);
    // The retry repeats the step that failed, and the share goes through.
    m_gateway->setRoute(kUpload, json(uploadReply({a})));
    m_gateway->setRoute(kAttendance, json(R"({"code":200,"data":"https://share.test/a/r"})"));
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->qrCodePath().isEmpty(), kPatience);
    // A retried upload makes 2 uploads and 1 link request; a retried link makes 1 and 2, so
    // pictures already uploaded are not sent again.
    QCOMPARE(m_gateway->requestCount(kUpload), uploadFails ? 2 : 1);
    QCOMPARE(m_gateway->requestCount(kAttendance), uploadFails ? 1 : 2);
}

void TestCheckWorkList::closing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");
    // Of the three ways out of the prompt, only the confirmation lets the panel emit sigClose.
    QTest::newRow("confirmed") << "btnSave" << true;
    QTest::newRow("cancelled") << "btnCancel" << false;
    QTest::newRow("cross") << "btnClose" << false;
}

void TestCheckWorkList::closing()
{
    QFETCH(QString, button);
    QFETCH(bool, closes);
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    auto* panel = openPanel();
    panel->addUserInfo(m_base, record("s1", 1));
    const QString dir = store->checkWorkDir();
    // Waits for the file, so that the deletion checked at the end has something to delete.
    QTRY_COMPARE_WITH_TIMEOUT(picturesIn(dir).size(), 1, kPatience);
    QSignalSpy closing(panel, &LmCheckWorkListWgt::sigClose);
    QTest::mouseClick(panel->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    auto* prompt = panel->findChild<LmSaveRecordWgt*>();
    QVERIFY(prompt && prompt->isVisible());
    QCOMPARE(prompt->findChild<QLabel*>("lblTip")->text(), QString("确定关闭考勤?"));
    QCOMPARE(prompt->findChild<QPushButton*>("btnSave")->text(), QString("确定"));
    // Looked up in the prompt and not in the panel, since both have a button called btnClose.
    QTest::mouseClick(prompt->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(closing.count(), closes ? 1 : 0);
    // The answer alone clears nothing, not even a confirmed one; that is left to the deletion of
    // the panel.
    QCOMPARE(store->checkWorkUsers().size(), 1);
    // Closing (by the owner) deletes the pictures and the store's attendance.
    delete panel;
    QVERIFY(!QDir(QFileInfo(dir).absoluteFilePath()).exists());
    QVERIFY(store->checkWorkUsers().isEmpty());
    QVERIFY(store->checkWorkUploads().isEmpty());
}

void TestCheckWorkList::dragToScroll()
{
    std::unique_ptr<LmCheckWorkListWgt> panel(openPanel());
    // Enough tiles to overflow the view, as the scroll bar would otherwise have no range to drag
    // through.
    for (int i = 0; i < 80; ++i)
        panel->addUserInfo(m_base + i, record(QString("s%1").arg(i), i));
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QScrollBar* bar = panel->listView()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Starts at the end, so that one direction is blocked and the other free.
    bar->setValue(bar->maximum());
    const int start = bar->value();
    QWidget* viewport = panel->listView()->viewport();
    // Sends a move with the left button held straight to the viewport. The local position stays at
    // (50, 50) and only the global one changes, so the distance has to be taken from global
    // coordinates.
    auto move = [viewport](int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(50, 50), QPointF(300, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    };
    move(300);      // the first move only takes the place
    move(309);      // 9 pixels: not yet
    QCOMPARE(bar->value(), start);
    move(290);      // 19 up: would scroll further down, but the end holds
    move(320);      // 30 down: scrolls up by 30
    // Exactly 30 requires that 290 was taken as the new place although the bar could not follow:
    // measured from 300 it would be 20, from 309 only 11.
    QCOMPARE(bar->value(), start - 30);
}

QTEST_MAIN(TestCheckWorkList)
#include "tst_checkworklist.moc"
