// Functions and the plots drawn from them: expansion into curves, names,
// colours, copying settings between functions.

#include "Plot.h"
#include "XParser.h"

#include <QtTest>

class TestFunctionPlots : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheThirdDerivativeVisible()
    {
        XParser parser;
        Function* f = parser.functionById(parser.addFunction(QStringLiteral("f(x)=x^2"), QString()));
        f->plotAppearance(Function::PlotF).visible = false;
        f->plotAppearance(Function::PlotF3).visible = true;
        // PlotF is off and PlotF3 is on, yet the function counts as wholly hidden: a visible third
        // derivative alone yields no plot here, whatever the flags.
        QVERIFY(f->allHidden());
        QVERIFY(f->expandPlots(Function::ExpandAll).isEmpty());
    }

    void parametersAndDerivatives()
    {
        XParser parser;
        Function* f = parser.functionById(parser.addFunction(QStringLiteral("f(x,a)=a*x^2"), QString()));
        f->plotAppearance(Function::PlotF1).visible = true;
        f->paramFromList = true;
        for (const char* p : {"1", "2", "3"})
            f->paramList << ExprValue(QLatin1String(p), &parser);

        // Two visible modes times three list values give six plots. The mode is the outer order
        // and the parameter the inner one, so index 4 is PlotF1 with listIndex 1.
        const QList<Plot> plots = f->expandPlots(Function::ExpandParameters | Function::ExpandDerivatives);
        QCOMPARE(plots.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(plots[i].mode, i < 3 ? Function::PlotF : Function::PlotF1);
            QCOMPARE(plots[i].listIndex, i % 3);
            QCOMPARE(plots[i].paramSource, int(Plot::ParamList));
            // The count is 3 and not 6, because it covers the parameter family within one mode.
            QCOMPARE(plots[i].plotCount, 3);
            QCOMPARE(plots[i].function(), f);
        }
        // Each plot writes its parameter into the function.
        plots[4].applyToFunction();
        // plots[4] carries the second list value, so k becomes 2. fkt then evaluates the equation
        // itself, not the derivative the plot stands for: 2 * 3^2 = 18.
        QCOMPARE(f->k, 2.0);
        QCOMPARE(parser.fkt(f->equation(0), 3.0), 18.0);

        // Without the flags: one plot each of what is asked.
        QCOMPARE(f->expandPlots(0).size(), 1);
        // PlotF and PlotF1 are both visible, and the three list values no longer multiply them.
        // With no flags at all, the visible derivative is left out too.
        QCOMPARE(f->expandPlots(Function::ExpandDerivatives).size(), 2);
        QCOMPARE(f->expandPlots(Function::ExpandParameters).size(), 3);

        // A slider comes before the list.
        f->paramFromSlider = true;
        f->sliderNumber = 5;
        const QList<Plot> withSlider = f->expandPlots(Function::ExpandParameters);
        // The slider adds to the list and does not replace it: one plot in front, then the three
        // list values at indexes 1 to 3.
        QCOMPARE(withSlider.size(), 4);
        QCOMPARE(withSlider[0].paramSource, int(Plot::ParamSlider));
        QCOMPARE(withSlider[0].sliderId, 5);
        QCOMPARE(withSlider[0].parameterValue(), 0.0);
        // plotNumber counts from 0, so the last of four plots has number 3.
        QCOMPARE(withSlider[3].plotNumber, 3);
        QCOMPARE(withSlider[3].plotCount, 4);
    }

    void signFamilies_data()
    {
        QTest::addColumn<QString>("text0");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<int>("plots");
        const QString pm(QChar(0xB1));
        QTest::newRow("no sign") << "f(x)=x" << "" << 1;
        QTest::newRow("one sign") << "f(x)=" + pm + "x" << "" << 2;
        // Each plus-minus sign (U+00B1) doubles the number of curves: three signs give 2 * 2 * 2 =
        // 8. The next row reaches 8 as well, with one sign in x and two in y, since the signs of
        // both equations are combined.
        QTest::newRow("three signs") << "f(x)=x" + pm + "1" + pm + "2" + pm + "3" << "" << 8;
        QTest::newRow("signs in two equations") << "x(t)=" + pm + "cos(t)" << "y(t)=sin(t)" + pm + "1" + pm + "2"
                                                << 8;
    }
    void signFamilies()
    {
        QFETCH(QString, text0);
        QFETCH(QString, text1);
        QFETCH(int, plots);
        XParser parser;
        const int id = parser.addFunction(text0, text1);
        QVERIFY(id >= 0);
        Function* f = parser.functionById(id);
        const QList<Plot> list = f->expandPlots(Function::ExpandSignatures);
        QCOMPARE(list.size(), plots);
        for (int c = 0; c < list.size(); ++c) {
            const QVector<QVector<bool>>& choice = list[c].plusMinusChoice;
            QCOMPARE(choice.size(), f->equations().size());
            // The index of a plot, read as a binary number, holds its signs, lowest bit first. The
            // bit position runs on from one equation to the next and must not restart. With one
            // sign in x and two in y, c = 5 (binary 101) means plus in x, then minus and plus in
            // y.
            int bit = 0;
            for (int e = 0; e < choice.size(); ++e) {
                QCOMPARE(choice[e].size(), f->equation(e)->plusMinusCount());
                for (bool sign : choice[e])
                    QCOMPARE(sign, bool(c & (1 << bit++)));
            }
        }
        // Each choice gives its own curve.
        if (plots == 2) {
            // A false choice is the minus sign and true is the plus sign, so x = 3 gives -3 for
            // the first plot and 3 for the second.
            list[0].applyToFunction();
            QCOMPARE(parser.fkt(f->equation(0), 3.0), -3.0);
            list[1].applyToFunction();
            QCOMPARE(parser.fkt(f->equation(0), 3.0), 3.0);
        }
    }

    void initialStates()
    {
        XParser parser;
        Function* f = parser.functionById(parser.addFunction(QStringLiteral("y'=y"), QString(), Function::Differential));
        f->equation(0)->states().add();
        const QList<Plot> plots = f->expandPlots(Function::ExpandStates);
        // One added state gives two plots, so the equation starts out with a state of its own.
        QCOMPARE(plots.size(), 2);
        QCOMPARE(plots[0].stateNumber, 0);
        QCOMPARE(plots[1].stateNumber, 1);
        // The addresses are compared: the plot leads to the state held by the equation, not to a
        // copy.
        QCOMPARE(plots[1].initialState(), &f->equation(0)->states()[1]);
        Plot outside = plots[1];
        // The valid numbers are 0 and 1. The first one past the end gives a null pointer, which
        // callers have to expect.
        outside.stateNumber = 2;
        QVERIFY(!outside.initialState());
        // -1 marks a plot that was not expanded by state.
        QCOMPARE(f->expandPlots(0).first().stateNumber, -1);
    }

    void names_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        // The plain function shows its whole equation, while derivatives and the integral show
        // only the name with its arguments.
        QTest::newRow("function") << "f(x)=x^2" << int(Function::PlotF) << "f(x)=x^2";
        QTest::newRow("first derivative") << "f(x)=x^2" << int(Function::PlotF1) << "f'(x)";
        QTest::newRow("second derivative") << "f(x)=x^2" << int(Function::PlotF2) << "f''(x)";
        QTest::newRow("integral") << "f(x)=x^2" << int(Function::PlotIntegral) << QString(QChar(0x222B)) + " f(x)dx";
        QTest::newRow("integral of two variables") << "f(x,a)=a*x" << int(Function::PlotIntegral)
                                                   << QString(QChar(0x222B)) + " f(x,a)dx";
        // A parameter adds a second line with its current value, which is 0 because nothing has
        // set k.
        QTest::newRow("parameter") << "y=k*x" << int(Function::PlotF) << "y=k*x\nk = 0";
    }
    void names()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, name);
        XParser parser;
        Plot plot(&parser);
        plot.setFunctionId(parser.addFunction(text, QString()));
        plot.mode = Function::PMode(mode);
        QCOMPARE(plot.displayName(), name);
        // Without a function id there is nothing to name, and the result is empty.
        Plot none(&parser);
        QVERIFY(none.displayName().isEmpty());
    }

    void differentiate()
    {
        Plot plot;
        plot.mode = Function::PlotIntegral;
        // The integral counts as -1, the function as 0 and its derivatives as 1 to 3, so
        // differentiate moves one step up this scale.
        QCOMPARE(plot.derivativeNumber(), -1);
        plot.differentiate();
        QCOMPARE(plot.mode, Function::PlotF);
        plot.differentiate();
        plot.differentiate();
        plot.differentiate();
        QCOMPARE(plot.mode, Function::PlotF3);
        // PlotF3 is the top step; a further call leaves the mode as it is.
        plot.differentiate();
        QCOMPARE(plot.mode, Function::PlotF3);
        QCOMPARE(plot.derivativeNumber(), 3);
    }

    void gradientColours()
    {
        XParser parser;
        Function* f = parser.functionById(parser.addFunction(QStringLiteral("f(x,a)=a*x"), QString()));
        // A reference, so the later changes to a reach the appearance held by the function.
        PlotAppearance& a = f->plotAppearance(Function::PlotF);
        a.color = Qt::darkGreen;
        a.gradient = {{0.0, QColor(Qt::red)}, {1.0, QColor(Qt::blue)}};
        f->paramFromList = true;
        for (const char* p : {"1", "2", "3"})
            f->paramList << ExprValue(QLatin1String(p), &parser);
        QList<Plot> plots = f->expandPlots(Function::ExpandParameters);
        QCOMPARE(plots[1].drawColor(), QColor(Qt::darkGreen)); // gradient off

        // From the gradient along a strip of three pixels: red turning blue.
        a.gradientOn = true;
        plots = f->expandPlots(Function::ExpandParameters);
        const QColor first = plots[0].drawColor();
        const QColor middle = plots[1].drawColor();
        const QColor last = plots[2].drawColor();
        // Only the last colour is pinned to the end of the gradient. For the others the order is
        // checked, with red falling and blue rising.
        QCOMPARE(last, QColor(Qt::blue));
        QVERIFY(first.red() > middle.red() && middle.red() > last.red());
        QVERIFY(first.blue() < middle.blue() && middle.blue() < last.blue());
        // Neither component can be negative, so a sum of 0 means that both are 0.
        QCOMPARE(first.green() + middle.green(), 0);
    }

    void assignFrom()
    {
        XParser parser;
        Function* f = parser.functionById(parser.addFunction(QStringLiteral("f(x)=x^2"), QString()));
        Function same(&parser, Function::Cartesian);
        QVERIFY(same.equation(0)->setFstr(QStringLiteral("f(x)=x^2")));
        same.assignFrom(*f);
        // The result tells whether anything changed. The line before has made both functions
        // equal, so copying back reports false.
        QVERIFY(!f->assignFrom(same));

        Function other(&parser, Function::Cartesian);
        QVERIFY(other.equation(0)->setFstr(QStringLiteral("f(x)=x^3")));
        other.assignFrom(*f);
        // The copy just made has replaced x^3 with x^2. The text is set again so that the two
        // functions differ in equation as well as in colour.
        QVERIFY(other.equation(0)->setFstr(QStringLiteral("f(x)=x^3")));
        other.plotAppearance(Function::PlotF).color = Qt::magenta;
        QVERIFY(f->assignFrom(other));
        QCOMPARE(f->equation(0)->fstr(), QStringLiteral("f(x)=x^3"));
        QCOMPARE(f->plotAppearance(Function::PlotF).color, QColor(Qt::magenta));
        // 2^3 = 8 shows that the compiled expression follows the new text.
        QCOMPARE(parser.fkt(f->equation(0), 2.0), 8.0);
        QVERIFY(!f->assignFrom(other));
    }

    void equalPlots()
    {
        XParser parser;
        const int id = parser.addFunction(QStringLiteral("f(x)=x"), QString());
        Plot a(&parser), b(&parser);
        a.setFunctionId(id);
        b.setFunctionId(id);
        b.plotNumber = 4; // not compared
        QVERIFY(a == b);
        b.mode = Function::PlotF1;
        QVERIFY(a != b);
        // A removed function is looked up as none.
        parser.removeFunction(id);
        a.setFunctionId(id);
        QVERIFY(!a.function());
    }
};

QTEST_MAIN(TestFunctionPlots)
#include "tst_functionplots.moc"
