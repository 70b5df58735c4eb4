// Finding buttons in a toolbar set built in code: by identifier, element name
// and type word, value and typed text; map entries that point outside the
// toolbars are never read.
#include <QtTest>

#include "EqGlobals.h"
#include "EqOperatorDictionary.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"

namespace {

FXmlBtn makeButton(const QString &id, int kind, const QString &element = QString(), const QString &value = QString())
{
    FXmlBtn b;
    b.id = id;
    b.kind = kind;
    b.content.elementName = element;
    b.content.value = value;
    return b;
}

// Nine toolbars; "pi" in toolbars 6 and 8; a fraction with two slotCount; two
// menclose buttons; a framed and a plain button of value "x"; the bracket and
// bar text buttons in the hidden toolbar 2.
FBtnToolbarSet makeSet()
{
    FBtnToolbarSet set;
    for (int i = 0; i < 9; ++i) {
        FBtnToolbar t;
        t.index = i;
        set.append(t);
    }
    set[0].append(makeButton(QStringLiteral("@fraction"), FBtn::KindFormula, QStringLiteral("mfrac")));
    set[0][0].slotList = {SlotRecord(), SlotRecord()};
    set[0].append(makeButton(QStringLiteral("text +"), FBtn::KindText, QString(), QStringLiteral("+")));
    set[1].append(makeButton(QStringLiteral("@box"), FBtn::KindFormula, QStringLiteral("menclose")));
    set[1][0].content.type = QStringLiteral("box");
    set[1].append(makeButton(QStringLiteral("@box-dashed"), FBtn::KindFormula, QStringLiteral("menclose")));
    set[1][1].content.type = QStringLiteral("box-dashed");
    set[2].visible = 0;
    set[2].append(makeButton(QStringLiteral("text ("), FBtn::KindText, QString(), QStringLiteral("(")));
    set[2].append(makeButton(QStringLiteral("text |"), FBtn::KindText, QString(), QStringLiteral("|")));
    set[3].append(makeButton(QStringLiteral("@framed-x"), FBtn::KindFormula, QString(), QStringLiteral("x")));
    set[3][0].content.frame = QStringLiteral("box");
    set[3].append(makeButton(QStringLiteral("x"), FBtn::KindText, QString(), QStringLiteral("x")));
    set[4].append(makeButton(QStringLiteral("@only-formula"), FBtn::KindFormula));
    set[6].append(makeButton(QStringLiteral("pi"), FBtn::KindText, QString(), QStringLiteral("&pi;")));
    set[8].append(makeButton(QStringLiteral("pi"), FBtn::KindText, QString(), QStringLiteral("&pi;")));
    for (int i = 0; i < set.size(); ++i) {
        for (int j = 0; j < set[i].size(); ++j) {
            set[i][j].toolbarIndex = i;
            set[i][j].buttonIndex = j;
        }
    }
    set.rebuildNameMaps();
    return set;
}

} // namespace

class TestEqButtonLookup : public QObject
{
    Q_OBJECT

private slots:
    void earliestToolbarWins_data();
    void earliestToolbarWins();
    void findButtonSlotCount();
    void templateMatching_data();
    void templateMatching();
    void valueSkipsFramedButtons();
    void matchingOnlyTextButtons();
    void buttonById();
    void staleEntriesSkipped();
    void typedText_data();
    void typedText();
    void rejectedTextChangesNothing();
};

void TestEqButtonLookup::earliestToolbarWins_data()
{
    QTest::addColumn<bool>("laterFirst");
    QTest::newRow("stored in toolbar order") << false;
    QTest::newRow("stored the other way") << true;
}

void TestEqButtonLookup::earliestToolbarWins()
{
    QFETCH(bool, laterFirst);
    FBtnToolbarSet set = makeSet();
    set.mapById.clear();
    if (laterFirst)
        set.mapById.add(QStringLiteral("pi"), FBtnNameMap::Entry(8, 0));
    set.mapById.add(QStringLiteral("pi"), FBtnNameMap::Entry(6, 0));
    if (!laterFirst)
        set.mapById.add(QStringLiteral("pi"), FBtnNameMap::Entry(8, 0));
    int toolbar = 99, button = 99;
    QCOMPARE(set.findButton(QStringLiteral("pi"), toolbar, button), 0);
    QCOMPARE(toolbar, 6);
    QCOMPARE(button, 0);
}

