// The subject panel: both forms built from configuration, what a click
// delivers, hover and press icons, bad configurations, and pictures of the
// fixture panels for a reviewer (png/ under the build folder).

#include "LmBaseSubLib.h"
#include "LmPanelTestSupport.h"
#include "LmQtToolBox.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHoverEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

namespace {

// These are Qt resource paths, so the fixtures must be compiled into the test program. The icon
// folder also serves as the prefix of object names, see buttonNamed().
const QString kClassroom = QStringLiteral(":/fixture/classroom.json");
const QString kPrepare = QStringLiteral(":/fixture/prepare.json");
const QString kIcons = QStringLiteral(":/fixture/icons/");

// QIcon has no comparison, so icons are compared as pixels. One size and one format for both sides
// make the image comparison meaningful.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Goes through the same rendering as the icons taken from widgets, so equal files give equal
// images.
QImage fileImage(const QString& name)
{
    return iconImage(QIcon(kIcons + name));
}

// A button's object name is the full path of its normal icon. Returns null if the panel has no
// such button.
QToolButton* buttonNamed(const QWidget* panel, const QString& icon)
{
    return panel->findChild<QToolButton*>(kIcons + icon);
}

// The plain section's separator line: a bare child widget 516 x 1.
QWidget* separator(const QWidget* panel)
{
    // Looks at direct children of the exact class QWidget, which rules out subclasses such as
    // scroll areas that could lie beside the line.
    for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->metaObject() == &QWidget::staticMetaObject && w->size() == QSize(516, 1))
            return w;
    }
    return nullptr;
}

} // namespace

// Builds panels from fixture files or from JSON written for one test, then inspects the widgets
// inside. A panel is built in one of two ways: readButtonCfg() followed by initWidget() or
// initPrepareWidget(), or setModel() followed by the first show(). Model 1 is the classroom form
// and 0 the preparation form.
class TstPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void classroomForms_data();
    void classroomForms();
    void firstPageOpen();
    void tabIcons();
    void gridRows_data();
    void gridRows();
    void preparationCategories();
    void clickOffset_data();
    void clickOffset();
    void clickDelivers();
    void sharedIdentity();
    void hoverAndPressIcons();
    void builtOnce_data();
    void builtOnce();
    void badConfiguration_data();
    void badConfiguration();
    void styleSheet();
    void renderFixtures();

private:
    // Shared by the tests: write() stores a configuration and its result is the path given to the
    // panel. Rows of one test may reuse a file name, since they write before they build.
    LmPanelFiles m_files;
};

// Qt Test runs this before the other tests and skips them if it fails, so a missing fixture shows
// up once, here.
void TstPanel::initTestCase()
{
    QVERIFY(QFile::exists(kClassroom));
    QVERIFY(QDir().mkpath(LmTestPaths::testBuildDir("/png")));
}

void TstPanel::classroomForms_data()
{
    QTest::addColumn<QByteArray>("json");
    // Whether the panel must have its fixed size and the separator line; both come with a plain
    // section.
    QTest::addColumn<bool>("fixed");
    // Whether the plain buttons sit in a scroll area of their own, which is expected only when no
    // level section follows.
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("buttons");

    // The level flag is the text "true" or "false", not a JSON boolean.
    const QByteArray plain = R"({"level": "false", "button": [{"icon_normal": "a"}, {"icon_normal": "b"}]})";
    const QByteArray level = R"({"level": "true", "name_level": "L", "button": [{"icon_normal": "c"}]})";
    QTest::newRow("plain only") << "[" + plain + "]" << true << true << 0 << 2;
    // Two plain buttons plus one on each of the two pages make four.
    QTest::newRow("plain and level") << "[" + plain + "," + level + "," + level + "]" << true << false << 2 << 4;
    QTest::newRow("level only") << "[" + level + "]" << false << false << 1 << 1;
    QTest::newRow("nothing") << QByteArray("[]") << false << false << 0 << 0;
    // Button z must not appear: only the first plain section counts, so the number stays at two.
    QTest::newRow("second plain section ignored")
        << "[" + plain + R"(, {"level": "false", "button": [{"icon_normal": "z"}]}])" << true << true << 0 << 2;
}

