/*
 * Filters navigation by scheme and turns requests for new windows into a signal. When page script
 * opens a window, createWindow() hands the engine a QCefPopupCatcher, a page without a view. The
 * catcher takes the address of its first main-frame navigation, reports it through sigPopup of the
 * opening page, loads nothing and deletes itself.
 */
#include "QCefPage_p.h"

#include "QCefLog_p.h"

#include <QTimer>

QCefPage::QCefPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

bool QCefPage::isSchemeAllowed(const QString& scheme)
{
    static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                        QStringLiteral("data"), QStringLiteral("about"), QStringLiteral("blob"),
                                        QStringLiteral("qrc")};
    // Schemes compare without regard to case; an empty one is not in the list and is refused.
    return allowed.contains(scheme.toLower());
}

bool QCefPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!isSchemeAllowed(url.scheme())) {
        qCWarning(lmCefLog) << "address of an unknown scheme refused:" << url.scheme() << "main frame" << isMainFrame;
        emit sigRefused(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* QCefPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type)
    auto* catcher = new QCefPopupCatcher(profile(), this);
    // Signal to signal: the opener's listeners need not know the short-lived catcher.
    connect(catcher, &QCefPopupCatcher::sigPopup, this, &QCefPage::sigPopup);
    return catcher;
}

void QCefPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                        const QString& source)
{
    qCDebug(lmCefLog) << "page console" << int(level) << source << line << message;
}

QCefPopupCatcher::QCefPopupCatcher(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
{
    // A window that never navigates (window.open() without an address) goes too.
    QTimer::singleShot(10000, this, &QObject::deleteLater);
}

bool QCefPopupCatcher::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type)
    if (isMainFrame && !m_done) {
        // deleteLater() takes effect only later, so a further navigation could still arrive; the
        // flag keeps it from being reported twice.
        m_done = true;
        qCInfo(lmCefLog) << "page asks for a new window:" << url;
        emit sigPopup(url);
        deleteLater();
    }
    // Refuses sub-frame and repeated requests as well, so the catcher never shows or fetches a
    // page.
    return false;
}
