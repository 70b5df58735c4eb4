// The questions asked while a content template is inserted: shown defaults,
// limits and what each dialog hands back after the user's keys.
#include <QtTest>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <memory>

#include "CMmlDialogs.h"
#include "eq_dialog_helpers.h"

using namespace EqDialogTest;

namespace {

// The values run from 0 without gaps, because the tests below loop from Ci to Selector and use the
// value as an index into arrays of six names. A new kind needs a name at the same position in both
// arrays and its own case in makeDialog; placed after Selector, it also needs a new end for both
// loops.
enum Kind { Ci, Cn, Declare, Qualifier, Table, Selector };

// Takes an int because the kind travels through a test data column of that type. The caller owns
// the dialog, which has not been shown yet. Selector has no case of its own and comes out of the
// default branch, so an unknown number gives a selector dialog too.
std::unique_ptr<QDialog> makeDialog(int kind)
{
    switch (kind) {
    case Ci:
        return std::make_unique<CMmlCiDlg>();
    case Cn:
        return std::make_unique<CMmlCnDlg>();
    case Declare:
        return std::make_unique<CMmlDeclareDlg>();
    case Qualifier:
        // The flags passed here and to the table dialog switch their optional fields on, so
        // pictures() captures both dialogs with those fields in view.
        return std::make_unique<CMmlQualifierDlg>(QStringLiteral("sum"), true);
    case Table:
        return std::make_unique<CMmlTableDlg>(true, 3, true, 4);
    default:
        return std::make_unique<QMmlSelectorDlg>(QStringLiteral("Arguments of the \"plus\" operator"), 2);
    }
}

// Sends key events instead of setting values, so the widget applies its own steps and limits. With
// times 0 nothing is sent, which is how the "left alone" rows keep a default untouched.
void pressKey(QWidget *w, int key, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(w, Qt::Key(key));
}

// Types a number over the whole text of a spin box.
void typeNumber(QSpinBox *box, const QString &text)
{
    box->setFocus();
    // Without the selection the typed digits would join the number already in the box instead of
    // replacing it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// A failed QVERIFY returns from this helper alone and the calling test runs on. The callers
// compare result() with Accepted straight afterwards.
void clickOk(QDialog *dialog)
{
    QAbstractButton *ok = standardButton(dialog, QDialogButtonBox::Ok);
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Keeps the order of the box: the tests compare whole lists, and the numbers of Down keys in their
// rows depend on the positions.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Shared by the identifier and the declaration test, whose type boxes must offer the same entries
// in the same order. The first entry is empty, so a box left on it hands back an empty type.
const QStringList kIdentifierTypes = {QString(), "integer", "real", "rational", "complex-cartesian",
                                      "complex-polar", "complex", "constant", "function", "interval",
                                      "list", "matrix", "set", "vector"};

} // namespace

class TestEqContentDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there, so the two must be renamed together.
    void identifierType_data();
    void identifierType();
    void numberTypeAndBase_data();
    void numberTypeAndBase();
    void declaration_data();
    void declaration();
    void qualifier_data();
    void qualifier();
    void tableSize_data();
    void tableSize();
    void argumentCount_data();
    void argumentCount();
    void mnemonicFocusesItsField();
    void cancelAndCloseGiveZero_data();
    void cancelAndCloseGiveZero();
    void pictures();
};

void TestEqContentDialogs::identifierType_data()
{
    // The test fetches the columns by name while it runs, so a name or type changed here must be
    // changed in its QFETCH line as well.
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("left alone: empty type") << 0 << QString() << QString();
    QTest::newRow("picked from the list") << 2 << QString() << QStringLiteral("real");
    // The text is not in the list; its capital, hyphen and space must come back unchanged.
    QTest::newRow("typed type handed back as typed") << 0 << QStringLiteral("my-Type 2") << QStringLiteral("my-Type 2");
}

void TestEqContentDialogs::identifierType()
{
    QFETCH(int, downs);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    CMmlCiDlg dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Token element: Identifier"));
    QCOMPARE(itemsOf(dialog.typeBox()), kIdentifierTypes);
    QVERIFY(dialog.typeBox()->isEditable());
    // Starting at entry 0 makes the number of Down keys equal to the index picked: two presses
    // reach "real". That entry is empty, so typed text has nothing to clear first.
    QCOMPARE(dialog.typeBox()->currentIndex(), 0);

    pressKey(dialog.typeBox(), Qt::Key_Down, downs);
    if (!typed.isEmpty())
        QTest::keyClicks(dialog.typeBox()->lineEdit(), typed);
    // The dialog was shown with show() and not run with exec(), so the click is handled right here
    // and the result is read from the dialog while it still exists.
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.typeText(), expected);
}

