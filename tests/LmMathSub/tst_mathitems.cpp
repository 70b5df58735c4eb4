// The item machinery every mathematics item shares: the angle helpers, the
// drag handle's signals and the angle label's text, place and switches.

#include "LmMathGraphicsItem.h"

#include "LmItemKinds.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Sends a mouse event of the given type straight to the handle.
void sendMouse(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type, const QPointF& itemPos)
{
    // The event goes through sendEvent and not through a view, so the scene does no hit-testing
    // and fills in no coordinates; item and scene positions both have to be set here. buttons()
    // holds the state after the event, hence NoButton on a release while button() still names the
    // left one.
    QGraphicsSceneMouseEvent e(type);
    e.setButton(Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setPos(itemPos);
    e.setScenePos(item->mapToScene(itemPos));
    e.setAccepted(false);
    scene.sendEvent(item, &e);
}

} // namespace

// Each slot with a _data partner runs once per row of that partner's table, and QFETCH picks the
// columns by name and type, so both must match the addColumn calls.
class tst_MathItems : public QObject
{
    Q_OBJECT

private slots:
    void angleOfPoint_data()
    {
        // Angles are in degrees with y pointing down the screen, so they grow clockwise: (0, 5) is
        // 90 and (0, -5) is 270.
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<double>("angle");
        QTest::newRow("down") << QPointF(0, 5) << 90.0;
        QTest::newRow("up") << QPointF(0, -5) << 270.0;
        // Plain trigonometry would give about 270.0057 here, far outside what QCOMPARE tolerates
        // for doubles. The row passes only if a tiny x offset counts as exactly vertical.
        QTest::newRow("almost up") << QPointF(0.0005, -5) << 270.0;
        QTest::newRow("left") << QPointF(-5, 0) << 180.0;
        QTest::newRow("right") << QPointF(5, 0) << 0.0;
        QTest::newRow("up right") << QPointF(5, -5) << 315.0;
        QTest::newRow("down left") << QPointF(-5, 5) << 135.0;
        QTest::newRow("up left") << QPointF(-5, -5) << 225.0;
    }

    void angleOfPoint()
    {
        QFETCH(QPointF, p);
        QFETCH(double, angle);
        // Shifting both point and centre by (3, 4) shows that the angle is taken about the centre
        // and not the origin. The leading :: is needed because this slot hides the global function
        // of the same name.
        QCOMPARE(::angleOfPoint(p + QPointF(3, 4), 3, 4), angle);
    }

    void angleBetween_data()
    {
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<double>("angle");
        // The result is signed, from the first point to b about the third: a quarter turn up the
        // screen is -90, not 270, and the half turn comes out as +180.
        QTest::newRow("quarter back") << QPointF(0, -10) << -90.0;
        QTest::newRow("quarter on") << QPointF(0, 10) << 90.0;
        QTest::newRow("half") << QPointF(-10, 0) << 180.0;
    }

    void angleBetween()
    {
        QFETCH(QPointF, b);
        QFETCH(double, angle);
        QVERIFY(qAbs(::angleBetween(QPointF(10, 0), b, QPointF(0, 0)) - angle) < 1e-9);
    }

    void normalizeAndDistance()
    {
        // normalizeAngle changes its argument in place. -30 gains one turn to become 330; 720 has
        // to lose two and must end at 0, not 360.
        double a = -30;
        normalizeAngle(a);
        QCOMPARE(a, 330.0);
        a = 720;
        normalizeAngle(a);
        QCOMPARE(a, 0.0);
        QCOMPARE(pointDistance(QPointF(1, 1), QPointF(4, 5)), 5.0);
    }

    // Move without press: nothing; press and release: nothing; press,
    // two moves, release: two move signals (in the parent's coordinates)
    // and one drag-over. The handle itself never moves.
    void handleSignals_data()
    {
        // A gesture is spelled one letter per event: p for press, m for move, r for release.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("overs");
        QTest::newRow("move without press") << "m" << 0 << 0;
        QTest::newRow("press and release") << "pr" << 0 << 0;
        QTest::newRow("drag") << "pmmr" << 2 << 1;
        // One drag-over per drag, however many moves it holds, and the second press has to start a
        // fresh drag.
        QTest::newRow("two drags") << "pmrpmr" << 2 << 2;
    }

