// Text styles, size classes and the binary style file.
#include <QtTest>

#include <QtCore/QtEndian>
#include <QtGui/QPainter>
#include <cstring>

#include "EqGlobals.h"
#include "EqTextStyles.h"

namespace {

// Big-endian bytes of the style file, built from the format by hand.
struct Bytes
{
    // Grows in call order only; nothing is patched in place except by tests that index into it.
    // Several tests assign header() to it first and then append the rest.
    QByteArray b;
    void u8(quint8 v) { b.append(char(v)); }
    // High byte first: 0x0102 becomes 01 02. The wider writers are built on this one, so the byte
    // order is decided here and does not depend on the host.
    void u16(quint16 v)
    {
        u8(quint8(v >> 8));
        u8(quint8(v));
    }
    void u32(quint32 v)
    {
        u16(quint16(v >> 16));
        u16(quint16(v));
    }
    // The bit pattern is copied into an integer so that shifts, not the host's memory layout,
    // decide the byte order: 1.0 gives 3F F0 followed by six zero bytes.
    void f64(double d)
    {
        quint64 v;
        std::memcpy(&v, &d, 8);
        u32(quint32(v >> 32));
        u32(quint32(v));
    }
    // The length prefix counts bytes, not characters: "op" is 00 00 00 04 00 6F 00 70. A null
    // string comes out as length 0, the same as an empty one, so this helper cannot express
    // QDataStream's separate mark for null.
    void str(const QString &s)
    {
        u32(quint32(s.size() * 2));
        for (QChar c : s)
            u16(c.unicode());
    }
    // Takes 11 bytes: one type byte and five 16-bit words, alpha before red, green and blue.
    // Multiplying by 257 spreads 0..255 over 0..65535, so 255 becomes 0xFFFF and 128 becomes
    // 0x8080. The type can be overridden so that the damaged-file rows can store one that must be
    // refused.
    void color(int r, int g, int bl, int a = 255, int spec = 1)
    {
        u8(quint8(spec)); // 1: RGB
        u16(quint16(a * 257));
        u16(quint16(r * 257));
        u16(quint16(g * 257));
        u16(quint16(bl * 257));
        // Padding word that closes the QColor stream form. Without it each later field would sit
        // two bytes too early.
        u16(0);
    }
};

// Expected values of one default style. The same rows check the table in memory and produce the
// expected file bytes, so a change to a default has to be made here once for both.
struct Row
{
    const char *name;
    const char *family;
    bool fixed;
    // Numeric QFont::StyleHint: 1 is Times, 2 is Courier, 5 is AnyStyle.
    int hint;
    int r, g, b;
};

// The position is the style number that the other tests use: 2 variable, 4 number, 7 function, 8
// op, 9 text. Reordering rows would break those expectations as well as the file bytes.
const Row kRows[13] = {
    {"greek", "Symbol", false, 5, 0, 0, 0},
    {"fixed", "Courier New", true, 2, 0, 0, 0},
    {"variable", "Times New Roman", false, 1, 0, 0, 0},
    {"vector", "Times New Roman", false, 1, 0, 0, 0},
    {"number", "Times New Roman", false, 1, 0, 0, 0},
    {"keyword", "Times New Roman", false, 1, 0, 0, 255},
    {"remark", "Times New Roman", false, 1, 0, 128, 0},
    {"function", "Times New Roman", false, 1, 0, 0, 0},
    {"op", "Times New Roman", false, 1, 0, 0, 0},
    {"text", "Times New Roman", false, 1, 0, 0, 0},
    {"mathextra", "Lucida Sans Unicode", false, 5, 0, 0, 0},
    {"user-1", "Courier New", true, 2, 0, 0, 0},
    {"user-2", "Times New Roman", false, 1, 0, 0, 0},
};

// Appends the body of one style entry with default values. The caller has to write the style's
// name before it, and the number of styles before the first entry. With the default rows a block
// is 940 bytes long.
void defaultBlock(Bytes &x)
{
    x.color(0, 0, 0); // reserved colour
    x.u32(0);         // reserved integer
    x.u32(1);         // pen style
    x.f64(1.0);       // pen width
    x.color(0, 0, 0); // pen colour
    // Count first, then the pixel sizes for classes -1, 0, 1 and 2, so a class is found at index
    // class + 1.
    x.u32(4);
    for (double s : {17.0, 12.0, 9.0, 6.0})
        x.f64(s);
    x.u32(13);
    for (const Row &r : kRows) {
        x.str(QString::fromLatin1(r.family));
        // First of three flag bytes. The other two are zero for each default style, which is
        // neither bold nor italic.
        x.u8(r.fixed);
        x.u8(0);
        x.u8(0);
        x.color(r.r, r.g, r.b);
        x.u32(quint32(r.hint));
    }
    // The names form a second list with its own count, after all the records. A name belongs to a
    // record only through its position, so the two lists have to keep the same order.
    x.u32(13);
    for (const Row &r : kRows)
        x.str(QString::fromLatin1(r.name));
}

// Just the two identifying strings; the number of styles that follows is left to the caller. The
// loader compares both strings, as styleFileWrongHeader() shows.
QByteArray header()
{
    Bytes x;
    x.str(QStringLiteral("Tolvarine Laboratory"));
    x.str(QStringLiteral("4.0.0.9094"));
    return x.b;
}

// An unreadable file and an empty one both give an empty array, so a comparison with non-empty
// expected bytes fails in either case.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The folder may not exist yet on a fresh machine, so it is made first. If that fails, opening the
// file fails too and the result is false. A short write also counts as failure.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs the private slots one by one, with init() before each test function and again
// before each data row. A slot ending in _data fills the table for its namesake. All tests work on
// the one globals storage and the one style file path, so each must leave behind nothing that
// init() does not undo.
class TestEqTextStyles : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void defaultTable();
    void addStyleAndLookup();
    void tokenTagKind_data();
    void tokenTagKind();
    void styleForChar_data();
    void styleForChar();
    void nearestSizeClass_data();
    void nearestSizeClass();
    void nearestSizes();
    void findMatching_data();
    void findMatching();
    void unitsAndMetrics();
    void baseSize();
    void renderStyleSheet();

