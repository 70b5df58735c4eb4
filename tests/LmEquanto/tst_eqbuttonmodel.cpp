// The button bar model: buttons, toolbars and the toolbar set with their
// defaults, toolbar description attributes, the name maps, the flag and
// attribute helpers and the ordering of graphic objects.
#include <QtTest>

#include "AST_TXML.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"
#include "eq_fixture_files.h"

#include <QTemporaryDir>

namespace {

// A button reader for the tests: takes the "id" attribute and rejects the
// identifier "bad".
int idOnlyReader(FXmlBtn &button, const AST_TXML_Tag *element, DiagnosticList &, int)
{
    // The null check has to come first, because a button without an "id" has no attribute to read.
    // A missing id and the id "bad" both give -1, and in both cases the button is left untouched.
    AST_TXML_Attribute *id = element->getAttribute(QStringLiteral("id"));
    if (!id || id->getStringValue() == QLatin1String("bad"))
        return -1;
    button.id = id->getStringValue();
    return 0;
}

using EqFixture::writeFile;

} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test. A slot whose
// name ends in _data fills the table for its namesake, which then runs once per row. The button
// reader is state shared between the tests, so cleanup() resets it.
class TestEqButtonModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void buttonDefaults();
    void recordDefaults();
    void toolbarAndSetDefaults();
    void indexAccessors();
    void toolbarAttributes_data();
    void toolbarAttributes();
    void rejectedButtonDropsItsToolbar();
    void unreadableFiles();
    void nameMapsKeepOrder();
    void applyAndSyncFlags();
    void copyColorAttributes();
    void sortByAltGroup_data();
    void sortByAltGroup();
};

void TestEqButtonModel::cleanup()
{
    // Qt Test calls this after each test function and each data row, also when a check has failed
    // and left the function early. The reader is set through the class, not through one set
    // object, so without this line idOnlyReader would stay installed for later tests.
    FBtnToolbarSet::setButtonReader(nullptr);
}

void TestEqButtonModel::buttonDefaults()
{
    const FXmlBtn b;
    QCOMPARE(b.kind, 4);
    QCOMPARE(b.rows, 1);
    QCOMPARE(b.columns, 1);
    QCOMPARE(b.verticalCenterKind, 0);
    QCOMPARE(b.verticalCenterValue, 0);
    QCOMPARE(b.attributes.flagWord, 0x2000);
    QCOMPARE(b.attributes.attributes.attributeValue(QStringLiteral("mathvariant")), QStringLiteral("normal"));
    QVERIFY(b.attributes.isDefault());
    // The expected style and colour are read from the current style instead of being written as
    // literals, so the check holds whatever style is loaded. The colour is the one belonging to
    // the button's own text style.
    QCOMPARE(b.textStyle, globalsStorage().currentStyle()->defaultTextStyle);
    QCOMPARE(b.color, globalsStorage().currentStyle()->textStyles.style(b.textStyle).color);
    QCOMPARE(b.toolbarIndex, -1);
    QCOMPARE(b.buttonIndex, -1);
    // isNull() is stricter than isEmpty(): a string set to "" would fail here. The toolbar
    // defaults below differ between the two states as well.
    QVERIFY(b.id.isNull() && b.reservedText.isNull() && b.templateText.isNull());
    QVERIFY(b.content.value.isNull() && b.content.elementName.isNull());
    QVERIFY(b.slotList.isEmpty() && b.graphics.isEmpty() && b.graphicsProgram.isEmpty());

    ContentInfo reset;
    // A nonzero kind is stored first so that the 0 checked after reset() is known to come from
    // reset(). QString's own == treats null and empty strings as equal, so the inequality checked
    // at the end cannot come from a plain comparison of the two values.
    reset.contentKind = 3;
    reset.reset();
    QVERIFY(!reset.value.isNull() && reset.value.isEmpty());
    QCOMPARE(int(reset.contentKind), 0);
    QVERIFY(reset != ContentInfo()); // empty is not null
}

