// The grid of a table: its size and add buttons, the limits, inserting and
// deleting, fitted row heights (also as cells are typed) and the text wrap,
// the two resize modes, the header notifications, and the cell painting,
// also of a table on a page (once, where its lines are: run on the X server
// too, whose windows may be see-through).

#include "LmTableTestKit.h"

#include "LmTableCells.h"
#include "LmTableGlobal.h"
#include "LmTableItem.h"
#include "LmTableItemWidget.h"
#include "LmTableTextEditDelegate.h"
#include "LmTableTextMeasure.h"
#include "LmTableView.h"

#include "LmMainController.h"
#include "LmScenario.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QStandardItemModel>
#include <QtTest>

using namespace LmTableTest;

namespace {

// Five words whose whole lies so near the cell's width in the cells' font
// that the kept advances cannot tell whether it fits: its line count is
// known only once it is laid out.
QString nearWidthText()
{
    LmTableTextMeasure& measure = LmTableTextMeasure::shared();
    QString text = QStringLiteral("a b c d ");
    for (int i = 0; i < 80; ++i) {
        text += QLatin1Char('n');
        const LmTableTextMeasure::Heights range = measure.heights(text, QFont(), 134);
        if (range.least != range.most)
            return text;
    }
    return QString();
}

} // namespace

