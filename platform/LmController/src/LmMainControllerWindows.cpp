/*
 * Builds the window of the running scenario and wires it to the controller. The teaching and
 * preparation windows each get a board view from createView(); the start window has none, only its
 * buttons and the list of recent lessons. User actions reach goToPage(), removePage() or the
 * controller's request methods, and the view's signals come back to update page numbers, rows, fit
 * and the modified flag. Handing a lesson to a teaching board runs in a fixed order around a mark
 * on the document folder. Windows and view are held in QPointers that may be null, so toasts,
 * loading overlays and dialogs go to whichever window exists.
 */
#include "LmMainController.h"
#include "LmBoardProcesses.h"
#include "LmMainControllerPrivate.h"
#include "LmSettingKeys.h"

#include "AskDlg.h"
#include "LmBoardTool.h"
#include "LmCoreInterface.h"
#include "LmGraphicsCoreGlobal.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmLoading.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "LmPageThumbnails.h"
#include "LmPrepareMainUI.h"
#include "LmPropertyBase.h"
#include "LmToast.h"
#include "LmToolAction.h"

#include <LmExportService.h>
#include <LmPluginKit.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The small start window of the tab scenario.
class LmTabStartWidget : public QWidget
{
public:
    // The controller is the context object of the button and list connections, so they end with
    // it. The connection that refreshes the list has this window as its context instead, because
    // its handler touches the window's own widgets.
    LmTabStartWidget(LmMainController* controller, LmMainControllerPrivate* priv) : m_controller(controller)
    {
        setObjectName("LmTabStartWidget");
        setWindowIcon(QIcon(":/lmui/icons/logo.svg"));
        resize(720, 460);
        setStyleSheet("QWidget#LmTabStartWidget{background:#F5F6F8;}");
        auto* l = new QVBoxLayout(this);
        l->addStretch(1);
        auto* logo = new QLabel(this);
        logo->setPixmap(QIcon(":/lmui/icons/logo.svg").pixmap(96, 96));
        logo->setAlignment(Qt::AlignCenter);
        l->addWidget(logo);
        m_title = new QLabel(this);
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setStyleSheet("QLabel{font-size:24px;color:#22303B;}");
        l->addWidget(m_title);
        auto* start = m_start = new QPushButton(this);
        start->setObjectName("tabNewLesson");
        start->setFixedSize(180, 44);
        start->setStyleSheet("QPushButton{border:none;border-radius:22px;background:#2F80ED;color:#FFFFFF;"
                             "font-size:16px;}QPushButton:pressed{background:#1C64C8;}");
        auto* open = m_open = new QPushButton(this);
        open->setObjectName("tabOpenLesson");
        open->setFixedSize(180, 44);
        open->setStyleSheet("QPushButton{border:1px solid #2F80ED;border-radius:22px;background:#FFFFFF;"
                            "color:#2F80ED;font-size:16px;}QPushButton:pressed{background:#E8F0FD;}");
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(start);
        buttons->addSpacing(16);
        buttons->addWidget(open);
        buttons->addStretch(1);
        l->addLayout(buttons);
        m_recentTitle = new QLabel(this);
        m_recentTitle->setStyleSheet("QLabel{font-size:14px;color:#5B6670;margin-top:12px;}");
        l->addWidget(m_recentTitle, 0, Qt::AlignHCenter);
        m_recent = new QListWidget(this);
        m_recent->setObjectName("tabRecentList");
        m_recent->setFixedSize(420, 140);
        m_recent->setStyleSheet("QListWidget{border:1px solid #DADDE2;border-radius:6px;background:#FFFFFF;"
                                "font-size:14px;}QListWidget::item{padding:4px 8px;}");
        l->addWidget(m_recent, 0, Qt::AlignHCenter);
        l->addStretch(2);
        // Needs the title, both buttons and the heading to exist, since retranslate() uses them
        // unchecked. The texts are set there and not above, so that a language switch can repeat
        // it.
        retranslate();
        QObject::connect(start, &QPushButton::clicked, controller,
                         [priv] { priv->startPreparation({QStringLiteral("prepare")}); });
        QObject::connect(open, &QPushButton::clicked, controller, [controller] { controller->requestDocumentOpen(); });
        QObject::connect(m_recent, &QListWidget::itemClicked, controller, [controller](QListWidgetItem* item) {
            // The placeholder row has no flags, so a click on it ends here. The path is fetched as
            // a string of its own before openDocument() runs: that call can emit
            // sigRecentDocumentsChanged, and the refresh() that follows deletes this item.
            if (item && item->flags().testFlag(Qt::ItemIsEnabled))
                controller->openDocument(item->data(Qt::UserRole).toString());
        });
        QObject::connect(controller, &LmMainController::sigRecentDocumentsChanged, this,
                         [this, controller] { refresh(controller); });
        // The preparation windows this window starts save and open lessons
        // in processes of their own, and write the list to the settings
        // file: read it again when that file changes. Settings are written
        // by replacing the file, so the folder is watched too and the file
        // watched again each time.
        m_reread = new QTimer(this);
        // Starting a running timer begins its interval again, so a burst of file and folder
        // signals ends in one reread. Signals at 0, 40 and 80 ms give a single refresh at about
        // 180 ms.
        m_reread->setSingleShot(true);
        m_reread->setInterval(100);
        QObject::connect(m_reread, &QTimer::timeout, this, [this] {
            // The watch is renewed before the list is read: a write that comes in between then
            // raises a new signal instead of being missed.
            watchSettings();
            if (m_controller)
                refresh(m_controller);
        });
        m_watcher = new QFileSystemWatcher(this);
        // The empty qOverload picks start() without an argument, which keeps the 100 ms interval
        // set above.
        QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, m_reread, qOverload<>(&QTimer::start));
        QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_reread, qOverload<>(&QTimer::start));
        watchSettings();
    }

