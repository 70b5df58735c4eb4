// Lexeme automata of the formula library: the base run, keyword tries and
// their table files, XML names, identifiers, entity references and quoted
// attribute values.
#include "LAuto.h"
#include "LEntity.h"

#include <QtTest>
#include <QTemporaryDir>

namespace {

QString amp(const char *s)
{
    // Bytes written as escapes in the test rows are read as UTF-8, so "\xc3\xa9" becomes one
    // character and not two.
    return QString::fromUtf8(s);
}

} // namespace

class TestEqAutomata : public QObject
{
    Q_OBJECT

private slots:
    void emptyTextCallsStepOnce();
    void keywordEqualWords();
    void keywordDeeperState();
    void keywordWordLists();
    void keywordWideCharacters_data();
    void keywordWideCharacters();
    void keywordWideTransitionsInFile();
    void keywordTableRoundTrip();
    void keywordTableErrors();
    void keywordDamagedTable();
    void xmlVar_data();
    void xmlVar();
    void cVar();
    void entity_data();
    void entity();
    void entityOverflow();
    void xmlString_data();
    void xmlString();
    void xmlStringQuotes();
    void xmlStringUnclosed();
    void xmlStringHugeReference();
};

namespace {
// Counts how often run() calls step() and passes each call on, so the automaton itself behaves as
// usual.
class CountingVar : public LCVar
{
public:
    void step() override
    {
        ++steps;
        LCVar::step();
    }
    int steps = 0;
};
} // namespace

void TestEqAutomata::emptyTextCallsStepOnce()
{
    CountingVar v;
    QCOMPARE(v.run(QString()), 0);
    // Even without a character the loop body runs once, so a step() must cope with having nothing
    // to read.
    QCOMPARE(v.steps, 1);
    QCOMPARE(v.consumed, 0);
    // A null word pointer is fine with a count of 0. Such a table still has its start state, and
    // no text matches.
    LKeyword k(nullptr, 0, 0);
    QCOMPARE(k.stateCount, 1);
    QCOMPARE(k.match(QString()), 0);
}

void TestEqAutomata::keywordEqualWords()
{
    // "a" is given twice. Words are numbered from 1 and the first number stays, so matching "a"
    // gives 1 and not 3.
    const QString words[] = {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("a")};
    LKeyword k(words, 3, 0);
    // One state for each different prefix: the start, "a" and "ab".
    QCOMPARE(k.stateCount, 3);
    QCOMPARE(k.classCount, 256);
    QCOMPARE(k.match(QStringLiteral("a")), 1);
    QCOMPARE(k.text, QStringLiteral("a"));
    QCOMPARE(k.match(QStringLiteral("ab")), 2);
    // The longest readable prefix counts, and the rest of the text is left for the caller: "abc"
    // stops after two characters.
    QCOMPARE(k.match(QStringLiteral("abc")), 2);
    QCOMPARE(k.consumed, 2);
    QCOMPARE(k.text, QStringLiteral("ab"));
    QCOMPARE(k.match(QStringLiteral("b")), 0);
    QCOMPARE(k.consumed, 0);
    // With 0 as third argument the word lists are not kept, but the map from prefix to state is,
    // with one entry for each of the three states.
    QVERIFY(k.prefixes.empty());
    QCOMPARE(int(k.prefixIndex.size()), 3);
}

void TestEqAutomata::keywordDeeperState()
{
    const QString words[] = {QStringLiteral("abc"), QStringLiteral("a"), QString()};
    LKeyword k(words, 3, 0);
    // The run reaches the state of "ab", which is no word, and the answer is 0. It does not go
    // back to "a", although that is word 2.
    QCOMPARE(k.match(QStringLiteral("ab")), 0);
    QCOMPARE(k.match(QStringLiteral("a")), 2);
    QCOMPARE(k.match(QStringLiteral("abc")), 1);
    // The start, "a", "ab" and "abc". The empty word adds no state, yet it still takes a number in
    // the list.
    QCOMPARE(k.stateCount, 4);
}

