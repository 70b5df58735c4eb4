// Eight expressions (polynomial, trigonometric, exponential, nested
// built-ins) evaluated at one million points each: the plotter's compiled
// byte code against the same expressions written in C++ and compiled into
// this program, called once per point through a function pointer (the
// floor any evaluator of typed text can approach).
//
//   bench_expressions [points] [repeats]

#include "Parser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

struct Case
{
    const char* name;
    const char* text;
    double (*native)(double);
};

const Case Cases[] = {
    {"polynomial", "3x^4-2x^3+x^2-7x+1",
     [](double x) { return 3 * std::pow(x, 4) - 2 * std::pow(x, 3) + std::pow(x, 2) - 7 * x + 1; }},
    {"rational", "(x^2+1)/(x-3)", [](double x) { return (std::pow(x, 2) + 1) / (x - 3); }},
    {"trigonometric", "sin(x)*cos(2x)+tan(x/3)",
     [](double x) { return std::sin(x) * std::cos(2 * x) + std::tan(x / 3); }},
    {"exponential", "exp(-x^2/2)/sqrt(2pi)",
     [](double x) { return std::exp(-std::pow(x, 2) / 2) / std::sqrt(2 * M_PI); }},
    {"exp of trig", "e^sin(x)-cos(x)^2", [](double x) { return std::pow(M_E, std::sin(x)) - std::pow(std::cos(x), 2); }},
    {"nested built-ins", "sqrt(abs(sin(x)))+ln(1+x^2)",
     [](double x) { return std::sqrt(std::fabs(std::sin(x))) + std::log(1 + std::pow(x, 2)); }},
    {"hyperbolic", "arctan(sinh(x/4))+cosh(x/5)",
     [](double x) { return std::atan(std::sinh(x / 4)) + std::cosh(x / 5); }},
    {"max of three", "max(sin(x),cos(x),0.2x)",
     [](double x) { return std::max(std::max(std::sin(x), std::cos(x)), 0.2 * x); }},
};

// Keeps the compiler from dropping or hoisting the reference calls.
double (*volatile g_call)(double);

double timeNative(double (*fn)(double), int points, double* sum)
{
    g_call = fn;
    double s = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < points; ++i)
        s += g_call(-10 + 20.0 * i / points);
    const double ms = t.nsecsElapsed() / 1e6;
    *sum = s;
    return ms;
}

double timeParser(Parser& parser, Equation* eq, int points, double* sum)
{
    double s = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < points; ++i)
        s += parser.fkt(eq, -10 + 20.0 * i / points);
    const double ms = t.nsecsElapsed() / 1e6;
    *sum = s;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int points = argc > 1 ? qMax(1, atoi(argv[1])) : 1000000;
    const int repeats = argc > 2 ? qMax(1, atoi(argv[2])) : 5;

    QTextStream out(stdout);
    out << "points " << points << " per expression, best of " << repeats << " runs\n";
    out << QString("%1 %2 %3 %4\n").arg("expression", -18).arg("plotter ms", 11).arg("C++ ms", 9).arg("ratio", 7);

    Parser parser;
    double totalParser = 0, totalNative = 0;
    for (const Case& c : Cases) {
        Function f(&parser, Function::Cartesian);
        int error = 0;
        if (!f.equation(0)->setFstr(QStringLiteral("y=") + QLatin1String(c.text), &error))
            qFatal("%s does not compile: %d", c.text, error);
        double bestParser = 1e300, bestNative = 1e300, sumParser = 0, sumNative = 0;
        for (int r = 0; r < repeats; ++r) {
            bestParser = std::min(bestParser, timeParser(parser, f.equation(0), points, &sumParser));
            bestNative = std::min(bestNative, timeNative(c.native, points, &sumNative));
        }
        if (std::fabs(sumParser - sumNative) > 1e-9 * std::max(1.0, std::fabs(sumNative)))
            qFatal("%s: the sums differ (%.17g against %.17g)", c.name, sumParser, sumNative);
        totalParser += bestParser;
        totalNative += bestNative;
        out << QString("%1 %2 %3 %4\n")
                   .arg(QLatin1String(c.name), -18)
                   .arg(bestParser, 11, 'f', 1)
                   .arg(bestNative, 9, 'f', 1)
                   .arg(bestParser / bestNative, 7, 'f', 2);
    }
    out << QString("%1 %2 %3 %4\n")
               .arg("all eight", -18)
               .arg(totalParser, 11, 'f', 1)
               .arg(totalNative, 9, 'f', 1)
               .arg(totalParser / totalNative, 7, 'f', 2);
    return 0;
}
