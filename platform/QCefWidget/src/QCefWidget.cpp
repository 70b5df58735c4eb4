// The browser widget, the light half: it links no part of the web engine,
// which lives in the library QCefEngine, opened when the first browser is
// made. The bridge's rules (names, origins, argument conversion) stay here.

#include "QCefWidget.h"

#include "QCefEngine_p.h"
#include "QCefLog_p.h"
#include "QCefSetting.h"

#include <LmLazyLibrary.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QOpenGLContext>
#include <QPointer>
#include <QRegularExpression>

#include <memory>

// These macros place the declaration in Qt's own namespace when Qt was built with one, so that it
// names the same symbol Qt exports.
QT_BEGIN_NAMESPACE
// Qt's own, exported but declared only in its private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

Q_LOGGING_CATEGORY(lmCefLog, "lm.cef")

namespace {

// Ids start at 1 and count up for the life of the process. Widgets live on the GUI thread, so the
// counter needs no lock.
int g_nextBrowserId = 1;

// Names that pass can stand in a script as plain identifiers: "lm_1" and "$a" pass, while "1lm",
// "a-b" and an empty name fail.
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
    // Starting after QObject's own methods keeps deleteLater and the like out of the page's reach.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.access() != QMetaMethod::Public || m.methodType() == QMetaMethod::Signal)
            continue;
        const QString name = QString::fromLatin1(m.name());
        // For overloads, and for the shorter forms Qt lists for default arguments, the entry with
        // the most parameters wins: of f(int) and f(int, int) the second is kept. On a tie the
        // first one found stays.
        if (!methods.contains(name) || m.parameterCount() > methods.value(name).parameterCount())
            methods.insert(name, m);
    }
    return methods;
}

