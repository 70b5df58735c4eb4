#ifndef ANIMATIONLOG_H
#define ANIMATIONLOG_H

#include <QLoggingCategory>

// The animation plug-in's log category ("lm.animation").
Q_DECLARE_LOGGING_CATEGORY(lmAnimationLog)

#endif // ANIMATIONLOG_H