    void styleFileBytes();
    void styleFileRoundTrip();
    void styleFileWritesAtMost13();
    void styleFileSecondLoadDoesNotRead();
    void styleFileEmptyGivesDefault();
    void styleFileWrongHeader_data();
    void styleFileWrongHeader();
    void styleFileDamaged_data();
    void styleFileDamaged();
    void styleFileMissing();
    void styleFileUnwritable();
};

// Puts the shared storage back to one style and one set of options, both named "default". Creating
// them also makes them current, which the tests rely on when they call currentStyle() and
// currentOptions().
void TestEqTextStyles::init()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    g.clearAll();
    g.createStyle(QStringLiteral("default"));
    g.createOptions(QStringLiteral("default"));
    // Done after the steps above, so that tests can count diagnostics from zero.
    g.diagnostics().clear();
    // The result is ignored because usually there is no file to remove. QFile::remove() does not
    // delete a directory, so a test that puts one here has to clear it away itself.
    QFile::remove(EQUANTO__GlobalsStorage::styleFilePath());
}

// Checks a freshly constructed table against kRows, without touching the file or the shared
// storage.
void TestEqTextStyles::defaultTable()
{
    FS_TextStyles t;
    QCOMPARE(t.styleCount(), 13);
    QCOMPARE(t.names.size(), 13);
    QCOMPARE(t.sizes, (QVector<double>{17, 12, 9, 6}));
    for (int i = 0; i < 13; ++i) {
        const TextStyleRecord &r = t.style(i);
        QCOMPARE(t.names.at(i), QString::fromLatin1(kRows[i].name));
        QCOMPARE(r.fontFamily, QString::fromLatin1(kRows[i].family));
        QCOMPARE(r.fixedPitch, kRows[i].fixed);
        QCOMPARE(r.styleHint, kRows[i].hint);
        QCOMPARE(r.color, QColor(kRows[i].r, kRows[i].g, kRows[i].b));
        QCOMPARE(r.color.alpha(), 255);
        QVERIFY(!r.bold && !r.italic);
    }
    QCOMPARE(t.penColor, QColor(Qt::black));
    QCOMPARE(t.penStyle, 1);
    QCOMPARE(t.penWidth, 1.0);
    QCOMPARE(t.reservedInt, 0);
    // Out-of-range numbers fall back on "number".
    for (int n : {13, 100, -1})
        QCOMPARE(&t.style(n), &t.style(4));
    QCOMPARE(t.indexOfStyle(QStringLiteral("op")), 8);
    // Lookup by name is case-sensitive, and a name that is not found gives -1 rather than the
    // fallback style.
    QCOMPARE(t.indexOfStyle(QStringLiteral("OP")), -1);
}

void TestEqTextStyles::addStyleAndLookup()
{
    FS_TextStyles t;
    TextStyleRecord r;
    r.fontFamily = QStringLiteral("DejaVu Sans");
    r.bold = true;
    // addStyle() returns the index of the new record, which is the old count. A null name is
    // accepted and still takes its place in the name list.
    QCOMPARE(t.addStyle(r, QString()), 13);
    QCOMPARE(t.styleCount(), 14);
    QCOMPARE(t.style(13), r);

    // Names and records out of step: nothing appended, count 0, lookups still safe.
    t.names.removeLast();
    // There are now 14 records but 13 names. Appending would keep the two lists shifted against
    // each other, so the call is refused with -1 and the record list stays at 14.
    QCOMPARE(t.addStyle(r, QStringLiteral("x")), -1);
    QCOMPARE(t.records.size(), 14);
    QCOMPARE(t.styleCount(), 0);
    // Record 2 does exist, but with a count of 0 each index is out of range. Comparing addresses
    // shows that the fallback record itself is returned, not an equal copy.
    QCOMPARE(&t.style(2), &t.style(4));

    // A table without its fallback record still answers.
    t.records.clear();
    QCOMPARE(t.style(4).fontFamily, QStringLiteral("Times New Roman"));

    // A fresh table is needed here because the records were cleared above and recolouring would
    // otherwise have nothing to act on.
    t = FS_TextStyles();
    t.setAllColors(QColor(Qt::red));
    for (int i = 0; i < 13; ++i)
        QCOMPARE(t.style(i).color, QColor(Qt::red));
}

