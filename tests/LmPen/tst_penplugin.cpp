// The pen plug-in on the classroom window: its buttons and pop-ups, one pen
// core per page on shared settings, the events it posts and its usage logs.

#include "LmPenImpl.h"
#include "LmTestEventBus.h"
#include "LmTestUsageLog.h"

#include "LmBoardTool.h"
#include "LmNavigatorWidget.h"
#include "LmErasePopup.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPenCore.h"
#include "LmPenPopup.h"
#include "LmStrokeItem.h"
#include "LmToolAction.h"

#include "ctkPlugin.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

// Each slot acts on the running window as a user would, by clicks, slider moves and strokes, and
// then checks the result on the pages' pen cores, in the recorded bus events and in the usage log
// counts. The slots are one sequence, not independent tests: they share the window, the plug-in
// object, two pages and whatever tool, widths and pop-up state the previous slot left. The first
// slot must run first, because it builds the window and adds the second page. Bus events are
// awaited with QTRY_COMPARE, while changes of tool or core are mostly compared at once.
class tst_PenPlugin : public QObject
{
    Q_OBJECT

private:
    // Holds the event bus's files. As a member it is removed only with the test object, after
    // cleanupTestCase has stopped the framework.
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmTestEventRecorder m_recorder;
    LmPenImpl* m_impl = nullptr;
    LmMainController* c = nullptr;

    LmGraphicsView* view() const { return c->mainView(); }

    // Draws a straight stroke by sending mouse events to the viewport, with both ends in scene
    // coordinates. From (-100, 0) to (100, 40) each of the ten moves advances by (20, 4): the
    // first lands on (-80, 4) and the last on the end point, where the button is then released.
    void drawOnMainBoard(const QPointF& from, const QPointF& to)
    {
        QWidget* vp = view()->viewport();
        auto send = [&](QEvent::Type t, const QPointF& s) {
            const QPoint p = view()->mapFromScene(s);
            // A mouse event carries the buttons still held after it, so a release reports none
            // while press and moves report the left one.
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        };
        send(QEvent::MouseButtonPress, from);
        // Dividing by 10.0 keeps the fraction; an integer division would give 0 up to the ninth
        // move and make the stroke one jump.
        for (int i = 1; i <= 10; ++i)
            send(QEvent::MouseMove, from + (to - from) * (i / 10.0));
        send(QEvent::MouseButtonRelease, to);
    }

private slots:
    // Leaves the window unbuilt on purpose: initUI is called by the first slot, which needs to see
    // the plug-in refuse before there is a window.
    void initTestCase()
    {
        QVERIFY(m_storage.isValid());
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        // The wildcard records every topic under view, so a slot can also demand that nothing at
        // all was posted.
        m_recorder.listen(m_context, QStringLiteral("org/vantrel/view/*"));
        c = LmMainController::getInstance();
        c->setContext(m_context);
        c->setScenarioType(LmScenarioClassing);
        m_impl = new LmPenImpl(m_context, this);
    }

    void cleanupTestCase()
    {
        // The view tells its interfaces about the pages it destroys: the
        // interface outlives the windows.
        ctkPluginFrameworkLauncher::stop();
        delete LmMainController::getInstance();
        // The plug-in object is also a child of the test object. Deleting it here takes it off the
        // parent's list, so it is not deleted a second time.
        delete m_impl;
        m_impl = nullptr;
    }

