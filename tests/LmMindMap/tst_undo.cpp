// Undo steps of a diagram's structure, each compared as the diagram's XML
// before and after; steps whose topics are gone; and reading diagrams:
// round trips, the real "index", equal indices, and nesting too deep to read.

#include "LmCpuTimer.h"
#include "LmMindTestTree.h"

#include "LmCheckDelegateButton.h"
#include "LmEdge.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMindMapGlobal.h"
#include "LmXmlReader.h"
#include "LmMindNodeItem.h"
#include "LmMindUndoCommand.h"
#include "LmNodeTextEdit.h"

#include <QElapsedTimer>
#include <QUndoStack>
#include <QtTest>

using namespace LmMindTest;

namespace {

// Reading 20,000 topics takes seconds optimised. The sanitizers' allocator
// makes each of the many small allocations some twenty times dearer, so
// their build reads a quarter of the topics within the same kind of bound.
#ifdef LM_SANITIZE
constexpr int kSiblings = 5000;
constexpr qint64 kSiblingsBoundMs = 120000;
#else
constexpr int kSiblings = 20000;
constexpr qint64 kSiblingsBoundMs = 30000;
#endif

// <node> nested depth times, each holding one child on the right.
QByteArray nestedMap(int depth)
{
    QByteArray open = "<node><isRoot>false</isRoot><direction>1</direction><index>0</index><nodeType>0</nodeType><right>";
    QByteArray xml;
    xml.reserve(depth * (open.size() + 16));
    for (int i = 0; i < depth; ++i)
        xml += open;
    for (int i = 0; i < depth; ++i)
        xml += "</right></node>";
    return xml;
}

QString withoutRichText(const QString& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    const QDomNodeList rich = doc.elementsByTagName(QStringLiteral("LmCommonGraphicsTextItem"));
    for (int i = rich.size() - 1; i >= 0; --i)
        rich.at(i).parentNode().removeChild(rich.at(i));
    return doc.toString(1);
}

QStringList textsOf(const QList<LmNode*>& nodes)
{
    QStringList list;
    for (LmNode* n : nodes)
        list << n->nodeItem()->text();
    return list;
}

} // namespace

class tst_Undo : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmMindNode* m_root = nullptr;
    QList<LmMindNode*> m_right; // A, B, C
    LmMindNode* m_left = nullptr; // D

    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page() const { return view()->lmScene(); }

