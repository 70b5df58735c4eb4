#pragma once

#include "qtsingleapplication_global.h"

#include <QtCore/QFile>

class QtLockedFilePrivate;

// A QFile that can hold an advisory lock (POSIX record lock over the whole
// file) while it is open. Read locks may be shared between processes, a
// write lock is exclusive. Locks are per process: two QtLockedFile objects
// of one process do not exclude each other.
class QTSINGLEAPPLICATION_EXPORT QtLockedFile : public QFile
{
    Q_OBJECT
public:
    enum LockMode { NoLock = 0, ReadLock, WriteLock };

    QtLockedFile();
    explicit QtLockedFile(const QString& name);
    ~QtLockedFile() override;

    // Takes the lock of the given mode; with block it waits for it, without
    // it fails at once when another process holds a conflicting lock. The
    // file must be open. A held lock of the other mode is given up first.
    bool lock(LockMode mode, bool block = true);
    bool unlock();
    bool isLocked() const;
    LockMode lockMode() const;

private:
    Q_DISABLE_COPY(QtLockedFile)
    QtLockedFilePrivate* d_lf;
};
