#ifndef LMBOARDTOOL_H
#define LMBOARDTOOL_H

#include "LmUIFrameWorkGlobal.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class LmBoardToolPrivate;
class LmSubjectArea;
class LmToolAction;
class QAction;
class QMenu;

// The floating toolbar of the classroom board: a main menu button, the select
// tool, the tool buttons that plug-ins add, undo and redo, and a "more"
// button whose pop-up panel holds further tools. The toolbar can hide itself
// after a while of no use (startHideTool) and comes back on its handle.
class LMUIFRAMEWORK_EXPORT LmBoardTool : public QWidget
{
    Q_OBJECT
public:
    explicit LmBoardTool(QWidget* parent = nullptr);
    ~LmBoardTool() override;

    // Main menu: entries sorted by order (equal orders keep their adding
    // order). addMenu answers the new sub-menu. An entry with the object name
    // of one already shown hides that one while it lives (a plug-in's own
    // "Open" in place of the board's).
    QMenu* addMenu(int order, const QIcon& icon, const QString& text);
    void addMenuAction(int order, QAction* action);
    QMenu* mainMenu() const;

    // A tool widget on the bar. toolGroup true: a checkable button joins the
    // bar's exclusive tool group (with the select tool). The toolbar takes
    // ownership.
    void addWidget(QWidget* widget, bool toolGroup);
    // A widget in the pop-up panel of the "more" button.
    void addPopupWidget(QWidget* widget);
    QList<QWidget*> toolWidgets() const;   // in the order shown
    // A subject panel in the subject area under the pop-up panel's tools,
    // ordered by position; the toolbar takes it as a child.
    void insertSubjectWidget(int position, const QString& title, QWidget* panel);
    LmSubjectArea* subjectArea() const;     // null until the first panel
    QList<QWidget*> popupWidgets() const;
    QWidget* popupPanel() const;
    void showPopupPanel();
    void hidePopupPanel();
    // The pop-up a subject panel opened from the bar, if any: tools that
    // photograph the screen close it first.
    void setSubjectPopup(QWidget* popup);
    QWidget* subjectPopup() const;
    void hideSubjectPopup();

    // Hides / shows the built-in buttons (menu, select, undo, redo, more).
    void hideAllAction();
    void showAllAction();
    void setIsShowMore(bool show);
    bool isShowMore() const;
    // Text under the icons of the bar's tool buttons.
    void setIsBoardShowText(bool show);
    bool isBoardShowText() const;
    // Order of the tool widgets by their "type" property; sortWidget() lays
    // them out again in that order (unknown types after, in adding order).
    void setToolSortList(const QList<int>& types);
    QList<int> toolSortList() const;
    void sortWidget();

    // Auto-hide: startHideTool() arms the timer unless hiding is held;
    // stopHideTool() holds it (a pop-up is open); forceStartHideTool() drops
    // the hold and arms the timer. An armed bar hides after the interval
    // without use: the count waits while the pointer is over the bar and
    // starts again with every press on it.
    void startHideTool();
    void stopHideTool();
    void forceStartHideTool();
    void setHideInterval(int msec);
    int hideInterval() const;
    bool isHideTimerActive() const;
    // Milliseconds left of the count, -1 while it does not run.
    int hideRemainingTime() const;
    bool isToolHidden() const;
    void showTool();
    // The bar's size with all its buttons shown, also while it is hidden:
    // neighbours that keep their place use it.
    QSize shownSizeHint() const;

    // While the plug-ins still start behind the shown window, the main menu
    // and the "more" panel are not complete yet: a tap on their button is
    // kept (a second tap takes it back) and the menu or panel opens once
    // setToolsArriving(false) says every tool is there.
    void setToolsArriving(bool arriving);
    bool areToolsArriving() const;
    // The menu or panel a tap asked for while the tools arrive: 0 none,
    // 1 the main menu, 2 the "more" panel.
    int keptOpening() const;

    void setUndoRedoEnabled(bool canUndo, bool canRedo);
    LmToolAction* selectButton() const;
    LmToolAction* undoButton() const;
    LmToolAction* redoButton() const;
    LmToolAction* menuButton() const;
    LmToolAction* moreButton() const;

signals:
    void sigSelectClicked();
    void sigUndo();
    void sigRedo();
    void sigToolHidden(bool hidden);

protected:
    // The texts again after a language switch.
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void retranslateUi();
    void hideTool();
    void showMainMenu();
    void watchUse(QWidget* widget);
    LmBoardToolPrivate* d;
};

#endif // LMBOARDTOOL_H
