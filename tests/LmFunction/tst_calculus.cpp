// Numeric calculus of the function set: derivatives, partial derivatives
// and the Runge-Kutta solution of differential equations.

#include "XParser.h"

#include <QtTest>
#include <cmath>

namespace {

// Returns null when the parser refuses the text, which it reports by a negative id. The equation
// belongs to a function inside the parser, so the pointer must not outlive it.
Equation* equationOf(XParser& parser, const QString& text, Function::Type type = Function::Cartesian)
{
    const int id = parser.addFunction(text, QString(), type);
    return id < 0 ? nullptr : parser.functionById(id)->equation(0);
}

} // namespace

class TestCalculus : public QObject
{
    Q_OBJECT

private slots:
    void derivatives_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("order");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("tolerance");

        QTest::newRow("value") << "f(x)=x^2" << 0 << 3.0 << 9.0 << 0.0;
        QTest::newRow("first of x^2") << "f(x)=x^2" << 1 << 3.0 << 6.0 << 1e-9;
        // The tolerances grow with the order because each further numeric difference divides the
        // rounding error by the small step once more.
        QTest::newRow("second of x^3") << "f(x)=x^3" << 2 << 1.0 << 6.0 << 1e-3;
        QTest::newRow("third of x^4") << "f(x)=x^4" << 3 << 1.0 << 24.0 << 1e-2;
        QTest::newRow("first of sin") << "f(x)=sin(x)" << 1 << 0.0 << 1.0 << 1e-6;
        // The integral of f from its state (1 at 0): 1 + x^2/2.
        QTest::newRow("integral") << "f(x)=x" << -1 << 2.0 << 3.0 << 1e-9;
        QTest::newRow("below the integral") << "f(x)=x" << -2 << 2.0 << 0.0 << 0.0;
    }
    void derivatives()
    {
        QFETCH(QString, text);
        QFETCH(int, order);
        QFETCH(double, x);
        QFETCH(double, value);
        QFETCH(double, tolerance);
        XParser parser;
        Equation* e = equationOf(parser, text);
        QVERIFY(e);
        // Order -1 integrates, and there h is the length of an integration step; for the other
        // orders it is the distance of the difference quotient, which must be much smaller to be
        // accurate.
        const double h = order == -1 ? 0.05 : 0.001;
        const double d = parser.derivative(order, e, nullptr, x, h);
        QVERIFY2(std::fabs(d - value) <= tolerance, qPrintable(QString::number(d, 'g', 17)));
    }

    void partialDerivatives_data()
    {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<double>("value");
        QTest::newRow("value") << 0 << 0 << 0.0;   // 1 + 4 - 5
        QTest::newRow("d/dx") << 1 << 0 << 2.0;    // 2x
        QTest::newRow("d/dy") << 0 << 1 << 4.0;    // 2y
        QTest::newRow("d2/dxdy") << 1 << 1 << 0.0;
        QTest::newRow("d2/dx2") << 2 << 0 << 2.0;
        // A negative order gives 0 here; unlike derivative(), this call doesn't take -1 as an
        // integral.
        QTest::newRow("negative") << -1 << 0 << 0.0;
    }
    void partialDerivatives()
    {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(double, value);
        XParser parser;
        Equation* e = equationOf(parser, QStringLiteral("f(x,y)=x^2+y^2=5"), Function::Implicit);
        QVERIFY(e);
        // Evaluated at x=1, y=2, where 2x is 2 and 2y is 4. The mixed derivative is 0 because no
        // term holds both variables.
        const double d = parser.partialDerivative(nx, ny, e, nullptr, 1, 2, 0.001, 0.001);
        QVERIFY2(std::fabs(d - value) < 1e-4, qPrintable(QString::number(d, 'g', 17)));
    }

    void exponentialGrowth()
    {
        XParser parser;
        const int id = parser.addFunction(QStringLiteral("y'=y"), QString(), Function::Differential);
        QVERIFY(id >= 0);
        Equation* e = parser.functionById(id)->equation(0);
        DifferentialState* s = &e->states()[0];
        // With the start value 1 at x=0 the exact solution is e^x, which the expected values below
        // rely on.
        QCOMPARE(s->startY[0].value(), 1.0);

        const double at1 = parser.differential(e, s, 1, 0.05);
        // The expected number lies about 1.3e-7 below e, more than the tolerance, so it allows for
        // the error of the method at step 0.05 and an exact e would fail.
        QVERIFY(parser.integrationOk());
        QVERIFY2(std::fabs(at1 - 2.7182817) < 1e-7, qPrintable(QString::number(at1, 'g', 17)));
        QCOMPARE(s->currentX, 1.0);
        // The next call goes on from the cached point.
        const double at2 = parser.differential(e, s, 2, 0.05);
        QVERIFY(std::fabs(at2 - std::exp(2.0)) < 1e-5);
        QCOMPARE(s->currentX, 2.0);
        // At the cached point: no step.
        QCOMPARE(parser.differential(e, s, 2, 0.05), at2);
        // A target nearer the start than the cached point starts again.
        QVERIFY(std::fabs(parser.differential(e, s, 0.5, 0.05) - std::exp(0.5)) < 1e-6);
        // 0.5 is 0.5 away from the start but 1.5 from the cached 2, so the solution is taken from
        // the start again and the cache moves back to 0.5.
        QCOMPARE(s->currentX, 0.5);
    }

    void runAway()
    {
        XParser parser;
        const int id = parser.addFunction(QStringLiteral("y'=y^2"), QString(), Function::Differential);
        Equation* e = parser.functionById(id)->equation(0);
        DifferentialState* s = &e->states()[0];
        // The solution has a pole at x=1, so a target of 2 can't be reached. The call returns
        // 1e200 as its mark of failure, and integrationX() tells how far it came.
        QCOMPARE(parser.differential(e, s, 2, 0.05), 1e200);
        QVERIFY(!parser.integrationOk());
        QVERIFY(parser.integrationX() > 0.9 && parser.integrationX() < 1.0);
        // The failed run puts the state back to its start values, so the call to 0.5 below starts
        // clean and finds 1/(1-0.5) = 2.
        QCOMPARE(s->currentX, 0.0);
        QCOMPARE(s->currentY[0], 1.0);
        // Before the pole the solution is 1/(1-x).
        QVERIFY(std::fabs(parser.differential(e, s, 0.5, 0.05) - 2) < 1e-5);
        QVERIFY(parser.integrationOk());
    }

    void secondOrder()
    {
        XParser parser;
        const int id = parser.addFunction(QStringLiteral("y''=-y"), QString(), Function::Differential);
        Equation* e = parser.functionById(id)->equation(0);
        DifferentialState* s = &e->states()[0];
        // A second order equation is solved as a pair (y, y') whose rate is (y', y''). For (3, 4)
        // that is (4, -3), since y'' = -y.
        QCOMPARE(parser.rateVector(2, e, 0, Vector{3, 4}), (Vector{4, -3}));
        // At pi the sine part is zero, so the result is minus the start value of y, whatever the
        // start slope.
        QVERIFY(std::fabs(parser.differential(e, s, M_PI, 0.01) + 1) < 1e-6);
    }

    // A step that is not positive gives no value and moves nothing.
    void stepMustBePositive_data()
    {
        QTest::addColumn<double>("h");
        QTest::newRow("0") << 0.0;
        QTest::newRow("negative") << -0.05;
        // NaN makes every comparison false, so a test for h <= 0 alone would let it through.
        QTest::newRow("NaN") << qQNaN();
    }
    void stepMustBePositive()
    {
        QFETCH(double, h);
        XParser parser;
        const int id = parser.addFunction(QStringLiteral("y'=y"), QString(), Function::Differential);
        Equation* e = parser.functionById(id)->equation(0);
        DifferentialState* s = &e->states()[0];
        QVERIFY(std::isnan(parser.differential(e, s, 1, h)));
        QCOMPARE(s->currentX, 0.0);
        QCOMPARE(s->currentY[0], 1.0);
    }

    // So far away that the steps would never end: refused at once.
    void targetTooFarAway()
    {
        XParser parser;
        const int id = parser.addFunction(QStringLiteral("y'=1"), QString(), Function::Differential);
        Equation* e = parser.functionById(id)->equation(0);
        DifferentialState* s = &e->states()[0];
        QElapsedTimer timer;
        timer.start();
        // At step 0.05 this target would take 2e13 steps. The time limit shows that the call gives
        // up instead of trying them.
        parser.differential(e, s, 1e12, 0.05);
        QVERIFY(!parser.integrationOk());
        QVERIFY(timer.elapsed() < 2000);
        // The refusal leaves the state usable: y = 1 + x gives 11 at x=10.
        QCOMPARE(parser.differential(e, s, 10, 0.05), 11.0);
    }

    void zeroOrder()
    {
        XParser parser;
        Function f(&parser, Function::Differential);
        // The equation is set on a Function made by hand, not through addFunction(). "y=1" has no
        // derivative to integrate, so the result is 0 and still counts as a successful
        // integration.
        f.equation(0)->setFstr(QStringLiteral("y=1"), nullptr, nullptr, true);
        DifferentialState state(&parser);
        QCOMPARE(parser.differential(f.equation(0), &state, 1, 0.05), 0.0);
        QVERIFY(parser.integrationOk());
    }

    void derivativeOfASolution()
    {
        XParser parser;
        const int id = parser.addFunction(QStringLiteral("y'=y"), QString(), Function::Differential);
        Equation* e = parser.functionById(id)->equation(0);
        // The central difference over 0.05 is within 0.05^2/24 * e.
        const double d = parser.derivative(1, e, &e->states()[0], 1, 0.05);
        // The exact slope of e^x at 1 is e, and the bound above comes to about 2.8e-4, just inside
        // the tolerance.
        QVERIFY(std::fabs(d - M_E) < 3e-4);
    }
};

QTEST_MAIN(TestCalculus)
#include "tst_calculus.moc"
