// The node model of formula trees: the information part and the node block
// stream, bracket markers, navigation, geometry exchange and the tree-wide
// callbacks.
#include <QtTest>

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqGlobals.h"
#include "FBtnStream.h"
#include "eq_formula_builders.h"
#include "eq_recording_engine.h"

#include <QBuffer>

#include <vector>

using namespace EqBuild;

namespace {

// A node with nothing but the node block: what every stream form starts with.
class BlockNode : public CNode
{
public:
    BlockNode()
        : CNode(0) // a kind of its own: nothing casts it to a real node class
    {
    }
    // Drawing and layout are stubbed out, so the geometry of a BlockNode stays exactly what a test
    // assigned to it.
    bool draw(CEqoDrawEngine *, const QPointF &, const QRectF &) override { return false; }
    void recalcSize(int) override {}
    void recalcTree() override {}
};

// Tests that care about the node alone leave caret and markers at their empty defaults. The stream
// version is pinned here and in loadNode; both must use the same number, or the bytes would be
// read under other encoding rules than they were written with.
QByteArray storeNode(const CNode &node, const CNodeCaret &caret = CNodeCaret(),
                     const CNodeMarkerList &markers = CNodeMarkerList())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(11);
    node.store(out, caret, markers);
    return bytes;
}

// Success needs two things: load returning true and a stream still in the Ok state. Callers that
// pass no caret or marker list get local ones that are thrown away. The final argument 1 shows up
// again as the mark kind: treeRoundTrip finds the marker loaded at gap 1 under kind 1.
bool loadNode(CNode &node, const QByteArray &bytes, CNodeCaret *caretOut = nullptr,
              CNodeMarkerList *markersOut = nullptr)
{
    QDataStream in(bytes);
    in.setVersion(11);
    CNodeCaret caret;
    CNodeMarkerList markers;
    const bool ok = node.load(in, caretOut ? *caretOut : caret, markersOut ? *markersOut : markers, 1);
    return ok && in.status() == QDataStream::Ok;
}

// Fills every field of the node block with a value other than its default.
void fillBlock(CNode &n)
{
    // Non-default values matter because a field that was lost on the way would otherwise come back
    // as its default and look right. A field added to the node block needs a value here too, and a
    // compare in nodeBlockRoundTrip.
    n.content.value = QStringLiteral("v");
    n.content.elementName = QStringLiteral("mfrac");
    n.content.left = QStringLiteral("(");
    n.content.right = QStringLiteral(")");
    n.content.type = QStringLiteral("bracket");
    n.content.frame = QStringLiteral("f");
    n.content.mathmlTemplate = QStringLiteral("<mfrac/>");
    n.content.extraText = QStringLiteral("x");
    n.content.contentFlagA = 1;
    n.content.contentFlagB = -2;
    n.content.contentKind = 3;
    n.verticalCenterKind = 4;
    n.verticalCenterValue = 2;
    n.setFlag(FBTN_CONTENT);
    n.attributes.lspace = 1.5;
    n.attributes.setOtherAttribute(QStringLiteral("mathcolor"), QStringLiteral("red"));
    n.displayName = QStringLiteral("Fraction");
    n.x = 1;
    n.y = 2;
    n.width = 30;
    n.height = 40;
    n.level = 1;
    n.ascent = 12.5;
    n.marginLeft = 1;
    n.marginRight = 2;
    n.marginTop = 3;
    n.marginBottom = 4;
}

// frame > line > [a, formula > frame > line > [b], c]
CFrameNode *sampleTree()
{
    // The caller owns the returned frame; the tests put it in a QScopedPointer.
    auto *frame = new CFrameNode();
    // A new frame already has one line, so it is filled here rather than created. The index -1
    // appends, which gives the order a, formula, c.
    CLineNode *line = frame->lineAt(0);
    line->insertChild(-1, token(QStringLiteral("a")));
    auto *formula = new CFormulaNode();
    formula->buttonId = QStringLiteral("frac");
    auto *slot = new CFrameNode();
    slot->lineAt(0)->insertChild(-1, token(QStringLiteral("b")));
    formula->insertChild(-1, slot);
    // The formula's side lists are filled in step with its children: one slot frame, one slot
    // record, one slotPrimitive entry.
    formula->slotList.append(SlotRecord());
    formula->slotPrimitive = {-1};
    line->insertChild(-1, formula);
    line->insertChild(-1, token(QStringLiteral("c")));
    return frame;
}

// The node reached from n through the child indices of path.
CNode *at(CNode *n, std::initializer_list<int> path)
{
    // A token has no children to step into, so a path that tries to go through one yields null,
    // and null then stays null for the remaining steps. From the top line of sampleTree, {1, 0, 0,
    // 0} goes to the formula, its slot frame, that frame's line and finally the token b.
    for (int i : path)
        n = n && n->nodeType != NODE_TOKEN ? static_cast<CParentNode *>(n)->childAt(i) : nullptr;
    return n;
}

} // namespace

