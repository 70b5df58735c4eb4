// Pictures from outside are read within bounds: huge rasters are refused (or read
// scaled where the format allows it), costly SVG is refused before it is drawn.

#include "LmPictureReader.h"
#include "LmXmlReader.h"
#include "LmHostileInput.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>


// Wall-clock bound that tells a hang from slow work on a loaded test machine
// (the sanitizers make Qt's layout and decoding several times slower).
#ifdef LM_SANITIZE
static const qint64 kNoHangMs = 60000;
#else
static const qint64 kNoHangMs = 5000;
#endif

namespace {

using namespace LmHostileInput;

// Lets Qt's own encoder write a one-colour image, so the header and the pixel data agree. If Qt
// has no writer for the format, the array comes back empty.
QByteArray encoded(const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// The slots ending in _data supply rows and the slot of the same name runs once for each row. A
// row that expects a refusal also names part of the error text, so a picture refused for the wrong
// reason still fails the test.
class TstPictureReader : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this after each test function and each data row. The limits are set through a
    // static call and outlive the test that lowers them, so without this reset a later test would
    // run under someone else's bounds.
    void cleanup()
    {
        LmPictureReader::setLimits(LmPictureReader::Limits());
    }

    // An invalid fitSize means that no fit is asked for. The rows pair inputs close to each other,
    // one accepted and one refused, so that each bound is met from both sides where possible.
    void picturesAreBounded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("fitSize");
        QTest::addColumn<QSize>("expected"); // invalid: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("small PNG") << encoded(QSize(16, 9), "PNG") << QSize() << QSize(16, 9) << "";
        // The width decides here: 400 to 100 is a quarter, so 200 becomes 50 and the shape is kept
        // rather than stretched to 100 x 100.
        QTest::newRow("PNG read down to fit") << encoded(QSize(400, 200), "PNG") << QSize(100, 100) << QSize(100, 50) << "";
        QTest::newRow("PNG 20000 x 20000") << pngHeader(20000, 20000) << QSize() << QSize() << "too large";
        // Asking for a small result does not rescue a PNG: the 400 million pixels would have to be
        // decoded before they could be scaled down.
        QTest::newRow("PNG 20000 x 20000 with a fit size") << pngHeader(20000, 20000) << QSize(1920, 1080) << QSize()
                                                           << "too large";
        QTest::newRow("small SVG") << svg("<rect width=\"10\" height=\"10\"/>") << QSize() << QSize(100, 50) << "";
        // Unlike the raster rows, this one grows: the 100 x 50 drawing is scaled up by four until
        // its width fills the 400 x 400 box.
        QTest::newRow("SVG drawn to fit") << svg("<rect width=\"10\" height=\"10\"/>") << QSize(400, 400) << QSize(400, 200)
                                          << "";
        // A huge canvas alone is no reason to refuse an SVG, since it can be drawn at any size. It
        // comes out at 4096 x 4096, about 16.8 million pixels, instead of 10 billion.
        QTest::newRow("SVG of a huge canvas") << svg("<rect width=\"10\" height=\"10\"/>", "width=\"100000\" height=\"100000\"")
                                              << QSize() << QSize(4096, 4096) << "";
        QTest::newRow("SVG with a few uses") << svgUseBomb(2) << QSize() << QSize(100, 50) << "";
        // Each level uses the one below ten times, so a few short lines stand for about a billion
        // drawn shapes. The file size says nothing about this cost.
        QTest::newRow("SVG of nine levels of tenfold use") << svgUseBomb(9) << QSize() << QSize() << "too complex";
        // The group contains a use of itself, so following the reference would never end. The next
        // row does the same through two uses that point at each other.
        QTest::newRow("SVG use of its own group") << svg("<g id=\"g\"><rect width=\"1\" height=\"1\"/><use xlink:href=\"#g\"/></g>")
                                                  << QSize() << QSize() << "too complex";
        QTest::newRow("SVG use of a use") << svg("<use id=\"a\" xlink:href=\"#b\"/><use id=\"b\" xlink:href=\"#a\"/>") << QSize()
                                          << QSize() << "too complex";
        QTest::newRow("SVG nested 25,000 deep") << svg(QByteArray("<g>").repeated(25000) + QByteArray("</g>").repeated(25000))
                                                << QSize() << QSize() << "nests deeper";
        // About 300 KB of references to a 4,000 character entity would expand to 400 million
        // characters.
        QTest::newRow("SVG expanding entities")
            << "<!DOCTYPE svg [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>" + svg("<text>" + QByteArray("&e;").repeated(100000) + "</text>")
            << QSize() << QSize() << "Entities";
        QTest::newRow("not a picture") << QByteArray(300, 'g') << QSize() << QSize() << "cannot be read";
        // A side above the bound is refused whatever the format, even one that reads scaled.
        QTest::newRow("JPEG one pixel wider than a side may be") << encoded(QSize(16385, 2), "JPEG") << QSize(100, 100)
                                                                << QSize() << "a side";
        // Each side is under 16384, so here it is the 256 million pixels that are too many. The
        // small file shows that a bound on file size would not catch it.
        QTest::newRow("PNG 16000 x 16000 (746 KB of file)") << blackPng(16000, 16000) << QSize() << QSize()
                                                           << "too large";
    }

