// The formula library's preferences: what each page shows of the option word
// and the stored settings, the presets and the factory state, and what OK
// and Cancel write back.
#include <QtTest>

#include "CEquantoConfigDlg.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "eq_dialog_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

OptionSet &options()
{
    return *globalsStorage().currentOptions();
}

// Every bit the dialog's table stands for.
constexpr quint32 kTableBits = OPT_CONTENT_INPUT | OPT_MOVE_OUT_ON_LOWER_PRECEDENCE | OPT_DERIVATIVE_SLOT_IN_NUMERATOR
                               | OPT_INSERT_TIMES_AND_POWER | OPT_ENTITY_NAMES | OPT_DISPLAY_BLOCK
                               | OPT_EXPORT_CONTENT_ONLY | OPT_MULTICHAR_MI_UPRIGHT | OPT_FORCE_DEFAULT_VARIANT_COLOR
                               | OPT_SHOW_HIDDEN_MARKUP | OPT_PRIME_DERIVATIVES | OPT_ARC_AS_INVERSE
                               | OPT_JUSTIFY_TEXT_HEIGHT | OPT_COMMA_SEPARATOR | OPT_NAVIGATION_INFO
                               | OPT_WARN_PLAIN_TEXT_PASTE | OPT_COPY_IMAGE | OPT_MATHML_EDITOR_ON_THE_FLY
                               | OPT_UPDATE_REQUESTS;

double stored(const char *key, double fallback = -1.0)
{
    return readSettingDouble(QStringLiteral("Settings"), QLatin1String(key), fallback);
}

// The check states of every check box of the dialog, in page order, as a
// string of 0 and 1.
QString checkStates(const CEquantoConfigDlg &dialog)
{
    QString out;
    for (QWidget *page : {static_cast<QWidget *>(dialog.typesettingPage()), static_cast<QWidget *>(dialog.translatePage()),
                          static_cast<QWidget *>(dialog.renderingPage()), static_cast<QWidget *>(dialog.warningsPage()),
                          static_cast<QWidget *>(dialog.perfomancePage())})
        for (QCheckBox *box : page->findChildren<QCheckBox *>())
            out += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

class TestEqConfigDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pageIndex_data();
    void pageIndex();
    void firstRun();
    void presetThenOk_data();
    void presetThenOk();
    void cancelChangesNothing();
    void factoryState();
    void invertedItalicBox_data();
    void invertedItalicBox();
    void storedKinds_data();
    void storedKinds();
    void untouchedNumbersKept();
    void editedNumbersStored();
    void pictures();
};

void TestEqConfigDialog::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().currentOptions());
}

void TestEqConfigDialog::init()
{
    QFile::remove(equantoSettingsFilePath());
    options().optionWord = OPT_DEFAULT_WORD;
    options().namespaceMode = 0;
    globalsStorage().applyMultiplicationSign(0);
}

void TestEqConfigDialog::pageIndex_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("9") << 9 << 5 << "Environment";
    QTest::newRow("-3") << -3 << 0 << "Typesetting Rules";
    QTest::newRow("3") << 3 << 3 << "Page Setup";
}

void TestEqConfigDialog::pageIndex()
{
    QFETCH(int, asked);
    QFETCH(int, shown);
    QFETCH(QString, text);
    CEquantoConfigDlg dialog(asked);
    QCOMPARE(dialog.currentPage(), shown);
    QCOMPARE(dialog.pageStack()->currentIndex(), shown);
    QCOMPARE(dialog.pageList()->currentItem()->text(), text);
    QCOMPARE(dialog.pageList()->count(), 6);
    // Choosing another page in the list shows it and is read back.
    dialog.pageList()->setCurrentRow(1);
    QCOMPARE(dialog.currentPage(), 1);
    QCOMPARE(dialog.pageStack()->currentWidget(), static_cast<QWidget *>(dialog.translatePage()));
}

