#include "LDigit.h"

#include <climits>
#include <cmath>

namespace {

int digitOf(QChar c)
{
    const int v = c.digitValue();
    return v < 0 ? 0 : v;
}

// Classes of LDigit and LSDigit: 1 digit, 2 E e, 3 ".", 4 "+", 5 "-", 6 "_".
int numberClass(QChar c)
{
    if (c.isDigit())
        return 1;
    switch (c.unicode()) {
    case 'E': case 'e': return 2;
    case '.': return 3;
    case '+': return 4;
    case '-': return 5;
    case '_': return 6;
    default: return 0;
    }
}

const int digitCells[8 * 6] = {
    2, 0, 3, 0, 0, 0, // 1 start
    2, 5, 4, 0, 0, 2, // 2 integer digits
    4, 0, 0, 0, 0, 0, // 3 "." first
    4, 5, 0, 0, 0, 4, // 4 fraction digits
    8, 0, 0, 6, 7, 0, // 5 "E"
    8, 0, 0, 0, 0, 0, // 6 exponent "+"
    8, 0, 0, 0, 0, 0, // 7 exponent "-"
    8, 0, 0, 0, 0, 8, // 8 exponent digits
};
const int digitAccepting[8] = {0, 1, 0, 2, 0, 0, 0, 3};

const int sDigitCells[9 * 6] = {
    3, 0, 4, 2, 2, 0, // 1 start
    3, 0, 4, 0, 0, 0, // 2 sign
    3, 6, 5, 0, 0, 3, // 3 integer digits
    5, 0, 0, 0, 0, 0, // 4 "." first
    5, 6, 0, 0, 0, 5, // 5 fraction digits
    9, 0, 0, 7, 8, 0, // 6 "E"
    9, 0, 0, 0, 0, 0, // 7 exponent "+"
    9, 0, 0, 0, 0, 0, // 8 exponent "-"
    9, 0, 0, 0, 0, 9, // 9 exponent digits
};
const int sDigitAccepting[9] = {0, 0, 1, 0, 2, 0, 0, 0, 3};

const int sizeCells[5 * 5] = {
    3, 4, 2, 2, 0, // 1 start
    3, 4, 0, 0, 0, // 2 sign
    3, 5, 0, 0, 3, // 3 integer digits
    5, 0, 0, 0, 0, // 4 "." first
    5, 0, 0, 0, 5, // 5 fraction digits
};
const int sizeAccepting[5] = {0, 0, 1, 0, 2};

// The shared steps; the automata differ only in their state numbers.
template <typename A>
void integerDigit(A &a)
{
    if (a.current == QLatin1Char('_'))
        return;
    a.integer = a.integer * 10u + quint32(digitOf(a.current));
    if (a.integer < a.highestInteger)
        a.overflow = 1;
    else
        a.highestInteger = a.integer;
}

template <typename A>
void fractionDigit(A &a, int integerState)
{
    if (a.previousState == integerState) {
        a.mantissa = double(a.integer);
        a.fractionExponent = 0;
        return;
    }
    if (a.current == QLatin1Char('_'))
        return;
    a.fractionDigits = quint16(a.fractionDigits + 1);
    a.mantissa = a.mantissa * 10.0 + digitOf(a.current);
    a.fractionExponent = qint16(a.fractionExponent - 1);
}

template <typename A>
void exponentDigit(A &a)
{
    if (a.current == QLatin1Char('_'))
        return;
    a.exponent = qint16(int(a.exponent) * 10 + digitOf(a.current));
}

double numberValue(int accepted, double sign, quint32 integer, double mantissa, int power)
{
    switch (accepted) {
    case 1:
        return sign * double(integer);
    case 2:
    case 3:
        return sign * (mantissa * std::pow(10.0, double(power)));
    default:
        return 0.0;
    }
}

} // namespace

// ---------------------------------------------------------------- LDigit

LDigit::LDigit()
    : mantissa(0), highestInteger(0), integer(0), fractionExponent(0), exponent(0),
      exponentSign(1), overflow(0), fractionDigits(0)
{
    setTables(8, 6, digitCells, digitAccepting);
}

int LDigit::charClass(QChar c)
{
    return numberClass(c);
}

