#ifndef LMLESSONUNPACK_H
#define LMLESSONUNPACK_H

#include "LmFileSystemUtils.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A lesson archive unpacked into its document folder while the lesson is
// already shown. The archive is checked whole first (names, links, sizes,
// overlapping entries, free space: as LmFileSystemUtils::extractArchive);
// then the files a page needs besides its page file (header, file lists,
// resources) are unpacked at once, and the page files and thumbnails are
// unpacked on a worker in the order asked for. A page file needed earlier
// (the first page shown, a page the teacher goes to) is unpacked by the
// thread that asks, or waited for when the worker is on it.
//
// The unpack of a folder is found by the folder: a reader of the folder
// calls ensure() for one file or finish() before it reads the folder whole
// (a save), and stop() comes before the folder is removed.
class LmLessonUnpack
{
public:
    ~LmLessonUnpack();

    // Checks file and unpacks into folder everything but the files under
    // "sliders/" and "thumbnail/". Null with error when the archive is
    // refused or a file cannot be unpacked; the folder is then the caller's
    // to remove. The unpack is registered for folder.
    static std::shared_ptr<LmLessonUnpack> open(const QString& file, const QString& folder,
                                                const LmFileSystemUtils::ExtractLimits& limits, QString* error);
    // The unpack registered for folder, null when none.
    static std::shared_ptr<LmLessonUnpack> forFolder(const QString& folder);
    // ensure() / finish() on the unpack of folder; true when there is none.
    static bool ensureIn(const QString& folder, const QString& name, QString* error = nullptr);
    static bool finishFolder(const QString& folder, QString* error = nullptr);
    // Ends the worker of folder's unpack and forgets it (files not unpacked
    // yet stay missing).
    static void stopFolder(const QString& folder);

    QString folder() const { return m_folder; }
    // Whether the archive holds the file (a path relative to the folder).
    bool contains(const QString& name) const { return m_index.contains(name); }
    // Unpacks the file now unless it is there already; false with error when
    // it is missing from the archive or cannot be unpacked.
    bool ensure(const QString& name, QString* error = nullptr);
    // Starts the worker on every file not unpacked yet: first those of
    // names, in that order, then the others.
    // When files could not be unpacked, failed gets their names, on the
    // GUI thread, once the worker is done.
    void startRest(const QStringList& names, std::function<void(const QStringList&)> failed = {});
    // Names the archive held more than once (the last entry is unpacked).
    QStringList duplicateNames() const { return m_plan.duplicates; }
    // Waits until every file is unpacked (unpacking what the worker left);
    // false with the first error when one could not be.
    bool finish(QString* error = nullptr);
    // Ends the worker; what it did not unpack stays missing.
    void stop();

private:
    enum State { Waiting, Running, Done, Failed };
    LmLessonUnpack() = default;
    // Unpacks file index on this thread unless another has taken it; waits
    // for that one. True when the file is there.
    bool unpackIndex(int index, QString* error);

    QString m_folder;
    LmFileSystemUtils::ExtractPlan m_plan;
    QHash<QString, int> m_index;
    std::unique_ptr<std::atomic_int[]> m_states;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_firstError;
    std::atomic_bool m_stop{false};
    std::thread m_worker;

    LmLessonUnpack(const LmLessonUnpack&) = delete;
    LmLessonUnpack& operator=(const LmLessonUnpack&) = delete;
};

#endif // LMLESSONUNPACK_H
