// The stand-alone main window, headless: opening files into edit and view
// windows, the recent-file entries, the window menu, the MathML pane's
// throttle, the zoom and style boxes, the calculation command, the editor
// program started with a file, and a picture of the whole window.
#include <QtTest>

#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "CStyleDialogs.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EquantoGroupData.h"
#include "FBtnModel.h"
#include "QEquantoEditWidget.h"
#include "QEquantoCalc.h"
#include "QEquantoEditWindow.h"
#include "QEquantoMainWindow.h"
#include "QMathMLFileViewer.h"
#include "QMathMLTextEdit.h"
#include "MathMLWriter.h"
#include "eq_dialog_helpers.h"

#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextBrowser>

#include <memory>

namespace {

const QString kFormula = QStringLiteral("<math><mi>x</mi><mo>+</mo><mn>1</mn></math>");

// The Latin words a Chinese button name keeps, as Chinese texts write them:
// function names, the key name of a shortcut and the name of the markup.
const QStringList kLatinKept = {
    QStringLiteral("sin"),     QStringLiteral("cos"),     QStringLiteral("tan"),     QStringLiteral("sec"),
    QStringLiteral("csc"),     QStringLiteral("cot"),     QStringLiteral("arcsin"),  QStringLiteral("arccos"),
    QStringLiteral("arctan"),  QStringLiteral("arcsec"),  QStringLiteral("arccsc"),  QStringLiteral("arccot"),
    QStringLiteral("sinh"),    QStringLiteral("cosh"),    QStringLiteral("tanh"),    QStringLiteral("sech"),
    QStringLiteral("csch"),    QStringLiteral("coth"),    QStringLiteral("arcsinh"), QStringLiteral("arccosh"),
    QStringLiteral("arctanh"), QStringLiteral("arcsech"), QStringLiteral("arccsch"), QStringLiteral("arccoth"),
    QStringLiteral("log"),     QStringLiteral("ln"),      QStringLiteral("lg"),      QStringLiteral("lim"),
    QStringLiteral("max"),     QStringLiteral("min"),     QStringLiteral("Ctrl"),    QStringLiteral("MathML"),
};

// The Latin words of two or more letters in text that kLatinKept does not
// hold.
QStringList untranslatedWords(const QString &text)
{
    QStringList words;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("[A-Za-z]{2,}")).globalMatch(text);
    while (it.hasNext()) {
        const QString word = it.next().captured();
        if (!kLatinKept.contains(word))
            words << word;
    }
    return words;
}

// Every modal run noted by class name and text, answered with a fixed code.
struct Runs
{
    int answer = QMessageBox::Ok;
    QStringList classes;
    QStringList texts;
    int operator()(QDialog *dialog)
    {
        classes << QString::fromLatin1(dialog->metaObject()->className());
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            texts << box->text();
        return answer;
    }
};

class FileAnswers : public LmDialogProvider
{
public:
    QString saveName;
    QStringList captions;
    QStringList starts;
    QString getSaveFileName(QWidget *, const QString &caption, const QString &dir, const QString &) override
    {
        captions << caption;
        starts << dir;
        return saveName;
    }
};

class ProviderScope
{
public:
    explicit ProviderScope(LmDialogProvider *p) { LmDialogHelper::setProvider(p); }
    ~ProviderScope() { LmDialogHelper::setProvider(nullptr); }
};

bool writeMathML(const QString &path, const QString &text = kFormula)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
}

QStringList visibleRecentTexts(QEquantoMainWindow &w)
{
    QStringList out;
    for (QAction *a : w.recentFileActions())
        if (a->isVisible())
            out << a->text();
    return out;
}

void caretToEnd(QEquantoWidget &view)
{
    CRootNode *root = view.root();
    CLineNode *line = root->lineAt(root->childCount() - 1);
    root->caret.node = line;
    root->caret.index = line->childCount();
    root->selection.clear();
}

// The first token of the tree under node whose text is text.
CNode *findToken(CNode *node, const QString &text)
{
    if (node->nodeType == NODE_TOKEN)
        return static_cast<CPlaneText *>(node)->text == text ? node : nullptr;
    for (CNode *child : static_cast<CParentNode *>(node)->children())
        if (CNode *found = findToken(child, text))
            return found;
    return nullptr;
}

// The document's MathML as the pane shows it (line feeds only).
QString paneText(QEquantoWidget *doc)
{
    return doc->getMathML().replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

void setOption(quint32 bit, bool on)
{
    globalsStorage().currentOptions()->set(bit, on);
}

// A document of about two megabytes (a quarter of it in the sanitizer
// build, whose reading alone would take minutes): lines of formulas with
// fences, fractions and scripts.
#ifdef LM_SANITIZE
const int kLargeDocument = 512 * 1024;
#else
const int kLargeDocument = 2 * 1024 * 1024;
#endif

QString largeDocument()
{
    QString text = QStringLiteral("<math>\n");
    for (int i = 0; text.size() < kLargeDocument; ++i) {
        text += QStringLiteral("<mrow><mi>sin</mi><mi>x</mi><mo>&#xD7;</mo><mn>%1</mn><mo>+</mo><mi>a</mi><mo>-</mo>"
                               "<mfenced><mrow><mi>b</mi><mo>-</mo><mi>c</mi></mrow></mfenced><mo>=</mo><mi>f</mi>"
                               "<mfenced><mfrac><mn>1</mn><mn>%2</mn></mfrac><msub><mn>FF</mn><mn>16</mn></msub>"
                               "</mfenced></mrow>\n")
                    .arg(i % 97)
                    .arg(i % 13 + 2);
    }
    return text + QStringLiteral("</math>\n");
}

// The Insert menu's entry of a button, its groups filled as on first opening.
QAction *insertEntry(QEquantoMainWindow &main, const QString &id)
{
    emit main.insertMenu()->aboutToShow();
    QList<QAction *> actions = main.insertMenu()->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i)->data().toString() == id)
            return actions.at(i);
        if (QMenu *menu = actions.at(i)->menu())
            actions += menu->actions();
    }
    return nullptr;
}

// Types keys as the teacher does: "|" goes down to the next place, "\n"
// is Return at the end of the line, "=" is Ctrl+=.
void typeInto(QWidget *doc, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('|')) {
            QTest::keyClick(doc, Qt::Key_Down);
        } else if (c == QLatin1Char('\n')) {
            QTest::keyClick(doc, Qt::Key_End);
            QTest::keyClick(doc, Qt::Key_Return);
        } else if (c == QLatin1Char('=')) {
            QTest::keyClick(doc, Qt::Key_Equal, Qt::ControlModifier);
        } else if (c.unicode() > 0x7E) {
            // A sign the keyboard has no key for (an input method or the
            // on-screen keyboard gives it): a key event carrying its text.
            QTest::sendKeyEvent(QTest::Press, doc, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, doc, Qt::Key_unknown, QString(c), Qt::NoModifier);
        } else {
            QTest::keyClicks(doc, QString(c));
        }
    }
}