class tst_Grid : public QObject
{
    Q_OBJECT

private slots:
    void createdTable()
    {
        LmTableItemWidget grid;
        grid.createTable(3, 4);
        QCOMPARE(grid.size(), QSize(590, 288));
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.columnCount(), 4);
        QCOMPARE(grid.colButtons()->buttons().size(), 5);
        QCOMPARE(grid.rowButtons()->buttons().size(), 4);
        for (int id = 0; id <= 4; ++id)
            QVERIFY(grid.colButtons()->button(id));
        for (int id = 0; id <= 3; ++id)
            QVERIFY(grid.rowButtons()->button(id));
        // Column button 2 sits on the boundary between columns 1 and 2.
        QCOMPARE(grid.colButtons()->button(2)->geometry().center().x() + 1, 26 + 2 * 134);
    }

    void limits_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("49 columns take a 50th") << false << 49 << 50;
        QTest::newRow("50 columns take no more") << false << 50 << 50;
        QTest::newRow("49 rows take a 50th") << true << 49 << 50;
        QTest::newRow("50 rows take no more") << true << 50 << 50;
    }

    void limits()
    {
        QFETCH(bool, rows);
        QFETCH(int, before);
        QFETCH(int, after);
        LmTableItemWidget grid;
        grid.createTable(rows ? before : 1, rows ? 1 : before);
        if (rows)
            grid.addRow(grid.rowCount());
        else
            grid.addCol(grid.columnCount());
        QCOMPARE(rows ? grid.rowCount() : grid.columnCount(), after);
        QCOMPARE((rows ? grid.rowButtons() : grid.colButtons())->buttons().size(), after + 1);
    }

    void createClamps_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("wantRows");
        QTest::addColumn<int>("wantCols");
        QTest::newRow("huge") << 1000000000 << 3 << 50 << 3;
        QTest::newRow("zero") << 0 << 0 << 1 << 1;
        QTest::newRow("negative") << -5 << 51 << 1 << 50;
    }

    void createClamps()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        LmTableItemWidget grid;
        grid.createTable(rows, cols);
        QTEST(grid.rowCount(), "wantRows");
        QTEST(grid.columnCount(), "wantCols");
    }

    void lastColumnButtonAppends()
    {
        LmTableItemWidget grid;
        grid.createTable(2, 2);
        setText(&grid, 0, 1, QStringLiteral("right"));
        grid.colButtons()->button(2)->click();
        QCOMPARE(grid.columnCount(), 3);
        QCOMPARE(text(&grid, 0, 1), QStringLiteral("right"));
        QCOMPARE(grid.width(), 3 * 134 + 54);
        grid.colButtons()->button(0)->click();
        QCOMPARE(text(&grid, 0, 2), QStringLiteral("right"));
    }

    void deleting()
    {
        LmTableItemWidget one;
        one.createTable(1, 2);
        select(&one, {QPoint(0, 0)});
        one.deleteRowCol(0);
        QCOMPARE(one.rowCount(), 1);

        LmTableItemWidget grid;
        grid.createTable(3, 2);
        setText(&grid, 2, 0, QStringLiteral("last"));
        grid.deleteRowCol(0); // nothing selected
        QCOMPARE(grid.rowCount(), 3);
        select(&grid, {QPoint(0, 1), QPoint(1, 1)});
        grid.deleteRowCol(0);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(text(&grid, 1, 0), QStringLiteral("last"));
        QVERIFY(!grid.rowButtons()->button(3));
        QCOMPARE(grid.rowButtons()->buttons().size(), 3);
        QCOMPARE(grid.height(), 2 * 80 + 48);
    }

    void wrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::newRow("fits") << QStringLiteral("short") << 16;
        QTest::newRow("long latin") << QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmnop") << 20;
        QTest::newRow("wider than the cell per letter") << QStringLiteral("WMW") << 200;
    }

    // Every piece fits (or is one character), the pieces give the text back.
    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFont font;
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const QStringList pieces = LmTableItemWidget::wrapText(text, metrics, 134).split(QLatin1Char(' '));
        QCOMPARE(pieces.join(QString()), text);
        for (int i = 0; i < pieces.size(); ++i) {
            const QString& p = pieces.at(i);
            QVERIFY2(p.size() == 1 || metrics.horizontalAdvance(p) <= 134, qPrintable(p));
            // A piece ends where the next character would pass the width.
            if (i + 1 < pieces.size() && p.size() > 1)
                QVERIFY(metrics.horizontalAdvance(p + pieces.at(i + 1).at(0)) > 134);
        }
        if (metrics.horizontalAdvance(text) <= 134)
            QCOMPARE(pieces.size(), 1);
    }

    // A text of a quarter of a million letters, each wider than the cell,
    // is broken without running out of stack.
    void wrapVeryLongText()
    {
        QFont font;
        font.setPixelSize(300);
        const QString text(250000, QLatin1Char('W'));
        const QString wrapped = LmTableItemWidget::wrapText(text, QFontMetrics(font), 134);
        QCOMPARE(wrapped.size(), 2 * text.size() - 1);
    }

    void rowHeights()
    {
        LmTableItemWidget grid;
        grid.createTable(2, 2);
        QFont font; // the cells' default font
        const QFontMetrics metrics(font);
        const QString longText = QStringLiteral("Photosynthesisandrespirationinplantcellsoverthecourseofaday");
        setText(&grid, 0, 1, longText);
        const int lines = LmTableItemWidget::wrapText(longText, metrics, 134).split(QLatin1Char(' ')).size();
        QVERIFY(lines > 1);
        const int expected = qMax(80, metrics.lineSpacing() * lines);
        QCOMPARE(grid.view()->rowHeight(0), expected);
        QCOMPARE(grid.height(), expected + 80 + 48);
        QCOMPARE(grid.rowButtons()->button(1)->y(), 23 + expected - 6);
        // Three short words count three lines though they fit in one.
        setText(&grid, 1, 0, QStringLiteral("a b c"));
        QCOMPARE(grid.calcRowHeight(1), qMax(80, 3 * metrics.lineSpacing()));
        setText(&grid, 0, 1, QString());
        QCOMPARE(grid.view()->rowHeight(0), 80);
    }

    void bigFontRowHeight()
    {
        LmTableItemWidget grid;
        grid.createTable(1, 1);
        setText(&grid, 0, 0, QStringLiteral("Huge letters here"));
        QFont font;
        font.setPixelSize(60);
        grid.model()->setData(grid.model()->index(0, 0), font, Qt::FontRole);
        const QFontMetrics metrics(font);
        const int lines =
            LmTableItemWidget::wrapText(QStringLiteral("Huge letters here"), metrics, 134).split(' ').size();
        QCOMPARE(grid.view()->rowHeight(0), metrics.lineSpacing() * lines);
    }

    // Each typed cell refits its row from the measures the cells keep:
    // after every edit (a text "r,c,text", or a font size "r,c,@pixels")
    // each row is as high as its cells measured afresh need, and the table
    // and its row buttons follow.
    // The kept measure gives what measuring each text fully gives (the line
    // spacing times wrapText's pieces split at every space), for texts of
    // every kind, in fonts with and without kerning and ligatures, at sizes
    // where the cell holds many letters or few; a 1 x 1 grid typed into
    // gets the row height of the full measure.
    void measureMatchesLayout_data()
    {
        QTest::addColumn<QStringList>("texts");
        const QStringList words{"river", "photosynthesis", "triangle", "Mercury", "ecosystem", "vocabulary",
                                "equation", "continent", "AVAVAVAVAVAVAV", "office affine waffle", "Tavern WAVE"};
        QStringList latin;
        for (int n = 0; n < 3000; n += 37)
            latin << QStringLiteral("%1 %2").arg(words.at(n % words.size())).arg(n);
        QTest::newRow("latin words and numbers") << latin;
        QTest::newRow("CJK and full-width")
            << QStringList{QStringLiteral("光合作用"), QStringLiteral("光合作用是植物利用光能的过程"),
                           QStringLiteral("ＡＢＣＤ１２３４ＡＢＣＤ"), QStringLiteral("あいうえおかきくけこ"),
                           QStringLiteral("한국어 문장입니다"), QStringLiteral("中文 English 混合")};
        QTest::newRow("wide glyphs, surrogates")
            << QStringList{QStringLiteral("WWWWWWWWWW"), QStringLiteral("mmmmmmmmmmmmm"),
                           QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80 smile"),
                           QString::fromUtf8("\xF0\xA0\x80\x80\xF0\xA0\x80\x81")};
        QTest::newRow("combining marks")
            << QStringList{QString::fromUtf8("e\xCC\x81te\xCC\x81 cafe\xCC\x81"),
                           QString::fromUtf8("a\xCC\x88o\xCC\x88u\xCC\x88 a\xCC\x88o\xCC\x88u\xCC\x88 long"),
                           QString::fromUtf8("\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8")};
        QTest::newRow("spaces at the wrap point")
            << QStringList{QStringLiteral("abcdefghijklmnop qrstuvwxyz"), QStringLiteral("abcdefghijklm "),
                           QStringLiteral("   leading"), QStringLiteral("trailing    "), QStringLiteral("a  b  c  d"),
                           QStringLiteral("                                        ")};
        QTest::newRow("line break, tab, controls")
            << QStringList{QStringLiteral("first\nsecond"), QStringLiteral("tab\there"), QStringLiteral("x\u009cyz"),
                           QStringLiteral("soft\u00adhyphen"), QStringLiteral("line\u2028sep")};
        QTest::newRow("scripts shaped in context")
            << QStringList{QStringLiteral("مرحبا بالعالم"), QStringLiteral("สวัสดีครับ"), QStringLiteral("नमस्ते दुनिया")};
        QTest::newRow("empty") << QStringList{QString()};
        // Random texts of plain letters, CJK and punctuation (a fixed seed).
        QRandomGenerator random(112);
        const QString pool = QStringLiteral("abcdefghijklmnopqrstuvwxyzAVWTYLfi.,;:!?'\"()[] -0123456789ÄÖÜßéèçñ光合作用，。");
        QStringList mixed;
        for (int i = 0; i < 400; ++i) {
            QString t;
            for (int n = 1 + int(random.bounded(30)); n > 0; --n)
                t += pool.at(int(random.bounded(pool.size())));
            mixed << t;
        }
        QTest::newRow("random texts") << mixed;
    }

    void measureMatchesLayout()
    {
        QFETCH(QStringList, texts);
        QList<QFont> fonts{QFont()};
        for (const auto& face : {qMakePair(QStringLiteral("DejaVu Serif"), 30), qMakePair(QStringLiteral("Noto Sans"), 17),
                                 qMakePair(QStringLiteral("Noto Sans CJK SC"), 12), qMakePair(QString(), 60)}) {
            QFont font;
            if (!face.first.isEmpty())
                font.setFamily(face.first);
            font.setPixelSize(face.second);
            fonts << font;
        }
        QFont kerningOff;
        kerningOff.setKerning(false);
        QFont spaced;
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        fonts << kerningOff << spaced;
        LmTableTextMeasure& measure = LmTableTextMeasure::shared();
        for (const QFont& font : qAsConst(fonts)) {
            const QFontMetrics metrics(font);
            QStringList all = texts;
            // A text that fills the cell exactly, and one character more.
            QString full;
            while (metrics.horizontalAdvance(full + QLatin1Char('n')) <= 134)
                full += QLatin1Char('n');
            while (metrics.horizontalAdvance(full + QLatin1Char('i')) <= 134)
                full += QLatin1Char('i');
            all << full << full + QLatin1Char('i') << full + QLatin1Char(' ') << QStringLiteral("a ") + full;
            for (const QString& text : qAsConst(all)) {
                const QString wrapped = LmTableItemWidget::wrapText(text, metrics, 134);
                const int expected = metrics.lineSpacing() * (wrapped.count(QLatin1Char(' ')) + 1);
                QCOMPARE(measure.wrap(text, font, 134), wrapped);
                const QString what = QStringLiteral("%1 in %2 %3px").arg(text, font.family()).arg(font.pixelSize());
                QVERIFY2(measure.height(text, font, 134) == expected, qPrintable(what));
                // Told without a layout: the height itself, or bounds around it.
                const LmTableTextMeasure::Heights range = measure.heights(text, font, 134);
                QVERIFY2(range.least <= expected && expected <= range.most, qPrintable(what));
            }
        }
        LmTableItemWidget grid;
        grid.createTable(1, 1);
        const QFontMetrics metrics{QFont()};
        for (const QString& text : qAsConst(texts)) {
            setText(&grid, 0, 0, text);
            const QString trimmed = text.trimmed();
            const int lines = LmTableItemWidget::wrapText(text, metrics, 134).count(QLatin1Char(' ')) + 1;
            const int kept = trimmed.isEmpty()
                ? 0
                : metrics.lineSpacing() * (LmTableItemWidget::wrapText(trimmed, metrics, 134).count(' ') + 1);
            // Typed: the untrimmed text raises the row, the trimmed one keeps it.
            const int needed = metrics.lineSpacing() * lines;
            QCOMPARE(grid.view()->rowHeight(0), needed > 80 ? needed : qMax(80, kept));
        }
    }

    // Plain texts away from the width are counted from the kept advances;
    // the first time a font is asked for, its characters are laid out once.
    void measureLaysOutOnlyNearTheWidth()
    {
        QFont font;
        font.setPixelSize(17);
        LmTableTextMeasure& measure = LmTableTextMeasure::shared();
        measure.height(QStringLiteral("short one"), font, 134);
        const int before = measure.layouts();
        QCOMPARE(measure.height(QStringLiteral("one short"), font, 134), QFontMetrics(font).lineSpacing() * 2);
        QCOMPARE(measure.height(QStringLiteral("hot tones"), font, 134), QFontMetrics(font).lineSpacing() * 2);
        QCOMPARE(measure.layouts(), before);
        measure.height(QStringLiteral("first\nsecond"), font, 134);
        QCOMPARE(measure.layouts(), before + 1);
    }

    // A typed text near the width is laid out only once its row's height
    // depends on it: not while a higher cell holds the row, but when that
    // cell shrinks (and the row then fits it exactly).
    void nearWidthTextWaitsForItsRow()
    {
        const QString near = nearWidthText();
        QVERIFY(!near.isEmpty());
        LmTableTextMeasure& measure = LmTableTextMeasure::shared();
        const QFontMetrics metrics{QFont()};
        LmTableItemWidget grid;
        grid.createTable(1, 2);
        setText(&grid, 0, 0, QStringLiteral("a b c d e f g h"));
        setText(&grid, 0, 1, QStringLiteral("x"));
        QCOMPARE(grid.view()->rowHeight(0), 8 * metrics.lineSpacing());
        const int before = measure.layouts();
        setText(&grid, 0, 1, near);
        QCOMPARE(measure.layouts(), before);
        QCOMPARE(grid.view()->rowHeight(0), 8 * metrics.lineSpacing());
        setText(&grid, 0, 0, QStringLiteral("a"));
        QVERIFY(measure.layouts() > before);
        const int lines = LmTableItemWidget::wrapText(near, metrics, 134).split(QLatin1Char(' ')).size();
        QCOMPARE(grid.view()->rowHeight(0), qMax(80, lines * metrics.lineSpacing()));
    }

    void typedRowsFollowText_data()
    {
        QTest::addColumn<QStringList>("edits");
        const QString longText = QStringLiteral("Photosynthesisandrespirationinplantcells");
        QTest::newRow("another cell keeps the row high")
            << QStringList{"0,0," + longText, "0,1,a b c d e f", "0,0,", "0,1,short"};
        QTest::newRow("a font change measures the cell again")
            << QStringList{"1,1,Huge letters here", "1,1,@60", "1,2,x", "1,1,@12", "1,1,tiny"};
        QTest::newRow("cells keep their measure when a row comes in above")
            << QStringList{"1,0," + longText, "+0", "2,1,x", "2,0,", "0,2,a b c"};
        QTest::newRow("the same text again") << QStringList{"2,2,a b c d", "2,2,a b c d", "2,2,a"};
        // The row's kept fit follows the cell that set it, and columns that come in.
        QTest::newRow("the highest cell shrinks, another grows")
            << QStringList{"0,0,a b c d e f g", "0,1,a b c d e", "0,0,a", "0,1,a", "0,2,a b c d e f"};
        QTest::newRow("a column comes in before the typed cells")
            << QStringList{"0,0,a b c d e f g", "|0", "0,0,x", "0,1,y", "0,3,a b c d e f"};
        QTest::newRow("blanks around a text") << QStringList{"1,1,  a b c d e f  ", "1,1,a", "1,0, x "};
        // "~": a text near the width, whose breaking the row may or may not need.
        QTest::newRow("a text near the width under a higher cell")
            << QStringList{"0,0,a b c d e f g h", "0,1,x", "0,1,~", "0,0,a", "0,0,a b c d e f g h", "0,1,~", "0,1,x"};
        QTest::newRow("a text near the width in the cell that holds the row")
            << QStringList{"0,0,a b c d e f g h", "0,1,x", "0,0,~", "0,1,a b c d e f g", "0,0,~", "0,0,x"};
        QTest::newRow("a text near the width in a row at its least height")
            << QStringList{"2,0,~", "2,1,~", "2,0,a b c d e f g h i", "2,0,x", "2,1,y"};
    }

    void typedRowsFollowText()
    {
        QFETCH(QStringList, edits);
        LmTableItemWidget grid;
        grid.createTable(3, 3);
        QStandardItemModel* model = grid.model();
        for (const QString& edit : edits) {
            if (edit.startsWith(QLatin1Char('+'))) {
                grid.addRow(edit.mid(1).toInt());
            } else if (edit.startsWith(QLatin1Char('|'))) {
                grid.addCol(edit.mid(1).toInt());
            } else {
                const QStringList f = edit.split(QLatin1Char(','));
                const QModelIndex cell = model->index(f.at(0).toInt(), f.at(1).toInt());
                if (f.at(2).startsWith(QLatin1Char('@'))) {
                    QFont font;
                    font.setPixelSize(f.at(2).mid(1).toInt());
                    model->setData(cell, font, Qt::FontRole);
                } else {
                    const bool near = f.at(2) == QLatin1String("~");
                    const QString text = near ? nearWidthText() : f.at(2);
                    QVERIFY(!near || !text.isEmpty());
                    model->setData(cell, text, Qt::EditRole);
                }
            }
            int sum = 0;
            for (int r = 0; r < grid.rowCount(); ++r) {
                int expected = 80;
                for (int c = 0; c < grid.columnCount(); ++c) {
                    const QStandardItem* item = model->item(r, c);
                    if (!item || item->text().isEmpty())
                        continue;
                    const QFontMetrics metrics(item->font());
                    const int pieces =
                        LmTableItemWidget::wrapText(item->text(), metrics, 134).split(QLatin1Char(' ')).size();
                    expected = qMax(expected, metrics.lineSpacing() * pieces);
                }
                QVERIFY2(grid.view()->rowHeight(r) == expected,
                         qPrintable(QStringLiteral("after %1: row %2 is %3, not %4")
                                        .arg(edit)
                                        .arg(r)
                                        .arg(grid.view()->rowHeight(r))
                                        .arg(expected)));
                sum += expected;
                QCOMPARE(grid.rowButtons()->button(r + 1)->y(), 23 + sum - 6);
            }
            QCOMPARE(grid.height(), sum + 48);
        }
    }

    // A typed cell tells the model's users once, whoever made the cell: the
    // measure its row keeps of it is no content and sends nothing, and the
    // row still grows and shrinks with the cell's text.
    void typedCellNotifiesOnce_data()
    {
        QTest::addColumn<QString>("madeBy");
        QTest::newRow("the model") << QStringLiteral("model");
        QTest::newRow("a cell string") << QStringLiteral("string");
        QTest::newRow("a standard item set from outside") << QStringLiteral("outside");
    }

    void typedCellNotifiesOnce()
    {
        QFETCH(QString, madeBy);
        LmTableItemWidget grid;
        grid.createTable(2, 2);
        QStandardItemModel* model = grid.model();
        if (madeBy == QLatin1String("string"))
            QCOMPARE(LmTableCells::fromString(model, QStringLiteral("1,1,#FF0000,,,,,,,"), true), 1);
        else if (madeBy == QLatin1String("outside"))
            model->setItem(1, 1, new QStandardItem);
        QSignalSpy changes(model, &QStandardItemModel::dataChanged);
        const QString tall = QStringLiteral("a b c d e f g h");
        setText(&grid, 1, 1, tall);
        QCOMPARE(changes.count(), 1);
        const QFontMetrics metrics(model->item(1, 1)->font());
        QCOMPARE(grid.view()->rowHeight(1), 8 * metrics.lineSpacing());
        setText(&grid, 1, 0, QStringLiteral("x"));
        setText(&grid, 1, 1, QStringLiteral("y"));
        QCOMPARE(changes.count(), 3);
        QCOMPARE(grid.view()->rowHeight(1), 80);
        QCOMPARE(grid.height(), 160 + 48);
    }

    void resizeModes()
    {
        LmTableItemWidget grid;
        grid.createTable(2, 2);
        setText(&grid, 0, 0, QStringLiteral("A rather long heading for the first column"));
        QVERIFY(grid.view()->rowHeight(0) > 80);
        grid.setTableProperty(LmPropertyType_Table_RowToContents, 0); // already 0: nothing
        QVERIFY(!grid.columnsFitPending());
        grid.setTableProperty(LmPropertyType_Table_ColumnsToContents, 1);
        QVERIFY(grid.columnsFitPending());
        QCOMPARE(grid.resizeMode(), 0);
        QCOMPARE(grid.view()->rowHeight(0), 80);
        // Within the 50 ms the mode still reads 0, so the switch runs again.
        grid.setTableProperty(LmPropertyType_Table_ColumnsToContents, 1);
        QVERIFY(grid.columnsFitPending());
        grid.finishColumnsFit();
        QCOMPARE(grid.resizeMode(), 1);
        QVERIFY(grid.view()->columnWidth(0) > 134);
        QCOMPARE(grid.width(), grid.view()->columnWidth(0) + grid.view()->columnWidth(1) + 54);
        grid.setTableProperty(LmPropertyType_Table_ColumnsToContents, 1);
        QVERIFY(!grid.columnsFitPending());
        // Back to fitted rows: columns 134 again, rows fitted to the text.
        grid.setTableProperty(LmPropertyType_Table_RowToContents, 0);
        QCOMPARE(grid.resizeMode(), 0);
        QCOMPARE(grid.view()->columnWidth(0), 134);
        QCOMPARE(grid.view()->rowHeight(0), grid.calcRowHeight(0));
        QVERIFY(grid.view()->rowHeight(0) > 80);
    }

    void headerNotifications()
    {
        LmTableItemWidget grid;
        grid.createTable(2, 3);
        const QSize before = grid.size();
        grid.view()->setColumnWidth(2, 200);
        QCOMPARE(grid.view()->columnWidth(2), 200);
        QCOMPARE(grid.size(), before); // not refitted yet
        grid.slotColSectionResized(2, 134, 200);
        QCOMPARE(grid.width(), 134 * 2 + 200 + 54);
        QCOMPARE(grid.colButtons()->button(3)->x(), 26 + 468 - 6);
    }

    void cellPainting()
    {
        LmTableItemWidget grid;
        grid.createTable(2, 2);
        grid.show();
        grid.setLineColor(QColor(0, 0, 255));
        select(&grid, {QPoint(1, 1)});
        QImage picture = grid.view()->viewport()->grab().toImage();
        QVERIFY(reviewPicture(picture, QStringLiteral("grid-selected-cell")));
        const QRect selected = grid.view()->visualRect(grid.model()->index(1, 1));
        const QRect plain = grid.view()->visualRect(grid.model()->index(0, 0));
        // The frame line of a plain cell in the line colour.
        QCOMPARE(picture.pixelColor(plain.left() + 40, plain.top()), QColor(0, 0, 255));
        // The 2.5 px red frame around the selected cell: the part inside
        // lies under the cell's fill, the part outside shows.
        QCOMPARE(picture.pixelColor(selected.left() + 40, selected.top() - 1), QColor(QStringLiteral("#DE6F6F")));
        QCOMPARE(picture.pixelColor(selected.left() - 1, selected.top() + 40), QColor(QStringLiteral("#DE6F6F")));
        // A line colour that is no colour draws the default grey.
        grid.setLineColor(QColor());
        QCOMPARE(grid.cellDelegate()->color(), QColor());
        picture = grid.view()->viewport()->grab().toImage();
        QCOMPARE(picture.pixelColor(plain.left() + 40, plain.top()), QColor(QStringLiteral("#979797")));
    }

    // A table on a dark page is drawn once: its cells where its outer lines
    // are, inside the grid's margins, and nothing of it in the margins,
    // where the page shows through (no second copy at the grid's corner).
    void drawnOnceOnAPage()
    {
        LmMainController::getInstance()->setScenarioType(LmScenarioClassing);
        QGraphicsScene page;
        page.setBackgroundBrush(QColor(0x21, 0x21, 0x21));
        auto* table = new LmTableItem;
        table->createTable(2, 2);
        setText(table->grid(), 0, 0, QStringLiteral("Leaf"));
        page.addItem(table);
        // As the class sees it: without the add buttons of the editing grid.
        for (QAbstractButton* b : table->grid()->findChildren<QAbstractButton*>())
            b->hide();
        QGraphicsView view(&page);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(900, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centerOn(table);
        QCoreApplication::processEvents();
        const QImage shot = view.viewport()->grab().toImage();
        QVERIFY(reviewPicture(shot, QStringLiteral("table-on-a-dark-page")));
        const QRect item = view.mapFromScene(table->sceneBoundingRect()).boundingRect();
        const QRect cells(view.mapFromScene(table->mapToScene(QPointF(table->grid()->view()->mapTo(table->grid(), QPoint(0, 0))))),
                          table->grid()->view()->size());
        QVERIFY(item.contains(cells));
        const auto light = [&shot](const QRect& r) {
            int count = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    count += qGray(shot.pixel(x, y)) > 90 ? 1 : 0;
            return count;
        };
        // The margins above and left of the cells show the page alone.
        QCOMPARE(light(QRect(item.left() + 1, item.top() + 1, item.width() - 2, cells.top() - item.top() - 3)), 0);
        QCOMPARE(light(QRect(item.left() + 1, item.top() + 1, cells.left() - item.left() - 3, item.height() - 2)), 0);
        // The cells are there.
        QVERIFY(light(cells) > cells.width() * cells.height() / 2);
        LmMainController::getInstance()->setScenarioType(LmScenarioPrepare);
    }

    void wrappedPainting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("broken");
        QTest::newRow("latin run") << QStringLiteral("Mitochondriaarethepowerhouseofthecell") << true;
        QTest::newRow("with one Chinese character") << QStringLiteral("Mitochondria是thepowerhouseofthecell") << false;
        QTest::newRow("fits") << QStringLiteral("Cell") << false;
    }

    // A Latin run wider than the cell is broken into lines of the cell's
    // width; anything else is painted as the standard delegate paints it.
    void wrappedPainting()
    {
        QFETCH(QString, text);
        QFETCH(bool, broken);
        LmTableItemWidget grid;
        grid.createTable(1, 1);
        grid.setResizeMode(1); // keep the row at 80 px
        grid.show();
        setText(&grid, 0, 0, text);
        grid.model()->setData(grid.model()->index(0, 0), QColor(200, 0, 0), Qt::ForegroundRole);
        const QRect cell = grid.view()->visualRect(grid.model()->index(0, 0)).adjusted(3, 3, -3, -3);
        const QImage ours = grid.view()->viewport()->grab().toImage().copy(cell);
        QVERIFY(reviewPicture(ours, QStringLiteral("grid-wrap-%1").arg(QTest::currentDataTag())));
        QStyledItemDelegate standard;
        grid.view()->setItemDelegate(&standard);
        const QImage plain = grid.view()->viewport()->grab().toImage().copy(cell);
        grid.view()->setItemDelegate(grid.cellDelegate());
        QCOMPARE(ours != plain, broken);
        if (broken) {
            // Red ink on more than one line, left-aligned.
            int first = ours.height(), last = -1, left = ours.width();
            for (int y = 0; y < ours.height(); ++y) {
                for (int x = 0; x < ours.width(); ++x) {
                    const QColor c = ours.pixelColor(x, y);
                    if (c.red() > 120 && c.green() < 100 && c.blue() < 100) {
                        first = qMin(first, y);
                        last = qMax(last, y);
                        left = qMin(left, x);
                    }
                }
            }
            QVERIFY(last - first > QFontMetrics(QFont()).lineSpacing());
            QVERIFY(left < 4);
        }
    }
};

QTEST_MAIN(tst_Grid)
#include "tst_grid.moc"
