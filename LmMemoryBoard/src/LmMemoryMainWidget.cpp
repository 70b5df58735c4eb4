/*
 * Builds the board window around one shared drawing surface and connects that surface's view to
 * the navigator's page list and to the tool bar. A page request goes from the navigator to the
 * view, the view announces the scene it added or removed, and the handlers set up in initUI()
 * update the thumbnail list. The list's page change then comes back through switchToPage(). The
 * view's stylus number tells which tool is in use, and the pen and eraser handlers read it before
 * they act. The embedded and windowed flags decide colours, buttons and size.
 */
#include "LmMemoryMainWidget.h"
#include "LmPluginKit.h"

#include "LmMemoryBoardLog.h"
#include "LmMemoryBrushObject.h"
#include "LmMemoryNavigatorWidget.h"
#include "LmViewNavigator.h"
#include "LmMemoryWorkDir.h"
#include "LmMemorySetting/LmMemorySetting.h"
#include "LmShareSave/LmMExportLmba.h"
#include "LmShareSave/LmVideoRecord.h"
#include "LmShareSave/SaveWidget.h"
#include "LmShareSave/ShareWidget.h"
#include "MToast.h"
#include "common/UI/LmMemoryBoardTool.h"

#include "LmDialogHelper.h"
#include "LmErasePopup.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPageThumbnails.h"
#include "LmPenPopup.h"
#include "LmToolAction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
const char* const kImg = ":/MemoryBoard/res/imgs/";
// Stylus numbers as this window uses them: 0 is the pen, 2 the marker, 17 the brush and 18 the
// stamp, the four kinds of the pen panel. The eraser is 1 and Select is 3, so both give false.
bool isPenFamily(int stylus)
{
    return stylus == 0 || stylus == 2 || stylus == 17 || stylus == 18;
}
} // namespace

// The order matters: initUI() fetches the surface and builds the navigator, and initTools() uses
// both. The video record is reached through the surface, so it can be cleared only after initUI().
LmMemoryMainWidget::LmMemoryMainWidget(QWidget* parent) : QWidget(parent)
{
    // Working files of earlier boards go; links inside are removed, never followed.
    LmMemoryWorkDir::wipe();
    initUI();
    if (m_surface->videoRecord())
        m_surface->videoRecord()->clear();
    initTools();
    setAcceptDrops(true);
}

LmMemoryMainWidget::~LmMemoryMainWidget()
{
    // Null when the settings were not opened, which delete accepts.
    delete m_setting;
    // The view belongs to the surface, which outlives the window.
    if (m_surface && m_surface->view() && m_surface->view()->parentWidget()) {
        m_surface->view()->hide();
        // The layout made the view a child of m_back, so without this step it would be deleted
        // together with the window's children while the shared surface still points to it.
        m_surface->view()->setParent(nullptr);
    }
}

void LmMemoryMainWidget::usage(int code)
{
    LmMainController::getInstance()->uploadNormalLog(code, QJsonObject());
}

// The settings handler asks for the colour when the switch changes, so it follows the current
// mode. initUI(), addPage() and setEmbedded() write the same two values out, so a new colour has
// to be entered there as well.
QColor LmMemoryMainWidget::splitLineColor() const
{
    return QColor(m_embedded ? "#1C1C1C" : "#3E6475");
}

bool LmMemoryMainWidget::isSplitScreen() const
{
    // Read from the stored settings on each call instead of kept in a member, so a page added
    // later picks up a change made since.
    return LmMemorySettingBase::readSplitScreen();
}

