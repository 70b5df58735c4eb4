/*
 * Translates between MathML attribute texts and colours, point sizes, text styles and spacing. The
 * readers report through small integer codes, while the writers append to the caller's string and
 * leave out values that are default, empty or out of range. Style reading runs from the record's
 * attributes through the variant tables, and textStyleFromAttributes() falls back on
 * textStyleForVariant() whenever the font family does not decide. The spacing methods fill one
 * result per dimension, so a caller can tell an absent attribute from a parsed one.
 */
#include "EqAttributeValues.h"

#include "AST_TXML.h"
#include "EqColourFontTables.h"
#include "EqTextStyles.h"
#include "FBtnAttr.h"
#include "MathMLLengths.h"
#include "MathMLText.h"

namespace {

void appendAttribute(QString &out, const QString &name, const QString &value)
{
    // The two-argument arg() replaces both places in one pass, so a "%1" inside the value stays as
    // it is.
    out += QStringLiteral(" %1='%2'").arg(name, escapeQuotes(value));
}

// Vertical pixels per point.
double pixelsPerPoint(const LengthUnits &units)
{
    return units[11];
}

} // namespace

void writeMathColorAttribute(QString &out, const QColor &color)
{
    if (color.red() == 0 && color.green() == 0 && color.blue() == 0 && color.alpha() == 255)
        return;
    appendAttribute(out, QStringLiteral("mathcolor"), color.name());
}

int parseMathSize(const LengthUnits &units, const QString &text, double &size)
{
    if (text.isEmpty())
        return -1;
    static const char *const words[] = {"small", "normal", "big"};
    for (int i = 0; i < 3; ++i) {
        if (text == QLatin1String(words[i])) {
            size = i;
            return 1;
        }
    }
    const double perPoint = pixelsPerPoint(units);
    // Written as a negated test so that a NaN is refused along with zero and negative values,
    // before the division below.
    if (!(perPoint > 0))
        return 1;
    // The size passed in must be the current one: in pixels it is the base for percentages. With 2
    // pixels per point and size 12 the base is 24, so "50%" gives 12 pixels, or 6 points.
    double value = size * perPoint;
    if (parseMathMLLength(true, value, text, units) != 0)
        return 1;
    // Only a parsed length is clamped: 600 pixels at 2 per point are 300 points and become 127.
    size = qBound(5.0, value / perPoint, 127.0);
    return 0;
}

void writeMathSizeAttribute(QString &out, double size)
{
    if (size < 5 || size > 127)
        return;
    out += QStringLiteral(" %1 = '%2pt'").arg(QStringLiteral("mathsize"), QString::number(size, 'g'));
}

int mathVariantOfTag(const AST_TXML_Tag *tag, int &fontFamilyOnly)
{
    fontFamilyOnly = 0;
    if (!tag || !tag->attributes)
        return -1;
    // A recognised mathvariant wins over fontfamily; an unknown one is passed over and the family
    // still gets its turn.
    if (AST_TXML_Attribute *v = tag->getAttribute(QStringLiteral("mathvariant"))) {
        const int index = mathVariantIndex(v->getStringValue());
        if (index >= 0)
            return index;
    }
    AST_TXML_Attribute *family = tag->getAttribute(QStringLiteral("fontfamily"));
    if (family && !family->getStringValue().isEmpty()) {
        // The result 0 is also a valid variant index, so this flag is what tells a bare font
        // family apart.
        fontFamilyOnly = 1;
        return 0;
    }
    return -1;
}

int textStyleForVariant(bool variantOnly, int styleNumber, const FS_TextStyles &styles, const QString &variant,
                        TextStyleRecord &style)
{
    MathVariantChoice choice;
    if (chooseMathVariant(variantOnly, styleNumber, styles.styleCount(), variant, choice) != 0)
        return -1;
    // The chosen row indexes both the flag table and the family table, so the two must keep the
    // same order.
    const MathVariantFontFlag &flags = mathVariantFontFlags[choice.row];
    style.fixedPitch = flags.fixedPitch != 0;
    style.styleHint = flags.styleHint;
    // A negative source index means the variant's own table row; any other names the text style to
    // copy from. Flags and family have separate indexes and may come from different places.
    const TextStyleRecord *from = choice.styleFlagsFrom >= 0 ? &styles.style(choice.styleFlagsFrom) : nullptr;
    style.bold = from ? from->bold : flags.bold != 0;
    style.italic = from ? from->italic : flags.italic != 0;
    style.fontFamily = choice.familyFrom >= 0 ? styles.style(choice.familyFrom).fontFamily
                                              : mathVariantFontFamilies[choice.row];
    return 0;
}

