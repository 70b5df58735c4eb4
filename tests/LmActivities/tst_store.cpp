// The activity store: look-ups search the program's folder before the data
// folder, and every name that comes from a file, a page or a download stays
// inside its folder; the first-run copy of the shipped tree happens once and
// an interrupted copy is completed next time.

#include "LmActivitiesHelper.h"

#include "LmDialogHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the activity store against a temporary tree. Start-up fills a program root and a data
// root and hands both to the shared store; the table-driven look-ups then read that state, so the
// roots must stay as set while they run. The copy tests use source and target folders of their own
// and compare the two trees by relative file names. Another test installs a dialog provider for
// one call and takes it away again. Files are written through one helper that gives them a known
// text, which lets a later check tell a fresh copy from a leftover.
class tst_Store : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_prog;
    QString m_data;

    // The parent folders are made first, because opening a file for writing does not create them.
    // A file that already exists is overwritten.
    static void touch(const QString& path, const QByteArray& text = "x")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Paths are relative to the root, so trees in different places can be compared. Contents are
    // not looked at, and an empty folder leaves no trace in the list.
    static QStringList tree(const QString& root)
    {
        QStringList files;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
        // QDirIterator promises no order, so two equal trees could otherwise compare as different.
        files.sort();
        return files;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_prog = m_tmp.filePath(QStringLiteral("prog/data/Activities"));
        m_data = m_tmp.filePath(QStringLiteral("data/data/Activities"));
        // t1 goes into both roots so that the search order decides which copy is found; m1 is only
        // in the program root and u1 only in the data root.
        touch(m_prog + "/GapFilling/t1/t1.xml");
        touch(m_prog + "/GapFilling/t1/card.png");
        touch(m_prog + "/TextMatch/m1/m1.xml");
        touch(m_data + "/GapFilling/t1/t1.xml");
        touch(m_data + "/GapFilling/t1/card.png");
        touch(m_data + "/GapFilling/u1/u1.xml");
        touch(m_data + "/GapFilling/u1/card.png");
        // A real file outside both roots: an empty result for it means a refusal, not a missing
        // file.
        touch(m_tmp.filePath(QStringLiteral("secret.png")));
        QVERIFY(QFile::link(m_tmp.filePath(QStringLiteral("secret.png")), m_data + "/GapFilling/u1/link.png"));
        // The order of this list is the search order that the first two look-up rows rely on.
        LmActivitiesHelper::instance()->setRootFolders({m_prog, m_data});
    }

    void lookups_data()
    {
        // The op column picks the store method in lookups(). Only "file" and "xml" use the kind
        // number, only "item" and "folder" use the kind name, and columns that a method does not
        // take stay 0 or empty.
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // "prog:" or "data:" and the path under it, or empty

        const QString secret = m_tmp.filePath(QStringLiteral("secret.png"));
        QTest::newRow("program folder first") << "file" << 1 << "" << "t1" << "card.png" << "prog:GapFilling/t1/card.png";
        QTest::newRow("data folder second") << "file" << 1 << "" << "u1" << "card.png" << "data:GapFilling/u1/card.png";
        QTest::newRow("xml of kind 2") << "xml" << 2 << "" << "m1" << "" << "prog:TextMatch/m1/m1.xml";
        // m1 does exist as a TextMatch item, so the empty result is due to the kind number.
        QTest::newRow("xml of kind 3") << "xml" << 3 << "" << "m1" << "" << "";
        QTest::newRow("file of kind 3") << "file" << 3 << "" << "m1" << "m1.xml" << "";
        QTest::newRow("missing") << "file" << 1 << "" << "t1" << "none.png" << "";
        QTest::newRow("absolute file refused") << "file" << 1 << "" << "t1" << secret << "";
        // Seen from t1 in the data root this leads to the existing u1/card.png, so simply joining
        // the parts would find a file.
        QTest::newRow("../ file refused") << "file" << 1 << "" << "t1" << "../u1/card.png" << "";
        // GapFilling/.. is the root itself and the rest names an existing file below it, so here
        // the id alone has to cause the refusal.
        QTest::newRow(".. id refused") << "file" << 1 << "" << ".." << "GapFilling/u1/card.png" << "";
        QTest::newRow("a/b id refused") << "file" << 1 << "" << "t1/../u1" << "card.png" << "";
        // The link lies inside u1 and its name is harmless; only following it to its target shows
        // that it leaves the folder.
        QTest::newRow("link out of the folder refused") << "file" << 1 << "" << "u1" << "link.png" << "";
        QTest::newRow("item file") << "item" << 0 << "TextMatch" << "m1" << "m1.xml" << "prog:TextMatch/m1/m1.xml";
        QTest::newRow("item file, kind a/b") << "item" << 0 << "a/b" << "m1" << "m1.xml" << "";
        QTest::newRow("folder") << "folder" << 0 << "GapFilling" << "u1" << "" << "data:GapFilling/u1";
        QTest::newRow("folder ..") << "folder" << 0 << "GapFilling" << ".." << "" << "";
        QTest::newRow("path") << "path" << 0 << "" << "" << "GapFilling/u1/card.png" << "data:GapFilling/u1/card.png";
        QTest::newRow("path ../x") << "path" << 0 << "" << "" << "../x" << "";
        // This path ends at an existing file inside the root, yet it is refused: a ".." part is
        // not accepted even when it leads back in.
        QTest::newRow("path with ..") << "path" << 0 << "" << "" << "GapFilling/../GapFilling/t1/t1.xml" << "";
        QTest::newRow("absolute path") << "path" << 0 << "" << "" << secret << "";
    }

    void lookups()
    {
        QFETCH(QString, op);
        QFETCH(int, kind);
        QFETCH(QString, kindName);
        QFETCH(QString, id);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        LmActivitiesHelper* store = LmActivitiesHelper::instance();
        QString found;
        // The result of the xml look-up is turned to forward slashes, since the expected paths are
        // built with them.
        if (op == QLatin1String("file"))
            found = store->findActivityFile(kind, id, file);
        else if (op == QLatin1String("xml"))
            found = QDir::fromNativeSeparators(store->findActivityXml(kind, id));
        else if (op == QLatin1String("item"))
            found = store->findItemFile(kindName, id, file);
        else if (op == QLatin1String("folder"))
            found = store->findActivityFolder(kindName, id);
        else
            found = store->findFile(file);
        // Both prefixes are five characters long, so "prog:GapFilling/t1/card.png" becomes m_prog
        // + "/GapFilling/t1/card.png". With an empty expectation this string stays empty, which is
        // how the store reports that nothing was found.
        QString want;
        if (expected.startsWith(QLatin1String("prog:")))
            want = m_prog + '/' + expected.mid(5);
        else if (expected.startsWith(QLatin1String("data:")))
            want = m_data + '/' + expected.mid(5);
        QCOMPARE(found, want);
    }

    // The shipped tree is copied whole once; later starts copy nothing.
    void firstRunCopyOnce()
    {
        const QString source = m_tmp.filePath(QStringLiteral("ship"));
        const QString target = m_tmp.filePath(QStringLiteral("user/data/Activities"));
        touch(source + "/infos.xml");
        touch(source + "/Classify/c1/c1.xml");
        touch(source + "/Classify/c1/tumb.png");
        touch(source + "/TextMatch/m1/m1.xml");
        QVERIFY(LmActivitiesHelper::copyDefaultActivities(source, target));
        QCOMPARE(tree(target), tree(source));
        QVERIFY(!QFileInfo::exists(target + ".partial"));

        // A file added to the source after the first copy shows whether the second call copies
        // again: the call still returns true, but the new file must not reach the target.
        touch(source + "/GapFilling/g1/g1.xml");
        QVERIFY(LmActivitiesHelper::copyDefaultActivities(source, target));
        QVERIFY(!QFileInfo::exists(target + "/GapFilling/g1/g1.xml"));
    }

    // A copy cut off half way left only its temporary folder: the next start
    // copies everything and puts it in place.
    void interruptedCopyCompleted()
    {
        const QString source = m_tmp.filePath(QStringLiteral("ship2"));
        const QString target = m_tmp.filePath(QStringLiteral("user2/data/Activities"));
        touch(source + "/infos.xml");
        touch(source + "/Classify/c1/c1.xml");
        touch(source + "/GapFilling/g1/g1.xml");
        // The leftover holds a file with the wrong text and one the source does not have, so
        // reusing it in either way would show.
        touch(target + ".partial/Classify/c1/c1.xml", "cut");
        touch(target + ".partial/stale.txt");
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(LmActivitiesHelper::copyDefaultActivities(source, target));
        QCOMPARE(tree(target), tree(source));
        QFile copied(target + "/Classify/c1/c1.xml");
        QVERIFY(copied.open(QIODevice::ReadOnly));
        // The tree comparison sees names only; reading the text proves that "cut" was replaced by
        // the source's "x".
        QCOMPARE(copied.readAll(), QByteArray("x"));
        QVERIFY(!QFileInfo::exists(target + ".partial"));
    }

    // Without the platform's services the board's own dialog point answers
    // the open-file dialog, and nothing is unpacked.
    void withoutServices()
    {
        struct Answer : LmDialogProvider
        {
            QString caption;
            QString filter;
            QString getOpenFileName(QWidget*, const QString& c, const QString&, const QString& f) override
            {
                caption = c;
                filter = f;
                return QStringLiteral("/chosen/back.png");
            }
        } answer;
        LmDialogHelper::setProvider(&answer);
        QCOMPARE(LmActivitiesHelper::instance()->getOpenFileName(QStringLiteral("Picture"), m_tmp.path(),
                                                                 QStringLiteral("*.png")),
                 QStringLiteral("/chosen/back.png"));
        // The provider is a local variable, so the helper's pointer to it is cleared while it
        // still exists.
        LmDialogHelper::setProvider(nullptr);
        QCOMPARE(answer.caption, QStringLiteral("Picture"));
        QCOMPARE(answer.filter, QStringLiteral("*.png"));
        QVERIFY(!LmActivitiesHelper::instance()->extractZip(m_tmp.filePath(QStringLiteral("a.zip")),
                                                            m_tmp.filePath(QStringLiteral("out"))));
        QVERIFY(!QFileInfo::exists(m_tmp.filePath(QStringLiteral("out"))));
    }

    // The copy runs on a worker that the program waits for before it ends.
    void copyOnWorkerIsWaitedFor()
    {
        const QString program = m_tmp.filePath(QStringLiteral("ship3"));
        const QString user = m_tmp.filePath(QStringLiteral("user3/data/Activities"));
        // arg() replaces both %1 marks with the same number, so i = 7 gives /Classify/c7/c7.xml.
        for (int i = 0; i < 40; ++i)
            touch(program + QStringLiteral("/Classify/c%1/c%1.xml").arg(i));
        LmActivitiesHelper::instance()->startDefaultCopy(program, user);
        // Without this wait the checks below would race with the worker that fills the target.
        LmActivitiesHelper::instance()->waitDefaultCopy();
        QVERIFY(QFileInfo(user).isDir());
        QCOMPARE(tree(user), tree(program));
    }
};

QTEST_MAIN(tst_Store)
#include "tst_store.moc"
