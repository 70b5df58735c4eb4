/*
 * Runs the formula editor's main window: it opens, saves and exports documents held in MDI
 * sub-windows and passes editing and view commands on to the active one, looked up at the moment
 * the command runs. State flows back through slots that re-emit it as enabling signals and keep
 * the zoom box in step with the active view. The MathML pane holds a separate copy of the active
 * document's text; edits refill it at a throttled rate, while a change of window or an explicit
 * load refills it at once. A new sub-window is added to the area before its file is loaded, and is
 * discarded when loading fails.
 */
#include "QEquantoMainWindow.h"

#include "CEquantoDoc.h"
#include "CRootNode.h"
#include "CUndoRedo.h"
#include "CBuildToolbarsetDlg.h"
#include "CEquantoConfigDlg.h"
#include "EqDialogSupport.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EquantoGroupData.h"
#include "FBtnModel.h"
#include "LmDialogHelper.h"
#include "QEquantoEditWidget.h"
#include "QEquantoEditWindow.h"
#include "QEquantoViewWindow.h"
#include "QMathMLFileViewer.h"
#include "QMathMLTextEdit.h"
#include "QEquantoMainWindowParts.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

using namespace MainWindowParts;

namespace {

// Marked for translation here but translated by tr() in open(), because a translator is not yet
// installed when static data is initialised.
const char *kOpenFilter = QT_TRANSLATE_NOOP("QEquantoMainWindow", "MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)");

} // namespace

// Builds the window in dependency order: library data and clock first, then the MDI area and
// stored settings, then the actions and bars, and last the calls that write into those controls.
QEquantoMainWindow::QEquantoMainWindow(bool editorModeOn, QWidget *parent)
    : QMainWindow(parent), editorMode(editorModeOn)
{
    // Closing hides the window and leaves the object alive, so whoever created it, or its parent,
    // has to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("QEquantoMainWindow"));
    // The toolbar set is shared through the globals. It is loaded from the settings when there is
    // none or it is empty, so a second main window uses the set already there.
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    if (!set || set->isEmpty())
        initLibraryFromSettings();
    // Set before any control exists, since now() calls the clock without a test and calling an
    // empty std::function throws.
    m_clock = []() { return QDateTime::currentSecsSinceEpoch(); };

    mdiArea = new QMdiArea(this);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    // From here on each change of the active sub-window, by click, menu or code, ends in
    // updateOnActiveWindow.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &QEquantoMainWindow::updateOnActiveWindow);
    windowMapper = new QSignalMapper(this);
    connect(windowMapper, &QSignalMapper::mappedWidget, this, &QEquantoMainWindow::setActiveSubWindow);

    documentMargins = storedIndents();
    documentLineSpacing = readSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 1.0);

    // The create steps have to come before the updates below: updateRecentFileActions, for one,
    // takes all MaxRecentFiles entries of recentFileActs by index and uses separatorAct without a
    // null test.
    createActions();
    createDocks();
    createMenus();
    createToolBars();
    createStatusBar();
    fillEditWindowControls();
    updateRecentFileActions();
    updateStatusLabels();
    updatePresetButton(currentPreset);

    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &QEquantoMainWindow::updateUI_OnClipboardChanged);

    setWindowTitle(tr("Formula editor"));
    setWindowIcon(QIcon(QStringLiteral(":/images/equanto.png")));
    resize(1100, 760);
    // No document is open yet, so every state starts as false. The signals come last because they
    // reach only the receivers already connected.
    emit hasChildSignal(false);
    emit hasEditChildSignal(false);
    emit hasClipboardForChildSignal(false);
    emit undoAvailableSignal(false);
    emit redoAvailableSignal(false);
    emit copyAvailableSignal(false);
}

QEquantoMainWindow::~QEquantoMainWindow()
{
    // The sub-windows' widgets report their closing to this window; they go
    // first, while it is whole.
    mdiArea->disconnect(this);
    // subWindowList() returns a copy, so deleting sub-windows inside the loop does not disturb the
    // iteration.
    for (QMdiSubWindow *sub : mdiArea->subWindowList()) {
        if (QEquantoViewWindow *view = viewOf(sub)) {
            if (QEquantoWidget *w = view->documentWidget()) {
                // Both the document widget and its undo stack are cut off, as either could
                // otherwise signal into this half-destroyed window while the sub-window is
                // deleted.
                w->disconnect(this);
                w->undoStack()->disconnect(this);
            }
        }
        delete sub;
    }
}

