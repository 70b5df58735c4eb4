// The mind-map layout: side columns centred on the box, the branch lines
// between them, collapsing, the places the add requests choose, a side
// change moving a subtree; and a rendered three-level map for a reviewer.

#include "LmMindTestTree.h"

#include "LmCheckDelegateButton.h"
#include "LmEdge.h"
#include "LmMainController.h"
#include "LmMindNodeItem.h"

#include <QDir>
#include <QImage>
#include <QtTest>

using namespace LmMindTest;

namespace {

// The expected geometry of one child topic and its branch line, in the coordinates of the root. A
// row of the table holds one entry per child, in the order in which the test creates them.
struct Placed
{
    QPointF child;
    // Top left corner of the line's rectangle, whichever way it runs. Its y is the child's mid
    // height when the child lies above the box's middle, otherwise the box's mid height.
    QPointF edge;
    // Whole pixels: a height difference of 42.5 is expected as 42.
    QSize edgeSize;
    // True when the child's middle is higher than the box's; a level child counts as not upward.
    bool upward;
    bool straight;
};

} // namespace

// QTest::addColumn and QFETCH accept only types known to Qt's metatype system. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Placed)
Q_DECLARE_METATYPE(QList<Placed>)

class tst_Layout : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test, so the scenario is set before any topic is
    // built and measured.
    void initTestCase()
    {
        qRegisterMetaType<QList<Placed>>();
        // Topics of the preparation scenario: 148 x 55 boxes, threshold 9.
        LmMainController::getInstance()->setScenarioType(LmScenarioPrepare);
    }

    void cleanupTestCase()
    {
        // By now each test's QScopedPointer has deleted its root, so these trees are gone before
        // the controller is.
        delete LmMainController::getInstance();
    }

    // A central topic (148 x 66, gap 30, margin 4) with empty branches
    // (148 x 55) on its sides. Expected values worked out by hand.
    void columns_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QRectF>("tree");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QList<Placed>>("placed"); // left children first, then right

        // Width: 4 + 148 + 30 + 148 + 4 = 334. The box is taller than the lone branch, so it sets
        // the height: 66 + 8 = 74. The branch is centred on it at 4 + (66 - 55) / 2 = 9.5. The
        // line starts 40 inside the box's right end (152 - 40 = 112) and ends at the branch (112 +
        // 70 = 182).
        QTest::newRow("one right: centred, straight line of height 4")
            << 0 << 1 << QRectF(0, 0, 334, 74) << QRectF(4, 4, 148, 66)
            << QList<Placed>{{{182, 9.5}, {112, 37}, {70, 4}, false, true}};
        // Two or more branches take 55 + 30 = 85 each, so the height is 2 * 85 + 8 = 178 and the
        // first sits at 4 + 15 = 19. The box is centred on the column: its middle is 56 + 33 = 89.
        // The middles of the branches, 46.5 and 131.5, are each 42.5 away from it.
        QTest::newRow("two right: one above, one below")
            << 0 << 2 << QRectF(0, 0, 334, 178) << QRectF(4, 56, 148, 66)
            << QList<Placed>{{{182, 19}, {112, 46.5}, {70, 42}, true, false},
                             {{182, 104}, {112, 89}, {70, 42}, false, false}};
        // With 3 * 85 + 8 = 263 the middle of the column is 131.5. The second branch has its
        // middle there too (104 + 27.5), so its line is straight while its neighbours' lines span
        // 85.
        QTest::newRow("three right: the middle one level")
            << 0 << 3 << QRectF(0, 0, 334, 263) << QRectF(4, 98.5, 148, 66)
            << QList<Placed>{{{182, 19}, {112, 46.5}, {70, 85}, true, false},
                             {{182, 104}, {112, 131.5}, {70, 4}, false, true},
                             {{182, 189}, {112, 131.5}, {70, 85}, false, false}};
        // The left column pushes the box to 4 + 148 + 30 = 182. The left line starts at the
        // branch's right end, 152, and reaches 40 into the box, to 222; the right one starts at
        // 330 - 40 = 290.
        QTest::newRow("one each side")
            << 1 << 1 << QRectF(0, 0, 512, 74) << QRectF(182, 4, 148, 66)
            << QList<Placed>{{{4, 9.5}, {152, 37}, {70, 4}, false, true},
                             {{360, 9.5}, {290, 37}, {70, 4}, false, true}};
        // The heights are those of two right branches; just the x values are mirrored.
        QTest::newRow("two left")
            << 2 << 0 << QRectF(0, 0, 334, 178) << QRectF(182, 56, 148, 66)
            << QList<Placed>{{{4, 19}, {152, 46.5}, {70, 42}, true, false},
                             {{4, 104}, {152, 89}, {70, 42}, false, false}};
    }

    void columns()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QRectF, tree);
        QFETCH(QRectF, box);
        QFETCH(QList<Placed>, placed);
        QScopedPointer<LmMindNode> root(emptyRoot());
        // Left children come first, matching the order of the expected entries, so one loop index
        // serves both lists.
        const QList<LmMindNode*> children = addEmpty(root.data(), 0, left) + addEmpty(root.data(), 1, right);
        QCOMPARE(root->treeRect(), tree);
        QCOMPARE(root->nodeRect(), box);
        QCOMPARE(root->nodeItem()->pos(), box.topLeft());
        QCOMPARE(root->boundingRect(), tree);
        for (int i = 0; i < children.size(); ++i) {
            const Placed& p = placed.at(i);
            LmMindNode* child = children.at(i);
            QCOMPARE(child->pos(), p.child);
            // Numbering starts again at 0 on each side: with one child per side, i = 1 is the
            // first right child and has index 0.
            QCOMPARE(child->index(), double(i < left ? i : i - left));
            LmEdge* edge = child->edge();
            QVERIFY(edge);
            QCOMPARE(edge->pos(), p.edge);
            QCOMPARE(edge->edgeSize(), p.edgeSize);
            QCOMPARE(edge->upward(), p.upward);
            QCOMPARE(edge->straight(), p.straight);
            QCOMPARE(edge->direction(), i < left ? 0 : 1);
        }
        // The collapse buttons sit inside the box, 2 from its ends.
        QCOMPARE(root->leftCollapseButton()->isVisible(), left > 0);
        QCOMPARE(root->rightCollapseButton()->isVisible(), right > 0);
        // Mapped to the button's parent so that it can be compared with the box. The position is
        // checked in the row without right branches as well, where the button is hidden but still
        // has its place.
        const QRectF rightButton = root->rightCollapseButton()->mapRectToParent(root->rightCollapseButton()->boundingRect());
        QCOMPARE(rightButton.right(), box.right() - 2);
        QCOMPARE(rightButton.center().y(), box.center().y());
    }

    // The default children go to the right side, and the gap between branches depends on the
    // level: 30 at the root, 20 at its direct branches.
    void newMapHasTwoBranches()
    {
        QScopedPointer<LmMindNode> root(new LmMindNode(nullptr));
        root->setIsRoot(true);
        root->initDefaultChildren();
        QCOMPARE(root->rightChildren().size(), 2);
        QVERIFY(root->leftChildren().isEmpty());
        QCOMPARE(root->rightChildren().at(0)->index(), 0.0);
        QCOMPARE(root->rightChildren().at(1)->index(), 1.0);
        QCOMPARE(root->rightChildren().at(1)->nodeItem()->text(), QStringLiteral("Branch Topic"));
        QCOMPARE(root->nodeItem()->text(), QStringLiteral("Central Topic"));
        QCOMPARE(root->branchGap(), 30.0);
        QCOMPARE(qobject_cast<LmMindNode*>(root->rightChildren().at(0))->branchGap(), 20.0);
    }

    // Where each request of a box puts the new topic.
    void requests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("on");   // "root", "first" (first right), "left" (first left)
        QTest::addColumn<QString>("side"); // the list that grows: "root right", "root left", "left's left"
        QTest::addColumn<int>("at");       // position of the new topic in that list, -1: nothing added
        QTest::newRow("above the first") << "above" << "first" << "root right" << 0;
        // The root starts with two right topics, so position 1 is between them and not at the end.
        QTest::newRow("below the first") << "below" << "first" << "root right" << 1;
        QTest::newRow("sibling of the first") << "sibling" << "first" << "root right" << 1;
        QTest::newRow("above a left one") << "above" << "left" << "root left" << 0;
        // A subordinate of the root is appended on the right, after the two topics already there.
        QTest::newRow("subordinate of the root") << "subordinate" << "root" << "root right" << 2;
        // A topic on the left grows further to the left, so its own empty left list gets the new
        // one at 0.
        QTest::newRow("subordinate of a left one") << "subordinate" << "left" << "left's left" << 0;
        QTest::newRow("left of the root") << "addLeft" << "root" << "root left" << 1;
        // The root has no siblings, so requests for a place beside it must leave the map as it
        // was.
        QTest::newRow("above the root") << "above" << "root" << "root right" << -1;
        QTest::newRow("below the root") << "below" << "root" << "root right" << -1;
        QTest::newRow("sibling of the root") << "sibling" << "root" << "root right" << -1;
    }

    void requests()
    {
        QFETCH(QString, request);
        QFETCH(QString, on);
        QFETCH(QString, side);
        QFETCH(int, at);
        QScopedPointer<LmMindNode> root(emptyRoot());
        const QList<LmMindNode*> lefts = addEmpty(root.data(), 0, 1);
        const QList<LmMindNode*> rights = addEmpty(root.data(), 1, 2);
        LmMindNode* target = on == "root" ? root.data() : on == "first" ? rights.first() : lefts.first();
        // Reads the list anew at each call, so the same expression gives the state before and
        // after the request.
        auto list = [&] {
            return side == "root right" ? root->rightChildren()
                 : side == "root left" ? root->leftChildren()
                                       : qobject_cast<LmMindNode*>(lefts.first())->leftChildren();
        };
        const QList<LmNode*> before = list();
        // The signals are emitted directly on the box, as its buttons and menus are not part of
        // this test; the node's handlers have to answer before emit returns, since the list is
        // read straight afterwards.
        auto* box = qobject_cast<LmMindNodeItem*>(target->nodeItem());
        if (request == "above")
            emit box->addTopNode();
        else if (request == "below")
            emit box->addBottomNode();
        else if (request == "sibling")
            emit box->sigInsertSibling();
        else if (request == "subordinate")
            emit box->sigInsertSubordinate();
        else if (request == "addLeft")
            emit box->addLeftNode();
        const QList<LmNode*> after = list();
        if (at < 0) {
            QCOMPARE(after, before);
            // The total over both sides, one left and two right, shows that the topic did not land
            // in the other list either.
            QCOMPARE(root->rightChildren().size() + root->leftChildren().size(), 3);
            return;
        }
        QCOMPARE(after.size(), before.size() + 1);
        LmNode* added = nullptr;
        // The new topic is found by identity, not by place, so the check of its position stays
        // independent.
        for (LmNode* n : after)
            if (!before.contains(n))
                added = n;
        QVERIFY(added);
        QCOMPARE(after.indexOf(added), at);
        // Renumbered 0..n-1, on the side of the list.
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(after.at(i)->index(), double(i));
        QCOMPARE(added->direction(), side == "root right" ? 1 : 0);
        QCOMPARE(added->edge()->direction(), added->direction());
    }

    // Collapsing the right side of the root: the tree is the box and the left
    // side; the button stays, unchecked. Adding there expands it again.
    void collapse()
    {
        QScopedPointer<LmMindNode> root(emptyRoot());
        addEmpty(root.data(), 0, 1);
        const QList<LmMindNode*> rights = addEmpty(root.data(), 1, 2);
        QVERIFY(root->rightCollapseButton()->isChecked());
        root->setIsRightExpanded(false, false);
        // One 148 wide branch remains beside the box, giving 334, and the height falls back to 74;
        // the two right branches would need 178 if they still counted.
        QCOMPARE(root->treeRect(), QRectF(0, 0, 148 + 148 + 30 + 8, 74));
        QVERIFY(!rights.first()->isVisible());
        QVERIFY(!rights.first()->edge()->isVisible());
        QVERIFY(root->rightCollapseButton()->isVisible());
        QVERIFY(!root->rightCollapseButton()->isChecked());
        // A click on the button expands (checked means expanded).
        emit root->rightCollapseButton()->clicked(true);
        QVERIFY(root->isRightExpanded());
        QVERIFY(rights.first()->isVisible());
        // Collapsed once more, so that the expansion checked below can be due only to the added
        // topic.
        root->setIsRightExpanded(false, false);
        root->newChildNode(root->rightChildren().size(), 1, false);
        QVERIFY(root->isRightExpanded());
        QCOMPARE(root->rightChildren().size(), 3);
    }

    // A branch moved to the other side takes its whole subtree along.
    void sideChangeMovesSubtree()
    {
        QScopedPointer<LmMindNode> root(emptyRoot());
        LmMindNode* branch = addEmpty(root.data(), 0, 1).first();
        const QList<LmMindNode*> leaves = addEmpty(branch, 0, 2);
        // A third level, to show that the change of side goes past the direct children.
        addEmpty(leaves.first(), 0, 1);
        // A leaf's position is relative to its branch, so it is compared with the branch's own
        // nodeRect.
        QVERIFY(leaves.first()->x() < branch->nodeRect().x());
        branch->setDirection(1);
        QVERIFY(branch->leftChildren().isEmpty());
        QCOMPARE(branch->rightChildren().size(), 2);
        for (LmMindNode* leaf : leaves) {
            QCOMPARE(leaf->direction(), 1);
            QCOMPARE(leaf->edge()->direction(), 1);
            QVERIFY(leaf->x() > branch->nodeRect().right());
        }
        // value(0) yields a null pointer for an empty list, so a lost topic fails the next check
        // where first() would assert.
        LmNode* deepest = leaves.first()->rightChildren().value(0);
        QVERIFY(deepest);
        QCOMPARE(deepest->direction(), 1);
        QVERIFY(deepest->x() > leaves.first()->nodeRect().right());
    }

    // A three-level map with both sides, drawn for a reviewer.
    void renderedMap()
    {
        QScopedPointer<LmMindNode> root(new LmMindNode(nullptr));
        root->setIsRoot(true);
        root->setText(QStringLiteral("Water cycle"));
        const QStringList right = {"Evaporation", "Condensation", "Precipitation"};
        const QStringList left = {"Collection", "Transpiration"};
        for (const QString& t : right) {
            // The current size is passed as the index, which appends and keeps the topics in the
            // order of the texts.
            LmMindNode* n = root->newChildNode(root->rightChildren().size(), 1, false);
            n->setText(t);
        }
        for (const QString& t : left) {
            LmMindNode* n = root->newChildNode(root->leftChildren().size(), 0, false);
            n->setText(t);
        }
        auto* first = qobject_cast<LmMindNode*>(root->rightChildren().first());
        first->newChildNode(0, 1, false)->setText(QStringLiteral("Sun heats the sea"));
        first->newChildNode(1, 1, false)->setText(QStringLiteral("Lakes and rivers"));
        auto* leftFirst = qobject_cast<LmMindNode*>(root->leftChildren().first());
        leftFirst->newChildNode(0, 0, false)->setText(QStringLiteral("Groundwater"));

        const QString dir = LmTestPaths::testBuildDir() + "/png";
        // The directory has to exist before the export, because saving an image does not create
        // it.
        QDir().mkpath(dir);
        const QString file = dir + "/mindmap_three_levels.png";
        QVERIFY(root->exportPixmap(file));
        QImage image(file);
        QVERIFY(!image.isNull());
        const QRectF tree = root->treeRect();
        // Adding 0.5 before the cut to int rounds to the nearest pixel: a height of 178.5 becomes
        // 179.
        QCOMPARE(image.size(), QSize(int(tree.width() + 0.5), int(tree.height() + 0.5)));
        // Transparent around the boxes, white inside them.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // A point on the box's vertical centre line, 4 above its bottom edge, keeps clear of the
        // text in the middle. In a box 66 high it is 29 below the centre. Root coordinates serve
        // as pixel coordinates because treeRect starts at (0, 0).
        const QPointF inside = root->nodeRect().center() + QPointF(0, root->nodeRect().height() / 2 - 4);
        QCOMPARE(image.pixel(inside.toPoint()), qRgba(255, 255, 255, 255));
        // Every box lies inside the picture.
        for (LmNode* n : root->rightChildren() + root->leftChildren()) {
            // Mapped to the root, since each box has coordinates of its own and tree is in those
            // of the root.
            const QRectF r = n->nodeItem()->mapRectToItem(root.data(), n->nodeItem()->boundingRect());
            QVERIFY(tree.contains(r));
        }
    }
};

// Supplies a main() with an application object, which the graphics items need for fonts and
// pixmaps.
QTEST_MAIN(tst_Layout)
#include "tst_layout.moc"
