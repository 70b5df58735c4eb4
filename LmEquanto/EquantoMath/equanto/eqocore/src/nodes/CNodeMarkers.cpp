// Bracket markers of lines and tokens: the per-node counts, their stream
// form and their glyphs.
#include "CNode.h"

#include "CEqoDrawEngine.h"
#include "CParentNode.h"
#include "CPlaneText.h"

#include <QDataStream>
#include <QIODevice>
#include <QtDebug>

namespace {

// One byte holds both facts: 0x83 is three markers of kind 1, 0x03 three of kind 0.
const quint8 KindBit = 0x80;
const quint8 CountMask = 0x7f;

} // namespace

const CNode::MarkerCounts &CNode::markerCounts() const
{
    // A shared empty map lets callers iterate without a null test and without giving the node a
    // map.
    static const MarkerCounts none;
    return m_markerCounts ? *m_markerCounts : none;
}

// Returns the count, or 0 when the position has no marker or holds the other kind.
int CNode::findKeyFlag(int position, int kind) const
{
    if (!m_markerCounts)
        return 0;
    const auto it = m_markerCounts->find(position);
    if (it == m_markerCounts->end())
        return 0;
    const int storedKind = (it->second & KindBit) ? 1 : 0;
    return storedKind == kind ? int(it->second & CountMask) : 0;
}

// The first marker at a position fixes its kind. A later one of the same kind raises the count;
// one of the other kind is ignored until removeKey has emptied the position.
void CNode::setKeyFlag(int position, int kind)
{
    if (kind != 0 && kind != 1)
        return;
    if (!m_markerCounts)
        m_markerCounts.reset(new MarkerCounts);
    const auto it = m_markerCounts->find(position);
    if (it == m_markerCounts->end()) {
        (*m_markerCounts)[position] = quint8(1 | (kind ? KindBit : 0));
        return;
    }
    const int storedKind = (it->second & KindBit) ? 1 : 0;
    if (storedKind != kind)
        return;
    const int count = it->second & CountMask;
    // Stops at 127, since one more would carry into the kind bit.
    if (count < CountMask)
        it->second = quint8((it->second & KindBit) | (count + 1));
}

// Takes away one marker whatever its kind: 0x83 becomes 0x82, and a count of 1 erases the entry.
// The map goes with its last entry, so a null pointer keeps meaning no markers.
void CNode::removeKey(int position)
{
    if (!m_markerCounts)
        return;
    const auto it = m_markerCounts->find(position);
    if (it == m_markerCounts->end())
        return;
    const int count = it->second & CountMask;
    if (count > 1) {
        it->second = quint8((it->second & KindBit) | (count - 1));
        return;
    }
    m_markerCounts->erase(it);
    if (m_markerCounts->empty())
        m_markerCounts.reset();
}

// The list is shared by many nodes, so the node's own entries are counted first and then written
// with their list index, which lets loadMarkers put each back in its old place.
void CNode::storeMarkers(QDataStream &out, const CNodeMarkerList &markers) const
{
    qint32 n = 0;
    for (const CNodeMarkerEntry &e : markers.entries)
        if (e.node == this)
            ++n;
    out << n;
    for (int i = 0; i < markers.entries.size(); ++i) {
        const CNodeMarkerEntry &e = markers.entries.at(i);
        if (e.node == this)
            out << qint32(i) << e.position;
    }
}

bool CNode::loadMarkers(QDataStream &in, CNodeMarkerList &markers, int kind)
{
    qint32 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok)
        return false;
    if (n <= 0)
        return true;
    // Eight bytes a pair: a count the stream cannot hold is damage.
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    // Tested before reserve, so a damaged count cannot ask for a huge allocation; the 64-bit
    // product cannot overflow. Without a device, left is 0 and any positive count fails.
    if (qint64(n) * 8 > left) {
        in.setStatus(QDataStream::ReadCorruptData);
        qWarning("Formula tree: a marker count beyond the stream");
        return false;
    }
    // Pairs are gathered aside, so a failure halfway leaves both the shared list and this node's
    // counts unchanged.
    QVector<QPair<qint32, qint32>> pairs; // (index, position)
    pairs.reserve(n);
    qint32 largest = -1;
    for (qint32 i = 0; i < n; ++i) {
        qint32 index = 0, position = 0;
        in >> index >> position;
        if (in.status() != QDataStream::Ok)
            return false;
        // Bounds the resize below, which grows the list to the largest index read.
        if (index > CNodeMarkerList::MaxIndex) {
            in.setStatus(QDataStream::ReadCorruptData);
            qWarning("Formula tree: a marker index past %d", int(CNodeMarkerList::MaxIndex));
            return false;
        }
        // The pair has already been read, so skipping it keeps the stream in step.
        if (index < 0)
            continue;
        largest = qMax(largest, index);
        pairs.append(qMakePair(index, position));
    }
    // Index 4 in a list of two makes it five long; the entries between stay default until
    // something fills them.
    if (largest >= markers.entries.size())
        markers.entries.resize(largest + 1);
    for (const auto &p : pairs) {
        markers.entries[p.first] = CNodeMarkerEntry{this, p.second};
        setKeyFlag(p.second, kind);
    }
    return true;
}

