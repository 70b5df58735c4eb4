#include "ctkEvent.h"

#include "ctkEventConstants.h"

class ctkEventData : public QSharedData
{
public:
    QString topic;
    ctkDictionary properties;
};

ctkEvent::ctkEvent() = default;

ctkEvent::ctkEvent(const QString& topic, const ctkDictionary& properties)
    : d(new ctkEventData)
{
    // The topic is answered as a property without copying the dictionary.
    d->topic = topic;
    d->properties = properties;
}

ctkEvent::ctkEvent(const ctkEvent& other) = default;
ctkEvent& ctkEvent::operator=(const ctkEvent& other) = default;
ctkEvent::~ctkEvent() = default;

bool ctkEvent::isNull() const
{
    return !d.constData() || d->topic.isEmpty();
}

QString ctkEvent::getTopic() const
{
    return d.constData() ? d->topic : QString();
}

QVariant ctkEvent::getProperty(const QString& name) const
{
    if (!d.constData())
        return QVariant();
    if (name == ctkEventConstants::EVENT_TOPIC)
        return d->topic;
    return d->properties.value(name);
}

bool ctkEvent::containsProperty(const QString& name) const
{
    if (!d.constData())
        return false;
    return name == ctkEventConstants::EVENT_TOPIC || d->properties.contains(name);
}

QStringList ctkEvent::getPropertyNames() const
{
    if (!d.constData())
        return QStringList();
    QStringList names = d->properties.keys();
    if (!d->properties.contains(ctkEventConstants::EVENT_TOPIC))
        names.append(ctkEventConstants::EVENT_TOPIC);
    return names;
}

ctkDictionary ctkEvent::getProperties() const
{
    return d.constData() ? d->properties : ctkDictionary();
}

bool ctkEvent::operator==(const ctkEvent& other) const
{
    if (d.constData() == other.d.constData())
        return true;
    return getTopic() == other.getTopic() && getProperties() == other.getProperties();
}