protected:
    // Read the list again when shown and when the window comes back to the
    // front (a second start of the board raises this one).
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (m_controller)
            refresh(m_controller);
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        // ActivationChange comes both when the window gains the focus and when it loses it;
        // isActiveWindow() leaves only the gain.
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_controller)
            refresh(m_controller);
        // A language switched while the window is open.
        if (event->type() == QEvent::LanguageChange) {
            // retranslate() does not touch the list. The refresh after it is needed for the line
            // shown when there are no lessons, whose text is translated at the moment the row is
            // made.
            retranslate();
            if (m_controller)
                refresh(m_controller);
        }
    }

private:
    void retranslate()
    {
        setWindowTitle(QObject::tr("Whiteboard"));
        m_title->setText(QObject::tr("Whiteboard"));
        m_start->setText(QObject::tr("New lesson"));
        m_open->setText(QObject::tr("Open"));
        m_recentTitle->setText(QObject::tr("Recent lessons"));
    }

    void watchSettings()
    {
        const QFileInfo file(LmMainController::settingsFilePath());
        // A path must exist before QFileSystemWatcher can watch it, so the folder is made even
        // when no settings have been written yet.
        QDir().mkpath(file.absolutePath());
        if (!m_watcher->directories().contains(file.absolutePath()))
            m_watcher->addPath(file.absolutePath());
        // The watcher drops a file that is removed or replaced, so after such a write it is
        // missing from files() and is added again here. If the file does not exist yet, the watch
        // on the folder reports its creation, and the reread comes back to this line.
        if (file.exists() && !m_watcher->files().contains(file.absoluteFilePath()))
            m_watcher->addPath(file.absoluteFilePath());
    }

    // The lessons opened before, newest first; a line when there are none.
    void refresh(LmMainController* controller)
    {
        // The list is rebuilt from nothing, which deletes the old items. Pointers to rows must not
        // be kept across a refresh.
        m_recent->clear();
        const QStringList paths = controller->recentDocuments();
        for (const QString& path : paths) {
            // Only the last suffix is cut: "unit.1.lmba" is shown as "unit.1". Lessons of the same
            // name in different folders look alike here, and the tooltip tells them apart. The
            // list given as parent adds the row and owns it.
            auto* item = new QListWidgetItem(QFileInfo(path).completeBaseName(), m_recent);
            item->setToolTip(path);
            item->setData(Qt::UserRole, path);
        }
        if (paths.isEmpty()) {
            auto* none = new QListWidgetItem(QObject::tr("No lessons opened yet"), m_recent);
            // Without flags the row can be neither selected nor enabled, and the click handler
            // tests for the latter.
            none->setFlags(Qt::NoItemFlags);
        }
    }

    QListWidget* m_recent = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_recentTitle = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_open = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_reread = nullptr;
    // Becomes null when the controller is destroyed, which the event handlers and the timer check
    // before they refresh.
    QPointer<LmMainController> m_controller;
};

