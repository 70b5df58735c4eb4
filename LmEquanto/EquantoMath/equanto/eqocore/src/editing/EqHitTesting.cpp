/*
 * Turns a point or an up/down step into a caret place, and extends or sets the selection. Both
 * searches walk the tree of frames, lines and formulas, collect candidates with their distances,
 * sort them nearest first and leave the winner in a PointSearch that the nested calls share. The
 * point search lets a nearer candidate replace the best so far, while the vertical search stops at
 * the first place it accepts. The winner, a token or a line, then becomes a character index or a
 * gap between children. Origins passed along are absolute positions of the node being searched,
 * since children store offsets from their parent.
 */
#include "EqHitTesting.h"

#include "CParentNode.h"
#include "CPlaneText.h"

#include <QHash>

#include <cmath>

namespace {

// Start value for the minimum searches over a line's children. An edge distance still equal to it
// means that no child was measured.
const double kNoDistance = 3.4028234663852886e38;
// Formulas nest no deeper than this in a search.
const int kSearchDepthLimit = 10000;
// One count per thread, shared by the point search and the vertical search. It counts nested
// calls, not formulas: the point search spends two on each formula level (frame and line), so
// 10000 calls reach about 5000 levels.
thread_local int t_searchDepth = 0;

// Counts one nested search call for as long as the object lives. The destructor lowers the count
// on every return path, so an early return cannot leave it raised for the next search. A call that
// finds itself too deep gives up and leaves the best place found so far as it is.
struct SearchDepth
{
    SearchDepth() { ++t_searchDepth; }
    ~SearchDepth() { --t_searchDepth; }
    bool tooDeep() const { return t_searchDepth > kSearchDepthLimit; }
};

// Tests EQ_NODE_READ_ONLY, not EQ_NODE_LOCKED, which extendSelectionToPoint looks at. Such a node
// is not taken as a landing place, but a read-only line is still searched for tokens and formulas
// inside it.
bool isLocked(const CNode *node)
{
    return node->hasFlag(EQ_NODE_READ_ONLY);
}

// origin is the absolute position of the node's parent, because x and y are relative to the
// parent.
QRectF rectAt(const CNode *node, const QPointF &origin)
{
    return QRectF(origin + QPointF(node->x, node->y), QSizeF(node->width, node->height));
}

// Zero when the point is level with the rectangle, wherever it lies horizontally.
double verticalGap(const QPointF &p, const QRectF &r)
{
    if (p.y() < r.top())
        return r.top() - p.y();
    if (p.y() > r.bottom())
        return p.y() - r.bottom();
    return 0;
}

// The visible children of a frame or line as a range of indices.
bool visibleRange(CParentNode *parent, const QRectF &view, const QPointF &origin, int &from, int &to)
{
    CNode *first = nullptr, *last = nullptr;
    parent->childrenInRect(view, origin, first, last);
    if (!first || !last)
        return false;
    // Both ends are inclusive. On false the two indices may be unset or unusable, so callers
    // return at once.
    from = parent->indexOf(first);
    to = parent->indexOf(last);
    return from >= 0 && to >= from;
}

} // namespace

// The two lists run in parallel: index i in one belongs to index i in the other, so every change
// must touch both.
void CandidateList::add(double distance, CNode *node)
{
    distances.append(distance);
    nodes.append(node);
}

void CandidateList::sortByDistance()
{
    // Bubble passes until one swaps nothing: equal distances keep their order.
    bool swapped = true;
    for (int pass = 0; swapped && pass < distances.size(); ++pass) {
        swapped = false;
        for (int i = 0; i + 1 < distances.size(); ++i) {
            if (distances.at(i) > distances.at(i + 1)) {
                std::swap(distances[i], distances[i + 1]);
                std::swap(nodes[i], nodes[i + 1]);
                swapped = true;
            }
        }
    }
}

// Zero inside the rectangle and on its border. A point 3 to the left of it and 4 above gives 9 +
// 16 = 25; the root is not needed for comparing.
double squaredDistanceToRect(const QPointF &p, const QRectF &r)
{
    double dx = 0;
    if (p.x() < r.left())
        dx = r.left() - p.x();
    else if (p.x() > r.right())
        dx = p.x() - r.right();
    const double dy = verticalGap(p, r);
    return dx * dx + dy * dy;
}

