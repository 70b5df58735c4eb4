// The question bank plug-in on a small board: questions land centred, each
// further one 30 lower and to the right, and an opening starts again at the
// centre; the tool per scenario; the sign-in result that reopens the
// question bank; one core per page; pastes. The page's question payload
// (pictures per key in order, the data after a comma, broken pictures) and
// the addresses handed to the system's browser (http and https only, the
// sign-in token only for https addresses of the cloud's own host).

#include "LmQuestionBankCore.h"
#include "LmQuestionBankImpl.h"
#include "LmQuestionBankItem.h"
#include "LmQuestionBankWidget.h"

#include "LmDocFixture.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmNetworkCheck.h"
#include "LmBus.h"

#include <QBuffer>
#include <QDomDocument>
#include <QUndoStack>
#include <QtTest>

namespace {
// Draws a one-colour picture 1024 wide, encodes it as PNG in memory and returns it as base64 text.
// With dataAddress false the "data:" prefix is left out, and with it the comma that the decoder
// has to cope with.
QString pictureText(int height, bool dataAddress = true)
{
    QImage picture(1024, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    return dataAddress ? QStringLiteral("data:image/png;base64,") + base64 : base64;
}

// Three non-null pictures of 300, 200 and 100, the shape of question that insertQuestionItem
// accepts in these tests.
QVector<QImage> question()
{
    QVector<QImage> pictures;
    for (int h : {300, 200, 100}) {
        QImage p(1024, h, QImage::Format_RGB32);
        p.fill(Qt::gray);
        pictures << p;
    }
    return pictures;
}

// Ascending order lists the items from the bottom of the stack to the top. For siblings of equal
// z-value that is the order of insertion, so at(0) is the oldest question and last() the newest,
// which positions() relies on.
QList<LmQuestionBankItem*> questionsOf(QGraphicsScene* scene)
{
    QList<LmQuestionBankItem*> list;
    for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
        if (item->type() == LmQuestionBankItem::Type)
            list << static_cast<LmQuestionBankItem*>(item);
    return list;
}
} // namespace

class tst_QuestionPlugin : public QObject
{
    Q_OBJECT
private:
    // Created without a parent, so the test deletes it itself in cleanupTestCase.
    LmQuestionBankImpl* m_impl = nullptr;
    LmGraphicsView* m_view = nullptr;

private slots:
    void initTestCase()
    {
        // The board comes first because in this scenario initInterface answers false and builds no
        // tools until the window exists.
        m_view = LmDocFixture::board(nullptr, LmScenarioClassing);
        m_impl = new LmQuestionBankImpl(nullptr);
        LmMainController::getInstance()->addCoreInterface(m_impl);
        QVERIFY(m_impl->initInterface());
    }

    void cleanupTestCase()
    {
        // The controller was given this plug-in's address, so the board is taken down while the
        // plug-in still exists, and the plug-in is deleted afterwards.
        LmDocFixture::tearDown();
        delete m_impl;
    }

    void tool()
    {
        QVERIFY(m_impl->questionButton());
        QCOMPARE(m_impl->questionButton()->property("type").toInt(), 28);
        QVERIFY(m_impl->resourceButton());
        QCOMPARE(m_impl->resourceButton()->property("type").toInt(), 29);
        // A repeated call has to answer true as well, even though the buttons are already there.
        QVERIFY(m_impl->initInterface());
    }

