// Branch lines: the path drawn for each direction and flag, and the flags
// written as "isTop" and "isMid".

#include "LmEdge.h"

#include "LmMainController.h"

#include <QDomDocument>
#include <QtTest>

namespace {

using Points = QList<QPointF>;

// Smallest distance from p to the path, sampled finely.
qreal distanceTo(const QPainterPath& path, const QPointF& p)
{
    // Looks at 2001 points along the path. The longest path here, an elbow of about 138 units,
    // gets a sample roughly every 0.07 units, well inside the 0.3 that callers allow.
    qreal best = 1e9;
    for (int i = 0; i <= 2000; ++i)
        best = qMin(best, QLineF(path.pointAtPercent(i / 2000.0), p).length());
    return best;
}

} // namespace

// Tests a single branch line without a scene. An edge draws in its own coordinates, from (0, 0) to
// its size, and direction, size and three flags decide the path. The tests set these through the
// setters or through XML and then look at the resulting geometry, so a change to how a path is
// built shows up as a missed point.
class tst_Edge : public QObject
{
    Q_OBJECT

private slots:
    void pathByDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("upward");
        QTest::addColumn<bool>("straight");
        QTest::addColumn<bool>("leftward");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        // Points the path passes through: a quadratic curve from s to e with
        // control (s.x, e.y) passes through s/4 + c/2 + e/4.
        QTest::addColumn<Points>("through");

