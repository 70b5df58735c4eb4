// The curtain item on its own page: where its six handles sit, the lower
// half, the edges pulled in (never narrower than 300 or lower than 200, and
// following the pointer again as soon as it comes back), the close handles,
// the body handed to the board for moving, its element written and read
// back, and its page record following removal, undo and redo.

#include "LmCurtainTestSupport.h"
#include "LmStageCurtainItem.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

using H = LmStageCurtainItem::Handle;
Q_DECLARE_METATYPE(LmStageCurtainItem::Handle)

namespace {

// The middle of a handle, in page coordinates.
QPointF handleCentre(const LmStageCurtainItem* curtain, H h)
{
    const QGraphicsProxyWidget* proxy = curtain->handleProxy(h);
    return curtain->mapToScene(proxy->mapRectToParent(proxy->boundingRect()).center());
}

} // namespace

class tst_CurtainItem : public QObject
{
    Q_OBJECT

private:
    // A page of 1920 x 1080 whose top-left corner is (0, 0), shown in a view
    // (the undo stack lives there).
    LmGraphicsView* m_view = nullptr;
    LmGraphicsScene* m_page = nullptr;

    LmStageCurtainItem* addCurtain(const QRectF& rect = QRectF(0, 0, 1920, 1080))
    {
        auto* curtain = new LmStageCurtainItem(nullptr);
        curtain->setCurtainRect(rect);
        m_page->addStageCurtainItem(curtain);
        return curtain;
    }

private slots:
    void initTestCase()
    {
        m_view = new LmGraphicsView;
        m_page = m_view->createScene();
        QVERIFY(m_view->addScene(m_page));
        m_page->setSceneRect(0, 0, 1920, 1080);
    }

    void cleanupTestCase() { delete m_view; }

    void init()
    {
        m_page->addStageCurtainItem(nullptr);
        m_page->clearItems(false);
        m_view->undoStack()->clear();
    }

    void handlesSitAroundTheCurtain_data()
    {
        QTest::addColumn<H>("handle");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QPoint>("whole");
        QTest::addColumn<QPoint>("half");
        QTest::newRow("left resize") << H::LeftResize << "ID_LeftResize" << QPoint(22, 518) << QPoint(22, 788);
        QTest::newRow("left close") << H::LeftClose << "ID_LeftClose" << QPoint(22, 582) << QPoint(22, 852);
        QTest::newRow("top resize") << H::TopResize << "ID_TopResize" << QPoint(960, 22) << QPoint(960, 562);
        QTest::newRow("right resize") << H::RightResize << "ID_RightResize" << QPoint(1844, 518) << QPoint(1844, 788);
        QTest::newRow("right close") << H::RightClose << "ID_RightClose" << QPoint(1844, 582) << QPoint(1844, 852);
        // Clear of the bottom centre, where the board's toolbar and its show
        // button are.
        QTest::newRow("bottom resize") << H::BottomResize << "ID_BottomResize" << QPoint(480, 1004) << QPoint(480, 1004);
    }

    // On 1920 x 1080, then with only the lower half covered.
    void handlesSitAroundTheCurtain()
    {
        QFETCH(H, handle);
        QFETCH(QString, id);
        QFETCH(QPoint, whole);
        QFETCH(QPoint, half);
        LmStageCurtainItem* curtain = addCurtain();
        QCOMPARE(LmStageCurtainItem::handleId(handle), id);
        QGraphicsProxyWidget* proxy = curtain->handleProxy(handle);
        QVERIFY(proxy);
        QCOMPARE(proxy->parentItem(), static_cast<QGraphicsItem*>(curtain));
        QCOMPARE(proxy->widget(), static_cast<QWidget*>(curtain->handleLabel(handle)));
        QCOMPARE(proxy->size(), QSizeF(54, 54));
        QVERIFY(proxy->isVisible());
        QVERIFY(curtain->handleLabel(handle)->isVisible());
        QCOMPARE(proxy->pos(), QPointF(whole));

        // Drawn over the curtain: its middle is the light disc of the picture.
        QImage shot(54, 54, QImage::Format_ARGB32);
        shot.fill(Qt::black);
        {
            QPainter p(&shot);
            m_page->render(&p, QRectF(0, 0, 54, 54), QRectF(QPointF(whole), QSizeF(54, 54)));
        }
        QVERIFY2(shot.pixelColor(12, 27).lightness() > 200, qPrintable(shot.pixelColor(12, 27).name()));
        if (handle == H::LeftResize)
            QVERIFY(shot.save(lmCurtainPngPath("curtain_handle.png")));

        curtain->setHalfScreen();
        QCOMPARE(curtain->curtainRect(), QRectF(0, 540, 1920, 540));
        QCOMPARE(curtain->boundingRect(), QRectF(0, 540, 1920, 540));
        QCOMPARE(proxy->pos(), QPointF(half));
        QCOMPARE(curtain->handleAt(handleCentre(curtain, handle)), handle);
    }

