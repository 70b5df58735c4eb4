// The button, group and common-formula lists: the groups of the library's
// toolbar set in order and by name, the rules for buttons and toolbars left
// out, categories of the formula file, preview files drawn once, named per
// formula and drawn again by a new process when deleted, and the button
// pictures the build made.
#include <QtTest>

#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EquantoGroupData.h"
#include "EquantoRenderer.h"
#include "FBtnModel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// Name of the environment variable that links the last test with main(): the test sets it for the
// process it starts, and main() then takes the short child path instead of running the tests.
const char kChildMode[] = "EQ_GROUPLISTS_CHILD";

QStringList keysOf(const QList<EquantoGroupData> &groups)
{
    QStringList keys;
    for (const EquantoGroupData &g : groups)
        keys << g.key;
    return keys;
}

QStringList namesOf(const QList<EquantoGroupData> &groups)
{
    QStringList names;
    for (const EquantoGroupData &g : groups)
        names << g.name;
    return names;
}

QStringList idsOf(const EquantoGroupData &group)
{
    QStringList ids;
    for (const EquantoButtonData &b : group.buttons)
        ids << b.id;
    return ids;
}

// Buttons are not compared, just key, name and the four fields of each formula. The sizes are
// checked before indexing, because the loops run over a and would otherwise read past the end of
// b.
bool sameFormulas(const QList<EquantoGroupData> &a, const QList<EquantoGroupData> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].name != b[i].name || a[i].formulas.size() != b[i].formulas.size())
            return false;
        for (int j = 0; j < a[i].formulas.size(); ++j) {
            const EquantoCommonData &x = a[i].formulas[j], &y = b[i].formulas[j];
            if (x.mathml != y.mathml || x.svgPath != y.svgPath || x.plainText != y.plainText || x.md5 != y.md5)
                return false;
        }
    }
    return true;
}

// Builds the text of a formula file from pairs of category and formulas, a formula being its
// MathML and its plain text. Categories form an array, so their order and repetitions survive.
// Formulas become members of a QJsonObject, which sorts them by key, so the order given by the
// caller is lost.
QByteArray formulaFile(const QList<QPair<QString, QList<QPair<QString, QString>>>> &entries)
{
    QJsonArray array;
    for (const auto &entry : entries) {
        QJsonObject formulas;
        for (const auto &f : entry.second)
            formulas.insert(f.first, f.second);
        array.append(QJsonObject{{QStringLiteral("Category"), entry.first}, {QStringLiteral("Formula"), formulas}});
    }
    // The three leading bytes are the UTF-8 byte order mark, which the reader therefore has to
    // accept in front of the JSON.
    return "\xEF\xBB\xBF" + QJsonDocument(array).toJson();
}

FXmlBtn button(const QString &id, const QString &name)
{
    FXmlBtn b;
    b.id = id;
    b.name = name;
    return b;
}

// A visible value of 0 hides the toolbar; the tests use -1 for a shown one. Toolbars with the same
// baseGroup are merged into one base group.
FBtnToolbar toolbar(const QString &name, const QString &baseGroup, const QString &baseName, int visible,
                    const QVector<FXmlBtn> &buttons)
{
    FBtnToolbar t;
    t.name = name;
    t.baseGroup = baseGroup;
    t.baseName = baseName;
    t.visible = visible;
    for (const FXmlBtn &b : buttons)
        t.append(b);
    return t;
}

} // namespace

// The library has to be loaded by initTestCase() first. The number of previews drawn is a running
// count for the process, so tests compare differences or repeated readings and not absolute
// values.
class TestEqGroupLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void baseGroupsOfTheLibrary();
    void advancedGroupsOfTheLibrary();
    void toolbarRules();
    void buttonFields();
    void buttonPicturesArePresent();
    void categoriesOfTheFormulaFile();
    void categoryGivenTwiceKeepsTheLast();
    void unreadableFormulaFile_data();
    void unreadableFormulaFile();
    void previewsPerFormula();
    void secondCallDrawsNothing();
    void deletedPreviewDrawnByNewProcess();
};

void TestEqGroupLists::initTestCase()
{
    initLibraryFromSettings();
    // The other tests use the toolbar set without checking the pointer, so a missing or empty set
    // has to fail here.
    QVERIFY(globalsStorage().toolbarSet());
    QVERIFY(!globalsStorage().toolbarSet()->isEmpty());
}

// The groups of the library's full button set, in their order; a set that
// holds part of the toolbars gives the groups of that part in the same order.
const QStringList kBaseKeys{"Exponential", "SequencesSeries", "base", "brackets", "fraction", "subscript",
                            "trigonometric"};
