// Taps on the teaching board that must not paint: a tap that only closes a
// pop-up, and a tap on the page bar while the toolbar hides (the page bar
// keeps its place). The taps go to the window as the pointer gives them, so
// Qt's own pop-up handling is part of the route.

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmMainWidget.h>
#include <LmNavigatorWidget.h>
#include <LmToolAction.h>

#include <QMenu>
#include <QTemporaryDir>

class tst_BoardTaps : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    LmMainWidget* main() const { return c->mainWidget(); }
    LmGraphicsView* view() const { return c->mainView(); }
    int inkCount() const { return view()->lmScene()->getFastAccessItems().size(); }

    // A tap where the pointer is, in the main window's coordinates.
    void tapWindow(const QPoint& pos)
    {
        QTest::mouseClick(main()->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
        QCoreApplication::processEvents();
    }

    void takePen()
    {
        if (view()->getStylus() != LmStylusPen)
            QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        if (auto* popup = main()->findChild<QWidget*>(QStringLiteral("LmPenPopup")))
            popup->hide();
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
    }

    // Opens the named pop-up with its own button; answers it.
    QWidget* openPopup(const QString& name)
    {
        LmBoardTool* tool = main()->getBoardTool();
        if (name == QLatin1String("pen")) {
            auto* popup = main()->findChild<QWidget*>(QStringLiteral("LmPenPopup"));
            QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
            return popup;
        }
        if (name == QLatin1String("tools")) {
            QTest::mouseClick(tool->moreButton(), Qt::LeftButton);
            return tool->popupPanel();
        }
        QTest::mouseClick(tool->menuButton(), Qt::LeftButton);
        return tool->findChild<QMenu*>(QStringLiteral("LmBoardToolMenu"));
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"));
        QVERIFY(c);
        main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main()));
        QCoreApplication::processEvents();
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void tapThatClosesAPopupIsConsumed_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::newRow("pen pop-up") << QStringLiteral("pen");
        QTest::newRow("tools panel") << QStringLiteral("tools");
        QTest::newRow("main menu") << QStringLiteral("menu");
    }

    void tapThatClosesAPopupIsConsumed()
    {
        QFETCH(QString, popup);
        takePen();
        main()->getBoardTool()->showTool();
        const int before = inkCount();
        QWidget* shown = openPopup(popup);
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        QVERIFY(lmSaveRender(main(), QStringLiteral("classing_popup_") + popup));

        const QPoint onBoard(200, 150);
        tapWindow(onBoard);
        QTRY_VERIFY(!shown->isVisible());
        QTest::qWait(50);
        QCOMPARE(inkCount(), before);
        // Qt replays the press that closed a Qt pop-up to the widget under it
        // where the platform grabs the pointer for pop-ups (not offscreen):
        // the pop-up must have asked Qt not to.
        if (shown->windowType() == Qt::Popup)
            QVERIFY(shown->testAttribute(Qt::WA_NoMouseReplay));

        // The next tap on the board paints as ever.
        tapWindow(onBoard + QPoint(40, 0));
        QTRY_COMPARE(inkCount(), before + 1);
    }

    // A tap on another tool while the pen pop-up shows closes it and still
    // picks that tool.
    void tapOnAToolStillActs()
    {
        takePen();
        QWidget* popup = openPopup(QStringLiteral("pen"));
        QTRY_VERIFY(popup->isVisible());
        QWidget* select = main()->getBoardTool()->selectButton();
        tapWindow(select->mapTo(main(), select->rect().center()));
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(view()->getStylus(), int(LmStylusSelect));
    }

    // The toolbar hides (its button or its timer): the page bar stays where
    // the teacher is about to tap, and the tap turns the page, not paints.
    void pageBarKeepsItsPlaceWhileTheToolbarHides_data()
    {
        QTest::addColumn<bool>("byTimer");
        QTest::newRow("hide button") << false;
        QTest::newRow("hide timer") << true;
    }

    void pageBarKeepsItsPlaceWhileTheToolbarHides()
    {
        QFETCH(bool, byTimer);
        takePen();
        LmBoardTool* tool = main()->getBoardTool();
        tool->showTool();
        QCoreApplication::processEvents();
        LmNavigatorWidget* nav = main()->getNavigator();
        QTRY_VERIFY(nav->isVisible());
        const QRect navBefore = nav->geometry();
        QVERIFY(lmSaveRender(main(), QStringLiteral("classing_toolbar_shown")));

        if (byTimer) {
            const int interval = tool->hideInterval();
            tool->setHideInterval(30);
            tool->forceStartHideTool();
            QTRY_VERIFY(tool->isToolHidden());
            tool->setHideInterval(interval);
        } else {
            QTest::mouseClick(tool->findChild<QWidget*>(QStringLiteral("collapseButton")), Qt::LeftButton);
            QVERIFY(tool->isToolHidden());
        }
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QCOMPARE(nav->geometry(), navBefore);
        QVERIFY(lmSaveRender(main(), QStringLiteral("classing_toolbar_hidden")));

        // The teacher adds a page where the page bar was a moment ago.
        const int pages = view()->sceneCount();
        const int ink = inkCount();
        QWidget* add = nav->findChild<QWidget*>(QStringLiteral("navAdd"));
        QVERIFY(add);
        tapWindow(add->mapTo(main(), add->rect().center()));
        QCOMPARE(view()->sceneCount(), pages + 1);
        QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("navPrev")), Qt::LeftButton);
        QCOMPARE(inkCount(), ink);
        // A tap on the page bar between its buttons paints nothing either.
        tapWindow(QPoint(navBefore.left() + 2, navBefore.center().y()));
        QCOMPARE(inkCount(), ink);
        tool->showTool();
    }
};

QTEST_MAIN(tst_BoardTaps)
#include "tst_boardtaps.moc"
