#ifndef LMNODETEXTEDIT_H
#define LMNODETEXTEDIT_H

#include "LmCommonGraphicsTextItem.h"

#include <QPointer>
#include <QStringList>

class QProcess;

// The topic text of a box, edited in place: reports every change of the
// text, the start and end of an edit and the finished edit as an old/new
// pair. Its own undo history stays off, Ctrl+Z inside it does nothing, and
// text being composed by an input method is not shown until committed.
// A touch edit starts the on-screen keyboard (onboard, when installed) and
// the end of the edit closes the keyboard it started.
class LmNodeTextEdit : public LmCommonGraphicsTextItem
{
    Q_OBJECT
public:
    explicit LmNodeTextEdit(QGraphicsItem* parent);
    ~LmNodeTextEdit() override;

    void setText(const QString& text);
    void setEditing(bool edit, bool showKeyboard);
    bool isEditing() const { return m_editing; }
    void moveCursorToEnd();
    QString currentText() const { return m_currentText; }

    // The on-screen keyboard program and its fixed arguments (run without a
    // shell); an empty program: no keyboard. The default is "onboard" when
    // it is installed.
    static void setKeyboardProgram(const QString& program, const QStringList& arguments = QStringList());
    static QString keyboardProgram();
    // The keyboard this editor started and that still runs, or null.
    QProcess* keyboardProcess() const;

signals:
    void textChanged(const QString& text);
    void editTextChanged(const QString& oldText, const QString& text);
    void editedChanged(bool isEdit);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void onContentsChanged();
    void startKeyboard();
    void stopKeyboard();

    QString m_currentText;
    QString m_startText;
    bool m_editing = false;
    QPointer<QProcess> m_keyboard;
};

#endif // LMNODETEXTEDIT_H
