// The web sketchpad plug-in without the browser: its button in both
// windows, the checks before the list opens (network, cloud address,
// sign-in) and the login event, the insertion of a picked sketchpad, the
// item on its page (written and read, removed and undone, turned and
// undone, pasted), its card (picture file, bounded retries, preview
// address) and the page protocol's rules.

#include "LmFakeHttpServer.h"
#include "LmGraphicsWebSketchpadItem.h"
#include "LmTestUsageLog.h"
#include "LmWebSketchpad.h"
#include "LmWebSketchpadCore.h"
#include "LmWebSketchpadImpl.h"
#include "LmNetworkCheck.h"
#include "LmWebSketchpadItemWidget.h"

#include "LmBus.h"
#include "LmItemKinds.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmToolAction.h"
#include "ctkDictionary.h"
#include "ctkEvent.h"

#include <QBuffer>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>


namespace {
// The folder is made on each call because saving an image does not create missing folders. Names
// are fixed by the callers, so a later run overwrites the pictures of the one before.
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Encodes a small real PNG in memory, so the fake server can answer with something the card can
// decode, without a picture file beside the test.
QByteArray pngBytes()
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(QColor(90, 160, 220));
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(4, 26, 36, 4);
    // The painter has to let go of the image before it is encoded below.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Collects the sketchpads in the order items() gives them, topmost first. The type() test is what
// makes the static_cast valid, since a page may hold items of other kinds.
QList<LmGraphicsWebSketchpadItem*> sketchpadsOn(QGraphicsScene* page)
{
    QList<LmGraphicsWebSketchpadItem*> list;
    for (QGraphicsItem* item : page->items())
        if (item->type() == LmGraphicsWebSketchpadItem::Type)
            list << static_cast<LmGraphicsWebSketchpadItem*>(item);
    return list;
}
} // namespace

// Drives one plug-in and one controller through the whole run, and the tests depend on their
// order. insertion leaves a sketchpad on the page, and dragMoves, pageRoundTrip, removeAndUndo and
// transformUndo each take it up again and must leave one behind for the next. Run alone, dragMoves
// finds no item and stops at its first check. The network and sign-in answers come from members
// that lambdas read at call time, while init() resets the counters before each test and each data
// row.
class tst_SketchpadPlugin : public QObject
{
    Q_OBJECT
private:
    // Not owned through this pointer: the controller is deleted by way of getInstance(), and
    // startScenario() then fetches it anew.
    LmMainController* c = nullptr;
    // Owned by the test, which deletes it after the controller.
    LmWebSketchpadImpl* m_impl = nullptr;
    LmFakeHttpServer m_server;
    int m_networkChecks = 0;
    bool m_online = true;
    int m_loginAsked = 0;
    // The answer the next sign-in request gets. init() does not reset it, so a test that cares
    // about it sets it first.
    int m_loginAnswer = 0;

    LmGraphicsView* view() const { return c->mainView(); }
    // Asked of the view on each call, so it follows the view's current scene. A test that needs
    // one particular page must keep its own pointer, as pageRoundTrip does.
    LmGraphicsScene* page() const { return view()->lmScene(); }

