#ifndef CALC_EVALUATE_H
#define CALC_EVALUATE_H

// The evaluate command as the tests of the calculation engine use it: a
// document and a formula (bodies of math elements) in, the written value or
// the messages out.

#include "QEquantoCalc.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace CalcEvaluate {

inline QString math(const QString &body)
{
    return QStringLiteral("<math>%1</math>").arg(body);
}

// The value of the formula without line breaks, or "!" and its messages
// joined by "|".
inline QString evaluate(const QString &document, const QString &formula)
{
    QEquantoCalc calc;
    const QString result = calc.evaluate(document.isEmpty() ? QString() : math(document), math(formula));
    if (!result.isEmpty())
        return QString(result).remove(QLatin1Char('\n'));
    return QLatin1Char('!') + calc.messages().join(QLatin1Char('|'));
}

// True when the evaluation failed with the message among its messages.
inline bool failedWith(const QString &out, const QString &message)
{
    return out.startsWith(QLatin1Char('!')) && out.mid(1).split(QLatin1Char('|')).contains(message);
}

} // namespace CalcEvaluate

#endif // CALC_EVALUATE_H
