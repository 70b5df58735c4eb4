// The panel's containers: the tool box of the classroom panel and the
// collapsible categories of the preparation panel.

#include "ButtonBox.h"
#include "FlowLayout.h"
#include "LmQtToolBox.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// Drives an LmQtToolBox and a ButtonBox through their public calls and simulated clicks, and
// checks what they report afterwards. Qt Test runs the private slots; a slot whose name ends in
// _data fills the table for the slot it is named after. The tests build their own box, so they
// share no state and can run alone. The tool box tests watch currentChanged with a spy created
// after the setup. The ButtonBox tests fill categories by title, reach them through categories(),
// and mostly compare heights: 35 for a header plus the height of whatever is open.
class TstContainers : public QObject
{
    Q_OBJECT

private slots:
    void toolBoxInsert_data();
    void toolBoxInsert();
    void toolBoxOnlyPageDestroyed();
    void toolBoxCurrentPageDestroyed();
    void toolBoxSwitching();
    void toolBoxTabClick();
    void toolBoxForeignWidget();

    void collapseAll();
    void oneTitleOneCategory();
    void expandGrowsBox_data();
    void expandGrowsBox();
    void userClicks();
    void expandAllAndExclusive();
    void addButtonPlacesIt();
    void subButtons();
    void orientation();

private:
    // Returns a group box without a parent; the caller must hand it to a ButtonBox, whose category
    // container then becomes its parent.
    static QGroupBox* fixedGroup(int height);
};

// Pages already there, the current one, where the new page goes; what
// currentChanged reports and the current index afterwards.
void TstContainers::toolBoxInsert_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    // Passed to insertItem() unchanged, so -1 and 7 test the fallback to appending.
    QTest::addColumn<int>("at");
    // The argument of each currentChanged signal in order; an empty list means that no signal may
    // come.
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("currentAfter");

    // The box has no page yet, so -1 is the current index before, and the insertion itself has to
    // open page 0 and report it.
    QTest::newRow("first page becomes current") << 0 << -1 << 0 << QList<int>{0} << 0;
    // Page 1 is open and a page goes in front of it. The open page moves to index 2, and the
    // signal reports that new index although the same page stays open.
    QTest::newRow("before the current page") << 3 << 1 << 0 << QList<int>{2} << 2;
    // Inserting at the open page's own index pushes that page to the right: 1 becomes 2.
    QTest::newRow("at the current page") << 3 << 1 << 1 << QList<int>{2} << 2;
    // The new page lands behind the open one, whose index stays 0, so nothing is reported.
    QTest::newRow("after the current page") << 3 << 0 << 2 << QList<int>{} << 0;
    QTest::newRow("appended") << 3 << 2 << -1 << QList<int>{} << 2;
    // With three pages, 7 is out of range: the page gets index 3 and page 1 stays open.
    QTest::newRow("index past the end appends") << 3 << 1 << 7 << QList<int>{} << 1;
}

