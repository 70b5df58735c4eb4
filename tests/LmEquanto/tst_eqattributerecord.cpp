// The MathML attribute record of buttons and formula nodes: element defaults,
// reading elements, writing token attributes and lengths, the attribute block.
#include <QtTest>

#include "AST_TXML.h"
#include "EqOperatorDictionary.h"
#include "EqTextStyles.h"
#include "FBtnAttr.h"
#include "TXML_Parser.h"

#include <memory>

namespace {

// Checks an attribute record by comparing its complete state with literal expectations: both
// string maps flattened to text, flags as exact bit sets, and serialized data as hex. Qt Test
// calls each slot, once per row where a matching data slot supplies a table. XML cases go through
// one parsing helper, whose result owns the tree that the record then reads from. Length cases
// take their scale from explicit em values, so the expected numbers can be worked out by hand.
// Records are local to each slot, so the tests share no state and can run in any order.
LengthUnits unitsWithEm(double em)
{
    LengthUnits u;
    u[0] = em;
    u[1] = em / 2; // ex
    return u;
}

// At 18 every whole number from 1 to 7 is a named space; at 20 none is.
LengthUnits units18()
{
    return unitsWithEm(18.0);
}

LengthUnits units20()
{
    return unitsWithEm(20.0);
}

// The first element of an XML text (the tree stays with the holder).
struct Parsed
{
    std::unique_ptr<AST_TXML_Compound> doc;
    AST_TXML_Tag *tag = nullptr;
};

// A non-zero result from the parser leaves both members null, which callers detect by testing tag.
// The cast is unchecked, so the text passed in must begin directly with an element.
Parsed parse(const QString &xml)
{
    Parsed p;
    AST_TXML_Compound *doc = nullptr;
    DiagnosticList d;
    if (parseXmlText(QString(), xml, &doc, d, 0) == 0) {
        p.doc.reset(doc);
        p.tag = static_cast<AST_TXML_Tag *>(doc->item(0));
    }
    return p;
}

// QMap iterates in ascending key order, so the result doesn't depend on insertion order: rquote
// set before lquote still gives "lquote=...;rquote=...". A null and an empty value both print as
// "key=", so a test that must tell them apart has to look at the map itself.
QString dump(const QMap<QString, QString> &map)
{
    QStringList parts;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(';'));
}

} // namespace

// The slots have to stay private slots, because Qt Test finds them through the meta-object. It
// pairs X with X_data by name, so renaming one without the other loses the table.
class TestEqAttributeRecord : public QObject
{
    Q_OBJECT

private slots:
    void elementDefaults_data();
    void elementDefaults();
    void isDefault_data();
    void isDefault();
    void readFromTag_data();
    void readFromTag();
    void writeTokenAttributes_data();
    void writeTokenAttributes();
    void writeLengthAttribute_data();
    void writeLengthAttribute();
    void lengthReadAndWrittenBack();
    void quotesRoundTrip_data();
    void quotesRoundTrip();
    void applyOperatorRecord();
    void attributeBlockBytes();
    void attributeBlockRoundTripAndDamage();
    void roundHalfAwayFromZero_data();
    void roundHalfAwayFromZero();
};

// The mn row shows that a stored mathvariant still counts as default. The ms row is not default
// because its two quote entries are in the map, and mo has the same style text as mn but carries
// spacing.
void TestEqAttributeRecord::elementDefaults_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("mi sin") << "mi" << "sin" << "mathvariant=italic" << true;
    QTest::newRow("mi digit") << "mi" << "2" << "mathvariant=normal" << true;
    QTest::newRow("mi empty") << "mi" << "" << "mathvariant=normal" << true;
    QTest::newRow("mn") << "mn" << "12" << "mathvariant=normal" << true;
    QTest::newRow("ms") << "ms" << "x" << "lquote=\";mathvariant=normal;rquote=\"" << false;
    QTest::newRow("mo") << "mo" << "+" << "mathvariant=normal" << false;
    QTest::newRow("no element") << "" << "x" << "mathvariant=normal" << true;
}

