#ifndef LMPROPERTYBASE_H
#define LMPROPERTYBASE_H

#include "LmGraphicsCoreGlobal.h"

#include <QMap>
#include <QScopedPointer>
#include <QVariant>
#include <QWidget>

class QGraphicsItem;
class LmPropertyBasePrivate;

// Base of the property panels the view shows for the selected items. The view
// hands a panel the selected items (setPropertyItems); a panel shows their
// values (setLmProperty) and reports the user's changes with sigPropertyChanged.
class LMGRAPHICSCORE_EXPORT LmPropertyBase : public QWidget
{
    Q_OBJECT
public:
    explicit LmPropertyBase(QWidget* parent = nullptr);
    ~LmPropertyBase() override;

    // Shows several values; the base calls the per-property form for each entry.
    virtual void setLmProperty(const QMap<int, QVariant>& values);
    virtual void setLmProperty(const int& id, const QVariant& value);
    // The items the panel works on; the base keeps the list.
    virtual void setPropertyItems(QList<QGraphicsItem*> items);
    QList<QGraphicsItem*> propertyItems() const;
    QVariant shownProperty(const int& id) const;

signals:
    void sigPropertyChanged(const QString& propertyId, const QVariant& value);

protected:
    void emitPropertyChanged(const QString& propertyId, const QVariant& value);

private:
    QScopedPointer<LmPropertyBasePrivate> d;
};

#endif // LMPROPERTYBASE_H