// Calls back when the board view changes its size.
class LmViewResizeWatcher : public QObject
{
public:
    // Both callbacks are called unchecked, so neither may be empty.
    LmViewResizeWatcher(std::function<void()> onResize, std::function<void()> onPress, QObject* parent)
        : QObject(parent), m_onResize(std::move(onResize)), m_onPress(std::move(onPress))
    {
    }

protected:
    // Only observes: the base class returns false, so the view still gets the resize and the press
    // that were reported here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            m_onResize();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            m_onPress();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
    std::function<void()> m_onPress;
};

// Turns a close of a window that the quit path did not ask for (the window
// manager's close button) into a request to quit.
class LmWindowCloseWatcher : public QObject
{
public:
    // The parent is the watched window, so the filter is deleted together with it.
    LmWindowCloseWatcher(LmMainControllerPrivate* d, QObject* parent) : QObject(parent), m_d(d) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && m_d->pluginsLoaded && !m_d->localPath.isEmpty()) {
            // Back to this window: what another board saved of its lesson
            // meanwhile is taken up (not inside the activation itself).
            QTimer::singleShot(0, m_d->q, [controller = m_d->q] { controller->takeUpLessonFile(true); });
        }
        // Once requestQuit() has set quitting, its own closes must pass; otherwise each would be
        // refused and ask for another quit.
        if (event->type() != QEvent::Close || m_d->quitting)
            return QObject::eventFilter(watched, event);
        // Ignoring the event makes close() fail and leaves the window open, while returning true
        // keeps the event from the window's own closeEvent(). Both are needed, since an event
        // starts out accepted.
        event->ignore();
        // Not inside the window system's close: the quit path may ask first.
        QTimer::singleShot(0, m_d->q, [controller = m_d->q] { controller->requestQuit(); });
        return true;
    }

private:
    // Not owned. It is read for the events that pass the filter, so the controller's state must
    // live as long as the watched window.
    LmMainControllerPrivate* m_d;
};

} // namespace

void LmMainControllerPrivate::watchClose(QWidget* window)
{
    window->installEventFilter(new LmWindowCloseWatcher(this, window));
}

// Brings the page count and the current index of whichever window exists in line with the view. It
// is used after the scene list changes and once at the end of building a window.
void LmMainControllerPrivate::refreshPages()
{
    if (!view)
        return;
    const int count = view->sceneCount();
    const int current = view->currentSceneIndex();
    if (mainWidget)
        mainWidget->setPageInfo(current, count);
    // Thumbnails are drawn when their rows are shown.
    if (prepareWidget)
        prepareWidget->setPageCount(count, current);
}

void LmMainControllerPrivate::refreshCurrentThumb()
{
    if (!view || !prepareWidget)
        return;
    const int i = view->currentSceneIndex();
    // The index is negative when no page is active. Otherwise only this one row is marked stale;
    // the others keep their pictures.
    if (i >= 0)
        prepareWidget->invalidatePageThumbnail(i);
}

