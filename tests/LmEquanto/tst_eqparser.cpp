// The table-driven parser of the formula library and its two compiled tables.
#include "BaseParser.h"
#include "ParseTables.h"

#include <QtTest>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Lexer of test texts: blank-separated terminal numbers ("33 19 28"), "?" an
// unreadable character, comments as the base reads them; endKind at the end.
class NumberLex : public Lex
{
public:
    // The kind reported at the end differs between the two grammars, so the test passes the
    // constant that belongs to its table.
    NumberLex(const Source &s, quint16 end) : Lex(s), endKind(end) {}

    Lexeme nextLexeme() override
    {
        Lexeme lx;
        while (skipWhite()) {
        }
        // A comment may run up to the end of the text, as in the row that closes with "// end".
        // The 0xFFFF set then is replaced by the end kind the table understands.
        if (skipComment(lx) == -1 && lx.kind == 0xFFFF) {
            lx.kind = endKind;
            return lx;
        }
        // The position is taken before the first digit is read, so a lexeme carries the column
        // where it begins. reducedLexemePosition depends on this.
        stampLexeme(lx);
        QChar c = getChar();
        if (c.unicode() == 0) {
            // The end mark is put back so that later calls meet it again and keep answering with
            // the end kind, however often the parser asks.
            ungetChar();
            lx.kind = endKind;
            return lx;
        }
        if (!c.isDigit()) {
            // The character stays consumed, so the next call moves on to what follows it. Kind 0
            // is what the parser reports as an unknown symbol.
            lx.kind = 0;
            return lx;
        }
        int n = 0;
        while (c.isDigit()) {
            n = n * 10 + c.digitValue();
            c = getChar();
        }
        // The loop stops one character after the number; that character is returned so that it is
        // not lost to the next call.
        ungetChar();
        lx.kind = quint16(n);
        lx.value = n;
        return lx;
    }

    quint16 endKind;
};

// Lexer that never gets anywhere: every lexeme is unreadable.
class StuckLex : public Lex
{
public:
    explicit StuckLex(const Source &s) : Lex(s) {}
    Lexeme nextLexeme() override { return Lexeme(); }
};

// A snapshot taken at the moment of a reduction, while the right side is still on the stack. The
// three vectors run in parallel, leftmost symbol first.
struct Reduction
{
    int rule;
    int valueCountBefore;
    std::vector<int> rightKinds;
    std::vector<int> rightLines;
    std::vector<int> rightColumns;
};

// Parser that builds no result: it counts the calls of the base's hooks and records each
// reduction, so the tests can compare the course of a parse with the grammar. The hooks' effects
// are read from the public members afterwards.
class RecordingParser : public BaseParser
{
public:
    RecordingParser(const Source &s, ParseTable *t, quint16 end, bool stuck = false)
        : BaseParser(s, t), endKind(end), stuckLexer(stuck)
    {
        // Called from here because a base class constructor cannot reach this class's override,
        // and because the lexer needs endKind and stuckLexer to be set already.
        attachSource(s);
    }

    void attachSource(const Source &s) override
    {
        if (stuckLexer)
            lexer = new StuckLex(s);
        else
            lexer = new NumberLex(s, endKind);
    }
    void onStart() override { ++starts; }
    void onAccept() override { ++accepts; }
    void onFailure() override
    {
        // The base's own handling must still run; the count is added to it and does not replace
        // it.
        BaseParser::onFailure();
        ++failures;
    }
    void onAction(const quint16 *) override { ++actions; }
    // Governs syntax errors. Unknown symbols do not end the parse even with the default of
    // stopping, as unknownSymbolsThenValidText shows.
    int stopOnError() override { return stopAtFirstError ? 1 : 0; }

    void reduce(int rule) override
    {
        Reduction r;
        r.rule = rule;
        r.valueCountBefore = valueCount;
        // Rules are numbered from 1 and the arrays from 0. The right side is the topmost part of
        // the value stack: for rule 9, with length 7 and seven values present, entries 0 to 6 are
        // recorded. A rule of length 0 records none.
        const int length = table->ruleLength[rule - 1];
        for (int i = valueCount - length; i < valueCount; ++i) {
            r.rightKinds.push_back(values[std::size_t(i)].kind);
            r.rightLines.push_back(values[std::size_t(i)].line);
            r.rightColumns.push_back(values[std::size_t(i)].column);
        }
        reductions.push_back(r);
    }

