#ifndef LMINSERTPLACEMENT_H
#define LMINSERTPLACEMENT_H

// Where a new board item goes on a page. Every item kind keeps its own
// insertion point (the page centre, the top-left of what is shown, ...); where
// an item of the page already stands there, the new one moves on down and to
// the right, one step at a time (a cascade), until it stands on no earlier
// item. An earlier item "stands there" when it has the same anchor as the
// new one (its centre or top-left corner within half a step of the new one's),
// when the new one would cover it but for strips narrower than half a step
// or, being of another size, hide more than a quarter of it, or when the new one,
// at most half its size,
// would lie on it at all (these two rules spare an item that fills most of
// what is shown, such as a background picture). A free
// place along the cascade in the part of the page shown comes first, then
// the free place nearest the insertion point in what is shown (on the grid of
// steps), then a free place along the cascade beyond it; where no place is
// free, the new item goes to the shown place tried that stands on the fewest
// earlier items. A step is 24 pixels on the screen, whatever the board's zoom.
//
// "What is shown" is the part of the page in its first view, less what the
// board's own bars cover at the view's bottom: the view's dynamic property
// "coveredBottom" (an int, in view pixels), kept current by the window that
// lays the bars over the view. An item that would reach past what is
// shown at its insertion point is moved in first, as far
// as it fits, kEdgeSteps from the edges where it fits so.

#include "LmGraphicsCoreGlobal.h"

#include <QPointF>
#include <QRectF>

class QGraphicsItem;
class QGraphicsScene;

namespace LmInsertPlacement {

constexpr qreal kStep = 24;
constexpr int kMaxSteps = 64;
// An item moved into what is shown keeps this many steps from its edges
// where it fits so: the buttons at the selection's corners stay on screen.
constexpr int kEdgeSteps = 2;
constexpr char kCoveredBottom[] = "coveredBottom";

// The part of page shown in its first view, less its covered bottom; null
// without a page or a shown view.
LMGRAPHICSCORE_EXPORT QRectF shownArea(const QGraphicsScene* page);

// The least move that puts r whole into area: none for r already in it; a
// margin from area's edges where r fits so (the selection's buttons at its
// corners stay in reach); its top-left corner kept in where r is larger.
LMGRAPHICSCORE_EXPORT QPointF moveInto(const QRectF& r, QRectF area, qreal margin = 0);

// One step in page units: kStep screen pixels in the page's first view.
LMGRAPHICSCORE_EXPORT qreal step(const QGraphicsScene* page);

// The position for item (not yet on a page, or on page) when its kind puts it
// at pos: pos itself when it stands on no earlier item, else the cascade
// above. pos where there is no page or no item.
LMGRAPHICSCORE_EXPORT QPointF freePosition(const QGraphicsScene* page, const QGraphicsItem* item, const QPointF& pos);

// Places item at the free position for pos on page.
LMGRAPHICSCORE_EXPORT void place(const QGraphicsScene* page, QGraphicsItem* item, const QPointF& pos);

// Places item with its centre at the page's centre (scene point 0, 0), or the
// free position for that: the insertion point of most item kinds.
LMGRAPHICSCORE_EXPORT void placeCentred(const QGraphicsScene* page, QGraphicsItem* item);

// Moves item (on a page) so that it lies whole in the part of the page its
// view shows, as far as it fits (its top-left corner kept in), for an item
// that grew towards an edge. Nothing happens without a page or a view.
LMGRAPHICSCORE_EXPORT void keepShown(QGraphicsItem* item);

} // namespace LmInsertPlacement

#endif // LMINSERTPLACEMENT_H
