// Graphic primitives of formula nodes, their descriptions, and the part of
// token and formula nodes that holds them.
#include <QtTest>

#include "CFormulaNode.h"
#include "CGraphPrim.h"
#include "CPlaneText.h"
#include "EqGlobals.h"
#include "eq_recording_engine.h"

#include <memory>

namespace {

// The stream version is pinned to 11, the same as in the readers below, so two results can be
// compared byte by byte. Such a comparison covers what store() writes and nothing else; a field
// left out of the stream goes unnoticed here.
QByteArray storePrimitive(const CGraphPrim &p)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(11);
    p.store(out);
    return bytes;
}

// Fills the fields with values distinct enough that a lost or swapped one shows up in a
// comparison. The quarter arc gets a quadrant name as its text, the other kinds a bracket.
CGraphPrimFormula description(int kind)
{
    CGraphPrimFormula d;
    d.kind = kind;
    d.rect = QRectF(10, 20, 30, 40);
    d.color = QColor(10, 20, 30, 200);
    d.penWidth = 2.5;
    d.heightMode = 3;
    d.style = 2;
    d.bindTo = 1;
    d.alignment = 15;
    d.stretchy = 1;
    d.enabled = 1;
    d.positionScheme = 1;
    d.offsetDirectionX = 0.5;
    d.offsetDirectionY = 1.5;
    d.text = kind == PRIM_QUARTER_ARC ? QStringLiteral("SE") : QStringLiteral("(");
    // Kinds and points run in parallel, one kind per point. A Bézier segment takes three entries,
    // here two control points and the end point, and closing the path is a flag added to the last
    // kind rather than an entry of its own.
    d.pathKinds = {PathMoveTo, PathBezierTo, PathBezierTo, qint8(PathBezierTo | PathClose)};
    d.pathPoints = {{0, 0}, {50, 100}, {100, 0}, {0, 0}};
    return d;
}

// A formula with one slot frame of the given content height, percent maps
// over a 50 x 20 box.
struct SlotFormula
{
    // The slot is handed to the formula and kept here as a plain pointer for access; this struct
    // never deletes it. The percent rectangle 100 x 100 is laid over 50 x 20 units, so 10 percent
    // is 5 units across but 2 units down.
    explicit SlotFormula(double contentHeight = 20)
    {
        slot = new CFrameNode();
        formula.insertChild(-1, slot);
        formula.slotList.append(SlotRecord());
        slot->height = contentHeight;
        formula.CalculateSizeByPercents({QRectF(0, 0, 100, 100)}, {QSizeF(50, 20)});
    }
    CFormulaNode formula;
    CFrameNode *slot;
};

// The pen colour of the current style, changed for the test's duration.
struct PenColour
{
    // The old colour is read in the initializer list, before the body overwrites it.
    explicit PenColour(const QColor &c)
        : saved(globalsStorage().currentStyle()->textStyles.penColor)
    {
        globalsStorage().currentStyle()->textStyles.penColor = c;
    }
    // Restoring in the destructor also covers a failed QCOMPARE, which returns from the test
    // function early and would otherwise leave the changed colour to the tests that follow.
    ~PenColour() { globalsStorage().currentStyle()->textStyles.penColor = saved; }
    QColor saved;
};

// The x position serves as a mark: tests read the left edge of a recorded call to tell which line
// was drawn. The line is allocated with new and goes into a primitives list of the caller.
CGraphLine *lineAt(double x)
{
    auto *l = new CGraphLine();
    l->setBox(QRectF(x, 0, 0, 10));
    return l;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the test of the same name. Drawing is checked through EqCanvas, whose
// engine records the calls it receives with their rectangles, pens and points.
class TestEqGraphPrim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void primitiveStream_data();
    void primitiveStream();
    void extendedSplinePathNotStored();
    void descriptionStream();
    void descriptionFromRecord();
    void exInfoStream();
    void extendedSplineOutline();
    void quarterArc_data();
    void quarterArc();
    void penWidthZero();
    void blackMeansPenColour();
    void ellipseBit();
    void negativeRightEdge();
    void fixedSizeObject();
    void textFit_data();
    void textFit();
    void textSizes_data();
    void textSizes();
    void boundTextMargins();
    void reviewPicture();
    void assignDeepCopies();
    void bindChildren();
    void activeGroupRun();
    void tokensUseGroupZero();
};

