// The toolbar-set compiler dialog with small description files: a file that
// fails stops the build and leaves the library's set alone, a good build
// writes a set that loads back equal, a write that fails is reported, and
// the source list is kept between openings.
#include <QtTest>

#include "CBuildToolbarsetDlg.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"
#include "eq_dialog_helpers.h"
#include "eq_fixture_files.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Answers the file dialogs with fixed choices and notes how they were asked.
class FileAnswers : public LmDialogProvider
{
public:
    QStringList files;
    QString folder;
    QString askedFolder;
    QStringList getOpenFileNames(QWidget *, const QString &, const QString &, const QString &) override
    {
        return files;
    }
    QString getExistingDirectory(QWidget *, const QString &, const QString &dir) override
    {
        askedFolder = dir;
        return folder;
    }
};

class ProviderScope
{
public:
    explicit ProviderScope(LmDialogProvider *provider) { LmDialogHelper::setProvider(provider); }
    ~ProviderScope() { LmDialogHelper::setProvider(nullptr); }
};

using EqFixture::writeFile;

// A description file of one toolbar holding text buttons.
QString toolbarFile(const QString &toolbar, const QStringList &buttons)
{
    QString text = QStringLiteral("<toolbar id='%1'>\n").arg(toolbar);
    for (const QString &b : buttons)
        text += QStringLiteral("<button id='%1' type='text' value='%1'/>\n").arg(b);
    return text + QStringLiteral("</toolbar>\n");
}

// The dialog with the given files added and a destination of its own.
struct AddedFiles
{
    explicit AddedFiles(const QStringList &files)
    {
        answers.files = files;
        dialog.destinationField()->setText(out.path());
        dialog.addButton()->click();
    }
    FileAnswers answers;
    ProviderScope scope{&answers};
    QTemporaryDir out;
    CBuildToolbarsetDlg dialog;
};

QStringList sources(const CBuildToolbarsetDlg &dialog)
{
    QStringList out;
    for (int i = 0; i < dialog.sourceList()->count(); ++i)
        out << dialog.sourceList()->item(i)->text();
    return out;
}

} // namespace

class TestEqBuildToolbarset : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void buttonsFollowTheList();
    void failingFileStops();
    void goodBuild();
    void unwritableDestination();
    void listKept();
    void browse();
    void noSecondBuild();

private:
    QTemporaryDir m_dir;
    QString m_good1, m_good2, m_bad;
    FBtnToolbarSet m_library;
};

void TestEqBuildToolbarset::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
    m_library = *globalsStorage().toolbarSet();
    QVERIFY(m_library.count() > 0);
    m_good1 = writeFile(m_dir, QStringLiteral("one.xml"), toolbarFile(QStringLiteral("t1"), {"a1", "a2"}));
    m_good2 = writeFile(m_dir, QStringLiteral("three.xml"), toolbarFile(QStringLiteral("t3"), {"c1"}));
    // A MathML button without its math element is refused with a message.
    m_bad = writeFile(m_dir, QStringLiteral("two.xml"),
                      QStringLiteral("<toolbar id='t2'>\n<button id='b' type='mathml'/>\n</toolbar>\n"));
    QVERIFY(!m_good1.isEmpty() && !m_good2.isEmpty() && !m_bad.isEmpty());
}

void TestEqBuildToolbarset::init()
{
    QFile::remove(equantoSettingsFilePath());
    QFile::remove(CBuildToolbarsetDlg::writableToolbarSetPath());
    *globalsStorage().toolbarSet() = m_library;
}

// Delete, Clear and Build are there exactly while the list holds a file.
void TestEqBuildToolbarset::buttonsFollowTheList()
{
    FileAnswers answers;
    ProviderScope scope(&answers);
    CBuildToolbarsetDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Build Math Toolbars"));
    QVERIFY(!dialog.buildButton()->isEnabled());
    QVERIFY(!dialog.deleteButton()->isEnabled());
    QVERIFY(!dialog.clearButton()->isEnabled());
    dialog.addButton()->click();
    QVERIFY(!dialog.buildButton()->isEnabled());
    answers.files = QStringList{m_good1, m_good2};
    dialog.addButton()->click();
    QCOMPARE(sources(dialog), answers.files);
    QVERIFY(dialog.buildButton()->isEnabled());
    dialog.sourceList()->item(0)->setSelected(true);
    dialog.deleteButton()->click();
    QCOMPARE(sources(dialog), QStringList{m_good2});
    QVERIFY(dialog.buildButton()->isEnabled());
    dialog.clearButton()->click();
    QVERIFY(sources(dialog).isEmpty());
    QVERIFY(!dialog.buildButton()->isEnabled());
    QVERIFY(!dialog.clearButton()->isEnabled());
}

// The second of three files fails: the first two paths, its messages and the
// failure are shown, the third is not read, nothing is written and the
// library's buttons stay as they were.
void TestEqBuildToolbarset::failingFileStops()
{
    AddedFiles added({m_good1, m_bad, m_good2});
    CBuildToolbarsetDlg &dialog = added.dialog;
    const QTemporaryDir &out = added.out;
    QVERIFY(!dialog.slotBuild());
    const QString messages = dialog.messageView()->toPlainText();
    QVERIFY(messages.startsWith(QStringLiteral("Start building...")));
    QVERIFY(messages.contains(m_good1));
    QVERIFY(messages.contains(m_bad));
    QVERIFY2(messages.contains(QStringLiteral("tag \"math\" is expected")), qPrintable(messages));
    QVERIFY(messages.contains(QStringLiteral("Failed to create binary button file")));
    QVERIFY(!messages.contains(m_good2));
    QVERIFY(!messages.contains(QStringLiteral("successfully")));
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("button.cts"))));
    QVERIFY(!QFile::exists(CBuildToolbarsetDlg::writableToolbarSetPath()));
    QVERIFY(*globalsStorage().toolbarSet() == m_library);
    QVERIFY(dialog.buildButton()->isEnabled());
    QVERIFY(dialog.closeButton()->isEnabled());
    QVERIFY(EqDialogTest::savePicture(&dialog, QStringLiteral("eqbuildtoolbarset-failed")));
}

