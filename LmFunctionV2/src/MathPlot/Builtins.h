#pragma once

#include <QString>

// The built-in functions that expressions call by name, in the order the
// compiler tries them (longer names before their prefixes).
struct ScalarFunction
{
    QString name;
    QString alias;             // empty for most
    double (*fn)(double);
};

struct VectorFunction
{
    QString name;
    double (*fn)(const double* values, int count);
};

namespace Builtins {

// The 47 functions of one argument.
const ScalarFunction* scalarFunctions();
int scalarCount();
// "min", "max" and "mod", which take a list of arguments.
const VectorFunction* vectorFunctions();
int vectorCount();

// Radians in one angle unit, read by the trigonometric functions.
double angleFactor();
void setAngleFactor(double factor);

} // namespace Builtins