// Qt Test runs the private slots as test functions. initTestCase comes first, and a slot with the
// suffix _data fills the table of rows for the test of the same name, which is then run once per
// row.
class TestEqNodeModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void copyKeepsInfoNotLinks();
    void nodeBlockRoundTrip_data();
    void nodeBlockRoundTrip();
    void noCompanionPair();
    void treeRoundTrip();
    void wrongKind_data();
    void wrongKind();
    void everyPrefixFails();
    void markerCounts();
    void childList_data();
    void childList();
    void loadMarkers();
    void hugeMarkerIndexRefused();
    void drawMarkersLine();
    void drawMarkersToken();
    void enclosingFormula();
    void enclosingLine();
    void placeInRect_data();
    void placeInRect();
    void geometryVariables();
    void lineBreak_data();
    void lineBreak();
    void templateFlags_data();
    void templateFlags();
    void templateText();
    void missingButtonIds();
};

void TestEqNodeModel::initTestCase()
{
    // Done once before the tests because several of them lay out tokens and measure text, such as
    // drawMarkersToken with its prefix width.
    globalsStorage().currentStyle()->textStyles.recalcFonts();
}

void TestEqNodeModel::defaults()
{
    BlockNode n;
    // The flag word of a new node is not zero, and isDefault must still accept it.
    QCOMPARE(n.flagWord, int(FBTN_MATHML_SUPPORT));
    QVERIFY(n.isDefault());
    QVERIFY(n.content.value.isNull());
    QCOMPARE(n.mathMLKind(), QStringLiteral("presentation MathML"));
    n.setFlag(0x2);
    QVERIFY(!n.isDefault());
    // The flag is cleared again so that the companion is the sole reason for the next isDefault
    // check to fail.
    n.clearFlag(0x2);
    n.setCompanion(new CLineNode());
    QVERIFY(!n.isDefault());
    n.content.contentKind = 1;
    QCOMPARE(n.mathMLKind(), QStringLiteral("content MathML"));
}

void TestEqNodeModel::copyKeepsInfoNotLinks()
{
    QScopedPointer<CFrameNode> tree(sampleTree());
    CLineNode *line = tree->lineAt(0);
    auto *formula = static_cast<CFormulaNode *>(line->childAt(1));
    // The source gets a full node block, a companion and a mark, so that what the copy takes over
    // can be told from what it leaves behind.
    fillBlock(*formula);
    auto *ext = token(QStringLiteral("e"));
    ext->setFlag(FBTN_EXTENSION);
    formula->setCompanion(ext);
    formula->setKeyFlag(0, 1);
    CFormulaNode copy(*formula);
    QCOMPARE(copy.displayName, formula->displayName);
    QCOMPARE(copy.rect(), formula->rect());
    QCOMPARE(copy.level, formula->level);
    QCOMPARE(copy.content, formula->content);
    // The companion must be duplicated, not shared: another object, but with the same flag and
    // text.
    QVERIFY(copy.companion && copy.companion != formula->companion);
    QVERIFY(copy.companion->hasFlag(FBTN_EXTENSION));
    QCOMPARE(static_cast<CPlaneText *>(copy.companion)->text, QStringLiteral("e"));
    // A copy stands alone. It has no parent or siblings, since it was not inserted anywhere, and
    // the marks set on the source do not come along, while the children do.
    QVERIFY(!copy.parent && !copy.next && !copy.previous);
    QVERIFY(copy.markerCounts().empty());
    QCOMPARE(copy.childCount(), 1);
    QVERIFY(linksSound(&copy));
}

void TestEqNodeModel::nodeBlockRoundTrip_data()
{
    QTest::addColumn<int>("companionType");
    // 0 stands for no companion here; the test then skips creating one.
    QTest::newRow("none") << 0;
    QTest::newRow("frame") << int(NODE_FRAME);
    QTest::newRow("line") << int(NODE_LINE);
    QTest::newRow("token") << int(NODE_TOKEN);
    QTest::newRow("formula") << int(NODE_FORMULA);
}

void TestEqNodeModel::nodeBlockRoundTrip()
{
    QFETCH(int, companionType);
    BlockNode n;
    fillBlock(n);
    if (companionType) {
        CNode *c = CNode::createNode(companionType, false);
        c->displayName = QStringLiteral("companion");
        c->level = 2;
        n.setCompanion(c);
    }
    const QByteArray bytes = storeNode(n);
    BlockNode back;
    QVERIFY(loadNode(back, bytes));
    // Storing the loaded node again compares all stored fields at once. A field missing from both
    // store and load would slip through, which is why the single values are compared as well.
    QCOMPARE(storeNode(back), bytes);
    QCOMPARE(back.content, n.content);
    QCOMPARE(back.verticalCenterKind, 4);
    QCOMPARE(back.verticalCenterValue, 2);
    QCOMPARE(back.flagWord, n.flagWord);
    QVERIFY(back.attributes == n.attributes);
    QCOMPARE(back.displayName, QStringLiteral("Fraction"));
    QCOMPARE(back.rect(), QRectF(1, 2, 30, 40));
    QCOMPARE(back.level, 1);
    QCOMPARE(back.ascent, 12.5);
    QCOMPARE(QVector<double>({back.marginLeft, back.marginRight, back.marginTop, back.marginBottom}),
             QVector<double>({1, 2, 3, 4}));
    if (companionType) {
        QVERIFY(back.companion);
        QCOMPARE(back.companion->nodeType, companionType);
        QCOMPARE(back.companion->displayName, QStringLiteral("companion"));
    } else {
        QVERIFY(!back.companion);
    }
}

