// The class evaluation: ranking of the two lists, the student cards and
// their names, the details view, drag to scroll, the PDF report and the
// share by QR code against a fake gateway on 127.0.0.1.

#include <LmBehaviorDataManager.h>
#include <LmDialogHelper.h>
#include <LmEvaluationListTitle.h>
#include <LmEvaluationShareQRCodeWgt.h>
#include <LmEvaluationWgt.h>
#include <LmFakeHttpServer.h>
#include <LmMainController.h>
#include <LmSaveRecordWgt.h>
#include <LmTestUsageLog.h>
#include <LmUserEvaluationWgt.h>
#include <Toast.h>

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

const QByteArray kUpload = "/basic/oss/oss/simple/upload";
const QByteArray kEvaluation = "/basic/share/hero/class/evaluation/info";

// "b:3,a:5" -> students b with 3 pictures and a with 5.
using Marks = QList<QPair<QString, int>>;

QImage picture(int seed, QSize size = QSize(90, 120))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
    return image;
}

// Keys from base upwards, in the order given; answers the keys of each student.
QMap<QString, QList<qint64>> mark(const Marks& marks, bool good, qint64 base, QSize size = QSize(90, 120))
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    QMap<QString, QList<qint64>> keys;
    qint64 key = base;
    for (const auto& m : marks) {
        for (int i = 0; i < m.second; ++i, ++key) {
            const AiImageInfo info{picture(int(key), size), QStringLiteral("snap"), m.first, QString()};
            if (good)
                store->addGoodImage(key, info);
            else
                store->addComeOnImage(key, info);
            keys[m.first].append(key);
        }
    }
    return keys;
}

Marks students(const QString& prefix, int n)
{
    Marks marks;
    for (int i = 0; i < n; ++i)
        marks.append({prefix + QString::number(i), 1});
    return marks;
}

class SaveAnswer : public LmDialogProvider
{
public:
    QString answer;
    int asked = 0;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return answer;
    }
};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

LmFakeHttpServer::Route json(const QByteArray& body)
{
    LmFakeHttpServer::Route r;
    r.body = body;
    r.contentType = "application/json";
    return r;
}

