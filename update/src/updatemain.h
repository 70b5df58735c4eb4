#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QVariant>
#include <QtCore/QVector>

class Md5Check;
class QNetworkAccessManager;
class QNetworkReply;
class QSettings;
class UpdateDownloader;

// The updater's controller: reads and writes the update description file,
// downloads and verifies the update, installs it and restarts the board.
//
// Every path of the file's "add" and "del" lists must be a plain relative
// path inside the program folder; a list holding any other path is refused
// as a whole and nothing is downloaded or installed. The work folder is
// always derived from the program folder, the started program always lies
// in the program folder.
class UpdateMain : public QObject
{
    Q_OBJECT
public:
    enum Mode { FileMode, PackageMode };

    // The first one made installs the catalogue of the board's language.
    explicit UpdateMain(QObject* parent = nullptr);
    ~UpdateMain() override;

    // Installs the updater's catalogue of the language kept in the board's
    // settings (LmUpdatePaths::boardLanguage), in place of the one an
    // earlier call installed; false when that language has none (the
    // sources are the English) or there is no application.
    static bool installLanguage();

    void setAppDir(const QString& dir);
    QString appDir() const { return m_appDir; }
    QString workDir() const { return updateDir; }
    QString packagePath() const { return packageFile; }

    bool isNeedUpdate();
    bool isNeedMove();
    bool isDownloaded();
    bool isForceUpdate() const { return state == 2; }
    QVariantMap getUpdateInfo() const;
    void ignoreVersion();
    void setNeedUpdate(bool need, bool move);

    // Install (Ready to install): ends the running board, deletes and moves
    // files, restarts the board. installUpdate() does the file work and
    // answers whether it succeeded; on failure nothing is left changed (a
    // board that cannot be ended stops the install before anything is
    // touched). After a failed install startUpdate() starts the old board
    // again when it no longer runs. deleteFiles() and moveUpdateFiles() set
    // every entry aside for the rollback and answer false at the first one
    // that fails.
    void startUpdate();
    bool installUpdate();
    void startInstall();
    void startDown();
    bool checkUpdateFiles();
    QByteArray getFileMd5(const QString& path);
    bool deleteFiles();
    bool moveUpdateFiles();
    void runPackage(const QString& file);
    static bool removeDir(const QString& path);
    static void makeParentDir(const QString& path);

    // The board program that is ended and started again, and its arguments
    // (from the program folder's ".client").
    QString mainProgramPath() const;
    QStringList restartArguments() const;
    // Process ids of running board programs of this user (never our own).
    QList<qint64> runningMainPrograms() const;
    // Starts the board program; the process id or 0.
    qint64 restartMainProgram();

    // Asks the update server for the latest version; the answer is read by
    // onGetNewUpdate. currentCode is the installed version's code.
    bool requestVersion(const QUrl& url);
    // What "check for updates" of the board starts: asks the address of the
    // board's setting "update/url" for the latest version, for the board of
    // version text installedVersion ("2.0.5.0"), and waits for the answer.
    // A version skipped before is offered again. True when an update is
    // offered (the description file then says so); otherwise the user is
    // told why not (no address, no answer, none newer) and false.
    bool checkForUpdate(const QString& installedVersion);
    // The failure of the last version reply; empty after a usable one.
    QString versionError() const { return m_versionError; }
    void setCurrentCode(int code) { currentCode = code; }
    bool parseReply(const QByteArray& data, QJsonObject* object, QJsonArray* array, QString* error);
    // Reads a version reply (as onGetNewUpdate does with its sender).
    void handleVersionReply(QNetworkReply* reply);

    // Bounds of downloads and replies.
    void setTimeouts(int idleTimeoutMs, int totalTimeoutMs);
    void setMinimumRate(qint64 bytesPerSecond, int windowMs);
    static constexpr qint64 MaxReplyBytes = 8 * 1024 * 1024;
    static constexpr int MaxListEntries = 100000;
    static constexpr int MaxTreeDepth = 64;

