#ifndef LMACTIVITIESHELPER_H
#define LMACTIVITIESHELPER_H

#include <QObject>
#include <QStringList>

#include <memory>

class ctkPluginContext;
class LmActivitiesHelperPrivate;

// Where activities and templates live: two root folders searched in order
// (the program's shipped "data/Activities", then the user's copy in the data
// folder), each with one folder per kind and in it one folder per activity.
//
// Every name handed to a look-up comes from a file, a page or a download, so
// it is held to its folder: a kind name, an id and a file name inside an
// activity folder are one plain path segment; a relative path under a root
// holds no ".." segment; absolute names are refused (a file the teacher chose
// in the dialog never goes through a look-up); and the file found must lie,
// with links resolved, under its root. A refused name is logged and answers
// empty, like a missing file.
class LmActivitiesHelper : public QObject
{
    Q_OBJECT
public:
    static LmActivitiesHelper* instance();
    // The store while it exists: null once it has gone with the program's
    // other statics (plug-ins may be unloaded after that).
    static LmActivitiesHelper* existing();
    ~LmActivitiesHelper() override;

    void setContext(ctkPluginContext* context);
    ctkPluginContext* context() const;

    // The root folders in search order.
    QStringList rootFolders() const;
    // Moves the roots (a board whose folders are elsewhere, and tests).
    void setRootFolders(const QStringList& roots);
    // Program folder + "/data/Activities" and data folder + "/data/Activities".
    static QString programRoot();
    static QString dataRoot();

    QString findFile(const QString& path) const;
    QString findItemFile(const QString& kindName, const QString& id, const QString& file) const;
    QString findActivityFile(int kind, const QString& id, const QString& file) const;
    QString findActivityFolder(const QString& kindName, const QString& id) const;
    QString findActivityXml(int kind, const QString& id) const;

    // The open-file dialog of the platform (or Qt's when the service is missing).
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter);
    // Unpacks an archive into a folder through the zip service; false without it.
    bool extractZip(const QString& zipFile, const QString& folder);
    // Packs a folder into an archive through the zip service; false without
    // it (hasZipService tells which).
    bool compressDir(const QString& zipFile, const QString& folder);
    bool hasZipService() const;
    // Whether the teacher is signed in for the cloud: a sign-in token, or
    // the login service of context answering its check with 0.
    static bool isSignedIn(ctkPluginContext* context);

    // A relative path of plain segments (no "..", no empty segment).
    static bool isSafeRelativePath(const QString& path);

    // First-run copy of the shipped tree into the user's folder: the copy
    // fills target + ".partial", which is renamed into place once complete,
    // so an interrupted copy is redone from the start next time. Nothing
    // happens when target exists. True when target exists afterwards.
    static bool copyDefaultActivities(const QString& source, const QString& target);
    static bool copyDirectory(const QString& source, const QString& target, bool overwrite);
    // Moves the folder staging to target's place (same file system): an
    // older target is moved aside first and removed once staging is in
    // place, or moved back when that fails. False when nothing moved.
    static bool replaceFolder(const QString& staging, const QString& target);
    // The first-run copy (of programRoot() into dataRoot() unless told
    // otherwise) on a worker thread; waitDefaultCopy joins it (called before
    // the program ends).
    void startDefaultCopy(const QString& source = programRoot(), const QString& target = dataRoot());
    void waitDefaultCopy();

private:
    LmActivitiesHelper();
    QString resolve(const QString& root, const QString& relative) const;
    QString findUnder(const QString& relative) const;
    const std::unique_ptr<LmActivitiesHelperPrivate> d;
};

#endif // LMACTIVITIESHELPER_H