    std::vector<int> rules() const
    {
        std::vector<int> out;
        for (const Reduction &r : reductions)
            out.push_back(r.rule);
        return out;
    }

    QStringList messages() const
    {
        QStringList out;
        for (const ParserMessage &m : *errors)
            out << QStringLiteral("%1@%2").arg(m.text).arg(m.line);
        return out;
    }

    quint16 endKind;
    bool stuckLexer;
    bool stopAtFirstError = true;
    int starts = 0;
    int accepts = 0;
    int failures = 0;
    int actions = 0;
    std::vector<Reduction> reductions;
};

// Makes a real copy, so a test can damage its image without touching the compiled table the other
// tests load.
QByteArray imageCopy(const unsigned char *image, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(image), int(size));
}

// Points into the array, so the result is valid only as long as the array exists and is not
// changed.
const unsigned char *bytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

// Copying the two bytes avoids reading a 16-bit value through a pointer that may not be aligned
// for it.
quint16 word(const QByteArray &a, int offset)
{
    quint16 v;
    std::memcpy(&v, a.constData() + offset, 2);
    return v;
}

// data() detaches a shared array first, so changing badRule leaves good as it was.
void setWord(QByteArray &a, int offset, quint16 v)
{
    std::memcpy(a.data() + offset, &v, 2);
}

// Turns a braced list into a typed value for the data rows. Its parentheses also keep the commas
// from being read as separate arguments of QCOMPARE.
std::vector<int> ruleList(std::initializer_list<int> l)
{
    return std::vector<int>(l);
}

} // namespace

// Needed for the rules column of accepted_data, whose values pass through Qt's meta-type system.
Q_DECLARE_METATYPE(std::vector<int>)

class TestEqParser : public QObject
{
    Q_OBJECT

private slots:
    void tablesLoad();
    void tableGrammarShape();
    void refusedImages_data();
    void refusedImages();
    void cellChangeWithSameSum();
    void sizedLoaderChecksNumbers();
    void accepted_data();
    void accepted();
    void emptyXmlText();
    void unknownSymbolsThenValidText();
    void reducedLexemePosition();
    void syntaxErrorLine();
    void kindOutsideTable();
    void noTable();
    void secondRunKeepsMessages();
    void continueAfterError();
    void runawayLexer();
    void nestingLimit();
    void deepNestingStopsAtStackLimit();
};

// Covers both ways of loading: with the image size for the first table, without it for the second.
// The caller owns the returned table, hence the smart pointers.
void TestEqParser::tablesLoad()
{
    std::unique_ptr<ParseTable> xml(loadParseTable(xmlParseTableImage, xmlParseTableImageSize));
    QVERIFY(xml);
    QCOMPARE(int(xml->rowCount), 90);
    QCOMPARE(int(xml->ruleCount), 56);
    QCOMPARE(int(xml->columnCount), 36);
    QCOMPARE(int(xml->terminalCount), 18);
    std::unique_ptr<ParseTable> frel(loadParseTable(frelParseTableImage));
    QVERIFY(frel);
    QCOMPARE(int(frel->rowCount), 51);
    QCOMPARE(int(frel->ruleCount), 19);
    QCOMPARE(int(frel->columnCount), 22);
}

void TestEqParser::tableGrammarShape()
{
    // Both tables: the only accept cell is state 1 under the start symbol,
    // and rule 1 is reduced in state 2 at the end of the input.
    struct { const unsigned char *image; int end; } tables[] = {
        {xmlParseTableImage, XML_END_OF_INPUT}, {frelParseTableImage, FREL_END_OF_INPUT}};
    for (const auto &t : tables) {
        std::unique_ptr<ParseTable> table(loadParseTable(t.image));
        QVERIFY(table);
        int accepts = 0;
        for (int s = 0; s < table->rowCount; ++s)
            for (int c = 0; c < table->columnCount; ++c)
                if (table->rows[s][c] == 0)
                    ++accepts;
        QCOMPARE(accepts, 1);
        QCOMPARE(int(table->rows[0][0]), 0);
        // States and symbol kinds count from 1 while the arrays count from 0, so state 2 is row 1
        // and the end kind is column end - 1.
        QCOMPARE(parseCellAction(table->rows[1][t.end - 1]), int(PARSE_REDUCE));
        QCOMPARE(parseCellArgument(table->rows[1][t.end - 1]), 1);
        QCOMPARE(int(table->ruleLeft[0]), 1);
        QCOMPARE(int(table->ruleLength[0]), 1);
    }
}