    // The first question of an opening is centred on the page; the next 30
    // further; the offset starts again at each opening.
    void positions()
    {
        LmDocFixture::newDocument(1);
        // The count is taken after the new document is made, so the later comparison sees just the
        // two insertions, one undo step each.
        const int steps = m_view->undoStack()->count();
        m_impl->insertQuestionItem(question());
        m_impl->insertQuestionItem(question());
        QList<LmQuestionBankItem*> items = questionsOf(m_view->lmScene());
        QCOMPARE(items.size(), 2);
        // The page's centre is the scene's origin. Both questions have the same size, so the
        // difference of their positions equals the difference of their centres.
        QCOMPARE(items.at(0)->sceneBoundingRect().center(), QPointF(0, 0));
        QCOMPARE(items.at(1)->pos() - items.at(0)->pos(), QPointF(30, 30));
        QCOMPARE(m_view->undoStack()->count(), steps + 2);
        // Setting an invalid QVariant removes the dynamic property. Without a cloud address the
        // slot ends in the toast checked below; with the address set again, the opening puts the
        // offset back to 0.
        qApp->setProperty(LmBus::AppProperty::Domain, QVariant());
        m_impl->slotShowQuestionUI();
        QCOMPARE(LmMainController::getInstance()->lastToastText(), QStringLiteral("No cloud service address is set up"));
        qApp->setProperty(LmBus::AppProperty::Domain, QStringLiteral("https://cloud.example.org"));
        m_impl->slotShowQuestionUI();
        QCOMPARE(m_impl->insertOffset(), 0);
        // With the offset at 0 this question would land on (0, 0), where the first one still
        // stands.
        m_impl->insertQuestionItem(question());
        // The plug-in's own offset starts again, and as the first question
        // still stands at the centre the board's cascade sets this one aside.
        const QPointF last = questionsOf(m_view->lmScene()).last()->sceneBoundingRect().center();
        QVERIFY(last != items.at(0)->sceneBoundingRect().center());
        QVERIFY(last != items.at(1)->sceneBoundingRect().center());
        // Equal x and y show that the question was moved by the same amount both ways; the size of
        // that step is left open here.
        QCOMPARE(last.x(), last.y()); // down the diagonal
        // A payload that is no question inserts nothing.
        m_impl->insertQuestionItem({QImage(), QImage(), QImage()});
        QCOMPARE(questionsOf(m_view->lmScene()).size(), 3);
    }

    // Without a cloud address the resource library says so too.
    void resourceWithoutCloud()
    {
        qApp->setProperty(LmBus::AppProperty::Domain, QVariant());
        // A neutral text replaces the last toast. Without it the same message left over from an
        // earlier test could satisfy the check.
        LmMainController::getInstance()->showToast(QStringLiteral("-"), 10);
        m_impl->slotShowResUI();
        QCOMPARE(LmMainController::getInstance()->lastToastText(), QStringLiteral("No cloud service address is set up"));
        QVERIFY(!m_impl->lastResourceDialog());
    }

    // Without a token both windows ask the controller for the cloud sign-in
    // once; a sign-in that gives no token ends with a toast naming the
    // window, a cancelled one with nothing. Offline, neither asks: the
    // network is checked first. (The network is the test's, not the
    // machine's.)
    void signInAsked_data()
    {
        // The column "question" picks the window, "answer" is what the sign-in callback returns
        // and "asked" is how often it must be called. In the cancelled row the toast stays "-",
        // the text set before the slot runs, which means that no message was shown.
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("toast");
        QTest::newRow("question bank, no token")
            << true << true << 0 << 1 << "Sign in with a cloud account to use the question bank";
        QTest::newRow("resource library, no token")
            << false << true << 0 << 1 << "Sign in with a cloud account to use the resource library";
        QTest::newRow("cancelled") << true << true << 2 << 1 << "-";
        QTest::newRow("question bank, offline")
            << true << false << 0 << 0 << "The network is abnormal. Check the network connection";
        QTest::newRow("resource library, offline")
            << false << false << 0 << 0 << "The network is abnormal. Check the network connection";
    }

