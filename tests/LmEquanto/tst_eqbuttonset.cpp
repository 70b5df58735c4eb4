// The library's own toolbar set: compiled from the description files at build
// time (byte for byte the same each time), loaded by the start-up step, the
// buttons the MathML readers reach by name, and a program run for every
// button that carries one.
#include <QtTest>

#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryHelpers.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. Two failed reads
// would therefore compare equal, so a caller has to check the size before it trusts a comparison.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists the XML files of one folder with their full paths, on disk or under a resource path alike.
// Sorting by name keeps the order independent of the file system, which matters because the order
// is passed on to the generator and to the reader. A missing folder gives an empty list, which the
// callers catch by expecting 40 files.
QStringList descriptionFiles(const QString &folder)
{
    QStringList files;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        files << QDir(folder).filePath(name);
    return files;
}

// Read access to the set held in the global storage. The assertion disappears in release builds,
// so this may be called only once initTestCase() has found a set there. Qt Test runs no test
// function when initTestCase() fails, which keeps that order for the tests below.
const FBtnToolbarSet &loadedSet()
{
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    Q_ASSERT(set);
    return *set;
}

} // namespace

// Qt Test calls initTestCase() first and then the other slots in the order of their declaration. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. The loaded set is shared by the whole run, so a test that changed it would affect those
// after it.
class TestEqButtonSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compiledTwiceAlike();
    void descriptionFilesReadCleanly();
    void toolbars_data();
    void toolbars();
    void presentationButtons_data();
    void presentationButtons();
    void enclosureNotations();
    void textButtons();
    void everyProgramRuns();
};

void TestEqButtonSet::initTestCase()
{
    // No set, or an empty one, must be there beforehand. Otherwise the checks after the start-up
    // step could pass on a set that this step did not load.
    QVERIFY(!globalsStorage().toolbarSet() || globalsStorage().toolbarSet()->isEmpty());
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
    // The same number as the rows in toolbars_data(), so each loaded toolbar has a row that
    // describes it.
    QCOMPARE(loadedSet().count(), 40);
}

void TestEqButtonSet::compiledTwiceAlike()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files = descriptionFiles(LmTestPaths::sourceDir("/LmEquanto/EquantoMath/equanto/eqocore/xml-button"));
    QCOMPARE(files.size(), 40);
    QByteArray outputs[2];
    // Each run writes to its own file, run0.cts or run1.cts, so the second result cannot be the
    // first one left in place.
    for (int run = 0; run < 2; ++run) {
        const QString out = dir.filePath(QStringLiteral("run%1.cts").arg(run));
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With a sanitizer build, leaks reported at exit would turn the exit code nonzero and fail
        // the check below although the output was written. The setting has no effect on a build
        // without the sanitizer.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Lets a tool that creates a Qt GUI application start on a machine without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tool.setProcessEnvironment(env);
        // The output path comes first, followed by the description files in name order.
        tool.start(LmTestPaths::binDir("/eqbuttongen"), QStringList{out} + files);
        // Waits up to two minutes. The result is also false when the tool could not be started, so
        // a missing executable ends the test here.
        QVERIFY(tool.waitForFinished(120000));
        // The exit code means something only after a normal exit, so the status is checked before
        // it.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        outputs[run] = readAll(out);
    }
    // Guards the two comparisons below: outputs that could not be read would be empty and equal.
    QVERIFY(outputs[0].size() > 1000);
    QVERIFY(outputs[0] == outputs[1]);
    // The set the library carries is that same file.
    QVERIFY(outputs[0] == readAll(QStringLiteral(":/-eqolib/bin/buttonstd.cts")));
}

void TestEqButtonSet::descriptionFilesReadCleanly()
{
    // The shipped description files read without a single message, and
    // read again they give the set the library loaded.
    const QStringList files = descriptionFiles(QStringLiteral(":/-eqolib/xml-button"));
    QCOMPARE(files.size(), 40);
    FBtnToolbarSet set;
    DiagnosticList d;
    for (const QString &file : files) {
        QCOMPARE(set.readButtonXmlFile(file, d, 0), 0);
        // The list is checked after each file, so the first message stops the loop at the file
        // that caused it. The message argument may be evaluated even when the check holds, hence
        // the second test for an empty list before at(0).
        QVERIFY2(d.isEmpty(), qPrintable(d.isEmpty() ? QString() : formatMessage(d.at(0))));
    }
    set.rebuildNameMaps();
    QVERIFY(set == loadedSet());
}

