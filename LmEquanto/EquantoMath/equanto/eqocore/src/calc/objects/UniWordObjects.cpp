// The typed references of UniWord to the math objects.

#include "MMD_Collections.h"
#include "MMD_Polynomial.h"
#include "MMD_RationalFun.h"
#include "UniWord.h"

// Each setter stores the pointer together with its kind tag. The accessors below rely on that tag
// alone for their static casts, so a pointer stored under the wrong tag would be read as the wrong
// class.
void UniWord::setString(MMD_String *s)
{
    setObjectValue(DT_String, s);
}

void UniWord::setPolynomial(MMD_Polynomial *p)
{
    setObjectValue(DT_Polynomial, p);
}

void UniWord::setRationalFun(MMD_RationalFun *f)
{
    setObjectValue(DT_RationalFun, f);
}

void UniWord::setVector(MMD_Vector *v)
{
    setObjectValue(DT_Vector, v);
}

void UniWord::setSet(MMD_Set *s)
{
    setObjectValue(DT_Set, s);
}

void UniWord::setGroup(MMD_Object *g)
{
    setObjectValue(DT_AbstractGroup, g);
}

// The tag is tested before the cast, so a word of another kind gives null.
MMD_String *UniWord::asString() const
{
    return m_kind == DT_String ? static_cast<MMD_String *>(object()) : nullptr;
}

MMD_Polynomial *UniWord::asPolynomial() const
{
    return m_kind == DT_Polynomial ? static_cast<MMD_Polynomial *>(object()) : nullptr;
}

MMD_RationalFun *UniWord::asRationalFun() const
{
    return m_kind == DT_RationalFun ? static_cast<MMD_RationalFun *>(object()) : nullptr;
}

MMD_Vector *UniWord::asVector() const
{
    return m_kind == DT_Vector ? static_cast<MMD_Vector *>(object()) : nullptr;
}

MMD_Set *UniWord::asSet() const
{
    return m_kind == DT_Set ? static_cast<MMD_Set *>(object()) : nullptr;
}

// The casts are unchecked: a and b must both really be objects of the given kind. A kind without a
// case gives 0, even for the same pointer twice.
int objectValuesEqual(std::int32_t kind, const MMD_Object *a, const MMD_Object *b)
{
    switch (kind) {
    case DT_String: {
        const auto *x = static_cast<const MMD_String *>(a);
        const auto *y = static_cast<const MMD_String *>(b);
        // A null string object counts as empty text, so it equals an object holding an empty
        // string.
        return (x ? x->text : QString()) == (y ? y->text : QString());
    }
    case DT_Polynomial:
        if (!a || !b)
            return !a && !b;
        // Comparing brings both into normal form, which changes no value.
        return polynomialEquals(static_cast<MMD_Polynomial *>(const_cast<MMD_Object *>(a)),
                                static_cast<MMD_Polynomial *>(const_cast<MMD_Object *>(b)));
    case DT_RationalFun:
        // Two nulls are equal here. This has to be settled before the call, since
        // rationalFunEquals answers 0 for null operands.
        if (!a || !b)
            return !a && !b;
        return rationalFunEquals(static_cast<const MMD_RationalFun *>(a), static_cast<const MMD_RationalFun *>(b));
    case DT_Vector:
        return vectorValueEquals(static_cast<const MMD_Vector *>(a), static_cast<const MMD_Vector *>(b));
    case DT_Set:
        return setEquals(static_cast<const MMD_Set *>(a), static_cast<const MMD_Set *>(b));
    default:
        return 0;
    }
}
