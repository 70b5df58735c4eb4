// The start-up's decisions as a table: the command line, the board
// processes that run and the settings decide the scenario, the marks, the
// exit code and what the controller is asked to do. A recording controller
// stands in for the controller, the other processes and the plug-ins.

#include "LmBoardShell.h"
#include "LmShellController.h"

#include <LmLoginModelService.h>
#include <LmScenario.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the start-up finds around it.
struct World {
    // With no argument and nothing running, this flag alone turns the expected scenario from 2
    // (start window) to 1 (teaching board).
    bool big = false;
    QSet<int> running;             // scenarios whose process runs
    // Kept apart from running because the shell asks two separate questions: otherRuns() looks a
    // scenario up in running, isAnotherInstanceRunning() looks the current application id up here.
    // A row can therefore have an identity taken while no process of that scenario is found, as
    // world({}, {1}) does.
    QSet<int> held;                // identities another process holds
    // Answers two questions from one map: getSettingsValue() returns the value stored under a key,
    // while lessonOpenElsewhere() asks just whether the lesson's path is a key, whatever its
    // value.
    QMap<QString, QString> opened; // setting group "OpenedLocalDocList"
    int login = -1;                // the login service's state; -1: no service
    bool versionOk = true;         // the lesson's version can be opened
    // Apart from the "load#n" form this must equal the recorded text of a call exactly, such as
    // "endAllPlugins". Empty means the tab process stays, since no recorded call is empty.
    QString tabEndsAfter;          // a call after which the tab process is gone ("load#5": the fifth load)
    // The lesson folder's write mark ("Teach" writes the pages while the
    // board starts): "failed", or "gone" for a writer that ended first.
    QString folderWrite;
};

// Answers the shell's questions from a World and notes its requests as short texts in calls.
// Queries such as otherRuns() leave no trace, so a row's expected text lists requests and a few
// noted checks such as checkLogin. Values that differ from run to run are masked before they are
// noted.
class RecordingController : public LmShellController
{
public:
    explicit RecordingController(const World& world) : w(world) {}

    // A copy, because record() and loadPlugin() take the tab process out of running while the
    // start-up is under way.
    World w;
    QStringList calls;
    // Rows in which the shell ends before it calls setScenarioType() therefore expect scenario 2,
    // for example "checkVersion listed", whose call list is empty.
    int scenario = LmScenarioTab; // the controller's own start value
    // No row holds identity -1, so isAnotherInstanceRunning() answers false until
    // setWhiteBoardAppId() has been called.
    int appId = -1;
    QString id;
    QString name;
    int loads = 0;
    int busyLoads = 0;    // loads while the busy pointer showed
    bool loading = false; // the busy pointer shows

    // The calls with runs of plug-in loads joined (the folder's order is the
    // file system's).
    QString summary() const
    {
        // Plug-in names gather in run until another call or the end of the list closes the run.
        // The calls "initUI", "load LmPen", "load LmCloud", "showMain" become "initUI; load
        // LmCloud,LmPen; showMain". Two runs with a call between them stay apart, so a plug-in
        // loaded at the wrong stage still shows.
        QStringList out;
        QStringList run;
        auto flush = [&] {
            if (run.isEmpty())
                return;
            // Sorting hides the order inside a run, which is why decisions() looks at the raw
            // calls to check that the login plug-in comes last.
            run.sort();
            out << QStringLiteral("load ") + run.join(QLatin1Char(','));
            run.clear();
        };
        for (const QString& call : calls) {
            if (call.startsWith(QLatin1String("load "))) {
                run << call.mid(5);
                continue;
            }
            flush();
            out << call;
        }
        // Without this flush, a start-up whose last call is a load would lose that whole run from
        // the text.
        flush();
        return out.join(QStringLiteral("; "));
    }

