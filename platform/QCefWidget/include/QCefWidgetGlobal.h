/*
 * Switches QCEFWIDGET_EXPORT between export, when building the library, and import.
 */
#ifndef QCEFWIDGETGLOBAL_H
#define QCEFWIDGETGLOBAL_H

#include <QtGlobal>

#if defined(QCefWidget_LIBRARY)
#  define QCEFWIDGET_EXPORT Q_DECL_EXPORT
#else
#  define QCEFWIDGET_EXPORT Q_DECL_IMPORT
#endif

#endif // QCEFWIDGETGLOBAL_H
