#ifndef LMFILEKIT_H
#define LMFILEKIT_H

// Files written under a temporary name and put in place by a rename. A
// temporary file is made private to the user (QTemporaryFile: 0600); the
// file put in place has the mode of the file it replaces, else the mode
// any new file of the user gets (0666 less the umask).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <sys/stat.h>

// The process's umask, read without changing it where the system tells it
// (Linux 4.7 and later), else by setting and restoring it.
inline mode_t lmUserMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return static_cast<mode_t>(mask & 0777);
            break;
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The mode a new file of the user gets.
inline mode_t lmNewFileMode()
{
    return 0666 & ~lmUserMask();
}

// Puts partial in place of target in one step: target, when there is one,
// gives its mode to partial first, else partial gets the mode of a new file.
// False (partial left) when the rename fails.
inline bool lmReplaceFile(const QString& partial, const QString& target)
{
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(target);
    struct stat old {};
    const mode_t mode = ::stat(to.constData(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777)
                                                                                  : lmNewFileMode();
    ::chmod(from.constData(), mode);
    return std::rename(from.constData(), to.constData()) == 0;
}

// A QSaveFile that does not commit a short file. Qt 5.15's QSaveFile commits
// a file the disk took only part of (a full disk, a file-size limit): a
// write the system cut short is counted as written, and a writer such as
// QPdfWriter never looks. This one keeps where the last byte it was given
// goes and, on commit, puts the file in place only when the file on disk
// reaches it; otherwise the
// earlier file of that name stays as it was and commit() answers false.
// Use it as an LmSaveFile, never through a QSaveFile pointer or reference:
// commit() hides QSaveFile's, which is not virtual.
class LmSaveFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    bool commit()
    {
        if (!isOpen())
            return false;
        if (!flush() || size() < m_end) {
            setErrorString(QStringLiteral("the disk took %1 of %2 bytes").arg(size()).arg(m_end));
            cancelWriting();
            QSaveFile::commit();
            return false;
        }
        return QSaveFile::commit();
    }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        m_end = qMax(m_end, pos() + len);
        return QSaveFile::writeData(data, len);
    }

private:
    qint64 m_end = 0;
};

// path (cleaned) is folder itself or lies below it.
inline bool lmIsInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString p = QDir::cleanPath(QDir(path).absolutePath());
    const QString f = QDir::cleanPath(QDir(folder).absolutePath());
    if (p == f)
        return true;
    return p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

// A regular file below folder, reached without any symbolic link: what a
// lesson's folder may name (a link could lead out of it).
inline bool lmIsPlainFileInside(const QString& path, const QString& folder)
{
    if (!lmIsInsideFolder(path, folder))
        return false;
    const QString f = QDir::cleanPath(QDir(folder).absolutePath());
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    const QFileInfo last(p);
    if (last.isSymLink() || !last.isFile())
        return false;
    // No folder between folder and the file may be a link either.
    p = last.absolutePath();
    while (p.size() > f.size()) {
        if (QFileInfo(p).isSymLink())
            return false;
        p = QFileInfo(p).absolutePath();
    }
    return true;
}

#endif // LMFILEKIT_H
