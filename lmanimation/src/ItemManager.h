#ifndef ITEMMANAGER_H
#define ITEMMANAGER_H

#include <QList>
#include <QObject>
#include <QRectF>
#include <QVariantHash>

class QPropertyAnimation;
class LmItem;

// Turns one stored effect record into what plays it: a renderer (ItemBase)
// and the QPropertyAnimation that drives its "frame" over the record's
// duration. Created by the item effect controller as its child.
class ItemManager : public QObject
{
    Q_OBJECT

public:
    explicit ItemManager(QObject* parent);

    // The effect types offered for action 0, 1 or 2, without ET_None; empty
    // for any other action.
    QList<int> effectTypes(int action) const;

    // The renderer and the animation of the item's effect effectId. The
    // animation has no parent (the caller's animation group takes it) and
    // carries the dynamic properties of EffectProperty; the renderer is the
    // animation's child until ItemBase::handToItem(). A type outside 1-19
    // makes no renderer and leaves effect as it was; a backward run lasts
    // 1 ms. Without an item nothing is made.
    void createEffectAnimation(const QRectF& pageRect, const QString& effectId, LmItem* item, bool backward,
                               QObject*& effect, QPropertyAnimation*& animation) const;

    // The "frame" animation of a record: 0 to 1 (exit: 1 to 0), or 0 to the
    // duration when counting, over the duration (0 when missing; at most
    // EffectMaxDuration).
    QPropertyAnimation* createFrameAnimation(const QVariantHash& record, bool counting) const;
};

#endif // ITEMMANAGER_H
