/*
 * Maps operation codes to their printable names and to a small numeric class. Both functions share
 * one convention: a code is an index below OP_Count, and anything outside that range gets a
 * fallback result instead of an error. The name lookup is purely positional, while the class is
 * decided by comparing codes and ranges of codes. Renumbering the codes therefore affects both,
 * and the table has to be reordered along with them.
 */
#include "CalcOperations.h"

namespace {

// Entry i is the name of code i, so the order matters and the range notes help with counting.
// Names are not unique: "@in" stands at 3 and again at 178, so a name cannot be turned back into
// one code.
const char *const operationNames[] = {
    // 0
    "no operation",
    // 1-9
    "@sadd", "@smul", "@in", "@not_in", "@set_in", "@set_in_inv", "@set_in_eq", "@set_in_eq_inv", "@set_not_in",
    // 10-13
    "()", "[]", "l-value []", "{}",
    // 14-28
    "+", "-", "*", "/", "%", "^", "<", "<=", ">", ">=", "&", "|", "!", "!=", "=",
    // 29-37
    "return a value", "independent variable", "equation =", "equation <", "equation <=", "equation >",
    "equation >=", "==", "type specification",
    // 38-49
    "NATURAL->INTEGER", "NATURAL->BITS", "NATURAL->RATIONAL", "NATURAL->REAL", "NATURAL->COMPLEX",
    "INTEGER->BITS", "INTEGER->RATIONAL", "INTEGER->REAL", "INTEGER->COMPLEX", "RATIONAL->REAL",
    "RATIONAL->COMPLEX", "REAL->COMPLEX",
    // 50-61
    "NATURAL->POLYNOM_INTEGER", "NATURAL->POLYNOM_REAL", "NATURAL->POLYNOM_COMPLEX",
    "NATURAL->RATIONAL_FUN_INTEGER", "NATURAL->RATIONAL_FUN_REAL", "NATURAL->RATIONAL_FUN_COMPLEX",
    "INTEGER->POLYNOM_INTEGER", "INTEGER->POLYNOM_REAL", "INTEGER->POLYNOM_COMPLEX",
    "INTEGER->RATIONAL_FUN_INTEGER", "INTEGER->RATIONAL_FUN_REAL", "INTEGER->RATIONAL_FUN_COMPLEX",
    // 62-71
    "RATIONAL->POLYNOM_REAL", "RATIONAL->POLYNOM_COMPLEX", "RATIONAL->RATIONAL_FUN_REAL",
    "RATIONAL->RATIONAL_FUN_COMPLEX", "REAL->POLYNOM_REAL", "REAL->POLYNOM_COMPLEX", "REAL->RATIONAL_FUN_REAL",
    "REAL->RATIONAL_FUN_COMPLEX", "COMPLEX->POLYNOM_COMPLEX", "COMPLEX->RATIONAL_FUN_COMPLEX",
    // 72-83
    "POLYNOM_INTEGER->POLYNOM_REAL", "POLYNOM_INTEGER->POLYNOM_COMPLEX", "POLYNOM_REAL->POLYNOM_COMPLEX",
    "POLYNOM_INTEGER->RATIONAL_FUN_INTEGER", "POLYNOM_INTEGER->RATIONAL_FUN_REAL",
    "POLYNOM_INTEGER->RATIONAL_FUN_COMPLEX", "POLYNOM_REAL->RATIONAL_FUN_REAL", "POLYNOM_REAL->RATIONAL_FUN_COMPLEX",
    "POLYNOM_COMPLEX->RATIONAL_FUN_COMPLEX", "RATIONAL_FUN_INTEGER->RATIONAL_FUN_REAL",
    "RATIONAL_FUN_INTEGER->RATIONAL_FUN_COMPLEX", "RATIONAL_FUN_REAL->RATIONAL_FUN_COMPLEX",
    // 84-93
    "NATURAL->INTEGER_VECTOR", "NATURAL->RATIONAL_VECTOR", "NATURAL->REAL_VECTOR", "NATURAL->COMPLEX_VECTOR",
    "INTEGER->RATIONAL_VECTOR", "INTEGER->REAL_VECTOR", "INTEGER->COMPLEX_VECTOR", "RATIONAL->REAL_VECTOR",
    "RATIONAL->COMPLEX_VECTOR", "REAL->COMPLEX_VECTOR",
    // 94-115
    "abs", "arch", "arccos", "arccosec", "arcsec", "arcsin", "arctg", "arcth", "arsh", "ch", "cos", "cosec",
    "cosech", "ctg", "cth", "sec", "sech", "sin", "sh", "sqrt", "tg", "th",
    // 116-136
    "exp", "int", "lg", "ln", "log", "pow", "root", "atan2", "fmod", "polar", "ceil", "floor", "imag", "pow10",
    "real", "random", "identity", "primes", "isprime", "gcd", "lcm",
    // 137-148
    "polyroots", "polyder", "polyint", "polygcd", "polylcm", "lsolve", "ratfpart", "ratfder", "det", "inverse",
    "eigenvals", "eigenvec",
    // 149-163
    "@box_lt", "@box_rt", "@box_lb", "@box_rb", "@box", "@abs", "@norm", "@floor", "@ceil", "@empty_frame",
    "@fraction", "@diagonal_fraction", "@sqrt", "@root", "@plusminus",
    // 164-177
    "@times", "@circle_plus", "@circle_times", "@minus", "@center_dot", "@bullet", "@lang", "@rang",
    "@identical", "@almost_equal", "@proportional", "@therefore", "@exist", "@forall",
    // 178-187
    "@in", "@not_in", "@sadd", "@smul", "@set_in", "@set_in_inv", "@set_in_eq", "@set_in_eq_inv",
    "@set_not_in", "@set_empty",
    // 188-196
    "@sup", "@sub", "@subsup", "@over", "@under", "@underover", "@table", "@transpose", "@prime",
    // 197-213
    "integer polynom x", "real polynom x", "complex polynom x", "true", "false", "t", "@exponentiale",
    "@eulergamma", "@imaginaryi", "@pi", "p$g", "@integers", "@reals", "@rationals", "@naturalnumbers",
    "@complexes", "?",
    // 214-220
    "global variable", "local variable", "global variable: index", "local variable: index", "user call",
    "user call (polynomial)", "user call (rational fun)"};
// Catches a missing or surplus name when compiling, but two swapped names keep the count and pass
// unnoticed.
static_assert(sizeof operationNames / sizeof operationNames[0] == OP_Count, "one name per operation");

} // namespace

