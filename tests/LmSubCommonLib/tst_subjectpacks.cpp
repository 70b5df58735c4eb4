// The subject packs: each pack's panel in the classing and the prepare
// window, what a click posts, the chemistry pack's equation button and usage
// logs, every picture a configuration names, and the panels in English. Pictures of each pack's
// classroom panel go to png/ under the build folder.

#include "LmBiologySubImpl.h"
#include "LmBoardTool.h"
#include "LmCalligraphySubImpl.h"
#include "LmChemicaService.h"
#include "LmChemisSubImpl.h"
#include "LmEnglishSubImpl.h"
#include "LmFineArtsSubImpl.h"
#include "LmGeographySubImpl.h"
#include "LmHistorySubImpl.h"
#include "LmMoralsSubImpl.h"
#include "LmMusicSubImpl.h"
#include "LmPhysicsSubImpl.h"
#include "LmQtToolBox.h"
#include "LmScienceSubImpl.h"
#include "LmSportsSubImpl.h"
#include "LmMainController.h"
#include "LmTestUsageLog.h"
#include "LmMainWidget.h"
#include "LmMathSubImpl.h"
#include "LmPanelTestSupport.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmSubjectArea.h"
#include "LmTestEventBus.h"

#include <QColor>
#include <QDir>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The topic the picture posts use. The recorder listens on it from initTestCase() on, and the
// tests count and read their events by the same string, so a change here has to match what the
// packs post.
const QString kAddImg = QStringLiteral("org/vantrel/view/addImg");

// Looks the name up in a table of constructors. QHash::value() yields an empty std::function for
// an unknown name, which tests false, so the result is then nullptr instead of a call on an empty
// function. The caller owns the new pack.
LmSubjectPack* makePack(const QString& name, ctkPluginContext* context)
{
    // Static, so the table is built on the first call only. A new pack needs an entry here as well
    // as one in kPacks and one in kFolders.
    static const QHash<QString, std::function<LmSubjectPack*(ctkPluginContext*)>> makers{
        {QStringLiteral("LmPhysicsSub"), [](ctkPluginContext* c) { return new LmPhysicsSubImpl(c); }},
        {QStringLiteral("LmChemisSub"), [](ctkPluginContext* c) { return new LmChemisSubImpl(c); }},
        {QStringLiteral("LmBiologySub"), [](ctkPluginContext* c) { return new LmBiologySubImpl(c); }},
        {QStringLiteral("LmHistorySub"), [](ctkPluginContext* c) { return new LmHistorySubImpl(c); }},
        {QStringLiteral("LmGeographySub"), [](ctkPluginContext* c) { return new LmGeographySubImpl(c); }},
        {QStringLiteral("LmMoralsSub"), [](ctkPluginContext* c) { return new LmMoralsSubImpl(c); }},
        {QStringLiteral("LmScienceSub"), [](ctkPluginContext* c) { return new LmScienceSubImpl(c); }},
        {QStringLiteral("LmCalligraphySub"), [](ctkPluginContext* c) { return new LmCalligraphySubImpl(c); }},
        {QStringLiteral("LmMusicSub"), [](ctkPluginContext* c) { return new LmMusicSubImpl(c); }},
        {QStringLiteral("LmFineArtsSub"), [](ctkPluginContext* c) { return new LmFineArtsSubImpl(c); }},
        {QStringLiteral("LmSportsSub"), [](ctkPluginContext* c) { return new LmSportsSubImpl(c); }},
    };
    const auto maker = makers.value(name);
    return maker ? maker(context) : nullptr;
}

// The packs of the board and their resource folders.
const QStringList kPacks{QStringLiteral("LmPhysicsSub"),   QStringLiteral("LmChemisSub"),
                         QStringLiteral("LmBiologySub"),   QStringLiteral("LmHistorySub"),
                         QStringLiteral("LmGeographySub"), QStringLiteral("LmMoralsSub"),
                         QStringLiteral("LmScienceSub"),   QStringLiteral("LmCalligraphySub"),
                         QStringLiteral("LmMusicSub"),     QStringLiteral("LmFineArtsSub"),
                         QStringLiteral("LmSportsSub")};
// Parallel to kPacks: a pack's folder is found by the pack's index there, so both lists must keep
// the same order and length. The trailing slash matters, because file names are appended directly.
const QStringList kFolders{QStringLiteral(":/physicssub/res/"),   QStringLiteral(":/chemissub/res/"),
                           QStringLiteral(":/biologysub/res/"),   QStringLiteral(":/historysub/res/"),
                           QStringLiteral(":/geographysub/res/"), QStringLiteral(":/moralssub/res/"),
                           QStringLiteral(":/LmScienceSub/UiConfig/res/"),
                           QStringLiteral(":/LmCalligraphySub/UiConfig/res/"),
                           QStringLiteral(":/musicsub/res/"),     QStringLiteral(":/LmFineArtsSub/UiConfig/res/"),
                           QStringLiteral(":/LmSportsSub/UiConfig/res/")};