QByteArray uploadReply(const QList<qint64>& keys)
{
    QJsonArray data;
    for (qint64 key : keys)
        data.append(QJsonObject{{"fileName", QString::number(key) + ".png"},
                                {"accessUrl", QStringLiteral("http://cdn.test/%1").arg(key)}});
    return QJsonDocument(QJsonObject{{"code", 200}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The file names in a multipart upload.
QStringList uploadedNames(const LmFakeHttpServer::Request& request)
{
    QStringList names;
    const QByteArray marker = "filename=\"";
    for (int at = request.body.indexOf(marker); at >= 0; at = request.body.indexOf(marker, at)) {
        at += marker.size();
        names.append(QString::fromUtf8(request.body.mid(at, request.body.indexOf('"', at) - at)));
    }
    return names;
}

QList<LmFakeHttpServer::Request> requestsTo(const LmFakeHttpServer& server, const QByteArray& path)
{
    QList<LmFakeHttpServer::Request> out;
    for (const auto& r : server.requests())
        if (r.path == path)
            out.append(r);
    return out;
}

QPushButton* titleButton(LmEvaluationWgt& panel, const char* name)
{
    return panel.title()->findChild<QPushButton*>(QLatin1String(name));
}

void moveWithLeft(QWidget* target, int globalY)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(10, 10), QPointF(300, globalY), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void release(QWidget* target)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(300, 0), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class TestEvaluation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ranking_data();
    void ranking();
    void tabs();
    void details();
    void dragScroll_data();
    void dragScroll();
    void titleDrag();
    void cardName();
    void cardRenamedElsewhere();
    void cardComeOnType();
    void pdfPages_data();
    void pdfPages();
    void pdfSuffix_data();
    void pdfSuffix();
    void pdfNames();
    void pdfFirstPageFitsSevenRows();
    void pdfUnwritable();
    void closeFlow_data();
    void closeFlow();
    void shareEmpty();
    void shareAllUploaded();
    void sharePartialUploadRetry();
    void shareLinkFails();
    void shareUploadFails();

private:
    LmEvaluationWgt* openPanel();

    QTranslator m_translator;
    LmFakeHttpServer* m_gateway = nullptr;
    SaveAnswer m_save;
    QTemporaryDir m_files;
    qint64 m_base = 1000;
};

void TestEvaluation::initTestCase()
{
    QVERIFY(m_translator.load(QStringLiteral(":/trans/lmBehavior_CN")));
    qApp->installTranslator(&m_translator);
    LmDialogHelper::setProvider(&m_save);
    QVERIFY(m_files.isValid());
}

void TestEvaluation::init()
{
    LmBehaviorDataManager::instance()->clearEvaluations();
    m_gateway = new LmFakeHttpServer(this);
    QVERIFY(m_gateway->start());
    qApp->setProperty("apiBase", m_gateway->urlText());
    qApp->setProperty("token", QStringLiteral("t0ken"));
    m_save.answer.clear();
    m_save.asked = 0;
    // Fresh picture keys in every test: uploaded addresses are kept per key.
    m_base += 1000;
}

void TestEvaluation::cleanup()
{
    delete m_gateway;
    m_gateway = nullptr;
}

LmEvaluationWgt* TestEvaluation::openPanel()
{
    auto* panel = new LmEvaluationWgt(nullptr);
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    panel->showEvaluationList();
    return panel;
}

void TestEvaluation::ranking_data()
{
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<QStringList>("unmarked"); // marked, then the mark taken back
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("most pictures first, then by id")
        << Marks{{"b", 3}, {"a", 5}, {"c", 3}} << QStringList{} << QStringList{"a", "b", "c"}
        << QStringList{"a", "b", "c"};
    QTest::newRow("student without picture keeps a slot, no rank")
        << Marks{{"x", 2}, {"y", 1}, {"z", 1}} << QStringList{"y"} << QStringList{"x", "z"}
        << QStringList{"x", "z", "y"};
    QTest::newRow("empty list") << Marks{} << QStringList{} << QStringList{} << QStringList{};
}

void TestEvaluation::ranking()
{
    QFETCH(Marks, marks);
    QFETCH(QStringList, unmarked);
    QFETCH(QStringList, cards);
    QFETCH(QStringList, order);
    LmMainController::getInstance()->setScenarioType(1);
    const int logged = lmUsageLogCount(101140004);
    const QMap<QString, QList<qint64>> keys = mark(marks, true, m_base);
    for (const QString& id : unmarked)
        for (qint64 key : keys.value(id))
            QVERIFY(LmBehaviorDataManager::instance()->removeGoodImage(key));
    LmBehaviorDataManager::instance()->setUserName("a", "Ann");

    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QCOMPARE(lmUsageLogCount(101140004), logged + 1);
    QCOMPARE(panel->size(), QSize(778, 688));
    QCOMPARE(panel->goodOrder(), order);
    QVERIFY(panel->comeOnOrder().isEmpty());
    QStringList shownIds;
    const QJsonArray share = panel->shareArray(1);
    QCOMPARE(share.size(), cards.size());
    for (int i = 0; i < panel->cards(1).size(); ++i) {
        LmUserEvaluationWgt* card = panel->cards(1).at(i);
        shownIds.append(card->userId());
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("lblRank"))->text(), QString::number(i + 1));
        const QList<qint64> ids = keys.value(card->userId());
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("lblCount"))->text(), QString::number(ids.size()));
        QCOMPARE(card->type(), 1);
        const QJsonObject entry = share.at(i).toObject();
        QCOMPARE(entry.value("rowIndex").toInt(), i + 1);
        QCOMPARE(entry.value("userId").toString(), card->userId());
        QCOMPARE(entry.value("evaluateNum").toInt(), ids.size());
        QCOMPARE(entry.value("userShowImg").toString(), QString::number(ids.first()));
        QCOMPARE(entry.value("userName").toString(), card->userId() == "a" ? QStringLiteral("Ann") : QString());
        const QJsonArray infos = entry.value("userEvaluateInfo").toArray();
        QCOMPARE(infos.size(), ids.size());
        for (int k = 0; k < ids.size(); ++k)
            QCOMPARE(infos.at(k).toObject().value("imgUrl").toString(), QString::number(ids.at(k)));
    }
    QCOMPARE(shownIds, cards);
    if (!cards.isEmpty())
        QVERIFY(panel->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/evaluation_list.png")));
}

