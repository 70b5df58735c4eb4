#ifndef EQ_BENCH_RATIO_H
#define EQ_BENCH_RATIO_H

// The figures of a benchmark run side by side with its reference: each
// round's ratio of the two times taken in that round, best and median.

#include <algorithm>
#include <cstdio>
#include <vector>

inline double eqBenchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

inline double eqBenchBest(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// Prints "label: ours best/median ms, reference best/median ms, ratio
// best/median (goal)" with the ratios of the paired rounds.
inline void printPairedRatio(const char *label, const std::vector<double> &ours, const std::vector<double> &reference,
                             double goal)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < reference.size(); ++i)
        ratios.push_back(reference[i] > 0 ? ours[i] / reference[i] : 0.0);
    const double best = eqBenchBest(ratios), median = eqBenchMedian(ratios);
    std::printf("%s: library %.0f / %.0f ms, reference %.0f / %.0f ms (best / median); paired ratio best %.2f, "
                "median %.2f (goal <= %.2f: %s)\n",
                label, eqBenchBest(ours), eqBenchMedian(ours), eqBenchBest(reference), eqBenchMedian(reference), best,
                median, goal, best <= goal && median <= goal ? "met" : median <= goal || best <= goal ? "best met" : "missed");
}

#endif // EQ_BENCH_RATIO_H
