// A file written under a temporary name and put in place: the mode it ends
// with, for a new file under several umasks and for a replaced file.

#include <LmFileKit.h>

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <sys/stat.h>

// Each row sets up an old file or none, sets the umask, then replaces the target through
// lmReplaceFile and looks at mode and content. The second test covers a rename that the system
// refuses.
class tst_FileKit : public QObject
{
    Q_OBJECT

    static int modeOf(const QString& path)
    {
        // The mask keeps the permission bits and drops the file type. A failed stat gives -1,
        // which no expected mode equals.
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }

private slots:
    void replacedFileMode_data()
    {
        QTest::addColumn<int>("replaced"); // -1: no file there before
        QTest::addColumn<int>("mask");
        // A new file ends with 0666 less the umask, for example 0666 & ~027 = 0640. A replaced
        // file passes on its old mode whatever the umask is.
        QTest::addColumn<int>("mode");
        QTest::newRow("new, umask 022") << -1 << 022 << 0644;
        QTest::newRow("new, umask 027") << -1 << 027 << 0640;
        QTest::newRow("new, umask 077") << -1 << 077 << 0600;
        QTest::newRow("replaces 0644, umask 077") << 0644 << 077 << 0644;
        QTest::newRow("replaces 0600, umask 022") << 0600 << 022 << 0600;
        QTest::newRow("replaces 0755, umask 022") << 0755 << 022 << 0755;
    }

    void replacedFileMode()
    {
        QFETCH(int, replaced);
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("lesson.lmba"));
        if (replaced >= 0) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            // chmod ignores the umask, so the old file gets exactly the mode of the row.
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(replaced)), 0);
        }
        // The umask belongs to the whole process. The guard puts it back even when a failed check
        // returns early, so later rows are not affected.
        const mode_t before = ::umask(mode_t(mask));
        const auto restore = qScopeGuard([before] { ::umask(before); });
        QCOMPARE(lmUserMask(), mode_t(mask));
        QTemporaryFile partial(target + QStringLiteral(".XXXXXX"));
        QVERIFY(partial.open());
        partial.write("new");
        partial.close();
        partial.setAutoRemove(false);
        // QTemporaryFile creates its file for the owner only, so wider rights on the target must
        // come from lmReplaceFile.
        QCOMPARE(modeOf(partial.fileName()), 0600);

        QVERIFY(lmReplaceFile(partial.fileName(), target));
        QCOMPARE(modeOf(target), mode);
        QVERIFY(!QFileInfo::exists(partial.fileName()));
        QFile put(target);
        QVERIFY(put.open(QIODevice::ReadOnly));
        QCOMPARE(put.readAll(), QByteArray("new"));
    }

    // A rename that cannot be done says so and leaves both files.
    void failedRenameLeavesBoth()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString partial = dir.filePath(QStringLiteral("part"));
        QFile f(partial);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // A folder with something in it cannot be replaced by renaming a file onto it, which makes
        // the failure certain.
        QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).mkdir(QStringLiteral("inside")));
        QVERIFY(!lmReplaceFile(partial, dir.filePath(QStringLiteral("folder"))));
        QVERIFY(QFileInfo(partial).isFile());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder/inside"))).isDir());
    }
};

QTEST_GUILESS_MAIN(tst_FileKit)
#include "tst_filekit.moc"