// Replaces the time source of the pane's throttle. An empty function brings back the system clock,
// so m_clock is callable at all times.
void QEquantoMainWindow::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([]() { return QDateTime::currentSecsSinceEpoch(); });
}

qint64 QEquantoMainWindow::now() const
{
    return m_clock();
}

void QEquantoMainWindow::closeEvent(QCloseEvent *event)
{
    // Each sub-window gets its own close event and may refuse it. One that is still listed
    // afterwards has refused, so the main window stays open too and the options are not written.
    mdiArea->closeAllSubWindows();
    if (!mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    storeOptions();
    event->accept();
}

// Writes nothing when there are no current options. The multiplication sign is taken from the
// globals and not from the option set, as it is kept apart from the option word.
void QEquantoMainWindow::storeOptions()
{
    // The options the next start reads (the library's start-up step).
    const OptionSet *options = globalsStorage().currentOptions();
    if (!options)
        return;
    const QString group = QStringLiteral("Settings");
    writeSettingInt(group, QStringLiteral("options-value"), qint64(options->optionWord));
    writeSettingInt(group, QStringLiteral("translator"), options->namespaceMode);
    writeSettingInt(group, QStringLiteral("times2times"), globalsStorage().multiplicationSignKind());
}

// --- active windows -----------------------------------------------------

QEquantoViewWindow *QEquantoMainWindow::viewOf(QMdiSubWindow *window) const
{
    // Edit windows pass this cast as well, since QEquantoEditWindow derives from
    // QEquantoViewWindow. Null comes back for a null window or for foreign content.
    return window ? qobject_cast<QEquantoViewWindow *>(window->widget()) : nullptr;
}

QEquantoViewWindow *QEquantoMainWindow::activeViewWindow() const
{
    return viewOf(mdiArea->activeSubWindow());
}

QEquantoEditWindow *QEquantoMainWindow::activeEditWindow() const
{
    QMdiSubWindow *sub = mdiArea->activeSubWindow();
    return sub ? qobject_cast<QEquantoEditWindow *>(sub->widget()) : nullptr;
}

// Finds the sub-window that already shows a file. Paths are compared in canonical form, so
// "sub/../a.mml" and "a.mml" lead to the same window, provided the view's currentFile() is
// canonical as well.
QMdiSubWindow *QEquantoMainWindow::findMdiChild(const QString &path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // QFileInfo gives an empty canonical path for a file that does not exist; such a path matches
    // no window.
    if (canonical.isEmpty())
        return nullptr;
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (QEquantoViewWindow *view = viewOf(sub)) {
            // Untitled documents are passed over, because their name does not stand for a file on
            // disk.
            if (!view->isUntitled() && view->currentFile() == canonical)
                return sub;
        }
    }
    return nullptr;
}

QMdiSubWindow *QEquantoMainWindow::findSubWindowOf(QEquantoViewWindow *view) const
{
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->widget() == view)
            return sub;
    }
    return nullptr;
}

QList<QAction *> QEquantoMainWindow::fixedZoomActions() const
{
    QList<QAction *> list;
    for (QAction *a : m_zoomActs)
        list << a;
    return list;
}

// --- state tracking -----------------------------------------------------

void QEquantoMainWindow::updateUI_OnChildScaleChanged()
{
    QEquantoViewWindow *view = activeViewWindow();
    // A document in the background may change its scale too. The zoom box describes the active
    // view, so signals from other widgets are ignored.
    if (view && sender() == view->documentWidget())
        QEquantoViewWindow::showZoom(view->scale(), m_zoomCombo, fixedZoomActions());
}

void QEquantoMainWindow::updateUI_OnCloseChild()
{
    // Closing one of several documents usually leaves another active, and then the actions must
    // stay enabled.
    if (!activeViewWindow())
        emitNoChild();
}

void QEquantoMainWindow::emitNoChild()
{
    emit hasChildSignal(false);
    emit hasEditChildSignal(false);
    emit hasClipboardForChildSignal(false);
    emit undoAvailableSignal(false);
    emit redoAvailableSignal(false);
    emit copyAvailableSignal(false);
}

void QEquantoMainWindow::updateUI_OnClipboardChanged()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Pasting needs all three: an active edit window, a clipboard, and content that
    // canPasteMimeData accepts. With a plain view window active the result is false whatever the
    // clipboard holds.
    emit hasClipboardForChildSignal(activeEditWindow() && clipboard && canPasteMimeData(clipboard->mimeData()));
}

