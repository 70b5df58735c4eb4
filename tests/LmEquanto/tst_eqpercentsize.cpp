// Size calculation by percents: slot rectangles in percent of a formula's box
// and the children's sizes give the formula's size and the slots' places.
#include <QtTest>

#include "CFormulaNode.h"
#include "info/n_formula_calc.h"

#include <QBuffer>

namespace {

typedef std::map<double, double> Map;

QString dump(const Map &map)
{
    QStringList parts;
    for (const auto &e : map)
        parts << QStringLiteral("%1:%2").arg(e.first).arg(e.second);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestEqPercentSize : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void superscriptGrowsUpwards_data();
    void superscriptGrowsUpwards();
    void mismatchedVectors();
    void mapValues();
    void mapRect();
    void streamForm();
    void damagedStream_data();
    void damagedStream();
    void tableBaselines_data();
    void tableBaselines();
};

void TestEqPercentSize::sizes_data()
{
    QTest::addColumn<QVector<QRectF>>("rects");
    QTest::addColumn<QVector<QSizeF>>("sizes");
    QTest::addColumn<QSizeF>("result");
    QTest::addColumn<QString>("xMap");
    QTest::addColumn<QString>("yMap");
    QTest::newRow("one slot") << QVector<QRectF>{{0, 0, 100, 100}} << QVector<QSizeF>{{50, 20}} << QSizeF(50, 20)
                              << "0:0 100:50"
                              << "0:0 100:20";
    QTest::newRow("two side by side") << QVector<QRectF>{{0, 0, 50, 100}, {50, 0, 50, 100}}
                                      << QVector<QSizeF>{{10, 5}, {30, 5}} << QSizeF(40, 5) << "0:0 50:10 100:40"
                                      << "0:0 100:5";
    // The whole box first, at a minimal size: every interval at least 0.6
    // units per percent.
    QTest::newRow("minimal size 60") << QVector<QRectF>{{0, 0, 100, 100}, {0, 0, 50, 100}, {50, 0, 50, 100}}
                                     << QVector<QSizeF>{{60, 0}, {10, 5}, {30, 5}} << QSizeF(60, 5)
                                     << "0:0 50:30 100:60"
                                     << "0:0 100:5";
    // An interval no rectangle covers takes no room; a zero-width slot
    // influences nothing horizontally.
    QTest::newRow("gap and a line") << QVector<QRectF>{{0, 0, 20, 50}, {80, 50, 20, 50}, {50, 0, 0, 100}}
                                    << QVector<QSizeF>{{10, 10}, {10, 30}, {99, 10}} << QSizeF(20, 40)
                                    << "0:0 20:10 50:10 80:10 100:20"
                                    << "0:0 50:10 100:40";
    QTest::newRow("none") << QVector<QRectF>() << QVector<QSizeF>() << QSizeF(0, 0) << ""
                          << "";
}

void TestEqPercentSize::sizes()
{
    QFETCH(QVector<QRectF>, rects);
    QFETCH(QVector<QSizeF>, sizes);
    QFETCH(QSizeF, result);
    QFETCH(QString, xMap);
    QFETCH(QString, yMap);
    CFormulaExCalc calc;
    QCOMPARE(calc.CalculateSizeByPercents(rects, sizes), result);
    QCOMPARE(dump(calc.xMap()), xMap);
    QCOMPARE(dump(calc.yMap()), yMap);
}

void TestEqPercentSize::superscriptGrowsUpwards_data()
{
    // A superscript's slot: its content is anchored at the top of a slot at
    // the box's top edge, overlapping the base's slot (the shapes of the
    // superscript templates). The base is 20 units high.
    QTest::addColumn<QRectF>("base");
    QTest::addColumn<QRectF>("script");
    QTest::addColumn<double>("scriptHeight");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("yMap");
    const QRectF supBase(0, 12, 70, 88), sup(70, 0, 30, 70);
    const QRectF subsupBase(0, 10, 70, 80), subsupSup(70, 0, 30, 50);
    // One line of script size: the base binds, nothing changes.
    QTest::newRow("one line") << supBase << sup << 15.0 << 20.0 + 12 * 15.0 / 70 << "0:0 12:2.57143 70:15.7532 100:22.5714";
    // A fraction: the part above the base takes the extra height; the base's
    // slot keeps its scale, so the script's foot stays beside the base.
    QTest::newRow("fraction") << supBase << sup << 40.0 << 46.8182 << "0:0 12:26.8182 70:40 100:46.8182";
    QTest::newRow("three lines") << supBase << sup << 60.0 << 66.8182 << "0:0 12:46.8182 70:60 100:66.8182";
    QTest::newRow("subscript and superscript") << subsupBase << subsupSup << 40.0 << 51.0
                                               << "0:0 10:30 50:40 90:50 100:51";
}

void TestEqPercentSize::superscriptGrowsUpwards()
{
    QFETCH(QRectF, base);
    QFETCH(QRectF, script);
    QFETCH(double, scriptHeight);
    QFETCH(double, height);
    QFETCH(QString, yMap);
    CFormulaExCalc calc;
    const QSizeF size = calc.CalculateSizeByPercents({{0, 0, 100, 100}, base, script},
                                                     {{10, 10}, {10, 20}, {8, scriptHeight}}, {false, false, true});
    QCOMPARE(qRound(size.height() * 1000), qRound(height * 1000));
    QCOMPARE(dump(calc.yMap()), yMap);
    // Every slot still gets its height; the base's slot no more than that
    // when the script binds.
    const QRectF placedBase = calc.mapRect(base), placedScript = calc.mapRect(script);
    QVERIFY(placedBase.height() >= 20 - 1e-9);
    QVERIFY(placedScript.height() >= scriptHeight - 1e-9);
    if (scriptHeight > 30)
        QVERIFY(placedBase.height() < 20 + 20 * 0.5);
    // The script's foot stands above the base's foot.
    QVERIFY(placedScript.bottom() < placedBase.bottom());
}

void TestEqPercentSize::mismatchedVectors()
{
    CFormulaExCalc calc;
    calc.CalculateSizeByPercents({{0, 0, 100, 100}}, {{50, 20}});
    QTest::ignoreMessage(QtWarningMsg, "CFormulaExCalc::CalculateSizeByPercents assert");
    QCOMPARE(calc.CalculateSizeByPercents({{0, 0, 50, 100}, {50, 0, 50, 100}}, {{1, 1}, {2, 2}, {3, 3}}),
             QSizeF(0, 0));
    QCOMPARE(dump(calc.xMap()), QStringLiteral("0:0 100:50")); // left as it was
}

void TestEqPercentSize::mapValues()
{
    Map map{{0, 0}, {50, 10}, {100, 40}};
    QCOMPARE(CFormulaExCalc::GetMapValue(25, map), 5.0);
    QCOMPARE(dump(map), QStringLiteral("0:0 25:5 50:10 100:40")); // kept
    QCOMPARE(CFormulaExCalc::GetMapValue(75, map), 25.0);
    QCOMPARE(CFormulaExCalc::GetMapValue(100, map), 40.0);
    QTest::ignoreMessage(QtWarningMsg, "CFormulaExCalc::GetMapValue assert");
    QCOMPARE(CFormulaExCalc::GetMapValue(-1, map), 0.0);
    QTest::ignoreMessage(QtWarningMsg, "CFormulaExCalc::GetMapValue assert");
    QCOMPARE(CFormulaExCalc::GetMapValue(101, map), 0.0);
    Map empty;
    QTest::ignoreMessage(QtWarningMsg, "CFormulaExCalc::GetMapValue assert");
    QCOMPARE(CFormulaExCalc::GetMapValue(0, empty), 0.0);
    QVERIFY(empty.empty());
}

void TestEqPercentSize::mapRect()
{
    CFormulaExCalc calc;
    calc.CalculateSizeByPercents({{0, 0, 50, 100}, {50, 0, 50, 100}}, {{10, 5}, {30, 5}});
    QCOMPARE(calc.mapRect(QRectF(50, 0, 50, 100)), QRectF(10, 0, 30, 5));
    // A rectangle of no width keeps it.
    QCOMPARE(calc.mapRect(QRectF(25, 0, 0, 100)), QRectF(5, 0, 0, 5));
    // A copy and an assigned calculation map through maps of their own.
    CFormulaExCalc copy(calc), assigned;
    assigned = calc;
    calc.releaseMaps();
    QVERIFY(calc.xMap().empty());
    for (CFormulaExCalc *other : {&copy, &assigned}) {
        QCOMPARE(dump(other->xMap()), QStringLiteral("0:0 25:5 50:10 100:40"));
        QCOMPARE(other->mapRect(QRectF(50, 0, 50, 100)), QRectF(10, 0, 30, 5));
    }
}

void TestEqPercentSize::streamForm()
{
    CFormulaExCalc calc;
    SlotRecord a;
    a.rect = QRectF(0, 10, 50, 80);
    a.alignment = 5;
    a.level = 1;
    SlotRecord b;
    b.rect = QRectF(50, 0, 50.5, 100);
    calc.slotList = {a, b};
    calc.CalculateSizeByPercents({a.rect}, {{10, 10}});
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_5);
        calc.store(out);
    }
    QCOMPARE(bytes.size(), 4 + 2 * 40);
    QCOMPARE(bytes.left(4), QByteArray("\0\0\0\2", 4));
    CFormulaExCalc read;
    read.slotList = {b, b, b};
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_5);
    QVERIFY(read.load(in));
    QCOMPARE(read.slotList, calc.slotList);
    QVERIFY(read.xMap().empty()); // scratch results are no part of it
    QCOMPARE(read.minimalSize(), QSizeF(-1, -1));
}

