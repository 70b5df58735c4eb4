#ifndef LMPROGRESSDIALOG_H
#define LMPROGRESSDIALOG_H

#include "LmDialogHelper.h"

#include <QDialog>

class QFFmpegProcess;
class QLabel;
class QProgressBar;
class QPushButton;
class TwFramelessHelper;

// The dialog shown while a large video is optimised before it becomes a
// board item: the file's name, a progress bar and a cancel button. It hands
// the optimised file on with SigTransFile and closes; when the video cannot
// be optimised it says so and closes without handing a file on (the source
// is then used). Cancelling or closing stops the encoder and removes its
// partial output.
class LmProgressDialog : public QDialog, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmProgressDialog(QWidget* parent = nullptr);
    ~LmProgressDialog() override;

    void startTransFile(const QString& filePath);
    QString taskId() const;
    QProgressBar* progressBar() const;
    QLabel* valueLabel() const;
    QLabel* tipsLabel() const;

signals:
    void SigTransFile(const QString& sfilePath);

public slots:
    void on_cancleBtn_clicked();
    void on_closeBtn_clicked();
    void slotTransProgress(const QString& id, int progress);
    void slotTransResult(const QString& id, bool result, const QString& sourceFile, const QString& targetFile);

private:
    void buildForm();
    void stop();

    QLabel* m_tips = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_value = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_cancel = nullptr;
    TwFramelessHelper* m_frameless = nullptr;
    QFFmpegProcess* m_worker = nullptr;
    QString m_taskId;
};

#endif // LMPROGRESSDIALOG_H
