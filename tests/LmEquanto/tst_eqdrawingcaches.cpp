// The drawing engine's caches of brushes, fonts, pens and images.
#include <QtTest>

#include "EqDrawingCaches.h"

#include <QTemporaryDir>

class TestEqDrawingCaches : public QObject
{
    Q_OBJECT

private slots:
    void imageUseCount();
    void unreadableImage();
    void sharedObjectsAndClear();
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
    QVERIFY(!caches.loadImage(path));
    QVERIFY(!caches.loadImage(dir.filePath(QStringLiteral("missing.png"))));
    QCOMPARE(caches.imageCount(), 0);
}

void TestEqDrawingCaches::sharedObjectsAndClear()
{
    EqDrawingCaches &caches = EqDrawingCaches::instance();
    caches.clear();
    const QBrush &b1 = caches.brush(Qt::red, Qt::SolidPattern);
    const QBrush &b2 = caches.brush(Qt::red, Qt::SolidPattern);
    QCOMPARE(&b1, &b2);
    caches.brush(Qt::red, Qt::Dense4Pattern);
    QCOMPARE(caches.brushCount(), 2);

    const QPen &p1 = caches.pen(Qt::blue, Qt::DashLine, 1.5);
    QCOMPARE(p1.widthF(), 1.5);
    QCOMPARE(p1.style(), Qt::DashLine);
    QCOMPARE(&caches.pen(Qt::blue, Qt::DashLine, 1.5), &p1);
    caches.pen(Qt::blue, Qt::DashLine, 2.0);
    QCOMPARE(caches.penCount(), 2);

    EqFontKey key;
    key.family = QStringLiteral("Serif");
    key.bold = true;
    key.pixelSize = 20;
    const QFont &f1 = caches.font(key);
    QVERIFY(f1.bold());
    QCOMPARE(f1.pixelSize(), 20);
    QCOMPARE(&caches.font(key), &f1);
    key.italic = true;
    QVERIFY(caches.font(key).italic());
    QCOMPARE(caches.fontCount(), 2);

    caches.clear();
    QCOMPARE(caches.brushCount(), 0);
    QCOMPARE(caches.penCount(), 0);
    QCOMPARE(caches.fontCount(), 0);
}

QTEST_MAIN(TestEqDrawingCaches)
#include "tst_eqdrawingcaches.moc"
