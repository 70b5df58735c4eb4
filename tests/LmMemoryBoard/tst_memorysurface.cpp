// The memory board's surface: its pages and their pen cores, the tools it
// hands to them, and pages the view makes and removes by itself.

#include "LmMemoryTestSupport.h"

#include "LmMemoryBrushObject.h"
#include "LmShareSave/LmVideoRecord.h"

#include "LmGraphicsView.h"
#include "LmPenCore.h"

#include <QDomDocument>
#include <QFile>
#include <QMouseEvent>
#include <QtTest>

// Checks that the view's list of pages and the surface's pen cores, one for each page, stay in
// step, whether a page is added, switched or removed through the surface or directly on the view.
// Each test builds its own surface, so nothing carries over between them. Strokes come either from
// mouse events sent to a shown view or straight from a helper that needs no window. Journal frames
// are written only while the view is shown, so tests that count them show it first and hide it to
// finish.
class tst_MemorySurface : public QObject
{
    Q_OBJECT

    static void drawOn(LmGraphicsView* view, const QPointF& from, const QPointF& to)
    {
        // A graphics view takes its mouse input on the viewport, so the events are sent there and
        // use its coordinates.
        QWidget* vp = view->viewport();
        auto send = [&](QEvent::Type t, const QPointF& s) {
            const QPoint p = view->mapFromScene(s);
            // A release reports no button as still held, as a real mouse does.
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            // Delivered synchronously: the stroke is finished when drawOn() returns.
            QApplication::sendEvent(vp, &e);
        };
        send(QEvent::MouseButtonPress, from);
        // Eight equal steps, the last exactly on the end point. From -100 to 100 the moves land on
        // -75, -50 and so on up to 100.
        for (int i = 1; i <= 8; ++i)
            send(QEvent::MouseMove, from + (to - from) * (i / 8.0));
        send(QEvent::MouseButtonRelease, to);
    }

private slots:
    void firstPage()
    {
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        QCOMPARE(view->sceneCount(), 1);
        QVERIFY(!view->isVisible());
        QCOMPARE(view->getStylus(), 3);
        QCOMPARE(view->lmScene()->getBackColor(), QColor("#252525"));
        QVERIFY(surface.currentCore());
        QCOMPARE(surface.currentCore(), surface.coreOf(view->lmScene()));
        QCOMPARE(surface.currentCore()->penColor(), QColor("#FFFFFF"));
        QVERIFY(surface.currentCore()->isCanRemote());
    }

    void newPageIsLastActiveWithItsOwnCore()
    {
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        // Chosen before the page is added, so that the stylus value 2 found on the new page shows
        // that the current tool carries over.
        surface.setMarker(Qt::yellow, 9);
        LmPenCore* firstCore = surface.currentCore();
        surface.addPage();
        LmGraphicsScene* page = view->lmScene();
        QCOMPARE(view->sceneCount(), 2);
        QCOMPARE(view->sceneAt(1), page);
        QCOMPARE(page->stylus(), 2);
        // The scene is centred on the origin, so the small coordinates used for strokes lie around
        // the middle of the page.
        QCOMPARE(page->sceneRect(), QRectF(-960, -540, 1920, 1080));
        QVERIFY(surface.coreOf(page));
        QVERIFY(surface.coreOf(page) != firstCore);
        QCOMPARE(surface.currentCore(), surface.coreOf(page));
        QCOMPARE(surface.coreCount(), 2);
    }

