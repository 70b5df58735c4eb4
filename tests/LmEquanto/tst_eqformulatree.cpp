// Formula trees laid out and drawn: frames and lines, tokens, formula nodes,
// nodes made from buttons, and rendered formulas for a reviewer.
#include <QtTest>

#include "CRootNode.h"
#include "EqGlobals.h"
#include "eq_formula_builders.h"
#include "eq_recording_engine.h"

using namespace EqBuild;

namespace {

// A space token of the given size (an mspace).
CPlaneText *space(double w, double h)
{
    // The caller owns the token until a line takes it.
    auto *t = new CPlaneText();
    t->verticalCenterKind = 6;
    // The casts drop fractions, so pass whole numbers. A negative width is allowed and moves what
    // follows to the left.
    t->attributes.width = qint16(w);
    t->attributes.height = qint16(h);
    return t;
}

// Makes a line with one token per string, in the order given. The caller owns it, and nothing is
// laid out yet: positions and sizes are valid only after recalcTree.
CLineNode *lineOf(std::initializer_list<const char *> items)
{
    auto *line = new CLineNode();
    for (const char *t : items)
        line->insertChild(-1, token(QLatin1String(t)));
    return line;
}

// Renders a root holding one formula into a picture under the build tree.
QImage render(CRootNode &root, const QString &name)
{
    // The margins keep strokes at the edge of the formula inside the picture. They are set before
    // recalcTree because the root's size includes them.
    root.marginLeft = root.marginRight = root.marginTop = root.marginBottom = 6;
    root.recalcTree();
    const int scale = 3;
    // Three pixels per unit; the conversion to int cuts the fraction, and the added 1 makes up for
    // it. A width of 40.5 gives 121 + 1 = 122 pixels.
    QImage image(int(root.width * scale) + 1, int(root.height * scale) + 1, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // Lives in a block of its own so that painting has ended before the image is saved. The
        // engine draws through this painter and is released before it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
        engine->plainOutput = 1;
        engine->scale(scale, scale);
        root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
        releaseDrawEngine(engine);
    }
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name);
    return image;
}

// The bounding box of the non-white pixels.
QRect inkBox(const QImage &image)
{
    // Starts empty and grows by one pixel at a time; a null rectangle results if nothing is dark.
    // Grey values of 200 and above, such as faint smoothing at edges, do not count. Dark pixels at
    // (3, 4) and (7, 9) give a box at (3, 4) of 5 by 6.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// Most tests build a small tree by hand, call recalcTree and compare the nodes' fields with
// numbers that can be worked out on paper. Drawing is checked through EqCanvas, whose engine
// records its calls, and in the last test on real images. Level and size results depend on the
// library's current style, which all tests share.
class TestEqFormulaTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Frames and lines.
    void frameAscent();
    void lineSpacing();
    void lineSpacingFactor();
    void negativeSpace();
    void emptyLineBox_data();
    void emptyLineBox();
    void insertAppends();
    void copyChildren();
    void appendChildrenOf();
    void nearestChildGap();
    void childrenInRect();
    void plainText();
    void unknownChildKindFailsDocument();
    // Tokens.
    void styleNumbers();
    void fontSizes_data();
    void fontSizes();
    void largeOperator();
    void glyphsOrPrimitives_data();
    void glyphsOrPrimitives();
    void numericReference();
    void charIndexAt();
    void stretchIncrement_data();
    void stretchIncrement();
    void splitAndMerge();
    void fromParts_data();
    void fromParts();
    // Formula nodes.
    void gapAscent();
    void childAscentFallback_data();
    void childAscentFallback();
    void hiddenFormula();
    void paddedFormula();
    void slotLevels();
    void cellsPlaced();
    // Creation from buttons.
    void tableGrid();
    void tableWord_data();
    void tableWord();
    void altGroups();
    void textButton_data();
    void textButton();
    void buttonAttributes();
    // Pictures.
    void renderFormulas_data();
    void renderFormulas();
};

void TestEqFormulaTree::initTestCase()
{
    // Fonts come first, since every layout below measures text or uses sizes derived from them.
    globalsStorage().currentStyle()->textStyles.recalcFonts();
    // Registers the two buttons whose formulas adjust themselves during layout; renderFormulas
    // checks that the radical's formula finds its button.
    installButtons({radical(), brackets()});
}

void TestEqFormulaTree::frameAscent()
{
    CFrameNode frame;
    frame.lineAt(0)->insertChild(-1, token(QStringLiteral("x")));
    frame.marginTop = 3;
    frame.recalcTree();
    // With one line the frame's ascent is that of the line, counted from the top of the frame. A
    // new frame already has this first line, so lineAt(0) can be used at once.
    QCOMPARE(frame.ascent, frame.lineAt(0)->y + frame.lineAt(0)->ascent);
    QCOMPARE(frame.lineAt(0)->y, 3.0);
    frame.insertChild(-1, lineOf({"y"}));
    frame.recalcTree();
    // From two lines on, the frame is centred on half its height.
    QCOMPARE(frame.ascent, frame.height / 2);
}

void TestEqFormulaTree::lineSpacing()
{
    CFrameNode frame;
    // Removes the line every new frame starts with, so that the three below are the only ones.
    frame.deleteAllChildren();
    for (int i = 0; i < 3; ++i) {
        auto *line = new CLineNode();
        line->insertChild(-1, space(5, 10));
        frame.insertChild(-1, line);
    }
    frame.setLineSpacing(2);
    frame.marginTop = 1;
    frame.marginBottom = 2;
    frame.recalcTree();
    QCOMPARE(frame.lineAt(0)->height, 10.0);
    QCOMPARE(frame.height, 53.0);
    QCOMPARE(frame.lineAt(2)->y, 41.0);
}