// The buttons per row of a preparation grid ("4,4,1"), empty without a grid.
QString gridRows(const QWidget* panel)
{
    // findChild() searches the whole tree below the panel, so the grid may belong to a nested
    // widget. The first one found is counted.
    const QGridLayout* grid = panel->findChild<QGridLayout*>();
    if (!grid)
        return QString();
    // A QMap iterates in key order, so the counts come out from the top row down. 17 items, four
    // to a row, fill rows 0 to 3 and leave one in row 4, which gives "4,4,4,4,1".
    QMap<int, int> perRow;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        ++perRow[row];
    }
    QStringList counts;
    for (int n : perRow)
        counts << QString::number(n);
    return counts.join(QLatin1Char(','));
}

// The level sections a panel shows: tool-box pages (classroom) or
// categories (preparation).
int levelSections(const QWidget* panel)
{
    // The tool box decides: when a panel has one, its pages are counted and categories are not
    // looked at. A panel with neither gives 0, the value expected of the packs without level
    // sections.
    if (const LmQtToolBox* box = panel->findChild<LmQtToolBox*>())
        return box->count();
    return panel->findChildren<CategoryWidget*>().size();
}

// Reads a configuration as its array of sections. A file that does not open, text that is not
// valid JSON and a document that is not an array all give an empty array, so a caller that needs
// content has to check for it.
QJsonArray sections(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QJsonArray();
    return QJsonDocument::fromJson(f.readAll()).array();
}

// Stands in for the formula plug-in's service and counts the calls. It is a QObject that names the
// interface in Q_INTERFACES because the plug-in framework finds a service's interface through Qt's
// meta-object system.
class FakeChemica : public QObject, public LmChemicaService
{
    Q_OBJECT
    Q_INTERFACES(LmChemicaService)
public:
    void openChemicaDialog() override { ++opened; }
    int opened = 0;
};

} // namespace

// Runs the packs against one event bus, started once and shared by all tests, while the main
// controller and the subject under test are replaced for each case. A test calls start() or
// startSubject(), then initInterface(), which builds the panel, and only then reads the panel or
// clicks its buttons. Clicks travel over the bus to the recorder, whose events pile up until
// cleanup() clears them.
class TstSubjectPacks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void panelInWindow_data();
    void panelInWindow();
    void tabScenario();
    void clickPosts_data();
    void clickPosts();
    void equationButton();
    void usageCodeLogged();
    void withoutEventAdmin();
    void everyPictureLoads_data();
    void everyPictureLoads();
    void renderClassroomPanels();
    void languageSwitch_data();
    void languageSwitch();

private:
    // A subject's panels: a pack's, or those of the mathematics or English
    // plug-in, with the folder of their configuration files.
    struct Subject
    {
        // Both functions hold a raw pointer to the plug-in or pack, which m_pack or m_plugin owns.
        // A Subject is therefore usable only until cleanup() or the next start replaces that
        // object.
        std::function<bool()> init;
        // True asks for the classroom panel, false for the preparation panel. It is empty for an
        // unknown subject, so init() has to be checked before this is called.
        std::function<LmBaseSubLib*(bool classing)> panel;
        QString folder;
    };

    // A fresh controller of the scenario with its windows, and the pack.
    LmSubjectPack* start(const QString& name, int scenario, bool windows = true);
    // The same for any subject with a panel; init() is false when unknown.
    Subject startSubject(const QString& name, int scenario);
    QToolButton* classroomButton(LmSubjectPack* pack, const QString& dest);

    // The storage directory of the event bus. QTemporaryDir removes it when the test object is
    // destroyed, which is after cleanupTestCase() has stopped the framework.
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmTestEventRecorder m_recorder;
    // The pack made by start(). The pointer start() returns is borrowed from here and dies with
    // the next start() or with cleanup().
    std::unique_ptr<LmSubjectPack> m_pack;
    // The mathematics or English plug-in made by startSubject(). Held as a QObject so that one
    // member can own either class; the virtual destructor of QObject deletes the right one.
    std::unique_ptr<QObject> m_plugin;
};

// Runs once before the tests. The recorder is attached as soon as the bus runs, so no later post
// is missed. A failed check here makes Qt Test skip the test functions, which all rely on the
// context.
void TstSubjectPacks::initTestCase()
{
    m_context = lmStartEventBus(m_storage.path());
    QVERIFY(m_context);
    m_recorder.listen(m_context, kAddImg);
    QVERIFY(QDir().mkpath(LmTestPaths::testBuildDir("/png")));
}

// Qt Test calls this after each test function and after each data row, also when a check failed
// and the function returned early. Clearing the recorder lets the next row count its events from
// zero.
void TstSubjectPacks::cleanup()
{
    m_pack.reset();
    delete LmMainController::getInstance();
    m_plugin.reset();
    m_recorder.clear();
}

void TstSubjectPacks::cleanupTestCase()
{
    ctkPluginFrameworkLauncher::stop();
}

// Sets the scenario before the pack and the windows exist, so both are created under it. With
// windows false the caller has to call initUI() itself before initInterface() can succeed. Returns
// nullptr for an unknown name.
LmSubjectPack* TstSubjectPacks::start(const QString& name, int scenario, bool windows)
{
    delete LmMainController::getInstance();
    LmMainController* c = LmMainController::getInstance();
    c->setScenarioType(scenario);
    // makePack() runs before reset() drops the old pack, so when a test calls start() in a loop,
    // the previous pack is still alive while the new one is constructed.
    m_pack.reset(makePack(name, m_context));
    if (!m_pack)
        return nullptr;
    // Chinese is the starting language of the tests; the titles expected by panelInWindow() and
    // languageSwitch() depend on it.
    m_pack->installTranslator(QStringLiteral("CN"));
    if (windows)
        c->initUI();
    return m_pack.get();
}

