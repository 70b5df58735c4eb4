// Installs and transiently starts every plug-in of the plug-in folder, one by
// one, the way the board's own smoke run does, and reports each failure.
// Usage: ctkPluginSmoke [plug-in folder]   (default: <program folder>/wplugins)

#include "ctkPlugin.h"
#include "ctkPluginContext.h"
#include "ctkPluginException.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString folder = args.size() > 1 ? QDir(args.at(1)).absolutePath()
                                           : QCoreApplication::applicationDirPath() + QStringLiteral("/wplugins");

    ctkPluginFrameworkLauncher::addSearchPath(folder, true);
    if (!ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin")))
        qWarning() << "event admin not started from" << folder;
    ctkPluginContext* context = ctkPluginFrameworkLauncher::getPluginContext();

    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*.dll"), QStringLiteral("*.so")}, QDir::Files, QDir::NoSort);
    int started = 0;
    int failed = 0;
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path.contains(QLatin1String("commontk_eventadmin")))
            continue;
        qDebug() << "plugin load begin" << file.fileName();
        try {
            QSharedPointer<ctkPlugin> plugin = context->installPlugin(QUrl::fromLocalFile(path));
            plugin->start(ctkPlugin::START_TRANSIENT);
            ++started;
        } catch (const ctkPluginException& e) {
            qWarning() << "Plugin error" << e.message() << path;
            ++failed;
        }
    }
    qDebug() << "plugins started:" << started << "failed:" << failed;
    ctkPluginFrameworkLauncher::stop();
    return 0;
}
