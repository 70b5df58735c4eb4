// The drawing engine over QPainter: transforms, primitives drawn into an
// offscreen image, text measurement, the image cache, the font cache key and
// engines living side by side. A picture of the primitives is written under
// the build tree for a reviewer.
#include <QtTest>

#include "CEqoDrawEngine.h"
#include "CEqoDrawEngineQt.h"
#include "EqDrawingCaches.h"
#include "EqTextStyles.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Style 1 is the default throughout these tests; fields not set here keep the record's own
// defaults.
PenRecord pen(const QColor &color, double width = 1.0, int style = 1)
{
    PenRecord p;
    p.color = color;
    p.width = width;
    p.style = style;
    return p;
}

BrushRecord brush(const QColor &color, int style = 1)
{
    BrushRecord b;
    b.color = color;
    b.style = style;
    return b;
}

// The size is in pixels. One fixed family lets sizes and pictures from different calls be compared
// with each other.
FontRecord font(double size, bool bold = false)
{
    FontRecord f;
    f.family = QStringLiteral("DejaVu Sans");
    f.size = size;
    f.bold = bold;
    return f;
}

// An untouched image equals a fresh blank() of the same size exactly, which is how tests prove
// that nothing was drawn.
QImage blank(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The limit allows for antialiasing: black covering half a white pixel gives a grey near 127 and
// counts as dark, while a quarter gives about 191 and does not.
bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 160;
}

// Ties an engine and its painter to a scope. Tests that look at pixels close the scope first, or
// end the painter by hand, so that the drawing is finished. The image must outlive this object,
// because the painter holds a pointer to it.
struct Engine
{
    // With functionUse at -1 the engine takes the mode from the application's isFunctionUse
    // property; 0 and 1 set it directly. The painter is declared before the engine, so it is
    // already built when its address is passed on.
    explicit Engine(QImage &image, int functionUse = -1)
        : painter(&image), engine(createDrawEngine(&painter, functionUse))
    {
    }
    // The engine draws through the painter, so it is released while the painter is still active.
    ~Engine()
    {
        releaseDrawEngine(engine);
        painter.end();
    }
    QPainter painter;
    CEqoDrawEngine *engine;
};

} // namespace

// Most tests draw into a small white image and then probe single pixels or compare the whole image
// with another. The engines share one set of caches that is emptied when the last engine goes, so
// a test that counts cached fonts depends on which engines are alive at that moment.
class TestEqDrawEngine : public QObject
{
    Q_OBJECT

private slots:
    void creation();
    void quarterArc();
    void closedPathAndEllipse();
    void mismatchedPathDrawsNothing_data();
    void mismatchedPathDrawsNothing();
    void transforms();
    void popOnEmptyStack();
    void textMeasurement();
    void imageCounts();
    void styleHintSharesAFont();
    void nestedEngineReleasedWhileAnotherDraws();
    void functionUseMode();
    void textAtItsTopLeftCorner_data();
    void textAtItsTopLeftCorner();
    void fillBackgroundUsesTheExtent();
    void greekStyleDrawsGreekLetters();
    void reviewPicture();
};

void TestEqDrawEngine::creation()
{
    QImage image = blank();
    QPainter painter(&image);
    QVERIFY(!createDrawEngine(&painter, 0, 2)); // only the Qt engine exists
    QVERIFY(!createDrawEngine(nullptr));
    CEqoDrawEngine *engine = createDrawEngine(&painter);
    QVERIFY(engine);
    QCOMPARE(engine->thinLineWidth(), 1.0);
    QVERIFY(!engine->showsEditMarks());
    QCOMPARE(int(engine->plainOutput), 0);
    // The release takes the pointer by reference and sets it to null, which is why the same
    // variable can be passed again below.
    releaseDrawEngine(engine);
    QVERIFY(!engine);
    releaseDrawEngine(engine); // a null engine is left alone
    painter.end();

    QImage device = blank();
    // Here the engine makes its own painter, so no end() is called in the test; the pixels may be
    // read only after the release.
    CEqoDrawEngine *own = createDrawEngineForDevice(&device, 0);
    QVERIFY(own);
    own->fillRect(10, 10, 5, 5, brush(Qt::black));
    releaseDrawEngine(own); // ends its painter
    QVERIFY(dark(device, 12, 12));
}

