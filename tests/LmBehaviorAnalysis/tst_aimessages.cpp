/*
 * Feeds message bytes built with the LmBoxWire helpers straight into the functions of LmAiMessages
 * and checks what comes back. Bodies go in as base64 text. Records come out in a map sorted by
 * key, and keys rise from person to person, so walking the map gives the persons in message order;
 * most checks by index rest on that. decode() works through a table of whole reports, while the
 * other slots each look at one property: fresh ids, pictures, bounds, base64 noise, keys or the
 * text for the log.
 */
#include "LmBoxWire.h"
#include "LmHostileInput.h"

#include <LmAiMessages.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

using namespace LmBoxWire;

namespace {
// The shape of a generated id: 32 lower-case hex digits. An id copied from a message, such as
// "Unknown" or "s-17", cannot match it.
const QRegularExpression kFreshId("^[0-9a-f]{32}$");
}

class TestAiMessages : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void freshIds();
    void pictures();
    void reportsAreBounded();
    void lenientBase64();
    void recordKeys();
    void keysOfOneReport();
    void logExcerpt();
};

// In the rows with ok = false, the kind 0 and the empty lists are only placeholders: decode()
// returns before it compares them.
void TestAiMessages::decode_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("ids"); // "*" for a fresh id

    const QStringList none;
    // No bytes at all is a valid message with every field at its default, so it decodes to a
    // Behaviour batch without records.
    QTest::newRow("empty body") << QByteArray() << true << int(LmAiBatch::Behaviour) << none << none;
    QTest::newRow("snap without persons") << report("snap", {}) << true << int(LmAiBatch::Snap) << none << none;
    // In a snap the behaviour name has no say: "raisehand" and an empty name both give the type
    // "snap".
    QTest::newRow("snap, two unknown")
        << report("snap", {person("Unknown", "raisehand", png(Qt::red)), person("Unknown", "", png(Qt::blue))})
        << true << int(LmAiBatch::Snap) << QStringList{"snap", "snap"} << QStringList{"*", "*"};
    QTest::newRow("attend")
        << report("attend", {person("s-17", "", png(Qt::green)), person("s-18", "whatever")}) << true
        << int(LmAiBatch::Attend) << QStringList{"attend", "attend"} << QStringList{"s-17", "s-18"};
    // Of the eight persons five stay. "headturn" and "backbody" both become "headEar", while
    // "Raisehand" (wrong case), the empty name and "sleep" are dropped without failing the report.
    QTest::newRow("key names")
        << report("behavior", {person("a", "raisehand"), person("b", "headturn"), person("c", "backbody"),
                               person("d", "standup"), person("e", "banddown"), person("f", "Raisehand"),
                               person("g", ""), person("h", "sleep")})
        << true << int(LmAiBatch::Behaviour)
        << QStringList{"raisehand", "headEar", "headEar", "standup", "banddown"}
        << QStringList{"a", "b", "c", "d", "e"};
    // "Snap" is not "snap" and falls back to Behaviour, where names count again: "standup" stays
    // and the empty name goes.
    QTest::newRow("kind is case-sensitive")
        << report("Snap", {person("a", "standup"), person("b", "")}) << true << int(LmAiBatch::Behaviour)
        << QStringList{"standup"} << QStringList{"a"};
    QTest::newRow("no behaviour names") << report("", {person("a", "wave"), person("b", "")}) << true
                                        << int(LmAiBatch::Behaviour) << none << none;
    QTest::newRow("unknown in lower case kept") << report("attend", {person("unknown", "")}) << true
                                                << int(LmAiBatch::Attend) << QStringList{"attend"}
                                                << QStringList{"unknown"};
    // Field numbers the schema does not know, in each of the three messages.
    const QByteArray oddImage = field(1, png(Qt::black)) + varintField(7, 99) + field(8, "extra");
    const QByteArray oddPerson = field(1, "p1") + field(9, "who knows") + field(3, oddImage) + varintField(10, 5);
    // Unknown fields stand before the kind and before the person, so a decoder that stopped at the
    // first one would lose both.
    QTest::newRow("unknown fields")
        << QByteArray(varintField(5, 1) + field(1, "attend") + field(6, "later") + field(2, oddPerson))
        << true << int(LmAiBatch::Attend) << QStringList{"attend"} << QStringList{"p1"};
    QTest::newRow("image fields 2 to 4 ignored")
        << report("snap", {field(1, "p2") + field(3, field(1, png(Qt::white)) + field(2, "jpg") + varintField(3, 640)
                                                 + varintField(4, 480))})
        << true << int(LmAiBatch::Snap) << QStringList{"snap"} << QStringList{"p2"};
    // One bad string refuses the whole report, not just the person it belongs to.
    QTest::newRow("invalid UTF-8 in an id")
        << report("attend", {person(QByteArray("s\xff\xfe", 3), "")}) << false << 0 << none << none;
    QTest::newRow("invalid UTF-8 in the kind") << report(QByteArray("sn\xc3", 3), {}) << false << 0 << none << none;
    // With the last five bytes gone, the lengths written ahead of the data promise more than is
    // left.
    QTest::newRow("cut short") << report("attend", {person("s-1", "", png(Qt::red))}).chopped(5) << false << 0
                               << none << none;
    // The explicit size keeps the leading zero byte. Without it the array would be empty, and an
    // empty body is accepted.
    QTest::newRow("field number 0") << QByteArray("\x00\x01", 2) << false << 0 << none << none;
    // 0x0f is field 1 with wire type 7 (1 * 8 + 7); protobuf defines the types 0 to 5.
    QTest::newRow("invalid wire type") << QByteArray("\x0f\x01") << false << 0 << none << none;
}