    void edgesStopAtTheLimits_data()
    {
        QTest::addColumn<H>("handle");
        QTest::addColumn<QPointF>("step");     // one move of the pointer
        QTest::addColumn<QRectF>("stopped");   // where the curtain stops
        QTest::addColumn<QRectF>("back");      // after one step back
        QTest::newRow("right edge leftwards") << H::RightResize << QPointF(-20, 0)
            << QRectF(0, 0, 300, 1080) << QRectF(0, 0, 320, 1080);
        QTest::newRow("left edge rightwards") << H::LeftResize << QPointF(20, 0)
            << QRectF(1620, 0, 300, 1080) << QRectF(1600, 0, 320, 1080);
        QTest::newRow("bottom edge upwards") << H::BottomResize << QPointF(0, -20)
            << QRectF(0, 0, 1920, 200) << QRectF(0, 0, 1920, 220);
        QTest::newRow("top edge downwards") << H::TopResize << QPointF(0, 20)
            << QRectF(0, 880, 1920, 200) << QRectF(0, 860, 1920, 220);
    }

    // Dragged far past the limit the edge stops; the pointer's extra travel
    // is not stored up, so one step back moves the edge back at once.
    void edgesStopAtTheLimits()
    {
        QFETCH(H, handle);
        QFETCH(QPointF, step);
        QFETCH(QRectF, stopped);
        QFETCH(QRectF, back);
        LmStageCurtainItem* curtain = addCurtain();
        QPointF p = handleCentre(curtain, handle);
        lmScenePress(m_page, p);
        QCOMPARE(curtain->activeHandle(), handle);
        for (int i = 0; i < 120; ++i) {
            p += step;
            lmSceneMove(m_page, p);
        }
        QCOMPARE(curtain->curtainRect(), stopped);
        // The handles went with the edge.
        const QRectF r = curtain->curtainRect();
        QCOMPARE(curtain->handleProxy(H::RightResize)->pos().x(), r.right() - 54 - 22);
        QCOMPARE(curtain->handleProxy(H::BottomResize)->pos().y(), r.bottom() - 54 - 22);
        p -= step;
        lmSceneMove(m_page, p);
        QCOMPARE(curtain->curtainRect(), back);
        lmSceneRelease(m_page, p);
        QCOMPARE(curtain->pos(), QPointF(0, 0));
    }

    void closeHandleEmitsOnce_data()
    {
        QTest::addColumn<H>("handle");
        QTest::addColumn<QPointF>("releaseBy");
        QTest::addColumn<int>("closes");
        QTest::newRow("left close, released on it") << H::LeftClose << QPointF(0, 0) << 1;
        QTest::newRow("left close, released far off the curtain") << H::LeftClose << QPointF(3000, -900) << 1;
        QTest::newRow("right close, released elsewhere on it") << H::RightClose << QPointF(-700, 200) << 1;
        QTest::newRow("a resize handle closes nothing") << H::TopResize << QPointF(0, 0) << 0;
    }

    // Pressed, a handle shows its pressed picture; released anywhere, a close
    // handle asks once for the curtain to go, and the picture comes back.
    void closeHandleEmitsOnce()
    {
        QFETCH(H, handle);
        QFETCH(QPointF, releaseBy);
        QFETCH(int, closes);
        LmStageCurtainItem* curtain = addCurtain();
        QSignalSpy closed(curtain, &LmStageCurtainItem::signalClose);
        QLabel* label = curtain->handleLabel(handle);
        const QString normal = label->styleSheet();
        QVERIFY(normal.contains(QStringLiteral("_selected.svg")));
        const QPointF p = handleCentre(curtain, handle);
        lmScenePress(m_page, p);
        QVERIFY(label->styleSheet().contains(QStringLiteral("_disabled.svg")));
        QCOMPARE(label->styleSheet(), QStringLiteral("QLabel{background:rgba(0,0,0,0);border-image:url(%1)}")
                                          .arg(label->property("preSvg").toString()));
        lmSceneMove(m_page, p + releaseBy);
        lmSceneRelease(m_page, p + releaseBy);
        QCOMPARE(closed.count(), closes);
        QCOMPARE(label->styleSheet(), normal);
        QCOMPARE(curtain->curtainRect(), QRectF(0, 0, 1920, 1080));
    }

