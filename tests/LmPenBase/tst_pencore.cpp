// The pen core on a real board view: strokes from mouse, touch and tablet
// input, erasing by area, undo, and the page XML of stroke items.

#include "LmPenCore.h"
#include "LmStrokeItem.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"

#include <QApplication>
#include <QStyleOptionGraphicsItem>
#include <QDir>
#include <QDomDocument>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator counts what it holds.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Bytes the heap holds for the program now.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer replaces malloc, so glibc's own figures would miss what the program allocates;
    // its counter is asked instead. Both branches give bytes in use at this moment, so callers
    // work with differences between two readings.
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    // The field counts bytes in blocks handed out and not yet freed, so freed memory that the heap
    // retains does not look like growth. Very large blocks that glibc maps on their own are
    // counted in another field.
    return qint64(mallinfo2().uordblks);
#endif
}

// A shown view with one active page and a pen core bound to both, so that input sent to the
// viewport takes the same path as a user's. The page exists before the core, which takes it in its
// constructor, and the pen is the starting tool; tests that need another tool change it
// afterwards.
struct Board
{
    LmGraphicsView view;
    LmGraphicsScene* page = nullptr;
    LmPenCore* core = nullptr;

    Board()
    {
        view.resize(800, 600);
        page = view.createScene();
        view.addScene(page);
        view.setActiveScene(page);
        core = new LmPenCore(page);
        core->setView(&view);
        core->currentSceneChanged(page);
        view.setStylus(LmStylusPen);
        view.show();
        // Mapping and painting depend on a window that is really on the screen, so no input is
        // sent before it is exposed. The macro returns on failure, which here leaves the
        // constructor after its last step.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    // The result is rounded to whole viewport pixels, so a point that comes back from a stroke may
    // differ a little from the one asked for. This is why position checks below allow 1.5 units.
    QPoint vp(const QPointF& scenePos) const { return view.mapFromScene(scenePos); }

    void mouse(QEvent::Type type, const QPointF& scenePos)
    {
        const QPoint p = vp(scenePos);
        // Qt's buttons() tells what is still held after the event, so the left button is in it for
        // press and move and gone on release.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, view.viewport()->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent delivers at once and returns when the handlers are done, so a test can look at
        // the strokes right after the call without running the event loop.
        QApplication::sendEvent(view.viewport(), &e);
    }

    // The list must not be empty. The release repeats the last position, and a list of one point
    // becomes a press and release in the same place, which is how the stamp is placed below.
    void mouseStroke(const QVector<QPointF>& pts)
    {
        mouse(QEvent::MouseButtonPress, pts.first());
        for (int i = 1; i < pts.size(); ++i)
            mouse(QEvent::MouseMove, pts[i]);
        mouse(QEvent::MouseButtonRelease, pts.last());
    }

    void tablet(QEvent::Type type, const QPointF& scenePos, QTabletEvent::PointerType pointer)
    {
        const QPointF p = vp(scenePos);
        // Pressure is a constant 0.5, with no tilt, rotation or height. The unique id is 1
        // throughout, so press, moves and release belong to one device, and only the pointer type
        // tells the pen end from the eraser end.
        QTabletEvent e(type, p, view.viewport()->mapToGlobal(p.toPoint()), QTabletEvent::Stylus, pointer,
                       0.5, 0, 0, 0, 0, 0, Qt::NoModifier, 1,
                       type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton,
                       type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(view.viewport(), &e);
    }

    QList<LmStrokeItem*> strokes() const { return core->strokes(); }
};

// n counts steps, not points: the result has n + 1 points with both ends included. From (-200, 0)
// to (200, 0), n = 200 gives 201 points 2 apart, and n = 1 gives just the two ends. n must be at
// least 1, since it is the divisor.
QVector<QPointF> line(const QPointF& a, const QPointF& b, int n)
{
    QVector<QPointF> pts;
    for (int i = 0; i <= n; ++i)
        pts << a + (b - a) * (double(i) / n);
    return pts;
}

// A quick looping hand-writing-like curve of n points around the origin.
QVector<QPointF> scribble(int n)
{
    QVector<QPointF> pts;
    for (int i = 0; i < n; ++i) {
        // t runs from 0 to just below 1, giving two slow swings in x and three in y. The small
        // terms use i instead, so the jitter per point is the same for any n. No point lies beyond
        // 232 in x or 139 in y, which fits a 600 by 360 image centred on the origin. Nothing is
        // random, so two strokes can be fed the same curve.
        const double t = i / double(n);
        pts << QPointF(220 * std::sin(2 * M_PI * 2 * t) + 12 * std::sin(i * 0.7),
                       130 * std::sin(2 * M_PI * 3 * t + 0.4) + 9 * std::cos(i * 0.5));
    }
    return pts;
}

// The caller owns the new item. The names are those of the data rows below; a name that matches no
// case gives the thin pen of width 3, so a misspelt row would quietly test that one.
LmStrokeItem* strokeOfKind(const QString& kind)
{
    if (kind == "marker")
        return new LmStrokeItem(LmStrokeItem::KindMarker, QColor(0xF8, 0xE7, 0x1C), 20);
    if (kind == "brush") {
        auto* s = new LmStrokeItem(LmStrokeItem::KindBrush, QColor(0x21, 0x96, 0xf3), 10);
        s->setFile(QStringLiteral(":/penbase/brushes/chalk.svg"));
        return s;
    }
    return new LmStrokeItem(LmStrokeItem::KindPen, Qt::white, kind == "thick pen" ? 12 : 3);
}

// The item as a view paints it: the exposed area cleared, then the item.
void paintFrame(LmStrokeItem* item, QImage* into, const QTransform& t)
{
    // Without the clearing, translucent edge pixels of successive frames would add up and the ink
    // would grow darker with each repaint.
    into->fill(Qt::transparent);
    QPainter p(into);
    // This replaces the whole transform and leaves out the item's own position, so the item is
    // drawn in its own coordinates.
    p.setTransform(t);
    QStyleOptionGraphicsItem opt;
    // The exposed rectangle is in item coordinates too. Giving the full bounds asks for the whole
    // stroke, not for a part of it.
    opt.exposedRect = item->boundingRect();
    item->paint(&p, &opt, nullptr);
}

// Pixel by pixel, the ink of a raster layer agrees with the vector ink but
// for a little antialiasing where two pieces meet: the same amount of ink,
// full ink wherever the vectors have it, few edge pixels apart (a twentieth
// of the inked area at most), none of them far apart.
void compareInk(const QImage& withLayer, const QImage& withoutLayer)
{
    // Both images must have the same size and 32 bits a pixel, since the rows are read as QRgb and
    // the size is taken from the first. Only alpha is compared, so a wrong colour would not be
    // noticed here. A failed check returns from this function alone; the caller has to ask whether
    // the test has failed.
    qint64 ink = 0, inkLayer = 0, differing = 0;
    int worst = 0;
    for (int y = 0; y < withLayer.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(withLayer.constScanLine(y));
        const QRgb* v = reinterpret_cast<const QRgb*>(withoutLayer.constScanLine(y));
        for (int x = 0; x < withLayer.width(); ++x) {
            const int diff = qAbs(qAlpha(a[x]) - qAlpha(v[x]));
            worst = qMax(worst, diff);
            ink += qAlpha(v[x]);
            inkLayer += qAlpha(a[x]);
            if (diff > 24)
                ++differing;
            // Nearly full vector ink, above 200 of 255, needs more than 120 in the layer. This
            // catches a gap of a few pixels that the sums below would hide.
            if (qAlpha(v[x]) > 200)
                QVERIFY2(qAlpha(a[x]) > 120, qPrintable(QString("no ink at %1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(ink > 0);
    // The totals may differ by less than 2 percent: for an ink of 2,550,000, by less than 51,000.
    QVERIFY2(qAbs(inkLayer - ink) < ink / 50, qPrintable(QString("%1 against %2").arg(inkLayer).arg(ink)));
    // ink / 255 is the inked area in full pixels. With ink at 2,550,000 that is 10,000 pixels, and
    // the check lets fewer than 500 of them differ by more than 24.
    QVERIFY2(differing * 255 < ink / 20, qPrintable(QString("%1 pixels differ").arg(differing)));
    QVERIFY2(worst < 128, qPrintable(QString("a pixel %1 apart").arg(worst)));
}

QString outDir()
{
    // mkpath also creates missing parents and succeeds when the directory is already there, so
    // callers need no check of their own.
    const QString dir = LmTestPaths::testBuildDir("/renders");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// The test object has no fields, and each test builds its own board, view or items, so none
// depends on what another left behind. A slot ending in _data fills the table for the test of the
// same name without the ending, which then runs once per row.
class tst_PenCore : public QObject
{
    Q_OBJECT

private slots:
    void mouseStrokeBecomesItem()
    {
        Board b;
        b.core->setPenColor(QColor(Qt::red));
        b.core->setPenWidth(5);
        // 40 steps give 41 points about 6 units apart. The count check further down asks for 35,
        // leaving room for a few points that the core may merge or skip.
        const QVector<QPointF> pts = line(QPointF(-100, -50), QPointF(120, 80), 40);
        b.mouseStroke(pts);
        QCOMPARE(b.strokes().size(), 1);
        LmStrokeItem* s = b.strokes().first();
        QVERIFY(!s->isLive());
        QCOMPARE(s->penColor(), QColor(Qt::red));
        QCOMPARE(s->penWidth(), 5.0);
        QVERIFY(s->pointCount() >= 35);
        // The smooth curve starts and ends at the input's ends and passes the
        // points' neighbourhood (within a pixel: the view maps to whole pixels).
        QVERIFY(QLineF(s->centerPath().pointAtPercent(0), pts.first()).length() < 1.5);
        QVERIFY(QLineF(s->centerPath().pointAtPercent(1), pts.last()).length() < 1.5);
        // The rectangle of the input is shrunk by 2 on each side, so rounding to pixels at the
        // ends cannot fail the check.
        QVERIFY(s->boundingRect().contains(QRectF(-100, -50, 220, 130).adjusted(2, 2, -2, -2)));
        // One undo step per stroke.
        QCOMPARE(b.view.undoStack()->count(), 1);
        b.view.undo();
        QCOMPARE(b.strokes().size(), 0);
        b.view.redo();
        QCOMPARE(b.strokes().size(), 1);
    }

    void selectToolDrawsNothing()
    {
        Board b;
        // The board starts with the pen, so the tool has to be changed before the gesture for this
        // to test anything.
        b.view.setStylus(LmStylusSelect);
        b.mouseStroke(line(QPointF(0, 0), QPointF(50, 50), 5));
        QCOMPARE(b.strokes().size(), 0);
    }

    void touchPointsDrawTheirOwnStrokes()
    {
        Board b;
        QTouchDevice* device = QTest::createTouchDevice();
        const QPoint a0 = b.vp(QPointF(-200, 0)), b0 = b.vp(QPointF(100, 0));
        // The temporary sequence sends its event when it is destroyed at the end of the statement,
        // so both fingers go down in one touch event, and each round of the loop below moves both
        // in one.
        QTest::touchEvent(&b.view, device).press(0, a0, b.view.viewport()).press(1, b0, b.view.viewport());
        for (int i = 1; i <= 10; ++i)
            QTest::touchEvent(&b.view, device)
                .move(0, a0 + QPoint(0, i * 8), b.view.viewport())
                .move(1, b0 + QPoint(i * 8, 0), b.view.viewport());
        // Before the release both strokes are still growing, one downwards and one to the right.
        // Had the core mixed the two ids up, there would be one live stroke or the wrong number of
        // points.
        QCOMPARE(b.core->liveStrokeCount(), 2);
        QTest::touchEvent(&b.view, device).release(0, a0 + QPoint(0, 80), b.view.viewport())
            .release(1, b0 + QPoint(80, 0), b.view.viewport());
        QCOMPARE(b.core->liveStrokeCount(), 0);
        const QList<LmStrokeItem*> strokes = b.strokes();
        QCOMPARE(strokes.size(), 2);
        for (LmStrokeItem* s : strokes)
            QVERIFY(s->pointCount() >= 10);
    }

    void tabletPenDrawsAndEraserEndErases()
    {
        Board b;
        b.tablet(QEvent::TabletPress, QPointF(-100, 0), QTabletEvent::Pen);
        for (int i = 1; i <= 20; ++i)
            b.tablet(QEvent::TabletMove, QPointF(-100 + i * 10, 0), QTabletEvent::Pen);
        b.tablet(QEvent::TabletRelease, QPointF(100, 0), QTabletEvent::Pen);
        QCOMPARE(b.strokes().size(), 1);
        // The eraser end erases whatever the tool is.
        b.core->setEraserWidth(20);
        // The eraser's two positions are 40 above and 40 below the stroke, with a width of 20, so
        // neither touches it. The cut has to come from the way between them, and it leaves two
        // pieces.
        b.tablet(QEvent::TabletPress, QPointF(0, -40), QTabletEvent::Eraser);
        b.tablet(QEvent::TabletMove, QPointF(0, 40), QTabletEvent::Eraser);
        b.tablet(QEvent::TabletRelease, QPointF(0, 40), QTabletEvent::Eraser);
        QCOMPARE(b.strokes().size(), 2);
        // Turning the pen over must not change the selected tool, or the next stroke with the pen
        // end would erase.
        QCOMPARE(b.view.getStylus(), int(LmStylusPen));
    }

    void eraserCutsByArea_data()
    {
        QTest::addColumn<int>("inputPoints");
        QTest::newRow("dense stroke") << 200;
        // A fast stroke: two points 400 apart; the eraser still cuts it.
        QTest::newRow("fast stroke") << 1;
    }

    void eraserCutsByArea()
    {
        QFETCH(int, inputPoints);
        Board b;
        b.core->setPenWidth(4);
        b.mouseStroke(line(QPointF(-200, 0), QPointF(200, 0), inputPoints));
        // The second stroke lies at y = 150, while the gesture ends at y = 60 and reaches 20
        // further, so it stays clear of the eraser.
        auto* other = new LmStrokeItem(LmStrokeItem::KindPen, Qt::green, 4);
        other->setPoints(line(QPointF(-200, 150), QPointF(200, 150), 10));
        b.page->addItem(other);
        // Taken after both strokes are in place, so the comparison below counts the erasing alone.
        const int undoBefore = b.view.undoStack()->count();

        b.view.setStylus(LmStylusEraser);
        b.core->setEraserWidth(40); // radius 20
        b.mouseStroke({QPointF(0, -60), QPointF(0, 60)});

        QList<LmStrokeItem*> strokes = b.strokes();
        QCOMPARE(strokes.size(), 3);
        QVERIFY(strokes.contains(other)); // untouched stroke stays the same item
        strokes.removeAll(other);
        // The order in which the pieces are listed is not relied on; sorting by the first x puts
        // the left piece first.
        std::sort(strokes.begin(), strokes.end(),
                  [](LmStrokeItem* x, LmStrokeItem* y) { return x->points().first().x() < y->points().first().x(); });
        const QVector<QPointF> left = strokes[0]->points(), right = strokes[1]->points();
        QVERIFY(qAbs(left.first().x() + 200) < 1.5);
        // The cut lies at x = -20, the eraser's edge. In the fast row the stroke has input points
        // only at -200 and 200, so an end between -40 and -20 must be a new point made by the cut.
        // The right piece mirrors this.
        QVERIFY(left.last().x() < -20 + 0.01 && left.last().x() > -40);
        QVERIFY(right.first().x() > 20 - 0.01 && right.first().x() < 40);
        QVERIFY(qAbs(right.last().x() - 200) < 1.5);
        for (LmStrokeItem* s : strokes) {
            for (const QPointF& p : s->points())
                QVERIFY(qAbs(p.x()) > 20);
        }
        // The whole gesture is one undo step that brings the stroke back whole.
        QCOMPARE(b.view.undoStack()->count(), undoBefore + 1);
        // After undo there are the whole stroke and the untouched one; redo splits the first
        // again, which makes three.
        b.view.undo();
        QCOMPARE(b.strokes().size(), 2);
        b.view.redo();
        QCOMPARE(b.strokes().size(), 3);
    }

    void eraserMissesGiveNoUndoStep()
    {
        Board b;
        b.mouseStroke(line(QPointF(-50, 0), QPointF(50, 0), 10));
        const int before = b.view.undoStack()->count();
        b.view.setStylus(LmStylusEraser);
        // The gesture passes 200 below the stroke, far beyond any reach of the eraser. An empty
        // undo step would cost the user an undo that visibly does nothing.
        b.mouseStroke({QPointF(0, 200), QPointF(40, 220)});
        QCOMPARE(b.view.undoStack()->count(), before);
        QCOMPARE(b.strokes().size(), 1);
        // The eraser's cursor is gone with the gesture.
        for (QGraphicsItem* item : b.page->items())
            QVERIFY(!item->data(LmDataHelperItem).toBool());
    }

    void strokesSurvivePageXml()
    {
        Board b;
        b.core->setPenColor(QColor(0x12, 0x34, 0x56));
        b.core->setPenWidth(7);
        b.mouseStroke(line(QPointF(-150, -100), QPointF(150, 60), 30));
        b.view.setStylus(LmStylusHighlighter);
        b.core->setMarkerColor(QColor(0xF8, 0xE7, 0x1C));
        b.mouseStroke(line(QPointF(-150, 100), QPointF(150, 100), 20));
        b.view.setStylus(LmStylusStamp);
        b.mouseStroke({QPointF(200, -150)});
        QCOMPARE(b.strokes().size(), 3);
        // Moves one item after drawing, so that the position is checked apart from the points;
        // otherwise it could be lost without any comparison noticing.
        b.strokes().first()->setPos(15, 25);

        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        QVERIFY(b.page->exportXmlScene(&doc, &root, QString()));
        QVERIFY(!root.firstChildElement(QStringLiteral("LmPen")).isNull());

        LmGraphicsScene* page2 = b.view.addImportScene();
        // The second page gets its own core before the import, and the imported strokes are read
        // back through that core.
        auto* core2 = new LmPenCore(page2);
        core2->currentSceneChanged(page2);
        QDomDocument doc2;
        // Going through text and a new parse makes sure that nothing is compared which lives only
        // in the first document's nodes.
        QVERIFY(doc2.setContent(doc.toString()));
        QDomElement root2 = doc2.documentElement();
        QVERIFY(page2->importXmlScene(&doc2, &root2, QString()));

        const QList<LmStrokeItem*> a = b.strokes(), c = core2->strokes();
        QCOMPARE(c.size(), a.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(c[i]->uuid(), a[i]->uuid());
            QCOMPARE(c[i]->kind(), a[i]->kind());
            QCOMPARE(c[i]->penColor(), a[i]->penColor());
            QCOMPARE(c[i]->penWidth(), a[i]->penWidth());
            QCOMPARE(c[i]->file(), a[i]->file());
            QCOMPARE(c[i]->pos(), a[i]->pos());
            QCOMPARE(c[i]->pointCount(), a[i]->pointCount());
            // Points are written with two decimals, so each coordinate can be off by 0.005 and the
            // distance by about 0.0071, which stays below 0.01.
            for (int k = 0; k < a[i]->pointCount(); ++k)
                QVERIFY(QLineF(c[i]->points()[k], a[i]->points()[k]).length() < 0.01);
        }
    }

    // A stroke's points are written as QString::number(v, 'f', 2) writes
    // them, in both page XML writers: ties of the exact value round away
    // from zero, a negative value that rounds to zero keeps its sign, and
    // values too large for the quick path go through Qt.
    void pointsWrittenAsQtWritesThem_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::newRow("ties of the exact value") << QVector<double>{0.125, 0.375, -0.625, 123456789.125, 2.5, -1.5};
        // These look like halves but their doubles lie beside them: 2.675 is stored slightly below
        // and must give 2.67. Multiplying it by 100 rounds to exactly 267.5, so scaling and
        // rounding alone would give 2.68.
        QTest::newRow("halves that are not exact") << QVector<double>{2.675, 1.005, 0.015, 99.995, -9.995, 0.995};
        QTest::newRow("around zero") << QVector<double>{-0.001, -0.005, 0.004, 0.005, 1e-300, -1e-300, -0.0};
        // 4503599627370495.5 is the largest double that still has a fraction; from there on
        // doubles are whole numbers.
        QTest::newRow("large") << QVector<double>{9999999999999.99, 1e13, -3.5e14, 1.7e300, 4503599627370495.5};
        // One step above 0.125 gives 0.13 and one step below gives 0.12, so the writer must tell
        // neighbouring doubles apart.
        QTest::newRow("next to a half") << QVector<double>{std::nextafter(0.125, 1.0), std::nextafter(0.125, 0.0),
                                                             std::nextafter(-20.005, 0.0), std::nextafter(-20.005, -30.0)};
    }
    void pointsWrittenAsQtWritesThem()
    {
        QFETCH(QVector<double>, values);
        Board b;
        auto* stroke = new LmStrokeItem;
        QVector<QPointF> pts;
        QStringList expected;
        for (int i = 0; i < values.size(); ++i) {
            const double x = values.at(i);
            // Odd entries repeat the value with its sign turned, so both signs are covered. In the
            // first row the first two points become "0.13,0.00" and "0.38,-0.38".
            const double y = i % 2 ? -x : 3 * i;
            pts << QPointF(x, y);
            expected << QString::number(x, 'f', 2) + ',' + QString::number(y, 'f', 2);
        }
        stroke->setPoints(pts);
        // The expected text has one pair per value, so setPoints must not drop or merge any of
        // them.
        QCOMPARE(stroke->pointCount(), values.size());
        b.page->addItem(stroke);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        QVERIFY(b.page->exportXmlScene(&doc, &root, QString()));
        QDomDocument streamed;
        // The DOM export above and this streamed export are separate writers; both results are
        // read as documents and held to the same text.
        QVERIFY(streamed.setContent(b.page->exportPageXml(QString())));
        for (const QDomDocument& d : {doc, streamed}) {
            const QDomNodeList points = d.elementsByTagName(QStringLiteral("points"));
            QCOMPARE(points.size(), 1);
            QCOMPARE(points.at(0).toElement().text(), expected.join(' '));
        }
    }

    void hostileStrokeXml()
    {
        LmGraphicsView view;
        LmGraphicsScene* page = view.createScene();
        view.addScene(page);
        auto* core = new LmPenCore(page);
        core->currentSceneChanged(page);
        QDomDocument doc;
        // Of the first stroke's pairs, 1,2 and 8,9 and 10,11 are usable. Those with nan, inf or
        // letters and the lone 7 are dropped one by one, without losing the rest of the stroke.
        // The unknown kind becomes a pen and the huge width is brought down to MaxWidth.
        QVERIFY(doc.setContent(QStringLiteral(
            "<root><LmPen>"
            "<LmStrokeItem><kind>9</kind><penColor>nonsense</penColor><penWidth>1e300</penWidth>"
            "<points>1,2 nan,4 5,inf 7 8,9 x,y 10,11</points><file>/etc/passwd</file></LmStrokeItem>"
            "<LmStrokeItem><points></points></LmStrokeItem>"
            "<LmStrokeItem><kind>3</kind><points>0,0</points><file>../../secret.svg</file></LmStrokeItem>"
            "</LmPen></root>")));
        QDomElement root = doc.documentElement();
        QVERIFY(page->importXmlScene(&doc, &root, QStringLiteral("/tmp/doc/res")));
        const QList<LmStrokeItem*> strokes = core->strokes();
        QCOMPARE(strokes.size(), 2); // the stroke without points is dropped
        LmStrokeItem* s = strokes[0];
        QCOMPARE(s->kind(), LmStrokeItem::KindPen);
        QVERIFY(s->penColor().isValid());
        QCOMPARE(s->penWidth(), LmStrokeItem::MaxWidth);
        QCOMPARE(s->points(), (QVector<QPointF>{QPointF(1, 2), QPointF(8, 9), QPointF(10, 11)}));
        QVERIFY(s->file().isEmpty());
        QVERIFY(strokes[1]->file().isEmpty());
        // This path begins with the resource directory as text, but its ".." leads out of it, so
        // comparing the beginnings of the strings is not enough.
        QVERIFY(!LmStrokeItem::isAllowedFile(QStringLiteral("/tmp/doc/res/../x.png"), QStringLiteral("/tmp/doc/res")));
        QVERIFY(LmStrokeItem::isAllowedFile(QStringLiteral("/tmp/doc/res/x.png"), QStringLiteral("/tmp/doc/res")));
    }

    void remoteStrokesOnlyWhenAllowed()
    {
        Board b;
        auto pt = [](double x, double y) { return QJsonObject{{"x", x}, {"y", y}}; };
        // The same kind of message is sent before and after remote drawing is allowed; the first
        // must leave no stroke. In this test 0 opens a stroke, 1 adds a point and 2 adds the last
        // point and ends it.
        b.core->remoteData(QStringLiteral("peer"), 0, pt(0, 0));
        QCOMPARE(b.strokes().size(), 0);
        b.core->setIsCanRemote(true);
        b.core->remoteData(QStringLiteral("peer"), 0, QJsonObject{{"x", 0}, {"y", 0}, {"color", "#00ff00"}, {"width", 6}});
        b.core->remoteData(QStringLiteral("peer"), 1, pt(30, 10));
        // A message without a usable position adds no point and does not end the stroke: the
        // points are (0, 0), (30, 10) and (60, 0), so the count is 3.
        b.core->remoteData(QStringLiteral("peer"), 1, QJsonObject{{"x", "bad"}});
        b.core->remoteData(QStringLiteral("peer"), 2, pt(60, 0));
        QCOMPARE(b.strokes().size(), 1);
        QCOMPARE(b.strokes().first()->penColor(), QColor(0, 255, 0));
        QCOMPARE(b.strokes().first()->pointCount(), 3);
        QCOMPARE(b.core->liveStrokeCount(), 0);
    }

    void inkLayerLeavesTheSavedStrokeAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pen") << "pen";
        QTest::newRow("thick pen") << "thick pen";
        QTest::newRow("highlighter") << "marker";
        QTest::newRow("brush") << "brush";
    }

    void inkLayerLeavesTheSavedStrokeAlone()
    {
        QFETCH(QString, kind);
        // The same stroke drawn twice in a shown view, painted every few
        // points: once through the ink layer, once without it.
        Board b;
        LmStrokeItem* raster = strokeOfKind(kind);
        LmStrokeItem* vector = strokeOfKind(kind);
        vector->setInkLayerEnabled(false);
        // The id is part of the saved XML, so with two different ids the final comparison would
        // fail for a reason that has nothing to do with the ink layer.
        vector->setUuid(raster->uuid());
        // The qualified call goes to Qt's plain addItem, whatever the page's class does in its
        // own.
        b.page->QGraphicsScene::addItem(raster);
        b.page->QGraphicsScene::addItem(vector);
        const QVector<QPointF> pts = scribble(400);
        bool layerUsed = false;
        raster->beginStroke(pts.first());
        vector->beginStroke(pts.first());
        for (int i = 1; i < pts.size(); ++i) {
            raster->appendPoint(pts[i]);
            vector->appendPoint(pts[i]);
            if (i % 3 == 0) {
                // Appending points only asks for a repaint; the event loop has to run for the view
                // to paint, and the layer is looked for after that.
                QApplication::processEvents();
                layerUsed = layerUsed || raster->hasInkLayer();
                QVERIFY(!vector->hasInkLayer());
            }
        }
        // If no layer had ever appeared, two vector strokes would have been compared and the
        // checks below would prove nothing.
        QVERIFY(layerUsed);
        raster->endStroke();
        vector->endStroke();
        // The release needs one more painted frame before the layer goes, hence the event loop
        // runs again before the check.
        QApplication::processEvents();
        QVERIFY(!raster->hasInkLayer()); // gone with the frame of the release

        // Everything that is kept or saved of the stroke is the same.
        QCOMPARE(raster->points(), vector->points());
        QCOMPARE(raster->centerPath(), vector->centerPath());
        QCOMPARE(raster->boundingRect(), vector->boundingRect());
        QCOMPARE(raster->shape(), vector->shape());
        auto xmlOf = [](LmStrokeItem* item) {
            QDomDocument doc;
            QDomElement e = doc.createElement(item->exportName());
            doc.appendChild(e);
            item->exportItemXml(&doc, &e, QString());
            return doc.toString();
        };
        QCOMPARE(xmlOf(raster), xmlOf(vector));
    }

    void inkLayerIsPaintedWhereThePathIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("zoom");
        QTest::newRow("pen") << "pen" << 1.0;
        QTest::newRow("thick pen, zoomed") << "thick pen" << 1.7;
        QTest::newRow("highlighter") << "marker" << 1.0;
    }

    void inkLayerIsPaintedWhereThePathIs()
    {
        QFETCH(QString, kind);
        QFETCH(double, zoom);
        // The scale applies to the item's points first and the shift after it. At zoom 1.7 the
        // image is 1020 by 612 with the origin at (510, 306), so the curve stays inside.
        const QTransform t = QTransform::fromTranslate(300 * zoom, 180 * zoom).scale(zoom, zoom);
        QImage withLayer(QSize(600, 360) * zoom, QImage::Format_ARGB32_Premultiplied);
        QImage withoutLayer = withLayer;
        // These items are in no scene, so the test owns and deletes them.
        std::unique_ptr<LmStrokeItem> raster(strokeOfKind(kind)), vector(strokeOfKind(kind));
        vector->setInkLayerEnabled(false);
        const QVector<QPointF> pts = scribble(300);
        raster->beginStroke(pts.first());
        vector->beginStroke(pts.first());
        for (int i = 1; i < pts.size(); ++i) {
            raster->appendPoint(pts[i]);
            vector->appendPoint(pts[i]);
            // The loop ends at i = 299, which is odd, so one point is still unpainted when the
            // live frame below is made. That frame has to bring the layer up to date.
            if (i % 2 == 0)
                paintFrame(raster.get(), &withLayer, t); // a frame every two points
        }
        // The row's name becomes part of a file name: "thick pen, zoomed" turns into
        // "thick_pen_zoomed".
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',');
        // The last frame while drawing, then the frame of the release.
        for (const QString& moment : {QStringLiteral("live"), QStringLiteral("released")}) {
            if (moment == QLatin1String("released")) {
                raster->endStroke();
                vector->endStroke();
            }
            paintFrame(raster.get(), &withLayer, t);
            // The layer is there after the live frame and gone after the release frame. It is
            // checked after painting, because the release frame is where it goes.
            QVERIFY(!raster->hasInkLayer() == (moment == QLatin1String("released")));
            paintFrame(vector.get(), &withoutLayer, t);
            withLayer.save(outDir() + QStringLiteral("/ink_%1_%2_layer.png").arg(tag, moment));
            withoutLayer.save(outDir() + QStringLiteral("/ink_%1_%2_vector.png").arg(tag, moment));
            compareInk(withLayer, withoutLayer);
            // A failed check inside compareInk leaves only that function, so the test stops here
            // itself and names the frame.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("the frame %1").arg(moment)));
        }
        // From then on the finished stroke is painted as vectors.
        paintFrame(raster.get(), &withLayer, t);
        // No tolerance here: withoutLayer still holds the vector stroke's released frame, and the
        // next frame of the other stroke must match it in each pixel.
        QVERIFY(withLayer == withoutLayer);
    }

    void inkStaysInsideTheBounds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pen: miter joins") << "pen";
        QTest::newRow("thick pen: round joins") << "thick pen";
    }

    void inkStaysInsideTheBounds()
    {
        // A view repaints only an item's bounds: ink beyond them would stay
        // behind on the screen. Sharp turns are where a pen's joins reach out.
        QFETCH(QString, kind);
        std::unique_ptr<LmStrokeItem> s(strokeOfKind(kind));
        s->setPoints(scribble(300));
        QImage img(600, 360, QImage::Format_ARGB32_Premultiplied);
        const QTransform t = QTransform::fromTranslate(300, 180);
        paintFrame(s.get(), &img, t);
        // The bounds are widened to whole pixels, so a pixel they cover only in part counts as
        // inside. The curve leaves at least 41 pixels free around it, where stray ink would show.
        const QRect inside = t.mapRect(s->boundingRect()).toAlignedRect();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) && !inside.contains(x, y))
                    QFAIL(qPrintable(QString("ink at %1,%2 outside %3,%4 %5x%6").arg(x).arg(y)
                                         .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())));
    }

