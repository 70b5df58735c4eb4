/*
 * Stores a polynomial as parallel lists of exponents and coefficients and calculates through the
 * routine table of its coefficient kind. normalize() orders the terms so that list position equals
 * exponent, and the arithmetic relies on this when it indexes coefficients directly. The dense
 * flag records that layout but does not promise a non-zero top coefficient, since sums and
 * differences can cancel there. Functions that need the true length therefore call normalize(),
 * while the others make do with normalizeIfSparse(). Operands may be rewritten into normal form
 * but keep their value.
 */
#include "MMD_Polynomial.h"

#include "CalcError.h"
#include "CalcLimits.h"
#include "MMD_RationalFun.h"
#include "SymbolTable.h"

#include <climits>

namespace {

constexpr int TermStep = 8;
const char PowerTooBig[] = "Power value is too big in the operation with polynom";
const char NegativePower[] = "Constant positive power expected in the operation with polynom";

bool isCoefficientKind(std::int32_t kind)
{
    return kind == DT_Integer || kind == DT_Real || kind == DT_Complex;
}

void requireCoefficientKind(std::int32_t kind)
{
    if (!isCoefficientKind(kind))
        calcRaise(CalcMessage::InternalError);
}

CDsrDataType_Node *polynomialType(SymbolTable *context, std::int32_t kind)
{
    if (!context)
        calcRaise(CalcMessage::InternalError);
    requireCoefficientKind(kind);
    return context->types.intern(new CDsrDataType_Polynomial(context->types.typeFor(kind)));
}

const UniWord::KindRoutines &routines(std::int32_t kind)
{
    requireCoefficientKind(kind);
    return *UniWord::routinesOf(kind);
}

// These wrappers return by value so that calls can be nested, as in add(kind, sum, multiply(kind,
// p, q)); r is only scratch space for the routine.
UniWord add(std::int32_t kind, const UniWord &a, const UniWord &b)
{
    UniWord r;
    return routines(kind).add(r, a, b);
}

UniWord subtract(std::int32_t kind, const UniWord &a, const UniWord &b)
{
    UniWord r;
    return routines(kind).subtract(r, a, b);
}

UniWord multiply(std::int32_t kind, const UniWord &a, const UniWord &b)
{
    UniWord r;
    return routines(kind).multiply(r, a, b);
}

UniWord negate(std::int32_t kind, const UniWord &a)
{
    UniWord r;
    return routines(kind).negate(r, a);
}

// Compares without a tolerance, so normalize() drops only top terms that cancelled exactly; a
// remainder such as 1e-17 stays and still counts towards the degree.
bool isExactZero(const UniWord &c)
{
    switch (c.kind()) {
    case DT_Integer:
        return c.word(0) == 0;
    case DT_Real:
        return c.realValue() == 0.0;
    case DT_Complex:
        return c.re() == 0.0 && c.im() == 0.0;
    default:
        return false;
    }
}

void requireSameKind(const MMD_Polynomial *a, const MMD_Polynomial *b)
{
    if (!a || !b || a->coefficientKind() != b->coefficientKind())
        calcRaise(CalcMessage::InternalError);
}

SymbolTable *contextOf(const MMD_Polynomial *a)
{
    if (!a || !a->context())
        calcRaise(CalcMessage::InternalError);
    return a->context();
}

// The coefficient list sets the length and the old exponents are discarded, so coefficient i must
// already stand at position i.
void setDenseExponents(MMD_Polynomial *p)
{
    const int n = p->termCount();
    p->exponents.clear();
    for (int i = 0; i < n; ++i)
        p->exponents.add(UniWord::integer(i));
    p->setDense(true);
}

// a * b; the product is left outside normal form.
MMD_Polynomial *product(MMD_Polynomial *a, MMD_Polynomial *b)
{
    requireSameKind(a, b);
    const std::int32_t kind = a->coefficientKind();
    const int na = a->termCount();
    const int nb = b->termCount();
    const int n = na == 0 || nb == 0 ? 0 : na + nb - 1;
    MMD_Polynomial *r = MMD_Polynomial::blank(contextOf(a), kind, n);
    // Positions are taken for exponents, so both operands must be in dense layout. For (1 + 2x)(3
    // + x) the lists are 1, 2 and 3, 1; n is 3 and the sums are 1*3 = 3, 2*3 + 1*1 = 7 and 2*1 =
    // 2, that is 3 + 7x + 2x^2.
    for (int k = 0; k < n; ++k) {
        r->exponentAt(k) = UniWord::integer(k);
        UniWord sum = coefficientOfKind(kind, 0.0);
        for (int j = 0; j <= k; ++j) {
            if (k - j < na && j < nb)
                sum = add(kind, sum, multiply(kind, a->coefficientAt(k - j), b->coefficientAt(j)));
        }
        r->coefficientAt(k) = sum;
    }
    r->setVariableName(a->variable);
    r->degreeCache = -1;
    r->setDense(false);
    return r;
}

} // namespace