void TestEqGraphPrim::initTestCase()
{
    // Qt Test calls this before the other slots, so the text tests measure with fonts computed
    // from the current style.
    globalsStorage().currentStyle()->textStyles.recalcFonts();
}

void TestEqGraphPrim::primitiveStream_data()
{
    QTest::addColumn<int>("kind");
    // The kinds are consecutive numbers, so a kind added inside this range is covered without a
    // change here.
    for (int k = PRIM_LINE; k <= PRIM_SPLINE_EX; ++k)
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(k))) << k;
}

void TestEqGraphPrim::primitiveStream()
{
    QFETCH(int, kind);
    std::unique_ptr<CGraphPrim> p(CGraphPrim::create(kind));
    QVERIFY(p);
    p->assign(description(kind));
    // The box is set after the text, so the rectangle checked after loading is the explicit one.
    p->setTextFrom();
    p->setBox(QRectF(1, 2, 3, 4));
    p->level = 2;
    const QByteArray bytes = storePrimitive(*p);
    std::unique_ptr<CGraphPrim> back(CGraphPrim::create(kind));
    QDataStream in(bytes);
    in.setVersion(11);
    QVERIFY(back->load(in));
    QCOMPARE(in.status(), QDataStream::Ok);
    // Loading has to consume exactly what storing wrote. In a list of primitives one byte too few
    // or too many would shift everything that follows.
    QVERIFY(in.atEnd());
    // Storing the loaded primitive again compares all its stored fields at once, including those
    // with no check of their own.
    QCOMPARE(storePrimitive(*back), bytes);
    QCOMPARE(back->box(), QRectF(1, 2, 3, 4));
    QCOMPARE(back->color, QColor(10, 20, 30, 200));
    // A cut stream leaves the primitive as it was.
    std::unique_ptr<CGraphPrim> cut(CGraphPrim::create(kind));
    const QByteArray fresh = storePrimitive(*cut);
    // Dropping just the last byte makes the failure come as late as possible, after the earlier
    // fields have been read. Equal bytes afterwards show that nothing read up to then reached the
    // object.
    QDataStream short_(bytes.left(bytes.size() - 1));
    short_.setVersion(11);
    QVERIFY(!cut->load(short_));
    QCOMPARE(storePrimitive(*cut), fresh);
}

void TestEqGraphPrim::extendedSplinePathNotStored()
{
    CGraphBSplineEx p;
    p.assign(description(PRIM_SPLINE_EX));
    QCOMPARE(p.pathPoints.size(), 4);
    CGraphBSplineEx back;
    // A point put in beforehand tells a load that empties the path from one that merely leaves it
    // alone.
    back.pathPoints = {{1, 1}};
    QDataStream in(storePrimitive(p));
    in.setVersion(11);
    QVERIFY(back.load(in));
    QVERIFY(back.pathPoints.isEmpty());
    // The offset, unlike the path, does travel through the stream.
    QCOMPARE(back.offsetDirectionY, 1.5);
}

void TestEqGraphPrim::descriptionStream()
{
    const CGraphPrimFormula d = description(PRIM_SPLINE);
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(11);
        d.store(out);
    }
    CGraphPrimFormula back;
    QDataStream in(bytes);
    in.setVersion(11);
    QVERIFY(back.load(in));
    QVERIFY(back == d);
    CGraphPrimFormula cut;
    // A cut description must equal a default one, so a failed load may not leave part of the
    // fields filled.
    QDataStream in2(bytes.left(bytes.size() - 5));
    in2.setVersion(11);
    QVERIFY(!cut.load(in2));
    QVERIFY(cut == CGraphPrimFormula());
}

