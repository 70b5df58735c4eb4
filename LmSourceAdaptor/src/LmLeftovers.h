#ifndef LMLEFTOVERS_H
#define LMLEFTOVERS_H

#include <QString>

#include <memory>

// What the board document plug-in leaves on disk while it works, and the
// rules that take it away once nobody uses it:
//
// - A save writes ".<lesson file name>.XXXXXX" beside the lesson, syncs it
//   and renames it over the lesson when it is complete. The file is locked
//   while the save runs and noted in the data folder's "saving" list; after a
//   kill, the next save beside the lesson or the next start-up removes it.
//   The copy a lesson's writer makes after a save for the next one (the
//   lesson's bytes up to its directory) is such a file too; it stays beside
//   the lesson until that save or until the writer goes.
// - A lesson is opened into a folder "cache/<id>" of its own. The folder of
//   the document a board shows is locked ("cache/<id>.lock") while the board
//   uses it, and removed when another document replaces it or the board
//   closes; folders whose lock nobody holds are removed at start-up.
//
// Locks are advisory file locks (flock): the system drops them when their
// process ends, however it ends, so a lock that can be taken is stale.
class LmLeftovers
{
public:
    // An advisory lock held as long as the object lives.
    class Lock
    {
    public:
        // Opens (creating when create) and locks path without waiting;
        // isHeld() tells whether it worked.
        explicit Lock(const QString& path, bool create = true);
        ~Lock();
        bool isHeld() const { return m_fd >= 0; }
    private:
        int m_fd = -1;
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };
    // Whether somebody holds the lock of path (false also when it is missing).
    static bool isLocked(const QString& path);

    // A file beside target that replaces target when it is complete; removed
    // when it is not committed.
    class PendingFile
    {
    public:
        explicit PendingFile(const QString& target);
        ~PendingFile();
        bool isOpen() const { return !m_path.isEmpty(); }
        QString path() const { return m_path; }
        // Gives the file the permissions target has (or the usual ones of a
        // new file), writes its data to the disk and renames it over target;
        // the folder is synced after, on a thread of its own.
        bool commit();
    private:
        QString m_target;
        QString m_path;
        QString m_note;
        std::unique_ptr<Lock> m_lock;
        bool m_committed = false;
    };
    // Removes the files of saves in the "saving" list that nobody writes any
    // more (each save does this before it starts).
    static void removeStaleSaves();

    // The folder of cache folders (the controller's cache folder).
    static QString cacheRoot();
    // Whether folder is a document folder of the cache ("cache/" and 32
    // hexadecimal digits).
    static bool isCacheFolder(const QString& folder);
    // Locks folder for this process (cache folders only).
    static void claimFolder(const QString& folder);
    // Removes folder and its lock when this process claimed it.
    static void releaseFolder(const QString& folder);
    // The same on a thread of its own (the folder stays locked until it is
    // gone); waitForRemovals() waits for every such removal.
    static void releaseFolderLater(const QString& folder);
    static void waitForRemovals();
    // Follows the controller's document: the folder of the document shown is
    // claimed, the one it replaces released in the background; all go when
    // the board closes (releaseAll when the application is about to quit,
    // which also waits for the removals under way).
    static void followDocument();
    static void releaseAll();

    // Start-up: removeStaleSaves(), then the cache folders nobody holds that
    // are older than graceSecs (a board that is starting may not have
    // claimed its folder yet).
    static void removeStale(qint64 graceSecs = 600);
    static void removeStaleCacheFolders(qint64 graceSecs);
};

#endif // LMLEFTOVERS_H
