// The plane figures: the handle rules of each kind with their undo steps,
// the angle labels, the segment's end markers and creation by dragging,
// geometry and properties, the page element of all ten kinds and hostile
// saved points, and pictures of the kinds and of the segment styles.

#include "LmMathCore.h"
#include "LmPlaneFigure/LmPlaneFigureItemDelegate.h"
#include "LmPlaneFigure/LmPlaneFigureItems.h"
#include "LmPlaneFigure/LmPlaneFigureObject.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmScenario.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

#include <cmath>

using Points = QVector<QPointF>;
// QTest keeps the cells of a data table by their meta-type; this declaration is what lets Points
// stand in addColumn<Points> and QFETCH.
Q_DECLARE_METATYPE(Points)

namespace {

// The horizontal run of a slanted side of height 180, as height × cos / sin of its base angle. The
// angle here is about 78.0 degrees, which gives 38.26; a new parallelogram has its top-left corner
// at (38.26, -180), and its first label reads 78.0.
const double kPar = 180 * std::cos(1.361356816555577) / std::sin(1.361356816555577);   // 38.26...
// The same for the trapezoid, whose base angle is about 70 degrees: its top side runs from x =
// 65.51 to 200 - 65.51 = 134.49 over a base from 0 to 200.
const double kTrap = 180 * std::cos(1.2217304763960306) / std::sin(1.2217304763960306);  // 65.51...

// Compares the points in order, each axis within 0.001. The same outline started at another vertex
// counts as different.
bool samePoints(const Points& a, const Points& b)
{
    // The count goes first: the loop below indexes b with a's range.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (qAbs(a.at(i).x() - b.at(i).x()) > 1e-3 || qAbs(a.at(i).y() - b.at(i).y()) > 1e-3)
            return false;
    }
    return true;
}

// The text for failure messages: QVERIFY2 alone would only say that samePoints was false, not
// which points the figure had.
QString describe(const Points& points)
{
    QStringList parts;
    for (const QPointF& p : points)
        parts << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

// Hands a mouse event straight to the item through QGraphicsScene::sendEvent, so there is no hit
// test and no search for a mouse grabber; the item need not be on top or even inside a view. Only
// the item and scene positions are filled in, both from itemPos.
void sendMouse(QGraphicsScene* scene, QGraphicsItem* item, QEvent::Type type, const QPointF& itemPos)
{
    QGraphicsSceneMouseEvent e(type);
    e.setButton(Qt::LeftButton);
    // As in Qt's own events, button() names the button that changed and buttons() the ones still
    // held, so a release has none held.
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setPos(itemPos);
    e.setScenePos(item->mapToScene(itemPos));
    e.setAccepted(false);
    scene->sendEvent(item, &e);
}

// Writes the item into a fresh element below the root of doc and returns that element. A
// QDomElement is a handle on the node, not a copy: what a test changes through it is what
// importItemXml reads later. Each call needs an empty document, since a document takes only one
// root element.
QDomElement saveItem(LmItem* item, QDomDocument& doc)
{
    QDomElement root = doc.createElement(QStringLiteral("LmMathSub"));
    doc.appendChild(root);
    QDomElement e = doc.createElement(item->exportName());
    root.appendChild(e);
    item->exportItemXml(&doc, &e, QString());
    return e;
}

// The spans as the labels should show them: without sign, one decimal, no degree sign. A kind
// without labels gives an empty list. Whether a label is visible plays no part here.
QStringList labelTexts(LmPlaneFigureGraphicsItem* figure)
{
    QStringList list;
    if (auto* labelled = dynamic_cast<LmLabelledFigureGraphicsItem*>(figure)) {
        for (ArcAngleTipGraphicsItem* label : labelled->labels())
            list << QString::number(qAbs(label->spanAngle()), 'f', 1);
    }
    return list;
}

// What is drawn around one end of a horizontal segment (pen width 2): a
// tick above only, a square (its corner too), a dot (not its corner), or
// nothing.
QString endMarker(const QImage& image, int x, int y)
{
    // A pixel counts as dark below the middle grey. The samples lie 4 pixels off the end, clear of
    // the 2-pixel segment itself, so x and y must be at least 4 pixels inside the image.
    auto dark = [&](int px, int py) { return qGray(image.pixel(px, py)) < 128; };
    const bool above = dark(x, y - 4);
    const bool below = dark(x, y + 4);
    const bool corner = dark(x - 4, y - 4);
    // The square has to be asked for before the dot, because it also covers the pixels above and
    // below. They differ at the corner sample, which is about 5.7 pixels from the end: a square of
    // half side 4 or more reaches it, a dot of radius 4 to 5 does not.
    if (above && below && corner)
        return QStringLiteral("square");
    if (above && below)
        return QStringLiteral("dot");
    if (above)
        return QStringLiteral("tick");
    if (!below)
        return QStringLiteral("none");
    // Dark only below the end fits none of the markers; the odd text makes the comparison fail
    // with a readable value.
    return QStringLiteral("?");
}

// Paints an item without a view. The item's point (0, 0) lands on the pixel at origin, and the
// item's own position is ignored. The option and the widget are null, so the paint methods of the
// figures and their labels must do without them.
QImage renderItem(QGraphicsItem* item, const QSize& size, const QPointF& origin)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(origin);
    item->paint(&p, nullptr, nullptr);
    // Labels are child items, which paint() of the figure does not draw. They are placed by pos()
    // alone, one level deep; a rotated or scaled child, or a child of a child, would not show as
    // it does on the page.
    for (QGraphicsItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        p.save();
        p.translate(child->pos());
        child->paint(&p, nullptr, nullptr);
        p.restore();
    }
    p.end();
    return image;
}

} // namespace