void TestEqGraphPrim::descriptionFromRecord()
{
    GraphicsObjectRecord r;
    r.shape = GraphicsObjectRecord::ShapeSpline;
    r.name = QStringLiteral("hook");
    r.altGroup = 3;
    r.positionScheme = 2;
    // The record keeps x and y in separate arrays, which are joined by index: 0, 50, 100 with 100,
    // 0, 100 becomes (0,100), (50,0), (100,100).
    r.pathX = {0, 50, 100};
    r.pathY = {100, 0, 100};
    r.pathKinds = {PathMoveTo, PathLineTo, PathLineTo};
    CGraphPrimFormula d;
    QCOMPARE(d.setStyleFrom(r), 1);
    QCOMPARE(d.kind, int(PRIM_SPLINE));
    QCOMPARE(d.positionScheme, 0); // only 1 means placed by the program
    QCOMPARE(d.pathPoints, QVector<QPointF>({{0, 100}, {50, 0}, {100, 100}}));
    // Size mode and colour were not set above, so these lines compare with whatever defaults the
    // record has.
    QCOMPARE(d.sizeMode, r.sizeMode);
    QCOMPARE(d.color, r.color);
}

void TestEqGraphPrim::exInfoStream()
{
    CNodeExInfo part;
    QVector<CGraphPrimFormula> list;
    for (int k = PRIM_LINE; k <= PRIM_SPLINE_EX; ++k)
        list << description(k);
    // Makes one primitive per description in the same order, which is why the kinds checked
    // further down are simply index plus one.
    part.setPrimitivesFromDescriptions(list);
    QCOMPARE(part.primitives.size(), 6);
    // One group number per primitive, matched by index.
    part.groups = {0, 0, 1, 1, 2, 2};
    part.activeGroup = 2;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(11);
        part.storeExInfo(out);
    }
    CNodeExInfo back;
    QDataStream in(bytes);
    in.setVersion(11);
    QVERIFY(back.loadExInfo(in));
    QVERIFY(in.atEnd());
    QCOMPARE(back.primitives.size(), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(back.primitives.at(i)->kind, i + 1);
    QCOMPARE(back.descriptions, part.descriptions);
    QCOMPARE(back.groups, part.groups);
    QCOMPARE(back.activeGroup, 2);
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        out.setVersion(11);
        back.storeExInfo(out);
    }
    // The extended spline's path is not part of its stream form.
    CGraphBSplineEx &ex = static_cast<CGraphBSplineEx &>(*part.primitives.at(5));
    // The first bytes were written while this path was still filled. If a third store without it
    // gives the same bytes, the path had no influence on the stream.
    ex.pathPoints.clear();
    ex.pathKinds.clear();
    QByteArray withoutPath;
    {
        QDataStream out(&withoutPath, QIODevice::WriteOnly);
        out.setVersion(11);
        part.storeExInfo(out);
    }
    QCOMPARE(again, withoutPath);
    // Storing what was loaded reproduces the original bytes, so saving a loaded node repeatedly
    // does not change it.
    QCOMPARE(again, bytes);
}

void TestEqGraphPrim::extendedSplineOutline()
{
    CGraphBSplineEx p;
    p.pathPoints = {{0, 0}, {100, 0}};
    p.pathKinds = {PathMoveTo, PathLineTo};
    p.offsetDirectionX = 0;
    p.offsetDirectionY = 2;
    QVector<QPointF> points;
    QVector<qint8> kinds;
    // The path is first scaled from percent into the box, giving (0,0) and (10,0). Then the same
    // points follow in reverse order, moved by the offset (0,2), giving (10,2) and (0,2). Together
    // they enclose a strip two units thick.
    p.recalcPoints(QRectF(0, 0, 10, 10), points, kinds);
    QCOMPARE(points, QVector<QPointF>({{0, 0}, {10, 0}, {10, 2}, {0, 2}}));
    // A straight line joins the end of the path to its moved copy, and the last kind carries the
    // close flag that leads back to the start.
    QCOMPARE(kinds, QVector<qint8>({PathMoveTo, PathLineTo, PathLineTo, qint8(PathLineTo | PathClose)}));
    // A curve's segment kinds run backwards along the moved copy.
    CGraphBSplineEx curve;
    curve.pathPoints = {{0, 0}, {30, 50}, {60, 50}, {100, 0}};
    curve.pathKinds = {PathMoveTo, PathBezierTo, PathBezierTo, PathBezierTo};
    curve.recalcPoints(QRectF(0, 0, 100, 100), points, kinds);
    // Four points become eight: the curve, a line across to the copy, and the three remaining
    // points of the copy as one Bézier segment walked backwards, the last of them closing the
    // outline.
    QCOMPARE(kinds, QVector<qint8>({PathMoveTo, PathBezierTo, PathBezierTo, PathBezierTo, PathLineTo, PathBezierTo,
                                    PathBezierTo, qint8(PathBezierTo | PathClose)}));
}