void TestEqAttributeRecord::elementDefaults()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(QString, style);
    QFETCH(bool, isDefault);
    const MathMLAttributes a(element, text);
    QCOMPARE(dump(a.styleAttributes), style);
    QCOMPARE(a.isDefault(), isDefault);
    // These two hold for every element, including none. They are also the "ffff" and "0001" fields
    // in attributeBlockBytes.
    QCOMPARE(a.reservedNumber, qint16(-1));
    QCOMPARE(a.operatorKind, qint16(1));
    if (element == QLatin1String("mo")) {
        // thickmathspace of the current style on either side
        QVERIFY(a.lspace > 0);
        QCOMPARE(a.rspace, a.lspace);
    } else {
        QCOMPARE(a.lspace, 0.0);
    }
}

// Each row stores one key with an arbitrary value, so the outcome depends on which key is present.
// The colour, font family and size keys are tolerated; the other rows make the record count as
// changed.
void TestEqAttributeRecord::isDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("mathcolor") << "mathcolor" << true;
    QTest::newRow("fontfamily") << "fontfamily" << true;
    QTest::newRow("mathsize") << "mathsize" << true;
    QTest::newRow("mathbackground") << "mathbackground" << false;
    QTest::newRow("lquote") << "lquote" << false;
    QTest::newRow("lspace text") << "lspace" << false;
}

// Causes are tested one at a time: each is undone before the next is applied, so a failure points
// at a single key or flag.
void TestEqAttributeRecord::isDefault()
{
    QFETCH(QString, key);
    QFETCH(bool, isDefault);
    FBtnAttr attr;
    QVERIFY(attr.isDefault()); // 0x2000 alone is default
    attr.attributes.setAttribute(key, QStringLiteral("v"));
    QCOMPARE(attr.isDefault(), isDefault);
    // Drops the row's key. Without this, the rows expecting false would pass the hidden-flag check
    // for the wrong reason.
    attr.attributes = MathMLAttributes();
    attr.setFlag(FBTN_HIDDEN);
    QVERIFY(!attr.isDefault());
    attr.clearFlag(FBTN_HIDDEN);
    attr.attributes.flags = MathMLAttributes::FormPrefix;
    QVERIFY(attr.isDefault()); // a form alone is default
    // The form bit stays set, so the change from default to not default comes from Fence alone.
    attr.attributes.flags |= MathMLAttributes::Fence;
    QVERIFY(!attr.isDefault());
}

