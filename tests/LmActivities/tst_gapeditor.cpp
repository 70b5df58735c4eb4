// The gap-filling editor: the distracter row, when Done is enabled, the
// texts it sends in add and change mode, and activity texts it refuses.

#include "LmEditorsTestKit.h"

#include "LmGapFillingInputWidget.h"
#include "LmGapFillingSettingWidget.h"
#include "LmLineEditTextAttr.h"
#include "LmLineTextEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace LmEditorsTest;
using LmKindsTest::gapBody;
using LmKindsTest::gapRecord;
using LmKindsTest::gapText;

namespace {

// These look-ups go by object name and type and give null when no such child exists; the tests use
// the result unchecked, so renaming a child in the editor's form crashes them rather than failing
// a check.
QPushButton* okButton(QWidget& w) { return w.findChild<QPushButton*>("okButton"); }
LmLineTextEdit* question(QWidget& w) { return w.findChild<LmLineTextEdit*>("textEdit"); }
LmGapFillingInputItems* row(QWidget& w) { return w.findChild<LmGapFillingInputItems*>("inputWidget"); }
LmTimeWidget* timeWidget(QWidget& w) { return w.findChild<LmTimeWidget*>("timeWidget"); }

// Types "text", a gap with its answer and "end" into the question.
void typeQuestion(LmLineTextEdit* edit, const QString& text, const QString& answer, const QString& end)
{
    // Everything goes in at the text cursor, so the edit has to be empty, or the cursor at its
    // end, when this is called.
    edit->insertPlainText(text);
    edit->onAddLine();
    const QList<LmGapFillingRecord> list = edit->getList();
    // The new gap is the last record just because nothing follows it yet. Typing the end text
    // before this step would make that text the last record, and the answer would go to the wrong
    // id.
    edit->blankHandler()->setAnswer(list.last().ContainerId, answer);
    edit->insertPlainText(end);
    edit->updateList();
}

// Records of a sent "GapFillings" as kinds and names: "t:我爱 g:苹果 d:西瓜".
QString summary(const QDomElement& gaps)
{
    QStringList parts;
    for (QDomElement e = gaps.firstChildElement("GapFilling"); !e.isNull(); e = e.nextSiblingElement("GapFilling")) {
        // The flags are tested in this order, so a record with several of them set shows as the
        // first that matches; one with none of them is plain text.
        const char kind = text(e, "IsContainer") == "true" ? 'g'
            : text(e, "IsDistracter") == "true"            ? 'd'
            : text(e, "IsEnter") == "true"                 ? 'e'
                                                           : 't';
        parts << QStringLiteral("%1:%2").arg(kind).arg(text(e, "Name"));
    }
    return parts.join(' ');
}

QByteArray sampleTemplate()
{
    // A sample with one record without its id and a gap without its key.
    QString body = gapBody(1);
    // These replacements rely on the exact text that gapBody() makes. A string that is not found
    // is left alone without an error, so a change of format there would quietly turn this into an
    // ordinary template.
    body.replace("<GapFillings>", "<GapFillings default=\"true\">");
    body.replace("<Id>r1</Id>", "<Id></Id>");
    body.replace("<ContainerId>k2</ContainerId>", "");
    QByteArray text = gapText(body, /*audio*/ true, /*countdown*/ false);
    // An element beside the configuration, by which addSample() can tell that the parts of a
    // template the editor does not handle survive Done.
    text.replace("</root>", "<ActivityItems><Saved/></ActivityItems></root>");
    return text;
}

} // namespace