void TestEvaluation::tabs()
{
    mark({{"g", 1}}, true, m_base);
    mark({{"k", 2}}, false, m_base + 100);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    auto* goodTab = panel->findChild<QPushButton*>(QStringLiteral("btnGoodTab"));
    auto* comeOnTab = panel->findChild<QPushButton*>(QStringLiteral("btnComeOnTab"));
    QCOMPARE(goodTab->text(), QStringLiteral("真棒"));
    QCOMPARE(comeOnTab->text(), QStringLiteral("继续努力"));
    QVERIFY(goodTab->isChecked());
    QVERIFY(panel->listArea(1)->isVisible());
    QVERIFY(!panel->listArea(2)->isVisible());
    QTest::mouseClick(comeOnTab, Qt::LeftButton);
    QVERIFY(comeOnTab->isChecked());
    QVERIFY(!goodTab->isChecked());
    QVERIFY(!panel->listArea(1)->isVisible());
    QVERIFY(panel->listArea(2)->isVisible());
    QCOMPARE(panel->cards(2).size(), 1);
    QVERIFY(panel->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/evaluation_comeon.png")));
    QTest::mouseClick(goodTab, Qt::LeftButton);
    QVERIFY(goodTab->isChecked());
    QVERIFY(panel->listArea(1)->isVisible());
}

void TestEvaluation::details()
{
    mark({{"a", 5}, {"b", 3}}, true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    LmEvaluationListTitle* title = panel->title();
    QVERIFY(!title->backButton()->isEnabled());
    QVERIFY(!title->backArrow()->isVisible());

    // The teacher presses a student's picture.
    auto pressPicture = [&](int index) {
        QWidget* pic = panel->cards(1).at(index)->findChild<QWidget*>(QStringLiteral("picture"));
        QTest::mousePress(pic, Qt::LeftButton);
        QTest::mouseRelease(pic, Qt::LeftButton);
    };
    pressPicture(0);
    QVERIFY(panel->isShowingDetails());
    QCOMPARE(panel->detailsTileCount(), 5);
    QVERIFY(title->backButton()->isEnabled());
    QVERIFY(title->backArrow()->isVisible());
    QVERIFY(panel->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/evaluation_details.png")));
    // A second details view replaces the tiles of the first.
    panel->showDetails("b", 1);
    QCOMPARE(panel->detailsTileCount(), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(panel->findChildren<LmDetailsPixmapItem*>().size(), 3);
    for (LmDetailsPixmapItem* tile : panel->findChildren<LmDetailsPixmapItem*>())
        QCOMPARE(tile->findChild<QLabel*>()->text(), QStringLiteral("真棒"));
    // Back removes them.
    QTest::mouseClick(title->backButton(), Qt::LeftButton);
    QVERIFY(!panel->isShowingDetails());
    QVERIFY(panel->listArea(1)->isVisible());
    QCOMPARE(panel->detailsTileCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel->findChildren<LmDetailsPixmapItem*>().isEmpty());
    QVERIFY(!title->backButton()->isEnabled());
    QVERIFY(!title->backArrow()->isVisible());
    // A student nobody marked shows an empty details view.
    panel->showDetails("nobody", 2);
    QCOMPARE(panel->detailsTileCount(), 0);
}

void TestEvaluation::dragScroll_data()
{
    QTest::addColumn<QList<int>>("moves"); // global y of each move with the left button
    QTest::addColumn<int>("scrolled");
    QTest::newRow("9 pixels does not scroll") << QList<int>{500, 491} << 0;
    QTest::newRow("10 pixels scrolls") << QList<int>{500, 490} << 10;
    QTest::newRow("after the first, every move scrolls") << QList<int>{500, 490, 489, 487} << 13;
    QTest::newRow("small moves never start it") << QList<int>{500, 495, 492, 496} << 0;
}

void TestEvaluation::dragScroll()
{
    QFETCH(QList<int>, moves);
    mark(students("s", 12), true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QScrollArea* area = panel->listArea(1);
    QVERIFY(area->verticalScrollBar()->maximum() > 100);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    for (int y : moves)
        moveWithLeft(area->viewport(), y);
    release(area->viewport());
    QFETCH(int, scrolled);
    QCOMPARE(area->verticalScrollBar()->value(), scrolled);
    // A new drag starts afresh: its first 9 pixels do not scroll.
    const int before = area->verticalScrollBar()->value();
    moveWithLeft(area, 300);
    moveWithLeft(area, 292);
    QCOMPARE(area->verticalScrollBar()->value(), before);
    release(area);
}

void TestEvaluation::titleDrag()
{
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    panel->move(50, 60);
    LmEvaluationListTitle* title = panel->title();
    auto send = [title](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, title->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(title, &event);
    };
    send(QEvent::MouseButtonPress, {300, 30}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, {340, 70}, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {340, 70}, Qt::RightButton, Qt::NoButton);
    QCOMPARE(panel->pos(), QPoint(50, 60));
    send(QEvent::MouseButtonPress, {300, 30}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {340, 70}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {340, 70}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(panel->pos(), QPoint(90, 100));
}

void TestEvaluation::cardName()
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    const QString longName = QString(40, QLatin1Char('W'));
    store->setUserName("long", longName);
    store->setUserName("empty", "Someone");
    mark({{"long", 1}, {"empty", 1}}, true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    LmUserEvaluationWgt* card = panel->cards(1).at(0);
    QCOMPARE(card->userId(), QStringLiteral("empty"));
    card = panel->cards(1).at(1);
    QCOMPARE(card->userId(), QStringLiteral("long"));
    auto* label = card->findChild<QLabel*>(QStringLiteral("lblName"));
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->text().size() < longName.size());

    // Editing: the field takes the name, at most eleven characters.
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
    auto* edit = card->findChild<QLineEdit*>(QStringLiteral("editName"));
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->placeholderText(), QStringLiteral("这是谁?"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnop"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghijk"));
    // Cancel changes nothing.
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    QVERIFY(!edit->isVisible());
    QCOMPARE(store->userName("long"), longName);

    // An empty name is stored as such.
    LmUserEvaluationWgt* other = panel->cards(1).at(0);
    QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
    other->findChild<QLineEdit*>(QStringLiteral("editName"))->clear();
    QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("btnConfirm")), Qt::LeftButton);
    QCOMPARE(store->userName("empty"), QString());
    QCOMPARE(other->findChild<QLabel*>(QStringLiteral("lblName"))->text(), QString());
    QVERIFY(other->findChild<QLabel*>(QStringLiteral("lblName"))->isVisible());
}

void TestEvaluation::cardRenamedElsewhere()
{
    mark({{"s1", 2}}, true, m_base);
    mark({{"s1", 1}, {"s2", 1}}, false, m_base + 100);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    LmUserEvaluationWgt* good = panel->cards(1).at(0);
    LmUserEvaluationWgt* comeOn = panel->cards(2).at(0);
    LmUserEvaluationWgt* stranger = panel->cards(2).at(1);
    QCOMPARE(comeOn->userId(), QStringLiteral("s1"));
    QTest::mouseClick(good->findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
    auto* edit = good->findChild<QLineEdit*>(QStringLiteral("editName"));
    edit->clear();
    edit->insert(QStringLiteral("李雷")); // as an input method commits it
    QTest::mouseClick(good->findChild<QPushButton*>(QStringLiteral("btnConfirm")), Qt::LeftButton);
    QCOMPARE(good->findChild<QLabel*>(QStringLiteral("lblName"))->text(), QStringLiteral("李雷"));
    // The other list's card follows once the queued signal arrives.
    QCOMPARE(comeOn->name(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(comeOn->name(), QStringLiteral("李雷"));
    QCOMPARE(comeOn->findChild<QLabel*>(QStringLiteral("lblName"))->text(), QStringLiteral("李雷"));
    QCOMPARE(comeOn->findChild<QLineEdit*>(QStringLiteral("editName"))->text(), QStringLiteral("李雷"));
    QCOMPARE(stranger->name(), QString());
}

void TestEvaluation::cardComeOnType()
{
    mark({{"s1", 1}}, true, m_base);
    mark({{"s1", 2}}, false, m_base + 100);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("btnComeOnTab")), Qt::LeftButton);
    LmUserEvaluationWgt* card = panel->cards(2).at(0);
    QSignalSpy asked(card, &LmUserEvaluationWgt::sigViewDetails);
    QTest::mousePress(card->findChild<QWidget*>(QStringLiteral("picture")), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("s1"));
    QCOMPARE(asked.at(0).at(1).toInt(), 2);
    QCOMPARE(panel->detailsTileCount(), 2);
    for (LmDetailsPixmapItem* tile : panel->findChildren<LmDetailsPixmapItem*>())
        QCOMPARE(tile->findChild<QLabel*>()->text(), QStringLiteral("继续努力"));
}

void TestEvaluation::pdfPages_data()
{
    QTest::addColumn<int>("good");
    QTest::addColumn<int>("comeOn");
    QTest::addColumn<int>("pages");
    QTest::newRow("8 and 3") << 8 << 3 << 2;
    QTest::newRow("7") << 7 << 0 << 1;
    QTest::newRow("none") << 0 << 0 << 1;
}

void TestEvaluation::pdfPages()
{
    QFETCH(int, good);
    QFETCH(int, comeOn);
    mark(students("g", good), true, m_base);
    mark(students("c", comeOn), false, m_base + 500);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    const QString path = m_files.filePath(QStringLiteral("pages_%1_%2.pdf").arg(good).arg(comeOn));
    QVERIFY(panel->exportPdf(path));
    QVERIFY(panel->isSaved());
    QFETCH(int, pages);
    QCOMPARE(pageCount(path), pages);
    QVERIFY(panel->toast()->isVisible());
    QCOMPARE(panel->toast()->text(), QStringLiteral("保存成功"));
}

void TestEvaluation::pdfSuffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "report" << "report.pdf";
    QTest::newRow("pdf") << "report.pdf" << "report.pdf";
    QTest::newRow("other suffix kept") << "report.txt" << "report.txt";
}

void TestEvaluation::pdfSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir dir;
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    m_save.answer = dir.filePath(chosen);
    // The teacher presses save in the title bar.
    QTest::mouseClick(titleButton(*panel, "btnSave"), Qt::LeftButton);
    QCOMPARE(m_save.asked, 1);
    QVERIFY(QFileInfo::exists(dir.filePath(written)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    QCOMPARE(pageCount(dir.filePath(written)), 1);
}

void TestEvaluation::pdfNames()
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    store->setUserName("five", "abcde");
    store->setUserName("four", "wxyz");
    store->setUserName("han", "Zhang");
    mark({{"five", 3}, {"four", 2}}, true, m_base);
    mark({{"han", 1}}, false, m_base + 100);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    const QString path = m_files.filePath(QStringLiteral("names.pdf"));
    QVERIFY(panel->exportPdf(path));
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("abcd...")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("abcde")));
    QVERIFY(text.contains(QStringLiteral("wxyz")));
    QVERIFY(text.contains(QStringLiteral("Zhan...")));
    QVERIFY(!text.contains(QStringLiteral("Zhang")));
}