void LmMainControllerPrivate::goToPage(int index)
{
    // Callers may pass an index past either end, so they need no check of their own: "previous" on
    // page 0 asks for -1 and "next" on the last of 5 pages asks for 5, and both do nothing. Asking
    // for the page already shown does not activate it again.
    if (view && index >= 0 && index < view->sceneCount() && index != view->currentSceneIndex())
        view->setActiveScene(index);
}

void LmMainControllerPrivate::addPageAfterCurrent()
{
    // With page 2 shown the new page gets index 3, and the pages behind it move up by one.
    if (view)
        view->insertNewScene(view->currentSceneIndex() + 1);
}

void LmMainControllerPrivate::removePage(int index, bool ask)
{
    // A lesson keeps at least one page, so the last one cannot be removed. The index -1, which the
    // teaching window passes when it has no view, is turned away here too.
    if (!view || view->sceneCount() <= 1 || index < 0 || index >= view->sceneCount())
        return;
    if (ask) {
        AskDlg dlg(q->scenarioWindow());
        dlg.setTitle(LmMainController::tr("Delete page"));
        // Indexes count from 0 and the user counts from 1: index 2 asks about page 3.
        dlg.initUI(LmMainController::tr("Delete page %1?").arg(index + 1),
                   LmMainController::tr("cancel"), LmMainController::tr("ok"));
        dlg.setCloseBtnVisible(true);
        dlg.showDialog();
        const int r = dlg.exec();
        dlg.closeDialog();
        // Anything but an explicit Ok, closing the dialog included, keeps the page.
        if (r != AskDlg::Ok)
            return;
    }
    view->removeSceneUndoable(index);
}

// Shows the whole page in the view, until the user zooms himself.
void LmMainControllerPrivate::fitPage()
{
    // Returns without recording fittedWindow, so a call that comes while the view is still hidden
    // does not count as a fit.
    if (!view || !view->lmScene() || userZoomed || !view->isVisible())
        return;
    const QRectF page = view->lmScene()->normalizedSceneRect();
    const QSize vp = view->viewport()->size();
    // An empty page would mean a division by zero below, and a viewport of a few pixels, as during
    // layout, would shrink the page to almost nothing.
    if (page.isEmpty() || vp.width() < 10 || vp.height() < 10)
        return;
    // The smaller ratio is the one at which both sides fit. A page of 1280 x 960 in a viewport of
    // 1600 x 900 gives 1.25 and 0.9375; 0.9375 is taken, and the page is drawn at 1200 x 900 with
    // free strips left and right.
    const double fit = qMin(vp.width() / page.width(), vp.height() / page.height());
    // Replaces the transform rather than multiplying it, so repeated fits do not add up.
    view->setTransform(QTransform::fromScale(fit, fit));
    view->centerOn(page.center());
    // viewResized() compares against this size to tell a panel that opens from a window that was
    // resized.
    fittedWindow = view->window()->size();
}

// A side panel opening or closing beside the board (the property panel follows
// the selection) changes the view's size but not the window's: once the
// teacher has touched the page, it then keeps its zoom and its place under
// the view's left edge, so what the teacher just selected does not move away
// from under the pointer. A page not touched since it was shown (a new page,
// an activity page that opens its panel) fits the view again, as does a new
// window size.
void LmMainControllerPrivate::viewResized()
{
    // Until the first fit fittedWindow is an invalid size, so the page is fitted. Later, if a
    // panel narrows the viewport from 1600 to 1300 while the window stays as it was, a touched
    // page is left alone and an untouched one is fitted again.
    if (view && pageTouched && fittedWindow.isValid() && view->window()->size() == fittedWindow)
        return;
    fitPage();
}

