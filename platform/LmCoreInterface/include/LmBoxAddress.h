#ifndef LMBOXADDRESS_H
#define LMBOXADDRESS_H

// The address of the AI camera box, as a teacher types it, checked one way by
// every field that takes one:
//   lmBoxAddressPattern()          four numbers 0-255 without leading zeros,
//                                  joined by dots, nothing before or after
//                                  and no port
//   lmIsBoxAddress(text)           the whole text is such an address
//   lmCanBecomeBoxAddress(text)    the text is one, or grows into one by
//                                  typing on (an address typed so far)
//   LmBoxAddressValidator          the fields' validator: a key the rule
//                                  refuses stays in sight, marked by the
//                                  field, instead of vanishing and letting
//                                  the digits after it join the number
//                                  before it ("127.0.0.1:8080" never turns
//                                  into "127.0.0.180")

#include <QRegularExpression>
#include <QString>
#include <QValidator>

inline QString lmBoxAddressPattern()
{
    return QStringLiteral("((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])[\\.]){3}"
                          "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])");
}

inline bool lmIsBoxAddress(const QString& text)
{
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(lmBoxAddressPattern()));
    return rule.match(text).hasMatch();
}

inline bool lmCanBecomeBoxAddress(const QString& text)
{
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(lmBoxAddressPattern()));
    const QRegularExpressionMatch m = rule.match(text, 0, QRegularExpression::PartialPreferCompleteMatch);
    return text.isEmpty() || m.hasMatch() || m.hasPartialMatch();
}

// Acceptable for a whole address, Intermediate for anything else up to
// kLongest characters: the field keeps what was typed, and its owner shows
// where lmCanBecomeBoxAddress says no. Longer text is refused.
class LmBoxAddressValidator : public QValidator
{
public:
    static constexpr int kLongest = 32;

    explicit LmBoxAddressValidator(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override
    {
        Q_UNUSED(pos)
        if (lmIsBoxAddress(input))
            return Acceptable;
        return input.size() <= kLongest ? Intermediate : Invalid;
    }
};

#endif // LMBOXADDRESS_H
