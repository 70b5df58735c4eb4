// Colour names, mathvariant fonts and the small keyword tables of the formula library.
#include <QtTest>

#include "EqColourFontTables.h"
#include "EqKeywordTables.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

// The cases call free functions and read constant tables, so they share no state and need no
// setup. The slots ending in _data supply rows for the slots named without it.
class TestEqColours : public QObject
{
    Q_OBJECT

private slots:
    void colourNames_data();
    void colourNames();
    void colourNamesIgnoreCase_data();
    void colourNamesIgnoreCase();
    void unknownColourName();
    void parseColour_data();
    void parseColour();
    void renderSwatches();

    void variantIndex_data();
    void variantIndex();
    void variantFontFromTable_data();
    void variantFontFromTable();
    void variantFontFromStyles();

    void keywordTables();
    void xmlDeclaration_data();
    void xmlDeclaration();
    void frameFunctions_data();
    void frameFunctions();
};

// The rows stand in the order of the library's table; renderSwatches relies on the same positions
// for two of them.
void TestEqColours::colourNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("black") << "black" << 0 << 0 << 0;
    QTest::newRow("green") << "green" << 0 << 128 << 0;
    QTest::newRow("silver") << "silver" << 192 << 192 << 192;
    QTest::newRow("lime") << "lime" << 0 << 255 << 0;
    QTest::newRow("gray") << "gray" << 128 << 128 << 128;
    QTest::newRow("olive") << "olive" << 128 << 128 << 0;
    QTest::newRow("white") << "white" << 255 << 255 << 255;
    QTest::newRow("yellow") << "yellow" << 255 << 255 << 0;
    QTest::newRow("maroon") << "maroon" << 128 << 0 << 0;
    QTest::newRow("navy") << "navy" << 0 << 0 << 128;
    QTest::newRow("red") << "red" << 255 << 0 << 0;
    QTest::newRow("blue") << "blue" << 0 << 0 << 255;
    QTest::newRow("purple") << "purple" << 128 << 0 << 128;
    QTest::newRow("teal") << "teal" << 0 << 128 << 128;
    QTest::newRow("fuchsia") << "fuchsia" << 255 << 0 << 255;
    QTest::newRow("aqua") << "aqua" << 0 << 255 << 255;
    // Orange has 160 for green here, not the 165 that CSS gives it.
    QTest::newRow("orange") << "orange" << 255 << 160 << 0;
}

void TestEqColours::colourNames()
{
    QFETCH(QString, name);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    // 999 is no possible colour part, so an output that was not written cannot pass for a right
    // one, not even for black.
    quint16 red = 999, green = 999, blue = 999;
    QCOMPARE(lookupMathColor(name, red, green, blue), 0);
    QCOMPARE(int(red), r);
    QCOMPARE(int(green), g);
    QCOMPARE(int(blue), b);
    QColor c(Qt::blue);
    // The same name goes through the full parser, which must agree with the plain lookup and add
    // an alpha of 255. The default colour in the last argument is for empty text, as parseColour
    // shows.
    QCOMPARE(parseMathMLColor(name, c, QColor(Qt::cyan)), 0);
    QCOMPARE(c, QColor(r, g, b, 255));
}

void TestEqColours::colourNamesIgnoreCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("FUCHSIA") << "FUCHSIA";
    QTest::newRow("Fuchsia") << "Fuchsia";
    QTest::newRow("fUcHsIa") << "fUcHsIa";
}

void TestEqColours::colourNamesIgnoreCase()
{
    QFETCH(QString, name);
    quint16 r = 0, g = 0, b = 0;
    QCOMPARE(lookupMathColor(name, r, g, b), 0);
    QCOMPARE(int(r), 255);
    QCOMPARE(int(g), 0);
    QCOMPARE(int(b), 255);
}

void TestEqColours::unknownColourName()
{
    // Three different values, so a failed lookup that wrote or swapped any output would be
    // noticed.
    quint16 r = 7, g = 8, b = 9;
    // The table knows only the spelling "gray".
    QCOMPARE(lookupMathColor(QStringLiteral("grey"), r, g, b), -1);
    QCOMPARE(int(r), 7); // outputs left alone
    QCOMPARE(int(g), 8);
    QCOMPARE(int(b), 9);
    QCOMPARE(lookupMathColor(QString(), r, g, b), -1);
    // Blanks are not trimmed, so a trailing one makes the name unknown.
    QCOMPARE(lookupMathColor(QStringLiteral("red "), r, g, b), -1);
}

