// The media item base, its delegate and undo commands: drags, resizes,
// removal and re-insertion as undo steps, who owns an item off its page,
// playback stopped when an item leaves its page, and the PDF export of the
// player widget.

#include "LmGraphicsMediaItem.h"
#include "LmMaterialTestKit.h"
#include "LmMediaDelegate.h"
#include "LmMediaUndoCommands.h"

#include "LmDocFixture.h"

#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"
#include "LmMainController.h"

#include <QGraphicsSceneMouseEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// Puts a media item on a real board page and checks what lands on the view's undo stack, where the
// item ends up and who deletes it. The board is made once for the whole run, while each test row
// gets a new document and an emptied stack from init(). Tests then send mouse events to the item
// or to its frame, or call the delegate directly. Most go on to count the steps, undo, compare the
// item with its start and redo. The last test leaves the stack alone and follows the page through
// a PDF into pixels.
class tst_MediaItem : public QObject
{
    Q_OBJECT

private:
    // Handed out by LmDocFixture::board() in initTestCase() and not deleted here. page() and
    // stack() read it, so neither works before that.
    LmGraphicsView* m_view = nullptr;
    QTemporaryDir m_out;

    // Asked of the view at every call and not kept, so a test gets the scene the view has after
    // init() made its new document.
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    QUndoStack* stack() const { return m_view->undoStack(); }

    // Adds straight to the page and not through an undo command, so the step counts in the tests
    // begin after it. From here the page owns the item unless a test takes it off.
    LmTestMediaItem* addMedia(const QPointF& pos = QPointF(100, 50))
    {
        auto* item = new LmTestMediaItem;
        item->setPos(pos);
        page()->addItem(item);
        return item;
    }