// Follows document changes in the pane at a limited rate. If the last fill was at second 100, a
// change still within second 100 is put off by a timer, while one at second 101 or later refills
// the pane at once.
void QEquantoMainWindow::updateUI_OnChildDocModified(bool visibility)
{
    // Cleared before the early return, so the text counts as outdated even while the pane is
    // hidden or not following; otherwise afterNewChild could skip a fill that is needed.
    m_paneCurrent = false;
    if (!mmlEditor || !mmlEditor->isVisible() || !visibility || !optionBit(OPT_MATHML_EDITOR_ON_THE_FLY))
        return;
    if (now() >= mmlEditorUpdateTime + 1) {
        updateMmlEditor(true);
        return;
    }
    // One waiting timer is enough for a burst of changes, since the fill reads the document's text
    // as it is when the timer fires.
    if (mmlEditor->isUpdatePending())
        return;
    // The timer fires from the event loop and so after the flag below is set; updateMmlEditor()
    // does nothing unless it finds that flag.
    QTimer::singleShot(1000, this, QOverload<>::of(&QEquantoMainWindow::updateMmlEditor));
    mmlEditor->setUpdatePending(true);
}

void QEquantoMainWindow::followDocumentOnFirstStart()
{
    // Serves as the default for a missing key, so reading -1 back means that options-value has not
    // been stored. Once storeOptions has written the key, the user's own choice stands.
    constexpr qint64 kNothingKept = -1;
    OptionSet *options = globalsStorage().currentOptions();
    if (options && readSettingInt(QStringLiteral("Settings"), QStringLiteral("options-value"), kNothingKept)
                       == kNothingKept)
        options->set(OPT_MATHML_EDITOR_ON_THE_FLY, true);
}

// The timer's end of the throttle. It acts only if an update is still pending, so a delayed call
// that is no longer wanted does no work.
void QEquantoMainWindow::updateMmlEditor()
{
    if (mmlEditor && mmlEditor->isUpdatePending())
        updateMmlEditor(true);
}

// The automatic way to refill the pane: it needs a visible pane and the on-the-fly option.
// loadMathML goes round both conditions because there the fill is asked for explicitly.
void QEquantoMainWindow::updateMmlEditor(bool enable)
{
    if (!enable || !mmlEditor || !mmlEditor->isVisible() || !optionBit(OPT_MATHML_EDITOR_ON_THE_FLY))
        return;
    fillPane();
}

// Callers must have checked that mmlEditor exists. Without an active view the pane is emptied.
void QEquantoMainWindow::fillPane()
{
    WaitCursor cursor;
    QEquantoViewWindow *view = activeViewWindow();
    mmlEditor->setText(view ? view->mathML() : QString());
    // Taken after the text has been written out, so the time this takes for a large document does
    // not count towards the throttle's interval.
    mmlEditorUpdateTime = now();
    // Source and flag belong together: afterNewChild skips its fill only when the flag is set and
    // the source is the active view. The QPointer turns null by itself when that window is
    // deleted.
    m_paneSource = view;
    m_paneCurrent = true;
}

void QEquantoMainWindow::loadMathML()
{
    if (!mmlEditor)
        return;
    fillPane();
}

// The opposite direction to fillPane: the pane's text goes into the active document. Nothing
// happens without a view or a pane.
void QEquantoMainWindow::uploadMathML()
{
    QEquantoViewWindow *view = activeViewWindow();
    if (!view || !mmlEditor)
        return;
    WaitCursor cursor;
    view->upload(mmlEditor->mathMLText());
}

void QEquantoMainWindow::undoAvailableSlot(bool enable)
{
    // A late report from a document that is closing must not enable the action again, so without
    // an active view the value sent on is false.
    emit undoAvailableSignal(activeViewWindow() ? enable : false);
}

void QEquantoMainWindow::redoAvailableSlot(bool enable)
{
    emit redoAvailableSignal(activeViewWindow() ? enable : false);
}

void QEquantoMainWindow::copyAvailableSlot(bool enable)
{
    emit copyAvailableSignal(activeViewWindow() ? enable : false);
}