void TestEqGraphPrim::quarterArc_data()
{
    QTest::addColumn<QString>("quadrant");
    QTest::addColumn<QRectF>("ellipse");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("span");
    // The ellipse is twice the size of the 10 x 10 box and centred on one of its corners, so that
    // a quarter of it fills the box. For NW the centre is (10,10), the lower right corner, and the
    // arc from 180 over 90 degrees, counted clockwise, runs from the left edge to the top.
    QTest::newRow("NW") << "NW" << QRectF(0, 0, 20, 20) << 180.0 << 90.0;
    QTest::newRow("SW") << "SW" << QRectF(0, -10, 20, 20) << 90.0 << 90.0;
    QTest::newRow("NE") << "NE" << QRectF(-10, 0, 20, 20) << 270.0 << 90.0;
    QTest::newRow("SE") << "SE" << QRectF(-10, -10, 20, 20) << 0.0 << 90.0;
    // An unknown quadrant falls back to the box itself with a zero span. A call is still recorded
    // and draw() still returns 1.
    QTest::newRow("other") << "N" << QRectF(0, 0, 10, 10) << 0.0 << 0.0;
}

void TestEqGraphPrim::quarterArc()
{
    QFETCH(QString, quadrant);
    QFETCH(QRectF, ellipse);
    QFETCH(double, start);
    QFETCH(double, span);
    CGraphQuaterArc arc;
    arc.quadrant = quadrant;
    arc.setBox(QRectF(0, 0, 10, 10));
    EqCanvas canvas;
    QCOMPARE(arc.draw(canvas.engine.data(), QPointF(0, 0), nullptr), 1);
    QCOMPARE(canvas.engine->calls.size(), 1);
    const EqDrawCall &c = canvas.engine->calls.first();
    QCOMPARE(c.what, QStringLiteral("arc"));
    QCOMPARE(c.rect, ellipse);
    QCOMPARE(c.start, start);
    QCOMPARE(c.span, span);
}

void TestEqGraphPrim::penWidthZero()
{
    EqCanvas canvas;
    CGraphLine line;
    CGraphRect rect;
    CGraphQuaterArc arc;
    arc.quadrant = QStringLiteral("NW");
    // The three are handled through the base class, since pen width and box are common to all
    // primitives.
    for (CGraphPrim *p : std::initializer_list<CGraphPrim *>{&line, &rect, &arc}) {
        p->penWidth = 0;
        p->setBox(QRectF(5, 5, 10, 10));
    }
    // A line or rectangle with pen width 0 makes no engine call and reports 0, while the arc is
    // drawn regardless. Callers can therefore not treat width 0 as invisible for all kinds.
    QCOMPARE(line.draw(canvas.engine.data(), QPointF(), nullptr), 0);
    QCOMPARE(rect.draw(canvas.engine.data(), QPointF(), nullptr), 0);
    QCOMPARE(arc.draw(canvas.engine.data(), QPointF(), nullptr), 1);
    QCOMPARE(canvas.engine->kinds(), QStringList({QStringLiteral("arc")}));
}