    void handleSignals()
    {
        QFETCH(QString, gesture);
        QFETCH(int, moves);
        QFETCH(int, overs);
        QGraphicsScene scene;
        // The scene owns the parent and the parent owns the handle, so neither is deleted here.
        auto* parent = new QGraphicsRectItem(0, 0, 100, 100);
        scene.addItem(parent);
        auto* handle = new LmHandleEllipseItem(parent);
        handle->setPos(10, 20);
        handle->setVisible(true);   // its figure shows it
        QSignalSpy moved(handle, &LmHandleEllipseItem::sigItemWillDragMoveToPoint);
        QSignalSpy over(handle, &LmHandleEllipseItem::sigItemDragOver);
        for (const QChar c : gesture) {
            const QEvent::Type t = c == 'p'   ? QEvent::GraphicsSceneMousePress
                                   : c == 'm' ? QEvent::GraphicsSceneMouseMove
                                              : QEvent::GraphicsSceneMouseRelease;
            sendMouse(scene, handle, t, QPointF(3, 4));
        }
        QCOMPARE(moved.count(), moves);
        QCOMPARE(over.count(), overs);
        // Rows without a move have no recorded signal, and first() needs a non-empty list. The
        // expected point is the handle's position plus the point within it: (10, 20) + (3, 4) =
        // (13, 24).
        if (moves)
            QCOMPARE(moved.first().first().toPointF(), QPointF(13, 24));
        QCOMPARE(handle->pos(), QPointF(10, 20));
    }

    void handleSetup()
    {
        LmHandleEllipseItem handle;
        QVERIFY(!handle.isVisible());
        QVERIFY(handle.flags() & QGraphicsItem::ItemIsSelectable);
        // The rectangle is centred on the item's own origin, so the handle's pos() is its middle.
        QCOMPARE(handle.boundingRect(), QRectF(-10, -10, 20, 20));
        handle.setHandleData(3, true);
        // setHandleData keeps its two values in the item's data slots 356 and 357, where code that
        // knows only QGraphicsItem can read them.
        QCOMPARE(handle.data(356).toInt(), 3);
        QCOMPARE(handle.data(357).toBool(), true);
        handle.setDragAxis(2);
        QCOMPARE(handle.dragAxis(), 2);
    }

    // Where the label's text stands, by the bisector of the angle.
    void labelText_data()
    {
        // The corner column names the corner of the text rectangle that touches the anchor on the
        // bisector. In each quadrant it is the one nearest the vertex, so the text grows outwards.
        // A bisector of exactly 270 is the exception and puts the top left corner at the vertex
        // itself.
        QTest::addColumn<double>("begin");
        QTest::addColumn<double>("span");
        QTest::addColumn<QString>("corner");
        QTest::addColumn<QString>("text");
        QTest::newRow("first quadrant") << 0.0 << 90.0 << "topLeft" << QString::fromUtf8("90.0°");
        QTest::newRow("bisector 270") << 180.0 << 180.0 << "origin" << QString::fromUtf8("180.0°");
        // The bisector is 30 - 15 = 15, still in the first quadrant, and the text drops the sign
        // of the span.
        QTest::newRow("negative span") << 30.0 << -30.0 << "topLeft" << QString::fromUtf8("30.0°");
        QTest::newRow("second quadrant") << 90.0 << 60.0 << "topRight" << QString::fromUtf8("60.0°");
        QTest::newRow("third quadrant") << 180.0 << 40.0 << "bottomRight" << QString::fromUtf8("40.0°");
        QTest::newRow("fourth quadrant") << 280.0 << 40.0 << "bottomLeft" << QString::fromUtf8("40.0°");
    }

    void labelText()
    {
        QFETCH(double, begin);
        QFETCH(double, span);
        QFETCH(QString, corner);
        QFETCH(QString, text);
        QTranslator degree;
        // The unit comes from the plug-in's catalogue.
        QVERIFY(degree.load(QStringLiteral(":/trans/LmMathSub_CN")));
        qApp->installTranslator(&degree);
        ArcAngleTipGraphicsItem label;
        label.setParameter(QStringLiteral("beginAngle"), begin);
        label.setParameter(QStringLiteral("spanAngle"), span);
        QCOMPARE(label.text(), text);
        const QRectF r = label.textRect();
        // The anchor lies 30 units from the vertex along the bisector. For begin 90 and span 60
        // the bisector is 120, which gives about (-15, 26), left of and below the vertex.
        double mid = begin + span / 2;
        normalizeAngle(mid);
        const QPointF anchor(30 * std::cos(mid * M_PI / 180), 30 * std::sin(mid * M_PI / 180));
        auto near = [](const QPointF& a, const QPointF& b) { return (a - b).manhattanLength() < 1e-9; };
        if (corner == QLatin1String("origin"))
            QCOMPARE(r.topLeft(), QPointF(0, 0));
        else if (corner == QLatin1String("topLeft"))
            QVERIFY(near(r.topLeft(), anchor));
        else if (corner == QLatin1String("topRight"))
            QVERIFY(near(r.topRight(), anchor));
        else if (corner == QLatin1String("bottomRight"))
            QVERIFY(near(r.bottomRight(), anchor));
        else
            QVERIFY(near(r.bottomLeft(), anchor));
        // The bounding rectangle must take in the text as well as the square round the vertex,
        // since the text can reach beyond that square.
        QCOMPARE(label.boundingRect(), QRectF(-20, -20, 40, 40).united(r));
        qApp->removeTranslator(&degree);
    }