void LmMemoryMainWidget::initUI()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("LmMemoryboard"));
    m_screen = QGuiApplication::primaryScreen();
    const QRect screen = m_screen ? m_screen->geometry() : QRect(0, 0, 1920, 1080);
    setFixedSize(screen.size());

    m_navigator = new LmMemoryNavigatorWidget(this);
    // Children of a hidden widget are not shown, so the bars move to the window before the
    // navigator is hidden below. The navigator still computes their places from its own size,
    // which therefore has to equal the window's.
    m_navigator->pagesBar()->setParent(this);
    m_navigator->changeBar()->setParent(this);
    // The navigator widget itself stays hidden: the thumbnail list, opened
    // by the page button, lives on the window like the two bars.
    m_navigator->thumbnails()->setParent(this);
    m_navigator->setGeometry(rect());
    m_navigator->updateLayout();
    m_navigator->hide();

    m_surface = LmMemoryBrushObject::instance();
    m_surface->setPen(m_penColor, 2);
    m_surface->setBackColor(QColor("#252525"));
    m_surface->showView();
    m_surface->setSplitScreenLine(isSplitScreen(), QColor("#3E6475"));

    // The window itself is translucent; this widget paints the ground behind the view, including
    // the 50 pixel strip restore() leaves above it. It does not handle the mouse, so a press on
    // that strip reaches mousePressEvent() and can start a drag.
    m_back = new QWidget(this);
    m_back->setObjectName(QStringLiteral("backWidget"));
    m_back->setAttribute(Qt::WA_StyledBackground);
    m_back->setStyleSheet(QStringLiteral("QWidget#backWidget{background-color:rgba(84, 84, 84, 255);border:0px;}"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(m_back);
    m_boardLayout = new QHBoxLayout(m_back);
    m_boardLayout->setContentsMargins(0, 0, 0, 0);
    m_boardLayout->setSpacing(0);
    m_boardLayout->addWidget(m_surface->view());

    const QRect avail = m_screen ? m_screen->availableGeometry() : screen;
    // A first value; restore() replaces it with the middle of hostArea() as long as the window has
    // not been dragged.
    m_restorePoint = QPoint(avail.width() / 2, avail.height() / 2);

    LmGraphicsView* view = m_surface->view();
    connect(m_navigator, &LmMemoryNavigatorWidget::showMin, this, &QWidget::showMinimized);
    connect(m_navigator, &LmMemoryNavigatorWidget::clickedSettingAction, this, &LmMemoryMainWidget::openSettingsFromMenu);
    connect(m_navigator, &LmMemoryNavigatorWidget::clickedQuitAction, this, &LmMemoryMainWidget::quit);
    connect(view, &LmGraphicsView::scenePixmapChanged, m_navigator, &LmMemoryNavigatorWidget::setThumbnail);
    // A page written on is drawn again once the board is quiet; its
    // thumbnail follows, also for a page the teacher has left since.
    connect(view->thumbnails(), &LmPageThumbnails::sigThumbnailChanged, this, [this, view](LmGraphicsScene* page) {
        // The page may have left the view, or have no place in the list yet, when its new picture
        // is ready, so the index is checked against both ends.
        const int index = view->indexOfScene(page);
        if (index >= 0 && index < m_navigator->thumbnails()->count())
            m_navigator->setThumbnail(index, view->getThumbPixmap(index));
    });
    connect(view, &LmGraphicsView::sigAddScene, this, [this, view](const int& index) {
        // The list needs the new place before it can take a picture for it. Selecting the page
        // comes last, because that leads on to switchToPage().
        m_navigator->addThumbnail();
        m_navigator->setThumbnail(index, view->getThumbPixmap(index));
        m_navigator->setCurrentPage(index);
    });
    connect(view, &LmGraphicsView::sigRemoveScene, this, [this, view](const int& index) {
        m_navigator->removeThumbnail(index);
        // The page shown now may stand elsewhere in the list; the page number
        // and the previous and next buttons follow it. Its page is the one
        // the view shows already, so nothing else changes.
        const int current = view->currentSceneIndex();
        if (current >= 0 && current < m_navigator->thumbnails()->count())
            m_navigator->setCurrentPage(current);
    });
    connect(m_navigator, &LmMemoryNavigatorWidget::updateThumb, view, &LmGraphicsView::updateCurrentIndexPixmap);
    connect(m_navigator, &LmMemoryNavigatorWidget::addPage, this, &LmMemoryMainWidget::addPage);
    connect(m_navigator, &LmMemoryNavigatorWidget::removeIndex, this, [view](int index) {
        // Removing the only page would leave the view with none, so a fresh page is added first
        // and the old one goes after it.
        if (view->sceneCount() <= 1)
            view->addScene(view->createScene(), -1, false);
        view->removeScene(index, true, false);
    });
    connect(m_navigator, &LmMemoryNavigatorWidget::checkChanged, this, &LmMemoryMainWidget::switchToPage);
    connect(m_navigator, &LmMemoryNavigatorWidget::moveIndex, this, [this, view](int from, int to) {
        // A refused move leaves the list alone. After a move from 1 to 4, pages 2, 3 and 4 have
        // each shifted down by one, so the pictures 1 to 4 are all set again.
        if (!view->moveScene(from, to, true))
            return;
        // Every page between the two places moved by one: their pictures follow.
        for (int i = qMin(from, to); i <= qMax(from, to); ++i)
            m_navigator->setThumbnail(i, view->getThumbPixmap(i));
        m_navigator->setCurrentPage(to);
    });
    connect(m_navigator, &LmMemoryNavigatorWidget::clearPages, this, [view] {
        view->clearScenes(true, false);
        view->updateIndexs();
    });
    connect(m_navigator, &LmMemoryNavigatorWidget::signalRestore, this, &LmMemoryMainWidget::restore);
    connect(m_navigator, &LmMemoryNavigatorWidget::signalFullScreen, this, &LmMemoryMainWidget::fullScreen);
    connect(m_navigator, &LmMemoryNavigatorWidget::signalPickUp, this, &LmMemoryMainWidget::collapse);
    // The pages that exist already are announced once.
    for (int i = 0; i < view->sceneCount(); ++i)
        emit view->sigAddScene(i);
    // Each announcement above selected its own page; this ends with the list on the page the view
    // reports as current.
    m_navigator->setCurrentPage(view->currentSceneIndex());

    m_embedded = false;
    // The navigator's constructor ends in embedded mode, so it has to be switched to match
    // m_embedded. More and Min then take the place of the two embedded buttons.
    m_navigator->setEmbedded(false);
}

// The text arrives untranslated: QT_TR_NOOP marks it at the call and lmTranslateText() gets the
// class name as context, so that string must stay equal to the class name. The button is created
// without a parent, which the caller has to settle.
LmToolAction* LmMemoryMainWidget::makeButton(const QString& name, const char* text, const QString& icon)
{
    auto* b = new LmToolAction;
    b->setObjectName(name);
    lmTranslateText(b, "LmMemoryMainWidget", text);
    b->setStypePre(QString(kImg) + icon, true);
    return b;
}

LmToolAction* LmMemoryMainWidget::toolButton(const QString& name) const
{
    // Looks through the window's children by object name, so the names given in initTools() must
    // stay unique and stable. An unknown name gives null.
    return findChild<LmToolAction*>(name);
}

void LmMemoryMainWidget::initTools()
{
    m_tool = new LmMemoryBoardTool(this);
    m_select = makeButton(QStringLiteral("selectButton"), QT_TR_NOOP("Select"), QStringLiteral("icon_select"));
    m_select->setCheckable(true);
    // The ends of the bar are rounded one by one: Select on the left, Save on the right until
    // setEmbedded() puts Setting behind it.
    m_select->setBorderRadius(0);
    m_select->setTopLeftRadius(12);
    m_select->setBottomLeftRadius(12);
    m_pen = makeButton(QStringLiteral("memoryPenButton"), QT_TR_NOOP("Pen"), QStringLiteral("icon_pen"));
    m_pen->setCheckable(true);
    m_pen->setChecked(true);
    m_erase = makeButton(QStringLiteral("memoryEraseButton"), QT_TR_NOOP("Erase"), QStringLiteral("icon_erase"));
    m_erase->setCheckable(true);
    m_share = makeButton(QStringLiteral("shareButton"), QT_TR_NOOP("Share"), QStringLiteral("icon_share"));
    m_save = makeButton(QStringLiteral("saveButton"), QT_TR_NOOP("Save"), QStringLiteral("icon_save"));
    m_save->setBorderRadius(0);
    m_save->setTopRightRadius(12);
    m_save->setBottomRightRadius(12);
    m_settingButton = makeButton(QStringLiteral("settingButton"), QT_TR_NOOP("Setting"), QStringLiteral("menu_setting"));
    m_settingButton->setBorderRadius(0);
    m_settingButton->setTopRightRadius(12);
    m_settingButton->setBottomRightRadius(12);
    // The button joins the tool bar only in setEmbedded(). Until then the window holds it, hidden,
    // so that it has an owner and toolButton() can find it.
    m_settingButton->setParent(this);
    m_settingButton->hide();

    // The three checkable tools are passed with true, the one-shot actions with false.
    m_tool->addBoardButton(m_select, true);
    m_tool->addBoardButton(m_pen, true);
    m_tool->addBoardButton(m_erase, true);
    m_tool->addBoardButton(m_share, false);
    m_tool->addBoardButton(m_save, false);
    // Needs the buttons in place, because the tool bar's width decides where it goes.
    updateLayout();
    m_tool->raise();
    // The bars and the list were created before m_back and would lie underneath it; raising them
    // keeps them visible and clickable above the board.
    m_navigator->pagesBar()->raise();
    m_navigator->changeBar()->raise();
    m_navigator->thumbnails()->raise();
    m_tool->placeAtBottom();

    connect(m_select, &QToolButton::clicked, this, [this] {
        // Select has no panel. As 3 is outside the pen family, the next click on Pen starts its
        // counter again.
        m_surface->view()->setStylus(3);
        usage(101108004);
    });
    m_shareDialog = new ShareWidget(this);
    m_shareDialog->hide();
    m_saveDialog = new SaveWidget(this);
    m_saveDialog->hide();
    connect(m_share, &QToolButton::clicked, this, &LmMemoryMainWidget::share);
    connect(m_save, &QToolButton::clicked, this, [this] {
        exportImage();
        usage(101108009);
    });
    connect(m_settingButton, &QToolButton::clicked, this, &LmMemoryMainWidget::openSettingsFromButton);
    // Runs last because the popups are attached to the pen and eraser buttons made above.
    initPopups();
}

void LmMemoryMainWidget::initPopups()
{
    // The pen is the starting tool, so its counter begins odd and the first click on Pen already
    // opens the panel. The eraser begins at 0 and its first click only selects it.
    m_penClicks = 1;
    m_eraseClicks = 0;
    m_penPopup = new LmPenPopup(this);
    // Names of their own: the board looks its pen and eraser up by name in
    // the main window, which holds this window too.
    m_penPopup->setObjectName(QStringLiteral("memoryPenPopup"));
    m_penPopup->setPenColor(QColor("#FFFFFF"));
    m_penPopup->setToolAction(m_pen);
    m_erasePopup = new LmErasePopup(this);
    m_erasePopup->setObjectName(QStringLiteral("memoryErasePopup"));
    m_erasePopup->setToolAction(m_erase);
    m_erasePopup->setEraseWidth(75);

    connect(m_pen, &LmToolAction::checkedPressed, this, &LmMemoryMainWidget::applyPenKind);
    connect(m_pen, &QToolButton::clicked, this, &LmMemoryMainWidget::penClick);
    // Each of these four handlers sets the stylus first and then that tool's values.
    // applyPenKind() holds the same four pairs, so a change in one place belongs in the other too.
    auto pen = [this] {
        m_surface->view()->setStylus(0);
        m_surface->setPen(m_penPopup->penColor(), m_penPopup->penWidth);
    };
    auto marker = [this] {
        m_surface->view()->setStylus(2);
        m_surface->setMarker(m_penPopup->hightColor(), m_penPopup->hightWidth);
    };
    auto stamp = [this] {
        m_surface->view()->setStylus(18);
        m_surface->setStamp(m_penPopup->stampFile(), m_penPopup->stampWidth);
    };
    auto brush = [this] {
        m_surface->view()->setStylus(17);
        m_surface->setBrush(m_penPopup->brushFile(), m_penPopup->brushWidth);
    };
    connect(m_penPopup, &LmPenPopup::penClicked, this, pen);
    connect(m_penPopup, &LmPenPopup::penColorChanged, this, pen);
    connect(m_penPopup, &LmPenPopup::penWidthChanged, this, pen);
    // Choosing a kind and changing its colour or width share one handler, so a new marker width
    // also makes the marker the current tool.
    connect(m_penPopup, &LmPenPopup::hightClicked, this, marker);
    connect(m_penPopup, &LmPenPopup::hightColorChanged, this, marker);
    connect(m_penPopup, &LmPenPopup::hightWidthChanged, this, marker);
    connect(m_penPopup, &LmPenPopup::stampClicked, this, stamp);
    connect(m_penPopup, &LmPenPopup::stampChanged, this, stamp);
    connect(m_penPopup, &LmPenPopup::stampWidthChanged, this, stamp);
    connect(m_penPopup, &LmPenPopup::brushClicked, this, brush);
    connect(m_penPopup, &LmPenPopup::brushChanged, this, brush);
    connect(m_penPopup, &LmPenPopup::brushWidthChanged, this, brush);
    // The panel closed without a click on Pen, so the count is moved on by hand. Opened at 1, it
    // stands at 2; this makes it 3, and the next click on Pen opens the panel again instead of
    // hiding it.
    connect(m_penPopup, &LmPenPopup::hideByClickedOtherArea, this, [this] { ++m_penClicks; });

    connect(m_erase, &LmToolAction::checkedPressed, this, [this] {
        m_surface->view()->setStylus(1);
        m_surface->setEraser(m_erasePopup->eraseWidth());
    });
    connect(m_erase, &QToolButton::clicked, this, &LmMemoryMainWidget::eraseClick);
    connect(m_erasePopup, &LmErasePopup::clearScene, this, &LmMemoryMainWidget::clearPage);
    connect(m_erasePopup, &LmErasePopup::eraseWidthChanged, this, [this](int width) { m_surface->setEraser(width); });
    // The same correction for the eraser: the panel opens at 2, this makes it 3, and the next
    // click counts 4 and opens it again.
    connect(m_erasePopup, &LmErasePopup::hideByClickedOtherArea, this, [this] { ++m_eraseClicks; });
}

void LmMemoryMainWidget::applyPenKind()
{
    // Kinds 1, 2 and 3 of the panel become stylus 2, 18 and 17. Any other value falls back to the
    // plain pen, stylus 0.
    switch (m_penPopup->currentPen()) {
    case 1:
        m_surface->view()->setStylus(2);
        m_surface->setMarker(m_penPopup->hightColor(), m_penPopup->hightWidth);
        break;
    case 2:
        m_surface->view()->setStylus(18);
        m_surface->setStamp(m_penPopup->stampFile(), m_penPopup->stampWidth);
        break;
    case 3:
        m_surface->view()->setStylus(17);
        m_surface->setBrush(m_penPopup->brushFile(), m_penPopup->brushWidth);
        break;
    default:
        m_surface->view()->setStylus(0);
        m_surface->setPen(m_penPopup->penColor(), m_penPopup->penWidth);
        break;
    }
}

// Sends the current tool's values to the surface again after a page was added or switched. Select
// has no values, so it is left as it is.
void LmMemoryMainWidget::applyTool()
{
    // Pages announced while the window is built come before the panels.
    if (!m_penPopup)
        return;
    const int stylus = m_surface->view()->getStylus();
    if (isPenFamily(stylus))
        applyPenKind();
    else if (stylus == 1)
        m_surface->setEraser(m_erasePopup->eraseWidth());
}

// The parity of the counter decides between opening and hiding. Coming from the eraser, the count
// is set to 0: this click hides the panel and leaves 1, the next one opens it and leaves 2, the
// third hides it. So the first click picks the pen and the second shows its options.
void LmMemoryMainWidget::penClick()
{
    if (!isPenFamily(m_surface->view()->getStylus()))
        m_penClicks = 0;
    if (m_penClicks % 2 == 1)
        m_penPopup->showPen(m_pen->mapToGlobal(QPoint(0, 0)));
    else
        m_penPopup->hide();
    ++m_penClicks;
    // Done on both paths, so a click that only hides the panel still puts the pen in use.
    applyPenKind();
    usage(101108005);
}

// Works like penClick() but counts before it tests, so odd hides and even opens. Coming from
// another tool, the count goes 0 to 1 and the panel stays closed; the second click makes 2 and
// opens it.
void LmMemoryMainWidget::eraseClick()
{
    if (m_surface->view()->getStylus() != 1)
        m_eraseClicks = 0;
    ++m_eraseClicks;
    if (m_eraseClicks % 2 == 1)
        m_erasePopup->hide();
    else
        m_erasePopup->showErase(m_erase->mapToGlobal(QPoint(0, 0)));
    m_surface->view()->setStylus(1);
    m_surface->setEraser(m_erasePopup->eraseWidth());
    usage(101133006);
}

// Clearing returns to the pen. The eraser's counter needs no care here: the stylus is no longer 1,
// so the next eraseClick() resets it.
void LmMemoryMainWidget::clearPage()
{
    m_erasePopup->hide();
    m_pen->setChecked(true);
    // setChecked() does not emit clicked(), so the pen has to be applied explicitly.
    applyPenKind();
    if (LmGraphicsScene* page = m_surface->view()->lmScene())
        page->clearItems(false);
}

void LmMemoryMainWidget::addPage()
{
    m_surface->addPage();
    // In embedded mode the split line is set again after the page was added, in the darker colour
    // of that mode.
    if (m_embedded)
        m_surface->setSplitScreenLine(isSplitScreen(), QColor("#1C1C1C"));
    applyTool();
    m_navigator->refreshCurrentPage();
}

// Reached from the navigator's checkChanged signal. An index outside the list, such as -1 from an
// empty one, changes no page. The view gets the new active scene before the surface is told about
// it, and the tool is applied last, on the page now shown.
void LmMemoryMainWidget::switchToPage(int index)
{
    LmGraphicsView* view = m_surface->view();
    const QList<LmGraphicsScene*> pages = view->sceneList();
    if (index >= 0 && index < pages.size()) {
        view->setActiveScene(pages.at(index), true);
        m_surface->switchToPage(pages.at(index));
    }
    applyTool();
}

// A child window is moved in its parent's coordinates and a top-level one in screen coordinates;
// the returned area is in the system that move() expects. With neither parent nor screen, 1920 by
// 1080 is assumed.
QRect LmMemoryMainWidget::hostArea() const
{
    if (parentWidget())
        return parentWidget()->rect();
    return m_screen ? m_screen->geometry() : QRect(0, 0, 1920, 1080);
}

// Half the host area plus a 50 pixel strip at the top for dragging: a 1920 by 1080 area gives a
// window of 960 by 590. The top margin keeps the view below that strip.
void LmMemoryMainWidget::restore()
{
    m_boardLayout->setContentsMargins(0, 50, 0, 0);
    m_windowed = true;
    const QRect g = hostArea();
    setFixedSize(g.width() / 2, g.height() / 2 + 50);
    updateLayout();
    // Until the teacher drags it, the window opens from the middle of the
    // area it lives in.
    if (!m_restoreMoved)
        m_restorePoint = QPoint(g.width() / 2, g.height() / 2);
    // In a 1920 by 1080 area the undragged window has its top left corner at 960, 455.
    move(m_restorePoint.x(), m_restorePoint.y() - 85);
    usage(101108002);
}

void LmMemoryMainWidget::fullScreen()
{
    // m_windowed is cleared so that processShow() no longer leaves room for the strip.
    m_windowed = false;
    m_boardLayout->setContentsMargins(0, 0, 0, 0);
    const QRect g = hostArea();
    setFixedSize(g.size());
    move(g.topLeft());
    updateLayout();
}

// The view is hidden through the surface as well as with the window; processShow() undoes both.
void LmMemoryMainWidget::collapse()
{
    hide();
    m_surface->hideView();
    usage(101108003);
}

void LmMemoryMainWidget::processShow(const QString&)
{
    show();
    LmGraphicsView* view = m_surface->view();
    // Showing a window does not bring back a child that was hidden explicitly, so the view's own
    // state is checked. In the half-screen window it is placed below the 50 pixel strip.
    if (!view->isVisible()) {
        m_surface->showView();
        if (m_windowed)
            m_surface->setViewGeometry(0, 50, view->width(), view->height() - 50);
    }
}

// Places the bars for the current size. The navigator goes first, because its layout settles the
// widths of the two bars that are measured below.
void LmMemoryMainWidget::updateLayout()
{
    m_navigator->setGeometry(rect());
    m_navigator->updateLayout();
    if (m_tool) {
        // The tool bar sits between the window buttons and the page bar; a
        // window too narrow for the three side by side (a half-screen window
        // on a small screen) puts it on a row of its own above them.
        const QWidget* left = m_navigator->changeBar();
        const QWidget* right = m_navigator->pagesBar();
        const int gap = 22;
        // Four gaps of 22 add 88 pixels. With bars of 124 and 300 and a tool bar of 400, the row
        // needs 912: a window 960 wide keeps one row, one 683 wide puts the tools above.
        const int row = left->width() + m_tool->width() + right->width() + 4 * gap;
        if (width() >= row) {
            m_tool->move((width() - m_tool->width()) / 2 - 20, height() - m_tool->height() - 6);
        } else {
            const int below = qMax(left->height(), right->height()) + 6;
            m_tool->move(qMax(0, (width() - m_tool->width()) / 2), height() - below - m_tool->height() - 6);
        }
    }
    // Takes the smaller of width / 1920 and height / 1080, compared by cross multiplication to
    // stay in integers. For 960 by 590 that is 1036800 against 1132800, so the width decides and
    // the scale is 0.5.
    const double scale = width() * 1080 > height() * 1920 ? height() / 1080.0 : width() / 1920.0;
    if (scale < 1.0) {
        m_navigator->updateLayout();
        m_navigator->setThumbnailScale(scale);
        m_lastScale = scale;
    }
}

void LmMemoryMainWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tool bar is made after the navigator, so this test also keeps updateLayout() from
    // running before the navigator exists.
    if (m_tool)
        updateLayout();
}

