/*
 * Defines the logging category for the Chinese subject's messages.
 */
#include "LmChineseLog.h"

Q_LOGGING_CATEGORY(lmChineseLog, "lm.chinese")
