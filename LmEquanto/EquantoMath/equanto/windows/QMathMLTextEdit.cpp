/*
 * Finds MathML tokens by scanning one line at a time and keeps what is known about a line in its
 * text block's user state. An edit resets the states of the touched lines, and a later update
 * request from the editor makes highlightVisible colour what is in view. Comments are the one
 * thing carried from line to line, so a line can be coloured once the end state of the line before
 * it is known. The pane builds the editor, ties the highlighter to it and passes load and insert
 * wishes on as signals.
 */
#include "QMathMLTextEdit.h"

#include "EqGlobals.h"

#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

namespace {

QTextCharFormat colourFormat(const QColor &colour, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

// Block states: not examined yet; comment state known, not coloured; and
// coloured. Bit 0 tells that the line ends inside a comment.
enum { StateUnknown = -1, StateKnown = 0, StateColoured = 2, InComment = 1 };

// Whether a line that starts inside a comment (or not) ends inside one.
bool scanComments(const QString &text, bool inComment)
{
    // Each turn looks for the one mark that can change the current state and returns when it is
    // missing. Starting inside a comment, "a --> b <!-- c" leaves it at index 5, enters the next
    // one at 12 and gives true.
    int i = 0;
    for (;;) {
        if (inComment) {
            const int end = text.indexOf(QLatin1String("-->"), i);
            if (end < 0)
                return true;
            i = end + 3;
            inComment = false;
        } else {
            const int start = text.indexOf(QLatin1String("<!--"), i);
            if (start < 0)
                return false;
            // The search for the end starts after all four characters, so the dashes of "<!-->" do
            // not count as a closing mark as well.
            i = start + 4;
            inComment = true;
        }
    }
}

// The length of an entity or character reference at i ("&name;",
// "&#123;", "&#x1F;"), 1 when none stands there.
int referenceLength(const QString &text, int i)
{
    // For "&#123;" at 0, j passes '#' to 2 and the digits to 5, finds ';' there and gives 6. "&;"
    // and "& b" have no name, so they give 1, which still moves the caller forward.
    int j = i + 1;
    if (j < text.size() && text.at(j) == QLatin1Char('#'))
        ++j;
    const int first = j;
    while (j < text.size() && text.at(j).unicode() < 128 && text.at(j).isLetterOrNumber())
        ++j;
    return j > first && j < text.size() && text.at(j) == QLatin1Char(';') ? j + 1 - i : 1;
}

} // namespace

QMathMLHighlighter::QMathMLHighlighter(QPlainTextEdit *editor)
    : QObject(editor),
      m_editor(editor),
      m_markup(colourFormat(QColor(0x80, 0x80, 0x80))),
      m_element(colourFormat(QColor(0x00, 0x33, 0x99), true)),
      m_attribute(colourFormat(QColor(0x99, 0x33, 0x00))),
      m_value(colourFormat(QColor(0x00, 0x80, 0x00))),
      m_entity(colourFormat(QColor(0x80, 0x00, 0x80), true)),
      m_comment(colourFormat(QColor(0x70, 0x70, 0x70), false, true))
{
    connect(editor->document(), &QTextDocument::contentsChange, this, &QMathMLHighlighter::contentsChanged);
    // Scrolling and repainting both raise this signal, so lines are coloured as they come into
    // view without a pass over the whole text.
    connect(editor, &QPlainTextEdit::updateRequest, this, &QMathMLHighlighter::highlightVisible);
}

void QMathMLHighlighter::setHighlightMode(bool enabled)
{
    if (m_mode == enabled)
        return;
    m_mode = enabled;
    // Lines coloured before lose their formats; with the mode on, those in
    // view are coloured again.
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next()) {
        // States 2 and 3 become 0 and 1: the colour goes but the comment state stays, so no line
        // has to be scanned again for it.
        if (block.userState() >= StateColoured)
            applyFormats(block, {}, block.userState() & InComment);
    }
    highlightVisible();
}

void QMathMLHighlighter::contentsChanged(int position, int removed, int added)
{
    Q_UNUSED(removed)
    if (m_applying)
        return;
    // The changed lines are examined again; when the last of them now ends
    // otherwise in or out of a comment, so may every line after it.
    QTextDocument *document = m_editor->document();
    QTextBlock block = document->findBlock(position);
    // When the change reaches past the last block this is invalid; the loop then resets everything
    // to the end and the check after it returns.
    const QTextBlock last = document->findBlock(position + added);
    bool before = false;
    for (; block.isValid(); block = block.next()) {
        // Read before the state is overwritten. After the loop it holds the old end state of the
        // last changed line, with an unknown state counted as outside a comment.
        before = block.userState() >= 0 && (block.userState() & InComment);
        block.setUserState(StateUnknown);
        if (block == last)
            break;
    }
    if (!block.isValid() || !block.next().isValid())
        return;
    // Typing "<!--" into a line turns its end from outside to inside, so the lines below lose
    // their states and are coloured anew when seen. Typing a plain letter leaves the end as it
    // was, and the lines below keep their colours.
    if (endsInComment(block) != before) {
        for (QTextBlock next = block.next(); next.isValid(); next = next.next())
            next.setUserState(StateUnknown);
    }
}

