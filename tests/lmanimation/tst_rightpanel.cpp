// The animation side panel: which page and tab the controllers' switch and
// sync signals bring to the front (the order page stays once chosen), the
// badges while the panel is shown, and the area pop-up menus keep to.

#include "ItemController.h"
#include "ItemEffectWidget.h"
#include "PanelCalls.h"
#include "RightPanel.h"
#include "SceneController.h"
#include "SceneEffectWidget.h"

#include "LmBus.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Stands in for the receiver of the panel's badge calls and keeps them as text in the order they
// arrive, such as "numbers 1" or "names 0". Tests compare the whole list, so an extra or swapped
// call fails too.
class BadgeRecorder : public PanelCalls
{
public:
    void setNumbersVisible(bool on) override { calls << QStringLiteral("numbers %1").arg(on); }
    void setNamesVisible(bool on) override { calls << QStringLiteral("names %1").arg(on); }
    QStringList calls;
};

// One record for each of the actions 0, 1 and 2. The type of the first is the one that varies, and
// the tests read it back as sectionType(0) to tell which signal arrived last.
QList<QVariantHash> itemRecords(int entranceType)
{
    return {{{"action", 0}, {"type", entranceType}, {"direction", 0}, {"duration", 700}, {"trigger", 0}},
            {{"action", 1}, {"type", 0}},
            {{"action", 2}, {"type", 0}}};
}

} // namespace

// The tab and badge tests share one panel, while the menu test builds its own inside a window. The
// recorder is installed before each test or table row and taken out afterwards, so calls made
// while the shared panel is first built are not recorded.
class TstRightPanel : public QObject
{
    Q_OBJECT

private:
    BadgeRecorder m_calls;
    // Has no parent widget, so cleanupTestCase() deletes it.
    RightPanel* m_panel = nullptr;

    // The page and element tabs take turns in one place. Both or neither being visible gives "?",
    // which matches no row. The panel itself must be shown, since isVisible() is false inside a
    // hidden parent.
    static QString leftTab(RightPanel& panel)
    {
        const bool page = panel.tabButton(RightPanel::PageEffect)->isVisible();
        const bool item = panel.tabButton(RightPanel::ItemEffect)->isVisible();
        return page && !item ? QStringLiteral("page") : item && !page ? QStringLiteral("item") : QStringLiteral("?");
    }
    // Gives the object name of the first checked tab, or an empty string when none is checked.
    static QString checkedTab(RightPanel& panel)
    {
        for (auto page : {RightPanel::PageEffect, RightPanel::ItemEffect, RightPanel::ItemList})
            if (panel.tabButton(page)->isChecked())
                return panel.tabButton(page)->objectName();
        return QString();
    }

private slots:
    void initTestCase()
    {
        // One panel for the table (building one is slow under the sanitizers).
        m_panel = new RightPanel(nullptr);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    }
    void cleanupTestCase() { delete m_panel; }
    void init()
    {
        // Runs before every table row as well, so each starts with an empty list.
        PanelCalls::setCurrent(&m_calls);
        m_calls.calls.clear();
    }
    void cleanup()
    {
        // Withdraws the recorder, and the invalid QVariant below removes the menu area, so neither
        // carries over into the next test.
        PanelCalls::setCurrent(nullptr);
        qApp->setProperty(LmBus::AppProperty::MenuValidRect, QVariant());
    }

