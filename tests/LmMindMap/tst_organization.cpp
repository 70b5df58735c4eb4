// The organisation chart: the row of children below each box, the elbow
// lines, collapsing, the places the add requests choose, the page XML and
// the undo steps of adding and collapsing.

#include "LmCheckDelegateButton.h"
#include "LmEdge.h"
#include "LmMindMapCore.h"
#include "LmMindMapImpl.h"
#include "LmMindMapItem.h"
#include "LmOrganizationItem.h"
#include "LmOrganizationNode.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QDomDocument>
#include <QUndoStack>
#include <QtTest>

namespace {

// A top box with no text (148 x 66) and count children with no text
// (117 x 46 in class).
LmOrganizationNode* chart(int count)
{
    auto* root = new LmOrganizationNode(nullptr);
    root->setIsRoot(true);
    root->setText(QString());
    for (int i = 0; i < count; ++i)
        root->appendChildNode()->setText(QString());
    root->updateNodes();
    return root;
}

QRectF edgeRect(const LmNode* child)
{
    return QRectF(child->edge()->pos(), QSizeF(child->edge()->edgeSize()));
}

} // namespace

class tst_Organization : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmMindMapImpl* m_impl = nullptr;

    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page() const { return view()->lmScene(); }
    LmMindMapCore* core() const { return m_impl->core(page()); }
    QUndoStack* undo() const { return view()->undoStack(); }

