#ifndef EQATTRIBUTEVALUES_H
#define EQATTRIBUTEVALUES_H

#include "EquantoGlobal.h"

#include <QColor>
#include <QString>

class AST_TXML_Tag;
class FS_TextStyles;
class MathMLAttributes;
struct LengthUnits;
struct TextStyleRecord;

// Readers and writers of MathML attribute values shared by the MathML reader
// and writer and the token and formula layout. Attribute texts are appended
// as " name='value'" with the value XML-escaped.

// " mathcolor='#rrggbb'" unless the colour is opaque black.
EQUANTO_EXPORT void writeMathColorAttribute(QString &out, const QColor &color);

// A mathsize value against a point size: "small", "normal", "big" give the
// size class 0, 1, 2 (result 1); a length (on the vertical axis, percentages
// of size) gives a point size within 5..127 (result 0); an unreadable text
// gives 1 and an empty one -1, size unchanged.
EQUANTO_EXPORT int parseMathSize(const LengthUnits &units, const QString &text, double &size);
// " mathsize = '<size>pt'" for 5 <= size <= 127; nothing otherwise.
EQUANTO_EXPORT void writeMathSizeAttribute(QString &out, double size);

// The mathvariant of an element: its index (mathVariantIndex); 0 with
// fontFamilyOnly set when it only names a font family; -1 otherwise.
EQUANTO_EXPORT int mathVariantOfTag(const AST_TXML_Tag *tag, int &fontFamilyOnly);
// The text style a mathvariant stands for: fixed pitch and style hint from the
// variant; bold, italic and family from text style styleNumber unless
// variantOnly (or no such style), else from the variant (family: the fixed
// style for monospace, else the numbered style, else the variant's own).
// -1, style untouched, for a value that is no mathvariant.
EQUANTO_EXPORT int textStyleForVariant(bool variantOnly, int styleNumber, const FS_TextStyles &styles,
                                       const QString &variant, TextStyleRecord &style);
// The same from a record's fontfamily and mathvariant: a family replaces the
// style's family for the serif variants (and for none).
EQUANTO_EXPORT int textStyleFromAttributes(bool variantOnly, int styleNumber, const FS_TextStyles &styles,
                                           const MathMLAttributes &record, TextStyleRecord &style,
                                           int *variantIndex = nullptr);
// " mathvariant='...'" for the style (nothing where the element's default
// says the same: italic one-letter "mi", upright "mn", "mo", "mtext"), then
// " fontfamily='...'" from the style or the record when not empty.
EQUANTO_EXPORT void writeMathVariantAttributes(QString &out, const TextStyleRecord &style,
                                               const QString &elementName, const QString &text,
                                               const MathMLAttributes &record, bool familyFromStyle);

// 0 "width", 1 "lspace", 2 "height", 3 "depth"; empty for any other index.
EQUANTO_EXPORT QString spacingAttributeName(int index);
// An mspace element of the record's width, height, depth and linebreak.
EQUANTO_EXPORT QString writeMspace(const MathMLAttributes &record, const LengthUnits &units);

#endif // EQATTRIBUTEVALUES_H
