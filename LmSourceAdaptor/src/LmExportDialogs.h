/*
 * Declares the dialogs for running an export, choosing how to save before closing, and reporting
 * the result. They do not refer to one another, so the caller carries the answers between them;
 * isCloud(), for example, can supply the syncCloud argument of run(). The slots named
 * on_..._clicked and on_..._stateChanged are connected by object name in the constructors, so
 * renaming one breaks its button or box without a compile error.
 */
#ifndef LMEXPORTDIALOGS_H
#define LMEXPORTDIALOGS_H

#include "LmDialog.h"

#include <QDialog>
#include <QPointer>

class LmExportImpl;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// Runs one export (and, when asked, the upload of its file) while showing a
// busy bar and a cancel button. run() answers 1 done, 0 failed, 2 cancelled.
class LmExportProcessDialog : public LmDialog
{
    Q_OBJECT
public:
    explicit LmExportProcessDialog(QWidget* parent = nullptr);
    ~LmExportProcessDialog() override;

    // Does not take ownership of the service. Call it before run(), which otherwise returns 0 at
    // once.
    void setExport(LmExportImpl* exportService, const QString& path);
    void setTitle(const QString& text);
    void setContent(const QString& text);
    int run(bool pictures, bool syncCloud);
    // Both flags describe the last run() and start as true, so read them only after it has
    // returned; they tell a failed export from a failed upload when the result is 0.
    bool exportSucceeded() const { return m_exportSucceeded; }
    bool uploadSucceeded() const { return m_uploadSucceeded; }

public slots:
    void setProcess(int current, int total);
    void on_closeButton_clicked();
    void on_cancelButton_clicked();

signals:
    void cancelExport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void exportStep();
    void cancelRun();

    QLabel* m_title;
    QLabel* m_content;
    QProgressBar* m_bar;
    QLabel* m_progressLabel;
    QPushButton* m_closeButton;
    QPushButton* m_cancelButton;
    // Becomes null by itself if the service is destroyed, which is why it is tested before each
    // use.
    QPointer<LmExportImpl> m_exportService;
    QString m_path;
    int m_result = 1;
    bool m_exportSucceeded = true;
    bool m_uploadSucceeded = true;
    bool m_cancelled = false;
    // True only once the export step is over and an upload was requested; m_requestCloud holds the
    // request itself from the start of run().
    bool m_syncCloud = false;
    bool m_pictures = false;
    bool m_requestCloud = false;
    // Makes the export step run at most once for each run().
    bool m_stepStarted = false;
};

// Asks before the board closes with changes: save locally, to the cloud,
// both, or close without saving.
class LmExportQuitDialog : public LmDialog
{
    Q_OBJECT
public:
    explicit LmExportQuitDialog(QWidget* parent = nullptr);
    ~LmExportQuitDialog() override;

    void setCloudEnabled(bool enabled);
    bool isCloud() const;
    bool isLocal() const;
    // Meaningful after the dialog was accepted; false then means save to the targets given by
    // isLocal() and isCloud().
    bool isCloseDirectly() const { return m_closeDirectly; }

public slots:
    void on_saveButton_clicked();
    void on_closeButton_2_clicked();
    void on_closeButton_clicked();
    void on_localeBox_stateChanged(int state);
    void on_cloudBox_stateChanged(int state);

private:
    void updateSaveButton();

    QCheckBox* m_cloudBox;
    QCheckBox* m_localeBox;
    QPushButton* m_saveButton;
    bool m_closeDirectly = false;
};

// Reports the outcome of an export or a save; a failure offers a retry.
class LmExportResultDialog : public LmDialog
{
    Q_OBJECT
public:
    explicit LmExportResultDialog(QWidget* parent = nullptr);
    ~LmExportResultDialog() override;

    void setExportResult(bool ok, const QString& text);
    void setSaveResult(bool ok, bool cloudShown, bool localShown);
    // Sets the folder that both folder links open.
    void setFilePath(const QString& folder);
    QString filePath() const { return m_folder; }

signals:
    void retry();
    void openCloud();

public slots:
    void on_openButton_clicked();
    void on_openLocalButton_clicked();
    void on_closeButton_clicked();
    void on_retryButton_clicked();
    void on_openCloudButton_clicked();

private:
    QStackedWidget* m_stack;
    QWidget* m_localPage;
    QWidget* m_quitPage;
    QWidget* m_failedPage;
    QPushButton* m_resultButton;
    QLabel* m_contentLabel;
    QLabel* m_resultLabel;
    QWidget* m_cloudWidget;
    QWidget* m_localSaveWidget;
    QString m_folder;
};

#endif // LMEXPORTDIALOGS_H
