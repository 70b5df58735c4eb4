// The fishbone diagram: bones above and below the spine, the head's
// alternating "+" button, collapsing, a branch that becomes a head, the
// block sizes and bone lines of each depth, the spine's arrowhead, the page
// XML and the undo steps.

#include "LmCheckDelegateButton.h"
#include "LmFishEdge.h"
#include "LmFishItem.h"
#include "LmFishNode.h"
#include "LmMindMapCore.h"
#include "LmMindMapImpl.h"
#include "LmMindMapItem.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QDomDocument>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// A head with no text (148 x 66) and no bones.
LmFishNode* head()
{
    auto* root = new LmFishNode(nullptr);
    root->setIsRoot(true);
    root->setText(QString());
    root->updateNodes();
    return root;
}

// A new child with no text (117 x 46 in class).
LmFishNode* bone(LmFishNode* parent, int side)
{
    LmFishNode* child = parent->newChildNode(side, false, false);
    child->setText(QString());
    return child;
}

QRectF edgeRect(const LmNode* child)
{
    return QRectF(child->edge()->pos(), QSizeF(child->edge()->edgeSize()));
}

QString nodeXml(LmNode* node, QDomDocument& doc)
{
    QDomElement element = doc.createElement(QStringLiteral("node"));
    doc.appendChild(element);
    node->exportItemXml(&doc, &element, QString());
    return doc.toString();
}

} // namespace

class tst_Fishbone : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmMindMapImpl* m_impl = nullptr;
    QTemporaryDir m_dir;

    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page() const { return view()->lmScene(); }
    LmMindMapCore* core() const { return m_impl->core(page()); }
    QUndoStack* undo() const { return view()->undoStack(); }

