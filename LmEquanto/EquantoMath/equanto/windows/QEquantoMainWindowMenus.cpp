// The main window's actions, menus, tool bars and status bar.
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

// The names of the library's toolbars, as the toolbar set gives them; the
// Insert menu shows them translated.
const char *const kToolbarNames[] = {
    // The groups of the basic buttons, named in Chinese in the toolbars'
    // description files (base_name).
    QT_TRANSLATE_NOOP("EquantoToolbars", "对数"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "数列"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "基本符号"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "括号"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "分式"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "上下标"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "三角函数"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Relational and logical symbols"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Spaces templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Operator symbols"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Arrow symbols"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Set theory symbols"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Special constants"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Miscellaneous symbols"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Greek characters (lowercase)"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Greek characters (uppercase)"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Differentiation"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Brackets templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Fraction and radical templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Subscript and superscript templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Summation templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Integral templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Underbar and overbar templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Labelled arrow templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Products and set theory templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Table templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Box templates"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Token elements"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Basic content elements"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Piecewise declaration"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Arithmetic operators"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Algebra operators"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Logic operators"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Maximum and minimum"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Relations"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Calculus and vector calculus"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Theory of sets"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Sequences and series"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Common trigonometric functions"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Common hyperbolic functions"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Common exponential functions"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Statistics"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Linear algebra"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Semantics"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Constant and symbol elements"),
    QT_TRANSLATE_NOOP("EquantoToolbars", "Qualifier elements"),
};

// Qt's translation tools collect the strings marked in kToolbarNames under the context
// "EquantoToolbars". Nothing reads the table at run time, and the title comes from
// equantoToolbarTitle alone. Adding a name to the table therefore makes it translatable but
// creates no menu.
QString toolbarTitle(const QString &name)
{
    // This mention is the table's only use and keeps the compiler from warning about an unused
    // constant.
    Q_UNUSED(kToolbarNames)
    return equantoToolbarTitle(name);
}

} // namespace

// --- construction -------------------------------------------------------

namespace {

// Makes an action owned by the given object, which deletes it along with itself. The action is
// neither connected nor placed in a menu, so the caller must do both. With no keys given, no
// shortcut is set.
QAction *makeAction(QObject *owner, const QString &text, const QKeySequence &keys = QKeySequence(),
                    const QIcon &icon = QIcon())
{
    auto *act = new QAction(icon, text, owner);
    if (!keys.isEmpty())
        act->setShortcut(keys);
    return act;
}

} // namespace

// Needs mdiArea to exist already, since the window actions connect straight to its slots. It must
// run before createMenus, which puts the entries of recentFileActs into the File menu.
void QEquantoMainWindow::createActions()
{
    // Built in createMenus, where each lands in its menu; kept here are the
    // window menu's own actions and the recent-file entries.
    closeAct = makeAction(this, tr("Cl&ose"), QKeySequence(tr("Ctrl+F4")));
    connect(closeAct, &QAction::triggered, mdiArea, &QMdiArea::closeActiveSubWindow);
    closeAllAct = makeAction(this, tr("Close &All"));
    connect(closeAllAct, &QAction::triggered, mdiArea, &QMdiArea::closeAllSubWindows);
    tileAct = makeAction(this, tr("&Tile"));
    connect(tileAct, &QAction::triggered, mdiArea, &QMdiArea::tileSubWindows);
    cascadeAct = makeAction(this, tr("&Cascade"));
    connect(cascadeAct, &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);
    // NextChild and PreviousChild are standard keys, so Qt picks the combination that is usual on
    // the platform.
    nextAct = makeAction(this, tr("Ne&xt"), QKeySequence::NextChild);
    connect(nextAct, &QAction::triggered, mdiArea, &QMdiArea::activateNextSubWindow);
    previousAct = makeAction(this, tr("Pre&vious"), QKeySequence::PreviousChild);
    connect(previousAct, &QAction::triggered, mdiArea, &QMdiArea::activatePreviousSubWindow);
    separatorAct = new QAction(this);
    separatorAct->setSeparator(true);
    // A fixed pool of MaxRecentFiles actions is made once, all hidden and without text. They share
    // one slot, openRecentFile. The list is appended to, so a second call would double it.
    for (int i = 0; i < MaxRecentFiles; ++i) {
        auto *act = new QAction(this);
        act->setVisible(false);
        connect(act, &QAction::triggered, this, &QEquantoMainWindow::openRecentFile);
        recentFileActs << act;
    }
    // hasChildSignal carries a bool that goes directly into setEnabled, so one emission switches
    // all six actions. A new QAction is enabled, so they stay enabled until the first emission.
    for (QAction *a : {closeAct, closeAllAct, tileAct, cascadeAct, nextAct, previousAct})
        connect(this, &QEquantoMainWindow::hasChildSignal, a, &QAction::setEnabled);
}

