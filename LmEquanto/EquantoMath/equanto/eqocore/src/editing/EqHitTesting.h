#ifndef EQHITTESTING_H
#define EQHITTESTING_H

#include "EqNodePosition.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

class CParentNode;

// Points become caret places. All geometry is in document coordinates: a
// node's rectangle is its parent's origin plus the node's offset.

// Nodes with their distances to a query point, nearest first (equal
// distances keep the order they were added in).
struct EQUANTO_EXPORT CandidateList
{
    QVector<double> distances;
    QVector<CNode *> nodes;

    void add(double distance, CNode *node);
    void sortByDistance();
    int size() const { return nodes.size(); }
};

// The best node a point search found so far.
struct EQUANTO_EXPORT PointSearch
{
    CNode *best = nullptr;
    double bestDistance = 3.4028234663852886e38;
    QPointF point;
};

EQUANTO_EXPORT double squaredDistanceToRect(const QPointF &point, const QRectF &rect);

// Candidates for a point: the formula's frames meeting the view, the frame's
// visible lines, the line's visible tokens and formulas (the line itself in
// front when a gap between children is nearer than entering one). origin is
// the parent's absolute position.
EQUANTO_EXPORT void frameCandidatesInView(CParentNode *formula, const QRectF &view, const QPointF &origin,
                                          const QPointF &query, CandidateList &out);
EQUANTO_EXPORT void lineCandidatesInView(CParentNode *frame, const QRectF &view, const QPointF &origin,
                                         const QPointF &query, CandidateList &out);
EQUANTO_EXPORT void childCandidatesInView(CParentNode *line, const QRectF &view, const QPointF &origin,
                                          const QPointF &query, CandidateList &out);
// 0 when a best node was found, -1 otherwise. Read-only lines and tokens are
// never chosen.
EQUANTO_EXPORT int searchFrameAtPoint(CParentNode *frame, const QRectF &view, const QPointF &origin,
                                      PointSearch &search);
EQUANTO_EXPORT int searchLineAtPoint(CParentNode *line, const QRectF &view, const QPointF &origin,
                                     PointSearch &search);

// The caret place nearest to point: inside position's own token when the
// point lies on it, else searched over the whole document. 0 when position
// changed, -1 when it did not or nothing was found.
EQUANTO_EXPORT int placePositionAtPoint(const QPointF &point, const QRectF &view, NodePosition &position,
                                        CParentNode *root);
// A click: without extend the selection is cleared and the caret placed;
// with extend (Shift, or a drag) the selection runs from its anchor to the
// place at point, both edges lifted to one frame level.
EQUANTO_EXPORT int pointToCaret(bool extend, const QPointF &point, const QRectF &view, NodePosition &caret,
                                NodeRange &selection, CParentNode *root);
// The selection from its anchor (the edge the caret is not on, or the caret)
// to target, at the level of the innermost frame holding both; formulas the
// point passes over by more than half are included. 0 when the selection
// changed, -1 otherwise (also when the two places share no frame).
EQUANTO_EXPORT int extendSelectionToPoint(const QPointF &point, NodePosition target, NodePosition &caret,
                                          NodeRange &selection);
// A caret in a token selects the token; a caret in a line with children the
// line's content. 0, or -1 when there is nothing to select.
EQUANTO_EXPORT int selectCurrentNode(NodePosition &caret, NodeRange &selection);

// Candidates above (up) or below the query point for the vertical caret
// moves; excluded (may be null) is the child the search comes from. Lines
// are listed by their vertical gap, up to the first one out of the view.
EQUANTO_EXPORT void frameCandidatesVertically(CParentNode *formula, const CNode *excluded, const QPointF &origin,
                                              const QPointF &query, bool up, CandidateList &out);
EQUANTO_EXPORT void lineCandidatesVertically(CParentNode *frame, const CNode *leaving, const QRectF &view,
                                             const QPointF &origin, const QPointF &query, bool up,
                                             CandidateList &out);
EQUANTO_EXPORT void childCandidatesVertically(CParentNode *line, const CNode *excluded, const QRectF &view,
                                              const QPointF &origin, const QPointF &query, bool up,
                                              CandidateList &out);
// One line up or down from point (the caret's point): the nearest editable
// place above or below it. Without extend a selection only collapses. 0 when
// the caret moved, -1 when nothing lies that way.
EQUANTO_EXPORT int stepCaretVertical(const QRectF &view, const QPointF &point, NodePosition &caret,
                                     NodeRange &selection, bool up, bool extend);

#endif // EQHITTESTING_H
