#ifndef LMBROWSERTEST_H
#define LMBROWSERTEST_H

// Tests of the embedded browser skip where the engine cannot run: under
// AddressSanitizer (its threads deadlock in the sanitizer's unwinder) and on
// the offscreen platform (the same programs run again on a virtual X server).
// Use at the start of initTestCase.

#include <QGuiApplication>
#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#define LM_SKIP_UNLESS_BROWSER_RUNS()                                                                              \
    QSKIP("the browser engine does not run under AddressSanitizer (its threads deadlock in the sanitizer's "      \
          "unwinder); these tests run in the optimised build")
#else
#define LM_SKIP_UNLESS_BROWSER_RUNS()                                                                              \
    do {                                                                                                           \
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))                                       \
            QSKIP("the browser engine needs a display; this program runs again on a virtual X server");          \
    } while (false)
#endif

#endif // LMBROWSERTEST_H