// Matched with kBaseKeys by index; a key added or moved there needs the same change here.
const QStringList kBaseNames{QString::fromUtf8("对数"), QString::fromUtf8("数列"), QString::fromUtf8("基本符号"),
                             QString::fromUtf8("括号"), QString::fromUtf8("分式"), QString::fromUtf8("上下标"),
                             QString::fromUtf8("三角函数")};
// The order matters, since groups are compared by their position in this list. The first twenty
// must be present without a gap, while later ones may be missing.
const QStringList kAdvancedNames{
    "Relational and logical symbols", "Spaces templates", "Operator symbols", "Arrow symbols",
    "Set theory symbols", "Special constants", "Miscellaneous symbols", "Greek characters (lowercase)",
    "Greek characters (uppercase)", "Differentiation", "Brackets templates", "Fraction and radical templates",
    "Subscript and superscript templates", "Summation templates", "Integral templates",
    "Underbar and overbar templates", "Labelled arrow templates", "Products and set theory templates",
    "Table templates", "Box templates", "Token elements", "Basic content elements", "Piecewise declaration",
    "Arithmetic operators", "Algebra operators", "Logic operators", "Maximum and minimum", "Relations",
    "Calculus and vector calculus", "Theory of sets", "Sequences and series", "Common trigonometric functions",
    "Common hyperbolic functions", "Common exponential functions", "Statistics", "Linear algebra", "Semantics",
    "Constant and symbol elements", "Qualifier elements"};

// list keeps the order of full and holds nothing else.
bool orderedPart(const QStringList &list, const QStringList &full)
{
    // Starting at -1 makes one comparison cover three cases: an unknown entry gives index -1, a
    // repeated one gives the same index again, and one out of order gives a smaller index. With a
    // full list a, b, c, the list a, c gives 0, 2 and passes, while c, a gives 2, 0 and fails.
    int at = -1;
    for (const QString &s : list) {
        const int i = full.indexOf(s);
        if (i <= at)
            return false;
        at = i;
    }
    return true;
}

void TestEqGroupLists::baseGroupsOfTheLibrary()
{
    const QList<EquantoGroupData> base = equantoBaseGroupInfos();
    QVERIFY(base.size() >= 4);
    // This has to come before the comparison of names, which looks up the index of the key and
    // would use -1 for an unknown one.
    QVERIFY2(orderedPart(keysOf(base), kBaseKeys), qPrintable(keysOf(base).join(QLatin1Char(','))));
    for (const EquantoGroupData &g : base)
        QCOMPARE(g.name, kBaseNames.at(kBaseKeys.indexOf(g.key)));
    for (const EquantoGroupData &g : base) {
        QVERIFY2(!g.buttons.isEmpty(), qPrintable(g.key));
        // The groups with a category of the formula file carry its formulas.
        const bool hasCategory = g.key != QLatin1String("SequencesSeries") && g.key != QLatin1String("base");
        // The two groups without a category must have an empty formula list, so the check works in
        // both directions.
        QCOMPARE(!g.formulas.isEmpty(), hasCategory);
    }
}

void TestEqGroupLists::advancedGroupsOfTheLibrary()
{
    const QList<EquantoGroupData> advanced = equantoAdvanceGroupInfos();
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    QStringList visible;
    // The expected names are worked out from the set itself. Counting starts at 1 because the
    // first toolbar is left out by its position, and after that a visible value of 0 excludes a
    // toolbar.
    for (int t = 1; t < set->size(); ++t)
        if (set->at(t).visible != 0)
            visible << set->at(t).name;
    QCOMPARE(namesOf(advanced), visible);
    QVERIFY(advanced.size() >= 20);
    QVERIFY(orderedPart(namesOf(advanced), kAdvancedNames));
    QCOMPARE(namesOf(advanced).mid(0, 20), kAdvancedNames.mid(0, 20));
    for (const EquantoGroupData &g : advanced) {
        // Keys and formulas belong to the base groups; an advanced group is known by its name
        // alone.
        QVERIFY(g.key.isEmpty());
        QVERIFY(g.formulas.isEmpty());
    }
    // The hidden first toolbar is in no group.
    const FBtnToolbar *hidden = set->toolbarAt(0);
    QVERIFY(hidden);
    // In the real library the first toolbar is hidden as well, so this test cannot tell which of
    // the two rules leaves it out. toolbarRules() separates them.
    QCOMPARE(hidden->visible, 0);
    for (const EquantoGroupData &g : advanced)
        QVERIFY(g.name != hidden->name);
}

