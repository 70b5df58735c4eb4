#include "LmSourceAdaptorImpl.h"

#include "LmMainController.h"
#include "ctkDictionary.h"
#include "ctkEvent.h"
#include "ctkEventConstants.h"
#include "ctkPluginContext.h"

#include <QDebug>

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
    // Save requests ("documentSave", "localDocumentSave", "documentSaveAs")
    // are answered by the save commands, which come with the export service.
    qDebug() << "LmSourceAdaptorImpl::handleEvent" << event.getProperty(QStringLiteral("title")).toString();
}
