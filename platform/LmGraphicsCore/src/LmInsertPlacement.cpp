#include "LmInsertPlacement.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsScene.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QSet>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <limits>

namespace {

// Whether a new item with scene rectangle mine, put on an earlier item with
// scene rectangle r, stands on it: the two have the same anchor (centre or
// top-left corner within half a step), or the new one covers the earlier one
// but for strips narrower than half a step, or, of another size, it would
// hide more than a quarter of the earlier one, or, at most half the earlier one's
// size, it lies on it at all (a small item on a large one hides what the
// large one shows there, and would seem part of it). Items of one size
// cascade by the first rules alone, each showing the earlier one's top and
// left edges. The last two rules are left out for an earlier item that fills
// most of what is shown (a background picture): nothing in view could avoid
// it.
bool standsOn(const QRectF& r, const QRectF& mine, qreal step, bool fillsView)
{
    const auto close = [step](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < step / 2; };
    if (close(r.center(), mine.center()) || close(r.topLeft(), mine.topLeft()))
        return true;
    if (!r.intersects(mine))
        return false;
    const qreal area = r.width() * r.height();
    const QRectF common = r.intersected(mine);
    const bool otherSize = qAbs(r.width() - mine.width()) >= step / 2 || qAbs(r.height() - mine.height()) >= step / 2;
    if (!fillsView
        && (2 * mine.width() * mine.height() <= area || (otherSize && 4 * common.width() * common.height() > area)))
        return true;
    const qreal narrow = step / 2;
    return mine.left() - r.left() < narrow && mine.top() - r.top() < narrow && r.right() - mine.right() < narrow
           && r.bottom() - mine.bottom() < narrow;
}

// The board items already on a page, as the new item meets them.
struct Earlier
{
    const QGraphicsScene* page = nullptr;
    QSet<const QGraphicsItem*> items;
    qreal step = LmInsertPlacement::kStep;
    qreal fills = 0; // area above which an earlier item fills what is shown
};

// How many earlier items the new one would stand on at mine. Only items near
// mine can: the page's index finds them (a crowded page is not walked whole
// for every place tried).
int hiddenCount(const Earlier& earlier, const QRectF& mine)
{
    const qreal d = earlier.step;
    int count = 0;
    for (const QGraphicsItem* other : earlier.page->items(mine.adjusted(-d, -d, d, d), Qt::IntersectsItemBoundingRect)) {
        if (!earlier.items.contains(other))
            continue;
        const QRectF r = other->sceneBoundingRect();
        if (standsOn(r, mine, d, r.width() * r.height() > earlier.fills))
            ++count;
    }
    return count;
}

// How many earlier items a new item at mine would cover any part of (edges
// that only touch aside). An item that fills most of what is shown (a
// background picture) is left out: nothing in view could avoid it.
int coveredCount(const Earlier& earlier, const QRectF& mine)
{
    int count = 0;
    for (const QGraphicsItem* other : earlier.page->items(mine, Qt::IntersectsItemBoundingRect)) {
        if (!earlier.items.contains(other))
            continue;
        const QRectF r = other->sceneBoundingRect();
        const QRectF common = r.intersected(mine);
        if (r.width() * r.height() <= earlier.fills && common.width() > 1 && common.height() > 1)
            ++count;
    }
    return count;
}

// The offsets of the grid of steps over what is shown, nearest first.
QVector<QPoint> nearestOffsets(const QRectF& shown, qreal d)
{
    const int columns = qMin(LmInsertPlacement::kMaxSteps, int(shown.width() / d) + 1);
    const int rows = qMin(LmInsertPlacement::kMaxSteps, int(shown.height() / d) + 1);
    QVector<QPoint> offsets;
    offsets.reserve((2 * columns + 1) * (2 * rows + 1));
    for (int j = -rows; j <= rows; ++j) {
        for (int i = -columns; i <= columns; ++i)
            offsets << QPoint(i, j);
    }
    std::stable_sort(offsets.begin(), offsets.end(), [](const QPoint& a, const QPoint& b) {
        return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y();
    });
    return offsets;
}

} // namespace

