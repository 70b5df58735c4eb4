/*
 * Defines the two live-item counters, each starting at zero.
 */
#include "tst_support.h"

int TstBoxItem::liveCount = 0;
int TstRefItem::liveCount = 0;
