#ifndef LMBASESUBLIBGLOBAL_H
#define LMBASESUBLIBGLOBAL_H

#include <QtCore/qglobal.h>
#include <QLoggingCategory>

#if defined(LmBaseSubLib_LIBRARY)
#define LMBASESUBLIB_EXPORT Q_DECL_EXPORT
#else
#define LMBASESUBLIB_EXPORT Q_DECL_IMPORT
#endif

// The subject panel library's log category ("lm.subpanel").
Q_DECLARE_LOGGING_CATEGORY(lmSubPanelLog)

#endif // LMBASESUBLIBGLOBAL_H