void TestEqDrawEngine::quarterArc()
{
    QImage image = blank();
    {
        Engine e(image);
        // Angles run clockwise on the screen: 180 is the left end and 180 + 90 = 270 the top,
        // whereas QPainter's own angles run the other way. The circle has its centre at (50, 50)
        // and radius 50, so the middle of the arc lies near 50 - 50 * 0.707 = 14.6 in both
        // directions, which the probe at (15, 15) hits. The three light probes are the middles of
        // the other quarters.
        e.engine->drawArc(QRectF(0, 0, 100, 100), 180, 90, pen(Qt::black, 3));
    }
    // From the leftmost point (0, 50) to the topmost (50, 0).
    QVERIFY(dark(image, 1, 49));
    QVERIFY(dark(image, 50, 1));
    QVERIFY(dark(image, 15, 15)); // 135 degrees on the circle
    QVERIFY(!dark(image, 85, 15));
    QVERIFY(!dark(image, 85, 85));
    QVERIFY(!dark(image, 15, 85));
}

void TestEqDrawEngine::closedPathAndEllipse()
{
    QImage image = blank();
    {
        Engine e(image);
        const QVector<QPointF> square{{10, 10}, {40, 10}, {40, 40}, {10, 40}};
        // There is one kind per point. Closing is a flag added to the last point's kind and not a
        // point of its own, so four points are enough for the square.
        const QVector<qint8> kinds{PathMoveTo, PathLineTo, PathLineTo, qint8(PathLineTo | PathClose)};
        e.engine->fillAndDrawPath(square, kinds, pen(Qt::black), brush(Qt::black));
        e.engine->drawEllipse(QRectF(50, 50, 40, 20), pen(Qt::black, 2));
    }
    QVERIFY(dark(image, 25, 25)); // filled inside the closed square
    QVERIFY(!dark(image, 45, 25));
    QVERIFY(dark(image, 70, 50)); // the ellipse's top
    QVERIFY(dark(image, 50, 60)); // its left
    QVERIFY(!dark(image, 70, 60)); // not filled
    // The ellipse has its centre at (70, 60) and half axes 20 and 10. For (52, 52) the sum is 0.81
    // + 0.64 = 1.45, more than 1, so the point is outside.
    QVERIFY(!dark(image, 52, 52)); // outside the curve, inside the box
}

void TestEqDrawEngine::mismatchedPathDrawsNothing_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QVector<qint8>>("kinds");
    QTest::newRow("more points than kinds") << QVector<QPointF>{{10, 10}, {90, 90}, {10, 90}}
                                            << QVector<qint8>{PathMoveTo, PathLineTo};
    QTest::newRow("no points") << QVector<QPointF>() << QVector<qint8>();
    // A Bezier piece takes three points, two controls and an end, so a run of two cannot be
    // completed.
    QTest::newRow("Bezier run of two") << QVector<QPointF>{{10, 10}, {90, 10}, {90, 90}}
                                       << QVector<qint8>{PathMoveTo, PathBezierTo, PathBezierTo};
    QTest::newRow("unknown kinds") << QVector<QPointF>{{10, 10}, {90, 90}} << QVector<qint8>{8, 10};
}

void TestEqDrawEngine::mismatchedPathDrawsNothing()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QVector<qint8>, kinds);
    QImage image = blank();
    {
        Engine e(image);
        // All three path calls get the same bad input, and the wide pen would make even a partly
        // drawn path visible.
        e.engine->drawPath(points, kinds, pen(Qt::black, 4));
        e.engine->fillPath(points, kinds, brush(Qt::black));
        e.engine->fillAndDrawPath(points, kinds, pen(Qt::black, 4), brush(Qt::black));
    }
    // The whole image is compared, so a mark at any place fails the test, not just one at a probed
    // pixel.
    QCOMPARE(image, blank());
}

