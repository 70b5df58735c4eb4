// Toolbars, windows and small widgets of the user-interface library.
#include "LmBoardTool.h"
#include "LmElementSlider.h"
#include "LmLoading.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "LmPrepareMainUI.h"
#include "LmPrepareToolButton.h"
#include "LmSetColorWgt.h"
#include "LmSubjectArea.h"
#include "LmToast.h"
#include "LmToolAction.h"

#include <QAction>
#include <QListWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {
class CountCommand : public QUndoCommand
{
public:
    explicit CountCommand(int* v) : m_v(v) {}
    void redo() override { ++*m_v; }
    void undo() override { --*m_v; }

private:
    int* m_v;
};

LmToolAction* toolButton(int type, const QString& text, bool checkable)
{
    auto* b = new LmToolAction;
    b->setText(text);
    b->setProperty("type", type);
    b->setCheckable(checkable);
    return b;
}

QStringList actionTexts(const QMenu* m)
{
    QStringList out;
    for (QAction* a : m->actions())
        out << a->text();
    return out;
}

void savePng(QWidget* w, const QString& name)
{
    const QString out = LmTestPaths::testBuildDir() + "/" + name;
    QVERIFY2(w->grab().save(out), qPrintable(out));
}
} // namespace

class TestLmBoardWindows : public QObject
{
    Q_OBJECT
private slots:
    void menuEntriesSortedByOrder()
    {
        LmBoardTool tool;
        tool.addMenuAction(3, new QAction("Share", &tool));
        QMenu* exportMenu = tool.addMenu(2, QIcon(), "Export");
        tool.addMenuAction(1, new QAction("Save", &tool));
        tool.addMenuAction(2, new QAction("Print", &tool)); // same order: after Export
        QVERIFY(exportMenu);
        QCOMPARE(actionTexts(tool.mainMenu()), (QStringList{"Save", "Export", "Print", "Share"}));
        QCOMPARE(tool.mainMenu()->actions().at(1)->menu(), exportMenu);
    }

    void toolGroupAndSorting()
    {
        LmBoardTool tool;
        auto* pen = toolButton(1, "Pen", true);
        auto* erase = toolButton(2, "Erase", true);
        auto* other = toolButton(9, "Other", true);
        auto* exportB = toolButton(3, "Export", false);
        tool.setToolSortList({1, 2, 3});
        tool.addWidget(exportB, false);
        tool.addWidget(other, false);
        tool.addWidget(erase, true);
        tool.addWidget(pen, true);
        QCOMPARE(tool.toolWidgets(), (QList<QWidget*>{pen, erase, exportB, other}));

        // Pen, erase and the select tool are exclusive; "other" is not in the group.
        pen->click();
        QVERIFY(pen->isChecked());
        QVERIFY(!tool.selectButton()->isChecked());
        erase->click();
        QVERIFY(erase->isChecked());
        QVERIFY(!pen->isChecked());
        other->click();
        QVERIFY(other->isChecked());
        QVERIFY(erase->isChecked());
        QSignalSpy sel(&tool, &LmBoardTool::sigSelectClicked);
        tool.selectButton()->click();
        QCOMPARE(sel.count(), 1);
        QVERIFY(!erase->isChecked());
    }

