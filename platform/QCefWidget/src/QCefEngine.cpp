// The web engine behind QCefWidget, over Qt WebEngine and Qt WebChannel. A
// library of its own, opened when the first browser is made.

#include "QCefBridgeHost_p.h"
#include "QCefEngine_p.h"
#include "QCefLog_p.h"
#include "QCefPage_p.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

// The engine's messages go with the widget's, under its category.
Q_LOGGING_CATEGORY(lmCefLog, "lm.cef")

namespace {

// One profile per cache folder for the whole process; an empty folder gets
// one profile that keeps nothing on disk.
QWebEngineProfile* profileFor(const QString& cachePath)
{
    // Weak pointers: the profiles belong to the application object, and an entry whose profile is
    // gone is filled anew.
    static QHash<QString, QPointer<QWebEngineProfile>> profiles;
    // Different spellings of a folder must share a profile: "/a/x/../b" and "/a/b" both become
    // "/a/b". The empty path is kept apart, since QDir would take it for the current directory.
    const QString key = cachePath.isEmpty() ? QString() : QDir::cleanPath(QDir(cachePath).absolutePath());
    // A reference into the table, so the assignments below also store the new profile there.
    QPointer<QWebEngineProfile>& profile = profiles[key];
    if (profile)
        return profile;
    if (key.isEmpty()) {
        // A profile made without a storage name is off the record.
        profile = new QWebEngineProfile(qApp);
    } else {
        QDir().mkpath(key);
        // The first 16 hex digits of the folder's hash give a name that is the same at each start
        // and differs between folders.
        const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
        profile = new QWebEngineProfile(QStringLiteral("lmcef-") + QString::fromLatin1(hash), qApp);
        profile->setPersistentStoragePath(key + QStringLiteral("/storage"));
        profile->setCachePath(key + QStringLiteral("/cache"));
    }
    return profile;
}

QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lmCefLog) << "missing resource" << path;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// Ties a view, a page and a web channel to the host widget and forwards their signals to
// QCefEngineHost. The three are Qt children of the widget and may be destroyed before this object,
// hence the weak pointers and the null checks in the methods.
class QCefWebEngine : public QCefEngine
{
public:
    QCefWebEngine(QWidget* widget, const QString& cachePath, QCefEngineHost* host);
    ~QCefWebEngine() override;

    QWidget* view() const override { return m_view; }
    void setContextMenuEnabled(bool on) override
    {
        if (m_view)
            m_view->setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    }
    void setBackgroundColor(const QColor& color) override
    {
        if (m_page)
            m_page->setBackgroundColor(color);
    }
    void setBridgeObjects(const QString& objectsJson) override;
    bool load(const QUrl& url) override;
    void goBack() override
    {
        if (m_page)
            m_page->triggerAction(QWebEnginePage::Back);
    }
    void goForward() override
    {
        if (m_page)
            m_page->triggerAction(QWebEnginePage::Forward);
    }
    void runJavaScript(const QString& script) override
    {
        if (m_page)
            m_page->runJavaScript(script, QWebEngineScript::MainWorld);
    }
    QUrl url() const override { return m_page ? m_page->url() : QUrl(); }
    QImage grab() override { return m_view ? m_view->grab().toImage() : QImage(); }
    void end() override;

private:
    QWidget* m_widget;
    QPointer<QWebEngineView> m_view;
    QPointer<QCefPage> m_page;
    QPointer<QWebChannel> m_channel;
};

QCefWebEngine::QCefWebEngine(QWidget* widget, const QString& cachePath, QCefEngineHost* host) : m_widget(widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(widget);
    // The widget is the parent, not the view, so deleting the view does not delete the page; the
    // destructor and end() handle both.
    m_page = new QCefPage(profileFor(cachePath), widget);
    m_page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    m_view->setPage(m_page);
    layout->addWidget(m_view);

    auto* bridge = new QCefBridgeHost(widget);
    m_channel = new QWebChannel(widget);
    m_channel->registerObject(QStringLiteral("lmCefHost"), bridge);
    // The channel's transport exists in the application world only, so page script in the main
    // world cannot reach the bridge object directly.
    m_page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    // The widget is the context of these connections: they end with it, and the page's can be cut
    // by disconnecting the page from the widget.
    QObject::connect(bridge, &QCefBridgeHost::sigInvoke, widget,
                     [host](const QString& object, const QString& method, const QVariantList& arguments,
                            const QString& origin, bool mainFrame) {
                         host->invoked(object, method, arguments, origin, mainFrame);
                     });
    QCefPage* page = m_page;
    QObject::connect(page, &QWebEnginePage::loadStarted, widget, [host] { host->loadStarted(); });
    // Reports the address that was asked for, which after a redirect differs from the page's
    // url().
    QObject::connect(page, &QWebEnginePage::loadFinished, widget,
                     [host, page](bool ok) { host->loadFinished(ok, page->requestedUrl()); });
    QObject::connect(page, &QWebEnginePage::urlChanged, widget,
                     [host](const QUrl& u) { host->urlChanged(u); });
    QObject::connect(page, &QCefPage::sigPopup, widget,
                     [host](const QUrl& u) { host->popup(u); });
    // A renderer that ends is only logged; the host gets no call for it.
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, widget,
                     [](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                         qCWarning(lmCefLog) << "page renderer ended" << status << code;
                     });
}