// Brings everything that depends on the active document into line: focus, zoom box, pane, style
// and size actions, and the enabling signals.
void QEquantoMainWindow::updateOnActiveWindow(QMdiSubWindow *window)
{
    if (!window) {
        // Sub-windows are also deactivated when this window loses the focus;
        // only when the last document has gone are its actions disabled.
        QTimer::singleShot(0, this, [this]() {
            if (mdiArea->subWindowList().isEmpty())
                emitNoChild();
        });
        return;
    }
    // Activation reaches the sub-window frame; the focus is handed on to the document window
    // inside it so that keys arrive there.
    if (window->widget())
        window->widget()->setFocus();
    if (QEquantoViewWindow *view = activeViewWindow()) {
        QEquantoViewWindow::showZoom(view->scale(), m_zoomCombo, fixedZoomActions());
        if (mmlEditor && mmlEditor->isVisible() && optionBit(OPT_MATHML_EDITOR_ON_THE_FLY))
            updateMmlEditor(true);
    }
    if (QEquantoEditWindow *edit = activeEditWindow()) {
        edit->updateStyleActions();
        edit->updateSizeActions();
    }
    emit hasChildSignal(true);
    emit hasEditChildSignal(activeEditWindow() != nullptr);
    // Whether pasting is possible depends on the kind of the active window as well as on the
    // clipboard, so it is worked out again here.
    updateUI_OnClipboardChanged();
}

// --- documents ----------------------------------------------------------

QEquantoViewWindow *QEquantoMainWindow::createSubWindow()
{
    // The main window is handed over as the constructor's second argument; addSubWindow then wraps
    // the view in a QMdiSubWindow, which becomes its parent.
    QEquantoViewWindow *view = editorMode ? new QEquantoEditWindow(nullptr, this)
                                          : new QEquantoViewWindow(nullptr, this);
    mdiArea->addSubWindow(view);
    return view;
}

QEquantoViewWindow *QEquantoMainWindow::createSubViewWindow()
{
    auto *view = new QEquantoViewWindow(nullptr, this);
    mdiArea->addSubWindow(view);
    return view;
}

// Looks for a plain view window to load the next file into, the active one first and then the
// oldest. Null means that the caller has to create one.
QEquantoViewWindow *QEquantoMainWindow::reuseSubViewWindow()
{
    auto isPlain = [](QEquantoViewWindow *view) {
        // The exact class name is compared because a qobject_cast would accept edit windows too,
        // and a file opened just for viewing would then replace a document being edited. Renaming
        // the class means changing this string.
        return view && qstrcmp(view->metaObject()->className(), "QEquantoViewWindow") == 0;
    };
    if (isPlain(activeViewWindow()))
        return activeViewWindow();
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (isPlain(viewOf(sub)))
            return viewOf(sub);
    }
    return nullptr;
}

void QEquantoMainWindow::setActiveSubWindow(QWidget *window)
{
    if (!window)
        return;
    // The mapper delivers the QMdiSubWindow that updateWindowMenu registered, as a plain QWidget,
    // hence the cast.
    mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window));
    if (mmlEditor && mmlEditor->isVisible() && optionBit(OPT_MATHML_EDITOR_ON_THE_FLY))
        updateMmlEditor(true);
}

void QEquantoMainWindow::discardSubWindow(QEquantoViewWindow *view)
{
    // A window whose file did not load goes without asking anything.
    if (QMdiSubWindow *sub = findSubWindowOf(view)) {
        // Taking the sub-window out of the area sends it no close event, so no question about
        // saving can come up.
        mdiArea->removeSubWindow(sub);
        sub->deleteLater();
    }
    // Deletion is deferred because signals of the view may still be on the call stack. If the
    // sub-window goes first it takes the view with it, and Qt then drops the view's own pending
    // deletion.
    view->deleteLater();
    if (!activeViewWindow())
        updateUI_OnCloseChild();
}

void QEquantoMainWindow::relayoutAll()
{
    for (QMdiSubWindow *sub : mdiArea->subWindowList())
        if (QEquantoViewWindow *v = viewOf(sub))
            if (QEquantoWidget *w = v->documentWidget())
                w->relayout();
}

// Shared last step after a document was created or loaded: sends the enabling signals again and
// brings the pane up to date.
void QEquantoMainWindow::afterNewChild()
{
    emit hasChildSignal(true);
    emit hasEditChildSignal(activeEditWindow() != nullptr);
    updateUI_OnClipboardChanged();
    // Activating the new window may already have filled the pane through updateOnActiveWindow. The
    // text is written out again only if the document changed since then or another view was the
    // source.
    if (m_paneCurrent && m_paneSource && m_paneSource == activeViewWindow())
        return;
    if (mmlEditor && mmlEditor->isVisible() && optionBit(OPT_MATHML_EDITOR_ON_THE_FLY))
        updateMmlEditor(true);
}

void QEquantoMainWindow::newFile()
{
    QEquantoViewWindow *view = createSubWindow();
    view->newFile();
    view->showMaximized();
    afterNewChild();
}

