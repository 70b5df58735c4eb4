/*
 * Declares the logging category shared by the mathematics plug-in's source files.
 */
#ifndef LMMATHSUBLOG_H
#define LMMATHSUBLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lmMathLog)

#endif // LMMATHSUBLOG_H
