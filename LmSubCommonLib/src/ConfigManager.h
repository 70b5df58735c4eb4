#ifndef CONFIGMANAGER_H
#define CONFIGMANAGER_H

#include "LmBaseSubLibGlobal.h"

#include <QJsonArray>
#include <QString>

// Reader of a subject panel's button configuration: a JSON array of
// sections, each either plain ("level" "false") or titled ("level" "true").
// One instance serves every panel of the process; a panel loads its own
// file and copies the lists at once, so panels never see each other's
// sections. GUI thread only.
class LMBASESUBLIB_EXPORT ConfigManager
{
public:
    static ConfigManager* getInstance();

    // Forgets what an earlier load read, then reads the file at path.
    bool loadButtonCfg(const QString& path);
    bool readButtonCfg();

    QJsonArray allSections() const { return m_allSections; }
    QJsonArray plainSections() const { return m_plainSections; }
    QJsonArray levelSections() const { return m_levelSections; }

private:
    ConfigManager() = default;
    Q_DISABLE_COPY(ConfigManager)

    QString m_path;
    QJsonArray m_allSections;
    QJsonArray m_plainSections;
    QJsonArray m_levelSections;
};

#endif // CONFIGMANAGER_H
