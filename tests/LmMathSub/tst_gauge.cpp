// The ruler, the set squares and the compasses with the lines and arcs
// drawn along them: picking
// the instrument under a press, the drawing edges and their lines with the
// length readout and undo step, the instruments' own turning, stretching,
// scaling and closing in the board's window, the drawn items (end markers,
// hit area, arcs, protractor outlines) with their page elements and hostile
// saved values, and pictures of the instruments.

#include "LmGauge/LmGaugeItems.h"
#include "LmGauge/LmGaugeObject.h"
#include "LmGauge/LmGraphicsRuler.h"
#include "LmGauge/LmGraphicsSetSquare.h"
#include "LmGauge/LmGraphicsWCompass.h"
#include "LmMathCore.h"
#include "LmMathSubImpl.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmScenario.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPicture>
#include <QStyleOptionGraphicsItem>
#include <QUndoStack>
#include <QtTest>

#include <cmath>

namespace {

void sendMouse(QGraphicsItem* item, QEvent::Type type, const QPointF& itemPos, const QPointF& lastItemPos = QPointF())
{
    QGraphicsSceneMouseEvent e(type);
    e.setButton(Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setPos(itemPos);
    e.setLastPos(lastItemPos.isNull() ? itemPos : lastItemPos);
    e.setScenePos(item->mapToScene(itemPos));
    e.setLastScenePos(item->mapToScene(e.lastPos()));
    e.setAccepted(false);
    item->scene()->sendEvent(item, &e);
}

QList<QGraphicsItem*> itemsOfType(QGraphicsScene* page, int type)
{
    QList<QGraphicsItem*> list;
    for (QGraphicsItem* item : page->items())
        if (item->type() == type)
            list << item;
    return list;
}

// p turned by degrees about centre, clockwise on the screen.
QPointF turnAbout(const QPointF& centre, const QPointF& p, double degrees)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t.map(p);
}

bool near(const QPointF& a, const QPointF& b, double tolerance = 1e-6)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// A stand-in for an instrument whose pictures pick it (the protractor's
// type) with one picture beside its body.
class IconInstrument : public QGraphicsRectItem
{
public:
    IconInstrument() : QGraphicsRectItem(0, 0, 100, 100)
    {
        icon = new QGraphicsSvgItem(QStringLiteral(":/LmGauge/res/imgs/close.svg"), this);
        icon->setPos(300, 0);
    }
    int type() const override { return LmMathKind::Protractor; }
    QGraphicsSvgItem* icon = nullptr;
};

// The page element of one arc with the given attributes.
QByteArray arcSection(const QString& radius, const QString& start, const QString& span)
{
    return QStringLiteral("<LmMathSub><gaugeSectorItem><GaugeSectorInfo pos=\"0,0\" radius=\"%1\" startAngle=\"%2\" "
                          "centerPoint=\"50,50\" spanAngle=\"%3\" penAlphaf=\"0\"/></gaugeSectorItem></LmMathSub>")
        .arg(radius, start, span)
        .toUtf8();
}

} // namespace

class tst_Gauge : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmGraphicsScene* page = nullptr;
    LmMathCore* core = nullptr;

    LmGaugeObject* gauge() const { return static_cast<LmGaugeObject*>(core->objects().first()); }
    QUndoStack* stack() const { return c->mainView()->undoStack(); }

    template <class T>
    T* add(const QPointF& pos = QPointF())
    {
        auto* item = new T;
        item->setPos(pos);
        page->addItem(item);
        return item;
    }

    // One stroke through the page core: press, moves, release.
    void stroke(const QList<QPointF>& scenePoints)
    {
        core->inputDevicePress(scenePoints.first(), 1.0);
        for (int i = 1; i < scenePoints.size(); ++i)
            core->inputDeviceMove(scenePoints.at(i), 1.0);
        core->inputDeviceRelease();
    }

    QImage renderPage(const QRectF& sceneRect)
    {
        QImage image(sceneRect.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page->render(&painter, QRectF(QPointF(0, 0), sceneRect.size()), sceneRect);
        return image;
    }

    void showWindow()
    {
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
    }

    // A gesture on the board's viewport between scene points.
    void dragInView(const QPointF& from, const QPointF& to)
    {
        LmGraphicsView* view = c->mainView();
        QWidget* port = view->viewport();
        const QPoint a = view->mapFromScene(from);
        const QPoint b = view->mapFromScene(to);
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, a);
        QMouseEvent move(QEvent::MouseMove, b, port->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, b);
    }