void TestEqButtonModel::recordDefaults()
{
    const SlotRecord s;
    QCOMPARE(s.rect, QRectF(0, 0, 100, 100));
    QCOMPARE(s.alignment, 15);
    QCOMPARE(s.level, 0);
    GraphicsObjectRecord g;
    QCOMPARE(g.sourceLine, -1);
    QCOMPARE(g.style, 1);
    QCOMPARE(g.sizeMode, 2);
    QCOMPARE(g.alignment, 15);
    QCOMPARE(g.bindTo, -1);
    QCOMPARE(g.penWidth, 1.0);
    QCOMPARE(g.color, globalsStorage().currentStyle()->textStyles.penColor);
    // These fields get values other than their defaults so that the checks after initTableLine()
    // can tell a field it clears from one it leaves alone. The group goes from 4 to 0 and the name
    // from "$0$" to empty, while the path points survive, so a reused record still carries its old
    // path.
    g.pathX = {1, 2};
    g.altGroup = 4;
    g.name = QStringLiteral("$0$");
    g.initTableLine(GraphicsObjectRecord::ShapeLine, 2, QRectF(0, -1, 100, 0));
    QCOMPARE(g.shape, 1);
    QCOMPARE(g.style, 2);
    QCOMPARE(g.altGroup, 0);
    QCOMPARE(g.rect, QRectF(0, -1, 100, 0));
    QVERIFY(g.name.isEmpty());
    QCOMPARE(g.pathX, (QVector<double>{1, 2})); // the path stays
}

void TestEqButtonModel::toolbarAndSetDefaults()
{
    const FBtnToolbar t;
    // The value -1 stands for "not given". A toolbar read from a file keeps it when the attribute
    // is absent or its value is rejected.
    QCOMPARE(t.index, -1);
    QCOMPARE(t.visible, -1);
    QCOMPARE(t.rows, -1);
    QCOMPARE(t.columns, -1);
    // The id starts as an empty string that is not null, unlike the group and base names checked
    // next.
    QVERIFY(t.id.isEmpty() && !t.id.isNull());
    QVERIFY(t.group.isNull() && t.baseGroup.isNull() && t.baseName.isNull());
    QCOMPARE(t.count(), 0);
    const FBtnToolbarSet set;
    QCOMPARE(set.spareA, -1);
    QCOMPARE(set.spareB, -1);
    QCOMPARE(set.count(), 0);
}

void TestEqButtonModel::indexAccessors()
{
    FBtnToolbarSet set;
    FBtnToolbar toolbar;
    FXmlBtn button;
    button.id = QStringLiteral("@fraction");
    // The toolbar is filled before it joins the set, so the counts below do not depend on whether
    // append() copies its argument.
    toolbar.append(button);
    set.append(toolbar);
    QCOMPARE(set.count(), 1);
    QVERIFY(set.toolbarAt(0));
    QCOMPARE(set.toolbarAt(0)->count(), 1);
    QCOMPARE(set.toolbarAt(0)->buttonAt(0)->id, QStringLiteral("@fraction"));
    // An index one past the end and an index of -1 both give a null pointer, so callers can test
    // the result instead of checking the range first.
    QVERIFY(!set.toolbarAt(1));
    QVERIFY(!set.toolbarAt(-1));
    QVERIFY(!set.toolbarAt(0)->buttonAt(1));
    QVERIFY(!set.toolbarAt(0)->buttonAt(-1));
    // itemAt() gives null even for index 0, where toolbarAt() and buttonAt() do find something, so
    // it cannot stand in for either of them.
    QVERIFY(!set.itemAt(0));
    QVERIFY(!set.toolbarAt(0)->itemAt(0));
}

void TestEqButtonModel::toolbarAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("nothing given") << "" << -1 << -1 << -1 << QStringList();
    QTest::newRow("hidden") << "visible='No'" << 0 << -1 << -1 << QStringList();
    // An explicit 'yes' gives the same -1 as no attribute at all; of these rows, just 'No' changes
    // the field, to 0.
    QTest::newRow("shown") << "visible='yes'" << -1 << -1 << -1 << QStringList();
    QTest::newRow("rows and columns") << "rows='2' columns='7'" << -1 << 2 << 7 << QStringList();
    QTest::newRow("unquoted columns") << "columns=3" << -1 << -1 << 3 << QStringList();
    // A message is written as text, field name and source line joined by '|'. The text keeps its
    // %1 unfilled because the field name travels separately in secondText.
    QTest::newRow("columns not an integer")
        << "columns='abc'" << -1 << -1 << -1
        << QStringList{"%1 field must be of integer type, wrong value is ignored|columns|2"};
    // The -1 expected here is the untouched default, not a clamped -2. A negative number gets a
    // different message from a value that is not an integer.
    QTest::newRow("negative columns")
        << "columns='-2'" << -1 << -1 << -1
        << QStringList{"%1 field must be greater-than or equal to zero, wrong value is ignored|columns|2"};
    QTest::newRow("real rows") << "rows='1.5'" << -1 << -1 << -1
                               << QStringList{"%1 field must be of integer type, wrong value is ignored|rows|2"};
}

