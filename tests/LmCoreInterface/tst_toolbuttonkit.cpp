// The kit's tool-button set-up: what lmAddToolButton builds from a spec, where
// it puts it, and what reaches the plug-in when a teacher clicks it.

#include "LmToolButtonKit.h"

#include "LmColorTipButton.h"
#include "LmNavigatorWidget.h"
#include "LmShapePropertyPopup.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Every text in capitals: a language the board's texts visibly change to.
class CapitalsTranslator : public QTranslator
{
public:
    // A QTranslator with nothing loaded counts as empty, and installTranslator returns false for
    // an empty one without announcing a language change. This override makes the installation
    // count.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        // Context and disambiguation are ignored, so any text that passes through translation
        // changes visibly: "Timer" becomes "TIMER". A text still in its first form was not asked
        // for again.
        return QString::fromUtf8(source).toUpper();
    }
};

// Finds an entry by its object name, because its text is what changes with the language. A hidden
// or missing entry gives an empty string, which then fails the comparison with the expected text.
QString actionText(const QMenu* menu, const QString& objectName)
{
    for (QAction* a : menu->actions())
        if (a->objectName() == objectName && a->isVisible())
            return a->text();
    return QString();
}

// What a row asks for. Windows::place turns each value into an LmToolPlace; Nowhere has no case
// there and gets a default-built one.
enum Place { Nowhere, PopupPanel, Toolbar, SplitBar, PrepareTools, PrepareToolbar, ToolsOfPrepare, ToolsOfClassroom,
             ToolsOfNoWindow, PanelOfNoWindow };
// Where a button was really found. There are fewer values than places because several places lead
// to one spot: PrepareTools and ToolsOfPrepare both end in InPrepareTools.
enum Where { InNoWindow, InPopupPanel, OnToolbar, InPrepareTools, OnPrepareToolbar };

// A classroom window and a preparation window, as the board hands them out.
struct Windows
{
    // Both windows are built afresh for each test that makes a Windows, so no button of one row is
    // seen by the next. The places refer to these members, so the struct has to outlive their use.
    LmMainWidget main;
    LmPrepareMainUI prepare;

    LmBoardTool* tool() const { return main.getBoardTool(); }

    LmToolPlace place(int kind)
    {
        switch (kind) {
        case PopupPanel:
            return LmToolPlace::popupPanel(tool());
        case Toolbar:
            return LmToolPlace::toolbar(tool());
        case SplitBar:
            // The second argument false makes a bar of its own: its tools stay outside the
            // toolbar's group of tools where checking one unchecks another.
            return LmToolPlace::toolbar(tool(), false);
        case PrepareTools:
            return LmToolPlace::prepareTools(&prepare, 0, 25);
        case PrepareToolbar:
            return LmToolPlace::prepareToolbar(&prepare, 24);
        case ToolsOfPrepare:
            // toolsPanel takes both windows, and the one that is not null decides: a preparation
            // window gives its tools pop-up, a classroom window its pop-up panel, and two nulls no
            // place at all.
            return LmToolPlace::toolsPanel(&prepare, 0, 25, nullptr);
        case ToolsOfClassroom:
            return LmToolPlace::toolsPanel(nullptr, 0, 25, &main);
        case ToolsOfNoWindow:
            return LmToolPlace::toolsPanel(nullptr, 0, 25, nullptr);
        case PanelOfNoWindow:
            return LmToolPlace::popupPanel(nullptr);
        default:
            return LmToolPlace();
        }
    }

    // Searches the windows themselves instead of trusting the place that was asked for, so a
    // button put in the wrong spot is reported as what it is.
    int where(QWidget* button) const
    {
        // The tool must list the button and the panel must contain it as a widget; one without the
        // other does not count as placed.
        if (tool()->popupWidgets().contains(button) && tool()->popupPanel()->isAncestorOf(button))
            return InPopupPanel;
        if (tool()->toolWidgets().contains(button))
            return OnToolbar;
        if (prepare.getToolsPopupWidget()->isAncestorOf(button))
            return InPrepareTools;
        if (prepare.toolbarButtons(false).contains(button))
            return OnPrepareToolbar;
        // A button without a parent was placed nowhere. One with a parent that none of the checks
        // above knows gives -1, which equals no value of Where and so fails the comparison.
        return button->parent() ? -1 : InNoWindow;
    }
};