void frameCandidatesInView(CParentNode *formula, const QRectF &view, const QPointF &origin, const QPointF &query,
                           CandidateList &out)
{
    // All children are tested against the view one by one. A frame that only touches the view's
    // border still counts as visible.
    for (CNode *child : formula->children()) {
        const QRectF r = rectAt(child, origin);
        if (child->nodeType != NODE_FRAME || r.right() < view.left() || r.left() > view.right()
            || r.bottom() < view.top() || r.top() > view.bottom())
            continue;
        out.add(squaredDistanceToRect(query, r), child);
    }
    out.sortByDistance();
}

void lineCandidatesInView(CParentNode *frame, const QRectF &view, const QPointF &origin, const QPointF &query,
                          CandidateList &out)
{
    int from = 0, to = -1;
    if (!visibleRange(frame, view, origin, from, to))
        return;
    for (int i = from; i <= to; ++i) {
        CNode *line = frame->childAt(i);
        if (line->nodeType == NODE_LINE)
            out.add(squaredDistanceToRect(query, rectAt(line, origin)), line);
    }
    out.sortByDistance();
}

void childCandidatesInView(CParentNode *line, const QRectF &view, const QPointF &origin, const QPointF &query,
                           CandidateList &out)
{
    int from = 0, to = -1;
    if (!visibleRange(line, view, origin, from, to))
        return;
    CandidateList children;
    double edge = kNoDistance;
    for (int i = from; i <= to; ++i) {
        CNode *child = line->childAt(i);
        const QRectF r = rectAt(child, origin);
        if (child->nodeType == NODE_TOKEN)
            children.add(r.contains(query) ? 0.0 : squaredDistanceToRect(query, r), child);
        else if (child->nodeType == NODE_FORMULA)
            children.add(squaredDistanceToRect(query, r), child);
        // Squared distance to the nearer vertical side of any visible child, which is how close
        // the point is to a gap between children. Unlike the distance to the rectangle, it stays
        // above zero for a point well inside a token.
        const double dx = std::min(std::fabs(query.x() - r.right()), std::fabs(query.x() - r.left()));
        const double dy = verticalGap(query, r);
        edge = std::min(edge, dx * dx + dy * dy);
    }
    if (edge < 2147483647.0)
        out.add(edge - 1, line);
    for (int i = 0; i < children.size(); ++i)
        out.add(children.distances.at(i), children.nodes.at(i));
    out.sortByDistance();
}

// origin is the frame's own absolute position. The result speaks of the shared search as a whole:
// 0 can come from a place found before this call, so the nested calls here ignore it and read
// search instead.
int searchFrameAtPoint(CParentNode *frame, const QRectF &view, const QPointF &origin, PointSearch &search)
{
    SearchDepth depth;
    if (depth.tooDeep())
        return -1;
    CandidateList lines;
    lineCandidatesInView(frame, view, origin, search.point, lines);
    for (int i = 0; i < lines.size(); ++i) {
        auto *line = static_cast<CParentNode *>(lines.nodes.at(i));
        const double d = lines.distances.at(i);
        // A line whose rectangle is already farther away than the best place is not entered.
        if (d > search.bestDistance)
            continue;
        // An empty line has to be taken here, as searchLineAtPoint gets its candidates, the line
        // included, from visible children. A line with children can only be chosen there.
        if (line->childCount() == 0) {
            if (!isLocked(line)) {
                search.best = line;
                search.bestDistance = d;
            }
        } else {
            searchLineAtPoint(line, view, origin + QPointF(line->x, line->y), search);
        }
    }
    return search.best && search.bestDistance < kNoDistance ? 0 : -1;
}

int searchLineAtPoint(CParentNode *line, const QRectF &view, const QPointF &origin, PointSearch &search)
{
    SearchDepth depth;
    if (depth.tooDeep())
        return -1;
    CandidateList candidates;
    childCandidatesInView(line, view, origin, search.point, candidates);
    for (int i = 0; i < candidates.size(); ++i) {
        CNode *node = candidates.nodes.at(i);
        const double d = candidates.distances.at(i);
        // Only a greater distance is skipped, so on a tie the later candidate replaces the earlier
        // one. With the line and a token both at 0 the line was added first and sorts first, and
        // the token ends up as the best.
        if (d > search.bestDistance)
            continue;
        if (node == line || node->nodeType == NODE_TOKEN) {
            if (!isLocked(node)) {
                search.best = node;
                search.bestDistance = d;
            }
            continue;
        }
        // A formula is not a landing place itself; its visible frames are searched with the same
        // best distance to beat. If they offer nothing nearer, the gap beside the formula can
        // still win through the line's own candidate.
        const QPointF formulaOrigin = origin + QPointF(node->x, node->y);
        CandidateList frames;
        frameCandidatesInView(static_cast<CParentNode *>(node), view, formulaOrigin, search.point, frames);
        for (CNode *frame : frames.nodes)
            searchFrameAtPoint(static_cast<CParentNode *>(frame), view, formulaOrigin + QPointF(frame->x, frame->y),
                               search);
    }
    return search.best && search.bestDistance < kNoDistance ? 0 : -1;
}