    // Entries refused by the last read of the lists ("path: reason").
    QStringList refusedEntries() const { return m_refused; }
    QVariantList addEntries() const { return addList; }
    QVariantList delEntries() const { return delList; }
    QUrl downloadPage() const;
    // The text that tells the teacher a download failed, with its reason.
    static QString failureText(const QString& reason);
    // Why the files of the update could not be installed into the program
    // folder (a folder that cannot be written, a file or folder in the
    // way); empty when they can. Asked before anything is downloaded.
    QString installProblem() const;
    // Whether a failed download is told here; the update dialog tells it
    // itself while it is open, so the teacher sees one message.
    void setTellsFailures(bool tells) { m_tellsFailures = tells; }

signals:
    void checkState(int state, QString versionName, QString versionContent);
    void downloadPercent(qint64 current, qint64 total);
    // reason: the text that tells the teacher why a download failed
    // (empty on success).
    void downloadFinished(bool isSuccessed, QString reason);

public slots:
    void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void onCheckProgress(qint64 bytesChecked, qint64 bytesTotal);
    void onDownOneloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void onDownOneFinished(QByteArray data, QString error);
    void onCheckedFinished(bool result);
    void onDownFinished(QByteArray data, QString error);
    void onGetNewUpdate();
    void onStartDown();
    void onCancelDown();
    void onFinishedDown();

private:
    void readUpdateSection();
    bool validateLists();
    void downFiles();
    void failDownload(bool verification, const QString& reason = QString());
    // Ends a download that failed: emits the teacher's text (the reason
    // after the advice to download from the web site, or the reason alone)
    // and tells it unless the dialog does.
    void finishFailed(const QString& reason, bool withAdvice = true);
    void compareFiles(const QVariantMap& tree, const QString& keyDir, int depth, bool* ok);
    // Ends the running board programs in up to ten rounds; false when one
    // still runs after the last round.
    bool terminateMainPrograms();
    QString setAside(const QString& full);
    QString ownFileName() const;
    bool isUpdaterItself(const QString& path) const;

    Md5Check* md5Check = nullptr;
    UpdateDownloader* downloader = nullptr;
    int state = 0;
    int currentCode = 0;
    bool isDown = false;
    QString downUrl, versionTitle, versionContent, versionName;
    QString exeName;
    QString packageFile;
    QString m_appDir;
    QVariantList addList, delList;
    QString fileRoot;
    qint64 totalSize = 0;
    QString updateDir;
    int downIndex = 0;
    qint64 downBytes = 0;
    QSettings* settings = nullptr;

    QStringList m_refused;
    bool m_listsOk = true;
    QString m_packageMd5;
    Mode m_checking = FileMode;
    bool m_downloadRunning = false;
    bool m_tellsFailures = true;
    int m_idleTimeoutMs = 0;
    int m_totalTimeoutMs = 0;
    qint64 m_minRate = 0;
    int m_rateWindowMs = 0;
    QPointer<UpdateDownloader> m_fileDownloader;
    struct JournalEntry
    {
        QString target;  // the path in the program folder
        QString backup;  // where its previous content went (empty: none)
        bool installed;  // target now holds a new file
    };
    QVector<JournalEntry> m_journal;
    QStringList m_createdDirs;
    // The install's backup folder inside the program folder; no update
    // entry may name it.
    static constexpr char BackupFolder[] = ".update-backup";
    QString backupDir() const;
    void rollback();
    QNetworkAccessManager* m_versionManager = nullptr;
    bool m_boardStillRuns = false;
    QString m_versionError;
    qint64 m_unsizedCap = 0;
    qint64 m_minFreeBytes = 0;

protected:
    // Renames an entry of the program folder into the install's backup, the
    // one step of an install that takes anything away.
    virtual bool renameEntry(const QString& from, const QString& to);
};