// Needs the finished tool bar, and belongs before the settings are first opened, because
// makeSetting() hands the mode to the dialog when it builds it.
void LmMemoryMainWidget::setEmbedded(bool on)
{
    m_embedded = on;
    m_navigator->setEmbedded(on);
    if (!on)
        return;
    m_surface->setSplitScreenLine(isSplitScreen(), QColor("#1C1C1C"));
    m_settingButton->show();
    m_tool->addBoardButton(m_settingButton, false);
    // Setting is now the right end of the bar and has the rounded corners, so Save becomes an
    // inner button with square ones.
    m_save->setTopRightRadius(0);
    m_save->setBottomRightRadius(0);
    updateLayout();
}

// The dialog is built once and kept, so fromButton counts on the first call. setEmbedded(true)
// shows the Setting button and hides the navigator's More button, which gives each mode its own
// way in.
LmMemorySetting* LmMemoryMainWidget::makeSetting(bool fromButton)
{
    if (m_setting)
        return m_setting;
    m_setting = new LmMemorySetting(this, m_embedded);
    if (fromButton)
        m_setting->hideStartAndVersionRows();
    connect(m_setting, &LmMemorySetting::SigSetScreenDisplay, this, [this, fromButton](bool on) {
        // The colour is looked up when the switch changes, not when the dialog is built.
        m_surface->setSplitScreenLine(on, splitLineColor());
        if (!fromButton)
            usage(on ? 101108010 : 101108011);
    });
    connect(m_setting, &LmMemorySetting::SigSetBackgroundColor, this,
            [this](const QColor& color, const QString&) { m_surface->setBackColor(color); });
    if (fromButton)
        usage(101108008);
    return m_setting;
}

