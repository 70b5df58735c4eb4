#ifndef QCEFBRIDGEHOST_P_H
#define QCEFBRIDGEHOST_P_H

#include <QObject>
#include <QVariantList>

// The one object the page's bridge script talks to over the web channel
// (from the script's own world, which page script cannot reach). Every call
// of window.<name>.<method>(...) arrives here as invoke(...).
class QCefBridgeHost : public QObject
{
    Q_OBJECT
public:
    explicit QCefBridgeHost(QObject* parent = nullptr) : QObject(parent) {}

    // object: the name the page used; origin: location.origin of the calling
    // document; mainFrame: the calling document is the top one.
    Q_INVOKABLE void invoke(const QString& object, const QString& method, const QVariantList& arguments,
                            const QString& origin, bool mainFrame);

signals:
    void sigInvoke(const QString& object, const QString& method, const QVariantList& arguments,
                   const QString& origin, bool mainFrame);
};

#endif // QCEFBRIDGEHOST_P_H
