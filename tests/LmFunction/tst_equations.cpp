// Equations: names, variables and orders derived from the text, the
// checked setting of a text, initial states and expression values.

#include "Parser.h"

#include <QtTest>

// Each test makes its own Parser and then its equations, so the equations go first at the end of
// the test and their pointer to the parser never dangles. The equations get a null last argument:
// they belong to no Function, and what is checked here comes from the text alone.
class TestEquations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs variables() once for each row, and the columns have to be fetched there under
    // the same names and types.
    void variables_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<bool>("hasParameter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("named");

        const int cart = Equation::EqCartesian;
        const int diff = Equation::EqDifferential;
        // A head without an argument list gets the parameter k added to its variables and does not
        // count as named. With the list written out, as in f(x) below, only the listed variables
        // exist.
        QTest::newRow("y=x^2") << cart << "y=x^2" << QStringList{"x", "k"} << true << "y" << 1 << false;
        QTest::newRow("f(x)=x^2") << cart << "f(x)=x^2" << QStringList{"x"} << false << "f" << 1 << true;
        // A second name in the list takes the place of k, so hasParameter() is true with the
        // variables x and a.
        QTest::newRow("f(x,a)=a*x") << cart << "f(x,a)=a*x" << QStringList{"x", "a"} << true << "f" << 1 << true;
        QTest::newRow("blanks in the head") << cart << "f( x , a )=a*x" << QStringList{"x", "a"} << true << "f" << 1
                                            << true;
        // The order is the number of primes in the head. The variables then hold y and its
        // derivatives below that order: y'' gives y and y', but not y'' itself.
        QTest::newRow("y''=-y") << diff << "y''=-y" << QStringList{"x", "k", "y", "y'"} << true << "y" << 2 << false;
        QTest::newRow("y''(x)=-y") << diff << "y''(x)=-y" << QStringList{"x", "y", "y'"} << false << "y" << 2 << true;
        QTest::newRow("y'' = x") << diff << "y'' = x" << QStringList{"x", "k", "y", "y'"} << true << "y" << 2 << false;
        QTest::newRow("polar") << int(Equation::EqPolar) << "r=2" << QStringList{QString(QChar(0x3B8)), "k"} << true
                               << "r" << 0 << false;
        QTest::newRow("parametric x") << int(Equation::EqParametricX) << "x=cos(t)" << QStringList{"t", "k"} << true
                                      << "x" << 0 << false;
        // There is no function head here, so the whole left side up to the equals sign serves as
        // the name.
        QTest::newRow("implicit") << int(Equation::EqImplicit) << "x^2+y^2=25" << QStringList{"x", "y", "k"} << true
                                  << "x^2+y^2" << 0 << false;
        // A name other than y without an argument list counts as named, yet has no variables at
        // all, neither x nor k.
        QTest::newRow("other name") << cart << "g=x" << QStringList{} << false << "g" << 1 << true;
    }
    void variables()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QStringList, variables);
        QFETCH(bool, hasParameter);
        QFETCH(QString, name);
        QFETCH(int, order);
        QFETCH(bool, named);

        Parser parser;
        Equation eq(&parser, Equation::Type(type), nullptr);
        // The last argument forces the text in even if it does not compile, so the derived
        // properties can be read in every row. The result is therefore not checked.
        eq.setFstr(text, nullptr, nullptr, true);
        QCOMPARE(eq.fstr(), text);
        QCOMPARE(eq.variables(), variables);
        QCOMPARE(eq.hasParameter(), hasParameter);
        QCOMPARE(eq.name(true), name);
        QCOMPARE(eq.order(), order);
        QCOMPARE(eq.isNamedFunction(), named);
    }

    // Each previous text has to be valid for its type, since the test first sets it and expects
    // success. The error column holds the number of a Parser::Error; 1 is SyntaxError.
    void refusedTextsKeepThePrevious_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");

        const int cart = Equation::EqCartesian;
        QTest::newRow("nothing after =") << cart << "f(x)=x" << "f(x)=" << 1;
        QTest::newRow("blanks after =") << cart << "f(x)=x" << "f(x)=  " << 1;
        QTest::newRow("no =") << cart << "f(x)=x" << "f(x)" << 1;
        // Without a prime the head has order 0, which a differential equation refuses with its own
        // code, although the right side is well formed.
        QTest::newRow("order 0") << int(Equation::EqDifferential) << "y'=y" << "y=-y" << 8;
        // Four arguments are one too many; threeVariablesPass() shows that three are accepted.
        QTest::newRow("too many arguments") << cart << "f(x)=x" << "f(x,a,b,c)=x" << 11;
        QTest::newRow("syntax") << cart << "f(x)=x" << "f(x)=x+" << 1;
    }
    void refusedTextsKeepThePrevious()
    {
        QFETCH(int, type);
        QFETCH(QString, previous);
        QFETCH(QString, text);
        QFETCH(int, error);

        Parser parser;
        Equation eq(&parser, Equation::Type(type), nullptr);
        QVERIFY(eq.setFstr(previous));
        // Code and variables are copied before the refused call, so the comparisons below are with
        // the old state and not with whatever the equation holds by then.
        const QByteArray code = eq.code();
        const QStringList variables = eq.variables();
        int e = 0;
        // Not forced, a refused text must change nothing: text, variables and code all stay those
        // of the previous one.
        QVERIFY(!eq.setFstr(text, &e));
        QCOMPARE(e, error);
        QCOMPARE(eq.fstr(), previous);
        QCOMPARE(eq.variables(), variables);
        QCOMPARE(eq.code(), code);

        // Forced, the text stays and the code is gone.
        QVERIFY(!eq.setFstr(text, &e, nullptr, true));
        QCOMPARE(e, error);
        QCOMPARE(eq.fstr(), text);
        QVERIFY(eq.code().isEmpty());
        // An equation without code evaluates to 0.0, not to NaN.
        QCOMPARE(parser.fkt(&eq, 2.0), 0.0);
    }

    void threeVariablesPass()
    {
        Parser parser;
        Equation eq(&parser, Equation::EqCartesian, nullptr);
        QVERIFY(eq.setFstr(QStringLiteral("f(x,a,b)=x+a*b")));
        // 1 + 2*3 = 7. With x alone given, a and b read 0 and the result is 1 + 0*0 = 1.
        QCOMPARE(parser.fkt(&eq, Vector{1, 2, 3}), 7.0);
        // A variable beyond the given arguments reads 0.
        QCOMPARE(parser.fkt(&eq, Vector{1}), 1.0);
    }

    void statesOfACartesianEquation()
    {
        Parser parser;
        Equation eq(&parser, Equation::EqCartesian, nullptr);
        QCOMPARE(eq.states().size(), 1);
        const DifferentialState& s = eq.states()[0];
        QCOMPARE(s.startX.expression(), QStringLiteral("0"));
        // The number of start values follows the order, which is 1 for a Cartesian equation.
        QCOMPARE(s.startY.size(), 1);
        QCOMPARE(s.startY[0].expression(), QStringLiteral("1"));
        QCOMPARE(s.currentX, 0.0);
        QCOMPARE(s.currentY, Vector{1});
        // A second state is refused; the existing one comes back.
        QCOMPARE(eq.states().add(), &eq.states()[0]);
        QCOMPARE(eq.states().size(), 1);
    }

    void statesOfADifferentialEquation()
    {
        Parser parser;
        Equation eq(&parser, Equation::EqDifferential, nullptr);
        QCOMPARE(eq.states().size(), 1);
        QCOMPARE(eq.states()[0].startX.expression(), QStringLiteral("0"));
        // Before a text is set there is no order, so the state has no start values yet.
        QVERIFY(eq.states()[0].startY.isEmpty());

        QVERIFY(eq.setFstr(QStringLiteral("y''=-y")));
        DifferentialState& s = eq.states()[0];
        // Setting a text of order 2 fills the existing state up to two start values: "1" for y and
        // "0" for y'.
        QCOMPARE(s.startY.size(), 2);
        QCOMPARE(s.startY[0].expression(), QStringLiteral("1"));
        QCOMPARE(s.startY[1].expression(), QStringLiteral("0"));
        // The extra brackets keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(s.currentY, (Vector{1, 0}));

        // The solver moved on; a restart goes back to the start values.
        s.currentX = 3;
        s.currentY = Vector{5, 6};
        // Setting the choice restarts the states, even with an empty list: x goes from 3 back to 0
        // and y from {5, 6} to {1, 0}.
        eq.setPlusMinusChoice({});
        QCOMPARE(s.currentX, 0.0);
        QCOMPARE(s.currentY, (Vector{1, 0}));

        // A second state of its own.
        eq.states().add();
        QCOMPARE(eq.states().size(), 2);
        // Unlike a Cartesian equation, a differential one accepts more states, and a new one comes
        // with as many start values as the order asks for.
        QCOMPARE(eq.states()[1].startY.size(), 2);
    }

    void integrationStep()
    {
        Parser parser;
        Equation eq(&parser, Equation::EqCartesian, nullptr);
        QCOMPARE(eq.states().step().value(), 0.05);
        // A step has to be positive. Zero and negative values are refused and leave the default of
        // 0.05 in force.
        QVERIFY(!eq.states().setStep(ExprValue(0.0)));
        QVERIFY(!eq.states().setStep(ExprValue(-1.0)));
        QCOMPARE(eq.states().step().value(), 0.05);
        QVERIFY(eq.states().setStep(ExprValue(0.01)));
        QCOMPARE(eq.states().step().value(), 0.01);
    }

    void expressionValues()
    {
        Parser parser;
        ExprValue empty(QString(), &parser);
        // An empty text is stored as "0", so the expression can always be shown and compiled
        // again.
        QCOMPARE(empty.expression(), QStringLiteral("0"));
        QCOMPARE(empty.value(), 0.0);

        ExprValue number(2.5e-7, &parser);
        // The exponent is written as a power of ten because the expression syntax has no exponent
        // letter: 2e5 is a syntax error, e being a constant.
        QCOMPARE(number.expression(), QStringLiteral("2.5*10^-07"));

        ExprValue v(QStringLiteral("1"), &parser);
        QVERIFY(v.updateExpression(QStringLiteral("2pi")));
        QCOMPARE(v.value(), 2 * M_PI);
        // A refused update keeps the old expression and the old value together, so the two never
        // disagree.
        QVERIFY(!v.updateExpression(QStringLiteral("2+")));
        QCOMPARE(v.expression(), QStringLiteral("2pi"));
        QCOMPARE(v.value(), 2 * M_PI);
        // Read back, a formatted number is the number.
        QVERIFY(v.updateExpression(number.expression()));
        QCOMPARE(v.value(), 2.5e-7);
    }

    void vectorArithmetic()
    {
        Vector v(2);
        // combine() replaces the contents by first + factor * second: {1 + 0.5*2, 2 + 0.5*4} = {2,
        // 4}.
        v.combine(Vector{1, 2}, 0.5, Vector{2, 4});
        QCOMPARE(v, (Vector{2, 4}));
        // Adds step/6 * (k1 + 2*k2 + 2*k3 + k4). With step 6 the first entry grows by 1+2+2+1 = 6
        // to 8, the second by the last slope's 1 to 5.
        v.addRK4(6, Vector{1, 0}, Vector{1, 0}, Vector{1, 0}, Vector{1, 1});
        QCOMPARE(v, (Vector{8, 5}));
        // Growing keeps the old entries and fills the new one with 0.
        v.resize(3);
        QCOMPARE(v, (Vector{8, 5, 0}));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output is included after it;
// without that the link fails.
QTEST_GUILESS_MAIN(TestEquations)
#include "tst_equations.moc"
