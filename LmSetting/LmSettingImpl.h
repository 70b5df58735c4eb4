#ifndef LMSETTINGIMPL_H
#define LMSETTINGIMPL_H

#include "LmPluginKit.h"
#include "LmSetIPWgt.h"
#include "LmSetting.h"

#include <QObject>
#include <QPointer>

// The settings plug-in: on the cloud plug-in's request ("showSetting") it
// opens the settings dialog over the start window or the teaching board,
// filled from the settings file, and applies each change at once: the
// auto-save interval (stored and sent to the other board processes), text
// under the toolbar icons (stored; shown at once in class), the AI box's
// address, the large-screen mode (only the file, for the next start), the
// update and the language (the board's windows change at once; stored for
// the next start).
class LmSettingImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    // The auto-save message to the other board processes.
    static constexpr int kReceiverAll = -10;
    static constexpr int kSender = -9;
    static constexpr int kAutoSaveCommand = 24;

    static QStringList pluginEventTopics() { return {LmBus::Topic::Cloud}; }

    explicit LmSettingImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmSettingImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void handleEvent(const ctkEvent& event) override;

    // The settings file under a data folder: empty for an empty or relative
    // folder, which is never searched.
    static QString settingsFileIn(const QString& dataFolder);
    // The date shown beside the version: the program file's modification
    // time, empty when there is no such file.
    static QString buildDate(const QString& programFile);

    LmSetting* dialog() const { return m_dialog.data(); }
    LmSetIPWgt* addressDialog() const { return m_address.data(); }

public slots:
    void slotShowSettingWidget();

private:
    QWidget* scenarioParent() const;
    void autoSaveChanged(int minutes);
    void textVisibleChanged(bool on);
    void bigScreenChanged(bool on);
    void showAddressDialog();
    void checkUpdate();
    void languageChanged(const QString& code);

    ctkPluginContext* m_context = nullptr;
    QPointer<LmSetting> m_dialog;
    QPointer<LmSetIPWgt> m_address;
};

#endif // LMSETTINGIMPL_H