// Offsets are bytes from the start of the image. The offset -1 is no position but selects the
// change of a table cell near the end, where 1 is added to a whole 16-bit word.
void TestEqParser::refusedImages_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("delta");
    QTest::newRow("signature character") << 3 << 1;
    QTest::newRow("no NUL after signature") << 11 << int('x');
    QTest::newRow("checksum") << 20 << 1;
    QTest::newRow("one cell") << -1 << 1;
}

void TestEqParser::refusedImages()
{
    QFETCH(int, offset);
    QFETCH(int, delta);
    QByteArray image = imageCopy(xmlParseTableImage, xmlParseTableImageSize);
    if (offset < 0) {
        const int cell = image.size() - 40;
        setWord(image, cell, quint16(word(image, cell) + delta));
    } else {
        image[offset] = char(image[offset] + delta);
    }
    // Both forms of the loader must refuse the image; the size adds checks but replaces none of
    // these.
    QVERIFY(loadParseTable(bytes(image)) == nullptr);
    QVERIFY(loadParseTable(bytes(image), std::size_t(image.size())) == nullptr);
}

void TestEqParser::cellChangeWithSameSum()
{
    QByteArray image = imageCopy(frelParseTableImage, frelParseTableImageSize);
    const int a = image.size() - 2;
    const int b = image.size() - 4;
    // Adding 5 to the last word and taking 5 from the one before leaves their sum as it was, also
    // if a word wraps round at 16 bits, so the loader still accepts the image.
    setWord(image, a, quint16(word(image, a) + 5));
    setWord(image, b, quint16(word(image, b) - 5));
    std::unique_ptr<ParseTable> t(loadParseTable(bytes(image)));
    QVERIFY(t);

    // A change in the rule arrays is not seen by the checksum either.
    QByteArray rules = imageCopy(frelParseTableImage, frelParseTableImageSize);
    // The left sides start at byte 22 with one word for each of the 19 rules. Byte 60 therefore
    // starts the next array, and 62 is its second entry.
    setWord(rules, 22 + 2 * 19 + 2, 7);
    std::unique_ptr<ParseTable> r(loadParseTable(bytes(rules)));
    QVERIFY(r);
}

void TestEqParser::sizedLoaderChecksNumbers()
{
    const QByteArray good = imageCopy(xmlParseTableImage, xmlParseTableImageSize);
    // Shorter than the counts announce.
    QVERIFY(!loadParseTable(bytes(good), std::size_t(good.size() - 2)));
    QVERIFY(!loadParseTable(bytes(good), 10));
    // A rule whose left side is no nonterminal.
    QByteArray badRule = good;
    // Writes 40 as the left side of the first rule, a number beyond the 36 columns of this table.
    setWord(badRule, 22, 40);
    QVERIFY(!loadParseTable(bytes(badRule), std::size_t(badRule.size())));
    // An image that does not start on a 16-bit boundary.
    QByteArray shifted(1, '\0');
    shifted += good;
    // The spare byte in front moves the image to an odd address while its contents stay intact, so
    // the refusal can come from the alignment alone.
    QVERIFY(!loadParseTable(bytes(shifted) + 1, std::size_t(good.size())));
    QVERIFY(!loadParseTable(nullptr));
}