namespace {

// The opening glyph: 25 points in unit coordinates (x across the mark's
// width, y down the line's height).
const double kGlyph[25][2] = {
    {1.074074074, 0.005050505}, {0.777777778, 0.075757576}, {0.37037037, 0.171717172},
    {0.22222222, 0.297979798},  {0.0, 0.439393939},         {0.074074074, 0.616161616},
    {0.259259259, 0.702020202}, {0.407407407, 0.813131313}, {0.777777778, 0.929292929},
    {1.074074074, 0.994949495}, {1.111111111, 1.005050505}, {1.222222222, 1.0},
    {1.185185185, 0.984848485}, {0.888888889, 0.904040404}, {0.666666667, 0.797979798},
    {0.555555556, 0.702020202}, {0.407407407, 0.535353535}, {0.407407407, 0.449494949},
    {0.518518519, 0.303030303}, {0.62962963, 0.207070707},  {0.888888889, 0.085858586},
    {1.148148148, 0.015151515}, {1.222222222, 0.0},         {1.148148148, -0.005050505},
    {1.074074074, 0.005050505}};

const double kMarkWidth = 3.0;

} // namespace

void CNode::drawMarkers(CEqoDrawEngine *engine)
{
    if (!m_markerCounts)
        return;
    // Positions that no longer fit the node are collected and erased after the loop, because
    // erasing the current entry would invalidate the range loop's iterator.
    QVector<int> stale;
    for (const auto &entry : *m_markerCounts) {
        const int p = entry.first;
        double ax = 0, ay = 0, h = 0;
        if (nodeType == NODE_LINE) {
            const auto *line = static_cast<const CParentNode *>(this);
            const QPointF at = absolutePosition();
            ax = at.x();
            ay = at.y();
            h = height;
            if (p < 0 || p > line->childCount()) {
                stale.append(p);
                continue;
            }
            // Position p is the gap after p children: 0 stays at the line's left edge, and p = 2
            // lies at the right edge of child 1.
            if (p >= 1) {
                const CNode *child = line->childAt(p - 1);
                ax += child->x + child->width;
            }
        } else if (nodeType == NODE_TOKEN) {
            const auto *token = static_cast<const CPlaneText *>(this);
            // A token accepts inner gaps only: a text of 3 characters allows positions 1 and 2.
            if (!(p > 0 && p < token->text.size())) {
                stale.append(p);
                continue;
            }
            ax = absolutePosition().x() + token->prefixRect(p).width();
            // The mark takes its top and height from the parent, not from the token; without a
            // parent the height stays 0.
            if (parent) {
                ay = parent->absolutePosition().y();
                h = parent->height;
            }
        } else {
            stale.append(p);
            continue;
        }
        const bool opening = (entry.second & KindBit) != 0;
        // A closing mark ends at the gap, so it starts one mark width to the left; an opening mark
        // starts at the gap.
        if (!opening)
            ax -= kMarkWidth;
        QVector<QPointF> points;
        QVector<qint8> kinds;
        points.reserve(25);
        kinds.reserve(25);
        for (int i = 0; i < 25; ++i) {
            // The closing glyph is the opening one mirrored: 0 becomes 1, and 0.37 becomes 0.63.
            const double px = opening ? kGlyph[i][0] : 1.0 - kGlyph[i][0];
            points.append(QPointF(ax + kMarkWidth * px, ay + h * kGlyph[i][1]));
            // One starting point and 24 Bezier points make eight cubic segments of three points
            // each; the last point equals the first and closes the outline.
            kinds.append(i == 0 ? qint8(PathMoveTo) : i == 24 ? qint8(PathBezierTo | PathClose) : qint8(PathBezierTo));
        }
        PenRecord pen;
        pen.color = QColor(127, 127, 127, 95);
        pen.style = 1;
        pen.width = 1.0;
        BrushRecord brush;
        brush.color = pen.color;
        brush.style = 1;
        // A null engine draws nothing, yet the stale positions are still dropped below.
        if (engine)
            engine->fillAndDrawPath(points, kinds, pen, brush);
    }
    for (int p : stale)
        m_markerCounts->erase(p);
    if (m_markerCounts->empty())
        m_markerCounts.reset();
}