// The expected style depends on the element and, for "mi", also on the text and an option. With
// the option off "sin" is a variable (2), with it on a function (7). "2x" gives 7 even with the
// option off, while a single letter or empty text stays 2 with it on.
void TestEqTextStyles::tokenTagKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("upright");
    QTest::addColumn<int>("style");
    QTest::newRow("mi x") << "x" << "mi" << false << 2;
    QTest::newRow("mi sin") << "sin" << "mi" << false << 2;
    QTest::newRow("mi sin upright") << "sin" << "mi" << true << 7;
    QTest::newRow("mi x upright") << "x" << "mi" << true << 2;
    QTest::newRow("mi 2x") << "2x" << "mi" << false << 7;
    QTest::newRow("mi empty") << "" << "mi" << true << 2;
    QTest::newRow("mn 3") << "3" << "mn" << false << 4;
    QTest::newRow("mo +") << "+" << "mo" << false << 8;
    QTest::newRow("mtext") << "hello" << "mtext" << false << 9;
    QTest::newRow("ms") << "x" << "ms" << false << 9;
    QTest::newRow("mspace") << "" << "mspace" << false << 9;
    // An element that is not a known token, including "MI" in capitals, falls back to style 4, so
    // element names are case-sensitive.
    QTest::newRow("mfrac") << "x" << "mfrac" << false << 4;
    QTest::newRow("MI upper") << "x" << "MI" << false << 4;
}

void TestEqTextStyles::tokenTagKind()
{
    QFETCH(QString, text);
    QFETCH(QString, element);
    QFETCH(bool, upright);
    QFETCH(int, style);
    // Has to be set before the call, because the function takes no option argument and reads the
    // current options.
    globalsStorage().currentOptions()->set(OPT_MULTICHAR_MI_UPRIGHT, upright);
    // The leading :: is required. Inside the class the plain name finds the test slot, which takes
    // no arguments and hides the global function.
    QCOMPARE(::tokenTagKind(text, element), style);
}

// Letters are variables, digits are numbers and ASCII signs are operators. Characters outside
// those groups give text (9), which here includes blanks, the NUL character and the multiplication
// sign U+00D7.
void TestEqTextStyles::styleForChar_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<int>("style");
    QTest::newRow("a") << QChar('a') << 2;
    QTest::newRow("alpha") << QChar(0x03B1) << 2;
    QTest::newRow("7") << QChar('7') << 4;
    QTest::newRow("blank") << QChar(' ') << 9;
    QTest::newRow("tab") << QChar('\t') << 9;
    QTest::newRow("+") << QChar('+') << 8;
    QTest::newRow("(") << QChar('(') << 8;
    QTest::newRow("backquote") << QChar('`') << 8;
    QTest::newRow("?") << QChar('?') << 8;
    QTest::newRow("times") << QChar(0x00D7) << 9;
    QTest::newRow("nul") << QChar(0) << 9;
}

// Both functions agree until a style is forced. After that textStyleForChar() returns the forced
// number for any character in the table, while plainTextStyleForChar() keeps judging the character
// alone.
void TestEqTextStyles::styleForChar()
{
    QFETCH(QChar, c);
    QFETCH(int, style);
    QCOMPARE(plainTextStyleForChar(c), style);
    QCOMPARE(textStyleForChar(c), style);
    // Stays set on the current style until init() builds a new one before the next row.
    globalsStorage().currentStyle()->forcedStyle = 11;
    QCOMPARE(textStyleForChar(c), 11);
    QCOMPARE(plainTextStyleForChar(c), style);
}

// The default sizes 17, 12, 9 and 6 stand for classes -1, 0, 1 and 2. The difference is signed,
// requested size minus class size: 14 gives 14 - 12 = 2. On a tie the larger size wins: 14.5 is
// 2.5 away from both 17 and 12, so the answer is class -1 with -2.5. Sizes beyond either end take
// the end class.
void TestEqTextStyles::nearestSizeClass_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("cls");
    QTest::addColumn<double>("diff");
    QTest::newRow("12") << 12.0 << 0 << 0.0;
    QTest::newRow("14") << 14.0 << 0 << 2.0;
    QTest::newRow("14.5 tie") << 14.5 << -1 << -2.5;
    QTest::newRow("100") << 100.0 << -1 << 83.0;
    QTest::newRow("1") << 1.0 << 2 << -5.0;
    QTest::newRow("7.5 tie") << 7.5 << 1 << -1.5;
}