void TestEqAutomata::keywordWordLists()
{
    const QString words[] = {QStringLiteral("ab"), QStringLiteral("ac")};
    LKeyword k(words, 2, 1);
    const int stateOfA = k.prefixIndex.at(QStringLiteral("a"));
    // With 1 as third argument each state lists the words that pass through it, and both words
    // begin with "a".
    QCOMPARE(k.wordsAt(stateOfA), (std::vector<int>{1, 2}));
    QCOMPARE(k.wordsAt(k.prefixIndex.at(QStringLiteral("ab"))), std::vector<int>{1});
    QVERIFY(k.wordsAt(0).empty());
    QCOMPARE(k.match(QStringLiteral("ac")), 2);
    // -1 asks for the state in which the last run ended, here that of "ac". The result therefore
    // depends on the match just before.
    QCOMPARE(k.wordsAt(-1), std::vector<int>{2});
    // An index beyond the table falls back to the last state in the same way.
    QCOMPARE(rowOrLast(k, 99), std::vector<int>{2});

    LKeyword noLists(words, 2, 0);
    QVERIFY(noLists.wordsAt(stateOfA).empty());
}

void TestEqAutomata::keywordWideCharacters_data()
{
    // Words are separated by "|"; "\u" escapes give characters above U+00FF.
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("consumed");
    const QString shCaron(QChar(0x0161)), le(QChar(0x2264)), minus(QChar(0x2212));
    QTest::newRow("narrow words") << "a|ab|b" << "ab" << 2 << 2;
    // U+0161 is 353, or 256 + 97, and 97 is "a". In a table with 256 cells per row, cell 353 of
    // one row is cell 97 of the next, so an unchecked index would read this character as a step on
    // "a" from the wrong state. The row proves that wide characters are looked up separately.
    QTest::newRow("U+0161 is not a then a") << "aa|" + shCaron << shCaron << 2 << 1;
    QTest::newRow("aa beside U+0161") << "aa|" + shCaron << "aa" << 1 << 2;
    QTest::newRow("U+0161 first, then aa") << shCaron + "|aa" << "aa" << 2 << 2;
    QTest::newRow("U+0161 is not a then a, U+0161 first") << shCaron + "|aa" << shCaron << 1 << 1;
    QTest::newRow("U+2264 in a small table") << "ab|" + le << le << 2 << 1;
    QTest::newRow("wide character after a narrow one") << "a|a" + minus << "a" + minus << 2 << 2;
    // The two signs look alike but are different characters, so the longer word must not match:
    // the run stops after "a" with word 1.
    QTest::newRow("hyphen is not the minus sign") << "a|a" + minus << "a-" << 1 << 1;
    QTest::newRow("minus sign is not the hyphen") << "a|a-" << "a" + minus << 1 << 1;
    QTest::newRow("wide then narrow") << minus + "x|" + minus << minus + "x" << 1 << 2;
    QTest::newRow("wide prefix of a longer word") << "x" + le + "y|x" + le << "x" + le << 2 << 2;
    QTest::newRow("two wide characters") << le + minus + "|" + le + le << le + le << 2 << 2;
    QTest::newRow("last code unit") << QString(QChar(0xFFFF)) + "|a" << QString(QChar(0xFFFF)) << 1 << 1;
    // 0x0361 has the low byte 0x61, the code of "a". Cutting the character down to a byte would
    // give word 1 here.
    QTest::newRow("same low byte as a narrow word") << "a|" + QString(QChar(0x0361)) << QString(QChar(0x0361)) << 2 << 1;
    // A wide character that no word uses ends the run at once, like any unknown narrow one.
    QTest::newRow("wide character without a word") << "a|" + le << minus << 0 << 0;
}

