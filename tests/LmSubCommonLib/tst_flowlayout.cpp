// Where the flow layout puts its buttons, and how high it says it is.

#include "FlowLayout.h"

#include <QCommonStyle>
#include <QToolButton>
#include <QtTest>

// Checks the positions and sizes that FlowLayout computes, without showing a window: the tests
// call setGeometry() and heightForWidth() themselves, so no event loop is involved. The geometry
// table covers wrapping, margins and the empty layout with explicit spacing. A separate test
// leaves the spacing out and supplies a style that decides it. The buttons have fixed sizes where
// positions matter, so the results do not depend on the platform's style.
class TstFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void styleDecidesSpacing();
    void itemAccess();
    void sizeHintIsLargestItem();
};

// Item widths (all 30 high), spacing, margin and the row width; the x and y
// of each item and the height for that width.
void TstFlowLayout::geometry_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QPoint>>("places");
    QTest::addColumn<int>("height");

    // The second ends at 130. A third would end at 200, past 150, so it starts a row at 30 + 10 =
    // 40, and the height is 40 + 30 = 70.
    QTest::newRow("three 60s in 150") << QList<int>{60, 60, 60} << 10 << 0 << 150
                                      << QList<QPoint>{{0, 0}, {70, 0}, {0, 40}} << 70;
    QTest::newRow("room for three") << QList<int>{60, 60, 60} << 10 << 0 << 210
                                         << QList<QPoint>{{0, 0}, {70, 0}, {140, 0}} << 30;
    // The third ends on the row's right edge: it does not pass it.
    QTest::newRow("exactly fills the row") << QList<int>{60, 60, 60} << 10 << 0 << 200
                                           << QList<QPoint>{{0, 0}, {70, 0}, {140, 0}} << 30;
    // One pixel less than the exact fit, which is enough to wrap the third.
    QTest::newRow("too short for three") << QList<int>{60, 60, 60} << 10 << 0 << 199
                                     << QList<QPoint>{{0, 0}, {70, 0}, {0, 40}} << 70;
    // At x = 50 the wide item would end at 250, so it moves to its own row and sticks out there.
    // The next one cannot follow it and wraps again: rows at 0, 40 and 80, height 110.
    QTest::newRow("wider than the row stays alone") << QList<int>{40, 200, 40} << 10 << 0 << 150
                                                    << QList<QPoint>{{0, 0}, {0, 40}, {0, 80}} << 110;
    // An item that starts a row is not wrapped even if it is too wide; otherwise the first row
    // would be empty.
    QTest::newRow("first item wider than the row") << QList<int>{200, 40} << 10 << 0 << 150
                                                   << QList<QPoint>{{0, 0}, {0, 40}} << 70;
    // The second starts at 5 + 60 + 10 = 75 and ends at 135, inside the right limit of 145. The
    // height is 5 + 30 + 5.
    QTest::newRow("margins") << QList<int>{60, 60} << 10 << 5 << 150 << QList<QPoint>{{5, 5}, {75, 5}} << 40;
    // The right limit is 140 - 10 = 130. The second would end at 140 and wraps to y = 10 + 30 + 10
    // = 50; without margins both would fit.
    QTest::newRow("margins wrap earlier") << QList<int>{60, 60} << 10 << 10 << 140
                                          << QList<QPoint>{{10, 10}, {10, 50}} << 90;
    // Without items only the two margins remain: 4 + 4.
    QTest::newRow("empty") << QList<int>{} << 10 << 4 << 150 << QList<QPoint>{} << 8;
}

void TstFlowLayout::geometry()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, spacing);
    QFETCH(int, margin);
    QFETCH(int, width);
    QFETCH(QList<QPoint>, places);
    QFETCH(int, height);

    QWidget host;
    auto* flow = new FlowLayout(&host, margin, spacing, spacing);
    QList<QToolButton*> buttons;
    for (int w : widths) {
        auto* b = new QToolButton(&host);
        b->setFixedSize(w, 30);
        flow->addWidget(b);
        buttons.append(b);
    }
    // Asked before any geometry is set, so the height must not depend on an earlier layout pass.
    QCOMPARE(flow->heightForWidth(width), height);
    flow->setGeometry(QRect(0, 0, width, height));
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->pos(), places.at(i));
        // Items keep their size; the layout moves them but does not stretch them to fill a row.
        QCOMPARE(buttons.at(i)->size(), QSize(widths.at(i), 30));
    }
}

// A style that leaves the layout spacing to the widgets: the gap between
// buttons is then the style's spacing between two push buttons.
class NoLayoutSpacingStyle : public QCommonStyle
{
public:
    int pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const override
    {
        // In Qt, -1 for these metrics means that there is no uniform spacing and that
        // layoutSpacing() has to be asked.
        if (pm == PM_LayoutHorizontalSpacing || pm == PM_LayoutVerticalSpacing)
            return -1;
        return QCommonStyle::pixelMetric(pm, opt, w);
    }
    int layoutSpacing(QSizePolicy::ControlType, QSizePolicy::ControlType, Qt::Orientation o, const QStyleOption*,
                      const QWidget*) const override
    {
        // Two different values, so that a mix-up of the directions shows in the positions.
        return o == Qt::Horizontal ? 7 : 3;
    }
};

void TstFlowLayout::styleDecidesSpacing()
{
    // Declared before the host and so destroyed after it; setStyle() does not take ownership.
    NoLayoutSpacingStyle style;
    QWidget host;
    host.setStyle(&style);
    auto* flow = new FlowLayout(&host, 0);
    QCOMPARE(flow->horizontalSpacing(), -1);
    QList<QToolButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(&host);
        // A style set on a widget is not passed on to its children, so each button needs it too.
        b->setStyle(&style);
        b->setFixedSize(50, 20);
        flow->addWidget(b);
        buttons.append(b);
    }
    // The second button starts at 50 + 7 = 57 and ends at 107, within 110. The third would start
    // at 114, so it wraps to y = 20 + 3 = 23.
    flow->setGeometry(QRect(0, 0, 110, 100));
    QCOMPARE(buttons.at(1)->pos(), QPoint(57, 0));
    QCOMPARE(buttons.at(2)->pos(), QPoint(0, 23));
}

void TstFlowLayout::itemAccess()
{
    QWidget host;
    auto* flow = new FlowLayout(&host);
    auto* b = new QToolButton(&host);
    flow->addWidget(b);
    QCOMPARE(flow->count(), 1);
    QVERIFY(!flow->itemAt(-1));
    QVERIFY(!flow->itemAt(1));
    QVERIFY(!flow->takeAt(1));
    // takeAt() hands the layout item to the caller, who deletes it below. The button itself
    // belongs to the host and survives that.
    QLayoutItem* item = flow->takeAt(0);
    QVERIFY(item);
    QCOMPARE(item->widget(), b);
    QCOMPARE(flow->count(), 0);
    delete item;
}

void TstFlowLayout::sizeHintIsLargestItem()
{
    QWidget host;
    auto* flow = new FlowLayout(&host, 3, 10, 10);
    for (const QSize& s : {QSize(40, 70), QSize(90, 20)}) {
        auto* b = new QToolButton(&host);
        b->setFixedSize(s);
        flow->addWidget(b);
    }
    // The largest width and the largest height come from different items: 90 + 2 * 3 and 70 + 2 *
    // 3.
    QCOMPARE(flow->sizeHint(), QSize(96, 76));
    QVERIFY(flow->hasHeightForWidth());
    QCOMPARE(flow->expandingDirections(), Qt::Orientations());
}

QTEST_MAIN(TstFlowLayout)
#include "tst_flowlayout.moc"