// A result of 0 means that the text was understood. On failure the colour is written all the same:
// opaque black for bad text, the caller's default for empty text.
void TestEqColours::parseColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QColor>("color");
    const QColor black(0, 0, 0, 255);
    // In the short form each digit is doubled: f gives ff or 255, 0 gives 0, and a gives aa or
    // 170.
    QTest::newRow("#f0a") << "#f0a" << 0 << QColor(255, 0, 170);
    QTest::newRow("#FF00aa") << "#FF00aa" << 0 << QColor(255, 0, 170);
    QTest::newRow("#000") << "#000" << 0 << black;
    QTest::newRow("#123456") << "#123456" << 0 << QColor(0x12, 0x34, 0x56);
    QTest::newRow("five digits") << "#12345" << -1 << black;
    QTest::newRow("g in six") << "#12g456" << -1 << black;
    QTest::newRow("no number sign") << "123456" << -1 << black;
    QTest::newRow("grey") << "grey" << -1 << black;
    QTest::newRow("number sign alone") << "#" << -1 << black;
    QTest::newRow("ORANGE") << "ORANGE" << 0 << QColor(255, 160, 0);
    // Empty text also returns -1, so the result alone does not tell it from bad text; only the
    // colour does.
    QTest::newRow("empty gives the default") << "" << -1 << QColor(10, 20, 30, 40);
}

void TestEqColours::parseColour()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QColor, color);
    // No row expects this green, so each one proves that the colour was written, also when the
    // result is -1.
    QColor c(Qt::green);
    // The default has an alpha of 40, so it cannot be mistaken for the opaque black of a failure.
    QCOMPARE(parseMathMLColor(text, c, QColor(10, 20, 30, 40)), result);
    QCOMPARE(c, color);
    QCOMPARE(c.alpha(), color.alpha());
}

void TestEqColours::renderSwatches()
{
    // A sheet of the named colours, for a reviewer to look at.
    const int cell = 48;
    // One cell for each colour side by side, with 24 pixels below the swatches for the names.
    QImage image(cell * MATH_COLOR_COUNT, cell + 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font;
    font.setPixelSize(9);
    p.setFont(font);
    for (int i = 0; i < MATH_COLOR_COUNT; ++i) {
        QColor c;
        QCOMPARE(parseMathMLColor(mathColorNames[i], c, Qt::transparent), 0);
        p.fillRect(i * cell + 2, 2, cell - 4, cell - 4, c);
        p.setPen(Qt::black);
        // An outline one pixel wide reaches one pixel past the given width and height, so 43 here
        // borders the 44 pixels filled above.
        p.drawRect(i * cell + 2, 2, cell - 5, cell - 5);
        p.drawText(QRect(i * cell, cell, cell, 20), Qt::AlignCenter, mathColorNames[i]);
    }
    // The painter has to finish before the image is read and saved.
    p.end();
    // Index 16 must be orange and index 14 fuchsia, which pins the order of the table. The point
    // read is the middle of the swatch: 16 * 48 + 24 is 792.
    QCOMPARE(image.pixelColor(16 * cell + cell / 2, cell / 2), QColor(255, 160, 0));
    QCOMPARE(image.pixelColor(14 * cell + cell / 2, cell / 2), QColor(255, 0, 255));
    const QString path = LmTestPaths::testBuildDir("/eqcolours-swatches.png");
    QVERIFY(image.save(path));
    QVERIFY(QFileInfo(path).size() > 0);
}

// The index is the position of the variant's row in the table, so a reordered table fails here. -1
// stands for a variant without a row.
void TestEqColours::variantIndex_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("index");
    QTest::newRow("monospace") << "monospace" << 0;
    QTest::newRow("bold-italic") << "bold-italic" << 1;
    QTest::newRow("bold") << "bold" << 2;
    QTest::newRow("italic") << "italic" << 3;
    QTest::newRow("normal") << "normal" << 4;
    QTest::newRow("bold-script") << "bold-script" << 5;
    QTest::newRow("script") << "script" << 6;
    QTest::newRow("sans-serif-bold-italic") << "sans-serif-bold-italic" << 7;
    QTest::newRow("bold-sans-serif") << "bold-sans-serif" << 8;
    QTest::newRow("sans-serif-italic") << "sans-serif-italic" << 9;
    QTest::newRow("sans-serif") << "sans-serif" << 10;
    QTest::newRow("double-struck") << "double-struck" << -1;
    QTest::newRow("fraktur") << "fraktur" << -1;
    // Variant names are matched with their case, unlike the colour names.
    QTest::newRow("Bold") << "Bold" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestEqColours::variantIndex()
{
    QFETCH(QString, variant);
    QFETCH(int, index);
    QCOMPARE(mathVariantIndex(variant), index);
}

void TestEqColours::variantFontFromTable_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("hint");
    QTest::newRow("monospace") << "monospace" << "Courier New" << true << false << false << int(QFont::TypeWriter);
    QTest::newRow("bold-italic") << "bold-italic" << "Times New Roman" << false << true << true << int(QFont::Serif);
    QTest::newRow("normal") << "normal" << "Times New Roman" << false << false << false << int(QFont::Serif);
    QTest::newRow("bold-script") << "bold-script" << "Decor" << false << true << false << int(QFont::Decorative);
    QTest::newRow("script") << "script" << "Decor" << false << false << false << int(QFont::Decorative);
    QTest::newRow("sans-serif-bold-italic") << "sans-serif-bold-italic" << "Arial" << false << true << true << int(QFont::SansSerif);
    QTest::newRow("sans-serif") << "sans-serif" << "Arial" << false << false << false << int(QFont::SansSerif);
}

