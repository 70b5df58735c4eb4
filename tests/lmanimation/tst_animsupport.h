#ifndef TST_ANIMSUPPORT_H
#define TST_ANIMSUPPORT_H

// A two-colour board item for the effect tests: 280 x 140, red on the left
// half, blue on the right half, so a turn or a mirror shows.

#include "ItemEffectData.h"
#include "LmCoreGraphicsScene.h"
#include "LmItem.h"

#include <QGraphicsItem>
#include <QPainter>

class TwoColourItem : public QGraphicsItem, public LmItem
{
public:
    enum { Type = 65536 + 950 };
    static constexpr int Width = 280;
    static constexpr int Height = 140;

    int type() const override { return Type; }
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
    QRectF boundingRect() const override { return QRectF(0, 0, Width, Height); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(QRectF(0, 0, Width / 2, Height), Qt::red);
        painter->fillRect(QRectF(Width / 2, 0, Width / 2, Height), Qt::blue);
    }

    // Stores record under its "action" and answers the effect id.
    QString giveEffect(const QVariantHash& record, int action)
    {
        itemEffectData()->setEffectData(action, record);
        return itemEffectData()->getID(action);
    }
};

#endif // TST_ANIMSUPPORT_H