    // Builds a fresh controller and plug-in for one scenario. A failed QVERIFY in here leaves only
    // this helper, not the test that called it, and then no sign-in answer is installed.
    void startScenario(int scenario)
    {
        // The controller goes before the plug-in that was registered with it, the same order as in
        // cleanupTestCase().
        delete LmMainController::getInstance();
        delete m_impl;
        m_impl = nullptr;
        c = LmMainController::getInstance();
        // The lambda reads m_online when it is called, so a test switches the network on or off
        // just by setting the member. The counter shows how often the plug-in got as far as
        // asking.
        lmSetNetworkCheck([this] {
            ++m_networkChecks;
            return m_online;
        });
        c->setScenarioType(scenario);
        c->initUI();
        // Created without a parent, so nothing but this class deletes it.
        m_impl = new LmWebSketchpadImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
        c->addCoreInterface(m_impl);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->toolButton());
        c->setLoginAsker([this] {
            ++m_loginAsked;
            return m_loginAnswer;
        });
    }

    // The argument list a page sends to insert a sketchpad: id, title, "edit", picture address. It
    // has four entries, the number argumentsNeeded() gives for "netBoardInsert", and their order
    // matters.
    QVariantList arguments(const QString& id, const QString& picture) const
    {
        return {id, QStringLiteral("三角形的内角和"), QStringLiteral("edit"), m_server.urlText(picture)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        LmFakeHttpServer::Route picture;
        picture.body = pngBytes();
        picture.contentType = "image/png";
        m_server.setRoute("/pad.png", picture);
        // A body of plain text: the transfer can complete, but no picture can be decoded from it.
        // pictureRetriesAreBounded relies on that difference.
        m_server.setFile("/broken.png", "this is not a picture");
        startScenario(LmScenarioPrepare);
    }

    void cleanupTestCase()
    {
        // Cleared first because the installed lambda holds a pointer to this test object.
        lmSetNetworkCheck({});
        delete LmMainController::getInstance();
        delete m_impl;
    }

    // Qt Test calls this before each data row too, so rows can expect absolute counts such as 1 or
    // 2 whatever ran before them.
    void init()
    {
        m_networkChecks = 0;
        m_loginAsked = 0;
        m_online = true;
        qApp->setProperty(LmBus::AppProperty::Domain, QStringLiteral("http://127.0.0.1:9/"));
        // Setting an invalid QVariant removes the dynamic property, so each test starts without a
        // sign-in token.
        qApp->setProperty(LmBus::AppProperty::Token, QVariant());
    }

    void toolButton()
    {
        LmToolAction* button = m_impl->toolButton();
        // Read by name through the property system, where a missing property would give 0, so this
        // also shows that the property was set.
        QCOMPARE(button->property("type").toInt(), 37);
        QCOMPARE(button->text(), QStringLiteral("网络画板"));
        QCOMPARE(button->toolTip(), button->text());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!button->icon().isNull());
    }

    // What the button does before any list opens: the network first, then
    // the cloud address, then the sign-in, which is asked once and checked
    // once more at most.
    void checksBeforeTheList_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<int>("loginAnswer");
        QTest::addColumn<int>("loginAsked");
        QTest::addColumn<int>("networkChecks");
        QTest::addColumn<QString>("toast");
        // The network check comes first and ends the attempt: one check, no sign-in request, even
        // though a cloud address is set.
        QTest::newRow("offline") << false << "http://127.0.0.1:9" << 0 << 0 << 1 << "网络异常，请检查网络连接";
        QTest::newRow("no cloud address") << true << "" << 0 << 0 << 1 << "未设置云服务地址";
        // Answer 0 lets the attempt go on, so the network is checked a second time. The token is
        // still absent then, and the toast appears instead of a second sign-in request: one
        // request, two checks.
        QTest::newRow("sign-in gives no token") << true << "http://127.0.0.1:9" << 0 << 1 << 2
                                                << "请使用云账号登录后再使用网络画板";
        // Answer 2 ends the attempt silently: the network check is not repeated and no toast is
        // shown.
        QTest::newRow("sign-in refused") << true << "http://127.0.0.1:9" << 2 << 1 << 1 << "";
    }

    void checksBeforeTheList()
    {
        QFETCH(bool, online);
        QFETCH(QString, domain);
        QFETCH(int, loginAnswer);
        QFETCH(int, loginAsked);
        QFETCH(int, networkChecks);
        QFETCH(QString, toast);
        m_online = online;
        m_loginAnswer = loginAnswer;
        qApp->setProperty(LmBus::AppProperty::Domain, domain);
        // Empties the last toast first. Otherwise the "sign-in refused" row, which expects none,
        // would read the text left by the row before it.
        c->showToast(QString(), 1);
        m_impl->toolButton()->click();
        QCOMPARE(m_loginAsked, loginAsked);
        QCOMPARE(m_networkChecks, networkChecks);
        QCOMPARE(c->lastToastText(), toast);
        QVERIFY(!m_impl->lastDialog());
    }

    // Only a login result for this plug-in reopens the list (on the GUI
    // thread); the network check shows whether it was reached.
    void loginEvents_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("opened");
        const QString login = QLatin1String(LmBus::Topic::Login);
        QTest::newRow("for this plug-in") << login << "result" << "LmWebSketchpadPlugin" << 1;
        QTest::newRow("for the question bank") << login << "result" << "LmQuestionPlugin" << 0;
        QTest::newRow("another title") << login << "cancel" << "LmWebSketchpadPlugin" << 0;
        QTest::newRow("no sender") << login << "result" << "" << 0;
        QTest::newRow("another topic") << "org/vantrel/LmBoard/other" << "result" << "LmWebSketchpadPlugin" << 0;
    }

    void loginEvents()
    {
        QFETCH(QString, topic);
        QFETCH(QString, title);
        QFETCH(QString, sender);
        QFETCH(int, opened);
        QVERIFY(LmWebSketchpadImpl::pluginEventTopics().contains(QLatin1String(LmBus::Topic::Login)));
        // Offline on purpose: a reopening that gets through stops at the network check, so it is
        // counted as 1 and no list opens during the test.
        m_online = false;
        ctkDictionary properties;
        properties.insert(QLatin1String(LmBus::Key::Title), title);
        // For the "no sender" row the key is left out altogether, which is not the same as sending
        // it with an empty value.
        if (!sender.isEmpty())
            properties.insert(QLatin1String(LmBus::Key::Sender), sender);
        m_impl->handleEvent(ctkEvent(topic, properties));
        // The reopening is passed on to the GUI thread through the event loop. Without this call
        // the count could be read before it ran, and a wrongly accepted event would go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(m_networkChecks, opened);
    }

    // A picked sketchpad lands centred on the page origin, selected, as one
    // undo step; the usage log counts it; without a page nothing lands.
    void insertion()
    {
        // Both starting counts are taken so that only the growth is compared; the log and the undo
        // stack may already hold entries.
        const int logged = lmUsageLogCount(LmWebSketchpadImpl::kUsageCode);
        const int steps = view()->undoStack()->count();
        QVERIFY(m_impl->currentScene());
        m_impl->slotInsertSketchpad(arguments(QStringLiteral("pad-1"), QStringLiteral("/pad.png")));
        QCOMPARE(lmUsageLogCount(LmWebSketchpadImpl::kUsageCode), logged + 1);
        QCOMPARE(view()->undoStack()->count(), steps + 1);
        const QList<LmGraphicsWebSketchpadItem*> list = sketchpadsOn(page());
        QCOMPARE(list.size(), 1);
        LmGraphicsWebSketchpadItem* item = list.first();
        // Mapping the centre to the scene keeps the check independent of where the item's own
        // rectangle starts. With a 308 by 398 rectangle starting at 0,0 the item would stand at
        // -154,-199.
        QCOMPARE(item->mapToScene(item->boundingRect().center()), QPointF(0, 0));
        QCOMPARE(item->boundingRect().size(), QSizeF(308, 398));
        QVERIFY(item->isSelected());
        QCOMPARE(item->sketchpadId(), QStringLiteral("pad-1"));
        QCOMPARE(item->cardWidget()->titleLabel()->text(), QStringLiteral("三角形的内角和"));
        // The picture arrives later over HTTP, so the card is saved to a file only once it has it.
        QTRY_VERIFY_WITH_TIMEOUT(item->cardWidget()->hasPicture(), 10000);
        QVERIFY(item->cardWidget()->grab().save(pngPath("sketchpad_card.png")));
        view()->undoStack()->undo();
        QVERIFY(sketchpadsOn(page()).isEmpty());
        // The redo is also needed by the following tests, which work on this item.
        view()->undoStack()->redo();
        QCOMPARE(sketchpadsOn(page()).size(), 1);
    }

    // A drag on the card away from its buttons moves it: the press is the
    // card's, not the items' under it.
    void dragMoves()
    {
        // value(0) gives a null pointer for an empty list, where first() would not be allowed, so
        // a missing item ends in a failed check and not in a crash.
        LmGraphicsWebSketchpadItem* item = sketchpadsOn(page()).value(0);
        QVERIFY(item);
        const QPointF start = item->pos();
        QLabel* title = item->cardWidget()->titleLabel();
        QWidget* card = item->widget();
        QVERIFY(card && title);
        // The title's centre is taken through the card's coordinates to the item's and then to the
        // scene's, which gives a point on the card that lies on none of its buttons.
        const QPointF from = item->mapToScene(QPointF(title->mapTo(card, title->rect().center())));
        // Sends a hand-made mouse event straight to the item. Nobody fills in the positions in
        // that case, so the scene and item coordinates, now and at the press, are all set here.
        auto send = [item, from](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(at);
            event.setPos(item->mapFromScene(at));
            event.setButton(Qt::LeftButton);
            event.setButtons(buttons);
            event.setButtonDownScenePos(Qt::LeftButton, from);
            event.setButtonDownPos(Qt::LeftButton, item->mapFromScene(from));
            // Events start out accepted. Clearing the flag first makes the returned value tell
            // whether the item really took the event.
            event.setAccepted(false);
            item->scene()->sendEvent(item, &event);
            return event.isAccepted();
        };
        // An ignored press would pass to the items underneath and the drag would never begin, so
        // acceptance is checked for this event only.
        QVERIFY(send(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton));
        send(QEvent::GraphicsSceneMouseMove, from + QPointF(50, 30), Qt::LeftButton);
        send(QEvent::GraphicsSceneMouseRelease, from + QPointF(50, 30), Qt::NoButton);
        QCOMPARE(item->pos(), start + QPointF(50, 30));
        // One undo step.
        view()->undoStack()->undo();
        QCOMPARE(item->pos(), start);
        view()->undoStack()->redo();
        QCOMPARE(item->pos(), start + QPointF(50, 30));
    }

    // The page written and read again (as a lesson is saved and opened):
    // the four texts come back and the picture is asked for again.
    void pageRoundTrip()
    {
        LmGraphicsWebSketchpadItem* item = sketchpadsOn(page()).value(0);
        QVERIFY(item);
        // A place away from the origin, so that a page which lost the position, and left the item
        // at 0,0, cannot pass.
        item->setPos(40, -60);
        const QByteArray xml = page()->exportPageXml(QString());
        QVERIFY(xml.contains("<LmWebSketchpad"));
        QVERIFY(xml.contains("<LmWebSketchpadItem"));
        // Counted before the import, so that the picture request of the reopened item can be told
        // from those already made for the first one.
        const int requests = m_server.requestCount("/pad.png");
        LmGraphicsScene* reopened = view()->insertNewScene(-1);
        QString error;
        QVERIFY2(reopened->importPageXml(xml, QString(), &error), qPrintable(error));
        const QList<LmGraphicsWebSketchpadItem*> list = sketchpadsOn(reopened);
        QCOMPARE(list.size(), 1);
        LmGraphicsWebSketchpadItem* read = list.first();
        QCOMPARE(read->sketchpadId(), item->sketchpadId());
        QCOMPARE(read->title(), item->title());
        QCOMPARE(read->permissions(), item->permissions());
        QCOMPARE(read->url(), item->url());
        QCOMPARE(read->pos(), QPointF(40, -60));
        // Opening a page keeps an item's uuid, unlike pasting, which must give a new one.
        QCOMPARE(read->uuid(), item->uuid());
        QCOMPARE(read->cardWidget()->titleLabel()->text(), item->title());
        QTRY_VERIFY_WITH_TIMEOUT(m_server.requestCount("/pad.png") > requests, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(read->cardWidget()->hasPicture(), 10000);
    }

    // Removing through the delegate is one undo step; undoing it puts the
    // item back where it was.
    void removeAndUndo()
    {
        LmGraphicsWebSketchpadItem* item = sketchpadsOn(page()).value(0);
        QVERIFY(item);
        item->setPos(-120, 75);
        const int steps = view()->undoStack()->count();
        // The item leaves the page but must stay alive, since the undo step has to bring back this
        // very object. The test goes on using its pointer.
        item->delegate()->remove(true, false);
        QVERIFY(sketchpadsOn(page()).isEmpty());
        QCOMPARE(view()->undoStack()->count(), steps + 1);
        item->setPos(0, 0); // off the page, its position may drift
        view()->undoStack()->undo();
        QCOMPARE(sketchpadsOn(page()).value(0), item);
        QCOMPARE(item->pos(), QPointF(-120, 75));
        view()->undoStack()->redo();
        QVERIFY(sketchpadsOn(page()).isEmpty());
        // Leaves the item on the page for transformUndo, and one step waiting to be redone.
        view()->undoStack()->undo();
    }

    // A frame gesture that turns the item is one undo step of its transform;
    // one that never started pushes nothing.
    void transformUndo()
    {
        LmGraphicsWebSketchpadItem* item = sketchpadsOn(page()).value(0);
        QVERIFY(item);
        item->setTransform(QTransform());
        // The index is compared here, not the count. removeAndUndo ended on an undo, and a push
        // discards the step waiting to be redone: with 5 steps and index 4, one push gives index 5
        // but still 5 steps.
        const int steps = view()->undoStack()->index();
        // No beginGesture() came before this, so there is no starting transform to compare with
        // and the stack must stay as it is.
        item->delegate()->endGesture();
        QCOMPARE(view()->undoStack()->index(), steps);
        item->delegate()->beginGesture();
        const QTransform turned = QTransform().rotate(30).scale(1.5, 1.5);
        item->setTransform(turned);
        item->delegate()->endGesture();
        QCOMPARE(view()->undoStack()->index(), steps + 1);
        view()->undoStack()->undo();
        QCOMPARE(item->transform(), QTransform());
        view()->undoStack()->redo();
        QCOMPARE(item->transform(), turned);
    }

    // Pasting a copied sketchpad yields an item only in the preparation
    // window, and only for its own item type.
    void paste_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("pasted");
        QTest::newRow("preparation") << int(LmScenarioPrepare) << 65621 << 1;
        QTest::newRow("teaching") << int(LmScenarioClassing) << 65621 << 0;
        QTest::newRow("another type") << int(LmScenarioPrepare) << 65622 << 0;
    }

    void paste()
    {
        QFETCH(int, scenario);
        QFETCH(int, itemType);
        QFETCH(int, pasted);
        // The source is never put on a page; its exported XML is all that pasting gets to see.
        LmGraphicsWebSketchpadItem source;
        source.setArguments(arguments(QStringLiteral("pad-9"), QStringLiteral("/pad.png")));
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("paste"));
        doc.appendChild(root);
        source.exportPasteItemXml(&doc, &root, QString());
        QDomElement element = root.firstChildElement();
        QVERIFY(!element.isNull());
        // Overwrites the exported type, so the "another type" row differs from a real copy in this
        // one attribute.
        element.setAttribute(QStringLiteral("itemType"), itemType);
        const int old = c->getScenarioType();
        c->setScenarioType(scenario);
        QList<QGraphicsItem*> items;
        m_impl->core(m_impl->currentScene())->pasteItem(doc, element, items);
        // Restored before any comparison, because a failed QCOMPARE returns at once and would
        // leave the teaching scenario set for later rows.
        c->setScenarioType(old);
        QCOMPARE(items.size(), pasted);
        if (pasted) {
            auto* copy = static_cast<LmGraphicsWebSketchpadItem*>(items.first());
            QCOMPARE(copy->sketchpadId(), QStringLiteral("pad-9"));
            QVERIFY(copy->uuid() != source.uuid());
        }
        // The pasted items are the caller's to delete. The list is empty in the rows where nothing
        // is pasted.
        qDeleteAll(items);
    }

    // The picture file is named by a hash of the item's uuid: two cards of
    // one sketchpad never share a file, and no outside text names it.
    void pictureFiles()
    {
        LmGraphicsWebSketchpadItem a;
        LmGraphicsWebSketchpadItem b;
        // An id full of path parts: if it ever reached the file name, the folder and name checks
        // below would fail.
        a.setArguments(arguments(QStringLiteral("../../etc/x"), QStringLiteral("/pad.png")));
        b.setArguments(arguments(QStringLiteral("../../etc/x"), QStringLiteral("/pad.png")));
        const QString fa = a.cardWidget()->filePath();
        const QString fb = b.cardWidget()->filePath();
        QVERIFY(fa != fb);
        QCOMPARE(QFileInfo(fa).absolutePath(), QDir(c->getTempDirPath()).absolutePath());
        // Anchored at both ends, so nothing but the prefix, 32 lower-case hex digits and the
        // ending can be in the name.
        QVERIFY(QRegularExpression(QStringLiteral("^sketchpad-[0-9a-f]{32}\\.png$")).match(QFileInfo(fa).fileName()).hasMatch());
        // The path follows from the uuid text alone, so it can be worked out without a card.
        QCOMPARE(fa, LmWebSketchpadItemWidget::pictureFilePath(a.uuid().toString()));
    }

    // A picture address that answers no picture is asked for again with
    // growing delays, a bounded number of times; then the card says so.
    void pictureRetriesAreBounded()
    {
        LmGraphicsWebSketchpadItem item;
        const int before = m_server.requestCount("/broken.png");
        item.setArguments(arguments(QStringLiteral("pad-b"), QStringLiteral("/broken.png")));
        LmWebSketchpadItemWidget* card = item.cardWidget();
        const QList<int>& delays = LmWebSketchpadItemWidget::retryDelays();
        // Each turn waits until the card has failed once more and set its timer to the expected
        // delay, which checks both the order and the length of the delays.
        for (int i = 0; i < delays.size(); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(card->retryTimer()->isActive() && card->retryTimer()->interval() == delays.at(i),
                                     10000);
            // Fires the timer at once and also sets its interval to 0, so the next turn cannot
            // mistake the old state for the next delay.
            card->retryTimer()->start(0); // the delay, by hand
        }
        QTRY_VERIFY_WITH_TIMEOUT(card->pictureUnavailable(), 10000);
        QVERIFY(!card->retryTimer()->isActive());
        // One first request plus one for each delay: three delays would make four requests.
        QCOMPARE(m_server.requestCount("/broken.png") - before, delays.size() + 1);
        QVERIFY(!card->hasPicture());
        QCOMPARE(card->pictureLabel()->text(), QStringLiteral("画板图片暂不可用"));
        QVERIFY(card->grab().save(pngPath("sketchpad_card_unavailable.png")));
    }

    // Title and picture address reach the preview address encoded: id,
    // permissions, title, picture address and "1" stay five path parts.
    void previewAddress_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("picture");
        QTest::newRow("plain") << "圆" << "http://cdn.example/p.png";
        QTest::newRow("slash, hash, question") << "a/b#c?d" << "http://cdn.example/a/b.png?x=1#top";
        // The percent sign has to be encoded as well, as %25, so that decoding once gives back the
        // title and not something else.
        QTest::newRow("percent and space") << "50% done" << "http://h/p q.png";
    }

    void previewAddress()
    {
        QFETCH(QString, title);
        QFETCH(QString, picture);
        const QString address = LmWebSketchpadItemWidget::previewAddress(QStringLiteral("http://cloud.example"),
                                                                          QStringLiteral("id7"), QStringLiteral("view"),
                                                                          title, picture);
        const QString prefix = QStringLiteral("http://cloud.example/whiteboard/#/netboard/preview/");
        QVERIFY(address.startsWith(prefix));
        // Splitting at raw slashes shows whether the texts were encoded. "a/b#c?d" has to travel
        // as a%2Fb%23c%3Fd; a slash left as it is would make a sixth part.
        const QStringList parts = address.mid(prefix.size()).split(QLatin1Char('/'));
        QCOMPARE(parts.size(), 5);
        QCOMPARE(QUrl::fromPercentEncoding(parts.at(0).toUtf8()), QStringLiteral("id7"));
        QCOMPARE(QUrl::fromPercentEncoding(parts.at(1).toUtf8()), QStringLiteral("view"));
        QCOMPARE(QUrl::fromPercentEncoding(parts.at(2).toUtf8()), title);
        QCOMPARE(QUrl::fromPercentEncoding(parts.at(3).toUtf8()), picture);
        QCOMPARE(parts.at(4), QStringLiteral("1"));
        // The fixed prefix has a "#" of its own, so only what follows it is searched. A question
        // mark may occur nowhere in the address.
        QVERIFY(!address.mid(prefix.size()).contains(QLatin1Char('#')));
        QVERIFY(!address.contains(QLatin1Char('?')));
    }

    void argumentsNeeded_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("needed");
        // The names are the page's protocol and are matched letter for letter, so the spellings
        // "openInBrower" and "taostAndClose" must stay as they are.
        QTest::newRow("netBoardInsert") << "netBoardInsert" << 4;
        QTest::newRow("openInWebview") << "openInWebview" << 1;
        QTest::newRow("openInBrower") << "openInBrower" << 1;
        QTest::newRow("taostAndClose") << "taostAndClose" << 1;
        QTest::newRow("back") << "back" << 0;
        QTest::newRow("getUserInfo") << "getUserInfo" << 0;
        // A slot every QObject has, yet the page cannot call it by name. The result -1 means an
        // unknown method and must stay distinct from 0, a known method without arguments.
        QTest::newRow("unknown") << "deleteLater" << -1;
        QTest::newRow("case differs") << "NetBoardInsert" << -1;
    }

    void argumentsNeeded()
    {
        QFETCH(QString, method);
        QFETCH(int, needed);
        QCOMPARE(LmWebSketchpad::argumentsNeeded(method), needed);
    }

    // "openInWebview" takes http and https only, with "(" and ")" encoded
    // when both occur.
    void webviewAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::newRow("both brackets") << "http://a.b/p(1)/q(2)" << "http://a.b/p%281%29/q%282%29";
        // With a single bracket the address stays untouched; in the row above, each "(" becomes
        // %28 and each ")" becomes %29.
        QTest::newRow("only opening") << "https://a.b/p(1" << "https://a.b/p(1";
        QTest::newRow("plain https") << "https://a.b/c?d=1" << "https://a.b/c?d=1";
        // Holds both brackets, but the scheme decides first: a refused address gives an empty
        // text, not an encoded one.
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("no scheme") << "a.b/c" << "";
    }

    void webviewAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QCOMPARE(LmWebSketchpad::webviewAddress(text), address);
    }

    // The user's data reach the page as one JSON-encoded string literal:
    // quotes, backslashes, newlines and U+2028 come back unchanged, the
    // literal has no raw line break, "avatar" comes first.
    void userInfoScript_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("王老师");
        QTest::newRow("quotes") << QStringLiteral("O'Brien \"Bob\"");
        QTest::newRow("backslash and newline") << QStringLiteral("a\\b\nc\r\t");
        QTest::newRow("line separators") << QStringLiteral("x\u2028y\u2029z");
        QTest::newRow("script end") << QStringLiteral("</script><script>alert(1)</script>");
    }

    void userInfoScript()
    {
        QFETCH(QString, name);
        const QString script = LmWebSketchpad::userInfoScript(QStringLiteral("u-1"), name, QStringLiteral("http://a/v.png"));
        const QString head = QStringLiteral("pcCallJs(\"setUserInfo\", ");
        QVERIFY(script.startsWith(head));
        QVERIFY(script.endsWith(QStringLiteral(");")));
        // Cuts out what stands between the call's head and the closing ");", whose two characters
        // are the 2 taken off here.
        const QString literal = script.mid(head.size(), script.size() - head.size() - 2);
        // JSON allows U+2028 and U+2029 unescaped inside a string, but older JavaScript engines
        // treat them as line ends and would reject the script.
        for (const QChar ch : {QChar('\n'), QChar('\r'), QChar(0x2028), QChar(0x2029)})
            QVERIFY(!literal.contains(ch));
        // QJsonDocument reads only an array or an object at the top level, so the bare string
        // literal is wrapped in brackets.
        const QJsonDocument wrapped = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
        QVERIFY(wrapped.isArray());
        const QString json = wrapped.array().at(0).toString();
        // The order is checked on the text because a QJsonObject does not keep the order in which
        // its members were written.
        QVERIFY(json.startsWith(QStringLiteral("{\"avatar\":")));
        // A second parse: the literal decodes to a text that is itself JSON, so each name has been
        // escaped twice on its way and must survive both steps.
        const QJsonObject user = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(user.value("username").toString(), name);
        QCOMPARE(user.value("userid").toString(), QStringLiteral("u-1"));
        QCOMPARE(user.value("avatar").toString(), QStringLiteral("http://a/v.png"));
    }

    void tipSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const QString longText = QString(60, QChar(0x753B));
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(14);
        // Measured at run time, since glyph widths depend on the fonts of the machine. Family and
        // pixel size must match those the tip uses, or the last row fails. At about 14 pixels a
        // character, 60 characters come to some 840, plus 20 of margin, far above the 260 of a
        // short text.
        const int measured = QFontMetrics(font).boundingRect(longText).width() + 20;
        QTest::newRow("short") << "已保存" << false << 260 << 50;
        QTest::newRow("short, wrapped") << "已保存" << true << 260 << 65;
        QTest::newRow("long, wrapped") << longText << true << 220 << 65;
        QTest::newRow("long") << longText << false << measured << 50;
    }

    void tipSizes()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(LmFloatTip::tipSize(text, wrap), QSize(width, height));
        LmFloatTip tip;
        tip.setMessage(text, wrap);
        // The widget must take the very size the static function gives, so a caller can reckon
        // with it before a tip exists.
        QCOMPARE(tip.size(), QSize(width, height));
        QCOMPARE(tip.label()->wordWrap(), wrap);
    }
};

// The tests create widgets, pictures and font metrics, so they need the full QApplication this
// macro sets up.
QTEST_MAIN(tst_SketchpadPlugin)
#include "tst_sketchpadplugin.moc"