// The option word's first-run value with nothing stored.
void TestEqConfigDialog::firstRun()
{
    CEquantoConfigDlg dialog;
    // Typesetting four off; translate: symbol names on, export off;
    // rendering: italic on, the rest off; warnings both on; performance:
    // image on, on-the-fly off, updates on.
    QCOMPARE(checkStates(dialog), QStringLiteral("0000" "10" "100000" "11" "101"));
    QVERIFY(dialog.translatePage()->displayBlock->isChecked());
    QVERIFY(dialog.translatePage()->namespaces[0]->isChecked());
    QVERIFY(dialog.translatePage()->timesSigns[0]->isChecked());
    QVERIFY(dialog.renderingPage()->commaSeparator->isChecked());
    const CAppearancePage *page = dialog.appearancePage();
    for (const QSpinBox *box : {page->left, page->top, page->right, page->bottom})
        QCOMPARE(box->value(), 0);
    QCOMPARE(page->lineSpacing->value(), 100);
    QCOMPARE(dialog.presetNumber(), 0);
}

void TestEqConfigDialog::presetThenOk_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<quint32>("set");
    QTest::addColumn<quint32>("cleared");
    // Appearance and performance stay as they stood (first run: image and
    // updates on, on-the-fly off).
    const quint32 performance = OPT_COPY_IMAGE | OPT_UPDATE_REQUESTS;
    QTest::newRow("word") << 0
                          << (OPT_ENTITY_NAMES | OPT_COMMA_SEPARATOR | OPT_WARN_PLAIN_TEXT_PASTE | performance)
                          << quint32(kTableBits & ~(OPT_ENTITY_NAMES | OPT_COMMA_SEPARATOR | OPT_WARN_PLAIN_TEXT_PASTE
                                                    | performance));
    QTest::newRow("content with ascii typing")
        << 4
        << (OPT_CONTENT_INPUT | OPT_MOVE_OUT_ON_LOWER_PRECEDENCE | OPT_DERIVATIVE_SLOT_IN_NUMERATOR
            | OPT_INSERT_TIMES_AND_POWER | OPT_ENTITY_NAMES | OPT_EXPORT_CONTENT_ONLY | OPT_FORCE_DEFAULT_VARIANT_COLOR
            | OPT_PRIME_DERIVATIVES | OPT_ARC_AS_INVERSE | OPT_COMMA_SEPARATOR | OPT_NAVIGATION_INFO
            | OPT_WARN_PLAIN_TEXT_PASTE | performance)
        << (OPT_DISPLAY_BLOCK | OPT_MULTICHAR_MI_UPRIGHT | OPT_SHOW_HIDDEN_MARKUP | OPT_JUSTIFY_TEXT_HEIGHT
            | OPT_MATHML_EDITOR_ON_THE_FLY);
    QTest::newRow("content")
        << 2
        << (OPT_CONTENT_INPUT | OPT_ENTITY_NAMES | OPT_EXPORT_CONTENT_ONLY | OPT_FORCE_DEFAULT_VARIANT_COLOR
            | OPT_COMMA_SEPARATOR | OPT_NAVIGATION_INFO | OPT_WARN_PLAIN_TEXT_PASTE | performance)
        << (OPT_MOVE_OUT_ON_LOWER_PRECEDENCE | OPT_DERIVATIVE_SLOT_IN_NUMERATOR | OPT_INSERT_TIMES_AND_POWER
            | OPT_DISPLAY_BLOCK | OPT_MULTICHAR_MI_UPRIGHT | OPT_SHOW_HIDDEN_MARKUP | OPT_PRIME_DERIVATIVES
            | OPT_ARC_AS_INVERSE | OPT_JUSTIFY_TEXT_HEIGHT | OPT_MATHML_EDITOR_ON_THE_FLY);
}