private slots:
    void initTestCase()
    {
        // Class topics: 117 x 46 boxes; a leaf of a branch is 66 high.
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        m_impl = new LmMindMapImpl;
        c->addCoreInterface(m_impl);
        QVERIFY(core());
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

    // Expected values worked out by hand: row = children's widths + 20 x n
    // for two or more, the box centred over the tree, the row from the left.
    void row_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("grandchildren"); // under the first child
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QRectF>("tree");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QList<QPointF>>("placed");
        QTest::addColumn<QList<QRectF>>("edges");

        QTest::newRow("leaf: 86 high whatever its box")
            << 0 << 0 << false << QRectF(0, 0, 168, 86) << QRectF(10, 4, 148, 66) << QList<QPointF>()
            << QList<QRectF>();
        QTest::newRow("box wider than its row: box + 10, row at the left")
            << 1 << 0 << false << QRectF(0, 0, 166, 180) << QRectF(9, 4, 148, 66) << QList<QPointF>{{4, 100}}
            << QList<QRectF>{{72.5, 70, 10, 30}};
        QTest::newRow("single wide child: no padding, vertical line")
            << 1 << 2 << false << QRectF(0, 0, 322, 266) << QRectF(87, 4, 148, 66) << QList<QPointF>{{4, 100}}
            << QList<QRectF>{{161, 70, 0, 30}};
        QTest::newRow("two children: padded row, elbows both ways")
            << 2 << 0 << false << QRectF(0, 0, 322, 180) << QRectF(87, 4, 148, 66)
            << QList<QPointF>{{14, 100}, {171, 100}} << QList<QRectF>{{82.5, 70, 78, 30}, {161, 70, 78, 30}};
        QTest::newRow("collapsed: back to the leaf")
            << 2 << 0 << true << QRectF(0, 0, 168, 86) << QRectF(10, 4, 148, 66) << QList<QPointF>()
            << QList<QRectF>();
    }

    void row()
    {
        QFETCH(int, children);
        QFETCH(int, grandchildren);
        QFETCH(bool, collapsed);
        QFETCH(QRectF, tree);
        QFETCH(QRectF, box);
        QFETCH(QList<QPointF>, placed);
        QFETCH(QList<QRectF>, edges);
        QScopedPointer<LmOrganizationNode> root(chart(children));
        if (grandchildren) {
            auto* first = qobject_cast<LmOrganizationNode*>(root->children().first());
            for (int i = 0; i < grandchildren; ++i)
                first->appendChildNode()->setText(QString());
            first->updateNodes();
        }
        root->setIsExpanded(!collapsed, false);
        QCOMPARE(root->treeRect(), tree);
        QCOMPARE(root->nodeRect(), box);
        QCOMPARE(root->nodeItem()->pos(), box.topLeft());
        QCOMPARE(root->collapseButton()->isVisible(), children > 0);
        for (LmNode* child : root->children())
            QCOMPARE(child->isVisible(), !collapsed);
        for (int i = 0; i < placed.size(); ++i) {
            LmNode* child = root->children().at(i);
            QCOMPARE(child->pos(), placed.at(i));
            QCOMPARE(edgeRect(child), edges.at(i));
            QCOMPARE(child->edge()->direction(), 3);
            // Elbows run from the box's bottom centre to the child's top centre.
            const qreal cx = child->x() + child->treeRect().width() / 2;
            QCOMPARE(child->edge()->leftward(), box.center().x() > cx);
        }
        // The collapse button sits in the middle of the box's lower edge.
        const QRectF button =
            root->collapseButton()->mapRectToParent(root->collapseButton()->boundingRect());
        QCOMPARE(button.center().x(), box.center().x());
        QCOMPARE(button.bottom(), box.bottom() - 2);
    }

    // A branch without children is the default height + 20 high, not its
    // box's height.
    void branchLeaf()
    {
        QScopedPointer<LmOrganizationNode> root(chart(1));
        LmNode* child = root->children().first();
        child->setText(QStringLiteral("two\nlines"));
        QVERIFY(child->nodeItem()->size().height() > 46);
        QCOMPARE(child->treeRect().height(), 66.0);
        QCOMPARE(child->treeRect().width(), child->nodeItem()->size().width() + 20);
    }

    // The add requests of a branch: a child below, a sibling before (at
    // its number - 0.1) or after; before and after do nothing on the top box.
    void addRequests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("acting");  // index of the child whose box asks
        QTest::addColumn<int>("position"); // where the new topic lands among the root's children
        QTest::newRow("before the first") << "left" << 0 << 0;
        QTest::newRow("after the first") << "right" << 0 << 1;
        QTest::newRow("before the second") << "left" << 1 << 1;
        QTest::newRow("sibling entry") << "sibling" << 1 << 2;
    }

    void addRequests()
    {
        QFETCH(QString, request);
        QFETCH(int, acting);
        QFETCH(int, position);
        LmMindMapItem* map = core()->createMindMap(1);
        QVERIFY(map);
        auto* root = qobject_cast<LmOrganizationNode*>(map->rootNode());
        QVERIFY(root);
        QCOMPARE(root->children().size(), 2);
        const QList<LmNode*> before = root->children();
        auto* box = qobject_cast<LmOrganizationItem*>(before.at(acting)->nodeItem());
        if (request == QLatin1String("left"))
            emit box->addLeftNode();
        else if (request == QLatin1String("right"))
            emit box->addRightNode();
        else
            emit box->sigInsertSibling();
        const QList<LmNode*> after = root->children();
        QCOMPARE(after.size(), 3);
        LmNode* added = nullptr;
        for (LmNode* n : after)
            if (!before.contains(n))
                added = n;
        QCOMPARE(after.indexOf(added), position);
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(after.at(i)->index(), double(i));
        QCOMPARE(undo()->count(), 2);
        undo()->undo();
        QCOMPARE(root->children(), before);
        QVERIFY(!added->isVisible());

        // On the top box the same requests add nothing.
        auto* top = qobject_cast<LmOrganizationItem*>(root->nodeItem());
        emit top->addLeftNode();
        emit top->addRightNode();
        QCOMPARE(root->children(), before);
    }

    // A child added to a collapsed box opens the row first: undo removes
    // the child, a second undo collapses again.
    void addToCollapsed()
    {
        LmMindMapItem* map = core()->createMindMap(1);
        auto* root = qobject_cast<LmOrganizationNode*>(map->rootNode());
        root->collapseButton()->setChecked(true);
        emit root->collapseButton()->clicked(false);
        QVERIFY(!root->isExpanded());
        const int steps = undo()->count();
        emit qobject_cast<LmOrganizationItem*>(root->nodeItem())->addBottomNode();
        QVERIFY(root->isExpanded());
        QCOMPARE(root->children().size(), 3);
        QCOMPARE(undo()->count(), steps + 2);
        undo()->undo();
        QCOMPARE(root->children().size(), 2);
        QVERIFY(root->isExpanded());
        undo()->undo();
        QVERIFY(!root->isExpanded());
        QCOMPARE(root->treeRect().height(), 86.0);
    }

    // A chart goes through the page XML with its collapsed box and order;
    // reading it records no step.
    void pageRoundTrip()
    {
        LmMindMapItem* map = core()->createMindMap(1);
        auto* root = qobject_cast<LmOrganizationNode*>(map->rootNode());
        root->children().at(0)->setText(QStringLiteral("Head"));
        root->children().at(1)->setText(QStringLiteral("Deputy"));
        auto* deputy = qobject_cast<LmOrganizationNode*>(root->children().at(1));
        deputy->appendChildNode()->setText(QStringLiteral("Clerk"));
        deputy->setIsExpanded(false, false);
        map->setPos(-300, 40);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("mindMap"));
        doc.appendChild(section);
        core()->exportSceneXml(&doc, &section, QString());
        const QDomElement node = section.firstChildElement().firstChildElement(QStringLiteral("node"));
        QCOMPARE(section.firstChildElement().firstChildElement(QStringLiteral("type")).text(), QStringLiteral("1"));
        // Children sit directly in their parent's element.
        QCOMPARE(node.elementsByTagName(QStringLiteral("node")).size(), 3);
        QCOMPARE(node.firstChildElement(QStringLiteral("node")).isNull(), false);

        // The boxes under the collapsed branch are written as shown (their
        // branch hides them); a lesson of an earlier version wrote them as
        // hidden, which reading puts right.
        const QDomNodeList boxes = node.elementsByTagName(QStringLiteral("nodeItem"));
        for (int i = 0; i < boxes.size(); ++i) {
            QDomElement box = boxes.at(i).toElement();
            QVERIFY2(box.attribute(QStringLiteral("visible")) != QLatin1String("false"),
                     qPrintable(box.firstChildElement(QStringLiteral("text")).text()));
            if (box.firstChildElement(QStringLiteral("text")).text() == QLatin1String("Clerk"))
                box.setAttribute(QStringLiteral("visible"), QStringLiteral("false"));
        }
        page()->clearItems(false);
        undo()->clear();
        core()->importSceneXml(&doc, &section, QString());
        QCOMPARE(undo()->count(), 0);
        LmMindMapItem* read = nullptr;
        for (QGraphicsItem* item : page()->items())
            if (item->type() == LmMindMapItem::Type)
                read = static_cast<LmMindMapItem*>(item);
        QVERIFY(read);
        QCOMPARE(read->pos(), QPointF(-300, 40));
        auto* readRoot = qobject_cast<LmOrganizationNode*>(read->rootNode());
        QVERIFY(readRoot);
        QCOMPARE(readRoot->children().size(), 2);
        QCOMPARE(readRoot->children().at(0)->nodeItem()->text(), QStringLiteral("Head"));
        auto* readDeputy = qobject_cast<LmOrganizationNode*>(readRoot->children().at(1));
        QVERIFY(!readDeputy->isExpanded());
        QCOMPARE(readDeputy->children().size(), 1);
        QVERIFY(!readDeputy->children().first()->isVisible());
        QCOMPARE(readDeputy->treeRect().height(), 66.0);
        // Opened again, the read box shows with its line.
        readDeputy->setIsExpanded(true, false);
        LmNode* clerk = readDeputy->children().first();
        QVERIFY(clerk->isVisible());
        QVERIFY(clerk->nodeItem()->isVisible());
        QVERIFY(clerk->edge()->isVisible());
        QCOMPARE(clerk->nodeItem()->text(), QStringLiteral("Clerk"));
    }

    // "Superior" on a branch puts a new box between it and the top box, as
    // one step; undo puts the branch back where it was.
    void insertSuperior()
    {
        LmMindMapItem* map = core()->createMindMap(1);
        auto* root = qobject_cast<LmOrganizationNode*>(map->rootNode());
        LmNode* second = root->children().at(1);
        const QPointF where = second->scenePos();
        emit second->nodeItem()->sigInsertSuperior();
        QCOMPARE(root->children().size(), 2);
        auto* inserted = qobject_cast<LmOrganizationNode*>(root->children().at(1));
        QVERIFY(inserted && inserted != second);
        QCOMPARE(inserted->children(), QList<LmNode*>{second});
        QCOMPARE(second->hierarchy(), 2);
        undo()->undo();
        QCOMPARE(root->children().at(1), second);
        QCOMPARE(second->hierarchy(), 1);
        QCOMPARE(second->scenePos(), where);
    }
};

QTEST_MAIN(tst_Organization)
#include "tst_organization.moc"
