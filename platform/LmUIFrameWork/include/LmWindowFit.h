#ifndef LMWINDOWFIT_H
#define LMWINDOWFIT_H

#include "LmUIFrameWorkGlobal.h"

class QWidget;

// Every window and pop-up of the board shows its texts whole, in whichever
// language the board speaks, and can always be left:
//  - when a window is shown and again after a language switch (the texts
//    of another language are longer or shorter), its plain push buttons,
//    tool buttons, check boxes and one-line labels that are narrower than
//    their text are widened to it; when any was, and always after a switch,
//    its layout is worked out again and the window grows to what its layout
//    needs (a window of fixed size too), keeping its centre and staying on
//    the screen;
//  - Escape closes a frameless dialog window that is no QDialog (a QDialog
//    rejects on Escape itself, a pop-up closes itself).
// The board's windows, main windows, maximised and full-screen windows and
// widgets shown in board items are left alone.
// Installed once per application; further calls do nothing.
LMUIFRAMEWORK_EXPORT void lmFitWindowsToTexts();

// Fits one window now as above (a hidden one, and one inside a board item,
// are left alone); afterSwitch: after a language switch.
LMUIFRAMEWORK_EXPORT void lmFitWindow(QWidget* window, bool afterSwitch);

#endif // LMWINDOWFIT_H
