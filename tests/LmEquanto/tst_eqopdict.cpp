// The operator dictionary and its keyword look-ups.
#include <QtTest>

#include "EqGlobals.h"
#include "EqOperatorDictionary.h"
#include "EqTextStyles.h"

#include <QHash>
#include <QSet>

#include <cstring>
#include <new>

class TestEqOpDict : public QObject
{
    Q_OBJECT

private slots:
    void columnCounts();
    void valueRanges();
    void sampleRows_data();
    void sampleRows();
    void textLookup_data();
    void textLookup();
    void idLookup_data();
    void idLookup();
    void missingKeys_data();
    void missingKeys();
    void everyKeyFindsItsFirstRow();
    void spacesInLayoutUnits();
    void sharedDefaultRecord_data();
    void sharedDefaultRecord();
    void recordForIsTheCallersOwn();
    void characterLookup_data();
    void characterLookup();
};

void TestEqOpDict::columnCounts()
{
    QSet<QString> texts, ids;
    QHash<QString, int> textUses;
    int emptyIds = 0;
    for (const SymbolRecord &r : operatorDictionary) {
        QVERIFY(!r.text.isEmpty());
        texts.insert(r.text);
        ++textUses[r.text];
        if (r.buttonId.isEmpty())
            ++emptyIds;
        else
            ids.insert(r.buttonId);
    }
    int repeated = 0;
    for (int n : qAsConst(textUses))
        repeated += n > 1 ? 1 : 0;
    QCOMPARE(int(OPERATOR_DICTIONARY_SIZE), 555);
    QCOMPARE(texts.size(), 452);
    QCOMPARE(repeated, 43);
    QCOMPARE(emptyIds, 266);
    QCOMPARE(ids.size(), 162);
    QCOMPARE(textUses.value(QStringLiteral("&Sum;")), 6);
}

void TestEqOpDict::valueRanges()
{
    const QList<double> spaces{0, 0.0555556, 0.111111, 0.166667, 0.222222, 0.277778, 0.333333};
    int nonAscii = 0;
    for (int i = 0; i < OPERATOR_DICTIONARY_SIZE; ++i) {
        const SymbolRecord &r = operatorDictionary[i];
        QVERIFY(r.form == 0 || r.form == 1 || r.form == 16);
        for (quint8 flag : {r.fence, r.separator, r.accent, r.largeop, r.movablelimits, r.stretchy})
            QVERIFY(flag <= 1);
        QVERIFY2(spaces.contains(r.lspace) && spaces.contains(r.rspace), qPrintable(QString::number(i)));
        QVERIFY(r.precedence >= 0 && r.precedence <= 15);
        const int expectedMin = i <= 12 ? -1 : (i == 39 || i == 40 || i == 60) ? 0 : 1;
        QCOMPARE(r.minSize, expectedMin);
        for (QChar c : r.text)
            nonAscii += c.unicode() > 0xFF ? 1 : 0;
    }
    QCOMPARE(nonAscii, 3); // U+2254 in row 65, U+2212 in rows 553 and 554
}

