// The size picker: the block under the pointer, its label (in Chinese once
// the catalogue is installed), the size a release asks for, and the reset.

#include "LmTableTestKit.h"

#include "LmTableSettingWidget.h"

#include "LmMainController.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace LmTableTest;

namespace {

// The point is given in the coordinates of area and goes through global ones into the picker's
// own. The event is handed straight to the picker and handled before sendEvent returns, so callers
// can check the result at once.
void send(QWidget* picker, QEvent::Type type, const QPoint& inArea, QWidget* area)
{
    const QPoint global = area->mapToGlobal(inArea);
    // A release names the left button as its cause but no longer lists it as held; a move still
    // does.
    QMouseEvent event(type, picker->mapFromGlobal(global), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &event);
}

// Rows and columns count from 1. The centre is relative to the cell's parent widget, and a pair
// that no cell carries gives a null point.
QPoint cellCentre(LmTableSettingWidget& picker, int row, int col)
{
    for (QLabel* cell : picker.cells()) {
        if (cell->property("row").toInt() == row && cell->property("col").toInt() == col)
            return cell->geometry().center();
    }
    return QPoint();
}

// A cell counts as marked when its style sheet holds the highlight colour, so this text has to
// follow a change of that colour.
int marked(LmTableSettingWidget& picker)
{
    int n = 0;
    for (QLabel* cell : picker.cells())
        n += cell->styleSheet().contains(QStringLiteral("#DE6F6F")) ? 1 : 0;
    return n;
}

} // namespace

class tst_Picker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The labels compared below are Chinese, so the catalogue has to be in before the first
        // test; if this check fails, Qt Test skips the test functions.
        QVERIFY(LmMainController::getInstance()->installTranslator(QStringLiteral(":/trans/LmTable_CN")));
    }

    void cells()
    {
        LmTableSettingWidget picker;
        QCOMPARE(picker.cells().size(), 100);
        // The cells run row by row, ten to a row: index 13 is 1 * 10 + 3, hence row 2, column 4.
        QCOMPARE(picker.cells().at(13)->property("row").toInt(), 2);
        QCOMPARE(picker.cells().at(13)->property("col").toInt(), 4);
        QCOMPARE(picker.sizeLabel()->text(), QStringLiteral("0 × 0 表格"));
    }

    void hover_data()
    {
        QTest::addColumn<QPoint>("cell");    // (column, row) 1-based, or 0 for outside
        QTest::addColumn<QPoint>("offset");  // from that cell's centre
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("row 3, column 5") << QPoint(5, 3) << QPoint(0, 0) << 3 << 5;
        // Past the right or bottom edge the size stays at the last column or row; past the top or
        // left edge the whole choice drops to 0 × 0.
        QTest::newRow("right of the grid in row 2") << QPoint(10, 2) << QPoint(60, 0) << 2 << 10;
        QTest::newRow("below and right of the grid") << QPoint(10, 10) << QPoint(50, 50) << 10 << 10;
        QTest::newRow("above the first cell") << QPoint(1, 1) << QPoint(0, -40) << 0 << 0;
        QTest::newRow("left of the first cell") << QPoint(1, 1) << QPoint(-30, 0) << 0 << 0;
    }

    void hover()
    {
        QFETCH(QPoint, cell);
        QFETCH(QPoint, offset);
        QFETCH(int, rows);
        QFETCH(int, cols);
        LmTableSettingWidget picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy asked(&picker, &LmTableSettingWidget::SigCreateTable);
        // The data holds the column in x and the row in y, so they swap here: QPoint(5, 3) asks
        // for row 3, column 5.
        const QPoint at = cellCentre(picker, cell.y(), cell.x()) + offset;
        send(&picker, QEvent::MouseMove, at, picker.cellArea());
        QCOMPARE(picker.hoveredRows(), rows);
        QCOMPARE(picker.hoveredCols(), cols);
        // The marked block reaches from the first cell to the hovered one, 15 cells for 3 × 5.
        QCOMPARE(marked(picker), rows * cols);
        QCOMPARE(picker.sizeLabel()->text(), QStringLiteral("%1 × %2 表格").arg(rows).arg(cols));
        if (rows == 3 && cols == 5)
            QVERIFY(reviewShot(&picker, QStringLiteral("picker-3x5")));
        send(&picker, QEvent::MouseButtonRelease, at, picker.cellArea());
        if (rows == 0) {
            // With nothing chosen, a release asks for no table and leaves the picker open.
            QCOMPARE(asked.count(), 0);
            QVERIFY(picker.isVisible());
            return;
        }
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).toInt(), rows);
        QCOMPARE(asked.first().at(1).toInt(), cols);
        QVERIFY(!picker.isVisible());
        // Shown again: nothing chosen.
        picker.show();
        QCOMPARE(picker.sizeLabel()->text(), QStringLiteral("0 × 0 表格"));
        QCOMPARE(marked(picker), 0);
        QCOMPARE(picker.hoveredRows(), 0);
    }
};

QTEST_MAIN(tst_Picker)
#include "tst_picker.moc"