void TestEqTextStyles::nearestSizeClass()
{
    QFETCH(double, size);
    QFETCH(int, cls);
    QFETCH(double, diff);
    FS_TextStyles t;
    // A value that no row expects, so a call that leaves the output untouched is noticed.
    double d = 99;
    QCOMPARE(t.nearestSizeClass(size, &d), cls);
    QCOMPARE(d, diff);

    // With no sizes the result is -1, which is also the valid class of the largest size. Only the
    // huge difference tells the two cases apart, so callers have to look at it.
    t.sizes.clear();
    QCOMPARE(t.nearestSizeClass(size, &d), -1);
    QCOMPARE(d, double(3.4028234663852886e38));
}

// Returns each class that shares the smallest distance, larger size first. The difference belongs
// to the first one: for 14.5 it is 14.5 - 17 = -2.5, not the +2.5 of class 0. An exact hit such as
// 9 gives a single class.
void TestEqTextStyles::nearestSizes()
{
    FS_TextStyles t;
    double d = 0;
    QCOMPARE(t.nearestSizes(14.5, &d), (QVector<int>{-1, 0}));
    QCOMPARE(d, -2.5);
    QCOMPARE(t.nearestSizes(9, &d), (QVector<int>{1}));
    QCOMPARE(d, 0.0);
}

// Apart from name and hint, records 2, 3, 4, 7, 8, 9 and 12 are identical: black Times New Roman.
// A forward search therefore ends at 2 and a backward one at 12. A preferred index wins in both
// directions if it matches. If it does not, as with the blue record 5, the search starts from the
// end of the table and not from that index, so forward gives 2 and not 7.
void TestEqTextStyles::findMatching_data()
{
    QTest::addColumn<int>("preferred");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("result");
    QTest::newRow("-1 forward") << -1 << true << false << 2;
    QTest::newRow("-1 backward") << -1 << false << false << 12;
    QTest::newRow("4 preferred") << 4 << true << false << 4;
    QTest::newRow("4 preferred backward") << 4 << false << false << 4;
    QTest::newRow("5 forward") << 5 << true << false << 2;
    QTest::newRow("5 backward") << 5 << false << false << 12;
    QTest::newRow("red") << -1 << true << true << -1;
}

void TestEqTextStyles::findMatching()
{
    QFETCH(int, preferred);
    QFETCH(bool, forward);
    QFETCH(bool, red);
    QFETCH(int, result);
    FS_TextStyles t;
    // A copy, so the changes below do not reach the table being searched.
    TextStyleRecord r = t.style(2);
    r.styleHint = 5; // not compared
    if (red)
        r.color = QColor(Qt::red);
    QCOMPARE(t.findMatching(r, preferred, forward), result);
}

// Covers the pixel factors in units and the font metrics kept per size class. Factors that follow
// from 96 pixels per inch are compared as numbers. Those taken from a font differ between machines
// and are only compared with each other.
void TestEqTextStyles::unitsAndMetrics()
{
    FS_TextStyles t;
    QCOMPARE(t.units[2], 1.0);
    QCOMPARE(t.units[3], 96.0);
    QCOMPARE(t.units[8], 96.0);
    // 96 / 2.54, and the next value is 96 / 25.4.
    QCOMPARE(t.units[4], 37.795275590551185);
    QCOMPARE(t.units[10], 3.7795275590551185);
    // The rounded constant is part of the expectation. QCOMPARE allows doubles only a tiny
    // relative error, so an exact 4/3 would fail here, and 12 times the constant is 15.99996
    // rather than 16.
    QCOMPARE(t.units[6], 1.33333);
    QCOMPARE(t.units[7], 1.33333 * 12);
    QCOMPARE(t.units[12], 1.33333 * 12);
    QVERIFY(t.units[0] > 0);
    QVERIFY(t.units[1] > t.units[0]);
    // One entry per size, indexed by class + 1 like the sizes themselves.
    QCOMPARE(t.xSizes.size(), 4);
    QCOMPARE(t.ascents.size(), 4);
    QCOMPARE(t.descents.size(), 4);
    // Larger classes have larger metrics: class -1 (17 px) over class 2 (6 px).
    QVERIFY(t.xSizes.at(0).height() > t.xSizes.at(3).height());
    QVERIFY(t.ascents.at(0) > t.ascents.at(3));
    // Metrics of class 0 are those of the reference font the units come from.
    QCOMPARE(t.xSizes.at(1).width(), t.units[0]);
    QCOMPARE(t.xSizes.at(1).height(), t.units[1]);
}