void TestEqOpDict::sampleRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("flags"); // f s a l m t
    QTest::addColumn<double>("lspace");
    QTest::addColumn<double>("rspace");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("precedence");
    QTest::newRow("0") << 0 << "&hairsp;" << 16 << "000000" << 0.0 << 0.0 << "1-point space" << 0;
    QTest::newRow("13") << 13 << "(" << 16 << "100001" << 0.0 << 0.0 << "text (" << 0;
    QTest::newRow("14") << 14 << ")" << 1 << "100001" << 0.0 << 0.0 << "text )" << 0;
    QTest::newRow("24") << 24 << "\"" << 16 << "100000" << 0.0 << 0.0 << "\"" << 0;
    QTest::newRow("29") << 29 << "|" << 0 << "000001" << 0.277778 << 0.277778 << "text |" << 0;
    QTest::newRow("59") << 59 << "," << 0 << "010000" << 0.0 << 0.333333 << "" << 0;
    QTest::newRow("61") << 61 << ";" << 0 << "010000" << 0.0 << 0.277778 << "" << 0;
    QTest::newRow("62") << 62 << ";" << 1 << "010000" << 0.0 << 0.0 << "" << 0;
    QTest::newRow("65") << 65 << QString(QChar(0x2254)) << 0 << "000000" << 0.277778 << 0.277778 << ":=" << 14;
    QTest::newRow("78") << 78 << ".." << 1 << "000000" << 0.222222 << 0.0 << "" << 0;
    QTest::newRow("86") << 86 << "&Implies;" << 0 << "000001" << 0.277778 << 0.277778 << "" << 2;
    QTest::newRow("98") << 98 << "!" << 1 << "000000" << 0.111111 << 0.0 << "" << 4;
    QTest::newRow("104") << 104 << "&forall;" << 16 << "000000" << 0.0 << 0.277778 << "@forall" << 15;
    QTest::newRow("149") << 149 << "&larr;" << 0 << "001001" << 0.277778 << 0.277778 << "@arrow_l" << 0;
    QTest::newRow("194") << 194 << "&lt;=" << 0 << "000000" << 0.277778 << 0.277778 << "<=" << 9;
    QTest::newRow("291") << 291 << "&tilde;" << 0 << "001000" << 0.111111 << 0.111111 << "~" << 0;
    QTest::newRow("302") << 302 << "&Union;" << 0 << "000001" << 0.222222 << 0.222222 << "@sadd" << 7;
    QTest::newRow("305") << 305 << "-" << 0 << "000000" << 0.222222 << 0.222222 << "@minus" << 6;
    QTest::newRow("312") << 312 << "&Vee;" << 16 << "000111" << 0.0 << 0.166667 << "" << 0;
    QTest::newRow("317") << 317 << "&Sum;" << 16 << "000111" << 0.0 << 0.166667 << "@sum" << 0;
    QTest::newRow("334") << 334 << "lim" << 16 << "000010" << 0.0 << 0.166667 << "" << 0;
    QTest::newRow("339") << 339 << "&int;" << 16 << "000101" << 0.0 << 0.0 << "@integral" << 0;
    QTest::newRow("381") << 381 << "&Cconint;" << 16 << "000101" << 0.0 << 0.0 << "@vintegral_subl" << 0;
    QTest::newRow("438") << 438 << "&InvisibleTimes;" << 0 << "000000" << 0.0 << 0.0 << "" << 5;
    QTest::newRow("449") << 449 << "-" << 16 << "000000" << 0.0 << 0.0555556 << "@minus" << 6;
    QTest::newRow("502") << 502 << "&lt;>" << 0 << "000000" << 0.111111 << 0.111111 << "" << 9;
    QTest::newRow("511") << 511 << "&ApplyFunction;" << 0 << "000000" << 0.0 << 0.0 << "@apply_function" << 1;
    QTest::newRow("538") << 538 << "&OverBrace;" << 1 << "001001" << 0.0 << 0.0 << "@overbrace" << 0;
    QTest::newRow("548") << 548 << "&marker;" << 0 << "000000" << 0.222222 << 0.222222 << "@nop" << 0;
    QTest::newRow("553") << 553 << QString(QChar(0x2212)) << 0 << "000000" << 0.222222 << 0.222222 << "@minus" << 6;
    QTest::newRow("554") << 554 << QString(QChar(0x2212)) << 16 << "000000" << 0.0 << 0.0555556 << "@minus" << 6;
}

void TestEqOpDict::sampleRows()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, form);
    QFETCH(QString, flags);
    QFETCH(double, lspace);
    QFETCH(double, rspace);
    QFETCH(QString, id);
    QFETCH(int, precedence);
    const SymbolRecord &r = operatorDictionary[row];
    QCOMPARE(r.text, text);
    QCOMPARE(int(r.form), form);
    const QString actual = QStringLiteral("%1%2%3%4%5%6")
                               .arg(r.fence).arg(r.separator).arg(r.accent)
                               .arg(r.largeop).arg(r.movablelimits).arg(r.stretchy);
    QCOMPARE(actual, flags);
    QCOMPARE(r.lspace, lspace);
    QCOMPARE(r.rspace, rspace);
    QCOMPARE(r.buttonId, id);
    QCOMPARE(r.precedence, precedence);
}

void TestEqOpDict::textLookup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::newRow("-") << "-" << 305;
    QTest::newRow("+") << "+" << 306;
    QTest::newRow("U+2212") << QString(QChar(0x2212)) << 553;
    QTest::newRow("U+2254") << QString(QChar(0x2254)) << 65;
    QTest::newRow("!") << "!" << 98;
    QTest::newRow(";") << ";" << 61;
    QTest::newRow("&amp;") << "&amp;" << 93;
    QTest::newRow("&Union;") << "&Union;" << 302;
    QTest::newRow("&Intersection;") << "&Intersection;" << 308;
    QTest::newRow("&Sum;") << "&Sum;" << 317;
    QTest::newRow("&sum;") << "&sum;" << 316;
    QTest::newRow("&Integral;") << "&Integral;" << 362;
    QTest::newRow("&InvisibleTimes;") << "&InvisibleTimes;" << 438;
    QTest::newRow("&verbar;") << "&verbar;" << 30;
    QTest::newRow("&lt;=") << "&lt;=" << 194;
    QTest::newRow("&le;") << "&le;" << 222;
    QTest::newRow("&lt;") << "&lt;" << 184;
    QTest::newRow("&lt;>") << "&lt;>" << 502;
    QTest::newRow("lim") << "lim" << 334;
    QTest::newRow("quote") << "\"" << 24;
    QTest::newRow("--") << "--" << 507;
    QTest::newRow("&ExponentialE;") << "&ExponentialE;" << 549;
}

