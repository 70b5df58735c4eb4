// The character database: stroke records from the stored JSON, resampled
// medians, lookups on a small encrypted file, and the generated database.
#include "LmHanziDatabase.h"
#include "LmStrokePathParser.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using Points = QList<QPoint>;
// Data columns carry their values through Qt's meta-type system, so the type of a column has to be
// known to it.
Q_DECLARE_METATYPE(Points)

class TestHanziDatabase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void resample_data();
    void resample();
    void strokeSet_data();
    void strokeSet();
    void lookups();
    void unusableFile_data();
    void unusableFile();
    void generatedDatabase();

private:
    // Returns the path of the new file, which lives in m_dir and disappears with it.
    QString makeFixture(const QString& name, const QString& password,
                        const QList<QVariantList>& hanzi, const QList<QVariantList>& words);
    QTemporaryDir m_dir;
};

// Used to write the file that lookups() must be able to open, and searched for in the messages by
// unusableFile().
static const char* const kPassword = "mxtq_yecdo";

void TestHanziDatabase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::addLibraryPath(LmTestPaths::binDir());
    // Checked first, so that a driver that cannot be found is reported here and not as a puzzling
    // failure in a later test.
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("SQLITECIPHER")));
}

void TestHanziDatabase::cleanup()
{
    // The connection is known by a fixed name, so it is removed before the next test or data row
    // opens another file under it. The database objects are local to the tests and already gone by
    // now.
    QSqlDatabase::removeDatabase(LmHanziDatabase::connectionName());
}

