#include "updatepaths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>

QString LmUpdatePaths::boardSettingsPath()
{
    return dataDir() + QStringLiteral("/config/setting.ini");
}

QString LmUpdatePaths::boardLanguage()
{
    const QSettings settings(boardSettingsPath(), QSettings::IniFormat);
    const QString language = settings.value(QStringLiteral("system/language")).toString().trimmed();
    return language.isEmpty() ? QStringLiteral("CN") : language;
}

QString LmUpdatePaths::dataDir()
{
    const QString env = QString::fromLocal8Bit(qgetenv("LMBOARD_DATA_DIR"));
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    // The main program's data folder, whatever this program is called.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString org = QCoreApplication::organizationName();
    if (!org.isEmpty())
        base += QLatin1Char('/') + org;
    return base + QStringLiteral("/LmBoardMain");
}

QString LmUpdatePaths::updateIniPath()
{
    return dataDir() + QStringLiteral("/config/update.ini");
}

QString LmUpdatePaths::uploadIniPath()
{
    return dataDir() + QStringLiteral("/config/upload.ini");
}

QString LmUpdatePaths::logDir()
{
    return dataDir() + QStringLiteral("/logs");
}

QString LmUpdatePaths::workDirName(const QString& appDir)
{
    QString name = QString::fromLatin1(appDir.toUtf8().toBase64());
    name.remove(QLatin1Char('=')).remove(QLatin1Char('-')).remove(QLatin1Char('+')).remove(QLatin1Char('/'));
    return name;
}

QString LmUpdatePaths::defaultWorkDir(const QString& appDir)
{
    return dataDir() + QStringLiteral("/update/") + workDirName(appDir);
}

QString LmUpdatePaths::packageDir(const QString& appDir)
{
    // Base64 names hold no "-": this folder never meets a work folder.
    return dataDir() + QStringLiteral("/update/") + workDirName(appDir) + QStringLiteral("-package");
}

QString LmUpdatePaths::packagePath(const QString& appDir)
{
    return packageDir(appDir) + QStringLiteral("/update-package");
}

int LmUpdatePaths::versionCode(const QString& version)
{
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return 0;
    qint64 code = 0;
    for (int i = 0; i < 4; ++i) {
        bool ok = true;
        const int part = i < parts.size() ? parts.at(i).toInt(&ok) : 0;
        if (!ok || part < 0 || (i > 0 && part > 99) || part > 2000)
            return 0;
        code = code * 100 + part;
    }
    return int(code);
}

static bool refuse(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

bool LmUpdatePaths::isAllowedAddress(const QUrl& url, QString* why)
{
    if (!url.isValid() || url.host().isEmpty())
        return refuse(why, QStringLiteral("not a web address"));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return refuse(why, QStringLiteral("not an https address"));
    // Only a literal loopback address: a name could resolve anywhere.
    const QHostAddress host(url.host());
    if (host.isNull() || !host.isLoopback())
        return refuse(why, QStringLiteral("plain http is only allowed to this machine (use https)"));
    return true;
}

bool LmUpdatePaths::isSafeRelativePath(const QString& path, QString* why)
{
    if (path.isEmpty())
        return refuse(why, QStringLiteral("empty path"));
    if (path.size() > 1024)
        return refuse(why, QStringLiteral("path too long"));
    if (path.contains(QLatin1Char('\\')))
        return refuse(why, QStringLiteral("backslash in path"));
    if (path.startsWith(QLatin1Char('/')))
        return refuse(why, QStringLiteral("absolute path"));
    const int colon = path.indexOf(QLatin1Char(':'));
    const int slash = path.indexOf(QLatin1Char('/'));
    if (colon >= 0 && (slash < 0 || colon < slash))
        return refuse(why, QStringLiteral("drive or scheme in path"));
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return refuse(why, QStringLiteral("control character in path"));
    }
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            return refuse(why, QStringLiteral("empty segment in path"));
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return refuse(why, QStringLiteral("\".\" or \"..\" in path"));
    }
    return true;
}

bool LmUpdatePaths::isSafeFileName(const QString& name, QString* why)
{
    if (!isSafeRelativePath(name, why))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')))
        return refuse(why, QStringLiteral("not a plain file name"));
    return true;
}

QString LmUpdatePaths::resolveInside(const QString& base, const QString& rel, QString* why)
{
    if (base.isEmpty()) {
        refuse(why, QStringLiteral("no base folder"));
        return QString();
    }
    if (!isSafeRelativePath(rel, why))
        return QString();
    QString current = QDir::cleanPath(base);
    for (const QString& part : rel.split(QLatin1Char('/'))) {
        current += QLatin1Char('/') + part;
        const QFileInfo fi(current);
        if (fi.isSymLink()) {
            refuse(why, QStringLiteral("symbolic link in path: %1").arg(current));
            return QString();
        }
        if (!fi.exists())
            break; // nothing below a missing part can be a link yet
    }
    return QDir::cleanPath(base) + QLatin1Char('/') + rel;
}