// The other column also shows what happens to the entry "kept" that the test stores beforehand. An
// element with attributes replaces the old contents of that map, so "kept" is gone; an element
// without attributes leaves the map alone.
void TestEqAttributeRecord::readFromTag_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<uint>("flagsBefore");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<double>("lspace");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("other");

    // Starting with both bits set separates "ignored" from "cleared": the unknown fence value
    // leaves its bit set, while stretchy='false' removes its bit.
    const uint fenceStretchy = MathMLAttributes::Fence | MathMLAttributes::Stretchy;
    QTest::newRow("mo prefix, unknown fence value, stretchy false")
        << "<mo form='prefix' fence='maybe' stretchy='false'>(</mo>" << fenceStretchy
        << uint(MathMLAttributes::FormPrefix | MathMLAttributes::Fence) << 0.0 << "" << "";
    QTest::newRow("mo flags true") << "<mo largeop='true' accent='true' form='postfix'>x</mo>" << 0u
        << uint(MathMLAttributes::Largeop | MathMLAttributes::Accent | MathMLAttributes::FormPostfix) << 0.0
        << "" << "";
    QTest::newRow("mo lspace as a number changes nothing") << "<mo lspace=3>+</mo>" << 0u << 0u << 0.0 << ""
                                                           << "";
    // 0.3 x 18 = 5.4 is stored as 5, while the style map keeps the original text, from which the
    // unit can be recovered when writing.
    QTest::newRow("mo lspace in em, rounded") << "<mo lspace='0.3em'>+</mo>" << 0u << 0u << 5.0
                                              << "lspace=0.3em" << "";
    QTest::newRow("mo lspace unreadable") << "<mo lspace='wide'>+</mo>" << 0u << 0u << 0.0 << "" << "";
    // On mfrac the colour goes to both maps, but on the token rows below it goes to the style map
    // only.
    QTest::newRow("mfrac mathcolor in both maps") << "<mfrac mathcolor='red' linethickness='2'/>" << 0u << 0u
        << 0.0 << "mathcolor=red" << "linethickness=2;mathcolor=red";
    QTest::newRow("token colour alias") << "<mi color='blue' id='i1'>x</mi>" << 0u << 0u << 0.0
                                        << "mathcolor=blue" << "id=i1";
    QTest::newRow("mathcolor wins over color") << "<mi color='blue' mathcolor='red'>x</mi>" << 0u << 0u << 0.0
                                               << "mathcolor=red" << "";
    QTest::newRow("bold italic from font attributes")
        << "<mi fontweight='bold' fontstyle='italic'>x</mi>" << 0u << 0u << 0.0 << "mathvariant=bold-italic" << "";
    // The text matters here: a single letter in mi is italic by default, so adding bold gives
    // bold-italic. For the same reason fontstyle='normal' has to be stored explicitly in the next
    // row, whereas on mn a normal weight stores nothing.
    QTest::newRow("bold on a default italic letter") << "<mi fontweight='bold'>x</mi>" << 0u << 0u << 0.0
                                                     << "mathvariant=bold-italic" << "";
    QTest::newRow("explicit normal style") << "<mi fontstyle='normal'>x</mi>" << 0u << 0u << 0.0
                                           << "mathvariant=normal" << "";
    QTest::newRow("neither bold nor italic stores nothing") << "<mn fontweight='normal'>2</mn>" << 0u << 0u
                                                            << 0.0 << "" << "";
    QTest::newRow("mathvariant wins") << "<mi mathvariant='bold' fontstyle='italic'>x</mi>" << 0u << 0u << 0.0
                                      << "mathvariant=bold" << "";
    QTest::newRow("mspace sizes") << "<mspace width='thinmathspace' height='1ex' depth='2px' linebreak='newline'/>"
        << 0u << 0u << 0.0 << "depth=2px;height=1ex;linebreak=newline;width=thinmathspace" << "";
    QTest::newRow("ms quotes") << "<ms lquote='&#xAB;' rquote='&#xBB;'>s</ms>" << 0u << 0u << 0.0
                               << QString::fromUtf8("lquote=\xc2\xab;rquote=\xc2\xbb") << "";
    QTest::newRow("element without attributes") << "<mi>y</mi>" << 0u << 0u << 0.0 << "" << "kept=1";
}

void TestEqAttributeRecord::readFromTag()
{
    QFETCH(QString, xml);
    QFETCH(uint, flagsBefore);
    QFETCH(uint, flags);
    QFETCH(double, lspace);
    QFETCH(QString, style);
    QFETCH(QString, other);
    const Parsed p = parse(xml);
    QVERIFY(p.tag);
    MathMLAttributes a;
    // Flags are set before reading because reading edits them bit by bit instead of starting from
    // zero.
    a.flags = flagsBefore;
    a.setOtherAttribute(QStringLiteral("kept"), QStringLiteral("1"));
    a.readFromTagWithUnits(units18(), p.tag, p.tag->getText());
    QCOMPARE(a.flags, flags);
    QCOMPARE(a.lspace, lspace);
    QCOMPARE(dump(a.styleAttributes), style);
    QCOMPARE(dump(a.otherAttributes), other);
    // The table has no columns for the three sizes, so they are checked by row name. Renaming that
    // row would silently skip these checks.
    if (QByteArray(QTest::currentDataTag()) == "mspace sizes") {
        QCOMPARE(int(a.width), 3);  // 18 x 0.166667, rounded
        QCOMPARE(int(a.height), 9); // 1ex
        QCOMPARE(int(a.depth), 2);
    }
}

// Expected text lists only what differs from the reference, followed by the other attributes. The
// mi row shows that a changed operator flag isn't written for an element that isn't mo.
void TestEqAttributeRecord::writeTokenAttributes_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("written");
    QTest::newRow("mo equal to the reference") << "mo" << "" << " id='o'";
    QTest::newRow("mo largeop differs") << "mo" << "largeop" << " largeop='true' id='o'";
    // A bit that the reference has and the record lacks must be written as 'false'; leaving it out
    // would mean "same as the reference".
    QTest::newRow("mo stretchy cleared") << "mo" << "-stretchy" << " stretchy='false' id='o'";
    QTest::newRow("mo form") << "mo" << "prefix" << " form='prefix' id='o'";
    QTest::newRow("mo lspace") << "mo" << "lspace" << " lspace='thickmathspace' id='o'";
    // At 20 units per em the nearest named space is 0.388889 x 20 = 7.78, so 7 matches no name and
    // falls back to pixels.
    QTest::newRow("mspace width in px") << "mspace" << "width" << " width='7px' id='o'";
    QTest::newRow("mspace linebreak") << "mspace" << "linebreak" << " linebreak='newline' id='o'";
    // Values are delimited by single quotes, so an apostrophe inside one has to be written as a
    // character reference.
    QTest::newRow("ms quote") << "ms" << "lquote" << " lquote='&apos;' id='o'";
    QTest::newRow("mi writes its other attributes only") << "mi" << "largeop" << " id='o'";
}