// Most of these tests are tables: a _data slot lists the rows and the slot of the same name runs
// once per row. init() and cleanup() enclose every row, so each starts with a new controller, page
// and core. Tests of handles, labels or the line tool put figures on that page, while tests of
// reading, copying and drawing also use figures that never join a scene and are freed by the test.
// Expected points are in item coordinates, with y growing downwards.
class tst_PlaneFigures : public QObject
{
    Q_OBJECT

private:
    // Set by init() for each row and valid only until cleanup(), which deletes the controller.
    LmMainController* c = nullptr;
    LmGraphicsScene* page = nullptr;
    LmMathCore* core = nullptr;
    // The undo stack of the main view. The tests compare its count with one taken just before the
    // action, so earlier steps do not matter.
    QUndoStack* stack() const { return c->mainView()->undoStack(); }

    // The page owns the figure after addItem, so callers must not delete it. The type must be one
    // of 65606 to 65615; for others lmCreatePlaneFigure returns null. The figure is not selected
    // yet, and handles need a selection or the adjust mode first.
    LmPlaneFigureGraphicsItem* addFigure(int type)
    {
        LmPlaneFigureGraphicsItem* figure = lmCreatePlaneFigure(type);
        page->addItem(figure);
        return figure;
    }

    // A member because installTranslator does not take ownership: the translator has to live as
    // long as the tests that read label texts.
    QTranslator m_translator;

private slots:
    void initTestCase()
    {
        // The labels' degree sign comes from the plug-in's translation.
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmMathSub_CN.qm")));
        QCoreApplication::installTranslator(&m_translator);
    }