private slots:
    void initTestCase()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioPrepare);
        c->initUI();
        QVERIFY(view());
        QVERIFY(page());
    }

    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
    }

    // Central topic with A, B (two children) and C on the right, D on the left.
    void init()
    {
        view()->undoStack()->clear();
        m_root = new LmMindNode(nullptr);
        m_root->setIsRoot(true);
        page()->QGraphicsScene::addItem(m_root);
        m_right.clear();
        for (const char* t : {"A", "B", "C"}) {
            LmMindNode* n = m_root->newChildNode(m_root->rightChildren().size(), 1, false);
            n->setText(QString::fromLatin1(t));
            m_right << n;
        }
        m_right.at(1)->newChildNode(0, 1, false)->setText(QStringLiteral("B1"));
        m_right.at(1)->newChildNode(1, 1, false)->setText(QStringLiteral("B2"));
        m_left = m_root->newChildNode(0, 0, false);
        m_left->setText(QStringLiteral("D"));
        QCOMPARE(view()->undoStack()->count(), 0);
    }

    void cleanup()
    {
        view()->undoStack()->clear();
        page()->QGraphicsScene::removeItem(m_root);
        delete m_root;
        m_root = nullptr;
    }

    void steps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("add on the right of the root") << "addRight";
        QTest::newRow("add above the first") << "addAbove";
        QTest::newRow("add below the middle") << "addBelow";
        QTest::newRow("subordinate on the left") << "subordinateLeft";
        QTest::newRow("delete the middle with its subtree") << "delete";
        QTest::newRow("delete the first") << "deleteFirst";
        QTest::newRow("insert a superior above the middle") << "superior";
        QTest::newRow("collapse the right side") << "collapse";
        QTest::newRow("paste a branch onto the root") << "paste";
    }

    void steps()
    {
        QFETCH(QString, step);
        const QString before = xmlOf(m_root);
        LmMindNode* a = m_right.at(0);
        LmMindNode* b = m_right.at(1);
        auto* rootBox = qobject_cast<LmMindNodeItem*>(m_root->nodeItem());
        if (step == "addRight") {
            emit rootBox->addRightNode();
        } else if (step == "addAbove") {
            emit qobject_cast<LmMindNodeItem*>(a->nodeItem())->addTopNode();
        } else if (step == "addBelow") {
            emit qobject_cast<LmMindNodeItem*>(b->nodeItem())->addBottomNode();
        } else if (step == "subordinateLeft") {
            emit m_left->nodeItem()->sigInsertSubordinate();
        } else if (step == "delete") {
            b->nodeItem()->delegate()->remove(true, false);
        } else if (step == "deleteFirst") {
            a->nodeItem()->delegate()->remove(true, false);
        } else if (step == "superior") {
            emit b->nodeItem()->sigInsertSuperior();
        } else if (step == "collapse") {
            emit m_root->rightCollapseButton()->clicked(false);
        } else if (step == "paste") {
            QDomDocument doc;
            QVERIFY(doc.setContent(xmlOf(b)));
            QDomElement element = doc.documentElement();
            QVERIFY(m_root->pasteIntoNode(doc, element));
        }
        QCOMPARE(view()->undoStack()->count(), 1);
        const QString after = xmlOf(m_root);
        QVERIFY(after != before);

        view()->undoStack()->undo();
        QCOMPARE(xmlOf(m_root), before);
        view()->undoStack()->redo();
        QCOMPARE(xmlOf(m_root), after);
        view()->undoStack()->undo();
        QCOMPARE(xmlOf(m_root), before);
        QCOMPARE(view()->undoStack()->count(), 1);
        // Every topic of the restored map is shown again, subtrees included.
        for (LmNode* n : m_root->rightChildren() + m_root->leftChildren() + b->rightChildren()) {
            QVERIFY(n->isVisible());
            QVERIFY(n->edge()->isVisible());
        }
        QCOMPARE(b->hierarchy(), 1);
        QCOMPARE(b->edge()->hierarchy(), 1);
    }

    // Deleting the central topic's box is no step of the diagram's own.
    void rootDeleteLeavesTopics()
    {
        m_root->nodeItem()->delegate()->remove(true, false);
        QCOMPARE(view()->undoStack()->count(), 0);
        QCOMPARE(m_root->rightChildren().size(), 3);
    }

    // Steps whose page is unknown, or whose topics are gone, do nothing.
    void stepWithoutPageOrTopics()
    {
        LmMindNode* extra = m_root->newChildNode(3, 1, false);
        LmMindUndoCommand offPage(nullptr, nullptr, extra);
        offPage.redo();
        offPage.redo();
        offPage.undo();
        QVERIFY(m_root->rightChildren().contains(extra));
        QVERIFY(extra->isVisible());

        LmMindNode* gone = m_root->newChildNode(4, 1, false);
        m_root->removeChild(gone);
        auto* removal = new LmMindUndoCommand(page(), nullptr, gone);
        auto* expand = new LmMindUndoCommand(page(), gone, false, 1);
        auto* superior = new LmMindUndoCommand(page(), m_root, gone, extra);
        view()->pushUndoCommand(removal, true);
        view()->pushUndoCommand(expand, true);
        view()->pushUndoCommand(superior, true);
        delete gone;
        const QString now = xmlOf(m_root);
        view()->undoStack()->undo();
        view()->undoStack()->undo();
        view()->undoStack()->undo();
        view()->undoStack()->redo();
        view()->undoStack()->redo();
        view()->undoStack()->redo();
        QCOMPARE(xmlOf(m_root), now);
    }

    void roundTripThreeLevels()
    {
        m_right.at(1)->setIsRightExpanded(false, false);
        m_right.at(0)->nodeItem()->setItemData(QStringLiteral("data of A"));
        m_right.at(0)->setTopic(QStringLiteral("topic of A"));
        const QString saved = xmlOf(m_root);
        QDomDocument doc;
        QVERIFY(doc.setContent(saved));
        QDomElement element = doc.documentElement();
        QScopedPointer<LmMindNode> read(new LmMindNode(nullptr));
        read->importItemXml(&doc, &element, QString());
        QVERIFY(read->importError().isEmpty());
        // The rich text of a topic is the text item's own business (its HTML
        // names the font sizes it was read with); the map's own data is equal.
        QCOMPARE(withoutRichText(xmlOf(read.data())), withoutRichText(saved));
        QCOMPARE(textsOf(read->rightChildren()), QStringList({"A", "B", "C"}));
        QCOMPARE(textsOf(read->leftChildren()), QStringList({"D"}));
        auto* b = qobject_cast<LmMindNode*>(read->rightChildren().at(1));
        QCOMPARE(textsOf(b->rightChildren()), QStringList({"B1", "B2"}));
        QVERIFY(!b->isRightExpanded());
        QVERIFY(!b->rightChildren().first()->isVisible());
        QVERIFY(read->isRoot());
        QCOMPARE(read->rightChildren().first()->hierarchy(), 1);
        QCOMPARE(b->rightChildren().first()->hierarchy(), 2);
        QCOMPARE(read->rightChildren().first()->nodeItem()->itemData(), QStringLiteral("data of A"));
        QCOMPARE(read->rightChildren().first()->topic(), QStringLiteral("topic of A"));
        QCOMPARE(read->rightChildren().first()->edge()->direction(), 1);
    }

    void indexIsReal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("index");
        QTest::newRow("2.0") << "2.0" << 2.0;
        QTest::newRow("2") << "2" << 2.0;
        QTest::newRow("fraction") << "0.9" << 0.9;
        QTest::newRow("negative fraction") << "-0.1" << -0.1;
        QTest::newRow("garbage") << "two" << 0.0;
        QTest::newRow("not finite") << "inf" << 0.0;
    }

    void indexIsReal()
    {
        QFETCH(QString, text);
        QFETCH(double, index);
        QDomDocument doc;
        QVERIFY(doc.setContent("<node><index>" + text + "</index><direction>1</direction></node>"));
        QDomElement element = doc.documentElement();
        LmMindNode node(nullptr);
        node.importItemXml(&doc, &element, QString());
        QCOMPARE(node.index(), index);
    }

    // Siblings stored with one index keep the order of the file, however many.
    void equalIndicesKeepOrder()
    {
        QStringList expected;
        QByteArray xml = "<node><isRoot>true</isRoot><direction>1</direction><right>";
        for (int i = 0; i < 100; ++i) {
            expected << QStringLiteral("t%1").arg(i);
            xml += "<node><direction>1</direction><index>0</index><nodeItem><text>" + expected.last().toUtf8()
                 + "</text></nodeItem></node>";
        }
        xml += "</right></node>";
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        QDomElement element = doc.documentElement();
        QScopedPointer<LmMindNode> read(new LmMindNode(nullptr));
        read->importItemXml(&doc, &element, QString());
        QCOMPARE(textsOf(read->rightChildren()), expected);
    }

    void nesting_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("read");
        QTest::newRow("200 levels") << 200 << true;
        QTest::newRow("300 levels") << 300 << false;
        QTest::newRow("2000 levels") << 2000 << false;
    }

    void nesting()
    {
        QFETCH(int, depth);
        QFETCH(bool, read);
        QDomDocument doc;
        QVERIFY(doc.setContent(nestedMap(depth)));
        QDomElement element = doc.documentElement();
        QScopedPointer<LmMindNode> root(new LmMindNode(nullptr));
        QElapsedTimer timer;
        timer.start();
        root->importItemXml(&doc, &element, QString());
        QCOMPARE(root->importError().isEmpty(), read);
        int levels = 1;
        for (LmMindNode* n = root.data(); !n->rightChildren().isEmpty(); ++levels)
            n = qobject_cast<LmMindNode*>(n->rightChildren().first());
        QCOMPARE(levels, read ? depth : 1);
        if (!read)
            QVERIFY(timer.elapsed() < 5000);

        // The same branch pasted onto a topic: refused before anything is added.
        QScopedPointer<LmMindNode> target(emptyRoot());
        page()->QGraphicsScene::addItem(target.data());
        QCOMPARE(target->pasteIntoNode(doc, element), read);
        QCOMPARE(target->rightChildren().size(), read ? 1 : 0);
        QCOMPARE(view()->undoStack()->count(), read ? 1 : 0);
        view()->undoStack()->clear();
        page()->QGraphicsScene::removeItem(target.data());
    }

    // Twenty thousand topics under one (a quarter under the sanitizers):
    // read in time that grows with the topics (each child used to lay its
    // parent out again: minutes).
    void manySiblingsReadInTime()
    {
        const int count = kSiblings;
        const QByteArray child = "<node><isRoot>false</isRoot><direction>1</direction><index>%1</index>"
                                 "<nodeType>0</nodeType><topic>t</topic></node>";
        QByteArray xml = "<node><isRoot>true</isRoot><direction>1</direction><index>0</index><nodeType>0</nodeType><right>";
        for (int i = 0; i < count; ++i)
            xml += QByteArray(child).replace("%1", QByteArray::number(i));
        xml += "</right></node>";
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        QDomElement element = doc.documentElement();
        LmCpuTimer timer;
        timer.start();
        QScopedPointer<LmMindNode> root(new LmMindNode(nullptr));
        root->importItemXml(&doc, &element, QString());
        const qint64 ms = timer.elapsedMs();
        qInfo() << count << "sibling topics read in" << ms << "ms of processor time";
        QCOMPARE(root->rightChildren().size(), count);
        QVERIFY2(ms < kSiblingsBoundMs, qPrintable(QString::number(ms)));
        // Laid out once: the last topic below the first.
        QVERIFY(root->rightChildren().last()->y() > root->rightChildren().first()->y());
    }

    // A diagram as deep as its own bound, written as a page holds it (the
    // page's root, the section, the diagram's element), is within the page's
    // XML bound: a page is never refused for a diagram the diagram accepts.
    void deepestDiagramFitsInAPage()
    {
        QDomDocument doc;
        QVERIFY(doc.setContent(nestedMap(LmMind::MaxNesting)));
        QDomElement element = doc.documentElement();
        QScopedPointer<LmMindNode> root(new LmMindNode(nullptr));
        root->importItemXml(&doc, &element, QString());
        QVERIFY(root->importError().isEmpty());
        QDomDocument page;
        QDomElement top = page.createElement(QStringLiteral("root"));
        page.appendChild(top);
        QDomElement section = page.createElement(QStringLiteral("LmMindMap"));
        top.appendChild(section);
        QDomElement item = page.createElement(QStringLiteral("mindMapItem"));
        section.appendChild(item);
        QDomElement node = page.createElement(QStringLiteral("node"));
        item.appendChild(node);
        root->exportItemXml(&page, &node, QString());
        const QByteArray text = page.toByteArray(-1);
        QString error;
        QVERIFY2(LmXmlReader::check(text, &error), qPrintable(error));
        // The bound is not met by chance: the text nests deeper than the diagram has levels.
        LmXmlReader::Limits tight = LmXmlReader::limits();
        tight.maxDepth = LmMind::MaxNesting;
        LmXmlReader::setLimits(tight);
        const bool refusedAtTheDiagramsBound = !LmXmlReader::check(text);
        LmXmlReader::setLimits(LmXmlReader::Limits());
        QVERIFY(refusedAtTheDiagramsBound);
    }
};

QTEST_MAIN(tst_Undo)
#include "tst_undo.moc"
