/*
 * Connects the toolbar button to the magnifier window. initInterface attaches the shared window to
 * the main widget and adds the button. A click starts a short timer, and its timeout grabs the
 * screen, hands the picture to the window, shows it and resets it to its starting state. A failed
 * grab ends in a log line and a toast, with the magnifier left unopened.
 */
#include "LmMagnifyingGlassImpl.h"

#include "LmMagnifyingGlassWidget.h"

#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolButtonKit.h"
#include "LmToolTypes.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScreen>

Q_LOGGING_CATEGORY(lmMagnifierLog, "lm.magnifier")

namespace {

const char* const kTranslationPrefix = ":/trans/LmMagnifyingGlass_";
constexpr int kMagnifierToolType = LmToolType::Magnifier;

} // namespace

LmMagnifyingGlassImpl::LmMagnifyingGlassImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context), m_grabber(grabPrimaryScreen)
{
    // The timer would repeat, so slotGrab stops it first.
    m_delay.setSingleShot(false);
    connect(&m_delay, &QTimer::timeout, this, &LmMagnifyingGlassImpl::slotGrab);
}

LmMagnifyingGlassImpl::Grab LmMagnifyingGlassImpl::grabPrimaryScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // The empty Grab is turned down by setScreenPixmap, which leads to the toast.
    if (!screen)
        return {};
    const QRect g = screen->geometry();
    // The size is in logical pixels, while the pixmap may hold more device pixels; the window
    // derives its ratios from the two.
    return {screen->grabWindow(0, 0, 0, g.width(), g.height()), g.size()};
}

// The window belongs to the main widget, the button to the toolbar.
LmMagnifyingGlassImpl::~LmMagnifyingGlassImpl() = default;

bool LmMagnifyingGlassImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    LmMainWidget* main = c->mainWidget();
    if (c->getScenarioType() != LmScenarioClassing || !main)
        return false;
    // A second call must not add a second button.
    if (m_magnifier)
        return true;
    m_magnifier = LmMagnifyingGlassWidget::instance();
    // The main widget now owns the window. If it deletes it, the QPointer turns null, which
    // slotGrab checks.
    m_magnifier->setParent(main);
    // A floating panel of the board window: it stays above the toolbar.
    m_magnifier->setWindowFlag(Qt::WindowStaysOnTopHint);
    m_magnifier->hide();
    m_button = lmAddToolButton(
        LmToolPlace::popupPanel(main->getBoardTool()),
        LmToolButtonSpec(QStringLiteral("magnifierButton"), [] { return tr("ToolButtonLmMagnifyingGlass"); },
                         QStringLiteral(":/LmMagnifyingGlass/res/img/magnifying_tool_icon"), kMagnifierToolType),
        this, &LmMagnifyingGlassImpl::slotClicked);
    return true;
}

void LmMagnifyingGlassImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslationPrefix) + language);
}

void LmMagnifyingGlassImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslationPrefix) + first,
                                                      QLatin1String(kTranslationPrefix) + second);
}

void LmMagnifyingGlassImpl::setGrabber(Grabber grabber)
{
    // An empty function falls back to the real grab, since calling an empty std::function throws.
    m_grabber = grabber ? std::move(grabber) : Grabber(grabPrimaryScreen);
}

LmMagnifyingGlassWidget* LmMagnifyingGlassImpl::magnifier() const
{
    return m_magnifier.data();
}

LmToolAction* LmMagnifyingGlassImpl::magnifierButton() const
{
    return m_button.data();
}

void LmMagnifyingGlassImpl::slotClicked()
{
    LmMainController* c = LmMainController::getInstance();
    // Hidden before the delay starts, so the pop-up has time to leave the screen and stays out of
    // the picture.
    if (LmMainWidget* main = c->mainWidget())
        main->getBoardTool()->hideSubjectPopup();
    // A second click during the wait restarts the delay, so the two clicks lead to one grab.
    m_delay.start(kGrabDelayMs);
    c->uploadNormalLog(kClickLogCode, QJsonObject());
}

void LmMagnifyingGlassImpl::slotGrab()
{
    m_delay.stop();
    if (!m_magnifier)
        return;
    const Grab grab = m_grabber();
    // Must come first: it builds the panels and connects the signals, including signalInitReset
    // emitted below.
    m_magnifier->initMagnifier();
    if (!m_magnifier->setScreenPixmap(grab.picture, grab.screen.width(), grab.screen.height())) {
        qCWarning(lmMagnifierLog) << "no picture of the screen:" << grab.picture.size() << grab.screen;
        LmMainController::getInstance()->showToast(tr("MagnifyingNoScreenPicture"));
        return;
    }
    const int w = grab.screen.width(), h = grab.screen.height();
    m_magnifier->setVisible(true);
    // Both offsets come to 0, so the window covers the screen's size from the origin.
    m_magnifier->setGeometry(w / 2 - w / 2, h / 2 - h / 2, w, h);
    // Keyboard focus lets Escape reach the window's keyPressEvent.
    m_magnifier->setFocus();
    // Emitted last because centring the lens needs the screen size stored by setScreenPixmap.
    emit m_magnifier->signalInitReset();
}