void TestEqTextStyles::baseSize()
{
    EQUANTO__TheOneStyle s;
    QCOMPARE(s.baseSize, 12.0);
    QCOMPARE(s.baseSizeClass, 0);
    QCOMPARE(s.defaultTextStyle, 4);
    QCOMPARE(s.typingStyle, -1);
    // Here -1 means that nothing is forced; styleForChar() relies on this default.
    QCOMPARE(s.forcedStyle, -1);
    // 16 is 1 away from 17 and 4 away from 12, so the class becomes -1 and the difference 16 - 17
    // = -1.
    s.setBaseSize(16);
    QCOMPARE(s.baseSizeClass, -1);
    QCOMPARE(s.baseSizeDifference, -1.0);
}

// The thirteen default styles drawn at the four size classes, for a reviewer.
void TestEqTextStyles::renderStyleSheet()
{
    FS_TextStyles t;
    // Each style gets a row 34 pixels high, with 10 pixels spare at the bottom.
    QImage img(640, 13 * 34 + 10, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        // Lives in its own block so that painting has ended before the image is saved and its
        // pixels are read.
        QPainter p(&img);
        for (int i = 0; i < t.styleCount(); ++i) {
            const TextStyleRecord &r = t.style(i);
            int x = 8;
            for (int cls = -1; cls <= 2; ++cls) {
                QFont f(r.fontFamily);
                // Enlarged by half and cut to whole pixels: 17, 12, 9 and 6 become 25, 18, 13 and
                // 9.
                f.setPixelSize(int(t.sizes.at(cls + 1) * 1.5));
                f.setFixedPitch(r.fixedPitch);
                f.setStyleHint(QFont::StyleHint(r.styleHint), QFont::PreferDefault);
                p.setFont(f);
                p.setPen(r.color);
                // Only the first column carries the number and name; the smaller classes repeat
                // just the sample.
                const QString label = cls == -1 ? QStringLiteral("%1 %2 x+1").arg(i).arg(t.names.at(i))
                                                : QStringLiteral("x+1");
                p.drawText(x, 30 + i * 34, label);
                x += QFontMetrics(f).horizontalAdvance(label) + 16;
            }
        }
    }
    const QString path = LmTestPaths::testBuildDir("/eqtextstyles.png");
    QVERIFY(img.save(path));
    // Something was drawn, and the "keyword" row carries its blue.
    bool blue = false;
    int dark = 0;
    // Looks at the band around row 5, "keyword", whose baseline is at 30 + 5 * 34 = 200. The band
    // runs from 175 to 213.
    for (int y = 5 * 34 + 5; y < 6 * 34 + 10 && y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // White paper also has a high blue value, so low red is required as well.
            if (c.blue() > 150 && c.red() < 100)
                blue = true;
        }
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += img.pixelColor(x, y).lightness() < 128;
    // A low bound that only rules out an empty sheet. The exact count depends on the fonts
    // installed.
    QVERIFY(dark > 500);
    QVERIFY(blue);
}

// Compares the saved file with bytes put together by hand, so an error made alike in saving and
// loading cannot cancel out as it could in a round trip.
void TestEqTextStyles::styleFileBytes()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    QCOMPARE(g.saveStyleFile(true), 0);
    Bytes x;
    x.b = header();
    // Number of styles in the file; the name and body of each follow.
    x.u32(1);
    x.str(QStringLiteral("default"));
    defaultBlock(x);
    const QByteArray file = readAll(EQUANTO__GlobalsStorage::styleFilePath());
    QCOMPARE(file.size(), x.b.size());
    QCOMPARE(file.toHex(), x.b.toHex());
    QVERIFY(g.diagnostics().isEmpty());
}