void TestEqButtonSet::toolbars_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("baseGroup");
    QTest::addColumn<int>("formula");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("templates");
    // The position of a row is the expected index of its toolbar. Inserting or moving a row shifts
    // the expected index of all rows after it, and the tests that name toolbar 0 or 6 directly
    // depend on the same order.
    const struct
    {
        const char *id, *name, *baseGroup;
        int formula, text, templates;
    } rows[] = {
        {"@t@Hidden@", "Hidden templates", "", 4, 53, 11},
        {"@t@Logics@", "Relational and logical symbols", "base", 0, 26, 0},
        {"@t@Space@", "Spaces templates", "", 0, 4, 0},
        {"@t@Operator@", "Operator symbols", "base", 0, 12, 0},
        {"@t@Arrow@", "Arrow symbols", "base", 0, 20, 0},
        {"@t@Set@", "Set theory symbols", "", 0, 12, 0},
        {"@t@Const@", "Special constants", "base", 0, 10, 0},
        {"@t@Misc@", "Miscellaneous symbols", "", 0, 25, 0},
        {"@t@GreekLo@", "Greek characters (lowercase)", "", 0, 26, 0},
        {"@t@GreekUp@", "Greek characters (uppercase)", "", 0, 24, 0},
        {"@t@Derivative@", "Differentiation", "", 0, 0, 5},
        {"@t@Fence@", "Brackets templates", "brackets", 21, 0, 0},
        {"@t@Fraction@", "Fraction and radical templates", "fraction", 6, 0, 0},
        {"@t@Script@", "Subscript and superscript templates", "subscript", 18, 0, 0},
        {"@t@Sum@", "Summation templates", "", 0, 0, 5},
        {"@t@Integral@", "Integral templates", "", 0, 0, 26},
        {"@t@Bars@", "Underbar and overbar templates", "", 23, 0, 0},
        {"@t@Labels@", "Labelled arrow templates", "", 27, 0, 0},
        {"@t@Products@", "Products and set theory templates", "", 0, 0, 20},
        {"@t@Table@", "Table templates", "", 13, 0, 0},
        {"@t@Box@", "Box templates", "", 21, 0, 0},
        {"@t@Token@", "Token elements", "", 0, 0, 8},
        {"@t@Apply@", "Basic content elements", "", 0, 8, 29},
        {"@t@Piecewise@", "Piecewise declaration", "", 0, 0, 8},
        {"@t@Arithmetic@", "Arithmetic operators", "", 0, 8, 46},
        {"@t@Algebra@", "Algebra operators", "", 0, 0, 10},
        {"@t@CMLogic@", "Logic operators", "", 0, 7, 35},
        {"@t@CMMaxMin@", "Maximum and minimum", "", 0, 0, 14},
        {"@t@CMRelations@", "Relations", "", 0, 0, 28},
        {"@t@CMCalculus@", "Calculus and vector calculus", "", 0, 2, 27},
        {"@t@CMSet@", "Theory of sets", "", 0, 15, 55},
        {"@t@CMSum@", "Sequences and series", "SequencesSeries", 0, 0, 24},
        {"@t@Trigonometric@", "Common trigonometric functions", "trigonometric", 0, 0, 24},
        {"@t@Hyperbolic@", "Common hyperbolic functions", "", 0, 0, 24},
        {"@t@Exponential@", "Common exponential functions", "Exponential", 0, 0, 6},
        {"@t@CMStatistics@", "Statistics", "", 0, 0, 28},
        {"@t@CMLinearAlgebra@", "Linear algebra", "", 0, 9, 30},
        {"@t@CMSemantics@", "Semantics", "", 0, 0, 1},
        {"@t@CMConstant@", "Constant and symbol elements", "", 0, 0, 15},
        {"@t@CMQualifier@", "Qualifier elements", "", 0, 0, 4},
    };
    int index = 0;
    for (const auto &r : rows) {
        QTest::newRow(r.id) << index++ << QString::fromUtf8(r.id) << QString::fromUtf8(r.name)
                            << QString::fromUtf8(r.baseGroup) << r.formula << r.text << r.templates;
    }
}

