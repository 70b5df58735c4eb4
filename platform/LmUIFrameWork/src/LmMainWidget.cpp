/*
 * Builds the main window of the board: a board view at the back, the toolbar and page bar above
 * it, and a toast and a loading overlay on top. Menu entries, shortcuts and bar buttons are mostly
 * passed on as signals, while undo and redo act directly on the attached stack. No layout manages
 * the children: placeChildren() sets their geometry and stacking order, and has to run after each
 * change of size, view, page info or split state. An event filter brings in the changes that start
 * in the bars themselves.
 */
#include "LmMainWidget.h"
#include "LmBoardTool.h"
#include "LmLoading.h"
#include "LmNavigatorWidget.h"
#include "LmToast.h"
#include "LmToolAction.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QUndoStack>

class LmMainWidgetPrivate
{
public:
    // View, split widget and undo stack come from outside and may be destroyed there, so they are
    // guarded and tested before use. The tool, navigator, toast and loading pointers are plain
    // because these are children created in the constructor.
    QPointer<QWidget> view;
    QPointer<QWidget> split;
    QPointer<QUndoStack> undo;
    LmBoardTool* tool = nullptr;
    LmNavigatorWidget* nav = nullptr;
    LmToast* toast = nullptr;
    LmLoading* loading = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* exit = nullptr;
    QList<QMetaObject::Connection> undoConnections;
};

LmMainWidget::LmMainWidget(QWidget* parent) : QWidget(parent), d(new LmMainWidgetPrivate)
{
    setObjectName("LmMainWidget");
    setWindowIcon(QIcon(":/lmui/icons/logo.svg"));
    setMinimumSize(800, 500);
    resize(1280, 800);

    d->tool = new LmBoardTool(this);
    d->nav = new LmNavigatorWidget(this);
    d->toast = new LmToast(this);
    d->loading = new LmLoading(this);
    // The filter sees the bars' layout requests and show events, which change the room they need
    // without a resize of this window.
    d->tool->installEventFilter(this);
    d->nav->installEventFilter(this);

    // Built-in entries of the main menu.
    auto* open = d->open = new QAction(QIcon(":/lmui/icons/open.svg"), QString(), this);
    open->setObjectName("menuOpen");
    connect(open, &QAction::triggered, this, &LmMainWidget::sigOpen);
    d->tool->addMenuAction(1, open);
    auto* save = d->save = new QAction(QIcon(":/lmui/icons/save.svg"), QString(), this);
    save->setObjectName("menuSave");
    connect(save, &QAction::triggered, this, &LmMainWidget::sigSave);
    d->tool->addMenuAction(1, save);
    auto* saveAs = d->saveAs = new QAction(QIcon(":/lmui/icons/saveas.svg"), QString(), this);
    saveAs->setObjectName("menuSaveAs");
    connect(saveAs, &QAction::triggered, this, &LmMainWidget::sigSaveAs);
    d->tool->addMenuAction(1, saveAs);
    auto* exit = d->exit = new QAction(QIcon(":/lmui/icons/exit.svg"), QString(), this);
    exit->setObjectName("menuExit");
    connect(exit, &QAction::triggered, this, &LmMainWidget::sigExit);
    d->tool->addMenuAction(100, exit);
    // The four actions were created without text and must all exist before this call.
    retranslateUi();

    connect(d->tool, &LmBoardTool::sigUndo, this, &LmMainWidget::undoItem);
    connect(d->tool, &LmBoardTool::sigRedo, this, &LmMainWidget::redoItem);
    connect(d->tool, &LmBoardTool::sigSelectClicked, this, &LmMainWidget::sigSelectTool);
    connect(d->nav, &LmNavigatorWidget::sigPrevPage, this, &LmMainWidget::sigPrevPage);
    connect(d->nav, &LmNavigatorWidget::sigNextPage, this, &LmMainWidget::sigNextPage);
    connect(d->nav, &LmNavigatorWidget::sigAddPage, this, &LmMainWidget::sigAddPage);
    connect(d->nav, &LmNavigatorWidget::sigRemovePage, this, &LmMainWidget::sigRemovePage);
    connect(d->nav, &LmNavigatorWidget::appExit, this, &LmMainWidget::sigExit);

    // The slot parameter is generic, so a key can run a member function or emit a signal directly.
    auto shortcut = [this](const QKeySequence& k, auto slot) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Undo, &LmMainWidget::undoItem);
    shortcut(QKeySequence::Redo, &LmMainWidget::redoItem);
    shortcut(QKeySequence(Qt::CTRL + Qt::Key_Y), &LmMainWidget::redoItem);
    shortcut(QKeySequence::Save, &LmMainWidget::sigSave);
    shortcut(QKeySequence::Open, &LmMainWidget::sigOpen);
    shortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_S), &LmMainWidget::sigSaveAs);
    shortcut(QKeySequence::Paste, &LmMainWidget::sigPaste);
    // The page keys press the navigator's buttons (which may hand them to
    // the animations).
    for (const auto& key : {qMakePair(Qt::Key_PageUp, false), qMakePair(Qt::Key_PageDown, true)}) {
        auto* s = new QShortcut(QKeySequence(key.first), this);
        s->setContext(Qt::WindowShortcut);
        LmNavigatorWidget* nav = d->nav;
        connect(s, &QShortcut::activated, nav, key.second ? &LmNavigatorWidget::pressNext : &LmNavigatorWidget::pressPrevious);
    }
    placeChildren();
}