    void toolsReachTheCurrentCore()
    {
        LmMemoryBrushObject surface;
        surface.setEraser(75);
        QCOMPARE(surface.currentCore()->eraserWidth(), 75.0);
        // The view's stylus number follows the last tool set: 1 for the eraser, 0 for the pen, 18
        // for the stamp and 17 for the brush.
        QCOMPARE(surface.view()->getStylus(), 1);
        surface.setPen(Qt::red, 4);
        QCOMPARE(surface.currentCore()->penColor(), QColor(Qt::red));
        QCOMPARE(surface.currentCore()->penWidth(), 4.0);
        QCOMPARE(surface.view()->getStylus(), 0);
        surface.setStamp(":/stamp.png", 40);
        QCOMPARE(surface.view()->getStylus(), 18);
        surface.setBrush(":/brush.png", 12);
        QCOMPARE(surface.view()->getStylus(), 17);
        // The background of the board does not change the colour of pages made later.
        surface.setBackColor(Qt::darkGreen);
        QCOMPARE(surface.view()->lmScene()->getBackColor(), QColor(Qt::darkGreen));
        surface.addPage();
        QCOMPARE(surface.view()->lmScene()->getBackColor(), QColor("#252525"));
    }

    void strokesStayOnTheirPage()
    {
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        view->resize(800, 500);
        surface.showView();
        // Mouse points are mapped through the view, and frames are recorded only while it is
        // shown, so the window has to be up before drawing starts.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        LmGraphicsScene* first = view->lmScene();
        surface.setPen(Qt::white, 3);
        drawOn(view, QPointF(-100, 0), QPointF(100, 0));
        surface.addPage();
        LmGraphicsScene* second = view->lmScene();
        surface.setPen(Qt::red, 3);
        drawOn(view, QPointF(-100, 50), QPointF(100, 50));
        // The view shows the first page again, then the surface makes that page's core the current
        // one. The next stroke must land there, giving two strokes on the first page and one on
        // the second.
        view->setActiveScene(first, true);
        surface.switchToPage(first);
        drawOn(view, QPointF(-100, -50), QPointF(100, -50));
        QCOMPARE(surface.coreOf(first)->strokes().size(), 2);
        QCOMPARE(surface.coreOf(second)->strokes().size(), 1);
        QCOMPARE(surface.coreOf(second)->strokes().first()->penColor(), QColor(Qt::red));
        // While shown, every finished stroke and page change leaves a journal
        // frame; a page switched to gets its frame once the page is painted.
        QTRY_VERIFY(surface.videoRecord()->frameCount() >= 5);
        // The five are three strokes, the added page and the switch back. The count is kept to
        // show below that a hidden board records nothing more.
        const qint64 frames = surface.videoRecord()->frameCount();
        // Journal frames are written in the background.
        surface.videoRecord()->waitForFrames();
        // Frames are numbered from 0. The file is looked for only after waitForFrames(), because
        // the count can run ahead of the disk.
        QVERIFY(QFileInfo::exists(LmVideoRecord::frameName(surface.videoRecord()->recordingFolder(), 0, "xml")));
        surface.hideView();
        lmAddStroke(first, QPointF(0, 0), QPointF(10, 0));
        surface.addPage();
        QCOMPARE(surface.videoRecord()->frameCount(), frames);
    }