// Returns 0 only when the position really changed. -1 covers a missing root, no place found, and a
// place equal to the present one; position is untouched in all three cases.
int placePositionAtPoint(const QPointF &point, const QRectF &view, NodePosition &position, CParentNode *root)
{
    if (!root)
        return -1;
    CNode *target = nullptr;
    // A caret token that still contains the point keeps the caret without a search, so the rule
    // that favours gaps near a token's side does not apply within it. position.node is read before
    // root is asked about it, so it must be null or a live node.
    if (position.node && position.node->nodeType == NODE_TOKEN && root->containsNode(position.node)) {
        const CNode *token = position.node;
        if (QRectF(token->absolutePosition(), QSizeF(token->width, token->height)).contains(point))
            target = position.node;
    }
    if (!target) {
        PointSearch search;
        search.point = point;
        if (searchFrameAtPoint(root, view, root->absolutePosition(), search) != 0)
            return -1;
        target = search.best;
    }
    NodePosition placed;
    if (target->nodeType == NODE_LINE) {
        placed = NodePosition{target, static_cast<CLineNode *>(target)->nearestChildGap(view, point.x())};
    } else {
        auto *token = static_cast<CPlaneText *>(target);
        placed = NodePosition{token, token->charIndexAt(point.x())};
        // The ends of a token are normalized before the comparison below, so that the place is
        // compared in the form in which it would be stored.
        if (placed.index <= 0 || placed.index >= token->text.size())
            normalizePosition(placed);
    }
    if (placed == position)
        return -1;
    position = placed;
    return 0;
}

int pointToCaret(bool extend, const QPointF &point, const QRectF &view, NodePosition &caret, NodeRange &selection,
                 CParentNode *root)
{
    // Without extend the selection is cleared first, whatever happens to the caret; the result
    // then tells only whether the caret moved.
    if (!extend) {
        selection.clear();
        return placePositionAtPoint(point, view, caret, root);
    }
    // The search works on a copy, because extendSelectionToPoint needs the old caret to tell which
    // end of the selection stays fixed.
    NodePosition target = caret;
    const int placed = placePositionAtPoint(point, view, target, root);
    if (placed != 0)
        return placed;
    return extendSelectionToPoint(point, target, caret, selection);
}

namespace {

// The line of a place and the index in it of the place (a token place: the
// token's index).
CParentNode *placeLine(const NodePosition &p, int &index)
{
    // index is written only when a line is returned. A place that is neither in a line nor on a
    // token directly in one has no line.
    if (!p.node)
        return nullptr;
    if (p.node->nodeType == NODE_LINE) {
        index = p.index;
        return static_cast<CParentNode *>(p.node);
    }
    CParentNode *line = p.node->parent;
    if (!line || line->nodeType != NODE_LINE)
        return nullptr;
    index = line->indexOf(p.node);
    return line;
}

// From a line: the next line up, and the index of the child leading to it.
CParentNode *lineAbove(CParentNode *line, int &index)
{
    // Climbs from line through its frame and formula to the line holding that formula; index
    // becomes the formula's index there. Null at the outermost line.
    for (CNode *n = line; n && n->parent; n = n->parent) {
        if (n->parent->nodeType == NODE_LINE) {
            index = n->parent->indexOf(n);
            return n->parent;
        }
    }
    return nullptr;
}

double middleOf(const CNode *node)
{
    return node->absolutePosition().x() + node->width / 2;
}

} // namespace

