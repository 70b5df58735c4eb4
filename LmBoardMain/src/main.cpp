// The board's main program: starts the plug-in framework, takes the
// single-instance identity of its scenario, loads the plug-ins of its folder
// and opens a document named on the command line.

#include "LmBoardApplication.h"
#include "LmBoardLog.h"
#include "LmBoardShell.h"
#include "LmShellRules.h"

#include <LmBus.h>
#include <LmMainController.h>
#include <LmQtROController.h>
#include <LmSettingKeys.h>

#include <ctkPluginConstants.h>
#include <ctkPluginFrameworkLauncher.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QSettings>

#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace LmShellRules;

namespace {

// Ends the process at once: nothing is stopped or destroyed on the way out,
// so settings and logs are written out first.
[[noreturn]] void terminateProcess(int code)
{
    LmMainController::waitForSettingsWrites();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer started;
    started.start();
    // The program changes to its own folder below: relative paths on the
    // command line and a relative data folder mean the folder it was
    // started from.
    const QString startFolder = QDir::currentPath();
    const QString dataDir = QFile::decodeName(qgetenv("LMBOARD_DATA_DIR"));
    if (!dataDir.isEmpty() && QDir::isRelativePath(dataDir))
        qputenv("LMBOARD_DATA_DIR", QFile::encodeName(QDir(startFolder).absoluteFilePath(dataDir)));
    int exitCode = 0;
    std::unique_ptr<LmBoardApplication> app;
    double diagonal = 0.0;

    for (;;) {
        exitCode = 0;
        QCoreApplication::setOrganizationName(QStringLiteral("vantrel"));
        LmMainController::initApp(QString::fromLocal8Bit(argv[0]));
        // Family names stored in lessons ("Microsoft YaHei", "SimSun"...) map to
        // the fonts shipped with the board.
        const QString fontConfig = LmMainController::programDir() + QStringLiteral("/fonts/lmboard-fonts.conf");
        if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && QFileInfo::exists(fontConfig))
            qputenv("FONTCONFIG_FILE", QFile::encodeName(fontConfig));
        // The GL context the embedded browser shares with the GUI is made by
        // the first browser, not here: it would cost the start a quarter of a
        // second.
        app = std::make_unique<LmBoardApplication>(argc, argv, true);
        // The board's diagnostics also go to its log file.
        const QString logs = LmMainController::dataDir() + QStringLiteral("/logs");
        if (!LmBoardLog::install(logs))
            qWarning() << "the log file cannot be written in" << logs;

        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSizeF size = screen->physicalSize();
            diagonal = screenDiagonalInches(size.width(), size.height());
        }
        qDebug() << "screen diagonal (inch):" << diagonal;
        qDebug() << "program folder:" << LmMainController::programDir()
                 << "font configuration:" << QFile::decodeName(qgetenv("FONTCONFIG_FILE"));

