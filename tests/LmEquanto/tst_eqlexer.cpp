// Source and lexer base of the formula library: line and column counting,
// stepping back, blanks and the default comment rules.
#include "Lex.h"
#include "Source.h"

#include <QtTest>

namespace {

// Line and column expected after one getChar. Both count from 1 and describe the next character to
// read, not the one just returned.
struct Pos
{
    int line;
    int column;
};

// fromLatin1 turns one byte into one QChar and stops at the first NUL. Texts that need a NUL
// inside therefore append QChar(0) instead of using this helper.
QString textOf(const char *s)
{
    return QString::fromLatin1(s);
}

} // namespace

class TestEqLexer : public QObject
{
    Q_OBJECT

private slots:
    void newSource();
    void crLfEndsLine();
    void stepBackOverLineBreak();
    void loneBreaks_data();
    void loneBreaks();
    void crCrLf();
    void stepBackOverCrCrLf();
    void endOfText();
    void stepBackToStart();
    void skipWhite();
    void skipCommentNone_data();
    void skipCommentNone();
    void skipCommentBlocks();
    void skipLineComment();
    void blockCommentLines();
    void unterminated_data();
    void unterminated();
    void commentsDoNotNest();
    void lexCopiesSourceAndResets();
    void baseLexeme();
};

void TestEqLexer::newSource()
{
    Source s(QStringLiteral("abc"));
    QCOMPARE(s.position, 0);
    QCOMPARE(s.line, 1);
    QCOMPARE(s.column, 1);
    QCOMPARE(s.crPending, 0);
    QVERIFY(s.lineColumns.empty());
    QCOMPARE(s.lineColumns.reserveStep, 64);
}

void TestEqLexer::crLfEndsLine()
{
    Source s(textOf("a\r\nb"));
    const Pos expected[] = {{1, 2}, {1, 3}, {2, 1}, {2, 2}};
    for (const Pos &p : expected) {
        s.getChar();
        QCOMPARE(s.line, p.line);
        QCOMPARE(s.column, p.column);
    }
    QCOMPARE(int(s.lineColumns.size()), 1);
    QCOMPARE(s.lineColumns[0], 3);
}

void TestEqLexer::stepBackOverLineBreak()
{
    Source s(textOf("a\r\nb"));
    s.getChar();
    s.getChar();
    s.getChar();
    // Takes back the LF. Column 3 comes from lineColumns, and crPending has to be 1 again, or
    // reading the LF a second time would not end the line.
    s.ungetChar();
    QCOMPARE(s.position, 2);
    QCOMPARE(s.line, 1);
    QCOMPARE(s.column, 3);
    QCOMPARE(s.crPending, 1);
    QCOMPARE(s.getChar(), QChar('\n'));
    QCOMPARE(s.line, 2);
    QCOMPARE(s.column, 1);
    QCOMPARE(s.lineColumns[0], 3);
    // Reading the same break twice must leave one saved column, not two, or later step backs would
    // take the wrong entry.
    QCOMPARE(int(s.lineColumns.size()), 1);

    // Back over the CR too, then over the a.
    s.ungetChar();
    // The first call takes back the LF and this one the CR, so no CR is pending any more and the
    // column is the one after a.
    s.ungetChar();
    QCOMPARE(s.position, 1);
    QCOMPARE(s.line, 1);
    QCOMPARE(s.column, 2);
    QCOMPARE(s.crPending, 0);
}

void TestEqLexer::loneBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("lone LF") << textOf("a\nb");
    QTest::newRow("lone CR") << textOf("a\rb");
}

void TestEqLexer::loneBreaks()
{
    QFETCH(QString, text);
    Source s(text);
    s.getChar();
    s.getChar();
    QCOMPARE(s.line, 1);
    // A break character alone counts as an ordinary column: a gives 2, the break 3 and b 4. No
    // column is saved, because no line ended.
    QCOMPARE(s.column, 3);
    QCOMPARE(s.getChar(), QChar('b'));
    QCOMPARE(s.column, 4);
    QVERIFY(s.lineColumns.empty());
}

void TestEqLexer::crCrLf()
{
    Source s(textOf("\r\r\n"));
    s.getChar();
    QCOMPARE(s.crPending, 1);
    s.getChar();
    QCOMPARE(s.crPending, 0);
    s.getChar();
    QCOMPARE(s.line, 1);
    QCOMPARE(s.column, 4);
    QVERIFY(s.lineColumns.empty());

    // Three CRs then LF: the third CR is pending again and the LF ends the line.
    Source t(textOf("\r\r\r\nx"));
    // Ends because the text contains x. Past the end getChar keeps returning NUL, so a text
    // without x would loop for ever.
    while (t.getChar() != QChar('x')) {
    }
    QCOMPARE(t.line, 2);
    QCOMPARE(t.column, 2);
    QCOMPARE(t.lineColumns[0], 4);
}

