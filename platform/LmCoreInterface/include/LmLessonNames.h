#ifndef LMLESSONNAMES_H
#define LMLESSONNAMES_H

// What a lesson may name, checked one way by every item that reads one:
//   lmIsPlainName(name)           a file of the lesson's own folder: one plain
//                                 name, never a path that walks out of it
//   lmLessonFile(folder, name)    that file's path, or empty when the name is
//                                 no plain name
//   lmIsWebAddress(url)           an address the board may fetch or open for a
//                                 lesson: http or https with a host, nothing
//                                 else (no file:, qrc:, data:, ...)

#include "LmPluginKit.h"

#include <QChar>
#include <QString>
#include <QUrl>

// One plain file name: not empty, not "." or "..", no separator of either
// kind, no drive colon, no control character.
inline bool lmIsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// folder + "/" + name for a plain name; empty (and a warning) otherwise.
inline QString lmLessonFile(const QString& folder, const QString& name)
{
    if (!lmIsPlainName(name)) {
        if (!name.isEmpty())
            qCWarning(lmKitLog) << "a lesson names a file that is no plain name; refused:" << name;
        return QString();
    }
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + name;
}

inline bool lmIsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

inline bool lmIsWebAddress(const QString& address)
{
    return lmIsWebAddress(QUrl(address.trimmed(), QUrl::StrictMode));
}

#endif // LMLESSONNAMES_H