bool QMathMLHighlighter::endsInComment(const QTextBlock &block)
{
    if (block.userState() >= 0)
        return block.userState() & InComment;
    // Back to the nearest line whose state is known, then forward with the
    // comment marks alone.
    QTextBlock from = block;
    while (from.previous().isValid() && from.previous().userState() < 0)
        from = from.previous();
    bool inComment = from.previous().isValid() && (from.previous().userState() & InComment);
    for (QTextBlock b = from;; b = b.next()) {
        inComment = scanComments(b.text(), inComment);
        // Stored as known but not coloured, so highlightVisible still picks the line up, while
        // later questions about it need no scan.
        b.setUserState(StateKnown | (inComment ? InComment : 0));
        if (b == block)
            return inComment;
    }
}

void QMathMLHighlighter::highlightVisible()
{
    // applyFormats marks text dirty, which can raise another update request while it runs; the
    // flag keeps that from starting a nested pass.
    if (!m_mode || m_applying)
        return;
    const QTextBlock first = m_editor->cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock last = m_editor->cursorForPosition(QPoint(0, m_editor->viewport()->height())).block();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.userState() < StateColoured) {
            // Going downwards, each line finds the state of the one above already set in this
            // pass; a longer scan back can be needed just for the first line in view.
            const bool startsInComment = block.previous().isValid() && endsInComment(block.previous());
            bool ends = false;
            const QVector<QTextLayout::FormatRange> formats = formatsOf(block.text(), startsInComment, ends);
            applyFormats(block, formats, StateColoured | (ends ? InComment : 0));
        }
        if (block == last)
            break;
    }
}

void QMathMLHighlighter::applyFormats(QTextBlock block, const QVector<QTextLayout::FormatRange> &formats, int state)
{
    m_applying = true;
    // The formats are put on the block's layout and not into the document, so the text and its
    // undo history stay untouched. The layout does not announce the change itself, hence the dirty
    // mark below.
    block.layout()->setFormats(formats);
    block.setUserState(state);
    m_editor->document()->markContentsDirty(block.position(), block.length());
    m_applying = false;
}

QVector<QTextLayout::FormatRange> QMathMLHighlighter::formatsOf(const QString &text, bool inComment,
                                                               bool &endsInComment) const
{
    QVector<QTextLayout::FormatRange> formats;
    // Drops empty ranges, such as the missing element name in "< ".
    auto setFormat = [&formats](int start, int length, const QTextCharFormat &format) {
        if (length > 0)
            formats.append(QTextLayout::FormatRange{start, length, format});
    };
    endsInComment = false;
    int i = 0;
    const int n = text.size();
    if (inComment) {
        const int end = text.indexOf(QLatin1String("-->"));
        if (end < 0) {
            setFormat(0, n, m_comment);
            endsInComment = true;
            return formats;
        }
        setFormat(0, end + 3, m_comment);
        i = end + 3;
    }
    while (i < n) {
        const QChar c = text.at(i);
        // Must come before the test for '<', since the tag branch skips '!' as markup and would
        // colour the comment as a tag.
        if (text.midRef(i, 4) == QLatin1String("<!--")) {
            const int end = text.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0) {
                setFormat(i, n - i, m_comment);
                endsInComment = true;
                return formats;
            }
            setFormat(i, end + 3 - i, m_comment);
            i = end + 3;
        } else if (c == QLatin1Char('<')) {
            // A tag: the brackets and slashes as markup, the name, then
            // attribute names and quoted values up to '>'.
            int j = i + 1;
            while (j < n && (text.at(j) == QLatin1Char('/') || text.at(j) == QLatin1Char('?')
                             || text.at(j) == QLatin1Char('!')))
                ++j;
            setFormat(i, j - i, m_markup);
            int nameStart = j;
            // Stopping at '/' leaves the slash of "<mi/>" to the loop below, which colours it as
            // markup instead of as part of the name.
            while (j < n && !text.at(j).isSpace() && text.at(j) != QLatin1Char('>') && text.at(j) != QLatin1Char('/'))
                ++j;
            setFormat(nameStart, j - nameStart, m_element);
            // In <mi a="1"> the space at 3 is markup, "a" at 4 an attribute, "=" at 5 markup and
            // the quoted value covers 6 to 8; the loop stops at '>' at 9.
            while (j < n && text.at(j) != QLatin1Char('>')) {
                const QChar t = text.at(j);
                if (t == QLatin1Char('"') || t == QLatin1Char('\'')) {
                    const int close = text.indexOf(t, j + 1);
                    // A value with no closing quote runs to the end of the line. A '>' inside
                    // quotes is skipped with the value and does not end the tag.
                    const int end = close < 0 ? n : close + 1;
                    setFormat(j, end - j, m_value);
                    j = end;
                } else if (t.isLetter() || t == QLatin1Char(':') || t == QLatin1Char('_')) {
                    const int start = j;
                    while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char(':')
                                     || text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('_')))
                        ++j;
                    setFormat(start, j - start, m_attribute);
                } else {
                    setFormat(j, 1, m_markup);
                    ++j;
                }
            }
            if (j < n)
                setFormat(j, 1, m_markup);
            // Without a '>' on this line j equals n, so i becomes n + 1 and the outer loop ends.
            i = j + 1;
        } else if (c == QLatin1Char('&')) {
            const int length = referenceLength(text, i);
            setFormat(i, length, m_entity);
            i += length;
        } else {
            ++i;
        }
    }
    return formats;
}

