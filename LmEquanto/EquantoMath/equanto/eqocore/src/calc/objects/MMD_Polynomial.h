#ifndef MMD_POLYNOMIAL_H
#define MMD_POLYNOMIAL_H

// Polynomials in one named variable with integer (8), real (11) or complex
// (12) coefficients. Terms are parallel lists of exponents and coefficients;
// the normal form holds coefficient i for x^i, i = 0..n-1, the top one not
// zero, n at most 501. Operations normalise operands that are not in normal
// form, build new polynomials adopted by the engine context and never change
// their operands otherwise.

#include "CalcContainers.h"
#include "MArray.h"
#include "MMD_Object.h"
#include "UniWord.h"

#include <QtCore/QString>

class MMD_RationalFun;

class EQUANTO_EXPORT MMD_Polynomial : public MMD_Object
{
public:
    // count terms of exponent 0 and coefficient 0 of the kind.
    MMD_Polynomial(SymbolTable *context, std::int32_t kind, int count);
    MMD_Polynomial(const MMD_Polynomial &other);

    // Factories; each result is adopted by the context.
    // Real coefficients, highest power first.
    static MMD_Polynomial *fromRealList(SymbolTable *context, const CDSRArray<double> &highestFirst);
    // The polynomial x itself, named.
    static MMD_Polynomial *makeVariable(SymbolTable *context, const QString &name, std::int32_t kind);
    static MMD_Polynomial *integerConstant(SymbolTable *context, std::int32_t a);
    static MMD_Polynomial *realConstant(SymbolTable *context, double x);
    static MMD_Polynomial *complexConstant(SymbolTable *context, double re, double im);
    static MMD_Polynomial *blank(SymbolTable *context, std::int32_t kind, int count);
    // The constant 1 of a coefficient kind.
    static MMD_Polynomial *one(SymbolTable *context, std::int32_t kind);

    MMD_Polynomial *clone() const;
    void assign(const MMD_Object &other) override;

    QString toText() const override;
    QString toLanguageText() const override;
    QString toContentMathML() const override;

    std::int32_t coefficientKind() const { return typeKind(); }
    std::int32_t degree();
    std::int32_t maxExponent();
    // Sums like terms, drops top coefficients that are exactly zero; a degree
    // above 500 raises "Power value is too big in the operation with polynom".
    void normalize();
    // normalize() unless the polynomial is in normal form already.
    void normalizeIfSparse();
    bool isDense() const { return dense != 0; }
    void setDense(bool on) { dense = on ? 1 : 0; }
    void takeDegreeFromLastExponent();
    int termCount() const { return coefficients.count(); }
    UniWord &coefficientAt(int i) { return coefficients.checkedAt(i); }
    UniWord &exponentAt(int i) { return exponents.checkedAt(i); }
    QString variableName() const;
    void setVariableName(const QString &name) { variable = name; }
    // The value at x (of the coefficient kind) by Horner's rule.
    UniWord &evaluate(const UniWord &x, UniWord &result);
    // Normalises, then the coefficients from the highest power down as doubles.
    void toRealList(CDSRArray<double> &list);

    std::int32_t degreeCache = -1;
    QString variable;
    MArray<UniWord> exponents;
    MArray<UniWord> coefficients;
    std::int32_t dense = 0;

private:
    QString linearText(bool language);
};

// ---- arithmetic; results adopted by the left operand's context ----
EQUANTO_EXPORT MMD_Polynomial *polynomialAdd(MMD_Polynomial *a, MMD_Polynomial *b);
EQUANTO_EXPORT MMD_Polynomial *polynomialSubtract(MMD_Polynomial *a, MMD_Polynomial *b);
EQUANTO_EXPORT MMD_Polynomial *polynomialNegate(MMD_Polynomial *a);
EQUANTO_EXPORT MMD_Polynomial *polynomialCopy(MMD_Polynomial *a);
EQUANTO_EXPORT MMD_Polynomial *polynomialMultiply(MMD_Polynomial *a, MMD_Polynomial *b);
// n < 0 raises "Constant positive power expected in the operation with
// polynom"; a degree past 500 is refused before anything is multiplied.
EQUANTO_EXPORT MMD_Polynomial *polynomialPower(MMD_Polynomial *a, std::int32_t n);
// Both normalised first, so cancelled top terms do not count and two zero
// polynomials are equal; different coefficient kinds are unequal.
EQUANTO_EXPORT int polynomialEquals(MMD_Polynomial *a, MMD_Polynomial *b);
EQUANTO_EXPORT int polynomialNotEquals(MMD_Polynomial *a, MMD_Polynomial *b);
// By a number of the polynomial's kind; an integer polynomial gives a real
// one (integer 0 raises "Division by zero").
EQUANTO_EXPORT MMD_Polynomial *polynomialDivideByScalar(MMD_Polynomial *a, const UniWord &s);
// The rational function a / b, nothing cancelled.
EQUANTO_EXPORT MMD_RationalFun *polynomialDivide(MMD_Polynomial *a, MMD_Polynomial *b);

// ---- conversions ----
// The constant polynomial of a number (natural to complex) with the target
// coefficient kind.
EQUANTO_EXPORT MMD_Polynomial *polynomialFromNumber(SymbolTable *context, const UniWord &number, std::int32_t kind);
// To a wider coefficient kind.
EQUANTO_EXPORT MMD_Polynomial *polynomialConvert(MMD_Polynomial *a, std::int32_t kind);
// p / 1 as a rational function of the target coefficient kind.
EQUANTO_EXPORT MMD_RationalFun *polynomialToRationalFun(MMD_Polynomial *a, std::int32_t kind);

// Coefficient arithmetic of a kind (8, 11, 12), shared with rational
// functions: the number of the kind with the value v.
EQUANTO_EXPORT UniWord coefficientOfKind(std::int32_t kind, double v);
// A number value (natural to complex) converted to a coefficient kind.
EQUANTO_EXPORT UniWord convertNumber(const UniWord &number, std::int32_t kind);

#endif // MMD_POLYNOMIAL_H