void TestEqGraphPrim::blackMeansPenColour()
{
    // The guard has to outlive the draw calls, as the pen colour of the style is looked up while
    // drawing.
    PenColour pen(QColor(0, 0, 200));
    EqCanvas canvas;
    // No colour is set on this line or on the spline, so both are drawn from the default colour,
    // which the pen replaces by that of the style.
    CGraphLine line;
    line.setBox(QRectF(0, 0, 10, 10));
    CGraphLine red;
    red.color = QColor(255, 0, 0);
    CGraphBSpline spline;
    spline.pathPoints = {{0, 0}, {100, 0}, {100, 100}};
    spline.pathKinds = {PathMoveTo, PathLineTo, qint8(PathLineTo | PathClose)};
    spline.setBox(QRectF(0, 0, 10, 10));
    line.draw(canvas.engine.data(), QPointF(3, 4), nullptr);
    red.draw(canvas.engine.data(), QPointF(), nullptr);
    spline.draw(canvas.engine.data(), QPointF(), nullptr);
    const auto &calls = canvas.engine->calls;
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.at(0).pen.color, QColor(0, 0, 200));
    QCOMPARE(calls.at(0).rect, QRectF(3, 4, 10, 10)); // moved by the origin
    QCOMPARE(calls.at(1).pen.color, QColor(255, 0, 0));
    QCOMPARE(calls.at(2).pen.color, QColor(0, 0, 200));
    // The replacement concerns the outline alone: the fill of the same spline stays black.
    QCOMPARE(calls.at(2).brush.color, QColor(0, 0, 0, 255));
    // The path is in percent of the box, so (100,100) lands on (10,10) in a box of 10 x 10.
    QCOMPARE(calls.at(2).points, QVector<QPointF>({{0, 0}, {10, 0}, {10, 10}}));
}

void TestEqGraphPrim::ellipseBit()
{
    EqCanvas canvas;
    CGraphRect r;
    r.setBox(QRectF(2, 2, 20, 10));
    r.draw(canvas.engine.data(), QPointF(), nullptr);
    // The bit in the alignment field switches the same object from rectangle to ellipse; box and
    // kind stay as they are.
    r.alignment = CGraphPrim::EllipseBit;
    r.draw(canvas.engine.data(), QPointF(), nullptr);
    QCOMPARE(canvas.engine->kinds(), QStringList({QStringLiteral("rect"), QStringLiteral("ellipse")}));
    QCOMPARE(canvas.engine->calls.at(1).rect, QRectF(2, 2, 20, 10));
}

void TestEqGraphPrim::negativeRightEdge()
{
    SlotFormula f;
    CGraphPrimFormula d;
    d.penWidth = 2;
    // setCoords takes edges, not sizes, so the right edge is really -5 and the width of this
    // rectangle is -15.
    d.rect.setCoords(10, 0, -5, 100);
    const QRectF box = d.boxInNode(&f.formula);
    // Left is an ordinary percentage, 10 percent of 50. The negative right edge is not scaled that
    // way but lands at 48, two units short of the node's width of 50.
    QCOMPARE(box.left(), 5.0);
    QCOMPARE(box.right(), 48.0);
    QCOMPARE(box.bottom(), 20.0);
    // The call also writes to the description: right goes from -5 to -1 while left stays at 10. A
    // second call on the same object therefore starts from other input than the first.
    QCOMPARE(d.rect.right(), -1.0);
    QCOMPARE(d.rect.left(), 10.0);
    // Not a formula node: the null rectangle.
    CPlaneText t;
    QVERIFY(d.boxInNode(&t).isNull());
    QVERIFY(d.boxInNode(nullptr).isNull());
}

void TestEqGraphPrim::fixedSizeObject()
{
    SlotFormula f;
    f.formula.minimal = QSizeF(20, 10);
    CGraphPrimFormula d;
    // With this size mode the node's minimal size is used without enlarging it to the mapped area.
    // Centring 20 x 10 in 50 x 20 leaves (50 - 20) / 2 = 15 on the left and (20 - 10) / 2 = 5 on
    // top.
    d.sizeMode = 1;
    d.rect = QRectF(0, 0, 100, 100);
    // Keeps its own proportions (20 x 10) centred in the mapped 50 x 20.
    QCOMPARE(d.boxInNode(&f.formula), QRectF(15, 5, 20, 10));
}

void TestEqGraphPrim::textFit_data()
{
    QTest::addColumn<double>("content");
    QTest::addColumn<bool>("fits");
    // The row names are the share of the content height that a 12 pixel text leaves free: (20 -
    // 12) / 20 = 0.4 fits, (30 - 12) / 30 = 0.6 does not. Content lower than the text gives a
    // negative share and fits too.
    QTest::newRow("0.4") << 20.0 << true;
    QTest::newRow("0.6") << 30.0 << false;
    QTest::newRow("smaller than the text") << 10.0 << true;
}

