/*
 * Marks the library's classes as exported while it is built, imported elsewhere.
 */
#ifndef LMPLAYER_GLOBAL_H
#define LMPLAYER_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(LmPlayerLib_LIBRARY)
#define LMPLAYERLIB_EXPORT Q_DECL_EXPORT
#else
#define LMPLAYERLIB_EXPORT Q_DECL_IMPORT
#endif

#endif // LMPLAYER_GLOBAL_H
