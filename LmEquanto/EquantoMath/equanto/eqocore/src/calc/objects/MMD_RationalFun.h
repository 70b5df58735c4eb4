#ifndef MMD_RATIONALFUN_H
#define MMD_RATIONALFUN_H

// Rational functions: the quotient of two polynomials of one coefficient kind
// (integer, real or complex), never reduced. Operations build new
// polynomials and a new rational function, all adopted by the context.

#include "MMD_Object.h"
#include "UniWord.h"

class MMD_Polynomial;

class EQUANTO_EXPORT MMD_RationalFun : public MMD_Object
{
public:
    // 0 / 1 of the coefficient kind; another kind raises
    // "MMD_RationalFun::MMD_RationalFun : internal error".
    MMD_RationalFun(SymbolTable *context, std::int32_t kind);
    // numerator / denominator; different coefficient kinds raise "Internal error".
    MMD_RationalFun(SymbolTable *context, MMD_Polynomial *numerator, MMD_Polynomial *denominator);
    MMD_RationalFun(const MMD_RationalFun &other);

    QString toText() const override;
    QString toLanguageText() const override;
    QString toContentMathML() const override;
    void assign(const MMD_Object &other) override;

    std::int32_t coefficientKind() const { return typeKind(); }
    // N(x) / D(x): a rational for integer coefficients (a zero denominator
    // raises "Division by zero"), IEEE division for real ones, complex
    // division for complex ones. 0, or -1 for another coefficient kind.
    int evaluate(const UniWord &x, UniWord &result);

    MMD_Polynomial *numerator = nullptr;
    MMD_Polynomial *denominator = nullptr;
};

EQUANTO_EXPORT MMD_RationalFun *rationalFunAdd(MMD_RationalFun *a, MMD_RationalFun *b);
EQUANTO_EXPORT MMD_RationalFun *rationalFunSubtract(MMD_RationalFun *a, MMD_RationalFun *b);
EQUANTO_EXPORT MMD_RationalFun *rationalFunMultiply(MMD_RationalFun *a, MMD_RationalFun *b);
EQUANTO_EXPORT MMD_RationalFun *rationalFunDivide(MMD_RationalFun *a, MMD_RationalFun *b);
EQUANTO_EXPORT MMD_RationalFun *rationalFunNegate(MMD_RationalFun *a);
EQUANTO_EXPORT MMD_RationalFun *rationalFunCopy(MMD_RationalFun *a);
EQUANTO_EXPORT MMD_RationalFun *rationalFunPower(MMD_RationalFun *a, std::int32_t k);
// Structural: both numerators and both denominators equal.
EQUANTO_EXPORT int rationalFunEquals(const MMD_RationalFun *a, const MMD_RationalFun *b);
EQUANTO_EXPORT int rationalFunNotEquals(const MMD_RationalFun *a, const MMD_RationalFun *b);
// A number (natural to complex) as number / 1 of the target coefficient kind.
EQUANTO_EXPORT MMD_RationalFun *rationalFunFromNumber(SymbolTable *context, const UniWord &number, std::int32_t kind);
// To a wider coefficient kind.
EQUANTO_EXPORT MMD_RationalFun *rationalFunConvert(MMD_RationalFun *a, std::int32_t kind);

#endif // MMD_RATIONALFUN_H
