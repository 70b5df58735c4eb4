// MathML attribute catalogue, attribute value lists, named string constants
// and style names of the formula library.
#include <QtTest>

#include "EqAttributeCatalogue.h"
#include "EqContentOperatorTables.h"
#include "EqKeywordTables.h"
#include "EqStringConstants.h"

#include <QProcess>
#include <QSet>

// Qt Test runs a slot named with _data first and then calls the slot of the same name once per
// row. The catalogue is checked twice, as raw rows through MathMLElementInfo::fromCatalogue and as
// merged records through MathMLAttributeIndex, and the two differ from row 63 on.
class TestEqAttributes : public QObject
{
    Q_OBJECT

private slots:
    void catalogueRows_data();
    void catalogueRows();
    void catalogueShape();
    void dictionaryPositions_data();
    void dictionaryPositions();
    void accentMerged();
    void nodeMatchingKeys_data();
    void nodeMatchingKeys();
    void unknownAttribute();
    void valueLists_data();
    void valueLists();
    void valueListsOfCatalogue();

    void stringConstants_data();
    void stringConstants();
    void styleNameTable();
    void settingsNames();
    void settingsNamesLateLoad_data();
    void settingsNamesLateLoad();
};

void TestEqAttributes::catalogueRows_data()
{
    // Each row streams its values in the order of these columns, and Qt Test stops on a type that
    // doesn't fit its column. String literals pass because Qt Test turns them into QString.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("description");
    // A list of -1 means the attribute has no fixed set of values. attributeValueList gives an
    // empty list for that number.
    QTest::newRow("0") << 0 << "class" << "class" << 1 << -1 << "common attribute";
    QTest::newRow("4") << 4 << "xlink:href" << "xlink:href" << 1 << -1 << "common attribute";
    QTest::newRow("7") << 7 << "display" << "display" << 5 << 124 << "defines rendering in a display style or an in-line style";
    QTest::newRow("11") << 11 << "mathvariant" << "mathvariant" << 5 << 100 << "font style";
    QTest::newRow("13") << 13 << "mathcolor" << "mathcolor" << 8 << 102 << "text color";
    QTest::newRow("15") << 15 << "fontsize" << "fontsize" << -1 << -1 << "font size (deprecated)";
    QTest::newRow("18") << 18 << "fontfamily" << "fontfamily" << 9 << -1 << "font name (deprecated except for mglyph)";
    QTest::newRow("19") << 19 << "color" << "color" << 8 << 102 << "text/graphics color (deprecated)";
    // This key comes back in row 63 with kind -1 and no description. Both rows are kept in the raw
    // catalogue, and accentMerged shows what becomes of them in the index.
    QTest::newRow("27") << 27 << "accent" << "accent" << 0 << -1 << "operator is an accent";
    QTest::newRow("30") << 30 << "maxsize" << "maxsize" << 7 << 116 << "maximum size";
    QTest::newRow("32") << 32 << "width" << "width" << 7 << 103 << "width of a whitespace";
    QTest::newRow("39") << 39 << "index" << "index" << 2 << -1 << "the fontfamily and index  uniquely identify the mglyph";
    QTest::newRow("42") << 42 << "denomalign" << "denomalign" << 5 << 105 << "denumerator alignment";
    QTest::newRow("54") << 54 << "verythickmathspace" << "verythickmathspace" << -1 << -1 << "";
    QTest::newRow("55") << 55 << "veryverythickmathspace" << "veryverythickmathspace" << -1 << -1 << "";
    QTest::newRow("59") << 59 << "notation" << "notation" << 6 << 118 << "a kind of rendering of the menclose element";
    QTest::newRow("63") << 63 << "accent" << "accent" << -1 << -1 << "";
    QTest::newRow("66") << 66 << "columnalign" << "columnalign" << 6 << 121 << "how wide a column should be";
    // The number after the kind is an id for attributeValueList, here list 121, which holds left
    // to right.
    QTest::newRow("70") << 70 << "mtable.width" << "width" << -1 << -1 << "";
    QTest::newRow("73") << 73 << "rowlines" << "rowlines" << 6 << 122 << "";
    QTest::newRow("75") << 75 << "frame" << "frame" << 5 << 122 << "";
    QTest::newRow("79") << 79 << "mtable.displaystyle" << "displaystyle" << -1 << -1 << "";
    // Key and name part ways where an attribute needs a record of its own for one element. Row 32
    // already has the key "width", so the one of mtable is stored as "mtable.width" and still
    // carries the plain name.
    QTest::newRow("85") << 85 << "actiontype" << "actiontype" << -1 << -1 << "a deprecated attribute";
    // Here too the plain name is kept beside the qualified key. The key is what lookups use.
    QTest::newRow("89") << 89 << "cn.type" << "type" << 5 << 107 << "type of the number";
    QTest::newRow("90") << 90 << "declare.type" << "type" << 6 << 108 << "type of the first child of a 'declare' element";
    QTest::newRow("93") << 93 << "tendsto.type" << "type" << 5 << 110 << "type of the 'tendsto' element";
    QTest::newRow("99") << 99 << "order" << "order" << 5 << 112 << "ordering on the list";
    QTest::newRow("100") << 100 << "node:operator" << "node:operator" << 6 << 117 << "internal property: the name of the operator defined by MathML";
    QTest::newRow("101") << 101 << "node:bvar" << "node:bvar" << 2 << -1 << "internal property: the number of child 'bvar' elements";
}

