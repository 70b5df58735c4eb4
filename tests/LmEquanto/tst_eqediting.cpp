// The editing core's tree surgery: token and line splits and joins that keep a
// second position on its place, merges that keep selection edges, the caret
// beside locked formulas, the selection guard, and ranges cut, copied and
// inserted with their seams merged.
#include <QtTest>

#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqCaretMoves.h"
#include "EqDeletion.h"
#include "EqHitTesting.h"
#include "EqPlainTyping.h"
#include "EqLibraryStart.h"
#include "EqNodePosition.h"
#include "EqRangeTransfer.h"
#include "MathMLReader.h"
#include "eq_edit_notation.h"

#include <memory>

using namespace EqNotation;

namespace {

CLineNode *lineAt(CFrameNode &frame, int i)
{
    return frame.lineAt(i);
}

// A position written as "line.child" (line position) or "line.child.offset"
// (token position) of the root's top-level lines.
NodePosition at(CFrameNode &frame, const QString &where)
{
    // A part that is absent from the text counts as 0, because value() yields an empty string
    // outside the list and toInt() turns that into 0. The number of parts alone decides whether
    // the place is in a token or in a line.
    const QStringList parts = where.split(QLatin1Char('.'));
    NodePosition p;
    // A number for which the frame has no line gives a default position, which where() prints as
    // "null". The refusal rows of joinLines depend on this, as they ask for the line after the
    // last one.
    CLineNode *line = lineAt(frame, parts.value(0).toInt());
    if (!line)
        return p;
    if (parts.size() == 3) {
        p.node = line->childAt(parts.at(1).toInt());
        p.index = parts.at(2).toInt();
    } else {
        p.node = line;
        p.index = parts.value(1).toInt();
    }
    return p;
}

// The position back in the notation of at().
QString where(CFrameNode &frame, const NodePosition &p)
{
    if (!p.node)
        return QStringLiteral("null");
    // The type of the node decides the form, so a token position and the line gap beside it print
    // differently ("0.0.2" against "0.1") although both may stand at the same spot on screen. The
    // expected columns can therefore tell them apart.
    if (p.node->nodeType == NODE_TOKEN) {
        CParentNode *line = p.node->parent;
        return QStringLiteral("%1.%2.%3").arg(frame.indexOf(line)).arg(line->indexOf(p.node)).arg(p.index);
    }
    return QStringLiteral("%1.%2").arg(frame.indexOf(p.node)).arg(p.index);
}

} // namespace

// Each slot with a matching _data slot is run by Qt Test once per row, and each run builds its own
// tree. In the document strings a space separates tokens, "|" separates lines, "_" is an empty
// line, ":4" gives a token its style and {x,y} is a fraction with its two slots. Tokens of equal
// style may stand side by side in a filled document, which is how the merging rows set up their
// seams.
class TestEqEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitToken_data();
    void splitToken();
    void splitLine_data();
    void splitLine();
    void joinLines_data();
    void joinLines();
    void mergeKeepsSelectionEdges();
    void caretBesideLockedFormula();
    void selectionGuard();
    void caretGeometry();
    void cutRange_data();
    void cutRange();
    void rangeAcrossFramesRefused();
    void copyLeavesDocument();
    void insertFrame_data();
    void insertFrame();
    void templateFilling_data();
    void templateFilling();
    void emptySlots();
    void wordSteps_data();
    void wordSteps();
    void horizontalSteps_data();
    void horizontalSteps();
    void selectionCollapses();
    void edgeMoves_data();
    void edgeMoves();
    void templateOverStaleSelection();
    void deletion_data();
    void deletion();
    void rootKeys();
    void randomKeys();
    void clicks_data();
    void clicks();
    void currentNode();
    void verticalMoves_data();
    void verticalMoves();
    void drags_data();
    void drags();
    void pageMoves();
    void typedText();
};

void TestEqEditing::initTestCase()
{
    // Qt Test calls this once before the first test function, so the library is set up before a
    // tree is built or laid out.
    initLibraryFromSettings();
}

void TestEqEditing::splitToken_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("positionAfter");
    QTest::addColumn<QString>("otherAfter");
    // A split always leaves the split position as a line gap, even where the text is not divided.
    // The second position follows its character: in "abcd" split at 1, offset 3 becomes offset 3 -
    // 1 = 2 in the new token "bcd". A gap behind the token grows by one, from 2 to 3, because the
    // line gained a child. A second position exactly at the split point becomes the gap before the
    // tail.
    QTest::newRow("at 0: unchanged, the gap before") << "abc" << "0.0.0" << "0.0.2" << "abc" << "0.0" << "0.0.2";
    QTest::newRow("at the end: unchanged, the gap after") << "abc" << "0.0.3" << "0.0.1" << "abc" << "0.1" << "0.0.1";
    QTest::newRow("other at the split point starts the tail") << "abcd" << "0.0.2" << "0.0.2" << "ab cd" << "0.1"
                                                               << "0.1";
    QTest::newRow("other after the split point") << "abcd" << "0.0.1" << "0.0.3" << "a bcd" << "0.1" << "0.1.2";
    QTest::newRow("other before the split point") << "abcd" << "0.0.3" << "0.0.1" << "abc d" << "0.1" << "0.0.1";
    QTest::newRow("other in the line after the token") << "abcd x:4" << "0.0.2" << "0.2" << "ab cd x:4" << "0.1"
                                                        << "0.3";
}

void TestEqEditing::splitToken()
{
    QFETCH(QString, doc);
    QFETCH(QString, position);
    QFETCH(QString, other);
    CRootNode root;
    fill(root, doc);
    NodePosition p = at(root, position);
    NodePosition o = at(root, other);
    // Success is required in the edge rows too, where no token is divided and p merely changes
    // from a token position to a gap. Both p and o are updated in place, so they are read back
    // only after the call.
    QVERIFY(splitTokenAt(p, 1, &o));
    QTEST(notation(&root), "after");
    QTEST(where(root, p), "positionAfter");
    QTEST(where(root, o), "otherAfter");
}

void TestEqEditing::splitLine_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("positionAfter");
    QTest::addColumn<QString>("otherAfter");
    QTest::newRow("at 0") << "a b:4" << "0.0" << "0.2" << "_|a b:4" << "1.0" << "1.2";
    QTest::newRow("at the end") << "a b:4" << "0.2" << "0.1" << "a b:4|_" << "1.0" << "0.1";
    QTest::newRow("other at the split index stays") << "a b:4" << "0.1" << "0.1" << "a|b:4" << "1.0" << "0.1";
    QTest::newRow("inside a token") << "abcd|x" << "0.0.1" << "0.0.3" << "a|bcd|x" << "1.0" << "1.0.2";
}

void TestEqEditing::splitLine()
{
    QFETCH(QString, doc);
    QFETCH(QString, position);
    QFETCH(QString, other);
    CRootNode root;
    fill(root, doc);
    NodePosition p = at(root, position);
    NodePosition o = at(root, other);
    QVERIFY(splitLineAt(p, 1, &o));
    QTEST(notation(&root), "after");
    QTEST(where(root, p), "positionAfter");
    QTEST(where(root, o), "otherAfter");
}

void TestEqEditing::joinLines_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("nextFlags");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("positionAfter");
    // The position returned marks the seam. Where "ab" and "cd" fuse it is offset 2, the old
    // length of the first token; where the styles differ it is the gap 0.1 between them; in a line
    // that was empty it is 0.0. A refused join gives -1 and must leave both the document and the
    // still null position as they were.
    QTest::newRow("tokens merge at the seam") << "ab|cd" << 0 << 0 << 0 << "abcd" << "0.0.2";
    QTest::newRow("different styles stay apart") << "ab|cd:4" << 0 << 0 << 0 << "ab cd:4" << "0.1";
    QTest::newRow("into an empty line") << "_|cd" << 0 << 0 << 0 << "cd" << "0.0";
    QTest::newRow("last line refused") << "ab|cd" << 1 << 0 << -1 << "ab|cd" << "null";
    QTest::newRow("immovable next line refused") << "ab|cd" << 0 << int(EQ_NODE_IMMOVABLE) << -1 << "ab|cd"
                                                 << "null";
    QTest::newRow("read-only next line refused") << "ab|cd" << 0 << int(EQ_NODE_READ_ONLY) << -1 << "ab|cd"
                                                 << "null";
}