void TestEqGroupLists::toolbarRules()
{
    FBtnToolbarSet set;
    // Visible and with the shared key k, this toolbar would appear in both lists if its position
    // did not exclude it. It would also give the base group its name.
    set.append(toolbar(QStringLiteral("first"), QStringLiteral("k"), QStringLiteral("First"), -1,
                       {button(QStringLiteral("@first"), QStringLiteral("First button"))}));
    // Two of the four buttons are dropped, @b for its empty name and the third for its empty id.
    set.append(toolbar(QStringLiteral("one"), QStringLiteral("k"), QStringLiteral("Named by one"), -1,
                       {button(QStringLiteral("@a"), QStringLiteral("A")), button(QStringLiteral("@b"), QString()),
                        button(QString(), QStringLiteral("No id")), button(QStringLiteral("@c"), QStringLiteral("C"))}));
    // Hidden by the value 0, so neither its name nor its button @h may turn up, although its key
    // is k.
    set.append(toolbar(QStringLiteral("hidden"), QStringLiteral("k"), QStringLiteral("Hidden"), 0,
                       {button(QStringLiteral("@h"), QStringLiteral("H"))}));
    // Has the same key as the toolbar "one", so its button joins the existing base group, while
    // its base name is not used.
    set.append(toolbar(QStringLiteral("two"), QStringLiteral("k"), QStringLiteral("Named by two"), -1,
                       {button(QStringLiteral("@d"), QStringLiteral("D"))}));
    // Without a base group and without buttons it still makes an advanced group, but no base
    // group.
    set.append(toolbar(QStringLiteral("alone"), QString(), QString(), -1, {}));
    const QByteArray json = formulaFile({{QStringLiteral("k"), {{QStringLiteral("<mrow><mi>k</mi></mrow>"),
                                                                 QStringLiteral("k")}}}});
    QList<EquantoGroupData> base, advanced;
    // The null renderer and the folder that need not exist show that the lists can be built
    // without drawing previews. The formulas still get their paths.
    equantoToolbarGroupsFrom(set, json, nullptr, QStringLiteral("/nowhere/"), base, advanced);
    QCOMPARE(namesOf(advanced), (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("alone")}));
    QCOMPARE(idsOf(advanced[0]), (QStringList{QStringLiteral("@a"), QStringLiteral("@c")}));
    QVERIFY(advanced[2].buttons.isEmpty());
    QCOMPARE(base.size(), 1);
    QCOMPARE(base[0].name, QStringLiteral("Named by one"));
    // The buttons follow the order of the toolbars, @a and @c from the first one and @d from the
    // second.
    QCOMPARE(idsOf(base[0]), (QStringList{QStringLiteral("@a"), QStringLiteral("@c"), QStringLiteral("@d")}));
    QCOMPARE(base[0].formulas.size(), 1);
    // Nine characters are the length of the folder name, so this checks the folder without
    // depending on the file name.
    QCOMPARE(base[0].formulas[0].svgPath.left(9), QStringLiteral("/nowhere/"));
}

void TestEqGroupLists::buttonFields()
{
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    bool sawHotKey = false;
    for (const EquantoGroupData &g : equantoAdvanceGroupInfos()) {
        for (const EquantoButtonData &b : g.buttons) {
            QVERIFY(!b.id.isEmpty() && !b.name.isEmpty());
            QCOMPARE(b.toolTip, b.name);
            // The group's name is part of the resource path, so renaming a toolbar without moving
            // its pictures breaks the path.
            QCOMPARE(b.imagePath,
                     QStringLiteral(":/-eqolib/images/pngbuttons/") + g.name + QLatin1Char('/') + b.iconName
                         + QStringLiteral(".png"));
            int t = -1, i = -1;
            // findButton() reports the position through t and i. Both start at -1, and either a
            // result of 0 or more or a t that has moved counts as found.
            QVERIFY(set->findButton(b.id, t, i) >= 0 || t >= 0);
            for (const QKeySequence &k : b.hotKeys)
                QVERIFY(!k.isEmpty());
            // Remembers whether some button had a shortcut, because the loop above passes without
            // checking anything when the lists are empty.
            sawHotKey = sawHotKey || !b.hotKeys.isEmpty();
        }
    }
    QVERIFY(sawHotKey);
}

void TestEqGroupLists::buttonPicturesArePresent()
{
    int checked = 0;
    for (const EquantoGroupData &g : equantoAdvanceGroupInfos()) {
        for (const EquantoButtonData &b : g.buttons) {
            // The path points into the resources built into the program, so a null picture means
            // that the file was not included or cannot be decoded.
            const QImage picture(b.imagePath);
            QVERIFY2(!picture.isNull(), qPrintable(b.imagePath));
            QVERIFY(picture.width() > 0 && picture.height() > 0);
            ++checked;
        }
    }
    // Without a minimum the test would also pass with no groups at all.
    QVERIFY(checked > 100);
}

