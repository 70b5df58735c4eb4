/*
 * Marks classes as exported while the library builds, imported elsewhere.
 */
#ifndef LMPENBASEGLOBAL_H
#define LMPENBASEGLOBAL_H

#include <QtCore/qglobal.h>

#if defined(LmPenBase_LIBRARY)
#  define LMPENBASE_EXPORT Q_DECL_EXPORT
#else
#  define LMPENBASE_EXPORT Q_DECL_IMPORT
#endif

#endif // LMPENBASEGLOBAL_H
