// The insert-character dialog and its grid of the Basic Multilingual Plane:
// cells, marks, tooltips, sizes, styles, the sample and the insert buttons.
#include <QtTest>

#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>

#include "CInsertCharacterDialog.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "eq_dialog_helpers.h"

using namespace EqDialogTest;

namespace {

// Collects the warnings of one case.
QStringList *g_warnings = nullptr;
// Handler that was installed before collectWarnings. Messages are passed on to it, so they still
// reach the test log.
QtMessageHandler g_previous = nullptr;

// Runs for each Qt message while a WarningCollector lives. Only warnings are recorded, but every
// type is forwarded, so collecting hides nothing from the log.
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_warnings && type == QtWarningMsg)
        g_warnings->append(message);
    if (g_previous)
        g_previous(type, context, message);
}

// Scope guard: warnings are collected from construction until the end of the block. The list
// pointer and the previous handler are single globals, so only one collector may live at a time.
struct WarningCollector
{
    QStringList warnings;
    WarningCollector()
    {
        g_warnings = &warnings;
        g_previous = qInstallMessageHandler(collectWarnings);
    }
    ~WarningCollector()
    {
        // The handler goes back first, so collectWarnings is out of use before the list it appends
        // to is unhooked and destroyed.
        qInstallMessageHandler(g_previous);
        g_warnings = nullptr;
    }
};

// Point to aim the mouse at, in the grid's own coordinates. The halves are whole numbers, so the
// point stays inside the cell for odd sides too: side 45 gives an offset of 22.
QPoint cellCentre(const CInsertCharacterWidget *grid, int codePoint)
{
    const int s = grid->squareSize();
    return grid->cellOrigin(codePoint) + QPoint(s / 2, s / 2);
}

// A pixel near the top-left corner of a cell, away from its character.
QColor cellCornerColour(CInsertCharacterWidget *grid, int codePoint)
{
    const QPoint origin = grid->cellOrigin(codePoint);
    // Only this cell is grabbed, so image coordinates count from its corner and pixel (3, 3)
    // belongs to it. The grab runs the widget's painting anew, so a mark set just before is seen.
    const QImage image = grid->grab(QRect(origin, QSize(grid->squareSize(), grid->squareSize()))).toImage();
    return image.pixelColor(3, 3);
}

} // namespace

// Qt Test finds the slots by name: initTestCase runs once, init before every case and again for
// every data row, and a slot ending in _data supplies the rows for the slot named without that
// ending.
class TestEqCharacterGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void initialFontFromTheCurrentStyle();
    void cellAndTooltipOfA();
    void clicksMarkAndAppend();
    void squareSize_data();
    void squareSize();
    void sizeTextNotAWholeNumberIsIgnored_data();
    void sizeTextNotAWholeNumberIsIgnored();
    void missingSizeTakesTheEntryOneThirdDown_data();
    void missingSizeTakesTheEntryOneThirdDown();
    void familyWithoutTheStyleTakesItsFirst();
    void sampleStyleString();
    void cancelledColourKeepsTheColour();
    void insertButtons_data();
    void insertButtons();
    void lastRowsAndPictures();
};

void TestEqCharacterGrid::initTestCase()
{
    // Every later case uses the current style through its pointer. If this check fails, Qt Test
    // does not run the other cases.
    QVERIFY(globalsStorage().currentStyle());
}

// The current style is shared by all cases and some of them change it, so each one starts from the
// same state: a fresh style table, the "number" style as default and 20 points.
void TestEqCharacterGrid::init()
{
    EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    style->textStyles = FS_TextStyles();
    // A family of this system, so the boxes list its styles and sizes.
    style->textStyles.records[EQ_STYLE_NUMBER].fontFamily = QStringLiteral("DejaVu Sans");
    style->defaultTextStyle = EQ_STYLE_NUMBER;
    // This is where the 20pt expected in sampleStyleString comes from.
    style->setBaseSize(20.0);
}

