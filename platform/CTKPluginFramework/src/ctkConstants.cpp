#include "ctkEventConstants.h"
#include "ctkPluginConstants.h"
#include "ctkPluginException.h"

const QString ctkPluginConstants::PLUGIN_SYMBOLICNAME = QStringLiteral("Plugin-SymbolicName");
const QString ctkPluginConstants::PLUGIN_ACTIVATIONPOLICY = QStringLiteral("Plugin-ActivationPolicy");
const QString ctkPluginConstants::PLUGIN_CATEGORY = QStringLiteral("Plugin-Category");
const QString ctkPluginConstants::PLUGIN_CONTACTADDRESS = QStringLiteral("Plugin-ContactAddress");
const QString ctkPluginConstants::PLUGIN_DESCRIPTION = QStringLiteral("Plugin-Description");
const QString ctkPluginConstants::PLUGIN_NAME = QStringLiteral("Plugin-Name");
const QString ctkPluginConstants::PLUGIN_VENDOR = QStringLiteral("Plugin-Vendor");
const QString ctkPluginConstants::PLUGIN_VERSION = QStringLiteral("Plugin-Version");
const QString ctkPluginConstants::ACTIVATION_EAGER = QStringLiteral("eager");
const QString ctkPluginConstants::ACTIVATION_LAZY = QStringLiteral("lazy");
const QString ctkPluginConstants::OBJECTCLASS = QStringLiteral("objectclass");
const QString ctkPluginConstants::SERVICE_ID = QStringLiteral("service.id");
const QString ctkPluginConstants::SERVICE_RANKING = QStringLiteral("service.ranking");
const QString ctkPluginConstants::FRAMEWORK_STORAGE = QStringLiteral("org.commontk.pluginfw.storage");
const QString ctkPluginConstants::FRAMEWORK_SYMBOLICNAME = QStringLiteral("org.commontk.pluginfw");

const QString ctkEventConstants::EVENT_TOPIC = QStringLiteral("event.topics");

struct ctkPluginException::Data
{
    QString message;
    QByteArray what;
    Type type;
};

ctkPluginException::ctkPluginException(const QString& message, Type type)
    : d(std::make_shared<Data>(Data{message, message.toLocal8Bit(), type}))
{
}

ctkPluginException::ctkPluginException(const ctkPluginException& other) noexcept = default;
ctkPluginException& ctkPluginException::operator=(const ctkPluginException& other) noexcept = default;
ctkPluginException::~ctkPluginException() noexcept = default;

const char* ctkPluginException::what() const noexcept
{
    return d->what.constData();
}

QString ctkPluginException::message() const
{
    return d->message;
}

ctkPluginException::Type ctkPluginException::getType() const
{
    return d->type;
}