void TestEqEditing::joinLines()
{
    QFETCH(QString, doc);
    QFETCH(int, line);
    QFETCH(int, nextFlags);
    CRootNode root;
    fill(root, doc);
    // The flag goes on the line that would be swallowed, not on the one that stays, since it is
    // the next line that the join would remove.
    if (nextFlags && root.lineAt(line + 1))
        root.lineAt(line + 1)->setFlag(nextFlags);
    NodePosition p;
    // The second position at the start of the next line moves with it.
    NodePosition o = at(root, QStringLiteral("%1.0").arg(line + 1));
    QTEST(joinLineWithNext(p, root.lineAt(line), 1, &o), "result");
    QTEST(notation(&root), "after");
    QTEST(where(root, p), "positionAfter");
}

void TestEqEditing::mergeKeepsSelectionEdges()
{
    // "a" and "b" typed as two tokens of one style; an edge between them ends
    // inside the merged token, an edge after them at the line's end.
    CRootNode root;
    fill(root, QStringLiteral("a b x:4"));
    NodeRange selection;
    selection.start = at(root, QStringLiteral("0.1"));
    selection.end = at(root, QStringLiteral("0.3"));
    // The line goes from three children to two. Gap 1 lay between "a" and "b" and becomes offset 1
    // of "ab"; gap 3 lay behind "x" and drops to 2. The "x" keeps its own token because its style
    // differs.
    QCOMPARE(mergeTokensInLine(root.lineAt(0), &selection), 0);
    QCOMPARE(notation(&root), QStringLiteral("ab x:4"));
    QCOMPARE(where(root, selection.start), QStringLiteral("0.0.1"));
    QCOMPARE(where(root, selection.end), QStringLiteral("0.2"));
    // Filling again replaces the whole content, so the selection edges no longer belong to this
    // tree and null is passed in their place. An empty line has nothing to merge and gives -1.
    fill(root, QStringLiteral("_"));
    QCOMPARE(mergeTokensInLine(root.lineAt(0), nullptr), -1);
}

void TestEqEditing::caretBesideLockedFormula()
{
    CRootNode root;
    // The fraction has an empty numerator and a filled denominator, so its first slot can take a
    // caret without any text in it.
    QVERIFY(readMathMLText(&root, QStringLiteral("<math><mi>a</mi><mfrac><mrow/><mi>b</mi></mfrac></math>"),
                           QStringLiteral("test")));
    CLineNode *line = root.lineAt(0);
    QVERIFY(line && line->childCount() == 2);
    CNode *fraction = line->childAt(1);
    QCOMPARE(fraction->nodeType, int(NODE_FORMULA));
    NodePosition p;
    // Unlocked: the gap beside it.
    QCOMPARE(placeCaretBesideNode(fraction, true, p), 1);
    QCOMPARE(p.node, static_cast<CNode *>(line));
    QCOMPARE(p.index, 2);
    // Read-only with an empty, editable first slot: into that slot.
    fraction->setFlag(EQ_NODE_READ_ONLY);
    CLineNode *slot = static_cast<CFormulaNode *>(fraction)->lineInFrameAt(0, 0);
    QVERIFY(slot && slot->childCount() == 0);
    // The position is cleared first, so that the result of the unlocked case cannot pass for an
    // answer here. A read-only fraction with an open empty slot takes the caret inside, at index 0
    // of that slot.
    p = NodePosition();
    QCOMPARE(placeCaretBesideNode(fraction, false, p), 1);
    QCOMPARE(p.node, static_cast<CNode *>(slot));
    QCOMPARE(p.index, 0);
    // The slot locked too: no place, the position untouched.
    slot->setFlag(EQ_NODE_READ_ONLY);
    // The caret is put on a known place before the call, so the check after it shows that a
    // refusal leaves the position alone. With 0 returned, a caller can keep using its old caret.
    p = NodePosition{line, 1};
    QCOMPARE(placeCaretBesideNode(fraction, false, p), 0);
    QCOMPARE(p.node, static_cast<CNode *>(line));
    // A locked token gives nothing.
    line->childAt(0)->setFlag(EQ_NODE_IMMOVABLE);
    QCOMPARE(placeCaretBesideNode(line->childAt(0), false, p), 0);
}

void TestEqEditing::selectionGuard()
{
    CRootNode root;
    fill(root, QStringLiteral("a:2 b:4 c:2"));
    {
        // Extending backwards from an empty selection: the caret is the start.
        NodePosition caret = at(root, QStringLiteral("0.2"));
        NodeRange selection;
        CaretMoveGuard guard;
        // The guard works in three steps: begin() records the state before a move and keeps the
        // pointers, the caret is then changed, and finish() rewrites the selection from both. The
        // first flag is the direction, the second asks to extend the selection and the third marks
        // a whole step. Here the caret is changed by hand instead of by a real move, so the guard
        // is tested alone.
        guard.begin(true, true, false, false, &caret, &selection);
        QVERIFY(guard.flags() & CaretMoveGuard::CaretOnStart);
        // Going from gap 2 to gap 1 with the caret on the start edge leaves the end at 2, the
        // place where the caret began.
        caret.index = 1;
        guard.finish();
        QCOMPARE(where(root, selection.start), QStringLiteral("0.1"));
        QCOMPARE(where(root, selection.end), QStringLiteral("0.2"));
    }
    {
        // An empty selection with both edges elsewhere is anchored at the
        // caret, not at its old place.
        NodePosition caret = at(root, QStringLiteral("0.2"));
        NodeRange selection;
        selection.start = at(root, QStringLiteral("0.0"));
        selection.end = selection.start;
        CaretMoveGuard guard;
        // The caret goes from 2 to 3 while the empty selection sits at 0. Anchoring at the old
        // edges would give 0 to 3; the expected range is 2 to 3.
        guard.begin(false, true, false, false, &caret, &selection);
        caret.index = 3;
        guard.finish();
        QCOMPARE(where(root, selection.start), QStringLiteral("0.2"));
        QCOMPARE(where(root, selection.end), QStringLiteral("0.3"));
    }
    {
        // A forward whole step carrying the start past the end swaps them.
        NodePosition caret = at(root, QStringLiteral("0.1"));
        NodeRange selection;
        selection.start = caret;
        selection.end = at(root, QStringLiteral("0.2"));
        CaretMoveGuard guard;
        // The caret shares the start edge of the range 1 to 2, so the flag is set at the outset
        // even though the move goes forward. Once the caret reaches 3 it lies past the fixed edge
        // 2, which must become the start, and the flag has to be gone after finish().
        guard.begin(false, true, true, false, &caret, &selection);
        QVERIFY(guard.flags() & CaretMoveGuard::CaretOnStart);
        caret.index = 3;
        guard.finish();
        QCOMPARE(where(root, selection.start), QStringLiteral("0.2"));
        QCOMPARE(where(root, selection.end), QStringLiteral("0.3"));
        QVERIFY(!(guard.flags() & CaretMoveGuard::CaretOnStart));
    }
    {
        // From inside a fraction's numerator out past the fraction: the anchor
        // is lifted to the fraction's line, the whole fraction is selected.
        CRootNode doc;
        QVERIFY(readMathMLText(&doc, QStringLiteral("<math><mi>a</mi><mfrac><mi>x</mi><mi>y</mi></mfrac></math>"),
                               QStringLiteral("test")));
        CLineNode *line = doc.lineAt(0);
        auto *fraction = static_cast<CFormulaNode *>(line->childAt(1));
        NodePosition caret{fraction->lineInFrameAt(0, 0), 0};
        NodeRange selection;
        CaretMoveGuard guard;
        guard.begin(false, true, false, false, &caret, &selection);
        QVERIFY(inDifferentFrames(caret.node, line));
        // The new place is assigned to the same variable, because the guard was given its address
        // and reads the caret from there. The old place lies in another frame and cannot form a
        // range with the new one, so the start is raised to gap 1, just before the fraction, and
        // the range becomes 1 to 2.
        caret = NodePosition{line, 2};
        guard.finish();
        QCOMPARE(selection.start.node, static_cast<CNode *>(line));
        QCOMPARE(selection.start.index, 1);
        QCOMPARE(selection.end.node, static_cast<CNode *>(line));
        QCOMPARE(selection.end.index, 2);
    }
}

