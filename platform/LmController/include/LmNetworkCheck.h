#ifndef LMNETWORKCHECK_H
#define LMNETWORKCHECK_H

// LmMainController::networkIsConnected() is true when a network interface
// other than loopback is up and has an address. The check is injectable:
// tests decide what the machine has, so a plug-in's offline and online paths
// are both tested on any machine. An empty check restores the real one.

#include "LmControllerGlobal.h"

#include <functional>

using LmNetworkCheck = std::function<bool()>;
LMCONTROLLER_EXPORT void lmSetNetworkCheck(LmNetworkCheck check);

#endif // LMNETWORKCHECK_H