    void initInterfaceWaitsForTheClassingWindow()
    {
        QVERIFY(!c->mainWidget());
        // Without a main window the call returns false and creates no button, so it can simply be
        // repeated later.
        QVERIFY(!m_impl->initInterface());
        QVERIFY(!m_impl->penButton());
        c->initUI();
        QVERIFY(c->mainWidget());
        // Cleared between building the window and the successful call, so the counts below cover
        // only what that call announces.
        m_recorder.clear();
        QVERIFY(m_impl->initInterface());
        // The starting colour and width are announced once, for what else
        // draws in the pen's colour.
        QTRY_COMPARE(m_recorder.count(QStringLiteral("org/vantrel/view/penWidthChanged")), 1);
        QCOMPARE(m_recorder.count(QStringLiteral("org/vantrel/view/penColorChanged")), 1);
        QCOMPARE(m_recorder.events(QStringLiteral("org/vantrel/view/penColorChanged")).first()
                     .getProperty(QStringLiteral("content")).toString(), QStringLiteral("#ffffff"));
        QCOMPARE(m_recorder.events(QStringLiteral("org/vantrel/view/penWidthChanged")).first()
                     .getProperty(QStringLiteral("content")).toInt(), m_impl->penPopup()->penWidth);
        // A further call reports success but must not add the buttons again, hence the number of
        // tools is taken before it and compared after.
        const int tools = c->mainWidget()->getBoardTool()->toolWidgets().size();
        QVERIFY(m_impl->initInterface());
        QCOMPARE(c->mainWidget()->getBoardTool()->toolWidgets().size(), tools);
        QVERIFY(c->mainWidget()->getBoardTool()->toolWidgets().contains(m_impl->penButton()));
        QVERIFY(c->mainWidget()->getBoardTool()->toolWidgets().contains(m_impl->eraseButton()));
        QCOMPARE(m_impl->penButton()->property("type").toInt(), 1);
        QCOMPARE(m_impl->eraseButton()->property("type").toInt(), 2);
        QCOMPARE(m_impl->erasePopup()->eraseWidth(), 75);
        QCOMPARE(m_impl->penClickCount(), 1);
        QCOMPARE(m_impl->eraseClickCount(), 0);

        // The existing page already has its core; once the plug-in is registered with the
        // controller, the inserted page gets one too, which makes two. Later slots rely on these
        // two pages.
        c->addCoreInterface(m_impl);
        view()->insertNewScene();
        QCOMPARE(view()->sceneCount(), 2);
        QCOMPARE(m_impl->penCores().size(), 2);
        // Later slots check visibility and map scene points to viewport pixels, so the window
        // needs a size and must be on screen.
        c->mainWidget()->resize(1200, 800);
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
    }

    void penColourReachesEveryPageAndIsPosted()
    {
        m_recorder.clear();
        // Starts from another tool, so that finding the pen active afterwards proves the colour
        // click switched to it.
        view()->setStylus(LmStylusSelect);
        auto* red = m_impl->penPopup()->findChild<QPushButton*>(QStringLiteral("color_ff0000"));
        QVERIFY(red);
        red->click();
        QTRY_COMPARE(m_recorder.count(QStringLiteral("org/vantrel/view/penColorChanged")), 1);
        const ctkEvent e = m_recorder.events(QStringLiteral("org/vantrel/view/penColorChanged")).first();
        QCOMPARE(e.getProperty(QStringLiteral("title")).toString(), QStringLiteral("penColorChanged"));
        QCOMPARE(e.getProperty(QStringLiteral("content")).toString(), QStringLiteral("#ff0000"));
        QVERIFY(!e.getProperty(QStringLiteral("author")).toString().isEmpty());
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
        for (LmPenCore* core : m_impl->penCores())
            QCOMPARE(core->penColor(), QColor(Qt::red));

        // What is drawn now on the main board is red ink on the current page.
        drawOnMainBoard(QPointF(-100, 0), QPointF(100, 40));
        LmPenCore* core = m_impl->penCore(view()->lmScene());
        QVERIFY(core);
        QCOMPARE(core->strokes().size(), 1);
        QCOMPARE(core->strokes().first()->penColor(), QColor(Qt::red));

        // A slider signals only a changed value, so this works because the width is not 6 yet. The
        // recorder was not cleared after the colour click, so a count of one also shows that the
        // click posted no width.
        m_impl->penPopup()->findChild<QSlider*>(QStringLiteral("widthSlider"))->setValue(6);
        QTRY_COMPARE(m_recorder.count(QStringLiteral("org/vantrel/view/penWidthChanged")), 1);
        QCOMPARE(m_recorder.events(QStringLiteral("org/vantrel/view/penWidthChanged")).first()
                     .getProperty(QStringLiteral("content")).toInt(), 6);
        for (LmPenCore* core : m_impl->penCores())
            QCOMPARE(core->penWidth(), 6.0);
    }

