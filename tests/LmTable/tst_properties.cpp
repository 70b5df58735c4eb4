// The property ids of a table and the table page: what each (id, value,
// selection) does to the cells, what the ids read, and the page's buttons
// with their undo steps on the board view.

#include "LmTableTestKit.h"
#include "LmPanelFit.h"

#include "LmTableCells.h"
#include "LmTableGlobal.h"
#include "LmTableItem.h"
#include "LmTableItemWidget.h"
#include "LmTablePropertyUI.h"
#include "LmTableUndoCommands.h"
#include "LmTableView.h"

#include "LmSelectBtn.h"
#include "LmTextItemFontSetWgt.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QStandardItemModel>
#include <QUndoStack>
#include <QtTest>

using namespace LmTableTest;

// Exercises table formatting at two levels: writes, reads and schemes act on a bare grid with no
// board, while the other cases work on the board's shared view, mostly by sending a change through
// a property page and following it on the undo stack. initTestCase has to bring up the
// controller's UI first, because view(), page() and stack() all reach the board through it. A
// typical board case clears the stack, adds a table directly, makes one edit, expects exactly one
// entry, and then compares the table after undo and redo. Selections are given as QPoint(column,
// row), whereas setText, model indexes and dump put the row first.
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// A 2 x 2 table: "a" top left, "b" bottom right, the other two empty.
void fill(LmTableItemWidget* grid)
{
    grid->createTable(2, 2);
    setText(grid, 0, 0, QStringLiteral("a"));
    setText(grid, 1, 1, QStringLiteral("b"));
}

// The cells as "row,col:text:bold:pixels:colour:fill" for every cell with
// text or fill, and the shape.
QString dump(const LmTableItemWidget* grid)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            // The model returns null for a position that was never given an item, so such a cell
            // counts as empty.
            const QStandardItem* item = grid->model()->item(r, c);
            if (!item)
                continue;
            const QVariant fore = item->data(Qt::ForegroundRole);
            const QVariant back = item->data(Qt::BackgroundRole);
            if (item->text().isEmpty() && !back.isValid())
                continue;
            // An empty cell with a green fill gives "0,1::-:-1:-:#00ff00". The weight counts as
            // bold from 58 up. A pixel size of -1 means that the font has no size set in pixels,
            // and "-" stands for a colour role that holds no value.
            cells << QStringLiteral("%1,%2:%3:%4:%5:%6:%7")
                         .arg(r)
                         .arg(c)
                         .arg(item->text())
                         .arg(item->font().weight() >= 58 ? "B" : "-")
                         .arg(item->font().pixelSize())
                         .arg(fore.isValid() ? fore.value<QBrush>().color().name() : QStringLiteral("-"))
                         .arg(back.isValid() ? back.value<QBrush>().color().name() : QStringLiteral("-"));
        }
    }
    return QStringLiteral("%1x%2 ").arg(grid->rowCount()).arg(grid->columnCount()) + cells.join(QLatin1Char(' '));
}

} // namespace

class tst_Properties : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page() const { return view()->lmScene(); }
    QUndoStack* stack() const { return view()->undoStack(); }

    // Puts the table on the page without an undo step, so after a clear the stack counts only what
    // the test itself does. The caller takes the table off the page again, since all cases share
    // that page.
    LmTableItem* addTable(int rows, int cols)
    {
        auto* table = new LmTableItem;
        table->createTable(rows, cols);
        page()->addItem(table);
        return table;
    }

