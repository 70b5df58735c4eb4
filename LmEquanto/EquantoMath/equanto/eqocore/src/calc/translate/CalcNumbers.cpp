/*
 * Reads number texts in bases 2 to 36 as doubles or 32-bit integers, and supplies a name automaton
 * and random names. cnToReal and cnToInteger follow one path: parse the base text, refuse
 * characters left after the number, run LSDigit for decimal or the table-driven LSDigitBase
 * otherwise, then combine the automaton's fields by the accepted form (0 none, 1 integer, 2
 * fraction, 3 exponent). An automaton is restarted before it runs, and its fields hold the result
 * afterwards. cnNumberText is a separate step that normalises minus and degree signs beforehand.
 */
#include "CalcNumbers.h"

#include "AST_TXML.h"
#include "CalcCatalogue.h"
#include "EqEntityQueries.h"
#include "LDigit.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Rows are the states 1 to 9, columns the classes 1 to 6 from charClass, and 0 means no move. In
// base 16 "A.8" passes through the states 1, 3, 5, 5.
const int digitBaseCells[9 * 6] = {
    3, 0, 4, 2, 2, 0, // 1 start
    3, 0, 4, 0, 0, 0, // 2 sign
    3, 6, 5, 0, 0, 3, // 3 integer digits
    5, 0, 0, 0, 0, 0, // 4 leading point
    5, 6, 0, 0, 0, 5, // 5 fraction digits
    9, 0, 0, 7, 8, 0, // 6 exponent mark
    9, 0, 0, 0, 0, 0, // 7 exponent plus
    9, 0, 0, 0, 0, 0, // 8 exponent minus
    9, 0, 0, 0, 0, 9, // 9 exponent digits
};
const int digitBaseAccepting[9] = {0, 0, 1, 0, 2, 0, 0, 0, 3};

// Same layout for names: "a$b" passes through 1, 2, 3, 4. State 3, reached just after "$", accepts
// nothing, so a qualifier needs at least one character.
const int varCells[4 * 3] = {
    2, 0, 0, //
    2, 2, 3, //
    4, 0, 0, //
    4, 4, 0, //
};
const int varAccepting[4] = {0, 1, 0, 1};

// Only text that is no integer falls back to 10 here; an integer outside 2..36 is passed on and
// decimalBase sorts it out.
int baseOf(const QString &text)
{
    bool ok = false;
    const int b = text.toInt(&ok, 10);
    return ok ? b : 10;
}

bool decimalBase(int base)
{
    return base < 2 || base > 36 || base == 10;
}

// How many characters of text the base's automaton reads as a number (0 when
// none starts it).
int numberLength(const QString &text, int base)
{
    if (decimalBase(base)) {
        LSDigit d;
        d.restart();
        return d.run(text) == 0 ? 0 : d.consumed;
    }
    LSDigitBase d(base);
    d.restart();
    return d.run(text) == 0 ? 0 : d.consumed;
}

// True when something other than blanks follows the number.
bool hasTrailingText(const QString &text, int base)
{
    // With no number at the start n is 0 and the loop is skipped, so callers go on to answer
    // CnNotANumber instead of CnTrailingText.
    const int n = numberLength(text, base);
    for (int i = n; n > 0 && i < text.size(); ++i) {
        if (!text.at(i).isSpace())
            return true;
    }
    return false;
}

} // namespace

CnAttributes cnAttributes(AST_TXML_Tag *cn)
{
    CnAttributes a;
    if (!cn)
        return a;
    if (AST_TXML_Attribute *base = cn->getAttribute(QStringLiteral("base"))) {
        const QString text = base->getStringValue();
        bool ok = false;
        const int b = text.trimmed().toInt(&ok, 10);
        if (ok && b >= 2 && b <= 36)
            a.base = text.trimmed();
    }
    if (AST_TXML_Attribute *type = cn->getAttribute(QStringLiteral("type"))) {
        static const char *const names[] = {"real", "integer", "rational", "complex-cartesian", "complex-polar",
                                            "constant"};
        const QString text = type->getStringValue();
        // The position in names is the CnType value, so both must keep the same order. The
        // comparison is exact: a type with blanks around it stays CnReal.
        for (int i = 0; i < 6; ++i) {
            if (text == QLatin1String(names[i]))
                a.type = i;
        }
    }
    return a;
}

