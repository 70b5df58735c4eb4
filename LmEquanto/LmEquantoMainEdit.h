#ifndef LMEQUANTOMAINEDIT_H
#define LMEQUANTOMAINEDIT_H

#include "EquantoGlobal.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QScrollArea>

class QEquantoEditWidget;
class QLabel;

// The one-line formula input of the function plotter: a borderless scroll
// area with one small formula document and a placeholder text while it is
// empty. initWidget() creates the editor; calls before it do nothing.
class EQUANTO_EXPORT LmEquantoMainEdit : public QScrollArea
{
    Q_OBJECT
public:
    explicit LmEquantoMainEdit(QWidget *parent = nullptr);
    ~LmEquantoMainEdit() override;

    void initWidget();
    void clear();
    void setMathMl(const QString &mathml);
    QString getMathMl();
    void insertMathMl(const QString &mathml);
    int insertNewNode(const QString &buttonId);
    QString getPlanText();
    bool isEmpty();

    void handleKeyEvent_Key_Backspace();
    void handleKeyEvent_Key_Left();
    void handleKeyEvent_Key_Right();
    // Focus keeping on and off around keypad input.
    void handleKeyEvent_Key_Input();
    void handleKeyEvent_Key_Input_finished();
    void setEditFocusIn();
    // true shows the caret (blinking), false hides it.
    void setInitLineEditCurosView(bool show);
    void setLineEditEnable(bool enable);
    void setViewScale(double scale);
    QSizeF getLineEditSize() const;
    void setBackColor(const QColor &color);
    void setFontColor(const QColor &color);
    void setUserFontColor(const QColor &color);
    void setSelectColor(const QColor &color);
    void setPlaceholderText(const QString &text);
    QString placeholderText() const;
    void setPlaceholderPaintInfo(const QFont &font, const QColor &color);
    void updateLabelPos();

    QEquantoEditWidget *editor() const;
    QLabel *placeholderLabel() const;

signals:
    void editChanged();
    void sigCurFocusInEdit(bool bFocusIn);
    void sigEditFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPointer<QLabel> label;
    QPointer<QEquantoEditWidget> editWidget;
    QString m_placeholderText;
    QColor fontColor = QColor(0, 0, 0, 255);
    QFont placeholderFont;
    QColor placeholderColor = QColor(255, 255, 255);
};

#endif // LMEQUANTOMAINEDIT_H
