// Lays out a 1,000-topic mind map after one topic is added (the new topic's
// parent and every ancestor up to the central topic re-lay themselves out),
// side by side with a plain recursive tidy-tree pass that places every
// topic of the same tree. The two take turns in every round (which goes
// first changes from round to round), each timed alone; a pass takes a few
// microseconds, so one pre-emption on a loaded machine would move a mean
// far: printed are the best and the median pass of each side and their
// ratios.
//
//   bench_mindlayout [rounds=3000]
#include "LmBenchHeadless.h"
#include "LmMindNode.h"
#include "LmEdge.h"
#include "LmNodeItem.h"

#include "LmMainController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The same tree as plain data: box sizes in, positions out.
struct Plain
{
    QSizeF box;
    int side = 1;
    std::vector<std::unique_ptr<Plain>> children;
    QSizeF extent;
    QPointF pos;
};

std::unique_ptr<Plain> plainOf(const LmNode* node)
{
    auto plain = std::make_unique<Plain>();
    plain->box = node->nodeItem()->size();
    plain->side = node->direction();
    if (auto* mind = qobject_cast<const LmMindNode*>(node)) {
        for (LmNode* child : mind->leftChildren() + mind->rightChildren())
            plain->children.push_back(plainOf(child));
    }
    return plain;
}

// Bottom-up extents, then top-down places: children in a column beside
// their parent, the column centred on the parent's box.
void measure(Plain* n, double gap)
{
    double left = 0, right = 0, leftWidth = 0, rightWidth = 0;
    for (auto& c : n->children) {
        measure(c.get(), 20);
        (c->side == 0 ? left : right) += c->extent.height() + gap;
        double& w = c->side == 0 ? leftWidth : rightWidth;
        w = std::max(w, c->extent.width());
    }
    n->extent = QSizeF(n->box.width() + (leftWidth ? leftWidth + 30 : 0) + (rightWidth ? rightWidth + 30 : 0),
                       std::max(n->box.height(), std::max(left, right)));
}

void place(Plain* n, const QPointF& at, double gap)
{
    n->pos = at;
    double yLeft = at.y(), yRight = at.y();
    for (auto& c : n->children) {
        double& y = c->side == 0 ? yLeft : yRight;
        const double x = c->side == 0 ? at.x() - 30 - c->extent.width() : at.x() + n->box.width() + 30;
        place(c.get(), QPointF(x, y), 20);
        y += c->extent.height() + gap;
    }
}

void tidy(Plain* root)
{
    measure(root, 30);
    place(root, QPointF(0, 0), 30);
}

double medianOf(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2) / 1000.0;
}

double bestOf(const std::vector<qint64>& v)
{
    return *std::min_element(v.begin(), v.end()) / 1000.0;
}

double meanOf(const std::vector<qint64>& v)
{
    double sum = 0;
    for (qint64 x : v)
        sum += x;
    return sum / v.size() / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3000;
    LmMainController::getInstance()->setScenarioType(LmScenarioPrepare);

    // 1 + 9 + 90 + 900 = 1,000 topics: four branches on the left, five on
    // the right, ten children each, ten leaves each.
    std::unique_ptr<LmMindNode> root(new LmMindNode(nullptr));
    root->setIsRoot(true);
    QList<LmMindNode*> second;
    for (int i = 0; i < 9; ++i) {
        const int side = i < 4 ? 0 : 1;
        LmMindNode* branch = root->newChildNode(i, side, false);
        for (int j = 0; j < 10; ++j) {
            LmMindNode* mid = branch->newChildNode(j, side, false);
            second << mid;
            for (int k = 0; k < 10; ++k)
                mid->newChildNode(k, side, false);
        }
    }

    std::unique_ptr<Plain> plain = plainOf(root.get());
    // One topic added, then the layout it causes, timed alone; the plain
    // pass over the same tree beside it.
    std::vector<qint64> ours, reference;
    ours.reserve(rounds);
    reference.reserve(rounds);
    auto board = [&](int r) {
        LmMindNode* parent = second.at(r % second.size());
        LmMindNode* added = parent->newChildNode(parent->rightChildren().size() + parent->leftChildren().size(),
                                                 parent->direction(), false);
        QElapsedTimer t;
        t.start();
        parent->updateNodes();
        ours.push_back(t.nsecsElapsed());
        parent->removeChild(added);
        delete added->edge();
        delete added;
        parent->updateNodes();
    };
    auto bare = [&]() {
        QElapsedTimer t;
        t.start();
        tidy(plain.get());
        reference.push_back(t.nsecsElapsed());
    };
    for (int r = 0; r < rounds; ++r) {
        if (r % 2) {
            bare();
            board(r);
        } else {
            board(r);
            bare();
        }
    }

    const double oursBest = bestOf(ours), oursMedian = medianOf(ours);
    const double refBest = bestOf(reference), refMedian = medianOf(reference);
    std::printf("mind map of 1,000 topics, one topic added, %d rounds, the sides taking turns\n", rounds);
    std::printf("  layout after the add (parent and ancestors): best %6.2f us, median %6.2f us\n", oursBest,
                oursMedian);
    std::printf("  plain recursive tidy-tree pass:              best %6.2f us, median %6.2f us\n", refBest, refMedian);
    std::printf("  ratio best %.2f, median %.2f (goal at most 2)\n", oursBest / refBest, oursMedian / refMedian);
    // The means (what this benchmark once printed) move with every pause the
    // machine makes: shown for the record, not for the goal.
    std::printf("  means %.2f us and %.2f us, ratio %.2f\n", meanOf(ours), meanOf(reference),
                meanOf(ours) / meanOf(reference));
    root.reset();
    delete LmMainController::getInstance();
    return 0;
}
