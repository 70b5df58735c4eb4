/*
 * Computes what the magnifier shows, without keeping any state between calls. A lens rectangle is
 * converted to picture pixels, limited to a usable part of the picture, classified by the picture
 * edges it crosses, and finally rendered. The rendering step needs the clipped part, the source
 * and the placement to come from the same lens position.
 */
#include "LmMagnifierLens.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace LmMagnifierLens {

double preScale(int level, int pictureHeight)
{
    static const double small[] = {1.0, 1.0, 1.05, 1.1, 1.2};
    static const double large[] = {1.0, 1.0, 1.3, 1.6, 1.9};
    // Also keeps the table index below within 0 to 4.
    if (level < 1 || level > 5)
        return 1.0;
    // A picture exactly 1080 pixels high still uses the small table.
    return pictureHeight > 1080 ? large[level - 1] : small[level - 1];
}

double zoom(int level)
{
    // The factors rise with the level: about 1.33, 2.0, 2.30, 2.6 and 2.85. Level 1 takes the
    // default branch.
    switch (level) {
    case 2: return 2.0;
    case 3: return 53.0 / 23.0;
    case 4: return 2.6;
    case 5: return 1 + 5 / 2.7;
    default: return 1 + level / 3.0;
    }
}

QRect sourceRect(const QRect& lens, double ratioX, double ratioY)
{
    // Position and size are rounded separately: at a ratio of 1.5 a width of 377 gives 565.5,
    // rounded to 566.
    return QRect(int(std::lround(lens.x() * ratioX)), int(std::lround(lens.y() * ratioY)),
                 int(std::lround(lens.width() * ratioX)), int(std::lround(lens.height() * ratioY)));
}

QRect clippedSource(const QRect& source, const QSize& picture, const QRect& previous)
{
    // Each axis is decided alone. A lens pushed past the left edge keeps the previous x and width
    // while y still follows it.
    QRect c = previous;
    if (source.x() >= 0 && source.x() <= picture.width()) {
        c.moveLeft(source.x());
        c.setWidth(source.width());
    }
    if (source.y() >= 0 && source.y() <= picture.height()) {
        c.moveTop(source.y());
        c.setHeight(source.height());
    }
    return c;
}

Placement classify(const QRect& s, const QSize& picture, const QRect& lens)
{
    const int x = s.x(), y = s.y();
    // Exclusive edges, one more than QRect::right() and bottom() would give.
    const int r = s.x() + s.width(), b = s.y() + s.height();
    const int pw = picture.width(), ph = picture.height();
    Placement p;
    auto set = [&](Place place, int ox, int oy, bool cw, bool ch, QPoint at) {
        p.place = place;
        p.shiftX = ox;
        p.shiftY = oy;
        p.cutWidth = cw;
        p.cutHeight = ch;
        p.drawAt = at;
    };
    const QPoint lensAt = lens.topLeft();
    // The tests overlap where an edge is exactly touched, so the first match wins. Shifts are
    // negative past the left or top and positive past the right or bottom: r = 2000 on a 1920-wide
    // picture gives shiftX = 80.
    if (x >= 0 && y >= 0 && r < pw && b < ph)
        set(Place::Inside, 0, 0, false, false, lensAt);
    else if (x <= 0 && y >= 0 && r <= pw && b <= ph)
        set(Place::Left, x, 0, true, false, QPoint(0, lens.y()));
    else if (x >= 0 && y <= 0 && r <= pw && b <= ph)
        set(Place::Top, 0, y, false, true, QPoint(lens.x(), 0));
    else if (x <= 0 && y <= 0 && r <= pw && b <= ph)
        set(Place::TopLeft, x, y, true, true, QPoint(0, 0));
    else if (x <= 0 && y >= 0 && r <= pw && b >= ph)
        set(Place::BottomLeft, x, b - ph, true, false, QPoint(0, lens.y()));
    else if (x >= 0 && y >= 0 && r >= pw && b <= ph)
        set(Place::Right, r - pw, 0, false, false, lensAt);
    else if (x >= 0 && y >= 0 && r <= pw && b >= ph)
        set(Place::Bottom, 0, b - ph, false, false, lensAt);
    else if (x >= 0 && y <= 0 && r >= pw && b <= ph)
        set(Place::TopRight, r - pw, y, false, true, QPoint(lens.x(), 0));
    else if (x >= 0 && y >= 0 && r >= pw && b >= ph)
        set(Place::BottomRight, r - pw, b - ph, false, false, lensAt);
    // A source that overhangs two opposite edges matches no branch and stays Place::Other, for
    // which nothing is drawn.
    return p;
}

QPixmap lensPicture(const QPixmap& picture, const QRect& clipped, const QRect& s, const Placement& p, int level)
{
    const QRect part = clipped & picture.rect();
    if (part.isEmpty() || p.place == Place::Other)
        return QPixmap();
    const double f = preScale(level, picture.height());
    const double z = zoom(level);
    // The part reduced by f, then enlarged by z x f: only the sizes are
    // computed here, the pixels come in one smooth step below.
    const QSize reduced(int(part.width() / f), int(part.height() / f));
    // A part one pixel wide divided by 1.9 truncates to zero.
    if (reduced.isEmpty())
        return QPixmap();
    // The size the whole enlargement would have, and the piece of it shown.
    const QSize zoomed =
        reduced.scaled(int(reduced.width() * z * f), int(reduced.height() * z * f), Qt::KeepAspectRatio);
    // Reducing and enlarging by f cancel out apart from truncation, so the net magnification is z.
    // A 377-pixel part at level 2 with f = 1.0 becomes 754 wide, and the unshifted piece starts at
    // 377 - 188 = 189.
    QRect piece(zoomed.width() / 2 - s.width() / 2 + p.shiftX, zoomed.height() / 2 - s.height() / 2 + p.shiftY,
                s.width(), s.height());
    // A shift can push the piece beyond the enlargement; that overhang is dropped.
    piece &= QRect(QPoint(0, 0), zoomed);
    if (p.cutWidth || p.cutHeight) {
        // With shiftX = -50 a piece 377 wide shrinks to 327, the width of the source that lies on
        // the picture.
        const int w = p.cutWidth ? piece.width() - std::abs(p.shiftX) : piece.width();
        const int h = p.cutHeight ? piece.height() - std::abs(p.shiftY) : piece.height();
        piece.setSize(QSize(qMax(0, qMin(w, piece.width())), qMax(0, qMin(h, piece.height()))));
    }
    if (piece.isEmpty())
        return QPixmap();
    QImage lens(piece.size(), QImage::Format_ARGB32_Premultiplied);
    lens.fill(Qt::transparent);
    QPainter painter(&lens);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translation comes before scaling so that the offset counts in enlarged pixels; the other way
    // round it would be multiplied by the scale.
    painter.translate(-piece.x(), -piece.y());
    // Separate factors make the part fill the rounded size exactly on both axes.
    painter.scale(double(zoomed.width()) / part.width(), double(zoomed.height()) / part.height());
    painter.drawPixmap(QRectF(0, 0, part.width(), part.height()), picture, QRectF(part));
    // The painter must let go of the image before its pixels are handed on.
    painter.end();
    return QPixmap::fromImage(std::move(lens));
}

} // namespace LmMagnifierLens
