#ifndef ASKDLG_H
#define ASKDLG_H

#include "LmDialog.h"

class AskDlgPrivate;
class QLabel;
class QPushButton;

// The board's question dialog: a frameless white panel with a title, a text,
// up to two buttons and a close button. exec() answers Ok (1) for the
// confirming button, Cancel (0) for the other one and Close (2) for the
// close button or Escape.
class LMUIFRAMEWORK_EXPORT AskDlg : public LmDialog
{
    Q_OBJECT
public:
    enum Result { Cancel = 0, Ok = 1, Close = 2 };

    explicit AskDlg(QWidget* parent = nullptr);
    ~AskDlg() override;

    // text: the question; cancelText: the declining button (empty: none);
    // okText: the confirming button (empty: tr("ok")).
    void initUI(const QString& text, const QString& cancelText, const QString& okText);
    void setTitle(const QString& title);
    QString title() const;
    QString text() const;
    void setCloseBtnVisible(bool visible);
    bool isCloseBtnVisible() const;
    void setCancelBtnVisible(bool visible);

    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    QPushButton* closeButton() const;

    // A ready-made question: firstButton and secondButton as on the panel
    // from left to right; with an empty secondButton the first button is the
    // only, confirming one. Answers 1 when the user confirmed, else 0.
    static int information(QWidget* parent, const QString& text, const QString& firstButton,
                           const QString& secondButton = QString(), bool showClose = true);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AskDlgPrivate* d;
};

#endif // ASKDLG_H