void TestEqContentDialogs::numberTypeAndBase_data()
{
    QTest::addColumn<int>("typeDowns");
    QTest::addColumn<int>("baseKey");
    QTest::addColumn<int>("basePresses");
    QTest::addColumn<QString>("expectedType");
    QTest::addColumn<int>("expectedBase");
    QTest::newRow("left alone: <none>, base 10") << 0 << int(Qt::Key_Up) << 0 << "<none>" << 10;
    // A Page key moves a spin box by ten steps. Five presses from 10 would lead to 60, and the box
    // stops at 36; in the next row the first PageDown would already reach 0, so the box stops at
    // 2.
    QTest::newRow("base stops at 36") << 0 << int(Qt::Key_PageUp) << 5 << "<none>" << 36;
    QTest::newRow("base stops at 2") << 0 << int(Qt::Key_PageDown) << 5 << "<none>" << 2;
    QTest::newRow("type picked, base 16") << 2 << int(Qt::Key_Up) << 6 << "integer" << 16;
    // Nine presses on a list of seven entries show that the selection stays on the last one and
    // does not wrap round.
    QTest::newRow("last type") << 9 << int(Qt::Key_Down) << 1 << "constant" << 9;
}

void TestEqContentDialogs::numberTypeAndBase()
{
    QFETCH(int, typeDowns);
    QFETCH(int, baseKey);
    QFETCH(int, basePresses);
    QFETCH(QString, expectedType);
    QFETCH(int, expectedBase);
    CMmlCnDlg dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Token element: Number"));
    QCOMPARE(itemsOf(dialog.typeBox()), QStringList({"<none>", "real", "integer", "rational",
                                                     "complex-cartesian", "complex-polar", "constant"}));
    // Unlike the identifier's type box this one takes no free text, so the keys can only choose
    // among the listed types.
    QVERIFY(!dialog.typeBox()->isEditable());
    QCOMPARE(dialog.baseBox()->minimum(), 2);
    QCOMPARE(dialog.baseBox()->maximum(), 36);

    pressKey(dialog.typeBox(), Qt::Key_Down, typeDowns);
    pressKey(dialog.baseBox(), baseKey, basePresses);
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.typeText(), expectedType);
    QCOMPARE(dialog.base(), expectedBase);
}

void TestEqContentDialogs::declaration_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("occurrenceDowns");
    QTest::addColumn<bool>("clickSlot");
    QTest::addColumn<int>("expectedArguments");
    QTest::addColumn<QString>("expectedOccurrence");
    QTest::addColumn<bool>("expectedSlot");
    // The slot box starts ticked, so the untouched dialog answers true and the single click of the
    // next row turns it off.
    QTest::newRow("left alone") << QString() << QString() << 0 << false << 0 << "<none>" << true;
    QTest::newRow("all edited") << "fn" << "2" << 3 << true << 2 << "function-model" << false;
    // The 4 is accepted, but the 5 would make 45, above the maximum of 30, so the box refuses that
    // digit and stays at 4.
    QTest::newRow("count beyond 30 is refused") << "set" << "45" << 1 << false << 4 << "prefix" << true;
}

void TestEqContentDialogs::declaration()
{
    QFETCH(QString, typed);
    QFETCH(QString, arguments);
    QFETCH(int, occurrenceDowns);
    QFETCH(bool, clickSlot);
    QFETCH(int, expectedArguments);
    QFETCH(QString, expectedOccurrence);
    QFETCH(bool, expectedSlot);
    CMmlDeclareDlg dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Attributes of the 'declare' constructor"));
    QCOMPARE(itemsOf(dialog.typeBox()), kIdentifierTypes);
    QVERIFY(dialog.typeBox()->isEditable());
    QCOMPARE(itemsOf(dialog.occurrenceBox()), QStringList({"<none>", "prefix", "infix", "function-model"}));
    QCOMPARE(dialog.argumentsBox()->minimum(), 0);
    QCOMPARE(dialog.argumentsBox()->maximum(), 30);
    QCOMPARE(dialog.slotBox()->text(),
             QStringLiteral("Insert a slot into the constructor for initializing of the variable"));

    if (!typed.isEmpty())
        QTest::keyClicks(dialog.typeBox()->lineEdit(), typed);
    if (!arguments.isEmpty())
        typeNumber(dialog.argumentsBox(), arguments);
    pressKey(dialog.occurrenceBox(), Qt::Key_Down, occurrenceDowns);
    // The click lands near the left edge at half height, so its place does not depend on how wide
    // the long label makes the box.
    if (clickSlot)
        QTest::mouseClick(dialog.slotBox(), Qt::LeftButton, {}, QPoint(4, dialog.slotBox()->height() / 2));
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.typeText(), typed);
    QCOMPARE(dialog.arguments(), expectedArguments);
    QCOMPARE(dialog.occurrenceText(), expectedOccurrence);
    QCOMPARE(dialog.insertSlot(), expectedSlot);
}

