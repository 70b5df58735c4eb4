/*
 * Connects the board with its two settings dialogs. A bus event opens the settings dialog, filled
 * from the settings file, and each change the user makes comes back as a signal to a handler here.
 * The handlers store the value and, where it matters at once, pass it on to other processes, the
 * class window or the controller. Both dialogs delete themselves on close, so m_dialog is tested
 * before it is used again.
 */
#include "LmSettingImpl.h"

#include "LmSetIPWgt.h"
#include "LmSetting.h"

#include "LmBoardProcesses.h"
#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "LmQtROController.h"
#include "LmSettingKeys.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lmSettingLog, "lm.setting")

namespace {

// The language is appended to this prefix: "EN" gives ":/trans/LmSetting_EN".
const char* const kTranslations = ":/trans/LmSetting_";
const char* const kGroup = LmSettingKeys::AppConfig;
const char* const kAutoSave = LmSettingKeys::AutoSave;
const char* const kShowText = LmSettingKeys::ShowText;
const char* const kBigScreen = LmSettingKeys::BigScreen;

QString settingsFile()
{
    return LmSettingImpl::settingsFileIn(LmMainController::dataDir());
}

} // namespace

LmSettingImpl::LmSettingImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

LmSettingImpl::~LmSettingImpl()
{
    // Removes a dialog that is still open at shutdown; deleting a null pointer does nothing.
    delete m_dialog.data();
    delete m_address.data();
}

bool LmSettingImpl::initInterface()
{
    // Nothing to build: the dialog opens on request.
    LmMainController::getInstance()->getScenarioType();
    return true;
}

void LmSettingImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmSettingImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

void LmSettingImpl::handleEvent(const ctkEvent& event)
{
    // Topic and title must both match; every other event is ignored.
    if (event.getTopic() != QLatin1String(LmBus::Topic::Cloud)
        || event.getProperty(QLatin1String(LmBus::Key::Title)).toString() != QLatin1String(LmBus::Title::ShowSetting))
        return;
    // Widgets may be created only on the GUI thread, so the opening is handed over to it whichever
    // thread delivers the event.
    lmRunOnGuiThread(this, [this] { slotShowSettingWidget(); });
}

QString LmSettingImpl::settingsFileIn(const QString& dataFolder)
{
    // A relative folder would depend on the working directory, so it counts as no folder. Callers
    // must test for the empty result.
    if (dataFolder.isEmpty() || QDir::isRelativePath(dataFolder))
        return QString();
    // cleanPath drops a trailing slash: "/data/board/" gives "/data/board/config/setting.ini".
    return QDir::cleanPath(dataFolder) + QStringLiteral("/config/setting.ini");
}

QString LmSettingImpl::buildDate(const QString& programFile)
{
    // The date is the file's last modification time, in 24-hour form, not something recorded in
    // the program. A missing file gives an empty text.
    const QFileInfo file(programFile);
    if (programFile.isEmpty() || !file.exists())
        return QString();
    return file.lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
}

// The window the dialogs belong to and are centred on; null in any scenario but these two.
QWidget* LmSettingImpl::scenarioParent() const
{
    LmMainController* c = LmMainController::getInstance();
    switch (c->getScenarioType()) {
    case LmScenarioTab:
        return c->tabMainWidget();
    case LmScenarioClassing:
        return c->mainWidget();
    default:
        return nullptr;
    }
}

void LmSettingImpl::slotShowSettingWidget()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    // In other scenarios the request is dropped without a dialog.
    if (scenario != LmScenarioTab && scenario != LmScenarioClassing)
        return;
    auto* dialog = new LmSetting(scenarioParent());
    m_dialog = dialog;

    // These stand when there is no settings file and match the fallbacks used for keys missing
    // from it.
    int autoSave = 3;
    bool showText = true;
    bool bigScreen = false;
    const QString file = settingsFile();
    if (!file.isEmpty()) {
        QSettings s(file, QSettings::IniFormat);
        s.beginGroup(QLatin1String(kGroup));
        // Text that is not a number reads as 0, which matches none of the choices and marks none.
        autoSave = s.value(QLatin1String(kAutoSave), 3).toInt();
        showText = s.value(QLatin1String(kShowText), true).toBool();
        bigScreen = s.value(QLatin1String(kBigScreen), false).toBool();
        s.endGroup();
    } else {
        qCWarning(lmSettingLog) << "no settings file under the data folder" << LmMainController::dataDir();
    }
    dialog->setAutoSaveInterval(autoSave);
    dialog->setShowText(showText);
    dialog->setVersionText(c->getVersionInfo(), buildDate(QCoreApplication::applicationFilePath()));
    dialog->setBigScreen(bigScreen);
    dialog->setLanguage(LmBoardProcesses::language());

    // Connected only after the stored values are in place, so filling the dialog cannot be taken
    // for a change by the user.
    connect(dialog, &LmSetting::sgnlAutoSaveChanged, this, &LmSettingImpl::autoSaveChanged);
    connect(dialog, &LmSetting::sgnlTextVisibleChanged, this, &LmSettingImpl::textVisibleChanged);
    connect(dialog, &LmSetting::sgnlEnableBigScreen, this, &LmSettingImpl::bigScreenChanged);
    connect(dialog, &LmSetting::sgnlShowIPSetting, this, &LmSettingImpl::showAddressDialog);
    connect(dialog, &LmSetting::sgnlCheckUpdate, this, &LmSettingImpl::checkUpdate);
    connect(dialog, &LmSetting::sgnlLanguageChanged, this, &LmSettingImpl::languageChanged);
    dialog->showCenter();
}

