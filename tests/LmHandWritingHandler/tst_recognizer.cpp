// The zinnia recogniser: synthetic characters, stroke accumulation, clearing,
// the candidate filter and field, and a missing model.
#include "LmZinniaHandWritingHandler.h"

#include <LmMainController.h>

#include <QSettings>
#include <QtTest>

#include <memory>

using Stroke = std::vector<QPoint>;
using Strokes = std::vector<std::vector<QPoint>>;

// The stroke has eleven points, both ends included, because i runs from 0 to 10. Multiplying
// before dividing keeps the steps even: from x = 20 to x = 160 the points lie at 20, 34, 48 and so
// on up to 160.
static Stroke line(QPoint a, QPoint b)
{
    Stroke s;
    for (int i = 0; i <= 10; ++i)
        s.push_back(a + (b - a) * i / 10);
    return s;
}

static Stroke horizontal(int y, int x0 = 20, int x1 = 160) { return line({x0, y}, {x1, y}); }
static Stroke vertical(int x, int y0 = 20, int y1 = 160) { return line({x, y0}, {x, y1}); }

// Lets a whole list of strokes travel through a test table, in addColumn<Strokes>() and QFETCH.
Q_DECLARE_METATYPE(Strokes)

class TestRecognizer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void missingModel();
    void characters_data();
    void characters();
    void accumulates();
    void clear();
    void filter_data();
    void filter();
    void field_data();
    void field();

private:
    static QStringList feed(LmZinniaHandWritingHandler& r, const Strokes& strokes);
};

// An empty path removes the key instead of storing an empty value. The local QSettings writes its
// changes out when it is destroyed on return, so a recogniser made afterwards finds them in the
// file.
static void setModel(const QString& path)
{
    QSettings s(LmMainController::settingsFilePath(), QSettings::IniFormat);
    if (path.isEmpty())
        s.remove(QStringLiteral("HandWriting/modelPath"));
    else
        s.setValue(QStringLiteral("HandWriting/modelPath"), path);
}

void TestRecognizer::initTestCase()
{
    // A failure here makes Qt Test leave out every test function of the class, so a machine
    // without the model reports one clear cause.
    if (!QFile::exists(LmZinniaHandWritingHandler::defaultModelPath()))
        QFAIL("tegaki-zinnia-simplified-chinese is not installed (tools/setup.sh)");
}

static QStringList g_messages;
static void record(QtMsgType, const QMessageLogContext&, const QString& text) { g_messages << text; }

void TestRecognizer::missingModel()
{
    setModel(QStringLiteral("/nonexistent/handwriting.model"));
    g_messages.clear();
    // Installed before the recogniser is created, so messages from both its construction and
    // init() are caught. The old handler and the setting are put back before the first check,
    // because a failing QVERIFY returns at once and would leave later tests with the wrong model
    // path.
    const QtMessageHandler old = qInstallMessageHandler(record);
    std::unique_ptr<LmHandWritingInterface> r(LmHandWritingHandler::createIntance());
    const bool ok = r->init();
    qInstallMessageHandler(old);
    setModel(QString());
    QVERIFY(!ok);
    // The whole list is compared, so a second message of any kind fails the test too.
    QCOMPARE(g_messages, QStringList{QStringLiteral("no handwriting recognizers installed;")});
}

QStringList TestRecognizer::feed(LmZinniaHandWritingHandler& r, const Strokes& strokes)
{
    // Each call adds the last stroke of the list it gets, so the list must grow by one stroke per
    // call. For 十 the calls carry (horizontal), then (horizontal, vertical), which puts two
    // strokes in the ink.
    Strokes so_far;
    for (const Stroke& s : strokes) {
        so_far.push_back(s);
        r.setHandWritingPoints(&so_far);
    }
    return r.getHandWritingResults();
}

void TestRecognizer::characters_data()
{
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("一") << Strokes{horizontal(90)} << "一";
    QTest::newRow("十") << Strokes{horizontal(80), vertical(90)} << "十";
    // Both strokes are centred on x = 90, the upper one 90 pixels long and the lower one 140.
    QTest::newRow("二") << Strokes{horizontal(55, 45, 135), horizontal(125, 20, 160)} << "二";
}

void TestRecognizer::characters()
{
    QFETCH(Strokes, strokes);
    QFETCH(QString, expected);
    // A recogniser of its own for each row, so no ink is left from the row before.
    LmZinniaHandWritingHandler r;
    QVERIFY(r.init());
    const QStringList results = feed(r, strokes);
    QVERIFY(results.size() <= 10);
    // The expected character may be any of the first three candidates; the exact ranking is left
    // to the model.
    QVERIFY2(results.mid(0, 3).contains(expected), qPrintable(results.join(QLatin1Char(' '))));
}