namespace LmInsertPlacement {

QPointF moveInto(const QRectF& r, QRectF area, qreal margin)
{
    if (area.contains(r))
        return QPointF();
    const qreal mx = r.width() <= area.width() - 2 * margin ? margin : 0;
    const qreal my = r.height() <= area.height() - 2 * margin ? margin : 0;
    area.adjust(mx, my, -mx, -my);
    const auto shift = [](qreal low, qreal high, qreal from, qreal to) {
        qreal d = high > to ? to - high : 0;
        if (low + d < from)
            d = from - low;
        return d;
    };
    return {shift(r.left(), r.right(), area.left(), area.right()), shift(r.top(), r.bottom(), area.top(), area.bottom())};
}

QRectF shownArea(const QGraphicsScene* page)
{
    const QList<QGraphicsView*> views = page ? page->views() : QList<QGraphicsView*>();
    // A view not shown has no part of the page shown (its viewport keeps a
    // stale size until it is shown).
    if (views.isEmpty() || !views.first()->viewport() || !views.first()->isVisible())
        return QRectF();
    QGraphicsView* view = views.first();
    QRect visible = view->viewport()->rect();
    const int covered = view->property(kCoveredBottom).toInt();
    if (covered > 0 && covered < visible.height())
        visible.setBottom(visible.bottom() - covered);
    const QRectF shown = view->mapToScene(visible).boundingRect();
    // A view that shows more than the page (the preparation board, zoomed
    // out) shows its edge: what lies past it is no part of the lesson.
    const QRectF sheet = pageArea(page);
    if (sheet.isNull())
        return shown;
    const QRectF onPage = shown.intersected(sheet);
    return onPage.isEmpty() ? QRectF() : onPage;
}

QRectF pageArea(const QGraphicsScene* page)
{
    const auto* board = qobject_cast<const LmGraphicsScene*>(page);
    return board ? board->sceneRect() : QRectF();
}

void keepOnPage(const QGraphicsScene* page, QGraphicsItem* item)
{
    const QRectF sheet = pageArea(page);
    if (sheet.isNull() || !item)
        return;
    const QRectF r = item->scene() ? item->sceneBoundingRect() : item->mapRectToParent(item->boundingRect());
    const QPointF d = moveInto(r, sheet, kEdgeSteps * step(page));
    if (!d.isNull())
        item->moveBy(d.x(), d.y());
}

qreal step(const QGraphicsScene* page)
{
    const QList<QGraphicsView*> views = page ? page->views() : QList<QGraphicsView*>();
    const qreal scale = views.isEmpty() ? 1.0 : views.first()->transform().m11();
    return scale > 0.01 ? kStep / scale : kStep;
}

QPointF freePosition(const QGraphicsScene* page, const QGraphicsItem* item, const QPointF& wanted)
{
    if (!page || !item)
        return wanted;
    // The item's own rectangle relative to its position, as on the page.
    const QRectF own = item->mapRectToParent(item->boundingRect()).translated(-item->pos());
    const QRectF shown = shownArea(page);
    // An item meant for what is shown that would reach past its edges (off
    // the screen, under the toolbar or a side panel) moves in first.
    QPointF pos = wanted;
    if (shown.isValid() && shown.intersects(own.translated(pos)))
        pos += moveInto(own.translated(pos), shown, kEdgeSteps * step(page));
    // One meant for elsewhere stays there, but on the page: nothing new
    // goes past its edge.
    const QRectF sheet = pageArea(page);
    if (sheet.isValid())
        pos += moveInto(own.translated(pos), sheet, kEdgeSteps * step(page));
    Earlier earlier;
    earlier.page = page;
    for (const QGraphicsItem* other : page->items()) {
        if (other != item && !other->parentItem() && other->isVisible() && LmCoreGraphicsScene::isBoardItem(other))
            earlier.items.insert(other);
    }
    if (earlier.items.isEmpty())
        return pos;
    const qreal d = step(page);
    const bool startsShown = shown.isValid() && shown.contains(own.translated(pos));
    earlier.step = d;
    earlier.fills = shown.isValid() ? shown.width() * shown.height() / 2 : std::numeric_limits<qreal>::max();
    // While what is shown has room, the new item covers nothing: the first
    // place along the cascade where it meets no earlier item, else the
    // nearest such place on the grid of steps.
    QVector<QPoint> offsets;
    if (startsShown) {
        QPointF at = pos;
        for (int i = 0; i < kMaxSteps; ++i, at += QPointF(d, d)) {
            const QRectF mine = own.translated(at);
            if (!shown.contains(mine))
                break;
            if (coveredCount(earlier, mine) == 0)
                return at;
        }
        offsets = nearestOffsets(shown, d);
        for (const QPoint& o : qAsConst(offsets)) {
            const QPointF candidate = pos + QPointF(o.x() * d, o.y() * d);
            const QRectF mine = own.translated(candidate);
            if (shown.contains(mine) && coveredCount(earlier, mine) == 0)
                return candidate;
        }
    }
    // A full page: the first place in what is shown where the earlier
    // items show beside the new one, else the first such place at all, else
    // the shown place that hides the fewest earlier items.
    QPointF best = pos;
    int bestCount = earlier.items.size() + 1;
    QPointF freeOutside;
    bool hasFreeOutside = false;
    QPointF at = pos;
    for (int i = 0; i < kMaxSteps; ++i, at += QPointF(d, d)) {
        const QRectF mine = own.translated(at);
        const bool inside = !startsShown || shown.contains(mine);
        const int count = hiddenCount(earlier, mine);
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
    // Nothing free along the cascade in what is shown (a large item fills
    // it): the free place in what is shown nearest to the insertion point,
    // on the grid of steps.
    if (startsShown) {
        for (const QPoint& o : qAsConst(offsets)) {
            const QPointF candidate = pos + QPointF(o.x() * d, o.y() * d);
            const QRectF mine = own.translated(candidate);
            if (shown.contains(mine) && hiddenCount(earlier, mine) == 0)
                return candidate;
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
    const QRectF shown = shownArea(page);
    if (!shown.isValid())
        return;
    const QPointF d = moveInto(item->sceneBoundingRect(), shown, kEdgeSteps * step(page));
    if (!d.isNull())
        item->moveBy(d.x(), d.y());
}

} // namespace LmInsertPlacement