    void showTextSwitchesButtonStyle()
    {
        LmBoardTool tool;
        auto* pen = toolButton(1, "Pen", true);
        tool.addWidget(pen, true);
        tool.setIsBoardShowText(true);
        QCOMPARE(pen->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        auto* later = toolButton(2, "Erase", true);
        tool.addWidget(later, true);
        QCOMPARE(later->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        tool.setIsBoardShowText(false);
        QCOMPARE(pen->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(later->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }

    // The tools panel opens above its button, but a toolbar at the screen's
    // top-left corner keeps the panel on the screen; more tools than the
    // room holds scroll inside a panel that stays within the screen.
    void popupPanelStaysOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("toolAt");
        QTest::addColumn<int>("tools");
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("room above") << QPoint(300, 500) << 6 << true << false;
        QTest::newRow("top-left corner") << QPoint(0, 0) << 6 << false << false;
        QTest::newRow("taller than the room above") << QPoint(300, 500) << 200 << true << true;
        QTest::newRow("taller than the screen") << QPoint(0, 0) << 200 << false << true;
    }
    void popupPanelStaysOnTheScreen()
    {
        QFETCH(QPoint, toolAt);
        QFETCH(int, tools);
        QFETCH(bool, above);
        QFETCH(bool, scrolls);
        QWidget win;
        win.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        auto* tool = new LmBoardTool(&win);
        tool->move(toolAt);
        QWidget* last = nullptr;
        for (int i = 0; i < tools; ++i) {
            last = toolButton(10 + i, QStringLiteral("Tool %1").arg(i), false);
            tool->addPopupWidget(last);
        }
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        tool->moreButton()->click();
        const QRect panel = tool->popupPanel()->frameGeometry();
        QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(panel),
                 qPrintable(QStringLiteral("panel at %1,%2 size %3x%4")
                                .arg(panel.x())
                                .arg(panel.y())
                                .arg(panel.width())
                                .arg(panel.height())));
        const int buttonTop = tool->moreButton()->mapToGlobal(QPoint(0, 0)).y();
        QCOMPARE(panel.bottom() < buttonTop, above);
        auto* scroll = tool->popupPanel()->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QTRY_COMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
        // Every tool can be reached: the last one scrolls into the panel.
        scroll->ensureWidgetVisible(last);
        const QRect lastRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        QVERIFY(scroll->viewport()->rect().contains(lastRect));
        tool->hidePopupPanel();
    }

    void popupPanelAndHideAll()
    {
        QWidget win;
        win.resize(800, 600);
        auto* tool = new LmBoardTool(&win);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        auto* split = toolButton(10, "Split", false);
        tool->addPopupWidget(split);
        QCOMPARE(tool->popupWidgets(), QList<QWidget*>{split});
        QVERIFY(tool->popupPanel()->isAncestorOf(split));
        tool->moreButton()->click();
        QVERIFY(tool->popupPanel()->isVisible());
        split->click(); // using a tool closes the panel
        QVERIFY(!tool->popupPanel()->isVisible());

        tool->hideAllAction();
        for (QWidget* w : {static_cast<QWidget*>(tool->menuButton()), static_cast<QWidget*>(tool->selectButton()),
                           static_cast<QWidget*>(tool->undoButton()), static_cast<QWidget*>(tool->moreButton())})
            QVERIFY(w->isHidden());
        tool->setIsShowMore(true);
        QVERIFY(tool->moreButton()->isHidden()); // stays hidden with all actions hidden
        tool->showAllAction();
        tool->setIsShowMore(false);
        QVERIFY(tool->moreButton()->isHidden());
        QVERIFY(!tool->menuButton()->isHidden());
    }

    // While the tools still arrive a tap on the menu or "more" is kept, not
    // lost and not answered with a half-filled panel: the menu or panel
    // opens once every tool is there; a second tap takes the first back.
    void tapsWhileToolsArriveAreKept_data()
    {
        QTest::addColumn<QString>("taps"); // m: menu, t: "more"
        QTest::addColumn<int>("kept");
        QTest::newRow("more") << "t" << 2;
        QTest::newRow("menu") << "m" << 1;
        QTest::newRow("more, taken back") << "tt" << 0;
        QTest::newRow("more, then the menu") << "tm" << 1;
    }

    void tapsWhileToolsArriveAreKept()
    {
        QFETCH(QString, taps);
        QFETCH(int, kept);
        QWidget win;
        win.resize(800, 600);
        auto* tool = new LmBoardTool(&win);
        tool->move(100, 500);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        tool->setToolsArriving(true);
        QVERIFY(tool->areToolsArriving());
        for (const QChar tap : taps)
            (tap == QLatin1Char('m') ? tool->menuButton() : tool->moreButton())->click();
        QVERIFY(!tool->popupPanel()->isVisible());
        QVERIFY(!tool->mainMenu()->isVisible());
        QCOMPARE(tool->keptOpening(), kept);
        // The last tool arrives, then the tools are all there.
        tool->addPopupWidget(toolButton(10, "Split", false));
        tool->setToolsArriving(false);
        QCOMPARE(tool->keptOpening(), 0);
        QCOMPARE(tool->popupPanel()->isVisible(), kept == 2);
        QCOMPARE(tool->mainMenu()->isVisible(), kept == 1);
        if (kept == 2)
            QCOMPARE(tool->popupWidgets().size(), 1);
        tool->hidePopupPanel();
        tool->mainMenu()->hide();
        // Afterwards a tap answers at once.
        tool->moreButton()->click();
        QVERIFY(tool->popupPanel()->isVisible());
        tool->hidePopupPanel();
    }

    void autoHide()
    {
        LmBoardTool tool;
        tool.setHideInterval(30);
        QSignalSpy hidden(&tool, &LmBoardTool::sigToolHidden);
        tool.stopHideTool();
        tool.startHideTool(); // held: nothing starts
        QVERIFY(!tool.isHideTimerActive());
        tool.forceStartHideTool();
        QVERIFY(tool.isHideTimerActive());
        QTRY_VERIFY(tool.isToolHidden());
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(hidden.at(0).at(0).toBool(), true);
        tool.showTool();
        QVERIFY(!tool.isToolHidden());
        QCOMPARE(hidden.at(1).at(0).toBool(), false);
        tool.startHideTool();
        tool.stopHideTool();
        QTest::qWait(80);
        QVERIFY(!tool.isToolHidden());
    }

    // Hiding counts the quiet time from the last use of the bar: a press on
    // one of its buttons starts the count again, so a teacher who keeps
    // using the bar never sees it go away under the pointer. The press comes
    // a quarter of the interval after arming; a bar that kept counting from
    // arming would hide a quarter early. (Qt's coarse timers may fire 5 %
    // early; a stalled machine only makes the bar look later, never earlier.)
    void autoHideCountsFromTheLastUse()
    {
        constexpr int interval = 6000;
        constexpr int useAfter = interval / 4;
        constexpr int earliest = interval * 95 / 100;
        LmBoardTool tool;
        tool.setHideInterval(interval);
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        QElapsedTimer sinceArmed;
        sinceArmed.start();
        tool.forceStartHideTool();
        QTest::qWait(useAfter);
        QVERIFY2(!tool.isToolHidden() || sinceArmed.elapsed() >= earliest,
                 qPrintable(QStringLiteral("hidden %1 ms after arming").arg(sinceArmed.elapsed())));
        QVERIFY2(!tool.isToolHidden(), "the test was held up past the interval before the press");
        QSignalSpy redo(&tool, &LmBoardTool::sigRedo);
        tool.setUndoRedoEnabled(true, true);
        QElapsedTimer sinceUse;
        sinceUse.start();
        QTest::mouseClick(tool.redoButton(), Qt::LeftButton);
        QCOMPARE(redo.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(tool.isToolHidden(), 30000);
        QVERIFY2(sinceUse.elapsed() >= earliest,
                 qPrintable(QStringLiteral("hidden %1 ms after the press").arg(sinceUse.elapsed())));
    }

    // Writing on the board counts as a use: the bar does not fold while a
    // stroke goes on or right after it, only once the board and the bar have
    // both been left alone for the quiet time. A bar not counting down is not
    // started by a stroke.
    void autoHideCountsFromTheLastStroke()
    {
        LmMainWidget main;
        main.resize(900, 600);
        auto* board = new QGraphicsView;
        main.setBoardView(board);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        LmBoardTool* tool = main.getBoardTool();
        QWidget* page = board->viewport();
        const QPoint from(100, 100);
        QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, from);
        QVERIFY(!tool->isHideTimerActive());

        // A count far longer than the test: every move of the stroke must
        // start it again. Started during the input, the count has at least
        // the interval less the input's own time left; not started, it has
        // less, by the wait before the input at least: so it holds however
        // slow the machine.
        constexpr int kInterval = 600000;
        tool->setHideInterval(kInterval);
        tool->forceStartHideTool();
        QVERIFY(tool->isHideTimerActive());
        auto countRestartsWith = [&](auto&& input) {
            QTest::qWait(20);
            QElapsedTimer during;
            during.start();
            input();
            return tool->hideRemainingTime() >= kInterval - during.elapsed() - 1;
        };
        QVERIFY(countRestartsWith([&] { QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, from); }));
        for (int i = 1; i <= 10; ++i) {
            QVERIFY2(countRestartsWith([&] {
                         QMouseEvent move(QEvent::MouseMove, from + QPoint(10 * i, 0), Qt::NoButton, Qt::LeftButton,
                                          Qt::NoModifier);
                         QCoreApplication::sendEvent(page, &move);
                     }),
                     qPrintable(QStringLiteral("move %1").arg(i)));
        }
        QVERIFY(countRestartsWith(
            [&] { QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, from + QPoint(100, 0)); }));
        QVERIFY(!tool->isToolHidden());
        // Left alone for the quiet time, the bar folds.
        tool->setHideInterval(20);
        QTRY_VERIFY_WITH_TIMEOUT(tool->isToolHidden(), 20000);
    }