    bool isBigScreen() override { return w.big; }
    bool otherRuns(int s) override { return w.running.contains(s); }
    void setWhiteBoardAppId(int s) override
    {
        appId = s;
        record(QStringLiteral("appId(%1)").arg(s));
    }
    // The answer depends on the latest setWhiteBoardAppId(), so the order of the shell's calls
    // matters. In "account, desk, start window identity held" the id is 2 when the held identity
    // is met and becomes 0 afterwards.
    bool isAnotherInstanceRunning() override { return w.held.contains(appId); }
    bool startProgram(const QStringList& arguments) override
    {
        // The arguments are joined by commas, so starting a preparation window without a lesson
        // reads "start(prepare)". The result is true in each row: the table has no case of a
        // program that fails to start.
        record(QStringLiteral("start(%1)").arg(arguments.join(QLatin1Char(','))));
        return true;
    }
    void setScenarioType(int s) override
    {
        scenario = s;
        record(QStringLiteral("scenario(%1)").arg(s));
    }
    int getScenarioType() override { return scenario; }
    void wakeWhiteBoard(bool raise) override { record(raise ? QStringLiteral("wake") : QStringLiteral("wake(false)")); }
    // The wording is not compared, just whether there is any: an empty text gives "tell()", which
    // a row expecting "tell" rejects.
    void tellTeacher(const QString& text) override { record(text.isEmpty() ? QStringLiteral("tell()") : QStringLiteral("tell")); }
    void wakeLessonHolder(const QString& path) override
    {
        record(QStringLiteral("wakeHolder(%1)").arg(QFileInfo(path).fileName()));
    }
    bool lessonOpenElsewhere(const QString& path) override { return w.opened.contains(path); }
    void handOverLesson(const QString& path, int page, const QString& name, const QString& file) override
    {
        // The comma before the file belongs to the fourth argument, so an empty file leaves no
        // trailing comma, as in "handOver(Week 3.lmba,0,Week 3)". Name and file go in through one
        // arg() call, which keeps a percent sign in the name from being taken for a placeholder.
        record(QStringLiteral("handOver(%1,%2,%3%4)")
                   .arg(QFileInfo(path).fileName())
                   .arg(page)
                   .arg(name, file.isEmpty() ? QString() : QLatin1Char(',') + QFileInfo(file).fileName()));
    }
    void setDocumentId(const QString& newId, const QString& folder) override
    {
        // The id is stored as given and masked just in the record, so getDocumentId() hands the
        // shell the real value.
        id = newId;
        // A generated id differs on each run, so 32 lowercase hex digits without braces or dashes
        // are noted as "<uuid>". Anything else is noted as it is: "id42" gives "docId(id42)" and
        // an empty id gives "docId()".
        static const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{32}$"));
        record(QStringLiteral("docId(%1%2)")
                   .arg(uuid.match(newId).hasMatch() ? QStringLiteral("<uuid>") : newId,
                        folder.isEmpty() ? QString() : QLatin1Char(',') + folder));
    }
    QString getDocumentId() override { return id; }
    void setDocumentName(const QString& newName) override
    {
        name = newName;
        // A new lesson's name ends in twelve digits that cannot be known beforehand, so a name of
        // this shape is noted as "<new>". A name taken from a lesson, such as "Week 3", is noted
        // literally.
        static const QRegularExpression fresh(QStringLiteral("^WhiteBoardCourse\\d{12}$"));
        record(QStringLiteral("docName(%1)").arg(fresh.match(newName).hasMatch() ? QStringLiteral("<new>") : newName));
    }
    QString getDocumentName() override { return name; }
    void setIsCloudDocument(bool cloud) override { record(QStringLiteral("cloud(%1)").arg(cloud)); }
    void setLocalFilePath(const QString& path) override { record(QStringLiteral("localPath(%1)").arg(path)); }
    void setModified(bool modified) override { record(QStringLiteral("modified(%1)").arg(modified)); }
    QString getSettingsValue(const QString& group, const QString& key) override
    {
        // Settings of any other group read as an empty string, as if they had not been set.
        return group == QLatin1String("OpenedLocalDocList") ? w.opened.value(key) : QString();
    }
    void notifyOpenNewDoc() override { record(QStringLiteral("notifyOpenNewDoc")); }
    void notifyCheckDocVersion(const QJsonObject& info) override
    {
        record(QStringLiteral("notifyCheckDocVersion(%1)").arg(info.value(QStringLiteral("file")).toString()));
    }
    bool checkDocVersion(const QString& path) override
    {
        record(QStringLiteral("checkDocVersion(%1)").arg(path));
        return w.versionOk;
    }
    void switchAccount(const QString& user, const QString& password, bool local) override
    {
        record(QStringLiteral("switchAccount(%1,%2,%3)").arg(user, password, local ? "local" : "handed"));
    }
    void autoLogin(const QString& user, const QString& password) override
    {
        record(QStringLiteral("autoLogin(%1,%2)").arg(user, password));
    }
    void initUI() override { record(QStringLiteral("initUI")); }
    void readMultDocumentInfo() override { record(QStringLiteral("readMultDocumentInfo")); }
    void endAllPlugins() override { record(QStringLiteral("endAllPlugins")); }
    void showMain() override { record(QStringLiteral("showMain")); }
    // Not recorded, so the busy pointer never appears in a row's expected text; decisions() checks
    // it through loading and busyLoads instead.
    void setLoading(bool on) override { loading = on; }
    void startPrepare() override { record(QStringLiteral("startPrepare")); }
    void waitForHandOver() override { record(QStringLiteral("wait")); }
    void loadPlugin(const QString& path) override
    {
        // Counted before the comparison below, so "load#1" is the first load. The number is used
        // because the folder's order is not fixed and a plug-in's name would not say how many
        // loads came before it.
        ++loads;
        if (loading)
            ++busyLoads;
        record(QStringLiteral("load ") + QFileInfo(path).completeBaseName());
        if (w.tabEndsAfter == QStringLiteral("load#%1").arg(loads))
            w.running.remove(LmScenarioTab);
    }
    bool installOwnTranslators() override { return true; }
    int checkLogin() override
    {
        record(QStringLiteral("checkLogin"));
        return w.login;
    }
    bool hasImportService() override { return true; }
    bool importFile(const QString& path) override
    {
        record(QStringLiteral("import(%1)").arg(path));
        return true;
    }
    bool importDir(const QString& folder, int page) override
    {
        record(QStringLiteral("importDir(%1,%2)").arg(QFileInfo(folder).fileName()).arg(page));
        return true;
    }
    bool showLessonPreview(const QString& folder, int page) override
    {
        record(QStringLiteral("preview(%1,%2)").arg(QFileInfo(folder).fileName()).arg(page));
        return true;
    }
    void endLessonPreview(bool opened) override { record(QStringLiteral("previewEnd(%1)").arg(int(opened))); }

private:
    // The call is noted first and the tab process vanishes after it, so the shell can notice the
    // loss at its next otherRuns() at the earliest. That fixes which of its checks a row with
    // tabEndsAfter exercises.
    void record(const QString& call)
    {
        calls << call;
        if (call == w.tabEndsAfter)
            w.running.remove(LmScenarioTab);
    }
};