// A database file written through the same driver, with the given key.
QString TestHanziDatabase::makeFixture(const QString& name, const QString& password,
                                       const QList<QVariantList>& hanzi, const QList<QVariantList>& words)
{
    const QString file = m_dir.filePath(name);
    {
        // The block ends the life of the connection handle and the query before removeDatabase,
        // which requires that neither is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        db.setPassword(password);
        // A failure is only printed, because QVERIFY returns without a value and so cannot be used
        // in a function that returns a string.
        if (!db.open())
            qWarning() << db.lastError().text();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE hanzi (text TEXT, strokes TEXT, medians TEXT, radical TEXT, "
                              "pinyin TEXT, number INTEGER)"));
        q.exec(QStringLiteral("CREATE TABLE wordgroup (text TEXT, pinyin_group TEXT)"));
        for (const QVariantList& row : hanzi) {
            q.prepare(QStringLiteral("INSERT INTO hanzi VALUES (?, ?, ?, ?, ?, ?)"));
            // Binding is by position, so each row must follow the column order of the table.
            for (const QVariant& v : row)
                q.addBindValue(v);
            if (!q.exec())
                qWarning() << q.lastError().text();
        }
        for (const QVariantList& row : words) {
            q.prepare(QStringLiteral("INSERT INTO wordgroup VALUES (?, ?)"));
            for (const QVariant& v : row)
                q.addBindValue(v);
            q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return file;
}

// The rows fit one rule: a segment is split into as many equal parts as 4 goes fully into its
// length. 10 / 4 gives 2 parts and so one new point, while 7 / 4 gives 1 part and no new point.
void TestHanziDatabase::resample_data()
{
    QTest::addColumn<Points>("medians");
    QTest::addColumn<Points>("dense");
    QTest::newRow("empty") << Points() << Points();
    QTest::newRow("one point") << Points{{3, 4}} << Points{{3, 4}};
    QTest::newRow("10 apart: one inserted") << Points{{0, 0}, {10, 0}} << Points{{0, 0}, {5, 0}, {10, 0}};
    QTest::newRow("7 apart: none inserted") << Points{{0, 0}, {7, 0}} << Points{{0, 0}, {7, 0}};
    // 13 / 4 gives 3 parts of 4.33 units, so the new points fall at -4.33 and -8.67 and are
    // rounded to -4 and -9.
    QTest::newRow("halves round up") << Points{{0, 0}, {0, -13}}
                                     << Points{{0, 0}, {0, -4}, {0, -9}, {0, -13}};
    // Each segment is split by its own length, 8 into 2 parts and 12 into 3. The corner (8, 0)
    // that they share appears only once.
    QTest::newRow("two segments") << Points{{0, 0}, {8, 0}, {8, 12}}
                                  << Points{{0, 0}, {4, 0}, {8, 0}, {8, 4}, {8, 8}, {8, 12}};
}

void TestHanziDatabase::resample()
{
    QFETCH(Points, medians);
    QFETCH(Points, dense);
    QCOMPARE(LmHanziDatabase::resampleMedians(medians), dense);
}

void TestHanziDatabase::strokeSet_data()
{
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("medians");
    // The index is the place of the stroke in the stored array, which is also the place of its
    // median.
    QTest::addColumn<QList<int>>("indices");      // per record
    QTest::addColumn<QList<int>>("medianCounts"); // per record

    QTest::newRow("two strokes") << R"(["M 0 0 L 10 0 L 10 10 Z","M 0 0 L 0 10 Z"])"
                                 << "[[[0,0],[10,0]],[[0,0],[0,4],[0,8]]]" << QList<int>{0, 1}
                                 << QList<int>{2, 3};
    // The middle outline holds an unknown command. Its record stays as a placeholder with index 0
    // and no medians, so the third stroke keeps index 2 and its own median instead of moving up to
    // [[5,5],[6,6]].
    QTest::newRow("bad outline keeps its place") << R"(["M 0 0 L 1 1","M 0 0 X 1 1","M 0 0 L 2 2"])"
                                                 << "[[[0,0],[1,1]],[[5,5],[6,6]],[[0,0],[2,2]]]"
                                                 << QList<int>{0, 0, 2} << QList<int>{2, 0, 2};
    // A stroke without a matching median is still returned, with an empty list.
    QTest::newRow("short medians") << R"(["M 0 0 L 1 1","M 0 0 L 2 2"])" << "[[[0,0],[1,1]]]"
                                   << QList<int>{0, 1} << QList<int>{2, 0};
    QTest::newRow("malformed strokes") << R"(["M 0 0 L 1 1")" << "[]" << QList<int>() << QList<int>();
    // Valid JSON, but only an array counts as a set of strokes.
    QTest::newRow("object, not array") << R"({"a":1})" << "[]" << QList<int>() << QList<int>();
    // Unreadable medians cost only the medians; the stroke itself survives. Compare the next rows,
    // where excessive medians empty the whole set.
    QTest::newRow("malformed medians") << R"(["M 0 0 L 1 1"])" << "[[[0,0]" << QList<int>{0}
                                       << QList<int>{0};
    // Counts beyond what a character holds are refused before anything is
    // built: a median from 0 to 2e9 would otherwise resample into 5e8
    // points, 100 strokes into 100 records.
    QTest::newRow("huge coordinate") << R"(["M 0 0 L 1 1"])" << "[[[0,0],[2000000000,0]]]" << QList<int>()
                                     << QList<int>();
    // 300 repeated points and a last one make 301. The outline is fine, yet no record is returned.
    QTest::newRow("too many median points")
        << R"(["M 0 0 L 1 1"])" << "[[" + QString("[1,1],").repeated(300) + "[1,1]]]" << QList<int>()
        << QList<int>();
    // 100 repeated outlines and a last one make 101.
    QTest::newRow("too many strokes") << "[" + QString("\"M 0 0 L 1 1\",").repeated(100) + "\"M 0 0\"]"
                                      << "[]" << QList<int>() << QList<int>();
    // The outline is 5 + 2000 * 6 = 12005 characters long. Unlike an excessive count, this is
    // treated like a bad outline: the record stays, without its median.
    QTest::newRow("overlong outline") << "[\"M 0 0" + QString(" L 1 1").repeated(2000) + "\"]"
                                      << "[[[0,0],[9,9]]]" << QList<int>{0} << QList<int>{0};
}

void TestHanziDatabase::strokeSet()
{
    QFETCH(QString, strokes);
    QFETCH(QString, medians);
    QFETCH(QList<int>, indices);
    QFETCH(QList<int>, medianCounts);
    const QList<HanziStroke*> set = LmHanziDatabase::parseStrokeSet(strokes, medians);
    QList<int> gotIndices, gotCounts;
    for (HanziStroke* s : set) {
        gotIndices << s->index;
        gotCounts << s->medians.size();
        // The dense points are derived from the medians, so one list is empty exactly when the
        // other is.
        QCOMPARE(s->densePoints.isEmpty(), s->medians.isEmpty());
    }
    // The caller owns the records. They are freed before the two comparisons below, since a failed
    // QCOMPARE leaves the function at once.
    qDeleteAll(set);
    QCOMPARE(gotIndices, indices);
    QCOMPARE(gotCounts, medianCounts);
}

void TestHanziDatabase::lookups()
{
    const QString strokes = QStringLiteral(R"(["M 0 0 L 10 0 Z"])");
    // Two rows for the same character, numbered 3 and 4, show which one is taken. The other two
    // characters each break one limit: an outline text of 300 * 1024 = 307200 characters and a
    // stroke number of 100000.
    const QString file = makeFixture(
        QStringLiteral("lookups.db"), QString::fromLatin1(kPassword),
        {{QStringLiteral("中"), strokes, QStringLiteral("[[[0,0],[10,0]]]"), QStringLiteral("丨"),
          QStringLiteral("zhōng "), 3},
         {QStringLiteral("中"), strokes, QStringLiteral("[[[0,0],[10,0]]]"), QStringLiteral("丨"),
          QStringLiteral("zhōng zhòng "), 4},
         {QStringLiteral("坏"), QString(300 * 1024, QLatin1Char('x')), QStringLiteral("[]"),
          QStringLiteral("土"), QStringLiteral("huài"), 7},
         {QStringLiteral("错"), strokes, QStringLiteral("[]"), QStringLiteral("钅"), QStringLiteral("cuò"), 100000}},
        {{QStringLiteral("中国"), QStringLiteral("zhōng guó")}, {QStringLiteral("中国"), QStringLiteral("zhōng guò")}});
    LmHanziDatabase db(file, nullptr);
    QVERIFY(db.isOpen());

    // Last row wins.
    const LmHanziRecord rec = db.lookupCharacter(QStringLiteral("中"));
    // The lookup does not fill in the text, even when the row is found, so a caller must remember
    // which character it asked for.
    QVERIFY(rec.text.isEmpty());
    QCOMPARE(rec.strokes, strokes.toUtf8());
    QCOMPARE(rec.medians, QByteArray("[[[0,0],[10,0]]]"));
    QCOMPARE(rec.radical, QStringLiteral("丨"));
    // The readings come back as stored, including the blank after the last one; splitting them is
    // left to the caller.
    QCOMPARE(rec.pinyin, QStringLiteral("zhōng zhòng "));
    QCOMPARE(rec.number, 4);
    QCOMPARE(db.lookupWordGroup(QStringLiteral("中国")), QStringLiteral("zhōng guò"));

    // Nothing there, bad rows, and text that looks like SQL.
    for (const QString& ch : {QStringLiteral("无"), QStringLiteral("坏"), QStringLiteral("错"),
                              QStringLiteral("' OR '1'='1")}) {
        // A refused row gives the same empty record as a missing one, so the caller cannot tell
        // the two apart.
        const LmHanziRecord none = db.lookupCharacter(ch);
        QVERIFY2(none.strokes.isEmpty() && none.medians.isEmpty() && none.radical.isEmpty()
                     && none.pinyin.isEmpty() && none.number == 0,
                 qPrintable(ch));
    }
    // Pasted into the statement this text would make the condition true for every row and return a
    // reading. It has to be compared as a plain value, which matches nothing.
    QCOMPARE(db.lookupWordGroup(QStringLiteral("' OR '1'='1")), QString());
    QCOMPARE(db.lookupWordGroup(QStringLiteral("外国")), QString());
}

void TestHanziDatabase::unusableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("wrong password") << "password";
    QTest::newRow("not encrypted") << "plain";
}

