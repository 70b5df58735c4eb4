/*
 * Picks black or white ink by the lightness of a board's back colour; other pages get black, and a
 * valid chosen colour overrides both.
 */
#include "LmInkColor.h"

#include "LmGraphicsScene.h"

namespace {

QColor inkColorOn(const QColor& background)
{
    return background.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

QColor lmInkColor(const QGraphicsScene* page)
{
    const auto* board = qobject_cast<const LmGraphicsScene*>(page);
    return board ? inkColorOn(board->getBackColor()) : QColor(Qt::black);
}

QColor lmInkColor(const QGraphicsScene* page, const QColor& chosen)
{
    return chosen.isValid() ? chosen : lmInkColor(page);
}
