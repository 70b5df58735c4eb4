#ifndef LMBENCHRUNS_H
#define LMBENCHRUNS_H

// What the board document benchmarks share: timing a step (a warm-up, then
// five runs; best and median) and the process set-up of a benchmark program.

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <functional>

namespace LmBenchRuns {

const int kRuns = 5;

struct Figure
{
    double best = -1;
    double median = -1;
};

// The figure of sorted times (empty: none).
inline Figure figureOf(QVector<double> times)
{
    if (times.isEmpty())
        return Figure();
    std::sort(times.begin(), times.end());
    return Figure{times.first(), times.at(times.size() / 2)};
}

// Warm-up, then kRuns timed runs of step (which answers milliseconds, or a
// negative value when it failed; the figure is then -1).
inline Figure measure(const std::function<double()>& step)
{
    if (step() < 0)
        return Figure();
    QVector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const double t = step();
        if (t < 0)
            return Figure();
        times << t;
    }
    return figureOf(times);
}

// Before the application object: the offscreen platform and a data folder
// of its own unless the caller chose others.
inline void prepareEnvironment(const QByteArray& dataDir)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LMBOARD_DATA_DIR"))
        qputenv("LMBOARD_DATA_DIR", dataDir);
}

} // namespace LmBenchRuns

#endif // LMBENCHRUNS_H
