#include "LmBehaviorDataManager.h"

#include "LmAiObject.h"
#include "LmBehaviorLog.h"

#include <LmMainController.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

class LmBehaviorDataManagerPrivate
{
public:
    QMap<qint64, AiImageInfo> goodImages;
    QMap<qint64, AiImageInfo> comeOnImages;
    QMap<QString, QList<qint64>> goodImagesByUser;
    QMap<QString, QList<qint64>> comeOnImagesByUser;
    QMap<QString, QString> userNames;
    QMap<qint64, AiImageInfo> headEarImages;
    QMap<qint64, AiImageInfo> standUpImages;
    QMap<qint64, AiImageInfo> bandDownImages;
    QMap<qint64, QString> evaluationUploads;
    QMap<qint64, QString> checkWorkUploads;
    QMap<qint64, AiImageInfo> checkWorkUsers;
    LmBehaviorDataManager::DataLocation location;

    // The behaviour folder's path, or empty when the data location is empty
    // or relative: a folder below "/" or the working folder is nobody's to
    // fill or delete.
    QString behaviorPath() const;
    static void add(QMap<qint64, AiImageInfo>& images, QMap<QString, QList<qint64>>& byUser,
                    const qint64& key, const AiImageInfo& info, const QString& dir);
    static bool remove(QMap<qint64, AiImageInfo>& images, QMap<QString, QList<qint64>>& byUser,
                       const qint64& key);
    static void appendFiles(QList<QString>& files, const QMap<qint64, AiImageInfo>& images,
                            const QMap<qint64, QString>& uploads, const QString& dir);
};

namespace {

QString defaultLocation()
{
    return LmMainController::dataDir();
}

QString pictureFile(const QString& dir, const qint64& key)
{
    return dir + QLatin1Char('/') + QString::number(key) + QStringLiteral(".png");
}

// The box's live records are kept up to the record limit: the oldest go.
void keepNewest(QMap<qint64, AiImageInfo>& records)
{
    const int limit = lmAiRecordLimit();
    while (records.size() > limit)
        records.erase(records.begin());
}

QString madeFolder(const QString& path)
{
    if (path.isEmpty())
        return path;
    if (!QDir().mkpath(path))
        qCWarning(lmBehaviorLog) << "LmBehaviorDataManager: cannot make the folder" << path;
    return path;
}

} // namespace

QString LmBehaviorDataManagerPrivate::behaviorPath() const
{
    const QString base = location ? location() : defaultLocation();
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        qCWarning(lmBehaviorLog) << "LmBehaviorDataManager: no usable data location" << base
                                 << "; no picture file is written or deleted";
        return QString();
    }
    return QDir::cleanPath(base) + QStringLiteral("/LmBehavior");
}

LmBehaviorDataManager* LmBehaviorDataManager::instance()
{
    static LmBehaviorDataManager* store = new LmBehaviorDataManager;
    return store;
}

LmBehaviorDataManager::LmBehaviorDataManager() : d(new LmBehaviorDataManagerPrivate) {}

LmBehaviorDataManager::~LmBehaviorDataManager() = default;

void LmBehaviorDataManager::setDataLocation(DataLocation location)
{
    d->location = std::move(location);
}

QString LmBehaviorDataManager::behaviorDir()
{
    return madeFolder(d->behaviorPath());
}

QString LmBehaviorDataManager::checkWorkDir()
{
    const QString base = d->behaviorPath();
    return madeFolder(base.isEmpty() ? base : base + QStringLiteral("/LmCheckWork"));
}

bool LmBehaviorDataManager::removeBehaviorDir()
{
    const QString path = d->behaviorPath();
    return !path.isEmpty() && QDir(path).removeRecursively();
}

bool LmBehaviorDataManager::removeCheckWorkDir()
{
    const QString base = d->behaviorPath();
    return !base.isEmpty() && QDir(base + QStringLiteral("/LmCheckWork")).removeRecursively();
}

void LmBehaviorDataManagerPrivate::add(QMap<qint64, AiImageInfo>& images, QMap<QString, QList<qint64>>& byUser,
                                       const qint64& key, const AiImageInfo& info, const QString& dir)
{
    images.insert(key, info);
    QList<qint64>& keys = byUser[info.userId];
    if (!keys.contains(key))
        keys.append(key);
    if (dir.isEmpty())
        return;
    const QString file = pictureFile(dir, key);
    if (!QFileInfo::exists(file))
        info.image.save(file);
}

bool LmBehaviorDataManagerPrivate::remove(QMap<qint64, AiImageInfo>& images, QMap<QString, QList<qint64>>& byUser,
                                          const qint64& key)
{
    const auto it = images.constFind(key);
    if (it == images.constEnd())
        return false;
    const auto user = byUser.find(it->userId);
    if (user != byUser.end())
        user->removeOne(key);
    images.remove(key);
    return true;
}

void LmBehaviorDataManager::addGoodImage(const qint64& key, const AiImageInfo& info)
{
    d->add(d->goodImages, d->goodImagesByUser, key, info, behaviorDir());
}

