#ifndef QMATHMLTEXTEDIT_H
#define QMATHMLTEXTEDIT_H

#include "EquantoGlobal.h"

#include <QtGui/QSyntaxHighlighter>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QDockWidget>

class QTextEdit;
class QToolButton;

// Colours the MathML text of the source pane: markup and element names,
// attribute names and values, entities and comments. With the mode off the
// text shows without formats.
class EQUANTO_EXPORT QMathMLHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit QMathMLHighlighter(QTextDocument *document);

    bool highlightMode() const { return m_mode; }

signals:
    void dummySignal();

public slots:
    void setHighlightMode(bool enabled);

protected:
    void highlightBlock(const QString &text) override;

private:
    bool m_mode = true;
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
    QTextEdit *editor() const { return m_editor; }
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
    QTextEdit *m_editor = nullptr;
    QMathMLHighlighter *m_highlighter = nullptr;
    bool m_wrap = false;
    bool m_updatePending = false;
    QToolButton *m_pasteButton = nullptr;
};

#endif // QMATHMLTEXTEDIT_H
