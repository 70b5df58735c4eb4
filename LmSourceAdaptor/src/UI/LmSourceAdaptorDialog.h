#ifndef LMSOURCEADAPTORDIALOG_H
#define LMSOURCEADAPTORDIALOG_H

#include "LmDialog.h"

class QLabel;
class QPushButton;

// The document plug-in's small yes/no question: a title, a text, "是" and
// (when asked for) "否", and (when asked for) a close button. Frameless,
// on a white rounded panel; runs through the injectable dialog point.
class LmSourceAdaptorDialog : public LmDialog
{
    Q_OBJECT
public:
    explicit LmSourceAdaptorDialog(QWidget* parent = nullptr);
    ~LmSourceAdaptorDialog() override;

    // Asks and answers exec(): 1 for "是", 0 for "否" or the close button.
    static int question(QWidget* parent, const QString& title, const QString& text, bool showCancel, bool showClose);

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_closeBtn_clicked();

private:
    QLabel* m_title;
    QLabel* m_label;
    QPushButton* m_closeBtn;
    QPushButton* m_cancelButton;
};

#endif // LMSOURCEADAPTORDIALOG_H
