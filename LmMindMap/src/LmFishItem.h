#ifndef LMFISHITEM_H
#define LMFISHITEM_H

#include "LmNodeDelegate.h"
#include "LmNodeItem.h"

// The box of a fishbone topic: the base box, whose one "+" button adds a
// bone (its request is the base box's addRightNode).
class LmFishItem : public LmNodeItem
{
    Q_OBJECT
public:
    explicit LmFishItem(QGraphicsItem* parent = nullptr);
    ~LmFishItem() override;

    QString pasteMimeType() const override;
};

// The one "+" button right of a selected fishbone box.
class LmFishDelegate : public LmNodeDelegate
{
    Q_OBJECT
public:
    explicit LmFishDelegate(QGraphicsItem* item, QObject* parent = nullptr);
    ~LmFishDelegate() override;

    void buildButtons() override;
};

#endif // LMFISHITEM_H
