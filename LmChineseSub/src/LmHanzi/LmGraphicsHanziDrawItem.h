#pragma once

#include "HanziStroke.h"
#include "LmChineseGlobal.h"

#include <QGraphicsObject>
#include <QVector>

#include <memory>

class QPropertyAnimation;
class LmGraphicsHanziDrawItemPrivate;

// Draws one character from its stroke records and writes its strokes: one
// after the other (mode 1, continuation), one per request (mode 2, step) or
// the stroke clicked (mode 3). A stroke is written by a thick round pen
// moving along its median, clipped to its outline.
class LMCHINESE_EXPORT LmGraphicsHanziDrawItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(double animationProcess READ animationProcess WRITE setAnimationProcess NOTIFY animationProcessChanged)
public:
    enum Mode { Idle = 0, Continuation = 1, Step = 2, SingleStroke = 3 };

    explicit LmGraphicsHanziDrawItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsHanziDrawItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Takes ownership of the records; the records it held before are freed.
    void setStrokes(const QList<HanziStroke*>& strokes);
    QList<HanziStroke*> strokes() const;

    void setFaded(bool faded);
    bool isFaded() const;

    void playStrokes(int mode);
    void stopAnimation(bool deleteIt);

    double animationProcess() const;
    void setAnimationProcess(double value);

    int mode() const;
    int currentStroke() const;
    void setCurrentStroke(int index);
    QVector<int> finishedStrokes() const;
    QPropertyAnimation* animation() const;

    // Glyph units (y up) to item coordinates for a box of w x h.
    static QTransform glyphTransform(qreal w, qreal h);

signals:
    void animationProcessChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void animateStroke();
    void onStrokeFinished(quint64 run);
    int strokeAt(const QPointF& pos) const;

    std::unique_ptr<LmGraphicsHanziDrawItemPrivate> d;
};