// The preset as its menu entry chooses it (2 presentation, 3 content, 4
// content with presentation, 5 content with ASCII-like typing).
void applyPreset(QEquantoMainWindow &main, int preset)
{
    switch (preset) {
    case 2:
        main.presetPmml();
        break;
    case 3:
        main.presetCmml();
        break;
    case 4:
        main.presetCmmlPmml();
        break;
    default:
        main.presetCmmlA();
        break;
    }
}

// A shown main window with a new document in the preset, its document
// focused; its boxes noted and answered; the options as they were after it.
struct PresetWindow
{
    explicit PresetWindow(int preset)
    {
        main.resize(1200, 800);
        main.show();
        ready = QTest::qWaitForWindowActive(&main);
        main.newFile();
        applyPreset(main, preset);
        main.activeViewWindow()->documentWidget()->setFocus();
    }
    ~PresetWindow() { options->optionWord = saved; }
    OptionSet *const options = globalsStorage().currentOptions();
    const quint32 saved = options->optionWord;
    Runs runs;
    EqDialogTest::Answers answers{std::ref(runs)};
    QEquantoMainWindow main;
    bool ready = false;
};

// The elements of a MathML text inside its math element, read with a
// standard XML reader: each element as its name with what it holds in
// brackets, token texts as they are ("apply[plus[]cn[1]ci[x]]"); error is
// the reader's message when the text is no well-formed XML.
QString elementShape(const QString &text, QString *error = nullptr)
{
    QXmlStreamReader xml(text);
    QString shape;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() != QLatin1String("math"))
            shape += xml.name() + QLatin1Char('[');
        else if (xml.isEndElement() && xml.name() != QLatin1String("math"))
            shape += QLatin1Char(']');
        else if (xml.isCharacters() && !xml.isWhitespace())
            shape += xml.text().trimmed();
    }
    if (error)
        *error = xml.hasError() ? xml.errorString() : QString();
    return shape;
}

// The formula as it is drawn: the texts of its tokens in order, operators
// included, and its content brackets as "(" and ")".
QString drawnText(const CNode *node)
{
    if (node->nodeType == NODE_TOKEN)
        return node->hasFlag(FBTN_HIDDEN) ? QString() : static_cast<const CPlaneText *>(node)->text;
    QString text;
    for (const CNode *child : static_cast<const CParentNode *>(node)->children())
        text += drawnText(child);
    if (node->nodeType == NODE_FORMULA && static_cast<const CFormulaNode *>(node)->buttonId == QLatin1String("()"))
        return QLatin1Char('(') + text + QLatin1Char(')');
    return text;
}

// The token elements of a shape in order, each as name:text ("cn:2 ci:x").
QString shapeLeaves(const QString &shape)
{
    QStringList leaves;
    static const QRegularExpression token(QStringLiteral("(c[in])\\[([^\\[\\]]*)\\]"));
    for (auto it = token.globalMatch(shape); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        leaves << m.captured(1) + QLatin1Char(':') + m.captured(2);
    }
    return leaves.join(QLatin1Char(' '));
}

} // namespace

class TestEqMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingAFileTwice();
    void viewWindowDoesNotCount();
    void failedOpenKeepsOtherDocuments();
    void actionsFollowDocuments();
    void failedRecentFileDropped();
    void sixRecentShowFive();
    void saveAsLeavesRecentMenu();
    void tenthWindowEntry();
    void exports_data();
    void exports();
    void paneThrottle();
    void largeFileOpensQuickly();
    void zoomBox_data();
    void zoomBox();
    void styleBox();
    void evaluateAction();
    void buttonGroups();
    void programOpensCommandLineFile_data();
    void programOpensCommandLineFile();
    void programSpeaksTheBoardLanguage_data();
    void programSpeaksTheBoardLanguage();
    void windowInChinese_data();
    void windowInChinese();
    void messagesAndDialogsInChinese();
    void buttonNamesTranslated_data();
    void buttonNamesTranslated();
    void paneFollowsTypingOnFirstStart();
    void picture();
    void teacherCalculates_data();
    void teacherCalculates();
    void twoLinesSavedAndReopened_data();
    void twoLinesSavedAndReopened();
    void operatorSignsTyped_data();
    void operatorSignsTyped();

private:
    QTemporaryDir m_dir;
    QTranslator m_chinese;
};

void TestEqMainWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_chinese.load(QStringLiteral(":/trans/LmEquanto_CN")));
    initLibraryFromSettings();
}

void TestEqMainWindow::init()
{
    QEquantoViewWindow::setRecentFiles(QStringList());
}

void TestEqMainWindow::cleanup()
{
    LmDialogHelper::setAnswerProvider(nullptr);
}

// A file an edit window shows is activated, not opened again.
void TestEqMainWindow::openingAFileTwice()
{
    const QString path = m_dir.filePath(QStringLiteral("twice.mml"));
    QVERIFY(writeMathML(path));
    QEquantoMainWindow main;
    main.show();
    main.openFile(path);
    main.newFile();
    QCOMPARE(main.mdi()->subWindowList().size(), 2);
    QVERIFY(main.activeViewWindow()->isUntitled());
    main.openFile(path);
    QCOMPARE(main.mdi()->subWindowList().size(), 2);
    QCOMPARE(main.activeViewWindow()->currentFile(), QFileInfo(path).canonicalFilePath());
    QVERIFY(main.activeEditWindow());
    QCOMPARE(main.lastDirectory(), QFileInfo(path).canonicalPath());
}

// A file that only a plain view window shows is opened in a second window.
void TestEqMainWindow::viewWindowDoesNotCount()
{
    const QString path = m_dir.filePath(QStringLiteral("viewed.mml"));
    QVERIFY(writeMathML(path));
    QEquantoMainWindow main;
    main.show();
    main.openFileForView(path);
    QCOMPARE(main.mdi()->subWindowList().size(), 1);
    QCOMPARE(QString::fromLatin1(main.activeViewWindow()->metaObject()->className()),
             QStringLiteral("QEquantoViewWindow"));
    main.openFile(path);
    QCOMPARE(main.mdi()->subWindowList().size(), 2);
    QVERIFY(main.activeEditWindow());
    // Viewing again reuses the plain window.
    main.openFileForView(path);
    QCOMPARE(main.mdi()->subWindowList().size(), 2);
}

// A file that does not load takes only its own new window away: the
// document that was active stays open, unsaved changes and all.
void TestEqMainWindow::failedOpenKeepsOtherDocuments()
{
    Runs runs;
    runs.answer = QMessageBox::No;
    EqDialogTest::Answers answers(std::ref(runs));
    QEquantoMainWindow main;
    main.show();
    main.newFile();
    QEquantoViewWindow *open = main.activeViewWindow();
    QVERIFY(open->documentWidget()->setMathML(kFormula));
    main.openFile(m_dir.filePath(QStringLiteral("not-there.mml")));
    main.openFileForView(m_dir.filePath(QStringLiteral("not-there.mml")));
    QTRY_COMPARE(main.mdi()->subWindowList().size(), 1);
    QCOMPARE(main.activeViewWindow(), open);
    QVERIFY(open->documentWidget()->isModified());
    QCOMPARE(runs.texts, QStringList{QStringLiteral("Cannot read file %1").arg(m_dir.filePath("not-there.mml"))});
}

