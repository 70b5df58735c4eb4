#ifndef LMSETTINGKEYS_H
#define LMSETTINGKEYS_H

// Settings that more than one deliverable reads or writes, named once, so a
// reader and the writer cannot drift apart (group "AppConfig" of
// config/setting.ini: the settings dialog writes it, the main program, the
// controller and the split screen read it).

#include "LmMainController.h"

namespace LmSettingKeys {
constexpr char AppConfig[] = "AppConfig";
constexpr char AutoSave[] = "autoSave";   // minutes; stored and sent to the other processes
constexpr char ShowText[] = "showText";   // tool names beside the teaching toolbars' icons
constexpr char BigScreen[] = "bigScreen"; // start in the teaching board (read at start)
} // namespace LmSettingKeys

// Whether the teaching toolbars show tool names beside their icons (default
// true).
inline bool lmToolNamesShown()
{
    return LmMainController::getInstance()
        ->getSettingsValue(QLatin1String(LmSettingKeys::AppConfig), QLatin1String(LmSettingKeys::ShowText), true)
        .toBool();
}

#endif // LMSETTINGKEYS_H