void TestEqAutomata::keywordWideCharacters()
{
    QFETCH(QString, words);
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, consumed);
    const QStringList list = words.split(QLatin1Char('|'));
    // The constructor takes a pointer and a count, so the words are copied into a vector, which
    // keeps them side by side in memory.
    const std::vector<QString> w(list.begin(), list.end());
    LKeyword k(w.data(), int(w.size()), 0);
    QCOMPARE(k.match(text), result);
    QCOMPARE(k.consumed, consumed);
    QCOMPARE(k.text, text.left(consumed));

    // A table of many states, where the narrow cells of later rows exist.
    QStringList padded = list;
    for (int i = 0; i < 60; ++i)
        padded << QStringLiteral("w%1x").arg(i, 2, 10, QLatin1Char('0'));
    const std::vector<QString> p(padded.begin(), padded.end());
    LKeyword big(p.data(), int(p.size()), 0);
    // The 60 extra words need at least 128 states: the start, "w", 6 for the tens, 60 for the
    // units and 60 for the "x". That makes 32768 cells, against the 16383 asked for. U+2212 is
    // 8722, which from the first row would fall into row 34, and such a row exists only in a table
    // of this size.
    QVERIFY(big.stateCount * 256 > 0xFFFF / 4);
    QCOMPARE(big.match(text), result);
    QCOMPARE(big.consumed, consumed);
    for (int i = 0; i < padded.size(); ++i) {
        // Equal words share the number of their first place, so the expected number is looked up
        // and not taken from i.
        const int first = padded.indexOf(padded.at(i)) + 1;
        QCOMPARE(big.match(padded.at(i)), first);
    }

    // Saved and loaded, the table reads the same.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.cts"));
    QCOMPARE(big.saveTable(path), 0);
    LKeyword loaded;
    QCOMPARE(loaded.loadTable(path), 0);
    QCOMPARE(loaded.match(text), result);
    QCOMPARE(loaded.consumed, consumed);
    // Every word is tried in the loaded table, not just the probe text, since a misplaced wide
    // transition could disturb a narrow word.
    for (const QString &word : padded)
        QCOMPARE(loaded.match(word), big.match(word));
}

void TestEqAutomata::keywordWideTransitionsInFile()
{
    QTemporaryDir dir;
    // Narrow words only: the file is exactly the automaton's tables.
    const QString narrow[] = {QStringLiteral("ab"), QStringLiteral("b")};
    LKeyword n(narrow, 2, 0);
    const QString narrowPath = dir.filePath(QStringLiteral("narrow.cts"));
    QCOMPARE(n.saveTable(narrowPath), 0);
    // The fixed part is 22 bytes: five 4-byte numbers in front and a 2-byte character at the end.
    // Each state adds 256 cells and its word number, so the 4 states for "ab" and "b" make 22 + 4
    // * 4 * 257 = 4134 bytes.
    QCOMPARE(QFileInfo(narrowPath).size(), qint64(22 + 4 * n.stateCount * 257));

    // Wide transitions follow as marked triples.
    const QString wide[] = {QStringLiteral("a") + QChar(0x2212), QString(QChar(0x2264))};
    LKeyword w(wide, 2, 0);
    const QString widePath = dir.filePath(QStringLiteral("wide.cts"));
    QCOMPARE(w.saveTable(widePath), 0);
    // The two words need two wide transitions. After the narrow tables come 8 bytes and then 12
    // bytes for each transition, 32 bytes in all.
    QCOMPARE(QFileInfo(widePath).size(), qint64(22 + 4 * w.stateCount * 257 + 8 + 2 * 12));

    // A damaged trailer (a state outside the table) is refused; nothing changes.
    QFile f(widePath);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Skips the narrow tables and the 8 bytes after them, so the write lands on the first number
    // of the first triple. Opening for reading and writing keeps the rest of the file as it was.
    f.seek(22 + 4 * w.stateCount * 257 + 8);
    QDataStream out(&f);
    out << qint32(w.stateCount + 5);
    f.close();
    LKeyword k(narrow, 2, 0);
    // Loading must check the whole file before it replaces anything: afterwards the automaton
    // still has its own states and still matches "ab".
    QCOMPARE(k.loadTable(widePath), -1);
    QCOMPARE(k.match(QStringLiteral("ab")), 1);
    QCOMPARE(k.stateCount, n.stateCount);

    // A cut trailer is refused as well.
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.resize(22 + 4 * w.stateCount * 257 + 8 + 12 + 5);
    f.close();
    QCOMPARE(k.loadTable(widePath), -1);
    QCOMPARE(k.match(QStringLiteral("b")), 2);
}

