#ifndef LMCOVERITEM_H
#define LMCOVERITEM_H

#include "LmGraphicsCoreGlobal.h"

#include <QRectF>

class QGraphicsItem;
class QWidget;

// An item kind that takes part in leaving wholly hidden items unpainted in
// the board view. A page of thousands of overlapping items paints most of its
// pixels many times over; the view paints only the items of which some pixel
// can be seen.
//
// A kind derives from this as well as from its Qt item and promises:
//   - everything it paints lies inside its boundingRect();
//   - opaqueRect() is a rectangle (item coordinates) that it paints wholly
//     opaque with the plain source-over mode: every device pixel wholly inside
//     it gets the item's own colour, whatever was below;
//   - its paint() calls hiddenInPaint(this, widget) first and paints nothing
//     when that answers true.
// An item with an opacity below 1, a graphics effect, a cache or a clip
// (its own or an ancestor's) neither hides others nor is left unpainted;
// neither is one whose opaque rectangle is turned on the screen.
class LMGRAPHICSCORE_EXPORT LmCoverItem
{
public:
    LmCoverItem();
    LmCoverItem(const LmCoverItem& other);
    LmCoverItem& operator=(const LmCoverItem& other) = default;
    virtual ~LmCoverItem();
    // Where the item paints opaque (item coordinates); empty when nowhere.
    virtual QRectF opaqueRect() const = 0;

    // In paint(): true while a board view paints its viewport (widget) and
    // items above wholly hide this one there.
    static bool hiddenInPaint(const QGraphicsItem* item, const QWidget* widget);
    // Items of such kinds that exist in the process: without any, a view
    // looks for no hidden items at all.
    static int liveCount();
};

#endif // LMCOVERITEM_H