// The record starts as a copy of the reference, so the row's change and the added id are the only
// differences to write.
void TestEqAttributeRecord::writeTokenAttributes()
{
    QFETCH(QString, element);
    QFETCH(QString, change);
    QFETCH(QString, written);
    const LengthUnits u = units20();
    MathMLAttributes reference;
    reference.flags = MathMLAttributes::Stretchy;
    MathMLAttributes a = reference;
    a.setOtherAttribute(QStringLiteral("id"), QStringLiteral("o"));
    if (change == QLatin1String("largeop"))
        a.flags |= MathMLAttributes::Largeop;
    else if (change == QLatin1String("-stretchy"))
        a.flags &= ~quint32(MathMLAttributes::Stretchy);
    else if (change == QLatin1String("prefix"))
        a.flags |= MathMLAttributes::FormPrefix;
    else if (change == QLatin1String("lspace"))
        a.lspace = 20 * 0.277778;
    else if (change == QLatin1String("width"))
        a.width = 7;
    else if (change == QLatin1String("linebreak"))
        a.setAttribute(QStringLiteral("linebreak"), QStringLiteral("newline"));
    else if (change == QLatin1String("lquote"))
        a.setAttribute(QStringLiteral("lquote"), QStringLiteral("'"));
    // Starting with text already in the string proves that the writer appends to it and doesn't
    // replace it.
    QString out = QStringLiteral("<x");
    QVERIFY(a.writeTokenAttributes(u, out, reference, element));
    QCOMPARE(out, QStringLiteral("<x") + written);
    // Nothing to write: false and nothing appended.
    QString none;
    // Stretchy is set in the reference, yet nothing is written: comparison with the reference
    // decides, not whether a flag is set.
    QVERIFY(!reference.writeTokenAttributes(u, none, reference, element));
    QVERIFY(none.isEmpty());
}

// The source text supplies the unit, not the number: 10 with source 0.3em becomes 10 / 20 = 0.5em.
// In these rows axis 0 goes with the horizontal attributes and axis 1 with height and depth.
void TestEqAttributeRecord::writeLengthAttribute_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("written");
    QTest::newRow("named space") << "width" << 20 * 0.222222 << "" << 0 << " width='mediummathspace'";
    // The same 4.44 that is a named space for width is rounded to 4px for height.
    QTest::newRow("named space only for length attributes") << "height" << 20 * 0.222222 << "" << 1
                                                            << " height='4px'";
    QTest::newRow("em of the source") << "lspace" << 10.0 << "0.3em" << 0 << " lspace='0.5em'";
    QTest::newRow("em, not whole") << "lspace" << 5.0 << "0.3em" << 0 << " lspace='0.25em'";
    // 10 pixels are 7.5pt at 96 pixels per inch, and the half rounds up to 8.
    QTest::newRow("pt is whole-numbered") << "lspace" << 10.0 << "3pt" << 0 << " lspace='8pt'";
    // One centimetre is about 37.795 pixels at 96 per inch, so 75.59 gives 2cm.
    QTest::newRow("vertical cm") << "depth" << 75.59 << "1cm" << 1 << " depth='2cm'";
    QTest::newRow("no source: whole pixels") << "depth" << 2.5 << "" << 1 << " depth='3px'";
    QTest::newRow("negative half") << "depth" << -2.5 << "" << 1 << " depth='-3px'";
    QTest::newRow("unreadable source") << "rspace" << 2.4 << "wide" << 0 << " rspace='2px'";
}

