/*
 * Compact tables of integer type codes describe operations, conversions, presentation symbols and
 * constants; the build functions expand them into type descriptors and register them in a
 * SymbolTable. alternativesOf turns the rows of one operation into function types, and signatureOf
 * folds these into the one descriptor that registerOperation stores. The descriptors are made
 * through the context's TypeTable. conversionOperation and basicConversionOperation search the
 * conversion table directly, one by exact type pair, the other by target kind. Row order carries
 * meaning: it fixes the order of the alternatives, the default coefficients and the global slots
 * of the constants.
 */
#include "CalcCatalogue.h"

#include "SymbolTable.h"

#include <cstddef>

using namespace CalcTypeCode;

namespace {

// ---- type codes of the tables ----

constexpr std::int32_t X = Member;
// SET and VEC used bare mean a set or vector without an element type, unlike setOf(INT) or
// vec(INT).
constexpr std::int32_t NAT = DT_Natural, INT = DT_Integer, BITS = DT_Bits, RAT = DT_Rational, REAL = DT_Real,
                       CPLX = DT_Complex, BOOL = DT_Bool, STR = DT_String, RANGE = DT_Range,
                       GSTR = DT_GroupString, AGROUP = DT_AbstractGroup, SET = DT_Set, ANY = DT_Ignore,
                       NONE = DT_None, UNKNOWN = DT_Unknown, VEC = DT_Vector;

// This helper and the next three pack a kind and an element kind into one code. The element may be
// X, as in vec(X), and is then filled in by substitute.
constexpr std::int32_t poly(std::int32_t e)
{
    return make(DT_Polynomial, e);
}
constexpr std::int32_t ratf(std::int32_t e)
{
    return make(DT_RationalFun, e);
}
constexpr std::int32_t vec(std::int32_t e)
{
    return make(DT_Vector, e);
}
constexpr std::int32_t setOf(std::int32_t e)
{
    return make(DT_Set, e);
}
// With the l-value flag.
constexpr std::int32_t lv(std::int32_t code)
{
    // The flag is or-ed onto a finished code and so works on X as well: substitute keeps the flags
    // of the pattern, and lv(X) with REAL becomes REAL with the l-value flag.
    return code | make(0, 0, VF_LValue);
}

// ---- member lists ("over ...") ----

#define CALC_NUM NAT, INT, RAT, REAL, CPLX
// Coefficients are INT, REAL or CPLX. As there are no rational ones, dividing poly(INT) by INT
// gives poly(REAL) in the rows below.
#define CALC_POLY poly(INT), poly(REAL), poly(CPLX)
#define CALC_RATF ratf(INT), ratf(REAL), ratf(CPLX)
#define CALC_VEC vec(NAT), vec(INT), vec(RAT), vec(REAL), vec(CPLX)
// Lacks vec(NAT). OP_Power has a row of its own for it, with the result vec(INT); OP_Minus has
// none.
#define CALC_VEC4 vec(INT), vec(RAT), vec(REAL), vec(CPLX)

// A row over one of these lists yields one alternative per member, in list order, so reordering a
// list reorders the alternatives. A list used with vec(X) or poly(X) may hold plain kinds only,
// since substitute puts the member into the element place.
const std::int32_t overNumbers[] = {CALC_NUM};
const std::int32_t overNatToReal[] = {NAT, INT, RAT, REAL};
const std::int32_t overIntToCplx[] = {INT, RAT, REAL, CPLX};
const std::int32_t overCoefficients[] = {INT, REAL, CPLX};
const std::int32_t overRatf[] = {CALC_RATF};
const std::int32_t overVec[] = {CALC_VEC};
const std::int32_t overVec4[] = {CALC_VEC4};
const std::int32_t overPolyRatf[] = {CALC_POLY, CALC_RATF};
// 16 members: 5 numbers, 3 polynomials, 3 rational functions and 5 vectors. OP_Plus uses the list
// for its binary and its unary row with one string row between them, which makes 16 + 1 + 16 = 33
// alternatives.
const std::int32_t overArithmetic[] = {CALC_NUM, CALC_POLY, CALC_RATF, CALC_VEC};
// NAT is missing, so OP_Minus has no alternative that takes or returns a natural number.
const std::int32_t overSigned[] = {INT, RAT, REAL, CPLX, CALC_POLY, CALC_RATF, CALC_VEC4};
const std::int32_t overValues[] = {CALC_NUM, BOOL, STR, CALC_POLY, CALC_RATF, CALC_VEC, RANGE, GSTR, AGROUP, SET};
const std::int32_t overComparable[] = {CALC_NUM, BOOL, STR, CALC_POLY, CALC_RATF, CALC_VEC, SET};
// The same as overValues without RANGE, so there is no assignment alternative for a range.
const std::int32_t overAssignable[] = {CALC_NUM, BOOL, STR, CALC_POLY, CALC_RATF, CALC_VEC, GSTR, AGROUP, SET};
const std::int32_t overEquation[] = {CALC_NUM, CALC_VEC, GSTR};
const std::int32_t overInequality[] = {CALC_NUM, CALC_VEC};
// NAT is missing because its power has a separate row, directly before the one that uses this
// list.
const std::int32_t overPowerNat[] = {INT, RAT, REAL, CPLX, GSTR};
// The members of overNumbers in another order: REAL comes before RAT, so the third and fourth
// alternatives change places.
const std::int32_t overPrime[] = {NAT, INT, REAL, RAT, CPLX};

#undef CALC_NUM
#undef CALC_POLY
#undef CALC_RATF
#undef CALC_VEC
#undef CALC_VEC4

// Takes the array by reference to deduce N, so overCount follows the list when members are added,
// and a mere pointer does not compile.
template <std::size_t N>
constexpr int countOf(const std::int32_t (&)[N])
{
    return int(N);
}

// One row of a signature table: (params) -> result, once, or once per member
// of a list with X standing for the member.
struct SignatureRow
{
    std::int32_t op;
    int paramCount;
    // Three parameters are the limit of a row; the places from paramCount on are filled with 0 and
    // not read.
    std::int32_t params[3];
    std::int32_t result;
    // Null for a row that stands for itself. Such a row must not contain X, since the member
    // filled in would be 0.
    const std::int32_t *over;
    int overCount;
};

#define ROW(op, n, p0, p1, p2, result) {op, n, {p0, p1, p2}, result, nullptr, 0}
#define OVER(op, n, p0, p1, p2, result, list) {op, n, {p0, p1, p2}, result, list, countOf(list)}

// The alternatives of every operation and function, in their fixed order.
const SignatureRow signatureRows[] = {
    ROW(OP_SetAdd, 2, SET, SET, 0, SET),
    ROW(OP_SetMul, 2, SET, SET, 0, SET),
    OVER(OP_In, 2, X, SET, 0, BOOL, overValues),
    OVER(OP_NotIn, 2, X, SET, 0, BOOL, overValues),
    ROW(OP_SetIn, 2, SET, SET, 0, BOOL),
    ROW(OP_SetInInv, 2, SET, SET, 0, BOOL),
    ROW(OP_SetInEq, 2, SET, SET, 0, BOOL),
    ROW(OP_SetInEqInv, 2, SET, SET, 0, BOOL),
    ROW(OP_SetNotIn, 2, SET, SET, 0, BOOL),
    OVER(OP_Parentheses, 1, X, 0, 0, X, overValues),
    OVER(OP_Index, 2, vec(X), INT, 0, X, overNumbers),
    OVER(OP_Index, 2, vec(X), INT, 0, vec(X), overNumbers),
    // "{}" is built apart (its one parameter is an argument list).
    OVER(OP_Plus, 2, X, X, 0, X, overArithmetic),
    ROW(OP_Plus, 2, STR, STR, 0, STR),
    OVER(OP_Plus, 1, X, 0, 0, X, overArithmetic),
    OVER(OP_Minus, 2, X, X, 0, X, overSigned),
    OVER(OP_Minus, 1, X, 0, 0, X, overSigned),
    ROW(OP_Minus, 2, SET, SET, 0, SET),
    OVER(OP_Times, 2, X, X, 0, X, overArithmetic),
    ROW(OP_Times, 2, GSTR, GSTR, 0, GSTR),
    OVER(OP_Times, 2, vec(X), vec(X), 0, X, overNumbers),
    OVER(OP_Times, 2, vec(X), X, 0, vec(X), overNumbers),
    OVER(OP_Times, 2, X, vec(X), 0, vec(X), overNumbers),
    ROW(OP_Times, 2, SET, SET, 0, SET),
    ROW(OP_Divide, 2, NAT, NAT, 0, RAT),
    ROW(OP_Divide, 2, INT, INT, 0, RAT),
    ROW(OP_Divide, 2, RAT, RAT, 0, RAT),
    ROW(OP_Divide, 2, REAL, REAL, 0, REAL),
    ROW(OP_Divide, 2, CPLX, CPLX, 0, CPLX),
    ROW(OP_Divide, 2, poly(INT), INT, 0, poly(REAL)),
    ROW(OP_Divide, 2, poly(REAL), REAL, 0, poly(REAL)),
    ROW(OP_Divide, 2, poly(CPLX), CPLX, 0, poly(CPLX)),
    OVER(OP_Divide, 2, poly(X), poly(X), 0, ratf(X), overCoefficients),
    OVER(OP_Divide, 2, X, X, 0, X, overRatf),
    ROW(OP_Divide, 2, vec(NAT), NAT, 0, vec(RAT)),
    ROW(OP_Divide, 2, vec(INT), INT, 0, vec(RAT)),
    ROW(OP_Divide, 2, vec(RAT), RAT, 0, vec(RAT)),
    ROW(OP_Divide, 2, vec(REAL), REAL, 0, vec(REAL)),
    ROW(OP_Divide, 2, vec(CPLX), CPLX, 0, vec(CPLX)),
    ROW(OP_Remainder, 2, NAT, NAT, 0, NAT),
    ROW(OP_Remainder, 2, INT, INT, 0, INT),
    // numbers written without a type are real
    ROW(OP_Remainder, 2, REAL, REAL, 0, REAL),
    ROW(OP_Power, 2, NAT, NAT, 0, NAT),
    OVER(OP_Power, 2, X, NAT, 0, X, overPowerNat),
    OVER(OP_Power, 2, X, REAL, 0, REAL, overNatToReal),
    ROW(OP_Power, 2, CPLX, REAL, 0, CPLX),
    ROW(OP_Power, 2, CPLX, CPLX, 0, CPLX),
    OVER(OP_Power, 2, X, INT, 0, X, overPolyRatf),
    ROW(OP_Power, 2, vec(NAT), INT, 0, vec(INT)),
    OVER(OP_Power, 2, X, INT, 0, X, overVec4),
    OVER(OP_Less, 2, X, X, 0, BOOL, overNatToReal),
    OVER(OP_LessEqual, 2, X, X, 0, BOOL, overNatToReal),
    OVER(OP_Greater, 2, X, X, 0, BOOL, overNatToReal),
    OVER(OP_GreaterEqual, 2, X, X, 0, BOOL, overNatToReal),
    ROW(OP_And, 2, BOOL, BOOL, 0, BOOL),
    ROW(OP_Or, 2, BOOL, BOOL, 0, BOOL),
    ROW(OP_Not, 1, BOOL, 0, 0, BOOL),
    OVER(OP_NotEqual, 2, X, X, 0, BOOL, overComparable),
    OVER(OP_Assign, 2, lv(X), X, 0, X, overAssignable),
    OVER(OP_ReturnValue, 2, lv(X), X, 0, X, overValues),
    ROW(OP_IndependentVariable, 2, ANY, ANY, 0, NONE),
    OVER(OP_EquationEq, 2, X, X, 0, NONE, overEquation),
    OVER(OP_EquationLess, 2, X, X, 0, NONE, overInequality),
    OVER(OP_EquationLessEqual, 2, X, X, 0, NONE, overInequality),
    OVER(OP_EquationGreater, 2, X, X, 0, NONE, overInequality),
    OVER(OP_EquationGreaterEqual, 2, X, X, 0, NONE, overInequality),
    OVER(OP_Equal, 2, X, X, 0, BOOL, overComparable),
    ROW(OP_TypeSpecification, 2, ANY, ANY, 0, ANY),
    // functions
    OVER(94, 1, X, 0, 0, X, overNatToReal),
    ROW(94, 1, CPLX, 0, 0, REAL),
    ROW(94, 1, vec(INT), 0, 0, INT),
    ROW(94, 1, vec(REAL), 0, 0, REAL),
    ROW(94, 1, vec(CPLX), 0, 0, CPLX),
    ROW(117, 1, REAL, 0, 0, INT),
    ROW(117, 1, CPLX, 0, 0, INT),
    ROW(120, 2, REAL, REAL, 0, REAL),
    ROW(120, 2, CPLX, CPLX, 0, CPLX),
    ROW(121, 2, REAL, REAL, 0, REAL),
    ROW(121, 2, CPLX, CPLX, 0, CPLX),
    ROW(121, 2, CPLX, REAL, 0, CPLX),
    ROW(122, 2, REAL, REAL, 0, REAL),
    ROW(122, 2, CPLX, CPLX, 0, CPLX),
    ROW(122, 2, CPLX, REAL, 0, CPLX),
    ROW(123, 2, REAL, REAL, 0, REAL),
    ROW(124, 2, REAL, REAL, 0, REAL),
    ROW(125, 2, REAL, REAL, 0, CPLX),
    ROW(126, 1, REAL, 0, 0, REAL),
    ROW(127, 1, REAL, 0, 0, REAL),
    ROW(128, 1, CPLX, 0, 0, REAL),
    ROW(129, 1, REAL, 0, 0, REAL),
    ROW(130, 1, CPLX, 0, 0, REAL),
    ROW(131, 0, 0, 0, 0, INT),
    ROW(132, 1, NAT, 0, 0, vec(INT)),
    ROW(133, 1, NAT, 0, 0, vec(NAT)),
    ROW(133, 2, NAT, NAT, 0, vec(NAT)),
    ROW(134, 1, NAT, 0, 0, BOOL),
    ROW(135, 1, vec(NAT), 0, 0, NAT),
    ROW(135, 1, vec(INT), 0, 0, INT),
    ROW(135, 1, vec(REAL), 0, 0, INT),
    ROW(136, 1, vec(NAT), 0, 0, NAT),
    ROW(136, 1, vec(INT), 0, 0, INT),
    ROW(136, 1, vec(REAL), 0, 0, INT),
    ROW(137, 1, poly(REAL), 0, 0, vec(CPLX)),
    ROW(137, 2, poly(REAL), REAL, 0, vec(CPLX)),
    ROW(138, 2, poly(REAL), NAT, 0, poly(REAL)),
    ROW(139, 3, poly(REAL), REAL, REAL, poly(REAL)),
    ROW(140, 2, poly(REAL), poly(REAL), 0, poly(REAL)),
    ROW(141, 2, poly(REAL), poly(REAL), 0, poly(REAL)),
    ROW(142, 2, vec(REAL), vec(REAL), 0, vec(REAL)),
    ROW(142, 3, vec(REAL), vec(REAL), STR, vec(REAL)),
    ROW(143, 1, ratf(REAL), 0, 0, STR),
    ROW(144, 1, ratf(REAL), 0, 0, ratf(REAL)),
    ROW(OP_Det, 1, vec(INT), 0, 0, INT),
    ROW(OP_Det, 1, vec(REAL), 0, 0, REAL),
    ROW(OP_Det, 1, vec(CPLX), 0, 0, CPLX),
    ROW(146, 1, vec(REAL), 0, 0, vec(REAL)),
    ROW(146, 1, vec(CPLX), 0, 0, vec(CPLX)),
    ROW(147, 1, vec(REAL), 0, 0, vec(CPLX)),
    ROW(147, 2, vec(REAL), REAL, 0, vec(CPLX)),
    // presentation symbols that compute with a signature of their own
    ROW(OP_PresFloor, 1, REAL, 0, 0, REAL),
    ROW(OP_PresCeil, 1, REAL, 0, 0, REAL),
    ROW(OP_Table, 2, INT, INT, 0, VEC),
    OVER(OP_Transpose, 1, X, 0, 0, X, overVec),
    OVER(OP_Prime, 1, X, 0, 0, X, overPrime),
    OVER(OP_Prime, 2, vec(X), INT, 0, X, overNumbers),
};

#undef ROW
#undef OVER

// Conversions 38-93: (source) -> target. conversionOperation searches them.
struct ConversionRow
{
    // alternativesOf finds a row by op - OP_FirstConversion, so the rows must stay consecutive: 38
    // is row 0 and 41 is row 3.
    std::int32_t op;
    std::int32_t source;
    // For one source the targets of a structured kind run from the narrowest element to the
    // widest, as in poly(INT), poly(REAL), poly(CPLX). basicConversionOperation takes the first
    // match and depends on this.
    std::int32_t target;
};

const ConversionRow conversionRows[] = {
    {38, NAT, INT},          {39, NAT, BITS},          {40, NAT, RAT},           {41, NAT, REAL},
    {42, NAT, CPLX},         {43, INT, BITS},          {44, INT, RAT},           {45, INT, REAL},
    {46, INT, CPLX},         {47, RAT, REAL},          {48, RAT, CPLX},          {49, REAL, CPLX},
    {50, NAT, poly(INT)},    {51, NAT, poly(REAL)},    {52, NAT, poly(CPLX)},    {53, NAT, ratf(INT)},
    {54, NAT, ratf(REAL)},   {55, NAT, ratf(CPLX)},    {56, INT, poly(INT)},     {57, INT, poly(REAL)},
    {58, INT, poly(CPLX)},   {59, INT, ratf(INT)},     {60, INT, ratf(REAL)},    {61, INT, ratf(CPLX)},
    {62, RAT, poly(REAL)},   {63, RAT, poly(CPLX)},    {64, RAT, ratf(REAL)},    {65, RAT, ratf(CPLX)},
    {66, REAL, poly(REAL)},  {67, REAL, poly(CPLX)},   {68, REAL, ratf(REAL)},   {69, REAL, ratf(CPLX)},
    {70, CPLX, poly(CPLX)},  {71, CPLX, ratf(CPLX)},   {72, poly(INT), poly(REAL)}, {73, poly(INT), poly(CPLX)},
    {74, poly(REAL), poly(CPLX)}, {75, poly(INT), ratf(INT)}, {76, poly(INT), ratf(REAL)},
    {77, poly(INT), ratf(CPLX)}, {78, poly(REAL), ratf(REAL)}, {79, poly(REAL), ratf(CPLX)},
    {80, poly(CPLX), ratf(CPLX)}, {81, ratf(INT), ratf(REAL)}, {82, ratf(INT), ratf(CPLX)},
    {83, ratf(REAL), ratf(CPLX)}, {84, vec(NAT), vec(INT)}, {85, vec(NAT), vec(RAT)},
    {86, vec(NAT), vec(REAL)}, {87, vec(NAT), vec(CPLX)}, {88, vec(INT), vec(RAT)},
    {89, vec(INT), vec(REAL)}, {90, vec(INT), vec(CPLX)}, {91, vec(RAT), vec(REAL)},
    {92, vec(RAT), vec(CPLX)}, {93, vec(REAL), vec(CPLX)},
};
// Guards the count, 93 - 38 + 1 = 56 rows, but not their order, which the indexed access in
// alternativesOf needs as well.
static_assert(sizeof conversionRows / sizeof conversionRows[0] == OP_LastConversion - OP_FirstConversion + 1,
              "one row per conversion operation");

// The functions whose two alternatives are (real) -> real and (cplx) -> cplx.
bool isRealComplexFunction(std::int32_t op)
{
    // alternativesOf builds the two alternatives of these operations itself and returns before it
    // reaches signatureRows, so a row added there for one of them would have no effect. 94 and 117
    // are left out of the ranges and have rows.
    return (op >= 95 && op <= 116) || op == 118 || op == 119;
}

// Presentation symbols: their computing operation and the alternatives of
// that operation they take (-1: all), or, with code 0, their own signature.
struct PresentationRow
{
    // symbol supplies the name of the entry, code the operation it computes with and signatureOf
    // the rows its type is built from. They can differ: OP_PresFloor computes with OP_Floor but
    // takes the REAL -> REAL row listed under its own symbol.
    std::int32_t symbol;
    std::int32_t code;
    std::int32_t signatureOf;
    // Counted from the front: OP_PresAbs gets the first 5 alternatives of OP_Abs, so inserting
    // rows there changes what the symbol accepts.
    int alternatives;
};

const PresentationRow presentationRows[] = {
    {OP_PresAbs, OP_Abs, OP_Abs, 5},
    {OP_PresFloor, OP_Floor, OP_PresFloor, -1},
    {OP_PresCeil, OP_Ceil, OP_PresCeil, -1},
    {OP_Fraction, OP_Divide, OP_Divide, -1},
    {OP_DiagonalFraction, OP_Divide, OP_Divide, -1},
    {OP_PresSqrt, OP_Sqrt, OP_Sqrt, -1},
    {OP_PresRoot, OP_Root, OP_Root, -1},
    {OP_PresTimes, OP_Times, OP_Times, -1},
    {OP_PresMinus, OP_Minus, OP_Minus, -1},
    {OP_Sup, OP_Power, OP_Power, -1},
    {OP_Sub, OP_Index, OP_Index, -1},
    {OP_Table, OP_Table, OP_Table, -1},
    {OP_Transpose, OP_Transpose, OP_Transpose, -1},
    {OP_Prime, OP_Prime, OP_Prime, -1},
};

// The order in which the operators are registered.
const std::int32_t operatorOrder[][2] = {{1, 9},   {14, 19}, {20, 23}, {24, 26}, {27, 27}, {36, 36}, {37, 37},
                                         {28, 28}, {38, 71}, {75, 80}, {72, 74}, {81, 93}, {10, 10}, {11, 11},
                                         {13, 13}, {30, 30}, {31, 35}, {29, 29}};

struct ConstantRow
{
    // An id may occur twice. OP_Pi has two rows and so two names, with the same constantId but
    // separate slots, 8 and 9.
    std::int32_t id;
    const char *name; // null: the operation name of the id
    std::int32_t type;
};

// In registration order; their global slots are 1 to 18.
const ConstantRow constantRows[] = {
    {OP_SetEmpty, nullptr, SET},
    {OP_True, nullptr, BOOL},
    {OP_False, nullptr, BOOL},
    {OP_T, nullptr, REAL},
    {OP_ExponentialE, nullptr, REAL},
    {OP_EulerGamma, nullptr, REAL},
    {OP_ImaginaryI, nullptr, CPLX},
    {OP_Pi, nullptr, REAL},
    {OP_Pi, "p$g", REAL},
    {OP_Integers, nullptr, setOf(INT)},
    {OP_Reals, nullptr, setOf(REAL)},
    {OP_Rationals, nullptr, setOf(RAT)},
    {OP_NaturalNumbers, nullptr, setOf(NAT)},
    {OP_Complexes, nullptr, setOf(CPLX)},
    {OP_UnknownPlaceholder, nullptr, -1}, // type from the context's settings
    {OP_IntegerPolynomX, nullptr, poly(INT)},
    {OP_RealPolynomX, nullptr, poly(REAL)},
    {OP_ComplexPolynomX, nullptr, poly(CPLX)},
};

// Fills a list member into a pattern code. X itself becomes the whole member, so X with vec(INT)
// gives vec(INT); vec(X) with INT gives vec(INT) too, by way of the element place. A code without
// X comes back unchanged, and the flags of the pattern survive in each case.
std::int32_t substitute(std::int32_t code, std::int32_t member)
{
    if (kindOf(code) == X)
        return member | make(0, 0, flagsOf(code));
    if (elementOf(code) == X)
        return make(kindOf(code), member, flagsOf(code));
    return code;
}

// The function types of the rows of op, in order; a row with a list gives
// one per member.
QVector<CDsrDataType_Function *> alternativesOf(TypeTable &types, std::int32_t op)
{
    QVector<CDsrDataType_Function *> out;
    // A conversion has exactly one alternative, taken by index from its own table.
    if (op >= OP_FirstConversion && op <= OP_LastConversion) {
        const ConversionRow &r = conversionRows[op - OP_FirstConversion];
        out << functionType(types, {typeFromCode(types, r.source)}, typeFromCode(types, r.target));
        return out;
    }
    // The one parameter is a composition that holds ANY. The code notation has no form for an
    // argument list, so this signature is put together by hand and not from a row.
    if (op == OP_SetLiteral) {
        auto *elements = new CDsrDataType_Composition();
        elements->add(types.typeFor(ANY));
        types.add(elements);
        out << functionType(types, {elements}, typeFromCode(types, SET));
        return out;
    }
    if (isRealComplexFunction(op)) {
        out << functionType(types, {typeFromCode(types, REAL)}, typeFromCode(types, REAL));
        out << functionType(types, {typeFromCode(types, CPLX)}, typeFromCode(types, CPLX));
        return out;
    }
    // The whole table is scanned, so rows of one op need not be adjacent; their order in the table
    // is the order of the alternatives. An op without rows gives an empty list, which signatureOf
    // turns into null.
    for (const SignatureRow &row : signatureRows) {
        if (row.op != op)
            continue;
        const int members = row.over ? row.overCount : 1;
        for (int m = 0; m < members; ++m) {
            // For the OP_Divide row over overCoefficients the first member gives (poly(INT),
            // poly(INT)) -> ratf(INT), and REAL and CPLX follow in the same way.
            const std::int32_t member = row.over ? row.over[m] : 0;
            QVector<CDsrDataType_Node *> params;
            for (int i = 0; i < row.paramCount; ++i)
                params << typeFromCode(types, substitute(row.params[i], member));
            out << functionType(types, params, typeFromCode(types, substitute(row.result, member)));
        }
    }
    return out;
}

// The result has three forms: null for no alternative, the function type itself for one, and a
// composition for several. Code that inspects the type of an operation has to expect all of them.
CDsrDataType_Node *signatureOf(TypeTable &types, const QVector<CDsrDataType_Function *> &alternatives, int take)
{
    // A negative take means all alternatives, and a take beyond the end is cut to the number there
    // are.
    const int n = take < 0 ? alternatives.size() : qMin(take, alternatives.size());
    if (n == 0)
        return nullptr;
    if (n == 1)
        return alternatives[0];
    auto *composition = new CDsrDataType_Composition();
    for (int i = 0; i < n; ++i)
        composition->add(alternatives[i]);
    return types.add(composition);
}

// The name comes from symbol and the operation to run from code. Operators and functions pass the
// same number for both; presentation symbols may pass two.
void registerOperation(SymbolTable &context, std::int32_t kind, std::int32_t symbol, std::int32_t code,
                       CDsrDataType_Node *type)
{
    SymbolEntry e;
    e.name = operationName(symbol);
    e.kind = kind;
    e.type = type;
    e.code = code;
    context.registerSymbol(e);
}

// The code of a descriptor in the table notation; -1 for a structured type
// without element type (no conversion applies to it).
std::int32_t codeOfType(const CDsrDataType_Node *type)
{
    // Flags do not enter the code, so an l-value REAL matches the plain REAL of a conversion row.
    // A set falls into the default branch and loses its element type; no conversion row mentions
    // sets, so it matches nothing.
    if (!type)
        return -1;
    switch (type->dataType) {
    case DT_Polynomial:
    case DT_RationalFun:
    case DT_Vector:
        if (!type->elementType())
            return -1;
        return make(type->dataType, type->elementType()->dataType);
    default:
        return type->dataType;
    }
}

} // namespace

