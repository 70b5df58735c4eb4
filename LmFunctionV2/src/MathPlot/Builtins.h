#pragma once

#include <QString>

// The built-in functions that expressions call by name, in the order the
// compiler tries them (longer names before their prefixes).
struct ScalarFunction
{
    QString name;
    QString alias;             // empty for most
    double (*fn)(double);
    // fn over n values: out[i] = fn(in[i]); out may be in.
    void (*block)(const double* in, double* out, int n);
    // Reads the angle unit (a value of it may not be kept across a change).
    bool angular;
};

struct VectorFunction
{
    QString name;
    double (*fn)(const double* values, int count);
    // fn at n points: out[i] = fn of args[0][i] ... args[count-1][i]; out
    // is none of the rows.
    void (*block)(const double* const* args, int count, double* out, int n);
};

namespace Builtins {

// The 47 functions of one argument.
const ScalarFunction* scalarFunctions();
int scalarCount();
// "min", "max" and "mod", which take a list of arguments.
const VectorFunction* vectorFunctions();
int vectorCount();

// The entries of the functions compiled code calls, null for others.
const ScalarFunction* scalarFunction(double (*fn)(double));
const VectorFunction* vectorFunction(double (*fn)(const double*, int));

// Two functions of the same rows at once: first gets fn's values, second
// other's, exactly; null where fn and other have no joint form (they have
// for sin and cos).
using PairedBlock = void (*)(const double* in, double* first, double* second, int n);
PairedBlock pairedBlock(double (*fn)(double), double (*other)(double));

// Radians in one angle unit, read by the trigonometric functions.
double angleFactor();
void setAngleFactor(double factor);

} // namespace Builtins