void TestEqPercentSize::damagedStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray huge("\x7f\xff\xff\xff", 4);
    QTest::newRow("huge count") << huge;
    QTest::newRow("negative count") << QByteArray("\xff\xff\xff\xfe", 4);
    QTest::newRow("record cut short") << QByteArray("\0\0\0\1", 4) + QByteArray(39, '\0');
    QTest::newRow("no count") << QByteArray("\0\0", 2);
}

void TestEqPercentSize::damagedStream()
{
    QFETCH(QByteArray, bytes);
    CFormulaExCalc calc;
    calc.slotList = {SlotRecord()};
    QDataStream in(bytes);
    QVERIFY(!calc.load(in));
    QVERIFY(calc.slotList.isEmpty());
    QVERIFY(in.status() != QDataStream::Ok);
}

void TestEqPercentSize::tableBaselines_data()
{
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("firstTop");
    QTest::newRow("2 x 2 on the baseline") << 4 << 1 << 4.0;
    QTest::newRow("2 x 2 centred") << 4 << 13 << 0.0;
    QTest::newRow("three cells of 2 x 2") << 3 << 1 << 0.0;
}

// A 2 x 2 table whose first row's last lines have baselines 10 and 14: the
// first cell moves down by 4 when its slot aligns on the baseline.
void TestEqPercentSize::tableBaselines()
{
    QFETCH(int, cells);
    QFETCH(int, alignment);
    QFETCH(double, firstTop);
    CFormulaNode table;
    table.rows = 2;
    table.columns = 2;
    const double ascents[] = {10, 14, 6, 6};
    for (int i = 0; i < cells; ++i) {
        auto *cell = new CFrameNode();
        table.insertChild(-1, cell);
        cell->width = 30;
        cell->height = 20;
        cell->childAt(0)->ascent = ascents[i];
        cell->childAt(0)->height = 20;
        SlotRecord slot;
        slot.rect = QRectF((i % 2) * 50, (i / 2) * 50, 50, 50);
        slot.alignment = alignment;
        table.slotList.append(slot);
    }
    const QSizeF size = table.calcSize(&table);
    CNode *first = table.childAt(0);
    QCOMPARE(first->marginTop, firstTop);
    QCOMPARE(static_cast<CFrameNode *>(first)->childAt(0)->y, firstTop);
    QCOMPARE(first->height, 20 + firstTop);
    QCOMPARE(table.childAt(1)->marginTop, 0.0);
    QCOMPARE(table.childAt(1)->height, 20.0);
    // The size is taken again with the grown cell; the cells are placed.
    QCOMPARE(size, QSizeF(60, 40 + firstTop));
    QCOMPARE(table.childAt(1)->x, 30.0);
    QCOMPARE(table.childAt(2)->y, 20 + firstTop);
    QVERIFY(table.minimalSize().width() > 0);
}

QTEST_MAIN(TestEqPercentSize)
#include "tst_eqpercentsize.moc"