// Changes one field of several kinds, saves, empties the storage and loads again. The "ü" and the
// alpha of 40 show that names are not cut to 8 bits and that transparency survives.
void TestEqTextStyles::styleFileRoundTrip()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    FS_TextStyles &t = g.currentStyle()->textStyles;
    t.records[5].fontFamily = QStringLiteral("DejaVu Sans");
    t.records[5].bold = true;
    t.records[6].color = QColor(10, 20, 30, 40);
    t.sizes[1] = 14.5;
    t.penWidth = 2.25;
    t.reservedInt = 7;
    t.names[12] = QStringLiteral("\u00fcser-2");
    g.createStyle(QStringLiteral("alpha"));
    // createStyle() has made "alpha" current, so this colour goes there and not to the "default"
    // style edited above.
    g.currentStyle()->textStyles.penColor = QColor(1, 2, 3);
    QCOMPARE(g.saveStyleFile(true), 0);

    // Drops the styles in memory, so what is compared below has to come from the file. The new
    // "zzz" has to be gone after loading, because loading replaces the whole set instead of
    // merging.
    g.clearStyles();
    g.createStyle(QStringLiteral("zzz"));
    QCOMPARE(g.loadStyleFile(false), 0);
    QCOMPARE(g.styleFileLoaded(), 1);
    QCOMPARE(g.styles().keys(), (QStringList{QStringLiteral("alpha"), QStringLiteral("default")}));
    // The first name in map order becomes current.
    QCOMPARE(g.currentStyle(), g.styles().value(QStringLiteral("alpha")));
    QCOMPARE(g.currentStyle()->textStyles.penColor, QColor(1, 2, 3));
    const FS_TextStyles &r = g.styles().value(QStringLiteral("default"))->textStyles;
    QCOMPARE(r.records[5].fontFamily, QStringLiteral("DejaVu Sans"));
    QVERIFY(r.records[5].bold);
    QCOMPARE(r.records[6].color, QColor(10, 20, 30, 40));
    QCOMPARE(r.sizes, (QVector<double>{17, 14.5, 9, 6}));
    QCOMPARE(r.penWidth, 2.25);
    QCOMPARE(r.reservedInt, 7);
    QCOMPARE(r.names[12], QStringLiteral("\u00fcser-2"));
    // Metrics are not part of the file format, yet a loaded style must have one entry for each of
    // its four sizes.
    QCOMPARE(r.xSizes.size(), 4);
    // A loaded style's base size is the regular size of the default table.
    QCOMPARE(g.styles().value(QStringLiteral("default"))->baseSize, 12.0);

    // Saved again, the file is the same byte for byte.
    const QByteArray first = readAll(EQUANTO__GlobalsStorage::styleFilePath());
    QCOMPARE(g.saveStyleFile(true), 0);
    QCOMPARE(readAll(EQUANTO__GlobalsStorage::styleFilePath()), first);
}

// Two styles are added to the 13 defaults, yet the file must equal that of an untouched table.
// Both the record list and the name list are cut, otherwise their counts would disagree on
// loading.
void TestEqTextStyles::styleFileWritesAtMost13()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    FS_TextStyles &t = g.currentStyle()->textStyles;
    TextStyleRecord extra;
    extra.fontFamily = QStringLiteral("Extra");
    t.addStyle(extra, QStringLiteral("e1"));
    t.addStyle(extra, QStringLiteral("e2"));
    QCOMPARE(t.styleCount(), 15);
    QCOMPARE(g.saveStyleFile(true), 0);
    Bytes x;
    x.b = header();
    x.u32(1);
    x.str(QStringLiteral("default"));
    defaultBlock(x);
    QCOMPARE(readAll(EQUANTO__GlobalsStorage::styleFilePath()).toHex(), x.b.toHex());
}

// Once a load has succeeded, loadStyleFile(true) returns 0 without opening the file. Deleting the
// file in between proves it, since a real read would return -1 and leave a diagnostic.
void TestEqTextStyles::styleFileSecondLoadDoesNotRead()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    QCOMPARE(g.saveStyleFile(true), 0);
    QCOMPARE(g.loadStyleFile(true), 0);
    // Fetched after the load, because loading replaces the style objects.
    EQUANTO__TheOneStyle *cur = g.currentStyle();
    QVERIFY(QFile::remove(EQUANTO__GlobalsStorage::styleFilePath()));
    QCOMPARE(g.loadStyleFile(true), 0);
    QCOMPARE(g.currentStyle(), cur);
    QVERIFY(g.diagnostics().isEmpty());
    // Clearing the styles clears the flag: the next load reads again (and fails).
    g.clearStyles();
    QCOMPARE(g.styleFileLoaded(), 0);
    QCOMPARE(g.loadStyleFile(true), -1);
}

// A correct header with zero styles is a success, not damage: the styles in memory are replaced by
// a single "default". The loaded flag still stays 0, so a return value of 0 alone does not mean
// that the flag is set.
void TestEqTextStyles::styleFileEmptyGivesDefault()
{
    Bytes x;
    x.b = header();
    x.u32(0);
    QVERIFY(writeAll(EQUANTO__GlobalsStorage::styleFilePath(), x.b));
    EQUANTO__GlobalsStorage &g = globalsStorage();
    g.createStyle(QStringLiteral("other"));
    QCOMPARE(g.loadStyleFile(false), 0);
    QCOMPARE(g.styles().keys(), QStringList{QStringLiteral("default")});
    QCOMPARE(g.currentStyle(), g.styles().value(QStringLiteral("default")));
    QCOMPARE(g.styleFileLoaded(), 0);
}

