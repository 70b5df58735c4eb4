// Curves of explicit, parametric, polar and differential functions, drawn
// into the view's picture.

#include "PlotViewTestSupport.h"

#include <cstring>

class TestPlotViewCurves : public QObject
{
    Q_OBJECT

private slots:
    void parabola()
    {
        TestView v;
        v.add(QStringLiteral("y=x^2"), Qt::red);
        const QImage image = v.image();
        for (double x : {-3.5, -2.0, -1.0, 0.0, 0.5, 1.5, 3.0, 3.9})
            QVERIFY2(colourNear(image, v.pixel(x, x * x), Qt::red), qPrintable(QString::number(x)));
        // Off the curve: nothing red.
        QVERIFY(!colourNear(image, v.pixel(2, 1), Qt::red, 3));
        QVERIFY(!colourNear(image, v.pixel(-2, 8), Qt::red, 3));
    }

    // The branches of a negative power are not joined across the pole.
    void negativePowerHasNoJoinAtThePole()
    {
        TestView v;
        v.add(QStringLiteral("y=x^2"), Qt::red);
        v.add(QStringLiteral("y=x^-1"), Qt::blue);
        const QImage image = v.image();
        v.save(QStringLiteral("curves_default_view"));
        QVERIFY(colourNear(image, v.pixel(1, 1), Qt::blue));
        QVERIFY(colourNear(image, v.pixel(-0.25, -4), Qt::blue));
        QVERIFY(colourNear(image, v.pixel(8, 0.125), Qt::blue));
        // Near the origin the branches are far out (x = 1/y): a join would
        // be the only blue there.
        const QPoint origin = v.pixel(0, 0);
        QCOMPARE(countColour(image, QRect(origin.x() - 3, origin.y() - 20, 7, 41), Qt::blue), 0);
    }

    // Samples that are not finite end the curve: no line along the edge or
    // up to it.
    void nonFiniteSamplesEndTheSegment()
    {
        TestView v;
        v.add(QStringLiteral("y=1/(x-x)"), Qt::red);      // +inf everywhere
        v.add(QStringLiteral("y=2+1/H(x)"), Qt::blue);   // +inf left of 0, 3 right of it
        v.add(QStringLiteral("y=sqrt(x)-8"), Qt::green); // NaN left of 0
        const QImage image = v.image();
        QCOMPARE(countColour(image, QRect(0, 0, 514, 4), Qt::red), 0);
        QCOMPARE(countColour(image, QRect(0, 0, 514, 4), Qt::blue), 0);
        QVERIFY(colourNear(image, v.pixel(5, 3), Qt::blue));
        // No blue above the curve right of 0: no line up to the top edge.
        QCOMPARE(countColour(image, QRect(v.pixel(0.5, 0).x(), 0, 200, v.pixel(0, 4).y()), Qt::blue), 0);
        QVERIFY(colourNear(image, v.pixel(4, -6), Qt::green));
        QCOMPARE(countColour(image, QRect(0, 0, v.pixel(-0.5, 0).x(), 514), Qt::green), 0);
    }

    void customDomain()
    {
        TestView v;
        XParser* parser = v.view.parser();
        QVERIFY(parser->addFunction(QStringLiteral("f(x)=x+5"), QString(), true, false, false, false, 0.3, 0.3, 0.3,
                                    0.3, QStringLiteral("0"), QStringLiteral("2"), QString(), QString(), 0.05,
                                    Qt::red, Qt::red, Qt::red, Qt::red, QStringList(), 0));
        v.view.drawPlot();
        const QImage image = v.image();
        QVERIFY(colourNear(image, v.pixel(1, 6), Qt::red));
        QVERIFY(!colourNear(image, v.pixel(-1, 4), Qt::red, 3));
        QVERIFY(!colourNear(image, v.pixel(3, 8), Qt::red, 3));
    }

    void parametricAndPolar()
    {
        TestView v;
        XParser* parser = v.view.parser();
        const int circle = parser->addFunction(QStringLiteral("x=10cos(t)"), QStringLiteral("y=5sin(t)"));
        const int rose = parser->addFunction(QStringLiteral("r=8sin(2θ)"), QString());
        QVERIFY(circle >= 0 && rose >= 0);
        QCOMPARE(parser->functionById(rose)->type(), Function::Polar);
        parser->setFunctionFColor(uint(circle), Qt::red);
        parser->setFunctionFColor(uint(rose), Qt::blue);
        v.view.drawPlot();
        const QImage image = v.image();
        for (int k = 0; k < 16; ++k) {
            const double t = k * M_PI / 8;
            QVERIFY2(colourNear(image, v.pixel(10 * std::cos(t), 5 * std::sin(t)), Qt::red), qPrintable(QString::number(t)));
            const double r = 8 * std::sin(2 * t);
            QVERIFY2(colourNear(image, v.pixel(r * std::cos(t), r * std::sin(t)), Qt::blue),
                     qPrintable(QString::number(t)));
        }
        v.save(QStringLiteral("curves_parametric_polar"));
    }