// Moves the caret's end of the selection to target and keeps the other end, the anchor. Both ends
// must lie in lines of one frame, so the innermost frame common to both is found and an end lying
// deeper is replaced by a gap beside the formula that holds it. Returns 0 when the selection
// changed and -1 otherwise.
int extendSelectionToPoint(const QPointF &point, NodePosition target, NodePosition &caret, NodeRange &selection)
{
    const NodeRange entry = selection;
    const NodePosition entryCaret = caret;
    NodePosition anchor = caret;
    // The anchor is the end where the caret is not. With an empty selection it is the caret
    // itself.
    if (!selection.isEmpty())
        anchor = caret == selection.start ? selection.end : selection.start;
    // The lines above the target, by the frame that holds each.
    QHash<const CNode *, QPair<CParentNode *, int>> path;
    int index = 0;
    for (CParentNode *line = placeLine(target, index); line; line = lineAbove(line, index)) {
        // Locked lines are left out, so a target inside one is represented by the nearest unlocked
        // line further up.
        if (!line->hasFlag(EQ_NODE_LOCKED) && !path.contains(line->parent))
            path.insert(line->parent, qMakePair(line, index));
    }
    CParentNode *ln = nullptr, *la = nullptr;
    int in = 0, ia = 0;
    for (CParentNode *line = placeLine(anchor, index); line; line = lineAbove(line, index)) {
        // The climb goes from the inside out, so the first frame also found in path is the
        // innermost common one. ln and in then describe the target's side, la and ia the anchor's
        // side.
        auto hit = path.constFind(line->parent);
        if (hit != path.constEnd()) {
            ln = hit->first;
            in = hit->second;
            la = line;
            ia = index;
            break;
        }
    }
    if (!ln) {
        selection = entry;
        caret = entryCaret;
        return -1;
    }
    bool backward = false;
    // Within one line the anchor's drawn x against the point decides the direction; without a
    // geometry it counts as forward. In different lines of the frame their order decides.
    if (la == ln) {
        QPointF at;
        QSizeF size;
        backward = caretGeometry(anchor, at, size) && at.x() > point.x();
    } else {
        const CParentNode *frame = ln->parent;
        backward = frame->indexOf(la) > frame->indexOf(ln);
    }
    int unused = 0;
    // An end inside a nested formula moves to that formula's outer side, so the formula is covered
    // whole. With the target in a formula at index 4 the end becomes 5 going forward and 4 going
    // backward; the anchor below gets the opposite sides.
    if (placeLine(target, unused) && placeLine(target, unused)->parent != ln->parent)
        target = NodePosition{ln, backward ? in : in + 1};
    if (placeLine(anchor, unused) && placeLine(anchor, unused)->parent != la->parent)
        anchor = NodePosition{la, backward ? ia + 1 : ia};
    if (target.node == ln) {
        // Formulas count as passed over once the point is beyond their middle.
        CNode *at = ln->childAt(target.index);
        CNode *before = ln->childAt(target.index - 1);
        // Going forward to gap 5 past a formula at index 4, the end falls back to 4 while the
        // point is left of the formula's middle. Going backward to gap 4, it moves to 5 while the
        // point is right of the middle.
        if (backward && at && at->nodeType == NODE_FORMULA && point.x() > middleOf(at))
            ++target.index;
        else if (!backward && before && before->nodeType == NODE_FORMULA && middleOf(before) > point.x())
            --target.index;
    }
    // start and end are stored in reading order whatever the direction, and the caret sits on the
    // moving end, so the next call finds the same anchor again.
    selection.start = backward ? target : anchor;
    selection.end = backward ? anchor : target;
    caret = target;
    const bool changed = selection.start != entry.start || selection.end != entry.end;
    return changed ? 0 : -1;
}

// Selects the caret's token as the range from its index to the next, or all children of the
// caret's line when the caret is in a gap. The caret goes to the start, so a later extension keeps
// the end fixed. An empty line gives -1.
int selectCurrentNode(NodePosition &caret, NodeRange &selection)
{
    if (!caret.node)
        return -1;
    if (caret.node->nodeType == NODE_TOKEN) {
        CParentNode *line = caret.node->parent;
        if (!line || line->nodeType != NODE_LINE)
            return -1;
        const int at = line->indexOf(caret.node);
        selection.start = NodePosition{line, at};
        selection.end = NodePosition{line, at + 1};
        caret = selection.start;
        return 0;
    }
    auto *line = static_cast<CParentNode *>(caret.node);
    if (caret.node->nodeType != NODE_LINE || line->childCount() == 0)
        return -1;
    selection.start = NodePosition{line, 0};
    selection.end = NodePosition{line, line->childCount()};
    caret = selection.start;
    return 0;
}

