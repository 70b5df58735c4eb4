// Attribute values shared by the MathML reader, writer and layout: colour,
// size, mathvariant and font family, mpadded dimensions and mspace.
#include <QtTest>

#include "AST_TXML.h"
#include "EqAttributeValues.h"
#include "EqDiagnostics.h"
#include "EqTextStyles.h"
#include "FBtnAttr.h"
#include "TXML_Parser.h"

#include <memory>

namespace {

LengthUnits testUnits()
{
    // Only em and ex are set here. With em at 8 and ex at 16 the two can't be mistaken for each
    // other in a result.
    LengthUnits u;
    u[0] = 8.0;  // em
    u[1] = 16.0; // ex
    return u;
}

// The first element of a text, with its document.
struct Parsed
{
    // Owns the whole tree. The tag below points into it, so it may be used only while this object
    // lives.
    std::unique_ptr<AST_TXML_Compound> doc;
    AST_TXML_Tag *tag = nullptr;
};

// Gives a Parsed whose tag is null when the text can't be parsed, so callers must check the tag
// before they use it.
Parsed parse(const QString &xml)
{
    Parsed p;
    // The parser returns the document through a raw pointer. It goes into the unique_ptr straight
    // after the call, which then frees it.
    AST_TXML_Compound *doc = nullptr;
    DiagnosticList d;
    if (parseXmlText(QString(), xml, &doc, d, 0) == 0 && doc) {
        p.doc.reset(doc);
        // The lookup is for an element named mi, which is why the texts in variantOfTag_data are
        // built around one.
        p.tag = doc->findTag(QStringLiteral("mi"));
    }
    // Returning moves the unique_ptr and leaves the tree where it is in memory, so the tag stays
    // valid.
    return p;
}

TextStyleRecord style(bool fixed, bool bold, bool italic, int hint, const QString &family = QString())
{
    TextStyleRecord s;
    s.fixedPitch = fixed;
    s.bold = bold;
    s.italic = italic;
    s.styleHint = hint;
    s.fontFamily = family;
    return s;
}

} // namespace

// addColumn and QFETCH carry values in a QVariant, which needs the type declared to Qt. The macro
// specialises a Qt template and must stand at global scope, outside the unnamed namespace above,
// and ahead of the first use.
Q_DECLARE_METATYPE(TextStyleRecord)

class TestEqAttributeValues : public QObject
{
    Q_OBJECT

private slots:
    void colourAttribute();
    void mathSize_data();
    void mathSize();
    void mathSizeAttribute_data();
    void mathSizeAttribute();
    void variantOfTag_data();
    void variantOfTag();
    void styleFromAttributes_data();
    void styleFromAttributes();
    void variantAttributes_data();
    void variantAttributes();
    void spacing();
    void mspace();
};

void TestEqAttributeValues::colourAttribute()
{
    QString out;
    writeMathColorAttribute(out, QColor(0, 0, 0));
    // Opaque black is the default text colour and leaves the output empty.
    QCOMPARE(out, QString());
    writeMathColorAttribute(out, QColor(255, 0, 170));
    // The attribute begins with a blank so that it can follow an element name or another attribute
    // directly. 170 is aa in hexadecimal.
    QCOMPARE(out, QStringLiteral(" mathcolor='#ff00aa'"));
    out.clear();
    writeMathColorAttribute(out, QColor(0, 0, 0, 128)); // not opaque: written
    // The alpha value decides whether the attribute is written but does not appear in it: the text
    // is the same as for opaque black.
    QCOMPARE(out, QStringLiteral(" mathcolor='#000000'"));
}

