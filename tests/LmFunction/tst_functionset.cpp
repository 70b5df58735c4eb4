// The function set: adding by kind, names, colours, removal with the
// functions that call the removed one, and the invokable interface.

#include "XParser.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>

// Exercises the set of functions that Parser and XParser keep: adding from text, naming, removing,
// and reading or changing settings by id. The short forms of addFunction return an id or -1, and
// the later calls look the function up by that id. Functions call one another by name, so removing
// one can take others with it. Signal spies count what the set announces; the
// requestSaveCurrentState count separates accepted changes from refused ones. Where a call is
// refused, the tests also check that the earlier state is still there.
class TestFunctionSet : public QObject
{
    Q_OBJECT

private slots:
    void removalTakesTheCallers()
    {
        XParser parser;
        const int g = parser.addFunction(QStringLiteral("g(x)=x^2"), QString());
        const int f = parser.addFunction(QStringLiteral("f(x)=g(x)+1"), QString());
        const int h = parser.addFunction(QStringLiteral("h(x)=2f(x)"), QString());
        const int other = parser.addFunction(QStringLiteral("p(x)=x"), QString());
        // Ids count up from 0 in the order of adding.
        QCOMPARE((QList<int>{g, f, h, other}), (QList<int>{0, 1, 2, 3}));
        // The call runs through all three functions: g(2) = 4, f(2) = 5, h(2) = 10.
        QCOMPARE(parser.fkt(parser.functionById(h)->equation(0), 2.0), 10.0);

        QSignalSpy removed(&parser, &Parser::functionRemoved);
        QVERIFY(parser.removeFunction(g));
        // h calls only f, not g, and still goes, because the removal follows callers of callers.
        // The signals come in the order g, f, h, and p, which calls none of them, stays.
        QCOMPARE(removed.count(), 3);
        QCOMPARE(removed.at(0).at(0).toInt(), g);
        QCOMPARE(removed.at(1).at(0).toInt(), f);
        QCOMPARE(removed.at(2).at(0).toInt(), h);
        QCOMPARE(parser.functions().keys(), QList<int>{other});
        // A second removal of the same id returns false and emits nothing.
        QVERIFY(!parser.removeFunction(g));
        QCOMPARE(removed.count(), 3);
    }

    void idsAreNeverReused()
    {
        XParser parser;
        QSignalSpy added(&parser, &Parser::functionAdded);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(parser.addFunction(QStringLiteral("y=%1x").arg(i), QString()), i);
        QCOMPARE(added.count(), 4);
        QVERIFY(parser.removeFunction(3));
        QVERIFY(parser.removeFunction(1));
        // Id 3 was the highest and id 1 left a gap, yet the next id is 4. An id kept elsewhere
        // therefore cannot come to mean a different function after a removal.
        QCOMPARE(parser.addFunction(QStringLiteral("y=x"), QString()), 4);
        QCOMPARE(parser.newFunctionId(), 5);
    }

    void reusedNamesAreRefused()
    {
        Parser parser;
        QCOMPARE(parser.addFunction(QStringLiteral("f(x)=x^2"), QString(), Function::Cartesian), 0);
        // A plain Parser refuses a name that is taken. XParser renames instead, as
        // clashingNamesAreRenamed shows.
        QCOMPARE(parser.addFunction(QStringLiteral("f(x)=x"), QString(), Function::Cartesian), -1);
        QCOMPARE(parser.functions().size(), 1);
        // 3^2 = 9, so the first function still stands after the refused one.
        QCOMPARE(parser.fkt(parser.functionById(0)->equation(0), 3.0), 9.0);
        // Forced in, the name is not checked.
        QVERIFY(parser.addFunction(QStringLiteral("f(x)=x"), QString(), Function::Cartesian, true) > 0);
        // "y" names no function of its own: any number of them.
        QVERIFY(parser.addFunction(QStringLiteral("y=x"), QString(), Function::Cartesian) > 0);
        QVERIFY(parser.addFunction(QStringLiteral("y=2x"), QString(), Function::Cartesian) > 0);
    }

