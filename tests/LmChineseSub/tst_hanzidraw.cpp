// Drawing a character and writing its strokes: the modes, finishes that
// arrive late, clicks, and what is painted.
#include "LmGraphicsHanziDrawItem.h"
#include "LmHanziDatabase.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPropertyAnimation>
#include <QSqlDatabase>
#include <QtTest>

class TestHanziDraw : public QObject
{
    Q_OBJECT
private slots:
    void stepMode();
    void continuation();
    void staleFinish_data();
    void staleFinish();
    void shortMedian();
    void clicks();
    void inkAlongMedian();
    void pictures();
};

// Three strokes side by side: outlines are bars of 200 x 800 glyph units;
// medians run up the middle of each bar.
static QList<HanziStroke*> threeStrokes()
{
    QList<HanziStroke*> set;
    for (int i = 0; i < 3; ++i) {
        auto* s = new HanziStroke;
        const int x = 100 + i * 300;
        s->outline.addRect(x, 0, 200, 800);
        s->medians = {QPoint(x + 100, 50), QPoint(x + 100, 750)};
        s->densePoints = LmHanziDatabase::resampleMedians(s->medians);
        s->index = i;
        set << s;
    }
    return set;
}

// Brings the running stroke to its end, as the animation timer would.
static void finishStroke(LmGraphicsHanziDrawItem& item)
{
    QPropertyAnimation* a = item.animation();
    QVERIFY(a);
    QCOMPARE(a->state(), QAbstractAnimation::Running);
    a->setCurrentTime(a->duration());
}

static void deliver()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHanziDraw::stepMode()
{
    LmGraphicsHanziDrawItem item;
    item.setStrokes(threeStrokes());
    item.playStrokes(2);
    QCOMPARE(item.mode(), 2);
    QCOMPARE(item.currentStroke(), 0);
    QCOMPARE(item.animation()->duration(), 2100); // 700 units x 3 ms
    QCOMPARE(item.animation()->endValue().toInt(), item.strokes().at(0)->densePoints.size());

    // A second request while the stroke is written is ignored.
    item.animation()->setCurrentTime(500);
    item.playStrokes(2);
    QCOMPARE(item.animation()->currentTime(), 500);

    for (int stroke = 0; stroke < 3; ++stroke) {
        if (stroke > 0)
            item.playStrokes(2);
        QCOMPARE(item.currentStroke(), stroke);
        finishStroke(item);
        deliver();
        QVERIFY(!item.animation());
    }
    // Plain again; the next request starts at stroke 0.
    QCOMPARE(item.currentStroke(), 0);
    QVERIFY(item.finishedStrokes().isEmpty());
    item.playStrokes(2);
    QCOMPARE(item.currentStroke(), 0);
    QCOMPARE(item.animation()->state(), QAbstractAnimation::Running);
}

void TestHanziDraw::continuation()
{
    LmGraphicsHanziDrawItem item;
    item.setStrokes(threeStrokes());
    item.playStrokes(1);
    finishStroke(item);
    deliver();
    QCOMPARE(item.finishedStrokes(), QVector<int>{0});
    QCOMPARE(item.currentStroke(), 1);
    QCOMPARE(item.animation()->state(), QAbstractAnimation::Running);
    finishStroke(item);
    deliver();
    QCOMPARE(item.finishedStrokes(), (QVector<int>{0, 1}));
    finishStroke(item);
    deliver();
    QCOMPARE(item.currentStroke(), 0);
    QVERIFY(item.finishedStrokes().isEmpty());
    QVERIFY(!item.animation());
}

// A stroke finishes, but before its finish is handled the writing is
// started again (or the character replaced): the late finish must not
// count a stroke of the new run as written.
void TestHanziDraw::staleFinish_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("continuation again") << "play1";
    QTest::newRow("new strokes") << "strokes";
    QTest::newRow("clicked stroke") << "play3";
}

void TestHanziDraw::staleFinish()
{
    QFETCH(QString, then);
    LmGraphicsHanziDrawItem item;
    item.setStrokes(threeStrokes());
    item.playStrokes(1);
    finishStroke(item);
    if (then == QLatin1String("play1")) {
        item.playStrokes(1);
    } else if (then == QLatin1String("strokes")) {
        item.setStrokes(threeStrokes());
    } else {
        item.setCurrentStroke(2);
        item.playStrokes(3);
    }
    const int current = item.currentStroke();
    deliver();
    QVERIFY(item.finishedStrokes().isEmpty());
    QCOMPARE(item.currentStroke(), current);
}

void TestHanziDraw::shortMedian()
{
    LmGraphicsHanziDrawItem item;
    auto* s = new HanziStroke;
    s->outline.addRect(0, 0, 10, 10);
    s->medians = {QPoint(5, 5)};
    s->densePoints = LmHanziDatabase::resampleMedians(s->medians);
    item.setStrokes({s});
    item.playStrokes(2);
    QPropertyAnimation* a = item.animation();
    QVERIFY(a);
    QCOMPARE(a->duration(), 0);
    QCOMPARE(a->endValue().toInt(), 1);
}

