// The formula library's settings object, option word, presets and INI store.
#include <QtTest>

#include <QtCore/QSettings>

#include "EqGlobals.h"
#include "EqTextStyles.h"

// Checks the settings functions against two pieces of shared state: the process-wide storage
// object with its current style and option set, and the INI file in the data folder. init()
// returns both to a known state before each test and each data row, so a test may leave them
// changed. The library calls write to the current option set or to the file, and stored() reads
// the file back without the library's own readers. Where a slot has the name of the library
// function it tests, the call needs the leading ::, because the slot hides that function; a plain
// resetOptions() would call itself without end.
class TestEqSettings : public QObject
{
    Q_OBJECT

private:
    static QString iniPath() { return equantoSettingsFilePath(); }
    // Reads the key through a QSettings object of its own, so a wrong library reader cannot hide a
    // wrong write. A missing key gives an invalid QVariant, which still converts to 0.0; a test
    // that expects zero has to ask isValid() first.
    static QVariant stored(const QString &key)
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        return s.value(key);
    }

private slots:
    void initTestCase();
    void init();

    void freshObjectHasCreationValues();
    void settingsFileLivesInDataFolder();
    void readSettingIntDefaultsAndGarbage();
    void readSettingDouble();
    void writeIndentSettingsOrder();
    void resetOptions_data();
    void resetOptions();
    void presets_data();
    void presets();
    void createAndSelect();
    void clearAllAndMissingCurrentIsSafe();
    void multiplicationSign();
};

void TestEqSettings::initTestCase()
{
    // The settings file name comes from the application name; an unsafe one
    // must not lead the file out of the data folder.
    QCoreApplication::setApplicationName(QStringLiteral("a/../../evil"));
    // Without this variable the tests have no data folder of their own to work in. A failure here
    // makes Qt Test skip all the test functions, so init() never gets to remove a file.
    QVERIFY(!qEnvironmentVariableIsEmpty("LMBOARD_DATA_DIR"));
}

// Runs before every data row too. clearAll() leaves no current style or option set, so both
// "default" entries are created again; each create call also makes its entry the current one.
// Removing the file makes every key absent, which the tests of default values need.
void TestEqSettings::init()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    g.clearAll();
    g.createStyle(QStringLiteral("default"));
    g.createOptions(QStringLiteral("default"));
    setMultiplicationSign(0);
    QFile::remove(iniPath());
}

void TestEqSettings::freshObjectHasCreationValues()
{
    // A separate object as at first use of the process-wide one.
    EQUANTO__GlobalsStorage fresh;
    // Checked first because the next lines read through this pointer.
    QVERIFY(fresh.currentOptions());
    QCOMPARE(fresh.currentOptions()->optionWord, quint32(0x07C004C8));
    QCOMPARE(fresh.currentOptions()->namespaceMode, 0);
    QCOMPARE(fresh.currentOptions()->locale, QLocale::system());
    QCOMPARE(fresh.optionSets().keys(), QStringList{QStringLiteral("default")});
    QCOMPARE(fresh.styles().keys(), QStringList{QStringLiteral("default")});
    QCOMPARE(fresh.currentStyle(), fresh.styles().value(QStringLiteral("default")));
    QCOMPARE(fresh.styleFileLoaded(), 0);
    QVERIFY(fresh.diagnostics().isEmpty());
    QVERIFY(fresh.diagnostics().sourceName().isEmpty());
    QVERIFY(fresh.toolbarSet() == nullptr);

    // The default word has exactly the documented bits.
    const quint32 bits[] = {0x8, 0x40, 0x80, 0x400, 0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000};
    quint32 sum = 0;
    for (quint32 b : bits)
        sum |= b;
    // Equality catches a missing bit as well as an extra one: the four low bits give 0x4C8, the
    // next two 0xC00000 and the last three 0x7000000, together 0x07C004C8.
    QCOMPARE(OPT_DEFAULT_WORD, sum);
}

