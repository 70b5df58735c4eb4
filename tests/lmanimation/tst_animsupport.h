#ifndef TST_ANIMSUPPORT_H
#define TST_ANIMSUPPORT_H

// A two-colour board item for the effect tests: 280 x 140, red on the left
// half, blue on the right half, so a turn or a mirror shows.

#include "ItemEffectData.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItem.h"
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

// A board item that can play effects, as the effect controller meets it: a
// picture (65538), audio (65543) or video (65542) item of the given size that
// records the animation state changes it is told of.
class EffectItem : public QGraphicsItem, public LmItem, public LmGraphicsItem
{
public:
    enum Kind { Picture = 65538, Video = 65542, Audio = 65543 };

    explicit EffectItem(Kind kind = Picture, const QSizeF& size = QSizeF(120, 80)) : m_kind(kind), m_size(size) {}

    int type() const override { return m_kind; }
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
    QRectF boundingRect() const override { return QRectF(QPointF(), m_size); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(boundingRect(), m_kind == Picture ? QColor(0x4a, 0x90, 0xd9) : QColor(0x7c, 0xb3, 0x42));
    }
    QString animationTypeName() const override
    {
        return m_kind == Picture ? QStringLiteral("Picture") : m_kind == Audio ? QStringLiteral("Audio")
                                                                                : QStringLiteral("Video");
    }
    void animationStateChange(bool first, bool second) override { stateChanges << qMakePair(first, second); }

    QString uuidString() const { return LmItem::uuidText(uuid()); }
    // Gives the item an effect in the slot of action and answers its id.
    QString giveEffect(int action, int type, int trigger, int duration = 10, const QString& source = QString())
    {
        itemEffectData()->setEffectData(action, {{"action", action},
                                                 {"type", type},
                                                 {"direction", 0},
                                                 {"duration", duration},
                                                 {"trigger", trigger},
                                                 {"triggersource", source}});
        return itemEffectData()->getID(action);
    }

    QList<QPair<bool, bool>> stateChanges;

private:
    Kind m_kind;
    QSizeF m_size;
};

#endif // TST_ANIMSUPPORT_H