void TestEqAttributeRecord::writeLengthAttribute()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(QString, source);
    QFETCH(int, axis);
    QFETCH(QString, written);
    MathMLAttributes a;
    // An empty column means that no text is stored under the name at all, which selects the
    // fallback to a named space or pixels.
    if (!source.isEmpty())
        a.setAttribute(name, source);
    QCOMPARE(a.writeLengthAttribute(name, value, axis, units20()), written);
}

void TestEqAttributeRecord::lengthReadAndWrittenBack()
{
    // lspace 0.33em is kept as 7 logical units (6.6 rounded) and its text;
    // written against a reference it comes back in em from the rounded length.
    const Parsed p = parse(QStringLiteral("<mo lspace='0.33em'>+</mo>"));
    MathMLAttributes a;
    a.readFromTagWithUnits(units20(), p.tag, QStringLiteral("+"));
    QCOMPARE(a.lspace, 7.0);
    QString out;
    // The default reference has an lspace of 0, so 7 counts as a difference. It is written as 7 /
    // 20 = 0.35em, since 7 is no named space at this scale and the kept text is in em.
    QVERIFY(a.writeTokenAttributes(units20(), out, MathMLAttributes(), QStringLiteral("mo")));
    QCOMPARE(out, QStringLiteral(" lspace='0.35em'"));
}

// Each value would be damaged by a missing or doubled escape. The last row must stay literal text:
// "&alpha;" may not turn into a Greek letter, nor "&amp;" into a bare ampersand.
void TestEqAttributeRecord::quotesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("both quotes") << "say \"it's\"";
    QTest::newRow("markup characters") << "a<b & c>d";
    QTest::newRow("backslash") << "C:\\dir\\'x'";
    QTest::newRow("reference text") << "&alpha; &amp;";
}

// The second round parses what was written from the value just read, so an escape that piles up or
// gets lost with each save would show there.
void TestEqAttributeRecord::quotesRoundTrip()
{
    QFETCH(QString, value);
    MathMLAttributes a;
    a.setOtherAttribute(QStringLiteral("alttext"), value);
    QString attributes;
    a.writeOtherAttributes(attributes);
    // read, write, read: the value comes back unchanged
    for (int round = 0; round < 2; ++round) {
        const Parsed p = parse(QStringLiteral("<mrow%1/>").arg(attributes));
        QVERIFY2(p.tag, qPrintable(attributes));
        MathMLAttributes back;
        back.readFromTagWithUnits(units18(), p.tag, QString());
        QCOMPARE(back.otherAttributes.value(QStringLiteral("alttext")), value);
        // The writer appends, so the old text has to go first or the next element would carry
        // alttext twice.
        attributes.clear();
        back.writeOtherAttributes(attributes);
    }
    // Quotes must be escaped the XML way; a backslash may appear only if the value itself contains
    // one.
    QVERIFY(!attributes.contains(QLatin1Char('\\')) || value.contains(QLatin1Char('\\')));
}

// Applying a record replaces the flags and doesn't merge them: Symmetric and Separator disappear
// at the first call, and the prefix form, Fence and Stretchy at the second.
void TestEqAttributeRecord::applyOperatorRecord()
{
    MathMLAttributes a;
    a.flags = MathMLAttributes::Symmetric | MathMLAttributes::Separator;
    // The six numbers after the form are on/off properties. Here the first and last are 1 and
    // yield Fence and Stretchy; in the postfix record the fourth and fifth yield Largeop and
    // Movablelimits. The spacings 0.5 and 0.25 are copied without scaling by an em.
    const SymbolRecord prefix(QStringLiteral("("), SymbolRecord::Prefix, 1, 0, 0, 0, 0, 1, 0.5, 0.25,
                              QStringLiteral("lpar"), -1, 0);
    a.applyOperatorRecord(prefix);
    QCOMPARE(a.flags, quint32(MathMLAttributes::FormPrefix | MathMLAttributes::Fence | MathMLAttributes::Stretchy));
    QCOMPARE(a.lspace, 0.5);
    QCOMPARE(a.rspace, 0.25);
    QCOMPARE(a.operatorKind, qint16(-1));
    const SymbolRecord postfix(QStringLiteral("!"), SymbolRecord::Postfix, 0, 0, 0, 1, 1, 0, 0, 0, QString(), 1, 0);
    a.applyOperatorRecord(postfix);
    QCOMPARE(a.flags, quint32(MathMLAttributes::FormPostfix | MathMLAttributes::Largeop
                              | MathMLAttributes::Movablelimits));
}

