#ifndef LMACTIVITYRANDOM_H
#define LMACTIVITYRANDOM_H

#include <QList>
#include <QRandomGenerator>

// The random source of the activities' shuffles (seeded by tests).
namespace LmActivityRandom {
QRandomGenerator& generator();
void seed(quint32 value);

// A uniform random order of list; with two or more entries never the order
// avoid (shuffled again until it differs; avoid is a permutation of list).
template <typename T>
QList<T> shuffledAway(const QList<T>& list, const QList<T>& avoid)
{
    QList<T> order = list;
    if (order.size() < 2 || order.count(order.first()) == order.size())
        return order;
    bool same = false;
    do {
        for (int i = order.size() - 1; i > 0; --i)
            order.swapItemsAt(i, int(generator().bounded(i + 1)));
        same = order == avoid;
    } while (same);
    return order;
}

template <typename T>
QList<T> shuffledAway(const QList<T>& list)
{
    return shuffledAway(list, list);
}
} // namespace LmActivityRandom

#endif // LMACTIVITYRANDOM_H