    void kindOfAnAddedText_data()
    {
        QTest::addColumn<QString>("text0");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<int>("type"); // -1: refused

        QTest::newRow("cartesian") << "f(x)=x^2" << "" << int(Function::Cartesian);
        QTest::newRow("parametric") << "x(t)=cos(t)" << "y(t)=sin(t)" << int(Function::Parametric);
        QTest::newRow("implicit") << "f(x,y)=x^2+y^2=4" << "" << int(Function::Implicit);
        QTest::newRow("polar") << "r=2" << "" << int(Function::Polar);
        // The two refused rows fail for different reasons: one has no equals sign, the other stops
        // after an operator.
        QTest::newRow("no equals sign") << "x^2" << "" << -1;
        QTest::newRow("does not compile") << "f(x)=x+" << "" << -1;
    }
    void kindOfAnAddedText()
    {
        QFETCH(QString, text0);
        QFETCH(QString, text1);
        QFETCH(int, type);
        XParser parser;
        const int id = parser.addFunction(text0, text1);
        if (type < 0) {
            QCOMPARE(id, -1);
            // A refusal leaves no half-added function behind, and an error message is set.
            QVERIFY(parser.functions().isEmpty());
            QVERIFY(!parser.lastErrorMessage().isEmpty());
            return;
        }
        QVERIFY(id >= 0);
        QCOMPARE(int(parser.functionById(id)->type()), type);
        QCOMPARE(parser.functionStr(uint(id), 0), text0);
        // For kinds with a single equation, text1 is empty and functionStr gives an empty string
        // for index 1, so one comparison serves every row.
        QCOMPARE(parser.functionStr(uint(id), 1), text1);
    }

    void clashingNamesAreRenamed()
    {
        XParser parser;
        QStringList names;
        // Nineteen texts all ask for f. The first keeps it and the next seventeen get g to w, at
        // indexes 1 to 17. The single letters end there, before x, and the nineteenth becomes ff.
        for (int i = 0; i < 19; ++i) {
            const int id = parser.addFunction(QStringLiteral("f(x)=x+%1").arg(i), QString());
            QVERIFY(id >= 0);
            names << parser.functionById(id)->equation(0)->name();
        }
        QCOMPARE(names.first(), QStringLiteral("f"));
        QCOMPARE(names.at(1), QStringLiteral("g"));
        QCOMPARE(names.at(17), QStringLiteral("w"));
        QCOMPARE(names.last(), QStringLiteral("ff"));
        // The new name is written into the text itself, while the rest of the equation stays
        // unchanged.
        QCOMPARE(parser.functionStr(18, 0), QStringLiteral("ff(x)=x+18"));
        QCOMPARE(parser.listFunctionNames().first(), QStringLiteral("f"));
        QCOMPARE(parser.functionIdByName(QStringLiteral("ff")), 18);

        // The function's own name is no clash.
        QString text = QStringLiteral("g(x)=x");
        // The last argument is the id of the function that the text belongs to. Id 1 already holds
        // g, so the name counts as its own.
        parser.resolveNameClash(text, Equation::EqCartesian, 1);
        QCOMPARE(text, QStringLiteral("g(x)=x"));
        // Text between ")" and "=" leaves the text alone.
        text = QStringLiteral("g(x)a=x");
        // With -1 no function is exempt and g would clash, but a malformed left side is not
        // rewritten.
        parser.resolveNameClash(text, Equation::EqCartesian, -1);
        QCOMPARE(text, QStringLiteral("g(x)a=x"));
    }

