#include "updatestart.h"

#include "updatedialog.h"
#include "updatemain.h"

#include <QtCore/QDebug>

int lmRunUpdater(UpdateMain& updateMain, const QStringList& arguments)
{
    if (updateMain.isNeedMove()) {
        updateMain.startUpdate();
        return 0;
    }
    const int check = arguments.indexOf(QStringLiteral("--check"));
    if (check >= 0 && !updateMain.checkForUpdate(arguments.value(check + 1)))
        return 0; // the user has been told why nothing is offered
    if (updateMain.isNeedUpdate()) {
        UpdateDialog dialog;
        dialog.setUpdateInfo(updateMain.getUpdateInfo());
        dialog.exec();
    }
    return 0;
}
