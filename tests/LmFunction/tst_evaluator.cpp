// The evaluator and the built-in functions: values, the angle unit,
// IEEE arithmetic and the argument lists of the function kinds.

#include "Parser.h"

#include <QtTest>
#include <cmath>

namespace {

double eval(Parser& parser, const QString& expression, double x = 0)
{
    Equation eq(&parser, Equation::EqCartesian, nullptr);
    int error = 0;
    if (!eq.setFstr("f(x)=" + expression, &error))
        return -12345.678;
    return parser.fkt(&eq, x);
}

} // namespace

class TestEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Parser::setAngleMode(0); }

    void values_data()
    {
        QTest::addColumn<int>("angleMode");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");

        QTest::newRow("sin 90 in degrees") << 1 << "sin(90)" << 0.0 << 1.0;
        QTest::newRow("arcsin 1 in degrees") << 1 << "arcsin(1)" << 0.0 << 90.0;
        QTest::newRow("cot in degrees") << 1 << "cot(45)" << 0.0 << 1.0;
        QTest::newRow("sinh ignores degrees") << 1 << "sinh(1)" << 0.0 << std::sinh(1.0);
        QTest::newRow("arccot 0") << 0 << "arccot(0)" << 0.0 << M_PI / 2;
        QTest::newRow("arcsec 2") << 0 << "arcsec(2)" << 0.0 << std::acos(0.5);
        QTest::newRow("H(0)") << 0 << "H(0)" << 0.0 << 0.5;
        QTest::newRow("H(-2)") << 0 << "H(-2)" << 0.0 << 0.0;
        QTest::newRow("sign(0)") << 0 << "sign(0)" << 0.0 << 0.0;
        QTest::newRow("sign(-3)") << 0 << "sign(x)" << -3.0 << -1.0;
        QTest::newRow("factorial(3)") << 0 << "factorial(3)" << 0.0 << 6.0;
        QTest::newRow("factorial(0.5)") << 0 << "factorial(0.5)" << 0.0 << std::tgamma(1.5);
        QTest::newRow("0.5!") << 0 << "0.5!" << 0.0 << std::tgamma(1.5);
        QTest::newRow("gamma") << 0 << "gamma(5)" << 0.0 << 24.0;
        QTest::newRow("round half away") << 0 << "round(x)" << -2.5 << -3.0;
        QTest::newRow("log") << 0 << "log(1000)" << 0.0 << 3.0;
        QTest::newRow("ln e") << 0 << "ln(e)" << 0.0 << 1.0;
        QTest::newRow("Legendre 2") << 0 << "P_2(x)" << 0.5 << -0.125;
        QTest::newRow("Legendre 6") << 0 << "P_6(1)" << 0.0 << 1.0;
        QTest::newRow("max") << 0 << "max(1,x,3)" << 7.0 << 7.0;
        QTest::newRow("min") << 0 << "min(4,x,3)" << -1.0 << -1.0;
        QTest::newRow("mod") << 0 << "mod(3,4)" << 0.0 << 5.0;
        QTest::newRow("max without arguments") << 0 << "max" << 0.0 << -qInf();
        QTest::newRow("min without arguments") << 0 << "min" << 0.0 << qInf();
        QTest::newRow("mod without arguments") << 0 << "mod" << 0.0 << 0.0;
        QTest::newRow("greater") << 0 << "x>1" << 2.0 << 1.0;
        QTest::newRow("greater fails") << 0 << "x>1" << 1.0 << 0.0;
        QTest::newRow("greater or equal") << 0 << "x≥1" << 1.0 << 1.0;
        QTest::newRow("less or equal") << 0 << "x<=1" << 2.0 << 0.0;
        QTest::newRow("1/0") << 0 << "1/0" << 0.0 << qInf();
        QTest::newRow("-1/0") << 0 << "-1/0" << 0.0 << -qInf();
        QTest::newRow("1/-0") << 0 << "1/(-0)" << 0.0 << -qInf();
        QTest::newRow("0^0") << 0 << "0^0" << 0.0 << 1.0;
        QTest::newRow("power of a negative") << 0 << "(-2)^3" << 0.0 << -8.0;
    }
    void values()
    {
        QFETCH(int, angleMode);
        QFETCH(QString, expression);
        QFETCH(double, x);
        QFETCH(double, value);
        Parser::setAngleMode(angleMode);
        Parser parser;
        const double v = eval(parser, expression, x);
        if (std::isinf(value))
            QCOMPARE(v, value);
        else
            QVERIFY2(std::fabs(v - value) <= 1e-12 * qMax(1.0, std::fabs(value)), qPrintable(QString::number(v, 'g', 17)));
    }

    void notANumber_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("0/0") << "0/0";
        QTest::newRow("root of -1") << "sqrt(-1)";
        QTest::newRow("root sign of -1") << "√(-1)";
        QTest::newRow("log of -1") << "ln(-1)";
        QTest::newRow("comparison with NaN") << "0/0+(0/0<1)";
    }
    void notANumber()
    {
        QFETCH(QString, expression);
        Parser parser;
        QVERIFY(std::isnan(eval(parser, expression)));
    }

    void notANumberInComparisonsAndLists()
    {
        Parser parser;
        QCOMPARE(eval(parser, "(0/0)<1"), 0.0);
        QCOMPARE(eval(parser, "(0/0)>=1"), 0.0);
        QCOMPARE(eval(parser, "max(1,0/0,2)"), 2.0);
        QCOMPARE(eval(parser, "min(0/0,3,2)"), 2.0);
        QVERIFY(std::isnan(eval(parser, "mod(3,0/0)")));
    }

    void angleModes()
    {
        Parser::setAngleMode(1);
        QCOMPARE(Parser::angleFactor(), M_PI / 180);
        Parser::setAngleMode(7);
        QCOMPARE(Parser::angleFactor(), M_PI / 180);
        Parser::setAngleMode(0);
        QCOMPARE(Parser::angleFactor(), 1.0);
    }

    void builtinNames()
    {
        const QStringList plain = Parser::builtinFunctionNames(false);
        QCOMPARE(plain.size(), 50);
        QCOMPARE(plain.first(), QStringLiteral("sinh"));
        QCOMPARE(plain.mid(47), (QStringList{"min", "max", "mod"}));
        QVERIFY(plain.indexOf("sinh") < plain.indexOf("sin"));
        QVERIFY(plain.indexOf("sqrt") < plain.indexOf("sqr"));
        QVERIFY(plain.indexOf("erfc") < plain.indexOf("erf"));
        const QStringList all = Parser::builtinFunctionNames(true);
        QCOMPARE(all.size(), 58);
        QCOMPARE(all.at(all.indexOf("arcsinh") + 1), QStringLiteral("arsinh"));
        QVERIFY(!all.contains("arcosec"));
    }

    // The argument list follows the kind of the equation's function.
    void argumentsByFunctionKind()
    {
        Parser parser;
        Function cartesian(&parser, Function::Cartesian);
        QVERIFY(cartesian.equation(0)->setFstr(QStringLiteral("y=k*x")));
        cartesian.k = 3;
        QCOMPARE(parser.fkt(cartesian.equation(0), 2.0), 6.0);

        Function implicit(&parser, Function::Implicit);
        QVERIFY(implicit.equation(0)->setFstr(QStringLiteral("f(x,y)=x^2+y^2=25")));
        implicit.implicitHold = 1;
        implicit.heldY = 4;
        QCOMPARE(parser.fkt(implicit.equation(0), 3.0), 0.0);   // 9 + 16 - 25
        implicit.implicitHold = 0;
        implicit.heldX = 0;
        QCOMPARE(parser.fkt(implicit.equation(0), 3.0), -16.0); // 0 + 9 - 25

        Function differential(&parser, Function::Differential);
        QVERIFY(differential.equation(0)->setFstr(QStringLiteral("y'=y")));
        QCOMPARE(parser.fkt(differential.equation(0), 2.0), 0.0);
    }

    // The evaluation stack is shared; nested calls leave it in order.
    void repeatedNestedCalls()
    {
        Parser parser;
        QVERIFY(parser.addFunction(QStringLiteral("g(x)=x*2"), QString(), Function::Cartesian) >= 0);
        QVERIFY(parser.addFunction(QStringLiteral("h(x,a)=max(g(x),a)+g(a)"), QString(), Function::Cartesian) >= 0);
        Equation eq(&parser, Equation::EqCartesian, nullptr);
        QVERIFY(eq.setFstr(QStringLiteral("f(x)=1+h(x,3)*(2+h(1,x))")));
        for (int i = 0; i < 1000; ++i) {
            const double x = i * 0.01;
            const double h1 = qMax(2 * x, 3.0) + 6;
            const double h2 = qMax(2.0, x) + 2 * x;
            QCOMPARE(parser.fkt(&eq, x), 1 + h1 * (2 + h2));
        }
    }
};

QTEST_GUILESS_MAIN(TestEvaluator)
#include "tst_evaluator.moc"