    void highlighterWidthIsNotPosted()
    {
        m_recorder.clear();
        m_impl->penPopup()->findChild<QToolButton*>(QStringLiteral("hightKindButton"))->click();
        // The same slider object sets the width of whichever kind is chosen: here it reaches the
        // marker, not the pen.
        m_impl->penPopup()->findChild<QSlider*>(QStringLiteral("widthSlider"))->setValue(21);
        QCOMPARE(view()->getStylus(), int(LmStylusHighlighter));
        for (LmPenCore* core : m_impl->penCores()) {
            QCOMPARE(core->markerWidth(), 21.0);
            QCOMPARE(core->markerColor(), m_impl->penPopup()->hightColor());
        }
        // An absence cannot be polled for, so a late event gets 150 ms to arrive before the total
        // over all view topics is checked.
        QTest::qWait(150);
        QCOMPARE(m_recorder.count(), 0);
        // Back to the pen only after the count, so an event from this switch could not disturb it.
        m_impl->penPopup()->findChild<QToolButton*>(QStringLiteral("penKindButton"))->click();
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
    }

    // A click that comes from another tool only selects the pen and is logged. Clicks with the pen
    // already active open and close the pop-up in turn and are not logged. The toolbar's hide
    // timer runs exactly while the pop-up is closed.
    void penButtonClickParity()
    {
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        view()->setStylus(LmStylusEraser);
        // Earlier clicks may already be in the log, so only the growth from this baseline is
        // compared.
        const int logged = lmUsageLogCount(101130001);
        m_impl->penButton()->click();
        QCOMPARE(lmUsageLogCount(101130001), logged + 1);
        QVERIFY(!m_impl->penPopup()->isVisible());
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
        QVERIFY(tool->isHideTimerActive());

        m_impl->penButton()->click();
        QVERIFY(m_impl->penPopup()->isVisible());
        QVERIFY(!tool->isHideTimerActive());
        QCOMPARE(lmUsageLogCount(101130001), logged + 1);

        m_impl->penButton()->click();
        QVERIFY(!m_impl->penPopup()->isVisible());
        QVERIFY(tool->isHideTimerActive());

        // Closing by a click elsewhere counts as a click: the next click opens.
        m_impl->penButton()->click();
        QVERIFY(m_impl->penPopup()->isVisible());
        QTest::mouseClick(c->mainWidget()->getBoardTool(), Qt::LeftButton);
        QVERIFY(!m_impl->penPopup()->isVisible());
        m_impl->penButton()->click();
        QVERIFY(m_impl->penPopup()->isVisible());
        // Closes the pop-up again, so the next slot does not start with it open.
        m_impl->penButton()->click();
        QVERIFY(!m_impl->penPopup()->isVisible());
    }

    void eraseButtonClickParity()
    {
        view()->setStylus(LmStylusPen);
        const int logged = lmUsageLogCount(101130002);
        m_impl->eraseButton()->click();
        QCOMPARE(lmUsageLogCount(101130002), logged + 1);
        QVERIFY(!m_impl->erasePopup()->isVisible());
        QCOMPARE(view()->getStylus(), int(LmStylusEraser));
        // 75 is the starting width seen in the first slot, so no slot before this one may change
        // the eraser's width. From here on it is 40, which is why later checks read it from the
        // pop-up.
        for (LmPenCore* core : m_impl->penCores())
            QCOMPARE(core->eraserWidth(), 75.0);
        m_impl->eraseButton()->click();
        QVERIFY(m_impl->erasePopup()->isVisible());
        QCOMPARE(lmUsageLogCount(101130002), logged + 1);
        m_recorder.clear();
        m_impl->erasePopup()->findChild<QSlider*>(QStringLiteral("eraseWidthSlider"))->setValue(40);
        QTRY_COMPARE(m_recorder.count(QStringLiteral("org/vantrel/view/eraseWidthChanged")), 1);
        for (LmPenCore* core : m_impl->penCores())
            QCOMPARE(core->eraserWidth(), 40.0);
        m_impl->eraseButton()->click();
        QVERIFY(!m_impl->erasePopup()->isVisible());
    }

