#ifndef LMACTIVITYWINDOW_H
#define LMACTIVITYWINDOW_H

#include "TwFramelessHelper.h"

#include <QWidget>

// The activity windows: frameless on a translucent background (their
// rounded panel is all that shows), dragged by any free spot, never resized.
inline void lmMakeActivityWindow(QWidget* window)
{
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    auto* frameless = new TwFramelessHelper(window);
    frameless->setWidgetMovable(true);
    frameless->setWidgetResizable(false);
    frameless->activateOn(window);
}

#endif // LMACTIVITYWINDOW_H