private slots:
    void init()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        page = c->mainView()->lmScene();
        core = new LmMathCore(page);
        core->currentSceneChanged(page);
    }

    void cleanup()
    {
        delete LmMainController::getInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        page = nullptr;
        core = nullptr;
    }

    // The instrument under a press: within 17 units of its outline, the
    // topmost of overlapping ones, the body of an instrument whose picture
    // was pressed; nothing elsewhere.
    void picking_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("15 outside the ruler") << "outside";
        QTest::newRow("25 outside the ruler") << "far";
        QTest::newRow("overlap, set square on top") << "overlap";
        QTest::newRow("an instrument's picture") << "icon";
    }

    void picking()
    {
        QFETCH(QString, where);
        auto* ruler = add<LmGraphicsRuler>();
        auto* square = add<LmGraphicsTriangle>(QPointF(100, -200));
        square->setZValue(ruler->zValue() + 1);
        auto* icon = new IconInstrument;
        icon->setPos(2000, 2000);
        page->addItem(icon);
        QPointF at;
        QGraphicsItem* expected = nullptr;
        if (where == "outside") {
            at = QPointF(500, 169 + 15);
            expected = ruler;
        } else if (where == "far") {
            at = QPointF(500, 169 + 25);
        } else if (where == "overlap") {
            at = square->mapToScene(QPointF(60, 300));
            QVERIFY(ruler->contains(ruler->mapFromScene(at)));
            expected = square;
        } else {
            at = icon->icon->mapToScene(icon->icon->boundingRect().center());
            expected = icon;
        }
        gauge()->pickInstrument(at.toPoint());
        QCOMPARE(gauge()->activeInstrument(), expected);
    }

    // The angle a ruler shows for its accumulated turn.
    void rulerAngles_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("shown");
        QTest::newRow("30") << 30.0 << -30;
        QTest::newRow("330") << 330.0 << 30;
        QTest::newRow("200") << 200.0 << 160;
        QTest::newRow("270") << 270.0 << 90;
        QTest::newRow("180") << 180.0 << -180;
        QTest::newRow("360") << 360.0 << 0;
        QTest::newRow("-30") << -30.0 << 30;
    }

    void rulerAngles()
    {
        QFETCH(double, angle);
        QFETCH(int, shown);
        QCOMPARE(LmAbstractDrawRuler::shownAngle(angle), shown);
    }

    // A drag from the rotate button turns the ruler about its zero mark,
    // clockwise on the screen for a clockwise drag, and its label shows the
    // angle; one from the stretch button changes its length between 300
    // and 35000 with the left end in place.
    void rulerTurnAndStretch_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("width");
        QTest::newRow("stretch shorter than 300") << "stretch" << -2000.0 << 300.0;
        QTest::newRow("stretch longer than 35000") << "stretch" << 40000.0 << 35000.0;
        QTest::newRow("stretch by 33") << "stretch" << 33.0 << 1000.0;
        QTest::newRow("turn 30 clockwise") << "rotate" << 30.0 << 967.0;
    }

    void rulerTurnAndStretch()
    {
        QFETCH(QString, button);
        QFETCH(double, dx);
        QFETCH(double, width);
        auto* ruler = add<LmGraphicsRuler>(QPointF(40, 60));
        const QPointF zero = ruler->mapToScene(ruler->rotationCenter());
        const QRectF b = button == "rotate" ? ruler->rotateButtonRect() : ruler->stretchButtonRect();
        const QPointF press = b.center();
        QPointF to = press + QPointF(dx, 0);
        if (button == "rotate") {
            QTransform t;
            t.translate(ruler->rotationCenter().x(), ruler->rotationCenter().y());
            t.rotate(dx);
            t.translate(-ruler->rotationCenter().x(), -ruler->rotationCenter().y());
            to = t.map(press);
        }
        QVERIFY(ruler->claimPress(ruler->mapToScene(press)));
        sendMouse(ruler, QEvent::GraphicsSceneMousePress, press);
        QVERIFY(button == "rotate" ? ruler->isRotating() : ruler->isStretching());
        sendMouse(ruler, QEvent::GraphicsSceneMouseMove, to, press);
        sendMouse(ruler, QEvent::GraphicsSceneMouseRelease, to);
        QCOMPARE(ruler->rect().width(), width);
        QCOMPARE(ruler->rect().left(), 0.0);
        QVERIFY(!ruler->isRotating() && !ruler->isStretching());
        // The zero mark stays where it was on the page.
        QVERIFY(near(ruler->mapToScene(ruler->rotationCenter()), zero, 1e-6));
        if (button == "rotate") {
            QCOMPARE(ruler->angle(), 30.0);
            QCOMPARE(ruler->lengthLabel()->toPlainText(), QString::fromUtf8("-30°"));
            QVERIFY(near(ruler->mapToScene(QPointF(117, 0)),
                         zero + QPointF(100 * std::cos(M_PI / 6), 100 * std::sin(M_PI / 6)), 1e-6));
        }
    }

    // Where a press on a (turned) ruler starts a line: within 10 units of
    // the top edge right of the zero mark; never left of it.
    void rulerEdge_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<bool>("draws");
        QTest::newRow("9 above the edge") << QPointF(300, -9) << true;
        QTest::newRow("11 above the edge") << QPointF(300, -11) << false;
        QTest::newRow("9 below the edge") << QPointF(300, 9) << true;
        QTest::newRow("on the edge left of the zero mark") << QPointF(16, 0) << false;
        QTest::newRow("on the body") << QPointF(300, 80) << false;
    }

    void rulerEdge()
    {
        QFETCH(QPointF, press);
        QFETCH(bool, draws);
        auto* ruler = add<LmGraphicsRuler>(QPointF(-200, 100));
        ruler->setTransform(QTransform().rotate(25));
        c->mainView()->setStylus(0);
        const QPointF scene = ruler->mapToScene(press);
        core->inputDevicePress(scene, 1.0);
        QCOMPARE(gauge()->activeInstrument(), ruler);
        QCOMPARE(gauge()->isDrawing(), draws);
        QCOMPARE(ruler->ownInputEnabled(), !draws);
        QCOMPARE(c->mainView()->getStylus(), 3);
        core->inputDeviceMove(ruler->mapToScene(press + QPointF(50, 0)), 1.0);
        core->inputDeviceRelease();
        QCOMPARE(c->mainView()->getStylus(), 0);
        QCOMPARE(itemsOfType(page, LmMathKind::GaugeLine).size(), draws ? 1 : 0);
    }

    // A stroke along the ruler's edge: the line lies 3 units above the edge
    // with the pointer's x (also beyond the ruler's end), the ruler reads its
    // length in centimetres, and the line is one undo step; a stroke that
    // never moved leaves nothing.
    void rulerLine_data()
    {
        QTest::addColumn<double>("endX");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("lines");
        QTest::newRow("237 units") << 337.0 << "10.00cm" << 1;
        QTest::newRow("117 units") << 217.0 << "5.00cm" << 1;
        QTest::newRow("beyond the right end") << 1100.0 << "41.79cm" << 1;
        QTest::newRow("no move") << 100.0 << "" << 0;
    }

    void rulerLine()
    {
        QFETCH(double, endX);
        QFETCH(QString, label);
        QFETCH(int, lines);
        auto* ruler = add<LmGraphicsRuler>(QPointF(50, 80));
        gauge()->setPenWidth(5);
        gauge()->setPenColor(Qt::blue);
        const int steps = stack()->count();
        QList<QPointF> points{ruler->mapToScene(QPointF(100, -4))};
        if (endX != 100.0)
            points << ruler->mapToScene(QPointF((100 + endX) / 2, 7)) << ruler->mapToScene(QPointF(endX, 5));
        stroke(points);
        QCOMPARE(ruler->lengthLabel()->toPlainText(), label);
        const QList<QGraphicsItem*> made = itemsOfType(page, LmMathKind::GaugeLine);
        QCOMPARE(made.size(), lines);
        QCOMPARE(stack()->count(), steps + lines);
        if (!lines)
            return;
        auto* line = static_cast<LmGaugeLineItem*>(made.first());
        const QList<QPointF> ends = line->handleScenePositions();
        QVERIFY(near(ruler->mapFromScene(ends.at(0)), QPointF(100, -3)));
        QVERIFY(near(ruler->mapFromScene(ends.at(1)), QPointF(endX, -3)));
        QCOMPARE(line->pen().width(), 5);
        QCOMPARE(line->pen().color(), QColor(Qt::blue));
        QVERIFY(line->flags() & QGraphicsItem::ItemIsSelectable);
        stack()->undo();
        QVERIFY(itemsOfType(page, LmMathKind::GaugeLine).isEmpty());
        stack()->redo();
        QCOMPARE(itemsOfType(page, LmMathKind::GaugeLine).size(), 1);
    }

    // A press on a set square by orientation: the corner square at the
    // bottom-left of the frame, the scale triangle and the hypotenuse are
    // the square's own; the strip along a leg draws along that leg.
    void setSquarePress_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("edge");
        for (int kind : {LmMathKind::SetSquare, LmMathKind::IsoscelesSetSquare}) {
            for (int o = 0; o < 4; ++o) {
                const QByteArray k = kind == LmMathKind::SetSquare ? "30-60" : "45";
                QTest::addRow("%s %d corner square", k.constData(), o) << kind << o << "corner" << true << -1;
                QTest::addRow("%s %d hypotenuse", k.constData(), o) << kind << o << "hypotenuse" << true << -1;
                QTest::addRow("%s %d 8 outside the hypotenuse", k.constData(), o) << kind << o << "beyond" << true << -1;
                QTest::addRow("%s %d inside", k.constData(), o) << kind << o << "inside" << true << -1;
                QTest::addRow("%s %d level leg", k.constData(), o) << kind << o << "level" << false << 1;
                QTest::addRow("%s %d upright leg", k.constData(), o) << kind << o << "upright" << false << 0;
            }
        }
    }

    void setSquarePress()
    {
        QFETCH(int, kind);
        QFETCH(int, orientation);
        QFETCH(QString, where);
        QFETCH(bool, own);
        QFETCH(int, edge);
        LmGraphicsSetSquare* square = kind == LmMathKind::SetSquare ? static_cast<LmGraphicsSetSquare*>(add<LmGraphicsTriangle>())
                                                                    : add<LmGraphicsIsoscelesTriangle>();
        square->applyFrame(square->frameRect(), orientation);
        const QPointF p1 = square->vertex(0), p2 = square->vertex(1), p3 = square->vertex(2);
        const QPointF centroid = (p1 + p2 + p3) / 3;
        // Leg points lie 6 units inside the leg's middle.
        QPointF p;
        if (where == "corner")
            p = QPointF(8, square->frameRect().height() - 8);
        else if (where == "hypotenuse")
            p = (p1 + p3) / 2;
        else if (where == "beyond")
            p = (p1 + p3) / 2 + ((p1 + p3) / 2 - centroid) * (8 / QLineF(centroid, (p1 + p3) / 2).length());
        else if (where == "inside")
            p = centroid;
        else if (where == "level")
            p = p2 + (p3 - p2) * 0.5 + QPointF(0, orientation <= 1 ? -6 : 6);
        else
            p = p2 + (p1 - p2) * 0.5 + QPointF(orientation == 0 || orientation == 2 ? 6 : -6, 0);
        QCOMPARE(square->claimPress(square->mapToScene(p)), own);
        if (!own)
            QCOMPARE(square->drawEdge(), edge);
    }

    // A stroke along either leg in every orientation gives a line 3 units
    // outside that leg.
    void setSquareLines_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("level");
        for (int o = 0; o < 4; ++o) {
            QTest::addRow("%d level leg", o) << o << true;
            QTest::addRow("%d upright leg", o) << o << false;
        }
    }

    void setSquareLines()
    {
        QFETCH(int, orientation);
        QFETCH(bool, level);
        auto* square = add<LmGraphicsTriangle>(QPointF(30, -40));
        square->applyFrame(square->frameRect(), orientation);
        const QRectF f = square->frameRect();
        const QPointF p2 = square->vertex(1);
        const QPointF along = level ? (square->vertex(2) - p2) : (square->vertex(0) - p2);
        const QPointF a = p2 + along * 0.3;
        const QPointF b = p2 + along * 0.7;
        const int steps = stack()->count();
        stroke({square->mapToScene(a), square->mapToScene(b)});
        const QList<QGraphicsItem*> made = itemsOfType(page, LmMathKind::GaugeLine);
        QCOMPARE(made.size(), 1);
        QCOMPARE(stack()->count(), steps + 1);
        const QList<QPointF> ends = static_cast<LmGaugeLineItem*>(made.first())->handleScenePositions();
        for (int i = 0; i < 2; ++i) {
            const QPointF e = square->mapFromScene(ends.at(i));
            const QPointF expected = i ? b : a;
            if (level) {
                QCOMPARE(e.x(), expected.x());
                QCOMPARE(e.y(), orientation <= 1 ? f.bottom() + 3 : f.top() - 3);
            } else {
                QCOMPARE(e.y(), expected.y());
                QCOMPARE(e.x(), orientation == 0 || orientation == 2 ? f.left() - 3 : f.right() + 3);
            }
        }
        QVERIFY(square->lengthLabel()->toPlainText().endsWith(QLatin1String("cm")));
    }

    // Scaling from the scale button keeps the proportion, stops at the
    // smallest width and keeps the right angle in place.
    void setSquareScale_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("dx");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("30-60 below the floor") << LmMathKind::SetSquare << -1000.0 << QSizeF(346, 346 / std::sqrt(3.0));
        QTest::newRow("30-60 larger") << LmMathKind::SetSquare << 120.0 << QSizeF(700, 700 / std::sqrt(3.0));
        QTest::newRow("45 below the floor") << LmMathKind::IsoscelesSetSquare << -1000.0 << QSizeF(240, 240);
        QTest::newRow("45 larger") << LmMathKind::IsoscelesSetSquare << 23.0 << QSizeF(400, 400);
    }

    void setSquareScale()
    {
        QFETCH(int, kind);
        QFETCH(double, dx);
        QFETCH(QSizeF, size);
        LmGraphicsSetSquare* square = kind == LmMathKind::SetSquare ? static_cast<LmGraphicsSetSquare*>(add<LmGraphicsTriangle>())
                                                                    : add<LmGraphicsIsoscelesTriangle>();
        const QPointF rightAngle = square->vertex(1);
        const QPointF press = square->scaleButtonRect().center();
        QVERIFY(square->claimPress(square->mapToScene(press)));
        sendMouse(square, QEvent::GraphicsSceneMousePress, press);
        QVERIFY(square->isScaling());
        sendMouse(square, QEvent::GraphicsSceneMouseMove, press + QPointF(dx, 0), press);
        sendMouse(square, QEvent::GraphicsSceneMouseRelease, press + QPointF(dx, 0));
        QVERIFY(!square->isScaling());
        QCOMPARE(square->frameRect().width(), size.width());
        QVERIFY(qAbs(square->frameRect().height() - size.height()) < 1e-9);
        QCOMPARE(square->vertex(1), rightAngle);
        QVERIFY(square->insetValid());
    }

    // In the board's window: the ruler's close button takes it off the page
    // only when the gesture began on it; a gesture on a set square's body
    // ending where the page point, read as the square's own, would be on
    // its close button leaves the square in place.
    void closeInWindow_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("stays");
        QTest::newRow("ruler, press and release on close") << "ruler" << "close" << false;
        QTest::newRow("ruler, from the body onto close") << "ruler" << "body to close" << true;
        QTest::newRow("set square, on the body") << "square" << "body" << true;
        QTest::newRow("set square, press and release on close") << "square" << "close" << false;
    }

    void closeInWindow()
    {
        QFETCH(QString, instrument);
        QFETCH(QString, gesture);
        QFETCH(bool, stays);
        showWindow();
        LmGraphicsView* view = c->mainView();
        view->setStylus(0);
        QGraphicsItem* item = nullptr;
        QPointF from, to;
        if (instrument == "ruler") {
            auto* ruler = add<LmGraphicsRuler>(QPointF(-300, -60));
            item = ruler;
            const QPointF close = ruler->mapToScene(ruler->closeButtonRect().center());
            to = close;
            from = gesture == "close" ? close : ruler->mapToScene(QPointF(400, 100));
        } else {
            auto* square = add<LmGraphicsTriangle>();
            const QPointF close = square->closeButtonRect().center();
            if (gesture == "body") {
                // The square stands so that its close button's own point,
                // taken as a page point, falls on its body.
                const QPointF body = (square->vertex(0) + square->vertex(1) + square->vertex(2)) / 3;
                square->setPos(close - body);
                from = to = close;
            } else {
                square->setPos(-200, -150);
                from = to = square->mapToScene(close);
            }
            item = square;
        }
        view->centerOn(item);
        QVERIFY(view->viewport()->rect().contains(view->mapFromScene(from)));
        dragInView(from, to);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int type = instrument == "ruler" ? LmMathKind::Ruler : LmMathKind::SetSquare;
        QCOMPARE(itemsOfType(page, type).size(), stays ? 1 : 0);
        QCOMPARE(view->getStylus(), 0);
        QVERIFY(itemsOfType(page, LmMathKind::GaugeLine).isEmpty());
    }

    // In the board's window, under the pen and under selection: a line
    // drawn later over an instrument's close button leaves the button to
    // the instrument, which goes; the line stays on the page.
    void closeUnderDrawnLine_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("stylus");
        QTest::newRow("ruler, pen") << "ruler" << 0;
        QTest::newRow("ruler, selection") << "ruler" << 3;
        QTest::newRow("compasses, selection") << "compasses" << 3;
    }

    void closeUnderDrawnLine()
    {
        QFETCH(QString, instrument);
        QFETCH(int, stylus);
        showWindow();
        LmGraphicsView* view = c->mainView();
        view->setStylus(stylus);
        QGraphicsItem* item = nullptr;
        QPointF close;
        if (instrument == "ruler") {
            auto* ruler = add<LmGraphicsRuler>(QPointF(-300, -60));
            close = ruler->mapToScene(ruler->closeButtonRect().center());
            item = ruler;
        } else {
            auto* compasses = add<LmGraphicsWCompass>(QPointF(-100, -200));
            close = compasses->mapToScene(compasses->closeButtonRect().center());
            item = compasses;
        }
        auto* line = new LmGaugeLineItem(nullptr);
        line->prepareNew();
        line->setPos(close - QPointF(60, 0));
        page->addItem(line);
        line->setParameter(QStringLiteral("endPos"), close + QPointF(60, 0));
        view->centerOn(item);
        QCOMPARE(page->items(close, Qt::IntersectsItemShape, Qt::DescendingOrder).first(),
                 static_cast<QGraphicsItem*>(line));
        const QPoint at = view->mapFromScene(close);
        QVERIFY(view->viewport()->rect().contains(at));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int type = instrument == "ruler" ? LmMathKind::Ruler : LmMathKind::Compasses;
        QVERIFY(itemsOfType(page, type).isEmpty());
        QCOMPARE(itemsOfType(page, LmMathKind::GaugeLine).size(), 1);
        QCOMPARE(line->pos(), close - QPointF(60, 0));
        QCOMPARE(view->getStylus(), stylus);
    }

    // A drag on the ruler's body in the window moves it; one along its edge
    // draws a line without moving it.
    void moveOrDrawInWindow()
    {
        showWindow();
        QVERIFY(c->mainView()->viewport()->rect().width() > 600);
        auto* ruler = add<LmGraphicsRuler>(QPointF(-400, -80));
        c->mainView()->setStylus(0);
        c->mainView()->centerOn(ruler);
        dragInView(ruler->mapToScene(QPointF(300, 120)), ruler->mapToScene(QPointF(340, 150)));
        QVERIFY(near(ruler->pos(), QPointF(-360, -50), 1.5));
        const QPointF moved = ruler->pos();
        dragInView(ruler->mapToScene(QPointF(200, -2)), ruler->mapToScene(QPointF(437, 0)));
        QCOMPARE(ruler->pos(), moved);
        QCOMPARE(itemsOfType(page, LmMathKind::GaugeLine).size(), 1);
        auto* line = static_cast<LmGaugeLineItem*>(itemsOfType(page, LmMathKind::GaugeLine).first());
        QVERIFY(qAbs(line->length() - 237) <= 2);
        // The line stays where the stroke began: the page's press went to
        // the ruler, not to the line just laid under the pointer.
        const QList<QPointF> ends = line->handleScenePositions();
        QVERIFY(near(ruler->mapFromScene(ends.at(0)), QPointF(200, -3), 1.5));
        QVERIFY(near(ruler->mapFromScene(ends.at(1)), QPointF(437, -3), 1.5));
        QCOMPARE(c->mainView()->getStylus(), 0);
    }

    // End markers of a line of length 100 along x: ticks towards negative y
    // (style 0), filled squares (style 3), none for unknown styles.
    void lineStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("square");
        QTest::newRow("ticks") << 0 << true << false;
        QTest::newRow("squares") << 3 << false << true;
        QTest::newRow("unknown style") << 12 << false << false;
    }

    void lineStyles()
    {
        QFETCH(int, style);
        QFETCH(bool, tick);
        QFETCH(bool, square);
        LmGaugeLineItem line(nullptr);
        line.prepareNew();
        line.setParameter(QStringLiteral("penWidth"), 2);
        line.setParameter(QStringLiteral("endPos"), QPointF(100, 0));
        line.setParameter(QStringLiteral("lineStyle"), style);
        QCOMPARE(line.shape().boundingRect(), QRectF(-5, -5, 110, 10));
        QImage image(160, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.translate(30, 20);
            line.paint(&painter, nullptr, nullptr);
        }
        image.save(LmTestPaths::testBuildDir("/gaugeline_%1.png").arg(style));
        auto dark = [&image](int x, int y) { return qGray(image.pixel(30 + x, 20 + y)) < 128; };
        QVERIFY(dark(50, 0));
        QCOMPARE(dark(0, -4), tick || square);
        QCOMPARE(dark(100, -4), tick || square);
        QCOMPARE(dark(-4, 4) && dark(104, 4), square);
        QVERIFY(!dark(0, 4) || square);
    }

    // A line read without "lineStyle" has ticks; a pasted line keeps its
    // style and ends.
    void lineElement()
    {
        LmGaugeLineItem source(nullptr);
        source.prepareNew();
        source.setParameter(QStringLiteral("endPos"), QPointF(80, 60));
        source.setParameter(QStringLiteral("lineStyle"), 5);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("paste"));
        doc.appendChild(root);
        source.exportPasteItemXml(&doc, &root, QString());
        QDomElement element = root.firstChildElement();
        LmMathSubImpl plugin(nullptr);
        core->setPlugin(&plugin);
        QList<QGraphicsItem*> items;
        core->pasteItem(doc, element, items);
        core->setPlugin(nullptr);
        QCOMPARE(items.size(), 1);
        auto* pasted = static_cast<LmGaugeLineItem*>(items.first());
        QCOMPARE(pasted->lineStyle(), 5);
        QCOMPARE(pasted->points(), source.points());
        delete pasted;

        QDomElement info = element.namedItem(QStringLiteral("GaugeLineInfo")).toElement();
        QVERIFY(!info.isNull());
        info.removeAttribute(QStringLiteral("lineStyle"));
        LmGaugeLineItem read(nullptr);
        read.importItemXml(&doc, &element, QString());
        QCOMPARE(read.lineStyle(), 0);
        QCOMPARE(read.points(), source.points());
    }

    // Arc points at whole degrees from the start, the end left out.
    void arcPoints_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("lastAngle");
        QTest::newRow("90") << 90.0 << 90 << 89.0;
        QTest::newRow("-90") << -90.0 << 90 << -89.0;
        QTest::newRow("0") << 0.0 << 0 << 0.0;
    }

    void arcPoints()
    {
        QFETCH(double, span);
        QFETCH(int, count);
        QFETCH(double, lastAngle);
        LmGaugeCompassDraw arc(nullptr);
        arc.setParameter(QStringLiteral("penWidth"), 5);
        arc.setRadius(100);
        arc.setCenterPoint(QPointF(0, 0));
        arc.setStartAngle(0);
        arc.setSpanAngle(span);
        const QPolygonF points = arc.arcPoints();
        QCOMPARE(points.size(), count);
        QVERIFY(!arc.dotPath().isEmpty());
        QCOMPARE(arc.dotPath().boundingRect().width(), 4.0);
        if (!count)
            return;
        QVERIFY(near(points.first(), QPointF(100, 0)));
        const double a = qDegreesToRadians(lastAngle);
        QVERIFY(near(points.last(), QPointF(100 * std::cos(a), -100 * std::sin(a)), 1e-9));
    }

    // An arc grown step by step as the compasses draw it (turning on, back,
    // the other way, about another centre) has at each step the points and
    // the drawing of an arc made at once with that span.
    void arcGrowth()
    {
        auto drawn = [](LmGaugeCompassDraw& arc) {
            QImage image(700, 700, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(350, 350);
            QStyleOptionGraphicsItem option;
            arc.paint(&painter, &option, nullptr);
            return image;
        };
        LmGaugeCompassDraw grown(nullptr);
        grown.setParameter(QStringLiteral("penWidth"), 3);
        grown.setRadius(222);
        grown.setCenterPoint(QPointF(5, -7));
        grown.setStartAngle(30);
        const QList<double> spans = {0.5, 1, 1.5, 2.25, -3.5, 45.5, 90, 89, 30, 30.5, -0.5, -20, -360, -359, 120};
        for (int i = 0; i < spans.size() + 2; ++i) {
            if (i == spans.size()) {
                grown.setCenterPoint(QPointF(-40, 12));
            } else if (i == spans.size() + 1) {
                grown.setRadius(150);
                grown.setStartAngle(200);
            }
            const double span = i < spans.size() ? spans.at(i) : 120;
            grown.setSpanAngle(span);
            LmGaugeCompassDraw once(nullptr);
            once.setParameter(QStringLiteral("penWidth"), 3);
            once.setRadius(grown.radius());
            once.setCenterPoint(grown.centerPoint());
            once.setStartAngle(grown.startAngle());
            once.setSpanAngle(span);
            QCOMPARE(grown.arcPoints(), once.arcPoints());
            QCOMPARE(grown.boundingRect(), once.boundingRect());
            QCOMPARE(drawn(grown), drawn(once));
        }
    }

    // Resizing an arc: half the width for large spans, the width less twice
    // the pen times the start's cosine for small ones, never below 1.
    void arcResize_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("radius");
        QTest::newRow("span 200") << 200.0 << 0.0 << 300.0 << 150.0;
        QTest::newRow("span 90, start 60") << 90.0 << 60.0 << 300.0 << 148.0;
        QTest::newRow("span 90, start 120") << 90.0 << 120.0 << 300.0 << 1.0;
    }

    void arcResize()
    {
        QFETCH(double, span);
        QFETCH(double, start);
        QFETCH(double, width);
        QFETCH(double, radius);
        LmGaugeCompassDraw arc(nullptr);
        arc.setParameter(QStringLiteral("penWidth"), 2);
        arc.setRadius(60);
        arc.setCenterPoint(QPointF(10, 10));
        arc.setStartAngle(start);
        arc.setSpanAngle(span);
        arc.resize(width, 80);
        QVERIFY(qAbs(arc.radius() - radius) < 1e-9);
        QCOMPARE(arc.centerPoint(), QPointF(10, 10));
        QCOMPARE(arc.arcPoints().size(), int(span));
    }

    // Saved arcs whose values no arc can take are refused; huge spans and
    // starts load as at most one turn.
    void hostileArcs_data()
    {
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("span");
        QTest::addColumn<int>("arcs");
        QTest::addColumn<int>("points");
        QTest::newRow("span 1e12") << "40" << "0" << "1e12" << 1 << 360;
        QTest::newRow("span -1e12") << "40" << "0" << "-1e12" << 1 << 360;
        QTest::newRow("start 1e17") << "40" << "1e17" << "90" << 1 << 90;
        QTest::newRow("start -725") << "40" << "-725" << "10" << 1 << 10;
        QTest::newRow("NaN span") << "40" << "0" << "nan" << 0 << 0;
        QTest::newRow("NaN radius") << "nan" << "0" << "90" << 0 << 0;
        QTest::newRow("infinite start") << "40" << "inf" << "90" << 0 << 0;
        QTest::newRow("radius 1e300") << "1e300" << "0" << "90" << 0 << 0;
    }

    void hostileArcs()
    {
        QFETCH(QString, radius);
        QFETCH(QString, start);
        QFETCH(QString, span);
        QFETCH(int, arcs);
        QFETCH(int, points);
        QDomDocument doc;
        QVERIFY(doc.setContent(arcSection(radius, start, span)));
        QDomElement section = doc.documentElement();
        gauge()->importSceneXml(&doc, &section, QString());
        const QList<QGraphicsItem*> read = itemsOfType(page, LmMathKind::GaugeArc);
        QCOMPARE(read.size(), arcs);
        if (!arcs)
            return;
        auto* arc = static_cast<LmGaugeCompassDraw*>(read.first());
        QCOMPARE(arc->arcPoints().size(), points);
        QVERIFY(arc->startAngle() >= 0 && arc->startAngle() < 360);
        QVERIFY(qAbs(arc->spanAngle()) <= 360);
    }

    // A protractor outline turned by 30: saved and read with the same turn
    // and outline; the one read back resizes to twice its width (top-left
    // kept) and back; a copy shows what its source shows.
    void protractorLine()
    {
        QPainterPath rays;
        rays.moveTo(200, 100);
        rays.lineTo(100, 100);
        rays.lineTo(100 + 100 * std::cos(M_PI / 3), 100 - 100 * std::sin(M_PI / 3));
        LmGaugeProtractorLineItem source(nullptr);
        source.setOutline(rays, QPointF(100, 100));
        source.setRotate(30);
        QVERIFY(source.drawnOutline() != rays);

        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("LmMathSub"));
        doc.appendChild(root);
        QDomElement element = doc.createElement(source.exportName());
        root.appendChild(element);
        source.exportItemXml(&doc, &element, QString());
        LmGaugeProtractorLineItem read(nullptr);
        read.importItemXml(&doc, &element, QString());
        QCOMPARE(read.rotation(), 30.0);
        const QRectF before = read.boundingRect();
        QVERIFY(near(before.topLeft(), source.boundingRect().topLeft(), 1e-4));
        QVERIFY(near(QPointF(before.width(), before.height()),
                     QPointF(source.boundingRect().width(), source.boundingRect().height()), 1e-4));

        read.resize(before.width() * 2, before.height() * 2);
        const QRectF doubled = read.boundingRect();
        QVERIFY(qAbs(doubled.width() - 2 * before.width()) < 1e-6);
        QVERIFY(qAbs(doubled.height() - 2 * before.height()) < 1e-6);
        QVERIFY(near(doubled.topLeft(), before.topLeft(), 1.0));
        read.resize(before.width(), before.height());
        QVERIFY(near(read.boundingRect().topLeft(), before.topLeft(), 1e-6));
        QVERIFY(qAbs(read.boundingRect().width() - before.width()) < 1e-6);

        LmItem* copy = read.deepCopy();
        auto* copied = static_cast<LmGaugeProtractorLineItem*>(copy);
        QVERIFY(near(copied->boundingRect().topLeft(), read.boundingRect().topLeft(), 1e-4));
        QVERIFY(qAbs(copied->boundingRect().width() - read.boundingRect().width()) < 1e-4);
        QCOMPARE(copied->rotation(), 30.0);
        LmItem* second = source.deepCopy();
        QCOMPARE(static_cast<LmGaugeProtractorLineItem*>(second)->drawnOutline(), source.drawnOutline());
        delete copy;
        delete second;
    }

    // Instruments saved and read: frame, orientation, angle and transform;
    // a copy keeps the frame and the transform but not the angle; saved
    // frames beyond what the instrument can show fall back.
    void instrumentElements_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("rect");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("ruler") << LmMathKind::Ruler << "0,0,1200,169" << QRectF(0, 0, 1200, 169);
        QTest::newRow("ruler 1e12 long") << LmMathKind::Ruler << "0,0,1e12,169" << QRectF(0, 0, 35000, 169);
        QTest::newRow("ruler NaN") << LmMathKind::Ruler << "nan,0,500,169" << QRectF(0, 0, 967, 169);
        QTest::newRow("30-60") << LmMathKind::SetSquare << "0,0,700,404" << QRectF(0, 0, 700, 404);
        QTest::newRow("30-60 1e12 wide") << LmMathKind::SetSquare << "0,0,1e12,5e11" << QRectF(0, 0, 580, 335);
        QTest::newRow("45 NaN") << LmMathKind::IsoscelesSetSquare << "0,0,nan,300" << QRectF(0, 0, 377, 377);
    }

    void instrumentElements()
    {
        QFETCH(int, type);
        QFETCH(QString, rect);
        QFETCH(QRectF, expected);
        const QString name = type == LmMathKind::Ruler ? "gaugeRuler"
                             : type == LmMathKind::SetSquare ? "gaugeTriangle" : "gaugeIsoscelesTriangle";
        const QString info = type == LmMathKind::Ruler ? "GaugeRulerInfo"
                             : type == LmMathKind::SetSquare ? "GaugeTriangleInfo" : "gaugeIsoscelesTriangleInfo";
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<LmMathSub><%1><%2 rect=\"%3\" angle=\"45\" orientation=\"2\"/></%1></LmMathSub>")
                                   .arg(name, info, rect)
                                   .toUtf8()));
        QDomElement section = doc.documentElement();
        gauge()->importSceneXml(&doc, &section, QString());
        const QList<QGraphicsItem*> read = itemsOfType(page, type);
        QCOMPARE(read.size(), 1);
        auto* instrument = LmGaugeObject::drawRuler(read.first());
        QCOMPARE(instrument->angle(), 45.0);
        if (type == LmMathKind::Ruler) {
            QCOMPARE(static_cast<LmGraphicsRuler*>(read.first())->rect(), expected);
        } else {
            auto* square = static_cast<LmGraphicsSetSquare*>(read.first());
            QCOMPARE(square->frameRect(), expected);
            QCOMPARE(square->orientation(), 2);
            QCOMPARE(square->vertex(1), expected.topLeft());
        }
        read.first()->setTransform(QTransform().rotate(45));
        read.first()->setPos(12, 34);

        // Written and read once more; a copy.
        QDomDocument again;
        QDomElement root = again.createElement(QStringLiteral("LmMathSub"));
        again.appendChild(root);
        gauge()->exportSceneXml(&again, &root, QString());
        QCOMPARE(root.firstChildElement().tagName(), name);
        LmGraphicsScene other;
        auto* otherCore = new LmMathCore(&other);
        otherCore->currentSceneChanged(&other);
        otherCore->objects().first()->importSceneXml(&again, &root, QString());
        const QList<QGraphicsItem*> back = itemsOfType(&other, type);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first()->transform(), read.first()->transform());
        QCOMPARE(back.first()->pos(), QPointF(12, 34));
        QCOMPARE(LmGaugeObject::drawRuler(back.first())->angle(), 45.0);
        LmItem* copy = dynamic_cast<LmItem*>(read.first())->deepCopy();
        QGraphicsItem* copied = dynamic_cast<QGraphicsItem*>(copy);
        QCOMPARE(copied->transform(), read.first()->transform());
        QCOMPARE(copied->boundingRect(), read.first()->boundingRect());
        QCOMPARE(LmGaugeObject::drawRuler(copied)->angle(), 0.0);
        delete copy;
    }

    // New compasses open 15° with radius 217 (feet 214.8 apart); stretching
    // moves the pencil foot with the pointer until the legs stand 82° apart,
    // where the radius is the feet's distance.
    void compassesStretch_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<int>("radius");
        QTest::addColumn<double>("opening");
        QTest::newRow("pressed, not moved") << 0.0 << 217 << 15.0;
        QTest::newRow("to 415") << 198.0 << 415 << 30.0;
        QTest::newRow("to the cap") << 700.0 << 821 << 82.0;
        QTest::newRow("closed") << -400.0 << 0 << 0.0;
    }

    void compassesStretch()
    {
        QFETCH(double, dx);
        QFETCH(int, radius);
        QFETCH(double, opening);
        auto* compasses = add<LmGraphicsWCompass>();
        QCOMPARE(compasses->topAngle(), 15.0);
        QCOMPARE(compasses->currentRadius(), 217);
        QVERIFY(qAbs(QLineF(compasses->needlePoint(), compasses->pencilPoint()).length() - 214.8) < 0.05);
        const QPointF press = compasses->stretchButtonRect().center();
        sendMouse(compasses, QEvent::GraphicsSceneMousePress, press);
        if (dx != 0)
            sendMouse(compasses, QEvent::GraphicsSceneMouseMove, press + QPointF(dx, 0), press);
        sendMouse(compasses, QEvent::GraphicsSceneMouseRelease, press + QPointF(dx, 0));
        QCOMPARE(compasses->currentRadius(), radius);
        QVERIFY(qAbs(compasses->topAngle() - opening) < 1e-9);
        QCOMPARE(compasses->arcRadius(), radius + 5.0);
        // Once stretched, the radius is where the pencil foot stands.
        if (dx != 0)
            QVERIFY(qAbs(QLineF(compasses->needlePoint(), compasses->pencilPoint()).length() - radius) < 1);
    }

    // The start of an arc is the pencil's direction from the needle,
    // counter-clockwise, exactly modulo a whole turn.
    void compassesStartAngle_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("start");
        const double rows[][2] = {{0, 0},   {30, 330}, {90, 270}, {180, 180},
                                  {270, 90}, {360, 0},  {-30, 30}, {105, 255}};
        for (const auto& r : rows)
            QTest::addRow("%g", r[0]) << r[0] << r[1];
    }

    void compassesStartAngle()
    {
        QFETCH(double, angle);
        QFETCH(double, start);
        LmGraphicsWCompass compasses(nullptr);
        compasses.setAngle(angle);
        QCOMPARE(compasses.arcStartAngle(), start);
    }

    // A drag from the draw button turns the compasses about the needle and
    // draws the arc the pencil traces: a clockwise quarter turn sweeps -90
    // from the pencil's first direction, a whole turn a circle of radius
    // r + 5 about the needle; one undo step; the turn of the gesture is 0
    // afterwards and the page is in selection only while it lasts.
    void compassesDraw_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("sweep");
        QTest::addColumn<int>("points");
        QTest::newRow("quarter turn") << 9 << -90.0 << 90;
        QTest::newRow("whole turn") << 36 << -360.0 << 360;
        QTest::newRow("no turn") << 0 << 0.0 << 0;
    }

    void compassesDraw()
    {
        QFETCH(int, steps);
        QFETCH(double, sweep);
        QFETCH(int, points);
        auto* compasses = add<LmGraphicsWCompass>(QPointF(-300, -400));
        c->mainView()->setStylus(0);
        const QPointF needle = compasses->needleScenePos();
        const QPointF press = compasses->mapToScene(compasses->drawButtonRect().center());
        const int undoSteps = stack()->count();
        core->inputDevicePress(press, 1.0);
        QCOMPARE(c->mainView()->getStylus(), 3);
        QVERIFY(gauge()->isDrawing());
        sendMouse(compasses, QEvent::GraphicsSceneMousePress, compasses->mapFromScene(press));
        QVERIFY(compasses->isDrawing());
        QPointF last = press;
        for (int k = 1; k <= steps + 1; ++k) {
            // The last move repeats the end point: the page's cores hear of
            // a move before the compasses turn with it.
            const QPointF at = turnAbout(needle, press, 10.0 * qMin(k, steps));
            core->inputDeviceMove(at, 1.0);
            sendMouse(compasses, QEvent::GraphicsSceneMouseMove, compasses->mapFromScene(at),
                      compasses->mapFromScene(last));
            last = at;
        }
        core->inputDeviceRelease();
        sendMouse(compasses, QEvent::GraphicsSceneMouseRelease, compasses->mapFromScene(last));
        QCOMPARE(c->mainView()->getStylus(), 0);
        QCOMPARE(compasses->spanAngle(), 0.0);
        QVERIFY(qAbs(compasses->angle() - 10.0 * steps) < 1e-6);
        QVERIFY(near(compasses->needleScenePos(), needle, 1e-6));
        const QList<QGraphicsItem*> arcs = itemsOfType(page, LmMathKind::GaugeArc);
        QCOMPARE(arcs.size(), points ? 1 : 0);
        QCOMPARE(stack()->count(), undoSteps + (points ? 1 : 0));
        if (!points)
            return;
        auto* arc = static_cast<LmGaugeCompassDraw*>(arcs.first());
        QVERIFY(qAbs(arc->spanAngle() - sweep) < 1e-6);
        QCOMPARE(arc->startAngle(), 0.0);
        QCOMPARE(arc->radius(), 222.0);
        QCOMPARE(arc->arcPoints().size(), points);
        QVERIFY(near(arc->mapToScene(arc->centerPoint()), needle, 1e-6));
        // The arc starts at the pencil's first place, 5 units beyond it.
        QVERIFY(near(arc->mapToScene(arc->arcPoints().first()), needle + QPointF(222, 0), 1e-6));
        const double a = qDegreesToRadians(sweep + 1);
        QVERIFY(near(arc->mapToScene(arc->arcPoints().last()), needle + QPointF(222 * std::cos(a), -222 * std::sin(a)),
                     1e-6));
        stack()->undo();
        QVERIFY(itemsOfType(page, LmMathKind::GaugeArc).isEmpty());
    }

    // A press on the close button counts for its own gesture only: released
    // elsewhere, a later gesture from a leg ending over the close button
    // leaves the compasses; pressed and released on it, they go.
    void compassesClose_data()
    {
        QTest::addColumn<bool>("firstOnClose");
        QTest::addColumn<bool>("stays");
        QTest::newRow("close pressed earlier, leg to close") << false << true;
        QTest::newRow("press and release on close") << true << false;
    }

    void compassesClose()
    {
        QFETCH(bool, firstOnClose);
        QFETCH(bool, stays);
        auto* compasses = add<LmGraphicsWCompass>();
        const QPointF close = compasses->closeButtonRect().center();
        sendMouse(compasses, QEvent::GraphicsSceneMousePress, close);
        if (firstOnClose) {
            sendMouse(compasses, QEvent::GraphicsSceneMouseRelease, close);
        } else {
            sendMouse(compasses, QEvent::GraphicsSceneMouseRelease, close + QPointF(0, 300));
            QVERIFY(!compasses->closePressed());
            // From the needle leg onto the close button, the compasses
            // staying where they are.
            const QPointF leg = compasses->leftLegPath().boundingRect().center();
            sendMouse(compasses, QEvent::GraphicsSceneMousePress, leg);
            compasses->setFlag(QGraphicsItem::ItemIsMovable, false);
            sendMouse(compasses, QEvent::GraphicsSceneMouseMove, close, leg);
            sendMouse(compasses, QEvent::GraphicsSceneMouseRelease, close);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(itemsOfType(page, LmMathKind::Compasses).size(), stays ? 1 : 0);
    }

    // Compasses saved and read keep opening, radius, turns and transform;
    // missing or unusable values read as new compasses have them; a copy has
    // the source's place and transform and the first opening.
    void compassesElement_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<double>("opening");
        QTest::addColumn<int>("radius");
        QTest::addColumn<double>("angle");
        QTest::newRow("all") << "topAngle=\"30\" currentRadius=\"415\" angle=\"45\" rotateAngle=\"12\" spanAngle=\"0\""
                             << 30.0 << 415 << 45.0;
        QTest::newRow("opening and radius missing") << "angle=\"45\"" << 15.0 << 217 << 45.0;
        QTest::newRow("not numbers") << "topAngle=\"x\" currentRadius=\"nan\" angle=\"inf\"" << 15.0 << 217 << 0.0;
        QTest::newRow("radius 1e12") << "topAngle=\"40\" currentRadius=\"1e12\" angle=\"0\"" << 40.0 << 830 << 0.0;
    }

    void compassesElement()
    {
        QFETCH(QString, attributes);
        QFETCH(double, opening);
        QFETCH(int, radius);
        QFETCH(double, angle);
        QDomDocument doc;
        QVERIFY(doc.setContent(
            QStringLiteral("<LmMathSub><gaugeWCompass><GaugeWCompassInfo %1/></gaugeWCompass></LmMathSub>")
                .arg(attributes)
                .toUtf8()));
        QDomElement section = doc.documentElement();
        gauge()->importSceneXml(&doc, &section, QString());
        const QList<QGraphicsItem*> read = itemsOfType(page, LmMathKind::Compasses);
        QCOMPARE(read.size(), 1);
        auto* compasses = static_cast<LmGraphicsWCompass*>(read.first());
        QCOMPARE(compasses->topAngle(), opening);
        QCOMPARE(compasses->currentRadius(), radius);
        QCOMPARE(compasses->angle(), angle);
        compasses->setTransform(QTransform().rotate(20));
        compasses->setPos(5, 6);

        QDomDocument again;
        QDomElement root = again.createElement(QStringLiteral("LmMathSub"));
        again.appendChild(root);
        gauge()->exportSceneXml(&again, &root, QString());
        LmGraphicsScene other;
        auto* otherCore = new LmMathCore(&other);
        otherCore->currentSceneChanged(&other);
        otherCore->objects().first()->importSceneXml(&again, &root, QString());
        const QList<QGraphicsItem*> back = itemsOfType(&other, LmMathKind::Compasses);
        QCOMPARE(back.size(), 1);
        auto* second = static_cast<LmGraphicsWCompass*>(back.first());
        QCOMPARE(second->topAngle(), opening);
        QCOMPARE(second->currentRadius(), radius);
        QCOMPARE(second->angle(), angle);
        QCOMPARE(second->transform(), compasses->transform());
        QCOMPARE(second->pos(), QPointF(5, 6));

        LmItem* copy = compasses->deepCopy();
        auto* copied = static_cast<LmGraphicsWCompass*>(copy);
        QCOMPARE(copied->pos(), compasses->pos());
        QCOMPARE(copied->transform(), compasses->transform());
        QCOMPARE(copied->topAngle(), 15.0);
        QCOMPARE(copied->currentRadius(), 217);
        delete copy;
    }

    // Pictures of compasses opened 15° and 40° and of a whole circle drawn
    // with them.
    void compassesPicture()
    {
        auto* compasses = add<LmGraphicsWCompass>(QPointF(300, 200));
        auto* wide = add<LmGraphicsWCompass>(QPointF(800, 20));
        const QPointF press = wide->stretchButtonRect().center();
        sendMouse(wide, QEvent::GraphicsSceneMousePress, press);
        sendMouse(wide, QEvent::GraphicsSceneMouseMove, press + QPointF(317, 0), press);
        sendMouse(wide, QEvent::GraphicsSceneMouseRelease, press + QPointF(317, 0));
        QVERIFY(qAbs(wide->topAngle() - 40) < 0.1);
        auto* circle = new LmGaugeCompassDraw(nullptr);
        circle->setParameter(QStringLiteral("penWidth"), 4);
        circle->setParameter(QStringLiteral("penColor"), QColor(Qt::red));
        circle->setRadius(compasses->arcRadius());
        circle->setCenterPoint(compasses->needleScenePos());
        circle->setStartAngle(compasses->arcStartAngle());
        circle->setSpanAngle(-360);
        page->addItem(circle);
        const QImage image = renderPage(QRectF(0, 0, 1700, 1150));
        QVERIFY(image.save(LmTestPaths::testBuildDir("/gauge_compasses.png")));
        // The circle goes round the needle through the pencil's foot.
        const QPoint pencil = (compasses->needleScenePos() + QPointF(222, 0)).toPoint();
        const QRgb atPencil = image.pixel(pencil);
        QVERIFY(qRed(atPencil) > 150 && qGreen(atPencil) < 100);
        const QPoint across = (compasses->needleScenePos() - QPointF(222, 0)).toPoint();
        QVERIFY(qRed(image.pixel(across)) > 150 && qGreen(image.pixel(across)) < 100);
    }

    // The compasses drawn on a page (their parts' pictures kept from one
    // paint to the next) look as their parts drawn straight from the
    // drawings do: turned, zoomed, opened wider, and again after the
    // pictures were made at another scale.
    void compassesPartsDrawn_data()
    {
        QTest::addColumn<double>("turn");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("stretch");
        QTest::addColumn<double>("ratio");
        QTest::newRow("as placed") << 0.0 << 1.0 << 0 << 1.0;
        QTest::newRow("turned 30") << 30.0 << 1.0 << 0 << 1.0;
        QTest::newRow("turned 30, zoom 2") << 30.0 << 2.0 << 0 << 1.0;
        QTest::newRow("turned 30, screen of pixel ratio 2") << 30.0 << 1.0 << 0 << 2.0;
        QTest::newRow("turned -75, zoom 0.6, opened wider") << -75.0 << 0.6 << 317 << 1.0;
        QTest::newRow("zoom 1.37, opened wider") << 0.0 << 1.37 << 317 << 1.0;
    }

    void compassesPartsDrawn()
    {
        QFETCH(double, turn);
        QFETCH(double, zoom);
        QFETCH(int, stretch);
        QFETCH(double, ratio);
        auto sheet = [ratio]() {
            QImage image(int(1400 * ratio), int(1400 * ratio), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            return image;
        };
        QTransform view;
        view.translate(700, 700);
        view.scale(zoom, zoom);
        view.rotate(turn);
        view.translate(-430, -316);
        QStyleOptionGraphicsItem option;
        LmGraphicsWCompass compasses(nullptr);
        auto cached = [&](const QTransform& t) {
            QImage image = sheet();
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.setTransform(t);
            compasses.paint(&painter, &option, nullptr);
            return image;
        };
        // Drawn first at another scale and at the one compared.
        cached(QTransform::fromScale(3, 3));
        cached(view);
        if (stretch) {
            auto* on = add<LmGraphicsWCompass>();
            const QPointF press = on->stretchButtonRect().center();
            sendMouse(on, QEvent::GraphicsSceneMousePress, press);
            sendMouse(on, QEvent::GraphicsSceneMouseMove, press + QPointF(stretch, 0), press);
            sendMouse(on, QEvent::GraphicsSceneMouseRelease, press + QPointF(stretch, 0));
            QVERIFY(on->topAngle() > 30);
            // The same opening, by way of a page element.
            QDomDocument doc;
            QDomElement element = doc.createElement(QStringLiteral("gaugeWCompass"));
            on->exportItemXml(&doc, &element, QString());
            compasses.importItemXml(&doc, &element, QString());
            QVERIFY(qAbs(compasses.topAngle() - on->topAngle()) < 1e-3);
        }
        const QImage kept = cached(view);
        // Recorded as drawings, then played at the same place.
        QPicture recorded;
        QPainter recorder(&recorded);
        compasses.paint(&recorder, &option, nullptr);
        recorder.end();
        QImage straight = sheet();
        QPainter player(&straight);
        player.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        player.setTransform(view);
        recorded.play(&player);
        player.end();
        // Nothing is painted beyond the bounds, which leave the frame's
        // empty part out.
        const QRect bounds = (view * QTransform::fromScale(ratio, ratio))
                                 .mapRect(compasses.boundingRect())
                                 .toAlignedRect()
                                 .adjusted(-1, -1, 1, 1);
        QVERIFY(compasses.boundingRect().width() * compasses.boundingRect().height()
                < 0.8 * compasses.rect().width() * compasses.rect().height());
        int inked = 0, apart = 0, outside = 0;
        for (int y = 0; y < kept.height(); ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
            for (int x = 0; x < kept.width(); ++x) {
                if (qGray(a[x]) < 255 && !bounds.contains(x, y))
                    ++outside;
                if (qGray(b[x]) < 250)
                    ++inked;
                const int d = qMax(qAbs(qRed(a[x]) - qRed(b[x])),
                                   qMax(qAbs(qGreen(a[x]) - qGreen(b[x])), qAbs(qBlue(a[x]) - qBlue(b[x]))));
                if (d > 40)
                    ++apart;
            }
        }
        QVERIFY2(inked > 10000 * zoom * zoom * ratio * ratio, qPrintable(QString::number(inked)));
        QVERIFY2(apart * 200 < inked, qPrintable(QStringLiteral("%1 of %2 inked pixels apart").arg(apart).arg(inked)));
        QCOMPARE(outside, 0);
    }

    // Pictures of the ruler (with a line and its readout) and of both set
    // squares in the four orientations.
    void pictures()
    {
        auto* ruler = add<LmGraphicsRuler>(QPointF(10, 20));
        stroke({ruler->mapToScene(QPointF(60, -2)), ruler->mapToScene(QPointF(297, 0))});
        QImage image = renderPage(QRectF(0, 0, 990, 200));
        QVERIFY(image.save(LmTestPaths::testBuildDir("/gauge_ruler.png")));
        QCOMPARE(ruler->lengthLabel()->toPlainText(), QStringLiteral("10.00cm"));
        // The body is translucent grey-white, the scale dark.
        QVERIFY(qGray(image.pixel(500, 120)) > 200);
        int darkest = 255;
        for (int x = 48; x <= 54; ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, 30)));
        QVERIFY(darkest < 215);
        delete ruler;

        QImage sheet(2 * 620, 4 * 420, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int kind = 0; kind < 2; ++kind) {
            for (int o = 0; o < 4; ++o) {
                LmGraphicsSetSquare* square = kind == 0 ? static_cast<LmGraphicsSetSquare*>(add<LmGraphicsTriangle>())
                                                        : add<LmGraphicsIsoscelesTriangle>();
                square->applyFrame(square->frameRect(), o);
                const QPointF at(kind * 620 + 20, o * 420 + 20);
                square->setPos(at);
                square->showLength(5000);
                page->render(&painter, QRectF(at, QSizeF(600, 400)), QRectF(at, QSizeF(600, 400)));
                // The right angle's corner is where the orientation puts it.
                const QPointF corner = square->mapToScene(square->vertex(1));
                QCOMPARE(corner, at + (o == 0 ? square->frameRect().bottomLeft()
                                        : o == 1 ? square->frameRect().bottomRight()
                                        : o == 2 ? square->frameRect().topLeft()
                                                 : square->frameRect().topRight()));
                delete square;
            }
        }
        painter.end();
        QVERIFY(sheet.save(LmTestPaths::testBuildDir("/gauge_setsquares.png")));
    }
};

QTEST_MAIN(tst_Gauge)
#include "tst_gauge.moc"