void TstPanel::classroomForms()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, fixed);
    QFETCH(bool, scrolled);
    QFETCH(int, pages);
    QFETCH(int, buttons);

    LmBaseSubLib panel(m_files.write(QStringLiteral("forms.json"), json), nullptr);
    // The configuration has to be read before the widgets are built from it.
    panel.readButtonCfg();
    panel.initWidget();

    QCOMPARE(panelButtons(&panel).size(), buttons);
    if (fixed) {
        // Equal minimum and maximum sizes are how a fixed size shows from outside.
        QCOMPARE(panel.minimumSize(), QSize(516, 308));
        QCOMPARE(panel.maximumSize(), QSize(516, 308));
        QWidget* line = separator(&panel);
        QVERIFY(line);
        QVERIFY(line->styleSheet().contains(QLatin1String("#D7D7D7")));
        QCOMPARE(panel.layout()->itemAt(0)->widget(), line);
    } else {
        QCOMPARE(panel.minimumSize(), QSize(0, 0));
        QVERIFY(!separator(&panel));
    }
    // Direct children only, because the pages of the tool box have scroll areas of their own
    // further down.
    const QList<QScrollArea*> areas = panel.findChildren<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(areas.size(), scrolled ? 1 : 0);
    if (scrolled) {
        QCOMPARE(areas.first()->styleSheet(), QStringLiteral("QScrollArea{border: 0;}"));
        QVERIFY(areas.first()->widgetResizable());
        QVERIFY(areas.first()->widget()->isAncestorOf(panelButtons(&panel).first()));
    }
    const QList<LmQtToolBox*> boxes = panel.findChildren<LmQtToolBox*>();
    QCOMPARE(boxes.size(), pages > 0 ? 1 : 0);
    if (pages > 0)
        QCOMPARE(boxes.first()->count(), pages);
    // A panel without sections may have no layout at all; the expected margins are then compared
    // with themselves and the check passes.
    QCOMPARE(panel.layout() ? panel.layout()->contentsMargins() : QMargins(1, 0, 1, 5), QMargins(1, 0, 1, 5));
}

void TstPanel::firstPageOpen()
{
    LmBaseSubLib panel(kClassroom, nullptr);
    panel.readButtonCfg();
    panel.initWidget();
    auto* box = panel.findChild<LmQtToolBox*>();
    QVERIFY(box);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->itemText(1), QStringLiteral("Living things"));
    // The page's object name is the path of the closed-tab icon, even while its tab shows the open
    // one.
    QCOMPARE(box->currentWidget()->objectName(), kIcons + QStringLiteral("tab_down.svg"));
    QCOMPARE(iconImage(box->itemIcon(0)), fileImage(QStringLiteral("tab_up.svg")));
    QCOMPARE(iconImage(box->itemIcon(1)), fileImage(QStringLiteral("tab_down.svg")));
}

void TstPanel::tabIcons()
{
    LmBaseSubLib panel(kClassroom, nullptr);
    panel.readButtonCfg();
    panel.initWidget();
    auto* box = panel.findChild<LmQtToolBox*>();
    QVERIFY(box);
    const QImage up = fileImage(QStringLiteral("tab_up.svg"));
    const QImage down = fileImage(QStringLiteral("tab_down.svg"));
    // Guards the test itself: if the two icons rendered alike, the comparisons below would prove
    // nothing.
    QVERIFY(up != down);
    // Page 0 is open at the start, so each step really changes the page. All tabs are checked each
    // time, which also catches a tab that keeps its open icon after closing.
    for (int open : {2, 1, 0}) {
        box->setCurrentIndex(open);
        for (int i = 0; i < box->count(); ++i)
            QCOMPARE(iconImage(box->itemIcon(i)), i == open ? up : down);
    }
}