void LmMainWidget::retranslateUi()
{
    setWindowTitle(tr("Whiteboard"));
    d->open->setText(tr("Open"));
    d->save->setText(tr("Save"));
    d->saveAs->setText(tr("Save as"));
    d->exit->setText(tr("Exit"));
}

LmMainWidget::~LmMainWidget()
{
    // The board view (a child) may still change its undo stack while it goes.
    for (const auto& c : d->undoConnections)
        disconnect(c);
    // The children are destroyed later, in QWidget's destructor. Had the connections stayed, a
    // late change of the stack would run refresh() on the freed d.
    delete d;
}

void LmMainWidget::setBoardView(QWidget* view)
{
    if (d->view == view)
        return;
    // The old view is hidden but stays a child and is not deleted. Its viewport keeps the event
    // filter too, which does no harm since eventFilter() compares with the current view only.
    if (d->view)
        d->view->hide();
    d->view = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        // Needed because setParent() hides a widget.
        view->show();
        view->lower();
        // Drawing on the board is a use too: the toolbar's quiet time counts
        // from the end of the last stroke, so it never folds away under the
        // hand that reaches for it right after writing.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(view))
            area->viewport()->installEventFilter(this);
    }
    placeChildren();
}

QWidget* LmMainWidget::boardView() const { return d->view; }
LmBoardTool* LmMainWidget::getBoardTool() const { return d->tool; }
LmNavigatorWidget* LmMainWidget::getNavigator() const { return d->nav; }
LmToast* LmMainWidget::toast() const { return d->toast; }
LmLoading* LmMainWidget::loading() const { return d->loading; }

void LmMainWidget::setSplitWidget(QWidget* widget)
{
    if (d->split == widget)
        return;
    if (d->split)
        d->split->hide();
    d->split = widget;
    if (widget) {
        widget->setParent(this);
        // A new split widget waits hidden until setSplitVisible(true).
        widget->hide();
    }
}

QWidget* LmMainWidget::splitWidget() const { return d->split; }

void LmMainWidget::setSplitVisible(bool visible)
{
    // Without a split widget nothing changes and no signal is emitted.
    if (!d->split)
        return;
    if (visible) {
        d->split->setGeometry(rect());
        d->split->show();
        d->split->raise();
        // The pop-up panel is closed explicitly before the toolbar itself is hidden.
        d->tool->hidePopupPanel();
        d->tool->hide();
        d->nav->hide();
    } else {
        d->split->hide();
        // Back from the split screen the toolbar shows unfolded, whatever
        // state it was left in.
        d->tool->show();
        d->tool->showTool();
        d->nav->show();
    }
    placeChildren();
    emit sigSplitVisibleChanged(visible);
}

bool LmMainWidget::isSplitVisible() const
{
    // isHidden() tests the widget's own state, so the answer is right even while the main window
    // is not on screen yet.
    return d->split && !d->split->isHidden();
}

