#ifndef LMSCREENPLACE_H
#define LMSCREENPLACE_H

#include "LmUIFrameWorkGlobal.h"

#include <QPoint>

class QScreen;
class QSize;

// Where a pop-up of size, wanted at topLeft (global), lands without leaving
// the screen's available area: pushed back inside, its top-left corner kept
// on the screen when it is larger than the screen. topLeft where no screen
// is known.
LMUIFRAMEWORK_EXPORT QPoint lmKeepOnScreen(const QScreen* screen, QPoint topLeft, const QSize& size);

#endif // LMSCREENPLACE_H
