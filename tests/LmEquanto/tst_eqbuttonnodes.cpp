// Nodes made from the library's own formula buttons: every one is made, laid
// out by its program with every object placed inside it, and drawn. Contact
// sheets for a reviewer (PNGs under the build tree): every formula button
// of a toolbar with empty slots and with slots holding x and y, and every
// fence around contents of three heights.
#include <QtTest>

#include "CGraphPrim.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "eq_formula_builders.h"

#include <cmath>

using namespace EqBuild;

namespace {

const FBtnToolbarSet &buttonSet()
{
    return *globalsStorage().toolbarSet();
}

// Slot i holds "x" or "y", by turns.
CFormulaNode *filled(const FXmlBtn &button)
{
    CFormulaNode *f = createFormulaFromButton(button);
    for (int i = 0; f && i < f->childCount(); ++i)
        fill(slotLine(f, i), {i % 2 ? "y" : "x"});
    return f;
}

const double kScale = 4;

// Lays the root out with a margin and draws it at kScale. Without
// plainOutput empty slots are drawn as the editor draws them (dashed boxes).
QImage render(CRootNode &root, int plainOutput)
{
    root.marginLeft = root.marginRight = root.marginTop = root.marginBottom = 8;
    root.recalcTree();
    QImage image(int(std::ceil(root.width * kScale)) + 1, int(std::ceil(root.height * kScale)) + 1,
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
    engine->plainOutput = quint8(plainOutput);
    engine->scale(kScale, kScale);
    root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
    releaseDrawEngine(engine);
    return image;
}

// Draws the root into a picture under the build tree's "png" folder, empty
// slots as dashed boxes, so that the objects of an empty node do not read as
// strokes of its filled neighbour.
QImage drawSheet(CRootNode &root, const QString &fileName)
{
    const QImage sheet = render(root, 0);
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QDir().mkpath(folder);
    sheet.save(folder + QLatin1Char('/') + fileName);
    return sheet;
}

// Every token of a tree, the tree's root first.
void collectTokens(const CNode *node, QVector<const CPlaneText *> &out)
{
    if (node->nodeType == NODE_TOKEN) {
        out.append(static_cast<const CPlaneText *>(node));
        return;
    }
    for (const CNode *child : static_cast<const CParentNode *>(node)->children())
        collectTokens(child, out);
}

// The first dark pixel of an image; (-1, -1) when there is none.
QPoint firstInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return QPoint(x, y);
    return QPoint(-1, -1);
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
    return false;
}

} // namespace

class TestEqButtonNodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFormulaButton_data();
    void everyFormulaButton();
    void everythingDrawnInItsBox_data();
    void everythingDrawnInItsBox();
    void contactSheets();
    void fencesAtThreeHeights();
    void doubleBarsApart_data();
    void doubleBarsApart();
    void binomialFencesBesideSlots_data();
    void binomialFencesBesideSlots();
};

void TestEqButtonNodes::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
    QCOMPARE(buttonSet().count(), 40);
}

void TestEqButtonNodes::everyFormulaButton_data()
{
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("empty");
    for (int t = 0; t < buttonSet().count(); ++t) {
        for (int i = 0; i < buttonSet().at(t).count(); ++i) {
            const FXmlBtn &b = buttonSet().at(t).at(i);
            if (b.kind != FBtn::KindFormula)
                continue;
            QTest::newRow(qPrintable(b.id + QStringLiteral(" empty"))) << t << i << true;
            QTest::newRow(qPrintable(b.id + QStringLiteral(" filled"))) << t << i << false;
        }
    }
}