void LmBehaviorDataManager::addComeOnImage(const qint64& key, const AiImageInfo& info)
{
    d->add(d->comeOnImages, d->comeOnImagesByUser, key, info, behaviorDir());
}

bool LmBehaviorDataManager::removeGoodImage(const qint64& key)
{
    return d->remove(d->goodImages, d->goodImagesByUser, key);
}

bool LmBehaviorDataManager::removeComeOnImage(const qint64& key)
{
    return d->remove(d->comeOnImages, d->comeOnImagesByUser, key);
}

void LmBehaviorDataManager::clearEvaluations()
{
    d->goodImages.clear();
    d->comeOnImages.clear();
    d->goodImagesByUser.clear();
    d->comeOnImagesByUser.clear();
    d->evaluationUploads.clear();
}

void LmBehaviorDataManager::addBehaviorImage(const qint64& key, const AiImageInfo& info)
{
    if (info.type == QLatin1String("headEar"))
        d->headEarImages.insert(key, info);
    else if (info.type == QLatin1String("standup"))
        d->standUpImages.insert(key, info);
    else if (info.type == QLatin1String("banddown"))
        d->bandDownImages.insert(key, info);
    else
        return;
    for (auto* records : {&d->headEarImages, &d->standUpImages, &d->bandDownImages})
        keepNewest(*records);
}

void LmBehaviorDataManager::clearBehaviorImages()
{
    d->headEarImages.clear();
    d->standUpImages.clear();
    d->bandDownImages.clear();
}

void LmBehaviorDataManager::setCheckWorkUser(const qint64& key, const AiImageInfo& info)
{
    d->checkWorkUsers.insert(key, info);
    keepNewest(d->checkWorkUsers);
}

void LmBehaviorDataManager::clearCheckWork()
{
    d->checkWorkUsers.clear();
    d->checkWorkUploads.clear();
}

void LmBehaviorDataManagerPrivate::appendFiles(QList<QString>& files, const QMap<qint64, AiImageInfo>& images,
                                               const QMap<qint64, QString>& uploads, const QString& dir)
{
    if (dir.isEmpty())
        return;
    for (auto it = images.constBegin(); it != images.constEnd(); ++it) {
        if (uploads.contains(it.key()))
            continue;
        const QString file = pictureFile(dir, it.key());
        if (!QFileInfo::exists(file))
            it->image.save(file);
        files.append(file);
    }
}

QList<QString> LmBehaviorDataManager::checkWorkImageFiles()
{
    QList<QString> files;
    d->appendFiles(files, d->checkWorkUsers, d->checkWorkUploads, checkWorkDir());
    return files;
}

QList<QString> LmBehaviorDataManager::evaluationImageFiles()
{
    QList<QString> files;
    const QString dir = behaviorDir();
    d->appendFiles(files, d->goodImages, d->evaluationUploads, dir);
    d->appendFiles(files, d->comeOnImages, d->evaluationUploads, dir);
    return files;
}

void LmBehaviorDataManager::setCheckWorkUploaded(const qint64& key, const QString& url)
{
    if (!d->checkWorkUploads.contains(key))
        d->checkWorkUploads.insert(key, url);
}

void LmBehaviorDataManager::setEvaluationUploaded(const qint64& key, const QString& url)
{
    if (!d->evaluationUploads.contains(key))
        d->evaluationUploads.insert(key, url);
}

QString LmBehaviorDataManager::userName(const QString& userId) const
{
    return d->userNames.value(userId);
}

void LmBehaviorDataManager::setUserName(const QString& userId, const QString& userName)
{
    d->userNames.insert(userId, userName);
    emit sigUserNameChanged(userId, userName);
}

QMap<qint64, AiImageInfo> LmBehaviorDataManager::goodImages() const { return d->goodImages; }
QMap<qint64, AiImageInfo> LmBehaviorDataManager::comeOnImages() const { return d->comeOnImages; }
QMap<QString, QList<qint64>> LmBehaviorDataManager::goodImagesByUser() const { return d->goodImagesByUser; }
QMap<QString, QList<qint64>> LmBehaviorDataManager::comeOnImagesByUser() const { return d->comeOnImagesByUser; }
QMap<qint64, AiImageInfo> LmBehaviorDataManager::headEarImages() const { return d->headEarImages; }
QMap<qint64, AiImageInfo> LmBehaviorDataManager::standUpImages() const { return d->standUpImages; }
QMap<qint64, AiImageInfo> LmBehaviorDataManager::bandDownImages() const { return d->bandDownImages; }
QMap<qint64, AiImageInfo> LmBehaviorDataManager::checkWorkUsers() const { return d->checkWorkUsers; }
QMap<qint64, QString> LmBehaviorDataManager::checkWorkUploads() const { return d->checkWorkUploads; }
QMap<qint64, QString> LmBehaviorDataManager::evaluationUploads() const { return d->evaluationUploads; }
