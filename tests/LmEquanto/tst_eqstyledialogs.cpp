// The size-classes dialog and the text-style dialogs: what they show of the
// current style, what OK writes back, Reset, and the colour question.
#include <QtTest>

#include <QtGui/QFontDatabase>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include "CDefineSizeDialog.h"
#include "CStyleDialogs.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "eq_dialog_helpers.h"

using namespace EqDialogTest;

// The data tables below use these vectors as column types, and addColumn and QFETCH identify a
// column's type through the meta-type system.
Q_DECLARE_METATYPE(QVector<double>)
Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Returns the live style object, not a copy. The dialogs read and write the same object, so a test
// prepares it through this pointer and later looks here for what OK stored.
EQUANTO__TheOneStyle *style()
{
    return globalsStorage().currentStyle();
}

// Reads the four boxes in the order of the style's sizes vector, as the whole numbers a spin box
// can hold. A stored 12.5 therefore has to be compared with the vector itself, not with this
// result.
QVector<int> shownSizes(const CDefineSizeDialog &dialog)
{
    QVector<int> shown;
    for (int i = 0; i < 4; ++i)
        shown << dialog.sizeBox(i)->value();
    return shown;
}

// Sends a real mouse click rather than calling accept() or reject(), so the button's own wiring is
// tested too. Callers show the dialog first.
void clickStandard(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(standardButton(dialog, which), Qt::LeftButton);
}

void clickReset(QDialog *dialog)
{
    // The button is looked up by its full text, including the & that marks the shortcut key.
    QAbstractButton *reset = buttonByText(dialog, QStringLiteral("&Reset"));
    // A failing QVERIFY leaves this helper only. The calling test is marked as failed but
    // continues with its next line.
    QVERIFY(reset);
    QTest::mouseClick(reset, Qt::LeftButton);
}

// Picks a family in a font box by its row and a style in a style box.
void pickFamily(QFontComboBox *box, const QString &family)
{
    // findText gives -1 for a family that is not installed. The check names that family in the
    // failure message instead of letting row -1 clear the selection.
    const int row = box->findText(family);
    QVERIFY2(row >= 0, qPrintable(family));
    box->setCurrentIndex(row);
}

// The style box holds the styles of the family selected at the moment, so a test that changes both
// calls pickFamily first.
void pickStyle(QComboBox *box, const QString &name)
{
    const int row = box->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    box->setCurrentIndex(row);
}

// Short lists: a dialog of the document view's first entries.
const QString kNames[3] = {QStringLiteral("Auto Math"), QStringLiteral("Text"), QStringLiteral("Function")};
// Runs parallel to kNames. An index of -1 marks the automatic entry, which has no table record to
// write to; the others are record indices. The count passed to the dialog decides how many of the
// three are used.
const int kIndices[3] = {-1, EQ_STYLE_TEXT, EQ_STYLE_FUNCTION};

} // namespace

// Drives the three dialogs through their widgets and compares the result with the current style,
// which all tests share. A test usually fills the style, builds and shows a dialog, edits or
// clicks, then checks the style again. The style has to be filled before the dialog is built,
// because the dialog takes its starting values from it. Init puts the shared style back between
// tests, so no test depends on what an earlier one stored.
class TestEqStyleDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sizeClasses_data();
    void sizeClasses();
    void sizeResetThenCancelOrOk_data();
    void sizeResetThenCancelOrOk();

    void elevenRowsTextToUser2();
    void automaticEntryIsNeverWritten();
    void untouchedOkKeepsTheTable();
    void weightStoredAsBold_data();
    void weightStoredAsBold();
    void familyWithoutTheStyleTakesItsFirst();
    void styleResetThenCancelOrOk_data();
    void styleResetThenCancelOrOk();
    void cancelledColourKeepsEveryRowsColour();

    void otherStyleStartsFrom_data();
    void otherStyleStartsFrom();
    void otherStyleChoice();
    void pictures();
};

void TestEqStyleDialogs::initTestCase()
{
    // Every test dereferences style(). When initTestCase fails, Qt Test runs none of the test
    // functions, so a missing style gives one clear failure instead of a crash.
    QVERIFY(style());
}