void TestEqAttributes::catalogueRows()
{
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, list);
    QFETCH(QString, description);
    // The record is built from the raw row, before any merging, so row numbers here run to 101 and
    // are not positions in MathMLAttributeIndex.
    const MathMLElementInfo e = MathMLElementInfo::fromCatalogue(row);
    QCOMPARE(e.key, key);
    QCOMPARE(e.name, name);
    // The casts let QCOMPARE compare two ints, whatever type the fields have.
    QCOMPARE(int(e.kind), kind);
    QCOMPARE(int(e.valueList), list);
    QCOMPARE(e.description, description);
    // A catalogue row describes an attribute and holds no value from a document, so a record fresh
    // from it must have an empty one.
    QVERIFY(e.value.isEmpty());
}

void TestEqAttributes::catalogueShape()
{
    // Rows are numbered 0 to 101, and the highest row in catalogueRows_data is the last of them.
    // Adding or removing a row shifts the numbers expected in this slot, in catalogueRows_data and
    // in dictionaryPositions_data.
    QCOMPARE(int(MATHML_ATTRIBUTE_CATALOGUE_SIZE), 102);
    QHash<QString, int> keys;
    for (const MathMLCatalogueEntry &e : mathmlAttributeCatalogue) {
        // The subscript inserts 0 for a key not met before, so each count starts at 1 on first
        // sight.
        ++keys[QString::fromLatin1(e.key)];
        // Kind 3 is a gap in the numbering: a row may have -1 or 0 to 9 without it.
        QVERIFY(e.kind >= -1 && e.kind <= 9 && e.kind != 3);
        // The range 100 to 125 is the one valueLists_data covers. Numbers 99 and 126 on either
        // side give empty lists.
        QVERIFY(e.valueList == -1 || (e.valueList >= 100 && e.valueList <= 125));
    }
    // 102 rows with 101 different keys leave room for exactly one repeat, which the next check
    // pins to "accent".
    QCOMPARE(keys.size(), 101);
    QCOMPARE(keys.value(QStringLiteral("accent")), 2); // the only key given twice
}

void TestEqAttributes::dictionaryPositions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("kind");
    QTest::newRow("class") << "class" << 0 << 1;
    // The record stays at the position of the first "accent" row, 27, but has the kind of the
    // second, -1 instead of 0.
    QTest::newRow("accent") << "accent" << 27 << -1;
    QTest::newRow("width") << "width" << 32 << 7;
    QTest::newRow("verythickmathspace") << "verythickmathspace" << 54 << -1;
    QTest::newRow("veryverythickmathspace") << "veryverythickmathspace" << 55 << -1;
    // Row 62 is the last one before the repeated key, so up to here position and row number agree.
    QTest::newRow("accentunder") << "accentunder" << 62 << -1;
    // This is row 64 of the catalogue. Row 63 was folded into position 27, so from here on a
    // position is the row number less one: 64 becomes 63, 89 becomes 88 and 101 becomes 100.
    QTest::newRow("align") << "align" << 63 << 6;
    QTest::newRow("mtable.width") << "mtable.width" << 69 << -1;
    QTest::newRow("cn.type") << "cn.type" << 88 << 5;
    QTest::newRow("node:bvar") << "node:bvar" << 100 << 2;
    // The plain name is no key, since the rows for "type" are stored under qualified keys such as
    // "cn.type". The kind in this row and the two below is a filler that is not compared.
    QTest::newRow("type alone") << "type" << -1 << 0;
    // Lookup is case sensitive: "width" is found at 32, "Width" is not found.
    QTest::newRow("case") << "Width" << -1 << 0;
    QTest::newRow("empty") << "" << -1 << 0;
}

