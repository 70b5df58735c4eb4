#ifndef LMMAGNIFIERLENS_H
#define LMMAGNIFIERLENS_H

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

// The magnifier's picture arithmetic, apart from its window: where the lens
// lies in the screen picture, how that part is enlarged, and which part of
// the enlargement is drawn where when the lens leaves the picture.
namespace LmMagnifierLens {

// Reduction before the smooth enlargement, by level; stronger on pictures
// taller than 1080 pixels.
double preScale(int level, int pictureHeight);
// Enlargement by level.
double zoom(int level);

// The lens rectangle (window coordinates) in picture pixels; ratio is
// picture size over screen size on each axis.
QRect sourceRect(const QRect& lens, double ratioX, double ratioY);
// The part of the picture to enlarge: each axis of the source that starts
// inside the picture, else that axis of the previous part.
QRect clippedSource(const QRect& source, const QSize& picture, const QRect& previous);

enum class Place { Inside, Left, Top, TopLeft, BottomLeft, Right, Bottom, TopRight, BottomRight, Other };

struct Placement
{
    Place place = Place::Other;
    int shiftX = 0;
    int shiftY = 0;
    bool cutWidth = false;  // the lens picture loses abs(shiftX) columns
    bool cutHeight = false; // and abs(shiftY) rows
    QPoint drawAt;          // window coordinates
};

// Where the source lies against the picture, and what follows for drawing.
Placement classify(const QRect& source, const QSize& picture, const QRect& lens);

// The lens picture: the clipped part of the picture is reduced by preScale
// and then enlarged by zoom x preScale (keeping its aspect); of that
// enlargement the lens shows the source-sized piece around its centre,
// shifted and cut as the placement says. Only that piece is rendered.
QPixmap lensPicture(const QPixmap& picture, const QRect& clipped, const QRect& source, const Placement& placement,
                    int level);

} // namespace LmMagnifierLens

#endif // LMMAGNIFIERLENS_H
