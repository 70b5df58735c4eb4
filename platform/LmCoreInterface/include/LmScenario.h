#ifndef LMSCENARIO_H
#define LMSCENARIO_H

#include <QString>

// The scenario of a board process.
enum LmScenario {
    LmScenarioPrepare = 0,
    LmScenarioClassing = 1,
    LmScenarioTab = 2
};

// The single-instance identity of a scenario: "RuVorurEvizu_Prepare_",
// "RuVorurEvizu_Classing_" or "RuVorurEvizu_Tab_" (any other value) followed
// by the application name.
inline QString lmScenarioAppId(int scenario, const QString& appName)
{
    switch (scenario) {
    case LmScenarioPrepare:
        return QStringLiteral("RuVorurEvizu_Prepare_") + appName;
    case LmScenarioClassing:
        return QStringLiteral("RuVorurEvizu_Classing_") + appName;
    default:
        return QStringLiteral("RuVorurEvizu_Tab_") + appName;
    }
}

#endif // LMSCENARIO_H
