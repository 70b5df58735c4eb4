// What a table writes and reads: the cell string, the "LmTableItem"
// element with its counts, and the span records of merged cells.

#include "LmTableTestKit.h"

#include "LmTableCells.h"
#include "LmTableGlobal.h"
#include "LmTableItem.h"
#include "LmTableItemWidget.h"
#include "LmTableView.h"

#include "LmPageCoreXml.h"
#include "LmQtConvert.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QtTest>

using namespace LmTableTest;

// merge_data puts lists of cells in a test column and merge fetches them again, so the list type
// has to travel through QVariant.
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// Cells whose font was not given a family are written with the default one, which differs between
// machines. The expected strings ask for it at run time instead of naming a font.
QString family()
{
    return QFont().family();
}

// Expected string for cell 0,0 with text: ten fields separated by commas, with row, column, fill,
// text and family first, then pixel size, text colour and bold. The text must be passed in its
// escaped form.
QString record(const QString& text, const QString& bold = QStringLiteral("false"), const QString& fill = QStringLiteral("invalid"))
{
    // The four values go in with one arg() call on purpose, because it never looks for place
    // markers inside inserted text. With chained calls the "%2" in "a%2Cb%3Bc" would be taken for
    // a marker and replaced by the family.
    return QStringLiteral("0,0,%1,%2,%3,-1,#ff000000,%4,false,false").arg(fill, text, family(), bold);
}

// The element of a table as its page writes it.
QDomElement written(LmTableItem& table, QDomDocument& doc)
{
    QDomElement e = doc.createElement(QStringLiteral("LmTableItem"));
    doc.appendChild(e);
    // The document belongs to the caller, so the returned element stays part of a living tree and
    // can be read, or imported into another table, afterwards.
    table.exportItemXml(&doc, &e, QString());
    return e;
}

QString child(const QDomElement& e, const QString& name)
{
    return LmQtConvert::readDomString(e, name);
}

} // namespace