void TestEqSettings::settingsFileLivesInDataFolder()
{
    const QString data = QDir::cleanPath(qEnvironmentVariable("LMBOARD_DATA_DIR"));
    const QString path = iniPath();
    // Each slash of the application name has become an underscore, so "a/../../evil" is one plain
    // file name and its dots no longer climb folders.
    QCOMPARE(path, data + QStringLiteral("/Tolvarine Laboratory/a_.._.._evil.ini"));
    QVERIFY(!QFile::exists(path)); // nothing is written by reading
    QCOMPARE(readSettingInt(QStringLiteral("Settings"), QStringLiteral("translator"), 0), 0);
    QVERIFY(!QFile::exists(path));
    writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), 2.5);
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).absolutePath(), data + QStringLiteral("/Tolvarine Laboratory"));
    QCOMPARE(EQUANTO__GlobalsStorage::styleFilePath(), path + QStringLiteral(".style4qt.cts"));
    QCOMPARE(EQUANTO__GlobalsStorage::resourceStylePath(), QStringLiteral(":/-eqolib/bin/style4qt.cts"));

    // Written by somebody else between two reads: every read opens the file afresh.
    {
        // The inner block matters: the QSettings destructor writes the value to the file before
        // the library reads again.
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("Settings/scale-r"), 3.25);
    }
    QCOMPARE(::readSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), 2.0), 3.25);
}

// The default stands in only for an absent key. A key that is present but holds no number gives 0,
// so "abc" reads as 0 and not as the default word.
void TestEqSettings::readSettingIntDefaultsAndGarbage()
{
    const QString g = QStringLiteral("Settings");
    const QString k = QStringLiteral("options-value");
    QCOMPARE(readSettingInt(g, k, 0x07C004C8), 0x07C004C8);
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Settings/options-value"), QStringLiteral("abc"));
    }
    QCOMPARE(readSettingInt(g, k, 0x07C004C8), 0);
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Settings/options-value"), 0x0F8404C8);
        s.setValue(QStringLiteral("Settings/times2times"), 2);
    }
    QCOMPARE(readSettingInt(g, k, 0), 0x0F8404C8);
    QCOMPARE(readSettingInt(g, QStringLiteral("times2times"), 0), 2);
    // A value beyond 32 bits is cut to its low 32 bits.
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Settings/big"), qlonglong(0x1FFFFFFFFLL));
    }
    // 0x1FFFFFFFF keeps 0xFFFFFFFF in its low 32 bits, which is -1 as a signed int.
    QCOMPARE(readSettingInt(g, QStringLiteral("big"), 0), -1);
}

void TestEqSettings::readSettingDouble()
{
    const QString g = QStringLiteral("Settings");
    QCOMPARE(::readSettingDouble(g, QStringLiteral("line-spacing-r"), 1.0), 1.0);
    QCOMPARE(::readSettingDouble(g, QStringLiteral("scale-r"), 2.0), 2.0);
    writeSettingDouble(g, QStringLiteral("line-spacing-r"), 1.5);
    QCOMPARE(::readSettingDouble(g, QStringLiteral("line-spacing-r"), 1.0), 1.5);
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Settings/line-spacing-r"), QStringLiteral("wide"));
    }
    // As with the integers, unreadable text gives 0.0 and not the default of 1.0.
    QCOMPARE(::readSettingDouble(g, QStringLiteral("line-spacing-r"), 1.0), 0.0);
}

void TestEqSettings::writeIndentSettingsOrder()
{
    // Four different values, so that two sides swapped on the way to their keys would show.
    writeIndentSettings(QMarginsF(1, 2, 3, 4)); // left, top, right, bottom
    QCOMPARE(stored(QStringLiteral("Settings/indent-top")).toDouble(), 2.0);
    QCOMPARE(stored(QStringLiteral("Settings/indent-left")).toDouble(), 1.0);
    QCOMPARE(stored(QStringLiteral("Settings/indent-bottom")).toDouble(), 4.0);
    QCOMPARE(stored(QStringLiteral("Settings/indent-right")).toDouble(), 3.0);
}