void TestEqEditing::caretGeometry()
{
    CRootNode root;
    fill(root, QStringLiteral("abc x:4|def"));
    // The layout has to run before the geometry is asked for, as the line height and the
    // coordinates compared below come from it.
    root.recalcTree();
    QPointF start, inside, after, second;
    QSizeF size;
    // The leading :: is needed because this test slot has the same name as the free function and
    // hides it inside the class.
    QVERIFY(::caretGeometry(at(root, QStringLiteral("0.0")), start, size));
    QCOMPARE(size.width(), 1.0);
    QCOMPARE(size.height(), root.lineAt(0)->height);
    QVERIFY(::caretGeometry(at(root, QStringLiteral("0.0.2")), inside, size));
    QVERIFY(::caretGeometry(at(root, QStringLiteral("0.1")), after, size));
    QVERIFY(start.x() < inside.x() && inside.x() < after.x());
    QCOMPARE(inside.y(), start.y());
    QVERIFY(::caretGeometry(at(root, QStringLiteral("1.0")), second, size));
    QVERIFY(second.y() > start.y());
    // A null position has no place on the page and must be reported as a failure.
    QVERIFY(!::caretGeometry(NodePosition(), second, size));
}

void TestEqEditing::cutRange_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("caret");
    QTest::newRow("inside one token") << "abcdef" << "0.0.1" << "0.0.4" << "aef" << "bcd" << "0.0.1";
    QTest::newRow("whole tokens, the seam merged") << "a:4 b c:4" << "0.1" << "0.2" << "ac:4" << "b" << "0.0.1";
    QTest::newRow("middle lines") << "ab|cd|ef|gh" << "1.0" << "3.0" << "ab|gh" << "cd|ef|_" << "1.0";
    QTest::newRow("across lines inside tokens") << "abc|def" << "0.0.1" << "1.0.2" << "af" << "bc|de" << "0.0.1";
    QTest::newRow("edges given in reverse") << "abcdef" << "0.0.4" << "0.0.1" << "aef" << "bcd" << "0.0.1";
    QTest::newRow("empty range") << "abc" << "0.0.1" << "0.0.1" << "abc" << "_" << "0.0.1";
}

void TestEqEditing::cutRange()
{
    QFETCH(QString, doc);
    QFETCH(QString, start);
    QFETCH(QString, end);
    CRootNode root;
    fill(root, doc);
    NodeRange range;
    range.start = at(root, start);
    range.end = at(root, end);
    NodePosition caret;
    CFrameNode target;
    // The caret starts null and is purely a result. After the cut the old edges would lie around
    // removed content, so the range must come back empty.
    QCOMPARE(cutRangeToFrame(&target, caret, range, nullptr), 0);
    QTEST(notation(&root), "after");
    QTEST(notation(&target), "taken");
    QTEST(where(root, caret), "caret");
    QVERIFY(range.isEmpty());
    // By now the range is empty, but the empty-range row shows that such a range is accepted with
    // 0. The -1 is therefore due to the null target.
    QCOMPARE(cutRangeToFrame(nullptr, caret, range, nullptr), -1);
}

void TestEqEditing::rangeAcrossFramesRefused()
{
    CRootNode root;
    QVERIFY(readMathMLText(&root, QStringLiteral("<math><mi>a</mi><mfrac><mi>x</mi><mi>y</mi></mfrac></math>"),
                           QStringLiteral("test")));
    // The whole document is serialized before the calls, so a partial cut anywhere, inside the
    // fraction as well, would show in the comparison.
    const QString before = root.getMathML();
    CLineNode *line = root.lineAt(0);
    auto *fraction = static_cast<CFormulaNode *>(line->childAt(1));
    NodeRange range;
    // The start is a gap in the root's line and the end lies in the denominator, which is a frame
    // of its own. No run of siblings joins the two, so both the cut and the copy must refuse.
    range.start = NodePosition{line, 0};
    range.end = NodePosition{fraction->lineInFrameAt(1, 0), 1};
    NodePosition caret{line, 0};
    CFrameNode target;
    QCOMPARE(cutRangeToFrame(&target, caret, range, nullptr), -1);
    QCOMPARE(copyRangeToFrame(&target, range), -1);
    QCOMPARE(root.getMathML(), before);
    // A refused cut must keep the range as well, unlike a successful one, which empties it.
    QVERIFY(!range.isEmpty());
}

void TestEqEditing::copyLeavesDocument()
{
    CRootNode root;
    fill(root, QStringLiteral("abc|def:4"));
    NodeRange range;
    range.start = at(root, QStringLiteral("0.0.1"));
    range.end = at(root, QStringLiteral("1.0.1"));
    // The edges are saved so that they can be compared after the copy, which takes the range by
    // the same variable.
    const NodeRange kept = range;
    CFrameNode target;
    QCOMPARE(copyRangeToFrame(&target, range), 0);
    // The copy holds the line break and the style of the second token. The source must still read
    // "abc" and not "a bc": a token split made to reach the range edges would show up as an extra
    // space.
    QCOMPARE(notation(&target), QStringLiteral("bc|d:4"));
    QCOMPARE(notation(&root), QStringLiteral("abc|def:4"));
    QCOMPARE(range.start, kept.start);
    QCOMPARE(range.end, kept.end);
}

void TestEqEditing::insertFrame_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("positionAfter");
    QTest::addColumn<QString>("rangeStart");
    QTest::addColumn<QString>("rangeEnd");
    // For a single line the position ends behind the inserted content, but for several lines it
    // stays at the start of it: "X|Y|Z" put into "abcd" at 2 leaves the position at 0.0.2, while
    // the range runs to 2.0.1, behind "Z". The text that followed the caret moves to the last
    // inserted line, giving "Zcd". At a line start "xy" and "ab" stay two tokens although their
    // styles agree.
    QTest::newRow("one line into a token") << "abcd" << "0.0.2" << "X" << "abXcd" << "0.0.3" << "0.0.2" << "0.0.3";
    QTest::newRow("three lines into a token")
        << "abcd" << "0.0.2" << "X|Y|Z" << "abX|Y|Zcd" << "0.0.2" << "0.0.2" << "2.0.1";
    QTest::newRow("at the start of a line: no tail merge") << "ab" << "0.0" << "xy" << "xy ab" << "0.1" << "0.0"
                                                           << "0.1";
    QTest::newRow("other style between tokens") << "ab" << "0.0.1" << "x:4" << "a x:4 b" << "0.2" << "0.1"
                                                << "0.2";
    QTest::newRow("two lines at a line end") << "ab" << "0.1" << "c|d:4" << "abc|d:4" << "0.0.2" << "0.0.2"
                                             << "1.1";
}

void TestEqEditing::insertFrame()
{
    QFETCH(QString, doc);
    QFETCH(QString, position);
    QFETCH(QString, inserted);
    CRootNode root;
    fill(root, doc);
    // The frame lives on the stack and is destroyed at the end of the row, so the call must not
    // leave the frame itself owned by the tree.
    CFrameNode frame;
    fill(frame, inserted);
    NodePosition p = at(root, position);
    NodeRange range;
    QCOMPARE(insertFrameAt(&frame, p, 1, &range), 0);
    QTEST(notation(&root), "after");
    QTEST(where(root, p), "positionAfter");
    QTEST(where(root, range.start), "rangeStart");
    QTEST(where(root, range.end), "rangeEnd");
    // Neither a frame nor a range is given here. The missing frame is refused with -1, and the
    // position is not examined afterwards.
    QCOMPARE(insertFrameAt(nullptr, p, 1, nullptr), -1);
}