// Gives packs and the two stand-alone plug-ins the same shape, so languageSwitch() needs no
// special cases. A pack goes through start(); the mathematics and English plug-ins go through the
// lambda below, which repeats the same steps with m_plugin as the owner.
TstSubjectPacks::Subject TstSubjectPacks::startSubject(const QString& name, int scenario)
{
    // A generic lambda, since it is called with two different plug-in classes and uses the
    // concrete type for the panel functions. The plug-in is constructed as its argument, hence
    // before the old controller is deleted, whereas start() makes the pack after the new
    // controller.
    const auto own = [this, scenario](auto* plugin, const QString& folder) {
        delete LmMainController::getInstance();
        LmMainController::getInstance()->setScenarioType(scenario);
        m_plugin.reset(plugin);
        plugin->installTranslator(QStringLiteral("CN"));
        LmMainController::getInstance()->initUI();
        return Subject{[plugin] { return plugin->initInterface(); },
                       [plugin](bool classing) { return classing ? plugin->classroomPanel() : plugin->preparePanel(); },
                       folder};
    };
    if (name == QLatin1String("LmMathSub"))
        return own(new LmMathSubImpl(m_context), QStringLiteral(":/mathsub/res/"));
    if (name == QLatin1String("LmEnglishSub"))
        return own(new LmEnglishSubImpl(m_context), QStringLiteral(":/subject/res/"));
    LmSubjectPack* p = start(name, scenario);
    if (!p)
        return {[] { return false; }, {}, QString()};
    // A non-null pack means the name is in the table of makePack(), and the same name gives the
    // index into kFolders.
    return {[p] { return p->initInterface(); },
            [p](bool classing) { return classing ? p->classroomPanel() : p->preparePanel(); },
            kFolders.value(kPacks.indexOf(name))};
}

// Finds a button by what it delivers instead of by its text, so the search does not depend on the
// language. The object name is the key to the button's attributes. The classroom panel must exist,
// so initInterface() has to have succeeded in the classing scenario first. Returns nullptr when no
// button has that destination.
QToolButton* TstSubjectPacks::classroomButton(LmSubjectPack* pack, const QString& dest)
{
    for (QToolButton* b : panelButtons(pack->classroomPanel())) {
        if (pack->classroomPanel()->buttonAttribute(b->objectName()).dest == dest)
            return b;
    }
    return nullptr;
}

// Pack, scenario; the title, the position and the buttons of the panel.
void TstSubjectPacks::panelInWindow_data()
{
    QTest::addColumn<QString>("pack");
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("grid"); // buttons per grid row

    // One pack's expectations for both scenarios. Title, position and number of buttons are
    // shared; the level sections differ, as for physics with two in the classroom and one in
    // preparation.
    struct Row
    {
        const char* pack;
        const char* title;
        int position;
        int buttons;
        int classroomLevels;
        int prepareLevels;
        const char* grid;
    };
    // The grid counts add up to the buttons: history has 4+4+4+4+1 = 17, geography 4+4+4+1 = 13
    // and sports 4+4+4+4+2 = 18. An empty text means that the preparation panel has no grid.
    const Row rows[] = {
        {"LmPhysicsSub", "物理", 3, 87, 2, 1, ""},        {"LmChemisSub", "化学", 4, 13, 2, 2, ""},
        {"LmBiologySub", "生物", 5, 11, 0, 0, ""},        {"LmHistorySub", "历史", 6, 17, 0, 0, "4,4,4,4,1"},
        {"LmGeographySub", "地理", 7, 13, 0, 0, "4,4,4,1"}, {"LmMoralsSub", "道德与法治", 8, 9, 0, 0, ""},
        {"LmScienceSub", "科学", 9, 15, 0, 0, ""},         {"LmCalligraphySub", "书法", 10, 4, 0, 0, ""},
        {"LmMusicSub", "音乐", 11, 12, 0, 0, ""},         {"LmFineArtsSub", "美术", 12, 5, 0, 0, ""},
        {"LmSportsSub", "体育", 13, 18, 0, 0, "4,4,4,4,2"},
    };
    for (const Row& r : rows) {
        // The classroom row expects no grid for any pack, even where the preparation panel has
        // one. Titles go through fromUtf8() because they are not ASCII.
        QTest::addRow("%s, classing", r.pack) << r.pack << int(LmScenarioClassing) << QString::fromUtf8(r.title)
                                              << r.position << r.buttons << r.classroomLevels << QString();
        QTest::addRow("%s, prepare", r.pack) << r.pack << int(LmScenarioPrepare) << QString::fromUtf8(r.title)
                                             << r.position << r.buttons << r.prepareLevels << QString::fromLatin1(r.grid);
    }
}

