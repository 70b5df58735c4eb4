// The stand-alone main window's options side, headless: presets and their
// indicator, the status labels, the configuration dialog's follow-up, the
// recorded update check, the about box and the layout direction.
#include <QtTest>

#include "CEquantoConfigDlg.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"
#include "QEquantoEditWindow.h"
#include "QEquantoMainWindow.h"
#include "QEquantoWidget.h"
#include "eq_dialog_helpers.h"

#include <QtCore/QSettings>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>

namespace {

const qint64 kDay = 86400;
// A fixed present in seconds, handed to the window through setClock, so the results do not depend
// on the day the tests run.
const qint64 kNow = 1800000000;

// Opens the settings file anew for each call and so reads what was really stored. A missing key
// gives an invalid QVariant, which optionsKeptOnClose relies on.
QVariant storedValue(const QString &key)
{
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    return settings.value(key);
}

// An invalid value removes the key. A data row can therefore say "not set" with QVariant(), which
// differs from an empty string or 0.
void store(const QString &key, const QVariant &value)
{
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
    settings.sync();
}

// A reference into the shared global storage, not a copy. Changes made through it are seen by the
// windows and outlast a test, which is why init puts the word back.
OptionSet &options()
{
    return *globalsStorage().currentOptions();
}

} // namespace

class TestEqMainOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void automaticCheck_data();
    void automaticCheck();
    void updateComparison_data();
    void updateComparison();
    void presets_data();
    void presets();
    void statusLabels();
    void navigationText();
    void configuration_data();
    void configuration();
    void optionsKeptOnClose();
    void webLinks_data();
    void webLinks();
    void toolbarSetCompiler();
    void layoutDirection();
    void aboutBox();

private:
    // The option word as it was after the library started, the common starting point of the tests.
    quint32 m_word = 0;
};

// Runs once before the other tests. The library has to be initialised first, since the option word
// is read from its storage.
void TestEqMainOptions::initTestCase()
{
    initLibraryFromSettings();
    m_word = options().optionWord;
}

// Runs before each test and each data row. It removes the settings file and restores the option
// word, so no row sees what an earlier one stored.
void TestEqMainOptions::init()
{
    QFile::remove(equantoSettingsFilePath());
    options().optionWord = m_word;
}

void TestEqMainOptions::automaticCheck_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<qint64>("daysAgo");
    QTest::addColumn<QVariant>("period");
    QTest::addColumn<bool>("checked");
    QTest::newRow("not allowed") << false << qint64(400) << QVariant() << false;
    // Without a stored period 10 days apply, and the limit counts as passed: 9 days are too few,
    // exactly 10 are enough.
    QTest::newRow("9 days, default period") << true << qint64(9) << QVariant() << false;
    QTest::newRow("10 days, default period") << true << qint64(10) << QVariant() << true;
    // The period is held between 1 and 60 days. A stored 0 acts as 1, so a check on the same day
    // is still refused, and a stored 100 acts as 60.
    QTest::newRow("period 0 counts as a day") << true << qint64(1) << QVariant(0) << true;
    QTest::newRow("period 0, same day") << true << qint64(0) << QVariant(0) << false;
    QTest::newRow("period 100 counts as 60") << true << qint64(60) << QVariant(100) << true;
    QTest::newRow("period 100, 59 days") << true << qint64(59) << QVariant(100) << false;
}

