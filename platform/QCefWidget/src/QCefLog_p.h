/*
 * Shares the lmCefLog category among the sources that log under it.
 */
#ifndef QCEFLOG_P_H
#define QCEFLOG_P_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lmCefLog)

#endif // QCEFLOG_P_H