void TestEqCharacterGrid::initialFontFromTheCurrentStyle()
{
    EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    style->textStyles.records[EQ_STYLE_TEXT].fontFamily = QStringLiteral("DejaVu Serif");
    style->textStyles.records[EQ_STYLE_TEXT].bold = true;
    style->defaultTextStyle = EQ_STYLE_TEXT;
    style->setBaseSize(18.7);
    CInsertCharacterDialog dialog(Qt::white);
    QCOMPARE(dialog.fontBox()->currentFont().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(dialog.characterFont().family(), QStringLiteral("DejaVu Serif"));
    // The base size of 18.7 is cut to whole points, not rounded, which would give 19.
    QCOMPARE(dialog.characterFont().pointSize(), 18);
    QCOMPARE(dialog.styleBox()->currentText(), QStringLiteral("Bold"));
    QVERIFY(dialog.characterFont().bold());
    QCOMPARE(dialog.characterColor(), QColor(Qt::black));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert Character"));
    // The dialog is not shown here, so this reads the child remembered for the focus, not the
    // widget that has the keyboard now.
    QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(dialog.grid()));

    // An automatic or unknown style number starts from the "number" style.
    style->defaultTextStyle = -1;
    CInsertCharacterDialog automatic(Qt::white);
    // DejaVu Sans is the family init gave the "number" record. The text record still holds DejaVu
    // Serif, so the two sources cannot be confused.
    QCOMPARE(automatic.characterFont().family(), QStringLiteral("DejaVu Sans"));
}

void TestEqCharacterGrid::cellAndTooltipOfA()
{
    CInsertCharacterDialog dialog(Qt::white);
    dialog.resize(900, 600);
    dialog.show();
    CInsertCharacterWidget *grid = dialog.grid();
    QCOMPARE(grid->columns(), 16);
    // 16 columns times 4096 rows make 65536 cells, one for each code point from 0 to 0xffff.
    QCOMPARE(grid->sizeHint(), QSize(16 * grid->squareSize(), 4096 * grid->squareSize()));
    // 65 is 4 * 16 + 1, so "A" lies in column 1 of row 4, both counted from 0.
    const QPoint a = cellCentre(grid, 65);
    QCOMPARE(a / grid->squareSize(), QPoint(1, 4));
    QCOMPARE(grid->codePointAt(a), 65);

    QTest::mouseMove(grid, a);
    // The tooltip may come up only after events are processed, so this polls instead of checking
    // once.
    QTRY_VERIFY(QToolTip::isVisible());
    // The tip shows the character at 24pt although the base size is 20, so its size is not that of
    // the dialog's font.
    QCOMPARE(QToolTip::text(), QStringLiteral("<p>Character: <span style=\"font-size: 24pt; font-family: "
                                              "DejaVu Sans\">A</span><p>Value: 0x41"));
    // A character that is markup in rich text is shown as itself.
    QTest::mouseMove(grid, cellCentre(grid, '<'));
    // Waits for the text and not for visibility, because the tip for "A" may still be on screen.
    QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("&lt;</span><p>Value: 0x3c")));
}

void TestEqCharacterGrid::clicksMarkAndAppend()
{
    CInsertCharacterDialog dialog(Qt::white);
    dialog.resize(900, 600);
    dialog.show();
    CInsertCharacterWidget *grid = dialog.grid();
    // No pick is -1, since 0 is the code point of a cell of its own.
    QCOMPARE(grid->lastKey(), -1);
    QCOMPARE(cellCornerColour(grid, 65), QColor(Qt::white));

    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(grid, 65));
    QCOMPARE(grid->lastKey(), 65);
    QCOMPARE(dialog.lineEdit()->text(), QStringLiteral("A"));
    QCOMPARE(cellCornerColour(grid, 65), QColor(Qt::yellow));

    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(grid, 65));
    // A second click on the marked cell appends again; it does not take the pick back.
    QCOMPARE(dialog.lineEdit()->text(), QStringLiteral("AA"));

    // 0x3b1 is 945, column 1 of row 59, far below the visible part. The click goes straight to the
    // grid widget, so no scrolling is needed.
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(grid, 0x3b1));
    QCOMPARE(dialog.lineEdit()->text(), QString("AA") + QChar(0x3b1));
    // Only the latest pick is marked: the new mark takes the yellow off the old cell.
    QCOMPARE(cellCornerColour(grid, 65), QColor(Qt::white));

    // The right button marks nothing.
    QTest::mouseClick(grid, Qt::RightButton, {}, cellCentre(grid, 66));
    QCOMPARE(grid->lastKey(), 0x3b1);
    // Nothing is appended either: the text keeps its two letters A and the alpha.
    QCOMPARE(dialog.lineEdit()->text().size(), 3);
}

