#ifndef LMWEBSKETCHPAD_H
#define LMWEBSKETCHPAD_H

#include "LmDialogHelper.h"

#include <QSize>
#include <QString>
#include <QVariantList>
#include <QWidget>

class QCefWidget;
class QLabel;
class QPushButton;
class TwFramelessHelper;

// The page-callable methods of the bridge "lmJxBridge"; each only emits its
// signal. The dialog acts on the browser's notification of the call.
class LmWebCallBack : public QObject
{
    Q_OBJECT
public:
    explicit LmWebCallBack(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void openInWebview(const QString& strUrl, const QString& type) { emit sigOpenInWebview(strUrl, type); }
    Q_INVOKABLE void netBoardInsert(const QString& strId, const QString& strTitle, const QString& strPermissions,
                                    const QString& strUrl)
    {
        emit sigNetBoardInsert(strId, strTitle, strPermissions, strUrl);
    }
    Q_INVOKABLE void openInBrower(const QString& strUrl) { emit sigOpenInBrower(strUrl); }
    Q_INVOKABLE void back(const QString& str) { emit sigBack(str); }
    Q_INVOKABLE void getUserInfo() { emit sigGetUserInfo(); }
    Q_INVOKABLE void taostAndClose(const QString& str) { emit sigtaostAndClose(str); }

signals:
    void sigOpenInWebview(const QString& strUrl, const QString& type);
    void sigNetBoardInsert(const QString& strId, const QString& strTitle, const QString& strPermissions,
                           const QString& strUrl);
    void sigOpenInBrower(const QString& strUrl);
    void sigBack(const QString& str);
    void sigGetUserInfo();
    void sigtaostAndClose(const QString& str);
};

// The window the cloud's web sketchpad pages run in: the list of the
// teacher's sketchpads and the preview of one. Frameless, window-modal,
// deleted when closed. Page calls count only from the main frame of a page
// of the origin the dialog opened, with the arguments their method needs;
// others are logged and dropped.
class LmWebSketchpad : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmWebSketchpad(QWidget* parent = nullptr);
    ~LmWebSketchpad() override;

    void setUrl(const QString& url);
    QString url() const { return m_url; }
    QCefWidget* browser() const { return m_browser; }
    LmWebCallBack* bridge() const { return m_bridge; }
    bool isFullScreenMode() const { return m_fullScreen; }
    QPushButton* maxOrNormalButton() const { return m_maxBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }

    // The application's cloud base ("domain") without trailing slashes.
    static QString cloudDomain();
    // How many arguments a page method needs; -1 for an unknown method.
    static int argumentsNeeded(const QString& method);
    // The address "openInWebview" goes to: "(" and ")" encoded when both
    // occur; empty unless http or https.
    static QString webviewAddress(const QString& text);
    // The script that hands the signed-in user to the page: the JSON text
    // of {"avatar","userid","username"} as a JavaScript string literal.
    static QString userInfoScript(const QString& userId, const QString& userName, const QString& avatar);
    // Remote debugging port of the browser (setting "Browser/remoteDebuggingPort", 0 off).
    static int remoteDebuggingPort();

signals:
    void SigInsertSketchpad(const QVariantList& arguments);

public slots:
    void on_closeBtn_clicked();
    void on_maxOrNormalBtn_clicked();
    void slotLoadStart(bool isMainFrame);
    void slotLoadEnd(bool isMainFrame, int code);
    void slotLoadError(bool isMainFrame, int code, const QString& text, const QString& url);
    void slotInvokeMethodNotify(int browserId, int frameId, const QString& method, const QVariantList& arguments);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void closeAll();
    void sendUserInfo();

    TwFramelessHelper* m_frameless = nullptr;
    QCefWidget* m_browser = nullptr;
    LmWebCallBack* m_bridge = nullptr;
    QPushButton* m_maxBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QString m_url;
    bool m_fullScreen = false;
};

// A short message that floats near the top of the screen and goes away.
class LmFloatTip : public QWidget
{
    Q_OBJECT
public:
    explicit LmFloatTip(QWidget* parent = nullptr);
    void setMessage(const QString& text, bool wrap);
    QLabel* label() const { return m_label; }
    // The tip's size for a text.
    static QSize tipSize(const QString& text, bool wrap);
    // Shows a new tip for msec milliseconds; answers it (it deletes itself).
    static LmFloatTip* showTip(const QString& text, QWidget* parent, int msec);

private:
    QLabel* m_label = nullptr;
};

#endif // LMWEBSKETCHPAD_H