// The plug-in folder of the table: the start window's few, a classroom-only
// tool the preparation board leaves out, one more, and the event admin.
const QStringList kPluginFiles = {"LmCloud.so",  "LmSetting.so", "LmFileDialog.so", "LmSourceAdaptor.so",
                                  "LmLogin.so",  "LmPen.so",     "LmGroup.so",      "org_commontk_eventadmin.so"};
// These three texts must list their names in sorted order, because summary() sorts each run. The
// start window's set has neither LmPen nor LmGroup.
const QString kTab = QStringLiteral("load LmCloud,LmFileDialog,LmLogin,LmSetting,LmSourceAdaptor");
// Leaves out LmPen and LmSetting. The row that uses "load#5" relies on there being five names
// here: a plug-in added to this set moves that row's loss of the start window into the middle of
// the loading.
const QString kPrepare = QStringLiteral("load LmCloud,LmFileDialog,LmGroup,LmLogin,LmSourceAdaptor");
// The event admin is in the folder but in none of the three sets, so loading it through
// loadPlugin() would fail each row that loads plug-ins.
const QString kAll = QStringLiteral("load LmCloud,LmFileDialog,LmGroup,LmLogin,LmPen,LmSetting,LmSourceAdaptor");

// The numbers are scenarios as the rows use them: 0 is the preparation board, 1 the teaching board
// and 2 the start window. world({2}) is thus a desk with the start window running, and world({},
// {2}) one where just its identity is taken.
World world(std::initializer_list<int> running = {}, std::initializer_list<int> held = {})
{
    World w;
    w.running = QSet<int>(running);
    w.held = QSet<int>(held);
    return w;
}

// Takes its World by value, so the caller's own stays a desk.
World big(World w)
{
    w.big = true;
    return w;
}

// Uses the same separator as summary(). A part may itself be a joined sequence, so fragments such
// as newClassing and teaching can be nested and still give one flat text.
QString calls(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QStringLiteral("; "));
}

} // namespace

// Needed for World to be a column of the test table. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(World)

class tst_StartDecisions : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_plugins;
    QTemporaryDir m_lesson; // an unpacked lesson folder
    // Filled by decisions() row by row and read by everyMarkReached(). Qt Test runs the slots in
    // the order of their declaration, so the check has to stay declared after decisions(), and it
    // fails when it is run alone or with a few rows picked out.
    QSet<int> m_marksSeen;

