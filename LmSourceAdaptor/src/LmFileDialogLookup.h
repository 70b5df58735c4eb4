#ifndef LMFILEDIALOGLOOKUP_H
#define LMFILEDIALOGLOOKUP_H

#include <QString>

class ctkPluginContext;
class QWidget;

// Asks for a target file: the platform's file-dialog service when one is
// registered, else the board's file dialog (LmDialogHelper). Empty: cancelled.
QString lmAskSaveFileName(ctkPluginContext* context, const QString& caption, const QString& proposed,
                          const QString& filter);
// The window of the scenario: main window in classing, preparation window
// otherwise (may be null).
QWidget* lmScenarioParent();
// Gives a dialog the scenario's window as parent, keeping its window flags.
void lmAdoptScenarioParent(QWidget* dialog);

#endif // LMFILEDIALOGLOOKUP_H
