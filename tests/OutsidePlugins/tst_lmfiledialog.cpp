// The file-dialog service: its dialogs run through the injectable dialog
// point, start in the folder the teacher last chose and answer whole paths.

#include "LmFileDialogImpl.h"
#include "LmTestEventBus.h"

#include "LmDialogHelper.h"
#include "LmMainController.h"
#include "LmPluginKit.h"
#include "LmScenario.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Answers each file dialog with the next queued answer and records how it
// was asked.
class FileDialogRecorder : public LmDialogProvider
{
public:
    // One record per dialog call, whichever of the four overrides ran, so a test can check both
    // the order and the arguments. The parent is compared as a pointer and not owned.
    struct Call {
        QString kind;
        QWidget* parent;
        QString caption;
        QString dir;
        QString filter;
    };
    QList<Call> calls;
    // Works as a queue: the front entry answers the next dialog. Several paths queued at once
    // serve one multi-file dialog, as that one takes the whole queue.
    QStringList answers;

    // With nothing queued the answer is a null string, which reads as a cancel. The check is
    // needed because takeFirst() must not be called on an empty list.
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        calls << Call{QStringLiteral("save"), parent, caption, dir, filter};
        return next();
    }
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        calls << Call{QStringLiteral("open"), parent, caption, dir, filter};
        return next();
    }
    QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) override
    {
        calls << Call{QStringLiteral("openMany"), parent, caption, dir, filter};
        // Empties the queue in one go instead of calling next(): two queued paths become one
        // answer with two files, and an empty queue becomes an empty list, a cancel.
        QStringList all = answers;
        answers.clear();
        return all;
    }
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override
    {
        // A folder dialog has no filter, so the field stays null here.
        calls << Call{QStringLiteral("folder"), parent, caption, dir, QString()};
        return next();
    }
};

// Two filters joined by ";;". The first one's pattern supplies the suffix that is added; the
// second serves to show that a suffix known to a later filter is also accepted.
const QString kLessons = QStringLiteral("Lessons (*.lmba);;PDF (*.pdf *.PDF)");
}

class tst_LmFileDialog : public QObject
{
    Q_OBJECT

private:
    // Removed with all its contents when the test object is destroyed, so the folders and the
    // plug-in storage made below need no cleaning up.
    QTemporaryDir m_dir;
    FileDialogRecorder m_recorder;
    LmMainController* m_controller = nullptr;

    // Really creates the folder, since lastFolder() does not offer one that is missing from the
    // disk. Asking for an existing name again does no harm, as mkpath() then succeeds too.
    QString folder(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_controller = LmMainController::getInstance();
        // Hands out the address of a member, so cleanupTestCase() has to take it back before this
        // object goes.
        LmDialogHelper::setProvider(&m_recorder);
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    // Qt Test runs this before each test function and again before each data row. The stored
    // folder has to go as well: it lives in the settings, outlasts every service object and would
    // otherwise decide where the next test's dialogs start.
    void init()
    {
        m_recorder.calls.clear();
        m_recorder.answers.clear();
        m_controller->removeSettings(QStringLiteral("FileDialog"), QStringLiteral("lastFolder"));
    }

    void suffixes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare name") << "/t/lesson" << kLessons << "/t/lesson.lmba";
        QTest::newRow("own suffix") << "/t/lesson.lmba" << kLessons << "/t/lesson.lmba";
        // Suffixes are compared without regard to case and the user's spelling is kept, so no
        // second ".lmba" is added.
        QTest::newRow("other case") << "/t/lesson.LMBA" << kLessons << "/t/lesson.LMBA";
        // Any suffix named in the filters counts, not just the default: the result is not
        // "/t/pages.pdf.lmba".
        QTest::newRow("second filter") << "/t/pages.pdf" << kLessons << "/t/pages.pdf";
        // The dot already typed is used, so the name does not end in "..lmba".
        QTest::newRow("trailing dot") << "/t/lesson." << kLessons << "/t/lesson.lmba";
        // ".notes" matches no pattern and is therefore part of the name; the suffix goes after it.
        QTest::newRow("other dot") << "/t/week 3.notes" << kLessons << "/t/week 3.notes.lmba";
        // The pattern "*" names no suffix, so there is nothing to add.
        QTest::newRow("no pattern") << "/t/lesson" << "All files (*)" << "/t/lesson";
        QTest::newRow("no filter") << "/t/lesson" << QString() << "/t/lesson";
    }

