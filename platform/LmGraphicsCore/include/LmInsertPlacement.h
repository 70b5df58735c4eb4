#ifndef LMINSERTPLACEMENT_H
#define LMINSERTPLACEMENT_H

// Where a new board item goes on a page. Every item kind keeps its own
// insertion point (the page centre, the top-left of what is shown, ...). While
// what is shown has room, a new item covers no part of an earlier one: it
// moves on down and to the right, one step at a time (a cascade), to the
// first place where it meets none, else to the nearest such place on the grid
// of steps. An item that fills most of what is shown (a background picture)
// does not count.
//
// Only on a full page does a new item lie on earlier ones, and then so that
// they still show: along the cascade to the first place where no earlier item
// "stands there", i.e. has the same anchor as the new one (its centre or
// top-left corner within half a step of the new one's), would be covered but
// for strips narrower than half a step or, being of another size, hidden by
// more than a quarter, or is at least twice the new one's size and met at all;
// else the nearest such place in what is shown, then one along the cascade
// beyond it; where there is none, the shown place tried that stands on the
// fewest earlier items. A step is 24 pixels on the screen, whatever the
// board's zoom.
//
// "What is shown" is the part of the page in its first view, less what the
// board's own bars cover at the view's bottom (the view's dynamic property
// "coveredBottom", an int in view pixels, kept current by the window that
// lays the bars over the view), and never more than the page itself: a view
// that shows past the page's edge (the preparation board) fits new items to
// the page. An item that would reach past what is shown at its insertion
// point is moved in first, as far as it fits, kEdgeSteps from the edges where
// it fits so.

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

// The part of page shown in its first view, less its covered bottom, within
// the page's own area; null without a page or a shown view.
LMGRAPHICSCORE_EXPORT QRectF shownArea(const QGraphicsScene* page);

// The page's own area (its scene rectangle: the document size about scene
// point 0, 0); null for a scene that is not a board page.
LMGRAPHICSCORE_EXPORT QRectF pageArea(const QGraphicsScene* page);

// Moves item (on page, or about to go on it) so that it lies whole on the
// page, kEdgeSteps from its edges where it fits so: an item put where the
// teacher tapped past the page's edge.
LMGRAPHICSCORE_EXPORT void keepOnPage(const QGraphicsScene* page, QGraphicsItem* item);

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
