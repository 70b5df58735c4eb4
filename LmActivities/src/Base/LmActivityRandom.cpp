/*
 * Hands out one shared generator, created on first use, which seed() restarts at will.
 */
#include "LmActivityRandom.h"

namespace LmActivityRandom {

QRandomGenerator& generator()
{
    static QRandomGenerator source(QRandomGenerator::global()->generate());
    return source;
}

void seed(quint32 value)
{
    generator().seed(value);
}

} // namespace LmActivityRandom
