// The text-matching editor: rows and their limit, when Done is enabled
// (also after a row is deleted), the texts it sends in add and change mode,
// and activity texts it refuses.

#include "LmEditorsTestKit.h"

#include "LmTextMatchSettingWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace LmEditorsTest;
using LmKindsTest::matchBody;
using LmKindsTest::matchText;

namespace {

// The lookup goes by object name. findChild() gives null when no child has that name, and the
// tests use the result directly, so the editor's button must keep the name "okButton".
QPushButton* okButton(QWidget& w) { return w.findChild<QPushButton*>("okButton"); }
LmTimeWidget* timeWidget(QWidget& w) { return w.findChild<LmTimeWidget*>("timeWidget"); }

// Rows as "p:left=right" and "d:left".
QString rowSummary(const LmTextMatchSettingWidget& w)
{
    // Rows come out in the order of rows(), so one string comparison checks texts, kinds and order
    // together. A pair with nothing typed in gives "p:=".
    QStringList parts;
    for (const LmTextMatchSettingItem* row : w.rows())
        parts << (row->isDistracter() ? QStringLiteral("d:") + row->leftText()
                                      : QStringLiteral("p:%1=%2").arg(row->leftText(), row->rightText()));
    return parts.join(' ');
}

// A sent "TextMatchs" in the same form.
QString summary(const QDomElement& matches)
{
    QStringList parts;
    // Walks the direct children only. The left text is the "Name" under "Material" and the right
    // text the "Name" under "Container"; for a distracter the container is not read. A pair
    // carries no "isDistracter" element, as change() checks, so anything but "true" counts as a
    // pair.
    for (QDomElement e = matches.firstChildElement("TextMatch"); !e.isNull(); e = e.nextSiblingElement("TextMatch")) {
        const QDomElement m = e.firstChildElement("Material");
        if (text(m, "isDistracter") == "true")
            parts << QStringLiteral("d:") + text(m, "Name");
        else
            parts << QStringLiteral("p:%1=%2").arg(text(m, "Name"), text(e.firstChildElement("Container"), "Name"));
    }
    return parts.join(' ');
}

// Makes a sample out of a two-pair activity by editing its text: the list is marked default="true"
// and the container of the second pair loses its id, so that the editor has one to complete.
// QString::replace() changes nothing when the text is not found, so both searches depend on
// matchBody() writing exactly these tags.
QByteArray sampleTemplate(int distracters)
{
    QString body = matchBody(2, distracters);
    body.replace("<TextMatchs>", "<TextMatchs default=\"true\">");
    body.replace("<Id>c1</Id>", "<Id></Id>");
    return matchText(body);
}

// Rows of pairs ("a=b", "a=", "=") and distracters ("d:x").
void fill(LmTextMatchSettingWidget& w, const QStringList& rows)
{
    // Rows are added to those the editor already has. The ids are passed empty, as for rows that
    // come from no template.
    for (const QString& r : rows) {
        if (r.startsWith("d:")) {
            w.addDistracterRow(QString(), r.mid(2));
        } else {
            // split() keeps empty parts: "鱼=" gives "鱼" and an empty right side, "=" gives two
            // empty sides, and " = " gives one space on each side. value() returns an empty string
            // for a side that is not there.
            const QStringList sides = r.split('=');
            w.addPairRow(QString(), sides.value(0), QString(), sides.value(1));
        }
    }
    // Done is worked out again after the last row, so the state the tests read belongs to the
    // whole set of rows.
    w.onCheckCan();
}

} // namespace