void TestEqContentDialogs::qualifier_data()
{
    QTest::addColumn<bool>("showCount");
    QTest::addColumn<int>("operatorDowns");
    QTest::addColumn<int>("countUps");
    QTest::addColumn<QString>("expectedOperator");
    QTest::addColumn<int>("expectedCount");
    QTest::newRow("count shown, left alone") << true << 0 << 0 << "and" << 1;
    // "sum" is entry 21 counted from 0, so 21 presses reach it from "and". The count starts at 1,
    // and two steps up give 3.
    QTest::newRow("count shown and raised") << true << 21 << 2 << "sum" << 3;
    // 25 presses reach the last of the 26 operators. Forty steps up from 1 would give 41, so the
    // count stops at its maximum of 30.
    QTest::newRow("count stops at 30") << true << 25 << 40 << "xor" << 30;
    // The 3 is not sent to the dialog: the test presses keys on the count box only when it is
    // shown. The answer must still be a usable count, 1.
    QTest::newRow("count hidden hands back 1") << false << 1 << 3 << "cartesianproduct" << 1;
}

void TestEqContentDialogs::qualifier()
{
    QFETCH(bool, showCount);
    QFETCH(int, operatorDowns);
    QFETCH(int, countUps);
    QFETCH(QString, expectedOperator);
    QFETCH(int, expectedCount);
    CMmlQualifierDlg dialog(QStringLiteral("Sum over q3"), showCount);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sum over q3"));
    const QStringList operators = itemsOf(dialog.operatorBox());
    QCOMPARE(operators.size(), 26);
    QCOMPARE(operators.first(), QStringLiteral("and"));
    QCOMPARE(operators.last(), QStringLiteral("xor"));
    // A child widget reports itself visible only once its window is shown, so these checks have to
    // come after show().
    QCOMPARE(dialog.countBox()->isVisible(), showCount);
    QCOMPARE(dialog.countBox()->isEnabled(), showCount);
    // Takes the second label found in the dialog. value(1) gives null when there are fewer than
    // two, so the next line fails the test cleanly. The order of the labels in the dialog
    // therefore matters here.
    auto *countLabel = qobject_cast<QLabel *>(dialog.findChildren<QLabel *>().value(1));
    QVERIFY(countLabel);
    QCOMPARE(countLabel->buddy(), dialog.countBox());
    QCOMPARE(countLabel->isVisible(), showCount);

    pressKey(dialog.operatorBox(), Qt::Key_Down, operatorDowns);
    if (showCount)
        pressKey(dialog.countBox(), Qt::Key_Up, countUps);
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.operatorText(), expectedOperator);
    QCOMPARE(dialog.count(), expectedCount);
}

void TestEqContentDialogs::tableSize_data()
{
    QTest::addColumn<bool>("showRows");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("showColumns");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("shownRows");
    QTest::addColumn<int>("shownColumns");
    QTest::addColumn<QString>("typedRows");
    QTest::addColumn<int>("expectedRows");
    QTest::addColumn<int>("expectedColumns");
    // Start values outside 1 to 50 are moved to the nearer end: 0 becomes 1 and 60 becomes 50, and
    // an untouched dialog hands those back.
    QTest::newRow("0 shows 1, 60 shows 50") << true << 0 << true << 60 << 1 << 50 << QString() << 1 << 50;
    QTest::newRow("negative shows 1") << true << -7 << true << 5 << 1 << 5 << QString() << 1 << 5;
    QTest::newRow("rows typed") << true << 5 << true << 5 << 5 << 5 << "12" << 12 << 5;
    // A hidden field is limited in the same way and still answers: 99 rows become 50, though the
    // user never sees that number.
    QTest::newRow("hidden rows keep the clamped 50") << false << 99 << true << 3 << 50 << 3 << QString() << 50 << 3;
    QTest::newRow("hidden columns keep the clamped 1") << true << 5 << false << 0 << 5 << 1 << "7" << 7 << 1;
}