void TestEqFormulaTree::lineSpacingFactor()
{
    CRootNode root;
    root.deleteAllChildren();
    for (int i = 0; i < 3; ++i) {
        auto *line = new CLineNode();
        line->insertChild(-1, space(5, 10));
        root.insertChild(-1, line);
    }
    root.recalcTree();
    QCOMPARE(root.height, 30.0);
    // The root lays itself out again when the factor changes.
    root.setLineSpacing(2);
    // Lines at 0, 20 and 40, the last one 10 high: 50 in place of 30. No recalcTree is needed
    // between the call and this check.
    QCOMPARE(root.height, 50.0);
    for (double factor : {0.0, -3.0}) {
        // Goes back to 2 first, so that the fall to 1 for a factor of 0 or below is visible in
        // each round.
        root.setLineSpacing(2);
        root.setLineSpacing(factor);
        QCOMPARE(root.lineSpacing(), 1.0);
        QCOMPARE(root.height, 30.0);
    }
}

void TestEqFormulaTree::negativeSpace()
{
    CLineNode line;
    line.insertChild(-1, space(-5, 4));
    line.recalcTree();
    // A negative space at the start does not move itself left of the line's edge.
    QCOMPARE(line.childAt(0)->x, 0.0);
    line.insertChild(0, space(10, 4));
    line.recalcTree();
    // The space of 10 ends at 10 and the width of -5 pulls the next child back to 5. The line
    // still reports 10, the furthest point reached, and not the sum of 5.
    QCOMPARE(line.childAt(1)->x, 5.0);
    QCOMPARE(line.width, 10.0);
}

void TestEqFormulaTree::emptyLineBox_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("sizeClass");
    QTest::newRow("level 0") << 0 << 0;
    // The size class stops at 2, so level 3 has the same box as level 2 would by this rule.
    QTest::newRow("level 3") << 3 << 2;
    QTest::newRow("level -1") << -1 << -1;
}

void TestEqFormulaTree::emptyLineBox()
{
    QFETCH(int, level);
    QFETCH(int, sizeClass);
    // Classes begin at -1 and the table at 0, hence the + 1: level 3 has class 2 and uses entry 3.
    const QSizeF expected = globalsStorage().currentStyle()->textStyles.xSizes.at(sizeClass + 1);
    CFrameNode frame;
    frame.insertChild(-1, new CLineNode());
    frame.setLevel(level);
    frame.recalcTree();
    CLineNode *line = frame.lineAt(1);
    QCOMPARE(QSizeF(line->width, line->height), expected);
    QCOMPARE(line->ascent, expected.height() / 2);
    EqCanvas canvas;
    canvas.engine->setThinLineWidth(0.5);
    line->draw(canvas.engine.data(), QPointF(2, 3), QRectF(0, 0, 200, 200));
    QCOMPARE(canvas.engine->kinds(), QStringList({QStringLiteral("rect")}));
    // The point given to draw is the corner of the node itself: the box lands at (2, 3), and the
    // line's own place in the frame is not added.
    QCOMPARE(canvas.engine->calls.first().rect, QRectF(QPointF(2, 3), expected));
    QCOMPARE(canvas.engine->calls.first().pen.style, 2);
    QCOMPARE(canvas.engine->calls.first().pen.width, 0.5);
    // The root's only line draws nothing; neither does any empty line in the
    // picture output.
    CRootNode root;
    root.recalcTree();
    canvas.engine->calls.clear();
    root.lineAt(0)->draw(canvas.engine.data(), QPointF(), QRectF(0, 0, 200, 200));
    canvas.engine->plainOutput = 1;
    line->draw(canvas.engine.data(), QPointF(), QRectF(0, 0, 200, 200));
    QVERIFY(canvas.engine->calls.isEmpty());
}

void TestEqFormulaTree::insertAppends()
{
    QScopedPointer<CLineNode> line(lineOf({"a", "b"}));
    line->insertChild(-1, token(QStringLiteral("c")));
    line->insertChild(line->childCount(), token(QStringLiteral("d")));
    line->insertChild(0, token(QStringLiteral("0")));
    // An index names the child to insert before. At this point the line is 0,a,b,c,d, so 2 puts m
    // ahead of b.
    line->insertChild(2, token(QStringLiteral("m")));
    QCOMPARE(childTexts(line.data()), QStringLiteral("0,a,m,b,c,d"));
    QVERIFY(linksSound(line.data()));
    CNode *old = nullptr;
    QVERIFY(line->replaceChildAt(2, token(QStringLiteral("M")), &old));
    // The replaced child comes back without parent or siblings and belongs to the caller, who
    // deletes it.
    QVERIFY(old && !old->parent && !old->next && !old->previous);
    delete old;
    QScopedPointer<CPlaneText> outside(token(QStringLiteral("x")));
    // An index past the end changes nothing: the result is false, old is set to null, and the
    // token remains the caller's, which is why a scoped pointer can hold it.
    QVERIFY(!line->replaceChildAt(9, outside.data(), &old) && !old);
    QVERIFY(!outside->parent);
    QCOMPARE(childTexts(line.data()), QStringLiteral("0,a,M,b,c,d"));
    QVERIFY(linksSound(line.data()));
}

void TestEqFormulaTree::copyChildren()
{
    QScopedPointer<CLineNode> line(lineOf({"a", "b", "c", "d"}));
    QList<CNode *> list;
    // The range includes its start and leaves out its end, so 1 to 3 means b and c. With false the
    // list gets separate copies, linked neither to a parent nor to each other, and the caller must
    // delete them.
    line->copyChildren(list, 1, 3, false);
    QCOMPARE(list.size(), 2);
    QVERIFY(!list.first()->parent && !list.first()->next);
    QCOMPARE(childTexts(line.data()), QStringLiteral("a,b,c,d"));
    // The list still contains the deleted pointers after this. The checks below read its first
    // entry, so they rely on copyChildren starting the list afresh.
    qDeleteAll(list);
    // With true the nodes themselves leave the line. They stay linked to each other, b to c, while
    // the outer links and the parent are cleared.
    line->copyChildren(list, 1, 3, true);
    QCOMPARE(childTexts(line.data()), QStringLiteral("a,d"));
    QVERIFY(linksSound(line.data()));
    QCOMPARE(list.first()->next, list.last());
    QCOMPARE(list.last()->previous, list.first());
    QVERIFY(!list.first()->previous && !list.last()->next && !list.first()->parent);
    // Hands the nodes back to the line and empties the list, so that they have one owner.
    line->insertChildren(list, 1);
    QVERIFY(list.isEmpty());
    QCOMPARE(childTexts(line.data()), QStringLiteral("a,b,c,d"));
    QVERIFY(linksSound(line.data()));
}

