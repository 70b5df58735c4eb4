/*
 * Draws fishbone branches by replacing the base class's path rules, while size, flags and storage
 * stay in LmEdge. updatePath() picks the shape by hierarchy first, then by whether the direction
 * is DirTop. It runs from the base setters and again on each paint.
 */
#include "LmFishEdge.h"

#include "LmMindMapGlobal.h"

#include <QPainter>

namespace {

// The branch curve: leaves s vertically and enters e horizontally.
void curve(QPainterPath& path, const QPointF& s, const QPointF& e)
{
    path.moveTo(s);
    path.quadTo(QPointF(s.x(), e.y()), e);
}

void line(QPainterPath& path, const QPointF& s, const QPointF& e)
{
    path.moveTo(s);
    path.lineTo(e);
}

} // namespace

LmFishEdge::LmFishEdge(QGraphicsItem* parent) : LmEdge(parent)
{
}

LmFishEdge::~LmFishEdge() = default;

void LmFishEdge::updatePath()
{
    const qreal w = edgeSize().width();
    const qreal h = edgeSize().height();
    const QPointF topLeft(0, 0), topRight(w, 0), bottomLeft(0, h), bottomRight(w, h);
    QPainterPath path;
    const bool above = direction() == LmMind::DirTop;
    switch (hierarchy()) {
    // The stroke is the diagonal of the rectangle, so it has 45 degrees only if width and height
    // are equal; the straight and upward flags play no part.
    case 1:
    case 2:
        // Main bones and sub-bones: the 45-degree stroke.
        if (above)
            line(path, bottomLeft, topRight);
        else
            line(path, topLeft, bottomRight);
        break;
    case 3:
        // A sub-bone's list: down (up) the quarter line, then across.
        if (above) {
            path.moveTo(topLeft);
            path.lineTo(bottomLeft);
            path.lineTo(bottomRight);
        } else {
            // With 60 x 20 this runs (0, 20), (0, 0), (60, 0); the case above gives (0, 0), (0,
            // 20), (60, 20).
            path.moveTo(bottomLeft);
            path.lineTo(topLeft);
            path.lineTo(topRight);
        }
        break;
    default:
        // Straight wins over the other flags. Otherwise DirTop gives diagonals and other
        // directions give curves, both drawn from left to right.
        if (straight()) {
            line(path, QPointF(0, h / 2), QPointF(w, h / 2));
        } else if (above) {
            if (upward())
                line(path, bottomLeft, topRight);
            else
                line(path, topLeft, bottomRight);
        } else if (upward()) {
            curve(path, bottomLeft, topRight);
        } else {
            curve(path, topLeft, bottomRight);
        }
        break;
    }
    // setPath() would call update(), and from within paint() that would ask for one repaint after
    // another.
    storePath(path);
}

// Rebuilding first means that a path given through setPath() is not what gets drawn.
void LmFishEdge::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    updatePath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QBrush(QColor(QStringLiteral("#E78080"))), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::transparent);
    painter->drawPath(path());
    painter->restore();
}

// The base version would create a plain LmEdge, and the copy would lose the fishbone shapes.
LmItem* LmFishEdge::deepCopy() const
{
    auto* copy = new LmFishEdge(nullptr);
    copyItemParameters(copy);
    return copy;
}
