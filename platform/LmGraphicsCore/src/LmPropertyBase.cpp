/*
 * Remembers the values shown for a set of graphics items, by property id, and reports edits
 * through sigPropertyChanged without storing them.
 */
#include "LmPropertyBase.h"

#include <QGraphicsItem>

class LmPropertyBasePrivate
{
public:
    // Not owned: the items are not deleted with the widget.
    QList<QGraphicsItem*> items;
    QMap<int, QVariant> shown;
};

LmPropertyBase::LmPropertyBase(QWidget* parent) : QWidget(parent), d(new LmPropertyBasePrivate) {}

LmPropertyBase::~LmPropertyBase() = default;

// Applies the values one at a time, in ascending id order.
void LmPropertyBase::setLmProperty(const QMap<int, QVariant>& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        setLmProperty(it.key(), it.value());
}

void LmPropertyBase::setLmProperty(const int& id, const QVariant& value)
{
    d->shown.insert(id, value);
}

void LmPropertyBase::setPropertyItems(QList<QGraphicsItem*> items)
{
    d->items = items;
}

QList<QGraphicsItem*> LmPropertyBase::propertyItems() const
{
    return d->items;
}

// An id that was never set gives an invalid QVariant.
QVariant LmPropertyBase::shownProperty(const int& id) const
{
    return d->shown.value(id);
}

void LmPropertyBase::emitPropertyChanged(const QString& propertyId, const QVariant& value)
{
    emit sigPropertyChanged(propertyId, value);
}
