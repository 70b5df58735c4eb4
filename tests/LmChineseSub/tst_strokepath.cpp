// The stroke outline reader: its commands, the numbers it reads, the
// malformed texts it must survive, and arcs.
#include "LmStrokePathParser.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

// parseStrokePath() gives three results: whether the text was accepted, a QPainterPath, and a
// listing of drawing calls as text. listing() compares the text, numbers() and arcs() read the
// path, and the last two tests feed it damaged input from buffers of exact size.
class TestStrokePath : public QObject
{
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void numbers_data();
    void numbers();
    void arcs_data();
    void arcs();
    void keepsWithinText();
    void fuzz();
};

// Every listing begins with this line, even for an empty text or one that stops early, so the data
// rows leave it out.
static const QString head = QStringLiteral("QPainterPath path;\n");

void TestStrokePath::listing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("lines");

    QTest::newRow("empty") << "" << true << "";
    // Further pairs after a move are read as lines.
    QTest::newRow("move then line") << "M 10 20 30 40" << true
        << "path.moveTo(10, 20);\npath.lineTo(30, 40);\n";
    QTest::newRow("relative move then line") << "m 10 20 5 5" << true
        << "path.moveTo(10, 20);\npath.lineTo(15, 25);\n";
    // A sign or a second decimal point starts a new number, so this reads as 10, -20.5 and .5. The
    // last has no partner and is dropped.
    QTest::newRow("packed numbers") << "M10-20.5.5" << true << "path.moveTo(10, -20.5);\n";
    QTest::newRow("line with a spare number") << "L 1 2 3" << true << "path.lineTo(1, 2);\n";
    // Five numbers are one short of a cubic. The current point stays at (1, 1), so the relative
    // line ends at (2, 1).
    QTest::newRow("short cubic adds nothing") << "M 1 1 C 1 2 3 4 5 l 1 0" << true
        << "path.moveTo(1, 1);\npath.lineTo(2, 1);\n";
    // The control point is the previous one mirrored in the current point: 2 * 2 - 1 = 3 on both
    // axes.
    QTest::newRow("T after Q reflects") << "M 0 0 Q 1 1 2 2 T 3 3" << true
        << "path.moveTo(0, 0);\npath.quadTo(QPointF(1,1), QPointF(2,2));\n"
           "path.quadTo(QPointF(3,3), QPointF(3,3));\n";
    // With no quadratic before it there is nothing to mirror, so the current point (2, 2) serves
    // as control point.
    QTest::newRow("T after L uses the point") << "M 0 0 L 2 2 T 3 3" << true
        << "path.moveTo(0, 0);\npath.lineTo(2, 2);\npath.quadTo(QPointF(2,2), QPointF(3,3));\n";
    QTest::newRow("relative smooth quad") << "M 0 0 q 1 1 2 2 t 1 1" << true
        << "path.moveTo(0, 0);\npath.quadTo(QPointF(1,1), QPointF(2,2));\n"
           "path.quadTo(QPointF(3,3), QPointF(3,3));\n";
    // Mirroring the second control point (1, 2) in the end point (2, 2) gives (3, 2) as the new
    // first control point.
    QTest::newRow("S after C reflects") << "M 0 0 C 0 1 1 2 2 2 S 4 3 4 4" << true
        << "path.moveTo(0, 0);\npath.cubicTo(QPointF(0,1), QPointF(1,2), QPointF(2,2));\n"
           "path.cubicTo(QPointF(3,2), QPointF(4,3), QPointF(4,4));\n";
    // The offsets count from (2, 2), so 2 1 becomes (4, 3) and 2 2 becomes (4, 4).
    QTest::newRow("S after L uses the point") << "M 0 0 L 2 2 s 2 1 2 2" << true
        << "path.moveTo(0, 0);\npath.lineTo(2, 2);\n"
           "path.cubicTo(QPointF(2,2), QPointF(4,3), QPointF(4,4));\n";
    QTest::newRow("horizontal and vertical") << "M 1 1 H 5 v 3 h -2 V 0" << true
        << "path.moveTo(1, 1);\npath.lineTo(5, 1);\npath.lineTo(5, 4);\npath.lineTo(3, 4);\n"
           "path.lineTo(3, 0);\n";
    QTest::newRow("close returns to the start") << "M 0 0 L 10 0 Z L 5 5" << true
        << "path.moveTo(0, 0);\npath.lineTo(10, 0);\npath.closeSubpath();\npath.lineTo(5, 5);\n";
    // Closing moves the current point back to the start of the subpath: 3 + 1 and 4 + 1 give (4,
    // 5), where counting from the line's end would give (14, 5).
    QTest::newRow("relative after close") << "M 3 4 l 10 0 z l 1 1" << true
        << "path.moveTo(3, 4);\npath.lineTo(13, 4);\npath.closeSubpath();\npath.lineTo(4, 5);\n";
    QTest::newRow("unknown letter alone is skipped") << "M 0 0 X L 1 1" << true
        << "path.moveTo(0, 0);\npath.lineTo(1, 1);\n";
    // Numbers after an unknown letter end the reading with false, but what was read before them
    // stays in the listing.
    QTest::newRow("unknown letter with numbers stops") << "M 0 0 X 1 1 L 2 2" << false
        << "path.moveTo(0, 0);\n";
    QTest::newRow("commas and blanks") << " M 1,2 , L\t3 ,4 " << true
        << "path.moveTo(1, 2);\npath.lineTo(3, 4);\n";
    // The rounding belongs to the listing; numbers() shows that the path keeps the digits.
    QTest::newRow("six significant digits") << "M 1234567 0.1234567" << true
        << "path.moveTo(1.23457e+06, 0.123457);\n";
    // A lone sign or point counts as a number worth 0, so the move gets its two values and the
    // line gets 0 and 1.
    QTest::newRow("lone signs and points read 0") << "M - . L + 1" << true
        << "path.moveTo(0, 0);\npath.lineTo(0, 1);\n";
    QTest::newRow("trailing letter") << "M 1 1 L" << true << "path.moveTo(1, 1);\n";
}

