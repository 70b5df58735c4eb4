/*
 * Declares the logging category shared by the network client and the slide viewer.
 */
#ifndef LMDOCUMENTLOG_H
#define LMDOCUMENTLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lmDocumentLog)

#endif // LMDOCUMENTLOG_H
