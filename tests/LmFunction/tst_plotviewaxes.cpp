// The frame of the plot view: tick spacing, label texts and where axes and
// labels go for a range.

#include "PlotSettings.h"
#include "PlotViewTestSupport.h"

namespace {

// The typographic minus sign, U+2212. The labels use it in place of the ASCII hyphen, so an
// expected text written with "-" would not match.
const QString Minus(QChar(0x2212));
const QString Pi(QChar(0x3C0));

// Keeps the order in which the view lists its labels, so a comparison with a literal list checks
// order and count as well as the texts.
QStringList labels(const PlotView& view, Qt::Orientation axis)
{
    QStringList texts;
    for (const PlotTickLabel& label : view.tickLabels())
        if (label.axis == axis)
            texts << label.text;
    return texts;
}

// A grid line (thin and light, so spread over two columns) at p: the pixels
// there are grey, not white.
bool gridLineAt(const QImage& image, const QPoint& p)
{
    int grey = 0;
    // Only columns vary here, so p should lie off any horizontal grid line, which would count too.
    // It must also be at least one column in from the picture's sides.
    for (int dx = -1; dx <= 1; ++dx) {
        const QColor c = image.pixelColor(p + QPoint(dx, 0));
        // Equal channels rule out coloured curves and axes. The open range 180 to 250 drops white
        // background as well as darker greys.
        if (c.red() < 250 && c.red() > 180 && c.red() == c.green() && c.green() == c.blue())
            ++grey;
    }
    return grey > 0;
}

} // namespace