void TestEqButtonModel::toolbarAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(int, visible);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QStringList, messages);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("bar.xml"), QStringLiteral(
        "<toolbars>\r\n<toolbar id='@t@Fraction@' group='Presentation' name='Fraction and radical templates'"
        " base_group='Base' base_name='Fractions' caption='Fractions and Roots' image='img/a.png'"
        " image-hot='img/b.png' image-disabled='img/c.png' image-title='t1' image-title-hot='t2'"
        " image-title-disabled='t3' %1/>\r\n</toolbars>").arg(attributes));
    FBtnToolbarSet set;
    DiagnosticList d;
    // A known name is set so that the check after the read can show it was put back. The messages
    // themselves carry the path of the file, as the loop below checks.
    d.setSourceName(QStringLiteral("before"));
    // Rejected attribute values do not make the read fail: it returns 0 in every row. The 5 passed
    // here comes back as the kind of each message.
    QCOMPARE(set.readButtonXmlFile(path, d, 5), 0);
    QCOMPARE(d.sourceName(), QStringLiteral("before")); // restored
    QCOMPARE(set.count(), 1);
    const FBtnToolbar &t = set.at(0);
    QCOMPARE(t.index, 0);
    QCOMPARE(t.id, QStringLiteral("@t@Fraction@"));
    QCOMPARE(t.group, QStringLiteral("Presentation"));
    QCOMPARE(t.baseGroup, QStringLiteral("Base"));
    QCOMPARE(t.baseName, QStringLiteral("Fractions"));
    QCOMPARE(t.caption, QStringLiteral("Fractions and Roots"));
    QCOMPARE(t.imageDisabled, QStringLiteral("img/c.png"));
    QCOMPARE(t.imageTitleDisabled, QStringLiteral("t3"));
    QCOMPARE(t.visible, visible);
    QCOMPARE(t.rows, rows);
    QCOMPARE(t.columns, columns);
    QStringList got;
    for (const DiagnosticRecord &r : d.records()) {
        got << r.text + QLatin1Char('|') + r.secondText + QLatin1Char('|') + QString::number(r.line);
        QCOMPARE(r.kind, 5);
        QCOMPARE(r.sourceName, path);
    }
    // Comparing whole lists also catches a surplus message, which matters for the rows that expect
    // none.
    QCOMPARE(got, messages);
}

void TestEqButtonModel::rejectedButtonDropsItsToolbar()
{
    FBtnToolbarSet::setButtonReader(idOnlyReader);
    QTemporaryDir dir;
    // The first toolbar holds a good button before and after the bad one, and all of it is
    // dropped. The second sits one level deeper, inside a group, and has a foreign element between
    // its buttons.
    const QString path = writeFile(dir, QStringLiteral("two.xml"), QStringLiteral(
        "<toolbars><toolbar id='first'><button id='a'/><button id='bad'/><button id='b'/></toolbar>"
        "<group><toolbar id='second'><button id='c'/><other/><button id='d'/></toolbar></group></toolbars>"));
    FBtnToolbarSet set;
    DiagnosticList d;
    // A result of -1 does not mean the set is unchanged: the toolbar after the rejected one was
    // still read and added.
    QCOMPARE(set.readButtonXmlFile(path, d, 0), -1);
    QCOMPARE(set.count(), 1);
    const FBtnToolbar &t = set.at(0);
    QCOMPARE(t.id, QStringLiteral("second"));
    // The dropped toolbar uses up no index, so "second" gets 0.
    QCOMPARE(t.index, 0);
    QCOMPARE(t.count(), 2);
    QCOMPARE(t.at(0).id, QStringLiteral("c"));
    QCOMPARE(t.at(1).id, QStringLiteral("d"));
    QCOMPARE(t.at(1).toolbarIndex, 0);
    // Button "d" is the third child of its toolbar but gets index 1, since the foreign element is
    // not counted.
    QCOMPARE(t.at(1).buttonIndex, 1);

    // A second file appends after the first: its toolbar gets index 1.
    const QString more = writeFile(dir, QStringLiteral("more.xml"),
                                   QStringLiteral("<toolbar id='third'><button id='e'/></toolbar>"));
    // The earlier failure does not carry over to this read. The file also shows that a toolbar may
    // be the root element, without an enclosing "toolbars".
    QCOMPARE(set.readButtonXmlFile(more, d, 0), 0);
    QCOMPARE(set.at(1).index, 1);
    QCOMPARE(set.at(1).at(0).toolbarIndex, 1);
}

