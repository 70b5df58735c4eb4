// Diagrams on the board: the kind picker inserts one diagram centred on the
// page shown, the diagram stays anchored while it grows and after it is
// moved, pages write and read their diagrams, and copied topics paste as a
// branch or as a diagram of their own.

#include "LmFishNode.h"
#include "LmMindMapCore.h"
#include "LmMindMapImpl.h"
#include "LmMindMapItem.h"
#include "LmMindNode.h"
#include "LmMindNodeItem.h"
#include "LmMindSelectWidget.h"
#include "LmNodeDelegate.h"
#include "LmOrganizationNode.h"
#include "LmTestUsageLog.h"

#include "LmBoardTool.h"
#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmMainWidget.h"
#include "LmToolAction.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QMimeData>
#include <QPushButton>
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

// The point of its central topic's box that a diagram keeps in place: the
// centre for a mind map, the top centre for an organisation chart, the
// left end at mid height for a fishbone.
QPointF keptPoint(LmMindMapItem* map)
{
    const QRectF box = map->rootNode()->nodeItem()->sceneBoundingRect();
    switch (map->rootNode()->nodeType()) {
    case 1:
        return QPointF(box.center().x(), box.top());
    case 2:
        return QPointF(box.left(), box.center().y());
    default:
        return box.center();
    }
}

int topicCount(LmNode* node)
{
    int n = 0;
    QList<QGraphicsItem*> todo{node};
    while (!todo.isEmpty()) {
        QGraphicsItem* item = todo.takeFirst();
        if (item->type() == LmNode::Type && item->isVisible())
            ++n;
        todo << item->childItems();
    }
    return n;
}