private slots:
    // The scenario is chosen before initUI. If the view or its page is missing, the failure here
    // keeps QtTest from running the cases, which use both pointers unchecked.
    void initTestCase()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioPrepare);
        c->initUI();
        QVERIFY(view());
        QVERIFY(page());
    }

    // The text page formats a table's cells; its undo puts back the cells
    // as they were (every cell, not one value for all), its redo the change.
    void textPageUndo_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        // The metatype declared at the top lets a QList<QPoint> travel through a QVariant from
        // this column to QFETCH.
        QTest::addColumn<QList<QPoint>>("selection");
        const QList<QPoint> none;
        QTest::newRow("bold, every cell") << 3 << QVariant(true) << none;
        // QPoint(1, 1) is "b", which is not bold yet. "a" at the top left is already bold when the
        // change comes, so it would show no difference.
        QTest::newRow("bold, one cell") << 3 << QVariant(true) << QList<QPoint>{QPoint(1, 1)};
        QTest::newRow("pixel size") << 17 << QVariant(30) << none;
        QTest::newRow("colour") << 1 << QVariant(QStringLiteral("#ff0000")) << none;
        QTest::newRow("italic") << 4 << QVariant(true) << none;
    }

    // Gives the cells different formats, applies one change through the text page and compares the
    // serialized cells before, after, undone and redone. One old value restored to the whole table
    // would fail, because "a" starts bold at 24 pixels and "b" starts blue.
    void textPageUndo()
    {
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(QList<QPoint>, selection);
        stack()->clear();
        LmTableItem* table = addTable(2, 2);
        LmTableItemWidget* grid = table->grid();
        fill(grid);
        // The cells differ before: one bold and large, one red.
        select(grid, {QPoint(0, 0)});
        // Writing to the grid itself records nothing, so these preparations do not count towards
        // the single undo step expected below.
        grid->setTableProperty(3, true);
        grid->setTableProperty(17, 24);
        select(grid, {QPoint(1, 1)});
        grid->setTableProperty(1, QColor(Qt::blue));
        select(grid, selection);
        // The cells as the page writes them.
        auto cells = [grid] { return grid->snapshot().cells; };
        const QString before = cells();
        LmTextItemFontSetWgt textPage;
        textPage.setPropertyItems({table});
        textPage.applyProperty(id, value, QStringLiteral("text page"));
        const QString after = cells();
        // Without a real change the undo comparison would pass trivially, so the edit must first
        // be seen to alter the cells.
        QVERIFY(after != before);
        QCOMPARE(stack()->count(), 1);
        stack()->undo();
        QCOMPARE(cells(), before);
        stack()->redo();
        QCOMPARE(cells(), after);
        page()->removeItem(table, true);
        stack()->clear();
    }

    // An empty selection means something different for each id: text formats reach every cell with
    // text, a fill reaches none, and an insertion goes to the table's edge. For -9999 and -9998,
    // value 1 inserts after and 0 before; for -9997, value 0 deletes the row and 1 the column.
    void writes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QList<QPoint>>("selection");
        QTest::addColumn<QString>("after");
        const QList<QPoint> none;
        const QList<QPoint> topLeft{QPoint(0, 0)};
        const QList<QPoint> empty{QPoint(1, 0)};
        QTest::newRow("bold, nothing selected: every cell with text")
            << 3 << QVariant(true) << none << "2x2 0,0:a:B:-1:-:- 1,1:b:B:-1:-:-";
        QTest::newRow("bold on the selected cell") << 3 << QVariant(true) << topLeft << "2x2 0,0:a:B:-1:-:- 1,1:b:-:-1:-:-";
        QTest::newRow("bold on an empty cell changes nothing")
            << 3 << QVariant(true) << empty << "2x2 0,0:a:-:-1:-:- 1,1:b:-:-1:-:-";
        QTest::newRow("text colour") << 1 << QVariant(QColor(Qt::red)) << topLeft
                                     << "2x2 0,0:a:-:-1:#ff0000:- 1,1:b:-:-1:-:-";
        QTest::newRow("pixel size") << 17 << QVariant(30) << none << "2x2 0,0:a:-:30:-:- 1,1:b:-:30:-:-";
        QTest::newRow("fill, nothing selected") << -9995 << QVariant(QColor(Qt::green)) << none
                                                << "2x2 0,0:a:-:-1:-:- 1,1:b:-:-1:-:-";
        // QPoint(1, 0) is column 1 of row 0, so the dump lists it as 0,1. Its text is empty, and
        // only the fill brings it into the dump.
        QTest::newRow("fill on the selected cells")
            << -9995 << QVariant(QColor(Qt::green)) << QList<QPoint>{QPoint(0, 0), QPoint(1, 0)}
            << "2x2 0,0:a:-:-1:-:#00ff00 0,1::-:-1:-:#00ff00 1,1:b:-:-1:-:-";
        QTest::newRow("row after, nothing selected: at the bottom")
            << -9999 << QVariant(1) << none << "3x2 0,0:a:-:-1:-:- 1,1:b:-:-1:-:-";
        QTest::newRow("row before, nothing selected: at the top")
            << -9999 << QVariant(0) << none << "3x2 1,0:a:-:-1:-:- 2,1:b:-:-1:-:-";
        // The new row goes in at index 1, directly below "a", so "b" moves from 1,1 to 2,1 while
        // "a" stays.
        QTest::newRow("row after the current cell")
            << -9999 << QVariant(1) << topLeft << "3x2 0,0:a:-:-1:-:- 2,1:b:-:-1:-:-";
        // The current cell is "b" in column 1. The new column takes index 1 and pushes "b" to 1,2.
        QTest::newRow("column before the current cell")
            << -9998 << QVariant(0) << QList<QPoint>{QPoint(1, 1)} << "2x3 0,0:a:-:-1:-:- 1,2:b:-:-1:-:-";
        // Row 0 goes together with "a", and "b" moves up from 1,1 to 0,1. Deleting column 0
        // instead, in the next row of data, moves it left to 1,0.
        QTest::newRow("delete the current row")
            << -9997 << QVariant(0) << topLeft << "1x2 0,1:b:-:-1:-:-";
        QTest::newRow("delete the current column")
            << -9997 << QVariant(1) << topLeft << "2x1 1,0:b:-:-1:-:-";
        QTest::newRow("an unknown id") << 42 << QVariant(1) << topLeft << "2x2 0,0:a:-:-1:-:- 1,1:b:-:-1:-:-";
    }

    // Uses a grid outside any page, so only the property call itself can have changed the cells.
    void writes()
    {
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(QList<QPoint>, selection);
        LmTableItemWidget grid;
        fill(&grid);
        if (!selection.isEmpty())
            select(&grid, selection);
        grid.setTableProperty(id, value);
        QTEST(dump(&grid), "after");
    }

    // Covers three states in turn: nothing selected, where these ids give an invalid QVariant; a
    // cell with text; and a selected cell without text.
    void reads()
    {
        LmTableItemWidget grid;
        fill(&grid);
        QCOMPARE(grid.getTableProperty(3), QVariant());
        QCOMPARE(grid.getTableProperty(-9995), QVariant());
        QFont font;
        // 57 lies just below the limit of 58, so the cell must read as not bold.
        font.setWeight(57);
        grid.model()->setData(grid.model()->index(0, 0), font, Qt::FontRole);
        select(&grid, {QPoint(0, 0)});
        QCOMPARE(grid.getTableProperty(3), QVariant(false));
        QCOMPARE(grid.getTableProperty(0).toString(), QFont().family());
        // The text colour is read as a string with alpha first, here opaque black, although a
        // write also accepts a QColor.
        QCOMPARE(grid.getTableProperty(1).toString(), QStringLiteral("#ff000000"));
        QCOMPARE(grid.getTableProperty(-9995).value<QColor>(), QColor(QStringLiteral("#FFFFFF")));
        QCOMPARE(grid.getTableProperty(-9994).value<QColor>(), QColor(QStringLiteral("#979797")));
        QCOMPARE(grid.getTableProperty(-9991).value<QModelIndexList>().size(), 1);
        select(&grid, {QPoint(1, 0)}); // no text: the cell ids read nothing, the fill does
        QCOMPARE(grid.getTableProperty(17), QVariant());
        QVERIFY(grid.getTableProperty(-9995).isValid());
        const QMap<int, QVariant> map = grid.getTablePropertys();
        // QMap returns its keys in ascending order, so the lists can be compared directly. The
        // cell selected now has no text, so id 17 reads as invalid, yet its key is still in the
        // map.
        QCOMPARE(map.keys(), (QList<int>{-10000, -9995, -9994, -9991, 0, 1, 3, 4, 5, 17, 23}));
    }

    void schemes()
    {
        LmTableItemWidget grid;
        fill(&grid);
        grid.setTableProperty(-10000, 2);
        QCOMPARE(grid.getTableProperty(-10000), QVariant(2));
        QVERIFY(grid.view()->alternatingRowColors());
        const QString sheet = grid.view()->styleSheet();
        QVERIFY(sheet.contains(QStringLiteral("#EBF5FF")));
        // Scheme 7 is stored as the table's number, but the view keeps the style sheet it had
        // under scheme 2.
        grid.setTableProperty(-10000, 7);
        QCOMPARE(grid.tableColor(), 7);
        QCOMPARE(grid.view()->styleSheet(), sheet);
        grid.setTableProperty(-10000, 0);
        QVERIFY(!grid.view()->alternatingRowColors());
    }

    // Selecting a table shows its scheme and colours; the scheme buttons
    // send their number as one macro.
    void panelShowsAndSends()
    {
        stack()->clear();
        LmTableItem* table = addTable(2, 2);
        table->grid()->setTableColor(3);
        LmTablePropertyUI panel;
        panel.setPropertyItems({table});
        const LmTablePropertyForm* f = panel.form();
        QVERIFY(f->styleButtons[3]->isChecked());
        // The panel is never shown in this case, so isVisible() would be false throughout;
        // isVisibleTo tells whether the row would appear if the panel did.
        QVERIFY(!f->secondStyleRow->isVisibleTo(&panel));
        QCOMPARE(f->styleButtons[3]->objectName(), QStringLiteral("greenTableBtn"));
        QCOMPARE(panel.swatchColor(f->cellColorBtn), QColor(Qt::white));
        f->hideBtn->click();
        QVERIFY(f->secondStyleRow->isVisibleTo(&panel));
        f->styleButtons[5]->click();
        QCOMPARE(table->grid()->tableColor(), 5);
        // One entry also shows that the earlier setTableColor(3) was not recorded, so the undo
        // goes back from 5 to 3 rather than to the scheme before it.
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->command(0)->text(), QStringLiteral("LmPropertyType_Table_BackgroundColor"));
        stack()->undo();
        QCOMPARE(table->grid()->tableColor(), 3);
        QVERIFY(f->styleButtons[3]->isChecked());
        QVERIFY(reviewShot(&panel, QStringLiteral("table-page")));
        page()->removeItem(table, true);
    }

    // Selecting a table opens its page in the preparation window's property
    // panel with every button whole, the two-button rows included.
    void panelFitsThePreparationWindow()
    {
        LmPrepareMainUI* window = c->prepareMainWidget();
        QVERIFY(window);
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // As the plug-in registers its page in preparation.
        view()->addPreparePropertyWidget(QStringLiteral("Table"), 1, new LmTablePropertyUI);
        LmTableItem* table = addTable(2, 2);
        table->setSelected(true);
        // The property panel may follow the selection only after events have run, so this check
        // and the later visibility and layout checks retry instead of looking once.
        QTRY_COMPARE(window->currentPropertyId(), 1);
        auto* panel = qobject_cast<LmTablePropertyUI*>(window->propertyWidget(1));
        QVERIFY(panel);
        auto* host = window->findChild<QWidget*>(QStringLiteral("preparePropertyPanel"));
        QVERIFY(host);
        QTRY_VERIFY(host->isVisible() && panel->isVisible());
        const LmTablePropertyForm* f = panel->form();
        // The form is built on the page's first show; its buttons show after.
        QTRY_VERIFY(f->cancelMergeBtn->isVisible() && f->adaptiveWidthBtn->isVisible());
        QTRY_COMPARE(LmPanelFit::buttonsOutside(host, panel), QStringList());
        // The buttons keep their size.
        QCOMPARE(f->cancelMergeBtn->size(), QSize(130, 32));
        QCOMPARE(f->adaptiveWidthBtn->size(), QSize(130, 32));
        // The board keeps room beside the panel.
        QVERIFY(window->boardView()->width() >= 360);
        // Takes the selection away and hides the window, so that the cases after this one do not
        // run with the table's page open.
        table->setSelected(false);
        page()->removeItem(table, true);
        window->hide();
    }

    // A deleted row comes back with its text, a merge and a fit are undone.
    void structuralUndo_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QPoint>>("selection");
        QTest::addColumn<QString>("macro");
        // QPoint(0, 1) is column 0 of row 1, the cell with the long text, so both this deletion
        // and the column deletion below take that text away and the undo has to bring it back.
        QTest::newRow("delete row") << "deleteRowBtn" << QList<QPoint>{QPoint(0, 1)}
                                    << "LmPropertyType_Table_DelRowCol";
        QTest::newRow("delete column") << "deleteColBtn" << QList<QPoint>{QPoint(0, 1)}
                                       << "LmPropertyType_Table_DelRowCol";
        QTest::newRow("insert row above") << "insertBeforeRowBtn" << QList<QPoint>{QPoint(1, 1)}
                                          << "LmPropertyType_Table_InsertRow";
        // The two cells are diagonal to each other and the lower right one is selected first.
        QTest::newRow("merge") << "mergeCellBtn" << QList<QPoint>{QPoint(1, 1), QPoint(0, 0)}
                               << "LmPropertyType_Table_MergeOrSplit";
        QTest::newRow("fit columns") << "adaptiveWidthBtn" << QList<QPoint>{}
                                     << "LmPropertyType_Table_ColumnsToContents";
    }

    void structuralUndo()
    {
        QFETCH(QString, button);
        QFETCH(QList<QPoint>, selection);
        stack()->clear();
        LmTableItem* table = addTable(3, 2);
        // The long text also gives the column fit something to change; with columns that already
        // fitted, the check that the snapshot differs would fail.
        setText(table->grid(), 1, 0, QStringLiteral("Photosynthesis needs light and water"));
        setText(table->grid(), 2, 1, QStringLiteral("last"));
        // The numbers are row, column, row span and column span, so the two cells of row 2 are
        // joined, and "last" lies in the covered one. Edits to the rows and columns around it must
        // still give this merge back on undo, which columnSpan(2, 0) checks on the view itself.
        table->grid()->setSpanInfo(QStringLiteral("2,0,1,2"));
        const LmTableSnapshot before = table->grid()->snapshot();
        const QSize size = table->size().toSize();
        if (!selection.isEmpty())
            select(table->grid(), selection);
        LmTablePropertyUI panel;
        panel.setPropertyItems({table});
        // The panel is not shown here, and its form is otherwise built on the first show. Calling
        // form() makes the buttons exist before findChild looks for one; a null result would crash
        // on click().
        panel.form();
        panel.findChild<QPushButton*>(button)->click();
        QCOMPARE(stack()->count(), 1);
        QTEST(stack()->command(0)->text(), "macro");
        const LmTableSnapshot after = table->grid()->snapshot();
        QVERIFY(!(after == before));
        stack()->undo();
        QCOMPARE(table->grid()->snapshot(), before);
        // The snapshot and the item's outer size are checked separately, since a structural change
        // can also resize the item on the page. Sizes are rounded to whole pixels for this.
        QCOMPARE(table->size().toSize(), size);
        QCOMPARE(table->grid()->view()->columnSpan(2, 0), 2);
        stack()->redo();
        QCOMPARE(table->grid()->snapshot(), after);
        page()->removeItem(table, true);
    }

    // Undoing a fill gives every cell its own colour back.
    void fillUndo()
    {
        stack()->clear();
        LmTableItem* table = addTable(2, 2);
        QStandardItemModel* m = table->grid()->model();
        // Three different starting states are needed: red at row 0, column 0, blue at row 0,
        // column 1, and no fill at row 1, column 0. The undo must tell them apart and leave the
        // last one with an invalid value, not with white.
        m->setData(m->index(0, 0), QBrush(Qt::red), Qt::BackgroundRole);
        m->setData(m->index(0, 1), QBrush(Qt::blue), Qt::BackgroundRole);
        select(table->grid(), {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)});
        LmTablePropertyUI panel;
        panel.setPropertyItems({table});
        panel.form()->cellColorBtn->slotColorSel(QStringLiteral("#00ff00"));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->command(0)->text(), QStringLiteral("LmPropertyType_Table_CellColor"));
        // The points are turned round for the model: QPoint(1, 0) is checked at index(0, 1).
        for (const QPoint& p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)})
            QCOMPARE(m->index(p.y(), p.x()).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::green));
        // The selection changes before the undo: the recorded cells count.
        select(table->grid(), {QPoint(1, 1)});
        stack()->undo();
        QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(m->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::blue));
        QVERIFY(!m->index(1, 0).data(Qt::BackgroundRole).isValid());
        // The swatch shows what the current cell had.
        QCOMPARE(panel.swatchColor(panel.form()->cellColorBtn), QColor(Qt::white));
        stack()->redo();
        QCOMPARE(m->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::green));
        // The cell selected since then stays unfilled, so the redo too works on the recorded cells
        // and not on the current selection.
        QVERIFY(!m->index(1, 1).data(Qt::BackgroundRole).isValid());
        // The swatch turns green although the selected cell has no fill: after undo and redo it
        // shows the value that the step put in place.
        QCOMPARE(panel.swatchColor(panel.form()->cellColorBtn), QColor(Qt::green));
        page()->removeItem(table, true);
    }

    // The line colour belongs to the whole grid, so no cell is selected. The undo has to return to
    // #979797, the colour of a table whose lines were never changed.
    void lineColourUndo()
    {
        stack()->clear();
        LmTableItem* table = addTable(1, 1);
        LmTablePropertyUI panel;
        panel.setPropertyItems({table});
        panel.form()->borderColorBtn->slotColorSel(QStringLiteral("#123456"));
        QCOMPARE(table->grid()->lineColor(), QColor(QStringLiteral("#123456")));
        stack()->undo();
        QCOMPARE(table->grid()->lineColor(), QColor(QStringLiteral("#979797")));
        page()->removeItem(table, true);
    }

    // Two tables selected: one macro, one undo takes back both.
    void twoTablesOneMacro()
    {
        stack()->clear();
        LmTableItem* first = addTable(2, 2);
        LmTableItem* second = addTable(3, 1);
        LmTablePropertyUI panel;
        panel.setPropertyItems({first, second});
        // Nothing is selected in either table, so each gets its row at the bottom: 2 becomes 3 and
        // 3 becomes 4.
        panel.form()->insertAfterRowBtn->click();
        QCOMPARE(first->grid()->rowCount(), 3);
        QCOMPARE(second->grid()->rowCount(), 4);
        QCOMPARE(stack()->count(), 1);
        // The single macro holds one child command per table.
        QCOMPARE(stack()->command(0)->childCount(), 2);
        stack()->undo();
        QCOMPARE(first->grid()->rowCount(), 2);
        QCOMPARE(second->grid()->rowCount(), 3);
        // The item shrinks back with its grid: 2 * 80 + 48 = 208 for two rows.
        QCOMPARE(first->size().height(), 2 * 80 + 48.0);
        page()->removeItem(first, true);
        page()->removeItem(second, true);
    }

    // With no items, a button click must not leave even an empty macro behind, as that would be an
    // undo step that does nothing.
    void noItemsNoMacro()
    {
        stack()->clear();
        LmTablePropertyUI panel;
        panel.setPropertyItems({});
        panel.form()->mergeCellBtn->click();
        QCOMPARE(stack()->count(), 0);
    }
};

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Properties)
#include "tst_properties.moc"
