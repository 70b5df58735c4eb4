// The split screen: window and halves geometry, drawing on a half, the SVG
// export and its hand-over to the main board, the pop-ups' click parity,
// quitting, and an export that cannot be written.

#include "LmSplitImpl.h"
#include "LmSplitOneWidget.h"
#include "LmSplitView.h"
#include "LmSplitWidget.h"
#include "LmTestEventBus.h"
#include "LmTestUsageLog.h"

#include "LmBoardTool.h"
#include "LmDialogHelper.h"
#include "LmErasePopup.h"
#include "LmGraphicsScene.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "LmPenCore.h"
#include "LmPenPopup.h"
#include "LmStrokeItem.h"
#include "LmToolAction.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// Sends one whole stroke synchronously: a press, twelve moves and a release, so the view's
// handlers have run by the time this returns. The events go to the viewport because that is the
// widget a graphics view takes its mouse input from.
void draw(LmSplitView* view, const QPoint& from, const QPoint& to)
{
    QWidget* vp = view->viewport();
    auto send = [&](QEvent::Type t, const QPoint& p) {
        // On a release the held-buttons argument is empty, since Qt no longer counts the button
        // that caused the event.
        QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress, from);
    // The path wavers by 0, 6, 12 or 18 pixels. From (60, 80) to (400, 300), step 3 lands on (145,
    // 135) plus 18 down, so (145, 153). Step 12 adds nothing and ends exactly on the release
    // point.
    for (int i = 1; i <= 12; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 12 + QPoint(0, (i % 4) * 6));
    send(QEvent::MouseButtonRelease, to);
}


} // namespace

// Qt Test runs the slots in the order they are declared, and they share one main window and one
// split screen. Later tests build on what earlier ones leave behind (the widget itself, the stroke
// on the right half, the click counters), so reordering them changes results.
class tst_Split : public QObject
{
    Q_OBJECT

private:
    // Deleted together with the test object, thus after cleanupTestCase has stopped the framework
    // that was started on this path.
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    // Listens to the one topic that exports post to. The count keeps growing, so tests clear it
    // before the action they measure.
    LmTestEventRecorder m_media;
    LmSplitImpl* m_impl = nullptr;
    LmMainController* c = nullptr;

    // Null until initInterface has succeeded, which buildsOnceInTheClassingWindow checks.
    LmSplitWidget* split() const { return m_impl->splitWidget(); }

private slots:
    void initTestCase()
    {
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        m_media.listen(m_context, QStringLiteral("org/vantrel/view/addImg"));
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        m_impl = new LmSplitImpl(m_context);
    }

    void cleanupTestCase()
    {
        LmDialogHelper::setAnswerProvider({});
        ctkPluginFrameworkLauncher::stop();
        delete LmMainController::getInstance();
        delete m_impl;
    }

    // Without the main window initInterface refuses and creates nothing. Once initUI has run it
    // succeeds, and a second call also returns true but must reuse what is there: one split
    // widget, one entry for the button in the toolbar.
    void buildsOnceInTheClassingWindow()
    {
        QVERIFY(!m_impl->initInterface());
        QVERIFY(!split());
        c->initUI();
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->initInterface());
        LmMainWidget* main = c->mainWidget();
        QCOMPARE(main->splitWidget(), static_cast<QWidget*>(split()));
        QCOMPARE(main->findChildren<LmSplitWidget*>().size(), 1);
        QCOMPARE(main->getBoardTool()->popupWidgets().count(m_impl->splitButton()), 1);
        QCOMPARE(m_impl->splitButton()->property("type").toInt(), 10);
        QCOMPARE(m_impl->splitButton()->toolTip(), m_impl->splitButton()->text());