// The window must exist before this is called, as it becomes the view's parent, and the view must
// exist before the callers pass it or its undo stack to the window.
void LmMainControllerPrivate::createView(QWidget* parent, const QColor& pageColor)
{
    view = new LmGraphicsView(parent);
    view->setObjectName("LmBoardView");
    view->setBackColor(pageColor);
    // The preparation window fits the page into a window of another shape:
    // it shows where the page ends, so that nothing is put past it.
    view->setPageEdgeShown(q->getScenarioType() == LmScenarioPrepare);
    for (LmCoreInterface* i : qAsConst(interfaces))
        view->addCoreInterface(i);
    if (view->sceneCount() == 0) {
        view->insertNewScene(-1);
        view->setModified(false); // the empty first page is no change
    }
    // Connected after the first page was inserted, so these handlers do not see that page. This is
    // why buildClassing() and buildPrepare() end with a refreshPages() of their own.
    QObject::connect(view, &LmGraphicsView::sigSceneListChanged, q, [this] { refreshPages(); });
    QObject::connect(view, &LmGraphicsView::sigActiveSceneChanged, q, [this](LmGraphicsScene* scene) {
        // A page that becomes active counts as untouched, so a panel it opens makes it fit again.
        // A zoom by the user still holds on the new page, because fitPage() returns when
        // userZoomed is set.
        pageTouched = false;
        if (scene)
            fitPage();
        if (mainWidget && view)
            mainWidget->setPageInfo(view->currentSceneIndex(), view->sceneCount());
        if (prepareWidget && view) {
            // A row can be made current only if it exists. With 3 rows for 4 pages the count is
            // set anew together with the current page; with equal counts only the marked row
            // moves.
            if (prepareWidget->pageCount() != view->sceneCount())
                refreshPages();
            else
                prepareWidget->setCurrentPage(view->currentSceneIndex());
        }
    });
    QObject::connect(view, &LmGraphicsView::sigUpdateInactiveSceneThumb, q,
                     [this](const int& index, const QPixmap& pix) {
                         if (prepareWidget)
                             prepareWidget->setPageThumbnail(
                                 index, pix.scaled(LmPrepareMainUI::thumbnailSize(), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation));
                     });
    QObject::connect(view, &LmGraphicsView::sigModifiedChanged, q, [this](bool m) {
        // The view may report a state that is already known; listeners hear only of a real change.
        if (m != modified) {
            modified = m;
            emit q->sigModifiedChanged(m);
        }
    });
    QObject::connect(view, &LmGraphicsView::sigStylusChanged, q, [this](int stylus) {
        // Only the selection tool is mirrored, so that its button is checked when something other
        // than the button switched to it.
        if (mainWidget && stylus == LmStylusSelect)
            mainWidget->getBoardTool()->selectButton()->setChecked(true);
    });
    // From here on fitPage() leaves zoom and position alone for as long as the flag is set.
    QObject::connect(view, &LmGraphicsView::scaleChanged, q, [this] { userZoomed = true; });
    // The frames' group and ungroup buttons reach the grouping plug-in over the bus.
    QObject::connect(view, &LmGraphicsView::sigGroupingRequested, q, [this](bool group) {
        lmPostEvent(context, group ? LmBus::Topic::Group : LmBus::Topic::Ungroup, ctkDictionary());
    });
    viewWatcher = new LmViewResizeWatcher([this] { viewResized(); }, [this] { pageTouched = true; }, view);
    // Installed on the viewport and not on the view: a scroll area receives its mouse, touch and
    // pen input there, and the viewport's size is what fitPage() measures.
    view->viewport()->installEventFilter(viewWatcher);
    thumbTimer.setSingleShot(true);
    // Each undo step restarts the wait, so a quick series costs one redraw: steps at 0, 100 and
    // 200 ms renew the thumbnail at about 500 ms.
    thumbTimer.setInterval(300);
    QObject::connect(&thumbTimer, &QTimer::timeout, q, [this] { refreshCurrentThumb(); });
    QObject::connect(view->undoStack(), &QUndoStack::indexChanged, q, [this] { thumbTimer.start(); });
}