// The plug-in's side of a click: how often its tool opened, and whether the
// window's pop-up was still open when it did.
struct ToolProbe : QObject
{
    int opened = 0;
    bool panelOpenAtOpen = false;
    // The pop-up to watch. A probe that watches none leaves it null, and panelOpenAtOpen then
    // stays false.
    QPointer<QWidget> panel;

    void open()
    {
        ++opened;
        // Noted while the tool is being opened. Once the click is over the pop-up is closed in
        // either order, so a later look could not tell which came first.
        panelOpenAtOpen = panel && panel->isVisible();
    }
};

} // namespace

// The tests place buttons in real classroom and preparation windows and then look at the result
// from outside: where the button sits, what it shows, what a click reaches and what a language
// switch changes. Windows supplies the places and finds the buttons again, and ToolProbe stands in
// for the plug-in's tool. Each test, or each row of a table, builds its own windows.
class tst_ToolButtonKit : public QObject
{
    Q_OBJECT

private slots:
    void buildsAndPlaces_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("iconOnly");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("textTip");
        // A QVariant instead of an int, so that a row can also say "no type given" with an invalid
        // value.
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<int>("where");
        QTest::addColumn<Qt::ToolButtonStyle>("style");

        const QVariant none;
        // The classroom toolbar shows its tools' text only when told to: it
        // makes its tools icon only.
        QTest::newRow("tool in the pop-up panel") << int(PopupPanel) << false << false << false << false << QVariant(20)
                                                  << int(InPopupPanel) << Qt::ToolButtonTextUnderIcon;
        QTest::newRow("checkable tool on the toolbar") << int(Toolbar) << true << true << false << false << QVariant(1)
                                                       << int(OnToolbar) << Qt::ToolButtonIconOnly;
        QTest::newRow("checked tool on a bar of its own") << int(SplitBar) << true << true << true << false
                                                          << QVariant(1) << int(OnToolbar) << Qt::ToolButtonIconOnly;
        QTest::newRow("tool with tip in the preparation tools")
            << int(PrepareTools) << false << false << false << true << QVariant(7) << int(InPrepareTools)
            << Qt::ToolButtonTextUnderIcon;
        // This row and the next name the same panel call with a different window, and differ only
        // in where the button must turn up.
        QTest::newRow("tools of a preparation scenario") << int(ToolsOfPrepare) << false << false << false << false
                                                         << QVariant(7) << int(InPrepareTools)
                                                         << Qt::ToolButtonTextUnderIcon;
        QTest::newRow("tools of a classroom scenario") << int(ToolsOfClassroom) << false << false << false << false
                                                       << QVariant(7) << int(InPopupPanel)
                                                       << Qt::ToolButtonTextUnderIcon;
        QTest::newRow("tools of no window") << int(ToolsOfNoWindow) << false << false << false << false << QVariant(7)
                                            << int(InNoWindow) << Qt::ToolButtonTextUnderIcon;
        // The place names a panel but there is no window for it. The button must still be built
        // with all its settings and simply stay without a parent.
        QTest::newRow("pop-up panel of no window") << int(PanelOfNoWindow) << true << false << false << false
                                                   << QVariant(7) << int(InNoWindow) << Qt::ToolButtonIconOnly;
        QTest::newRow("no place, no type") << int(Nowhere) << false << false << false << false << none
                                           << int(InNoWindow) << Qt::ToolButtonTextUnderIcon;
    }

    void buildsAndPlaces()
    {
        QFETCH(int, place);
        QFETCH(bool, iconOnly);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        QFETCH(bool, textTip);
        QFETCH(QVariant, type);
        QFETCH(int, where);
        QFETCH(Qt::ToolButtonStyle, style);

        Windows windows;
        const QString icon = QStringLiteral(":/kit/tool");
        // The spec has one constructor with a type and one without. The second is used for the
        // invalid variant, since toInt() would make it 0 and hide that no type was given.
        LmToolButtonSpec spec = type.isValid()
                                    ? LmToolButtonSpec(QStringLiteral("kitButton"), QStringLiteral("Kit"), icon, type.toInt())
                                    : LmToolButtonSpec(QStringLiteral("kitButton"), QStringLiteral("Kit"), icon);
        if (iconOnly)
            spec.iconOnly();
        if (checkable)
            spec.checkable(checked);
        if (textTip)
            spec.textAsToolTip();
        QPointer<LmToolAction> button = lmAddToolButton(windows.place(place), spec);
        QVERIFY(button);
        // A placed button belongs to its window. One without a parent belongs to nobody, so the
        // test takes it over here and deletes it at the end of the row; otherwise this pointer
        // stays null and nothing is deleted twice.
        std::unique_ptr<LmToolAction> unplaced(button->parent() ? nullptr : button.data());

        QCOMPARE(windows.where(button), where);
        QCOMPARE(button->objectName(), QStringLiteral("kitButton"));
        QCOMPARE(button->text(), QStringLiteral("Kit"));
        // The text becomes a tool tip only on request; without that the tip stays empty.
        QCOMPARE(button->toolTip(), textTip ? QStringLiteral("Kit") : QString());
        QCOMPARE(button->stypePre(), icon);
        // For the row without a type both sides are invalid variants, so the property must not
        // have been set at all, not even to 0.
        QCOMPARE(button->property("type"), type);
        QCOMPARE(button->isCheckable(), checkable);
        QCOMPARE(button->isChecked(), checked);
        QCOMPARE(button->toolButtonStyle(), style);
    }

    // The preparation toolbar's button: icon left of the tool text, fixed size.
    void buildsPreparationButton_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("named") << QStringLiteral("activitiesButton") << QStringLiteral("activitiesButton");
        // An empty name in the spec must not wipe out the object name the button gives itself.
        QTest::newRow("unnamed keeps its own name") << QString() << QStringLiteral("LmPrepareToolButton");
    }

    void buildsPreparationButton()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, expectedName);
        Windows windows;
        const LmPrepareToolButtonSpec spec{objectName, QStringLiteral("Activities"), QStringLiteral(":/kit/button.svg"),
                                           QSize(19, 17), QSize(128, 32)};
        LmPrepareToolButton* button = lmAddToolButton(windows.place(PrepareToolbar), spec);
        QCOMPARE(windows.where(button), int(OnPrepareToolbar));
        QCOMPARE(button->objectName(), expectedName);
        QCOMPARE(button->toolText(), QStringLiteral("Activities"));
        QCOMPARE(button->toolTip(), QStringLiteral("Activities"));
        QCOMPARE(button->iconSize(), QSize(19, 17));
        // Minimum and maximum are both the spec's size, which fixes the button at 128 by 32
        // whatever the layout would like.
        QCOMPARE(button->minimumSize(), QSize(128, 32));
        QCOMPARE(button->maximumSize(), QSize(128, 32));
    }

    // A text longer than the spec's width (an English name in a button sized
    // for Chinese) widens the button; it is never cut.
    void longTextWidensTheButton_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("fits") << QStringLiteral("题库") << 86;
        QTest::newRow("longer than the width") << QStringLiteral("Resource library") << 86;
        // The spec's width of 40 is far below what this text needs, so the button has to take its
        // width from the text.
        QTest::newRow("much longer") << QStringLiteral("Question bank and resource library") << 40;
    }

    void longTextWidensTheButton()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        Windows windows;
        const LmPrepareToolButtonSpec spec{QString(), text, QStringLiteral(":/kit/button.svg"), QSize(21, 21),
                                           QSize(width, 32)};
        LmPrepareToolButton* button = lmAddToolButton(windows.place(PrepareToolbar), spec);
        // Measured with the button's own font, so the check holds whichever font the machine has.
        // The button must be wider than the bare text, as it shows an icon too.
        const int textWidth = button->fontMetrics().horizontalAdvance(text);
        QVERIFY2(button->width() > textWidth, qPrintable(QString("%1 < %2").arg(button->width()).arg(textWidth)));
        // The larger of the two widths wins. With a spec of 86 and a hint of 60 the button stays
        // at 86; with a spec of 40 and a hint of 200 it would become 200. The height remains the
        // spec's 32.
        QCOMPARE(button->width(), qMax(width, button->sizeHint().width()));
        QCOMPARE(button->height(), 32);
    }

    // A click opens the tool once. lmAddToolButton lets the window close its
    // pop-up first; a button built with its click connected (lmToolButton
    // with a slot) and put in place afterwards hears the click before the
    // window does.
    void clickOpensTheTool_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("connectFirst");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<bool>("panelOpenAtOpen");

        QTest::newRow("pop-up panel") << int(PopupPanel) << false << false << false;
        // Slots connected directly run in the order they were connected. Here the tool is
        // connected before the window, so it still sees the pop-up open.
        QTest::newRow("pop-up panel, click heard first") << int(PopupPanel) << true << false << true;
        QTest::newRow("preparation tools") << int(PrepareTools) << false << false << false;
        QTest::newRow("preparation tools, click heard first") << int(PrepareTools) << true << false << true;
        // A queued call waits for the event loop, by which time the click has been handled to its
        // end and the pop-up is closed.
        QTest::newRow("pop-up panel, queued") << int(PopupPanel) << false << true << false;
    }

    void clickOpensTheTool()
    {
        QFETCH(int, place);
        QFETCH(bool, connectFirst);
        QFETCH(bool, queued);
        QFETCH(bool, panelOpenAtOpen);

        Windows windows;
        const bool classroom = place == PopupPanel;
        QWidget* window = classroom ? static_cast<QWidget*>(&windows.main) : &windows.prepare;
        window->resize(1280, 800);
        window->show();
        // The probe judges by isVisible(), which is true only for a widget whose window is shown,
        // so the window must be on the screen before anything is clicked.
        QVERIFY(QTest::qWaitForWindowExposed(window));

        ToolProbe probe;
        probe.panel = classroom ? windows.tool()->popupPanel() : windows.prepare.getToolsPopupWidget();
        const LmToolButtonSpec spec(QStringLiteral("kitButton"), QStringLiteral("Kit"), QStringLiteral(":/kit/tool"), 7);
        const Qt::ConnectionType type = queued ? Qt::QueuedConnection : Qt::AutoConnection;
        LmToolAction* button = nullptr;
        // The two ways to connect. In the first the button is built with its slot and only then
        // put in place; in the second lmAddToolButton does both and chooses the order itself.
        if (connectFirst) {
            button = lmToolButton(spec, &probe, &ToolProbe::open, type);
            QVERIFY(windows.place(place).put(button));
        } else {
            button = lmAddToolButton(windows.place(place), spec, &probe, &ToolProbe::open, type);
        }

        // The classroom's panel is opened by a call, the preparation window's by clicking its own
        // "prepareTools" button.
        if (classroom) {
            windows.tool()->showPopupPanel();
        } else {
            auto* toolsButton = windows.prepare.findChild<QPushButton*>(QStringLiteral("prepareTools"));
            QVERIFY(toolsButton);
            toolsButton->click();
        }
        QTRY_VERIFY(probe.panel->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        // Read directly after the click, before any event loop runs: a direct connection has
        // already opened the tool, a queued one has not. The next line then waits for the queued
        // call.
        QCOMPARE(probe.opened, queued ? 0 : 1);
        QTRY_COMPARE(probe.opened, 1);
        QCOMPARE(probe.panelOpenAtOpen, panelOpenAtOpen);
        // Whatever the order was, the pop-up must be closed in the end.
        QVERIFY(!probe.panel->isVisible());

        // Clicked again with the pop-up closed: once more, no more.
        button->click();
        QTRY_COMPARE(probe.opened, 2);
        // Gives a surplus queued call the chance to arrive. Without this turn of the event loop a
        // third opening could go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(probe.opened, 2);
    }

    // A checkable toolbar tool: a click checks it and reaches the tool; the
    // bar's tool group keeps one tool checked, a bar of its own does not join it.
    void checkableToolsJoinTheGroup()
    {
        Windows windows;
        ToolProbe pen, eraser, own;
        // The one name serves as object name, text and end of the icon path: "pen" gives
        // ":/kit/pen". All three buttons have type 1, so only toolGroup decides which of them
        // exclude each other.
        auto add = [&windows](bool toolGroup, const QString& name, bool checked, ToolProbe* probe) {
            LmToolButtonSpec spec(name, name, QStringLiteral(":/kit/") + name, 1);
            return lmAddToolButton(LmToolPlace::toolbar(windows.tool(), toolGroup), spec.iconOnly().checkable(checked),
                                   probe, &ToolProbe::open);
        };
        LmToolAction* penButton = add(true, QStringLiteral("pen"), false, &pen);
        LmToolAction* eraseButton = add(true, QStringLiteral("erase"), false, &eraser);
        LmToolAction* ownButton = add(false, QStringLiteral("own"), true, &own);
        penButton->click();
        QVERIFY(penButton->isChecked());
        QCOMPARE(pen.opened, 1);
        eraseButton->click();
        QVERIFY(eraseButton->isChecked());
        // The pen was not clicked again; it lost its check because both buttons are in the same
        // group.
        QVERIFY(!penButton->isChecked());
        QCOMPARE(eraser.opened, 1);
        // It was built checked and has outlived two clicks in the group, so it is not a member.
        // Its count of 0 shows that starting out checked does not open the tool.
        QVERIFY(ownButton->isChecked());
        QCOMPARE(own.opened, 0);
    }

    // A language switch reaches what was built before it: tool buttons whose
    // text comes from a translating function (a fixed text stays), texts a
    // plug-in keeps with lmOnLanguageChange, and the windows' own buttons,
    // menus and entries, and the kit's widgets' own texts. Removing the
    // language brings the first texts back.
    void languageSwitchRetranslates()
    {
        Windows windows;
        // The text is given as a function so that it can be asked for again after a switch. A
        // finished string, as in the "Fixed" button below, holds no way back to its source text.
        auto timer = [] { return QCoreApplication::translate("LmTimerImpl", "Timer"); };
        LmToolAction* followed =
            lmAddToolButton(windows.place(PopupPanel), LmToolButtonSpec(QStringLiteral("timer"), timer,
                                                                        QStringLiteral(":/kit/timer"), 12)
                                                           .textAsToolTip());
        LmToolAction* fixed = lmAddToolButton(windows.place(Toolbar),
                                              LmToolButtonSpec(QStringLiteral("fixed"), QStringLiteral("Fixed"),
                                                               QStringLiteral(":/kit/fixed")));
        LmPrepareToolButton* prepared = lmAddToolButton(
            windows.place(PrepareToolbar),
            LmPrepareToolButtonSpec(QStringLiteral("activities"),
                                    [] { return QCoreApplication::translate("LmActivitiesImpl", "Activities"); },
                                    QStringLiteral(":/kit/activities.svg"), QSize(19, 17), QSize(128, 32)));
        auto* entry = new QAction(windows.tool());
        // The action is created without a text, yet the next line finds "Share":
        // lmOnLanguageChange runs the function once at registration, so no separate first setText
        // is needed.
        lmOnLanguageChange(entry, [entry] { entry->setText(QCoreApplication::translate("LmKit", "Share")); });
        QCOMPARE(entry->text(), QStringLiteral("Share"));
        // Widgets of the kit that name themselves: a colour button's own tip
        // follows (one given by its user stays), as does the outline pop-up's
        // switch.
        LmColorTipButton colour, givenColour;
        // A tip set from outside replaces the button's own and must from then on survive a switch
        // of language, unlike that of the other colour button.
        givenColour.setTipText(QStringLiteral("Fill"));
        LmShapePropertyPopup outline;

        struct Texts
        {
            QString timer, timerTip, fixed, prepared, entry, menuButton, open, exit, fileMenu, insertMenu, undoTip;
            QString colourTip, givenColourTip, outlineSwitch;
        };
        // Reads every text from the live widgets on each call, so the three snapshots before,
        // during and after the translation are taken in the same way and can be compared field by
        // field.
        auto texts = [&] {
            Texts t;
            t.timer = followed->text();
            t.timerTip = followed->toolTip();
            t.fixed = fixed->text();
            t.prepared = prepared->toolText();
            t.entry = entry->text();
            t.menuButton = windows.tool()->findChild<LmToolAction*>(QStringLiteral("menuButton"))->text();
            t.open = actionText(windows.tool()->mainMenu(), QStringLiteral("menuOpen"));
            t.exit = windows.main.getNavigator()->findChild<LmToolAction*>(QStringLiteral("navExit"))->text();
            const QList<QMenu*> menus = windows.prepare.menus();
            // value(0) gives null for an empty list of menus. The title is then empty and fails
            // the comparison with "File".
            t.fileMenu = menus.value(0) ? menus.value(0)->title() : QString();
            t.insertMenu = windows.prepare.insertMenu()->title();
            t.undoTip = windows.prepare.findChild<QPushButton*>(QStringLiteral("prepareUndo"))->toolTip();
            t.colourTip = colour.tipText();
            t.givenColourTip = givenColour.tipText();
            t.outlineSwitch = outline.findChild<QCheckBox*>(QStringLiteral("isDraw"))->text();
            return t;
        };
        // The checks below pin the untranslated texts first. Without them an empty text would pass
        // later, as it is equal to its own capitals.
        const Texts before = texts();
        QCOMPARE(before.timer, QStringLiteral("Timer"));
        QCOMPARE(before.open, QStringLiteral("Open"));
        QCOMPARE(before.fileMenu, QStringLiteral("File"));
        QCOMPARE(before.colourTip, QStringLiteral("Colour"));
        QCOMPARE(before.outlineSwitch, QStringLiteral("Show outline"));

        CapitalsTranslator capitals;
        QVERIFY(QCoreApplication::installTranslator(&capitals));
        // Windows get the LanguageChange event as a posted one. It is delivered here and now, so
        // the next snapshot already shows the new texts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const Texts after = texts();
        QCOMPARE(after.timer, QStringLiteral("TIMER"));
        QCOMPARE(after.timerTip, QStringLiteral("TIMER"));
        QCOMPARE(after.fixed, QStringLiteral("Fixed"));
        QCOMPARE(after.prepared, QStringLiteral("ACTIVITIES"));
        QCOMPARE(after.entry, QStringLiteral("SHARE"));
        // The starting text of this button is not spelled out in the test, so the capitals are
        // made from the first snapshot.
        QCOMPARE(after.menuButton, before.menuButton.toUpper());
        QCOMPARE(after.open, QStringLiteral("OPEN"));
        QCOMPARE(after.exit, before.exit.toUpper());
        QCOMPARE(after.fileMenu, QStringLiteral("FILE"));
        QCOMPARE(after.insertMenu, before.insertMenu.toUpper());
        QCOMPARE(after.undoTip, before.undoTip.toUpper());
        // The window title is not part of the snapshot and is checked directly, in its translated
        // form.
        QCOMPARE(windows.main.windowTitle(), QStringLiteral("WHITEBOARD"));
        QCOMPARE(after.colourTip, QStringLiteral("COLOUR"));
        // The given tip keeps its capital and small letters, while the button's own tip one line
        // up has changed.
        QCOMPARE(after.givenColourTip, QStringLiteral("Fill"));
        QCOMPARE(after.outlineSwitch, QStringLiteral("SHOW OUTLINE"));

        QVERIFY(QCoreApplication::removeTranslator(&capitals));
        // Removing the translator is a language change too, and its posted events have to be
        // delivered before the texts are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const Texts again = texts();
        // Comparing with the first snapshot proves that the texts are made anew from their
        // sources; turning the shown text into another form could not bring the small letters
        // back.
        QCOMPARE(again.timer, before.timer);
        QCOMPARE(again.prepared, before.prepared);
        QCOMPARE(again.entry, before.entry);
        QCOMPARE(again.open, before.open);
        QCOMPARE(again.fileMenu, before.fileMenu);
        QCOMPARE(again.exit, before.exit);
        QCOMPARE(again.colourTip, before.colourTip);
        QCOMPARE(again.outlineSwitch, before.outlineSwitch);
    }
};

QTEST_MAIN(tst_ToolButtonKit)
#include "tst_toolbuttonkit.moc"
