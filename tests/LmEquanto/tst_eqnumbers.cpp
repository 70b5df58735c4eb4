// Number automata of the formula library and the text-to-number conversions.
#include "LDigit.h"

#include <QtTest>
#include <climits>

class TestEqNumbers : public QObject
{
    Q_OBJECT

private slots:
    void unsignedNumbers_data();
    void unsignedNumbers();
    void unsignedParts();
    void signedNumbers_data();
    void signedNumbers();
    void sizeNumbers_data();
    void sizeNumbers();
    void integerOverflow();
    void reuseStartsClean();
    void textToReal_data();
    void textToReal();
    void textToInteger_data();
    void textToInteger();
    void digitValues_data();
    void digitValues();
};

void TestEqNumbers::unsignedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<double>("value");
    QTest::newRow("12") << "12" << 1 << 2 << 12.0;
    QTest::newRow("1_000") << "1_000" << 1 << 5 << 1000.0;
    QTest::newRow(".5") << ".5" << 2 << 2 << 0.5;
    QTest::newRow("1.25e-3") << "1.25e-3" << 3 << 7 << 0.00125;
    QTest::newRow("1e") << "1e" << 0 << 2 << 0.0;
    QTest::newRow("1.") << "1." << 2 << 2 << 1.0;
    QTest::newRow("2E+2") << "2E+2" << 3 << 4 << 200.0;
    QTest::newRow("underscore first") << "_1" << 0 << 0 << 0.0;
    QTest::newRow("point underscore") << "1._5" << 2 << 4 << 1.5;
    QTest::newRow("sign") << "-1" << 0 << 0 << 0.0;
    QTest::newRow("1.5.") << "1.5." << 2 << 3 << 1.5;
    QTest::newRow("exponent separator") << "1e1_0" << 3 << 5 << 1e10;
}

void TestEqNumbers::unsignedNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, consumed);
    QFETCH(double, value);
    LDigit d;
    QCOMPARE(d.run(text), result);
    QCOMPARE(d.consumed, consumed);
    if (result)
        QVERIFY(qFuzzyCompare(d.value(result), value));
}

void TestEqNumbers::unsignedParts()
{
    LDigit d;
    QCOMPARE(d.run(QStringLiteral("12")), 1);
    QCOMPARE(d.integer, 12u);
    d.restart();
    QCOMPARE(d.run(QStringLiteral(".5")), 2);
    QCOMPARE(d.mantissa, 5.0);
    QCOMPARE(int(d.fractionExponent), -1);
    d.restart();
    QCOMPARE(d.run(QStringLiteral("1.25e-3")), 3);
    QCOMPARE(d.mantissa, 125.0);
    QCOMPARE(int(d.fractionExponent), -2);
    QCOMPARE(int(d.exponent), 3);
    QCOMPARE(int(d.exponentSign), -1);
    QCOMPARE(int(d.fractionDigits), 2);
    d.restart();
    QCOMPARE(d.run(QStringLiteral("1.")), 2);
    QCOMPARE(d.mantissa, 1.0);
    QCOMPARE(int(d.fractionExponent), 0);
}

void TestEqNumbers::signedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("consumed");
    QTest::newRow("-7") << "-7" << 1 << -1 << 2;
    QTest::newRow("+7") << "+7" << 1 << 1 << 2;
    QTest::newRow("lone +") << "+" << 0 << 1 << 1;
    QTest::newRow("minus sign U+2212") << QString(QChar(0x2212)) + "7" << 0 << 1 << 0;
    QTest::newRow("-.5") << "-.5" << 2 << -1 << 3;
    QTest::newRow("--1") << "--1" << 0 << -1 << 1;
    QTest::newRow("-2e3") << "-2e3" << 3 << -1 << 4;
}

void TestEqNumbers::signedNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, sign);
    QFETCH(int, consumed);
    LSDigit d;
    QCOMPARE(d.run(text), result);
    QCOMPARE(int(d.sign), sign);
    QCOMPARE(d.consumed, consumed);
}

