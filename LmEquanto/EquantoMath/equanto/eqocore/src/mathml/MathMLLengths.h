#ifndef MATHMLLENGTHS_H
#define MATHMLLENGTHS_H

#include "EquantoGlobal.h"

#include <QString>
#include <QVector>

class AST_TXML_Tag;
struct LengthUnits;

// MathML lengths and attribute values. Lengths are in pixels; units holds
// the em and ex sizes and the pixel factors of the absolute units (see
// LengthUnits); vertical chooses the vertical factors of in, cm, mm, pt, pc.
// A reader that fails leaves its output as it was.

// Named spaces, "veryverythinmathspace" (1/18 em) to "veryverythickmathspace"
// (7/18 em).
enum { NAMED_SPACE_COUNT = 7 };
EQUANTO_EXPORT QString namedSpaceName(int index);
EQUANTO_EXPORT double namedSpaceFactor(int index);

// A number with an optional unit: a bare number or a percentage scales the
// value passed in; em, ex, px, in, cm, mm, pt, pc give a length; another
// word keeps the value. 0 when the whole text was read, -1 otherwise.
EQUANTO_EXPORT int parseMathMLLength(bool vertical, double &value, const QString &text,
                                     const LengthUnits &units);
// A named space (exact name), else parseMathMLLength starting from value.
EQUANTO_EXPORT int parseNamedSpace(bool vertical, const QString &text, double &value, const LengthUnits &units);
// The named space whose length lies within 0.001 of value (0); otherwise the
// value in pixels with as many digits as it needs, "12.5px" (-1).
EQUANTO_EXPORT int formatNamedSpace(QString &text, double value, const LengthUnits &units);
// An mpadded dimension (0 width, 1 lspace, 2 height, 3 depth): an optional
// sign (which changes the current value), a number, an optional "%", then a
// unit, a named space or one of the pseudo-units width, lspace, height, depth
// (a multiple of that current value). The result, at least 0, goes to
// values[dimension] only when the whole text was read (0); -1 otherwise.
EQUANTO_EXPORT int parsePaddedLength(int dimension, const QString &text, double values[4],
                                     const double current[4], const LengthUnits &units);
// The unit of a length: a number followed by em, ex, px, in, cm, mm, pt or pc
// gives 0 with the unit's name and factor; absolute is 1 for px, pt and pc.
// -1 otherwise (with "px", 1.0 and 0).
EQUANTO_EXPORT int parseLengthUnit(QString &unit, double &factor, int &absolute, const QString &text,
                                   bool vertical, const LengthUnits &units);

// Alignment codes: horizontal left 1, right 2, center 3; vertical top 4,
// bottom 8, center 12, baseline 0. Line styles: solid 1, dashed 2, other -1.
enum { ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTER = 3, ALIGN_TOP = 4, ALIGN_BOTTOM = 8,
       ALIGN_VCENTER = 12, ALIGN_BASELINE = 0 };

// Attribute-value readers: an attribute is read only when the element has it
// with a text value; words compare ignoring case. All return 0.
EQUANTO_EXPORT int parseHorizontalAlign(const AST_TXML_Tag *tag, const QString &name, int &code);
EQUANTO_EXPORT int parseVerticalAlign(const AST_TXML_Tag *tag, const QString &name, int &code);
EQUANTO_EXPORT int parseColumnAlignList(const AST_TXML_Tag *tag, const QString &name, QVector<int> &codes,
                                        int defaultCode);
EQUANTO_EXPORT int parseRowAlignList(const AST_TXML_Tag *tag, const QString &name, QVector<int> &codes,
                                     int defaultCode);
EQUANTO_EXPORT int parseLineStyleList(const AST_TXML_Tag *tag, const QString &name, QVector<int> &codes);
// "thin" and "medium" 1.0, "thick" 2.0, else a length (with the library's
// current length units) starting from the current thickness.
EQUANTO_EXPORT int parseLineThickness(const AST_TXML_Tag *tag, const QString &name, double &thickness);

#endif // MATHMLLENGTHS_H
