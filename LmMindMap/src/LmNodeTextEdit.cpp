/*
 * Keeps a topic's text in step with its document and runs an on-screen keyboard while a touch edit
 * lasts. A document change reaches onContentsChanged, which refreshes m_currentText and passes the
 * text on. setEditing(true) remembers the starting text; focusOutEvent ends the edit and compares
 * against it. The keyboard settings are shared by all editors, while each editor holds the process
 * it started.
 */
#include "LmNodeTextEdit.h"

#include "LmMindMapGlobal.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <QTextDocument>

namespace {

struct KeyboardProgram
{
    // Tells a program deliberately set to empty (no keyboard) from no setting at all, where
    // keyboardProgram looks up the default.
    bool set = false;
    QString program;
    QStringList arguments;
};

KeyboardProgram& keyboard()
{
    static KeyboardProgram k;
    return k;
}

} // namespace

LmNodeTextEdit::LmNodeTextEdit(QGraphicsItem* parent) : LmCommonGraphicsTextItem(parent, false)
{
    setTextType(NodeText);
    // The box pads the text itself (44 across); the text keeps a thin margin.
    document()->setDocumentMargin(4);
    setMargin(4);
    setLmProperty(10, 2);
    setLmProperty(11, 2);
    setInitDefaultFontColor(QStringLiteral("#666666"));
    connect(document(), &QTextDocument::contentsChanged, this, &LmNodeTextEdit::onContentsChanged);
}

LmNodeTextEdit::~LmNodeTextEdit()
{
    stopKeyboard();
}

void LmNodeTextEdit::onContentsChanged()
{
    const QString text = toPlainText();
    if (text != m_currentText)
        m_currentText = text;
    // Sent even when the text is the same, because contentsChanged also reports changes of format.
    emit textChanged(text);
}

void LmNodeTextEdit::setText(const QString& text)
{
    if (text == m_currentText)
        return;
    // Stored before the document changes, so a receiver of textChanged that hands the same text
    // back returns above instead of looping.
    m_currentText = text;
    setItemText(text);
}

void LmNodeTextEdit::moveCursorToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void LmNodeTextEdit::setEditing(bool edit, bool showKeyboard)
{
    // Written first, so a focus-out event that arrives while the edit is being switched off
    // returns at once.
    m_editing = edit;
    setTextItemEdit(edit);
    if (edit) {
        m_startText = toPlainText();
        moveCursorToEnd();
        setFocus(Qt::MouseFocusReason);
        if (showKeyboard)
            startKeyboard();
    } else {
        stopKeyboard();
    }
    emit editedChanged(edit);
}

void LmNodeTextEdit::setKeyboardProgram(const QString& program, const QStringList& arguments)
{
    keyboard().set = true;
    keyboard().program = program;
    keyboard().arguments = arguments;
}

QString LmNodeTextEdit::keyboardProgram()
{
    if (!keyboard().set)
        return QStandardPaths::findExecutable(QStringLiteral("onboard"));
    return keyboard().program;
}

QProcess* LmNodeTextEdit::keyboardProcess() const
{
    return m_keyboard.data();
}

void LmNodeTextEdit::startKeyboard()
{
    if (m_keyboard)
        return;
    const QString program = keyboardProgram();
    if (program.isEmpty())
        return;
    auto* process = new QProcess(this);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process, &QObject::deleteLater);
    // A process that fails to start emits no finished signal, so it is deleted here; m_keyboard
    // then turns null and a later edit can try again.
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            qCDebug(lmMindMapLog) << "on-screen keyboard did not start:" << process->errorString();
            process->deleteLater();
        }
    });
    m_keyboard = process;
    process->start(program, keyboard().arguments);
}

// Asks the program to end and kills it after a second; the two waits can block the caller for
// about two seconds.
void LmNodeTextEdit::stopKeyboard()
{
    if (!m_keyboard)
        return;
    QProcess* process = m_keyboard.data();
    m_keyboard = nullptr;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(1000)) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
    process->deleteLater();
}

void LmNodeTextEdit::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (widget) {
        QStyleOptionGraphicsItem plain;
        plain.initFrom(widget);
        // Cleared after initFrom, which fills in the widget's state; a focus or selected flag
        // would make the base class draw its dashed frame.
        plain.state = QStyle::State_None;
        plain.exposedRect = option ? option->exposedRect : boundingRect();
        QGraphicsTextItem::paint(painter, &plain, widget);
        return;
    }
    QGraphicsTextItem::paint(painter, option, widget);
}

void LmNodeTextEdit::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Ignored, so that the event goes on to the item beneath the text.
    event->ignore();
}

void LmNodeTextEdit::focusOutEvent(QFocusEvent* event)
{
    Q_UNUSED(event)
    if (!m_editing)
        return;
    if (textCursor().hasSelection())
        moveCursorToEnd();
    setEditing(false, false);
    const QString text = toPlainText();
    if (text != m_startText) {
        m_currentText = text;
        // Copied because m_startText moves on before the signal: an edit from "A" to "B" reports
        // that pair once.
        const QString start = m_startText;
        m_startText = text;
        emit editTextChanged(start, m_currentText);
    }
}

void LmNodeTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo)) {
        event->accept();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
    const QString text = toPlainText();
    if (text != m_currentText) {
        m_currentText = text;
        emit textChanged(text);
    }
}

void LmNodeTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty()) {
        QGraphicsTextItem::inputMethodEvent(event);
        return;
    }
    event->accept();
}
