// Polynomials in linear text, calculation-language text and content MathML.

#include "MMD_Polynomial.h"

#include "SymbolTable.h"

#include <climits>
#include <cmath>

namespace {

// All strings go in through a single arg() call, so a percent sign followed by a digit inside an
// operand is not mistaken for a place marker. Without b the element has one operand, as for a
// leading minus.
QString applyElement(const QString &op, const QString &a, const QString &b = QString())
{
    return QStringLiteral("<%1><%2/>%3%4</%5>").arg(QStringLiteral("apply"), op, a, b, QStringLiteral("apply"));
}

QString typeAttribute(std::int32_t kind)
{
    switch (kind) {
    case DT_Integer:
        return QStringLiteral("type = 'integer'");
    case DT_Real:
        return QStringLiteral("type = 'real'");
    case DT_Complex:
        return QStringLiteral("type = 'complex'");
    default:
        return QString();
    }
}

// One term and how it joins the sum: op is "plus", "minus" or empty when nothing precedes it.
// Empty content means that the term is not written.
struct TermContent
{
    QString content;
    QString op;
};

double magnitude(const UniWord &c)
{
    return c.kind() == DT_Complex ? std::hypot(c.re(), c.im()) : std::fabs(c.toDouble());
}

// A term whose coefficient is rounding noise beside the polynomial's largest
// one is not written.
bool negligible(const UniWord &c, double largest)
{
    // A complex coefficient is left out only if both parts are noise; an integer has no rounding
    // noise and must be zero.
    switch (c.kind()) {
    case DT_Real:
        return calcNoiseToZero(c.realValue(), largest) == 0.0;
    case DT_Complex:
        return calcNoiseToZero(c.re(), largest) == 0.0 && calcNoiseToZero(c.im(), largest) == 0.0;
    default:
        return c.isZero();
    }
}

double largestCoefficient(MMD_Polynomial &p)
{
    double largest = 0.0;
    for (int i = 0; i < p.termCount(); ++i)
        largest = std::fmax(largest, magnitude(p.coefficientAt(i)));
    return largest;
}

} // namespace

// The const_cast is there because linearText() normalises in place: the stored terms may change,
// the value does not.
QString MMD_Polynomial::toText() const
{
    return const_cast<MMD_Polynomial *>(this)->linearText(false);
}

QString MMD_Polynomial::toLanguageText() const
{
    return const_cast<MMD_Polynomial *>(this)->linearText(true);
}

// Writes from the highest power down. Integer coefficients 5, -1, 2 give 2*x^2, then -x with the
// unit left out, then +5, so 2*x^2-x+5. The zero polynomial gives an empty string.
QString MMD_Polynomial::linearText(bool language)
{
    normalize();
    const int n = termCount();
    if (n == 0)
        return QString();
    const SymbolTable *ctx = context();
    const int precision = outputPrecisionOf(ctx);
    const double largest = largestCoefficient(*this);
    auto number = [&](const UniWord &v) { return language ? v.toLanguageText(ctx) : v.toText(ctx); };
    auto variablePart = [&](const UniWord &e, bool coefficientWritten) {
        if (e.word(0) == 0)
            return QString();
        QString s = (coefficientWritten ? QStringLiteral("*") : QString()) + variableName();
        if (e.word(0) != 1)
            s += QLatin1Char('^') + number(e);
        return s;
    };
    QString out;
    for (int i = n - 1; i >= 0; --i) {
        const bool first = i == n - 1;
        UniWord c = coefficientAt(i);
        const UniWord e = exponentAt(i);
        if (c.kind() == DT_Complex) {
            // A coefficient with an imaginary part has no single sign, so it goes in brackets and
            // joins by plus, with its signs inside.
            if (c.im() != 0.0) {
                const QString complexText = language ? formatComplexLanguage(precision, c.re(), c.im())
                                                     : formatComplexText(precision, c.re(), c.im());
                out += (first ? QString() : QStringLiteral("+")) + QLatin1Char('(') + complexText
                       + QLatin1Char(')') + variablePart(e, true);
                continue;
            }
            // From here on it follows the sign and unit rules of a real number.
            c = UniWord::real(c.re());
        }
        if (negligible(c, largest)) {
            if (n == 1)
                out += number(c);
            continue;
        }
        // A negative number brings its own minus in its text, so only the plus has to be added.
        QString sign = !c.isNegative() && !first ? QStringLiteral("+") : QString();
        QString coefficient;
        // A factor of 1 or -1 is left out beside a variable, but a constant term has to show it,
        // hence the test on the exponent.
        if (c.isUnit() && e.word(0) != 0) {
            if (c.isNegative())
                sign = QStringLiteral("-");
        } else {
            coefficient = number(c);
        }
        out += sign + coefficient + variablePart(e, !coefficient.isEmpty());
    }
    return out;
}

