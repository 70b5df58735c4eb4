#include <QtTest/QtTest>
class TestCalcNumerics : public QObject
{
    Q_OBJECT
private slots:
    void nothing() {}
};
QTEST_GUILESS_MAIN(TestCalcNumerics)
#include "tst_calc_numerics.moc"
