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
    void keywordWideCharacters();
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
    QCOMPARE(v.steps, 1);
    QCOMPARE(v.consumed, 0);
    LKeyword k(nullptr, 0, 0);
    QCOMPARE(k.stateCount, 1);
    QCOMPARE(k.match(QString()), 0);
}

void TestEqAutomata::keywordEqualWords()
{
    const QString words[] = {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("a")};
    LKeyword k(words, 3, 0);
    QCOMPARE(k.stateCount, 3);
    QCOMPARE(k.classCount, 256);
    QCOMPARE(k.match(QStringLiteral("a")), 1);
    QCOMPARE(k.text, QStringLiteral("a"));
    QCOMPARE(k.match(QStringLiteral("ab")), 2);
    QCOMPARE(k.match(QStringLiteral("abc")), 2);
    QCOMPARE(k.consumed, 2);
    QCOMPARE(k.text, QStringLiteral("ab"));
    QCOMPARE(k.match(QStringLiteral("b")), 0);
    QCOMPARE(k.consumed, 0);
    QVERIFY(k.prefixes.empty());
    QCOMPARE(int(k.prefixIndex.size()), 3);
}

void TestEqAutomata::keywordDeeperState()
{
    const QString words[] = {QStringLiteral("abc"), QStringLiteral("a"), QString()};
    LKeyword k(words, 3, 0);
    QCOMPARE(k.match(QStringLiteral("ab")), 0);
    QCOMPARE(k.match(QStringLiteral("a")), 2);
    QCOMPARE(k.match(QStringLiteral("abc")), 1);
    QCOMPARE(k.stateCount, 4);
}

void TestEqAutomata::keywordWordLists()
{
    const QString words[] = {QStringLiteral("ab"), QStringLiteral("ac")};
    LKeyword k(words, 2, 1);
    const int stateOfA = k.prefixIndex.at(QStringLiteral("a"));
    QCOMPARE(k.wordsAt(stateOfA), (std::vector<int>{1, 2}));
    QCOMPARE(k.wordsAt(k.prefixIndex.at(QStringLiteral("ab"))), std::vector<int>{1});
    QVERIFY(k.wordsAt(0).empty());
    QCOMPARE(k.match(QStringLiteral("ac")), 2);
    QCOMPARE(k.wordsAt(-1), std::vector<int>{2});
    QCOMPARE(rowOrLast(k, 99), std::vector<int>{2});

    LKeyword noLists(words, 2, 0);
    QVERIFY(noLists.wordsAt(stateOfA).empty());
}

