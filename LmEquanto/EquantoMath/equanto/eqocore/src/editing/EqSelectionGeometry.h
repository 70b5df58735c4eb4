#ifndef EQSELECTIONGEOMETRY_H
#define EQSELECTIONGEOMETRY_H

#include "EqNodePosition.h"

#include <QRectF>
#include <QVector>

#include <functional>

// Where the selection lies on screen, in document coordinates.

// The x of a caret place: a line position at the left edge of the child at
// its index (the line's right edge at the end), a token position at the
// right edge of the characters before it.
EQUANTO_EXPORT double positionX(const NodePosition &position);
// Hands each rectangle covering the range inside view to visit, line by line
// from the top, until visit returns false. Lines outside view get none; an
// empty line inside the range is covered by its own rectangle.
EQUANTO_EXPORT void walkSelectionRectangles(const QRectF &view, const NodeRange &range,
                                            const std::function<bool(const QRectF &)> &visit);
// The rectangles of walkSelectionRectangles in out (emptied first).
EQUANTO_EXPORT void selectionRectangles(const QRectF &view, const NodeRange &range, QVector<QRectF> &out);
// True when point lies in one of the range's rectangles.
EQUANTO_EXPORT bool pointInRange(const QPointF &point, const QRectF &view, const NodeRange &range);
// True when position lies inside the range or on one of its edges.
EQUANTO_EXPORT bool positionInRange(const NodePosition &position, const NodeRange &range);

#endif // EQSELECTIONGEOMETRY_H
