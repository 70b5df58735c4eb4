#pragma once

#include <QtCore/QString>

class QUrl;

// Where the updater keeps its files, and the checks every path from the
// update description file or the update server passes before it is used.
class LmUpdatePaths
{
public:
    // The board's writable data folder: $LMBOARD_DATA_DIR, else the main
    // program's application data folder.
    static QString dataDir();
    // The update description file, the log register and the log folder.
    static QString updateIniPath();
    static QString uploadIniPath();
    static QString logDir();
    // The board's settings file, and the language kept there
    // ("system/language"; "CN" when none is kept).
    static QString boardSettingsPath();
    static QString boardLanguage();
    // The work folder of an installation: one per program folder, named by
    // the Base64 of its path without "=", "-", "+" and "/".
    static QString workDirName(const QString& appDir);
    static QString defaultWorkDir(const QString& appDir);
    // The package of the full-package mode: a fixed name in a folder that
    // belongs to the updater alone, one per program folder.
    static QString packageDir(const QString& appDir);
    static QString packagePath(const QString& appDir);

    // The code of a version text "a.b.c.d" (each part after the first 0-99,
    // missing parts 0): a*1000000 + b*10000 + c*100 + d, as the update
    // server's "version_code" counts; 0 for a text that is no version.
    static int versionCode(const QString& version);

    // Where program files and the version may come from: https, or plain
    // http to a loopback address (127.0.0.0/8, ::1; for tests on this
    // machine). why receives the reason of a refusal.
    static bool isAllowedAddress(const QUrl& url, QString* why = nullptr);

    // A relative path with "/" between non-empty segments, none of them "."
    // or "..", without backslash, drive, root, control characters or
    // ":" before the first "/". why receives the reason of a refusal.
    static bool isSafeRelativePath(const QString& path, QString* why = nullptr);
    // A file name (one segment) for a download target.
    static bool isSafeFileName(const QString& name, QString* why = nullptr);
    // base + "/" + rel when rel is safe and no existing part of the path
    // below base (the last part included) is a symbolic link; else empty.
    static QString resolveInside(const QString& base, const QString& rel, QString* why = nullptr);
};
