#ifndef LMORGANIZATIONITEM_H
#define LMORGANIZATIONITEM_H

#include "LmNodeDelegate.h"
#include "LmNodeItem.h"

// The box of an organisation-chart topic: the base box with the requests of
// its "+" buttons (a child below, a sibling before or after it).
class LmOrganizationItem : public LmNodeItem
{
    Q_OBJECT
public:
    explicit LmOrganizationItem(QGraphicsItem* parent = nullptr);
    ~LmOrganizationItem() override;

    QString pasteMimeType() const override;

signals:
    void addLeftNode();
    void addBottomNode();
};

// The "+" buttons around a selected organisation-chart box: below it always,
// and on a branch also left and right of it (a sibling before or after).
class LmOrganizationDelegate : public LmNodeDelegate
{
    Q_OBJECT
public:
    explicit LmOrganizationDelegate(QGraphicsItem* item, QObject* parent = nullptr);
    ~LmOrganizationDelegate() override;

    void buildButtons() override;

signals:
    void addLeftNode();
    void addBottomNode();
};

#endif // LMORGANIZATIONITEM_H
