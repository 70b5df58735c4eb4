// Eight expressions (polynomial, trigonometric, exponential, nested
// built-ins) evaluated at one million points each: the plotter's evaluator
// as the plot view uses it (blocks of points) against the same expressions
// written in C++ and compiled into this program, called once per point
// through a function pointer (the floor any evaluator of typed text can
// approach). Both sides make each x and add up the values; the two take
// turns in every round. The evaluator one point at a time (the byte code)
// is reported beside them, and its sums must equal the block's exactly.
//
//   bench_expressions [points] [repeats]

#include "Parser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// One formula in two spellings: text is given to the plotter's parser behind "y=", native is the
// same formula as a lambda without captures, which converts to a plain function pointer. Both must
// denote the same function, because main compares their sums.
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
    // The loop reads this volatile pointer anew for each point, so the call stays indirect and fn
    // cannot be inlined into it.
    g_call = fn;
    double s = 0;
    QElapsedTimer t;
    t.start();
    // x runs from -10 up to but not including 10; with 1000000 points, i = 500000 gives 0. The
    // factor 20.0 makes the product a double before the division. All three timing functions use
    // this same formula, so they evaluate at identical x.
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

double timeBlocks(Parser& parser, Equation* eq, int points, double* sum)
{
    // Both arrays live on the stack and are reused for every block, so the timed loop allocates
    // nothing here.
    double x[BlockPoints];
    double y[BlockPoints];
    double s = 0;
    QElapsedTimer t;
    t.start();
    for (int start = 0; start < points; start += BlockPoints) {
        // The last block may be short: were BlockPoints 256, 1000 points would give blocks of 256,
        // 256, 256 and 232.
        const int n = std::min(BlockPoints, points - start);
        for (int i = 0; i < n; ++i)
            x[i] = -10 + 20.0 * (start + i) / points;
        parser.fkt(eq, x, y, n);
        // The values are added one by one in point order, as in timeParser. Subtotals per block
        // would round differently and break the exact comparison in main.
        for (int i = 0; i < n; ++i)
            s += y[i];
    }
    const double ms = t.nsecsElapsed() / 1e6;
    *sum = s;
    return ms;
}

// The vector must not be empty; main ensures that by running at least one round.
double best(QVector<double> v)
{
    return *std::min_element(v.begin(), v.end());
}

// Takes a copy, so sorting leaves the caller's rounds in order. An even count averages the two
// middle values: 4, 1, 3, 2 gives 2.5.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi turns text that is not a number into 0, which qMax raises to 1, so neither loop below
    // can end up with no turns.
    const int points = argc > 1 ? qMax(1, atoi(argv[1])) : 1000000;
    const int repeats = argc > 2 ? qMax(1, atoi(argv[2])) : 5;
    constexpr int CaseCount = int(sizeof Cases / sizeof Cases[0]);

    QTextStream out(stdout);
    out << "points " << points << " per expression, " << repeats
        << " rounds, the evaluator and C++ taking turns in each\n";

    Parser parser;
    // Declared after the parser and so destroyed before it, while the parser whose address each
    // function was given still exists.
    std::vector<std::unique_ptr<Function>> functions;
    for (const Case& c : Cases) {
        functions.push_back(std::make_unique<Function>(&parser, Function::Cartesian));
        int error = 0;
        if (!functions.back()->equation(0)->setFstr(QStringLiteral("y=") + QLatin1String(c.text), &error))
            qFatal("%s does not compile: %d", c.text, error);
    }

    // These arrays keep one time per round for each case; the totals below keep one time per round
    // for all cases together.
    QVector<double> block[CaseCount], native[CaseCount], byPoint[CaseCount];
    QVector<double> blockTotal, nativeTotal, byPointTotal, pairs;
    for (int r = 0; r < repeats; ++r) {
        double b = 0, n = 0, p = 0;
        for (int k = 0; k < CaseCount; ++k) {
            Equation* eq = functions[size_t(k)]->equation(0);
            double sumBlock = 0, sumNative = 0, sumPoint = 0;
            // The three timings of a case follow each other directly, so a slow spell of the
            // machine tends to touch all of them.
            block[k] << timeBlocks(parser, eq, points, &sumBlock);
            native[k] << timeNative(Cases[k].native, points, &sumNative);
            byPoint[k] << timeParser(parser, eq, points, &sumPoint);
            // The tolerance is relative for large sums and absolute for small ones: a sum of
            // 5000000 may differ by 0.005, a sum of 0.2 by 1e-9.
            if (std::fabs(sumBlock - sumNative) > 1e-9 * std::max(1.0, std::fabs(sumNative)))
                qFatal("%s: the sums differ (%.17g against %.17g)", Cases[k].name, sumBlock, sumNative);
            if (sumBlock != sumPoint)
                qFatal("%s: blocks and single points differ (%.17g against %.17g)", Cases[k].name, sumBlock,
                       sumPoint);
            b += block[k].last();
            n += native[k].last();
            p += byPoint[k].last();
        }
        blockTotal << b;
        nativeTotal << n;
        byPointTotal << p;
        // Divides two totals of the same round. With rounds of 10/5 and 12/4 ms the best pair is
        // 2.0, while the best totals divided give 10/4 = 2.5.
        pairs << b / n;
    }

    // A negative field width aligns to the left. The widths must match those of the rows below to
    // keep the columns straight.
    out << QString("%1 %2 %3 %4 %5\n")
               .arg("expression", -18)
               .arg("plotter ms", 11)
               .arg("C++ ms", 9)
               .arg("ratio", 7)
               .arg("by point ms", 12);
    for (int k = 0; k < CaseCount; ++k)
        out << QString("%1 %2 %3 %4 %5\n")
                   .arg(QLatin1String(Cases[k].name), -18)
                   .arg(best(block[k]), 11, 'f', 1)
                   .arg(best(native[k]), 9, 'f', 1)
                   .arg(best(block[k]) / best(native[k]), 7, 'f', 2)
                   .arg(best(byPoint[k]), 12, 'f', 1);
    // This is the fastest whole round, not the sum of the best times above, so it can be larger
    // than that sum. The label fills 18 characters, and width 12 covers the rows' space plus 11.
    out << QString("all eight, best   %1 %2 %3 %4\n")
               .arg(best(blockTotal), 12, 'f', 1)
               .arg(best(nativeTotal), 9, 'f', 1)
               .arg(best(blockTotal) / best(nativeTotal), 7, 'f', 2)
               .arg(best(byPointTotal), 12, 'f', 1);
    out << QString("all eight, median %1 %2 %3 %4\n")
               .arg(median(blockTotal), 12, 'f', 1)
               .arg(median(nativeTotal), 9, 'f', 1)
               .arg(median(blockTotal) / median(nativeTotal), 7, 'f', 2)
               .arg(median(byPointTotal), 12, 'f', 1);
    out << QString("ratio of the rounds' pairs: best %1, median %2\n")
               .arg(best(pairs), 0, 'f', 2)
               .arg(median(pairs), 0, 'f', 2);
    return 0;
}