    void followsTheControllers_data()
    {
        // Steps: "scene"/"item" switch signals, "syncScene"/"syncItem" sync
        // signals, "click:<button>" a tab button clicked.
        QTest::addColumn<QString>("steps");
        // The expected currentPage(): 0 for the page effects, 1 for the element effects, 2 for the
        // order list.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("checked");
        QTest::newRow("start") << "" << 0 << "page" << "pbPageEffect";
        QTest::newRow("items selected") << "item" << 1 << "item" << "pbItemEffect";
        QTest::newRow("items, then the page") << "item scene" << 0 << "page" << "pbPageEffect";
        QTest::newRow("syncs switch nothing") << "syncItem syncScene" << 0 << "page" << "pbPageEffect";
        QTest::newRow("sync after a switch") << "item syncScene" << 1 << "item" << "pbItemEffect";
        QTest::newRow("order stays in front of a selection")
            << "click:pbItemList item" << 2 << "item" << "pbItemList";
        // The order list stays in front, yet the tab beside it still changes from element to page.
        QTest::newRow("order stays in front of the page")
            << "click:pbItemList item scene" << 2 << "page" << "pbItemList";
        QTest::newRow("element tab after the order") << "click:pbItemList item click:pbItemEffect" << 1 << "item"
                                                     << "pbItemEffect";
        QTest::newRow("checked tab clicked again") << "click:pbPageEffect" << 0 << "page" << "pbPageEffect";
    }
    void followsTheControllers()
    {
        QFETCH(QString, steps);
        QFETCH(int, page);
        QFETCH(QString, left);
        QFETCH(QString, checked);
        RightPanel& panel = *m_panel;
        // Back to the start as a teacher gets there: the page shown, its tab clicked.
        emit SceneController::instance()->sgnlSwitchScenePage(QVariantHash());
        // The click is needed because a switch signal alone does not leave the order page, which
        // an earlier row may have chosen. The signal before it makes the page tab visible to
        // click.
        QTest::mouseClick(panel.tabButton(RightPanel::PageEffect), Qt::LeftButton);
        // Resets the first type to 0, so a value left by an earlier row cannot satisfy the checks
        // at the end.
        emit ItemController::instance()->sgnlSyncItemPage(itemRecords(0));
        QCOMPARE(panel.currentPage(), 0);
        const QVariantHash push{{"type", 2}, {"direction", 1}, {"duration", 800}};
        // An empty string gives no steps, which is the "start" row. For a click, mid(6) cuts off
        // "click:" and leaves the button's object name.
        for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
            if (step == QLatin1String("scene"))
                emit SceneController::instance()->sgnlSwitchScenePage(push);
            else if (step == QLatin1String("syncScene"))
                emit SceneController::instance()->sgnlSyncScenePage(push);
            else if (step == QLatin1String("item"))
                emit ItemController::instance()->sgnlSwitchItemPage(itemRecords(1));
            else if (step == QLatin1String("syncItem"))
                emit ItemController::instance()->sgnlSyncItemPage(itemRecords(4));
            else
                QTest::mouseClick(panel.findChild<QPushButton*>(step.mid(6)), Qt::LeftButton);
        }
        QCOMPARE(panel.currentPage(), page);
        QCOMPARE(leftTab(panel), left);
        QCOMPARE(checkedTab(panel), checked);
        // The records reach the pages whether or not they are in front.
        if (steps.contains(QLatin1String("cene")))
            QCOMPARE(panel.sceneEffectWidget()->type(), 2);
        // The search is case-sensitive: "syncItem" and "pbItemList" do not contain "item", so the
        // second branch is taken just for the switch signal. The types 4 and 1 tell the two
        // signals apart.
        if (steps.contains(QLatin1String("syncItem")))
            QCOMPARE(panel.itemEffectWidget()->sectionType(0), 4);
        else if (steps.contains(QLatin1String("item")))
            QCOMPARE(panel.itemEffectWidget()->sectionType(0), 1);
    }

    // Number badges while the panel is shown, name badges until the page or
    // element tab is chosen, none once it hides.
    void badgesWhileShown()
    {
        RightPanel& panel = *m_panel;
        // Hidden first, so that the following show() is a real change and triggers the calls.
        panel.hide();
        m_calls.calls.clear();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(m_calls.calls, QStringList({"numbers 1", "names 1"}));
        m_calls.calls.clear();
        QTest::mouseClick(panel.tabButton(RightPanel::ItemList), Qt::LeftButton);
        QTest::mouseClick(panel.tabButton(RightPanel::PageEffect), Qt::LeftButton);
        // Opening the order list turns the names on, and choosing the page tab turns them off; the
        // numbers are not touched.
        QCOMPARE(m_calls.calls, QStringList({"names 1", "names 0"}));
        m_calls.calls.clear();
        panel.hide();
        QCOMPARE(m_calls.calls, QStringList({"numbers 0", "names 0"}));
        QCOMPARE(panel.width(), 330);
        // grab() renders the widget itself, so it works although the panel is hidden by now.
        QVERIFY(panel.grab().save(LmTestPaths::testBuildDir("/rightpanel.png")));
    }

    // Pop-up menus keep to the panel's area on the screen, also after it grew.
    void menuAreaAfterAResize()
    {
        QWidget window;
        window.resize(900, 600);
        // The window owns this panel and deletes it at the end of the test.
        auto* panel = new RightPanel(&window);
        // Placed away from the window's corner, so an area given in window coordinates would not
        // match the expected one.
        panel->move(500, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Resized after it was shown, so an area stored just once at show time would be out of
        // date.
        panel->resize(330, 520);
        QCoreApplication::processEvents();
        // A QRect built from two points includes both corners, hence 329 and 519 for a size of 330
        // by 520.
        const QRect expected(panel->mapToGlobal(QPoint(0, 0)), panel->mapToGlobal(QPoint(329, 519)));
        QCOMPARE(qApp->property(LmBus::AppProperty::MenuValidRect).toRect(), expected);
        QCOMPARE(expected.size(), QSize(330, 520));
    }
};

QTEST_MAIN(TstRightPanel)
#include "tst_rightpanel.moc"