void TestStrokePath::listing()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, lines);
    QPainterPath path;
    // Starts out filled, so the comparison fails if the parser appends to the old text instead of
    // replacing it.
    QString listing = QStringLiteral("old text");
    QCOMPARE(parseStrokePath(text, path, listing), ok);
    QCOMPARE(listing, head + lines);
}

void TestStrokePath::numbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "42" << 42.0;
    QTest::newRow("fraction") << "3.25" << 3.25;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("plus dropped") << "+7" << 7.0;
    QTest::newRow("negative") << "-12.5" << -12.5;
    // An exponent mark without digits spoils the whole number: it reads as 0, not as 1.
    QTest::newRow("bare exponent mark") << "1e" << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    QTest::newRow("ten characters") << "1234567.89" << 1234567.89;
    // Too large for a 32-bit integer, so the value must not pass through one.
    QTest::newRow("long integer") << "12345678901" << 12345678901.0;
}

void TestStrokePath::numbers()
{
    QFETCH(QString, number);
    QFETCH(double, value);
    QPainterPath path;
    QString listing;
    // The number is the x of a move and is read back from the path, since the listing would round
    // it to six digits.
    QVERIFY(parseStrokePath(QStringLiteral("M ") + number + QStringLiteral(" 0"), path, listing));
    QCOMPARE(path.elementCount(), 1);
    // QCOMPARE on doubles allows a tiny relative error, but far less than the loss of a digit of
    // 1234567.89.
    QCOMPARE(path.elementAt(0).x, value);
}

void TestStrokePath::arcs_data()
{
    QTest::addColumn<QString>("text");
    // QPainterPath stores a cubic as three elements. A quarter turn is one cubic, so with the move
    // a half circle has 1 + 2 * 3 = 7, a quarter 4 and three quarters 10.
    QTest::addColumn<int>("elements");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QRectF>("bounds");

    // Half circles of radius 10 from (0, 0) to (20, 0): two quarter turns.
    QTest::newRow("half circle, sweep") << "M 0 0 A 10 10 0 0 1 20 0" << 7 << QPointF(20, 0)
                                        << QRectF(0, -10, 20, 10);
    // The same end points with the other sweep flag bulge towards positive y, so the bounds start
    // at 0 instead of -10.
    QTest::newRow("half circle, other sweep") << "M 0 0 A 10 10 0 0 0 20 0" << 7 << QPointF(20, 0)
                                              << QRectF(0, 0, 20, 10);
    // Radius too small: grown until the half circle fits.
    QTest::newRow("radius grown") << "M 0 0 a 1 1 0 0 1 20 0" << 7 << QPointF(20, 0)
                                  << QRectF(0, -10, 20, 10);
    // A quarter turn, rotated ellipse left alone by symmetry.
    QTest::newRow("quarter") << "M 10 0 A 10 10 0 0 1 0 10" << 4 << QPointF(0, 10)
                             << QRectF(0, 0, 10, 10);
    QTest::newRow("large arc") << "M 10 0 A 10 10 0 1 0 0 10" << 10 << QPointF(0, 10)
                               << QRectF(-10, -10, 20, 20);
    // Nothing appended, but the current point moves on.
    QTest::newRow("end equals start") << "M 5 5 A 5 5 0 0 1 5 5 l 1 0" << 2 << QPointF(6, 5)
                                      << QRectF(5, 5, 1, 0);
    // The point moves to (10, 0) without a line being drawn, so the path holds just the move and
    // the final line to (15, 0).
    QTest::newRow("zero radius") << "M 0 0 A 0 5 0 0 1 10 0 l 5 0" << 2 << QPointF(15, 0)
                                 << QRectF(0, 0, 15, 0);
    // Six numbers where an arc needs seven. Unlike the zero radius, this leaves the current point
    // alone, so the line ends at (1, 1).
    QTest::newRow("short arc dropped") << "M 0 0 A 1 2 3 4 5 6 l 1 1" << 2 << QPointF(1, 1)
                                       << QRectF(0, 0, 1, 1);
    // Flags far outside the integer range: both set, and unequal.
    QTest::newRow("huge flags") << "M 0 0 A 10 10 0 1e30 -1e30 20 0" << 7 << QPointF(20, 0)
                                << QRectF(0, -10, 20, 10);
}