void TestEqAttributeValues::mathSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("before");
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("after");
    // With result 1 the size receives a number for the word and not a size in points: small 0,
    // normal 1, big 2.
    QTest::newRow("big") << "big" << 12.0 << 1 << 2.0;
    QTest::newRow("small") << "small" << 12.0 << 1 << 0.0;
    QTest::newRow("normal") << "normal" << 12.0 << 1 << 1.0;
    // Result 0 means a real size. A percentage is taken of the size passed in: 200% of 12 is 24.
    QTest::newRow("200%") << "200%" << 12.0 << 0 << 24.0;
    // Sizes are held between 5 and 127, so 1000 points become 127 and a tenth of a point becomes
    // 5.
    QTest::newRow("1000 points") << "1000pt" << 12.0 << 0 << 127.0;
    QTest::newRow("a tenth of a point") << "0.1pt" << 12.0 << 0 << 5.0;
    // An unknown word also gives 1 but leaves the size at 12. Empty text gives -1, again without a
    // change.
    QTest::newRow("unreadable") << "huge" << 12.0 << 1 << 12.0;
    QTest::newRow("empty") << "" << 12.0 << -1 << 12.0;
}

void TestEqAttributeValues::mathSize()
{
    QFETCH(QString, text);
    QFETCH(double, before);
    QFETCH(int, result);
    QFETCH(double, after);
    // The variable is both input and output, since percentages start from the old value and
    // failures must leave it alone.
    double size = before;
    QCOMPARE(parseMathSize(testUnits(), text, size), result);
    QVERIFY2(qAbs(size - after) < 1e-9, qPrintable(QString::number(size)));
}

void TestEqAttributeValues::mathSizeAttribute_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    // Outside the range nothing is written. This differs from parseMathSize, which moves such a
    // size to the nearest limit.
    QTest::newRow("4.9") << 4.9 << "";
    QTest::newRow("128") << 128.0 << "";
    QTest::newRow("12") << 12.0 << " mathsize = '12pt'";
    QTest::newRow("12.5") << 12.5 << " mathsize = '12.5pt'";
    // The lower limit itself is still written.
    QTest::newRow("5") << 5.0 << " mathsize = '5pt'";
}

void TestEqAttributeValues::mathSizeAttribute()
{
    QFETCH(double, size);
    QFETCH(QString, text);
    QString out;
    writeMathSizeAttribute(out, size);
    QCOMPARE(out, text);
}

void TestEqAttributeValues::variantOfTag_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("familyOnly");
    // The result is the number of the variant, -1 for none, and the flag tells whether a font
    // family is all that was found.
    QTest::newRow("bold") << "<mi mathvariant='bold'>x</mi>" << 2 << 0;
    QTest::newRow("sans-serif") << "<mi mathvariant='sans-serif'>x</mi>" << 10 << 0;
    // A family without a usable variant gives variant 0 with the flag set, which keeps it apart
    // from a variant that was really named.
    QTest::newRow("family only") << "<mi fontfamily='Serif'>x</mi>" << 0 << 1;
    QTest::newRow("unknown variant, family") << "<mi mathvariant='fraktur' fontfamily='Serif'>x</mi>" << 0 << 1;
    QTest::newRow("unknown variant") << "<mi mathvariant='fraktur'>x</mi>" << -1 << 0;
    QTest::newRow("no attributes") << "<mi>x</mi>" << -1 << 0;
}

void TestEqAttributeValues::variantOfTag()
{
    QFETCH(QString, xml);
    QFETCH(int, result);
    QFETCH(int, familyOnly);
    const Parsed p = parse(xml);
    // This check is needed because a null tag gives -1 as well, so a text that failed to parse
    // would pass as "no variant".
    QVERIFY(p.tag);
    // 7 is neither of the two flag values, so the comparison below fails if the function does not
    // write the flag.
    int only = 7;
    QCOMPARE(mathVariantOfTag(p.tag, only), result);
    QCOMPARE(only, familyOnly);
    // A null tag is allowed: the result is -1 and the flag is set back to 0.
    QCOMPARE(mathVariantOfTag(nullptr, only), -1);
    QCOMPARE(only, 0);
}

