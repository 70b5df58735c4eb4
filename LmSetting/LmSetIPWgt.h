#ifndef LMSETTINGSETIPWGT_H
#define LMSETTINGSETIPWGT_H

#include "LmDialogHelper.h"

#include <QPoint>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The AI camera box's address, by the kit's box address rule (a dotted IPv4
// address, no port): text that cannot become one stays as typed, framed red,
// with the rule shown under it. "确定" stores a whole address,
// or the empty text for an empty field, under "ai" / "url"; an incomplete
// address keeps the dialog open and stores nothing. "取消" and the close
// button store nothing. Application-modal, deleted on close.
class LmSetIPWgt : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmSetIPWgt(QWidget* parent = nullptr);
    ~LmSetIPWgt() override;

    QLineEdit* addressEdit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* closeButton() const { return m_close; }
    class QLabel* ruleLabel() const { return m_rule; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showRule(const QString& text);
    void accept();
    void reject();

    QWidget* m_panel = nullptr;
    class QLabel* m_prompt = nullptr;
    QLineEdit* m_edit = nullptr;
    class QLabel* m_rule = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_close = nullptr;
};

#endif // LMSETTINGSETIPWGT_H