// A slot ending in _data fills the table that Qt Test feeds, row by row, to the slot of the same
// name. The first three pairs call PlotView directly; the other tests build their own TestView, so
// a range or grid switch set in one does not reach the next.
class TestPlotViewAxes : public QObject
{
    Q_OBJECT

private slots:
    void niceTicSpacing_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("spacing");
        // 513 * 40 / 288 is 71.25, the length the next row uses too. A range of 31.6 at spacing 5
        // gives about six steps.
        QTest::newRow("default view") << 513 * 40 / 288.0 << 31.6 << 5.0;
        // A range of 4 pi yields a fraction of pi instead of a round decimal: 4 pi / (pi/2) is 8
        // steps.
        QTest::newRow("four pi") << 71.25 << 4 * M_PI << M_PI / 2;
        QTest::newRow("one") << 100.0 << 6.25 << 1.0;
        QTest::newRow("two") << 100.0 << 15.0 << 2.0;
        QTest::newRow("small") << 100.0 << 0.003 << 0.0002;
        QTest::newRow("large") << 100.0 << 2e6 << 2e5;
        QTest::newRow("five") << 100.0 << 40.0 << 5.0;
        QTest::newRow("no length") << 0.0 << 7.5 << 1.0; // 120 mm instead
    }
    void niceTicSpacing()
    {
        QFETCH(double, length);
        QFETCH(double, range);
        QFETCH(double, spacing);
        // QCOMPARE on doubles allows a tiny relative difference, so the last bits of the spacing
        // may vary.
        QCOMPARE(PlotView::niceTicSpacing(length, range), spacing);
    }

    void formatCoordinate_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("delta");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        // Delta sets the precision: the last digit is one decimal place below delta's leading
        // digit. A delta of 5 shows tenths ("5.0"), 0.1 shows hundredths ("0.30"), and 100 shows
        // tens, so 26 becomes "30".
        QTest::newRow("5 by 5") << 5.0 << 5.0 << 1 << "5.0";
        QTest::newRow("15 by 10") << 15.0 << 10.0 << 1 << "15";
        QTest::newRow("0.3 by 0.1") << 0.3 << 0.1 << 1 << "0.30";
        QTest::newRow("26 by 100") << 26.0 << 100.0 << 1 << "30";
        QTest::newRow("negative") << -5.0 << 5.0 << 1 << Minus + "5.0";
        // Powers of ten need rich text, which carries the colour passed in and a written plus
        // sign. The plain "5.0" above has neither.
        QTest::newRow("scientific") << 250000.0 << 50000.0 << 1
                                    << "<html><body><span style=\"color:#333333;\">+2.5" + QString(QChar(0xD7))
                                           + "10<sup>5</sup></span></body></html>";
        QTest::newRow("small scientific") << -0.00002 << 0.00001 << 1
                                          << "<html><body><span style=\"color:#333333;\">" + Minus + "2"
                                                 + QString(QChar(0xD7)) + "10<sup>" + Minus + "5</sup></span></body></html>";
        // Still wrapped in rich text but without an exponent, unlike -0.00002 above: the switch to
        // powers of ten lies between the two.
        QTest::newRow("small plain") << -0.0002 << 0.0001 << 1
                                     << "<html><body><span style=\"color:#333333;\">" + Minus
                                            + "0.0002</span></body></html>";
        QTest::newRow("plain format") << 250000.0 << 50000.0 << 0 << "250000";
        QTest::newRow("other format") << 250000.0 << 50000.0 << 2 << "";
    }
    void formatCoordinate()
    {
        QFETCH(double, value);
        QFETCH(double, delta);
        QFETCH(int, format);
        QFETCH(QString, text);
        QCOMPARE(PlotView::formatCoordinate(value, delta, format, QColor("#333333")), text);
    }

    void piLabel_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QString>("text");
        QTest::newRow("pi/2") << M_PI / 2 << M_PI / 2 << "+" + Pi + "/2";
        QTest::newRow("-3pi/2") << -3 * M_PI / 2 << M_PI / 2 << Minus + "3" + Pi + "/2";
        QTest::newRow("2pi") << 2 * M_PI << M_PI / 2 << "+2" + Pi;
        // Adding up steps may leave rounding error, so the multiple has to be recognised with some
        // tolerance.
        QTest::newRow("3pi/2 from a sum of steps") << M_PI / 2 + M_PI / 2 + M_PI / 2 << M_PI / 2 << "+3" + Pi + "/2";
        QTest::newRow("pi/3") << M_PI / 3 << 0.5 << "+" + Pi + "/3";
        // 7 * (pi/3) / pi * 3 comes out a hair below 7.
        QTest::newRow("seven steps of pi/3") << 7 * (M_PI / 3) << M_PI / 3 << "+7" + Pi + "/3";
        QTest::newRow("eleven steps of pi") << 11 * M_PI << 2.0 << "+11" + Pi;
        QTest::newRow("5 is no multiple") << 5.0 << 5.0 << "";
        // 4 pi is a multiple of pi, yet with a spacing as wide as 20 the text stays empty.
        QTest::newRow("wide spacing") << 4 * M_PI << 20.0 << "";
        QTest::newRow("zero") << 0.0 << 1.0 << "";
    }
    void piLabel()
    {
        QFETCH(double, value);
        QFETCH(double, spacing);
        QFETCH(QString, text);
        QCOMPARE(PlotView::piLabel(value, spacing), text);
    }

    void defaultView()
    {
        TestView v;
        QCOMPARE(v.view.ticSepX(), 5.0);
        QCOMPARE(v.view.ticSepY(), 5.0);
        // Horizontal labels run outwards from the origin, positive side first, while vertical ones
        // run from bottom to top. The single "0" belongs to the vertical list.
        QCOMPARE(labels(v.view, Qt::Horizontal),
                 (QStringList{"5.0", "10.0", "15.0", Minus + "5.0", Minus + "10.0", Minus + "15.0"}));
        QCOMPARE(labels(v.view, Qt::Vertical), (QStringList{Minus + "15.0", Minus + "10.0", Minus + "5.0", "0", "5.0",
                                                             "10.0", "15.0"}));

        // "0" sits 14 pixels lower than a label at the origin would.
        const QPoint origin = v.pixel(0, 0);
        for (const PlotTickLabel& label : v.view.tickLabels()) {
            if (label.text == QLatin1String("0")) {
                QCOMPARE(label.rect.center().y(), origin.y() + 14.0);
                QVERIFY(std::fabs(label.rect.right() - (v.view.toPixel(QPointF(0, 0)).x() - 2)) < 1e-9);
            }
            // The axis has to be tested as well, because the vertical axis also has a "5.0".
            if (label.text == QLatin1String("5.0") && label.axis == Qt::Horizontal)
                QVERIFY(std::fabs(label.rect.center().x() - v.view.toPixel(QPointF(5, 0)).x()) < 1e-9);
        }

        // Axes in the axes colour, the grid between the ticks.
        const QImage image = v.image();
        const QColor axes = PlotSettings::self()->axesColor;
        // 12.5 lies halfway between the ticks at 10 and 15, so the sample meets the bare axis and
        // no tick mark.
        QVERIFY(colourNear(image, v.pixel(-12.5, 0), axes, 1, 200));
        QVERIFY(colourNear(image, v.pixel(0, 12.5), axes, 1, 200));
        QVERIFY(gridLineAt(image, v.pixel(-7.5, 11)));
        v.save(QStringLiteral("axes_default"));
    }

    void piRange()
    {
        TestView v;
        // Seventeen significant digits carry a double through text and back unchanged, so the
        // range stays exactly 4 pi wide.
        QVERIFY(v.view.setPlotRange(QString::number(-2 * M_PI, 'g', 17), "-4", QString::number(2 * M_PI, 'g', 17), "4"));
        QCOMPARE(v.view.ticSepX(), M_PI / 2);
        QCOMPARE(labels(v.view, Qt::Horizontal),
                 (QStringList{"+" + Pi + "/2", "+" + Pi, "+3" + Pi + "/2", "+2" + Pi, Minus + Pi + "/2", Minus + Pi,
                              Minus + "3" + Pi + "/2", Minus + "2" + Pi}));
        v.add(QStringLiteral("y=3sin(x)"), Qt::blue);
        v.save(QStringLiteral("axes_pi_range"));
    }

    void zoomToTrigonometric()
    {
        TestView v;
        v.view.zoomToTrigonometric();
        // Runs the event loop until the zoom mode is Normal again; the range is read only after
        // that.
        QTRY_COMPARE(v.view.zoomMode(), int(PlotView::Normal));
        QCOMPARE(v.view.xMin(), -2 * M_PI);
        QCOMPARE(v.view.yMax(), 4.0);
        QCOMPARE(v.view.ticSepX(), M_PI / 2);
    }

    // With the range all right of 0, the y axis and its labels keep to the
    // left edge.
    void rangeRightOfZero()
    {
        TestView v;
        QVERIFY(v.view.setPlotRange("2", "-5", "8", "5"));
        const double L = PlotSettings::mmToPixels(PlotSettings::self()->ticLength);
        const QStringList x = labels(v.view, Qt::Horizontal);
        QCOMPARE(x.first(), QStringLiteral("2.0"));
        QCOMPARE(x.last(), QStringLiteral("8.0"));
        for (const PlotTickLabel& label : v.view.tickLabels())
            if (label.axis == Qt::Vertical)
                QCOMPARE(label.rect.left(), 2.0);
        const QImage image = v.image();
        QVERIFY(colourNear(image, QPoint(qRound(L), 100), PlotSettings::self()->axesColor, 1, 200));
        v.save(QStringLiteral("axes_right_of_zero"));
    }

    void largeNumbers()
    {
        TestView v;
        QVERIFY(v.view.setPlotRange("-1000000", "-1", "1000000", "1"));
        const QStringList x = labels(v.view, Qt::Horizontal);
        // Guards first() below, which must not be called on an empty list.
        QVERIFY(!x.isEmpty());
        QVERIFY(x.first().contains(QLatin1String("<sup>")));
        v.save(QStringLiteral("axes_large_numbers"));
    }

    void gridSwitch()
    {
        TestView v;
        const QPoint between = v.pixel(-7.5, 11);
        // Finding the line first gives the later absence its meaning: the same point is tested
        // with the grid on and off.
        QVERIFY(gridLineAt(v.image(), between));
        v.view.setGridStyle(false);
        QVERIFY(!gridLineAt(v.image(), between));
        QVERIFY(colourNear(v.image(), v.pixel(-12.5, 0), PlotSettings::self()->axesColor, 1, 200));
        QCOMPARE(labels(v.view, Qt::Horizontal).size(), 6);
    }

    // Ranges at the ends of what a double holds: so narrow for their size
    // that a step no longer moves a coordinate, so wide that their width
    // overflows (drawn as the default range), or tiny. Drawn in bounded
    // time, zoomed both ways.
    void extremeRanges_data()
    {
        QTest::addColumn<QStringList>("range"); // minX, minY, maxX, maxY
        QTest::addColumn<double>("drawnMaxX");
        // Doubles near 1e15 are 0.125 apart, so adding a five-hundredth of this width, 0.002,
        // leaves a coordinate where it was.
        QTest::newRow("narrow far out") << QStringList{"1000000000000000", "-1", "1000000000000001", "1"} << 1e15 + 1;
        // The width would be 2e308, beyond the largest double of about 1.8e308. The range is still
        // accepted, but 15.8 is what gets drawn.
        QTest::newRow("width overflows") << QStringList{"-1e308", "-1e308", "1e308", "1e308"} << 15.8;
        QTest::newRow("tiny") << QStringList{"-1e-300", "-1e-300", "1e-300", "1e-300"} << 1e-300;
    }
    void extremeRanges()
    {
        QFETCH(QStringList, range);
        QFETCH(double, drawnMaxX);
        TestView v;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(v.view.setPlotRange(range[0], range[1], range[2], range[3]));
        v.add(QStringLiteral("y=x"), Qt::red);
        v.add(QStringLiteral("f(x,y)=x^2+y^2=1"), Qt::blue);
        QVERIFY2(qFuzzyCompare(v.view.xMax(), drawnMaxX), qPrintable(QString::number(v.view.xMax())));
        // The timer is never restarted: this limit covers setting the range and adding both
        // curves, and the later one includes the zooming as well.
        QVERIFY(timer.elapsed() < 20000);
        v.view.zoomOutStep();
        v.view.zoomInStep();
        QVERIFY(timer.elapsed() < 40000);
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here.
QTEST_MAIN(TestPlotViewAxes)
#include "tst_plotviewaxes.moc"
