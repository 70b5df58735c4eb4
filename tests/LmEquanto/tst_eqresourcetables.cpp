// The compiled resource tables: the shipped files are what the built-in lists
// give, byte for byte and key for key; damaged files fall back to the built-in
// tables with a warning; nothing is written to the resources.
#include <QtTest>

#include "EqEntityQueries.h"
#include "EqEntityTable.h"
#include "EqOperatorDictionary.h"
#include "EqResourceTables.h"
#include "LAuto.h"

#include <QTemporaryDir>

#include <memory>

namespace {

const QStringList kTableFiles{QStringLiteral("dfa.cts"), QStringLiteral("udfa.cts"),
                              QStringLiteral("unicodeval_ename.cts"), QStringLiteral("op_by_mml.cts"),
                              QStringLiteral("op_by_dsr.cts")};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestEqResourceTables : public QObject
{
    Q_OBJECT

private slots:
    void shippedFilesAreTheBuiltInLists();
    void loadedTablesAgreeWithTheLists();
    void keywordTableLookup();
    void keywordTableRoundTrip();
    void damagedFilesFallBack_data();
    void damagedFilesFallBack();
    void nothingWrittenToResources();
};

void TestEqResourceTables::shippedFilesAreTheBuiltInLists()
{
    QTemporaryDir first, second;
    QVERIFY(writeResourceTables(first.path()));
    QVERIFY(writeResourceTables(second.path()));
    for (const QString &name : kTableFiles) {
        const QByteArray a = readAll(first.filePath(name));
        QVERIFY2(!a.isEmpty(), qPrintable(name));
        QVERIFY2(a == readAll(second.filePath(name)), qPrintable(name));
        QVERIFY2(a == readAll(resourceTablePath(name)), qPrintable(name));
    }
    QCOMPARE(resourceBinPath(), QStringLiteral(":/-eqolib/bin"));
}

void TestEqResourceTables::loadedTablesAgreeWithTheLists()
{
    QVERIFY(symbolFontKeywordTable() == builtSymbolFontKeywordTable());
    QCOMPARE(symbolFontKeywordTable().names.size(), int(SYMBOL_FONT_ENTITY_COUNT));
    QCOMPARE(symbolFontKeywordTable().map.size(), SYMBOL_FONT_ENTITY_COUNT - 1); // &minus; twice
    QVERIFY(entityKeywordTable() == builtEntityKeywordTable());
    QCOMPARE(entityKeywordTable().names.size(), int(ENTITY_TABLE_SIZE));
    QVERIFY(entityKeywordTable().names.last().isNull());
    QVERIFY(entityCodeNameMap() == builtEntityCodeNameMap());
    // Every one-unit entity's code finds a name whose character is that code;
    // a name of a base and a mark never stands for the base.
    for (int i = 0; i < ENTITY_TABLE_SIZE - 1; ++i) {
        const QString name = entityCodeNameMap().value(entityCodes[i]);
        if (entitySecondCodes[i] == 0)
            QVERIFY2(entityNameText(name) == QString(QChar(entityCodes[i])), qPrintable(entityNames[i]));
    }
    QCOMPARE(entityCodeNameMap().value(0x3C), QStringLiteral("&lt;"));
    // The automata among the resources find every key's first row.
    std::unique_ptr<LKeyword> byText(loadOperatorAutomaton(0));
    std::unique_ptr<LKeyword> byId(loadOperatorAutomaton(1));
    for (int i = 0; i < OPERATOR_DICTIONARY_SIZE; ++i) {
        const SymbolRecord &r = operatorDictionary[i];
        const SymbolRecord *first = operatorTableEntry(r.text, 0);
        QVERIFY(first);
        QVERIFY(first - operatorDictionary <= i);
        QCOMPARE(first->text, r.text);
        QCOMPARE(byText->match(r.text), int(first - operatorDictionary) + 1);
        if (!r.buttonId.isEmpty()) {
            const SymbolRecord *firstById = operatorTableEntry(r.buttonId, 1);
            QVERIFY(firstById && firstById - operatorDictionary <= i);
            QCOMPARE(byId->match(r.buttonId), int(firstById - operatorDictionary) + 1);
        }
    }
}

void TestEqResourceTables::keywordTableLookup()
{
    TLKeywordMapString2Long &dfa = symbolFontKeywordTable();
    QCOMPARE(dfa.lookup(QStringLiteral("&minus;")), 71); // the later of its two rows
    QCOMPARE(dfa.lastKey, QStringLiteral("&minus;"));
    QCOMPARE(dfa.lookup(QStringLiteral("&sum;")), 0);
    QCOMPARE(dfa.lastKey, QStringLiteral(""));
    QCOMPARE(entityKeywordTable().lookup(QStringLiteral("&aacute;")), 1);
    QCOMPARE(entityKeywordTable().lookup(QStringLiteral("&Zopf;")), int(ENTITY_TABLE_SIZE) - 1);
}

void TestEqResourceTables::keywordTableRoundTrip()
{
    QTemporaryDir dir;
    const QString names[] = {QStringLiteral("b"), QString(), QStringLiteral(""), QStringLiteral("a"),
                             QStringLiteral("b")};
    TLKeywordMapString2Long table(names, 5);
    QCOMPARE(table.map.value(QStringLiteral("b")), 4); // the later index
    table.lastKey = QStringLiteral("kept");
    const QString path = dir.filePath(QStringLiteral("t.cts"));
    QCOMPARE(table.save(path), 0);
    TLKeywordMapString2Long read;
    QCOMPARE(read.load(path), 0);
    QVERIFY(read == table);
    QVERIFY(read.names.at(1).isNull());
    QVERIFY(!read.names.at(2).isNull());
    QCOMPARE(read.load(dir.filePath(QStringLiteral("missing"))), -1);
}

void TestEqResourceTables::damagedFilesFallBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("cut"); // bytes kept; -1: a count made huge
    for (const QString &name : kTableFiles) {
        QTest::addRow("%s cut to 3 bytes", qPrintable(name)) << name << 3;
        QTest::addRow("%s cut in half", qPrintable(name)) << name << -2;
        QTest::addRow("%s, last byte missing", qPrintable(name)) << name << -3;
        QTest::addRow("%s, huge count", qPrintable(name)) << name << -1;
    }
}