// Plain buttons of the preparation grid: rows of four, 74 high, or 96 with
// a two-line caption.
void TstPanel::gridRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("twoLines");

    // Two rows, the second not full, with one tall button in each: index 1 in row 0 and index 6 in
    // row 1.
    QTest::newRow("seven") << 7 << QList<int>{1, 6};
    // Exactly one full row; no empty second row may appear.
    QTest::newRow("four") << 4 << QList<int>{};
    // Button 12 stands alone in the fourth row, at row 3 and column 0.
    QTest::newRow("thirteen") << 13 << QList<int>{12};
}

void TstPanel::gridRows()
{
    QFETCH(int, count);
    QFETCH(QList<int>, twoLines);

    QJsonArray buttons;
    for (int i = 0; i < count; ++i) {
        const QString caption = twoLines.contains(i) ? QStringLiteral("two\nlines") : QStringLiteral("one");
        // Two-digit names, b00 to b12, let each button be found again. The width of 200 and height
        // of 10 are there to be overridden: the grid is expected to use its own 60 by 74 or 96.
        buttons.append(QJsonObject{{"icon_normal", QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0'))},
                                   {"name_CN", caption}, {"name_exist", "true"}, {"width", 200}, {"height", 10}});
    }
    const QJsonObject plain{{"level", "false"}, {"spacing_h", 25}, {"spacing_v", 15}, {"button", buttons}};
    LmBaseSubLib panel(m_files.write(QStringLiteral("grid.json"), QJsonDocument(QJsonArray{plain}).toJson()), nullptr);
    // Layout type and model must be set before show(), because the first show builds the panel.
    panel.setLayoutType(GridLayoutType);
    panel.setModel(0);
    panel.show();

    auto* grid = panel.findChild<QGridLayout*>();
    QVERIFY(grid);
    QCOMPARE(grid->count(), count);
    QCOMPARE(grid->horizontalSpacing(), 25);
    QCOMPARE(grid->verticalSpacing(), 15);
    QCOMPARE(grid->contentsMargins(), QMargins(19, 10, 20, 12));
    // Rounds up: 7 buttons give 10 / 4 = 2 rows, 4 give 7 / 4 = 1.
    QCOMPARE(grid->rowCount(), (count + 3) / 4);
    for (int i = 0; i < count; ++i) {
        QWidget* b = panel.findChild<QToolButton*>(QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0')));
        QVERIFY(b);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // The position is read from the grid itself, so it does not depend on pixels or on the
        // layout having run.
        grid->getItemPosition(grid->indexOf(b), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, i / 4);
        QCOMPARE(column, i % 4);
        QCOMPARE(b->size(), QSize(60, twoLines.contains(i) ? 96 : 74));
    }
}

void TstPanel::preparationCategories()
{
    LmBaseSubLib panel(kPrepare, nullptr);
    panel.loadStyleSheet(QStringLiteral(":/fixture/Qss_prepare.qss"));
    panel.setModel(0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    auto* box = panel.findChild<ButtonBox*>();
    QVERIFY(box);
    const QList<CategoryWidget*> categories = box->categories();
    QCOMPARE(categories.size(), 2);
    // The preparation form starts with its categories closed, each only as high as its header.
    for (const CategoryWidget* c : categories) {
        QVERIFY(!c->isExpanded());
        QCOMPARE(c->height(), 35);
    }
    QCOMPARE(categories.at(0)->header()->title(), QStringLiteral("Living things"));
    QVERIFY(categories.at(1)->container()->isAncestorOf(buttonNamed(&panel, QStringLiteral("spring.svg"))));
    QCOMPARE(panel.layout()->contentsMargins(), QMargins(11, 0, 10, 5));
    // The flow of plain buttons, not the grid.
    QVERIFY(!panel.findChild<QGridLayout*>());
    // Counts the buttons inside closed categories as well, since they exist but are hidden.
    QCOMPARE(panelButtons(&panel).size(), 10);
}

void TstPanel::clickOffset_data()
{
    QTest::addColumn<int>("height");
    // Exclusive upper limit for the random y: 1080 minus the picture's height, but at least 1. A
    // limit of 1 leaves only y = 0.
    QTest::addColumn<int>("below");

    // 1080 - 880 = 200, so y runs from 0 to 199.
    QTest::newRow("880 high") << 880 << 200;
    QTest::newRow("1079 high") << 1079 << 1;
    QTest::newRow("1080 high") << 1080 << 1;
    // The difference is negative here; y must still be 0 and not fall below it.
    QTest::newRow("1200 high") << 1200 << 1;
    // A height of 0 counts as 300, which gives 1080 - 300 = 780.
    QTest::newRow("default 300 high") << 0 << 780;
}

void TstPanel::clickOffset()
{
    QFETCH(int, height);
    QFETCH(int, below);

    const QJsonObject button{{"icon_normal", "b"}, {"img_height", height}};
    const QJsonObject plain{{"level", "false"}, {"button", QJsonArray{button}}};
    LmBaseSubLib panel(m_files.write(QStringLiteral("offset.json"), QJsonDocument(QJsonArray{plain}).toJson()), nullptr);
    panel.readButtonCfg();
    panel.initWidget();
    // value() gives null for an empty list where at() would assert, so the check below can fail
    // cleanly.
    QToolButton* b = panelButtons(&panel).value(0);
    QVERIFY(b);

    QSignalSpy clicks(&panel, &LmBaseSubLib::showSubjectPic);
    int lowest = INT_MAX;
    int highest = INT_MIN;
    // One click gives one random y, so many are needed for the extremes to say something about the
    // range.
    for (int i = 0; i < 400; ++i)
        b->click();
    QCOMPARE(clicks.size(), 400);
    for (const QList<QVariant>& args : clicks) {
        lowest = qMin(lowest, args.at(5).toInt());
        highest = qMax(highest, args.at(5).toInt());
    }
    QVERIFY2(lowest >= 0 && highest < below, qPrintable(QStringLiteral("y from %1 to %2").arg(lowest).arg(highest)));
    // With 200 or more possible values, 400 equal draws are practically impossible. The rows with
    // a limit of 1 are left out, as their y cannot vary.
    if (below > 100) // random, not stuck at one value
        QVERIFY(highest > lowest);
}

void TstPanel::clickDelivers()
{
    LmBaseSubLib panel(kClassroom, nullptr);
    panel.readButtonCfg();
    panel.initWidget();
    QSignalSpy clicks(&panel, &LmBaseSubLib::showSubjectPic);
    // click() works on an enabled button whether or not it is visible, so the panel is not shown
    // and no page has to be opened first.
    buttonNamed(&panel, QStringLiteral("beaker.svg"))->click();
    buttonNamed(&panel, QStringLiteral("spring.svg"))->click();
    // One signal per click, in click order; the arguments must be those of the button clicked.
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral(":/fixture/pics/beaker.png"));
    QCOMPARE(clicks.at(0).at(1).toInt(), 300);
    QCOMPARE(clicks.at(0).at(4).toInt(), 113023);
    QCOMPARE(clicks.at(1).at(0).toString(), QStringLiteral(":/fixture/pics/spring.png"));
    QCOMPARE(clicks.at(1).at(1).toInt(), 880);
    QCOMPARE(clicks.at(1).at(2).toInt(), 588);
    QCOMPARE(clicks.at(1).at(3).toInt(), 0x14A4);

    // Built from the configuration: size, caption and icon.
    QToolButton* beaker = buttonNamed(&panel, QStringLiteral("beaker.svg"));
    QCOMPARE(beaker->size(), QSize(66, 74));
    QCOMPARE(beaker->iconSize(), QSize(52, 52));
    QCOMPARE(beaker->text(), QStringLiteral("Beaker"));
    QCOMPARE(beaker->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(beaker->autoRaise());
    QToolButton* spring = buttonNamed(&panel, QStringLiteral("spring.svg"));
    // Spring has no caption, so the style changes from text under the icon to icon only.
    QCOMPARE(spring->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(spring->text().isEmpty());
    QCOMPARE(iconImage(spring->icon()), fileImage(QStringLiteral("spring.svg")));
}

void TstPanel::sharedIdentity()
{
    // Two entries with the same normal icon get the same object name, which is also the key to
    // their data.
    const QByteArray json = R"([{"level": "false", "button": [
        {"icon_normal": "same", "dest": "first", "name_CN": "1", "name_exist": "true"},
        {"icon_normal": "same", "dest": "second", "name_CN": "2", "name_exist": "true"}]}])";
    LmBaseSubLib panel(m_files.write(QStringLiteral("same.json"), json), nullptr);
    panel.readButtonCfg();
    panel.initWidget();
    const QList<QToolButton*> buttons = panel.findChildren<QToolButton*>(QStringLiteral("same"));
    QCOMPARE(buttons.size(), 2);
    QSignalSpy clicks(&panel, &LmBaseSubLib::showSubjectPic);
    for (QToolButton* b : buttons)
        b->click();
    // The later entry replaces the earlier one, so both buttons deliver "second".
    QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("second"));
    QCOMPARE(clicks.at(1).at(0).toString(), QStringLiteral("second"));
}

