#ifndef EQSTRINGCONSTANTS_H
#define EQSTRINGCONSTANTS_H

#include "EquantoGlobal.h"

#include <QString>

// Texts shared by the library's MathML conversion and reading code, so that
// each is written once. Each equals the literal of the same text.
extern EQUANTO_EXPORT const QString FONT_WEIGHT_NORMAL;
extern EQUANTO_EXPORT const QString MML_APPLY;
extern EQUANTO_EXPORT const QString MML_BOLD;
extern EQUANTO_EXPORT const QString MML_BVAR;
extern EQUANTO_EXPORT const QString MML_CLOSE;
extern EQUANTO_EXPORT const QString MML_CN;
extern EQUANTO_EXPORT const QString MML_EMPTY;
extern EQUANTO_EXPORT const QString MML_EQ;
extern EQUANTO_EXPORT const QString MML_EXPONENTIAL_E;
extern EQUANTO_EXPORT const QString MML_FENCE;
extern EQUANTO_EXPORT const QString MML_IMAGINARY_I;
extern EQUANTO_EXPORT const QString MML_INTEGER;
extern EQUANTO_EXPORT const QString MML_INVISIBLE_TIMES;
extern EQUANTO_EXPORT const QString MML_LANGLE;
extern EQUANTO_EXPORT const QString MML_LARGEOP;
extern EQUANTO_EXPORT const QString MML_LCEIL;
extern EQUANTO_EXPORT const QString MML_LFLOOR;
extern EQUANTO_EXPORT const QString MML_LOG;
extern EQUANTO_EXPORT const QString MML_LOGBASE;
extern EQUANTO_EXPORT const QString MML_MACR;
extern EQUANTO_EXPORT const QString MML_MATH;
extern EQUANTO_EXPORT const QString MML_MATHVARIANT;
extern EQUANTO_EXPORT const QString MML_MERROR;
extern EQUANTO_EXPORT const QString MML_MFENCED;
extern EQUANTO_EXPORT const QString MML_MFRAC;
extern EQUANTO_EXPORT const QString MML_MI;
extern EQUANTO_EXPORT const QString MML_MINUS_ONE;
extern EQUANTO_EXPORT const QString MML_MN;
extern EQUANTO_EXPORT const QString MML_MO;
extern EQUANTO_EXPORT const QString MML_MOVER;
extern EQUANTO_EXPORT const QString MML_MROOT;
extern EQUANTO_EXPORT const QString MML_MROW;
extern EQUANTO_EXPORT const QString MML_MSPACE;
extern EQUANTO_EXPORT const QString MML_MSQRT;
extern EQUANTO_EXPORT const QString MML_MSUB;
extern EQUANTO_EXPORT const QString MML_MSUP;
extern EQUANTO_EXPORT const QString MML_MTABLE;
extern EQUANTO_EXPORT const QString MML_MTD;
extern EQUANTO_EXPORT const QString MML_MTEXT;
extern EQUANTO_EXPORT const QString MML_MTR;
extern EQUANTO_EXPORT const QString MML_NORMAL;
extern EQUANTO_EXPORT const QString MML_OPEN;
extern EQUANTO_EXPORT const QString MML_PLUS;
extern EQUANTO_EXPORT const QString MML_PLUS_SIGN;
extern EQUANTO_EXPORT const QString MML_RANGLE;
extern EQUANTO_EXPORT const QString MML_RCEIL;
extern EQUANTO_EXPORT const QString MML_RFLOOR;
extern EQUANTO_EXPORT const QString MML_SEPARATOR;
extern EQUANTO_EXPORT const QString MML_SET;
extern EQUANTO_EXPORT const QString MML_SPACE_TEXT;
extern EQUANTO_EXPORT const QString MML_T;
extern EQUANTO_EXPORT const QString MML_TEN;
extern EQUANTO_EXPORT const QString MML_TENDSTO;
extern EQUANTO_EXPORT const QString MML_TRUE;
extern EQUANTO_EXPORT const QString MML_TYPE;
extern EQUANTO_EXPORT const QString MML_VERBAR;

// The number of constants above (55 MathML texts and one font-weight word).
enum { STRING_CONSTANT_COUNT = 56, STYLE_NAME_COUNT = 13 };

// Names of the text styles offered by the style-definition dialog and the
// style selector, and the text-style index (FS_TextStyles numbering) that
// each stands for: -1 automatic, 13 one past the last style (a free style).
extern EQUANTO_EXPORT const QString styleNames[STYLE_NAME_COUNT];
extern EQUANTO_EXPORT const qint32 styleNameStyles[STYLE_NAME_COUNT];

// The settings store of the library: INI format, user scope, under this
// organisation name and the application's name. The name is read when first
// asked for once the application object exists, and kept from then on (the
// settings store keeps one name); asked for earlier, it gives the name of the
// moment without keeping it.
extern EQUANTO_EXPORT const QString equantoOrganizationName;
EQUANTO_EXPORT QString equantoApplicationName();

// Name and text of every constant above, for checks and diagnostics.
struct StringConstantEntry { const char *name; const QString *value; };
extern EQUANTO_EXPORT const StringConstantEntry stringConstantTable[STRING_CONSTANT_COUNT];

#endif // EQSTRINGCONSTANTS_H
