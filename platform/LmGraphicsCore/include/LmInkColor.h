#ifndef LMINKCOLOR_H
#define LMINKCOLOR_H

#include "LmGraphicsCoreGlobal.h"

#include <QColor>

class QGraphicsScene;

// The colour new ink and new figures take on a page until the teacher picks
// one: black on a light page, white on a dark one (the pen's default). A
// page that is not a board page counts as light.
LMGRAPHICSCORE_EXPORT QColor lmInkColor(const QGraphicsScene* page);

#endif // LMINKCOLOR_H
