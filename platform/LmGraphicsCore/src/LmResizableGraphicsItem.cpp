/*
 * Keeps a width and height in a private object; size returns what resize last stored, or -1 by -1
 * before that.
 */
#include "LmResizableGraphicsItem.h"

class LmResizableGraphicsItemPrivate
{
public:
    QSizeF size;
};

LmResizableGraphicsItem::LmResizableGraphicsItem() : d_resizable(new LmResizableGraphicsItemPrivate) {}

LmResizableGraphicsItem::~LmResizableGraphicsItem() = default;

void LmResizableGraphicsItem::resize(double width, double height)
{
    d_resizable->size = QSizeF(width, height);
}

QSizeF LmResizableGraphicsItem::size() const
{
    return d_resizable->size;
}
