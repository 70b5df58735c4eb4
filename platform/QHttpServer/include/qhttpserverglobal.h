/*
 * Exports the server's classes when QHttpServer_LIBRARY is defined, otherwise imports them.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(QHttpServer_LIBRARY)
#define QHTTPSERVER_EXPORT Q_DECL_EXPORT
#else
#define QHTTPSERVER_EXPORT Q_DECL_IMPORT
#endif