// The check is only recorded: "up-time" becomes now when the period has
// passed; without the option nothing is read or written.
void TestEqMainOptions::automaticCheck()
{
    QFETCH(bool, allowed);
    QFETCH(qint64, daysAgo);
    QFETCH(QVariant, period);
    QFETCH(bool, checked);
    options().set(OPT_UPDATE_REQUESTS, allowed);
    // For the 10-day row this is 1800000000 - 10 * 86400 = 1799136000.
    const qint64 last = kNow - daysAgo * kDay;
    store(QStringLiteral("Settings/up-time"), qlonglong(last));
    store(QStringLiteral("Settings/up-period"), period);
    QEquantoMainWindow main;
    main.setClock([]() { return kNow; });
    main.automaticCheckUpdate();
    // When no check is due the stored time must stay as it was, otherwise the waiting period would
    // start again at each attempt.
    QCOMPARE(storedValue(QStringLiteral("Settings/up-time")).toLongLong(), checked ? kNow : last);
    // The manual check records as well and says plainly that nothing was
    // sent, even with an update site in the settings.
    store(QStringLiteral("Settings/update-site"), QStringLiteral("https://updates.school.example/"));
    QStringList boxes;
    QString text;
    // Answers the dialogs that open while this object exists: the function receives the dialog and
    // returns its result code. What is to be checked later is copied out here, while the box still
    // exists.
    EqDialogTest::Answers answers([&](QDialog *d) {
        if (auto *box = qobject_cast<QMessageBox *>(d)) {
            boxes << box->windowTitle();
            text = box->text();
        }
        return int(QMessageBox::Ok);
    });
    // Five seconds later, so the time written by the manual check cannot be mistaken for the one
    // of the automatic check. It is expected in all rows, even where the option forbids automatic
    // checks.
    main.setClock([]() { return kNow + 5; });
    main.manualCheckUpdate();
    QCOMPARE(storedValue(QStringLiteral("Settings/up-time")).toLongLong(), kNow + 5);
    QCOMPARE(boxes, QStringList{QStringLiteral("Equanto")});
    QVERIFY2(text.contains(QStringLiteral("no request was sent")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("was sent to")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("updates.school.example")));
}

void TestEqMainOptions::updateComparison_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing offered") << "4.0.0.9094" << "" << false;
    QTest::newRow("newer build") << "4.0.0.9094" << "4.0.0.9095" << true;
    // A shorter number is allowed: 5 against 4 already decides in the first component.
    QTest::newRow("newer major") << "4.0.0.9094" << "5" << true;
    // The second component decides, 0 against 1. The larger 9 and 9999 behind it no longer count.
    QTest::newRow("older") << "4.1.0.1" << "4.0.9.9999" << false;
    QTest::newRow("same") << "4.0.0.9094" << "4.0.0.9094" << false;
    // An empty part keeps its place and counts as 0: 4.0.1 is older than 4.0.2. If it were
    // dropped, 4.1 would wrongly look newer than the offer.
    QTest::newRow("empty parts kept") << "4..1" << "4.0.2" << true;
}

// Component by component; without a difference (and with nothing offered)
// the status bar says that there are no updates.
void TestEqMainOptions::updateComparison()
{
    QFETCH(QString, recorded);
    QFETCH(QString, offered);
    QFETCH(bool, available);
    // Stored before the window exists, because recordedBuildNumber returns this entry as the left
    // side of the comparison.
    store(QStringLiteral("Settings/up-build"), recorded);
    QStringList texts;
    EqDialogTest::Answers answers([&texts](QDialog *d) {
        if (auto *box = qobject_cast<QMessageBox *>(d))
            texts << box->text();
        return int(QMessageBox::Ok);
    });
    QEquantoMainWindow main;
    QCOMPARE(QEquantoMainWindow::recordedBuildNumber(), recorded);
    // The offer has to be set before updateOk, which does the comparing. An empty string means
    // that nothing is offered.
    main.setOfferedVersion(offered);
    main.updateOk();
    if (available) {
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.first().startsWith(QStringLiteral("Update to a new version of Equanto is available.")));
        QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("Updates are available..."));
    } else {
        // Without an update no box may appear; the status bar alone reports it.
        QVERIFY(texts.isEmpty());
        QVERIFY(main.statusBar()->currentMessage().contains(QStringLiteral("no updates")));
        // The message is shown for a while only.
        if (offered.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(main.statusBar()->currentMessage().isEmpty(), 20000);
    }
}