void TestEqLexer::stepBackOverCrCrLf()
{
    // The LF here ended no line: stepping back over it must not leave line 1.
    Source s(textOf("\r\r\n"));
    s.getChar();
    s.getChar();
    s.getChar();
    s.ungetChar();
    QCOMPARE(s.line, 1);
    QCOMPARE(s.column, 3);
    // Stepping back has to restore the mark as it stood after two CRs, which is 0. One more step
    // back leaves a single CR read, so the mark is 1 again.
    QCOMPARE(s.crPending, 0);
    s.ungetChar();
    QCOMPARE(s.column, 2);
    QCOMPARE(s.crPending, 1);
    QCOMPARE(s.getChar(), QChar('\r'));
    QCOMPARE(s.getChar(), QChar('\n'));
    QCOMPARE(s.line, 1);
    QCOMPARE(s.column, 4);
}

void TestEqLexer::endOfText()
{
    Source s(QStringLiteral("ab"));
    s.getChar();
    s.getChar();
    for (int i = 0; i < 3; ++i) {
        // Reading at the end returns NUL without moving, however often it is repeated, so position
        // 2 and column 3 hold for all three reads.
        QCOMPARE(s.getChar(), QChar(0));
        QCOMPARE(s.position, 2);
        QCOMPARE(s.column, 3);
    }
    // Putting back the NUL read at the end leaves the position at the end.
    s.ungetChar();
    QCOMPARE(s.position, 2);
    // Three NULs were read but one ungetChar already used up the end state, so this second one
    // really steps back over b.
    s.ungetChar();
    QCOMPARE(s.position, 1);
    QCOMPARE(s.column, 2);

    // Braces are needed here: with round brackets the line would declare a function named empty
    // instead of a Source.
    Source empty{QString()};
    QCOMPARE(empty.getChar(), QChar(0));
    empty.ungetChar();
    QCOMPARE(empty.position, 0);
}

void TestEqLexer::stepBackToStart()
{
    Source s(QStringLiteral("xy"));
    // Stepping back with nothing read must be harmless: the position may not go below 0, nor the
    // column below 1.
    s.ungetChar();
    QCOMPARE(s.position, 0);
    QCOMPARE(s.line, 1);
    QCOMPARE(s.column, 1);
    s.getChar();
    s.ungetChar();
    QCOMPARE(s.position, 0);
    QCOMPARE(s.column, 1);
}

void TestEqLexer::skipWhite()
{
    Lex lex(Source(textOf(" \t\r\n  x")));
    int skipped = 0;
    // A nonzero result stands for one skipped character, so the loop counts space, tab, CR, LF and
    // two spaces, which makes 6. The two spaces after the break explain column 3.
    while (lex.skipWhite())
        ++skipped;
    QCOMPARE(skipped, 6);
    QCOMPARE(lex.peekChar(), QChar('x'));
    QCOMPARE(lex.line, 2);
    QCOMPARE(lex.column, 3);

    // At the real end of a text skipWhite neither loops nor moves back.
    Lex end(Source(QStringLiteral("a")));
    end.getChar();
    // The result 0 at the end is what stops loops like the one above.
    QCOMPARE(end.skipWhite(), 0);
    QCOMPARE(end.position, 1);
}

void TestEqLexer::skipCommentNone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("slash x") << QStringLiteral("/x") << 0;
    QTest::newRow("x") << QStringLiteral("x") << 0;
    QTest::newRow("lone slash at end") << QStringLiteral("/") << 0;
    QTest::newRow("after text") << QStringLiteral("a/x") << 1;
}

void TestEqLexer::skipCommentNone()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    // Braces again, since Lex lex(Source(text)) would declare a function taking a Source parameter
    // named text.
    Lex lex{Source(text)};
    lex.position = 0;
    if (position > 0)
        lex.getChar();
    Lexeme lx;
    // A slash that opens no comment must be given back together with whatever was read after it.
    // With "a/x" the position is 1 before and after the call, and the column 2.
    QCOMPARE(lex.skipComment(lx), 0);
    QCOMPARE(lex.position, position);
    QCOMPARE(lex.column, position + 1);
    QCOMPARE(lex.lexError, 0);
}

void TestEqLexer::skipCommentBlocks()
{
    Lex lex(Source(QStringLiteral("/* a */  /*b*/ c")));
    Lexeme lx;
    // One call passes both comments and the blanks around them. The text before c is 7 + 2 + 5 + 1
    // = 15 characters long, so c stands in column 16.
    QCOMPARE(lex.skipComment(lx), 0);
    QCOMPARE(lex.peekChar(), QChar('c'));
    QCOMPARE(lex.column, 16);
}