private slots:
    void initTestCase()
    {
        QVERIFY(m_plugins.isValid() && m_lesson.isValid());
        // Empty files are enough, since loadPlugin() of the recording controller just notes the
        // name.
        for (const QString& name : kPluginFiles) {
            QFile f(m_plugins.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A plug-in in a subfolder must not be loaded: LmTimer is in none of the expected sets, so
        // a search that went down into "sub" would show up as an extra name.
        QVERIFY(QDir(m_plugins.path()).mkpath(QStringLiteral("sub")));
        QFile inSub(m_plugins.filePath(QStringLiteral("sub/LmTimer.so")));
        QVERIFY(inSub.open(QIODevice::WriteOnly));
    }

    void decisions_data();
    void decisions();

    // Every mark of the start-up is reached by a row above.
    void everyMarkReached()
    {
        // Kept by hand. A mark added to the start-up is demanded here once its number is entered;
        // until then just the rows that pass it notice it, through their list of marks.
        const QSet<int> all = {394, 444, 462, 479, 490, 510, 523, 562, 578, 586, 591, 610,
                               624, 645, 655, 671, 683, 778, 820, 851, 872, 884, 886, 902, 922};
        QSet<int> missing = all;
        missing.subtract(m_marksSeen);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("marks no row reached: %1").arg(
                                        [&] {
                                            QStringList l;
                                            for (int m : missing)
                                                l << QString::number(m);
                                            return l.join(QLatin1Char(' '));
                                        }())));
    }
};