    // While the pointer rests on the bar it does not hide; once the pointer
    // leaves, the full quiet time runs again.
    void autoHideWaitsWhilePointerIsOver()
    {
        QWidget window;
        window.resize(600, 300);
        auto* tool = new LmBoardTool(&window);
        tool->move(20, 20);
        tool->resize(tool->sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tool->setHideInterval(100);
        QTest::mouseMove(&window, tool->geometry().center());
        QTRY_VERIFY(tool->underMouse());
        tool->forceStartHideTool();
        QTest::qWait(500);
        QVERIFY(!tool->isToolHidden());
        QTest::mouseMove(&window, QPoint(500, 250));
        QTRY_VERIFY(!tool->underMouse());
        QTRY_VERIFY(tool->isToolHidden());
    }

    void toolActionPicturesAndCheckedPress()
    {
        QTemporaryDir dir;
        const QString svg = "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
                            "<rect width='32' height='32' fill='%1'/></svg>";
        auto write = [&](const QString& name, const QString& color) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(svg.arg(color).toUtf8());
        };
        write("icon_pen.svg", "#ff0000");
        write("icon_pen_select.svg", "#00ff00");
        LmToolAction b;
        b.setStypePre(dir.filePath("icon_pen"), true);
        QCOMPARE(b.stypePre(), dir.filePath("icon_pen"));
        QVERIFY(!b.icon().isNull());
        b.setCheckable(true);
        b.resize(56, 56);
        QImage normal = b.grab().toImage();
        QCOMPARE(normal.pixelColor(28, 28), QColor("#ff0000"));
        b.setChecked(true);
        QImage checked = b.grab().toImage();
        QCOMPARE(checked.pixelColor(28, 28), QColor("#00ff00"));

        QSignalSpy pressed(&b, &LmToolAction::checkedPressed);
        QTest::mouseClick(&b, Qt::LeftButton); // checked -> pressed while checked
        QCOMPARE(pressed.count(), 1);
        QVERIFY(!b.isChecked());
        QTest::mouseClick(&b, Qt::LeftButton); // unchecked: no signal
        QCOMPARE(pressed.count(), 1);
    }