QString MMD_Polynomial::toContentMathML() const
{
    auto *self = const_cast<MMD_Polynomial *>(this);
    self->normalize();
    const int n = termCount();
    // The zero polynomial is still a value: its constant 0.
    if (n == 0)
        return coefficientOfKind(coefficientKind(), 0.0).toContentMathML(context());
    const SymbolTable *ctx = context();
    const double largest = largestCoefficient(*self);
    // The name is escaped because a character such as < in it would break the markup.
    const QString variableElement = QStringLiteral("<%1 %2>%3</%4>")
                                        .arg(QStringLiteral("ci"), typeAttribute(coefficientKind()),
                                             variableName().toHtmlEscaped(), QStringLiteral("ci"));
    auto term = [&](int i, bool first) {
        TermContent t;
        const UniWord c = self->coefficientAt(i);
        const UniWord e = self->exponentAt(i);
        if (negligible(c, largest)) {
            if (n == 1)
                t.content = c.toContentMathML(ctx);
            return t;
        }
        const bool negative = c.isNegative();
        if (!negative && !first)
            t.op = QStringLiteral("plus");
        QString coefficient;
        if (c.isUnit() && e.word(0) != 0) {
            if (negative)
                t.op = QStringLiteral("minus");
        } else if (negative && !first && !(c.kind() == DT_Integer && c.word(0) == INT_MIN)) {
            // A negative term joins the sum by minus with its magnitude, so the
            // whole stays one apply element.
            UniWord magnitude;
            if (c.kind() == DT_Integer)
                UniWord::intNeg(magnitude, c);
            else
                UniWord::realNeg(magnitude, c);
            t.op = QStringLiteral("minus");
            coefficient = magnitude.toContentMathML(ctx);
        } else {
            // Among later terms only the smallest 32-bit integer gets here while negative: it has
            // no positive counterpart, so it is added with its own sign.
            if (negative && !first)
                t.op = QStringLiteral("plus");
            coefficient = c.toContentMathML(ctx);
        }
        QString variablePart;
        if (e.word(0) == 1)
            variablePart = variableElement;
        else if (e.word(0) != 0)
            variablePart = applyElement(QStringLiteral("power"), variableElement, e.toContentMathML(ctx));
        // A constant term has no variable part and a unit coefficient is left empty, so the
        // product is written only when both are there.
        if (!coefficient.isEmpty() && !variablePart.isEmpty())
            t.content = applyElement(QStringLiteral("times"), coefficient, variablePart);
        else
            t.content = coefficient.isEmpty() ? variablePart : coefficient;
        return t;
    };
    // The top term has an operator only for a coefficient of -1, which becomes a minus with one
    // operand.
    const TermContent top = term(n - 1, true);
    QString s = top.op.isEmpty() ? top.content : applyElement(top.op, top.content);
    // Each further term wraps the sum so far as the first operand, so 2x^2 - x + 5 becomes
    // plus(minus(2x^2, x), 5).
    for (int i = n - 2; i >= 0; --i) {
        const TermContent t = term(i, false);
        if (t.content.isEmpty())
            continue;
        // Nothing has been written yet if the terms above were negligible, so a plus is dropped
        // and a minus takes one operand.
        if (s.isEmpty())
            s = t.op == QLatin1String("minus") ? applyElement(t.op, t.content) : t.content;
        else
            s = applyElement(t.op, s, t.content);
    }
    return s;
}
