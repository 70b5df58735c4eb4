#ifndef CALCNUMBERS_H
#define CALCNUMBERS_H

// The number reader of the content translator: the cn attributes, the base-n
// number automaton and the two conversions behind it; the name automaton of
// the calculation language and the generator of fresh names.

#include "EquantoGlobal.h"
#include "LAuto.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <cstdint>

class AST_TXML_Tag;

// The cn type codes.
enum CnType { CnReal = 0, CnInteger = 1, CnRational = 2, CnComplexCartesian = 3, CnComplexPolar = 4, CnConstant = 5 };

struct EQUANTO_EXPORT CnAttributes
{
    QString base = QStringLiteral("10");
    int type = CnReal;
};
// The base ("10" unless a "base" attribute reads as 2..36) and the type code
// ("type" looked up exactly; 0 for none or an unknown name).
EQUANTO_EXPORT CnAttributes cnAttributes(AST_TXML_Tag *cn);

// Signed numbers in a base 2..36: digits and letters below the base, "." and
// an exponent after "E" (only where E is no digit), "_" between digits.
class EQUANTO_EXPORT LSDigitBase : public LAuto
{
public:
    explicit LSDigitBase(int base);
    void step() override;
    int charClass(QChar c) override;
    // 0-9 for the digits, 10-35 for the Latin letters (either case), else 0.
    static int digitValue(QChar c);

    int base;
    quint32 value = 0;
    int sign = 1;
    double mantissa = 0.0;
    int scale = 0;
    int fractionDigits = 0;
    int exponent = 0;
    int exponentSign = 1;
    // Set once the integer digits passed 32 bits (value is then meaningless).
    bool overflow = false;
};

// Conversion results.
enum { CnNumberOk = 0, CnNotANumber = -1, CnRealNumber = -2, CnOutOfRange = -3, CnTrailingText = -4 };

// The text as a real in the base: 0, -1 for no number, -3 when integer digits
// pass 32 bits, -4 when characters are left after the number (cnTrailingText
// names them).
EQUANTO_EXPORT int cnToReal(const QString &text, const QString &base, double *out);
// The text as a 32-bit integer: 0; -2 for a real (out = the real truncated);
// -1 for no number; -3 for a value outside 32 bits; -4 when characters are
// left after the number.
EQUANTO_EXPORT int cnToInteger(const QString &text, const QString &base, std::int32_t *out);
// What is left of the text after the number the base's automaton reads from
// its start, blanks around it dropped; empty when the whole text is the
// number (or no number starts it).
EQUANTO_EXPORT QString cnTrailingText(const QString &text, const QString &base);

// A number text as the engine reads it: character references decoded, the
// minus sign as "-", and a trailing degree sign (°) taken off; degrees tells
// whether there was one.
EQUANTO_EXPORT QString cnNumberText(const QString &text, bool *degrees);

// Names of the calculation language: an identifier, optionally "$" and a
// second identifier.
class EQUANTO_EXPORT LDsr2Var : public LAuto
{
public:
    LDsr2Var();
    void step() override;
    int charClass(QChar c) override;
    // The keyword list ("", "", "begin", ... "rational").
    static const QVector<QString> &keywords();

    QString name;
    QString qualifier;
};

// n characters drawn with rand() from the digits, the upper-case and the
// lower-case Latin letters.
EQUANTO_EXPORT QString randomIdentifier(int n);

#endif // CALCNUMBERS_H
