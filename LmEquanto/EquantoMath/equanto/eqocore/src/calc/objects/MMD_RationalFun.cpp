/*
 * Does arithmetic, evaluation and printing for quotients of two polynomials. A function that
 * builds a result from existing operands first passes them through contextOf, which rejects
 * incomplete ones, then makes new polynomials and lets the first operand's context adopt the new
 * object. Sums, products and quotients end in quotient(), which normalizes their sparse parts,
 * while negation, copy, power and conversion wrap their polynomials directly. Common factors are
 * kept, so one value can have several forms, and the comparison tells those forms apart.
 */
#include "MMD_RationalFun.h"

#include "CalcError.h"
#include "MMD_Polynomial.h"
#include "SymbolTable.h"

#include <cstdlib>

namespace {

const char ConstructionError[] = "MMD_RationalFun::MMD_RationalFun : internal error";

// Runs inside the constructors' initializer lists, so a missing context or an unsupported kind is
// raised before the base object exists. The caller passes the message because the two constructors
// report different texts.
CDsrDataType_Node *rationalFunType(SymbolTable *context, std::int32_t kind, const char *error)
{
    if (!context || (kind != DT_Integer && kind != DT_Real && kind != DT_Complex))
        calcRaise(error);
    return context->types.intern(new CDsrDataType_RationalFun(context->types.typeFor(kind)));
}

// The null tests must stay first in the condition, since the kind comparison dereferences both
// pointers. The common kind then decides the type of the whole quotient.
std::int32_t kindOf(MMD_Polynomial *numerator, MMD_Polynomial *denominator)
{
    if (!numerator || !denominator || numerator->coefficientKind() != denominator->coefficientKind())
        calcRaise(CalcMessage::InternalError);
    return numerator->coefficientKind();
}

// Checks an operand and yields its context in one step. Two-operand functions also call it on the
// second operand and drop the result, purely for the check.
SymbolTable *contextOf(const MMD_RationalFun *f)
{
    if (!f || !f->context() || !f->numerator || !f->denominator)
        calcRaise(CalcMessage::InternalError);
    return f->context();
}

void normalizeSparse(MMD_Polynomial *p)
{
    if (!p->isDense())
        p->normalize();
}

// Normalizes its arguments in place, so pass freshly built polynomials and not the parts of an
// operand, which would be altered.
MMD_RationalFun *quotient(SymbolTable *context, MMD_Polynomial *numerator, MMD_Polynomial *denominator)
{
    normalizeSparse(numerator);
    normalizeSparse(denominator);
    return context->adopt(new MMD_RationalFun(context, numerator, denominator));
}

// The text of a part; the zero polynomial, which writes nothing, as 0.
QString partText(const MMD_Polynomial *p, bool content)
{
    const QString text = content ? p->toContentMathML() : p->toText();
    if (!text.isEmpty())
        return text;
    // The zero is written as an integer whatever the coefficient kind of the polynomial.
    return content ? UniWord::integer(0).toContentMathML(p->context()) : QStringLiteral("0");
}

} // namespace

MMD_RationalFun::MMD_RationalFun(SymbolTable *context, std::int32_t kind)
    : MMD_Object(context, rationalFunType(context, kind, ConstructionError))
{
    // The base initializer has already raised for a bad context or kind, so both are valid here.
    numerator = MMD_Polynomial::blank(context, kind, 1);
    denominator = MMD_Polynomial::one(context, kind);
}

// Keeps the given pointers without cloning. A caller that still uses one of these polynomials
// shares it with the new object.
MMD_RationalFun::MMD_RationalFun(SymbolTable *context, MMD_Polynomial *num, MMD_Polynomial *den)
    : MMD_Object(context, rationalFunType(context, kindOf(num, den), CalcMessage::InternalError)),
      numerator(num), denominator(den)
{
}

// Copies the two pointers memberwise, so both objects refer to the same polynomials, whereas
// assign clones them.
MMD_RationalFun::MMD_RationalFun(const MMD_RationalFun &other) = default;

QString MMD_RationalFun::toText() const
{
    if (!numerator || !denominator)
        return QString();
    return partText(numerator, false) + QStringLiteral(" / ") + partText(denominator, false);
}

QString MMD_RationalFun::toLanguageText() const
{
    if (!numerator || !denominator)
        return QString();
    return QStringLiteral("@fraction(") + partText(numerator, false) + QStringLiteral(", ")
           + partText(denominator, false) + QLatin1Char(')');
}

QString MMD_RationalFun::toContentMathML() const
{
    if (!numerator || !denominator)
        return QString();
    // All five values go into one arg call, which substitutes them in a single pass. Chained calls
    // would also replace percent markers that happen to occur in the text of a part.
    return QStringLiteral("<%1><%2/>%3%4</%5>")
        .arg(QStringLiteral("apply"), QStringLiteral("divide"), partText(numerator, true),
             partText(denominator, true), QStringLiteral("apply"));
}

// An object of another class passes on only its base part, and both polynomials here stay as they
// were. The replaced polynomials are not deleted, as another object may still point to them.
void MMD_RationalFun::assign(const MMD_Object &other)
{
    copyBase(other);
    if (const auto *f = dynamic_cast<const MMD_RationalFun *>(&other)) {
        numerator = f->numerator ? f->numerator->clone() : nullptr;
        denominator = f->denominator ? f->denominator->clone() : nullptr;
    }
}

