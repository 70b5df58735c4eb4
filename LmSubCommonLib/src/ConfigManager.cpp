/*
 * Reads a JSON array of sections into shared lists: one of all entries and two chosen by the text
 * of "level". A load first empties what an earlier load left, then parses and sorts the new file.
 */
#include "ConfigManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

Q_LOGGING_CATEGORY(lmSubPanelLog, "lm.subpanel")

ConfigManager* ConfigManager::getInstance()
{
    // A function-local static is created once, safely against concurrent
    // first calls, and lives to the end of the process.
    static ConfigManager* const instance = new ConfigManager;
    return instance;
}

bool ConfigManager::loadButtonCfg(const QString& path)
{
    if (!m_path.isEmpty()) {
        m_path.clear();
        m_allSections = QJsonArray();
        m_plainSections = QJsonArray();
        m_levelSections = QJsonArray();
    }
    m_path = path;
    return readButtonCfg();
}

bool ConfigManager::readButtonCfg()
{
    QByteArray text;
    QFile file(m_path);
    if (!m_path.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text))
        text = file.readAll();
    // A missing, unopenable or empty file ends here, with the lists as loadButtonCfg cleared them.
    if (text.isEmpty()) {
        qCDebug(lmSubPanelLog) << "ConfigManager::readButtonCfg() failed";
        return false;
    }

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    m_allSections = doc.array();
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lmSubPanelLog).noquote() << error.errorString();
        return false;
    }

    // These lists are appended to, so they must be empty on entry. Only the strings "true" and
    // "false" count: a JSON boolean reads as an empty text and its section stays in the full list
    // alone.
    for (const QJsonValue& value : qAsConst(m_allSections)) {
        const QString level = value.toObject().value(QStringLiteral("level")).toString();
        if (level == QLatin1String("true"))
            m_levelSections.append(value);
        else if (level == QLatin1String("false"))
            m_plainSections.append(value);
    }
    return true;
}
