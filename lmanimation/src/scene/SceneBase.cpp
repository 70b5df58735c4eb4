/*
 * Draws the steps of the page transitions, each from two page pictures and a frame value between 0
 * and 1. A property animation writes the frame through setFrame, which only asks the widget for a
 * repaint; the drawing follows when the view calls paint with its painter. Each paint starts with
 * begin and must reach one matching restore on every path, since the painter belongs to the view.
 * The classes don't know the travel direction: going back is the same drawing with a falling
 * frame.
 */
#include "SceneBase.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

// p times a length, truncated toward zero.
int part(double p, int length)
{
    // At p = 0.25 a length of 801 gives 200. At p = 1 the full length comes out, so a slide ends
    // exactly at the edge.
    return int(p * length);
}

// Scales the painter by s about c.
void scaleAbout(QPainter* painter, const QPointF& c, double s)
{
    // Painter transforms apply to a point in reverse order: it is moved by -c, scaled, then moved
    // back, so c stays fixed. With c = (100, 50) and s = 2, the point (110, 50) goes to (120, 50).
    painter->translate(c);
    painter->scale(s, s);
    painter->translate(-c);
}

} // namespace

SceneBase::SceneBase(QWidget* widget, const QPixmap& earlier, const QPixmap& later, QObject* parent)
    : QObject(parent), m_earlier(earlier), m_later(later), m_widget(widget)
{
}

void SceneBase::setFrame(double value)
{
    // The value is stored before the repaint is requested. update() merges requests, so several
    // frames may pass between two drawings; each paint uses the latest one.
    m_frame = value;
    if (m_widget)
        m_widget->update();
}

void SceneBase::begin(QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
}

void SceneTransparent::paint(QPainter* painter, const QRect& rect)
{
    begin(painter);
    // A picture at no opacity leaves no trace: it is not drawn (the first
    // and last steps draw one picture).
    if (frame() < 1) {
        painter->setOpacity(1 - frame());
        painter->drawPixmap(rect, m_earlier);
    }
    if (frame() > 0) {
        painter->setOpacity(frame());
        painter->drawPixmap(rect, m_later);
    }
    painter->restore();
}

ScenePush::ScenePush(int direction, QWidget* widget, const QPixmap& earlier, const QPixmap& later, QObject* parent)
    : SceneBase(widget, earlier, later, parent), m_direction(direction)
{
}

void ScenePush::paint(QPainter* painter, const QRect& rect)
{
    begin(painter);
    painter->setClipRect(rect);
    // Both rectangles keep the full page size and only move. For a rect from x = 0 to 799 pushed
    // left at p = 0.25, part gives 200: the old page ends at 599 and the new one starts at 600.
    QRect oldRect = rect;
    QRect newRect = rect;
    const double p = frame();
    // The new page starts on the pixel after the old one's edge, so neither
    // end of the run shows a line of the other page.
    switch (m_direction) {
    case SED_ToLeft:
        oldRect.moveRight(rect.right() - part(p, rect.width()));
        newRect.moveLeft(oldRect.right() + 1);
        break;
    case SED_ToRight:
        oldRect.moveLeft(rect.left() + part(p, rect.width()));
        newRect.moveRight(oldRect.left() - 1);
        break;
    case SED_ToTop:
        oldRect.moveBottom(rect.bottom() - part(p, rect.height()));
        newRect.moveTop(oldRect.bottom() + 1);
        break;
    case SED_ToBottom:
        oldRect.moveTop(rect.top() + part(p, rect.height()));
        newRect.moveBottom(oldRect.top() - 1);
        break;
    // The in and out directions move neither rectangle, so the later page, drawn second, covers
    // the earlier one from the first step.
    default:
        break;
    }
    painter->drawPixmap(oldRect, m_earlier);
    painter->drawPixmap(newRect, m_later);
    painter->restore();
}