// Follows one pack from a refused start without a window to a panel placed in the subject area,
// then checks the panel's content.
void TstSubjectPacks::panelInWindow()
{
    QFETCH(QString, pack);
    QFETCH(int, scenario);
    QFETCH(QString, title);
    QFETCH(int, position);
    QFETCH(int, buttons);
    QFETCH(int, levels);
    QFETCH(QString, grid);

    // No windows here, so that the refusal can be seen. The same pack is then asked again after
    // initUI(), which shows that a refused call does not spoil a later one.
    LmSubjectPack* p = start(pack, scenario, false);
    QVERIFY(p);
    QVERIFY(!p->initInterface()); // no window yet
    LmMainController* c = LmMainController::getInstance();
    c->initUI();
    QVERIFY(p->initInterface());
    QVERIFY(p->initInterface()); // once

    const bool classing = scenario == LmScenarioClassing;
    LmSubjectArea* area = classing ? c->mainWidget()->getBoardTool()->subjectArea()
                                   : c->prepareMainWidget()->subjectArea();
    QVERIFY(area);
    // initInterface() has succeeded twice by now, so a count of 1 shows that the second call added
    // no second tab.
    QCOMPARE(area->count(), 1);
    QCOMPARE(area->tabText(0), title);
    QCOMPARE(area->subjectPosition(0), position);
    LmBaseSubLib* panel = classing ? p->classroomPanel() : p->preparePanel();
    QVERIFY(panel);
    QCOMPARE(area->widget(0), panel);
    // A pack builds the panel of the running scenario only; the other one stays null.
    QVERIFY(!(classing ? p->preparePanel() : p->classroomPanel()));
    if (!classing) {
        QVERIFY(panelButtons(panel).isEmpty()); // built on its first show
        c->prepareMainWidget()->show();
        // Showing the window builds the buttons, so the counts below would see 0 if they ran
        // earlier. The macro keeps the event loop running until the panel is visible.
        QTRY_VERIFY(panel->isVisible());
    }
    QCOMPARE(panelButtons(panel).size(), buttons);
    QCOMPARE(levelSections(panel), levels);
    QCOMPARE(gridRows(panel), grid);
    if (classing) {
        // A plain section fixes the classroom panel's size (516 x 308); with
        // level sections only (physics) the tool box fills the panel, its
        // first page open.
        bool plain = false;
        // The level flag is a text in the configuration, "true" or "false", not a JSON boolean,
        // hence the string comparison. One plain section is enough to set the flag.
        for (const QJsonValue& section : sections(kFolders.at(kPacks.indexOf(pack)) + QStringLiteral("button_config.json")))
            plain = plain || section.toObject().value(QStringLiteral("level")).toString() == QLatin1String("false");
        // Compares two truth values, so it checks both directions: a panel with a plain section
        // must have the fixed size, and one without must not.
        QCOMPARE(panel->maximumSize() == QSize(516, 308), plain);
        if (const LmQtToolBox* box = panel->findChild<LmQtToolBox*>())
            QCOMPARE(box->currentIndex(), 0);
    }
}

// In this scenario the windows are created as usual, yet each pack must refuse to start and leave
// both panels null.
void TstSubjectPacks::tabScenario()
{
    for (const QString& name : kPacks) {
        LmSubjectPack* p = start(name, LmScenarioTab);
        QVERIFY(p);
        QVERIFY(!p->initInterface());
        QVERIFY(!p->classroomPanel() && !p->preparePanel());
    }
}

// A picture button's click: the event with its properties, and a usage log
// only where the button has a code.
void TstSubjectPacks::clickPosts_data()
{
    QTest::addColumn<QString>("pack");
    QTest::addColumn<QString>("dest");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("xy");

    // The xy column is true for the packs whose resources lie under UiConfig/res. Their events
    // carry a position as well; those of the other packs must not.
    QTest::newRow("chemistry, reaction equation")
        << "LmChemisSub" << ":/chemissub/res/imgs/chemis/eq_water.svg" << 588 << 880 << false;
    QTest::newRow("chemistry, vessel") << "LmChemisSub" << ":/chemissub/res/imgs/chemis/beaker.svg" << 400 << 400 << false;
    QTest::newRow("calligraphy, grid")
        << "LmCalligraphySub" << ":/LmCalligraphySub/UiConfig/res/imgs/mizige.svg" << 580 << 580 << true;
    QTest::newRow("sports, football pitch")
        << "LmSportsSub" << ":/LmSportsSub/UiConfig/res/imgs/football.svg" << 880 << 598 << true;
    QTest::newRow("fine arts, colour wheel")
        << "LmFineArtsSub" << ":/LmFineArtsSub/UiConfig/res/imgs/colourwheel.svg" << 600 << 600 << true;
    QTest::newRow("physics, formula: the page's size")
        << "LmPhysicsSub" << ":/physicssub/res/imgs/f_ohm.svg" << 880 << 588 << false;
    QTest::newRow("physics, circuit symbol")
        << "LmPhysicsSub" << ":/physicssub/res/imgs/s_ammeter.svg" << 400 << 400 << false;
    QTest::newRow("biology, cell") << "LmBiologySub" << ":/biologysub/res/imgs/animalcell.svg" << 800 << 600 << false;
    QTest::newRow("history, dynasties") << "LmHistorySub" << ":/historysub/res/imgs/dynasties.svg" << 700 << 960 << false;
    QTest::newRow("geography, hemisphere")
        << "LmGeographySub" << ":/geographysub/res/imgs/easthemisphere.svg" << 600 << 600 << false;
    QTest::newRow("morals, flag") << "LmMoralsSub" << ":/moralssub/res/imgs/nationalflag.svg" << 900 << 600 << false;
    QTest::newRow("music, scale") << "LmMusicSub" << ":/musicsub/res/imgs/cmajor.svg" << 980 << 500 << false;
    QTest::newRow("science, solar system")
        << "LmScienceSub" << ":/LmScienceSub/UiConfig/res/imgs/solarsystem.svg" << 980 << 500 << true;
    QTest::newRow("sports, futsal") << "LmSportsSub" << ":/LmSportsSub/UiConfig/res/imgs/futsal.svg" << 880 << 480 << true;
}