    // Runs before every row, not only before every test. The page is taken from the view after
    // initUI, the core is built on that page, and currentSceneChanged then makes it the core's
    // current scene.
    void init()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        page = c->mainView()->lmScene();
        core = new LmMathCore(page);
        core->currentSceneChanged(page);
    }

    // Clears the pointers that must not outlive the controller. c keeps its old value, and init()
    // sets it again before the next use.
    void cleanup()
    {
        delete LmMainController::getInstance();
        page = nullptr;
        core = nullptr;
    }

    // One drag of a shown handle (the pointer's target in item coordinates):
    // the points after the drag under the kind's rules; the drag is one
    // undo step, undo gives the first points back, redo the dragged ones.
    void handleRules_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<Points>("expected");
        const double p = kPar;
        // The top-left corner stops 20 short of the top-right one, at 200 - 20 = 180, and keeps
        // its height, so the -170 of the pointer is dropped. The bottom-right corner follows to
        // 200 - 180 = 20, and the two middle points are worked out again: (200 + 20) / 2 = 110 and
        // 20 / 2 = 10.
        QTest::newRow("parallelogram top-left past top-right")
            << 65612 << 0 << QPointF(300, -170)
            << Points{{180, -180}, {200, -180}, {110, -90}, {20, 0}, {10, 0}, {0, 0}};
        // Between the limits the corner takes the pointer's x: 60 puts the bottom-right corner at
        // 200 - 60 = 140, which keeps top and bottom equally long.
        QTest::newRow("parallelogram top-left free")
            << 65612 << 0 << QPointF(60, -170)
            << Points{{60, -180}, {200, -180}, {170, -90}, {140, 0}, {70, 0}, {0, 0}};
        // The bottom side stops 20 below the top, at -160, and the corners keep their x. The slant
        // therefore changes with the height; the right middle sits at (-180 - 160) / 2 = -170.
        QTest::newRow("parallelogram bottom middle up to the top")
            << 65612 << 4 << QPointF(0, -300)
            << Points{{p, -180}, {200, -180}, {(400 - p) / 2, -170}, {200 - p, -160}, {(200 - p) / 2, -160}, {0, -160}};
        // Here too the width stops at 20. The top-right and bottom-left corners stay in place
        // while the other two move, so the outcome is the same as in the first row.
        QTest::newRow("parallelogram right middle past the left")
            << 65612 << 2 << QPointF(-50, 0)
            << Points{{180, -180}, {200, -180}, {110, -90}, {20, 0}, {10, 0}, {0, 0}};
        // The right corner stops 20 to the right of the left one, at -80, and its y is ignored.
        // The top and bottom corners move to the new middle, (-100 - 80) / 2 = -90.
        QTest::newRow("rhombus right past the left")
            << 65613 << 2 << QPointF(-200, 30) << Points{{-100, 0}, {-90, -100}, {-80, 0}, {-90, 100}};
        // The top corner moves only up and down, so x = 40 is dropped. The bottom stays at 100 and
        // the side corners go to the middle, (-150 + 100) / 2 = -25.
        QTest::newRow("rhombus top up")
            << 65613 << 1 << QPointF(40, -150) << Points{{-100, -25}, {0, -150}, {100, -25}, {0, 100}};
        // Unlike the parallelogram's corner, this one may meet its neighbour: the top side shrinks
        // to length 0 but never turns round. The base is untouched.
        QTest::newRow("trapezoid top-right past top-left")
            << 65614 << 1 << QPointF(-50, -180)
            << Points{{kTrap, -180}, {kTrap, -180}, {200, 0}, {100, 0}, {0, 0}};
        // The pointer's y moves the whole base, while its x moves only the middle point along it:
        // the corners stay at 0 and 200.
        QTest::newRow("trapezoid bottom middle up and aside")
            << 65614 << 3 << QPointF(120, -50)
            << Points{{kTrap, -180}, {200 - kTrap, -180}, {200, -50}, {120, -50}, {0, -50}};
        // When the height is held at its limit, 20 below the top, the pointer's x is not used
        // either: the middle point is at 100, not at 120.
        QTest::newRow("trapezoid bottom middle above the top")
            << 65614 << 3 << QPointF(120, -250)
            << Points{{kTrap, -180}, {200 - kTrap, -180}, {200, -160}, {100, -160}, {0, -160}};
        // The left point stays and the top and bottom points are centred again, at (-100 + 150) /
        // 2 = 25.
        QTest::newRow("ellipse right to 150") << 65609 << 2 << QPointF(150, 0)
                                              << Points{{-100, 0}, {25, -100}, {150, 0}, {25, 100}};
        QTest::newRow("ellipse bottom keeps its x") << 65609 << 3 << QPointF(70, 160)
                                                    << Points{{-100, 30}, {0, -100}, {100, 30}, {0, 160}};
        QTest::newRow("triangle vertex free") << 65610 << 1 << QPointF(-120, 90)
                                              << Points{{0, -100}, {-120, 90}, {50 * std::sqrt(3.0), 50}};
        // The vertex is point 2, after the ends of the two arms, and moving it leaves both arms
        // where they are.
        QTest::newRow("angle vertex") << 65607 << 2 << QPointF(-20, 10)
                                      << Points{{200, 0}, {200 * std::sqrt(0.75), -100}, {-20, 10}};
        QTest::newRow("segment end") << 65606 << 1 << QPointF(80, 60) << Points{{0, 0}, {80, 60}};
    }

    void handleRules()
    {
        QFETCH(int, type);
        QFETCH(int, handle);
        QFETCH(QPointF, target);
        QFETCH(Points, expected);
        LmPlaneFigureGraphicsItem* figure = addFigure(type);
        // Away from the origin, item and scene coordinates differ, so a mix-up between them would
        // show in the points.
        figure->setPos(300, 250);
        // A new segment has both points at (0, 0), so it is given a length before the drag. endPos
        // is passed as a scene position here; the other tests set it while the figure still sits
        // at the origin, where both systems agree.
        if (type == 65606)
            figure->setParameter(QStringLiteral("endPos"), figure->mapToScene(QPointF(100, 0)));
        const Points before = figure->points();
        auto* dg = qobject_cast<LmPlaneFigureItemDelegate*>(figure->delegate());
        QVERIFY(dg);
        figure->setSelected(true);
        page->updateSelectionFrame();
        // The segment shows its handles as soon as it is selected; the other kinds in the table
        // need the adjust mode.
        if (dg->handles().isEmpty())
            dg->adjust(true);
        QVERIFY(handle < dg->handles().size());
        LmHandleEllipseItem* h = dg->handles().at(handle);
        // Some handles exist only to keep the index of a dependent point and stay hidden, such as
        // three of the parallelogram's six. The table may name only shown ones.
        QVERIFY(h->data(LmHandleEllipseItem::ShownKey).toBool());
        // The handle sits on its point.
        QVERIFY((h->scenePos() - figure->mapToScene(before.at(handle))).manhattanLength() < 1e-6);
        const int steps = stack()->count();
        sendMouse(page, h, QEvent::GraphicsSceneMousePress, QPointF(0, 0));
        // The target goes from figure to scene to handle coordinates. It is mapped again for the
        // release, because the handle may have moved in the meantime and the same scene point then
        // has another position in it.
        sendMouse(page, h, QEvent::GraphicsSceneMouseMove, h->mapFromScene(figure->mapToScene(target)));
        sendMouse(page, h, QEvent::GraphicsSceneMouseRelease, h->mapFromScene(figure->mapToScene(target)));
        QVERIFY2(samePoints(figure->points(), expected), qPrintable(describe(figure->points())));
        QCOMPARE(stack()->count(), steps + 1);
        stack()->undo();
        QVERIFY2(samePoints(figure->points(), before), qPrintable(describe(figure->points())));
        // Redo is compared with the limited points, not with the pointer's target, so the step
        // must hold the points as the rules left them.
        stack()->redo();
        QVERIFY2(samePoints(figure->points(), expected), qPrintable(describe(figure->points())));
    }

    // A press and release without a move is no step.
    void handleTapIsNoStep()
    {
        LmPlaneFigureGraphicsItem* figure = addFigure(65610);
        auto* dg = qobject_cast<LmPlaneFigureItemDelegate*>(figure->delegate());
        figure->setSelected(true);
        page->updateSelectionFrame();
        dg->adjust(true);
        const int steps = stack()->count();
        LmHandleEllipseItem* h = dg->handles().first();
        sendMouse(page, h, QEvent::GraphicsSceneMousePress, QPointF(0, 0));
        sendMouse(page, h, QEvent::GraphicsSceneMouseRelease, QPointF(0, 0));
        QCOMPARE(stack()->count(), steps);
    }

    // The angle labels (absolute values, one decimal) for the figure's
    // points after a change of one point (index -1: none).
    void labels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QStringList>("texts");
        // Opposite angles are equal and neighbours add up to 180: 78.0 and 102.0. One label
        // belongs to each corner, though the figure has six points.
        QTest::newRow("new parallelogram") << 65612 << -1 << QPointF() << QStringList{"78.0", "102.0", "78.0", "102.0"};
        QTest::newRow("new triangle") << 65610 << -1 << QPointF() << QStringList{"60.0", "60.0", "60.0"};
        QTest::newRow("new angle") << 65607 << -1 << QPointF() << QStringList{"30.0"};
        QTest::newRow("angle point 1 to (0, -100)") << 65607 << 1 << QPointF(0, -100) << QStringList{"90.0"};
        // atan(100 / 173.2) is 30 degrees again, but the second arm now lies below the first on
        // screen, so the span changes sign. The label shows it without the sign.
        QTest::newRow("angle arms swapped: negative span") << 65607 << 1 << QPointF(173.2, 100) << QStringList{"30.0"};
        // The corners are then (-86.6, -100), (-86.6, 50) and (86.6, 50), with legs of 150 and
        // 173.2. The first angle is atan(173.2 / 150) = 49.1, and the last is 90 - 49.1 = 40.9.
        QTest::newRow("right triangle") << 65610 << 0 << QPointF(-50 * std::sqrt(3.0), -100)
                                        << QStringList{"49.1", "90.0", "40.9"};
        QTest::newRow("square has none") << 65611 << -1 << QPointF() << QStringList{};
    }

    void labels()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(QPointF, pos);
        QFETCH(QStringList, texts);
        LmPlaneFigureGraphicsItem* figure = addFigure(type);
        // This sets the point directly, without a handle or its drag limits. Index -1 leaves the
        // figure as it was created.
        if (index >= 0)
            figure->setParameter(QStringLiteral("changHandlePos"),
                                 QVariantMap{{QStringLiteral("index"), index}, {QStringLiteral("pos"), pos}});
        QCOMPARE(labelTexts(figure), texts);
        if (auto* labelled = dynamic_cast<LmLabelledFigureGraphicsItem*>(figure)) {
            for (ArcAngleTipGraphicsItem* label : labelled->labels()) {
                QVERIFY(label->isVisible());
                QCOMPARE(label->text(), QString::number(qAbs(label->spanAngle()), 'f', 1) + QChar(0x00B0));
            }
        }
        // The same labels after the figure went through its page element.
        QDomDocument doc;
        QDomElement e = saveItem(figure, doc);
        QScopedPointer<LmPlaneFigureGraphicsItem> read(lmCreatePlaneFigure(type));
        read->importItemXml(&doc, &e, QString());
        QCOMPARE(labelTexts(read.data()), texts);
    }

    // Labels follow the drawn flag and the angle switch, also through the
    // page element.
    void labelVisibility_data()
    {
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("angles");
        QTest::newRow("drawn, angles") << true << true;
        QTest::newRow("drawn, no angles") << true << false;
        QTest::newRow("not drawn") << false << true;
    }

    void labelVisibility()
    {
        QFETCH(bool, drawn);
        QFETCH(bool, angles);
        // The three kinds with angle labels. A kind added here must derive from
        // LmLabelledFigureGraphicsItem, because the figure read back is cast to it without a
        // check.
        for (int type : {65607, 65610, 65612}) {
            LmPlaneFigureGraphicsItem* figure = addFigure(type);
            figure->setParameter(QStringLiteral("showAngle"), angles);
            figure->setParameter(QStringLiteral("isDraw"), drawn);
            auto* labelled = dynamic_cast<LmLabelledFigureGraphicsItem*>(figure);
            QVERIFY(labelled && !labelled->labels().isEmpty());
            for (ArcAngleTipGraphicsItem* label : labelled->labels())
                QCOMPARE(label->isVisible(), drawn && angles);
            QDomDocument doc;
            QDomElement e = saveItem(figure, doc);
            QScopedPointer<LmPlaneFigureGraphicsItem> read(lmCreatePlaneFigure(type));
            read->importItemXml(&doc, &e, QString());
            // A new figure shows its labels, so hidden ones in the read figure prove that the
            // flags came from the element.
            for (ArcAngleTipGraphicsItem* label : static_cast<LmLabelledFigureGraphicsItem*>(read.data())->labels())
                QCOMPARE(label->isVisible(), drawn && angles);
        }
    }

    // The line tool: a drag from the press draws one segment; shorter than
    // 50 it is lengthened to 50 along the drag (a tap: straight up); the
    // segment is selected, its insertion one step, and the tool ends.
    void lineDrag_data()
    {
        QTest::addColumn<QPointF>("drag");
        QTest::addColumn<QPointF>("end");
        // Shorter than 50, so the end is moved out along the same direction: 20 becomes 50.
        QTest::newRow("20 to the right") << QPointF(20, 0) << QPointF(50, 0);
        // A tap has no direction to lengthen along, so the end is set to (0, -50), which is up on
        // screen.
        QTest::newRow("tap") << QPointF(0, 0) << QPointF(0, -50);
        QTest::newRow("120 to the right") << QPointF(120, 0) << QPointF(120, 0);
        // The drag is hypot(18, 24) = 30 long; scaled by 50 / 30 it ends at (-30, 40).
        QTest::newRow("30 down-left") << QPointF(-18, 24) << QPointF(-30, 40);
    }

    void lineDrag()
    {
        QFETCH(QPointF, drag);
        QFETCH(QPointF, end);
        // Choosing the kind makes the tool ready; the press after it starts the segment. The two
        // moves check that an intermediate position neither stays in the result nor adds a second
        // segment.
        core->setDrawType(65606);
        const int steps = stack()->count();
        const QPointF start(400, 300);
        core->inputDevicePress(start, 1.0);
        core->inputDeviceMove(start + drag / 2, 1.0);
        core->inputDeviceMove(start + drag, 1.0);
        core->inputDeviceRelease();
        QList<LmPlaneFigureLineGraphicsItem*> lines;
        for (QGraphicsItem* item : page->items())
            if (auto* line = dynamic_cast<LmPlaneFigureLineGraphicsItem*>(item))
                lines << line;
        QCOMPARE(lines.size(), 1);
        LmPlaneFigureLineGraphicsItem* line = lines.first();
        QCOMPARE(line->pos(), start);
        QVERIFY2(samePoints(line->points(), Points{{0, 0}, end}), qPrintable(describe(line->points())));
        QVERIFY(line->isSelected());
        QCOMPARE(stack()->count(), steps + 1);
        // One drag, one segment.
        QCOMPARE(core->objects().at(2)->drawType(), 0);
        // A second drag without a new setDrawType: at 80 it would be long enough for a segment,
        // yet the page must still hold just the one.
        core->inputDevicePress(start + QPointF(0, 100), 1.0);
        core->inputDeviceMove(start + QPointF(80, 100), 1.0);
        core->inputDeviceRelease();
        int count = 0;
        for (QGraphicsItem* item : page->items())
            count += item->type() == 65606;
        QCOMPARE(count, 1);
        stack()->undo();
        // Undo takes the segment off the page but must not destroy it, as redo needs it; this is
        // why the pointer may still be used here.
        QVERIFY(!line->QGraphicsItem::scene());
    }

    // Moves and releases without a press of the line tool do nothing.
    void lineWithoutPress()
    {
        // Two cases: the tool is chosen but the move and release come without a press, then a
        // press comes while no tool is chosen (-1). Neither may add an item.
        core->setDrawType(65606);
        const int items = page->items().size();
        core->inputDeviceMove(QPointF(10, 10), 1.0);
        core->inputDeviceRelease();
        QCOMPARE(page->items().size(), items);
        core->setDrawType(-1);
        core->inputDevicePress(QPointF(10, 10), 1.0);
        core->inputDeviceRelease();
        QCOMPARE(page->items().size(), items);
    }

    // The end markers of each style at the start and the end of a segment
    // from (40, 50) to (240, 50), pen width 2; styles beyond 9 have none.
    void lineStyles_data()
    {
        // The first styles come in threes, for both ends, the start only and the end only: 0 to 2
        // with the tick, 3 to 5 with the square.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("0") << 0 << "tick" << "tick";
        QTest::newRow("1") << 1 << "tick" << "none";
        QTest::newRow("2") << 2 << "none" << "tick";
        QTest::newRow("3") << 3 << "square" << "square";
        QTest::newRow("4") << 4 << "square" << "none";
        QTest::newRow("5") << 5 << "none" << "square";
        QTest::newRow("6") << 6 << "dot" << "dot";
        QTest::newRow("8") << 8 << "none" << "dot";
        QTest::newRow("9") << 9 << "none" << "none";
        QTest::newRow("12") << 12 << "none" << "none";
    }

    void lineStyles()
    {
        QFETCH(int, style);
        QFETCH(QString, start);
        QFETCH(QString, end);
        LmPlaneFigureLineGraphicsItem line;
        line.initFigure();
        line.setParameter(QStringLiteral("endPos"), QPointF(200, 0));
        line.setParameter(QStringLiteral("penWidth"), 2);
        line.setParameter(QStringLiteral("lineStyle"), style);
        // An unknown style such as 12 is kept as it is and not forced into the range; it merely
        // draws no markers.
        QCOMPARE(line.parameter(QStringLiteral("lineStyle")).toInt(), style);
        // The start lands on pixel (40, 50) and the end on (240, 50). That leaves 40 pixels beside
        // each end, enough for the samples of endMarker.
        const QImage image = renderItem(&line, QSize(280, 100), QPointF(40, 50));
        image.save(LmTestPaths::testBuildDir("/linestyle_%1.png").arg(style));
        QCOMPARE(endMarker(image, 40, 50), start);
        QCOMPARE(endMarker(image, 240, 50), end);
    }

    // A dashed segment keeps solid markers: every pixel of the squares is
    // dark, while the segment between them has gaps.
    void dashedLineSolidMarkers()
    {
        LmPlaneFigureLineGraphicsItem line;
        line.initFigure();
        line.setParameter(QStringLiteral("endPos"), QPointF(200, 0));
        line.setParameter(QStringLiteral("penWidth"), 2);
        line.setParameter(QStringLiteral("penStyle"), QVariant::fromValue(Qt::DashLine));
        line.setParameter(QStringLiteral("lineStyle"), 3);
        const QImage image = renderItem(&line, QSize(280, 100), QPointF(40, 50));
        image.save(LmTestPaths::testBuildDir("/linestyle_dashed.png"));
        // Nine by nine pixels around each end. A marker drawn with the dashed pen would leave
        // light pixels among them.
        for (int x : {40, 240})
            for (int dx = -4; dx <= 4; ++dx)
                for (int dy = -4; dy <= 4; ++dy)
                    QVERIFY2(qGray(image.pixel(x + dx, 50 + dy)) < 128, qPrintable(QStringLiteral("%1 %2").arg(dx).arg(dy)));
        int gaps = 0;
        // The range keeps 10 pixels away from either end, so the solid markers do not hide the
        // gaps. More than 20 of the 180 pixels must be light.
        for (int x = 50; x < 230; ++x)
            gaps += qGray(image.pixel(x, 50)) > 200;
        QVERIFY(gaps > 20);
    }

    // Geometry: coincident points, pen width, transparency and resizing.
    void coincidentPoints_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QRectF>("expected");
        // All three points at (7, 7) give a rectangle without size, which is widened to the
        // minimum around that point: 7 - 10 / 2 = 2. With a minimum of 30 it starts at 7 - 15 =
        // -8.
        QTest::newRow("delegate minimum 10") << 10.0 << QRectF(2, 2, 10, 10);
        QTest::newRow("delegate minimum 30") << 30.0 << QRectF(-8, -8, 30, 30);
        // Without a minimum the rectangle grows by 5 on each side, from 2 to 12, so the result
        // equals that of a minimum of 10. It is never empty.
        QTest::newRow("no minimum: grown by 5") << 0.0 << QRectF(2, 2, 10, 10);
    }

    void coincidentPoints()
    {
        QFETCH(double, minimum);
        QFETCH(QRectF, expected);
        LmPlaneFigureGraphicsItem* figure = addFigure(65610);
        figure->delegate()->setMinSize(minimum, minimum);
        for (int i = 0; i < 3; ++i)
            figure->setParameter(QStringLiteral("changHandlePos"),
                                 QVariantMap{{QStringLiteral("index"), i}, {QStringLiteral("pos"), QPointF(7, 7)}});
        QCOMPARE(figure->selectRect(), expected);
        // The bounding rectangle adds half the pen width, 2 for the set-up pen of 4, so that the
        // outline is repainted completely.
        QCOMPARE(figure->boundingRect(), expected.adjusted(-2, -2, 2, 2));
    }

    void penAndTransparency()
    {
        LmPlaneFigureGraphicsItem* figure = addFigure(65611);
        figure->setParameter(QStringLiteral("penWidth"), 10);
        QCOMPARE(figure->boundingRect(), figure->selectRect().adjusted(-5, -5, 5, 5));
        figure->setLmProperty(10004, 0.25);
        // Property 10004 is transparency, the complement of the pen's alpha: 0.25 gives an alpha
        // of 0.75. The tolerance allows for QColor storing alpha as an integer.
        QVERIFY(qAbs(figure->pen().color().alphaF() - 0.75) < 1e-4);
        QCOMPARE(figure->getLmProperty(10004).toDouble(), 0.25);
        QDomDocument doc;
        const QDomElement e = saveItem(figure, doc);
        // Despite its name, the attribute holds the transparency and not the alpha: 0.25, not
        // 0.75. Writing the alpha instead would turn saved figures from faint to strong.
        QCOMPARE(e.firstChildElement(QStringLiteral("extendInfo")).attribute(QStringLiteral("penAlphaf")),
                 QStringLiteral("0.25"));
        const QMap<int, QVariant> props = figure->getLmPropertys();
        // QMap returns its keys in ascending order, so the list has to be sorted too.
        QCOMPARE(props.keys(), (QList<int>{10001, 10002, 10003, 10004, 10006}));
        figure->setLmProperty(10001, QVariant::fromValue(Qt::DotLine));
        QCOMPARE(figure->pen().style(), Qt::DotLine);
        // A text that names no pen style gives no outline at all, rather than keeping the dotted
        // one set before.
        figure->setParameter(QStringLiteral("penStyle"), QStringLiteral("not a style"));
        QCOMPARE(figure->pen().style(), Qt::NoPen);
    }

    // A 200 × 200 square resized with pen 4 maps into (w - 4) × (h - 4) at
    // its top-left corner; a size not above the delegate's minimum keeps
    // the points; an arc keeps its points on the corners.
    void resize_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<Points>("expected");
        // The span of 200 maps to 100 - 4 = 96 from the top-left corner, so the far sides move
        // from 100 to -4 and the near ones stay at -100.
        QTest::newRow("square to 100") << 65611 << QSizeF(100, 100)
                                       << Points{{-100, -100}, {-4, -100}, {-4, -4}, {-100, -4}};
        // The width of 10 is not above the minimum, and that rejects the whole resize: the height
        // of 300 is not applied on its own.
        QTest::newRow("square to the minimum") << 65611 << QSizeF(10, 300)
                                               << Points{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
        // With the pen taken off, 60 by 44 leaves 56 by 40: the right point goes to -100 + 56 =
        // -44 and the lower one to -100 + 40 = -60.
        QTest::newRow("arc to 60 × 40") << 65608 << QSizeF(60, 44) << Points{{-100, -100}, {-44, -100}, {-100, -60}};
        QTest::newRow("segment keeps its points") << 65606 << QSizeF(60, 60) << Points{{0, 0}, {0, 0}};
    }

    void resize()
    {
        QFETCH(int, type);
        QFETCH(QSizeF, size);
        QFETCH(Points, expected);
        LmPlaneFigureGraphicsItem* figure = addFigure(type);
        figure->resize(size.width(), size.height());
        QVERIFY2(samePoints(figure->points(), expected), qPrintable(describe(figure->points())));
    }

    // Every kind through its page element: points, pen, drawn flag, angle
    // switch, line style and identity come back.
    void saveAndRead_data()
    {
        QTest::addColumn<int>("type");
        for (int type = 65606; type <= 65615; ++type)
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }

    void saveAndRead()
    {
        QFETCH(int, type);
        LmPlaneFigureGraphicsItem* figure = addFigure(type);
        // Set before setPos further down, while item and scene coordinates are still the same.
        if (type == 65606)
            figure->setParameter(QStringLiteral("endPos"), QPointF(70, -20));
        if (type == 65615) {
            auto* polygon = static_cast<LmPlaneFigurePolygonGraphicsItem*>(figure);
            // Seven vertices instead of the three of a new polygon, so the count too has to come
            // from the element.
            polygon->initFigure(7);
        }
        // Moves the first point off its set-up place, since a reader that ignored the saved points
        // would otherwise pass. The arc keeps its set-up points.
        if (type != 65608)
            figure->setParameter(QStringLiteral("changHandlePos"),
                                 QVariantMap{{QStringLiteral("index"), 0},
                                             {QStringLiteral("pos"), figure->points().at(0) + QPointF(3.5, -4.25)}});
        figure->setParameter(QStringLiteral("penColor"), QColor(20, 140, 60));
        figure->setParameter(QStringLiteral("penWidth"), 6);
        figure->setParameter(QStringLiteral("showAngle"), false);
        figure->setParameter(QStringLiteral("lineStyle"), 4);
        figure->setPos(33, 44);
        QDomDocument doc;
        QDomElement e = saveItem(figure, doc);
        QCOMPARE(e.tagName(), figure->exportName());
        // The tag name is how a reader finds the kind, so exportName and lmPlaneFigureType must
        // stay inverse to each other for all ten types.
        QCOMPARE(lmPlaneFigureType(e.tagName()), type);

        LmPlaneFigureGraphicsItem* read = nullptr;
        // The segment and the polygon are read into bare objects without initFigure, so
        // importItemXml has to set up everything itself; the others come from the factory.
        switch (type) {
        case 65606: read = new LmPlaneFigureLineGraphicsItem(nullptr); break;
        case 65615: read = new LmPlaneFigurePolygonGraphicsItem(nullptr); break;
        default: read = lmCreatePlaneFigure(type); break;
        }
        QScopedPointer<LmPlaneFigureGraphicsItem> guard(read);
        read->importItemXml(&doc, &e, QString());
        QCOMPARE(read->type(), type);
        QVERIFY2(samePoints(read->points(), figure->points()), qPrintable(describe(read->points())));
        QCOMPARE(read->pen(), figure->pen());
        QCOMPARE(read->showAngle(), false);
        QCOMPARE(read->pos(), QPointF(33, 44));
        // Reading restores the same identity.
        QCOMPARE(read->uuid(), figure->uuid());
        // The style was set on every kind, but only the segment has one; the others answer -1.
        QCOMPARE(read->parameter(QStringLiteral("lineStyle")).toInt(), type == 65606 ? 4 : -1);
        QCOMPARE(read->selectRect(), figure->selectRect());
        QVERIFY(read->delegate());
    }

    // A saved "handlePos" that is empty, too short, not numbers, not finite
    // or enormous: the figure keeps its set-up points (at most the points
    // its kind uses; a polygon at most 360) and the rest of the element.
    void hostilePoints_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("defaults");
        // Built once and shared by the rows: a million times the four characters "1,1^" in the
        // reserved 4,000,000, with the last separator cut off.
        static const QString million = [] {
            QString s;
            s.reserve(4000000);
            for (int i = 0; i < 1000000; ++i)
                s += QStringLiteral("1,1^");
            s.chop(1);
            return s;
        }();
        // The number of points of each kind, indexed by type - 65606: for instance 6 for the
        // parallelogram, 65612. The last entry is the triangle that a polygon starts as.
        const int counts[] = {2, 3, 3, 4, 3, 4, 6, 4, 5, 3};
        for (int type = 65606; type <= 65615; ++type) {
            const int n = counts[type - 65606];
            const QString t = QString::number(type);
            QTest::newRow(qPrintable(t + " empty")) << type << QString() << n << true;
            QTest::newRow(qPrintable(t + " one point")) << type << QStringLiteral("5,5") << n << true;
            QTest::newRow(qPrintable(t + " ^^")) << type << QStringLiteral("^^") << n << true;
            // Six parts: a polygon asks for a hexagon and keeps its own.
            const int six = type == 65615 ? 6 : n;
            // (Its set-up hexagon then takes the saved size: only its count is
            // compared.)
            QTest::newRow(qPrintable(t + " nan")) << type << QStringLiteral("nan,1^1,1^1,1^1,1^1,1^1,1") << six
                                                  << (type != 65615);
            QTest::newRow(qPrintable(t + " inf")) << type << QStringLiteral("1,1^1,inf^1,1^1,1^1,1^1,1") << six
                                                  << (type != 65615);
            // A million parts: one kind of each family is enough (it is slow
            // under the sanitizers).
            if (type == 65606 || type == 65612 || type == 65615)
                QTest::newRow(qPrintable(t + " a million")) << type << million << (type == 65615 ? 360 : n) << false;
        }
        QTest::newRow("polygon of 4 kept") << 65615 << QStringLiteral("1,2^3,4^5,6^7,8") << 4 << false;
        QTest::newRow("polygon of 2: triangle") << 65615 << QStringLiteral("1,2^3,4") << 3 << true;
    }

    void hostilePoints()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, defaults);
        QScopedPointer<LmPlaneFigureGraphicsItem> source(lmCreatePlaneFigure(type));
        // A colour that a new figure does not have: finding it again shows that bad points do not
        // stop the reading of the rest.
        source->setParameter(QStringLiteral("penColor"), QColor(200, 10, 10));
        QDomDocument doc;
        QDomElement e = saveItem(source.data(), doc);
        QDomElement info = e.firstChildElement(QStringLiteral("extendInfo"));
        // info refers to the node inside doc, so this replaces the saved points that importItemXml
        // sees below.
        info.setAttribute(QStringLiteral("handlePos"), text);
        auto* read = static_cast<LmPlaneFigureGraphicsItem*>(LmMathCore::createItem(type));
        QScopedPointer<LmPlaneFigureGraphicsItem> guard(read);
        read->importItemXml(&doc, &e, QString());
        QCOMPARE(read->points().size(), count);
        QCOMPARE(read->pen().color(), QColor(200, 10, 10));
        if (defaults) {
            QScopedPointer<LmPlaneFigureGraphicsItem> fresh(lmCreatePlaneFigure(type));
            // The polygon's set-up points depend on its count, so the figure to compare with needs
            // the same count.
            if (type == 65615)
                static_cast<LmPlaneFigurePolygonGraphicsItem*>(fresh.data())->initFigure(count);
            QVERIFY2(samePoints(read->points(), fresh->points()),
                     qPrintable(describe(read->points()) + QLatin1String(" / ") + describe(fresh->points())));
        } else if (text.size() > 100 || text.startsWith(QLatin1String("1,2"))) {
            QVERIFY(read->points().first() == QPointF(1, 1) || read->points().first() == QPointF(1, 2));
        }
        // Comparisons with NaN are false, so samePoints would not notice such a coordinate; it has
        // to be looked for separately.
        for (const QPointF& p : read->points())
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        // After the million parts all points coincide at (1, 1), so this holds only because a
        // rectangle without size is grown.
        QVERIFY(read->boundingRect().isValid());
    }

    // A regular polygon: its first vertex at the top, the others clockwise
    // on screen, all on the circle of radius 100; below 3 a triangle, above
    // 360 at most 360.
    void polygon_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("made");
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("2") << 2 << 3;
        QTest::newRow("360") << 360 << 360;
        QTest::newRow("100000") << 100000 << 360;
    }

    void polygon()
    {
        QFETCH(int, asked);
        QFETCH(int, made);
        LmPlaneFigurePolygonGraphicsItem polygon;
        polygon.initFigure(asked);
        QCOMPARE(polygon.points().size(), made);
        // Sine and cosine leave a tiny rest, so x is only close to 0.
        QVERIFY(qAbs(polygon.points().at(0).x()) < 1e-9);
        QCOMPARE(polygon.points().at(0).y(), -100.0);
        // From the top, a second vertex to the right means clockwise, as y grows downwards.
        QVERIFY(polygon.points().at(1).x() > 0);
        for (const QPointF& p : polygon.points())
            QVERIFY(qAbs(std::hypot(p.x(), p.y()) - 100) < 1e-6);
        // Handles made without a delegate belong to the caller, so the test deletes them itself.
        const QList<LmHandleEllipseItem*> handles = polygon.createHandles();
        QCOMPARE(handles.size(), made);
        qDeleteAll(handles);
    }

    // A copy keeps points, pen, line style and labels, under a new identity.
    void deepCopy_data()
    {
        QTest::addColumn<int>("type");
        for (int type = 65606; type <= 65615; ++type)
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }

    void deepCopy()
    {
        QFETCH(int, type);
        QScopedPointer<LmPlaneFigureGraphicsItem> figure(lmCreatePlaneFigure(type));
        if (type == 65615)
            static_cast<LmPlaneFigurePolygonGraphicsItem*>(figure.data())->initFigure(6);
        if (type == 65606)
            figure->setParameter(QStringLiteral("endPos"), QPointF(90, 10));
        // Applied after initFigure and endPos, which set points themselves. The segment's end goes
        // from (90, 10) to (79, 17), so the copy must take the current points and not set them up
        // again.
        figure->setParameter(QStringLiteral("changHandlePos"),
                             QVariantMap{{QStringLiteral("index"), 1},
                                         {QStringLiteral("pos"), figure->points().at(1) + QPointF(-11, 7)}});
        figure->setParameter(QStringLiteral("penColor"), QColor(Qt::blue));
        figure->setParameter(QStringLiteral("lineStyle"), 6);
        QScopedPointer<LmItem> copy(figure->deepCopy());
        auto* other = dynamic_cast<LmPlaneFigureGraphicsItem*>(copy.data());
        QVERIFY(other);
        QCOMPARE(other->type(), type);
        QVERIFY2(samePoints(other->points(), figure->points()), qPrintable(describe(other->points())));
        QCOMPARE(other->pen().color(), QColor(Qt::blue));
        QCOMPARE(other->parameter(QStringLiteral("lineStyle")), figure->parameter(QStringLiteral("lineStyle")));
        QCOMPARE(labelTexts(other), labelTexts(figure.data()));
        QVERIFY(other->delegate());
    }

    // Types outside the plane kinds make nothing; a figure's state goes only
    // onto a figure of its own kind.
    void kindBounds()
    {
        // The two neighbours of the valid range, 65605 and 65616, catch a bound that is off by
        // one.
        for (int type : {0, -1, 65605, 65616})
            QVERIFY2(!lmCreatePlaneFigure(type), qPrintable(QString::number(type)));
        QScopedPointer<LmPlaneFigureGraphicsItem> triangle(lmCreatePlaneFigure(65610));
        QScopedPointer<LmPlaneFigureGraphicsItem> parallelogram(lmCreatePlaneFigure(65612));
        triangle->setParameter(QStringLiteral("penColor"), QColor(1, 2, 3));
        const QVector<QPointF> before = parallelogram->points();
        // The call goes from the triangle to the parallelogram. Three points put into a figure of
        // six would break its handle rules, so nothing is copied, not even the colour.
        triangle->copyItemParameters(parallelogram.data());
        QCOMPARE(parallelogram->points(), before);
        QVERIFY(parallelogram->pen().color() != QColor(1, 2, 3));
    }

    // Pictures of the ten kinds with their labels, three pixels of each
    // kind's outline checked.
    void pictures()
    {
        QImage sheet(5 * 260, 2 * 260, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        for (int type = 65606; type <= 65615; ++type) {
            QScopedPointer<LmPlaneFigureGraphicsItem> figure(lmCreatePlaneFigure(type));
            if (type == 65606)
                figure->setParameter(QStringLiteral("endPos"), QPointF(150, -60));
            if (type == 65615)
                static_cast<LmPlaneFigurePolygonGraphicsItem*>(figure.data())->initFigure(6);
            const QRectF b = figure->boundingRect();
            // The origin is chosen so that the middle of the bounding rectangle lands in the
            // middle of the 260-pixel tile.
            const QImage image = renderItem(figure.data(), QSize(260, 260), QPointF(130, 130) - b.center());
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            QVERIFY2(dark > 200, qPrintable(QString::number(type)));
            const QPointF origin = QPointF(130, 130) - b.center();
            // The first two points, shifted like the drawing and rounded to a pixel. They lie on
            // the outline, whose pen is wide enough to cover the rounding.
            for (const QPointF& p : figure->points().mid(0, 2)) {
                if (type == 65608 && p == figure->points().at(0))
                    continue;   // the arc's centre is not on the arc
                const QPoint at = (p + origin).toPoint();
                QVERIFY2(qGray(image.pixel(at)) < 128, qPrintable(QStringLiteral("%1 %2,%3").arg(type).arg(p.x()).arg(p.y())));
            }
            QPainter sp(&sheet);
            const int i = type - 65606;
            // Five tiles to a row: type 65612 has i = 6 and goes to column 1, row 1, at (260,
            // 260).
            sp.drawImage((i % 5) * 260, (i / 5) * 260, image);
        }
        sheet.save(LmTestPaths::testBuildDir("/planefigures.png"));
    }
};

// Supplies main() with an application object. As the Q_OBJECT class is defined in a .cpp, its moc
// output has to be included after it.
QTEST_MAIN(tst_PlaneFigures)
#include "tst_planefigures.moc"
