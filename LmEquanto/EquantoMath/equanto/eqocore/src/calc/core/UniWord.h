#ifndef UNIWORD_H
#define UNIWORD_H

// The one value type of the calculation engine: a fixed-size tagged cell. The
// kind is a data-type number (CalcDataTypes.h). Numbers live in the cell;
// strings, polynomials, rational functions, vectors, groups and sets live in
// math objects owned by the engine context, and the cell only refers to them.
//
// Scalar operations take their operands by value (so the result cell may be
// one of them), store the result with the setter of the result kind and
// return the result cell. Failures throw CalcError with "Division by zero" or
// "Result of the operation is out of range" and leave the result cell as it
// was. Integer and rational arithmetic is checked: a result or step that does
// not fit 32 bits is out of range, never a silent wrap.

#include "CalcDataTypes.h"
#include "EquantoGlobal.h"

#include <QtCore/QString>

#include <cstdint>

class MMD_Object;
class MMD_String;
class MMD_Polynomial;
class MMD_RationalFun;
class MMD_Vector;
class MMD_Set;
class SymbolTable;

class EQUANTO_EXPORT UniWord
{
public:
    // Kind 4 ("none") with all payload zero.
    UniWord();
    UniWord(const UniWord &other);
    UniWord &operator=(const UniWord &other);
    virtual ~UniWord();

    static UniWord integerZero();
    static UniWord makeReference(std::int32_t w0, std::int32_t w1, std::int32_t w2, std::int32_t w3);
    static UniWord natural(std::int32_t n);
    static UniWord integer(std::int32_t n);
    static UniWord rational(std::int32_t numerator, std::int32_t denominator);
    static UniWord real(double x);
    static UniWord complex(double re, double im);

    // Copies the kind and the payload words that the kind uses.
    void assign(const UniWord &other);

    void setNatural(std::int32_t n);
    void setInteger(std::int32_t n);
    void setRational(std::int32_t numerator, std::int32_t denominator);
    void setReal(double x);
    void setComplex(double re, double im);
    // A compound kind (14, 15, 17, 19, 22, 23) referring to the object.
    void setObjectValue(std::int32_t kind, MMD_Object *object);
    void setString(MMD_String *s);
    void setPolynomial(MMD_Polynomial *p);
    void setRationalFun(MMD_RationalFun *f);
    void setVector(MMD_Vector *v);
    void setSet(MMD_Set *s);
    void setGroup(MMD_Object *g);
    void setReference(std::int32_t w0, std::int32_t w1, std::int32_t w2, std::int32_t w3);
    // The kind with its default payload (natural 1, rational 1/1, zeros else).
    void reset(std::int32_t kind);

    std::int32_t kind() const { return m_kind; }
    void setKind(std::int32_t kind) { m_kind = kind; }
    std::int32_t word(int i) const { return w[i]; }
    void setWord(int i, std::int32_t value) { w[i] = value; }
    std::int32_t numerator() const { return w[0]; }
    std::int32_t denominator() const { return w[1]; }
    double realValue() const;
    double re() const { return m_re; }
    double im() const { return m_im; }
    // The object a compound value refers to (null for other kinds).
    MMD_Object *object() const;
    // The object of a value of that kind; null for another kind.
    MMD_String *asString() const;
    MMD_Polynomial *asPolynomial() const;
    MMD_RationalFun *asRationalFun() const;
    MMD_Vector *asVector() const;
    MMD_Set *asSet() const;
    static bool isReferenceKind(std::int32_t kind);
    // The value of a number kind (natural to real) as a double.
    double toDouble() const;

    // 1 when both have one kind and equal values, else 0.
    int equals(const UniWord &other) const;

    // Helpers of polynomial output; a natural raises the out-of-range error.
    int isNegative() const;
    int isZero() const;
    int isUnit() const;

