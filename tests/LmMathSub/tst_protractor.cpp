// The protractor: which part a press finds, unturned and turned; the
// markers' stops and the angle they show; zoom with its lower bound; the
// rays and the arc it puts on the page (one item, one undo step, whichever
// end of the gesture comes first); reset and close; its page element with
// hostile saved values; copies; a gesture in the board's window; pictures.

#include "LmGauge/LmGaugeItems.h"
#include "LmGauge/LmGaugeObject.h"
#include "LmGauge/LmGraphicsProtractor.h"
#include "LmMathCore.h"

#include "LmCpuTimer.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmScenario.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QUndoStack>
#include <QtTest>

#include <cmath>

namespace {

QPointF g_pressScenePos;

void sendMouse(QGraphicsItem* item, QEvent::Type type, const QPointF& itemPos)
{
    QGraphicsSceneMouseEvent e(type);
    if (type == QEvent::GraphicsSceneMousePress)
        g_pressScenePos = item->mapToScene(itemPos);
    e.setButtonDownScenePos(Qt::LeftButton, g_pressScenePos);
    e.setButton(Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setPos(itemPos);
    e.setLastPos(itemPos);
    e.setScenePos(item->mapToScene(itemPos));
    e.setLastScenePos(item->mapToScene(itemPos));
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

// The point at degrees counter-clockwise and distance d from the centre.
QPointF at(double degrees, double d)
{
    const double r = degrees * M_PI / 180;
    return QPointF(d * std::cos(r), -d * std::sin(r));
}

// Where a point of the unturned protractor lies once it is turned.
QPointF turnedPoint(const QPointF& p, double startAngle)
{
    return QTransform().rotate(-startAngle).map(p);
}

bool near(const QPointF& a, const QPointF& b, double tolerance = 1e-6)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

QByteArray protractorSection(const QString& attributes)
{
    return QStringLiteral("<LmMathSub><gaugeProtractor><gaugeProtractorInfo %1/></gaugeProtractor></LmMathSub>")
        .arg(attributes)
        .toUtf8();
}

// A protractor that counts how often it is painted.
struct CountingProtractor : LmGraphicsProtractor
{
    int paints = 0;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        ++paints;
        LmGraphicsProtractor::paint(painter, option, widget);
    }
};

} // namespace

class tst_Protractor : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmGraphicsScene* page = nullptr;
    LmMathCore* core = nullptr;

    LmGaugeObject* gauge() const { return static_cast<LmGaugeObject*>(core->objects().first()); }
    QUndoStack* stack() const { return c->mainView()->undoStack(); }

    LmGraphicsProtractor* add(const QPointF& pos = QPointF())
    {
        auto* p = new LmGraphicsProtractor;
        p->setPos(pos);
        page->addItem(p);
        return p;
    }

    // A press at from, one move to to, no release.
    void pressAndMove(LmGraphicsProtractor* p, const QPointF& from, const QPointF& to)
    {
        sendMouse(p, QEvent::GraphicsSceneMousePress, from);
        sendMouse(p, QEvent::GraphicsSceneMouseMove, to);
    }

    void drag(LmGraphicsProtractor* p, const QPointF& from, const QPointF& to)
    {
        pressAndMove(p, from, to);
        sendMouse(p, QEvent::GraphicsSceneMouseRelease, to);
    }

    // A new protractor at the page origin in the shown board window, the
    // view at the stylus and centred on it; null when the window never shows.
    LmGraphicsProtractor* addInWindow(int stylus)
    {
        c->mainWidget()->show();
        if (!QTest::qWaitForWindowExposed(c->mainWidget()))
            return nullptr;
        c->mainView()->setStylus(stylus);
        LmGraphicsProtractor* p = add();
        c->mainView()->centerOn(p);
        return p;
    }

    // A gesture on the board's viewport from a over the middle to b.
    void dragInView(const QPoint& a, const QPoint& b)
    {
        QWidget* port = c->mainView()->viewport();
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, a);
        for (const QPoint& at : {(a + b) / 2, b}) {
            QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(port, &move);
        }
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