    void differentialEquation()
    {
        TestView v;
        const int id = v.view.parser()->addFunction(QStringLiteral("y'=y"), QString(), Function::Differential);
        v.view.parser()->setFunctionFColor(uint(id), Qt::red);
        v.view.drawPlot();
        const QImage image = v.image();
        for (double x : {-3.0, -1.0, 0.0, 1.0, 2.0})
            QVERIFY2(colourNear(image, v.pixel(x, std::exp(x)), Qt::red), qPrintable(QString::number(x)));
        // The solution runs away above the view; nothing is drawn further
        // right along the top edge.
        QCOMPARE(countColour(image, QRect(v.pixel(4, 0).x(), 0, 200, 3), Qt::red), 0);
    }

    void derivativesAndIntegral()
    {
        TestView v;
        const int id = v.add(QStringLiteral("f(x)=x^2"), Qt::red);
        XParser* parser = v.view.parser();
        parser->setFunctionF1Visible(uint(id), true);
        parser->setFunctionF1Color(uint(id), Qt::blue);
        parser->setFunctionIntVisible(uint(id), true);
        parser->setFunctionIntColor(uint(id), Qt::green);
        v.view.drawPlot();
        const QImage image = v.image();
        QVERIFY(colourNear(image, v.pixel(3, 6), Qt::blue));   // 2x
        QVERIFY(colourNear(image, v.pixel(3, 10), Qt::green)); // 1 + x^3/3
        QVERIFY(colourNear(image, v.pixel(3, 9), Qt::red));
    }

    // The sampler takes a curve's points ahead, a block at a time: they are
    // the points it would take one by one, to the last bit, for functions,
    // their derivatives, parametric and polar curves.
    void pointsTakenAheadMatchSinglePoints()
    {
        TestView v;
        XParser* parser = v.view.parser();
        const int f = parser->addFunction(QStringLiteral("f(x)=sin(x)/x+x^-1+sqrt(x)"), QString());
        const int c = parser->addFunction(QStringLiteral("x=10cos(t)"), QStringLiteral("y=5sin(t)^3"));
        const int r = parser->addFunction(QStringLiteral("r=8sin(2θ)"), QString());
        const int d = parser->addFunction(QStringLiteral("y'=y"), QString(), Function::Differential);
        QVERIFY(f >= 0 && c >= 0 && r >= 0 && d >= 0);
        QVector<double> x;
        for (int i = 0; i <= 700; ++i)
            x << -12 + i * 0.0371;
        x << 0.0 << -0.0;
        auto bits = [](double value) {
            quint64 b;
            std::memcpy(&b, &value, sizeof b);
            return b;
        };
        for (int id : {f, c, r}) {
            for (Function::PMode mode : {Function::PlotF, Function::PlotF1, Function::PlotF2}) {
                Plot plot(parser);
                plot.setFunctionId(id);
                plot.mode = mode;
                plot.applyToFunction();
                QVector<QPointF> points(x.size());
                QVERIFY(v.view.realValues(plot, x.constData(), points.data(), x.size()));
                for (int i = 0; i < x.size(); ++i) {
                    const QPointF p = v.view.realValue(plot, x[i], false);
                    QVERIFY2(bits(p.x()) == bits(points[i].x()) && bits(p.y()) == bits(points[i].y()),
                             qPrintable(QStringLiteral("function %1, mode %2, at %3").arg(id).arg(mode).arg(x[i])));
                }
            }
        }
        // A solution and an integral go on from the point before: they are
        // taken one by one.
        QVector<QPointF> points(x.size());
        Plot solution(parser);
        solution.setFunctionId(d);
        QVERIFY(!v.view.realValues(solution, x.constData(), points.data(), x.size()));
        Plot integral(parser);
        integral.setFunctionId(f);
        integral.mode = Function::PlotIntegral;
        QVERIFY(!v.view.realValues(integral, x.constData(), points.data(), x.size()));
    }

    // The view keeps the last polyline of each curve.
    void lastPoints()
    {
        TestView v;
        const int id = v.add(QStringLiteral("y=x"), Qt::red);
        const QVector<QPointF>& points = v.view.parser()->functionById(id)->lastPoints;
        // A straight line collapses into a handful of points, all on it.
        QVERIFY(points.size() >= 2 && points.size() < 20);
        for (const QPointF& p : points) {
            const QPointF real = v.view.toReal(p);
            QVERIFY(std::fabs(real.x() - real.y()) < 0.1);
        }
    }

    // Hover widens the curve under the pointer.
    void highlightedWidth()
    {
        TestView v;
        const int id = v.add(QStringLiteral("y=x^2"), Qt::red);
        v.mouse(QEvent::MouseMove, v.pixel(2, 4), Qt::NoButton, Qt::NoButton);
        QCOMPARE(v.view.parser()->functionById(id)->drawWidth, 5);
        v.mouse(QEvent::MouseMove, v.pixel(-5, 10), Qt::NoButton, Qt::NoButton);
        QCOMPARE(v.view.parser()->functionById(id)->drawWidth, 3);
    }
};

QTEST_MAIN(TestPlotViewCurves)
#include "tst_plotviewcurves.moc"