// Fills a box as the row says, inserts one page and compares the returned index, the signals, the
// current index and which scroll area is hidden.
void TstContainers::toolBoxInsert()
{
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(int, at);
    QFETCH(QList<int>, reported);
    QFETCH(int, currentAfter);

    LmQtToolBox box;
    QList<QWidget*> widgets;
    for (int i = 0; i < pages; ++i) {
        widgets.append(new QWidget);
        box.addItem(widgets.last(), QIcon(), QStringLiteral("page %1").arg(i));
    }
    box.setCurrentIndex(current);
    // Null in the row without pages; the check that the same page stays open is skipped there.
    QWidget* const open = box.currentWidget();

    // Created only now, because filling the box and choosing the page can emit the signal too.
    QSignalSpy changes(&box, &LmQtToolBox::currentChanged);
    auto* added = new QWidget;
    const int index = box.insertItem(at, added, QIcon(), QStringLiteral("new"));
    // An index of an existing page is kept; everything else, including an index equal to the
    // count, gives the old count. For 7 with three pages that is 3.
    QCOMPARE(index, at >= 0 && at < pages ? at : pages);
    QCOMPARE(box.count(), pages + 1);
    QCOMPARE(box.widget(index), added);
    QCOMPARE(box.itemText(index), QStringLiteral("new"));

    QList<int> got;
    for (const QList<QVariant>& args : changes)
        got.append(args.at(0).toInt());
    QCOMPARE(got, reported);
    QCOMPARE(box.currentIndex(), currentAfter);
    if (open)
        QCOMPARE(box.currentWidget(), open);
    // Only the open page's scroll area shows.
    for (int i = 0; i < box.count(); ++i) {
        // The page's parent is the scroll area's viewport, and the viewport's parent is the scroll
        // area. The check reads isHidden(), the area's own flag, because the box is never shown
        // and isVisible() would be false for every page.
        const QWidget* area = box.widget(i)->parentWidget()->parentWidget();
        QVERIFY(qobject_cast<const QScrollArea*>(area));
        QCOMPARE(area->isHidden(), i != currentAfter);
    }
}

// A page deleted from outside must take its item with it, and a box that loses its last page
// reports -1 once.
void TstContainers::toolBoxOnlyPageDestroyed()
{
    LmQtToolBox box;
    auto* page = new QWidget;
    box.addItem(page, QIcon(), QStringLiteral("only"));
    QSignalSpy changes(&box, &LmQtToolBox::currentChanged);
    // The page is deleted directly, not removed through the box, so the box has to notice the
    // destruction itself.
    delete page;
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().at(0).toInt(), -1);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentIndex(), -1);
    QVERIFY(!box.currentWidget());
    // No event loop has run since the delete, so a tab button merely scheduled for deletion would
    // still be found here.
    QVERIFY(box.findChildren<QAbstractButton*>().isEmpty());
}

void TstContainers::toolBoxCurrentPageDestroyed()
{
    LmQtToolBox box;
    QList<QWidget*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.append(new QWidget);
        box.addItem(pages.last(), QIcon(), QString::number(i));
    }
    box.setCurrentIndex(2);
    QSignalSpy changes(&box, &LmQtToolBox::currentChanged);
    // The open page was the last of three. The box falls back to page 0, not to the neighbour at
    // index 1, and reports this once.
    delete pages.at(2);
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().at(0).toInt(), 0);

    // A closed page going away leaves the open one open.
    changes.clear();
    // Page 1 lies behind the open page 0, so neither the open page nor its index changes.
    delete pages.at(1);
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.currentWidget(), pages.at(0));
    QVERIFY(changes.isEmpty());
}

void TstContainers::toolBoxSwitching()
{
    LmQtToolBox box;
    for (int i = 0; i < 3; ++i)
        box.addItem(new QWidget, QIcon(), QString::number(i));
    // The first addItem() has already opened page 0; the spy starts after that.
    QSignalSpy changes(&box, &LmQtToolBox::currentChanged);
    box.setCurrentIndex(0); // already open
    box.setCurrentIndex(3); // no such page
    box.setCurrentIndex(-1);
    QVERIFY(changes.isEmpty());
    box.setCurrentIndex(2);
    QCOMPARE(changes.size(), 1);
    // Read by name through the meta-object system, so both must be declared as properties. An
    // unknown name would give an invalid variant, which toInt() turns into 0.
    QCOMPARE(box.property("currentIndex").toInt(), 2);
    QCOMPARE(box.property("count").toInt(), 3);
}

