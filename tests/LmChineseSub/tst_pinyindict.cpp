// The pinyin syllable dictionary and the tone forms of a syllable.
#include "LmGraphicsHanziDrawItem.h"
#include "LmPinyinCharacter.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Checks LmPinyinCharacter and its tone index against the bundled syllable dictionary, and against
// tables of expected tone forms and stroke counts. Qt Test runs the private slots in declaration
// order and feeds a test once per row of its matching _data slot. Each test builds its own
// LmPinyinCharacter, so what carries over between calls is tested only where one object is
// deliberately used twice.
class TestPinyinDict : public QObject
{
    Q_OBJECT
private slots:
    void rule();
    void forms_data();
    void forms();
    void secondAnalysis();
    void letters_data();
    void letters();
    void letterAgain();
};

// Every key's tone letter is where the tone-mark rule puts it; the value
// carries that index before its ":".
void TestPinyinDict::rule()
{
    QFile f(QStringLiteral(":/chinesesub/res/spell-dict-jian.json"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject dict = QJsonDocument::fromJson(f.readAll()).object();
    // The same size here and in the loaded index, together with the per-key comparison below,
    // means the index holds no key that the file lacks.
    QCOMPARE(dict.size(), 419);
    loadPinyinDictionaries();
    QCOMPARE(pinyinToneIndex().size(), 419);
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const QString s = it.key();
        int expected;
        // The order of the branches is the rule: "hao" is settled by its "a" at 1 before the "o"
        // is looked at, and "gou" takes the "o" of "ou" at 1. Otherwise the last vowel wins: "liu"
        // has i at 1 and u at 2, giving 2, while "gui" gives 2 for its i.
        if (s.contains('a'))
            expected = s.indexOf('a');
        else if (s.contains('e'))
            expected = s.indexOf('e');
        else if (s.contains(QLatin1String("ou")))
            expected = s.indexOf(QLatin1String("ou"));
        else
            expected = std::max({s.lastIndexOf('i'), s.lastIndexOf('o'), s.lastIndexOf('u'),
                                 s.lastIndexOf(QChar(0x00FC))});
        // lastIndexOf gives -1 for an absent letter, so a key without any vowel ends up at -1 and
        // stops here.
        QVERIFY2(expected >= 0, qPrintable(s));
        QVERIFY2(it.value().toString().startsWith(QString::number(expected) + ':'), qPrintable(s));
        // The default of -1 keeps a missing key from passing as index 0.
        QCOMPARE(pinyinToneIndex().value(s, -1), expected);
    }
    QCOMPARE(dict.value(QStringLiteral("ma")).toString().left(2), QStringLiteral("1:"));
    QVERIFY(dict.value(QStringLiteral("ma")).toString().contains(QString::fromUtf8("妈1")));
}

void TestPinyinDict::forms_data()
{
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<QStringList>("forms");
    QTest::newRow("ma") << "ma" << QStringList{"mā", "má", "mǎ", "mà"};
    QTest::newRow("ei") << "ei" << QStringList{"ēi", "éi", "ěi", "èi"};
    QTest::newRow("chi") << "chi" << QStringList{"chī", "chí", "chǐ", "chì"};
    QTest::newRow("hao") << "hao" << QStringList{"hāo", "háo", "hǎo", "hào"};
    QTest::newRow("nü") << "nü" << QStringList{"nǖ", "nǘ", "nǚ", "nǜ"};
    QTest::newRow("lü") << "lü" << QStringList{"lǖ", "lǘ", "lǚ", "lǜ"};
    QTest::newRow("gou") << "gou" << QStringList{"gōu", "góu", "gǒu", "gòu"};
    QTest::newRow("liu") << "liu" << QStringList{"liū", "liú", "liǔ", "liù"};
    QTest::newRow("gui") << "gui" << QStringList{"guī", "guí", "guǐ", "guì"};
    // An empty list marks a syllable that must be refused. "v" is not turned into "ü" at this
    // level.
    QTest::newRow("nv") << "nv" << QStringList();
    QTest::newRow("Ma") << "Ma" << QStringList();
    QTest::newRow("ma blank") << "ma " << QStringList();
    QTest::newRow("empty") << "" << QStringList();
}

void TestPinyinDict::forms()
{
    QFETCH(QString, syllable);
    QFETCH(QStringList, forms);
    LmPinyinCharacter c;
    c.analyseSyllable(syllable);
    const QList<PinyinSyllableResult> results = c.syllableResults();
    // A refused or empty syllable still yields one result, so first() is usable and validity is
    // read from its flag.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().valid, !forms.isEmpty());
    QCOMPARE(results.first().tonedForms, forms);
}

void TestPinyinDict::secondAnalysis()
{
    LmPinyinCharacter c;
    c.analyseSyllable(QStringLiteral("ma"));
    c.analyseSyllable(QStringLiteral("xyz"));
    QCOMPARE(c.syllableResults().size(), 1);
    QVERIFY(!c.syllableResults().first().valid);
    // A valid syllable after a refused one must leave no trace of the failure.
    c.analyseSyllable(QStringLiteral("e"));
    QCOMPARE(c.syllableResults().size(), 1);
    QCOMPARE(c.syllableResults().first().tonedForms, (QStringList{"ē", "é", "ě", "è"}));
}

void TestPinyinDict::letters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("strokes");
    QTest::newRow("a") << "a" << 2;
    QTest::newRow("b") << "b" << 2;
    QTest::newRow("m") << "m" << 3;
    QTest::newRow("g") << "g" << 2;
    QTest::newRow("no table letter") << "o" << 0;
    QTest::newRow("syllable") << "ma" << 0;
    QTest::newRow("capital") << "A" << 0;
    QTest::newRow("empty") << "" << 0;
}