void QEquantoMainWindow::open()
{
    openFile(LmDialogHelper::getOpenFileName(this, kTitle, lastDir, tr(kOpenFilter)));
}

void QEquantoMainWindow::openByFileViewer(QString fileName, QWidget *focusBack)
{
    openFile(fileName);
    if (focusBack)
        focusBack->setFocus();
}

void QEquantoMainWindow::loadByFileViewer(QString fileName, QWidget *focusBack)
{
    openFileForView(fileName);
    if (focusBack)
        focusBack->setFocus();
}

// Opens a file for work in a window of its own. An empty path, such as a file dialog may return,
// is ignored.
void QEquantoMainWindow::openFile(QString path)
{
    if (path.isEmpty())
        return;
    if (QMdiSubWindow *existing = findMdiChild(path)) {
        // Only an edit window that has the file is reused. One showing it merely for viewing does
        // not count, so that in editor mode the file still becomes editable.
        if (qobject_cast<QEquantoEditWindow *>(existing->widget())) {
            mdiArea->setActiveSubWindow(existing);
            return;
        }
    }
    QEquantoViewWindow *view = createSubWindow();
    if (view->loadFile(path)) {
        // Remembered as the starting folder for the next open or save. It comes from the view's
        // path, so it is set only after loading has succeeded.
        lastDir = QFileInfo(view->currentFile()).canonicalPath();
        statusBar()->showMessage(tr("File loaded"), 2000);
        view->showMaximized();
        refreshAllRecentFileMenus();
        afterNewChild();
        return;
    }
    discardSubWindow(view);
}

// Shows a file for viewing and reuses one plain view window, so going through many files does not
// pile up windows.
void QEquantoMainWindow::openFileForView(QString path)
{
    if (path.isEmpty())
        return;
    QEquantoViewWindow *view = reuseSubViewWindow();
    const bool reused = view != nullptr;
    if (!view)
        view = createSubViewWindow();
    if (!view->reloadFileSilent(path)) {
        // A window made just for this file goes again; a reused one existed before and stays open.
        if (!reused)
            discardSubWindow(view);
        return;
    }
    if (reused)
        if (QMdiSubWindow *sub = findSubWindowOf(view))
            mdiArea->setActiveSubWindow(sub);
    lastDir = QFileInfo(path).canonicalPath();
    statusBar()->showMessage(tr("File loaded"), 2000);
    view->show();
    refreshAllRecentFileMenus();
    afterNewChild();
}

// The full path travels in the action's data, as the entry's text shows just the file name. Called
// other than through a signal, sender() is null and nothing happens.
void QEquantoMainWindow::openRecentFile()
{
    auto *act = qobject_cast<QAction *>(sender());
    const QString path = act ? act->data().toString() : QString();
    if (path.isEmpty())
        return;
    // Unlike openFile, this accepts a window of either kind that already shows the file.
    if (QMdiSubWindow *existing = findMdiChild(path)) {
        mdiArea->setActiveSubWindow(existing);
        refreshAllRecentFileMenus();
        return;
    }
    QEquantoViewWindow *view = createSubWindow();
    if (view->loadFile(path)) {
        statusBar()->showMessage(tr("File loaded"), 2000);
        view->showMaximized();
        afterNewChild();
    } else {
        // A file that cannot be loaded is taken off the list; the refresh at the end then removes
        // its entry from the menus of all main windows.
        QEquantoViewWindow::forgetRecentFile(path);
        discardSubWindow(view);
    }
    refreshAllRecentFileMenus();
}

// Fits the fixed set of menu entries to the stored list. With two files, entries 1 and 2 are
// filled and shown and the other three are hidden.
void QEquantoMainWindow::updateRecentFileActions()
{
    const QStringList files = QEquantoViewWindow::recentFiles();
    const int n = std::min(int(files.size()), int(MaxRecentFiles));
    for (int j = 0; j < MaxRecentFiles; ++j) {
        QAction *act = recentFileActs.at(j);
        if (j < n) {
            // For j = 0 and "/docs/a.mml" this gives "&1 a.mml", with 1 as the access key. The
            // number is inserted before the name, so a name that contains "%1" is not altered.
            act->setText(tr("&%1 %2").arg(j + 1).arg(QFileInfo(files.at(j)).fileName()));
            act->setData(files.at(j));
            act->setVisible(true);
        } else {
            act->setVisible(false);
        }
    }
    if (m_recentSeparator)
        m_recentSeparator->setVisible(n > 0);
    separatorAct->setVisible(n > 0);
}

