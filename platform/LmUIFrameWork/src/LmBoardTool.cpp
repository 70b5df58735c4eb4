/*
 * Draws the board's toolbar, gathers tools, menu entries and panel widgets from other parts of the
 * program, and folds the bar down to one handle button when it is left alone. Built-in buttons and
 * added tools live in one content widget, which is hidden as a whole while the handle takes its
 * place. Clicks on select, undo and redo go out as signals, while the menu and "more" buttons open
 * pop-ups here. Opening a pop-up holds the folding off and closing it releases the hold, so each
 * opening must be matched by a close that reaches forceStartHideTool. An event filter on the
 * content and its children notices use of the bar and starts the quiet time again.
 */
#include "LmBoardTool.h"

#include "LmPopupTap.h"
#include "LmScreenPlace.h"
#include "LmSubjectArea.h"
#include "LmToolAction.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace {
// One entry of the main menu; the list is kept sorted by ascending order and matches the position
// of the actions in the menu.
struct MenuEntry
{
    int order;
    QAction* action;
};
} // namespace

class LmBoardToolPrivate
{
public:
    QHBoxLayout* layout = nullptr;
    // Holds only the tools given to addWidget, between the select and undo buttons; sortWidget
    // empties and refills it.
    QHBoxLayout* toolLayout = nullptr;
    // Parent of everything that disappears when the bar folds; the handle button stays outside it.
    QWidget* content = nullptr;
    LmToolAction* menuBtn = nullptr;
    LmToolAction* selectBtn = nullptr;
    LmToolAction* undoBtn = nullptr;
    LmToolAction* redoBtn = nullptr;
    LmToolAction* moreBtn = nullptr;
    LmToolAction* hideBtn = nullptr;
    LmToolAction* handleBtn = nullptr;
    QMenu* menu = nullptr;
    QList<MenuEntry> menuEntries;
    // Guarded pointers, since a tool may be deleted elsewhere; a dead entry stays in the list as
    // null and readers skip it.
    QList<QPointer<QWidget>> tools;
    QList<QPointer<QWidget>> popups;
    QPointer<QWidget> subjectPopup;
    QFrame* popupPanel = nullptr;
    // The panel's tools, in a scroll area that scrolls only when the panel
    // is taller than the screen lets it be.
    QScrollArea* popupScroll = nullptr;
    QWidget* popupContent = nullptr;
    QGridLayout* popupLayout = nullptr;
    LmSubjectArea* subjects = nullptr;
    QButtonGroup* group = nullptr;
    QList<int> sortList;
    bool showMore = true;
    bool showText = false;
    // Remembers hideAllAction, so that setIsShowMore does not bring the "more" button back on its
    // own.
    bool builtinsHidden = false;
    // Set by stopHideTool and cleared only by forceStartHideTool; it outranks hideArmed.
    bool hideHeld = false;
    bool hidden = false;
    // Hiding is wanted once the bar has been left alone for the interval;
    // while the pointer is over the bar the count waits, and every use of the
    // bar starts it again.
    bool hideArmed = false;
    bool pointerInside = false;
    QTimer hideTimer;
    // Plug-ins still start: what the menu or "more" button was tapped for.
    bool toolsArriving = false;
    // 0 for nothing kept, 1 for the menu, 2 for the "more" panel.
    int keptOpening = 0;

    // A tap on the menu (1) or "more" (2) button while the tools arrive;
    // true when it was kept.
    bool keepTap(int opening)
    {
        if (!toolsArriving)
            return false;
        // A second tap on the same button takes the first back, and a tap on the other replaces
        // it: 1 then 2 keeps 2, while 2 then 2 keeps 0.
        keptOpening = keptOpening == opening ? 0 : opening;
        return true;
    }

    // The one place that decides whether the count runs. Starting a running timer begins the full
    // interval anew: with 8000 ms, a touch after 5 seconds puts the folding at 13 seconds.
    void restartHideCount()
    {
        if (!hideArmed || hideHeld || hidden || pointerInside)
            hideTimer.stop();
        else
            hideTimer.start();
    }