void TestEqAttributeValues::styleFromAttributes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expectedFamily");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("variantIndex"); // 99: not written
    // Only the variant counts (no text style number): the variant's row, and
    // for monospace the fixed text style's family.
    QTest::newRow("bold, no family") << "" << "bold" << 0 << "Times New Roman" << true << false << false << 99;
    // With neither attribute the result is -1, and both the record and the index keep what the
    // caller put in.
    QTest::newRow("no variant, no family") << "" << "" << -1 << "untouched" << false << false << false << 99;
    // A family replaces the family of the serif variants and of none.
    QTest::newRow("family, bold-italic") << "Gentium" << "bold-italic" << 0 << "Gentium" << true << true << false << 1;
    // A family alone counts as success. The index is written as -1, which differs from the 99 of a
    // call that does not touch it.
    QTest::newRow("family, no variant") << "Gentium" << "" << 0 << "Gentium" << false << false << false << -1;
    // The monospace, script and sans-serif forms keep their own family.
    QTest::newRow("family, monospace") << "Gentium" << "monospace" << 0 << "<fixed style>" << false << false << true
                                       << 0;
    // The variant wins over the family here: "Gentium" is ignored and the script family "Decor" is
    // used.
    QTest::newRow("family, script") << "Gentium" << "script" << 0 << "Decor" << false << false << false << 6;
}

void TestEqAttributeValues::styleFromAttributes()
{
    QFETCH(QString, family);
    QFETCH(QString, variant);
    QFETCH(int, result);
    QFETCH(QString, expectedFamily);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, fixed);
    QFETCH(int, variantIndex);
    const FS_TextStyles styles; // the thirteen default styles
    // The data rows can't know the family of the fixed style, so they carry a marker that is
    // replaced here by the family of default style 1.
    if (expectedFamily == QLatin1String("<fixed style>"))
        expectedFamily = styles.style(1).fontFamily;
    // An attribute is set only when the row gives a text, so an empty column means the attribute
    // is absent.
    MathMLAttributes record;
    if (!family.isEmpty())
        record.setAttribute(QStringLiteral("fontfamily"), family);
    if (!variant.isEmpty())
        record.setAttribute(QStringLiteral("mathvariant"), variant);
    // The starting family matches no real result, so a record left alone can be told from one that
    // was filled.
    TextStyleRecord out = style(false, false, false, 1, QStringLiteral("untouched"));
    int index = 99;
    QCOMPARE(textStyleFromAttributes(true, -1, styles, record, out, &index), result);
    QCOMPARE(out.fontFamily, expectedFamily);
    QCOMPARE(out.bold, bold);
    QCOMPARE(out.italic, italic);
    QCOMPARE(out.fixedPitch, fixed);
    QCOMPARE(index, variantIndex);
}

void TestEqAttributeValues::variantAttributes_data()
{
    QTest::addColumn<TextStyleRecord>("textStyle");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("recordFamily");
    QTest::addColumn<bool>("familyFromStyle");
    QTest::addColumn<QString>("expected");
    const TextStyleRecord upright = style(false, false, false, 1);
    const TextStyleRecord italic = style(false, false, true, 1);
    // In MathML a one-letter mi is italic by default, so the upright letter needs an attribute and
    // the italic one in the next row needs none.
    QTest::newRow("upright mi x") << upright << "mi" << "x" << "" << false << " mathvariant='normal'";
    QTest::newRow("italic mi x") << italic << "mi" << "x" << "" << false << "";
    // An mi of two or more letters is upright by default, so here italic must be stated. The
    // length of the text therefore changes what is written.
    QTest::newRow("italic mi xy") << italic << "mi" << "xy" << "" << false << " mathvariant='italic'";
    // Numbers and operators are upright by default and need nothing for an upright style.
    QTest::newRow("upright mn") << upright << "mn" << "2" << "" << false << "";
    QTest::newRow("upright mo") << upright << "mo" << "+" << "" << false << "";
    // MathML has no bold monospace variant, so fixed pitch outranks bold and the bold flag is not
    // written.
    QTest::newRow("monospace") << style(true, true, false, 1) << "mi" << "x" << "" << false
                               << " mathvariant='monospace'";
    // The style hint chooses the family of variants: 3 gives script, 0 in the next row sans-serif,
    // 1 the plain serif forms.
    QTest::newRow("bold script") << style(false, true, false, 3) << "mi" << "x" << "" << false
                                 << " mathvariant='bold-script'";
    QTest::newRow("sans-serif italic") << style(false, false, true, 0) << "mi" << "x" << "" << false
                                       << " mathvariant='sans-serif-italic'";
    QTest::newRow("bold-italic") << style(false, true, true, 1) << "mn" << "2" << "" << false
                                 << " mathvariant='bold-italic'";
    // The family, escaped, from the record or from the style.
    QTest::newRow("record family") << italic << "mi" << "x" << "Tom's \"Serif\" & Co" << false
                                   << " fontfamily='Tom&apos;s &quot;Serif&quot; &amp; Co'";
    // With the flag set the family comes from the style, and the record's "ignored" must not
    // appear in the output.
    QTest::newRow("style family") << style(false, false, false, 1, QStringLiteral("A<B")) << "mn" << "1"
                                  << "ignored" << true << " fontfamily='A&lt;B'";
}