void TestEqEditing::templateFilling_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("caret");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretSlot");
    // The node before the caret goes to the first slot and the node after it to the second, so "a"
    // and "b" around the caret become {a,b}. The caret goes to the slot left empty; with both
    // filled it goes to the second.
    QTest::newRow("both neighbours") << "ab" << "0.0.1" << "{a,b}" << 1;
    QTest::newRow("only the node after") << "b" << "0.0" << "{_,b}" << 0;
    QTest::newRow("only the node before") << "a" << "0.1" << "{a,_}" << 1;
}

void TestEqEditing::templateFilling()
{
    QFETCH(QString, doc);
    QFETCH(QString, caret);
    QFETCH(int, caretSlot);
    CRootNode root;
    fill(root, doc);
    NodePosition p = at(root, caret);
    NodeRange scratch;
    CFrameNode *before = nullptr;
    CFrameNode *after = nullptr;
    // The neighbours leave the document here and come back as separate frames, so until the slots
    // are filled their content is in neither the line nor the template.
    QCOMPARE(takeNeighbourNodes(p, scratch, &before, &after), 0);
    // Ownership is taken at once, because a failing check returns from the function early and
    // would otherwise leak the frames. The raw pointers are still used below, while these owners
    // keep the frames alive.
    std::unique_ptr<CFrameNode> ownBefore(before), ownAfter(after);
    // The fraction template inserted at the caret.
    CRootNode source;
    QVERIFY(readMathMLText(&source, QStringLiteral("<math><mfrac><mrow/><mrow/></mfrac></math>"),
                           QStringLiteral("test")));
    // The fraction is detached from its source document, so it is not destroyed with that document
    // and can be given to the other tree.
    CNode *fraction = source.lineAt(0)->takeChildAt(0);
    QVERIFY(fraction && fraction->nodeType == NODE_FORMULA);
    QCOMPARE(insertNodeAtPosition(fraction, p, 1), 0);
    // The caret moves from the gap where the fraction was inserted to the gap behind it. This
    // relies on the insertion leaving the index as it was.
    ++p.index;
    QCOMPARE(fillTemplateSlots(p, nullptr, before, after, fraction), 0);
    // The text of the whole line is compared, so a neighbour left behind outside the fraction
    // would be noticed, not just a wrong slot.
    QTEST(notation(root.lineAt(0)), "after");
    auto *f = static_cast<CFormulaNode *>(fraction);
    QCOMPARE(p.node, static_cast<CNode *>(f->lineInFrameAt(caretSlot, 0)));
    // Both output pointers are required; without the first one the call must give -1.
    QVERIFY(takeNeighbourNodes(p, scratch, nullptr, &after) == -1);
}

void TestEqEditing::emptySlots()
{
    CRootNode root;
    QVERIFY(readMathMLText(&root, QStringLiteral("<math><mfrac><mrow/><mi>y</mi></mfrac><mfrac><mrow/><mrow/></mfrac></math>"),
                           QStringLiteral("test")));
    NodePosition p;
    // Empty slots are numbered from 0 in document order: the numerator of the first fraction is 0,
    // and the numerator and denominator of the second are 1 and 2. The denominator holding "y" is
    // not counted, hence the total of 3.
    QCOMPARE(findEmptySlot(&root, p, 0), 0);
    auto *first = static_cast<CFormulaNode *>(root.lineAt(0)->childAt(0));
    QCOMPARE(p.node, static_cast<CNode *>(first->lineInFrameAt(0, 0)));
    QCOMPARE(findEmptySlot(&root, p, 2), 0);
    auto *second = static_cast<CFormulaNode *>(root.lineAt(0)->childAt(1));
    QCOMPARE(p.node, static_cast<CNode *>(second->lineInFrameAt(1, 0)));
    QCOMPARE(countEmptySlots(&root), 3);
    // A template whose only empty line is read-only offers nothing.
    first->lineInFrameAt(0, 0)->setFlag(EQ_NODE_READ_ONLY);
    // The search is limited to the first fraction, whose other slot is filled, so locking the
    // numerator leaves it without a candidate.
    QCOMPARE(findEmptySlot(first, p, 0), -1);
}

void TestEqEditing::wordSteps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("reached");
    // A backward step stops right of the nearest separator and a forward step stops left of it. In
    // "ab-cd" the hyphen is character 2, so going back from 4 ends at 3 and going forward from 1
    // ends at 2. If the caret already touches the hyphen on that side the step crosses it, 3 to 2
    // or 2 to 3, since it would otherwise not move. The result is -1 when there is no separator
    // that way or the index is outside the text.
    QTest::newRow("back to just right of the hyphen") << "ab-cd" << 4 << true << 3;
    QTest::newRow("back over the hyphen left of the caret") << "ab-cd" << 3 << true << 2;
    QTest::newRow("forward to just left of the hyphen") << "ab-cd" << 1 << false << 2;
    QTest::newRow("forward over the hyphen right of the caret") << "ab-cd" << 2 << false << 3;
    QTest::newRow("back stops at the nearest separator") << "a b-c" << 5 << true << 4;
    QTest::newRow("forward stops at the nearest separator") << "a-b c" << 0 << false << 1;
    QTest::newRow("plus is no separator") << "ab+cd" << 4 << true << -1;
    QTest::newRow("nothing to the right") << "ab-cd" << 5 << false << -1;
    QTest::newRow("index outside the text") << "ab" << 7 << true << -1;
}

void TestEqEditing::wordSteps()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, backward);
    QTEST(wordStepInText(text, index, backward), "reached");
}

void TestEqEditing::horizontalSteps_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("caret");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("wholeStep");
    QTest::addColumn<QString>("after");
    const QString fraction = QStringLiteral("<math><mi>a</mi><mfrac><mi>x</mi><mi>y</mi></mfrac><mi>bcd</mi></math>");
    // The same formula with the fraction marked read-only, so that the caret has to get past it
    // without entering a slot.
    const QString locked = QStringLiteral(
        "<math><mi>a</mi><mfrac equanto:readonly=\"true\"><mi>x</mi><mi>y</mi></mfrac><mi>bcd</mi></math>");
    QTest::newRow("right inside a token") << "abc" << "0.0:1" << false << false << "0.0:2";
    QTest::newRow("left from index 1 stands before the token") << "abc" << "0.0:1" << true << false << "0:0";
    QTest::newRow("right from the last character stands after it") << "abc" << "0.0:2" << false << false << "0:1";
    // The gap before a token and offset 0 inside it are the same spot on screen, so a step into
    // "abc" lands after its first character. By the same rule offset 1 of a one-character token is
    // its end, and the step goes straight to the gap behind it.
    QTest::newRow("into a longer token after one character") << "abc x:4" << "0:0" << false << false << "0.0:1";
    QTest::newRow("a one-character token passed whole") << "abc x:4" << "0:2" << true << false << "0:1";
    QTest::newRow("word step back") << "ab-cd" << "0.0:4" << true << true << "0.0:3";
    // The word search inside the token finds no separator, so the step leaves the token on the
    // side of the move.
    QTest::newRow("no separator: the token is left") << "ab+cd" << "0.0:4" << true << true << "0:0";
    QTest::newRow("line end to the next line") << "ab|cd" << "0:1" << false << false << "1:0";
    QTest::newRow("line start to the previous line") << "ab|cd" << "1:0" << true << false << "0:1";
    QTest::newRow("document start") << "ab|cd" << "0:0" << true << false << "0:0";
    QTest::newRow("into a numerator") << fraction << "0:1" << false << false << "0.1.0.0:0";
    QTest::newRow("numerator end to the denominator") << fraction << "0.1.0.0:1" << false << false << "0.1.1.0:0";
    QTest::newRow("out of the denominator") << fraction << "0.1.1.0:1" << false << false << "0:2";
    QTest::newRow("back into the denominator") << fraction << "0:2" << true << false << "0.1.1.0:1";
    QTest::newRow("a fraction passed whole") << fraction << "0:1" << false << true << "0:2";
    // Having skipped the locked fraction, the caret does not rest in gap 2 but enters "bcd" after
    // one character. A whole step over an open fraction, in the row above, does stop at that gap.
    QTest::newRow("an unenterable formula: on into the next token") << locked << "0:1" << false << false
                                                                     << "0.2:1";
}

