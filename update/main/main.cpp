// The updater: installs a pending update of the board and starts it again,
// or asks the update server and offers the update in its dialog.
#include "qtsingleapplication.h"
#include "updatelog.h"
#include "updatemain.h"
#include "updatestart.h"

#include <QtCore/QDir>
#include <QtCore/QLibraryInfo>

int main(int argc, char* argv[])
{
    QtSingleApplication app(argc, argv);
    if (app.isRunning())
        return 0;

    // The program folder: where this program lies, never anything read from a file.
    const QString appDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(appDir);

    const QString plugins = QLibraryInfo::location(QLibraryInfo::PluginsPath);
    QCoreApplication::removeLibraryPath(plugins);
    QCoreApplication::addLibraryPath(plugins);
    QCoreApplication::addLibraryPath(appDir);

    UpdateLog::install();
    qDebug() << "start update";
    // A per-user installation needs no elevation: the user owns the program folder.

    UpdateMain updateMain;
    updateMain.setAppDir(appDir);
    return lmRunUpdater(updateMain, QCoreApplication::arguments().mid(1));
}