// The document actions are on while a document is open and off again once
// the last one has closed.
void TestEqMainWindow::actionsFollowDocuments()
{
    QEquantoMainWindow main;
    main.show();
    QVERIFY(!main.evaluateAction()->isEnabled());
    QVERIFY(!main.zoomCombo()->isEnabled());
    main.newFile();
    QVERIFY(main.evaluateAction()->isEnabled());
    QVERIFY(main.zoomCombo()->isEnabled());
    main.openFileForView(QString());
    main.newFile();
    main.mdi()->closeActiveSubWindow();
    QTRY_COMPARE(main.mdi()->subWindowList().size(), 1);
    QTRY_VERIFY(main.activeViewWindow());
    QVERIFY(main.evaluateAction()->isEnabled());
    main.mdi()->closeAllSubWindows();
    QTRY_VERIFY(!main.zoomCombo()->isEnabled());
    QVERIFY(!main.evaluateAction()->isEnabled());
}

// A recent file that no longer loads leaves the list, the settings and every
// main window's menu; nothing is written to the file's place.
void TestEqMainWindow::failedRecentFileDropped()
{
    const QString good = m_dir.filePath(QStringLiteral("good.mml"));
    const QString gone = m_dir.filePath(QStringLiteral("gone.mml"));
    const QString broken = m_dir.filePath(QStringLiteral("broken.mml"));
    QVERIFY(writeMathML(good));
    QVERIFY(writeMathML(broken, QStringLiteral("<math><mi>")));
    const QByteArray brokenBytes = QByteArrayLiteral("<math><mi>");
    Runs runs;
    runs.answer = QMessageBox::No;
    EqDialogTest::Answers answers(std::ref(runs));
    for (const QString &failing : {gone, broken}) {
        QEquantoViewWindow::setRecentFiles({failing, good, failing});
        QEquantoMainWindow first;
        QEquantoMainWindow second;
        first.show();
        second.show();
        first.updateRecentFileActions();
        second.updateRecentFileActions();
        QCOMPARE(visibleRecentTexts(second).size(), 3);
        first.recentFileActions().first()->trigger();
        QCOMPARE(QEquantoViewWindow::recentFiles(), QStringList{good});
        QCOMPARE(visibleRecentTexts(first), QStringList{QStringLiteral("&1 good.mml")});
        QCOMPARE(visibleRecentTexts(second), QStringList{QStringLiteral("&1 good.mml")});
        QTRY_COMPARE(first.mdi()->subWindowList().size(), 0);
        QVERIFY(!first.activeViewWindow());
    }
    QVERIFY(!QFileInfo::exists(gone));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), brokenBytes);
    QVERIFY(runs.texts.contains(QStringLiteral("Cannot read file %1").arg(gone)));
}

void TestEqMainWindow::sixRecentShowFive()
{
    QStringList paths;
    for (int i = 1; i <= 6; ++i)
        paths << m_dir.filePath(QStringLiteral("r%1.mml").arg(i));
    QEquantoViewWindow::setRecentFiles(paths);
    QEquantoMainWindow main;
    main.updateRecentFileActions();
    QCOMPARE(visibleRecentTexts(main), (QStringList{"&1 r1.mml", "&2 r2.mml", "&3 r3.mml", "&4 r4.mml",
                                                    "&5 r5.mml"}));
    QCOMPARE(main.recentFileActions().at(4)->data().toString(), paths.at(4));
    QEquantoViewWindow::setRecentFiles({});
    main.updateRecentFileActions();
    QVERIFY(visibleRecentTexts(main).isEmpty());
    QVERIFY(!main.windowSeparator()->isVisible());
}

void TestEqMainWindow::saveAsLeavesRecentMenu()
{
    FileAnswers files;
    files.saveName = m_dir.filePath(QStringLiteral("saved-as.mml"));
    ProviderScope provider(&files);
    QEquantoMainWindow main;
    main.show();
    main.newFile();
    main.saveAs();
    QCOMPARE(QEquantoViewWindow::recentFiles(), QStringList{files.saveName});
    QVERIFY(visibleRecentTexts(main).isEmpty());
    main.updateRecentFileActions();
    QCOMPARE(visibleRecentTexts(main), QStringList{QStringLiteral("&1 saved-as.mml")});
}

// Entries 1 to 9 carry their number as accelerator, the tenth does not.
void TestEqMainWindow::tenthWindowEntry()
{
    QEquantoMainWindow main;
    main.show();
    QStringList names;
    for (int i = 0; i < 10; ++i) {
        main.newFile();
        names << main.activeViewWindow()->currentFileName();
    }
    main.updateWindowMenu();
    const QList<QAction *> acts = main.windowMenuOf()->actions();
    const int separator = acts.indexOf(main.windowSeparator());
    QVERIFY(separator >= 0);
    QVERIFY(main.windowSeparator()->isVisible());
    const QList<QAction *> entries = acts.mid(separator + 1);
    QCOMPARE(entries.size(), 10);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("&1 %1").arg(names.at(0)));
    QCOMPARE(entries.at(8)->text(), QStringLiteral("&9 %1").arg(names.at(8)));
    QCOMPARE(entries.at(9)->text(), QStringLiteral("10 %1").arg(names.at(9)));
    QVERIFY(entries.at(9)->isChecked());
    QVERIFY(!entries.at(0)->isChecked());
    entries.at(0)->trigger();
    QCOMPARE(main.activeViewWindow()->currentFileName(), names.at(0));
}

void TestEqMainWindow::exports_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("pdf") << "pdf" << "Save Document as PDF" << QByteArray("%PDF");
    QTest::newRow("svg") << "svg" << "Save Document as SVG" << QByteArray("<?xml");
    QTest::newRow("png") << "png" << "Save Document as Image" << QByteArray("\x89PNG");
    QTest::newRow("web") << "html" << "Save Document as Web Page" << QByteArray("<?xml");
}

// The file dialog starts in the folder last used and comes up also without a
// document; only a chosen name with an active document writes a file.
void TestEqMainWindow::exports()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QByteArray, start);
    FileAnswers files;
    ProviderScope provider(&files);
    QEquantoMainWindow main;
    main.show();
    auto run = [&main, &kind]() {
        if (kind == QLatin1String("pdf"))
            main.exportPdf();
        else if (kind == QLatin1String("svg"))
            main.exportSvg();
        else if (kind == QLatin1String("png"))
            main.exportImage();
        else
            main.exportWeb();
    };
    const QString path = m_dir.filePath(QStringLiteral("export.") + kind);
    QFile::remove(path);
    files.saveName = path;
    const QString last = m_dir.filePath(QStringLiteral("last"));
    QVERIFY(QDir().mkpath(last));
    LmDialogHelper::rememberFolder(last);
    run();
    QCOMPARE(files.captions, QStringList{caption});
    QCOMPARE(files.starts, QStringList{last});
    QVERIFY(!QFileInfo::exists(path));
    main.newFile();
    QVERIFY(main.activeViewWindow()->documentWidget()->setMathML(kFormula));
    files.saveName.clear();
    run();
    QCOMPARE(files.captions.size(), 2);
    QVERIFY(!QFileInfo::exists(path));
    files.saveName = path;
    run();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY2(written.read(start.size()) == start, qPrintable(path));
}

