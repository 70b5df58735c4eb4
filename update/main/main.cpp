// The updater: installs a pending update of the board and starts it again,
// or offers the update in its dialog.
#include "qtsingleapplication.h"
#include "updatedialog.h"
#include "updatelog.h"
#include "updatemain.h"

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
    if (updateMain.isNeedMove()) {
        updateMain.startUpdate();
        return 0;
    }
    if (updateMain.isNeedUpdate()) {
        UpdateDialog dialog;
        dialog.setUpdateInfo(updateMain.getUpdateInfo());
        dialog.exec();
        return 0;
    }
    return 0;
}