void TestEqButtonLookup::findButtonSlotCount()
{
    const FBtnToolbarSet set = makeSet();
    int toolbar = -1, button = -1, slotCount = -1;
    QCOMPARE(set.findButton(QStringLiteral("@fraction"), toolbar, button, &slotCount), 0);
    QCOMPARE(slotCount, 2);
    QCOMPARE(set.findButton(QStringLiteral("text +"), toolbar, button, &slotCount), 0);
    QCOMPARE(slotCount, 0);
    QCOMPARE(set.findButton(QStringLiteral("no such"), toolbar, button, &slotCount), -1);
    QCOMPARE(toolbar, -1);
    QCOMPARE(button, -1);
}

void TestEqButtonLookup::templateMatching_data()
{
    QTest::addColumn<QString>("typeWord");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("button");
    QTest::newRow("box") << "box" << 0 << 0;
    QTest::newRow("box-dashed") << "box-dashed" << 0 << 1;
    QTest::newRow("unknown notation") << "circle" << -1 << -1;
    QTest::newRow("case differs") << "Box" << -1 << -1;
}

void TestEqButtonLookup::templateMatching()
{
    QFETCH(QString, typeWord);
    QFETCH(int, result);
    QFETCH(int, button);
    const FBtnToolbarSet set = makeSet();
    int t = 99, b = 99;
    QCOMPARE(set.findButtonByTemplateMatching(QStringLiteral("menclose"), typeWord, t, b), result);
    QCOMPARE(t, result == 0 ? 1 : -1);
    QCOMPARE(b, button);
    QCOMPARE(set.findButtonByTemplate(QStringLiteral("menclose"), t, b), 0);
    QCOMPARE(b, 0);
}

void TestEqButtonLookup::valueSkipsFramedButtons()
{
    const FBtnToolbarSet set = makeSet();
    int t = -1, b = -1;
    QCOMPARE(set.findButtonByValue(QStringLiteral("x"), t, b), 0);
    QCOMPARE(t, 3);
    QCOMPARE(b, 1); // the framed one comes first and is passed
}

void TestEqButtonLookup::matchingOnlyTextButtons()
{
    const FBtnToolbarSet set = makeSet();
    int t = 99, b = 99;
    QCOMPARE(set.findButtonMatching(QStringLiteral("@only-formula"), t, b), -1);
    QCOMPARE(t, -1);
    QCOMPARE(b, -1);
    QCOMPARE(set.findButtonMatching(QStringLiteral("pi"), t, b), 0);
    QCOMPARE(t, 6);
}

void TestEqButtonLookup::buttonById()
{
    FBtnToolbarSet set = makeSet();
    QVERIFY(!set.buttonById(QString()));
    QVERIFY(!set.buttonById(QLatin1String("")));
    FXmlBtn *fraction = set.buttonById(QStringLiteral("@fraction"));
    QVERIFY(fraction);
    QCOMPARE(fraction, &set[0][0]); // in place
    QVERIFY(!set.buttonById(QStringLiteral("no such")));
    // An empty identifier finds nothing even when a button carries one.
    set[5].append(makeButton(QLatin1String(""), FBtn::KindText));
    set.rebuildNameMaps();
    QVERIFY(!set.buttonById(QLatin1String("")));
}

