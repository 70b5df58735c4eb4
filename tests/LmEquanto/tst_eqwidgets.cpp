// The formula widgets headless: the document view (zoom, size, margins,
// styles, MathML in), the editing widget (keys, caret blink, drags, drops),
// the embedded editor of the formula dialogs and the plotter's input line.
#include <QtTest>

#include "CEquantoDoc.h"
#include "CPlaneText.h"
#include "EqDocumentOutput.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqTextStyles.h"
#include "EquantoEditWidget.h"
#include "LmEquantoMainEdit.h"
#include "QEquantoEditWidget.h"
#include "eq_dialog_helpers.h"
#include "eq_edit_notation.h"

#include <QClipboard>
#include <QDrag>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTouchDevice>
#include <QSettings>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

using namespace EqNotation;

namespace {

// Stands in for an editor window: counts the view's zoom signals.
class ScaleWatcher : public QObject
{
    Q_OBJECT
public:
    int scaleChanges = 0;
public slots:
    void updateUI_OnCloseChild() {}
    void updateUI_OnWidgetUpdate() {}
    void updateUI_OnChildScaleChanged() { ++scaleChanges; }
    void updateUI_OnChildDocModified(bool) {}
    void undoAvailableSlot(bool) {}
    void redoAvailableSlot(bool) {}
    void copyAvailableSlot(bool) {}
};

class FakeKeyboard : public EqOnScreenKeyboard
{
public:
    bool show() override
    {
        ++shown;
        return true;
    }
    void hide() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

// An editing widget whose drags drop into itself through synthesized events
// at a chosen point with a chosen action.
class DroppingEditor : public QEquantoEditWidget
{
public:
    using QEquantoEditWidget::QEquantoEditWidget;
    QPoint dropAt;
    Qt::DropAction action = Qt::MoveAction;
    int drags = 0;

protected:
    Qt::DropAction runDrag(QDrag *drag) override
    {
        ++drags;
        QMimeData *data = drag->mimeData();
        QDragEnterEvent enter(dropAt, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(action);
        QApplication::sendEvent(this, &enter);
        QDragMoveEvent move(dropAt, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        move.setDropAction(action);
        QApplication::sendEvent(this, &move);
        QDropEvent drop(dropAt, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(action);
        QApplication::sendEvent(this, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
};

void forgetSettings()
{
    QFile::remove(equantoSettingsFilePath());
}

QString plainOf(QEquantoWidget &w)
{
    return w.getPlainText();
}

// The widget pixel of a document point.
QPoint pixelOf(const QEquantoWidget &w, const QPointF &documentPoint)
{
    return (documentPoint * w.scale()).toPoint();
}

} // namespace

class TestEqWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void writtenFormsAreXml_data();
    void writtenFormsAreXml();
    void pasteBounded_data();
    void pasteBounded();
    void storedScale_data();
    void storedScale();
    void zoomLimits();
    void sizeFollowsDocument();
    void marginsFromIndents();
    void colourSetTwice();
    void unreadableMathML();
    void loadAsksForPlainText();
    void buttonsAndFinish();
    void formatCommands();
    void zoomKeys();
    void ignoredChords();
    void typingAndEditKeys();
    void returnInsideContent_data();
    void returnInsideContent();
    void freshEditorsTypeByCharacter_data();
    void freshEditorsTypeByCharacter();
    void escapeAndBracketMarks();
    void caretBlink_data();
    void caretBlink();
    void dragPixmap();
    void drags_data();
    void drags();
    void dropOntoSelection();
    void dropFromOutside();
    void embeddedEditor();
    void embeddedEditorEmptied_data();
    void embeddedEditorEmptied();
    void templateButtonTakesTheCaret_data();
    void templateButtonTakesTheCaret();
    void dialogRowTakesTheCaret_data();
    void dialogRowTakesTheCaret();
    void sendKeyAfterEventLoop();
    void blankMathUnderEachNamespace_data();
    void blankMathUnderEachNamespace();
    void touchNearTheEdge();
    void inputLine();
    void inputLineBeforeInit();
    void focusKeeping();
    void modesApart();
    void pictures();
    void caretLineFrame_data();
    void caretLineFrame();
    void cleanupTestCase();
};

void TestEqWidgets::writtenFormsAreXml_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::newRow("presentation") << 2 << QString() << QStringLiteral("x-1\u2264\u03B1\u2192b");
    // The Greek letters' buttons write the letters by their names.
    QTest::newRow("content with presentation") << 4 << "alpha" << QStringLiteral("-1");
    QTest::newRow("content only") << 3 << "alpha" << QStringLiteral("-1");
}

// What a teacher types with signs that have entity names (minus, less or
// equal, alpha, arrow, the invisible times of 2x) is written as XML that a
// standard reader takes without a DTD or network, in every form: the saved
// file, the board's formula item, the clipboard text; and read back by this
// library to the same document.
void TestEqWidgets::writtenFormsAreXml()
{
    QFETCH(int, preset);
    QFETCH(QString, button);
    QFETCH(QString, typed);
    OptionSet *options = globalsStorage().currentOptions();
    const quint32 saved = options->optionWord;
    const auto restore = qScopeGuard([options, saved] { options->optionWord = saved; });
    void (*const presets[])() = {nullptr, nullptr, applyPresetPmml, applyPresetCmml, applyPresetCmmlPmml};
    presets[preset]();
    EquantoEditWidget item;
    item.show();
    if (!button.isEmpty())
        QVERIFY(item.editor()->insertButton(button));
    // Signs beyond ASCII come as a keyboard's text does.
    for (const QChar c : typed) {
        if (c.unicode() < 0x80)
            QTest::keyClick(item.editor(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, item.editor(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QEquantoEditWidget *editor = item.editor();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.mml"));
    QVERIFY(editor->output().writeTextFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString fileText = QString::fromUtf8(file.readAll());
    QVERIFY(editor->output().copyAllToClipboard());
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    QVERIFY(clip);
    const QString forms[] = {fileText, item.getMathMl(), clip->text()};
    const char *names[] = {"file", "item", "clipboard"};
    for (int i = 0; i < 3; ++i) {
        const QString &text = forms[i];
        QVERIFY2(text.contains(QLatin1Char('&')), qPrintable(text));
        QXmlStreamReader xml(text);
        int elements = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement)
                ++elements;
        }
        QVERIFY2(!xml.hasError(), qPrintable(QStringLiteral("%1: %2\n%3").arg(names[i], xml.errorString(), text)));
        QVERIFY(elements > 3);
        EquantoEditWidget again;
        again.setMathMl(text);
        QCOMPARE(again.getMathMl(), item.getMathMl());
    }
}

void TestEqWidgets::pasteBounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("characterLimit"); // 0: the default
    QTest::addColumn<bool>("pasted");
    QString megabyte;
    while (megabyte.size() < 1024 * 1024)
        megabyte += QStringLiteral("x+1-");
    QTest::newRow("1 MB of text") << megabyte << 0 << false;
    QTest::newRow("5 MB of text") << megabyte.repeated(5) << 0 << false;
    QTest::newRow("a 100,000-deep row") << QString(100000, QLatin1Char('(')) + QLatin1Char('1')
                                                 + QString(100000, QLatin1Char(')'))
                                         << 0 << false;
    QTest::newRow("a 100,000-deep MathML row")
        << QStringLiteral("<math>") + QStringLiteral("<mrow>").repeated(100000) + QStringLiteral("<mn>1</mn>")
               + QStringLiteral("</mrow>").repeated(100000) + QStringLiteral("</math>")
        << 0 << false;
    // Within the size, past the depth.
    QTest::newRow("a 1,000-deep row") << QString(1000, QLatin1Char('(')) + QLatin1Char('1')
                                               + QString(1000, QLatin1Char(')'))
                                       << 0 << false;
    QTest::newRow("a 1,000-deep MathML row")
        << QStringLiteral("<math>") + QStringLiteral("<mrow>").repeated(1000) + QStringLiteral("<mn>1</mn>")
               + QStringLiteral("</mrow>").repeated(1000) + QStringLiteral("</math>")
        << 0 << false;
    QTest::newRow("a formula") << QStringLiteral("(a+b)(a-b)") << 0 << true;
    QTest::newRow("a MathML formula") << QStringLiteral("<math><mrow><mi>a</mi><mo>+</mo><mn>1</mn></mrow></math>")
                                      << 0 << true;
    QTest::newRow("past the setting") << QStringLiteral("(a+b)(a-b)") << 9 << false;
}

// Text pasted with Ctrl+V is bounded by the settings before it is read: a
// text past them is refused with one message, and the document, the
// teacher's selection in it and the clipboard stay as they were.
void TestEqWidgets::pasteBounded()
{
    QFETCH(QString, text);
    QFETCH(int, characterLimit);
    QFETCH(bool, pasted);
    if (characterLimit > 0) {
        QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/paste-max-characters"), characterLimit);
    }
    QStringList boxes;
    EqDialogTest::Answers answers([&boxes](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    QEquantoEditWidget editor;
    editor.show();
    QTest::keyClicks(&editor, QStringLiteral("y=2"));
    QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
    const QString before = editor.getMathML();
    QVERIFY(editor.root()->hasSelection());
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    if (pasted) {
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
        QVERIFY(editor.getMathML() != before);
        return;
    }
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QStringLiteral("Nothing was pasted")), qPrintable(boxes.first()));
    QCOMPARE(editor.getMathML(), before);
    QVERIFY(editor.root()->hasSelection());
    QCOMPARE(QGuiApplication::clipboard()->text().size(), text.size());
}

void TestEqWidgets::initTestCase()
{
    initLibraryFromSettings();
}

void TestEqWidgets::init()
{
    forgetSettings();
    QApplication::setCursorFlashTime(1000);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty("isFunctionUse", false);
}

void TestEqWidgets::cleanupTestCase()
{
    EqOnScreenKeyboard::setInstance(nullptr);
}

void TestEqWidgets::storedScale_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("signals");
    QTest::newRow("nothing stored") << false << 0.0 << 2.0 << 1;
    QTest::newRow("1 stored") << true << 1.0 << 1.0 << 0;
    QTest::newRow("3 stored") << true << 3.0 << 3.0 << 1;
    QTest::newRow("50 stored is clamped") << true << 50.0 << 10.0 << 1;
}

void TestEqWidgets::storedScale()
{
    QFETCH(bool, stored);
    QFETCH(double, value);
    if (stored)
        writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), value);
    ScaleWatcher watcher;
    {
        QEquantoWidget view(nullptr, &watcher);
        QTEST(view.scale(), "scale");
        QTEST(watcher.scaleChanges, "signals");
        view.setScale(4);
    }
    // A plain view writes nothing back; an editing widget does.
    QCOMPARE(readSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), -1), stored ? value : -1.0);
    {
        QEquantoEditWidget editor;
        editor.setScale(4);
    }
    QCOMPARE(readSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), -1), 4.0);
}

