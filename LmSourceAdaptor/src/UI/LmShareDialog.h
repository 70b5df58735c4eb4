#ifndef LMSHAREDIALOG_H
#define LMSHAREDIALOG_H

#include "LmDialog.h"

#include <QPointer>
#include <QStringList>

class LmExportService;
class QButtonGroup;
class QLabel;
class LmCloudNetwork;
class QNetworkReply;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class WaitingSpinnerWidget;

// Hands the open lesson to students by QR code: exports the pages (pictures
// or one PDF) into a share folder, uploads them to the cloud service and
// shows the returned link as a QR code.
class LmShareDialog : public LmDialog
{
    Q_OBJECT
public:
    explicit LmShareDialog(QWidget* parent);
    ~LmShareDialog() override;

    void setExportService(LmExportService* exportService);
    void start();

    void startUploadDir(const QString& folder);
    void startUploadPdf(const QString& file);
    void showImageQr(const QString& link);
    void showPdfQr(const QString& link);

    // Bounds the wait for one upload (milliseconds, default 60 s).
    void setTransferTimeout(int msecs) { m_transferTimeout = msecs; }
    QString imageQrPath() const { return m_imageQrPath; }
    QString pdfQrPath() const { return m_pdfQrPath; }
    static QString shareFolder();
    // The share endpoint, or an empty URL with a reason when no safe address is set.
    static QUrl shareUrl(QString* reason = nullptr);
    // A name safe to use as one component of a path.
    static QString safePathName(const QString& name);
    // Files ordered by the number of their base name (page order).
    static QStringList pageOrder(const QStringList& files);

private slots:
    void on_imageRadioButton_clicked();
    void on_pdfRadioButton_clicked();
    void on_freshButton_clicked();
    void on_qrButton_clicked();
    void on_largeButton_clicked();
    void on_closeButton_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void showQr(const QString& file);
    void showFailed(const QString& text = QString());
    void showLoading();
    void upload(const QStringList& files, const QByteArray& contentType, bool pdf);
    void handleReply(QNetworkReply* reply, bool pdf);
    QString storeQr(const QString& link);
    void openLarge();
    void removeShareFiles();
    QString timeStamp() const;

    QLabel* m_nameLabel = nullptr;
    QRadioButton* m_imageRadio = nullptr;
    QRadioButton* m_pdfRadio = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loadPage = nullptr;
    QWidget* m_qrPage = nullptr;
    QWidget* m_failedPage = nullptr;
    QLabel* m_failedLabel = nullptr;
    QPushButton* m_qrButton = nullptr;
    WaitingSpinnerWidget* m_spinner = nullptr;

    QString m_imageQrPath;
    QString m_pdfQrPath;
    LmCloudNetwork* m_networkManager = nullptr;
    LmExportService* m_exportService = nullptr;
    int m_transferTimeout = 60000;
    QStringList m_writtenFiles;   // removed when the dialog goes
    QStringList m_writtenFolders; // removed when the dialog goes
    bool m_cleaned = false;
};

// The QR code shown large over the main window; any click closes it.
class LmQRFullDialog : public LmDialog
{
    Q_OBJECT
public:
    explicit LmQRFullDialog(QWidget* parent);
    void setImage(const QString& file);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_imgLabel = nullptr;
};

#endif // LMSHAREDIALOG_H