void TestEqButtonLookup::staleEntriesSkipped()
{
    // Maps stored with another set: entries past the toolbars or past a
    // toolbar's buttons are passed over by every lookup.
    FBtnToolbarSet set = makeSet();
    set.mapById.clear();
    set.mapById.add(QStringLiteral("pi"), FBtnNameMap::Entry(40, 0));
    set.mapById.add(QStringLiteral("pi"), FBtnNameMap::Entry(-3, 0));
    set.mapById.add(QStringLiteral("pi"), FBtnNameMap::Entry(6, 7));
    set.mapById.add(QStringLiteral("pi"), FBtnNameMap::Entry(8, 0));
    set.mapById.add(QStringLiteral("gone"), FBtnNameMap::Entry(7, 0)); // toolbar 7 is empty
    set.mapByValue.clear();
    set.mapByValue.add(QStringLiteral("x"), FBtnNameMap::Entry(3, 9));
    set.mapByElement.clear();
    set.mapByElement.add(QStringLiteral("menclose"), FBtnNameMap::Entry(1, 2));
    int t = -1, b = -1, slotCount = -1;
    QCOMPARE(set.findButton(QStringLiteral("pi"), t, b, &slotCount), 0);
    QCOMPARE(t, 8);
    QCOMPARE(slotCount, 0);
    QCOMPARE(set.findButtonMatching(QStringLiteral("pi"), t, b), 0);
    QCOMPARE(t, 8);
    QCOMPARE(set.findButton(QStringLiteral("gone"), t, b, &slotCount), -1);
    QVERIFY(!set.buttonById(QStringLiteral("gone")));
    QCOMPARE(set.findButtonByValue(QStringLiteral("x"), t, b), -1);
    QCOMPARE(set.findButtonByTemplateMatching(QStringLiteral("menclose"), QStringLiteral("box"), t, b), -1);
    QCOMPARE(set.findButtonByTemplate(QStringLiteral("menclose"), t, b), -1);
    QCOMPARE(t, -1);
}

void TestEqButtonLookup::typedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buttonId"); // empty: the out button is not written
    QTest::addColumn<bool>("stretchy");
    QTest::addColumn<bool>("fence");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("mathvariant");
    // The bracket's record is stretchy, its text button clears that again.
    QTest::newRow("(") << "(" << "text (" << false << true << int(MathMLAttributes::FormPrefix) << "normal";
    // Another text button keeps the bit the record set.
    QTest::newRow("|") << "|" << "text |" << true << false << int(MathMLAttributes::FormInfix) << "normal";
    // An operator whose record names a button the set does not hold.
    QTest::newRow("[") << "[" << "" << true << true << int(MathMLAttributes::FormPrefix) << "normal";
    QTest::newRow("letter") << "x" << "" << false << false << int(MathMLAttributes::FormInfix) << "italic";
    QTest::newRow("number") << "12" << "" << false << false << int(MathMLAttributes::FormInfix) << "normal";
}

void TestEqButtonLookup::typedText()
{
    QFETCH(QString, text);
    QFETCH(QString, buttonId);
    QFETCH(bool, stretchy);
    QFETCH(bool, fence);
    QFETCH(int, form);
    QFETCH(QString, mathvariant);
    FBtnToolbarSet set = makeSet();
    FXmlBtn sentinel;
    FXmlBtn *button = &sentinel;
    FBtnAttr attributes;
    QCOMPARE(set.buttonForTypedText(text, button, attributes), 0);
    if (buttonId.isEmpty()) {
        QCOMPARE(button, &sentinel);
    } else {
        QVERIFY(button);
        QCOMPARE(button->id, buttonId);
        QCOMPARE(button, set.buttonById(buttonId));
    }
    QCOMPARE(attributes.hasFlag(FBTN_STRETCHY), stretchy);
    QCOMPARE(attributes.hasFlag(FBTN_FENCE), fence);
    QCOMPARE(int(attributes.attributes.flags & MathMLAttributes::FormMask), form);
    QCOMPARE(attributes.attributes.attributeValue(QStringLiteral("mathvariant")), mathvariant);
}

void TestEqButtonLookup::rejectedTextChangesNothing()
{
    FBtnToolbarSet set = makeSet();
    FXmlBtn *button = nullptr;
    FBtnAttr attributes;
    attributes.flagWord = 0x5a5a;
    attributes.attributes.setAttribute(QStringLiteral("mathcolor"), QStringLiteral("red"));
    const FBtnAttr before = attributes;
    QCOMPARE(set.buttonForTypedText(QString(), button, attributes), -1);
    QCOMPARE(set.buttonForTypedText(QString(QChar(0)), button, attributes), -1);
    QVERIFY(!button);
    QVERIFY(attributes == before);
}

QTEST_MAIN(TestEqButtonLookup)
#include "tst_eqbuttonlookup.moc"
