#ifndef CTKPLUGINCONSTANTS_H
#define CTKPLUGINCONSTANTS_H

#include "ctkPluginFramework_global.h"

#include <QString>

// Names of manifest headers, service properties and framework properties.
struct CTKPLUGINFRAMEWORK_EXPORT ctkPluginConstants
{
    // Manifest headers (":/<library base name>/META-INF/MANIFEST.MF").
    static const QString PLUGIN_SYMBOLICNAME;    // "Plugin-SymbolicName"
    static const QString PLUGIN_ACTIVATIONPOLICY; // "Plugin-ActivationPolicy"
    static const QString PLUGIN_CATEGORY;        // "Plugin-Category"
    static const QString PLUGIN_CONTACTADDRESS;  // "Plugin-ContactAddress"
    static const QString PLUGIN_DESCRIPTION;     // "Plugin-Description"
    static const QString PLUGIN_NAME;            // "Plugin-Name"
    static const QString PLUGIN_VENDOR;          // "Plugin-Vendor"
    static const QString PLUGIN_VERSION;         // "Plugin-Version"
    static const QString ACTIVATION_EAGER;       // "eager"
    static const QString ACTIVATION_LAZY;        // "lazy"

    // Service properties set by the framework ("service.ranking" defaults to 0).
    static const QString OBJECTCLASS;            // "objectclass"
    static const QString SERVICE_ID;             // "service.id"
    static const QString SERVICE_RANKING;        // "service.ranking"

    // Framework properties (ctkPluginFrameworkLauncher::setFrameworkProperties).
    static const QString FRAMEWORK_STORAGE;      // "org.commontk.pluginfw.storage"
    static const QString FRAMEWORK_SYMBOLICNAME; // "org.commontk.pluginfw"
};

#endif // CTKPLUGINCONSTANTS_H
