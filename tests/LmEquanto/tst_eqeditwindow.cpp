// The stand-alone edit window, headless: text styles and size classes with
// their check marks and boxes, the context menu, the calculation command and
// the resource root.
#include <QtTest>

#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqTextStyles.h"
#include "QEquantoEditWidget.h"
#include "QEquantoEditWindow.h"
#include "eq_dialog_helpers.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

// The main window's controls as the edit windows see them.
struct Controls
{
    // Parent of the actions and boxes made in the constructor, so they are deleted with it. The
    // destructor body runs first, so the shared controls are reset while these objects still
    // exist.
    QWidget owner;
    QList<QAction *> styleActs, sizeActs;
    QAction *sizeOther = nullptr;
    QComboBox *styleCombo = nullptr;
    QComboBox *sizeCombo = nullptr;
    // Counts index changes of the box. A test sets it to 0 after its own preparation and expects 0
    // after a refresh.
    int styleComboSignals = 0;
    int sizeComboSignals = 0;

    // Fills the shared controls, so a test declares its Controls before its window; the window is
    // then also destroyed first.
    Controls()
    {
        QEquantoEditWindow::resetControls();
        QEquantoEditWindow::SharedControls &c = QEquantoEditWindow::controls();
        styleCombo = new QComboBox(&owner);
        const QStringList names = QEquantoEditWindow::styleListNames();
        // Action i, shared slot i and box item i belong to the same style. The position is not the
        // style number, which is kept as the item's data: style 0, for one, sits at position 5.
        for (int i = 0; i < QEquantoEditWindow::StyleCount; ++i) {
            auto *a = new QAction(names[i], &owner);
            a->setCheckable(true);
            styleActs << a;
            c.styleActs[i] = a;
            styleCombo->addItem(names[i], QEquantoEditWindow::styleListIds[i]);
        }
        // Positions 0 to 3 stand for the size classes -1 to 2, so the position is the class plus
        // one: the regular size, 0, checks position 1.
        for (int k = 0; k < 4; ++k) {
            auto *a = new QAction(&owner);
            a->setCheckable(true);
            sizeActs << a;
            c.sizeActs[k] = a;
        }
        sizeOther = new QAction(&owner);
        sizeOther->setCheckable(true);
        c.sizeOtherAct = sizeOther;
        sizeCombo = new QComboBox(&owner);
        sizeCombo->addItem(QStringLiteral("Large"), -1);
        sizeCombo->addItem(QStringLiteral("Regular"), 0);
        sizeCombo->addItem(QStringLiteral("Sub"), 1);
        sizeCombo->addItem(QStringLiteral("Subsub"), 2);
        sizeCombo->addItem(QStringLiteral("Other..."), 3);
        c.styleCombo = styleCombo;
        c.sizeCombo = sizeCombo;
        // Connected after the items are in place: adding the first item to an empty box moves its
        // index from -1 to 0, and that signal would otherwise be counted.
        QObject::connect(styleCombo, QOverload<int>::of(&QComboBox::currentIndexChanged),
                         [this]() { ++styleComboSignals; });
        QObject::connect(sizeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged),
                         [this]() { ++sizeComboSignals; });
    }
    ~Controls() { QEquantoEditWindow::resetControls(); }

    // Returns positions in styleActs, not style numbers. It collects the whole set instead of
    // stopping at the first hit, so a stale second check mark makes a comparison fail.
    QList<int> checkedStyles() const
    {
        QList<int> out;
        for (int i = 0; i < styleActs.size(); ++i)
            if (styleActs[i]->isChecked())
                out << i;
        return out;
    }
    QList<int> checkedSizes() const
    {
        QList<int> out;
        for (int i = 0; i < sizeActs.size(); ++i)
            if (sizeActs[i]->isChecked())
                out << i;
        return out;
    }
};

std::unique_ptr<QEquantoEditWindow> editWindow(const QString &mathml = QString())
{
    std::unique_ptr<QEquantoEditWindow> w(new QEquantoEditWindow(nullptr, nullptr));
    // The unique_ptr owns the window; deletion on close as well would destroy it twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!mathml.isEmpty())
        w->editWidget()->setMathML(mathml);
    return w;
}