void TestEqFormulaTree::appendChildrenOf()
{
    QScopedPointer<CLineNode> a(lineOf({"a", "b"}));
    QScopedPointer<CLineNode> b(lineOf({"c", "d", "e"}));
    // Gives the source a different level, so the last check can show that moved children take on
    // level 0 of their new line.
    b->setLevel(2);
    a->appendChildrenOf(b.data());
    a->appendChildrenOf(nullptr);
    QCOMPARE(childTexts(a.data()), QStringLiteral("a,b,c,d,e"));
    // The source loses its children but stays alive, and its owner still deletes it. Null as a
    // source is ignored.
    QCOMPARE(b->childCount(), 0);
    QVERIFY(linksSound(a.data()));
    QCOMPARE(a->childAt(4)->level, 0);
}

void TestEqFormulaTree::nearestChildGap()
{
    CFrameNode frame;
    // The temporary line is destroyed at the end of this statement, which is harmless to the
    // tokens because they have moved by then.
    frame.lineAt(0)->appendChildrenOf(QScopedPointer<CLineNode>(lineOf({"ab", "cd", "ef"})).data());
    // An offset on the frame makes absolute and relative positions differ, so a mix-up of the two
    // would show.
    frame.x = 10;
    frame.recalcTree();
    CLineNode *line = frame.lineAt(0);
    const QRectF all(-1000, -1000, 3000, 3000);
    // A gap is numbered by the child that follows it: 0 lies before the first and 3 after the
    // third. Points beyond either end go to the outermost gap.
    QCOMPARE(line->nearestChildGap(all, -50), 0);
    QCOMPARE(line->nearestChildGap(all, 10000), 3);
    const double second = line->absolutePosition().x() + line->childAt(1)->x;
    QCOMPARE(line->nearestChildGap(all, second + 1), 1);
    CLineNode empty;
    QCOMPARE(empty.nearestChildGap(all, 5), 0);
}

void TestEqFormulaTree::childrenInRect()
{
    CLineNode line;
    for (int i = 0; i < 9; ++i)
        line.insertChild(-1, space(10, 5));
    line.recalcTree();
    CNode *first = nullptr, *last = nullptr;
    // The spaces begin at 0, 10, 20 and so on. The range 25 to 45 meets those at 20, 30 and 40, so
    // the first index is 2 and the last is 4.
    QCOMPARE(line.childrenInRect(QRectF(25, 0, 20, 5), QPointF(0, 0), first, last), 2);
    QCOMPARE(line.indexOf(last), 4);
    // The origin shifts the line by -10, so child 8 covers 70 to 80 and the rectangle starts at
    // 80. Touching at the edge is enough.
    QCOMPARE(line.childrenInRect(QRectF(80, 0, 5, 5), QPointF(-10, 0), first, last), 8);
    CLineNode none;
    // With nothing to find the result is -1 and both pointers are set to null, though they pointed
    // to children before.
    QCOMPARE(none.childrenInRect(QRectF(0, 0, 5, 5), QPointF(), first, last), -1);
    QVERIFY(!first && !last);
    // Drawing visits only the children that meet the clip rectangle.
    EqCanvas canvas;
    auto *t = token(QStringLiteral("x"));
    line.insertChild(-1, t);
    line.recalcTree();
    line.draw(canvas.engine.data(), QPointF(), QRectF(25, 0, 20, 5));
    QCOMPARE(canvas.engine->calls.size(), 3);
    canvas.engine->calls.clear();
    // Starting one unit inside the token keeps the clip off the edge it shares with the ninth
    // space, which would be drawn as well if they touched.
    line.draw(canvas.engine.data(), QPointF(), QRectF(t->x + 1, 0, 5, 5));
    QCOMPARE(canvas.engine->calls.size(), 1);
    QCOMPARE(canvas.engine->calls.first().text, QStringLiteral("x"));
}

void TestEqFormulaTree::plainText()
{
    CFrameNode frame;
    frame.lineAt(0)->insertChild(-1, token(QStringLiteral("a")));
    frame.lineAt(0)->insertChild(-1, make(fraction(), {{"1"}, {"2"}}));
    frame.lineAt(0)->insertChild(-1, token(QStringLiteral("b")));
    frame.insertChild(-1, lineOf({"c"}));
    // The fraction adds nothing to the plain text, and lines are joined with "\r\n": hence
    // "ab\r\nc".
    QCOMPARE(frame.plainText(), QStringLiteral("ab\r\nc"));
}

void TestEqFormulaTree::unknownChildKindFailsDocument()
{
    CRootNode source;
    source.lineAt(0)->insertChild(-1, token(QStringLiteral("a")));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        source.storeTree(out);
    }
    // The line's only child is a token (kind 3); make it kind 9.
    QByteArray damaged = bytes;
    // Find the child count 1 followed by kind 3 and extension 0 inside the line.
    const QByteArray pattern = QByteArray::fromHex("000000010000000300000000");
    // The search runs from the end, so it finds the last match, the innermost line's list of
    // children.
    const int at = damaged.lastIndexOf(pattern);
    QVERIFY(at > 0);
    // QDataStream writes integers with the high byte first. The kind fills bytes 4 to 7 of the
    // pattern, and its low byte is number 7.
    damaged[at + 7] = 9;
    CRootNode target;
    target.lineAt(0)->insertChild(-1, token(QStringLiteral("kept")));
    // Must be announced before loading; the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown kind")));
    QDataStream in(damaged);
    QVERIFY(!target.loadTree(in));
    // A failed load leaves the old tree as it was, so loading must not touch it before the whole
    // stream has been read.
    QCOMPARE(childTexts(target.lineAt(0)), QStringLiteral("kept"));
    QDataStream good(bytes);
    QVERIFY(target.loadTree(good));
    QCOMPARE(childTexts(target.lineAt(0)), QStringLiteral("a"));
}