    void navigatorPageInfo_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        QTest::newRow("first of three") << 0 << 3 << "1/3" << false << true;
        QTest::newRow("middle") << 1 << 3 << "2/3" << true << true;
        QTest::newRow("last") << 2 << 3 << "3/3" << true << false;
        QTest::newRow("none") << -1 << 0 << "0/0" << false << false;
        QTest::newRow("out of range clamps") << 9 << 2 << "2/2" << true << false;
    }
    void navigatorPageInfo()
    {
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        LmNavigatorWidget nav;
        nav.setPageInfo(current, count);
        QCOMPARE(nav.pageText(), text);
        QCOMPARE(nav.findChild<LmToolAction*>("navPrev")->isEnabled(), prev);
        QCOMPARE(nav.findChild<LmToolAction*>("navNext")->isEnabled(), next);
    }

    void mainWidgetSplitUndoAndSignals()
    {
        LmMainWidget w;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        auto* split = new QWidget;
        w.setSplitWidget(split);
        QVERIFY(!w.isSplitVisible());
        QSignalSpy splitSpy(&w, &LmMainWidget::sigSplitVisibleChanged);
        w.setSplitVisible(true);
        QVERIFY(w.isSplitVisible());
        QCOMPARE(split->geometry(), w.rect());
        QVERIFY(w.getBoardTool()->isHidden());
        w.setSplitVisible(false);
        QVERIFY(!w.isSplitVisible());
        QVERIFY(!w.getBoardTool()->isHidden());
        QCOMPARE(splitSpy.count(), 2);

        QUndoStack stack;
        int value = 0;
        w.setUndoStack(&stack);
        QVERIFY(!w.getBoardTool()->undoButton()->isEnabled());
        stack.push(new CountCommand(&value));
        stack.push(new CountCommand(&value));
        QCOMPARE(value, 2);
        QVERIFY(w.getBoardTool()->undoButton()->isEnabled());
        w.undoItem();
        QCOMPARE(value, 1);
        w.getBoardTool()->undoButton()->click();
        QCOMPARE(value, 0);
        w.undoItem(); // nothing left: no change
        QCOMPARE(value, 0);
        QVERIFY(!w.getBoardTool()->undoButton()->isEnabled());
        w.redoItem();
        QCOMPARE(value, 1);

        QSignalSpy add(&w, &LmMainWidget::sigAddPage);
        QSignalSpy next(&w, &LmMainWidget::sigNextPage);
        QSignalSpy save(&w, &LmMainWidget::sigSave);
        w.setPageInfo(0, 2);
        w.getNavigator()->findChild<LmToolAction*>("navAdd")->click();
        w.getNavigator()->findChild<LmToolAction*>("navNext")->click();
        for (QAction* a : w.getBoardTool()->mainMenu()->actions())
            if (a->text() == "Save")
                a->trigger();
        QCOMPARE(add.count(), 1);
        QCOMPARE(next.count(), 1);
        QCOMPARE(save.count(), 1);
    }

    // The board view learns how much of its bottom the shown toolbar and the
    // page bar cover ("coveredBottom"), so new items are placed above them,
    // whatever the window's width (a narrow one puts the page bar above the
    // toolbar).
    void boardViewKnowsWhatTheBarsCover_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("1000 x 700") << QSize(1000, 700);
        QTest::newRow("narrow") << QSize(820, 600);
    }
    void boardViewKnowsWhatTheBarsCover()
    {
        QFETCH(QSize, size);
        LmMainWidget w;
        auto* view = new QWidget;
        w.setBoardView(view);
        w.resize(size);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int covered = view->property("coveredBottom").toInt();
        const int free = view->height() - covered;
        const QSize tool = w.getBoardTool()->shownSizeHint();
        QVERIFY2(free <= w.height() - 20 - tool.height(), qPrintable(QString::number(covered)));
        QVERIFY(free <= w.getNavigator()->y());
        QVERIFY(free >= w.height() / 2); // the rest of the board stays free
    }

    // Every built-in entry of the windows' file menus shows an icon beside
    // its text, as the plug-ins' entries do.
    void builtInMenuEntriesHaveIcons()
    {
        LmMainWidget board;
        LmPrepareMainUI prepare;
        QList<QAction*> entries = board.getBoardTool()->mainMenu()->actions();
        for (QMenu* menu : prepare.findChildren<QMenu*>())
            entries += menu->actions();
        QVERIFY(entries.size() >= 8);
        for (QAction* a : qAsConst(entries)) {
            if (!a->isSeparator() && !a->menu())
                QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
        }
    }

    // A plug-in's floating panel (a child with the stay-on-top hint) stays
    // above the toolbar and the page bar when they are laid out again; a
    // plain child does not. The bar closes its subject pop-up on request.
    void floatingPanelsAndSubjectPopup()
    {
        LmMainWidget w;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* panel = new QWidget(&w);
        panel->setWindowFlags(panel->windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        auto* plain = new QWidget(&w);
        panel->show();
        plain->show();
        panel->lower();
        plain->lower();
        w.resize(1100, 700);
        QCoreApplication::processEvents();
        const QObjectList order = w.children();
        auto at = [&](QObject* o) { return order.indexOf(o); };
        QVERIFY(!panel->isWindow());
        QVERIFY(at(panel) > at(w.getBoardTool()));
        QVERIFY(at(panel) > at(w.getNavigator()));
        QVERIFY(at(plain) < at(w.getBoardTool()));

        LmBoardTool* tool = w.getBoardTool();
        tool->hideSubjectPopup(); // none: nothing happens
        auto* subject = new QWidget(&w);
        subject->show();
        tool->setSubjectPopup(subject);
        QCOMPARE(tool->subjectPopup(), subject);
        tool->hideSubjectPopup();
        QVERIFY(subject->isHidden());
        delete subject;
        QVERIFY(!tool->subjectPopup());
        tool->hideSubjectPopup();
    }

    void prepareWindowOrdering()
    {
        LmPrepareMainUI w;
        auto* share = new QPushButton("share");
        auto* text = new LmPrepareToolButton;
        text->setToolText("Text");
        auto* mind = new LmPrepareToolButton;
        mind->setToolText("MindMap");
        auto* question = new LmPrepareToolButton;
        question->setToolText("Question Bank");
        w.addToolbarButton(false, 22, question);
        w.addToolbarButton(false, 17, text);
        w.addToolbarButton(true, 13, share);
        w.addToolbarButton(false, 19, mind);
        QCOMPARE(w.toolbarButtons(false), (QList<QWidget*>{text, mind, question}));
        QCOMPARE(w.toolbarButtons(true), QList<QWidget*>{share});

        QMenu* exportMenu = w.addMenu(3, "Export");
        QMenu* help = w.addMenu(9, "Help");
        QMenu* edit = w.addMenu(1, "Edit");
        const QList<QMenu*> menus = w.menus();
        QCOMPARE(menus.size(), 5);
        QCOMPARE(menus.at(1), edit);
        QCOMPARE(menus.at(2), w.insertMenu());
        QCOMPARE(menus.at(3), exportMenu);
        QCOMPARE(menus.at(4), help);

        auto* web = new QAction("WebPage", &w);
        auto* pic = new QAction("Picture", &w);
        w.addInsertMenuAction(5, web);
        w.addInsertMenuAction(1, pic);
        QCOMPARE(w.insertMenu()->actions(), (QList<QAction*>{pic, web}));
    }

    // The menu bar shows every menu that has entries, by its title, on a wide
    // window; a menu without entries shows nothing.
    void prepareMenuBarShowsItsMenus()
    {
        LmPrepareMainUI w;
        w.resize(1920, 1000);
        w.addMenu(3, "Export")->addAction("Course");
        w.addMenu(9, "Help")->addAction("About");
        QMenu* empty = w.addMenu(5, "Tools");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* bar = w.findChild<QMenuBar*>();
        QVERIFY(bar);
        QVERIFY(!w.insertMenu()->menuAction()->isVisible());
        QVERIFY(!empty->menuAction()->isVisible());
        auto* insertEntry = new QAction("Picture", &w);
        w.addInsertMenuAction(1, insertEntry);
        QVERIFY(w.insertMenu()->menuAction()->isVisible());
        QCoreApplication::processEvents();
        for (QAction* a : bar->actions()) {
            if (!a->isVisible())
                continue;
            const QRect r = bar->actionGeometry(a);
            QVERIFY2(r.isValid() && bar->rect().contains(r), qPrintable(a->text()));
        }
        if (QWidget* more = bar->findChild<QWidget*>("qt_menubar_ext_button"))
            QVERIFY(!more->isVisible());
        const QString dir = LmTestPaths::testBuildDir("/renders");
        QDir().mkpath(dir);
        QVERIFY(bar->parentWidget()->grab().save(dir + "/prepare_menu_bar.png"));
        w.insertMenu()->removeAction(insertEntry);
        QVERIFY(!w.insertMenu()->menuAction()->isVisible());
    }

    void prepareWindowPagesAndProperties()
    {
        LmPrepareMainUI w;
        QSignalSpy selected(&w, &LmPrepareMainUI::sigPageSelected);
        QList<QPixmap> thumbs;
        for (int i = 0; i < 3; ++i) {
            QPixmap p(LmPrepareMainUI::thumbnailSize());
            p.fill(Qt::white);
            thumbs << p;
        }
        w.setPages(thumbs, 1);
        QCOMPARE(w.pageCount(), 3);
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(selected.count(), 0); // filling the list is no user choice
        w.pageList()->setCurrentRow(2);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toInt(), 2);
        w.setCurrentPage(0);
        QCOMPARE(selected.count(), 1);

        QSignalSpy removed(&w, &LmPrepareMainUI::sigRemovePage);
        w.pageList()->setFocus();
        QTest::keyClick(w.pageList(), Qt::Key_Delete);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), 0);

        auto* panel = new QWidget;
        w.addPropertyWidget("Text", 4, panel);
        QCOMPARE(w.propertyWidget(4), panel);
        w.showPropertyWidget(4);
        QCOMPARE(w.currentPropertyId(), 4);
        w.showPropertyWidget(-1);
        QCOMPARE(w.currentPropertyId(), -1);
        w.showPropertyWidget(99); // unknown page hides the panel
        QCOMPARE(w.currentPropertyId(), -1);
    }

    // The animation, subject and property panels open together leave the
    // page usable: on a 1280-pixel window the subject area gives way and
    // comes back when the animation panel closes;
    // at 1920 all three stand beside the page.
    void prepareSidePanelsLeaveThePage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("subjectsShown");
        QTest::newRow("1920") << 1920 << true;
        QTest::newRow("1280") << 1280 << false;
    }
    void prepareSidePanelsLeaveThePage()
    {
        QFETCH(int, width);
        QFETCH(bool, subjectsShown);
        LmPrepareMainUI w;
        w.resize(width, 800);
        w.setBoardView(new QWidget);
        w.addSubjectWidget(0, "Maths", new QWidget);
        auto* animation = new QWidget;
        animation->setFixedWidth(330);
        w.addAnimationWidget(animation);
        w.addPropertyWidget("Text", 4, new QWidget);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* page = w.findChild<QWidget*>("prepareViewHost");
        auto* area = w.findChild<QWidget*>("prepareAnimationArea");
        auto* button = w.findChild<QPushButton*>("prepareAnimation");
        auto* properties = w.findChild<QWidget*>("preparePropertyPanel");
        QVERIFY(page && area && button && properties && w.subjectArea());
        w.showPropertyWidget(4);
        button->click();
        QVERIFY(button->isChecked());
        QTRY_VERIFY(area->isVisible());
        QVERIFY(properties->isVisible());
        QCOMPARE(w.subjectArea()->isVisible(), subjectsShown);
        QTRY_VERIFY2(page->width() >= 360, qPrintable(QString::number(page->width())));
        // Closing the animation panel makes room again.
        button->click();
        QTRY_VERIFY(w.subjectArea()->isVisible());
        QVERIFY(properties->isVisible());
        // Opened in the other order the same panels show: the animation panel
        // the teacher opened stays when a selection brings the properties.
        w.showPropertyWidget(-1);
        button->click();
        w.showPropertyWidget(4);
        QTRY_VERIFY(properties->isVisible());
        QVERIFY(area->isVisible() && button->isChecked());
        QCOMPARE(w.subjectArea()->isVisible(), subjectsShown);
        QTRY_VERIFY2(page->width() >= 360, qPrintable(QString::number(page->width())));
    }

    // Opening and closing the property panel leaves the subject area where
    // it is: a second click at the same place hits the same button.
    void prepareSubjectAreaKeepsItsPlace()
    {
        LmPrepareMainUI w;
        w.resize(1280, 800);
        w.setBoardView(new QWidget);
        w.addSubjectWidget(0, "Maths", new QWidget);
        w.addPropertyWidget("Text", 4, new QWidget);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        LmSubjectArea* subjects = w.subjectArea();
        auto* properties = w.findChild<QWidget*>("preparePropertyPanel");
        QTRY_VERIFY(subjects->isVisible());
        const QRect before(subjects->mapTo(&w, QPoint()), subjects->size());
        QCOMPARE(before.right(), w.width() - 1);
        w.showPropertyWidget(4);
        QTRY_VERIFY(properties->isVisible());
        QVERIFY(subjects->isVisible());
        QCOMPARE(QRect(subjects->mapTo(&w, QPoint()), subjects->size()), before);
        w.showPropertyWidget(-1);
        QTRY_VERIFY(!properties->isVisible());
        QCOMPARE(QRect(subjects->mapTo(&w, QPoint()), subjects->size()), before);
    }

    // However many subjects there are, every tab shows whole inside the
    // area, in rows; a click on a tab opens its panel below the tabs.
    void subjectTabsShowWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("subjects");
        QTest::newRow("preparation width, all subjects") << 352 << 14;
        QTest::newRow("preparation width, three") << 352 << 3;
        QTest::newRow("narrow, all subjects") << 200 << 14;
    }
    void subjectTabsShowWhole()
    {
        QFETCH(int, width);
        QFETCH(int, subjects);
        static const char* const kNames[] = {"语文", "数学", "英语", "物理", "化学", "生物", "历史",
                                             "地理", "道德与法治", "音乐", "美术", "体育", "书法", "科学"};
        LmSubjectArea area;
        area.setFixedSize(width, 500);
        QList<QWidget*> panels;
        for (int i = 0; i < subjects; ++i) {
            panels << new QWidget;
            area.insertSubject(i, QString::fromUtf8(kNames[i]), panels.last());
        }
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QRect tabs;
        for (int i = 0; i < area.count(); ++i) {
            const QRect r = area.subjectTabRect(i);
            QVERIFY2(area.rect().contains(r), qPrintable(area.tabText(i)));
            QVERIFY2(QRect(area.tabBar()->pos(), area.tabBar()->size()).contains(r), qPrintable(area.tabText(i)));
            for (int j = 0; j < i; ++j)
                QVERIFY(!r.intersects(area.subjectTabRect(j)));
            tabs |= r;
        }
        const int last = area.count() - 1;
        QTest::mouseClick(area.tabBar(), Qt::LeftButton, {},
                          area.subjectTabRect(last).center() - area.tabBar()->pos());
        QCOMPARE(area.currentIndex(), last);
        QTRY_VERIFY(panels.at(last)->isVisible());
        QVERIFY(panels.at(last)->mapTo(&area, QPoint()).y() >= tabs.bottom());
    }

    void toastAndLoading()
    {
        QWidget win;
        win.resize(600, 400);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        LmToast* t = LmToast::toastFor(&win);
        QCOMPARE(LmToast::toastFor(&win), t);
        QSignalSpy gone(t, &LmToast::sigToastHidden);
        t->showToast("lmba save success", 60);
        QVERIFY(t->isShowing());
        QCOMPARE(t->text(), QString("lmba save success"));
        QVERIFY(win.rect().contains(t->geometry()));
        QTRY_COMPARE(gone.count(), 1);
        QVERIFY(!t->isVisible());

        LmLoading loading(&win);
        loading.setText("Uploading");
        loading.showLoading();
        QVERIFY(loading.isLoading());
        QCOMPARE(loading.geometry(), win.rect());
        const int a0 = loading.angle();
        QTRY_VERIFY(loading.angle() != a0); // the spinner turns
        loading.hideLoading();
        QVERIFY(!loading.isLoading());
    }

    void sliderPhases()
    {
        LmElementSlider s;
        s.setRange(0, 100);
        s.resize(200, 30);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QSignalSpy pressed(&s, &LmElementSlider::sigSPressed);
        QSignalSpy released(&s, &LmElementSlider::sigSReleaseValueChange);
        QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(190, 15));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        QVERIFY(released.at(0).at(0).toInt() > 80);
        QCOMPARE(s.value(), released.at(0).at(0).toInt());
    }

    void colorPalette()
    {
        LmSetColorWgt w(nullptr, true);
        w.initWidget();
        w.initWidget(); // once only
        QCOMPARE(w.findChildren<QPushButton*>().size(), LmSetColorWgt::defaultColors().size() + 1);
        QSignalSpy spy(&w, &LmSetColorWgt::sigFontColorChanged);
        w.findChild<QPushButton*>("color_e53935")->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("#e53935"));
        QCOMPARE(w.currentColor(), QString("#e53935"));
        w.setCurrentColor("#1E88E5");
        QVERIFY(w.findChild<QPushButton*>("color_1e88e5")->isChecked());
        w.setCurrentColor("#123456"); // not in the palette: nothing checked
        for (QPushButton* b : w.findChildren<QPushButton*>())
            QVERIFY(!b->isChecked());
    }

    void renderWidgets()
    {
        LmMainWidget w;
        w.resize(1280, 800);
        auto* pen = toolButton(1, "Pen", true);
        w.getBoardTool()->addWidget(pen, true);
        w.setPageInfo(0, 3);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        savePng(&w, "lmmainwidget_bare.png");
        LmPrepareMainUI p;
        p.resize(1280, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        savePng(&p, "lmprepare_bare.png");
    }
};

QTEST_MAIN(TestLmBoardWindows)
#include "tst_lmboardwindows.moc"