void TestEqMainOptions::presets_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("content");
    // The number is what preset() returns afterwards. Presets 3 to 5 turn content input on, 1 and
    // 2 turn it off.
    QTest::newRow("word") << 1 << "Current preset: Word Processor" << false;
    QTest::newRow("presentation") << 2 << "Current preset: Presentation MathML" << false;
    QTest::newRow("content") << 3 << "Current preset: Content MathML" << true;
    QTest::newRow("content with markup") << 4 << "Current preset: Content MathML with Presentation markup" << true;
    QTest::newRow("ascii typing") << 5 << "Current preset: Content MathML with ASCII-like typing" << true;
}

// A preset sets its options, the indicator and the mode label.
void TestEqMainOptions::presets()
{
    QFETCH(int, preset);
    QFETCH(QString, tip);
    QFETCH(bool, content);
    QEquantoMainWindow main;
    // A new window starts without a preset, so the tip checked further down must come from the
    // call in the switch.
    QCOMPARE(main.presetIndicator()->toolTip(), QStringLiteral("Current options preset: User Defined"));
    main.newFile();
    switch (preset) {
    case 1: main.presetWord(); break;
    case 2: main.presetPmml(); break;
    case 3: main.presetCmml(); break;
    case 4: main.presetCmmlPmml(); break;
    default: main.presetCmmlA(); break;
    }
    QCOMPARE(main.preset(), preset);
    QCOMPARE(main.presetIndicator()->toolTip(), tip);
    // value(0) gives an empty size when the icon has none, so a missing picture fails the
    // comparison instead of reading past the list.
    QCOMPARE(main.presetIndicator()->icon().availableSizes().value(0), QSize(24, 24));
    // The option in the shared storage and the label in the window are checked separately, as
    // either could change without the other.
    QCOMPARE(options().test(OPT_CONTENT_INPUT), content);
    QVERIFY(main.modeStatusLabel()->text().contains(content ? QStringLiteral("&nbsp;Content mode&nbsp;")
                                                            : QStringLiteral("&nbsp;Presentation mode&nbsp;")));
}

void TestEqMainOptions::statusLabels()
{
    QEquantoMainWindow main;
    // The options are set directly in the storage, so the labels are refreshed by an explicit call
    // before they are read.
    options().set(OPT_SHOW_HIDDEN_MARKUP, true);
    options().set(OPT_CONTENT_INPUT, false);
    main.updateStatusLabels();
    QCOMPARE(main.nonVisualStatusLabel()->text(),
             QStringLiteral("<p style=\"font-weight: normal; color: #000000;\">&nbsp;Show non-visual content&nbsp;</p>"));
    QCOMPARE(main.modeStatusLabel()->text(),
             QStringLiteral("<p style=\"font-weight: normal; color: #000000;\">&nbsp;Presentation mode&nbsp;</p>"));
    options().set(OPT_SHOW_HIDDEN_MARKUP, false);
    // The second refresh goes through updateUI_OnWidgetUpdate, which shows that this path reaches
    // the labels as well.
    main.updateUI_OnWidgetUpdate();
    QVERIFY(main.nonVisualStatusLabel()->text().contains(QStringLiteral("&nbsp;Hide non-visual content")));
}

// With the navigation option clear the status bar keeps its message; set,
// it shows the edit window's caret text, or nothing for a view window.
void TestEqMainOptions::navigationText()
{
    // Uses the directory named by TMPDIR if that variable is set, and Qt's temporary directory
    // otherwise.
    const QString path = QDir(qEnvironmentVariable("TMPDIR", QDir::tempPath())).filePath("nav.mml");
    {
        // The inner block closes the file, and so flushes it, before the window opens it by its
        // path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<math><mi>x</mi></math>");
    }
    QEquantoMainWindow main;
    main.show();
    main.newFile();
    options().set(OPT_NAVIGATION_INFO, false);
    // A marker text: if it survives the refresh, the status bar was left alone while the option is
    // clear.
    main.statusBar()->showMessage(QStringLiteral("kept"));
    main.updateStatusLabels();
    QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("kept"));
    options().set(OPT_NAVIGATION_INFO, true);
    main.updateStatusLabels();
    QVERIFY2(main.statusBar()->currentMessage().startsWith(QStringLiteral("Navigation: ")),
             qPrintable(main.statusBar()->currentMessage()));
    // The view window becomes the active one and there is no active edit window any more. The
    // caret text of the former one must then vanish, not stay behind.
    main.openFileForView(path);
    QVERIFY(!main.activeEditWindow());
    main.updateStatusLabels();
    QCOMPARE(main.statusBar()->currentMessage(), QString());
}