void TestEqDrawEngine::transforms()
{
    QImage image = blank();
    Engine e(image);
    CEqoDrawEngine *engine = e.engine;
    // The reset gives the identity, which is also what a default DrawMatrix holds.
    engine->resetTransform();
    QCOMPARE(engine->getTransform(), DrawMatrix());
    engine->scale(2, 3);
    engine->translate(5, 10); // acts before the scale: in logical units
    QPointF p(1, 1);
    // The translation comes first and the scale after it: x = (1 + 5) * 2 = 12 and y = (1 + 10) *
    // 3 = 33. The other order would give 7 and 13.
    engine->toDevice(p);
    QCOMPARE(p, QPointF(12, 33));
    engine->toLogical(p);
    QCOMPARE(p, QPointF(1, 1));
    // A size maps through the linear part only: no translation in it.
    QSizeF size(4, 5);
    engine->toDevice(size);
    QCOMPARE(size, QSizeF(8, 15));
    engine->toLogical(size);
    QCOMPARE(size, QSizeF(4, 5));
    QRectF r(0, 0, 10, 10);
    // The corner maps as a point, (0, 0) to (10, 30), and the size by the scale alone, 10 by 10 to
    // 20 by 30.
    engine->toDevice(r);
    QCOMPARE(r, QRectF(10, 30, 20, 30));

    engine->pushTransform();
    engine->rotate(90);
    DrawMatrix shift;
    shift.dx = 7;
    engine->multiplyTransform(shift); // in device coordinates, after the rest
    QPointF q(1, 0);
    // The rotation acts first and turns (1, 0) into (0, 1). The older translation and scale take
    // that to (10, 33), and the shift then adds 7 device pixels unscaled, giving (17, 33).
    engine->toDevice(q);
    QCOMPARE(q.x(), 10.0 + 7.0);
    QCOMPARE(q.y(), 30.0 + 3.0);
    // One pop undoes both the rotation and the shift, since they were made after the same push.
    // The expected offsets are 5 * 2 = 10 and 10 * 3 = 30.
    engine->popTransform();
    DrawMatrix expected;
    expected.m11 = 2;
    expected.m22 = 3;
    expected.dx = 10;
    expected.dy = 30;
    QCOMPARE(engine->getTransform(), expected);
    // The painter follows the engine's matrix.
    QCOMPARE(e.painter.worldTransform(), QTransform(2, 0, 0, 3, 10, 30));
}

void TestEqDrawEngine::popOnEmptyStack()
{
    QImage image = blank();
    Engine e(image);
    e.engine->translate(3, 4);
    const DrawMatrix before = e.engine->getTransform();
    // The message must be announced before the call that prints it. The test also fails if the
    // warning does not come or its text differs.
    QTest::ignoreMessage(QtWarningMsg, "CEqoDrawEngineQt::popTransform: no saved transform; the current one stays");
    e.engine->popTransform();
    QCOMPARE(e.engine->getTransform(), before);
    QVERIFY(e.engine->transformStack.isEmpty());
}

void TestEqDrawEngine::textMeasurement()
{
    QImage image = blank();
    Engine e(image);
    const QString text = QStringLiteral("x+y=2");
    // A length of -1 means the whole text, and a length past the end, such as 99 for five
    // characters, is cut to it.
    const QSizeF whole = e.engine->textSize(text, -1, font(20));
    QVERIFY(whole.width() > 0 && whole.height() > 0);
    QCOMPARE(e.engine->textSize(text, 99, font(20)), whole);
    QCOMPARE(e.engine->textSize(text, text.size(), font(20)), whole);
    const QSizeF part = e.engine->textSize(text, 2, font(20));
    QVERIFY(part.width() < whole.width());
    QCOMPARE(e.engine->textSizeRange(text, 0, 2, font(20)), part);
    // The static measurement needs no engine or painter and must agree with the engine's, or a
    // layout made with one would not fit text drawn with the other.
    QCOMPARE(CEqoDrawEngineQt::measureText(text, -1, font(20)), whole);
    // No font below one pixel.
    QCOMPARE(e.engine->textSize(text, -1, font(0.5)), QSizeF(0, 0));
    QCOMPARE(e.engine->fontAscent(font(0)), 0.0);
    QVERIFY(e.engine->fontAscent(font(20)) > e.engine->fontDescent(font(20)));
    // A lower-case letter rises less than its capital: a negative rise.
    QVERIFY(CEqoDrawEngineQt::capitalRise(font(40), QStringLiteral("a"), 1) < 0);
    QCOMPARE(CEqoDrawEngineQt::capitalRise(font(40), QStringLiteral("A"), 1), 0.0);
}