    typedef UniWord &(*BinaryRoutine)(UniWord &, UniWord, UniWord);
    typedef UniWord &(*UnaryRoutine)(UniWord &, UniWord);
    // The scalar routines of one number kind; null where the kind has none
    // (naturals have no subtraction or negation).
    struct KindRoutines
    {
        BinaryRoutine add;
        BinaryRoutine subtract;
        BinaryRoutine multiply;
        BinaryRoutine power;
        UnaryRoutine negate;
        UnaryRoutine plus;
        UnaryRoutine abs;
    };
    // Those of natural, integer, rational, real or complex; null for other kinds.
    static const KindRoutines *routinesOf(std::int32_t kind);

    // a + b and a - b for two values of one kind; -1 (result untouched) for
    // different or unhandled kinds, else 0.
    static int addSameKind(UniWord &result, const UniWord &a, const UniWord &b);
    static int subtractSameKind(UniWord &result, const UniWord &a, const UniWord &b);

    // Natural numbers (1..2147483647).
    static UniWord &natAdd(UniWord &r, UniWord a, UniWord b);
    static UniWord &natMul(UniWord &r, UniWord a, UniWord b);
    // The remainder as a natural; a remainder of 0 is the integer 0.
    static UniWord &natRem(UniWord &r, UniWord a, UniWord b);
    static UniWord &natPow(UniWord &r, UniWord a, UniWord n);
    static UniWord &natAbs(UniWord &r, UniWord a);
    static UniWord &natPlus(UniWord &r, UniWord a);

    // Integers.
    static UniWord &intAdd(UniWord &r, UniWord a, UniWord b);
    static UniWord &intSub(UniWord &r, UniWord a, UniWord b);
    static UniWord &intMul(UniWord &r, UniWord a, UniWord b);
    static UniWord &intNeg(UniWord &r, UniWord a);
    static UniWord &intPow(UniWord &r, UniWord a, UniWord n);
    static UniWord &intRem(UniWord &r, UniWord a, UniWord b);
    // A rational (a / g) over (b / g), the sign left where it falls.
    static UniWord &intDiv(UniWord &r, UniWord a, UniWord b);
    static UniWord &intAbs(UniWord &r, UniWord a);
    // Unary + of a natural or an integer: the value as an integer.
    static UniWord &intPlus(UniWord &r, UniWord a);