void TestEqButtonSet::toolbars()
{
    QFETCH(int, index);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, baseGroup);
    QFETCH(int, formula);
    QFETCH(int, text);
    QFETCH(int, templates);
    const FBtnToolbar &t = loadedSet().at(index);
    QCOMPARE(t.id, id);
    QCOMPARE(t.index, index);
    // Index 20 is "@t@Box@", the last presentation toolbar, and index 21 is "@t@Token@", the first
    // content one.
    QCOMPARE(t.group, index > 20 ? QStringLiteral("Content") : QStringLiteral("Presentation"));
    QCOMPARE(t.name, name);
    // QString treats null and empty as equal, so a row with an empty base group accepts either.
    QCOMPARE(t.baseGroup, baseGroup.isEmpty() ? QString() : baseGroup);
    // Only the first toolbar, the hidden templates, carries 0; the others carry -1.
    QCOMPARE(t.visible, index == 0 ? 0 : -1);
    int formulaCount = 0, textCount = 0, templateCount = 0;
    for (const FXmlBtn &b : t) {
        QCOMPARE(b.toolbarIndex, index);
        // Each comparison adds 0 or 1. For toolbar 0 the sums have to come to 4, 53 and 11.
        formulaCount += b.kind == FBtn::KindFormula;
        textCount += b.kind == FBtn::KindText;
        templateCount += b.kind == FBtn::KindTemplate;
        QVERIFY2(!b.name.isEmpty(), qPrintable(b.id));
    }
    // Printed before the comparisons, because the first one that fails leaves the function and the
    // other counts would not be seen.
    qInfo("%s: %d formula, %d text, %d template buttons", qPrintable(id), formulaCount, textCount, templateCount);
    QCOMPARE(formulaCount, formula);
    QCOMPARE(textCount, text);
    QCOMPARE(templateCount, templates);
}