void TestEqDrawEngine::imageCounts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tile.png"));
    QImage tile(8, 6, QImage::Format_ARGB32);
    tile.fill(Qt::black);
    QVERIFY(tile.save(path));
    QImage image = blank();
    Engine e(image);
    // Adding returns the use count after the call and releasing returns what is left, so the two
    // adds need two releases.
    QCOMPARE(e.engine->addImage(path), 1);
    QCOMPARE(e.engine->addImage(path), 2);
    QCOMPARE(e.engine->imageSize(path), QSizeF(8, 6));
    QVERIFY(e.engine->drawImage(QRectF(20, 20, 16, 12), path));
    QCOMPARE(e.engine->releaseImage(path), 1);
    QCOMPARE(e.engine->releaseImage(path), 0);
    // At a count of 0 the image is gone: its size reads as zero and drawing it reports failure. A
    // further release stays at 0 and does not go negative.
    QCOMPARE(e.engine->imageSize(path), QSizeF(0, 0));
    QVERIFY(!e.engine->drawImage(20, 40, 8, 6, path));
    QCOMPARE(e.engine->releaseImage(path), 0);
    QCOMPARE(e.engine->addImage(QString()), 0);
    // This file exists but cannot be decoded; adding it gives 0, the same answer as for an empty
    // path.
    QFile bad(dir.filePath(QStringLiteral("bad.png")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("no image");
    bad.close();
    QCOMPARE(e.engine->addImage(bad.fileName()), 0);
    // The engine is still in scope, so painting is ended by hand before the pixels are read. (30,
    // 30) lies in the tile drawn at (20, 20); (24, 44) lies where the refused second drawing would
    // have gone.
    e.painter.end();
    QVERIFY(dark(image, 30, 30));
    QVERIFY(!dark(image, 24, 44));
}

void TestEqDrawEngine::styleHintSharesAFont()
{
    QImage image = blank();
    Engine e(image);
    FontRecord serif = font(16);
    serif.styleHint = QFont::Serif;
    FontRecord mono = serif;
    mono.styleHint = QFont::TypeWriter;
    // The count is taken relative to this start, so fonts already cached do not matter; two
    // requests may add just one entry.
    const int before = EqDrawingCaches::instance().fontCount();
    const QFont a = CEqoDrawEngineQt::fontFor(serif);
    const QFont b = CEqoDrawEngineQt::fontFor(mono);
    QCOMPARE(b, a);
    QCOMPARE(EqDrawingCaches::instance().fontCount(), before + 1);
}

void TestEqDrawEngine::nestedEngineReleasedWhileAnotherDraws()
{
    QImage outer = blank();
    QPainter outerPainter(&outer);
    CEqoDrawEngine *first = createDrawEngine(&outerPainter, 0);
    // This fills the font cache while the first engine is alive, so there is something the second
    // engine could wrongly empty.
    const QFont kept = CEqoDrawEngineQt::fontFor(font(12));
    first->drawLine(0, 10, 100, 10, pen(Qt::black, 2));
    const int fonts = EqDrawingCaches::instance().fontCount();
    QVERIFY(fonts > 0);
    {
        // A second engine (an off-screen rendering during a paint) comes and goes.
        QImage inner = blank();
        CEqoDrawEngine *second = createDrawEngineForDevice(&inner, 0);
        second->drawText(5, 5, QStringLiteral("y"), font(12));
        releaseDrawEngine(second);
    }
    QCOMPARE(EqDrawingCaches::instance().fontCount(), fonts); // nothing emptied under the first
    QCOMPARE(kept.pixelSize(), 12);
    // The first engine has to go on drawing with its pens and fonts after the other one has gone.
    first->drawLine(0, 60, 100, 60, pen(Qt::black, 2));
    first->drawText(10, 70, QStringLiteral("x"), font(20));
    releaseDrawEngine(first);
    outerPainter.end();
    QCOMPARE(EqDrawingCaches::instance().fontCount(), 0); // the last engine empties them
    QVERIFY(dark(outer, 50, 10));
    QVERIFY(dark(outer, 50, 60));
}

void TestEqDrawEngine::functionUseMode()
{
    QImage image = blank();
    // Passing 1 turns the mode on for this engine, whatever the application property says.
    Engine e(image, 1);
    // The line takes the pen asked for, whatever the painter held.
    e.painter.setPen(QPen(Qt::green, 9));
    e.engine->drawLine(0, 50, 100, 50, pen(Qt::red, 1));
    QCOMPARE(e.painter.pen().color(), QColor(Qt::red));
    QCOMPARE(e.painter.pen().widthF(), 1.0);
    // Text is italic and of normal weight, brackets and a few operators upright.
    e.engine->drawText(10, 10, QStringLiteral("x"), font(14, true));
    QVERIFY(e.painter.font().italic());
    QCOMPARE(e.painter.font().weight(), 50);
    e.engine->drawText(30, 10, QStringLiteral("("), font(14, true));
    QVERIFY(!e.painter.font().italic());
    e.engine->drawText(40, 10, QString(QChar(0x00D7)), font(14));
    QVERIFY(!e.painter.font().italic());
    e.painter.end();
    // Red over white keeps the red channel at 255 however thinly the line covers the pixel. The
    // drop in green is what shows that the line is there.
    QCOMPARE(QColor(image.pixel(50, 50)).red(), 255);
    QVERIFY(QColor(image.pixel(50, 50)).green() < 200);

    // The engine's own setting, not the application's, decides.
    QImage other = blank();
    // The property is switched on while an engine made with 0 draws, which must stay upright and
    // bold. The engine made without the argument follows the property and turns italic.
    qApp->setProperty("isFunctionUse", true);
    Engine plain(other, 0);
    plain.engine->drawText(10, 10, QStringLiteral("x"), font(14, true));
    QVERIFY(!plain.painter.font().italic());
    QCOMPARE(plain.painter.font().weight(), 75);
    QImage third = blank();
    Engine fromApp(third);
    fromApp.engine->drawText(10, 10, QStringLiteral("x"), font(14, true));
    QVERIFY(fromApp.painter.font().italic());
    // Setting an invalid QVariant removes the dynamic property, so the tests that run later start
    // without it.
    qApp->setProperty("isFunctionUse", QVariant());
}

void TestEqDrawEngine::textAtItsTopLeftCorner_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("size");
    QTest::newRow("letter") << "x" << 10.0 << 20.0 << 20.0;
    // The corner lies between pixels, so an engine that rounded it differently from the painter
    // would give another picture.
    QTest::newRow("fractional corner") << "x" << 10.4 << 20.6 << 20.0;
    QTest::newRow("run with a trailing blank") << "sin x " << 3.0 << 5.0 << 14.0;
    QTest::newRow("operator") << "\u2211" << 30.0 << 12.0 << 30.0;
    QTest::newRow("drawn twice from the same layout") << "a + b" << 0.0 << 40.0 << 12.0;
}

