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

namespace {

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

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

QString toolbarTitle(const QString &name)
{
    Q_UNUSED(kToolbarNames)
    return equantoToolbarTitle(name);
}

const char *kOpenFilter = QT_TRANSLATE_NOOP("QEquantoMainWindow", "MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)");
const QString kTitle = QStringLiteral("Equanto");

QString settingsKey(const QString &group, const QString &key)
{
    return QStringLiteral("%1/%2").arg(group, key);
}

void writeSettingInt(const QString &group, const QString &key, qint64 value)
{
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(settingsKey(group, key), QVariant(qlonglong(value)));
    settings.sync();
}

QString readSettingText(const QString &group, const QString &key, const QString &defaultValue)
{
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    return settings.value(settingsKey(group, key), defaultValue).toString();
}

bool optionBit(quint32 bit)
{
    return globalsStorage().optionSet(bit);
}

// Relative comparison of two doubles: equal when their difference times
// 10^12 is at most the smaller magnitude.
bool fuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

// The document indents of the settings, as the document widgets read them.
QRectF storedIndents()
{
    const QString group = QStringLiteral("Settings");
    QRectF indents;
    indents.setTop(readSettingDouble(group, QStringLiteral("indent-top"), 0));
    indents.setLeft(readSettingDouble(group, QStringLiteral("indent-left"), 0));
    indents.setBottom(readSettingDouble(group, QStringLiteral("indent-bottom"), 0));
    indents.setRight(readSettingDouble(group, QStringLiteral("indent-right"), 0));
    return indents;
}

// A web address from the settings, when it is an http(s) address; any
// other scheme, and no setting, give an empty address.
QUrl webAddressSetting(const QString &key)
{
    const QUrl url(readSettingText(QStringLiteral("Settings"), key, QString()).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

} // namespace

QEquantoMainWindow::QEquantoMainWindow(bool editorModeOn, QWidget *parent)
    : QMainWindow(parent), editorMode(editorModeOn)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("QEquantoMainWindow"));
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    if (!set || set->isEmpty())
        initLibraryFromSettings();
    m_clock = []() { return QDateTime::currentSecsSinceEpoch(); };

    mdiArea = new QMdiArea(this);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &QEquantoMainWindow::updateOnActiveWindow);
    windowMapper = new QSignalMapper(this);
    connect(windowMapper, &QSignalMapper::mappedWidget, this, &QEquantoMainWindow::setActiveSubWindow);

    documentMargins = storedIndents();
    documentLineSpacing = readSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 1.0);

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
    for (QMdiSubWindow *sub : mdiArea->subWindowList()) {
        if (QEquantoViewWindow *view = viewOf(sub)) {
            if (QEquantoWidget *w = view->documentWidget()) {
                w->disconnect(this);
                w->undoStack()->disconnect(this);
            }
        }
        delete sub;
    }
}

void QEquantoMainWindow::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([]() { return QDateTime::currentSecsSinceEpoch(); });
}

qint64 QEquantoMainWindow::now() const
{
    return m_clock();
}

// --- construction -------------------------------------------------------

namespace {

QAction *makeAction(QObject *owner, const QString &text, const QKeySequence &keys = QKeySequence(),
                    const QIcon &icon = QIcon())
{
    auto *act = new QAction(icon, text, owner);
    if (!keys.isEmpty())
        act->setShortcut(keys);
    return act;
}

} // namespace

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
    nextAct = makeAction(this, tr("Ne&xt"), QKeySequence::NextChild);
    connect(nextAct, &QAction::triggered, mdiArea, &QMdiArea::activateNextSubWindow);
    previousAct = makeAction(this, tr("Pre&vious"), QKeySequence::PreviousChild);
    connect(previousAct, &QAction::triggered, mdiArea, &QMdiArea::activatePreviousSubWindow);
    separatorAct = new QAction(this);
    separatorAct->setSeparator(true);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        auto *act = new QAction(this);
        act->setVisible(false);
        connect(act, &QAction::triggered, this, &QEquantoMainWindow::openRecentFile);
        recentFileActs << act;
    }
    for (QAction *a : {closeAct, closeAllAct, tileAct, cascadeAct, nextAct, previousAct})
        connect(this, &QEquantoMainWindow::hasChildSignal, a, &QAction::setEnabled);
}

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
    m_fileViewer->hide();
}