        const QSize r(100, 40);
        // A level line runs at half the height, 40 / 2 = 20.
        QTest::newRow("right level") << 1 << r << false << true << false << QPointF(0, 20) << QPointF(100, 20)
                                     << Points{{50, 20}};
        // Here s is (0, 40), e is (100, 0) and the control point is (0, 0), so the curve passes x
        // = 0 + 0 + 100/4 = 25 and y = 40/4 + 0 + 0 = 10.
        QTest::newRow("right above") << 1 << r << true << false << false << QPointF(0, 40) << QPointF(100, 0)
                                     << Points{{25, 10}};
        QTest::newRow("right below") << 1 << r << false << false << false << QPointF(0, 0) << QPointF(100, 40)
                                     << Points{{25, 30}};
        // The level line runs from x = 0 to 100 as it does for the right side, whereas the curves
        // of the left side start at the right edge.
        QTest::newRow("left level") << 0 << r << false << true << false << QPointF(0, 20) << QPointF(100, 20)
                                    << Points{{50, 20}};
        QTest::newRow("left above") << 0 << r << true << false << false << QPointF(100, 40) << QPointF(0, 0)
                                    << Points{{75, 10}};
        QTest::newRow("left below") << 0 << r << false << false << false << QPointF(100, 0) << QPointF(0, 40)
                                    << Points{{75, 30}};
        // In a box only 2 wide there is no elbow, just a vertical line at half the width, x = 1.
        QTest::newRow("bottom narrow") << 3 << QSize(2, 40) << false << false << false << QPointF(1, 0)
                                       << QPointF(1, 40) << Points{{1, 20}};
        // Elbows: down to mid height, across, a corner of radius 5, down.
        QTest::newRow("bottom elbow right") << 3 << r << false << false << false << QPointF(0, 0) << QPointF(100, 40)
                                            << Points{{0, 20}, {50, 20}, {95, 20}, {98.54, 21.46}, {100, 25}, {100, 35}};
        // The corner is an arc around (5, 25). Its middle lies 5 * 0.707 = 3.54 left of and above
        // that centre, at (1.46, 21.46).
        QTest::newRow("bottom elbow left") << 3 << r << false << false << true << QPointF(100, 0) << QPointF(0, 40)
                                           << Points{{100, 20}, {50, 20}, {5, 20}, {1.46, 21.46}, {0, 25}, {0, 35}};
    }

    void pathByDirection()
    {
        QFETCH(int, direction);
        QFETCH(QSize, size);
        QFETCH(bool, upward);
        QFETCH(bool, straight);
        QFETCH(bool, leftward);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(Points, through);

        LmEdge edge;
        edge.setDirection(direction);
        edge.setEdgeSize(size);
        // Called before setStraight(), because raising this flag clears the straight one, as
        // upwardClearsStraight() shows.
        edge.setUpward(upward);
        edge.setStraight(straight);
        edge.setLeftward(leftward);
        const QPainterPath path = edge.path();
        QVERIFY(!path.isEmpty());
        // Percent 0 is where drawing begins, so a path with the right shape but drawn backwards
        // fails.
        QVERIFY2(QLineF(path.pointAtPercent(0), start).length() < 0.01, qPrintable(QString("starts at %1,%2")
                 .arg(path.pointAtPercent(0).x()).arg(path.pointAtPercent(0).y())));
        QVERIFY(QLineF(path.pointAtPercent(1), end).length() < 0.01);
        for (const QPointF& p : qAsConst(through))
            QVERIFY2(distanceTo(path, p) < 0.3, qPrintable(QString("misses %1,%2").arg(p.x()).arg(p.y())));
        // The shape is the bare path and the bounding box is exactly the edge's size, with no
        // margin for the width of the pen.
        QCOMPARE(edge.shape(), path);
        QCOMPARE(edge.boundingRect(), QRectF(QPointF(0, 0), QSizeF(size)));
    }

    void topDrawsNothing()
    {
        // Direction 2 yields an empty path even though a size is set.
        LmEdge edge;
        edge.setDirection(2);
        edge.setEdgeSize(100, 40);
        QVERIFY(edge.path().isEmpty());
    }

    // Made level, then above: the line becomes a curve again.
    void upwardClearsStraight()
    {
        LmEdge edge;
        edge.setDirection(1);
        edge.setEdgeSize(100, 40);
        edge.setStraight(true);
        QVERIFY(distanceTo(edge.path(), QPointF(50, 20)) < 0.3);
        edge.setUpward(true);
        QVERIFY(!edge.straight());
        QVERIFY(distanceTo(edge.path(), QPointF(25, 10)) < 0.3);
        // The point halfway along the old level line must now lie clear of the path, which proves
        // that the path was rebuilt and not merely extended.
        QVERIFY(distanceTo(edge.path(), QPointF(50, 20)) > 1);
    }

    void flagsRoundTrip_data()
    {
        QTest::addColumn<bool>("upward");
        QTest::addColumn<bool>("straight");
        QTest::addColumn<int>("direction");
        QTest::newRow("isTop") << true << false << 0;
        QTest::newRow("isMid") << false << true << 1;
        QTest::newRow("neither") << false << false << 3;
    }

    void flagsRoundTrip()
    {
        QFETCH(bool, upward);
        QFETCH(bool, straight);
        QFETCH(int, direction);
        LmEdge edge;
        edge.setDirection(direction);
        edge.setHierarchy(4);
        // Uneven values, so that a field left at its default is unlikely to pass as one that was
        // read.
        edge.setEdgeSize(70, 43);
        edge.setUpward(upward);
        edge.setStraight(straight);

        QDomDocument doc;
        QDomElement element = doc.createElement(QStringLiteral("edge"));
        doc.appendChild(element);
        edge.exportItemXml(&doc, &element, QString());
        QCOMPARE(element.firstChildElement(QStringLiteral("isTop")).text(), upward ? QString("true") : QString("false"));
        QCOMPARE(element.firstChildElement(QStringLiteral("isMid")).text(), straight ? QString("true") : QString("false"));

        LmEdge read;
        // Starts with the opposite flag, so the import has to write false as well as true. An
        // import that only ever raised the flag would fail the rows where it is false.
        read.setStraight(!straight);
        read.importItemXml(&doc, &element, QString());
        QCOMPARE(read.upward(), upward);
        QCOMPARE(read.straight(), straight);
        QCOMPARE(read.direction(), direction);
        QCOMPARE(read.hierarchy(), 4);
        QCOMPARE(read.edgeSize(), QSize(70, 43));
        // Equal paths show that the import also brings the drawn line up to date, not just the
        // stored values.
        QCOMPARE(read.path(), edge.path());
    }

    // A size no page could hold reads as no size, not as an overflow.
    void hostileSizeReadsAsNone()
    {
        QDomDocument doc;
        // 1e300 is a valid double but far beyond an int. The whole size is given up, including the
        // harmless 5, so the result is 0 x 0 rather than 0 x 5.
        doc.setContent(QStringLiteral("<edge><size>1e300,5</size><direction>1</direction></edge>"));
        QDomElement element = doc.documentElement();
        LmEdge read;
        read.importItemXml(&doc, &element, QString());
        QCOMPARE(read.edgeSize(), QSize(0, 0));
    }
};

QTEST_MAIN(tst_Edge)
#include "tst_edge.moc"