// The engine draws a text exactly where and as a painter puts a single line
// whose top-left corner is at (x, y), also when the text's layout is kept
// from an earlier drawing.
void TestEqDrawEngine::textAtItsTopLeftCorner()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, size);
    const FontRecord f = font(size);
    QImage expected = blank(120, 80);
    {
        QPainter painter(&expected);
        // The images are compared pixel by pixel, so the reference needs the same antialiasing,
        // pen colour and cached font as the engine uses.
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(QPen(f.color));
        painter.setFont(CEqoDrawEngineQt::fontFor(f));
        // The rectangle supplies just the corner. Its size is zero, so the text has to run beyond
        // it under TextFlags.
        painter.drawText(QRectF(QPointF(x, y), QSizeF(0, 0)), CEqoDrawEngineQt::TextFlags, text);
    }
    // The first round may have to lay the text out; the second, with a new engine, can meet the
    // layout kept from the first. Both must match the same reference.
    for (int round = 0; round < 2; ++round) {
        QImage drawn = blank(120, 80);
        {
            Engine e(drawn);
            e.engine->drawText(x, y, text, f);
        }
        QCOMPARE(drawn, expected);
    }
}

void TestEqDrawEngine::fillBackgroundUsesTheExtent()
{
    QImage image = blank();
    {
        Engine e(image);
        // The rectangle comes from the extent set on this engine and not from the size of the
        // image, so the image stays white.
        e.engine->fillBackground(brush(Qt::black)); // no extent yet: an empty rectangle
    }
    QCOMPARE(image, blank());
    {
        Engine e(image);
        // An extent of 30 by 20 from the origin covers columns 0 to 29 and rows 0 to 19, so (29,
        // 19) is its last pixel and (31, 21) lies just outside.
        e.engine->setExtent(30, 20);
        double w = 0, h = 0;
        e.engine->getExtent(w, h);
        QCOMPARE(w, 30.0);
        QCOMPARE(h, 20.0);
        e.engine->fillBackground(brush(Qt::black));
    }
    QVERIFY(dark(image, 29, 19));
    QVERIFY(!dark(image, 31, 21));
}