void TestEqGroupLists::categoriesOfTheFormulaFile()
{
    const QList<EquantoGroupData> common = equantoCommonList();
    // Ascending keys by code units: upper-case categories first.
    QCOMPARE(keysOf(common), (QStringList{QStringLiteral("Exponential"), QStringLiteral("Other"),
                                          QStringLiteral("Radical"), QStringLiteral("brackets"),
                                          QStringLiteral("fraction"), QStringLiteral("subscript"),
                                          QStringLiteral("trigonometric")}));
    // The counts belong to the sorted keys compared above, from 6 for Exponential to 16 for
    // trigonometric. As that comparison ends the test on a mismatch, the index stays in range in
    // the loop.
    const QVector<int> counts{6, 2, 5, 2, 9, 7, 16};
    EquantoRenderer renderer;
    for (int i = 0; i < common.size(); ++i) {
        QCOMPARE(common[i].formulas.size(), counts[i]);
        // Here the name repeats the key, unlike in the base groups, which take their name from a
        // toolbar.
        QCOMPARE(common[i].name, common[i].key);
        QVERIFY(common[i].buttons.isEmpty());
        for (const EquantoCommonData &f : common[i].formulas) {
            QVERIFY(f.mathml.startsWith(QStringLiteral("<mrow>")));
            // The hash is taken from the plain text but the file name from the MathML. Formulas
            // that share a plain text therefore share the md5 and still have separate files.
            QCOMPARE(f.md5, QString::fromLatin1(
                                QCryptographicHash::hash(f.plainText.toUtf8(), QCryptographicHash::Md5).toHex()));
            QCOMPARE(f.svgPath, equantoPreviewFolder() + equantoPreviewFileName(f.mathml));
            // Building the common list draws the previews that are not there yet, so the files
            // exist from now on.
            QVERIFY2(QFileInfo::exists(f.svgPath), qPrintable(f.plainText));
            // Every formula of the file reads without an error mark.
            QVERIFY(renderer.load(QStringLiteral("<math>%1</math>").arg(f.mathml).toUtf8()));
            // A successful load is not enough, since a part that was not understood can show up as
            // an merror element in the text that is given back.
            QVERIFY2(!renderer.text().contains(QStringLiteral("merror")), qPrintable(f.plainText));
        }
    }
}

void TestEqGroupLists::categoryGivenTwiceKeepsTheLast()
{
    const QByteArray json =
        formulaFile({{QStringLiteral("b"), {{QStringLiteral("<mrow><mi>x</mi></mrow>"), QStringLiteral("x")}}},
                     {QStringLiteral("a"), {{QStringLiteral("<mrow><mi>y</mi></mrow>"), QStringLiteral("y")}}},
                     {QStringLiteral("b"), {{QStringLiteral("<mrow><mi>z</mi></mrow>"), QStringLiteral("z")},
                                            {QStringLiteral("<mrow><mi>w</mi></mrow>"), QStringLiteral("w")}}}});
    // The second entry for b replaces the first instead of adding to it: z and w remain, x is
    // gone. The result is sorted by key, so a comes before b although the file starts with b.
    const QList<EquantoGroupData> groups = equantoCommonGroupsFrom(json, nullptr, QStringLiteral("/nowhere/"));
    QCOMPARE(keysOf(groups), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(groups[1].formulas.size(), 2);
    // Members in ascending order of their MathML.
    QCOMPARE(groups[1].formulas[0].plainText, QStringLiteral("w"));
    QCOMPARE(groups[1].formulas[1].plainText, QStringLiteral("z"));
}

void TestEqGroupLists::unreadableFormulaFile_data()
{
    QTest::addColumn<QByteArray>("json");
    // The three rows stand for no data at all, JSON whose top level is not an array, and an array
    // that breaks off in the middle.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("object at the top") << QByteArray("{\"Category\": \"a\"}");
    QTest::newRow("cut") << QByteArray("[{\"Category\": \"a\", \"Formula\": {");
}

void TestEqGroupLists::unreadableFormulaFile()
{
    QFETCH(QByteArray, json);
    // Broken input gives an empty list; what was read before the break is not returned as a
    // partial result.
    QVERIFY(equantoCommonGroupsFrom(json, nullptr, QStringLiteral("/nowhere/")).isEmpty());
}

void TestEqGroupLists::previewsPerFormula()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The separator is added because folder and file name are simply joined to form the path.
    const QString folder = dir.path() + QLatin1Char('/');
    // Two formulas with one plain text, and one that cannot be read.
    const QByteArray json = formulaFile(
        {{QStringLiteral("c"), {{QStringLiteral("<mrow><mfrac><mi>a</mi><mi>b</mi></mfrac></mrow>"), QStringLiteral("a/b")},
                                {QStringLiteral("<mrow><mi>a</mi><mo>/</mo><mi>b</mi></mrow>"), QStringLiteral("a/b")},
                                {QStringLiteral("<mrow><mi>broken"), QStringLiteral("broken")}}}});
    EquantoRenderer renderer;
    // Earlier tests may already have drawn previews in this process, so the count is taken before
    // and subtracted.
    const int before = equantoPreviewsDrawn();
    const QList<EquantoGroupData> groups = equantoCommonGroupsFrom(json, &renderer, folder);
    // Two of the three formulas are drawn. The unreadable one does not add to the count.
    QCOMPARE(equantoPreviewsDrawn() - before, 2);
    QCOMPARE(groups.size(), 1);
    const QList<EquantoCommonData> &f = groups[0].formulas;
    QCOMPARE(f.size(), 3);
    // Members in ascending order of their MathML: the fraction, the row, the broken one.
    QCOMPARE(f[0].md5, f[1].md5);
    // Same plain text and same md5, yet two files: if the name were derived from the md5, the
    // fraction and the row would overwrite each other.
    QVERIFY(f[0].svgPath != f[1].svgPath);
    QVERIFY(QFileInfo::exists(f[0].svgPath));
    QVERIFY(QFileInfo::exists(f[1].svgPath));
    // The formula that does not read keeps its entry without a file.
    QCOMPARE(f[2].plainText, QStringLiteral("broken"));
    QVERIFY(!QFileInfo::exists(f[2].svgPath));
}

