// The evaluator and the built-in functions: values, the angle unit,
// IEEE arithmetic and the argument lists of the function kinds.

#include "Parser.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Compiles the expression under the head f(x), so it may use x but not k. A refused text gives a
// number that no test expects and that is not NaN either, so it fails both the comparisons and the
// isnan() checks.
double eval(Parser& parser, const QString& expression, double x = 0)
{
    Equation eq(&parser, Equation::EqCartesian, nullptr);
    int error = 0;
    if (!eq.setFstr("f(x)=" + expression, &error))
        return -12345.678;
    return parser.fkt(&eq, x);
}

// Comparing bits tells 0.0 from -0.0 and lets a NaN equal the same NaN, neither of which == does.
quint64 bitsOf(double v)
{
    quint64 b;
    // Copying the bytes is the defined way to read a double as an integer; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Points over more than two blocks, the last one partial: a grid, poles,
// signed zeros, the edges of the doubles and what is not a number.
QVector<double> samplePoints()
{
    // The first point has to stay -15: blocksFollowChanges() checks block[0] against numbers
    // worked out for it.
    QVector<double> x;
    for (int i = 0; i <= 600; ++i)
        x << -15 + i * 0.05;
    // The grid is computed with rounding, so the points that matter are added exactly: 3 is the
    // pole of a function divided by x-3, 90 and 180 count in degrees, and 1e-310 lies below the
    // normal doubles.
    x << 0.0 << -0.0 << 3.0 << -3.0 << 1.0 << -1.0 << 2.0 << 0.5 << -0.5 << 2.5 << -2.5 << 90.0 << 180.0
      << M_PI / 2 << M_PI << 1e16 << -1e16 << 1e300 << -1e300 << 1e-310 << -1e-310
      << std::numeric_limits<double>::max() << std::numeric_limits<double>::denorm_min() << qInf() << -qInf()
      << qQNaN();
    return x;
}

// The block evaluator against the byte code at each point, to the bit.
void compareWithSinglePoints(Parser& parser, Equation* eq, const QVector<double>& x, const QVector<double>& block)
{
    // A failing QVERIFY2 returns from this helper only. The test is marked as failed, but its
    // remaining lines still run.
    for (int i = 0; i < x.size(); ++i) {
        const double single = parser.fkt(eq, x[i]);
        // 17 significant digits are enough to tell any two different doubles apart in the message.
        QVERIFY2(bitsOf(block[i]) == bitsOf(single),
                 qPrintable(QStringLiteral("at %1: block %2, single point %3")
                                .arg(x[i], 0, 'g', 17)
                                .arg(block[i], 0, 'g', 17)
                                .arg(single, 0, 'g', 17)));
    }
}

} // namespace