void TstPanel::hoverAndPressIcons()
{
    LmBaseSubLib panel(kClassroom, nullptr);
    panel.readButtonCfg();
    panel.initWidget();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QToolButton* note = buttonNamed(&panel, QStringLiteral("note.svg"));
    QToolButton* leaf = buttonNamed(&panel, QStringLiteral("leaf.svg"));
    QVERIFY(note && leaf);
    const QImage normal = fileImage(QStringLiteral("note.svg"));
    const QImage hover = fileImage(QStringLiteral("hover.svg"));
    const QImage pressed = fileImage(QStringLiteral("pressed.svg"));

    // Sent by hand, so the result does not depend on where the real mouse pointer is. The same
    // event object is used again further down.
    QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(-1, -1));
    QCoreApplication::sendEvent(note, &enter);
    QCOMPARE(iconImage(note->icon()), hover);
    QTest::mousePress(note, Qt::LeftButton);
    // The press icon takes over from the hover icon.
    QCOMPARE(iconImage(note->icon()), pressed);
    QTest::mouseRelease(note, Qt::LeftButton);
    // Release goes back to the normal icon, not to the hover icon, although no leave event has
    // come.
    QCOMPARE(iconImage(note->icon()), normal);
    QCoreApplication::sendEvent(note, &enter);
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(5, 5));
    QCoreApplication::sendEvent(note, &leave);
    QCOMPARE(iconImage(note->icon()), normal);

    // Without hover and press icons nothing changes.
    const QImage leafImage = fileImage(QStringLiteral("leaf.svg"));
    // The same sequence of hover, press, release and leave on a button that has only its normal
    // icon.
    QCoreApplication::sendEvent(leaf, &enter);
    QTest::mousePress(leaf, Qt::LeftButton);
    QCOMPARE(iconImage(leaf->icon()), leafImage);
    QTest::mouseRelease(leaf, Qt::LeftButton);
    QCoreApplication::sendEvent(leaf, &leave);
    QCOMPARE(iconImage(leaf->icon()), leafImage);

    // The filter lets every event through, and ignores what is no button.
    QVERIFY(!panel.eventFilter(&panel, &enter));
}

