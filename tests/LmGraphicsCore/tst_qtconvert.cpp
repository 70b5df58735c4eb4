// Text forms and DOM helpers of LmQtConvert.

#include "LmQtConvert.h"

#include <QtTest>

#include <cmath>

// Checks the text forms in both directions against literal strings, so that writer and reader
// cannot share a mistake unnoticed. Text that cannot be read must give the default value of its
// type, and the QString and QStringView overloads must agree.
class TstQtConvert : public QObject
{
    Q_OBJECT
private slots:
    void domHelpers();
    void roundTrips_data();
    void roundTrips();
    void malformedText_data();
    void malformedText();
    void numbersReadAsToDoubleReadsThem_data();
    void numbersReadAsToDoubleReadsThem();
    void spacedNumbers_data();
    void spacedNumbers();
    void painterPath();
    void encodings();
};

void TstQtConvert::domHelpers()
{
    QDomDocument doc;
    QDomElement root;
    // With no parent element the new one goes into the document itself and becomes its root.
    QVERIFY(LmQtConvert::createDomElement(&doc, nullptr, root, QStringLiteral("root")));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("root"));
    QDomElement child;
    QVERIFY(LmQtConvert::createDomElement(&doc, &root, child, QStringLiteral("sliders")));
    QCOMPARE(child.parentNode().toElement().tagName(), QStringLiteral("root"));
    QVERIFY(!LmQtConvert::createDomElement(nullptr, &root, child, QStringLiteral("x")));

    LmQtConvert::insertDomString(&doc, &root, QStringLiteral("name"), QStringLiteral("a <b> & c"));
    // A second child of the same name is added, not merged; reading by name must return the first,
    // "a <b> & c".
    LmQtConvert::insertDomString(&doc, &root, QStringLiteral("name"), QStringLiteral("second"));
    LmQtConvert::insertDomString(&doc, &root, QStringLiteral("empty"), QString());
    QCOMPARE(LmQtConvert::readDomString(&root, QStringLiteral("name")), QStringLiteral("a <b> & c"));
    QCOMPARE(LmQtConvert::readDomString(root, QStringLiteral("empty")), QString());
    QCOMPARE(LmQtConvert::readDomString(&root, QStringLiteral("missing")), QString());
    QCOMPARE(LmQtConvert::readDomString(nullptr, QStringLiteral("name")), QString());
    // An empty child and a missing one both read as an empty string. Looking up the element is how
    // to tell them apart.
    QVERIFY(!LmQtConvert::getChildDomElement(&root, QStringLiteral("empty")).isNull());

    LmQtConvert::insertDomVariant(&doc, &root, QStringLiteral("flag"), true);
    LmQtConvert::insertDomVariant(&doc, &root, QStringLiteral("pt"), QPointF(1.5, -2));
    // The braces of the QUuid are dropped in the text form, as the comparison below expects.
    LmQtConvert::insertDomVariant(&doc, &root, QStringLiteral("id"), QUuid(QStringLiteral("{12345678-1234-1234-1234-123456789abc}")));
    QCOMPARE(LmQtConvert::readDomString(&root, QStringLiteral("flag")), QStringLiteral("true"));
    QCOMPARE(LmQtConvert::readDomString(&root, QStringLiteral("pt")), QStringLiteral("1.5,-2"));
    QCOMPARE(LmQtConvert::readDomString(&root, QStringLiteral("id")), QStringLiteral("12345678-1234-1234-1234-123456789abc"));

    LmQtConvert::setAttributeDomVariant(&root, QStringLiteral("count"), 3);
    // The value does not fit in 32 bits, so it shows that a qint64 is not narrowed on its way to
    // text.
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("datetime"), qint64(1700000000123));
    QCOMPARE(LmQtConvert::readAttributeDom(&root, QStringLiteral("count")), QStringLiteral("3"));
    QCOMPARE(LmQtConvert::readAttributeDom(root, QStringLiteral("datetime")), QStringLiteral("1700000000123"));
    QCOMPARE(LmQtConvert::readAttributeDom(&root, QStringLiteral("nothing")), QString());

    // Survives the trip through text.
    QDomDocument again;
    // Writing with an indent of 4 puts white space between the elements. It must not end up inside
    // the text of "name", and the escaped characters must come back as they were.
    QVERIFY(again.setContent(doc.toString(4)));
    QDomElement r = again.documentElement();
    QCOMPARE(LmQtConvert::readDomString(&r, QStringLiteral("name")), QStringLiteral("a <b> & c"));
}