void TestEqFormulaTree::styleNumbers()
{
    CPlaneText t;
    TextStyleRecord r;
    r.fontFamily = QStringLiteral("Mono");
    for (int n : {20, -1}) {
        t.setStyleNo(n, r);
        // A number outside the style table, above or below, becomes 9 and the token keeps the
        // given record as its own. A number inside, as with 4 further down, drops that record
        // again.
        QCOMPARE(t.styleNo, 9);
        QVERIFY(t.ownStyle);
        QCOMPARE(t.textStyleRecord().fontFamily, QStringLiteral("Mono"));
    }
    t.setStyleNo(4, r);
    QCOMPARE(t.styleNo, 4);
    QVERIFY(!t.ownStyle);
}

void TestEqFormulaTree::fontSizes_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("stored");
    // Sizes under 5 are raised to 5.
    QTest::newRow("3 stores 5") << 0 << 3.0 << 5.0;
    // Stored 0 means that the token has no size of its own. At level 0 the style already gives 12,
    // so nothing is stored; at level 1 the style gives another size and 12 has to be kept.
    QTest::newRow("12 at level 0") << 0 << 12.0 << 0.0;
    QTest::newRow("12 at level 1") << 1 << 12.0 << 12.0;
    QTest::newRow("0") << 1 << 0.0 << 0.0;
    QTest::newRow("13") << 0 << 13.0 << 13.0;
}

void TestEqFormulaTree::fontSizes()
{
    QFETCH(int, level);
    QFETCH(double, size);
    QFETCH(double, stored);
    CPlaneText t;
    // The level goes first, because the size is compared with the one for the token's level.
    t.setLevel(level);
    t.setFontSize(size);
    QCOMPARE(t.storedFontSize, stored);
}

void TestEqFormulaTree::largeOperator()
{
    CPlaneText t;
    t.text = QStringLiteral("\u2211");
    // The flag must be set before the level: setLevel is what turns 0 into -1 for a large
    // operator. Level 1 stays 1, so the enlargement applies outside scripts.
    t.setFlag(FBTN_LARGEOP);
    t.setLevel(0);
    QCOMPARE(t.level, -1);
    QCOMPARE(t.fontSize(), 17.0);
    t.setLevel(1);
    QCOMPARE(t.level, 1);
}

void TestEqFormulaTree::glyphsOrPrimitives_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<bool>("glyphs");
    // The glyph is 12 high in every row. It is still used for a span of 20 and gives way to the
    // drawn parts at 25.
    QTest::newRow("span 20") << 20.0 << true;
    QTest::newRow("span 25") << 25.0 << false;
    QTest::newRow("span 10") << 10.0 << true;
}

void TestEqFormulaTree::glyphsOrPrimitives()
{
    QFETCH(double, span);
    QFETCH(bool, glyphs);
    CLineNode line;
    auto *t = token(QStringLiteral("("));
    line.insertChild(-1, t);
    // Set by hand, without a layout: the token takes the height to cover from its parent line.
    line.depthSpan = span;
    t->setFlag(FBTN_STRETCHY);
    t->primitives.append(new CGraphLine());
    double h = -1;
    QCOMPARE(t->useTextGlyphs(QSizeF(5, 12), h), glyphs);
    // The height to cover is reported in both cases; -1 before the call shows that it was written.
    QCOMPARE(h, span);
    // Not stretchy, or without primitives: always glyphs.
    t->clearFlag(FBTN_STRETCHY);
    QVERIFY(t->useTextGlyphs(QSizeF(5, 12), h));
    // A placeholder is drawn by its primitives at its own height.
    t->setFlag(FBTN_PLACEHOLDER_SPACE);
    QVERIFY(!t->useTextGlyphs(QSizeF(5, 12), h));
    QCOMPARE(h, 12.0);
}

void TestEqFormulaTree::numericReference()
{
    CPlaneText t;
    t.text = QStringLiteral("\u2211");
    QCOMPARE(t.plainText(), QStringLiteral("\u2211"));
    t.setFlag(FBTN_NUMERIC_REFERENCE);
    OptionSet *options = globalsStorage().currentOptions();
    // Kept and put back below, because the options are shared with the other tests.
    const quint32 word = options->optionWord;
    options->set(OPT_ENTITY_NAMES, false);
    // U+2211 is 8721 in decimal. Without the flag the plain text is the character itself.
    QCOMPARE(t.plainText(), QStringLiteral("&#8721;"));
    // With entity names the reference becomes the character's name.
    options->set(OPT_ENTITY_NAMES, true);
    QCOMPARE(t.plainText(), QStringLiteral("&Sum;"));
    options->optionWord = word;
}

void TestEqFormulaTree::charIndexAt()
{
    CFrameNode frame;
    auto *t = token(QStringLiteral("abcd"));
    frame.lineAt(0)->insertChild(-1, t);
    frame.x = 7;
    frame.recalcTree();
    const double left = t->absolutePosition().x();
    // Positions outside the token are limited to its ends: 0 on the left and the text length, 4,
    // on the right.
    QCOMPARE(t->charIndexAt(left - 30), 0);
    QCOMPARE(t->charIndexAt(left + t->width + 30), 4);
    // The boundary between b and c. Half a unit to either side gives 2, so the nearest boundary
    // counts and not the character under the point.
    const double two = left + t->prefixRect(2).width();
    QCOMPARE(t->charIndexAt(two + 0.5), 2);
    QCOMPARE(t->charIndexAt(two - 0.5), 2);
    auto *one = token(QStringLiteral("m"));
    frame.lineAt(0)->insertChild(-1, one);
    // The new token has no position before the line is laid out again.
    frame.recalcTree();
    const double oneLeft = one->absolutePosition().x();
    QCOMPARE(one->charIndexAt(oneLeft + 1), 0);
    QCOMPARE(one->charIndexAt(oneLeft + one->width - 1), 1);
}

