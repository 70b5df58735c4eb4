#include "QCefWidget.h"

#include "QCefBridgeHost_p.h"
#include "QCefLog_p.h"
#include "QCefPage_p.h"
#include "QCefSetting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lmCefLog, "lm.cef")

namespace {

int g_nextBrowserId = 1;

// One profile per cache folder for the whole process; an empty folder gets
// one profile that keeps nothing on disk.
QWebEngineProfile* profileFor(const QString& cachePath)
{
    static QHash<QString, QPointer<QWebEngineProfile>> profiles;
    const QString key = cachePath.isEmpty() ? QString() : QDir::cleanPath(QDir(cachePath).absolutePath());
    QPointer<QWebEngineProfile>& profile = profiles[key];
    if (profile)
        return profile;
    if (key.isEmpty()) {
        profile = new QWebEngineProfile(qApp);
    } else {
        QDir().mkpath(key);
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

bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    return re.match(name).hasMatch();
}

// The public invokable methods and slots of an object, by name (the first
// of each name).
QHash<QString, QMetaMethod> invokableMethods(const QObject* object)
{
    QHash<QString, QMetaMethod> methods;
    const QMetaObject* meta = object->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.access() != QMetaMethod::Public || m.methodType() == QMetaMethod::Signal)
            continue;
        const QString name = QString::fromLatin1(m.name());
        if (!methods.contains(name) || m.parameterCount() > methods.value(name).parameterCount())
            methods.insert(name, m);
    }
    return methods;
}

} // namespace

class QCefWidgetPrivate
{
public:
    QCefWidget* q = nullptr;
    int browserId = 0;
    QString cachePath;
    QPointer<QWebEngineView> view;
    QPointer<QCefPage> page;
    QPointer<QWebChannel> channel;
    QCefBridgeHost* host = nullptr;
    QList<QPair<QString, QPointer<QObject>>> objects;
    QStringList allowedOrigins;
    bool osr = false;
    bool autoDestroy = false;
    int lookupId = -1;

    void updateScripts();
    void onInvoke(const QString& object, const QString& method, const QVariantList& arguments, const QString& origin,
                  bool mainFrame);
    void onLoadFinished(bool ok);
    void refuse(const QString& method, const QString& reason);
    void destroyBrowser();
};

void QCefWidgetPrivate::updateScripts()
{
    if (!page)
        return;
    QWebEngineScriptCollection& scripts = page->scripts();
    for (const QString& name : {QStringLiteral("lmcef-bridge-main"), QStringLiteral("lmcef-bridge-host")}) {
        const QList<QWebEngineScript> old = scripts.findScripts(name);
        for (const QWebEngineScript& s : old)
            scripts.remove(s);
    }
    if (objects.isEmpty())
        return;
    QJsonArray list;
    for (const auto& entry : objects) {
        if (!entry.second)
            continue;
        QJsonArray methods;
        const QHash<QString, QMetaMethod> found = invokableMethods(entry.second);
        QStringList names = found.keys();
        names.sort();
        for (const QString& m : names) {
            if (isIdentifier(m))
                methods.append(m);
        }
        list.append(QJsonArray{entry.first, methods});
    }
    const QString objectsJson = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));

    QWebEngineScript mainScript;
    mainScript.setName(QStringLiteral("lmcef-bridge-main"));
    mainScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    mainScript.setWorldId(QWebEngineScript::MainWorld);
    mainScript.setRunsOnSubFrames(false);
    mainScript.setSourceCode(resourceText(QStringLiteral(":/QCefWidget/bridge_main.js")).arg(objectsJson));
    scripts.insert(mainScript);

    QWebEngineScript hostScript;
    hostScript.setName(QStringLiteral("lmcef-bridge-host"));
    hostScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    hostScript.setWorldId(QWebEngineScript::ApplicationWorld);
    hostScript.setRunsOnSubFrames(false);
    hostScript.setSourceCode(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n') +
                             resourceText(QStringLiteral(":/QCefWidget/bridge_host.js")));
    scripts.insert(hostScript);
}

void QCefWidgetPrivate::refuse(const QString& method, const QString& reason)
{
    qCWarning(lmCefLog) << "bridge call dropped:" << method << reason;
    emit q->invokeRefused(method, reason);
}

