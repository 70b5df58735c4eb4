#ifndef LMPOPUPSHAPE_H
#define LMPOPUPSHAPE_H

#include "LmUIFrameWorkGlobal.h"

// Pop-ups and dialogs that draw their own rounded panel on a transparent
// window (Qt::WA_TranslucentBackground) need a compositing window manager to
// show what lies behind their corners and shadow; without one the X server
// shows the transparent pixels black, a black frame around the window.
// While no compositing manager runs, such a window is cut to what it paints
// (its pixels at least half opaque) each time it is shown or resized, and the
// cut is taken away again once one runs. Windows that cover half the screen
// or more (overlays drawn on over the desktop, which must keep taking every
// press) and framed windows are left alone. Installed once per application;
// does nothing off X11.
LMUIFRAMEWORK_EXPORT void lmShapeTranslucentWindows();

#endif // LMPOPUPSHAPE_H