void TestAiMessages::decode()
{
    QFETCH(QByteArray, wire);
    QFETCH(bool, ok);
    QFETCH(int, kind);
    QFETCH(QStringList, types);
    QFETCH(QStringList, ids);

    // The batch starts as a Snap with one record under key 1. A refusal must leave both untouched,
    // and a success must replace them, or "kept" would turn up among the types.
    LmAiBatch batch;
    batch.kind = LmAiBatch::Snap;
    batch.records.insert(1, AiImageInfo{QImage(), "kept", "kept", QString()});
    const LmAiBatch before = batch;
    QCOMPARE(LmAiMessages::decodeCallback(wire.toBase64(), &batch), ok);
    if (!ok) {
        QCOMPARE(int(batch.kind), int(before.kind));
        QCOMPARE(batch.records.keys(), before.records.keys());
        return;
    }
    QCOMPARE(int(batch.kind), kind);
    QStringList gotTypes;
    QStringList gotIds;
    for (const AiImageInfo& info : batch.records) {
        gotTypes << info.type;
        // A fresh id cannot be foretold, so one of the right shape is noted as "*" where the row
        // expects that. Otherwise the real id goes in and shows up in the failure text. Before the
        // append, gotIds.size() is the index of the person at hand.
        gotIds << (ids.value(gotIds.size()) == "*" && kFreshId.match(info.userId).hasMatch() ? "*" : info.userId);
        QVERIFY(info.imageName.isEmpty());
    }
    QCOMPARE(gotTypes, types);
    QCOMPARE(gotIds, ids);
}

void TestAiMessages::freshIds()
{
    LmAiBatch batch;
    QVERIFY(LmAiMessages::decodeCallback(
        report("snap", {person("Unknown", ""), person("Unknown", ""), person("Unknown", "")}).toBase64(), &batch));
    // Two persons sharing an id would leave fewer than three entries in the set.
    QSet<QString> ids;
    for (const AiImageInfo& info : batch.records) {
        QVERIFY2(kFreshId.match(info.userId).hasMatch(), qPrintable(info.userId));
        ids.insert(info.userId);
    }
    QCOMPARE(ids.size(), 3);
}

void TestAiMessages::pictures()
{
    // Empty data, a missing image and bytes that are no picture cost a person only the picture:
    // the record still comes, with a null image.
    LmAiBatch batch;
    QVERIFY(LmAiMessages::decodeCallback(
        report("attend", {person("png", "", png(QColor(10, 200, 30), 12, 7)), person("empty data", "", QByteArray()),
                          person("no image", "", QByteArray(), false), person("junk", "", "not a picture")})
            .toBase64(),
        &batch));
    const QList<AiImageInfo> records = batch.records.values();
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.at(0).userId, QString("png"));
    QCOMPARE(records.at(0).image.size(), QSize(12, 7));
    // PNG keeps colours exactly, so the pixel can be compared without a tolerance.
    QCOMPARE(records.at(0).image.pixelColor(3, 3), QColor(10, 200, 30));
    for (int i = 1; i < 4; ++i)
        QVERIFY2(records.at(i).image.isNull(), qPrintable(records.at(i).userId));
}

