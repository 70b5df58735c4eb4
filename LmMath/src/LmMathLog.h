/*
 * Declares the logging category that the formula code's warnings go through.
 */
#ifndef LMMATHLOG_H
#define LMMATHLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lmMathLog)

#endif // LMMATHLOG_H
