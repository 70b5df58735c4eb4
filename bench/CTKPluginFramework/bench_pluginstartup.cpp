// Time to start the framework with its event admin, then to install and
// start 60 trivial plug-ins (copies of one library under distinct names).
// Usage: bench_pluginstartup [count]

#include "LmCoreInterface.h"
#include "ctkPlugin.h"
#include "ctkPluginContext.h"
#include "ctkPluginException.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 60;
    const QString binDir = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    const QString source = binDir + QStringLiteral("/bench/plugins/LmBenchTrivial.so");
    QTextStream out(stdout);

    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < count; ++i) {
        // "LmBenchTrivial.NN.so": the base name up to the first dot stays
        // "LmBenchTrivial", so every copy finds its manifest.
        const QString target = dir.filePath(QStringLiteral("LmBenchTrivial.%1.so").arg(i, 2, 10, QLatin1Char('0')));
        if (!QFile::copy(source, target)) {
            out << "cannot copy " << source << "\n";
            return 1;
        }
        files.append(target);
    }

    QElapsedTimer timer;
    timer.start();
    ctkPluginFrameworkLauncher::addSearchPath(binDir + QStringLiteral("/wplugins"));
    if (!ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin"))) {
        out << "event admin not found\n";
        return 1;
    }
    const qint64 frameworkNs = timer.nsecsElapsed();
    ctkPluginContext* context = ctkPluginFrameworkLauncher::getPluginContext();

    timer.restart();
    int failed = 0;
    for (const QString& file : qAsConst(files)) {
        try {
            context->installPlugin(QUrl::fromLocalFile(file))->start(ctkPlugin::START_TRANSIENT);
        } catch (const ctkPluginException& e) {
            out << "Plugin error " << e.message() << "\n";
            ++failed;
        }
    }
    const qint64 pluginsNs = timer.nsecsElapsed();
    const int services = context->getServiceReferences(QStringLiteral(LmCoreInterface_iid)).size();

    timer.restart();
    ctkPluginFrameworkLauncher::stop();
    const qint64 stopNs = timer.nsecsElapsed();

    out << "framework + event admin start: " << QString::number(frameworkNs / 1e6, 'f', 2) << " ms\n";
    out << "install + start of " << count << " plug-ins: " << QString::number(pluginsNs / 1e6, 'f', 2)
        << " ms (" << QString::number(pluginsNs / 1e6 / count, 'f', 3) << " ms each), "
        << services << " core interfaces registered, " << failed << " failed\n";
    out << "framework stop: " << QString::number(stopNs / 1e6, 'f', 2) << " ms\n";
    return failed == 0 && services == count ? 0 : 1;
}