void LmMainWidget::setUndoStack(QUndoStack* stack)
{
    // The old stack is cut off first; otherwise its changes would go on refreshing the buttons for
    // a stack no longer in use.
    for (const auto& c : d->undoConnections)
        disconnect(c);
    d->undoConnections.clear();
    d->undo = stack;
    // Reads d->undo on each call instead of capturing the stack, so a null or destroyed stack
    // simply disables both buttons.
    auto refresh = [this] {
        d->tool->setUndoRedoEnabled(d->undo && d->undo->canUndo(), d->undo && d->undo->canRedo());
    };
    if (stack) {
        d->undoConnections << connect(stack, &QUndoStack::canUndoChanged, this, refresh)
                           << connect(stack, &QUndoStack::canRedoChanged, this, refresh);
    }
    refresh();
}

QUndoStack* LmMainWidget::undoStack() const { return d->undo; }

void LmMainWidget::setPageInfo(int current, int count)
{
    d->nav->setPageInfo(current, count);
    // The new page numbers can change the width the page bar asks for.
    placeChildren();
}

void LmMainWidget::undoItem()
{
    // Shortcuts get here even when the toolbar's buttons are disabled, so the state is checked
    // again.
    if (d->undo && d->undo->canUndo())
        d->undo->undo();
}

void LmMainWidget::redoItem()
{
    if (d->undo && d->undo->canRedo())
        d->undo->redo();
}

void LmMainWidget::placeChildren()
{
    if (d->view)
        d->view->setGeometry(rect());
    if (d->split && !d->split->isHidden())
        d->split->setGeometry(rect());
    // The hint is held between the toolbar's minimum and maximum size, with the maximum winning.
    const QSize ts = d->tool->sizeHint().expandedTo(d->tool->minimumSize())
                         .boundedTo(d->tool->maximumSize());
    d->tool->resize(ts);
    d->tool->move((width() - ts.width()) / 2, height() - ts.height() - 20);
    // The page bar keeps its place whether the toolbar shows or hides, so a
    // tap meant for it never lands on the board behind: it goes above the
    // toolbar when the shown toolbar would reach under it.
    const QSize shown = d->tool->shownSizeHint();
    const int shownRight = (width() + shown.width()) / 2;
    const QSize ns = d->nav->sizeHint();
    d->nav->resize(ns);
    const int navX = qMax(0, width() - ns.width() - 20);
    // In a window 1280 wide, a page bar of 200 sits at 1060. A toolbar of 600 reaches to 940, so
    // both share the bottom line; one of 900 reaches to 1090, so the page bar moves up by the
    // toolbar's height plus 10.
    const bool aboveTool = navX < shownRight + 10;
    d->nav->move(navX, height() - ns.height() - 20 - (aboveTool ? shown.height() + 10 : 0));
    // New items go where the bars do not cover them: the view learns how much
    // of its bottom the shown toolbar and the page bar take (the placement of
    // new items reads its "coveredBottom").
    if (d->view) {
        // The higher of the two bars counts. At height 800, with a toolbar of 60 and the page bar
        // at y = 730, barsTop is 720 and the view is told 90, which includes a gap of 10.
        const int barsTop = qMin(height() - shown.height() - 20, d->nav->y());
        d->view->setProperty("coveredBottom", qMax(0, height() - barsTop + 10));
    }
    // While the split widget shows, the bars are not raised, so they cannot come up over it.
    if (!isSplitVisible()) {
        d->tool->raise();
        d->nav->raise();
    }
    // Floating panels of the plug-ins (children that carry the stay-on-top
    // hint, such as the timer) stay above the toolbar and the page bar.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && (child->windowFlags() & Qt::WindowStaysOnTopHint) && !child->isHidden())
            child->raise();
    // Raised last, and in this order, so that messages lie over the panels and the loading overlay
    // covers everything.
    d->toast->raise();
    d->loading->raise();
}

void LmMainWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void LmMainWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor("#1E2B26"));
}

bool LmMainWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Viewport events are only observed here and go on to the view. The area is looked up on each
    // call because the view can be replaced or destroyed.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(d->view.data()); area && watched == area->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            // Only a count already running starts again.
            if (d->tool->isHideTimerActive())
                d->tool->startHideTool();
            break;
        default:
            break;
        }
    }
    if ((watched == d->tool || watched == d->nav) &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
        // A filter runs before the watched widget handles the event, so its size hint may still be
        // old. The queued call places the children afterwards, and is dropped if this window is
        // destroyed first.
        QMetaObject::invokeMethod(this, [this] { placeChildren(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void LmMainWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
