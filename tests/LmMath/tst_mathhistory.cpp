// The history of formulas in the board's data folder (a fresh temporary one
// per run): one row per plain text, every addition kept, search, delete and
// a damaged database file.

#include "LmMainController.h"
#include "LmMathFileDataManager.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

class tst_MathHistory : public QObject
{
    Q_OBJECT

private:
    LmMathFileDataManager* history() const { return LmMathFileDataManager::instance(); }

    static QStringList texts(const LmMathFileDataManager::Records& records)
    {
        QStringList list;
        for (const QJsonObject& r : records)
            list << r.value(QStringLiteral("plantext")).toString();
        return list;
    }

    void reset()
    {
        history()->closeDatabase();
        QFile::remove(history()->databasePath());
        QVERIFY(history()->openDatabase());
    }

private slots:
    void init() { reset(); }
    void cleanupTestCase() { history()->closeDatabase(); }

    // The database lives in the board's writable data folder; first use
    // makes it, empty.
    void firstUse()
    {
        const QString path = history()->databasePath();
        QCOMPARE(path, LmMainController::dataDir() + QStringLiteral("/data/LmMathDB/LmMathData.db"));
        QVERIFY(QFileInfo(path).isFile());
        QVERIFY(history()->getAllRecords().isEmpty());
    }

    // The same plain text twice: one row with the later picture and MathML.
    void samePlainTextOnce()
    {
        history()->addRecord(QStringLiteral("/p/a.svg"), QStringLiteral("<m>1</m>"), QStringLiteral("x+1"));
        const qint64 first = history()->getAllRecords().firstKey();
        history()->addRecord(QStringLiteral("/p/b.svg"), QStringLiteral("<m>2</m>"), QStringLiteral("x+1"));
        const LmMathFileDataManager::Records all = history()->getAllRecords();
        QCOMPARE(all.size(), 1);
        QVERIFY(all.firstKey() > first);
        QCOMPARE(all.first().value(QStringLiteral("svg")).toString(), QStringLiteral("/p/b.svg"));
        QCOMPARE(all.first().value(QStringLiteral("mathml")).toString(), QStringLiteral("<m>2</m>"));
    }

    // Additions within one millisecond all stay, in the order made.
    void quickAdditionsKept()
    {
        QStringList made;
        for (int i = 0; i < 20; ++i) {
            made << QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
            history()->addRecord(QStringLiteral("/p/%1.svg").arg(i), QStringLiteral("<m/>"), made.last());
        }
        QCOMPARE(texts(history()->getAllRecords()), made);
    }

    // Texts with quotes and SQL in them are only data.
    void searchAndDelete_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty text finds all") << QString() << QStringList{"sin x", "x'; drop table LmMathData;--", "Sin y"};
        QTest::newRow("part of a text") << QStringLiteral("in") << QStringList{"sin x", "Sin y"};
        QTest::newRow("letter case counts") << QStringLiteral("sin") << QStringList{"sin x"};
        QTest::newRow("quote") << QStringLiteral("x'") << QStringList{"x'; drop table LmMathData;--"};
        QTest::newRow("nothing") << QStringLiteral("cos") << QStringList();
    }

    void searchAndDelete()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        for (const QString& t : {QStringLiteral("sin x"), QStringLiteral("x'; drop table LmMathData;--"),
                                 QStringLiteral("Sin y")})
            history()->addRecord(QStringLiteral("/p.svg"), QStringLiteral("<m/>"), t);
        QCOMPARE(texts(history()->findRecords(search)), found);
        for (const QString& t : found)
            history()->deleteRecord(t);
        QCOMPARE(history()->getAllRecords().size(), 3 - found.size());
        history()->deleteRecord(QStringLiteral("not there"));
        QCOMPARE(history()->getAllRecords().size(), 3 - found.size());
    }

    // A database file that lost its table gets it back at the next open.
    void tableRepaired()
    {
        history()->addRecord(QStringLiteral("/p.svg"), QStringLiteral("<m/>"), QStringLiteral("a"));
        {
            QSqlQuery drop(QSqlDatabase::database(QStringLiteral("math")));
            QVERIFY(drop.exec(QStringLiteral("drop table LmMathData")));
        }
        history()->closeDatabase();
        QVERIFY(history()->openDatabase());
        QVERIFY(history()->getAllRecords().isEmpty());
        history()->addRecord(QStringLiteral("/p.svg"), QStringLiteral("<m/>"), QStringLiteral("b"));
        QCOMPARE(texts(history()->getAllRecords()), QStringList{"b"});
    }

    // With the dialog closed (no connection) nothing is recorded or read.
    void closedConnection()
    {
        history()->addRecord(QStringLiteral("/p.svg"), QStringLiteral("<m/>"), QStringLiteral("a"));
        history()->closeDatabase();
        history()->addRecord(QStringLiteral("/p.svg"), QStringLiteral("<m/>"), QStringLiteral("b"));
        history()->deleteRecord(QStringLiteral("a"));
        QVERIFY(history()->getAllRecords().isEmpty());
        QVERIFY(history()->findRecords(QString()).isEmpty());
        QVERIFY(history()->openDatabase());
        QCOMPARE(texts(history()->getAllRecords()), QStringList{"a"});
    }

    // A database file that is no database: reads are empty, nothing crashes.
    void damagedFile()
    {
        history()->closeDatabase();
        QFile file(history()->databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("formula history")));
        history()->openDatabase();
        history()->addRecord(QStringLiteral("/p.svg"), QStringLiteral("<m/>"), QStringLiteral("a"));
        QVERIFY(history()->getAllRecords().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_MathHistory)
#include "tst_mathhistory.moc"
