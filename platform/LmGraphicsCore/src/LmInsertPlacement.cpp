#include "LmInsertPlacement.h"

#include "LmCoreGraphicsScene.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>

namespace {

// Whether a new item with scene rectangle mine, put on an earlier item with
// scene rectangle r, stands on it: the two have the same anchor (centre or
// top-left corner within half a step), or the new one covers the earlier one
// but for strips narrower than half a step.
bool standsOn(const QRectF& r, const QRectF& mine, qreal step)
{
    const auto close = [step](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < step / 2; };
    if (close(r.center(), mine.center()) || close(r.topLeft(), mine.topLeft()))
        return true;
    const qreal narrow = step / 2;
    return r.intersects(mine) && mine.left() - r.left() < narrow && mine.top() - r.top() < narrow
           && r.right() - mine.right() < narrow && r.bottom() - mine.bottom() < narrow;
}

int hiddenCount(const QList<const QGraphicsItem*>& earlier, const QRectF& mine, qreal step)
{
    int count = 0;
    for (const QGraphicsItem* other : earlier) {
        if (standsOn(other->sceneBoundingRect(), mine, step))
            ++count;
    }
    return count;
}

// The part of the page its first view shows, null when it has no view.
QRectF shownArea(const QGraphicsScene* page)
{
    const QList<QGraphicsView*> views = page->views();
    if (views.isEmpty() || !views.first()->viewport())
        return QRectF();
    QGraphicsView* view = views.first();
    return view->mapToScene(view->viewport()->rect()).boundingRect();
}

} // namespace

namespace LmInsertPlacement {

qreal step(const QGraphicsScene* page)
{
    const QList<QGraphicsView*> views = page ? page->views() : QList<QGraphicsView*>();
    const qreal scale = views.isEmpty() ? 1.0 : views.first()->transform().m11();
    return scale > 0.01 ? kStep / scale : kStep;
}

QPointF freePosition(const QGraphicsScene* page, const QGraphicsItem* item, const QPointF& pos)
{
    if (!page || !item)
        return pos;
    QList<const QGraphicsItem*> earlier;
    for (const QGraphicsItem* other : page->items()) {
        if (other != item && !other->parentItem() && other->isVisible() && LmCoreGraphicsScene::isBoardItem(other))
            earlier << other;
    }
    if (earlier.isEmpty())
        return pos;
    // The item's own rectangle relative to its position, as on the page.
    const QRectF own = item->mapRectToParent(item->boundingRect()).translated(-item->pos());
    const qreal d = step(page);
    const QRectF shown = shownArea(page);
    const bool startsShown = shown.isValid() && shown.contains(own.translated(pos));
    // The first free place in what is shown, else the first free place at
    // all, else the shown place that hides the fewest earlier items.
    QPointF best = pos;
    int bestCount = earlier.size() + 1;
    QPointF freeOutside;
    bool hasFreeOutside = false;
    QPointF at = pos;
    for (int i = 0; i < kMaxSteps; ++i, at += QPointF(d, d)) {
        const QRectF mine = own.translated(at);
        const bool inside = !startsShown || shown.contains(mine);
        const int count = hiddenCount(earlier, mine, d);
        if (count == 0) {
            if (inside)
                return at;
            if (!hasFreeOutside) {
                freeOutside = at;
                hasFreeOutside = true;
            }
        } else if (inside && count < bestCount) {
            bestCount = count;
            best = at;
        }
    }
    return hasFreeOutside ? freeOutside : best;
}

void place(const QGraphicsScene* page, QGraphicsItem* item, const QPointF& pos)
{
    if (item)
        item->setPos(freePosition(page, item, pos));
}

void placeCentred(const QGraphicsScene* page, QGraphicsItem* item)
{
    if (!item)
        return;
    const QRectF r = item->mapRectToParent(item->boundingRect()).translated(-item->pos());
    place(page, item, -r.center());
}

void keepShown(QGraphicsItem* item)
{
    const QGraphicsScene* page = item ? item->scene() : nullptr;
    const QRectF shown = page ? shownArea(page) : QRectF();
    if (!shown.isValid())
        return;
    const QRectF r = item->sceneBoundingRect();
    const auto shift = [](qreal low, qreal high, qreal from, qreal to) {
        qreal d = high > to ? to - high : 0;
        if (low + d < from)
            d = from - low;
        return d;
    };
    const qreal dx = shift(r.left(), r.right(), shown.left(), shown.right());
    const qreal dy = shift(r.top(), r.bottom(), shown.top(), shown.bottom());
    if (dx != 0 || dy != 0)
        item->moveBy(dx, dy);
}

} // namespace LmInsertPlacement
