#include "ctkPluginFrameworkLauncher.h"

#include "ctkPluginConstants.h"
#include "ctkPluginContext.h"
#include "ctkPluginException.h"
#include "ctkPluginFramework_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct LauncherState
{
    QStringList searchPaths;
    ctkDictionary properties;
    QSharedPointer<ctkPluginFrameworkPrivate> framework;
};

LauncherState& launcher()
{
    static LauncherState state;
    return state;
}

QString fileNamePattern(const QString& symbolicName)
{
    QString pattern = symbolicName;
    pattern.replace(QLatin1Char('.'), QLatin1Char('_'));
    return pattern;
}

} // namespace

void ctkPluginFrameworkLauncher::setFrameworkProperties(const ctkDictionary& properties)
{
    launcher().properties = properties;
}

void ctkPluginFrameworkLauncher::addSearchPath(const QString& searchPath, bool addToSystemPath)
{
    const QString path = QDir(searchPath).absolutePath();
    if (!launcher().searchPaths.contains(path))
        launcher().searchPaths.append(path);
    if (!addToSystemPath)
        return;
#ifdef Q_OS_WIN
    const char* variable = "PATH";
    const QChar separator = QLatin1Char(';');
#else
    const char* variable = "LD_LIBRARY_PATH";
    const QChar separator = QLatin1Char(':');
#endif
    const QString current = QString::fromLocal8Bit(qgetenv(variable));
    if (current.split(separator, Qt::SkipEmptyParts).contains(QDir::toNativeSeparators(path)))
        return;
    QString value = QDir::toNativeSeparators(path);
    if (!current.isEmpty())
        value += separator + current;
    qputenv(variable, value.toLocal8Bit());
}

QStringList ctkPluginFrameworkLauncher::getSearchPaths()
{
    return launcher().searchPaths;
}

QString ctkPluginFrameworkLauncher::getPluginPath(const QString& symbolicName)
{
    const QString pattern = fileNamePattern(symbolicName);
    if (pattern.isEmpty())
        return QString();
    const QStringList filters{QStringLiteral("*.so"), QStringLiteral("*.dll"), QStringLiteral("*.dylib")};
    for (const QString& folder : qAsConst(launcher().searchPaths)) {
        const QFileInfoList files = QDir(folder).entryInfoList(filters, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files)
            if (file.fileName().contains(pattern))
                return file.absoluteFilePath();
    }
    return QString();
}

bool ctkPluginFrameworkLauncher::start(const QString& symbolicName, ctkPlugin::StartOptions options)
{
    LauncherState& state = launcher();
    if (!state.framework)
        state.framework = ctkPluginFrameworkPrivate::create(state.properties);
    if (symbolicName.isEmpty())
        return true;
    const QString path = getPluginPath(symbolicName);
    if (path.isEmpty()) {
        qWarning() << "ctkPluginFrameworkLauncher: plug-in" << symbolicName << "not found in"
                   << state.searchPaths;
        return false;
    }
    try {
        QSharedPointer<ctkPlugin> plugin =
            getPluginContext()->installPlugin(QUrl::fromLocalFile(path));
        plugin->start(options);
    } catch (const ctkPluginException& e) {
        qWarning() << "ctkPluginFrameworkLauncher: cannot start" << symbolicName << ":" << e.message();
        return false;
    }
    return true;
}

bool ctkPluginFrameworkLauncher::stop(const QString& symbolicName, ctkPlugin::StopOptions options)
{
    LauncherState& state = launcher();
    if (!state.framework)
        return false;
    if (symbolicName.isEmpty()) {
        QSharedPointer<ctkPluginFrameworkPrivate> framework;
        framework.swap(state.framework);
        framework->shutdown();
        return true;
    }
    const QString pattern = fileNamePattern(symbolicName);
    for (const QSharedPointer<ctkPlugin>& plugin : state.framework->allPlugins()) {
        if (plugin->getPluginId() == 0)
            continue;
        if (plugin->getSymbolicName() != symbolicName
            && !QFileInfo(ctkPluginFrameworkPrivate::dOf(plugin.data())->filePath).fileName().contains(pattern))
            continue;
        try {
            plugin->stop(options);
        } catch (const ctkPluginException& e) {
            qWarning() << "ctkPluginFrameworkLauncher: cannot stop" << symbolicName << ":" << e.message();
            return false;
        }
        return true;
    }
    return false;
}

ctkPluginContext* ctkPluginFrameworkLauncher::getPluginContext()
{
    const auto& framework = launcher().framework;
    return framework ? framework->systemPlugin->getPluginContext() : nullptr;
}

QSharedPointer<ctkPlugin> ctkPluginFrameworkLauncher::getPluginFramework()
{
    const auto& framework = launcher().framework;
    return framework ? framework->systemPlugin : QSharedPointer<ctkPlugin>();
}

QString ctkPluginFrameworkLauncher::getFrameworkStorageLocation()
{
    const LauncherState& state = launcher();
    const QString configured = state.framework
        ? state.framework->properties.value(ctkPluginConstants::FRAMEWORK_STORAGE).toString()
        : state.properties.value(ctkPluginConstants::FRAMEWORK_STORAGE).toString();
    if (!configured.isEmpty())
        return QDir(configured).absolutePath();
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        if (QFileInfo(programFolder).isWritable())
            return programFolder + QStringLiteral("/configuration");
    }
    return QDir::homePath() + QStringLiteral("/.commontk");
}