// Writes the number straight into the current style, past the range check of setStyle(), which is
// how a test reaches a style such as 14. The check marks and the box follow when
// updateStyleActions() is called.
void setForcedStyle(QEquantoEditWindow &w, int number)
{
    // The scope has to be open before globalsStorage() is read, since the style to change is the
    // one that belongs to this widget.
    QEquantoWidget::Scope scope(w.editWidget());
    globalsStorage().currentStyle()->forcedStyle = number;
}

// Puts the caret behind the last child of the last line. The root needs at least one line, or the
// line index would be -1. A line with one child gets caret index 1.
void caretToEnd(QEquantoWidget &view)
{
    CRootNode *root = view.root();
    CLineNode *line = root->lineAt(root->childCount() - 1);
    root->caret.node = line;
    root->caret.index = line->childCount();
    root->selection.clear();
}

} // namespace

// Qt Test calls initTestCase() first and then the tests in the order of declaration. A slot ending
// in _data supplies the rows for the test of the same name, which runs once per row.
class TestEqEditWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void resourceRoot();
    void styleOutOfRange_data();
    void styleOutOfRange();
    void styleChecks_data();
    void styleChecks();
    void sizeClasses();
    void sizeOutOfRange();
    void contextMenu_data();
    void contextMenu();
    void focusGoesToWidget();
    void evaluate_data();
    void evaluate();
};

void TestEqEditWindow::initTestCase()
{
    initLibraryFromSettings();
}

void TestEqEditWindow::resourceRoot()
{
    QCOMPARE(resourceRootPath(), QStringLiteral(":/-eqolib"));
    QVERIFY(QFileInfo(resourceRootPath() + QStringLiteral("/bin/buttonstd.cts")).exists());
}

void TestEqEditWindow::styleOutOfRange_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("13") << 13;
    QTest::newRow("-2") << -2;
    QTest::newRow("large") << 1000;
}

// Numbers outside -1 to 12 change neither the style, nor the document, nor
// the check marks.
void TestEqEditWindow::styleOutOfRange()
{
    QFETCH(int, style);
    Controls controls;
    auto w = editWindow(QStringLiteral("<math><mi>x</mi></math>"));
    // A valid style other than the automatic one comes first, so a fall-back to a default would
    // show. Selecting everything gives a wrongly accepted number some text to restyle. The state
    // to compare with is saved after both steps.
    w->setStyle(3);
    w->editWidget()->editSelectAll();
    const QString mathml = w->mathML();
    const QList<int> checked = controls.checkedStyles();
    w->setStyle(style);
    QCOMPARE(w->currentStyleNumber(), 3);
    QCOMPARE(w->mathML(), mathml);
    QCOMPARE(controls.checkedStyles(), checked);
}

void TestEqEditWindow::styleChecks_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("throughSetStyle");
    QTest::addColumn<int>("checkedPosition");
    QTest::addColumn<int>("comboData");
    QTest::newRow("auto math") << -1 << true << 0 << -1;
    QTest::newRow("greek") << 0 << true << 5 << 0;
    QTest::newRow("user 2") << 12 << true << 11 << 12;
    // 14 is beyond what setStyle() takes, so this row goes through setForcedStyle(). The check
    // mark lands on position 12, whose item data is 13, while currentStyleNumber() still reports
    // 14.
    QTest::newRow("an added style") << 14 << false << 12 << 13;
}

