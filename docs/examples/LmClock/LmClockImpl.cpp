#include "LmClockImpl.h"

#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolButtonKit.h"
#include "LmToolTypes.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lmClockLog, "lm.clock")

namespace {
const char* const kTranslationPrefix = ":/trans/LmClock_";
} // namespace

LmClockImpl::LmClockImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context), m_clock(&QTime::currentTime)
{
}

// The button belongs to the toolbar's panel once it is put in place.
LmClockImpl::~LmClockImpl() = default;

bool LmClockImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    LmMainWidget* main = c->getScenarioType() == LmScenarioClassing ? c->mainWidget() : nullptr;
    if (!main)
        return false; // nothing to offer outside the teaching board
    if (m_button)
        return true;
    // The text as a function: the button asks it again after a language switch.
    m_button = lmAddToolButton(LmToolPlace::popupPanel(main->getBoardTool()),
                               LmToolButtonSpec(QStringLiteral("clockButton"), [] { return tr("Clock"); },
                                                QStringLiteral(":/LmClock/res/icon_clock"), LmToolType::Clock),
                               this, &LmClockImpl::slotPutTime);
    return true;
}

void LmClockImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslationPrefix) + language);
}

void LmClockImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslationPrefix) + first,
                                                      QLatin1String(kTranslationPrefix) + second);
}

LmToolAction* LmClockImpl::button() const
{
    return m_button;
}

void LmClockImpl::setClock(std::function<QTime()> clock)
{
    m_clock = clock ? std::move(clock) : std::function<QTime()>(&QTime::currentTime);
}

void LmClockImpl::slotPutTime()
{
    // Another plug-in's item goes on the page through the controller's paste
    // request: the text plug-in makes a text item of it on the current page.
    const QString time = m_clock().toString(QStringLiteral("HH:mm"));
    if (!LmMainController::getInstance()->postControllerEvent(LmBus::Title::PasteText, time))
        qCWarning(lmClockLog) << "the time cannot be put on the page";
}