        const QString programFolder = QCoreApplication::applicationDirPath();
        QDir::setCurrent(programFolder);
        const QString qtPlugins = QLibraryInfo::location(QLibraryInfo::PluginsPath);
        QCoreApplication::removeLibraryPath(qtPlugins);
        QCoreApplication::addLibraryPath(qtPlugins);
        QCoreApplication::addLibraryPath(programFolder);

        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo.ico")));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Vantrel白板"));

        app->setProperty(LmBus::AppProperty::BigScreen, false);
        if (isBigDiagonal(diagonal)) {
            app->setProperty(LmBus::AppProperty::BigScreen, true);
            app->setProperty(LmBus::AppProperty::ScreenPhySize, static_cast<int>(std::ceil(diagonal)));
        } else {
            const QString settingsFile = LmMainController::settingsFilePath();
            QDir().mkpath(QFileInfo(settingsFile).absolutePath());
            QSettings settings(settingsFile, QSettings::IniFormat);
            const QString bigScreenKey =
                QLatin1String(LmSettingKeys::AppConfig) + QLatin1Char('/') + QLatin1String(LmSettingKeys::BigScreen);
            if (settings.value(bigScreenKey, false).toBool())
                app->setProperty(LmBus::AppProperty::BigScreen, true);
        }
        {
            // The cloud gateway is named by a sign-in; until cloud sign-in
            // exists here, the settings file may name it.
            const QSettings settings(LmMainController::settingsFilePath(), QSettings::IniFormat);
            const QString apiBase = settings.value(QStringLiteral("Cloud/apiBase")).toString().trimmed();
            if (!apiBase.isEmpty())
                app->setProperty(LmBus::AppProperty::ApiBase, apiBase);
            // The cloud's web pages (web sketchpads); the browser keeps its
            // cache under the data folder.
            const QString domain = settings.value(QStringLiteral("Cloud/domain")).toString().trimmed();
            if (!domain.isEmpty())
                app->setProperty(LmBus::AppProperty::Domain, domain);
            app->setProperty(LmBus::AppProperty::CefCachePath, LmMainController::dataDir() + QStringLiteral("/cefcache"));
        }

        if (LmMainController::checkDpi()) {
            exitCode = LmBoardShell::ExitRebuild;
            app.reset();
            continue;
        }
        break;
    }

    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString pluginFolder = LmBoardShell::pluginFolder();
    QCoreApplication::addLibraryPath(pluginFolder);

    LmMainController* controller = LmMainController::getInstance();
    const QStringList args = resolveStartArguments(QCoreApplication::arguments(), startFolder);
    qDebug() << "app args:" << maskedArguments(args);
    const bool pluginTest = args.size() == 2 && args.at(1) == QLatin1String("runTest");

    // The scenario is decided before anything a window needs: a second start
    // that a running board answers ends here, with no plug-in framework.
    LmBoardShell shell(args, nullptr);
    const bool goOn = pluginTest || shell.decideStart();
    if (goOn) {
        QFile style(QStringLiteral("://appStyeSheet.qss"));
        if (style.open(QIODevice::ReadOnly)) {
            app->setStyleSheet(QString::fromUtf8(style.readAll()));
            style.close();
        }
        QFont font = QApplication::font();
        font.setFamily(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(16);
        QApplication::setFont(font);

        const QString identity = buildIdentity(QCoreApplication::applicationName(),
                                               QString::fromLatin1(kVersion), __DATE__, __TIME__);
        const QString hash = versionHash(identity, programFolder);
        // The framework keeps its state in a folder of our own under the data
        // folder; its defaults (the program folder's "configuration", the home
        // folder's ".commontk") may hold what others put there.
        const QString dataFolder = LmMainController::dataDir();
        ctkDictionary frameworkProperties;
        frameworkProperties.insert(ctkPluginConstants::FRAMEWORK_STORAGE, frameworkStorageFolder(dataFolder));
        ctkPluginFrameworkLauncher::setFrameworkProperties(frameworkProperties);
        if (controller->getSettingsValue(QStringLiteral("system"), QStringLiteral("softVerMd5"), QString())
                .toString() != hash) {
            const QString storage = ctkPluginFrameworkLauncher::getFrameworkStorageLocation();
            if (isWipeableStorage(storage, dataFolder)) {
                QDir(storage).removeRecursively();
                qDebug() << "remove ctk configuration" << storage;
            } else {
                qWarning() << "the plug-in framework's storage" << storage << "lies outside the data folder"
                           << dataFolder << "and is not wiped";
            }
            controller->setSettings(QStringLiteral("system"), QStringLiteral("softVerMd5"), hash);
        }

        ctkPluginFrameworkLauncher::addSearchPath(pluginFolder, true);
        ctkPluginFrameworkLauncher::start(QLatin1String(LmBus::EventAdminPlugin));
        ctkPluginContext* context = ctkPluginFrameworkLauncher::getPluginContext();
        controller->setContext(context);
        controller->setVersionInfo(QString::fromLatin1(kVersion));
        shell.setContext(context);
    }

    if (pluginTest) {
        shell.runPluginTest();
        exitCode = shell.exitCode();
    } else {
        // Once the start-up is over: true when the board goes on running.
        auto startedToRun = [&] {
            exitCode = shell.exitCode();
            // Not yet the exit: a board that starts goes on running below.
            qDebug() << "start outcome:" << exitCode;
            bool run = false;
            if (exitCode == LmBoardShell::ExitOk) {
                controller->documentOpenFinished();
                if (controller->getScenarioType() == LmScenarioPrepare) {
                    if (controller->checkScenario(LmScenarioTab)) {
                        controller->startMonitor(true);
                        run = true;
                    }
                } else {
                    run = true;
                }
            } else if (exitCode == LmBoardShell::ExitStartPrepare) {
                controller->documentOpenFinished();
                LmBoardShell::startProgram({QStringLiteral("prepare")});
                run = true;
            }
            if (run)
                qDebug() << "total time cost:" << started.elapsed() << controller->getScenarioType();
            return run;
        };
        bool run = false;
        if (goOn)
            shell.start();
        if (goOn && shell.isStarting()) {
            // The window is up and the plug-ins load in the event loop; a
            // start that ends refused there leaves it for the stop path.
            run = true;
            shell.setOnStarted([&] {
                if (!startedToRun()) {
                    run = false;
                    QCoreApplication::exit(exitCode);
                }
            });
        } else {
            run = startedToRun();
        }
        if (run) {
            const int code = app->exec();
            if (run) {
                exitCode = code;
                qDebug() << "total run time cost:" << started.elapsed() << exitCode;
                qDebug() << "exit code:" << exitCode;
                terminateProcess(exitCode);
            }
        }
    }

    // Stop path. What was sent to a running board leaves before the end.
    LmQtROController::getInstance()->flushSent(1000);
    app.reset();
    qDebug() << "app exit:" << exitCode;
    qDebug() << "exit code:" << exitCode;
    terminateProcess(exitCode);
}
