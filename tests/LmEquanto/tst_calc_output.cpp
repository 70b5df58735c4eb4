// Output of engine values in plain text, calculation-language text and
// content MathML.
#include "SymbolTable.h"
#include "UniWord.h"

#include <QtTest>
#include <QtXml/QDomDocument>

#include <limits>

// Lets a UniWord be stored in a test column. It has to stand at global scope and before the first
// addColumn<UniWord>.
Q_DECLARE_METATYPE(UniWord)

class TestCalcOutput : public QObject
{
    Q_OBJECT

private slots:
    void threeNotations_data();
    void threeNotations();
    void precisionFromContext();
    void complexPieces();
};

void TestCalcOutput::threeNotations_data()
{
    // Each row gives one value and its three written forms. An empty content string means that the
    // value has no MathML form.
    QTest::addColumn<UniWord>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("content");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // The plain and the language form put the sign between the parts and write the imaginary part
    // without it. Content MathML keeps the sign inside the second number, as the next row shows
    // with -2.
    QTest::newRow("3 + 2i") << UniWord::complex(3, 2) << "3 + i * 2" << "3 + @imaginaryi @times 2"
                            << "<cn type='complex-cartesian'>3<sep/>2</cn>";
    QTest::newRow("3 - 2i") << UniWord::complex(3, -2) << "3 - i * 2" << "3 - @imaginaryi @times 2"
                            << "<cn type='complex-cartesian'>3<sep/>-2</cn>";
    // A zero real part is left out together with its joining sign, and an imaginary part of 1 or
    // -1 is written without the factor. The content form still writes both numbers.
    QTest::newRow("0 + 1i") << UniWord::complex(0, 1) << "i" << "@imaginaryi"
                            << "<cn type='complex-cartesian'>0<sep/>1</cn>";
    QTest::newRow("0 - 1i") << UniWord::complex(0, -1) << "- i" << "- @imaginaryi"
                            << "<cn type='complex-cartesian'>0<sep/>-1</cn>";
    QTest::newRow("0 - 4i") << UniWord::complex(0, -4) << "- i * 4" << "- @imaginaryi @times 4"
                            << "<cn type='complex-cartesian'>0<sep/>-4</cn>";
    QTest::newRow("2.5 + 0i") << UniWord::complex(2.5, 0) << "2.5" << "2.5"
                              << "<cn type='complex-cartesian'>2.5<sep/>0</cn>";
    QTest::newRow("0 + 0i") << UniWord::complex(0, 0) << "0" << "0" << "<cn type='complex-cartesian'>0<sep/>0</cn>";
    // 1e-14 vanishes because it stands beside 1, in the content form too. The row "1e-14 + 0i"
    // further down has nothing larger beside it and keeps the value.
    QTest::newRow("1e-14 + 1i") << UniWord::complex(1e-14, 1) << "i" << "@imaginaryi"
                                << "<cn type='complex-cartesian'>0<sep/>1</cn>";
    // The text has three significant digits, the content form of a complex number six. A real
    // number, below, has three in both.
    QTest::newRow("1/3 + 2/3 i") << UniWord::complex(1.0 / 3, 2.0 / 3) << "0.333 + i * 0.667"
                                 << "0.333 + @imaginaryi @times 0.667"
                                 << "<cn type='complex-cartesian'>0.333333<sep/>0.666667</cn>";
    QTest::newRow("nan + nan i") << UniWord::complex(nan, nan) << "nan + i * nan" << "nan + @imaginaryi @times nan"
                                 << "<cn type='complex-cartesian'>nan<sep/>nan</cn>";
    QTest::newRow("real 1/3") << UniWord::real(1.0 / 3) << "0.333" << "0.333" << "<cn>0.333</cn>";
    QTest::newRow("real 2/3") << UniWord::real(2.0 / 3) << "0.667" << "0.667" << "<cn>0.667</cn>";
    // Not a whole number, so three digits apply and force the exponent form. 1024, further down,
    // is whole and keeps its four digits.
    QTest::newRow("real 1234.5") << UniWord::real(1234.5) << "1.23e+03" << "1.23e+03" << "<cn>1.23e+03</cn>";
    QTest::newRow("real 3e-13") << UniWord::real(3e-13) << "3e-13" << "3e-13" << "<cn>3e-13</cn>";
    // Small values are values: no absolute bound makes them 0.
    QTest::newRow("real 1e-13") << UniWord::real(1e-13) << "1e-13" << "1e-13" << "<cn>1e-13</cn>";
    QTest::newRow("1e-14 + 0i") << UniWord::complex(1e-14, 0) << "1e-14" << "1e-14"
                                << "<cn type='complex-cartesian'>1e-14<sep/>0</cn>";
    // Whole numbers up to 2^53 are written in full.
    QTest::newRow("real 1024") << UniWord::real(1024) << "1024" << "1024" << "<cn>1024</cn>";
    QTest::newRow("real -4200") << UniWord::real(-4200) << "-4200" << "-4200" << "<cn>-4200</cn>";
    QTest::newRow("real 2^53") << UniWord::real(9007199254740992.0) << "9007199254740992" << "9007199254740992"
                               << "<cn>9007199254740992</cn>";
    // Twice the limit of the row above: the value is whole but too large to be written in full, so
    // it falls back to three digits, of which the trailing zero is dropped.
    QTest::newRow("real 2^54") << UniWord::real(18014398509481984.0) << "1.8e+16" << "1.8e+16" << "<cn>1.8e+16</cn>";
    QTest::newRow("real -0") << UniWord::real(-0.0) << "0" << "0" << "<cn>0</cn>";
    QTest::newRow("1024 + 2048i") << UniWord::complex(1024, 2048) << "1024 + i * 2048" << "1024 + @imaginaryi @times 2048"
                                  << "<cn type='complex-cartesian'>1024<sep/>2048</cn>";
    QTest::newRow("real -inf") << UniWord::real(-inf) << "-inf" << "-inf" << "<cn>-inf</cn>";
    QTest::newRow("rational 3/4") << UniWord::rational(3, 4) << "3/4" << "@fraction(3, 4)"
                                  << "<cn type='rational'>3<sep/>4</cn>";
    // The fraction is written as it was given: the minus sign stays in the denominator.
    QTest::newRow("rational 1/-2") << UniWord::rational(1, -2) << "1/-2" << "@fraction(1, -2)"
                                   << "<cn type='rational'>1<sep/>-2</cn>";
    QTest::newRow("integer -7") << UniWord::integer(-7) << "-7" << "-7" << "<cn>-7</cn>";
    QTest::newRow("natural 12") << UniWord::natural(12) << "12" << "12" << "<cn>12</cn>";
    UniWord truth;
    truth.reset(DT_Bool);
    QTest::newRow("bool") << truth << "0" << "0" << "<cn>0</cn>";
    // The first number selects the sign that is printed: 14 gives +, 20 gives < and 18 gives %. A
    // number without a sign, such as 221, is printed itself. In the content form < has to be
    // escaped, or the result would not be valid XML.
    QTest::newRow("reference +") << UniWord::makeReference(14, 1, 2, 3) << "(+, 1, 2, 3)" << "(+, 1, 2, 3)"
                                 << "<ci>(+, 1, 2, 3)</ci>";
    QTest::newRow("reference <") << UniWord::makeReference(20, 0, -1, 0) << "(<, 0, -1, 0)" << "(<, 0, -1, 0)"
                                 << "<ci>(&lt;, 0, -1, 0)</ci>";
    QTest::newRow("reference %") << UniWord::makeReference(18, 7, 8, 9) << "(%, 7, 8, 9)" << "(%, 7, 8, 9)"
                                 << "<ci>(%, 7, 8, 9)</ci>";
    QTest::newRow("reference 221") << UniWord::makeReference(221, 0, 0, 0) << "(221, 0, 0, 0)"
                                   << "(221, 0, 0, 0)" << "<ci>(221, 0, 0, 0)</ci>";
    // Values that were reset to a kind but hold no object. Both text forms give a placeholder, and
    // the content form is empty.
    const struct
    {
        int kind;
        const char *text;
    } empties[] = {{DT_String, "(empty string)"},     {DT_Polynomial, "(empty polynomial)"},
                   {DT_RationalFun, "(empty rational function)"}, {DT_Vector, "(empty vector)"},
                   {DT_AbstractGroup, "(empty group)"}, {DT_Set, "(empty set)"}};
    for (const auto &e : empties) {
        UniWord v;
        v.reset(e.kind);
        QTest::newRow(e.text) << v << e.text << e.text << "";
    }
    // Kinds without a written form of their own share one placeholder.
    for (int kind : {int(DT_Bits), int(DT_Function), int(DT_Unknown)}) {
        UniWord v;
        v.reset(kind);
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind))) << v << "(unknown object)"
                                                                       << "(unknown object)" << "";
    }
}

