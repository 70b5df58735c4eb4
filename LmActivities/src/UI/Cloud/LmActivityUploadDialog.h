#ifndef LMACTIVITYUPLOADDIALOG_H
#define LMACTIVITYUPLOADDIALOG_H

#include "LmDialogHelper.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The small window in which the teacher confirms or edits the name under
// which the current activity goes to My activities.
class LmActivityUploadDialog : public QDialog, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmActivityUploadDialog(QWidget* parent = nullptr);
    ~LmActivityUploadDialog() override;

    void setName(const QString& name);
    QString name() const;

public slots:
    void on_closeButton_clicked();
    void on_cancelButton_clicked();
    void on_okButton_clicked();
    void on_clearButton_clicked();
    void on_lineEdit_textChanged(const QString& arg1);

private:
    QLineEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
};

#endif // LMACTIVITYUPLOADDIALOG_H