void TestEqAttributes::dictionaryPositions()
{
    QFETCH(QString, key);
    QFETCH(int, position);
    QFETCH(int, kind);
    const MathMLAttributeIndex &index = MathMLAttributeIndex::instance();
    // One less than the catalogue's 102 rows, because the two "accent" rows share a record.
    QCOMPARE(index.records().size(), 101);
    QCOMPARE(index.positionOf(key), position);
    // A missing key gives -1, which must not be used as a list index, so the record is read for
    // found keys alone.
    if (position >= 0) {
        // Going from key to position and back to the key shows that the lookup table and the
        // record list are in step after the merge.
        QCOMPARE(index.records().at(position).key, key);
        QCOMPARE(int(index.records().at(position).kind), kind);
        QVERIFY(index.records().at(position).value.isEmpty());
    }
}

void TestEqAttributes::accentMerged()
{
    const MathMLAttributeIndex &index = MathMLAttributeIndex::instance();
    // Position 27 was taken by the first "accent" row, with kind 0 and the text "operator is an
    // accent". The later row replaces kind, list and description together, even where it has
    // nothing to offer, so the description ends up empty and is not kept from the first row.
    const MathMLElementInfo &accent = index.records().at(27);
    QCOMPARE(accent.key, QStringLiteral("accent"));
    QCOMPARE(int(accent.kind), -1);
    QCOMPARE(int(accent.valueList), -1);
    QVERIFY(accent.description.isEmpty());
    // the rows after the duplicate move up by one
    const MathMLElementInfo &width = index.records().at(69);
    // Row 70, "mtable.width", sits at 69. Its name equals that of position 32, so a search by name
    // would be ambiguous and lookups go by key.
    QCOMPARE(width.name, QStringLiteral("width"));
    QCOMPARE(int(width.kind), -1);
    // Position 32 lies before the repeated row and keeps both its number and its contents. It also
    // shows that "mtable.width" did not overwrite the plain "width".
    const MathMLElementInfo &w32 = index.records().at(32);
    QCOMPARE(int(w32.valueList), 103);
    QCOMPARE(w32.description, QStringLiteral("width of a whitespace"));
    // These two records are found by key, not by a fixed number, and must come through the merge
    // with the kind and list of their catalogue rows 18 and 19.
    const MathMLElementInfo &fontfamily = index.records().at(index.positionOf(QStringLiteral("fontfamily")));
    QCOMPARE(int(fontfamily.kind), 9);
    QCOMPARE(int(fontfamily.valueList), -1);
    const MathMLElementInfo &color = index.records().at(index.positionOf(QStringLiteral("color")));
    QCOMPARE(int(color.kind), 8);
    QCOMPARE(int(color.valueList), 102);
}

void TestEqAttributes::nodeMatchingKeys_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("key");
    // The pair of element and attribute decides the key. The pairs listed here for type, and
    // mtable with width or displaystyle, get "element.attribute"; the remaining rows get the
    // attribute name back unchanged.
    QTest::newRow("cn type") << "cn" << "type" << "cn.type";
    QTest::newRow("ci type") << "ci" << "type" << "ci.type";
    QTest::newRow("declare type") << "declare" << "type" << "declare.type";
    QTest::newRow("set type") << "set" << "type" << "set.type";
    QTest::newRow("tendsto type") << "tendsto" << "type" << "tendsto.type";
    QTest::newRow("mtable width") << "mtable" << "width" << "mtable.width";
    QTest::newRow("mtable displaystyle") << "mtable" << "displaystyle" << "mtable.displaystyle";
    // The same attribute on another element keeps the plain key and so reaches the record at
    // position 32.
    QTest::newRow("mspace width") << "mspace" << "width" << "width";
    // An element with one qualified key does not qualify its other attributes.
    QTest::newRow("ci encoding") << "ci" << "encoding" << "encoding";
    // A type on mi falls back to the plain name, for which the index has no record.
    // unknownAttribute relies on this.
    QTest::newRow("mi type") << "mi" << "type" << "type";
    QTest::newRow("mstyle displaystyle") << "mstyle" << "displaystyle" << "displaystyle";
}