void TestEqNodeModel::noCompanionPair()
{
    BlockNode n;
    const QByteArray bytes = storeNode(n);
    QDataStream in(bytes);
    in.setVersion(11);
    ContentInfo c;
    QVERIFY(readContentInfo(in, c));
    // The extension starts at -1 so that the 0 expected below can only come from the stream.
    qint32 kind = 0, value = 0, type = 0, extension = -1;
    in >> kind >> value >> type >> extension;
    // A node without a companion still writes the type and extension pair, with 5 as the type.
    // Readers therefore always find two numbers after the vertical centre kind and value; the
    // "none" row of nodeBlockRoundTrip checks that the pair loads back as no companion.
    QCOMPARE(type, 5);
    QCOMPARE(extension, 0);
}

void TestEqNodeModel::treeRoundTrip()
{
    QScopedPointer<CFrameNode> tree(sampleTree());
    CLineNode *line = tree->lineAt(0);
    auto *b = static_cast<CPlaneText *>(at(line, {1, 0, 0, 0}));
    // The token gets a style record of its own, so the round trip also covers this optional part
    // of a token's data.
    b->styleNo = CPlaneText::OwnLookStyle;
    b->ownStyle.reset(new TextStyleRecord());
    b->ownStyle->fontFamily = QStringLiteral("Serif");
    b->ownStyle->bold = true;
    CNodeCaret caret{line, 2};
    CNodeMarkerList markers;
    // One marker sits on a parent node and one on a token deep in the tree, so node references
    // must be resolved at both levels.
    markers.entries = {CNodeMarkerEntry{line, 1}, CNodeMarkerEntry{b, 1}};
    const QByteArray bytes = storeNode(*tree, caret, markers);

    // The target is not empty: it starts with the line a new frame has. Loading has to replace
    // that line, not add to it, or lineAt(0) would be the old one.
    CFrameNode back;
    CNodeCaret caretBack;
    CNodeMarkerList markersBack;
    QVERIFY(loadNode(back, bytes, &caretBack, &markersBack));
    // Caret and markers are stored from what was read back, so their node references must point
    // into the new tree for the bytes to match.
    QCOMPARE(storeNode(back, caretBack, markersBack), bytes);
    CLineNode *lineBack = back.lineAt(0);
    QVERIFY(lineBack);
    QCOMPARE(caretBack.node, static_cast<CNode *>(lineBack));
    QCOMPARE(caretBack.position, 2);
    QCOMPARE(childTexts(lineBack), QStringLiteral("a,F,c"));
    QVERIFY(linksSound(lineBack));
    QCOMPARE(markersBack.count(), 2);
    QCOMPARE(markersBack.entries.at(0).node, static_cast<CNode *>(lineBack));
    // Loading a marker does two things: it fills the list entry and it counts a mark on the node
    // itself, here one of kind 1 at gap 1.
    QCOMPARE(lineBack->findKeyFlag(1, 1), 1);
    auto *bBack = static_cast<CPlaneText *>(markersBack.entries.at(1).node);
    QCOMPARE(bBack->text, QStringLiteral("b"));
    QCOMPARE(bBack->styleNo, int(CPlaneText::OwnLookStyle));
    QVERIFY(bBack->ownStyle && bBack->ownStyle->bold);
    QCOMPARE(bBack->ownStyle->fontFamily, QStringLiteral("Serif"));
    auto *formulaBack = static_cast<CFormulaNode *>(lineBack->childAt(1));
    QCOMPARE(formulaBack->buttonId, QStringLiteral("frac"));
    QCOMPARE(formulaBack->slotList.size(), 1);
    QCOMPARE(formulaBack->slotPrimitive, QVector<qint32>({-1}));
}

void TestEqNodeModel::wrongKind_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("companion kind") << "companion";
    QTest::newRow("child kind") << "child";
    QTest::newRow("primitive kind") << "primitive";
    QTest::newRow("description kind") << "description";
}