void QCefWidgetPrivate::onInvoke(const QString& object, const QString& method, const QVariantList& arguments,
                                 const QString& origin, bool mainFrame)
{
    if (!mainFrame) {
        refuse(method, QStringLiteral("not the main frame"));
        return;
    }
    QObject* target = nullptr;
    for (const auto& entry : objects) {
        if (entry.first == object)
            target = entry.second;
    }
    if (!target) {
        refuse(method, QStringLiteral("no object named %1").arg(object));
        return;
    }
    if (!allowedOrigins.isEmpty() && !allowedOrigins.contains(origin)) {
        refuse(method, QStringLiteral("page of origin %1").arg(origin));
        return;
    }
    // The document that called must still be the one shown.
    if (page && QCefWidget::originOf(page->url()) != origin) {
        refuse(method, QStringLiteral("origin %1 is no longer shown").arg(origin));
        return;
    }
    const QHash<QString, QMetaMethod> methods = invokableMethods(target);
    if (!methods.contains(method)) {
        refuse(method, QStringLiteral("no such method"));
        return;
    }
    qCDebug(lmCefLog) << "bridge call" << object << method << arguments;
    QPointer<QObject> guard(target);
    emit q->invokeMethodNotify(browserId, 0, method, arguments);
    if (!guard)
        return;
    // The object's own method, when the page gave enough arguments of types
    // it takes.
    const QMetaMethod m = methods.value(method);
    if (arguments.size() < m.parameterCount() || m.parameterCount() > 10)
        return;
    QVariantList converted;
    for (int i = 0; i < m.parameterCount(); ++i) {
        QVariant v = arguments.at(i);
        const int type = m.parameterType(i);
        if (type != QMetaType::QVariant && !v.convert(type))
            return;
        converted << v;
    }
    QGenericArgument args[10];
    for (int i = 0; i < converted.size(); ++i) {
        const int type = m.parameterType(i);
        args[i] = type == QMetaType::QVariant ? QGenericArgument("QVariant", &converted[i])
                                              : QGenericArgument(QMetaType::typeName(type), converted[i].constData());
    }
    m.invoke(target, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7],
             args[8], args[9]);
}

void QCefWidgetPrivate::onLoadFinished(bool ok)
{
    if (!page)
        return;
    if (ok) {
        emit q->loadEnd(true, 200);
        return;
    }
    const QUrl failed = page->requestedUrl();
    const QString host = failed.host();
    auto report = [this, failed](int code, const QString& text) {
        qCInfo(lmCefLog) << "load failed" << failed << code << text;
        emit q->loadError(true, code, text, failed.toString());
        emit q->loadEnd(true, code);
    };
    if (host.isEmpty()) {
        report(QCefWidget::kErrorFailed, QStringLiteral("net::ERR_FAILED"));
        return;
    }
    QPointer<QCefWidget> guard(q);
    if (lookupId >= 0)
        QHostInfo::abortHostLookup(lookupId);
    lookupId = QHostInfo::lookupHost(host, q, [this, guard, report](const QHostInfo& info) {
        if (!guard)
            return;
        lookupId = -1;
        if (info.error() == QHostInfo::HostNotFound)
            report(QCefWidget::kErrorNameNotResolved, QStringLiteral("net::ERR_NAME_NOT_RESOLVED"));
        else
            report(QCefWidget::kErrorFailed, QStringLiteral("net::ERR_FAILED"));
    });
}

void QCefWidgetPrivate::destroyBrowser()
{
    if (!view)
        return;
    qCDebug(lmCefLog) << "browser" << browserId << "ends";
    // Later: the close may come from within a call of the page itself.
    view->hide();
    if (page) {
        page->disconnect(q);
        page->setWebChannel(nullptr);
        page->deleteLater();
    }
    view->deleteLater();
    view = nullptr;
    page = nullptr;
}

QCefWidget::QCefWidget(const QString& cachePath, const QString& url, QWidget* parent)
    : QWidget(parent), d(new QCefWidgetPrivate)
{
    d->q = this;
    d->browserId = g_nextBrowserId++;
    d->cachePath = cachePath;
    QCefSetting::prepareEngine();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->view = new QWebEngineView(this);
    d->page = new QCefPage(profileFor(cachePath), this);
    d->page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    d->view->setPage(d->page);
    layout->addWidget(d->view);

    d->host = new QCefBridgeHost(this);
    d->channel = new QWebChannel(this);
    d->channel->registerObject(QStringLiteral("lmCefHost"), d->host);
    d->page->setWebChannel(d->channel, QWebEngineScript::ApplicationWorld);
    QObject::connect(d->host, &QCefBridgeHost::sigInvoke, this,
                     [this](const QString& object, const QString& method, const QVariantList& arguments,
                            const QString& origin, bool mainFrame) {
                         d->onInvoke(object, method, arguments, origin, mainFrame);
                     });

    connect(d->page, &QWebEnginePage::loadStarted, this, [this] { emit loadStart(true); });
    connect(d->page, &QWebEnginePage::loadFinished, this, [this](bool ok) { d->onLoadFinished(ok); });
    connect(d->page, &QWebEnginePage::urlChanged, this, [this](const QUrl& u) { emit urlChanged(true, u.toString()); });
    connect(d->page, &QCefPage::sigPopup, this, [this](const QUrl& u) { emit popupWindow(u.toString()); });
    connect(d->page, &QWebEnginePage::renderProcessTerminated, this,
            [](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                qCWarning(lmCefLog) << "page renderer ended" << status << code;
            });
    if (!url.isEmpty())
        navigateToUrl(url);
}