void LmMainControllerPrivate::buildClassing()
{
    mainWidget = new LmMainWidget;
    watchClose(mainWidget);
    // New pages of the teaching board are a dark board, on which the pen's
    // white shows, as on the split halves.
    createView(mainWidget, QColor(QStringLiteral("#212121")));
    // A scroll bar that appeared would take room from the viewport and so change the size the page
    // is fitted to.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    mainWidget->setBoardView(view);
    mainWidget->setUndoStack(view->undoStack());
    mainWidget->getBoardTool()->setIsBoardShowText(lmToolNamesShown());
    QObject::connect(mainWidget, &LmMainWidget::sigPrevPage, q, [this] {
        goToPage(view ? view->currentSceneIndex() - 1 : -1);
    });
    QObject::connect(mainWidget, &LmMainWidget::sigNextPage, q, [this] {
        goToPage(view ? view->currentSceneIndex() + 1 : -1);
    });
    // The animations end a page transition by asking for its page.
    QObject::connect(mainWidget->getNavigator(), &LmNavigatorWidget::sigPageRequested, q,
                     [this](int index) { goToPage(index); });
    QObject::connect(mainWidget, &LmMainWidget::sigAddPage, q, [this] { addPageAfterCurrent(); });
    QObject::connect(mainWidget, &LmMainWidget::sigRemovePage, q, [this] {
        removePage(view ? view->currentSceneIndex() : -1, true);
    });
    QObject::connect(mainWidget, &LmMainWidget::sigSelectTool, q, [this] {
        if (view)
            view->setStylus(LmStylusSelect);
    });
    QObject::connect(mainWidget, &LmMainWidget::sigSave, q, [this] { q->requestDocumentSave(); });
    QObject::connect(mainWidget, &LmMainWidget::sigSaveAs, q, [this] { q->requestDocumentSaveAs(); });
    QObject::connect(mainWidget, &LmMainWidget::sigOpen, q, [this] { q->requestDocumentOpen(); });
    QObject::connect(mainWidget, &LmMainWidget::sigPaste, q, [this] { q->requestPaste(); });
    QObject::connect(mainWidget, &LmMainWidget::sigExit, q, [this] { q->requestQuit(); });
    refreshPages();
}

void LmMainControllerPrivate::buildPrepare()
{
    prepareWidget = new LmPrepareMainUI;
    watchClose(prepareWidget);
    createView(prepareWidget);
    // Called with a row's index when a picture is wanted, so the view is checked each time;
    // without one the row gets an empty pixmap.
    prepareWidget->setThumbnailProvider([this](int index) {
        return view ? view->rowThumbPixmap(index, LmPrepareMainUI::thumbnailSize()) : QPixmap();
    });
    QObject::connect(view->thumbnails(), &LmPageThumbnails::sigThumbnailChanged, q, [this](LmGraphicsScene* scene) {
        if (prepareWidget && view)
            prepareWidget->invalidatePageThumbnail(view->indexOfScene(scene));
    });
    view->setFrameShape(QFrame::NoFrame);
    prepareWidget->setBoardView(view);
    prepareWidget->setUndoStack(view->undoStack());
    prepareWidget->setDocumentTitle(docName);
    QObject::connect(prepareWidget, &LmPrepareMainUI::sigPageSelected, q, [this](int i) { goToPage(i); });
    QObject::connect(prepareWidget, &LmPrepareMainUI::sigAddPage, q, [this] { addPageAfterCurrent(); });
    QObject::connect(prepareWidget, &LmPrepareMainUI::sigRemovePage, q,
                     [this](int i) { removePage(i, true); });
    QObject::connect(prepareWidget, &LmPrepareMainUI::sigSave, q, [this] { q->requestDocumentSave(); });
    QObject::connect(prepareWidget, &LmPrepareMainUI::sigSaveAs, q, [this] { q->requestDocumentSaveAs(); });
    QObject::connect(prepareWidget, &LmPrepareMainUI::sigOpen, q, [this] { q->requestDocumentOpen(); });
    QObject::connect(prepareWidget, &LmPrepareMainUI::sigPaste, q, [this] { q->requestPaste(); });
    QObject::connect(prepareWidget, &LmPrepareMainUI::sigExit, q, [this] { q->requestQuit(); });
    auto* teach = new QPushButton;
    teach->setObjectName("prepareTeach");
    lmOnLanguageChange(teach, [teach] {
        teach->setText(LmMainController::tr("Teach"));
        teach->setToolTip(LmMainController::tr("Teach this lesson on the teaching board"));
    });
    teach->setFixedHeight(28);
    teach->setStyleSheet("QPushButton{border:none;border-radius:14px;background:#2F80ED;color:#FFFFFF;"
                         "font-size:14px;padding:0 16px;}QPushButton:pressed{background:#1C64C8;}");
    prepareWidget->addToolbarButton(true, 20, teach);
    QObject::connect(teach, &QPushButton::clicked, q, [this] { startTeaching(); });
    QObject::connect(view, &LmGraphicsView::sigPropertyPageChanged, q, [this](int page) {
        if (!prepareWidget || !view)
            return;
        // A property panel is added the first time its page is asked for and only if the view has
        // a widget for it. A negative page adds nothing but is still passed to
        // showPropertyWidget() below.
        if (page >= 0 && view->propertyWidget(page) && !prepareWidget->propertyWidget(page))
            prepareWidget->addPropertyWidget(view->propertyWidgetTitle(page), page,
                                             view->propertyWidget(page));
        prepareWidget->showPropertyWidget(page);
    });
    QObject::connect(view, &LmGraphicsView::sigPropertyTitleChanged, q, [this](int page) {
        if (prepareWidget && view)
            prepareWidget->setPropertyTitle(page, view->propertyWidgetTitle(page));
    });
    refreshPages();
}

