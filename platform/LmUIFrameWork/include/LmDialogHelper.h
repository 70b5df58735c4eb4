#ifndef LMDIALOGHELPER_H
#define LMDIALOGHELPER_H

#include "LmUIFrameWorkGlobal.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QDialog;
class QWidget;

// Every modal dialog, file dialog and "open this URL" of the board goes
// through the one provider installed here. The default provider shows the
// real dialogs; tests install their own and answer headless.
class LMUIFRAMEWORK_EXPORT LmDialogProvider
{
public:
    virtual ~LmDialogProvider();

    // Runs a modal dialog and answers its result code.
    virtual int execDialog(QDialog* dialog);
    virtual QString getSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& dir, const QString& filter);
    virtual QString getOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& dir, const QString& filter);
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& caption,
                                         const QString& dir, const QString& filter);
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption,
                                         const QString& dir);
    virtual bool openUrl(const QUrl& url);
};

// Mixin of the board's dialogs. showDialog() dims the window under the dialog
// while the dialog is up, closeDialog() takes the dimming away again; the
// dimming is counted, so nested dialogs work. The static part is the single
// injectable point for modal runs, file dialogs and URLs.
class LMUIFRAMEWORK_EXPORT LmDialogHelper
{
public:
    LmDialogHelper();
    virtual ~LmDialogHelper();

    void showDialog();
    void closeDialog();
    bool isDialogShown() const;

    // Installs the provider (not owned; null restores the default).
    static void setProvider(LmDialogProvider* provider);
    static LmDialogProvider* provider();
    // Shortcut for tests: answers every modal run with answer(dialog); an
    // empty function removes it again. Takes precedence over the provider.
    static void setAnswerProvider(std::function<int(QDialog*)> answer);

    // Where every file dialog starts: the folder last used. The store keeps
    // it (the controller keeps it in the settings, "FileDialog/lastFolder");
    // without one the folder lives as long as the process.
    using FolderReader = std::function<QString()>;
    using FolderWriter = std::function<void(const QString&)>;
    static void setFolderStore(FolderReader read, FolderWriter write);
    // The folder last used when it still exists, else empty.
    static QString lastFolder();
    // A folder used (a file chosen in it, a lesson opened or saved there).
    static void rememberFolder(const QString& folder);
    // The path a dialog starts at for what the caller proposes: a proposed
    // file keeps its name but goes into the last folder, a proposed folder
    // gives way to it; without a last folder the proposal stands (an empty
    // or relative one in the documents folder).
    static QString startPath(const QString& proposed);

    // The calls the board makes; all of them go through the provider, start
    // at startPath(dir) and remember the folder of the answer.
    static int execDialog(QDialog* dialog);
    // callerAsks: the caller asks before it replaces an existing file, so
    // the dialog does not ask as well.
    static QString getSaveFileName(QWidget* parent, const QString& caption,
                                   const QString& dir, const QString& filter, bool callerAsks = false);
    static QString getOpenFileName(QWidget* parent, const QString& caption,
                                   const QString& dir, const QString& filter);
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption,
                                        const QString& dir, const QString& filter);
    static QString getExistingDirectory(QWidget* parent, const QString& caption,
                                        const QString& dir);
    static bool openUrl(const QUrl& url);

    // Number of dimmed windows at the moment (for diagnostics and tests).
    static int activeMaskCount();

private:
    Q_DISABLE_COPY(LmDialogHelper)
    class LmDialogHelperPrivate* d;
};

#endif // LMDIALOGHELPER_H