// The second column is the header string that the diagnostic must quote: the first one that does
// not match. An empty file yields no string at all.
void TestEqTextStyles::styleFileWrongHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("second");
    Bytes a;
    a.str(QStringLiteral("Tolvarine Lab"));
    a.str(QStringLiteral("4.0.0.9094"));
    QTest::newRow("organisation") << a.b << QStringLiteral("Tolvarine Lab");
    Bytes b;
    b.str(QStringLiteral("Tolvarine Laboratory"));
    b.str(QStringLiteral("4.0.0.QT"));
    QTest::newRow("version") << b.b << QStringLiteral("4.0.0.QT");
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestEqTextStyles::styleFileWrongHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, second);
    QVERIFY(writeAll(EQUANTO__GlobalsStorage::styleFilePath(), bytes));
    EQUANTO__GlobalsStorage &g = globalsStorage();
    // Set so that the check below can show that this kind of error carries the source name, unlike
    // the missing-file error.
    g.diagnostics().setSourceName(QStringLiteral("src"));
    EQUANTO__TheOneStyle *cur = g.currentStyle();
    QCOMPARE(g.loadStyleFile(true), -1);
    QCOMPARE(g.currentStyle(), cur);
    QCOMPARE(g.styles().size(), 1);
    QCOMPARE(g.diagnostics().count(), 1);
    const DiagnosticRecord &r = g.diagnostics().at(0);
    // The text keeps its %1 placeholder; the argument travels separately in secondText.
    QCOMPARE(r.text, QStringLiteral("wrong format of the binary style file \"%1\""));
    QCOMPARE(r.secondText, second);
    QCOMPARE(r.sourceName, QStringLiteral("src"));
    QCOMPARE(r.line, -1);
    QCOMPARE(r.position, -1);
    QCOMPARE(r.kind, 0);
    // The storage outlives this test, so the name is taken back here.
    g.diagnostics().setSourceName(QString());
}

// Each row has a correct header, so the failure must be reported as damage and not as a wrong
// format.
void TestEqTextStyles::styleFileDamaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    Bytes good;
    good.b = header();
    good.u32(2);
    good.str(QStringLiteral("a"));
    defaultBlock(good);
    good.str(QStringLiteral("b"));
    defaultBlock(good);

    // All four cuts fall inside the second style's 940-byte block, so the first style can be read
    // completely. That shows that nothing may be taken over before the last byte has been read.
    // Cutting 900 ends inside the size count, 200 inside the name list, and 30 or 4 in the last
    // two names.
    for (int cut : {4, 30, 200, 900}) {
        QTest::newRow(qPrintable(QStringLiteral("truncated %1 bytes").arg(cut)))
            << good.b.left(good.b.size() - cut);
    }
    Bytes huge;
    huge.b = header();
    huge.u32(0x7FFFFFFF);
    QTest::newRow("absurd entry count") << huge.b;

    // Starts a file with one style named "d" and lets the patch write its body, so each row spells
    // out only the part that matters.
    auto blockWith = [](auto patch) {
        Bytes x;
        x.b = header();
        x.u32(1);
        x.str(QStringLiteral("d"));
        patch(x);
        return x.b;
    };
    QTest::newRow("size count 2") << blockWith([](Bytes &x) {
        x.color(0, 0, 0);
        x.u32(0);
        x.u32(1);
        x.f64(1);
        x.color(0, 0, 0);
        x.u32(2);
        x.f64(12);
        x.f64(9);
    });
    QTest::newRow("NaN size") << blockWith([](Bytes &x) {
        x.color(0, 0, 0);
        x.u32(0);
        x.u32(1);
        x.f64(1);
        x.color(0, 0, 0);
        x.u32(4);
        x.f64(17);
        // Each ordered comparison with NaN is false, so a test such as s <= 0 would let it
        // through.
        x.f64(qQNaN());
        x.f64(9);
        x.f64(6);
    });
    QTest::newRow("too few records") << blockWith([](Bytes &x) {
        x.color(0, 0, 0);
        x.u32(0);
        x.u32(1);
        x.f64(1);
        x.color(0, 0, 0);
        x.u32(4);
        for (double s : {17.0, 12.0, 9.0, 6.0})
            x.f64(s);
        // Count and records agree and the block is complete, but with three records there is no
        // fallback record 4.
        x.u32(3);
        for (int i = 0; i < 3; ++i) {
            x.str(QStringLiteral("Times"));
            x.u8(0);
            x.u8(0);
            x.u8(0);
            x.color(0, 0, 0);
            x.u32(1);
        }
        x.u32(0);
    });
    QTest::newRow("huge string length") << blockWith([](Bytes &x) {
        x.color(0, 0, 0);
        x.u32(0);
        x.u32(1);
        x.f64(1);
        x.color(0, 0, 0);
        x.u32(4);
        for (double s : {17.0, 12.0, 9.0, 6.0})
            x.f64(s);
        x.u32(13);
        x.u32(0x7FFFFFF0); // string byte count far beyond the file
    });
    // Colour types that QColor does not have: the block is refused before any
    // of its colours is used.
    for (int spec : {5, 9, 0x7F, 0x80, 0xFF}) {
        // As signed bytes, 0x80 and 0xFF are negative, so the check needs a lower bound as well as
        // an upper one.
        QTest::newRow(qPrintable(QStringLiteral("pen colour type %1").arg(spec))) << blockWith([spec](Bytes &x) {
            x.color(0, 0, 0);
            x.u32(0);
            x.u32(1);
            x.f64(1);
            x.color(10, 20, 30, 255, spec);
            x.u32(4);
            for (double s : {17.0, 12.0, 9.0, 6.0})
                x.f64(s);
        });
    }
    QTest::newRow("record colour type out of range") << blockWith([](Bytes &x) {
        // Built apart from the header so that the offset below counts from the start of the block.
        // It adds up to 97.
        Bytes block;
        defaultBlock(block);
        // The first record's colour: reserved colour, integer, pen style, pen
        // width, pen colour, four sizes, record count, family "Symbol", flags.
        const int at = 11 + 4 + 4 + 8 + 11 + 4 + 4 * 8 + 4 + (4 + 2 * 6) + 3;
        // Confirms that the offset really lands on a type byte (1, RGB) before it is overwritten.
        // If a family name or the layout changes, this fails first.
        QCOMPARE(int(block.b.at(at)), 1);
        block.b[at] = char(0x42);
        x.b += block.b;
    });
}