void TestEqGraphPrim::textFit()
{
    QFETCH(double, content);
    QFETCH(bool, fits);
    // The frame is made four units higher because the margins of 3 and 1 set next are taken off
    // again. For 20 the frame is 24 high and 20 remain as content.
    SlotFormula f(content + 4);
    f.slot->marginTop = 3;
    f.slot->marginBottom = 1;
    f.formula.setFlag(FBTN_STRETCHY);
    CGraphText text;
    text.text = QStringLiteral("(");
    // Bindings count from one, so this is the first slot; zero binds to none.
    text.bindTo = 1;
    // A heightMode above one means a font of heightMode - 1 points. The line solves this backwards
    // for 12 pixels, with the length unit as pixels per point.
    text.heightMode = 12.0 / currentLengthUnits()[11] + 1; // 12 pixels
    QVERIFY(qAbs(text.fontSize() - 12.0) < 1e-9);
    QCOMPARE(text.fitsBoundFrame(&f.formula), fits ? 1 : 0);
    EqCanvas canvas;
    // A text that does not fit is not an error: draw() makes no call and returns 0.
    QCOMPARE(text.draw(canvas.engine.data(), QPointF(), &f.formula), fits ? 1 : 0);
    QCOMPARE(canvas.engine->calls.size(), fits ? 1 : 0);
    // Without the stretchy flag every text fits.
    f.formula.clearFlag(FBTN_STRETCHY);
    QCOMPARE(text.fitsBoundFrame(&f.formula), 1);
    // A text is drawn only for a formula node.
    CPlaneText t;
    QCOMPARE(text.draw(canvas.engine.data(), QPointF(), &t), 0);
}

void TestEqGraphPrim::textSizes_data()
{
    QTest::addColumn<double>("heightMode");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("points");
    // With heightMode 0 the size comes from the style's size class, chosen by the level: 12 points
    // for class 0, 9 for class 1.
    QTest::newRow("class 0") << 0.0 << 0 << 12.0;
    QTest::newRow("class 1") << 0.0 << 1 << 9.0;
    // 11 - 1 gives 10 points, whatever the level's class would be.
    QTest::newRow("heightMode 11") << 11.0 << 0 << 10.0;
    // One would be a font of 0 points: the smallest size class instead.
    QTest::newRow("heightMode 1") << 1.0 << 0 << 6.0;
}

void TestEqGraphPrim::textSizes()
{
    QFETCH(double, heightMode);
    QFETCH(int, level);
    QFETCH(double, points);
    CGraphText text;
    text.text = QStringLiteral("x");
    text.heightMode = heightMode;
    text.level = level;
    QVERIFY(qAbs(text.fontSize() - points * currentLengthUnits()[11]) < 1e-9);
    text.setTextFrom();
    QVERIFY(text.textBox.height() > 0);
    // The size must still be at least 1 after truncation to an integer.
    QVERIFY(int(text.fontRecord().size) >= 1);
}

void TestEqGraphPrim::boundTextMargins()
{
    SlotFormula f;
    f.slot->x = 10;
    f.slot->width = 30;
    f.slot->height = 20;
    CGraphText text;
    text.text = QStringLiteral("|");
    text.bindTo = 1;
    text.alignment = 1 | 4; // left, top
    QCOMPARE(text.calcSize(&f.formula), 1);
    // The frame makes room for its bracket: the left margin becomes the width of the text and the
    // top margin its height.
    QCOMPARE(f.slot->marginLeft, text.textBox.width());
    QCOMPARE(f.slot->marginTop, text.textBox.height());
    const QRectF placed = text.placeText(&f.formula);
    // The text starts at the slot's x of 10 and fills the new margin, ending at 10 plus its own
    // width. This placement relies on calcSize having measured the text first.
    QCOMPARE(placed.right(), 10 + text.textBox.width());
    QCOMPARE(placed.bottom(), text.textBox.height());
    // Centred text narrower than the content takes no margins.
    text.alignment = 3;
    QCOMPARE(text.calcSize(&f.formula), 1);
    // The left margin taken by the previous call is gone again, so calcSize sets margins rather
    // than adding to them and can be repeated.
    QCOMPARE(f.slot->marginLeft, 0.0);
    QCOMPARE(f.slot->marginRight, 0.0);
    // Without a bound frame the margins stay and the result is 0.
    text.bindTo = 2;
    // Slot 2 does not exist in this formula. The value 7 is there so that a stray write to the
    // margin would be noticed.
    f.slot->marginLeft = 7;
    QCOMPARE(text.calcSize(&f.formula), 0);
    QCOMPARE(f.slot->marginLeft, 7.0);
}