void TestEqFormulaTree::stretchIncrement_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("result");
    // The first field is a threshold, the second the result below it, the third an operation on h,
    // the fourth an upper limit. 8 reaches the threshold of 5, so the result is 8 * 0.5 = 4; with
    // h 3 it is the second field, 2.
    QTest::newRow("h 8") << "5;2;*0.5;10" << 8.0 << 4.0;
    QTest::newRow("h 3") << "5;2;*0.5;10" << 3.0 << 2.0;
    // 8 + 30 is 38 and is cut to the limit of 10. An expression with too few fields and a division
    // by 0 both give 0.
    QTest::newRow("at most d") << "1;2;+30;10" << 8.0 << 10.0;
    QTest::newRow("three numbers") << "1;2;3" << 8.0 << 0.0;
    QTest::newRow("empty") << "" << 8.0 << 0.0;
    QTest::newRow("division by 0") << "1;2;/0;10" << 8.0 << 0.0;
}

void TestEqFormulaTree::stretchIncrement()
{
    QFETCH(QString, expression);
    QFETCH(double, h);
    QFETCH(double, result);
    QCOMPARE(CPlaneText::stretchIncrement(expression, h), result);
}

void TestEqFormulaTree::splitAndMerge()
{
    CPlaneText source;
    source.text = QStringLiteral("abcdef");
    // This constructor takes characters out of its source: positions 2 up to but not including 4
    // move to the new token, and "abef" is left behind.
    CPlaneText middle(source, 2, 4);
    QCOMPARE(middle.text, QStringLiteral("cd"));
    QCOMPARE(source.text, QStringLiteral("abef"));
    // An end of 0 means the end of the text, so everything from position 1 on moves over.
    CPlaneText tail(source, 1, 0);
    QCOMPARE(tail.text, QStringLiteral("bef"));
    QCOMPARE(source.text, QStringLiteral("a"));
    QVERIFY(middle.canMergeWith(tail));
    tail.buttonId = QStringLiteral("x");
    // Tokens from different buttons must stay apart even if their styles agree.
    QVERIFY(!middle.canMergeWith(tail));
    QCOMPARE(middle.differsFromStyle(middle.fontSize(), middle.styleNo), 0);
    // A size that differs by one point is enough to count as a difference.
    QCOMPARE(middle.differsFromStyle(middle.fontSize() + 1, middle.styleNo), 1);
}

void TestEqFormulaTree::fromParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("styleNo");
    // -1 asks for the style that suits the character itself.
    QTest::newRow("digit, style of the character") << "2" << -1 << plainTextStyleForChar(QLatin1Char('2'));
    QTest::newRow("letter, style of the character") << "x" << -1 << plainTextStyleForChar(QLatin1Char('x'));
    QTest::newRow("style given") << "x" << int(EQ_STYLE_FUNCTION) << int(EQ_STYLE_FUNCTION);
    QTest::newRow("style outside the table") << "x" << 20 << int(CPlaneText::OwnStyle);
}

// A token made from its text, an attribute source and a link source.
void TestEqFormulaTree::fromParts()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(int, styleNo);
    CFormulaNode attributeSource;
    attributeSource.content.elementName = QStringLiteral("mn");
    attributeSource.verticalCenterKind = 6;
    attributeSource.verticalCenterValue = 2;
    attributeSource.setFlag(FBTN_READ_ONLY);
    attributeSource.attributes.setAttribute(QStringLiteral("mathcolor"), QStringLiteral("red"));
    attributeSource.setCompanion(lineOf({"c"}));
    // This value, and the text and font size of the link source, must not appear in the new token;
    // each source supplies its own set of fields only.
    attributeSource.buttonId = QStringLiteral("not taken");
    CPlaneText linkSource;
    linkSource.text = QStringLiteral("not taken either");
    linkSource.linkIndexA = 3;
    linkSource.linkIndexB = 4;
    linkSource.buttonId = QStringLiteral("op");
    CGraphPrimFormula line;
    line.kind = PRIM_LINE;
    linkSource.setPrimitivesFromDescriptions({line, line});
    linkSource.storedFontSize = 30;

    CPlaneText t(text, style, attributeSource, linkSource);
    QCOMPARE(t.text, text);
    QCOMPARE(t.styleNo, styleNo);
    QCOMPARE(bool(t.ownStyle), styleNo == CPlaneText::OwnStyle);
    QCOMPARE(t.storedFontSize, 0.0);
    QCOMPARE(t.content.elementName, QStringLiteral("mn"));
    QCOMPARE(t.verticalCenterKind, 6);
    QCOMPARE(t.verticalCenterValue, 2);
    QVERIFY(t.hasFlag(FBTN_READ_ONLY));
    QCOMPARE(t.attributes.attributeValue(QStringLiteral("mathcolor")), QStringLiteral("red"));
    // The companion is a copy with the same children, so each node can delete its own. The same
    // holds for the primitives checked at the end.
    QVERIFY(t.companion && t.companion != attributeSource.companion);
    QCOMPARE(childTexts(static_cast<CParentNode *>(t.companion)), QStringLiteral("c"));
    QCOMPARE(t.buttonId, QStringLiteral("op"));
    QCOMPARE(t.linkIndexA, 3);
    QCOMPARE(t.linkIndexB, 4);
    QCOMPARE(t.primitives.size(), 2);
    QVERIFY(t.primitives.first() != linkSource.primitives.first());
}

