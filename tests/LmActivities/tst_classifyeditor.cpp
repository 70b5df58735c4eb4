// The classification editor: when a column is ready and Done enabled, the
// entries of a column, the texts it sends in add and change mode, and
// activity texts it refuses.

#include "LmEditorsTestKit.h"

#include "LmClassifySettingItemWidget.h"
#include "LmClassifySettingWidget.h"
#include "LmGapFillingInputWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace LmEditorsTest;
using LmKindsTest::classifyBody;
using LmKindsTest::classifyText;
using LmKindsTest::twoClasses;

namespace {

// Finds the button by its object name anywhere below the widget. findChild gives null when no such
// child exists, and the tests use the result directly, so the name in the form must stay as it is.
QPushButton* okButton(QWidget& w) { return w.findChild<QPushButton*>("okButton"); }
LmTimeWidget* timeWidget(QWidget& w) { return w.findChild<LmTimeWidget*>("timeWidget"); }

// Types text as the keyboard would (Chinese too).
void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // One key event per QChar makes the edit emit textEdited after each character, which setText
    // would not do. The key code is 0 because QLineEdit inserts the event's text, so characters
    // without a key of their own work too.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the event can live on the stack and connected slots have
        // run before the next character.
        QApplication::sendEvent(edit, &press);
    }
}

void typeName(LmClassifySettingItemWidget* column, const QString& name)
{
    // clear() emits textChanged but not textEdited. With an empty name no key follows, so the
    // column then hears of the emptied field through textChanged alone.
    QLineEdit* edit = column->findChild<QLineEdit*>("lineEdit");
    edit->clear();
    type(edit, name);
}

// Types into the last (empty) entry of a column.
void typeEntry(LmClassifySettingItemWidget* column, const QString& text)
{
    // The last entry is looked up on each call because typing into it may append a new one. Once
    // the column is full, further calls go on typing into the same tenth entry.
    type(column->inputs().last()->lineEdit(), text);
}

// A sent "Classifies" as "name: a b | name: c".
QString summary(const QDomElement& classifies)
{
    // Puts a whole class list on one line so that one comparison covers names, grouping and order.
    // Two classes of 2 and 1 materials give "水果: 果0 果1 | 蔬菜: 菜0".
    QStringList parts;
    for (QDomElement c = classifies.firstChildElement("Classify"); !c.isNull(); c = c.nextSiblingElement("Classify")) {
        QStringList items;
        // Without an "Items" element the list is null, its first child is null too, and the class
        // is written with no entries instead of failing.
        const QDomElement list = c.firstChildElement("Items");
        for (QDomElement i = list.firstChildElement("Item"); !i.isNull(); i = i.nextSiblingElement("Item"))
            items << text(i, "Name");
        parts << text(c, "Name") + QStringLiteral(": ") + items.join(' ');
    }
    return parts.join(QStringLiteral(" | "));
}

// Builds the sample that addSample() and readiness() open: the default mark is set and the second
// fruit has an empty id. The replacements match exact text and change nothing when it is absent,
// so they depend on how the test kit writes these tags.
QByteArray sampleTemplate()
{
    QString body = classifyBody(twoClasses(2, 1));
    body.replace("<Classifies>", "<Classifies default=\"true\">");
    body.replace("<Id>f1</Id>", "<Id></Id>");
    QByteArray text = classifyText({}, true, false);
    text.replace("<Classifies></Classifies>", body.toUtf8());
    return text;
}

} // namespace