// Returns true only when the teaching board was started and the pages were written. On a failure
// the user sees a toast, and where the hand-over had already begun the lesson file is taken up
// again.
bool LmMainControllerPrivate::startTeaching()
{
    auto* exporter = lmService<LmExportService>(context);
    if (!exporter || !view) {
        qWarning() << "LmMainController: no document service, the lesson cannot be taught";
        q->showLmToast(LmMainController::tr("The lesson cannot be handed to the teaching board"));
        return false;
    }
    // The receiving process gets these by position: mode, name, folder, page index counted from 0,
    // and, for a lesson with a local file, that file as a fifth argument.
    QStringList args{QStringLiteral("classing"), docName, docDir, QString::number(view->currentSceneIndex())};
    // The lesson's own file goes with it: the teaching board saves back to
    // it, and holds it while the lesson is taught.
    if (!localPath.isEmpty() && !cloud)
        args << localPath;
    qDebug() << "teach:" << args;
    // The teaching board starts first and the pages are written while it
    // starts: it reads the folder once the write is over (and does not
    // open it where the write failed).
    const bool marked = LmBoardProcesses::beginFolderWrite(docDir);
    // More than four arguments means that the lesson's file goes along. It is handed over before
    // the process starts, so that the new board does not meet this one still holding it.
    if (args.size() > 4)
        q->handOverLessonFile();
    // Runs at most once per call: before the start when the folder could not be marked, after it
    // when it could.
    const auto write = [&] {
        const bool written = exporter->exportDir(docDir);
        if (!written)
            qWarning() << "LmMainController: the pages were not written to" << docDir << exporter->errorString();
        return written;
    };
    // Without the mark the board would read the folder at once: the pages
    // are written first.
    if (!marked && !write()) {
        q->showLmToast(LmMainController::tr("The lesson cannot be handed to the teaching board"));
        // Cleared before takeUpLessonFile(), since the flag says that the teaching board holds the
        // file, which is no longer so.
        handedOver = false;
        q->takeUpLessonFile(false);
        return false;
    }
    // A programStarter that is set replaces the real launch. Without one, an empty program path
    // counts as a failed start.
    const bool started = programStarter ? programStarter(programPath(), args)
                                        : !programPath().isEmpty() && QProcess::startDetached(programPath(), args);
    // Without a mark the pages were already written, or the method would have returned above. With
    // one, they are written only if the board started, so a failed start leaves this false.
    const bool written = !marked || (started && write());
    // No board to tell when none started: the mark just goes.
    if (marked)
        LmBoardProcesses::endFolderWrite(docDir, written || !started);
    if (!started || !written) {
        if (!started)
            qWarning() << "LmMainController: the teaching board cannot be started" << programPath();
        // A failed start takes precedence in the message, because with a mark it also leaves the
        // pages unwritten.
        q->showLmToast(started ? LmMainController::tr("The lesson cannot be handed to the teaching board")
                               : LmMainController::tr("The teaching board cannot be started"));
        // The lesson stays here.
        handedOver = false;
        q->takeUpLessonFile(false);
        return false;
    }
    return true;
}

