/*
 * Turns calls arriving over the web channel into a signal, arguments unchanged.
 */
#include "QCefBridgeHost_p.h"

void QCefBridgeHost::invoke(const QString& object, const QString& method, const QVariantList& arguments,
                            const QString& origin, bool mainFrame)
{
    emit sigInvoke(object, method, arguments, origin, mainFrame);
}