    // Rationals (reduced, not sign-normalised).
    static UniWord &ratAdd(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratSub(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratMul(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratDiv(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratPow(UniWord &r, UniWord a, UniWord n);
    static UniWord &ratNeg(UniWord &r, UniWord a);
    static UniWord &ratAbs(UniWord &r, UniWord a);
    static UniWord &ratPlus(UniWord &r, UniWord a);

    // Reals (IEEE, no checks).
    static UniWord &realAdd(UniWord &r, UniWord a, UniWord b);
    static UniWord &realSub(UniWord &r, UniWord a, UniWord b);
    static UniWord &realMul(UniWord &r, UniWord a, UniWord b);
    static UniWord &realDiv(UniWord &r, UniWord a, UniWord b);
    static UniWord &realNeg(UniWord &r, UniWord a);
    static UniWord &realAbs(UniWord &r, UniWord a);
    static UniWord &realPow(UniWord &r, UniWord a, UniWord n);
    static UniWord &realPlus(UniWord &r, UniWord a);

    // Complex numbers.
    static UniWord &cplxAdd(UniWord &r, UniWord a, UniWord b);
    static UniWord &cplxSub(UniWord &r, UniWord a, UniWord b);
    static UniWord &cplxMul(UniWord &r, UniWord a, UniWord b);
    // Smith's method; a zero or non-finite divisor gives NaN + NaN i.
    static UniWord &cplxDiv(UniWord &r, UniWord a, UniWord b);
    static UniWord &cplxNeg(UniWord &r, UniWord a);
    static UniWord &cplxPow(UniWord &r, UniWord a, UniWord n);
    // The modulus as a real.
    static UniWord &cplxAbs(UniWord &r, UniWord a);
    static UniWord &cplxPlus(UniWord &r, UniWord a);
    // Smith's division on plain parts.
    static void complexDivide(double x, double y, double u, double v, double *re, double *im);

    // Comparisons; the results are the integers 0 and 1. Naturals use the
    // integer forms.
    static UniWord &intEq(UniWord &r, UniWord a, UniWord b);
    static UniWord &intNe(UniWord &r, UniWord a, UniWord b);
    static UniWord &intLt(UniWord &r, UniWord a, UniWord b);
    static UniWord &intLe(UniWord &r, UniWord a, UniWord b);
    static UniWord &intGt(UniWord &r, UniWord a, UniWord b);
    static UniWord &intGe(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratEq(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratNe(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratLt(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratLe(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratGt(UniWord &r, UniWord a, UniWord b);
    static UniWord &ratGe(UniWord &r, UniWord a, UniWord b);
    static UniWord &realEq(UniWord &r, UniWord a, UniWord b);
    static UniWord &realNe(UniWord &r, UniWord a, UniWord b);
    static UniWord &realLt(UniWord &r, UniWord a, UniWord b);
    static UniWord &realLe(UniWord &r, UniWord a, UniWord b);
    static UniWord &realGt(UniWord &r, UniWord a, UniWord b);
    static UniWord &realGe(UniWord &r, UniWord a, UniWord b);
    static UniWord &cplxEq(UniWord &r, UniWord a, UniWord b);
    static UniWord &cplxNe(UniWord &r, UniWord a, UniWord b);

    // Logic on truth values (non-zero is true); integer results 0 and 1.
    static UniWord &logicAnd(UniWord &r, UniWord a, UniWord b);
    static UniWord &logicOr(UniWord &r, UniWord a, UniWord b);
    static UniWord &logicNot(UniWord &r, UniWord a);

    // Conversions between number kinds.
    static UniWord &natToInt(UniWord &r, UniWord a);
    static UniWord &toBits(UniWord &r, UniWord a);
    static UniWord &intToRat(UniWord &r, UniWord a);
    static UniWord &intToReal(UniWord &r, UniWord a);
    static UniWord &intToComplex(UniWord &r, UniWord a);
    static UniWord &ratToReal(UniWord &r, UniWord a);
    static UniWord &ratToComplex(UniWord &r, UniWord a);
    static UniWord &realToComplex(UniWord &r, UniWord a);
    // Leaves the result cell as it is.
    static UniWord &identity(UniWord &r);

    // The value in three notations, with the output precision of the
    // context (3 without one).
    virtual QString toText(const SymbolTable *context) const;
    virtual QString toLanguageText(const SymbolTable *context) const;
    virtual QString toContentMathML(const SymbolTable *context) const;

private:
    double m_re = 0.0;
    double m_im = 0.0;
    std::int32_t w[4] = {0, 0, 0, 0};
    std::int32_t m_kind = DT_None;
};

// Output helpers shared with polynomial output. The three pieces of a complex
// number: real text, sign text, imaginary text; the whole text is their join.
struct ComplexTextParts
{
    QString real;
    QString sign;
    QString imaginary;
    QString whole() const { return real + sign + imaginary; }
};
EQUANTO_EXPORT int outputPrecisionOf(const SymbolTable *context);
// A whole number that a double holds exactly (up to 2^53) in full, any other
// real with p significant digits in the %g style.
EQUANTO_EXPORT QString formatRealText(double x, int precision);
EQUANTO_EXPORT QString formatComplexText(int precision, double re, double im, ComplexTextParts *parts = nullptr);
EQUANTO_EXPORT QString formatComplexLanguage(int precision, double re, double im, ComplexTextParts *parts = nullptr);

// The engine's zero bound, relative to the size of the operands: a result
// smaller than the bound times its operands is rounding noise of 0.
constexpr double CalcZeroBound = 2.220446049250313e-13;
// The bound of a sum or difference: a few units in the last place of the
// larger operand, what the operands' own rounding leaves of equal values.
constexpr double CalcCancellationBound = 8 * 2.220446049250313e-16;
// x, or 0 when it is noise beside a value of the given size.
inline double calcNoiseToZero(double x, double size, double bound = CalcZeroBound)
{
    return x != 0.0 && (x < 0 ? -x : x) <= bound * (size < 0 ? -size : size) ? 0.0 : x;
}

#endif // UNIWORD_H