void TestEqAutomata::keywordTableRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString words[] = {QStringLiteral("&lt;"), QStringLiteral("&le;"), QStringLiteral("+"),
                             QStringLiteral("++"), QStringLiteral("sin")};
    LKeyword built(words, 5, 1);
    const QString path = dir.filePath(QStringLiteral("op.cts"));
    QCOMPARE(built.saveTable(path), 0);
    // No word has a wide character, so nothing follows the narrow tables. Twelve different
    // prefixes, the empty one included, give 22 + 4 * 12 * 257 = 12358 bytes.
    QCOMPARE(QFileInfo(path).size(), qint64(22 + 4 * built.stateCount * (built.classCount + 1)));

    LKeyword loaded;
    // An automaton made without arguments has no states at all, unlike one built from an empty
    // word list, which has 1.
    QCOMPARE(loaded.stateCount, 0);
    QCOMPARE(loaded.loadTable(path), 0);
    QCOMPARE(loaded.stateCount, built.stateCount);
    QCOMPARE(loaded.classCount, 256);
    // Besides whole words the probes have a word with text after it, a prefix that is no word, and
    // a text that fails on its first character.
    const QString probes[] = {QStringLiteral("&lt;"), QStringLiteral("&le;x"), QStringLiteral("+"),
                              QStringLiteral("++"), QStringLiteral("+++"), QStringLiteral("si"),
                              QStringLiteral("sin("), QStringLiteral("cos")};
    for (const QString &p : probes) {
        QCOMPARE(loaded.match(p), built.match(p));
        QCOMPARE(loaded.consumed, built.consumed);
        QCOMPARE(loaded.text, built.text);
    }
    // The trie's lists are not stored.
    QVERIFY(loaded.wordsAt(1).empty());
}