void TestEqColours::variantFontFromTable()
{
    QFETCH(QString, variant);
    QFETCH(QString, family);
    QFETCH(bool, fixed);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, hint);
    QFont font;
    // Both flags start as the opposite of what is expected, so the function has to set them as
    // well as clear them.
    font.setBold(!bold);
    font.setItalic(!italic);
    // With an empty style list the index 5 names no style, so family and flags can come only from
    // the variant's own row.
    QCOMPARE(mathVariantFont(false, 5, QVector<QFont>(), variant, font), 0);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.fixedPitch(), fixed);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(int(font.styleHint()), hint);
}

void TestEqColours::variantFontFromStyles()
{
    // The two styles differ in family and flags. StyleZero is bold and upright, the opposite of
    // the "italic" row used below, so the result shows which side supplied the flags.
    QFont s0(QStringLiteral("StyleZero"));
    s0.setBold(true);
    QFont s1(QStringLiteral("StyleOne"));
    s1.setItalic(true);
    const QVector<QFont> styles{s0, s1};

    // The text style's own flags and family, when allowed.
    QFont font;
    // The first argument is false, which lets the text style win: the variant "italic" yields a
    // font that is bold and not italic.
    QCOMPARE(mathVariantFont(false, 0, styles, QStringLiteral("italic"), font), 0);
    QCOMPARE(font.family(), QStringLiteral("StyleZero"));
    QVERIFY(font.bold());
    QVERIFY(!font.italic());
    QCOMPARE(int(font.styleHint()), int(QFont::Serif));

    // Forbidden: flags from the row, family from the indexed style.
    QCOMPARE(mathVariantFont(true, 0, styles, QStringLiteral("italic"), font), 0);
    QCOMPARE(font.family(), QStringLiteral("StyleZero"));
    // The font still carries the bold flag of the call before, so this shows that the flag is
    // cleared and not merely left unset.
    QVERIFY(!font.bold());
    QVERIFY(font.italic());

    // monospace takes the family of text style 1.
    QCOMPARE(mathVariantFont(true, 0, styles, QStringLiteral("monospace"), font), 0);
    // Index 0 is passed, yet the family is that of style 1, so for this variant the index does not
    // choose the family.
    QCOMPARE(font.family(), QStringLiteral("StyleOne"));
    QVERIFY(font.fixedPitch());

    // A style index outside the list: the row's family.
    QCOMPARE(mathVariantFont(false, 7, styles, QStringLiteral("script"), font), 0);
    // The list has only the indexes 0 and 1, so 7 must not be used to read it.
    QCOMPARE(font.family(), QStringLiteral("Decor"));

    // No row: fails and leaves the font alone.
    QFont untouched(QStringLiteral("Keep"));
    // A text style is allowed and present here, but it does not make up for the missing row.
    QCOMPARE(mathVariantFont(false, 0, styles, QStringLiteral("double-struck"), untouched), -1);
    QCOMPARE(untouched.family(), QStringLiteral("Keep"));
}