void LmMainControllerPrivate::buildTab()
{
    // No view is created in this scenario, so mainView() stays null and the page methods above
    // return at once.
    tabWidget = new LmTabStartWidget(q, this);
    watchClose(tabWidget);
}

// ---- windows --------------------------------------------------------------

LmMainWidget* LmMainController::mainWidget() const { return d->mainWidget; }
LmPrepareMainUI* LmMainController::prepareMainWidget() const { return d->prepareWidget; }
QWidget* LmMainController::tabMainWidget() const { return d->tabWidget; }
LmGraphicsView* LmMainController::mainView() const { return d->view; }

LmBoardTool* LmMainController::getBoardTool() const
{
    // Null outside the teaching scenario, as only that window has a board tool.
    return d->mainWidget ? d->mainWidget->getBoardTool() : nullptr;
}

// Serves as the parent of dialogs. It is null until one of the windows has been built.
QWidget* LmMainController::scenarioWindow() const
{
    if (d->mainWidget)
        return d->mainWidget;
    if (d->prepareWidget)
        return d->prepareWidget;
    return d->tabWidget;
}

// ---- messages to the user ----------------------------------------------------------

void LmMainController::showToast(const QString& text, int msec)
{
    // Kept before the checks below, so lastToastText() has the text even where no toast can be
    // drawn.
    d->lastToast = text;
    qDebug() << "toast:" << text;
    // Widgets need a QApplication; under a plain QCoreApplication the message is only logged and
    // remembered.
    if (!QApplication::instance() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    LmToast* toast = nullptr;
    if (d->mainWidget)
        toast = d->mainWidget->toast();
    else if (d->prepareWidget)
        toast = d->prepareWidget->toast();
    else if (d->tabWidget)
        toast = LmToast::toastFor(d->tabWidget);
    else {
        // Made once and used again for later messages. It has no parent, since there is no window
        // to belong to.
        if (!d->fallbackToast)
            d->fallbackToast = new LmToast(nullptr);
        toast = d->fallbackToast;
    }
    toast->showToast(text, msec);
}

void LmMainController::showLmToast(const QString& text)
{
    showToast(text, 2000);
}

void LmMainController::showLoading(bool on, const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    LmLoading* loading = nullptr;
    if (d->mainWidget)
        loading = d->mainWidget->loading();
    else if (d->prepareWidget)
        loading = d->prepareWidget->loading();
    else {
        // The start window has no overlay of its own and uses this one as its child. If the window
        // is destroyed the overlay goes with it, the QPointer turns null, and the next call makes
        // a new one.
        if (!d->fallbackLoading)
            d->fallbackLoading = new LmLoading(d->tabWidget);
        loading = d->fallbackLoading;
    }
    if (on) {
        loading->setText(text);
        loading->showLoading();
    } else {
        loading->hideLoading();
    }
}

QString LmMainController::lastToastText() const { return d->lastToast; }

bool LmMainController::isLoadingShown() const
{
    for (LmLoading* l : {d->mainWidget ? d->mainWidget->loading() : nullptr,
                         d->prepareWidget ? d->prepareWidget->loading() : nullptr,
                         d->fallbackLoading.data()})
        if (l && !l->isHidden())
            return true;
    return false;
}
