/*
 * Creates the timer panel and its toolbar button once the main widget exists, and shows the panel
 * centred when the button is used. Until initInterface has succeeded, slotShowTimer does nothing.
 * Both widgets are held through QPointers, so they read as null once Qt has deleted them.
 * Translation calls pass through to the main controller under this plug-in's file prefix.
 */
#include "LmTimerImpl.h"

#include "LmTimer.h"
#include "LmTimerLog.h"

#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolButtonKit.h"
#include "LmToolTypes.h"

#include <QGuiApplication>
#include <QScreen>

Q_LOGGING_CATEGORY(lmTimerLog, "lm.timer")

namespace {

const char* const kTranslationPrefix = ":/trans/LmTimer_";
constexpr int kTimerToolType = LmToolType::Timer;

QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

LmTimerImpl::LmTimerImpl(QObject* parent) : QObject(parent), m_screenSize(primaryScreenSize)
{
}

// The panel belongs to the main widget, the button to the toolbar.
LmTimerImpl::~LmTimerImpl() = default;

bool LmTimerImpl::initInterface()
{
    LmMainWidget* main = LmMainController::getInstance()->mainWidget();
    if (!main) {
        qCDebug(lmTimerLog) << "no teaching window yet: the timer waits";
        // Nothing has been created at this point, so a later call can still do the whole set-up.
        return false;
    }
    // A repeated call must not add a second panel and button.
    if (m_timer)
        return true;

    m_timer = new LmTimer(main);
    m_button = lmAddToolButton(LmToolPlace::popupPanel(main->getBoardTool()),
                               LmToolButtonSpec(QStringLiteral("timerButton"), [] { return tr("ToolButtonLmTimer"); },
                                                QStringLiteral(":/LmTimer/res/imgs/icon_tool_timer"), kTimerToolType),
                               this, &LmTimerImpl::slotShowTimer);
    return true;
}

void LmTimerImpl::installTranslator(const QString& language)
{
    // With language "en" the controller gets ":/trans/LmTimer_en".
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslationPrefix) + language);
}

void LmTimerImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslationPrefix) + first,
                                                      QLatin1String(kTranslationPrefix) + second);
}

void LmTimerImpl::setScreenSize(ScreenSize screenSize)
{
    // An empty std::function would throw when slotShowTimer calls it, so it is replaced by the
    // default.
    m_screenSize = screenSize ? std::move(screenSize) : ScreenSize(primaryScreenSize);
}

LmTimer* LmTimerImpl::timerPanel() const
{
    return m_timer.data();
}

LmToolAction* LmTimerImpl::timerButton() const
{
    return m_button.data();
}

void LmTimerImpl::slotShowTimer()
{
    if (!m_timer)
        return;
    m_timer->show();
    // Asked at each click, so a changed resolution is picked up.
    const QSize screen = m_screenSize();
    // With no screen the size is QSize(), which counts as empty: the panel stays shown where it
    // is.
    if (screen.isEmpty())
        return;
    // A 600x400 panel on a 1920x1080 screen goes to x = 960 - 300 = 660, y = 540 - 200 = 340.
    m_timer->setGeometry(screen.width() / 2 - m_timer->width() / 2, screen.height() / 2 - m_timer->height() / 2,
                         m_timer->width(), m_timer->height());
    m_timer->raise();
}
