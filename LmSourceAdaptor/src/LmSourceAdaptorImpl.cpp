#include "LmSourceAdaptorImpl.h"

#include "AskDlg.h"
#include "LmExportImpl.h"
#include "LmFileDialogLookup.h"
#include "LmFileSystemUtils.h"
#include "LmMainController.h"
#include "ctkDictionary.h"
#include "ctkEvent.h"
#include "ctkEventConstants.h"
#include "ctkPluginContext.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

namespace {
const char kControllerTopic[] = "org/vantrel/lmmaincontroller";
const char kTranslationPrefix[] = ":/trans/LmSourceAdaptor_";
}

LmSourceAdaptorImpl::LmSourceAdaptorImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context)
{
    if (m_context) {
        ctkDictionary properties;
        properties.insert(ctkEventConstants::EVENT_TOPIC, QString::fromLatin1(kControllerTopic));
        m_context->registerService(QStringLiteral(ctkEventHandler_iid), this, properties);
    }
}

LmSourceAdaptorImpl::~LmSourceAdaptorImpl()
{
}

void LmSourceAdaptorImpl::addScene(LmCoreGraphicsScene* scene)
{
    Q_UNUSED(scene)
}

void LmSourceAdaptorImpl::removeScene(LmCoreGraphicsScene* scene)
{
    Q_UNUSED(scene)
}

void LmSourceAdaptorImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    Q_UNUSED(scene)
}

bool LmSourceAdaptorImpl::initInterface()
{
    // The export menu and share entries of the prepare and classing windows
    // are added here together with the export service.
    return true;
}

void LmSourceAdaptorImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QString::fromLatin1(kTranslationPrefix) + language);
}

void LmSourceAdaptorImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QString::fromLatin1(kTranslationPrefix) + first,
                                                      QString::fromLatin1(kTranslationPrefix) + second);
}

void LmSourceAdaptorImpl::handleEvent(const ctkEvent& event)
{
    if (event.getTopic() != QLatin1String(kControllerTopic))
        return;
    const QString title = event.getProperty(QStringLiteral("title")).toString();
    // Never run inside the event delivery (which may be on another thread):
    // the command runs on the GUI thread that owns this object.
    if (title == QLatin1String("documentSave") || title == QLatin1String("localDocumentSave"))
        QTimer::singleShot(0, this, &LmSourceAdaptorImpl::exportLmba);
    else if (title == QLatin1String("documentSaveAs"))
        QTimer::singleShot(0, this, &LmSourceAdaptorImpl::exportLmbaSaveAs);
}

void LmSourceAdaptorImpl::exportImage()
{
    // The export menu's picture command comes with the menus.
}

void LmSourceAdaptorImpl::exportPdf()
{
    // The export menu's PDF command comes with the menus.
}

void LmSourceAdaptorImpl::exportLmba()
{
    if (!m_export) {
        qWarning() << "LmSourceAdaptorImpl: no export service, the lesson is not saved";
        return;
    }
    LmMainController* controller = LmMainController::getInstance();
    // The lesson's own file when it has one, else a file named after it on
    // the desktop.
    QString proposed = controller->getLocalFilePath();
    if (proposed.isEmpty())
        proposed = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/')
            + controller->getDocumentName() + QStringLiteral(".lmba");
    const QString path = lmAskSaveFileName(m_context, tr("Save Source File"), proposed, m_export->saveFileFilter());
    if (path.isEmpty())
        return;
    saveTo(path);
}

void LmSourceAdaptorImpl::exportLmbaSaveAs()
{
    LmMainController* controller = LmMainController::getInstance();
    if (controller->getLocalFilePath().isEmpty()) {
        exportLmba();
        return;
    }
    if (!m_export)
        return;
    const QString path = lmAskSaveFileName(m_context, tr("Save Source File"),
                                           QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                           m_export->saveFileFilter());
    if (path.isEmpty())
        return;
    saveTo(path);
}

bool LmSourceAdaptorImpl::saveTo(const QString& path)
{
    QPointer<LmSourceAdaptorImpl> self(this);
    LmMainController* controller = LmMainController::getInstance();
    const int scenario = controller->getScenarioType();
    if (QFileInfo::exists(path)) {
        QWidget* parent = nullptr;
        if (scenario == LmScenarioClassing || scenario == LmScenarioPrepare)
            parent = lmScenarioParent();
        AskDlg ask(parent);
        ask.initUI(QObject::tr("The file already exists. Do you want to replace it?"), QObject::tr("cancel"),
                   QObject::tr("ok"));
        ask.setCloseBtnVisible(true);
        ask.showDialog();
        const int answer = ask.exec();
        ask.closeDialog();
        if (answer == AskDlg::Cancel || answer == AskDlg::Close || !self || !m_export)
            return false;
    }
    controller->showLoading(true, tr("lmba saveing"));
    bool ok = false;
    if (scenario == LmScenarioClassing) {
        const QString cache = LmFileSystemUtils::searchPathFolder(QStringLiteral("lmCachePath"));
        const QString folder = cache + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
        ok = !cache.isEmpty() && m_export->exportDir(folder)
            && m_export->exportFolder(path, folder, LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath")),
                                      QStringLiteral(".lmba"));
    } else {
        ok = m_export->exportFile(path, QStringLiteral(".lmba"));
    }
    controller->showLoading(false, QString());
    if (ok) {
        controller->showLmToast(tr("lmba save success"));
        controller->setLocalFilePath(path);
        // Only a real save of a local lesson clears the mark; a failed one
        // keeps it, so the user is still asked before closing.
        if (!controller->isCloudDocument())
            controller->setModified(false);
    } else {
        qWarning() << "LmSourceAdaptorImpl: save failed" << path << m_export->errorString();
        controller->showLmToast(tr("lmba save failed"));
    }
    return ok;
}
