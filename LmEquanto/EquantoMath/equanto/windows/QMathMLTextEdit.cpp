#include "QMathMLTextEdit.h"

#include "EqGlobals.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>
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

// Block states: inside a comment that goes on past the line.
enum { StateNone = -1, StateComment = 1 };

} // namespace

QMathMLHighlighter::QMathMLHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document),
      m_markup(colourFormat(QColor(0x80, 0x80, 0x80))),
      m_element(colourFormat(QColor(0x00, 0x33, 0x99), true)),
      m_attribute(colourFormat(QColor(0x99, 0x33, 0x00))),
      m_value(colourFormat(QColor(0x00, 0x80, 0x00))),
      m_entity(colourFormat(QColor(0x80, 0x00, 0x80), true)),
      m_comment(colourFormat(QColor(0x70, 0x70, 0x70), false, true))
{
}

void QMathMLHighlighter::setHighlightMode(bool enabled)
{
    m_mode = enabled;
    rehighlight();
}

void QMathMLHighlighter::highlightBlock(const QString &text)
{
    setCurrentBlockState(StateNone);
    if (!m_mode)
        return;
    int i = 0;
    const int n = text.size();
    if (previousBlockState() == StateComment) {
        const int end = text.indexOf(QLatin1String("-->"));
        if (end < 0) {
            setFormat(0, n, m_comment);
            setCurrentBlockState(StateComment);
            return;
        }
        setFormat(0, end + 3, m_comment);
        i = end + 3;
    }
    static const QRegularExpression entity(QStringLiteral("&#?[A-Za-z0-9]+;"));
    while (i < n) {
        const QChar c = text.at(i);
        if (text.midRef(i, 4) == QLatin1String("<!--")) {
            const int end = text.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0) {
                setFormat(i, n - i, m_comment);
                setCurrentBlockState(StateComment);
                return;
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
            while (j < n && !text.at(j).isSpace() && text.at(j) != QLatin1Char('>') && text.at(j) != QLatin1Char('/'))
                ++j;
            setFormat(nameStart, j - nameStart, m_element);
            while (j < n && text.at(j) != QLatin1Char('>')) {
                const QChar t = text.at(j);
                if (t == QLatin1Char('"') || t == QLatin1Char('\'')) {
                    const int close = text.indexOf(t, j + 1);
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
            i = j + 1;
        } else if (c == QLatin1Char('&')) {
            const QRegularExpressionMatch m = entity.match(text, i, QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchoredMatchOption);
            const int length = m.hasMatch() ? m.capturedLength() : 1;
            setFormat(i, length, m_entity);
            i += length;
        } else {
            ++i;
        }
    }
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
    m_editor = new QTextEdit(inner);
    m_editor->setAcceptRichText(false);
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_editor, 1);
    setWidget(inner);
    m_highlighter = new QMathMLHighlighter(m_editor->document());
    setWrapMode(false);
    connect(loadButton, &QToolButton::clicked, this, &QMathMLTextEdit::load);
    connect(uploadButton, &QToolButton::clicked, this, &QMathMLTextEdit::upload);
    connect(m_pasteButton, &QToolButton::clicked, m_editor, &QTextEdit::paste);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &QMathMLTextEdit::clipboardDataChanged);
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
    m_updatePending = false;
    // The editor keeps line ends as paragraphs: the document's CR LF lines
    // compare as the editor hands them out.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (m_editor && m_editor->toPlainText() != lines)
        m_editor->setPlainText(lines);
}

void QMathMLTextEdit::setText()
{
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
        m_editor->setLineWrapMode(QTextEdit::WidgetWidth);
        m_editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
        m_editor->setLineWrapMode(QTextEdit::NoWrap);
        m_editor->setWordWrapMode(QTextOption::NoWrap);
    }
}

void QMathMLTextEdit::setHighlightMode(bool enabled)
{
    if (!m_highlighter)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_highlighter->setHighlightMode(enabled);
    QApplication::restoreOverrideCursor();
}

void QMathMLTextEdit::setUpdateMode(bool enabled)
{
    if (OptionSet *options = globalsStorage().currentOptions())
        options->set(OPT_MATHML_EDITOR_ON_THE_FLY, enabled);
}
