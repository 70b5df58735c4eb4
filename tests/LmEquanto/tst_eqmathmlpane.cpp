// The MathML text pane and its highlighter: text replaced only when it
// differs, the paste button following the clipboard, the update option bit
// and the two requests to the owner.
#include <QtTest>

#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "QMathMLTextEdit.h"

#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QPlainTextEdit>

// Checks the MathML pane through its public calls and reads the outcome from the embedded plain
// text editor: its document, its cursor and the format ranges in the block layouts. Each slot
// builds its own pane, so slots share just the clipboard and the library's global option word,
// which updateMode puts back. Qt Test runs initTestCase first, and each _data slot before the slot
// it feeds. The slots about comments and large text show the window first, because colouring there
// follows the lines in view.
class TestEqMathMLPane : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameTextKeepsEditor();
    void pasteFollowsClipboard();
    void updateMode_data();
    void updateMode();
    void requests();
    void highlighting_data();
    void highlighting();
    void wrapping();
    void commentsAcrossLines();
    void largeText();
};

void TestEqMathMLPane::initTestCase()
{
    initLibraryFromSettings();
}

// The same text again leaves cursor and undo history alone but clears the
// pending mark; another text replaces it.
void TestEqMathMLPane::sameTextKeepsEditor()
{
    QMathMLTextEdit pane(QStringLiteral("MathML"));
    const QString text = QStringLiteral("<math>\n  <mi>x</mi>\n</math>");
    pane.setText(text);
    QTextCursor cursor = pane.editor()->textCursor();
    // Position 9 is just before "<mi>": six characters of "<math>", the line break and two spaces.
    // The insertion moves the cursor to 10 and undo brings it back to 9, leaving one redo step.
    // Replacing the document would lose both, so they reveal whether setText() touched it.
    cursor.setPosition(9);
    pane.editor()->setTextCursor(cursor);
    pane.editor()->insertPlainText(QStringLiteral("y"));
    pane.editor()->undo();
    QVERIFY(pane.editor()->document()->isRedoAvailable());
    pane.setUpdatePending(true);
    pane.setText(text);
    QVERIFY(!pane.isUpdatePending());
    QCOMPARE(pane.editor()->textCursor().position(), 9);
    QVERIFY(pane.editor()->document()->isRedoAvailable());
    QCOMPARE(pane.mathMLText(), text);
    pane.setUpdatePending(true);
    pane.setText(QStringLiteral("<math/>"));
    QCOMPARE(pane.mathMLText(), QStringLiteral("<math/>"));
    QVERIFY(!pane.isUpdatePending());
    pane.setText();
    QVERIFY(pane.mathMLText().isEmpty());
    // The document's CR LF lines count as the same text.
    pane.setText(QStringLiteral("<math>\n</math>"));
    cursor = pane.editor()->textCursor();
    cursor.setPosition(3);
    pane.editor()->setTextCursor(cursor);
    // The cursor sits inside "<math>" at 3 and would go back to 0 if the text were replaced, so
    // this shows that the comparison ignores the kind of line end.
    pane.setText(QStringLiteral("<math>\r\n</math>"));
    QCOMPARE(pane.editor()->textCursor().position(), 3);
}

void TestEqMathMLPane::pasteFollowsClipboard()
{
    QMathMLTextEdit pane(QStringLiteral("MathML"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("<mi>z</mi>"));
    // Called directly, so the check does not depend on when the platform reports the clipboard
    // change.
    pane.clipboardDataChanged();
    QVERIFY(pane.pasteButton()->isEnabled());
    clipboard->clear();
    pane.clipboardDataChanged();
    QVERIFY(!pane.pasteButton()->isEnabled());
}

void TestEqMathMLPane::updateMode_data()
{
    QTest::addColumn<quint32>("word");
    QTest::newRow("default") << quint32(OPT_DEFAULT_WORD);
    QTest::newRow("every bit") << quint32(0xFFFFFFFFu);
    QTest::newRow("only the pane bit") << quint32(OPT_MATHML_EDITOR_ON_THE_FLY);
    QTest::newRow("none") << quint32(0);
}

// Switching the update mode touches option bit 0x20 and nothing else.
void TestEqMathMLPane::updateMode()
{
    QFETCH(quint32, word);
    OptionSet *options = globalsStorage().currentOptions();
    QVERIFY(options);
    const quint32 saved = options->optionWord;
    // The pane is built before the word under test is set, so nothing its constructor does to the
    // options can affect the comparison.
    QMathMLTextEdit pane(QStringLiteral("MathML"));
    options->optionWord = word;
    pane.setUpdateMode(false);
    // With all bits set, switching off gives 0xFFFFFFDF and switching on gives 0xFFFFFFFF again;
    // starting from 0 the results are 0 and 0x20.
    QCOMPARE(options->optionWord, word & ~quint32(0x20));
    pane.setUpdateMode(true);
    QCOMPARE(options->optionWord, word | quint32(0x20));
    options->optionWord = saved;
}

void TestEqMathMLPane::requests()
{
    QMathMLTextEdit pane(QStringLiteral("MathML"));
    // A spy records just the signals sent after its construction, so both must exist before the
    // first request.
    QSignalSpy uploads(&pane, &QMathMLTextEdit::uploadRequested);
    QSignalSpy loads(&pane, &QMathMLTextEdit::loadRequested);
    pane.upload();
    QCOMPARE(uploads.count(), 1);
    QCOMPARE(loads.count(), 0);
    pane.load();
    QCOMPARE(loads.count(), 1);
}

void TestEqMathMLPane::highlighting_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("bold");
    QTest::newRow("element name") << "<mi mathvariant=\"bold\">x</mi>" << "mi" << true;
    QTest::newRow("attribute value") << "<mi mathvariant=\"bold\">x</mi>" << "\"bold\"" << false;
    QTest::newRow("entity") << "<mo>&InvisibleTimes;</mo>" << "&InvisibleTimes;" << true;
    QTest::newRow("comment") << "<!-- <mi>x</mi> -->" << "<mi>" << false;
}

