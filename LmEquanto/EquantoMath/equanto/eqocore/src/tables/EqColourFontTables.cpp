/*
 * Turns MathML colour texts into colours and mathvariant names into font settings, using tables
 * whose rows match by index. A colour is tried as a name first and then as a hex number. A variant
 * is first resolved to a table row and a decision about which text style supplies family and
 * weight; only then is the caller's font changed. Failure is reported as -1 throughout.
 */
#include "EqColourFontTables.h"

const QString mathColorNames[MATH_COLOR_COUNT] = {
    QStringLiteral("black"), QStringLiteral("green"), QStringLiteral("silver"),
    QStringLiteral("lime"), QStringLiteral("gray"), QStringLiteral("olive"),
    QStringLiteral("white"), QStringLiteral("yellow"), QStringLiteral("maroon"),
    QStringLiteral("navy"), QStringLiteral("red"), QStringLiteral("blue"),
    QStringLiteral("purple"), QStringLiteral("teal"), QStringLiteral("fuchsia"),
    QStringLiteral("aqua"), QStringLiteral("orange")};

// Rows follow the order of mathColorNames, since lookupMathColor uses one index for both.
const MathColorValue mathColorValues[MATH_COLOR_COUNT] = {
    {0, 0, 0},       // black
    {0, 128, 0},     // green
    {192, 192, 192}, // silver
    {0, 255, 0},     // lime
    {128, 128, 128}, // gray
    {128, 128, 0},   // olive
    {255, 255, 255}, // white
    {255, 255, 0},   // yellow
    {128, 0, 0},     // maroon
    {0, 0, 128},     // navy
    {255, 0, 0},     // red
    {0, 0, 255},     // blue
    {128, 0, 128},   // purple
    {0, 128, 128},   // teal
    {255, 0, 255},   // fuchsia
    {0, 255, 255},   // aqua
    {255, 160, 0}};  // orange

// The families and flags below use the same row order. monospace has to stay in row 0, because
// chooseMathVariant recognises it by that number.
const QString mathVariantFontNames[MATH_VARIANT_FONT_COUNT] = {
    QStringLiteral("monospace"), QStringLiteral("bold-italic"), QStringLiteral("bold"),
    QStringLiteral("italic"), QStringLiteral("normal"), QStringLiteral("bold-script"),
    QStringLiteral("script"), QStringLiteral("sans-serif-bold-italic"),
    QStringLiteral("bold-sans-serif"), QStringLiteral("sans-serif-italic"),
    QStringLiteral("sans-serif")};

const QString mathVariantFontFamilies[MATH_VARIANT_FONT_COUNT] = {
    QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
    QStringLiteral("Times New Roman"), QStringLiteral("Times New Roman"),
    QStringLiteral("Times New Roman"), QStringLiteral("Decor"), QStringLiteral("Decor"),
    QStringLiteral("Arial"), QStringLiteral("Arial"), QStringLiteral("Arial"),
    QStringLiteral("Arial")};

// The last number is cast directly to QFont::StyleHint, so it has to follow Qt's numbering.
const MathVariantFontFlag mathVariantFontFlags[MATH_VARIANT_FONT_COUNT] = {
    {1, 0, 0, 2}, // monospace
    {0, 1, 1, 1}, // bold-italic
    {0, 1, 0, 1}, // bold
    {0, 0, 1, 1}, // italic
    {0, 0, 0, 1}, // normal
    {0, 1, 0, 3}, // bold-script
    {0, 0, 0, 3}, // script
    {0, 1, 1, 0}, // sans-serif-bold-italic
    {0, 1, 0, 0}, // bold-sans-serif
    {0, 0, 1, 0}, // sans-serif-italic
    {0, 0, 0, 0}};// sans-serif

// Names match without regard to case, so Red gives 255, 0, 0. On a miss the three outputs keep
// their old values.
int lookupMathColor(const QString &name, quint16 &red, quint16 &green, quint16 &blue)
{
    for (int i = 0; i < MATH_COLOR_COUNT; ++i) {
        if (name.compare(mathColorNames[i], Qt::CaseInsensitive) == 0) {
            red = mathColorValues[i].red;
            green = mathColorValues[i].green;
            blue = mathColorValues[i].blue;
            return 0;
        }
    }
    return -1;
}