void TestEqNodeModel::wrongKind()
{
    // Each row writes by hand a stream that is well formed except for one kind number, 9 or 7,
    // which load does not know. The test then checks that the refused load left the target as it
    // was.
    QFETCH(QString, where);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(11);
    BlockNode block;
    // The stream carries the name "read" and the target the name "kept", so a field taken over
    // before the refusal would be visible.
    block.displayName = QStringLiteral("read");
    const QByteArray blockBytes = storeNode(block);
    QScopedPointer<CNode> target;
    if (where == QLatin1String("companion")) {
        writeContentInfo(out, ContentInfo());
        // These follow the layout checked in noCompanionPair: vertical centre kind and value, then
        // the companion type, 9, and its extension.
        out << qint32(0) << qint32(0) << qint32(9) << qint32(0);
        out.writeRawData(blockBytes.constData(), blockBytes.size());
        target.reset(new BlockNode());
    } else if (where == QLatin1String("child")) {
        out.writeRawData(blockBytes.constData(), blockBytes.size());
        out << qint32(1) << qint32(1) << qint32(1) << qint32(7) << qint32(0);
        out.writeRawData(blockBytes.constData(), blockBytes.size());
        target.reset(new CFrameNode());
    } else {
        // A token: node block, link indices, identifier, then its primitives.
        out.writeRawData(blockBytes.constData(), blockBytes.size());
        out << qint32(-1) << qint32(-1) << QStringLiteral("id");
        CGraphLine line;
        if (where == QLatin1String("primitive")) {
            // The first primitive is valid and the second is not, so load must also drop what it
            // had already read before it met the bad kind.
            out << qint32(2) << qint32(PRIM_LINE);
            line.store(out);
            out << qint32(9);
            line.store(out);
            out << qint32(0) << qint32(0) << qint32(0);
        } else {
            // Here the primitive itself is fine. Of the two descriptions that follow, the first
            // has a known kind and the second has 9.
            out << qint32(1) << qint32(PRIM_LINE);
            line.store(out);
            CGraphPrimFormula d;
            d.kind = PRIM_LINE;
            out << qint32(2);
            d.store(out);
            d.kind = 9;
            d.store(out);
            out << qint32(0) << qint32(0);
        }
        // The rest of the token is written out too, so the load is refused for its kind and not
        // because the data ran out.
        out << QStringLiteral("text") << qint32(0) << 0.0 << qint32(4) << qint32(0);
        target.reset(new CPlaneText());
    }
    target->displayName = QStringLiteral("kept");
    if (target->nodeType == NODE_TOKEN)
        static_cast<CPlaneText *>(target.data())->text = QStringLiteral("kept");
    // A snapshot of the whole target, compared after the failed load to show that no stored field
    // changed.
    const QByteArray before = storeNode(*target);
    // The expected warning must be announced before the call that causes it. Qt Test also fails
    // the test if the message never comes, so this checks that the refusal is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown kind")));
    QVERIFY(!loadNode(*target, bytes));
    QCOMPARE(target->displayName, QStringLiteral("kept"));
    QCOMPARE(storeNode(*target), before);
}

void TestEqNodeModel::everyPrefixFails()
{
    QScopedPointer<CFrameNode> tree(sampleTree());
    CLineNode *line = tree->lineAt(0);
    auto *formula = static_cast<CFormulaNode *>(line->childAt(1));
    // The tree is given a primitive description, a companion, a caret and a marker, so that the
    // cuts below also fall inside those parts of the stream.
    CGraphPrimFormula d;
    d.kind = PRIM_SPLINE;
    d.pathKinds = {PathMoveTo, PathLineTo};
    d.pathPoints = {{0, 0}, {100, 0}};
    formula->setPrimitivesFrom({d});
    formula->setCompanion(new CLineNode());
    CNodeCaret caret{line, 1};
    CNodeMarkerList markers;
    markers.entries = {CNodeMarkerEntry{line, 0}};
    const QByteArray bytes = storeNode(*tree, caret, markers);
    // Failing loads print warnings, and there is one load per byte of the stream; the output is
    // silenced for the loop and the old handler put back after it.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Stops one byte short of the full length, as the complete stream is the one that would load.
    // Length 0 is the empty stream.
    for (int n = 0; n < bytes.size(); ++n) {
        CFrameNode into;
        CNodeCaret c;
        CNodeMarkerList m;
        QVERIFY2(!loadNode(into, bytes.left(n), &c, &m), qPrintable(QString::number(n)));
        // A failed load must hand out no caret or markers, since they could point to nodes that
        // were discarded with the partial tree. The target keeps the single line it was built
        // with.
        QVERIFY(!c.node);
        QVERIFY(m.isEmpty());
        QCOMPARE(into.childCount(), 1);
    }
    qInstallMessageHandler(previous);
}

void TestEqNodeModel::markerCounts()
{
    BlockNode n;
    // A mark is held in one byte per gap: the top bit is the kind, the lower seven bits the count.
    // One mark of kind 1 is 0x81, one of kind 0 is 0x01.
    n.setKeyFlag(3, 1);
    QCOMPARE(int(n.markerCounts().at(3)), 0x81);
    n.setKeyFlag(4, 0);
    QCOMPARE(int(n.markerCounts().at(4)), 0x01);
    // With the one set above this makes 129 calls, but the count stops at 127. Going further would
    // run into the kind bit and turn the mark into the other kind.
    for (int i = 0; i < 128; ++i)
        n.setKeyFlag(4, 0);
    QCOMPARE(n.findKeyFlag(4, 0), 127);
    n.setKeyFlag(4, 1); // the other kind is left alone
    QCOMPARE(int(n.markerCounts().at(4)), 127);
    QCOMPARE(n.findKeyFlag(4, 1), 0);
    // Kinds other than 0 and 1 are ignored and leave no entry.
    n.setKeyFlag(5, 2);
    QVERIFY(n.markerCounts().find(5) == n.markerCounts().end());
    n.setKeyFlag(3, 1);
    QCOMPARE(n.findKeyFlag(3, 1), 2);
    // Removal takes one off the count: from 0x82 to 0x81, then the entry itself goes, and a
    // further call on the absent gap does nothing. What remains is the entry for gap 4.
    n.removeKey(3);
    QCOMPARE(int(n.markerCounts().at(3)), 0x81);
    n.removeKey(3);
    QVERIFY(n.markerCounts().find(3) == n.markerCounts().end());
    n.removeKey(3);
    QCOMPARE(int(n.markerCounts().size()), 1);
}