// The texts are exact because they are what stored files contain: a changed separator, field order
// or number format would break reading of older text even if the round trip still worked.
void TstQtConvert::roundTrips_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // The value 1e-3 is written as 0.001, without an exponent, although the reader accepts
    // exponents too.
    QTest::newRow("point") << QVariant(QPointF(-3.25, 1e-3)) << QStringLiteral("-3.25,0.001");
    QTest::newRow("size") << QVariant(QSizeF(1920, 1080)) << QStringLiteral("1920,1080");
    QTest::newRow("rect") << QVariant(QRectF(-960, -540, 1920, 1080)) << QStringLiteral("-960,-540,1920,1080");
    // All nine cells are written row by row, so the translation (5, 6) comes seventh and eighth.
    QTest::newRow("transform") << QVariant(QTransform(1, 2, 0, 3, 4, 0, 5, 6, 1)) << QStringLiteral("1,2,0,3,4,0,5,6,1");
    // Alpha comes first, as in Qt's ARGB names: 128 is hex 80, followed by ff0000 for red.
    QTest::newRow("colour") << QVariant(QColor(255, 0, 0, 128)) << QStringLiteral("#80ff0000");
    QTest::newRow("bool") << QVariant(false) << QStringLiteral("false");
    // The fields are colour, width, style, cap and join, the last three as the numbers of the Qt
    // enums: DashLine 2, RoundCap 32, BevelJoin 64. Those numbers are therefore part of the
    // format.
    QTest::newRow("pen") << QVariant(QPen(QBrush(QColor(Qt::blue)), 2.5, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin))
                         << QStringLiteral("#ff0000ff;2.5;2;32;64");
    QTest::newRow("polygon") << QVariant(QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(5, 8)}))
                             << QStringLiteral("0,0 10,0 5,8");
}

void TstQtConvert::roundTrips()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // Writing is compared with the literal text, and the switch then reads that same literal
    // rather than the output just made.
    QCOMPARE(LmQtConvert::variantToString(value), text);
    switch (static_cast<int>(value.userType())) {
    case QMetaType::QPointF: QCOMPARE(LmQtConvert::stringToPointF(text), value.toPointF()); break;
    case QMetaType::QSizeF: QCOMPARE(LmQtConvert::stringToSizeF(text), value.toSizeF()); break;
    case QMetaType::QRectF: QCOMPARE(LmQtConvert::stringToRectF(text), value.toRectF()); break;
    case QMetaType::QTransform: QCOMPARE(LmQtConvert::stringToTransform(text), value.value<QTransform>()); break;
    case QMetaType::QColor: QCOMPARE(LmQtConvert::stringToColor(text), value.value<QColor>()); break;
    case QMetaType::Bool: QCOMPARE(LmQtConvert::stringToBool(text), value.toBool()); break;
    case QMetaType::QPen: QCOMPARE(LmQtConvert::stringToPen(text), value.value<QPen>()); break;
    case QMetaType::QPolygonF: QCOMPARE(LmQtConvert::stringToPolygonF(text), value.value<QPolygonF>()); break;
    // A row of a new type without a case here fails, instead of passing with only its writing
    // tested.
    default: QFAIL("type not covered");
    }
}

// Most rows come close to a rectangle's four numbers with one thing wrong, such as a trailing
// comma that makes an empty fifth part. None of them is valid for the other types either: ten
// numbers, for example, are one more than a transform takes.
void TstQtConvert::malformedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << QStringLiteral("a,b,c,d");
    QTest::newRow("too few") << QStringLiteral("1,2,3");
    QTest::newRow("too many") << QStringLiteral("1,2,3,4,5,6,7,8,9,10");
    QTest::newRow("one more, empty") << QStringLiteral("1,2,3,4,");
    QTest::newRow("one more, blank") << QStringLiteral("1,2,3,4, ");
    QTest::newRow("empty part") << QStringLiteral("1,,3,4");
    QTest::newRow("first part empty") << QStringLiteral(",2,3,4");
    QTest::newRow("blank part") << QStringLiteral("1, ,3,4");
    QTest::newRow("separators only") << QStringLiteral(",,,");
    QTest::newRow("number and letters") << QStringLiteral("1,2,3,4x");
    QTest::newRow("other separator") << QStringLiteral("1;2;3;4");
}

void TstQtConvert::malformedText()
{
    QFETCH(QString, text);
    QCOMPARE(LmQtConvert::stringToRectF(text), QRectF());
    QCOMPARE(LmQtConvert::stringToRectF(QStringView(text)), QRectF());
    // The default transform is the identity, so bad text leaves a drawing in place instead of
    // collapsing it to zeros.
    QCOMPARE(LmQtConvert::stringToTransform(text), QTransform());
    QCOMPARE(LmQtConvert::stringToPolygonF(text), QPolygonF());
    // For empty text either outcome is accepted; only text that is present and malformed must give
    // an invalid colour.
    QVERIFY(!LmQtConvert::stringToColor(text).isValid() || text.isEmpty());
    QCOMPARE(LmQtConvert::stringToPen(text), QPen());
    QVERIFY(!LmQtConvert::stringToBool(text));
}

void TstQtConvert::numbersReadAsToDoubleReadsThem_data()
{
    QTest::addColumn<QString>("number");
    // The rows lie around the edges of a quick integer path: 15 and 16 digits, and
    // 9007199254740993, which is 2^53 + 1 and has no exact double. The last one is a digit to
    // QChar::isDigit but not one of ASCII 0 to 9.
    for (const char* n : {"0", "-0", "+0", "+7", "-12", "007", "999999999999999", "-999999999999999",
                          "1234567890123456", "9007199254740993", "-", "+", "--1", "+-1", "1 2", "1.", ".5", "1e3",
                          "0x10", "12a", "\u0661" /* an Arabic-Indic one */}) {
        QTest::newRow(n) << QString::fromUtf8(n);
    }
}