// Within one second the pane takes the document once at once and once more
// a second later, however many changes come in between.
void TestEqMainWindow::paneThrottle()
{
    setOption(OPT_MATHML_EDITOR_ON_THE_FLY, true);
    qint64 seconds = 1000;
    QEquantoMainWindow main;
    main.setClock([&seconds]() { return seconds; });
    main.show();
    main.mathMLPane()->show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_VERIFY(main.mathMLPane()->isVisible());
    main.newFile();
    QEquantoWidget *doc = main.activeViewWindow()->documentWidget();
    const QString a = QStringLiteral("<math><mi>a</mi></math>");
    const QString b = QStringLiteral("<math><mi>b</mi></math>");
    const QString c = QStringLiteral("<math><mi>c</mi></math>");

    seconds = 1001;
    QVERIFY(doc->setMathML(a));
    const QString textA = paneText(doc);
    QCOMPARE(main.mathMLPane()->mathMLText(), textA);
    QVERIFY(!main.mathMLPane()->isUpdatePending());

    QVERIFY(doc->setMathML(b));
    QCOMPARE(main.mathMLPane()->mathMLText(), textA);
    QVERIFY(main.mathMLPane()->isUpdatePending());
    QVERIFY(doc->setMathML(c));
    QCOMPARE(main.mathMLPane()->mathMLText(), textA);
    const QString textC = paneText(doc);
    QTRY_COMPARE_WITH_TIMEOUT(main.mathMLPane()->mathMLText(), textC, 10000);
    QVERIFY(!main.mathMLPane()->isUpdatePending());

    // A clock that went back waits as well.
    seconds = 990;
    QVERIFY(doc->setMathML(a));
    QVERIFY(main.mathMLPane()->isUpdatePending());
    QTRY_COMPARE_WITH_TIMEOUT(main.mathMLPane()->mathMLText(), textA, 10000);

    // Without the option the pane stays as it is.
    setOption(OPT_MATHML_EDITOR_ON_THE_FLY, false);
    seconds = 2000;
    QVERIFY(doc->setMathML(b));
    QCOMPARE(main.mathMLPane()->mathMLText(), textA);
    main.loadMathML();
    QCOMPARE(main.mathMLPane()->mathMLText(), paneText(doc));
    setOption(OPT_MATHML_EDITOR_ON_THE_FLY, true);
}

// A file of two megabytes opens with the MathML pane shown and following
// the document, and the pane shows the document's text. Reading and laying
// out the formulas take their own time; the pane adds at most as much again
// (before, writing its text with its line ends and colouring every line took
// minutes).
void TestEqMainWindow::largeFileOpensQuickly()
{
    setOption(OPT_MATHML_EDITOR_ON_THE_FLY, true);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.mml"));
    QVERIFY(writeMathML(path, largeDocument()));
    qint64 withoutPane = 0;
    for (bool pane : {false, true}) {
        QEquantoMainWindow main;
        main.show();
        main.mathMLPane()->setVisible(pane);
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTRY_COMPARE(main.mathMLPane()->isVisible(), pane);
        QElapsedTimer timer;
        timer.start();
        main.openFile(path);
        QVERIFY(main.activeViewWindow());
        QCoreApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        qInfo("opened %s the pane in %lld ms", pane ? "with" : "without", elapsed);
        if (!pane) {
            withoutPane = elapsed;
            continue;
        }
        const QString text = main.mathMLPane()->mathMLText();
        QVERIFY(text.size() > kLargeDocument);
        QCOMPARE(text, paneText(main.activeViewWindow()->documentWidget()));
        QVERIFY2(elapsed < 2 * withoutPane + 5000,
                 qPrintable(QStringLiteral("%1 ms with the pane, %2 ms without").arg(elapsed).arg(withoutPane)));
    }
}

void TestEqMainWindow::zoomBox_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<double>("scale");
    QTest::newRow("above the top") << "2000" << 10.0;
    QTest::newRow("below the bottom") << "20" << 0.5;
    QTest::newRow("inside") << "150" << 1.5;
}

void TestEqMainWindow::zoomBox()
{
    QFETCH(QString, item);
    QFETCH(double, scale);
    QEquantoMainWindow main;
    main.show();
    main.newFile();
    QEquantoViewWindow *view = main.activeViewWindow();
    view->zoomValueQuick(1.0);
    QComboBox *box = main.zoomCombo();
    box->addItem(item);
    emit box->activated(box->count() - 1);
    QCOMPARE(view->scale(), scale);
    // The box follows the scale.
    QCOMPARE(box->currentText(), QString::number(qRound(scale * 100)));
    // Choosing the current value again changes nothing and keeps the focus.
    QLineEdit *elsewhere = new QLineEdit(&main);
    elsewhere->show();
    elsewhere->setFocus();
    QApplication::setActiveWindow(&main);
    QTRY_VERIFY(elsewhere->hasFocus());
    int scaleSignals = 0;
    connect(view->documentWidget(), &QEquantoWidget::scaleChangedSignal, [&scaleSignals]() { ++scaleSignals; });
    emit box->activated(box->findText(QString::number(qRound(scale * 100))));
    QCOMPARE(view->scale(), scale);
    QCOMPARE(scaleSignals, 0);
    QVERIFY(elsewhere->hasFocus());
    // A typed percentage applies on Return; text that is no number puts the
    // scale back into the box.
    box->setEditText(QStringLiteral("250"));
    emit box->lineEdit()->returnPressed();
    QCOMPARE(view->scale(), 2.5);
    box->setEditText(QStringLiteral("big"));
    emit box->lineEdit()->returnPressed();
    QCOMPARE(view->scale(), 2.5);
    QCOMPARE(box->currentText(), QStringLiteral("250"));
}

// "Other..." in the style box asks for a style; "Auto Math" applies -1.
void TestEqMainWindow::styleBox()
{
    Runs runs;
    runs.answer = QDialog::Rejected;
    EqDialogTest::Answers answers(std::ref(runs));
    QEquantoMainWindow main;
    main.show();
    main.newFile();
    QEquantoEditWindow *edit = main.activeEditWindow();
    QVERIFY(edit);
    QComboBox *box = main.styleCombo();
    emit box->activated(box->findData(2));
    QCOMPARE(edit->currentStyleNumber(), 2);
    emit box->activated(box->findText(QStringLiteral("Other...")));
    QCOMPARE(runs.classes, QStringList{QStringLiteral("COtherStyleDialog")});
    QCOMPARE(edit->currentStyleNumber(), 2);
    emit box->activated(box->findText(QStringLiteral("Auto Math")));
    QCOMPARE(edit->currentStyleNumber(), -1);
    QCOMPARE(box->currentData().toInt(), -1);
}

