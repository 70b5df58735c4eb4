#ifndef LMQUESTIONDLG_H
#define LMQUESTIONDLG_H

#include "LmDialog.h"

class QLabel;
class QPushButton;
class QWidget;

// The question bank's small confirmation box: a message with up to two
// buttons and a close button on a white rounded panel. exec() answers 0
// for "okBtn", 1 for "cancelBtn" and 2 for the close button.
class LmQuestionDlg : public LmDialog
{
    Q_OBJECT
public:
    enum Result { OkButton = 0, CancelButton = 1, CloseButton = 2 };

    explicit LmQuestionDlg(QWidget* parent = nullptr);

    void setCloseVisible(const bool& visible);
    // An empty button text hides that button.
    void setDialogTexts(const QString& message, const QString& okText, const QString& cancelText);

    QLabel* label() const { return m_label; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* closeButton() const { return m_close; }

private:
    void finish(int code);

    QWidget* m_back = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_close = nullptr;
    // setDialogTexts gave the buttons their texts: a language switch keeps them.
    bool m_givenTexts = false;
};

#endif // LMQUESTIONDLG_H
