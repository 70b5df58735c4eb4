// The function dialog: rows and their colours, presets, the emitted list
// and range, refused formulas; the row check of expression texts; the
// keypad's keys and commands.

#include "LmFunctionTestKit.h"

#include "LmDocFixture.h"

#include "LmEquantoMainEdit.h"
#include "LmFunctionMainWidget.h"
#include "LmFunctionRightEdit.h"
#include "LmMainController.h"
#include "LmMathMLViewWidget.h"
#include "LmMathMLParse.h"
#include "LmRightFunctionKey.h"
#include "LmTestUsageLog.h"
#include "PlotView.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Tests the function dialog without a parent window, from its rows and presets down to single keys
// of the keypad. open() makes a dialog and cleanup() closes it and waits for its destruction, so
// no test inherits rows from another. A row reports to the dialog by sigEditChanged when its
// formula is accepted and by sigUpdateCheckErrorView when its own check fails; the tests spy on
// both, and refusedFormula() emits the first by hand to get past the editor. The text check, the
// keypad's keys and the formula label are also tested on their own, with no dialog around them.
class tst_FunctionDialog : public QObject
{
    Q_OBJECT

private:
    // Turns null by itself when the dialog is destroyed, which in the inserting tests happens
    // before cleanup() runs.
    QPointer<LmFunctionMainWidget> m_dialog;

    // The dialog has no parent that would delete it, so the tests count on its deleting itself
    // once closed. initUi() comes before showWidget() and before any row is added.
    LmFunctionMainWidget* open()
    {
        m_dialog = new LmFunctionMainWidget(nullptr);
        m_dialog->initUi();
        m_dialog->showWidget();
        return m_dialog;
    }

    // Lists the colours in row order, so one comparison with the palette checks both the colours
    // and their order.
    static QStringList colours(LmFunctionMainWidget* d)
    {
        QStringList list;
        for (LmFunctionRightEdit* row : d->rows())
            list << row->color();
        return list;
    }

    // Calls addFunction() directly, because the add button swallows clicks that follow each other
    // quickly, as doubleClickAddsOne() shows.
    static void addRows(LmFunctionMainWidget* d, int n)
    {
        for (int i = 0; i < n; ++i)
            d->addFunction();
    }

private slots:
    // The preparation scenario matters to presetUsageCode(): the same kind of click on a teaching
    // board logs nothing.
    void initTestCase() { QVERIFY(LmDocFixture::board(nullptr, LmScenarioPrepare)); }

    void cleanup()
    {
        // Null here means that the test's own insert has already closed the dialog. Otherwise
        // close() starts the deletion, and the wait lets the event loop finish it.
        if (m_dialog)
            m_dialog->close();
        QTRY_VERIFY(!m_dialog);
    }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    // Six rows take the palette in order; the counter then reads 6 in grey
    // and the add button is off.
    void sixRows()
    {
        LmFunctionMainWidget* d = open();
        // The ! binds tighter than ==, so this demands that the row list is hidden. With no rows
        // the placeholder stands in its place; the last two lines of the test check the reverse.
        QVERIFY(!d->rowScroll()->isHidden() == false);
        QVERIFY(!d->placeholder()->isHidden());
        addRows(d, 6);
        QCOMPARE(colours(d), LmFunctionMainWidget::palette());
        QCOMPARE(d->countLabel()->text(), QStringLiteral("6"));
        QVERIFY(d->countLabel()->styleSheet().contains(QStringLiteral("#999999")));
        // A button found off once might only be in the short pause after an added row. Looking
        // again 150 ms later tells the lasting limit of six from that pause.
        QTRY_VERIFY(!d->addButton()->isEnabled());
        QTest::qWait(150);
        QVERIFY(!d->addButton()->isEnabled());
        // The limit also holds in addFunction() itself and not just in the button: a seventh call
        // leaves six rows.
        d->addFunction();
        QCOMPARE(d->rows().size(), 6);
        QVERIFY(d->placeholder()->isHidden());
        QVERIFY(!d->rowScroll()->isHidden());
    }