// The kinds differ only in the division used. With x + 1 over x + 2 and integer coefficients, x =
// 2 gives n = 3 and d = 4, so the result is the rational 3/4. Because nothing is cancelled, x^2 -
// 1 over x - 1 at x = 1 has d = 0 and raises.
int MMD_RationalFun::evaluate(const UniWord &x, UniWord &result)
{
    contextOf(this);
    const std::int32_t kind = coefficientKind();
    UniWord n, d;
    switch (kind) {
    case DT_Integer:
        numerator->evaluate(x, n);
        denominator->evaluate(x, d);
        UniWord::intDiv(result, n, d);
        return 0;
    case DT_Real:
        numerator->evaluate(x, n);
        denominator->evaluate(x, d);
        UniWord::realDiv(result, n, d);
        return 0;
    case DT_Complex:
        numerator->evaluate(x, n);
        denominator->evaluate(x, d);
        UniWord::cplxDiv(result, n, d);
        return 0;
    default:
        return -1;
    }
}

// (na * db +- da * nb) / (da * db), nothing cancelled.
static MMD_RationalFun *crossSum(MMD_RationalFun *a, MMD_RationalFun *b, bool difference)
{
    SymbolTable *context = contextOf(a);
    contextOf(b);
    // For 1/x + 1/x both cross products are x, so the result is 2x over x * x and not 2 over x.
    MMD_Polynomial *left = polynomialMultiply(a->numerator, b->denominator);
    MMD_Polynomial *right = polynomialMultiply(a->denominator, b->numerator);
    MMD_Polynomial *n = difference ? polynomialSubtract(left, right) : polynomialAdd(left, right);
    return quotient(context, n, polynomialMultiply(a->denominator, b->denominator));
}

MMD_RationalFun *rationalFunAdd(MMD_RationalFun *a, MMD_RationalFun *b)
{
    return crossSum(a, b, false);
}

MMD_RationalFun *rationalFunSubtract(MMD_RationalFun *a, MMD_RationalFun *b)
{
    return crossSum(a, b, true);
}

MMD_RationalFun *rationalFunMultiply(MMD_RationalFun *a, MMD_RationalFun *b)
{
    SymbolTable *context = contextOf(a);
    contextOf(b);
    return quotient(context, polynomialMultiply(a->numerator, b->numerator),
                    polynomialMultiply(a->denominator, b->denominator));
}

// Multiplies by the swapped b. A zero numerator in b is not tested here and makes the new
// denominator zero.
MMD_RationalFun *rationalFunDivide(MMD_RationalFun *a, MMD_RationalFun *b)
{
    SymbolTable *context = contextOf(a);
    contextOf(b);
    return quotient(context, polynomialMultiply(a->numerator, b->denominator),
                    polynomialMultiply(a->denominator, b->numerator));
}

// Only the numerator changes sign. The denominator is cloned so that the result shares no
// polynomial with a.
MMD_RationalFun *rationalFunNegate(MMD_RationalFun *a)
{
    SymbolTable *context = contextOf(a);
    return context->adopt(new MMD_RationalFun(context, polynomialNegate(a->numerator), a->denominator->clone()));
}

MMD_RationalFun *rationalFunCopy(MMD_RationalFun *a)
{
    SymbolTable *context = contextOf(a);
    return context->adopt(new MMD_RationalFun(context, polynomialCopy(a->numerator), a->denominator->clone()));
}

// A negative exponent swaps the parts: k = -2 turns p/q into q^2 over p^2.
MMD_RationalFun *rationalFunPower(MMD_RationalFun *a, std::int32_t k)
{
    SymbolTable *context = contextOf(a);
    // Widened before taking the magnitude, because that of INT32_MIN, 2147483648, does not fit in
    // 32 bits. The next step caps it at 2147483647.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(k));
    const std::int32_t n = magnitude > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(magnitude);
    MMD_Polynomial *top = polynomialPower(k >= 0 ? a->numerator : a->denominator, n);
    MMD_Polynomial *bottom = polynomialPower(k >= 0 ? a->denominator : a->numerator, n);
    return context->adopt(new MMD_RationalFun(context, top, bottom));
}

// x/x and 1/1 compare as different. A missing operand or part gives 0 even when both sides lack
// it, so rationalFunNotEquals then gives 1.
int rationalFunEquals(const MMD_RationalFun *a, const MMD_RationalFun *b)
{
    if (!a || !b || !a->numerator || !a->denominator || !b->numerator || !b->denominator)
        return 0;
    return polynomialEquals(a->numerator, b->numerator) && polynomialEquals(a->denominator, b->denominator);
}

int rationalFunNotEquals(const MMD_RationalFun *a, const MMD_RationalFun *b)
{
    return rationalFunEquals(a, b) ? 0 : 1;
}

MMD_RationalFun *rationalFunFromNumber(SymbolTable *context, const UniWord &number, std::int32_t kind)
{
    MMD_Polynomial *n = polynomialFromNumber(context, number, kind);
    return context->adopt(new MMD_RationalFun(context, n, MMD_Polynomial::one(context, kind)));
}

// Both parts must go to the same kind, or the constructor raises.
MMD_RationalFun *rationalFunConvert(MMD_RationalFun *a, std::int32_t kind)
{
    SymbolTable *context = contextOf(a);
    return context->adopt(
        new MMD_RationalFun(context, polynomialConvert(a->numerator, kind), polynomialConvert(a->denominator, kind)));
}
