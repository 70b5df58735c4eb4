// UniWord in its three notations: plain linear text, the calculation
// language's text and content MathML.

#include "CalcOperations.h"
#include "MMD_Object.h"
#include "SymbolTable.h"
#include "UniWord.h"

#include <cmath>

namespace {

// Digits used when a value is written without a symbol table.
constexpr int DefaultPrecision = 3;
// Content MathML writes both parts of a complex number with this many digits, whatever precision
// the context asks for.
constexpr int ContentComplexDigits = 6;

// A part of a complex number that is noise beside the other one is 0.
double clipped(double part, double other)
{
    return calcNoiseToZero(part, other);
}

QString referenceText(const UniWord &v)
{
    // One multi-argument fill: the name may itself hold "%".
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(operationName(v.word(0)), QString::number(v.word(1)), QString::number(v.word(2)),
             QString::number(v.word(3)));
}

QString emptyObjectText(std::int32_t kind)
{
    // Reached for a reference kind whose cell holds no object. Reference kinds without a case of
    // their own read as the empty set.
    switch (kind) {
    case DT_String:
        return QStringLiteral("(empty string)");
    case DT_Polynomial:
        return QStringLiteral("(empty polynomial)");
    case DT_RationalFun:
        return QStringLiteral("(empty rational function)");
    case DT_Vector:
        return QStringLiteral("(empty vector)");
    case DT_AbstractGroup:
        return QStringLiteral("(empty group)");
    default:
        return QStringLiteral("(empty set)");
    }
}

QString unknownObjectText()
{
    return QStringLiteral("(unknown object)");
}

// Builds sign, real and imaginary text separately, so that a caller can take them through parts as
// well as the joined line. For re 0 and im -2 in plain text the real part stays empty, the sign is
// "- " and the imaginary part is "i * 2".
QString complexLayout(int precision, double re, double im, const QString &withFactor, const QString &unit,
                      ComplexTextParts *parts)
{
    ComplexTextParts p;
    // Each part is measured against the other's raw value, so clipping one cannot influence the
    // test of the other.
    const double r = clipped(re, im);
    const double i = clipped(im, re);
    p.sign = i < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
    // Without an imaginary part there is no sign either. The test further down then keeps the real
    // part, so 0 + 0i still gives "0" and not an empty text.
    if (i == 0.0) {
        p.sign.clear();
    } else if (i == 1.0 || i == -1.0) {
        p.imaginary = unit;
    } else {
        // The sign already stands in p.sign, so the factor is written as a magnitude.
        p.imaginary = withFactor.arg(formatRealText(std::fabs(i), precision));
    }
    // A vanished real part turns the joining sign into a leading one: "- " before a negative
    // imaginary part, nothing before a positive one.
    if (r == 0.0 && !p.imaginary.isEmpty())
        p.sign = i < 0 ? QStringLiteral("- ") : QString();
    else
        p.real = formatRealText(r, precision);
    if (parts)
        *parts = p;
    return p.whole();
}

QString cnElement(const QString &text)
{
    return QStringLiteral("<%1>%2</%3>").arg(QStringLiteral("cn"), text, QStringLiteral("cn"));
}

QString numberText(const UniWord &v, int precision)
{
    // Natural, integer and truth values all live in word 0, so a truth value prints as its number.
    // Kinds outside this list give a null string.
    switch (v.kind()) {
    case DT_Natural:
    case DT_Integer:
    case DT_Bool:
        return QStringLiteral("%1").arg(v.word(0));
    case DT_Real:
        return formatRealText(v.realValue(), precision);
    default:
        return QString();
    }
}

} // namespace

int outputPrecisionOf(const SymbolTable *context)
{
    // A missing context is allowed and falls back to the default.
    return context ? context->outputPrecision : DefaultPrecision;
}

