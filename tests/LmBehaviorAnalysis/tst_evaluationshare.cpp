// Sharing the class evaluation by QR code against a fake gateway on 127.0.0.1.

#include "LmEvaluationFixture.h"

class TestEvaluationShare : public EvaluationFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { fixtureInitTestCase(); }
    void init() { fixtureInit(); }
    void cleanup() { fixtureCleanup(); }
    void shareEmpty();
    void shareAllUploaded();
    void sharePartialUploadRetry();
    void shareLinkFails();
    void shareUploadFails();
};

void TestEvaluationShare::shareEmpty()
{
    m_gateway->setRoute(kEvaluation, json(R"({"code":200,"data":"https://share.test/e/empty"})"));
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QTest::mouseClick(titleButton(*panel, "btnShare"), Qt::LeftButton);
    LmEvaluationShareQRCodeWgt* overlay = panel->shareOverlay();
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    QTRY_VERIFY(!overlay->qrCodePath().isEmpty());
    QCOMPARE(m_gateway->requestCount(kUpload), 0);
    const QList<LmFakeHttpServer::Request> posts = requestsTo(*m_gateway, kEvaluation);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(posts.first().body).object(),
             (QJsonObject{{"wonderful", QJsonArray()}, {"keepTrying", QJsonArray()}}));
    QCOMPARE(posts.first().headers.value("access_token"), QByteArray("t0ken"));
    const QString decoded = run(QStringLiteral("zbarimg"), {"--raw", "-q", overlay->qrCodePath()}).trimmed();
    QCOMPARE(decoded, QStringLiteral("https://share.test/e/empty"));
    QVERIFY(overlay->findChild<QLabel*>(QStringLiteral("lblQRCode"))->isVisible());
    QVERIFY(panel->grab().save(LmTestPaths::testBuildDir("/evaluation_share.png")));
    // Closing the overlay hides it; the next share shows it again.
    QTest::mouseClick(overlay->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    QVERIFY(!overlay->isVisible());
    QTest::mouseClick(titleButton(*panel, "btnShare"), Qt::LeftButton);
    QCOMPARE(panel->shareOverlay(), overlay);
    QVERIFY(overlay->isVisible());
    QVERIFY(overlay->findChild<QWidget*>(QStringLiteral("loadingPanel"))->isVisible());
    QTRY_COMPARE(m_gateway->requestCount(kEvaluation), 2);
}

void TestEvaluationShare::shareAllUploaded()
{
    const auto keys = mark({{"s1", 2}}, true, m_base);
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    for (qint64 key : keys.value("s1"))
        store->setEvaluationUploaded(key, QStringLiteral("http://cdn.test/%1").arg(key));
    store->setUserName("s1", "Lily");
    m_gateway->setRoute(kEvaluation, json(R"({"code":200,"data":"https://share.test/e/1?a=b&c=%E4"})"));
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    // A name given after the list was opened reaches the share.
    store->setUserName("s1", "Lucy");
    QTest::mouseClick(titleButton(*panel, "btnShare"), Qt::LeftButton);
    QTRY_VERIFY(!panel->shareOverlay()->qrCodePath().isEmpty());
    QCOMPARE(m_gateway->requestCount(kUpload), 0);
    const QJsonObject sent = QJsonDocument::fromJson(requestsTo(*m_gateway, kEvaluation).first().body).object();
    const QJsonObject entry = sent.value("wonderful").toArray().first().toObject();
    const qint64 first = keys.value("s1").first();
    QCOMPARE(entry.value("userShowImg").toString(), QStringLiteral("http://cdn.test/%1").arg(first));
    QCOMPARE(entry.value("userName").toString(), QStringLiteral("Lucy"));
    QCOMPARE(entry.value("userEvaluateInfo").toArray().size(), 2);
    QCOMPARE(entry.value("userEvaluateInfo").toArray().at(1).toObject().value("imgUrl").toString(),
             QStringLiteral("http://cdn.test/%1").arg(keys.value("s1").at(1)));
    QVERIFY(sent.value("keepTrying").toArray().isEmpty());
    const QString decoded = run(QStringLiteral("zbarimg"), {"--raw", "-q", panel->shareOverlay()->qrCodePath()}).trimmed();
    QCOMPARE(decoded, QStringLiteral("https://share.test/e/1?a=b&c=%E4"));
}

void TestEvaluationShare::sharePartialUploadRetry()
{
    const auto good = mark({{"s1", 2}}, true, m_base);
    const auto comeOn = mark({{"s2", 1}}, false, m_base + 100);
    const qint64 a = good.value("s1").at(0), b = good.value("s1").at(1), c = comeOn.value("s2").at(0);
    // The gateway takes only the first picture.
    m_gateway->setRoute(kUpload, json(uploadReply({a})));
    m_gateway->setRoute(kEvaluation, json(R"({"code":200,"data":"https://share.test/e/2"})"));
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QTest::mouseClick(titleButton(*panel, "btnShare"), Qt::LeftButton);
    LmEvaluationShareQRCodeWgt* overlay = panel->shareOverlay();
    auto* retry = overlay->findChild<QPushButton*>(QStringLiteral("btnRetry"));
    QTRY_VERIFY(retry->isVisible());
    QCOMPARE(overlay->retryType(), 1);
    QCOMPARE(m_gateway->requestCount(kEvaluation), 0);
    QCOMPARE(uploadedNames(requestsTo(*m_gateway, kUpload).first()),
             (QStringList{QString::number(a) + ".png", QString::number(b) + ".png", QString::number(c) + ".png"}));
    QVERIFY(panel->grab().save(LmTestPaths::testBuildDir("/evaluation_share_retry.png")));

    // The retry sends only what is still missing, then the share goes out.
    m_gateway->setRoute(kUpload, json(uploadReply({b, c})));
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(!overlay->qrCodePath().isEmpty());
    const auto uploads = requestsTo(*m_gateway, kUpload);
    QCOMPARE(uploads.size(), 2);
    QCOMPARE(uploadedNames(uploads.at(1)), (QStringList{QString::number(b) + ".png", QString::number(c) + ".png"}));
    const QJsonObject sent = QJsonDocument::fromJson(requestsTo(*m_gateway, kEvaluation).first().body).object();
    QCOMPARE(sent.value("keepTrying").toArray().first().toObject().value("userShowImg").toString(),
             QStringLiteral("http://cdn.test/%1").arg(c));
    QVERIFY(!retry->isVisible());
}

void TestEvaluationShare::shareLinkFails()
{
    m_gateway->setRoute(kEvaluation, json(R"({"code":500,"msg":"busy"})"));
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QTest::mouseClick(titleButton(*panel, "btnShare"), Qt::LeftButton);
    LmEvaluationShareQRCodeWgt* overlay = panel->shareOverlay();
    auto* retry = overlay->findChild<QPushButton*>(QStringLiteral("btnRetry"));
    QTRY_VERIFY(retry->isVisible());
    QCOMPARE(overlay->retryType(), 2);
    QVERIFY(overlay->qrCodePath().isEmpty());
    // A retry asks for the link again, without uploading.
    m_gateway->setRoute(kEvaluation, json(R"({"code":200,"data":"https://share.test/e/3"})"));
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(!overlay->qrCodePath().isEmpty());
    QCOMPARE(m_gateway->requestCount(kEvaluation), 2);
    QCOMPARE(m_gateway->requestCount(kUpload), 0);
}

void TestEvaluationShare::shareUploadFails()
{
    mark({{"s1", 1}}, true, m_base);
    m_gateway->setBehaviour(kUpload, LmFakeHttpServer::Garbage, "no http here");
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QTest::mouseClick(titleButton(*panel, "btnShare"), Qt::LeftButton);
    LmEvaluationShareQRCodeWgt* overlay = panel->shareOverlay();
    QTRY_VERIFY(overlay->findChild<QPushButton*>(QStringLiteral("btnRetry"))->isVisible());
    QCOMPARE(overlay->retryType(), 1);
    QCOMPARE(m_gateway->requestCount(kEvaluation), 0);
}

QTEST_MAIN(TestEvaluationShare)
#include "tst_evaluationshare.moc"