// Each test builds its own widget, but several share the template name "c1". Each of them
// therefore writes the template before opening it and does not depend on what an earlier test left
// there.
class tst_ClassifyEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useRoot(); }

    // A column is ready when empty or named with an entry; a name of spaces
    // is no name, an entry of spaces is text. Done needs both columns
    // complete, or both empty outside change mode.
    void readiness_data()
    {
        QTest::addColumn<QString>("leftName");
        QTest::addColumn<QString>("leftEntry");
        QTest::addColumn<QString>("rightName");
        QTest::addColumn<QString>("rightEntry");
        QTest::addColumn<bool>("changeMode");
        QTest::addColumn<bool>("leftReady");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both empty, add") << "" << "" << "" << "" << false << true << true;
        // Both columns count as ready here and Done is still off, since in change mode an empty
        // pair is not enough.
        QTest::newRow("both empty, change") << "" << "" << "" << "" << true << true << false;
        QTest::newRow("both complete") << "水果" << "苹果" << "蔬菜" << "白菜" << false << true << true;
        QTest::newRow("both complete, change") << "水果" << "苹果" << "蔬菜" << "白菜" << true << true << true;
        // In this row and the next two the right column is complete, so the left one alone decides
        // whether Done is enabled.
        QTest::newRow("name without entry") << "水果" << "" << "蔬菜" << "白菜" << false << false << false;
        QTest::newRow("entry without name") << "" << "苹果" << "蔬菜" << "白菜" << false << false << false;
        QTest::newRow("name of spaces") << "   " << "苹果" << "蔬菜" << "白菜" << false << false << false;
        QTest::newRow("entry of spaces") << "水果" << "  " << "蔬菜" << "白菜" << false << true << true;
        // The left column is ready and the right one is empty, yet Done is off: one complete
        // column beside an empty one is not accepted.
        QTest::newRow("one column only") << "水果" << "苹果" << "" << "" << false << true << false;
    }

    void readiness()
    {
        QFETCH(QString, leftName);
        QFETCH(QString, leftEntry);
        QFETCH(QString, rightName);
        QFETCH(QString, rightEntry);
        QFETCH(bool, changeMode);
        QFETCH(bool, leftReady);
        QFETCH(bool, enabled);
        QByteArray sample = sampleTemplate();
        writeTemplate("Classify", "c1", sample);
        LmClassifySettingWidget w;
        if (changeMode) {
            // An activity without classes gives change mode two empty columns, the same starting
            // point the sample gives add mode.
            QByteArray config = classifyText({}, true, false);
            w.editActivity(config);
        } else {
            w.openActivity(QStringLiteral("c1"), QByteArray());
        }
        typeName(w.leftColumn(), leftName);
        // The test is for an empty string, not a blank one, so the row with an entry of two spaces
        // does get typed.
        if (!leftEntry.isEmpty())
            typeEntry(w.leftColumn(), leftEntry);
        typeName(w.rightColumn(), rightName);
        if (!rightEntry.isEmpty())
            typeEntry(w.rightColumn(), rightEntry);
        QCOMPARE(w.leftColumn()->isCan(), leftReady);
        QCOMPARE(okButton(w)->isEnabled(), enabled);
    }

    // Typing in the last entry appends an empty one up to ten; the counter
    // counts entries with text; closing the last entry with text of a named
    // column disables Done.
    void entries()
    {
        LmClassifySettingWidget w;
        w.editActivity(classifyText({}, true, false));
        LmClassifySettingItemWidget* left = w.leftColumn();
        QCOMPARE(left->inputs().size(), 1);
        // Three filled entries plus the empty one appended after the third make four inputs, while
        // the counter shows 3.
        for (int i = 0; i < 3; ++i)
            typeEntry(left, QStringLiteral("果%1").arg(i));
        QCOMPARE(left->inputs().size(), 4);
        QCOMPARE(left->findChild<QLabel*>("countLabel")->text(), QStringLiteral("3/10"));
        // i = 3 to 8 fill entries four to nine and each appends another; i = 9 fills the tenth,
        // where growth stops. i = 10 and 11 type into that same entry, so neither the size nor the
        // counter moves past ten.
        for (int i = 3; i < 12; ++i)
            typeEntry(left, QStringLiteral("果%1").arg(i));
        QCOMPARE(left->inputs().size(), LmClassifySettingItemWidget::MaxEntries);
        QCOMPARE(left->findChild<QLabel*>("countLabel")->text(), QStringLiteral("10/10"));

        LmClassifySettingItemWidget* right = w.rightColumn();
        typeName(left, QStringLiteral("水果"));
        typeName(right, QStringLiteral("蔬菜"));
        typeEntry(right, QStringLiteral("白菜"));
        // Done has to be on at this point, or the check after the closing would prove nothing.
        QVERIFY(okButton(w)->isEnabled());
        // Emitting the signal stands in for the user closing the entry. The left column keeps its
        // name and ten entries, so only the right one can turn Done off.
        emit right->inputs().first()->sigCloseInput();
        // Delivers queued calls and posted events, so that the column is read after any such work
        // has run.
        QCoreApplication::processEvents();
        QCOMPARE(right->itemIds().size(), 0);
        QVERIFY(!right->isCan());
        QVERIFY(!okButton(w)->isEnabled());
    }

    // A sample template opens with two empty columns; Done at once sends
    // the template, no longer a sample, with its ids completed and one
    // answer time.
    void addSample()
    {
        writeTemplate("Classify", "c1", sampleTemplate());
        LmClassifySettingWidget w;
        QSignalSpy added(&w, &LmClassifySettingWidget::sigAddActivity);
        w.openActivity(QStringLiteral("c1"), QByteArray());
        // The sample's first class holds two materials, but the column shows a single empty entry:
        // sample content is not loaded for editing.
        QCOMPARE(w.leftColumn()->inputs().size(), 1);
        QCOMPARE(w.rightColumn()->inputs().size(), 1);
        QVERIFY(w.leftColumn()->name().isEmpty());
        QVERIFY(okButton(w)->isEnabled());
        timeWidget(w)->setChecked(true);
        timeWidget(w)->setCurrentIndex(2);
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().at(0).toInt(), 0);
        const QDomDocument doc = parse(added.first().at(2).toByteArray());
        const QDomElement classifies = config(doc).firstChildElement("Classifies");
        QCOMPARE(classifies.attribute("default"), QStringLiteral("false"));
        // Nothing was typed, so the classes sent are the template's own and not two empty ones.
        QCOMPARE(summary(classifies), QStringLiteral("水果: 果0 果1 | 蔬菜: 菜0"));
        // The search goes through all levels, so ids of classes and of materials are both checked,
        // including the one sampleTemplate() emptied.
        const QDomNodeList ids = classifies.elementsByTagName("Id");
        for (int i = 0; i < ids.size(); ++i)
            QVERIFY(!ids.at(i).toElement().text().isEmpty());
        // The form is the check state, then the picker's index, as set above; the template itself
        // had the time switched off.
        QCOMPARE(times(config(doc)), QStringLiteral("true/2"));
    }

    // Two complete columns in add mode replace the template's classes and
    // keep the rest of the file; "Times" is replaced, not doubled.
    void addFilled()
    {
        writeTemplate("Classify", "c1", classifyText(twoClasses(3, 3), true, true));
        LmClassifySettingWidget w;
        QSignalSpy added(&w, &LmClassifySettingWidget::sigAddActivity);
        w.openActivity(QStringLiteral("c1"), QByteArray());
        // This template has no sample mark, so its classes are loaded into the columns, unlike in
        // addSample().
        QCOMPARE(w.leftColumn()->name(), QStringLiteral("水果"));
        QCOMPARE(w.leftColumn()->itemIds(), QStringList({"f0", "f1", "f2"}));
        typeName(w.leftColumn(), QStringLiteral("动物"));
        w.leftColumn()->inputs().at(1)->lineEdit()->clear();
        // clear() does not emit textEdited, so the signal a user's deletion would cause is sent by
        // hand.
        emit w.leftColumn()->inputs().at(1)->lineEdit()->textEdited(QString());
        QVERIFY(okButton(w)->isEnabled());
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(added.size(), 1);
        const QDomDocument doc = parse(added.first().at(2).toByteArray());
        const QDomElement classifies = config(doc).firstChildElement("Classifies");
        // The emptied middle entry is dropped and the others keep their order: 果0, 果1, 果2 become
        // 果0, 果2.
        QCOMPARE(summary(classifies), QStringLiteral("动物: 果0 果2 | 蔬菜: 菜0 菜1 菜2"));
        // Renaming the class leaves its id as it was.
        QCOMPARE(text(classifies.firstChildElement("Classify"), "Id"), QStringLiteral("fruit"));
        QCOMPARE(times(config(doc)), QStringLiteral("true/0"));
        QCOMPARE(text(doc.documentElement().firstChildElement("ActivitySetting"), "Name"), QStringLiteral("c1"));
    }

    // Change mode: only the configuration, "Times" before "Classifies",
    // the activity's sound switch kept, no sample mark.
    void change_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::newRow("sounds off") << false;
        QTest::newRow("sounds on") << true;
    }

    void change()
    {
        QFETCH(bool, audio);
        LmClassifySettingWidget w;
        QSignalSpy changed(&w, &LmClassifySettingWidget::sigChangeActivity);
        w.editActivity(classifyText(twoClasses(1, 2), audio, false));
        // Two materials and the empty entry for typing make three.
        QCOMPARE(w.rightColumn()->inputs().size(), 3);
        QVERIFY(okButton(w)->isEnabled());
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        // The text is the first argument of this signal; in sigAddActivity it is the third.
        const QDomDocument doc = parse(changed.first().first().toByteArray());
        QCOMPARE(childNames(doc.documentElement()), QStringList({"ActivityConfig"}));
        QCOMPARE(childNames(config(doc)), QStringList({"Times", "Audio", "Classifies"}));
        QCOMPARE(text(config(doc).firstChildElement("Audio"), "Audio"), audio ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(summary(config(doc).firstChildElement("Classifies")), QStringLiteral("水果: 果0 | 蔬菜: 菜0 菜1"));
        // Searches the whole text, so the mark may not turn up on any element, not just
        // "Classifies".
        QVERIFY(!doc.toByteArray().contains("default"));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("changeMode");
        QTest::newRow("missing template") << "none" << QByteArray() << false;
        QTest::newRow("broken template") << "b1" << QByteArray("<root><ActivityConfig><Config>") << false;
        QTest::newRow("broken page text") << "" << QByteArray("<<") << true;
    }

    void refused()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, text);
        QFETCH(bool, changeMode);
        // "none" must stay unwritten, since its row tests a template that does not exist.
        if (!changeMode && id != QLatin1String("none"))
            writeTemplate("Classify", id, text);
        LmClassifySettingWidget w;
        QSignalSpy added(&w, &LmClassifySettingWidget::sigAddActivity);
        QSignalSpy changed(&w, &LmClassifySettingWidget::sigChangeActivity);
        if (changeMode)
            w.editActivity(text);
        else
            w.openActivity(id, QByteArray());
        QVERIFY(!w.message().isEmpty());
        QVERIFY(!okButton(w)->isEnabled());
        // A click on a disabled button does nothing, so the slot is called directly to show that
        // it sends nothing by itself either.
        w.on_okButton_clicked();
        QCOMPARE(added.size() + changed.size(), 0);
    }

    void picture()
    {
        writeTemplate("Classify", "c1", classifyText(twoClasses(7, 3), true, true));
        LmClassifySettingWidget w;
        w.openActivity(QStringLiteral("c1"), QByteArray());
        w.show();
        // Waits for the window to be exposed, so that the picture is taken of a window that is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(shot(&w, QStringLiteral("classify-editor")));
    }
};

QTEST_MAIN(tst_ClassifyEditor)
#include "tst_classifyeditor.moc"