void TestStrokePath::arcs()
{
    QFETCH(QString, text);
    QFETCH(int, elements);
    QFETCH(QPointF, end);
    QFETCH(QRectF, bounds);
    QPainterPath path;
    QString listing;
    QVERIFY(parseStrokePath(text, path, listing));
    QCOMPARE(path.elementCount(), elements);
    const QPointF at = path.currentPosition();
    // The end comes out of floating-point arithmetic, so it is compared with a tolerance instead
    // of exactly.
    QVERIFY2(qAbs(at.x() - end.x()) < 1e-6 && qAbs(at.y() - end.y()) < 1e-6,
             qPrintable(QStringLiteral("ends at %1,%2").arg(at.x()).arg(at.y())));
    const QRectF r = path.boundingRect();
    // The wider tolerance is for the curve itself, as a cubic only approximates a circular arc.
    QVERIFY2(qAbs(r.left() - bounds.left()) < 0.05 && qAbs(r.top() - bounds.top()) < 0.05
                 && qAbs(r.width() - bounds.width()) < 0.05 && qAbs(r.height() - bounds.height()) < 0.05,
             qPrintable(QStringLiteral("bounds %1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())));
    // The element count above shows that the curves are in the path; the listing must not spell
    // them out as cubics.
    QVERIFY(!listing.contains(QStringLiteral("cubicTo")));
}

// Texts that end inside a number, an exponent or right after a letter are
// read from a buffer that ends exactly where the text does, so a read past
// the end is caught by the address sanitizer.
void TestStrokePath::keepsWithinText()
{
    const QStringList texts = {QStringLiteral("M"), QStringLiteral("M 1"), QStringLiteral("M 1e"),
                               QStringLiteral("M 1e-"), QStringLiteral("M 1."), QStringLiteral("M -"),
                               QStringLiteral("Z"), QStringLiteral("M 1 2 "), QStringLiteral(" "),
                               QStringLiteral("M 1,"), QStringLiteral("M ") + QString(300, QLatin1Char('9'))};
    for (const QString& t : texts) {
        // A QString's own buffer normally has a terminator after the text, which would hide a read
        // of one character too many. This copy has none.
        std::unique_ptr<QChar[]> exact(new QChar[size_t(t.size())]);
        std::copy(t.constBegin(), t.constEnd(), exact.get());
        // fromRawData() does not copy, so the buffer has to outlive the string; being declared
        // first, it is destroyed last.
        const QString raw = QString::fromRawData(exact.get(), t.size());
        QPainterPath path;
        QString listing;
        // Each of these texts is incomplete, yet the parser is expected to accept it.
        QVERIFY2(parseStrokePath(raw, path, listing), qPrintable(t));
    }
    // A 300-digit number is read as one number of 255 digits and the rest
    // (45 digits).
    QPainterPath path;
    QString listing;
    QVERIFY(parseStrokePath(QStringLiteral("M ") + QString(300, QLatin1Char('9')), path, listing));
    // The two parts fill x and y of the move. 255 nines round to 1e+255 at six significant digits,
    // and 45 nines to 1e+45.
    QCOMPARE(listing, head + QStringLiteral("path.moveTo(1e+255, 1e+45);\n"));
}

void TestStrokePath::fuzz()
{
    static const char alphabet[] = "MmLlHhVvCcSsQqTtAaZzXe.-+,  0123456789Ee\t\n";
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    QRandomGenerator rng(7711);
    for (int round = 0; round < 4000; ++round) {
        // Lengths run from 0 to 59, so the limit on elements below runs from 16 to 960.
        const int len = int(rng.bounded(60));
        std::unique_ptr<QChar[]> exact(new QChar[size_t(qMax(len, 1))]);
        for (int i = 0; i < len; ++i) {
            const quint32 pick = rng.bounded(20);
            // About one character in twenty is any 16-bit value, including nulls and unpaired
            // surrogates. The others come from the alphabet, and the - 1 leaves out its
            // terminating null.
            exact[i] = pick == 0 ? QChar(ushort(rng.bounded(0x10000)))
                                 : QChar(QLatin1Char(alphabet[rng.bounded(quint32(sizeof(alphabet) - 1))]));
        }
        const QString raw = QString::fromRawData(exact.get(), len);
        QPainterPath path;
        QString listing;
        // The result is ignored because random text may be accepted or refused; what counts is
        // that the parser returns and keeps to the limits below.
        parseStrokePath(raw, path, listing);
        QVERIFY(listing.startsWith(head));
        // Bounded work: every segment comes from at least one character or
        // an arc (at most a few cubic segments per arc).
        QVERIFY2(path.elementCount() <= 16 * (len + 1), qPrintable(raw));
    }
}

// Strings and painter paths work without an application object, so none is created.
QTEST_APPLESS_MAIN(TestStrokePath)
#include "tst_strokepath.moc"