void TestEvaluation::pdfFirstPageFitsSevenRows()
{
    // Seven students whose pictures fill their frames exactly, in a colour
    // nothing else of the report uses.
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    for (int i = 0; i < 9; ++i) {
        QImage red(330, 440, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        store->addGoodImage(m_base + i, AiImageInfo{red, "snap", QStringLiteral("r%1").arg(i), QString()});
    }
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    const QString path = m_files.filePath(QStringLiteral("rows.pdf"));
    QVERIFY(panel->exportPdf(path));
    QCOMPARE(pageCount(path), 2);
    const QString prefix = QStringLiteral(LM_TEST_BUILD_DIR "/evaluation_report");
    QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "60", "-png", path, prefix});
    for (int page : {1, 2}) {
        const QImage image(prefix + QStringLiteral("-%1.png").arg(page));
        QVERIFY2(!image.isNull(), "pdftoppm wrote no picture");
        // Down the middle of the good pictures (30 pt margin, then x 10 + 160 +
        // 165 at 300 dpi), count the red pixels: at 60 dpi a whole picture is
        // 88 high, so a picture cut off at the page's end shows as missing red.
        const int x = (125 + 335) * 60 / 300;
        int red = 0;
        int lastRed = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90) {
                ++red;
                lastRed = y;
            }
        }
        const int rows = page == 1 ? 7 : 2;
        QVERIFY2(red >= rows * 88 - 4, qPrintable(QStringLiteral("page %1: %2 red").arg(page).arg(red)));
        // The last picture ends inside the printable area: A4 is 3508 device
        // pixels high, less the bottom margin of 125.
        QVERIFY2(lastRed * 300 / 60 <= 3508 - 125 + 5, qPrintable(QStringLiteral("page %1: last red row %2").arg(page).arg(lastRed)));
    }
}

