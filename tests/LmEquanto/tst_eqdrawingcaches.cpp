// The drawing engine's caches of brushes, fonts, pens and images.
#include <QtTest>

#include "EqDrawingCaches.h"

#include <QTemporaryDir>

// All tests work on one shared instance, so what a test leaves behind is seen by the next. Those
// that count brushes, pens or fonts therefore begin with clear(), while images and laid-out texts
// survive it and need balanced releases or relative counts.
class TestEqDrawingCaches : public QObject
{
    Q_OBJECT

private slots:
    void imageUseCount();
    void unreadableImage();
    void sharedObjectsAndClear();
    void styleHintIsNotPartOfTheKey();
    void laidOutTexts();
    void enginesDoNotEmptyEachOthersCaches();
};

void TestEqDrawingCaches::imageUseCount()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("dot.png"));
    QImage source(4, 3, QImage::Format_ARGB32);
    source.fill(Qt::red);
    QVERIFY(source.save(path));

    EqDrawingCaches &caches = EqDrawingCaches::instance();
    // The cache keeps the image and hands out a pointer to it. Each successful load adds one use,
    // which has to be given back with releaseImage().
    const QImage *first = caches.loadImage(path);
    QVERIFY(first);
    QCOMPARE(first->size(), QSize(4, 3));
    const QImage *second = caches.loadImage(path);
    QCOMPARE(second, first); // loaded once, counted twice
    QCOMPARE(caches.imageUseCount(path), 2);

    caches.releaseImage(path);
    QCOMPARE(caches.imageUseCount(path), 1); // still kept
    QCOMPARE(caches.imageCount(), 1);
    caches.clear(); // leaves images to their counts
    QCOMPARE(caches.imageCount(), 1);
    caches.releaseImage(path);
    QCOMPARE(caches.imageUseCount(path), 0);
    QCOMPARE(caches.imageCount(), 0);
    caches.releaseImage(path); // releasing an unknown path changes nothing
    QCOMPARE(caches.imageCount(), 0);
}

void TestEqDrawingCaches::unreadableImage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.png"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    f.close();
    EqDrawingCaches &caches = EqDrawingCaches::instance();
    // A failed load returns null and leaves no entry, so there is nothing to release afterwards.
    // That holds for a broken file and for a missing one.
    QVERIFY(!caches.loadImage(path));
    QVERIFY(!caches.loadImage(dir.filePath(QStringLiteral("missing.png"))));
    QCOMPARE(caches.imageCount(), 0);
}

void TestEqDrawingCaches::sharedObjectsAndClear()
{
    EqDrawingCaches &caches = EqDrawingCaches::instance();
    caches.clear();
    const QBrush b1 = caches.brush(Qt::red, Qt::SolidPattern);
    QCOMPARE(caches.brush(Qt::red, Qt::SolidPattern), b1);
    QCOMPARE(caches.brushCount(), 1); // one brush for both requests
    // The pattern belongs to the key along with the colour, so this is a second brush and not a
    // change to the first.
    caches.brush(Qt::red, Qt::Dense4Pattern);
    QCOMPARE(caches.brushCount(), 2);

    const QPen p1 = caches.pen(Qt::blue, Qt::DashLine, 1.5);
    QCOMPARE(p1.widthF(), 1.5);
    QCOMPARE(p1.style(), Qt::DashLine);
    QCOMPARE(p1.color(), QColor(Qt::blue));
    QCOMPARE(caches.pen(Qt::blue, Qt::DashLine, 1.5), p1);
    // The width is part of the key too: 1.5 and 2.0 make two pens.
    caches.pen(Qt::blue, Qt::DashLine, 2.0);
    QCOMPARE(caches.penCount(), 2);

    EqFontKey key;
    key.family = QStringLiteral("Serif");
    key.bold = true;
    // The fraction is cut off and not rounded: 20.7 gives 20 pixels, not 21.
    key.size = 20.7;
    const QFont f1 = caches.font(key);
    QCOMPARE(f1.weight(), 75);
    QCOMPARE(f1.pixelSize(), 20); // whole pixels
    QCOMPARE(caches.font(key), f1);
    // The changed key makes a new entry and leaves the upright font in place, hence two fonts.
    key.italic = true;
    QVERIFY(caches.font(key).italic());
    QCOMPARE(caches.fontCount(), 2);

    // A copy handed out stays valid when the caches are emptied.
    caches.clear();
    QCOMPARE(caches.brushCount(), 0);
    QCOMPARE(caches.penCount(), 0);
    QCOMPARE(caches.fontCount(), 0);
    QCOMPARE(f1.pixelSize(), 20);
    QCOMPARE(p1.widthF(), 1.5);
}