// Accepts any integer, so it can also be used while reporting a bad code.
QString operationName(std::int32_t op)
{
    // This test must precede the table access; code -1, for example, comes back as the text "-1".
    if (op < 0 || op >= OP_Count)
        return QStringLiteral("%1").arg(op);
    return QString::fromLatin1(operationNames[op]);
}

// Returns 0, 1, 2 or 4, with the first matching group deciding; 3 is never returned.
std::int32_t operationClass(std::int32_t op)
{
    // With the upper bound settled here, the open-ended test against OP_IntegerPolynomX below
    // stops at the last valid code.
    if (op < 0 || op >= OP_Count)
        return 0;
    // Two closed ranges and one open range are compared by value, so a code inserted inside them
    // joins class 1 without an edit here.
    if (op == 0 || op == OP_Parentheses || op == OP_Plus || op == OP_Minus
        || (op >= OP_Assign && op <= OP_EquationGreaterEqual)
        || (op >= OP_FirstConversion && op <= OP_LastConversion) || op == OP_PresMinus
        || op >= OP_IntegerPolynomX)
        return 1;
    if (op == OP_Times || op == OP_PresTimes)
        return 2;
    if (op == OP_Index || op == OP_LValueIndex || op == OP_Divide || op == OP_Fraction
        || op == OP_DiagonalFraction || op == OP_Sub)
        return 4;
    // Valid codes outside the three groups share the result of an out-of-range code.
    return 0;
}