void TestEqAutomata::keywordTableErrors()
{
    QTemporaryDir dir;
    const QString words[] = {QStringLiteral("ab")};
    LKeyword k(words, 1, 0);
    // A failed load leaves the automaton usable with the words it had.
    QCOMPARE(k.loadTable(dir.filePath(QStringLiteral("missing.cts"))), -1);
    QCOMPARE(k.match(QStringLiteral("ab")), 1);
    // Saving does not create folders, so a path through a missing one fails.
    QCOMPARE(k.saveTable(dir.filePath(QStringLiteral("no/such/folder/x.cts"))), -1);

    // Sizes no table can have are refused; nothing changes.
    const QString path = dir.filePath(QStringLiteral("huge.cts"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    // The third and fourth numbers are the counts of states and classes. Their product is far
    // beyond the range of an int, so the sizes have to be checked before they are multiplied or
    // used to reserve memory.
    out << qint32(1) << qint32(0) << qint32(0x7FFFFFFF) << qint32(0x7FFFFFFF) << qint32(0);
    f.close();
    QCOMPARE(k.loadTable(path), -1);
    QCOMPARE(k.stateCount, 3);
    QCOMPARE(k.match(QStringLiteral("ab")), 1);

    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QDataStream neg(&f);
    // A negative count must be refused too and not be taken as a very large unsigned one.
    neg << qint32(1) << qint32(0) << qint32(-5) << qint32(256) << qint32(0);
    f.close();
    QCOMPARE(k.loadTable(path), -1);
}

void TestEqAutomata::keywordDamagedTable()
{
    // A file that ends early is refused and changes nothing; in a whole file,
    // cells that lead outside the table end the run instead of reading past it.
    QTemporaryDir dir;
    // Writes a table by hand and returns its path, or an empty string if the file can't be opened.
    // The file is closed when the lambda returns, so its contents are on disk before loadTable
    // reads them.
    auto write = [&dir](const QString &name, bool whole) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        QDataStream out(&f);
        // The header promises two states with 256 cells each.
        out << qint32(1) << qint32(0) << qint32(2) << qint32(256) << qint32(0);
        // The row of the start state: "a" leads to state 2 and "b" to state 999, which does not
        // exist. States count from 1, and 0 means no transition.
        for (int i = 0; i < 256; ++i)
            out << qint32(i == 'a' ? 2 : (i == 'b' ? 999 : 0));
        // The second row, the word numbers of both states (0 and 1) and the closing character.
        // Without them the file stops after the first row, short of what its header promises.
        if (whole) {
            for (int i = 0; i < 256; ++i)
                out << qint32(0);
            out << qint32(0) << qint32(1) << QChar(0);
        }
        return path;
    };
    const QString shortFile = write(QStringLiteral("short.cts"), false);
    const QString wholeFile = write(QStringLiteral("whole.cts"), true);
    QVERIFY(!shortFile.isEmpty() && !wholeFile.isEmpty());

    const QString words[] = {QStringLiteral("x")};
    LKeyword k(words, 1, 0);
    const int states = k.stateCount;
    QCOMPARE(k.loadTable(shortFile), -1);
    QCOMPARE(k.stateCount, states);
    QCOMPARE(k.match(QStringLiteral("x")), 1);

    // The bad cell does not stop the load. It is dealt with when a run meets it.
    QCOMPARE(k.loadTable(wholeFile), 0);
    QCOMPARE(k.stateCount, 2);
    QCOMPARE(k.match(QStringLiteral("a")), 1);
    QCOMPARE(k.consumed, 1);
    // 999 is beyond the 2 states, so the run ends there as if "b" had no transition, and nothing
    // is consumed.
    QCOMPARE(k.match(QStringLiteral("b")), 0);
    QCOMPARE(k.consumed, 0);
}

void TestEqAutomata::xmlVar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("local");
    QTest::addColumn<int>("consumed");
    // The result tells the sort of name: 1 for an ordinary one, 2 for xml and 3 for doctype, the
    // last two in any letter case.
    QTest::newRow("qualified") << "svg:circle" << 1 << "svg" << "circle" << 10;
    QTest::newRow("XML") << "XML" << 2 << "" << "XML" << 3;
    QTest::newRow("doctype") << "DocType x" << 3 << "" << "DocType" << 7;
    // The colon is consumed although no second part follows. The part before it then counts as the
    // local name and the prefix stays empty.
    QTest::newRow("ends with colon") << "a:" << 1 << "" << "a" << 2;
    QTest::newRow("digit first") << "1abc" << 0 << "" << "" << 0;
    QTest::newRow("digits dots dashes") << "m-o.1_x>" << 1 << "" << "m-o.1_x" << 7;
    // A name has one colon at most, so reading stops in front of the second one, after three
    // characters.
    QTest::newRow("second colon stops") << "a:b:c" << 1 << "a" << "b" << 3;
    // The local part alone decides about the special names, so a prefix does not hide xml.
    QTest::newRow("prefixed xml") << "m:xml" << 2 << "m" << "xml" << 5;
}

void TestEqAutomata::xmlVar()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, prefix);
    QFETCH(QString, local);
    QFETCH(int, consumed);
    LXMLVar v;
    v.restart();
    QCOMPARE(v.scan(text), result);
    QCOMPARE(v.consumed, consumed);
    // Prefix and local name are compared only after a match. For a text that is no name, the
    // result and the consumed length are what counts.
    if (result) {
        QCOMPARE(v.prefix, prefix);
        QCOMPARE(v.local, local);
    }
}

void TestEqAutomata::cVar()
{
    LCVar v;
    QCOMPARE(v.run(QStringLiteral("_x1+y")), 1);
    QCOMPARE(v.text, QStringLiteral("_x1"));
    QCOMPARE(v.consumed, 3);
    // Takes the automaton back to its start before it is used on another text.
    v.restart();
    QCOMPARE(v.run(QStringLiteral("9a")), 0);
    QCOMPARE(v.consumed, 0);
}