LSDigitBase::LSDigitBase(int b)
    : base(b >= 2 && b <= 36 ? b : 10)
{
    setTables(9, 6, digitBaseCells, digitBaseAccepting);
}

// Other characters give 0, the same as the digit "0", so charClass has to tell digits apart before
// this value means anything.
int LSDigitBase::digitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    return 0;
}

int LSDigitBase::charClass(QChar c)
{
    const ushort u = c.unicode();
    const bool digitOrLetter = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    // A letter at or above the base, E included, stops the reading.
    if (digitOrLetter)
        return digitValue(c) < base ? 1 : 0;
    switch (u) {
    case '.':
        return 3;
    case '+':
        return 4;
    case '-':
        return 5;
    case '_':
        return 6;
    default:
        return 0;
    }
}

void LSDigitBase::step()
{
    const bool separator = current == QLatin1Char('_');
    switch (state) {
    case 1:
        value = 0;
        sign = 1;
        mantissa = 0.0;
        scale = 0;
        fractionDigits = 0;
        exponent = 0;
        exponentSign = 1;
        overflow = false;
        break;
    case 2:
        if (current == QLatin1Char('-'))
            sign = -1;
        break;
    case 3:
        if (!separator) {
            // Checked in 64 bits: past 32 bits the value is out of range.
            const quint64 next = quint64(base) * value + quint64(digitValue(current));
            // In base 16 the ninth digit of "100000000" makes next 4294967296, one past the limit.
            // The flag stays set for the rest of the number while value keeps only the low 32
            // bits.
            if (next > std::numeric_limits<quint32>::max())
                overflow = true;
            value = quint32(next);
        }
        break;
    case 4:
        mantissa = value;
        scale = 0;
        break;
    case 5:
        if (previousState == 3) {
            mantissa = value;
            scale = 0;
        } else if (!separator) {
            // In base 16 "A.8" enters with mantissa 10; the 8 makes it 16 * 10 + 8 = 168 with
            // scale -1, and cnToReal returns 168 / 16 = 10.5.
            ++fractionDigits;
            --scale;
            mantissa = base * mantissa + digitValue(current);
        }
        break;
    case 6:
        if (previousState == 3) {
            mantissa = value;
            scale = 0;
        }
        exponent = 0;
        exponentSign = 1;
        break;
    case 8:
        exponentSign = -1;
        break;
    case 9:
        if (!separator && exponent < 100000)
            exponent = base * exponent + digitValue(current);
        break;
    default:
        break;
    }
}

int cnToReal(const QString &text, const QString &baseText, double *out)
{
    const int base = baseOf(baseText);
    if (hasTrailingText(text, base))
        return CnTrailingText;
    if (decimalBase(base)) {
        LSDigit d;
        d.restart();
        const int accepted = d.run(text);
        if (accepted == 0)
            return CnNotANumber;
        // A decimal fraction or exponent form is taken from d.value even when its integer digits
        // overflowed; only the plain integer form is refused.
        if (d.overflow && accepted == 1)
            return CnOutOfRange;
        if (out)
            *out = d.value(accepted);
        return CnNumberOk;
    }
    LSDigitBase d(base);
    d.restart();
    const int accepted = d.run(text);
    if (accepted == 0)
        return CnNotANumber;
    // Here the mantissa starts from the 32-bit value, so an overflow spoils the fraction form as
    // well and every accepted form is refused.
    if (d.overflow)
        return CnOutOfRange;
    double v = 0.0;
    if (accepted == 1)
        v = double(d.value) * d.sign;
    else if (accepted == 2)
        v = d.mantissa * std::pow(double(base), double(d.scale)) * d.sign;
    else
        v = d.mantissa * std::pow(double(base), double(d.exponentSign * d.exponent + d.scale)) * d.sign;
    if (out)
        *out = v;
    return CnNumberOk;
}