// Each row gives a button id, its number of slots and the MathML element it stands for. An empty
// element is an expectation too: the button must then have no element name.
void TestEqButtonSet::presentationButtons_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<QString>("element");
    const struct
    {
        const char *id;
        int frames;
        const char *element;
    } rows[] = {
        {"@empty_frame", 1, "mrow"}, {"@message_frame", 1, "merror"}, {"@mphantom_frame", 1, "mphantom"},
        {"@table ask x ask", 0, "mtable"}, {"@fraction", 2, "mfrac"}, {"@diagonal_fraction", 2, "mfrac"},
        {"@sqrt", 1, "msqrt"}, {"@root", 2, "mroot"}, {"@sup", 2, "msup"}, {"@sub", 2, "msub"},
        {"@subsup", 3, "msubsup"}, {"@under", 2, "munder"}, {"@over", 2, "mover"}, {"@underover", 3, "munderover"},
        {"@presup", 2, "mmultiscripts"}, {"@suppresup", 3, "mmultiscripts"}, {"@sub_presup", 3, "mmultiscripts"},
        {"@supsub_presup", 4, "mmultiscripts"}, {"@presub", 2, "mmultiscripts"}, {"@sup_presub", 3, "mmultiscripts"},
        {"@subpresub", 3, "mmultiscripts"}, {"@supsub_presub", 4, "mmultiscripts"},
        {"@presubsup", 3, "mmultiscripts"}, {"@sup_presupsub", 4, "mmultiscripts"},
        {"@sub_presupsub", 4, "mmultiscripts"}, {"@suppresup_subpresub", 5, "mmultiscripts"},
        {"()", 1, "mrow"}, {"[]", 1, "mrow"}, {"{}", 1, "mrow"}, {"<>", 1, "mrow"}, {"@abs", 1, "mrow"},
        {"@norm", 1, "mrow"}, {"@floor", 1, "mrow"}, {"@ceil", 1, "mrow"}, {"(", 1, "mrow"}, {"[", 1, "mrow"},
        {"{", 1, "mrow"}, {"<", 1, "mrow"}, {"| left", 1, "mrow"}, {"|| left", 1, "mrow"}, {")", 1, "mrow"},
        {"]", 1, "mrow"}, {"}", 1, "mrow"}, {">", 1, "mrow"}, {"| right", 1, "mrow"}, {"|| right", 1, "mrow"},
        {"@tilde", 1, ""}, {"@hat", 1, ""}, {"@frown", 1, ""}, {"@overbar", 1, ""}, {"@doverbar", 1, ""},
        {"@overbrace", 1, ""}, {"@raoverbar", 1, ""}, {"@laoverbar", 1, ""}, {"@rhoverbar", 1, ""},
        {"@daoverbar", 1, ""}, {"@underbar", 1, ""}, {"@dunderbar", 1, ""}, {"@underbrace", 1, ""},
        {"@raunderbar", 1, ""}, {"@launderbar", 1, ""}, {"@rhunderbar", 1, ""}, {"@daunderbar", 1, ""},
        {"@rauslot", 1, ""}, {"@lauslot", 1, ""}, {"@dauslot", 1, ""}, {"@ddauslot", 1, ""}, {"@hddauslot", 1, ""},
        {"@ralslot", 1, ""}, {"@lalslot", 1, ""}, {"@dalslot", 1, ""}, {"@ddalslot", 1, ""}, {"@hddalslot", 1, ""},
        {"@ddlsauslot", 1, ""}, {"@ddslauslot", 1, ""}, {"@hddslauslot", 1, ""}, {"@ddlsalslot", 1, ""},
        {"@ddslalslot", 1, ""}, {"@hddlsalslot", 1, ""}, {"@hddlsauslot", 1, ""}, {"@hddslalslot", 1, ""},
        {"@raulslot", 2, ""}, {"@laulslot", 2, ""}, {"@daulslot", 2, ""}, {"@ddaulslot", 2, ""},
        {"@hddaulslot", 2, ""}, {"@ddlsaulslot", 2, ""}, {"@ddslaulslot", 2, ""}, {"@hddlsaulslot", 2, ""},
        {"@hddslaulslot", 2, ""}, {"[[]]", 1, "mrow"}, {"@binomial", 2, ""}, {"@dot", 1, ""}, {"@ddot", 1, ""},
        {"@check", 1, ""}, {"@smile", 1, ""}, {"@lhoverbar", 1, ""}, {"@lhunderbar", 1, ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r.id) << QString::fromUtf8(r.id) << r.frames << QString::fromUtf8(r.element);
}

void TestEqButtonSet::presentationButtons()
{
    QFETCH(QString, id);
    QFETCH(int, slotCount);
    QFETCH(QString, element);
    int toolbar = -1, button = -1, frames = -1;
    // The lookup returns 0 when it finds the button and fills in the toolbar, the button and,
    // through the optional pointer, the slot count. It has to succeed before the indexes are used,
    // as they start at -1.
    QCOMPARE(loadedSet().findButton(id, toolbar, button, &frames), 0);
    const FXmlBtn &b = loadedSet().at(toolbar).at(button);
    QCOMPARE(b.kind, int(FBtn::KindFormula));
    QCOMPARE(frames, slotCount);
    QCOMPARE(b.content.elementName, element);
    QVERIFY(b.attributes.hasFlag(FBTN_MATHML_SUPPORT));
    if (!b.content.mathmlTemplate.isEmpty()) {
        QString out;
        // Supplies one empty string per slot, two for "@fraction", and expects the template to
        // accept exactly that many. Only the return value matters; the text produced is not
        // compared.
        QCOMPARE(substitutePlaceholders(out, b.content.mathmlTemplate, QVector<QString>(slotCount).toList()), 0);
    }
    // The elements the reader finds by name lead to the plain buttons.
    if (!element.isEmpty() && element != QLatin1String("mrow") && element != QLatin1String("mtable")
        && element != QLatin1String("mfrac") && element != QLatin1String("mmultiscripts")) {
        // The excluded elements belong to several buttons, so a lookup by element cannot lead back
        // to each of them. The ten that remain, such as msqrt and msup, occur in one row each and
        // must return that row's id. The lookup overwrites toolbar and button, while b still
        // refers to the button found by id.
        QCOMPARE(loadedSet().findButtonByTemplate(element, toolbar, button), 0);
        QCOMPARE(loadedSet().at(toolbar).at(button).id, id);
    }
}

