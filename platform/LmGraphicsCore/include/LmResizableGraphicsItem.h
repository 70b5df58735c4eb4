#ifndef LMRESIZABLEGRAPHICSITEM_H
#define LMRESIZABLEGRAPHICSITEM_H

#include "LmGraphicsCoreGlobal.h"

#include <QScopedPointer>
#include <QSizeF>

class LmResizableGraphicsItemPrivate;

// A board item with a size of its own, changed by the resize handles.
class LMGRAPHICSCORE_EXPORT LmResizableGraphicsItem
{
public:
    LmResizableGraphicsItem();
    virtual ~LmResizableGraphicsItem();

    // Records the new size; derived items change their geometry first, then call this.
    virtual void resize(double width, double height);
    virtual QSizeF size() const;

private:
    Q_DISABLE_COPY(LmResizableGraphicsItem)
    QScopedPointer<LmResizableGraphicsItemPrivate> d_resizable;
};

#define LmResizableGraphicsItem_iid "org.lm.board.LmResizableGraphicsItem"
Q_DECLARE_INTERFACE(LmResizableGraphicsItem, LmResizableGraphicsItem_iid)

#endif // LMRESIZABLEGRAPHICSITEM_H