    // Sends the event straight to the item, with no view and no hit test in between, so it arrives
    // wherever the point lies. The call returns once the event is handled.
    void mouse(QGraphicsItem* item, QEvent::Type type, const QPointF& scenePos)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        // Mapped anew for each event: the item moves during a drag, so the same scene point gives
        // another item point later.
        event.setPos(item->mapFromScene(scenePos));
        // Follows Qt's convention: a move has no causing button but still lists the held one, and
        // a release names its button but no longer lists it as held.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        page()->sendEvent(item, &event);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
    }

    // Runs before every data row too. The stack is cleared last, so nothing the new document may
    // have put there counts as a step.
    void init()
    {
        LmDocFixture::newDocument(1);
        stack()->clear();
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    // A drag is one undo step; a click or a pinned item is none.
    void drag_data()
    {
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<bool>("pinned"); // the item keeps no handles
        QTest::addColumn<int>("steps");
        QTest::newRow("press and release") << QPointF(0, 0) << false << 0;
        QTest::newRow("drag") << QPointF(30, -40) << false << 1;
        QTest::newRow("drag of a pinned item") << QPointF(30, -40) << true << 0;
    }

    void drag()
    {
        QFETCH(QPointF, delta);
        QFETCH(bool, pinned);
        QFETCH(int, steps);
        LmTestMediaItem* item = addMedia();
        item->setData(LmDataNoHandles, pinned);
        const QPointF start(120, 60);
        mouse(item, QEvent::GraphicsSceneMousePress, start);
        // Two moves in one drag must still make one step. For the delta 30, -40 the mouse goes
        // from 120, 60 over 135, 40 to 150, 20, and the item ends at 130, 10.
        mouse(item, QEvent::GraphicsSceneMouseMove, start + delta / 2);
        mouse(item, QEvent::GraphicsSceneMouseMove, start + delta);
        mouse(item, QEvent::GraphicsSceneMouseRelease, start + delta);
        QCOMPARE(stack()->count(), steps);
        const QPointF moved = pinned ? QPointF(100, 50) : QPointF(100, 50) + delta;
        QCOMPARE(item->pos(), moved);
        if (!steps)
            return;
        stack()->undo();
        QCOMPARE(item->pos(), QPointF(100, 50));
        stack()->redo();
        QCOMPARE(item->pos(), moved);
    }

    // A resize is one undo step with sizeChanged; back at the start size none.
    void resize_data()
    {
        QTest::addColumn<bool>("start"); // the step was opened
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("gesture"); // through the handles' gesture
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("sizeSteps"); // of them, media size steps with sizeChanged
        QTest::newRow("resized") << true << QSizeF(300, 150) << false << 1 << 1;
        QTest::newRow("resized by the handles") << true << QSizeF(300, 150) << true << 1 << 1;
        QTest::newRow("back at the start size") << true << QSizeF(200, 100) << false << 0 << 0;
        // The gesture still moved the item: the board's transform step.
        QTest::newRow("back at the start size by the handles") << true << QSizeF(200, 100) << true << 1 << 0;
        // The size does change in this row, but with no recorded start there is nothing to compare
        // it with, so the commit must push nothing.
        QTest::newRow("commit without a start") << false << QSizeF(300, 150) << false << 0 << 0;
    }

    void resize()
    {
        QFETCH(bool, start);
        QFETCH(QSizeF, size);
        QFETCH(bool, gesture);
        QFETCH(int, steps);
        QFETCH(int, sizeSteps);
        LmTestMediaItem* item = addMedia();
        item->resize(200, 100);
        // An unchecked cast: it relies on the test item's delegate being an LmMediaDelegate.
        auto* dg = static_cast<LmMediaDelegate*>(item->delegate());
        QSignalSpy changed(item, &LmGraphicsMediaItem::sizeChanged);
        // The two ways to open a step must be closed by their own partner below: beginGesture()
        // with endGesture(), startUndoStep() with commitUndoStep().
        if (start)
            gesture ? dg->beginGesture() : dg->startUndoStep();
        // Overshoots by 10 before settling, for example 310x160 and then 300x150. Only start and
        // end may count: the row that goes over 210x110 back to 200x100 must give no size step.
        item->resize(size.width() + 10, size.height() + 10);
        item->setPos(80, 40);
        item->resize(size.width(), size.height());
        gesture ? dg->endGesture() : dg->commitUndoStep();
        QCOMPARE(stack()->count(), steps);
        QCOMPARE(changed.count(), sizeSteps);
        if (!steps)
            return;
        // One undo has to restore size and position together, although they were changed by
        // separate calls.
        stack()->undo();
        QCOMPARE(item->size(), QSizeF(200, 100));
        QCOMPARE(item->pos(), QPointF(100, 50));
        stack()->redo();
        QCOMPARE(item->size(), size);
        QCOMPARE(item->pos(), QPointF(80, 40));
    }

    // Gestures on the item's frame as the board delivers them: each changed
    // geometry is one undo step, whichever handle made it.
    void frameGestures_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<int>("steps");
        QTest::newRow("corner resize") << int(LmGraphicsDelegateFrame::HandleBottomRight) << QPointF(60, 30) << 1;
        QTest::newRow("corner back where it was") << int(LmGraphicsDelegateFrame::HandleBottomRight) << QPointF(0, 0)
                                                  << 0;
        QTest::newRow("side resize") << int(LmGraphicsDelegateFrame::HandleRight) << QPointF(40, 0) << 1;
        QTest::newRow("rotation") << int(LmGraphicsDelegateFrame::HandleRotate) << QPointF(80, 80) << 1;
    }

    void frameGestures()
    {
        QFETCH(int, handle);
        QFETCH(QPointF, delta);
        QFETCH(int, steps);
        LmTestMediaItem* item = addMedia();
        item->resize(200, 100);
        LmGraphicsItemDelegate* dg = item->delegate();
        dg->setOperationMode(LmGraphicsItemDelegate::OperationNormal);
        // The frame is asked for only after the controls have been created and shown.
        dg->createControls();
        dg->showControls();
        LmGraphicsDelegateFrame* frame = dg->frame();
        QVERIFY(frame);
        // The handle's point, found along the frame's edges and above it.
        QPointF at;
        const QRectF r = frame->rect();
        // The first probe climbs from the top left corner to 60 above the top right one, so at t =
        // 0.5 it is 30 above the middle; the other two follow the right and bottom edges. A null
        // point means nothing found yet.
        for (qreal t = 0; t <= 1.0 && at.isNull(); t += 0.01) {
            const QList<QPointF> probes{QPointF(r.left() + t * r.width(), r.top() - t * 60),
                                        QPointF(r.right(), r.top() + t * r.height()),
                                        QPointF(r.left() + t * r.width(), r.bottom())};
            for (const QPointF& p : probes) {
                // The first hit wins, so the point may lie at the handle's rim. The gesture only
                // adds delta to it and needs no exact centre.
                if (frame->handleAt(p) == LmGraphicsDelegateFrame::Handle(handle)) {
                    at = p;
                    break;
                }
            }
        }
        QVERIFY(!at.isNull());
        // Takes frame coordinates, unlike mouse(), and maps them to the scene at each send, since
        // the frame may have moved since the last one.
        auto send = [&](QEvent::Type type, const QPointF& framePos) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(frame->mapToScene(framePos));
            event.setPos(framePos);
            event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
            page()->sendEvent(frame, &event);
        };
        const QPointF startPos = item->pos();
        const qreal startRotation = item->rotation();
        send(QEvent::GraphicsSceneMousePress, at);
        send(QEvent::GraphicsSceneMouseMove, at + delta / 2);
        send(QEvent::GraphicsSceneMouseMove, at + delta);
        send(QEvent::GraphicsSceneMouseRelease, at + delta);
        QCOMPARE(stack()->count(), steps);
        if (!steps)
            return;
        // Size, position and rotation are all compared whichever handle was used, so a step that
        // restores only the value its handle is named for fails.
        stack()->undo();
        QCOMPARE(item->size(), QSizeF(200, 100));
        QCOMPARE(item->pos(), startPos);
        QCOMPARE(item->rotation(), startRotation);
    }

    // A removal comes back at the position the item had when it was removed.
    void removeAndPutBack()
    {
        LmTestMediaItem* item = addMedia(QPointF(100, 50));
        item->playMedia();
        item->delegate()->remove(true, false);
        QVERIFY(!item->scene());
        QVERIFY(!item->playing);
        QCOMPARE(stack()->count(), 1);
        // A position that undo must ignore: if the step read the item's place at undo time, the
        // item would come back at 999, 999.
        item->setPos(999, 999); // moved while off the page
        stack()->undo();
        QCOMPARE(item->scene(), page());
        QCOMPARE(item->pos(), QPointF(100, 50));
        stack()->redo();
        QVERIFY(!item->scene());
        stack()->undo();
        QCOMPARE(item->scene(), page());
    }

    // An item that a discarded step holds off its page goes with the step; an
    // item on its page stays the page's.
    void ownership_data()
    {
        QTest::addColumn<bool>("insertion"); // else a removal
        QTest::addColumn<bool>("undone");
        QTest::addColumn<bool>("alive");
        QTest::newRow("removal discarded") << false << false << false;
        QTest::newRow("removal undone, then discarded") << false << true << true;
        QTest::newRow("insertion discarded") << true << false << true;
        QTest::newRow("insertion undone, then discarded") << true << true << false;
    }

    void ownership()
    {
        QFETCH(bool, insertion);
        QFETCH(bool, undone);
        QFETCH(bool, alive);
        // A QPointer turns null when its object is deleted, which lets the test see whether the
        // item survived.
        QPointer<LmTestMediaItem> item;
        if (insertion) {
            item = new LmTestMediaItem;
            // Pushing the command also carries it out: the item was never added by hand, yet it is
            // on the page in the next check.
            m_view->pushUndoCommand(new LmMediaItemUndoCommand(page(), nullptr, item), true);
            QCOMPARE(item->scene(), page());
        } else {
            item = addMedia();
            item->delegate()->remove(true, false);
        }
        if (undone)
            stack()->undo();
        // Clearing deletes the commands, done or undone, and settles the item's fate. An undone
        // removal has put it back on the page, so it lives; an undone insertion has taken it off,
        // so it goes.
        stack()->clear();
        QCOMPARE(bool(item), alive);
        if (item)
            QCOMPARE(item->scene(), page());
    }

    // Off its page by any means, an item stops playing.
    void leavingThePageStops()
    {
        LmTestMediaItem* item = addMedia();
        item->playMedia();
        // Read after playMedia(), so only stops caused by leaving the page are counted. The exact
        // + 1 below also rules out stopping twice.
        const int stops = item->stops;
        page()->removeItem(item, false);
        QVERIFY(!item->playing);
        QCOMPARE(item->stops, stops + 1);
        // Neither the page nor an undo step holds the item now, so the test has to delete it.
        delete item;
    }

    // A removal without undo deletes the item.
    void removeForGood()
    {
        QPointer<LmTestMediaItem> item = addMedia();
        item->delegate()->remove(false, true);
        // The item must be gone when remove() returns, as nothing here runs the event loop before
        // the check.
        QVERIFY(!item);
        QCOMPARE(stack()->count(), 0);
    }

    // A page export to PDF shows the player widget as it looks when grabbed.
    void pdfShowsThePlayer()
    {
        LmTestMediaItem* item = addMedia(QPointF(0, 0));
        const QRectF area(0, 0, 200, 100);

        const QString pdf = m_out.filePath(QStringLiteral("media.pdf"));
        {
            // The inner block matters: the painter ends first and then the writer closes the file,
            // so the PDF is complete before pdftoppm reads it.
            QPdfWriter writer(pdf);
            // At 72 dpi one point is one pixel, so with no margins the 200x100 area maps to the
            // page and to the picture at scale 1.
            writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(72);
            QPainter p(&writer);
            page()->render(&p, QRectF(0, 0, 200, 100), area);
        }
        QProcess run;
        // Needs pdftoppm on the search path. With -singlefile the output name gets no page number,
        // which is why media.png can be opened below.
        run.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                               QStringLiteral("-singlefile"), pdf, m_out.filePath(QStringLiteral("media"))});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitCode(), 0);
        const QImage shown(m_out.filePath(QStringLiteral("media.png")));
        QVERIFY(!shown.isNull());
        const QColor c = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        // Limits and not exact red, as the colour has been through PDF and rasterising. In a
        // 200x100 picture the pixel tested is 100, 50.
        QVERIFY2(c.red() > 200 && c.green() < 60 && c.blue() < 60, qPrintable(c.name()));
        QDir().mkpath(LmTestPaths::testBuildDir("/review"));
        shown.save(LmTestPaths::testBuildDir("/review/media-item-in-pdf.png"));
        Q_UNUSED(item)
    }
};

QTEST_MAIN(tst_MediaItem)
#include "tst_mediaitem.moc"