CDsrDataType_Node *typeFromCode(TypeTable &types, std::int32_t code)
{
    const std::int32_t kind = kindOf(code);
    // An element of 0 leaves elementType null, so the bare VEC that OP_Table returns becomes a
    // vector without an element type.
    const std::int32_t element = elementOf(code);
    CDsrDataType_Node *type = nullptr;
    CDsrDataType_Node *elementType = element ? types.typeFor(element) : nullptr;
    switch (kind) {
    case DT_Polynomial:
        type = types.add(new CDsrDataType_Polynomial(elementType));
        break;
    case DT_RationalFun:
        type = types.add(new CDsrDataType_RationalFun(elementType));
        break;
    case DT_Vector:
        type = types.add(new CDsrDataType_Vector(elementType));
        break;
    case DT_Set:
        type = types.add(new CDsrDataType_Set(elementType));
        break;
    default:
        type = types.typeFor(kind);
        break;
    }
    // The error type is recognised by its address and left without flags, since flags set on that
    // object would show wherever it is used.
    if (type != types.errorType())
        type->flags |= flagsOf(code);
    return type;
}

CDsrDataType_Function *functionType(TypeTable &types, const QVector<CDsrDataType_Node *> &params,
                                    CDsrDataType_Node *result)
{
    // The parameter list is interned before the function type that refers to it. The cast below
    // relies on intern handing back a function type when it is given one.
    auto *list = new CDsrDataType_Composition();
    for (CDsrDataType_Node *p : params)
        list->add(p);
    types.intern(list);
    return static_cast<CDsrDataType_Function *>(types.intern(new CDsrDataType_Function(list, result)));
}