void LmSettingImpl::autoSaveChanged(int minutes)
{
    LmMainController* c = LmMainController::getInstance();
    // Stored before sending, so the interval is kept even if the message fails.
    c->setSettings(QLatin1String(kGroup), QLatin1String(kAutoSave), minutes);
    LmQtROController::MsgContext message;
    message.receiver = kReceiverAll;
    // In class beside a running start window, the teaching board's window
    // names itself as the sender's window.
    if (c->getScenarioType() == LmScenarioClassing && c->mainWidget() && c->checkScenario(LmScenarioTab))
        message.receiver = int(c->mainWidget()->winId());
    message.sender = kSender;
    message.command = kAutoSaveCommand;
    // Ten minutes travel as {"interval": 10}.
    message.data = QJsonObject{{QStringLiteral("interval"), minutes}};
    // The controller's own channel is preferred; the shared instance serves when it has none.
    LmQtROController* channel = c->messageChannel() ? c->messageChannel() : LmQtROController::getInstance();
    if (!channel->sendMsg(message))
        qCWarning(lmSettingLog) << "auto-save interval not sent";
}

void LmSettingImpl::textVisibleChanged(bool on)
{
    LmMainController* c = LmMainController::getInstance();
    // Stored in every scenario, but applied at once only in class with a main window. Elsewhere
    // just the setting changes.
    c->setSettings(QLatin1String(kGroup), QLatin1String(kShowText), on);
    if (c->getScenarioType() == LmScenarioClassing && c->mainWidget()) {
        c->mainWidget()->getBoardTool()->setIsBoardShowText(on);
        c->mainWidget()->getNavigator()->setIsShowButtonText(on);
    }
}

void LmSettingImpl::bigScreenChanged(bool on)
{
    // Read by the program at its next start only.
    const QString file = settingsFile();
    if (file.isEmpty()) {
        qCWarning(lmSettingLog) << "large-screen mode not stored: no settings file";
        return;
    }
    // Written straight to the file that slotShowSettingWidget reads, not through the controller;
    // sync puts it on disk before the handler returns.
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(QLatin1String(kGroup));
    s.setValue(QLatin1String(kBigScreen), on);
    s.endGroup();
    s.sync();
}

void LmSettingImpl::showAddressDialog()
{
    QWidget* parent = scenarioParent();
    auto* address = new LmSetIPWgt(parent);
    m_address = address;
    QRect r = address->rect();
    if (parent)
        r.moveCenter(parent->geometry().center());
    address->move(r.topLeft());
    address->show();
    // Sets the same rectangle again now that the window is shown, so it holds even if showing
    // moved the window.
    address->setGeometry(r);
    // The click has only hidden the settings dialog; closing is what deletes it. The address
    // dialog is not its child and stays open.
    if (m_dialog)
        m_dialog->close();
}

void LmSettingImpl::checkUpdate()
{
    // The settings dialog, hidden by the click, is closed afterwards and so deleted.
    LmMainController::getInstance()->updateProgram();
    if (m_dialog)
        m_dialog->close();
}

void LmSettingImpl::languageChanged(const QString& code)
{
    // The controller swaps every catalogue the board has installed and each
    // plug-in's, so built windows retranslate, and keeps the language for
    // the board's next start and its other programs.
    const QString from = LmBoardProcesses::language();
    // The drop-down also reports a pick of the language already in use, which ends here without a
    // switch.
    if (code == from)
        return;
    // Needs the old code as well as the new one, which is why the current language was read first.
    LmMainController::getInstance()->switchLanguage(from, code);
    qCInfo(lmSettingLog) << "language switched from" << from << "to" << code;
}