void TestEqWidgets::zoomLimits()
{
    QEquantoWidget view;
    QSignalSpy spy(&view, &QEquantoWidget::scaleChangedSignal);
    view.setScale(10);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!view.zoomIn());
    QCOMPARE(view.scale(), 10.0);
    view.setScale(0.5);
    QVERIFY(!view.zoomOut());
    QCOMPARE(view.scale(), 0.5);
    QCOMPARE(spy.count(), 2);
    view.setScale(0.1);
    QCOMPARE(view.scale(), 0.5);
    QCOMPARE(spy.count(), 2);
    QVERIFY(view.zoomIn());
    QCOMPARE(view.scale(), 1.0);
}

void TestEqWidgets::sizeFollowsDocument()
{
    QEquantoWidget view;
    view.finishLoading();
    view.setMargins(0, 0, 0, 0);
    QCOMPARE(view.scale(), 2.0);
    // An empty document is never narrower than the minimum width.
    QVERIFY(view.width() >= 20);
    QVERIFY(view.setMathML(QStringLiteral("<math><mi>x</mi></math>")));
    const CRootNode *root = view.root();
    QCOMPARE(view.width(), std::max(20, int(root->width * 2 + 0.5)));
    QCOMPARE(view.height(), int(root->height * 2 + 0.5));
    view.setMinWidth(500);
    view.updateLayout();
    QCOMPARE(view.width(), 500);
}

