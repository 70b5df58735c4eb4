#ifndef LMFILEDIALOGLOOKUP_H
#define LMFILEDIALOGLOOKUP_H

#include <QString>

class ctkPluginContext;

// Asks for a target file: the platform's file-dialog service when one is
// registered, else the board's file dialog (LmDialogHelper). Empty: cancelled.
// callerAsks: the caller asks before it replaces a file, the dialog does not.
QString lmAskSaveFileName(ctkPluginContext* context, const QString& caption, const QString& proposed,
                          const QString& filter, bool callerAsks = false);

#endif // LMFILEDIALOGLOOKUP_H