void TestEqContentDialogs::tableSize()
{
    QFETCH(bool, showRows);
    QFETCH(int, rows);
    QFETCH(bool, showColumns);
    QFETCH(int, columns);
    QFETCH(int, shownRows);
    QFETCH(int, shownColumns);
    QFETCH(QString, typedRows);
    QFETCH(int, expectedRows);
    QFETCH(int, expectedColumns);
    CMmlTableDlg dialog(showRows, rows, showColumns, columns);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Table Properties"));
    // The start values are checked before any key is sent, so a wrong limit in the constructor is
    // told apart from a wrong reading at the end.
    QCOMPARE(dialog.rowsBox()->value(), shownRows);
    QCOMPARE(dialog.columnsBox()->value(), shownColumns);
    QCOMPARE(dialog.rowsBox()->isVisible(), showRows);
    QCOMPARE(dialog.columnsBox()->isVisible(), showColumns);
    QCOMPARE(dialog.rowsBox()->maximum(), 50);
    QCOMPARE(dialog.columnsBox()->minimum(), 1);

    if (!typedRows.isEmpty())
        typeNumber(dialog.rowsBox(), typedRows);
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.rows(), expectedRows);
    QCOMPARE(dialog.columns(), expectedColumns);
}

void TestEqContentDialogs::argumentCount_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("expected");
    QTest::newRow("starts at the minimum 1") << 1 << int(Qt::Key_Up) << 0 << 1;
    QTest::newRow("minimum 2 cannot go below 2") << 2 << int(Qt::Key_Down) << 3 << 2;
    // From 2, five PageUp presses would lead to 52, and the box stops at 30.
    QTest::newRow("maximum 30") << 2 << int(Qt::Key_PageUp) << 5 << 30;
    QTest::newRow("raised by 4") << 2 << int(Qt::Key_Up) << 4 << 6;
}

void TestEqContentDialogs::argumentCount()
{
    QFETCH(int, minimum);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, expected);
    QMmlSelectorDlg dialog(QStringLiteral("Arguments of the \"plus\" operator"), minimum);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Arguments of the \"plus\" operator"));
    // The minimum passed in is also the start value, so a dialog confirmed at once answers with
    // the smallest count allowed.
    QCOMPARE(dialog.argumentsBox()->value(), minimum);
    pressKey(dialog.argumentsBox(), key, presses);
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.arguments(), expected);
}

void TestEqContentDialogs::mnemonicFocusesItsField()
{
    CMmlCnDlg dialog;
    dialog.show();
    // Shortcuts and focusWidget() both depend on the window being active, so the test activates
    // the dialog and waits for that before it sends the key.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Puts the focus on the other field first, so the final check can only pass if Alt+B really
    // moves it.
    dialog.typeBox()->setFocus();
    QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.baseBox()));
}

void TestEqContentDialogs::cancelAndCloseGiveZero_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("viaClose");
    // Must list the names in the order of Kind, since the loop below reads them by that value. Six
    // kinds with two ways out give twelve rows.
    const char *names[] = {"identifier", "number", "declare", "qualifier", "table", "selector"};
    for (int kind = Ci; kind <= Selector; ++kind) {
        QTest::addRow("%s: Cancel", names[kind]) << kind << false;
        QTest::addRow("%s: window closed", names[kind]) << kind << true;
    }
}

void TestEqContentDialogs::cancelAndCloseGiveZero()
{
    QFETCH(int, kind);
    QFETCH(bool, viaClose);
    std::unique_ptr<QDialog> dialog = makeDialog(kind);
    QDialog *raw = dialog.get();
    // exec() blocks in its own event loop, so the user's action is queued beforehand and runs once
    // that loop turns. The dialog is passed as context, which drops the call if the dialog is
    // destroyed first.
    QTimer::singleShot(0, raw, [raw, viaClose] {
        if (viaClose) {
            raw->close();
        } else {
            QAbstractButton *cancel = standardButton(raw, QDialogButtonBox::Cancel);
            if (cancel)
                QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    // Both ways out must give 0, the value of QDialog::Rejected, which callers take as a cancel.
    QCOMPARE(raw->exec(), 0);
    QVERIFY(!raw->isVisible());
}

void TestEqContentDialogs::pictures()
{
    const char *names[] = {"identifier", "number", "declare", "qualifier", "table", "selector"};
    for (int kind = Ci; kind <= Selector; ++kind) {
        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        dialog->show();
        // The name becomes part of the picture's name, as in "dialog_content_table". The first
        // picture that cannot be saved ends the test, and the kinds after it get none.
        QVERIFY(savePicture(dialog.get(), QStringLiteral("dialog_content_") + QLatin1String(names[kind])));
    }
}

// Supplies main() with the application object the widgets need and runs the private slots. The
// class with Q_OBJECT lives in a source file, so its generated moc code has to be included below.
QTEST_MAIN(TestEqContentDialogs)
#include "tst_eqcontentdialogs.moc"