void TestEqNodeModel::childList_data()
{
    // Steps: aN appends N nodes, iK inserts one at K, rK,N removes N from K,
    // tK takes the one at K, RN reserves N, c clears, s swaps with an empty
    // list and back.
    QTest::addColumn<QString>("steps");
    QTest::newRow("one") << "a1";
    QTest::newRow("one, then one before it") << "a1 i0 i2";
    QTest::newRow("one removed, taken, again") << "a1 r0,1 a1 t0 i0 a1";
    QTest::newRow("one, reserve, more") << "a1 R4 a3 a1";
    // The sizes run 1, 3, 7, 15, 31, 40, so the list has to grow repeatedly while keeping its
    // content.
    QTest::newRow("past several capacities") << "a1 a2 a4 a8 a16 a9";
    QTest::newRow("insert front, middle, end") << "i0 i0 i1 i3 a3 i2 i7";
    // Sizes run 20, 19, 18, 12, 12, 0. r18,1 hits the last of 19 nodes, r0,0 removes nothing, and
    // r0,12 empties the list in one go.
    QTest::newRow("remove ranges") << "a20 r0,1 r18,1 r5,6 r0,0 r0,12";
    QTest::newRow("take") << "a5 t0 t3 t1 t1 t0";
    // R5 makes room for exactly the five that follow, so a1 goes past it. R2 asks for less than
    // the six nodes held and must not drop any.
    QTest::newRow("reserve then grow") << "R5 a5 a1 R2 a9";
    QTest::newRow("clear and again") << "a6 c a2 i1 c c";
    QTest::newRow("swap") << "a3 s i0 s";
}

void TestEqNodeModel::childList()
{
    QFETCH(QString, steps);
    // The list holds plain pointers into this vector, so it is sized once and never grows, which
    // would move the nodes. It is declared before the list and thus outlives it.
    std::vector<BlockNode> nodes(64);
    int made = 0;
    CNodeList list;
    // The same steps are applied to a QVector, whose result is the expected one after each step.
    QVector<CNode *> model;
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        const QStringList numbers = step.mid(1).split(QLatin1Char(','));
        // A missing number reads as 0, so steps without arguments, such as c and s, need no
        // special parsing.
        const int a = numbers.value(0).toInt(), b = numbers.value(1).toInt();
        switch (step.at(0).toLatin1()) {
        case 'a':
            for (int i = 0; i < a; ++i) {
                list.append(&nodes.at(made));
                model.append(&nodes.at(made++));
            }
            break;
        case 'i':
            list.insert(a, &nodes.at(made));
            model.insert(a, &nodes.at(made++));
            break;
        case 'r':
            list.remove(a, b);
            model.remove(a, b);
            break;
        case 't':
            QCOMPARE(list.takeAt(a), model.takeAt(a));
            break;
        case 'R':
            list.reserve(a);
            break;
        case 'c':
            list.clear();
            model.clear();
            break;
        case 's': {
            CNodeList other;
            list.swap(other);
            QVERIFY(list.isEmpty());
            QCOMPARE(other.toVector(), model);
            list.swap(other);
            break;
        }
        }
        QCOMPARE(list.toVector(), model);
        QCOMPARE(list.size(), model.size());
        QCOMPARE(list.isEmpty(), model.isEmpty());
        QCOMPARE(int(list.end() - list.begin()), model.size());
        // first and last are asked for only when there is a node to return.
        if (!model.isEmpty()) {
            QCOMPARE(list.first(), model.first());
            QCOMPARE(list.last(), model.last());
            QCOMPARE(list.indexOf(model.last()), model.size() - 1);
        }
        // The last node of the pool is never inserted, as the longest row uses 40 of the 64, so
        // searching for it must give -1.
        QCOMPARE(list.indexOf(&nodes.back()), -1);
    }
}

void TestEqNodeModel::loadMarkers()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // A count of 2, then pairs of list index and position: (5, 7) and (-1, 9).
        out << qint32(2) << qint32(5) << qint32(7) << qint32(-1) << qint32(9);
    }
    CLineNode line;
    CNodeMarkerList markers;
    QDataStream in(bytes);
    QVERIFY(line.loadMarkers(in, markers, 1));
    // Index 5 stretches the list to six entries; the five before it stay without a node, to be
    // filled by whichever nodes carry those indices.
    QCOMPARE(markers.count(), 6);
    for (int i = 0; i < 5; ++i)
        QVERIFY(!markers.entries.at(i).node);
    QCOMPARE(markers.entries.at(5).node, static_cast<CNode *>(&line));
    QCOMPARE(markers.entries.at(5).position, 7);
    QCOMPARE(line.findKeyFlag(7, 1), 1);
    QVERIFY(line.markerCounts().find(9) == line.markerCounts().end()); // negative index skipped
}