// Qt Test calls this before each test function and again before each data row, so a row does not
// see what the previous row's OK wrote.
void TestEqStyleDialogs::init()
{
    style()->textStyles = FS_TextStyles();
    // The base size is visible in later checks: chosenFont() has 12 points and the sample text
    // says "font-size: 12pt".
    style()->setBaseSize(12.0);
    // -1 means no other style has been chosen yet.
    style()->lastOtherStyle = -1;
}

// An editedRow of -1 means nothing is typed. "shown" holds the box values before any typing,
// "written" the style's sizes after OK.
void TestEqStyleDialogs::sizeClasses_data()
{
    QTest::addColumn<QVector<double>>("classes");
    QTest::addColumn<int>("editedRow");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVector<int>>("shown");
    QTest::addColumn<QVector<double>>("written");
    // The box drops the fraction and shows 12, yet OK must not turn the stored 12.5 into 12.
    QTest::newRow("left alone, 12.5 stays") << QVector<double>{17, 12.5, 9, 6} << -1 << QString()
                                            << QVector<int>{17, 12, 9, 6} << QVector<double>{17, 12.5, 9, 6};
    // 200 is shown as 127, and both 3 and 4.5 as 5. Since no box is edited, OK leaves the stored
    // values outside the limits as they were.
    QTest::newRow("outside 5 to 127 shown at the limits") << QVector<double>{200, 12, 3, 4.5} << -1 << QString()
                                                          << QVector<int>{127, 12, 5, 5}
                                                          << QVector<double>{200, 12, 3, 4.5};
    // Typing 14 in row 1 replaces 12.5, while the other three classes keep their values.
    QTest::newRow("edited class is the number shown") << QVector<double>{17, 12.5, 9, 6} << 1 << "14"
                                                      << QVector<int>{17, 12, 9, 6} << QVector<double>{17, 14, 9, 6};
    // The last class becomes 40, larger than the first at 17, and is accepted. The unedited 9.5
    // survives although its box shows 9.
    QTest::newRow("no order forced") << QVector<double>{17, 12, 9.5, 6} << 3 << "40" << QVector<int>{17, 12, 9, 6}
                                     << QVector<double>{17, 12, 9.5, 40};
}

void TestEqStyleDialogs::sizeClasses()
{
    QFETCH(QVector<double>, classes);
    QFETCH(int, editedRow);
    QFETCH(QString, typed);
    QFETCH(QVector<int>, shown);
    QFETCH(QVector<double>, written);
    style()->textStyles.sizes = classes;
    CDefineSizeDialog dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Define Size"));
    QCOMPARE(shownSizes(dialog), shown);
    if (editedRow >= 0) {
        QSpinBox *box = dialog.sizeBox(editedRow);
        box->setFocus();
        // With the old number selected, the typed digits replace it. Without this they would be
        // inserted into the existing text.
        box->selectAll();
        QTest::keyClicks(box, typed);
    }
    clickStandard(&dialog, QDialogButtonBox::Ok);
    // 1 is QDialog::Accepted. The dialog lives on the stack, so it can still be queried after it
    // has closed.
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(style()->textStyles.sizes, written);
}

void TestEqStyleDialogs::sizeResetThenCancelOrOk_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVector<double>>("written");
    QTest::newRow("Reset then Cancel") << false << QVector<double>{20, 12.5, 8, 7};
    QTest::newRow("Reset then OK") << true << QVector<double>{17, 12, 9, 6};
}

