// The wrapping flow layout: items left to right at their size hints, rows
// wrapped inside the margins, the two spacings, and the height it asks for
// a width.

#include "LmFlowLayout.h"

#include <QWidget>
#include <QtTest>

class tst_LmFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    // Items of 160 x 34 in a 400 wide area with margin 14 and spacings 10
    // and 4 (two fit a row); an item wider than the row stays alone on it.
    void rows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("wide");
        QTest::addColumn<QList<QRect>>("expected");
        QTest::addColumn<int>("height");
        QTest::newRow("one") << 1 << -1 << QList<QRect>{QRect(14, 14, 160, 34)} << 14 + 34 + 14;
        QTest::newRow("two in a row") << 2 << -1
                                      << QList<QRect>{QRect(14, 14, 160, 34), QRect(184, 14, 160, 34)} << 62;
        QTest::newRow("third wraps") << 3 << -1
                                     << QList<QRect>{QRect(14, 14, 160, 34), QRect(184, 14, 160, 34),
                                                     QRect(14, 52, 160, 34)}
                                     << 14 + 34 + 4 + 34 + 14;
        QTest::newRow("too wide stays alone") << 2 << 0
                                              << QList<QRect>{QRect(14, 14, 500, 34), QRect(14, 52, 160, 34)}
                                              << 100;
    }

    void rows()
    {
        QFETCH(int, count);
        QFETCH(int, wide);
        QFETCH(QList<QRect>, expected);
        QFETCH(int, height);
        QWidget area;
        auto* flow = new LmFlowLayout(&area, 14, 10, 4);
        QList<QWidget*> items;
        for (int i = 0; i < count; ++i) {
            auto* w = new QWidget(&area);
            w->setFixedSize(i == wide ? 500 : 160, 34);
            flow->addWidget(w);
            items << w;
        }
        QCOMPARE(flow->heightForWidth(400), height);
        flow->setGeometry(QRect(0, 0, 400, 242));
        for (int i = 0; i < count; ++i)
            QCOMPARE(items.at(i)->geometry(), expected.at(i));
        QCOMPARE(flow->count(), count);
        delete flow->takeAt(0);
        QCOMPARE(flow->count(), count - 1);
        QVERIFY(!flow->takeAt(count));
    }
};

QTEST_MAIN(tst_LmFlowLayout)
#include "tst_lmflowlayout.moc"
