#ifndef LMACTIVITIESIMPL_H
#define LMACTIVITIESIMPL_H

#include "LmPluginKit.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>

class ctkPluginContext;
class LmActivitiesCore;
class LmGraphicsView;
class LmCoreGraphicsScene;
class LmActivitySettingDialog;
class LmActivityPropertyWidget;
class LmPrepareToolButton;

// The classroom-activities plug-in: one activities core per page, a chosen
// template turned into a new activity page after the current one, the
// countdowns following the current page in class, and the usage log.
class LmActivitiesImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    explicit LmActivitiesImpl(ctkPluginContext* context = nullptr);
    ~LmActivitiesImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmActivitiesCore* core(LmCoreGraphicsScene* scene) const;
    LmActivitiesCore* currentCore() const;
    LmCoreGraphicsScene* currentScene() const;
    ctkPluginContext* context() const;
    // Sends one of the plug-in's usage codes with the activity of the main
    // view's page (type, id, name) and the action word.
    void logUse(int code, const QString& tags, const QJsonObject& extra = QJsonObject());

    // The settings dialog, made on first use (null before).
    LmActivitySettingDialog* settingDialog(bool create);
    LmPrepareToolButton* toolButton() const;
    // The toolbar button's action: the library in the settings dialog.
    void openLibrary();
    // The property page of activity pages (prepare scenario; null before).
    LmActivityPropertyWidget* propertyWidget() const;
    // The property page's edit request: the current activity in its editor.
    void editCurrentActivity();
    // The property page's sync request: the service and the sign-in are
    // checked before the name dialog and the upload.
    void requestUpload();
    // Saves the current activity under a new id with the name the teacher
    // confirms, zips it and uploads it to My activities.
    void showUpload(const QString& name);
    // Whether the teacher may sync: a sign-in token, or the login service's
    // check answering signed in.
    bool isSignedIn() const;

public slots:
    void addActivities(int type, const QString& id, const QByteArray& xmlData);

private:
    LmActivitiesCore* viewCore() const;
    void buildPropertyPage();
    void updatePropertyPage(LmActivitiesCore* core);
    // Shows the activity property page on an activity page with nothing
    // selected (the view shows pages for selected items only).
    // Scrolls view so that the items of its page are in the middle of it.
    static void centreActivity(LmGraphicsView* view);
    void showPagePanel(int shownPage);
    void hidePagePanel();

    QMap<LmCoreGraphicsScene*, LmActivitiesCore*> m_cores;
    QPointer<LmActivitiesCore> m_currentCore;
    QPointer<LmCoreGraphicsScene> m_currentScene;
    ctkPluginContext* m_context = nullptr;
    QPointer<LmActivitySettingDialog> m_dialog;
    QPointer<LmPrepareToolButton> m_toolButton;
    QPointer<LmActivityPropertyWidget> m_property;
};

#endif // LMACTIVITIESIMPL_H