QMathMLTextEdit::QMathMLTextEdit(const QString &title, QWidget *parent) : QDockWidget(title, parent)
{
    setObjectName(QStringLiteral("mathmlTextPane"));
    auto *inner = new QWidget(this);
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *buttons = new QHBoxLayout;
    auto *loadButton = new QToolButton(inner);
    loadButton->setText(tr("&Load"));
    loadButton->setToolTip(tr("Show the MathML text of the document"));
    auto *uploadButton = new QToolButton(inner);
    uploadButton->setText(tr("&Insert"));
    uploadButton->setToolTip(tr("Insert this MathML text into the document"));
    m_pasteButton = new QToolButton(inner);
    m_pasteButton->setText(tr("&Paste"));
    m_pasteButton->setToolTip(tr("Paste text from the clipboard"));
    buttons->addWidget(loadButton);
    buttons->addWidget(uploadButton);
    buttons->addWidget(m_pasteButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_editor = new QPlainTextEdit(inner);
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_editor, 1);
    setWidget(inner);
    // Needs the editor to exist, and becomes its child, so it is deleted together with it.
    m_highlighter = new QMathMLHighlighter(m_editor);
    // QPlainTextEdit wraps at the widget width by default; this brings the editor in line with
    // m_wrap.
    setWrapMode(false);
    connect(loadButton, &QToolButton::clicked, this, &QMathMLTextEdit::load);
    connect(uploadButton, &QToolButton::clicked, this, &QMathMLTextEdit::upload);
    connect(m_pasteButton, &QToolButton::clicked, m_editor, &QPlainTextEdit::paste);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &QMathMLTextEdit::clipboardDataChanged);
    // The signal reports later changes only, so the button's first state is set here.
    clipboardDataChanged();
}

QMathMLTextEdit::~QMathMLTextEdit() = default;

QWidget *QMathMLTextEdit::pasteButton() const
{
    return m_pasteButton;
}

QString QMathMLTextEdit::mathMLText() const
{
    return m_editor ? m_editor->toPlainText() : QString();
}

void QMathMLTextEdit::setText(const QString &text)
{
    // Cleared even when the text turns out equal, because the pane is then up to date as well.
    m_updatePending = false;
    // The editor keeps line ends as paragraphs: the document's CR LF lines
    // compare as the editor hands them out.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // setPlainText resets the cursor and the undo history, so an equal text is left alone.
    // "a\r\nb" from the document counts as equal to "a\nb" in the editor.
    if (m_editor && m_editor->toPlainText() != lines) {
        m_editor->setPlainText(lines);
        m_highlighter->highlightVisible();
    }
}

void QMathMLTextEdit::setText()
{
    // Goes through the other overload so that the pending flag is cleared here too.
    setText(QString());
}

void QMathMLTextEdit::clipboardDataChanged()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_pasteButton)
        m_pasteButton->setEnabled(clipboard && !clipboard->text(QClipboard::Clipboard).isEmpty());
}

void QMathMLTextEdit::upload()
{
    emit uploadRequested();
}

void QMathMLTextEdit::load()
{
    emit loadRequested();
}

void QMathMLTextEdit::setWrapMode(bool enabled)
{
    m_wrap = enabled;
    if (!m_editor)
        return;
    if (enabled) {
        m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
        m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_editor->setWordWrapMode(QTextOption::NoWrap);
    }
}

void QMathMLTextEdit::setHighlightMode(bool enabled)
{
    if (!m_highlighter)
        return;
    // Switching the mode walks through all blocks of the text, which can take a while. Override
    // cursors form a stack, so each set needs its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_highlighter->setHighlightMode(enabled);
    QApplication::restoreOverrideCursor();
}

void QMathMLTextEdit::setUpdateMode(bool enabled)
{
    // The choice is kept in the current option set and not in this pane; without a current set the
    // call does nothing.
    if (OptionSet *options = globalsStorage().currentOptions())
        options->set(OPT_MATHML_EDITOR_ON_THE_FLY, enabled);
}