void TestEqCharacterGrid::squareSize_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("largerThanSmallest");
    QTest::newRow("6 pt keeps 32 pixels") << "6" << false;
    QTest::newRow("1 pt keeps 32 pixels") << "1" << false;
    QTest::newRow("72 pt grows") << "72" << true;
}

void TestEqCharacterGrid::squareSize()
{
    QFETCH(QString, size);
    QFETCH(bool, largerThanSmallest);
    CInsertCharacterDialog dialog(Qt::white);
    dialog.show();
    QLineEdit *sizeText = dialog.sizeBox()->lineEdit();
    QVERIFY(sizeText);
    // The typed digits must replace the size already in the box; without the selection they would
    // be added to it.
    sizeText->selectAll();
    QTest::keyClicks(sizeText, size);
    CInsertCharacterWidget *grid = dialog.grid();
    QCOMPARE(grid->displayFont().pointSize(), size.toInt());
    // The x-height depends on the fonts and resolution of the machine, so the expected side is
    // computed. An x-height of 5 gives 15, raised to 32; one of 20 gives 60.
    const int threeXHeights = 3 * QFontMetrics(grid->displayFont()).xHeight();
    QCOMPARE(grid->squareSize(), qMax(32, threeXHeights));
    QCOMPARE(grid->squareSize() > 32, largerThanSmallest);
    // The widget itself must grow with its squares, not only its size hint.
    QCOMPARE(grid->size(), grid->sizeHint());
}

void TestEqCharacterGrid::sizeTextNotAWholeNumberIsIgnored_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction") << "12.5";
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "big";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
}

void TestEqCharacterGrid::sizeTextNotAWholeNumberIsIgnored()
{
    QFETCH(QString, text);
    CInsertCharacterDialog dialog(Qt::white);
    dialog.show();
    // A valid size comes first, so that the ignored text has a known value to fall back on: 24,
    // which differs from the 20 of init.
    dialog.sizeBox()->setEditText(QStringLiteral("24"));
    QCOMPARE(dialog.characterFont().pointSize(), 24);
    const int square = dialog.grid()->squareSize();
    // Created after the valid size, so only warnings caused by the text under test count. QFont
    // warns when it is given a size of 0 or less, so passing "0" or "-3" on to it would show here.
    WarningCollector collector;
    dialog.sizeBox()->setEditText(text);
    QCOMPARE(dialog.characterFont().pointSize(), 24);
    QCOMPARE(dialog.grid()->squareSize(), square);
    QVERIFY2(collector.warnings.isEmpty(), qPrintable(collector.warnings.join(QLatin1Char('\n'))));
    QVERIFY(dialog.sampleLabel()->text().contains(QStringLiteral("font-size: 24pt;")));
}

void TestEqCharacterGrid::missingSizeTakesTheEntryOneThirdDown_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("kept");
    QTest::newRow("13 is no standard size") << "13" << false;
    QTest::newRow("14 is kept") << "14" << true;
}