void TestEqEditing::horizontalSteps()
{
    QFETCH(QString, doc);
    QFETCH(QString, caret);
    QFETCH(bool, backward);
    QFETCH(bool, wholeStep);
    CRootNode root;
    QVERIFY(build(root, doc));
    NodePosition p = placeAt(root, caret);
    QVERIFY(p.node);
    NodeRange selection;
    // The flags after the selection are the direction, whether the selection is extended and
    // whether it is a whole step.
    const int result = stepCaretHorizontal(p, selection, backward, false, wholeStep, true);
    QTEST(placeOf(root, p), "after");
    // The expected result is derived from the row: -1 exactly when the caret ended where it began,
    // as in the document start row, and 0 otherwise.
    QCOMPARE(result, placeOf(root, p) == caret ? -1 : 0);
    QVERIFY(selection.isEmpty());
}

void TestEqEditing::selectionCollapses()
{
    CRootNode root;
    fill(root, QStringLiteral("abc x:4|def"));
    NodeRange selection;
    selection.start = placeAt(root, QStringLiteral("0.0:1"));
    selection.end = placeAt(root, QStringLiteral("1.0:2"));
    NodePosition caret = selection.end;
    // Without Shift a move only collapses the selection to its side.
    QCOMPARE(stepCaretHorizontal(caret, selection, true, false, false, true), 0);
    QCOMPARE(placeOf(root, caret), QStringLiteral("0.0:1"));
    QVERIFY(selection.isEmpty());
    // With Shift the selection follows: two steps right from a token gap.
    QCOMPARE(stepCaretHorizontal(caret, selection, false, true, false, true), 0);
    // The first step reaches 0.0:2; the second passes the last character of "abc" and so ends in
    // the gap 0:1. The anchor stays at 0.0:1, and with a forward move the caret is the end edge.
    QCOMPARE(stepCaretHorizontal(caret, selection, false, true, false, true), 0);
    QCOMPARE(placeOf(root, selection.start), QStringLiteral("0.0:1"));
    QCOMPARE(placeOf(root, selection.end), QStringLiteral("0:1"));
    QCOMPARE(caret, selection.end);
    // A move that finds no place leaves caret and selection as they were.
    NodePosition start = placeAt(root, QStringLiteral("0:0"));
    NodeRange none;
    QCOMPARE(stepCaretHorizontal(start, none, true, true, false, true), -1);
    QCOMPARE(placeOf(root, start), QStringLiteral("0:0"));
    // The start edge is still null, so the anchor set for extending must not be left behind by a
    // step that did not happen.
    QVERIFY(none.start.isNull());
}

void TestEqEditing::edgeMoves_data()
{
    QTest::addColumn<QString>("caret");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("wholeStep");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("result");
    // Line 0: a fraction; line 1: "ab".
    QTest::newRow("Home from deep inside") << "0.0.0.0:1" << true << false << "0:0" << 0;
    QTest::newRow("End from deep inside") << "0.0.1.0:0" << false << false << "0:1" << 0;
    QTest::newRow("Home at the line start") << "1:0" << true << false << "1:0" << -1;
    QTest::newRow("End inside a token") << "1.0:1" << false << false << "1:1" << 0;
    QTest::newRow("Control+Home") << "1.0:1" << true << true << "0:0" << 0;
    QTest::newRow("Control+End") << "0.0.0.0:0" << false << true << "1:1" << 0;
    QTest::newRow("Control+Home at the document start") << "0:0" << true << true << "0:0" << -1;
}

void TestEqEditing::edgeMoves()
{
    QFETCH(QString, caret);
    QFETCH(bool, backward);
    QFETCH(bool, wholeStep);
    CRootNode root;
    QVERIFY(readMathMLText(&root, QStringLiteral("<math><mfrac><mi>x</mi><mi>y</mi></mfrac></math>"),
                           QStringLiteral("test")));
    // The second line is built by hand and appended, which index -1 stands for. The nodes are
    // passed to the tree and are not deleted here.
    auto *second = new CLineNode();
    auto *token = new CPlaneText();
    token->text = QStringLiteral("ab");
    second->insertChild(-1, token);
    root.insertChild(-1, second);
    // The line was added after the document was read, so the tree is laid out again before the
    // caret is placed.
    root.recalcTree();
    NodePosition p = placeAt(root, caret);
    QVERIFY(p.node);
    NodeRange selection;
    QTEST(stepCaretToEdge(&root, p, selection, backward, false, wholeStep), "result");
    QTEST(placeOf(root, p), "after");
    // With Shift the selection runs from where the caret was.
    NodePosition q = placeAt(root, caret);
    NodeRange extended;
    QFETCH(int, result);
    QCOMPARE(stepCaretToEdge(&root, q, extended, backward, true, wholeStep), result);
    if (result == 0) {
        // Moving back, the caret is the start of the new range; moving forward, it is the end. The
        // other edge stays at the starting place, so a successful move must leave the range
        // non-empty.
        QCOMPARE(q, backward ? extended.start : extended.end);
        QVERIFY(!extended.isEmpty());
    }
}

void TestEqEditing::templateOverStaleSelection()
{
    // A template with no empty slot puts the neighbours back around it; a
    // selection still set when it is filled is cleared, not collapsed in
    // place of the steps.
    CRootNode root;
    fill(root, QStringLiteral("ab|cd"));
    NodePosition p = at(root, QStringLiteral("0.0.1"));
    NodeRange scratch;
    CFrameNode *before = nullptr;
    CFrameNode *after = nullptr;
    // The token "ab" is cut at the caret, leaving "a" for the frame before and "b" for the frame
    // after.
    QCOMPARE(takeNeighbourNodes(p, scratch, &before, &after), 0);
    std::unique_ptr<CFrameNode> ownBefore(before), ownAfter(after);
    QVERIFY(before && after);
    CRootNode source;
    // The radical is already filled with "z", so neither neighbour can go into a slot.
    QVERIFY(readMathMLText(&source, QStringLiteral("<math><msqrt><mi>z</mi></msqrt></math>"), QStringLiteral("test")));
    CNode *radical = source.lineAt(0)->takeChildAt(0);
    QVERIFY(radical && radical->nodeType == NODE_FORMULA);
    QCOMPARE(insertNodeAtPosition(radical, p, 1), 0);
    ++p.index;
    NodeRange stale;
    // The selection covers "cd" in the other line, away from the template, so any wrong use of it
    // would show there.
    stale.start = NodePosition{root.lineAt(1), 0};
    stale.end = NodePosition{root.lineAt(1), 1};
    QCOMPARE(fillTemplateSlots(p, &stale, before, after, radical), 0);
    QVERIFY(stale.isEmpty());
    QCOMPARE(root.lineAt(0)->childCount(), 3);
    QCOMPARE(notation(root.lineAt(0)->childAt(0)), QStringLiteral("a"));
    QCOMPARE(root.lineAt(0)->childAt(1), radical);
    QCOMPARE(notation(root.lineAt(0)->childAt(2)), QStringLiteral("b"));
    QCOMPARE(notation(root.lineAt(1)), QStringLiteral("cd"));
}

