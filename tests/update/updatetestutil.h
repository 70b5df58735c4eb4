#pragma once
// Shared fixtures of the updater tests: program folders, description files,
// a recording answerer for message boxes and web pages.
#include "updatepaths.h"
#include "updateprompt.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

struct RecordingPrompt : LmUpdatePrompt
{
    struct Shown { Kind kind; QString title, text, button; };
    QList<Shown> messages;
    QList<QUrl> urls;
    void showMessage(Kind kind, const QString& title, const QString& text, const QString& button) override
    {
        messages.append({kind, title, text, button});
    }
    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        return true;
    }
};

inline QString md5Of(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

inline bool writeFile(const QString& path, const QByteArray& data, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(data);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    return true;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QVariantMap addEntry(const QString& path, const QString& url, const QString& md5, qint64 size)
{
    return {{QStringLiteral("path"), path}, {QStringLiteral("url"), url},
            {QStringLiteral("md5"), md5}, {QStringLiteral("size"), size}};
}

inline QVariantMap delEntry(const QString& path)
{
    return {{QStringLiteral("path"), path}};
}

// Writes a fresh update description file.
inline void writeDescription(const QVariantMap& update, const QVariantList& add = {},
                             const QVariantList& del = {}, const QString& exeName = QStringLiteral("LmBoardMain"))
{
    const QString path = LmUpdatePaths::updateIniPath();
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    s.setValue(QStringLiteral("exe/exeName"), exeName);
    s.beginGroup(QStringLiteral("update"));
    for (auto it = update.constBegin(); it != update.constEnd(); ++it)
        s.setValue(it.key(), it.value());
    if (!add.isEmpty())
        s.setValue(QStringLiteral("add"), add);
    if (!del.isEmpty())
        s.setValue(QStringLiteral("del"), del);
    s.endGroup();
    s.sync();
}

inline QVariant descriptionValue(const QString& key)
{
    QSettings s(LmUpdatePaths::updateIniPath(), QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    return s.value(key);
}

// The fake board program: records how it was started ($0 and arguments)
// into started.txt beside itself; with "--wait" it keeps running.
inline QByteArray fakeMainProgram(const QByteArray& version)
{
    return "#!/bin/sh\n"
           "d=$(dirname \"$0\")\n"
           "if [ \"$1\" = \"--wait\" ]; then while true; do sleep 0.1; done; fi\n"
           "printf '%s\\n' \"" + version + "\" \"$0\" \"$@\" > \"$d/started.txt\"\n";
}