void TestEvaluation::pdfUnwritable()
{
    mark({{"s", 1}}, true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    const QString path = m_files.filePath(QStringLiteral("missing-folder/report.pdf"));
    QVERIFY(!panel->exportPdf(path));
    QVERIFY(!panel->isSaved());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(panel->toast()->isVisible());
    QCOMPARE(panel->toast()->text(), QStringLiteral("保存失败，请换一个位置"));
    // An existing report of that name is not spoilt by a failed export.
    QFile keep(m_files.filePath(QStringLiteral("keep.pdf")));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("earlier report");
    keep.close();
    QVERIFY(QFile::setPermissions(m_files.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool written = panel->exportPdf(keep.fileName());
    QFile::setPermissions(m_files.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (QFileInfo(m_files.path()).isWritable() && written)
        QSKIP("the folder stays writable for this user");
    QVERIFY(!written);
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("earlier report"));
}

void TestEvaluation::closeFlow_data()
{
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<QString>("answer");  // button of the question, empty: no question expected
    QTest::addColumn<QString>("fileName"); // from the file dialog; "-" unwritable
    QTest::addColumn<bool>("closes");
    QTest::newRow("saved closes at once") << true << "" << "" << true;
    QTest::newRow("close without saving") << false << "btnCancel" << "" << true;
    QTest::newRow("save, then closes") << false << "btnSave" << "ok.pdf" << true;
    QTest::newRow("save, dialog cancelled, stays") << false << "btnSave" << "" << false;
    QTest::newRow("save fails, stays") << false << "btnSave" << "-" << false;
    QTest::newRow("cross, stays") << false << "btnClose" << "" << false;
}

void TestEvaluation::closeFlow()
{
    QFETCH(bool, savedBefore);
    QFETCH(QString, answer);
    QFETCH(QString, fileName);
    mark({{"s", 2}}, true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    if (savedBefore)
        QVERIFY(panel->exportPdf(m_files.filePath(QStringLiteral("before.pdf"))));
    QSignalSpy closing(panel.get(), &LmEvaluationWgt::sigClose);
    QTest::mouseClick(titleButton(*panel, "btnClose"), Qt::LeftButton);
    auto* prompt = panel->findChild<LmSaveRecordWgt*>();
    QCOMPARE(prompt != nullptr, !answer.isEmpty());
    if (prompt) {
        QVERIFY(prompt->isVisible());
        if (fileName == QLatin1String("-"))
            m_save.answer = m_files.filePath(QStringLiteral("no-such-folder/x.pdf"));
        else if (!fileName.isEmpty())
            m_save.answer = m_files.filePath(fileName);
        QTest::mouseClick(prompt->findChild<QPushButton*>(answer), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel->findChild<LmSaveRecordWgt*>());
    }
    QFETCH(bool, closes);
    QCOMPARE(closing.count(), closes ? 1 : 0);
    if (fileName == QLatin1String("ok.pdf")) {
        QVERIFY(panel->isSaved());
        QCOMPARE(pageCount(m_save.answer), 1);
    }
    if (fileName == QLatin1String("-")) {
        QVERIFY(!panel->isSaved());
        QCOMPARE(panel->toast()->text(), QStringLiteral("保存失败，请换一个位置"));
    }
}

void TestEvaluation::shareEmpty()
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
    QVERIFY(panel->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/evaluation_share.png")));
    // Closing the overlay hides it; the next share shows it again.
    QTest::mouseClick(overlay->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    QVERIFY(!overlay->isVisible());
    QTest::mouseClick(titleButton(*panel, "btnShare"), Qt::LeftButton);
    QCOMPARE(panel->shareOverlay(), overlay);
    QVERIFY(overlay->isVisible());
    QVERIFY(overlay->findChild<QWidget*>(QStringLiteral("loadingPanel"))->isVisible());
    QTRY_COMPARE(m_gateway->requestCount(kEvaluation), 2);
}

void TestEvaluation::shareAllUploaded()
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

void TestEvaluation::sharePartialUploadRetry()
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
    QVERIFY(panel->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/evaluation_share_retry.png")));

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

void TestEvaluation::shareLinkFails()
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

void TestEvaluation::shareUploadFails()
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

QTEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