// QtTest runs the private slots. Where a slot has a partner ending in _data, that one fills rows
// first and the test then runs once per row. Tests build their own tables or grids, so none
// depends on what an earlier one left behind. The checks look at both sides of the state: the
// strings a table writes, and the spans and texts the view and model really hold.
class tst_Cells : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("readText");
        QTest::addColumn<int>("readWeight");
        QTest::newRow("trimmed") << QStringLiteral("  sun  ") << 50 << QColor() << record(QStringLiteral("sun"))
                                 << QStringLiteral("sun") << 50;
        // Only a bold flag is stored, not the weight. Qt calls a font bold above 57, so 57 is
        // written as "false" and comes back as the normal 50, while 58 in the next row is written
        // as "true" and comes back as 75.
        QTest::newRow("weight 57") << QStringLiteral("x") << 57 << QColor() << record(QStringLiteral("x"))
                                   << QStringLiteral("x") << 50;
        QTest::newRow("weight 58") << QStringLiteral("x") << 58 << QColor()
                                   << record(QStringLiteral("x"), QStringLiteral("true")) << QStringLiteral("x") << 75;
        // The percent sign starts an escape, so it must be escaped itself: "%1" is written as
        // "%251". Otherwise a text that happens to look like an escape would change on reading.
        QTest::newRow("percent and digit") << QStringLiteral("%1 of %2") << 50 << QColor()
                                           << record(QStringLiteral("%251 of %252")) << QStringLiteral("%1 of %2") << 50;
        // A comma ends a field and a semicolon ends a record. Written raw, this text would break
        // its record in two, so they become %2C and %3B.
        QTest::newRow("separators") << QStringLiteral("a,b;c") << 50 << QColor()
                                    << record(QStringLiteral("a%2Cb%3Bc")) << QStringLiteral("a,b;c") << 50;
        // A cell with only a fill still gets a record, with its seven text fields left empty.
        // Black is the hard case: a brush that was never set also reports black as its colour, so
        // the colour alone cannot tell a black cell from an unfilled one.
        QTest::newRow("black fill, no text")
            << QString() << 50 << QColor(Qt::black) << QStringLiteral("0,0,#ff000000,,,,,,,") << QString() << 50;
        // Trimming leaves no text and there is no fill, so no record is written and the whole cell
        // string is empty.
        QTest::newRow("white space only") << QStringLiteral("   ") << 50 << QColor() << QString() << QString() << 50;
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(int, weight);
        QFETCH(QColor, fill);
        QFETCH(QString, written);
        LmTableItem table;
        table.createTable(1, 1);
        auto* item = new QStandardItem;
        // The font is set only together with a text, so the rows without text test a cell that has
        // nothing but its fill.
        if (!text.isEmpty()) {
            item->setText(text);
            QFont font;
            font.setWeight(weight);
            item->setFont(font);
        }
        if (fill.isValid())
            item->setBackground(fill);
        // The model takes ownership of the item, so the test must not delete it.
        table.grid()->model()->setItem(0, 0, item);
        QCOMPARE(table.cellsToString(), written);

        LmTableItem back;
        back.createTable(1, 1);
        back.cellsFromString(written);
        const QStandardItem* read = back.grid()->model()->item(0, 0);
        // A cell without a record may have no item at all after reading. That counts as empty text
        // here, hence the null checks down to the fill.
        QTEST(read ? read->text() : QString(), "readText");
        if (read && !read->text().isEmpty()) {
            QTEST(read->font().weight(), "readWeight");
            // No pixel size written: the default size is kept.
            QCOMPARE(read->font().pixelSize(), -1);
            // A font sized in points reports a pixel size of -1, the same value the record
            // carries. Reading -1 has to leave the point size alone.
            QCOMPARE(read->font().pointSizeF(), QFont().pointSizeF());
        }
        if (fill.isValid())
            QCOMPARE(read ? read->background().color() : QColor(), fill);
        // Writing what was read gives the same string, even for weight 57: what is lost is lost in
        // the first writing, and later rounds change nothing.
        QCOMPARE(back.cellsToString(), written);
    }

    void strings_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<bool>("escaped");
        QTest::addColumn<QString>("text00");
        QTest::addColumn<QString>("text11");
        // With escaped false the text is taken as it stands, so "%2C" stays three characters and
        // does not turn into a comma.
        QTest::newRow("older board, unescaped")
            << QStringLiteral("0,0,invalid,50%2C fine,Arial,20,#ffff0000,true,false,false;"
                              "1,1,#ff00ff00,x,Arial,20,#ff000000,false,false,false")
            << false << QStringLiteral("50%2C fine") << QStringLiteral("x");
        // The raw semicolon in "a;b" cuts the first record into pieces of four and seven fields.
        // Both are too short and are dropped, so cell 0,0 stays empty. The full record for 1,1 is
        // still read, and the stub "1,1" at the end does not wipe its text.
        QTest::newRow("short records are skipped")
            << QStringLiteral("0,0,invalid,a;b,Arial,-1,#ff000000,false,false,false;1,1,invalid,c,Arial,-1,"
                              "#ff000000,false,false,false;1,1")
            << false << QString() << QStringLiteral("c");
        // The row "x" must be rejected as not a number. Taken as 0, the usual result of a failed
        // conversion, it would put "nan" into cell 0,0, which has to stay empty.
        QTest::newRow("records outside the table are skipped")
            << QStringLiteral("1000000,0,invalid,far,A,-1,#ff000000,false,false,false;-1,0,invalid,neg,A,-1,"
                              "#ff000000,false,false,false;x,0,invalid,nan,A,-1,#ff000000,false,false,false")
            << true << QString() << QString();
        QTest::newRow("nothing at all") << QStringLiteral(";;,,") << true << QString() << QString();
    }

    void strings()
    {
        QFETCH(QString, cells);
        QFETCH(bool, escaped);
        LmTableItem table;
        table.createTable(2, 2);
        table.cellsFromString(cells, escaped);
        // Records never resize the table: even one for row 1000000 leaves it at 2 x 2.
        QCOMPARE(table.grid()->rowCount(), 2);
        QCOMPARE(table.grid()->columnCount(), 2);
        QTEST(text(table.grid(), 0, 0), "text00");
        QTEST(text(table.grid(), 1, 1), "text11");
    }

    void element_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cols");
        QTest::addColumn<int>("wantRows");
        QTest::addColumn<int>("wantCols");
        // Counts are held between 1 and 50: a billion becomes 50, 60 becomes 50, and -4, an empty
        // string or a word becomes 1.
        QTest::newRow("a billion rows") << QStringLiteral("1000000000") << QStringLiteral("3") << 50 << 3;
        QTest::newRow("not numbers") << QStringLiteral("many") << QString() << 1 << 1;
        QTest::newRow("negative") << QStringLiteral("-4") << QStringLiteral("60") << 1 << 50;
    }

    // Counts from a file are clamped before anything is made.
    void element()
    {
        QFETCH(QString, rows);
        QFETCH(QString, cols);
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("LmTableItem"));
        doc.appendChild(e);
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("rowCount"), rows);
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("colCount"), cols);
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("cells"),
                                     QStringLiteral("0,0,invalid,top,A,-1,#ff000000,false,false,false"));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("spanInfo"), QStringLiteral("0,0,100,100"));
        QElapsedTimer clock;
        clock.start();
        LmTableItem table;
        table.importItemXml(&doc, &e, QString());
        // The limit is generous for a table of at most 50 x 50, but building rows for the
        // unclamped count would run far past it.
        QVERIFY(clock.elapsed() < 5000);
        QTEST(table.grid()->rowCount(), "wantRows");
        QTEST(table.grid()->columnCount(), "wantCols");
        QCOMPARE(text(table.grid(), 0, 0), QStringLiteral("top"));
        QFETCH(int, wantRows);
        QFETCH(int, wantCols);
        // The 100 x 100 span is cut to the table, giving "0,0,50,3" for the first row of data and
        // "0,0,1,50" for the last. In a 1 x 1 table it would cover a single cell, which is no
        // merge, so no record remains.
        const QString span = wantRows * wantCols > 1 ? QStringLiteral("0,0,%1,%2").arg(wantRows).arg(wantCols) : QString();
        QCOMPARE(table.grid()->getSpanInfo(), span);
    }

    // A table larger than the grid shows is shown cut and written back whole
    // while it is not changed; changed, it is written as shown.
    void largeTableIsKept()
    {
        const int side = 60;
        QStringList cells;
        // Each record sits in column 59, beyond the 50 columns that are shown. Its text can come
        // back in the output only if the element was kept as it was read.
        for (int r = 0; r < side; ++r)
            cells << QStringLiteral("%1,%2,invalid,r%1c%2,-1,#ff000000,false,false,false").arg(r).arg(side - 1);
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("LmTableItem"));
        doc.appendChild(e);
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("rowCount"), QString::number(side));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("colCount"), QString::number(side));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("cells"), cells.join(QLatin1Char(';')));
        // Taken before the import, as the reference for the comparison below. An indent of -1
        // writes no added white space, so only the content is compared.
        const QString original = doc.toString(-1);
        LmTableItem table;
        table.importItemXml(&doc, &e, QString());
        LmPageCoreXml::noteRead(&table, QString());
        QCOMPARE(table.grid()->rowCount(), LmTable::MaxRows);
        QVERIFY2(table.notShown().contains(QLatin1String("60 x 60")), qPrintable(table.notShown()));

        // Exports through the page code with the table as the only item, so the first child of the
        // section is its element. Inside this test the name hides the helper function written().
        auto written = [&table]() {
            QDomDocument out;
            QDomElement section = out.createElement(QStringLiteral("LmTable"));
            out.appendChild(section);
            LmPageCoreXml::exportItems(&out, &section, QString(), {&table});
            return section.firstChildElement();
        };
        QDomDocument again;
        // The element is copied into a document of its own, since the reference is the text of a
        // whole document and not of a page section.
        again.appendChild(again.importNode(written(), true));
        QCOMPARE(again.toString(-1), original);

        // One edit is enough to give up the kept element: from here on the row count written is
        // the 50 shown, not 60.
        setText(table.grid(), 0, 0, QStringLiteral("changed"));
        const QDomElement shown = written();
        QCOMPARE(LmQtConvert::readDomString(&shown, QStringLiteral("rowCount")), QString::number(LmTable::MaxRows));
    }

    // Writing, reading and writing again gives the same element; older
    // boards' elements (no escape marker) read their text literally.
    void saveReadSave()
    {
        LmTableItem table;
        table.createTable(4, 3);
        table.setPos(-120, 40);
        setText(table.grid(), 0, 0, QStringLiteral("Title, part 1; part 2"));
        setText(table.grid(), 3, 2, QStringLiteral("50%"));
        // Row 2, column 1 ends up covered by the first merge below. Its fill must still be
        // written, which the check for "2,1,#ff000000" proves.
        table.grid()->model()->setData(table.grid()->model()->index(2, 1), QBrush(Qt::black), Qt::BackgroundRole);
        table.grid()->setTableColor(3);
        table.grid()->setLineColor(QColor(10, 20, 30));
        // Points are column first, so these are row 1, column 0 and row 2, column 1. Two opposite
        // corners are enough to merge the block 1,0,2,2.
        select(table.grid(), {QPoint(0, 1), QPoint(1, 2)});
        table.grid()->mergeOrSplit(0);
        select(table.grid(), {QPoint(1, 0), QPoint(2, 0)});
        table.grid()->mergeOrSplit(0);
        // Records stay in the order the merges were made; they are not sorted by row.
        QCOMPARE(table.grid()->getSpanInfo(), QStringLiteral("1,0,2,2;0,1,1,2"));

        QDomDocument first;
        const QDomElement e1 = written(table, first);
        LmTableItem back;
        // The import wants a pointer to a non-const element. Copying a QDomElement copies only the
        // handle, so both names stand for the same node.
        QDomElement copy = e1;
        back.importItemXml(&first, &copy, QString());
        QCOMPARE(back.pos(), QPointF(-120, 40));
        QCOMPARE(back.grid()->tableColor(), 3);
        QCOMPARE(back.grid()->lineColor(), QColor(10, 20, 30));
        QCOMPARE(text(back.grid(), 0, 0), QStringLiteral("Title, part 1; part 2"));
        QCOMPARE(back.grid()->view()->rowSpan(1, 0), 2);
        QCOMPARE(back.grid()->view()->columnSpan(0, 1), 2);
        QDomDocument second;
        const QDomElement e2 = written(back, second);
        for (const char* name : {"rowCount", "colCount", "tableColor", "Pos", "lineColor", "ResizeMode", "cells",
                                 "spanInfo"})
            QCOMPARE(child(e2, QLatin1String(name)), child(e1, QLatin1String(name)));
        QVERIFY(child(e2, QStringLiteral("cells")).contains(QStringLiteral("2,1,#ff000000")));

        // Splitting one span after reading keeps the other in the next save.
        select(back.grid(), {QPoint(1, 0)});
        // The selected cell is row 0, column 1, the anchor of the second span, and the argument 1
        // means split.
        back.grid()->mergeOrSplit(1);
        QCOMPARE(back.grid()->getSpanInfo(), QStringLiteral("1,0,2,2"));

        // The same element without the marker, as older boards wrote it.
        QDomDocument old;
        // importNode makes a deep copy, so taking the marker out below leaves the first element
        // whole.
        QDomElement e3 = old.importNode(e1, true).toElement();
        old.appendChild(e3);
        e3.removeChild(e3.firstChildElement(QStringLiteral("cellsEscaped")));
        LmTableItem older;
        older.importItemXml(&old, &e3, QString());
        // "50%" was written as "50%25". Without the marker nothing is unescaped, so the escape
        // itself shows up as text.
        QCOMPARE(text(older.grid(), 3, 2), QStringLiteral("50%25"));
    }

    void copy()
    {
        LmTableItem table;
        table.createTable(2, 3);
        setText(table.grid(), 1, 2, QStringLiteral("copied"));
        table.grid()->setTableColor(2);
        select(table.grid(), {QPoint(0, 0), QPoint(1, 1)});
        table.grid()->mergeOrSplit(0);
        // This must come after the merge, because select() switches editing on. The last check of
        // this test depends on it being off.
        table.grid()->setCellEditable(false);
        table.setPos(5, 6);
        // The caller owns the copy; the smart pointer deletes it, also when a failed check leaves
        // the test early.
        std::unique_ptr<LmItem> other(table.deepCopy());
        auto* copy = dynamic_cast<LmTableItem*>(other.get());
        QVERIFY(copy);
        QCOMPARE(copy->pos(), QPointF(5, 6));
        QCOMPARE(copy->grid()->snapshot(), table.grid()->snapshot());
        QCOMPARE(copy->grid()->tableColor(), 2);
        QVERIFY(copy->uuid() != table.uuid());
        // No window is shown here, so isVisible() would be false for any button. isVisibleTo()
        // tells whether the button was hidden itself, which shows that the copy took over the
        // editing state.
        QVERIFY(!copy->grid()->colButtons()->buttons().first()->isVisibleTo(copy->grid()));
    }

    // Merging covers the block between the lowest and highest row and column
    // selected, whatever the order of the selection.
    void merge_data()
    {
        QTest::addColumn<QList<QPoint>>("selection");
        QTest::addColumn<QString>("spans");
        QTest::addColumn<QString>("anchorText");
        QTest::newRow("one cell") << QList<QPoint>{QPoint(0, 0)} << QString() << QStringLiteral("a");
        QTest::newRow("nothing") << QList<QPoint>{} << QString() << QStringLiteral("a");
        // The merged texts are joined in the order of selection, trimmed, with blank ones left
        // out: "a", " b ", "  " and "d" give "abd", and the reverse order in the next row gives
        // "dba". The span is the same both ways.
        QTest::newRow("2x2 top down")
            << QList<QPoint>{QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)} << QStringLiteral("0,0,2,2")
            << QStringLiteral("abd");
        QTest::newRow("2x2 bottom up")
            << QList<QPoint>{QPoint(1, 1), QPoint(0, 1), QPoint(1, 0), QPoint(0, 0)} << QStringLiteral("0,0,2,2")
            << QStringLiteral("dba");
        QTest::newRow("right to left in a row")
            << QList<QPoint>{QPoint(2, 2), QPoint(1, 2), QPoint(0, 2)} << QStringLiteral("2,0,1,3") << QStringLiteral("a");
    }

    void merge()
    {
        QFETCH(QList<QPoint>, selection);
        QFETCH(QString, spans);
        LmTableItemWidget grid;
        grid.createTable(3, 3);
        setText(&grid, 0, 0, QStringLiteral("a"));
        setText(&grid, 0, 1, QStringLiteral(" b "));
        setText(&grid, 1, 0, QStringLiteral("  "));
        setText(&grid, 1, 1, QStringLiteral("d"));
        select(&grid, selection);
        grid.mergeOrSplit(0);
        QCOMPARE(grid.getSpanInfo(), spans);
        if (!spans.isEmpty()) {
            const QStringList f = spans.split(QLatin1Char(','));
            const int row = f.at(0).toInt(), col = f.at(1).toInt();
            QCOMPARE(grid.view()->rowSpan(row, col), f.at(2).toInt());
            QCOMPARE(grid.view()->columnSpan(row, col), f.at(3).toInt());
            // The anchor text is compared only for spans starting in row 0. The merge in row 2 has
            // its anchor elsewhere, so its expected "a" is not looked at.
            if (row == 0)
                QTEST(text(&grid, 0, 0), "anchorText");
        }
        // Covered cells keep their texts.
        QCOMPARE(text(&grid, 1, 1), QStringLiteral("d"));
    }

    void mergeRefusedAndSplit()
    {
        LmTableItemWidget grid;
        grid.createTable(4, 4);
        setText(&grid, 1, 1, QStringLiteral("covered"));
        select(&grid, {QPoint(0, 0), QPoint(1, 1)});
        grid.mergeOrSplit(0);
        QCOMPARE(grid.getSpanInfo(), QStringLiteral("0,0,2,2"));
        // Overlapping the span, from below or with the anchor first: refused.
        select(&grid, {QPoint(2, 2), QPoint(1, 1)});
        grid.mergeOrSplit(0);
        // This block would be row 0, columns 0 to 3. It starts at the anchor of the span but cuts
        // through it, since the span also covers row 1.
        select(&grid, {QPoint(0, 0), QPoint(3, 0)});
        grid.mergeOrSplit(0);
        QCOMPARE(grid.getSpanInfo(), QStringLiteral("0,0,2,2"));
        // A refused merge must leave the view alone too, not only the records.
        QCOMPARE(grid.view()->rowSpan(2, 2), 1);
        // Split only from the anchor.
        select(&grid, {QPoint(1, 1)});
        grid.mergeOrSplit(1);
        QCOMPARE(grid.getSpanInfo(), QStringLiteral("0,0,2,2"));
        // removeSpan takes the position of the anchor and returns false for a covered cell.
        QVERIFY(!grid.removeSpan(1, 1));
        select(&grid, {QPoint(0, 0)});
        grid.mergeOrSplit(1);
        QCOMPARE(grid.getSpanInfo(), QString());
        QCOMPARE(grid.view()->rowSpan(0, 0), 1);
        QCOMPARE(text(&grid, 1, 1), QStringLiteral("covered"));
    }

    // Span records follow inserted and deleted rows and columns, so what is
    // saved is what is shown.
    void spansFollowShape_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("spans");
        // The span covers rows and columns 1 to 2 of a 4 x 4 grid. An insertion at 0 or 1 would
        // push it along, one at 2 falls between its rows and makes it three high, and one at 3 is
        // already past it.
        QTest::newRow("row inserted above") << "addRow" << 0 << QStringLiteral("2,1,2,2");
        QTest::newRow("row inserted inside") << "addRow" << 2 << QStringLiteral("1,1,3,2");
        QTest::newRow("row inserted below") << "addRow" << 3 << QStringLiteral("1,1,2,2");
        QTest::newRow("column inserted left") << "addCol" << 0 << QStringLiteral("1,2,2,2");
        QTest::newRow("column inserted inside") << "addCol" << 2 << QStringLiteral("1,1,2,3");
        QTest::newRow("row above deleted") << "deleteRow" << 0 << QStringLiteral("0,1,2,2");
        // The anchor row goes, but the span survives: old row 2 moves up to row 1 and becomes the
        // anchor row, one high and still two wide.
        QTest::newRow("anchor row deleted") << "deleteRow" << 1 << QStringLiteral("1,1,1,2");
        QTest::newRow("column inside deleted") << "deleteCol" << 2 << QStringLiteral("1,1,2,1");
        QTest::newRow("column right deleted") << "deleteCol" << 3 << QStringLiteral("1,1,2,2");
    }

    void spansFollowShape()
    {
        QFETCH(QString, operation);
        QFETCH(int, at);
        QFETCH(QString, spans);
        LmTableItemWidget grid;
        grid.createTable(4, 4);
        grid.setSpanInfo(QStringLiteral("1,1,2,2"));
        if (operation == QLatin1String("addRow")) {
            grid.addRow(at);
        } else if (operation == QLatin1String("addCol")) {
            grid.addCol(at);
        } else {
            // The row or column to delete is that of the current cell, which select() sets. Row 0
            // and column 0 lie outside the span, so the current cell is never a merged one.
            const bool rows = operation == QLatin1String("deleteRow");
            // A cell of the row or column outside the span is current.
            select(&grid, {rows ? QPoint(0, at) : QPoint(at, 0)});
            grid.deleteRowCol(rows ? 0 : 1);
        }
        QCOMPARE(grid.getSpanInfo(), spans);
        const QStringList f = spans.split(QLatin1Char(','));
        // The records and the view are updated separately, so the spans really shown are checked
        // against the same numbers.
        QCOMPARE(grid.view()->rowSpan(f.at(0).toInt(), f.at(1).toInt()), f.at(2).toInt());
        QCOMPARE(grid.view()->columnSpan(f.at(0).toInt(), f.at(1).toInt()), f.at(3).toInt());
    }

    void spanStrings_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("kept");
        QTest::newRow("two records") << QStringLiteral("0,0,2,2;3,1,1,2") << QStringLiteral("0,0,2,2;3,1,1,2");
        // From row 2 of four only two rows are left, and likewise for the columns, so 99 x 99 is
        // cut to 2 x 2.
        QTest::newRow("reaching past the grid") << QStringLiteral("2,2,99,99") << QStringLiteral("2,2,2,2");
        QTest::newRow("outside the grid") << QStringLiteral("5,5,2,2;-1,0,2,2") << QString();
        QTest::newRow("too few fields") << QStringLiteral("1,1;0,0,1") << QString();
        QTest::newRow("not numbers") << QStringLiteral("a,0,2,2") << QString();
        // The second span would start at 1,1, which the first already covers. The record that
        // comes first wins, and the later one is dropped whole, not trimmed.
        QTest::newRow("overlapping the first") << QStringLiteral("0,0,2,2;1,1,2,2") << QStringLiteral("0,0,2,2");
    }

    void spanStrings()
    {
        QFETCH(QString, given);
        LmTableItemWidget grid;
        grid.createTable(4, 4);
        grid.setSpanInfo(given);
        QTEST(grid.getSpanInfo(), "kept");
    }
};

// The grids are widgets and need an application object before they are built; this main() creates
// it and then runs the slots.
QTEST_MAIN(tst_Cells)
#include "tst_cells.moc"