void TestEqStyleDialogs::sizeResetThenCancelOrOk()
{
    QFETCH(bool, ok);
    QFETCH(QVector<double>, written);
    // None of these equals its default, so a value written too early or not at all shows up in the
    // comparisons below.
    style()->textStyles.sizes = {20, 12.5, 8, 7};
    CDefineSizeDialog dialog;
    dialog.show();
    clickReset(&dialog);
    QCOMPARE(shownSizes(dialog), QVector<int>({17, 12, 9, 6}));
    // Reset changes the boxes alone. The style keeps its old sizes until OK, which is what lets
    // Cancel undo a Reset.
    QCOMPARE(style()->textStyles.sizes, QVector<double>({20, 12.5, 8, 7}));
    clickStandard(&dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    QCOMPARE(dialog.result(), ok ? 1 : 0);
    QCOMPARE(style()->textStyles.sizes, written);
}

void TestEqStyleDialogs::elevenRowsTextToUser2()
{
    // Without a list of names the dialog uses its full set: 12 entries, where entry 0 is the
    // automatic one without a row, leaving 11 rows numbered from 1.
    CDefineStyleDialog dialog(Qt::white);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Define Style"));
    QCOMPARE(dialog.entryCount(), 12);
    QVERIFY(!dialog.label(0));
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        // The samples may be labels too; a buddy marks those that name a row. The comparison below
        // also fixes the order of the rows.
        if (label->buddy())
            labels << label->text();
    }
    QCOMPARE(labels, QStringList({"Text:", "Function:", "Variable:", "Number:", "Greek:", "Vector:", "Fixed:",
                                  "Operator:", "Extra Math:", "User 1:", "User 2:"}));
    QCOMPARE(dialog.label(1)->buddy(), static_cast<QWidget *>(dialog.fontBox(1)));
    auto *grid = dialog.findChild<QGridLayout *>();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 11);
    QCOMPARE(grid->verticalSpacing(), 8);
    QCOMPARE(grid->horizontalSpacing(), 16);
}

