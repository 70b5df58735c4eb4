// The small blackboard on the classroom window: its button, its window with
// the tool bar and page bars, and a teacher's way through it end to end.

#include "LmMemoryTestSupport.h"
#include "LmTestEventBus.h"
#include "LmTestUsageLog.h"

#include "LmMemoryBoardImpl.h"
#include "LmMemoryBrushObject.h"
#include "LmMemoryMainWidget.h"
#include "LmMemoryNavigatorWidget.h"
#include "MToast.h"
#include "LmMemoryWorkDir.h"
#include "LmShareSave/LmVideoRecord.h"
#include "LmShareSave/SaveWidget.h"
#include "LmShareSave/ShareWidget.h"
#include "LmFakeHttpServer.h"
#include "LmPanelFit.h"
#include "common/UI/LmMemoryBoardTool.h"

#include "LmBoardTool.h"
#include "LmDialogHelper.h"
#include "LmErasePopup.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPenCore.h"
#include "LmPenPopup.h"
#include "LmToolAction.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include "LmViewNavigator.h"
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QtTest>

// Drives the small blackboard plugin through Qt Test, with one classroom window and one plugin
// object shared by the whole run. The slots run in declaration order and build on each other: the
// first real test creates the button and the window, and later ones click, draw and page on what
// it left. Input goes in through button clicks, synthetic mouse events or directly emitted
// signals, and the result is read back from widgets, scenes, files or the usage log. The folder
// dialog is answered by a small provider class, so saving needs nobody at the screen. The last
// tests build short-lived windows of their own next to the shared one.
class LmFolderAnswer : public LmDialogProvider
{
public:
    // Set by a test before it clicks the save button; the value is handed out unchanged for as
    // long as it stays here.
    QString folder;
    QString getExistingDirectory(QWidget*, const QString&, const QString&) override { return folder; }
};

// The fixture carries state from slot to slot. A slot run alone by name lacks the button and
// window that buttonOnlyWithTheClassingWindow() creates, so a new test that needs them belongs
// after it.
class tst_MemoryPlugin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_storage;
    // The controller singleton, fetched in initTestCase() and deleted in cleanupTestCase(); no
    // slot may use it after that.
    LmMainController* c = nullptr;
    LmMemoryBoardImpl* m_impl = nullptr;
    // Registered by address with LmDialogHelper, so it must live until cleanupTestCase()
    // unregisters it.
    LmFolderAnswer m_answer;

    // Null until ensureWindow() has run, which the first test checks. It asks the plugin anew on
    // each call instead of keeping a pointer.
    LmMemoryMainWidget* window() const { return m_impl->window(); }
    // Goes through the shared brush object, not through window(), so it gives the view which that
    // object holds at the moment of the call.
    LmGraphicsView* board() const { return LmMemoryBrushObject::instance()->view(); }

    // Plays a left-button stroke on the viewport: a press, eight moves and a release. The points
    // are scene coordinates, so a caller need not know how the view is scrolled or scaled.
    static void drawOn(LmGraphicsView* view, const QPointF& from, const QPointF& to)
    {
        QWidget* vp = view->viewport();
        auto send = [&](QEvent::Type t, const QPointF& s) {
            const QPoint p = view->mapFromScene(s);
            // The buttons argument is the state after the event: still the left button for the
            // press and the moves, none once it is released.
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            // sendEvent() delivers at once, so the event can live on the stack and the stroke is
            // complete when drawOn() returns.
            QApplication::sendEvent(vp, &e);
        };
        send(QEvent::MouseButtonPress, from);
        // Dividing by 8.0 keeps the fraction; an integer division would give 0 until the last
        // step. From (-200,0) to (200,100) the first move lands on (-150,12.5) and the eighth on
        // the end point.
        for (int i = 1; i <= 8; ++i)
            send(QEvent::MouseMove, from + (to - from) * (i / 8.0));
        send(QEvent::MouseButtonRelease, to);
    }

    // Writes through a QSettings of its own, whose destructor flushes the value to the file before
    // this returns.
    void setSplitScreen(bool on)
    {
        QSettings s(LmMainController::settingsFilePath(), QSettings::IniFormat);
        s.setValue("MemoryBoard/splitscreen", on);
    }

