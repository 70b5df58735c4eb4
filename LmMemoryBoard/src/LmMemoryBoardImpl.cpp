#include "LmMemoryBoardImpl.h"

#include "LmMemoryBrushObject.h"
#include "LmMemoryMainWidget.h"
#include "LmMemoryNavigatorWidget.h"

#include "LmBoardTool.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolButtonKit.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPushButton>

namespace {
const char* const kTranslation = ":/trans/LmMemoryBoard_";
}

LmMemoryBoardImpl::LmMemoryBoardImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

// The window belongs to the classroom window, the button to its toolbar.
LmMemoryBoardImpl::~LmMemoryBoardImpl() = default;

bool LmMemoryBoardImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    LmMainWidget* main = c->mainWidget();
    if (!main || m_button)
        return true;
    if (LmGraphicsView* mainView = c->mainView())
        mainView->setDropEnable(true);
    const LmToolButtonSpec spec(QStringLiteral("memoryBoardButton"), [] { return tr("ToolButtonLmSmallBlackboard"); },
                                QStringLiteral(":/MemoryBoard/res/imgs/tool_icon"), ToolType);
    m_button =
        lmAddToolButton(LmToolPlace::popupPanel(main->getBoardTool()), spec, this, &LmMemoryBoardImpl::slotClicked);
    return true;
}

// The small blackboard (its window, surface and recorder) is built when a
// teacher first opens it, not with the classroom window.
LmMemoryMainWidget* LmMemoryBoardImpl::ensureWindow()
{
    LmMainWidget* main = LmMainController::getInstance()->mainWidget();
    if (m_window || !main)
        return m_window;
    m_window = new LmMemoryMainWidget(nullptr);
    m_window->setEmbedded(true);
    LmMemoryBrushObject::instance()->view()->setDragEnable(false);
    // The page button stays enabled: its thumbnail list is where a page is
    // removed, moved or all pages cleared, embedded as much as standalone.
    m_window->navigator()->setPageButtonEnabled(true);
    // A child that stays on top: the classroom window raises its toolbar and
    // page bar whenever its pages change, and then its floating panels above
    // them, so the small blackboard is never covered by the lesson's bars.
    m_window->setParent(main, Qt::Widget | Qt::WindowStaysOnTopHint);
    m_window->hide();
    m_window->raise();
    return m_window;
}

void LmMemoryBoardImpl::slotClicked()
{
    if (!ensureWindow())
        return;
    // Embedded, the full-screen board covers the classroom window it lives in.
    QWidget* host = m_window->parentWidget();
    if (host && !m_window->isWindowed() && m_window->size() != host->size()) {
        m_window->setFixedSize(host->size());
        m_window->move(0, 0);
    }
    m_window->show();
    m_window->raise();
    LmMemoryBrushObject* surface = LmMemoryBrushObject::instance();
    if (surface->view()->isVisible())
        return;
    surface->showView();
    if (m_window->isWindowed())
        m_window->boardLayout()->setContentsMargins(0, 50, 0, 0);
    LmMainController::getInstance()->uploadNormalLog(101108001, QJsonObject());
}

void LmMemoryBoardImpl::installTranslator(const QString& lang)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslation) + lang);
}

// Both translations are the compiled ones.
void LmMemoryBoardImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslation) + first,
                                                      QLatin1String(kTranslation) + second);
}

void LmMemoryBoardImpl::handleEvent(const ctkEvent&)
{
}
