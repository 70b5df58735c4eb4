// The side panel's small controls: where a pop-up menu opens inside the
// panel's area, the slider's mapping and its limits, the button group's
// re-click, and a drop-down that hands out values, not positions.

#include "PanelControls.h"

#include "LmBus.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The tests share one piece of state, the application property with the menu's valid area.
// Everything else is built on a host widget or on the stack within each test.
class TstPanelControls : public QObject
{
    Q_OBJECT

private slots:
    // An invalid QVariant removes the dynamic property. It runs after failed tests too, so an area
    // set by one test cannot move the menus of the next.
    void cleanup() { qApp->setProperty(LmBus::AppProperty::MenuValidRect, QVariant()); }

    // A menu of 120 x 100 against an anchor at (500, 300).
    void placement_data()
    {
        // The first four columns are arguments of Menu::placement and the last is the expected
        // corner. For "below", x is 500 + (180 - 120) / 2 = 530 and y is 300 + 30 = 330; the
        // bottom at 430 fits into 1080. With an area only 400 high it does not fit, and y becomes
        // 300 - 100 = 200.
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("valid");
        QTest::addColumn<QPoint>("topLeft");
        const QRect roomy(0, 0, 1920, 1080);
        // Centred on a 180 x 30 anchor, under it.
        QTest::newRow("below") << QPoint(500, 300) << 180 << 30 << roomy << QPoint(530, 330);
        // No room under the anchor: over it, its bottom edge on the anchor's top.
        QTest::newRow("above") << QPoint(500, 300) << 180 << 30 << QRect(0, 0, 1920, 400) << QPoint(530, 200);
        // No area set: an empty area holds nothing, so always over.
        QTest::newRow("no area") << QPoint(500, 300) << 180 << 30 << QRect() << QPoint(530, 200);
        // Width 0: the top-right corner at the point, or the bottom-right one.
        QTest::newRow("at point") << QPoint(500, 300) << 0 << 0 << roomy << QPoint(381, 300);
        // Corners are counted as pixels inside the menu: the right column is x 500, so the left
        // one is 500 - 120 + 1 = 381. Opening down would reach 400, beyond 350, so the bottom row
        // goes on y 300 and the top is 300 - 100 + 1 = 201.
        QTest::newRow("at point, up") << QPoint(500, 300) << 0 << 0 << QRect(0, 0, 1920, 350) << QPoint(381, 201);
    }
    void placement()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, valid);
        QFETCH(QPoint, topLeft);
        // placement is static and works on plain numbers, so these rows need no window and no
        // screen.
        QCOMPARE(Menu::placement(QSize(120, 100), pos, width, height, valid), topLeft);
    }

    // The real pop-up reads the application's area.
    void popupReadsTheArea()
    {
        QWidget host;
        host.setGeometry(100, 100, 300, 200);
        host.show();
        qApp->setProperty(LmBus::AppProperty::MenuValidRect, QRect(0, 0, 1920, 1080));
        // Made with new because a Menu deletes itself after closing; one on the stack would be
        // destroyed twice.
        auto* menu = new Menu(&host);
        menu->setFixedWidth(200);
        menu->addItem(QStringLiteral("one"), 1, true, true);
        menu->popup(QPoint(600, 400), 180, 30);
        QVERIFY(menu->isVisible());
        // The height depends on the entries and the style, so the expected place is computed from
        // the menu's real size. With the fixed width 200, x is 600 + (180 - 200) / 2 = 590.
        QCOMPARE(menu->pos(), Menu::placement(menu->size(), QPoint(600, 400), 180, 30, QRect(0, 0, 1920, 1080)));
        // Checked apart from placement: 400 + 30 is the anchor's lower edge, so the menu must have
        // opened under it.
        QVERIFY(menu->y() >= 430);
        menu->close();
    }

    void menuEntries()
    {
        QWidget host;
        auto* menu = new Menu(&host);
        QSignalSpy clicked(menu, &Menu::idClicked);
        QSignalSpy clickedS(menu, &Menu::idClickedS);
        QSignalSpy visible(menu, &Menu::visibleChange);
        // The QPointer turns null when the menu is destroyed, which makes the deletion visible
        // without touching a dangling pointer.
        QPointer<Menu> alive(menu);
        menu->setTitle(QStringLiteral("title"));
        // The last two arguments are checked and enabled. An entry carries either a number or a
        // text as its id, and the type of the id decides which of the two clicked signals is
        // emitted.
        menu->addItem(QStringLiteral("a"), 7, false, true);
        menu->addItem(QStringLiteral("b"), QStringLiteral("uuid-b"), true, false);
        QCOMPARE(menu->title(), QStringLiteral("title"));
        QCOMPARE(menu->entries().size(), 2);
        QVERIFY(menu->entries().at(1)->isChecked());
        QVERIFY(!menu->entries().at(1)->isEnabled());
        menu->popup(QPoint(300, 300), 0, 0);
        QCOMPARE(visible.count(), 1);
        menu->entries().at(0)->click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 7);
        QCOMPARE(clickedS.count(), 0);
        // Choosing an entry also closes the menu: the first visibleChange came from popup, the
        // second carries false.
        QCOMPARE(visible.count(), 2);
        QCOMPARE(visible.at(1).at(0).toBool(), false);
        QTRY_VERIFY(alive.isNull()); // closing deletes it
    }

    void slider_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("value");
        // The expected value is x / 200 times 14.9, the length of the range, then held between 0.1
        // and 15.0. So 100 gives 7.45, 0 gives 0 and is raised to 0.1, 200 gives 14.9, and 400
        // gives 29.8 and is cut to 15.0.
        QTest::newRow("middle") << 100 << 7.45;
        QTest::newRow("left end") << 0 << 0.1;
        QTest::newRow("beyond the left") << -50 << 0.1;
        QTest::newRow("right end") << 200 << 14.9;
        QTest::newRow("beyond the right") << 400 << 15.0;
    }
    void slider()
    {
        QFETCH(int, x);
        QFETCH(double, value);
        Slider slider;
        slider.resize(200, 20);
        slider.setRange(0.1, 15.0);
        // The start value differs from the expected value of every row, so each row has to emit
        // valueChanged.
        slider.setValue(0.5);
        QSignalSpy changed(&slider, &Slider::valueChanged);
        QSignalSpy released(&slider, &Slider::sliderReleased);
        // The press must hit the widget, whose last column is 199, so x is bounded here. The
        // unbounded x arrives with the move below.
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(qBound(0, x, 199), 10));
        QTest::mouseMove(&slider, QPoint(x, 10));
        // A move outside the widget still reaches it while dragging.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the move at once and straight to the slider, whatever the window
        // system thinks of the position.
        QApplication::sendEvent(&slider, &move);
        QVERIFY(qAbs(slider.value() - value) < 1e-9);
        QVERIFY(changed.count() >= 1);
        QVERIFY(qAbs(changed.last().at(0).toDouble() - value) < 1e-9);
        // Moving reports values only; sliderReleased waits for the button to go up, and comes
        // once.
        QCOMPARE(released.count(), 0);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(qBound(0, x, 199), 10));
        QCOMPARE(released.count(), 1);
    }

    void sliderHandle()
    {
        Slider slider;
        slider.resize(200, 20);
        slider.setRange(0.1, 15.0);
        slider.setValue(15.0);
        QCOMPARE(slider.handleX(), 193.0); // width - 7
        slider.setValue(0.1);
        // The lower end of the range puts the handle at 5 and the upper end at 193, so in a slider
        // 200 wide its position stays off both edges.
        QCOMPARE(slider.handleX(), 5.0);
        // setValue neither clamps nor signals.
        QSignalSpy changed(&slider, &Slider::valueChanged);
        slider.setValue(99);
        // The value is kept as given, although the range ends at 15, so a caller has to keep to
        // the range itself.
        QCOMPARE(slider.value(), 99.0);
        QCOMPARE(changed.count(), 0);
    }

    void buttonGroup()
    {
        QWidget host;
        ButtonGroup group;
        QList<QPushButton*> buttons;
        for (int id : {10, 20, 30}) {
            auto* button = new QPushButton(&host);
            // A plain QPushButton is not checkable, and isChecked() would stay false whatever the
            // group does.
            button->setCheckable(true);
            group.addButton(button, id);
            buttons << button;
        }
        QSignalSpy clicked(&group, &ButtonGroup::idClicked);
        group.setCheckedId(20);
        // Setting the id from code is silent; only a click by the user emits idClicked.
        QCOMPARE(clicked.count(), 0);
        QVERIFY(buttons.at(1)->isChecked());
        buttons.at(2)->click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 30);
        QVERIFY(!buttons.at(1)->isChecked());
        QVERIFY(buttons.at(2)->isChecked());
        // A re-click emits again and stays checked.
        buttons.at(2)->click();
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(1).at(0).toInt(), 30);
        QVERIFY(buttons.at(2)->isChecked());
        QCOMPARE(group.checkedId(), 30);
        group.setCheckedId(99); // unknown: nothing changes
        QCOMPARE(group.checkedId(), 30);
        group.clearChecked();
        // -1 stands for no checked button. Clearing also releases the button that a re-click could
        // not uncheck.
        QCOMPARE(group.checkedId(), -1);
        QVERIFY(!buttons.at(2)->isChecked());
    }

    void comboBoxHandsOutValues()
    {
        QWidget host;
        host.resize(400, 300);
        auto* combo = new ComboBox(&host);
        combo->setGeometry(20, 20, 180, 30);
        host.show();
        QSignalSpy sync(combo, &ComboBox::sync);
        QSignalSpy activated(combo, &ComboBox::activated);
        // The values 12 and 13 differ from the positions 0 and 1, so a mix-up of the two would
        // show.
        combo->addItem(QStringLiteral("twelve"), 12, false);
        combo->addItem(QStringLiteral("thirteen"), 13, false);
        QCOMPARE(combo->text(), QStringLiteral("twelve")); // nothing chosen: the first entry
        // The shown text alone is no choice: the value stays -1 until the menu opens.
        QCOMPARE(combo->currentValue(), -1);
        QTest::mouseClick(combo, Qt::LeftButton);
        // Opening the drop-down by a click emits sync once and leaves the combo box checked while
        // its menu is up.
        QCOMPARE(sync.count(), 1);
        QVERIFY(combo->isChecked());
        // The menu is found as a child of the combo box and exists only once it has been opened.
        auto* menu = combo->findChild<Menu*>();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        // The menu is 20 wider than its combo box, here 200 for a box of 180.
        QCOMPARE(menu->width(), combo->width() + 20);
        QVERIFY(menu->entries().at(0)->isChecked()); // the first became current
        menu->entries().at(1)->click();
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toInt(), 13); // the value, not the position 1
        QCOMPARE(combo->currentValue(), 13);
        QCOMPARE(combo->text(), QStringLiteral("thirteen"));
        // Closing the menu by a choice puts the box back to its closed look: unchecked, with the
        // arrow pointing down.
        QVERIFY(!combo->isChecked());
        QVERIFY(combo->arrow()->styleSheet().contains(QStringLiteral("spinbox_arraw_down.svg")));
        combo->clear();
        QCOMPARE(combo->currentValue(), -1);
        QCOMPARE(combo->text(), QStringLiteral("thirteen")); // the text stays
    }
};

QTEST_MAIN(TstPanelControls)
#include "tst_panelcontrols.moc"
