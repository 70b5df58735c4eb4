// The page set-up dialog: margins and line spacing shown and handed back,
// and the print page set-up answered through the dialog point.
#include <QtTest>

#include <QtPrintSupport/QPageSetupDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include "CPageSetupDialog.h"
#include "eq_dialog_helpers.h"

using namespace EqDialogTest;

// Test data columns hold values through Qt's meta-type system, and these lines make the two vector
// types known to it for the columns expectedShown and expectedEdges.
Q_DECLARE_METATYPE(QVector<int>)
Q_DECLARE_METATYPE(QVector<double>)

namespace {

// The rectangle is a mere carrier for four numbers: its edges are the margins, not a position and
// size. Right may be smaller than left, as with 12.7 and 5.99, which gives a negative width, so it
// must not be normalized.
QRectF marginsOf(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QVector<int> shown(const CPageSetupDialog &dialog)
{
    return {dialog.leftBox()->value(), dialog.topBox()->value(), dialog.rightBox()->value(),
            dialog.bottomBox()->value(), dialog.spacingBox()->value()};
}

// QRectF compares with a tolerance. Taking the edges out as plain doubles allows an exact
// comparison.
QVector<double> edges(const QRectF &r)
{
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// The order is that of shown(), and the field column of the test rows depends on it. The index
// must be 0 to 4, as it is not checked.
QSpinBox *fieldOf(const CPageSetupDialog &dialog, int i)
{
    QSpinBox *fields[] = {dialog.leftBox(), dialog.topBox(), dialog.rightBox(), dialog.bottomBox(),
                          dialog.spacingBox()};
    return fields[i];
}

void clickOk(QDialog *dialog)
{
    QTest::mouseClick(standardButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

// Each test builds the dialog on the stack, shows it and works it with simulated keys and clicks,
// then reads the results from margins() and lineSpacing(). The dialog takes spacing as a factor
// but shows it in percent.
class TestEqPageSetup : public QObject
{
    Q_OBJECT

private slots:
    void untouchedValuesComeBackAsPassed_data();
    void untouchedValuesComeBackAsPassed();
    void editedFieldsAreTheNumbersShown_data();
    void editedFieldsAreTheNumbersShown();
    void printPageSetupChangesNothing_data();
    void printPageSetupChangesNothing();
    void layoutAndPicture();
};

// Shown values are cut, not rounded: 12.7 shows 12, and 1.257 shows 125. 1.15 times 100 falls just
// below 115 in floating point, so plain cutting would show 114. Values beyond the limits are shown
// at the limit, 150 as 99, yet come back as 150.
void TestEqPageSetup::untouchedValuesComeBackAsPassed_data()
{
    QTest::addColumn<QRectF>("margins");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QVector<int>>("expectedShown");
    QTest::newRow("whole numbers") << marginsOf(4, 4, 4, 4) << 1.0 << QVector<int>{4, 4, 4, 4, 100};
    QTest::newRow("fractions are shown cut") << marginsOf(12.7, 3.2, 5.99, 0.25) << 1.257
                                             << QVector<int>{12, 3, 5, 0, 125};
    QTest::newRow("rounding noise of 1.15 shows 115") << marginsOf(0, 0, 0, 0) << 1.15
                                                      << QVector<int>{0, 0, 0, 0, 115};
    QTest::newRow("outside the limits") << marginsOf(150, -4, 99.5, 1000) << 12.5
                                        << QVector<int>{99, 0, 99, 99, 1000};
    QTest::newRow("spacing below 1 %") << marginsOf(1, 2, 3, 4) << 0.001 << QVector<int>{1, 2, 3, 4, 1};
}

void TestEqPageSetup::untouchedValuesComeBackAsPassed()
{
    QFETCH(QRectF, margins);
    QFETCH(double, spacing);
    QFETCH(QVector<int>, expectedShown);
    CPageSetupDialog dialog(margins, spacing);
    dialog.show();
    QCOMPARE(shown(dialog), expectedShown);
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Exactly, not fuzzily: the opener compares and must find nothing changed.
    QVERIFY(edges(dialog.margins()) == edges(margins));
    QVERIFY(dialog.lineSpacing() == spacing);
}

// An edit replaces its own field and leaves the others with their fractions. Stepping starts from
// the number shown, so one step up from 1.257 goes from 125 to 126 and gives 1.26. Steps stop at
// the limits: 995 and nine steps up end at 1000, which is 10.0.
void TestEqPageSetup::editedFieldsAreTheNumbersShown_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QVector<double>>("expectedEdges");
    QTest::addColumn<double>("expectedSpacing");
    const QVector<double> given = {12.7, 3.2, 5.99, 0.25};
    QTest::newRow("left typed") << 0 << "40" << 0 << 0 << QVector<double>{40, 3.2, 5.99, 0.25} << 1.257;
    QTest::newRow("top stepped to 0") << 1 << QString() << int(Qt::Key_Down) << 5
                                      << QVector<double>{12.7, 0, 5.99, 0.25} << 1.257;
    QTest::newRow("right stops at 99") << 2 << "98" << int(Qt::Key_Up) << 3
                                       << QVector<double>{12.7, 3.2, 99, 0.25} << 1.257;
    QTest::newRow("bottom typed over") << 3 << "7" << 0 << 0 << QVector<double>{12.7, 3.2, 5.99, 7} << 1.257;
    QTest::newRow("spacing 150 %") << 4 << "150" << 0 << 0 << given << 1.5;
    QTest::newRow("spacing stops at 1 %") << 4 << "3" << int(Qt::Key_Down) << 5 << given << 0.01;
    QTest::newRow("spacing stops at 1000 %") << 4 << "995" << int(Qt::Key_Up) << 9 << given << 10.0;
    QTest::newRow("spacing stepped up once") << 4 << QString() << int(Qt::Key_Up) << 1 << given << 1.26;
}

void TestEqPageSetup::editedFieldsAreTheNumbersShown()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QVector<double>, expectedEdges);
    QFETCH(double, expectedSpacing);
    // These must be the same values as in the data function, since the expected edges there repeat
    // the ones left unedited.
    CPageSetupDialog dialog(marginsOf(12.7, 3.2, 5.99, 0.25), 1.257);
    dialog.show();
    QSpinBox *box = fieldOf(dialog, field);
    box->setFocus();
    if (!typed.isEmpty()) {
        // Typed digits must replace the number shown; without the selection they would be joined
        // to it.
        box->selectAll();
        QTest::keyClicks(box, typed);
    }
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(box, Qt::Key(key));
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // An edited edge may move the opposite edge of the carrier rectangle by
    // a rounding step; the opener applies all four then anyway.
    QCOMPARE(dialog.margins(), marginsOf(expectedEdges[0], expectedEdges[1], expectedEdges[2], expectedEdges[3]));
    QVERIFY(dialog.lineSpacing() == expectedSpacing);
}

void TestEqPageSetup::printPageSetupChangesNothing_data()
{
    QTest::addColumn<int>("printAnswer");
    QTest::addColumn<bool>("okAfterwards");
    QTest::newRow("print set-up cancelled, then Cancel") << 0 << false;
    QTest::newRow("print set-up accepted, then Cancel") << 1 << false;
    QTest::newRow("print set-up accepted, then OK") << 1 << true;
}

void TestEqPageSetup::printPageSetupChangesNothing()
{
    QFETCH(int, printAnswer);
    QFETCH(bool, okAfterwards);
    const QRectF given = marginsOf(12.7, 3.2, 5.99, 0.25);
    CPageSetupDialog dialog(given, 1.257);
    dialog.show();
    dialog.leftBox()->setFocus();
    dialog.leftBox()->selectAll();
    // An edit not yet confirmed is put in place first, so that the test would notice if the print
    // set-up threw it away or reset the fields.
    QTest::keyClicks(dialog.leftBox(), "20");

    int asked = 0;
    // Starts as true so that the check below fails unless the print dialog was really seen and had
    // no parent.
    bool hadParent = true;
    {
        // The answering object lives in this inner block, so it is gone before OK or Cancel is
        // clicked. The lambda receives the opened dialog and returns the result it should end
        // with.
        Answers answers([&](QDialog *d) {
            if (qobject_cast<QPageSetupDialog *>(d)) {
                ++asked;
                hadParent = d->parentWidget() != nullptr;
            }
            return printAnswer;
        });
        QAbstractButton *print = buttonByText(&dialog, QStringLiteral("&Print Page Setup..."));
        QVERIFY(print);
        QTest::mouseClick(print, Qt::LeftButton);
    }
    QCOMPARE(asked, 1);
    QVERIFY(!hadParent);
    QVERIFY(dialog.isVisible());
    QCOMPARE(shown(dialog), QVector<int>({20, 3, 5, 0, 125}));

    QTest::mouseClick(standardButton(&dialog, okAfterwards ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    QCOMPARE(dialog.result(), okAfterwards ? 1 : 0);
    if (okAfterwards)
        QCOMPARE(dialog.margins(), marginsOf(20, 3.2, 5.99, 0.25));
}

void TestEqPageSetup::layoutAndPicture()
{
    // The limits checked here are the ones the clamped rows of the other tests are built on, so
    // changing a limit means changing those rows too.
    CPageSetupDialog dialog(marginsOf(12.7, 3.2, 5.99, 0.25), 1.257);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Document Page Setup"));
    QCOMPARE(dialog.leftBox()->maximum(), 99);
    QCOMPARE(dialog.spacingBox()->minimum(), 1);
    QCOMPARE(dialog.spacingBox()->maximum(), 1000);
    QVERIFY(savePicture(&dialog, QStringLiteral("dialog_page_setup")));
}

// Widgets need a full application object, which this macro creates.
QTEST_MAIN(TestEqPageSetup)
#include "tst_eqpagesetup.moc"