    void suffixes()
    {
        QFETCH(QString, answer);
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(LmFileDialogImpl::withDefaultSuffix(answer, filter), expected);
    }

    // A save answer keeps or gains the lesson suffix, runs through the
    // injectable point with the scenario's window, and a cancel is empty.
    void saveAnswers()
    {
        m_controller->setScenarioType(LmScenarioTab);
        // Builds the window that the dialog's parent is compared with further down. The check
        // after it matters: two null pointers would compare equal and prove nothing.
        m_controller->initUI();
        QVERIFY(m_controller->scenarioWindow());
        const QString target = folder(QStringLiteral("save"));
        LmFileDialogImpl service;

        // "+" binds tighter than "<<", so this queues one joined path, not two answers.
        m_recorder.answers << target + QStringLiteral("/lesson");
        QCOMPARE(service.getSaveFileName(QStringLiteral("Save"), QString(), kLessons,
                                         LmFileDialogService::DefaultSuffix),
                 target + QStringLiteral("/lesson.lmba"));
        QCOMPARE(m_recorder.calls.size(), 1);
        QCOMPARE(m_recorder.calls.first().kind, QStringLiteral("save"));
        QCOMPARE(m_recorder.calls.first().parent, m_controller->scenarioWindow());
        QCOMPARE(m_recorder.calls.first().caption, QStringLiteral("Save"));
        QCOMPARE(m_recorder.calls.first().filter, kLessons);

        // Without the option the answer is the user's, unchanged.
        m_recorder.answers << target + QStringLiteral("/lesson");
        // Same answer as before, but with option 0: the bare name comes back without ".lmba".
        QCOMPARE(service.getSaveFileName(QStringLiteral("Save"), QString(), kLessons, 0),
                 target + QStringLiteral("/lesson"));

        // Cancel: empty, and the last folder stays.
        const QString other = folder(QStringLiteral("other"));
        // The dialog is offered another existing folder and then cancelled. The last folder must
        // still be the one from the two answered saves, so neither the offer nor the cancel may be
        // stored.
        m_recorder.answers << QString();
        QVERIFY(service.getSaveFileName(QStringLiteral("Save"), other, kLessons,
                                        LmFileDialogService::DefaultSuffix).isEmpty());
        QCOMPARE(LmFileDialogImpl::lastFolder(), target);
    }