void TestEqMainOptions::configuration_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("presetInDialog");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<bool>("flipHidden");
    QTest::addColumn<int>("questions");
    // This row has a preset and a page chosen in the dialog, so cancelling has something to
    // discard. Its spacing and markup values are not applied, because the answer function returns
    // before that.
    QTest::newRow("cancelled") << int(QDialog::Rejected) << 3 << 1.5 << true << 0;
    QTest::newRow("accepted, no preset") << int(QDialog::Accepted) << 0 << 1.0 << false << 0;
    QTest::newRow("accepted with a preset") << int(QDialog::Accepted) << 3 << 1.0 << false << 0;
    QTest::newRow("only the line spacing") << int(QDialog::Accepted) << 0 << 1.5 << false << 0;
    // Of the accepted rows this is the one that expects the question: a new preset or line spacing
    // alone does not raise it.
    QTest::newRow("hidden markup changed") << int(QDialog::Accepted) << 0 << 1.0 << true << 1;
}

// What follows the dialog: page and preset, the line spacing of every
// document, and the reload question only when rendering settings changed.
void TestEqMainOptions::configuration()
{
    QFETCH(int, result);
    QFETCH(int, presetInDialog);
    QFETCH(double, spacing);
    QFETCH(bool, flipHidden);
    QFETCH(int, questions);
    QEquantoMainWindow main;
    main.show();
    main.newFile();
    // Two documents, so that the loop at the end also checks one that is not active.
    main.newFile();
    // Preset 2 is set beforehand. It differs from the dialog's 3 and from "none", so a kept preset
    // can be told from a replaced one.
    main.presetPmml();
    // Set explicitly, so the expected question does not depend on the option word the library
    // started with.
    options().set(OPT_RELOAD_ON_RENDER_CHANGE, true);
    const bool hiddenBefore = options().test(OPT_SHOW_HIDDEN_MARKUP);
    int dialogs = 0;
    QStringList boxes;
    // Serves both the configuration dialog and the reload question, in whatever order they open.
    // All its returns must have the type int, or the lambda's return type could not be deduced,
    // hence the casts.
    EqDialogTest::Answers answers([&](QDialog *d) {
        if (auto *box = qobject_cast<QMessageBox *>(d)) {
            boxes << box->text();
            return int(QMessageBox::No);
        }
        auto *config = qobject_cast<CEquantoConfigDlg *>(d);
        if (!config)
            return int(QDialog::Rejected);
        ++dialogs;
        if (presetInDialog == 3)
            config->presetCmml();
        // This row must come back as configurationPage() after an accepted dialog, and must not
        // after a cancelled one.
        config->pageList()->setCurrentRow(2);
        if (result != QDialog::Accepted)
            return result;
        // Called before the values are stored below, so nothing that accepting writes can replace
        // the row's values. All this happens while configDlg is still waiting for the dialog, so
        // it meets the changes when it goes on.
        config->accept();
        // What the pages would have stored for these fields.
        store(QStringLiteral("Settings/line-spacing-r"), spacing);
        if (flipHidden)
            options().set(OPT_SHOW_HIDDEN_MARKUP, !hiddenBefore);
        return result;
    });
    main.configDlg();
    QCOMPARE(dialogs, 1);
    QCOMPARE(boxes.size(), questions);
    if (questions)
        QVERIFY(boxes.first().startsWith(QStringLiteral("MathML rendering settings are changed.")));
    if (result != QDialog::Accepted) {
        // After a cancel the window keeps its former state: first page, preset 2 and single
        // spacing.
        QCOMPARE(main.configurationPage(), 0);
        QCOMPARE(main.preset(), 2);
        QCOMPARE(main.lineSpacing(), 1.0);
        return;
    }
    QCOMPARE(main.configurationPage(), 2);
    // 0 means that no preset was chosen in the dialog, and the former one then stays in force.
    QCOMPARE(main.preset(), presetInDialog ? presetInDialog : 2);
    QCOMPARE(main.lineSpacing(), spacing);
    for (QMdiSubWindow *sub : main.mdi()->subWindowList()) {
        auto *view = qobject_cast<QEquantoViewWindow *>(sub->widget());
        QVERIFY(view);
        // The spacing must have reached the root node of each open document, not merely the
        // window's own value.
        QCOMPARE(view->documentWidget()->root()->lineSpacing(), spacing);
    }
    options().set(OPT_SHOW_HIDDEN_MARKUP, hiddenBefore);
}