// One check mark, on the current style ("Other..." for styles above 12);
// the box shows the same item without calling back.
void TestEqEditWindow::styleChecks()
{
    QFETCH(int, style);
    QFETCH(bool, throughSetStyle);
    QFETCH(int, checkedPosition);
    QFETCH(int, comboData);
    Controls controls;
    auto w = editWindow(QStringLiteral("<math><mi>x</mi></math>"));
    // Starts from a wrong state, so the refresh has to clear marks as well as set one.
    for (QAction *a : controls.styleActs)
        a->setChecked(true);
    // Item 7 is the answer for none of the rows (0, 5, 11 and 12), so the box has to move in all
    // of them. This move emits a signal itself, which is why the counter is cleared afterwards.
    controls.styleCombo->setCurrentIndex(7);
    controls.styleComboSignals = 0;
    if (throughSetStyle) {
        w->setStyle(style);
    } else {
        setForcedStyle(*w, style);
        w->updateStyleActions();
    }
    QCOMPARE(w->currentStyleNumber(), style);
    QCOMPARE(controls.checkedStyles(), QList<int>{checkedPosition});
    QCOMPARE(controls.styleCombo->currentData().toInt(), comboData);
    QCOMPARE(controls.styleComboSignals, 0);
    for (int i = 0; i < controls.styleCombo->count(); ++i)
        QVERIFY(!controls.styleCombo->itemIcon(i).isNull());
}

// A class size checks its action; a size between classes checks "Other..."
// and the box shows it; the refresh never calls back.
void TestEqEditWindow::sizeClasses()
{
    Controls controls;
    auto w = editWindow(QStringLiteral("<math><mi>x</mi></math>"));
    w->setSizeRegular();
    QCOMPARE(controls.checkedSizes(), QList<int>{1});
    QVERIFY(!controls.sizeOther->isChecked());
    QCOMPARE(controls.sizeCombo->currentData().toInt(), 0);
    w->setSizeLargeSymbol();
    QCOMPARE(controls.checkedSizes(), QList<int>{0});
    QCOMPARE(controls.sizeCombo->currentData().toInt(), -1);
    // Back to a class size before stepping, so that one step up lands between the classes and one
    // step down lands on the class again.
    w->setSizeRegular();
    controls.sizeComboSignals = 0;
    const double regular = w->currentPointSize();
    w->setSizeLarger();
    QCOMPARE(w->currentPointSize(), regular + 1.0);
    QVERIFY(controls.sizeOther->isChecked());
    QCOMPARE(controls.sizeCombo->currentText(), QStringLiteral("Other..."));
    w->setSizeSmaller();
    QCOMPARE(w->currentPointSize(), regular);
    QVERIFY(!controls.sizeOther->isChecked());
    QCOMPARE(controls.sizeCombo->currentData().toInt(), 0);
    QCOMPARE(controls.sizeComboSignals, 0);
    for (int i = 0; i < controls.sizeCombo->count(); ++i)
        QVERIFY(!controls.sizeCombo->itemIcon(i).isNull());
}

void TestEqEditWindow::sizeOutOfRange()
{
    Controls controls;
    auto w = editWindow(QStringLiteral("<math><mi>x</mi></math>"));
    w->setSizeSubscript();
    const double size = w->currentPointSize();
    const QList<int> checked = controls.checkedSizes();
    // 3 and -2 lie just outside the classes -1 to 2. 3 is also the data of the "Other..." item,
    // and passing it on must not change the size.
    w->setSize(3);
    w->setSize(-2);
    QCOMPARE(w->currentPointSize(), size);
    QCOMPARE(controls.checkedSizes(), checked);
}

void TestEqEditWindow::contextMenu_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("only evaluate") << QStringList{"evaluate"} << QStringList();
    QTest::newRow("only assignment") << QStringList{"assign"} << QStringList();
    QTest::newRow("calculation")
        << QStringList{"evaluate", "assign"} << QStringList{"-", "&Calculation"};
    // Without cut and paste their group shrinks to copy, and evaluate without assign adds neither
    // a submenu nor a trailing separator.
    QTest::newRow("editing") << QStringList{"undo", "redo", "copy", "selectAll", "evaluate"}
                             << QStringList{"undo", "redo", "-", "copy", "-", "selectAll"};
    QTest::newRow("everything")
        << QStringList{"undo", "redo", "cut", "copy", "paste", "selectAll", "evaluate", "assign"}
        << QStringList{"undo", "redo", "-", "cut", "copy", "paste", "-", "selectAll", "-", "&Calculation"};
}