void TestEqGroupLists::secondCallDrawsNothing()
{
    // The first call may still draw missing previews, so the count is read after it. From there on
    // it must not move.
    const QList<EquantoGroupData> first = equantoCommonList();
    const int drawn = equantoPreviewsDrawn();
    const QList<EquantoGroupData> second = equantoCommonList();
    QVERIFY(sameFormulas(first, second));
    QCOMPARE(equantoPreviewsDrawn(), drawn);
    const QList<EquantoGroupData> base = equantoBaseGroupInfos();
    QCOMPARE(equantoBaseGroupInfos().size(), base.size());
    // Just the first toolbar is missing from the advanced groups, so the rest of the library's set
    // is visible.
    QCOMPARE(equantoAdvanceGroupInfos().size(), globalsStorage().toolbarSet()->size() - 1);
    QCOMPARE(equantoPreviewsDrawn(), drawn);
}

void TestEqGroupLists::deletedPreviewDrawnByNewProcess()
{
    const QList<EquantoGroupData> common = equantoCommonList();
    // Index 4 is the category fraction with nine formulas, so index 2 exists. The preview chosen
    // for comparison below belongs to another category.
    const QString victim = common[4].formulas[2].svgPath;
    QVERIFY(QFileInfo::exists(victim));
    // Noted before the child runs, to show later that an existing preview was not written again.
    const QDateTime otherTime = QFileInfo(common[0].formulas[0].svgPath).lastModified();
    QVERIFY(QFile::remove(victim));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this variable the child would run the whole test program, including this test, and
    // start yet another process.
    env.insert(QString::fromLatin1(kChildMode), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Starting up includes loading the library, so up to two minutes are allowed before the test
    // fails.
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    // The count must be exactly 1: zero would mean that the deleted file was not noticed, and more
    // would mean that existing files were drawn again. Trimming removes the line break after the
    // number.
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("drawn 1"));
    QVERIFY(QFileInfo::exists(victim));
    // The untouched preview keeps its time, so the child found it on disk and left it alone.
    QCOMPARE(QFileInfo(common[0].formulas[0].svgPath).lastModified(), otherTime);
}

// In child mode the program builds the common list once and says how many
// previews it drew.
int main(int argc, char **argv)
{
    // The application object comes first because both paths, tests and child mode, render with Qt.
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildMode)) {
        // initTestCase() does not run in child mode, so the library has to be loaded here before
        // the list is built.
        initLibraryFromSettings();
        equantoCommonList();
        // The parent compares this output word for word, so nothing else may be written to
        // standard output in child mode.
        printf("drawn %d\n", equantoPreviewsDrawn());
        return 0;
    }
    TestEqGroupLists test;
    // Because of the child mode this program has its own main() in place of QTEST_MAIN, and has to
    // set the source path for Qt Test itself.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eqgrouplists.moc"