void TestEqAttributeValues::variantAttributes()
{
    QFETCH(TextStyleRecord, textStyle);
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(QString, recordFamily);
    QFETCH(bool, familyFromStyle);
    QFETCH(QString, expected);
    MathMLAttributes record;
    if (!recordFamily.isEmpty())
        record.setAttribute(QStringLiteral("fontfamily"), recordFamily);
    QString out;
    writeMathVariantAttributes(out, textStyle, element, text, record, familyFromStyle);
    QCOMPARE(out, expected);
}

void TestEqAttributeValues::spacing()
{
    QCOMPARE(spacingAttributeName(0), QStringLiteral("width"));
    QCOMPARE(spacingAttributeName(3), QStringLiteral("depth"));
    // There are four names, numbered 0 to 3. Any caller that runs past them gets an empty string.
    QVERIFY(spacingAttributeName(4).isEmpty());
    MathMLAttributes record;
    record.setOtherAttribute(QStringLiteral("width"), QStringLiteral("+2px"));
    record.setOtherAttribute(QStringLiteral("height"), QStringLiteral("nonsense"));
    double dims[4] = {0, 0, 0, 0};
    // The present sizes, in the order width, lspace, height and depth, to which signed values are
    // added.
    const double current[4] = {10, 1, 6, 2};
    // 7 is no result of the call, so a field that was skipped would show up in the checks below.
    int results[4] = {7, 7, 7, 7};
    record.applySpacingAttributes(dims, current, results, testUnits());
    QCOMPARE(results[0], 0);
    // "+2px" is an increase of the present width: 10 + 2 = 12.
    QCOMPARE(dims[0], 12.0);
    QCOMPARE(results[1], -1); // no lspace
    QCOMPARE(results[2], -1); // unreadable
    QCOMPARE(results[3], -1);
    // The arrays have four entries, so index 9 must be turned away before anything is read or
    // written. The earlier result in field 0 is still there afterwards.
    record.readSpacing(9, dims, current, results, testUnits()); // outside the arrays: nothing
    QCOMPARE(results[0], 0);
}

void TestEqAttributeValues::mspace()
{
    MathMLAttributes record;
    QCOMPARE(writeMspace(record, testUnits()), QStringLiteral("<mspace/>\n"));
    record.setAttribute(QStringLiteral("linebreak"), QStringLiteral("new'line"));
    // Values are written between apostrophes, so one inside the value has to be escaped or it
    // would end the attribute early.
    QCOMPARE(writeMspace(record, testUnits()), QStringLiteral("<mspace linebreak='new&apos;line'/>\n"));
    record.setAttribute(QStringLiteral("linebreak"), QString(512, QLatin1Char('a')));
    // A value of 512 characters is left out completely and not cut short.
    QCOMPARE(writeMspace(record, testUnits()), QStringLiteral("<mspace/>\n"));
    record.width = 16;
    const QString withWidth = writeMspace(record, testUnits());
    // The long linebreak is still in the record and must stay out here too. The number in the
    // width depends on unit conversion, so only the text around it is compared.
    QVERIFY2(withWidth.startsWith(QStringLiteral("<mspace width='")), qPrintable(withWidth));
    QVERIFY(withWidth.endsWith(QStringLiteral("'/>\n")));
    QVERIFY(!withWidth.contains(QStringLiteral("height")));
}

// This main creates an application object before the slots run, unlike the mains of the two other
// tests.
QTEST_MAIN(TestEqAttributeValues)
#include "tst_eqattributevalues.moc"
