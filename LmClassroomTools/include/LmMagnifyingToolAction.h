#ifndef LMMAGNIFYINGTOOLACTION_H
#define LMMAGNIFYINGTOOLACTION_H

#include "LmTimerToolAction.h"

// The magnifying glass's panel buttons: the classroom tools' self-painting
// button under the name that tool uses.
using LmMagnifyingToolAction = LmTimerToolAction;

#endif // LMMAGNIFYINGTOOLACTION_H