// Fixes the exact stored layout, which a round trip can't do: if reader and writer changed
// together, a round trip would still pass while older data became unreadable.
void TestEqAttributeRecord::attributeBlockBytes()
{
    FBtnAttr attr;
    attr.flagWord = 0x2004;
    attr.attributes.flags = 0x105;
    attr.attributes.lspace = 1.5;
    attr.attributes.setAttribute(QStringLiteral("a"), QStringLiteral("x"));
    attr.attributes.setAttribute(QStringLiteral("b"), QString());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Pins the stream format, so the bytes don't depend on the default of the Qt version in
        // use.
        out.setVersion(11);
        out << attr;
    }
    // Numbers are big-endian. A string is its length in bytes followed by UTF-16 units, so "x" is
    // 00000002 0078, and a null string is ffffffff with no data. The whole block is 64 bytes.
    const QByteArray expected = QByteArray::fromHex(
        "00002004"                  // flag word
        "00000105"                  // flags
        "3ff8000000000000"          // lspace 1.5
        "0000000000000000"          // rspace
        "ffff" "0001" "0000" "0000" "0000" // reserved, kind, width, height, depth
        "00000002"                  // style map: two entries, greatest key first
        "00000002" "0062" "ffffffff" // "b" -> null text
        "00000002" "0061" "00000002" "0078" // "a" -> "x"
        "00000000");                // other map: empty
    QCOMPARE(bytes.toHex(), expected.toHex());
}

void TestEqAttributeRecord::attributeBlockRoundTripAndDamage()
{
    FBtnAttr attr;
    attr.setFlag(FBTN_CONTENT | FBTN_STRETCHY);
    attr.attributes = MathMLAttributes(QStringLiteral("mo"), QStringLiteral("+"));
    attr.attributes.setOtherAttribute(QStringLiteral("id"), QStringLiteral("x'\""));
    attr.attributes.setOtherAttribute(QStringLiteral("empty"), QStringLiteral(""));
    // A negative size checks that the sign survives the 16-bit field.
    attr.attributes.width = -7;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << attr;
    }
    QDataStream in(bytes);
    FBtnAttr back;
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(back == attr);
    QVERIFY(back.attributes.otherAttributes.value(QStringLiteral("empty")).isEmpty());
    // QString treats null and empty as equal, so the comparison of the whole records above can't
    // detect one turning into the other.
    QVERIFY(!back.attributes.otherAttributes.value(QStringLiteral("empty")).isNull());

    // Every cut leaves the record it was read into as it was.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        QDataStream damaged(bytes.left(cut));
        FBtnAttr untouched;
        // Gives the target contents of its own. With a fresh record, a reader that cleared it
        // before failing could go unnoticed.
        untouched.attributes.setAttribute(QStringLiteral("mine"), QStringLiteral("1"));
        const FBtnAttr before = untouched;
        damaged >> untouched;
        QVERIFY(damaged.status() != QDataStream::Ok);
        QVERIFY2(untouched == before, qPrintable(QString::number(cut)));
    }
}

// Halves move away from zero on both sides, so -0.5 gives -1 and not 0. Values beyond the int
// range stop at its maximum, and not-a-number gives 0.
void TestEqAttributeRecord::roundHalfAwayFromZero_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("rounded");
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("-2.5") << -2.5 << -3;
    QTest::newRow("-0.5") << -0.5 << -1;
    QTest::newRow("0.49") << 0.49 << 0;
    QTest::newRow("-0.49") << -0.49 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("huge") << 1e300 << 2147483647;
    QTest::newRow("not a number") << qQNaN() << 0;
}

void TestEqAttributeRecord::roundHalfAwayFromZero()
{
    QFETCH(double, x);
    QFETCH(int, rounded);
    // The leading :: is required: inside the class the plain name means this slot, which hides the
    // global function.
    QCOMPARE(::roundHalfAwayFromZero(x), rounded);
}

// Generates main. The class with Q_OBJECT is defined in a source file, so its moc output has to be
// included below for the slots to be found.
QTEST_MAIN(TestEqAttributeRecord)
#include "tst_eqattributerecord.moc"