void TestEqFormulaTree::gapAscent()
{
    CFormulaNode f;
    f.verticalCenterKind = 4;
    f.insertChild(-1, new CFrameNode());
    f.insertChild(-1, new CFrameNode());
    // Positions are set by hand; no layout runs, so nothing overwrites them.
    f.childAt(0)->height = 10;
    f.childAt(1)->y = 14;
    f.childAt(1)->height = 8;
    // The middle of the gap between the two children: the first ends at 10, the second starts at
    // 14. Half the height would be 11, so the two rules cannot be confused.
    QCOMPARE(f.ascentFor(QSizeF(20, 22)), 12.0);
}

void TestEqFormulaTree::childAscentFallback_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("ascent");
    // The value counts children from 1, so 2 means childAt(1), and the ascent is its y plus its
    // own ascent: 12 + 5 = 17. With 0 or a number past the last child it is half the height, 30 /
    // 2 = 15.
    QTest::newRow("child 2") << 2 << 17.0;
    QTest::newRow("0") << 0 << 15.0;
    QTest::newRow("past the children") << 3 << 15.0;
}

void TestEqFormulaTree::childAscentFallback()
{
    QFETCH(int, value);
    QFETCH(double, ascent);
    CFormulaNode f;
    f.verticalCenterKind = 3;
    f.verticalCenterValue = value;
    f.insertChild(-1, new CFrameNode());
    f.insertChild(-1, new CFrameNode());
    f.childAt(1)->y = 12;
    f.childAt(1)->ascent = 5;
    QCOMPARE(f.ascentFor(QSizeF(10, 30)), ascent);
}

void TestEqFormulaTree::hiddenFormula()
{
    CLineNode line;
    auto *f = make(fraction(), {{"1"}, {"2"}});
    f->setFlag(FBTN_HIDDEN | FBTN_HIDDEN_TEMPLATE);
    line.insertChild(-1, f);
    // Set by hand, and below the formula alone is laid out, because a layout of the line would
    // compute this height anew.
    line.height = 20;
    f->recalcTree();
    QCOMPARE(f->width, 0.0);
    // A hidden formula takes no width but the full height of its line.
    QCOMPARE(f->height, 20.0);
    EqCanvas canvas;
    // The result false tells the caller that nothing was drawn.
    QVERIFY(!f->draw(canvas.engine.data(), QPointF(), QRectF(0, 0, 100, 100)));
    QVERIFY(canvas.engine->calls.isEmpty());
}

void TestEqFormulaTree::paddedFormula()
{
    FXmlBtn button = formulaButton(QStringLiteral("padded"), QStringLiteral("mpadded"));
    button.slotList = {slot(0, 0, 100, 100, 1 | 4)};
    button.verticalCenterKind = 6;
    button.verticalCenterValue = 1;
    CFormulaNode *f = make(button, {{"wide"}});
    QScopedPointer<CFormulaNode> owner(f);
    f->attributes.setOtherAttribute(QStringLiteral("width"), QStringLiteral("5px"));
    f->recalcTree();
    // The asked width wins even though the content is wider; no margin is made up for the
    // difference.
    QCOMPARE(f->width, 5.0);
    QCOMPARE(f->childAt(0)->marginLeft, 0.0);
    QCOMPARE(f->childAt(0)->marginRight, 0.0);
    // A width larger than the content leaves the rest on the right.
    const double content = f->childAt(0)->width;
    f->attributes.setOtherAttribute(QStringLiteral("width"), QStringLiteral("%1px").arg(content + 8));
    f->recalcTree();
    // The width passes through text, which keeps six significant digits, hence the coarse
    // tolerance.
    QVERIFY(qAbs(f->childAt(0)->marginRight - 8.0) < 1e-3);
    f->attributes.setOtherAttribute(QStringLiteral("lspace"), QStringLiteral("3px"));
    f->recalcTree();
    QCOMPARE(f->childAt(0)->marginLeft, 3.0);
}

void TestEqFormulaTree::slotLevels()
{
    QScopedPointer<CFormulaNode> f(make(script(true), {{"x"}, {"2"}}));
    f->setLevel(1);
    // The base keeps the formula's level and the script goes one deeper, as do the tokens inside
    // its frame.
    QCOMPARE(f->childAt(0)->level, 1);
    QCOMPARE(f->childAt(1)->level, 2);
    QCOMPARE(f->nodeInFrameAt(1, 0)->level, 2);
    // A copy keeps the script's own level.
    CFormulaNode copy(*f);
    QCOMPARE(copy.childAt(0)->level, 1);
    QCOMPARE(copy.childAt(1)->level, 2);
    QCOMPARE(copy.nodeInFrameAt(1, 0)->level, 2);
    QScopedPointer<CFormulaNode> frac(make(fraction(), {{"1"}, {"2"}}));
    frac->setLevel(2);
    // The drawn parts follow the formula's level just as the slots do.
    for (const CGraphPrim *p : frac->primitives)
        QCOMPARE(p->level, 2);
}

void TestEqFormulaTree::cellsPlaced()
{
    QScopedPointer<CFormulaNode> f(make(fraction(), {{"1"}, {"x", "+", "1"}}));
    f->recalcTree();
    CNode *num = f->childAt(0);
    CNode *den = f->childAt(1);
    QVERIFY(num->y + num->height <= den->y);
    // The numerator is one token and the denominator three, so the denominator decides the width.
    QVERIFY(f->width >= den->width);
    // The bar spans the whole width at the gap between the slots.
    const QRectF bar = f->primitives.first()->box();
    QCOMPARE(bar.left(), 0.0);
    QCOMPARE(bar.right(), f->width);
    QVERIFY(bar.top() >= num->y + num->height && bar.top() <= den->y);
    // The same rule as in gapAscent, here on positions made by a real layout.
    QCOMPARE(f->ascent, (num->y + num->height + den->y) / 2);
}

