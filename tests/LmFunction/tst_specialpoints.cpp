// Special points: a click on a curve shows its axis points and its
// intersections with the other curves; a click on a dot selects it.

#include "PlotViewTestSupport.h"

namespace {

// Order in the list does not matter, and x and y are each compared on their own. An empty list
// gives false, so a negated check also passes when nothing was found; pair it with a positive one.
bool hasPointNear(const QVector<QPointF>& points, const QPointF& p, double tolerance = 0.05)
{
    for (const QPointF& q : points)
        if (std::fabs(q.x() - p.x()) < tolerance && std::fabs(q.y() - p.y()) < tolerance)
            return true;
    return false;
}

// A press and a release at one point with no move between, so the view sees a click and not a
// drag. The release passes NoButton as the held buttons, since by then none is down.
void click(TestView& v, const QPoint& at)
{
    v.mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    v.mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

} // namespace

class TestSpecialPoints : public QObject
{
    Q_OBJECT

private slots:
    void intersectionsWithAnotherCurve()
    {
        TestView v;
        const int parabola = v.add(QStringLiteral("y=x^2"), Qt::darkGreen);
        const int line = v.add(QStringLiteral("y=x"), Qt::blue);

        // (3, 9) lies on the parabola, while the line is at y = 3 there, so the pick can only mean
        // the parabola.
        click(v, v.pixel(3, 9));
        QVERIFY(v.view.showSpecialPoints());
        QCOMPARE(v.view.specialFunctionId(), parabola);
        const QVector<QPointF> points = v.view.specialPoints();
        QVERIFY(hasPointNear(points, QPointF(0, 0)));
        QVERIFY(hasPointNear(points, QPointF(1, 1)));
        // (2, 2) is on the line but the parabola is at 4 there. The wide tolerance makes this
        // refusal stricter, and still leaves out the real point (1, 1), which is a whole unit
        // away.
        QVERIFY(!hasPointNear(points, QPointF(2, 2), 0.5));
        // Dots in the curve's colour.
        QVERIFY(colourNear(v.image(), v.pixel(1, 1), Qt::darkGreen, 0));

        // Selecting the dot near (1, 1): red with its coordinate box.
        click(v, v.pixel(1, 1));
        QCOMPARE(v.view.selectedPoints().size(), 1);
        QVERIFY(hasPointNear(v.view.selectedPoints(), QPointF(1, 1)));
        QVERIFY(colourNear(v.image(), v.pixel(1, 1), Qt::red, 0));
        const QPoint corner = v.pixel(1, 1) + QPoint(10, 10);
        QVERIFY(colourNear(v.image(), corner, Qt::white, 0));
        QVERIFY(colourNear(v.image(), v.pixel(1, 1) + QPoint(6, 6), QColor(0xE4, 0xE4, 0xE4), 2, 80));
        v.save(QStringLiteral("special_points_selected"));
        // A second click on it: deselected.
        click(v, v.pixel(1, 1));
        QVERIFY(v.view.selectedPoints().isEmpty());

        // The same curve again hides them; the other curve shows its own.
        click(v, v.pixel(3, 9));
        QVERIFY(!v.view.showSpecialPoints());
        // Only the line can be hit here: at x = -5 the parabola is at 25, above the default range
        // that ends at 15.8.
        click(v, v.pixel(-5, -5));
        QVERIFY(v.view.showSpecialPoints());
        QCOMPARE(v.view.specialFunctionId(), line);
    }

    void axisCrossings()
    {
        TestView v;
        v.add(QStringLiteral("y=x^2-1"), Qt::red);
        click(v, v.pixel(3, 8));
        const QVector<QPointF> points = v.view.specialPoints();
        // One crossing with the y axis and two with the x axis. The exact count also fails if a
        // crossing is reported twice.
        QCOMPARE(points.size(), 3);
        // f(0) = -1 is held to 1e-9, while the crossings with the x axis need only be within 0.05.
        QVERIFY(hasPointNear(points, QPointF(0, -1), 1e-9));
        QVERIFY(hasPointNear(points, QPointF(-1, 0), 0.05));
        QVERIFY(hasPointNear(points, QPointF(1, 0), 0.05));
        v.save(QStringLiteral("special_points_axes"));

        // Points follow the view: panned, the crossings are found again.
        QVERIFY(v.view.setPlotRange("-3", "-3", "7", "7"));
        // No click comes between the new range and this check, so the points must outlast the
        // range change by themselves.
        QVERIFY(hasPointNear(v.view.specialPoints(), QPointF(1, 0), 0.05));
    }