void TestEqGraphPrim::reviewPicture()
{
    EqCanvas canvas(420, 90);
    SlotFormula f;
    // The shapes stand 60 units apart and are 50 wide, so they do not overlap on the canvas of 420
    // x 90.
    auto place = [](CGraphPrim *p, double x) { p->setBox(QRectF(x, 10, 50, 60)); };
    CGraphLine line;
    place(&line, 10);
    line.penWidth = 2;
    CGraphRect rect;
    place(&rect, 70);
    CGraphRect ellipse;
    place(&ellipse, 130);
    ellipse.alignment = CGraphPrim::EllipseBit;
    ellipse.color = QColor(0, 120, 0);
    CGraphQuaterArc arc;
    place(&arc, 190);
    arc.quadrant = QStringLiteral("NW");
    arc.penWidth = 2;
    CGraphBSpline spline;
    place(&spline, 250);
    spline.pathPoints = {{0, 100}, {20, 0}, {80, 0}, {100, 100}};
    spline.pathKinds = {PathMoveTo, PathBezierTo, PathBezierTo, qint8(PathBezierTo | PathClose)};
    spline.color = QColor(255, 200, 0);
    CGraphBSplineEx hook;
    place(&hook, 310);
    hook.pathPoints = {{0, 60}, {30, 100}, {100, 0}};
    hook.pathKinds = {PathMoveTo, PathLineTo, PathLineTo};
    // A negative vertical offset puts the moved copy above the path, since y grows downwards.
    hook.offsetDirectionY = -3;
    QVector<CGraphPrim *> all{&line, &rect, &ellipse, &arc, &spline, &hook};
    for (CGraphPrim *p : all)
        QCOMPARE(p->draw(canvas.engine.data(), QPointF(), nullptr), 1);
    CGraphText text;
    text.text = QStringLiteral("{");
    text.heightMode = 31;
    text.setTextFrom();
    text.setBox(QRectF(370, 10, 40, 60));
    // The text needs a formula node to be drawn, whereas the six shapes before it accept a null
    // node.
    QCOMPARE(text.draw(canvas.engine.data(), QPointF(), &f.formula), 1);
    // One engine call per primitive, six shapes and one text. The picture saved next is not
    // compared with anything; just the success of saving is checked.
    QCOMPARE(canvas.engine->calls.size(), 7);
    QVERIFY(canvas.save(QStringLiteral("graphprim_kinds.png")));
}

void TestEqGraphPrim::assignDeepCopies()
{
    CNodeExInfo source;
    // The null entry tests that copying skips it: the target ends up with two primitives, and the
    // line at 3 moves from index 2 to index 1.
    source.primitives = {lineAt(1), nullptr, lineAt(3)};
    source.groups = {0, 0, 1};
    source.descriptions = {description(PRIM_LINE)};
    source.buttonId = QStringLiteral("src");
    source.activeGroup = 1;
    CNodeExInfo target;
    target.primitives = {lineAt(9)};
    target.buttonId = QStringLiteral("own");
    target.assign(source);
    QCOMPARE(target.primitives.size(), 2);
    // Different pointers show that the target holds its own objects and not those of the source.
    QVERIFY(target.primitives.at(0) != source.primitives.at(0));
    QCOMPARE(target.primitives.at(1)->box(), QRectF(3, 0, 0, 10));
    QCOMPARE(target.groups, source.groups);
    QCOMPARE(target.descriptions.size(), 1);
    // assign() keeps the target's own identifier and resets the active group to 0 although the
    // source has 1.
    QCOMPARE(target.buttonId, QStringLiteral("own"));
    QCOMPARE(target.activeGroup, 0);
    // The copy constructor deep-copies too, with the identifier.
    CNodeExInfo copy(source);
    QCOMPARE(copy.buttonId, QStringLiteral("src"));
    QCOMPARE(copy.primitives.size(), 2);
}