// With the mode on the parts carry formats of their own; with it off the
// text shows without formats.
void TestEqMathMLPane::highlighting()
{
    QFETCH(QString, line);
    QFETCH(QString, part);
    QFETCH(bool, bold);
    QMathMLTextEdit pane(QStringLiteral("MathML"));
    pane.setText(line);
    // Highlighting is looked up in the layout's format ranges, not in the document's own character
    // formats. A range covers start up to, but not including, start + length; a position outside
    // them all gets an empty format, which has no foreground property.
    auto formatAt = [&pane](int position) {
        const QTextBlock block = pane.editor()->document()->firstBlock();
        for (const QTextLayout::FormatRange &r : block.layout()->formats())
            if (position >= r.start && position < r.start + r.length)
                return r.format;
        return QTextCharFormat();
    };
    const int at = line.indexOf(part);
    QVERIFY(at >= 0);
    const QTextCharFormat on = formatAt(at);
    QVERIFY(on.hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(on.fontWeight() == QFont::Bold, bold);
    // Text outside markup stays plain.
    const int plain = line.indexOf(QLatin1String(">x<"));
    if (plain >= 0 && !line.startsWith(QLatin1String("<!--")))
        QVERIFY(!formatAt(plain + 1).hasProperty(QTextFormat::ForegroundBrush));
    pane.setHighlightMode(false);
    QVERIFY(!pane.highlighter()->highlightMode());
    QVERIFY(!formatAt(at).hasProperty(QTextFormat::ForegroundBrush));
    // Switching the mode must leave no override cursor behind on the application.
    QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor *>(nullptr));
    pane.setHighlightMode(true);
    QVERIFY(formatAt(at).hasProperty(QTextFormat::ForegroundBrush));
}

void TestEqMathMLPane::wrapping()
{
    QMathMLTextEdit pane(QStringLiteral("MathML"));
    pane.setWrapMode(true);
    QVERIFY(pane.wrapMode());
    QCOMPARE(pane.editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    pane.setWrapMode(false);
    QVERIFY(!pane.wrapMode());
    QCOMPARE(pane.editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// A comment over several lines colours them all; closing it later by an
// edit colours the lines after it as markup again.
void TestEqMathMLPane::commentsAcrossLines()
{
    QMathMLTextEdit pane(QStringLiteral("MathML"));
    pane.resize(400, 300);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.setText(QStringLiteral("<!-- a\n<mi>x</mi>\n<mi>y</mi>"));
    auto boldAt = [&pane](int blockNumber, int position) {
        const QTextBlock block = pane.editor()->document()->findBlockByNumber(blockNumber);
        for (const QTextLayout::FormatRange &r : block.layout()->formats())
            if (position >= r.start && position < r.start + r.length)
                return r.format.fontWeight() == QFont::Bold;
        return false;
    };
    auto italicAt = [&pane](int blockNumber, int position) {
        const QTextBlock block = pane.editor()->document()->findBlockByNumber(blockNumber);
        for (const QTextLayout::FormatRange &r : block.layout()->formats())
            if (position >= r.start && position < r.start + r.length)
                return r.format.fontItalic();
        return false;
    };
    QVERIFY(italicAt(1, 1));
    QVERIFY(italicAt(2, 1));
    QVERIFY(!boldAt(2, 1));
    // Closing the comment at the end of the second line.
    QTextCursor cursor(pane.editor()->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" -->"));
    pane.highlighter()->highlightVisible();
    QVERIFY(italicAt(1, 1));
    QVERIFY(boldAt(2, 1));
    QVERIFY(!italicAt(2, 1));
}

// A text of several megabytes is taken at once: the lines in view are
// coloured, a line further down when it comes into view.
void TestEqMathMLPane::largeText()
{
    QString text;
    // One round adds about 100 characters in five lines, so the text ends up with some fifty
    // thousand rounds and a quarter of a million lines.
    for (int i = 0; text.size() < 5 * 1024 * 1024; ++i)
        text += QStringLiteral("  <mrow>\n    <mi mathvariant=\"bold\">x</mi>\n    <mo>&InvisibleTimes;</mo>\n"
                               "    <mn>%1</mn>\n  </mrow>\n").arg(i);
    QMathMLTextEdit pane(QStringLiteral("MathML"));
    pane.resize(400, 600);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QElapsedTimer timer;
    timer.start();
    pane.setText(text);
    // Run inside the timed span so that events queued by setText() count as well.
    QCoreApplication::processEvents();
    const qint64 shown = timer.elapsed();
    qInfo("%d characters shown in %lld ms", int(text.size()), shown);
    QCOMPARE(pane.mathMLText().size(), text.size());
    QTextDocument *document = pane.editor()->document();
    QVERIFY(!document->firstBlock().layout()->formats().isEmpty());
    // The text ends with a line break, so the last block is empty and could never carry formats;
    // the one before it holds "  </mrow>".
    const QTextBlock last = document->lastBlock().previous();
    QVERIFY(last.layout()->formats().isEmpty());
    pane.editor()->moveCursor(QTextCursor::End);
    pane.editor()->ensureCursorVisible();
    // Colouring after the scroll may come with a later event, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(!last.layout()->formats().isEmpty());
    QVERIFY2(shown < 60000, qPrintable(QString::number(shown)));
}

QTEST_MAIN(TestEqMathMLPane)
#include "tst_eqmathmlpane.moc"