    // Painting strokes leaves no copy of their pieces behind: every page's
    // strokes are painted for its thumbnail, whether or not it is shown.
    void paintingKeepsNoCopyOfTheStroke_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("pen") << int(LmStrokeItem::KindPen);
        QTest::newRow("highlighter") << int(LmStrokeItem::KindMarker);
    }

    void paintingKeepsNoCopyOfTheStroke()
    {
        QFETCH(int, kind);
        auto wave = [](int s) {
            QVector<QPointF> pts;
            for (int i = 0; i < 100; ++i)
                pts << QPointF(-380 + i * 7.5, -250 + (s % 50) * 10 + 30 * std::sin((i + s) * 0.3));
            return pts;
        };
        QImage img(800, 600, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.translate(400, 300);
        QStyleOptionGraphicsItem option;
        // The painter's own buffers grow on a first stroke like the others.
        LmStrokeItem first(LmStrokeItem::Kind(kind), Qt::red, 4);
        first.setPoints(wave(0));
        option.exposedRect = first.boundingRect();
        first.paint(&p, &option, nullptr);

        const qint64 empty = heapInUse();
        // The strokes stay alive until after the last reading. Were they freed earlier, memory
        // kept by painting would go with them and not be counted.
        std::vector<std::unique_ptr<LmStrokeItem>> strokes;
        for (int s = 1; s <= 100; ++s) {
            strokes.emplace_back(new LmStrokeItem(LmStrokeItem::Kind(kind), Qt::red, 4));
            strokes.back()->setPoints(wave(s));
        }
        const qint64 made = heapInUse();
        for (const auto& stroke : strokes) {
            option.exposedRect = stroke->boundingRect();
            stroke->paint(&p, &option, nullptr);
        }
        // Read while the painter is still active; ending it first could release buffers and blur
        // the difference.
        const qint64 painted = heapInUse();
        p.end();
        // Strokes that painted nothing would keep no memory either and pass the check below, so
        // ink is counted first.
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inked += qAlpha(img.pixel(x, y)) > 0;
        QVERIFY(inked > 10000); // the strokes were drawn
        // The limit is relative to what the strokes themselves take. If 100 strokes took 400,000
        // bytes, painting could keep fewer than 40,000, while a copy of the points alone, 100
        // pairs of doubles a stroke, would be 160,000.
        QVERIFY2(painted - made < (made - empty) / 10,
                 qPrintable(QString("the strokes took %1 bytes, painting them kept %2 more")
                                .arg(made - empty).arg(painted - made)));
    }

    void renderPageWithStrokes()
    {
        Board b;
        b.view.setBackColor(QColor(0x21, 0x21, 0x21));
        const QList<QColor> colors = {Qt::white, QColor(0xff, 0x98, 0x00), QColor(0x21, 0x96, 0xf3)};
        for (int k = 0; k < 3; ++k) {
            b.core->setPenColor(colors[k]);
            b.core->setPenWidth(3 + 3 * k);
            QVector<QPointF> wave;
            for (int i = 0; i <= 120; ++i)
                wave << QPointF(-300 + i * 5, -120 + k * 90 + 40 * std::sin(i / 8.0 + k));
            b.mouseStroke(wave);
        }
        b.view.setStylus(LmStylusHighlighter);
        b.mouseStroke(line(QPointF(-300, 160), QPointF(300, 160), 60));
        b.view.setStylus(LmStylusStamp);
        b.mouseStroke({QPointF(250, -200)});
        b.view.setStylus(LmStylusEraser);
        b.core->setEraserWidth(30);
        // One pass down x = 0, 30 wide, crosses the three waves and the highlighter line; the
        // stamp at x = 250 is out of its way.
        b.mouseStroke({QPointF(0, -250), QPointF(0, 250)});
        // The image has the viewport's size, so render() draws one to one and a viewport position
        // is also a position in the image.
        QImage img(b.view.viewport()->size(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        b.view.render(&p);
        p.end();
        QVERIFY(img.save(outDir() + QStringLiteral("/pen_page_strokes.png")));
        // Ink is visible: the pixel under the first wave is light.
        const QPoint at = b.vp(QPointF(-300 + 20 * 5, -120 + 40 * std::sin(20 / 8.0)));
        QVERIFY(qGray(img.pixel(at)) > 150);
    }
};

// The generated main creates the QApplication that the views need before any test runs.
QTEST_MAIN(tst_PenCore)
#include "tst_pencore.moc"