void TestEqWidgets::marginsFromIndents()
{
    const QString group = QStringLiteral("Settings");
    writeSettingDouble(group, QStringLiteral("indent-top"), 1);
    writeSettingDouble(group, QStringLiteral("indent-left"), 2);
    writeSettingDouble(group, QStringLiteral("indent-bottom"), 3);
    writeSettingDouble(group, QStringLiteral("indent-right"), 4);
    QEquantoWidget view;
    double left = 0, top = 0, right = 0, bottom = 0;
    view.margins(left, top, right, bottom);
    QCOMPARE(left, 2.0);
    QCOMPARE(top, 1.0);
    QCOMPARE(right, 4.0);
    QCOMPARE(bottom, 3.0);
}

void TestEqWidgets::colourSetTwice()
{
    QEquantoWidget view;
    int before = 0, after = 0;
    {
        QEquantoWidget::Scope scope(&view);
        before = currentTextStyles()->styleCount();
    }
    view.setFontColor(QColor(200, 0, 0));
    view.setFontColor(QColor(200, 0, 0));
    {
        QEquantoWidget::Scope scope(&view);
        after = currentTextStyles()->styleCount();
        QCOMPARE(currentTextStyles()->style(EQ_STYLE_VARIABLE).color, QColor(200, 0, 0));
    }
    QVERIFY(after - before <= 1);
    QCOMPARE(view.caretColor(), QColor(200, 0, 0));
    // Outside the widget the library's styles kept their colour.
    QVERIFY(currentTextStyles()->style(EQ_STYLE_VARIABLE).color != QColor(200, 0, 0));
}

void TestEqWidgets::unreadableMathML()
{
    int asked = 0;
    EqDialogTest::Answers answers([&asked](QDialog *) {
        ++asked;
        return int(QMessageBox::Yes);
    });
    QEquantoWidget view;
    view.finishLoading();
    QVERIFY(view.setMathML(QStringLiteral("<math><mn>7</mn></math>")));
    const QString before = view.getMathML();
    QSignalSpy modified(&view, &QEquantoWidget::docModifiedSignal);
    QVERIFY(!view.loadMathMLText(QStringLiteral("<math><mi>")));
    QVERIFY(!view.setMathML(QStringLiteral("<math><mi>")));
    QCOMPARE(asked, 0);
    QCOMPARE(modified.count(), 0);
    // setMathML cleared first: the document is empty now, as before a reading.
    QVERIFY(view.isDocumentEmpty());
    QVERIFY(view.loadMathMLText(before));
    QCOMPARE(view.getMathML(), before);
}

void TestEqWidgets::loadAsksForPlainText()
{
    int asked = 0;
    int answer = QMessageBox::No;
    EqDialogTest::Answers answers([&](QDialog *dialog) {
        ++asked;
        return qobject_cast<QMessageBox *>(dialog) ? answer : int(QDialog::Rejected);
    });
    QEquantoEditWidget editor;
    editor.finishLoading();
    QVERIFY(editor.setMathML(QStringLiteral("<math><mn>7</mn></math>")));
    QVERIFY(!editor.loadMathMLText(QStringLiteral("a<b")));
    QCOMPARE(asked, 1);
    QCOMPARE(plainOf(editor), QStringLiteral("7"));
    answer = QMessageBox::Yes;
    QVERIFY(editor.loadMathMLText(QStringLiteral("a<b")));
    QCOMPARE(asked, 2);
    QCOMPARE(editor.root()->plainText().remove(QLatin1Char('\n')), QStringLiteral("a<b"));
}

void TestEqWidgets::buttonsAndFinish()
{
    QEquantoEditWidget editor;
    editor.finishLoading();
    QSignalSpy modified(&editor, &QEquantoWidget::docModifiedSignal);
    QVERIFY(!editor.insertButton(QStringLiteral("no such button")));
    QCOMPARE(modified.count(), 0);
    QVERIFY(editor.insertButton(QStringLiteral("@fraction")));
    QCOMPARE(modified.count(), 1);
    QVERIFY(editor.isModified());
    QCOMPARE(placeOf(*editor.root(), editor.root()->caret), QStringLiteral("0.0.0.0:0"));

    // A formula whose button the set lacks is reported once per finishing.
    DiagnosticList &list = globalsStorage().diagnostics();
    const int before = list.count();
    static_cast<CNode *>(editor.root()->lineAt(0)->childAt(0))->setFlag(FBTN_UNKNOWN_BUTTON);
    editor.finishLoading();
    QCOMPARE(list.count(), before + 1);
    QVERIFY(list.at(list.count() - 1).text.startsWith(QStringLiteral("some buttons are missing (")));
}

void TestEqWidgets::formatCommands()
{
    int asked = 0;
    EqDialogTest::Answers answers([&asked](QDialog *) {
        ++asked;
        return int(QDialog::Rejected);
    });
    QEquantoEditWidget editor;
    editor.finishLoading();
    QVERIFY(editor.setMathML(QStringLiteral("<math><mi>abc</mi></math>")));
    CRootNode *root = editor.root();
    root->selection.start = placeAt(*root, QStringLiteral("0.0:1"));
    root->selection.end = placeAt(*root, QStringLiteral("0.0:2"));
    root->caret = root->selection.end;
    QSignalSpy modified(&editor, &QEquantoWidget::docModifiedSignal);
    QVERIFY(!editor.setSelectionSize(4));
    QCOMPARE(modified.count(), 0);
    QVERIFY(editor.setSelectionSize(30));
    QCOMPARE(modified.count(), 1);
    QCOMPARE(root->lineAt(0)->childCount(), 3);
    QCOMPARE(static_cast<CPlaneText *>(root->lineAt(0)->childAt(1))->fontSize(), 30.0);
    // The dialogs run through the board's dialog point; refused, they change nothing.
    QVERIFY(!editor.setStyleOther());
    QVERIFY(!editor.insertSymbol());
    QVERIFY(!editor.formatDefineStyle());
    QCOMPARE(asked, 3);
    QCOMPARE(modified.count(), 1);
}