void TstSubjectPacks::clickPosts()
{
    QFETCH(QString, pack);
    QFETCH(QString, dest);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, xy);

    LmSubjectPack* p = start(pack, LmScenarioClassing);
    QVERIFY(p && p->initInterface());
    QToolButton* b = classroomButton(p, dest);
    QVERIFY(b);
    // 113024 is the code that equationButton() sees logged. Picture clicks must leave its count as
    // it was, which the last line of the test compares.
    const int logsBefore = lmUsageLogCount(113024);
    // Twenty clicks must give exactly twenty events, none lost or doubled, and each of them goes
    // through the position check below, so a y that changes from click to click is tested on many
    // values.
    for (int i = 0; i < 20; ++i)
        b->click();
    // Polls with a timeout, so the test also holds when events arrive only after the event loop
    // has run.
    QTRY_COMPARE(m_recorder.count(kAddImg), 20);
    for (const ctkEvent& e : m_recorder.events(kAddImg)) {
        QCOMPARE(e.getProperty(QStringLiteral("title")).toString(), QStringLiteral("addImg"));
        QCOMPARE(e.getProperty(QStringLiteral("content")).toString(), dest);
        QCOMPARE(e.getProperty(QStringLiteral("imgWidth")).toInt(), width);
        QCOMPARE(e.getProperty(QStringLiteral("imgHeight")).toInt(), height);
        QCOMPARE(e.getProperty(QStringLiteral("flags")).toInt(), 5284);
        QVERIFY(!e.getProperty(QStringLiteral("author")).toString().isEmpty());
        // Exactly the properties of the pack's generation, nothing else.
        QStringList keys = e.getProperties().keys();
        // The whole set of keys is compared, so an extra property fails as surely as a missing
        // one. Both lists are sorted first because the event's dictionary is a hash without a
        // fixed order.
        QStringList expected{QStringLiteral("title"), QStringLiteral("content"), QStringLiteral("imgWidth"),
                             QStringLiteral("imgHeight"), QStringLiteral("flags"), QStringLiteral("author")};
        if (xy)
            expected << QStringLiteral("x") << QStringLiteral("y");
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        if (xy) {
            QCOMPARE(e.getProperty(QStringLiteral("x")).toInt(), 0);
            const int y = e.getProperty(QStringLiteral("y")).toInt();
            // The upper limit depends on the picture's height: a football pitch 598 high allows y
            // from 0 to 481, since 1080 - 598 = 482 is excluded.
            QVERIFY2(y >= 0 && y < 1080 - height, qPrintable(QString::number(y)));
        }
    }
    QCOMPARE(lmUsageLogCount(113024), logsBefore);
}

// Clicks the same button with the service registered and again without it. The log must grow both
// times, the dialog counter only the first time.
void TstSubjectPacks::equationButton()
{
    LmSubjectPack* p = start(QStringLiteral("LmChemisSub"), LmScenarioClassing);
    QVERIFY(p && p->initInterface());
    QToolButton* b = classroomButton(p, QStringLiteral("LmChemicalEquation"));
    QVERIFY(b);

    FakeChemica chemica;
    // The service is registered through the context the pack was made with. The object lives on
    // the stack, so it is unregistered before the function ends.
    ctkServiceRegistration registration = m_context->registerService<LmChemicaService>(&chemica);
    const int before = lmUsageLogCount(113024);
    b->click();
    // Read directly after the click without polling, so the dialog call has to happen within the
    // click itself.
    QCOMPARE(chemica.opened, 1);
    QCOMPARE(lmUsageLogCount(113024), before + 1);
    registration.unregister();

    // Without the formula plug-in the button only writes its log.
    b->click();
    QCOMPARE(chemica.opened, 1);
    QCOMPARE(lmUsageLogCount(113024), before + 2);
    // An absence cannot be polled for, as a count of 0 would pass at once. The wait gives a
    // wrongly posted event time to arrive before it is counted.
    QTest::qWait(50);
    QCOMPARE(m_recorder.count(kAddImg), 0);
}

