#ifndef LMOPENLESSONS_H
#define LMOPENLESSONS_H

#include <QString>
#include <QStringList>

// Which board process holds which lesson file, for every board process of
// one data folder: a small file of its own beside the settings (a JSON
// object, the lesson's absolute path to the holder's process id). Every
// change is one read, change and write under a lock on the file that all
// board processes take (readers share it), so that of two boards opening
// one lesson at the same moment one holds it and the other is refused. The file tells about
// running processes only, so it is not synced to the disk: after a crash
// its entries are those of processes that no longer run, and they hold
// nothing. A file that cannot be read holds no entries.
namespace LmOpenLessons {

// config/open-lessons.json of the data folder.
QString filePath();

// Whether a process of that id runs (one that ended and was not yet reaped
// does not).
bool processAlive(qint64 pid);

// The process id kept for path, whether that process runs or not; 0 when
// there is none.
qint64 holder(const QString& path);

// path held by pid unless a running process other than pid holds it: the
// holder afterwards (pid when pid holds it now).
qint64 claim(const QString& path, qint64 pid);

// path held by pid, whoever held it before.
void set(const QString& path, qint64 pid);

// path let go of when pid holds it (any holder when pid is 0): true when an
// entry went.
bool release(const QString& path, qint64 pid);

// The entries of processes that no longer run go; the paths held by running
// ones, in the order of the file.
QStringList prune();

} // namespace LmOpenLessons

#endif // LMOPENLESSONS_H