void TestEqButtonSet::enclosureNotations()
{
    const char *const notations[] = {
        "actuarial", "bottom", "bottom-left", "bottom-right", "box", "box-dashed", "circle",
        "downdiagonalstrike", "horizontalstrike", "joint-status", "left", "longdiv", "radical", "right",
        "roundedbox", "strike-through", "top", "top-left", "top-right", "updiagonalstrike", "verticalstrike"};
    for (const char *n : notations) {
        int toolbar = -1, button = -1;
        // The element name alone would not tell these buttons apart, so the notation is passed as
        // a second text to match. The macro leaves the function on failure, so the indexes below
        // are used only after a hit.
        QVERIFY2(loadedSet().findButtonByTemplateMatching(QStringLiteral("menclose"), QLatin1String(n), toolbar,
                                                          button) == 0,
                 n);
        const FXmlBtn &b = loadedSet().at(toolbar).at(button);
        QCOMPARE(b.kind, int(FBtn::KindFormula));
        QCOMPARE(b.slotList.size(), 1);
        QVERIFY(!b.graphics.isEmpty());
    }
    int toolbar = -1, button = -1;
    // A notation without a button gives -1 instead of falling back to another menclose button.
    QCOMPARE(loadedSet().findButtonByTemplateMatching(QStringLiteral("menclose"), QStringLiteral("phasorangle"),
                                                      toolbar, button),
             -1);
    // The first of the element's buttons is the fraction, the mrow the row.
    QCOMPARE(loadedSet().findButtonByTemplate(QStringLiteral("mfrac"), toolbar, button), 0);
    QCOMPARE(loadedSet().at(toolbar).at(button).id, QStringLiteral("@fraction"));
    QCOMPARE(loadedSet().findButtonByTemplate(QStringLiteral("mrow"), toolbar, button), 0);
    QCOMPARE(loadedSet().at(toolbar).at(button).id, QStringLiteral("@empty_frame"));
    QCOMPARE(loadedSet().findButtonByTemplate(QStringLiteral("mtable"), toolbar, button), 0);
    QCOMPARE(loadedSet().at(toolbar).at(button).id, QStringLiteral("@table ask x ask"));
}

void TestEqButtonSet::textButtons()
{
    const char *const brackets[] = {"text (", "text )", "text [", "text ]", "text {", "text }", "text <", "text >",
                                    "text |", "text ||", "text /"};
    for (const char *id : brackets) {
        int toolbar = -1, button = -1;
        QVERIFY2(loadedSet().findButtonMatching(QLatin1String(id), toolbar, button) == 0, id);
        // Toolbar 0 is the hidden one, so these buttons must not be found in a visible toolbar.
        QCOMPARE(toolbar, 0);
        const FXmlBtn &b = loadedSet().at(toolbar).at(button);
        // One character even for "text ||": the double bar is a single character, not two bars.
        QCOMPARE(b.valueText.size(), 1);
        QCOMPARE(b.content.type, QStringLiteral("mo"));
    }
    // Typing "(": the dictionary's button is the hidden text button, and the
    // bracket word takes the stretchy bit away again.
    FXmlBtn *button = nullptr;
    FBtnAttr attributes;
    // Goes to the storage directly because loadedSet() is const and this call hands out a button
    // that can be modified. The attributes come back separately from the button, and it is these
    // that must lack the stretchy flag.
    QCOMPARE(globalsStorage().toolbarSet()->buttonForTypedText(QStringLiteral("("), button, attributes), 0);
    QVERIFY(button);
    QCOMPARE(button->id, QStringLiteral("text ("));
    QVERIFY(!attributes.hasFlag(FBTN_STRETCHY));
    // "pi" stands among the constants and the Greek letters; the constants win.
    int toolbar = -1, index = -1;
    QCOMPARE(loadedSet().findButton(QStringLiteral("pi"), toolbar, index), 0);
    // Index 6 is "@t@Const@", ahead of "@t@GreekLo@" at index 8. The id map keeps both entries, as
    // the next check shows, while findButton() returns just one.
    QCOMPARE(toolbar, 6);
    QCOMPARE(loadedSet().mapById.values(QStringLiteral("pi")).size(), 2);
    // An entity names its text button by value.
    QCOMPARE(loadedSet().findButtonByValue(QStringLiteral("&le;"), toolbar, index), 0);
    // The lookup takes the entity as written, but the button holds the character it stands for.
    QCOMPARE(loadedSet().at(toolbar).at(index).valueText, QString(QChar(0x2264)));
    QCOMPARE(loadedSet().at(toolbar).at(index).name, QStringLiteral("Less-than or equal to"));
}

