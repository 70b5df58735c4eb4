/*
 * Exports the core library's symbols while it is built, imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(LmChineseCore_LIBRARY)
#  define LMCHINESE_EXPORT Q_DECL_EXPORT
#else
#  define LMCHINESE_EXPORT Q_DECL_IMPORT
#endif