    // Each part under a point of the unturned protractor, and under the
    // same point once the protractor is turned (markers with their angles).
    void partAt_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("markerAngle");
        QTest::addColumn<int>("part");
        QTest::newRow("none, in the ring") << QPointF(-230, -50) << 0.0 << 0;
        QTest::newRow("body") << QPointF(-60, -100) << 0.0 << 1;
        QTest::newRow("zoom") << QPointF(0, -94) << 0.0 << 2;
        QTest::newRow("rotate") << QPointF(123, -29) << 0.0 << 3;
        QTest::newRow("reset, below the diameter") << QPointF(-118, 15) << 0.0 << 4;
        QTest::newRow("close, where reset overlaps it") << QPointF(-118, -10) << 0.0 << 5;
        QTest::newRow("first marker") << QPointF(241, 0) << 0.0 << 6;
        QTest::newRow("second marker at 30") << QPointF(241, 0) << 30.0 << 7;
        QTest::newRow("rays") << QPointF(137, 26) << 0.0 << 8;
        QTest::newRow("arc") << QPointF(179, 26) << 0.0 << 9;
    }

    void partAt()
    {
        QFETCH(QPointF, point);
        QFETCH(double, markerAngle);
        QFETCH(int, part);
        for (double turn : {0.0, 90.0, 217.5}) {
            LmGraphicsProtractor p;
            if (turn != 0) {
                // Turned with its own rotate button.
                const QPointF grip = p.rotateButtonRect().center();
                pressAndMoveDetached(p, grip, turnedPoint(grip, turn));
                QVERIFY(qAbs(p.startAngle() - turn) < 1e-9);
            }
            const QPointF local = markerAngle != 0 ? QTransform().rotate(-markerAngle).map(point) : point;
            QCOMPARE(p.partAt(turnedPoint(local, turn)), part);
        }
    }

    // A press in the ring outside the scale that hits no button neither
    // moves nor turns the protractor.
    void ringPress()
    {
        LmGraphicsProtractor* p = add(QPointF(100, 50));
        const QPointF ring = at(100, 230);
        QCOMPARE(p->partAt(ring), 0);
        drag(p, ring, ring + QPointF(80, 40));
        QCOMPARE(p->pos(), QPointF(100, 50));
        QCOMPARE(p->startAngle(), 0.0);
        QCOMPARE(p->transform(), QTransform());
        // The body drags it.
        drag(p, at(120, 100), at(120, 100) + QPointF(30, 20));
        QVERIFY(near(p->pos(), QPointF(130, 70), 1e-6));
    }

    // A marker drag: stops at 180 and at 0; one step of more than 90 from
    // 180 lands at 0.
    void markers_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("expected");
        QTest::newRow("first, 0 to 45") << false << 0.0 << 45.0 << 45.0;
        QTest::newRow("first, past 180") << false << 170.0 << 190.0 << 180.0;
        QTest::newRow("first, past 0") << false << 10.0 << -10.0 << 0.0;
        QTest::newRow("first, 180 on by 100") << false << 180.0 << 280.0 << 0.0;
        QTest::newRow("second, past 180") << true << 150.0 << 200.0 << 180.0;
        QTest::newRow("second, past 0") << true << 30.0 << -5.0 << 0.0;
    }

    void markers()
    {
        QFETCH(bool, second);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, expected);
        LmGraphicsProtractor* p = add();
        // The other marker out of the way.
        if (second) {
            p->setCurrentAngle(100);
            p->setMarker2CurrentAngle(from);
        } else {
            p->setMarker2CurrentAngle(from + 60 > 180 ? from - 60 : from + 60);
            p->setCurrentAngle(from);
        }
        QCOMPARE(p->partAt(at(from, 241)), second ? 7 : 6);
        drag(p, at(from, 241), at(to, 241));
        const double angle = second ? p->marker2CurrentAngle() : p->currentAngle();
        QVERIFY2(qAbs(std::fmod(angle, 360.0) - expected) < 1e-6, qPrintable(QString::number(angle)));
        QCOMPARE(p->pos(), QPointF());
    }

    void angleText_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<QString>("text");
        QTest::newRow("new") << 0.0 << 30.0 << QStringLiteral("30.0°");
        QTest::newRow("across 0") << 10.0 << 350.0 << QStringLiteral("20.0°");
        QTest::newRow("straight") << 0.0 << 180.0 << QStringLiteral("180.0°");
        QTest::newRow("same ray") << 50.0 << 50.0 << QString();
        QTest::newRow("same ray a turn apart") << 50.0 << 410.0 << QString();
        QTest::newRow("fraction") << 10.25 << 40.0 << QStringLiteral("29.8°");
    }

    void angleText()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(QString, text);
        LmGraphicsProtractor p;
        p.setCurrentAngle(first);
        p.setMarker2CurrentAngle(second);
        QCOMPARE(p.measuredAngleText(), text);
    }

    // Zoom follows the pointer's distance from the centre against the
    // press; steps that would bring the scale radius to 70 or below are
    // skipped whole; growing has no bound.
    void zoom_data()
    {
        QTest::addColumn<QList<double>>("distances");
        QTest::addColumn<double>("factor");
        QTest::newRow("double") << QList<double>{188} << 2.0;
        QTest::newRow("to a third, skipped") << QList<double>{94.0 / 3} << 1.0;
        QTest::newRow("to 71 on the page") << QList<double>{94.0 * 71 / 210} << 71.0 / 210;
        QTest::newRow("to 70 on the page, skipped") << QList<double>{94.0 * 70 / 210} << 1.0;
        QTest::newRow("ten times") << QList<double>{940} << 10.0;
    }

    void zoom()
    {
        QFETCH(QList<double>, distances);
        QFETCH(double, factor);
        LmGraphicsProtractor* p = add();
        const QPointF grip = p->zoomButtonRect().center();
        QCOMPARE(grip, QPointF(0, -94));
        sendMouse(p, QEvent::GraphicsSceneMousePress, grip);
        for (double d : distances)
            sendMouse(p, QEvent::GraphicsSceneMouseMove, QPointF(0, -d));
        sendMouse(p, QEvent::GraphicsSceneMouseRelease, QPointF(0, -distances.last()));
        QVERIFY(qAbs(p->scaleFactor() - factor) < 1e-9);
        QVERIFY(p->scaleRadius() * p->scaleFactor() > LmGraphicsProtractor::kSmallestScaleRadius);
        QVERIFY(qAbs(p->transform().m11() - factor) < 1e-9);
        // The centre stays where it was on the page.
        QVERIFY(near(p->mapToScene(QPointF()), QPointF(), 1e-9));
    }

    // Rays at scale 2 are 420 long; the arc runs between the integer parts
    // of the marker angles and starts at the exact first-marker point.
    void paths()
    {
        LmGraphicsProtractor* p = add();
        drag(p, QPointF(0, -94), QPointF(0, -188));
        QCOMPARE(p->scaleFactor(), 2.0);
        p->setCurrentAngle(10.7);
        p->setMarker2CurrentAngle(40.2);
        const QPainterPath rays = p->drawingPath(true);
        QCOMPARE(rays.elementCount(), 4);
        QCOMPARE(QPointF(rays.elementAt(0)), QPointF());
        QVERIFY(near(rays.elementAt(1), at(10.7, 420), 1e-9));
        QVERIFY(near(rays.elementAt(3), at(40.2, 420), 1e-9));
        const QPainterPath arc = p->drawingPath(false);
        QVERIFY(near(arc.elementAt(0), at(10.7, 420), 1e-9));
        // Qt lays arcs with curves: their ends within half a unit.
        QVERIFY(near(arc.elementAt(1), at(10, 420), 0.5));
        QVERIFY(near(arc.currentPosition(), at(40, 420), 0.5));
        // The arc stays on the circle between 10° and 40°.
        const QPointF mid = arc.pointAtPercent(0.6);
        QVERIFY(qAbs(QLineF(QPointF(), mid).length() - 420) < 0.5);
        const double midAngle = QLineF(QPointF(), mid).angle();
        QVERIFY(midAngle > 10 && midAngle < 40);
    }

    // The rays or the arc as one item and one undo step, whichever of the
    // release and the instrument object's end of the gesture comes first;
    // they take the board's pen and lie over the turned protractor.
    void drawing_data()
    {
        QTest::addColumn<bool>("rays");
        QTest::addColumn<bool>("releaseFirst");
        QTest::newRow("rays, release first") << true << true;
        QTest::newRow("rays, gesture end first") << true << false;
        QTest::newRow("arc, release first") << false << true;
        QTest::newRow("arc, gesture end first") << false << false;
    }

    void drawing()
    {
        QFETCH(bool, rays);
        QFETCH(bool, releaseFirst);
        LmGraphicsProtractor* p = add(QPointF(300, 200));
        gauge()->setPenColor(QColor(200, 0, 0));
        gauge()->setPenWidth(4);
        const QPointF grip = p->rotateButtonRect().center();
        drag(p, grip, turnedPoint(grip, 30));
        const int steps = stack()->count();
        const QPointF button = turnedPoint((rays ? p->linesButtonRect() : p->arcButtonRect()).center(), 30);
        QCOMPARE(p->partAt(button), rays ? 8 : 9);
        const QPointF scenePoint = p->mapToScene(button);
        // Through the page core: the press picks the protractor.
        core->inputDevicePress(scenePoint, 1.0);
        sendMouse(p, QEvent::GraphicsSceneMousePress, button);
        if (releaseFirst) {
            // Released elsewhere: the press's part still draws.
            sendMouse(p, QEvent::GraphicsSceneMouseRelease, QPointF(-40, -40));
            core->inputDeviceRelease();
        } else {
            core->inputDeviceRelease();
            sendMouse(p, QEvent::GraphicsSceneMouseRelease, QPointF(-40, -40));
        }
        const QList<QGraphicsItem*> drawn = itemsOfType(page, LmMathKind::GaugeProtractorLine);
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(stack()->count(), steps + 1);
        auto* item = static_cast<LmGaugeProtractorLineItem*>(drawn.first());
        QCOMPARE(item->parameter(QStringLiteral("penColor")).value<QColor>(), QColor(200, 0, 0));
        QCOMPARE(item->parameter(QStringLiteral("penWidth")).toInt(), 4);
        QCOMPARE(item->pos(), QPointF(300, 200));
        // The first marker's end lies on the turned 0° ray of the scale.
        const QPointF end = item->mapToScene(item->drawnOutline().elementAt(rays ? 1 : 0));
        QVERIFY(near(end, p->mapToScene(at(30, 210)), 1e-6));
        QCOMPARE(p->resetVisible(), true);
        stack()->undo();
        QVERIFY(itemsOfType(page, LmMathKind::GaugeProtractorLine).isEmpty());
    }

    // Reset turns it back to 0° and keeps zoom, position and markers;
    // close takes it off the page whichever end of the gesture comes first.
    void resetAndClose_data()
    {
        QTest::addColumn<bool>("releaseFirst");
        QTest::newRow("release first") << true;
        QTest::newRow("gesture end first") << false;
    }

    void resetAndClose()
    {
        QFETCH(bool, releaseFirst);
        LmGraphicsProtractor* p = add(QPointF(40, 30));
        drag(p, QPointF(0, -94), QPointF(0, -141));
        const QPointF grip = p->rotateButtonRect().center();
        drag(p, grip, turnedPoint(grip, 45));
        drag(p, at(45 + 0, 241), at(45 + 20, 241));
        QCOMPARE(p->startAngle(), 45.0);
        QVERIFY(qAbs(p->currentAngle() - 20) < 1e-9);
        const QTransform zoomed = p->transform();
        const QPointF reset = turnedPoint(QPointF(-118, 15), 45);
        QCOMPARE(p->partAt(reset), 4);
        core->inputDevicePress(p->mapToScene(reset), 1.0);
        sendMouse(p, QEvent::GraphicsSceneMousePress, reset);
        if (releaseFirst) {
            sendMouse(p, QEvent::GraphicsSceneMouseRelease, reset);
            core->inputDeviceRelease();
        } else {
            core->inputDeviceRelease();
            sendMouse(p, QEvent::GraphicsSceneMouseRelease, reset);
        }
        QCOMPARE(p->startAngle(), 0.0);
        QCOMPARE(p->startAngle(), p->QGraphicsEllipseItem::startAngle() / 16.0);
        QCOMPARE(p->transform(), zoomed);
        QCOMPARE(p->pos(), QPointF(40, 30));
        QVERIFY(qAbs(p->currentAngle() - 20) < 1e-9);
        QCOMPARE(p->marker2CurrentAngle(), 30.0);

        const QPointF close = p->closeButtonRect().center();
        QPointer<QObject> alive(p);
        core->inputDevicePress(p->mapToScene(close), 1.0);
        sendMouse(p, QEvent::GraphicsSceneMousePress, close);
        if (releaseFirst) {
            sendMouse(p, QEvent::GraphicsSceneMouseRelease, QPointF(100, 100));
            core->inputDeviceRelease();
        } else {
            core->inputDeviceRelease();
        }
        QVERIFY(itemsOfType(page, LmMathKind::Protractor).isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull());
        // Nothing of it is saved.
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("LmMathSub"));
        doc.appendChild(root);
        gauge()->exportSceneXml(&doc, &root, QString());
        QVERIFY(root.firstChildElement(QStringLiteral("gaugeProtractor")).isNull());
    }

    // Saved and read back; hostile or missing values read as a new
    // protractor's where the protractor could not show them.
    void element_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<QTransform>("transform");
        QTest::newRow("all") << "scaleFactor=\"1.5\" startAngle=\"40\" currentAngle=\"20\" marker2CurrentAngle=\"100\" "
                                "transform=\"1.5,0,0,0,1.5,0,0,0,1\""
                             << 1.5 << 40.0 << 20.0 << 100.0 << QTransform(1.5, 0, 0, 0, 1.5, 0, 0, 0, 1);
        QTest::newRow("nothing") << "" << 1.0 << 0.0 << 0.0 << 0.0 << QTransform();
        QTest::newRow("scale 0") << "scaleFactor=\"0\"" << 1.0 << 0.0 << 0.0 << 0.0 << QTransform();
        QTest::newRow("scale negative") << "scaleFactor=\"-2\"" << 1.0 << 0.0 << 0.0 << 0.0 << QTransform();
        QTest::newRow("scale nan") << "scaleFactor=\"nan\"" << 1.0 << 0.0 << 0.0 << 0.0 << QTransform();
        QTest::newRow("scale beyond any page") << "scaleFactor=\"1e300\"" << 1.0 << 0.0 << 0.0 << 0.0 << QTransform();
        QTest::newRow("angles not finite")
            << "startAngle=\"inf\" currentAngle=\"nan\" marker2CurrentAngle=\"-inf\"" << 1.0 << 0.0 << 0.0 << 30.0
            << QTransform();
        QTest::newRow("angles many turns") << "startAngle=\"1e300\" currentAngle=\"-1e300\" marker2CurrentAngle=\"370\""
                                           << 1.0 << 1e300 << -1e300 << 370.0 << QTransform();
        QTest::newRow("transform nan") << "transform=\"nan,0,0,0,1,0,0,0,1\"" << 1.0 << 0.0 << 0.0 << 0.0 << QTransform();
        QTest::newRow("transform flat") << "transform=\"0,0,0,0,0,0,0,0,1\"" << 1.0 << 0.0 << 0.0 << 0.0 << QTransform();
    }

    void element()
    {
        QFETCH(QString, attributes);
        QFETCH(double, factor);
        QFETCH(double, start);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(QTransform, transform);
        QDomDocument doc;
        QVERIFY(doc.setContent(protractorSection(attributes)));
        QDomElement section = doc.documentElement();
        gauge()->importSceneXml(&doc, &section, QString());
        const QList<QGraphicsItem*> read = itemsOfType(page, LmMathKind::Protractor);
        QCOMPARE(read.size(), 1);
        auto* p = static_cast<LmGraphicsProtractor*>(read.first());
        QCOMPARE(p->scaleFactor(), factor);
        QCOMPARE(p->startAngle(), start);
        QCOMPARE(p->currentAngle(), first);
        QCOMPARE(p->marker2CurrentAngle(), second);
        QCOMPARE(p->transform(), transform);
        QVERIFY(qAbs(p->QGraphicsEllipseItem::startAngle()) < 5760);
        // Whatever was read paints.
        QImage image(600, 600, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page->render(&painter, QRectF(0, 0, 600, 600), QRectF(-300, -300, 600, 600));
        painter.end();

        p->setPos(12, 34);
        QDomDocument again;
        QDomElement root = again.createElement(QStringLiteral("LmMathSub"));
        again.appendChild(root);
        gauge()->exportSceneXml(&again, &root, QString());
        QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("gaugeProtractor"));
        LmGraphicsScene other;
        auto* otherCore = new LmMathCore(&other);
        otherCore->currentSceneChanged(&other);
        otherCore->objects().first()->importSceneXml(&again, &root, QString());
        const QList<QGraphicsItem*> back = itemsOfType(&other, LmMathKind::Protractor);
        QCOMPARE(back.size(), 1);
        auto* b = static_cast<LmGraphicsProtractor*>(back.first());
        QCOMPARE(b->pos(), QPointF(12, 34));
        QCOMPARE(b->transform(), transform);
        QCOMPARE(b->scaleFactor(), factor);
        QCOMPARE(b->startAngle(), start);
        QCOMPARE(b->currentAngle(), first);
        QCOMPARE(b->marker2CurrentAngle(), second);

        // A copy keeps all but the second marker.
        LmItem* copy = p->deepCopy();
        auto* copied = dynamic_cast<LmGraphicsProtractor*>(copy);
        QVERIFY(copied);
        QCOMPARE(copied->pos(), p->pos());
        QCOMPARE(copied->transform(), transform);
        QCOMPARE(copied->scaleFactor(), factor);
        QCOMPARE(copied->startAngle(), start);
        QCOMPARE(copied->currentAngle(), first);
        QCOMPARE(copied->marker2CurrentAngle(), 30.0);
        delete copy;
    }

    // In the board's window: a drag from the rays button puts one drawn
    // item on the page as one undo step and leaves the pen stylus.
    void raysInWindow()
    {
        LmGraphicsProtractor* p = addInWindow(0);
        QVERIFY(p);
        LmGraphicsView* view = c->mainView();
        const int steps = stack()->count();
        const QPoint a = view->mapFromScene(p->mapToScene(p->linesButtonRect().center()));
        dragInView(a, a + QPoint(30, 30));
        QCOMPARE(itemsOfType(page, LmMathKind::GaugeProtractorLine).size(), 1);
        QCOMPARE(stack()->count(), steps + 1);
        QCOMPARE(p->pos(), QPointF());
        QCOMPARE(view->getStylus(), 0);
    }

    // A page of protractors that nobody touches is painted once and then
    // left alone: painting places the buttons, and placing them where they
    // already are asks for no repaint. A small picture cache makes every
    // repaint paint again, as a hundred protractors do with the default.
    void idlePageIsNotRepainted()
    {
        const int cacheLimit = QPixmapCache::cacheLimit();
        const auto restore = qScopeGuard([cacheLimit] { QPixmapCache::setCacheLimit(cacheLimit); });
        QPixmapCache::setCacheLimit(256);
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        QList<CountingProtractor*> all;
        for (int i = 0; i < 100; ++i) {
            auto* p = new CountingProtractor;
            p->setPos((i % 10) * 60 - 300, (i / 10) * 40 - 200);
            page->addItem(p);
            all << p;
        }
        c->mainView()->centerOn(all.first());
        auto paints = [&all] {
            int n = 0;
            for (CountingProtractor* p : qAsConst(all))
                n += p->paints;
            return n;
        };
        QTRY_VERIFY(paints() > 0);
        // What showing the window asks for comes first (a layout, the
        // page's thumbnail half a second later).
        int settled = paints();
        for (int k = 0; k < 10; ++k) {
            QTest::qWait(700);
            if (paints() == settled)
                break;
            settled = paints();
        }
        LmCpuTimer cpu;
        QTest::qWait(500);
        QCOMPARE(paints(), settled);
        QVERIFY2(cpu.elapsedMs() < 250, qPrintable(QString::number(cpu.elapsedMs())));
        // A change is still shown.
        all.first()->setCurrentAngle(30);
        QTRY_VERIFY(paints() > settled);
    }

    // In the board's window, once a gesture has shown it, the reset button
    // turns the protractor back and leaves it on the page; it lies clear
    // of the close button.
    void resetInWindow()
    {
        LmGraphicsProtractor* p = addInWindow(0);
        QVERIFY(p);
        LmGraphicsView* view = c->mainView();
        QVERIFY(!p->resetButtonRect().intersects(p->closeButtonRect()));
        const QPointF grip = p->rotateButtonRect().center();
        drag(p, grip, turnedPoint(grip, 40));
        QVERIFY(qAbs(p->startAngle() - 40) < 1e-9);
        QVERIFY(p->resetVisible());
        const QPoint reset = view->mapFromScene(p->mapToScene(turnedPoint(p->resetButtonRect().center(), 40)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, reset);
        QCOMPARE(itemsOfType(page, LmMathKind::Protractor).size(), 1);
        QCOMPARE(p->startAngle(), 0.0);
        QCOMPARE(view->getStylus(), 0);
    }

    // In the board's window, under the pen and under selection: the rays
    // drawn over the rotate button leave the button to the protractor,
    // which turns; the rays stay where they were drawn.
    void buttonOverDrawnRays_data()
    {
        QTest::addColumn<int>("stylus");
        QTest::newRow("pen") << 0;
        QTest::newRow("selection") << 3;
    }

    void buttonOverDrawnRays()
    {
        QFETCH(int, stylus);
        LmGraphicsProtractor* p = addInWindow(stylus);
        QVERIFY(p);
        LmGraphicsView* view = c->mainView();
        const QPoint lines = view->mapFromScene(p->mapToScene(p->linesButtonRect().center()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, lines);
        const QList<QGraphicsItem*> drawn = itemsOfType(page, LmMathKind::GaugeProtractorLine);
        QCOMPARE(drawn.size(), 1);
        const QPointF grip = p->rotateButtonRect().center();
        QVERIFY(drawn.first()->contains(drawn.first()->mapFromScene(p->mapToScene(grip))));
        const QPointF rays = drawn.first()->pos();
        dragInView(view->mapFromScene(p->mapToScene(grip)), view->mapFromScene(p->mapToScene(turnedPoint(grip, 30))));
        QVERIFY2(qAbs(p->startAngle() - 30) < 2, qPrintable(QString::number(p->startAngle())));
        QCOMPARE(drawn.first()->pos(), rays);
        QCOMPARE(view->getStylus(), stylus);
    }

    // A new protractor, one turned with both markers moved, and the drawn
    // rays and arc.
    void pictures()
    {
        LmGraphicsProtractor* p = add(QPointF(300, 300));
        QImage image(600, 340, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            page->render(&painter, QRectF(0, 0, 600, 340), QRectF(0, 20, 600, 340));
        }
        QVERIFY(image.save(LmTestPaths::testBuildDir("/protractor_new.png")));
        // The translucent white half disc lighter than the page, the red
        // angle text just above the centre.
        QVERIFY(qGray(image.pixel(300, 150)) > qGray(image.pixel(5, 5)) + 60);
        QCOMPARE(p->resetVisible(), false);
        bool red = false;
        for (int x = 280; x < 320 && !red; ++x)
            for (int y = 255; y < 278 && !red; ++y) {
                const QColor col(image.pixel(x, y));
                red = col.red() > 180 && col.green() < 160;
            }
        QVERIFY(red);

        const QPointF grip = p->rotateButtonRect().center();
        drag(p, grip, turnedPoint(grip, 20));
        drag(p, at(20, 241), at(20 + 35, 241));
        p->setMarker2CurrentAngle(120);
        p->finishPendingAction();
        // Light and wide on the dark page.
        p->setLineColor(QColor(255, 255, 255));
        p->setLineWidth(3);
        sendMouse(p, QEvent::GraphicsSceneMousePress, turnedPoint(p->linesButtonRect().center(), 20));
        sendMouse(p, QEvent::GraphicsSceneMouseRelease, turnedPoint(p->linesButtonRect().center(), 20));
        sendMouse(p, QEvent::GraphicsSceneMousePress, turnedPoint(p->arcButtonRect().center(), 20));
        sendMouse(p, QEvent::GraphicsSceneMouseRelease, turnedPoint(p->arcButtonRect().center(), 20));
        QCOMPARE(itemsOfType(page, LmMathKind::GaugeProtractorLine).size(), 2);
        QImage turnedImage(600, 600, QImage::Format_ARGB32);
        turnedImage.fill(Qt::white);
        {
            QPainter painter(&turnedImage);
            page->render(&painter, QRectF(0, 0, 600, 600), QRectF(0, 0, 600, 600));
        }
        QVERIFY(turnedImage.save(LmTestPaths::testBuildDir("/protractor_turned.png")));
        p->hide();
        QImage drawn(600, 600, QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            page->render(&painter, QRectF(0, 0, 600, 600), QRectF(0, 0, 600, 600));
        }
        QVERIFY(drawn.save(LmTestPaths::testBuildDir("/protractor_drawn_angle.png")));
        // The first ray ends on the page where the first marker points.
        const QPointF tip = p->mapToScene(at(20 + 35, 209));
        QVERIFY(qGray(drawn.pixel(tip.toPoint())) > 160);
        QVERIFY(qGray(drawn.pixel(p->mapToScene(at(20 + 70, 120)).toPoint())) < 100);
    }

private:
    static void pressAndMoveDetached(LmGraphicsProtractor& p, const QPointF& from, const QPointF& to)
    {
        QGraphicsScene scene;
        scene.addItem(&p);
        sendMouse(&p, QEvent::GraphicsSceneMousePress, from);
        sendMouse(&p, QEvent::GraphicsSceneMouseMove, to);
        sendMouse(&p, QEvent::GraphicsSceneMouseRelease, to);
        scene.removeItem(&p);
    }
};

QTEST_MAIN(tst_Protractor)
#include "tst_protractor.moc"