void TestEqLexer::skipLineComment()
{
    Lex lex(Source(textOf("// x\r\ny")));
    Lexeme lx;
    QCOMPARE(lex.skipComment(lx), 0);
    QCOMPARE(lex.peekChar(), QChar('y'));
    QCOMPARE(lex.line, 2);
    QCOMPARE(lex.column, 1);
    // A lone LF does not end a line comment.
    Lex lf(Source(textOf("// x\ny\r\nz")));
    // The y after the lone LF still belongs to the comment, which runs on to the CR LF, so z is
    // the next text.
    QCOMPARE(lf.skipComment(lx), 0);
    QCOMPARE(lf.peekChar(), QChar('z'));
}

void TestEqLexer::blockCommentLines()
{
    Lex lex(Source(textOf("/*\r\n\r\n*/q")));
    Lexeme lx;
    QCOMPARE(lex.skipComment(lx), 0);
    QCOMPARE(lex.line, 3);
    QCOMPARE(lex.peekChar(), QChar('q'));
}

void TestEqLexer::unterminated_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lexError");
    // An open block comment gives kind 0 with lexError 2, while an open line comment gives kind
    // 0xFFFF and no error, since the end of the text may end it. U+001A counts as the end too,
    // even when a closing mark follows it.
    QTest::newRow("block") << QStringLiteral("/* word") << 0 << 2;
    QTest::newRow("block, NUL appended") << QString(QStringLiteral("/* word") + QChar(0)) << 0 << 2;
    QTest::newRow("line") << QStringLiteral("// word") << 0xFFFF << 0;
    QTest::newRow("line, NUL appended") << QString(QStringLiteral("// word") + QChar(0)) << 0xFFFF << 0;
    QTest::newRow("block, U+001A") << QString(QStringLiteral("/* w") + QChar(0x1A) + QStringLiteral(" */"))
                                   << 0 << 2;
    QTest::newRow("line, U+001A") << QString(QStringLiteral("// w") + QChar(0x1A) + QStringLiteral("\r\n"))
                                  << 0xFFFF << 0;
}

void TestEqLexer::unterminated()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, lexError);
    Lex lex{Source(text)};
    // The values 5 and 7 differ from both expected kinds, 0 and 0xFFFF, so a kind left over from
    // them cannot pass the check.
    Lexeme lx(5, 7);
    QCOMPARE(lex.skipComment(lx), -1);
    QCOMPARE(int(lx.kind), kind);
    QCOMPARE(lex.lexError, lexError);
    // The position stays at the end (or the U+001A): asked again, no text of the
    // comment comes back.
    const QChar at = lex.peekChar();
    QVERIFY(at.unicode() == 0 || at.unicode() == 0x1A);
}

void TestEqLexer::commentsDoNotNest()
{
    Lex lex(Source(QStringLiteral("/* a /* b */ c */")));
    Lexeme lx;
    // The first closing mark ends the comment, whatever was opened inside it. The c and the second
    // closing mark remain as ordinary text.
    QCOMPARE(lex.skipComment(lx), 0);
    QCOMPARE(lex.peekChar(), QChar('c'));
}

void TestEqLexer::lexCopiesSourceAndResets()
{
    Source src(textOf("ab\r\ncd"));
    src.getChar();
    // src has already read one character, but the Lex takes over the text and starts at position
    // 0.
    Lex lex(src);
    QCOMPARE(lex.text, src.text);
    QCOMPARE(lex.position, 0);
    QCOMPARE(lex.lexError, 0);
    for (int i = 0; i < 5; ++i)
        lex.getChar();
    QCOMPARE(lex.line, 2);
    lex.lexError = 3;
    lex.reset();
    QCOMPARE(lex.position, 0);
    QCOMPARE(lex.line, 1);
    QCOMPARE(lex.column, 1);
    QCOMPARE(lex.crPending, 0);
    // reset rewinds the reading state but keeps lexError and the saved column. The size of
    // lineColumns is therefore not a measure of the current line.
    QCOMPARE(lex.lexError, 3);
    QCOMPARE(int(lex.lineColumns.size()), 1);
}

void TestEqLexer::baseLexeme()
{
    Lex lex(Source(QStringLiteral("abc")));
    const Lexeme lx = lex.nextLexeme();
    QCOMPARE(lx.value, qintptr(0));
    QCOMPARE(int(lx.kind), 0);
    QCOMPARE(lx.line, 0);
    QCOMPARE(lx.column, 0);
    QCOMPARE(lx.position, -1);
    QCOMPARE(lx.reserved, 0);
    // The base nextLexeme consumes nothing and returns a lexeme without a place: line and column
    // 0, position -1.
    QCOMPARE(lex.position, 0);
}

// No application object is created, as these tests use text classes alone. The moc include below
// is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestEqLexer)
#include "tst_eqlexer.moc"