// The counterpart of clickPosts(): this picture button has a code, so one click must both add a
// log under 113023 and post the picture. As a chemistry event it carries no x.
void TstSubjectPacks::usageCodeLogged()
{
    LmSubjectPack* p = start(QStringLiteral("LmChemisSub"), LmScenarioClassing);
    QVERIFY(p && p->initInterface());
    QToolButton* table = classroomButton(p, QStringLiteral(":/chemissub/res/imgs/chemis/periodictable.svg"));
    QVERIFY(table);
    const int before = lmUsageLogCount(113023);
    table->click();
    QCOMPARE(lmUsageLogCount(113023), before + 1);
    QTRY_COMPARE(m_recorder.count(kAddImg), 1);
    const ctkEvent e = m_recorder.events(kAddImg).first();
    QCOMPARE(e.getProperty(QStringLiteral("imgWidth")).toInt(), 980);
    QCOMPARE(e.getProperty(QStringLiteral("imgHeight")).toInt(), 688);
    QCOMPARE(e.getProperty(QStringLiteral("flags")).toInt(), 5284);
    QVERIFY(!e.containsProperty(QStringLiteral("x")));
}

// Without the event admin a click posts nothing; the chemistry pack still
// writes its usage log.
void TstSubjectPacks::withoutEventAdmin()
{
    delete LmMainController::getInstance();
    LmMainController* c = LmMainController::getInstance();
    c->setScenarioType(LmScenarioClassing);
    c->initUI();
    LmChemisSubImpl chemistry(nullptr);
    QVERIFY(chemistry.initInterface());
    QToolButton* table = classroomButton(&chemistry, QStringLiteral(":/chemissub/res/imgs/chemis/periodictable.svg"));
    QVERIFY(table);
    const int before = lmUsageLogCount(113023);
    table->click();
    QCOMPARE(lmUsageLogCount(113023), before + 1);
    LmCalligraphySubImpl calligraphy(nullptr);
    // The slot is called directly because this pack gets no panel without a context, as the last
    // check shows, so there is no button to click. The call must return normally and post nothing.
    calligraphy.slotShowSubjectPic(QStringLiteral(":/LmCalligraphySub/UiConfig/res/imgs/mizige.svg"), 580, 580, 5284, 0,
                                   3);
    QTest::qWait(50);
    QCOMPARE(m_recorder.count(kAddImg), 0);
    // Generation A needs its context for a panel.
    QVERIFY(!calligraphy.initInterface());
}

// Every configuration of every pack names pictures and icons that exist in
// the pack and load.
void TstSubjectPacks::everyPictureLoads_data()
{
    QTest::addColumn<QString>("config");
    for (const QString& folder : kFolders) {
        for (const QString& file : {QStringLiteral("button_config.json"), QStringLiteral("button_config_prepare.json")})
            QTest::newRow(qPrintable(folder + file)) << folder + file;
    }
}

void TstSubjectPacks::everyPictureLoads()
{
    QFETCH(QString, config);
    const QJsonArray all = sections(config);
    // sections() turns a missing or unreadable file into an empty array. Without this check the
    // loops below would run zero times and the test would pass on nothing.
    QVERIFY(!all.isEmpty());
    QStringList paths;
    QHash<QString, QSize> asked; // picture -> the size its button asks for
    for (const QJsonValue& s : all) {
        const QJsonObject section = s.toObject();
        const bool levelSection = section.value(QStringLiteral("level")).toString() == QLatin1String("true");
        // The size a button asks for: its own value, else that of its level section, else 300.
        // With 400 in the section, a button without a value gets 400 if the section is a level
        // section and 300 if it is a plain one. A missing key reads as 0, so an explicit 0 counts
        // as missing too.
        const auto picSize = [&](const QJsonObject& b, const QString& key) {
            const int own = b.value(key).toInt();
            const int inherited = levelSection ? section.value(key).toInt() : 0;
            return own ? own : (inherited ? inherited : 300);
        };
        const QString level = section.value(QStringLiteral("icon_level")).toString();
        if (!level.isEmpty()) {
            // Everything before the first underscore of the whole path is the stem: p/level_x.svg
            // leads to p/level_up.svg and p/level_down.svg. An underscore earlier in the path,
            // such as in a folder name, would cut it short.
            const QString stem = level.split(QLatin1Char('_')).first();
            paths << level << stem + QStringLiteral("_up.svg") << stem + QStringLiteral("_down.svg");
        }
        for (const QJsonValue& v : section.value(QStringLiteral("button")).toArray()) {
            const QJsonObject b = v.toObject();
            // Added without a check for empty, which makes the normal icon mandatory: an empty
            // path fails the exists check below. The hover and pressed icons are optional and are
            // added only when named.
            paths << b.value(QStringLiteral("icon_normal")).toString();
            const QString dest = b.value(QStringLiteral("dest")).toString();
            // A destination is either a picture in the resources or the one named command; any
            // other text fails the comparison in the else branch.
            if (dest.startsWith(QLatin1String(":/"))) {
                paths << dest;
                asked.insert(dest, QSize(picSize(b, QStringLiteral("img_width")), picSize(b, QStringLiteral("img_height"))));
            }
            else
                QCOMPARE(dest, QStringLiteral("LmChemicalEquation"));
            for (const char* key : {"icon_hover", "icon_pressed"}) {
                const QString icon = b.value(QLatin1String(key)).toString();
                if (!icon.isEmpty())
                    paths << icon;
            }
        }
    }
    QVERIFY(!paths.isEmpty());
    for (const QString& path : paths) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), qPrintable(path));
        QVERIFY2(!renderer.defaultSize().isEmpty(), qPrintable(path));
        // Only destination pictures have an entry. Their own size must equal the size the button
        // asks for, so the picture is placed without being stretched; icons are merely required to
        // have a size.
        if (asked.contains(path))
            QCOMPARE(renderer.defaultSize(), asked.value(path));
        // Every colour is one the board's SVG renderer draws (it knows no
        // hsl(), for one, and paints such a fill black).
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svgText = QString::fromUtf8(file.readAll());
        // Captures the quoted value of each fill and stroke attribute. QColor must be able to
        // parse it, so a reference such as url(#a) or an empty value fails. The word none is let
        // through separately because it is no colour name to QColor.
        static const QRegularExpression paint(QStringLiteral("(?:fill|stroke)=\"([^\"]*)\""));
        for (auto m = paint.globalMatch(svgText); m.hasNext();) {
            const QString value = m.next().captured(1);
            QVERIFY2(value == QLatin1String("none") || QColor::isValidColor(value),
                     qPrintable(path + QStringLiteral(": ") + value));
        }
        QVERIFY2(!svgText.contains(QLatin1String("clip-path")), qPrintable(path)); // not drawn by the renderer
        // The board-size pictures, drawn for a reviewer.
        const QString stem = QFileInfo(path).completeBaseName();
        // Leaves out files named as icons and anything at most 100 wide, so that only the large
        // pictures are written.
        if (!stem.startsWith(QLatin1String("icon_")) && renderer.defaultSize().width() > 100) {
            QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised pixels, and an SVG need not cover its whole area,
            // so the background is filled first.
            image.fill(Qt::white);
            QPainter painter(&image);
            renderer.render(&painter);
            // The painter has to finish before the image is saved, since it is still active on the
            // image until then.
            painter.end();
            QVERIFY(image.save(LmTestPaths::testBuildDir("/png/picture_%1.png").arg(stem)));
        }
    }
}

