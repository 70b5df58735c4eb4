#include "LmScreenPlace.h"

#include <QRect>
#include <QScreen>
#include <QSize>

QPoint lmKeepOnScreen(const QScreen* screen, QPoint topLeft, const QSize& size)
{
    if (!screen)
        return topLeft;
    const QRect area = screen->availableGeometry();
    topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - size.width())));
    topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - size.height())));
    return topLeft;
}