// Must run before createMenus, which takes the toggle actions of both panes for the View menu and
// connects other entries to mmlEditor.
void QEquantoMainWindow::createDocks()
{
    mmlEditor = new QMathMLTextEdit(tr("MathML Text"), this);
    addDockWidget(Qt::RightDockWidgetArea, mmlEditor);
    connect(mmlEditor, &QMathMLTextEdit::uploadRequested, this, &QEquantoMainWindow::uploadMathML);
    connect(mmlEditor, &QMathMLTextEdit::loadRequested, this, &QEquantoMainWindow::loadMathML);
    // A pane that comes into view shows the document at once, followed or not.
    connect(mmlEditor, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            loadMathML();
    });
    m_fileViewer = new QMathMLFileViewer(tr("Find MathML Files"), this);
    addDockWidget(Qt::LeftDockWidgetArea, m_fileViewer);
    connect(m_fileViewer, &QMathMLFileViewer::loadFile, this, &QEquantoMainWindow::loadByFileViewer);
    connect(m_fileViewer, &QMathMLFileViewer::openFile, this, &QEquantoMainWindow::openByFileViewer);
    // The finder starts closed. Its toggle action, added to the View menu later, follows the
    // visibility and so starts unchecked.
    m_fileViewer->hide();
}

// Builds the menu bar and connects each entry to its slot and to the signal that enables it. Call
// it after createActions and createDocks, whose objects it uses, and before createToolBars, which
// picks actions out of m_actions and needs m_evaluateAct. It also stores the entries that edit
// windows share in QEquantoEditWindow::controls().
void QEquantoMainWindow::createMenus()
{
    QStyle *st = style();
    // The slot parameter is auto so that any member function pointer fits. Besides connecting and
    // placing the action, this records it in m_actions, where createToolBars looks for its
    // buttons. Entries made with makeAction directly, such as Exit and the View toggles, are not
    // in that list.
    auto add = [this](QMenu *menu, const QString &text, auto slot, const QKeySequence &keys = QKeySequence(),
                      const QIcon &icon = QIcon()) {
        QAction *act = makeAction(this, text, keys, icon);
        connect(act, &QAction::triggered, this, slot);
        menu->addAction(act);
        m_actions << act;
        return act;
    };
    // For entries that work with any kind of child window; the signal's bool becomes the enabled
    // state.
    auto needsChild = [this](QAction *a) { connect(this, &QEquantoMainWindow::hasChildSignal, a, &QAction::setEnabled); };
    // For entries that need an edit window, so they follow a separate signal. It captures nothing
    // but this, which lets the Insert menu's lambda keep a copy after createMenus has returned.
    auto needsEdit = [this](QAction *a) {
        connect(this, &QEquantoMainWindow::hasEditChildSignal, a, &QAction::setEnabled);
    };

    // File
    QMenu *file = menuBar()->addMenu(tr("&File"));
    QAction *newAct = add(file, tr("&New"), &QEquantoMainWindow::newFile, QKeySequence::New,
                          st->standardIcon(QStyle::SP_FileIcon));
    QAction *openAct = add(file, tr("&Open..."), &QEquantoMainWindow::open, QKeySequence::Open,
                           st->standardIcon(QStyle::SP_DialogOpenButton));
    QAction *saveAct = add(file, tr("&Save"), &QEquantoMainWindow::save, QKeySequence::Save,
                           st->standardIcon(QStyle::SP_DialogSaveButton));
    needsChild(saveAct);
    needsChild(add(file, tr("Save &As..."), &QEquantoMainWindow::saveAs, QKeySequence::SaveAs));
    QMenu *exportMenu = file->addMenu(tr("&Export"));
    needsChild(add(exportMenu, tr("As &PDF..."), &QEquantoMainWindow::exportPdf));
    needsChild(add(exportMenu, tr("As &Image..."), &QEquantoMainWindow::exportImage));
    needsChild(add(exportMenu, tr("As &SVG..."), &QEquantoMainWindow::exportSvg));
    needsChild(add(exportMenu, tr("As &Web Page..."), &QEquantoMainWindow::exportWeb));
    file->addSeparator();
    needsChild(add(file, tr("&Print..."), &QEquantoMainWindow::print, QKeySequence::Print));
    needsChild(add(file, tr("Print Pre&view..."), &QEquantoMainWindow::printPreview));
    needsChild(add(file, tr("Page Set&up..."), &QEquantoMainWindow::pageSetup));
    m_recentSeparator = file->addSeparator();
    // The pool made in createActions goes in whole and in order. Entries that are still invisible
    // take no room in the menu, so no action has to be added or removed later.
    for (QAction *act : recentFileActs)
        file->addAction(act);
    file->addSeparator();
    QAction *exitAct = makeAction(this, tr("E&xit"), QKeySequence::Quit);
    // Exit goes through QWidget::close, so the window gets a close event and can still refuse,
    // just as with the title bar's button.
    connect(exitAct, &QAction::triggered, this, &QWidget::close);
    file->addAction(exitAct);

    // Edit
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    QAction *undoAct = add(edit, tr("&Undo"), &QEquantoMainWindow::undo, QKeySequence::Undo);
    // Undo and redo follow their own signals rather than needsEdit, because having an edit window
    // does not mean there is a step to undo.
    connect(this, &QEquantoMainWindow::undoAvailableSignal, undoAct, &QAction::setEnabled);
    QAction *redoAct = add(edit, tr("&Redo"), &QEquantoMainWindow::redo, QKeySequence::Redo);
    connect(this, &QEquantoMainWindow::redoAvailableSignal, redoAct, &QAction::setEnabled);
    edit->addSeparator();
    QAction *cutAct = add(edit, tr("Cu&t"), &QEquantoMainWindow::cut, QKeySequence::Cut);
    connect(this, &QEquantoMainWindow::copyAvailableSignal, cutAct, &QAction::setEnabled);
    QAction *copyAct = add(edit, tr("&Copy"), &QEquantoMainWindow::copy, QKeySequence::Copy);
    connect(this, &QEquantoMainWindow::copyAvailableSignal, copyAct, &QAction::setEnabled);
    QAction *pasteAct = add(edit, tr("&Paste"), &QEquantoMainWindow::paste, QKeySequence::Paste);
    connect(this, &QEquantoMainWindow::hasClipboardForChildSignal, pasteAct, &QAction::setEnabled);
    edit->addSeparator();
    QAction *selectAllAct = add(edit, tr("Select &All"), &QEquantoMainWindow::selectAll, QKeySequence::SelectAll);
    needsEdit(selectAllAct);
    // Unlike Select All, this entry asks for any child window, so it is also offered when the
    // active child is not an edit window.
    needsChild(add(edit, tr("Copy &Whole Document"), &QEquantoMainWindow::copyAll));
    // The widgets take these keys themselves; the menu shows them only.
    for (QAction *a : {undoAct, redoAct, cutAct, copyAct, pasteAct, selectAllAct})
        a->setShortcutContext(Qt::WidgetShortcut);

    // View
    QMenu *view = menuBar()->addMenu(tr("&View"));
    needsChild(add(view, tr("Zoom &In"), &QEquantoMainWindow::zoomIn, QKeySequence::ZoomIn));
    needsChild(add(view, tr("Zoom &Out"), &QEquantoMainWindow::zoomOut, QKeySequence::ZoomOut));
    QMenu *zoomMenu = view->addMenu(tr("&Zoom"));
    const QString zoomTexts[5] = {tr("&100%"), tr("&200%"), tr("&300%"), tr("&500%"), tr("1&000%")};
    // Runs parallel to zoomTexts: the same index must mean the same zoom in both arrays and in
    // m_zoomActs. For example, index 3 pairs the text for 500% with zoom500. A new step needs an
    // entry in each and a larger count in the loop.
    void (QEquantoMainWindow::*zoomSlots[5])() = {&QEquantoMainWindow::zoom100, &QEquantoMainWindow::zoom200,
                                                  &QEquantoMainWindow::zoom300, &QEquantoMainWindow::zoom500,
                                                  &QEquantoMainWindow::zoom1000};
    for (int i = 0; i < 5; ++i) {
        m_zoomActs[i] = add(zoomMenu, zoomTexts[i], zoomSlots[i]);
        // These actions belong to no QActionGroup, so checking one does not uncheck the others by
        // itself.
        m_zoomActs[i]->setCheckable(true);
        needsChild(m_zoomActs[i]);
    }
    view->addSeparator();
    QAction *nestingAct = makeAction(this, tr("Show &Nesting"));
    nestingAct->setCheckable(true);
    // The check is set before the connection is made, so the stored option is shown without
    // calling showNesting during construction. The read-only entry below keeps the same order.
    nestingAct->setChecked(optionBit(OPT_SHOW_NESTING));
    connect(nestingAct, &QAction::toggled, this, &QEquantoMainWindow::showNesting);
    view->addAction(nestingAct);
    QAction *readonlyAct = makeAction(this, tr("&Read-only Display"));
    readonlyAct->setCheckable(true);
    readonlyAct->setChecked(optionBit(OPT_SHOW_READONLY));
    connect(readonlyAct, &QAction::toggled, this, &QEquantoMainWindow::showReadonly);
    view->addAction(readonlyAct);
    view->addSeparator();
    // The dock owns this action and keeps its check in step with the pane's visibility, so no slot
    // is needed. Only the text is replaced, to give it a menu mnemonic that the dock's title
    // lacks.
    QAction *paneAct = mmlEditor->toggleViewAction();
    paneAct->setText(tr("&MathML Text"));
    view->addAction(paneAct);
    QAction *followAct = makeAction(this, tr("MathML Text &Follows the Document"));
    followAct->setCheckable(true);
    followAct->setChecked(optionBit(OPT_MATHML_EDITOR_ON_THE_FLY));
    connect(followAct, &QAction::toggled, mmlEditor, &QMathMLTextEdit::setUpdateMode);
    // A second connection on the same signal. Qt runs direct connections in the order they were
    // made, so the pane already has its new update mode when the text is refreshed. Switching the
    // option off leaves the text as it is.
    connect(followAct, &QAction::toggled, this, [this](bool on) {
        if (on)
            updateMmlEditor(true);
    });
    view->addAction(followAct);
    QAction *wrapAct = makeAction(this, tr("&Wrap MathML Text"));
    wrapAct->setCheckable(true);
    connect(wrapAct, &QAction::toggled, mmlEditor, &QMathMLTextEdit::setWrapMode);
    view->addAction(wrapAct);
    QAction *highlightAct = makeAction(this, tr("&Highlight MathML Text"));
    highlightAct->setCheckable(true);
    // Checked before the connection exists, so setHighlightMode is not called here. The initial
    // check must therefore agree with the state in which the pane starts.
    highlightAct->setChecked(true);
    connect(highlightAct, &QAction::toggled, mmlEditor, &QMathMLTextEdit::setHighlightMode);
    view->addAction(highlightAct);
    QAction *finderAct = m_fileViewer->toggleViewAction();
    finderAct->setText(tr("&Find MathML Files"));
    view->addAction(finderAct);

    // Insert
    QMenu *insert = menuBar()->addMenu(tr("&Insert"));
    m_insertMenu = insert;
    needsEdit(add(insert, tr("&Symbol..."), &QEquantoMainWindow::insertSymbol));
    needsEdit(add(insert, tr("&Image..."), &QEquantoMainWindow::insertImage));
    insert->addSeparator();
    // A table of the common structures, each a menu text and a button id. QT_TR_NOOP only marks
    // the text for translation; the lookup happens in the loop, through tr(b.text).
    const struct
    {
        const char *text;
        const char *id;
    } buttons[] = {{QT_TR_NOOP("&Fraction"), "@fraction"},   {QT_TR_NOOP("Square &Root"), "@sqrt"},
                   {QT_TR_NOOP("&Root"), "@root"},            {QT_TR_NOOP("Su&perscript"), "@sup"},
                   {QT_TR_NOOP("Su&bscript"), "@sub"},       {QT_TR_NOOP("Subscript and Superscr&ipt"), "@subsup"},
                   {QT_TR_NOOP("&Over"), "@over"},           {QT_TR_NOOP("&Under"), "@under"}};
    for (const auto &b : buttons) {
        QAction *act = add(insert, tr(b.text), &QEquantoMainWindow::insertButton);
        // All eight entries share the slot insertButton, so the id in the action's data is what
        // tells them apart. The Fraction entry, for example, carries "@fraction".
        act->setData(QString::fromLatin1(b.id));
        needsEdit(act);
    }
    // The library's button groups, with their pictures, made when the menu
    // first opens.
    insert->addSeparator();
    // insert and needsEdit are captured by value because they are locals of createMenus and are
    // gone by the time the menu opens. Capturing them by reference would leave the lambda with
    // dangling references.
    connect(insert, &QMenu::aboutToShow, this, [this, insert, needsEdit]() {
        if (m_buttonGroupsFilled)
            return;
        // Set before the work, so the groups are built at most once per window and opening the
        // menu again adds no duplicates. It stays set even if the group lists came back empty.
        m_buttonGroupsFilled = true;
        WaitCursor cursor;
        // The base groups, then the template and content groups, whose
        // buttons ask what they need before they go in.
        const QList<EquantoGroupData> groups = equantoBaseGroupInfos() + equantoAdvanceGroupInfos();
        for (const EquantoGroupData &group : groups) {
            // An empty group would give an empty submenu, and the calls to first() below require
            // at least one button.
            if (group.buttons.isEmpty())
                continue;
            QMenu *groupMenu = insert->addMenu(toolbarTitle(group.name));
            // The group has no picture of its own here, so its first button's picture stands for
            // it, if there is one.
            if (!group.buttons.first().imagePath.isEmpty())
                groupMenu->setIcon(QIcon(group.buttons.first().imagePath));
            // Enabling is tied to the submenu's own action. The buttons inside need no connection
            // of their own, since a disabled submenu cannot be opened.
            needsEdit(groupMenu->menuAction());
            // The submenu is made late and has missed every earlier hasEditChildSignal. Its first
            // state is therefore read from the active window; without this it would be enabled
            // even with no edit window open.
            groupMenu->menuAction()->setEnabled(activeEditWindow() != nullptr);
            for (const EquantoButtonData &button : group.buttons) {
                // The title is looked up from the tool tip, or from the name if the tool tip is
                // empty. If the lookup yields nothing, the menu shows the bare id, while the
                // status tip and tool tip stay empty.
                const QString text = equantoButtonTitle(button.toolTip.isEmpty() ? button.name : button.toolTip);
                QAction *act = groupMenu->addAction(QIcon(button.imagePath), text.isEmpty() ? button.id : text);
                act->setData(button.id);
                act->setStatusTip(text);
                act->setToolTip(text);
                connect(act, &QAction::triggered, this, &QEquantoMainWindow::insertButton);
                connect(act, &QAction::hovered, this, QOverload<>::of(&QEquantoMainWindow::showSenderStatusText));
            }
        }
    });

    // Format
    QMenu *format = menuBar()->addMenu(tr("F&ormat"));
    QMenu *styleMenu = format->addMenu(tr("&Style"));
    // An action group is exclusive by default, so at most one style is checked at a time.
    auto *styleGroup = new QActionGroup(this);
    // This must be a reference: the assignments through c have to reach the shared struct, and a
    // copy would be lost when the method returns.
    QEquantoEditWindow::SharedControls &c = QEquantoEditWindow::controls();
    const QStringList styleNames = QEquantoEditWindow::styleListNames();
    // styleListNames and styleListIds must run in the same order, and both need at least
    // StyleCount entries, because at(i) and the array index go up to StyleCount - 1. styleActs
    // uses the same index.
    for (int i = 0; i < QEquantoEditWindow::StyleCount; ++i) {
        QAction *act = makeAction(this, styleNames.at(i));
        act->setCheckable(true);
        act->setData(QEquantoEditWindow::styleListIds[i]);
        styleGroup->addAction(act);
        styleMenu->addAction(act);
        needsEdit(act);
        c.styleActs[i] = act;
    }
    // One connection on the group serves every style and hands the slot the chosen action. The
    // group's triggered signal comes from the user's choice, not from setChecked, so code can move
    // the check mark without applying a style.
    connect(styleGroup, &QActionGroup::triggered, this,
            QOverload<QAction *>::of(&QEquantoMainWindow::setStyleSelected));
    QMenu *sizeMenu = format->addMenu(tr("Si&ze"));
    auto *sizeGroup = new QActionGroup(this);
    const QString sizeNames[4] = {tr("&Large Symbol"), tr("&Regular"), tr("&Subscript"), tr("S&ub-Subscript")};
    // Parallel to sizeNames, and the index is also the place in sizeActs: k = 2 pairs "&Subscript"
    // with setSizeSubscript and sizeActs[2].
    void (QEquantoMainWindow::*sizeSlots[4])() = {
        &QEquantoMainWindow::setSizeLargeSymbol, &QEquantoMainWindow::setSizeRegular,
        &QEquantoMainWindow::setSizeSubscript, &QEquantoMainWindow::setSizeSubSubscript};
    for (int k = 0; k < 4; ++k) {
        QAction *act = add(sizeMenu, sizeNames[k], sizeSlots[k]);
        act->setCheckable(true);
        sizeGroup->addAction(act);
        needsEdit(act);
        c.sizeActs[k] = act;
    }
    QAction *sizeOther = add(sizeMenu, tr("&Other..."), &QEquantoMainWindow::setSizeOther);
    sizeOther->setCheckable(true);
    // Other shares the group with the four fixed sizes, so choosing it clears their check marks.
    // It is stored in sizeOtherAct, as sizeActs is filled for the four fixed sizes only.
    sizeGroup->addAction(sizeOther);
    needsEdit(sizeOther);
    c.sizeOtherAct = sizeOther;
    sizeMenu->addSeparator();
    // Smaller and Larger are relative steps rather than states, so they are not checkable and stay
    // out of sizeGroup.
    needsEdit(add(sizeMenu, tr("S&maller"), &QEquantoMainWindow::setSizeSmaller, QKeySequence(tr("Ctrl+["))));
    needsEdit(add(sizeMenu, tr("L&arger"), &QEquantoMainWindow::setSizeLarger, QKeySequence(tr("Ctrl+]"))));
    format->addSeparator();
    needsChild(add(format, tr("&Define Styles..."), &QEquantoMainWindow::formatDefineStyle));
    needsChild(add(format, tr("Define Si&zes..."), &QEquantoMainWindow::formatDefineSize));

    // Calculation
    QMenu *calc = menuBar()->addMenu(tr("&Calculation"));
    // Kept in a member because createToolBars puts this same action on the Calculation bar. Menu
    // entry and button thus share text, icon and enabled state.
    m_evaluateAct = add(calc, tr("&Evaluate"), &QEquantoMainWindow::evaluate, QKeySequence(tr("Ctrl+=")),
                        QIcon(QStringLiteral(":/images/calc.png")));
    m_evaluateAct->setStatusTip(tr("Evaluate the content formula at the caret and insert its result"));
    needsEdit(m_evaluateAct);
    QAction *assignAct = add(calc, tr("Insert &Assignment"), &QEquantoMainWindow::insertAssign);
    needsEdit(assignAct);

    // Options
    QMenu *options = menuBar()->addMenu(tr("O&ptions"));
    QMenu *presets = options->addMenu(tr("&Presets"));
    // The presets are tied to no child signal and can be chosen with no document open. The empty
    // key sequence is passed just to reach the icon parameter behind it.
    add(presets, tr("&Word Processor"), &QEquantoMainWindow::presetWord, QKeySequence(),
        QIcon(QStringLiteral(":/images/preset-word.png")));
    add(presets, tr("&Presentation MathML"), &QEquantoMainWindow::presetPmml, QKeySequence(),
        QIcon(QStringLiteral(":/images/preset-pmml.png")));
    add(presets, tr("&Content MathML"), &QEquantoMainWindow::presetCmml, QKeySequence(),
        QIcon(QStringLiteral(":/images/preset-cmml2.png")));
    add(presets, tr("Content MathML with Presentation &Markup"), &QEquantoMainWindow::presetCmmlPmml,
        QKeySequence(), QIcon(QStringLiteral(":/images/preset-cmml-p.png")));
    add(presets, tr("Content MathML with &ASCII-like Typing"), &QEquantoMainWindow::presetCmmlA, QKeySequence(),
        QIcon(QStringLiteral(":/images/preset-cmml-acsii.png")));
    options->addSeparator();
    add(options, tr("&Configuration..."), &QEquantoMainWindow::configDlg, QKeySequence(),
        QIcon(QStringLiteral(":/images/tools.png")));
    add(options, tr("&Build Toolbar Set..."), &QEquantoMainWindow::buildToolbarset);
    options->addSeparator();
    add(options, tr("Switch &Layout Direction"), &QEquantoMainWindow::switchLayoutDirection);

    // Window
    windowMenu = menuBar()->addMenu(tr("&Window"));
    connect(windowMenu, &QMenu::aboutToShow, this, &QEquantoMainWindow::updateWindowMenu);
    // aboutToShow comes only when the menu is opened, so the menu is also updated once here.
    updateWindowMenu();

    // Help
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    add(help, tr("&About"), &QEquantoMainWindow::about);
    add(help, tr("&Home Page"), &QEquantoMainWindow::homePageWeb);
    add(help, tr("Editor &Page"), &QEquantoMainWindow::donatePageWeb);
    add(help, tr("Check for &Updates"), &QEquantoMainWindow::manualCheckUpdate);

    c.undoAct = undoAct;
    c.redoAct = redoAct;
    c.cutAct = cutAct;
    c.copyAct = copyAct;
    c.pasteAct = pasteAct;
    c.selectAllAct = selectAllAct;
    c.evaluateAct = m_evaluateAct;
    c.insertAssignAct = assignAct;

    Q_UNUSED(newAct)
    Q_UNUSED(openAct)
}