// Each row gives the arguments and the World, then the final scenario, the exit code, the marks in
// order and the whole call sequence. The sequence is compared as one text, so a call too many,
// missing or out of place fails the row. Column names and types must match the QFETCH lines of
// decisions().
void tst_StartDecisions::decisions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<World>("w");
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QString>("expected");

    // No file is created at this path. Its base name gives the "Week 3" that the rows expect as
    // the document's name.
    const QString lesson = QStringLiteral("/lessons/Week 3.lmba");
    const QString folder = m_lesson.path();
    const QString newClassing = calls({"scenario(1)", "appId(1)", "docId(<uuid>)", "docName(<new>)"});
    const QString asTab = calls({"scenario(2)", "appId(2)", "docId()"});
    const QString asPrepare = calls({"scenario(0)", "appId(0)"});
    const QString newDoc = calls({"docId(<uuid>)", "docName(<new>)"});
    // A board shows its window before it loads its plug-ins.
    const QString teaching = calls({"initUI", "readMultDocumentInfo", "showMain", kAll, "endAllPlugins"});
    const QString preparing = calls({"initUI", "readMultDocumentInfo", "showMain", kPrepare, "endAllPlugins"});

    // No argument.
    QTest::newRow("big, nothing runs: teaching board")
        << QStringList{} << big(world()) << 1 << 0 << QList<int>{}
        << calls({newClassing, teaching});
    QTest::newRow("big, teaching board runs") << QStringList{} << big(world({1})) << 2 << 1 << QList<int>{610}
                                              << calls({"wake"});
    // Unlike the row above, no running board is found, so the shell first sets up a new lesson and
    // learns that the identity is taken afterwards. Hence scenario 1 and the longer call list
    // before "wake".
    QTest::newRow("big, teaching identity held") << QStringList{} << big(world({}, {1})) << 1 << 1
                                                 << QList<int>{624} << calls({newClassing, "wake"});
    QTest::newRow("desk, start window runs: woken") << QStringList{} << world({2}) << 0 << 1 << QList<int>{}
                                                    << calls({asPrepare, "wake"});
    QTest::newRow("desk, teaching board runs") << QStringList{} << world({1}) << 2 << 1 << QList<int>{645}
                                               << calls({"scenario(2)", "appId(2)", "wake", "tell"});
    QTest::newRow("desk, start window identity held") << QStringList{} << world({}, {2}) << 2 << 1
                                                      << QList<int>{655}
                                                      << calls({"scenario(2)", "appId(2)", "wake"});
    QTest::newRow("desk, nothing runs: start window")
        << QStringList{} << world() << 2 << 0 << QList<int>{}
        << calls({asTab, "initUI", kTab, "checkLogin", "endAllPlugins", "showMain"});
    World notSignedIn = world();
    notSignedIn.login = LmLoginModelService::LoginNotSignedIn;
    // The start ends right after checkLogin: neither endAllPlugins nor showMain may follow, and
    // the exit code is 3.
    QTest::newRow("desk, sign-in cancelled") << QStringList{} << notSignedIn << 2 << 3 << QList<int>{}
                                             << calls({asTab, "initUI", kTab, "checkLogin"});
    World signedInPrepare = world();
    signedInPrepare.login = LmLoginModelService::LoginStartPrepare;
    // The window is still shown here; what differs from a plain sign-in is the exit code 4 and the
    // mark.
    QTest::newRow("desk, signed in, preparation follows")
        << QStringList{} << signedInPrepare << 2 << 4 << QList<int>{778}
        << calls({asTab, "initUI", kTab, "checkLogin", "endAllPlugins", "showMain"});
    World signedIn = world();
    signedIn.login = LmLoginModelService::LoginGoOn;
    QTest::newRow("desk, signed in") << QStringList{} << signedIn << 2 << 0 << QList<int>{}
                                     << calls({asTab, "initUI", kTab, "checkLogin", "endAllPlugins", "showMain"});

    // "tab".
    QTest::newRow("tab, start window runs") << QStringList{"tab"} << world({2}) << 0 << 1 << QList<int>{394}
                                            << calls({asPrepare, "wake"});
    // Uses a World in which sign-in would be refused, yet expects exit code 0. This shows that the
    // form never asks for a sign-in: had checkLogin been called, the start could have ended with
    // 3. Other rows below use notSignedIn the same way.
    QTest::newRow("tab, restore") << QStringList{"tab", "", "true"} << notSignedIn << 2 << 0 << QList<int>{}
                                  << calls({asTab, "initUI", kTab, "readMultDocumentInfo", "endAllPlugins",
                                            "showMain"});
    QTest::newRow("tab, lesson") << QStringList{"tab", lesson, "false"} << world() << 2 << 0 << QList<int>{922}
                                 << calls({asTab, "initUI", kTab, "endAllPlugins", "showMain", "startPrepare",
                                           "start(" + lesson + ")"});
    QTest::newRow("tab, no restore") << QStringList{"tab", "", "false"} << world() << 2 << 0 << QList<int>{}
                                     << calls({asTab, "initUI", kTab, "endAllPlugins", "showMain", "startPrepare",
                                               "start(prepare)"});

    // "prepare".
    QTest::newRow("prepare, no start window") << QStringList{"prepare"} << world() << 0 << 1 << QList<int>{671}
                                              << calls({asPrepare, newDoc, "tell"});
    QTest::newRow("prepare beside the start window")
        << QStringList{"prepare"} << world({2}) << 0 << 0 << QList<int>{}
        << calls({asPrepare, newDoc, preparing});
    QTest::newRow("prepare a lesson") << QStringList{"prepare", lesson} << world({2}) << 0 << 0 << QList<int>{}
                                      << calls({asPrepare, newDoc, "cloud(0)", preparing, "import(" + lesson + ")",
                                                "modified(0)", "cloud(0)"});
    // The given id replaces the generated one, and the name is set before the id. The cover's path
    // appears in no expected call, and no import is expected either.
    QTest::newRow("prepare a cloud lesson")
        << QStringList{"prepare", lesson, "id42", "/c/cover.png", "cloudCourseware"} << world({2}) << 0 << 0
        << QList<int>{}
        << calls({asPrepare, "docName(Week 3)", "docId(id42)", preparing, "cloud(0)", "cloud(1)"});
    // This row and the next two take the start window away at three points: before the first load,
    // after the last one and after endAllPlugins. Each has its own mark, and each ends with "tell"
    // and exit code 1. Here showMain still comes, so the loss is noticed once the window is up but
    // before anything loads.
    World goneBeforeLoading = world({2});
    goneBeforeLoading.tabEndsAfter = QStringLiteral("readMultDocumentInfo");
    QTest::newRow("prepare, start window gone before loading")
        << QStringList{"prepare"} << goneBeforeLoading << 0 << 1 << QList<int>{820}
        << calls({asPrepare, newDoc, "initUI", "readMultDocumentInfo", "showMain", "tell"});
    World goneAfterLoading = world({2});
    goneAfterLoading.tabEndsAfter = QStringLiteral("load#5");
    QTest::newRow("prepare, start window gone after loading")
        << QStringList{"prepare"} << goneAfterLoading << 0 << 1 << QList<int>{851}
        << calls({asPrepare, newDoc, "initUI", "readMultDocumentInfo", "showMain", kPrepare, "tell"});
    World goneWhileShown = world({2});
    goneWhileShown.tabEndsAfter = QStringLiteral("endAllPlugins");
    QTest::newRow("prepare, start window gone once loaded")
        << QStringList{"prepare"} << goneWhileShown << 0 << 1 << QList<int>{902}
        << calls({asPrepare, newDoc, preparing, "tell"});

    // "classing".
    const QString classing = calls({"scenario(1)", "appId(1)", "docName(Week 3)", newDoc, "docName(Week 3)"});
    // With a folder and a page, the preview comes before showMain and the real import after the
    // plug-ins. previewEnd comes last, so the preview covers the whole time of loading. The lesson
    // file itself is not imported.
    QTest::newRow("classing an unpacked lesson")
        << QStringList{"classing", lesson, folder, "2"} << world() << 1 << 0 << QList<int>{}
        << calls({classing, "initUI", "readMultDocumentInfo", "preview(" + QFileInfo(folder).fileName() + ",2)",
                  "showMain", kAll, "endAllPlugins", "importDir(" + QFileInfo(folder).fileName() + ",2)",
                  "modified(0)", "previewEnd(1)"});
    QTest::newRow("classing a lesson signs nobody in")
        << QStringList{"classing", lesson} << world() << 1 << 0 << QList<int>{}
        << calls({classing, teaching, "import(" + lesson + ")", "modified(0)"});
    // The lesson goes to the board that holds the identity, with folder, page and name, and the
    // shell then waits. A plain "wake" would show that board without the lesson.
    QTest::newRow("classing, teaching identity held")
        << QStringList{"classing", lesson, folder, "2"} << world({}, {1}) << 1 << 1 << QList<int>{683}
        << calls({classing, "handOver(" + QFileInfo(folder).fileName() + ",2,Week 3)", "wait"});
    // Pages the preparation window did not write whole are never read.
    World writeFailed = world();
    writeFailed.folderWrite = QStringLiteral("failed");
    QTest::newRow("classing a lesson whose pages were not written")
        << QStringList{"classing", lesson, folder, "2"} << writeFailed << 1 << 1 << QList<int>{886}
        << calls({classing, "initUI", "readMultDocumentInfo"});
    World writerGone = world();
    writerGone.folderWrite = QStringLiteral("gone");
    QTest::newRow("classing a lesson whose writer ended before the pages")
        << QStringList{"classing", lesson, folder, "2"} << writerGone << 1 << 1 << QList<int>{886}
        << calls({classing, "initUI", "readMultDocumentInfo"});
    // The folder's failed write is met first, hence 886 before 683. The holder is then just woken,
    // since there are no whole pages to hand over.
    World heldWriteFailed = world({}, {1});
    heldWriteFailed.folderWrite = QStringLiteral("failed");
    QTest::newRow("classing, teaching identity held, pages not written")
        << QStringList{"classing", lesson, folder, "2"} << heldWriteFailed << 1 << 1 << QList<int>{886, 683}
        << calls({classing, "wake"});
    QTest::newRow("classing a lesson file, teaching identity held")
        << QStringList{"classing", lesson} << world({}, {1}) << 1 << 1 << QList<int>{683}
        << calls({classing, "handOver(" + QFileInfo(lesson).fileName() + ",0,Week 3)", "wait"});

    // "checkVersion".
    World versionOpen = world({2});
    // The start window runs too, so the row also shows that the list is consulted first: the same
    // arguments without this entry start a preparation board, as the next row expects.
    versionOpen.opened.insert(QStringLiteral("checkVersion"), QStringLiteral("4242"));
    QTest::newRow("checkVersion listed") << QStringList{"checkVersion"} << versionOpen << 2 << 1
                                         << QList<int>{444} << QString();
    QTest::newRow("checkVersion beside the start window")
        << QStringList{"checkVersion"} << world({2}) << 0 << 0 << QList<int>{}
        << calls({asPrepare, "notifyOpenNewDoc", newDoc, preparing});
    QTest::newRow("checkVersion, teaching board runs") << QStringList{"checkVersion"} << world({1}) << 2 << 1
                                                       << QList<int>{462} << QString();
    QTest::newRow("checkVersion alone")
        << QStringList{"checkVersion"} << world() << 1 << 0 << QList<int>{}
        << calls({"scenario(1)", "appId(1)", newDoc, teaching});

    // A lesson file.
    World lessonOpen = world();
    lessonOpen.opened.insert(lesson, QStringLiteral("4242"));
    QTest::newRow("lesson open elsewhere") << QStringList{lesson} << lessonOpen << 0 << 1 << QList<int>{479}
                                           << calls({asPrepare, "wakeHolder(" + QFileInfo(lesson).fileName() + ")"});
    // The teaching board given a lesson another board holds: that board
    // shows it, no second board opens it.
    QTest::newRow("classing, lesson open elsewhere")
        << QStringList{"classing", lesson} << lessonOpen << 1 << 1 << QList<int>{479}
        << calls({"scenario(1)", "appId(1)", "wakeHolder(" + QFileInfo(lesson).fileName() + ")"});
    QTest::newRow("lesson, teaching board runs") << QStringList{lesson} << world({1}) << 0 << 1
                                                 << QList<int>{490} << calls({asPrepare, "wake"});
    // The running start window is told of the lesson and this process waits and ends with 1; it
    // neither shows a window nor imports the lesson itself.
    QTest::newRow("lesson beside the start window")
        << QStringList{lesson} << world({2}) << 0 << 1 << QList<int>{872}
        << calls({asPrepare, newDoc, "initUI", "readMultDocumentInfo", "notifyCheckDocVersion(" + lesson + ")",
                  "wait"});
    // Given a lesson file, the shell sets the id before the scenario. It stops between the two
    // here, so the scenario stays at the controller's start value 2 even on a big screen.
    QTest::newRow("lesson, big, teaching identity held") << QStringList{lesson} << big(world({}, {1})) << 2 << 1
                                                         << QList<int>{510} << calls({"appId(1)", "wake"});
    // A lesson the board cannot open ends the start before the window shows.
    const QString teachLesson = calls({"appId(1)", "scenario(1)", newDoc, "initUI", "readMultDocumentInfo",
                                       "checkDocVersion(" + lesson + ")"});
    QTest::newRow("lesson, big") << QStringList{lesson} << big(world()) << 1 << 0 << QList<int>{}
                                 << calls({teachLesson, "showMain", kAll, "endAllPlugins", "import(" + lesson + ")",
                                           "modified(0)"});
    World tooNew = big(world());
    // The expected text stops at checkDocVersion, so a refused lesson must lead to no showMain, no
    // load and no import.
    tooNew.versionOk = false;
    QTest::newRow("lesson, big, version refused") << QStringList{lesson} << tooNew << 1 << 1 << QList<int>{884}
                                                  << teachLesson;
    QTest::newRow("lesson, desk, start window identity held")
        << QStringList{lesson} << world({}, {2}) << 2 << 1 << QList<int>{523} << calls({"appId(2)", "wake"});
    QTest::newRow("lesson, desk") << QStringList{lesson} << notSignedIn << 2 << 0 << QList<int>{}
                                  << calls({"appId(2)", "scenario(2)", "docId()", "initUI", kTab, "endAllPlugins",
                                            "showMain", "startPrepare", "start(" + lesson + ")"});

    // "cloud", "switchaccount".
    QTest::newRow("cloud folder") << QStringList{"cloud", "Week 3", folder} << world({2}) << 0 << 0 << QList<int>{}
                                  << calls({asPrepare, "docName(Week 3)", newDoc, "docName(Week 3)", preparing,
                                            "importDir(" + QFileInfo(folder).fileName() + ",0)", "modified(0)",
                                            "cloud(1)"});
    QTest::newRow("switchaccount") << QStringList{"switchaccount", "Li Hua", "chalk-42"} << notSignedIn << 2 << 0
                                   << QList<int>{}
                                   << calls({asTab, "initUI", kTab, "endAllPlugins", "showMain",
                                             "autoLogin(Li Hua,chalk-42)"});

    // An account (name and password).
    const QStringList account{"13800138000", "pw"};
    QTest::newRow("account beside a board") << account << world({1}) << 0 << 1 << QList<int>{562}
                                            << calls({asPrepare, "switchAccount(13800138000,pw,handed)"});
    QTest::newRow("account, big") << account << big(world()) << 1 << 0 << QList<int>{}
                                  << calls({newClassing, teaching, "switchAccount(13800138000,pw,local)"});
    QTest::newRow("account, desk, start window identity held")
        << account << world({}, {2}) << 0 << 1 << QList<int>{578, 586}
        << calls({"appId(2)", asPrepare, "switchAccount(13800138000,pw,handed)"});
    QTest::newRow("account, desk") << account << notSignedIn << 2 << 0 << QList<int>{578, 591}
                                   << calls({"appId(2)", asTab, "initUI", kTab, "endAllPlugins", "showMain",
                                             "switchAccount(13800138000,pw,local)"});
    // One digit fewer than the account above. The start takes the same path with the same marks,
    // but no switchAccount follows.
    QTest::newRow("ten digits are no account")
        << QStringList{"1380013800", "pw"} << world() << 2 << 0 << QList<int>{578, 591}
        << calls({"appId(2)", asTab, "initUI", kTab, "endAllPlugins", "showMain"});

    // A form outside the table keeps the controller's scenario.
    QTest::newRow("unknown form") << QStringList{"--help"} << world() << 2 << 0 << QList<int>{}
                                  << calls({"appId(2)", "initUI", kTab, "checkLogin", "endAllPlugins", "showMain"});
}