// A Qt message handler is a plain function and cannot carry data of its own, so the messages are
// gathered in a variable of the file.
static QStringList g_messages;
static void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages << text;
}

void TestHanziDatabase::unusableFile()
{
    QFETCH(QString, kind);
    QString file = m_dir.filePath(QStringLiteral("missing.db"));
    // A valid row with number 4, so the 0 expected from the lookup below proves that nothing was
    // read from the file.
    const QList<QVariantList> rows{{QStringLiteral("中"), QStringLiteral("[]"), QStringLiteral("[]"),
                                    QStringLiteral("丨"), QStringLiteral("zhōng"), 4}};
    if (kind == QLatin1String("password"))
        file = makeFixture(QStringLiteral("other.db"), QStringLiteral("another_pw"), rows, {});
    else if (kind == QLatin1String("plain"))
        file = makeFixture(QStringLiteral("plain.db"), QString(), rows, {});

    // The list is shared by all data rows and would otherwise still hold the messages of the one
    // before.
    g_messages.clear();
    // Debug messages are switched on as well, so that the search for the password covers
    // everything the category can print.
    QLoggingCategory::setFilterRules(QStringLiteral("lm.chinese.debug=true"));
    const QtMessageHandler old = qInstallMessageHandler(recordMessage);
    {
        // Built and destroyed while the handler is installed, so messages from opening, from the
        // lookups and from closing are all recorded.
        LmHanziDatabase db(file, nullptr);
        QVERIFY(!db.isOpen());
        QCOMPARE(db.lookupCharacter(QStringLiteral("中")).number, 0);
        QVERIFY(db.lookupCharacter(QStringLiteral("中")).strokes.isEmpty());
        QCOMPARE(db.lookupWordGroup(QStringLiteral("中国")), QString());
    }
    // The old handler returns before the final checks, so that messages from here on are printed
    // normally again.
    qInstallMessageHandler(old);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!g_messages.join(QLatin1Char('\n')).contains(QLatin1String(kPassword)));
    // A missing file is not created by the read-only connection.
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFile::exists(file));
}