void TestEqTextStyles::styleFileDamaged()
{
    QFETCH(QByteArray, bytes);
    const QString path = EQUANTO__GlobalsStorage::styleFilePath();
    QVERIFY(writeAll(path, bytes));
    EQUANTO__GlobalsStorage &g = globalsStorage();
    // Marks the current style, so that a reset to defaults would show even if the object stayed
    // the same.
    g.currentStyle()->textStyles.records[3].fontFamily = QStringLiteral("Mine");
    EQUANTO__TheOneStyle *cur = g.currentStyle();
    // A copy of the map with its style pointers; equality afterwards means that no style was
    // replaced, added or dropped.
    const auto before = g.styles();

    QCOMPARE(g.loadStyleFile(false), -1);
    QCOMPARE(g.styles(), before);
    QCOMPARE(g.currentStyle(), cur);
    QCOMPARE(cur->textStyles.records[3].fontFamily, QStringLiteral("Mine"));
    QCOMPARE(cur->textStyles.styleCount(), 13);
    QCOMPARE(g.styleFileLoaded(), 0);
    QCOMPARE(g.diagnostics().count(), 1);
    QCOMPARE(g.diagnostics().at(0).text, QStringLiteral("damaged binary style file \"%1\""));
    QCOMPARE(g.diagnostics().at(0).secondText, path);
    // The damaged file itself is left for the user to inspect.
    QCOMPARE(readAll(path), bytes);
}

// init() has already removed the file. Unlike a wrong header, this error must carry neither the
// source name set here nor a path.
void TestEqTextStyles::styleFileMissing()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    g.diagnostics().setSourceName(QStringLiteral("ignored"));
    EQUANTO__TheOneStyle *cur = g.currentStyle();
    QCOMPARE(g.loadStyleFile(true), -1);
    QCOMPARE(g.currentStyle(), cur);
    QCOMPARE(g.diagnostics().count(), 1);
    const DiagnosticRecord &r = g.diagnostics().at(0);
    QCOMPARE(r.text, QStringLiteral("Error while loading style file"));
    QVERIFY(r.sourceName.isEmpty());
    QVERIFY(r.secondText.isEmpty());
    QCOMPARE(r.line, -1);
    QCOMPARE(r.position, -1);
    g.diagnostics().setSourceName(QString());
}

// Passing false selects the path inside the Qt resources, which are read-only, so that save fails
// on any machine.
void TestEqTextStyles::styleFileUnwritable()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    QCOMPARE(g.saveStyleFile(false), -1);
    QCOMPARE(g.diagnostics().count(), 1);
    QCOMPARE(g.diagnostics().at(0).text, QStringLiteral("Error while saving style file \"%1\""));
    QCOMPARE(g.diagnostics().at(0).secondText, QStringLiteral(":/-eqolib/bin/style4qt.cts"));

    // A directory in the place of the user's file: nothing written, reported.
    const QString path = EQUANTO__GlobalsStorage::styleFilePath();
    // Works because init() has removed any file of that name. A directory cannot be opened for
    // writing, whatever rights the user has.
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(g.saveStyleFile(true), -1);
    // Diagnostics pile up within a test, so the new one is at index 1.
    QCOMPARE(g.diagnostics().count(), 2);
    QCOMPARE(g.diagnostics().at(1).secondText, path);
    QVERIFY(QFileInfo(path).isDir());
    // init() cannot remove a directory, so leaving it would make the later saves to this path
    // fail.
    QVERIFY(QDir(path).removeRecursively());
}

QTEST_MAIN(TestEqTextStyles)
#include "tst_eqtextstyles.moc"