static void sendMouse(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type, const QPointF& pos)
{
    QGraphicsSceneMouseEvent e(type);
    e.setButton(Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setPos(pos);
    e.setScenePos(item->mapToScene(pos));
    e.setAccepted(false);
    scene.sendEvent(item, &e);
}

// The middle of stroke i in item coordinates.
static QPointF strokeCentre(int i)
{
    return LmGraphicsHanziDrawItem::glyphTransform(180, 180).map(QPointF(200 + i * 300, 400));
}

void TestHanziDraw::clicks()
{
    QGraphicsScene scene;
    auto* item = new LmGraphicsHanziDrawItem;
    scene.addItem(item);
    item->setStrokes(threeStrokes());

    sendMouse(scene, item, QEvent::GraphicsSceneMousePress, QPointF(1, 1));
    QCOMPARE(item->data(21).toBool(), false);
    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(1, 1));
    QCOMPARE(item->data(21).toBool(), true);
    QCOMPARE(item->mode(), 0); // outside every stroke

    sendMouse(scene, item, QEvent::GraphicsSceneMousePress, strokeCentre(1));
    QCOMPARE(item->data(21).toBool(), true);
    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, strokeCentre(1));
    QCOMPARE(item->mode(), 3);
    QCOMPARE(item->currentStroke(), 1);

    // Another click while the clicked stroke is written: ignored.
    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, strokeCentre(2));
    QCOMPARE(item->currentStroke(), 1);
    finishStroke(*item);
    deliver();
    QCOMPARE(item->finishedStrokes(), QVector<int>{1});

    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, strokeCentre(0));
    QCOMPARE(item->currentStroke(), 0);
    // Switching to step mode clears the clicked strokes.
    item->playStrokes(2);
    QVERIFY(item->finishedStrokes().isEmpty());
}

static QImage render(LmGraphicsHanziDrawItem& item)
{
    QImage img(180, 180, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    item.paint(&p, nullptr, nullptr);
    p.end();
    return img;
}

static bool isRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
}

// With the progress at 2.5 the ink covers three median points: the pen
// (180 units wide, round) reaches 90 units past the third point.
void TestHanziDraw::inkAlongMedian()
{
    LmGraphicsHanziDrawItem item;
    auto* s = new HanziStroke;
    s->outline.addRect(0, 300, 1000, 200);
    s->medians = {QPoint(100, 400), QPoint(900, 400)};
    s->densePoints = {QPoint(100, 400), QPoint(300, 400), QPoint(500, 400), QPoint(700, 400), QPoint(900, 400)};
    item.setStrokes({s});
    item.playStrokes(2);
    item.stopAnimation(false);
    const QTransform t = LmGraphicsHanziDrawItem::glyphTransform(180, 180);
    auto at = [&](int x) { return t.map(QPointF(x, 400)).toPoint(); };

    item.setAnimationProcess(0);
    QImage img = render(item);
    QVERIFY(!isRed(img.pixel(at(100))));

    item.setAnimationProcess(2.5);
    img = render(item);
    QVERIFY(isRed(img.pixel(at(100))));
    QVERIFY(isRed(img.pixel(at(500))));
    QVERIFY(!isRed(img.pixel(at(700))));
    // Clipped to the outline: nothing above the bar.
    QVERIFY(!isRed(img.pixel(t.map(QPointF(300, 560)).toPoint())));
}

// A real character from the generated database, at three moments.
void TestHanziDraw::pictures()
{
    QCoreApplication::addLibraryPath(LmTestPaths::binDir());
    QList<HanziStroke*> set;
    {
        LmHanziDatabase db(LmTestPaths::binDir("/data/hanzi/LmHanziDB.db"), nullptr);
        const LmHanziRecord rec = db.lookupCharacter(QStringLiteral("永"));
        QCOMPARE(rec.number, 5);
        set = LmHanziDatabase::parseStrokeSet(QString::fromUtf8(rec.strokes), QString::fromUtf8(rec.medians));
    }
    QSqlDatabase::removeDatabase(LmHanziDatabase::connectionName());
    QCOMPARE(set.size(), 5);

    LmGraphicsHanziDrawItem item;
    item.setStrokes(set);
    QImage plain = render(item);
    plain.save(LmTestPaths::testBuildDir("/hanzidraw_plain.png"));

    item.playStrokes(2);
    finishStroke(item);
    deliver();
    item.playStrokes(2); // stroke 1, the long hook
    item.stopAnimation(false);
    item.setAnimationProcess(item.strokes().at(1)->densePoints.size() / 2.0);
    QImage half = render(item);
    half.save(LmTestPaths::testBuildDir("/hanzidraw_writing.png"));

    item.setAnimationProcess(2.5);
    render(item).save(LmTestPaths::testBuildDir("/hanzidraw_2_5.png"));

    item.setAnimationProcess(0);
    item.setFaded(true);
    QImage faded = render(item);
    faded.save(LmTestPaths::testBuildDir("/hanzidraw_faded.png"));

    auto count = [](const QImage& img, auto pred) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += pred(img.pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto dark = [](QRgb c) { return qGray(c) < 100; };
    const int plainDark = count(plain, dark);
    QVERIFY2(plainDark > 1500, qPrintable(QString::number(plainDark)));
    QCOMPARE(count(plain, isRed), 0);
    // Stroke 0 written, stroke 1 half written.
    QVERIFY(count(half, isRed) > 300);
    // Faded: nothing dark, but the character is still there.
    QCOMPARE(count(faded, dark), 0);
    QVERIFY(count(faded, [](QRgb c) { return qGray(c) < 240; }) > 1000);
}

QTEST_MAIN(TestHanziDraw)
#include "tst_hanzidraw.moc"