void TestEqButtonNodes::everyFormulaButton()
{
    QFETCH(int, toolbar);
    QFETCH(int, index);
    QFETCH(bool, empty);
    const FXmlBtn &b = buttonSet().at(toolbar).at(index);
    const int messagesBefore = globalsStorage().diagnostics().count();
    CRootNode root;
    CFormulaNode *f = empty ? createFormulaFromButton(b) : filled(b);
    QVERIFY(f);
    const bool table = b.valueText.compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
    QCOMPARE(f->childCount(), table ? b.rows * b.columns : b.slotList.size());
    fill(root.lineAt(0), {"a", f, "b"});
    root.recalcTree();
    QVERIFY(f->button);
    QVERIFY(!f->hasFlag(FBTN_UNKNOWN_BUTTON));
    QVERIFY(f->width > 0 && f->height > 0);
    QCOMPARE(f->primitives.size(), b.graphics.size());
    // Every object the program places lies inside the node (a pen's width
    // of room at the edges).
    const double pen = 2.0;
    for (int p = 0; p < f->primitives.size(); ++p) {
        const QRectF box = f->primitives.at(p)->box().normalized();
        QVERIFY2(std::isfinite(box.left()) && std::isfinite(box.bottom()), qPrintable(b.id));
        QVERIFY2(box.left() >= -pen && box.right() <= f->width + pen && box.top() >= -pen
                     && box.bottom() <= f->height + pen,
                 qPrintable(QStringLiteral("%1 object %2: %3,%4 %5x%6 in %7x%8")
                                .arg(b.id)
                                .arg(p)
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(f->width)
                                .arg(f->height)));
    }
    // Every slot lies inside the node.
    for (const CNode *slotFrame : f->children()) {
        QVERIFY(slotFrame->x >= -1e-9 && slotFrame->y >= -1e-9);
        QVERIFY(slotFrame->x + slotFrame->width <= f->width + 1e-9);
        QVERIFY(slotFrame->y + slotFrame->height <= f->height + 1e-9);
    }
    QCOMPARE(globalsStorage().diagnostics().count(), messagesBefore);
}

void TestEqButtonNodes::everythingDrawnInItsBox_data()
{
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<int>("index");
    for (int t = 0; t < buttonSet().count(); ++t)
        for (int i = 0; i < buttonSet().at(t).count(); ++i)
            if (buttonSet().at(t).at(i).kind == FBtn::KindFormula)
                QTest::newRow(qPrintable(buttonSet().at(t).at(i).id)) << t << i;
}

// A node made from a button and filled with x and y is drawn; painting white
// over the laid-out box of every token and every object of the node (with a
// little room for italic overhang, pen widths and outline offsets) must leave
// no ink: text drawn away from its token, or an object away from the box its
// program gave it, shows as ink left over.
void TestEqButtonNodes::everythingDrawnInItsBox()
{
    QFETCH(int, toolbar);
    QFETCH(int, index);
    const FXmlBtn &b = buttonSet().at(toolbar).at(index);
    CRootNode root;
    CFormulaNode *f = filled(b);
    fill(root.lineAt(0), {f});
    QImage image = render(root, 1);
    QVERIFY(hasInk(image));

    QPainter painter(&image);
    painter.setTransform(QTransform::fromScale(kScale, kScale));
    const auto clear = [&painter](const QRectF &box, double room) {
        painter.fillRect(box.normalized().adjusted(-room, -room, room, room), Qt::white);
    };
    const double em = currentLengthUnits()[0];
    QVector<const CPlaneText *> tokens;
    collectTokens(f, tokens);
    QVERIFY(!tokens.isEmpty());
    for (const CPlaneText *t : tokens)
        clear(QRectF(t->absolutePosition(), QSizeF(t->width, t->height)), em / 3);
    const QPointF at = f->absolutePosition();
    for (const CGraphPrim *p : f->primitives) {
        QRectF box = p->kind == PRIM_TEXT ? static_cast<const CGraphText *>(p)->placeText(f) : p->box();
        double room = p->penWidth + 1;
        if (p->kind == PRIM_SPLINE_EX) {
            const auto *outline = static_cast<const CGraphBSplineEx *>(p);
            room += qMax(std::fabs(outline->offsetDirectionX), std::fabs(outline->offsetDirectionY));
        }
        clear(box.translated(at), p->kind == PRIM_TEXT ? em / 3 : room);
    }
    painter.end();
    const QPoint left = firstInk(image);
    QVERIFY2(left.x() < 0, qPrintable(QStringLiteral("%1: ink outside every box at %2,%3 (node units)")
                                          .arg(b.id)
                                          .arg(left.x() / kScale)
                                          .arg(left.y() / kScale)));
}

