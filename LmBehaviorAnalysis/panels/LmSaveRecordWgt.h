#pragma once

#include "LmDialogHelper.h"

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;

// The modal question whether to save a record: save, close, or the cross
// (no answer). Deletes itself once answered.
class LmSaveRecordWgt : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmSaveRecordWgt(QWidget* parent = nullptr);

    void setTipText(const QString& text);
    void setSaveText(const QString& text);
    void setCancelText(const QString& text);
    void showWgt();

signals:
    void sigSaveRecord(bool bSave);

protected:

private:
    void answer(bool save);

    QWidget* m_main = nullptr;
    QLabel* m_tip = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