void TestEqFormulaTree::tableGrid()
{
    QScopedPointer<CFormulaNode> f(createFormulaFromButton(table(2, 3)));
    QVERIFY(f);
    QCOMPARE(f->childCount(), 6);
    QCOMPARE(f->rows, 2);
    QCOMPARE(f->columns, 3);
    // Slots are measured in percent of the formula. Three columns of width 1 with 0.8 between them
    // and 0.4 at each side make 5.4 units; two rows with 0.2 between them and 0.1 above and below
    // make 2.4.
    const double c = 100.0 / 5.4, d = 100.0 / 2.4;
    for (int i = 0; i < 6; ++i) {
        const SlotRecord &s = f->slotList.at(i);
        // Cells are numbered row by row: cell 4 is in column 1 of row 1.
        const QRectF expected(0.4 * c + (i % 3) * 1.8 * c, 0.1 * d + (i / 3) * 1.2 * d, c, d);
        QVERIFY2(qAbs(s.rect.left() - expected.left()) < 1e-9 && qAbs(s.rect.top() - expected.top()) < 1e-9,
                 qPrintable(QString::number(i)));
        QVERIFY(qAbs(s.rect.width() - 18.518518518518519) < 1e-9);
        QVERIFY(qAbs(s.rect.height() - 41.666666666666667) < 1e-9);
        QCOMPARE(s.alignment, 15);
        QCOMPARE(s.level, 0);
        QCOMPARE(f->childAt(i)->nodeType, int(NODE_FRAME));
    }
    // Cell 2 starts at (0.4 + 3.6) * c = 4 * c, and cell 3 at (0.1 + 1.2) * d. The fixed numbers
    // guard against a mistake in the formula above.
    QVERIFY(qAbs(f->slotList.at(2).rect.left() - 74.074074074) < 1e-6);
    QVERIFY(qAbs(f->slotList.at(3).rect.top() - 54.1666666667) < 1e-6);
    QCOMPARE(f->buttonId, QStringLiteral("table"));
}

void TestEqFormulaTree::tableWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("made");
    // The word is compared with its case, so "Table" makes nothing; neither does a table of 0
    // rows. Null is returned for both, and for a button of the text kind.
    QTest::newRow("Table") << "Table" << 2 << false;
    QTest::newRow("rows 0") << "table" << 0 << false;
    QTest::newRow("table") << "table" << 2 << true;
}

void TestEqFormulaTree::tableWord()
{
    QFETCH(QString, word);
    QFETCH(int, rows);
    QFETCH(bool, made);
    FXmlBtn b = table(rows, 2);
    b.valueText = word;
    QScopedPointer<CFormulaNode> f(createFormulaFromButton(b));
    QCOMPARE(bool(f), made);
    FXmlBtn text = b;
    text.kind = FBtn::KindText;
    QVERIFY(!createFormulaFromButton(text));
}

void TestEqFormulaTree::altGroups()
{
    FXmlBtn b = fraction();
    b.slotList.append(slot(0, 0, 10, 10, 15));
    GraphicsObjectRecord a = object(GraphicsObjectRecord::ShapeLine, QRectF(0, 0, 10, 0));
    a.altGroup = 1;
    b.graphics = {b.graphics.first(), a, a};
    b.attributes.setFlag(FBTN_CONTENT);
    b.displayName = QStringLiteral("Fraction");
    b.slotList.removeLast();
    QScopedPointer<CFormulaNode> f(createFormulaFromButton(b));
    QCOMPARE(f->childCount(), 2);
    QCOMPARE(f->primitives.size(), 3);
    // One entry for each primitive, in the order of the button's graphics: the fraction's bar in
    // group 0 and the two added lines in group 1.
    QCOMPARE(f->groups, QVector<qint32>({0, 1, 1}));
    QCOMPARE(f->slotPrimitive, QVector<qint32>({-1, -1}));
    QVERIFY(f->hasFlag(FBTN_CONTENT));
    QCOMPARE(f->displayName, QStringLiteral("Fraction"));
    QCOMPARE(f->content.elementName, QStringLiteral("mfrac"));
    QCOMPARE(f->verticalCenterKind, 4);
}

void TestEqFormulaTree::textButton_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("placeholder");
    // A button without text gives a single space, and the flag marks it as a placeholder.
    QTest::newRow("empty value") << "" << " " << true;
    QTest::newRow("plus") << "+" << "+" << false;
}

void TestEqFormulaTree::textButton()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(bool, placeholder);
    FXmlBtn b;
    b.kind = FBtn::KindText;
    b.id = QStringLiteral("op");
    b.valueText = value;
    b.textStyle = 8;
    // Two alternatives of the drawing, as the description reader sorts them.
    b.graphics = {object(GraphicsObjectRecord::ShapeLine, QRectF(0, 0, 100, 0)),
                  object(GraphicsObjectRecord::ShapeLine, QRectF(0, 50, 100, 50))};
    b.graphics[1].altGroup = 4;
    CPlaneText t;
    QString got;
    int style = -1;
    // Text and style come back through the second and third arguments, while attributes and
    // drawing go into the last two, here the same token. The result is 0 on success.
    QCOMPARE(CPlaneText::setFromButton(b, got, style, t, t), 0);
    QCOMPARE(got, text);
    QCOMPARE(style, 8);
    QCOMPARE(t.hasFlag(FBTN_PLACEHOLDER_SPACE), placeholder);
    QCOMPARE(t.buttonId, QStringLiteral("op"));
    QCOMPARE(t.primitives.size(), 2);
    QCOMPARE(t.groups, QVector<qint32>({0, 4}));
    b.kind = FBtn::KindFormula;
    CPlaneText untouched;
    // A formula button is refused with -1 before anything is written to the token.
    QCOMPARE(CPlaneText::setFromButton(b, got, style, untouched, untouched), -1);
    QVERIFY(untouched.buttonId.isEmpty());
}