void TestEqButtonNodes::contactSheets()
{
    int sheets = 0;
    for (int t = 0; t < buttonSet().count(); ++t) {
        const FBtnToolbar &toolbar = buttonSet().at(t);
        CRootNode root;
        int nodes = 0;
        for (const FXmlBtn &b : toolbar) {
            if (b.kind != FBtn::KindFormula)
                continue;
            fill(root.lineAt(0), {createFormulaFromButton(b), "  ", filled(b), "    "});
            nodes += 2;
        }
        if (!nodes)
            continue;
        const QString name = toolbar.id.mid(3, toolbar.id.size() - 4).toLower();
        const QImage sheet = drawSheet(root, QStringLiteral("buttons_%1.png").arg(name));
        QVERIFY2(hasInk(sheet), qPrintable(name));
        ++sheets;
    }
    QCOMPARE(sheets, 8);
}

void TestEqButtonNodes::fencesAtThreeHeights()
{
    int toolbarIndex = -1, fractionIndex = -1;
    QCOMPARE(buttonSet().findButton(QStringLiteral("@fraction"), toolbarIndex, fractionIndex), 0);
    const FXmlBtn &fraction = buttonSet().at(toolbarIndex).at(fractionIndex);
    int fenceToolbar = -1;
    for (int t = 0; t < buttonSet().count(); ++t)
        if (buttonSet().at(t).id == QLatin1String("@t@Fence@"))
            fenceToolbar = t;
    QVERIFY(fenceToolbar >= 0);

    CRootNode root;
    for (const FXmlBtn &fence : buttonSet().at(fenceToolbar)) {
        CFormulaNode *nodes[3] = {
            make(fence, {{"x"}}),
            make(fence, {{make(fraction, {{"x"}, {"y"}})}}),
            make(fence, {{make(fraction, {{make(fraction, {{"1"}, {"x"}})}, {make(fraction, {{"1"}, {"y"}})}})}})};
        fill(root.lineAt(0), {nodes[0], nodes[1], nodes[2], "  "});
        root.recalcTree();
        // The fences grow with what they hold: their tallest piece too.
        auto tallest = [](const CFormulaNode *f) {
            double h = 0;
            for (const CGraphPrim *p : f->primitives)
                h = qMax(h, p->box().normalized().height());
            return h;
        };
        for (int k = 1; k < 3; ++k) {
            QVERIFY2(nodes[k]->height > nodes[k - 1]->height, qPrintable(fence.id));
            QVERIFY2(tallest(nodes[k]) > tallest(nodes[k - 1]), qPrintable(fence.id));
        }
    }
    QVERIFY(hasInk(drawSheet(root, QStringLiteral("fences_three_heights.png"))));
}

void TestEqButtonNodes::doubleBarsApart_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("opening");
    QTest::addColumn<bool>("closing");
    QTest::newRow("norm") << QStringLiteral("@norm") << true << true;
    QTest::newRow("opening") << QStringLiteral("|| left") << true << false;
    QTest::newRow("closing") << QStringLiteral("|| right") << false << true;
}

// A double bar drawn at the editor's own scale with the thinnest pen shows two
// strokes with clear paper between them, not one thick bar.
void TestEqButtonNodes::doubleBarsApart()
{
    QFETCH(QString, id);
    QFETCH(bool, opening);
    QFETCH(bool, closing);
    int toolbar = -1, index = -1;
    QCOMPARE(buttonSet().findButton(id, toolbar, index), 0);
    CRootNode root;
    CFormulaNode *f = filled(buttonSet().at(toolbar).at(index));
    fill(root.lineAt(0), {f});
    root.marginLeft = root.marginRight = root.marginTop = root.marginBottom = 8;
    root.recalcTree();
    for (const CGraphPrim *p : f->primitives)
        QCOMPARE(p->penWidth, 1.0);
    QImage image(int(std::ceil(root.width)) + 1, int(std::ceil(root.height)) + 1, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
        engine->plainOutput = 1;
        root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
        releaseDrawEngine(engine);
    }
    // The bars stand in the side margins of the node's slot; count the runs
    // of ink across each margin at the node's middle height.
    const QPointF at = f->absolutePosition();
    const int y = int(at.y() + f->height / 2);
    const auto runs = [&image, y](double from, double to) {
        int count = 0;
        bool inInk = false;
        for (int x = int(std::floor(from)); x < int(std::floor(to)); ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 224;
            if (ink && !inInk)
                ++count;
            inInk = ink;
        }
        return count;
    };
    const CNode *slot = f->childAt(0);
    if (opening)
        QCOMPARE(runs(at.x(), at.x() + slot->x + slot->marginLeft), 2);
    if (closing)
        QCOMPARE(runs(at.x() + slot->x + slot->width - slot->marginRight, at.x() + f->width + 1), 2);
}

