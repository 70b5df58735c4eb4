#ifndef QCEFWIDGET_H
#define QCEFWIDGET_H

#include "QCefWidgetGlobal.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

class QCefWidgetPrivate;

// A browser in a widget. Page script reaches registered host objects as
// window.<name>.<method>(...): a script put into every main-frame document
// before the page's own scripts defines those functions, queues calls made
// before the channel to the host is up, and each call arrives here as
// invokeMethodNotify(browserId, 0, method, arguments) (0: the main frame;
// sub-frames get no bridge). With allowed origins set, calls from a page of
// any other origin are logged and dropped.
//
// The cache and storage of the browser live in the folder given at
// construction (an empty folder: nothing is kept on disk). Addresses whose
// scheme the engine does not handle itself are refused, never handed to the
// system. The engine's sandbox is off when the process runs as root.
class QCEFWIDGET_EXPORT QCefWidget : public QWidget
{
    Q_OBJECT
public:
    // The load error code of an address whose host name did not resolve.
    static constexpr int kErrorNameNotResolved = -105;
    // Any other failed load.
    static constexpr int kErrorFailed = -2;

    QCefWidget(const QString& cachePath, const QString& url, QWidget* parent = nullptr);
    ~QCefWidget() override;

    void setOsrEnabled(bool on);
    bool osrEnabled() const;
    void setContextMenuEnabled(bool on);
    void setAutoShowDevToolsContextMenu(bool on);
    void setBrowserBackgroundColor(const QColor& color);
    // false (the only form the board uses): unknown schemes are refused.
    void setAllowExecuteUnknownProtocolViaOS(bool on);
    // The browser ends when the widget gets its close event.
    void setAutoDestoryCefWhenCloseEvent(bool on);

    // Page script may call object's invokable methods as window.<name>.
    // The widget takes object as a Qt child. Names are JavaScript
    // identifiers; false for another name or a name given twice.
    bool addInvokeMethod(const QString& name, QObject* object);
    // Bridge calls count only from pages of these origins ("scheme://host:port",
    // as QUrl::adjusted of an address gives them); empty: any origin.
    void setAllowedOrigins(const QStringList& origins);
    QStringList allowedOrigins() const;
    static QString originOf(const QUrl& url);

    void navigateToUrl(const QString& url);
    void goBack();
    void goForward();
    void executeJavascript(const QString& script);

    int browserId() const;
    QUrl url() const;
    bool isBrowserAlive() const;
    // The page picture as the widget shows it.
    QImage grabPage();

signals:
    void invokeMethodNotify(int browserId, int frameId, const QString& method, const QList<QVariant>& arguments);
    void loadStart(bool isMainFrame);
    void loadEnd(bool isMainFrame, int httpStatusCode);
    void loadError(bool isMainFrame, int errorCode, const QString& errorText, const QString& failedUrl);
    void urlChanged(bool isMainFrame, const QString& url);
    void popupWindow(const QString& url);
    // A bridge call was dropped (wrong origin, unknown name, bad message).
    void invokeRefused(const QString& method, const QString& reason);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class QCefWidgetPrivate;
    QCefWidgetPrivate* d;
};

#endif // QCEFWIDGET_H
