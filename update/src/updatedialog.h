#pragma once

#include <QtCore/QVariantMap>
#include <QtWidgets/QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class UpdateMain;

// The updater's dialog: an information page with the offered version and
// the buttons Ignore and Update, and a download page with a progress bar
// and a Restart button.
class UpdateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdateDialog(QWidget* parent = nullptr);
    ~UpdateDialog() override;

    void setUpdateInfo(const QVariantMap& info);
    UpdateMain* updateMain() const { return m_updateMain; }

    struct Ui
    {
        QStackedWidget* stackedWidget = nullptr;
        QWidget* pageInfo = nullptr;
        QWidget* pageDown = nullptr;
        QLabel* labelTip = nullptr;
        QLabel* label_versions = nullptr;
        QTextEdit* textEdit = nullptr;
        QPushButton* btnIgnore = nullptr;
        QPushButton* btnUpdate = nullptr;
        QProgressBar* progressBar = nullptr;
        QLabel* labelTip_1 = nullptr;
        QPushButton* btnReboot = nullptr;
    };
    const Ui& widgets() const { return ui; }

private slots:
    void onDealPercent(qint64 cur, qint64 total);
    void onDownloadFinished(bool isSuccessed, const QString& reason);
    void on_btnReboot_clicked();
    void on_btnIgnore_clicked();
    void on_btnUpdate_clicked();

private:
    void setupUi();

    Ui ui;
    UpdateMain* m_updateMain = nullptr;
};