// A panel built by an explicit call, or by its first show, is built once.
void TstPanel::builtOnce_data()
{
    QTest::addColumn<int>("model");
    // Whether the test builds the panel itself before show(), or leaves it to the first show().
    QTest::addColumn<bool>("explicitly");

    QTest::newRow("classroom, explicit") << 1 << true;
    QTest::newRow("classroom, on show") << 1 << false;
    QTest::newRow("preparation, explicit") << 0 << true;
    QTest::newRow("preparation, on show") << 0 << false;
}

void TstPanel::builtOnce()
{
    QFETCH(int, model);
    QFETCH(bool, explicitly);

    LmBaseSubLib panel(model ? kClassroom : kPrepare, nullptr);
    panel.setModel(model);
    if (explicitly) {
        panel.readButtonCfg();
        // The builder has to match the model that was set.
        if (model)
            panel.initWidget();
        else
            panel.initPrepareWidget();
    }
    panel.show();
    const int buttons = panelButtons(&panel).size();
    QCOMPARE(buttons, model ? 9 : 10);
    // Counts every descendant object, layouts included, so a second build shows even if the number
    // of buttons stays the same.
    const int children = panel.findChildren<QObject*>().size();
    panel.hide();
    panel.show();
    // Once built, both builders must do nothing, including the one for the other form.
    panel.initWidget();
    panel.initPrepareWidget();
    QCOMPARE(panelButtons(&panel).size(), buttons);
    QCOMPARE(panel.findChildren<QObject*>().size(), children);
}