// The reset both clears and sets bits. The creation value loses 0x01000000 and 0x00400000
// (0x07C004C8 becomes 0x068004C8), a full word shows all the bits it clears, and an empty word
// shows the three it sets by itself.
void TestEqSettings::resetOptions_data()
{
    QTest::addColumn<quint32>("before");
    QTest::addColumn<quint32>("after");
    QTest::newRow("creation value") << quint32(0x07C004C8) << quint32(0x068004C8);
    // Bits the reset does not name survive it.
    QTest::newRow("readonly+nesting kept") << quint32(0x07C004C8 | OPT_SHOW_READONLY | OPT_SHOW_NESTING)
                                           << quint32(0x068004C8 | OPT_SHOW_READONLY | OPT_SHOW_NESTING);
    QTest::newRow("everything set") << quint32(0xFFFFFFFF) << quint32(0xE68A07FF);
    QTest::newRow("nothing set") << quint32(0) << quint32(OPT_WARN_PLAIN_TEXT_PASTE | OPT_ENTITY_NAMES
                                                          | OPT_COMMA_SEPARATOR);
}

void TestEqSettings::resetOptions()
{
    QFETCH(quint32, before);
    QFETCH(quint32, after);
    OptionSet *o = globalsStorage().currentOptions();
    // Everything the reset should touch is first moved away from its reset value, otherwise a
    // reset that did nothing could pass.
    o->optionWord = before;
    o->namespaceMode = 2;
    setMultiplicationSign(1);
    writeIndentSettings(QMarginsF(5, 6, 7, 8));
    writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 2.0);

    ::resetOptions();

    // Compared as hexadecimal text so that a failure prints words whose bits can be read off.
    QCOMPARE(QString::number(o->optionWord, 16), QString::number(after, 16));
    QCOMPARE(o->namespaceMode, 0);
    QCOMPARE(multiplicationSignKind(), 0);
    QCOMPARE(stored(QStringLiteral("Settings/line-spacing-r")).toDouble(), 1.0);
    for (const char *k : {"indent-top", "indent-left", "indent-bottom", "indent-right"}) {
        const QVariant v = stored(QStringLiteral("Settings/") + QLatin1String(k));
        // A key that was never written would also convert to 0.0, so its presence is checked apart
        // from its value.
        QVERIFY2(v.isValid(), k);
        QCOMPARE(v.toDouble(), 0.0);
    }
}

// The first column is an index into the function table in presets(), so rows and table must keep
// the same order. Seen from the creation word, "pmml" clears 0x400000 and sets 0x40000; each later
// row adds to the one before: 0x08000000, then 0x8000, then 0x17800.
void TestEqSettings::presets_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<quint32>("word");
    QTest::newRow("word") << 0 << quint32(0x068004C8);
    QTest::newRow("pmml") << 1 << quint32(0x078404C8);
    QTest::newRow("cmml+pmml") << 2 << quint32(0x0F8404C8);
    QTest::newRow("cmml") << 3 << quint32(0x0F8484C8);
    QTest::newRow("cmml ascii") << 4 << quint32(0x0F85FCC8);
}

