#ifndef LMINSERTPLACEMENT_H
#define LMINSERTPLACEMENT_H

// Where a new item goes on a page when every new item of its kind is put at
// one point (the page centre): moved on down and to the right, one step at a
// time, while a board item of the page already stands exactly there, so that
// no new item hides an earlier one and a second insert can be told apart.
// A step is 24 pixels on the screen, whatever the board's zoom.

#include "LmCoreGraphicsScene.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QPointF>

namespace LmInsertPlacement {

constexpr qreal kStep = 24;
constexpr int kMaxSteps = 64;

// One step in page units: kStep screen pixels in the page's first view.
inline qreal step(const QGraphicsScene* page)
{
    const QList<QGraphicsView*> views = page ? page->views() : QList<QGraphicsView*>();
    const qreal scale = views.isEmpty() ? 1.0 : views.first()->transform().m11();
    return scale > 0.01 ? kStep / scale : kStep;
}

// The position for item (not yet on a page) when it would stand at pos on
// page: pos itself when no top-level board item there has the same centre
// or the same top-left corner, else pos moved on by one step down and right
// until it is free (at most kMaxSteps steps).
inline QPointF freePosition(const QGraphicsScene* page, const QGraphicsItem* item, const QPointF& pos)
{
    if (!page || !item)
        return pos;
    const QRectF own = item->mapRectToParent(item->boundingRect()).translated(-item->pos());
    const auto close = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1.0; };
    const QList<QGraphicsItem*> all = page->items();
    const qreal d = step(page);
    QPointF at = pos;
    for (int i = 0; i < kMaxSteps; ++i) {
        const QRectF mine = own.translated(at);
        bool taken = false;
        for (const QGraphicsItem* other : all) {
            if (other == item || other->parentItem() || !other->isVisible()
                || !LmCoreGraphicsScene::isBoardItem(other))
                continue;
            const QRectF r = other->sceneBoundingRect();
            if (close(r.center(), mine.center()) || close(other->pos(), at)) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return at;
        at += QPointF(d, d);
    }
    return at;
}

// Places item at the free position for pos on page.
inline void place(const QGraphicsScene* page, QGraphicsItem* item, const QPointF& pos)
{
    if (item)
        item->setPos(freePosition(page, item, pos));
}

} // namespace LmInsertPlacement

#endif // LMINSERTPLACEMENT_H
