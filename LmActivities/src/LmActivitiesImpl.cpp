/*
 * Connects the host's pages, the property page, the settings dialog and the upload service to the
 * activity cores. The host's addScene and removeScene calls keep a map with one core per page, and
 * later requests find their core through that map, usually by the page the main view shows at that
 * moment. A new activity takes the longest path: the dialog's signal adds a page to the view, the
 * core for that page is looked up, and only then is the activity made in it. The property page
 * exists only after initInterface has run in the prepare scenario, so code shared with class tests
 * for it first.
 */
#include "LmActivitiesImpl.h"

#include "LmActivitiesBaseObject.h"
#include "LmActivitiesCore.h"
#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmActivityHttp.h"
#include "LmActivityKinds.h"
#include "LmActivityPropertyWidget.h"
#include "LmActivityUploadDialog.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmActivitySettingDialog.h"
#include "LmPrepareMainUI.h"
#include "LmLoading.h"
#include "LmPluginKit.h"
#include "LmScenario.h"
#include "LmToolButtonKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>
#include <QJsonObject>

namespace {
// The language is appended to this prefix: "en" gives ":/trans/LmActivities_en".
constexpr char kTranslations[] = ":/trans/LmActivities_";
// These codes go through logUse to the controller's usage log, each paired with a fixed action
// word at its call.
constexpr int kCodeAddActivity = 120020;
constexpr int kCodeOpenActivity = 120001;
constexpr int kCodeChangeActivity = 120021;
constexpr int kCodeChangeTheme = 120022;
constexpr int kCodeChangeBackPix = 120023;
constexpr int kCodeChangeBackColor = 120024;
constexpr int kCodeChangeItemPix = 120025;
} // namespace

LmActivitiesImpl::LmActivitiesImpl(ctkPluginContext* context) : m_context(context)
{
    LmActivitiesHelper::instance()->setContext(context);
    // The kinds have to be registered before a page is read or an activity added, since
    // createActivity makes nothing for an unregistered number.
    LmActivityKinds::registerAll();
}

LmActivitiesImpl::~LmActivitiesImpl()
{
    // At the program's end the plug-in may be unloaded after the store has
    // gone (it waited for its copy then).
    if (LmActivitiesHelper* store = LmActivitiesHelper::existing())
        store->waitDefaultCopy();
    // The cores are also Qt children of this object. Deleting them here takes them off the child
    // list, so the base destructor does not meet them again.
    qDeleteAll(m_cores);
    m_cores.clear();
}

void LmActivitiesImpl::addScene(LmCoreGraphicsScene* scene)
{
    auto* core = new LmActivitiesCore(this);
    core->currentSceneChanged(scene);
    // The play state is read from the scenario once, when the page is added, and so is in place
    // before the core makes an activity.
    core->setPlay(LmMainController::getInstance()->getScenarioType() == LmScenarioClassing);
    // A page has one core: a second one for the same page replaces the first.
    if (LmActivitiesCore* earlier = m_cores.take(scene)) {
        // Lets go of the current core before it is deleted; the next setCurrentScene for this page
        // picks up the new one.
        if (earlier == m_currentCore)
            m_currentCore = nullptr;
        delete earlier;
    }
    m_cores.insert(scene, core);
}

void LmActivitiesImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // Taken out of the map before the delete, so no lookup can return a core that is gone.
    // m_currentCore is a QPointer and turns null by itself.
    LmActivitiesCore* core = m_cores.take(scene);
    if (!core)
        return;
    delete core;
}

void LmActivitiesImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
    LmActivitiesCore* core = m_cores.value(scene, nullptr);
    // A page without a core leaves m_currentCore as it was.
    if (core)
        m_currentCore = core;
    if (m_property) {
        // The type name can outlast the activity in the holder, so both are tested before the
        // property page is filled.
        if (core && core->activity() && !core->activityTypeName().isEmpty())
            updatePropertyPage(core);
        else
            hidePagePanel();
    }
    LmMainController* c = LmMainController::getInstance();
    const bool classing = c->getScenarioType() == LmScenarioClassing;
    if (classing) {
        // Every core is told, not just that of the new page, so activities on pages just left
        // learn of the change too. The loop runs over a copy of the values and does not depend on
        // the map staying unchanged.
        const QList<LmActivitiesCore*> cores = m_cores.values();
        for (LmActivitiesCore* core : cores)
            core->updateCountdown(scene);
    }
    // The cast gives null for a null scene or another scene class. The rest limits the call to an
    // activity page that the main view is really showing in class.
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
            // The label is a function, so tr runs when the text is asked for and not once here.
            const LmPrepareToolButtonSpec spec{QStringLiteral("activitiesButton"), [] { return tr("Activities"); },
                                               QStringLiteral(":/resources/imgs/btn_activitie.svg"), QSize(19, 17),
                                               QSize(128, 32)};
            m_toolButton =
                lmAddToolButton(LmToolPlace::prepareToolbar(main, 24), spec, this, &LmActivitiesImpl::openLibrary);
        }
        buildPropertyPage();
    }
    return true;
}