void QEquantoMainWindow::refreshAllRecentFileMenus()
{
    // The recent list is common to the whole program, so every main window has to show a change,
    // not just the one that caused it.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<QEquantoMainWindow *>(w))
            main->updateRecentFileActions();
    }
}

void QEquantoMainWindow::save()
{
    QEquantoViewWindow *view = activeViewWindow();
    // The view's result decides: false leaves the folder, the status bar and the recent list as
    // they were.
    if (!view || !view->save(lastDir))
        return;
    lastDir = QFileInfo(view->currentFile()).canonicalPath();
    statusBar()->showMessage(tr("File saved"), 2000);
    refreshAllRecentFileMenus();
}

void QEquantoMainWindow::saveAs()
{
    QEquantoViewWindow *view = activeViewWindow();
    if (!view || !view->saveAs(lastDir))
        return;
    lastDir = QFileInfo(view->currentFile()).canonicalPath();
    statusBar()->showMessage(tr("File saved"), 2000);
}

// Asks for the target of an export, starting in the working directory and not in lastDir, which
// exports leave unchanged as well.
QString QEquantoMainWindow::askExportFile(const QString &caption, const QString &filter)
{
    return LmDialogHelper::getSaveFileName(this, caption, QStringLiteral("./"), filter);
}

void QEquantoMainWindow::exportPdf()
{
    const QString name = askExportFile(tr("Save Document as PDF"), tr("PDF Files (*.pdf);;All Files (*.*)"));
    // A null name ends the export. forwardView looks up the view only now, so the export goes to
    // the window that is active after the dialog has closed.
    if (!name.isNull())
        forwardView(&QEquantoViewWindow::exportPdf, name);
}

void QEquantoMainWindow::exportSvg()
{
    const QString name = askExportFile(tr("Save Document as SVG"), tr("SVG Files (*.svg);;All Files (*.*)"));
    if (!name.isNull())
        forwardView(&QEquantoViewWindow::exportSvg, name);
}

void QEquantoMainWindow::exportImage()
{
    const QString name = askExportFile(
        tr("Save Document as Image"),
        tr("Portable Network Graphics Format (*.png);;JPEG File Interchange Format (*.jpg *.jpeg);;"
           "Windows Bitmap Format (*.bmp);;X11 Bitmap (*.xbm);;Tagged Image File Format (*.tiff);;"
           "Portable Pixmap (*.ppm);;Image Files (*.bmp *.gif *.jpg *.jpeg *.png *.ppm *.tiff *.xbm "
           "*.xpm);;All Files (*.*)"));
    if (!name.isNull())
        forwardView(&QEquantoViewWindow::exportImage, name);
}

void QEquantoMainWindow::exportWeb()
{
    const QString name =
        askExportFile(tr("Save Document as Web Page"),
                      tr("Web Pages (*.html *.htm);; MathML Text (*.mml *.mathml);;All Files (*.*)"));
    if (!name.isNull())
        forwardView(&QEquantoViewWindow::exportWeb, name);
}

void QEquantoMainWindow::print()
{
    forwardView(&QEquantoViewWindow::print);
}

void QEquantoMainWindow::printPreview()
{
    forwardView(&QEquantoViewWindow::printPreview);
}

void QEquantoMainWindow::pageSetup()
{
    forwardView(&QEquantoViewWindow::pageSetup);
}

// --- editing ------------------------------------------------------------

void QEquantoMainWindow::undo()
{
    forwardEdit(&QEquantoEditWindow::undo);
}

void QEquantoMainWindow::redo()
{
    forwardEdit(&QEquantoEditWindow::redo);
}

void QEquantoMainWindow::cut()
{
    forwardEdit(&QEquantoEditWindow::cut);
}

void QEquantoMainWindow::copy()
{
    forwardEdit(&QEquantoEditWindow::copy);
}

void QEquantoMainWindow::paste()
{
    forwardEdit(&QEquantoEditWindow::paste);
}

void QEquantoMainWindow::selectAll()
{
    forwardEdit(&QEquantoEditWindow::selectAll);
}

void QEquantoMainWindow::copyAll()
{
    forwardView(&QEquantoViewWindow::copyAll);
}

void QEquantoMainWindow::properties() {}

void QEquantoMainWindow::evaluate()
{
    forwardEdit(&QEquantoEditWindow::evaluate);
}

void QEquantoMainWindow::insertAssign()
{
    if (QEquantoEditWindow *edit = activeEditWindow())
        edit->insertButton(QStringLiteral("@cm_assign2"));
}