void TestEqDrawingCaches::styleHintIsNotPartOfTheKey()
{
    EqDrawingCaches &caches = EqDrawingCaches::instance();
    caches.clear();
    EqFontKey serif;
    serif.family = QStringLiteral("Liberation Serif");
    serif.styleHint = QFont::Serif;
    EqFontKey typewriter = serif;
    typewriter.styleHint = QFont::TypeWriter;
    // The order of the two requests matters: the font is built from the first key, and the later
    // one gets it with the first one's hint.
    const QFont a = caches.font(serif);
    const QFont b = caches.font(typewriter);
    QCOMPARE(caches.fontCount(), 1);
    QCOMPARE(b, a);
    QCOMPARE(b.styleHint(), QFont::Serif); // the first font serves both
    // The colour is part of the key.
    EqFontKey red = serif;
    red.color = Qt::red;
    caches.font(red);
    QCOMPARE(caches.fontCount(), 2);
}

// Texts laid out for drawing are kept per font and text, outlive clear() and
// the engines, and never grow past their bound.
void TestEqDrawingCaches::laidOutTexts()
{
    EqDrawingCaches &caches = EqDrawingCaches::instance();
    EqFontKey serif;
    serif.family = QStringLiteral("Liberation Serif");
    EqFontKey bold = serif;
    bold.bold = true;
    // Texts from earlier tests may still be kept, so the count is compared with this start. The
    // calls below use three different pairs of font and text, so it grows by 3 at most.
    const int before = caches.laidOutTextCount();
    QStaticText &x = caches.laidOutText(serif, QStringLiteral("x"));
    QCOMPARE(x.text(), QStringLiteral("x"));
    // The addresses are compared to show that the same layout comes back. The reference x is used
    // only before the loop below overfills the cache, which may drop its entry.
    QCOMPARE(&caches.laidOutText(serif, QStringLiteral("x")), &x);
    QVERIFY(&caches.laidOutText(bold, QStringLiteral("x")) != &x);
    QVERIFY(&caches.laidOutText(serif, QStringLiteral("y")) != &x);
    QVERIFY(caches.laidOutTextCount() <= before + 3);
    caches.clear();
    QVERIFY(caches.laidOutTextCount() > 0);
    // The numbers give ten more different texts than the bound allows, so some must be dropped for
    // the count to stay within it.
    for (int i = 0; i < EqDrawingCaches::LaidOutTextBound + 10; ++i)
        caches.laidOutText(serif, QString::number(i));
    QVERIFY(caches.laidOutTextCount() <= EqDrawingCaches::LaidOutTextBound);
    // Whether "7" was kept or dropped on the way, the request has to return a layout of the right
    // text.
    QCOMPARE(caches.laidOutText(serif, QStringLiteral("7")).text(), QStringLiteral("7"));
}

void TestEqDrawingCaches::enginesDoNotEmptyEachOthersCaches()
{
    EqDrawingCaches &caches = EqDrawingCaches::instance();
    caches.clear();
    caches.pen(Qt::red, Qt::SolidLine, 1.0);
    // Emptying is tied to the count of live engines going from 0 to 1, so the pen made above is
    // gone.
    caches.engineStarted(); // the first engine starts clean
    QCOMPARE(caches.penCount(), 0);
    caches.pen(Qt::red, Qt::SolidLine, 1.0);
    caches.engineStarted(); // a nested engine leaves the first one's entries
    QCOMPARE(caches.penCount(), 1);
    // The count falls from 2 to 1, so the pen stays for the engine still running.
    caches.engineEnded();
    QCOMPARE(caches.penCount(), 1);
    QCOMPARE(caches.liveEngines(), 1);
    caches.engineEnded(); // the last one empties them
    QCOMPARE(caches.penCount(), 0);
    // The count stops at 0. If it went to -1, the next engine to start would no longer be counted
    // as the first.
    caches.engineEnded(); // more ends than starts change nothing
    QCOMPARE(caches.liveEngines(), 0);
}

QTEST_MAIN(TestEqDrawingCaches)
#include "tst_eqdrawingcaches.moc"
