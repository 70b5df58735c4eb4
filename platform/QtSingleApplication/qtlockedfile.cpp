/*
 * Puts POSIX fcntl locks on a QFile so that cooperating processes can share or reserve it. lock()
 * and unlock() ask the kernel and note the outcome in the private mode field, which isLocked() and
 * lockMode() report without a new system call. Both need the file to be open.
 */
#include "qtlockedfile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

class QtLockedFilePrivate
{
public:
    QtLockedFile::LockMode mode = QtLockedFile::NoLock;
};

QtLockedFile::QtLockedFile()
    : d_lf(new QtLockedFilePrivate)
{
}

QtLockedFile::QtLockedFile(const QString& name)
    : QFile(name), d_lf(new QtLockedFilePrivate)
{
}

QtLockedFile::~QtLockedFile()
{
    // QFile's own destructor runs after this body, so the descriptor is still there to unlock.
    if (isLocked())
        unlock();
    delete d_lf;
}

bool QtLockedFile::lock(LockMode mode, bool block)
{
    if (!isOpen()) {
        qWarning("QtLockedFile::lock: file is not open");
        return false;
    }
    if (mode == NoLock)
        return unlock();
    if (mode == d_lf->mode)
        return true;
    if (d_lf->mode != NoLock)
        unlock();

    struct flock fl {};
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    // Length 0 reaches to the end of the file, however far it grows.
    fl.l_len = 0;
    fl.l_type = (mode == ReadLock) ? F_RDLCK : F_WRLCK;
    const int cmd = block ? F_SETLKW : F_SETLK;
    int rc;
    // A signal can interrupt a blocking wait; the request is then made again.
    do {
        rc = ::fcntl(handle(), cmd, &fl);
    } while (rc == -1 && errno == EINTR);
    if (rc == -1) {
        // These two codes mean that another process holds a conflicting lock, an ordinary answer
        // to a non-blocking request, so they give no warning.
        if (errno != EAGAIN && errno != EACCES)
            qWarning("QtLockedFile::lock: %s", qPrintable(qt_error_string(errno)));
        return false;
    }
    d_lf->mode = mode;
    return true;
}

bool QtLockedFile::unlock()
{
    if (!isOpen()) {
        qWarning("QtLockedFile::unlock: file is not open");
        return false;
    }
    if (d_lf->mode == NoLock)
        return true;
    struct flock fl {};
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    fl.l_type = F_UNLCK;
    if (::fcntl(handle(), F_SETLKW, &fl) == -1) {
        qWarning("QtLockedFile::unlock: %s", qPrintable(qt_error_string(errno)));
        return false;
    }
    d_lf->mode = NoLock;
    return true;
}

bool QtLockedFile::isLocked() const
{
    return d_lf->mode != NoLock;
}

QtLockedFile::LockMode QtLockedFile::lockMode() const
{
    return d_lf->mode;
}