// Applies the entry chosen in a zoom box, value being its index and not a percentage. The entry's
// text is the source of the scale, so it has to be a plain whole number.
void QEquantoMainWindow::zoomValue(int value)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        combo = m_zoomCombo;
    QEquantoViewWindow *view = activeViewWindow();
    if (!combo || !view || value < 0 || value >= combo->count())
        return;
    bool ok = false;
    // Surrounding blanks are allowed, but any other character, such as a percent sign, makes the
    // conversion fail and leaves the zoom unchanged.
    const uint percent = combo->itemText(value).trimmed().toUInt(&ok, 10);
    if (!ok)
        return;
    // "150" gives 1.5; "20" would give 0.2 and is raised to 0.5, and "2000" is lowered to 10.
    const double scale = qBound(0.5, percent / 100.0, 10.0);
    // Choosing the scale already in use moves neither the focus nor the view.
    if (scale == view->scale())
        return;
    view->setFocus();
    view->zoomValueQuick(scale);
}

void QEquantoMainWindow::zoomIn()
{
    forwardView(&QEquantoViewWindow::zoomIn);
}

void QEquantoMainWindow::zoomOut()
{
    forwardView(&QEquantoViewWindow::zoomOut);
}

void QEquantoMainWindow::zoom100()
{
    // Scales are factors, so 1.0 stands for 100 percent.
    forwardView(&QEquantoViewWindow::zoomValueQuick, 1.0);
}

void QEquantoMainWindow::zoom200()
{
    forwardView(&QEquantoViewWindow::zoomValueQuick, 2.0);
}

void QEquantoMainWindow::zoom300()
{
    forwardView(&QEquantoViewWindow::zoomValueQuick, 3.0);
}

void QEquantoMainWindow::zoom500()
{
    forwardView(&QEquantoViewWindow::zoomValueQuick, 5.0);
}

void QEquantoMainWindow::zoom1000()
{
    forwardView(&QEquantoViewWindow::zoomValueQuick, 10.0);
}

void QEquantoMainWindow::showNesting(bool state)
{
    forwardView(&QEquantoViewWindow::showNesting, state);
}

void QEquantoMainWindow::showReadonly(bool state)
{
    forwardView(&QEquantoViewWindow::showReadonly, state);
}

void QEquantoMainWindow::viewMathMLText(bool) {}

void QEquantoMainWindow::insertSymbol()
{
    forwardEdit(&QEquantoEditWindow::insertSymbol);
}

void QEquantoMainWindow::insertImage()
{
    forwardEdit(&QEquantoEditWindow::insertImage);
}

// The menu's way to insert: the button id is in the data of the action that was triggered. Without
// an id or an active edit window nothing is inserted.
void QEquantoMainWindow::insertButton()
{
    auto *act = qobject_cast<QAction *>(sender());
    const QString id = act ? act->data().toString() : QString();
    QEquantoEditWindow *edit = activeEditWindow();
    if (!id.isEmpty() && edit)
        edit->insertButton(id);
}

void QEquantoMainWindow::showSenderStatusText()
{
    showSenderStatusText(qobject_cast<QAction *>(sender()));
}

void QEquantoMainWindow::showSenderStatusText(QAction *action)
{
    // The help is shown only while an edit window is active.
    if (!action || !activeEditWindow())
        return;
    // The status text is sent to this window as a status tip event, which QMainWindow displays in
    // its status bar; the tool tip appears at the mouse pointer as well.
    action->showStatusText(this);
    QToolTip::showText(QCursor::pos(), action->toolTip());
}

void QEquantoMainWindow::insertButtonViaToolbar()
{
    auto *button = qobject_cast<QAbstractButton *>(sender());
    // Toolbar buttons carry the id as their text, where the menu actions of insertButton use their
    // data. Changing a button's text therefore changes what it inserts.
    const QString id = button ? button->text() : QString();
    QEquantoEditWindow *edit = activeEditWindow();
    if (!id.isEmpty() && edit)
        edit->insertButton(id);
}

// The style number is the item's user data, not its position in the box. When the slot is called
// directly there is no sender, and the main style box is used instead.
void QEquantoMainWindow::setStyleByCombo(int value)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        combo = m_styleCombo;
    QEquantoEditWindow *edit = activeEditWindow();
    if (!combo || !edit)
        return;
    const int s = combo->itemData(value, Qt::UserRole).toInt();
    // One unsigned comparison tests both ends of the range -1 to 12: -1 becomes 0 and 12 becomes
    // 13, which pass, while 13 becomes 14 and -2 wraps to a huge number, and both lead to
    // setStyleOther.
    if (unsigned(s + 1) > 13) {
        edit->setStyleOther();
        return;
    }
    edit->setStyle(s);
    // The box took the focus when it was used; giving it back lets typing go on in the formula.
    edit->setFocus();
}

