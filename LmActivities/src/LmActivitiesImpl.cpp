#include "LmActivitiesImpl.h"

#include "LmActivitiesBaseObject.h"
#include "LmActivitiesCore.h"
#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmActivityKinds.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmActivitySettingDialog.h"
#include "LmPrepareMainUI.h"
#include "LmPrepareToolButton.h"
#include "LmScenario.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
constexpr char kTranslations[] = ":/trans/LmActivities_";
constexpr int kCodeAddActivity = 120020;
constexpr int kCodeOpenActivity = 120001;
} // namespace

LmActivitiesImpl::LmActivitiesImpl(ctkPluginContext* context) : m_context(context)
{
    LmActivitiesHelper::instance()->setContext(context);
    LmActivityKinds::registerAll();
}

LmActivitiesImpl::~LmActivitiesImpl()
{
    // At the program's end the plug-in may be unloaded after the store has
    // gone (it waited for its copy then).
    if (LmActivitiesHelper* store = LmActivitiesHelper::existing())
        store->waitDefaultCopy();
    qDeleteAll(m_cores);
    m_cores.clear();
}

void LmActivitiesImpl::addScene(LmCoreGraphicsScene* scene)
{
    auto* core = new LmActivitiesCore(this);
    core->currentSceneChanged(scene);
    core->setPlay(LmMainController::getInstance()->getScenarioType() == LmScenarioClassing);
    // A page has one core: a second one for the same page replaces the first.
    if (LmActivitiesCore* earlier = m_cores.take(scene)) {
        if (earlier == m_currentCore)
            m_currentCore = nullptr;
        delete earlier;
    }
    m_cores.insert(scene, core);
}

void LmActivitiesImpl::removeScene(LmCoreGraphicsScene* scene)
{
    LmActivitiesCore* core = m_cores.take(scene);
    if (!core)
        return;
    delete core;
}

void LmActivitiesImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
    if (LmActivitiesCore* core = m_cores.value(scene, nullptr))
        m_currentCore = core;
    LmMainController* c = LmMainController::getInstance();
    const bool classing = c->getScenarioType() == LmScenarioClassing;
    if (classing) {
        const QList<LmActivitiesCore*> cores = m_cores.values();
        for (LmActivitiesCore* core : cores)
            core->updateCountdown(scene);
    }
    auto* page = qobject_cast<LmGraphicsScene*>(scene);
    if (page && page->isActivitie() && classing && c->mainView() && page == c->mainView()->lmScene())
        c->setSelected();
}

bool LmActivitiesImpl::initInterface()
{
    if (LmMainController::getInstance()->getScenarioType() == LmScenarioPrepare) {
        // The shipped templates become the teacher's own copy on first use;
        // the copy is waited for before the program ends.
        LmActivitiesHelper::instance()->startDefaultCopy();
        if (QCoreApplication::instance())
            connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                    [] { LmActivitiesHelper::instance()->waitDefaultCopy(); }, Qt::UniqueConnection);
        if (LmPrepareMainUI* main = LmMainController::getInstance()->prepareMainWidget()) {
            auto* button = new LmPrepareToolButton;
            button->setObjectName(QStringLiteral("activitiesButton"));
            button->setFixedSize(128, 32);
            button->setIcon(QStringLiteral(":/resources/imgs/btn_activitie.svg"), QSize(19, 17));
            button->setToolText(tr("Activities"));
            main->addToolbarButton(false, 24, button);
            m_toolButton = button;
            connect(button, &QPushButton::clicked, this, &LmActivitiesImpl::openLibrary);
        }
    }
    return true;
}

LmActivitySettingDialog* LmActivitiesImpl::settingDialog(bool create)
{
    if (!m_dialog && create) {
        m_dialog = new LmActivitySettingDialog(m_context, LmMainController::getInstance()->prepareMainWidget());
        connect(m_dialog, &LmActivitySettingDialog::sigAddActivity, this, &LmActivitiesImpl::addActivities,
                Qt::QueuedConnection);
        connect(m_dialog, &LmActivitySettingDialog::sigChangeActivity, this,
                [this](const QByteArray& data) {
                    LmGraphicsView* view = LmMainController::getInstance()->mainView();
                    if (LmActivitiesCore* core = view ? m_cores.value(view->lmScene(), nullptr) : nullptr)
                        core->changeActivity(data);
                },
                Qt::QueuedConnection);
    }
    return m_dialog;
}

LmPrepareToolButton* LmActivitiesImpl::toolButton() const
{
    return m_toolButton;
}

void LmActivitiesImpl::openLibrary()
{
    LmActivitySettingDialog* dialog = settingDialog(true);
    logUse(kCodeOpenActivity, QStringLiteral("OpenActivity"));
    dialog->showLibrary();
    dialog->showDialog();
    LmDialogHelper::execDialog(dialog);
}

void LmActivitiesImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

LmActivitiesCore* LmActivitiesImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene, nullptr);
}

LmActivitiesCore* LmActivitiesImpl::currentCore() const { return m_currentCore.data(); }
LmCoreGraphicsScene* LmActivitiesImpl::currentScene() const { return m_currentScene.data(); }
ctkPluginContext* LmActivitiesImpl::context() const { return m_context; }

void LmActivitiesImpl::logUse(int code, const QString& tags, const QJsonObject& extra)
{
    LmMainController* c = LmMainController::getInstance();
    QJsonObject object = extra;
    LmGraphicsView* view = c->mainView();
    if (LmActivitiesCore* core = view ? m_cores.value(view->lmScene(), nullptr) : nullptr) {
        object.insert(QStringLiteral("type"), core->activityTypeName());
        object.insert(QStringLiteral("id"), core->activityId());
        object.insert(QStringLiteral("name"), core->activityName());
    }
    object.insert(QStringLiteral("tags"), tags);
    c->uploadNormalLog(code, object);
}

void LmActivitiesImpl::addActivities(int type, const QString& id, const QByteArray& xmlData)
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view)
        return;
    LmGraphicsScene* scene = view->createScene();
    scene->setSupportPropertyPageType(LmActivities::PropertyPage);
    scene->setIsActivitie(true);
    view->addScene(scene, view->currentSceneIndex() + 1, true);
    view->setActiveScene(scene, true);
    LmActivitiesCore* core = m_cores.value(view->lmScene(), nullptr);
    if (!core)
        return;
    core->addActivity(type, id, xmlData);
    logUse(kCodeAddActivity, QStringLiteral("AddActivity"));
}