UniWord coefficientOfKind(std::int32_t kind, double v)
{
    switch (kind) {
    case DT_Integer:
        return UniWord::integer(static_cast<std::int32_t>(v));
    case DT_Real:
        return UniWord::real(v);
    case DT_Complex:
        return UniWord::complex(v, 0.0);
    default:
        calcRaise(CalcMessage::InternalError);
    }
}

// Conversions only widen: an integer target accepts naturals and integers, a real one also
// rationals and reals, a complex one all of these and complex. Any other pair, such as real to
// integer, leaves the switch and raises an internal error.
UniWord convertNumber(const UniWord &number, std::int32_t kind)
{
    UniWord r;
    const std::int32_t from = number.kind();
    switch (kind) {
    case DT_Integer:
        if (from == DT_Natural || from == DT_Integer)
            return UniWord::natToInt(r, number);
        break;
    case DT_Real:
        if (from == DT_Natural || from == DT_Integer)
            return UniWord::intToReal(r, number);
        if (from == DT_Rational)
            return UniWord::ratToReal(r, number);
        if (from == DT_Real)
            return number;
        break;
    case DT_Complex:
        if (from == DT_Natural || from == DT_Integer)
            return UniWord::intToComplex(r, number);
        if (from == DT_Rational)
            return UniWord::ratToComplex(r, number);
        if (from == DT_Real)
            return UniWord::realToComplex(r, number);
        if (from == DT_Complex)
            return number;
        break;
    default:
        break;
    }
    calcRaise(CalcMessage::InternalError);
}

// ---- construction ----

MMD_Polynomial::MMD_Polynomial(SymbolTable *context, std::int32_t kind, int count)
    : MMD_Object(context, polynomialType(context, kind)), exponents(TermStep, TermStep),
      coefficients(TermStep, TermStep)
{
    if (count < 0 || count > CalcLimits::MaxVectorCells)
        calcRaise(CalcMessage::OutOfRange);
    const UniWord zero = coefficientOfKind(kind, 0.0);
    // Exponents start at 0, so a blank of one term is already a constant and the caller only has
    // to set its coefficient.
    for (int i = 0; i < count; ++i) {
        exponents.add(UniWord::integer(0));
        coefficients.add(zero);
    }
}

MMD_Polynomial::MMD_Polynomial(const MMD_Polynomial &other) = default;

MMD_Polynomial *MMD_Polynomial::blank(SymbolTable *context, std::int32_t kind, int count)
{
    return context->adopt(new MMD_Polynomial(context, kind, count));
}

MMD_Polynomial *MMD_Polynomial::fromRealList(SymbolTable *context, const CDSRArray<double> &highestFirst)
{
    const int n = highestFirst.count();
    MMD_Polynomial *p = blank(context, DT_Real, n);
    for (int i = 0; i < n; ++i) {
        p->exponentAt(i) = UniWord::integer(i);
        // The input runs from the highest power down and the storage from the lowest up, so the
        // order is reversed: 2, 0, 5 is stored as 5, 0, 2, meaning 2x^2 + 5.
        p->coefficientAt(i) = UniWord::real(highestFirst[static_cast<std::size_t>(n - 1 - i)]);
    }
    p->degreeCache = n - 1;
    p->setDense(true);
    return p;
}

MMD_Polynomial *MMD_Polynomial::makeVariable(SymbolTable *context, const QString &name, std::int32_t kind)
{
    MMD_Polynomial *p = blank(context, kind, 1);
    p->exponentAt(0) = UniWord::integer(1);
    p->coefficientAt(0) = coefficientOfKind(kind, 1.0);
    p->variable = name;
    return p;
}

MMD_Polynomial *MMD_Polynomial::integerConstant(SymbolTable *context, std::int32_t a)
{
    MMD_Polynomial *p = blank(context, DT_Integer, 1);
    p->coefficientAt(0) = UniWord::integer(a);
    return p;
}

MMD_Polynomial *MMD_Polynomial::realConstant(SymbolTable *context, double x)
{
    MMD_Polynomial *p = blank(context, DT_Real, 1);
    p->coefficientAt(0) = UniWord::real(x);
    return p;
}

MMD_Polynomial *MMD_Polynomial::complexConstant(SymbolTable *context, double re, double im)
{
    MMD_Polynomial *p = blank(context, DT_Complex, 1);
    p->coefficientAt(0) = UniWord::complex(re, im);
    return p;
}

