// Implicit curves: traced closed, crossing branches continued, nothing
// drawn where there is no curve, and the scratch function always removed.

#include "PlotViewTestSupport.h"

class TestPlotViewImplicit : public QObject
{
    Q_OBJECT

private slots:
    void circle()
    {
        TestView v;
        const int id = v.add(QStringLiteral("f(x,y)=x^2+y^2=25"), Qt::red);
        QCOMPARE(v.view.parser()->functionById(id)->type(), Function::Implicit);
        const QImage image = v.image();
        for (int k = 0; k < 8; ++k) {
            const double t = k * M_PI / 4;
            QVERIFY2(colourNear(image, v.pixel(5 * std::cos(t), 5 * std::sin(t)), Qt::red),
                     qPrintable(QString::number(k)));
        }
        // Closed: every degree of the circle.
        int gaps = 0;
        for (int k = 0; k < 360; ++k) {
            const double t = k * M_PI / 180;
            gaps += colourNear(image, v.pixel(5 * std::cos(t), 5 * std::sin(t)), Qt::red, 1) ? 0 : 1;
        }
        QCOMPARE(gaps, 0);
        QVERIFY(!colourNear(image, v.pixel(0, 0), Qt::red, 3));
        QVERIFY(!colourNear(image, v.pixel(7, 7), Qt::red, 3));
        // Drawing added and removed its scratch function; only ours is left.
        QCOMPARE(v.view.parser()->functions().keys(), QList<int>{id});
        v.save(QStringLiteral("implicit_circle"));
    }

    void crossingLines()
    {
        TestView v;
        v.add(QStringLiteral("f(x,y)=x^2-y^2=0"), Qt::red);
        const QImage image = v.image();
        v.save(QStringLiteral("implicit_crossing_lines"));
        for (double d : {0.3, 1.0, 3.0, 7.0, 12.0}) {
            QVERIFY2(colourNear(image, v.pixel(d, d), Qt::red), qPrintable(QString::number(d)));
            QVERIFY2(colourNear(image, v.pixel(-d, d), Qt::red), qPrintable(QString::number(d)));
            QVERIFY2(colourNear(image, v.pixel(-d, -d), Qt::red), qPrintable(QString::number(d)));
            QVERIFY2(colourNear(image, v.pixel(d, -d), Qt::red), qPrintable(QString::number(d)));
        }
        QVERIFY(colourNear(image, v.pixel(0, 0), Qt::red));
        QVERIFY(!colourNear(image, v.pixel(5, 0), Qt::red, 3));
        QCOMPARE(v.view.parser()->functions().size(), 1);
    }

    void noCurve()
    {
        TestView v;
        v.add(QStringLiteral("f(x,y)=x^2+y^2=-1"), Qt::red);
        QCOMPARE(countColour(v.image(), QRect(0, 0, 514, 514), Qt::red), 0);
        QCOMPARE(v.view.parser()->functions().size(), 1);
        // Every draw adds its scratch function afresh and removes it.
        v.view.drawPlot();
        v.view.drawPlot();
        QCOMPARE(v.view.parser()->functions().size(), 1);
    }

    // The draw walks the functions as they were when it began: the scratch
    // function of an implicit curve is never drawn itself, and the curves
    // after it are.
    void scratchFunctionIsNotDrawn()
    {
        TestView v;
        v.add(QStringLiteral("f(x,y)=x^2+y^2=25"), Qt::red);
        const int line = v.add(QStringLiteral("y=x+20"), Qt::blue); // above the view
        Q_UNUSED(line);
        v.add(QStringLiteral("g(x,y)=x^2+(y-8)^2=4"), Qt::darkGreen);
        const QImage image = v.image();
        // A scratch "f(x)=0" would lie along the x axis in a default colour.
        const QPoint left = v.pixel(-12, 0);
        for (int x = left.x(); x < v.pixel(-6, 0).x(); ++x) {
            const QColor c = image.pixelColor(x, left.y());
            QVERIFY2(c.red() == c.green() && c.green() == c.blue(), qPrintable(c.name()));
        }
        QVERIFY(colourNear(image, v.pixel(0, 10), Qt::darkGreen));
        QVERIFY(colourNear(image, v.pixel(0, 5), Qt::red));
    }

    // A draw stopped while an implicit curve is being traced (a press or a
    // resize arrives) still takes its scratch function out of the set, and
    // the functions after it wait for the next draw.
    void stoppedDrawRemovesTheScratchFunction()
    {
        TestView v;
        v.add(QStringLiteral("f(x,y)=x^2+y^2=25"), Qt::red);
        v.add(QStringLiteral("y=x"), Qt::blue);
        const QList<int> before = v.view.parser()->functions().keys();
        int stops = 0;
        const QMetaObject::Connection stop = connect(v.view.parser(), &Parser::functionAdded, this, [&] {
            v.view.stopDrawing();
            ++stops;
        });
        v.view.drawPlot();
        disconnect(stop);
        QCOMPARE(stops, 1);
        QCOMPARE(v.view.parser()->functions().keys(), before);
        QVERIFY(!colourNear(v.image(), v.pixel(8, 8), Qt::blue, 3));

        v.view.drawPlot();
        QCOMPARE(v.view.parser()->functions().keys(), before);
        QVERIFY(colourNear(v.image(), v.pixel(8, 8), Qt::blue));
        QVERIFY(colourNear(v.image(), v.pixel(0, 5), Qt::red));
    }

    void withParameterFamily()
    {
        TestView v;
        const int id = v.add(QStringLiteral("f(x,y)=x^2+y^2=k^2"), Qt::red);
        Function* f = v.view.parser()->functionById(id);
        f->paramFromList = true;
        for (const char* r : {"2", "6"})
            f->paramList << ExprValue(QLatin1String(r), v.view.parser());
        v.view.drawPlot();
        const QImage image = v.image();
        v.save(QStringLiteral("implicit_parameter_family"));
        QVERIFY(colourNear(image, v.pixel(2, 0), Qt::red));
        QVERIFY(colourNear(image, v.pixel(0, -6), Qt::red));
        QCOMPARE(v.view.parser()->functions().size(), 1);
    }

    void rootFinders()
    {
        TestView v;
        const int id = v.add(QStringLiteral("y=x^3-x"), Qt::red);
        Plot plot(v.view.parser());
        plot.setFunctionId(id);
        const QList<double> roots = v.view.findRoots(plot, -5, 5, false);
        QCOMPARE(roots.size(), 3);
        QVERIFY(std::fabs(roots[0] + 1) < 1e-9);
        QVERIFY(std::fabs(roots[1]) < 1e-9);
        QVERIFY(std::fabs(roots[2] - 1) < 1e-9);
        // None where there is none: one pass and done.
        const int none = v.add(QStringLiteral("y=x^2+1"), Qt::blue);
        plot.setFunctionId(none);
        QVERIFY(v.view.findRoots(plot, -5, 5, true).isEmpty());

        const int circle = v.add(QStringLiteral("f(x,y)=x^2+y^2=25"), Qt::green);
        plot.setFunctionId(circle);
        double x = 4, y = 4;
        QVERIFY(v.view.findImplicitPoint(&x, &y, plot, false));
        QVERIFY(std::fabs(x * x + y * y - 25) < 1e-9);
    }
};

QTEST_MAIN(TestPlotViewImplicit)
#include "tst_plotviewimplicit.moc"