// A branch (or with type set, a whole diagram) of kind nested depth levels.
QString nestedXml(int kind, int depth, bool whole)
{
    QString inner;
    for (int i = 0; i < depth; ++i) {
        QString wrapped = inner;
        if (!inner.isEmpty() && kind == 0)
            wrapped = QStringLiteral("<right>") + inner + QStringLiteral("</right>");
        else if (!inner.isEmpty() && kind == 2)
            wrapped = QStringLiteral("<top>") + inner + QStringLiteral("</top>");
        inner = QStringLiteral("<node><nodeType>%1</nodeType><direction>%2</direction>%3</node>")
                    .arg(kind)
                    .arg(kind == 0 ? 1 : kind == 2 ? 2 : 3)
                    .arg(wrapped);
    }
    if (whole)
        return QStringLiteral("<mindItem><type>%1</type>%2</mindItem>").arg(kind).arg(inner);
    return inner;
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

    // Each kind of the picker inserts one diagram on the page shown,
    // centred on the page origin with its central topic at (10, 0), as one
    // undo step, and logs its code.
    void pickerInsertsEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("mind map") << 0 << 110002;
        QTest::newRow("organisation chart") << 1 << 110003;
        QTest::newRow("fishbone") << 2 << 110004;
    }

    void pickerInsertsEachKind()
    {
        QFETCH(int, kind);
        QFETCH(int, code);
        const int logged = lmUsageLogCount(code);
        LmMindSelectWidget* picker = m_impl->selectWidget();
        QPushButton* button = kind == 0 ? picker->mindButton() : kind == 1 ? picker->origenButton() : picker->fishButton();
        picker->show();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!picker->isVisible());
        const QList<LmMindMapItem*> list = diagrams(page());
        QCOMPARE(list.size(), 1);
        LmMindMapItem* map = list.first();
        LmNode* root = map->rootNode();
        QVERIFY(root);
        QVERIFY(root->isRoot());
        QCOMPARE(root->nodeType(), kind);
        QCOMPARE(root->pos(), QPointF(10, 0));
        QCOMPARE(topicCount(root), 3);
        // Centred on the page origin: placed at minus half its size.
        const QRectF r = map->boundingRect();
        QCOMPARE(map->pos(), QPointF(-r.width() / 2, -r.height() / 2));
        QCOMPARE(lmUsageLogCount(code), logged + 1);
        QCOMPARE(view()->undoStack()->count(), 1);
        view()->undoStack()->undo();
        QVERIFY(diagrams(page()).isEmpty());
        view()->undoStack()->redo();
        QCOMPARE(diagrams(page()).size(), 1);
    }

    // Each kind keeps its own point of the central topic in place while
    // branches are added and removed, also after the diagram was moved.
    void anchorPerKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("mind map: central topic") << 0;
        QTest::newRow("organisation chart: top centre") << 1;
        QTest::newRow("fishbone: head's left edge and height") << 2;
    }

    void anchorPerKind()
    {
        QFETCH(int, kind);
        LmMindMapItem* map = core()->createMindMap(kind);
        QVERIFY(map);
        LmNodeItem* box = map->rootNode()->nodeItem();
        const QPointF kept = keptPoint(map);
        const QRectF before = map->sceneBoundingRect();
        for (int i = 0; i < 3; ++i)
            emit box->sigInsertSubordinate();
        QCOMPARE(topicCount(map->rootNode()), 6);
        QVERIFY(map->sceneBoundingRect() != before);
        QCOMPARE(keptPoint(map), kept);
        view()->undoStack()->undo();
        view()->undoStack()->undo();
        QCOMPARE(keptPoint(map), kept);

        map->moveBy(120, -40);
        const QPointF moved = keptPoint(map);
        QCOMPARE(moved, kept + QPointF(120, -40));
        emit box->sigInsertSubordinate();
        emit box->sigInsertSubordinate();
        QCOMPARE(keptPoint(map), moved);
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

    // A duplicated diagram has the same topics on the same sides, the same
    // collapsed branches and the same outline as the original.
    void deepCopyKeepsEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("mind map") << 0;
        QTest::newRow("organisation chart") << 1;
        QTest::newRow("fishbone") << 2;
    }

    void deepCopyKeepsEachKind()
    {
        QFETCH(int, kind);
        LmMindMapItem* map = core()->createMindMap(kind);
        LmNode* root = map->rootNode();
        const QVector<QList<LmNode*>> lists = root->childLists();
        LmNode* branch = nullptr;
        for (const QList<LmNode*>& list : lists)
            if (!branch && !list.isEmpty())
                branch = list.first();
        QVERIFY(branch);
        branch->setText(QStringLiteral("Kept"));
        emit branch->nodeItem()->sigInsertSubordinate();
        branch->setExpanded(false, branch->direction());
        root->updateNodes();

        QScopedPointer<LmMindMapItem> copy(dynamic_cast<LmMindMapItem*>(map->deepCopy()));
        QVERIFY(copy);
        auto xmlOf = [](LmMindMapItem* item) {
            QDomDocument doc;
            QDomElement element = doc.createElement(QStringLiteral("mindItem"));
            doc.appendChild(element);
            item->exportItemXml(&doc, &element, QString());
            // Each copy gets ids of its own.
            return doc.toString().remove(QRegularExpression(QStringLiteral(" id=\"[^\"]*\"")));
        };
        QCOMPARE(xmlOf(copy.data()), xmlOf(map));
        QCOMPARE(topicCount(copy->rootNode()), topicCount(root));
        QCOMPARE(copy->rootNode()->treeShape().boundingRect(), root->treeShape().boundingRect());
        const QVector<QList<LmNode*>> copied = copy->rootNode()->childLists();
        QCOMPARE(copied.size(), lists.size());
        for (int i = 0; i < lists.size(); ++i)
            QCOMPARE(copied.at(i).size(), lists.at(i).size());
    }

    // A copied branch: onto the one selected box it becomes a branch; with
    // no box or several items selected it becomes a diagram of its own,
    // whose central topic follows the central-topic rules and stays where
    // it was pasted while it grows.
    void pasteBranch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("selected"); // 0 none, 1 the central topic, 2 two boxes
        for (int kind = 0; kind < 3; ++kind) {
            const QByteArray name = QByteArray::number(kind);
            QTest::newRow(name + ": onto a selected box") << kind << 1;
            QTest::newRow(name + ": nothing selected") << kind << 0;
            QTest::newRow(name + ": two boxes selected") << kind << 2;
        }
    }

    void pasteBranch()
    {
        QFETCH(int, kind);
        QFETCH(int, selected);
        LmMindMapItem* map = core()->createMindMap(kind);
        LmNode* root = map->rootNode();
        LmNode* branch = nullptr;
        for (QGraphicsItem* item : root->childItems())
            if (item->type() == LmNode::Type && !branch)
                branch = static_cast<LmNode*>(item);
        QVERIFY(branch);
        branch->setText(QStringLiteral("Copied"));
        const QString xml = page()->copyItemsXml({branch->nodeItem()});
        QVERIFY(xml.contains(QLatin1String("itemType=\"65575\"")));
        page()->clearSelection();
        if (selected >= 1)
            root->nodeItem()->setSelected(true);
        if (selected == 2)
            branch->nodeItem()->setSelected(true);
        view()->undoStack()->clear();
        const QList<QGraphicsItem*> pasted = page()->pasteItemsXml(xml, QPointF(300, 200), true);
        if (selected == 1) {
            QVERIFY(pasted.isEmpty());
            QCOMPARE(topicCount(root), 4);
            QCOMPARE(diagrams(page()).size(), 1);
            QCOMPARE(view()->undoStack()->count(), 1);
            view()->undoStack()->undo();
            QCOMPARE(topicCount(root), 3);
            return;
        }
        QCOMPARE(pasted.size(), 1);
        auto* copy = static_cast<LmMindMapItem*>(pasted.first());
        QCOMPARE(diagrams(page()).size(), 2);
        LmNode* newRoot = copy->rootNode();
        QVERIFY(newRoot->isRoot());
        QCOMPARE(newRoot->nodeType(), kind);
        if (kind == 2)
            QCOMPARE(newRoot->hierarchy(), 0); // a head lays its bones out by depth
        QCOMPARE(newRoot->nodeItem()->text(), QStringLiteral("Copied"));
        QVERIFY(newRoot->nodeItem()->size().height() >= 66);
        QVERIFY(newRoot->nodeItem()->size().width() >= 148);
        const QPointF kept = keptPoint(copy);
        emit newRoot->nodeItem()->sigInsertSubordinate();
        QCOMPARE(topicCount(newRoot), 2);
        QCOMPARE(keptPoint(copy), kept);
    }

    // The box's clipboard entries: a copied branch is offered to the boxes
    // and pastes into the topic it was pasted on; cut and delete take a
    // branch out, delete on the central topic the whole diagram, each one
    // undo step.
    void boxClipboard_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < 3; ++kind)
            QTest::newRow(QByteArray::number(kind)) << kind;
    }

    void boxClipboard()
    {
        QFETCH(int, kind);
        LmMindMapItem* map = core()->createMindMap(kind);
        LmNode* root = map->rootNode();
        LmNode* branch = nullptr;
        for (QGraphicsItem* item : root->childItems())
            if (item->type() == LmNode::Type && !branch)
                branch = static_cast<LmNode*>(item);
        QVERIFY(branch);
        branch->setText(QStringLiteral("Copied"));
        view()->undoStack()->clear();

        emit branch->nodeItem()->sigCopy();
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(LmNodeItem::pasteAllowed(mime));
        QVERIFY(mime->hasFormat(branch->nodeItem()->pasteMimeType()));

        emit root->nodeItem()->sigPaste();
        QCOMPARE(topicCount(root), 4);
        QCOMPARE(diagrams(page()).size(), 1);
        QCOMPARE(view()->undoStack()->count(), 1);

        emit branch->nodeItem()->sigCut();
        QCOMPARE(topicCount(root), 3);
        view()->undoStack()->undo();
        QCOMPARE(topicCount(root), 4);

        emit root->nodeItem()->sigDelete();
        QVERIFY(diagrams(page()).isEmpty());
        view()->undoStack()->undo();
        QCOMPARE(diagrams(page()).size(), 1);
        QCOMPARE(topicCount(root), 4);

        // The board's paste (Ctrl+V) with no topic selected: a new diagram.
        page()->clearSelection();
        QVERIFY(c->requestPaste());
        QCOMPARE(diagrams(page()).size(), 2);
    }

    // Pasted diagrams and branches obey the same nesting bound as a page
    // (256 levels): too deep, nothing is added and no step recorded.
    void pasteNesting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("ontoBox");
        QTest::addColumn<bool>("read");
        for (int kind = 0; kind < 3; ++kind) {
            const QByteArray name = QByteArray::number(kind);
            QTest::newRow(name + ": branch onto a box, 60") << kind << 60 << false << true << true;
            QTest::newRow(name + ": branch onto a box, 300") << kind << 300 << false << true << false;
            QTest::newRow(name + ": branch as a diagram, 300") << kind << 300 << false << false << false;
            QTest::newRow(name + ": diagram as a diagram, 60") << kind << 60 << true << false << true;
            QTest::newRow(name + ": diagram as a diagram, 300") << kind << 300 << true << false << false;
            QTest::newRow(name + ": diagram onto a box, 300") << kind << 300 << true << true << false;
        }
    }

    void pasteNesting()
    {
        QFETCH(int, kind);
        QFETCH(int, depth);
        QFETCH(bool, whole);
        QFETCH(bool, ontoBox);
        QFETCH(bool, read);
        LmMindMapItem* map = core()->createMindMap(kind);
        page()->clearSelection();
        if (ontoBox)
            map->rootNode()->nodeItem()->setSelected(true);
        view()->undoStack()->clear();
        QDomDocument doc;
        QVERIFY(doc.setContent(nestedXml(kind, depth, whole)));
        QDomElement element = doc.documentElement();
        QList<QGraphicsItem*> items;
        core()->pasteItem(doc, element, items);
        if (ontoBox) {
            QCOMPARE(topicCount(map->rootNode()), read ? 3 + depth : 3);
            QCOMPARE(view()->undoStack()->count(), read ? 1 : 0);
        } else {
            QCOMPARE(items.size(), read ? 1 : 0);
            if (read)
                QCOMPARE(topicCount(static_cast<LmMindMapItem*>(items.first())->rootNode()), depth);
            qDeleteAll(items);
        }
    }

    // The teacher's route: 工具 on the board toolbar, then 思维导图, then a
    // kind; a click selects the central topic and its "+" adds a topic.
    void teacherInsertsFromToolbar_data() { anchorPerKind_data(); }

    void teacherInsertsFromToolbar()
    {
        QFETCH(int, kind);
        LmMainWidget* main = c->mainWidget();
        main->resize(1280, 800);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        auto* more = main->findChild<QWidget*>(QStringLiteral("moreButton"));
        QVERIFY(more);
        QTest::mouseClick(more, Qt::LeftButton);
        QWidget* panel = main->getBoardTool()->popupPanel();
        QTRY_VERIFY(panel->isVisible());
        auto* entry = panel->findChild<LmToolAction*>(QStringLiteral("mindMapButton"));
        QVERIFY(entry);
        QCOMPARE(entry->property("type").toInt(), 19);
        QCOMPARE(entry->text(), QStringLiteral("MindMap"));
        const int shown = lmUsageLogCount(110001);
        QTest::mouseClick(entry, Qt::LeftButton);
        LmMindSelectWidget* picker = m_impl->selectWidget();
        QTRY_VERIFY(picker->isVisible());
        QCOMPARE(lmUsageLogCount(110001), shown + 1);
        QCOMPARE(picker->size(), QSize(196, 274));
        QPushButton* button = kind == 0 ? picker->mindButton() : kind == 1 ? picker->origenButton() : picker->fishButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(diagrams(page()).size(), 1);
        LmMindMapItem* map = diagrams(page()).first();
        LmNodeItem* box = map->rootNode()->nodeItem();

        page()->clearSelection();
        QWidget* viewport = view()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, view()->mapFromScene(box->sceneBoundingRect().center()));
        QTRY_VERIFY(box->isSelected());
        auto* dg = qobject_cast<LmNodeDelegate*>(box->delegate());
        QVERIFY(dg);
        QTRY_VERIFY(!dg->nodeButtons().isEmpty());
        LmDelegateButton* plus = dg->nodeButtons().last();
        const int before = topicCount(map->rootNode());
        const int steps = view()->undoStack()->count();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, view()->mapFromScene(plus->sceneBoundingRect().center()));
        QCOMPARE(topicCount(map->rootNode()), before + 1);
        QCOMPARE(view()->undoStack()->count(), steps + 1);
        view()->undoStack()->undo();
        QCOMPARE(topicCount(map->rootNode()), before);
        main->hide();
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
