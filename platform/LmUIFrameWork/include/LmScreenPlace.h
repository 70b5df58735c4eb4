#ifndef LMSCREENPLACE_H
#define LMSCREENPLACE_H

#include "LmUIFrameWorkGlobal.h"

#include <QPoint>
#include <QRect>

#include <functional>

class QScreen;
class QSize;
class QWidget;

// Where a pop-up of size, wanted at topLeft (global), lands without leaving
// the screen's available area: pushed back inside, its top-left corner kept
// on the screen when it is larger than the screen. topLeft where no screen
// is known.
LMUIFRAMEWORK_EXPORT QPoint lmKeepOnScreen(const QScreen* screen, QPoint topLeft, const QSize& size);

// Top-left corner for a window of size next to the control at opener (global
// rectangle) within area (the screen's available area): below the control,
// left edges aligned, else above it, else beside it on the side with more
// room, and always whole in area as far as it fits.
LMUIFRAMEWORK_EXPORT QPoint lmPlaceNextTo(const QRect& opener, const QSize& size, const QRect& area);

// Top-left corner for a window of size centred on rect, whole in area as far
// as it fits.
LMUIFRAMEWORK_EXPORT QPoint lmPlaceCentred(const QRect& rect, const QSize& size, const QRect& area);

// Every tool window and prompt of the board opens in front of the board
// window, next to the control that opened it or centred on the board:
//  - a top-level window shown without a parent window becomes transient for
//    the board window, so the window manager keeps it above the board (also
//    above a full-screen board);
//  - a window that its owner did not place (no move before it is shown) goes
//    next to the control pressed just before (when that control is still
//    shown), else centred on the board window, whole on the screen; a modal
//    one (a prompt that holds the board, such as the quit dialog) always
//    centred on the board window.
// Pop-up menus, tool tips, maximised and full-screen windows and the board
// window itself are left alone. boardWindow answers the scenario's window
// (null while there is none). Installed once per application; a second call
// replaces the function.
LMUIFRAMEWORK_EXPORT void lmPlaceWindowsInFront(std::function<QWidget*()> boardWindow);

#endif // LMSCREENPLACE_H
