// Plug-in start-up: 60 trivial plug-ins (copies of one library under
// distinct names) installed and started by the plug-in framework with its
// event admin, side by side with bare Qt loading the same number of copies
// of the same library (QPluginLoader::instance, which opens the library,
// checks its metadata and makes its root object, the activator).
//
//   bench_pluginstartup [count] [pairs]
//
// Each side runs in a fresh process of this program, as the board starts
// its plug-ins once per process; the sides take turns (a warm-up pair, then
// pairs), each from its own copies of the library made once beforehand, so
// both read warm files. A side times from before its first load to after
// its last start; the framework side's own start (with the event admin) is
// reported beside it. Best and median of each side and of the ratio of
// each pair, and the load average before and after.
//
//   bench_pluginstartup --side framework|bare FOLDER    one side, once

#include "LmCoreInterface.h"
#include "ctkPlugin.h"
#include "ctkPluginContext.h"
#include "ctkPluginException.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPluginLoader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

QStringList pluginFiles(const QString& folder)
{
    QStringList files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name))
        files << folder + QLatin1Char('/') + name;
    return files;
}

// The framework side: prints "framework <ms> plugins <ms>".
int frameworkSide(const QString& binDir, const QString& folder)
{
    const QStringList files = pluginFiles(folder);
    QElapsedTimer timer;
    timer.start();
    ctkPluginFrameworkLauncher::addSearchPath(binDir + QStringLiteral("/wplugins"));
    if (!ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin"))) {
        std::fprintf(stderr, "event admin not found\n");
        return 1;
    }
    const qint64 frameworkNs = timer.nsecsElapsed();
    ctkPluginContext* context = ctkPluginFrameworkLauncher::getPluginContext();
    timer.restart();
    int failed = 0;
    for (const QString& file : files) {
        try {
            context->installPlugin(QUrl::fromLocalFile(file))->start(ctkPlugin::START_TRANSIENT);
        } catch (const ctkPluginException& e) {
            std::fprintf(stderr, "plug-in error %s\n", qPrintable(e.message()));
            ++failed;
        }
    }
    const qint64 pluginsNs = timer.nsecsElapsed();
    const int services = context->getServiceReferences(QStringLiteral(LmCoreInterface_iid)).size();
    ctkPluginFrameworkLauncher::stop();
    std::printf("framework %.3f plugins %.3f\n", frameworkNs / 1e6, pluginsNs / 1e6);
    return failed == 0 && services == files.size() ? 0 : 1;
}

// The bare side: prints "plugins <ms>".
int bareSide(const QString& folder)
{
    const QStringList files = pluginFiles(folder);
    QElapsedTimer timer;
    timer.start();
    int made = 0;
    for (const QString& file : files) {
        QPluginLoader loader(file);
        if (loader.instance())
            ++made;
        else
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(loader.errorString()));
    }
    const qint64 ns = timer.nsecsElapsed();
    std::printf("plugins %.3f\n", ns / 1e6);
    return made == files.size() ? 0 : 1;
}

struct Figure
{
    double best = 0;
    double median = 0;
};

Figure figureOf(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? Figure() : Figure{v.first(), v.at(v.size() / 2)};
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Runs one side in a fresh process; its printed words, or empty on failure.
QStringList runSide(const QString& side, const QString& folder)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--side"), side, folder});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s side failed: %s\n", qPrintable(side), p.readAllStandardError().constData());
        return {};
    }
    return QString::fromLatin1(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString binDir = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--side")) {
        if (args.at(2) == QLatin1String("framework"))
            return frameworkSide(binDir, args.at(3));
        if (args.at(2) == QLatin1String("bare"))
            return bareSide(args.at(3));
        return 2;
    }
    const int count = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 60;
    const int pairs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 7;
    const QString source = binDir + QStringLiteral("/bench/plugins/LmBenchTrivial.so");

    // Copies for each side: "LmBenchTrivial.NN.so", whose base name up to the
    // first dot stays "LmBenchTrivial", so every copy finds its manifest.
    QTemporaryDir dir;
    const QString frameworkDir = dir.filePath(QStringLiteral("framework"));
    const QString bareDir = dir.filePath(QStringLiteral("bare"));
    for (const QString& folder : {frameworkDir, bareDir}) {
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            const QString target = folder + QStringLiteral("/LmBenchTrivial.%1.so").arg(i, 2, 10, QLatin1Char('0'));
            if (!QFile::copy(source, target)) {
                std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
                return 1;
            }
        }
    }

    const QString loadBefore = loadAverage();
    QVector<double> framework, plugins, bare, ratios;
    for (int i = 0; i <= pairs; ++i) {
        const QStringList a = runSide(QStringLiteral("framework"), frameworkDir);
        const QStringList b = runSide(QStringLiteral("bare"), bareDir);
        if (a.size() != 4 || b.size() != 2)
            return 1;
        if (i == 0)
            continue; // the warm-up pair
        framework << a.at(1).toDouble();
        plugins << a.at(3).toDouble();
        bare << b.at(1).toDouble();
        ratios << a.at(3).toDouble() / b.at(1).toDouble();
    }
    const QString loadAfter = loadAverage();
    const Figure f = figureOf(framework), p = figureOf(plugins), r = figureOf(bare), q = figureOf(ratios);
    std::printf("%d plug-ins, %d pairs after a warm-up pair, each side a fresh process (load %s before, %s after)\n",
                count, pairs, qPrintable(loadBefore), qPrintable(loadAfter));
    std::printf("framework + event admin start       best %8.2f median %8.2f ms\n", f.best, f.median);
    std::printf("framework: install + start          best %8.2f median %8.2f ms\n", p.best, p.median);
    std::printf("bare QPluginLoader::instance        best %8.2f median %8.2f ms\n", r.best, r.median);
    std::printf("ratio of the bests %.2f, pairs best %.2f median %.2f (no goal set)\n", p.best / r.best, q.best, q.median);
    return 0;
}