void TestEqAutomata::entity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("consumed");
    // Result 1 is a named reference and 2 a numeric one. A code of -1 in a row means that the code
    // is not checked.
    QTest::newRow("named") << "&lt;" << 1 << "&lt;" << -1 << 4;
    QTest::newRow("named with digits") << "&frac12;x" << 1 << "&frac12;" << -1 << 8;
    QTest::newRow("decimal") << "&#960;" << 2 << "&#960;" << 960 << 6;
    // 3C0 in hexadecimal is 3 * 256 + 12 * 16 = 960, the same character as in the decimal row.
    QTest::newRow("hexadecimal") << "&#x3C0;" << 2 << "&#x3C0;" << 960 << 7;
    QTest::newRow("hexadecimal upper X") << "&#X3c0;" << 2 << "&#X3c0;" << 960 << 7;
    // On failure the text and length cover what was read before the character that did not fit,
    // here the ampersand alone.
    QTest::newRow("digit after &") << "&1;" << 0 << "&" << -1 << 1;
    QTest::newRow("no semicolon") << "&lt" << 0 << "&lt" << -1 << 3;
    QTest::newRow("blank in name") << "&l t;" << 0 << "&l" << -1 << 2;
    QTest::newRow("empty") << "" << 0 << "" << -1 << 0;
}

void TestEqAutomata::entity()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, read);
    QFETCH(int, code);
    QFETCH(int, consumed);
    LCEntity e;
    QCOMPARE(e.run(text), result);
    QCOMPARE(e.text, read);
    QCOMPARE(e.consumed, consumed);
    if (code >= 0) {
        QCOMPARE(int(e.code), code);
        QCOMPARE(int(e.overflow), 0);
    }
}

void TestEqAutomata::entityOverflow()
{
    LCEntity e;
    // 65536 is one more than 16 bits can hold. The reference is still well formed, so the result
    // stays 2, and the caller has to look at the overflow mark before it uses the code.
    QCOMPARE(e.run(QStringLiteral("&#65536;")), 2);
    QCOMPARE(int(e.code), 0);
    QCOMPARE(int(e.overflow), 1);
    // A new run from state 1 starts clean.
    e.restart();
    QCOMPARE(e.run(QStringLiteral("&#65;")), 2);
    QCOMPARE(int(e.code), 65);
    QCOMPARE(int(e.overflow), 0);
}

void TestEqAutomata::xmlString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("wide");
    QTest::newRow("lt") << amp("\"a&lt;b\"") << 1 << "a<b" << 0;
    QTest::newRow("amp gt apos quot") << amp("\"&amp;&gt;&apos;&quot;\"") << 1 << amp("&>'\"") << 0;
    QTest::newRow("decimal 65") << amp("\"&#65;\"") << 1 << "A" << 0;
    QTest::newRow("hex 41") << amp("\"&#x41;\"") << 1 << "A" << 0;
    QTest::newRow("hex lower digits") << amp("\"&#xe9;\"") << 1 << amp("\xc3\xa9") << 0;
    // The last column is set by a numeric reference to a wide character: 960 sets it, while 233 in
    // the row above does not.
    QTest::newRow("decimal 960") << amp("\"&#960;\"") << 1 << amp("\xcf\x80") << 1;
    // Only the five names predefined in XML are replaced. Others stay in the value as written, for
    // a later step to resolve.
    QTest::newRow("named kept") << amp("\"&alpha;\"") << 1 << "&alpha;" << 0;
    QTest::newRow("amp blank") << amp("\"& x\"") << 1 << "& x" << 0;
    // A reference cut off by the closing quote is ordinary text, and the quote still ends the
    // value.
    QTest::newRow("unfinished before quote") << amp("\"&am\"") << 1 << "&am" << 0;
    QTest::newRow("unfinished then text") << amp("\"&amx;\"") << 1 << "&amx;" << 0;
    QTest::newRow("digits without semicolon") << amp("\"&#12a\"") << 1 << "&#12a" << 0;
    // Only a small x starts a hexadecimal number here, as XML has it. LCEntity takes the capital X
    // as well.
    QTest::newRow("upper X kept") << amp("\"&#X41;\"") << 1 << "&#X41;" << 0;
    // The second ampersand ends the first attempt, which stays as text, and begins a new
    // reference.
    QTest::newRow("two ampersands") << amp("\"&&lt;\"") << 1 << "&<" << 0;
    QTest::newRow("empty") << amp("\"\"") << 1 << "" << 0;
    // A wide character typed directly does not set the mark, in contrast to one given by number.
    QTest::newRow("wide text") << amp("\"\xe2\x88\x91x\"") << 1 << amp("\xe2\x88\x91x") << 0;
    // Characters above U+FFFF are stored as a surrogate pair, so the value is two code units long.
    QTest::newRow("astral character") << amp("\"&#x1D400;\"") << 1 << amp("\xf0\x9d\x90\x80") << 1;
    // A lone surrogate is no character and is replaced by U+FFFD.
    QTest::newRow("surrogate number") << amp("\"&#xD800;\"") << 1 << amp("\xef\xbf\xbd") << 1;
    QTest::newRow("text after value") << amp("\"v\" w") << 1 << "v" << 0;
}