void TestEqWidgets::zoomKeys()
{
    QEquantoEditWidget editor;
    editor.finishLoading();
    editor.setScale(9);
    QSignalSpy spy(&editor, &QEquantoWidget::scaleChangedSignal);
    QTest::keyClick(&editor, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(editor.scale(), 9.5);
    QTest::keyClick(&editor, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(editor.scale(), 10.0);
    QCOMPARE(spy.count(), 2);
    editor.setScale(1);
    QTest::keyClick(&editor, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(editor.scale(), 0.5);
}

void TestEqWidgets::ignoredChords()
{
    QEquantoEditWidget editor;
    editor.finishLoading();
    QVERIFY(editor.setMathML(QStringLiteral("<math><mtext>abc</mtext><mspace linebreak='newline'/><mtext>def</mtext></math>")));
    editor.root()->caret = placeAt(*editor.root(), QStringLiteral("1.0:1"));
    editor.updateLayout();
    const QString before = placeOf(*editor.root(), editor.root()->caret);
    QTest::keyClick(&editor, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(&editor, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(&editor, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(placeOf(*editor.root(), editor.root()->caret), before);
    QVERIFY(!editor.root()->hasSelection());
    QCOMPARE(plainOf(editor), QStringLiteral("abcdef"));
    // The same keys without the chord move.
    QTest::keyClick(&editor, Qt::Key_Up);
    QCOMPARE(editor.root()->caret.node->parent, static_cast<CParentNode *>(editor.root()->lineAt(0)));
    QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(editor.root()->hasSelection());
}

// In content input the bracket keys leave marks and Escape takes them away;
// without the option Escape leaves them.
void TestEqWidgets::escapeAndBracketMarks()
{
    OptionSet *options = globalsStorage().currentOptions();
    const quint32 was = options->optionWord;
    // The option word goes back even when a check fails.
    const std::unique_ptr<OptionSet, std::function<void(OptionSet *)>> restore(
        options, [was](OptionSet *o) { o->optionWord = was; });
    options->optionWord = was | OPT_CONTENT_INPUT;
    QEquantoEditWidget editor;
    editor.finishLoading();
    QTest::keyClicks(&editor, QStringLiteral("(("));
    QCOMPARE(editor.root()->markers.count(), 2);
    options->optionWord = was & ~OPT_CONTENT_INPUT;
    QTest::keyClick(&editor, Qt::Key_Escape);
    QCOMPARE(editor.root()->markers.count(), 2);
    options->optionWord = was | OPT_CONTENT_INPUT;
    QTest::keyClick(&editor, Qt::Key_Escape);
    QCOMPARE(editor.root()->markers.count(), 0);
    QCOMPARE(int(editor.root()->markSide), -1);
}

void TestEqWidgets::typingAndEditKeys()
{
    QEquantoEditWidget editor;
    editor.finishLoading();
    QSignalSpy modified(&editor, &QEquantoWidget::docModifiedSignal);
    QTest::keyClicks(&editor, QStringLiteral("ab1"));
    QCOMPARE(plainOf(editor), QStringLiteral("ab1"));
    QVERIFY(modified.count() >= 3);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(plainOf(editor), QStringLiteral("ab"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("c"));
    QCOMPARE(editor.root()->childCount(), 2);
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(editor.root()->hasSelection());
    QTest::keyClick(&editor, Qt::Key_Delete);
    QVERIFY(editor.isDocumentEmpty());
    // Input-method text goes in character by character.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("xy"));
    QApplication::sendEvent(&editor, &commit);
    QCOMPARE(plainOf(editor), QStringLiteral("xy"));
    // Undo goes back to the last snapshot taken.
    editor.undoStack()->takeSnapshot(true);
    QTest::keyClicks(&editor, QStringLiteral("z"));
    editor.undoStack()->takeSnapshot(true);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(plainOf(editor), QStringLiteral("xy"));
}

void TestEqWidgets::returnInsideContent_data()
{
    // Enter typed inside a function's argument under the content presets:
    // the argument keeps what was typed into it (a line split there would
    // be dropped from the content MathML written back). After the last
    // formula of a line, Enter still starts a new line.
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<bool>("atLineEnd");
    QTest::newRow("content, in the argument") << false << false;
    QTest::newRow("ascii-like, in the argument") << true << false;
    QTest::newRow("ascii-like, after the formula") << true << true;
}

void TestEqWidgets::returnInsideContent()
{
    QFETCH(bool, ascii);
    QFETCH(bool, atLineEnd);
    QEquantoEditWidget editor;
    editor.finishLoading();
    quint32 was = 0;
    {
        QEquantoWidget::Scope scope(&editor);
        was = globalsStorage().currentOptions()->optionWord;
        if (ascii)
            applyPresetCmmlA();
        else
            applyPresetCmml();
    }
    const auto restore = qScopeGuard([&] {
        QEquantoWidget::Scope scope(&editor);
        globalsStorage().currentOptions()->optionWord = was;
    });
    QTest::keyClicks(&editor, QStringLiteral("sinx"));
    if (atLineEnd)
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("cos"));
    const QString mathml = editor.getMathML();
    // The x stays in the argument (what is typed after the refused Enter
    // joins it there); after the formula the new line holds the cosine.
    QVERIFY2(mathml.contains(QRegularExpression(QStringLiteral("<ci>x[a-z]*</ci>"))), qPrintable(mathml));
    QCOMPARE(editor.root()->childCount(), atLineEnd ? 2 : 1);
    if (atLineEnd)
        QVERIFY2(mathml.contains(QStringLiteral("<cos/>")), qPrintable(mathml));
}

void TestEqWidgets::freshEditorsTypeByCharacter_data()
{
    // Each editor's constructor sets the formula colour, which makes a
    // style current; typed characters still take their style by character.
    QTest::addColumn<int>("kind");
    QTest::newRow("editing widget") << 0;
    QTest::newRow("board formula editor") << 1;
    QTest::newRow("function input line") << 2;
}

void TestEqWidgets::freshEditorsTypeByCharacter()
{
    QFETCH(int, kind);
    std::unique_ptr<QWidget> owner;
    QEquantoEditWidget *editor = nullptr;
    if (kind == 0) {
        auto *widget = new QEquantoEditWidget();
        widget->finishLoading();
        editor = widget;
        owner.reset(widget);
    } else if (kind == 1) {
        auto *widget = new EquantoEditWidget();
        editor = widget->editor();
        owner.reset(widget);
    } else {
        auto *line = new LmEquantoMainEdit();
        line->initWidget();
        editor = line->editor();
        owner.reset(line);
    }
    QVERIFY(editor);
    // A digit typed after a letter joins its identifier ("x2"): the
    // number comes first.
    QTest::keyClicks(editor, QStringLiteral("2+x"));
    const QString mathml = editor->getMathML();
    QVERIFY2(mathml.contains(QStringLiteral("<mi>x</mi>")), qPrintable(mathml));
    QVERIFY2(mathml.contains(QStringLiteral("<mn>2</mn>")), qPrintable(mathml));
    QVERIFY2(mathml.contains(QStringLiteral("<mo>+</mo>")), qPrintable(mathml));
}

void TestEqWidgets::caretBlink_data()
{
    QTest::addColumn<int>("flashTime");
    QTest::addColumn<int>("interval");
    QTest::newRow("1000 ms") << 1000 << 500;
    QTest::newRow("none") << 0 << 0;
}

void TestEqWidgets::caretBlink()
{
    QFETCH(int, flashTime);
    QApplication::setCursorFlashTime(flashTime);
    QEquantoEditWidget editor;
    editor.finishLoading();
    QTEST(editor.caretBlinkInterval(), "interval");
    QSignalSpy focusSignal(&editor, &QEquantoEditWidget::sigCurFocusInEdit);
    editor.setCaretVisible(true);
    QCOMPARE(focusSignal.count(), 1);
    QCOMPARE(focusSignal.at(0).at(0).toBool(), flashTime > 0);
    const bool first = editor.isCaretVisible();
    QVERIFY(first);
    if (flashTime > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(editor.isCaretVisible() != first, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(editor.isCaretVisible() == first, 5000);
    } else {
        QTest::qWait(700);
        QCOMPARE(editor.isCaretVisible(), first);
    }
    editor.hideCaret();
    QVERIFY(!editor.isCaretVisible());
    QCOMPARE(editor.caretBlinkInterval(), 0);
}

void TestEqWidgets::dragPixmap()
{
    QCOMPARE(QEquantoEditWidget::dragPixmap(QPixmap(600, 300)).size(), QSize(256, 128));
    QCOMPARE(QEquantoEditWidget::dragPixmap(QPixmap(300, 600)).size(), QSize(128, 256));
    QCOMPARE(QEquantoEditWidget::dragPixmap(QPixmap(200, 100)).size(), QSize(200, 100));
}

void TestEqWidgets::drags_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("after");
    QTest::newRow("move") << int(Qt::MoveAction) << "+12abc";
    QTest::newRow("copy") << int(Qt::CopyAction) << "abc+12abc";
}

void TestEqWidgets::drags()
{
    QFETCH(int, action);
    QWidget top;
    top.resize(800, 300);
    DroppingEditor editor(&top);
    editor.finishLoading();
    QVERIFY(editor.setMathML(QStringLiteral("<math><mi>abc</mi><mo>+</mo><mn>12</mn></math>")));
    CRootNode *root = editor.root();
    root->selection.start = placeAt(*root, QStringLiteral("0:0"));
    root->selection.end = placeAt(*root, QStringLiteral("0:1"));
    root->caret = root->selection.end;
    editor.updateLayout();
    QPointF endPoint;
    QSizeF endSize;
    QVERIFY(caretGeometry(NodePosition{root->lineAt(0), root->lineAt(0)->childCount()}, endPoint, endSize));
    editor.dropAt = pixelOf(editor, endPoint + QPointF(2, endSize.height() / 2));
    editor.action = Qt::DropAction(action);
    const QRectF selected = root->lineAt(0)->childAt(0)->rect();
    const QPoint press = pixelOf(editor, root->lineAt(0)->absolutePosition() + selected.center());
    // A press on the selection starts no drag and copies nothing yet.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, press);
    QCOMPARE(editor.drags, 0);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    // A short move is no drag either.
    QMouseEvent small(QEvent::MouseMove, press + QPoint(1, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &small);
    QCOMPARE(editor.drags, 0);
    const QPoint far = press + QPoint(QApplication::startDragDistance() + 5, 0);
    QMouseEvent move(QEvent::MouseMove, far, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &move);
    QCOMPARE(editor.drags, 1);
    QTEST(plainOf(editor), "after");
    QString why;
    QVERIFY2(linksHold(root, why), qPrintable(why));
    QVERIFY(!root->dropPosition.node);
    QVERIFY(editor.isCaretVisible());
}

void TestEqWidgets::dropOntoSelection()
{
    QWidget top;
    top.resize(800, 300);
    DroppingEditor editor(&top);
    editor.finishLoading();
    QVERIFY(editor.setMathML(QStringLiteral("<math><mi>abcdef</mi><mo>+</mo></math>")));
    CRootNode *root = editor.root();
    root->selection.start = placeAt(*root, QStringLiteral("0.0:1"));
    root->selection.end = placeAt(*root, QStringLiteral("0.0:5"));
    root->caret = root->selection.end;
    editor.updateLayout();
    QPointF a, b;
    QSizeF size;
    QVERIFY(caretGeometry(root->selection.start, a, size));
    QVERIFY(caretGeometry(root->selection.end, b, size));
    const QPoint press = pixelOf(editor, QPointF((a.x() + b.x()) / 2, a.y() + size.height() / 2));
    editor.dropAt = pixelOf(editor, QPointF(a.x() + (b.x() - a.x()) / 3, a.y() + size.height() / 2));
    QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, press);
    QMouseEvent move(QEvent::MouseMove, press + QPoint(QApplication::startDragDistance() + 2, 0), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &move);
    QCOMPARE(editor.drags, 1);
    QCOMPARE(plainOf(editor), QStringLiteral("abcdef+"));
    QVERIFY(!root->hasSelection());
    QVERIFY(!root->dropPosition.node);
}

void TestEqWidgets::dropFromOutside()
{
    QWidget top;
    top.resize(800, 300);
    QEquantoEditWidget editor(&top);
    editor.finishLoading();
    QVERIFY(editor.setMathML(QStringLiteral("<math><mi>ab</mi><mo>=</mo></math>")));
    CRootNode *root = editor.root();
    // A selection of this widget is not what another widget moves away.
    root->selection.start = placeAt(*root, QStringLiteral("0:0"));
    root->selection.end = placeAt(*root, QStringLiteral("0:1"));
    root->caret = root->selection.end;
    editor.updateLayout();
    QMimeData data;
    data.setText(QStringLiteral("<math><mn>5</mn></math>"));
    QPointF end;
    QSizeF size;
    QVERIFY(caretGeometry(NodePosition{root->lineAt(0), root->lineAt(0)->childCount()}, end, size));
    const QPoint at = pixelOf(editor, end + QPointF(2, size.height() / 2));
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(!editor.isCaretVisible());
    QDragMoveEvent over(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &over);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(plainOf(editor), QStringLiteral("ab=5"));
    // Unacceptable data is refused at the door.
    QMimeData nothing;
    nothing.setData(QStringLiteral("application/x-other"), QByteArray("1"));
    QDragEnterEvent refused(at, Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestEqWidgets::embeddedEditor()
{
    EquantoEditWidget widget;
    QVERIFY(widget.isEmpty());
    QVERIFY(!widget.placeholderLabel()->isHidden());
    widget.setPlaceholderText(QStringLiteral("Type a formula"));
    QCOMPARE(widget.placeholderText(), QStringLiteral("Type a formula"));
    QCOMPARE(widget.getFontColor(), QColor(0, 0, 0, 255));
    QCOMPARE(widget.selectColor(), QColor(127, 127, 127, 128));
    QSignalSpy changed(&widget, &EquantoEditWidget::editChanged);
    widget.setMathMl(QStringLiteral("<math><mi>x</mi><mo>+</mo><mn>1</mn></math>"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!widget.isEmpty());
    QVERIFY(widget.placeholderLabel()->isHidden());
    const QString mathml = widget.getMathMl();
    QVERIFY(mathml.contains(QStringLiteral("<mi>x</mi>")));
    QVERIFY(mathml.contains(QStringLiteral("<mn>1</mn>")));
    QCOMPARE(widget.getPlanText(), QStringLiteral("x+1"));
    QCOMPARE(EquantoEditWidget::toPlanText(QStringLiteral("<mi>x</mi><mo>&plus;</mo><mn>1</mn>")),
             QStringLiteral("x+1"));
    QCOMPARE(widget.insertNewNode(QStringLiteral("no such button")), 0);
    QCOMPARE(widget.insertNewNode(QStringLiteral("@sqrt")), 1);
    QCOMPARE(changed.count(), 2);
    widget.clear();
    QCOMPARE(changed.count(), 3);
    QVERIFY(widget.isEmpty());
    QVERIFY(!widget.placeholderLabel()->isHidden());
    widget.insertMathMl(QStringLiteral("<mn>4</mn>"));
    QCOMPARE(changed.count(), 4);
    widget.setFontColor(QColor(0, 0, 200));
    QCOMPARE(widget.getFontColor(), QColor(0, 0, 200));
    widget.setPlaceholderPaintInfo(QFont(QStringLiteral("Sans"), 10), QColor(10, 20, 30));
    QVERIFY(widget.placeholderLabel()->styleSheet().startsWith(QStringLiteral("color:#0a141e;")));
}

void TestEqWidgets::embeddedEditorEmptied_data()
{
    QTest::addColumn<QString>("replacement"); // null: clear()
    QTest::newRow("clear") << QString();
    QTest::newRow("empty text") << QStringLiteral("");
    QTest::newRow("empty math element") << QStringLiteral("<math></math>");
    QTest::newRow("unreadable text") << QStringLiteral("<math><mi>");
}

// Emptying the formula, whichever way, tells the host and brings the
// placeholder back.
void TestEqWidgets::embeddedEditorEmptied()
{
    QFETCH(QString, replacement);
    EquantoEditWidget widget;
    widget.setMathMl(QStringLiteral("<math><mi>x</mi><mo>+</mo><mn>1</mn></math>"));
    QVERIFY(widget.placeholderLabel()->isHidden());
    QSignalSpy changed(&widget, &EquantoEditWidget::editChanged);
    if (replacement.isNull())
        widget.clear();
    else
        widget.setMathMl(replacement);
    QCOMPARE(changed.count(), 1);
    QVERIFY(widget.isEmpty());
    QVERIFY(!widget.placeholderLabel()->isHidden());
    QCOMPARE(widget.getPlanText(), QString());
}

void TestEqWidgets::templateButtonTakesTheCaret_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed"); // the MathML the typed x should end up in
    QTest::newRow("root") << QStringLiteral("@sqrt") << QStringLiteral("<msqrt><mi>x</mi></msqrt>");
    QTest::newRow("fraction") << QStringLiteral("@fraction") << QStringLiteral("<mfrac><mi>x</mi>");
    QTest::newRow("superscript") << QStringLiteral("@sup") << QStringLiteral("<msup><mi>x</mi>");
}

// After a template button the teacher types straight into its first empty
// place, not after the template.
void TestEqWidgets::templateButtonTakesTheCaret()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    EquantoEditWidget widget;
    QCOMPARE(widget.insertNewNode(button), 1);
    QTest::keyClick(widget.editor(), Qt::Key_X);
    const QString mathml = widget.getMathMl().remove(QRegularExpression(QStringLiteral("\\s+")));
    QVERIFY2(mathml.contains(typed), qPrintable(mathml));
}

void TestEqWidgets::dialogRowTakesTheCaret_data()
{
    QTest::addColumn<QString>("row");   // what a dialog button inserts
    QTest::addColumn<QString>("typed"); // where the typed x should end up
    QTest::newRow("fraction") << QStringLiteral("<mrow><mfrac><mrow></mrow><mrow></mrow></mfrac></mrow>")
                              << QStringLiteral("<mfrac><mi>x</mi>");
    QTest::newRow("second place of a power")
        << QStringLiteral("<msup><mi>e</mi><mrow></mrow></msup>") << QStringLiteral("<mi>e</mi><mi>x</mi></msup>");
    QTest::newRow("sum with limits")
        << QStringLiteral("<mrow><munderover><mo>&sum;</mo><mrow></mrow><mrow></mrow></munderover><mrow></mrow></mrow>")
        << QStringLiteral("&Sum;</mo><mi>x</mi>");
    // A finished formula has no empty place: typing goes on after it.
    QTest::newRow("finished formula")
        << QStringLiteral("<mfrac><mi>a</mi><mi>b</mi></mfrac>") << QStringLiteral("</mfrac><mi>x</mi>");
}

// The board's formula dialogs insert their buttons as MathML rows: as after
// a template button, the teacher types into the first empty place.
void TestEqWidgets::dialogRowTakesTheCaret()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    EquantoEditWidget widget;
    widget.setMathMl(QStringLiteral("<math><mi>y</mi><mo>=</mo></math>"));
    QTest::keyClick(widget.editor(), Qt::Key_End);
    widget.insertMathMl(QStringLiteral("<math display = 'block'>") + row + QStringLiteral("</math>"));
    QTest::keyClick(widget.editor(), Qt::Key_X);
    const QString mathml = widget.getMathMl().remove(QRegularExpression(QStringLiteral("\\s+")));
    QVERIFY2(mathml.contains(typed), qPrintable(mathml));
    // The document, after the declarations of its named references.
    const QString document = mathml.mid(mathml.indexOf(QStringLiteral("<math")));
    QVERIFY2(document.startsWith(QStringLiteral("<mathdisplay")) && mathml.contains(QStringLiteral("<mi>y</mi><mo>=</mo>")),
             qPrintable(mathml));
}

void TestEqWidgets::sendKeyAfterEventLoop()
{
    EquantoEditWidget widget;
    widget.setMathMl(QStringLiteral("<math><mi>ab</mi></math>"));
    widget.editor()->root()->caret = placeAt(*widget.editor()->root(), QStringLiteral("0.0:2"));
    const QString before = widget.getMathMl();
    widget.sendKey(Qt::Key_Backspace);
    QCOMPARE(widget.getMathMl(), before);
    QTRY_COMPARE(widget.getPlanText(), QStringLiteral("a"));
    widget.sendKey('c');
    QTRY_COMPARE(widget.getPlanText(), QStringLiteral("ac"));
}

void TestEqWidgets::blankMathUnderEachNamespace_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("no namespace") << 0;
    QTest::newRow("prefix") << 1;
    QTest::newRow("xmlns attribute") << 2;
}

void TestEqWidgets::blankMathUnderEachNamespace()
{
    QFETCH(int, choice);
    OptionSet *options = globalsStorage().currentOptions();
    QVERIFY(options);
    const int saved = options->namespaceMode;
    options->namespaceMode = choice;
    EquantoEditWidget widget;
    widget.setMathMl(QStringLiteral("<math>  \r\n </math>"));
    const bool emptyBlank = widget.isEmpty();
    widget.setMathMl(QStringLiteral("<math><mi>y</mi></math>"));
    const bool emptyFull = widget.isEmpty();
    options->namespaceMode = saved;
    QVERIFY(emptyBlank);
    QVERIFY(!emptyFull);
}

void TestEqWidgets::touchNearTheEdge()
{
    FakeKeyboard keyboard;
    EqOnScreenKeyboard::setInstance(&keyboard);
    EquantoEditWidget widget;
    widget.resize(400, 200);
    QTouchDevice *device = QTest::createTouchDevice();
    auto touchAt = [&](const QPointF &point) {
        QTouchEvent::TouchPoint touch(1);
        touch.setPos(point);
        touch.setState(Qt::TouchPointPressed);
        QTouchEvent event(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, {touch});
        QApplication::sendEvent(&widget, &event);
    };
    const QPoint editorAt = widget.editor()->pos();
    touchAt(QPointF(widget.width() - 5, editorAt.y() + 2));
    QCOMPARE(keyboard.shown, 0);
    touchAt(QPointF(editorAt.x() + 5, editorAt.y() + widget.editor()->height() + 20));
    QCOMPARE(keyboard.shown, 0);
    touchAt(QPointF(editorAt.x() + 5, editorAt.y() + 2));
    QCOMPARE(keyboard.shown, 1);
    EqOnScreenKeyboard::setInstance(nullptr);
}

void TestEqWidgets::inputLine()
{
    LmEquantoMainEdit line;
    line.initWidget();
    QVERIFY(line.isEmpty());
    QVERIFY(!line.placeholderLabel()->isHidden());
    QVERIFY(QCoreApplication::instance()->property("isFunctionUse").toBool());
    QEquantoEditWidget *editor = line.editor();
    QVERIFY(editor->isFunctionUse());
    QSignalSpy finished(&line, &LmEquantoMainEdit::sigEditFinished);
    line.setMathMl(QStringLiteral("<math><mi>x</mi></math>"));
    QVERIFY(line.placeholderLabel()->isHidden());
    const QString before = line.getMathMl();
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(line.getMathMl(), before);
    // Keypad keys.
    editor->root()->caret = placeAt(*editor->root(), QStringLiteral("0:1"));
    line.handleKeyEvent_Key_Left();
    QCOMPARE(placeOf(*editor->root(), editor->root()->caret), QStringLiteral("0:0"));
    line.handleKeyEvent_Key_Right();
    line.handleKeyEvent_Key_Backspace();
    QVERIFY(line.isEmpty());
    // Disable, then enable again.
    line.setLineEditEnable(false);
    QVERIFY(!line.isEnabled());
    QVERIFY(!editor->isEnabled());
    line.setLineEditEnable(true);
    QVERIFY(line.isEnabled());
    QVERIFY(editor->isEnabled());
    // The caret view: true shows, false hides.
    QSignalSpy focusSignal(&line, &LmEquantoMainEdit::sigCurFocusInEdit);
    line.setInitLineEditCurosView(false);
    QVERIFY(!editor->isCaretVisible());
    QCOMPARE(focusSignal.last().at(0).toBool(), false);
    line.setInitLineEditCurosView(true);
    QVERIFY(editor->isCaretVisible());
    QCOMPARE(focusSignal.last().at(0).toBool(), true);
    // The size doubles with the scale.
    line.setMathMl(QStringLiteral("<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>"));
    line.setViewScale(1);
    const QSizeF one = line.getLineEditSize();
    line.setViewScale(2);
    QCOMPARE(line.getLineEditSize(), one * 2);
    QVERIFY(one.width() > 0);
}

void TestEqWidgets::inputLineBeforeInit()
{
    LmEquantoMainEdit line;
    line.setLineEditEnable(true);
    line.setLineEditEnable(false);
    line.setInitLineEditCurosView(true);
    line.setMathMl(QStringLiteral("<math><mi>x</mi></math>"));
    line.handleKeyEvent_Key_Backspace();
    line.setViewScale(3);
    line.setPlaceholderText(QStringLiteral("f(x)"));
    QCOMPARE(line.placeholderText(), QStringLiteral("f(x)"));
    QCOMPARE(line.getMathMl(), QString());
    QCOMPARE(line.insertNewNode(QStringLiteral("@sqrt")), 0);
    QVERIFY(line.getLineEditSize().isEmpty());
    line.initWidget();
    QCOMPARE(line.placeholderLabel()->text(), QStringLiteral("f(x)"));
}

void TestEqWidgets::focusKeeping()
{
    QWidget top;
    auto *layout = new QVBoxLayout(&top);
    auto *line = new LmEquantoMainEdit(&top);
    line->initWidget();
    auto *other = new QLineEdit(&top);
    layout->addWidget(line);
    layout->addWidget(other);
    top.show();
    QApplication::setActiveWindow(&top);
    QVERIFY(QTest::qWaitForWindowActive(&top));
    line->setEditFocusIn();
    QTRY_VERIFY(line->editor()->hasFocus());
    line->handleKeyEvent_Key_Input();
    other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(line->editor()->hasFocus());
    line->handleKeyEvent_Key_Input_finished();
    other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!line->editor()->hasFocus());
}

void TestEqWidgets::modesApart()
{
    LmEquantoMainEdit line;
    line.initWidget();
    EquantoEditWidget dialogEditor;
    QVERIFY(!QCoreApplication::instance()->property("isFunctionUse").toBool());
    QVERIFY(line.editor()->isFunctionUse());
    QVERIFY(!dialogEditor.editor()->isFunctionUse());
    // Return: the line finishes, the dialog's editor breaks the line.
    QSignalSpy finished(&line, &LmEquantoMainEdit::sigEditFinished);
    QTest::keyClick(line.editor(), Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(line.editor()->root()->childCount(), 1);
    QTest::keyClick(dialogEditor.editor(), Qt::Key_Return);
    QCOMPARE(dialogEditor.editor()->root()->childCount(), 2);
    // Colours stay with their widget.
    line.setFontColor(QColor(200, 0, 0));
    dialogEditor.setFontColor(QColor(0, 0, 200));
    {
        QEquantoWidget::Scope scope(line.editor());
        QCOMPARE(currentTextStyles()->style(EQ_STYLE_NUMBER).color, QColor(200, 0, 0));
        QVERIFY(applicationFunctionUse());
    }
    {
        QEquantoWidget::Scope scope(dialogEditor.editor());
        QCOMPARE(currentTextStyles()->style(EQ_STYLE_NUMBER).color, QColor(0, 0, 200));
        QVERIFY(!applicationFunctionUse());
    }
    QCOMPARE(line.editor()->caretColor(), QColor(200, 0, 0));
    QCOMPARE(dialogEditor.editor()->caretColor(), QColor(0, 0, 200));
}

void TestEqWidgets::pictures()
{
    EquantoEditWidget widget;
    widget.resize(400, 160);
    QEquantoEditWidget *editor = widget.editor();
    QCOMPARE(widget.insertNewNode(QStringLiteral("@sup")), 1);
    QTest::keyClick(editor, Qt::Key_X);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_2);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClicks(editor, QStringLiteral("+1"));
    QCOMPARE(widget.getPlanText(), QStringLiteral("x2+1"));
    QVERIFY(widget.getMathMl().contains(QStringLiteral("<msup>")));
    QCOMPARE(editor->root()->lineAt(0)->childCount(), 3);

    editor->hideCaret();
    QVERIFY(EqDialogTest::savePicture(&widget, QStringLiteral("formula-typed-x-squared-plus-1")));

    EquantoEditWidget fraction;
    fraction.resize(400, 200);
    QCOMPARE(fraction.insertNewNode(QStringLiteral("@fraction")), 1);
    QTest::keyClick(fraction.editor(), Qt::Key_A);
    QTest::keyClick(fraction.editor(), Qt::Key_Down);
    QTest::keyClick(fraction.editor(), Qt::Key_B);
    QVERIFY(fraction.getMathMl().contains(QStringLiteral("<mfrac>")));

    fraction.editor()->hideCaret();
    QVERIFY(EqDialogTest::savePicture(&fraction, QStringLiteral("formula-fraction-from-button")));
    // Something dark was drawn on the light ground.
    const QImage picture = fraction.grab().toImage();
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    QVERIFY(dark > 20);
    QVERIFY(dark < picture.width() * picture.height() / 2);
}

void TestEqWidgets::caretLineFrame_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("framed");
    QTest::newRow("input line while editing") << true << true;
    QTest::newRow("display-only label") << false << false;
}

// The grey box around the caret's line helps while typing; a formula that is
// only shown (the plotter's labels and rows) draws none.
void TestEqWidgets::caretLineFrame()
{
    QFETCH(bool, editable);
    QFETCH(bool, framed);
    LmEquantoMainEdit line;
    line.initWidget();
    line.setBackColor(Qt::white);
    line.setFontColor(Qt::red);
    line.setMathMl(QStringLiteral("<math><mi>x</mi><mo>+</mo><mn>1</mn></math>"));
    line.setLineEditEnable(editable);
    line.setInitLineEditCurosView(false);
    QEquantoEditWidget *editor = line.editor();
    QVERIFY(editor->root()->caret.node);
    QImage picture(editor->size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    editor->render(&picture);
    // The formula is red and the ground white: only the box is neutral grey.
    int grey = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            grey += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 200 ? 1 : 0;
        }
    }
    if (framed)
        QVERIFY2(grey > 10, qPrintable(QString::number(grey)));
    else
        QCOMPARE(grey, 0);
}

QTEST_MAIN(TestEqWidgets)
#include "tst_eqwidgets.moc"
