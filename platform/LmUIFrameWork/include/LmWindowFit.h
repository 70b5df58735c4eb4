#ifndef LMWINDOWFIT_H
#define LMWINDOWFIT_H

#include "LmUIFrameWorkGlobal.h"

class QWidget;

// Every window and pop-up of the board shows its texts whole, in whichever
// language the board speaks, and can always be left:
//  - when a window is shown and again after a language switch (the texts
//    of another language are longer or shorter), its plain push buttons,
//    tool buttons, check boxes and one-line labels that are narrower than
//    their text are widened to it, its layout is worked out again and the
//    window grows to what its layout needs (a window of fixed size too),
//    keeping its centre and staying on the screen;
//  - Escape closes a frameless dialog window that is no QDialog (a QDialog
//    rejects on Escape itself, a pop-up closes itself).
// Maximised and full-screen windows (the board windows) are left alone.
// Installed once per application; further calls do nothing.
LMUIFRAMEWORK_EXPORT void lmFitWindowsToTexts();

// Fits one window now as above (a hidden one is left alone).
LMUIFRAMEWORK_EXPORT void lmFitWindow(QWidget* window);

#endif // LMWINDOWFIT_H