void TestEqStyleDialogs::automaticEntryIsNeverWritten()
{
    TextStyleRecord &number = style()->textStyles.records[EQ_STYLE_NUMBER];
    number.fontFamily = QStringLiteral("DejaVu Serif");
    number.italic = true;
    number.color = QColor(0x12, 0x34, 0x56);
    // A real copy, whereas "number" refers to the live record. The record differs from its default
    // in family, slant and colour, so a Reset that reached it would be noticed.
    const TextStyleRecord numberBefore = number;
    style()->textStyles.records[EQ_STYLE_TEXT].fontFamily = QStringLiteral("DejaVu Sans");

    CDefineStyleDialog dialog(Qt::white, 2, kNames, kIndices);
    dialog.show();
    // The automatic entry starts from record 4 but has no row.
    QCOMPARE(dialog.entryFont(0).family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(!dialog.fontBox(0));
    // Reset followed by OK is the strongest case: Text returns to its default, while the record
    // that the automatic entry started from must stay as it was.
    clickReset(&dialog);
    clickStandard(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(style()->textStyles.records.at(EQ_STYLE_NUMBER), numberBefore);
    QCOMPARE(style()->textStyles.records.at(EQ_STYLE_TEXT), FS_TextStyles::defaultRecords().at(EQ_STYLE_TEXT));
}

void TestEqStyleDialogs::untouchedOkKeepsTheTable()
{
    style()->textStyles.records[EQ_STYLE_FUNCTION].bold = true;
    style()->textStyles.records[EQ_STYLE_VARIABLE].italic = true;
    // The vector is implicitly shared, but a later write to the style detaches it, so this copy
    // keeps the old values.
    const QVector<TextStyleRecord> before = style()->textStyles.records;
    CDefineStyleDialog dialog(Qt::white);
    dialog.show();
    clickStandard(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(style()->textStyles.records, before);
}

void TestEqStyleDialogs::weightStoredAsBold_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("fontStyle");
    // Weights are on the 0 to 99 scale, with 50 as normal. The record stores just a bold flag, so
    // these rows pin where the limit lies: 57 is not bold, 63 is.
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // URW base 35 (fonts-urw-base35): demi-bold and medium weights.
    QTest::newRow("demi-bold 63 is bold") << "URW Bookman [urw]" << "Demi" << 63 << true << false;
    QTest::newRow("medium 57 is not bold") << "C059 [urw]" << "Roman" << 57 << false << false;
    // Slant is stored independently of weight: not bold, but italic.
    QTest::newRow("medium italic 57") << "C059 [urw]" << "Italic" << 57 << false << true;
    QTest::newRow("bold 75") << "DejaVu Sans" << "Bold" << 75 << true << false;
}

void TestEqStyleDialogs::weightStoredAsBold()
{
    QFETCH(QString, family);
    QFETCH(QString, fontStyle);
    QFETCH(int, weight);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    CDefineStyleDialog dialog(Qt::white, 3, kNames, kIndices);
    dialog.show();
    const int function = 2; // "Function", style 7
    pickFamily(dialog.fontBox(function), family);
    pickStyle(dialog.styleBox(function), fontStyle);
    // The dialog's font keeps the exact weight, for example 63, while the sample and the stored
    // record reduce it to bold or normal.
    QCOMPARE(dialog.entryFont(function).weight(), weight);
    QVERIFY(dialog.sample(function)->text().contains(bold ? QStringLiteral("font-weight: bold;")
                                                         : QStringLiteral("font-weight: normal;")));
    clickStandard(&dialog, QDialogButtonBox::Ok);
    const TextStyleRecord &record = style()->textStyles.records.at(EQ_STYLE_FUNCTION);
    QCOMPARE(record.fontFamily, family);
    QCOMPARE(record.bold, bold);
    QCOMPARE(record.italic, italic);
    // The dialog edits family, style and colour. The style hint has to survive a change of family.
    QCOMPARE(record.styleHint, FS_TextStyles::defaultRecords().at(EQ_STYLE_FUNCTION).styleHint);
}

void TestEqStyleDialogs::familyWithoutTheStyleTakesItsFirst()
{
    CDefineStyleDialog dialog(Qt::white, 3, kNames, kIndices);
    dialog.show();
    const int text = 1;
    pickFamily(dialog.fontBox(text), QStringLiteral("DejaVu Sans"));
    pickStyle(dialog.styleBox(text), QStringLiteral("Oblique"));
    QCOMPARE(dialog.entryStyleName(text), QStringLiteral("Oblique"));
    // The sample knows only italic or normal, so an oblique face is shown as italic.
    QVERIFY(dialog.sample(text)->text().contains(QStringLiteral("font-style: italic;")));

    // Bold is kept where the new family has it; Oblique is not.
    pickFamily(dialog.fontBox(text), QStringLiteral("Liberation Serif"));
    // The first style is asked from the font database, since its name and slant depend on the
    // fonts installed.
    const QString first = QFontDatabase().styles(QStringLiteral("Liberation Serif")).value(0);
    QCOMPARE(dialog.styleBox(text)->currentIndex(), 0);
    QCOMPARE(dialog.entryStyleName(text), first);
    QCOMPARE(dialog.entryFont(text).family(), QStringLiteral("Liberation Serif"));
    const bool slanted = QFontDatabase().font(QStringLiteral("Liberation Serif"), first, 12).style() != QFont::StyleNormal;
    QVERIFY(dialog.sample(text)->text().contains(slanted ? QStringLiteral("font-style: italic;")
                                                        : QStringLiteral("font-style: normal;")));
    QVERIFY(dialog.sample(text)->text().contains(QStringLiteral("font-family: Liberation Serif;")));

    // Both families have a style named Bold, so this time the change of family keeps the selection
    // instead of falling back to row 0.
    pickStyle(dialog.styleBox(text), QStringLiteral("Bold"));
    pickFamily(dialog.fontBox(text), QStringLiteral("DejaVu Serif"));
    QCOMPARE(dialog.styleBox(text)->currentText(), QStringLiteral("Bold"));
    QVERIFY(dialog.entryFont(text).bold());
}

void TestEqStyleDialogs::styleResetThenCancelOrOk_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("Reset then Cancel") << false;
    QTest::newRow("Reset then OK") << true;
}

void TestEqStyleDialogs::styleResetThenCancelOrOk()
{
    QFETCH(bool, ok);
    // Every record gets a family and colour unlike its default, so a restored record can be told
    // from an untouched one.
    for (TextStyleRecord &record : style()->textStyles.records) {
        record.fontFamily = QStringLiteral("DejaVu Sans");
        record.color = QColor(0, 0x80, 0);
    }
    const QVector<TextStyleRecord> before = style()->textStyles.records;
    CDefineStyleDialog dialog(Qt::white);
    dialog.show();
    // Row 3 is also edited in the dialog, so Reset has to discard pending edits as well as the
    // values taken from the style.
    pickStyle(dialog.styleBox(3), QStringLiteral("Bold"));
    clickReset(&dialog);
    QCOMPARE(dialog.entryFont(3).family(), QStringLiteral("Times New Roman"));
    QVERIFY(!dialog.entryFont(3).bold());
    QCOMPARE(dialog.entryColor(5), QColor(Qt::black));
    QCOMPARE(style()->textStyles.records, before);

    clickStandard(&dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    QCOMPARE(dialog.result(), ok ? 1 : 0);
    if (!ok) {
        QCOMPARE(style()->textStyles.records, before);
        return;
    }
    // Every shown style is back at its default; "number" through its row only.
    const QVector<TextStyleRecord> defaults = FS_TextStyles::defaultRecords();
    // The eleven records behind the eleven rows. Indices 5 and 6 are not among them.
    for (int index : {9, 7, 2, 4, 0, 3, 1, 8, 10, 11, 12})
        QCOMPARE(style()->textStyles.records.at(index), defaults.at(index));
    // The keyword style has no row, so even Reset with OK leaves its changed family and colour in
    // place.
    QCOMPARE(style()->textStyles.records.at(EQ_STYLE_KEYWORD), before.at(EQ_STYLE_KEYWORD));
}

void TestEqStyleDialogs::cancelledColourKeepsEveryRowsColour()
{
    CDefineStyleDialog dialog(Qt::white);
    dialog.show();
    ColourAnswer colour;
    // std::ref makes the helper use this very object, so answers set later take effect and its
    // counters can be read here. "colour" is declared first and thus outlives "answers".
    Answers answers(std::ref(colour));
    for (int i = 1; i < dialog.entryCount(); ++i) {
        // Hues run from 30 in row 1 to 330 in row 11, all below 360 and all different, so a colour
        // that landed in the wrong row would be seen.
        const QColor chosen = QColor::fromHsv(i * 30, 200, 200).toRgb();
        colour.answer = chosen;
        QTest::mouseClick(dialog.colorButton(i), Qt::LeftButton);
        QCOMPARE(dialog.entryColor(i).rgba(), chosen.rgba());
        // An invalid colour is what Qt's colour dialog returns when it is cancelled. The row must
        // keep its earlier colour and not store the invalid one.
        colour.answer = QColor();
        QTest::mouseClick(dialog.colorButton(i), Qt::LeftButton);
        // The second question has to start from the colour just chosen, not from the one the
        // dialog opened with.
        QCOMPARE(colour.askedWith.rgba(), chosen.rgba());
        QVERIFY(dialog.entryColor(i).isValid());
        QCOMPARE(dialog.entryColor(i).rgba(), chosen.rgba());
        QVERIFY(dialog.sample(i)->text().contains(QStringLiteral("color: %1;").arg(chosen.name())));
    }
    // Two questions for each of the 11 rows, 22 in all. Entry 0 has no button and stays black.
    QCOMPARE(colour.asked, 2 * 11);
    QCOMPARE(dialog.entryColor(0), QColor(Qt::black));
    clickStandard(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(style()->textStyles.records.at(EQ_STYLE_TEXT).color.rgba(), QColor::fromHsv(30, 200, 200).rgba());
    QVERIFY(style()->textStyles.records.at(EQ_STYLE_USER2).color.isValid());
}

void TestEqStyleDialogs::otherStyleStartsFrom_data()
{
    QTest::addColumn<int>("lastOther");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("italic");
    QTest::newRow("none chosen yet: record 4") << -1 << "DejaVu Serif" << true;
    QTest::newRow("the text style") << int(EQ_STYLE_TEXT) << "Liberation Mono" << false;
    // An index of 40 falls back to the same record as -1 instead of reading past the end of the
    // table.
    QTest::newRow("outside the table: record 4") << 40 << "DejaVu Serif" << true;
}

void TestEqStyleDialogs::otherStyleStartsFrom()
{
    QFETCH(int, lastOther);
    QFETCH(QString, family);
    QFETCH(bool, italic);
    TextStyleRecord &number = style()->textStyles.records[EQ_STYLE_NUMBER];
    number.fontFamily = QStringLiteral("DejaVu Serif");
    // Only this record is made italic, so the slant tells which of the two records the dialog
    // started from; the colour check below relies on that.
    number.italic = true;
    number.color = QColor(0x12, 0x34, 0x56);
    TextStyleRecord &text = style()->textStyles.records[EQ_STYLE_TEXT];
    text.fontFamily = QStringLiteral("Liberation Mono");
    text.color = QColor(0x65, 0x43, 0x21);
    style()->lastOtherStyle = lastOther;

    COtherStyleDialog dialog(Qt::white);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Other Style"));
    QCOMPARE(dialog.chosenFont().family(), family);
    QCOMPARE(dialog.chosenFont().italic(), italic);
    QCOMPARE(dialog.chosenFont().pointSize(), 12);
    QCOMPARE(dialog.chosenColor(), italic ? number.color : text.color);
    // The font box must agree with the chosen font, otherwise the dialog would show one family and
    // return another.
    QCOMPARE(dialog.fontBox()->currentFont().family(), family);
    QVERIFY(dialog.sample()->text().endsWith(QStringLiteral(">Sample Text: 2 + 2</span>")));
}

void TestEqStyleDialogs::otherStyleChoice()
{
    // lastOtherStyle is still -1 from init, so the dialog starts from this record. Its family
    // differs from the one picked later, which makes that pick a real change.
    style()->textStyles.records[EQ_STYLE_NUMBER].fontFamily = QStringLiteral("DejaVu Sans");
    COtherStyleDialog dialog(QColor(0xee, 0xee, 0xee));
    dialog.show();
    ColourAnswer colour;
    Answers answers(std::ref(colour));
    colour.answer = QColor(0xaa, 0, 0);
    QTest::mouseClick(dialog.colorButton(), Qt::LeftButton);
    // The second question is cancelled; #aa0000 must remain in both the sample and the result.
    colour.answer = QColor();
    QTest::mouseClick(dialog.colorButton(), Qt::LeftButton);
    pickFamily(dialog.fontBox(), QStringLiteral("DejaVu Serif"));
    pickStyle(dialog.styleBox(), QStringLiteral("Bold Italic"));
    // Compares the whole markup: the background comes from the constructor argument, the size from
    // the base size, the rest from the choices made above.
    QCOMPARE(dialog.sample()->text(),
             QStringLiteral("<span style=\"background-color: #eeeeee; color: #aa0000; font-size: 12pt; "
                            "font-family: DejaVu Serif; font-weight: bold; font-style: italic;\">"
                            "Sample Text: 2 + 2</span>"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), 1);
    // The choice is read from the dialog after it closes; this test does not look for it in the
    // style table.
    QCOMPARE(dialog.chosenFont().family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(dialog.chosenFont().bold());
    QVERIFY(dialog.chosenFont().italic());
    QCOMPARE(dialog.chosenColor(), QColor(0xaa, 0, 0));
}

// Saves a picture of each dialog and checks just that saving worked; the images are not compared
// with anything. The 12.5 gives the size dialog a fractional class to show.
void TestEqStyleDialogs::pictures()
{
    style()->textStyles.sizes = {17, 12.5, 9, 6};
    CDefineSizeDialog sizes;
    sizes.show();
    QVERIFY(savePicture(&sizes, QStringLiteral("dialog_define_size")));
    CDefineStyleDialog styles(Qt::white);
    styles.show();
    QVERIFY(savePicture(&styles, QStringLiteral("dialog_define_style")));
    COtherStyleDialog other(Qt::white);
    other.show();
    QVERIFY(savePicture(&other, QStringLiteral("dialog_other_style")));
}

// Supplies main() with the QApplication that widgets and the font database need. The moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestEqStyleDialogs)
#include "tst_eqstyledialogs.moc"
