#ifndef EQUANTO_LENTITY_H
#define EQUANTO_LENTITY_H

#include "LAuto.h"

// One character entity reference: 1 for a named one ("&name;"), 2 for a
// numeric one ("&#123;", "&#x7B;"), 0 otherwise. text holds the reference read,
// code the value of a numeric one (16 bits; overflow set when it wrapped).
class EQUANTO_EXPORT LCEntity : public LAuto
{
public:
    LCEntity();
    void step() override;
    int charClass(QChar c) override;

    QString text;
    quint16 highestCode;
    quint16 code;
    quint16 overflow;
};

// A quoted XML attribute value, starting at its opening quote. Decodes the
// five predefined references and numeric references; keeps every other
// reference as written. Accepts (1) only with the closing quote.
class EQUANTO_EXPORT LXMLString : public LAuto
{
public:
    explicit LXMLString(QChar quoteChar = QChar('"'));
    void step() override;
    int charClass(QChar c) override;

    QString value;
    QString pending;
    int highestCode;
    int code;
    quint16 overflow;
    quint16 wideCharacter;
    QChar quote;
};

#endif // EQUANTO_LENTITY_H