void TstSubjectPacks::renderClassroomPanels()
{
    for (const QString& name : kPacks) {
        LmSubjectPack* p = start(name, LmScenarioClassing);
        QVERIFY(p && p->initInterface());
        LmBaseSubLib* panel = p->classroomPanel();
        // Taking the panel out of the subject area makes it a window of its own, so it can be
        // sized and rendered alone. It also ends the parent's ownership, which is why the loop
        // deletes the panel itself.
        panel->setParent(nullptr);
        // expandedTo() takes the larger value for each dimension: a hint of 400 x 350 becomes 516
        // x 350. A panel with a fixed size stays at its maximum whatever is asked.
        panel->resize(panel->sizeHint().expandedTo(QSize(516, 308)));
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QImage image(panel->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        panel->render(&image);
        QVERIFY(image.save(LmTestPaths::testBuildDir("/png/pack_%1.png").arg(name)));
        delete panel;
    }
}

// Subject, scenario, its tab in English and in Chinese.
void TstSubjectPacks::languageSwitch_data()
{
    QTest::addColumn<QString>("pack");
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    // The eleven packs plus mathematics and English: 13 subjects, each in two scenarios, give 26
    // rows.
    const char* const rows[][3] = {
        {"LmPhysicsSub", "Physics", "物理"},      {"LmChemisSub", "Chemistry", "化学"},
        {"LmBiologySub", "Biology", "生物"},      {"LmHistorySub", "History", "历史"},
        {"LmGeographySub", "Geography", "地理"},  {"LmMoralsSub", "Morality and Law", "道德与法治"},
        {"LmScienceSub", "Science", "科学"},      {"LmCalligraphySub", "Calligraphy", "书法"},
        {"LmMusicSub", "Music", "音乐"},          {"LmFineArtsSub", "Fine Arts", "美术"},
        {"LmSportsSub", "PE", "体育"},            {"LmMathSub", "Math", "数学"},
        {"LmEnglishSub", "English", "英语"},
    };
    for (const auto& r : rows) {
        QTest::addRow("%s, classing", r[0]) << r[0] << int(LmScenarioClassing) << r[1] << QString::fromUtf8(r[2]);
        QTest::addRow("%s, prepare", r[0]) << r[0] << int(LmScenarioPrepare) << r[1] << QString::fromUtf8(r[2]);
    }
}

// The board switched to English and back while the panel is built: its tab,
// its section titles and its button names change at once, each to the
// configuration's text of that language.
void TstSubjectPacks::languageSwitch()
{
    QFETCH(QString, pack);
    QFETCH(int, scenario);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    // Has to come before the controller is fetched, because it deletes the old controller and
    // creates a new one; a pointer taken earlier would dangle.
    const Subject subject = startSubject(pack, scenario);
    LmMainController* c = LmMainController::getInstance();
    c->installOwnTranslators(QStringLiteral("CN"));
    // The subject's catalogue is installed (startSubject()); the switch swaps it.
    QVERIFY(subject.init());
    const bool classing = scenario == LmScenarioClassing;
    LmBaseSubLib* panel = subject.panel(classing);
    QVERIFY(panel);
    // The preparation panel creates its buttons when first shown, so without this step there would
    // be no names to compare.
    if (!classing) {
        c->prepareMainWidget()->show();
        QTRY_VERIFY(panel->isVisible());
    }
    LmSubjectArea* area = classing ? c->mainWidget()->getBoardTool()->subjectArea()
                                   : c->prepareMainWidget()->subjectArea();
    const QString config = subject.folder
        + (classing ? QStringLiteral("button_config.json") : QStringLiteral("button_config_prepare.json"));
    // Each named button's text and each section's title, by language.
    QHash<QString, QStringList> names; // icon -> Chinese, English
    QStringList chineseTitles, englishTitles;
    for (const QJsonValue& v : sections(config)) {
        const QJsonObject section = v.toObject();
        if (!section.value(QStringLiteral("name_level")).toString().isEmpty()) {
            // Both lists are filled in the same step and in the configuration's order, so the
            // panel must show its titles in that order too. Sections without a title are left out
            // of both.
            chineseTitles << section.value(QStringLiteral("name_level")).toString();
            englishTitles << section.value(QStringLiteral("name_level_EN")).toString();
        }
        for (const QJsonValue& b : section.value(QStringLiteral("button")).toArray()) {
            const QJsonObject button = b.toObject();
            // Only buttons flagged as named are recorded. The key is the normal icon because the
            // panel uses it as the button's object name, which lets the checks below match widgets
            // to configuration entries.
            if (button.value(QStringLiteral("name_exist")).toString() == QLatin1String("true"))
                names.insert(button.value(QStringLiteral("icon_normal")).toString(),
                             {button.value(QStringLiteral("name_CN")).toString(),
                              button.value(QStringLiteral("name_EN")).toString()});
        }
    }
    QVERIFY(!names.isEmpty());
    // Collects titles from tool-box pages and from category headers, so the same check serves the
    // classroom and the preparation panel. It reads the widgets anew at each call and so reflects
    // the current language.
    const auto shownTitles = [panel] {
        QStringList titles;
        if (const LmQtToolBox* box = panel->findChild<LmQtToolBox*>()) {
            for (int i = 0; i < box->count(); ++i)
                titles << box->itemText(i);
        }
        for (const CategoryHeader* header : panel->findChildren<CategoryHeader*>())
            titles << header->title();
        return titles;
    };
    // The argument is the index into the stored pair: 0 for Chinese, 1 for English. Buttons
    // without a recorded name are ignored. Returning the mismatches as text, empty when there are
    // none, lets a failed comparison list the wrong buttons.
    const auto wrongNames = [panel, &names](int language) {
        QStringList wrong;
        for (QToolButton* b : panelButtons(panel)) {
            const QString expected = names.value(b->objectName()).value(language);
            if (names.contains(b->objectName()) && b->text() != expected)
                wrong << b->text() + QStringLiteral(" instead of ") + expected;
        }
        return wrong.join(QLatin1Char('\n'));
    };
    QCOMPARE(area->tabText(0), chinese);
    QCOMPARE(wrongNames(0), QString());
    QCOMPARE(shownTitles(), chineseTitles);

    // A name in the grid of buttons of fixed size (the mathematics
    // instruments) is shown whole: every line of it fits its button.
    const auto cutNames = [panel, &names] {
        QStringList cut;
        for (QToolButton* b : panelButtons(panel)) {
            // Equal minimum and maximum sizes mark a button of fixed size, which cannot grow with
            // a longer name. Other buttons are skipped.
            if (!names.contains(b->objectName()) || b->minimumSize() != b->maximumSize())
                continue;
            // Keeps buttons whose parent is laid out as a grid or has a grid somewhere below it;
            // fixed-size buttons elsewhere are not measured.
            if (!qobject_cast<QGridLayout*>(b->parentWidget()->layout()) && !b->parentWidget()->findChild<QGridLayout*>())
                continue;
            for (const QString& line : b->text().split(QLatin1Char('\n'))) {
                // Names may hold line breaks, so each line is measured alone, with 4 pixels to
                // spare: a button 80 wide takes a line of up to 76.
                if (b->fontMetrics().horizontalAdvance(line) + 4 > b->width())
                    cut << line + QStringLiteral(" in ") + QString::number(b->width());
            }
        }
        return cut.join(QLatin1Char('\n'));
    };
    QCOMPARE(cutNames(), QString());

    // The panel is not rebuilt by the test: the same widgets are read again, so the switch itself
    // has to reach the tab, the buttons and the titles. The tab and names are polled to allow for
    // updates that arrive through the event loop.
    c->switchLanguage(QStringLiteral("CN"), QStringLiteral("EN"));
    QTRY_COMPARE(area->tabText(0), english);
    QTRY_COMPARE(wrongNames(1), QString());
    QCOMPARE(cutNames(), QString());
    QCOMPARE(shownTitles(), englishTitles);
    // What a click delivers names the item in the language shown.
    const QString icon = names.keys().first();
    QCOMPARE(panel->buttonAttribute(icon).name, names.value(icon).at(1));

    // The way back shows that the Chinese texts are applied again by a switch and were not just
    // left over from the construction of the panel.
    c->switchLanguage(QStringLiteral("EN"), QStringLiteral("CN"));
    QTRY_COMPARE(area->tabText(0), chinese);
    QTRY_COMPARE(wrongNames(0), QString());
    QCOMPARE(shownTitles(), chineseTitles);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TstSubjectPacks)
#include "tst_subjectpacks.moc"