void TestCalcOutput::threeNotations()
{
    QFETCH(UniWord, value);
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QString, content);
    SymbolTable context;
    // The expected strings of the table depend on a fresh context having three digits, so this is
    // checked before the forms are.
    QCOMPARE(context.outputPrecision, 3);
    QCOMPARE(value.toText(&context), text);
    QCOMPARE(value.toLanguageText(&context), language);
    const QString mathml = value.toContentMathML(&context);
    QCOMPARE(mathml, content);
    // The content must also parse as XML. Empty strings are left out, since an empty document does
    // not parse.
    if (!mathml.isEmpty()) {
        QDomDocument doc;
        QString error;
        QVERIFY2(doc.setContent(mathml, &error), qPrintable(error));
    }
}

void TestCalcOutput::precisionFromContext()
{
    SymbolTable context;
    // With six digits 1234.5 fits without an exponent.
    context.outputPrecision = 6;
    QCOMPARE(UniWord::real(1234.5).toText(&context), QStringLiteral("1234.5"));
    QCOMPARE(UniWord::complex(1.0 / 3, -1.0 / 7).toText(&context), QStringLiteral("0.333333 - i * 0.142857"));
    // Seventeen digits are enough to show the double nearest to 0.1 as it is stored, so the text
    // is no longer "0.1".
    context.outputPrecision = 17;
    QCOMPARE(UniWord::real(0.1).toText(&context), QStringLiteral("0.10000000000000001"));
    // The content form of a complex number keeps six digits whatever P is.
    QCOMPARE(UniWord::complex(0.1, 0).toContentMathML(&context),
             QStringLiteral("<cn type='complex-cartesian'>0.1<sep/>0</cn>"));
    // Without a context the output falls back to three digits.
    QCOMPARE(UniWord::real(2.0 / 3).toText(nullptr), QStringLiteral("0.667"));
}

