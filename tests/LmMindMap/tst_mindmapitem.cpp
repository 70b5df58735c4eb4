// Diagrams on the board: the kind picker inserts one diagram centred on the
// page shown, the diagram stays anchored while it grows and after it is
// moved, pages write and read their diagrams, and copied topics paste as a
// branch or as a diagram of their own.

#include "LmMindMapCore.h"
#include "LmMindMapImpl.h"
#include "LmMindMapItem.h"
#include "LmMindNode.h"
#include "LmMindNodeItem.h"
#include "LmMindSelectWidget.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QDomDocument>
#include <QUndoStack>
#include <QtTest>

namespace {

QList<LmMindMapItem*> diagrams(QGraphicsScene* page)
{
    QList<LmMindMapItem*> list;
    for (QGraphicsItem* item : page->items(Qt::DescendingOrder))
        if (item->type() == LmMindMapItem::Type)
            list << static_cast<LmMindMapItem*>(item);
    return list;
}

QPointF boxCentre(LmNode* node)
{
    return node->nodeItem()->sceneBoundingRect().center();
}

} // namespace

class tst_MindMapItem : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmMindMapImpl* m_impl = nullptr;

    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page() const { return view()->lmScene(); }
    LmMindMapCore* core() const { return m_impl->core(page()); }

private slots:
    void initTestCase()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        m_impl = new LmMindMapImpl;
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->selectWidget());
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
        view()->undoStack()->clear();
    }

    void pickerInsertsOneCentredMap()
    {
        emit m_impl->selectWidget()->mindSelected();
        const QList<LmMindMapItem*> list = diagrams(page());
        QCOMPARE(list.size(), 1);
        LmMindMapItem* map = list.first();
        LmNode* root = map->rootNode();
        QVERIFY(root);
        QVERIFY(root->isRoot());
        QCOMPARE(root->pos(), QPointF(10, 0));
        QCOMPARE(qobject_cast<LmMindNode*>(root)->rightChildren().size(), 2);
        // Centred on the page origin: placed at minus half its size.
        const QRectF r = map->boundingRect();
        QCOMPARE(map->pos(), QPointF(-r.width() / 2, -r.height() / 2));
        QCOMPARE(view()->undoStack()->count(), 1);
        view()->undoStack()->undo();
        QVERIFY(diagrams(page()).isEmpty());
        view()->undoStack()->redo();
        QCOMPARE(diagrams(page()).size(), 1);
    }

    // A mind map keeps its central topic where it is while it grows and
    // shrinks, also after the diagram has been moved.
    void anchorKept()
    {
        LmMindMapItem* map = core()->createMindMap(0);
        QVERIFY(map);
        auto* root = qobject_cast<LmMindNode*>(map->rootNode());
        const QPointF centre = boxCentre(root);
        auto* box = qobject_cast<LmMindNodeItem*>(root->nodeItem());
        emit box->addRightNode();
        emit box->addRightNode();
        emit box->addLeftNode();
        QCOMPARE(root->rightChildren().size(), 4);
        QCOMPARE(boxCentre(root).x(), centre.x());
        QCOMPARE(map->anchor().y(), map->mapRectToScene(map->boundingRect()).center().y());
        view()->undoStack()->undo();
        view()->undoStack()->undo();
        QCOMPARE(boxCentre(root).x(), centre.x());

        map->moveBy(120, -40);
        const QPointF moved = boxCentre(root);
        QCOMPARE(moved, QPointF(centre.x() + 120, moved.y()));
        emit box->addLeftNode();
        QCOMPARE(boxCentre(root).x(), moved.x());
    }

    // Two diagrams go through the page section topmost first and come back
    // where they were.
    void pageRoundTrip()
    {
        LmMindMapItem* first = core()->createMindMap(0);
        LmMindMapItem* second = core()->createMindMap(0);
        second->setZValue(first->zValue() + 1);
        second->rootNode()->setText(QStringLiteral("Second"));
        first->setPos(-400, 100);
        second->setPos(200, -150);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("mindMap"));
        doc.appendChild(section);
        core()->exportSceneXml(&doc, &section, QString());
        const QDomNodeList written = section.elementsByTagName(QStringLiteral("mindItem"));
        QCOMPARE(written.size(), 2);
        QCOMPARE(section.firstChildElement(QStringLiteral("mindItem")).firstChildElement(QStringLiteral("type")).text(),
                 QStringLiteral("0"));

        LmGraphicsScene other;
        LmMindMapCore reader;
        reader.currentSceneChanged(&other);
        reader.importSceneXml(&doc, &section, QString());
        const QList<LmMindMapItem*> read = diagrams(&other);
        QCOMPARE(read.size(), 2);
        QList<QPointF> positions;
        QStringList texts;
        for (LmMindMapItem* m : read) {
            positions << m->pos();
            texts << m->rootNode()->nodeItem()->text();
        }
        QVERIFY(positions.contains(QPointF(-400, 100)));
        QVERIFY(positions.contains(QPointF(200, -150)));
        QVERIFY(texts.contains(QStringLiteral("Second")));
        QVERIFY(texts.contains(QStringLiteral("Central Topic")));
    }

    // A copied branch: onto the one selected box it becomes a branch; with
    // no box selected it becomes a diagram of its own, whose central topic
    // then stays where it was pasted while it grows.
    void pasteBranch_data()
    {
        QTest::addColumn<bool>("selectBox");
        QTest::newRow("onto a selected box") << true;
        QTest::newRow("nothing selected") << false;
    }

    void pasteBranch()
    {
        QFETCH(bool, selectBox);
        LmMindMapItem* map = core()->createMindMap(0);
        auto* root = qobject_cast<LmMindNode*>(map->rootNode());
        LmNode* branch = root->rightChildren().first();
        const QString xml = page()->copyItemsXml({branch->nodeItem()});
        QVERIFY(xml.contains(QLatin1String("itemType=\"65575\"")));
        page()->clearSelection();
        if (selectBox)
            root->nodeItem()->setSelected(true);
        const QList<QGraphicsItem*> pasted = page()->pasteItemsXml(xml, QPointF(300, 200), true);
        if (selectBox) {
            QVERIFY(pasted.isEmpty());
            QCOMPARE(root->rightChildren().size(), 3);
            QCOMPARE(diagrams(page()).size(), 1);
            return;
        }
        QCOMPARE(pasted.size(), 1);
        auto* copy = static_cast<LmMindMapItem*>(pasted.first());
        LmNode* newRoot = copy->rootNode();
        QVERIFY(newRoot->isRoot());
        QCOMPARE(newRoot->nodeItem()->text(), QStringLiteral("Central Topic"));
        QVERIFY(newRoot->nodeItem()->size().height() >= 66);
        const QPointF centre = boxCentre(newRoot);
        emit qobject_cast<LmMindNodeItem*>(newRoot->nodeItem())->addRightNode();
        QCOMPARE(boxCentre(newRoot).x(), centre.x());
    }

    void freshCoreForPageAddedAgain()
    {
        QPointer<LmMindMapCore> old = core();
        m_impl->removeScene(page());
        QVERIFY(!old);
        QVERIFY(!m_impl->core(page()));
        m_impl->addScene(page());
        m_impl->setCurrentScene(page());
        QVERIFY(core());
        QCOMPARE(m_impl->currentCore(), core());
    }
};

QTEST_MAIN(tst_MindMapItem)
#include "tst_mindmapitem.moc"