void TestEqSettings::presets()
{
    QFETCH(int, preset);
    QFETCH(quint32, word);
    void (*const fns[])() = {applyPresetWord, applyPresetPmml, applyPresetCmmlPmml, applyPresetCmml,
                             applyPresetCmmlA};
    OptionSet *o = globalsStorage().currentOptions();
    // The expected words hold only for this starting word, which init() provides through
    // createOptions().
    QCOMPARE(o->optionWord, OPT_DEFAULT_WORD);
    fns[preset]();
    QCOMPARE(QString::number(o->optionWord, 16), QString::number(word, 16));

    // From a word with unrelated display bits set, the same preset keeps them.
    o->optionWord = OPT_DEFAULT_WORD | OPT_SHOW_READONLY | OPT_SHOW_NESTING;
    fns[preset]();
    QCOMPARE(QString::number(o->optionWord, 16),
             QString::number(word | OPT_SHOW_READONLY | OPT_SHOW_NESTING, 16));
    // A preset never clears what it does not name: applying it twice is stable.
    const quint32 once = o->optionWord;
    fns[preset]();
    QCOMPARE(o->optionWord, once);
}

// Creating a name that exists returns 0 and keeps the current entry; a new name returns 1 and
// becomes current. Selecting an unknown name returns null and also leaves nothing current, after
// which optionWord() answers 0.
void TestEqSettings::createAndSelect()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    EQUANTO__TheOneStyle *def = g.currentStyle();
    QVERIFY(def);
    QCOMPARE(g.createStyle(QStringLiteral("default")), 0);
    QCOMPARE(g.currentStyle(), def);

    QCOMPARE(g.createStyle(QStringLiteral("big")), 1);
    QVERIFY(g.currentStyle() != def);
    QCOMPARE(g.selectStyle(QStringLiteral("default")), def);
    QVERIFY(g.selectStyle(QStringLiteral("none")) == nullptr);
    QVERIFY(g.currentStyle() == nullptr);

    OptionSet *o = g.currentOptions();
    QCOMPARE(g.createOptions(QStringLiteral("default")), 0);
    QCOMPARE(g.currentOptions(), o);
    QCOMPARE(g.createOptions(QStringLiteral("other")), 1);
    QVERIFY(g.currentOptions() != o);
    QCOMPARE(g.currentOptions()->optionWord, OPT_DEFAULT_WORD);
    QCOMPARE(g.selectOptions(QStringLiteral("default")), o);
    QVERIFY(g.selectOptions(QStringLiteral("nope")) == nullptr);
    QCOMPARE(g.optionWord(), quint32(0));
}

void TestEqSettings::clearAllAndMissingCurrentIsSafe()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    QCOMPARE(g.clearAll(), 1);
    QVERIFY(g.styles().isEmpty());
    QVERIFY(g.optionSets().isEmpty());
    QVERIFY(!g.currentStyle());
    QVERIFY(!g.currentOptions());
    // Without a current option set the reset still stores the layout values.
    ::resetOptions();
    // A preset without a current option set has no word to change and must simply return.
    applyPresetCmmlA();
    QCOMPARE(stored(QStringLiteral("Settings/line-spacing-r")).toDouble(), 1.0);
    // These two lookups must give their answers with no current style or option set as well.
    QCOMPARE(tokenTagKind(QStringLiteral("sin"), QStringLiteral("mi")), 2);
    QCOMPARE(textStyleForChar(QLatin1Char('+')), 8);
}

void TestEqSettings::multiplicationSign()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    QCOMPARE(::multiplicationSign(), QStringLiteral("&times;"));
    g.applyMultiplicationSign(1);
    QCOMPARE(::multiplicationSign(), QStringLiteral("&sdot;"));
    QCOMPARE(g.multiplicationSignKind(), 1);
    g.applyMultiplicationSign(2);
    QCOMPARE(::multiplicationSign(), QStringLiteral("&InvisibleTimes;"));
    QCOMPARE(g.multiplicationSignKind(), 2);
    // A kind outside 0 to 2 falls back to kind 0, and the stored kind becomes 0 too, not 7.
    g.applyMultiplicationSign(7);
    QCOMPARE(::multiplicationSign(), QStringLiteral("&times;"));
    QCOMPARE(g.multiplicationSignKind(), 0);
}

QTEST_MAIN(TestEqSettings)
#include "tst_eqsettings.moc"