namespace {

// y grows downwards. The rectangle must lie wholly on the far side of the point, touching allowed;
// one that spans the point's height is no candidate.
bool liesBeyond(const QRectF &r, const QPointF &p, bool up)
{
    return up ? r.bottom() <= p.y() : r.top() >= p.y();
}

// The vertical search from the caret: climbs from the caret's line outwards
// (climb) and descends into the candidates it meets (never climbing back).
struct VerticalSearch
{
    QRectF view;
    bool up = false;
    bool extend = false;
    PointSearch search;

    bool frameSearch(CParentNode *frame, const QPointF &origin, const CNode *from, bool climb);
    bool lineSearch(CParentNode *line, const QPointF &origin, const CNode *from, bool climb);
    bool formulaSearch(CParentNode *formula, const QPointF &origin, const CNode *from, bool climb);
};

// from is the line being left, or null when the frame is entered from outside. True ends the whole
// search, with the place in search.
bool VerticalSearch::frameSearch(CParentNode *frame, const QPointF &origin, const CNode *from, bool climb)
{
    SearchDepth depth;
    if (depth.tooDeep())
        return false;
    CandidateList lines;
    lineCandidatesVertically(frame, from, view, origin, search.point, up, lines);
    for (int i = 0; i < lines.size(); ++i) {
        auto *line = static_cast<CParentNode *>(lines.nodes.at(i));
        const double d = lines.distances.at(i);
        // The lines are sorted, so the rest are at least as far away.
        if (d > search.bestDistance)
            break;
        if (line->childCount() == 0) {
            if (!isLocked(line)) {
                search.best = line;
                search.bestDistance = d;
                return true;
            }
        } else if (lineSearch(line, origin + QPointF(line->x, line->y), nullptr, false)) {
            return true;
        }
    }
    CParentNode *parent = frame->parent;
    // Climbing happens only when no line lies beyond the point. Taking the frame's offset off the
    // origin gives the formula's absolute position.
    if (lines.size() == 0 && climb && parent && parent->nodeType == NODE_FORMULA)
        return formulaSearch(parent, origin - QPointF(frame->x, frame->y), frame, true);
    return false;
}

bool VerticalSearch::lineSearch(CParentNode *line, const QPointF &origin, const CNode *from, bool climb)
{
    SearchDepth depth;
    if (depth.tooDeep())
        return false;
    CandidateList children;
    childCandidatesVertically(line, from, view, origin, search.point, up, children);
    for (int i = 0; i < children.size(); ++i) {
        CNode *node = children.nodes.at(i);
        const double d = children.distances.at(i);
        if (node == line || node->nodeType == NODE_TOKEN) {
            if (d <= search.bestDistance && !isLocked(node)) {
                search.best = node;
                search.bestDistance = d;
                return true;
            }
        } else if (node->nodeType == NODE_FORMULA
                   && formulaSearch(static_cast<CParentNode *>(node), origin + QPointF(node->x, node->y), nullptr,
                                    false)) {
            return true;
        }
    }
    CParentNode *parent = line->parent;
    // An empty list means that no visible child lies beyond the point, since the line is offered
    // only together with such a child.
    if (children.size() == 0 && climb && parent && parent->nodeType == NODE_FRAME)
        return frameSearch(parent, origin - QPointF(line->x, line->y), line, true);
    return false;
}

bool VerticalSearch::formulaSearch(CParentNode *formula, const QPointF &origin, const CNode *from, bool climb)
{
    SearchDepth depth;
    if (depth.tooDeep())
        return false;
    CandidateList frames;
    // While extending no frame is offered: a formula is not entered from outside, and a climb out
    // of one goes straight on to the line that holds it.
    if (!extend)
        frameCandidatesVertically(formula, from, origin, search.point, up, frames);
    for (CNode *frame : frames.nodes) {
        if (frameSearch(static_cast<CParentNode *>(frame), origin + QPointF(frame->x, frame->y), nullptr, false))
            return true;
    }
    CParentNode *parent = formula->parent;
    if (frames.size() == 0 && climb && parent && parent->nodeType == NODE_LINE)
        return lineSearch(parent, origin - QPointF(formula->x, formula->y), formula, true);
    return false;
}

} // namespace