void TestEqOpDict::textLookup()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QCOMPARE(operatorKeywordNumber(text, 0), row + 1);
    const SymbolRecord *r = operatorTableEntry(text, 0);
    QVERIFY(r);
    QCOMPARE(int(r - operatorDictionary), row);
    QCOMPARE(r->text, text);
}

void TestEqOpDict::idLookup_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("row");
    QTest::newRow("@minus") << "@minus" << 304;
    QTest::newRow("thin space") << "thin space" << 1;
    QTest::newRow("<=") << "<=" << 194;
    QTest::newRow("@sum") << "@sum" << 316;
    QTest::newRow("@sadd") << "@sadd" << 302;
    QTest::newRow("\"") << "\"" << 23;
    QTest::newRow(":=") << ":=" << 63;
    QTest::newRow("@nop") << "@nop" << 548;
}

void TestEqOpDict::idLookup()
{
    QFETCH(QString, id);
    QFETCH(int, row);
    const SymbolRecord *r = operatorTableEntry(id, 1);
    QVERIFY(r);
    QCOMPARE(int(r - operatorDictionary), row);
    QCOMPARE(r->buttonId, id);
}

void TestEqOpDict::missingKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::newRow("&lt") << "&lt" << 0;
    QTest::newRow("&lt; then a letter") << "&lt;x" << 0;
    QTest::newRow("lim then a space") << "lim " << 0;
    QTest::newRow("empty text") << "" << 0;
    QTest::newRow("&sum; then x") << "&sum;x" << 0;
    QTest::newRow("case") << "&SUM;" << 0;
    QTest::newRow("U+2254 twice") << QString(2, QChar(0x2254)) << 0;
    QTest::newRow("unknown entity") << "&euro;" << 0;
    QTest::newRow("empty identifier") << "" << 1;
    QTest::newRow("identifier prefix") << "@min" << 1;
    QTest::newRow("text is no identifier") << "&minus;" << 1;
    QTest::newRow("kind -1") << "+" << -1;
    QTest::newRow("kind 2") << "+" << 2;
}

void TestEqOpDict::missingKeys()
{
    QFETCH(QString, key);
    QFETCH(int, kind);
    QCOMPARE(operatorKeywordNumber(key, kind), 0);
    QVERIFY(!operatorTableEntry(key, kind));
}

void TestEqOpDict::everyKeyFindsItsFirstRow()
{
    QHash<QString, int> firstText, firstId;
    for (int i = 0; i < OPERATOR_DICTIONARY_SIZE; ++i) {
        if (!firstText.contains(operatorDictionary[i].text))
            firstText.insert(operatorDictionary[i].text, i);
        if (!operatorDictionary[i].buttonId.isEmpty() && !firstId.contains(operatorDictionary[i].buttonId))
            firstId.insert(operatorDictionary[i].buttonId, i);
    }
    for (auto it = firstText.cbegin(); it != firstText.cend(); ++it)
        QVERIFY2(operatorKeywordNumber(it.key(), 0) == it.value() + 1, qPrintable(it.key()));
    for (auto it = firstId.cbegin(); it != firstId.cend(); ++it)
        QVERIFY2(operatorKeywordNumber(it.key(), 1) == it.value() + 1, qPrintable(it.key()));
}

void TestEqOpDict::spacesInLayoutUnits()
{
    // In a style whose em is 18 units, "&Sum;" has 0 before and 3.000006 after.
    const SymbolRecord *r = operatorTableEntry(QStringLiteral("&Sum;"), 0);
    QVERIFY(r);
    QCOMPARE(r->lspace * 18, 0.0);
    QVERIFY(qAbs(r->rspace * 18 - 3.000006) < 1e-9);
}

void TestEqOpDict::sharedDefaultRecord_data()
{
    QTest::addColumn<int>("fill");
    QTest::newRow("ones") << 0xff;
    QTest::newRow("pattern") << 0x5a;
    QTest::newRow("low bit") << 0x01;
}