// A configuration that cannot be read gives a panel without buttons and a
// line in the debug log, in either form.
void TstPanel::badConfiguration_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("json");
    // The exact debug line expected; if it is empty, no particular text is required.
    QTest::addColumn<QString>("message");
    // True if not even the sections could be read, so that the panel stays a bare widget.
    QTest::addColumn<bool>("emptyWidget");

    const QString failed = QStringLiteral("ConfigManager::readButtonCfg() failed");
    // An empty name makes the test use a path where no file was written.
    QTest::newRow("missing") << QString() << QByteArray() << failed << true;
    QTest::newRow("empty") << QStringLiteral("empty.json") << QByteArray() << failed << true;
    // Cut off in the middle of the array. Some debug text is expected, but its wording is left
    // open.
    QTest::newRow("malformed") << QStringLiteral("bad.json") << QByteArray(R"([{"level": "false", "button": [)")
                               << QString() << true;
    // Valid JSON, but the top level must be an array, so the section inside is not used.
    QTest::newRow("top-level object") << QStringLiteral("object.json")
                                      << QByteArray(R"({"level": "false", "button": [{"icon_normal": "a"}]})") << QString()
                                      << true;
    // Sections without usable buttons: the sections are laid out, empty.
    QTest::newRow("buttons not an array") << QStringLiteral("buttons.json")
                                          << QByteArray(R"([{"level": "false", "button": {"icon_normal": "a"}},
                                                            {"level": "true", "button": "a"}])")
                                          << QString() << false;
    QTest::newRow("buttons not objects") << QStringLiteral("entries.json")
                                         << QByteArray(R"([{"level": "false", "button": [1, "a", null, []]},
                                                           {"level": "true", "button": [true]}])")
                                         << QString() << false;
}

void TstPanel::badConfiguration()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    QFETCH(bool, emptyWidget);

    const QString path = name.isEmpty() ? m_files.path(QStringLiteral("absent.json")) : m_files.write(name, json);
    for (int model : {1, 0}) {
        // Registered before the panel exists, and once per form, because each call covers a single
        // message.
        if (!message.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        else if (name == QLatin1String("bad.json"))
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(".+")));
        LmBaseSubLib panel(path, nullptr);
        panel.setModel(model);
        panel.show();
        QVERIFY(panelButtons(&panel).isEmpty());
        // Without sections the classroom panel is an empty widget: no fixed
        // size, no separator line.
        if (model != 0)
            QCOMPARE(separator(&panel) != nullptr, !emptyWidget);
        if (emptyWidget)
            QCOMPARE(panel.minimumSize(), QSize(0, 0));
        // A click on a panel without buttons must pass without effect.
        QTest::mouseClick(&panel, Qt::LeftButton);
    }
}