void TestEqDrawEngine::greekStyleDrawsGreekLetters()
{
    // The greek text style writes Latin letters in the "Symbol" family: they
    // are drawn and measured as the Greek letters they stand for, in the same
    // face (whatever face the system gives for "Symbol").
    FontRecord symbol = font(40);
    symbol.family = QStringLiteral("Symbol");
    // Each call uses a new image and engine, so two pictures differ only through the text and font
    // passed in.
    auto render = [](const QString &text, const FontRecord &f) {
        QImage image = blank(120, 80);
        {
            Engine e(image);
            e.engine->drawText(10, 10, text, f);
        }
        return image;
    };
    const QString alpha(QChar(0x03B1));
    const QImage latin = render(QStringLiteral("a"), symbol);
    QCOMPARE(latin, render(alpha, symbol));
    // Two letters are measured, so the replacement must hold for each character and not just for
    // the first.
    QCOMPARE(CEqoDrawEngineQt::measureText(QStringLiteral("ab"), -1, symbol),
             CEqoDrawEngineQt::measureText(alpha + QChar(0x03B2), -1, symbol));
    // The same letter in another family stays Latin.
    QVERIFY(render(QStringLiteral("a"), font(40)) != render(alpha, font(40)));
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(latin.save(folder + QStringLiteral("/drawengine_greek_a.png")));
}

void TestEqDrawEngine::reviewPicture()
{
    QImage image = blank(320, 200);
    {
        Engine e(image);
        CEqoDrawEngine *g = e.engine;
        // Everything below is in logical units, so the picture of 320 by 200 pixels spans 160 by
        // 100.
        g->scale(2, 2);
        g->drawRect(QRectF(5, 5, 50, 30), pen(Qt::darkBlue));
        g->drawEllipse(QRectF(60, 5, 40, 30), pen(Qt::darkGreen, 2));
        g->drawArc(QRectF(105, 5, 40, 40), 180, 90, pen(Qt::red, 2));
        g->drawLine(5, 45, 150, 45, pen(Qt::black, 1, 2));
        // After the start come two control points and an end for the Bezier piece, then two lines,
        // the last of which closes the path. The curve does not pass through its control points,
        // so (80, 130) may lie below the picture.
        const QVector<QPointF> curve{{5, 90}, {40, 50}, {80, 130}, {120, 60}, {150, 90}, {150, 95}};
        const QVector<qint8> kinds{PathMoveTo, PathBezierTo, PathBezierTo, PathBezierTo, PathLineTo,
                                   qint8(PathLineTo | PathClose)};
        g->fillAndDrawPath(curve, kinds, pen(Qt::black), brush(QColor(255, 200, 0)));
        g->drawText(10, 55, QStringLiteral("a + b = c"), font(12));
    }
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QVERIFY(QDir().mkpath(folder));
    // No pixel is checked here; the test fails only when the folder or the file cannot be written.
    QVERIFY(image.save(folder + QStringLiteral("/drawengine_primitives.png")));
}

QTEST_MAIN(TestEqDrawEngine)
#include "tst_eqdrawengine.moc"