QString formatRealText(double x, int precision)
{
    // Up to 2^53 every whole number is held exactly and written in full
    // (2^10 is 1024, not 1.02e+03).
    constexpr double ExactWholeLimit = 9007199254740992.0;
    // Negative zero compares equal as well, so it prints without a sign.
    if (x == 0.0)
        return QStringLiteral("0");
    // NaN and the infinities fail this test and go on to the general format.
    if (std::fabs(x) <= ExactWholeLimit && x == std::trunc(x))
        return QString::number(x, 'f', 0);
    // The precision counts significant digits here: 1234.5 with 3 becomes "1.23e+03". A negative
    // precision is raised to 0 before the call.
    return QString::number(x, 'g', precision < 0 ? 0 : precision);
}

QString formatComplexText(int precision, double re, double im, ComplexTextParts *parts)
{
    return complexLayout(precision, re, im, QStringLiteral("i * %1"), QStringLiteral("i"), parts);
}

QString formatComplexLanguage(int precision, double re, double im, ComplexTextParts *parts)
{
    return complexLayout(precision, re, im, QStringLiteral("@imaginaryi @times %1"), QStringLiteral("@imaginaryi"),
                         parts);
}

// The two linear notations differ only in rationals, complex numbers and the
// objects' own forms.
static QString linearText(const UniWord &v, const SymbolTable *context, bool language)
{
    const int p = outputPrecisionOf(context);
    switch (v.kind()) {
    case DT_None:
        return referenceText(v);
    case DT_Natural:
    case DT_Integer:
    case DT_Bool:
    case DT_Real:
        return numberText(v, p);
    case DT_Rational:
        return (language ? QStringLiteral("@fraction(%1, %2)") : QStringLiteral("%1/%2"))
            .arg(v.numerator())
            .arg(v.denominator());
    case DT_Complex:
        return language ? formatComplexLanguage(p, v.re(), v.im()) : formatComplexText(p, v.re(), v.im());
    default:
        // The kind is checked before the object is asked for: a kind that is neither a number nor
        // a reference is unknown, while a reference without an object gets its empty text.
        if (!UniWord::isReferenceKind(v.kind()))
            return unknownObjectText();
        if (const MMD_Object *o = v.object())
            return language ? o->toLanguageText() : o->toText();
        return emptyObjectText(v.kind());
    }
}

QString UniWord::toText(const SymbolTable *context) const
{
    return linearText(*this, context, false);
}

QString UniWord::toLanguageText(const SymbolTable *context) const
{
    return linearText(*this, context, true);
}

QString UniWord::toContentMathML(const SymbolTable *context) const
{
    const int p = outputPrecisionOf(context);
    switch (m_kind) {
    case DT_None:
        // Operation names hold "<" and "&"; the record stays well-formed.
        return QStringLiteral("<%1>%2</%3>")
            .arg(QStringLiteral("ci"), referenceText(*this).toHtmlEscaped(), QStringLiteral("ci"));
    case DT_Natural:
    case DT_Integer:
    case DT_Bool:
    case DT_Real:
        // Same number text as the linear notations, so the context's precision applies here too.
        return cnElement(numberText(*this, p));
    case DT_Rational:
        return QStringLiteral("<%1 type='rational'>%2<%3/>%4</%5>")
            .arg(QStringLiteral("cn"), QString::number(w[0]), QStringLiteral("sep"), QString::number(w[1]),
                 QStringLiteral("cn"));
    // Both parts are written even when one is 0, unlike in the linear notations, because the
    // separator needs a value on each side.
    case DT_Complex:
        return QStringLiteral("<%1 type='complex-cartesian'>%2<%3/>%4</%5>")
            .arg(QStringLiteral("cn"), formatRealText(clipped(m_re, m_im), ContentComplexDigits),
                 QStringLiteral("sep"), formatRealText(clipped(m_im, m_re), ContentComplexDigits),
                 QStringLiteral("cn"));
    default:
        // An object writes its own markup. Without one the result is a null string, not the
        // "empty" wording of the linear forms.
        if (const MMD_Object *o = object())
            return o->toContentMathML();
        return QString();
    }
}