void QEquantoMainWindow::createMenus()
{
    QStyle *st = style();
    auto add = [this](QMenu *menu, const QString &text, auto slot, const QKeySequence &keys = QKeySequence(),
                      const QIcon &icon = QIcon()) {
        QAction *act = makeAction(this, text, keys, icon);
        connect(act, &QAction::triggered, this, slot);
        menu->addAction(act);
        m_actions << act;
        return act;
    };
    auto needsChild = [this](QAction *a) { connect(this, &QEquantoMainWindow::hasChildSignal, a, &QAction::setEnabled); };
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
    for (QAction *act : recentFileActs)
        file->addAction(act);
    file->addSeparator();
    QAction *exitAct = makeAction(this, tr("E&xit"), QKeySequence::Quit);
    connect(exitAct, &QAction::triggered, this, &QWidget::close);
    file->addAction(exitAct);

    // Edit
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    QAction *undoAct = add(edit, tr("&Undo"), &QEquantoMainWindow::undo, QKeySequence::Undo);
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
    void (QEquantoMainWindow::*zoomSlots[5])() = {&QEquantoMainWindow::zoom100, &QEquantoMainWindow::zoom200,
                                                  &QEquantoMainWindow::zoom300, &QEquantoMainWindow::zoom500,
                                                  &QEquantoMainWindow::zoom1000};
    for (int i = 0; i < 5; ++i) {
        m_zoomActs[i] = add(zoomMenu, zoomTexts[i], zoomSlots[i]);
        m_zoomActs[i]->setCheckable(true);
        needsChild(m_zoomActs[i]);
    }
    view->addSeparator();
    QAction *nestingAct = makeAction(this, tr("Show &Nesting"));
    nestingAct->setCheckable(true);
    nestingAct->setChecked(optionBit(OPT_SHOW_NESTING));
    connect(nestingAct, &QAction::toggled, this, &QEquantoMainWindow::showNesting);
    view->addAction(nestingAct);
    QAction *readonlyAct = makeAction(this, tr("&Read-only Display"));
    readonlyAct->setCheckable(true);
    readonlyAct->setChecked(optionBit(OPT_SHOW_READONLY));
    connect(readonlyAct, &QAction::toggled, this, &QEquantoMainWindow::showReadonly);
    view->addAction(readonlyAct);
    view->addSeparator();
    QAction *paneAct = mmlEditor->toggleViewAction();
    paneAct->setText(tr("&MathML Text"));
    view->addAction(paneAct);
    QAction *followAct = makeAction(this, tr("MathML Text &Follows the Document"));
    followAct->setCheckable(true);
    followAct->setChecked(optionBit(OPT_MATHML_EDITOR_ON_THE_FLY));
    connect(followAct, &QAction::toggled, mmlEditor, &QMathMLTextEdit::setUpdateMode);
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
        act->setData(QString::fromLatin1(b.id));
        needsEdit(act);
    }
    // The library's button groups, with their pictures, made when the menu
    // first opens.
    insert->addSeparator();
    connect(insert, &QMenu::aboutToShow, this, [this, insert, needsEdit]() {
        if (m_buttonGroupsFilled)
            return;
        m_buttonGroupsFilled = true;
        WaitCursor cursor;
        // The base groups, then the template and content groups, whose
        // buttons ask what they need before they go in.
        const QList<EquantoGroupData> groups = equantoBaseGroupInfos() + equantoAdvanceGroupInfos();
        for (const EquantoGroupData &group : groups) {
            if (group.buttons.isEmpty())
                continue;
            QMenu *groupMenu = insert->addMenu(toolbarTitle(group.name));
            if (!group.buttons.first().imagePath.isEmpty())
                groupMenu->setIcon(QIcon(group.buttons.first().imagePath));
            needsEdit(groupMenu->menuAction());
            groupMenu->menuAction()->setEnabled(activeEditWindow() != nullptr);
            for (const EquantoButtonData &button : group.buttons) {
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
    auto *styleGroup = new QActionGroup(this);
    QEquantoEditWindow::SharedControls &c = QEquantoEditWindow::controls();
    const QStringList styleNames = QEquantoEditWindow::styleListNames();
    for (int i = 0; i < QEquantoEditWindow::StyleCount; ++i) {
        QAction *act = makeAction(this, styleNames.at(i));
        act->setCheckable(true);
        act->setData(QEquantoEditWindow::styleListIds[i]);
        styleGroup->addAction(act);
        styleMenu->addAction(act);
        needsEdit(act);
        c.styleActs[i] = act;
    }
    connect(styleGroup, &QActionGroup::triggered, this,
            QOverload<QAction *>::of(&QEquantoMainWindow::setStyleSelected));
    QMenu *sizeMenu = format->addMenu(tr("Si&ze"));
    auto *sizeGroup = new QActionGroup(this);
    const QString sizeNames[4] = {tr("&Large Symbol"), tr("&Regular"), tr("&Subscript"), tr("S&ub-Subscript")};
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
    sizeGroup->addAction(sizeOther);
    needsEdit(sizeOther);
    c.sizeOtherAct = sizeOther;
    sizeMenu->addSeparator();
    needsEdit(add(sizeMenu, tr("S&maller"), &QEquantoMainWindow::setSizeSmaller, QKeySequence(tr("Ctrl+["))));
    needsEdit(add(sizeMenu, tr("L&arger"), &QEquantoMainWindow::setSizeLarger, QKeySequence(tr("Ctrl+]"))));
    format->addSeparator();
    needsChild(add(format, tr("&Define Styles..."), &QEquantoMainWindow::formatDefineStyle));
    needsChild(add(format, tr("Define Si&zes..."), &QEquantoMainWindow::formatDefineSize));

    // Calculation
    QMenu *calc = menuBar()->addMenu(tr("&Calculation"));
    m_evaluateAct = add(calc, tr("&Evaluate"), &QEquantoMainWindow::evaluate, QKeySequence(tr("Ctrl+=")),
                        QIcon(QStringLiteral(":/images/calc.png")));
    m_evaluateAct->setStatusTip(tr("Evaluate the content formula at the caret and insert its result"));
    needsEdit(m_evaluateAct);
    QAction *assignAct = add(calc, tr("Insert &Assignment"), &QEquantoMainWindow::insertAssign);
    needsEdit(assignAct);

    // Options
    QMenu *options = menuBar()->addMenu(tr("O&ptions"));
    QMenu *presets = options->addMenu(tr("&Presets"));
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

void QEquantoMainWindow::createToolBars()
{
    QToolBar *fileBar = addToolBar(tr("File"));
    fileBar->setObjectName(QStringLiteral("fileToolBar"));
    for (QAction *a : m_actions) {
        if (a->text() == tr("&New") || a->text() == tr("&Open...") || a->text() == tr("&Save"))
            fileBar->addAction(a);
    }
    QToolBar *formatBar = addToolBar(tr("Format"));
    formatBar->setObjectName(QStringLiteral("formatToolBar"));
    m_styleCombo = new QComboBox(formatBar);
    m_styleCombo->setToolTip(tr("Text style"));
    m_styleCombo->setIconSize(QSize(28, 16));
    const QStringList styleNames = QEquantoEditWindow::styleListNames();
    for (int i = 0; i < QEquantoEditWindow::StyleCount; ++i)
        m_styleCombo->addItem(styleNames.at(i), QEquantoEditWindow::styleListIds[i]);
    connect(m_styleCombo, QOverload<int>::of(&QComboBox::activated), this, &QEquantoMainWindow::setStyleByCombo);
    formatBar->addWidget(m_styleCombo);
    m_sizeCombo = new QComboBox(formatBar);
    m_sizeCombo->setToolTip(tr("Size class"));
    m_sizeCombo->setIconSize(QSize(20, 20));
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
    m_zoomCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const char *z : {"50", "75", "100", "150", "200", "300", "400", "500", "1000"})
        m_zoomCombo->addItem(QString::fromLatin1(z));
    m_zoomCombo->setCurrentText(QStringLiteral("100"));
    connect(m_zoomCombo, QOverload<int>::of(&QComboBox::activated), this,
            QOverload<int>::of(&QEquantoMainWindow::zoomValue));
    // A percentage typed into the box applies on Return, kept within 50 to
    // 1000 %.
    connect(m_zoomCombo->lineEdit(), &QLineEdit::returnPressed, this, [this]() {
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

    QEquantoEditWindow::controls().styleCombo = m_styleCombo;
    QEquantoEditWindow::controls().sizeCombo = m_sizeCombo;
}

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
    statusBar()->showMessage(tr("Ready"), 2000);
}

void QEquantoMainWindow::fillEditWindowControls()
{
    // The references were filled while the menus and boxes were made; the
    // last main window made is the one the edit windows report to.
}

void QEquantoMainWindow::closeEvent(QCloseEvent *event)
{
    mdiArea->closeAllSubWindows();
    if (!mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    storeOptions();
    event->accept();
}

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

QMdiSubWindow *QEquantoMainWindow::findMdiChild(const QString &path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return nullptr;
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (QEquantoViewWindow *view = viewOf(sub)) {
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
    if (view && sender() == view->documentWidget())
        QEquantoViewWindow::showZoom(view->scale(), m_zoomCombo, fixedZoomActions());
}

void QEquantoMainWindow::updateUI_OnCloseChild()
{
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
    emit hasClipboardForChildSignal(activeEditWindow() && clipboard && canPasteMimeData(clipboard->mimeData()));
}

void QEquantoMainWindow::updateUI_OnChildDocModified(bool visibility)
{
    m_paneCurrent = false;
    if (!mmlEditor || !mmlEditor->isVisible() || !visibility || !optionBit(OPT_MATHML_EDITOR_ON_THE_FLY))
        return;
    if (now() >= mmlEditorUpdateTime + 1) {
        updateMmlEditor(true);
        return;
    }
    if (mmlEditor->isUpdatePending())
        return;
    QTimer::singleShot(1000, this, QOverload<>::of(&QEquantoMainWindow::updateMmlEditor));
    mmlEditor->setUpdatePending(true);
}

void QEquantoMainWindow::followDocumentOnFirstStart()
{
    constexpr qint64 kNothingKept = -1;
    OptionSet *options = globalsStorage().currentOptions();
    if (options && readSettingInt(QStringLiteral("Settings"), QStringLiteral("options-value"), kNothingKept)
                       == kNothingKept)
        options->set(OPT_MATHML_EDITOR_ON_THE_FLY, true);
}

void QEquantoMainWindow::updateMmlEditor()
{
    if (mmlEditor && mmlEditor->isUpdatePending())
        updateMmlEditor(true);
}

void QEquantoMainWindow::updateMmlEditor(bool enable)
{
    if (!enable || !mmlEditor || !mmlEditor->isVisible() || !optionBit(OPT_MATHML_EDITOR_ON_THE_FLY))
        return;
    fillPane();
}

void QEquantoMainWindow::fillPane()
{
    WaitCursor cursor;
    QEquantoViewWindow *view = activeViewWindow();
    mmlEditor->setText(view ? view->mathML() : QString());
    mmlEditorUpdateTime = now();
    m_paneSource = view;
    m_paneCurrent = true;
}

void QEquantoMainWindow::loadMathML()
{
    if (!mmlEditor)
        return;
    fillPane();
}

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
    updateUI_OnClipboardChanged();
}

// --- documents ----------------------------------------------------------

QEquantoViewWindow *QEquantoMainWindow::createSubWindow()
{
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

QEquantoViewWindow *QEquantoMainWindow::reuseSubViewWindow()
{
    auto isPlain = [](QEquantoViewWindow *view) {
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
    mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window));
    if (mmlEditor && mmlEditor->isVisible() && optionBit(OPT_MATHML_EDITOR_ON_THE_FLY))
        updateMmlEditor(true);
}

void QEquantoMainWindow::discardSubWindow(QEquantoViewWindow *view)
{
    // A window whose file did not load goes without asking anything.
    if (QMdiSubWindow *sub = findSubWindowOf(view)) {
        mdiArea->removeSubWindow(sub);
        sub->deleteLater();
    }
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

void QEquantoMainWindow::afterNewChild()
{
    emit hasChildSignal(true);
    emit hasEditChildSignal(activeEditWindow() != nullptr);
    updateUI_OnClipboardChanged();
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

void QEquantoMainWindow::openFile(QString path)
{
    if (path.isEmpty())
        return;
    if (QMdiSubWindow *existing = findMdiChild(path)) {
        if (qobject_cast<QEquantoEditWindow *>(existing->widget())) {
            mdiArea->setActiveSubWindow(existing);
            return;
        }
    }
    QEquantoViewWindow *view = createSubWindow();
    if (view->loadFile(path)) {
        lastDir = QFileInfo(view->currentFile()).canonicalPath();
        statusBar()->showMessage(tr("File loaded"), 2000);
        view->showMaximized();
        refreshAllRecentFileMenus();
        afterNewChild();
        return;
    }
    discardSubWindow(view);
}

void QEquantoMainWindow::openFileForView(QString path)
{
    if (path.isEmpty())
        return;
    QEquantoViewWindow *view = reuseSubViewWindow();
    const bool reused = view != nullptr;
    if (!view)
        view = createSubViewWindow();
    if (!view->reloadFileSilent(path)) {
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

void QEquantoMainWindow::openRecentFile()
{
    auto *act = qobject_cast<QAction *>(sender());
    const QString path = act ? act->data().toString() : QString();
    if (path.isEmpty())
        return;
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
        QEquantoViewWindow::forgetRecentFile(path);
        discardSubWindow(view);
    }
    refreshAllRecentFileMenus();
}

void QEquantoMainWindow::updateRecentFileActions()
{
    const QStringList files = QEquantoViewWindow::recentFiles();
    const int n = std::min(int(files.size()), int(MaxRecentFiles));
    for (int j = 0; j < MaxRecentFiles; ++j) {
        QAction *act = recentFileActs.at(j);
        if (j < n) {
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
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<QEquantoMainWindow *>(w))
            main->updateRecentFileActions();
    }
}

void QEquantoMainWindow::save()
{
    QEquantoViewWindow *view = activeViewWindow();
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

QString QEquantoMainWindow::askExportFile(const QString &caption, const QString &filter)
{
    return LmDialogHelper::getSaveFileName(this, caption, QStringLiteral("./"), filter);
}

void QEquantoMainWindow::exportPdf()
{
    const QString name = askExportFile(tr("Save Document as PDF"), tr("PDF Files (*.pdf);;All Files (*.*)"));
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

void QEquantoMainWindow::zoomValue(int value)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        combo = m_zoomCombo;
    QEquantoViewWindow *view = activeViewWindow();
    if (!combo || !view || value < 0 || value >= combo->count())
        return;
    bool ok = false;
    const uint percent = combo->itemText(value).trimmed().toUInt(&ok, 10);
    if (!ok)
        return;
    const double scale = qBound(0.5, percent / 100.0, 10.0);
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
    if (!action || !activeEditWindow())
        return;
    action->showStatusText(this);
    QToolTip::showText(QCursor::pos(), action->toolTip());
}

void QEquantoMainWindow::insertButtonViaToolbar()
{
    auto *button = qobject_cast<QAbstractButton *>(sender());
    const QString id = button ? button->text() : QString();
    QEquantoEditWindow *edit = activeEditWindow();
    if (!id.isEmpty() && edit)
        edit->insertButton(id);
}

void QEquantoMainWindow::setStyleByCombo(int value)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        combo = m_styleCombo;
    QEquantoEditWindow *edit = activeEditWindow();
    if (!combo || !edit)
        return;
    const int s = combo->itemData(value, Qt::UserRole).toInt();
    if (unsigned(s + 1) > 13) {
        edit->setStyleOther();
        return;
    }
    edit->setStyle(s);
    edit->setFocus();
}

void QEquantoMainWindow::setStyleSelected(QAction *action)
{
    QEquantoEditWindow *edit = activeEditWindow();
    if (!action || !edit)
        return;
    const int s = action->data().toInt();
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
    separatorAct->setVisible(!windows.isEmpty());
    for (int i = 0; i < windows.size(); ++i) {
        QEquantoViewWindow *view = viewOf(windows.at(i));
        if (!view)
            continue;
        const QString text = i < 9 ? tr("&%1 %2").arg(i + 1).arg(view->currentFileName())
                                   : tr("%1 %2").arg(i + 1).arg(view->currentFileName());
        QAction *act = windowMenu->addAction(text);
        act->setCheckable(true);
        act->setChecked(windows.at(i) == mdiArea->activeSubWindow());
        connect(act, &QAction::triggered, windowMapper, QOverload<>::of(&QSignalMapper::map));
        windowMapper->setMapping(act, windows.at(i));
    }
}

// --- options, status and the application's commands -------------------------

void QEquantoMainWindow::updateStatusLabels()
{
    const QString pattern = tr("<p style=\"font-weight: %1; color: %2;\">&nbsp;%3 mode&nbsp;</p>");
    const QString black = QColor(Qt::black).name();
    if (modeLabel)
        modeLabel->setText(pattern.arg(QStringLiteral("normal"), black,
                                       optionBit(OPT_CONTENT_INPUT) ? tr("Content") : tr("Presentation")));
    if (nonVisualLabel)
        nonVisualLabel->setText(tr("<p style=\"font-weight: %1; color: %2;\">&nbsp;%3 non-visual content&nbsp;</p>")
                                    .arg(QStringLiteral("normal"), black,
                                         optionBit(OPT_SHOW_HIDDEN_MARKUP) ? tr("Show") : tr("Hide")));
    if (optionBit(OPT_NAVIGATION_INFO)) {
        QEquantoEditWindow *edit = activeEditWindow();
        statusBar()->showMessage(edit ? edit->caretInfoText() : QString());
    }
    statusBar()->update();
}

void QEquantoMainWindow::updatePresetButton(int preset)
{
    if (!presetButton)
        return;
    QString tip;
    QString image;
    switch (preset) {
    case 1:
        tip = tr("Current preset: Word Processor");
        image = QStringLiteral(":/images/preset-word.png");
        break;
    case 2:
        tip = tr("Current preset: Presentation MathML");
        image = QStringLiteral(":/images/preset-pmml.png");
        break;
    case 3:
        tip = tr("Current preset: Content MathML");
        image = QStringLiteral(":/images/preset-cmml2.png");
        break;
    case 4:
        tip = tr("Current preset: Content MathML with Presentation markup");
        image = QStringLiteral(":/images/preset-cmml-p.png");
        break;
    case 5:
        tip = tr("Current preset: Content MathML with ASCII-like typing");
        image = QStringLiteral(":/images/preset-cmml-acsii.png");
        break;
    default:
        tip = tr("Current options preset: User Defined");
        image = QStringLiteral(":/images/users.png");
        break;
    }
    presetButton->setToolTip(tip);
    presetButton->setIcon(QIcon(QPixmap(image).scaled(24, 24, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void QEquantoMainWindow::updateUI_OnWidgetUpdate()
{
    updateStatusLabels();
}

void QEquantoMainWindow::updateUI_OnOptionsChanged()
{
    updateStatusLabels();
    if (QEquantoViewWindow *view = activeViewWindow())
        if (QEquantoWidget *w = view->documentWidget())
            w->setDocumentChanged(true);
    updateMmlEditor(true);
}

void QEquantoMainWindow::applyPreset(int preset, void (*apply)())
{
    apply();
    currentPreset = preset;
    updatePresetButton(preset);
    updateStatusLabels();
    if (QEquantoViewWindow *view = activeViewWindow())
        if (QEquantoWidget *w = view->documentWidget())
            w->setDocumentChanged(true);
    updateMmlEditor(true);
}

void QEquantoMainWindow::presetWord()
{
    applyPreset(1, &applyPresetWord);
}

void QEquantoMainWindow::presetPmml()
{
    applyPreset(2, &applyPresetPmml);
}

void QEquantoMainWindow::presetCmml()
{
    applyPreset(3, &applyPresetCmml);
}

void QEquantoMainWindow::presetCmmlPmml()
{
    applyPreset(4, &applyPresetCmmlPmml);
}

void QEquantoMainWindow::presetCmmlA()
{
    applyPreset(5, &applyPresetCmmlA);
}

void QEquantoMainWindow::configDlg()
{
    const bool hiddenMarkup = optionBit(OPT_SHOW_HIDDEN_MARKUP);
    const int timesKind = globalsStorage().multiplicationSignKind();
    CEquantoConfigDlg dialog(configPage, this);
    if (LmDialogHelper::execDialog(&dialog) != QDialog::Accepted)
        return;
    configPage = dialog.currentPage();
    if (dialog.presetNumber() != 0) {
        currentPreset = dialog.presetNumber();
        updatePresetButton(currentPreset);
    }
    updateStatusLabels();
    if (QEquantoViewWindow *view = activeViewWindow())
        if (QEquantoWidget *w = view->documentWidget())
            w->setDocumentChanged(true);
    updateMmlEditor(true);

    if (optionBit(OPT_RELOAD_ON_RENDER_CHANGE)
        && (optionBit(OPT_SHOW_HIDDEN_MARKUP) != hiddenMarkup
            || globalsStorage().multiplicationSignKind() != timesKind)) {
        const int answer = eqMessageBox(nullptr, QMessageBox::Question, kTitle,
                                        tr("MathML rendering settings are changed. Do you want to reload current "
                                           "document with new rendering settings?"),
                                        QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            if (QEquantoViewWindow *view = activeViewWindow())
                view->refreshViaMathML();
    }

    const QString group = QStringLiteral("Settings");
    const QRectF indents = storedIndents();
    const bool marginsChanged = !fuzzyEqual(indents.top(), documentMargins.top())
        || !fuzzyEqual(indents.left(), documentMargins.left())
        || !fuzzyEqual(indents.bottom(), documentMargins.bottom())
        || !fuzzyEqual(indents.right(), documentMargins.right());
    const double spacing = readSettingDouble(group, QStringLiteral("line-spacing-r"), 1.0);
    const bool spacingChanged = spacing != documentLineSpacing;
    if (marginsChanged)
        documentMargins = indents;
    if (spacingChanged)
        documentLineSpacing = spacing;
    if (!marginsChanged && !spacingChanged)
        return;
    for (QMdiSubWindow *sub : mdiArea->subWindowList()) {
        QEquantoViewWindow *view = viewOf(sub);
        QEquantoWidget *w = view ? view->documentWidget() : nullptr;
        if (!w)
            continue;
        if (marginsChanged)
            w->setMargins(documentMargins);
        if (spacingChanged)
            w->setLineSpacing(documentLineSpacing);
    }
}

void QEquantoMainWindow::buildToolbarset()
{
    CBuildToolbarsetDlg dialog(this);
    if (LmDialogHelper::execDialog(&dialog) != QDialog::Accepted)
        return;
    // A build writes the library's set to its writable copy; that copy (or
    // the library's own set when there is none) is what is loaded again.
    CBuildToolbarsetDlg::reloadToolbarSet();
}

QString QEquantoMainWindow::recordedBuildNumber()
{
    return readSettingText(QStringLiteral("Settings"), QStringLiteral("up-build"),
                           QCoreApplication::applicationVersion());
}

void QEquantoMainWindow::automaticCheckUpdate()
{
    if (!optionBit(OPT_UPDATE_REQUESTS))
        return;
    const qint64 last = readSettingInt(QStringLiteral("Settings"), QStringLiteral("up-time"), 0);
    const qint64 period =
        qBound(1, readSettingInt(QStringLiteral("Settings"), QStringLiteral("up-period"), 10), 60);
    if ((now() - last) / 86400 >= period)
        checkUpdate();
}

void QEquantoMainWindow::checkUpdate()
{
    // No request leaves the application: the check is only recorded.
    writeSettingInt(QStringLiteral("Settings"), QStringLiteral("up-time"), now());
}

void QEquantoMainWindow::manualCheckUpdate()
{
    writeSettingInt(QStringLiteral("Settings"), QStringLiteral("up-time"), now());
    // There is no update service: say so, and that nothing was sent.
    eqMessageBox(this, QMessageBox::Information, kTitle,
                 tr("No update service is set, so no request was sent. Ask your administrator for new versions."),
                 QMessageBox::Ok);
}

void QEquantoMainWindow::updateOk()
{
    const QStringList recorded = recordedBuildNumber().split(QLatin1Char('.'));
    const QStringList offered =
        m_offeredVersion.isEmpty() ? QStringList() : m_offeredVersion.split(QLatin1Char('.'));
    for (int i = 0; i < recorded.size() && i < offered.size(); ++i) {
        const uint mine = recorded.at(i).toUInt();
        const uint theirs = offered.at(i).toUInt();
        if (mine > theirs)
            break;
        if (mine < theirs) {
            const QUrl download = webAddressSetting(QStringLiteral("download-page"));
            QString text = tr("Update to a new version of %1 is available.").arg(kTitle);
            if (!download.isEmpty())
                text += QStringLiteral("<br><a href=\"%1\">%1</a>").arg(download.toString().toHtmlEscaped());
            eqMessageBox(this, QMessageBox::Information, kTitle, text, QMessageBox::Ok);
            statusBar()->showMessage(tr("Updates are available..."), 2000);
            return;
        }
    }
    statusBar()->showMessage(tr("The update site says there are no updates."), 5000);
}

void QEquantoMainWindow::about()
{
    // The licence in the interface's language where one is shipped (the
    // catalogue names its file), else the English one.
    QFile licence(tr(":/dox/license.html"));
    if (!licence.open(QIODevice::ReadOnly)) {
        licence.setFileName(QStringLiteral(":/dox/license.html"));
        if (!licence.open(QIODevice::ReadOnly))
            return;
    }
    const QString licenceText = QString::fromUtf8(licence.readAll());
    QDialog dialog(this);
    dialog.setWindowTitle(tr("About %1").arg(kTitle));
    auto *layout = new QVBoxLayout(&dialog);
    auto *top = new QHBoxLayout;
    QFont font(QStringLiteral("Verdana"), 8);
    auto *info = new QLabel(&dialog);
    info->setFont(font);
    info->setStyleSheet(QStringLiteral("color: black;"));
    QString infoText = tr("<b>%1 Info:</b><br>Version %2<br>A formula editor by Tolvarine Laboratory<br>"
                          "mail: equanto@tolvarine.example")
                           .arg(kTitle, QStringLiteral("4.0.0.9094"));
    const QUrl home = webAddressSetting(QStringLiteral("home-page"));
    if (!home.isEmpty())
        infoText += QStringLiteral("<br>") + tr("web: %1").arg(home.toString().toHtmlEscaped());
    info->setText(infoText);
    auto *icon = new QLabel(&dialog);
    icon->setPixmap(windowIcon().pixmap(48, 48));
    top->addWidget(info, 1);
    top->addWidget(icon, 0, Qt::AlignRight | Qt::AlignTop);
    layout->addLayout(top);
    auto *text = new QTextBrowser(&dialog);
    text->setReadOnly(true);
    text->setHtml(licenceText);
    text->setFont(font);
    text->setMinimumWidth(400);
    text->setMaximumWidth(700);
    text->setStyleSheet(QStringLiteral("background: white; color: black;"));
    layout->addWidget(text, 1);
    auto *close = new QPushButton(tr("Close"), &dialog);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    LmDialogHelper::execDialog(&dialog);
}

void QEquantoMainWindow::homePageWeb()
{
    openWebAddress(QStringLiteral("home-page"));
}

void QEquantoMainWindow::donatePageWeb()
{
    openWebAddress(QStringLiteral("editor-page"));
}

bool QEquantoMainWindow::openWebAddress(const QString &key)
{
    const QUrl url = webAddressSetting(key);
    if (url.isEmpty()) {
        statusBar()->showMessage(tr("No web address is set for this link."), 5000);
        return false;
    }
    return LmDialogHelper::openUrl(url);
}

void QEquantoMainWindow::switchLayoutDirection()
{
    QApplication::setLayoutDirection(layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
}