    void labelSwitches()
    {
        QGraphicsScene scene;
        auto* parent = new QGraphicsRectItem(0, 0, 10, 10);
        scene.addItem(parent);
        auto* label = new ArcAngleTipGraphicsItem(parent);
        QVERIFY(label->flags() & QGraphicsItem::ItemStacksBehindParent);
        label->setParameter(QStringLiteral("penColor"), QColor(Qt::red));
        label->setParameter(QStringLiteral("penColorTransparency"), 0.25);
        // Transparency is the complement of alpha, so 0.25 gives 0.75. The tolerance is there
        // because QColor stores alpha as an integer.
        QVERIFY(qAbs(label->pen().color().alphaF() - 0.75) < 0.01);
        label->setParameter(QStringLiteral("isDraw"), false);
        QVERIFY(!label->isVisible());
        label->setParameter(QStringLiteral("isDraw"), true);
        QVERIFY(label->isVisible());

        auto* other = new ArcAngleTipGraphicsItem(parent);
        label->setParameter(QStringLiteral("beginAngle"), 10.0);
        label->setParameter(QStringLiteral("spanAngle"), 50.0);
        label->setPos(4, 5);
        // copyTo carries the position along with the angles.
        label->copyTo(other);
        QCOMPARE(other->beginAngle(), 10.0);
        QCOMPARE(other->spanAngle(), 50.0);
        QCOMPARE(other->pos(), QPointF(4, 5));
        label->copyMaskTo(other);
        // An unset data slot also reads as false, so this holds whether copyMaskTo writes false or
        // nothing; the second copy shows that a true flag does travel.
        QVERIFY(!other->data(LmDataMaskShown).toBool());
        label->setMaskShown(true);
        label->copyMaskTo(other);
        QVERIFY(other->data(LmDataMaskShown).toBool());
    }

    // With the mask layer on, the label paints nothing while a lesson is
    // prepared and its arc while it is taught.
    void labelMask_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<bool>("painted");
        QTest::newRow("preparation") << 0 << false;
        QTest::newRow("classroom") << 1 << true;
    }

    void labelMask()
    {
        QFETCH(int, scenario);
        QFETCH(bool, painted);
        // The label takes the scenario from this application property, so it has to be set before
        // paint() runs.
        qApp->setProperty("scenarioType", scenario);
        ArcAngleTipGraphicsItem label;
        QPen pen(Qt::black);
        label.setParameter(QStringLiteral("penWidth"), 3);
        label.setParameter(QStringLiteral("penColor"), QColor(Qt::black));
        label.setParameter(QStringLiteral("beginAngle"), 0.0);
        label.setParameter(QStringLiteral("spanAngle"), 90.0);
        label.setMaskShown(true);
        QPainterPath clip;
        clip.addRect(-40, -40, 80, 80);
        label.setMaskClipPath(clip);
        QImage image(100, 100, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; the white fill makes sure that a dark pixel can only
        // come from the label.
        image.fill(Qt::white);
        QPainter p(&image);
        // Puts the vertex in the middle of the image, as the label draws round its own origin,
        // negative coordinates included.
        p.translate(50, 50);
        // Called directly, without a scene or view, so paint() has to manage with a null option
        // and widget.
        label.paint(&p, nullptr, nullptr);
        p.end();
        bool dark = false;
        for (int y = 0; y < 100 && !dark; ++y)
            for (int x = 0; x < 100 && !dark; ++x)
                dark = qGray(image.pixel(x, y)) < 128;
        QCOMPARE(dark, painted);
        // Setting an invalid QVariant removes the dynamic property, so the scenario doesn't carry
        // over to whatever runs next.
        qApp->setProperty("scenarioType", QVariant());
    }
};

// Supplies a main() with a QApplication, which the graphics items and the qApp calls above rely
// on. The moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_MathItems)
#include "tst_mathitems.moc"