CDsrDataType_Function *functionType(TypeTable &types, std::initializer_list<CDsrDataType_Node *> params,
                                    CDsrDataType_Node *result)
{
    // The explicit QVector is needed: passing the initializer_list on as it is would select this
    // overload again and recurse without end.
    return functionType(types, QVector<CDsrDataType_Node *>(params), result);
}

CDsrDataType_Node *buildSignature(TypeTable &types, std::int32_t op)
{
    // -1 takes all alternatives. An op that has none yields null, and the two functions below
    // register it with that null type.
    return signatureOf(types, alternativesOf(types, op), -1);
}

void buildOperatorSignatures(SymbolTable &context)
{
    // Both ends of a range are included. The sequence is not numeric: conversions 75 to 80 are
    // registered before 72 to 74, and 29 comes last of all.
    for (const auto &range : operatorOrder) {
        for (std::int32_t op = range[0]; op <= range[1]; ++op)
            registerOperation(context, SK_Operation, op, op, buildSignature(context.types, op));
    }
}

void buildFunctionSignatures(SymbolTable &context)
{
    for (std::int32_t op = OP_FirstFunction; op <= OP_LastFunction; ++op)
        registerOperation(context, SK_Operation, op, op, buildSignature(context.types, op));
}

void buildPresentationSymbols(SymbolTable &context)
{
    auto presentation = [&](std::int32_t symbol) {
        for (const PresentationRow &row : presentationRows) {
            if (row.symbol == symbol) {
                // The alternatives are built anew from the rows of signatureOf, not taken from the
                // entry of the computing operation, so this does not depend on the operators
                // having been registered first.
                CDsrDataType_Node *type =
                    signatureOf(context.types, alternativesOf(context.types, row.signatureOf), row.alternatives);
                registerOperation(context, SK_Presentation, symbol, row.code, type);
                return;
            }
        }
        // A symbol without a row is still registered, with itself as code and the UNKNOWN type, so
        // that its name can be found.
        registerOperation(context, SK_Presentation, symbol, symbol, context.types.typeFor(UNKNOWN));
    };
    for (std::int32_t op = OP_FirstPresentation; op <= OP_LastPresentation; ++op)
        presentation(op);
    // OP_Sup to OP_Prime form a second range, registered after the first.
    for (std::int32_t op = OP_Sup; op <= OP_Prime; ++op)
        presentation(op);
}