void TestEqOpDict::sharedDefaultRecord()
{
    // The one shared record starts as "no operator" and is later overwritten
    // by the rows lookups find. The start state must set every column,
    // whatever the memory held before, and must not pass for a row.
    QFETCH(int, fill);
    alignas(SymbolRecord) unsigned char storage[sizeof(SymbolRecord)];
    std::memset(storage, fill, sizeof storage);
    const SymbolRecord *none = new (storage) SymbolRecord;
    QVERIFY(none->text.isEmpty());
    QCOMPARE(int(none->form), int(SymbolRecord::Infix));
    QCOMPARE(int(none->fence), 0);
    QCOMPARE(int(none->separator), 0);
    QCOMPARE(int(none->accent), 0);
    QCOMPARE(int(none->largeop), 0);
    QCOMPARE(int(none->movablelimits), 0);
    QCOMPARE(int(none->stretchy), 0);
    QCOMPARE(none->lspace, 0.0);
    QCOMPARE(none->rspace, 0.0);
    QVERIFY(none->buttonId.isEmpty());
    QCOMPARE(none->minSize, 1);
    QCOMPARE(none->precedence, 0);
    QVERIFY(!operatorTableEntry(none->text, 0));
    QVERIFY(!operatorTableEntry(none->buttonId, 1));
    none->~SymbolRecord();
}

void TestEqOpDict::recordForIsTheCallersOwn()
{
    // Spaces in logical units (the current style's em); a later call leaves an
    // earlier result as it was.
    const double em = currentLengthUnits()[0];
    QVERIFY(em > 0);
    SymbolRecord plus;
    QVERIFY(operatorRecordFor(QStringLiteral("+"), plus));
    QCOMPARE(int(plus.form), int(SymbolRecord::Infix));
    QVERIFY(qAbs(plus.lspace - 4.0 / 18 * em) < 1e-4 * em);
    QVERIFY(qAbs(plus.rspace - 4.0 / 18 * em) < 1e-4 * em);
    SymbolRecord sum;
    QVERIFY(operatorRecordFor(QStringLiteral("&sum;"), sum));
    QCOMPARE(plus.text, QStringLiteral("+"));
    QCOMPARE(sum.text, QStringLiteral("&sum;"));
    QCOMPARE(int(sum.largeop), 1);
    // The shared dictionary row keeps its spaces in em.
    QVERIFY(qAbs(operatorTableEntry(QStringLiteral("+"), 0)->lspace - 4.0 / 18) < 1e-5);
    // Not the whole text, or no row: false, the record unchanged.
    SymbolRecord none = plus;
    QVERIFY(!operatorRecordFor(QStringLiteral("&sum;x"), none));
    QVERIFY(!operatorRecordFor(QString(), none));
    QCOMPARE(none.text, QStringLiteral("+"));
    QVERIFY(!operatorTableEntry(QStringLiteral("&sum;x"), 0));
    QVERIFY(!operatorTableEntry(QStringLiteral("+"), 2));
}

void TestEqOpDict::characterLookup_data()
{
    // The dictionary row an operator text finds: its own spelling's first
    // row, else the first row of the same character whatever the spelling.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    QTest::newRow("another entity name") << "&rArr;" << "&Implies;";
    QTest::newRow("the character itself") << QString(QChar(0x21D2)) << "&Implies;";
    QTest::newRow("hexadecimal reference") << "&#x21D2;" << "&Implies;";
    QTest::newRow("decimal reference") << "&#8658;" << "&Implies;";
    QTest::newRow("a listed spelling keeps its row") << "&DoubleRightArrow;" << "&DoubleRightArrow;";
    QTest::newRow("listed spelling of a character on several rows") << "&isin;" << "&isin;";
    QTest::newRow("element sign") << QString(QChar(0x2208)) << "&Element;";
    QTest::newRow("nabla") << "&nabla;" << "&Del;";
    // The dictionary has no row for "not a subset of" (U+2284).
    QTest::newRow("character without a row") << "&nsub;" << "";
    QTest::newRow("subset or equal") << "&sube;" << "&SubsetEqual;";
    QTest::newRow("unknown entity") << "&nosuchoperator;" << "";
    QTest::newRow("more than the operator") << "&rArr;x" << "";
    QTest::newRow("plain letter") << "x" << "";
}

void TestEqOpDict::characterLookup()
{
    QFETCH(QString, text);
    QFETCH(QString, row);
    SymbolRecord record;
    const bool found = operatorRecordFor(text, record);
    QCOMPARE(found, !row.isEmpty());
    if (!found)
        return;
    QCOMPARE(record.text, row);
    // The same spaces as the row's own spelling gives.
    SymbolRecord own;
    QVERIFY(operatorRecordFor(row, own));
    QCOMPARE(record.lspace, own.lspace);
    QCOMPARE(record.rspace, own.rspace);
}

QTEST_APPLESS_MAIN(TestEqOpDict)
#include "tst_eqopdict.moc"