    // A press on the curtain itself lets the board move it; a handle or a
    // release ends that.
    void bodyPressLetsTheBoardMoveIt()
    {
        LmStageCurtainItem* curtain = addCurtain(QRectF(200, 100, 1200, 700));
        QCOMPARE(curtain->data(LmDataHasFrame).toBool(), true);
        QCOMPARE(curtain->data(LmDataResizable).toBool(), true);
        QCOMPARE(curtain->data(LmDataMovable).toBool(), false);
        lmScenePress(m_page, QPointF(600, 300));
        QCOMPARE(curtain->activeHandle(), H::NoHandle);
        QCOMPARE(curtain->data(LmDataMovable).toBool(), true);
        QCOMPARE(curtain->data(LmDataSelectable).toBool(), true);
        lmSceneMove(m_page, QPointF(640, 330));
        QCOMPARE(curtain->pos(), QPointF(40, 30));
        lmSceneRelease(m_page, QPointF(640, 330));
        QCOMPARE(curtain->data(LmDataMovable).toBool(), false);
        QCOMPARE(curtain->data(LmDataSelectable).toBool(), false);
        QCOMPARE(curtain->curtainRect(), QRectF(200, 100, 1200, 700));

        lmScenePress(m_page, handleCentre(curtain, H::LeftResize));
        QCOMPARE(curtain->data(LmDataMovable).toBool(), false);
        lmSceneRelease(m_page, handleCentre(curtain, H::LeftResize));
    }