// Closing the window keeps the options for the next start; a close refused
// by a document keeps nothing.
void TestEqMainOptions::optionsKeptOnClose()
{
    // On the heap, because WA_DeleteOnClose makes the window delete itself. A local object would
    // be destroyed twice.
    auto *main = new QEquantoMainWindow;
    main->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QEquantoMainWindow> guard(main);
    main->show();
    main->newFile();
    main->presetCmml();
    const quint32 word = options().optionWord;
    QVERIFY(word & OPT_CONTENT_INPUT);
    // Changes the document, so that closing has to ask. Without a change the Cancel answer would
    // have nothing to refuse.
    QVERIFY(main->activeViewWindow()->documentWidget()->setMathML(QStringLiteral("<math><mi>x</mi></math>")));
    EqDialogTest::Answers cancel([](QDialog *) { return int(QMessageBox::Cancel); });
    QVERIFY(!main->close());
    // Relies on init having removed the settings file: a valid value here could only come from the
    // refused close.
    QVERIFY(!storedValue(QStringLiteral("Settings/options-value")).isValid());
    // The Cancel object still exists at this point. The later one has to take over, or the second
    // close would be refused as well.
    EqDialogTest::Answers discard([](QDialog *) { return int(QMessageBox::Discard); });
    QVERIFY(main->close());
    // Read as a 64-bit number and cut to 32 bits, so the comparison holds whether the word was
    // stored signed or unsigned. The next check reads the same bits as an int.
    QCOMPARE(quint32(storedValue(QStringLiteral("Settings/options-value")).toLongLong()), word);
    QCOMPARE(readSettingInt(QStringLiteral("Settings"), QStringLiteral("options-value"), 0), int(word));
    // Qt deletes a closed window through the event loop, not inside close(). The macro runs the
    // loop until the guarded pointer is null.
    QTRY_VERIFY(guard.isNull());
}

namespace {
// Records the addresses and reports success, so the tests start no browser. The other dialogs keep
// the behaviour of the base class.
class UrlAnswers : public LmDialogProvider
{
public:
    QList<QUrl> urls;
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return true;
    }
};
} // namespace

void TestEqMainOptions::webLinks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("opened");
    const QString home = QStringLiteral("home-page");
    const QString editor = QStringLiteral("editor-page");
    // An empty third value means that nothing may be opened. An unset key and an empty string are
    // separate rows with the same outcome.
    QTest::newRow("home, none set") << home << QVariant() << QString();
    QTest::newRow("editor, none set") << editor << QVariant() << QString();
    QTest::newRow("home, empty") << home << QVariant(QString()) << QString();
    QTest::newRow("home, https") << home << QVariant(QStringLiteral("https://school.example/start"))
                                 << QStringLiteral("https://school.example/start");
    // QUrl writes the scheme in small letters, so capitals in the setting are accepted and the
    // opened address starts with http.
    QTest::newRow("editor, http") << editor << QVariant(QStringLiteral("HTTP://school.example/formulas"))
                                  << QStringLiteral("http://school.example/formulas");
    QTest::newRow("home, file") << home << QVariant(QStringLiteral("file:///etc/passwd")) << QString();
    QTest::newRow("editor, javascript") << editor << QVariant(QStringLiteral("javascript:alert(1)")) << QString();
    QTest::newRow("home, program") << home << QVariant(QStringLiteral("/usr/bin/xterm")) << QString();
    QTest::newRow("editor, smb") << editor << QVariant(QStringLiteral("smb://server/share")) << QString();
    // The scheme alone is not enough: three slashes leave the host empty, and such an address must
    // be refused too.
    QTest::newRow("home, http without host") << home << QVariant(QStringLiteral("http:///x")) << QString();
}