void TestEqButtonModel::unreadableFiles()
{
    QTemporaryDir dir;
    FBtnToolbarSet set;
    DiagnosticList d;
    QCOMPARE(set.readButtonXmlFile(dir.filePath(QStringLiteral("missing.xml")), d, 0), -1);
    QCOMPARE(set.readButtonXmlFile(writeFile(dir, QStringLiteral("empty.xml"), QString()), d, 0), -1);
    QVERIFY(d.isEmpty()); // neither is reported
    QCOMPARE(set.readButtonXmlFile(writeFile(dir, QStringLiteral("broken.xml"), QStringLiteral("<toolbar>")), d, 0),
             -1);
    QVERIFY(!d.isEmpty()); // the XML reader's messages
    // After three failed reads the set is still empty; the toolbar that was never closed is not
    // kept half read.
    QCOMPARE(set.count(), 0);
}

void TestEqButtonModel::nameMapsKeepOrder()
{
    FBtnToolbarSet set;
    for (int t = 0; t < 2; ++t) {
        FBtnToolbar toolbar;
        // The id "pi" occurs twice in each toolbar, and the value gets the toolbar number
        // appended, so toolbar 1 holds "pi1", "@sup1" and "pi1".
        for (const char *id : {"pi", "@sup", "pi"}) {
            FXmlBtn b;
            b.id = QLatin1String(id);
            b.content.value = QLatin1String(id) + QString::number(t);
            toolbar.append(b);
        }
        set.append(toolbar);
    }
    set.rebuildNameMaps();
    // An entry is a pair of toolbar index and button index. Duplicates are all kept, ordered by
    // toolbar and then by button, which makes 2 x 3 = 6 entries in the map.
    QCOMPARE(set.mapById.values(QStringLiteral("pi")),
             (QVector<FBtnNameMap::Entry>{{0, 0}, {0, 2}, {1, 0}, {1, 2}}));
    QCOMPARE(set.mapById.size(), 6);
    QCOMPARE(set.mapByElement.values(QString()).size(), 6); // null names are keys as well
    QCOMPARE(set.mapByValue.values(QStringLiteral("pi1")), (QVector<FBtnNameMap::Entry>{{1, 0}, {1, 2}}));
    set.rebuildNameMaps(); // rebuilt, not added to
    QCOMPARE(set.mapById.size(), 6);
}

void TestEqButtonModel::applyAndSyncFlags()
{
    FBtnAttr part;
    MathMLAttributes record;
    record.flags = MathMLAttributes::Stretchy | MathMLAttributes::Fence | MathMLAttributes::Accent
                   | MathMLAttributes::FormPrefix;
    record.setOtherAttribute(QStringLiteral("id"), QStringLiteral("r"));
    // FBTN_LARGEOP is set on the part but is absent from the record, so the check below shows that
    // applyAttributes() adds flags without clearing those already set. FormPrefix adds nothing to
    // the flag word and stays in the stored record.
    part.setFlag(FBTN_LARGEOP);
    part.applyAttributes(record);
    QCOMPARE(part.flagWord, FBTN_MATHML_SUPPORT | FBTN_LARGEOP | FBTN_STRETCHY | FBTN_FENCE | FBTN_ACCENT);
    QCOMPARE(part.attributes, record);

    // Clearing the flag and then syncing carries the flag word into the record: Stretchy
    // disappears and Largeop appears. FormPrefix, which the flag word does not hold, is preserved.
    part.clearFlag(FBTN_STRETCHY);
    const MathMLAttributes &synced = part.syncRecordFlags();
    QCOMPARE(synced.flags, quint32(MathMLAttributes::Fence | MathMLAttributes::Accent | MathMLAttributes::Largeop
                                   | MathMLAttributes::FormPrefix));
}

