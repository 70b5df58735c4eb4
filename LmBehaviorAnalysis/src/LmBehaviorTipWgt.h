#pragma once

#include "LmDialogHelper.h"

#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The small frameless dialogs of the behaviour tools share their frame: a
// white rounded panel with a shadow, a close cross, dragging with the left
// button from any point that does not take the press itself.
class LmBehaviorDialogFrame : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    LmBehaviorDialogFrame(QWidget* parent, const QSize& size);

    void showWgt();
    // closeDialog(), then close() (which deletes the dialog).
    void closeWgt();

protected:

    // The red outlined button of these dialogs.
    QPushButton* makeButton(const QString& name, const QString& text, const QSize& size, int fontPx);
    // The row with the close cross (white background when asked).
    QLayout* makeCloseRow(bool whiteBackground);

    QWidget* m_main = nullptr;

private:
};

// Says that the camera box is not configured or not reachable and offers to
// configure it.
class LmBehaviorTipWgt : public LmBehaviorDialogFrame
{
    Q_OBJECT
public:
    explicit LmBehaviorTipWgt(QWidget* parent = nullptr);
    void setTipText(const QString& text);
    QString tipText() const;

signals:
    // The configure button was pressed; the prompt has closed itself.
    void sigSetting();

private:
    QLabel* m_tip = nullptr;
};

// Edits the camera box's IPv4 address, the setting "ai" / "url", by the
// kit's box address rule (no port). The save button is enabled only for an
// empty text (clears the address) or a complete address; text that cannot
// become one stays as typed, framed red, with the rule shown under it.
class LmSetIPWgt : public LmBehaviorDialogFrame
{
    Q_OBJECT
public:
    explicit LmSetIPWgt(QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* ruleLabel() const { return m_rule; }

private:
    static bool storable(const QString& text);
    void showRule(const QString& text);
    void onSave();

    QLineEdit* m_edit = nullptr;
    QLabel* m_rule = nullptr;
    QPushButton* m_save = nullptr;
};
