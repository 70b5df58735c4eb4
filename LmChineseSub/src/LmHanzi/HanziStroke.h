#pragma once

#include <QList>
#include <QPainterPath>
#include <QPoint>

// One stroke of a character or pinyin letter: its filled outline, its
// median line as stored and the median resampled every 4 glyph units.
struct HanziStroke
{
    QPainterPath outline;
    QList<QPoint> medians;
    QList<QPoint> densePoints;
    int index = 0;   // position in the set; 0 when the outline did not parse
    int spare = 0;
};