void TestEqAttributes::nodeMatchingKeys()
{
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, key);
    QCOMPARE(mathmlAttributeKey(element, attribute), key);
}

void TestEqAttributes::unknownAttribute()
{
    // An attribute no row names finds no record: node matching makes it a
    // user-defined record of its own.
    const MathMLAttributeIndex &index = MathMLAttributeIndex::instance();
    // The two lookups fail for different reasons. No row has "data-x" at all, while "type" exists
    // as a name but is stored under qualified keys.
    QCOMPARE(index.positionOf(mathmlAttributeKey(QStringLiteral("mi"), QStringLiteral("data-x"))), -1);
    QCOMPARE(index.positionOf(mathmlAttributeKey(QStringLiteral("mi"), QStringLiteral("type"))), -1);
}

void TestEqAttributes::valueLists_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Count, first and last word pin the length and both ends of a list. A swap of two words in
    // the middle would pass here; valueListsOfCatalogue checks some positions inside.
    QTest::newRow("100") << 100 << 14 << "normal" << "monospace";
    QTest::newRow("101") << 101 << 3 << "normal" << "big";
    QTest::newRow("102") << 102 << 17 << "black" << "orange";
    QTest::newRow("103") << 103 << 7 << "veryverythinmathspace" << "veryverythickmathspace";
    QTest::newRow("104") << 104 << 3 << "thin" << "thick";
    QTest::newRow("105") << 105 << 3 << "left" << "right";
    QTest::newRow("106") << 106 << 3 << "prefix" << "postfix";
    QTest::newRow("107") << 107 << 6 << "real" << "constant";
    QTest::newRow("108") << 108 << 13 << "integer" << "vector";
    QTest::newRow("109") << 109 << 2 << "normal" << "multiset";
    QTest::newRow("110") << 110 << 3 << "above" << "two-sided";
    QTest::newRow("111") << 111 << 4 << "closed" << "closed-open";
    QTest::newRow("112") << 112 << 2 << "lexicographic" << "numeric";
    QTest::newRow("113") << 113 << 3 << "function-model" << "infix";
    QTest::newRow("114") << 114 << 2 << "local" << "global";
    QTest::newRow("115") << 115 << 4 << "MathML-Presentation" << "OpenMath";
    // Eight words: "infinity" followed by the seven of list 103.
    QTest::newRow("116") << 116 << 8 << "infinity" << "veryverythickmathspace";
    QTest::newRow("117") << 117 << 83 << "factorial" << "exists";
    QTest::newRow("118") << 118 << 20 << "longdiv" << "box-dashed";
    QTest::newRow("119") << 119 << 5 << "top" << "axis";
    QTest::newRow("120") << 120 << 5 << "top" << "axis";
    QTest::newRow("121") << 121 << 3 << "left" << "right";
    QTest::newRow("122") << 122 << 3 << "none" << "dashed";
    QTest::newRow("123") << 123 << 6 << "auto" << "badbreak";
    QTest::newRow("124") << 124 << 2 << "inline" << "block";
    QTest::newRow("125") << 125 << 4 << "scroll" << "scale";
    // Numbers just outside 100 to 125, and the -1 of rows without a list, must give an empty list
    // and not fail.
    QTest::newRow("99 none") << 99 << 0 << "" << "";
    QTest::newRow("126 none") << 126 << 0 << "" << "";
    QTest::newRow("-1 none") << -1 << 0 << "" << "";
}

void TestEqAttributes::valueLists()
{
    QFETCH(int, id);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList words = attributeValueList(id);
    QCOMPARE(words.size(), count);
    // first() and last() may not be called on an empty list, so rows with count 0 stop at the size
    // check.
    if (count > 0) {
        QCOMPARE(words.first(), first);
        QCOMPARE(words.last(), last);
    }
}