void LmActivitiesImpl::buildPropertyPage()
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    // Without a main view there is nothing to attach the page to, and m_property stays null. If
    // the page already exists, the call ends here, which keeps the signals below from being
    // connected twice.
    if (!view || m_property)
        return;
    auto* page = new LmActivityPropertyWidget;
    page->setObjectName(QStringLiteral("activityPropertyPage"));
    lmAddPropertyPage(view, [] { return tr("Class Activities"); }, LmActivities::PropertyPage, page);
    m_property = page;
    connect(page, &LmActivityPropertyWidget::sigEdit, this, &LmActivitiesImpl::editCurrentActivity);
    connect(page, &LmActivityPropertyWidget::sigChangeTheme, this, [this](const QString& id) {
        // The core is looked up when the signal arrives, not captured when connecting, because
        // cores come and go with their pages. The handlers below do the same, and a use is logged
        // only if a core was there to take the change.
        if (LmActivitiesCore* core = viewCore()) {
            core->changeTheme(id);
            logUse(kCodeChangeTheme, QStringLiteral("ChangeTheme"));
        }
    });
    connect(page, &LmActivityPropertyWidget::sigChangeBack, this, [this](const QString& path) {
        if (LmActivitiesCore* core = viewCore()) {
            core->changeBackPix(path);
            logUse(kCodeChangeBackPix, QStringLiteral("ChangeBackPix"));
        }
    });
    connect(page, &LmActivityPropertyWidget::sigChangeBackColor, this, [this](const QColor& color) {
        if (LmActivitiesCore* core = viewCore()) {
            core->changeBackColor(color);
            // QColor::name gives the form #rrggbb, so pure red is logged as "#ff0000" and any
            // transparency is left out.
            logUse(kCodeChangeBackColor, QStringLiteral("ChangeBackColor"),
                   QJsonObject{{QStringLiteral("color"), color.name()}});
        }
    });
    connect(page, &LmActivityPropertyWidget::sigChangeItemsBack, this, [this](const QString& path) {
        if (LmActivitiesCore* core = viewCore()) {
            core->changeItemsBackground(path);
            logUse(kCodeChangeItemPix, QStringLiteral("ChangeItemPix"));
        }
    });
    connect(page, &LmActivityPropertyWidget::sigUpload, this, &LmActivitiesImpl::requestUpload);
    connect(page, &LmActivityPropertyWidget::sigAudioCheckedChanged, this, [this](bool checked) {
        if (LmActivitiesCore* core = viewCore())
            core->setAudioOn(checked);
    });
    // The signal's page number becomes the argument of showPagePanel, which acts only on a
    // negative one.
    connect(view, &LmGraphicsView::sigPropertyPageChanged, this, &LmActivitiesImpl::showPagePanel);
}

LmActivityPropertyWidget* LmActivitiesImpl::propertyWidget() const
{
    return m_property.data();
}

LmActivitiesCore* LmActivitiesImpl::viewCore() const
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    // Null when there is no main view or its page has no core. A core found here may still be
    // without an activity.
    return view ? m_cores.value(view->lmScene(), nullptr) : nullptr;
}

// Needs m_property and the core's activity to exist; setCurrentScene checks both before calling.
void LmActivitiesImpl::updatePropertyPage(LmActivitiesCore* core)
{
    m_property->setType(core->activityTypeName());
    m_property->setActivity(core->activity());
    m_property->refresh();
    m_property->setAudioChecked(core->isAudioOn());
    showPagePanel(-1);
}

void LmActivitiesImpl::centreActivity(LmGraphicsView* view)
{
    LmCoreGraphicsScene* page = view ? view->lmScene() : nullptr;
    if (!page)
        return;
    QRectF items;
    // The rectangles are joined in scene coordinates. Items at (0,0) sized 100x50 and at (200,100)
    // sized 100x50 join to (0,0) sized 300x150, and the view centres on (150,75).
    for (QGraphicsItem* item : page->boardItems())
        items |= item->sceneBoundingRect();
    // With no items the rectangle stays invalid, and the view is not scrolled.
    if (items.isValid())
        view->centerOn(items.center());
}