void TestEqMainWindow::evaluateAction()
{
    Runs runs;
    EqDialogTest::Answers answers(std::ref(runs));
    QEquantoMainWindow main;
    main.show();
    main.newFile();
    QEquantoWidget *doc = main.activeViewWindow()->documentWidget();
    QVERIFY(doc->setMathML(QStringLiteral("<math><apply><plus/><cn>40</cn><cn>2</cn></apply></math>")));
    caretToEnd(*doc);
    const QString before = doc->getPlainText();
    QVERIFY(main.evaluateAction()->isEnabled());
    main.evaluateAction()->trigger();
    QVERIFY2(runs.texts.isEmpty(), qPrintable(runs.texts.join('|')));
    const QString after = doc->getPlainText();
    QVERIFY2(after.startsWith(before), qPrintable(after));
    QCOMPARE(after.mid(before.size()).remove(QLatin1Char(' ')), QStringLiteral("=42"));
}

// The Insert menu takes the library's button groups, base and content, the
// first time it opens; their entries insert the button at the caret.
void TestEqMainWindow::buttonGroups()
{
    QEquantoMainWindow main;
    main.show();
    main.newFile();
    QMenu *insert = main.insertMenu();
    const int before = insert->actions().size();
    emit insert->aboutToShow();
    const int filled = insert->actions().size();
    QVERIFY(filled > before);
    emit insert->aboutToShow();
    QCOMPARE(insert->actions().size(), filled);
    QAction *fraction = nullptr;
    QAction *number = nullptr;
    for (QAction *group : insert->actions().mid(before)) {
        QVERIFY(group->menu());
        QVERIFY(group->isEnabled());
        for (QAction *a : group->menu()->actions()) {
            if (a->data().toString() == QLatin1String("@fraction"))
                fraction = a;
            if (a->data().toString() == QLatin1String("@cn_input"))
                number = a;
        }
    }
    QVERIFY(fraction);
    QVERIFY(!fraction->icon().isNull());
    fraction->trigger();
    QVERIFY2(main.activeViewWindow()->mathML().contains(QStringLiteral("<mfrac")),
             qPrintable(main.activeViewWindow()->mathML()));

    // A content button asks its question through the dialog point first; a
    // cancelled question inserts nothing.
    QVERIFY(number);
    int asked = 0;
    {
        EqDialogTest::Answers answers([&asked](QDialog *) {
            ++asked;
            return int(QDialog::Rejected);
        });
        const QString was = main.activeViewWindow()->mathML();
        number->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(main.activeViewWindow()->mathML(), was);
    }
}

// The editor program opens the file named on its command line: the file
// becomes the first entry of the program's recent-file list, kept in the
// board's data folder (the one named, else the board's own in the user's
// home, never one named after the editor).
void TestEqMainWindow::programOpensCommandLineFile_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("data folder named") << true;
    QTest::newRow("the board's own") << false;
}

void TestEqMainWindow::programOpensCommandLineFile()
{
    QFETCH(bool, named);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString path = m_dir.filePath(QStringLiteral("from-command-line.mml"));
    QVERIFY(writeMathML(path));
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString folder = data.path();
    if (named) {
        env.insert(QStringLiteral("LMBOARD_DATA_DIR"), data.path());
    } else {
        env.remove(QStringLiteral("LMBOARD_DATA_DIR"));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.insert(QStringLiteral("HOME"), data.path());
        folder = data.filePath(QStringLiteral(".local/share/vantrel/LmBoardMain"));
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(LmTestPaths::binDir("/LmEquantoEditor"), {path});
    QVERIFY(editor.waitForStarted(30000));
    const QString ini = folder + QStringLiteral("/Tolvarine Laboratory/LmEquantoEditor.ini");
    auto recent = [&ini]() {
        QSettings settings(ini, QSettings::IniFormat);
        return settings.value(QStringLiteral("EqoIde/recentFileList")).toStringList();
    };
    QTRY_COMPARE_WITH_TIMEOUT(recent(), QStringList{path}, 60000);
    QCOMPARE(editor.state(), QProcess::Running);
    editor.kill();
    QVERIFY(editor.waitForFinished(30000));
}

// The whole window with two documents, the MathML pane and the finder.
// The editor program takes the board's language from the board's settings
// in the data folder: its texts are Chinese beside a Chinese board, English
// where the board's language has no translations.
void TestEqMainWindow::programSpeaksTheBoardLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("description");
    QTest::newRow("no language kept: the board's Chinese") << QString() << QStringLiteral("MathML 文档的公式编辑器。");
    QTest::newRow("Chinese") << QStringLiteral("CN") << QStringLiteral("MathML 文档的公式编辑器。");
    QTest::newRow("English") << QStringLiteral("EN") << QStringLiteral("Formula editor for MathML documents.");
}

void TestEqMainWindow::programSpeaksTheBoardLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, description);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    if (!language.isEmpty()) {
        QSettings board(data.filePath(QStringLiteral("config/setting.ini")), QSettings::IniFormat);
        board.setValue(QStringLiteral("system/language"), language);
    }
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LMBOARD_DATA_DIR"), data.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.start(LmTestPaths::binDir("/LmEquantoEditor"), {QStringLiteral("--help")});
    QVERIFY(editor.waitForFinished(60000));
    const QString help = QString::fromUtf8(editor.readAllStandardOutput());
    QVERIFY2(help.contains(description), qPrintable(help));
}

// The main window under the Chinese translations: menus, the MathML pane
// and the file finder in Chinese, nothing left in English on the menu bar.
// Each row puts the caret on a token of a document (at the end of the first
// line where the token is empty) and gives the status bar's text for it.
void TestEqMainWindow::windowInChinese_data()
{
    QTest::addColumn<QString>("mathML");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("status");
    QTest::newRow("line") << kFormula << QString()
                          << QStringLiteral("导航：行 - 表现 MathML；父节点 - \"math\" 元素");
    QTest::newRow("token") << kFormula << QStringLiteral("x")
                           << QStringLiteral("导航：行 - 表现 MathML；父节点 - \"math\" 元素；当前节点 - \"mi\" 记号元素");
    QTest::newRow("fraction") << QStringLiteral("<math><mfrac><mi>a</mi><mn>2</mn></mfrac></math>")
                              << QStringLiteral("2")
                              << QStringLiteral("导航：行 - 表现 MathML；父节点 - \"mfrac\" 元素；当前节点 - \"mn\" 记号元素");
    QTest::newRow("root") << QStringLiteral("<math><msqrt><mi>x</mi></msqrt></math>") << QStringLiteral("x")
                          << QStringLiteral("导航：行 - 表现 MathML；父节点 - \"msqrt\" 元素；当前节点 - \"mi\" 记号元素");
    QTest::newRow("table")
        << QStringLiteral("<math><mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>2</mn></mtd></mtr></mtable></math>")
        << QStringLiteral("2") << QStringLiteral("导航：行 - 表现 MathML；父节点 - <mtable> 元素；当前节点 - \"mn\" 记号元素");
    QTest::newRow("content") << QStringLiteral("<math><apply><plus/><ci>a</ci><cn>1</cn></apply></math>")
                             << QStringLiteral("a")
                             << QStringLiteral("导航：行 - 内容 MathML；父节点 - \"ci\" 元素；当前节点 - \"mi\" 记号元素");
    QTest::newRow("fence") << QStringLiteral("<math><mfenced><mi>y</mi></mfenced></math>") << QStringLiteral("y")
                           << QStringLiteral("导航：行 - 表现 MathML；父节点 - <mfence> 元素；当前节点 - \"mi\" 记号元素");
}

