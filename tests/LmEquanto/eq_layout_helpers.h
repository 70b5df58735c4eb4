// Helpers of the layout tests: where a node lies in the document, and the
// style's size classes set from one regular size.
#ifndef EQ_LAYOUT_HELPERS_H
#define EQ_LAYOUT_HELPERS_H

#include "CNode.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"

#include <QPointF>
#include <QRectF>

namespace EqLayout {

// The node's top-left corner in document coordinates.
inline QPointF absolutePosition(const CNode *n)
{
    QPointF p;
    for (; n; n = n->parent)
        p += QPointF(n->x, n->y);
    return p;
}

inline QRectF box(const CNode *n)
{
    return QRectF(absolutePosition(n), QSizeF(n->width, n->height));
}

// The style's four size classes for a regular size, in the default ratios
// (large symbol 17, regular 12, subscript 9, sub-subscript 6).
inline void setRegularSize(double points)
{
    FS_TextStyles &styles = globalsStorage().currentStyle()->textStyles;
    styles.sizes = {points * 17 / 12, points, points * 9 / 12, points * 6 / 12};
    styles.recalcFonts();
}

} // namespace EqLayout

#endif // EQ_LAYOUT_HELPERS_H