void TestEqEditing::deletion_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("caret");
    // B Backspace, D Delete, one after the other.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("caretAfter");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("result");
    const QString fraction = QStringLiteral("<math><mi>a</mi><mfrac><mi>x</mi><mi>y</mi></mfrac></math>");
    // The expected result is that of the last key. A token emptied by the key is removed, and the
    // caret then takes the nearest place: removing "c" from "ab c" puts it at offset 2 of "ab".
    // Where the removal brings equal styles together they merge, so taking "x" out of "ab x:4 cd"
    // gives "abcd" with the caret at 2. With different styles the caret stays in the gap.
    QTest::newRow("Backspace inside a token") << "abc" << "0.0:2" << "B" << "ac" << "0.0:1" << "" << 0;
    QTest::newRow("Backspace empties a token into the one before") << "ab c" << "0.1:1" << "B" << "ab" << "0.0:2"
                                                                    << "" << 0;
    QTest::newRow("Backspace to a token start, nothing merges") << "ab:4 cd" << "0.1:1" << "B" << "ab:4 d"
                                                                << "0:1" << "" << 0;
    QTest::newRow("Backspace after a one-character token merges around it")
        << "ab x:4 cd" << "0:2" << "B" << "abcd" << "0.0:2" << "" << 0;
    QTest::newRow("Backspace after a longer token") << "ab x:4" << "0:1" << "B" << "a x:4" << "0:1" << "" << 0;
    QTest::newRow("Backspace at the document start") << "ab|cd" << "0:0" << "B" << "ab|cd" << "0:0" << "" << -1;
    QTest::newRow("Backspace at a line start joins") << "ab|cd" << "1:0" << "B" << "abcd" << "0.0:2" << "" << 0;
    QTest::newRow("Delete at the document end") << "ab|cd" << "1:1" << "D" << "ab|cd" << "1:1" << "" << -1;
    QTest::newRow("Delete at a line end joins") << "ab|cd" << "0:1" << "D" << "abcd" << "0.0:2" << "" << 0;
    QTest::newRow("Delete before a one-character token merges around it")
        << "ab x:4 cd" << "0:1" << "D" << "abcd" << "0.0:2" << "" << 0;
    QTest::newRow("Delete before a longer token") << "x:4 abc" << "0:1" << "D" << "x:4 bc" << "0:1" << "" << 0;
    QTest::newRow("Delete to a token end merges the next") << "ab cd" << "0.0:1" << "D" << "acd" << "0.0:1" << ""
                                                           << 0;
    QTest::newRow("Delete to a token end, nothing merges") << "ab cd:4" << "0.0:1" << "D" << "a cd:4" << "0:1"
                                                           << "" << 0;
    QTest::newRow("a selection goes first") << "abcdef" << "0.0:4" << "B" << "aef" << "0.0:1" << "" << 0;
    // Deleting a formula takes two presses. The first merely selects it and gives -1, because the
    // document has not changed; the second finds the selection, deletes it and gives 0.
    QTest::newRow("Backspace after a formula selects it") << fraction << "0:2" << "B" << "a {x,y}" << "0:2"
                                                          << "0:1-0:2" << -1;
    QTest::newRow("a second Backspace deletes it") << fraction << "0:2" << "BB" << "a" << "0:1" << "" << 0;
    QTest::newRow("Delete before a formula selects it") << fraction << "0:1" << "D" << "a {x,y}" << "0:1"
                                                        << "0:1-0:2" << -1;
    // At the outer edge of a fraction the key selects the whole fraction and moves the caret out
    // of the slot. Backspace leaves the caret behind the selection at 0:2, Delete before it at
    // 0:1. Between numerator and denominator nothing is selected and the caret stays.
    QTest::newRow("Backspace at the start of a numerator selects the fraction")
        << fraction << "0.1.0.0:0" << "B" << "a {x,y}" << "0:2" << "0:1-0:2" << -1;
    QTest::newRow("Backspace at the start of a denominator selects nothing")
        << fraction << "0.1.1.0:0" << "B" << "a {x,y}" << "0.1.1.0:0" << "" << -1;
    QTest::newRow("Delete at the end of a denominator selects the fraction")
        << fraction << "0.1.1.0:1" << "D" << "a {x,y}" << "0:1" << "0:1-0:2" << -1;
    // "+" made read-only ("r"), and immovable too ("ri").
    QTest::newRow("Backspace after a read-only token selects it") << "a +:r b" << "0:2" << "B" << "a +:5 b" << "0:2"
                                                                  << "0:1-0:2" << -1;
    QTest::newRow("Delete before a read-only token selects it") << "a +:r b" << "0:1" << "D" << "a +:5 b" << "0:1"
                                                                << "0:1-0:2" << -1;
    // A token that is read-only and immovable is not even selected, so the second Backspace meets
    // the same state as the first and gives -1 again.
    QTest::newRow("a read-only, immovable token is kept") << "a +:ri b" << "0:2" << "BB" << "a +:5 b" << "0:2" << ""
                                                          << -1;
}

void TestEqEditing::deletion()
{
    QFETCH(QString, doc);
    QFETCH(QString, caret);
    QFETCH(QString, keys);
    CRootNode root;
    QVERIFY(build(root, doc));
    NodePosition p = placeAt(root, caret);
    QVERIFY(p.node);
    NodeRange selection;
    // The selection is set up for one row, found by its name, so renaming the row means changing
    // this text too. Comparing with a QByteArray compares characters, not pointers.
    if (QTest::currentDataTag() == QByteArray("a selection goes first")) {
        selection.start = placeAt(root, QStringLiteral("0.0:1"));
        selection.end = p;
    }
    int result = 0;
    // Each key overwrites the result of the one before. For "BB" on a formula the -1 of the first
    // press is lost and the 0 of the second is checked.
    for (QChar key : keys)
        result = key == QLatin1Char('B') ? deleteBackward(p, selection, nullptr) : deleteForward(p, selection, nullptr);
    const QString after = notation(&root);
    QTEST(after, "after");
    QTEST(placeOf(root, p), "caretAfter");
    const QString selected = selection.isEmpty()
                                 ? QString()
                                 : placeOf(root, selection.start) + QLatin1Char('-') + placeOf(root, selection.end);
    QTEST(selected, "selected");
    QTEST(result, "result");
}

void TestEqEditing::rootKeys()
{
    CRootNode root;
    fill(root, QStringLiteral("abcdef"));
    root.caret = placeAt(root, QStringLiteral("0.0:4"));
    root.selection.start = placeAt(root, QStringLiteral("0.0:1"));
    root.selection.end = root.caret;
    // Enter with a selection: the selection goes, the rest starts the new line.
    QCOMPARE(root.newLine(), 0);
    QCOMPARE(notation(&root), QStringLiteral("a|ef"));
    QCOMPARE(placeOf(root, root.caret), QStringLiteral("1:0"));
    QVERIFY(!root.hasSelection());
    // Every key clears the typing flag.
    root.editFlags = CRootNode::EditTyping;
    QCOMPARE(root.moveCaretHorizontal(true, false, false), 0);
    QCOMPARE(placeOf(root, root.caret), QStringLiteral("0:1"));
    QCOMPARE(root.editFlags & CRootNode::EditTyping, 0);
    root.editFlags = CRootNode::EditTyping;
    // This is a forward move to the end of the document that extends the selection, so the range
    // covers the line break and "ef" for the Backspace that follows.
    QCOMPARE(root.moveCaretToEdge(false, true, true), 0);
    QCOMPARE(placeOf(root, root.selection.start), QStringLiteral("0:1"));
    QCOMPARE(placeOf(root, root.selection.end), QStringLiteral("1:1"));
    QCOMPARE(root.editFlags & CRootNode::EditTyping, 0);
    root.editFlags = CRootNode::EditTyping;
    // Deleting the range removes the line break as well and leaves the single line "a". The caret
    // is then at the document's end, which is why the Delete key below has nothing to do and gives
    // -1.
    QCOMPARE(root.backspaceKey(nullptr), 0);
    QCOMPARE(notation(&root), QStringLiteral("a"));
    QCOMPARE(root.editFlags & CRootNode::EditTyping, 0);
    QCOMPARE(root.deleteKey(nullptr), -1);
}

