/*
 * Declares the logging category that LmTimerImpl.cpp defines.
 */
#ifndef LMTIMERLOG_H
#define LMTIMERLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lmTimerLog)

#endif // LMTIMERLOG_H
