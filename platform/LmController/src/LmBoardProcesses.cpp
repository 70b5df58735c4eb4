#include "LmBoardProcesses.h"

#include "LmMainController.h"
#include "LmMainControllerPrivate.h"
#include "LmQtROController.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QSettings>

QString LmBoardProcesses::instanceScope()
{
    QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        display = qgetenv("WAYLAND_DISPLAY");
    const QByteArray key = LmMainController::dataDir().toUtf8() + '\n' + display;
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(12));
}

QString LmBoardProcesses::language()
{
    const QSettings settings(LmMainController::settingsFilePath(), QSettings::IniFormat);
    const QString language = settings.value(QStringLiteral("system/language")).toString().trimmed();
    return language.isEmpty() ? QStringLiteral("CN") : language;
}

QString LmBoardProcesses::qtTranslationFile(const QString& language)
{
    static const QHash<QString, QString> locales{{QStringLiteral("CN"), QStringLiteral("zh_CN")},
                                                 {QStringLiteral("TW"), QStringLiteral("zh_TW")}};
    const QString locale = locales.value(language);
    if (locale.isEmpty())
        return QString();
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + locale;
}

void LmBoardProcesses::handOverLesson(const QString& lesson, int page, const QString& name, const QString& file)
{
    LmQtROController::MsgContext ctx;
    ctx.receiver = LmScenarioClassing;
    ctx.sender = LmControllerMessage::Sender;
    ctx.command = LmControllerMessage::TeachLesson;
    ctx.data.insert(QStringLiteral("folder"), QFileInfo(lesson).absoluteFilePath());
    ctx.data.insert(QStringLiteral("page"), page);
    ctx.data.insert(QStringLiteral("name"), name);
    if (!file.isEmpty())
        ctx.data.insert(QStringLiteral("file"), QFileInfo(file).absoluteFilePath());
    LmQtROController::getInstance()->sendMsg(ctx);
}