void LmActivitiesImpl::showPagePanel(int shownPage)
{
    LmMainController* c = LmMainController::getInstance();
    LmPrepareMainUI* main = c->prepareMainWidget();
    LmGraphicsView* view = c->mainView();
    // A number from 0 up means the view is already showing a page of its own, which must not be
    // covered. Callers in this class pass -1 to ask for the panel.
    if (shownPage >= 0 || !m_property || !main || !view || !view->lmScene())
        return;
    auto* page = qobject_cast<LmGraphicsScene*>(view->lmScene());
    LmActivitiesCore* core = viewCore();
    // The supported types are bit flags, so an activity page may allow other property pages too.
    // The core needs an activity, or the panel would have nothing to edit.
    if (!page || !(page->supportPropertyPageType() & LmActivities::PropertyPage) || !core || !core->activity())
        return;
    // The widget is handed to the main window the first time only; later calls find it there and
    // just show it.
    if (!main->propertyWidget(LmActivities::PropertyPage))
        main->addPropertyWidget(tr("Class Activities"), LmActivities::PropertyPage, m_property);
    m_property->setSelectedItems({});
    main->showPropertyWidget(LmActivities::PropertyPage);
}

// A page without an activity has nothing for the page to show: the panel
// goes when it is the one on show.
void LmActivitiesImpl::hidePagePanel()
{
    LmPrepareMainUI* main = LmMainController::getInstance()->prepareMainWidget();
    if (main && main->currentPropertyId() == LmActivities::PropertyPage)
        main->showPropertyWidget(-1);
}

void LmActivitiesImpl::editCurrentActivity()
{
    // Logged before the checks, so the request is recorded even when there is no activity to edit.
    logUse(kCodeChangeActivity, QStringLiteral("ChangeActivity"));
    LmActivitiesCore* core = m_currentCore.data();
    if (!core || !core->activity())
        return;
    LmActivitySettingDialog* dialog = settingDialog(true);
    // The editor starts from the current configuration. Its result does not come back here but
    // through sigChangeActivity, connected in settingDialog.
    dialog->editActivity(core->activityTypeName(), core->configXml());
    dialog->showDialog();
    LmDialogHelper::execDialog(dialog);
}

bool LmActivitiesImpl::isSignedIn() const
{
    return LmActivitiesHelper::isSignedIn(m_context);
}

void LmActivitiesImpl::requestUpload()
{
    LmActivitiesCore* core = viewCore();
    if (!core || !core->activity())
        return;
    LmMainController* c = LmMainController::getInstance();
    QString reason;
    // The service is checked before the sign-in, so without a service the teacher is not asked to
    // sign in for nothing. Each refusal shows its own message, while a page without an activity is
    // passed over silently.
    if (!LmActivityHttp::isConfigured(&reason)) {
        c->showLmToast(tr("No activity service is configured."));
        return;
    }
    if (!isSignedIn()) {
        c->showLmToast(tr("Sign in to sync activities to My activities."));
        return;
    }
    showUpload(core->activityName());
}

void LmActivitiesImpl::showUpload(const QString& name)
{
    LmMainController* c = LmMainController::getInstance();
    LmActivityUploadDialog dialog(c->prepareMainWidget());
    dialog.setName(name);
    dialog.showDialog();
    if (LmDialogHelper::execDialog(&dialog) != QDialog::Accepted)
        return;
    // Looked up only now, because the page or its activity may have changed while the dialog was
    // open.
    LmActivitiesCore* core = viewCore();
    if (!core || !core->activity())
        return;
    const QString kind = core->activityTypeName();
    // A UUID without braces has 36 characters; dropping its 4 hyphens leaves 32 upper-case
    // hexadecimal digits. The id names the saved activity, the zip and the upload alike.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().remove(QLatin1Char('-'));
    const QString fail = tr("Synchronous classroom activities fail");
    // Everything that can be checked here is checked before anything is
    // posted; the saved activity stays in the data folder in every case.
    const QString folder = core->saveActivity(dialog.name(), id);
    // An empty folder means the save failed. No zip has been started yet, so this exit and the
    // next have no file to remove.
    if (folder.isEmpty()) {
        qCWarning(lmActivitiesLog) << "upload: the activity cannot be saved";
        c->showLmToast(fail);
        return;
    }
    LmActivitiesHelper* store = LmActivitiesHelper::instance();
    if (!store->hasZipService()) {
        qCWarning(lmActivitiesLog) << "upload: no zip service";
        c->showLmToast(fail);
        return;
    }
    // Having the new id in the file name keeps the zip of one upload apart from that of another.
    const QString zip = LmActivitiesHelper::dataRoot() + QLatin1Char('/') + kind + QLatin1Char('/') + id
        + QStringLiteral(".zip");
    if (!store->compressDir(zip, folder)) {
        qCWarning(lmActivitiesLog) << "upload: the activity cannot be zipped";
        // A failed compression may leave part of a file behind, so the zip is removed here as on
        // every later way out.
        QFile::remove(zip);
        c->showLmToast(fail);
        return;
    }
    const QStringList files{zip, folder + QStringLiteral("/tumb.png")};
    // The last entry is the thumbnail. It is tested after zipping, so giving up here has to remove
    // the finished zip as well.
    if (!QFileInfo(files.last()).isFile()) {
        qCWarning(lmActivitiesLog) << "upload: the activity has no thumbnail";
        QFile::remove(zip);
        c->showLmToast(fail);
        return;
    }
    auto* loading = new LmLoading(c->prepareMainWidget());
    loading->setText(tr("Uploading"));
    loading->showLoading();
    // The overlay belongs to the main window and may be destroyed before the service answers; the
    // QPointer then reads null and the callback leaves it alone.
    QPointer<LmLoading> overlay(loading);
    LmActivityHttp::getInstance()->uploadActivity(
        id, kind, dialog.name(), files, [zip, overlay, fail](bool ok, const QString& error) {
            // The zip is needed only for the transfer and goes whether it succeeded or not. The
            // callback holds copies and no pointer to this object, so it does not rely on the
            // plug-in still being there.
            QFile::remove(zip);
            if (overlay) {
                overlay->hideLoading();
                overlay->deleteLater();
            }
            qCInfo(lmActivitiesLog) << "uploadActivity:" << ok;
            if (!ok)
                qCWarning(lmActivitiesLog) << "uploadActivity:" << error;
            LmMainController::getInstance()->showLmToast(ok ? tr("Upload succeed") : fail);
        });
}