void TestEqResourceTables::damagedFilesFallBack()
{
    QFETCH(QString, file);
    QFETCH(int, cut);
    QByteArray bytes = readAll(resourceTablePath(file));
    QVERIFY(!bytes.isEmpty());
    if (cut == -1) {
        // The first count of the file (after the header strings and state
        // numbers where there are some) becomes 0x7fffffff.
        const int at = file == QLatin1String("unicodeval_ename.cts") ? 0
                       : file.startsWith(QLatin1String("op_")) ? 8
                                                               : 4;
        bytes[at] = char(0x7f);
        bytes[at + 1] = char(0xff);
        bytes[at + 2] = char(0xff);
        bytes[at + 3] = char(0xff);
    } else if (cut == -2) {
        bytes.truncate(bytes.size() / 2);
    } else if (cut == -3) {
        bytes.chop(1);
    } else {
        bytes.truncate(cut);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QVERIFY(writeBytes(path, bytes));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is damaged; the built-in one is used")));
    if (file == QLatin1String("dfa.cts")) {
        QVERIFY(loadKeywordTable(path, builtSymbolFontKeywordTable) == builtSymbolFontKeywordTable());
    } else if (file == QLatin1String("udfa.cts")) {
        QVERIFY(loadKeywordTable(path, builtEntityKeywordTable) == builtEntityKeywordTable());
    } else if (file == QLatin1String("unicodeval_ename.cts")) {
        QVERIFY(loadCodeNameMap(path) == builtEntityCodeNameMap());
    } else {
        const int kind = file == QLatin1String("op_by_mml.cts") ? 0 : 1;
        std::unique_ptr<LKeyword> automaton(loadOperatorAutomatonFrom(path, kind));
        QVERIFY(automaton);
        const SymbolRecord &r = operatorDictionary[13];
        QCOMPARE(automaton->match(kind == 0 ? r.text : r.buttonId), 14);
    }
}

void TestEqResourceTables::nothingWrittenToResources()
{
    const QByteArray before = readAll(resourceTablePath(QStringLiteral("dfa.cts")));
    QCOMPARE(builtSymbolFontKeywordTable().save(resourceTablePath(QStringLiteral("dfa.cts"))), -1);
    QVERIFY(!writeCodeNameMap(resourceTablePath(QStringLiteral("x.cts")), builtEntityCodeNameMap()));
    QVERIFY(!writeResourceTables(resourceBinPath()));
    QCOMPARE(readAll(resourceTablePath(QStringLiteral("dfa.cts"))), before);
}

QTEST_MAIN(TestEqResourceTables)
#include "tst_eqresourcetables.moc"
