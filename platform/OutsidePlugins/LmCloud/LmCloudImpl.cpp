/*
 * Puts a settings entry into whichever board window is present and turns a click on it into a bus
 * request. initInterface() chooses the place by scenario: an action in the teaching board's menu,
 * or a menu button laid over the start window. Both cases end in the same m_settings action, so
 * the texts and the click are wired once for either. The created objects belong to the window's
 * widgets and are held here through QPointer, which becomes null when a window destroys them. In
 * the start window an event filter keeps the button at the right edge.
 */
#include "LmCloudImpl.h"

#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolButton>

Q_LOGGING_CATEGORY(lmCloudLog, "lm.cloud")

namespace {

const char* const kSettingsIcon = ":/LmCloud/menu_setting.svg";
const char* const kTranslations = ":/trans/LmCloud_";

} // namespace

LmCloudImpl::LmCloudImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

LmCloudImpl::~LmCloudImpl()
{
    // A plug-in stopped while the start window lives takes its button along.
    // Once the application object is gone (the framework's plug-ins are freed
    // at exit), widgets may no longer be touched: the window owns the button.
    if (QCoreApplication::instance())
        delete m_startMenu.data();
}

bool LmCloudImpl::initInterface()
{
    // A second call must not add a second entry. Since m_settings is a QPointer, the entry can be
    // built anew once its window has destroyed the old one.
    if (m_settings)
        return true;
    LmMainController* c = LmMainController::getInstance();
    if (c->getScenarioType() == LmScenarioClassing && c->mainWidget()) {
        // The main widget is the parent and so the owner; the text stays empty until retranslate()
        // below.
        auto* action = new QAction(QIcon(QLatin1String(kSettingsIcon)), QString(), c->mainWidget());
        action->setObjectName(QStringLiteral("menuSetting"));
        c->mainWidget()->getBoardTool()->addMenuAction(kMenuOrder, action);
        m_settings = action;
    } else if (c->getScenarioType() == LmScenarioTab && c->tabMainWidget()) {
        QWidget* window = c->tabMainWidget();
        auto* button = new QToolButton(window);
        button->setObjectName(QStringLiteral("tabMainMenu"));
        button->setIcon(QIcon(QLatin1String(kSettingsIcon)));
        button->setIconSize(QSize(22, 22));
        button->setFixedSize(36, 36);
        button->setAutoRaise(true);
        button->setPopupMode(QToolButton::InstantPopup);
        // The menu is a child of the button and the action a child of the menu, so deleting the
        // button in the destructor also frees both and nulls m_settings.
        auto* menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("tabMainMenuList"));
        auto* action = menu->addAction(QIcon(QLatin1String(kSettingsIcon)), QString());
        action->setObjectName(QStringLiteral("menuSetting"));
        button->setMenu(menu);
        m_startMenu = button;
        m_settings = action;
        // The button lies in no layout, so resizes of the window have to be watched to keep it in
        // place.
        window->installEventFilter(this);
        placeStartMenu();
        button->show();
    } else {
        // m_settings stays null here, so a later call looks at the scenario and the windows again.
        return true; // nothing of the cloud in this window
    }
    retranslate();
    // A language switched later, here or in another of the board's processes.
    connect(c, &LmMainController::sigLanguageSwitched, this, &LmCloudImpl::retranslate);
    connect(m_settings, &QAction::triggered, this, &LmCloudImpl::requestSettings);
    return true;
}

void LmCloudImpl::retranslate()
{
    // The two pointers are tested separately: on the teaching board there is an action but no
    // start menu button.
    if (m_settings)
        m_settings->setText(tr("设置"));
    if (m_startMenu)
        m_startMenu->setToolTip(tr("菜单"));
}

void LmCloudImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmCloudImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

bool LmCloudImpl::requestSettings()
{
    const bool posted = lmPostEvent(m_context, LmBus::Topic::Cloud, QLatin1String(LmBus::Title::ShowSetting),
                                    QVariant(), QLatin1String(LmBus::Author::Cloud));
    if (!posted)
        qCWarning(lmCloudLog) << "settings request not posted";
    return posted;
}

void LmCloudImpl::placeStartMenu()
{
    // Keeps a margin of 12 pixels at the top and right: in a window 1280 wide the 36 pixel button
    // goes to x = 1280 - 36 - 12 = 1232.
    if (QToolButton* b = m_startMenu.data()) {
        if (QWidget* window = b->parentWidget())
            b->move(window->width() - b->width() - 12, 12);
    }
}

bool LmCloudImpl::eventFilter(QObject* watched, QEvent* event)
{
    // m_startMenu is tested before parentWidget() is called on it, because the filter can still
    // run after the button is gone.
    if (event->type() == QEvent::Resize && m_startMenu && watched == m_startMenu->parentWidget())
        placeStartMenu();
    // The resize is only observed: the base class answers false, so the window still handles the
    // event itself.
    return QObject::eventFilter(watched, event);
}