void frameCandidatesVertically(CParentNode *formula, const CNode *excluded, const QPointF &origin,
                               const QPointF &query, bool up, CandidateList &out)
{
    for (CNode *child : formula->children()) {
        const QRectF r = rectAt(child, origin);
        if (child == excluded || child->nodeType != NODE_FRAME || !liesBeyond(r, query, up))
            continue;
        out.add(squaredDistanceToRect(query, r), child);
    }
    out.sortByDistance();
}

void lineCandidatesVertically(CParentNode *frame, const CNode *leaving, const QRectF &view, const QPointF &origin,
                              const QPointF &query, bool up, CandidateList &out)
{
    const int count = frame->childCount();
    // Starts at the neighbour of the line being left, or at the near end of the frame when
    // entering it: going up, that is the last line.
    int i = leaving ? frame->indexOf(leaving) + (up ? -1 : 1) : (up ? count - 1 : 0);
    for (; i >= 0 && i < count; i += up ? -1 : 1) {
        CNode *line = frame->childAt(i);
        const QRectF r = rectAt(line, origin);
        // The distance here is the plain vertical gap, neither squared nor dependent on x. A very
        // wide or short line is therefore ranked by height alone.
        if (line->nodeType == NODE_LINE && liesBeyond(r, query, up))
            out.add(up ? query.y() - r.bottom() : r.top() - query.y(), line);
        // Tested after the add, so the first line wholly outside the view is still offered before
        // the walk stops.
        if (up ? r.bottom() < view.top() : r.top() > view.bottom())
            break;
    }
    out.sortByDistance();
}

void childCandidatesVertically(CParentNode *line, const CNode *excluded, const QRectF &view, const QPointF &origin,
                               const QPointF &query, bool up, CandidateList &out)
{
    int from = 0, to = -1;
    if (!visibleRange(line, view, origin, from, to))
        return;
    CandidateList children;
    double edge = kNoDistance;
    for (int i = from; i <= to; ++i) {
        CNode *child = line->childAt(i);
        const QRectF r = rectAt(child, origin);
        if (child == excluded || !liesBeyond(r, query, up))
            continue;
        if (child->nodeType == NODE_TOKEN || child->nodeType == NODE_FORMULA)
            children.add(squaredDistanceToRect(query, r), child);
        const double dx = std::min(std::fabs(query.x() - r.right()), std::fabs(query.x() - r.left()));
        const double dy = verticalGap(query, r);
        edge = std::min(edge, dx * dx + dy * dy);
    }
    // Only a measured child brings the line in. Without one the list stays empty, which is the
    // signal for lineSearch to climb.
    if (edge < kNoDistance)
        out.add(edge - 1, line);
    for (int i = 0; i < children.size(); ++i)
        out.add(children.distances.at(i), children.nodes.at(i));
    out.sortByDistance();
}

int stepCaretVertical(const QRectF &view, const QPointF &point, NodePosition &caret, NodeRange &selection, bool up,
                      bool extend)
{
    if (!caret.node)
        return -1;
    // A step without extend on a non-empty selection only collapses it, going up to its start and
    // down to its end; the caret moves no further.
    if (!extend && !selection.isEmpty()) {
        caret = up ? selection.start : selection.end;
        selection.clear();
        return 0;
    }
    CLineNode *line = lineOfPosition(caret);
    CParentNode *frame = line ? line->parent : nullptr;
    if (!frame || frame->nodeType != NODE_FRAME)
        return -1;
    VerticalSearch vertical;
    vertical.view = view;
    vertical.up = up;
    vertical.extend = extend;
    vertical.search.point = point;
    // The search begins in the frame with the caret's line as the one left, so that line's own
    // children are not candidates at first. The outcome is read from search, not from the result.
    vertical.frameSearch(frame, frame->absolutePosition(), line, true);
    CNode *target = vertical.search.best;
    if (!target || !(vertical.search.bestDistance < 2147483647.0))
        return -1;
    NodePosition placed;
    if (target->nodeType == NODE_LINE) {
        placed = NodePosition{target, static_cast<CLineNode *>(target)->nearestChildGap(view, point.x())};
    } else {
        auto *token = static_cast<CPlaneText *>(target);
        placed = NodePosition{token, token->charIndexAt(point.x())};
        if (placed.index <= 0 || placed.index >= token->text.size())
            normalizePosition(placed);
    }
    CaretMoveGuard guard;
    // The guard is given the caret and the selection before the caret is written and is finished
    // afterwards, so the assignment must stay between the two calls.
    guard.begin(up, extend, false, false, &caret, &selection);
    caret = placed;
    guard.finish();
    return 0;
}