void TestEqButtonNodes::binomialFencesBesideSlots_data()
{
    // What the two places of the binomial coefficient hold: 0 empty, 1 "x"
    // and "y", 2 a wide upper place, 3 a wide lower place, 4 a fraction in
    // the upper place.
    QTest::addColumn<int>("contents");
    QTest::newRow("empty places") << 0;
    QTest::newRow("x over y") << 1;
    QTest::newRow("wide upper place") << 2;
    QTest::newRow("wide lower place") << 3;
    QTest::newRow("tall upper place") << 4;
}

// The binomial coefficient's parentheses stand beside the two stacked places
// and as tall as both together: no parenthesis covers a place's content (an
// empty place's dashed box included), and both lie inside the node's box.
// The icon of the button is drawn from the same layout.
void TestEqButtonNodes::binomialFencesBesideSlots()
{
    QFETCH(int, contents);
    int toolbar = -1, index = -1;
    QCOMPARE(buttonSet().findButton(QStringLiteral("@binomial"), toolbar, index), 0);
    const FXmlBtn &binomial = buttonSet().at(toolbar).at(index);
    int fractionToolbar = -1, fractionIndex = -1;
    QCOMPARE(buttonSet().findButton(QStringLiteral("@fraction"), fractionToolbar, fractionIndex), 0);
    const FXmlBtn &fraction = buttonSet().at(fractionToolbar).at(fractionIndex);
    CFormulaNode *f = nullptr;
    switch (contents) {
    case 0: f = createFormulaFromButton(binomial); break;
    case 1: f = make(binomial, {{"x"}, {"y"}}); break;
    case 2: f = make(binomial, {{"n", "+", "1000"}, {"k"}}); break;
    case 3: f = make(binomial, {{"n"}, {"k", "+", "1000"}}); break;
    default: f = make(binomial, {{make(fraction, {{"1"}, {"n"}})}, {"k"}}); break;
    }
    QVERIFY(f);
    QCOMPARE(f->childCount(), 2);
    CRootNode root;
    fill(root.lineAt(0), {"a", f, "b"});
    drawSheet(root, QStringLiteral("binomial_%1.png").arg(contents));
    QCOMPARE(f->primitives.size(), 2);
    const QPointF at = f->absolutePosition();
    // What each place shows: its lines, or the empty line's box.
    QVector<QRectF> places;
    for (const CNode *frame : f->children()) {
        const QPointF frameAt = frame->absolutePosition();
        for (const CNode *line : static_cast<const CParentNode *>(frame)->children())
            places.append(QRectF(frameAt + QPointF(line->x, line->y), QSizeF(line->width, line->height)));
    }
    QCOMPARE(places.size(), 2);
    QRectF pair = places.at(0) | places.at(1);
    for (int p = 0; p < 2; ++p) {
        const QRectF fence = f->primitives.at(p)->box().normalized().translated(at);
        const QString where = QStringLiteral("parenthesis %1 at %2..%3, places %4..%5 and %6..%7, node %8..%9")
                                  .arg(p)
                                  .arg(fence.left())
                                  .arg(fence.right())
                                  .arg(places.at(0).left())
                                  .arg(places.at(0).right())
                                  .arg(places.at(1).left())
                                  .arg(places.at(1).right())
                                  .arg(at.x())
                                  .arg(at.x() + f->width);
        for (const QRectF &place : places)
            QVERIFY2(!fence.intersects(place), qPrintable(where));
        // Beside the pair: the opening one left of both places, the closing
        // one right of both, each reaching over the pair's height.
        QVERIFY2(p == 0 ? fence.right() <= pair.left() : fence.left() >= pair.right(), qPrintable(where));
        QVERIFY2(fence.top() <= pair.top() + 1 && fence.bottom() >= pair.bottom() - 1, qPrintable(where));
        // Inside the node's own box.
        QVERIFY2(fence.left() >= at.x() - 1e-9 && fence.right() <= at.x() + f->width + 1e-9, qPrintable(where));
        QVERIFY2(fence.top() >= at.y() - 1e-9 && fence.bottom() <= at.y() + f->height + 1e-9, qPrintable(where));
    }
}

QTEST_MAIN(TestEqButtonNodes)
#include "tst_eqbuttonnodes.moc"