// Three pictures of 16000 x 16000 in one report are refused by their
// headers (the records stay, without pictures); a large one is read down to
// the report side; persons beyond the record bound are left out.
void TestAiMessages::reportsAreBounded()
{
    // At four bytes a pixel, one of these would take 16000 * 16000 * 4 = 1,024,000,000 bytes once
    // decoded.
    const QByteArray huge = LmHostileInput::blackPng(16000, 16000);
    LmAiBatch batch;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(LmAiMessages::decodeCallback(
        report("attend", {person("a", "", huge), person("b", "", huge), person("c", "", huge),
                          person("wide", "", png(QColor(1, 2, 3), 2000, 1000))})
            .toBase64(),
        &batch));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    const QList<AiImageInfo> records = batch.records.values();
    QCOMPARE(records.size(), 4);
    for (int i = 0; i < 3; ++i)
        QVERIFY(records.at(i).image.isNull());
    // The longer side comes down to 640 and the ratio stays: 2000 / 640 = 3.125, and 1000 / 3.125
    // = 320.
    QCOMPARE(records.at(3).image.size(), QSize(640, 320));

    LmAiMessages::ReportLimits few;
    few.maxRecords = 2;
    LmAiBatch cut;
    QVERIFY(LmAiMessages::decodeCallback(
        report("attend", {person("a", ""), person("b", ""), person("c", "")}).toBase64(), &cut,
        LmAiRecordKeys::shared(), few));
    QCOMPARE(cut.records.size(), 2);
    QCOMPARE(cut.records.first().userId, QStringLiteral("a"));
}

void TestAiMessages::lenientBase64()
{
    const QByteArray wire = report("attend", {person("s-1", "")});
    QByteArray text = wire.toBase64();
    // The later position is filled first, so the second insert still lands inside the first group
    // of four characters. The blank, the star and the line break all have to be skipped.
    text.insert(4, "\r\n");
    text.insert(2, " *");
    LmAiBatch batch;
    QVERIFY(LmAiMessages::decodeCallback(text, &batch));
    QCOMPARE(batch.records.first().userId, QString("s-1"));
}

void TestAiMessages::recordKeys()
{
    // A key is the time given or the last key plus one, whichever is greater, so keys rise even
    // when the clock does not.
    LmAiRecordKeys keys;
    QCOMPARE(keys.next(1000), qint64(1000));
    QCOMPARE(keys.next(1000), qint64(1001)); // same microsecond
    QCOMPARE(keys.next(900), qint64(1002));  // the clock stepped back
    QCOMPARE(keys.next(5000), qint64(5000));
    // Without an argument the clock is read. Both calls may fall in the same microsecond, and b
    // must be greater even then.
    const qint64 a = keys.next();
    const qint64 b = keys.next();
    QVERIFY(a > 5000);
    QVERIFY(b > a);
    // Microseconds since 1970, near the clock.
    QVERIFY(qAbs(a / 1000 - QDateTime::currentMSecsSinceEpoch()) < 60000);
}

void TestAiMessages::keysOfOneReport()
{
    // Many persons are decoded within the same microsecond: every one keeps
    // its own record, in message order.
    QList<QByteArray> people;
    for (int i = 0; i < 300; ++i)
        people << person(QByteArray::number(i), "standup", QByteArray(), false);
    // A source of its own: keys only move forward, so pushing the shared source this far ahead
    // would lift the keys of later reports too.
    LmAiRecordKeys keys;
    // This call uses up the key itself, so the 300 records get the keys ending in 001 to 300.
    keys.next(4102444800000000LL); // a clock far ahead makes every key "the last plus one"
    LmAiBatch batch;
    LmAiMessages::ReportLimits roomy;
    roomy.maxRecords = 1000;
    QVERIFY(LmAiMessages::decodeCallback(report("x", people).toBase64(), &batch, keys, roomy));
    QCOMPARE(batch.records.size(), 300);
    QCOMPARE(batch.records.firstKey(), 4102444800000001LL);
    int i = 0;
    for (const AiImageInfo& info : batch.records)
        QCOMPARE(info.userId, QString::number(i++));

    // With the default bounds a report keeps no more records than the bound.
    LmAiBatch live;
    // The expected count is read from ReportLimits, so the check follows a changed default as long
    // as that is not above the 300 persons sent. Ids count from 0, hence the minus one for the
    // last.
    QVERIFY(LmAiMessages::decodeCallback(report("x", people).toBase64(), &live));
    QCOMPARE(live.records.size(), LmAiMessages::ReportLimits().maxRecords);
    QCOMPARE(live.records.last().userId, QString::number(LmAiMessages::ReportLimits().maxRecords - 1));
}

void TestAiMessages::logExcerpt()
{
    // 64 + 11 = 75 bytes. The excerpt names the full size but must stop before the tail.
    const QByteArray body = QByteArray(64, 'a') + "SECRET-TAIL";
    const QByteArray text = LmAiMessages::logExcerpt(body);
    QVERIFY(!text.contains("SECRET"));
    QVERIFY(text.contains("75 bytes"));
    // A line break in a body must not reach the log, where it would start a new line.
    QVERIFY(!LmAiMessages::logExcerpt(QByteArray("\x00\x01\r\n", 4)).contains('\n'));
}

QTEST_MAIN(TestAiMessages)
#include "tst_aimessages.moc"