void TestEqMainWindow::windowInChinese()
{
    QFETCH(QString, mathML);
    QFETCH(QString, token);
    QFETCH(QString, status);
    const QString path = m_dir.filePath(QStringLiteral("status.mml"));
    QVERIFY(writeMathML(path, mathML));
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/trans/LmEquanto_CN")));
    QCoreApplication::installTranslator(&chinese);
    const quint32 word = globalsStorage().currentOptions()->optionWord;
    auto restore = qScopeGuard([word] { globalsStorage().currentOptions()->optionWord = word; });
    {
        QEquantoMainWindow main;
        main.resize(1200, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The status bar's description of the caret, in Chinese but for the
        // names of the markup; the library's own text stays English.
        main.openFile(path);
        QVERIFY(main.activeEditWindow());
        QEquantoWidget *doc = main.activeEditWindow()->documentWidget();
        CRootNode *root = doc->root();
        if (token.isEmpty()) {
            caretToEnd(*doc);
        } else {
            CNode *node = findToken(root, token);
            QVERIFY(node);
            root->caret.node = node;
            root->caret.index = 0;
        }
        setOption(OPT_NAVIGATION_INFO, true);
        main.updateStatusLabels();
        const QString shown = main.statusBar()->currentMessage();
        QVERIFY2(untranslatedWords(QString(shown).remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|<[^>]*>"))))
                     .isEmpty(),
                 qPrintable(shown));
        QCOMPARE(shown, status);
        QVERIFY(main.activeEditWindow()->caretInfo().startsWith(QStringLiteral("Navigation: line - ")));
        QCOMPARE(QEquantoEditWindow::navigationText(main.activeEditWindow()->caretInfo()), shown);
        QStringList menus;
        for (QAction *a : main.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus.first(), QStringLiteral("文件(&F)"));
        for (const QString &m : menus)
            QVERIFY2(!m.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))), qPrintable(menus.join('|')));
        QCOMPARE(main.mathMLPane()->windowTitle(), QStringLiteral("MathML 文本"));
        // The Insert menu's entries and its toolbar groups, filled when it opens.
        QMenu *insert = nullptr;
        for (QAction *a : main.menuBar()->actions())
            if (a->text() == QStringLiteral("插入(&I)"))
                insert = a->menu();
        QVERIFY(insert);
        emit insert->aboutToShow();
        QStringList entries;
        for (QAction *a : insert->actions())
            if (!a->isSeparator())
                entries << a->text();
        QVERIFY(entries.size() > 40);
        for (const QString &e : entries)
            QVERIFY2(!e.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))), qPrintable(e));
        // The buttons of every group: text, tool tip and status tip.
        QStringList buttons;
        for (QAction *group : insert->actions()) {
            if (!group->menu())
                continue;
            for (QAction *a : group->menu()->actions()) {
                buttons << a->text();
                QCOMPARE(a->toolTip(), a->text());
                QCOMPARE(a->statusTip(), a->text());
                QVERIFY2(untranslatedWords(a->text()).isEmpty(),
                         qPrintable(group->text() + QStringLiteral(": ") + a->text()));
            }
        }
        QVERIFY(buttons.contains(QStringLiteral("绝对值")));
        QVERIFY(buttons.contains(QStringLiteral("希腊小写字母 α")));
        const QString shots = LmTestPaths::testBuildDir("/renders");
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(main.grab().save(shots + QStringLiteral("/eq_main_window_chinese.png")));
    }
    QCoreApplication::removeTranslator(&chinese);
}

// The engine's messages of a failed evaluation and the Define Style
// dialog's names and the About box's licence, in Chinese; the engine keeps
// its English messages.
void TestEqMainWindow::messagesAndDialogsInChinese()
{
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/trans/LmEquanto_CN")));
    QCoreApplication::installTranslator(&chinese);
    auto removal = qScopeGuard([&chinese] { QCoreApplication::removeTranslator(&chinese); });
    {
        Runs runs;
        EqDialogTest::Answers answers(std::ref(runs));
        QEquantoMainWindow main;
        main.show();
        main.newFile();
        QEquantoWidget *doc = main.activeViewWindow()->documentWidget();
        const QString formula = QStringLiteral("<math><apply><plus/><cn>2</cn><ci>x</ci></apply></math>");
        QVERIFY(doc->setMathML(formula));
        caretToEnd(*doc);
        main.evaluateAction()->trigger();
        QCOMPARE(runs.texts, QStringList(QStringLiteral("无法求值。\n\n未知符号 'x'\n语义错误")));
        QEquantoCalc calc;
        QVERIFY(calc.load(formula, formula) != 0 || calc.execute() != 0);
        const QStringList english = calc.messages();
        QVERIFY2(english.contains(QStringLiteral("Unknown symbol 'x'")), qPrintable(english.join('|')));
        QVERIFY2(english.contains(QStringLiteral("Semantic error(s)")), qPrintable(english.join('|')));
    }
    // The About box's licence.
    QString licence;
    {
        EqDialogTest::Answers answers([&licence](QDialog *d) {
            for (QTextBrowser *b : d->findChildren<QTextBrowser *>())
                licence = b->toPlainText();
            return int(QDialog::Accepted);
        });
        QEquantoMainWindow main;
        main.about();
    }
    QVERIFY2(licence.startsWith(QStringLiteral("Equanto 公式编辑器")), qPrintable(licence));
    QCOMPARE(untranslatedWords(licence), QStringList(QStringLiteral("Equanto")));
    CDefineStyleDialog dialog(Qt::white);
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy())
            labels << label->text();
    QCOMPARE(labels.size(), 11);
    QCOMPARE(labels.first(), QStringLiteral("文本："));
    for (const QString &label : labels)
        QVERIFY2(untranslatedWords(label).isEmpty(), qPrintable(label));
}

// Every name of the compiled toolbar set, the hidden toolbar's too, has its
// Chinese translation, with no English word left in it.
void TestEqMainWindow::buttonNamesTranslated_data()
{
    QTest::addColumn<QString>("name");
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    QVERIFY(set && !set->isEmpty());
    QSet<QString> seen;
    for (const FBtnToolbar &toolbar : *set) {
        for (const FXmlBtn &button : toolbar) {
            if (!button.name.isEmpty() && !seen.contains(button.name)) {
                seen.insert(button.name);
                QTest::newRow(qPrintable(button.name)) << button.name;
            }
        }
    }
}