// The web engine draws its pages in GL contexts that share one global
// context with the GUI's. The board does not make it at its start (with
// Qt::AA_ShareOpenGLContexts: a quarter of a second before the first
// window); the first browser makes it, before the engine's libraries load,
// as the application object would have.
void ensureSharedGlContext()
{
    // From the second browser on the context exists and this returns at once. Without a GUI
    // application no context can be made.
    if (QOpenGLContext::globalShareContext() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Part of the first browser's wait, under the busy pointer as the rest.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    auto* context = new QOpenGLContext;
    const bool created = context->create();
    QGuiApplication::restoreOverrideCursor();
    if (!created) {
        qCWarning(lmCefLog) << "no OpenGL context for the web engine: it draws without one";
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
    // The routine runs while the application object is destroyed. It clears the global pointer
    // before the delete, so nobody can fetch a context that is already gone. It captures nothing
    // because Qt takes a plain function pointer here.
    qAddPostRoutine([] {
        QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
        delete shared;
    });
}

// The engine library's entry point; null when it cannot be loaded.
QCefEngineCreate engineEntry()
{
    ensureSharedGlContext();
    return reinterpret_cast<QCefEngineCreate>(LmLazyLibrary::symbol(reinterpret_cast<const void*>(&isIdentifier),
                                                                    QStringLiteral("QCefEngine"), QCEF_ENGINE_ENTRY));
}

} // namespace

// State behind one widget and the receiver of the engine's callbacks. The callbacks emit through
// q, so this record has to outlive the engine.
class QCefWidgetPrivate : public QCefEngineHost
{
public:
    QCefWidget* q = nullptr;
    int browserId = 0;
    std::unique_ptr<QCefEngine> engine;
    // Bridge objects in the order they were added. The widget owns them; when one is deleted
    // elsewhere its pointer turns null, but the entry and its name stay.
    QList<QPair<QString, QPointer<QObject>>> objects;
    // Empty means that no origin list is applied; the check against the page now shown in
    // invoked() still holds.
    QStringList allowedOrigins;
    bool osr = false;
    bool autoDestroy = false;
    // Id of the host lookup running after a failed load, -1 when there is none.
    int lookupId = -1;

    void updateScripts();
    void invoked(const QString& object, const QString& method, const QVariantList& arguments, const QString& origin,
                 bool mainFrame) override;
    void loadStarted() override { emit q->loadStart(true); }
    void loadFinished(bool ok, const QUrl& requested) override;
    void urlChanged(const QUrl& url) override { emit q->urlChanged(true, url.toString()); }
    void popup(const QUrl& url) override { emit q->popupWindow(url.toString()); }
    void refuse(const QString& method, const QString& reason);
};

// Tells the engine which objects and methods the page may see, as JSON pairs of a name and its
// methods. An object "board" with slots stop and start gives [["board",["start","stop"]]]. It runs
// when an object is added, so one deleted later can still be called by the page until then;
// invoked() refuses such a call.
void QCefWidgetPrivate::updateScripts()
{
    if (!engine)
        return;
    if (objects.isEmpty()) {
        engine->setBridgeObjects(QString());
        return;
    }
    QJsonArray list;
    for (const auto& entry : objects) {
        if (!entry.second)
            continue;
        QJsonArray methods;
        const QHash<QString, QMetaMethod> found = invokableMethods(entry.second);
        QStringList names = found.keys();
        // The hash has no fixed order; sorting gives the same text for the same objects.
        names.sort();
        for (const QString& m : names) {
            if (isIdentifier(m))
                methods.append(m);
        }
        list.append(QJsonArray{entry.first, methods});
    }
    engine->setBridgeObjects(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

void QCefWidgetPrivate::refuse(const QString& method, const QString& reason)
{
    qCWarning(lmCefLog) << "bridge call dropped:" << method << reason;
    emit q->invokeRefused(method, reason);
}

// Takes a call from the page through its checks: main frame, known object, listed origin, page
// still shown, known method. The first that fails ends the call through refuse(). A call that
// passes is first announced by invokeMethodNotify and then, if the arguments fit, made on the
// object itself.
void QCefWidgetPrivate::invoked(const QString& object, const QString& method, const QVariantList& arguments,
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
    // The comparison is of exact text, so entries must be written as originOf() builds them: lower
    // case, no path, no default port.
    if (!allowedOrigins.isEmpty() && !allowedOrigins.contains(origin)) {
        refuse(method, QStringLiteral("page of origin %1").arg(origin));
        return;
    }
    // The document that called must still be the one shown.
    if (engine && engine->view() && QCefWidget::originOf(engine->url()) != origin) {
        refuse(method, QStringLiteral("origin %1 is no longer shown").arg(origin));
        return;
    }
    const QHash<QString, QMetaMethod> methods = invokableMethods(target);
    if (!methods.contains(method)) {
        refuse(method, QStringLiteral("no such method"));
        return;
    }
    qCDebug(lmCefLog) << "bridge call" << object << method << arguments;
    // A slot of the signal may delete the object, or the whole widget and the object with it as
    // its child. Nothing of either may be used after the emit unless the guard still holds.
    QPointer<QObject> guard(target);
    emit q->invokeMethodNotify(browserId, 0, method, arguments);
    if (!guard)
        return;
    // The object's own method, when the page gave enough arguments of types
    // it takes.
    const QMetaMethod m = methods.value(method);
    // Surplus arguments are dropped: a method of two parameters called with three gets the first
    // two, and called with one it is not run. Ten is the most that QMetaMethod::invoke takes.
    if (arguments.size() < m.parameterCount() || m.parameterCount() > 10)
        return;
    QVariantList converted;
    for (int i = 0; i < m.parameterCount(); ++i) {
        QVariant v = arguments.at(i);
        const int type = m.parameterType(i);
        // A QVariant parameter takes the value as it came. Others must convert: for an int, the
        // text "12" becomes 12, while "abc" ends the call here, after the signal has gone out.
        if (type != QMetaType::QVariant && !v.convert(type))
            return;
        converted << v;
    }
    // QGenericArgument holds only pointers, so the converted list must stay alive and unchanged
    // until invoke returns. Entries left empty mark the end of the arguments.
    QGenericArgument args[10];
    for (int i = 0; i < converted.size(); ++i) {
        const int type = m.parameterType(i);
        args[i] = type == QMetaType::QVariant ? QGenericArgument("QVariant", &converted[i])
                                              : QGenericArgument(QMetaType::typeName(type), converted[i].constData());
    }
    m.invoke(target, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7],
             args[8], args[9]);
}

// Success is reported as 200 whatever the server's status was. The engine gives no reason for a
// failure, so a host lookup of our own tells an unknown name from other errors; loadError and
// loadEnd then come later, from the event loop.
void QCefWidgetPrivate::loadFinished(bool ok, const QUrl& requested)
{
    if (ok) {
        emit q->loadEnd(true, 200);
        return;
    }
    const QUrl failed = requested;
    const QString host = failed.host();
    // Captures the address by value, because it may run after this function has returned.
    auto report = [this, failed](int code, const QString& text) {
        qCInfo(lmCefLog) << "load failed" << failed << code << text;
        emit q->loadError(true, code, text, failed.toString());
        emit q->loadEnd(true, code);
    };
    // An address without a host, such as a local file, has nothing to look up and is reported at
    // once.
    if (host.isEmpty()) {
        report(QCefWidget::kErrorFailed, QStringLiteral("net::ERR_FAILED"));
        return;
    }
    QPointer<QCefWidget> guard(q);
    // A newer failure replaces a lookup still running, so just the newer one is reported.
    if (lookupId >= 0)
        QHostInfo::abortHostLookup(lookupId);
    lookupId = QHostInfo::lookupHost(host, q, [this, guard, report](const QHostInfo& info) {
        if (!guard)
            return;
        lookupId = -1;
        // A lookup that succeeds also ends in the general error: the name is known, so the load
        // failed for another reason.
        if (info.error() == QHostInfo::HostNotFound)
            report(QCefWidget::kErrorNameNotResolved, QStringLiteral("net::ERR_NAME_NOT_RESOLVED"));
        else
            report(QCefWidget::kErrorFailed, QStringLiteral("net::ERR_FAILED"));
    });
}

// The order matters: q and the id are set before the engine gets d as its host, and
// prepareEngine() sets the environment before the engine library is opened. Without an engine the
// widget still works as an empty one, which is why the other methods test d->engine.
QCefWidget::QCefWidget(const QString& cachePath, const QString& url, QWidget* parent)
    : QWidget(parent), d(new QCefWidgetPrivate)
{
    d->q = this;
    d->browserId = g_nextBrowserId++;
    QCefSetting::prepareEngine();
    if (const QCefEngineCreate create = engineEntry())
        d->engine.reset(create(this, cachePath, d));
    else
        qCWarning(lmCefLog) << "no web engine: browser" << d->browserId << "stays empty";
    if (!url.isEmpty())
        navigateToUrl(url);
}

// The lookup's callback uses d, so it is aborted first. The engine goes next, while d and the
// widget can still take its callbacks.
QCefWidget::~QCefWidget()
{
    if (d->lookupId >= 0)
        QHostInfo::abortHostLookup(d->lookupId);
    d->engine.reset();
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
    if (d->engine)
        d->engine->setContextMenuEnabled(on);
}

void QCefWidget::setAutoShowDevToolsContextMenu(bool on)
{
    Q_UNUSED(on) // no developer tools entry in the menu here
}

void QCefWidget::setBrowserBackgroundColor(const QColor& color)
{
    if (d->engine)
        d->engine->setBackgroundColor(color);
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
    // From here the widget owns the object. This comes after the checks, so a refused object stays
    // with the caller.
    object->setParent(this);
    d->objects.append({name, object});
    d->updateScripts();
    return true;
}

// Read afresh at each bridge call, so a change also applies to the page already loaded.
void QCefWidget::setAllowedOrigins(const QStringList& origins)
{
    d->allowedOrigins = origins;
}

QStringList QCefWidget::allowedOrigins() const
{
    return d->allowedOrigins;
}

// Builds the text that bridge calls are compared by. For http, port 8080 is kept and port 80 is
// left out, as is 443 for https. Addresses that are invalid or have no host all share the origin
// "null".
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

// fromUserInput completes what a person would type: a bare host name gets a scheme and an absolute
// local path becomes a file address.
void QCefWidget::navigateToUrl(const QString& url)
{
    if (!d->engine)
        return;
    const QUrl u = QUrl::fromUserInput(url);
    if (!d->engine->load(u))
        qCWarning(lmCefLog) << "address of an unknown scheme refused:" << u.scheme();
}

void QCefWidget::goBack()
{
    if (d->engine)
        d->engine->goBack();
}

void QCefWidget::goForward()
{
    if (d->engine)
        d->engine->goForward();
}

void QCefWidget::executeJavascript(const QString& script)
{
    if (d->engine)
        d->engine->runJavaScript(script);
}

int QCefWidget::browserId() const
{
    return d->browserId;
}

QUrl QCefWidget::url() const
{
    return d->engine ? d->engine->url() : QUrl();
}

// The engine object can be there without a view, so both are tested.
bool QCefWidget::isBrowserAlive() const
{
    return d->engine && d->engine->view();
}

QImage QCefWidget::grabPage()
{
    return d->engine ? d->engine->grab() : QImage();
}

void QCefWidget::closeEvent(QCloseEvent* event)
{
    // Just the browser ends here; the engine object is kept until the destructor.
    if (d->autoDestroy && d->engine && d->engine->view()) {
        qCDebug(lmCefLog) << "browser" << d->browserId << "ends";
        d->engine->end();
    }
    QWidget::closeEvent(event);
}
