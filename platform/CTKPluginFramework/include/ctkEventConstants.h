#ifndef CTKEVENTCONSTANTS_H
#define CTKEVENTCONSTANTS_H

#include "ctkPluginFramework_global.h"

#include <QString>

struct CTKPLUGINFRAMEWORK_EXPORT ctkEventConstants
{
    // Registration property of an event handler: the topic (QString) or the
    // topics (QStringList) it listens to; "a/b/*" listens to everything below
    // "a/b/", "*" to every topic. Also the event property holding the topic.
    static const QString EVENT_TOPIC; // "event.topics"
};

#endif // CTKEVENTCONSTANTS_H