int cnToInteger(const QString &text, const QString &baseText, std::int32_t *out)
{
    const int base = baseOf(baseText);
    quint32 magnitude = 0;
    int sign = 1;
    int accepted = 0;
    bool overflow = false;
    double real = 0.0;
    if (hasTrailingText(text, base))
        return CnTrailingText;
    if (decimalBase(base)) {
        LSDigit d;
        d.restart();
        accepted = d.run(text);
        magnitude = d.integer;
        sign = d.sign;
        overflow = d.overflow != 0;
        if (accepted > 1)
            real = d.value(accepted);
    } else {
        LSDigitBase d(base);
        d.restart();
        accepted = d.run(text);
        magnitude = d.value;
        sign = d.sign;
        overflow = d.overflow;
        // LSDigitBase keeps only the pieces of a real, so the text is read again by cnToReal to
        // combine them.
        if (accepted > 1 && cnToReal(text, baseText, &real) != CnNumberOk)
            return CnOutOfRange;
    }
    if (accepted == 0)
        return CnNotANumber;
    if (accepted > 1) {
        // The range is tested before the cast, because converting a double that does not fit into
        // an int32 is undefined.
        if (!std::isfinite(real) || std::fabs(real) >= 2147483648.0)
            return CnOutOfRange;
        // The truncated value is stored although the result is not CnNumberOk: "2.9" gives 2
        // together with CnRealNumber.
        if (out)
            *out = static_cast<std::int32_t>(real);
        return CnRealNumber;
    }
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
    const quint64 limit = sign < 0 ? 2147483648ull : 2147483647ull;
    if (overflow || magnitude > limit)
        return CnOutOfRange;
    // The sign is applied in 64 bits, since 2147483648 has no positive int32 form to negate.
    if (out)
        *out = static_cast<std::int32_t>(sign < 0 ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude));
    return CnNumberOk;
}

QString cnTrailingText(const QString &text, const QString &baseText)
{
    const int n = numberLength(text, baseOf(baseText));
    return n > 0 ? text.mid(n).trimmed() : QString();
}

QString cnNumberText(const QString &text, bool *degrees)
{
    // References are decoded first, so that a minus or degree sign written as one is seen below.
    // "−30 °" ends as "-30" with degrees true; the second trim removes the blank before the sign.
    QString number = entityReferencesDecoded(text).trimmed();
    number.replace(QChar(0x2212), QLatin1Char('-'));
    const bool degreeSign = number.endsWith(QChar(0x00B0));
    if (degreeSign)
        number = number.left(number.size() - 1).trimmed();
    if (degrees)
        *degrees = degreeSign;
    return number;
}

LDsr2Var::LDsr2Var()
{
    setTables(4, 3, varCells, varAccepting);
}

const QVector<QString> &LDsr2Var::keywords()
{
    return calcLanguageKeywords();
}

int LDsr2Var::charClass(QChar c)
{
    if (c.isLetter() || c == QLatin1Char('_'))
        return 1;
    if (c.isDigit())
        return 2;
    if (c == QLatin1Char('$'))
        return 3;
    return 0;
}

void LDsr2Var::step()
{
    switch (state) {
    case 1:
        name.clear();
        break;
    case 2:
        name += current;
        break;
    case 3:
        qualifier.clear();
        break;
    case 4:
        qualifier += current;
        break;
    default:
        break;
    }
}

QString randomIdentifier(int n)
{
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString out;
    for (int i = 0; i < n; ++i) {
        // rand() may reach RAND_MAX above 32767: the draw is folded into
        // 0..32767 so the index never leaves the alphabet.
        const int r = std::rand() % 32768;
        // A draw of 16384 gives 61 * 0.50002 = 30.5, cut to index 30, the letter "U". Nothing here
        // checks that a name is new.
        int index = static_cast<int>((62 - 1) * (r / 32767.0));
        if (index < 0)
            index = 0;
        if (index > 61)
            index = 61;
        out += QLatin1Char(alphabet[index]);
    }
    return out;
}