void TestEqAttributes::valueListsOfCatalogue()
{
    // Positions inside list 117 matter as well as its words: entry 45 must be the same word as
    // entry 45 of contentFunctionNames, so the order may not be changed in one place alone.
    QCOMPARE(attributeValueList(117).at(49), QStringLiteral("minus"));
    QCOMPARE(attributeValueList(117).at(45), contentFunctionNames[45]);
    QCOMPARE(attributeValueList(119), attributeValueList(120));
    QCOMPARE(attributeValueList(105), attributeValueList(121));
    // Dropping the first word, "infinity", must leave list 103 in the same order.
    QCOMPARE(attributeValueList(116).mid(1), attributeValueList(103));
    // Every list number used by a row must lead to at least one word. The row's key is the failure
    // message, so a broken row can be found at once.
    for (const MathMLCatalogueEntry &e : mathmlAttributeCatalogue) {
        if (e.valueList != -1)
            QVERIFY2(!attributeValueList(e.valueList).isEmpty(), e.key);
    }
}

void TestEqAttributes::stringConstants_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // Plain character pointers keep the table short. The loop below turns them into the QString
    // values that the columns expect.
    const struct { const char *name; const char *value; } rows[] = {
        {"FONT_WEIGHT_NORMAL", "normal"}, {"MML_APPLY", "apply"}, {"MML_BOLD", "bold"},
        {"MML_BVAR", "bvar"}, {"MML_CLOSE", "close"}, {"MML_CN", "cn"}, {"MML_EMPTY", ""},
        {"MML_EQ", "eq"}, {"MML_EXPONENTIAL_E", "&ExponentialE;"}, {"MML_FENCE", "fence"},
        {"MML_IMAGINARY_I", "&ImaginaryI;"}, {"MML_INTEGER", "integer"},
        {"MML_INVISIBLE_TIMES", "&InvisibleTimes;"}, {"MML_LANGLE", "&langle;"},
        {"MML_LARGEOP", "largeop"}, {"MML_LCEIL", "&lceil;"}, {"MML_LFLOOR", "&lfloor;"},
        {"MML_LOG", "log"}, {"MML_LOGBASE", "logbase"}, {"MML_MACR", "&macr;"},
        {"MML_MATH", "math"}, {"MML_MATHVARIANT", "mathvariant"}, {"MML_MERROR", "merror"},
        {"MML_MFENCED", "mfenced"}, {"MML_MFRAC", "mfrac"}, {"MML_MI", "mi"},
        {"MML_MINUS_ONE", "&minus;1"}, {"MML_MN", "mn"}, {"MML_MO", "mo"},
        {"MML_MOVER", "mover"}, {"MML_MROOT", "mroot"}, {"MML_MROW", "mrow"},
        {"MML_MSPACE", "mspace"}, {"MML_MSQRT", "msqrt"}, {"MML_MSUB", "msub"},
        {"MML_MSUP", "msup"}, {"MML_MTABLE", "mtable"}, {"MML_MTD", "mtd"},
        {"MML_MTEXT", "mtext"}, {"MML_MTR", "mtr"}, {"MML_NORMAL", "normal"},
        {"MML_OPEN", "open"}, {"MML_PLUS", "plus"}, {"MML_PLUS_SIGN", "+"},
        {"MML_RANGLE", "&rangle;"}, {"MML_RCEIL", "&rceil;"}, {"MML_RFLOOR", "&rfloor;"},
        {"MML_SEPARATOR", "separator"}, {"MML_SET", "set"}, {"MML_SPACE_TEXT", " "},
        {"MML_T", "T"}, {"MML_TEN", "10"}, {"MML_TENDSTO", "tendsto"}, {"MML_TRUE", "true"},
        {"MML_TYPE", "type"}, {"MML_VERBAR", "&verbar;"}};
    // stringConstants expects 56 entries in the library's table too. The names here are all
    // different and each must be found there, so the two counts together show that no constant
    // lacks a row here.
    QCOMPARE(int(sizeof rows / sizeof rows[0]), 56);
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromLatin1(r.value);
}

void TestEqAttributes::stringConstants()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(int(STRING_CONSTANT_COUNT), 56);
    // A linear search by name is enough for 56 entries. The pointer stays null when no entry has
    // the name.
    const StringConstantEntry *found = nullptr;
    for (const StringConstantEntry &e : stringConstantTable) {
        if (name == QLatin1String(e.name))
            found = &e;
    }
    // QVERIFY leaves the slot on failure, so the null pointer is not followed in the next line.
    QVERIFY(found);
    // The entry holds a pointer to the constant, so the text compared is that of the named
    // constant itself.
    QCOMPARE(*found->value, value);
}