void tst_StartDecisions::decisions()
{
    QFETCH(QStringList, args);
    QFETCH(World, w);
    QFETCH(int, scenario);
    QFETCH(int, exitCode);
    QFETCH(QList<int>, marks);
    QFETCH(QString, expected);

    // The mark lies beside the folder and not in it: "/tmp/abc" gives "/tmp/abc.writing".
    // cleanPath() drops a trailing slash, which would otherwise turn the mark into a file inside
    // the folder.
    const QString writeMark = QDir::cleanPath(QFileInfo(m_lesson.path()).absoluteFilePath()) + QStringLiteral(".writing");
    // Runs on each way out, including a failed check, which returns early. The rows share one
    // lesson folder, so a mark left behind would make the later "classing" and "cloud" rows meet
    // it as well.
    const auto noMark = qScopeGuard([&] { QFile::remove(writeMark); });
    if (!w.folderWrite.isEmpty()) {
        QByteArray said = w.folderWrite.toUtf8();
        if (said == "gone") {
            // "gone" needs the number of a process that has really ended, so a child is started
            // that exits at once. _exit() keeps it from running the parent's exit handlers or
            // flushing its buffers a second time.
            const pid_t child = ::fork();
            if (child == 0)
                ::_exit(0);
            // Waiting also removes the child's entry from the process table; an ended child that
            // nobody waited for would still look present to a test such as kill(pid, 0).
            QVERIFY(child > 0 && ::waitpid(child, nullptr, 0) == child);
            said = QByteArray::number(child);
        }
        // The file object ends with this block, which closes it and puts the text on disk before
        // the shell starts.
        QFile mark(writeMark);
        QVERIFY(mark.open(QIODevice::WriteOnly) && mark.write(said) == said.size());
    }
    // Declared before the shell, which is given its address, so it is destroyed after the shell.
    RecordingController controller(w);
    LmBoardShell shell(QStringList{QStringLiteral("LmBoardMain")} + args, nullptr, m_plugins.path(), &controller);
    shell.startScenario();
    // Collected before the comparisons, since a failing QCOMPARE leaves the function: a row that
    // fails below still counts as having reached its marks.
    m_marksSeen.unite(QSet<int>(shell.marks().cbegin(), shell.marks().cend()));

    QCOMPARE(controller.summary(), expected);
    QCOMPARE(controller.scenario, scenario);
    QCOMPARE(shell.exitCode(), exitCode);
    QCOMPARE(shell.marks(), marks);
    // A board's plug-ins load behind its shown window, under the busy
    // pointer, which goes once the start-up is over; the start window loads
    // its few before it shows.
    QVERIFY(!controller.loading);
    // For a board each load must have happened under the busy pointer, for the start window none.
    // Rows that end before any load compare 0 with 0.
    QCOMPARE(controller.busyLoads, controller.scenario == LmScenarioTab ? 0 : controller.loads);
    // The start window loads the login plug-in after the others.
    const int login = controller.calls.indexOf(QStringLiteral("load LmLogin"));
    // value() gives an empty string past the end of the list, so a login load that is the very
    // last call passes too. The index is -1 in rows that load nothing, and those are skipped.
    if (controller.scenario == LmScenarioTab && login >= 0)
        QVERIFY(!controller.calls.value(login + 1).startsWith(QLatin1String("load ")));
}

// Runs with a plain core application and no display; the table needs no window because showMain
// and initUI are just noted.
QTEST_GUILESS_MAIN(tst_StartDecisions)
#include "tst_startdecisions.moc"