void buildConstants(SymbolTable &context)
{
    // Slots are taken from the context's counter in row order, so the numbers 1 to 18 hold only if
    // nextGlobalSlot is 1 on entry. Call this before anything else takes a global slot, and add
    // new rows at the end to leave the existing slots alone.
    for (const ConstantRow &row : constantRows) {
        SymbolEntry e;
        e.name = row.name ? QString::fromLatin1(row.name) : operationName(row.id);
        e.kind = SK_Variable;
        // This type depends on numberGroup and numberCode, so both must be set in the context
        // before the call. The entry also gets the l-value and x-value flags, which the rows with
        // a fixed type do not carry.
        if (row.type < 0) {
            e.type = context.types.typeFor(unknownVariableType(context.numberGroup, context.numberCode));
            e.type->flags |= VF_LValue | VF_XValue;
        } else {
            e.type = typeFromCode(context.types, row.type);
        }
        // The code is the same for all constants; slot and constantId tell them apart.
        e.code = OP_GlobalVariable;
        e.slot = context.nextGlobalSlot++;
        e.constantId = row.id;
        context.registerSymbol(e);
    }
}

std::int32_t conversionOperation(const CDsrDataType_Node *target, const CDsrDataType_Node *source)
{
    // Both types are reduced to table codes and compared as an exact pair: source vec(NAT) with
    // target vec(REAL) gives 86. Note that target is the first parameter, while the rows list the
    // source first.
    const std::int32_t t = codeOfType(target);
    const std::int32_t s = codeOfType(source);
    if (t < 0 || s < 0)
        return 0;
    for (const ConversionRow &row : conversionRows) {
        if (row.source == s && row.target == t)
            return row.op;
    }
    // 0 stands for equal types as well as for pairs that cannot be converted, such as REAL to INT,
    // because no row leads from a type to itself. A caller that must tell these apart has to
    // compare the types first.
    return 0;
}

