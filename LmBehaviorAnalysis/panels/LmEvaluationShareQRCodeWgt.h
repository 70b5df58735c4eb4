#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class WaitingSpinnerWidget;

// The cover over the evaluation list while it is shared: a loading square,
// the QR code of the share link, or a retry button after a failure.
class LmEvaluationShareQRCodeWgt : public QWidget
{
    Q_OBJECT
public:
    explicit LmEvaluationShareQRCodeWgt(QWidget* parent = nullptr);

    void showLoading();
    // 1: a retry uploads again; 2: a retry asks for the link again.
    void showError(int iType);
    void showQRCode(const QString& path);

    int retryType() const { return m_retryType; }
    QString qrCodePath() const { return m_qrPath; }

signals:
    void sigRefresh(int iType);

private:
    QWidget* m_main = nullptr;
    QLabel* m_qr = nullptr;
    QPushButton* m_retry = nullptr;
    int m_retryType = 1;
    QWidget* m_loading = nullptr;
    WaitingSpinnerWidget* m_spinner = nullptr;
    QString m_qrPath;
};