// Each test builds its own widgets, but the template files outlast a test and "g1" is used by
// several. A test therefore writes its template again before opening it and does not depend on
// what ran earlier.
class tst_GapEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useRoot(); }

    // The counter counts typed distracters, not the trailing empty input;
    // five inputs at most; the single and the trailing empty input cannot
    // be closed; a closed input lowers the counter.
    void distracterRow()
    {
        LmGapFillingInputItems items;
        QSignalSpy counts(&items, &LmGapFillingInputItems::sigCountChanged);
        items.clearInputs();
        QCOMPARE(items.inputs().size(), 1);
        QVERIFY(!items.inputs().first()->isClosable());
        items.inputs().first()->lineEdit()->setText(QStringLiteral("西瓜"));
        // The spy's last entry is the newest count. last() needs at least one entry, so this also
        // relies on the signal having been sent by now.
        QCOMPARE(counts.last().first().toInt(), 1);
        QCOMPARE(items.inputs().size(), 2);
        QVERIFY(items.inputs().first()->isClosable());
        QVERIFY(!items.inputs().last()->isClosable());
        // Five rounds for four free places. The first three fill the trailing input and make a new
        // one, giving five inputs; the fourth fills the fifth input, and the fifth overwrites that
        // same one. The row ends as 西瓜, 词1, 词2, 词3, 词5.
        for (int i = 1; i < 6; ++i)
            items.inputs().last()->lineEdit()->setText(QStringLiteral("词%1").arg(i));
        QCOMPARE(items.inputs().size(), LmGapFillingInputItems::MaxInputs);
        QCOMPARE(counts.last().first().toInt(), 5);
        QCOMPARE(items.records().size(), 5);
        // With the row full, a further input is dropped, even when it comes from code and not from
        // typing.
        items.addInput(QStringLiteral("第六"), QString());
        QCOMPARE(items.inputs().size(), 5);

        // Closing one typed input: four left, none empty.
        emit items.inputs().at(1)->sigCloseInput();
        // Gives a removal that is queued or deferred the chance to run before the inputs are
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(items.inputs().size(), 4);
        QCOMPARE(counts.last().first().toInt(), 4);

        // A single empty input stays, even when asked to close.
        items.clearInputs();
        QCoreApplication::processEvents();
        emit items.inputs().first()->sigCloseInput();
        QCoreApplication::processEvents();
        QCOMPARE(items.inputs().size(), 1);
        QCOMPARE(counts.last().first().toInt(), 0);
    }

    // The counter label of the editor follows the row.
    void distracterLabel()
    {
        LmGapFillingSettingWidget w;
        // The last input is the empty one waiting for a word, so this adds a distracter instead of
        // changing one.
        row(w)->inputs().last()->lineEdit()->setText(QStringLiteral("西瓜"));
        QCOMPARE(w.findChild<QLabel*>("dCountLabel")->text(), QStringLiteral("1/5"));
    }

    // Each letter of "content" is one record as gapRecord() knows it: t text, g gap, e line break.
    // A gap needs something beside it, and a line break is enough for that. Nothing at all is
    // accepted in add mode alone, where Done can fall back on the template's own content.
    void validate_data()
    {
        QTest::addColumn<bool>("changeMode");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("enabled");
        for (bool change : {false, true}) {
            const char* mode = change ? "change" : "add";
            QTest::addRow("%s, empty", mode) << change << "" << !change;
            QTest::addRow("%s, text only", mode) << change << "t" << false;
            QTest::addRow("%s, gap only", mode) << change << "g" << false;
            QTest::addRow("%s, text and gap", mode) << change << "tg" << true;
            QTest::addRow("%s, line break and gap", mode) << change << "eg" << true;
        }
    }

    void validate()
    {
        QFETCH(bool, changeMode);
        QFETCH(QString, content);
        QFETCH(bool, enabled);
        writeTemplate("GapFilling", "g1", gapText());
        LmGapFillingSettingWidget w;
        QString body = QStringLiteral("<GapFillings>");
        // The length of the body serves as a unique number, since it grows with each record. The
        // first record gets r13 and k13, 13 being the length of "<GapFillings>".
        for (const QChar kind : content)
            body += gapRecord(kind.toLatin1(), QStringLiteral("r%1").arg(body.size()), QStringLiteral("词"),
                              QStringLiteral("k%1").arg(body.size()));
        body += QStringLiteral("</GapFillings>");
        if (changeMode) {
            w.editActivity(gapText(body));
        } else {
            // This template is not marked as a sample, so its records are loaded into the editor
            // and decide the state of Done.
            writeTemplate("GapFilling", "v1", gapText(body));
            w.openActivity(QStringLiteral("v1"), QByteArray());
        }
        // Nothing has been typed here: opening a text must itself set the button.
        QCOMPARE(okButton(w)->isEnabled(), enabled);
    }

    // A template of sample content opens empty; Done sends the template's
    // own content, now not a sample, with the missing ids completed and one
    // answer time.
    void addSample()
    {
        writeTemplate("GapFilling", "g1", sampleTemplate());
        LmGapFillingSettingWidget w;
        QSignalSpy added(&w, &LmGapFillingSettingWidget::sigAddActivity);
        w.openActivity(QStringLiteral("g1"), QByteArray());
        // The template does hold records, as the summary below shows; they stay out of the editor
        // because of its default="true".
        QVERIFY(question(w)->getList().isEmpty());
        QCOMPARE(row(w)->records().size(), 0);
        QVERIFY(okButton(w)->isEnabled());
        timeWidget(w)->setChecked(true);
        timeWidget(w)->setCurrentIndex(3);
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(added.size(), 1);
        // The signal carries a number, the template's id and the activity text, in this order.
        QCOMPARE(added.first().at(0).toInt(), 1);
        QCOMPARE(added.first().at(1).toString(), QStringLiteral("g1"));
        const QDomDocument doc = parse(added.first().at(2).toByteArray());
        const QDomElement gaps = config(doc).firstChildElement("GapFillings");
        QCOMPARE(gaps.attribute("default"), QStringLiteral("false"));
        QCOMPARE(summary(gaps), QStringLiteral("t:我爱 g:苹果 t:，也爱 g:香蕉 t:。 d:西瓜0"));
        // Covers both gaps in the sample: the emptied "Id" of r1 and the removed "ContainerId" of
        // k2. A container id is required of gaps alone.
        for (QDomElement e = gaps.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            QVERIFY(!text(e, "Id").isEmpty());
            if (text(e, "IsContainer") == "true")
                QVERIFY(!text(e, "ContainerId").isEmpty());
        }
        // The template's values are replaced: one "Times" with one of each.
        QCOMPARE(times(config(doc)), QStringLiteral("true/3"));
        // The sound switch is not set in this test, so its value has to come from the template.
        QCOMPARE(text(config(doc).firstChildElement("Audio"), "Audio"), QStringLiteral("true"));
        QVERIFY(!doc.documentElement().firstChildElement("ActivityItems").isNull());
    }

    // A filled editor in add mode: the question's records, then the
    // distracters; the template's records replaced, the rest kept.
    void addFilled()
    {
        writeTemplate("GapFilling", "g1", gapText(gapBody(2)));
        LmGapFillingSettingWidget w;
        QSignalSpy added(&w, &LmGapFillingSettingWidget::sigAddActivity);
        w.openActivity(QStringLiteral("g1"), QByteArray());
        // Unlike a sample, this template opens with its records in the editor. Without clearing
        // both parts they would be sent along with the new ones.
        question(w)->clearAll();
        row(w)->clearInputs();
        typeQuestion(question(w), QStringLiteral("天空是"), QStringLiteral("蓝色"), QStringLiteral("的。"));
        row(w)->inputs().last()->lineEdit()->setText(QStringLiteral("红色"));
        QVERIFY(okButton(w)->isEnabled());
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(added.size(), 1);
        const QDomDocument doc = parse(added.first().at(2).toByteArray());
        const QDomElement gaps = config(doc).firstChildElement("GapFillings");
        QCOMPARE(summary(gaps), QStringLiteral("t:天空是 g:蓝色 t:的。 d:红色"));
        // The first record is plain text, yet it has all six elements, "ContainerId" included, in
        // this fixed order.
        QCOMPARE(childNames(gaps.firstChildElement()),
                 QStringList({"Name", "Id", "IsEnter", "ContainerId", "IsContainer", "IsDistracter"}));
        // The time widget is left untouched, so the expected index is read from it and a different
        // preselection does not break the test.
        QCOMPARE(times(config(doc)), QStringLiteral("false/%1").arg(timeWidget(w)->currentIndex()));
        QCOMPARE(text(doc.documentElement().firstChildElement("ActivitySetting"), "Id"), QStringLiteral("g1"));
    }

    // Change mode sends only the configuration: "GapFillings", "Times",
    // and the sound switch the activity had.
    void change_data()
    {
        // Both values are tried because a switch that was always sent as on, or always as off,
        // would pass one row.
        QTest::addColumn<bool>("audio");
        QTest::newRow("sounds off") << false;
        QTest::newRow("sounds on") << true;
    }

    void change()
    {
        QFETCH(bool, audio);
        LmGapFillingSettingWidget w;
        QSignalSpy changed(&w, &LmGapFillingSettingWidget::sigChangeActivity);
        w.editActivity(gapText(gapBody(1), audio, /*countdown*/ true));
        // isHidden() and not isVisible(): the window is not shown here, so isVisible() would be
        // false for every child, hidden or not.
        QVERIFY(w.findChild<QToolButton*>("returnButton")->isHidden());
        // The six records are divided: three texts and two gaps go to the question, the one
        // distracter to the row.
        QCOMPARE(question(w)->getList().size(), 5);
        QCOMPARE(row(w)->records().size(), 1);
        QCOMPARE(w.findChild<QLabel*>("countLabel")->text(), QStringLiteral("2/10"));
        QVERIFY(okButton(w)->isEnabled());
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        const QDomDocument doc = parse(changed.first().first().toByteArray());
        QCOMPARE(childNames(doc.documentElement()), QStringList({"ActivityConfig"}));
        QCOMPARE(childNames(config(doc)), QStringList({"GapFillings", "Times", "Audio"}));
        QCOMPARE(text(config(doc).firstChildElement("Audio"), "Audio"), audio ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(times(config(doc)), QStringLiteral("true/0"));
        const QDomElement gaps = config(doc).firstChildElement("GapFillings");
        QCOMPARE(summary(gaps), QStringLiteral("t:我爱 g:苹果 t:，也爱 g:香蕉 t:。 d:西瓜0"));
        // The gaps keep their ids.
        QCOMPARE(gaps.elementsByTagName("ContainerId").at(1).toElement().text(), QStringLiteral("k1"));
        QVERIFY(!doc.toByteArray().contains("default"));
    }

    // A text that cannot be used shows a message and sends nothing.
    void refused_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("changeMode");
        // The bytes of this row are not used, as refused() writes no file for "none". The next row
        // differs in that its file exists but is empty.
        QTest::newRow("missing template") << "none" << QByteArray() << false;
        QTest::newRow("empty template") << "e1" << QByteArray("") << false;
        QTest::newRow("broken template") << "b1" << QByteArray("<root><ActivityConfig><Config>") << false;
        QTest::newRow("not an activity") << "n1" << QByteArray("<root><Other/></root>") << false;
        QTest::newRow("broken page text") << "" << QByteArray("<root><ActivityConfig>") << true;
    }

    void refused()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, text);
        QFETCH(bool, changeMode);
        if (!changeMode && id != QLatin1String("none"))
            writeTemplate("GapFilling", id, text);
        LmGapFillingSettingWidget w;
        QSignalSpy added(&w, &LmGapFillingSettingWidget::sigAddActivity);
        QSignalSpy changed(&w, &LmGapFillingSettingWidget::sigChangeActivity);
        if (changeMode)
            w.editActivity(text);
        else
            w.openActivity(id, QByteArray());
        QVERIFY(!w.message().isEmpty());
        QVERIFY(!okButton(w)->isEnabled());
        // The same question that enables Done in addFilled(). After a refused text it must not,
        // since there is no usable activity to put it in.
        typeQuestion(question(w), QStringLiteral("天空是"), QStringLiteral("蓝色"), QStringLiteral("的。"));
        QVERIFY(!okButton(w)->isEnabled());
        // A click on a disabled button does nothing, so the slot is called directly to show that
        // it refuses by itself and does not rely on the button.
        QMetaObject::invokeMethod(&w, "on_okButton_clicked");
        QCOMPARE(added.size() + changed.size(), 0);
    }

    // A template that breaks after it was opened: Done sends nothing.
    void brokenAtDone()
    {
        writeTemplate("GapFilling", "late", gapText());
        LmGapFillingSettingWidget w;
        QSignalSpy added(&w, &LmGapFillingSettingWidget::sigAddActivity);
        w.openActivity(QStringLiteral("late"), QByteArray());
        // Replaces the file behind the open editor. Done stays enabled because the change goes
        // unnoticed until the click, when the template is read again.
        writeTemplate("GapFilling", "late", "<root>");
        QVERIFY(okButton(w)->isEnabled());
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(added.size(), 0);
        QVERIFY(!w.message().isEmpty());
    }

    // The ten-gap limit disables the add button; the counter follows.
    void gapLimit()
    {
        LmGapFillingSettingWidget w;
        auto* add = w.findChild<QToolButton*>("addContainerButton");
        for (int i = 0; i < 10; ++i)
            QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(w.findChild<QLabel*>("countLabel")->text(), QStringLiteral("10/10"));
        QVERIFY(!add->isEnabled());
        QTextCursor cursor = question(w)->textCursor();
        // textCursor() returns a copy, but deleting through it still edits the document. The
        // cursor stands behind the tenth gap and a gap counts as one character, so this single
        // step takes the counter from 10 to 9.
        cursor.deletePreviousChar();
        QCOMPARE(w.findChild<QLabel*>("countLabel")->text(), QStringLiteral("9/10"));
        QVERIFY(add->isEnabled());
    }

    // After 添加填空 the new blank's answer box holds the keyboard: the word
    // typed next is its answer, and the question stays as it was.
    void addedBlankTakesTheAnswer()
    {
        LmGapFillingSettingWidget w;
        w.resize(902, 576);
        w.show();
        // Keyboard focus needs an active window; without this wait focusWidget() could be null and
        // the keys below would have no target.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        LmLineTextEdit* q = question(w);
        q->setFocus();
        QTest::keyClicks(q, QStringLiteral("I like "));
        QTest::mouseClick(w.findChild<QToolButton*>("addContainerButton"), Qt::LeftButton);
        QVERIFY(q->answerEditor()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(q->answerEditor()));
        // The keys go to whichever widget has the focus, not to the answer box by name, just as
        // they would for a user.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("apples"));
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        // Leaving the box is what hands its text to the gap. The event is sent directly, so it is
        // handled before getList() reads the records.
        QApplication::sendEvent(q->answerEditor(), &out);
        const QList<LmGapFillingRecord> records = q->getList();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).Name, QStringLiteral("I like "));
        QVERIFY(records.at(1).IsContainer);
        QCOMPARE(records.at(1).Name, QStringLiteral("apples"));
    }

    // A picture of the editor with Chinese text, for review.
    void picture()
    {
        writeTemplate("GapFilling", "g1", gapText(gapBody(2)));
        LmGapFillingSettingWidget w;
        w.openActivity(QStringLiteral("g1"), QByteArray());
        w.resize(902, 576);
        w.show();
        // Being exposed is enough for a picture; unlike the focus test, this one does not need the
        // window to be active.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(150);
        QVERIFY(shot(&w, QStringLiteral("gap-editor")));
    }
};

// Supplies main() with an application object and runs the private slots. The moc include below is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_GapEditor)
#include "tst_gapeditor.moc"