void TestEqGraphPrim::bindChildren()
{
    CNodeExInfo part;
    // Two primitives ask for slot 2, one for no slot, and one for slot 5, which lies outside the
    // list of three.
    for (int bind : {2, 0, 5, 2, 1}) {
        CGraphLine *l = lineAt(0);
        l->bindTo = bind;
        part.primitives.append(l);
    }
    QVector<qint32> bindings(3, -1);
    part.bindChildren(bindings);
    // Slot 1 gets primitive 4. For slot 2 the later of primitives 0 and 3 wins. Slot 3 has none
    // and keeps -1, and the binding to 5 is ignored.
    QCOMPARE(bindings, QVector<qint32>({4, 3, -1}));
    // The formula node rebuilds its bindings, one per child frame.
    CFormulaNode formula;
    formula.insertChild(-1, new CFrameNode());
    formula.insertChild(-1, new CFrameNode());
    CGraphPrimFormula d = description(PRIM_LINE);
    d.bindTo = 1;
    CGraphPrimFormula e = d;
    formula.setPrimitivesFrom({d, e});
    // Both descriptions bind to the first frame, so the second one, index 1, wins; the other frame
    // stays at -1.
    QCOMPARE(formula.slotPrimitive, QVector<qint32>({1, -1}));
}

void TestEqGraphPrim::activeGroupRun()
{
    SlotFormula f(30);
    f.formula.setFlag(FBTN_STRETCHY);
    CGraphText *glyph = new CGraphText();
    glyph->text = QStringLiteral("(");
    glyph->bindTo = 1;
    glyph->heightMode = 12.0 / currentLengthUnits()[11] + 1;
    f.formula.primitives = {glyph, lineAt(1), lineAt(2), lineAt(3), lineAt(4)};
    // Group 2 covers the lines at 1 and 2 and returns at 4 after a line of group 3. This gap tells
    // a contiguous run from the whole group.
    f.formula.groups = {1, 2, 2, 3, 2};
    EqCanvas canvas;
    // The text does not fit (0.6): the first line's group 2 is active, and
    // only its first contiguous run is drawn.
    f.formula.drawPrimitives(canvas.engine.data(), QPointF(), &f.formula);
    QCOMPARE(f.formula.activeGroup, 2);
    // The lines at 1 and 2 are drawn and the one at 4 is not, even though it belongs to group 2.
    QCOMPARE(canvas.engine->calls.size(), 2);
    QCOMPARE(canvas.engine->calls.at(1).rect.left(), 2.0);
    // With a slot the text fits, its group 1 is drawn: the text alone.
    f.slot->height = 20;
    // The recorder keeps adding calls, so it is emptied before the second drawing. With height 20
    // the free share is 0.4 and the text fits.
    canvas.engine->calls.clear();
    f.formula.drawPrimitives(canvas.engine.data(), QPointF(), &f.formula);
    QCOMPARE(f.formula.activeGroup, 1);
    QCOMPARE(canvas.engine->kinds(), QStringList({QStringLiteral("text")}));
    QVERIFY(!f.formula.needsProgramRun(&f.formula));
    // One enabled primitive is enough to change the answer; neither the glyph nor the lines were
    // enabled before.
    glyph->enabled = 1;
    QVERIFY(f.formula.needsProgramRun(&f.formula));
}

void TestEqGraphPrim::tokensUseGroupZero()
{
    CPlaneText token;
    token.primitives = {lineAt(1), lineAt(2)};
    token.groups = {3, 0};
    // Starting from 3, a group that does exist here, shows that a token goes back to group 0
    // instead of keeping a valid choice.
    token.activeGroup = 3;
    token.selectActiveGroup(&token);
    QCOMPARE(token.activeGroup, 0);
    EqCanvas canvas;
    token.drawPrimitives(canvas.engine.data(), QPointF(), &token);
    QCOMPARE(canvas.engine->calls.size(), 1);
    // The line at 1 is in group 3 and is passed over; the line at 2, in group 0, is the single
    // call.
    QCOMPARE(canvas.engine->calls.first().rect.left(), 2.0);
}

// The test class is defined in this source file and uses Q_OBJECT, so the generated moc code has
// to be included here as well.
QTEST_MAIN(TestEqGraphPrim)
#include "tst_eqgraphprim.moc"
