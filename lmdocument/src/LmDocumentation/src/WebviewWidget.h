#ifndef WEBVIEWWIDGET_H
#define WEBVIEWWIDGET_H

#include "LmDialogHelper.h"

#include <QWidget>

class QCefWidget;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TwFramelessHelper;

// The browser window of the document plug-in: a frameless, movable and
// resizable dialog around the embedded browser with back, forward, a
// maximise/normal toggle, close and, when opened for browsing, an insert
// button that puts a snapshot of the page on the board. While the network
// is down it shows an error page and reloads the last address when the
// network returns.
class WebviewWidget : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    enum Mode {
        BrowsePrepare = 0,
        WebPagePrepare = 1,
        BrowseClassing = 2,
        WebPageClassing = 3,
        MediaPrepare = 4,
        MediaClassing = 5
    };

    explicit WebviewWidget(int mode, QWidget* parent = nullptr);
    ~WebviewWidget() override;

    void loadUrl(const QString& url);

    int mode() const { return m_mode; }
    bool barAtBottom() const { return m_barAtBottom; }
    QString currentUrl() const { return m_currentUrl; }
    QCefWidget* browser() const { return m_browser; }
    TwFramelessHelper* framelessHelper() const { return m_frameless; }
    // The page the stack shows: the browser's or the error page.
    bool showsErrorPage() const;
    // A white page with a word of waiting covers the browser until its page
    // has loaded: the browser never shows what the screen held before.
    bool showsLoadingCover() const;

public slots:
    void networkConnectionChanged(bool connect);

signals:
    void sgnlInsert(QString url, QString path);

private slots:
    void on_pbClose_clicked();
    void on_pbForward_clicked();
    void on_pbBackward_clicked();
    void on_pbInsertBottom_clicked();
    void on_pbMN_clicked();

private:
    void setupForm();
    void insertSnapshot();
    void setInsertEnabled(bool enabled);
    void closeWindow();

    int m_mode = BrowsePrepare;
    bool m_barAtBottom = false;
    QString m_currentUrl;
    TwFramelessHelper* m_frameless = nullptr;
    QCefWidget* m_browser = nullptr;

    QWidget* m_wdEffect = nullptr;
    QWidget* m_wdTop = nullptr;
    QWidget* m_wdBottom = nullptr;
    QStackedWidget* m_wdSW = nullptr;
    QWidget* m_wdError = nullptr;
    QWidget* m_wdLoading = nullptr;
    QWidget* m_wdCEF = nullptr;
    QPushButton* m_pbBackward = nullptr;
    QPushButton* m_pbForward = nullptr;
    QPushButton* m_pbInsertTop = nullptr;
    QPushButton* m_pbInsertBottom = nullptr;
    QPushButton* m_pbMN = nullptr;
    QPushButton* m_pbClose = nullptr;
};

#endif // WEBVIEWWIDGET_H