void TstPanel::styleSheet()
{
    LmBaseSubLib panel(kClassroom, nullptr);
    panel.loadStyleSheet(QStringLiteral(":/fixture/Qss.qss"));
    QVERIFY(panel.styleSheet().startsWith(QLatin1String("* { background-color: rgb(255, 255, 255); }")));
    QVERIFY(panel.styleSheet().contains(QLatin1String("LmQtToolBox::tab")));

    // A file that cannot be opened is logged, and the style sheet loaded before stays in force, as
    // the next check shows.
    QTest::ignoreMessage(QtDebugMsg, "Qss file open failed!");
    panel.loadStyleSheet(m_files.path(QStringLiteral("none.qss")));
    QVERIFY(panel.styleSheet().contains(QLatin1String("LmQtToolBox::tab")));

    // The length is given because the constructor would otherwise stop at the zero byte: 26
    // characters of style, the zero, "junk" and the closing terminator make 32. Only the part
    // before the first zero may be applied.
    panel.loadStyleSheet(m_files.write(QStringLiteral("nul.qss"), QByteArray("QToolButton { border: 0; }\0junk", 32)));
    QCOMPARE(panel.styleSheet(), QStringLiteral("QToolButton { border: 0; }"));
}

void TstPanel::renderFixtures()
{
    // A failed check inside the lambda returns from the lambda only. The test is still marked as
    // failed, but the remaining pictures are attempted.
    const auto save = [](QWidget* w, const QString& name) {
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before drawing.
        image.fill(Qt::transparent);
        w->render(&image);
        QVERIFY(image.save(LmTestPaths::testBuildDir("/png/") + name));
        // Something was drawn: the picture is not one colour.
        const QColor first = image.pixelColor(0, 0);
        bool varied = false;
        // Samples every third pixel in both directions and stops at the first one that differs.
        for (int y = 0; y < image.height() && !varied; y += 3) {
            for (int x = 0; x < image.width() && !varied; x += 3)
                varied = image.pixelColor(x, y) != first;
        }
        QVERIFY(varied);
    };

    LmBaseSubLib classroom(kClassroom, nullptr);
    classroom.loadStyleSheet(QStringLiteral(":/fixture/Qss.qss"));
    classroom.readButtonCfg();
    classroom.initWidget();
    classroom.show();
    // The picture is taken once the window is exposed, so that layout and style are in place.
    QVERIFY(QTest::qWaitForWindowExposed(&classroom));
    save(&classroom, QStringLiteral("subject_panel_classroom.png"));

    LmBaseSubLib prepare(kPrepare, nullptr);
    prepare.loadStyleSheet(QStringLiteral(":/fixture/Qss_prepare.qss"));
    prepare.setModel(0);
    // The preparation form gets its size from here, before the first show builds it.
    prepare.resize(332, 520);
    prepare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prepare));
    save(&prepare, QStringLiteral("subject_panel_prepare.png"));
    prepare.findChild<ButtonBox*>()->categories().at(1)->expand(true);
    // Lets the layout settle after opening the second category; otherwise the picture could show
    // it half arranged.
    QCoreApplication::processEvents();
    save(&prepare, QStringLiteral("subject_panel_prepare_open.png"));

    LmBaseSubLib grid(kPrepare, nullptr);
    grid.loadStyleSheet(QStringLiteral(":/fixture/Qss_prepare.qss"));
    // The same fixture as above, with the plain buttons in the grid instead of the flow.
    grid.setLayoutType(GridLayoutType);
    grid.setModel(0);
    grid.resize(332, 520);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    save(&grid, QStringLiteral("subject_panel_prepare_grid.png"));
}

QTEST_MAIN(TstPanel)
#include "tst_panel.moc"