    void picturesAreBounded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, fitSize);
        QFETCH(QSize, expected);
        QFETCH(QString, message);
        QElapsedTimer timer;
        timer.start();
        QString error;
        const QImage image = LmPictureReader::read(bytes, &error, fitSize);
        // Checked before the result, so that a slow refusal fails as well. The measured time is
        // shown as the message.
        QVERIFY2(timer.elapsed() < kNoHangMs, qPrintable(QString::number(timer.elapsed())));
        if (expected.isValid()) {
            QVERIFY2(!image.isNull(), qPrintable(error));
            QCOMPARE(image.size(), expected);
        } else {
            QVERIFY(image.isNull());
            QVERIFY2(error.contains(message), qPrintable(error));
        }
        // The same through a file.
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("picture")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // The overload taking a path must agree with the one taking bytes. A refused picture is a
        // null image of size 0 x 0 in both cases, so refusals compare equal too. The null pointer
        // shows that the error text is optional.
        QCOMPARE(LmPictureReader::read(f.fileName(), nullptr, fitSize).size(), image.size());
    }

    // With 80,000 pixels against a bound of 10,000, the JPEG can only be accepted by decoding it
    // smaller. The exact size is left to the decoder, so the test asks for at most 2,500 pixels
    // and an unchanged 2:1 shape.
    void largeJpegIsReadScaled()
    {
        LmPictureReader::Limits small;
        small.maxPixels = 100 * 100;
        small.scaledPixels = 50 * 50;
        LmPictureReader::setLimits(small);
        QString error;
        const QImage jpeg = LmPictureReader::read(encoded(QSize(400, 200), "JPEG"), &error);
        QVERIFY2(!jpeg.isNull(), qPrintable(error));
        QVERIFY(qint64(jpeg.width()) * jpeg.height() <= small.scaledPixels);
        QCOMPARE(jpeg.width(), 2 * jpeg.height());
        // A PNG of the same size has no scaled decoding: refused.
        QVERIFY(LmPictureReader::read(encoded(QSize(400, 200), "PNG"), &error).isNull());
        QVERIFY(error.contains(QLatin1String("too large")));
    }

    void largeFileIsRefused()
    {
        LmPictureReader::Limits small;
        small.maxFileBytes = 1000;
        LmPictureReader::setLimits(small);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("big.png")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A valid small PNG with 2,000 zero bytes behind it: the picture itself is within bounds,
        // so only the length of the file can be the reason to refuse it.
        f.write(encoded(QSize(16, 9), "PNG") + QByteArray(2000, '\0'));
        f.close();
        QString error;
        QVERIFY(LmPictureReader::read(f.fileName(), &error).isNull());
        QVERIFY2(error.contains(QLatin1String("too large")), qPrintable(error));
        // The same error string is passed again, so the check below also shows that the earlier
        // "too large" text has been replaced.
        QVERIFY(LmPictureReader::read(dir.filePath(QStringLiteral("missing.png")), &error).isNull());
        QVERIFY(error.contains(QLatin1String("cannot be opened")));
    }

    // Lengths stored in files are bounded before anything converts them to int.
    void storedLengthsAreBounded_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("used");
        QTest::newRow("ordinary") << 320.5 << 320.5;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("negative") << -40.0 << 0.0;
        QTest::newRow("the bound") << 16384.0 << 16384.0;
        // Converting 1e20 to int is undefined behaviour in C++, hence the clamp while the value is
        // still a double. Infinity, two rows below, is treated as no length at all and gives 0,
        // not the bound.
        QTest::newRow("1e20") << 1e20 << 16384.0;
        QTest::newRow("-1e20") << -1e20 << 0.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }

    void storedLengthsAreBounded()
    {
        QFETCH(double, stored);
        QFETCH(double, used);
        QCOMPARE(LmPictureReader::storedLength(stored), used);
        // The height of 10 must come through unchanged: each side is bounded on its own, without
        // keeping the shape.
        QCOMPARE(LmPictureReader::storedSize(QSizeF(stored, 10)), QSizeF(used, 10));
    }

    void cachesAreBounded_data()
    {
        QTest::addColumn<QSizeF>("wanted");
        QTest::addColumn<QSize>("cache");
        QTest::newRow("small") << QSizeF(300, 200) << QSize(300, 200);
        QTest::newRow("empty") << QSizeF(0, 200) << QSize();
        // Gives the same cache as the 16384 square below. 2896 x 2896 is 8,386,816 pixels, while
        // 16384 x 16384 would be over 268 million. The long strip keeps its full size because it
        // has only about 1.6 million.
        QTest::newRow("stored 1e20 square") << QSizeF(1e20, 1e20) << QSize(2896, 2896);
        QTest::newRow("16384 square") << QSizeF(16384, 16384) << QSize(2896, 2896);
        QTest::newRow("long strip") << QSizeF(16384, 100) << QSize(16384, 100);
    }

    void cachesAreBounded()
    {
        QFETCH(QSizeF, wanted);
        QFETCH(QSize, cache);
        const QSize got = LmPictureReader::cacheSize(wanted);
        QCOMPARE(got, cache);
        // Multiplied as qint64, since two large sides can overflow int. The invalid QSize of the
        // empty row is -1 x -1, whose product 1 passes as well.
        QVERIFY(qint64(got.width()) * got.height() <= LmPictureReader::limits().maxCachePixels);
    }

    // The side bound is the one setting every reader shares: lowered, it
    // refuses a picture at once, by its header.
    void sideBoundIsShared()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("wide.png"));
        {
            // The block ends the life of the QFile, which flushes and closes it before the reader
            // opens the same path.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(encoded(QSize(1200, 10), "PNG"));
        }
        QCOMPARE(LmPictureReader::pictureSize(file), QSize(1200, 10));
        LmPictureReader::Limits lowered;
        lowered.maxSide = 1000;
        LmPictureReader::setLimits(lowered);
        QString error;
        QVERIFY(!LmPictureReader::pictureSize(file, &error).isValid());
        QVERIFY2(error.contains(QLatin1String("1000 a side")), qPrintable(error));
        QVERIFY(LmPictureReader::read(file, &error).isNull());
        // The lowered bound reaches stored lengths too: 5000 would pass under the default of 16384
        // and now becomes 1000.
        QCOMPARE(LmPictureReader::storedLength(5000), 1000.0);
    }

    void svgDataIsChecked_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // empty: read
        QTest::newRow("small SVG") << svg("<rect width=\"10\" height=\"10\"/>") << "";
        QTest::newRow("nine levels of tenfold use") << svgUseBomb(9) << "too complex";
        // The length is given because the last byte is zero and would otherwise be taken as the
        // end of the string.
        QTest::newRow("compressed") << QByteArray("\x1f\x8b\x08\x00", 4) << "Compressed";
        QTest::newRow("no XML") << QByteArray("<svg><rect") << "cannot be read";
    }

    void svgDataIsChecked()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.svg"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QString error;
        const QByteArray data = LmPictureReader::svgData(file, &error);
        if (message.isEmpty()) {
            // An accepted file comes back byte for byte; the check does not rewrite it.
            QCOMPARE(data, bytes);
        } else {
            QVERIFY(data.isEmpty());
            QVERIFY2(error.contains(message), qPrintable(error));
        }
    }

    void svgElementsAreCounted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("count");
        QTest::newRow("elements") << svg("<rect/><g><rect/><rect/></g>") << qint64(5);
        // A use counts as itself plus everything it refers to: root 1, group with two shapes 3,
        // use 1 and its copy 3 make 8.
        QTest::newRow("use of a group") << svg("<g id=\"g\"><rect/><rect/></g><use xlink:href=\"#g\"/>") << qint64(8);
        QTest::newRow("use before what it refers to") << svg("<use href=\"#g\"/><g id=\"g\"><rect/></g>") << qint64(6);
        // References that find nothing in the document add nothing beyond the use itself, so the
        // root and two uses make 3.
        QTest::newRow("use of nothing") << svg("<use xlink:href=\"#none\"/><use xlink:href=\"other.svg#g\"/>") << qint64(3);
        // Ten uses of one shape cost 1 + 10 * 2 = 21 with their group. Ten uses of that group cost
        // 1 + 10 * 22 = 221, and a last use adds 1 + 221. The total of 467 is still under the
        // limit of 1000.
        QTest::newRow("two levels of tenfold use") << svgUseBomb(2) << qint64(1 + 1 + 1 + (1 + 10 * 2) + (1 + 10 * 22) + 1 + 221);
        // Counting gives up just past the limit, so the result is the limit plus one and not the
        // true number.
        QTest::newRow("past the limit") << svgUseBomb(9) << qint64(1001);
    }

    void svgElementsAreCounted()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, count);
        QString error;
        QCOMPARE(LmPictureReader::svgElementCount(bytes, 1000, &error), count);
        // Passing the limit is told by the count alone; the error text stays empty in that case
        // too.
        QVERIFY(error.isEmpty());
    }
};

QTEST_MAIN(TstPictureReader)
#include "tst_picturereader.moc"
