#ifndef LMENGLISHSUBLOG_H
#define LMENGLISHSUBLOG_H

#include <QLoggingCategory>

// The English subject's log category ("lm.english").
Q_DECLARE_LOGGING_CATEGORY(lmEnglishLog)

#endif // LMENGLISHSUBLOG_H