    // A pop-up holds the toolbar up; closing it with a tap elsewhere must let
    // the bar hide again, as closing it with its own button does.
    void popupClosedElsewhereLetsTheBarHide_data()
    {
        QTest::addColumn<bool>("eraser");
        QTest::addColumn<bool>("onBoard");
        QTest::newRow("pen, tap on the board") << false << true;
        QTest::newRow("pen, tap on the toolbar") << false << false;
        QTest::newRow("eraser, tap on the board") << true << true;
        QTest::newRow("eraser, tap on the toolbar") << true << false;
    }

    void popupClosedElsewhereLetsTheBarHide()
    {
        QFETCH(bool, eraser);
        QFETCH(bool, onBoard);
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        LmToolAction* button = eraser ? m_impl->eraseButton() : m_impl->penButton();
        // The two pop-up classes are unrelated pointer types to the conditional operator, so both
        // branches are cast to QWidget.
        QWidget* popup = eraser ? static_cast<QWidget*>(m_impl->erasePopup())
                                : static_cast<QWidget*>(m_impl->penPopup());
        // The number of clicks needed depends on the state left behind: the first eraser row
        // follows a pen row, so one click selects the eraser and a second opens its pop-up, while
        // the next row needs just one. The limit of three ends the loop if the pop-up never opens.
        for (int i = 0; i < 3 && !popup->isVisible(); ++i)
            button->click();
        QVERIFY(popup->isVisible());
        QVERIFY(!tool->isHideTimerActive());

        QWidget* elsewhere = onBoard ? view()->viewport() : static_cast<QWidget*>(tool);
        QTest::mouseClick(elsewhere, Qt::LeftButton, Qt::NoModifier, elsewhere->rect().center());
        QTRY_VERIFY(!popup->isVisible());
        QTRY_VERIFY(tool->isHideTimerActive());

        // The next click on the button opens the pop-up again and holds the bar.
        button->click();
        QVERIFY(popup->isVisible());
        QVERIFY(!tool->isHideTimerActive());
        // Leaves the pop-up closed with its own button, so the next row starts from a known state.
        button->click();
        QVERIFY(!popup->isVisible());
        QVERIFY(tool->isHideTimerActive());
    }

    void clearReturnsToThePen()
    {
        LmGraphicsScene* page = view()->lmScene();
        view()->setStylus(LmStylusPen);
        drawOnMainBoard(QPointF(0, -50), QPointF(80, 50));
        // Without ink on the page the empty list after clearing would prove nothing.
        QVERIFY(!page->boardItems().isEmpty());
        view()->setStylus(LmStylusEraser);
        m_impl->erasePopup()->findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
        QVERIFY(page->boardItems().isEmpty());
        QVERIFY(m_impl->penButton()->isChecked());
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
    }

