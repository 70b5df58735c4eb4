#ifndef QCEFSETTING_H
#define QCEFSETTING_H

#include "QCefWidgetGlobal.h"

// Process-wide settings of the embedded browser.
class QCEFWIDGET_EXPORT QCefSetting
{
public:
    // Remote debugging of the browser, off (0) by default. A port above 0
    // takes effect when the browser engine starts (the first QCefWidget of
    // the process) and listens on the loopback address only; later changes
    // are kept but the running engine keeps its port.
    static void setRemoteDebuggingPort(int port);
    static int remoteDebuggingPort();

    // Prepares the process for the engine: the engine's own sandbox is off
    // for root (it cannot run there) and the remote-debugging port goes into
    // the engine's environment. QCefWidget calls it; the main program may
    // call it earlier. Idempotent.
    static void prepareEngine();
    // True once a QCefWidget started the engine.
    static bool engineStarted();
};

#endif // QCEFSETTING_H