private slots:
    // The order matters: the event bus supplies the context, the controller gets the context and
    // the scenario, and only then is the plugin object built. A check that fails here makes Qt
    // Test skip the other test slots.
    void initTestCase()
    {
        QVERIFY(m_storage.isValid());
        ctkPluginContext* context = lmStartEventBus(m_storage.path());
        QVERIFY(context);
        c = LmMainController::getInstance();
        c->setContext(context);
        c->setScenarioType(LmScenarioClassing);
        // Owned by the test object through its parent, so cleanupTestCase() does not delete it.
        m_impl = new LmMemoryBoardImpl(context, this);
        LmDialogHelper::setProvider(&m_answer);
    }

    // The dialog provider is withdrawn first because it points into this object; the controller
    // goes last, after the framework behind its context has stopped.
    void cleanupTestCase()
    {
        LmDialogHelper::setProvider(nullptr);
        ctkPluginFrameworkLauncher::stop();
        delete LmMainController::getInstance();
    }

    // Calls initInterface() three times: before the classroom UI exists, after it, and once more
    // to see that nothing is added twice.
    void buttonOnlyWithTheClassingWindow()
    {
        // Without a classroom window the call still reports success, but creates neither button
        // nor window.
        QVERIFY(m_impl->initInterface());
        QVERIFY(!window());
        QVERIFY(!m_impl->button());
        c->initUI();
        // Chinese is installed before the button is created, since the button's text is compared
        // with the Chinese one below.
        m_impl->installTranslator("CN");
        QVERIFY(m_impl->initInterface());
        // The window waits for the first use; the button is there at once.
        QVERIFY(m_impl->button());
        QVERIFY(!window());
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->ensureWindow());
        // A second ensureWindow() must hand back the same window; the child count of 1 further
        // down confirms that no extra one was made.
        QCOMPARE(m_impl->ensureWindow(), window());
        QCOMPARE(window()->parentWidget(), c->mainWidget());
        QVERIFY(!window()->isVisible());
        QCOMPARE(c->mainWidget()->findChildren<LmMemoryMainWidget*>().size(), 1);
        QVERIFY(c->mainWidget()->getBoardTool()->popupWidgets().contains(m_impl->button()));
        // contains() would also pass with a duplicate; the count shows that the repeated
        // initInterface() did not register the button again.
        QCOMPARE(c->mainWidget()->getBoardTool()->popupWidgets().count(m_impl->button()), 1);
        QCOMPARE(m_impl->button()->property("type").toInt(), 26);
        QCOMPARE(m_impl->button()->text(), QStringLiteral("小黑板"));
        QVERIFY(window()->navigator()->pageButton()->isEnabled());
        // Later tests start from this size and from a visible host: a child widget is not
        // isVisible() while its parent is hidden.
        c->mainWidget()->resize(1280, 800);
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
    }

    void translationsAreTheCompiledOnes()
    {
        // Old and new language are the same here, and the translator must still be installed
        // afterwards.
        m_impl->updateTranslator("CN", "CN");
        QVERIFY(c->installedTranslators().contains(":/trans/LmMemoryBoard_CN"));
        QCOMPARE(QCoreApplication::translate("LmMemoryMainWidget", "Save"), QStringLiteral("保存"));
    }

    // Only a click that reopens the collapsed board is logged: the first opening adds nothing, the
    // click after collapsing adds one entry, and a click while the board is already open adds
    // none.
    void clickAfterCollapseReports()
    {
        // The log is cumulative over the run, so the checks compare with this starting count and
        // not with fixed numbers.
        const int before = lmUsageLogCount(101108001);
        m_impl->button()->click();
        QVERIFY(window()->isVisible());
        QVERIFY(board()->isVisible());
        QCOMPARE(lmUsageLogCount(101108001), before);
        window()->navigator()->button("packupButton")->click();
        QVERIFY(!window()->isVisible());
        // With the window hidden, isVisible() would be false for its children anyway;
        // isVisibleTo() shows that the board itself was hidden too.
        QVERIFY(!board()->isVisibleTo(window()));
        m_impl->button()->click();
        QVERIFY(board()->isVisible());
        QCOMPARE(lmUsageLogCount(101108001), before + 1);
        m_impl->button()->click();
        QCOMPARE(lmUsageLogCount(101108001), before + 1);
    }

    // Switched live to English, the board's page bar, button bar and menu
    // read English, each text whole; switched back they read Chinese again.
    void englishAfterASwitch()
    {
        m_impl->button()->click();
        QVERIFY(window()->isVisible());
        m_impl->updateTranslator("CN", "EN");
        // A failing check returns from the slot early; the guard then switches back to Chinese,
        // which later tests compare against.
        auto back = qScopeGuard([this] { m_impl->updateTranslator("EN", "CN"); });
        // Gathers texts still in Chinese and texts that are cut off. It is evaluated again on each
        // retry, and what remains becomes the failure message.
        auto wrong = [this] { return LmPanelFit::chineseTexts(window()) + LmPanelFit::textsCut(window()); };
        QTRY_VERIFY2(wrong().isEmpty(), qPrintable(wrong().join('\n')));
        QCOMPARE(window()->navigator()->button("packupButton")->text(), QStringLiteral("Collapse"));
        // From here the switch back is made explicitly, so the guard must not repeat it.
        back.dismiss();
        m_impl->updateTranslator("EN", "CN");
        QCOMPARE(window()->navigator()->button("packupButton")->text(), QStringLiteral("收起"));
        QCOMPARE(window()->navigator()->button("leftButton")->text(), QStringLiteral("上一页"));
        window()->navigator()->button("packupButton")->click();
        QVERIFY(!window()->isVisible());
    }

    void windowedKeepsTheBand()
    {
        LmToolAction* redu = window()->navigator()->button("reduButton");
        redu->click();
        QVERIFY(window()->isWindowed());
        // The button names what the next click does: "full screen" while windowed, "restore" while
        // filling the host.
        QCOMPARE(redu->text(), QStringLiteral("全屏"));
        // Half of the classroom window it lives in (the screen, on a board
        // shown full screen), opened from its middle and inside it.
        const QRect host = c->mainWidget()->rect();
        // With the 1280 x 800 host this is 640 x 450: half the height is 400, and the extra 50
        // matches the top margin checked below.
        QCOMPARE(window()->size(), QSize(host.width() / 2, host.height() / 2 + 50));
        QVERIFY2(host.contains(window()->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                     .arg(window()->x()).arg(window()->y()).arg(window()->width()).arg(window()->height())));
        window()->navigator()->button("packupButton")->click();
        // Spoils the margin while the board is collapsed, so the next check proves that reopening
        // sets the 50 again and does not merely keep it.
        window()->boardLayout()->setContentsMargins(0, 0, 0, 0);
        m_impl->button()->click();
        QCOMPARE(window()->boardLayout()->contentsMargins(), QMargins(0, 50, 0, 0));
        redu->click();
        QVERIFY(!window()->isWindowed());
        QCOMPARE(redu->text(), QStringLiteral("还原"));
        QCOMPARE(window()->boardLayout()->contentsMargins(), QMargins(0, 0, 0, 0));
        // The window is a child of the classroom window, so filling it means geometry equal to the
        // host's rect, starting at 0,0.
        QCOMPARE(window()->geometry(), host);
    }

    // The half-screen window keeps its three bars apart and inside it, on
    // one row where they fit and with the tool bar above the others where not.
    void halfScreenBarsApart_data()
    {
        QTest::addColumn<QSize>("host");
        QTest::addColumn<bool>("oneRow");
        // The window gets half the host's width: 960 here, but 640 and 512 in the next two rows,
        // where the bars no longer fit side by side.
        QTest::newRow("1920 x 1080: one row") << QSize(1920, 1080) << true;
        QTest::newRow("1280 x 800: tool bar above") << QSize(1280, 800) << false;
        QTest::newRow("1024 x 768: tool bar above") << QSize(1024, 768) << false;
    }

    void halfScreenBarsApart()
    {
        QFETCH(QSize, host);
        QFETCH(bool, oneRow);
        LmMainWidget* main = c->mainWidget();
        // The host is shared, so its size is kept here and put back at the end for the tests that
        // follow.
        const QSize before = main->size();
        main->resize(host);
        // Lets pending resize and layout events run before the board is opened at the new size.
        QCoreApplication::processEvents();
        m_impl->button()->click();
        LmToolAction* redu = window()->navigator()->button("reduButton");
        redu->click();
        QVERIFY(window()->isWindowed());
        const QRect inside = window()->rect();
        // geometry() is relative to a widget's parent. Comparing the bars with the window's rect,
        // and with each other, relies on their parents sharing the window's origin.
        const QRect tool = window()->toolBar()->geometry();
        const QRect pages = window()->navigator()->pagesBar()->geometry();
        const QRect change = window()->navigator()->changeBar()->geometry();
        for (const QRect& r : {tool, pages, change})
            QVERIFY2(inside.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6").arg(r.x()).arg(r.y())
                         .arg(r.width()).arg(r.height()).arg(inside.width()).arg(inside.height())));
        QVERIFY(!tool.intersects(pages));
        QVERIFY(!tool.intersects(change));
        QVERIFY(!pages.intersects(change));
        // Equal bottom edges count as one row, so this fails both when the tool bar is lifted
        // needlessly and when it is not lifted although it should be.
        QCOMPARE(tool.bottom() == pages.bottom(), oneRow);
        redu->click();
        QVERIFY(!window()->isWindowed());
        main->resize(before);
        QCoreApplication::processEvents();
    }

    void embeddedBarHasSixButtons()
    {
        QCOMPARE(window()->toolBar()->buttonCount(), 6);
        // Six buttons in 372 come to 62 each; the standalone window tested in
        // scaleOfTheThumbnails() has five in 310, again 62 each.
        QCOMPARE(window()->toolBar()->width(), 372);
        QVERIFY(window()->toolButton("settingButton")->isVisible());
    }

    // Follows the click rules of the two tools: a click on an inactive tool selects it, and
    // further clicks toggle its panel. The checks tie stylus 0 to the pen, 1 to the eraser and 3
    // to selecting.
    void penAndEraserClicks()
    {
        LmToolAction* pen = window()->toolButton("memoryPenButton");
        LmToolAction* erase = window()->toolButton("memoryEraseButton");
        LmToolAction* select = window()->toolButton("selectButton");
        // Puts the pen in hand whatever the earlier tests left, as the click sequence depends on
        // the starting tool.
        board()->setStylus(0);
        // Pen active, count 1: the first click opens the panel, the next closes it.
        QCOMPARE(window()->penClickCount(), 1);
        pen->click();
        QVERIFY(window()->penPopup()->isVisible());
        pen->click();
        QVERIFY(!window()->penPopup()->isVisible());
        // From another tool the first click only selects the pen.
        select->click();
        QCOMPARE(board()->getStylus(), 3);
        pen->click();
        QVERIFY(!window()->penPopup()->isVisible());
        QCOMPARE(board()->getStylus(), 0);
        // The eraser: selecting it, then opening its panel.
        erase->click();
        QCOMPARE(board()->getStylus(), 1);
        QVERIFY(!window()->erasePopup()->isVisible());
        erase->click();
        QVERIFY(window()->erasePopup()->isVisible());
        QCOMPARE(LmMemoryBrushObject::instance()->currentCore()->eraserWidth(), 75.0);
        erase->click();
        QVERIFY(!window()->erasePopup()->isVisible());
        // A new eraser width selects the eraser.
        pen->click();
        // Emitted as if a width had been picked in the panel. The pen click just before makes the
        // change of stylus from 0 to 1 visible.
        emit window()->erasePopup()->eraseWidthChanged(40);
        QCOMPARE(board()->getStylus(), 1);
        QCOMPARE(LmMemoryBrushObject::instance()->currentCore()->eraserWidth(), 40.0);
    }

    void clearingThePageSelectsThePen()
    {
        lmAddStroke(board()->lmScene(), QPointF(0, 0), QPointF(100, 0));
        // Starts from the eraser; with the pen already active, the switch back to it would prove
        // nothing.
        board()->setStylus(1);
        emit window()->erasePopup()->clearScene();
        QVERIFY(window()->toolButton("memoryPenButton")->isChecked());
        QCOMPARE(board()->getStylus(), 0);
        QVERIFY(board()->lmScene()->boardItems().isEmpty());
    }

    // A stroke drawn with the mouse lands on the small blackboard, not on the lesson.
    void strokeLandsOnTheMemoryBoard()
    {
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // The lesson's own item count, taken before drawing, shows afterwards that the stroke did
        // not reach the classroom board.
        const int lesson = c->mainView()->lmScene()->boardItems().size();
        window()->penPopup()->hide();
        LmMemoryBrushObject::instance()->setPen(Qt::white, 4);
        drawOn(board(), QPointF(-200, 0), QPointF(200, 100));
        // An exact 1 needs a page without strokes, which the clearing test just before leaves
        // behind.
        QCOMPARE(LmMemoryBrushObject::instance()->currentCore()->strokes().size(), 1);
        QCOMPARE(c->mainView()->lmScene()->boardItems().size(), lesson);
        QVERIFY(window()->grab().save(lmMemoryPngPath("memory_board_window.png")));
    }

    void pagesFromTheBar()
    {
        LmMemoryNavigatorWidget* nav = window()->navigator();
        const int pages = board()->sceneCount();
        // Must be written before the click, because the setting takes effect when a page is added.
        setSplitScreen(true);
        nav->button("addButton")->click();
        QCOMPARE(board()->sceneCount(), pages + 1);
        // Both %1 take the same number: starting from one page, the label reads "2/2", the new
        // last page being the current one.
        QCOMPARE(nav->pageNumberLabel()->text(), QString("%1/%1").arg(pages + 1));
        // The split line follows the settings file on the next page added.
        QVERIFY(board()->isSplitScreenLine());
        QCOMPARE(board()->splitScreenLineColor(), QColor("#1C1C1C"));
        setSplitScreen(false);
        nav->button("leftButton")->click();
        // Indexes count from 0 and the label from 1: with one page at the start, index 0 is shown
        // as "1/2".
        QCOMPARE(board()->currentSceneIndex(), pages - 1);
        QCOMPARE(nav->pageNumberLabel()->text(), QString("%1/%2").arg(pages).arg(pages + 1));
        nav->button("addButton")->click();
        QVERIFY(!board()->isSplitScreenLine());
        // Removing down to the last page leaves one page, with its core.
        while (board()->sceneCount() > 1)
            emit nav->removeIndex(0);
        // One removal more than there are pages to spare: the count must stay at 1 and not drop to
        // 0.
        emit nav->removeIndex(0);
        // Runs the deletions queued by deleteLater() now, so the checks below see the state after
        // them, including that the remaining scene still has its core.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(board()->sceneCount(), 1);
        QCOMPARE(nav->thumbnails()->count(), 1);
        QVERIFY(LmMemoryBrushObject::instance()->coreOf(board()->lmScene()));
    }

    // The classroom window puts its toolbar and page bar back on top whenever
    // its pages or bars change; the small blackboard stays above them.
    void boardStaysAboveTheClassroomBars()
    {
        LmMainWidget* main = c->mainWidget();
        m_impl->button()->click();
        QVERIFY(window()->isVisible());
        window()->navigator()->button("addButton")->click();
        // Together with the added page this sets off the restacking of the classroom bars, whose
        // outcome is examined below.
        main->setPageInfo(0, 1);
        QCoreApplication::processEvents();
        QWidget* tool = main->getBoardTool();
        QVERIFY(tool->isVisible());
        // Two spots where classroom bars would show through: the middle of the toolbar and a point
        // near the bottom right corner, (1220,740) on a 1280 x 800 host.
        for (const QPoint& p : {tool->geometry().center(), QPoint(main->width() - 60, main->height() - 60)}) {
            QWidget* at = main->childAt(p);
            // childAt() gives the topmost child at the point, often a widget deep inside the
            // board. Where there is none it gives null, which isAncestorOf() answers with false,
            // so the check fails and reports "nothing".
            QVERIFY2(at == window() || window()->isAncestorOf(at),
                     qPrintable(QStringLiteral("%1 covers the small blackboard").arg(at ? at->metaObject()->className() : "nothing")));
        }
    }

    // On the classroom window the page button opens the thumbnail list above
    // the board, and a page is removed through the list's menu.
    void pageRemovedThroughTheThumbnails()
    {
        LmMainWidget* main = c->mainWidget();
        m_impl->button()->click();
        LmMemoryNavigatorWidget* nav = window()->navigator();
        while (board()->sceneCount() < 3)
            nav->button("addButton")->click();
        const int n = board()->sceneCount();
        LmViewNavigator* thumbs = nav->thumbnails();
        QPushButton* page = nav->pageButton();
        QVERIFY(!thumbs->isVisible());
        page->click();
        QVERIFY(page->isChecked());
        QVERIFY(thumbs->isVisible());
        // The list sits inside the small blackboard, so its centre is mapped to the classroom
        // window before asking what lies on top there.
        const QPoint centre = thumbs->mapTo(main, thumbs->rect().center());
        QWidget* at = main->childAt(centre);
        QVERIFY(at == thumbs || thumbs->isAncestorOf(at));

        // Right-click the second thumbnail and take "Delete page".
        board()->setActiveScene(0, true);
        const QList<LmGraphicsScene*> before = board()->sceneList();
        const QRect second = thumbs->visualItemRect(thumbs->item(1));
        QVERIFY(second.isValid());
        // Queued before the event is sent, because the menu holds up sendEvent() until it closes;
        // the timer fires in the menu's event loop. Down moves to the first entry and Return
        // triggers it.
        QTimer::singleShot(0, this, [] {
            QWidget* menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, second.center(),
                                    thumbs->viewport()->mapToGlobal(second.center()));
        QApplication::sendEvent(thumbs->viewport(), &menuEvent);
        QCOMPARE(board()->sceneCount(), n - 1);
        QCOMPARE(thumbs->count(), n - 1);
        // Only the pointer is compared; the removed scene may already be deleted, so it must not
        // be dereferenced.
        QVERIFY(!board()->sceneList().contains(before.at(1)));
        // Takes the part after the slash, the page total: "2" from "1/2".
        QCOMPARE(nav->pageNumberLabel()->text().section('/', 1), QString::number(n - 1));
        page->click();
        QVERIFY(!thumbs->isVisible());
    }

    // Writing on a page, then leaving it: its thumbnail shows the writing.
    void thumbnailFollowsTheWriting()
    {
        LmMemoryNavigatorWidget* nav = window()->navigator();
        while (board()->sceneCount() < 2)
            nav->button("addButton")->click();
        nav->setCurrentPage(0);
        LmViewNavigator* thumbs = nav->thumbnails();
        // Renders the first thumbnail at the list's icon size, so two states can be compared pixel
        // by pixel.
        auto icon = [thumbs] { return thumbs->item(0)->icon().pixmap(thumbs->iconSize()).toImage(); };
        QCoreApplication::processEvents();
        const QImage before = icon();
        // Wide and long on purpose, so the stroke still changes pixels once the page is shrunk to
        // a thumbnail.
        lmAddStroke(board()->lmScene(), QPointF(-600, -200), QPointF(600, 200), Qt::yellow, 60);
        // Leaving the page is what brings its thumbnail up to date; the change is then polled for
        // up to ten seconds.
        nav->setCurrentPage(1);
        QTRY_VERIFY_WITH_TIMEOUT(icon() != before, 10000);
    }

    // A page moved in the page bar moves on the board; the thumbnails in
    // between follow.
    void movedPageFollowsOnTheBoard()
    {
        LmMemoryNavigatorWidget* nav = window()->navigator();
        while (board()->sceneCount() < 3)
            nav->button("addButton")->click();
        const int n = board()->sceneCount();
        // The first and last page get different strokes, so their thumbnails can be told apart
        // after the move.
        lmAddStroke(board()->sceneList().at(0), QPointF(-100, 0), QPointF(100, 0), Qt::red, 30);
        lmAddStroke(board()->sceneList().at(n - 1), QPointF(0, -100), QPointF(0, 100), Qt::green, 30);
        for (int i = 0; i < n; ++i) {
            // updateCurrentIndexPixmap() works on the current page, so each page is made active
            // before its thumbnail is refreshed.
            board()->setActiveScene(i, true);
            board()->updateCurrentIndexPixmap();
        }
        board()->setActiveScene(0, true);
        const QList<LmGraphicsScene*> before = board()->sceneList();
        LmViewNavigator* thumbs = nav->thumbnails();
        QCOMPARE(thumbs->count(), n);
        auto icon = [thumbs](int i) { return thumbs->item(i)->icon().pixmap(thumbs->iconSize()).toImage(); };
        const QImage first = icon(0);
        const QImage last = icon(n - 1);
        // If the two pictures were equal, the comparisons after the move would pass without
        // showing anything.
        QVERIFY(first != last);
        // Stands for dragging the first thumbnail to the end. With three pages A, B, C the order
        // becomes B, C, A: A stays current at index 2, and C's picture moves to index 1.
        emit thumbs->moveIndex(0, n - 1);
        QList<LmGraphicsScene*> expected = before;
        expected.move(0, n - 1);
        QCOMPARE(board()->sceneList(), expected);
        QCOMPARE(board()->currentSceneIndex(), n - 1);
        QCOMPARE(thumbs->count(), n);
        QCOMPARE(icon(n - 1), first);
        QCOMPARE(icon(n - 2), last);
        QCOMPARE(nav->pageNumberLabel()->text(), QStringLiteral("%1/%1").arg(n));
        // And back to the front.
        emit thumbs->moveIndex(n - 1, 0);
        QCOMPARE(board()->sceneList(), before);
        QCOMPARE(board()->currentSceneIndex(), 0);
        QCOMPARE(icon(0), first);
        QCOMPARE(icon(n - 1), last);
    }
    // Quitting a board with writing on it asks to save first; the dialog's
    // close button keeps the board.
    void quitAsksToSaveFirst()
    {
        lmAddStroke(board()->lmScene(), QPointF(-50, 0), QPointF(50, 0));
        QStringList asked;
        // Answers dialogs in code and notes each one. A dialog other than the save prompt is
        // recorded by its class name, so a mismatch tells which one came up.
        LmDialogHelper::setAnswerProvider([&asked](QDialog* dialog) {
            auto* save = qobject_cast<SaveWidget*>(dialog);
            asked << (save && save->showType() == SaveWidget::SW_CloseSave ? QStringLiteral("save before quit")
                                                                          : dialog->metaObject()->className());
            return int(QDialog::Rejected);
        });
        window()->quit();
        // The callback holds a reference to the local list, so it must be removed before the slot
        // returns.
        LmDialogHelper::setAnswerProvider({});
        // Comparing the whole list also rules out a second dialog.
        QCOMPARE(asked, QStringList{"save before quit"});
        QVERIFY(window());
    }

    void savePictures()
    {
        // A fresh folder, so the one directory found in it must come from this save.
        QTemporaryDir out;
        lmAddStroke(board()->lmScene(), QPointF(-100, 0), QPointF(100, 0), Qt::red, 10);
        m_answer.folder = out.path();
        window()->toolButton("saveButton")->click();
        const QStringList folders = QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        QVERIFY(folders.first().startsWith(QStringLiteral("小黑板")));
        QVERIFY(QFileInfo::exists(out.filePath(folders.first() + "/第1页.png")));
        QCOMPARE(window()->toast()->label()->text(), QStringLiteral("保存成功"));

        // A folder that cannot be made: "Save Failed".
        QFile blocker(out.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_answer.folder = out.filePath("file");
        window()->toolButton("saveButton")->click();
        QCOMPARE(window()->toast()->label()->text(), QStringLiteral("保存失败"));
        // A cancelled folder dialog changes nothing.
        window()->toast()->hide();
        m_answer.folder.clear();
        window()->toolButton("saveButton")->click();
        QVERIFY(!window()->toast()->isVisible());
    }

    void shareButtonSharesTheBoard()
    {
        LmFakeHttpServer server;
        QVERIFY(server.start());
        const QString link = QStringLiteral("https://share.example.org/s/board");
        // The reply the local server gives for the share request: code 200 and the link as data.
        server.setFile("/gateway/edu/previewWorkUp/hero/batch/share",
                       QJsonDocument(QJsonObject{{"code", 200}, {"data", link}}).toJson());
        // Points the program at the local server, and must be set before the share button sends
        // its request.
        qApp->setProperty("apiBase", server.urlText(QStringLiteral("/gateway")));
        window()->toolButton("shareButton")->click();
        ShareWidget* share = window()->shareDialog();
        QVERIFY(share->isVisible());
        // The reply arrives through the event loop, so the state is polled; the next check then
        // sees that one request was enough.
        QTRY_COMPARE_WITH_TIMEOUT(share->state(), ShareWidget::Ready, 10000);
        QCOMPARE(server.requests().size(), 1);
        share->findChild<QPushButton*>(QStringLiteral("pbZoom"))->click();
        QVERIFY(share->fullDialog()->isVisible());
        QTest::mouseClick(share->fullDialog(), Qt::LeftButton);
        QVERIFY(!share->fullDialog()->isVisible());
        share->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
        QVERIFY(!share->isVisible());
        // An invalid QVariant removes the dynamic property, so later tests do not inherit the
        // address of a server that ends with this slot.
        qApp->setProperty("apiBase", QVariant());
    }

    void scaleOfTheThumbnails_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::newRow("960 x 590") << QSize(960, 590) << 0.5;
        // A scale of 0.0 is a marker, not an expected value: at this size the list must keep the
        // scale it had before.
        QTest::newRow("2560 x 1080: none handed") << QSize(2560, 1080) << 0.0;
    }
    void scaleOfTheThumbnails()
    {
        QFETCH(QSize, size);
        QFETCH(double, scale);
        // Not embedded, so its tool bar has five buttons where the shared window has six.
        LmMemoryMainWidget standalone;
        QCOMPARE(standalone.toolBar()->buttonCount(), 5);
        QCOMPARE(standalone.toolBar()->width(), 310);
        standalone.show();
        const double before = standalone.navigator()->thumbnails()->scale();
        standalone.setFixedSize(size);
        QCOMPARE(standalone.size(), size);
        QCOMPARE(standalone.navigator()->thumbnails()->scale(), scale > 0 ? scale : before);
    }

    // The page button shows the thumbnail list over the board and hides it
    // again.
    void pageButtonShowsTheThumbnails()
    {
        LmMemoryMainWidget standalone;
        standalone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&standalone));
        LmViewNavigator* thumbs = standalone.navigator()->thumbnails();
        QPushButton* page = standalone.navigator()->pageButton();
        page->click();
        QVERIFY(thumbs->isVisible());
        // The topmost widget may be the list itself or a child of it such as its viewport; both
        // count as the list lying over the board.
        QCOMPARE(standalone.childAt(thumbs->geometry().center()) == thumbs
                     || thumbs->isAncestorOf(standalone.childAt(thumbs->geometry().center())),
                 true);
        page->click();
        QVERIFY(!thumbs->isVisible());
        // Embedded, it opens the list too.
        standalone.setEmbedded(true);
        page->click();
        QVERIFY(thumbs->isVisible());
    }

    // Building the window empties the board's own work folder and nothing
    // outside it, also where a link points out of it.
    void windowWipesOnlyItsWorkFolder()
    {
        QTemporaryDir outside;
        QFile keep(outside.filePath("keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        const QString root = LmMemoryWorkDir::root();
        QVERIFY(QDir().mkpath(root + "/old/deeper"));
        // One link lies deep inside a folder and the next directly in the root, so both the
        // recursive deletion and the top level are tried.
        QVERIFY(QFile::link(outside.path(), root + "/old/deeper/link"));
        QVERIFY(QFile::link(outside.path(), root + "/toplink"));
        // Its constructor does the wiping, so the old content has to be in place before this line.
        LmMemoryMainWidget w;
        QVERIFY(!QFileInfo::exists(root + "/old"));
        // isSymLink() looks at the entry itself, whereas exists() would follow the link to its
        // target.
        QVERIFY(!QFileInfo(root + "/toplink").isSymLink());
        // Survives only if the links were removed as links and not followed into the outside
        // folder.
        QVERIFY(QFileInfo::exists(outside.filePath("keep.txt")));
        QVERIFY(QFileInfo(LmMemoryBrushObject::instance()->videoRecord()->recordingFolder()).isDir());
        // QCOMPARE needs the same type on both sides, hence the qint64.
        QCOMPARE(LmMemoryBrushObject::instance()->videoRecord()->frameCount(), qint64(0));
    }

    // The same kind of drag is tried twice: while the window is not yet windowed it must not move
    // it, and after restore() the place it was dragged to must outlast a full-screen round trip.
    void dragOnlyWhenWindowed()
    {
        LmMemoryMainWidget w;
        w.show();
        const QPoint start = w.pos();
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        QTest::mouseMove(&w, QPoint(400, 350));
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(400, 350));
        QCOMPARE(w.pos(), start);
        w.restore();
        const QPoint press(20, 20);
        QMouseEvent down(QEvent::MouseButtonPress, press, w.mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&w, &down);
        // The target is fixed in screen coordinates, 30 right and 40 down from the press. Each
        // later event maps it to local coordinates anew, so it stays right even if the window has
        // moved meanwhile.
        const QPoint to = w.mapToGlobal(press) + QPoint(30, 40);
        QMouseEvent move(QEvent::MouseMove, w.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QMouseEvent up(QEvent::MouseButtonRelease, w.mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(&w, &up);
        const QPoint dragged = w.restorePoint();
        w.fullScreen();
        w.restore();
        // Restoring puts the window 85 above the remembered point: a restorePoint() of (100,200)
        // gives a position of (100,115).
        QCOMPARE(w.pos(), dragged - QPoint(0, 85));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_MemoryPlugin)
#include "tst_memoryplugin.moc"
