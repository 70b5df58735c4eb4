// Handlers of the named built-in functions. Numbers are read from the
// argument cells; vectors, polynomials and rational functions are copied
// into the numeric containers, computed there, and new values adopted by the
// engine context are built from the results.

#include "CalcBuiltins.h"

#include "CDSR_VMEval.h"
#include "CalcCall.h"
#include "CalcElementary.h"
#include "CalcError.h"
#include "CalcIntegers.h"
#include "CalcLinear.h"
#include "CalcOperations.h"
#include "CalcPolyNumerics.h"
#include "MMD_Collections.h"
#include "MMD_Polynomial.h"
#include "MMD_RationalFun.h"
#include "SymbolTable.h"

#include <QtCore/QStringList>

#include <cmath>

namespace {

// Operation codes compared directly with the op word of an instruction, so their values belong to
// the instruction encoding. 137 to 144 form an unbroken run that isBuiltinFunction tests as one
// range; 146 and 147 stand apart and are tested singly.
enum BuiltinOperation : std::int32_t {
    B_Log = 120,
    B_Atan2 = 123,
    B_Fmod = 124,
    B_Imag = 128,
    B_Pow10 = 129,
    B_Real = 130,
    B_PolyRoots = 137,
    B_PolyDer = 138,
    B_PolyInt = 139,
    B_PolyGcd = 140,
    B_PolyLcm = 141,
    B_LSolve = 142,
    B_RatfPart = 143,
    B_RatfDer = 144,
    B_Inverse = 146,
    B_EigenVals = 147
};

// Default tolerance of the eigenvalue root search.
constexpr double EigenTolerance = 0.001;

typedef CalcCall Args;

// The coefficient list of a polynomial argument.
CalcCoefficients coefficientsOf(const Args &a, int k)
{
    CalcCoefficients list;
    // A nonzero status is taken as a failed conversion. calcRaise does not return, so a list that
    // was not properly filled cannot reach the numerics.
    if (a.table().polynomialToRealList(a.arg(k), list) != 0)
        calcRaise(CalcMessage::InternalError);
    return list;
}

// The same for a polynomial object, used for the two halves of a rational function. A null half is
// an internal error.
CalcCoefficients coefficientsOf(MMD_Polynomial *p)
{
    if (!p)
        calcRaise(CalcMessage::InternalError);
    CalcCoefficients list;
    p->toRealList(list);
    return list;
}

// A real polynomial value from a list; an empty list is the polynomial 0.
MMD_Polynomial *polynomialOf(SymbolTable &context, const CalcCoefficients &list)
{
    if (list.empty()) {
        CalcCoefficients zero;
        zero.append(0.0);
        return context.makeRealPolynomial(zero);
    }
    return context.makeRealPolynomial(list);
}

// Reads the argument into the engine's base matrix and copies that into the numeric matrix type.
// The numerics then work on their own cells and cannot change the matrix held by the argument.
CalcRealMatrix matrixOf(const Args &a, int k)
{
    CDSRBaseMatrix<double> m;
    if (a.table().toRealMatrix(a.arg(k), m) != 0)
        calcRaise(CalcMessage::InternalError);
    return CalcRealMatrix(m);
}

// Every root record as multiplicity copies of a complex number.
MMD_Vector *rootVector(SymbolTable &context, const CDSRArray<tagROOT_INFO> &roots)
{
    CDSRArray<CDSRComplex> values;
    for (const tagROOT_INFO &r : roots) {
        // A record with value 2 and multiplicity 3 gives the cells 2, 2, 2; multiplicity 0 adds
        // nothing. The imaginary part is read just for records marked complex, otherwise it is set
        // to 0.
        for (std::int32_t k = 0; k < r.multiplicity; ++k)
            values.append(CDSRComplex(r.re, r.isComplex ? r.im : 0.0));
    }
    return context.fromComplexArray(values);
}

// Refuses 0 and negative values before the cast to unsigned. Without the test, -1 would turn into
// 4294967295 and ask for an enormous amount of work.
std::uint32_t positiveNatural(const UniWord &v)
{
    if (v.word(0) < 1)
        calcRaise(CalcMessage::OutOfRange);
    return static_cast<std::uint32_t>(v.word(0));
}

// A complex number counts as finite when both its parts are. Kinds other than real and complex
// pass as finite, because the floating-point test does not apply to them.
bool isFinite(const UniWord &v)
{
    switch (v.kind()) {
    case DT_Real:
        return std::isfinite(v.realValue());
    case DT_Complex:
        return std::isfinite(v.re()) && std::isfinite(v.im());
    default:
        return true;
    }
}

// Tells NaN from infinity once isFinite has failed, so that elementary can choose the message. One
// NaN part is enough for a complex number.
bool isNotANumber(const UniWord &v)
{
    if (v.kind() == DT_Complex)
        return std::isnan(v.re()) || std::isnan(v.im());
    return v.kind() == DT_Real && std::isnan(v.realValue());
}

// Computes a function of one or two arguments. Any other argument count leaves the flag false and
// ends in the internal error, as does an operation the called routine declines.
std::int32_t elementary(const Args &a)
{
    UniWord r;
    bool done = false;
    if (a.count() == 1)
        done = elementaryFunction(a.op(), a.arg(0), r);
    else if (a.count() == 2)
        done = elementaryFunction2(a.op(), a.arg(0), a.arg(1), r);
    if (!done)
        calcRaise(CalcMessage::InternalError);
    // A finite argument whose function value is not a finite number (the
    // square root of -1, the logarithm of 0) is refused, never written as
    // "nan" or "inf".
    bool finiteArguments = true;
    // The arguments can still be inspected here because the value went into a local: the result
    // cell is the cell of argument 0.
    for (int k = 0; k < a.count(); ++k)
        finiteArguments = finiteArguments && isFinite(a.arg(k));
    // NaN, as from the square root of -1, reports OutsideDomain; an infinity, as from the
    // logarithm of 0, reports OutOfRange. If an argument was itself not finite, the result passes
    // through unchanged.
    if (finiteArguments && !isFinite(r))
        calcRaise(isNotANumber(r) ? CalcMessage::OutsideDomain : CalcMessage::OutOfRange);
    a.result() = r;
    return a.change();
}

// Called without arguments, it writes to the free cell at the stack position and change() gives 1,
// so the value is pushed.
std::int32_t randomNumber(const Args &a)
{
    randomValue(a.result());
    return a.change();
}

// One argument goes to primesByTrial, two are the bounds for primesBetween. Each argument must be
// at least 1, which positiveNatural checks before any list is built.
std::int32_t primes(const Args &a)
{
    CDSRArray<CDSRNatural> list;
    if (a.count() == 1) {
        primesByTrial(positiveNatural(a.arg(0)), list);
    } else {
        const std::uint32_t low = positiveNatural(a.arg(0));
        const std::uint32_t high = positiveNatural(a.arg(1));
        primesBetween(low, high, list);
    }
    // The arguments have been read by now, so overwriting the cell of argument 0 loses nothing.
    a.result().setVector(a.table().fromNaturalArray(list));
    return a.change();
}

// Trial division up to the square root: every natural is answered without
// listing the primes below it.
std::int32_t isPrimeHandler(const Args &a)
{
    a.result().setInteger(isPrime(positiveNatural(a.arg(0))));
    return a.change();
}

// Alternative 0 takes a list of naturals and answers a natural; the others read real values,
// reduce them to naturals and answer an integer. Both paths meet in the same gcd or lcm routine.
std::int32_t gcdLcm(const Args &a)
{
    CDSRArray<CDSRNatural> list;
    if (a.alternative() == 0) {
        if (a.table().toNaturalArray(a.arg(0), list) != 0)
            calcRaise(CalcMessage::InternalError);
    } else {
        // Integers and reals: whole numbers, taken by their size; a zero
        // divides nothing but is divided by everything.
        CDSRArray<double> values;
        if (a.table().toRealVector(a.arg(0), values) != 0)
            calcRaise(CalcMessage::InternalError);
        for (double v : values) {
            // Written as a negated equality so that NaN, which equals nothing, is refused as well.
            // Infinity equals its own truncation and passes here, but the size test below stops
            // it.
            if (!(v == std::trunc(v)))
                calcRaise(CalcMessage::WholeNumbersExpected);
            // Bounds the value before the cast, since converting a double that does not fit an
            // integer type is undefined. -12 goes into the list as 12.
            if (std::fabs(v) > 2147483647.0)
                calcRaise(CalcMessage::OutOfRange);
            list.append(static_cast<CDSRNatural>(std::fabs(v)));
        }
    }
    const CDSRNatural v = a.op() == OP_Gcd ? naturalListGcd(list) : naturalListLcm(list);
    // The result must fit a signed 32-bit cell: an lcm of 2499950000, from 50000 and 49999, is
    // refused. A natural result must also be at least 1, while the integer alternatives may answer
    // 0.
    if (v > 2147483647u || (a.alternative() == 0 && v < 1))
        calcRaise(CalcMessage::OutOfRange);
    if (a.alternative() == 0)
        a.result().setNatural(static_cast<std::int32_t>(v));
    else
        a.result().setInteger(static_cast<std::int32_t>(v));
    return a.change();
}

// Copies the first polynomial into a coefficient list and works on lists from there. The roots
// give a vector and return early; the other operations fill the output list and share the final
// conversion to a polynomial.
std::int32_t polynomialFunction(const Args &a)
{
    SymbolTable &context = a.table();
    const CalcCoefficients p = coefficientsOf(a, 0);
    CalcCoefficients out;
    switch (a.op()) {
    case B_PolyRoots: {
        // The tolerance is an optional second argument; without it the default of the polynomial
        // numerics applies.
        const double tolerance = a.count() > 1 ? a.arg(1).realValue() : CalcPolyNumerics::RootTolerance;
        CDSRArray<tagROOT_INFO> roots;
        polyRoots(p, roots, tolerance);
        a.result().setVector(rootVector(context, roots));
        return a.change();
    }
    case B_PolyDer:
        polyDerivative(p, a.arg(1).word(0), out);
        break;
    case B_PolyInt:
        polyIntegral(p, out, a.arg(1).realValue(), a.arg(2).realValue());
        break;
    case B_PolyGcd:
        polyGcd(p, coefficientsOf(a, 1), out);
        break;
    case B_PolyLcm:
        polyLcm(p, coefficientsOf(a, 1), out);
        break;
    default:
        calcRaise(CalcMessage::InternalError);
    }
    // Set last, because this cell held the first polynomial. An empty output list becomes the
    // polynomial 0 in polynomialOf.
    a.result().setPolynomial(polynomialOf(context, out));
    return a.change();
}

// Solves the system given by a matrix and a right-hand side. A third argument, if present, must be
// a string and is handed to slaeSolve as the method name.
std::int32_t linearSystem(const Args &a)
{
    QString method;
    if (a.count() == 3) {
        const MMD_String *name = a.arg(2).asString();
        if (!name)
            calcRaise(CalcMessage::InternalError);
        method = name->text;
    }
    const CalcRealMatrix m = matrixOf(a, 0);
    CDSRArray<double> values;
    if (a.table().toRealVector(a.arg(1), values) != 0)
        calcRaise(CalcMessage::InternalError);
    const CalcRealVector b(values);
    CalcRealVector x;
    slaeSolve(m, b, x, method);
    // The solver's vector is copied into the array type that the context builds new vectors from.
    CDSRArray<double> solution;
    for (double v : x)
        solution.append(v);
    a.result().setVector(a.table().fromRealVector(solution));
    return a.change();
}

// Handles the derivative, which gives a new rational function, and the decomposition into partial
// fractions, which gives a string with the terms joined by plus signs.
std::int32_t rationalFunction(const Args &a)
{
    SymbolTable &context = a.table();
    MMD_RationalFun *f = a.arg(0).asRationalFun();
    if (!f)
        calcRaise(CalcMessage::InternalError);
    const CalcCoefficients n = coefficientsOf(f->numerator);
    const CalcCoefficients d = coefficientsOf(f->denominator);
    if (a.op() == B_RatfDer) {
        CalcCoefficients n2, d2;
        rationalDerivative(n, d, n2, d2);
        MMD_Polynomial *top = polynomialOf(context, n2);
        MMD_Polynomial *bottom = polynomialOf(context, d2);
        a.result().setRationalFun(context.adopt(new MMD_RationalFun(&context, top, bottom)));
        return a.change();
    }
    CDSRArray<CalcCoefficients> numerators, denominators;
    CDSRArray<unsigned long> powers;
    QStringList terms;
    // An improper fraction first gives its polynomial part: the terms
    // decompose the remainder, never a numerator cut to the denominator's
    // length.
    CalcCoefficients top = n, rest = n;
    // Coefficients run from the highest power down, so leading zeros must go before the list size
    // can stand for the degree: 0, 0, 3 becomes 3. The last coefficient stays, so the zero
    // polynomial keeps one entry.
    while (top.size() > 1 && top[0] == 0.0)
        top.erase(top.begin());
    CalcCoefficients bottom = d;
    while (bottom.size() > 1 && bottom[0] == 0.0)
        bottom.erase(bottom.begin());
    if (bottom.size() == 1) {
        // A constant denominator leaves no fractions: the polynomial itself.
        if (bottom[0] == 0.0)
            calcRaise(CalcMessage::DivisionByZero);
        for (double &c : top)
            c /= bottom[0];
        a.result().setString(context.adopt(new MMD_String(&context, polynomialOf(context, top)->toLanguageText())));
        return a.change();
    }
    // For (x^2 + 1) / (x - 1) the sizes are 3 and 2, so the division gives the whole part x + 1
    // and the remainder 2. A proper fraction skips this and is decomposed from the unchanged
    // numerator.
    if (top.size() >= bottom.size()) {
        CalcCoefficients whole;
        polyDivide(top, bottom, whole, rest);
        terms << polynomialOf(context, whole)->toLanguageText();
    }
    // The three output arrays run in parallel: entry t of each describes the same term.
    partialFractions(rest, d, numerators, denominators, powers);
    for (std::size_t t = 0; t < numerators.size(); ++t) {
        MMD_Polynomial *top = polynomialOf(context, numerators[t]);
        MMD_Polynomial *factor = polynomialOf(context, denominators[t]);
        // A term pairs numerator and factor in one rational function, so a difference between
        // their coefficient kinds is stopped before that object is made.
        if (top->coefficientKind() != factor->coefficientKind())
            calcRaise(CalcMessage::InternalError);
        auto *term = context.adopt(new MMD_RationalFun(&context, top, factor));
        if (powers[t] <= 1) {
            terms << term->toLanguageText();
            continue;
        }
        // A repeated factor F of power j is written once, as N / (F)^j.
        terms << QStringLiteral("@fraction(%1, (%2)^%3)")
                     .arg(top->toLanguageText(), factor->toLanguageText())
                     .arg(powers[t]);
    }
    a.result().setString(context.adopt(new MMD_String(&context, terms.join(QStringLiteral(" + ")))));
    return a.change();
}

// Only alternative 0, the real matrix, is computed; any other ends in NotSupported.
std::int32_t inverse(const Args &a)
{
    if (a.alternative() != 0) {
        CDSRBaseMatrix<CDSRComplex> m;
        a.table().toComplexMatrix(a.arg(0), m);
        calcRaise(CalcMessage::NotSupported);
    }
    const CalcRealMatrix m = matrixOf(a, 0);
    // Checked before the target is allocated, since the target takes both its dimensions from the
    // source and invertMatrix is handed a square pair.
    if (m.rowCount() != m.columnCount())
        calcRaise(CalcLinearMessage::NotSquare);
    CalcRealMatrix b(m.rowCount(), m.columnCount(), 0.0);
    invertMatrix(m, b);
    a.result().setVector(a.table().fromRealMatrix(b));
    return a.change();
}

// The eigenvalues arrive as root records and are spread out by multiplicity, so a double
// eigenvalue fills two cells. An optional second argument replaces the default tolerance.
std::int32_t eigenvalues(const Args &a)
{
    const CalcRealMatrix m = matrixOf(a, 0);
    const double tolerance = a.count() > 1 ? a.arg(1).realValue() : EigenTolerance;
    CDSRArray<tagROOT_INFO> roots;
    matrixEigenvalues(m, roots, tolerance);
    a.result().setVector(rootVector(a.table(), roots));
    return a.change();
}

} // namespace