int textStyleFromAttributes(bool variantOnly, int styleNumber, const FS_TextStyles &styles,
                            const MathMLAttributes &record, TextStyleRecord &style, int *variantIndex)
{
    const QString family = record.attributeValue(QStringLiteral("fontfamily"));
    const QString variant = record.attributeValue(QStringLiteral("mathvariant"));
    if (family.isEmpty())
        return textStyleForVariant(variantOnly, styleNumber, styles, variant, style);
    const int v = mathVariantIndex(variant);
    // Written only when a font family is present. Without one the caller's value stays, so it
    // should be set beforehand.
    if (variantIndex)
        *variantIndex = v;
    // For these indexes the variant lookup decides the whole style and the named family is not
    // used. Every other variant, also a missing or unknown one, takes the family below.
    if (v == 0 || (v >= 5 && v <= 10))
        return textStyleForVariant(variantOnly, styleNumber, styles, variant, style);
    style.fontFamily = family;
    style.fixedPitch = false;
    // Only these exact words count: "bold" gives bold without italic, and any other variant gives
    // neither. The style hint stays as the caller had it.
    style.bold = variant == QLatin1String("bold-italic") || variant == QLatin1String("bold");
    style.italic = variant == QLatin1String("bold-italic") || variant == QLatin1String("italic");
    return 0;
}

void writeMathVariantAttributes(QString &out, const TextStyleRecord &style, const QString &elementName,
                                const QString &text, const MathMLAttributes &record, bool familyFromStyle)
{
    QString variant;
    // The first match wins: fixed pitch, then style hint, then weight and slant. A bold
    // fixed-pitch style is therefore written as plain "monospace", and a bold upright one with
    // hint 0 as "bold-sans-serif".
    if (style.fixedPitch) {
        variant = QStringLiteral("monospace");
    } else if (style.styleHint == 3) {
        variant = style.bold ? QStringLiteral("bold-script") : QStringLiteral("script");
    } else if (style.styleHint == 0) {
        variant = style.bold && style.italic ? QStringLiteral("sans-serif-bold-italic")
                  : style.bold               ? QStringLiteral("bold-sans-serif")
                  : style.italic             ? QStringLiteral("sans-serif-italic")
                                             : QStringLiteral("sans-serif");
    } else if (style.bold) {
        variant = style.italic ? QStringLiteral("bold-italic") : QStringLiteral("bold");
    } else if (style.italic) {
        // A one-letter identifier is italic by default.
        if (!(elementName == QLatin1String("mi") && text.size() == 1 && text.at(0).isLetter()))
            variant = QStringLiteral("italic");
    } else if (elementName != QLatin1String("mn") && elementName != QLatin1String("mo")
               && elementName != QLatin1String("mtext")) {
        // Upright text has to be spelled out for "mi", since a reader would otherwise show a
        // one-letter identifier in italics.
        variant = QStringLiteral("normal");
    }
    if (!variant.isEmpty())
        appendAttribute(out, QStringLiteral("mathvariant"), variant);
    const QString family = familyFromStyle ? style.fontFamily : record.attributeValue(QStringLiteral("fontfamily"));
    if (!family.isEmpty())
        appendAttribute(out, QStringLiteral("fontfamily"), family);
}

QString spacingAttributeName(int index)
{
    static const char *const names[] = {"width", "lspace", "height", "depth"};
    return index >= 0 && index < 4 ? QString::fromLatin1(names[index]) : QString(QLatin1String(""));
}

void MathMLAttributes::readSpacing(int index, double newDims[4], const double currentDims[4], int results[4],
                                   const LengthUnits &units) const
{
    if (index < 0 || index > 3)
        return;
    QString value;
    if (findOtherAttribute(spacingAttributeName(index), value) != 0) {
        // -1 marks an attribute the record lacks; otherwise the slot takes the parser's own
        // result. An index out of range leaves the results untouched.
        results[index] = -1;
        return;
    }
    results[index] = parsePaddedLength(index, value, newDims, currentDims, units);
}

void MathMLAttributes::applySpacingAttributes(double newDims[4], const double currentDims[4], int results[4],
                                              const LengthUnits &units) const
{
    for (int i = 0; i < 4; ++i)
        readSpacing(i, newDims, currentDims, results, units);
}

QString writeMspace(const MathMLAttributes &record, const LengthUnits &units)
{
    QString out = QStringLiteral("<mspace");
    // Zero dimensions are left out, so a record with no size and no linebreak gives just
    // "<mspace/>" and a line end. The third argument is the axis, 0 for horizontal and 1 for
    // vertical.
    if (record.width != 0)
        out += record.writeLengthAttribute(QStringLiteral("width"), record.width, 0, units);
    if (record.height != 0)
        out += record.writeLengthAttribute(QStringLiteral("height"), record.height, 1, units);
    if (record.depth != 0)
        out += record.writeLengthAttribute(QStringLiteral("depth"), record.depth, 1, units);
    const QString linebreak = record.attributeValue(QStringLiteral("linebreak"));
    if (!linebreak.isEmpty() && linebreak.size() < 512)
        appendAttribute(out, QStringLiteral("linebreak"), linebreak);
    out += QStringLiteral("/>\n");
    return out;
}