// The groups of the menu, separated, with the calculation submenu only when
// both of its actions are there; no menu at all without actions.
void TestEqEditWindow::contextMenu()
{
    QFETCH(QStringList, set);
    QFETCH(QStringList, entries);
    QEquantoEditWindow::resetControls();
    QWidget owner;
    QEquantoEditWindow::SharedControls &c = QEquantoEditWindow::controls();
    // Maps the names used in the rows to the shared slots. A row has to keep to these eight keys:
    // operator[] gives a null pointer for another name, and the assignment below would write
    // through it.
    QHash<QString, QPointer<QAction> *> refs{{"undo", &c.undoAct},       {"redo", &c.redoAct},
                                              {"cut", &c.cutAct},         {"copy", &c.copyAct},
                                              {"paste", &c.pasteAct},     {"selectAll", &c.selectAllAct},
                                              {"evaluate", &c.evaluateAct}, {"assign", &c.insertAssignAct}};
    // The name also becomes the action's text, which the expected entries are compared with. The
    // owner is declared before the window and the menu, so the actions outlive both.
    for (const QString &name : set)
        *refs[name] = new QAction(name, &owner);
    auto w = editWindow();
    std::unique_ptr<QMenu> menu(w->buildContextMenu());
    if (entries.isEmpty()) {
        QVERIFY(!menu);
    } else {
        QVERIFY(menu);
        QStringList seen;
        for (QAction *a : menu->actions())
            seen << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(seen, entries);
        if (entries.contains(QStringLiteral("&Calculation"))) {
            QMenu *calc = menu->actions().last()->menu();
            QVERIFY(calc);
            QCOMPARE(calc->actions().size(), 2);
            QCOMPARE(calc->actions().at(0)->text(), QStringLiteral("evaluate"));
            QCOMPARE(calc->actions().at(1)->text(), QStringLiteral("assign"));
            QVERIFY(!menu->actions().last()->icon().isNull());
        }
    }
    QEquantoEditWindow::resetControls();
}

void TestEqEditWindow::focusGoesToWidget()
{
    auto w = editWindow(QStringLiteral("<math><mi>x</mi></math>"));
    // A widget has keyboard focus only in an active window, so the test waits for activation
    // before it sends the event, and then polls until the focus has moved on.
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(w.get(), &event);
    QTRY_VERIFY(w->editWidget()->hasFocus());
}

void TestEqEditWindow::evaluate_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("warned");
    QTest::newRow("content formula")
        << QStringLiteral("<math><apply><times/><cn>6</cn><cn>7</cn></apply></math>") << "42" << false;
    QTest::newRow("presentation only") << QStringLiteral("<math><mi>x</mi></math>") << QString() << true;
}

// The command of the edit window: "=" and the value after a content
// formula, a warning and an unchanged document otherwise.
void TestEqEditWindow::evaluate()
{
    QFETCH(QString, document);
    QFETCH(QString, result);
    QFETCH(bool, warned);
    QStringList warnings;
    // Answers any dialog with OK and notes the text of message boxes, so a warning does not wait
    // for a user. The list is declared first because the callback holds a reference to it.
    EqDialogTest::Answers answers([&warnings](QDialog *d) {
        if (auto *box = qobject_cast<QMessageBox *>(d))
            warnings << box->text();
        return int(QMessageBox::Ok);
    });
    auto w = editWindow(document);
    // With the caret at the very end, the result is inserted behind the existing text, and the
    // check below can split the new text into the old part and the addition.
    caretToEnd(*w->editWidget());
    const QString before = w->editWidget()->getPlainText();
    w->evaluate();
    QCOMPARE(!warnings.isEmpty(), warned);
    const QString after = w->editWidget()->getPlainText();
    if (warned) {
        QCOMPARE(after, before);
        QVERIFY(warnings.first().startsWith(QStringLiteral("Evaluation is unavailable.")));
    } else {
        QVERIFY2(after.startsWith(before), qPrintable(after));
        // Takes what follows the old text and removes all white space, so spacing and line breaks
        // do not matter: " = 42" becomes "=42".
        const QString added = after.mid(before.size()).simplified().remove(QLatin1Char(' '));
        QCOMPARE(added, QStringLiteral("=") + result);
    }
}

QTEST_MAIN(TestEqEditWindow)
#include "tst_eqeditwindow.moc"