void TestEqNumbers::sizeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<double>("value");
    QTest::newRow("1.5em") << "1.5em" << 2 << 3 << 1.5;
    QTest::newRow("2e3") << "2e3" << 1 << 1 << 2.0;
    QTest::newRow("-0.25") << "-0.25" << 2 << 5 << -0.25;
    QTest::newRow("+3px") << "+3px" << 1 << 2 << 3.0;
    QTest::newRow("1_0.0_5") << "1_0.0_5" << 2 << 7 << 10.05;
    QTest::newRow("em") << "em" << 0 << 0 << 0.0;
}

void TestEqNumbers::sizeNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, consumed);
    QFETCH(double, value);
    LXMLSizeSDigit d;
    QCOMPARE(d.run(text), result);
    QCOMPARE(d.consumed, consumed);
    if (result)
        QVERIFY(qFuzzyCompare(d.value(result), value));
}

void TestEqNumbers::integerOverflow()
{
    LDigit d;
    QCOMPARE(d.run(QStringLiteral("4294967296")), 1);
    QCOMPARE(d.integer, 0u);
    QCOMPARE(int(d.overflow), 1);
    d.restart();
    QCOMPARE(d.run(QStringLiteral("4294967295")), 1);
    QCOMPARE(d.integer, 4294967295u);
    QCOMPARE(int(d.overflow), 0);
}

void TestEqNumbers::reuseStartsClean()
{
    // One automaton read many numbers (as the XML lexer does with its static
    // one): nothing of an earlier number leaks into the next.
    LSDigit d;
    QCOMPARE(d.run(QStringLiteral("-1.234")), 2);
    QCOMPARE(int(d.fractionDigits), 3);
    d.restart();
    QCOMPARE(d.run(QStringLiteral("5.5")), 2);
    QCOMPARE(int(d.sign), 1);
    QCOMPARE(int(d.fractionDigits), 1);
    QCOMPARE(d.value(2), 5.5);
}

void TestEqNumbers::textToReal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("value");
    QTest::newRow("-2.5") << "-2.5" << 0 << -2.5;
    QTest::newRow("3e2") << "3e2" << 0 << 300.0;
    QTest::newRow("12px") << "12px" << 0 << 12.0;
    QTest::newRow("px") << "px" << -1 << 42.0;
    QTest::newRow("empty") << "" << -1 << 42.0;
    QTest::newRow("1e-2") << "1e-2" << 0 << 0.01;
    QTest::newRow("huge exponent") << "1e30000" << 0 << qInf();
}

void TestEqNumbers::textToReal()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(double, value);
    double out = 42.0;
    QCOMPARE(::textToReal(QStringRef(&text), &out), result);
    QCOMPARE(out, value);
}

void TestEqNumbers::textToInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("value");
    QTest::newRow("42") << "42" << 0 << 42;
    QTest::newRow("2.9") << "2.9" << -2 << 2;
    QTest::newRow("-2.9") << "-2.9" << -2 << -2;
    QTest::newRow("-17") << "-17" << 0 << -17;
    QTest::newRow("1e3") << "1e3" << -2 << 1000;
    QTest::newRow("abc") << "abc" << -1 << 7;
    QTest::newRow("beyond int") << "1e20" << -2 << INT_MAX;
    QTest::newRow("below int") << "-1e20" << -2 << INT_MIN;
}

void TestEqNumbers::textToInteger()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, value);
    int out = 7;
    QCOMPARE(::textToInteger(QStringRef(&text), &out), result);
    QCOMPARE(out, value);
}

void TestEqNumbers::digitValues_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<int>("value");
    QTest::newRow("7") << QChar('7') << 7;
    QTest::newRow("f") << QChar('f') << 15;
    QTest::newRow("F") << QChar('F') << 15;
    QTest::newRow("z") << QChar('z') << 35;
    QTest::newRow("A") << QChar('A') << 10;
    QTest::newRow("blank") << QChar(' ') << 0;
    QTest::newRow("alpha") << QChar(0x3B1) << 0;
}

void TestEqNumbers::digitValues()
{
    QFETCH(QChar, c);
    QFETCH(int, value);
    QCOMPARE(int(charDigitValue(c)), value);
}

QTEST_APPLESS_MAIN(TestEqNumbers)
#include "tst_eqnumbers.moc"