void TestEqEditing::randomKeys()
{
    // Keys in random order over a small corpus; after each the tree's links
    // hold and the caret and the selection edges name places of the tree.
    const QStringList corpus = {
        QStringLiteral("<math><mi>a</mi><mo>+</mo><mfrac><mi>x</mi><msqrt><mi>y</mi></msqrt></mfrac></math>"),
        QStringLiteral("<math><msup><mi>e</mi><mrow><mi>i</mi><mi>t</mi></mrow></msup><mo>=</mo><mn>1.5</mn></math>"),
        QStringLiteral("<math><mfrac><mrow/><mrow/></mfrac><mtext>ab-cd ef</mtext></math>"),
        QStringLiteral("<math><mi>a</mi><mo>(</mo><mi>b</mi><mo>)</mo></math>"),
    };
    // The seed is fixed, so each run plays the same keys and a failure can be repeated from the
    // printed trail.
    QRandomGenerator random(20261217);
    for (int round = 0; round < 200; ++round) {
        CRootNode root;
        QVERIFY(readMathMLText(&root, corpus.at(round % corpus.size()), QStringLiteral("test")));
        // A document just read needs a caret before the first key is applied to it.
        root.ensureCaret();
        QString trail;
        for (int k = 0; k < 120; ++k) {
            // Keys 0 to 6 and 10 have cases of their own; 7, 8 and 9 fall through to typing, which
            // makes typing come up about three times in eleven. Shift and Control are drawn even
            // for keys that ignore them.
            const int key = int(random.bounded(11));
            const bool shift = random.bounded(3) == 0;
            const bool control = random.bounded(3) == 0;
            // One entry of the trail is the key number, then s and c for the modifiers or a dash
            // in their place: "0s-" is a step back with Shift.
            trail += QString::number(key) + (shift ? QLatin1Char('s') : QLatin1Char('-'))
                     + (control ? QLatin1Char('c') : QLatin1Char('-')) + QLatin1Char(' ');
            switch (key) {
            case 0:
            case 1:
                root.moveCaretHorizontal(key == 0, shift, control);
                break;
            case 2:
            case 3:
                root.moveCaretToEdge(key == 2, shift, control);
                break;
            case 4:
                root.backspaceKey(nullptr);
                break;
            case 5:
                root.deleteKey(nullptr);
                break;
            case 6:
                root.newLine();
                break;
            case 10: {
                // Earlier keys may have changed the tree since the last layout, and a vertical
                // move works from the caret's point on the page. In this branch the shift value
                // chooses up or down, and the control value decides whether the selection is
                // extended.
                root.recalcTree();
                QPointF point;
                QSizeF size;
                if (::caretGeometry(root.caret, point, size))
                    root.moveCaretVertical(QRectF(-1000, -1000, 4000, 4000), point, size, shift, control);
                break;
            }
            default:
                // The five characters are a letter, a digit, two operators and a space, so tokens
                // of different kinds meet and split.
                typePlainChar(QStringLiteral("x1-+ ").at(int(random.bounded(5))), root.caret, root.selection);
                break;
            }
            QString why;
            // The check runs after each key and not once per round, so the trail ends with the key
            // that broke the tree.
            if (!documentSound(root, why))
                QFAIL(qPrintable(why + QStringLiteral(" after keys ") + trail));
        }
    }
}

void TestEqEditing::clicks_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("caret");
    // The click: the caret point of this place, moved down half a line.
    QTest::addColumn<QString>("aim");
    QTest::addColumn<QString>("after");
    const QString withSlot = QStringLiteral("<math><mi>abc</mi><mfrac><mrow/><mi>y</mi></mfrac></math>");
    // The aimed place and the place reached agree in these rows: a click on the caret point of a
    // place must lead back to that same place, whichever token, line or slot the caret was in
    // before.
    QTest::newRow("inside the caret's token") << "abcdef x:4" << "0.0:1" << "0.0:4" << "0.0:4";
    QTest::newRow("inside another token") << "abcdef x:4|ghijk" << "0:0" << "1.0:3" << "1.0:3";
    QTest::newRow("between two tokens") << "abc x:4" << "0.0:1" << "0:1" << "0:1";
    QTest::newRow("past a line's end") << "abc|de" << "0:0" << "1:1" << "1:1";
    QTest::newRow("on an empty slot") << withSlot << "0:0" << "0.1.0.0:0" << "0.1.0.0:0";
    QTest::newRow("on the caret's own place") << "abc" << "0.0:2" << "0.0:2" << "0.0:2";
}

void TestEqEditing::clicks()
{
    QFETCH(QString, doc);
    QFETCH(QString, caret);
    QFETCH(QString, aim);
    CRootNode root;
    QVERIFY(build(root, doc));
    root.recalcTree();
    const QRectF view(-1000, -1000, 4000, 4000);
    NodePosition p = placeAt(root, caret);
    QPointF point;
    QSizeF size;
    QVERIFY(::caretGeometry(placeAt(root, aim), point, size));
    // The caret's point is its upper end. Half its height further down the click is in the middle
    // of the line, away from the border with the line above.
    point.ry() += size.height() / 2;
    NodeRange selection;
    // A selection is set in each row, so that its removal is checked even where the click hits the
    // caret's own place and gives -1.
    selection.start = placeAt(root, QStringLiteral("0:0"));
    selection.end = placeAt(root, QStringLiteral("0:1"));
    const int result = pointToCaret(false, point, view, p, selection, &root);
    QTEST(placeOf(root, p), "after");
    QCOMPARE(result, caret == placeOf(root, p) ? -1 : 0);
    QVERIFY(selection.isEmpty());
}

void TestEqEditing::currentNode()
{
    CRootNode root;
    QVERIFY(readMathMLText(&root, QStringLiteral("<math><mi>abc</mi><mfrac><mrow/><mi>y</mi></mfrac></math>"),
                           QStringLiteral("test")));
    root.recalcTree();
    // A read-only slot is never chosen by a click.
    auto *fraction = static_cast<CFormulaNode *>(root.lineAt(0)->childAt(1));
    CLineNode *slot = fraction->lineInFrameAt(0, 0);
    slot->setFlag(EQ_NODE_READ_ONLY);
    QPointF point;
    QSizeF size;
    // A locked slot still has a geometry, so the click can be aimed exactly at it and the caret
    // must still go elsewhere.
    QVERIFY(::caretGeometry(NodePosition{slot, 0}, point, size));
    point.ry() += size.height() / 2;
    NodePosition p{root.lineAt(0), 0};
    NodeRange selection;
    pointToCaret(false, point, QRectF(-1000, -1000, 4000, 4000), p, selection, &root);
    QVERIFY(p.node != slot);
    // The current node: a token as a whole, a line's content, nothing in an
    // empty line.
    p = placeAt(root, QStringLiteral("0.0:1"));
    // From inside "abc" the selection runs from the gap before the token to the gap behind it, 0:0
    // to 0:1. With the caret in a line gap it reaches to the end of that line's content, gap 2.
    QCOMPARE(selectCurrentNode(p, selection), 0);
    QCOMPARE(placeOf(root, selection.start), QStringLiteral("0:0"));
    QCOMPARE(placeOf(root, selection.end), QStringLiteral("0:1"));
    p = placeAt(root, QStringLiteral("0:2"));
    QCOMPARE(selectCurrentNode(p, selection), 0);
    QCOMPARE(placeOf(root, selection.end), QStringLiteral("0:2"));
    // The lock is lifted first, so the -1 below comes from the slot being empty and not from its
    // flag.
    slot->clearFlag(EQ_NODE_READ_ONLY);
    p = NodePosition{slot, 0};
    NodeRange none;
    QCOMPARE(selectCurrentNode(p, none), -1);
    QVERIFY(none.isEmpty());
}

void TestEqEditing::verticalMoves_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("caret");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");
    const QString fraction = QStringLiteral("<math><mfrac><mi>x</mi><mi>y</mi></mfrac></math>");
    // Both lines hold the same text, so keeping the horizontal place means keeping the offset.
    // Inside a fraction the slots act as the lines above and below each other: going down from the
    // end of "x" leads to the end of "y".
    QTest::newRow("Down keeps the column") << "abc|abc" << "0.0:2" << false << "1.0:2";
    QTest::newRow("Up keeps the column") << "abc|abc" << "1.0:1" << true << "0.0:1";
    QTest::newRow("Up from the first line") << "abc|abc" << "0.0:1" << true << "0.0:1";
    QTest::newRow("Down from the last line") << "abc|abc" << "1.0:1" << false << "1.0:1";
    QTest::newRow("Down to an empty line") << "abc|_" << "0:1" << false << "1:0";
    QTest::newRow("Up from a denominator to the numerator") << fraction << "0.0.1.0:0" << true << "0.0.0.0:0";
    QTest::newRow("Down from a numerator to the denominator") << fraction << "0.0.0.0:1" << false << "0.0.1.0:1";
}

