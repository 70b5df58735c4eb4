#ifndef QMATHMLTEXTEDIT_H
#define QMATHMLTEXTEDIT_H

#include "EquantoGlobal.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextLayout>
#include <QtWidgets/QDockWidget>

class QPlainTextEdit;
class QToolButton;

// Colours the MathML text of the source pane: markup and element names,
// attribute names and values, entities and comments. With the mode off the
// text shows without formats. Only the lines that come into view are
// coloured, each once until it changes, so that a text of megabytes is
// taken at once; whether a line ends inside a comment is kept per line and
// found, where unknown, by a scan for comment marks only.
class EQUANTO_EXPORT QMathMLHighlighter : public QObject
{
    Q_OBJECT
public:
    explicit QMathMLHighlighter(QPlainTextEdit *editor);

    bool highlightMode() const { return m_mode; }

signals:
    void dummySignal();

public slots:
    void setHighlightMode(bool enabled);
    // Colours the lines in view that are not coloured yet.
    void highlightVisible();

private:
    void contentsChanged(int position, int removed, int added);
    bool endsInComment(const QTextBlock &block);
    QVector<QTextLayout::FormatRange> formatsOf(const QString &text, bool inComment, bool &endsInComment) const;
    void applyFormats(QTextBlock block, const QVector<QTextLayout::FormatRange> &formats, int state);

    QPlainTextEdit *m_editor = nullptr;
    bool m_mode = true;
    bool m_applying = false;
    QTextCharFormat m_markup, m_element, m_attribute, m_value, m_entity, m_comment;
};

// The MathML source pane: a text editor over the active document's MathML,
// with a highlighter and a paste button. It asks its owner to fill it
// (loadRequested) or to take its text into the document (uploadRequested).
class EQUANTO_EXPORT QMathMLTextEdit : public QDockWidget
{
    Q_OBJECT
public:
    explicit QMathMLTextEdit(const QString &title, QWidget *parent = nullptr);
    ~QMathMLTextEdit() override;

    QString mathMLText() const;
    bool isUpdatePending() const { return m_updatePending; }
    void setUpdatePending(bool pending) { m_updatePending = pending; }
    QPlainTextEdit *editor() const { return m_editor; }
    QMathMLHighlighter *highlighter() const { return m_highlighter; }
    QWidget *pasteButton() const;
    bool wrapMode() const { return m_wrap; }

signals:
    void uploadRequested();
    void loadRequested();

public slots:
    void setText(const QString &text);
    void setText();
    void clipboardDataChanged();
    void upload();
    void load();
    void setWrapMode(bool enabled);
    void setHighlightMode(bool enabled);
    void setUpdateMode(bool enabled);

private:
    QPlainTextEdit *m_editor = nullptr;
    QMathMLHighlighter *m_highlighter = nullptr;
    bool m_wrap = false;
    bool m_updatePending = false;
    QToolButton *m_pasteButton = nullptr;
};

#endif // QMATHMLTEXTEDIT_H
