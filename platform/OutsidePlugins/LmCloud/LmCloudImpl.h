#ifndef LMCLOUDIMPL_H
#define LMCLOUDIMPL_H

#include "LmPluginKit.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QToolButton>

// Stand-in for the cloud plug-in: there is no cloud service here, so of the
// cloud plug-in only its "设置" entry is offered, in the teaching board's
// main menu and in the start window's main menu (a menu button at its top
// right). The entry asks for the settings dialog with the request
// "showSetting" on the cloud topic. Its texts follow the board's language.
class LmCloudImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    static constexpr int kMenuOrder = 90;

    explicit LmCloudImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmCloudImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    QAction* settingsAction() const { return m_settings.data(); }
    // The start window's menu button, null elsewhere.
    QToolButton* startMenuButton() const { return m_startMenu.data(); }
    // Posts the request; false when it could not be posted.
    bool requestSettings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeStartMenu();
    // The entry's and the menu button's texts in the language installed now.
    void retranslate();

    ctkPluginContext* m_context = nullptr;
    QPointer<QAction> m_settings;
    QPointer<QToolButton> m_startMenu;
};

#endif // LMCLOUDIMPL_H