QCefWidget::~QCefWidget()
{
    if (d->lookupId >= 0)
        QHostInfo::abortHostLookup(d->lookupId);
    if (d->page) {
        d->page->disconnect(this);
        d->page->setWebChannel(nullptr);
    }
    delete d->view;
    delete d->page;
    delete d->channel;
    delete d;
}

void QCefWidget::setOsrEnabled(bool on)
{
    // The engine always draws into its own widget here; a host that paints
    // over the page grabs it (grabPage).
    d->osr = on;
}

bool QCefWidget::osrEnabled() const
{
    return d->osr;
}

void QCefWidget::setContextMenuEnabled(bool on)
{
    if (d->view)
        d->view->setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void QCefWidget::setAutoShowDevToolsContextMenu(bool on)
{
    Q_UNUSED(on) // no developer tools entry in the menu here
}

void QCefWidget::setBrowserBackgroundColor(const QColor& color)
{
    if (d->page)
        d->page->setBackgroundColor(color);
}

void QCefWidget::setAllowExecuteUnknownProtocolViaOS(bool on)
{
    if (on)
        qCInfo(lmCefLog) << "unknown schemes stay refused: the browser never hands addresses to the system";
}

void QCefWidget::setAutoDestoryCefWhenCloseEvent(bool on)
{
    d->autoDestroy = on;
}

bool QCefWidget::addInvokeMethod(const QString& name, QObject* object)
{
    if (!object || !isIdentifier(name)) {
        qCWarning(lmCefLog) << "bridge object refused:" << name;
        return false;
    }
    for (const auto& entry : d->objects) {
        if (entry.first == name) {
            qCWarning(lmCefLog) << "bridge object named twice:" << name;
            return false;
        }
    }
    object->setParent(this);
    d->objects.append({name, object});
    d->updateScripts();
    return true;
}

void QCefWidget::setAllowedOrigins(const QStringList& origins)
{
    d->allowedOrigins = origins;
}

QStringList QCefWidget::allowedOrigins() const
{
    return d->allowedOrigins;
}

QString QCefWidget::originOf(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("null");
    QString origin = url.scheme().toLower() + QStringLiteral("://") + url.host().toLower();
    const int port = url.port(-1);
    const bool defaultPort = (url.scheme() == QLatin1String("http") && port == 80) ||
                             (url.scheme() == QLatin1String("https") && port == 443);
    if (port >= 0 && !defaultPort)
        origin += QLatin1Char(':') + QString::number(port);
    return origin;
}

void QCefWidget::navigateToUrl(const QString& url)
{
    if (!d->page)
        return;
    const QUrl u = QUrl::fromUserInput(url);
    if (!QCefPage::isSchemeAllowed(u.scheme())) {
        qCWarning(lmCefLog) << "address of an unknown scheme refused:" << u.scheme();
        return;
    }
    d->page->load(u);
}

void QCefWidget::goBack()
{
    if (d->page)
        d->page->triggerAction(QWebEnginePage::Back);
}

void QCefWidget::goForward()
{
    if (d->page)
        d->page->triggerAction(QWebEnginePage::Forward);
}

void QCefWidget::executeJavascript(const QString& script)
{
    if (d->page)
        d->page->runJavaScript(script, QWebEngineScript::MainWorld);
}

int QCefWidget::browserId() const
{
    return d->browserId;
}

QUrl QCefWidget::url() const
{
    return d->page ? d->page->url() : QUrl();
}

bool QCefWidget::isBrowserAlive() const
{
    return d->view != nullptr;
}

QImage QCefWidget::grabPage()
{
    if (!d->view)
        return QImage();
    return d->view->grab().toImage();
}

void QCefWidget::closeEvent(QCloseEvent* event)
{
    if (d->autoDestroy)
        d->destroyBrowser();
    QWidget::closeEvent(event);
}