void TestEqMainWindow::buttonNamesTranslated()
{
    QFETCH(QString, name);
    const QString text = m_chinese.translate("EquantoButtons", name.toUtf8().constData());
    QVERIFY2(!text.isEmpty(), "no translation");
    QVERIFY2(untranslatedWords(text).isEmpty(), qPrintable(text));
    // What the screens show once the translation is installed.
    {
        QCoreApplication::installTranslator(&m_chinese);
        const auto removal = qScopeGuard([this] { QCoreApplication::removeTranslator(&m_chinese); });
        QCOMPARE(equantoButtonTitle(name), text);
    }
    QCOMPARE(equantoButtonTitle(name), name);
}

// The editor's first start (no options kept): the MathML pane shown beside
// a new document shows its text at once and follows what is typed; a start
// with the teacher's options kept leaves following as the teacher set it.
void TestEqMainWindow::paneFollowsTypingOnFirstStart()
{
    OptionSet *options = globalsStorage().currentOptions();
    QVERIFY(options);
    const quint32 saved = options->optionWord;
    const auto restore = qScopeGuard([options, saved] { options->optionWord = saved; });
    {
        QSettings kept(equantoSettingsFilePath(), QSettings::IniFormat);
        kept.setValue(QStringLiteral("Settings/options-value"), int(OPT_DEFAULT_WORD));
    }
    options->set(OPT_MATHML_EDITOR_ON_THE_FLY, false);
    QEquantoMainWindow::followDocumentOnFirstStart();
    QVERIFY(!options->test(OPT_MATHML_EDITOR_ON_THE_FLY));
    {
        QSettings fresh(equantoSettingsFilePath(), QSettings::IniFormat);
        fresh.remove(QStringLiteral("Settings/options-value"));
    }
    QEquantoMainWindow::followDocumentOnFirstStart();
    QVERIFY(options->test(OPT_MATHML_EDITOR_ON_THE_FLY));

    qint64 seconds = 1000;
    QEquantoMainWindow main;
    main.setClock([&seconds]() { return seconds; });
    main.resize(1200, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.newFile();
    main.mathMLPane()->show();
    QTRY_VERIFY(main.mathMLPane()->isVisible());
    QEquantoWidget *doc = main.activeViewWindow()->documentWidget();
    QTRY_COMPARE(main.mathMLPane()->mathMLText(), paneText(doc));
    QVERIFY(!main.mathMLPane()->mathMLText().isEmpty());
    const QString before = main.mathMLPane()->mathMLText();
    seconds = 2000;
    doc->setFocus();
    QTest::keyClicks(doc, QStringLiteral("y"));
    QTRY_VERIFY_WITH_TIMEOUT(main.mathMLPane()->mathMLText() != before, 10000);
    QCOMPARE(main.mathMLPane()->mathMLText(), paneText(doc));
    QVERIFY2(main.mathMLPane()->mathMLText().contains(QLatin1Char('y')), qPrintable(main.mathMLPane()->mathMLText()));
}

void TestEqMainWindow::picture()
{
    setOption(OPT_MATHML_EDITOR_ON_THE_FLY, true);
    const QString first = m_dir.filePath(QStringLiteral("quadratic.mml"));
    QVERIFY(writeMathML(first, QStringLiteral("<math><mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi><mo>&#xB1;"
                                              "</mo><msqrt><msup><mi>b</mi><mn>2</mn></msup><mo>-</mo><mn>4</mn>"
                                              "<mi>a</mi><mi>c</mi></msqrt></mrow><mrow><mn>2</mn><mi>a</mi></mrow>"
                                              "</mfrac></math>")));
    const QString second = m_dir.filePath(QStringLiteral("sum.mml"));
    QVERIFY(writeMathML(second, QStringLiteral("<math><apply><plus/><cn>40</cn><cn>2</cn></apply></math>")));
    QEquantoMainWindow main;
    main.resize(1280, 800);
    main.show();
    main.mathMLPane()->show();
    main.fileViewer()->show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.openFile(first);
    main.openFile(second);
    main.mdi()->tileSubWindows();
    main.fileViewer()->directoryBox()->setCurrentText(m_dir.path());
    main.fileViewer()->fileFind();
    main.loadMathML();
    QCOMPARE(main.mdi()->subWindowList().size(), 2);
    QVERIFY(main.mathMLPane()->mathMLText().contains(QStringLiteral("<cn>40</cn>")));
    QVERIFY(EqDialogTest::savePicture(&main, QStringLiteral("eqmainwindow")));
    const QImage image(LmTestPaths::testBuildDir() + QStringLiteral("/png/eqmainwindow.png"));
    QCOMPARE(image.size(), main.size());
}


void TestEqMainWindow::teacherCalculates_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const char *presets[] = {"", "", "", "content", "content with presentation", "content, ascii rules"};
    for (int p = 3; p <= 5; ++p) {
        QTest::addRow("%s: sin 30 degrees", presets[p]) << p << QString() << QStringLiteral("sin(30°)=") << "0.5"
                                                       << QString();
        QTest::addRow("%s: square root", presets[p]) << p << "@sqrt" << "16=" << "4" << QString();
        QTest::addRow("%s: fraction", presets[p]) << p << "@fraction" << "1|4=" << "0.25" << QString();
        // One refusal for the three factorials.
        QTest::addRow("%s: binomial coefficient", presets[p])
            << p << "@cm_binomial_coefficient" << "5=" << QString() << "'factorial'";
    }
    QTest::newRow("presentation: says how to calculate")
        << 2 << QString() << QStringLiteral("sin(30°)=") << QString()
        << QStringLiteral("Options → Presets → Content MathML");
    QTest::newRow("presentation: square root") << 2 << "@sqrt" << "16=" << QString() << "Options → Presets";
}

// What a teacher types and inserts from the Insert menu, then Ctrl+=: the
// whole formula is calculated and its value written after it; a refusal is
// one box with one message and leaves the document as it was.
void TestEqMainWindow::teacherCalculates()
{
    QFETCH(int, preset);
    QFETCH(QString, button);
    QFETCH(QString, keys);
    QFETCH(QString, value);
    QFETCH(QString, message);
    PresetWindow window(preset);
    QVERIFY(window.ready);
    QEquantoMainWindow &main = window.main;
    Runs &runs = window.runs;
    QEquantoWidget *doc = main.activeViewWindow()->documentWidget();
    if (!button.isEmpty()) {
        QAction *entry = insertEntry(main, button);
        QVERIFY(entry);
        entry->trigger();
    }
    typeInto(doc, keys.left(keys.size() - 1));
    const QString before = doc->getPlainText();
    const QString lineBefore = doc->getMathML();
    typeInto(doc, QStringLiteral("="));
    if (message.isEmpty()) {
        QVERIFY2(runs.texts.isEmpty(), qPrintable(runs.texts.join('|')));
        QCOMPARE(doc->getPlainText(), before + QStringLiteral("=") + value);
        // The value stands at the top level of the line, after the formula.
        CLineNode *line = doc->root()->lineAt(0);
        QVERIFY(line->childCount() >= 3);
        QVERIFY(findToken(line->childAt(line->childCount() - 1), value));
        return;
    }
    QCOMPARE(runs.texts.size(), 1);
    QVERIFY2(runs.texts.first().contains(message), qPrintable(runs.texts.first()));
    QCOMPARE(runs.texts.first().count(message), 1);
    QCOMPARE(doc->getMathML(), lineBefore);
}