std::int32_t basicConversionOperation(std::int32_t target, std::int32_t source)
{
    // The first row from the plain source to the target's kind: for a
    // polynomial or rational-function target that is the default coefficient.
    for (const ConversionRow &row : conversionRows) {
        // source is compared as a whole code, target as a bare kind. NAT to DT_Polynomial stops at
        // 50 with poly(INT); RAT to DT_Polynomial stops at 62 with poly(REAL).
        if (row.source == source && kindOf(row.target) == target)
            return row.op;
    }
    return 0;
}

std::int32_t unknownVariableType(std::int32_t group, std::int32_t code)
{
    // Indexed by group and consulted only when code is -1. The array is sized by DT_Count, so if
    // that grows, places without a value here become 0.
    static const std::int32_t defaults[DT_Count] = {3,  8,  8,  8,  8,  8,  8,  8,  8,  8,  11, 11,
                                                    11, 11, 21, 11, 11, 11, 11, 11, 11, 11, 11, 8};
    // The range test comes before the access: group 10 gives the entry 11, while -1 or DT_Count
    // gives DT_Real.
    if (code == -1)
        return group >= 0 && group < DT_Count ? defaults[group] : DT_Real;
    // From here on code is not -1 and the table plays no part, so a group can give another type
    // than its default: 14 yields DT_Integer here but 21 from the table.
    if ((group >= 1 && group <= 9) || group == 14 || group == 23)
        return DT_Integer;
    // In this group the code decides: (10, 203) is rational, 2011 and 2012 give the same type as
    // 202, and a code not listed, such as 999, falls back to DT_Real.
    if (group == 10) {
        switch (code) {
        case 201:
            return DT_Natural;
        case 202:
        case 2011:
        case 2012:
            return DT_Integer;
        case 203:
            return DT_Rational;
        case 204:
            return DT_Real;
        case 205:
            return DT_Complex;
        default:
            return DT_Real;
        }
    }
    // Two codes of group 11 give DT_Integer. Its other codes, and groups not handled above such as
    // 0, end at DT_Real.
    if (group == 11)
        return code == 3111 || code == 3112 ? DT_Integer : DT_Real;
    return DT_Real;
}

const QVector<QString> &calcLanguageKeywords()
{
    // Built once, at the first call, and then shared, so the returned reference stays valid
    // between calls. The list fixes the position of each word, begin at 2 and rational at 10;
    // inserting one in the middle would move those after it.
    static const QVector<QString> keywords = {QString(),
                                              QString(),
                                              QStringLiteral("begin"),
                                              QStringLiteral("end"),
                                              QStringLiteral("if"),
                                              QStringLiteral("then"),
                                              QStringLiteral("else"),
                                              QStringLiteral("function"),
                                              QStringLiteral("group"),
                                              QStringLiteral("polynomial"),
                                              QStringLiteral("rational")};
    return keywords;
}