    // The folder the user chose is where the next dialog starts, also in a
    // new service (another process of the board); a proposed name goes into
    // it, also one a caller proposes in another folder (the desktop).
    void lastFolderIsShared()
    {
        const QString first = folder(QStringLiteral("first"));
        const QString second = folder(QStringLiteral("second"));
        {
            // The block destroys this service before the next one is made, so the folder can reach
            // the second one only through storage outside the object.
            LmFileDialogImpl service;
            m_recorder.answers << first + QStringLiteral("/a.lmba");
            QCOMPARE(service.getOpenFileName(QStringLiteral("Open"), QString(), kLessons, 0),
                     first + QStringLiteral("/a.lmba"));
        }
        LmFileDialogImpl service;
        m_recorder.answers << QString();
        // The return value is of no interest here; the recorded start path is. A bare name is
        // appended to the last folder.
        service.getSaveFileName(QStringLiteral("Save"), QStringLiteral("Week 3.lmba"), kLessons, 0);
        QCOMPARE(m_recorder.calls.last().dir, first + QStringLiteral("/Week 3.lmba"));

        m_recorder.answers << QString();
        // The proposed folder is dropped and the file name kept: "second/b.lmba" is offered as
        // "first/b.lmba".
        service.getSaveFileName(QStringLiteral("Save"), second + QStringLiteral("/b.lmba"), kLessons, 0);
        QCOMPARE(m_recorder.calls.last().dir, first + QStringLiteral("/b.lmba"));

        // A ready picture offered for the cloud disk: its name in the last folder.
        m_recorder.answers << QString();
        // Both the "clouddisk$" mark and the folder behind it are cut off, which leaves "Map.png"
        // to be offered in the last folder.
        service.getSaveFileName(QStringLiteral("Export"), QStringLiteral("clouddisk$") + second + QStringLiteral("/Map.png"),
                                QStringLiteral("*.png"), 0);
        QCOMPARE(m_recorder.calls.last().dir, first + QStringLiteral("/Map.png"));

        // A chosen folder is itself remembered, whereas for a chosen file it is the folder that
        // holds it. The dialog still starts in the first folder, as the three cancelled saves
        // before it changed nothing.
        m_recorder.answers << second;
        QCOMPARE(service.getExistingDirectory(QStringLiteral("Folder"), QString(), 0), second);
        QCOMPARE(m_recorder.calls.last().dir, first);
        QCOMPARE(LmFileDialogImpl::lastFolder(), second);

        m_recorder.answers << second + QStringLiteral("/x.png") << second + QStringLiteral("/y.png");
        QCOMPARE(service.getOpenFileNames(QStringLiteral("Pictures"), QString(), QStringLiteral("*.png"), 0),
                 QStringList({second + QStringLiteral("/x.png"), second + QStringLiteral("/y.png")}));
        QCOMPARE(m_recorder.calls.last().dir, second);
    }

    // A last folder that was removed meanwhile is not offered.
    void vanishedLastFolder()
    {
        const QString gone = folder(QStringLiteral("gone"));
        // Writes the setting directly, without a dialog. Reading it back while the folder exists
        // shows that the later difference comes from the removal alone.
        m_controller->setSettings(QStringLiteral("FileDialog"), QStringLiteral("lastFolder"), gone);
        QCOMPARE(LmFileDialogImpl::lastFolder(), gone);
        QVERIFY(QDir(gone).removeRecursively());
        QVERIFY(LmFileDialogImpl::lastFolder() != gone);
        // Which folder takes its place is left open; it just has to exist.
        QVERIFY(QFileInfo(LmFileDialogImpl::lastFolder()).isDir());
    }

    // The plug-in file starts in the framework and publishes the service
    // under its id; callers find it through the kit.
    void pluginPublishesService()
    {
        ctkPluginContext* context = lmStartEventBus(m_dir.filePath(QStringLiteral("storage")));
        QVERIFY(context);
        QSharedPointer<ctkPlugin> plugin =
            context->installPlugin(QUrl::fromLocalFile(LmTestPaths::pluginDir("/LmFileDialog.so")));
        QVERIFY(plugin);
        // A transient start leaves the plug-in's stored autostart setting as it is.
        plugin->start(ctkPlugin::START_TRANSIENT);
        // Looked up by its interface, so the call runs the code of the loaded plug-in file. The
        // queued answer reaches it because the plug-in uses the same dialog point in this process.
        auto* service = lmService<LmFileDialogService>(context);
        QVERIFY(service);
        const QString target = folder(QStringLiteral("plugin"));
        m_recorder.answers << target + QStringLiteral("/lesson");
        QCOMPARE(service->getSaveFileName(QStringLiteral("Save"), QString(), kLessons,
                                          LmFileDialogService::DefaultSuffix),
                 target + QStringLiteral("/lesson.lmba"));
    }
};

// Creates the QApplication that the widgets need. The moc file has to be included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_LmFileDialog)
#include "tst_lmfiledialog.moc"