void TestEqFormulaTree::buttonAttributes()
{
    CFormulaNode f;
    f.attributes.setOtherAttribute(QStringLiteral("mine"), QStringLiteral("1"));
    f.attributes.setAttribute(QStringLiteral("mathcolor"), QStringLiteral("red"));
    f.setCompanion(lineOf({"a", "b"}));
    FXmlBtn b = fraction();
    b.attributes.setFlag(FBTN_CONTENT);
    b.attributes.attributes.lspace = 2;
    b.attributes.attributes.setOtherAttribute(QStringLiteral("theirs"), QStringLiteral("2"));
    b.verticalCenterKind = 7;
    FXmlBtn text = b;
    text.kind = FBtn::KindText;
    // A text button must leave a formula unchanged; the same settings from a formula button take
    // effect below.
    f.applyButtonAttributes(text);
    QVERIFY(!f.hasFlag(FBTN_CONTENT));
    // Kept for comparison of the address only; it must not be followed once the attributes have
    // been applied.
    CNode *companionBefore = f.companion;
    f.applyButtonAttributes(b);
    QVERIFY(f.hasFlag(FBTN_CONTENT));
    QCOMPARE(f.attributes.lspace, 2.0);
    // The named attributes are replaced as a set, so a colour the button does not give is gone.
    QCOMPARE(f.attributes.attributeValue(QStringLiteral("mathcolor")), QString());
    QString v;
    // The result is the index of the attribute, or -1 if it is missing. The formula keeps its own
    // extra attributes and does not take over those of the button.
    QCOMPARE(f.attributes.findOtherAttribute(QStringLiteral("mine"), v), 0);
    QCOMPARE(f.attributes.findOtherAttribute(QStringLiteral("theirs"), v), -1);
    QCOMPARE(f.verticalCenterKind, 7);
    // The companion is replaced by a new node with the same contents.
    QVERIFY(f.companion && f.companion != companionBefore);
    QCOMPARE(childTexts(static_cast<CParentNode *>(f.companion)), QStringLiteral("a,b"));
}

void TestEqFormulaTree::renderFormulas_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("x squared plus 1") << "formula_x2_plus_1.png";
    QTest::newRow("a over b") << "formula_a_over_b.png";
    QTest::newRow("root of x plus 1") << "formula_sqrt_x_plus_1.png";
    QTest::newRow("table 2 x 3") << "formula_table_2x3.png";
    QTest::newRow("fraction in a superscript") << "formula_fraction_in_superscript.png";
    QTest::newRow("brackets around a tall fraction") << "formula_brackets_tall_fraction.png";
}

void TestEqFormulaTree::renderFormulas()
{
    QFETCH(QString, name);
    CRootNode root;
    CLineNode *line = root.lineAt(0);
    CFormulaNode *main = nullptr;
    // The picture's name selects the formula by a part of it. The last branch takes any name that
    // matches none of the others, so a new row needs a branch of its own.
    if (name.contains(QLatin1String("x2"))) {
        main = make(script(true), {{"x"}, {"2"}});
        fill(line, {main, "+", "1"});
    } else if (name.contains(QLatin1String("a_over_b"))) {
        main = make(fraction(), {{"a"}, {"b"}});
        fill(line, {main});
    } else if (name.contains(QLatin1String("sqrt"))) {
        main = make(radical(), {{"x", "+", "1"}});
        fill(line, {main});
    } else if (name.contains(QLatin1String("table"))) {
        // The button gives a table of empty cells; their lines are filled one by one, row by row.
        main = createFormulaFromButton(table(2, 3));
        const char *cells[] = {"1", "2", "3", "a", "b", "c"};
        for (int i = 0; i < 6; ++i)
            fill(slotLine(main, i), {cells[i]});
        fill(line, {main});
    } else if (name.contains(QLatin1String("superscript"))) {
        main = make(script(true), {{"e"}, {make(fraction(), {{"1"}, {"n"}})}});
        fill(line, {main});
    } else {
        CFormulaNode *inner = make(fraction(), {{make(fraction(), {{"1"}, {"2"}})}, {"3"}});
        main = make(brackets(), {{inner}});
        fill(line, {"y", "=", main});
    }
    const QImage image = render(root, name);
    // Needs at least one dark pixel. The saved picture itself is compared with nothing and is
    // there to be looked at.
    QVERIFY(!inkBox(image).isEmpty());
    QVERIFY(main->width > 0 && main->height > 0);
    // Every slot lies inside its formula's box.
    for (const CNode *slotFrame : main->children()) {
        QVERIFY(slotFrame->x >= 0 && slotFrame->y >= 0);
        QVERIFY(slotFrame->x + slotFrame->width <= main->width + 1e-9);
        QVERIFY(slotFrame->y + slotFrame->height <= main->height + 1e-9);
    }
    if (name.contains(QLatin1String("sqrt"))) {
        // The button's program kept a margin for the hook and placed it there.
        const CNode *radicand = main->childAt(0);
        QVERIFY(main->button);
        // The margin is 0.8 of the first length unit and can come only from the button's layout
        // rules, since the test sets none.
        QVERIFY(qAbs(radicand->marginLeft - 0.8 * currentLengthUnits()[0]) < 1e-9);
        const QRectF hook = main->primitives.at(0)->box();
        // The hook fills exactly the margin on the left of the slot, and the second part ends at
        // the slot's right edge, so both move with the content.
        QCOMPARE(hook.left(), radicand->x);
        QCOMPARE(hook.right(), radicand->x + radicand->marginLeft);
        QCOMPARE(main->primitives.at(1)->box().right(), radicand->x + radicand->width);
    }
    if (name.contains(QLatin1String("brackets"))) {
        // The brackets stretch to the tall fraction, either side of it.
        const CNode *content = main->childAt(0);
        const QRectF left = main->primitives.at(0)->box();
        const QRectF right = main->primitives.at(1)->box();
        QCOMPARE(left.height(), content->height);
        QCOMPARE(right.height(), content->height);
        // Each bracket must stay within the margin on its side, so that neither touches the
        // fraction. The small tolerance absorbs rounding.
        QVERIFY(left.right() <= content->x + content->marginLeft + 1e-9);
        QVERIFY(right.left() >= content->x + content->width - content->marginRight - 1e-9);
    }
}

QTEST_MAIN(TestEqFormulaTree)
#include "tst_eqformulatree.moc"