// A good build replaces the library's set, writes it to both files, names
// them, and the written set loads back equal; the reload after Close takes
// the written copy.
void TestEqBuildToolbarset::goodBuild()
{
    AddedFiles added({m_good1, m_good2});
    CBuildToolbarsetDlg &dialog = added.dialog;
    const QTemporaryDir &out = added.out;
    QVERIFY(dialog.slotBuild());
    const QString written = out.filePath(QStringLiteral("button.cts"));
    const QString copy = CBuildToolbarsetDlg::writableToolbarSetPath();
    const QString messages = dialog.messageView()->toPlainText();
    QVERIFY2(messages.contains(QStringLiteral("Math toolbars are created successfully: %1, %2").arg(written, copy)),
             qPrintable(messages));
    const FBtnToolbarSet built = *globalsStorage().toolbarSet();
    QCOMPARE(built.count(), 2);
    QCOMPARE(built.at(0).count(), 2);
    QVERIFY(!(built == m_library));
    for (const QString &file : {written, copy}) {
        *globalsStorage().toolbarSet() = m_library;
        QVERIFY(globalsStorage().loadToolbarSet(file));
        QVERIFY(*globalsStorage().toolbarSet() == built);
    }
    *globalsStorage().toolbarSet() = m_library;
    QVERIFY(CBuildToolbarsetDlg::reloadToolbarSet());
    QVERIFY(*globalsStorage().toolbarSet() == built);
    // Without a written copy the reload takes the library's own set.
    QVERIFY(QFile::remove(copy));
    QVERIFY(CBuildToolbarsetDlg::reloadToolbarSet());
    QVERIFY(*globalsStorage().toolbarSet() == m_library);
}

// A destination that cannot be written is reported instead of the success.
void TestEqBuildToolbarset::unwritableDestination()
{
    FileAnswers answers;
    answers.files = QStringList{m_good1};
    ProviderScope scope(&answers);
    CBuildToolbarsetDlg dialog;
    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder"));
    dialog.destinationField()->setText(missing);
    dialog.addButton()->click();
    QVERIFY(!dialog.slotBuild());
    const QString messages = dialog.messageView()->toPlainText();
    QVERIFY2(messages.contains(QStringLiteral("Failed to write the binary button file: %1/button.cts").arg(missing)),
             qPrintable(messages));
    QVERIFY(!messages.contains(QStringLiteral("successfully")));
}

void TestEqBuildToolbarset::listKept()
{
    FileAnswers answers;
    answers.files = QStringList{m_good2, m_bad, m_good1};
    ProviderScope scope(&answers);
    {
        CBuildToolbarsetDlg dialog;
        dialog.addButton()->click();
    }
    CBuildToolbarsetDlg again;
    QCOMPARE(sources(again), answers.files);
    QVERIFY(again.buildButton()->isEnabled());
}

// Browsing starts in the folder last used; cancelling keeps the folder, a
// chosen folder replaces it.
void TestEqBuildToolbarset::browse()
{
    FileAnswers answers;
    ProviderScope scope(&answers);
    CBuildToolbarsetDlg dialog;
    const QString before = dialog.destinationField()->text();
    QVERIFY(!before.startsWith(QLatin1Char(':')));
    const QString last = m_dir.filePath(QStringLiteral("last"));
    QVERIFY(QDir().mkpath(last));
    LmDialogHelper::rememberFolder(last);
    dialog.slotBrowse();
    QCOMPARE(answers.askedFolder, last);
    QCOMPARE(dialog.destinationField()->text(), before);
    answers.folder = m_dir.path();
    dialog.slotBrowse();
    QCOMPARE(dialog.destinationField()->text(), m_dir.path());
}

// While a build shows its messages the event loop runs: the buttons are
// disabled and a second build is refused.
void TestEqBuildToolbarset::noSecondBuild()
{
    AddedFiles added({m_good1, m_good2});
    CBuildToolbarsetDlg &dialog = added.dialog;
    int refused = 0;
    int seenDisabled = 0;
    connect(dialog.messageView(), &QTextEdit::textChanged, &dialog, [&] {
        if (!dialog.isBuilding())
            return;
        if (!dialog.buildButton()->isEnabled() && !dialog.addButton()->isEnabled()
            && !dialog.clearButton()->isEnabled() && !dialog.deleteButton()->isEnabled())
            ++seenDisabled;
        if (!dialog.slotBuild())
            ++refused;
    });
    QVERIFY(dialog.slotBuild());
    QVERIFY(refused > 0);
    QCOMPARE(seenDisabled, refused);
    QVERIFY(dialog.buildButton()->isEnabled());
}

QTEST_MAIN(TestEqBuildToolbarset)
#include "tst_eqbuildtoolbarset.moc"