MMD_Polynomial *MMD_Polynomial::one(SymbolTable *context, std::int32_t kind)
{
    MMD_Polynomial *p = blank(context, kind, 1);
    p->coefficientAt(0) = coefficientOfKind(kind, 1.0);
    return p;
}

MMD_Polynomial *MMD_Polynomial::clone() const
{
    return contextOf(this)->adopt(new MMD_Polynomial(*this));
}

void MMD_Polynomial::assign(const MMD_Object &other)
{
    copyBase(other);
    if (const auto *p = dynamic_cast<const MMD_Polynomial *>(&other)) {
        degreeCache = p->degreeCache;
        variable = p->variable;
        dense = p->dense;
        exponents = p->exponents;
        coefficients = p->coefficients;
    }
}

// ---- members ----

std::int32_t MMD_Polynomial::degree()
{
    // A cached -1 stands for a degree that is not known yet.
    return degreeCache != -1 ? degreeCache : maxExponent();
}

std::int32_t MMD_Polynomial::maxExponent()
{
    // A polynomial without terms gets a placeholder exponent and reports degree 0; normalize()
    // discards the placeholder when it rebuilds the exponents.
    if (exponents.count() == 0)
        exponents.add(UniWord());
    std::int32_t top = 0;
    for (int i = 0; i < termCount(); ++i) {
        const std::int32_t e = exponentAt(i).word(0);
        // The first term replaces the starting 0, so exponents -3 and -1 give -1 rather than 0.
        if (i == 0 || e > top)
            top = e;
    }
    degreeCache = top;
    return top;
}

void MMD_Polynomial::normalize()
{
    const std::int32_t top = maxExponent();
    // Tested before the lists are rebuilt, because dense storage needs top + 1 entries: x^1000000
    // would otherwise ask for a million zeros.
    if (top > CalcLimits::MaxPolynomialDegree)
        calcRaise(PowerTooBig);
    const std::int32_t kind = coefficientKind();
    const int n = termCount();
    if (isCoefficientKind(kind) && n > 0) {
        // The old values are set aside because the list is rebuilt in place. The terms 3x^2, 1 and
        // -3x^2 have top 2; adding each into its slot gives 1, 0, 0, and trimming the zeros leaves
        // the single coefficient 1.
        const MArray<UniWord> kept = coefficients;
        coefficients.clear();
        const UniWord zero = coefficientOfKind(kind, 0.0);
        for (std::int32_t i = 0; i <= top; ++i)
            coefficients.add(zero);
        for (int i = 0; i < n; ++i) {
            const std::int32_t e = exponentAt(i).word(0);
            if (e < 0)
                calcRaise(NegativePower);
            coefficientAt(e) = add(kind, coefficientAt(e), kept[static_cast<std::size_t>(i)]);
        }
        while (coefficients.count() > 0 && isExactZero(coefficients.back()))
            coefficients.pop_back();
        // maxExponent() has already cached top, so only dropped terms need a correction. If
        // everything cancelled, newTop is -1 and degree() will work it out again.
        const std::int32_t newTop = coefficients.count() - 1;
        if (newTop < top)
            degreeCache = newTop;
    }
    setDenseExponents(this);
}

void MMD_Polynomial::normalizeIfSparse()
{
    if (!isDense())
        normalize();
}

void MMD_Polynomial::takeDegreeFromLastExponent()
{
    // Holds only while the exponents ascend, since the last one is taken for the highest.
    degreeCache = exponents.count() > 0 ? exponents.back().word(0) : -1;
}

QString MMD_Polynomial::variableName() const
{
    return variable.isEmpty() ? QStringLiteral("x") : variable;
}

UniWord &MMD_Polynomial::evaluate(const UniWord &x, UniWord &result)
{
    normalizeIfSparse();
    const std::int32_t kind = coefficientKind();
    requireCoefficientKind(kind);
    const UniWord at = x.kind() == kind ? x : convertNumber(x, kind);
    const int n = termCount();
    if (n == 0) {
        result = coefficientOfKind(kind, 0.0); // the zero polynomial is 0 everywhere
        return result;
    }
    // Horner's rule starts from the top coefficient. For 2x^2 + 5 at 3, r is 2, then 2*3 + 0 = 6,
    // then 6*3 + 5 = 23.
    UniWord r = coefficientAt(n - 1);
    for (int k = n - 2; k >= 0; --k)
        r = add(kind, multiply(kind, r, at), coefficientAt(k));
    // Written only when the work is done, so x and result may be the same object.
    result = r;
    return result;
}