void TestEqCharacterGrid::missingSizeTakesTheEntryOneThirdDown()
{
    QFETCH(QString, before);
    QFETCH(bool, kept);
    CInsertCharacterDialog dialog(Qt::white);
    dialog.show();
    QComboBox *sizes = dialog.sizeBox();
    sizes->setEditText(before);
    // Changing the family makes the dialog choose a size entry anew. The text before the change
    // decides whether that size is found again.
    dialog.fontBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    QCOMPARE(dialog.characterFont().family(), QStringLiteral("DejaVu Serif"));
    // Whole-number division: a list of 18 entries falls back to index 6.
    const int expectedIndex = kept ? sizes->findText(before) : sizes->count() / 3;
    // Rules out the -1 that findText gives for a missing text, and index 0, which a refilled box
    // could show without any choice being made.
    QVERIFY(expectedIndex > 0);
    QCOMPARE(sizes->currentIndex(), expectedIndex);
    QCOMPARE(dialog.characterFont().pointSize(), sizes->itemText(expectedIndex).toInt());
}

void TestEqCharacterGrid::familyWithoutTheStyleTakesItsFirst()
{
    CInsertCharacterDialog dialog(Qt::white);
    dialog.show();
    QComboBox *styles = dialog.styleBox();
    styles->setCurrentIndex(styles->findText(QStringLiteral("Oblique")));
    QCOMPARE(styles->currentText(), QStringLiteral("Oblique"));
    QCOMPARE(dialog.characterFont().style(), QFont::StyleOblique);

    QFontDatabase database;
    const QString first = database.styles(QStringLiteral("Liberation Serif")).value(0);
    // Precondition of the case: if the new family began with Oblique, keeping the old style and
    // taking the first one would look the same.
    QVERIFY(first != QStringLiteral("Oblique"));
    dialog.fontBox()->setCurrentFont(QFont(QStringLiteral("Liberation Serif")));
    QCOMPARE(styles->currentIndex(), 0);
    QCOMPARE(styles->currentText(), first);
    QCOMPARE(dialog.characterFont().family(), QStringLiteral("Liberation Serif"));
    // The grid follows the box while it is refilled and then takes the family.
    const bool slanted = database.font(QStringLiteral("Liberation Serif"), first, 12).style() != QFont::StyleNormal;
    // Compared as slanted or upright, so italic and oblique count alike.
    QCOMPARE(dialog.characterFont().style() != QFont::StyleNormal, slanted);
}

void TestEqCharacterGrid::sampleStyleString()
{
    CInsertCharacterDialog dialog(QColor(0xfa, 0xfa, 0xf0));
    dialog.show();
    QComboBox *styles = dialog.styleBox();
    styles->setCurrentIndex(styles->findText(QStringLiteral("Bold Oblique")));
    // The style name is split into weight and slant, and Oblique is written as italic. The
    // background is the colour given to the constructor, and the black text is the starting
    // colour.
    QCOMPARE(dialog.sampleLabel()->text(),
             QStringLiteral("<span style=\"background-color: #fafaf0; color: #000000; font-size: 20pt; "
                            "font-family: DejaVu Sans; font-weight: bold; font-style: italic;\">ABCabc</span>"));
}

void TestEqCharacterGrid::cancelledColourKeepsTheColour()
{
    CInsertCharacterDialog dialog(Qt::white);
    dialog.show();
    ColourAnswer colour;
    // std::ref hands over the object itself and not a copy, so the reply can be changed between
    // the clicks and the counts read here.
    Answers answers(std::ref(colour));

    colour.answer = QColor(0x20, 0x40, 0xc0);
    QTest::mouseClick(dialog.colorButton(), Qt::LeftButton);
    QCOMPARE(colour.asked, 1);
    QCOMPARE(colour.askedWith, QColor(Qt::black));
    QCOMPARE(dialog.characterColor(), QColor(0x20, 0x40, 0xc0));

    colour.answer = QColor(); // Cancel
    QTest::mouseClick(dialog.colorButton(), Qt::LeftButton);
    QCOMPARE(colour.asked, 2);
    // The second question starts from the colour accepted last, not from the black of the start.
    QCOMPARE(colour.askedWith, QColor(0x20, 0x40, 0xc0));
    QCOMPARE(dialog.characterColor(), QColor(0x20, 0x40, 0xc0));
    QVERIFY(dialog.sampleLabel()->text().contains(QStringLiteral("color: #2040c0;")));
}