LmActivitySettingDialog* LmActivitiesImpl::settingDialog(bool create)
{
    // Without create, this only reports the dialog and may return null. Should the main window
    // destroy the dialog, the QPointer becomes null and the next request builds and connects a new
    // one.
    if (!m_dialog && create) {
        m_dialog = new LmActivitySettingDialog(m_context, LmMainController::getInstance()->prepareMainWidget());
        // Queued, so the page is added from the event loop after the dialog's own handler has
        // returned, not in the middle of it.
        connect(m_dialog, &LmActivitySettingDialog::sigAddActivity, this, &LmActivitiesImpl::addActivities,
                Qt::QueuedConnection);
        connect(m_dialog, &LmActivitySettingDialog::sigChangeActivity, this,
                [this](const QByteArray& data) {
                    LmGraphicsView* view = LmMainController::getInstance()->mainView();
                    // The change goes to the page shown when the queued call is delivered, which
                    // is looked up at that point.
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

void LmActivitiesImpl::updateTranslator(const QString& first, const QString& second)
{
    // Both names get the same prefix and are passed on in the order received.
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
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
    // Works on a copy of extra. Keys inserted below replace equal ones from the caller: "tags" in
    // every case, and "type", "id" and "name" when the page has a core. A colour change is sent
    // with "color", those three and "tags".
    QJsonObject object = extra;
    LmGraphicsView* view = c->mainView();
    if (LmActivitiesCore* core = view ? m_cores.value(view->lmScene(), nullptr) : nullptr) {
        // If the core has no activity, id and name are sent as empty strings.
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
    // Both marks are set before the page enters the view, so whatever reacts to the insertion,
    // such as setCurrentScene, already sees an activity page.
    scene->setSupportPropertyPageType(LmActivities::PropertyPage);
    scene->setIsActivitie(true);
    // The new page follows the current one: with index 2 current, it is inserted at 3.
    view->addScene(scene, view->currentSceneIndex() + 1, true);
    view->setActiveScene(scene, true);
    // Relies on the host having called addScene for the new page during the steps above, since
    // that is what puts its core in the map. Without a core the page stays, but empty.
    LmActivitiesCore* core = m_cores.value(view->lmScene(), nullptr);
    if (!core)
        return;
    core->addActivity(type, id, xmlData);
    // Set explicitly because editCurrentActivity works on m_currentCore, not on the core of the
    // view's page.
    m_currentCore = core;
    // Comes after addActivity, so that the log entry carries the new activity's type, id and name.
    logUse(kCodeAddActivity, QStringLiteral("AddActivity"));
    if (m_property) {
        // A setCurrentScene call during the steps above came before the activity existed and could
        // not fill the property page, so that is done here.
        m_property->setType(core->activityTypeName());
        m_property->setActivity(core->activity());
        m_property->setAudioChecked(core->isAudioOn());
        QPointer<LmActivityPropertyWidget> page(m_property);
        // The panel is shown 50 ms later. With this as context the timer is dropped if the plug-in
        // object goes first, and the QPointer covers the property page going alone. showPagePanel
        // repeats its own checks, as another page may be on show by then.
        QTimer::singleShot(50, this, [this, page] {
            if (!page)
                return;
            page->setSelectedItems({});
            showPagePanel(-1);
            // Once the panel has taken its place beside the page, the new
            // activity is put in the middle of what is shown of the page.
            QTimer::singleShot(0, this, [] { centreActivity(LmMainController::getInstance()->mainView()); });
        });
    }
}
