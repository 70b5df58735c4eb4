/*
 * Exports the library's classes while it is being built and imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(QtSingleApplication_LIBRARY)
#define QTSINGLEAPPLICATION_EXPORT Q_DECL_EXPORT
#else
#define QTSINGLEAPPLICATION_EXPORT Q_DECL_IMPORT
#endif