void MMD_Polynomial::toRealList(CDSRArray<double> &list)
{
    list.clear();
    // Always normalised, so top terms that cancelled in a sum are not listed.
    normalize();
    // Inner zeros are listed too, so that position alone tells the power; a complex coefficient
    // contributes only its real part.
    for (int i = termCount() - 1; i >= 0; --i) {
        const UniWord &c = coefficientAt(i);
        list.append(c.kind() == DT_Complex ? c.re() : c.toDouble());
    }
}

// ---- arithmetic ----

MMD_Polynomial *polynomialAdd(MMD_Polynomial *a, MMD_Polynomial *b)
{
    requireSameKind(a, b);
    a->normalizeIfSparse();
    b->normalizeIfSparse();
    // The longer operand is cloned, so its extra high terms are in place already and only the
    // shared range needs adding. The variable name comes from it as well. The top coefficient may
    // become zero and is not trimmed here.
    MMD_Polynomial *base = b->termCount() > a->termCount() ? b : a;
    MMD_Polynomial *other = base == a ? b : a;
    MMD_Polynomial *r = base->clone();
    const std::int32_t kind = a->coefficientKind();
    for (int i = 0; i < other->termCount(); ++i)
        r->coefficientAt(i) = add(kind, r->coefficientAt(i), other->coefficientAt(i));
    return r;
}

MMD_Polynomial *polynomialSubtract(MMD_Polynomial *a, MMD_Polynomial *b)
{
    requireSameKind(a, b);
    a->normalizeIfSparse();
    b->normalizeIfSparse();
    const std::int32_t kind = a->coefficientKind();
    // The longer b supplies the size, and terms that a lacks are negated: 1 - (3x + 2) gives 1 - 2
    // = -1 and then -3, so -3x - 1.
    if (a->termCount() < b->termCount()) {
        MMD_Polynomial *r = b->clone();
        for (int i = 0; i < b->termCount(); ++i) {
            r->coefficientAt(i) = i < a->termCount() ? subtract(kind, a->coefficientAt(i), b->coefficientAt(i))
                                                     : negate(kind, b->coefficientAt(i));
        }
        return r;
    }
    MMD_Polynomial *r = a->clone();
    for (int i = 0; i < b->termCount(); ++i)
        r->coefficientAt(i) = subtract(kind, a->coefficientAt(i), b->coefficientAt(i));
    return r;
}

MMD_Polynomial *polynomialNegate(MMD_Polynomial *a)
{
    contextOf(a);
    a->normalizeIfSparse();
    MMD_Polynomial *r = a->clone();
    for (int i = 0; i < r->termCount(); ++i)
        r->coefficientAt(i) = negate(a->coefficientKind(), a->coefficientAt(i));
    return r;
}

MMD_Polynomial *polynomialCopy(MMD_Polynomial *a)
{
    contextOf(a);
    a->normalizeIfSparse();
    return a->clone();
}

MMD_Polynomial *polynomialMultiply(MMD_Polynomial *a, MMD_Polynomial *b)
{
    requireSameKind(a, b);
    a->normalizeIfSparse();
    b->normalizeIfSparse();
    // The degree limit is not applied here but when the product is next normalised.
    return product(a, b);
}

MMD_Polynomial *polynomialPower(MMD_Polynomial *a, std::int32_t n)
{
    SymbolTable *context = contextOf(a);
    if (n < 0)
        calcRaise(NegativePower);
    const std::int32_t kind = a->coefficientKind();
    // The zero polynomial to the power 0 is 1 as well; the result carries no variable name.
    if (n == 0)
        return MMD_Polynomial::one(context, kind);
    // A full normalize() is needed even for dense input: after (x^300 + x) - x^300 the zero top
    // would make a cube look like degree 900 and be refused.
    a->normalize();
    // Held in 64 bits so that degree * n cannot overflow for a large n. The zero polynomial has no
    // terms and counts as degree 0.
    const std::int64_t degree = a->termCount() > 1 ? a->termCount() - 1 : 0;
    if (degree * n > CalcLimits::MaxPolynomialDegree)
        calcRaise(PowerTooBig);
    // By squaring; every partial power stays within the degree checked above.
    MMD_Polynomial *result = nullptr;
    MMD_Polynomial *base = a;
    // For n = 5, binary 101, result starts as a, base becomes a^2 and then a^4, and a * a^4 gives
    // a^5.
    for (std::uint32_t e = static_cast<std::uint32_t>(n);;) {
        if (e & 1u) {
            if (result) {
                result = product(result, base);
                result->normalize();
            } else {
                result = base->clone();
            }
        }
        e >>= 1;
        // Leaving before the next squaring matters: for n = 5 it would build a^8, which could pass
        // the degree limit although the result does not need it.
        if (!e)
            break;
        base = product(base, base);
        base->normalize();
    }
    result->normalize();
    return result;
}