    void newPageTakesTheActiveTool()
    {
        m_impl->penPopup()->findChild<QToolButton*>(QStringLiteral("stampKindButton"))->click();
        m_impl->penPopup()->findChild<QSlider*>(QStringLiteral("widthSlider"))->setValue(80);
        // The stylus in force is remembered and compared as a number, so the checks hold for
        // whatever value the stamp button sets.
        const int stylus = view()->getStylus();
        // Only the new page's core is set up: the board's stylus is not set
        // again (that went to every page, for each page a lesson adds).
        QSignalSpy stylusSet(view(), &LmGraphicsView::sigStylusChanged);
        LmGraphicsScene* page = view()->insertNewScene();
        QCOMPARE(stylusSet.count(), 0);
        QCOMPARE(view()->getStylus(), stylus);
        QCOMPARE(page->stylus(), stylus);
        LmPenCore* core = m_impl->penCore(page);
        QVERIFY(core);
        QCOMPARE(core->stampWidth(), 80.0);
        QCOMPARE(core->stampFile(), m_impl->penPopup()->stampFile());
        // Every tool's settings, not only the active one's.
        QCOMPARE(core->penWidth(), double(m_impl->penPopup()->penWidth));
        QCOMPARE(core->penColor(), m_impl->penPopup()->penColor());
        QCOMPARE(core->markerWidth(), double(m_impl->penPopup()->hightWidth));
        QCOMPARE(core->eraserWidth(), double(m_impl->erasePopup()->eraseWidth()));
        // Puts the pen back and removes the page. Its core must go with it, which returns the
        // count to the two cores the other slots expect.
        m_impl->penPopup()->findChild<QToolButton*>(QStringLiteral("penKindButton"))->click();
        view()->removeScene(page);
        QCOMPARE(m_impl->penCores().size(), 2);
    }

    void cloudDocumentInClassMakesThePenWhite()
    {
        m_impl->penPopup()->setPenColor(QColor(Qt::blue));
        // Only the path string matters here: the finished signal is emitted by hand and no
        // document is opened. With a local path the blue pen stays; with an empty one it turns
        // white and becomes the active tool.
        c->setLocalFilePath(QStringLiteral("/tmp/lesson.lmba"));
        emit c->sigOpenDocumentFinished();
        QCOMPARE(m_impl->penPopup()->penColor(), QColor(Qt::blue));
        c->setLocalFilePath(QString());
        // Set to select first, otherwise the pen could have been active all along.
        view()->setStylus(LmStylusSelect);
        emit c->sigOpenDocumentFinished();
        QCOMPARE(m_impl->penPopup()->penColor(), QColor(Qt::white));
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
        for (LmPenCore* core : m_impl->penCores())
            QCOMPARE(core->penColor(), QColor(Qt::white));
    }

    void pluginFileRegistersItsServices()
    {
        QSharedPointer<ctkPlugin> plugin = m_context->installPlugin(QUrl::fromLocalFile(LmTestPaths::pluginDir("/LmPen.so")));
        QVERIFY(plugin);
        plugin->start();
        // The recorder listens under view, not on this topic, so the single match is the service
        // of the plug-in file just started.
        const QList<ctkServiceReference> handlers = m_context->getServiceReferences(
            QStringLiteral("org.commontk.service.event.EventHandler"), QStringLiteral("(event.topics=org/vantrel/remote/receive)"));
        QCOMPARE(handlers.size(), 1);
        QObject* object = m_context->getService(handlers.first());
        QVERIFY(object);
        // Class and interface are checked by name, which works even if the library and the test do
        // not share one meta-object.
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), QStringLiteral("LmPenImpl"));
        QVERIFY(object->qt_metacast("org.lm.service.board.LmCoreInterface"));
        plugin->stop();
    }

    void renderToolbarWithPopup()
    {
        view()->setStylus(LmStylusPen);
        m_impl->penButton()->click();
        // With the pen active a click toggles the pop-up, so a first click that leaves it hidden
        // is followed by one that opens it.
        if (!m_impl->penPopup()->isVisible())
            m_impl->penButton()->click();
        QVERIFY(m_impl->penPopup()->isVisible());
        const QString dir = LmTestPaths::testBuildDir("/renders");
        // Saving a picture does not create missing directories. The pictures are only written, not
        // compared with a reference, so this slot fails on a failed save and not on a changed
        // look.
        QDir().mkpath(dir);
        QVERIFY(c->mainWidget()->grab().save(dir + QStringLiteral("/pen_main_board.png")));
        QVERIFY(m_impl->penPopup()->grab().save(dir + QStringLiteral("/pen_plugin_popup.png")));
    }
};

QTEST_MAIN(tst_PenPlugin)
#include "tst_penplugin.moc"