// Must run after createMenus, because it reuses actions made there. The combo boxes are created
// here, which is why they enter the shared edit controls at the end of this method and not with
// the menu actions.
void QEquantoMainWindow::createToolBars()
{
    QToolBar *fileBar = addToolBar(tr("File"));
    // QMainWindow::saveState and restoreState recognise a tool bar by its object name, so each
    // name has to be unique and should not change between releases.
    fileBar->setObjectName(QStringLiteral("fileToolBar"));
    for (QAction *a : m_actions) {
        // Actions are found by their translated text, so these strings must match those in
        // createMenus exactly, including the ampersand and the dots. If one is changed in just one
        // place, its button disappears without an error. The buttons appear in the order of
        // m_actions.
        if (a->text() == tr("&New") || a->text() == tr("&Open...") || a->text() == tr("&Save"))
            fileBar->addAction(a);
    }
    QToolBar *formatBar = addToolBar(tr("Format"));
    formatBar->setObjectName(QStringLiteral("formatToolBar"));
    m_styleCombo = new QComboBox(formatBar);
    m_styleCombo->setToolTip(tr("Text style"));
    m_styleCombo->setIconSize(QSize(28, 16));
    const QStringList styleNames = QEquantoEditWindow::styleListNames();
    // Each item carries its style id as data, in the same order as the Style menu, so a row number
    // here is also an index into styleActs.
    for (int i = 0; i < QEquantoEditWindow::StyleCount; ++i)
        m_styleCombo->addItem(styleNames.at(i), QEquantoEditWindow::styleListIds[i]);
    // activated is sent when the user picks an item, not when code sets the current index. An edit
    // window can therefore show the style at the caret without applying it to the document.
    connect(m_styleCombo, QOverload<int>::of(&QComboBox::activated), this, &QEquantoMainWindow::setStyleByCombo);
    formatBar->addWidget(m_styleCombo);
    m_sizeCombo = new QComboBox(formatBar);
    m_sizeCombo->setToolTip(tr("Size class"));
    m_sizeCombo->setIconSize(QSize(20, 20));
    // The data is the row number minus one: row 0, Large Symbol, holds -1, and row 2, Subscript,
    // holds 1. Code that goes from data to row has to add one.
    m_sizeCombo->addItem(tr("Large Symbol"), -1);
    m_sizeCombo->addItem(tr("Regular"), 0);
    m_sizeCombo->addItem(tr("Subscript"), 1);
    m_sizeCombo->addItem(tr("Sub-Subscript"), 2);
    m_sizeCombo->addItem(tr("Other..."), 3);
    connect(m_sizeCombo, QOverload<int>::of(&QComboBox::activated), this, &QEquantoMainWindow::setSizeByCombo);
    formatBar->addWidget(m_sizeCombo);
    connect(this, &QEquantoMainWindow::hasEditChildSignal, m_styleCombo, &QWidget::setEnabled);
    connect(this, &QEquantoMainWindow::hasEditChildSignal, m_sizeCombo, &QWidget::setEnabled);

    QToolBar *viewBar = addToolBar(tr("Zoom"));
    viewBar->setObjectName(QStringLiteral("zoomToolBar"));
    m_zoomCombo = new QComboBox(viewBar);
    m_zoomCombo->setEditable(true);
    m_zoomCombo->setToolTip(tr("Zoom (%)"));
    // Without this, pressing Return would add the typed text to the list as a new item.
    m_zoomCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const char *z : {"50", "75", "100", "150", "200", "300", "400", "500", "1000"})
        m_zoomCombo->addItem(QString::fromLatin1(z));
    m_zoomCombo->setCurrentText(QStringLiteral("100"));
    // The int is the row, not the percentage: picking "150" sends 3. The slot depends on the order
    // of the list above, so rows cannot be moved or inserted without checking it.
    connect(m_zoomCombo, QOverload<int>::of(&QComboBox::activated), this,
            QOverload<int>::of(&QEquantoMainWindow::zoomValue));
    // A percentage typed into the box applies on Return, kept within 50 to
    // 1000 %.
    connect(m_zoomCombo->lineEdit(), &QLineEdit::returnPressed, this, [this]() {
        // A typed "150%" loses its sign and becomes 150, which is passed on as 1.5; dividing by
        // the integer 100 would give 1. Text that is not a whole number, such as "12.5" or "-5",
        // leaves ok false, and the box is then handed to showZoom with the view's present scale.
        // With no active view nothing happens.
        bool ok = false;
        const uint percent = m_zoomCombo->currentText().trimmed().remove(QLatin1Char('%')).toUInt(&ok, 10);
        QEquantoViewWindow *view = activeViewWindow();
        if (ok && view)
            view->zoomValue(percent / 100.0);
        else if (view)
            QEquantoViewWindow::showZoom(view->scale(), m_zoomCombo, fixedZoomActions());
    });
    connect(this, &QEquantoMainWindow::hasChildSignal, m_zoomCombo, &QWidget::setEnabled);
    viewBar->addWidget(m_zoomCombo);

    QToolBar *calcBar = addToolBar(tr("Calculation"));
    calcBar->setObjectName(QStringLiteral("calcToolBar"));
    calcBar->addAction(m_evaluateAct);

    // The boxes join the actions already stored by createMenus, and both methods must have run
    // before an edit window uses these controls.
    QEquantoEditWindow::controls().styleCombo = m_styleCombo;
    QEquantoEditWindow::controls().sizeCombo = m_sizeCombo;
}

// Permanent widgets sit at the right end in the order added and are not covered by temporary
// messages. The labels and the button start without content.
void QEquantoMainWindow::createStatusBar()
{
    modeLabel = new QLabel(this);
    nonVisualLabel = new QLabel(this);
    presetButton = new QToolButton(this);
    presetButton->setAutoRaise(true);
    presetButton->setIconSize(QSize(24, 24));
    statusBar()->addPermanentWidget(modeLabel);
    statusBar()->addPermanentWidget(nonVisualLabel);
    statusBar()->addPermanentWidget(presetButton);
    // A temporary message that clears itself after 2000 ms, or sooner if another message replaces
    // it.
    statusBar()->showMessage(tr("Ready"), 2000);
}

// The actions are stored at the end of createMenus and in its Format section, the two combo boxes
// at the end of createToolBars. A new shared control belongs where it is created.
void QEquantoMainWindow::fillEditWindowControls()
{
    // The references were filled while the menus and boxes were made; the
    // last main window made is the one the edit windows report to.
}
