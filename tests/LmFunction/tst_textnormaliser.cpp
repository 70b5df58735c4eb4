// The normaliser: typed text to the compiler's syntax, with the map from
// every character of the result back to the typed character.

#include "Parser.h"

#include <QtTest>

Q_DECLARE_METATYPE(QVector<int>)

class TestTextNormaliser : public QObject
{
    Q_OBJECT

private slots:
    // The map has one entry for each output character: the index of the typed character it came
    // from. Indexes count QString characters, not UTF-8 bytes, and dropped blanks leave gaps.
    void normalise_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QVector<int>>("map");

        // The superscript at index 9 becomes two characters, so 9 appears twice; the fraction at
        // 13 becomes five, so 13 appears five times.
        QTest::newRow("blanks, superscript, fraction")
            << QString::fromUtf8("f(x) = x ² + ½") << "f(x)=x^2+(1/2)"
            << QVector<int>{0, 1, 2, 3, 5, 7, 9, 9, 11, 13, 13, 13, 13, 13};
        // The two typed characters at 6 and 7 become one, which keeps the first index; 7 is
        // missing from the map. The = inside the relation does not start the rewriting shown in
        // the next row.
        QTest::newRow("relation is no second =") << "f(x)=x>=1" << QString::fromUtf8("f(x)=x≥1")
                                                 << QVector<int>{0, 1, 2, 3, 4, 5, 6, 8};
        // The second = turns into a minus and an opening bracket, both mapped to 8. The closing
        // bracket has no typed character of its own and takes the index of the last one, 9.
        QTest::newRow("implicit") << "f(x,y)=x=y" << "f(x,y)=x-(y)"
                                  << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 9};
        // There is no exponent notation: the e is split from the 2 like any letter. An inserted *
        // takes the index of the character after it, here 6.
        QTest::newRow("exponent letter") << "f(x)=2e5" << "f(x)=2*e5" << QVector<int>{0, 1, 2, 3, 4, 5, 6, 6, 7};
        QTest::newRow("superscript one stays") << QString::fromUtf8("f(x)=x¹") << QString::fromUtf8("f(x)=x¹")
                                               << QVector<int>{0, 1, 2, 3, 4, 5, 6};
        // The opening bar grows to the four characters of "abs(", all mapped to 5, while the
        // closing bar becomes one bracket.
        QTest::newRow("bars") << "f(x)=|x-1|+2" << "f(x)=abs(x-1)+2"
                              << QVector<int>{0, 1, 2, 3, 4, 5, 5, 5, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("bars in brackets") << "f(x)=(|x|)" << "f(x)=(abs(x))"
                                          << QVector<int>{0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 7, 8, 9};
        // Bars pair from left to right and do not nest: the first two make an empty abs(), and so
        // do the last two. Each * then joins such a pair to the x.
        QTest::newRow("double bars") << "f(x)=||x||" << "f(x)=abs()*x*abs()"
                                     << QVector<int>{0, 1, 2, 3, 4, 5, 5, 5, 5, 6, 7, 7, 8, 8, 8, 8, 8, 9};
        QTest::newRow("divides sign") << QString::fromUtf8("f(x)=∣x∣") << "f(x)=abs(x)"
                                      << QVector<int>{0, 1, 2, 3, 4, 5, 5, 5, 5, 6, 7};
        QTest::newRow("unicode operators") << QString::fromUtf8("f(x)=x−1×2÷3–4∓5")
                                           << QString::fromUtf8("f(x)=x-1*2/3-4±5")
                                           << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("number then letter") << "f(x)=2x" << "f(x)=2*x" << QVector<int>{0, 1, 2, 3, 4, 5, 6, 6};
        QTest::newRow("letters") << "f(x)=xy" << "f(x)=x*y" << QVector<int>{0, 1, 2, 3, 4, 5, 6, 6};
        QTest::newRow("pi") << "f(x)=2pi" << "f(x)=2*pi" << QVector<int>{0, 1, 2, 3, 4, 5, 6, 6, 7};
        QTest::newRow("number then function") << "f(x)=3sin(x)" << "f(x)=3*sin(x)"
                                              << QVector<int>{0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11};
        // A known function name is kept whole and gets no * before its argument, unlike the
        // unknown name "ab" below.
        QTest::newRow("function then letter") << "f(x)=sinx" << "f(x)=sinx" << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("brackets") << "f(x)=(x+1)(x-1)" << "f(x)=(x+1)*(x-1)"
                                  << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 11, 12, 13, 14};
        // A * goes between two brackets, as in the row above, but not between a bracket and a
        // number.
        QTest::newRow("number after bracket") << "f(x)=(x+1)2" << "f(x)=(x+1)2"
                                              << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("unknown name split") << "f(x)=ab" << "f(x)=a*b" << QVector<int>{0, 1, 2, 3, 4, 5, 6, 6};
        // Depends on the f(x)=x that normalise() adds to the parser: f is a function there, so the
        // * goes before it and none between f and its bracket.
        QTest::newRow("function of the set") << "g(x)=2f(x)" << "g(x)=2*f(x)"
                                             << QVector<int>{0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9};
        QTest::newRow("empty") << "" << "" << QVector<int>{};
    }
    void normalise()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QVector<int>, map);

        Parser parser;
        QVERIFY(parser.addFunction(QStringLiteral("f(x)=x"), QString(), Function::Cartesian) >= 0);
        TextNormaliser normaliser(&parser);
        // With the point as symbol, commas stay as typed; decimalSymbols() covers the other
        // symbols.
        normaliser.setDecimalSymbol(QStringLiteral("."));
        QString text = input;
        normaliser.normalise(&text);
        QCOMPARE(text, output);
        QCOMPARE(normaliser.positionMap(), map);
    }

    void decimalSymbols_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("comma") << "," << "f(x)=1,5x" << "f(x)=1.5*x";
        // The 2 already belongs to 1.2, so it cannot also start a second decimal number and the
        // next comma stays.
        QTest::newRow("comma, no overlap") << "," << "f(x)=1,2,3" << "f(x)=1.2,3";
        // sin takes one argument, so a comma inside its brackets can only be a decimal one; max in
        // the next row takes several, so there it separates.
        QTest::newRow("comma in a one-argument function") << "," << "f(x)=sin(0,5)" << "f(x)=sin(0.5)";
        QTest::newRow("comma separates arguments") << "," << "f(x)=max(1,2)" << "f(x)=max(1,2)";
        // The inner brackets take the first comma out of the argument list of max, so it is
        // decimal; the second still separates.
        QTest::newRow("comma inside an argument") << "," << "f(x)=max((1,5),2)" << "f(x)=max((1.5),2)";
        // p and q come from the parser set up in decimalSymbols(): p(x,a) has two variables, so
        // its comma separates, while q(x) has one, so its comma is decimal.
        QTest::newRow("comma of a two-variable function") << "," << "f(x)=p(1,5)" << "f(x)=p(1,5)";
        QTest::newRow("comma of a one-variable function") << "," << "f(x)=q(1,5)" << "f(x)=q(1.5)";
        QTest::newRow("other symbol") << QString(QChar(0x66B)) << QString::fromUtf8("f(x)=1٫5") << "f(x)=1.5";
        QTest::newRow("point") << "." << "f(x)=1,5" << "f(x)=1,5";
    }
    void decimalSymbols()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, input);
        QFETCH(QString, output);

        Parser parser;
        QVERIFY(parser.addFunction(QStringLiteral("p(x,a)=a*x"), QString(), Function::Cartesian) >= 0);
        QVERIFY(parser.addFunction(QStringLiteral("q(x)=x"), QString(), Function::Cartesian) >= 0);
        TextNormaliser normaliser(&parser);
        normaliser.setDecimalSymbol(symbol);
        QString text = input;
        normaliser.normalise(&text);
        QCOMPARE(text, output);
        // Swapping the symbol keeps the length, but an inserted * must add an entry: "f(x)=1,5x"
        // has 9 characters, its result and map 10.
        QCOMPARE(normaliser.positionMap().size(), text.size());
    }

    // The map stays as long as the text through every rewrite, also for
    // long and odd texts.
    void mapMatchesTextOnOddInput()
    {
        Parser parser;
        TextNormaliser normaliser(&parser);
        // Each copy holds five bars of both kinds, an odd number, so no copy is balanced by
        // itself. The result is not compared, only the map.
        QString text = QString::fromUtf8("f(x,y)= |½x³|| ((2,5)) ≤∣x−y∣= ¾ ");
        text = text.repeated(200);
        normaliser.normalise(&text);
        QCOMPARE(normaliser.positionMap().size(), text.size());
        // Inserted characters must also point at a typed one; a marker such as -1 is not allowed.
        for (int entry : normaliser.positionMap())
            QVERIFY(entry >= 0 && entry < 200 * 34);
    }
};

// Runs without a GUI application, so the parser and normaliser must not come to need widgets or a
// display.
QTEST_GUILESS_MAIN(TestTextNormaliser)
#include "tst_textnormaliser.moc"
