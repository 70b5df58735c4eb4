// The expression compiler: syntax, error codes and positions, the code it
// emits, calls between functions and the bounds on hostile texts.

#include "Constants.h"
#include "Parser.h"

#include <QLocale>
#include <QtTest>
#include <cmath>
#include <cstring>

namespace {

// The root sign and the plus-minus sign, written as code points so they do not depend on the
// encoding of the source.
const QString Root(QChar(0x221A));
const QString PM(QChar(0xB1));

// Compiles text as a function of x (no function set around it).
struct Compiled
{
    // The parser has to stand before eq: members are made in this order and destroyed in reverse,
    // and eq is given the parser's address.
    Parser parser;
    Equation eq{&parser, Equation::EqCartesian, nullptr};
    Parser::Error error = Parser::ParseSuccess;
    int position = -1;

    explicit Compiled(const QString& text)
    {
        int e = 0;
        // Forced, so that after an error the tests can still look at the text and at the missing
        // code.
        eq.setFstr(text, &e, &position, true);
        error = Parser::Error(e);
    }
    // Gives 0.0 if the text did not compile, so a test should look at error first.
    double at(double x) { return parser.fkt(&eq, x); }
};

} // namespace

// The tests go from single texts with their value or error, through the emitted bytes and calls
// between functions, to the limits on size and depth. Error positions count from the start of the
// whole text: "f(x)=" takes 0 to 4, so the right side begins at 5.
class TestExpressionCompiler : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Parser::setAngleMode(0); }

    // Error 0 means success, and x and value count only then. Position -1 stands for no error or
    // for one noticed at the end of the text, where there is no character to point at.
    void syntax_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("position");

        // 2^(3^2) = 2^9 = 512; grouped from the left it would be 8^2 = 64.
        QTest::newRow("power is right-associative") << "f(x)=2^3^2" << 0.0 << 512.0 << 0 << -1;
        // The power binds more tightly than the sign: -(2^2) = -4.
        QTest::newRow("sign below power") << "f(x)=-2^2" << 0.0 << -4.0 << 0 << -1;
        // The root sign without brackets reaches over products but stops at a sum: the root of 36
        // is 6 here, while the next row is 2 + 1 = 3.
        QTest::newRow("root takes the product") << "f(x)=" + Root + "9*4" << 0.0 << 6.0 << 0 << -1;
        QTest::newRow("root before a sum") << "f(x)=" + Root + "x+1" << 4.0 << 3.0 << 0 << -1;
        QTest::newRow("factorial") << "f(x)=3!" << 0.0 << 6.0 << 0 << -1;
        // The factorial belongs to the exponent: 2^(3!) = 2^6 = 64, not (2^3)!. In the next row it
        // comes before the power: (3!)^2 = 36.
        QTest::newRow("factorial in the exponent") << "f(x)=x^3!" << 2.0 << 64.0 << 0 << -1;
        QTest::newRow("power of a factorial") << "f(x)=x!^2" << 3.0 << 36.0 << 0 << -1;
        QTest::newRow("negative exponent") << "f(x)=2^-1" << 0.0 << 0.5 << 0 << -1;
        // Without brackets a built-in takes only the next primary, so this is sin(2) * x and not
        // sin(2x).
        QTest::newRow("built-in takes one primary") << "f(x)=sin2x" << 3.0 << std::sin(2.0) * 3 << 0 << -1;
        QTest::newRow("built-in without brackets") << "f(x)=sin x" << 0.5 << std::sin(0.5) << 0 << -1;
        QTest::newRow("power of a built-in") << "f(x)=sin(x)^2" << 0.5 << std::pow(std::sin(0.5), 2) << 0 << -1;
        QTest::newRow("longer names first") << "f(x)=sinh(x)+sqrt(x)+erfc(x)" << 1.0
                                           << std::sinh(1.0) + 1 + std::erfc(1.0) << 0 << -1;
        QTest::newRow("alias") << "f(x)=arsinh(x)" << 1.0 << std::asinh(1.0) << 0 << -1;
        QTest::newRow("implied products") << "f(x)=(x+1)(x-1)" << 3.0 << 8.0 << 0 << -1;
        QTest::newRow("constants") << "f(x)=2pi+e" << 0.0 << 2 * M_PI + M_E << 0 << -1;
        QTest::newRow("bars") << "f(x)=|x-1|+2" << -1.0 << 4.0 << 0 << -1;
        // Read as (3>2)>0, which is 1>0 and so 1.
        QTest::newRow("comparisons chain left") << "f(x)=3>2>0" << 0.0 << 1.0 << 0 << -1;
        QTest::newRow("comparison holds") << "f(x)=x^2<4" << 1.0 << 1.0 << 0 << -1;
        QTest::newRow("comparison fails") << "f(x)=x^2<4" << 3.0 << 0.0 << 0 << -1;
        QTest::newRow("typed relation") << "f(x)=x>=1" << 1.0 << 1.0 << 0 << -1;
        QTest::newRow("infinity") << "f(x)=" + QString(QChar(0x221E)) << 0.0 << qInf() << 0 << -1;

        // The bracket is the ninth character, position 8. In the next row the missing one is
        // noticed only at the end, hence a code of its own and no position.
        QTest::newRow("stray bracket") << "f(x)=x+1)" << 0.0 << 0.0 << 1 << 8;
        QTest::newRow("open bracket") << "f(x)=(x+1" << 0.0 << 0.0 << 2 << -1;
        QTest::newRow("nothing after plus") << "f(x)=x+" << 0.0 << 0.0 << 1 << -1;
        QTest::newRow("nothing after times") << "f(x)=2*" << 0.0 << 0.0 << 1 << -1;
        QTest::newRow("operator for operand") << "f(x)=2*/3" << 0.0 << 0.0 << 1 << 7;
        QTest::newRow("empty brackets") << "f(x)=abs()+1" << 0.0 << 0.0 << 1 << 9;
        // e is read as the constant at position 6, and the error is the digit right behind it, at
        // 7.
        QTest::newRow("exponent letter") << "f(x)=2e5" << 0.0 << 0.0 << 1 << 7;
        QTest::newRow("superscript one") << "f(x)=x" + QString(QChar(0xB9)) << 0.0 << 0.0 << 1 << 6;
        // A plus-minus may open the right side and counts as plus when no choice is set. Right
        // after a times sign, as in the next row, it is refused.
        QTest::newRow("leading plus-minus") << "f(x)=" + PM + "x" << 2.0 << 2.0 << 0 << -1;
        QTest::newRow("plus-minus as an operand") << "f(x)=2*" + PM + "x" << 0.0 << 0.0 << 1 << 7;
        // Four plus-minus signs are allowed. They stand at 6, 8, 10 and 12, and the error points
        // at the fifth, at 14.
        QTest::newRow("fifth plus-minus") << "f(x)=1" + PM + "1" + PM + "1" + PM + "1" + PM + "1" + PM + "1" << 0.0
                                          << 0.0 << 9 << 14;
    }
    void syntax()
    {
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, value);
        QFETCH(int, error);
        QFETCH(int, position);

        Compiled c(text);
        QCOMPARE(int(c.error), error);
        QCOMPARE(c.position, position);
        // The position is already checked for both outcomes; from here a good text is evaluated
        // and a bad one must have left no code.
        if (error == 0) {
            const double v = c.at(x);
            if (std::isinf(value))
                QCOMPARE(v, value);
            else
                QVERIFY2(std::fabs(v - value) <= 1e-12 * qMax(1.0, std::fabs(value)), qPrintable(QString::number(v)));
        } else {
            // Forced in: the text stays, the code is gone.
            QCOMPARE(c.eq.fstr(), text);
            QVERIFY(c.eq.code().isEmpty());
        }
    }

    void emptyRightSideCompilesToReturn()
    {
        Parser parser;
        Equation eq(&parser, Equation::EqCartesian, nullptr);
        // Starts at a value that is no result, so the check below shows that the call wrote to it.
        int error = -1;
        QVERIFY(!eq.setFstr(QStringLiteral("f(x)="), &error));
        QCOMPARE(error, int(Parser::SyntaxError));

        // Straight to the compiler, the bare head is no error.
        Equation raw(&parser, Equation::EqCartesian, nullptr);
        raw.setFstr(QStringLiteral("f(x)=1"));
        Parser::Error e = Parser::SyntaxError;
        // setFstr() refuses a bare head, so the text is forced in, and the compiler is then run on
        // it directly.
        raw.setFstr(QStringLiteral("f(x)="), nullptr, nullptr, true);
        // e still holds SyntaxError here, so a success has to be written by the compiler itself.
        parser.initEquation(&raw, &e);
        QCOMPARE(e, Parser::ParseSuccess);
        // One Return is all the code there is; the text set before has left nothing behind, and
        // evaluating it gives 0.0.
        QCOMPARE(raw.code(), QByteArray(1, char(Parser::Return)));
        QCOMPARE(parser.fkt(&raw, 5.0), 0.0);
    }

    // Pins the byte layout: a one-byte opcode followed by its operand in the machine's own byte
    // order. Whoever changes the format has to change the compiler, both evaluators and this test
    // together.
    void codeOfAVectorCall()
    {
        Compiled c(QStringLiteral("f(x)=max(1,2,3)"));
        QCOMPARE(c.error, Parser::ParseSuccess);
        QByteArray expected;
        auto op = [&expected](Parser::Opcode o) { expected.append(char(o)); };
        auto num = [&expected](double v) { expected.append(reinterpret_cast<const char*>(&v), sizeof v); };
        // The comma operator runs the two appends in order, opcode first and then the eight bytes
        // of the number.
        op(Parser::LoadConstant), num(1);
        op(Parser::PushSlot);
        op(Parser::LoadConstant), num(2);
        op(Parser::PushSlot);
        op(Parser::LoadConstant), num(3);
        // The third argument is not pushed: the call finds the last value where LoadConstant left
        // it, so n arguments need n-1 pushes.
        op(Parser::CallVector);
        const qint32 count = 3;
        expected.append(reinterpret_cast<const char*>(&count), sizeof count);
        const QByteArray& code = c.eq.code();
        // Only the part before the function reference is compared byte by byte, since the
        // reference itself is not known here. The total size below accounts for it.
        QCOMPARE(code.left(expected.size()), expected);
        // Then the function reference and Return.
        QCOMPARE(code.size(), expected.size() + int(sizeof(void*)) + 1);
        QCOMPARE(code.at(code.size() - 1), char(Parser::Return));
        // The count is one slot for each argument, including the last one, which the caller does
        // not push.
        QCOMPARE(c.eq.stackSlots(), 3);
        QCOMPARE(c.at(0), 3.0);
    }

    void userFunctionCalls_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("error");

        // The callees are g(x) = x^2 and p(x,a) = a*x, so this is 9 + 1 = 10. The fourth row is
        // g(2) * p(2,1) = 4 * 2 = 8.
        QTest::newRow("call") << "h(x)=g(x)+1" << 3.0 << 10.0 << 0;
        QTest::newRow("implied product before a call") << "h(x)=2g(x)" << 3.0 << 18.0 << 0;
        QTest::newRow("two arguments") << "h(x)=p(x,2)" << 3.0 << 6.0 << 0;
        QTest::newRow("call with an expression") << "h(x)=g(x+1)*p(2,x)" << 1.0 << 8.0 << 0;
        // Too few and too many arguments give the same error code.
        QTest::newRow("wrong argument count") << "h(x)=p(x)" << 0.0 << 0.0 << 12;
        QTest::newRow("too many arguments") << "h(x)=g(x,1)" << 0.0 << 0.0 << 12;
    }
    void userFunctionCalls()
    {
        QFETCH(QString, caller);
        QFETCH(double, x);
        QFETCH(double, value);
        QFETCH(int, error);

        Parser parser;
        // The callees are added first, because addFunction() compiles the caller's text at once
        // and has to find them by name.
        const int g = parser.addFunction(QStringLiteral("g(x)=x^2"), QString(), Function::Cartesian);
        const int p = parser.addFunction(QStringLiteral("p(x,a)=a*x"), QString(), Function::Cartesian);
        QVERIFY(g >= 0 && p >= 0);
        const int h = parser.addFunction(caller, QString(), Function::Cartesian);
        if (error) {
            // addFunction() reports a refused text only as -1. To learn the reason, the same text
            // is set on a separate equation.
            QCOMPARE(h, -1);
            Equation eq(&parser, Equation::EqCartesian, nullptr);
            int e = 0;
            eq.setFstr(caller, &e);
            QCOMPARE(e, error);
            return;
        }
        QVERIFY(h >= 0);
        Function* f = parser.functionById(h);
        QCOMPARE(parser.fkt(f->equation(0), x), value);
        // Some rows call only one of the two functions, so either dependency is enough.
        QVERIFY(f->dependsOn(parser.functionById(g)) || f->dependsOn(parser.functionById(p)));
    }

    void recursionIsRefused()
    {
        Parser parser;
        const int f = parser.addFunction(QStringLiteral("f(x)=x"), QString(), Function::Cartesian);
        const int g = parser.addFunction(QStringLiteral("g(x)=f(x)+1"), QString(), Function::Cartesian);
        int error = 0;
        // A function calling itself, and one calling a function that calls it.
        QVERIFY(!parser.functionById(f)->equation(0)->setFstr(QStringLiteral("f(x)=f(x)"), &error));
        QCOMPARE(error, int(Parser::RecursiveFunctionCall));
        // g already calls f, so this text would close the circle f, g, f. The check has to follow
        // the calls of the callee and not just look for the function's own name.
        QVERIFY(!parser.functionById(f)->equation(0)->setFstr(QStringLiteral("f(x)=g(x)"), &error));
        QCOMPARE(error, int(Parser::RecursiveFunctionCall));
        // The refused texts left the old one in force.
        QCOMPARE(parser.functionById(f)->equation(0)->fstr(), QStringLiteral("f(x)=x"));
        // g is still evaluated through the old f: 2 + 1 = 3.
        QCOMPARE(parser.fkt(parser.functionById(g)->equation(0), 2.0), 3.0);
    }

    void callOfAMissingFunctionGivesNaN()
    {
        Parser parser;
        const int g = parser.addFunction(QStringLiteral("g(x,a)=x+a"), QString(), Function::Cartesian);
        Equation eq(&parser, Equation::EqCartesian, nullptr);
        QVERIFY(eq.setFstr(QStringLiteral("h(x)=1+2*g(x,3)")));
        // 1 + 2 * (1 + 3) = 9.
        QCOMPARE(parser.fkt(&eq, 1.0), 9.0);
        QVERIFY(parser.removeFunction(g));
        // The equation keeps its code after the removal. The call yields NaN, which the product
        // and the sum carry on to the result.
        QVERIFY(std::isnan(parser.fkt(&eq, 1.0)));
        // The stack is in order afterwards.
        Equation other(&parser, Equation::EqCartesian, nullptr);
        QVERIFY(other.setFstr(QStringLiteral("f(x)=max(1,x,3)+2")));
        // max(1, 7, 3) + 2 = 9. Arguments left over from the broken call would disturb this list.
        QCOMPARE(parser.fkt(&other, 7.0), 9.0);
    }

    void namedConstants()
    {
        Parser parser;
        UserConstant g;
        g.setValue(9.81);
        UserConstant gg;
        gg.setValue(2);
        UserConstant hidden;
        hidden.setValue(5);
        // This type is not among those offered to expressions, so the name h stays unknown to the
        // compiler even though the constant exists.
        hidden.type = 4;
        parser.constants()->add(QStringLiteral("g"), g);
        parser.constants()->add(QStringLiteral("gg"), gg);
        parser.constants()->add(QStringLiteral("h"), hidden);
        Parser::Error error = Parser::ParseSuccess;
        // Longer names first, and a number before a name multiplies.
        QCOMPARE(parser.evaluateExpression(QStringLiteral("2g+gg"), &error), 2 * 9.81 + 2);
        QCOMPARE(error, Parser::ParseSuccess);
        // Only constants of the expression kinds are offered.
        parser.evaluateExpression(QStringLiteral("h"), &error);
        QCOMPARE(error, Parser::SyntaxError);
    }

    void plusMinusChoices()
    {
        Compiled c("f(x)=x" + PM + "1" + PM + "10");
        QCOMPARE(c.error, Parser::ParseSuccess);
        QCOMPARE(c.at(0), 11.0); // no choice: both "+"
        // false is minus and true is plus, in the order of the signs: 0 - 1 + 10 = 9, and below 0
        // + 1 - 10 = -9.
        c.eq.setPlusMinusChoice({false, true});
        QCOMPARE(c.at(0), 9.0);
        c.eq.setPlusMinusChoice({true, false});
        QCOMPARE(c.at(0), -9.0);
        // A choice list shorter than the signs: the rest count as "+".
        c.eq.setPlusMinusChoice({false});
        QCOMPARE(c.at(0), 9.0);

        Parser parser;
        Parser::Error error = Parser::ParseSuccess;
        int position = -1;
        // A bare expression has no choice to go with it, so a plus-minus is an error there. The
        // position counts in the expression itself, as there is no head.
        QCOMPARE(parser.evaluateExpression("1" + PM + "1", &error, &position), 0.0);
        QCOMPARE(error, Parser::InvalidPM);
        QCOMPARE(position, 1);
    }

    // Texts from saved lessons may be hostile: too long, too deep or too
    // wide. They end in "Stack overflow", never in a fault.
    void hostileTextsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        const QString deep = QString(100000, QLatin1Char('(')) + "1" + QString(100000, QLatin1Char(')'));
        // The brackets are balanced, so only the depth can be the reason for the refusal.
        // wideButFittingTextsCompile() shows that 150 levels pass.
        QTest::newRow("100,000-deep bracket") << "f(x)=" + deep;
        QTest::newRow("5,000-deep bracket") << "f(x)=" + QString(5000, QLatin1Char('(')) + "1"
                                                  + QString(5000, QLatin1Char(')'));
        // The depth limit has to be met before the end of the text, or this would be reported as a
        // missing bracket.
        QTest::newRow("unclosed brackets") << "f(x)=" + QString(8000, QLatin1Char('('));
        // Signs, roots, powers and built-ins nest as brackets do: each one takes what follows as
        // its operand, so a long chain is as deep as it is long.
        QTest::newRow("signs") << "f(x)=" + QString(8000, QLatin1Char('-')) + "1";
        QTest::newRow("roots") << "f(x)=" + QString(8000, QChar(0x221A)) + "2";
        QTest::newRow("powers") << "f(x)=2" + QString("^2").repeated(4000);
        QTest::newRow("built-ins") << "f(x)=" + QString("sin").repeated(4000) + "1";
        // Not deep but wide: 1201 arguments need more slots than the stack allows, while 991 still
        // fit.
        QTest::newRow("arguments") << "f(x)=max(" + QString("1,").repeated(1200) + "1)";
        // A flat sum is neither deep nor wide, so here it is the length that must be refused.
        QTest::newRow("1 MB") << "f(x)=" + QString("1+").repeated(512 * 1024) + "1";
    }
    void hostileTextsAreRefused()
    {
        QFETCH(QString, text);
        Parser parser;
        Parser::Error error = Parser::ParseSuccess;
        // evaluateExpression() takes a bare expression, so the five characters of the head are cut
        // off.
        QCOMPARE(parser.evaluateExpression(text.mid(5), &error), 0.0);
        QCOMPARE(error, Parser::StackOverflow);
        QCOMPARE(Parser::errorMessage(error), QStringLiteral("Stack overflow"));

        Equation eq(&parser, Equation::EqCartesian, nullptr);
        QVERIFY(eq.setFstr(QStringLiteral("f(x)=x+1")));
        int e = 0;
        // Not forced, so the equation keeps its old text and code and still gives 1 + 1 = 2.
        QVERIFY(!eq.setFstr(text, &e));
        QCOMPARE(e, int(Parser::StackOverflow));
        QCOMPARE(parser.fkt(&eq, 1.0), 2.0);
    }

    void wideButFittingTextsCompile()
    {
        // 990 ones and x make 991 arguments, each taking one slot. This and the nested text below
        // keep the limits from being drawn too tight.
        Compiled c("f(x)=max(" + QString("1,").repeated(990) + "x)");
        QCOMPARE(c.error, Parser::ParseSuccess);
        QCOMPARE(c.eq.stackSlots(), 991);
        QCOMPARE(c.at(7), 7.0);
        Compiled deep("f(x)=" + QString(150, QLatin1Char('(')) + "x+1" + QString(150, QLatin1Char(')')));
        QCOMPARE(deep.error, Parser::ParseSuccess);
        QCOMPARE(deep.at(1), 2.0);
    }

    // A callee that grew after its caller was compiled no longer fits on
    // the stack above the caller's arguments: the call gives NaN.
    void calleeThatNoLongerFitsGivesNaN()
    {
        Parser parser;
        const int f = parser.addFunction(QStringLiteral("f(x)=x"), QString(), Function::Cartesian);
        // The 990 zeros leave the value at |f(x)|, 3 for x = 3, and fill most of the stack before
        // f is called.
        const int g = parser.addFunction("g(x)=mod(" + QString("0,").repeated(990) + "f(x))", QString(),
                                         Function::Cartesian);
        QVERIFY(f >= 0 && g >= 0);
        Equation* caller = parser.functionById(g)->equation(0);
        QCOMPARE(parser.fkt(caller, 3.0), 3.0);

        // f compiles, since its 41 arguments fit by themselves. Nothing checks its callers at this
        // point, so the lack of room has to be noticed when the call is evaluated.
        QVERIFY(parser.functionById(f)->equation(0)->setFstr("f(x)=mod(" + QString("0,").repeated(40) + "x)"));
        QVERIFY(std::isnan(parser.fkt(caller, 3.0)));
        // A fresh compile of the caller sees the callee's size and refuses.
        int error = 0;
        // The added "+0" makes a new text with the same meaning.
        QVERIFY(!caller->setFstr(caller->fstr() + "+0", &error));
        QCOMPARE(error, int(Parser::StackOverflow));
    }

    void everyPrefixCompilesSafely()
    {
        // One text with as many kinds of syntax as possible, so that the prefixes end inside
        // names, brackets, bars, argument lists and two-character relations.
        const QString text = "f(x)=sin(x)^2+max(1,2,x)*" + Root + "(x+1)/|x-2|+3!-(x<2)" + PM
                             + "cosh(2x)^-1+P_3(x)≥arccot(x/2)*e^(x>=0)+2pi(x+1)(x-1)";
        Parser parser;
        const int g = parser.addFunction(QStringLiteral("g(x,a)=a*x"), QString(), Function::Cartesian);
        QVERIFY(g >= 0);
        const QString withCall = text + "+g(x,3)*2";
        // Starts with the empty text and ends with the whole one. Each round has a fresh equation,
        // so nothing carries over from a prefix that compiled.
        for (int n = 0; n <= withCall.size(); ++n) {
            Equation eq(&parser, Equation::EqCartesian, nullptr);
            int error = 0;
            int position = -1;
            // Forced, because most cuts leave an incomplete text and the evaluation below has to
            // cope with an equation without code.
            eq.setFstr(withCall.left(n), &error, &position, true);
            QVERIFY(error >= 0 && error <= 12);
            // An error position must lie inside the prefix. For the empty prefix that leaves only
            // -1.
            QVERIFY(position >= -1 && position < n);
            const double v = parser.fkt(&eq, 0.7);
            if (error)
                QCOMPARE(v, 0.0); // no code
            // Every prefix evaluated a block of points at a time gives what
            // it gives point by point.
            const double x[] = {0.7, -0.3, 0.0, 2.0, 1e10, -qInf(), qQNaN()};
            double block[7];
            parser.fkt(&eq, x, block, 7);
            for (int i = 0; i < 7; ++i) {
                const double single = parser.fkt(&eq, x[i]);
                // Compared as bytes, so a NaN matches the same NaN and the two zeros are told
                // apart. Among the points, 2 is where the divisor |x-2| becomes 0.
                QVERIFY2(std::memcmp(&block[i], &single, sizeof single) == 0,
                         qPrintable(withCall.left(n) + " at " + QString::number(x[i])));
            }
        }
    }

    // With a decimal comma, commas separate the arguments of functions of
    // several arguments and stand for the decimal point elsewhere.
    void decimalCommaLocale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << "f(x)=1,5+1" << 2.5;
        QTest::newRow("built-in of one argument") << "f(x)=sin(0,5)" << std::sin(0.5);
        // Read as a decimal, max(1,2) would be max of 1.2 alone. The comma separates here because
        // max takes several arguments.
        QTest::newRow("max keeps two arguments") << "f(x)=max(1,2)" << 2.0;
        // The inner brackets are no argument list, so their comma is a decimal point again:
        // max(1.5, 1) = 1.5.
        QTest::newRow("decimal inside an argument") << "f(x)=max((1,5),1)" << 1.5;
        // For a user function the number of its variables decides, so p has to be known before
        // this text is compiled.
        QTest::newRow("user function of two variables") << "f(x)=p(2,3)" << 6.0;
        // Both meanings in one text: mod(3, 4) = 5, plus 1.2.
        QTest::newRow("separator and decimal in one text") << "f(x)=mod(3,4)+1,2" << 6.2;
    }
    void decimalCommaLocale()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        const QLocale saved;
        // The German default is in force only while the parser is made. All texts are compiled
        // after it has been put back, so the parser has to take the decimal comma from the locale
        // at its construction. Restoring it at once also keeps a failed check from leaving the
        // German locale to later tests.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Parser parser;
        QLocale::setDefault(saved);
        // The first function of an empty set gets the id 0.
        QCOMPARE(parser.addFunction(QStringLiteral("p(x,a)=a*x"), QString(), Function::Cartesian), 0);

        Equation eq(&parser, Equation::EqCartesian, nullptr);
        int error = 0;
        const bool ok = eq.setFstr(text, &error);
        QVERIFY2(ok, qPrintable(Parser::errorMessage(Parser::Error(error))));
        QVERIFY(std::fabs(parser.fkt(&eq, 0.0) - value) < 1e-12);
    }
};

QTEST_GUILESS_MAIN(TestExpressionCompiler)
#include "tst_expressioncompiler.moc"