// A preset then OK writes exactly the preset's states; bits the dialog does
// not show (read-only display, nesting) keep their values.
void TestEqConfigDialog::presetThenOk()
{
    QFETCH(int, preset);
    QFETCH(quint32, set);
    QFETCH(quint32, cleared);
    QCOMPARE(set | cleared, kTableBits);
    QCOMPARE(set & cleared, 0u);
    options().optionWord = OPT_DEFAULT_WORD | OPT_SHOW_READONLY | OPT_SHOW_NESTING;
    options().namespaceMode = 2;
    globalsStorage().applyMultiplicationSign(1);
    CEquantoConfigDlg dialog;
    dialog.presetAction(preset)->trigger();
    QCOMPARE(dialog.presetNumber(), preset + 1);
    dialog.accept();
    const quint32 word = options().optionWord;
    QCOMPARE(word & kTableBits, set);
    QVERIFY(word & OPT_SHOW_READONLY);
    QVERIFY(word & OPT_SHOW_NESTING);
    QCOMPARE(options().namespaceMode, 0);
    QCOMPARE(globalsStorage().multiplicationSignKind(), 0);
    QCOMPARE(stored("line-spacing-r"), 1.0);
    QCOMPARE(stored("indent-left"), 0.0);
}

void TestEqConfigDialog::cancelChangesNothing()
{
    options().optionWord = 0x12345678;
    options().namespaceMode = 1;
    globalsStorage().applyMultiplicationSign(2);
    {
        CEquantoConfigDlg dialog;
        dialog.presetAction(4)->trigger();
        dialog.appearancePage()->lineSpacing->setValue(250);
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(options().optionWord, 0x12345678u);
    QCOMPARE(options().namespaceMode, 1);
    QCOMPARE(globalsStorage().multiplicationSignKind(), 2);
    QCOMPARE(stored("line-spacing-r"), -1.0);
    QCOMPARE(stored("indent-top"), -1.0);
}

// "&Default" puts every page, the appearance page too, into the factory
// state and counts as preset 1.
void TestEqConfigDialog::factoryState()
{
    options().optionWord = ~0u & ~OPT_MULTICHAR_MI_UPRIGHT;
    options().namespaceMode = 2;
    globalsStorage().applyMultiplicationSign(2);
    writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 2.5);
    writeIndentSettings(QMarginsF(7, 8, 9, 10));
    CEquantoConfigDlg dialog;
    QAbstractButton *reset = EqDialogTest::buttonByText(&dialog, QStringLiteral("&Default"));
    QVERIFY(reset);
    reset->click();
    QCOMPARE(dialog.presetNumber(), 1);
    // The Default column: typesetting off; symbol names on, export off;
    // italic on, the rest off; navigation off, paste warning on; all three
    // performance boxes on.
    QCOMPARE(checkStates(dialog), QStringLiteral("0000" "10" "100000" "01" "111"));
    QVERIFY(dialog.translatePage()->displayInline->isChecked());
    QVERIFY(dialog.translatePage()->namespaces[0]->isChecked());
    QVERIFY(dialog.translatePage()->timesSigns[0]->isChecked());
    QCOMPARE(dialog.appearancePage()->lineSpacing->value(), 100);
    dialog.accept();
    QCOMPARE(stored("line-spacing-r"), 1.0);
    for (const char *key : {"indent-top", "indent-left", "indent-bottom", "indent-right"})
        QCOMPARE(stored(key), 0.0);
    QCOMPARE(options().namespaceMode, 0);
    QCOMPARE(globalsStorage().multiplicationSignKind(), 0);
    QVERIFY(!(options().optionWord & OPT_DISPLAY_BLOCK));
}

void TestEqConfigDialog::invertedItalicBox_data()
{
    QTest::addColumn<bool>("bit");
    QTest::addColumn<bool>("checked");
    QTest::newRow("bit clear") << false << true;
    QTest::newRow("bit set") << true << false;
}