void QEquantoMainWindow::setStyleSelected(QAction *action)
{
    QEquantoEditWindow *edit = activeEditWindow();
    if (!action || !edit)
        return;
    const int s = action->data().toInt();
    // The same range test as in setStyleByCombo; both have to change together if styles are added.
    if (unsigned(s + 1) > 13)
        edit->setStyleOther();
    else
        edit->setStyle(s);
}

void QEquantoMainWindow::setStyleSelected()
{
    setStyleSelected(qobject_cast<QAction *>(sender()));
}

void QEquantoMainWindow::setSizeByCombo(int value)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        combo = m_sizeCombo;
    QEquantoEditWindow *edit = activeEditWindow();
    if (!combo || !edit)
        return;
    const int c = combo->itemData(value, Qt::UserRole).toInt();
    // The size classes -1 to 2 are applied directly. Any other item data, for example 3, goes to
    // setSizeOther.
    if (c >= -1 && c <= 2) {
        edit->setSize(c);
        edit->setFocus();
    } else {
        edit->setSizeOther();
    }
}

void QEquantoMainWindow::setSizeLargeSymbol()
{
    forwardEdit(&QEquantoEditWindow::setSizeLargeSymbol);
}

void QEquantoMainWindow::setSizeRegular()
{
    forwardEdit(&QEquantoEditWindow::setSizeRegular);
}

void QEquantoMainWindow::setSizeSubscript()
{
    forwardEdit(&QEquantoEditWindow::setSizeSubscript);
}

void QEquantoMainWindow::setSizeSubSubscript()
{
    forwardEdit(&QEquantoEditWindow::setSizeSubSubscript);
}

void QEquantoMainWindow::setSizeOther()
{
    forwardEdit(&QEquantoEditWindow::setSizeOther);
}

void QEquantoMainWindow::setSizeSmaller()
{
    forwardEdit(&QEquantoEditWindow::setSizeSmaller);
}

void QEquantoMainWindow::setSizeLarger()
{
    forwardEdit(&QEquantoEditWindow::setSizeLarger);
}

void QEquantoMainWindow::formatDefineStyle()
{
    QEquantoViewWindow *view = activeViewWindow();
    // Text styles and size classes are shared by all documents.
    if (view && view->formatDefineStyle())
        relayoutAll();
}

void QEquantoMainWindow::formatDefineSize()
{
    QEquantoViewWindow *view = activeViewWindow();
    // Text styles and size classes are shared by all documents.
    if (view && view->formatDefineSize())
        relayoutAll();
}

// --- window menu --------------------------------------------------------

void QEquantoMainWindow::updateWindowMenu()
{
    // The menu is built anew each time. clear() deletes the window entries, which the menu owns,
    // while the fixed actions survive as long as they have another owner.
    windowMenu->clear();
    windowMenu->addAction(closeAct);
    windowMenu->addAction(closeAllAct);
    windowMenu->addSeparator();
    windowMenu->addAction(tileAct);
    windowMenu->addAction(cascadeAct);
    windowMenu->addSeparator();
    windowMenu->addAction(nextAct);
    windowMenu->addAction(previousAct);
    windowMenu->addAction(separatorAct);
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList(QMdiArea::CreationOrder);
    // The separator is part of the menu even with no documents and is then merely hidden.
    separatorAct->setVisible(!windows.isEmpty());
    for (int i = 0; i < windows.size(); ++i) {
        QEquantoViewWindow *view = viewOf(windows.at(i));
        if (!view)
            continue;
        // The first nine windows get their digit as access key: i = 0 gives "&1 name", while i = 9
        // gives "10 name" without one, as "&10" would claim the key 1 again.
        const QString text = i < 9 ? tr("&%1 %2").arg(i + 1).arg(view->currentFileName())
                                   : tr("%1 %2").arg(i + 1).arg(view->currentFileName());
        QAction *act = windowMenu->addAction(text);
        act->setCheckable(true);
        act->setChecked(windows.at(i) == mdiArea->activeSubWindow());
        connect(act, &QAction::triggered, windowMapper, QOverload<>::of(&QSignalMapper::map));
        // Ties the entry to its sub-window: triggering it calls map(), the mapper emits
        // mappedWidget with this sub-window, and setActiveSubWindow brings it to the front.
        windowMapper->setMapping(act, windows.at(i));
    }
}
