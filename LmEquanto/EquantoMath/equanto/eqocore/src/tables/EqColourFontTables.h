#ifndef EQCOLOURFONTTABLES_H
#define EQCOLOURFONTTABLES_H

#include "EquantoGlobal.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

enum { MATH_COLOR_COUNT = 17, MATH_VARIANT_FONT_COUNT = 11 };

struct MathColorValue
{
    quint8 red;
    quint8 green;
    quint8 blue;
};

struct MathVariantFontFlag
{
    int fixedPitch;
    int bold;
    int italic;
    int styleHint; // QFont::StyleHint: 0 SansSerif, 1 Serif, 2 TypeWriter, 3 Decorative
};

// The 16 HTML 4 colour names and "orange" (255, 160, 0).
extern EQUANTO_EXPORT const QString mathColorNames[MATH_COLOR_COUNT];
extern EQUANTO_EXPORT const MathColorValue mathColorValues[MATH_COLOR_COUNT];

// Default family and font flags per mathvariant, by mathVariantIndex().
extern EQUANTO_EXPORT const QString mathVariantFontFamilies[MATH_VARIANT_FONT_COUNT];
extern EQUANTO_EXPORT const MathVariantFontFlag mathVariantFontFlags[MATH_VARIANT_FONT_COUNT];
// The mathvariant values in the order of the two tables above.
extern EQUANTO_EXPORT const QString mathVariantFontNames[MATH_VARIANT_FONT_COUNT];

// Colour name look-up, ignoring case: 0 with the colour's components, or -1
// leaving the outputs alone.
EQUANTO_EXPORT int lookupMathColor(const QString &name, quint16 &red, quint16 &green, quint16 &blue);

// Colour attribute value: a colour name, "#rgb" or "#rrggbb". 0 and the colour
// (opaque) when it reads; -1 with defaultColor for an empty text, -1 with
// opaque black for anything else.
EQUANTO_EXPORT int parseMathMLColor(const QString &text, QColor &color, const QColor &defaultColor);

// Position of a mathvariant value in mathVariantFontNames (exact), or -1.
EQUANTO_EXPORT int mathVariantIndex(const QString &variant);

// Where the look of a mathvariant value comes from, given a text style number
// and the number of text styles: fixed pitch and style hint always from the
// variant's row; bold and italic from text style styleFlagsFrom, or from the
// row when it is -1; the family from text style familyFrom, or the row's
// fallback family when it is -1. Unless noStyleFlags is set, an existing
// style gives bold, italic and family; otherwise the family comes from text
// style 1 for "monospace" (with at least two styles), else from the indexed
// style, else from the row. -1 when the variant has no row, else 0.
struct MathVariantChoice
{
    int row = -1;
    int styleFlagsFrom = -1;
    int familyFrom = -1;
};
EQUANTO_EXPORT int chooseMathVariant(bool noStyleFlags, int styleIndex, int styleCount, const QString &variant,
                                     MathVariantChoice &choice);

// Font for a mathvariant value. Fixed pitch and style hint come from the
// variant's row. Unless noStyleFlags is set, an existing text style at
// styleIndex gives bold, italic and family; otherwise bold and italic come from
// the row, and the family from text style 1 for "monospace" (when there are at
// least two styles), else from the indexed style, else from the row.
// -1 when the variant has no row, else 0.
EQUANTO_EXPORT int mathVariantFont(bool noStyleFlags, int styleIndex, const QVector<QFont> &styles,
                                   const QString &variant, QFont &font);

#endif // EQCOLOURFONTTABLES_H