// A value can be had point by point or for an array of points. The first tests pin the
// single-point form to known numbers; the block tests then take that form as the reference and ask
// for the same bits. A change in how one form calculates therefore needs the same change in the
// other.
class TestEvaluator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row. The angle mode is static and
    // shared by all parsers, so a row in degrees would otherwise reach the tests after it, even
    // past a failed check.
    void cleanup() { Parser::setAngleMode(0); }

    // Angle mode 0 is radians and 1 is degrees. Where x does not occur in the expression, the x
    // column has no effect.
    void values_data()
    {
        QTest::addColumn<int>("angleMode");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");

        QTest::newRow("sin 90 in degrees") << 1 << "sin(90)" << 0.0 << 1.0;
        QTest::newRow("arcsin 1 in degrees") << 1 << "arcsin(1)" << 0.0 << 90.0;
        QTest::newRow("cot in degrees") << 1 << "cot(45)" << 0.0 << 1.0;
        // The angle unit applies to the circular functions and their inverses, not to the
        // hyperbolic ones.
        QTest::newRow("sinh ignores degrees") << 1 << "sinh(1)" << 0.0 << std::sinh(1.0);
        QTest::newRow("arccot 0") << 0 << "arccot(0)" << 0.0 << M_PI / 2;
        // arcsec(x) is arccos(1/x), here arccos(0.5).
        QTest::newRow("arcsec 2") << 0 << "arcsec(2)" << 0.0 << std::acos(0.5);
        // At the step itself the value is halfway between the 0 below and the 1 above.
        QTest::newRow("H(0)") << 0 << "H(0)" << 0.0 << 0.5;
        QTest::newRow("H(-2)") << 0 << "H(-2)" << 0.0 << 0.0;
        QTest::newRow("sign(0)") << 0 << "sign(0)" << 0.0 << 0.0;
        QTest::newRow("sign(-3)") << 0 << "sign(x)" << -3.0 << -1.0;
        QTest::newRow("factorial(3)") << 0 << "factorial(3)" << 0.0 << 6.0;
        // Arguments that are not whole go through the gamma function: x! = gamma(x+1), so 0.5! =
        // gamma(1.5). The postfix sign and the named function must agree.
        QTest::newRow("factorial(0.5)") << 0 << "factorial(0.5)" << 0.0 << std::tgamma(1.5);
        QTest::newRow("0.5!") << 0 << "0.5!" << 0.0 << std::tgamma(1.5);
        QTest::newRow("gamma") << 0 << "gamma(5)" << 0.0 << 24.0;
        QTest::newRow("round half away") << 0 << "round(x)" << -2.5 << -3.0;
        QTest::newRow("log") << 0 << "log(1000)" << 0.0 << 3.0;
        QTest::newRow("ln e") << 0 << "ln(e)" << 0.0 << 1.0;
        // The second Legendre polynomial is (3x^2 - 1)/2, which is (0.75 - 1)/2 = -0.125 at 0.5.
        QTest::newRow("Legendre 2") << 0 << "P_2(x)" << 0.5 << -0.125;
        QTest::newRow("Legendre 6") << 0 << "P_6(1)" << 0.0 << 1.0;
        QTest::newRow("max") << 0 << "max(1,x,3)" << 7.0 << 7.0;
        QTest::newRow("min") << 0 << "min(4,x,3)" << -1.0 << -1.0;
        // mod is the length of a vector and not a remainder: sqrt(3^2 + 4^2) = 5.
        QTest::newRow("mod") << 0 << "mod(3,4)" << 0.0 << 5.0;
        // Without arguments each list function gives its neutral element: -infinity for max,
        // +infinity for min and 0 for mod.
        QTest::newRow("max without arguments") << 0 << "max" << 0.0 << -qInf();
        QTest::newRow("min without arguments") << 0 << "min" << 0.0 << qInf();
        QTest::newRow("mod without arguments") << 0 << "mod" << 0.0 << 0.0;
        QTest::newRow("greater") << 0 << "x>1" << 2.0 << 1.0;
        QTest::newRow("greater fails") << 0 << "x>1" << 1.0 << 0.0;
        QTest::newRow("greater or equal") << 0 << "x≥1" << 1.0 << 1.0;
        QTest::newRow("less or equal") << 0 << "x<=1" << 2.0 << 0.0;
        QTest::newRow("1/0") << 0 << "1/0" << 0.0 << qInf();
        QTest::newRow("-1/0") << 0 << "-1/0" << 0.0 << -qInf();
        // The minus has to produce a negative zero. Computed as 0 - 0 it would be a positive one
        // and the quotient +infinity.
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
        // Infinity minus infinity is NaN and would fail the tolerance test even for a right
        // result, so infinities are compared directly. The tolerance is absolute up to 1 and
        // relative above it.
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
        // The comparison with NaN gives 0; it is the first 0/0 that makes the sum NaN.
        QTest::newRow("comparison with NaN") << "0/0+(0/0<1)";
    }
    void notANumber()
    {
        QFETCH(QString, expression);
        Parser parser;
        QVERIFY(std::isnan(eval(parser, expression)));
    }

    // A comparison with NaN counts as false, max and min pass over a NaN argument, and mod hands
    // it on. A plain chain of std::max calls would depend on the order of the arguments.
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
        // Set after 1, the mode 7 still gives the degree factor.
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
        // The list ends with the three functions that take any number of arguments, after 47
        // others.
        QCOMPARE(plain.mid(47), (QStringList{"min", "max", "mod"}));
        // The order of the names matters. A search that takes the first matching name would read
        // sinh(x) as sin followed by h(x) if sin stood first.
        QVERIFY(plain.indexOf("sinh") < plain.indexOf("sin"));
        QVERIFY(plain.indexOf("sqrt") < plain.indexOf("sqr"));
        QVERIFY(plain.indexOf("erfc") < plain.indexOf("erf"));
        const QStringList all = Parser::builtinFunctionNames(true);
        // With the aliases there are eight more names, and an alias stands right after its main
        // name.
        QCOMPARE(all.size(), 58);
        QCOMPARE(all.at(all.indexOf("arcsinh") + 1), QStringLiteral("arsinh"));
        QVERIFY(!all.contains("arcosec"));
    }

    // The argument list follows the kind of the equation's function.
    void argumentsByFunctionKind()
    {
        Parser parser;
        Function cartesian(&parser, Function::Cartesian);
        // The head y has no argument list, so k is a variable, and its value is taken from the
        // function that owns the equation: 3 * 2 = 6.
        QVERIFY(cartesian.equation(0)->setFstr(QStringLiteral("y=k*x")));
        cartesian.k = 3;
        QCOMPARE(parser.fkt(cartesian.equation(0), 2.0), 6.0);

        Function implicit(&parser, Function::Implicit);
        QVERIFY(implicit.equation(0)->setFstr(QStringLiteral("f(x,y)=x^2+y^2=25")));
        // With 1 the argument becomes x and y is read from heldY; with 0 the argument becomes y
        // and x is read from heldX. The value is the left side minus the right side, so it is 0 on
        // the curve.
        implicit.implicitHold = 1;
        implicit.heldY = 4;
        QCOMPARE(parser.fkt(implicit.equation(0), 3.0), 0.0);   // 9 + 16 - 25
        implicit.implicitHold = 0;
        implicit.heldX = 0;
        QCOMPARE(parser.fkt(implicit.equation(0), 3.0), -16.0); // 0 + 9 - 25

        Function differential(&parser, Function::Differential);
        QVERIFY(differential.equation(0)->setFstr(QStringLiteral("y'=y")));
        // One number cannot supply both x and y of a differential equation; this call gives 0.0
        // and not the right side.
        QCOMPARE(parser.fkt(differential.equation(0), 2.0), 0.0);
    }

    // Sampling many points at once gives what the points give one by one,
    // to the last bit: poles, domain errors, signs, overflow, the angle
    // unit, parameters, held variables, plus-minus choices and calls.
    void blocksMatchSinglePoints_data()
    {
        QTest::addColumn<int>("kind"); // a Function::Type; -1 for an equation of no function
        QTest::addColumn<int>("angleMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hold");
        QTest::addColumn<QString>("signs");

        const int C = Function::Cartesian;
        // The default hold of 2 is neither of the two values that hold a variable; the implicit
        // rows pass 0 or 1 themselves.
        auto row = [](const char* name, int kind, int angleMode, const QString& text, int hold = 2,
                      const QString& signs = QString()) {
            QTest::newRow(name) << kind << angleMode << text << hold << signs;
        };
        row("polynomial", C, 0, "y=3x^4-2x^3+x^2-7x+1");
        row("rational with a pole", C, 0, "y=(x^2+1)/(x-3)");
        row("poles of negative powers", C, 0, "y=1/x+x^-1+x^-2");
        row("tan and cot", C, 0, "y=tan(x)+cot(x)+sec(x)+cosec(x)");
        row("trigonometric", C, 0, "y=sin(x)*cos(2x)+tan(x/3)");
        // These rows use the sine and cosine of one argument together, in either order and beside
        // other functions. If the block form shares work between them, the result must still match
        // separate calls.
        row("sine and cosine of one value", C, 0, "y=sin(x)^2+cos(x)^2+sin(x)*cos(x)");
        row("cosine before sine", C, 0, "y=cos(x/2)-sin(x/2)+sin(2x)");
        row("a root, a sine and a cosine of one value", C, 0, "y=sqrt(x)+sin(x)*cos(x)-tan(x)");
        row("exponential", C, 0, "y=exp(-x^2/2)/sqrt(2pi)");
        row("e to a sine", C, 0, "y=e^sin(x)-cos(x)^2");
        row("nested built-ins", C, 0, "y=sqrt(abs(sin(x)))+ln(1+x^2)");
        row("hyperbolic", C, 0, "y=arctan(sinh(x/4))+cosh(x/5)+tanh(x)+coth(x)+sech(x)+arcosech(x)");
        row("max of three", C, 0, "y=max(sin(x),cos(x),0.2x)");
        // Lists of one, two and three arguments, with x, plain numbers and a NaN in different
        // places, as each mix has to give the same bits in both forms.
        row("lists with values and NaN", C, 0, "y=min(x,0/0,2)+mod(x,3,x^2)+max(1,2)+max(x)");
        row("roots and logarithms of negatives", C, 0, "y=sqrt(x)+ln(x)+log(x-1)+" + QString(QChar(0x221A)) + "(x-1)");
        row("negative bases, fractional exponents", C, 0, "y=x^0.5+x^(1/3)+(-2)^x+(-x)^1.5+(x-1)^x");
        row("x to the x", C, 0, "y=x^x");
        // At x = 15 the last term would be 2.25e402, beyond the largest double, so it has to
        // become infinity in both forms.
        row("huge values", C, 0, "y=x*10^300+exp(x^3)+sinh(100x)+(x*10^200)^2");
        row("factorial and gamma at their poles", C, 0, "y=x!+gamma(x)+lgamma(x)+factorial(x/2)");
        row("comparisons", C, 0, "y=(x>1)+(x≥0)*x-(x<=2)+(x<-1)+(0/0<x)");
        row("inverse functions outside their domain", C, 0, "y=arcsin(x)+arccosh(x)+artanh(x)+arcsec(x)+arccot(x)");
        row("rounding and steps", C, 0, "y=round(x)+floor(x/2)+ceil(x)+sign(x)+H(x)+sqr(x)");
        row("Legendre and erf", C, 0, "y=P_3(x)+P_6(x/10)+erf(x)+erfc(x)");
        row("parameter", C, 0, "y=k*x+k^2+sin(k)");
        row("parameter alone", C, 0, "y=k^2+1");
        // No x occurs here, so every point has to receive the one value. max without arguments is
        // -infinity and decides the sum.
        row("constant", C, 0, "y=2pi+sqrt(2)+max");
        row("x alone", C, 0, "y=x");
        // The signs are used from left to right: "+-" makes this x + 1 - x^2.
        row("plus-minus", C, 0, "y=x±1±x^2", 2, "+-");
        // The sign stands between two plain numbers, so with "-" the part before x is 1 - 2 = -1
        // and must follow the choice although it holds no variable.
        row("plus-minus of values", C, 0, "y=1±2+x", 2, "-");
        // With no choice given, the sign counts as plus, here x + 2.5.
        row("plus-minus without a choice", C, 0, "y=x±k");
        // The calls mix x, k and plain numbers as arguments, so a callee is entered with values
        // that vary over the block and with values that do not.
        row("calls", C, 0, "y=g(x)+g(2)+h(x,k)+h(3,x)");
        row("calls of calls", C, 0, "y=g(g(x))*h(g(x),2)");
        row("trigonometric in degrees", C, 1, "y=sin(x)+cos(x)+tan(x)+arctan(x)+sec(x)+cot(x)");
        row("sine of a value in degrees", C, 1, "y=sin(30)+cos(60)*x");
        row("inverses in degrees", C, 1, "y=arcsin(x/20)+arccot(x)+arccos(x/20)");
        // The angle unit has to hold inside the callee too: s(45) in degrees is sin(45)*cos(45) =
        // 0.5.
        row("calls in degrees", C, 1, "y=s(x)+s(45)");
        row("implicit, y held", Function::Implicit, 0, "f(x,y)=x^2+y^2=25", 1);
        row("implicit, x held", Function::Implicit, 0, "f(x,y)=x^2+y^2=25", 0);
        row("implicit with its parameter", Function::Implicit, 0, "f(x,y)=x*y+k=sin(y)", 1);
        row("parametric", Function::Parametric, 0, "x=10cos(t)+k");
        row("polar", Function::Polar, 1, "r=8sin(2θ)");
        row("differential gives no value", Function::Differential, 0, "y'=y");
        row("equation of no function", -1, 0, "f(x)=x^2+1/x+g(x)");
    }
    void blocksMatchSinglePoints()
    {
        QFETCH(int, kind);
        QFETCH(int, angleMode);
        QFETCH(QString, text);
        QFETCH(int, hold);
        QFETCH(QString, signs);

        Parser parser;
        // g has to exist before h, whose text calls it. A negative id means that the text was
        // refused.
        QVERIFY(parser.addFunction(QStringLiteral("g(x)=x^2-3"), QString(), Function::Cartesian) >= 0);
        QVERIFY(parser.addFunction(QStringLiteral("h(x,a)=max(g(x),a)/a"), QString(), Function::Cartesian) >= 0);
        QVERIFY(parser.addFunction(QStringLiteral("s(x)=sin(x)*cos(x)"), QString(), Function::Cartesian) >= 0);
        // Declared after the parser, so both are destroyed before it. eq only points into the one
        // that is made.
        std::unique_ptr<Function> f;
        std::unique_ptr<Equation> alone;
        Equation* eq;
        if (kind < 0) {
            alone = std::make_unique<Equation>(&parser, Equation::EqCartesian, nullptr);
            eq = alone.get();
        } else {
            f = std::make_unique<Function>(&parser, Function::Type(kind));
            f->setId(100); // none of the set's
            // The values differ from each other and from 0 and 1, so a mixed-up variable shows in
            // the result.
            f->k = 2.5;
            f->heldX = 1.5;
            f->heldY = -2;
            f->implicitHold = hold;
            eq = f->equation(0);
        }
        int error = 0;
        // A text that does not compile would give 0.0 in both forms and pass the comparison
        // without testing anything, so the row stops here.
        QVERIFY2(eq->setFstr(text, &error), qPrintable(Parser::errorMessage(Parser::Error(error))));
        // true stands for "+", false for "-".
        QVector<bool> choice;
        for (QChar c : signs)
            choice << (c == QLatin1Char('+'));
        eq->setPlusMinusChoice(choice);

        const QVector<double> x = samplePoints();
        QVector<double> block(x.size());
        // The block form is made at the first evaluation, here in radians;
        // the unit set afterwards holds for it.
        parser.fkt(eq, x.constData(), block.data(), x.size());
        // The unit is changed between the two evaluations and the first result is overwritten. A
        // unit fixed when the block form was made would show up in the degree rows.
        Parser::setAngleMode(angleMode);
        parser.fkt(eq, x.constData(), block.data(), x.size());
        compareWithSinglePoints(parser, eq, x, block);

        // Written over the points themselves.
        QVector<double> inPlace = x;
        parser.fkt(eq, inPlace.constData(), inPlace.data(), inPlace.size());
        for (int i = 0; i < x.size(); ++i)
            QCOMPARE(bitsOf(inPlace[i]), bitsOf(block[i]));
    }

    // The block form follows a changed text, a changed or removed callee,
    // and a callee grown too big for the stack above its caller.
    void blocksFollowChanges()
    {
        Parser parser;
        const int g = parser.addFunction(QStringLiteral("g(x)=x^2"), QString(), Function::Cartesian);
        // 990 zeros and g(x) make 991 arguments. The zeros add nothing to the length, so the value
        // is |g(x)|, but they fill most of the stack before g is called.
        const int big = parser.addFunction("b(x)=mod(" + QString("0,").repeated(990) + "g(x))", QString(),
                                           Function::Cartesian);
        QVERIFY(g >= 0 && big >= 0);
        Function f(&parser, Function::Cartesian);
        f.setId(100); // none of the set's
        Equation* eq = f.equation(0);
        QVERIFY(eq->setFstr(QStringLiteral("y=g(x)+1")));
        const QVector<double> x = samplePoints();
        QVector<double> block(x.size());
        parser.fkt(eq, x.constData(), block.data(), x.size());
        // The first point is -15: 225 + 1 = 226. With the new text below it is 225 * 2 = 450.
        QCOMPARE(block[0], 226.0);

        QVERIFY(eq->setFstr(QStringLiteral("y=g(x)*2")));
        parser.fkt(eq, x.constData(), block.data(), x.size());
        QCOMPARE(block[0], 450.0);
        compareWithSinglePoints(parser, eq, x, block);

        QVERIFY(parser.functionById(g)->equation(0)->setFstr(QStringLiteral("g(x)=x+1")));
        parser.fkt(eq, x.constData(), block.data(), x.size());
        // The caller's text was not touched; only g is now x + 1, giving (-15 + 1) * 2 = -28.
        QCOMPARE(block[0], -28.0);
        compareWithSinglePoints(parser, eq, x, block);

        Equation* caller = parser.functionById(big)->equation(0);
        parser.fkt(caller, x.constData(), block.data(), x.size());
        // |-15 + 1| = 14.
        QCOMPARE(block[0], 14.0);
        // g now has 41 arguments. It compiles, since it fits by itself, but no longer above the
        // 991 of its caller, so every point of the caller becomes NaN.
        QVERIFY(parser.functionById(g)->equation(0)->setFstr("g(x)=mod(" + QString("0,").repeated(40) + "x)"));
        parser.fkt(caller, x.constData(), block.data(), x.size());
        // qAsConst keeps the range loop from asking for a writable, detached copy of the vector.
        for (double v : qAsConst(block))
            QVERIFY(std::isnan(v));
        compareWithSinglePoints(parser, caller, x, block);

        // A removed callee gives no value.
        Equation orphan(&parser, Equation::EqCartesian, nullptr);
        QVERIFY(orphan.setFstr(QStringLiteral("u(x)=1+g(x)")));
        parser.fkt(&orphan, x.constData(), block.data(), x.size());
        // The same g fits above this small caller: the length over 40 zeros and -15 is 15, plus 1
        // gives 16.
        QCOMPARE(block[0], 16.0);
        // The orphan is not compiled again after this. Its code still contains the call, which now
        // yields NaN, and NaN + 1 stays NaN.
        QVERIFY(parser.removeFunction(g));
        parser.fkt(&orphan, x.constData(), block.data(), x.size());
        for (double v : qAsConst(block))
            QVERIFY(std::isnan(v));
    }

    // The evaluation stack is shared; nested calls leave it in order.
    void repeatedNestedCalls()
    {
        Parser parser;
        QVERIFY(parser.addFunction(QStringLiteral("g(x)=x*2"), QString(), Function::Cartesian) >= 0);
        QVERIFY(parser.addFunction(QStringLiteral("h(x,a)=max(g(x),a)+g(a)"), QString(), Function::Cartesian) >= 0);
        Equation eq(&parser, Equation::EqCartesian, nullptr);
        QVERIFY(eq.setFstr(QStringLiteral("f(x)=1+h(x,3)*(2+h(1,x))")));
        // x runs from 0 to 9.99 and so passes 1.5 and 2, where the two max calls change sides. A
        // slot left behind by a call would add up over the 1000 rounds.
        for (int i = 0; i < 1000; ++i) {
            const double x = i * 0.01;
            // h(x,3) = max(2x, 3) + 2*3 and h(1,x) = max(2, x) + 2x. At x = 0 these are 9 and 2,
            // and the whole is 1 + 9 * (2 + 2) = 37.
            const double h1 = qMax(2 * x, 3.0) + 6;
            const double h2 = qMax(2.0, x) + 2 * x;
            QCOMPARE(parser.fkt(&eq, x), 1 + h1 * (2 + h2));
        }
    }
};

QTEST_GUILESS_MAIN(TestEvaluator)
#include "tst_evaluator.moc"
