#ifndef LMITEMCLIPBOARD_H
#define LMITEMCLIPBOARD_H

#include "LmGraphicsCoreGlobal.h"

#include <QList>
#include <QPointF>
#include <QStringList>

class LmGraphicsScene;
class QGraphicsItem;
class QMimeData;

// Board items on the system clipboard, in the board's own format
// ("lm/PasteItems": the copy XML of each item under "root" > "items").
// Copies stay on the clipboard while the board runs; pasting reads them back
// through the page cores of their item types, as one undo step.
class LMGRAPHICSCORE_EXPORT LmItemClipboard
{
public:
    static const QString& mimeType();

    // The items worth copying among the selected ones of page: board items
    // on the page itself (not parts of another item) that allow copying.
    static QList<QGraphicsItem*> copyableSelection(const LmGraphicsScene* page);

    // Puts the items on the clipboard; the same record is also offered under
    // alsoAs (an item kind's own format). False when none could be written.
    static bool copy(LmGraphicsScene* page, const QList<QGraphicsItem*>& items, const QStringList& alsoAs = {});
    // Copies the items, then takes them off the page as one undo step.
    static bool cut(LmGraphicsScene* page, const QList<QGraphicsItem*>& items);

    static bool holdsItems(const QMimeData* mime);
    // The items pasted onto page from mime, moved by offset and selected;
    // empty when mime holds no board items or no core of the page reads them.
    static QList<QGraphicsItem*> paste(LmGraphicsScene* page, const QMimeData* mime, const QPointF& offset);
};

#endif // LMITEMCLIPBOARD_H
