#ifndef ITEMEFFECTS_H
#define ITEMEFFECTS_H

// The twelve item effect renderers. f is the value of "frame".
//
// Logical renderers draw the item's picture in item coordinates: Transparent,
// Flashing, Scale, Rotate, Shaking, Heartbeating. Device renderers work in
// device pixels on the identity transform: Flip, Drop, Float, Translate,
// Erase, Shutters. Drop, Float and Translate draw only inside the page as a
// board view's viewport shows it, so into any other device they draw nothing.
// Flashing, Shaking, Heartbeating, Flip and the turning Rotate count "frame"
// in elapsed milliseconds; the others run it from 0 to 1 (entrance) or from
// 1 to 0 (exit). Angles are taken with pi as 3.14.

#include "ItemBase.h"

// Fades: opacity f.
class ItemTransparent : public ItemBase
{
    Q_OBJECT
public:
    explicit ItemTransparent(QGraphicsItem* item);
protected:
    void draw(QPainter* painter) override;
};

// Blinks every 500 ms.
class ItemFlashing : public ItemBase
{
    Q_OBJECT
public:
    explicit ItemFlashing(QGraphicsItem* item);
    void setFrame(qreal value) override;
protected:
    void draw(QPainter* painter) override;
private:
    double m_opacity = 1;
};

// Scales by f about the item's centre (enlarge and shrink).
class ItemScale : public ItemBase
{
    Q_OBJECT
public:
    explicit ItemScale(QGraphicsItem* item);
protected:
    void draw(QPainter* painter) override;
};

// Fading: one turn while fading in or out; otherwise one turn every 250 ms.
class ItemRotate : public ItemBase
{
    Q_OBJECT
public:
    ItemRotate(QGraphicsItem* item, bool fading);
protected:
    QRectF boundingRectFor(const QRectF& sourceRect) const override;
    void draw(QPainter* painter) override;
private:
    bool m_fading;
};

// Swings by up to 5 degrees every 200 ms.
class ItemShaking : public ItemBase
{
    Q_OBJECT
public:
    explicit ItemShaking(QGraphicsItem* item);
    void setFrame(qreal value) override;
protected:
    QRectF boundingRectFor(const QRectF& sourceRect) const override;
    void draw(QPainter* painter) override;
private:
    double m_angle = 0;
};

// Beats every 500 ms: 150 ms up to 1.3 and back, 350 ms down to 0.9 and back.
class ItemHeartbeating : public ItemBase
{
    Q_OBJECT
public:
    explicit ItemHeartbeating(QGraphicsItem* item);
    void setFrame(qreal value) override;
protected:
    QRectF boundingRectFor(const QRectF& sourceRect) const override;
    void draw(QPainter* painter) override;
private:
    double m_scale = 1.0;
};

// Narrows, mirrors and widens again: horizontal scale cos(f / 100).
class ItemFlip : public ItemBase
{
    Q_OBJECT
public:
    explicit ItemFlip(QGraphicsItem* item);
protected:
    void draw(QPainter* painter) override;
};

// Falls from the top of the page and bounces into place while fading in.
class ItemDrop : public ItemBase
{
    Q_OBJECT
public:
    ItemDrop(QGraphicsItem* item, const QRectF& pageRect);
protected:
    QRectF boundingRectFor(const QRectF& sourceRect) const override;
    void draw(QPainter* painter) override;
};

// Floats 200 item units in from the named side, or away toward the opposite one.
class ItemFloat : public ItemBase
{
    Q_OBJECT
public:
    ItemFloat(QGraphicsItem* item, const QRectF& pageRect, int direction, bool entering);
protected:
    QRectF boundingRectFor(const QRectF& sourceRect) const override;
    void draw(QPainter* painter) override;
private:
    int m_direction;
    bool m_entering;
};

// Flies out until its edge reaches the far edge of the page.
class ItemTranslate : public ItemBase
{
    Q_OBJECT
public:
    ItemTranslate(QGraphicsItem* item, const QRectF& pageRect, int direction);
protected:
    QRectF boundingRectFor(const QRectF& sourceRect) const override;
    void draw(QPainter* painter) override;
private:
    int m_direction;
};

// Uncovered from the named edge (entering) or wiped away from it (leaving).
class ItemErase : public ItemBase
{
    Q_OBJECT
public:
    ItemErase(QGraphicsItem* item, int direction, bool entering);
protected:
    void draw(QPainter* painter) override;
private:
    int m_direction;
    bool m_entering;
};

// Fourteen bands opening together: vertical strips for direction 13,
// horizontal bands for any other.
class ItemShutters : public ItemBase
{
    Q_OBJECT
public:
    ItemShutters(QGraphicsItem* item, int direction);
protected:
    void draw(QPainter* painter) override;
private:
    int m_direction;
};

#endif // ITEMEFFECTS_H