void TestEqAutomata::xmlString()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, value);
    QFETCH(int, wide);
    LXMLString s(QChar('"'));
    QCOMPARE(s.run(text), result);
    QCOMPARE(s.value, value);
    QCOMPARE(int(s.wideCharacter), wide);
    // The consumed length includes both quotes. For the row with text behind the value it is 3,
    // the length of "v" with its quotes.
    if (!text.endsWith(QLatin1String(" w")))
        QCOMPARE(s.consumed, text.size());
    else
        QCOMPARE(s.consumed, 3);
}

void TestEqAutomata::xmlStringQuotes()
{
    LXMLString dq(QChar('"'));
    // The other kind of quote is plain text inside a value.
    QCOMPARE(dq.run(QStringLiteral("\"it's\"")), 1);
    QCOMPARE(dq.value, QStringLiteral("it's"));
    LXMLString sq(QChar('\''));
    QCOMPARE(sq.run(QStringLiteral("'say \"x\"'")), 1);
    QCOMPARE(sq.value, QStringLiteral("say \"x\""));
    // The other quote does not open a value.
    LXMLString wrong(QChar('\''));
    QCOMPARE(wrong.run(QStringLiteral("\"x\"")), 0);
    QCOMPARE(wrong.consumed, 0);
}

void TestEqAutomata::xmlStringUnclosed()
{
    LXMLString s(QChar('"'));
    QCOMPARE(s.run(QStringLiteral("\"abc")), 0);
    // The opening quote and three letters were read before the text ran out. A wrong opening quote
    // also gives 0, but with nothing consumed, so the length tells the two cases apart.
    QCOMPARE(s.consumed, 4);
    s.restart();
    // A finished reference at the end does not close the value.
    QCOMPARE(s.run(QStringLiteral("\"a&lt;")), 0);
}

void TestEqAutomata::xmlStringHugeReference()
{
    // A numeric reference far beyond any character number: marked, replaced,
    // and the run goes on (no undefined arithmetic on the way).
    const QString text = QStringLiteral("\"a&#") + QString(40, QChar('9')) + QStringLiteral(";b\"");
    LXMLString s(QChar('"'));
    QCOMPARE(s.run(text), 1);
    // Forty nines fit no integer type, so the value must stop growing once it is too large. The
    // overflow mark records that, and the run still succeeds.
    QCOMPARE(int(s.overflow), 1);
    QCOMPARE(int(s.wideCharacter), 1);
    // The whole reference becomes one replacement character, and the text on both sides is kept.
    QCOMPARE(s.value, QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + QStringLiteral("b"));
    const QString hex = QStringLiteral("\"&#x") + QString(30, QChar('F')) + QStringLiteral(";\"");
    s.restart();
    // Thirty hexadecimal digits take 120 bits, so the hexadecimal branch needs the same limit as
    // the decimal one.
    QCOMPARE(s.run(hex), 1);
    QCOMPARE(s.value, QString(QChar(QChar::ReplacementCharacter)));
}

// No slot here needs an application object, so none is created.
QTEST_APPLESS_MAIN(TestEqAutomata)
#include "tst_eqautomata.moc"