// The letters written stroke by stroke: each stroke's outline parses, its
// centre line runs inside it, and the letter lies on the card's writing
// grid (114 x 80 at the card's (29, 24); the card's lines at 23 and 131).
void TestPinyinDict::letters()
{
    QFETCH(QString, key);
    QFETCH(int, strokes);
    LmPinyinCharacter c;
    c.loadLetterStrokes(key);
    const QList<HanziStroke*> records = c.strokes();
    // For the rows expecting 0 this is the whole check, as the loop below does not run.
    QCOMPARE(records.size(), strokes);
    const QTransform toGrid = LmGraphicsHanziDrawItem::glyphTransform(114, 80);
    // The card in grid coordinates: x runs from -29 to 143, and the lines at 23 and 131 become -1
    // and 107 once the grid's 24 is taken off.
    const QRectF card(-29, 23 - 24, 172, 131 - 23);
    for (int i = 0; i < records.size(); ++i) {
        const HanziStroke* s = records.at(i);
        QCOMPARE(s->index, i);
        QVERIFY(s->medians.size() >= 2);
        // The dense points must outnumber the medians they accompany.
        QVERIFY(s->densePoints.size() > s->medians.size());
        for (const QPoint& p : s->medians)
            QVERIFY2(s->outline.contains(p), qPrintable(QStringLiteral("%1 stroke %2").arg(key).arg(i)));
        const QRectF box = toGrid.mapRect(s->outline.boundingRect());
        QVERIFY2(card.contains(box), qPrintable(QStringLiteral("%1 stroke %2").arg(key).arg(i)));
    }
}

// Loading a letter replaces the strokes of the letter loaded before, so a
// card that writes again writes its letter once.
void TestPinyinDict::letterAgain()
{
    LmPinyinCharacter c;
    c.loadLetterStrokes(QStringLiteral("m"));
    c.loadLetterStrokes(QStringLiteral("m"));
    QCOMPARE(c.strokes().size(), 3);
    c.loadLetterStrokes(QStringLiteral("b"));
    QCOMPARE(c.strokes().size(), 2);
    LmPinyinCharacter b;
    b.loadLetterStrokes(QStringLiteral("b"));
    // Comparing with a freshly loaded "b" shows that the outlines were replaced too, not just the
    // count.
    QCOMPARE(c.strokes().at(1)->outline, b.strokes().at(1)->outline);
    // A key without strokes must also clear the previous letter.
    c.loadLetterStrokes(QStringLiteral("x"));
    QVERIFY(c.strokes().isEmpty());
}

QTEST_MAIN(TestPinyinDict)
#include "tst_pinyindict.moc"