// The database the build made: encrypted, with the characters' data, and
// every outline in it reads.
void TestHanziDatabase::generatedDatabase()
{
    const QString file = LmTestPaths::binDir("/data/hanzi/LmHanziDB.db");
    QFile raw(file);
    QVERIFY2(raw.open(QIODevice::ReadOnly), qPrintable(file));
    // An ordinary SQLite file begins with this text in its first 16 bytes; in an encrypted file it
    // is not readable.
    QVERIFY(!raw.read(16).startsWith("SQLite format 3"));
    QVERIFY(QFile::exists(LmTestPaths::binDir("/data/hanzi/ARPHICPL.TXT")));

    LmHanziDatabase db(file, nullptr);
    QVERIFY(db.isOpen());
    const LmHanziRecord zhong = db.lookupCharacter(QStringLiteral("中"));
    QCOMPARE(zhong.number, 4);
    QCOMPARE(zhong.radical, QStringLiteral("丨"));
    QVERIFY(zhong.pinyin.startsWith(QStringLiteral("zhōng ")));
    // Each reading is followed by a blank, the last one too, which is the form that the readers of
    // this column have to expect.
    QVERIFY(zhong.pinyin.endsWith(QLatin1Char(' ')));
    const QList<HanziStroke*> set = LmHanziDatabase::parseStrokeSet(QString::fromUtf8(zhong.strokes),
                                                                    QString::fromUtf8(zhong.medians));
    // The number of parsed outlines agrees with the stroke number stored in the same row, which
    // was checked to be 4 above.
    QCOMPARE(set.size(), 4);
    qDeleteAll(set);
    QCOMPARE(db.lookupCharacter(QStringLiteral("好")).pinyin.split(QLatin1Char(' ')).first(), QStringLiteral("hǎo"));
    QCOMPARE(db.lookupWordGroup(QStringLiteral("中国")), QStringLiteral("zhōng guó"));

    // Every character in the optimised build; every tenth under the
    // sanitizers, whose allocation tracing makes the whole set take minutes.
#ifdef QT_NO_DEBUG
    const int step = 1;
#else
    // Rows 0, 10, 20 and so on are examined; the others are only counted.
    const int step = 10;
#endif
    int characters = 0;
    QStringList failed;
    // Uses the connection that db has opened, found by its name. Being declared after db, the
    // query is destroyed before it, and both are gone when cleanup() removes the connection.
    QSqlQuery all(QSqlDatabase::database(LmHanziDatabase::connectionName()));
    QVERIFY(all.exec(QStringLiteral("SELECT text, strokes FROM hanzi")));
    while (all.next()) {
        // The counter moves on for skipped rows too, so the total checked after the loop is the
        // number of rows whatever the step.
        if (characters++ % step != 0)
            continue;
        const QJsonArray outlines = QJsonDocument::fromJson(all.value(1).toByteArray()).array();
        for (const QJsonValue& o : outlines) {
            QPainterPath path;
            // A path that parses but stays empty counts as a failure as well. Failures are
            // collected instead of stopping at the first, and a character is listed once for each
            // outline that fails.
            if (!parseStrokePath(o.toString(), path) || path.isEmpty())
                failed << all.value(0).toString();
        }
    }
    QVERIFY(characters > 9000);
    // Shows at most the first 20 entries, to keep the message readable if many outlines fail.
    QVERIFY2(failed.isEmpty(), qPrintable(failed.mid(0, 20).join(QLatin1Char(' '))));
}

// A QCoreApplication is enough, as nothing here opens a window; painter paths can be built without
// a GUI application.
QTEST_GUILESS_MAIN(TestHanziDatabase)
#include "tst_hanzidatabase.moc"