// The multiple-character box shows the bit inverted and writes it inverted.
void TestEqConfigDialog::invertedItalicBox()
{
    QFETCH(bool, bit);
    QFETCH(bool, checked);
    options().set(OPT_MULTICHAR_MI_UPRIGHT, bit);
    CEquantoConfigDlg dialog;
    QCheckBox *box = dialog.renderingPage()->multicharItalic;
    QCOMPARE(box->isChecked(), checked);
    box->setChecked(!checked);
    dialog.accept();
    QCOMPARE(options().test(OPT_MULTICHAR_MI_UPRIGHT), !bit);
}

void TestEqConfigDialog::storedKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("radio");
    QTest::addColumn<int>("times");
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("5") << 5 << 2 << 2;
}

// The namespace and times radios follow the stored kinds (anything above 1
// is the third); OK writes the radio's kind.
void TestEqConfigDialog::storedKinds()
{
    QFETCH(int, kind);
    QFETCH(int, radio);
    QFETCH(int, times);
    options().namespaceMode = kind;
    // The sign's kind is kept within 0 ... 2 by the library itself.
    globalsStorage().applyMultiplicationSign(times);
    CEquantoConfigDlg dialog;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(dialog.translatePage()->namespaces[i]->isChecked(), i == radio);
        QCOMPARE(dialog.translatePage()->timesSigns[i]->isChecked(), i == times);
    }
    QCOMPARE(dialog.translatePage()->timesSigns[1]->text(), QStringLiteral("&&sdot;"));
    dialog.accept();
    QCOMPARE(options().namespaceMode, radio);
    QCOMPARE(globalsStorage().multiplicationSignKind(), times);
}

// Spacing and margins the user left alone are written back as they were
// stored, not as the whole numbers the fields show.
void TestEqConfigDialog::untouchedNumbersKept()
{
    writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 1.257);
    writeIndentSettings(QMarginsF(2.75, 0.5, 12.4, 3.0));
    CEquantoConfigDlg dialog;
    QCOMPARE(dialog.appearancePage()->lineSpacing->value(), 125);
    QCOMPARE(dialog.appearancePage()->left->value(), 2);
    dialog.accept();
    QCOMPARE(stored("line-spacing-r"), 1.257);
    QCOMPARE(stored("indent-left"), 2.75);
    QCOMPARE(stored("indent-top"), 0.5);
    QCOMPARE(stored("indent-right"), 12.4);
    QCOMPARE(stored("indent-bottom"), 3.0);
}

void TestEqConfigDialog::editedNumbersStored()
{
    writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 1.257);
    writeIndentSettings(QMarginsF(2.75, 0.5, 12.4, 3.0));
    CEquantoConfigDlg dialog;
    dialog.appearancePage()->lineSpacing->setValue(180);
    dialog.appearancePage()->right->setValue(40);
    dialog.accept();
    QCOMPARE(stored("line-spacing-r"), 1.8);
    QCOMPARE(stored("indent-right"), 40.0);
    QCOMPARE(stored("indent-left"), 2.75);
}

// A picture of every page under <build>/png.
void TestEqConfigDialog::pictures()
{
    CEquantoConfigDlg dialog;
    dialog.resize(900, 700);
    const char *names[6] = {"typesetting", "translate", "rendering", "appearance", "warnings", "environment"};
    for (int i = 0; i < 6; ++i) {
        dialog.pageList()->setCurrentRow(i);
        QVERIFY(EqDialogTest::savePicture(&dialog, QStringLiteral("eqconfig-%1").arg(QLatin1String(names[i]))));
    }
    // The pictures the pages name are the library's.
    for (const char *icon : {"rules", "translate", "mmlrendering", "document", "readme", "tools", "get"})
        QVERIFY2(QFile::exists(QStringLiteral(":/images/%1.png").arg(QLatin1String(icon))), icon);
}

QTEST_MAIN(TestEqConfigDialog)
#include "tst_eqconfigdialog.moc"