    // Nothing slides the curtain off the page: an edge dragged past the
    // page's edge stops there, with its handle in reach, and the curtain
    // moved far stops at the edge, whole (a curtain over the whole page
    // stays where it is).
    void keptOnThePage_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("handle");    // -1: the curtain's body
        QTest::addColumn<QPointF>("step");
        QTest::addColumn<QRectF>("onPage"); // where the curtain then lies
        QTest::newRow("left edge outwards") << QRectF(400, 0, 1520, 1080) << int(H::LeftResize) << QPointF(-40, 0)
                                            << QRectF(0, 0, 1920, 1080);
        QTest::newRow("top edge outwards") << QRectF(0, 540, 1920, 540) << int(H::TopResize) << QPointF(0, -40)
                                           << QRectF(0, 0, 1920, 1080);
        QTest::newRow("half curtain moved left") << QRectF(0, 540, 1920, 540) << -1 << QPointF(-40, 0)
                                                 << QRectF(0, 540, 1920, 540);
        QTest::newRow("small curtain moved past the corner") << QRectF(600, 300, 600, 400) << -1 << QPointF(40, 40)
                                                             << QRectF(1320, 680, 600, 400);
        QTest::newRow("whole page moved") << QRectF(0, 0, 1920, 1080) << -1 << QPointF(30, 20)
                                          << QRectF(0, 0, 1920, 1080);
    }
    void keptOnThePage()
    {
        QFETCH(QRectF, rect);
        QFETCH(int, handle);
        QFETCH(QPointF, step);
        QFETCH(QRectF, onPage);
        LmStageCurtainItem* curtain = addCurtain(rect);
        QPointF p = handle < 0 ? rect.center() + QPointF(0, 100) : handleCentre(curtain, H(handle));
        lmScenePress(m_page, p);
        for (int i = 0; i < 60; ++i) {
            p += step;
            lmSceneMove(m_page, p);
        }
        lmSceneRelease(m_page, p);
        QCOMPARE(curtain->mapRectToScene(curtain->curtainRect()), onPage);
        for (H h : {H::LeftResize, H::TopResize, H::RightResize, H::BottomResize})
            QVERIFY(m_page->sceneRect().contains(handleCentre(curtain, h)));
    }

    void nothingToCopy()
    {
        LmStageCurtainItem* curtain = addCurtain();
        QVERIFY(!curtain->deepCopy());
        QCOMPARE(curtain->type(), LmItemKind::StageCurtain);
        QCOMPARE(curtain->exportName(), QStringLiteral("LmStageCurtainItem"));
        QVERIFY(!curtain->uuid().isNull());
    }

    // The element holds transform, boundRect and pos, in this order, and
    // nothing else; read back, the curtain and its handles are where they were.
    void elementRoundTrip()
    {
        LmStageCurtainItem* curtain = addCurtain(QRectF(0, 0, 1600, 900));
        curtain->setHalfScreen();
        curtain->setTransform(QTransform::fromScale(1.25, 1.0));
        curtain->setPos(-30, 45);
        QDomDocument doc;
        QDomElement element = doc.createElement(curtain->exportName());
        doc.appendChild(element);
        curtain->exportItemXml(&doc, &element, QString());
        QStringList children;
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children << e.tagName();
        QCOMPARE(children, (QStringList{"transform", "boundRect", "pos"}));
        QVERIFY(element.attributes().isEmpty());
        QCOMPARE(LmQtConvert::stringToRectF(LmQtConvert::readDomString(element, QStringLiteral("boundRect"))),
                 QRectF(0, 450, 1600, 450));

        LmStageCurtainItem copy(nullptr);
        copy.setTransform(QTransform::fromScale(3, 3)); // replaced, not combined
        copy.importItemXml(&doc, &element, QString());
        QCOMPARE(copy.curtainRect(), QRectF(0, 450, 1600, 450));
        QCOMPARE(copy.transform(), QTransform::fromScale(1.25, 1.0));
        QCOMPARE(copy.pos(), QPointF(-30, 45));
        for (H h : {H::LeftResize, H::LeftClose, H::TopResize, H::RightResize, H::RightClose, H::BottomResize})
            QCOMPARE(copy.handleProxy(h)->pos(), curtain->handleProxy(h)->pos());
    }

    // The page's record follows the curtain in and out: removal through the
    // delegate with undo, undo and redo; without undo the curtain is gone for
    // good and the page can take a new one.
    void recordFollowsRemoval()
    {
        LmStageCurtainItem* curtain = addCurtain();
        QVERIFY(m_page->hasStageCurtainItem());
        QCOMPARE(m_page->stageCurtainItem(), static_cast<QGraphicsItem*>(curtain));
        curtain->delegate()->remove(true, false);
        QVERIFY(!curtain->QGraphicsItem::scene());
        QVERIFY(!m_page->hasStageCurtainItem());
        QCOMPARE(m_view->undoStack()->count(), 1);
        m_view->undoStack()->undo();
        QCOMPARE(curtain->QGraphicsItem::scene(), static_cast<QGraphicsScene*>(m_page));
        QVERIFY(m_page->hasStageCurtainItem());
        m_view->undoStack()->redo();
        QVERIFY(!m_page->hasStageCurtainItem());
        m_view->undoStack()->undo();

        QPointer<LmStageCurtainItem> held(curtain);
        curtain->delegate()->remove(false, false);
        QVERIFY(!held);
        QVERIFY(!m_page->hasStageCurtainItem());
        QVERIFY(!m_page->stageCurtainItem());
    }

    // Cleared away with the page's other items (one undo step of the board),
    // the curtain no longer counts as the page's curtain.
    void clearedPageHasNoCurtain()
    {
        addCurtain();
        m_page->clearItems(true);
        QVERIFY(!m_page->hasStageCurtainItem());
        m_view->undoStack()->undo();
        QVERIFY(m_page->hasStageCurtainItem());
    }

    // The insertion step: undo takes the curtain away and clears the record,
    // redo brings both back; a step without items does nothing.
    void insertionStep()
    {
        auto* curtain = new LmStageCurtainItem(nullptr);
        curtain->setCurtainRect(QRectF(0, 0, 1920, 1080));
        auto* command = new LmUnCommandStageCurtain(m_page, nullptr, curtain);
        command->setLmScene(m_page);
        m_view->pushUndoCommand(command, true);
        QVERIFY(m_page->hasStageCurtainItem());
        QCOMPARE(m_page->boardItems().size(), 1);
        m_view->undoStack()->undo();
        QVERIFY(!m_page->hasStageCurtainItem());
        QVERIFY(m_page->boardItems().isEmpty());
        m_view->undoStack()->redo();
        QVERIFY(m_page->hasStageCurtainItem());
        QCOMPARE(m_page->boardItems().size(), 1);

        auto* empty = new LmUnCommandStageCurtain(m_page, nullptr, nullptr);
        empty->setLmScene(m_page);
        m_view->pushUndoCommand(empty, true);
        QVERIFY(m_page->hasStageCurtainItem());
        m_view->undoStack()->undo();
        QVERIFY(m_page->hasStageCurtainItem());
    }
};

QTEST_MAIN(tst_CurtainItem)
#include "tst_curtainitem.moc"