    // Four rows, the second removed: the rest keep their colours and are
    // renumbered; the next row gets the first colour no row uses.
    void removeThenAdd()
    {
        LmFunctionMainWidget* d = open();
        addRows(d, 4);
        // Fetched before the click, since removal shifts the list: the old third row moves from
        // position 2 to 1 and the old fourth from 3 to 2.
        LmFunctionRightEdit* second = d->rows().at(1);
        second->lineEdit()->removeButton()->click();
        QCOMPARE(colours(d), (QStringList{QStringLiteral("#333333"), QStringLiteral("#9282E6"),
                                          QStringLiteral("#E39A48")}));
        // Numbers count from 1 and follow the position, so the row at position 2 must now say 3.
        // The colours do not move along: that row keeps #E39A48, the fourth of the palette.
        QCOMPARE(d->rows().at(2)->index(), 3);
        QCOMPARE(d->rows().at(1)->index(), 2);
        QVERIFY(d->rows().at(1)->caption()->text().endsWith(QLatin1Char('2')));
        QCOMPARE(d->countLabel()->text(), QStringLiteral("3"));
        QTRY_VERIFY(d->addButton()->isEnabled());
        // The freed #37CB65 is the second palette colour and is handed out again before the unused
        // fifth, while the number is 4. Colour and number of a row therefore need not match after
        // a removal.
        d->addFunction();
        QCOMPARE(d->rows().last()->color(), QStringLiteral("#37CB65"));
        QCOMPARE(d->rows().last()->index(), 4);
    }

    // Two quick clicks on the add button add one row.
    void doubleClickAddsOne()
    {
        LmFunctionMainWidget* d = open();
        d->addButton()->click();
        // The first click switches the button off for a moment, and click() on a disabled button
        // does nothing. The third click has to wait until the button is on again, or it would be
        // lost as well.
        d->addButton()->click();
        QCOMPARE(d->rows().size(), 1);
        QTRY_VERIFY(d->addButton()->isEnabled());
        d->addButton()->click();
        QCOMPARE(d->rows().size(), 2);
    }

