#include "UniWord.h"

#include "CalcError.h"
#include "MMD_Object.h"

#include <cmath>
#include <cstring>

// setReal and realValue copy the bytes of a whole double to and from w[0] and w[1], so another
// size must stop the build.
static_assert(sizeof(double) == 2 * sizeof(std::int32_t), "a real fills two payload words");
static_assert(sizeof(MMD_Object *) <= 2 * sizeof(std::int32_t), "a reference fits two payload words");

UniWord::UniWord() = default;

UniWord::UniWord(const UniWord &other)
{
    // The member initialisers have already zeroed the cell, so payload fields that the copied kind
    // does not use stay zero here. In plain assignment they keep their previous contents.
    assign(other);
}

UniWord &UniWord::operator=(const UniWord &other)
{
    if (this != &other)
        assign(other);
    return *this;
}

UniWord::~UniWord() = default;

UniWord UniWord::integerZero()
{
    UniWord v;
    v.setInteger(0);
    return v;
}

UniWord UniWord::makeReference(std::int32_t w0, std::int32_t w1, std::int32_t w2, std::int32_t w3)
{
    UniWord v;
    v.setReference(w0, w1, w2, w3);
    return v;
}

UniWord UniWord::natural(std::int32_t n)
{
    UniWord v;
    v.setNatural(n);
    return v;
}

UniWord UniWord::integer(std::int32_t n)
{
    UniWord v;
    v.setInteger(n);
    return v;
}

UniWord UniWord::rational(std::int32_t numerator, std::int32_t denominator)
{
    UniWord v;
    v.setRational(numerator, denominator);
    return v;
}

UniWord UniWord::real(double x)
{
    UniWord v;
    v.setReal(x);
    return v;
}

UniWord UniWord::complex(double re, double im)
{
    UniWord v;
    v.setComplex(re, im);
    return v;
}

// Decides whether the first two words may be read as an object pointer. A new compound kind has to
// be added here, or assign would copy only its tag and object() would return null.
bool UniWord::isReferenceKind(std::int32_t kind)
{
    switch (kind) {
    case DT_String:
    case DT_Polynomial:
    case DT_RationalFun:
    case DT_Vector:
    case DT_AbstractGroup:
    case DT_Set:
        return true;
    default:
        return false;
    }
}

void UniWord::assign(const UniWord &other)
{
    m_kind = other.m_kind;
    switch (m_kind) {
    case DT_None:
        // Kind none can carry four caller-defined words from setReference, so all of them are
        // copied.
        std::memcpy(w, other.w, sizeof w);
        break;
    case DT_Natural:
    case DT_Integer:
    case DT_Bool:
        w[0] = other.w[0];
        break;
    case DT_Rational:
    case DT_Real:
        w[0] = other.w[0];
        w[1] = other.w[1];
        break;
    case DT_Complex:
        m_re = other.m_re;
        m_im = other.m_im;
        break;
    // A kind that is neither listed above nor a reference kind passes on only its tag, and the
    // payload of the target stays as it was.
    default:
        if (isReferenceKind(m_kind)) {
            w[0] = other.w[0];
            w[1] = other.w[1];
        }
        break;
    }
}

void UniWord::setNatural(std::int32_t n)
{
    m_kind = DT_Natural;
    w[0] = n;
}

void UniWord::setInteger(std::int32_t n)
{
    m_kind = DT_Integer;
    w[0] = n;
}

void UniWord::setRational(std::int32_t numerator, std::int32_t denominator)
{
    m_kind = DT_Rational;
    w[0] = numerator;
    w[1] = denominator;
}

void UniWord::setReal(double x)
{
    m_kind = DT_Real;
    // memcpy moves the bits without breaking the aliasing rules that a pointer cast from int32 to
    // double would violate.
    std::memcpy(w, &x, sizeof x);
}

void UniWord::setComplex(double re, double im)
{
    m_kind = DT_Complex;
    m_re = re;
    m_im = im;
}

void UniWord::setObjectValue(std::int32_t kind, MMD_Object *object)
{
    m_kind = kind;
    // Both words are cleared first because a 4-byte pointer fills only w[0], which would leave an
    // old value in w[1].
    w[0] = w[1] = 0;
    std::memcpy(w, &object, sizeof object);
}

void UniWord::setReference(std::int32_t w0, std::int32_t w1, std::int32_t w2, std::int32_t w3)
{
    m_kind = DT_None;
    w[0] = w0;
    w[1] = w1;
    w[2] = w2;
    w[3] = w3;
}

// Unlike setKind, this also replaces the payload of the known kinds. Naturals start at 1 because 0
// is outside their range, and rationals at 1/1 so that the denominator is not zero.
void UniWord::reset(std::int32_t kind)
{
    switch (kind) {
    case DT_None:
        setReference(0, 0, 0, 0);
        break;
    case DT_Natural:
        setNatural(1);
        break;
    case DT_Rational:
        setRational(1, 1);
        break;
    case DT_Real:
        setReal(0.0);
        break;
    case DT_Complex:
        setComplex(0.0, 0.0);
        break;
    case DT_Integer:
    case DT_Bool:
        m_kind = kind;
        w[0] = 0;
        break;
    default:
        if (isReferenceKind(kind))
            setObjectValue(kind, nullptr);
        else
            m_kind = kind;
        break;
    }
}

double UniWord::realValue() const
{
    double x;
    std::memcpy(&x, w, sizeof x);
    return x;
}

