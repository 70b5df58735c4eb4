#ifndef CTKPLUGINFRAMEWORKLAUNCHER_H
#define CTKPLUGINFRAMEWORKLAUNCHER_H

#include "ctkPluginFramework_global.h"
#include "ctkDictionary.h"
#include "ctkPlugin.h"

#include <QString>
#include <QStringList>

class ctkPluginContext;

// Starts and stops the one plug-in framework of the process. Use it from the
// GUI thread.
class CTKPLUGINFRAMEWORK_EXPORT ctkPluginFrameworkLauncher
{
public:
    // Framework properties for the next start (ctkPluginConstants::FRAMEWORK_STORAGE ...).
    static void setFrameworkProperties(const ctkDictionary& properties);

    // Adds a folder in which start(symbolicName) looks for plug-in files. With
    // addToSystemPath the folder is also put in front of the system library
    // search path (PATH on Windows, LD_LIBRARY_PATH elsewhere) for processes
    // started later.
    static void addSearchPath(const QString& searchPath, bool addToSystemPath = false);
    static QStringList getSearchPaths();

    // The first plug-in file ("*.so", "*.dll", "*.dylib") in the search paths
    // whose file name contains the symbolic name with dots replaced by
    // underscores; empty when there is none.
    static QString getPluginPath(const QString& symbolicName);

    // Starts the framework when it is not running, then, with a symbolic name,
    // installs and starts that plug-in. Answers false (and logs why) when the
    // plug-in is not found or does not start.
    static bool start(const QString& symbolicName = QString(),
                      ctkPlugin::StartOptions options = ctkPlugin::START_ACTIVATION_POLICY);
    // With a symbolic name stops that plug-in; without, stops every plug-in
    // (newest first) and the framework.
    static bool stop(const QString& symbolicName = QString(),
                     ctkPlugin::StopOptions options = ctkPlugin::StopOptions());

    // The framework's own context; null while it is not running.
    static ctkPluginContext* getPluginContext();
    static QSharedPointer<ctkPlugin> getPluginFramework();

    // Where the framework keeps persistent state: the FRAMEWORK_STORAGE
    // property when set, else the program folder + "/configuration" when that
    // folder is writable, else the home folder + "/.commontk". The framework
    // writes nothing there itself; the folder may be wiped at any time while
    // the framework is not running.
    static QString getFrameworkStorageLocation();

private:
    ctkPluginFrameworkLauncher() = delete;
};

#endif // CTKPLUGINFRAMEWORKLAUNCHER_H
