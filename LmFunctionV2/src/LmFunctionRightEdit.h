#ifndef LMFUNCTIONRIGHTEDIT_H
#define LMFUNCTIONRIGHTEDIT_H

#include "LmRightFunctionKey.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class LmEquantoMainEdit;
class LmRightFunctionKey;
class QLabel;
class QPushButton;

// The edit box of a function row: the one-line formula editor, its keypad
// and the keyboard and remove buttons. While the teacher types, a formula
// that reads is announced with sigEditChanged kFollowTypingMs after the last
// change (the plot follows the typing); when editing ends the formula is
// converted and checked, and one that fails marks the box invalid.
class LmRightLineEdit : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BaseHeight = 39;
    static constexpr int kFollowTypingMs = 300;

    explicit LmRightLineEdit(QWidget* parent = nullptr);
    ~LmRightLineEdit() override;

    void initUi();
    // The plotter's expression text may stand for a function of x.
    static bool checkFunctionTextIsOk(const QString& text);

    LmEquantoMainEdit* editor() const { return m_editor; }
    LmRightFunctionKey* keypad() const { return m_keypad; }
    QWidget* innerPanel() const { return m_inner; }
    QPushButton* keyboardButton() const { return m_keyButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    bool isValid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    void setSkipNextCheck(bool skip) { m_skipNextCheck = skip; }
    // A deferred showing of the keypad counts only while no later request
    // (to show or to hide) was made.
    int nextKeypadRequest() { return ++m_keypadRequest; }
    int keypadRequest() const { return m_keypadRequest; }
    void applyNormalStyle();
    // Where the keypad's top-left corner goes (global coordinates).
    QPoint keypadPosition() const;
    void ensureKeypad();
    void placeKeypad();

public slots:
    void handleEditFinished();
    void slotKeyBtnClicked(const QString& keyCmd);
    void switchKeyBoard();

signals:
    void sigEditChanged(const QString& sMathML);
    void sigRemoveFunc();
    void sigUpdateCheckErrorView();
    void sigKeyBoardBtnClicked();
    void sigWidgetHeightChanged(int srcHeight, int dHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateHeight();
    void focusChanged(bool focusIn);
    void setButtonsShown(bool shown);
    void applyStyle(int which);
    void followTyping();

    LmEquantoMainEdit* m_editor = nullptr;
    QTimer m_followTyping;
    QString m_followed; // the formula last announced
    QWidget* m_inner = nullptr;
    QPushButton* m_keyButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPointer<LmRightFunctionKey> m_keypad;
    bool m_hovered = false;
    bool m_valid = true;
    QString m_textColor = QStringLiteral("#333333");
    int m_index = -1;
    bool m_editing = false;
    bool m_skipNextCheck = false;
    int m_keypadRequest = 0;
};

// One function row of the function dialog: caption, "y =" and the edit box.
class LmFunctionRightEdit : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BaseHeight = 70;

    explicit LmFunctionRightEdit(QWidget* parent = nullptr);
    ~LmFunctionRightEdit() override;

    void initUi();
    void setIndex(int n);
    int index() const { return m_index; }
    void setColor(const QString& colour);
    QString color() const { return m_color; }
    void setFuncId(int id) { m_funcId = id; }
    int funcId() const { return m_funcId; }
    void setValid(bool valid);
    bool isValid() const;
    QString getMathMl() const;
    bool isEmpty() const;
    void insertMathMl(const QString& mathMl, bool focus);
    void setEditExistingMode();
    void showKeyBoard(bool show);
    void switchKeyBoard();

    LmRightLineEdit* lineEdit() const { return m_edit; }
    QLabel* caption() const { return m_caption; }
    QLabel* yLabel() const { return m_yLabel; }

signals:
    void sigClose(int index, int funcId);
    void sigEditChanged(int index, int funcId, const QString& sMathML);
    void sigUpdateCheckErrorView();
    void sigKeyBoardBtnClicked(int index);
    void sigEditHeightChanged();

private:
    QLabel* m_caption = nullptr;
    QLabel* m_yLabel = nullptr;
    LmRightLineEdit* m_edit = nullptr;
    int m_index = -1;
    int m_funcId = -1;
    QString m_color;
};

#endif // LMFUNCTIONRIGHTEDIT_H
