#ifndef LMINKCOLOR_H
#define LMINKCOLOR_H

#include "LmGraphicsCoreGlobal.h"

#include <QColor>

class QGraphicsScene;

// The colour new ink and new figures take on a page until the teacher picks
// one: black on a light page, white on a dark one (the pen's default). A
// page that is not a board page counts as light.
LMGRAPHICSCORE_EXPORT QColor lmInkColor(const QGraphicsScene* page);

// The colour of an item that draws its own ink (a figure, a solid, a formula,
// an equation, a card's file name): the one the teacher chose, or, where he
// chose none (an invalid colour), the page's ink, so that it shows on a dark
// page as on a light one.
LMGRAPHICSCORE_EXPORT QColor lmInkColor(const QGraphicsScene* page, const QColor& chosen);

#endif // LMINKCOLOR_H