void LDigit::step()
{
    switch (state) {
    case 1:
        integer = 0;
        highestInteger = 0;
        overflow = 0;
        fractionDigits = 0;
        break;
    case 2:
        integerDigit(*this);
        break;
    case 3:
        mantissa = double(integer);
        fractionExponent = 0;
        break;
    case 4:
        fractionDigit(*this, 2);
        break;
    case 5:
        if (previousState == 2) {
            mantissa = double(integer);
            fractionExponent = 0;
        }
        exponent = 0;
        exponentSign = 1;
        break;
    case 7:
        exponentSign = -1;
        break;
    case 8:
        exponentDigit(*this);
        break;
    default:
        break;
    }
}

double LDigit::value(int accepted) const
{
    const int power = accepted == 3 ? exponentSign * exponent + fractionExponent : fractionExponent;
    return numberValue(accepted, 1.0, integer, mantissa, power);
}

// ---------------------------------------------------------------- LSDigit

LSDigit::LSDigit()
    : mantissa(0), highestInteger(0), integer(0), fractionExponent(0), exponent(0), sign(1),
      exponentSign(1), overflow(0), fractionDigits(0)
{
    setTables(9, 6, sDigitCells, sDigitAccepting);
}

int LSDigit::charClass(QChar c)
{
    return numberClass(c);
}

void LSDigit::step()
{
    switch (state) {
    case 1:
        integer = 0;
        highestInteger = 0;
        overflow = 0;
        fractionDigits = 0;
        sign = 1;
        break;
    case 2:
        if (current == QLatin1Char('-'))
            sign = -1;
        break;
    case 3:
        integerDigit(*this);
        break;
    case 4:
        mantissa = double(integer);
        fractionExponent = 0;
        break;
    case 5:
        fractionDigit(*this, 3);
        break;
    case 6:
        if (previousState == 3) {
            mantissa = double(integer);
            fractionExponent = 0;
        }
        exponent = 0;
        exponentSign = 1;
        break;
    case 8:
        exponentSign = -1;
        break;
    case 9:
        exponentDigit(*this);
        break;
    default:
        break;
    }
}

double LSDigit::value(int accepted) const
{
    const int power = accepted == 3 ? exponentSign * exponent + fractionExponent : fractionExponent;
    return numberValue(accepted, sign, integer, mantissa, power);
}

// ---------------------------------------------------------------- LXMLSizeSDigit

LXMLSizeSDigit::LXMLSizeSDigit()
    : mantissa(0), highestInteger(0), integer(0), fractionExponent(0), sign(1), overflow(0),
      fractionDigits(0)
{
    setTables(5, 5, sizeCells, sizeAccepting);
}

int LXMLSizeSDigit::charClass(QChar c)
{
    if (c.isDigit())
        return 1;
    switch (c.unicode()) {
    case '.': return 2;
    case '+': return 3;
    case '-': return 4;
    case '_': return 5;
    default: return 0;
    }
}

void LXMLSizeSDigit::step()
{
    switch (state) {
    case 1:
        integer = 0;
        highestInteger = 0;
        overflow = 0;
        fractionDigits = 0;
        sign = 1;
        break;
    case 2:
        if (current == QLatin1Char('-'))
            sign = -1;
        break;
    case 3:
        integerDigit(*this);
        break;
    case 4:
        mantissa = double(integer);
        fractionExponent = 0;
        break;
    case 5:
        fractionDigit(*this, 3);
        break;
    default:
        break;
    }
}

double LXMLSizeSDigit::value(int accepted) const
{
    return numberValue(accepted, sign, integer, mantissa, fractionExponent);
}

// ---------------------------------------------------------------- conversions

int textToReal(const QStringRef &text, double *result)
{
    LSDigit number;
    const int accepted = number.run(text);
    if (accepted == 0)
        return -1;
    if (result)
        *result = number.value(accepted);
    return 0;
}

int textToInteger(const QStringRef &text, int *result)
{
    LSDigit number;
    const int accepted = number.run(text);
    if (accepted == 0)
        return -1;
    if (accepted == 1) {
        if (result)
            *result = int(quint32(qint32(number.sign)) * number.integer);
        return 0;
    }
    // Truncated towards zero; kept within the range of int.
    const double v = std::trunc(number.value(accepted));
    if (result) {
        if (std::isnan(v))
            *result = 0;
        else if (v >= double(INT_MAX))
            *result = INT_MAX;
        else if (v <= double(INT_MIN))
            *result = INT_MIN;
        else
            *result = int(v);
    }
    return -2;
}

qint16 charDigitValue(QChar c)
{
    if (c.isDigit())
        return qint16(c.digitValue());
    const ushort u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return qint16(u - 'a' + 'A' - 55);
    if (u >= 'A' && u <= 'Z')
        return qint16(u - 55);
    return 0;
}