MMD_Object *UniWord::object() const
{
    // Without this test the words of a number would be reinterpreted as a pointer.
    if (!isReferenceKind(m_kind))
        return nullptr;
    MMD_Object *o;
    std::memcpy(&o, w, sizeof o);
    return o;
}

double UniWord::toDouble() const
{
    switch (m_kind) {
    case DT_Natural:
    case DT_Integer:
    case DT_Bool:
        return w[0];
    case DT_Rational:
        // Both words are widened before dividing, so 1/2 gives 0.5 and not the integer quotient 0.
        return static_cast<double>(w[0]) / static_cast<double>(w[1]);
    case DT_Real:
        return realValue();
    case DT_Complex:
        // Only the real part survives; the imaginary part is dropped.
        return m_re;
    default:
        return 0.0;
    }
}

int UniWord::equals(const UniWord &other) const
{
    if (m_kind != other.m_kind)
        return 0;
    switch (m_kind) {
    case DT_Natural:
    case DT_Integer:
    case DT_Bool:
        return w[0] == other.w[0];
    case DT_Rational:
        // Comparing quotients makes 1/2 equal to 2/4, and -1/2 equal to 1/-2, which matters
        // because rationals are not sign-normalised.
        return toDouble() == other.toDouble();
    case DT_Real:
        return realValue() == other.realValue();
    case DT_Complex:
        return m_re == other.m_re && m_im == other.m_im;
    case DT_String:
    case DT_Polynomial:
    case DT_RationalFun:
    case DT_Vector:
    case DT_Set:
        return objectValuesEqual(m_kind, object(), other.object());
    default:
        return 0;
    }
}

int UniWord::isNegative() const
{
    switch (m_kind) {
    case DT_Natural:
        // There is no break because calcRaise throws; control must not reach the integer case.
        calcRaise(CalcMessage::OutOfRange);
    case DT_Integer:
        return w[0] < 0;
    case DT_Rational:
        // The sign may sit in either word: 1/-2 is negative, -1/-2 is not, and a zero numerator
        // never is.
        return w[0] != 0 && w[1] != 0 && ((w[0] < 0) != (w[1] < 0));
    case DT_Real:
        return realValue() < 0.0;
    default:
        return 0;
    }
}

int UniWord::isZero() const
{
    switch (m_kind) {
    case DT_Natural:
        calcRaise(CalcMessage::OutOfRange);
    case DT_Integer:
    case DT_Rational:
        return w[0] == 0;
    case DT_Real:
        // The bound is absolute here, since there is no operand to scale it by: 1e-13 counts as
        // zero, 1e-12 does not.
        return std::fabs(realValue()) < CalcZeroBound;
    case DT_Complex:
        return std::fabs(m_re) < CalcZeroBound && std::fabs(m_im) < CalcZeroBound;
    default:
        return 0;
    }
}

int UniWord::isUnit() const
{
    switch (m_kind) {
    case DT_Natural:
        return w[0] == 1;
    case DT_Integer:
        return w[0] == 1 || w[0] == -1;
    case DT_Rational:
        // Either word may carry the sign, so 1/-1 is a unit too. An unreduced 2/2 is not
        // recognised.
        return (w[0] == 1 || w[0] == -1) && (w[1] == 1 || w[1] == -1);
    case DT_Real:
        return realValue() == 1.0 || realValue() == -1.0;
    default:
        return 0;
    }
}

// The initialisers follow the field order of KindRoutines, so reordering the struct means
// reordering each table. The tables are static, which keeps the returned pointers valid after the
// call.
const UniWord::KindRoutines *UniWord::routinesOf(std::int32_t kind)
{
    static const KindRoutines natural = {&natAdd, nullptr, &natMul, &natPow, nullptr, &natPlus, &natAbs};
    static const KindRoutines integer = {&intAdd, &intSub, &intMul, &intPow, &intNeg, &intPlus, &intAbs};
    static const KindRoutines rational = {&ratAdd, &ratSub, &ratMul, &ratPow, &ratNeg, &ratPlus, &ratAbs};
    static const KindRoutines real = {&realAdd, &realSub, &realMul, &realPow, &realNeg, &realPlus, &realAbs};
    static const KindRoutines complex = {&cplxAdd, &cplxSub, &cplxMul, &cplxPow, &cplxNeg, &cplxPlus, &cplxAbs};
    switch (kind) {
    case DT_Natural:
        return &natural;
    case DT_Integer:
        return &integer;
    case DT_Rational:
        return &rational;
    case DT_Real:
        return &real;
    case DT_Complex:
        return &complex;
    default:
        return nullptr;
    }
}

int UniWord::addSameKind(UniWord &result, const UniWord &a, const UniWord &b)
{
    const KindRoutines *r = a.m_kind == b.m_kind ? routinesOf(a.m_kind) : nullptr;
    // Two naturals do get a table, but a routine in it can still be null, so both the table and
    // the entry are tested.
    if (!r || !r->add)
        return -1;
    r->add(result, a, b);
    return 0;
}

int UniWord::subtractSameKind(UniWord &result, const UniWord &a, const UniWord &b)
{
    const KindRoutines *r = a.m_kind == b.m_kind ? routinesOf(a.m_kind) : nullptr;
    // Two naturals end here with -1 because their table has no subtract entry; a caller has to
    // convert them to integers first.
    if (!r || !r->subtract)
        return -1;
    r->subtract(result, a, b);
    return 0;
}