void TestEqMainWindow::twoLinesSavedAndReopened_data()
{
    QTest::addColumn<int>("preset");
    QTest::newRow("content") << 3;
    QTest::newRow("content with presentation") << 4;
    QTest::newRow("content, ascii rules") << 5;
}

// Two calculations typed on two lines, saved and opened again, are two lines
// with their values; the saved file is XML that a standard reader takes.
void TestEqMainWindow::twoLinesSavedAndReopened()
{
    QFETCH(int, preset);
    FileAnswers files;
    files.saveName = m_dir.filePath(QStringLiteral("two-lines-%1.mml").arg(preset));
    ProviderScope provider(&files);
    QString shown;
    {
        PresetWindow window(preset);
        QVERIFY(window.ready);
        QEquantoMainWindow &main = window.main;
        QEquantoWidget *doc = main.activeViewWindow()->documentWidget();
        typeInto(doc, QStringLiteral("6*7=\n2^10="));
        QVERIFY2(window.runs.texts.isEmpty(), qPrintable(window.runs.texts.join('|')));
        QCOMPARE(doc->root()->childCount(), 2);
        shown = drawnText(doc->root());
        QCOMPARE(shown.remove(QChar(0xD7)).remove(QLatin1Char('^')), QStringLiteral("67=42210=1024"));
        main.saveAs();
    }
    QFile file(files.saveName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    file.close();

    QEquantoMainWindow reopened;
    reopened.show();
    reopened.openFile(files.saveName);
    QEquantoWidget *doc = reopened.activeViewWindow()->documentWidget();
    QCOMPARE(doc->root()->childCount(), 2);
    QString again = doc->getPlainText();
    QCOMPARE(again.remove(QChar(0xD7)).remove(QLatin1Char('^')), QStringLiteral("67=42210=1024"));
}

void TestEqMainWindow::operatorSignsTyped_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("leaves");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("value");
    const char *presets[] = {"", "", "", "content", "content with presentation", "content, ascii rules"};
    for (int p = 3; p <= 5; ++p) {
        // The operators as the board's keyboard, an input method or the
        // on-screen keyboard types them: never part of a number or name.
        QTest::addRow("%s: 1 less or equal y", presets[p])
            << p << QStringLiteral("1\u2264y") << "cn:1 ci:y" << "apply[leq[]cn[1]ci[y]]" << QString();
        QTest::addRow("%s: 2 greater or equal x", presets[p])
            << p << QStringLiteral("2\u2265x") << "cn:2 ci:x" << "apply[geq[]cn[2]ci[x]]" << QString();
        QTest::addRow("%s: a not equal b", presets[p])
            << p << QStringLiteral("a\u2260b") << "ci:a ci:b" << "apply[neq[]ci[a]ci[b]]" << QString();
        QTest::addRow("%s: 6 times 7", presets[p])
            << p << QStringLiteral("6\u00D77=") << "cn:6 cn:7 cn:42" << "apply[times[]cn[6]cn[7]]csymbol[=]cn[42]"
            << "42";
        QTest::addRow("%s: 12 times 3 with the dot", presets[p])
            << p << QStringLiteral("12\u22C53=") << "cn:12 cn:3 cn:36" << "apply[times[]cn[12]cn[3]]csymbol[=]cn[36]"
            << "36";
        QTest::addRow("%s: 8 divided by 2", presets[p])
            << p << QStringLiteral("8\u00F72=") << "cn:8 cn:2 cn:4" << "apply[divide[]cn[8]cn[2]]csymbol[=]cn[4]"
            << "4";
        QTest::addRow("%s: full-width plus", presets[p])
            << p << QStringLiteral("7\uFF0B5=") << "cn:7 cn:5 cn:12" << "apply[plus[]cn[7]cn[5]]csymbol[=]cn[12]"
            << "12";
        QTest::addRow("%s: times after degrees", presets[p])
            << p << QStringLiteral("30\u00B0\u00D72") << QStringLiteral("cn:30\u00B0 cn:2")
            << QStringLiteral("apply[times[]cn[30\u00B0]cn[2]]") << QString();
        // A number and a letter written together are their product.
        QTest::addRow("%s: 2x", presets[p]) << p << "2x" << "cn:2 ci:x" << "apply[times[]cn[2]ci[x]]" << QString();
    }
    // Without "move out on a lower precedence operator" the minus goes into
    // the operand it is typed after; all of it is kept.
    QTest::newRow("content: 2x minus 1") << 3 << QStringLiteral("2x\u22121") << "cn:2 ci:x cn:1" << QString()
                                         << QString();
    QTest::newRow("content with presentation: 2x minus 1")
        << 4 << QStringLiteral("2x\u22121") << "cn:2 ci:x cn:1" << QString() << QString();
}

// Operator signs and products typed as a teacher types them in the content
// presets: the written MathML (the saved file, and the content-only form)
// holds each number, name and operator as typed, a calculation gives its
// value, and the file opens again showing what the typing showed.
void TestEqMainWindow::operatorSignsTyped()
{
    QFETCH(int, preset);
    QFETCH(QString, keys);
    QFETCH(QString, leaves);
    QFETCH(QString, shape);
    QFETCH(QString, value);
    FileAnswers files;
    files.saveName = m_dir.filePath(QStringLiteral("typed-%1.mml").arg(QTest::currentDataTag()).replace(' ', '-'));
    ProviderScope provider(&files);
    QString saved, shown;
    {
        PresetWindow window(preset);
        QVERIFY(window.ready);
        QEquantoWidget *doc = window.main.activeViewWindow()->documentWidget();
        typeInto(doc, keys);
        QVERIFY2(window.runs.texts.isEmpty(), qPrintable(window.runs.texts.join('|')));
        if (!value.isEmpty())
            QVERIFY2(doc->getPlainText().endsWith(QLatin1Char('=') + value), qPrintable(doc->getPlainText()));
        QString error;
        const QString contentOnly = elementShape(normalizeMathMLText(doc->root()->getMathML()), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(shapeLeaves(contentOnly), leaves);
        if (!shape.isEmpty())
            QCOMPARE(contentOnly, shape);
        window.main.saveAs();
        saved = doc->getMathML();
        shown = drawnText(doc->root());
    }
    QFile file(files.saveName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    const QString written = elementShape(QString::fromUtf8(file.readAll()), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(shapeLeaves(written), leaves);
    if (!shape.isEmpty())
        QCOMPARE(written, shape);
    file.close();

    QEquantoMainWindow reopened;
    reopened.show();
    reopened.openFile(files.saveName);
    QEquantoWidget *again = reopened.activeViewWindow()->documentWidget();
    QCOMPARE(elementShape(again->getMathML()), elementShape(saved));
    // What the typing showed is what the file shows, brackets included.
    QCOMPARE(drawnText(again->root()), shown);
}

QTEST_MAIN(TestEqMainWindow)
#include "tst_eqmainwindow.moc"