// Null operands give 0 here instead of an error, so two nulls count as unequal. Variable names are
// not compared: x + 1 equals y + 1.
int polynomialEquals(MMD_Polynomial *a, MMD_Polynomial *b)
{
    if (!a || !b || a->coefficientKind() != b->coefficientKind() || !isCoefficientKind(a->coefficientKind()))
        return 0;
    a->normalize();
    b->normalize();
    if (a->termCount() != b->termCount())
        return 0;
    for (int i = 0; i < a->termCount(); ++i) {
        if (!a->coefficientAt(i).equals(b->coefficientAt(i)))
            return 0;
    }
    return 1;
}

int polynomialNotEquals(MMD_Polynomial *a, MMD_Polynomial *b)
{
    return polynomialEquals(a, b) ? 0 : 1;
}

MMD_Polynomial *polynomialDivideByScalar(MMD_Polynomial *a, const UniWord &s)
{
    SymbolTable *context = contextOf(a);
    a->normalizeIfSparse();
    const std::int32_t kind = a->coefficientKind();
    // Quotients of integers need not be integers, so the result is a new real polynomial: 7x
    // divided by 2 has the coefficient 3.5. convertNumber() refuses a divisor that is neither
    // natural nor integer.
    if (kind == DT_Integer) {
        const UniWord divisor = convertNumber(s, DT_Integer);
        if (divisor.word(0) == 0)
            calcRaise(CalcMessage::DivisionByZero);
        MMD_Polynomial *r = MMD_Polynomial::blank(context, DT_Real, a->termCount());
        for (int i = 0; i < a->termCount(); ++i) {
            UniWord q;
            UniWord::intDiv(q, a->coefficientAt(i), divisor);
            r->exponentAt(i) = a->exponentAt(i);
            UniWord::ratToReal(r->coefficientAt(i), q);
        }
        r->variable = a->variable;
        r->setDense(true);
        r->takeDegreeFromLastExponent();
        return r;
    }
    requireCoefficientKind(kind);
    const UniWord divisor = convertNumber(s, kind);
    MMD_Polynomial *r = a->clone();
    for (int i = 0; i < r->termCount(); ++i) {
        if (kind == DT_Real)
            UniWord::realDiv(r->coefficientAt(i), a->coefficientAt(i), divisor);
        else
            UniWord::cplxDiv(r->coefficientAt(i), a->coefficientAt(i), divisor);
    }
    return r;
}

MMD_RationalFun *polynomialDivide(MMD_Polynomial *a, MMD_Polynomial *b)
{
    requireSameKind(a, b);
    SymbolTable *context = contextOf(a);
    a->normalizeIfSparse();
    b->normalizeIfSparse();
    return context->adopt(new MMD_RationalFun(context, a->clone(), b->clone()));
}

// ---- conversions ----

MMD_Polynomial *polynomialFromNumber(SymbolTable *context, const UniWord &number, std::int32_t kind)
{
    // Converted before blank() is called, so that a refused number leaves no unused polynomial in
    // the context.
    const UniWord c = convertNumber(number, kind);
    MMD_Polynomial *p = MMD_Polynomial::blank(context, kind, 1);
    p->coefficientAt(0) = c;
    return p;
}

MMD_Polynomial *polynomialConvert(MMD_Polynomial *a, std::int32_t kind)
{
    SymbolTable *context = contextOf(a);
    // Dropping cancelled top terms first makes the last exponent, from which the degree is taken
    // below, the true degree.
    a->normalize();
    MMD_Polynomial *r = MMD_Polynomial::blank(context, kind, a->termCount());
    for (int i = 0; i < a->termCount(); ++i) {
        r->exponentAt(i) = a->exponentAt(i);
        r->coefficientAt(i) = convertNumber(a->coefficientAt(i), kind);
    }
    r->variable = a->variable;
    r->setDense(true);
    r->takeDegreeFromLastExponent();
    return r;
}

MMD_RationalFun *polynomialToRationalFun(MMD_Polynomial *a, std::int32_t kind)
{
    SymbolTable *context = contextOf(a);
    // Numerator and denominator end up with the same kind; conversion is needed only when a has
    // another one.
    MMD_Polynomial *numerator = a->coefficientKind() == kind ? a->clone() : polynomialConvert(a, kind);
    return context->adopt(new MMD_RationalFun(context, numerator, MMD_Polynomial::one(context, kind)));
}
