#ifndef EQUANTO_LDIGIT_H
#define EQUANTO_LDIGIT_H

#include "LAuto.h"

#include <QStringRef>

// Number automata. run() gives 1 for an integer, 2 for a number with a decimal
// point, 3 for a number with an exponent (not LXMLSizeSDigit), 0 for no number.
// "_" separates digits and adds nothing.

// Unsigned decimal numbers with an optional exponent.
class EQUANTO_EXPORT LDigit : public LAuto
{
public:
    LDigit();
    void step() override;
    int charClass(QChar c) override;
    // Value of the number read, for the acceptance value given.
    double value(int accepted) const;

    double mantissa;
    quint32 highestInteger;
    quint32 integer;
    qint16 fractionExponent;
    qint16 exponent;
    qint16 exponentSign;
    quint16 overflow;
    quint16 fractionDigits;
};

// Signed decimal numbers with an optional exponent.
class EQUANTO_EXPORT LSDigit : public LAuto
{
public:
    LSDigit();
    void step() override;
    int charClass(QChar c) override;
    double value(int accepted) const;

    double mantissa;
    quint32 highestInteger;
    quint32 integer;
    qint16 fractionExponent;
    qint16 exponent;
    qint16 sign;
    qint16 exponentSign;
    quint16 overflow;
    quint16 fractionDigits;
};

// Signed decimal numbers without exponent (the number of a length like 1.5em).
class EQUANTO_EXPORT LXMLSizeSDigit : public LAuto
{
public:
    LXMLSizeSDigit();
    void step() override;
    int charClass(QChar c) override;
    double value(int accepted) const;

    double mantissa;
    quint32 highestInteger;
    quint32 integer;
    qint16 fractionExponent;
    qint16 sign;
    quint16 overflow;
    quint16 fractionDigits;
};

// 0 with the value of the number text begins with; -1 (result unchanged) when
// it begins with no number. Text after the number is ignored.
EQUANTO_EXPORT int textToReal(const QStringRef &text, double *result);
// 0 for an integer; -2 for a number with a point or exponent (truncated
// towards zero); -1 (result unchanged) when the text begins with no number.
EQUANTO_EXPORT int textToInteger(const QStringRef &text, int *result);
// Value of c as a digit of a base up to 36 (0-9, a/A = 10 ... z/Z = 35); 0 else.
EQUANTO_EXPORT qint16 charDigitValue(QChar c);

#endif // EQUANTO_LDIGIT_H
