#include "QCefSetting.h"

#include "QCefLog_p.h"

#include <QByteArray>

#include <unistd.h>

namespace {
int g_port = 0;
bool g_started = false;
} // namespace

void QCefSetting::setRemoteDebuggingPort(int port)
{
    g_port = port > 0 && port < 65536 ? port : 0;
    if (g_started)
        qCInfo(lmCefLog) << "remote debugging port changed after the engine started; it applies from the next start";
    else if (g_port > 0)
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", "127.0.0.1:" + QByteArray::number(g_port));
    else
        qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
}

int QCefSetting::remoteDebuggingPort()
{
    return g_port;
}

void QCefSetting::prepareEngine()
{
    if (g_started)
        return;
    g_started = true;
    // The engine's sandbox cannot run for root (CI runs as root).
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (g_port <= 0 && qEnvironmentVariableIsSet("QTWEBENGINE_REMOTE_DEBUGGING")) {
        // Remote debugging is the board's setting, never left on by chance.
        qCInfo(lmCefLog) << "remote debugging of the browser stays off";
        qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    }
}

bool QCefSetting::engineStarted()
{
    return g_started;
}