void TestEqButtonSet::everyProgramRuns()
{
    int programs = 0;
    for (const FBtnToolbar &t : loadedSet()) {
        for (const FXmlBtn &b : t) {
            // Indexes 2, 3 and 8 are written further down, so the values must reach at least that
            // far. The check stands before the test for a program and so covers buttons without
            // one as well.
            QVERIFY2(b.graphicsValues.size() >= 11, qPrintable(b.id));
            if (b.graphicsProgram.isEmpty()) {
                // Without a program nothing would compute the edges of an object, so its objects
                // must all use scheme 0.
                for (const GraphicsObjectRecord &g : b.graphics)
                    QVERIFY2(g.positionScheme == 0, qPrintable(b.id));
                continue;
            }
            ++programs;
            // Every slot and every object takes four consecutive numbers, so two slots need eight.
            const int slotValues = 4 * b.slotList.size();
            const int objectValues = 4 * b.graphics.size();
            // The program is checked against the same array sizes that the evaluation below
            // receives, and it is not run if that check fails.
            QVERIFY2(checkFrameProgram(b.graphicsProgram, b.graphicsValues.size(), slotValues, slotValues,
                                       objectValues),
                     qPrintable(b.id));
            // A node of 30 by 20 with an em of 10, its slots where their percent put them.
            QVector<double> locals = b.graphicsValues;
            // Written to a copy, so the values in the loaded set stay as they were.
            locals[2] = 30;
            locals[3] = 20;
            locals[8] = 10;
            // Objects start at -1, which is outside the accepted range, so an edge the program
            // never writes is noticed below. Margins start at zero.
            QVector<double> positions(slotValues), margins(slotValues), objects(objectValues, -1.0);
            for (int k = 0; k < b.slotList.size(); ++k) {
                const QRectF r = b.slotList.at(k).rect;
                // Slot rectangles are in percent of the node: 0.3 is 30 / 100 and 0.2 is 20 / 100.
                // A slot from 10 to 90 across runs from 3 to 27, and a top at 50 becomes 10. The
                // order left, top, right, bottom is the one the program reads.
                positions[4 * k] = r.left() * 0.3;
                positions[4 * k + 1] = r.top() * 0.2;
                positions[4 * k + 2] = r.right() * 0.3;
                positions[4 * k + 3] = r.bottom() * 0.2;
            }
            const int r = evaluateFrameExpressions(b.graphicsProgram, locals, positions.data(), slotValues,
                                                   margins.data(), slotValues, objects.data(), objectValues);
            // Both 0 and 1 are accepted results; any other value fails and names the button.
            QVERIFY2(r == 0 || r == 1, qPrintable(b.id));
            // Every object of the formula scheme got its four edges, inside the node.
            for (int p = 0; p < b.graphics.size(); ++p) {
                // Objects of another scheme are skipped but keep their four places, so object 2
                // begins at index 8 whatever comes before it.
                if (b.graphics.at(p).positionScheme != 1)
                    continue;
                for (int e = 0; e < 4; ++e) {
                    const double v = objects.at(4 * p + e);
                    QVERIFY2(v >= 0.0 && v <= 30.0, qPrintable(QStringLiteral("%1 %2 %3").arg(b.id).arg(p).arg(v)));
                }
            }
        }
    }
    // Keeps the test from passing without having run anything, for example if the set were loaded
    // without its programs.
    QVERIFY(programs > 100);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the definition.
QTEST_MAIN(TestEqButtonSet)
#include "tst_eqbuttonset.moc"