// Every test makes its own editor, but the template files are shared. "t1" is written with
// different content by sampleWithDistracter() and addSample(), so each writes it before opening
// it.
class tst_MatchEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useRoot();
        // "t0" has no rows of its own; enabled() and rows() open it so that the rows they add
        // decide the result.
        writeTemplate("TextMatch", "t0", matchText(QStringLiteral("<TextMatchs/>")));
    }

    // Done: all rows empty outside change mode, or all rows complete; a
    // text of spaces is text; a half-filled pair blocks.
    void enabled_data()
    {
        // The same rows are tried in both modes. The modes differ only for rows that are all
        // empty: "=" enables Done in add mode, where the template's own rows can be sent instead
        // (see addSample()), but not in change mode. A mix such as "猫=cat" with "=" is neither all
        // empty nor all complete and blocks both.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("inAdd");
        QTest::addColumn<bool>("inChange");
        QTest::newRow("empty pair") << QStringList{"="} << true << false;
        QTest::newRow("empty distracter") << QStringList{"=", "d:"} << true << false;
        QTest::newRow("complete") << QStringList{"猫=cat", "d:狗"} << true << true;
        QTest::newRow("spaces are text") << QStringList{" = "} << true << true;
        QTest::newRow("half pair") << QStringList{"猫=cat", "鱼="} << false << false;
        QTest::newRow("complete and empty") << QStringList{"猫=cat", "="} << false << false;
        QTest::newRow("empty distracter after pair") << QStringList{"猫=cat", "d:"} << false << false;
    }

    void enabled()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, inAdd);
        QFETCH(bool, inChange);
        // One editor for each mode, both starting from an empty "TextMatchs", so that nothing
        // carries over from one mode to the other.
        LmTextMatchSettingWidget add;
        add.newActivity(QStringLiteral("t0"), QByteArray());
        fill(add, rows);
        QCOMPARE(okButton(add)->isEnabled(), inAdd);
        LmTextMatchSettingWidget change;
        change.editActivity(matchText(QStringLiteral("<TextMatchs/>")));
        fill(change, rows);
        QCOMPARE(okButton(change)->isEnabled(), inChange);
    }

    // Deleting the row that kept Done disabled enables it at once.
    void deleteRow_data()
    {
        // "deleted" is an index into rows() after fill(). In the last set the complete pair at 0
        // goes while the half pair "鱼=" stays, so Done must remain disabled: a deletion leads to a
        // new check, not simply to an enabled button.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<bool>("after");
        QTest::newRow("half pair deleted") << QStringList{"猫=cat", "鱼="} << 1 << true;
        QTest::newRow("empty distracter deleted") << QStringList{"猫=cat", "d:"} << 1 << true;
        QTest::newRow("complete pair deleted") << QStringList{"猫=cat", "鱼=", "狗=dog"} << 0 << false;
    }

    void deleteRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, deleted);
        QFETCH(bool, after);
        LmTextMatchSettingWidget w;
        w.editActivity(matchText(QStringLiteral("<TextMatchs/>")));
        fill(w, rows);
        // Each set holds a row that blocks Done. Without this check a button that was enabled all
        // along would pass the first two sets.
        QVERIFY(!okButton(w)->isEnabled());
        QTest::mouseClick(w.rows().at(deleted)->deleteButton(), Qt::LeftButton);
        // Lets anything the click has queued run before the rows are counted and the button is
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(w.rows().size(), rows.size() - 1);
        QCOMPARE(okButton(w)->isEnabled(), after);
    }

    // Seven rows at most; pairs stay above distracters; the last pair
    // cannot be deleted.
    void rows()
    {
        LmTextMatchSettingWidget w;
        w.newActivity(QStringLiteral("t0"), QByteArray());
        auto* addPair = w.findChild<QToolButton*>("addMatchButton");
        auto* addDistracter = w.findChild<QToolButton*>("addDistractersButton");
        // Nine clicks in all: one pair, one distracter, seven more pairs. The limit of seven is
        // reached after five of those, giving six pairs and one distracter, and the last two
        // clicks add nothing.
        QTest::mouseClick(addPair, Qt::LeftButton);
        QVERIFY(!w.rows().first()->deleteButton()->isEnabled());
        QTest::mouseClick(addDistracter, Qt::LeftButton);
        for (int i = 0; i < 7; ++i)
            QTest::mouseClick(addPair, Qt::LeftButton);
        QCOMPARE(w.rows().size(), LmTextMatchSettingWidget::MaxRows);
        // The distracter was added second and is still last, so the later pairs went in above it.
        QVERIFY(w.rows().last()->isDistracter());
        QVERIFY(!addPair->isEnabled());
        QVERIFY(!addDistracter->isEnabled());
        QCOMPARE(w.findChild<QLabel*>("countLabel")->text(), QStringLiteral("7"));
        QVERIFY(w.rows().first()->deleteButton()->isEnabled());
        // Takes the count from seven to six, which must enable the add buttons again.
        QTest::mouseClick(w.rows().first()->deleteButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(addPair->isEnabled());
        // isHidden() is used because the editor is never shown here: isVisible() would be false
        // for every child, while isHidden() tells whether this field itself was hidden.
        QVERIFY(w.rows().last()->rightEdit()->isHidden());
    }

    // A sample template: empty pair rows with the template's ids, its
    // distracters with their texts (so the pairs must be filled first).
    void sampleWithDistracter()
    {
        writeTemplate("TextMatch", "t1", sampleTemplate(1));
        LmTextMatchSettingWidget w;
        w.newActivity(QStringLiteral("t1"), QByteArray());
        // The pairs lose their texts and keep their ids, while the distracter keeps "干扰0". That
        // makes a mix of empty and complete rows, hence the disabled Done below.
        QCOMPARE(rowSummary(w), QStringLiteral("p:= p:= d:干扰0"));
        QCOMPARE(w.rows().first()->leftId(), QStringLiteral("m0"));
        // The second container came without an id, so the editor has given it one on loading.
        QVERIFY(!w.rows().at(1)->rightId().isEmpty());
        QVERIFY(!okButton(w)->isEnabled());
    }

    // A sample of pairs only: Done at once sends the template, no longer a
    // sample, with its ids completed and one answer time.
    void addSample()
    {
        writeTemplate("TextMatch", "t1", sampleTemplate(0));
        LmTextMatchSettingWidget w;
        QSignalSpy added(&w, &LmTextMatchSettingWidget::sigAddActivity);
        w.newActivity(QStringLiteral("t1"), QByteArray());
        QCOMPARE(rowSummary(w), QStringLiteral("p:= p:="));
        // Both pairs are empty and this is add mode, so Done needs no typing.
        QVERIFY(okButton(w)->isEnabled());
        timeWidget(w)->setChecked(true);
        timeWidget(w)->setCurrentIndex(6);
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().at(0).toInt(), 2);
        // Argument 2 of the signal is the whole activity as XML bytes.
        const QDomDocument doc = parse(added.first().at(2).toByteArray());
        const QDomElement matches = config(doc).firstChildElement("TextMatchs");
        QCOMPARE(matches.attribute("default"), QStringLiteral("false"));
        // The rows on screen are empty, yet the template's words are sent: with nothing typed in,
        // the template's own rows are used.
        QCOMPARE(summary(matches), QStringLiteral("p:词0=义0 p:词1=义1"));
        // Container 1 in document order belongs to the second pair, whose id sampleTemplate()
        // emptied.
        QVERIFY(!text(matches.elementsByTagName("Container").at(1).toElement(), "Id").isEmpty());
        QCOMPARE(times(config(doc)), QStringLiteral("true/6"));
    }

    // Filled rows in add mode: pairs above distracters, ids kept, the
    // template's rows replaced, a missing "Times" made once.
    void addFilled()
    {
        QString file = QString::fromUtf8(matchText(matchBody(2, 1)));
        // The lookahead ties the match to the closing tag right before "<Audio>" and leaves
        // "<Audio>" itself in place. A pattern that does not match changes nothing, so the next
        // line proves that the block is really gone; otherwise the test would no longer cover a
        // missing "Times".
        file.remove(QRegularExpression(QStringLiteral("<Times><Checked>.*</Times>(?=<Audio>)")));
        QVERIFY(!file.contains("Checked"));
        writeTemplate("TextMatch", "t2", file.toUtf8());
        LmTextMatchSettingWidget w;
        QSignalSpy added(&w, &LmTextMatchSettingWidget::sigAddActivity);
        w.newActivity(QStringLiteral("t2"), QByteArray());
        // This template is not marked as a sample, so its texts appear in the rows.
        QCOMPARE(rowSummary(w), QStringLiteral("p:词0=义0 p:词1=义1 d:干扰0"));
        w.addPairRow(QString(), QStringLiteral("太阳"), QString(), QStringLiteral("sun"));
        QCOMPARE(rowSummary(w), QStringLiteral("p:词0=义0 p:词1=义1 p:太阳=sun d:干扰0"));
        w.onCheckCan();
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(added.size(), 1);
        const QDomDocument doc = parse(added.first().at(2).toByteArray());
        const QDomElement matches = config(doc).firstChildElement("TextMatchs");
        QCOMPARE(summary(matches), QStringLiteral("p:词0=义0 p:词1=义1 p:太阳=sun d:干扰0"));
        QCOMPARE(text(matches.firstChildElement().firstChildElement("Container"), "Id"), QStringLiteral("c0"));
        // With no "Times" in the template the sent values come from the time widget, so the
        // expected index is read from the widget rather than written here.
        QCOMPARE(times(config(doc)), QStringLiteral("false/%1").arg(timeWidget(w)->currentIndex()));
        // Add mode sends the complete activity, settings included; change() expects
        // "ActivityConfig" alone.
        QVERIFY(!doc.documentElement().firstChildElement("ActivitySetting").isNull());
    }

    void change_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::newRow("sounds off") << false;
        QTest::newRow("sounds on") << true;
    }

    // Change mode sends "TextMatchs", "Times" and the activity's sound switch.
    void change()
    {
        QFETCH(bool, audio);
        LmTextMatchSettingWidget w;
        QSignalSpy changed(&w, &LmTextMatchSettingWidget::sigChangeActivity);
        w.editActivity(matchText(matchBody(1, 1), audio, true));
        QVERIFY(w.findChild<QToolButton*>("returnButton")->isHidden());
        QVERIFY(okButton(w)->isEnabled());
        QTest::mouseClick(okButton(w), Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        const QDomDocument doc = parse(changed.first().first().toByteArray());
        QCOMPARE(childNames(doc.documentElement()), QStringList({"ActivityConfig"}));
        QCOMPARE(childNames(config(doc)), QStringList({"TextMatchs", "Times", "Audio"}));
        QCOMPARE(text(config(doc).firstChildElement("Audio"), "Audio"), audio ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(times(config(doc)), QStringLiteral("true/0"));
        const QDomElement first = config(doc).firstChildElement("TextMatchs").firstChildElement("TextMatch");
        // A pair's "Material" has no "isDistracter" child; summary() relies on that to tell the
        // two kinds apart.
        QCOMPARE(childNames(first.firstChildElement("Material")), QStringList({"Id", "Name"}));
    }

    void refused_data()
    {
        // In change mode the text is handed over directly, so the id of the last set stays empty
        // and unused.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("changeMode");
        QTest::newRow("missing template") << "none" << QByteArray() << false;
        QTest::newRow("broken template") << "b1" << QByteArray("<root><ActivityConfig><Config><TextMatchs>") << false;
        QTest::newRow("broken page text") << "" << QByteArray("not xml") << true;
    }

    void refused()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, text);
        QFETCH(bool, changeMode);
        // "none" is left unwritten on purpose: that set needs an id without a file.
        if (!changeMode && id != QLatin1String("none"))
            writeTemplate("TextMatch", id, text);
        LmTextMatchSettingWidget w;
        QSignalSpy added(&w, &LmTextMatchSettingWidget::sigAddActivity);
        QSignalSpy changed(&w, &LmTextMatchSettingWidget::sigChangeActivity);
        if (changeMode)
            w.editActivity(text);
        else
            w.newActivity(id, QByteArray());
        QVERIFY(!w.message().isEmpty());
        QVERIFY(!okButton(w)->isEnabled());
        // A complete row would enable Done in an editor that had opened its activity. Here it must
        // not: the refusal holds whatever is typed afterwards.
        fill(w, {"猫=cat"});
        QVERIFY(!okButton(w)->isEnabled());
        // A disabled button passes no clicks on, so the slot is called directly to show that it
        // refuses by itself. Adding both counts covers both signals.
        w.on_okButton_clicked();
        QCOMPARE(added.size() + changed.size(), 0);
    }

    void picture()
    {
        writeTemplate("TextMatch", "t3", matchText(matchBody(3, 2)));
        LmTextMatchSettingWidget w;
        w.newActivity(QStringLiteral("t3"), QByteArray());
        w.show();
        // The picture is taken only once the window is on screen; before that it may not have been
        // laid out or painted.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(shot(&w, QStringLiteral("match-editor")));
    }
};

// The class lives in a .cpp file and uses Q_OBJECT, so the moc output has to be included below it.
QTEST_MAIN(tst_MatchEditor)
#include "tst_matcheditor.moc"