void TestEqNodeModel::hugeMarkerIndexRefused()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Stretching the list to this index, as loadMarkers does for small ones, would take two
        // billion entries.
        out << qint32(1) << qint32(2000000000) << qint32(0);
    }
    CLineNode line;
    CNodeMarkerList markers;
    QDataStream in(bytes);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("marker index")));
    QVERIFY(!line.loadMarkers(in, markers, 0));
    // The refusal is also left in the stream status, so a caller that checks just the stream
    // notices it. List and line stay untouched.
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(markers.isEmpty());
    QVERIFY(line.markerCounts().empty());
    // A count the stream cannot hold is refused before anything is read.
    QByteArray counted;
    {
        QDataStream out(&counted, QIODevice::WriteOnly);
        // A hundred million pairs of eight bytes each would need 800 MB, while the stream has
        // eight bytes left after the count.
        out << qint32(100000000) << qint32(1) << qint32(1);
    }
    QDataStream in2(counted);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("marker count")));
    QVERIFY(!line.loadMarkers(in2, markers, 0));
    QVERIFY(markers.isEmpty());
}

void TestEqNodeModel::drawMarkersLine()
{
    CFrameNode frame;
    CLineNode *line = frame.lineAt(0);
    line->insertChild(-1, token(QStringLiteral("ab")));
    // Layout comes before drawing, because the glyph is placed from the line's position and
    // height.
    frame.recalcTree();
    line->setKeyFlag(0, 1);
    line->setKeyFlag(2, 0); // child count + 1: no such gap
    EqCanvas canvas;
    line->drawMarkers(canvas.engine.data());
    // One path, for the mark at gap 0. With one child the line has the gaps 0 and 1, so the mark
    // at 2 is not drawn, and drawing also deletes its entry, as the last two checks show.
    QCOMPARE(canvas.engine->kinds(), QStringList({QStringLiteral("path")}));
    const EqDrawCall &glyph = canvas.engine->calls.first();
    // 25 points are one start point plus eight Bezier curves of three points each; the last one
    // closes the figure.
    QCOMPARE(glyph.points.size(), 25);
    QCOMPARE(glyph.kinds.first(), qint8(PathMoveTo));
    QCOMPARE(glyph.kinds.at(1), qint8(PathBezierTo));
    QCOMPARE(glyph.kinds.last(), qint8(PathBezierTo | PathClose));
    QCOMPARE(glyph.pen.color, QColor(127, 127, 127, 95));
    QCOMPARE(glyph.brush.color, QColor(127, 127, 127, 95));
    // Kind 1 at the line's start: point 5 is (x + 3 * 0, y + h * 0.4394).
    QCOMPARE(glyph.points.at(4).x(), line->absolutePosition().x());
    QVERIFY(qAbs(glyph.points.at(4).y() - (line->absolutePosition().y() + line->height * 0.439393939)) < 1e-9);
    QCOMPARE(int(line->markerCounts().size()), 1);
    QVERIFY(line->markerCounts().find(2) == line->markerCounts().end());
}

void TestEqNodeModel::drawMarkersToken()
{
    CFrameNode frame;
    CLineNode *line = frame.lineAt(0);
    CPlaneText *t = token(QStringLiteral("abc"));
    line->insertChild(-1, t);
    frame.recalcTree();
    // In "abc" gaps 0 and 3 are the two ends of the token. Its drawMarkers draws neither and
    // deletes both entries, leaving the mark inside the text at gap 1.
    t->setKeyFlag(0, 1);
    t->setKeyFlag(3, 1);
    t->setKeyFlag(1, 0);
    EqCanvas canvas;
    t->drawMarkers(canvas.engine.data());
    QCOMPARE(canvas.engine->calls.size(), 1);
    // A closing mark stands just before its gap.
    const double gap = t->absolutePosition().x() + t->prefixRect(1).width();
    // The expected point is 3 + 3 * 0.074074074, about 3.22, to the left of the gap, which lies
    // after the width of "a".
    QVERIFY(qAbs(canvas.engine->calls.first().points.at(0).x() - (gap - 3.0 + 3.0 * (1 - 1.074074074))) < 1e-9);
    QCOMPARE(int(t->markerCounts().size()), 1);
    QVERIFY(t->markerCounts().find(1) != t->markerCounts().end());
}

