#ifndef LMBENCHHEADLESS_H
#define LMBENCHHEADLESS_H

#include <QtGlobal>

// Benchmarks run headless unless the caller names a platform: called first
// in main, before the application object is made.
inline void lmBenchHeadless()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

#endif // LMBENCHHEADLESS_H
