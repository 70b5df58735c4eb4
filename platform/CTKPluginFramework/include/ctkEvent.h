#ifndef CTKEVENT_H
#define CTKEVENT_H

#include "ctkPluginFramework_global.h"
#include "ctkDictionary.h"

#include <QMetaType>
#include <QSharedDataPointer>
#include <QStringList>

class ctkEventData;

// An event of the event admin: a topic ("org/vantrel/...") and properties.
// Copies share their data, so handing an event around is cheap.
class CTKPLUGINFRAMEWORK_EXPORT ctkEvent
{
public:
    ctkEvent();
    explicit ctkEvent(const QString& topic, const ctkDictionary& properties = ctkDictionary());
    ctkEvent(const ctkEvent& other);
    ctkEvent& operator=(const ctkEvent& other);
    ~ctkEvent();

    bool isNull() const;
    QString getTopic() const;
    // The topic is also readable as the property ctkEventConstants::EVENT_TOPIC.
    QVariant getProperty(const QString& name) const;
    bool containsProperty(const QString& name) const;
    QStringList getPropertyNames() const;
    // The properties as given to the constructor.
    ctkDictionary getProperties() const;

    bool operator==(const ctkEvent& other) const;
    bool operator!=(const ctkEvent& other) const { return !(*this == other); }

private:
    QSharedDataPointer<ctkEventData> d;
};

Q_DECLARE_METATYPE(ctkEvent)

#endif // CTKEVENT_H