void SceneRotate::paint(QPainter* painter, const QRect& rect)
{
    begin(painter);
    painter->setClipRect(rect);
    const double p = frame();
    // The earlier page is drawn before the transform, so it fades in place. At p = 0.5 the later
    // page is at half size and has turned 360 degrees; at 1 it stands upright at full size after
    // 720.
    painter->setOpacity(1 - p);
    painter->drawPixmap(rect, m_earlier);
    const QPointF c = rect.center();
    painter->translate(c);
    painter->scale(p, p);
    painter->rotate(p * 720);
    painter->translate(-c);
    painter->setOpacity(1);
    painter->drawPixmap(rect, m_later);
    painter->restore();
}

void SceneSplit::paint(QPainter* painter, const QRect& rect)
{
    begin(painter);
    painter->drawPixmap(rect, m_earlier);
    // Full height, with a width that grows with the frame: half way through a rect from x = 0 to
    // 799 the band is 400 wide and covers 200 to 599. The picture is clipped, not squeezed.
    QRect band(0, 0, part(frame(), rect.width()), rect.height());
    band.moveCenter(rect.center());
    QPainterPath clip;
    clip.addRect(band);
    painter->setClipPath(clip);
    painter->drawPixmap(rect, m_later);
    painter->restore();
}

void SceneSwap::paint(QPainter* painter, const QRect& rect)
{
    begin(painter);
    painter->setClipRect(rect);
    const double p = frame();
    const QPointF c = rect.center();
    // The halves meet at p = 0.5, where both formulas give a scale of 1.25 and an opacity of 0, so
    // the change of picture is not seen. At p = 0.25 the earlier page has scale 1.125 and opacity
    // 0.5. The clip above holds back what swells past the rect.
    if (p < 0.5) {
        painter->setOpacity(1 - 2 * p);
        scaleAbout(painter, c, 1 + 0.5 * p);
        painter->drawPixmap(rect, m_earlier);
    } else {
        painter->setOpacity((p - 0.5) * 2);
        scaleAbout(painter, c, 1.25 - (p - 0.5) * 0.5);
        painter->drawPixmap(rect, m_later);
    }
    painter->restore();
}

void SceneCircle::paint(QPainter* painter, const QRect& rect)
{
    begin(painter);
    painter->drawPixmap(rect, m_earlier);
    // On the area's true centre and corners: at 1 the circle covers every pixel.
    const QRectF area(rect);
    // Half the diagonal, not half the width: an 800 by 600 area has a diagonal of 1000, so the
    // final radius of 500 reaches the corners, which 400 would not.
    const double radius = QLineF(area.topLeft(), area.bottomRight()).length() / 2 * frame();
    QPainterPath clip;
    clip.addEllipse(area.center(), radius, radius);
    painter->setClipPath(clip);
    painter->drawPixmap(rect, m_later);
    painter->restore();
}

SceneUnCover::SceneUnCover(int direction, QWidget* widget, const QPixmap& earlier, const QPixmap& later,
                           QObject* parent)
    : SceneBase(widget, earlier, later, parent), m_direction(direction)
{
}

void SceneUnCover::paint(QPainter* painter, const QRect& rect)
{
    begin(painter);
    painter->setClipRect(rect);
    const double p = frame();
    QPoint offset;
    switch (m_direction) {
    case SED_ToLeft: offset = QPoint(-part(p, rect.width()), 0); break;
    case SED_ToRight: offset = QPoint(part(p, rect.width()), 0); break;
    case SED_ToTop: offset = QPoint(0, -part(p, rect.height())); break;
    case SED_ToBottom: offset = QPoint(0, part(p, rect.height())); break;
    // Leaves without drawing, but must still restore the painter that begin saved.
    default:
        painter->restore();
        return;
    }
    // The later page lies still underneath and the earlier one moves off on top of it; swapping
    // these two calls would hide the movement. To the right at p = 0.5 on an 800 pixel width, the
    // earlier page is shifted by 400.
    painter->drawPixmap(rect, m_later);
    painter->drawPixmap(rect.translated(offset), m_earlier);
    painter->restore();
}