    // Each page switched to has its frame, in the order shown, also when the
    // board is hidden right after the switches; a page removed before its
    // frame was written gets none.
    void switchedPagesKeepTheirFrames()
    {
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        surface.showView();
        view->resize(800, 450);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        LmGraphicsScene* first = view->lmScene();
        // The pages get one, two and no strokes, so the number found in a frame tells which page
        // it shows.
        lmAddStroke(first, QPointF(-50, 0), QPointF(50, 0));
        surface.addPage();
        LmGraphicsScene* second = view->lmScene();
        lmAddStroke(second, QPointF(-50, 0), QPointF(50, 0));
        lmAddStroke(second, QPointF(0, -50), QPointF(0, 50));
        surface.addPage();
        LmGraphicsScene* third = view->lmScene();
        // Lets frames still due for the added pages be taken before the count is read as the
        // starting point.
        QCoreApplication::processEvents();
        LmVideoRecord* record = surface.videoRecord();
        const qint64 before = record->frameCount();
        // Gives -1 for a frame that is missing or cannot be parsed, which keeps it apart from a
        // page with 0 strokes.
        auto strokesIn = [record](qint64 frame) {
            QFile f(LmVideoRecord::frameName(record->recordingFolder(), frame, "xml"));
            if (!f.open(QIODevice::ReadOnly))
                return -1;
            QDomDocument doc;
            if (!doc.setContent(&f))
                return -1;
            return doc.documentElement().elementsByTagName("item").count();
        };
        // The event loop does not run between these switches, so no page is painted and the frames
        // are still outstanding when the third page is removed and the board hidden.
        view->setActiveScene(first, true);
        view->setActiveScene(second, true);
        view->setActiveScene(third, true);
        view->setActiveScene(first, true);
        view->removeScene(view->indexOfScene(third), true, false);
        surface.hideView();
        // Four switches less the removed third page leave three frames: first, second, first, with
        // 1, 2 and 1 strokes. They are read without waitForFrames(), so hideView() must have them
        // on disk when it returns.
        QCOMPARE(record->frameCount(), before + 3);
        QCOMPARE(strokesIn(before), 1);
        QCOMPARE(strokesIn(before + 1), 2);
        QCOMPARE(strokesIn(before + 2), 1);
        QCoreApplication::processEvents();
        // Paint events handled after the hiding must not add a second frame for a page already
        // recorded.
        QCOMPARE(record->frameCount(), before + 3);
    }

    // Pages the view makes by itself get a core; cores of pages it removes
    // are never called again.
    void pagesMadeAndRemovedByTheView()
    {
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        // Made on the view itself, not with addPage(); the surface still has to give the page a
        // core and make it current.
        LmGraphicsScene* made = view->insertNewScene(-1);
        QVERIFY(surface.coreOf(made));
        QCOMPARE(surface.currentCore(), surface.coreOf(made));
        QCOMPARE(made->getBackColor(), QColor("#252525"));

        view->removeScene(1, true, false);
        QCOMPARE(surface.coreCount(), 1);
        QCOMPARE(surface.currentCore(), surface.coreOf(view->lmScene()));
        // Objects passed to deleteLater() are really deleted only here. A removed core still in
        // use would be touched by setPen() after its deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        surface.setPen(Qt::green, 5);
        QCOMPARE(surface.currentCore()->penColor(), QColor(Qt::green));

        // Clearing leaves one fresh page, with its core.
        view->clearScenes(true, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(view->sceneCount(), 1);
        QCOMPARE(surface.coreCount(), 1);
        QVERIFY(surface.coreOf(view->lmScene()));
        surface.setEraser(30);
        QCOMPARE(surface.currentCore()->eraserWidth(), 30.0);

        // A page without a core is not switched to.
        LmPenCore* before = surface.currentCore();
        // This scene was never added to the view, so the surface has no core for it and keeps the
        // current one.
        LmGraphicsScene stranger;
        surface.switchToPage(&stranger);
        QCOMPARE(surface.currentCore(), before);
    }

    void splitScreenLine()
    {
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        view->resize(400, 200);
        surface.showView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        surface.setSplitScreenLine(true, QColor("#3E6475"));
        QWidget* vp = view->viewport();
        // The grab covers the whole view, so the viewport point is mapped to it to allow for a
        // frame. In a viewport of 400 by 200 the point is (199, 100), just left of the centre.
        const QPoint middle = vp->mapTo(view, QPoint(vp->width() / 2 - 1, vp->height() / 2));
        QImage shot = view->grab().toImage();
        QCOMPARE(shot.pixelColor(middle), QColor("#3E6475"));
        // Twenty pixels to the right the page colour is back, so the line is narrow and does not
        // tint its surroundings.
        QCOMPARE(shot.pixelColor(middle + QPoint(20, 0)), QColor("#252525"));
        surface.setSplitScreenLine(false, QColor("#3E6475"));
        // The first grab is a still picture, so a new one is needed to see that the line is gone.
        shot = view->grab().toImage();
        QCOMPARE(shot.pixelColor(middle), QColor("#252525"));
    }
};

QTEST_MAIN(tst_MemorySurface)
#include "tst_memorysurface.moc"