    void signInAsked()
    {
        QFETCH(bool, question);
        QFETCH(bool, online);
        QFETCH(int, answer);
        QFETCH(int, asked);
        QFETCH(QString, toast);
        LmMainController* c = LmMainController::getInstance();
        // An address has to be set, or the slots would stop at the missing cloud address before
        // they reach the network check and the sign-in.
        qApp->setProperty(LmBus::AppProperty::Domain, QStringLiteral("http://127.0.0.1:9"));
        qApp->setProperty(LmBus::AppProperty::Token, QVariant());
        int timesAsked = 0;
        // The callback holds a reference to the local timesAsked, so it must be taken out of the
        // controller before this function returns.
        c->setLoginAsker([&timesAsked, answer] {
            ++timesAsked;
            return answer;
        });
        lmSetNetworkCheck([online] { return online; });
        c->showToast(QStringLiteral("-"), 10);
        if (question)
            m_impl->slotShowQuestionUI();
        else
            m_impl->slotShowResUI();
        // The callback, the network check and the address are reset before the comparisons,
        // because a failing QCOMPARE returns from the function at once and would leave them in
        // place for the next row.
        c->setLoginAsker({});
        lmSetNetworkCheck({});
        qApp->setProperty(LmBus::AppProperty::Domain, QVariant());
        QCOMPARE(timesAsked, asked);
        QCOMPARE(c->lastToastText(), toast);
        QVERIFY(!m_impl->lastResourceDialog());
    }

    // Only a login result for the question bank reopens it.
    void loginEvents_data()
    {
        // The first row matches in topic, title and sender; each of the others changes exactly one
        // of the three, so each condition is tested by itself.
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("reopens");
        QTest::newRow("ours") << "org/vantrel/LmBoard/login" << "result" << "LmQuestionPlugin" << true;
        QTest::newRow("other sender") << "org/vantrel/LmBoard/login" << "result" << "LmWebSketchpadPlugin" << false;
        QTest::newRow("other title") << "org/vantrel/LmBoard/login" << "cancel" << "LmQuestionPlugin" << false;
        QTest::newRow("other topic") << "org/vantrel/other" << "result" << "LmQuestionPlugin" << false;
    }

    void loginEvents()
    {
        QFETCH(QString, topic);
        QFETCH(QString, title);
        QFETCH(QString, sender);
        QFETCH(bool, reopens);
        // With no cloud address, reopening the question bank shows itself as a toast, and no
        // window is needed to detect it.
        qApp->setProperty(LmBus::AppProperty::Domain, QVariant());
        LmMainController::getInstance()->showToast(QStringLiteral("-"), 10);
        ctkDictionary properties;
        properties.insert(QStringLiteral("title"), title);
        properties.insert(QStringLiteral("sender"), sender);
        m_impl->handleEvent(ctkEvent(topic, properties));
        // Delivers calls queued for the plug-in now, so that a reopening that was posted rather
        // than run directly has happened before the toast is read.
        QCoreApplication::sendPostedEvents(m_impl);
        // The comparison gives a bool that must equal reopens: the row "ours" needs the message,
        // the other rows need it to be absent.
        QCOMPARE(LmMainController::getInstance()->lastToastText() == QStringLiteral("No cloud service address is set up"),
                 reopens);
    }

    void coresAndPaste()
    {
        LmGraphicsScene scene;
        m_impl->addScene(&scene);
        // This pointer is later compared but not dereferenced, since adding the same scene again
        // gives it another core.
        LmQuestionBankCore* first = m_impl->coreOf(&scene);
        m_impl->addScene(&scene);
        QVERIFY(m_impl->coreOf(&scene) != first);
        auto* item = new LmQuestionBankItem;
        item->setQuestionImages(question());
        // From here the scene owns the item and deletes it when it goes out of scope at the end of
        // the test.
        scene.addItem(item);
        QDomDocument doc;
        QDomElement list = doc.createElement("list");
        doc.appendChild(list);
        // The item writes itself as a child of list, and that child is the element which pasteItem
        // then reads.
        item->exportPasteItemXml(&doc, &list, QString());
        QDomElement element = list.firstChildElement();
        QList<QGraphicsItem*> items;
        m_impl->coreOf(&scene)->pasteItem(doc, element, items);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->type(), int(LmQuestionBankItem::Type));
        // A paste is a new question and needs its own identity, unlike an item read back from a
        // lesson, which keeps the one it had.
        QVERIFY(static_cast<LmQuestionBankItem*>(items.first())->uuid() != item->uuid());
        // The pasted item is deleted by the test, while the scene and its core still exist. A
        // QGraphicsItem that is in a scene takes itself out when it is destroyed.
        delete items.first();
        m_impl->removeScene(&scene);
        QVERIFY(!m_impl->coreOf(&scene));
    }