void TestCalcOutput::complexPieces()
{
    // The returned text is the three pieces joined: real, sign, imaginary. The sign piece carries
    // its own blanks: "- " at the start of a text, " + " between two parts.
    ComplexTextParts parts;
    QCOMPARE(formatComplexText(3, 0, -4, &parts), QStringLiteral("- i * 4"));
    QCOMPARE(parts.real, QString());
    QCOMPARE(parts.sign, QStringLiteral("- "));
    QCOMPARE(parts.imaginary, QStringLiteral("i * 4"));
    QCOMPARE(formatComplexLanguage(3, 1.5, 1, &parts), QStringLiteral("1.5 + @imaginaryi"));
    QCOMPARE(parts.real, QStringLiteral("1.5"));
    QCOMPARE(parts.sign, QStringLiteral(" + "));
    QCOMPARE(parts.imaginary, QStringLiteral("@imaginaryi"));
    // The same parts object still holds the " + " of the call before. The imaginary part is
    // dropped beside 2, and the sign has to be cleared with it.
    QCOMPARE(formatComplexText(3, 2, 1e-14, &parts), QStringLiteral("2"));
    QCOMPARE(parts.sign, QString());
}

QTEST_GUILESS_MAIN(TestCalcOutput)
#include "tst_calc_output.moc"