void TestEqEditing::verticalMoves()
{
    QFETCH(QString, doc);
    QFETCH(QString, caret);
    QFETCH(bool, up);
    CRootNode root;
    QVERIFY(build(root, doc));
    root.recalcTree();
    root.caret = placeAt(root, caret);
    QPointF point;
    QSizeF size;
    // The move takes the caret's point and size from the caller, so they have to be computed from
    // the laid-out tree first.
    QVERIFY(::caretGeometry(root.caret, point, size));
    const QRectF view(-1000, -1000, 4000, 4000);
    const int result = root.moveCaretVertical(view, point, size, up, false);
    QTEST(placeOf(root, root.caret), "after");
    QCOMPARE(result, placeOf(root, root.caret) == caret ? -1 : 0);
    // With a selection and no Shift the caret only goes to its edge.
    root.caret = placeAt(root, caret);
    root.selection.start = NodePosition{root.lineAt(0), 0};
    root.selection.end = root.caret;
    if (!root.selection.isEmpty()) {
        QCOMPARE(root.moveCaretVertical(view, point, size, up, false), 0);
        // Up goes to the start of the selection and Down to its end, which is where the caret
        // already is. Both count as done and give 0, even in the rows where a plain move found no
        // line to go to.
        const NodePosition edge = up ? NodePosition{root.lineAt(0), 0} : placeAt(root, caret);
        QCOMPARE(root.caret, edge);
        QVERIFY(!root.hasSelection());
    }
}

void TestEqEditing::drags_data()
{
    QTest::addColumn<QString>("anchor");
    // The drag ends on the caret point of this place, moved down half a line,
    // plus a share of the fraction's width when a share is given.
    QTest::addColumn<QString>("aim");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("caret");
    // Line 0: "ab", a fraction, "cd".
    QTest::newRow("out of a numerator selects the fraction") << "0.1.0.0:0" << "0.2:1" << -1.0 << "0:1-0.2:1"
                                                             << "0.2:1";
    QTest::newRow("inside one token") << "0:0" << "0.0:1" << -1.0 << "0:0-0.0:1" << "0.0:1";
    // The place 0:1 is the left edge of the fraction, and the share moves the point across it. At
    // 0.75 of the width the nearer gap is 2, so the fraction is included; at 0.25 it is 1 and the
    // fraction stays out. A share of -1 leaves the point unmoved.
    QTest::newRow("over the right half of a formula includes it") << "0:0" << "0:1" << 0.75 << "0:0-0:2"
                                                                  << "0:2";
    QTest::newRow("over the left half excludes it") << "0:0" << "0:1" << 0.25 << "0:0-0:1" << "0:1";
    QTest::newRow("backwards from the line end") << "0:3" << "0:1" << 0.25 << "0:1-0:3" << "0:1";
}

void TestEqEditing::drags()
{
    QFETCH(QString, anchor);
    QFETCH(QString, aim);
    QFETCH(double, share);
    CRootNode root;
    QVERIFY(readMathMLText(&root, QStringLiteral("<math><mi>ab</mi><mfrac><mi>xyz</mi><mi>y</mi></mfrac><mi>cd</mi></math>"),
                           QStringLiteral("test")));
    root.recalcTree();
    QCOMPARE(root.lineAt(0)->childCount(), 3);
    const QRectF view(-1000, -1000, 4000, 4000);
    // This variable is the anchor going in and the moving edge coming out. In the backwards row it
    // starts at 0:3 and ends as the start of the selection.
    NodePosition caret = placeAt(root, anchor);
    QVERIFY(caret.node);
    QPointF point;
    QSizeF size;
    QVERIFY(::caretGeometry(placeAt(root, aim), point, size));
    point.ry() += size.height() / 2;
    if (share >= 0)
        point.rx() += share * root.lineAt(0)->childAt(1)->width;
    NodeRange selection;
    // The first argument marks a drag, so the selection is extended instead of being dropped as
    // for a click.
    QCOMPARE(pointToCaret(true, point, view, caret, selection, &root), 0);
    QTEST(placeOf(root, selection.start) + QLatin1Char('-') + placeOf(root, selection.end), "selected");
    QTEST(placeOf(root, caret), "caret");
}

void TestEqEditing::pageMoves()
{
    CRootNode root;
    fill(root, QStringLiteral("a|b|c|d|e|f|g|h|i|j"));
    root.recalcTree();
    // The distance between the tops of two neighbouring lines is used and not the height of one
    // line, so any space between lines is part of it.
    const double lineHeight = root.lineAt(1)->y - root.lineAt(0)->y;
    QVERIFY(lineHeight > 0);
    // A view three lines high.
    QRectF view(0, 0, 400, 3 * lineHeight);
    root.caret = NodePosition{root.lineAt(0), 0};
    // The view is changed by the call: its top moves down by its own height, here three line
    // distances.
    QCOMPARE(root.moveCaretByPage(view, view.size(), false, false), 0);
    const int down = root.indexOf(lineOfPosition(root.caret));
    // One page is three lines, but the caret may land a line more or less because the target point
    // can fall near a border between lines.
    QVERIFY2(down >= 2 && down <= 4, qPrintable(QString::number(down)));
    QCOMPARE(view.top(), 3 * lineHeight);
    // Up with Shift: the selection runs from there back up.
    QCOMPARE(root.moveCaretByPage(view, view.size(), true, true), 0);
    QVERIFY(root.indexOf(lineOfPosition(root.caret)) < down);
    QVERIFY(root.hasSelection());
    QCOMPARE(root.caret, root.selection.start);
    // The far edge must still be in the line reached by the first page move, with the caret as the
    // start edge above it.
    QCOMPARE(root.indexOf(lineOfPosition(root.selection.end)), down);
}

void TestEqEditing::typedText()
{
    // Token texts by line, styles left aside.
    auto texts = [](const CRootNode &root) {
        // The tokens of a line are run together and a formula is shown as {}, so the comparison
        // does not depend on how the typed characters are divided into tokens.
        QStringList out;
        for (const CNode *line : root.children()) {
            QString text;
            for (const CNode *c : static_cast<const CParentNode *>(line)->children())
                text += c->nodeType == NODE_TOKEN ? static_cast<const CPlaneText *>(c)->text : QStringLiteral("{}");
            out << text;
        }
        return out.join(QLatin1Char('|'));
    };
    CRootNode root;
    fill(root, QStringLiteral("ab"));
    NodePosition caret = placeAt(root, QStringLiteral("0.0:1"));
    NodeRange selection;
    // A typed character reports that it went in.
    QCOMPARE(typePlainChar(QLatin1Char('x'), caret, selection), 0);
    QCOMPARE(texts(root), QStringLiteral("axb"));
    NodePosition nowhere;
    // A null caret names no place to type at, so the character is refused.
    QCOMPARE(typePlainChar(QLatin1Char('y'), nowhere, selection), -1);
    // Inserted text replaces the selection and breaks lines at CR LF and CR.
    fill(root, QStringLiteral("abcdef"));
    root.caret = placeAt(root, QStringLiteral("0.0:4"));
    root.selection.start = placeAt(root, QStringLiteral("0.0:1"));
    root.selection.end = root.caret;
    // The pair CR LF counts as one break; counted as two it would leave an empty line between "ax"
    // and "y". The text behind the selection, "ef", follows the last inserted piece.
    QCOMPARE(root.insertPlainText(QStringLiteral("x\r\ny\rz")), 0);
    QCOMPARE(texts(root), QStringLiteral("ax|y|zef"));
    QVERIFY(!root.hasSelection());
    // Empty text has nothing to insert and is reported with -1.
    QCOMPARE(root.insertPlainText(QString()), -1);
}

// The macro supplies main(), which creates the application object and runs the slots. The class
// with Q_OBJECT is declared in this source and not in a header, so its generated moc code has to
// be included below it.
QTEST_MAIN(TestEqEditing)
#include "tst_eqediting.moc"
