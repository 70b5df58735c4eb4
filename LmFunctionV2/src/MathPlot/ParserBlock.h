#pragma once

// The evaluator's second form: an equation's byte code rewritten once into
// a flat program (constants folded, equal subexpressions computed once,
// values that do not change from point to point computed once per call),
// whose every step runs over a block of points. Both forms share the
// arithmetic below, so that they give the same value to the last bit.

#include <QByteArray>
#include <QVector>
#include <cmath>
#include <memory>
#include <vector>

namespace ParserArithmetic {

// Squares are frequent; x*x is pow(x, 2) exactly.
inline double power(double base, double exponent)
{
    return exponent == 2.0 ? base * base : std::pow(base, exponent);
}
inline double factorial(double x) { return std::tgamma(x + 1); }
inline double greater(double a, double b) { return a > b ? 1.0 : 0.0; }
inline double greaterEqual(double a, double b) { return a >= b ? 1.0 : 0.0; }
inline double less(double a, double b) { return a < b ? 1.0 : 0.0; }
inline double lessEqual(double a, double b) { return a <= b ? 1.0 : 0.0; }

} // namespace ParserArithmetic

// Points a block step runs over at once.
constexpr int BlockPoints = 256;

// The step of two functions of one row with a joint form (sine and cosine):
// dst gets the first's values, b the second's.
constexpr char BlockPairedCall = 100;

// One step of a flat program. An operand >= 0 is a row (an argument's or a
// register's, through the frame's row table); an operand < 0 is the scalar
// slot -1 - operand.
struct BlockStep
{
    char op = 0;          // a Parser::Opcode
    int dst = 0;          // a row, or a slot in the part run once per call
    int a = 0;
    int b = 0;
    int first = 0;        // the operands of a list or a call, in BlockProgram::operands
    int count = 0;
    const void* fn = nullptr;  // the built-in (its block form in the rows part)
    int id = 0;           // called function, or the plus-minus sign's number
    int index = 0;        // called equation
    int entry = 0;        // a call's first stack slot above the caller's entry
};

struct BlockProgram
{
    QByteArray code;      // the byte code it was made from
    int count = 0;        // arguments
    unsigned varying = 0; // bit i: argument i is a row, else one value
    // The code has a failure mark (or could not be read): it runs point by
    // point on the byte code, as before.
    bool byPoint = false;
    std::vector<double> scalars;          // constants; the rest filled per call
    std::vector<BlockStep> once;        // per call, into scalars
    std::vector<BlockStep> rows;        // per block, into registers
    std::vector<int> operands;
    int registers = 0;
    int result = 0;                     // an operand
};

// The programs of one equation, by argument count and kind.
struct BlockCode
{
    std::vector<std::unique_ptr<BlockProgram>> programs;
};

// The working memory of one level of calls.
struct BlockFrame
{
    std::vector<double> registers;
    std::vector<double> scalars;
    std::vector<const double*> rows;
    std::vector<const double*> listRows;
    std::vector<double> listValues;
    std::vector<double> values;
};

// The flat program of code for count arguments of which those in varying
// are rows.
std::unique_ptr<BlockProgram> makeBlockProgram(const QByteArray& code, int count, unsigned varying);