void TestEqButtonModel::copyColorAttributes()
{
    FBtnAttr part;
    part.attributes.setAttribute(QStringLiteral("mathcolor"), QStringLiteral("red"));
    part.attributes.setAttribute(QStringLiteral("mathbackground"), QStringLiteral("white"));
    MathMLAttributes from;
    from.setAttribute(QStringLiteral("mathbackground"), QStringLiteral("#ff0"));
    from.setAttribute(QStringLiteral("mathsize"), QStringLiteral("big"));
    // The source has no mathcolor, so the part keeps "red" instead of losing it. Its
    // mathbackground replaces "white", and mathsize is not taken over because it is not a colour.
    part.copyColorAttributes(from);
    QCOMPARE(part.attributes.attributeValue(QStringLiteral("mathcolor")), QStringLiteral("red"));
    QCOMPARE(part.attributes.attributeValue(QStringLiteral("mathbackground")), QStringLiteral("#ff0"));
    QVERIFY(part.attributes.attributeValue(QStringLiteral("mathsize")).isEmpty());
}

void TestEqButtonModel::sortByAltGroup_data()
{
    QTest::addColumn<QVector<int>>("groups");
    QTest::addColumn<QVector<int>>("order"); // original positions after sorting
    // Groups 3, 1, 2 sort to 1, 2, 3, which stood at positions 1, 2 and 0.
    QTest::newRow("three") << QVector<int>{3, 1, 2} << QVector<int>{1, 2, 0};
    QTest::newRow("pairs") << QVector<int>{2, 2, 1, 1} << QVector<int>{2, 3, 0, 1};
    QTest::newRow("alternating five") << QVector<int>{1, 0, 1, 0, 1} << QVector<int>{3, 1, 2, 0, 4};
    QTest::newRow("descending") << QVector<int>{5, 4, 3, 2, 1, 0} << QVector<int>{5, 4, 3, 2, 1, 0};
    // The sort is not stable: four equal groups come out as 3, 2, 0, 1. These rows pin the exact
    // order of ties, so replacing the algorithm with a stable sort would give 0, 1, 2, 3 here and
    // fail.
    QTest::newRow("all equal") << QVector<int>{0, 0, 0, 0} << QVector<int>{3, 2, 0, 1};
    QTest::newRow("alternating seven") << QVector<int>{2, 1, 2, 1, 2, 1, 2} << QVector<int>{1, 5, 3, 4, 0, 2, 6};
    QTest::newRow("mixed eight") << QVector<int>{1, 3, 2, 3, 1, 2, 0, 3} << QVector<int>{6, 4, 0, 5, 2, 3, 7, 1};
    QTest::newRow("alternating nine") << QVector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0}
                                      << QVector<int>{6, 8, 4, 0, 2, 7, 3, 5, 1};
    QTest::newRow("one") << QVector<int>{7} << QVector<int>{0};
    QTest::newRow("none") << QVector<int>() << QVector<int>();
}

void TestEqButtonModel::sortByAltGroup()
{
    QFETCH(QVector<int>, groups);
    QFETCH(QVector<int>, order);
    QVector<GraphicsObjectRecord> records;
    for (int i = 0; i < groups.size(); ++i) {
        GraphicsObjectRecord r;
        r.altGroup = groups.at(i);
        // The source line serves as a tag for the original position, so records with equal groups
        // can still be told apart afterwards.
        r.sourceLine = i;
        records.append(r);
    }
    // The end pointer is one past the last record. For the row without records both pointers are
    // equal and nothing may be touched.
    sortGraphicsByAltGroup(records.data(), records.data() + records.size());
    QVector<int> got;
    for (const GraphicsObjectRecord &r : records)
        got << r.sourceLine;
    QCOMPARE(got, order);
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TestEqButtonModel)
#include "tst_eqbuttonmodel.moc"