// (A) then (A, B): both strokes are in the ink and recognised together;
// the same list twice adds its last stroke twice.
void TestRecognizer::accumulates()
{
    LmZinniaHandWritingHandler r;
    QVERIFY(r.init());
    Strokes list{horizontal(80)};
    r.setHandWritingPoints(&list);
    QCOMPARE(r.inkStrokeCount(), 1);
    QVERIFY(r.getHandWritingResults().mid(0, 3).contains(QStringLiteral("一")));
    list.push_back(vertical(90));
    r.setHandWritingPoints(&list);
    QCOMPARE(r.inkStrokeCount(), 2);
    QVERIFY(r.getHandWritingResults().mid(0, 3).contains(QStringLiteral("十")));
    r.setHandWritingPoints(&list);
    QCOMPARE(r.inkStrokeCount(), 3);
}

void TestRecognizer::clear()
{
    LmZinniaHandWritingHandler r;
    QVERIFY(r.init());
    Strokes list{horizontal(80), vertical(90)};
    r.setHandWritingPoints(&list);
    // Any candidate will do here: it only proves that the emptiness checked after clearing comes
    // from the clearing.
    QVERIFY(!r.getHandWritingResults().isEmpty());
    r.clearHandWritingPoints();
    QCOMPARE(r.inkStrokeCount(), 0);
    QVERIFY(r.getHandWritingResults().isEmpty());
    // The next stroke starts a new character.
    Strokes one{horizontal(90)};
    r.setHandWritingPoints(&one);
    QCOMPARE(r.inkStrokeCount(), 1);
    QVERIFY(r.getHandWritingResults().mid(0, 3).contains(QStringLiteral("一")));
}

void TestRecognizer::filter_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("kept");
    QTest::newRow("one ideograph") << "中" << true;
    QTest::newRow("two ideographs") << "中国" << true;
    // These are U+4E00 and U+9FA5; the next row's character is U+9FA6, one past the end, so the
    // two rows pin the upper bound exactly.
    QTest::newRow("first and last of the range") << "一龥" << true;
    QTest::newRow("beyond the range") << "龦" << false;
    QTest::newRow("Latin letters") << "ab" << false;
    QTest::newRow("digits") << "12" << false;
    QTest::newRow("CJK punctuation") << "、" << false;
    // One character outside the range rejects the whole candidate, wherever it stands; nothing is
    // stripped to save the rest, not even a trailing blank.
    QTest::newRow("ideograph then full stop") << "中。" << false;
    QTest::newRow("symbol first") << "〒中" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("ideograph and blank") << "中 " << false;
}

void TestRecognizer::filter()
{
    QFETCH(QString, candidate);
    QFETCH(bool, kept);
    LmZinniaHandWritingHandler r;
    // No init() is called: a raw candidate goes through the filter without a model or ink.
    r.appendRawCandidate(candidate.toUtf8());
    QCOMPARE(r.getHandWritingResults(), kept ? QStringList{candidate} : QStringList());
}

// A candidate takes a 20-byte field with its final zero: six ideographs
// (18 bytes) fit; seven (21 bytes) are left out whole, never cut.
void TestRecognizer::field_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("kept");
    QTest::newRow("six ideographs") << "中华人民共和" << true;
    QTest::newRow("seven ideographs") << "中华人民共和国" << false;
    // 18 + 1 bytes and the zero fill the field exactly. "kept" means only that the candidate fits;
    // this one is still dropped by the filter for its Latin letter. The next row needs 21 bytes
    // and does not fit.
    QTest::newRow("19 bytes") << "中华人民共和a" << true;
    QTest::newRow("20 bytes") << "中华人民共和ab" << false;
}

void TestRecognizer::field()
{
    QFETCH(QString, candidate);
    QFETCH(bool, kept);
    LmZinniaHandWritingHandler r;
    QCOMPARE(r.appendRawCandidate(candidate.toUtf8()), kept);
    // A second, valid candidate shows that a refused one before it neither blocks nor damages what
    // follows.
    r.appendRawCandidate(QByteArrayLiteral("好"));
    const QStringList results = r.getHandWritingResults();
    QCOMPARE(results.last(), QStringLiteral("好"));
    // Nothing cut short reaches the results.
    if (kept && LmZinniaHandWritingHandler::passesFilter(candidate))
        QCOMPARE(results, (QStringList{candidate, QStringLiteral("好")}));
    else
        QCOMPARE(results, QStringList{QStringLiteral("好")});
}

QTEST_GUILESS_MAIN(TestRecognizer)
#include "tst_recognizer.moc"