    // The icon name also forms the object name, so "menu" gives "menuButton"; style sheets or
    // lookups by that name depend on it.
    LmToolAction* makeButton(QWidget* parent, const QString& icon)
    {
        auto* b = new LmToolAction(parent);
        b->setObjectName(icon + QStringLiteral("Button"));
        b->setStypePre(":/lmui/icons/" + icon, true);
        return b;
    }

    static void setText(LmToolAction* b, const QString& text)
    {
        b->setText(text);
        b->setToolTip(text);
    }
};

LmBoardTool::LmBoardTool(QWidget* parent) : QWidget(parent), d(new LmBoardToolPrivate)
{
    setObjectName("LmBoardTool");
    setAttribute(Qt::WA_TranslucentBackground);
    d->layout = new QHBoxLayout(this);
    d->layout->setContentsMargins(8, 6, 8, 6);
    d->layout->setSpacing(0);

    d->content = new QWidget(this);
    auto* cl = new QHBoxLayout(d->content);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(4);
    d->menuBtn = d->makeButton(d->content, "menu");
    d->selectBtn = d->makeButton(d->content, "select");
    d->selectBtn->setCheckable(true);
    d->selectBtn->setProperty("type", 0);
    d->undoBtn = d->makeButton(d->content, "undo");
    d->redoBtn = d->makeButton(d->content, "redo");
    d->moreBtn = d->makeButton(d->content, "more");
    d->hideBtn = d->makeButton(d->content, "collapse");
    d->undoBtn->setEnabled(false);
    d->redoBtn->setEnabled(false);
    d->toolLayout = new QHBoxLayout;
    d->toolLayout->setSpacing(4);
    cl->addWidget(d->menuBtn);
    cl->addWidget(d->selectBtn);
    cl->addLayout(d->toolLayout);
    cl->addWidget(d->undoBtn);
    cl->addWidget(d->redoBtn);
    cl->addWidget(d->moreBtn);
    cl->addWidget(d->hideBtn);
    d->layout->addWidget(d->content);

    d->handleBtn = d->makeButton(this, "expand");
    retranslateUi();
    d->handleBtn->hide();
    d->layout->addWidget(d->handleBtn);

    d->group = new QButtonGroup(this);
    // Exclusive, so checking an added tool unchecks select and the reverse; addWidget puts further
    // checkable buttons into the group.
    d->group->setExclusive(true);
    d->group->addButton(d->selectBtn);
    d->selectBtn->setChecked(true);

    d->menu = new QMenu(this);
    d->menu->setObjectName("LmBoardToolMenu");
    // While tools still arrive, the tap is only remembered and setToolsArriving opens the menu
    // later.
    connect(d->menuBtn, &QToolButton::clicked, this, [this] {
        if (!d->keepTap(1))
            showMainMenu();
    });
    // Releases the hold that showMainMenu took, however the menu is closed.
    connect(d->menu, &QMenu::aboutToHide, this, &LmBoardTool::forceStartHideTool);
    LmPopupTap::consumeBoardTaps(d->menu);

    d->popupPanel = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    d->popupPanel->setObjectName("LmBoardToolPopup");
    d->popupPanel->setStyleSheet("QFrame#LmBoardToolPopup{background:#FFFFFF;border:1px solid #DADDE2;"
                                 "border-radius:10px;}");
    auto* panelLayout = new QVBoxLayout(d->popupPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    d->popupScroll = new QScrollArea(d->popupPanel);
    d->popupScroll->setObjectName("LmBoardToolPopupScroll");
    d->popupScroll->setFrameShape(QFrame::NoFrame);
    d->popupScroll->setWidgetResizable(true);
    // Without a horizontal bar the panel must be wide enough for its tools, so showPopupPanel adds
    // the width of the vertical bar when one is needed.
    d->popupScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->popupScroll->setStyleSheet("QScrollArea#LmBoardToolPopupScroll{background:transparent;}");
    d->popupContent = new QWidget;
    d->popupContent->setObjectName("LmBoardToolPopupContent");
    d->popupContent->setStyleSheet("QWidget#LmBoardToolPopupContent{background:transparent;}");
    d->popupLayout = new QGridLayout(d->popupContent);
    d->popupLayout->setContentsMargins(10, 10, 10, 10);
    d->popupLayout->setSpacing(6);
    d->popupScroll->setWidget(d->popupContent);
    d->popupScroll->viewport()->setAutoFillBackground(false);
    panelLayout->addWidget(d->popupScroll);
    // Lets eventFilter see the panel's Hide event, which also comes when a press outside closes
    // the pop-up without hidePopupPanel.
    d->popupPanel->installEventFilter(this);
    LmPopupTap::consumeBoardTaps(d->popupPanel);

    // The bar only passes these requests on; setUndoRedoEnabled later tells it what is possible.
    connect(d->selectBtn, &QToolButton::clicked, this, &LmBoardTool::sigSelectClicked);
    connect(d->undoBtn, &QToolButton::clicked, this, &LmBoardTool::sigUndo);
    connect(d->redoBtn, &QToolButton::clicked, this, &LmBoardTool::sigRedo);
    connect(d->moreBtn, &QToolButton::clicked, this, [this] {
        if (d->keepTap(2))
            return;
        if (d->popupPanel->isVisible())
            hidePopupPanel();
        else
            showPopupPanel();
    });
    connect(d->hideBtn, &QToolButton::clicked, this, [this] { hideTool(); });
    connect(d->handleBtn, &QToolButton::clicked, this, &LmBoardTool::showTool);

    d->hideTimer.setSingleShot(true);
    // Counted to the millisecond: a coarse timer of this length may fold the
    // bar up to a second off, and what is left of it could not be told.
    d->hideTimer.setTimerType(Qt::PreciseTimer);
    d->hideTimer.setInterval(8000);
    // Checks the hold and the pointer once more, so a timeout that comes after either has changed
    // does not fold the bar.
    connect(&d->hideTimer, &QTimer::timeout, this, [this] {
        if (!d->hideHeld && !d->pointerInside)
            hideTool();
    });
    // Watches the content only: presses on the handle do not count as use, since no folding is
    // pending while it shows.
    watchUse(d->content);
}

// Holds the folding first, because the bar must stay while its menu is open. The menu opens 6
// pixels above the button: a menu 200 pixels high starts at -206 relative to the button's top.
void LmBoardTool::showMainMenu()
{
    stopHideTool();
    const QSize sh = d->menu->sizeHint();
    d->menu->popup(d->menuBtn->mapToGlobal(QPoint(0, -sh.height() - 6)));
}

void LmBoardTool::setToolsArriving(bool arriving)
{
    if (d->toolsArriving == arriving)
        return;
    d->toolsArriving = arriving;
    if (arriving)
        return;
    // The kept tap is cleared before anything opens, so it is answered once and cannot return in a
    // later round.
    const int kept = std::exchange(d->keptOpening, 0);
    if (kept == 1)
        showMainMenu();
    else if (kept == 2)
        showPopupPanel();
}

bool LmBoardTool::areToolsArriving() const
{
    return d->toolsArriving;
}

int LmBoardTool::keptOpening() const
{
    return d->keptOpening;
}

// Covers the widget and all its descendants. Calling it again for the same widget is harmless, as
// Qt keeps one registration per filter object.
void LmBoardTool::watchUse(QWidget* widget)
{
    widget->installEventFilter(this);
    const auto children = widget->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
}

void LmBoardTool::retranslateUi()
{
    LmBoardToolPrivate::setText(d->menuBtn, tr("Menu"));
    LmBoardToolPrivate::setText(d->selectBtn, tr("Select"));
    LmBoardToolPrivate::setText(d->undoBtn, tr("Undo"));
    LmBoardToolPrivate::setText(d->redoBtn, tr("Redo"));
    LmBoardToolPrivate::setText(d->moreBtn, tr("Tools"));
    LmBoardToolPrivate::setText(d->hideBtn, tr("Hide"));
    LmBoardToolPrivate::setText(d->handleBtn, tr("Tools"));
}

// The handlers for destroyed use d, and the submenus' actions die with the child widgets after
// this body has run; they are disconnected before d goes.
LmBoardTool::~LmBoardTool()
{
    for (const MenuEntry& e : qAsConst(d->menuEntries))
        disconnect(e.action, nullptr, this, nullptr);
    delete d;
}

// The submenu belongs to the main menu and is placed by its menu action, so deleting the submenu
// also removes its entry.
QMenu* LmBoardTool::addMenu(int order, const QIcon& icon, const QString& text)
{
    auto* m = new QMenu(text, d->menu);
    m->setIcon(icon);
    LmPopupTap::consumeBoardTaps(m);
    addMenuAction(order, m->menuAction());
    return m;
}

// Inserts before the first entry with a greater order, so equal orders keep the sequence of
// arrival. With 10, 20, 20 in place, a new 15 goes to position 1 and a new 20 to the end.
void LmBoardTool::addMenuAction(int order, QAction* action)
{
    if (!action)
        return;
    int pos = d->menuEntries.size();
    for (int i = 0; i < d->menuEntries.size(); ++i) {
        if (d->menuEntries.at(i).order > order) {
            pos = i;
            break;
        }
    }
    // Null makes insertAction append, which matches the position at the end of the list.
    QAction* before = pos < d->menuEntries.size() ? d->menuEntries.at(pos).action : nullptr;
    // An entry named like one already there (a plug-in's own "Open" for the
    // board's) takes its place; the earlier one comes back when it goes.
    QPointer<QAction> replaced;
    // Unnamed actions replace nothing, and entries already hidden are passed over; of several
    // visible matches the last one is taken.
    if (!action->objectName().isEmpty()) {
        for (const MenuEntry& e : qAsConst(d->menuEntries))
            if (e.action != action && e.action->objectName() == action->objectName() && e.action->isVisible())
                replaced = e.action;
    }
    d->menu->insertAction(before, action);
    d->menuEntries.insert(pos, MenuEntry{order, action});
    if (replaced)
        replaced->setVisible(false);
    // By now the object is no longer a full QAction, so it is compared by address only. The
    // guarded pointer keeps a replaced action that died earlier from being shown again.
    connect(action, &QObject::destroyed, this, [this, replaced](QObject* o) {
        for (int i = 0; i < d->menuEntries.size(); ++i)
            if (d->menuEntries.at(i).action == o) {
                d->menuEntries.removeAt(i);
                break;
            }
        if (replaced)
            replaced->setVisible(true);
    });
}

QMenu* LmBoardTool::mainMenu() const
{
    return d->menu;
}

// Takes the widget into the bar. With toolGroup set, a checkable button also joins the exclusive
// group; other widgets are merely placed and sorted.
void LmBoardTool::addWidget(QWidget* widget, bool toolGroup)
{
    if (!widget)
        return;
    widget->setParent(d->content);
    // A tool added late takes on the bar's current text setting, which setIsBoardShowText
    // otherwise applies only to the tools present at that time.
    if (auto* ta = qobject_cast<LmToolAction*>(widget)) {
        if (ta->toolButtonStyle() != Qt::ToolButtonTextUnderIcon || !d->showText)
            ta->setToolButtonStyle(d->showText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    }
    if (toolGroup) {
        if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
            if (b->isCheckable())
                d->group->addButton(b);
        }
    }
    d->tools.append(widget);
    watchUse(widget);
    sortWidget();
    // Changing the parent hides a widget, so it has to be shown explicitly.
    widget->show();
}

void LmBoardTool::insertSubjectWidget(int position, const QString& title, QWidget* panel)
{
    if (!panel)
        return;
    // Made on first use, so subjectArea returns null until a panel has been inserted.
    if (!d->subjects) {
        d->subjects = new LmSubjectArea(d->popupContent);
        // Below every row of tools.
        d->popupLayout->addWidget(d->subjects, 1000, 0, 1, 4);
    }
    d->subjects->insertSubject(position, title, panel);
}

LmSubjectArea* LmBoardTool::subjectArea() const
{
    return d->subjects;
}

// Fills the grid four to a row: with 5 widgets already added, the next goes to row 1, column 1.
// The count includes deleted widgets, so a cell once used is not given out again.
void LmBoardTool::addPopupWidget(QWidget* widget)
{
    if (!widget)
        return;
    const int n = d->popups.size();
    widget->setParent(d->popupContent);
    d->popupLayout->addWidget(widget, n / 4, n % 4);
    d->popups.append(widget);
    if (auto* ta = qobject_cast<LmToolAction*>(widget)) {
        if (ta->toolButtonStyle() == Qt::ToolButtonIconOnly && !ta->text().isEmpty())
            ta->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    // Choosing a tool closes the panel, which in turn releases the hold on folding.
    if (auto* b = qobject_cast<QAbstractButton*>(widget))
        connect(b, &QAbstractButton::clicked, this, &LmBoardTool::hidePopupPanel);
    widget->show();
}

// Reads the layout rather than the list of tools, so the result follows the sorted order on
// screen.
QList<QWidget*> LmBoardTool::toolWidgets() const
{
    QList<QWidget*> out;
    for (int i = 0; i < d->toolLayout->count(); ++i)
        if (QWidget* w = d->toolLayout->itemAt(i)->widget())
            out.append(w);
    return out;
}

QList<QWidget*> LmBoardTool::popupWidgets() const
{
    QList<QWidget*> out;
    for (const auto& p : d->popups)
        if (p)
            out.append(p);
    return out;
}

QWidget* LmBoardTool::popupPanel() const
{
    return d->popupPanel;
}

// Holds the folding, measures the tools, then picks a height and place above the "more" button.
// The hold ends with the panel's Hide event in eventFilter.
void LmBoardTool::showPopupPanel()
{
    stopHideTool();
    // Style sheets change the tools' sizes: measure them polished.
    d->popupPanel->ensurePolished();
    d->popupLayout->activate();
    const int frame = 2 * d->popupPanel->frameWidth();
    const QSize natural = d->popupContent->sizeHint() + QSize(frame, frame);
    // Middle of the button's top edge in global coordinates; the panel is centred on it.
    const QPoint g = d->moreBtn->mapToGlobal(QPoint(d->moreBtn->width() / 2, 0));
    const QScreen* screen = d->moreBtn->screen();
    QSize size = natural;
    int top = g.y() - natural.height() - 10;
    if (screen) {
        // Above the button, as tall as its tools need; with more tools than
        // the room above the toolbar holds the panel scrolls there, and where
        // that room is too small to be of use it may cover the toolbar, never
        // more than the screen's available area.
        const QRect area = screen->availableGeometry();
        const int above = g.y() - 10 - area.top();
        // Room above counts as useful from 240 pixels, or less if the whole panel fits. A panel of
        // 900 with the button at 700 on an area starting at 0 has 690 above, so it gets height 690
        // and top 0. With the button at 150 only 140 remain, so the height of the whole area is
        // allowed instead.
        const int usefulAbove = qMin(natural.height(), 240);
        const int room = above >= usefulAbove ? above : area.height();
        if (natural.height() > room) {
            size.setHeight(room);
            // Room for the vertical scroll bar, which would otherwise cover part of the rightmost
            // tools.
            size.rwidth() += d->popupScroll->verticalScrollBar()->sizeHint().width();
        }
        size.setWidth(qMin(size.width(), area.width()));
        top = above >= usefulAbove ? g.y() - size.height() - 10 : top;
    }
    d->popupPanel->resize(size);
    d->popupPanel->move(lmKeepOnScreen(screen, {g.x() - size.width() / 2, top}, size));
    d->popupPanel->show();
}

void LmBoardTool::hidePopupPanel()
{
    d->popupPanel->hide();
}

void LmBoardTool::setSubjectPopup(QWidget* popup)
{
    d->subjectPopup = popup;
}

QWidget* LmBoardTool::subjectPopup() const
{
    return d->subjectPopup;
}

void LmBoardTool::hideSubjectPopup()
{
    if (d->subjectPopup)
        d->subjectPopup->hide();
}

// Hides the built-in buttons but leaves added tools alone. Select also leaves the exclusive group,
// so it plays no part in their checking while it is out of sight.
void LmBoardTool::hideAllAction()
{
    d->builtinsHidden = true;
    for (QWidget* w : {static_cast<QWidget*>(d->menuBtn), static_cast<QWidget*>(d->selectBtn),
                       static_cast<QWidget*>(d->undoBtn), static_cast<QWidget*>(d->redoBtn),
                       static_cast<QWidget*>(d->moreBtn), static_cast<QWidget*>(d->hideBtn)})
        w->hide();
    d->group->removeButton(d->selectBtn);
}

void LmBoardTool::showAllAction()
{
    d->builtinsHidden = false;
    d->menuBtn->show();
    d->selectBtn->show();
    d->undoBtn->show();
    d->redoBtn->show();
    // Restores the "more" button only if setIsShowMore allows it.
    d->moreBtn->setVisible(d->showMore);
    d->hideBtn->show();
    d->group->addButton(d->selectBtn);
}

void LmBoardTool::setIsShowMore(bool show)
{
    d->showMore = show;
    d->moreBtn->setVisible(show && !d->builtinsHidden);
    if (!show)
        hidePopupPanel();
}

bool LmBoardTool::isShowMore() const
{
    return d->showMore;
}

void LmBoardTool::setIsBoardShowText(bool show)
{
    d->showText = show;
    // Reaches the built-in and added buttons at any depth below content; tools in the pop-up panel
    // keep their own style.
    const auto buttons = d->content->findChildren<LmToolAction*>();
    for (LmToolAction* b : buttons)
        b->setToolButtonStyle(show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    d->handleBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

bool LmBoardTool::isBoardShowText() const
{
    return d->showText;
}

// Only stores the order; the tools move at the next sortWidget, which addWidget also calls.
void LmBoardTool::setToolSortList(const QList<int>& types)
{
    d->sortList = types;
}

QList<int> LmBoardTool::toolSortList() const
{
    return d->sortList;
}

// Orders tools by where their "type" property stands in the sort list; tools without a usable type
// or not listed share the last rank. With the list {3, 1}, type 3 ranks 0, type 1 ranks 1 and type
// 7 ranks 2. The stable sort keeps tools of equal rank in the order they were added.
void LmBoardTool::sortWidget()
{
    QList<QWidget*> live;
    for (const auto& p : d->tools)
        if (p)
            live.append(p);
    auto rank = [this](QWidget* w) {
        bool ok = false;
        const int t = w->property("type").toInt(&ok);
        const int i = ok ? d->sortList.indexOf(t) : -1;
        return i < 0 ? d->sortList.size() : i;
    };
    std::stable_sort(live.begin(), live.end(),
                     [&](QWidget* a, QWidget* b) { return rank(a) < rank(b); });
    // Deletes only the layout items; the widgets themselves live on and are put back in the new
    // order.
    while (d->toolLayout->count() > 0)
        delete d->toolLayout->takeAt(0);
    for (QWidget* w : live)
        d->toolLayout->addWidget(w);
}

// Asks for folding after the quiet time, but gives way to a hold; forceStartHideTool is the
// variant that ends the hold.
void LmBoardTool::startHideTool()
{
    if (d->hideHeld || d->hidden)
        return;
    d->hideArmed = true;
    d->restartHideCount();
}

// Leaves hideArmed as it is: the hold alone keeps restartHideCount from starting the timer.
void LmBoardTool::stopHideTool()
{
    d->hideHeld = true;
    d->hideTimer.stop();
}

void LmBoardTool::forceStartHideTool()
{
    // Cleared even while the bar is folded, so that no old hold remains when it is shown again.
    d->hideHeld = false;
    if (d->hidden)
        return;
    d->hideArmed = true;
    d->restartHideCount();
}

// Values below 1 become 1 ms, so the bar cannot be made to fold with a zero or negative interval.
void LmBoardTool::setHideInterval(int msec)
{
    d->hideTimer.setInterval(qMax(1, msec));
}

int LmBoardTool::hideInterval() const
{
    return d->hideTimer.interval();
}

bool LmBoardTool::isHideTimerActive() const
{
    return d->hideTimer.isActive();
}

// QTimer gives -1 when no count is running.
int LmBoardTool::hideRemainingTime() const
{
    return d->hideTimer.remainingTime();
}

bool LmBoardTool::isToolHidden() const
{
    return d->hidden;
}

void LmBoardTool::hideTool()
{
    if (d->hidden)
        return;
    // Set before the panel is hidden: its Hide event calls forceStartHideTool, which would arm the
    // count again if the bar did not already count as folded.
    d->hidden = true;
    d->hideArmed = false;
    d->hideTimer.stop();
    hidePopupPanel();
    d->content->hide();
    d->handleBtn->show();
    emit sigToolHidden(true);
}

// The size the unfolded bar wants, also available while it is folded, since it asks content
// directly. A content of 400 x 48 with margins 8 and 6 gives 416 x 60, then kept within the
// widget's minimum and maximum.
QSize LmBoardTool::shownSizeHint() const
{
    const QMargins m = d->layout->contentsMargins();
    return d->content->sizeHint().grownBy(m).expandedTo(minimumSize()).boundedTo(maximumSize());
}

// The bar returns unarmed, because hideTool cleared hideArmed; the quiet time runs again only
// after startHideTool or forceStartHideTool.
void LmBoardTool::showTool()
{
    if (!d->hidden)
        return;
    d->hidden = false;
    d->handleBtn->hide();
    d->content->show();
    emit sigToolHidden(false);
}

void LmBoardTool::setUndoRedoEnabled(bool canUndo, bool canRedo)
{
    d->undoBtn->setEnabled(canUndo);
    d->redoBtn->setEnabled(canRedo);
}

LmToolAction* LmBoardTool::selectButton() const { return d->selectBtn; }
LmToolAction* LmBoardTool::undoButton() const { return d->undoBtn; }
LmToolAction* LmBoardTool::redoButton() const { return d->redoBtn; }
LmToolAction* LmBoardTool::menuButton() const { return d->menuBtn; }
LmToolAction* LmBoardTool::moreButton() const { return d->moreBtn; }

void LmBoardTool::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Inset by one pixel so the smoothed border is not cut off at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    p.fillPath(path, QColor("#FFFFFF"));
    p.setPen(QColor(0, 0, 0, 45));
    p.drawPath(path);
}

// Pauses the count without disarming it, so leaveEvent can start it again with the full interval.
void LmBoardTool::enterEvent(QEvent* event)
{
    d->pointerInside = true;
    d->hideTimer.stop();
    QWidget::enterEvent(event);
}

void LmBoardTool::leaveEvent(QEvent* event)
{
    d->pointerInside = false;
    d->restartHideCount();
    QWidget::leaveEvent(event);
}

// Observes only: every event is passed on, so buttons still get their presses. The panel is
// watched for hiding alone, the content and its children for use.
bool LmBoardTool::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->popupPanel && event->type() == QEvent::Hide) {
        forceStartHideTool();
    } else if (watched != d->popupPanel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::KeyPress:
            // A use of the bar: the quiet time counts from now.
            d->restartHideCount();
            break;
        // Children added later are watched too, so tools that build their parts late still count
        // as use of the bar.
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watchUse(child);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LmBoardTool::changeEvent(QEvent* event)
{
    // Only the built-in captions are renewed here; added tools and menu entries keep the texts
    // their owners gave them.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