void LmMemoryMainWidget::openSettingsFromButton()
{
    LmDialogHelper::execDialog(makeSetting(true));
}

void LmMemoryMainWidget::openSettingsFromMenu()
{
    LmDialogHelper::execDialog(makeSetting(false));
}

void LmMemoryMainWidget::share()
{
    usage(101108007);
    m_shareDialog->show();
    m_shareDialog->raise();
    m_shareDialog->startShare();
}

void LmMemoryMainWidget::quit()
{
    // An empty board closes without a question.
    if (m_surface->exporter()->hasContent()) {
        // Save and close, close, or stay (the dialog's close button).
        m_saveDialog->setShowType(SaveWidget::SW_CloseSave);
        if (LmDialogHelper::execDialog(m_saveDialog) != QDialog::Accepted)
            return;
    }
    QCoreApplication::quit();
}

void LmMemoryMainWidget::exportImage()
{
    const QString chosen = LmDialogHelper::getExistingDirectory(
        nullptr, tr("Save Images"), QString());
    // An empty path means the choice was cancelled; nothing is written and no toast appears.
    if (chosen.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(
        chosen + QLatin1Char('/') + tr("SmallBlackboard")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmm")));
    // The folder name ends in the time down to the minute, so a second export within the same
    // minute gets the same name. A folder that exists already counts as made.
    const bool made = QDir(folder).exists() || QDir().mkpath(folder);
    if (!m_toast)
        m_toast = new MToast(this);
    // Without a folder the export is skipped and the toast reports the failure.
    const bool ok = made && LmMExportImage::exportPageImages(m_surface->view(), folder, tr("The"), QStringLiteral("png"));
    m_toast->showToast(ok ? tr("Save Successfully") : tr("Save Failed"), 3, this);
}

void LmMemoryMainWidget::mousePressEvent(QMouseEvent* event)
{
    // A window as wide as its host area is at full screen and stays put; only a narrower one can
    // be dragged.
    if (event->button() == Qt::LeftButton && width() != hostArea().width()) {
        m_dragging = true;
        // For an embedded window the press is in screen coordinates and the frame in the parent's,
        // so the offset also contains the parent's position. mouseMoveEvent() subtracts it again:
        // pressed at 320, 160 with the window at 200, 100, the offset is 120, 60, and a move to
        // 330, 165 gives 210, 105.
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void LmMemoryMainWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        // Remembered so that a later restore() starts from the dragged place instead of the
        // middle.
        m_restorePoint = event->globalPos() - m_dragOffset;
        m_restoreMoved = true;
        move(m_restorePoint);
    }
    QWidget::mouseMoveEvent(event);
}

void LmMemoryMainWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of any button ends the drag.
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