private slots:
    void initTestCase()
    {
        // Class topics: 117 x 46 boxes (h0 46, w0 117).
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        m_impl = new LmMindMapImpl;
        c->addCoreInterface(m_impl);
        QVERIFY(core());
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase()
    {
        page()->clearItems(false);
        delete LmMainController::getInstance();
        delete m_impl;
    }

    void init()
    {
        page()->clearItems(false);
        undo()->clear();
    }

    // A head without bones is B.w + 68 by B.h + 48, its box 4 in, 20 + 4
    // below the (empty) top block; collapsed, a head with bones falls back
    // to that size.
    void headSizes_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QRectF>("tree");
        QTest::addColumn<QRectF>("box");
        QTest::newRow("no bones") << 0 << 0 << false << QRectF(0, 0, 216, 114) << QRectF(4, 24, 148, 66);
        // Each main bone adds its width + 20 + 33 + h0 / 2 = 193 to its row.
        QTest::newRow("one bone each side")
            << 1 << 1 << false << QRectF(0, 0, 409, 206) << QRectF(4, 70, 148, 66);
        QTest::newRow("two on top: the top row is the wider")
            << 2 << 1 << false << QRectF(0, 0, 582, 206) << QRectF(4, 70, 148, 66);
        QTest::newRow("collapsed") << 2 << 1 << true << QRectF(0, 0, 216, 114) << QRectF(4, 24, 148, 66);
    }

    void headSizes()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(bool, collapsed);
        QFETCH(QRectF, tree);
        QFETCH(QRectF, box);
        QScopedPointer<LmFishNode> root(head());
        for (int i = 0; i < top; ++i)
            bone(root.data(), 2);
        for (int i = 0; i < bottom; ++i)
            bone(root.data(), 3);
        root->setIsExpanded(!collapsed, false);
        QCOMPARE(root->treeRect(), tree);
        QCOMPARE(root->nodeRect(), box);
        QCOMPARE(root->nodeItem()->pos(), box.topLeft());
        QCOMPARE(root->collapseButton()->isVisible(), top + bottom > 0);
        for (LmNode* child : root->topChildren() + root->bottomChildren())
            QCOMPARE(child->isVisible(), !collapsed);
    }

    // Main bones: a 45-degree stroke from the spine to the left middle of
    // the bone's box, the bottom row starting 20 further right.
    void mainBones()
    {
        QScopedPointer<LmFishNode> root(head());
        LmFishNode* up = bone(root.data(), 2);
        LmFishNode* down = bone(root.data(), 3);
        QCOMPARE(up->pos(), QPointF(268, 4));
        QCOMPARE(edgeRect(up), QRectF(192, 27, 76, 76));
        QCOMPARE(down->pos(), QPointF(288, 156));
        QCOMPARE(edgeRect(down), QRectF(212, 103, 76, 76));
        // An unbranched top bone sits at the bottom of its tree, next to the spine.
        QCOMPARE(up->treeRect(), QRectF(0, 0, 117, 46));
        QCOMPARE(up->nodeRect(), QRectF(0, 0, 117, 46));
        const qreal spine = root->nodeRect().center().y();
        // Top: bottom-left on the spine to top-right at the box's left middle.
        const QPainterPath upPath = up->edge()->mapToParent(up->edge()->path());
        QCOMPARE(upPath.elementAt(0).x, 192.0);
        QCOMPARE(upPath.elementAt(0).y, spine);
        QCOMPARE(upPath.currentPosition(), up->pos() + QPointF(0, 23));
        const QPainterPath downPath = down->edge()->mapToParent(down->edge()->path());
        QCOMPARE(QPointF(downPath.elementAt(0)), QPointF(212, spine));
        QCOMPARE(downPath.currentPosition(), down->pos() + QPointF(0, 23));
    }

    // Sub-bones climb a 45-degree line from the top centre of their main
    // bone's box; each edge is a square.
    void subBones()
    {
        QScopedPointer<LmFishNode> root(head());
        LmFishNode* main = bone(root.data(), 2);
        LmFishNode* first = bone(main, 2);
        LmFishNode* second = bone(main, 2);
        // Block: 46 + 20, then 46 + 20 + 46; width w0/2 + H - h0/2 + 117.
        QCOMPARE(main->treeRect(), QRectF(0, 0, 330.5, 178));
        QCOMPARE(main->nodeRect(), QRectF(0, 132, 117, 46));
        QCOMPARE(first->pos(), QPointF(58.5 + 46 + 20 - 23, 66));
        QCOMPARE(second->pos(), QPointF(58.5 + 46 + 20 - 23 + 66, 0));
        for (LmFishNode* sub : {first, second}) {
            const QRectF e = edgeRect(sub);
            QCOMPARE(e.width(), e.height());
            QCOMPARE(e.x(), 58.5);
            // The stroke ends at the sub-bone box's left middle.
            QCOMPARE(e.top(), sub->y() + 23);
            QCOMPARE(e.left() + e.width(), qreal(int(sub->x() - 58.5)) + 58.5);
        }
        QCOMPARE(edgeRect(first).bottom(), 132.0);
        QCOMPARE(first->edge()->hierarchy(), 2);
    }

    // A sub-bone above the spine with three children: they hang below it,
    // 20 apart, indented to the box's centre, each joined by a vertical
    // stroke at a quarter of the box width and a horizontal one.
    void quarterConnectors_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QList<QPointF>>("placed");
        QTest::addColumn<QList<QRectF>>("edges");
        QTest::newRow("above the spine: hanging below")
            << 2 << QList<QPointF>{{58.5, 66}, {58.5, 132}, {58.5, 198}}
            << QList<QRectF>{{29.25, 46, 29, 43}, {29.25, 46, 29, 109}, {29.25, 46, 29, 175}};
        QTest::newRow("below the spine: stacked above")
            << 3 << QList<QPointF>{{58.5, 132}, {58.5, 66}, {58.5, 0}}
            << QList<QRectF>{{29.25, 155, 29, 43}, {29.25, 89, 29, 109}, {29.25, 23, 29, 175}};
    }

    void quarterConnectors()
    {
        QFETCH(int, side);
        QFETCH(QList<QPointF>, placed);
        QFETCH(QList<QRectF>, edges);
        QScopedPointer<LmFishNode> root(head());
        LmFishNode* sub = bone(bone(root.data(), side), side);
        QList<LmFishNode*> list;
        for (int i = 0; i < 3; ++i)
            list << bone(sub, side);
        QCOMPARE(sub->treeRect(), QRectF(0, 0, 175.5, 244));
        QCOMPARE(sub->nodeRect(), QRectF(0, side == 2 ? 0 : 198, 117, 46));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list.at(i)->pos(), placed.at(i));
            QCOMPARE(edgeRect(list.at(i)), edges.at(i));
            QCOMPARE(list.at(i)->edge()->hierarchy(), 3);
            // Down (up) the quarter line, then across to the child.
            const QPainterPath p = list.at(i)->edge()->mapToParent(list.at(i)->edge()->path());
            QCOMPARE(p.elementCount(), 3);
            QCOMPARE(p.elementAt(1).x, 29.25);
            QCOMPARE(p.currentPosition().y(), list.at(i)->y() + 23);
        }
    }

    // Below a list topic: level children get a short straight line from
    // the box's right edge, the others a line from a quarter in.
    void deepList()
    {
        QScopedPointer<LmFishNode> root(head());
        LmFishNode* third = bone(bone(bone(root.data(), 2), 2), 2);
        LmFishNode* level = bone(third, 2);
        QCOMPARE(third->treeRect(), QRectF(0, 0, 254, 46));
        QCOMPARE(level->pos(), QPointF(117 + 29.25, 0));
        QVERIFY(level->edge()->straight());
        QCOMPARE(edgeRect(level), QRectF(117, 23, 29, 2));
        // Two more: the last one lies lower than a quarter of the box.
        bone(third, 2);
        LmFishNode* low = bone(third, 2);
        QVERIFY(!low->edge()->straight());
        QVERIFY(!low->edge()->upward());
        const QRectF n = third->nodeRect();
        QCOMPARE(low->edge()->pos(), QPointF(n.right() - n.width() / 4, n.bottom()));
        QVERIFY(!level->edge()->straight()); // now above the box's middle
        QVERIFY(level->edge()->upward());
    }

    // Collapsing a bone hides its children and shrinks its block to its box.
    void collapseBone()
    {
        QScopedPointer<LmFishNode> root(head());
        LmFishNode* main = bone(root.data(), 2);
        LmFishNode* sub = bone(main, 2);
        bone(main, 2);
        main->setIsExpanded(false, false);
        QCOMPARE(main->treeRect(), QRectF(0, 0, 117, 46));
        QVERIFY(!sub->isVisible());
        // The head: its top block (the collapsed bone) + its box + 48.
        QCOMPARE(root->treeRect().height(), 46.0 + 66 + 48);
        main->setIsExpanded(true, false);
        QVERIFY(sub->isVisible());
        QCOMPARE(main->treeRect().height(), 178.0);
    }

    // The head's "+" button: bones go top, bottom, top, whatever the two
    // default bones; a bone's "+" keeps its own side; a sibling is added by
    // the parent.
    void headAlternates()
    {
        LmMindMapItem* map = core()->createMindMap(2);
        QVERIFY(map);
        auto* root = qobject_cast<LmFishNode*>(map->rootNode());
        QVERIFY(root);
        QCOMPARE(root->topChildren().size(), 1);
        QCOMPARE(root->bottomChildren().size(), 1);
        auto* box = qobject_cast<LmFishItem*>(root->nodeItem());
        QList<int> sides;
        for (int i = 0; i < 3; ++i) {
            const QList<LmNode*> before = root->topChildren() + root->bottomChildren();
            emit box->addRightNode();
            for (LmNode* n : root->topChildren() + root->bottomChildren())
                if (!before.contains(n))
                    sides << n->direction();
        }
        QCOMPARE(sides, (QList<int>{2, 3, 2}));
        QCOMPARE(undo()->count(), 4);

        LmNode* lower = root->bottomChildren().first();
        emit lower->nodeItem()->addRightNode();
        QCOMPARE(qobject_cast<LmFishNode*>(lower)->bottomChildren().size(), 1);
        QCOMPARE(qobject_cast<LmFishNode*>(lower)->bottomChildren().first()->direction(), 3);
        // A sibling of a bone is the head's next bone: after top, bottom,
        // top it goes below; the head has no siblings.
        emit lower->nodeItem()->sigInsertSibling();
        QCOMPARE(root->bottomChildren().size(), 3);
        QCOMPARE(root->topChildren().size(), 3);
        emit box->sigInsertSibling();
        QCOMPARE(root->topChildren().size() + root->bottomChildren().size(), 6);
    }

    // A bone added to a collapsed node opens it first; undo removes the
    // bone, a second undo collapses again.
    void addToCollapsed()
    {
        LmMindMapItem* map = core()->createMindMap(2);
        auto* root = qobject_cast<LmFishNode*>(map->rootNode());
        emit root->collapseButton()->clicked(false);
        QVERIFY(!root->isExpanded());
        const int steps = undo()->count();
        emit root->nodeItem()->addRightNode();
        QVERIFY(root->isExpanded());
        QCOMPARE(undo()->count(), steps + 2);
        undo()->undo();
        QCOMPARE(root->topChildren().size() + root->bottomChildren().size(), 2);
        undo()->undo();
        QVERIFY(!root->isExpanded());
        const QSizeF b = root->nodeItem()->size();
        QCOMPARE(root->treeRect(), QRectF(0, 0, b.width() + 68, b.height() + 48));
    }

    // A branch of five bones pasted as a new diagram becomes a head with
    // three bones on top and two below, and direction 3 (a branch pasted on
    // it later goes below); a fresh head also takes pasted branches below.
    void branchBecomesHead()
    {
        QScopedPointer<LmFishNode> root(head());
        LmFishNode* main = bone(root.data(), 2);
        for (int i = 0; i < 5; ++i)
            bone(main, 2)->setText(QString::number(i));
        QDomDocument doc;
        nodeXml(main, doc);
        QDomElement element = doc.documentElement();
        LmMindMapItem map;
        QVERIFY(map.pasteItem(doc, element));
        auto* pasted = qobject_cast<LmFishNode*>(map.rootNode());
        QVERIFY(pasted);
        QVERIFY(pasted->isRoot());
        QCOMPARE(pasted->hierarchy(), 0);
        QCOMPARE(pasted->direction(), 3);
        QStringList top, bottom;
        for (LmNode* n : pasted->topChildren()) {
            top << n->nodeItem()->text();
            QCOMPARE(n->hierarchy(), 1);
            QCOMPARE(n->edge()->hierarchy(), 1);
            QCOMPARE(n->direction(), 2);
        }
        for (LmNode* n : pasted->bottomChildren())
            bottom << n->nodeItem()->text();
        QCOMPARE(top, (QStringList{"0", "2", "4"}));
        QCOMPARE(bottom, (QStringList{"1", "3"}));
        // The head's box follows the central-topic rules.
        QCOMPARE(pasted->nodeItem()->text(), QStringLiteral("Central Topic"));
        QVERIFY(pasted->nodeItem()->size().height() >= 66);

        QDomDocument branchDoc;
        nodeXml(root->topChildren().first(), branchDoc);
        QDomElement branch = branchDoc.documentElement();
        QScopedPointer<LmFishNode> fresh(head());
        QVERIFY(fresh->pasteIntoNode(branchDoc, branch));
        QCOMPARE(fresh->bottomChildren().size(), 1);
        QCOMPARE(fresh->bottomChildren().first()->direction(), 3);
        QCOMPARE(qobject_cast<LmFishNode*>(fresh->bottomChildren().first())->bottomChildren().size(), 5);
    }

    // A diagram goes through the page XML with its sides, texts and
    // collapsed bones; reading it records no step.
    void pageRoundTrip()
    {
        LmMindMapItem* map = core()->createMindMap(2);
        auto* root = qobject_cast<LmFishNode*>(map->rootNode());
        auto* up = qobject_cast<LmFishNode*>(root->topChildren().first());
        up->setText(QStringLiteral("Methods"));
        bone(up, 2)->setText(QStringLiteral("Too fast"));
        up->setIsExpanded(false, false);
        root->bottomChildren().first()->setText(QStringLiteral("Material"));
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("mindMap"));
        doc.appendChild(section);
        core()->exportSceneXml(&doc, &section, QString());
        const QRectF tree = root->treeRect();
        const QDomElement node = section.firstChildElement().firstChildElement(QStringLiteral("node"));
        QCOMPARE(node.firstChildElement(QStringLiteral("top")).elementsByTagName(QStringLiteral("node")).size(), 2);
        QCOMPARE(node.firstChildElement(QStringLiteral("bottom")).childNodes().size(), 1);

        page()->clearItems(false);
        undo()->clear();
        core()->importSceneXml(&doc, &section, QString());
        QCOMPARE(undo()->count(), 0);
        LmMindMapItem* read = nullptr;
        for (QGraphicsItem* item : page()->items())
            if (item->type() == LmMindMapItem::Type)
                read = static_cast<LmMindMapItem*>(item);
        QVERIFY(read);
        auto* readRoot = qobject_cast<LmFishNode*>(read->rootNode());
        QVERIFY(readRoot);
        auto* readUp = qobject_cast<LmFishNode*>(readRoot->topChildren().first());
        QCOMPARE(readUp->nodeItem()->text(), QStringLiteral("Methods"));
        QVERIFY(!readUp->isExpanded());
        QCOMPARE(readUp->treeRect().size(), readUp->nodeItem()->size());
        QCOMPARE(readRoot->bottomChildren().first()->nodeItem()->text(), QStringLiteral("Material"));
        QVERIFY(qobject_cast<LmFishEdge*>(readUp->edge()));
        QCOMPARE(readRoot->treeRect(), tree);
    }

    // The spine ends in an equilateral arrowhead (13.9 long, 16 high) whose
    // tip is the tree's right edge.
    void spineArrowhead()
    {
        QScopedPointer<LmFishNode> root(head());
        const QString file = m_dir.filePath(QStringLiteral("spine.png"));
        QVERIFY(root->exportPixmap(file));
        const QImage image(file);
        QCOMPARE(image.size(), QSize(216, 114));
        const int cy = 57;
        auto pink = [&image](int x, int y) {
            const QRgb p = image.pixel(x, y);
            return qAlpha(p) == 255 && qRed(p) > 200 && qGreen(p) < 160;
        };
        QVERIFY(pink(212, cy));          // next to the tip
        QVERIFY(pink(205, cy - 5));      // well inside the head, off the spine
        QVERIFY(pink(205, cy + 4));
        QVERIFY(!pink(205, cy - 8));     // outside its slopes
        QVERIFY(!pink(199, cy - 5));     // left of its base only the spine
        QVERIFY(pink(180, cy));          // the spine
        QVERIFY(!pink(180, cy - 4));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
};

QTEST_MAIN(tst_Fishbone)
#include "tst_fishbone.moc"