void TstContainers::toolBoxTabClick()
{
    LmQtToolBox box;
    for (int i = 0; i < 3; ++i)
        box.addItem(new QWidget, QIcon(), QString::number(i));
    QList<QAbstractButton*> tabs;
    // The tab buttons are found by their object name, so renaming them breaks this test.
    for (QAbstractButton* tab : box.findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton")))
        tabs.append(tab);
    QCOMPARE(tabs.size(), 3);
    for (QAbstractButton* tab : tabs) {
        // Picked by caption, which keeps the test independent of the order in which the children
        // are found. Page 0 is open, so a click on "1" has to change the page.
        if (tab->text() == QLatin1String("1"))
            tab->click();
    }
    QCOMPARE(box.currentIndex(), 1);
}

void TstContainers::toolBoxForeignWidget()
{
    LmQtToolBox box;
    box.addItem(new QWidget, QIcon(), QStringLiteral("a"));
    QWidget stranger;
    // Must come before the call that logs. The text has to match exactly, and the test fails if
    // the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "QToolBox::setCurrentWidget: widget not contained in tool box");
    box.setCurrentWidget(&stranger);
    QCOMPARE(box.currentIndex(), 0);
    // A null widget is refused with -1 and adds no item.
    QCOMPARE(box.insertItem(0, nullptr, QIcon(), QStringLiteral("none")), -1);
    QCOMPARE(box.count(), 1);
}

// The height is fixed so that the tests can add up exact sums.
QGroupBox* TstContainers::fixedGroup(int height)
{
    auto* group = new QGroupBox;
    group->setFlat(true);
    group->setFixedHeight(height);
    return group;
}

void TstContainers::collapseAll()
{
    ButtonBox box;
    // Added as b, a, c; the titles are expected back as a, b, c, so categories are kept sorted by
    // title and not by insertion.
    box.addGroupBox(QStringLiteral("b"), fixedGroup(50));
    box.addGroupBox(QStringLiteral("a"), fixedGroup(80));
    box.addGroupBox(QStringLiteral("c"), fixedGroup(20));
    box.resize(300, 500);
    box.show();
    box.expandAll();
    // Three headers alone take 105 pixels; anything above that shows that contents are open.
    QVERIFY(box.widget()->height() > 3 * 35);
    box.collapseAll();
    const QList<CategoryWidget*> categories = box.categories();
    QCOMPARE(categories.size(), 3);
    QStringList titles;
    for (const CategoryWidget* c : categories) {
        titles.append(c->header()->title());
        QCOMPARE(c->height(), 35);
        QVERIFY(!c->isExpanded());
        QVERIFY(c->container()->isHidden());
        // The header's checked state is the reverse of the expanded state: checked means
        // collapsed.
        QVERIFY(c->header()->checked());
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Exactly 105, although the box is 500 high: no gaps between the categories and no stretching
    // to fill the view.
    QCOMPARE(box.widget()->height(), 3 * 35);
}

void TstContainers::oneTitleOneCategory()
{
    ButtonBox box;
    QGroupBox* first = fixedGroup(40);
    QGroupBox* second = fixedGroup(40);
    box.addGroupBox(QStringLiteral("Optics"), first);
    // The same title again must find the existing category instead of making a second one.
    box.addGroupBox(QStringLiteral("Optics"), second);
    box.addGroupBox(QStringLiteral("Mechanics"), fixedGroup(40));
    QCOMPARE(box.categories().size(), 2);
    // "Mechanics" sorts before "Optics", hence index 1.
    CategoryWidget* optics = box.categories().at(1);
    QCOMPARE(optics->header()->title(), QStringLiteral("Optics"));
    QCOMPARE(first->parentWidget(), optics->container());
    QCOMPARE(second->parentWidget(), optics->container());
    // Inside a category the group boxes keep the order in which they were added.
    QCOMPARE(optics->container()->containerLayout()->indexOf(first), 0);
    QCOMPARE(optics->container()->containerLayout()->indexOf(second), 1);
}

// Opening a category grows the box by exactly what the category holds:
// group boxes of fixed heights, or a flow of buttons whose height depends
// on the width.
void TstContainers::expandGrowsBox_data()
{
    QTest::addColumn<bool>("flow");
    QTest::addColumn<int>("growth");

    // 80 pixels: no spacing is added between the two group boxes.
    QTest::newRow("two fixed group boxes") << false << 50 + 30;
    // Five 60-pixel buttons, spacing 10, in the box's width: two rows.
    QTest::newRow("a flow of buttons") << true << 40 + 10 + 40;
}

void TstContainers::expandGrowsBox()
{
    QFETCH(bool, flow);
    QFETCH(int, growth);

    ButtonBox box;
    // The height of the flow depends on the width, so the width must not vary. Four buttons need 4
    // * 60 + 3 * 10 = 270 pixels, a fifth would need 340, so it wraps and the flow is 90 high.
    box.setFixedWidth(300);
    if (flow) {
        auto* group = new QGroupBox;
        group->setFlat(true);
        auto* layout = new FlowLayout(group, 0, 10, 10);
        for (int i = 0; i < 5; ++i) {
            auto* b = new QToolButton;
            b->setFixedSize(60, 40);
            layout->addWidget(b);
        }
        box.addGroupBox(QStringLiteral("x"), group);
    } else {
        box.addGroupBox(QStringLiteral("x"), fixedGroup(50));
        box.addGroupBox(QStringLiteral("x"), fixedGroup(30));
    }
    // A second category that stays closed, to show that only x adds to the height.
    box.addGroupBox(QStringLiteral("y"), fixedGroup(60));
    box.collapseAll();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.widget()->height(), 2 * 35);

    CategoryWidget* x = box.categories().first();
    x->expand(true);
    // Lets pending layout requests run, so that the heights are settled before they are compared.
    QCoreApplication::processEvents();
    QCOMPARE(x->height(), 35 + growth);
    QCOMPARE(box.widget()->height(), 2 * 35 + growth);
    x->expand(false);
    // No events are processed after closing: the box must shrink at once.
    QCOMPARE(box.widget()->height(), 2 * 35);
}

void TstContainers::userClicks()
{
    ButtonBox box;
    box.addGroupBox(QStringLiteral("x"), fixedGroup(50));
    box.collapseAll();
    box.show();
    CategoryWidget* c = box.categories().first();
    // The first click label in the header is the arrow, the last one the empty label beside it;
    // this relies on the order in which the header creates them.
    auto* arrow = qobject_cast<ClickLabel*>(c->header()->findChildren<ClickLabel*>().first());
    QVERIFY(arrow);
    QVERIFY(arrow->styleSheet().contains(QLatin1String("icon_down.svg")));

    QSignalSpy expanded(c, &CategoryWidget::expanded);
    // Only the left button may toggle a category.
    QTest::mouseClick(arrow, Qt::RightButton);
    QVERIFY(expanded.isEmpty());
    QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(expanded.size(), 1);
    QVERIFY(c->isExpanded());
    QVERIFY(!c->header()->checked());
    QVERIFY(arrow->styleSheet().contains(QLatin1String("icon_up.svg")));
    QCOMPARE(box.widget()->height(), 35 + 50);

    // The empty label beside the arrow and the title button do the same.
    ClickLabel* rest = c->header()->findChildren<ClickLabel*>().last();
    QVERIFY(rest != arrow);
    QTest::mouseClick(rest, Qt::LeftButton);
    QVERIFY(!c->isExpanded());
    QVERIFY(arrow->styleSheet().contains(QLatin1String("icon_down.svg")));
    QCOMPARE(box.widget()->height(), 35);
    // The third way to toggle. The label has just closed the category, so this click opens it
    // again.
    c->header()->findChild<QToolButton*>()->click();
    QVERIFY(c->isExpanded());
}

void TstContainers::expandAllAndExclusive()
{
    ButtonBox box;
    box.setExclusive(true);
    // The request is expected to leave the box non-exclusive, and below two categories stay open
    // side by side.
    QVERIFY(!box.isExclusive());
    box.addGroupBox(QStringLiteral("a"), fixedGroup(50));
    box.addGroupBox(QStringLiteral("b"), fixedGroup(30));
    box.collapseAll();
    box.categories().at(0)->expand(true);
    box.categories().at(1)->expand(true);
    QVERIFY(box.categories().at(0)->isExpanded());
    QCOMPARE(box.widget()->height(), 35 + 50 + 35 + 30);
    box.collapseAll();
    // Opening everything at once must end at the same 150 pixels as opening the two categories one
    // by one.
    box.expandAll();
    for (const CategoryWidget* c : box.categories()) {
        QVERIFY(c->isExpanded());
        QVERIFY(!c->container()->isHidden());
    }
    QCOMPARE(box.widget()->height(), 35 + 50 + 35 + 30);
}

void TstContainers::addButtonPlacesIt()
{
    ButtonBox box;
    auto* b = new QToolButton;
    b->setFixedSize(40, 40);
    box.addButton(QStringLiteral("loose"), b);
    QCOMPARE(box.categories().size(), 1);
    CategoryWidget* c = box.categories().first();
    // Checks for an ancestor, not the direct parent, so widgets may lie between the container and
    // the button.
    QVERIFY(c->container()->isAncestorOf(b));
    box.addButton(QStringLiteral("loose"), nullptr);
    // A null button adds nothing, yet its new title still creates a category; the null button
    // before it, under a known title, changed no count.
    box.addButton(QStringLiteral("empty"), nullptr);
    QCOMPARE(box.categories().size(), 2);
    // Uses the pointer taken earlier, since "empty" sorts ahead of "loose" and first() would now
    // give another category.
    c->expand(true);
    QVERIFY(c->height() >= 35 + 40);
}

void TstContainers::subButtons()
{
    ButtonBox box;
    QToolButton button;
    auto* first = new QToolButton;
    auto* second = new QToolButton;
    // With no button to attach to, the call must leave the sub button alone; it is used again
    // below.
    box.addSubButton(nullptr, first);
    box.addSubButton(&button, nullptr);
    QVERIFY(!button.menu());
    box.addSubButton(&button, first);
    QMenu* menu = button.menu();
    QVERIFY(menu);
    QCOMPARE(button.popupMode(), QToolButton::InstantPopup);
    box.addSubButton(&button, second);
    // The second sub button joins the existing menu; a new menu would drop the first one.
    QCOMPARE(button.menu(), menu);
    // The menu becomes the parent of the sub buttons and so deletes them with itself.
    QCOMPARE(first->parentWidget(), menu);
    QCOMPARE(second->parentWidget(), menu);
    QVERIFY(menu->sizeHint().width() > 32);
    // A tool button does not own the menu set on it, so this detaches the menu without deleting
    // it.
    button.setMenu(nullptr);
}

void TstContainers::orientation()
{
    ButtonBox box;
    box.addGroupBox(QStringLiteral("b"), fixedGroup(20));
    box.addGroupBox(QStringLiteral("a"), fixedGroup(20));
    QCOMPARE(box.orientation(), Qt::Vertical);
    box.setOrientation(Qt::Horizontal);
    QCOMPARE(box.orientation(), Qt::Horizontal);
    QCOMPARE(box.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A widget holds one layout at a time, so changing the orientation has to replace it; the cast
    // gives null if the vertical one is still there.
    auto* layout = qobject_cast<QHBoxLayout*>(box.widget()->layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 2);
    // The categories move to the new layout in their sorted order.
    QCOMPARE(layout->itemAt(0)->widget(), box.categories().at(0));
    QCOMPARE(box.categories().at(0)->header()->title(), QStringLiteral("a"));
    box.setOrientation(Qt::Vertical);
    QVERIFY(qobject_cast<QVBoxLayout*>(box.widget()->layout()));
    QCOMPARE(box.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// Generates main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TstContainers)
#include "tst_containers.moc"