// The page is disconnected first, so that signals sent while it is torn down do not reach the
// host. It also lets go of the channel before that is deleted. After end() the view and page
// pointers are null and only the channel is left to delete.
QCefWebEngine::~QCefWebEngine()
{
    if (m_page) {
        m_page->disconnect(m_widget);
        m_page->setWebChannel(nullptr);
    }
    delete m_view;
    delete m_page;
    delete m_channel;
}

void QCefWebEngine::setBridgeObjects(const QString& objectsJson)
{
    if (!m_page)
        return;
    QWebEngineScriptCollection& scripts = m_page->scripts();
    // Removes the scripts of an earlier call, so that a new object list replaces the old one
    // instead of running beside it. Scripts run at document creation, so a document already open
    // keeps the bridge it has.
    for (const QString& name : {QStringLiteral("lmcef-bridge-main"), QStringLiteral("lmcef-bridge-host")}) {
        const QList<QWebEngineScript> old = scripts.findScripts(name);
        for (const QWebEngineScript& s : old)
            scripts.remove(s);
    }
    if (objectsJson.isEmpty())
        return;

    QWebEngineScript mainScript;
    mainScript.setName(QStringLiteral("lmcef-bridge-main"));
    mainScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    mainScript.setWorldId(QWebEngineScript::MainWorld);
    mainScript.setRunsOnSubFrames(false);
    // arg() puts the JSON in place of the lowest-numbered marker in the script, so text such as %1
    // in that resource is not free for other use.
    mainScript.setSourceCode(resourceText(QStringLiteral(":/QCefWidget/bridge_main.js")).arg(objectsJson));
    scripts.insert(mainScript);

    QWebEngineScript hostScript;
    hostScript.setName(QStringLiteral("lmcef-bridge-host"));
    hostScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // Must be the world given to setWebChannel(), otherwise the script finds no transport.
    hostScript.setWorldId(QWebEngineScript::ApplicationWorld);
    hostScript.setRunsOnSubFrames(false);
    // The channel library comes first in the same source, so its definitions are in place when the
    // bridge code runs.
    hostScript.setSourceCode(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n') +
                             resourceText(QStringLiteral(":/QCefWidget/bridge_host.js")));
    scripts.insert(hostScript);
}

// False means a refused scheme only: after end() an allowed address still gives true, though
// nothing loads. An address without a scheme, such as "index.html", is refused.
bool QCefWebEngine::load(const QUrl& url)
{
    if (!QCefPage::isSchemeAllowed(url.scheme()))
        return false;
    if (m_page)
        m_page->load(url);
    return true;
}

// Hides the view at once and leaves the deletion to the event loop. A second call returns at the
// first check.
void QCefWebEngine::end()
{
    if (!m_view)
        return;
    // Later: the close may come from within a call of the page itself.
    m_view->hide();
    if (m_page) {
        m_page->disconnect(m_widget);
        m_page->setWebChannel(nullptr);
        m_page->deleteLater();
    }
    m_view->deleteLater();
    // Cleared now, although the objects live until the event loop deletes them: from here on
    // view() gives null, url() an empty address, and the other calls do nothing.
    m_view = nullptr;
    m_page = nullptr;
}

} // namespace

// C linkage keeps the symbol name unmangled, so that it can be looked up by the text in
// QCEF_ENGINE_ENTRY. The engine is created with new and not tracked here.
extern "C" Q_DECL_EXPORT QCefEngine* qcefEngineCreate(QWidget* widget, const QString& cachePath,
                                                      QCefEngineHost* host)
{
    return new QCefWebEngine(widget, cachePath, host);
}
