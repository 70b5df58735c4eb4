#ifndef LMMINDNODEITEM_H
#define LMMINDNODEITEM_H

#include "LmNodeDelegate.h"
#include "LmNodeItem.h"

// The box of a mind-map topic: the base box with the four "add" requests of
// its "+" buttons.
class LmMindNodeItem : public LmNodeItem
{
    Q_OBJECT
public:
    explicit LmMindNodeItem(QGraphicsItem* parent = nullptr);
    ~LmMindNodeItem() override;

    QString pasteMimeType() const override;

signals:
    // The box's own request (the base box's signal of the same name is not used).
    void addRightNode();
    void addLeftNode();
    void addTopNode();
    void addBottomNode();
};

// The "+" buttons around a selected mind-map box: left and right on the
// central topic, outward, above and below on a branch.
class LmMindNodeDelegate : public LmNodeDelegate
{
    Q_OBJECT
public:
    explicit LmMindNodeDelegate(QGraphicsItem* item, QObject* parent = nullptr);
    ~LmMindNodeDelegate() override;

    void buildButtons() override;

signals:
    void addLeftNode();
    void addTopNode();
    void addBottomNode();
};

#endif // LMMINDNODEITEM_H
