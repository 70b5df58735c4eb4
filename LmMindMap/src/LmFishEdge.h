#ifndef LMFISHEDGE_H
#define LMFISHEDGE_H

#include "LmEdge.h"

// A bone of a fishbone diagram: a 45-degree stroke from the spine or from a
// main bone, an L-shaped connector to a sub-bone's list, or (deeper) a
// straight or curved line to the side.
class LmFishEdge : public LmEdge
{
    Q_OBJECT
public:
    explicit LmFishEdge(QGraphicsItem* parent = nullptr);
    ~LmFishEdge() override;

    void updatePath() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    LmItem* deepCopy() const override;
};

#endif // LMFISHEDGE_H
