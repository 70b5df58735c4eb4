#ifndef SHAREWIDGET_H
#define SHAREWIDGET_H

#include <QDialog>
#include <QPointer>
#include <QString>

class LmLoadingWidget;
class LmMQRFullDialog;
class QLabel;
class LmCloudNetwork;
class QNetworkReply;
class QPushButton;

// Hands the memory board's pages to the class: every page becomes a
// picture, the pictures go to the cloud's share endpoint in one request,
// and the link that comes back is shown as a QR code (large on a press).
// The pictures and the code live in the board's work folder and go when
// the dialog closes.
class ShareWidget : public QDialog
{
    Q_OBJECT
public:
    explicit ShareWidget(QWidget* parent = nullptr);
    ~ShareWidget() override;

    // Loading, then (100 ms later) pictures, upload, code or error.
    void startShare();
    void startUploadDir(const QString& folder);
    void generateQRCode(const QString& url);
    void setLoadingState(bool loading, bool error);

    // The quiet zone around the code, in modules.
    static int quietZone() { return 4; }
    // The code picture of a link: 512 x 512, the code inside a white margin.
    static QImage codeImage(const QString& link);

    enum State { Loading, Ready, Error };
    State state() const { return m_state; }
    QString qrPath() const { return m_qrPath; }
    QString shareFolder() const { return m_folder; }
    LmMQRFullDialog* fullDialog() const { return m_full; }
    // Milliseconds the share request may stay silent (default 60 s).
    void setTransferTimeout(int msecs) { m_timeout = msecs; }

public slots:
    void onQRFullScreen();
    void on_pbZoom_clicked();
    void on_pbClose_clicked();
    void on_pbPersonal_clicked();
    void on_pbStudent_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    void removeShareFiles();
    // The personal sync is offered while a cloud address is configured.
    void updateSyncButtons();
    void onReplyFinished(QNetworkReply* reply);
    bool loginGoesOn();

    QLabel* m_code = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_zoom = nullptr;
    QPushButton* m_personal = nullptr;
    QPushButton* m_student = nullptr;
    LmCloudNetwork* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    LmLoadingWidget* m_loading = nullptr;
    LmMQRFullDialog* m_full = nullptr;
    QString m_qrPath;
    QString m_folder;
    State m_state = Loading;
    int m_timeout = 60000;
    int m_run = 0;
    bool m_keepFiles = false;
};

#endif // SHAREWIDGET_H
