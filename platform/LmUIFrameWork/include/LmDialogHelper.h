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

    // The calls the board makes; all of them go through the provider.
    static int execDialog(QDialog* dialog);
    static QString getSaveFileName(QWidget* parent, const QString& caption,
                                   const QString& dir, const QString& filter);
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
