/*
 * Builds the lesson preparation window: menu bar and toolbar on top, page list on the left, board
 * view in the middle and up to three side panels on the right. Adding or deleting a page leaves as
 * a signal; rows come and go only through setPages() and setPageCount(). Ordered entries are
 * placed by insertPos(), side panels by setSideWanted() followed by fitSidePanels(), and texts
 * registered with translated() are replayed by retranslateUi(). Page pictures can be fetched
 * lazily: painting a stale row queues it, and a zero timer then asks the provider.
 */
#include "LmPrepareMainUI.h"
#include "LmScreenPlace.h"

#include "LmPopupTap.h"
#include "LmLoading.h"
#include "LmToast.h"
#include "LmSubjectArea.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSet>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <functional>
#include <limits>

namespace {
// An entry of a menu, toolbar or pop-up with its sort key. The pointer turns null when the object
// is deleted elsewhere while the record stays in its list, so code that walks such a list has to
// check it.
struct Ordered
{
    int order;
    QPointer<QObject> object;
};

// Position at which an entry of the given order goes: after every entry of
// the same or a lower order.
// The same picture for the normal and the selected page (no tint).
QIcon thumbIcon(const QPixmap& p)
{
    // Without a picture of its own for the selected mode, Qt would derive a tinted one from the
    // normal picture.
    QIcon icon;
    icon.addPixmap(p, QIcon::Normal);
    icon.addPixmap(p, QIcon::Selected);
    return icon;
}

// A row whose thumbnail is still to be asked for.
constexpr int kThumbStaleRole = Qt::UserRole + 1;

// Asks for a row's thumbnail the first time the row is painted.
class PageThumbDelegate : public QStyledItemDelegate
{
public:
    // The request callback gets the row number and is called from inside paint(), so it should
    // only note the row and leave the real work for later.
    PageThumbDelegate(QObject* parent, std::function<void(int)> request)
        : QStyledItemDelegate(parent), m_request(std::move(request))
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A row without this role reads as false, so rows made by setPages() with ready pictures
        // never ask. A row that stays stale asks again at each paint; the receiver collects rows
        // in a set, so repeats cost nothing.
        if (index.data(kThumbStaleRole).toBool())
            m_request(index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    std::function<void(int)> m_request;
};

// With orders 0, 2, 2, 5 a new 2 gets position 3, behind its equals, so entries of the same order
// keep the order in which they were added. An order higher than the rest, or an empty list, gives
// the list's size, which means append.
int insertPos(const QList<Ordered>& list, int order)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).order > order)
            return i;
    return list.size();
}
// Shows a menu's title in the menu bar only while the menu has entries.
class LmMenuEntriesWatcher : public QObject
{
public:
    using QObject::QObject;
    // Hides the action that stands for the menu in the menu bar; the menu itself and its place
    // among the others are kept.
    static void refresh(QMenu* menu) { menu->menuAction()->setVisible(!menu->actions().isEmpty()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The menu's list already holds the change when it is told.
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
            refresh(static_cast<QMenu*>(watched));
        // The event is passed on, so the menu still handles its own change. The cast above relies
        // on this filter being installed on menus only.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// State shared by the window's methods. The widgets are owned through the Qt parent chain; objects
// that may be deleted from outside are held in QPointers.
class LmPrepareMainUIPrivate
{
public:
    // What sets the window's own texts, run again after a language switch.
    QList<std::function<void()>> texts;
    // Runs the setter at once and keeps it for later language switches. Whatever it touches must
    // therefore exist before the call and live as long as the window, and tr() has to be called
    // inside the function, or the text would stay in the language of the first run.
    void translated(std::function<void()> apply)
    {
        apply();
        texts << std::move(apply);
    }
    QMenuBar* menuBar = nullptr;
    QList<Ordered> menus;
    QMenu* fileMenu = nullptr;
    QMenu* insertMenu = nullptr;
    QList<Ordered> insertActions;
    QLabel* titleLabel = nullptr;
    QPushButton* undoBtn = nullptr;
    QPushButton* redoBtn = nullptr;
    QHBoxLayout* toolLayout = nullptr;
    QHBoxLayout* rightLayout = nullptr;
    // The sorted lists are what decides the order; the two toolbar layouts are emptied and
    // refilled from them after each insertion.
    QList<Ordered> tools;
    QList<Ordered> rightTools;
    QPushButton* toolsBtn = nullptr;
    QFrame* toolsPopup = nullptr;
    QGridLayout* toolsPopupLayout = nullptr;
    // Buttons of the tools pop-up by group, each group sorted by order.
    QMap<int, QList<Ordered>> toolsPopupGroups;
    QListWidget* pages = nullptr;
    QWidget* viewHost = nullptr;
    // The board view can be deleted by others, in which case this reads as null.
    QPointer<QWidget> view;
    QLabel* emptyLabel = nullptr;
    QFrame* propertyPanel = nullptr;
    QHBoxLayout* body = nullptr;
    // Created by the first addSubjectWidget(), null before that, so subjectArea() can return null.
    LmSubjectArea* subjects = nullptr;
    // Created by the first addAnimationWidget(), together with its toggle button in the toolbar.
    QFrame* animationArea = nullptr;
    QPointer<QWidget> animationWidget;
    QWidget* pagePanel = nullptr;
    // The side panels right of the board (animation, subjects, properties)
    // and whether each is asked for.
    QMap<QWidget*, bool> sideWanted;
    // Set while fitSidePanels() switches panels, so that a call caused by that switching returns
    // at once.
    bool fittingSide = false;
    QLabel* propertyTitle = nullptr;
    QStackedWidget* propertyStack = nullptr;
    // Title and page by property id. An id that is not in the map reads as an empty title and a
    // null widget, which the lookups below rely on.
    QMap<int, QPair<QString, QPointer<QWidget>>> properties;
    // Id of the page being shown, or -1 for none. It stays set when the panel has to give way for
    // lack of room.
    int currentProperty = -1;
    QPointer<QUndoStack> undo;
    // Connections to the current undo stack, kept so that exactly these can be cut when the stack
    // changes or the window goes.
    QList<QMetaObject::Connection> undoConnections;
    LmToast* toast = nullptr;
    LmLoading* loading = nullptr;
    // True while the code itself changes the page list; the list's row changes are then not
    // reported as a choice of the user.
    bool updatingPages = false;
    LmPrepareMainUI::ThumbnailProvider thumbProvider;
    // Rows painted while stale and waiting for the next run of thumbFetch; a set, so a row painted
    // twice is fetched once.
    QSet<int> thumbRequests;
    QTimer thumbFetch;

    // Narrower than this the page is of little use: while the side panels
    // asked for leave it less room, they give way in this order: the subject
    // area (always there), then the property panel (it follows the
    // selection); the animation panel, opened by its button on purpose,
    // stays. A panel that gave way comes back when there is room again, and
    // the first panel asked for in that order always shows.
    static constexpr int kPageMinWidth = 360;
    // The property panel is this wide, or as wide as the widest page built
    // so far needs, so that no page is cut at its right edge.
    static constexpr int kPropertyWidth = 280;

    void fitPropertyWidth()
    {
        if (!propertyPanel)
            return;
        int wanted = kPropertyWidth;
        // The layout's minimum covers its margins, the title and the stack, and a stacked widget
        // needs as much as its largest page, not just the current one.
        if (QLayout* l = propertyPanel->layout())
            wanted = qMax(wanted, l->totalMinimumSize().width());
        // Setting the width causes a new layout pass, which comes back here through eventFilter();
        // doing it only on a real change lets that settle.
        if (propertyPanel->minimumWidth() != wanted)
            propertyPanel->setFixedWidth(wanted);
    }

    // Width the panel will take in the layout, worked out without showing it: the larger of its
    // two hints, kept within its limits. For a panel of fixed width both limits are equal, so the
    // hints do not matter and a property panel fixed at 280 gives 280.
    static int sideWidth(const QWidget* w)
    {
        const int wanted = qMax(w->sizeHint().width(), w->minimumSizeHint().width());
        return qBound(w->minimumWidth(), wanted, w->maximumWidth());
    }

    // Only records the wish. Visibility changes with the next fitSidePanels(), so callers that
    // want an immediate effect call that next.
    void setSideWanted(QWidget* w, bool on) { sideWanted.insert(w, on); }

    // Decides which side panels show in a window of the given width. With the page panel at 212
    // the sum starts at 212 + 360 = 572; a property panel of 280 makes 852 and a subject area of
    // 352 makes 1204. At width 1280 both show, at 900 only the property panel does.
    void fitSidePanels(int width)
    {
        if (fittingSide)
            return;
        fittingSide = true;
        int used = (pagePanel ? pagePanel->width() : 0) + kPageMinWidth;
        bool first = true;
        // Listed from the one that stays longest to the one that gives way first. The areas
        // created on demand can still be null here.
        for (QWidget* w : {static_cast<QWidget*>(animationArea), static_cast<QWidget*>(propertyPanel),
                           static_cast<QWidget*>(subjects)}) {
            // A panel never passed to setSideWanted() is left untouched; one that is known but not
            // wanted is hidden below.
            if (!w || !sideWanted.contains(w))
                continue;
            bool visible = false;
            if (sideWanted.value(w)) {
                const int need = sideWidth(w);
                // The first wanted panel shows even when it leaves the page less than its minimum.
                // The loop goes on after a panel that did not fit, so a narrower one later in the
                // list may still get the room.
                visible = first || used + need <= width;
                first = false;
                if (visible)
                    used += need;
            }
            w->setVisible(visible);
        }
        fittingSide = false;
    }

    QPushButton* iconButton(QWidget* parent, const QString& icon, const QString& tip)
    {
        auto* b = new QPushButton(parent);
        b->setIcon(QIcon(":/lmui/icons/" + icon + ".svg"));
        b->setIconSize(QSize(22, 22));
        b->setFixedSize(32, 32);
        b->setToolTip(tip);
        // Clicking a tool button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet("QPushButton{border:none;border-radius:3px;}"
                         "QPushButton:hover{background:#F2F3F5;}QPushButton:pressed{background:#E4E6EB;}"
                         "QPushButton:disabled{opacity:0.4;}");
        return b;
    }

    // The tools pop-up's buttons group by group, each group by order, four a
    // row without holes: a group goes on in the row the one before it left,
    // and a button that is hidden (a tool this window does not offer) takes
    // no place.
    void relayoutToolsPopup()
    {
        // takeAt() hands over only the layout item; deleting it leaves the button itself alive as
        // a child of the pop-up.
        while (toolsPopupLayout->count() > 0)
            delete toolsPopupLayout->takeAt(0);
        int place = 0;
        // The map iterates by ascending key, so lower group numbers come first.
        for (const QList<Ordered>& group : qAsConst(toolsPopupGroups)) {
            for (const Ordered& o : group) {
                auto* w = qobject_cast<QWidget*>(o.object.data());
                // isHidden() tells whether the button was hidden explicitly. isVisible() would be
                // false for all of them while the pop-up is closed. Buttons deleted meanwhile are
                // null and skipped too.
                if (!w || w->isHidden())
                    continue;
                // With four columns, place 3 is the end of row 0 and place 4 becomes row 1, column
                // 0.
                toolsPopupLayout->addWidget(w, place / kToolsPopupColumns, place % kToolsPopupColumns);
                ++place;
            }
        }
    }

    static constexpr int kToolsPopupColumns = 4;

    // Empties the layout and fills it again in list order. Deleted buttons drop out here, because
    // their pointers are null.
    static void relayout(QHBoxLayout* layout, const QList<Ordered>& list)
    {
        // Only the layout items are deleted, not the widgets they refer to.
        while (layout->count() > 0)
            delete layout->takeAt(0);
        for (const Ordered& o : list)
            if (auto* w = qobject_cast<QWidget*>(o.object.data()))
                layout->addWidget(w);
    }
};

LmPrepareMainUI::LmPrepareMainUI(QWidget* parent) : QWidget(parent), d(new LmPrepareMainUIPrivate)
{
    setObjectName("LmPrepareMainUI");
    setWindowTitle(tr("Lesson preparation"));
    setWindowIcon(QIcon(":/lmui/icons/logo.svg"));
    setMinimumSize(900, 560);
    resize(1280, 800);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Title and menu bar.
    auto* top = new QWidget(this);
    top->setObjectName("prepareTopBar");
    top->setFixedHeight(40);
    top->setStyleSheet("QWidget#prepareTopBar{background:#22303B;}"
                       "QMenuBar{background:transparent;color:#FFFFFF;font-size:14px;}"
                       "QMenuBar::item{padding:6px 12px;background:transparent;}"
                       "QMenuBar::item:selected{background:#34495A;border-radius:3px;}");
    auto* tl = new QHBoxLayout(top);
    tl->setContentsMargins(10, 0, 10, 0);
    auto* logo = new QLabel(top);
    logo->setPixmap(QIcon(":/lmui/icons/logo.svg").pixmap(26, 26));
    tl->addWidget(logo);
    d->menuBar = new QMenuBar(top);
    // Keeps the menus inside this bar on platforms that would otherwise move them to a system-wide
    // menu bar.
    d->menuBar->setNativeMenuBar(false);
    // The menu bar takes the free width of the bar: its menus never fold
    // into the extension button while there is room for them. Its height is
    // left to its items: a menu title taller than the bar is put behind the
    // extension button, and Chinese titles are taller than Latin ones.
    tl->addWidget(d->menuBar, 1, Qt::AlignVCenter);
    d->titleLabel = new QLabel(top);
    d->titleLabel->setObjectName("documentTitle");
    d->titleLabel->setStyleSheet("QLabel{color:#FFFFFF;font-size:14px;}");
    tl->addWidget(d->titleLabel);
    tl->addStretch(1);
    root->addWidget(top);

    // Toolbar.
    auto* bar = new QWidget(this);
    bar->setObjectName("prepareToolBar");
    bar->setFixedHeight(48);
    bar->setStyleSheet("QWidget#prepareToolBar{background:#FFFFFF;border-bottom:1px solid #E4E6EB;}");
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(10, 0, 10, 0);
    bl->setSpacing(6);
    d->undoBtn = d->iconButton(bar, "undo", QString());
    d->redoBtn = d->iconButton(bar, "redo", QString());
    // Both buttons exist by now, which matters because the function runs immediately; the empty
    // tips given at creation are replaced here.
    d->translated([this] {
        d->undoBtn->setToolTip(tr("Undo"));
        d->redoBtn->setToolTip(tr("Redo"));
    });
    d->undoBtn->setObjectName("prepareUndo");
    d->redoBtn->setObjectName("prepareRedo");
    d->undoBtn->setEnabled(false);
    d->redoBtn->setEnabled(false);
    bl->addWidget(d->undoBtn);
    bl->addWidget(d->redoBtn);
    bl->addStretch(1);
    d->toolLayout = new QHBoxLayout;
    d->toolLayout->setSpacing(4);
    bl->addLayout(d->toolLayout);
    d->toolsBtn = d->iconButton(bar, "more", QString());
    d->translated([this] { d->toolsBtn->setToolTip(tr("Tools")); });
    d->toolsBtn->setObjectName("prepareTools");
    // Hidden until addToolsPopupButton() puts something into the pop-up.
    d->toolsBtn->hide();
    bl->addWidget(d->toolsBtn);
    bl->addStretch(1);
    d->rightLayout = new QHBoxLayout;
    d->rightLayout->setSpacing(4);
    bl->addLayout(d->rightLayout);
    root->addWidget(bar);

    d->toolsPopup = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    d->toolsPopup->setObjectName("prepareToolsPopup");
    d->toolsPopup->setStyleSheet("QFrame#prepareToolsPopup{background:#FFFFFF;border:1px solid #DADDE2;"
                                 "border-radius:8px;}");
    d->toolsPopupLayout = new QGridLayout(d->toolsPopup);
    LmPopupTap::consumeBoardTaps(d->toolsPopup);
    d->toolsPopupLayout->setContentsMargins(8, 8, 8, 8);
    connect(d->toolsBtn, &QPushButton::clicked, this, [this] {
        d->relayoutToolsPopup(); // buttons shown or hidden since
        // The size has to be final before the move, since the position is worked out from it.
        d->toolsPopup->adjustSize();
        d->toolsPopup->move(lmKeepOnScreen(d->toolsBtn->screen(),
                                           d->toolsBtn->mapToGlobal(QPoint(0, d->toolsBtn->height() + 4)),
                                           d->toolsPopup->size()));
        d->toolsPopup->show();
    });

    // Body: pages, board, properties.
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto* left = new QWidget(this);
    left->setObjectName("preparePagePanel");
    left->setFixedWidth(212);
    // fitSidePanels() counts this panel's fixed width before it divides the rest.
    d->pagePanel = left;
    left->setStyleSheet("QWidget#preparePagePanel{background:#F5F6F8;border-right:1px solid #E4E6EB;}");
    auto* ll = new QVBoxLayout(left);
    ll->setContentsMargins(8, 8, 8, 8);
    d->pages = new QListWidget(left);
    d->pages->setObjectName("preparePageList");
    d->pages->setIconSize(thumbnailSize());
    d->pages->setViewMode(QListView::ListMode);
    d->pages->setSpacing(4);
    d->pages->setContextMenuPolicy(Qt::CustomContextMenu);
    d->pages->setStyleSheet("QListWidget{border:none;background:transparent;font-size:13px;color:#5C6670;}"
                            "QListWidget::item{border:2px solid transparent;border-radius:4px;padding:2px;}"
                            "QListWidget::item:selected{border:2px solid #2F80ED;background:#E3EEFD;color:#2F80ED;}");
    // Lets eventFilter() see the Delete key before the list does.
    d->pages->installEventFilter(this);
    // Called during painting: it notes the row and starts the timer if it is idle, so rows painted
    // in one pass end up in one batch.
    d->pages->setItemDelegate(new PageThumbDelegate(d->pages, [this](int row) {
        d->thumbRequests.insert(row);
        if (!d->thumbFetch.isActive())
            d->thumbFetch.start();
    }));
    // Thumbnails are fetched after the paint that showed their rows.
    d->thumbFetch.setSingleShot(true);
    // Zero means as soon as control is back in the event loop.
    d->thumbFetch.setInterval(0);
    connect(&d->thumbFetch, &QTimer::timeout, this, [this] {
        // Copied and cleared first, so that a row requested while the provider runs goes into the
        // next batch instead of being lost or changing the set under the loop.
        const QSet<int> rows = d->thumbRequests;
        d->thumbRequests.clear();
        for (int row : rows) {
            QListWidgetItem* item = d->pages->item(row);
            // Since the request the row may have been removed or given its picture by
            // setPageThumbnail(); both are skipped, as is everything while no provider is set.
            if (!item || !item->data(kThumbStaleRole).toBool() || !d->thumbProvider)
                continue;
            const QPixmap pix = d->thumbProvider(row);
            // Without a picture the row stays stale and asks again the next time it is painted.
            if (pix.isNull())
                continue;
            // Fitted into 160x90 with its proportions kept: a 1920x1200 picture becomes 144x90.
            item->setIcon(thumbIcon(pix.scaled(thumbnailSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            item->setData(kThumbStaleRole, false);
        }
    });
    ll->addWidget(d->pages, 1);
    auto* addPage = new QPushButton(QIcon(":/lmui/icons/add.svg"), QString(), left);
    d->translated([this, addPage] { addPage->setText(tr("New page")); });
    addPage->setObjectName("prepareAddPage");
    addPage->setFixedHeight(34);
    addPage->setStyleSheet("QPushButton{border:1px dashed #AEB4BC;border-radius:4px;background:#FFFFFF;"
                           "font-size:14px;color:#22303B;}QPushButton:pressed{background:#E4E6EB;}");
    ll->addWidget(addPage);
    body->addWidget(left);

    d->viewHost = new QWidget(this);
    d->viewHost->setObjectName("prepareViewHost");
    auto* vl = new QVBoxLayout(d->viewHost);
    vl->setContentsMargins(0, 0, 0, 0);
    d->emptyLabel = new QLabel(d->viewHost);
    d->translated([this] { d->emptyLabel->setText(tr("No board")); });
    d->emptyLabel->setAlignment(Qt::AlignCenter);
    vl->addWidget(d->emptyLabel);
    // The board host is the only stretching item of the body, so it gets the width that the panels
    // leave.
    body->addWidget(d->viewHost, 1);

    d->propertyPanel = new QFrame(this);
    d->propertyPanel->setObjectName("preparePropertyPanel");
    d->propertyPanel->setFixedWidth(LmPrepareMainUIPrivate::kPropertyWidth);
    d->propertyPanel->setStyleSheet("QFrame#preparePropertyPanel{background:#FFFFFF;border-left:1px solid #E4E6EB;}");
    auto* pl = new QVBoxLayout(d->propertyPanel);
    pl->setContentsMargins(12, 10, 12, 10);
    d->propertyTitle = new QLabel(d->propertyPanel);
    d->propertyTitle->setObjectName("preparePropertyTitle");
    d->propertyTitle->setStyleSheet("QLabel{font-size:15px;font-weight:bold;color:#22303B;}");
    pl->addWidget(d->propertyTitle);
    d->propertyStack = new QStackedWidget(d->propertyPanel);
    pl->addWidget(d->propertyStack, 1);
    d->propertyPanel->hide();
    body->addWidget(d->propertyPanel);
    // Makes the panel known to fitSidePanels(), which ignores panels without an entry.
    d->setSideWanted(d->propertyPanel, false);
    d->propertyPanel->installEventFilter(this);
    // The window filters its own events as well: eventFilter() refits the side panels when the
    // window is resized.
    installEventFilter(this);
    root->addLayout(body, 1);
    // Kept because the animation and subject areas are inserted into this layout later.
    d->body = body;

    d->toast = new LmToast(this);
    d->loading = new LmLoading(this);

    // Built-in menus.
    d->fileMenu = addMenu(0, QString());
    QAction* open = d->fileMenu->addAction(QIcon(":/lmui/icons/open.svg"), QString(), this,
                                           &LmPrepareMainUI::sigOpen, QKeySequence::Open);
    QAction* save = d->fileMenu->addAction(QIcon(":/lmui/icons/save.svg"), QString(), this,
                                           &LmPrepareMainUI::sigSave, QKeySequence::Save);
    QAction* saveAs = d->fileMenu->addAction(QIcon(":/lmui/icons/saveas.svg"), QString(), this, &LmPrepareMainUI::sigSaveAs,
                                             QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_S));
    d->fileMenu->addSeparator();
    QAction* exit = d->fileMenu->addAction(QIcon(":/lmui/icons/exit.svg"), QString(), this, &LmPrepareMainUI::sigExit);
    d->insertMenu = addMenu(2, QString());
    // The menus and actions were created with empty texts; this first run fills them in.
    d->translated([this, open, save, saveAs, exit] {
        d->fileMenu->setTitle(tr("File"));
        open->setText(tr("Open"));
        save->setText(tr("Save"));
        saveAs->setText(tr("Save as"));
        exit->setText(tr("Exit"));
        d->insertMenu->setTitle(tr("Insert"));
        // The title label decides: a document title is kept through a language switch, and only
        // the default title is translated again.
        setWindowTitle(d->titleLabel->text().isEmpty() ? tr("Lesson preparation") : d->titleLabel->text());
    });

    connect(d->undoBtn, &QPushButton::clicked, this, &LmPrepareMainUI::undoItem);
    connect(d->redoBtn, &QPushButton::clicked, this, &LmPrepareMainUI::redoItem);
    connect(addPage, &QPushButton::clicked, this, &LmPrepareMainUI::sigAddPage);
    connect(d->pages, &QListWidget::currentRowChanged, this, [this](int row) {
        // Changes made by the setters and the loss of the current row are not reported; what
        // remains is the user moving to another page.
        if (!d->updatingPages && row >= 0)
            emit sigPageSelected(row);
    });
    connect(d->pages, &QListWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QListWidgetItem* item = d->pages->itemAt(pos);
        if (!item)
            return;
        // Taken before the menu opens, as exec() runs its own event loop and the list may change
        // meanwhile.
        const int row = d->pages->row(item);
        QMenu menu(this);
        QAction* del = menu.addAction(QIcon(":/lmui/icons/delete.svg"), tr("Delete page"));
        // The only page left cannot be deleted, the same rule as for the Delete key in
        // eventFilter().
        del->setEnabled(d->pages->count() > 1);
        // exec() returns null when the menu is dismissed, so only an actual choice emits the
        // signal.
        if (menu.exec(d->pages->viewport()->mapToGlobal(pos)) == del)
            emit sigRemovePage(row);
    });
    // The target is passed as auto, so a key can be tied to a method such as undoItem() or
    // straight to a signal such as sigPaste().
    auto shortcut = [this](const QKeySequence& k, auto slot) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Undo, &LmPrepareMainUI::undoItem);
    shortcut(QKeySequence::Redo, &LmPrepareMainUI::redoItem);
    shortcut(QKeySequence(Qt::CTRL + Qt::Key_Y), &LmPrepareMainUI::redoItem);
    shortcut(QKeySequence::Paste, &LmPrepareMainUI::sigPaste);
}

// The private data goes here, before the QWidget destructor deletes the children. The functions
// connected to the undo stack read that data, so they have to be cut off first.
LmPrepareMainUI::~LmPrepareMainUI()
{
    // The board view (a child) may still change its undo stack while it goes.
    for (const auto& c : d->undoConnections)
        disconnect(c);
    delete d;
}

// Creates a menu owned by the window and places it by order. Its title stays out of the menu bar
// until the menu has its first entry.
QMenu* LmPrepareMainUI::addMenu(int order, const QString& text)
{
    auto* m = new QMenu(text, this);
    // The watcher is a child of the menu and goes with it.
    m->installEventFilter(new LmMenuEntriesWatcher(m));
    // No event has been sent for the new, empty menu yet, so its title is hidden by hand here.
    LmMenuEntriesWatcher::refresh(m);
    LmPopupTap::consumeBoardTaps(m);
    const int pos = insertPos(d->menus, order);
    QAction* before = nullptr;
    // Looks for the nearest later menu that still exists, skipping deleted ones. If there is none,
    // before stays null and the menu is appended.
    for (int i = pos; i < d->menus.size() && !before; ++i)
        if (auto* bm = qobject_cast<QMenu*>(d->menus.at(i).object.data()))
            before = bm->menuAction();
    d->menuBar->insertMenu(before, m);
    d->menus.insert(pos, Ordered{order, m});
    return m;
}

// Returned in menu bar order, including menus whose title is hidden because they are empty.
QList<QMenu*> LmPrepareMainUI::menus() const
{
    QList<QMenu*> out;
    for (QAction* a : d->menuBar->actions())
        if (a->menu())
            out.append(a->menu());
    return out;
}

// Sorts the action in among those added through this method. The menu does not take ownership of
// it; a deleted action is skipped when the neighbour is searched for.
void LmPrepareMainUI::addInsertMenuAction(int order, QAction* action)
{
    if (!action)
        return;
    const int pos = insertPos(d->insertActions, order);
    QAction* before = nullptr;
    for (int i = pos; i < d->insertActions.size() && !before; ++i)
        before = qobject_cast<QAction*>(d->insertActions.at(i).object.data());
    // A null neighbour means append, so entries put into the menu by other means stay in front of
    // an action that has no later one.
    d->insertMenu->insertAction(before, action);
    d->insertActions.insert(pos, Ordered{order, action});
}

QMenu* LmPrepareMainUI::insertMenu() const
{
    return d->insertMenu;
}

void LmPrepareMainUI::addToolbarButton(bool right, int order, QWidget* button)
{
    if (!button)
        return;
    QList<Ordered>& list = right ? d->rightTools : d->tools;
    list.insert(insertPos(list, order), Ordered{order, button});
    // A nested layout answers with the widget its outermost layout is installed on, here the
    // toolbar, so the same call serves both sides.
    button->setParent(d->toolLayout->parentWidget());
    LmPrepareMainUIPrivate::relayout(right ? d->rightLayout : d->toolLayout, list);
    // setParent() hides a widget, so it has to be shown again.
    button->show();
}

// Lists the buttons as laid out, that is by ascending order; buttons deleted since do not appear.
QList<QWidget*> LmPrepareMainUI::toolbarButtons(bool right) const
{
    QList<QWidget*> out;
    QHBoxLayout* l = right ? d->rightLayout : d->toolLayout;
    for (int i = 0; i < l->count(); ++i)
        if (QWidget* w = l->itemAt(i)->widget())
            out.append(w);
    return out;
}

void LmPrepareMainUI::addToolsPopupButton(QWidget* button)
{
    // The highest possible order puts the button at the end of group 0, behind earlier ones added
    // the same way.
    addToolsPopupButton(0, std::numeric_limits<int>::max(), button);
}

void LmPrepareMainUI::addToolsPopupButton(const int& group, const int& order, QWidget* button)
{
    if (!button)
        return;
    button->setParent(d->toolsPopup);
    // operator[] creates the group on first use.
    QList<Ordered>& list = d->toolsPopupGroups[group];
    list.insert(insertPos(list, order), Ordered{order, button});
    button->show(); // (a new parent hid it) before it takes its place
    d->relayoutToolsPopup();
    d->toolsBtn->show();
    // Choosing a tool closes the pop-up. Other widgets do not, since only buttons have the clicked
    // signal used here.
    if (auto* b = qobject_cast<QAbstractButton*>(button))
        connect(b, &QAbstractButton::clicked, d->toolsPopup, &QWidget::hide);
}

QWidget* LmPrepareMainUI::getToolsPopupWidget() const
{
    return d->toolsPopup;
}

void LmPrepareMainUI::addSubjectWidget(const int& position, const QString& title, QWidget* panel)
{
    if (!panel)
        return;
    // The area is built with the first panel and wanted from then on; whether it shows is up to
    // the room that fitSidePanels() finds.
    if (!d->subjects) {
        d->subjects = new LmSubjectArea(this);
        d->subjects->setFixedWidth(352);
        // At the right edge, after the property panel: the subject area keeps
        // its place when the panel opens and closes with the selection.
        d->body->insertWidget(d->body->indexOf(d->propertyPanel) + 1, d->subjects);
        // A later change in the area's content then leads to a new fit through eventFilter().
        d->subjects->installEventFilter(this);
        d->setSideWanted(d->subjects, true);
        d->fitSidePanels(width());
    }
    d->subjects->insertSubject(position, title, panel);
}

void LmPrepareMainUI::addAnimationWidget(QWidget* widget)
{
    if (!widget)
        return;
    // The first call builds the frame and its toolbar button; later calls only exchange the
    // content.
    if (!d->animationArea) {
        d->animationArea = new QFrame(this);
        d->animationArea->setObjectName("prepareAnimationArea");
        d->animationArea->setStyleSheet("QFrame#prepareAnimationArea{background:#F7F8FA;border-left:1px solid #E4E6EB;}");
        auto* l = new QVBoxLayout(d->animationArea);
        l->setContentsMargins(1, 0, 0, 0);
        l->setSpacing(0);
        d->animationArea->hide();
        // Right of the board, before the subject area and the property panel.
        d->body->insertWidget(d->body->indexOf(d->viewHost) + 1, d->animationArea);
        // Has no parent yet; addToolbarButton() below gives it one.
        auto* button = new QPushButton;
        d->translated([this, button] { button->setText(tr("Animation")); });
        button->setObjectName("prepareAnimation");
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(32);
        button->setStyleSheet("QPushButton{border:none;border-radius:3px;padding:0 12px;font-size:14px;color:#22303B;}"
                              "QPushButton:hover{background:#F2F3F5;}"
                              "QPushButton:checked{background:#FBE9E9;color:#DE6F6F;}");
        d->animationArea->installEventFilter(this);
        // Closed at first. Only the toggle button changes this, and each toggle refits the panels
        // at once.
        d->setSideWanted(d->animationArea, false);
        connect(button, &QPushButton::toggled, this, [this](bool on) {
            d->setSideWanted(d->animationArea, on);
            d->fitSidePanels(width());
        });
        addToolbarButton(true, 50, button);
    }
    // A different widget replaces the old one, which is deleted. Passing the same widget again
    // must not delete it, hence the comparison.
    if (d->animationWidget && d->animationWidget != widget) {
        d->animationArea->layout()->removeWidget(d->animationWidget);
        d->animationWidget->deleteLater();
    }
    d->animationWidget = widget;
    widget->setParent(d->animationArea);
    d->animationArea->layout()->addWidget(widget);
    // Shown with the area: its first show is the area's.
    widget->setVisible(true);
}

LmSubjectArea* LmPrepareMainUI::subjectArea() const
{
    return d->subjects;
}

// Stores a page under its id without showing it; showPropertyWidget() does that. The stack becomes
// the page's parent.
void LmPrepareMainUI::addPropertyWidget(const QString& title, int id, QWidget* widget)
{
    if (!widget)
        return;
    // An id holds one page: the earlier one is taken out and deleted once control returns to the
    // event loop.
    if (auto old = d->properties.value(id).second) {
        d->propertyStack->removeWidget(old);
        old->deleteLater();
    }
    d->propertyStack->addWidget(widget);
    d->properties.insert(id, qMakePair(title, QPointer<QWidget>(widget)));
}

// An unknown id is ignored. The visible heading changes only when this page is the current one.
void LmPrepareMainUI::setPropertyTitle(int id, const QString& title)
{
    auto it = d->properties.find(id);
    if (it == d->properties.end())
        return;
    it->first = title;
    if (d->currentProperty == id)
        d->propertyTitle->setText(title);
}

QString LmPrepareMainUI::propertyTitle(int id) const
{
    return d->properties.value(id).first;
}

QWidget* LmPrepareMainUI::propertyWidget(int id) const
{
    return d->properties.value(id).second;
}

void LmPrepareMainUI::showPropertyWidget(int id)
{
    const auto entry = d->properties.value(id);
    // A negative id, an unknown one or one whose page was deleted closes the panel, which makes -1
    // the usual way to show nothing.
    if (id < 0 || !entry.second) {
        d->currentProperty = -1;
        d->setSideWanted(d->propertyPanel, false);
        d->fitSidePanels(width());
        return;
    }
    d->currentProperty = id;
    d->propertyTitle->setText(entry.first);
    d->propertyStack->setCurrentWidget(entry.second);
    // The width comes before the fit, because fitSidePanels() reads the panel's fixed width to see
    // whether it has room.
    d->fitPropertyWidth();
    d->setSideWanted(d->propertyPanel, true);
    d->fitSidePanels(width());
}

int LmPrepareMainUI::currentPropertyId() const
{
    return d->currentProperty;
}

// Swaps the widget in the middle; null brings back the "No board" label.
void LmPrepareMainUI::setBoardView(QWidget* view)
{
    if (d->view == view)
        return;
    if (d->view) {
        // The old view is taken out and hidden but not deleted. It remains a child of the host
        // unless someone gives it another parent.
        d->viewHost->layout()->removeWidget(d->view);
        d->view->hide();
    }
    d->view = view;
    d->emptyLabel->setVisible(!view);
    if (view) {
        view->setParent(d->viewHost);
        d->viewHost->layout()->addWidget(view);
        view->show();
    }
}

QWidget* LmPrepareMainUI::boardView() const { return d->view; }

// Ties the undo and redo buttons to a stack, or to none when null. The stack stays with its owner;
// only a QPointer to it is kept.
void LmPrepareMainUI::setUndoStack(QUndoStack* stack)
{
    // Cut first, so that the former stack no longer drives the buttons.
    for (const auto& c : d->undoConnections)
        disconnect(c);
    d->undoConnections.clear();
    d->undo = stack;
    auto refresh = [this] {
        d->undoBtn->setEnabled(d->undo && d->undo->canUndo());
        d->redoBtn->setEnabled(d->undo && d->undo->canRedo());
    };
    if (stack) {
        d->undoConnections << connect(stack, &QUndoStack::canUndoChanged, this, refresh)
                           << connect(stack, &QUndoStack::canRedoChanged, this, refresh);
    }
    // The signals report changes only, so the present state has to be read once here; without a
    // stack both buttons are disabled.
    refresh();
}

QUndoStack* LmPrepareMainUI::undoStack() const { return d->undo; }

void LmPrepareMainUI::undoItem()
{
    // Checked here too, because the keyboard shortcut calls this whatever the state of the button.
    if (d->undo && d->undo->canUndo())
        d->undo->undo();
}

void LmPrepareMainUI::redoItem()
{
    if (d->undo && d->undo->canRedo())
        d->undo->redo();
}

QSize LmPrepareMainUI::thumbnailSize()
{
    // Sets the icon size of the list, the scaling of fetched pictures and the height of the rows,
    // which is 90 + 12 = 102.
    return QSize(160, 90);
}

// Rebuilds the whole list from ready pictures. These rows carry no stale mark, so the provider is
// not asked for them until invalidatePageThumbnail() marks one.
void LmPrepareMainUI::setPages(const QList<QPixmap>& thumbnails, int current)
{
    // Clearing and selecting both change the current row; the flag keeps that from going out as
    // sigPageSelected().
    d->updatingPages = true;
    d->pages->clear();
    for (int i = 0; i < thumbnails.size(); ++i) {
        auto* item = new QListWidgetItem(thumbIcon(thumbnails.at(i)), QString::number(i + 1));
        item->setSizeHint(QSize(180, thumbnailSize().height() + 12));
        d->pages->addItem(item);
    }
    // An out-of-range index selects nothing.
    if (current >= 0 && current < thumbnails.size())
        d->pages->setCurrentRow(current);
    d->updatingPages = false;
}

void LmPrepareMainUI::setPageThumbnail(int index, const QPixmap& thumbnail)
{
    // item() is null for an index outside the list, which makes such a call do nothing.
    if (QListWidgetItem* item = d->pages->item(index)) {
        item->setIcon(thumbIcon(thumbnail));
        // A request already queued for this row then finds it up to date and skips the provider.
        item->setData(kThumbStaleRole, false);
    }
}

void LmPrepareMainUI::setThumbnailProvider(const ThumbnailProvider& provider)
{
    d->thumbProvider = provider;
}

// Sets the number of rows without any pictures. Existing rows are reused, and each one is made
// blank and stale, so the provider is asked only for those that get painted.
void LmPrepareMainUI::setPageCount(int count, int current)
{
    // A blank page of the thumbnail's size until the row's picture comes.
    static const QPixmap blank = [] {
        QPixmap p(thumbnailSize());
        p.fill(QColor("#FFFFFF"));
        return p;
    }();
    d->updatingPages = true;
    // Queued requests belong to the former pages; the rows ask again when they are painted.
    d->thumbRequests.clear();
    // takeItem() gives up ownership, so the item has to be deleted here. Rows go from the end,
    // which keeps the numbers of the others right.
    while (d->pages->count() > count)
        delete d->pages->takeItem(d->pages->count() - 1);
    for (int i = 0; i < count; ++i) {
        QListWidgetItem* item = d->pages->item(i);
        if (!item) {
            item = new QListWidgetItem(QString::number(i + 1));
            item->setSizeHint(QSize(180, thumbnailSize().height() + 12));
            d->pages->addItem(item);
        }
        item->setIcon(thumbIcon(blank));
        item->setData(kThumbStaleRole, true);
    }
    // An index outside the pages becomes -1, which clears the current row.
    d->pages->setCurrentRow(current >= 0 && current < count ? current : -1);
    d->updatingPages = false;
}

// Keeps the old picture on show until the new one arrives. A row out of sight is fetched only when
// it is scrolled into view.
void LmPrepareMainUI::invalidatePageThumbnail(int index)
{
    if (QListWidgetItem* item = d->pages->item(index)) {
        item->setData(kThumbStaleRole, true);
        // Shown rows ask again when they are painted.
        d->pages->viewport()->update(d->pages->visualItemRect(item));
    }
}

// Moves the selection without emitting sigPageSelected(), so whoever reacts to that signal may
// call this without causing a loop.
void LmPrepareMainUI::setCurrentPage(int index)
{
    d->updatingPages = true;
    d->pages->setCurrentRow(index);
    d->updatingPages = false;
}

int LmPrepareMainUI::currentPage() const { return d->pages->currentRow(); }
int LmPrepareMainUI::pageCount() const { return d->pages->count(); }
QListWidget* LmPrepareMainUI::pageList() const { return d->pages; }

// Counts the rows at least partly in view whose picture is still due; 0 means the visible part of
// the list is complete.
int LmPrepareMainUI::shownRowsWaiting() const
{
    int waiting = 0;
    const QRect shown = d->pages->viewport()->rect();
    for (int i = 0; i < d->pages->count(); ++i) {
        QListWidgetItem* item = d->pages->item(i);
        if (item->data(kThumbStaleRole).toBool() && d->pages->visualItemRect(item).intersects(shown))
            ++waiting;
    }
    return waiting;
}

void LmPrepareMainUI::setDocumentTitle(const QString& title)
{
    d->titleLabel->setText(title);
    // An empty title falls back to the default window title, while the label in the top bar stays
    // empty.
    setWindowTitle(title.isEmpty() ? tr("Lesson preparation") : title);
}

QString LmPrepareMainUI::documentTitle() const { return d->titleLabel->text(); }
LmToast* LmPrepareMainUI::toast() const { return d->toast; }
LmLoading* LmPrepareMainUI::loading() const { return d->loading; }

void LmPrepareMainUI::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor("#EEF0F3"));
}

// Refits the side panels on a window resize or a panel's layout request, and handles the Delete
// key for the page list.
bool LmPrepareMainUI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Resize) {
        d->fitSidePanels(width());
    } else if (event->type() == QEvent::LayoutRequest && watched != this
               && (watched == d->animationArea || watched == d->subjects || watched == d->propertyPanel)) {
        // A panel whose content arrived late (the animation panel is made on
        // its first show, property pages build their form on theirs) may now
        // need more room.
        if (watched == d->propertyPanel)
            d->fitPropertyWidth();
        // For the property panel this must follow its new width, which the fit takes into account.
        d->fitSidePanels(width());
    }
    if (watched == d->pages && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Delete && d->pages->currentRow() >= 0 && d->pages->count() > 1) {
            // Only asks for the removal; the row stays until the page setters are called.
            // Returning true keeps the key from the list.
            emit sigRemovePage(d->pages->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LmPrepareMainUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void LmPrepareMainUI::retranslateUi()
{
    // Runs the setters in the order they were registered, including those added later, such as the
    // one for the animation button.
    for (const auto& apply : qAsConst(d->texts))
        apply();
}
