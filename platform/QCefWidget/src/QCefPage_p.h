#ifndef QCEFPAGE_P_H
#define QCEFPAGE_P_H

#include <QPointer>
#include <QWebEnginePage>

// The browser's page: refuses addresses of schemes the engine does not
// handle, and turns a page's request for a new window into one address
// (sigPopup) instead of a window.
class QCefPage : public QWebEnginePage
{
    Q_OBJECT
public:
    QCefPage(QWebEngineProfile* profile, QObject* parent);

    static bool isSchemeAllowed(const QString& scheme);

signals:
    void sigPopup(const QUrl& url);
    void sigRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;
};

// A page that exists only to learn the address of a new window: its first
// navigation is reported and refused, and it goes away.
class QCefPopupCatcher : public QWebEnginePage
{
    Q_OBJECT
public:
    QCefPopupCatcher(QWebEngineProfile* profile, QObject* parent);

signals:
    void sigPopup(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool m_done = false;
};

#endif // QCEFPAGE_P_H