    void payload_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<int>>("heights");
        // The pictures differ in height, so the list of heights tells which picture came out at
        // which place.
        const QString a = pictureText(300), b = pictureText(200), c = pictureText(100);
        // The text names the keys in the order c, a, b, with the 300 high picture under a. The
        // result is 300, 200, 100, so the keys decide the order and not their place in the text.
        QTest::newRow("three keys, sorted by name")
            << QStringLiteral(R"([{"c":"%3","a":"%1","b":"%2"}])").arg(a, b, c) << QList<int>{300, 200, 100};
        QTest::newRow("no comma") << QStringLiteral(R"([{"a":"%1","b":"%2","c":"%3"}])")
                                         .arg(pictureText(300, false), b, c)
                                  << QList<int>{300, 200, 100};
        // Keys are sorted within each object and the objects follow in array order: a, b, c of the
        // first, then a, b, c of the second.
        QTest::newRow("six pictures") << QStringLiteral(R"([{"a":"%1","b":"%2","c":"%3"},{"a":"%1","b":"%2","c":"%3"}])")
                                             .arg(a, b, c)
                                      << QList<int>{300, 200, 100, 300, 200, 100};
        // A picture that can't be decoded keeps its place as a null image, whose height is 0, so
        // the pictures after it do not move up.
        QTest::newRow("broken picture") << QStringLiteral(R"([{"a":"data:x,@@@","b":"%1","c":"%2"}])").arg(b, c)
                                        << QList<int>{0, 200, 100};
        // The outermost value must be an array. An object, like text that is no JSON, gives an
        // empty list.
        QTest::newRow("no array") << QStringLiteral(R"({"a":"%1"})").arg(a) << QList<int>();
        QTest::newRow("not json") << QStringLiteral("x") << QList<int>();
    }

    void payload()
    {
        QFETCH(QString, json);
        QFETCH(QList<int>, heights);
        QList<int> got;
        // decodeQuestion is called on the class, so decoding is tested without building the
        // window.
        for (const QImage& picture : LmQuestionBankWidget::decodeQuestion(json))
            got << picture.height();
        QCOMPARE(got, heights);
    }

    void browserAddress_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no token") << "" << "https://cloud.example.org/a" << "https://cloud.example.org/a";
        // The token is appended as "key" when the address is https and its host is that of the
        // cloud address set in browserAddress().
        QTest::newRow("token, cloud") << "T1" << "https://cloud.example.org/a" << "https://cloud.example.org/a?key=T1";
        QTest::newRow("token, query") << "T1" << "https://cloud.example.org/a?x=1"
                                      << "https://cloud.example.org/a?x=1?key=T1";
        // In this row and the next the token is held back, but the address itself is still opened
        // unchanged.
        QTest::newRow("token, other host") << "T1" << "https://other.example.org/a" << "https://other.example.org/a";
        QTest::newRow("token, plain http") << "T1" << "http://cloud.example.org/a" << "http://cloud.example.org/a";
        // An empty result means that nothing is to be opened; a token makes no difference to a
        // scheme that is refused.
        QTest::newRow("local file") << "T1" << "file:///etc/passwd" << "";
        QTest::newRow("script") << "" << "javascript:alert(1)" << "";
    }

    void browserAddress()
    {
        QFETCH(QString, token);
        QFETCH(QString, url);
        QFETCH(QString, opened);
        // Both properties must be set before the call, because browserAddress receives just the
        // url and takes the cloud's host and the token from the application. An empty token counts
        // as none.
        qApp->setProperty(LmBus::AppProperty::Domain, QStringLiteral("https://cloud.example.org"));
        qApp->setProperty(LmBus::AppProperty::Token, token);
        QCOMPARE(LmQuestionBankWidget::browserAddress(url), opened);
        qApp->setProperty(LmBus::AppProperty::Token, QVariant());
    }
};

QTEST_MAIN(tst_QuestionPlugin)
#include "tst_questionplugin.moc"
