// QR code pictures of share links: encoding round trip through zbarimg (the
// one part that needs it), geometry of the modules, colours and the
// empty/oversized cases.
#include "LmQRCodeWriter.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The directory is made on the first call and mkpath also succeeds when it is already there, so
// callers can save straight into the returned path.
QString outDir()
{
    const QString dir = LmTestPaths::testBuildDir("/qrcode");
    QDir().mkpath(dir);
    return dir;
}

// zbar needs the quiet zone that the writer leaves to the dialog's frame.
QString decode(const QImage& code, const QString& name)
{
    // The frame adds 64 white pixels on each side: a 512 pixel code becomes a 640 pixel picture
    // with the code starting at 64,64.
    QImage framed(code.width() + 128, code.height() + 128, QImage::Format_RGB32);
    framed.fill(Qt::white);
    // The painter is a temporary, so painting has ended by the end of this statement and the image
    // can be saved.
    QPainter(&framed).drawImage(64, 64, code);
    const QString file = outDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    // Failures come back as texts in angle brackets, so the comparison in roundTrip fails with the
    // stage that went wrong in its message.
    if (!framed.save(file, "PNG"))
        return QStringLiteral("<not saved>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    // This is also false when the program does not start or needs more than 20 seconds.
    if (!zbar.waitForFinished(20000) || zbar.exitCode() != 0)
        return QStringLiteral("<not decoded>");
    QByteArray out = zbar.readAllStandardOutput();
    // Just one line end is dropped, so white space that belongs to the text itself still counts in
    // the comparison.
    if (out.endsWith('\n'))
        out.chop(1);
    return QString::fromUtf8(out);
}

bool isWhite(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255; }

} // namespace

class TestQrCode : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::newRow("link") << QStringLiteral("https://cloud.example.org/s/AbC123xYz") << QSize(512, 512);
        QTest::newRow("case kept") << QStringLiteral("HTTP://a.B/cD?E=f") << QSize(512, 512);
        QTest::newRow("utf-8") << QStringLiteral("课件 分享 ✓") << QSize(512, 512);
        // 301 is 7 times 43 and no QR code has 7, 43 or 301 modules a side, so a module cannot be
        // a whole number of pixels here.
        QTest::newRow("odd size") << QStringLiteral("https://x.y/z") << QSize(301, 301);
        QTest::newRow("wide image") << QStringLiteral("https://x.y/wide") << QSize(600, 256);
    }
    void roundTrip()
    {
        // Only decoding needs zbar (the setup script installs it); the
        // other cases run without it.
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg is not installed");
        QFETCH(QString, text);
        QFETCH(QSize, size);
        const QImage code = LmQRCodeWriter::makeQRcode(text, size, QColor("#000000"));
        QCOMPARE(code.size(), size);
        QCOMPARE(code.format(), QImage::Format_RGB32);
        // The row name becomes the file name, with spaces replaced: "odd size" is saved as
        // roundtrip-odd_size.png, so rows do not overwrite each other.
        QCOMPARE(decode(code, QStringLiteral("roundtrip-%1").arg(QTest::currentDataTag()).replace(' ', '_')),
                 text);
    }

    void modulesFillTheSquare()
    {
        const QImage code = LmQRCodeWriter::makeQRcode(QStringLiteral("https://x.y/z"), QSize(512, 512),
                                                      QColor("#000000"));
        code.save(outDir() + QStringLiteral("/short-link.png"), "PNG");
        // Finder patterns sit in three corners with no quiet zone around them.
        QVERIFY(!isWhite(code.pixel(0, 0)));
        // 511 is the last pixel of a 512 pixel side. A margin, or pixels left over when modules
        // are scaled, would turn this corner white.
        QVERIFY(!isWhite(code.pixel(511, 0)));
        QVERIFY(!isWhite(code.pixel(0, 511)));
        // The bottom-right corner has no finder pattern: the module just inside
        // the top-right finder's white ring is white.
        int darkInLastColumn = 0;
        int darkInLastRow = 0;
        for (int i = 0; i < 512; ++i) {
            darkInLastColumn += isWhite(code.pixel(511, i)) ? 0 : 1;
            darkInLastRow += isWhite(code.pixel(i, 511)) ? 0 : 1;
        }
        QVERIFY(darkInLastColumn > 0);
        QVERIFY(darkInLastRow > 0);
    }

    void colourOnlyChangesModules()
    {
        const QColor red("#c00000");
        const QImage code = LmQRCodeWriter::makeQRcode(QStringLiteral("https://x.y/colour"), QSize(200, 200), red);
        code.save(outDir() + QStringLiteral("/red.png"), "PNG");
        int dark = 0;
        int white = 0;
        for (int y = 0; y < code.height(); ++y) {
            for (int x = 0; x < code.width(); ++x) {
                // Exact comparison works because both values carry full alpha: the picture is
                // RGB32 and red is opaque. A smoothed edge would give a mixed colour and fail with
                // its position.
                const QRgb p = code.pixel(x, y);
                if (isWhite(p))
                    ++white;
                else if (p == red.rgb())
                    ++dark;
                else
                    QFAIL(qPrintable(QStringLiteral("unexpected pixel at %1,%2").arg(x).arg(y)));
            }
        }
        // Without this an all-white or all-red picture would pass the loop.
        QVERIFY(dark > 0 && white > 0);
    }

    void noCodeGivesWhite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        // The largest QR code at level H holds 1273 bytes, so 4000 letters cannot fit.
        QTest::newRow("too long for level H") << QString(4000, QLatin1Char('a'));
    }
    void noCodeGivesWhite()
    {
        QFETCH(QString, text);
        const QImage code = LmQRCodeWriter::makeQRcode(text, QSize(512, 512), QColor("#000000"));
        QCOMPARE(code.size(), QSize(512, 512));
        // Sampling each seventh pixel keeps the test quick; 511 is 73 times 7, so the far edges
        // are sampled too.
        for (int y = 0; y < 512; y += 7)
            for (int x = 0; x < 512; x += 7)
                QVERIFY(isWhite(code.pixel(x, y)));
    }

    void emptySizeGivesNullImage()
    {
        QVERIFY(LmQRCodeWriter::makeQRcode(QStringLiteral("x"), QSize(0, 0), Qt::black).isNull());
    }
};

QTEST_MAIN(TestQrCode)
#include "tst_qrcode.moc"
