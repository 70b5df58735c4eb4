#ifndef QCEFENGINE_P_H
#define QCEFENGINE_P_H

#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QVariantList>

class QWidget;

// What the engine reports to the widget it serves.
class QCefEngineHost
{
public:
    virtual ~QCefEngineHost() = default;
    // A bridge call of page script (see QCefBridgeHost).
    virtual void invoked(const QString& object, const QString& method, const QVariantList& arguments,
                         const QString& origin, bool mainFrame) = 0;
    virtual void loadStarted() = 0;
    // The main frame finished loading requested, well or not.
    virtual void loadFinished(bool ok, const QUrl& requested) = 0;
    virtual void urlChanged(const QUrl& url) = 0;
    // The page asked for a new window showing url.
    virtual void popup(const QUrl& url) = 0;
};

// The web engine behind a QCefWidget. It lives in the library QCefEngine,
// which QCefWidget opens when the first browser is made: the web engine's
// libraries never load with the plug-ins that link QCefWidget.
class QCefEngine
{
public:
    virtual ~QCefEngine() = default;

    // The engine's view, laid out in the widget; null once the browser ended.
    virtual QWidget* view() const = 0;
    virtual void setContextMenuEnabled(bool on) = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    // The bridge's objects and their methods, a JSON array of [name,
    // [methods]]; empty: no bridge.
    virtual void setBridgeObjects(const QString& objectsJson) = 0;
    // False when the address's scheme is refused.
    virtual bool load(const QUrl& url) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void runJavaScript(const QString& script) = 0;
    virtual QUrl url() const = 0;
    virtual QImage grab() = 0;
    // Ends the browser (later: the call may come from the page itself).
    virtual void end() = 0;
};

// The entry point of the engine library: an engine in widget, reporting to
// host. The engine library links nothing of QCefWidget's: it calls the
// widget only through host.
using QCefEngineCreate = QCefEngine* (*)(QWidget* widget, const QString& cachePath, QCefEngineHost* host);
#define QCEF_ENGINE_ENTRY "qcefEngineCreate"

#endif // QCEFENGINE_P_H