void TestEqNodeModel::enclosingFormula()
{
    QScopedPointer<CFrameNode> tree(sampleTree());
    auto *outer = static_cast<CFormulaNode *>(tree->lineAt(0)->childAt(1));
    CParentNode *slotLine = static_cast<CParentNode *>(at(outer, {0, 0}));
    // A second formula goes into the slot of the first, so the leaf z has two formulas above it,
    // the nearer one flagged as an editable slot.
    auto *inner = new CFormulaNode();
    inner->setFlag(FBTN_EDITABLE_SLOT);
    auto *innerSlot = new CFrameNode();
    CPlaneText *leaf = token(QStringLiteral("z"));
    innerSlot->lineAt(0)->insertChild(-1, leaf);
    inner->insertChild(-1, innerSlot);
    slotLine->insertChild(-1, inner);

    int index = -7;
    // With false the flagged inner formula is passed over; with true it counts. The index tells
    // which child of the found formula the path came through.
    QCOMPARE(leaf->enclosingFormula(false, &index), static_cast<CNode *>(outer));
    QCOMPARE(index, 0);
    QCOMPARE(leaf->enclosingFormula(true, &index), static_cast<CNode *>(inner));
    // A formula is its own enclosing formula, and as no child was passed on the way, the index is
    // -1.
    QCOMPARE(inner->enclosingFormula(true, &index), static_cast<CNode *>(inner));
    QCOMPARE(index, -1);
    QVERIFY(!tree->enclosingFormula(true));
    QCOMPARE(leaf->ancestorOfType(NODE_FRAME, &index), static_cast<CNode *>(innerSlot));
    QCOMPARE(index, 0);
    QVERIFY(!leaf->enclosingContentFormula(true));
    // The content variant looks at contentKind. The inner formula still has 0, so the search goes
    // past it to the outer one.
    outer->content.contentKind = 1;
    QCOMPARE(leaf->enclosingContentFormula(true), static_cast<CNode *>(outer));
}

void TestEqNodeModel::enclosingLine()
{
    QScopedPointer<CFrameNode> tree(sampleTree());
    CLineNode *top = tree->lineAt(0);
    auto *formula = static_cast<CFormulaNode *>(top->childAt(1));
    auto *slotLine = static_cast<CLineNode *>(at(formula, {0, 0}));
    CNode *b = slotLine->childAt(0);
    int index = -7;
    QCOMPARE(b->enclosingLine(false, &index), static_cast<CParentNode *>(slotLine));
    QCOMPARE(index, 0);
    // A read-only line is skipped when the argument is false. The search goes on to the top line,
    // and the index becomes 1, the place of the formula in that line.
    slotLine->setFlag(FBTN_READ_ONLY | FBTN_READ_ONLY_2);
    QCOMPARE(b->enclosingLine(false, &index), static_cast<CParentNode *>(top));
    QCOMPARE(index, 1);
    QCOMPARE(b->enclosingLine(true), static_cast<CParentNode *>(slotLine));
    top->setFlag(FBTN_READ_ONLY_2);
    // The index is reset to see that a search without a result does not write to it.
    index = -7;
    QVERIFY(!b->enclosingLine(false, &index));
    QCOMPARE(index, -7);
    QVERIFY(!tree->enclosingLine(true));
}

void TestEqNodeModel::placeInRect_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QPointF>("place");
    // The node is 10 by 10 and starts at (3, 4). Centred: x = 10 + (100 - 10) / 2 = 55, y = 20 +
    // (40 - 10) / 2 = 35.
    QTest::newRow("15 centres") << QRectF(10, 20, 100, 40) << 15 << QPointF(55, 35);
    QTest::newRow("5 top-left") << QRectF(10, 20, 100, 40) << 5 << QPointF(10, 20);
    // The right edge is at -20 + 25 = 5, which would put x at 5 - 10 = -5; the expected x is 0.
    QTest::newRow("2 right, too wide") << QRectF(-20, 20, 25, 40) << 2 << QPointF(0, 20);
    // y = 20 + 40 - 10 = 50, while x stays at the 3 the node had before.
    QTest::newRow("8 bottom, x kept") << QRectF(10, 20, 100, 40) << 8 << QPointF(3, 50);
}

void TestEqNodeModel::placeInRect()
{
    QFETCH(QRectF, rect);
    QFETCH(int, alignment);
    QFETCH(QPointF, place);
    BlockNode n;
    n.x = 3;
    n.y = 4;
    n.width = 10;
    n.height = 10;
    n.placeInRect(rect, alignment);
    QCOMPARE(QPointF(n.x, n.y), place);
}

void TestEqNodeModel::geometryVariables()
{
    CPlaneText t;
    t.text = QStringLiteral("x");
    t.width = 20;
    t.height = 30;
    t.marginLeft = 1;
    t.marginTop = 2;
    t.marginRight = 3;
    t.marginBottom = 4;
    QVector<double> v;
    t.fillGeometryVariables(v);
    QCOMPARE(v.size(), 11);
    // Entries 2 and 3 are width and height, 4 to 7 the margins in the order left, top, right,
    // bottom. takeMarginsFromVariables reads them back from the same places, so the two must
    // change together.
    QCOMPARE(v.mid(0, 8), QVector<double>({0, 0, 20, 30, 1, 2, 3, 4}));
    QCOMPARE(v[8], currentLengthUnits()[0]);
    QCOMPARE(v[9], t.levelMetricA());
    QVERIFY(v[9] > 0 && v[10] > 0);
    v[4] = 9;
    v[7] = 8;
    t.takeMarginsFromVariables(v);
    QCOMPARE(t.marginLeft, 9.0);
    QCOMPARE(t.marginBottom, 8.0);
    v[2] = -1; // a negative width changes nothing
    QVERIFY(!t.takeSizeFromVariables(v));
    QCOMPARE(t.width, 20.0);
}

