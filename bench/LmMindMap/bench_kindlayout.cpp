// Lays out a 1,000-topic organisation chart and a 1,000-topic fishbone
// diagram after one topic is added (the new topic's parent and every
// ancestor up to the central topic re-lay themselves out), side by side
// with a plain recursive pass that places every topic of the same tree.
// Prints both times per pass and their ratio for each kind.
//
// The timed pass differs between the kinds as their add operations do: a
// chart's new topic is appended without a layout, so the timed pass places
// it for the first time; a fishbone's add lays it out already, so the timed
// pass is the parent's next pass over an unchanged row.
//
//   bench_kindlayout [rounds=300]
#include "LmBenchHeadless.h"
#include "LmEdge.h"
#include "LmFishNode.h"
#include "LmNodeItem.h"
#include "LmOrganizationNode.h"

#include "LmMainController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The same tree as plain data: box sizes in, positions out.
struct Plain
{
    QSizeF box;
    std::vector<std::unique_ptr<Plain>> children;
    QSizeF extent;
    QPointF pos;
};

std::unique_ptr<Plain> plainOf(const LmNode* node)
{
    auto plain = std::make_unique<Plain>();
    plain->box = node->nodeItem()->size();
    QList<LmNode*> children;
    if (auto* org = qobject_cast<const LmOrganizationNode*>(node))
        children = org->children();
    else if (auto* fish = qobject_cast<const LmFishNode*>(node))
        children = fish->topChildren() + fish->bottomChildren();
    for (LmNode* child : children)
        plain->children.push_back(plainOf(child));
    return plain;
}

// Children in a row below their parent, the parent centred over the row.
void measure(Plain* n)
{
    double row = 0, tallest = 0;
    for (auto& c : n->children) {
        measure(c.get());
        row += c->extent.width() + 20;
        tallest = std::max(tallest, c->extent.height());
    }
    n->extent = QSizeF(std::max(n->box.width() + 10, row), n->box.height() + (tallest ? 40 + tallest : 20));
}

void place(Plain* n, const QPointF& at)
{
    n->pos = QPointF(at.x() + (n->extent.width() - n->box.width()) / 2, at.y());
    double x = at.x();
    for (auto& c : n->children) {
        place(c.get(), QPointF(x, at.y() + n->box.height() + 30));
        x += c->extent.width() + 20;
    }
}

double timePlain(Plain* root, int rounds)
{
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < rounds; ++r) {
        measure(root);
        place(root, QPointF(0, 0));
    }
    return t.nsecsElapsed() / 1000.0 / rounds;
}

void report(const char* kind, double ours, double reference, int rounds)
{
    std::printf("%s of 1,000 topics, one topic added, %d rounds\n", kind, rounds);
    std::printf("  layout after the add (parent and ancestors): %8.1f us\n", ours);
    std::printf("  plain recursive tidy-tree pass:              %8.1f us\n", reference);
    std::printf("  ratio %.2f\n", ours / reference);
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 300;
    LmMainController::getInstance()->setScenarioType(LmScenarioPrepare);

    // 1 + 9 + 90 + 900 = 1,000 topics in each diagram.
    {
        std::unique_ptr<LmOrganizationNode> root(new LmOrganizationNode(nullptr));
        root->setIsRoot(true);
        QList<LmOrganizationNode*> second;
        for (int i = 0; i < 9; ++i) {
            LmOrganizationNode* branch = root->appendChildNode();
            for (int j = 0; j < 10; ++j) {
                LmOrganizationNode* mid = branch->appendChildNode();
                second << mid;
                for (int k = 0; k < 10; ++k)
                    mid->appendChildNode();
                mid->updateNodes();
            }
        }
        qint64 ours = 0;
        for (int r = 0; r < rounds; ++r) {
            LmOrganizationNode* parent = second.at(r % second.size());
            LmOrganizationNode* added = parent->appendChildNode();
            QElapsedTimer t;
            t.start();
            parent->updateNodes();
            ours += t.nsecsElapsed();
            parent->removeChild(added);
            delete added->edge();
            delete added;
            parent->updateNodes();
        }
        std::unique_ptr<Plain> plain = plainOf(root.get());
        report("organisation chart", ours / 1000.0 / rounds, timePlain(plain.get(), rounds), rounds);
    }
    {
        std::unique_ptr<LmFishNode> root(new LmFishNode(nullptr));
        root->setIsRoot(true);
        QList<LmFishNode*> second;
        for (int i = 0; i < 9; ++i) {
            const int side = i % 2 == 0 ? 2 : 3;
            LmFishNode* bone = root->newChildNode(side, false, false);
            for (int j = 0; j < 10; ++j) {
                LmFishNode* sub = bone->newChildNode(side, false, false);
                second << sub;
                for (int k = 0; k < 10; ++k)
                    sub->newChildNode(side, false, false);
            }
        }
        qint64 ours = 0;
        for (int r = 0; r < rounds; ++r) {
            LmFishNode* parent = second.at(r % second.size());
            LmFishNode* added = parent->newChildNode(parent->direction(), false, false);
            QElapsedTimer t;
            t.start();
            parent->updateNodes();
            ours += t.nsecsElapsed();
            parent->removeChild(added);
            delete added->edge();
            delete added;
            parent->updateNodes();
        }
        std::unique_ptr<Plain> plain = plainOf(root.get());
        report("fishbone diagram", ours / 1000.0 / rounds, timePlain(plain.get(), rounds), rounds);
    }
    delete LmMainController::getInstance();
    return 0;
}
