#pragma once

#include "AiImageInfo.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

class LmBehaviorDataManagerPrivate;

// The process-wide store of the behaviour pictures: praised and encouraged
// pictures with their per-student index, behaviour pictures by kind,
// attendance pictures, the cloud addresses of pictures already uploaded and
// the names given to student ids. Praised, encouraged and attendance
// pictures are also written as "<key>.png" under the data location
// ("/LmBehavior" and "/LmBehavior/LmCheckWork"), so they can be uploaded.
// When the data location is empty or relative the store has no folders: it
// writes, lists and deletes no file. GUI thread only.
class LmBehaviorDataManager : public QObject
{
    Q_OBJECT
public:
    using DataLocation = std::function<QString()>;

    static LmBehaviorDataManager* instance();

    // Where the data location comes from (default: the board's data folder).
    // An empty function restores the default.
    void setDataLocation(DataLocation location);

    // The folder paths, made when missing; empty without a usable location.
    QString behaviorDir();
    QString checkWorkDir();
    // Delete the folder with everything in it (the attendance folder is in
    // the behaviour folder); false without a usable location.
    bool removeBehaviorDir();
    bool removeCheckWorkDir();

    void addGoodImage(const qint64& key, const AiImageInfo& info);
    void addComeOnImage(const qint64& key, const AiImageInfo& info);
    bool removeGoodImage(const qint64& key);
    bool removeComeOnImage(const qint64& key);
    // Forgets every praised and encouraged picture, their per-student index
    // and their cloud addresses (a new class begins); names and files stay.
    void clearEvaluations();

    // "headEar", "standup" and "banddown" pictures; other types are ignored.
    void addBehaviorImage(const qint64& key, const AiImageInfo& info);
    void clearBehaviorImages();

    void setCheckWorkUser(const qint64& key, const AiImageInfo& info);
    void clearCheckWork();

    // The files of the pictures not uploaded yet, in key order (praised, then
    // encouraged); a missing file is written first.
    QList<QString> checkWorkImageFiles();
    QList<QString> evaluationImageFiles();
    // The first address of a key wins.
    void setCheckWorkUploaded(const qint64& key, const QString& url);
    void setEvaluationUploaded(const qint64& key, const QString& url);

    QString userName(const QString& userId) const;
    void setUserName(const QString& userId, const QString& userName);

    QMap<qint64, AiImageInfo> goodImages() const;
    QMap<qint64, AiImageInfo> comeOnImages() const;
    QMap<QString, QList<qint64>> goodImagesByUser() const;
    QMap<QString, QList<qint64>> comeOnImagesByUser() const;
    QMap<qint64, AiImageInfo> headEarImages() const;
    QMap<qint64, AiImageInfo> standUpImages() const;
    QMap<qint64, AiImageInfo> bandDownImages() const;
    QMap<qint64, AiImageInfo> checkWorkUsers() const;
    QMap<qint64, QString> checkWorkUploads() const;
    QMap<qint64, QString> evaluationUploads() const;

signals:
    void sigUserNameChanged(const QString& sUserId, const QString& sUserName);

private:
    LmBehaviorDataManager();
    ~LmBehaviorDataManager() override;

    const std::unique_ptr<LmBehaviorDataManagerPrivate> d;
};