namespace {

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

// The colour is set on failure too: empty text gives defaultColor, unreadable text gives opaque
// black, and both return -1. The text is not trimmed, so a name with a leading space is
// unreadable.
int parseMathMLColor(const QString &text, QColor &color, const QColor &defaultColor)
{
    if (text.isEmpty()) {
        color = defaultColor;
        return -1;
    }
    quint16 r = 0, g = 0, b = 0;
    if (lookupMathColor(text, r, g, b) == 0) {
        color = QColor(r, g, b, 255);
        return 0;
    }
    // The two accepted lengths leave 3 or 6 digits, which is what digits can hold.
    if (text.at(0) == QLatin1Char('#') && (text.length() == 4 || text.length() == 7)) {
        int digits[6] = {0, 0, 0, 0, 0, 0};
        bool ok = true;
        for (int i = 1; i < text.length() && ok; ++i) {
            digits[i - 1] = hexDigit(text.at(i));
            ok = digits[i - 1] >= 0;
        }
        if (ok) {
            // A short digit is doubled, and 16d + d is 17d: #abc gives 170, 187, 204, the same as
            // #aabbcc. In the long form 1F gives 1 * 16 + 15 = 31.
            if (text.length() == 4)
                color = QColor(digits[0] * 17, digits[1] * 17, digits[2] * 17, 255);
            else
                color = QColor(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                               digits[4] * 16 + digits[5], 255);
            return 0;
        }
    }
    color = QColor(0, 0, 0, 255);
    return -1;
}

// Unlike colour names, variants are compared with case: Bold gives -1.
int mathVariantIndex(const QString &variant)
{
    for (int i = 0; i < MATH_VARIANT_FONT_COUNT; ++i) {
        if (variant == mathVariantFontNames[i])
            return i;
    }
    return -1;
}

// Decides without touching a font. With 13 styles, style 4 and bold-italic, the style supplies
// family, bold and italic; if noStyleFlags is set, it supplies just the family. An unknown variant
// leaves choice as it was.
int chooseMathVariant(bool noStyleFlags, int styleIndex, int styleCount, const QString &variant,
                      MathVariantChoice &choice)
{
    const int row = mathVariantIndex(variant);
    if (row < 0 || row >= MATH_VARIANT_FONT_COUNT)
        return -1;
    choice = MathVariantChoice();
    choice.row = row;
    const bool styleExists = styleIndex >= 0 && styleIndex < styleCount;
    if (!noStyleFlags && styleExists) {
        choice.styleFlagsFrom = styleIndex;
        choice.familyFrom = styleIndex;
    } else if (row == 0 && styleCount >= 2) {
        // monospace takes the family of style 1 even when styleIndex names another existing style,
        // so this case has to come before the next one.
        choice.familyFrom = 1;
    } else if (styleExists) {
        choice.familyFrom = styleIndex;
    }
    return 0;
}

// Changes the given font in place and leaves its size alone; an unknown variant returns -1 before
// any change.
int mathVariantFont(bool noStyleFlags, int styleIndex, const QVector<QFont> &styles,
                    const QString &variant, QFont &font)
{
    MathVariantChoice choice;
    if (chooseMathVariant(noStyleFlags, styleIndex, styles.size(), variant, choice) != 0)
        return -1;
    const MathVariantFontFlag &flags = mathVariantFontFlags[choice.row];
    font.setFixedPitch(flags.fixedPitch != 0);
    font.setStyleHint(QFont::StyleHint(flags.styleHint));
    // The index is in range because chooseMathVariant was given styles.size(). Pitch and style
    // hint come from the table row even when a style supplies bold and italic.
    const QFont *from = choice.styleFlagsFrom >= 0 ? &styles.at(choice.styleFlagsFrom) : nullptr;
    font.setBold(from ? from->bold() : flags.bold != 0);
    font.setItalic(from ? from->italic() : flags.italic != 0);
    font.setFamily(choice.familyFrom >= 0 ? styles.at(choice.familyFrom).family()
                                          : mathVariantFontFamilies[choice.row]);
    return 0;
}