void TstQtConvert::numbersReadAsToDoubleReadsThem()
{
    // Integers are read without toDouble; every text must read as toDouble reads it.
    QFETCH(QString, number);
    bool ok = false;
    const double expected = number.toDouble(&ok);
    const QString text = number + QLatin1Char(',') + number;
    for (const QPointF& read : {LmQtConvert::stringToPointF(text), LmQtConvert::stringToPointF(QStringView(text))}) {
        if (!ok) {
            // One unreadable part spoils the whole point; no half-read coordinate is kept.
            QCOMPARE(read, QPointF());
            continue;
        }
        QCOMPARE(read.x(), expected);
        // Minus zero equals zero in a comparison, so a sign lost while reading "-0" would only
        // show here.
        QCOMPARE(std::signbit(read.x()), std::signbit(expected));
        QCOMPARE(read.y(), expected);
    }
    // The pair is doubled, for example "7,7,7,7", to send the same number through the four-part
    // reader as well.
    const QRectF rect = LmQtConvert::stringToRectF(QStringView(text + QLatin1Char(',') + text));
    QCOMPARE(rect, ok ? QRectF(expected, expected, expected, expected) : QRectF());
}

void TstQtConvert::spacedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("plain") << QStringLiteral("1,2,3,4") << QRectF(1, 2, 3, 4);
    // White space around a number, tabs included, is ignored. A part with nothing but white space
    // is still malformed, as the "blank part" row of malformedText_data shows.
    QTest::newRow("spaces around") << QStringLiteral(" 1 , 2,3 ,\t4 ") << QRectF(1, 2, 3, 4);
    QTest::newRow("signs and exponents") << QStringLiteral("-1.5,+2,3e2,4E-1") << QRectF(-1.5, 2, 300, 0.4);
}

void TstQtConvert::spacedNumbers()
{
    QFETCH(QString, text);
    QFETCH(QRectF, rect);
    QCOMPARE(LmQtConvert::stringToRectF(text), rect);
    QCOMPARE(LmQtConvert::stringToRectF(QStringView(text)), rect);
    // The first two numbers alone are a point; with the rest they are not.
    const QString firstTwo = text.left(text.indexOf(QLatin1Char(','), text.indexOf(QLatin1Char(',')) + 1));
    // The text is cut at its second comma: "1,2,3,4" gives "1,2".
    QCOMPARE(LmQtConvert::stringToPointF(firstTwo), rect.topLeft());
    // Surplus numbers are refused, not dropped, so a rectangle's text can never be taken for a
    // point.
    QCOMPARE(LmQtConvert::stringToPointF(text), QPointF());
}

void TstQtConvert::painterPath()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.cubicTo(QPointF(12, 2), QPointF(14, 4), QPointF(10, 10));
    // Closing adds a line back to (0,0), as the curve ended at (10,10). The path then has 6
    // elements: a move, a line, three for the curve and the closing line.
    path.closeSubpath();
    const QString text = LmQtConvert::painterPathToString(path);
    const QPainterPath back = LmQtConvert::stringToPainterPath(text);
    // Must come before the loop: a failed QCOMPARE leaves the function, so the loop cannot index
    // past the end of a shorter path.
    QCOMPARE(back.elementCount(), path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i)
        QCOMPARE(QPointF(back.elementAt(i)), QPointF(path.elementAt(i)));
    // The move is well formed and the rest is not. isEmpty() is also true for a path holding just
    // a move, so this shows that nothing drawable comes out.
    QVERIFY(LmQtConvert::stringToPainterPath(QStringLiteral("M 1,2 Q 3")).isEmpty());
}

void TstQtConvert::encodings()
{
    const QString text = QStringLiteral("<math>二次方程 & \"x\"</math>");
    QCOMPARE(LmQtConvert::stringDecode(LmQtConvert::stringEncode(text)), text);
    // The encoded form holds no "<", even for text that is itself markup.
    QVERIFY(!LmQtConvert::stringEncode(text).contains(QLatin1Char('<')));
    const QString escaped = LmQtConvert::xmlStringEncode(QStringLiteral("a<b>&\"c'"));
    QCOMPARE(escaped, QStringLiteral("a&lt;b&gt;&amp;&quot;c&apos;"));
    QCOMPARE(LmQtConvert::xmlStringDecode(escaped), QStringLiteral("a<b>&\"c'"));
    // Decoding goes one level deep. If &amp; were replaced before the other entities, the result
    // &lt; would be turned into "<" by the next step.
    QCOMPARE(LmQtConvert::xmlStringDecode(QStringLiteral("&amp;lt;")), QStringLiteral("&lt;"));
}

QTEST_MAIN(TstQtConvert)
#include "tst_qtconvert.moc"