    // y = 1/x has no value at x = 0 and is never 0, so its only special points are those shared
    // with y = x.
    void negativePowerHasNoAxisPoints()
    {
        TestView v;
        v.add(QStringLiteral("y=x^-1"), Qt::red);
        v.add(QStringLiteral("y=x"), Qt::blue);
        click(v, v.pixel(2, 0.5));
        const QVector<QPointF> points = v.view.specialPoints();
        QVERIFY(hasPointNear(points, QPointF(1, 1)));
        QVERIFY(hasPointNear(points, QPointF(-1, -1)));
        // Both real points are a whole unit from each axis. A false one on an axis, such as (0, 0)
        // where the other curve passes, would fail the 0.5 limit.
        for (const QPointF& p : points)
            QVERIFY(std::fabs(p.y()) > 0.5 && std::fabs(p.x()) > 0.5);
    }

    // Two functions of the same text apart from blanks do not intersect.
    void sameTextIsNoIntersection()
    {
        TestView v;
        v.add(QStringLiteral("y=x+1"), Qt::red);
        v.add(QStringLiteral("y = x + 1"), Qt::blue);
        // Both curves run through (3, 4), so either may be picked; the count below holds for both.
        click(v, v.pixel(3, 4));
        const QVector<QPointF> points = v.view.specialPoints();
        // The curves coincide along their whole length, so comparing them would add points beyond
        // the two axis crossings.
        QCOMPARE(points.size(), 2); // (0, 1) and (-1, 0)
    }

    void removingTheFunctionHidesThePoints()
    {
        TestView v;
        const int id = v.add(QStringLiteral("y=x^2-1"), Qt::red);
        click(v, v.pixel(3, 8));
        QVERIFY(v.view.showSpecialPoints());
        v.view.removeFunctionPlot(id);
        QVERIFY(!v.view.showSpecialPoints());
        // Removal has to clear the flag, the id and the list together; -1 stands for no function,
        // as 0 is a valid id.
        QCOMPARE(v.view.specialFunctionId(), -1);
        QVERIFY(v.view.specialPoints().isEmpty());
    }

    void segmentsIntersect_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<QPointF>("c");
        QTest::addColumn<QPointF>("d");
        QTest::addColumn<bool>("meet");
        QTest::newRow("crossing") << QPointF(0, 0) << QPointF(2, 2) << QPointF(0, 2) << QPointF(2, 0) << true;
        QTest::newRow("apart") << QPointF(0, 0) << QPointF(1, 1) << QPointF(2, 0) << QPointF(3, 1) << false;
        // A shared end point, here (1, 0), counts as meeting.
        QTest::newRow("touching at an end") << QPointF(0, 0) << QPointF(1, 0) << QPointF(1, 0) << QPointF(1, 5) << true;
        // On one line the direction of the turns says nothing, so this row and the next differ
        // only in extent: 0..2 and 1..3 overlap, 0..1 and 2..3 do not.
        QTest::newRow("collinear overlapping") << QPointF(0, 0) << QPointF(2, 0) << QPointF(1, 0) << QPointF(3, 0)
                                               << true;
        QTest::newRow("collinear apart") << QPointF(0, 0) << QPointF(1, 0) << QPointF(2, 0) << QPointF(3, 0) << false;
        QTest::newRow("parallel") << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, 1) << QPointF(1, 1) << false;
    }
    void segmentsIntersect()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(QPointF, c);
        QFETCH(QPointF, d);
        QFETCH(bool, meet);
        QCOMPARE(PlotView::segmentsIntersect(a, b, c, d), meet);
        // The answer must not depend on which segment is given first.
        QCOMPARE(PlotView::segmentsIntersect(c, d, a, b), meet);
    }
};

QTEST_MAIN(TestSpecialPoints)
#include "tst_specialpoints.moc"