// Rules are listed in the order they are reduced, inner parts first and rule 1 last. In the second
// row, rule 43 reduces the text 20, rule 9 the element around it, then come rules 2 and 1.
// Comments must not change the list, so both frel rows expect the same one.
void TestEqParser::accepted_data()
{
    QTest::addColumn<bool>("xml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<int>>("rules");
    QTest::newRow("xml empty element") << true << "33 19 28" << ruleList({12, 2, 1});
    QTest::newRow("xml element with text") << true << "33 19 32 20 34 19 32" << ruleList({43, 9, 2, 1});
    QTest::newRow("xml element with attribute") << true << "33 19 19 35 21 28"
                                                << ruleList({56, 50, 10, 2, 1});
    QTest::newRow("frel assignment") << false << "8 14 9 21" << ruleList({12, 11, 8, 6, 5, 3, 1});
    QTest::newRow("frel with comments") << false << "/* a */ 8 14 // b\r\n 9 21 // end"
                                        << ruleList({12, 11, 8, 6, 5, 3, 1});
}

void TestEqParser::accepted()
{
    QFETCH(bool, xml);
    QFETCH(QString, text);
    QFETCH(std::vector<int>, rules);
    RecordingParser p(Source(text), loadParseTable(xml ? xmlParseTableImage : frelParseTableImage),
                      xml ? XML_END_OF_INPUT : FREL_END_OF_INPUT);
    QCOMPARE(p.parse(), 0);
    QCOMPARE(p.rules(), rules);
    QCOMPARE(p.starts, 1);
    QCOMPARE(p.accepts, 1);
    QCOMPARE(p.failures, 0);
    QVERIFY(!p.failed);
    QVERIFY(p.errors->empty());
    // There must be more actions than reductions, so steps of other kinds pass through onAction()
    // as well.
    QVERIFY(p.actions > int(rules.size()));
    // reduce() saw each rule's right side on the stack, in grammar order.
    const Reduction &last = p.reductions.back();
    QCOMPARE(last.rightKinds, std::vector<int>{2});
}

void TestEqParser::emptyXmlText()
{
    RecordingParser p(Source(QString()), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT);
    QCOMPARE(p.parse(), 0xFFFF);
    QCOMPARE(p.messages(), QStringList{QStringLiteral("Syntax error@1")});
    QCOMPARE(p.failures, 1);
    QVERIFY(p.failed);
}

// Unknown symbols are reported and passed over, so the rest reduces just like "33 19 28" alone.
// Even so the run counts as failed: onFailure() is called in place of onAccept(), and the result
// is 0xFFFF.
void TestEqParser::unknownSymbolsThenValidText()
{
    RecordingParser p(Source(QStringLiteral("? ? 33 19 28")), loadParseTable(xmlParseTableImage),
                      XML_END_OF_INPUT);
    QCOMPARE(p.parse(), 0xFFFF);
    QCOMPARE(p.messages(), (QStringList{QStringLiteral("Unknown symbol@1"), QStringLiteral("Unknown symbol@1")}));
    QCOMPARE(p.rules(), ruleList({12, 2, 1}));
    QCOMPARE(p.accepts, 0);
    QCOMPARE(p.failures, 1);
}

void TestEqParser::reducedLexemePosition()
{
    RecordingParser p(Source(QStringLiteral("\r\n  33 19 32 20 34 19 32")), loadParseTable(xmlParseTableImage),
                      XML_END_OF_INPUT);
    QCOMPARE(p.parse(), 0);
    // Rule 9: 4 -> 33 19 32 15 34 19 32, with 15 the reduced text (rule 43).
    const Reduction &r9 = p.reductions[1];
    QCOMPARE(r9.rule, 9);
    QCOMPARE(r9.rightKinds, (std::vector<int>{33, 19, 32, 15, 34, 19, 32}));
    QCOMPARE(r9.valueCountBefore, 7);
    QCOMPARE(r9.rightLines[3], 2);
    QCOMPARE(r9.rightColumns[3], 12); // the column of the "20" it came from
    // Rule 2 sees the element reduced by rule 9, stamped with its first lexeme.
    const Reduction &r2 = p.reductions[2];
    QCOMPARE(r2.rule, 2);
    QCOMPARE(r2.valueCountBefore, 1);
    QCOMPARE(r2.rightKinds, std::vector<int>{4});
    QCOMPARE(r2.rightLines[0], 2);
    QCOMPARE(r2.rightColumns[0], 3);
}

void TestEqParser::syntaxErrorLine()
{
    RecordingParser p(Source(QStringLiteral("33\r\n19 20 19 19")), loadParseTable(xmlParseTableImage),
                      XML_END_OF_INPUT);
    QCOMPARE(p.parse(), 0xFFFF);
    QCOMPARE(p.messages(), QStringList{QStringLiteral("Syntax error@2")});
    QCOMPARE(p.failures, 1);
    QCOMPARE(p.accepts, 0);
}

// 500 lies far beyond the 36 columns, so it must be turned into a syntax error before it is used
// as an index into a table row.
void TestEqParser::kindOutsideTable()
{
    RecordingParser p(Source(QStringLiteral("33 19 500")), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT);
    QCOMPARE(p.parse(), 0xFFFF);
    QCOMPARE(p.messages(), QStringList{QStringLiteral("Syntax error@1")});
}

void TestEqParser::noTable()
{
    QByteArray broken = imageCopy(xmlParseTableImage, xmlParseTableImageSize);
    // Spoils the signature, so the loader returns null and the parser is built without a table. It
    // must then fail with one message and no reduction.
    broken[0] = 'q';
    RecordingParser p(Source(QStringLiteral("33 19 28")), loadParseTable(bytes(broken)), XML_END_OF_INPUT);
    QCOMPARE(p.parse(), 0xFFFF);
    QCOMPARE(p.errors->size(), std::size_t(1));
    QVERIFY(p.failed);
    QVERIFY(p.reductions.empty());
}

void TestEqParser::secondRunKeepsMessages()
{
    RecordingParser p(Source(QStringLiteral("? 33 19 28")), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT);
    QCOMPARE(p.parse(), 0xFFFF);
    // The lexer is set back to the start of the text, but the message list is not emptied between
    // runs: the "?" adds one message each time, which makes two.
    p.lexer->reset();
    QCOMPARE(p.parse(), 0xFFFF);
    QCOMPARE(p.errors->size(), std::size_t(2));
    QCOMPARE(p.starts, 2);
}

// The parser drops the unexpected 20 and goes on with 28, so the reductions are those of "33 19
// 28".
void TestEqParser::continueAfterError()
{
    RecordingParser p(Source(QStringLiteral("33 19 20 28")), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT);
    p.stopAtFirstError = false;
    QCOMPARE(p.parse(), 0xFFFF);
    QCOMPARE(p.messages(), QStringList{QStringLiteral("Syntax error@1")});
    QCOMPARE(p.rules(), ruleList({12, 2, 1}));
    QCOMPARE(p.failures, 2); // the error, and the acceptance with a message
    QCOMPARE(p.accepts, 0);
}

void TestEqParser::runawayLexer()
{
    // A lexer that never moves, and a parser that never stops on errors at the
    // end of its input: both end with a bounded message list.
    RecordingParser stuck(Source(QStringLiteral("x")), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT, true);
    QCOMPARE(stuck.parse(), 0xFFFF);
    QVERIFY(stuck.errors->size() <= 1001);
    QCOMPARE(stuck.errors->back().text, QStringLiteral("Too many errors"));

    // After 33 the lexer keeps returning the end kind, so dropping the offending lexeme brings no
    // progress and the error comes up again until the limit ends the run.
    RecordingParser open(Source(QStringLiteral("33")), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT);
    open.stopAtFirstError = false;
    QCOMPARE(open.parse(), 0xFFFF);
    QVERIFY(open.errors->size() <= 1001);
    QCOMPARE(open.errors->back().text, QStringLiteral("Too many errors"));
}

// Each level opens with "33 19 32" and closes with "34 19 32", so nested(1) is the text of the row
// "xml element with text".
static QString nested(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("33 19 32 ");
    text += QStringLiteral("20 ");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("34 19 32 ");
    return text;
}

void TestEqParser::nestingLimit()
{
    RecordingParser ok(Source(nested(100)), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT);
    QCOMPARE(ok.parse(), 0);

    // The same text passes under the default limit. The 100 opening parts put 300 symbols on the
    // stack before anything closes, far more than the 50 allowed here.
    RecordingParser limited(Source(nested(100)), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT);
    limited.setStackLimit(50);
    QCOMPARE(limited.stackLimit(), 50);
    QCOMPARE(limited.parse(), 0xFFFF);
    QCOMPARE(limited.errors->back().text, QStringLiteral("Nesting too deep"));
    QVERIFY(limited.stateCount <= 50);
}

void TestEqParser::deepNestingStopsAtStackLimit()
{
    // Deeper than the 16-bit stack counts can hold: refused, not wrapped.
    RecordingParser p(Source(nested(25000)), loadParseTable(xmlParseTableImage), XML_END_OF_INPUT);
    QCOMPARE(p.parse(), 0xFFFF);
    QCOMPARE(p.errors->back().text, QStringLiteral("Nesting too deep"));
    QCOMPARE(int(p.stateCount), 65535);
    QCOMPARE(int(p.valueCount), 65534);
}

QTEST_APPLESS_MAIN(TestEqParser)
#include "tst_eqparser.moc"