void TestEqAutomata::keywordWideCharacters()
{
    // U+2212 as a one-character word is reached from state 1 through the flat
    // index 8722 (a cell of a later row); enough states make that cell exist.
    QStringList list;
    for (int i = 0; i < 40; ++i)
        list << QStringLiteral("w%1x").arg(i, 2, 10, QLatin1Char('0'));
    list << QString(QChar(0x2212)) << QString(QChar(0x2254));
    std::vector<QString> words(list.begin(), list.end());
    LKeyword k(words.data(), int(words.size()), 0);
    QVERIFY(k.stateCount * 256 > 8722);
    QCOMPARE(k.match(QString(QChar(0x2212))), 41);
    QCOMPARE(k.match(QStringLiteral("w07x")), 8);
    // Every narrow word still reads as itself: the wide cells took no cell
    // that a narrow character uses.
    for (int i = 0; i < 40; ++i)
        QCOMPARE(k.match(words[std::size_t(i)]), i + 1);
    QCOMPARE(k.match(QString(QChar(0x2254))), 42);

    // In a small table the flat cell lies past the end: no transition.
    const QString small[] = {QStringLiteral("ab"), QString(QChar(0x2212))};
    LKeyword s(small, 2, 0);
    QVERIFY(s.stateCount * 256 <= 0x2212);
    QCOMPARE(s.match(QString(QChar(0x2212))), 0);
    QCOMPARE(s.consumed, 0);

    // U+0161 from state 1 lands on the cell of "a" then "a": the narrow cell
    // keeps its meaning whichever word comes first.
    const QString clash1[] = {QStringLiteral("aa"), QString(QChar(0x161))};
    const QString clash2[] = {QString(QChar(0x161)), QStringLiteral("aa")};
    LKeyword c1(clash1, 2, 0);
    LKeyword c2(clash2, 2, 0);
    QCOMPARE(c1.match(QStringLiteral("aa")), 1);
    QCOMPARE(c2.match(QStringLiteral("aa")), 2);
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
    QCOMPARE(QFileInfo(path).size(), qint64(22 + 4 * built.stateCount * (built.classCount + 1)));

    LKeyword loaded;
    QCOMPARE(loaded.stateCount, 0);
    QCOMPARE(loaded.loadTable(path), 0);
    QCOMPARE(loaded.stateCount, built.stateCount);
    QCOMPARE(loaded.classCount, 256);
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
    QCOMPARE(k.loadTable(dir.filePath(QStringLiteral("missing.cts"))), -1);
    QCOMPARE(k.match(QStringLiteral("ab")), 1);
    QCOMPARE(k.saveTable(dir.filePath(QStringLiteral("no/such/folder/x.cts"))), -1);

    // Sizes no table can have are refused; nothing changes.
    const QString path = dir.filePath(QStringLiteral("huge.cts"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out << qint32(1) << qint32(0) << qint32(0x7FFFFFFF) << qint32(0x7FFFFFFF) << qint32(0);
    f.close();
    QCOMPARE(k.loadTable(path), -1);
    QCOMPARE(k.stateCount, 3);
    QCOMPARE(k.match(QStringLiteral("ab")), 1);

    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QDataStream neg(&f);
    neg << qint32(1) << qint32(0) << qint32(-5) << qint32(256) << qint32(0);
    f.close();
    QCOMPARE(k.loadTable(path), -1);
}

void TestEqAutomata::keywordDamagedTable()
{
    // A short file reads as far as it goes; cells that lead outside the table
    // end the run instead of reading past it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.cts"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out << qint32(1) << qint32(0) << qint32(2) << qint32(256) << qint32(0);
    for (int i = 0; i < 256; ++i)
        out << qint32(i == 'a' ? 2 : (i == 'b' ? 999 : 0));
    f.close(); // the second row, the acceptance values and the character are missing

    LKeyword k;
    QCOMPARE(k.loadTable(path), 0);
    QCOMPARE(k.stateCount, 2);
    QCOMPARE(k.match(QStringLiteral("a")), 0);
    QCOMPARE(k.consumed, 1);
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
    QTest::newRow("qualified") << "svg:circle" << 1 << "svg" << "circle" << 10;
    QTest::newRow("XML") << "XML" << 2 << "" << "XML" << 3;
    QTest::newRow("doctype") << "DocType x" << 3 << "" << "DocType" << 7;
    QTest::newRow("ends with colon") << "a:" << 1 << "" << "a" << 2;
    QTest::newRow("digit first") << "1abc" << 0 << "" << "" << 0;
    QTest::newRow("digits dots dashes") << "m-o.1_x>" << 1 << "" << "m-o.1_x" << 7;
    QTest::newRow("second colon stops") << "a:b:c" << 1 << "a" << "b" << 3;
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
    QTest::newRow("named") << "&lt;" << 1 << "&lt;" << -1 << 4;
    QTest::newRow("named with digits") << "&frac12;x" << 1 << "&frac12;" << -1 << 8;
    QTest::newRow("decimal") << "&#960;" << 2 << "&#960;" << 960 << 6;
    QTest::newRow("hexadecimal") << "&#x3C0;" << 2 << "&#x3C0;" << 960 << 7;
    QTest::newRow("hexadecimal upper X") << "&#X3c0;" << 2 << "&#X3c0;" << 960 << 7;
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
    QTest::newRow("decimal 960") << amp("\"&#960;\"") << 1 << amp("\xcf\x80") << 1;
    QTest::newRow("named kept") << amp("\"&alpha;\"") << 1 << "&alpha;" << 0;
    QTest::newRow("amp blank") << amp("\"& x\"") << 1 << "& x" << 0;
    QTest::newRow("unfinished before quote") << amp("\"&am\"") << 1 << "&am" << 0;
    QTest::newRow("unfinished then text") << amp("\"&amx;\"") << 1 << "&amx;" << 0;
    QTest::newRow("digits without semicolon") << amp("\"&#12a\"") << 1 << "&#12a" << 0;
    QTest::newRow("upper X kept") << amp("\"&#X41;\"") << 1 << "&#X41;" << 0;
    QTest::newRow("two ampersands") << amp("\"&&lt;\"") << 1 << "&<" << 0;
    QTest::newRow("empty") << amp("\"\"") << 1 << "" << 0;
    QTest::newRow("wide text") << amp("\"\xe2\x88\x91x\"") << 1 << amp("\xe2\x88\x91x") << 0;
    QTest::newRow("astral character") << amp("\"&#x1D400;\"") << 1 << amp("\xf0\x9d\x90\x80") << 1;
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
    if (!text.endsWith(QLatin1String(" w")))
        QCOMPARE(s.consumed, text.size());
    else
        QCOMPARE(s.consumed, 3);
}

void TestEqAutomata::xmlStringQuotes()
{
    LXMLString dq(QChar('"'));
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
    QCOMPARE(s.consumed, 4);
    s.restart();
    QCOMPARE(s.run(QStringLiteral("\"a&lt;")), 0);
}

void TestEqAutomata::xmlStringHugeReference()
{
    // A numeric reference far beyond any character number: marked, replaced,
    // and the run goes on (no undefined arithmetic on the way).
    const QString text = QStringLiteral("\"a&#") + QString(40, QChar('9')) + QStringLiteral(";b\"");
    LXMLString s(QChar('"'));
    QCOMPARE(s.run(text), 1);
    QCOMPARE(int(s.overflow), 1);
    QCOMPARE(int(s.wideCharacter), 1);
    QCOMPARE(s.value, QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + QStringLiteral("b"));
    const QString hex = QStringLiteral("\"&#x") + QString(30, QChar('F')) + QStringLiteral(";\"");
    s.restart();
    QCOMPARE(s.run(hex), 1);
    QCOMPARE(s.value, QString(QChar(QChar::ReplacementCharacter)));
}

QTEST_APPLESS_MAIN(TestEqAutomata)
#include "tst_eqautomata.moc"
