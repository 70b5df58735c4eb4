/*
 * Declares the plug-in's shared logging category; one source must define it.
 */
#ifndef LMEQUANTOLOG_H
#define LMEQUANTOLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lmEquantoLog)

#endif // LMEQUANTOLOG_H