void TestEqAttributes::styleNameTable()
{
    // Row i of this array belongs to row i of the styles array below: "Function" is row 2 and has
    // style 7.
    const char *names[] = {"Auto Math", "Text", "Function", "Variable", "Number", "Greek",
                           "Vector", "Fixed", "Operator", "Extra Math", "User 1", "User 2",
                           "Other..."};
    const int styles[] = {-1, 9, 7, 2, 4, 0, 3, 1, 8, 10, 11, 12, 13};
    QSet<int> used;
    // Both expectation arrays have 13 entries. If STYLE_NAME_COUNT grows, they must grow with it,
    // or the loop reads past their ends.
    for (int i = 0; i < STYLE_NAME_COUNT; ++i) {
        QCOMPARE(styleNames[i], QString::fromLatin1(names[i]));
        QCOMPARE(styleNameStyles[i], styles[i]);
        used.insert(styleNameStyles[i]);
    }
    // Apart from the -1 of "Auto Math", the table uses the numbers 0 to 13 without 5 and 6, so
    // these two styles can't be chosen by name.
    QVERIFY(!used.contains(5)); // keyword
    QVERIFY(!used.contains(6)); // remark
    QCOMPARE(styleNameStyles[0], -1);
    QCOMPARE(styleNameStyles[12], 13);
}

void TestEqAttributes::settingsNames()
{
    QCOMPARE(equantoOrganizationName, QStringLiteral("Tolvarine Laboratory"));
    // Asked for before the application object exists: nothing to keep yet.
    QVERIFY(!QCoreApplication::instance());
    // The empty answer must not be stored, or the check after the application gets its name would
    // still see an empty string.
    QCOMPARE(equantoApplicationName(), QString());
    // The application names itself after the library was loaded; the name is
    // read when first asked for, then kept.
    int argc = 1;
    // argv needs writable characters, so the name is an array and not a literal. argc and argv are
    // declared before the application because QCoreApplication refers to them for as long as it
    // lives.
    char program[] = "tst_eqattributes";
    char *argv[] = {program, nullptr};
    // The object is local and is gone when the slot ends, so the process is without an application
    // again afterwards.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel Board"));
    QCOMPARE(equantoApplicationName(), QStringLiteral("Vantrel Board"));
    QCoreApplication::setApplicationName(QStringLiteral("renamed later"));
    // The first non-empty answer stays in force: a later rename must not move the settings to
    // another name in the middle of a run.
    QCOMPARE(equantoApplicationName(), QStringLiteral("Vantrel Board"));
}

void TestEqAttributes::settingsNamesLateLoad_data()
{
    QTest::addColumn<QString>("application");
    // Two different names show that the application's name comes from the host and is not fixed in
    // the library.
    QTest::newRow("the board") << QStringLiteral("LmBoardMain");
    QTest::newRow("another program") << QStringLiteral("formula editor");
}

void TestEqAttributes::settingsNamesLateLoad()
{
    // The names the library's settings are kept under: the fixed organisation
    // and the name of the application that loaded it. A plug-in host loads the
    // library once its application object exists, as the helper does.
    QFETCH(QString, application);
    QCOMPARE(equantoOrganizationName, QStringLiteral("Tolvarine Laboratory"));
    QProcess host;
    // The helper gets the application name and the path of the library. A separate process is used
    // because the name is kept once read, and this one may already have stored "Vantrel Board" in
    // settingsNames.
    host.start(LmTestPaths::binDir("/tests/eqlateload"), {application, LmTestPaths::binDir("/libLmEquanto.so")});
    // Waits up to a minute. A helper that did not start also gives false here.
    QVERIFY(host.waitForFinished(60000));
    // The exit code means something only after a normal exit, so that is tested first. The
    // helper's error output becomes the failure message.
    QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
             host.readAllStandardError().constData());
    const QStringList names = QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The helper prints the organisation on the first line and the application on the second.
    // value() gives an empty string for a missing line, so short output fails the comparison and
    // does not index past the list.
    QCOMPARE(names.value(0), equantoOrganizationName);
    QCOMPARE(names.value(1), application);
}

// This main creates no application object. settingsNames depends on that, as it first checks that
// none exists and then makes its own.
QTEST_APPLESS_MAIN(TestEqAttributes)
#include "tst_eqattributes.moc"