    // Presets fill the first row without a plot function, else a new row;
    // insert hands over one entry per row and the plot's range.
    void presetsAndInsert()
    {
        LmFunctionMainWidget* d = open();
        const QStringList presets = LmFunctionMainWidget::presetFormulas();
        QCOMPARE(presets.size(), 6);
        d->addFunction(); // an empty row 1 without a plot function takes the first preset
        // Row 1 is empty and takes preset 0; by then it has a plot function, so presets 1 and 5
        // each open a row, which makes three.
        d->updateFunctionView(presets.at(0));
        d->updateFunctionView(presets.at(1));
        d->updateFunctionView(presets.at(5));
        QCOMPARE(d->rows().size(), 3);
        // An id of -1 marks a row that has no function in the plot.
        for (LmFunctionRightEdit* row : d->rows())
            QVERIFY(row->funcId() != -1);
        QCOMPARE(colours(d), LmFunctionMainWidget::palette().mid(0, 3));
        // Changes the range before it is compared, so that a dialog handing over its starting
        // range would be caught by the check against -15.8 below.
        d->plot()->zoomInStep();
        QApplication::processEvents();
        // Leaves a picture of the filled dialog in the review folder. The test fails if the
        // picture can't be written there.
        QVERIFY(d->grab().save(LmFunctionTest::reviewDir() + QStringLiteral("/LmFunction_dialog.png")));

        QSignalSpy inserted(d, &LmFunctionMainWidget::sigInsertFunc);
        // Read before the click, because the insert closes the dialog and its plot goes with it.
        // The order is min x, min y, max x, max y, the same as in the signal's first four
        // arguments.
        const QStringList range = {d->plot()->minXText(), d->plot()->minYText(), d->plot()->maxXText(),
                                   d->plot()->maxYText()};
        QPointer<LmFunctionMainWidget> guard(d);
        d->insertButton()->click();
        QCOMPARE(inserted.size(), 1);
        // The spy holds its own copies of the arguments, so they stay readable whatever happens to
        // the dialog.
        const QList<QVariant> args = inserted.first();
        QCOMPARE((QStringList{args.at(0).toString(), args.at(1).toString(), args.at(2).toString(),
                              args.at(3).toString()}),
                 range);
        QVERIFY(range.at(0) != QLatin1String("-15.8"));
        const QJsonArray list = args.at(4).toJsonArray();
        QCOMPARE(list.size(), 3);
        // The presets used above, 0, 1 and 5, in the order of their rows. Entry i must therefore
        // carry name i and palette colour i.
        const QStringList names = {QStringLiteral("y=x+1"), QStringLiteral("y=x^2"), QStringLiteral("y=sin(x)")};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject e = list.at(i).toObject();
            QCOMPARE(e.value(QStringLiteral("functionName")).toString(), names.at(i));
            QCOMPARE(e.value(QStringLiteral("plotColor")).toString(), LmFunctionMainWidget::palette().at(i));
            QVERIFY(e.value(QStringLiteral("functionMathML")).toString().contains(QStringLiteral("<math")));
        }
        QTRY_VERIFY(!guard);
    }

    // Exactly one empty row inserts an empty list.
    void oneEmptyRowInsertsNothing()
    {
        LmFunctionMainWidget* d = open();
        d->addFunction();
        QSignalSpy inserted(d, &LmFunctionMainWidget::sigInsertFunc);
        // The signal goes out all the same, just with no entries. A row nobody has edited does not
        // block the insert, whereas ending an edit on an empty row marks it, as editFinished()
        // shows.
        d->insertButton()->click();
        QCOMPARE(inserted.size(), 1);
        QVERIFY(inserted.first().at(4).toJsonArray().isEmpty());
    }

    // A formula the plot refuses marks its row: "Function Error" shows and
    // insert is off until every row is valid again.
    void refusedFormula()
    {
        LmFunctionMainWidget* d = open();
        addRows(d, 2);
        LmFunctionRightEdit* row = d->rows().at(1);
        const QString bad = LmFunctionTest::math(QStringLiteral("<mi>x</mi><mo>+</mo>"));
        // The arguments are the row number counted from 1, the plot function's id and the formula.
        // Here -1 says that row 2 has no function yet. Emitting the signal by hand skips the row's
        // own text check, which would stop x+ earlier, so the refusal comes from the dialog's
        // side.
        emit row->sigEditChanged(2, -1, bad);
        QVERIFY(!row->isValid());
        QVERIFY(d->isErrorShown());
        QCOMPARE(d->errorLabel()->text(), QStringLiteral("Function Error"));
        QVERIFY(!d->insertButton()->isEnabled());
        emit row->sigEditChanged(2, -1, LmFunctionTest::math(QStringLiteral("<mi>x</mi>")));
        QVERIFY(row->isValid());
        QVERIFY(row->funcId() != -1);
        QVERIFY(!d->isErrorShown());
        QVERIFY(d->insertButton()->isEnabled());
        // Changing a plotted row to a refused text keeps its id and marks it.
        const int id = row->funcId();
        // This time the row's real id goes along, which makes it a change to a plotted function
        // and not a first plot.
        emit row->sigEditChanged(2, id, bad);
        QVERIFY(!row->isValid());
        QVERIFY(d->isErrorShown());
        // Removing the bad row clears the error.
        row->lineEdit()->removeButton()->click();
        // What remains is row 1, empty and never edited, and that is not an error: the insert
        // button is on again.
        QVERIFY(!d->isErrorShown());
        QVERIFY(d->insertButton()->isEnabled());
    }

    // A preset in the preparation window logs its code once.
    void presetUsageCode()
    {
        LmFunctionMainWidget* d = open();
        // Taken before the click, so the test checks for exactly one new entry whatever the log
        // already holds.
        const int before = lmUsageLogCount(115003);
        d->presetButtons().at(1)->click();
        QCOMPARE(lmUsageLogCount(115003), before + 1);
        QCOMPARE(d->rows().size(), 1);
    }

    // The row check of expression texts, one row per rule.
    void checkText_data()
    {
        // Each entry aims at one rule, but the rules run in an order, and a text that breaks two
        // of them is settled by the one that comes first. Moving a rule can change the results of
        // the mixed texts further down.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("x") << "x" << true;
        QTest::newRow("digit") << "2" << true;
        QTest::newRow("empty") << "" << false;
        // Blanks are dropped before the check, so this counts as empty, just as the spaced x + 1
        // further down counts as x+1.
        QTest::newRow("blanks only") << "  " << false;
        QTest::newRow("contains y") << "y=x" << false;
        QTest::newRow("ends with +") << "x+" << false;
        QTest::newRow("ends with ^") << "x^" << false;
        QTest::newRow("bare sin") << "sin" << false;
        QTest::newRow("sin()") << "sin()" << false;
        QTest::newRow("ends with function name") << "2+sin" << false;
        QTest::newRow("single e") << "e" << false;
        QTest::newRow("empty brackets") << "x()" << false;
        QTest::newRow("two operators") << "x*-2" << false;
        // A minus right after ^ is allowed, while the same minus after * in the entry above is a
        // forbidden pair of operators.
        QTest::newRow("power of negative") << "2^-1" << true;
        // Refused when it stands alone, yet accepted as the exponent in 2^xx below.
        QTest::newRow("xx") << "xx" << false;
        QTest::newRow("2^xx passes at once") << "2^xx*-" << false; // ends with an operator: rule 5 first
        QTest::newRow("2^xx") << "2^xx" << true;
        // It ends with a digit, so the rule on endings lets it by. Then 2^xx is accepted at once
        // and the pair +- behind it is not looked at any more.
        QTest::newRow("2^xx before a bad pair") << "2^xx+-1" << true;
        QTest::newRow("e before pi") << QString::fromUtf8("2e\u03C0") << false;
        QTest::newRow("blanks do not count") << " x + 1 " << true;
        QTest::newRow("sin(x)") << "sin(x)" << true;
        // Function names are matched in lower case only: sin alone is refused above, SIN alone
        // passes.
        QTest::newRow("case matters") << "SIN" << true;
    }

    void checkText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QCOMPARE(LmRightLineEdit::checkFunctionTextIsOk(text), ok);
    }

    // Ending an edit: a formula that converts and passes is announced, an
    // empty or failing one marks the row.
    void editFinished_data()
    {
        // The entries hold just the inside of a formula; the test wraps it into complete MathML
        // before inserting it.
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("valid");
        QTest::newRow("x+1") << "<mi>x</mi><mo>+</mo><mn>1</mn>" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("trailing plus") << "<mi>x</mi><mo>+</mo>" << false;
        // The MathML counterpart of x*-2, which checkText_data() refuses as two operators in a
        // row.
        QTest::newRow("two operators") << "<mi>x</mi><mo>&times;</mo><mo>&minus;</mo><mn>2</mn>" << false;
    }

    void editFinished()
    {
        QFETCH(QString, inner);
        QFETCH(bool, valid);
        LmFunctionMainWidget* d = open();
        d->addFunction();
        LmFunctionRightEdit* row = d->rows().first();
        // A new row opens its keypad by itself. It is hidden here so that the edit ends only
        // through the direct call below.
        row->showKeyBoard(false);
        QSignalSpy changed(row, &LmFunctionRightEdit::sigEditChanged);
        QSignalSpy failed(row, &LmFunctionRightEdit::sigUpdateCheckErrorView);
        // For the empty case nothing is inserted, so the check meets the editor as a new row has
        // it.
        if (!inner.isEmpty())
            row->insertMathMl(LmFunctionTest::math(inner), false);
        row->lineEdit()->handleEditFinished();
        QCOMPARE(row->isValid(), valid);
        // Exactly one of the two signals goes out, once: a formula that passes is announced and
        // one that fails is reported, never both.
        QCOMPARE(changed.size(), valid ? 1 : 0);
        QCOMPARE(failed.size(), valid ? 0 : 1);
        if (valid)
            QCOMPARE(changed.first().at(0).toInt(), 1);
        QCOMPARE(d->isErrorShown(), !valid);
    }

    // Each key emits its command once per press and release.
    void keypadKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("command");
        const auto ml = [](const QString& inner) { return LmFunctionTest::math(inner); };
        // The %1 takes the function name, so fn.arg("sin") gives sin with an empty pair of
        // brackets behind it.
        const QString fn = QStringLiteral("<mi>%1</mi><mo stretchy='false'>(</mo><mo stretchy='false'>)</mo>");
        // An entry's place in this list is its key's place in the keypad, and the typing tests use
        // the same numbers: 3 is +, 7 the variable x, 8 Backspace, 17 the digit 1, 19 the digit 3,
        // 25 Enter. Names starting with ID_Key are icons, others the text on the key; the plain x
        // at place 20 is the multiplication sign. Formula keys send MathML, in which an empty mrow
        // is a place still to be filled; the remaining keys send a bare command word.
        const QList<QStringList> keys = {
            {"7", ml("<mn>7</mn>")}, {"8", ml("<mn>8</mn>")}, {"9", ml("<mn>9</mn>")},
            {"+", ml("<mo>&plus;</mo>")}, {"sin", ml(fn.arg("sin"))}, {"cos", ml(fn.arg("cos"))},
            {"tan", ml(fn.arg("tan"))}, {"ID_Key_X", ml("<mi>x</mi>")}, {"ID_Key_BackSpace", "Backspace"},
            {"4", ml("<mn>4</mn>")}, {"5", ml("<mn>5</mn>")}, {"6", ml("<mn>6</mn>")},
            {"-", ml("<mo>&minus;</mo>")}, {"e", ml("<mi>e</mi>")}, {"ID_Key_PI", ml("<mi>&pi;</mi>")},
            {"ID_Key_Log", ml("<msub><mi>log</mi><mrow></mrow></msub><mrow></mrow>")},
            {"ID_Key_In", ml("<mi>ln</mi><mo>(</mo><mo>)</mo>")},
            {"1", ml("<mn>1</mn>")}, {"2", ml("<mn>2</mn>")}, {"3", ml("<mn>3</mn>")},
            {"x", ml("<mo>&times;</mo>")}, {"ID_Key_Function_x_one", ml("<msup><mrow></mrow><mi>x</mi></msup>")},
            {"ID_Key_Function_qrt_one", ml("<mroot><mrow></mrow><mrow></mrow></mroot>")},
            {"ID_Key_Function_qrt_two", ml("<msqrt><mrow></mrow></msqrt>")},
            {"ID_Key_Function_x_two", ml("<msup><mi>x</mi><mrow></mrow></msup>")},
            {"ID_Key_enter", "keyEnter"},
            {"0", ml("<mn>0</mn>")}, {".", ml("<mo>.</mo>")}, {"ID_Key_Chu", ml("<mo>&divide;</mo>")},
            {"ID_Key_imageOne", ml("<mfenced open = '&verbar;' close = '&verbar;'><mrow></mrow></mfenced>")},
            {"ID_Key_imageTwo", ml("<mo stretchy='false'>(</mo>")},
            {"ID_Key_imageThree", ml("<mo stretchy='false'>)</mo>")},
            {"ID_Key_imageFour", ml("<mfrac><mrow></mrow><mrow></mrow></mfrac>")},
            {"ID_Key_imageFive", "move_left"}, {"ID_Key_imageSix", "move_right"}};
        // The number in front keeps the tags unique and shows the place of a failing key, as in "7
        // ID_Key_X".
        for (int i = 0; i < keys.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(i).arg(keys.at(i).at(0))))
                << i << keys.at(i).at(0) << keys.at(i).at(1);
    }

    void keypadKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, label);
        QFETCH(QString, command);
        LmRightFunctionKey pad(nullptr);
        pad.initUi();
        // Ties the keypad to the 35 entries above. A key added to the keypad alone would otherwise
        // go untested, and one put in the middle would shift those behind it.
        QCOMPARE(pad.keys().size(), 35);
        LmRightFunctionKeyBtn* button = pad.keys().at(key);
        // Icon keys have no text to compare. Their path is stored without a file ending, so it
        // must end with the icon's name.
        if (label.startsWith(QLatin1String("ID_Key")))
            QVERIFY(button->iconPath().endsWith(label));
        else
            QCOMPARE(button->keyText(), label);
        // A key that took the focus on a click would take it away from the formula being typed.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QSignalSpy spy(&pad, &LmRightFunctionKey::sigKeyBtnClicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), command);
        // Only the left button counts.
        QTest::mouseClick(button, Qt::RightButton);
        QCOMPARE(spy.size(), 1);
    }

    // A key held and let go off the key still counts; hovering makes it hot.
    void keyLooks()
    {
        LmRightFunctionKey pad(nullptr);
        pad.initUi();
        LmRightFunctionKeyBtn* key = pad.keys().first();
        QSignalSpy spy(key, &LmRightFunctionKeyBtn::sigBtnClicked);
        // The key fires on release, wherever the pointer is by then; an ordinary Qt push button
        // would drop a click released outside it. The release also ends the hot look.
        QTest::mousePress(key, Qt::LeftButton);
        QVERIFY(key->isHot());
        QTest::mouseRelease(key, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -30));
        QCOMPARE(spy.size(), 1);
        QVERIFY(!key->isHot());
        // Sent by hand, so that the hover look does not depend on where the real pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(key, &enter);
        QVERIFY(key->panel()->styleSheet().contains(QStringLiteral("#DE6F6F")));
        QVERIFY(key->textLabel()->styleSheet().contains(QStringLiteral("#FFFFFF")));
        // Key 7 carries an icon. Hovering swaps the picture for the one with _P in its name, where
        // a text key changes its text colour.
        LmRightFunctionKeyBtn* icon = pad.keys().at(7);
        QApplication::sendEvent(icon, &enter);
        QVERIFY(icon->iconLabel()->styleSheet().contains(QStringLiteral("ID_Key_X_P.svg")));
    }

    // The keypad's keys reach the formula; Enter hides the keypad and checks.
    void keypadTyping()
    {
        LmFunctionMainWidget* d = open();
        d->addFunction();
        LmFunctionRightEdit* row = d->rows().first();
        // switchKeyBoard() is a toggle, so the keypad is first brought to a known hidden state;
        // toggled while open, it would close.
        row->showKeyBoard(false);
        row->switchKeyBoard();
        LmRightFunctionKey* pad = row->lineEdit()->keypad();
        QVERIFY(pad && pad->isVisible());
        QSignalSpy changed(row, &LmFunctionRightEdit::sigEditChanged);
        // The keys follow each other without a pause on purpose. A rest would let the row announce
        // a formula while it is being typed, and the test expects a single announcement, the one
        // from Enter.
        QTest::mouseClick(pad->keys().at(7), Qt::LeftButton);  // x
        QTest::mouseClick(pad->keys().at(3), Qt::LeftButton);  // +
        QTest::mouseClick(pad->keys().at(17), Qt::LeftButton); // 1
        QCOMPARE(LmMathMLParse::instance()->parseMathMLToEquanto(row->getMathMl()), QStringLiteral("x+1"));
        QTest::mouseClick(pad->keys().at(8), Qt::LeftButton); // Backspace
        // A half-typed formula still converts to text. Refusing it is the job of the text check,
        // not of the conversion.
        QCOMPARE(LmMathMLParse::instance()->parseMathMLToEquanto(row->getMathMl()), QStringLiteral("x+"));
        QTest::mouseClick(pad->keys().at(19), Qt::LeftButton); // 3
        QTest::mouseClick(pad->keys().at(25), Qt::LeftButton); // Enter
        QVERIFY(!pad->isVisible());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(LmMathMLParse::instance()->parseMathMLToEquanto(changed.first().at(2).toString()),
                 QStringLiteral("x+3"));
    }

    // One row's keyboard button closes the other rows' keypads.
    void oneKeypadAtATime()
    {
        LmFunctionMainWidget* d = open();
        addRows(d, 2);
        LmFunctionRightEdit* first = d->rows().at(0);
        LmFunctionRightEdit* second = d->rows().at(1);
        // The keypad of the row added last opens a moment later, and until it is created the
        // pointer is null. Waiting for it here keeps the late opening from upsetting the steps
        // below.
        QTRY_VERIFY(second->lineEdit()->keypad() && second->lineEdit()->keypad()->isVisible());
        second->showKeyBoard(false);
        first->lineEdit()->keyboardButton()->click();
        QVERIFY(first->lineEdit()->keypad()->isVisible());
        // Opening the second keypad must close the first. The same button pressed once more then
        // closes its own.
        second->lineEdit()->keyboardButton()->click();
        QVERIFY(second->lineEdit()->keypad()->isVisible());
        QVERIFY(!first->lineEdit()->keypad()->isVisible());
        second->lineEdit()->keyboardButton()->click();
        QVERIFY(!second->lineEdit()->keypad()->isVisible());
    }

    // A label shows the last formula set, in its colour, as high as the
    // formula.
    void formulaLabel()
    {
        // Two formulas are set one after the other to show that the second replaces the first: the
        // text read back is (1/x), with nothing left of x+1.
        LmMathMLViewWidget label(nullptr);
        label.setFunction(LmFunctionTest::math(QStringLiteral("<mi>x</mi><mo>+</mo><mn>1</mn>")),
                          QStringLiteral("#37CB65"));
        label.setFunction(LmFunctionTest::math(QStringLiteral("<mfrac><mn>1</mn><mi>x</mi></mfrac>")),
                          QStringLiteral("#9282E6"));
        QCOMPARE(LmMathMLParse::instance()->parseMathMLToEquanto(label.formula()->getMathMl()),
                 QStringLiteral("(1/x)"));
        QVERIFY(label.prefix()->styleSheet().contains(QStringLiteral("#9282E6")));
        QCOMPARE(label.height(), int(label.formula()->getLineEditSize().height()));
        QVERIFY(label.height() > 39);
        // The width runs from left to right: the prefix, a gap of 2, the formula, then 34 more.
        QCOMPARE(label.width(), int(label.prefix()->width() + 2 + label.formula()->getLineEditSize().width() + 34));
    }

    // A taller formula makes its row taller and says so; back to one line the
    // row is 70 high again, silently.
    void rowHeight()
    {
        LmFunctionMainWidget* d = open();
        d->addFunction();
        LmFunctionRightEdit* row = d->rows().first();
        QCOMPARE(row->height(), 70);
        QSignalSpy grown(row, &LmFunctionRightEdit::sigEditHeightChanged);
        // A fraction within a fraction stacks three numbers and letters on top of each other, more
        // than a row of 70 can hold.
        row->insertMathMl(LmFunctionTest::math(QStringLiteral("<mfrac><mfrac><mn>1</mn><mi>x</mi></mfrac><mn>2</mn></mfrac>")),
                          true);
        QVERIFY(grown.size() >= 1);
        QVERIFY(row->height() > 70);
        // Growing may be announced more than once, so the count is noted here and only has to stay
        // the same while the row shrinks.
        const int grownCount = grown.size();
        // Sets the whole formula anew, where insertMathMl() would add to the one already there and
        // the row could not shrink.
        row->lineEdit()->editor()->setMathMl(LmFunctionTest::math(QStringLiteral("<mi>x</mi>")));
        QCOMPARE(row->height(), 70);
        QCOMPARE(grown.size(), grownCount);
    }

    // The keypad opens below rows 1 to 4 and above rows 5 and 6, whole
    // inside the dialog: its left edge 243 pixels left of the edit box's
    // right edge where the dialog has room for it, else as far in as it fits.
    void keypadPlace()
    {
        LmFunctionMainWidget* d = open();
        addRows(d, 6);
        // Dialog, edit box and keypad are all compared in screen coordinates, hence the mapping to
        // global positions.
        const QRect dialog(d->window()->mapToGlobal(QPoint(0, 0)), d->window()->size());
        for (int row = 1; row <= 6; ++row) {
            LmRightLineEdit* edit = d->rows().at(row - 1)->lineEdit();
            // Creates the keypad without showing it; its size is needed below.
            edit->ensureKeypad();
            const QPoint corner = edit->innerPanel()->mapToGlobal(QPoint(edit->innerPanel()->width(), 0));
            const QPoint at = edit->keypadPosition();
            const QRect pad(at, edit->keypad()->size());
            QVERIFY2(dialog.contains(pad), qPrintable(QStringLiteral("row %1").arg(row)));
            QVERIFY(at.x() <= corner.x() - 243);
            // With the corner at x = 900 and the dialog's right edge at 1000, the wanted left edge
            // is 657 and 343 pixels are free. A keypad 300 wide must sit exactly at 657; one 400
            // wide need only lie further left and inside the dialog.
            if (pad.width() <= dialog.right() - (corner.x() - 243))
                QCOMPARE(at.x(), corner.x() - 243);
            // Above the box the keypad keeps a gap of 20, below it there is none. For rows 1 to 4
            // the exact place is checked only if the keypad fits under the box; otherwise lying
            // within the dialog is enough.
            if (row >= 5)
                QCOMPARE(at.y(), corner.y() - edit->keypad()->height() - 20);
            else if (corner.y() + edit->innerPanel()->height() + pad.height() <= dialog.bottom())
                QCOMPARE(at.y(), corner.y() + edit->innerPanel()->height());
        }
    }

    // The plot follows the typing: a formula that reads is announced a
    // moment after the last key, without Enter, once; one not yet whole is
    // neither announced nor marked while the teacher types on.
    void plotFollowsTyping()
    {
        LmFunctionMainWidget* d = open();
        d->addFunction();
        LmFunctionRightEdit* row = d->rows().first();
        row->showKeyBoard(false);
        row->switchKeyBoard();
        LmRightFunctionKey* pad = row->lineEdit()->keypad();
        QVERIFY(pad && pad->isVisible());
        QSignalSpy changed(row, &LmFunctionRightEdit::sigEditChanged);
        QSignalSpy failed(row, &LmFunctionRightEdit::sigUpdateCheckErrorView);
        QTest::mouseClick(pad->keys().at(7), Qt::LeftButton); // x
        QTest::mouseClick(pad->keys().at(3), Qt::LeftButton); // +
        // Twice the delay, so silence means that x+ was held back and not that its time had yet to
        // come. The x before it was not announced either, as the + followed at once.
        QTest::qWait(LmRightLineEdit::kFollowTypingMs * 2);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(failed.size(), 0);
        QTest::mouseClick(pad->keys().at(17), Qt::LeftButton); // 1
        // The key only starts the delay. A count of 1 already here would mean that each key plots
        // at once.
        QCOMPARE(changed.size(), 0); // not at every key
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 2000);
        QCOMPARE(LmMathMLParse::instance()->parseMathMLToEquanto(changed.first().at(2).toString()),
                 QStringLiteral("x+1"));
        // An announcement made while typing leaves the keypad open, unlike Enter, so the teacher
        // can go on.
        QVERIFY(pad->isVisible());
        // Enter still checks and announces it, and marks nothing.
        QTest::mouseClick(pad->keys().at(25), Qt::LeftButton);
        // Reads the last announcement and leaves their number open, since Enter may add one to
        // that made while typing.
        QCOMPARE(LmMathMLParse::instance()->parseMathMLToEquanto(changed.last().at(2).toString()),
                 QStringLiteral("x+1"));
        QCOMPARE(failed.size(), 0);
        QVERIFY(row->isValid());
    }
};

QTEST_MAIN(tst_FunctionDialog)
#include "tst_functiondialog.moc"