void TestEqNodeModel::lineBreak_data()
{
    QTest::addColumn<QString>("linebreak");
    QTest::addColumn<int>("spaceAt");
    QTest::addColumn<QStringList>("lines");
    // The space stays at the end of the first line and the break comes after it.
    QTest::newRow("newline mid-line") << "newline" << 1 << QStringList({"a,_", "b,c"});
    QTest::newRow("goodbreak") << "goodbreak" << 0 << QStringList({"_", "a,b,c"});
    // With nothing behind the space there is no break, as it would leave an empty line.
    QTest::newRow("newline at the end") << "newline" << 3 << QStringList({"a,b,c,_"});
    QTest::newRow("nobreak") << "nobreak" << 1 << QStringList({"a,_,b,c"});
}

void TestEqNodeModel::lineBreak()
{
    QFETCH(QString, linebreak);
    QFETCH(int, spaceAt);
    QFETCH(QStringList, lines);
    CFrameNode frame;
    CLineNode *line = frame.lineAt(0);
    for (const char *t : {"a", "b", "c"})
        line->insertChild(-1, token(QLatin1String(t)));
    CPlaneText *space = token(QStringLiteral("_"));
    space->verticalCenterKind = 6;
    space->content.mathmlTemplate = QStringLiteral("<mspace/>");
    space->attributes.setAttribute(QStringLiteral("linebreak"), linebreak);
    line->insertChild(spaceAt, space);
    // The level is set before the break so that the check below shows a newly made line taking it
    // over too.
    frame.setLevel(1);
    // The callback changes the tree during the walk: the frame can have one line more afterwards
    // than when the visit began.
    frame.visitPostOrder(applyLineBreak, nullptr);
    QStringList got;
    for (const CNode *l : frame.children()) {
        got << childTexts(static_cast<const CParentNode *>(l));
        QCOMPARE(l->level, 1);
        QVERIFY(linksSound(static_cast<const CParentNode *>(l)));
    }
    QCOMPARE(got, lines);
    QVERIFY(linksSound(&frame));
}

void TestEqNodeModel::templateFlags_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QStringList>("kept");
    // The value is read as hexadecimal and joined to the flags already there: 0x10000000 | 3 =
    // 0x10000003. The attribute itself is taken out of the tag.
    QTest::newRow("leading hexadecimal") << QStringList({"__flag", "a"}) << QStringList({"10000000", "1"})
                                         << uint(0x10000003) << QStringList({"a"});
    // Behind another attribute the name has no special meaning: it stays in the list and the flags
    // stay 3.
    QTest::newRow("not the first") << QStringList({"a", "__flag"}) << QStringList({"1", "10"}) << uint(3)
                                   << QStringList({"a", "__flag"});
    // An unreadable value adds no flags, but the leading attribute is removed all the same.
    QTest::newRow("not hexadecimal") << QStringList({"__flag"}) << QStringList({"zz"}) << uint(3) << QStringList();
}

void TestEqNodeModel::templateFlags()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(uint, flags);
    QFETCH(QStringList, kept);
    // With false the call must leave both flags and attributes alone. The tag is built anew for
    // each pass, as the enabled pass may remove an attribute.
    for (bool enabled : {true, false}) {
        auto *attrs = new AST_TXML_Compound();
        for (int i = 0; i < names.size(); ++i)
            attrs->addChild(new AST_TXML_Attribute(names.at(i), values.at(i)));
        AST_TXML_Tag tag(QStringLiteral("mi"), attrs, nullptr, 3);
        tag.flags = 3;
        takeTemplateFlags(&tag, enabled);
        QStringList got;
        for (int i = 0; i < tag.attributes->count(); ++i)
            got << static_cast<AST_TXML_Attribute *>(tag.attributes->item(i))->name;
        QCOMPARE(tag.flags, enabled ? quint32(flags) : 3u);
        QCOMPARE(got, enabled ? kept : names);
    }
}

void TestEqNodeModel::templateText()
{
    // One reference is hexadecimal and one decimal. Both become named entities: 0x3B1 is alpha and
    // 8721 the summation sign, while the plain letters stay.
    AST_TXML_Value value(QStringLiteral("a&#x3B1;b&#8721;"));
    takeTemplateFlags(&value, true);
    QCOMPARE(value.value, QStringLiteral("a&alpha;b&Sum;"));
}

void TestEqNodeModel::missingButtonIds()
{
    QScopedPointer<CFrameNode> tree(sampleTree());
    CLineNode *line = tree->lineAt(0);
    auto *formula = static_cast<CFormulaNode *>(line->childAt(1));
    formula->setFlag(FBTN_UNKNOWN_BUTTON);
    auto *c = static_cast<CPlaneText *>(line->childAt(2));
    c->buttonId = QStringLiteral("gone");
    c->setFlag(FBTN_UNKNOWN_BUTTON);
    // This token has an id but not the unknown-button flag, so it must not be collected.
    static_cast<CPlaneText *>(line->childAt(0))->buttonId = QStringLiteral("present");
    // A set gives the ids sorted and without duplicates, so the expected list does not depend on
    // the order of the walk.
    std::set<QString> missing;
    tree->visitPostOrder(collectMissingButtonIds, &missing);
    QCOMPARE(QStringList(missing.begin(), missing.end()), QStringList({"frac", "gone"}));
}

// Supplies main with the application object that font measuring needs. The class is declared in a
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestEqNodeModel)
#include "tst_eqnodemodel.moc"
