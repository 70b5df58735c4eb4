#pragma once

#include <QtCore/QStringList>

class UpdateMain;

// The updater's run from its start to its end, after the program folder is
// set: installs an update that is ready, else (with "--check <version>", as
// the board's "check for updates" starts it) asks the update server, then
// offers a pending update in the update dialog. Answers the exit code.
int lmRunUpdater(UpdateMain& updateMain, const QStringList& arguments);