// CalcHandlers.cpp asks this when it fills its operation table. Keep it in step with
// executeBuiltinFunction: an operation accepted here but not dispatched there ends in
// NotSupported.
bool isBuiltinFunction(std::int32_t op)
{
    return (op >= 95 && op <= 131) || op == OP_Primes || op == OP_IsPrime || op == OP_Gcd || op == OP_Lcm
           || (op >= B_PolyRoots && op <= B_RatfDer) || op == B_Inverse || op == B_EigenVals;
}

// Dispatches on the op word. The random number is tested before the range of elementary functions,
// so its code cannot be taken for one of them.
std::int32_t executeBuiltinFunction(CDSR_VMEval &machine, const VMInstruction &instruction,
                                    std::int32_t stackPosition)
{
    // Holds references to the machine and the instruction, so it must not outlive this call.
    const Args a{machine, instruction, stackPosition};
    const std::int32_t op = a.op();
    if (op == OP_Random)
        return randomNumber(a);
    if (op >= 95 && op <= 130)
        return elementary(a);
    switch (op) {
    case OP_Primes:
        return primes(a);
    case OP_IsPrime:
        return isPrimeHandler(a);
    case OP_Gcd:
    case OP_Lcm:
        return gcdLcm(a);
    case B_PolyRoots:
    case B_PolyDer:
    case B_PolyInt:
    case B_PolyGcd:
    case B_PolyLcm:
        return polynomialFunction(a);
    case B_LSolve:
        return linearSystem(a);
    case B_RatfPart:
    case B_RatfDer:
        return rationalFunction(a);
    case B_Inverse:
        return inverse(a);
    case B_EigenVals:
        return eigenvalues(a);
    default:
        calcRaise(CalcMessage::NotSupported);
    }
}
