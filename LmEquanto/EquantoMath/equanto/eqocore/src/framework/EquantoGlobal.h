#ifndef EQUANTOGLOBAL_H
#define EQUANTOGLOBAL_H

#include <QtCore/qglobal.h>

// Export macro of the formula library.
#if defined(LmEquanto_LIBRARY)
#  define EQUANTO_EXPORT Q_DECL_EXPORT
#else
#  define EQUANTO_EXPORT Q_DECL_IMPORT
#endif

#endif // EQUANTOGLOBAL_H