void TestEqCharacterGrid::insertButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picked");
    // 1 is an accepted dialog, 0 a rejected one, and -1 the value set before the click, meaning
    // that the dialog was not closed.
    QTest::addColumn<int>("expectedResult");
    QTest::addColumn<bool>("expectedWithStyle");
    QTest::newRow("insert with style") << "Insert with style" << "xy" << 1 << true;
    QTest::newRow("insert plain text") << "Insert plain text" << "xy" << 1 << false;
    QTest::newRow("nothing picked") << "Insert with style" << "" << 1 << true;
    QTest::newRow("copy leaves the dialog open") << "&Copy to clipboard" << "xy" << -1 << false;
    QTest::newRow("cancel") << "&Cancel" << "xy" << 0 << false;
}

void TestEqCharacterGrid::insertButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, picked);
    QFETCH(int, expectedResult);
    QFETCH(bool, expectedWithStyle);
    // A known text, so that a button that leaves the clipboard alone can be told from one that
    // writes to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    CInsertCharacterDialog dialog(Qt::white);
    dialog.resize(900, 600);
    dialog.show();
    // The text is picked cell by cell: "x" is 120 and "y" is 121, columns 8 and 9 of row 7.
    for (QChar c : picked)
        QTest::mouseClick(dialog.grid(), Qt::LeftButton, {}, cellCentre(dialog.grid(), c.unicode()));
    QCOMPARE(dialog.lineEdit()->text(), picked);

    QAbstractButton *b = buttonByText(&dialog, button);
    QVERIFY(b);
    // A new dialog's result is 0, the same as after Cancel. With -1 in place, a dialog that stayed
    // open can be told from a cancelled one.
    dialog.setResult(-1);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(dialog.result(), expectedResult);
    QCOMPARE(dialog.insertWithStyle(), expectedWithStyle);
    QCOMPARE(dialog.isVisible(), expectedResult == -1);
    // The text is handed out only after an insert button; after Cancel or a mere copy it is empty.
    QCOMPARE(dialog.textToInsert(), expectedResult == 1 ? picked : QString());
    // The insert buttons fill the clipboard as the copy button does. Only Cancel leaves the
    // earlier text there.
    QCOMPARE(QGuiApplication::clipboard()->text(), expectedResult == 0 ? QStringLiteral("before") : picked);
}

void TestEqCharacterGrid::lastRowsAndPictures()
{
    CInsertCharacterDialog dialog(Qt::white);
    dialog.resize(900, 600);
    dialog.show();
    QTest::mouseClick(dialog.grid(), Qt::LeftButton, {}, cellCentre(dialog.grid(), 65));
    QVERIFY(savePicture(&dialog, QStringLiteral("dialog_insert_character")));

    // The last cells of the plane, scrolled to and painted alone.
    CInsertCharacterWidget *grid = dialog.grid();
    QScrollBar *bar = dialog.scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // 0xfff0 is column 0 of the last row, 4095.
    const QPoint last = grid->cellOrigin(0xfff0);
    QCOMPARE(grid->codePointAt(cellCentre(grid, 0xffff)), 0xffff);
    // A point right of the last column belongs to no cell; it must not run on into the next row.
    QCOMPARE(grid->codePointAt(QPoint(grid->width() + 1, 1)), -1);
    // Starts three rows above the last, so it takes in rows 4092 to 4095. The whole grid would be
    // over 131000 pixels high even with the smallest squares.
    QVERIFY(savePicture(grid, QStringLiteral("grid_last_rows"),
                        QRect(last - QPoint(0, 3 * grid->squareSize()),
                              QSize(grid->width(), 4 * grid->squareSize()))));
}

// Creates the application object before the cases run; widgets, fonts and the clipboard need it.
QTEST_MAIN(TestEqCharacterGrid)
#include "tst_eqcharactergrid.moc"