void TestEqColours::keywordTables()
{
    const char *calc[] = {"begin", "end", "if", "then", "else", "function", "group",
                          "polynomial", "rational"};
    // The bound is the library's count, so the list above needs at least that many names. A
    // keyword added to the table must be added there too, at the same position.
    for (int i = 0; i < CALC_KEYWORD_COUNT; ++i)
        QCOMPARE(calcLanguageKeywords[i], QString::fromLatin1(calc[i]));
    const char *instructions[] = {"LPC_NONE", "LPC_ASIGN", "LPC_POP", "LPC_PUSH",
                                  "LPC_PUSHVAL", "LPC_MINUS", "LPC_ADD", "LPC_SUB",
                                  "LPC_MUL", "LPC_DIV", "LPC_ABS", "LPC_AVERAGE",
                                  "LPC_MIN", "LPC_MAX"};
    // The position is the instruction's number, so the order matters as much as the names, and the
    // names are compared exactly as the table spells them, LPC_ASIGN included.
    for (int i = 0; i < FRAME_INSTRUCTION_COUNT; ++i)
        QCOMPARE(frameInstructionNames[i], QString::fromLatin1(instructions[i]));
    // Ties the constants to the table: LPC_AVERAGE has to be 11 and LPC_MAX 13, their places in
    // the list above.
    QCOMPARE(frameInstructionNames[LPC_AVERAGE], QStringLiteral("LPC_AVERAGE"));
    QCOMPARE(frameInstructionNames[LPC_MAX], QStringLiteral("LPC_MAX"));
}

// Case is ignored for both words. 2 is the lexeme for xml, 3 the one for doctype, and 1 what other
// names give.
void TestEqColours::xmlDeclaration_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lexeme");
    QTest::newRow("xml") << "xml" << 2;
    QTest::newRow("XML") << "XML" << 2;
    QTest::newRow("doctype") << "doctype" << 3;
    QTest::newRow("DOCTYPE") << "DOCTYPE" << 3;
    QTest::newRow("DocType") << "DocType" << 3;
    // The whole name has to match: xmlns begins with xml but is an ordinary name.
    QTest::newRow("xmlns") << "xmlns" << 1;
    QTest::newRow("math") << "math" << 1;
}

void TestEqColours::xmlDeclaration()
{
    QFETCH(QString, name);
    QFETCH(int, lexeme);
    QCOMPARE(xmlDeclarationLexeme(name), lexeme);
}

// Unlike the xml words, function names count only in lower case and as a whole, so "MAX" and
// "absx" stay ordinary identifiers.
void TestEqColours::frameFunctions_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("lexeme");
    QTest::newRow("abs") << "abs" << 2;
    QTest::newRow("average") << "average" << 3;
    QTest::newRow("max") << "max" << 4;
    QTest::newRow("min") << "min" << 5;
    QTest::newRow("Abs is ordinary") << "Abs" << 1;
    QTest::newRow("MAX is ordinary") << "MAX" << 1;
    QTest::newRow("absx is ordinary") << "absx" << 1;
}

void TestEqColours::frameFunctions()
{
    QFETCH(QString, identifier);
    QFETCH(int, lexeme);
    // The second argument is 1, the same lexeme the ordinary rows expect back; a function name
    // gets its own lexeme from 2 to 5 instead.
    QCOMPARE(frameFunctionLexeme(identifier, 1), lexeme);
}

// Creates the application object before the cases run, which the text drawn by renderSwatches
// needs.
QTEST_MAIN(TestEqColours)
#include "tst_eqcolours.moc"
