#ifndef LMMATHEDITWIDGET_H
#define LMMATHEDITWIDGET_H

#include <QColor>
#include <QPushButton>
#include <QWidget>

class EquantoEditWidget;

// A round colour button of the formula dialog: a disc of its colour, with a
// ring around it while checked.
class LmMathColorButton : public QPushButton
{
    Q_OBJECT
public:
    LmMathColorButton(QWidget* parent, const QColor& color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// The left part of the formula dialog: the formula editor on a teal card,
// the history button and the four colour buttons. The editor is handed to
// the process-wide edit manager, through which the dialog reaches it.
class LmMathEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmMathEditWidget(QWidget* parent = nullptr);

    void initWidget();
    // Checks the first colour button of exactly this colour; none when no
    // button has it. The editor's colour stays as it is.
    void setCheckedColor(const QColor& color);
    // The colour the teacher picked (or the edited formula came with);
    // invalid while none was: the formula then takes the page's ink.
    QColor chosenColor() const;
    void enableVerticalScrollBar();

    EquantoEditWidget* editor() const { return m_editor; }
    QList<LmMathColorButton*> colorButtons() const { return m_colorButtons; }
    QPushButton* recordButton() const { return m_recordBtn; }

signals:
    void sigRecordBtnClicked();

private:
    void pickColor(LmMathColorButton* button);

    QWidget* m_card = nullptr;
    EquantoEditWidget* m_editor = nullptr;
    QPushButton* m_recordBtn = nullptr;
    QList<LmMathColorButton*> m_colorButtons; // black, red, blue, white
    QColor m_chosen;
    QString m_hBarStyle;
    QString m_vBarStyle;
};

#endif // LMMATHEDITWIDGET_H