    void colours()
    {
        XParser parser;
        QCOMPARE(parser.defaultFunctionColor(0), QColor("#333333"));
        QCOMPARE(parser.defaultFunctionColor(13), QColor("#E39A48"));
        // A negative index gives an invalid colour, so the result has to be checked with isValid.
        QVERIFY(!parser.defaultFunctionColor(-3).isValid());

        const int a = parser.addFunction(QStringLiteral("y=x"), QString());
        const int b = parser.addFunction(QColor(Qt::red), QStringLiteral("y=2x"), QString(), Function::Cartesian);
        // Without a colour argument the function takes the default colour for its id, here 0.
        QCOMPARE(parser.functionFColor(uint(a)), QColor("#333333"));
        QCOMPARE(parser.functionFColor(uint(b)), QColor(Qt::red));
        // Only the colour of the function itself was passed, and the first derivative still has a
        // valid one.
        QVERIFY(parser.functionF1Color(uint(b)).isValid());
        QVERIFY(!parser.functionFColor(99).isValid());
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.1") << 0.1 << "0.1";
        QTest::newRow("2.5e-7") << 2.5e-7 << "2.5*10^-07";
        // The exponent is written as a power of ten, with its sign and at least two digits: 1e20
        // becomes 1*10^+20. The parser must therefore accept a plus sign and a leading zero after
        // "^".
        QTest::newRow("1e20") << 1e20 << "1*10^+20";
        QTest::newRow("1e-7") << 1e-7 << "1*10^-07";
        QTest::newRow("-15.168") << -15.168 << "-15.168";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Parser::formatNumber(value), text);
        Parser parser;
        // Preset to an error, so that success can only come from the call itself.
        Parser::Error error = Parser::SyntaxError;
        // The text is read back as the same number. QCOMPARE compares doubles with a small
        // relative tolerance, so rounding in the last digits does not matter.
        QCOMPARE(parser.evaluateExpression(text, &error), value);
        QCOMPARE(error, Parser::ParseSuccess);
    }

    void constantExpressions()
    {
        XParser parser;
        Parser::Error error = Parser::SyntaxError;
        // A number directly in front of a name is a product.
        QCOMPARE(parser.evaluateExpression(QStringLiteral("2pi"), &error), 2 * M_PI);
        QCOMPARE(error, Parser::ParseSuccess);
        // An empty text gives 0, which is also a valid result, so only the error tells them apart.
        // It still holds ParseSuccess from the call before and has to be overwritten.
        QCOMPARE(parser.evaluateExpression(QString(), &error), 0.0);
        QCOMPARE(error, Parser::SyntaxError);
        // Functions of the set are called by name.
        QVERIFY(parser.addFunction(QStringLiteral("f(x)=x^2"), QString()) >= 0);
        QCOMPARE(parser.evaluateExpression(QStringLiteral("f(3)+1"), &error), 10.0);
        int position = -1;
        parser.evaluateExpression(QStringLiteral("1+)"), &error, &position);
        QCOMPARE(error, Parser::SyntaxError);
        // The position counts from 0 and points at the closing bracket.
        QCOMPARE(position, 2);
    }

    // A parametric function whose y calls its own x: the function depends
    // on itself, and walks over the dependencies still end.
    void functionCallingItsOtherEquation()
    {
        Parser parser;
        const int p = parser.addFunction(QStringLiteral("x(t)=cos(t)"), QStringLiteral("y(t)=t"), Function::Parametric);
        Function* f = parser.functionById(p);
        // The function goes in with a plain y(t)=t first. Only when it is part of the set does its
        // second equation come to call the first.
        QVERIFY(f->equation(1)->setFstr(QStringLiteral("y(t)=x(t)^2")));
        // x(0) = cos(0) = 1, and its square is 1.
        QCOMPARE(parser.fkt(f->equation(1), 0.0), 1.0);
        QVERIFY(f->dependsOn(f));

        const int g = parser.addFunction(QStringLiteral("g(x)=x"), QString(), Function::Cartesian);
        QVERIFY(!f->dependsOn(parser.functionById(g)));
        // The search for callers of g also meets p, which depends on itself. It has to end there
        // and keep p.
        QVERIFY(parser.removeFunction(g));
        QVERIFY(parser.functionById(p));

        // The two equations calling each other: evaluation ends, without
        // a value.
        QVERIFY(f->equation(0)->setFstr(QStringLiteral("x(t)=y(t)+1")));
        // x(0) needs y(0), which needs x(0) again. The result is NaN, which is unequal even to
        // itself, hence std::isnan.
        QVERIFY(std::isnan(parser.fkt(f->equation(0), 0.0)));
    }

    void slotsOnUnknownIds()
    {
        XParser parser;
        QSignalSpy saved(&parser, &XParser::requestSaveCurrentState);
        // The set is empty, so id 7 finds nothing. Setters return false, getters give false, 0 or
        // an empty value, and no save is requested.
        QVERIFY(!parser.setFunctionFVisible(7, true));
        QVERIFY(!parser.setFunctionF1Color(7, Qt::red));
        QVERIFY(!parser.setFunctionIntLineWidth(7, 2));
        QVERIFY(!parser.functionF2Visible(7));
        QCOMPARE(parser.functionFLineWidth(7), 0.0);
        QVERIFY(parser.functionStr(7, 0).isEmpty());
        QVERIFY(parser.functionParameterList(7).isEmpty());
        QVERIFY(!parser.functionAddParameter(7, QStringLiteral("1")));
        QVERIFY(!parser.setFunctionExpression(7, 0, QStringLiteral("x")));
        QVERIFY(!parser.setFunctionMinValue(7, QStringLiteral("1")));
        QVERIFY(parser.functionStartXValue(7).isEmpty());
        QVERIFY(!parser.setFunctionStartValue(7, QStringLiteral("1"), QStringLiteral("1")));
        QCOMPARE(saved.count(), 0);
    }

    void slotsChangeAFunction()
    {
        XParser parser;
        const int id = parser.addFunction(QStringLiteral("f(x)=x^2"), QString());
        QSignalSpy saved(&parser, &XParser::requestSaveCurrentState);
        const uint u = uint(id);

        QVERIFY(parser.setFunctionF1Visible(u, true));
        QVERIFY(parser.functionF1Visible(u));
        QVERIFY(parser.setFunctionIntColor(u, Qt::green));
        QCOMPARE(parser.functionIntColor(u), QColor(Qt::green));
        QVERIFY(parser.setFunctionF2LineWidth(u, 1.5));
        QCOMPARE(parser.functionF2LineWidth(u), 1.5);
        // Each of the three accepted setters asks for a save; the getters in between do not.
        QCOMPARE(saved.count(), 3);

        QVERIFY(parser.functionStr(u, 1).isEmpty());
        // Only the right-hand side is passed. The left side "f(x)=" stays and is joined with it.
        QVERIFY(parser.setFunctionExpression(u, 0, QStringLiteral("x^3")));
        QCOMPARE(parser.functionStr(u, 0), QStringLiteral("f(x)=x^3"));
        // The text does not compile, and the last good equation remains.
        QVERIFY(!parser.setFunctionExpression(u, 0, QStringLiteral("x^")));
        QCOMPARE(parser.functionStr(u, 0), QStringLiteral("f(x)=x^3"));
        // A Cartesian function has one equation, so index 1 is refused.
        QVERIFY(!parser.setFunctionExpression(u, 1, QStringLiteral("x")));
        QCOMPARE(saved.count(), 3); // setting an expression emits nothing

        QVERIFY(parser.functionAddParameter(u, QStringLiteral("2")));
        // A value already in the list is refused, and so is the next one, which does not evaluate.
        QVERIFY(!parser.functionAddParameter(u, QStringLiteral("2")));
        QVERIFY(!parser.functionAddParameter(u, QStringLiteral("2+")));
        QVERIFY(parser.functionAddParameter(u, QStringLiteral("pi")));
        // The list keeps the order of adding and the texts as entered: "pi" stays a text and is
        // not turned into a number.
        QCOMPARE(parser.functionParameterList(u), (QStringList{"2", "pi"}));
        QVERIFY(parser.functionRemoveParameter(u, QStringLiteral("2")));
        QVERIFY(!parser.functionRemoveParameter(u, QStringLiteral("2")));
        QCOMPARE(parser.functionParameterList(u), QStringList{"pi"});

        QVERIFY(parser.setFunctionMinValue(u, QStringLiteral("-1")));
        QVERIFY(parser.setFunctionMaxValue(u, QStringLiteral("2pi")));
        QCOMPARE(parser.functionMinValue(u), QStringLiteral("-1"));
        // The bounds come back as the entered text as well, not as a rounded number.
        QCOMPARE(parser.functionMaxValue(u), QStringLiteral("2pi"));
    }

    // An update that fails is reported, and leaves both start values.
    void startValues()
    {
        XParser parser;
        const uint u = uint(parser.addFunction(QStringLiteral("f(x)=x"), QString()));
        QSignalSpy saved(&parser, &XParser::requestSaveCurrentState);
        // A new function starts at x = 0, y = 1.
        QCOMPARE(parser.functionStartXValue(u), QStringLiteral("0"));
        QCOMPARE(parser.functionStartYValue(u), QStringLiteral("1"));
        QVERIFY(parser.setFunctionStartValue(u, QStringLiteral("1"), QStringLiteral("2pi")));
        QCOMPARE(parser.functionStartXValue(u), QStringLiteral("1"));
        QCOMPARE(parser.functionStartYValue(u), QStringLiteral("2pi"));
        QCOMPARE(saved.count(), 1);

        QVERIFY(!parser.setFunctionStartValue(u, QStringLiteral("1+"), QStringLiteral("3")));
        // Here x is good and y is not. Storing x before y has been checked would leave 3 behind;
        // both must pass before either is written.
        QVERIFY(!parser.setFunctionStartValue(u, QStringLiteral("3"), QStringLiteral("*")));
        QCOMPARE(parser.functionStartXValue(u), QStringLiteral("1"));
        QCOMPARE(parser.functionStartYValue(u), QStringLiteral("2pi"));
        QCOMPARE(saved.count(), 1);
    }

    void addingWithAllSettings()
    {
        XParser parser;
        QSignalSpy saved(&parser, &XParser::requestSaveCurrentState);
        // The first four flags stand for the function, its first and second derivative and the
        // integral, and the widths and colours follow in the same order. Then come the range, the
        // start values and the step, with the parameter list and the slider at the end. This form
        // returns a bool and not an id, hence the lookup of id 0 below.
        QVERIFY(parser.addFunction(QStringLiteral("f(x)=x^2"), QString(), true, true, false, true, 1.0, 2.0, 3.0, 4.0,
                                   QStringLiteral("-1"), QStringLiteral("2"), QStringLiteral("0.5"),
                                   QStringLiteral("3"), 0.01, Qt::red, Qt::green, Qt::blue, Qt::yellow,
                                   QStringList{"1", "2"}, 4));
        // One save request covers the whole call, not one for each setting.
        QCOMPARE(saved.count(), 1);
        Function* f = parser.functionById(0);
        QCOMPARE(f->type(), Function::Cartesian);
        QVERIFY(f->plotAppearance(Function::PlotF1).visible);
        QVERIFY(!f->plotAppearance(Function::PlotF2).visible);
        QCOMPARE(f->plotAppearance(Function::PlotIntegral).color, QColor(Qt::yellow));
        // The widths are 1 to 4 in that order, so the second derivative gets 3.
        QCOMPARE(f->plotAppearance(Function::PlotF2).linewidth, 3.0);
        QVERIFY(f->customMin && f->customMax);
        QCOMPARE(f->minValue.value(), -1.0);
        QCOMPARE(f->maxValue.value(), 2.0);
        QCOMPARE(f->equation(0)->states()[0].startX.value(), 0.5);
        QCOMPARE(f->equation(0)->states()[0].startY[0].value(), 3.0);
        QCOMPARE(f->equation(0)->states().step().value(), 0.01);
        QCOMPARE(f->sliderNumber, 4);
        QCOMPARE(parser.functionParameterList(0), (QStringList{"1", "2"}));

        // A polar text picks the polar kind.
        QVERIFY(parser.addFunction(QStringLiteral("r=2"), QString(), true, false, false, false, 1, 1, 1, 1, QString(),
                                   QString(), QString(), QString(), 0.05, Qt::red, Qt::red, Qt::red, Qt::red,
                                   QStringList(), 0));
        QCOMPARE(parser.functionById(1)->type(), Function::Polar);
        QVERIFY(!parser.addFunction(QStringLiteral("f(x)=x^"), QString(), true, false, false, false, 1, 1, 1, 1,
                                    QString(), QString(), QString(), QString(), 0.05, Qt::red, Qt::red, Qt::red,
                                    Qt::red, QStringList(), 0));
    }

    // The options after ";" of an added text.
    void extensions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("fVisible");
        QTest::addColumn<bool>("f1Visible");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QStringList>("parameters");

        // The default range is checked in this row only. In the other rows an empty range column
        // means that the bounds are not compared, not that they are empty.
        QTest::newRow("none") << "f(x)=x" << true << true << false << "0/2" + QString(QChar(0x3C0)) << QStringList();
        QTest::newRow("N hides") << "f(x)=x;N" << true << false << false << "" << QStringList();
        QTest::newRow("A1 shows the derivative") << "f(x)=x;A1" << true << true << true << "" << QStringList();
        QTest::newRow("N wins over A1") << "f(x)=x;N A1" << true << false << false << "" << QStringList();
        QTest::newRow("y text hides the derivative") << "y=x;A1" << true << true << false << "" << QStringList();
        QTest::newRow("range") << "f(x)=x;D[-1,2pi]" << true << true << false << "-1/2pi" << QStringList();
        // The lower bound 1 lies above the upper bound 0, and the whole function is refused, not
        // just the option.
        QTest::newRow("inverted range") << "f(x)=x;D[1,0]" << false << false << false << "" << QStringList();
        QTest::newRow("range without a lower bound") << "f(x)=x;D[,1]" << false << false << false << ""
                                                     << QStringList();
        QTest::newRow("range without a close") << "f(x)=x;D[0,1" << false << false << false << "" << QStringList();
        QTest::newRow("range that does not evaluate") << "f(x)=x;D[0,q]" << false << false << false << ""
                                                      << QStringList();
        // The list is split at the commas, and each part keeps its text.
        QTest::newRow("parameters") << "f(x,a)=a*x;P[1,2,pi]" << true << true << false << ""
                                    << QStringList{"1", "2", "pi"};
        QTest::newRow("parameter that does not evaluate") << "f(x,a)=a*x;P[1,)]" << false << false << false << ""
                                                          << QStringList();
    }
    void extensions()
    {
        QFETCH(QString, text);
        QFETCH(bool, added);
        QFETCH(bool, fVisible);
        QFETCH(bool, f1Visible);
        QFETCH(QString, range);
        QFETCH(QStringList, parameters);

        XParser parser;
        const int id = parser.addFunction(text, QString());
        if (!added) {
            QCOMPARE(id, -1);
            // A bad option also undoes the function in front of it, although f(x)=x alone would be
            // accepted.
            QVERIFY(parser.functions().isEmpty());
            QCOMPARE(parser.lastErrorMessage(), QStringLiteral("Error in extension."));
            return;
        }
        QVERIFY(id >= 0);
        QVERIFY(parser.lastErrorMessage().isEmpty());
        const uint u = uint(id);
        QCOMPARE(parser.functionFVisible(u), fVisible);
        QCOMPARE(parser.functionF1Visible(u), f1Visible);
        if (!range.isEmpty())
            QCOMPARE(parser.functionMinValue(u) + "/" + parser.functionMaxValue(u), range);
        // Rows without a P option expect an empty list, so this check applies to each added row.
        QCOMPARE(parser.functionParameterList(u), parameters);
    }
};

QTEST_MAIN(TestFunctionSet)
#include "tst_functionset.moc"