        main->resize(1001, 700);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Compared as a difference, so entries logged earlier do not matter.
        const int logged = lmUsageLogCount(101133001);
        m_impl->splitButton()->click();
        QVERIFY(main->isSplitVisible());
        QVERIFY(split()->isVisible());
        QCOMPARE(lmUsageLogCount(101133001), logged + 1);
    }

    // The halves' toolbars show tool names as the settings dialog chose
    // for the teaching toolbar.
    void halvesFollowTheToolNamesSetting_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("names shown") << true;
        QTest::newRow("icons only") << false;
    }

    // The setting is written while the halves are already on screen, and hiding and showing gives
    // each half a fresh show event before its toolbar is checked. The key is removed at the end so
    // the next row and later tests do not inherit it.
    void halvesFollowTheToolNamesSetting()
    {
        QFETCH(bool, shown);
        c->setSettings(QStringLiteral("AppConfig"), QStringLiteral("showText"), shown);
        for (LmSplitOneWidget* half : {split()->leftView(), split()->rightView()}) {
            half->hide();
            half->show();
            QCOMPARE(half->boardTool()->isBoardShowText(), shown);
        }
        c->removeSettings(QStringLiteral("AppConfig"), QStringLiteral("showText"));
    }

    void halvesAndDividerGeometry_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("odd width") << 1001 << 700;
        QTest::newRow("even width") << 1280 << 720;
    }

    void halvesAndDividerGeometry()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        split()->resize(w, h);
        QCoreApplication::processEvents();
        const QWidget* left = split()->leftView();
        const QWidget* right = split()->rightView();
        // The divider and the quit button are looked up by object name, so renaming either one
        // makes findChild return null here.
        const QWidget* divider = split()->findChild<QLabel*>(QStringLiteral("splitLabel"));
        const QWidget* quit = split()->findChild<QPushButton*>(QStringLiteral("quitButton"));
        QCOMPARE(left->geometry(), QRect(0, 0, w / 2, h));
        QCOMPARE(right->geometry(), QRect(w / 2, 0, w / 2, h));
        QCOMPARE(divider->geometry(), QRect((w - 5) / 2, 0, 5, h));
        QCOMPARE(quit->geometry(), QRect((w - 62) / 2, h - 62 - 6, 62, 62));
        // Plain numbers beside the formulas, to pin the rounding. 1001 / 2 truncates to 500, so
        // the halves cover columns 0 to 999 and column 1000 belongs to neither; (1001 - 5) / 2
        // gives 498.
        if (w == 1001) {
            QCOMPARE(left->width(), 500);
            QCOMPARE(right->x(), 500);
            QCOMPARE(divider->x(), 498);
        }
        // Each half's page spans exactly its visible area, unscaled.
        LmSplitView* view = split()->rightView()->view();
        QCOMPARE(view->page()->sceneRect(), QRectF(view->rect()));
        QVERIFY(view->transform().isIdentity());
        // The half's toolbar sits at the bottom centre.
        LmBoardTool* tool = split()->rightView()->boardTool();
        // In the half's own coordinates: at 1001 x 700 this is x = (500 - 268) / 2 = 116 and y =
        // 610.
        QCOMPARE(tool->geometry(), QRect((w / 2 - 268) / 2, h - 70 - 20, 268, 70));
    }

    void exportPostsAnSvgOfTheHalf()
    {
        // The geometry test leaves the window at 1280 x 720. At 1001 the half is 500 wide, which
        // still holds the stroke ending at x = 400.
        split()->resize(1001, 700);
        QCoreApplication::processEvents();
        LmSplitOneWidget* half = split()->rightView();
        draw(half->view(), QPoint(60, 80), QPoint(400, 300));
        QCOMPARE(half->view()->penCore()->strokes().size(), 1);
        // The brightness count further down depends on this white default.
        QCOMPARE(half->view()->penCore()->strokes().first()->penColor(), QColor(Qt::white));
        m_media.clear();
        half->exportAction()->click();
        // Spins the event loop while waiting, so the event may arrive after the click has
        // returned.
        QTRY_COMPARE(m_media.count(), 1);
        const ctkEvent e = m_media.events().first();
        QCOMPARE(e.getTopic(), QStringLiteral("org/vantrel/view/addImg"));
        QCOMPARE(e.getProperty(QStringLiteral("title")).toString(), QStringLiteral("addImg"));
        QCOMPARE(e.getProperty(QStringLiteral("type")).toString(), QStringLiteral("split"));
        QCOMPARE(e.getProperty(QStringLiteral("location")).toString(), QStringLiteral("right"));
        QVERIFY(!e.getProperty(QStringLiteral("author")).toString().isEmpty());
        const QString file = e.getProperty(QStringLiteral("content")).toString();
        QVERIFY(file.endsWith(QStringLiteral(".svg")));
        QVERIFY(file.startsWith(c->getTempDirPath()));
        QSvgRenderer svg(file);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), half->view()->size());
        QVERIFY(half->tipLabel()->isVisible());
        // Render the picture: the stroke is there, and nothing else: the
        // picture goes over the board's page, whose items must show through.
        QImage img(svg.defaultSize(), QImage::Format_ARGB32);
        // A QImage created from a size has undefined pixels; without the fill both the alpha and
        // the brightness checks would read noise.
        img.fill(Qt::transparent);
        QPainter p(&img);
        svg.render(&p);
        p.end();
        const QString dir = LmTestPaths::testBuildDir("/renders");
        QDir().mkpath(dir);
        QVERIFY(img.save(dir + QStringLiteral("/split_export_right.png")));
        // This corner lies well away from the stroke, which starts at (60, 80). Alpha 0 here shows
        // that the page's dark background colour was left out of the picture.
        QCOMPARE(qAlpha(img.pixel(5, 5)), 0);
        QCOMPARE(half->view()->page()->getBackColor(), QColor(QStringLiteral("#212121")));
        // Samples every second pixel both ways. Untouched pixels are transparent black with a grey
        // value of 0, so just the light stroke can count.
        int light = 0;
        for (int x = 0; x < img.width(); x += 2)
            for (int y = 0; y < img.height(); y += 2)
                light += qGray(img.pixel(x, y)) > 200;
        QVERIFY(light > 50);

        // A second export in the same second gets a file of its own.
        split()->leftView()->exportAction()->click();
        // The recorder was not cleared in between, so the left half's event is the second one.
        QTRY_COMPARE(m_media.count(), 2);
        const ctkEvent e2 = m_media.events().last();
        QCOMPARE(e2.getProperty(QStringLiteral("location")).toString(), QStringLiteral("left"));
        QVERIFY(e2.getProperty(QStringLiteral("content")).toString() != file);
        QVERIFY(QFile::exists(file));
    }

    void anExportThatCannotBeWrittenIsReported()
    {
        // The temporary folder is taken by a plain file: nothing can be written.
        const QString temp = c->getTempDirPath();
        // The folder has to go first, because a file cannot be opened for writing where a
        // directory stands. With the file in its place, creating anything below that path fails.
        QVERIFY(QDir(temp).removeRecursively());
        QFile blocker(temp);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_media.clear();
        const QString file = split()->rightView()->exportImage();
        QVERIFY(file.isEmpty());
        QCOMPARE(c->lastToastText(), QStringLiteral("The picture could not be saved"));
        split()->rightView()->exportAction()->click();
        // There is no signal for an event that never comes, so a fixed pause gives a wrongly
        // posted one time to arrive.
        QTest::qWait(200);
        QCOMPARE(m_media.count(), 0);
        QVERIFY(QFile::remove(temp));
    }

    void halfPopupClickParity()
    {
        LmSplitOneWidget* half = split()->leftView();
        LmToolAction* pen = half->penAction();
        // Counter 0 at start: the first click keeps the pen and hides the pop-up.
        pen->click();
        QVERIFY(!half->penPopup()->isVisible());
        QCOMPARE(half->view()->getStylus(), 0);
        pen->click();
        QVERIFY(half->penPopup()->isVisible());
        const QPoint p = pen->mapToGlobal(QPoint(0, 0));
        // The pop-up's bottom edge ends 21 pixels above the button's top, whatever the pop-up's
        // height, and its left edge starts 52 pixels to the left of the button.
        QCOMPARE(half->penPopup()->pos(), QPoint(p.x() - 52, p.y() - half->penPopup()->height() - 21));
        pen->click();
        QVERIFY(!half->penPopup()->isVisible());

        // Eraser: first click selects it, the second opens its pop-up.
        half->eraseAction()->click();
        QCOMPARE(half->view()->getStylus(), 1);
        QVERIFY(!half->erasePopup()->isVisible());
        QCOMPARE(half->view()->penCore()->eraserWidth(), 75.0);
        half->eraseAction()->click();
        QVERIFY(half->erasePopup()->isVisible());
        half->eraseAction()->click();
        QVERIFY(!half->erasePopup()->isVisible());

        // Back from the eraser: the first click on Pen only switches.
        half->penPopup()->setCurrentPen(LmPenPopup::Hight);
        pen->click();
        QVERIFY(!half->penPopup()->isVisible());
        QCOMPARE(half->view()->getStylus(), 2);
        half->penPopup()->setCurrentPen(LmPenPopup::Pen);
    }

    void quittingAsksAndClears()
    {
        LmSplitOneWidget* left = split()->leftView();
        LmSplitOneWidget* right = split()->rightView();
        // Moves the left half off its defaults (a stroke, width 12, the eraser) so that the reset
        // checked at the end has something to undo.
        draw(left->view(), QPoint(30, 30), QPoint(200, 200));
        left->penPopup()->setPenWidth(12);
        left->view()->setStylus(1);
        // The right half still carries the stroke drawn by exportPostsAnSvgOfTheHalf.
        const int before = right->view()->page()->boardItems().size();
        QVERIFY(before > 0);
        auto* quit = split()->findChild<QPushButton*>(QStringLiteral("quitButton"));

        // Answer 0 declines the question: the window, the strokes and the stylus must all stay.
        // Answer 1 below goes through with quitting.
        LmDialogHelper::setAnswerProvider([](QDialog*) { return 0; });
        quit->click();
        QVERIFY(split()->isVisible());
        QCOMPARE(right->view()->page()->boardItems().size(), before);
        QCOMPARE(left->view()->getStylus(), 1);

        LmMainWidget* main = c->mainWidget();
        // The toolbar had folded away.
        LmBoardTool* tool = main->getBoardTool();
        // The interval is cut to 1 so the toolbar folds at once, then restored. Being hidden
        // before the quit is what gives the visibility checks afterwards their meaning.
        const int interval = tool->hideInterval();
        tool->setHideInterval(1);
        tool->forceStartHideTool();
        QTRY_VERIFY(tool->isToolHidden());
        tool->setHideInterval(interval);
        QVERIFY(!main->getBoardTool()->isVisible());
        QVERIFY(!main->getNavigator()->isVisible());
        LmDialogHelper::setAnswerProvider([](QDialog*) { return 1; });
        QTest::mouseClick(quit, Qt::LeftButton);
        QVERIFY(!split()->isVisible());
        // The board is usable again: its toolbar and page bar are back.
        QVERIFY(!main->isSplitVisible());
        QVERIFY(main->getBoardTool()->isVisible());
        QVERIFY(!main->getBoardTool()->isToolHidden());
        QVERIFY(main->getNavigator()->isVisible());
        const QString dir = LmTestPaths::testBuildDir("/renders");
        QDir().mkpath(dir);
        QVERIFY(main->grab().save(dir + QStringLiteral("/split_left_board.png")));
        for (LmSplitOneWidget* half : {left, right}) {
            QVERIFY(half->view()->page()->boardItems().isEmpty());
            QCOMPARE(half->view()->getStylus(), 0);
            QCOMPARE(half->penPopup()->penWidth, 2);
            QCOMPARE(half->penPopup()->penColor(), QColor(Qt::white));
            QCOMPARE(half->penPopup()->hightWidth, 9);
            QCOMPARE(half->penPopup()->hightColor(), QColor(QStringLiteral("#FFF8E71C")));
            QCOMPARE(half->erasePopup()->eraseWidth(), 75);
            // The pop-up and the pen core each report a width, and both must be back at 2.
            QCOMPARE(half->view()->penCore()->penWidth(), 2.0);
            QVERIFY(half->penAction()->isChecked());
        }
    }

    void renderSplitWindow()
    {
        // The previous test closed the split screen, so it is opened again here.
        c->mainWidget()->setSplitVisible(true);
        split()->resize(1001, 700);
        QCoreApplication::processEvents();
        split()->leftView()->penPopup()->setPenColor(QColor(0xff, 0x98, 0x00));
        split()->leftView()->penPopup()->findChild<QPushButton*>(QStringLiteral("color_ff9800"))->click();
        draw(split()->leftView()->view(), QPoint(60, 120), QPoint(420, 360));
        draw(split()->rightView()->view(), QPoint(80, 300), QPoint(400, 120));
        const QString dir = LmTestPaths::testBuildDir("/renders");
        QDir().mkpath(dir);
        QVERIFY(split()->grab().save(dir + QStringLiteral("/split_window.png")));
        split()->leftView()->penAction()->click();
        split()->leftView()->penAction()->click();
        // Whether two clicks leave the pop-up open depends on the clicks counted before, so its
        // picture is taken just when it is showing.
        if (split()->leftView()->penPopup()->isVisible())
            QVERIFY(split()->leftView()->penPopup()->grab().save(dir + QStringLiteral("/split_pen_popup.png")));
    }
};

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(tst_Split)
#include "tst_split.moc"