// The web links open the http(s) address of their setting through the dialog
// point; any other scheme, or no setting, opens nothing and says so.
void TestEqMainOptions::webLinks()
{
    QFETCH(QString, key);
    QFETCH(QVariant, setting);
    QFETCH(QString, opened);
    store(QStringLiteral("Settings/") + key, setting);
    UrlAnswers answers;
    LmDialogHelper::setProvider(&answers);
    QEquantoMainWindow main;
    // The editor-page setting is reached through donatePageWeb, the home-page setting through
    // homePageWeb.
    if (key == QLatin1String("home-page"))
        main.homePageWeb();
    else
        main.donatePageWeb();
    // Reset before the checks, because a failed check leaves the function at once and the helper
    // would keep the address of a destroyed object.
    LmDialogHelper::setProvider(nullptr);
    if (opened.isEmpty()) {
        QVERIFY(answers.urls.isEmpty());
        QVERIFY(!main.statusBar()->currentMessage().isEmpty());
    } else {
        QCOMPARE(answers.urls, QList<QUrl>{QUrl(opened)});
    }
}

// Only an accepted compiler dialog loads the toolbar set again.
void TestEqMainOptions::toolbarSetCompiler()
{
    // The answer function captures this variable by reference, so assigning to it later changes
    // the answer to the second dialog.
    int result = QDialog::Rejected;
    QStringList classes;
    EqDialogTest::Answers answers([&](QDialog *d) {
        classes << QString::fromLatin1(d->metaObject()->className());
        return result;
    });
    QEquantoMainWindow main;
    // Kept for comparing addresses and not dereferenced: after a rejected dialog the set must be
    // the same object, after an accepted one a different one.
    const FBtnToolbarSet *before = globalsStorage().toolbarSet();
    QVERIFY(before);
    main.buildToolbarset();
    QCOMPARE(globalsStorage().toolbarSet(), before);
    result = QDialog::Accepted;
    main.buildToolbarset();
    QVERIFY(globalsStorage().toolbarSet() != before);
    QVERIFY(!globalsStorage().toolbarSet()->isEmpty());
    // The extra round brackets protect the comma of the list from the macro. Two entries show that
    // the rejected call opened the dialog as well.
    QCOMPARE(classes, (QStringList{QStringLiteral("CBuildToolbarsetDlg"), QStringLiteral("CBuildToolbarsetDlg")}));
}

void TestEqMainOptions::layoutDirection()
{
    QEquantoMainWindow main;
    const Qt::LayoutDirection start = QApplication::layoutDirection();
    main.switchLayoutDirection();
    QVERIFY(QApplication::layoutDirection() != start);
    // The direction belongs to the whole application, not to this window. The second switch checks
    // the way back and leaves the later tests as they were.
    main.switchLayoutDirection();
    QCOMPARE(QApplication::layoutDirection(), start);
}

void TestEqMainOptions::aboutBox()
{
    QStringList titles;
    QString licence;
    EqDialogTest::Answers answers([&](QDialog *d) {
        titles << d->windowTitle();
        // The text is copied while the dialog is open, since its child widgets cannot be relied on
        // after about() returns. With several text browsers the last one found would count.
        for (QTextBrowser *b : d->findChildren<QTextBrowser *>())
            licence = b->toPlainText();
        return int(QDialog::Accepted);
    });
    QEquantoMainWindow main;
    main.about();
    QCOMPARE(titles, QStringList{QStringLiteral("About Equanto")});
    QVERIFY(!licence.isEmpty());
}

// The windows need an application object, which this macro creates before running the tests. The
// moc include below belongs to the Q_OBJECT class in this .cpp file.
QTEST_MAIN(TestEqMainOptions)
#include "tst_eqmainoptions.moc"
